// Goals by period: the period a goal falls in.
#include "domain/matches/Infozap.h"

#include <gtest/gtest.h>

// Checks which period a goal belongs to, given its time in seconds, the number of periods and the
// regular length in minutes.
TEST(ObdobiGolu, PeriodOfAGoal)
{
    struct Pripad { int minuta, sekunda, casti, minuty, obdobi; };
    // A period includes its closing second: with 3 x 20 minutes, 20:00 is in period 1 and 20:01 in
    // period 2. Past regular time the answer is 0.
    const Pripad pripady[] = {
        {20, 0, 3, 60, 1},  {20, 1, 3, 60, 2},  {40, 0, 3, 60, 2},  {40, 1, 3, 60, 3},
        {60, 0, 3, 60, 3},  {60, 30, 3, 60, 0}, {61, 0, 3, 60, 0},  {45, 0, 2, 90, 1},
        {46, 0, 2, 90, 2},  {95, 0, 2, 90, 0},  {36, 0, 4, 48, 3},  {40, 0, 4, 48, 4},
        {48, 1, 4, 48, 0},  {0, 0, 2, 90, 1},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(ObdobiGolu(p.minuta * 60 + p.sekunda, p.casti, p.minuty), p.obdobi)
            << p.minuta << ":" << p.sekunda << " of " << p.casti << "x" << p.minuty;
}
