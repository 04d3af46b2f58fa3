#pragma once
// The matches of one day (or round) of the season being entered, cached so that the check for
// a team's second match that day does not query the table on every post. One list per Session,
// shared by the match entry and the main window's close-down.
#include <QString>
#include <vector>

class Session;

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

// The Session's list and its season (kept in the Session's cache).
struct TZapasyDne {
    std::vector<DayMatchEntry> Seznam;  // insertion order is the walk order; entries are few
    TDenniSezona Sezona;
};

void SetDayMatchSeason(Session& S, int Soutez, bool Kola, const QString& TabulkaZapasu);
const TDenniSezona& DayMatchSeason(Session& S);

// Empties the list and loads the season's matches of the date, or of the round as well when the
// season has rounds and Kolo > 0.
void LoadDayMatchList(Session& S, int Kolo, double Datum);
void AddDayMatch(Session& S, int KodZapasu, int Kolo, int KodDom, int KodHos, double Datum);
void ClearDayMatchList(Session& S);
int DayMatchCount(Session& S);

// 0 no conflict, 1 the home team has another match, 2 the away team has. PlayOff is not used.
int JinyZapasTymu(Session& S, int KodDom, int KodHos, int Kolo, double Datum, int KodZapasu, bool PlayOff,
                  bool VsechnaKola);
