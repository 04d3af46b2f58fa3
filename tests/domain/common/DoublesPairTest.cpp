// The doubles pair counts over an installed database.
#include "domain/common/Doubles.h"
#include "store/Session.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

class TableUtilsTest : public DataTest {};

}  // namespace

TEST_F(TableUtilsTest, PairCountsPlayedMatchesOfTheRangeAndTheirWins)
{
    const int season = addSeason(addSport(QStringLiteral("Tenis")), QStringLiteral("Open"));
    const int pair = addTeam(QStringLiteral("A / B"));
    const int other = addTeam(QStringLiteral("C / D"));
    const double d1 = day(2024, 3, 1), d2 = day(2024, 3, 10), outside = day(2024, 4, 1);
    addMatch(season, pair, other, d1, 2, 0);        // home win on the first day
    addMatch(season, other, pair, d2, 2, 1);        // away loss on the last day
    addMatch(season, pair, other, outside, 2, 0);   // outside the range
    addMatch(season, pair, other, day(2024, 3, 5)); // not played
    addMatch(season, other, pair, day(2024, 3, 6), 1, 1);  // level: a match, no win
    addMatch(season, other, 99, day(2024, 3, 6), 0, 3);    // another pair

    int wins = 10, matches = 20;  // the counters are added to
    CountPairMatches(session(), pair, wins, matches, d1, d2, 0);
    EXPECT_EQ(matches, 23);
    EXPECT_EQ(wins, 11);

    wins = matches = 0;
    CountPairMatches(session(), other, wins, matches, d1, d2, 0);
    EXPECT_EQ(matches, 4);
    EXPECT_EQ(wins, 1);
}
