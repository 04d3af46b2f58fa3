#pragma once
// The plain part of the match values window: a value as its lists show it, and the deletion of
// a match's values when the match goes.
#include <QString>

class Session;

// A value as the window lists it: Kolik padded or cut to 4 characters, or for a time kind
// (minutes before the decimal point, seconds as two decimals) "m:ss" in 6.
QString TextHodnoty(double kolik, bool cas);

// Every value of the match under the kinds active in the season, for all teams.
void SmazHodnHracu(Session& S, int ISoutez, int IZapas);
