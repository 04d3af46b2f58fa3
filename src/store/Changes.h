#pragma once
// What changed in the data of one Session. Whoever writes emits; windows that show the data
// subscribe and refresh themselves, instead of being called by name.
#include <QObject>

class Changes : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Matches of a season were added, changed or deleted (0: of several seasons).
    void matchesChanged(int season);
    // A season's matches were loaded into a matches buffer (the match list redraws).
    void seasonLoaded(int season);
    // A player moved from one club to another (the squads of both change).
    void transferMade(int fromTeam, int toTeam);
    // Players joined or left a team's squad.
    void squadChanged(int team);
    // Seasons or competitions were added, changed or deleted.
    void seasonsChanged();
    // A season was deleted with everything that hung on it.
    void seasonDeleted(int season);
    // Users' tips were stored or deleted.
    void tipsChanged();
    // Odds or bookmakers changed.
    void oddsChanged();
    // Another bookmaker became the program's current one (the main window shows it and marks
    // its offer as not ready).
    void bookmakerChanged(int bookmaker);
    // Whether the current bookmaker has special odds of matches not yet played.
    void specialOddsChecked(bool present);
    // Whether the current bookmaker has special offers from today on: of the chosen sport, of
    // the current competition, at all.
    void specialOffersChecked(bool sport, bool competition, bool any);
    // Tickets or their items changed.
    void ticketsChanged();
    // The settings were changed and stored.
    void settingsChanged();
    // Something in the data that the user should know of (a damaged file found while reading,
    // a count found by a run): `kind` 0 information, 1 warning, 2 error. The windows show it.
    void problemFound(const QString& text, int kind);
    // A database file was found damaged (SQLite's findings in `detail`); sent once per
    // connection. Nothing is written to the file any more.
    void databaseDamaged(const QString& file, const QString& detail);
};
