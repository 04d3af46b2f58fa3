// Page "Typ": the result text.
#include "domain/tips/TipTyp.h"

#include <gtest/gtest.h>

// The score gains P from the fourth argument, then NP from the fifth; an unplayed match gives
// Nehráno instead of 0:0.
TEST(TipTypRules, ResultText)
{
    EXPECT_EQ(VysledekTypu(true, 1, 1, true, true), QStringLiteral("1:1PNP"));
    EXPECT_EQ(VysledekTypu(true, 2, 3, true, false), QStringLiteral("2:3P"));
    EXPECT_EQ(VysledekTypu(true, 2, 0, false, false), QStringLiteral("2:0"));
    EXPECT_EQ(VysledekTypu(false, 0, 0, false, false), QStringLiteral("Nehráno"));
}
