// The success statistics of the shown offer: the return of each outcome at its odds, the
// results by odds, the tips, the prognosis buckets and the periods of weeks and months.
#include "domain/offer/NaVikendStats.h"
#include "domain/tips/Uspprog.h"
#include "support/OddsData.h"

namespace {

// Feeds hand-made offer rows to ProjedStatistiky and reads the counters it fills in s. hrany
// stores a played match and returns the matching row, projed runs the calculation, and the tests
// then look up an outcome and an odds bucket. SetUp fixes the clock and the bucket widths first,
// since the expected bucket numbers follow from the widths. The closing test checks two text
// helpers without a database.
class StatistikyNabidkyTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        setNow(day(2024, 6, 1));
        // Buckets are counted from odds 1 in steps of 0.1: 1.50 falls into (1.50 - 1) / 0.1 = 5
        // and 4.00 into 30. 6.50 would give 55 but is counted in 40.
        s.KrokKurzu = 0.1;
        s.KrokPrognozy = 10;
    }
    // A played match and its shown row with odds 1, 0, 2.
    TRadekStatistiky hrany(double datum, int gd, int gh, double k1, double k0, double k2, int prognoza = 0)
    {
        const int z = match(datum);
        db().exec(QStringLiteral("UPDATE Zapasy SET GoluDomaci = ?, GoluHoste = ?, Odehrano = 1, Prognoza = ? "
                                 "WHERE KodZapasu = ?"),
                  {gd, gh, prognoza, z});
        TRadekStatistiky r;
        r.Pom = 2;
        r.KodZapasu = z;
        r.Datum = datum;
        r.GoluDOmaci = gd;
        r.GoluH = gh;
        r.K[1] = k1;
        // Draw odds sit at index 3 and away odds at 5; index 6 holds the odds of outcome 12.
        r.K[3] = k0;
        r.K[5] = k2;
        return r;
    }
    void projed(const std::vector<TRadekStatistiky>& radky, TNastaveniStatistik n = {})
    {
        ProjedStatistiky(session(), s, radky, n);
    }
    TStatistikyNabidky s;
};

TEST_F(StatistikyNabidkyTest, AHomeWinCountsEachOutcomeAtItsOddsBucket)
{
    projed({hrany(day(2024, 3, 2), 2, 0, 1.50, 4.00, 6.50)});
    EXPECT_EQ(s.NavratnostKurzu[1][5].Vyslo, 1);
    EXPECT_DOUBLE_EQ(s.NavratnostKurzu[1][5].Zisk, 0.5);
    EXPECT_EQ(s.NavratnostKurzu[3][30].Nevyslo, 1);
    EXPECT_EQ(s.NavratnostKurzu[5][40].Nevyslo, 1);
    EXPECT_EQ(s.NavratnostKurzu[5][40].Vyslo, 0);
    // JakyChciKurs 0: the home odds classify the result.
    EXPECT_EQ(s.VysledkyKurzu[5][0], 1);
}

TEST_F(StatistikyNabidkyTest, OddsOfNinetyHundredthsAreNotCountedAndHeadingsNeverAre)
{
    // A complete match row apart from Pom 1, so nothing but its heading mark can keep it out of
    // the counts.
    TRadekStatistiky nadpis = hrany(day(2024, 3, 2), 1, 0, 1.50, 4.00, 6.50);
    nadpis.Pom = 1;
    projed({hrany(day(2024, 3, 2), 0, 1, 0.9, 3.1, 2.2), nadpis});
    int vse = 0;
    for (int b = 0; b <= PosledniKurz; ++b)
        vse += s.NavratnostKurzu[1][b].Vyslo + s.NavratnostKurzu[1][b].Nevyslo;
    EXPECT_EQ(vse, 0);
    EXPECT_EQ(s.NavratnostKurzu[5][12].Vyslo, 1);
}

TEST_F(StatistikyNabidkyTest, AnotherKindWithoutItsScoreLetsOnlyTwelveWin)
{
    TRadekStatistiky r = hrany(day(2024, 3, 2), 2, 0, 1.50, 4.00, 6.50);
    r.K[6] = 1.20;
    TNastaveniStatistik n;
    n.DruhKurzu = 52;
    projed({r}, n);
    // 2:0 would be a home win, but kind 52 has no score of its own here, so outcome 1 counts as
    // lost.
    EXPECT_EQ(s.NavratnostKurzu[1][5].Nevyslo, 1);
    EXPECT_EQ(s.NavratnostKurzu[6][2].Vyslo, 1);
}

TEST_F(StatistikyNabidkyTest, PrognosisBucketsAndAnOutcomeChoiceOutOfRange)
{
    TNastaveniStatistik n;
    n.JakyChciKurs = 7;
    projed({hrany(day(2024, 3, 2), 1, 0, 1.50, 4.00, 6.50, -2000)}, n);
    // -2000 divided by the step of 10 gives bucket -200.
    EXPECT_EQ(s.Prognoza(-200)[0], 1);
    int vysledky = 0;
    for (const auto& v : s.VysledkyKurzu)
        vysledky += v[0] + v[1] + v[2];
    // Choice 7 leaves the results by odds empty, while the returns below are still counted.
    EXPECT_EQ(vysledky, 0);
    EXPECT_EQ(s.NavratnostKurzu[1][5].Vyslo, 1);
}

TEST_F(StatistikyNabidkyTest, WeeklyPeriodsAreHandedOverLabelledByTheirFirstDate)
{
    // Monday 25 Dec 2023 is in week 52, Sunday 31 Dec as well, Tuesday 2 Jan 2024 in week 1.
    std::vector<TRadekStatistiky> radky = {hrany(day(2023, 12, 26), 1, 0, 1.5, 4, 6),
                                           hrany(day(2023, 12, 31), 0, 1, 1.5, 4, 6),
                                           hrany(day(2024, 1, 2), 1, 0, 1.5, 4, 6)};
    QStringList kousky;
    QList<int> vyhry;
    TNastaveniStatistik n;
    n.KouskujStats = true;
    n.Kousek = [&](const QString& popis) {
        kousky << popis;
        vyhry << s.NavratnostKurzu[1][5].Vyslo;
    };
    projed(radky, n);
    EXPECT_EQ(kousky, (QStringList{QStringLiteral("52/2023"), QStringLiteral("1/2024")}));
    // Week 52 holds a home win and a loss, week 1 a home win. The second 1 shows that the counters
    // restart for the new period.
    EXPECT_EQ(vyhry, (QList<int>{1, 1}));
    // Months.
    kousky.clear();
    n.PoMesicich = true;
    projed(radky, n);
    EXPECT_EQ(kousky, (QStringList{QStringLiteral("12/2023"), QStringLiteral("1/2024")}));
}

TEST(RazeniStatistik, DateGoesFirstIntoTheOrderOnce)
{
    EXPECT_EQ(RazeniPodleData(QStringLiteral("Select * From TipVse Where Pom = 2 ORDER BY Soutez, Cas")),
              QStringLiteral("Select * From TipVse Where Pom = 2 ORDER BY Datum, Soutez, Cas"));
    const QString uz = QStringLiteral("Select * From TipVse ORDER BY Datum, Cas");
    EXPECT_EQ(RazeniPodleData(uz), uz);
    // The period number is taken as given; the date supplies the year.
    EXPECT_EQ(PopisKousku(1, 45291), QStringLiteral("1/2023"));  // 31 Dec 2023
}

}  // namespace
