/*
 * Puts the six result-series texts of a team on a window's labels; both entry points differ only
 * in the flag that asks for the opponent's view.
 */
#include "ui/common/TeamBalance.h"

#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QLabel>

namespace {
// Text f goes to label f, so the arrays below must list their labels in the order in which
// TeamSeriesTexts returns its texts. A null label is skipped, for windows that show only some
// series.
void showTexts(const std::array<QString, 6>& t, QLabel* const (&labels)[6])
{
    for (int f = 0; f < 6; ++f)
        if (labels[f])
            labels[f]->setText(t[f]);
}
}  // namespace

void ShowTeamSeries(Session& S, const TBilanceTymu& b, QLabel* lVyher, QLabel* lBezProhry, QLabel* lBezVyhry,
                    QLabel* lProher, QLabel* lRemiz, QLabel* lBezRemizy)
{
    QLabel* const labels[6] = {lVyher, lBezProhry, lBezVyhry, lProher, lRemiz, lBezRemizy};
    showTexts(TeamSeriesTexts(b, false, S.Settings.PSerie), labels);
}

void ShowTeamSeriesMirrored(Session& S, const TBilanceTymu& b, QLabel* lVyher, QLabel* lBezProhry,
                            QLabel* lBezVyhry, QLabel* lProher, QLabel* lRemiz, QLabel* lBezRemizy)
{
    QLabel* const labels[6] = {lVyher, lBezProhry, lBezVyhry, lProher, lRemiz, lBezRemizy};
    showTexts(TeamSeriesTexts(b, true, S.Settings.PSerie), labels);
}
