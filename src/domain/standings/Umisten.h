#pragma once
// A team's placings over the seasons of its competition (or of every league), or the winner of
// every season, gathered into UMISTENI.DB; the texts of the play-off results.
#include <QString>

class Session;

// What the placings gather: the winners of every season or the seasons of one team, of the
// current season's competition series or of every one of its league, from a year on.
struct TVolbyUmisteni {
    bool Vitezove = false;
    int Tym = 0;
    int Soutez = 0;  // the current season
    bool VsechnyLigy = false;
    bool OdSezony = false;
    int OdRoku = 0;
};
// The team's best place (at the highest level) and best play-off result; 9999, 999 and 9999
// when none (and always for the winners).
struct TNejlepsiUmisteni {
    int Nejlepsi = 9999, NejlepsiUroven = 999, NejlepsiP = 9999;
};
// Fills UMISTENI.DB anew (one transaction).
TNejlepsiUmisteni SestavUmisteni(Session& S, const TVolbyUmisteni& V);

// The text of a play-off result code ("Vítěz", "Finále", ..., "3. kolo", "Předkolo"); empty for others.
QString TextPavouka(int Kod);
// The same text as an SQL expression over the column `Pavouk`.
QString PavoukSql();
