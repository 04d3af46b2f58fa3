#pragma once
// How the played matches that passed a filter ended, per competition and per team and venue
// (TipySout, TipyTymy), stored under the filter's code from Filtry.db.
#include <QString>
#include <QStringList>

class Session;
namespace zdb {
class Database;
}

// Outcome of one offer row: 1 home win, 0 draw, 2 away win. In part mode (a visible offer on
// an odds kind other than the final result) the part score G1D:G1H decides; otherwise a
// match decided in extra time or on penalties (GoluHoste holding "P") is a draw.
int VysledekRadkuFiltru(bool CastZapasu, int GoluDomaci, int GoluH, const QString& GoluHoste, int G1D, int G1H);

// Creates the two statistics tables when they are missing.
void ZajistiTabulkyStatistik(zdb::Database& db);

// What storing the statistics did.
struct TUlozeniStatistik {
    int Zapasu = 0;   // passed played rows counted
    int Soutezi = 0;  // TipySout rows written
    int Tymu = 0;     // TipyTymy rows written
};

// Replaces the statistics of filter `Kod` by the counts of the offer work table's passed
// (Pom 2) played rows, with their percentages: one read of TipVse, counted in memory, both
// tables written in one transaction (a failure leaves the previous rows and rethrows).
// A run with nothing played removes the filter's rows.
TUlozeniStatistik UlozStatistikyFiltru(Session& S, int Kod, bool CastZapasu);

// Deletes every statistics row of filter code `Kod` from both tables.
void SmazStatistikyFiltru(zdb::Database& db, int Kod);

// ---- the filter register Filtry.db and its archives ----
struct TZaznamFiltru {
    bool Nalezen = false;
    int Kod = 0;
    bool Archiv = false;
};
// The row of a name (a filter's file name or an archive's name; kept in 40 characters).
TZaznamFiltru NajdiZaznamFiltru(zdb::Database& db, const QString& Nazev);
// Deletes the statistics of the name's code and its row; false when the name has no row.
bool SmazZaznamFiltru(zdb::Database& db, const QString& Nazev);
// The filter's row becomes the archive `Archiv` (the statistics stay under its code); false
// when the filter has no row. Run after any row of the archive's name has been removed.
bool ArchivujFiltr(zdb::Database& db, const QString& Filtr, const QString& Archiv);
// Names of every archive, sorted with letter case ignored.
QStringList SeznamArchivu(zdb::Database& db);
