/*
 * Draws a pie of eight percentages with its legend at the right; the constructor builds an empty
 * series, and Nastav replaces the slices.
 */
#include "ui/tennis/Bilance.h"

#include "domain/tennis/OTenis.h"
#include "ui/FormRegistry.h"

#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>

TBilanceTenis::TBilanceTenis(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("BilanceTenis"));
    setCaption(QStringLiteral("Bilans"));
    resize(520, 420);
    auto* l = new QVBoxLayout(this);
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignRight);
    SPst = new QPieSeries(chart);
    SPst->setObjectName(QStringLiteral("SPst"));
    chart->addSeries(SPst);
    Graf = new QChartView(chart, this);
    Graf->setObjectName(QStringLiteral("Graf"));
    Graf->setRenderHint(QPainter::Antialiasing);
    l->addWidget(Graf);
}

// PopiskyKolace must give at least eight texts, since value i takes text i: a 25 becomes that text
// followed by 25%.
void TBilanceTenis::Nastav(const std::array<int, 8>& hodnoty)
{
    SPst->clear();
    const QStringList popisky = PopiskyKolace();
    for (size_t i = 0; i < hodnoty.size(); ++i) {
        QPieSlice* s = SPst->append(popisky[qsizetype(i)] + QString::number(hodnoty[i]) + QLatin1Char('%'), hodnoty[i]);
        // A zero slice stays in the series, only its label on the pie is hidden.
        s->setLabelVisible(hodnoty[i] > 0);
    }
}

void RegisterBilanceTenis()
{
    RegisterFormFactory(BilanceTenisFormNumber, [] { return new TBilanceTenis; });
}
