/*
 * Checks how single results add up to a team's balance and how tips add up to success percentages.
 * A result first raises one counter and yields six flags; the flags are then pushed into a ring of
 * window sums, from which the best window and the current run are read. The ring is checked with
 * hand-counted series and against a plain recount of a generated history. The tip tests follow the
 * order clear, add, compute, since the percentages come from the counts collected before.
 */
#include "domain/common/TeamBalance.h"
#include "domain/common/TipStats.h"
#include "domain/common/TeamBalanceFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Runs each row of the table on a fresh record. A late win or loss gets the same six flags as a
// draw but has its own counter, and for the away team codes 1 and 2 change sides.
TEST(TeamBalance, CountsAndFlags)
{
    const struct { int code; bool late; bool away; TPriznakyZapasu flags; int TBilanceTymu::*counter; } table[] = {
        {1, false, false, {1, 0, 0, 1, 0, 1}, &TBilanceTymu::Vyher},
        {1, true, false, {0, 0, 1, 1, 1, 0}, &TBilanceTymu::VyherP},
        {4, false, false, {0, 0, 1, 1, 1, 0}, &TBilanceTymu::Remiz},
        {2, false, false, {0, 1, 1, 0, 0, 1}, &TBilanceTymu::Proher},
        {2, true, false, {0, 0, 1, 1, 1, 0}, &TBilanceTymu::ProherP},
        {2, false, true, {1, 0, 0, 1, 0, 1}, &TBilanceTymu::Vyher},
        {1, false, true, {0, 1, 1, 0, 0, 1}, &TBilanceTymu::Proher},
        {1, true, true, {0, 0, 1, 1, 1, 0}, &TBilanceTymu::ProherP},
    };
    for (const auto& t : table) {
        auto b = std::make_unique<TBilanceTymu>();
        ResetBilanceTymu(*b);
        TPriznakyZapasu f;
        // Filled with a value no flag can have, so a flag the call failed to write would show up
        // in the comparison.
        f.fill(7);
        if (t.away)
            CountResultAway(*b, result(t.code, t.late), f);
        else
            CountResultHome(*b, result(t.code, t.late), f);
        EXPECT_EQ(f, t.flags) << t.code << t.late << t.away;
        EXPECT_EQ((*b).*(t.counter), 1);
        // Together with the check above this proves that the expected counter was raised and none
        // of the other four.
        EXPECT_EQ(b->Vyher + b->VyherP + b->Remiz + b->Proher + b->ProherP, 1);
    }
    // A match not played counts nothing and sets no flag.
    auto b = std::make_unique<TBilanceTymu>();
    ResetBilanceTymu(*b);
    TPriznakyZapasu f;
    // The flags start as set, so the call has to clear them and not just return early.
    f.fill(1);
    CountResultHome(*b, result(0), f);
    EXPECT_EQ(f, TPriznakyZapasu{});
    EXPECT_EQ(b->Vyher + b->Remiz + b->Proher, 0);
}

TEST(TeamBalance, BestWindowAndCurrentRun)
{
    // Ten matches, the last two won: a window of length 2 is never the best once there
    // are three or more matches.
    Balance b;
    // After eight losses and two wins the last 3 matches hold 2 wins (0.67) and the last 4 hold 2
    // (0.5). The last 2 would give a full share but are too short to count, so 3 is expected.
    b.home(2, false, 8);
    b.home(1, false, 2);
    FindBestSeries(*b.p);
    EXPECT_EQ(b.all().NejDelka[Won], 3);
    EXPECT_EQ(b.all().Serie[Won], 2);
    EXPECT_EQ(b.all().Serie[NotWon], 0);

    // Alternating wins and losses, the last a loss: every even window shares 0.5 wins, no
    // window more; of equal shares the longest (10 of 20) is kept.
    Balance e;
    for (int i = 0; i < 10; ++i) {
        e.home(1);
        e.home(2);
    }
    FindBestSeries(*e.p);
    const TBilanceTymu& a = e.all();
    EXPECT_EQ(a.NejDelka[Won], 20);
    // NejOkno is the ring slot of the best window and NejDelka its length, so the wins are read
    // from Okna through the slot.
    EXPECT_EQ(a.Okna[a.NejOkno[Won]][0], 10);
    EXPECT_EQ(a.Serie[Won], 0);
    EXPECT_EQ(a.Serie[Lost], 1);
    EXPECT_EQ(a.Serie[NotWon], 1);
    // The series has no draw and no late result, so this run covers all 20 matches.
    EXPECT_EQ(a.Serie[NotDrawn], 20);
}

TEST(TeamBalance, WindowsWrapAfter250)
{
    Balance b;
    // Ten matches more than the windows hold: the totals keep counting to 260, while the best
    // length and the run stop at 250.
    b.home(1, false, 260);
    FindBestSeries(*b.p);
    EXPECT_EQ(b.all().Zapasu, 260);
    EXPECT_EQ(b.all().Vyher, 260);
    EXPECT_EQ(b.all().NejDelka[Won], 250);
    EXPECT_EQ(b.all().Serie[Won], 250);
    for (int i = 1; i <= DelkaOken; ++i)
        EXPECT_LE(b.all().Okna[i][0], 250);
    // The newest slot holds one match, the one after it two.
    const int p = b.all().Pozice;
    EXPECT_EQ(b.all().Okna[p][0], 1);
    // Slots are numbered from 1, so the step to the next slot wraps from DelkaOken to 1: DelkaOken
    // % DelkaOken + 1 = 1.
    EXPECT_EQ(b.all().Okna[p % DelkaOken + 1][0], 2);
}

// Each of the six flags separately: slot Pozice + k - 1 counts the flag over the last k
// matches, also once the ring has wrapped.
TEST(TeamBalance, WindowsCountEveryFlag)
{
    auto b = std::make_unique<TBilanceTymu>();
    ResetBilanceTymu(*b);
    std::vector<TPriznakyZapasu> history;
    unsigned seed = 12345;
    // The history has to be at least DelkaOken long, because the recount below reaches back that
    // many matches from its end.
    for (int m = 0; m < 300; ++m) {
        TPriznakyZapasu f;
        for (uint8_t& x : f) {
            // A fixed seed gives the same flags in each run, and unsigned overflow simply wraps.
            // Bit 16 is taken because the lowest bits of such a generator repeat after a very
            // short period.
            seed = seed * 1103515245u + 12345u;
            x = (seed >> 16) & 1;
        }
        history.push_back(f);
        PushBalanceWindows(*b, f);
    }
    for (int k = 1; k <= DelkaOken; ++k) {
        // The window of length 1 is at Pozice itself and longer ones follow; a slot past DelkaOken
        // continues from slot 1.
        int slot = b->Pozice + k - 1;
        if (slot > DelkaOken)
            slot -= DelkaOken;
        for (int j = 0; j < 6; ++j) {
            int expected = 0;
            for (int i = 0; i < k; ++i)
                expected += history[history.size() - 1 - static_cast<size_t>(i)][static_cast<size_t>(j)];
            ASSERT_EQ(b->Okna[slot][j], expected) << "window " << k << " flag " << j;
        }
    }
}

TEST(TipStats, CountsAndPercentages)
{
    TTipStats s;
    // Leftover counts that ClearTipStats has to remove; otherwise the percentages below would not
    // be those of an empty record.
    s[0].fill(5);
    ClearTipStats(s);
    ComputeTipStats(s);
    for (const auto& block : s)
        for (int i = 14; i <= 20; ++i)
            EXPECT_EQ(block[i], 100);  // nothing counted

    ClearTipStats(s);
    TDBTip t;
    t.Zondal = 6;  // "12", came true
    t.ZondalVyslo = true;
    t.Vy = 20;     // "?" is not counted
    t.VyVyslo = true;
    // The right tip raises slots 0 and 10 of the first block and the wrong one slots 1 and 13.
    // Slot 14 is then 1 of 2 = 50, slot 19 is 1 of 1 = 100 and slot 20 is 0 of 1 = 0.
    AddTipToStats(s, t);
    t = TDBTip();
    t.Zondal = 5;  // "2", wrong
    AddTipToStats(s, t);
    ComputeTipStats(s);
    EXPECT_EQ(s[0][10], 1);
    EXPECT_EQ(s[0][13], 1);
    EXPECT_EQ(s[0][0], 1);
    EXPECT_EQ(s[0][1], 1);
    EXPECT_EQ(s[0][14], 50);
    EXPECT_EQ(s[0][19], 100);
    EXPECT_EQ(s[0][20], 0);
    EXPECT_EQ(s[1][0] + s[1][1], 0);

    // Exact halves go to the even number: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives
    // 38, 1 of 40 is 2.5 and gives 2, 5 of 8 is 62.5 and gives 62.
    const struct { int correct, wrong, percent; } rounding[] = {
        {2, 1, 67}, {1, 2, 33}, {1, 7, 12}, {3, 5, 38}, {1, 39, 2}, {5, 3, 62},
    };
    for (const auto& r : rounding) {
        ClearTipStats(s);
        TDBTip tip;
        tip.Proti = 1;
        tip.ProtiVyslo = true;
        for (int i = 0; i < r.correct; ++i)
            AddTipToStats(s, tip);
        tip.ProtiVyslo = false;
        for (int i = 0; i < r.wrong; ++i)
            AddTipToStats(s, tip);
        ComputeTipStats(s);
        // All tips of a row have the same value, so the percentage of that value and the total in
        // slot 14 must agree.
        EXPECT_EQ(s[2][15], r.percent) << r.correct << "/" << r.wrong;
        EXPECT_EQ(s[2][14], r.percent);
    }
}

}  // namespace
