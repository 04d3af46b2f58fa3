/*
 * Checks two calculations that read the database: decoding a season's points scheme into a
 * TBodySouteze, and the share of matches a player won in doubles. Both tests write their own
 * seasons, teams and pairs first and then call the function several times with the same output
 * variables. That reuse matters, because it shows whether a call overwrites the earlier values or
 * leaves them alone.
 */
#include "domain/common/Doubles.h"
#include "store/PointsAndSets.h"
#include "support/TestData.h"
#include "store/Session.h"

TEST_F(DataTest, LoadCompetitionPointsDecodesTheSeasonsSchemeWithItsSport)
{
    const int volleyball = addSeason(SportVolejbal, QStringLiteral("Extraliga"));
    const int football = addSeason(301, QStringLiteral("Liga"));
    // Both seasons store the same Body, so the different ZaVyhru below, 3 for volleyball and 4 for
    // football, can come only from the sport.
    data->DBZon.exec(QStringLiteral("UPDATE Souteze SET Body = 4099 WHERE \"Kod souteze\" IN (?, ?)"),
                     {volleyball, football});

    TBodySouteze body;
    LoadCompetitionPoints(Ses(), volleyball, body);
    EXPECT_TRUE(body.BVolejbal);
    EXPECT_EQ(body.ZaVyhru, 3);
    LoadCompetitionPoints(Ses(), football, body);
    EXPECT_FALSE(body.BVolejbal);
    EXPECT_EQ(body.ZaVyhru, 4);

    // A mark that a load would overwrite; it has to survive the lookup of the unknown season.
    body.ZaRemizu = 9;
    LoadCompetitionPoints(Ses(), 4242, body);  // unknown: the record stays as it was
    EXPECT_EQ(body.ZaRemizu, 9);
    EXPECT_EQ(body.ZaVyhru, 4);
}

TEST_F(DataTest, DoublesWinPercentCountsEveryPairOfThePlayer)
{
    const int season = addSeason(303, QStringLiteral("Open"));
    const int pairA = addTeam(QStringLiteral("Nový / Malý"));
    const int pairB = addTeam(QStringLiteral("Velký / Nový"));
    const int rival = addTeam(QStringLiteral("Soupeř"));
    const int player = 7;
    // The player is Prvni in one pair and Druhy in the other, so both columns have to be searched
    // to find his five matches in the range.
    put(data->DBZon, "Ctyrhry", {{"KodDvojky", pairA}, {"Prvni", player}, {"Druhy", 8}});
    put(data->DBZon, "Ctyrhry", {{"KodDvojky", pairB}, {"Prvni", 9}, {"Druhy", player}});
    put(data->DBZon, "Ctyrhry", {{"KodDvojky", rival}, {"Prvni", 10}, {"Druhy", 11}});
    const double d1 = day(2024, 5, 1), d2 = day(2024, 5, 31);
    addMatch(season, pairA, rival, day(2024, 5, 2), 2, 0);   // won
    addMatch(season, rival, pairA, day(2024, 5, 3), 2, 1);   // lost
    addMatch(season, pairB, rival, day(2024, 5, 4), 0, 2);   // lost
    addMatch(season, rival, pairB, day(2024, 5, 5), 0, 2);   // won
    addMatch(season, rival, pairB, day(2024, 5, 6), 1, 2);   // won
    addMatch(season, pairA, rival, day(2024, 6, 2), 2, 0);   // outside the range

    int percent = -1, wins = -1;
    DoublesWinPercent(session(), player, percent, wins, d1, d2, 0);
    EXPECT_EQ(wins, 3);
    // Three wins in five matches of May: 3 * 100 / 5 = 60. The win of 2 June would make it 4 of 6.
    EXPECT_EQ(percent, 60);
    DoublesWinPercent(session(), 8, percent, wins, d1, d2, 0);  // only pair A: 1 of 2
    EXPECT_EQ(percent, 50);
    // A player without a pair has no matches to divide by; percent still holds 50 from the call
    // before, so the 0 must really be written.
    DoublesWinPercent(session(), 99, percent, wins, d1, d2, 0);
    EXPECT_EQ(percent, 0);
    EXPECT_EQ(wins, 0);
}
