#pragma once
// The referees table: per referee (or per delegate) of a season, or of all seasons of its league
// and label, the matches officiated, the marks, how the matches ended and the cards shown.
#include <QList>
#include <QString>
#include <QStringList>

class Session;

// Computes the figures of the officials of the seasons into TABROZ, emptied first, in one
// transaction. Each season's cards come from its own card columns of the players' tables, or
// from the line-ups when it has none.
void SpoctiTabulkuRozhodcich(Session& S, const QList<int>& souteze);

// The seasons the table covers: the season alone, or with `zLigy` every season of its league
// and label.
QList<int> SoutezeTabulkyRozhodcich(Session& S, int soutez, bool zLigy);

// The sort items of "Ustawiać według" and the order each one gives (empty: by name).
const QStringList& RazeniRozhodcich();
QString PoradiRozhodcich(int polozka);
