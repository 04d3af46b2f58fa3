#pragma once
// Played and won matches of a doubles pair in a date range, behind a tennis player's doubles
// win percentage.

class Session;

// Adds the pair's played matches dated from firstDay to lastDay (both included), as the home
// side and as the away side, to `matches`, and those it won to `wins`. `sport` chooses the
// match table counted (tennis matches may be kept apart).
void CountPairMatches(Session& S, int pair, int& wins, int& matches, double firstDay, double lastDay, int sport);

// A tennis player's doubles record over the date range: the played matches of every pair in
// which the player is the first or the second player, in the match table of `sport`.
// `percent` is round(wins x 100 / matches), 0 without matches.
void DoublesWinPercent(Session& S, int player, int& percent, int& wins, double firstDay, double lastDay, int sport);
