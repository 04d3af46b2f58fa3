/*
 * Counts correct and wrong tips for three tippers and turns them into percentages. Clear the
 * table, add each tip, then call ComputeTipStats; it rebuilds the totals and percentages from the
 * pairs, so it can be repeated after more tips.
 */
#include "domain/common/TipStats.h"

#include "platform/text/Text.h"

void ClearTipStats(TTipStats& s)
{
    for (auto& block : s)
        block.fill(0);
}

namespace {

// Codes 5 and 6 go to pairs 12 and 10, not in numeric order. Other codes are ignored.
void addOne(std::array<int32_t, 21>& block, int code, bool cameTrue)
{
    int pair;
    switch (code) {
    case 1: pair = 2; break;
    case 2: pair = 4; break;
    case 3: pair = 6; break;
    case 4: pair = 8; break;
    case 5: pair = 12; break;
    case 6: pair = 10; break;
    default: return;
    }
    ++block[cameTrue ? pair : pair + 1];
}

int percent(int32_t correct, int32_t wrong)
{
    const int64_t all = int64_t(correct) + wrong;
    // No tips gives 100 and avoids dividing by zero.
    if (all == 0)
        return 100;
    // Extended precision and halves to even, as the counts were rounded originally.
    return static_cast<int>(ztext::delphiRound(static_cast<long double>(correct) / all * 100));
}

}  // namespace

void AddTipToStats(TTipStats& s, const TDBTip& tip)
{
    addOne(s[0], tip.Zondal, tip.ZondalVyslo);
    addOne(s[1], tip.Vy, tip.VyVyslo);
    addOne(s[2], tip.Proti, tip.ProtiVyslo);
}

void ComputeTipStats(TTipStats& s)
{
    for (auto& b : s) {
        b[0] = b[2] + b[4] + b[6] + b[8] + b[10] + b[12];
        b[1] = b[3] + b[5] + b[7] + b[9] + b[11] + b[13];
        b[15] = percent(b[2], b[3]);
        b[16] = percent(b[4], b[5]);
        b[17] = percent(b[6], b[7]);
        b[18] = percent(b[8], b[9]);
        b[20] = percent(b[12], b[13]);
        b[19] = percent(b[10], b[11]);
        // Needs the totals computed at the top of this loop.
        b[14] = percent(b[0], b[1]);
    }
}
