#pragma once
// Keeping the data healthy: the data upgrade at every start, the index rebuild, the file check,
// the compact odds table and the odds archive, backups and their restore, the roster
// compression and the season deletions of the tree. The work is done by plain functions over a
// database; the main window's commands ask their questions and call them.
#include <QString>
#include <QStringList>
#include <functional>

#include "store/Zalohy.h"

class IProgress;
namespace zdb { class Database; }

// ---- data upgrade -------------------------------------------------------------------------------
// The data steps of older folders, run once each in order and recorded in the database's
// user_version: the levels of play-off seasons, the shown flag of similar competitions, the
// betting flag of bookmakers, the sports' display order. Each step is one transaction.
inline constexpr int DataUpgradeSteps = 4;
// Runs the steps the database has not recorded yet; returns how many ran. `updateUroven` is the
// settings switch of the play-off levels; it is cleared once their step ran.
int ProvedDatoveKroky(zdb::Database& db, bool& updateUroven);
// Every start: bookmakers without a country get "CZE". Returns the rows changed.
int DoplnStatKancelari(zdb::Database& db);
// The weekly reminder: the tables' recompute is due when `spocteno` (the date of the last one,
// "d.m.yyyy") is empty, not a date, or 7 days or more before `dnes`.
bool TabulkyKPrepoctu(const QString& spocteno, double dnes);
// The recompute of out-of-date standings the reminder's Yes runs (the batch run installs it).
extern std::function<void(bool PtejSe, bool Vsechny)> SpocitejTabulkyHook;

// ---- index rebuild and file check ---------------------------------------------------------------
// Whether this connection could get the database to itself: false when another connection
// holds a write lock on it.
bool MuzuZamknoutDatabazi(zdb::Database& db);
// Indexes the catalogue does not hold (offer work tables, tickets, groupings); failures ignored.
void UdelejDalsiIndexy(zdb::Database& data, zdb::Database& tikety);
// SQLite's integrity check of one database, read only: empty when sound, else the first lines
// of its report.
QString KontrolaSouboru(zdb::Database& db);

// ---- compact odds and the odds archive -----------------------------------------------------------
struct TPrevodKursu {
    bool Hotovo = false;     // false: interrupted or refused, nothing changed
    int Sad = 0;             // rows of the compact table
    int Prelinkovano = 0;    // links pointed at the compact rows
    int Smazano = 0;         // links whose odds row was missing
    QString Chyba;           // why it was refused
};
// Converts the per-sport odds table Kursy into the compact table Kurs (each set of six odds
// once), relinks the links of KursZap (and of the archive when present), deletes links to
// missing odds rows and drops Kursy; all in one transaction, rolled back when interrupted.
TPrevodKursu PrevedKursy(zdb::Database& db, IProgress& progress);
// Creates the four archive tables that are missing; returns whether all of them exist now.
bool VytvorArchivKursu(zdb::Database& db);
struct TPresunDoArchivu {
    int Presunuto = 0;      // rows written to the archive and deleted from the working tables
    int Zahozeno = 0;       // old links without an odds row or a match code, deleted
    int Nezapsano = 0;      // rows whose archive row could not be written; they stay
    bool Preruseno = false;
};
// Moves special odds and event numbers older than `dnes` - 31 days and odds links older than
// `dnes` - 280 days (by their time or by their match's date) into the archive, in chunks of
// 100,000 rows, one transaction each, the interrupt asked between chunks. A row is deleted only
// once the archive holds it.
TPresunDoArchivu PresunDoArchivu(zdb::Database& db, double dnes, IProgress& progress);

// ---- backups ------------------------------------------------------------------------------------
// The backup itself and the rules of the backup folders: store/Zalohy.h.
// Whether the database file in `folder` is a sound backup of this program holding `table`:
// empty when it is, else the reason. The file is checked in place and never changed.
QString OverZalohu(const QString& folder, const QString& table);
// Replaces the database of `target` by the one of `source` (each a folder holding
// zondal.sqlite): the backup is checked, copied beside the target, checked again and swapped
// in. The target database must be closed. Empty when done, else the reason (nothing replaced).
QString ObnovDatabazi(const QString& source, const QString& target, const QString& table);

// ---- rosters ------------------------------------------------------------------------------------
// Joins a roster row to the one before it (same team and player) when it starts at most 3 days
// after that one ends. Returns the rows removed.
int KomprimujSoupisky(zdb::Database& db);

// ---- the main window's commands (they ask, show progress and report) ----------------------------
void PrevodKursu();
void UdelejOldKursy();
void ZalohujData();
void ObnovZalohu();
void Komprimovatsoupisky1Click();
void Vymazatvsledky1Click();
// Deletes the season (asking first) and, with `doFiltru`, records its competition in the unpack
// filter before; rebuilds the tree. Nothing is deleted when the filter cannot be written.
void VymazSezonu(int KodSouteze, bool doFiltru);
// Every season of the season's competition, after two questions; with `doFiltru` recorded in
// the unpack filter first. Returns the seasons deleted.
int VymazVsechnySezony(int KodSouteze, bool doFiltru);
void OznacitKvalifikanty();
void OznacitSpecialisty();
// Start-up: files "backup.*" and "verify.*" of the program's folders; never a database.
void VymazBackupSoubory();
// The engine's table password has no counterpart.
inline void AddTablePassword() {}
// Installs the maintenance commands where the data layer's windows call them.
void InstallMaintenanceHooks();
