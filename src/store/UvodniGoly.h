#pragma once
// The goal events of one match, split into the home and the away side, and their loading from
// and saving to Goly.DB. Match entry fills and saves the buffer; the tipping, odds, standings
// and chart windows and the data module load it to show scorers and goal times.
#include <cstdint>
#include <vector>

class Session;

// One event.
struct JedenGol {
    int Strelec = 0;   // scorer; -2 own goal (listed with the side whose player scored it)
    int As1 = 0;       // first assist, 0 none
    int As2 = 0;       // second assist, 0 none
    int Pocet = 1;     // goals the entry stands for (untimed entries); 1 for timed ones
    int Minuta = 0;
    int Sekunda = -1;  // 0..59; -1 only the minute known; -2 untimed entry
    uint8_t Jak = 0;   // low three bits the basic kind, upper five the further kind minus 7
};

// The events of one match. The lists have no fixed size.
struct TGolyZapasu {
    std::vector<JedenGol> Goly[2];  // 0 home, 1 away
    int PocetGolu[2] = {0, 0};      // kept equal to the list sizes
    int KodDom = 0;                 // set by the caller before loading
    int KodHos = 0;                 // set by the caller before loading or saving
    double Datum = 0;               // written into every saved row
    int KodZapasu = 0;              // set by loading

    void clear();
    void add(int side, const JedenGol& g);
};


// Goly.Cas of an event: minute * 61 + second + 1, or minus the count for an untimed one
// (minute 0 with second 0 or less).
int GoalTimeCode(const JedenGol& g);
// The event fields that Goly.Cas holds (Minuta, Sekunda, Pocet).
void DecodeGoalTime(int cas, JedenGol& g);

// Goly.DB (the data module's TabStrel) on its primary index, limited to the match's rows.
void OmezStrelce(Session& S, int KodZapasu);
// Loads the events of the match. A row of the home team goes to the home list, one of the away
// team (or of any team while KodHos is 0) to the away list; rows of other teams are skipped.
void NactiStrelce(Session& S, int KodZapasu);
// Writes the buffer back when it holds this match: the match's rows are replaced in one
// transaction. True when there was at least one event; false and nothing written for another
// match.
bool UlozStrelce(Session& S, int KodZapasu);
void VYmazStrelce(Session& S, int KodZapasu);
// Deletes every ROZSIR.DB row (extra results) of the match.
void VymazRozsir(Session& S, int KodZapasu);
// Power-play and short-handed goals of a match: a row of kind byte 2 counts as short-handed,
// one of kind byte 3 as power play, for Dom when its team is Dom and for the other side
// otherwise. A kind byte that also carries a further kind counts as neither.
void ZapasPresilOslab(Session& S, int KodZapasu, int Dom, int Hos, int& DPres, int& HPres, int& DOsl, int& HOsl);
