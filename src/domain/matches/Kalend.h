#pragma once
// The team calendar's data: the table a season's matches live in and one team's matches in
// every competition within a date window.
#include <QString>
#include <vector>

class Session;

// One match of the team as the calendar reads it.
struct TZapasKalendare {
    int Soutez = 0, Datum = 0, KodZapasu = 0, Kolo = 0, GolD = 0, GolH = 0, KodDom = 0, KodHos = 0;
    bool Odehrano = false, PoProdlouzeni = false;
};

// The table the matches of a season live in (the separate tennis table in tennis mode).
QString tabulkaZapasu(Session& S, int soutez);

// The team's matches in the table of `soutez` dated from `odDat` up to `doDat` (excluded), by
// date, time and code; `souteze` gets their competitions in order of first appearance.
std::vector<TZapasKalendare> ZapasyTymuKalendare(Session& S, int soutez, int tym, int odDat, int doDat,
                                                 std::vector<int>& souteze);
