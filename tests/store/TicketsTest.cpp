// The evaluation of all tickets and the services around tickets: the win in the bookmaker's
// currency, the nearest open item, odds-type texts and the points behind the leader.
#include "support/OddsData.h"

#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/db/Table.h"
#include "store/Session.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// Stands in for the combinator: writes a fixed profit into the ticket it is given.
class FakeKombinator : public TKombinatorVypocet {
public:
    // The members are static, so they keep their values from one test to the next; a test that
    // relies on one has to set it first.
    static inline double Zisk = 0;
    static inline int Aktivovano = 0;
    static inline bool SiftPri = false;
    static inline std::function<void(int)> Navic;
    void Nacti() override
    {
        ++Aktivovano;
        // Records whether Sift was the only one of these switches turned on when the combinator
        // was loaded.
        SiftPri = Sift && !Rozpis && !SuperSift && !Falc && !Maxik;
    }
    void Spocti() override
    {
        // The profit is written before the hook runs, so a hook that throws leaves a changed row
        // behind for the evaluation to undo.
        Ses().Data->DBTikety.exec(QStringLiteral("UPDATE Tikety SET ZISK = ? WHERE KODTIKETU = ?"), {Zisk, CisloTiketu});
        if (Navic)
            Navic(CisloTiketu);
    }
};

// Adds to the odds fixture one bookmaker, helpers that insert tickets and items straight into the
// ticket database, and the output variables of an evaluation. A test builds its rows, calls
// evaluate() and then reads both the counters and the stored rows.
class TicketsTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        kancl = addBookmaker(QStringLiteral("Sázka"));
        // Three days back, so matches that get a result have already been played.
        den = now() - 3;
    }
    void TearDown() override
    {
        // The hook is static and would otherwise go on throwing in a later test.
        FakeKombinator::Navic = nullptr;
        OddsTest::TearDown();
    }

    int played(int g1, int g2)
    {
        const int m = addMatch(season, home, away, den, g1, g2);
        // The outcome code is stored separately from the goals: 1 home win, 2 away win, 4 draw.
        db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"),
                  {g1 > g2 ? 1 : g1 < g2 ? 2 : 4, m});
        return m;
    }
    int ticket(int druh = 0, std::initializer_list<std::pair<const char*, QVariant>> more = {})
    {
        // The stake is 50 with a bonus factor of 1.1. The overrides are applied afterwards, one
        // UPDATE per field, because a column name cannot be bound as a parameter and has to be put
        // into the SQL text.
        const int t = put(data->DBTikety, "Tikety",
                          {{"Kancelar", kancl}, {"MP", 0}, {"NVklad", 50}, {"BONIFIKACE", 1.1}, {"TypTiketu", druh},
                           {"Sazka", 0}, {"Serie", 4}},
                          "KODTIKETU");
        for (const auto& [f, v] : more)
            data->DBTikety.exec(QStringLiteral("UPDATE Tikety SET %1 = ? WHERE KODTIKETU = ?").arg(QLatin1String(f)), {v, t});
        return t;
    }
    // Odds of 0 or an empty event number leave a gap that the evaluation is expected to fill in.
    int item(int t, int zapas, const QString& tip, double kurs, int typ = 1, const QString& cislo = QStringLiteral("7"))
    {
        return put(data->DBTikety, "TikZapas",
                   {{"ZTIKETU", t}, {"KODZAPASU", zapas}, {"KodD", home}, {"KodH", away}, {"SOUTEZ", season},
                    {"DATUM", den}, {"Tip", tip}, {"TypSazky", typ}, {"KURS", kurs}, {"CISLOUDALOSTI", cislo}},
                   "KODUDALOSTI");
    }
    QVariant ticketValue(int t, const char* field)
    {
        return data->DBTikety.scalar(QStringLiteral("SELECT %1 FROM Tikety WHERE KODTIKETU = ?").arg(QLatin1String(field)), {t});
    }
    QVariant itemValue(int i, const char* field)
    {
        return data->DBTikety.scalar(QStringLiteral("SELECT %1 FROM TikZapas WHERE KODUDALOSTI = ?").arg(QLatin1String(field)), {i});
    }
    void evaluate()
    {
        // The counters start at -1, so one that the evaluation never writes is noticed. The
        // combinator is handed over only if the test asks for it.
        data->VyhodnotitTikety(kolikAno, kolikNe, tiketuAno, tiketuNe, zisk, chyba, chybaText,
                               sKombinatorem ? &kombinator : nullptr);
    }

    int kancl = 0;
    double den = 0;
    int kolikAno = -1, kolikNe = -1, tiketuAno = -1, tiketuNe = -1, chyba = -1;
    double zisk = 0;
    QString chybaText;
    FakeKombinator kombinator;
    bool sKombinatorem = false;  // system tickets are recounted by the combinator
};

}  // namespace

TEST_F(TicketsTest, AccumulatorsAreRecountedByFormula)
{
    // The open match lies two days ahead and has no result, so its items cannot be settled.
    const int won = played(2, 0), lost = played(0, 1), open = addMatch(season, home, away, den + 5);
    const int a = ticket();
    item(a, won, QStringLiteral("1"), 1.80);
    item(a, won, QStringLiteral("10"), 1.50);
    const int b = ticket();
    item(b, won, QStringLiteral("1"), 1.80);
    item(b, lost, QStringLiteral("1"), 1.50);
    const int c = ticket();
    item(c, won, QStringLiteral("1"), 1.80);
    item(c, open, QStringLiteral("1"), 1.50);
    // Sazka 2 with odds already on the ticket: these odds are kept and not replaced by the product
    // of the items.
    const int d = ticket(0, {{"Sazka", 2}, {"KURS", 5.0}});
    item(d, won, QStringLiteral("1"), 1.80);
    const int e = ticket(7, {{"ZISK", 12.5}});
    item(e, lost, QStringLiteral("1"), 1.80);
    const int untouched = ticket(0, {{"ZISK", 3.0}});
    item(untouched, open, QStringLiteral("1"), 1.80);

    evaluate();
    // 1.80 * 1.50 * 1.1 = 2.97, and with the stake of 50 that is a win of 148.5. The stake with
    // fee is 52.5, which leaves 96.
    EXPECT_DOUBLE_EQ(ticketValue(a, "KURS").toDouble(), 2.97);
    // The win 148.5 rounded to halves at a CZE bookmaker, less the stake with fee.
    EXPECT_DOUBLE_EQ(ticketValue(a, "ZISK").toDouble(), 96);
    EXPECT_EQ(ticketValue(a, "KOLIKVYSLO").toInt(), 2);
    EXPECT_EQ(ticketValue(a, "POCETUDALOSTI").toInt(), 2);
    // One lost item loses the whole ticket, so the result is the full stake with fee.
    EXPECT_DOUBLE_EQ(ticketValue(b, "ZISK").toDouble(), -52.5);
    EXPECT_EQ(ticketValue(b, "KOLIKNEVYSLO").toInt(), 1);
    // A ticket with an item still open shows no profit yet, even though its other item has won.
    EXPECT_DOUBLE_EQ(ticketValue(c, "ZISK").toDouble(), 0);
    EXPECT_DOUBLE_EQ(ticketValue(d, "KURS").toDouble(), 5.0);
    // The win is 5.0 * 50 = 250, without the bonus factor.
    EXPECT_DOUBLE_EQ(ticketValue(d, "ZISK").toDouble(), 250 - 52.5);
    EXPECT_DOUBLE_EQ(ticketValue(e, "ZISK").toDouble(), 12.5);
    EXPECT_EQ(ticketValue(e, "KOLIKNEVYSLO").toInt(), 1);
    EXPECT_DOUBLE_EQ(ticketValue(untouched, "ZISK").toDouble(), 3.0);  // nothing changed: not recounted

    // Items are counted one by one: two won on a and one each on b, c and d make five, and the
    // lost ones are on b and e.
    EXPECT_EQ(kolikAno, 5);
    EXPECT_EQ(kolikNe, 2);
    EXPECT_EQ(tiketuAno, 2);  // a and d
    EXPECT_EQ(tiketuNe, 1);   // b; kind 7 is not counted
    EXPECT_EQ(chyba, 0);
    // The total includes ticket e, although its kind is left out of the ticket counts, but not the
    // 3.0 of the ticket that was not recounted.
    EXPECT_DOUBLE_EQ(zisk, 96 - 52.5 + 0 + 197.5 + 12.5);

    // A second pass finds nothing new.
    evaluate();
    // Settled items are not taken up again, so the evaluation can be repeated without counting
    // anything twice.
    EXPECT_EQ(kolikAno + kolikNe + tiketuAno + tiketuNe, 0);
}

TEST_F(TicketsTest, RefundsCountAsWonAndMissingOddsAndNumbersAreFilledIn)
{
    addOddsType(980, QStringLiteral("Sázka bez remízy"));
    const int draw = played(1, 1), won = played(3, 1);
    addOdds(won, kancl, 1, den - 1, odds(2.10, 3.2, 3.5));
    put(db(), "CislaUd", {{"Zapas", won}, {"Kancelar", kancl}, {"Cislo", 123}});
    // A bonus factor of 1.0 keeps the ticket odds equal to the plain product of the items.
    const int t = ticket(0, {{"BONIFIKACE", 1.0}});
    const int refund = item(t, draw, QStringLiteral("1"), 1.70, 980);
    const int bare = item(t, won, QStringLiteral("1"), 0, 1, QString());
    evaluate();
    // A 1:1 draw with this odds type returns the stake: the item is marked as won with odds of
    // 1.0, which leaves the product unchanged.
    EXPECT_EQ(itemValue(refund, "STAV").toString(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(itemValue(refund, "KURS").toDouble(), 1.0);
    // The item came without odds or number, so the bookmaker's home odds of 2.10 and the number
    // stored in CislaUd are written into it. The ticket is then 1.0 * 2.10.
    EXPECT_DOUBLE_EQ(itemValue(bare, "KURS").toDouble(), 2.10);
    EXPECT_EQ(itemValue(bare, "CISLOUDALOSTI").toString(), QStringLiteral("123"));
    EXPECT_DOUBLE_EQ(ticketValue(t, "KURS").toDouble(), 2.10);
    EXPECT_EQ(ticketValue(t, "KOLIKVYSLO").toInt(), 2);
    EXPECT_EQ(tiketuAno, 1);
}

TEST_F(TicketsTest, SystemTicketsTakeTheCombinatorsProfit)
{
    sKombinatorem = true;
    // The static values are set anew because an earlier test may have changed them.
    FakeKombinator::Zisk = 33;
    FakeKombinator::Aktivovano = 0;
    const int t = ticket(4);
    item(t, played(2, 0), QStringLiteral("1"), 1.80);
    evaluate();
    EXPECT_EQ(FakeKombinator::Aktivovano, 1);
    // A ticket of kind 4 has to switch on Sift and leave the other modes off.
    EXPECT_TRUE(FakeKombinator::SiftPri);
    EXPECT_DOUBLE_EQ(ticketValue(t, "ZISK").toDouble(), 33);
    // No common odds are calculated for a system ticket, so the field is 0 and only the profit
    // comes from the combinator.
    EXPECT_DOUBLE_EQ(ticketValue(t, "KURS").toDouble(), 0);
    EXPECT_EQ(ticketValue(t, "KOLIKVYSLO").toInt(), 1);
    EXPECT_EQ(tiketuAno, 1);
    EXPECT_DOUBLE_EQ(zisk, 33);
}

TEST_F(TicketsTest, AFailedRecountIsRolledBackAndReportedOnce)
{
    sKombinatorem = true;
    FakeKombinator::Zisk = 40;
    const int m = played(2, 0);
    // -7 and 9 are values that neither the combinator nor a recount would produce here, so finding
    // them afterwards shows that the row was restored.
    const int spatny = ticket(1, {{"ZISK", -7.0}, {"POCETUDALOSTI", 9}});
    const int polozka = item(spatny, m, QStringLiteral("1"), 1.80);
    const int druhy = ticket(1);
    item(druhy, m, QStringLiteral("1"), 1.60);
    // Throws for the first ticket only, after its profit of 40 has already been written.
    FakeKombinator::Navic = [spatny](int kod) {
        if (kod == spatny)
            throw Vyj(QStringLiteral("Kombinace nelze spočítat."));
    };
    evaluate();
    // The exception does not leave the evaluation. It is counted, its message is stored with the
    // ticket code, and the loop goes on.
    EXPECT_EQ(chyba, 1);
    EXPECT_TRUE(chybaText.contains(QStringLiteral("Kombinace nelze spočítat.")));
    EXPECT_TRUE(chybaText.contains(QString::number(spatny)));
    // The failed ticket is as it was; its item keeps its settlement; the next one is recounted.
    EXPECT_DOUBLE_EQ(ticketValue(spatny, "ZISK").toDouble(), -7.0);
    EXPECT_EQ(ticketValue(spatny, "POCETUDALOSTI").toInt(), 9);
    // Items are settled outside the part that is rolled back, so the item stays won although its
    // ticket failed.
    EXPECT_EQ(itemValue(polozka, "STAV").toString(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(ticketValue(druhy, "ZISK").toDouble(), 40);
    EXPECT_EQ(ticketValue(druhy, "POCETUDALOSTI").toInt(), 1);
    EXPECT_EQ(tiketuAno, 1);
    // Only the second ticket adds to the total.
    EXPECT_DOUBLE_EQ(zisk, 40);
}

TEST_F(TicketsTest, WinsAreRoundedInTheBookmakersCurrency)
{
    const int cze = kancl, svk = addBookmaker(QStringLiteral("Tipos"), QStringLiteral("SVK")),
              jiny = addBookmaker(QStringLiteral("Bet"), QStringLiteral("GER"));
    const struct { int kancl; double castka, vysledek; } cases[] = {
        {cze, 6.5, 7}, {cze, 7.5, 8}, {cze, 7.49, 7},
        {svk, 7.1, 7.0}, {svk, 7.4, 7.5}, {svk, 7.6, 7.5}, {svk, 7.8, 8.0},
        {jiny, 4.625, 4.62}, {jiny, 4.875, 4.88}, {999, 4.875, 4.88},
    };
    // Czech wins go to whole units with halves upwards (6.5 to 7), Slovak ones to the nearest half
    // (7.4 to 7.5). Others keep two decimals, with ties going to the even digit: 4.625 to 4.62,
    // but 4.875 to 4.88. These amounts are exact in binary, so they are true ties. An unknown
    // bookmaker is treated like the others.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(data->MenaVyhra(c.castka, c.kancl), c.vysledek) << c.kancl << " " << c.castka;
    // The plus sign and the trailing bracket are dropped, and the decimal comma becomes a point.
    EXPECT_EQ(BetLineText(QStringLiteral("AH +1,75 (2)")), QStringLiteral("1.75"));
}

TEST_F(TicketsTest, OddsTypesAreShownTranslated)
{
    addOddsType(70, QStringLiteral("2) G2?"));
    addOddsType(71, QStringLiteral("X No Bet"));
    // A name with nothing to translate is returned as it is, and a code without a row gives an
    // empty text.
    EXPECT_EQ(data->VratPrekladSazky(70), QStringLiteral("dá 2.tým gól v 2.pol.?"));
    EXPECT_EQ(data->VratPrekladSazky(71), QStringLiteral("X No Bet"));
    EXPECT_EQ(data->VratPrekladSazky(999), QString());
}

TEST_F(TicketsTest, TheNearestOpenItemIsNamedWithItsKickOff)
{
    int serie = 0, tiket = 0;
    QString hint;
    // With no open item the caller gets a default caption and the series -1.
    EXPECT_EQ(data->NejblizsiNaTiketu(serie, tiket, hint), QStringLiteral("Kupony"));
    EXPECT_EQ(serie, -1);
    EXPECT_EQ(hint, QStringLiteral("Tikety zobrazíte dvojklikem"));

    // Noon now: one match at 13:45 today, one begun at 11:30.
    auto kickOff = [&](double when) {
        const int m = addMatch(season, home, away, std::floor(when));
        db().exec(QStringLiteral("UPDATE Zapasy SET Cas = ? WHERE KodZapasu = ?"), {when - std::floor(when), m});
        return m;
    };
    const double dnes = std::floor(now());
    const int pozdeji = ticket(0, {{"Serie", 8}});
    // The item is inserted with the fixture's past date first and then moved to today.
    data->DBTikety.exec(QStringLiteral("UPDATE TikZapas SET DATUM = ? WHERE KODUDALOSTI = ?"),
                        {dnes, item(pozdeji, kickOff(dnes + (13 * 60 + 45) / 1440.0), QStringLiteral("1"), 1.5)});
    // The clock stands at noon, so 13:45 is 1:45 away.
    EXPECT_EQ(data->NejblizsiNaTiketu(serie, tiket, hint), QStringLiteral("Za 1:45"));
    EXPECT_EQ(tiket, pozdeji);
    EXPECT_EQ(serie, 8);
    EXPECT_TRUE(hint.startsWith(QStringLiteral("%1.%2 13:45 Domácí - Hosté")
                                    .arg(ztext::dateFromDayNumber(dnes).day())
                                    .arg(ztext::dateFromDayNumber(dnes).month())))
        << hint.toStdString();
    EXPECT_TRUE(hint.endsWith(QStringLiteral(".. nejbližší zápas na tiketu. Dvojklikem zobrazíte tiket.")));

    // A match begun half an hour ago ends the walk before the later one.
    const int zacal = ticket(0, {{"Serie", 9}});
    // 11.5 / 24 is 11:30. The item itself is dated yesterday, but the time shown is counted from
    // the match, which gives half an hour ago.
    const int i = item(zacal, kickOff(dnes + 11.5 / 24), QStringLiteral("1"), 1.5);
    data->DBTikety.exec(QStringLiteral("UPDATE TikZapas SET DATUM = ? WHERE KODUDALOSTI = ?"), {dnes - 1, i});
    EXPECT_EQ(data->NejblizsiNaTiketu(serie, tiket, hint), QStringLiteral("Před 0:30"));
    EXPECT_EQ(tiket, zacal);
    EXPECT_EQ(serie, 9);
}

TEST_F(TicketsTest, ItemsOfAMissingTicketAreSettledAndTheTicketSkipped)
{
    // The ticket code has no row in Tikety. The item is still settled and counted, and the absent
    // ticket is not reported as an error.
    const int i = item(987654, played(2, 0), QStringLiteral("1"), 1.80);
    evaluate();
    EXPECT_EQ(itemValue(i, "STAV").toString(), QStringLiteral("A"));
    EXPECT_EQ(kolikAno, 1);
    EXPECT_EQ(tiketuAno + tiketuNe + chyba, 0);
}
