// Bets put on a ticket: the update of the same bet, new items per kind tab, mirrored tips, event
// numbers, and the look-up of a match by the bookmaker's event number.
#include "TicketFixture.h"

#include "domain/tickets/TicketAdding.h"
#include "store/DataVse.h"
#include "platform/text/Text.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

// Puts bets on one ticket with ZapisSazkuNaTiket and reads the stored rows back, then covers the
// look-ups that prepare such a bet: by event number, from a plan line, from a dragged item. SetUp
// makes a series, a ticket, a match for tomorrow and the bookmaker's odds for it. A test first
// calls vyber, which sets the ticket's kind and selects it in the store, since the kind decides
// whether a repeated bet updates an item or adds one. Rows changed by plain SQL after that need
// ObnovPolozky before the store sees them.
class TicketAddingTest : public TicketFixture {
protected:
    void SetUp() override
    {
        TicketFixture::SetUp();
        serie = series();
        tiket = ticket(serie, cze);
        zapas = match(now() + 1);
        // The odds are dated yesterday, so they already hold when a bet is placed. The first value
        // belongs to tip 1 and the third to tip 2, which is where the 1.8 and 4.0 expected below
        // come from.
        addOdds(zapas, cze, 1, now() - 1, odds(1.8, 3.2, 4.0, 1.2, 1.7, 1.3));
        // The flags hang on the session and override what a caller passes, so every test has to
        // start with blank ones.
        TicketFlags(session()) = TTicketFlags();
    }
    void TearDown() override
    {
        // Flags are cleared before the base tear-down, while the session they belong to can still
        // be used.
        TicketFlags(session()) = TTicketFlags();
        TicketFixture::TearDown();
    }
    void vyber(int druh)
    {
        // The kind goes into the table first, so that the ticket selected afterwards is read with
        // it. The series has to be chosen before a ticket in it.
        tdb().exec(QStringLiteral("UPDATE Tikety SET TypTiketu = ? WHERE KODTIKETU = ?"), {druh, tiket});
        store->AktivniDruh = druh;
        // A failed ASSERT leaves just this helper; the calling test carries on with whatever the
        // store has selected.
        ASSERT_TRUE(store->VyberSerii(serie));
        ASSERT_TRUE(store->VyberTiket(tiket));
    }
    // `tip` is a numeric code, not the stored text: 1 becomes "1", 2 is "10", 4 is "02" and 5 is
    // "2", while a negative one marks a special bet. The names X and Y and the odds of 1.5 differ
    // from the tables on purpose, so a test can tell which source was stored.
    TSazkaNaTiket sazka(int tip, int kodD, int kodH, double kurs = 1.5)
    {
        TSazkaNaTiket s;
        s.Datum = now() + 1;
        s.Soutez = season;
        s.Domaci = QStringLiteral("X");
        s.Hoste = QStringLiteral("Y");
        s.Tip = tip;
        s.Kurs = kurs;
        s.KodZapasu = zapas;
        s.KodD = kodD;
        s.KodH = kodH;
        return s;
    }
    // Counts in the database and not in the store's open table, so stale rows in the store cannot
    // distort it.
    int polozek() { return tdb().scalar(QStringLiteral("SELECT count(*) FROM TikZapas WHERE ZTIKETU = ?"), {tiket}).toInt(); }
    int serie = 0, tiket = 0, zapas = 0;
    // Carries the group mark counter from one bet to the next within a test.
    TZnackySkupin znacky;
};

}  // namespace

TEST_F(TicketAddingTest, TheSameBetTwiceOnAnAccumulatorUpdatesTheFirstItem)
{
    vyber(DruhAku);
    const TPridaniVysledek prvni = ZapisSazkuNaTiket(*store, sazka(1, home, away), znacky);
    ASSERT_GT(prvni.Vlozeno, 0);
    EXPECT_EQ(iv(prvni.Vlozeno, "Tip").toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(iv(prvni.Vlozeno, "KURS").toDouble(), 1.8);  // the bookmaker's, not the caller's 1.5
    // Marks the item as lost behind the store's back, hence the reload that follows. The next bet
    // must wipe this state, because it was the result of the old tip.
    tdb().exec(QStringLiteral("UPDATE TikZapas SET STAV = 'N' WHERE KODUDALOSTI = ?"), {prvni.Vlozeno});
    store->ObnovPolozky();

    // Same teams, other tip: code 5 is "2", so the one item is rewritten to the away odds of 4.0
    // instead of a second one appearing.
    const TPridaniVysledek druhy = ZapisSazkuNaTiket(*store, sazka(5, home, away), znacky);
    EXPECT_EQ(druhy.Aktualizovano, 1);
    EXPECT_EQ(druhy.Vlozeno, 0);
    EXPECT_EQ(polozek(), 1);
    EXPECT_EQ(iv(prvni.Vlozeno, "Tip").toString(), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(iv(prvni.Vlozeno, "KURS").toDouble(), 4.0);
    EXPECT_EQ(iv(prvni.Vlozeno, "STAV").toString(), QString());
    // The ticket was evaluated with the new odds.
    EXPECT_DOUBLE_EQ(tv(tiket, "KURS").toDouble(), 4.0);
}

TEST_F(TicketAddingTest, MaxiKombiAndTheSystemSheetTabAddASecondItem)
{
    for (int druh : {int(DruhMaxiKombi), int(DruhRozpis)}) {
        // The rows of the previous kind go first; selecting the ticket again in vyber then gives
        // the store an empty item list.
        tdb().exec(QStringLiteral("DELETE FROM TikZapas"));
        vyber(druh);
        ZapisSazkuNaTiket(*store, sazka(1, home, away), znacky);
        ZapisSazkuNaTiket(*store, sazka(1, home, away), znacky);
        EXPECT_EQ(polozek(), 2) << druh;
    }
}

TEST_F(TicketAddingTest, TipOneOntoAnItemHoldingTheTeamsReversedStoresTwo)
{
    vyber(DruhAku);
    // This item holds the match the other way round, with the away team in the home place.
    const int i = item(tiket, 2.0, QString(),
                       {{"KODZAPASU", zapas}, {"SOUTEZ", season}, {"KodD", away}, {"KodH", home}, {"Tip", QStringLiteral("0")}});
    store->ObnovPolozky();
    ZapisSazkuNaTiket(*store, sazka(1, home, away), znacky);
    EXPECT_EQ(polozek(), 1);
    // Tip 1 backs the home team, which stands second in this item, so it is stored as "2". The
    // item counts as the same bet despite the swapped teams.
    EXPECT_EQ(iv(i, "Tip").toString(), QStringLiteral("2"));
}

TEST_F(TicketAddingTest, ASpecialBetWithoutCallerNumberTakesMinusItsTip)
{
    vyber(DruhAku);
    TSazkaNaTiket s = sazka(-45, 0, 0, 2.35);
    // No match and no teams: nothing can be looked up, so odds and names have to come from the
    // caller.
    s.KodZapasu = 0;
    const TPridaniVysledek v = ZapisSazkuNaTiket(*store, s, znacky);
    ASSERT_GT(v.Vlozeno, 0);
    // The sign is dropped from tip -45 and the rest serves as the event number.
    EXPECT_EQ(iv(v.Vlozeno, "CISLOUDALOSTI").toString(), QStringLiteral("45"));
    EXPECT_EQ(iv(v.Vlozeno, "TypSazky").toInt(), 10);
    EXPECT_DOUBLE_EQ(iv(v.Vlozeno, "KURS").toDouble(), 2.35);
    EXPECT_EQ(iv(v.Vlozeno, "HOSTE").toString(), QStringLiteral("Y"));
}

TEST_F(TicketAddingTest, ABookmakerListingTheAwayTeamAtHomeExchangesTheTeams)
{
    vyber(DruhAku);
    // The row says that this bookmaker lists the away team as its home side, and gives 321 as its
    // event number.
    put(db(), "CislaUd", {{"Zapas", zapas}, {"Kancelar", cze}, {"Cislo", 321}, {"D", away}});
    const TPridaniVysledek v = ZapisSazkuNaTiket(*store, sazka(4, home, away), znacky);  // "02"
    ASSERT_GT(v.Vlozeno, 0);
    // "02" in the match's order becomes "10" once the teams are exchanged, so the bet still backs
    // the same outcomes. Codes, names and tip have to turn together.
    EXPECT_EQ(iv(v.Vlozeno, "Tip").toString(), QStringLiteral("10"));
    EXPECT_EQ(iv(v.Vlozeno, "KodD").toInt(), away);
    EXPECT_EQ(iv(v.Vlozeno, "KodH").toInt(), home);
    // The names come from the team tables here, not the X and Y that the bet carried.
    EXPECT_EQ(iv(v.Vlozeno, "DOMACI").toString(), QStringLiteral("Hosté"));
    EXPECT_EQ(iv(v.Vlozeno, "HOSTE").toString(), QStringLiteral("Domácí"));
    EXPECT_EQ(iv(v.Vlozeno, "CISLOUDALOSTI").toString(), QStringLiteral("321"));
}

TEST_F(TicketAddingTest, GroupMarksFollowTheKindTab)
{
    vyber(DruhKatalog);
    item(tiket, 1.5, QString(), {{"OznaceniZap", QStringLiteral("01")}});
    item(tiket, 1.6, QString(), {{"OznaceniZap", QStringLiteral("02")}});
    store->ObnovPolozky();
    // Two items are already on the ticket, so counting goes on from 2 and the next marks are 03
    // and 04.
    znacky = ZnackyPoPolozkach(2);
    const int a = ZapisSazkuNaTiket(*store, sazka(1, home, away), znacky).Vlozeno;
    TSazkaNaTiket jiny = sazka(3, home, away);
    jiny.KodZapasu = match(now() + 2);
    const int b = ZapisSazkuNaTiket(*store, jiny, znacky).Vlozeno;
    EXPECT_EQ(iv(a, "OznaceniZap").toString(), QStringLiteral("03"));
    EXPECT_EQ(iv(b, "OznaceniZap").toString(), QStringLiteral("04"));

    // MaxiKombi without letters: counters; with letters: the tab's letter.
    tdb().exec(QStringLiteral("DELETE FROM TikZapas"));
    vyber(DruhMaxiKombi);
    // The items were deleted, so the counter has to be started again at 0 by hand.
    znacky = ZnackyPoPolozkach(0);
    QStringList marks;
    for (int n = 0; n < 3; ++n)
        marks << iv(ZapisSazkuNaTiket(*store, sazka(1, home, away), znacky).Vlozeno, "OznaceniZap").toString();
    // Three identical bets make three items on this kind, and each takes the next number.
    EXPECT_EQ(marks, (QStringList{"01", "02", "03"}));
    session().Settings.UkazKombPismeno = true;
    znacky.Pismeno = QStringLiteral("C");
    // With letters switched on, the letter of the tab replaces the counter, which would have given
    // 04.
    EXPECT_EQ(iv(ZapisSazkuNaTiket(*store, sazka(1, home, away), znacky).Vlozeno, "OznaceniZap").toString(),
              QStringLiteral("C"));
    session().Settings.UkazKombPismeno = false;
    // Z is the last letter and stays. Lower case comes back as upper case, and a text of more than
    // one letter starts again at A.
    EXPECT_EQ(DalsiPismeno(QStringLiteral("Z")), QStringLiteral("Z"));
    EXPECT_EQ(DalsiPismeno(QStringLiteral("b")), QStringLiteral("C"));
    EXPECT_EQ(DalsiPismeno(QStringLiteral("AB")), QStringLiteral("A"));
}

TEST_F(TicketAddingTest, TheUserTipIsStoredOnlyWhenItWasABlank)
{
    vyber(DruhAku);
    session().Settings.VlozTip = true;
    ZapisSazkuNaTiket(*store, sazka(1, home, away), znacky);
    bool vyslo = false;
    EXPECT_EQ(data->UzTip(zapas, 1, vyslo), QStringLiteral("1"));
    // A second bet on the same match (another ticket) leaves the stored tip.
    const int druhy = ticket(serie, cze);
    // Another ticket is needed: on the first one the bet would update the existing item.
    ASSERT_TRUE(store->VyberTiket(druhy));
    ZapisSazkuNaTiket(*store, sazka(5, home, away), znacky);
    // The second bet had tip 2, so a stored "1" shows that an existing user tip is not
    // overwritten.
    EXPECT_EQ(data->UzTip(zapas, 1, vyslo), QStringLiteral("1"));
    session().Settings.VlozTip = false;
}

TEST_F(TicketAddingTest, CallerOverridesReplaceTheTipAndTheEventNumber)
{
    vyber(DruhAku);
    // Both overrides beat the values derived from the bet: its tip code 1 and the bookmaker's own
    // event number. TearDown clears them.
    TicketFlags(session()).TipTiket = QStringLiteral("1X");
    TicketFlags(session()).CisloUdTiket = QStringLiteral("777");
    const int i = ZapisSazkuNaTiket(*store, sazka(1, home, away), znacky).Vlozeno;
    EXPECT_EQ(iv(i, "Tip").toString(), QStringLiteral("1X"));
    EXPECT_EQ(iv(i, "CISLOUDALOSTI").toString(), QStringLiteral("777"));
}

TEST_F(TicketAddingTest, AMatchIsFoundByItsEventNumberThisWeek)
{
    put(db(), "CislaUd", {{"Zapas", zapas}, {"Kancelar", cze}, {"Cislo", 123}});
    TNalezUdalosti n = NajdiKodUdalosti(session(), QStringLiteral("123"), cze, now());
    ASSERT_EQ(n.Zapasy.size(), 1u);
    EXPECT_EQ(n.Zapasy[0].first, zapas);
    EXPECT_TRUE(n.Varovani.isEmpty());
    EXPECT_TRUE(n.Informace.isEmpty());

    // A code of another odds type, through the codes table.
    put(db(), "CisUd", {{"Zapas", zapas}, {"Kancelar", cze}, {"Typ", 7}, {"Kod", QStringLiteral("A'7")}});
    n = NajdiKodUdalosti(session(), QStringLiteral("A'7"), cze, now());
    ASSERT_EQ(n.Zapasy.size(), 1u);
    // The second half of a hit is the odds type under which the code was listed, 7 here. The
    // apostrophe in the code has to survive the query.
    EXPECT_EQ(n.Zapasy[0].second, 7);

    // Typed text is bound, never part of the statement.
    n = NajdiKodUdalosti(session(), QStringLiteral("1) OR (1=1"), cze, now());
    EXPECT_TRUE(n.Zapasy.empty());
    EXPECT_EQ(n.Varovani, QStringLiteral("Nebyl nalezen žádný zápas s tímto kódem (hledá se v tomto týdnu ve vybrané "
                                         "sázkové kanceláři)."));
    // Outside the week nothing is found.
    const int pozde = match(now() + 8);
    put(db(), "CislaUd", {{"Zapas", pozde}, {"Kancelar", cze}, {"Cislo", 555}});
    EXPECT_TRUE(NajdiKodUdalosti(session(), QStringLiteral("555"), cze, now()).Zapasy.empty());

    // Two hits: the first is taken and the user is told.
    const int dalsi = match(now() + 2);
    put(db(), "CislaUd", {{"Zapas", dalsi}, {"Kancelar", cze}, {"Cislo", 123}});
    n = NajdiKodUdalosti(session(), QStringLiteral("123"), cze, now());
    ASSERT_EQ(n.Zapasy.size(), 2u);
    // Both matches are returned and the caller takes the first, so the order of the hits matters.
    EXPECT_EQ(n.Zapasy[0].first, zapas);
    EXPECT_EQ(n.Informace, QStringLiteral("Byl nalezen více než jeden zápas (na tiket byl vložen jen jeden)."));

    TSazkaNaTiket s;
    // Turns a found match into a bet with teams, names and competition read from the tables. An
    // unknown match code is answered with false.
    ASSERT_TRUE(SazkaZapasu(session(), zapas, 0, s));
    EXPECT_EQ(s.KodD, home);
    EXPECT_EQ(s.Domaci, QStringLiteral("Domácí"));
    EXPECT_EQ(s.Soutez, season);
    EXPECT_FALSE(SazkaZapasu(session(), 999999, 0, s));
}

TEST_F(TicketAddingTest, ALineOfTheTicketPlanGivesOddsAndTip)
{
    TSazkaNaTiket s;
    // The odds are read from the start of the line and the tip after the dash; the mark in
    // brackets is skipped.
    ASSERT_TRUE(SazkaZRadkuPlanu(session(), QStringLiteral("1.85  Domácí x Hosté - 10 (x)"), zapas, 0, s));
    EXPECT_DOUBLE_EQ(s.Kurs, 1.85);
    EXPECT_EQ(s.Tip, 2);  // "10"
    ASSERT_TRUE(SazkaZRadkuPlanu(session(), QStringLiteral("? Domácí x Hosté - 2"), zapas, 0, s));
    // A question mark in place of the odds means none are known and gives 0, without failing the
    // line.
    EXPECT_DOUBLE_EQ(s.Kurs, 0);
    EXPECT_EQ(s.Tip, 5);
    // The line itself is readable; it fails because there is no match with this code.
    EXPECT_FALSE(SazkaZRadkuPlanu(session(), QStringLiteral("1.5 a - 1"), 424242, 0, s));
}

TEST_F(TicketAddingTest, ADraggedItemPlacedReversedTravelsInTheMatchOrder)
{
    vyber(DruhAku);
    // The item is stored in the bookmaker's order, away team first, with tip "10" to suit.
    item(tiket, 2.6, QString(),
         {{"KODZAPASU", zapas}, {"KodD", away}, {"KodH", home}, {"Tip", QStringLiteral("10")},
          {"DOMACI", QStringLiteral("Hosté")}, {"HOSTE", QStringLiteral("Domácí")}});
    store->ObnovPolozky();
    session().Choice.TedKancl = cze;
    const TPretahPolozky r = PretahPolozky(*store);
    EXPECT_EQ(r.KD, home);
    EXPECT_EQ(r.Domaci, QStringLiteral("Domácí"));
    // Turned back into the match's order, "10" becomes "02", code 4. A receiver can thus use the
    // bet without knowing how the item was stored.
    EXPECT_EQ(r.Tip, 4);  // "02"
    EXPECT_DOUBLE_EQ(r.Kursy.K1, 1.8);
}

TEST_F(TicketAddingTest, ChangingTheOddsTypeTakesTheBookmakersNumberAndOdds)
{
    addOdds(zapas, cze, 7, now() - 1, odds(2.5, 0, 1.6));
    put(db(), "CisUd", {{"Zapas", zapas}, {"Kancelar", cze}, {"Typ", 7}, {"Kod", QStringLiteral("A'7")}});
    const int a = item(tiket, 1.8, QString(), {{"Tip", QStringLiteral("1")}, {"KODZAPASU", zapas}, {"KodD", home}, {"KodH", away}});
    const int b = item(tiket, 1.9, QString(), {{"Tip", QStringLiteral("+")}, {"KODZAPASU", zapas}, {"KodD", home}, {"KodH", away}});
    const int c = item(tiket, 1.7, QString(), {{"Tip", QStringLiteral("1")}, {"KODZAPASU", zapas}, {"KodD", home}, {"KodH", away}});
    // Selected after the items were written, so that the store's table contains them for the
    // locate calls below.
    vyber(1);
    struct Pripad {
        int polozka, typ;
        double kurs;
        QString cislo;
    };
    // "+" is the away side; a type without odds keeps the item's odds.
    for (const Pripad& p : {Pripad{a, 7, 2.5, QStringLiteral("A'7")}, Pripad{b, 7, 1.6, QStringLiteral("A'7")},
                            Pripad{c, 9, 1.7, QString()}}) {
        SCOPED_TRACE(p.polozka);
        // ZmenTypSazky works on the current row, so the item has to be found first.
        ASSERT_TRUE(store->TabTiket.locate(QStringLiteral("KODUDALOSTI"), {p.polozka}));
        ASSERT_TRUE(ZmenTypSazky(*store, p.typ));
        // The change is left in an open edit; nothing reaches the database until the caller posts.
        EXPECT_TRUE(store->TabTiket.editing());
        store->TabTiket.post();
        EXPECT_EQ(iv(p.polozka, "TypSazky").toInt(), p.typ);
        // Type 7 has 2.5 for home and 1.6 for away. Type 9 has no odds, so the third item keeps
        // its 1.7 and ends up with an empty event number.
        EXPECT_DOUBLE_EQ(iv(p.polozka, "KURS").toDouble(), p.kurs);
        EXPECT_EQ(iv(p.polozka, "CISLOUDALOSTI").toString().trimmed(), p.cislo);
    }
}

TEST_F(TicketAddingTest, AStoredMatchsItemTakesItsLocalKickOffWhicheverWindowHandedItOver)
{
    vyber(DruhAku);
    // 15:30 in Central Europe on a winter and on a summer Saturday.
    for (const QDate den : {QDate(2025, 1, 18), QDate(2025, 5, 17)}) {
        const double datum = day(den.year(), den.month(), den.day());
        db().exec(QStringLiteral("UPDATE Zapasy SET Datum = ?, Cas = ? WHERE KodZapasu = ?"), {datum, 15.5 / 24, zapas});
        const QDateTime mistni = QDateTime(den, QTime(15, 30), QTimeZone("Europe/Prague")).toLocalTime();
        // A time of day is stored as a fraction of a day, so 15:30 is 15.5 / 24.
        const double mistniCas = mistni.time().msecsSinceStartOfDay() / 86400000.0;
        // As the matches table keeps it (the match list, the event number) and as the offer
        // and the tipping window show it.
        for (const auto& [d, c] : {std::pair{datum, 15.5 / 24}, std::pair{datum + (mistni.date() == den ? 0.0 : -1.0), mistniCas}}) {
            tdb().exec(QStringLiteral("DELETE FROM TikZapas"));
            // Without the reload the store would still hold the item of the previous round, and
            // the same bet would update it instead of inserting one.
            store->ObnovPolozky();
            TSazkaNaTiket s = sazka(1, home, away);
            s.Datum = d;
            s.Cas = c;
            const TPridaniVysledek v = ZapisSazkuNaTiket(*store, s, znacky);
            ASSERT_GT(v.Vlozeno, 0);
            EXPECT_EQ(ztext::dayToDate(iv(v.Vlozeno, "DATUM").toDouble()), mistni.date()) << den.toString().toStdString();
            // The tolerance of 1e-6 of a day is about 0.09 seconds, enough for rounding and far
            // below a minute.
            EXPECT_NEAR(iv(v.Vlozeno, "Cas").toDouble(), mistniCas, 1e-6) << den.toString().toStdString() << " " << c;
        }
    }
}
