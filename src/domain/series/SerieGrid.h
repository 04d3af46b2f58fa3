#pragma once
// The series grid as plain data: the headings, the rows with their two integers (team and
// competition), the hidden columns and the status line, for the team list and the competition
// sums alike; the percent view and the comparison the grid sorts its custom columns with.
#include "store/SerieTypes.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class Session;

// What the window's display options say.
struct TSerieZobrazeni {
    int Typ = 0;             // series type 0..8
    bool Serie = false;      // runs view ("Serie") instead of counts ("Ilość")
    bool Procenta = false;   // percent view (counts view only)
    int Linie = 0;           // line id of the chosen goal line
    int MezSouctu = 3;       // the own goal line (line id 0)
    bool CeleBramky = false; // "Całe bramki"
    int MezSouctuH = 3;      // handicap margin
    int CastZapasu = 1;      // game part of type 4 (1..6)
    bool NeChybi = false;    // skip records with missing data
    bool ViceGolu = false;   // type 5: halves compared by their goal sums
    bool ProcCelk = false;   // type 5 and 6: percentages of all matches
    bool RadMax = false;     // rank runs by the longest run
    bool Sport300 = false;   // no "not drawn" series in the longest-run search
};

// Which records are shown and in how many passes.
struct TSerieRozlozeni {
    bool DvaTymy = false;    // the two-team layout: all, the home team at home, the away team away
    int Tym1 = 0, Tym2 = 0;
    int Prostredi = 0;       // the view outside the two-team layout
    bool JenSZapasy = false; // several competitions: records without matches are dropped
};

struct TSerieRadek {
    QString Jmeno;           // column 0
    int Kod = 0;             // integer with column 0 (0 in a competition row)
    int Soutez = 0;          // integer with column 1
    QStringList Bunky;       // columns 1 onward
};

struct TSerieMrizka {
    QStringList Nadpisy;     // columns 1 onward
    int Sloupcu = 0;         // column count with column 0
    std::vector<TSerieRadek> Radky;
    std::vector<int> Skryte; // hidden columns
    QString Stav;            // the status line
};

// The goal-line items of a sport: text and line id, from "Nastavené" to "Sudý / lichý".
std::vector<std::pair<QString, int>> SerieGolovaLinie(int sport);

// The grid of the team list. Records without matches are removed from the list itself when
// the layout asks for it.
TSerieMrizka SerieTymy(Session& S, TTymSerie& list, const TSerieZobrazeni& z, const TSerieRozlozeni& l);
// The grid of the competition sums: every pass lists every competition.
TSerieMrizka SerieSouteze(Session& S, TTymSerieSoutez& list, const TSerieZobrazeni& z, const TSerieRozlozeni& l);

// The percent view of the data rows. The competition grid converts from one row on and empties
// counts of 0; the team grid from two rows on and shows "0%".
void SerieProcenta(TSerieMrizka& m, int typ, bool souteze);

// The grid's own comparison of two cell texts (-1, 0, 1).
int SerieSrovnej(const QString& a, const QString& b, bool radMax);
