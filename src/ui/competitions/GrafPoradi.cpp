/*
 * Draws a team's standing through a season as a line, one point per stored snapshot, on a chart
 * owned by the caller. The same chart can be filled repeatedly: the series and suitable axes are
 * reused, while points and labels are replaced.
 */
#include "ui/competitions/GrafPoradi.h"

#include "store/Lookups.h"
#include "store/DataVse.h"
#include "domain/competitions/GrafPoradi.h"
#include "ui/competitions/CompetitionWindows.h"
#include "store/Session.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

namespace {

// Returns the chart's axis of the wanted type on that side, or replaces whatever stands there.
// removeAxis hands ownership back, hence the delete, and a new axis must belong to the chart
// before a series can attach to it.
template <class Axis>
Axis* osa(QChart* chart, QLineSeries* series, Qt::Alignment where)
{
    for (QAbstractAxis* a : chart->axes(where == Qt::AlignLeft ? Qt::Vertical : Qt::Horizontal))
        if (auto* x = qobject_cast<Axis*>(a))
            return x;
    for (QAbstractAxis* a : chart->axes(where == Qt::AlignLeft ? Qt::Vertical : Qt::Horizontal)) {
        chart->removeAxis(a);
        delete a;
    }
    auto* x = new Axis(chart);
    chart->addAxis(x, where);
    series->attachAxis(x);
    return x;
}

}  // namespace

void ChartTeamPositions(QChart* chart, int season, int team)
{
    if (!chart || !Ses().Data)
        return;
    QLineSeries* series = nullptr;
    if (!chart->series().isEmpty())
        series = qobject_cast<QLineSeries*>(chart->series().first());
    if (!series) {
        series = new QLineSeries(chart);
        chart->addSeries(series);
    }
    series->clear();
    series->setName(QStringLiteral("Pořadí"));
    series->setPointsVisible(true);

    auto* y = osa<QValueAxis>(chart, series, Qt::AlignLeft);
    const TPoradiVSezone poradi = PoradiTymuVSezone(Ses(), season, team);
    // Reversed, so first place is at the top. The upper bound is at least 2, which keeps the range
    // from collapsing to a point when there are fewer than two teams.
    y->setRange(1, std::max(poradi.Tymu, 2));
    y->setReverse(true);
    y->setLabelFormat(QStringLiteral("%d"));
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(1);
    y->setTickInterval(1);

    auto* x = osa<QCategoryAxis>(chart, series, Qt::AlignBottom);
    // Old labels have to go first, because the axis ignores an appended label it already holds.
    for (const QString& label : x->categoriesLabels())
        x->remove(label);
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);

    const int aktualni = SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
    const bool kola = aktualni > 0 && CompetitionHasRounds(Ses(), aktualni);
    int i = 0;
    for (const TBodPoradi& bod : poradi.Body) {
        series->append(i, bod.Poradi);
        // Category labels must differ; a repeated one gets a thin space.
        QString unique = bod.Popis(kola);
        while (x->categoriesLabels().contains(unique))
            unique += QChar(0x2009);
        x->append(unique, i);
        ++i;
    }
    // Five snapshots give 0 to 4; none or one still gives 0 to 1, so the axis has a width.
    x->setRange(0, std::max(i - 1, 1));
}
