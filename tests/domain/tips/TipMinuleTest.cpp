// Page "Ostatnia kolejka": the same fixtures in past seasons.
#include "platform/db/Query.h"
#include "support/TestData.h"
#include "domain/tips/TipMinule.h"

namespace {

// Builds small leagues in the test database and compares the table of past-season results from
// NaplnMinuleSezony with expected titles and cells. SetUp creates four seasons of one sport and
// two teams, the tests store matches through hrany or addMatch, and nastaveni supplies the base
// settings. The longer test changes single switches on one settings object and refills the table,
// so each step also depends on the switches left by the earlier ones.
class TipMinuleTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Fotbal"));
        for (int rok = 2012; rok <= 2015; ++rok)
            sezony[rok] = addSeason(sport, QStringLiteral("Liga %1").arg(rok), rok);
        a = addTeam(QStringLiteral("Alfa"), sezony[2015]);
        b = addTeam(QStringLiteral("Beta"), sezony[2015]);
        // Runs after the seasons are added, because the UPDATE reaches only rows that already
        // exist.
        sql(QStringLiteral("UPDATE Souteze SET Kola = 1"));
    }
    void sql(const QString& text, const QVariantList& params = {})
    {
        zdb::Query q(&db());
        q.setSql(text);
        q.setParams(params);
        q.execSQL();
    }
    int hrany(int rok, int d, int h, int gd, int gh, int den, int vysledek = 0)
    {
        // Stored with 1 as the last argument while the settings ask for round 7, so these results
        // must be found by the pair of teams, not by an equal round.
        const int z = addMatch(sezony[rok], d, h, day(rok, 9, den), gd, gh, 1);
        if (vysledek)
            sql(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"), {QByteArray(1, char(vysledek)), z});
        return z;
    }
    TMinuleNastaveni nastaveni()
    {
        TMinuleNastaveni n;
        n.Soutez = sezony[2015];
        n.Sezona = 2015;
        n.Kola = true;
        n.Kolo = 7;
        n.OdRoku = 2013;
        n.Prostredi = true;
        n.Remizy = true;
        return n;
    }
    int sport = 0, a = 0, b = 0;
    std::map<int, int> sezony;
};

}  // namespace

TEST(TipMinuleBilanc, BalanceOfACell)
{
    // Goals are summed over the cell: 3:0 and 1:1 give 4:1. Without draws the middle number goes,
    // but the goals of the drawn match stay in the sum.
    EXPECT_EQ(BilancBunky(QStringLiteral("D 3:0, V 1:1"), true), QStringLiteral("1 - 1 - 0  4:1"));
    EXPECT_EQ(BilancBunky(QStringLiteral("D 3:0, V 1:1"), false), QStringLiteral("1 - 0  4:1"));
    EXPECT_EQ(BilancBunky(QStringLiteral("D 2:1, V 0:0, V 1:3"), true), QStringLiteral("1 - 1 - 1  3:4"));
    EXPECT_EQ(BilancBunky(QStringLiteral("V 3:2P"), true), QStringLiteral("1 - 0 - 0  3:2"));
}

TEST_F(TipMinuleTest, TitlesResultsOrderAndVenue)
{
    // The unplayed match of round 7 supplies the table's only row; it has no score, so the 2015
    // cell stays empty.
    addMatch(sezony[2015], a, b, day(2015, 10, 1), -1, -1, 7);
    hrany(2013, a, b, 2, 1, 1, 1 | 8);  // after extra time
    hrany(2014, a, b, 3, 0, 2);
    // Played on the 20th, after the 3:0 of the 2nd, and expected first in the cell: the newest
    // result leads.
    hrany(2014, b, a, 1, 1, 20);
    hrany(2012, a, b, 5, 5, 3);         // before the from-year
    TMinuleNastaveni n = nastaveni();
    TMinuleSezony m = NaplnMinuleSezony(session(), n);
    EXPECT_EQ(m.Titulky, QStringList({QStringLiteral("Zápas"), QStringLiteral("13/14"), QStringLiteral("14/15"),
                                      QStringLiteral("15/16")}));
    ASSERT_EQ(m.Radky.size(), 1u);
    EXPECT_EQ(m.Radky[0].Zapas, QStringLiteral("Alfa - Beta"));
    EXPECT_EQ(m.Radky[0].Bunky, QStringList({QStringLiteral("D 2:1P"), QStringLiteral("V 1:1, D 3:0"), QString()}));

    n.JenBilans = true;
    m = NaplnMinuleSezony(session(), n);
    EXPECT_EQ(m.Radky[0].Bunky[1], QStringLiteral("1 - 1 - 0  4:1"));
    n.Remizy = false;
    m = NaplnMinuleSezony(session(), n);
    EXPECT_EQ(m.Radky[0].Bunky[1], QStringLiteral("1 - 0  4:1"));
    EXPECT_EQ(m.Radky[0].Bunky[0], QStringLiteral("1 - 0  2:1"));

    n.JenBilans = false;
    n.JenDoma = true;
    m = NaplnMinuleSezony(session(), n);
    // With home matches only, the 1:1 away drops out and the D mark goes too, although Prostredi
    // is still true.
    EXPECT_EQ(m.Radky[0].Bunky[1], QStringLiteral("3:0"));

    n.JenDoma = false;
    // Nasazuje turns the titles from 13/14 into the plain year 2013; Prostredi off removes the D
    // and V marks.
    n.Nasazuje = true;
    n.Prostredi = false;
    m = NaplnMinuleSezony(session(), n);
    EXPECT_EQ(m.Titulky.mid(1), QStringList({QStringLiteral("2013"), QStringLiteral("2014"), QStringLiteral("2015")}));
    EXPECT_EQ(m.Radky[0].Bunky[1], QStringLiteral("1:1, 3:0"));

    // A from-year after the season: the fixture column only.
    n.OdRoku = 2017;
    m = NaplnMinuleSezony(session(), n);
    EXPECT_EQ(m.Titulky, QStringList({QStringLiteral("Zápas")}));
    ASSERT_EQ(m.Radky.size(), 1u);
    EXPECT_TRUE(m.Radky[0].Bunky.isEmpty());
}

TEST_F(TipMinuleTest, EveryFixtureOfALargeRoundGetsItsResults)
{
    std::vector<int> tymy;
    for (int i = 0; i < 240; ++i)
        tymy.push_back(addTeam(QStringLiteral("T%1").arg(i), sezony[2015]));
    for (int i = 0; i < 120; ++i) {
        addMatch(sezony[2015], tymy[2 * i], tymy[2 * i + 1], day(2015, 10, 1), -1, -1, 7);
        // Home goals cycle from 0 to 4, so a result put into a neighbouring row would fail the
        // comparison.
        addMatch(sezony[2014], tymy[2 * i], tymy[2 * i + 1], day(2014, 10, 1), i % 5, 1, 3);
    }
    const TMinuleSezony m = NaplnMinuleSezony(session(), nastaveni());
    ASSERT_EQ(m.Radky.size(), 120u);
    for (size_t i = 0; i < m.Radky.size(); ++i)
        EXPECT_EQ(m.Radky[i].Bunky[1], QStringLiteral("D %1:1").arg(i % 5)) << i;
}
