/*
 * Tests three calculations on a season with two teams: the period its matches span, the set of
 * nominated players of a team, and the setting of membership end dates for several rows at once.
 * SetUp stores the season and team codes that the tests use, and clen inserts the HRALI rows whose
 * DoKdy the last test changes.
 */
#include "domain/teams/HraliVTymuVypocet.h"

#include "platform/db/Error.h"
#include "support/TestData.h"

namespace {

class HraliVypocetTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sezona = addSeason(addSport(QStringLiteral("Kopaná")), QStringLiteral("Liga 2024"));
        sparta = addTeam(QStringLiteral("Sparta"), sezona);
        slavia = addTeam(QStringLiteral("Slavia"), sezona);
    }
    // DoKdy is left out, so the membership starts open. The returned Kod is the key that
    // NastavKonecClenstvi takes.
    int clen(int hrac, double kdy)
    {
        return put(db(), "HRALI", {{"KodTymu", sparta}, {"Hrac", hrac}, {"Kdy", kdy}}, "Kod");
    }
    int sezona = 0, sparta = 0, slavia = 0;
};

TEST_F(HraliVypocetTest, TheSeasonsPeriodRunsFromItsFirstToItsLastMatchDay)
{
    double od = 0, d = 0;
    EXPECT_FALSE(ObdobiSouteze(session(), sezona, od, d));   // no matches yet
    EXPECT_FALSE(ObdobiSouteze(session(), 0, od, d));
    // The later match is added first, so the period has to come from the dates themselves and not
    // from the order of the rows.
    addMatch(sezona, sparta, slavia, day(2024, 8, 3) + 0.75);
    addMatch(sezona, slavia, sparta, day(2024, 5, 20) + 0.5);
    ASSERT_TRUE(ObdobiSouteze(session(), sezona, od, d));
    EXPECT_EQ(od, day(2024, 5, 20));   // whole days, the kick-off time dropped
    EXPECT_EQ(d, day(2024, 8, 3));
}

TEST_F(HraliVypocetTest, ANominationTogglesAndIsReadBack)
{
    EXPECT_TRUE(PrepniNominaci(session(), sezona, sparta, 7));
    EXPECT_TRUE(PrepniNominaci(session(), sezona, sparta, 8));
    EXPECT_EQ(NominovaniHraci(session(), sezona, sparta), QSet<int>({7, 8}));
    EXPECT_TRUE(NominovaniHraci(session(), sezona, slavia).isEmpty());
    // The result is the new state: a second call for player 7 takes him off and returns false.
    EXPECT_FALSE(PrepniNominaci(session(), sezona, sparta, 7));
    EXPECT_EQ(NominovaniHraci(session(), sezona, sparta), QSet<int>({8}));
}

TEST_F(HraliVypocetTest, EndDatesAreSetOrOpenedAllOrNothing)
{
    const int a = clen(7, day(2023, 7, 1)), b = clen(8, day(2023, 7, 1));
    NastavKonecClenstvi(session(), {a, b}, day(2024, 2, 29));
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("DoKdy = ?"), {day(2024, 2, 29)}), 2);
    // An invalid QVariant is written as NULL, which opens the membership again.
    NastavKonecClenstvi(session(), {b}, QVariant());
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("DoKdy IS NULL")), 1);

    // The second row fails: the first keeps its end too.
    db().exec(QStringLiteral("CREATE TRIGGER zlom BEFORE UPDATE ON HRALI WHEN NEW.Hrac = 8"
                             " BEGIN SELECT RAISE(ABORT, 'zlom'); END"));
    EXPECT_THROW(NastavKonecClenstvi(session(), {a, b}, day(2024, 6, 30)), zdb::DbError);
    // Both counts are the same as before the failed call: one row ends on 29 February, one is
    // open.
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("DoKdy = ?"), {day(2024, 2, 29)}), 1);
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("DoKdy IS NULL")), 1);
}

}  // namespace
