#pragma once
// The best rated players of a round: the players of the round's matches with the three highest
// marks of their line-ups.
#include <QList>
#include <QStringList>

class Session;

// The groups of the best marks (stored doubled in the line-up byte): per distinct value among
// the three highest, the mark on its first player's line ("7  Novák, Jan"), "    " before each
// further name, an empty line between groups.
QStringList NejlepsiHraciZapasu(Session& S, const QList<int>& Zapasy);

// The matches of a round of the season, in the season's match order.
QList<int> ZapasyKola(Session& S, int Soutez, int Kolo);
