#pragma once
// Tips by team: the groups a tip counts in by the side it backs and that side's odds.

// Groups of the team summary after group 0 (all).
enum TStranaTipu { StranaD = 1, StranaV = 2, FavoritD = 3, FavoritV = 4, OutsiderD = 5, OutsiderV = 6 };

// The favourite (true) or outsider (false) group of a side with these odds; none when between
// the limits or without odds.
int SkupinaKurzu(bool domaci, double kurs, double kFavorit, double kOutsider);
