#pragma once
// The `.vys` pack container: its header, its payload of table files, and writing one (with the
// `.vsl` RAR wrapper when asked). Little-endian throughout; names in Windows-1250.
#include "platform/db/paradox/Paradox.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDataPakovani;

// The header of a pack.
struct TPakHlavicka {
    int Format = 0;           // 997, 998, 4320 or 4321
    QStringList Nazvy;        // competition names, for display
    int DatumPriznak = 0;     // 1: the matches are limited to OdDat..DoDat
    double OdDat = 0, DoDat = 0;
    qint64 ZacatekSouboru = 0;  // file offset of the payload
    bool JsouTamHraci() const { return Format == 4320; }
    bool Omezeno() const { return DatumPriznak == 1; }
};

inline constexpr int PakFormatSHraci = 4320;
inline constexpr int PakFormatBezHracu = 998;
bool PlatnyFormatPaku(int format);

// Reads the header of `soubor`. False with `chyba` holding the message to show:
// "Soubor "x.vys" nelze otevřít", "Soubor "x.vys" není v odpovídajícím formátu" or, for a file
// that ends inside the header, the damaged-file message.
bool CtiHlavickuPaku(const QString& soubor, TPakHlavicka& h, QString& chyba);

// One file of the payload.
struct TPolozkaPaku {
    QString Jmeno;
    qint64 Pozice = 0;  // offset of the content
    qint64 Delka = 0;
};
// Reads the entries of the payload from `odkud` on and checks each: a name that is not a pack
// table file (or index file) or a size past the file's end refuses the whole pack (false, the
// damaged-file message in `chyba`). Index files are left out of `polozky`.
bool ObsahPaku(const QString& soubor, qint64 odkud, QList<TPolozkaPaku>& polozky, QString& chyba);
// Writes every table file of the payload into `Kam` (replacing files of the same name). Nothing
// is written when the payload is refused. `zapsane` gets the written names.
bool VybalSoubory(const QString& Soubor, const QString& Kam, qint64 Odkud, QString& chyba,
                  QStringList* zapsane = nullptr);

// What a pack file that is written holds.
struct TZapisPaku {
    QStringList Nazvy;      // competition names for the header
    bool Omezit = false;    // matches limited to OdDat..DoDat
    double OdDat = 0, DoDat = 0;
    bool SHraci = false;    // player data included (format 4320)
    bool Vsl = false;       // also the .vsl archive around the pack, next to it
};
// Writes the pack `soubor` (.vys) of the pack tables `tabulky` (table or file names of the pack
// tables) of the data module; each becomes its .DB and, with blob fields, its .MB entry. False
// with `chyba` when a table or the file cannot be written. `zmeny` gets the texts the pack could
// not hold as they are (Windows-1250 lacks a letter of them), each once, with what it holds.
bool ZapisPak(TDataPakovani& data, const QString& soubor, const QStringList& tabulky, const TZapisPaku& co,
              QString& chyba, zdb::px::TextChanges* zmeny = nullptr);
// The .vsl path that belongs to a .vys path.
QString CestaVsl(const QString& vys);
