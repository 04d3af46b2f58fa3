// The competition statistics: a season's figures, their store in SoutSpoc.DB and the history.
#include "domain/standings/StatSoutFixture.h"

namespace {

// Each test seeds matches for the fixture's season, runs the calculator v and checks the figures
// it leaves in Stat and Vysledky, the texts made from them, or the returned history rows. A season
// run replaces the figures of the previous one, so the checks belong right after their call. Tests
// that need the matches walked pass true as the second argument; with false, a row of SoutSpoc may
// answer instead while the season's UpravaKdy is unchanged.
class StatSoutTest : public StatSoutFixture {};

TEST_F(StatSoutTest, DrawsWithTheirShare)
{
    // Ten 1:1 and twenty 2:1 matches make 50 home and 30 away goals: 80 / 30 = 2,67 a match, a
    // mean score of 1,7 : 1,0.
    for (int i = 0; i < 30; ++i)
        zapas(s, i, i < 10 ? 1 : 2, 1);
    v.SpoctiStatistikuSezony(s, true, false);
    EXPECT_EQ(v.Stat.Zapasu, 30);
    EXPECT_EQ(v.TextRemiz(), QStringLiteral("10, tj.33%"));
    EXPECT_EQ(v.TextGoluNaZapas(), QStringLiteral("2,67"));
    EXPECT_EQ(v.TextPrumSkore(), QStringLiteral("1,7 : 1,0"));
}

TEST_F(StatSoutTest, EarlierMatchOfTheSameDifferenceIsNamed)
{
    // The second argument is the day, so 3:3 precedes 0:4 although it is inserted later. 4:0, 0:4
    // and 5:1 all differ by four; the side that won does not matter.
    const int z1 = zapas(s, 1, 4, 0);
    zapas(s, 5, 0, 4);
    const int z3 = zapas(s, 3, 3, 3);
    zapas(s, 7, 5, 1);
    v.SpoctiStatistikuSezony(s, true, false);
    EXPECT_EQ(v.Stat.NejRozdil, 4);
    EXPECT_EQ(v.Stat.NejRozdilKod, z1);
    EXPECT_EQ(v.Stat.NejGolu, 6);
    EXPECT_EQ(v.Stat.NejGoluKod, z3);  // 3:3 came before 5:1
}

TEST_F(StatSoutTest, ScoresByFrequencyThenByScore)
{
    for (auto [d, h] : {std::pair{1, 0}, {2, 1}, {0, 0}, {1, 0}, {2, 1}})
        zapas(s, d * 3 + h, d, h);
    v.SpoctiStatistikuSezony(s, true, false);
    using R = std::pair<QString, QString>;
    // 2:1 and 1:0 tie at two each, so the higher score leads.
    EXPECT_EQ(v.Vysledky, (std::vector<R>{{"2:1", "2x"}, {"1:0", "2x"}, {"0:0", "1x"}}));
    v.PodleCetnosti = false;
    v.SetridVysledky();
    EXPECT_EQ(v.Vysledky, (std::vector<R>{{"2:1", "2x"}, {"1:0", "2x"}, {"0:0", "1x"}}));
}

TEST_F(StatSoutTest, UnchangedSeasonIsReadFromTheStore)
{
    const int z = zapas(s, 1, 2, 1);
    zapas(s, 2, 2, 1);
    zapas(s, 3, 0, 0);
    v.SpoctiStatistikuSezony(s, true, false);
    EXPECT_EQ(count(QStringLiteral("SoutSpoc"), QStringLiteral("Soutez = ?"), {s}), 1);
    // A change that did not touch the season's UpravaKdy is not seen.
    db().exec(QStringLiteral("UPDATE Zapasy SET GoluDomaci = 9 WHERE KodZapasu = ?"), {z});
    v.SpoctiStatistikuSezony(s, false, false);
    EXPECT_TRUE(v.ZUlozenych);
    EXPECT_EQ(v.Stat.GoluDom, 4);
    // Two different scores were played, but the store gives back just the most frequent one.
    ASSERT_EQ(v.Vysledky.size(), 1u);
    EXPECT_EQ(v.Vysledky[0], (std::pair<QString, QString>{"2:1", "2x"}));
    // Once the season changed, it is walked again.
    db().exec(QStringLiteral("UPDATE Souteze SET UpravaKdy = 45000.5 WHERE \"Kod souteze\" = ?"), {s});
    v.SpoctiStatistikuSezony(s, false, false);
    EXPECT_FALSE(v.ZUlozenych);
    EXPECT_EQ(v.Stat.GoluDom, 11);
}

TEST_F(StatSoutTest, ExtraTimeWinsCountAsDrawsWhenTheCompetitionSaysSo)
{
    uint8_t r = 0;
    // The flag in the result byte makes 3:2 a draw here, not its goals; the third argument of the
    // calculation switches that reading on.
    SetResultCode(r, 1);
    SetAfterExtraTime(r, true);
    zapas(s, 1, 3, 2, r);
    zapas(s, 2, 1, 0);
    v.SpoctiStatistikuSezony(s, true, true);
    EXPECT_EQ(v.Stat.Remiz, 1);
    v.SpoctiStatistikuSezony(s, true, false);
    EXPECT_EQ(v.Stat.Remiz, 0);
}

TEST_F(StatSoutTest, SeasonWithoutMatchesTakesHalfItsTeamsMatches)
{
    db().exec(QStringLiteral("UPDATE Souteze SET NeZapasy = 1 WHERE \"Kod souteze\" = ?"), {s});
    // The teams' matches add up to 3 + 4 = 7, halved in whole numbers to 3, while the goals 5 + 2
    // are not halved. Figures gained this way leave no row in SoutSpoc.
    put(db(), "NaVic", {{"Soutez", s}, {"Tym", a}, {"Zapasu", 3}, {"Dali", 5}, {"Remiz", 1}});
    put(db(), "NaVic", {{"Soutez", s}, {"Tym", b}, {"Zapasu", 4}, {"Dali", 2}, {"Remiz", 1}});
    v.SpoctiStatistikuSezony(s, false, false);
    EXPECT_EQ(v.Stat.Zapasu, 3);
    EXPECT_EQ(v.Stat.GoluC, 7);
    EXPECT_EQ(count(QStringLiteral("SoutSpoc")), 0);
}

TEST_F(StatSoutTest, HistoryBridgesFourMissingYears)
{
    zapas(s, 1, 1, 1);
    const int s2019 = sezona(2019);  // 2020..2023 missing: bridged
    addMatch(s2019, a, b, day(2019, 8, 1), 2, 0);
    const int s2013 = sezona(2013);  // 2014..2018 missing: five years end the history
    addMatch(s2013, a, b, day(2013, 8, 1), 3, 0);
    // The 5 is the Sout that sezona() writes to its seasons. Rows come oldest first.
    const auto radky = v.SpoctiHistorii(liga, 5, false, 2024, s);
    ASSERT_EQ(radky.size(), 2u);
    EXPECT_EQ(radky[0].Rok, 2019);
    EXPECT_EQ(radky[0].Golu, QStringLiteral("2,00"));
    EXPECT_EQ(radky[0].Remiz, QStringLiteral("0%"));
    EXPECT_EQ(radky[1].Rok, 2024);
    EXPECT_EQ(radky[1].Remiz, QStringLiteral("100%"));
}

}  // namespace
