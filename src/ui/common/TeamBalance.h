#pragma once
// The labels of a team's result series: the texts of domain/common/TeamBalance on six labels,
// with the best window appended when the settings ask for it (PSerie).
#include "domain/common/TeamBalance.h"

class QLabel;
class Session;

void ShowTeamSeries(Session& S, const TBilanceTymu& b, QLabel* lVyher, QLabel* lBezProhry, QLabel* lBezVyhry,
                    QLabel* lProher, QLabel* lRemiz, QLabel* lBezRemizy);
// The same seen from the opponent's side.
void ShowTeamSeriesMirrored(Session& S, const TBilanceTymu& b, QLabel* lVyher, QLabel* lBezProhry,
                            QLabel* lBezVyhry, QLabel* lProher, QLabel* lRemiz, QLabel* lBezRemizy);
