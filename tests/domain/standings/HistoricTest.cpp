// The all-time table's success rate of a block.
#include "domain/standings/Historic.h"

#include <gtest/gtest.h>

TEST(HistoricSuccess, RoundsHalvesToEven)
{
    EXPECT_EQ(UspesnostHistorie(8, 1, 0, 0), 12);   // 12.5
    EXPECT_EQ(UspesnostHistorie(8, 3, 0, 0), 38);   // 37.5
    EXPECT_EQ(UspesnostHistorie(4, 1, 0, 1), 38);   // 37.5
    EXPECT_EQ(UspesnostHistorie(3, 1, 1, 0), 67);
    EXPECT_EQ(UspesnostHistorie(0, 0, 0, 0), 0);
}
