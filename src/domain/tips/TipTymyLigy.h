#pragma once
// "Więcej rozgrywek" of the tipping window: the team boxes hold the teams of the season's whole
// league (the main window's league-team list), with sports of single players only those up to
// a place on the league's ranking ladder when asked.
#include <QString>
#include <vector>

class Session;

struct TTymLigy {
    QString Jmeno;
    int Kod = 0;
};

// The main window's list of the league's teams, in its order; empty without the main window.
std::vector<TTymLigy> TymyLigyHlavnihoOkna(Session& S, int Liga);

// The teams whose ladder place at `dnes` lies from 1 to `doPoradi`; all of them without
// `filtr`. The whole league is ranked in one pass, so the ladder lookups run limited.
std::vector<TTymLigy> TymyDoPoradi(Session& S, const std::vector<TTymLigy>& tymy, int Liga, bool filtr, int doPoradi, double dnes);
