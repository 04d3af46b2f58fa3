// Most-tipped matches: the counts' mark, the end of the list, the day range.
#include "domain/tips/ZebrTipuFixture.h"

TEST(ZebrTipuRules, MostTippedOutcome)
{
    EXPECT_EQ(NejviceTipovany({7, 7, 2, 0, 0, 0}), -1);
    EXPECT_EQ(NejviceTipovany({8, 7, 2, 0, 0, 0}), 0);
    EXPECT_EQ(NejviceTipovany({0, 0, 0, 0, 1, 0}), 4);
    EXPECT_EQ(NejviceTipovany({0, 0, 0, 0, 0, 0}), -1);
}

TEST_F(ZebrTipuTest, ListEndsAtTwoTipsAndKeepsToTheDays)
{
    const int tri = web(dnes + 1, {1, 1, 1, 0, 0, 0});
    web(dnes + 1, {1, 1, 0, 0, 0, 0});              // two tips end the list
    web(dnes + 2, {0, 0, 0, 0, 1, 0});              // comes after the end
    const int dnesni = web(dnes, {5, 0, 0, 0, 0, 0});
    web(dnes, {9, 0, 0, 0, 0, 0}, true);            // played: skipped
    auto r = NajdiZapasy(session(), int(dnes), 7);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Zapas, dnesni);
    EXPECT_EQ(r[0].Nejvice, 0);
    EXPECT_EQ(r[1].Zapas, tri);
    EXPECT_EQ(r[1].Nejvice, -1);
    EXPECT_EQ(r[1].Dvojice, QStringLiteral("Alfa-Beta"));
    r = NajdiZapasy(session(), int(dnes), 1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Zapas, dnesni);
}
