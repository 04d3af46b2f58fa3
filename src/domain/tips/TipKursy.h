#pragma once
// Computed odds (page "Kursy" of the tipping window): how the competition's played matches
// ended when the current bookmaker's odds were close to given odds, and the odds that
// follow from those counts.
#include <QString>
#include <vector>

class Session;

// What one run looks at: the seasons of a competition up to a season number, the reference
// odds of the outcomes 1, 10, 0, 02, 2 (tip codes 1 to 5) of which the checked ones must lie
// within the tolerance, and the fixture's pair.
struct TKursyDotaz {
    int Sout = 0;        // the competition its seasons share
    int Sezona = 0;      // season number of the current season
    int KodSport = 0;    // chooses the match table
    int Sezon = 1;       // seasons searched, the current one included
    double Ref[5] = {};  // FK1, FK10, FK0, FK02, FK2
    bool Pouzit[5] = {}; // OK1 ... OK2
    double Odchylka = 0.05;
    double DoDatumu = 0;  // later days are skipped
    int Zapas = 0;        // the fixture itself is skipped
    int Domaci = 0, Hoste = 0;
};

struct TKursyPolozka {
    QString Text;
    int KodZapasu = 0;
};

// One list of the page with its home wins, draws and away wins.
struct TKursySeznam {
    std::vector<TKursyPolozka> Polozky;
    int Vyhry = 0, Remizy = 0, Prohry = 0;
    // "home wins - draws - away wins"
    QString Bilance() const;
    // "1 : x   -   10 : x   -   0 : x   -   02 : x   -   2 : x"; empty without items.
    QString Kursy() const;
};

struct TKursyVysledek {
    TKursySeznam Tym, HTym, Vse;  // FKTym, FKHTym, FKVse
};

// The number of matches divided by the count; 0 when the count is 0.
double SpoctenyKurs(int pocet, int kolik);
// The three lists of a run (the computation of TTipovani::VyhodnotKursy).
TKursyVysledek SpoctiKursy(Session& S, const TKursyDotaz& dotaz);
