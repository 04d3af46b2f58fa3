#pragma once
// Success counts of the tips of a set of matches, per tipper and per tip kind.
#include "store/PackedFields.h"

#include <array>
#include <cstdint>

// Per tipper (0 program, 1 user, 2 opposing tipster) 21 values: [0] correct and [1] wrong
// over all kinds; pairs correct/wrong for "1" [2,3], "10" [4,5], "0" [6,7], "02" [8,9],
// "12" [10,11], "2" [12,13]; percentages: all [14], "1" [15], "10" [16], "0" [17],
// "02" [18], "12" [19], "2" [20].
using TTipStats = std::array<std::array<int32_t, 21>, 3>;

void ClearTipStats(TTipStats& s);
void AddTipToStats(TTipStats& s, const TDBTip& tip);
void ComputeTipStats(TTipStats& s);
