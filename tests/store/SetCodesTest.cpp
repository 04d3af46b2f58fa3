#include "store/PointsAndSets.h"
#include "support/TestData.h"

#include "platform/db/Table.h"

// The set-score helpers read the set codes of a sport from Sety through the data module.
TEST_F(DataTest, SetScoresUseTheSeededTennisCodesAndSeeChanges)
{
    uint8_t out[4] = {};
    ASSERT_EQ(PackSetScoreText(303, u"7-6(5)", out), 4);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 254);
    EXPECT_EQ(out[2], 255);
    EXPECT_EQ(out[3], 5);
    ASSERT_EQ(PackSetScoreText(306, u"6-7", out), 1);
    EXPECT_EQ(out[0], 130);

    // A code added later is used at once.
    EXPECT_EQ(PackSetScoreText(303, u"9-7", out), 3);
    zdb::Table sety(&data->DBZon, "Sety");
    sety.open();
    sety.append();
    sety.field("KodSportu").setInt(303);
    sety.field("Kod").setInt(40);
    sety.field("Dom").setInt(9);
    sety.field("Hos").setInt(7);
    ASSERT_TRUE(sety.post());
    ASSERT_EQ(PackSetScoreText(303, u"9-7", out), 1);
    EXPECT_EQ(out[0], 40);
}
