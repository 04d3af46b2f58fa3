#pragma once
// Pages "Przeciw innym" and "Miesiace" of the tipping window: both teams' records against
// their common opponents, and by calendar month.
#include "domain/common/TeamBalance.h"
#include "domain/tips/TipBilance.h"

#include <QString>
#include <functional>
#include <vector>

class Session;

struct TProtiZaznam {
    int Souper = 0;
    int Zapasu = 0, Vyher = 0, Remiz = 0, Proher = 0, Dali = 0, Dostali = 0;
};

// Which rows of a team's list count (the window's filters as the balance engine reads them).
struct TProtiKontext {
    int ZapasLosu = 0;
    double DoDatumu = 0;
    bool JenAktualni = false;
    int Soutez = 0;
    bool JenPlayOff = false;
    std::function<bool(int)> SoutezVybrana;
    const TKriteria* Kriteria = nullptr;  // part mode when on page "Część meczu"
};

// A team's opponents in order of first appearance with its record against each.
std::vector<TProtiZaznam> SouperiTymu(Session& S, const std::vector<TRadekZapasu>& radky, int tym,
                                      const TProtiKontext& k);

struct TProtiRadek {
    int Souper = 0;
    TProtiZaznam Dom, Hos;
};
// The common opponents in the home team's order; the totals in `soucet`.
std::vector<TProtiRadek> SpolecniSouperi(const std::vector<TProtiZaznam>& dom, const std::vector<TProtiZaznam>& hos,
                                         TProtiRadek& soucet);

// "5x  2 - 1 - 2" (without draws "5x  2 - 2"); the success "50%".
QString ProtiText(const TProtiZaznam& z, bool remizy);
QString ProtiUspesnost(const TProtiZaznam& z);

// The months grid's three cells of one month balance (empty without matches).
struct TMesicText {
    QString Zaznam, Body, Uspesnost;
};
TMesicText MesicText(const TBilanceTymu& b, bool remizy, int zaVyhru, int zaVyhruP, int zaRemizu, int zaProhruP);
