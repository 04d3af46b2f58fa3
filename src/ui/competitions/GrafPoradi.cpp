#include "ui/competitions/GrafPoradi.h"

#include "store/Lookups.h"
#include "store/DataVse.h"
#include "platform/db/Query.h"
#include "ui/competitions/CompetitionWindows.h"
#include "store/Session.h"

#include <QCategoryAxis>
#include <QChart>
#include <QDate>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>

namespace {

// A Delphi day number as the system's short date.
QString kratkeDatum(double den)
{
    const QDate d = QDate(1899, 12, 30).addDays(qint64(den));
    return QLocale().toString(d, QLocale::ShortFormat);
}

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
    const int tymu = Ses().Data->DBZon.scalar(QStringLiteral("SELECT COUNT(*) FROM Tymy WHERE Soutez = ?"), {season}).toInt();
    y->setRange(1, std::max(tymu, 2));
    y->setReverse(true);
    y->setLabelFormat(QStringLiteral("%d"));
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(1);
    y->setTickInterval(1);

    auto* x = osa<QCategoryAxis>(chart, series, Qt::AlignBottom);
    for (const QString& label : x->categoriesLabels())
        x->remove(label);
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);

    const int aktualni = SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
    const bool kola = aktualni > 0 && CompetitionHasRounds(Ses(), aktualni);
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT s.Kolo, s.Datum, t.Poradi FROM SeznTab s JOIN TabDat t ON t.Kod = s.Kod "
                            "WHERE s.KodSouteze = ? AND t.KodTymu = ? ORDER BY s.Datum, s.Kod"));
    q.setParams({season, team});
    q.open();
    int i = 0;
    for (; !q.eof(); q.next(), ++i) {
        series->append(i, q.field(QStringLiteral("Poradi")).asInt());
        const QString label = kola ? QStringLiteral("%1.k.").arg(q.field(QStringLiteral("Kolo")).asInt())
                                   : kratkeDatum(q.field(QStringLiteral("Datum")).asFloat());
        // Category labels must differ; a repeated one gets a thin space.
        QString unique = label;
        while (x->categoriesLabels().contains(unique))
            unique += QChar(0x2009);
        x->append(unique, i);
    }
    x->setRange(0, std::max(i - 1, 1));
}
