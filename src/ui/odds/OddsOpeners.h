#pragma once
// The one-bookmaker odds window as the lists open it.
class Session;

// The one-bookmaker odds window (125) on the match for `homeTeam`'s side, for `bookmaker` only,
// shown and brought to the front; nothing when the window is not registered or the match unknown.
void ShowMatchOddsOneBookmaker(Session& S, int match, int homeTeam, int bookmaker);
