#pragma once
// Played and won matches of a doubles pair in a date range, behind a tennis player's doubles
// win percentage.
#include <functional>

// The sport of the tipping window's competition (its match table is the one counted); the
// tipping window installs it. Unset: sport 0, the main match table.
extern std::function<int()> TippingCompetitionSport;

// Adds the pair's played matches dated from firstDay to lastDay (both included), as the home
// side and as the away side, to `matches`, and those it won to `wins`.
void CountPairMatches(int pair, int& wins, int& matches, double firstDay, double lastDay);
void CountPairMatches(int pair, int& wins, int& matches, double firstDay, double lastDay, int sport);

// A tennis player's doubles record over the date range: the played matches of every pair in
// which the player is the first or the second player. `percent` is round(wins x 100 / matches),
// 0 without matches.
void DoublesWinPercent(int player, int& percent, int& wins, double firstDay, double lastDay);
