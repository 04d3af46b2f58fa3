#pragma once
// A team's running balance in one environment (all, home, away matches) and its form over
// the last 1 to 250 matches, kept by the tipping window while it walks the team's matches.
#include "store/PackedFields.h"

#include <QString>
#include <array>
#include <cstdint>

// The six flags of one match, in window byte order: 0 won in regulation time, 1 lost in
// regulation time, 2 not won, 3 not lost, 4 drawn or decided after regulation time,
// 5 decided in regulation time.
using TPriznakyZapasu = std::array<uint8_t, 6>;

constexpr int DelkaOken = 250;

struct TBilanceTymu {
    int32_t Zapasu = 0;  // kept by the caller
    int32_t Vyher = 0;
    int32_t Remiz = 0;
    int32_t Proher = 0;
    int32_t VyherP = 0;
    int32_t ProherP = 0;
    int32_t Dali = 0;     // kept by the caller
    int32_t Dostali = 0;  // kept by the caller
    uint8_t Pozice = DelkaOken;  // ring position of the newest window, 1..250
    // Slot Pozice + k - 1 (wrapped into 1..250) counts the flags over the last k matches;
    // slot 0 is not used.
    uint8_t Okna[DelkaOken + 1][6] = {};
    // Per flag in series order (0 won, 1 not lost, 2 not won, 3 lost, 4 drawn or decided
    // after regulation time, 5 not drawn): the best window's slot (-1 none), its length,
    // and the current run.
    int32_t NejOkno[6] = {-1, -1, -1, -1, -1, -1};
    int32_t NejDelka[6] = {};
    int32_t Serie[6] = {};
};

// 0 all matches, 1 home matches, 2 away matches.
using TBilanceProstredi = std::array<TBilanceTymu, 3>;

// Window byte of each flag in series order.
constexpr int OknoPriznaku[6] = {0, 3, 2, 1, 4, 5};

void ResetBilanceTymu(TBilanceTymu& b);
void ResetBilanceProstredi(TBilanceProstredi& b);
void CountResultHome(TBilanceTymu& b, TDBVysledek r, TPriznakyZapasu& flags);
void CountResultAway(TBilanceTymu& b, TDBVysledek r, TPriznakyZapasu& flags);
void PushBalanceWindows(TBilanceTymu& b, const TPriznakyZapasu& flags);
void FindBestSeries(TBilanceProstredi& b);

// The six label texts in series order (LVyher, LBezProhry, LBezVyhry, LProher, LRemiz,
// LBezRemizy); mirrored gives the texts of the opponent's side; withBest appends the best
// window " (z length countx)". The labels themselves are filled by ui/common/TeamBalance.
std::array<QString, 6> TeamSeriesTexts(const TBilanceTymu& b, bool mirrored, bool withBest);
