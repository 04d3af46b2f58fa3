#pragma once
// Page "Deble" of the tipping window: the earlier meetings of two tennis players, in doubles on
// opposite sides (each with any partner) and in singles.
#include <QString>
#include <vector>

// One meeting row as the page lists it, A being the player whose meetings are listed.
struct TSetkaniHracu {
    double Datum = 0;
    int KodZapasu = 0;
    // 0 doubles not won by A's side, 1 doubles won, 2 singles not won by A, 3 singles won.
    int Vysledek = 0;
    // 0 A's side at home, 1 A's pair away in doubles, 2 A away in singles.
    int Strana = 0;
    QString Texty[5];  // date, A's partner (or A), B's partner (or B), set scores from A's side, surface
};

struct TSetkaniHracuSeznam {
    std::vector<TSetkaniHracu> Radky;  // oldest first
    int WA = 0, WB = 0;                // played meetings with A's side at home / away
    QString HlavickaA, HlavickaB;      // "A +", "B +"
};

// The meetings of players A and B before day Limit, from day Od on (0: no lower bound), in the
// tennis match table `tabulka`; doubles and singles as chosen.
TSetkaniHracuSeznam VzajemneZapasyHracu(const QString& tabulka, int A, int B, double Limit, double Od, bool ctyrhry,
                                        bool dvouhry);
