#pragma once
// The all-time table of a competition: the stored final tables of its seasons summed per team
// into Historie.db (total, home, away). Seasons without a stored table are computed and stored
// on the way, on buffers of the build's own, so the main window's season stays as it is.
#include <QString>

class IProgress;
class Session;
namespace zdb {
class Database;
}

// The suffixes of the three blocks' columns in Historie.db: total, home, away.
inline constexpr const char* BlokyHistorie[3] = {"C", "D", "V"};

// One team while the seasons are summed; 100 chains by team code.
struct TTymVHistorii {
    // Per block (total, home, away), in this order.
    enum { Dali, Dostali, Nepouzito, Zapasu, Bodu, Vyher, Remiz, Proher, VyherP, ProherP, Pocet };
    int Bil[3][Pocet] = {};
    int ZeSeskupeni = 0;
    int Kod = 0;
    QString Tym;
    TTymVHistorii* Dalsi = nullptr;
};

// Which seasons the build takes: those of the league, unless Vsechny only of the competition
// series Sout, of one surface (tennis, -1 all), within the years when OmezRoky.
struct TVolbyHistorie {
    int Liga = 0, Sout = 0;
    bool Vsechny = false;
    int Povrch = -1;
    bool OmezRoky = false;
    int OdRoku = 2000, DoRoku = 2010;
    bool HistPlay = false;  // seasons computed anew count their play-off
};

struct TVysledekHistorie {
    int Sezon = 0;             // seasons taken
    int Spocteno = 0;          // of them computed and stored on the way
    int Zastaralych = 0;       // stored tables found lacking a team, marked for recomputing
    int MinRok = 2100, MaxRok = 1800;
    bool Preruseno = false;
};

// Rebuilds Historie.db; the rows gathered before a cancel are written all the same.
// Seasons without a stored table are computed on a team buffer of the build's own through the
// Session's table engine, whose settings are put back afterwards.
TVysledekHistorie SpoctiHistorii(Session& S, const TVolbyHistorie& V, IProgress& progress);

// Success in per cent of a block: wins (also after extra time) and half the draws, rounded
// half to even; 0 without matches.
int UspesnostHistorie(int Zapasu, int Vyher, int VyherP, int Remiz);

// Marks the stored tables of seasons with a play-off (not play-off-only) as not computed.
void ZneplatniSezonySPlayOff(zdb::Database& db);
