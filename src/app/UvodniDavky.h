#pragma once
// The main window's runs over many seasons: stale standings brought up to date, the program's
// tips of every season, season names derived again from their competitions, undated seasons
// dated, and the copy of an analysis into the saved analyses. The runs are plain functions
// over the database; the standings and the bracket come through TTabulkyDavky, so that tests
// and benchmarks give a double.
#include <QString>

class IProgress;
namespace zdb { class Database; }

class TTabulkyDavky {
public:
    virtual ~TTabulkyDavky() = default;
    // The table of a season computed and its final order written, without a window.
    virtual void SpocitaniTabulky(int KodSouteze, int KodLigy, bool JenPlayOff) = 0;
    // The bracket of a knock-out season drawn unshown and written; false when it cannot be.
    virtual bool ZapisPavouk(int KodSouteze) = 0;
    // The standings engine's walk of a season with tipping; the changed tips written.
    virtual void Natipuj(int KodSouteze) = 0;
    // The tip success of a season into its row.
    virtual void ZapisVyslostDoSouteze(int KodSouteze) = 0;
    // The season's stored order and snapshots discarded and written again (one-table recompute).
    virtual void ZahodTabulku(int KodSouteze) { (void)KodSouteze; }
};
// The standings engine with the bracket's write-only pass; tests replace it.
TTabulkyDavky& TabulkyDavky();
void SetTabulkyDavky(TTabulkyDavky* davky);  // nullptr: the engine again

struct TBehDavky {
    int Celkem = 0;      // seasons counted for the progress bar
    int Zpracovano = 0;  // seasons worked on
    bool Preruseno = false;
    QString Chyba;       // why the run stopped (a busy, damaged or full database); empty otherwise
};

// Stale standings of the seasons of the years odRoku - 1 .. doRoku (all of them with
// `vsechny`): brackets of knock-out seasons not written yet, tables not computed or not
// written (knock-out seasons only with `pocIPl`). Seasons of competitions without matches
// are left alone. A failing season is skipped; a database error every season would meet stops
// the run (Chyba), each season being one transaction.
TBehDavky SpocitejZastaraleTabulky(zdb::Database& db, int odRoku, int doRoku, bool pocIPl, bool vsechny,
                                   IProgress& progress, TTabulkyDavky& davky);

// The program's tips of the seasons from odRoku on (only those not analysed yet unless
// `vsechny`). After an interrupt the rest is still tipped but no season marked analysed.
TBehDavky NatipujSezony(zdb::Database& db, int odRoku, bool vsechny, IProgress& progress, TTabulkyDavky& davky);
// The tips of one season, by the tennis method or the standings engine after its tip profile.
void NatipujJednuSezonu(zdb::Database& db, int KodSouteze, bool vsechny, TTabulkyDavky& davky);

// The recompute of one season's table (the tree menu): its stored order discarded, the table
// marked not computed, then computed again. False when there is no such season.
bool PrepocitejTabulkuSezony(zdb::Database& db, int KodSouteze, TTabulkyDavky& davky);

// Season names derived again from their competitions (cut to 55 characters, the old name kept
// as an alternative name of kind 3) and the competitions' country. Returns the names changed.
int ObnovNazvySezon(zdb::Database& db);
// Seasons entered without dates get 1 January of their year, and their matches up to `dnes`
// the day of their round. Returns the matches dated.
int OpravZapasyBezDatumu(zdb::Database& db, double dnes);
// The key sequence that asks for the date repair: "O", "P", "D" typed in turn.
class TSekvenceOpravy {
public:
    // True when the letter completes the sequence.
    bool Pismeno(QChar c);

private:
    QChar stav_ = QLatin1Char(' ');
};

// Watches the keys typed in the main window for the date repair's sequence.
class TUvod;
void InstallDateRepairKeys(TUvod& uvod);
