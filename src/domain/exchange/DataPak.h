#pragma once
// The pack tables: the tables a pack file carries, as schema data, in the pack database
// (Session Folders.Pack) and its empty templates (Folders.PackTemplate); their upgrade; and the
// reading of a pack's extracted table files into them.
#include "platform/db/Schema.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class Session;
namespace zdb {
class Database;
class Table;
}

// One pack table: its file, the component that reads it (the first of several), its columns as
// "name type" ("Nazev A50, Kod I, ..."), its primary key fields and named secondary indexes
// ("IKod:Kod souteze|INovy:NovyKod").
struct TPakTabulka {
    const char* Soubor;
    const char* Komponenta;
    const char* Sloupce;
    const char* Primarni;
    const char* Indexy;
};

const std::vector<TPakTabulka>& PakTabulky();
// The table of a file name or table name ("pakZap.DB", "PAKZAP", "PakZap.mb"), ignoring case.
const TPakTabulka* NajdiPakTabulku(const QString& jmeno);
// The table name in the database: the file's name without extension.
QString PakJmenoTabulky(const TPakTabulka& t);
zdb::TableDef PakDefinice(const TPakTabulka& t);
// The width of DUPL's Nazev that the template carries.
inline constexpr int DuplNazevSablona = 30;

// What a name in a pack's payload is: a table or blob file we read (.db, .mb), an index file
// that is skipped (.px, .xnn, .ynn, .xgn, .ygn), or anything else, which refuses the whole pack.
// A name with a folder part, a drive, ".." or a control character is never a base name.
enum class TDruhSouboruPaku { Tabulka, Index, Cizi };
TDruhSouboruPaku DruhSouboruPaku(const QString& jmeno);

// Upgrades the pack tables of `db` to the current layout: missing tables are made, missing
// columns added, a PKursZap whose key lacks Kdy made anew (templates only: a pack's rows stay).
// In the pack database each table is upgraded on its own and a table that cannot be (its rows
// repeat a key) is passed over; a PakKursy that gets K12 has its keys made again.
// Returns the number of changes made (0 for a database already current).
int UpravStrukturuPaku(zdb::Database& db, bool Sablona);

// TDataPakovani: the pack data module. Opens (creating when missing) the pack database and the
// template database and brings the templates up to date.
class TDataPakovani {
public:
    explicit TDataPakovani(Session& S);
    ~TDataPakovani();
    TDataPakovani(const TDataPakovani&) = delete;
    TDataPakovani& operator=(const TDataPakovani&) = delete;

    zdb::Database& Pak() { return *pak_; }
    zdb::Database& Sablony() { return *sablony_; }
    // The table component of that name (PakSouteze, PakZapasy, PakZap on IKod, PakSeskup and
    // PakSporty on IKod, ...), made on first use over the pack database; `Pak` has no table.
    zdb::Table& Komponenta(const QString& jmeno);
    // Closes every component (their cached changes are written first).
    void ZavriTab();
    // Empties the pack tables to their templates: every pack table of the pack database made
    // anew from its template's layout, with no rows.
    void ObnovZeSablon();
    // The width of DUPL's Nazev in the pack read last (30 or 60).
    int DuplNazevSirka = DuplNazevSablona;

private:
    Session& S_;
    std::unique_ptr<zdb::Database> pak_, sablony_;
    QHash<QString, std::shared_ptr<zdb::Table>> komponenty_;
};

// How a table file is read: into the table as the templates made it, or as the file holds it
// (the table made anew with the file's columns and without indexes, as unpacking a pack does).
enum class TCteniPaku { DoSablony, JakVSouboru };
// Reads the extracted table files of `slozka` (each .db with its .mb) into the pack tables of
// `data`, in one transaction. An unknown table file is left. Any damaged file: nothing is loaded,
// the tables stay as they were, and `chyba` holds "Je porušen soubor " + name + ". Není možné
// pokračovat v aktualizaci.". `nactene` gets the names of the tables read.
bool NactiPakTabulky(TDataPakovani& data, const QString& slozka, QString& chyba,
                     TCteniPaku jak = TCteniPaku::DoSablony, QStringList* nactene = nullptr);
// The driver's message for a damaged table or pack file.
QString ZpravaPoskozenySoubor(const QString& soubor);
