#pragma once
// Openers of a few shared windows that many windows show: the notes of a team, the match
// entry, the internet links, the map, the odds of a match, and a competition's display (its
// bracket, or its league table as it was before a match with the teams marked). The windows
// are made through the form registry; one whose factory is not registered yet is not opened
// and nothing is raised.
#include "ui/odds/OddsWindows.h"

class QWidget;
class Session;
class TViceKursuOkno;

inline constexpr int OdkazyIntFormNumber = 134;
inline constexpr int MapaFormNumber = 121;
inline constexpr int ViceKursuFormNumber = 124;

// Shows the notes window positioned on the team; nothing for a code of 0 or less.
void ShowTeamNotes(int team);
// Whether the team's notes hold more than 6 bytes; false for a code below 1 or not in the
// team register.
bool TeamHasNotes(int team);
// The club window on a team of a sport, all its seasons, shown; false when it cannot be made.
bool ShowClubWindow(int team, int sport);
// The club window anew on a team, modal, for adding a player: a visible one is closed first so
// that it comes up on this team; false when the window cannot be made.
bool ShowClubWindowModal(int team, int sport, bool jednaSOutez);
// Make the window when it does not exist; neither shows it.
QWidget* EnsureMatchEntryForm();
QWidget* EnsureLinksWindow();
// The links window on a team's pages; `klikej` opens its first link. False when the window
// cannot be made.
bool ShowTeamLinks(int team, const QString& title, bool klikej);
QWidget* EnsureMapFormCreated();
TViceKursuOkno* EnsureOddsFormCreated();

// Shows a season: a knock-out-only season in the bracket window, any other in the league
// table, restricted to the day before `date` when the table is to show the state before the
// match, with `team1` and `team2` marked (codes above 0). `odkud` tells the table who opened it
// (1 the competition display, 0 the match list); `prostredi` 0, 1, 2 sets its total, home or away
// table (-1 leaves it).
void ShowCompetitionTable(int competition, int team1, int team2, double date, int odkud = 1, int prostredi = -1);

// Hooks that do nothing; windows call them at fixed points.
void EmptyHook();
void EmptyOddsHook();

// ---- the odds window (form numbers 124, 161, 162) ----
void ShowMatchOdds(Session& S, int match, int homeTeam);
void ShowMatchOddsHome(Session& S, int match, int homeTeam);
void ShowMatchOddsAway(Session& S, int match, int homeTeam);
void HideOddsWindow();
