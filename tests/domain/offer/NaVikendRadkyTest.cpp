// What the offer grid's commands compute: the outcome of an odds column, the marks of a
// printed row, the results by period with the favourite, the deletion of matches with their
// satellites and the notes kept in the match blob.
#include "domain/offer/NaVikendPoznamky.h"
#include "domain/offer/NaVikendRadky.h"
#include "domain/tips/Uspprog.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "store/PackedFields.h"
#include "support/TestData.h"

namespace {

// A season with two teams for the tests that need real matches, and helpers for those that only
// need offer rows. The rows made by radek have no match in Zapasy behind them.
class NaVikendRadkyTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        const int sport = addSport(QStringLiteral("Kopaná"));
        sezona = addSeason(sport, QStringLiteral("Liga 2024/25"));
        a = addTeam(QStringLiteral("Alfa"), sezona);
        b = addTeam(QStringLiteral("Beta"), sezona);
    }
    // A played match row of the offer.
    void radek(int kod, double datum, int gd, const QString& gh, double k1, double k2, int pom = 2)
    {
        // The away goals are text, because they may carry a "P" for extra time, as in "1P".
        put(db(), "TipVse", {{"Soutez", "L"}, {"Datum", datum}, {"Pom", pom}, {"KodZapasu", kod}, {"IDAnalyzy", 0},
                             {"Odehrano", true}, {"GoluDOmaci", gd}, {"GoluHoste", gh}, {"K1", k1}, {"K2", k2}});
    }
    // Fills the fixture's vysledky and returns the summary. The rows are read from the whole
    // TipVse table, headings included, so leaving those out is up to SpoctiVysledkyObdobi.
    TVysledekObdobi obdobi(int dni, double doD, double kFavorit = 1.5)
    {
        zdb::Query q(&db());
        q.setSql(QStringLiteral("SELECT * FROM TipVse ORDER BY Datum"));
        q.open();
        TNastaveniObdobi n;
        n.Dni = dni;
        n.DoD = doD;
        n.KFavorit = kFavorit;
        return SpoctiVysledkyObdobi(q, n, vysledky);
    }
    int sezona = 0, a = 0, b = 0;
    std::vector<TObdobiVysledku> vysledky;
};

}  // namespace

TEST_F(NaVikendRadkyTest, OddsColumnsGiveTheirTipByTheOddsOrder)
{
    struct Pripad {
        int sloupec;
        bool K110, dvojite;
        int tip;
    };
    // With K110 the tip is the column minus 20, so 24 gives 4. Without it the single outcomes come
    // first: 22 gives 3, 23 gives 5, and the double chances follow as 24 and 25. If dvojite is
    // false, the double-chance columns checked give 0 and column 23 under K110 is tip 3. Columns 0
    // and 27 lie outside the range and give 0.
    const Pripad pripady[] = {
        {21, true, true, 1},  {22, true, true, 2},  {24, true, true, 4},  {26, true, true, 6},
        {22, false, true, 3}, {23, false, true, 5}, {24, false, true, 2}, {25, false, true, 4},
        {24, false, false, 0}, {22, true, false, 0}, {23, true, false, 3}, {0, true, true, 0}, {27, false, true, 0},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(TipSloupceKurzu(p.sloupec, p.K110, p.dvojite), p.tip) << p.sloupec << " " << p.K110;
    // A dash or a blank means the row has no tip of its own, and the second argument steps in; a
    // real tip such as "02" wins over it.
    EXPECT_EQ(TipRadku(QStringLiteral("-"), QStringLiteral("10")), QStringLiteral("10"));
    EXPECT_EQ(TipRadku(QStringLiteral(" "), QStringLiteral("2")), QStringLiteral("2"));
    EXPECT_EQ(TipRadku(QStringLiteral("02"), QStringLiteral("2")), QStringLiteral("02"));
}

TEST_F(NaVikendRadkyTest, PrintedRowsMarkTheWinnerAndTheDrawAfterExtraTime)
{
    struct Pripad {
        const char *d, *h;
        bool domTucne, hosTucne, kurziva;
        int vysledek;
    };
    // Vysledek is 1 for a home win, 3 for a draw, 5 for an away win and 0 without a score. A "P"
    // in either case makes the outcome a draw whatever the goals. The capital one also prints in
    // italics without a bold team, while "2:1p" still has its winner in bold.
    const Pripad pripady[] = {
        {"3", "1", true, false, false, 1}, {"0", "2", false, true, false, 5}, {"1", "1", false, false, true, 3},
        {"1", "0P", false, false, true, 3}, {"2", "1p", true, false, false, 3}, {"", "", false, false, false, 0},
    };
    for (const Pripad& p : pripady) {
        const TZnackyTisku z = ZnackyTiskuRadku(QString::fromLatin1(p.d), QString::fromLatin1(p.h));
        EXPECT_EQ(z.DomTucne, p.domTucne) << p.d << ":" << p.h;
        EXPECT_EQ(z.HosTucne, p.hosTucne) << p.d << ":" << p.h;
        EXPECT_EQ(z.Kurziva, p.kurziva) << p.d << ":" << p.h;
        EXPECT_EQ(z.Vysledek, p.vysledek) << p.d << ":" << p.h;
    }
}

TEST_F(NaVikendRadkyTest, FavouriteNeedsOddsAtTheLimitAndBelowTheOther)
{
    // The limit itself still makes a favourite (1.5), but 1.55 does not. Odds of 1.0 give none,
    // even though they are under the limit and lower than the other side's.
    EXPECT_EQ(FavoritZapasu(1.35, 7.0, 1.5), 1);
    EXPECT_EQ(FavoritZapasu(1.5, 7.0, 1.5), 1);
    EXPECT_EQ(FavoritZapasu(1.55, 7.0, 1.5), 0);
    EXPECT_EQ(FavoritZapasu(6.0, 1.4, 1.5), 2);
    EXPECT_EQ(FavoritZapasu(0, 1.4, 1.5), 0);  // no odds "1": the away side is no favourite
    EXPECT_EQ(FavoritZapasu(1.0, 7.0, 1.5), 0);
}

// The period index is the days back from DoD divided by Dni, rounded down. With 10 days, matches
// 30, 15, 5 and 0 days back fall into periods 3, 1, 0 and 0.
TEST_F(NaVikendRadkyTest, ResultsByPeriodCountBackFromTheLastDay)
{
    const double od = day(2024, 9, 1);
    radek(1, od, 2, QStringLiteral("0"), 1.35, 7.0);        // favourite at home wins, oldest period
    radek(2, od + 15, 1, QStringLiteral("1"), 1.4, 6.0);    // favourite draws
    radek(3, od + 25, 0, QStringLiteral("1"), 1.55, 5.0);   // no favourite, away win
    radek(4, od + 30, 1, QStringLiteral("1P"), 2.0, 1.45);  // after extra time: a draw
    // If this heading counted, Min would be od - 40 and the periods would reach back 70 days.
    put(db(), "TipVse", {{"Soutez", "L"}, {"Datum", od - 40}, {"Pom", 1}, {"KodZapasu", -5}, {"IDAnalyzy", 0}});
    const TVysledekObdobi v = obdobi(10, od + 30);
    ASSERT_TRUE(v.Spocteno);
    // Pocet is the index of the oldest period, one less than the size of the vector: 30 / 10 = 3,
    // with entries 0 to 3.
    EXPECT_EQ(v.Pocet, 3);
    EXPECT_EQ(v.Min, int(od));  // the heading's date counts for nothing
    ASSERT_EQ(vysledky.size(), 4u);
    EXPECT_EQ(vysledky[0].Do, od + 30);
    EXPECT_EQ(vysledky[0].Remizy, 1);
    // This is match 4: the away side is favourite at 1.45, and the draw after extra time counts as
    // not winning. Match 3 adds nothing here, as 1.55 is over the limit.
    EXPECT_EQ(vysledky[0].FavNevyhral, 1);
    EXPECT_EQ(vysledky[0].Prohry, 1);  // od + 25 is in the latest period (0..9 days back)
    EXPECT_EQ(vysledky[1].Remizy, 1);
    EXPECT_EQ(vysledky[1].FavNevyhral, 1);
    EXPECT_EQ(vysledky[3].Vyhry, 1);
    EXPECT_EQ(vysledky[3].FavVyhral, 1);

    // A home win at 1.55 has no favourite.
    db().exec(QStringLiteral("UPDATE TipVse SET K1 = 1.55 WHERE KodZapasu = 1"));
    // The same vector is filled again. Vyhry is still 1 and not 2, so a new run starts from zero.
    obdobi(10, od + 30);
    EXPECT_EQ(vysledky[3].Vyhry, 1);
    EXPECT_EQ(vysledky[3].FavVyhral, 0);
    EXPECT_EQ(vysledky[3].FavNevyhral, 0);
}

TEST_F(NaVikendRadkyTest, APeriodOfNoDaysComputesNothing)
{
    radek(1, day(2024, 9, 1), 2, QStringLiteral("0"), 1.35, 7.0);
    for (int dni : {0, -3}) {
        // Two blank entries are put in beforehand, so that clearing or refilling the vector would
        // show in its size.
        vysledky.assign(2, TObdobiVysledku{});
        EXPECT_FALSE(obdobi(dni, day(2024, 9, 1)).Spocteno);
        EXPECT_EQ(vysledky.size(), 2u);  // left as it was
    }
}

TEST_F(NaVikendRadkyTest, DeletingMatchesTakesTheirSatellitesAndNothingElse)
{
    const int z1 = addMatch(sezona, a, b, day(2024, 9, 1));
    const int z2 = addMatch(sezona, b, a, day(2024, 9, 8));
    const int z3 = addMatch(sezona, a, b, day(2024, 9, 15));
    // Every match gets exactly one row in each of the four tables, so one row left over per table
    // means two were deleted.
    for (int z : {z1, z2, z3}) {
        put(db(), "KursZap", {{"Zapas", z}, {"Kancelar", 1}, {"Kurs", 1}, {"Typ", 1}, {"Kdy", day(2024, 8, 30)}});
        put(db(), "IDK", {{"Zapas", z}, {"Kancelar", 1}, {"Sazka", 1}});
        put(db(), "UserT", {{"U", 0}, {"Sablona", 0}, {"Zapas", z}, {"Sazka", 1}, {"Tip", "1"}});
        put(db(), "Goly", {{"Zapas", z}, {"Cas", 10}, {"Tym", a}, {"Soutez", sezona}});
    }
    // The unknown code 999999 is passed over without an error and is not counted: the result is 2.
    EXPECT_EQ(SmazZapasyNabidky(session(), {z1, z3, 999999}), 2);
    for (const char* t : {"KursZap", "IDK", "UserT", "Goly"}) {
        EXPECT_EQ(count(QLatin1String(t)), 1) << t;
        // The total of 1 alone could hide the wrong survivor, so the remaining row is checked to
        // belong to z2.
        EXPECT_EQ(count(QLatin1String(t), QStringLiteral("Zapas = ?"), {z2}), 1) << t;
    }
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 1);
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("KodZapasu = ?"), {z2}), 1);
}

TEST_F(NaVikendRadkyTest, ANoteKeepsTheSetScoresAndPlaceAndLosesTrailingBlanks)
{
    const int z = addMatch(sezona, a, b, day(2024, 9, 1), 2, 1);
    TVyslTenis sety;
    sety.Pocet = 4;
    // The values 6, 5, 4, 3 differ, so a lost or shifted entry would show; Co[3] must read back as
    // 3.
    for (int i = 0; i < 4; ++i)
        sety.Co[i] = uint8_t(6 - i);
    db().exec(QStringLiteral("UPDATE Zapasy SET Koment = ? WHERE KodZapasu = ?"),
              {WriteMatchBlob(sety, QStringLiteral("stará"), 7), z});
    TPoznamkaZapasu p = NactiPoznamkuZapasu(session(), z);
    ASSERT_TRUE(p.Nalezen);
    EXPECT_EQ(p.Text, QStringLiteral("stará"));
    EXPECT_EQ(p.Misto, 7);
    // Note, set scores and place share one blob, which is written anew. The p just read is handed
    // back so that the sets and the place are carried over with the new text.
    UlozPoznamkuZapasu(session(), z, p, QStringLiteral("Zranění: Novák\r\n  \n"));
    const TPoznamkaZapasu q = NactiPoznamkuZapasu(session(), z);
    EXPECT_EQ(q.Text, QStringLiteral("Zranění: Novák"));
    EXPECT_EQ(q.Misto, 7);
    ASSERT_EQ(q.Sety.Pocet, 4);
    EXPECT_EQ(q.Sety.Co[3], 3);
    // Stored in Windows-1250, as the packs read it.
    const QByteArray blob = db().scalar(QStringLiteral("SELECT Koment FROM Zapasy WHERE KodZapasu = ?"), {z}).toByteArray();
    EXPECT_TRUE(blob.contains(ztext::toCp1250(QStringLiteral("Zranění"))));

    EXPECT_TRUE(PoznamkaVKodovani(QStringLiteral("Łódź, Žilina, Győr")));
    // It is "Ø" that does not fit; the euro sign does exist in Windows-1250.
    EXPECT_FALSE(PoznamkaVKodovani(QStringLiteral("Ørsted €")));
    // An unknown match is treated differently by the two calls: reading reports Nalezen false,
    // saving throws.
    EXPECT_FALSE(NactiPoznamkuZapasu(session(), 123456).Nalezen);
    EXPECT_THROW(UlozPoznamkuZapasu(session(), 123456, p, QStringLiteral("x")), std::exception);
}
