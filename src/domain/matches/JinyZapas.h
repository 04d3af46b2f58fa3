#pragma once
// The matches of one day (or round) of the season being entered, cached so that the check for
// a team's second match that day does not query the table on every post. Unit-global list,
// shared by the match entry and the main window's close-down.

// One cached match.
struct DayMatchEntry {
    int KodZapasu = 0;
    int Soutez = 0;
    int Kolo = 0;
    int KodDom = 0;
    int KodHos = 0;
    double Datum = 0;
};

// The season the list belongs to; the match entry sets it when it opens a season.
struct TDenniSezona {
    int Soutez = 0;
    bool Kola = false;          // matches have round numbers
    QString TabulkaZapasu;      // the season's own match table (Zapasy, or ZapasT for tennis)
};
void SetDayMatchSeason(int Soutez, bool Kola, const QString& TabulkaZapasu);
const TDenniSezona& DayMatchSeason();

// Empties the list and loads the season's matches of the date, or of the round as well when the
// season has rounds and Kolo > 0.
void LoadDayMatchList(int Kolo, double Datum);
void AddDayMatch(int KodZapasu, int Kolo, int KodDom, int KodHos, double Datum);
void ClearDayMatchList();
int DayMatchCount();

// 0 no conflict, 1 the home team has another match, 2 the away team has. PlayOff is not used.
int JinyZapasTymu(int KodDom, int KodHos, int Kolo, double Datum, int KodZapasu, bool PlayOff,
                  bool VsechnaKola);
