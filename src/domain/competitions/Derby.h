#pragma once
// Derby groups: the members of a grouping that play each other's derbies share a group number.
#include <QList>
#include <QPair>
#include <QString>

class Session;

// The members of the grouping in derby group `derby`: code and name.
QList<QPair<int, QString>> TymyDerby(Session& S, int seskupeni, int derby);
