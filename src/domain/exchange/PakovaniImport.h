#pragma once
// The update service's data files read into matches that already exist: results (resultsD.rsl),
// the bookmakers' offer (book_N.odds / xbook_N.odds) and the bet identifiers (idkbook_N.odds).
// None of them creates a match, a team or a bookmaker; each import runs in one transaction.
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <stdexcept>

class Session;

// The file of an import is missing, unreadable, too short to hold what it must or not a file of
// its kind. The message says why, for the update's progress window (in Polish).
class TChybaSouboruImportu : public std::runtime_error {
public:
    explicit TChybaSouboruImportu(const QString& zprava) : std::runtime_error(zprava.toStdString()) {}
    QString Zprava() const { return QString::fromStdString(what()); }
};

// Little-endian fields of one fixed record. Reads outside the record give 0 / empty.
class TZaznamLE {
public:
    TZaznamLE(const char* data, int size) : d_(data), n_(size) {}
    uint8_t u8(int off) const;
    uint16_t u16(int off) const;
    int32_t i32(int off) const;
    float f32(int off) const;
    double f64(int off) const;
    QByteArray bytes(int off, int count) const;
    // `count` characters in Windows-1250, blank-padded as they stand.
    QString chars(int off, int count) const;
    // A short string: a length byte, then up to `max` characters (a longer length reads `max`).
    QString shortString(int off, int max) const;

private:
    const char* d_;
    int n_;
};

// Bookmaker and bet type packed into one value of an identifier record, decoded as the service
// states its format: the bet type is the remainder by 65535, the bookmaker the quotient by 65536.
struct TKancelarSazka {
    int Kancelar = 0;
    int Sazka = 0;
};
TKancelarSazka RozlozKancelarSazku(int32_t hodnota);

// The imports of the pack window, usable without it.
class TPakovaniImport {
public:
    explicit TPakovaniImport(Session& S) : S_(S) {}

    // Near-duplicate interval of offer snapshots, in days (one minute).
    double Rozdil = 1.0 / 1440;

    // Bookmakers whose odds and bet identifiers the imports store (none: all of them).
    std::optional<QSet<int>> JenKancelare;

    // Competitions (season codes) where the imports met records of matches unknown here: for
    // each such record the latest season both its teams play in, when there is one.
    QSet<int> SoutezeNeznamych;

    // The records refused for a date outside the program's range, each named by the stored
    // match's teams ("Betis - Girona"). Nothing of a refused results record is written; a
    // refused offer record leaves the match's date as it was.
    QStringList OdmitnuteZaznamy;

    // Records that cannot be right, neither stored nor counted as new: a match or team code
    // that is not positive, one team twice, a date outside the program's range (of a match not
    // named above), in the offer also a sport this program does not know, an odds record
    // without a bookmaker, with a negative odds type, a time outside the range or odds that are
    // no number or negative, and a tag byte that starts no record.
    int VadneZaznamy = 0;

    // Results into existing matches. NactenoZapasu: matches updated; ProvedPrepocet: the
    // caller is to recompute tables and tips. NoveZaznamy grows by each record whose match is
    // unknown here. A missing file, one of fewer than two whole records, or one whose records
    // that cannot be right outnumber the others (it is no results file; nothing is written)
    // raises TChybaSouboruImportu.
    void ImportVysledku(const QString& Soubor, int& NactenoZapasu, int& NoveZaznamy, bool& ProvedPrepocet);
    // The offer: Soubor1 (xbook, 72-byte odds records) when it exists, else Soubor (book, 64-byte
    // odds records). NactenoZapasu: odds snapshots appended; NoveZaznamy grows by each match
    // record unknown here. SK is not used. A file whose records that cannot be right outnumber
    // the others is no offer file: nothing is written and TChybaSouboruImportu is raised.
    void ImportNabidky(const QString& Soubor, const QString& Soubor1, int SK, int& NactenoZapasu, int& NoveZaznamy);
    // Bet identifiers into IDK. SK is not used.
    void ImportIDK(const QString& Soubor, int SK);

private:
    void zapisNeznamy(int dom, int hos);
    void odmitni(int dom, int hos);
    Session& S_;
    QHash<quint64, int> sezonyDvojic_;  // the season found for a pair of teams
};
