#pragma once
// The work of the ladder window on the ladder tables: new ladders and snapshots, deleting them
// with their rows, closing the gaps in a snapshot's ranks and a player's history for the chart.
// Each reads by index ranges and writes in one transaction; none shows anything.
#include <QString>
#include <vector>

class Session;

// Why a new ladder or snapshot was refused.
enum class TNovyZebrVysledek { Ok, BezNazvu, LigaMaZebricek, ChybnyDatum };

// A new ladder of the league; `Kod` receives its code. A league keeps one ladder.
TNovyZebrVysledek NovyZebricek(Session& S, const QString& Nazev, int Liga, int* Kod = nullptr);
// A new snapshot of the ladder dated by the text "d.M.yyyy" (also "d.M.yy"); `Serie` receives its
// number. A text that is no date and a date the ladder has already give ChybnyDatum.
TNovyZebrVysledek NovySnimek(Session& S, int KodZebr, const QString& Datum, int* Serie = nullptr);

int PocetSnimku(Session& S, int KodZebr);
// Deletes the ladder with every snapshot and row, or one snapshot with its rows.
void SmazZebricek(Session& S, int KodZebr);
void SmazSnimek(Session& S, int Serie);

// Ranks 1, 2, 3 ... in the order of the snapshot's ranks (equal ranks in the order of entry):
// gaps and ties closed. Returns the rows renumbered.
int PrecislujSnimek(Session& S, int Serie);

// One point of a player's history: the snapshots of the ladder in date order where he holds a
// rank other than 0.
struct TBodZebricku {
    double Datum = 0;
    int Poradi = 0;
    double Body = 0;
};
std::vector<TBodZebricku> HistorieHrace(Session& S, int KodZebr, int KodTymu);
// The ladder of a league read straight from the ladder list (no lookup: that closes the window).
int ZebricekLigy(Session& S, int Liga);
