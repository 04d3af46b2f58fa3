// Bookmakers, odds types, event numbers, bet identifiers, special odds and the upkeep of a
// match's odds (delete, exchange of sides).
#include "store/Changes.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "store/Session.h"
#include "support/OddsData.h"

#include <gtest/gtest.h>

namespace {
}

// Lookups by code answer with a placeholder or an empty text when the code is 0 or unknown, so
// callers need no check of their own. The stored name of a bookmaker is not always the one
// returned: the first expectation gets a replacement name.
TEST_F(OddsTest, BookmakersAndOddsTypes)
{
    const int b = addBookmaker(QStringLiteral("Teletip"));
    EXPECT_EQ(data->VratKancelar(b), QStringLiteral("Synot Tip"));
    EXPECT_EQ(data->VratKancelar(b + 50), QStringLiteral("---"));
    EXPECT_EQ(data->VratKancelar(0), QStringLiteral("---"));
    EXPECT_FALSE(data->JdiNaKancelar(0));
    EXPECT_TRUE(data->JdiNaKancelar(b));
    // A renamed bookmaker is read again.
    db().exec(QStringLiteral("UPDATE Kancelare SET Kancelar = 'Nova' WHERE Kod = ?"), {b});
    // The name was already looked up above, so this fails if an earlier answer is kept after the
    // row changes.
    EXPECT_EQ(data->VratKancelar(b), QStringLiteral("Nova"));

    addOddsType(2, QStringLiteral("H -1,5"));
    // VratTypK rewrites a handicap for display, "H -1,5" becoming "1,5:0", while VratTypKPure
    // returns the stored text. Type 0 reads as type 1.
    EXPECT_EQ(data->VratTypK(2), QStringLiteral("1,5:0"));
    EXPECT_EQ(data->VratTypKPure(2), QStringLiteral("H -1,5"));
    EXPECT_EQ(data->VratTypK(0), data->VratTypK(1));
    EXPECT_FALSE(data->VratTypK(0).isEmpty());
    EXPECT_EQ(data->VratTypK(99), QString());
    EXPECT_TRUE(data->JeTypKDef(1));
    EXPECT_FALSE(data->JeTypKDef(2));
    EXPECT_FALSE(data->JeTypKDef(0));
    EXPECT_FALSE(data->JeTypKDef(99));
}

// Codes of types 0 and 1 live in CislaUd when they can be stored as a number and in CisUd
// otherwise. A write moves the code between the tables and must leave it in one of them only,
// keeping the D value already recorded.
TEST_F(OddsTest, EventNumbersAreStoredAsNumberOrText)
{
    const int b = addBookmaker(QStringLiteral("Alfa"));
    const int m = match(now());
    // This row exists beforehand with D set to the away team, so the writes below have a value to
    // preserve.
    put(db(), "CislaUd", {{"Zapas", m}, {"Kancelar", b}, {"Cislo", 11}, {"D", away}});

    // The blanks are trimmed before the text is taken as a number, and 4711 replaces 11 in the
    // existing row.
    data->ZapisCisloUd(m, b, 0, QStringLiteral(" 4711 "));
    EXPECT_EQ(count(QStringLiteral("CislaUd"), QStringLiteral("Zapas = ? AND Cislo = 4711 AND D = ?"), {m, away}), 1);
    EXPECT_EQ(count(QStringLiteral("CisUd")), 0);
    EXPECT_EQ(data->VratCisloUd(m, b, 0, now()), QStringLiteral("4711"));
    // VratCisloUd also reports through members: UdalostDomaci receives the D of the row just read.
    EXPECT_EQ(data->UdalostDomaci, away);

    // Being made of digits is not enough: 40000 is kept as text, where 4711 was a number. An empty
    // code is stored as a text row as well.
    for (const char* text : {"A12", "40000", ""}) {
        data->ZapisCisloUd(m, b, 1, QString::fromLatin1(text));
        EXPECT_EQ(count(QStringLiteral("CislaUd")), 0) << text;
        EXPECT_EQ(count(QStringLiteral("CisUd"), QStringLiteral("Typ = 1 AND Kod = ? AND D = ?"),
                        {QString::fromLatin1(text), away}), 1)
            << text;
        EXPECT_EQ(data->VratCisloUd(m, b, 1, now()), QString::fromLatin1(text)) << text;
    }
    // Back to a number: the text row goes.
    data->ZapisCisloUd(m, b, 1, QStringLiteral("123"));
    EXPECT_EQ(count(QStringLiteral("CisUd")), 0);
    EXPECT_EQ(count(QStringLiteral("CislaUd"), QStringLiteral("Cislo = 123")), 1);

    // Other odds types keep their codes with the detail of the bet.
    data->ZapisCisloUd(m, b, 51, QStringLiteral("77"));
    db().exec(QStringLiteral("UPDATE CisUd SET Detail = 'O 2,5', AKU = 3 WHERE Typ = 51"));
    EXPECT_EQ(data->VratCisloUd(m, b, 51, now()), QStringLiteral("77"));
    EXPECT_EQ(Ses().LastEventDetail, QStringLiteral("O 2,5"));
    EXPECT_EQ(data->UdalostAKU, 3);
    // A lookup that finds nothing also empties LastEventDetail, so the detail of the previous
    // bookmaker is not taken for this one's.
    EXPECT_EQ(data->VratCisloUd(m, b + 1, 51, now()), QString());
    EXPECT_EQ(Ses().LastEventDetail, QString());
}

// The date passed in chooses the tables: 31 days back reads the archive, 30 days back the live
// ones. The rows exist only in the archive, so the same match gives an empty code at 30 days.
TEST_F(OddsTest, EventNumbersOf31DaysOldMatchesComeFromTheArchive)
{
    createArchive();
    const int b = addBookmaker(QStringLiteral("Alfa"));
    const int m = match(Today() - 31);
    put(db(), "CislaUdOLD", {{"Zapas", m}, {"Kancelar", b}, {"Cislo", 900}});
    put(db(), "CisUdOLD", {{"Zapas", m}, {"Kancelar", b}, {"Typ", 52}, {"Kod", QStringLiteral("X9")}, {"Detail", QStringLiteral("3,5")}});
    EXPECT_EQ(data->VratCisloUd(m, b, 1, Today() - 31), QStringLiteral("900"));
    EXPECT_EQ(data->VratCisloUd(m, b, 52, Today() - 31), QStringLiteral("X9"));
    EXPECT_EQ(Ses().LastEventDetail, QStringLiteral("3,5"));
    EXPECT_EQ(data->VratCisloUd(m, b, 1, Today() - 30), QString());
    EXPECT_EQ(data->VratCisloUd(m, b, 52, Today() - 30), QString());
}

// VratIDK returns the identifier of a tip and passes the event's identifier back in kod. That
// argument is also an input for special odds and offers, where it selects the row by its code, so
// its content before a call matters.
TEST_F(OddsTest, BetIdentifiers)
{
    const int b = addBookmaker(QStringLiteral("Alfa"));
    const int m = match(now() + 1);
    put(db(), "IDK", {{"Zapas", m}, {"Kancelar", b}, {"Sazka", 1}, {"K1", QStringLiteral("i1")},
                      {"K10", QStringLiteral("i10")}, {"K02", QStringLiteral("i02")}, {"K2", QStringLiteral("i2")},
                      {"ID", QStringLiteral("ev")}, {"ID1", QStringLiteral("ev1")}});
    QString kod;
    // Tip 02 takes its event from ID1 and tip 1 takes it from ID. When ID1 is empty, as set
    // further down, tip 02 falls back to ID.
    EXPECT_EQ(data->VratIDK(m, home, b, 1, QStringLiteral("02"), kod), QStringLiteral("i02"));
    EXPECT_EQ(kod, QStringLiteral("ev1"));
    // A team code of 0 reads the tip as from the home side.
    EXPECT_EQ(data->VratIDK(m, 0, b, 1, QStringLiteral("1"), kod), QStringLiteral("i1"));
    EXPECT_EQ(kod, QStringLiteral("ev"));
    // From the away side the tip is mirrored.
    EXPECT_EQ(data->VratIDK(m, away, b, 1, QStringLiteral("10"), kod), QStringLiteral("i02"));
    // H is read as tip 1, which seen from the away side is column K2.
    EXPECT_EQ(data->VratIDK(m, away, b, 1, QStringLiteral("H"), kod), QStringLiteral("i2"));
    // The underscore asks only whether there is a row for this bet: it comes back itself when
    // there is one, and as an empty text for bet 2 below, which has none.
    EXPECT_EQ(data->VratIDK(m, home, b, 1, QStringLiteral("_"), kod), QStringLiteral("_"));
    EXPECT_EQ(data->VratIDK(m, home, b, 1, QStringLiteral("?"), kod), QString());
    db().exec(QStringLiteral("UPDATE IDK SET ID1 = ''"));
    EXPECT_EQ(data->VratIDK(m, home, b, 1, QStringLiteral("02"), kod), QStringLiteral("i02"));
    EXPECT_EQ(kod, QStringLiteral("ev"));
    kod.clear();
    EXPECT_EQ(data->VratIDK(m, home, b, 2, QStringLiteral("_"), kod), QString());

    // Special odds of the match, with a quote in the code.
    put(db(), "SpKurs", {{"Zapas", m}, {"Kancelar", b}, {"Typ", 9}, {"Tip", 1}, {"Kdy", now()},
                         {"TipS", QStringLiteral("2:1")}, {"Kod", QStringLiteral("a'b")}, {"IDK", QStringLiteral("sp")}});
    // The code goes in through kod and comes back empty, as there is no separate event identifier
    // to report.
    kod = QStringLiteral("a'b");
    EXPECT_EQ(data->VratIDK(m, home, b, 9, QStringLiteral("2:1"), kod), QStringLiteral("sp"));
    EXPECT_EQ(kod, QString());

    // A special offer: its description holds a quote.
    const int offer = put(db(), "SpKN", {{"Desc", QStringLiteral("Kdo dá gól")}, {"T1", QStringLiteral("A")},
                                         {"T2", QStringLiteral("B")}, {"T3", QStringLiteral("C")}},
                          "ID");
    // The identifiers follow the order of the offer's texts: T1 belongs to ID1, T2 to ID0 and T3
    // to ID2. Tip B is T2 and therefore gives x0.
    put(db(), "SpKS", {{"Datum", Today()}, {"Sport", 1}, {"Soutez", season}, {"Kancl", b}, {"IDNabidka", offer},
                       {"Desc1", QStringLiteral("O'Neill")}, {"Desc2", QStringLiteral("Team")},
                       {"Kod", QStringLiteral("K'1")}, {"ID1", QStringLiteral("x1")}, {"ID0", QStringLiteral("x0")},
                       {"ID2", QStringLiteral("x2")}});
    // An offer has no match, so the match and team codes are passed as 0 and the two descriptions
    // come from the session's choice.
    Ses().Choice.SpSazkaIDDom = QStringLiteral("O'Neill");
    Ses().Choice.SpSazkaIDHos = QStringLiteral("Team");
    kod = QStringLiteral("K'1");
    EXPECT_EQ(data->VratIDK(0, 0, b, 1, QStringLiteral("B"), kod), QStringLiteral("x0"));
    EXPECT_EQ(kod, QString());
    // A past offer does not count.
    db().exec(QStringLiteral("UPDATE SpKS SET Datum = ?"), {Today() - 1});
    // The call before emptied kod. Without setting it again, the empty result could come from the
    // missing code instead of the past date.
    kod = QStringLiteral("K'1");
    EXPECT_EQ(data->VratIDK(0, 0, b, 1, QStringLiteral("B"), kod), QString());
}

// JsouSpecKursy and JsouSpN both remember their answer, so the test changes the data behind them
// and checks when the old answer is still given and when it is worked out anew.
TEST_F(OddsTest, SpecialOddsAndOffersOfTheCurrentBookmaker)
{
    const int b = addBookmaker(QStringLiteral("Alfa"));
    Ses().Choice.TedKancl = b;
    const int played = match(now() - 2);
    const int coming = match(now() + 2);
    bool menu = false;
    int hookCalls = 0;
    QObject::connect(&session().Changed, &Changes::specialOddsChecked, [&](bool on) {
        menu = on;
        ++hookCalls;
    });
    // Special odds of a match already played do not count, so the answer stays false with this row
    // present.
    put(db(), "SpKurs", {{"Zapas", played}, {"Kancelar", b}, {"Typ", 9}, {"Tip", 1}, {"Kdy", now() - 3}});
    EXPECT_FALSE(data->JsouSpecKursy());
    EXPECT_FALSE(menu);
    put(db(), "SpKurs", {{"Zapas", coming}, {"Kancelar", b}, {"Typ", 9}, {"Tip", 1}, {"Kdy", now() - 1}});
    // Cached until the bookmaker changes.
    EXPECT_FALSE(data->JsouSpecKursy());
    // Resetting NeSpec drops the remembered answer that there are none, and the next call looks
    // again.
    data->NeSpec = false;
    EXPECT_TRUE(data->JsouSpecKursy());
    EXPECT_TRUE(menu);
    // The signal goes out only when the answer is worked out: once for the first call and once
    // after the reset, not for the remembered answer between them.
    EXPECT_EQ(hookCalls, 2);

    put(db(), "SpKS", {{"Datum", Today() + 1}, {"Sport", 7}, {"Soutez", 55}, {"Kancl", b}, {"IDNabidka", 1}});
    Ses().Choice.Sport = 7;
    Ses().Choice.Soutez = 56;
    // The marks start at the opposite of the expected values, which proves that both are written.
    // The offer is for sport 7 and competition 55, while competition 56 is chosen.
    bool sport = false, soutez = true;
    EXPECT_TRUE(data->JsouSpN(true, &sport, &soutez));
    EXPECT_TRUE(sport);
    EXPECT_FALSE(soutez);
    Ses().Choice.TedKancl = b + 1;
    // The new bookmaker has no offers. Passing false accepts the remembered answer, passing true
    // forces a new look.
    EXPECT_TRUE(data->JsouSpN(false));  // the same sport: cached
    EXPECT_FALSE(data->JsouSpN(true));
}

namespace {
// A Qt message handler is a plain function and cannot capture a local list, so the test hands its
// list over through this pointer. While it is null, messages are dropped.
QStringList* spnZpravy = nullptr;
void spnZachyt(QtMsgType, const QMessageLogContext&, const QString& zprava)
{
    if (spnZpravy)
        *spnZpravy << zprava;
}
}  // namespace

// The main window's season cursor names the current competition: a special offer of it sets
// the competition's mark, and reading it reports nothing.
TEST_F(OddsTest, SpecialOffersOfTheSeasonUnderTheMainCursorMarkIt)
{
    const int b = addBookmaker(QStringLiteral("Alfa"));
    Ses().Choice.TedKancl = b;
    const int sport = addSport(QStringLiteral("Hokej"));
    const int jina = addSeason(sport, QStringLiteral("Extraliga"));
    zdb::Table souteze(&db(), QStringLiteral("Souteze"));
    souteze.open();
    souteze.setIndexName(QStringLiteral("IKod"));
    ASSERT_TRUE(souteze.findKey({jina}));
    // The session holds only a pointer to this local table, so it is set back to null before the
    // table goes out of scope.
    Ses().Choice.Souteze = &souteze;
    put(db(), "SpKS", {{"Datum", Today() + 1}, {"Sport", sport}, {"Soutez", jina}, {"Kancl", b}, {"IDNabidka", 1}});

    QStringList zpravy;
    spnZpravy = &zpravy;
    // The handler is installed only around the calls under test, and the previous one is restored
    // before spnZpravy is cleared and the results are checked.
    const QtMessageHandler puvodni = qInstallMessageHandler(spnZachyt);
    bool sportMark = false, soutezMark = false;
    const bool jsou = data->JsouSpN(true, &sportMark, &soutezMark);
    // Moving the cursor is enough to change the current competition; nothing else in the choice is
    // touched. The call below also shows that a mark the caller does not need may be passed as
    // null.
    ASSERT_TRUE(souteze.findKey({season}));
    bool jinde = true;
    data->JsouSpN(true, nullptr, &jinde);
    qInstallMessageHandler(puvodni);
    spnZpravy = nullptr;
    Ses().Choice.Souteze = nullptr;

    EXPECT_TRUE(jsou);
    EXPECT_TRUE(sportMark);
    EXPECT_TRUE(soutezMark);
    EXPECT_FALSE(jinde);  // another season under the cursor: not its offer
    EXPECT_EQ(zpravy, QStringList());
}

// Both matches have the same odds and so share one row of Kursy. Deleting the odds of one match
// removes its links and codes from the live and archive tables, but that row has to stay for the
// other match's link.
TEST_F(OddsTest, DeletingAMatchsOddsKeepsOtherMatchesAndTheSharedRows)
{
    createArchive();
    const int b = addBookmaker(QStringLiteral("Alfa"));
    const int m = match(now());
    const int other = match(now());
    addOdds(m, b, 1, now() - Hour, odds(1.5, 3.0, 5.0));
    addOdds(other, b, 1, now() - Hour, odds(1.5, 3.0, 5.0));
    addLink(m, b, 1, now() - 300, 1, "KursZapOLD");
    data->ZapisCisloUd(m, b, 1, QStringLiteral("5"));
    // Type 3 with a text code puts a row into CisUd, while the numeric code above went to CislaUd,
    // so both tables have something to delete.
    data->ZapisCisloUd(m, b, 3, QStringLiteral("X"));
    data->ZapisCisloUd(other, b, 1, QStringLiteral("6"));
    put(db(), "SpKurs", {{"Zapas", m}, {"Kancelar", b}, {"Typ", 9}, {"Tip", 1}, {"Kdy", now()}});
    put(db(), "CislaUdOLD", {{"Zapas", m}, {"Kancelar", b}, {"Cislo", 1}});

    EXPECT_TRUE(data->VymazKurzyAKody(m));
    for (const char* t : {"KursZap", "CislaUd", "CisUd", "SpKurs", "KursZapOLD", "CislaUdOLD"})
        EXPECT_EQ(count(QString::fromLatin1(t), QStringLiteral("Zapas = ?"), {m}), 0) << t;
    EXPECT_EQ(count(QStringLiteral("KursZap"), QStringLiteral("Zapas = ?"), {other}), 1);
    EXPECT_EQ(count(QStringLiteral("CislaUd"), QStringLiteral("Zapas = ?"), {other}), 1);
    EXPECT_EQ(count(QStringLiteral("Kursy")), 1);
}

// ProhodKurs swaps outcome 1 with 2 and 10 with 02, and leaves 0 and 12 alone. It changes the
// links of the match and those ticket items whose KURS is still 0; an item with odds taken keeps
// its tip and teams.
TEST_F(OddsTest, ExchangingSidesMirrorsOddsAndOpenTicketItems)
{
    const int b = addBookmaker(QStringLiteral("Alfa"));
    const int m = match(now());
    const TSkutKursy k = odds(1.5, 3.2, 5.0, 1.1, 2.0, 1.2);
    addOdds(m, b, 1, now() - 2, k);
    addOdds(m, b, 1, now() - 1, odds(1.6, 3.2, 4.5, 1.1, 2.0, 1.2));
    addLink(m, b, 2, now() - 1, 4242);  // a missing row stays as it is
    auto item = [&](double kurs, const char* tip) {
        return put(data->DBTikety, "TikZapas",
                   {{"KODZAPASU", m}, {"KURS", kurs}, {"DOMACI", QStringLiteral("Domácí")},
                    {"HOSTE", QStringLiteral("Hosté")}, {"KodD", home}, {"KodH", away}, {"Tip", QString::fromLatin1(tip)}},
                   "KODUDALOSTI");
    };
    const int open = item(0, "10");
    const int taken = item(1.5, "1");
    int refreshed = 0;
    QObject::connect(&session().Changed, &Changes::ticketsChanged, [&] { ++refreshed; });

    // The result counts the links that could not be exchanged. The link to the missing row 4242 is
    // not among them.
    EXPECT_EQ(data->ProhodKurs(m), 0);
    const TSkutKursy mirrored = BookmakerMatchOdds(Ses(), m, b, 1, now(), false);
    // The latest link held 1.6, 3.2, 4.5 with 10 at 1.1 and 02 at 2.0. Mirrored, K1 is 4.5, K2 is
    // 1.6, K10 is 2.0 and K02 is 1.1.
    EXPECT_DOUBLE_EQ(mirrored.K1, 4.5);
    EXPECT_DOUBLE_EQ(mirrored.K2, 1.6);
    EXPECT_DOUBLE_EQ(mirrored.K10, 2.0);
    EXPECT_DOUBLE_EQ(mirrored.K02, 1.1);
    EXPECT_DOUBLE_EQ(mirrored.K12, 1.2);
    EXPECT_EQ(count(QStringLiteral("KursZap"), QStringLiteral("Kurs = 4242")), 1);

    auto tipOf = [&](int kod) {
        // Tip, home team code and away name are joined into one text, so a single comparison shows
        // whether they were exchanged together.
        return data->DBTikety.scalar(QStringLiteral("SELECT Tip || '/' || KodD || '/' || HOSTE FROM TikZapas WHERE KODUDALOSTI = ?"), {kod})
            .toString();
    };
    EXPECT_EQ(tipOf(open), QStringLiteral("02/%1/Domácí").arg(away));
    EXPECT_EQ(tipOf(taken), QStringLiteral("1/%1/Hosté").arg(home));
    EXPECT_EQ(refreshed, 1);  // the tickets window, when open, refreshes its items

    // A second exchange must restore the starting state, for the odds as well as for the open
    // ticket item.
    EXPECT_EQ(data->ProhodKurs(m), 0);
    const TSkutKursy back = BookmakerMatchOdds(Ses(), m, b, 1, now(), false);
    EXPECT_DOUBLE_EQ(back.K1, 1.6);
    EXPECT_DOUBLE_EQ(back.K02, 2.0);
    TSkutKursy first;
    int code = 0;
    // Time 0.0 lies before any stored link, so the nearest key is the oldest link of this match,
    // bookmaker and type. Its K2 of 5.0 shows that the older odds were turned back too, not just
    // the latest.
    data->TabKursZap.use().findNearest({m, b, 1, 0.0});
    code = data->TabKursZap.field(QStringLiteral("Kurs")).asInt();
    ReadOddsSet(Ses(), code, first);
    EXPECT_DOUBLE_EQ(first.K2, 5.0);
    EXPECT_EQ(tipOf(open), QStringLiteral("10/%1/Hosté").arg(home));
}

TEST_F(OddsTest, ExchangingSidesLeavesLinksWhoseMirroredOddsCannotBeStored)
{
    const int b = addBookmaker(QStringLiteral("Alfa"));
    const int m = match(now());
    const int first = addOdds(m, b, 1, now() - 2, odds(1.5, 3.2, 5.0));
    const int second = addOdds(m, b, 1, now() - 1, odds(1.6, 3.2, 4.5));
    // Every new odds row is refused.
    data->TabKurzy1.beforePost = [](zdb::Table&) { throw zdb::Abort(); };
    EXPECT_EQ(data->ProhodKurs(m), 2);
    data->TabKurzy1.beforePost = nullptr;
    // Both links still point to their old odds rows, and the total of 2 shows that no additional
    // link was left behind. A link may change only once its mirrored row is stored.
    EXPECT_EQ(count(QStringLiteral("KursZap"), QStringLiteral("Zapas = ? AND Kurs IN (?, ?)"), {m, first, second}), 2);
    EXPECT_EQ(count(QStringLiteral("KursZap")), 2);
    EXPECT_DOUBLE_EQ(BookmakerMatchOdds(Ses(), m, b, 1, now(), false).K1, 1.6);
}
