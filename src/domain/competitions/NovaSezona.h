#pragma once
// The first season of a competition that has none to copy: its identity, its year and name,
// and the rules its sport gives a new competition.

class Session;
namespace zdb { class Table; }

// Fills the seasons table's row being inserted: the league's sport, the league, the competition
// and the year; the name is the competition's name and the year; the rules come from the sport's
// defaults (draw, home and away, extra time, play-off only, no matches, tipping, points for a
// win, what is recorded for its matches) and its first tip setting; goal difference then goals
// scored break ties; dates and rounds are entered. False (nothing set) when the league or the
// competition is unknown.
bool VyplnPrvniSezonu(Session& S, zdb::Table& souteze, int liga, int sout, int rok);
