#pragma once
// How one cell of the offer grid is painted, as a pure function of the row's column texts (the
// grid's fixed indexes 0 to 57), the options and the colour settings: background, text colour
// and style; the gradient of a row; the odds-change arrows of an odds cell. Colours are in the
// settings' encoding (red + 256 x green + 65536 x blue, negative for a system colour).
#include <QStringList>
#include <array>

struct TBarvy;

struct TBunkaNabidky {
    int Pozadi = -16777211;  // clWindow
    int Text = 0;            // black
    bool Tucne = false, Kurziva = false, Podtrzene = false;
    bool operator==(const TBunkaNabidky&) const = default;
};

struct TVolbyBarev {
    bool BarvyZondal = false;        // the program's own scheme: no tip or place backgrounds
    bool BDomaci = false;            // teams of the competition's country marked
    bool BarvaTipy = false;          // tips coloured by their outcome
    bool K110 = false;               // odds columns 1, 10, 0, 02, 2, 12 (else 1, 0, 2, 10, 02, 12)
    bool ZakladniKurz = true;        // SKursu on the plain kind (index below 1)
    bool ZvyraznitKonecny = false;   // MZvyraznitKonecny: the final result marks the winner
    bool VasTipPodleVysledku = true; // SKursu has no item, or its kind is at most 1: the user's tip is judged
    bool Vzajemne = false;           // head-to-head in use and VzajDomaci unchecked
    bool NejKur = false, VetPrum = false;  // CBAnalyzovat with NejKur / VetPrum
    bool Barevne = false;            // CBBarevne: the outcome most tipped on the web
    bool KursyZJine = false;         // CBKursyZJine
};

// Odds of the row's match by outcome 1, 10, 0, 02, 2, 12: its own (K), the best (M), the average (P).
struct TKurzyRadku {
    std::array<double, 6> K{}, M{}, P{};
};

struct TRadekBarvy {
    QStringList Sloupce;          // the texts of columns 0 to 57
    bool Vybrany = false;         // current or selected row
    bool TipVseOtevrena = true;
    bool DomaciZeZeme = false;    // the home team's nationality is the competition's country
    bool HosteZeZeme = false;
    const TKurzyRadku* Kurzy = nullptr;  // read only with NejKur or VetPrum
};

// The outcome (0 "1", 1 "10", 2 "0", 3 "02", 4 "2", 5 "12") of odds column 21..26, -1 for another.
int VysledekSloupceKurzu(int sloupec, bool K110);
// The odds column of an outcome.
int SloupecKurzu(int vysledek, bool K110);

// The winner code of the row: 1 home, 2 away, 0 draw, -1 no result.
int VitezRadku(const QStringList& sloupce, const TVolbyBarev& v);

// Header row (grid row 0) aside, the look of column `sloupec` of a row.
TBunkaNabidky BarvaBunky(const TRadekBarvy& r, int sloupec, const TBarvy& b, const TVolbyBarev& v);

struct TGradientBunky {
    int Color = -1, ColorTo = -1, ColorMirror = -1, ColorMirrorTo = -1;  // -1: left as it is
};
TGradientBunky GradientBunky(const QStringList& sloupce, bool vybrany, bool anoGradient, const TBarvy& b);

// The arrows an odds cell draws from the row's odds-change bits (column 45).
struct TSipkyKurzu {
    bool Dolu = false, Nahoru = false;
};
TSipkyKurzu SipkyKurzu(int navyseni, int sloupec, bool K110);
