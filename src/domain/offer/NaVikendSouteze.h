#pragma once
// Which competitions take part in the offer: the competition lists of the filters folder
// (".sout": "Sport: <sport>" or "<sport> / <competition>" per line) and the test of one
// competition season against the list and the match filter's tennis and result-share options.
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class TFilterModel;
namespace zdb {
class Database;
}

// The list that stands for the competition selected in the main window.
inline const QString SoutezZUvodnihoOkna = QStringLiteral("Soutěž z Úvodního okna");

struct TSeznamSoutezi {
    QSet<int> MuzuSporty;   // sport codes allowed whole
    QSet<int> MuzuSouteze;  // season-independent competition codes (`Sout`)
    QString Chyba;          // a list that could not be read, said for the window
};

// Reads the list at `path` (Windows-1250 or UTF-8). The special name admits `soutHlavnihoOkna`
// alone. Lines naming a sport or competition the database does not know add nothing; a missing
// file leaves both sets empty.
TSeznamSoutezi RozeberFiltrSoutezi(zdb::Database& db, const QString& path, int soutHlavnihoOkna);

// The list names of a filters folder: the special name first, then every ".sout" without its
// extension, sorted.
QStringList NazvySeznamuSoutezi(const QString& slozkaFiltru);

// The season fields the test reads.
struct TSoutezKTestu {
    int Sport = 0, Sout = 0, Liga = 0, Dotace = 0, Povrch = 0;
    bool Prostredi = true;
    double PrV = 0, PrR = 0, PrP = 0;  // shares of home wins, draws, away wins in percent
};

struct TVolbySoutezi {
    bool FiltrSoutezi = false;  // the list is in force
    bool PouzitFiltr = false;   // the match filter is in force
};

// Whether a competition season with matches in the offer's range takes part. `minula` is the
// previous season when there is one (asked for only when the filter tests it).
bool ProjdeSoutez(const TSeznamSoutezi& seznam, const TVolbySoutezi& volby, const TFilterModel& filtr,
                  const TSoutezKTestu& letos, const std::optional<TSoutezKTestu>& minula);

// Whether the test needs the previous season (so the caller looks it up only then).
bool TestujeMinulouSezonu(const TVolbySoutezi& volby, const TFilterModel& filtr);
