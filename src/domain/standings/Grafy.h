#pragma once
// The charts of a team's season: what of them needs no window.
#include <vector>

class Session;

// The goals of a season by the time they came, in intervals of `Interval` minutes of the
// competition's playing time: of one team (scored and conceded, at home or away only if
// asked), or of all teams (home and away goals).
struct TGolyVCase {
    int Interval = 0;  // made longer where the match would need more than 90 intervals
    int Pocet = 0;     // intervals; 0: nothing to count
    std::vector<int> Dali, Dostali;  // 1..Pocet
};
// Reads the season's match format and tip setting into the Session on the way.
TGolyVCase SpoctiGolyVCase(Session& S, int Soutez, int Tym, bool VsechnyTymy, bool JenDoma, bool JenVenku, int Interval);
