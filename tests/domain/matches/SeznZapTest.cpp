// The match list's cell texts and the texts of its tip summary.
#include "domain/matches/SeznZap.h"

#include "store/PackedFields.h"

#include <gtest/gtest.h>

// ---- cell texts -----------------------------------------------------------------------------

TEST(SeznZapTexty, PartScores)
{
    // Lays pairs out the way the packed scores are read: home scores in places 0 to 11, away
    // scores in 12 to 23, and -1 for a part that was not played. The pair {2, 2} as the second
    // part lands in places 1 and 13.
    auto parts = [](std::initializer_list<std::pair<int, int>> v) {
        std::array<int, 24> a;
        a.fill(-1);
        int i = 0;
        for (auto [h, g] : v) {
            a[size_t(i)] = h;
            a[size_t(12 + i)] = g;
            ++i;
        }
        return a;
    };
    // The text stops at the first unplayed part even when `casti` allows more: nine parts are
    // allowed in the third case and five are printed. A score of 254 prints as X. A 255 on either
    // side ends the list, so the valid 1:1 after it is dropped too. With no part at all the text
    // is empty, without brackets.
    struct Case {
        std::array<int, 24> p;
        int casti;
        bool jenPrvni;
        QString text;
    } cases[] = {
        {parts({{1, 0}, {2, 2}}), 2, false, QStringLiteral("(1:0, 2:2)")},
        {parts({{1, 0}, {2, 2}}), 2, true, QStringLiteral("(1:0)")},
        {parts({{0, 0}, {1, 0}, {0, 0}, {0, 1}, {254, 2}}), 9, false, QStringLiteral("(0:0, 1:0, 0:0, 0:1, X:2)")},
        {parts({{0, 0}, {1, 0}, {0, 0}, {0, 1}, {3, 254}, {1, 1}}), 6, false, QStringLiteral("(0:0, 1:0, 0:0, 0:1, 3:X, 1:1)")},
        {parts({{0, 0}, {1, 0}, {0, 0}, {0, 1}, {1, 255}, {1, 1}}), 6, false, QStringLiteral("(0:0, 1:0, 0:0, 0:1)")},
        {parts({}), 2, false, QString()},
    };
    for (const Case& c : cases) {
        // The function reads a plain array of 24 numbers, so the case's values are copied into
        // one.
        int p[24];
        std::copy(c.p.begin(), c.p.end(), p);
        EXPECT_EQ(PartScoresText(p, c.casti, c.jenPrvni), c.text);
    }
}

TEST(SeznZapTexty, ScoreMarksInOrderAndPointsDifference)
{
    EXPECT_EQ(AwayScoreText(1, true, true, true, true, false), QStringLiteral(":1 P NP K NH"));
    // With the last flag set, marks whose own flags are on disappear and NH stays.
    EXPECT_EQ(AwayScoreText(1, true, true, false, true, true), QStringLiteral(":1 NH"));
    EXPECT_EQ(AwayScoreText(0, false, false, false, false, false), QStringLiteral(":0"));
    EXPECT_EQ(PointsDifferenceText(3), QStringLiteral("+3"));
    // Zero carries no sign; the plus is added for positive differences only.
    EXPECT_EQ(PointsDifferenceText(0), QStringLiteral("0"));
    EXPECT_EQ(PointsDifferenceText(-2), QStringLiteral("-2"));
}

TEST(SeznZapTexty, OddsPiecesPartTypesAndRowOutcome)
{
    // The string splits at "x", and a piece of "0,00" means no odds, so it becomes empty while
    // keeping its place. That way the index still tells the outcome.
    const auto k = OddsPieces(QStringLiteral("1,85x0,00x4,10x1,20x1,50x0,00"));
    EXPECT_EQ(k[0], QStringLiteral("1,85"));
    EXPECT_TRUE(k[1].isEmpty());
    EXPECT_EQ(k[2], QStringLiteral("4,10"));
    EXPECT_TRUE(k[5].isEmpty());
    EXPECT_EQ(PartOddsType(2, [](int) { return false; }), 14);
    // The callback can switch the answer: part 2 gives 14, but 15 once the callback says yes to
    // 14. Part 1 gives 8 when it says yes to 9. Part 4 has no type and gives 0.
    EXPECT_EQ(PartOddsType(2, [](int t) { return t == 14; }), 15);
    EXPECT_EQ(PartOddsType(1, [](int t) { return t == 9; }), 8);
    EXPECT_EQ(PartOddsType(3, [](int) { return true; }), 16);
    EXPECT_EQ(PartOddsType(4, [](int) { return false; }), 0);
    EXPECT_EQ(PartUserTipType(300), 56);
    EXPECT_EQ(PartUserTipType(306), 13);
    EXPECT_EQ(PartUserTipType(1), 1);
    // The away text is parsed with its colon and marks. A 2:1 with P gives 4 where the plain score
    // gives 1, while K leaves 0:1 as an ordinary away result, 2. Without a home score the outcome
    // is 0, whatever the away cell says.
    EXPECT_EQ(RowOutcome(QStringLiteral("2"), QStringLiteral(":1 P")), 4);
    EXPECT_EQ(RowOutcome(QStringLiteral("2"), QStringLiteral(":1")), 1);
    EXPECT_EQ(RowOutcome(QStringLiteral("0"), QStringLiteral(":1 K")), 2);
    EXPECT_EQ(RowOutcome(QString(), QStringLiteral("/Odl./")), 0);
}

TEST(SeznZapTexty, TipSummary)
{
    TTipStats s{};
    ClearTipStats(s);
    TDBTip t;
    t.Zondal = Tip1;
    t.ZondalVyslo = true;
    AddTipToStats(s, t);
    // The same tip is added again on purpose: each call counts, with no check for repeats.
    // Together with the miss below that makes two hits out of three.
    AddTipToStats(s, t);
    t.Zondal = Tip0;
    t.ZondalVyslo = false;
    AddTipToStats(s, t);
    // The percentages come from the counts, so this has to follow the last added tip and precede
    // the texts: 2 of 3 gives 67%, 1 of 3 gives 33%.
    ComputeTipStats(s);
    TSouhrnTipuTexty x = SouhrnTipuTexty(s);
    EXPECT_EQ(x.OK[0], QStringLiteral("2"));
    EXPECT_EQ(x.KO[0], QStringLiteral("1"));
    EXPECT_EQ(x.POK[0], QStringLiteral("(67%)"));
    EXPECT_EQ(x.PKO[0], QStringLiteral("(33%)"));
    EXPECT_EQ(x.Druh[0][0][2], QStringLiteral("100%"));
    // "0%" says that tips of this kind were made and missed, whereas "-" in the next check says
    // there were none.
    EXPECT_EQ(x.Druh[0][2][2], QStringLiteral("0%"));
    EXPECT_EQ(x.Druh[0][1][2], QStringLiteral("-"));
    EXPECT_EQ(x.POK[1], QStringLiteral("-"));
    EXPECT_FALSE(x.UzivatelViditelny);
    t.Vy = Tip2;
    t.VyVyslo = true;
    // With the first tip cleared, this one counts for the user alone, and that is enough to make
    // the user's column visible.
    t.Zondal = 0;
    AddTipToStats(s, t);
    ComputeTipStats(s);
    EXPECT_TRUE(SouhrnTipuTexty(s).UzivatelViditelny);
}
