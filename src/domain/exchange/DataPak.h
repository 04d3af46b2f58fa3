#pragma once
// The pack tables: the tables a pack file carries, as schema data, in the pack database
// (Session Folders.Pack) and its empty templates (Folders.PackTemplate); their upgrade; and the
// reading of a pack's extracted table files into them.
#include "platform/db/Schema.h"
#include "platform/db/SizeRules.h"
#include "platform/db/Value.h"
#include "platform/db/paradox/Paradox.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <span>
#include <cstdint>
#include <string>
#include <vector>

class Session;
struct sqlite3;
struct sqlite3_stmt;
namespace zdb {
class BlockWriter;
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

class TDataPakovani;

// Packing: rows of the main database copied into the pack tables. Codes are written as they are
// here; names of players, teams, seasons and leagues in their marked original form (Dupl rows
// with Puvodne), so that an installation that translated them on unpacking knows them again.
// What is packed already is read from the pack tables themselves: packing an object twice
// writes it once. Each operation copies the named rows of its main table (a key, not a cursor).
class TZapakovani {
public:
    TZapakovani(Session& S, TDataPakovani& D);
    ~TZapakovani();
    TZapakovani(const TZapakovani&) = delete;
    TZapakovani& operator=(const TZapakovani&) = delete;

    int KodPismeno = 0;  // KodSport of packed odds rows (the run sets the season's sport)

    void KopirujSeskupeniZapakovat(int Kod);
    void KopirujLigyZapakovat(int KodLigy);
    void KopirujSoutezeZapakovat(int KodSouteze);
    void KopirujTymyLigyZapakovat(int KodLigy);
    // Every team of the grouping; with JsouCtyrhry also the groupings of its pairs' players.
    void KopirujTymySeskupeniZapakovat(int KodSeskupeni, bool JsouCtyrhry);
    void KopirujTymyZapakovat(int Soutez);  // the season's rows of Tymy
    void KopirujHraceZapakovat(int Kod);
    void KopirujRozhodciZapakovat(int Kod);
    void KopirujDelegatyZapakovat(int Kod);
    void KopirujReprezZapakovat(const QList<int>& Hraci);  // one pass over REPREZ
    void KopirujSestKolaZapakovat(int Soutez);
    // The rows of the matches, in the order of the matches.
    void KopirujSestavyZapakovat(const QList<int>& Zapasy);
    void KopirujGolyZapakovat(const QList<int>& Zapasy);
    void KopirujVylouceniZapakovat(const QList<int>& Zapasy);
    void KopirujRizenoZapakovat(const QList<int>& Zapasy);
    void KopirujRozsirZapakovat(const QList<int>& Zapasy);
    // The player's memberships of teams in the pack (an older row of the same team replaced).
    void KopirujHraliZapakovat(int Hrac);
    void KopirujCtyrhryZapakovat(int KodDvojky);
    void KopirujHodnZapakovat(int KodSport);  // the sport's rating kinds
    void KopirujTabHZapakovat(const QList<int>& Zapasy);  // one pass over TabHrac
    void KopirujSTabHZapakovat(int Soutez);
    // The season's matches: with Omezit from the first match dated OdKdy or later (a play-off
    // round begun before it whole) up to DoKdy; with OdKdyPak >= 1 only those changed since;
    // only matches whose two teams are registered in the season. The number packed; `kody`
    // gets their codes.
    int KopirujZapasyZapakovat(int KodSouteze, bool Omezit, double OdKdy, double DoKdy, double OdKdyPak,
                               QList<int>* kody = nullptr);
    // Datum + Cas of a match packed by this packing (its first row by season and date), for
    // its odds; 0 for one not packed.
    double DatumZapasu(int KodZapasu) const;
    void KopirujSerialZapakovat(int Jaky);  // with its ancestors
    void ZapakujSerialS();                   // the series links of every packed season
    void ZapakujPoradi();                    // the placings of every packed season
    void ZapakujStaj(int Kod);
    void ZapakujKurz(int Jaky, double Datum);
    void ZapakujDupl();
    // Packs the grouping unless it is packed already or unknown here.
    bool PridejSeskupeni(int Kod);

    // Structure rows the unpacking needs with the seasons: sports, competitions, parts, groups,
    // the current bookmaker, nationalities, positions, surfaces.
    void KopirujSportZapakovat(int Kod);
    void KopirujSoutZapakovat(int Kod);
    void KopirujCastiZapakovat(int Soutez);
    void KopirujSkupinyZapakovat(int Soutez);
    void KopirujNaVicZapakovat(int Soutez);
    void KopirujKancelarZapakovat(int Kod);
    void KopirujCiselnikyZapakovat(int Sport);
    // Ladders of a league with their snapshots (those dated OdKdy..DoKdy when Omezit). Given
    // Snimky (ZebrDat Serie), only those snapshots and the ladders holding one of them.
    void KopirujZebrickyZapakovat(int Liga, bool Omezit, double OdKdy, double DoKdy, const QList<int>& Snimky = {});

    // Whether a row with these key values is in the pack table.
    bool Zabaleno(const QString& tabulka, const QString& podminka, const QVariantList& hodnoty);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// A pack table whose rows the pack run encodes straight into its table file instead of posting
// them to the pack database: the bulk tables of matches, goals, line-ups and sendings-off. A row
// is taken as the pack table would take it: its values converted as the table's columns store
// them, texts cut and numbers checked by the table's size rules, and left out when a row with
// the same key values is in already (INSERT OR IGNORE). Rows stay in the order they come.
class TProudTabulky {
public:
    // The layout of the pack table `t` in `pak`, with the rows the table holds (they leave it).
    TProudTabulky(zdb::Database& pak, const TPakTabulka& t);
    ~TProudTabulky();
    TProudTabulky(const TProudTabulky&) = delete;
    TProudTabulky& operator=(const TProudTabulky&) = delete;

    const QList<zdb::ColumnDef>& Sloupce() const { return sloupce_; }
    int Pole(const QString& sloupec) const;  // the column's position, -1 when the table lacks it
    // Takes the row (a value per column, converted in place as stored). False when a row with
    // its key is in already. Raises DbError(BadValue) where the table's size rule refuses a value.
    bool Pridej(std::span<zdb::Value> radek);
    qint64 Radku() const { return zapis_.rowCount(); }
    // The non-zero codes the taken rows name in the table's code columns (players, for the
    // goals, line-ups and sendings-off).
    QSet<int> Kody() const;
    QString Tabulka() const { return tabulka_; }
    QString Soubor() const { return soubor_; }
    // The table file and its blob file as the pack carries them.
    zdb::px::ParadoxWriter::Files Soubory() const { return zapis_.files(); }
    const zdb::px::ParadoxWriter& Zapis() const { return zapis_; }

private:
    void preved(zdb::Value& v, size_t sloupec);
    QString tabulka_, soubor_;
    QList<zdb::ColumnDef> sloupce_;
    zdb::px::ParadoxWriter zapis_;
    std::vector<int> klic_, kodove_;  // positions of the key's columns and of the code columns
    // The keys taken, one after another (length, bytes) in blocks that never move, and, once
    // needed, an open hash table over them (a slot holds a key's hash, 0 when free, and where
    // the key is: block << 44 | offset << 24 | length).
    struct TSlot {
        uint64_t hash = 0;
        uint64_t kde = 0;
    };
    bool opakuje(const std::string& klic);
    size_t volnySlot(uint64_t hash) const;
    size_t skupinaSlot(int64_t skupina) const;  // its slot, or the free one it goes to
    uint64_t ulozKlic(const std::string& klic);
    std::vector<std::unique_ptr<char[]>> bloky_;
    std::vector<size_t> plne_;  // bytes used of each block
    std::string klicRadku_;
    size_t klicu_ = 0;
    int skupina_ = -1;  // the key column rows come grouped by (the match), -1 none
    const zdb::Value* hodnotaSkupiny_ = nullptr;
    int64_t skupinaBezi_ = 0;                 // the current group
    bool jeSkupina_ = false;                  // whether one is current
    size_t skupinaBlok_ = 0, skupinaOd_ = 0;  // where the current group's keys start
    std::vector<int64_t> skupiny_;            // the groups met, an open hash table (0 free)
    size_t skupin_ = 0;
    bool vsechny_ = false;  // a group met again (or not a whole number): every key in the hash table
    std::vector<TSlot> sloty_;
    uint64_t hashKlice_ = 0;
    // Codes seen: small positive ones as bits, others in the set.
    std::vector<uint64_t> kodyBity_;
    QSet<int> kody_;
    sqlite3* prevod_ = nullptr;  // converts what the quick rules leave, as SQLite stores it
    sqlite3_stmt* hodnota_ = nullptr;
};

// Whether the pack run streams the pack table of that name.
bool PakProudovana(const QString& tabulka);

// TDataPakovani: the pack data module. Opens (creating when missing) the template database and
// brings the templates up to date. The pack database is scratch: its file is made from the
// templates when first used, and goes when the pack or unpack run that used it ends (UvolniPak).
class TDataPakovani {
public:
    explicit TDataPakovani(Session& S);
    ~TDataPakovani();
    TDataPakovani(const TDataPakovani&) = delete;
    TDataPakovani& operator=(const TDataPakovani&) = delete;

    // The pack database, opened on first use: a file left by a run the program never ended as it
    // stands, else a copy of the templates.
    zdb::Database& Pak();
    zdb::Database& Sablony() { return *sablony_; }
    QString SouborPaku() const;
    // A run ended: the pack tables closed, streamed rows dropped, the database closed and its
    // file removed. The next use makes it again from the templates.
    void UvolniPak();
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

    // The stream of a streamed pack table (PakProudovana), begun on first use; nullptr for
    // any other table.
    TProudTabulky* Proud(const QString& tabulka);
    // The stream of that table when one is begun, else nullptr.
    const TProudTabulky* Proudem(const QString& tabulka) const;
    // Whether the pack table has rows: streamed or in the pack database.
    bool MaRadky(const QString& tabulka);
    // Posts the streamed rows into their pack tables, for whatever reads the pack tables after
    // a pack run, and ends the streams.
    void UlozProudy();
    // Drops the streamed rows (a pack run that failed or stopped, tables emptied or read anew).
    void ZahodProudy();

private:
    void otevriPak();
    void zavriPak();
    Session& S_;
    std::unique_ptr<zdb::Database> pak_, sablony_;
    QHash<QString, std::shared_ptr<zdb::Table>> komponenty_;
    QHash<QString, std::shared_ptr<TProudTabulky>> proudy_;  // by lower-case table name
};

// A run's use of the pack database: the database goes (UvolniPak) when the scope ends, however
// the run ends.
class TUvolneniPaku {
public:
    explicit TUvolneniPaku(TDataPakovani& data) : data_(data) {}
    ~TUvolneniPaku() { data_.UvolniPak(); }
    TUvolneniPaku(const TUvolneniPaku&) = delete;
    TUvolneniPaku& operator=(const TUvolneniPaku&) = delete;

private:
    TDataPakovani& data_;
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

// ---- unpacking: the copy operations of the pack tables into the main tables ----
class TData;
struct sqlite3_stmt;

// One copy operation: walks rows of a pack table (all, or those a condition with bound values
// picks) and appends a main-table row for each. Columns listed as copied take the pack row's
// value as it stands ("Cil" or "Cil=Zdroj"); columns listed as set are filled by the caller for
// every row (their value until set again is NULL). Extra pack columns can be read by the caller.
// `Zapis` appends the row (the open row of the original is the row between `Dalsi` and `Zapis`).
class TKopieRozbal {
public:
    enum Rezim { Pridat, Nahradit, Preskocit };  // INSERT, INSERT OR REPLACE, INSERT OR IGNORE
    TKopieRozbal(zdb::Database& pak, zdb::Database& db, const QString& zTabulky, const QString& doTabulky,
                 const QStringList& kopirovane, const QStringList& nastavovane, const QStringList& ctene = {},
                 const QString& podminka = {}, Rezim rezim = Pridat);
    TKopieRozbal(const TKopieRozbal&) = delete;
    TKopieRozbal& operator=(const TKopieRozbal&) = delete;
    ~TKopieRozbal();

    // Starts the walk over the rows the condition picks with these values (none: all rows).
    void Vyber(const QVariantList& hodnoty = {});
    bool Dalsi();
    // The pack row's columns: copied sources first, then the read ones, by name.
    int Pole(const QString& jmeno) const;
    qint64 Int(int pole) const;
    double Float(int pole) const;
    QString Text(int pole) const;
    bool Null(int pole) const;
    // Values of the set columns, by their position in `nastavovane`.
    void Nastav(int i, qint64 v);
    void NastavFloat(int i, double v);
    void NastavText(int i, const QString& v);
    void NastavNull(int i);
    void NastavZ(int i, int pole);  // the pack column's value as it stands
    // Appends the row; the row id of the new row (its autoincrement code where it has one). Its
    // values are fitted to the columns' sizes in code (texts cut, a short or bytes value that does
    // not fit refused with the table's words), so a bulk copy may run under zdb::SizesCheckedInCode.
    qint64 Zapis();
    int Zapsano() const { return zapsano_; }
    // From now on the rows are written in blocks of many rows a statement, the last block when
    // the walk ends (Dalsi gives false); Zapis gives 0 then. Only for a walk whose caller needs
    // no row id and reads nothing of the target table meanwhile.
    void PoBlocich();

private:
    zdb::Database& pak_;
    zdb::Database& db_;
    QString zTabulky_, doTabulky_, select_, insert_;
    QStringList zdroje_;
    int kopirovanych_ = 0;
    std::vector<zdb::Value> nastavene_;
    zdb::ColumnSizes velikosti_;  // of the inserted columns, in their order
    sqlite3_stmt* sel_ = nullptr;
    sqlite3_stmt* ins_ = nullptr;
    int zapsano_ = 0;
    QString hlavicka_;  // "INSERT ... INTO t (columns) VALUES "
    std::unique_ptr<zdb::BlockWriter> blok_;
    zdb::Value kopirovana_;  // a copied value on its way into the block
};

// The operations by their names; each gives the walk over its pack table with the columns that
// the operation copies. The callers set the translated codes.
std::unique_ptr<TKopieRozbal> KopirujTymyRozpakovat(zdb::Database& pak, zdb::Database& db);   // Soutez set
std::unique_ptr<TKopieRozbal> KopirujGolyRozpakovat(zdb::Database& pak, zdb::Database& db);   // Zapas, Tym, Strelec, As1, As2, Soutez set
std::unique_ptr<TKopieRozbal> KopirujSestavyRozpakovat(zdb::Database& pak, zdb::Database& db);  // Zapas, Tym, Hrac, ZaKoho, Soutez set
std::unique_ptr<TKopieRozbal> KopirujVylouceniRozpakovat(zdb::Database& pak, zdb::Database& db);  // KodZapasu, Tym, Hrac, Soutez set

// The row-by-row operations over the current pack row (its values by column name).
using TPakRadek = QVariantMap;
// Appends a row to `Kam` with every column of `Kam` (but NovyKod and NovyKodSout) whose name the
// pack row has, `zmeny` applied over them; the row id (autoincrement code) of the new row, 0 when
// the post fails.
qint64 KopirujTAbulky(zdb::Database& db, const TPakRadek& Odkud, const QString& Kam, const TPakRadek& zmeny = {});
// Writes one row of `tabulka` by `prikaz` ("INSERT", "INSERT OR IGNORE", "INSERT OR REPLACE")
// with its values fitted to the columns in code as the table's size triggers fit them (texts cut,
// a short or bytes value that does not fit refused with the table's words), so that it may be
// written without the triggers. The row id of the row written.
qint64 VlozRadek(zdb::Database& db, const char* prikaz, const QString& tabulka, const QStringList& sloupce,
                 const QVariantList& hodnoty);
// Sets the column `sloupec` (NovyKod) of the rows of the pack table `tabulka` that `podminka`
// picks with the values `klic` to `kod`, fitted in code as VlozRadek fits its values.
void NastavNovyKod(zdb::Database& pak, const QString& tabulka, const QString& podminka, const QVariantList& klic, int kod,
                   const QString& sloupec = QStringLiteral("NovyKod"));
// The pack's rows of a table that a condition picks, as name/value maps.
QList<TPakRadek> PakRadky(zdb::Database& pak, const QString& tabulka, const QString& podminka = {},
                          const QVariantList& hodnoty = {});

int KopirujSeskupeniRozpakovat(TData& D, TDataPakovani& P, const TPakRadek& r, int KSport);
int KopirujLigyRozpakovat(zdb::Database& db, const TPakRadek& r, int KodSportu, int Seskupeni);
int KopirujSoutezeRozpakovat(TData& D, const TPakRadek& r, const TPakRadek& prelozene);
int KopirujTymySeskupeniRozpakovat(TData& D, TDataPakovani& P, const TPakRadek& r, int Seskupeni, bool SpecNacitatAkt);
int KopirujHraceRozpakovat(TData& D, TDataPakovani& P, const TPakRadek& r, int KodSport, int KodTymu);
int KopirujRozhodciRozpakovat(zdb::Database& db, const TPakRadek& r, int Liga);
int KopirujDelegatyRozpakovat(zdb::Database& db, const TPakRadek& r, int Liga);
int KopirujHodnRozpakovat(zdb::Database& db, const TPakRadek& r, int KodSport);
// Per-match rows of ratings: the match (NovyKS) and the rated item (NovyKH) are the new codes.
void KopirujTabHRozpakovat(zdb::Database& db, const TPakRadek& r, int NovyKS, int NovyKH, int Tym, int Hrac);
void KopirujSTabHRozpakovat(zdb::Database& db, const TPakRadek& r, int NovyKS, int NovyKH);
// The series of the current PSerial row; its parent is linked to a local series of the same
// sport and name or unpacked first. The new series code.
class TPrekladPaku;
int KopirujSerialRozpakovat(TData& D, TDataPakovani& P, TPrekladPaku& L, const TPakRadek& r);
// The name (TYM) of the pack team of that grouping and code.
QString PakVratTymSesk(TDataPakovani& P, int Seskupeni, int KodVSeskupeni);
