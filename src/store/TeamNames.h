#pragma once
// The names of many teams at once, for lists that name thousands of teams: TeamName's texts
// (country and doubles pair included) read in one pass over the team table.
#include <QHash>
#include <QString>
#include <vector>

class Session;

QHash<int, QString> TeamNames(Session& S, const std::vector<int>& codes);  // "---" unknown
