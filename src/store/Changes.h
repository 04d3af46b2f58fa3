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
    // Seasons or competitions were added, changed or deleted.
    void seasonsChanged();
    // Users' tips were stored or deleted.
    void tipsChanged();
    // Odds or bookmakers changed.
    void oddsChanged();
    // The settings were changed and stored.
    void settingsChanged();
};
