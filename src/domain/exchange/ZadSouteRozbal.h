#pragma once
// Unpacking one pack file: what kind of file it is, taking the .vys out of a .vsl, and preparing
// the pack tables (templates, the payload, their index definitions, the upgrades of older packs)
// for the pack window. Nothing here shows a dialog: the results carry the messages to show.
#include "platform/archive/Archive.h"

#include <QString>
#include <QStringList>
#include <vector>

class TDataPakovani;
namespace zdb {
class Database;
}

// The index definition of one pack table.
struct TIndexy {
    QString Primarni;   // key fields separated by ";" (blanks allowed); empty = no primary key
    int Pocet = 0;      // secondary indexes, 0 to 10
    QString SekNazev[10];
    QString SekPol[10];
};

// One pack table's definition in the order they are applied.
struct TDefiniceIdx {
    QString Tabulka;
    TIndexy Indexy;
    bool JenKdyzJeVPaku = false;  // only when the pack carried the table (IDK, PSpKurs)
    bool ChybaNevadi = false;     // a failure is passed over (PakKursy)
};
const std::vector<TDefiniceIdx>& DefiniceIdxPaku();

// Rebuilds the indexes of the pack table `Soubor` in `pak` from `Indexy`: every index it has is
// dropped, then the primary key and the case-insensitive secondary indexes are made. False with
// `chyba` = "Je porušen soubor <Soubor>. Není možné pokračovat v aktualizaci." when the table is
// missing, a field is unknown or the rows repeat a key; the table is then left without indexes.
bool ObnovIdxPak(zdb::Database& pak, const QString& Soubor, const TIndexy& Indexy, QString& chyba);

// What the driver does with a chosen file.
enum class TDruhRozbaleni { Nic, Pak, Vsl, Ten };
// "update.dat" anywhere in the name: nothing; ".vsl", ".ten" by extension; anything else a pack.
TDruhRozbaleni DruhRozbaleni(const QString& soubor);

// Whether an archive entry is a program file (which a pack never brings).
bool JeProgram(const QString& jmeno);

// The result of taking the pack out of a .vsl.
struct TRozbalenyVsl {
    QString Vys;       // the extracted .vys (in Docas); empty on failure
    QString Chyba;     // the message to show when Vys is empty
    bool Program = false;  // the archive carries a program: Chyba is the program message
};
// Takes the one ".vys" of the archive `vsl` into `docas`. Only an archive of a single entry whose
// name is a bare base name ending in ".vys" is extracted; anything else (a folder part, "..",
// several entries, an archive that cannot be read) gives the damaged-file message, a program file
// the program message; nothing is written then.
TRozbalenyVsl RozbalVsl(const QString& vsl, const QString& docas);
QString ZpravaVslPoskozen(const QString& soubor);
QString ZpravaVslProgram(const QString& soubor, const QString& program);
// An archive stopped at its extraction limit (`e` says which): nothing of it was kept.
QString ZpravaPrilisVelkyArchiv(const QString& soubor, const zarch::Error& e);

// Step of unpacking a pack into the pack tables.
class TRozbaleniPaku {
public:
    explicit TRozbaleniPaku(TDataPakovani& data) : data_(data) {}
    // Empties the pack tables to their templates, reads the payload of `soubor` from
    // `ZacatekSouboru` on (each table as its file holds it), applies the index definitions and
    // upgrades older tables. False when the payload is refused or a table file is damaged (`Chyba`
    // holds the message); the pack tables are left as they were unless a table's rows turn out
    // damaged while read, which leaves them emptied to their templates. Index failures do not stop
    // it: each is a message in `ChybyIdx` and sets `ChybaAkt`.
    bool Rozbal(const QString& soubor, qint64 ZacatekSouboru);

    QString Chyba;
    bool ChybaAkt = false;
    QStringList ChybyIdx;     // in order, one per failing table
    QStringList Obnovene;     // tables whose definition was applied, in order
    QStringList ZPaku;        // tables the payload carried
    int Upravy = 0;           // structure upgrades made

private:
    TDataPakovani& data_;
};
