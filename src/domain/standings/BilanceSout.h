#pragma once
// The balance of a season round by round: home wins, draws and away wins of every round and
// the average odds of each outcome at the current bookmaker; optionally of one part of the
// match. Play-off matches, unplayed ones and those on neutral ground are left out.
#include <array>
#include <functional>

class Session;

struct TVolbyBilanceSouteze {
    bool Cast = false;  // the score of part Hra is counted instead of the result (no odds then)
    int Hra = 0;
    // Odds of a tip (1, 3, 5) of a match; unset: the odds tables of the current bookmaker.
    std::function<double(int Zapas, double Datum, int Tip)> KurzTipu;
};

struct TBilanceSouteze {
    std::array<std::array<int, 3>, 256> Pocty{};  // per round 0..255: home wins, draws, away wins
    std::array<double, 3> SumaKurzu{};            // of the outcomes that came, odds above 0.9
    std::array<int, 3> PocetKurzu{};
};

TBilanceSouteze SpoctiBilanciSouteze(Session& S, int Kod, const TVolbyBilanceSouteze& V);
