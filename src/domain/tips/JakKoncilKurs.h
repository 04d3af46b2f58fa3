#pragma once
// How odds ended: among the earlier played matches of the offered match's competition, how
// many ended with a home win, a draw and an away win when the bookmaker offered about the
// same odds for the same tip.
#include <QString>

class Session;

struct TJakKoncilKurs {
    int Domaci = 0, Remiza = 0, Hoste = 0;
    QString Text;      // the result line, or "Dosud nenastalo"
    QString Titulek;   // "V soutěži - tip x, kurs y"
};

// The tolerance of odds Kurs in hundredths: round(4 × Kurs) + 0.1, halves to even.
double ToleranceKursu(double Kurs);
// The computation of TFJakKoncilKurs::Spocti: tip code 1..6, the offered match's date, odds and
// code, the bookmaker.
TJakKoncilKurs SpoctiJakKoncilKurs(Session& S, int Tip, double Datum, double Kurs, int Zapas, int Kancelar);
