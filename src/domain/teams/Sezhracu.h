#pragma once
// What the line-up picker reads: the players a side can field on a day, the previous match of
// the side in the season and what the season records.
#include "store/Lookups.h"

class Session;

// The side's squad of the day (HRALI), else its club players (HRACI); text "surname, first
// name", code of each: the player.
TCodedList HraciProSestavu(Session& S, int tym, double datum);
// The side's match before `zapas` in the order of the season's matches (date, time, code):
// its code, 0 when `zapas` is the side's first, -1 when `zapas` is not in the season.
int PredchoziZapasTymu(Session& S, int soutez, int zapas, int tym);
// The season's CoZadat bits (what is entered with a match); 0 for no season.
int CoZadatSouteze(Session& S, int soutez);
