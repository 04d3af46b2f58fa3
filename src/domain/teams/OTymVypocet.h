#pragma once
// The club window's squad list as data: the players of a period under the headings of their
// playing positions, with shirt numbers.
#include "store/Lookups.h"

#include <QString>
#include <vector>

class Session;

// One player of a squad list before it is placed: code, "surname, first name", position and
// the shirt number of his membership in the period (0 none).
struct TClenSoupisky {
    int Kod = 0;
    QString Jmeno;
    int KPost = 0;
    int Dres = 0;
};
// One item of the squad list: a heading carries -(position code) - 100, a player his code.
struct TPolozkaSoupisky {
    QString Text;
    int Objekt = 0;
    bool operator==(const TPolozkaSoupisky&) const = default;
};
// The squad list: the headings of `posty` (texts and codes, in order), then each player (in
// the order given) after his heading among the names below his, players of position 0 on top;
// a player whose position has no heading is left out. With `sDresy` a shirt number above 0
// goes in front of the name.
std::vector<TPolozkaSoupisky> SestavSoupisku(const TCodedList& posty, const std::vector<TClenSoupisky>& hraci,
                                             bool sDresy);
// The item text of a player: "23  Černý, Pavel", or the name alone for a number below 1.
QString TextClena(const QString& jmeno, int dres);
// Compares names as the squad list does (case-insensitive, Czech).
int PorovnejJmena(const QString& a, const QString& b);

// The team's players in name order, each once: with `zHrali` those whose membership overlaps
// od..d (the first such membership gives the number), else the club's playing members.
std::vector<TClenSoupisky> NactiClenySoupisky(Session& S, int tym, bool zHrali, double od, double d);
