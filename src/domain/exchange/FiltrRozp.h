#pragma once
// The unpack filter FiltrRozpakovani.txt in the data root: one line per competition,
// "sport / base name", in Windows-1250. Unpacking skips the competitions it lists, and the
// deletion of competitions adds to it. Every read and write of the file goes through here;
// the lines are kept sorted and unique.
#include <QString>
#include <QStringList>

class Session;

inline constexpr const char* UnpackFilterFileName = "FiltrRozpakovani.txt";

// One line of the filter.
struct TFiltrRozpRadek {
    QString Sport;
    QString Nazev;
};

// The file's path in the data root (an existing file whose name differs in case is used).
QString UnpackFilterPath(Session& S);
bool UnpackFilterExists(Session& S);
// The lines as they stand in the file, without empty ones; empty when there is no file.
QStringList ReadUnpackFilter(Session& S);
// Writes the lines sorted and unique (ignoring letter case); false when it cannot be written.
bool WriteUnpackFilter(Session& S, const QStringList& lines);
// The line of a competition.
QString UnpackFilterLine(const QString& sport, const QString& nazev);
// Splits a line at " / " into the sport and the competition, both trimmed; false for a line
// without the separator.
bool ParseUnpackFilterLine(const QString& line, TFiltrRozpRadek& radek);
// Adds a competition (created when missing); a line already there is not added twice.
bool AddToUnpackFilter(Session& S, const QString& sport, const QString& nazev);
// Whether the filter lists the competition (ignoring letter case).
bool UnpackFilterHas(Session& S, const QString& sport, const QString& nazev);

// The "only" list FiltrPouze.txt: when it is not empty, only the competitions it names are
// offered for unpacking. Entries of both files: "Sport: " + sport (a whole sport) or
// sport + " / " + series.
inline constexpr const char* OnlyFilterFileName = "FiltrPouze.txt";
QString FilterFilePath(Session& S, bool pouze);
// The lines of one of the two files, each repeated line once, in file order.
QStringList ReadFilterFile(Session& S, bool pouze);
// Rewrites the file with the lines as given, one per line, in Windows-1250.
bool WriteFilterFile(Session& S, bool pouze, const QStringList& lines);
QString SportFilterLine(const QString& sport);
// Whether a season of sport `sport` and series `serie` passes the filter lists.
bool PassesUnpackFilter(const QStringList& LFiltr, const QStringList& LFiltrPouze, const QString& sport,
                        const QString& serie);
