// The goal buffer: loading, saving and deleting the goal events of a match.
#include "store/PackedFields.h"
#include "platform/db/Table.h"
#include "store/UvodniGoly.h"
#include "support/TestData.h"
#include "store/Session.h"

namespace {

// Checks the round trip of goal events between the session's goal buffer and the Goly table. A
// test sets KodDom and KodHos, has NactiStrelce sort a match's rows into the two sides, changes
// the buffer and lets UlozStrelce write it back. The team codes must stand before the load, since
// they decide which side a row belongs to, and the load must come before the save, which is
// refused for another match.
class GoalBufferTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        season = addSeason(301, QStringLiteral("Liga"));
        other = addSeason(301, QStringLiteral("Jiná"));
        match = addMatch(season, 11, 22, day(2024, 3, 1), 2, 1);
        session().Goals = TGolyZapasu{};
    }
    void row(int zapas, int tym, int cas, int strelec = 5)
    {
        put(db(), "Goly", {{"Zapas", zapas}, {"Tym", tym}, {"Cas", cas}, {"Strelec", strelec},
                           {"Soutez", season}, {"Datum", day(2024, 3, 1)}});
    }
    static JedenGol goal(int minuta, int sekunda, int pocet = 1, int strelec = 5)
    {
        JedenGol g;
        g.Strelec = strelec;
        g.Minuta = minuta;
        g.Sekunda = sekunda;
        g.Pocet = pocet;
        return g;
    }
    int season = 0, other = 0, match = 0;
};

}  // namespace

TEST_F(GoalBufferTest, TimeCodesBothWays)
{
    // A minute takes 61 codes, the first for an unknown second: 12 * 61 = 732, and second 5 adds 5
    // + 1, giving 738. Without a minute the code is the negated count, so four untimed goals give
    // -4.
    EXPECT_EQ(GoalTimeCode(goal(12, -1)), 732);
    EXPECT_EQ(GoalTimeCode(goal(12, 5)), 738);
    EXPECT_EQ(GoalTimeCode(goal(0, -2, 4)), -4);
    EXPECT_EQ(GoalTimeCode(goal(0, 0, 1)), -1);  // minute 0 second 0 counts as untimed
    JedenGol g;
    DecodeGoalTime(738, g);
    EXPECT_EQ(g.Minuta, 12);
    EXPECT_EQ(g.Sekunda, 5);
    EXPECT_EQ(g.Pocet, 1);
    DecodeGoalTime(-3, g);
    EXPECT_EQ(g.Minuta, 0);
    EXPECT_EQ(g.Sekunda, -2);
    EXPECT_EQ(g.Pocet, 3);
}

TEST_F(GoalBufferTest, SaveWritesTheMatchSeasonAndLoadsBack)
{
    session().Goals.KodDom = 11;
    session().Goals.KodHos = 22;
    NactiStrelce(session(), match);  // no rows: two empty lists
    EXPECT_EQ(session().Goals.PocetGolu[0] + session().Goals.PocetGolu[1], 0);
    session().Goals.Datum = day(2024, 3, 1);
    JedenGol g = goal(12, 5, 1, 7);
    // Two values in one number, 3 in the low three bits and 2 above them: 3 + 16 = 19.
    g.Jak = 3 | (2 << 3);
    g.As1 = 8;
    session().Goals.add(0, g);
    session().Goals.add(0, goal(0, -2, 4, 9));
    session().Goals.add(1, goal(80, -1, 1, -2));
    ASSERT_TRUE(UlozStrelce(session(), match));
    EXPECT_EQ(count(QStringLiteral("Goly"), QStringLiteral("Zapas = ? AND Soutez = ?"), {match, season}), 3);

    session().Goals = TGolyZapasu{};
    session().Goals.KodDom = 11;
    session().Goals.KodHos = 22;
    NactiStrelce(session(), match);
    ASSERT_EQ(session().Goals.PocetGolu[0], 2);
    ASSERT_EQ(session().Goals.PocetGolu[1], 1);
    const JedenGol& untimed = session().Goals.Goly[0][0];  // untimed rows come first
    EXPECT_EQ(untimed.Pocet, 4);
    EXPECT_EQ(untimed.Sekunda, -2);
    const JedenGol& timed = session().Goals.Goly[0][1];
    EXPECT_EQ(timed.Minuta, 12);
    EXPECT_EQ(timed.Sekunda, 5);
    EXPECT_EQ(timed.Strelec, 7);
    EXPECT_EQ(timed.As1, 8);
    EXPECT_EQ(timed.Jak, g.Jak);
    EXPECT_EQ(session().Goals.Goly[1][0].Strelec, -2);
    EXPECT_EQ(session().Goals.Datum, day(2024, 3, 1));
}

TEST_F(GoalBufferTest, NoLimitPerSideAndOtherTeamsAreSkipped)
{
    // Codes repeat after 90 rows: rows 0 and 90 both get 62, minute 1 second 0. Goals with equal
    // times must still count one by one.
    for (int i = 0; i < 130; ++i)
        row(match, 22, 61 * (i % 90 + 1) + 1);
    row(match, 11, 100);
    row(match, 33, 200);  // a team that did not play
    session().Goals.KodDom = 11;
    session().Goals.KodHos = 22;
    NactiStrelce(session(), match);
    EXPECT_EQ(session().Goals.PocetGolu[1], 130);
    EXPECT_EQ(session().Goals.PocetGolu[0], 1);
    // A range left on the shared table would hide other matches' goals from its next reader.
    EXPECT_FALSE(data->TabStrel.hasRange());
}

TEST_F(GoalBufferTest, SavingAnotherMatchOrAnEmptyBuffer)
{
    row(match, 11, 100);
    session().Goals.KodDom = 11;
    session().Goals.KodHos = 22;
    NactiStrelce(session(), match);
    const int second = addMatch(season, 11, 22, day(2024, 3, 8));
    // The buffer still belongs to the first match; the refusal must leave the stored row alone.
    EXPECT_FALSE(UlozStrelce(session(), second));
    EXPECT_EQ(count(QStringLiteral("Goly")), 1);

    session().Goals.clear();
    // False does not mean that nothing happened: saving the emptied buffer deletes the stored
    // rows.
    EXPECT_FALSE(UlozStrelce(session(), match));
    EXPECT_EQ(count(QStringLiteral("Goly")), 0);

    row(match, 11, 100);
    row(second, 11, 100);
    VYmazStrelce(session(), match);
    EXPECT_EQ(count(QStringLiteral("Goly"), QStringLiteral("Zapas = ?"), {second}), 1);
    EXPECT_EQ(count(QStringLiteral("Goly")), 1);
}
