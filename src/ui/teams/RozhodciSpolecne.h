#pragma once
// What the referee and delegate windows share of the main window: its current season and
// league. Persons' names are in the domain's part of the same name.
#include "domain/teams/RozhodciSpolecne.h"

class Session;

// The main window's current season (0 without one) and its league (-1 unknown).
int RozhodciAktualniSoutez(Session& S);
int RozhodciAktualniLiga(Session& S);
