/*
 * Checks how a player's goals, assists and appearances become a career summary, together with the
 * small functions that word an appearance and pick bold memberships. The KarieraTest cases write
 * matches, goals and appearances, then call SpoctiBodyHrace with settings based on nast(). Its
 * result is a tree of seasons, matches and events (Strom), an overview table whose first row holds
 * the titles (Prehled), and text lists of totals and best matches (Celkem, Nejvice). The rows must
 * be in the database before the call, as the result is a value computed at that moment.
 */
#include "domain/teams/KarieraFixture.h"

#include "support/StatementCounter.h"

namespace {

// on and off are the two bytes of a stored appearance, the minute of coming on and of going off.
struct StartCase {
    int on, off;
    const char* text;
    TDruhStartu druh;
};

class TextStartuTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(TextStartuTest, TextAndCounterForPlayingTime80)
{
    const StartCase c = GetParam();
    TDruhStartu druh = TDruhStartu::Zadny;
    // The start is packed as on * 256 + off: 15 and 72 make 3912. The kind comes back through the
    // pointer, beside the text.
    EXPECT_EQ(TextStartu(c.on * 256 + c.off, 80, false, &druh), QString::fromUtf8(c.text));
    EXPECT_EQ(druh, c.druh);
}

// 255 says a substitution happened without a known minute, so the text names none. An off of 0
// after a real on means playing to the end, while 0 in both means no appearance.
INSTANTIATE_TEST_SUITE_P(
    Starty, TextStartuTest,
    ::testing::Values(StartCase{255, 30, "střídal", TDruhStartu::Stridal},
                      StartCase{20, 255, "střídán", TDruhStartu::Stridan},
                      StartCase{0, 80, "celý zápas", TDruhStartu::CelyZapas},
                      StartCase{15, 72, "15-72 min.", TDruhStartu::Stridal},
                      StartCase{60, 0, "od 60 min.", TDruhStartu::Stridal},
                      StartCase{0, 45, "do 45 min.", TDruhStartu::Stridan},
                      StartCase{0, 0, "", TDruhStartu::Zadny}));

TEST(TextStartu, HockeyReadsNinetyAsItsSixtyMinutes)
{
    // 90 is on 0, off 90. With the hockey flag it counts as the full sixty minutes; without it,
    // the player just went off at 90.
    EXPECT_EQ(TextStartu(90, 60, true), QStringLiteral("celý zápas"));
    EXPECT_EQ(TextStartu(90, 60, false), QStringLiteral("do 90 min."));
}

TEST(ClenstviTucne, OpenEndedOrRunningMembershipsAreBold)
{
    const double dnes = 45000;
    // An end of 0 means no end and is bold even before the start. With an end given, the day asked
    // about has to lie between the two dates.
    EXPECT_TRUE(ClenstviTucne(dnes + 365, 0, dnes));      // starts next year, no end
    EXPECT_TRUE(ClenstviTucne(dnes - 10, dnes + 10, dnes));
    EXPECT_FALSE(ClenstviTucne(dnes - 100, dnes - 10, dnes));
    EXPECT_FALSE(ClenstviTucne(dnes + 10, dnes + 100, dnes));
}

TEST_F(KarieraTest, ARowOfSeveralGoalsCountsThemAll)
{
    const double d = day(2024, 8, 10);
    const int z = zapas(liga, d);
    // A negative time is a number of goals without their minutes: -2 is one row worth two goals.
    // It stays one node in the tree but counts twice in the totals.
    gol(z, liga, d, -2);
    const TBodyHrace b = SpoctiBodyHrace(session(), nast());
    ASSERT_EQ(b.Strom.size(), 1u);
    ASSERT_EQ(b.Strom[0].Deti.size(), 1u);
    const TUzelKariery& m = b.Strom[0].Deti[0];
    EXPECT_EQ(m.Datum, QStringLiteral("10.8.2024"));
    EXPECT_EQ(m.Tymy, QStringLiteral("Sparta - Slavia"));
    EXPECT_EQ(m.Skore, QStringLiteral("2:1"));
    ASSERT_EQ(m.Deti.size(), 1u);
    EXPECT_TRUE(m.Deti[0].Text.startsWith(QStringLiteral("2x J.Novák")));
    EXPECT_EQ(b.Golu, 2);
    EXPECT_EQ(b.Celkem, QStringList{QStringLiteral("Gólů: 2")});
    EXPECT_EQ(b.Nejvice, QStringList({QStringLiteral("2 góly - 1x"), QString()}));
    // One season only: the totals list carries them, the node no summary.
    EXPECT_TRUE(b.Strom[0].Souhrn.isEmpty());
    ASSERT_EQ(b.Prehled.size(), 2u);
    EXPECT_EQ(b.Prehled[0], QStringList({QStringLiteral("Soutěž"), QStringLiteral("Tým"), QStringLiteral("Gólů")}));
    EXPECT_EQ(b.Prehled[1].value(1), QStringLiteral("Sparta"));
    EXPECT_EQ(b.Prehled[1].value(2), QStringLiteral("2"));

    TBodyNastaveni n = nast();
    // The same row read with sport 300 is worded as points: only the titles and units change, the
    // 2 does not.
    n.Sport = 300;
    const TBodyHrace body = SpoctiBodyHrace(session(), n);
    EXPECT_EQ(body.Celkem, QStringList{QStringLiteral("Bodů: 2")});
    EXPECT_EQ(body.Nejvice.value(0), QStringLiteral("2 body - 1x"));
    EXPECT_EQ(body.Prehled[0].value(2), QStringLiteral("Bodů"));
}

TEST_F(KarieraTest, AnOwnGoalStaysWithThePlayersClub)
{
    const double d = day(2024, 8, 10);
    const int z = zapas(liga, d);
    // The goal row carries slavia as its team, yet the overview must show the player's own club.
    gol(z, liga, d, 61 * 30 + 1, 7, 0, 13, slavia);   // credited to the other side
    // The words in brackets come from the akce table, looked up by sport and code.
    put(db(), "akce", {{"KodSport", sport}, {"Kod", 5}, {"Akce", QStringLiteral("vlastní")}});
    put(db(), "akce", {{"KodSport", sport}, {"Kod", 8}, {"Akce", QStringLiteral("hlavou")}});
    const TBodyHrace b = SpoctiBodyHrace(session(), nast());
    ASSERT_EQ(b.Prehled.size(), 2u);
    EXPECT_EQ(b.Prehled[1].value(1), QStringLiteral("Sparta"));
    ASSERT_EQ(b.Strom.size(), 1u);
    ASSERT_EQ(b.Strom[0].Deti.size(), 1u);
    ASSERT_EQ(b.Strom[0].Deti[0].Deti.size(), 1u);
    EXPECT_EQ(b.Strom[0].Deti[0].Deti[0].Tucne, QStringLiteral(" (hlavou, vlastní)"));
}

TEST_F(KarieraTest, SummaryOfASeasonWithAppearancesGoalsAndAnAssist)
{
    const double d1 = day(2024, 8, 1), d2 = day(2024, 8, 8), d3 = day(2024, 8, 15), d4 = day(2024, 9, 1);
    const int z1 = zapas(liga, d1), z2 = zapas(liga, d2), z3 = zapas(liga, d3), z4 = zapas(pohar, d4);
    // The fourth argument packs on and off as in TextStartu: 90 is off at 90, 60 * 256 is on at 60
    // until the end, 70 is off at 70. Only the first is a full match.
    start(z1, liga, d1, 90);          // full match
    start(z2, liga, d2, 60 * 256 + 0, 1);
    start(z3, liga, d3, 0 * 256 + 70);
    gol(z1, liga, d1, 61 * 10 + 1);
    gol(z2, liga, d2, 61 * 70 + 1);
    // 8 scored and 7, the player of this career, assisted, so the row adds an assist to him and no
    // goal.
    gol(z3, liga, d3, 61 * 20 + 1, 8, 7);   // he assisted
    gol(z4, pohar, d4, 61 * 5 + 1);
    TBodyNastaveni n = nast();
    // With JenBody off the appearances come in too; IAsistence adds the goals he only assisted.
    n.JenBody = false;
    n.IAsistence = true;
    const TBodyHrace b = SpoctiBodyHrace(session(), n);
    ASSERT_EQ(b.Strom.size(), 2u);
    EXPECT_EQ(b.Strom[0].Kod, liga);
    // Three appearances, two goals and one assist make 2 + 1 = 3 points. The cup season has a goal
    // but no appearance, so its summary shows the goal alone.
    EXPECT_EQ(b.Strom[0].Souhrn, QStringLiteral("3 Z  2 G  1 A  3 B"));
    EXPECT_EQ(b.Strom[1].Souhrn, QStringLiteral("1 G"));
    // The appearance of the first match joins its goal; the card goes bold at the right.
    ASSERT_EQ(b.Strom[0].Deti.size(), 3u);
    const TUzelKariery& m1 = b.Strom[0].Deti[0];
    // The appearance goes behind the goals of its match, which is why the checks below read it
    // with back().
    ASSERT_EQ(m1.Deti.size(), 2u);
    EXPECT_EQ(m1.Deti[1].druh, TUzelKariery::Start);
    EXPECT_EQ(m1.Deti[1].Text, QStringLiteral("celý zápas"));
    EXPECT_EQ(b.Strom[0].Deti[1].Deti.back().Text, QStringLiteral("od 60 min."));
    EXPECT_EQ(b.Strom[0].Deti[1].Deti.back().Tucne, QStringLiteral("ŽK"));
    EXPECT_TRUE(b.Strom[0].Deti[2].Deti.front().Text.contains(QStringLiteral("P.Dvořák (J.Novák)")));
    // Overview: season and club rows with appearances, full matches, goals, assists, points.
    ASSERT_EQ(b.Prehled.size(), 3u);
    EXPECT_EQ(b.Prehled[0], QStringList({QStringLiteral("Soutěž"), QStringLiteral("Tým"), QStringLiteral("Výsl."),
                                         QStringLiteral("Celých"), QStringLiteral("Gólů"), QStringLiteral("Asist."),
                                         QStringLiteral("Bodů")}));
    EXPECT_EQ(b.Prehled[1].mid(1), QStringList({QStringLiteral("Sparta"), QStringLiteral("3"), QStringLiteral("1"),
                                                QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}));
    // The totals span both seasons: 2 + 1 goals and 1 assist give 4 points.
    EXPECT_EQ(b.Celkem, QStringList({QStringLiteral("Gólů: 3"), QStringLiteral("1.asistencí: 1"),
                                     QStringLiteral("Bodů: 4")}));
}

TEST_F(KarieraTest, USebeMergesTheNodesOfOneSeason)
{
    const double d1 = day(2024, 8, 1), d2 = day(2024, 8, 8), d3 = day(2024, 8, 15);
    const int z1 = zapas(liga, d1), z2 = zapas(pohar, d2), z3 = zapas(liga, d3);
    gol(z1, liga, d1, 61 * 10 + 1);
    gol(z2, pohar, d2, 61 * 10 + 1);
    gol(z3, liga, d3, -3);
    // By date the matches run league, cup, league, and by default every change of season opens a
    // new node.
    EXPECT_EQ(SpoctiBodyHrace(session(), nast()).Strom.size(), 3u);
    TBodyNastaveni n = nast();
    n.USebe = true;
    const TBodyHrace b = SpoctiBodyHrace(session(), n);
    ASSERT_EQ(b.Strom.size(), 2u);
    EXPECT_EQ(b.Strom[0].Kod, liga);
    EXPECT_EQ(b.Strom[0].Deti.size(), 2u);
    // 1 + 3 goals: the -3 row counts three. The best match stays at 3, as merging seasons does not
    // add up matches.
    EXPECT_EQ(b.Strom[0].Souhrn, QStringLiteral("4 G"));
    EXPECT_EQ(b.Strom[1].Souhrn, QStringLiteral("1 G"));
    EXPECT_EQ(b.Nejvice.value(0), QStringLiteral("3 góly - 1x"));
}

TEST_F(KarieraTest, AGoalOfAVanishedMatchIsSkippedAndNoGoalsGiveNothing)
{
    TBodyNastaveni n = nast();
    n.JenBody = false;
    TBodyHrace b = SpoctiBodyHrace(session(), n);
    EXPECT_TRUE(b.Strom.empty());
    EXPECT_TRUE(b.Celkem.isEmpty());
    EXPECT_TRUE(b.Nejvice.isEmpty());
    EXPECT_EQ(b.Prehled.size(), 1u);   // the titles only

    const double d = day(2024, 8, 10);
    // No match has the code 99999, so this goal must vanish from the tree and from the total
    // alike.
    gol(99999, liga, d, 61 * 10 + 1);
    const int z = zapas(liga, d + 7);
    gol(z, liga, d + 7, 61 * 12 + 1);
    b = SpoctiBodyHrace(session(), nast());
    ASSERT_EQ(b.Strom.size(), 1u);
    EXPECT_EQ(b.Strom[0].Deti.size(), 1u);
    EXPECT_EQ(b.Golu, 1);
}

TEST_F(KarieraTest, GoalRowsCostNoQueriesOfTheirOwn)
{
    std::vector<int> zapasy;
    for (int i = 0; i < 60; ++i) {
        const double d = day(2024, 1, 1) + i * 3;
        // The matches alternate between cup and league, three days apart, with one goal each at
        // first.
        zapasy.push_back(zapas(i % 2 ? liga : pohar, d));
        gol(zapasy.back(), i % 2 ? liga : pohar, d, 61 * 3 + 1);
    }
    // The first run also reads the definitions of the tables it opens.
    SpoctiBodyHrace(session(), nast());
    // Counting starts after the warm-up run, so that reading table definitions does not raise the
    // figure to compare with.
    StatementCounter c(db());
    SpoctiBodyHrace(session(), nast());
    const int jedenGol = c.take();
    for (int i = 0; i < 60; ++i)
        for (int k = 0; k < 9; ++k)
            gol(zapasy[i], i % 2 ? liga : pohar, day(2024, 1, 1) + i * 3, 61 * (10 + k) + 1);
    // Drops the statements of the inserts above, so that the next take() covers the calculation
    // alone.
    c.take();
    const TBodyHrace b = SpoctiBodyHrace(session(), nast());
    // 60 matches with 1 + 9 goals each. Ten times the goals may not cost one statement more than
    // the first measured run.
    EXPECT_EQ(b.Golu, 600);
    EXPECT_LE(c.take(), jedenGol);
    EXPECT_LE(jedenGol, 60 + 30);   // one look-up per match and a few names
}

}  // namespace
