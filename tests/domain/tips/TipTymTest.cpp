// Tips by team: favourite and outsider by the odds.
#include "domain/tips/tiptym.h"

#include <gtest/gtest.h>

// Odds at a limit already count: 1.70 gives the favourite group and 3.00 the outsider group, while
// 2.20 between them and 0.0 give 0.
TEST(TipTymRules, FavouriteAndOutsiderLimits)
{
    struct Case { bool domaci; double kurs; int skupina; };
    const Case cases[] = {{true, 1.70, FavoritD}, {false, 1.70, FavoritV}, {true, 3.00, OutsiderD},
                          {false, 3.50, OutsiderV}, {true, 2.20, 0},        {false, 0.0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(SkupinaKurzu(c.domaci, c.kurs, 1.70, 3.00), c.skupina) << c.kurs;
}
