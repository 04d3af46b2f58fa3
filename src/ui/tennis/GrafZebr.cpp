/*
 * Draws a player's ranks and points as two area series over the same x positions, with one of them
 * visible. Data is loaded by Vymaz followed by PridejBod for each snapshot; these do not fit the
 * value axis, so a load must end with UkazPoradi or PrizpusobOsu. The ticked menu action is the
 * single record of which series is shown, and the axis range and labels are derived from it.
 */
#include "ui/tennis/GrafZebr.h"

#include "ui/standings/GrUmist.h"

#include <QAction>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMenu>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

TGrafZebricek::TGrafZebricek(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("GrafZebr"));
    setCaption(QStringLiteral("Pozycja w drabince"));
    HelpContext = 85;
    resize(760, 460);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* chart = new QChart;
    chart->legend()->setVisible(true);
    Graf = new QChartView(chart, this);
    Graf->setObjectName(QStringLiteral("Graf"));
    Graf->setRenderHint(QPainter::Antialiasing);
    l->addWidget(Graf);
    // The lines carry the values and are only the upper edges of the areas; they are not added to
    // the chart themselves.
    Poradi = new QLineSeries(this);
    Body = new QLineSeries(this);
    SerPoradi = new QAreaSeries(Poradi);
    SerPoradi->setName(QStringLiteral("Rank."));
    SerBody = new QAreaSeries(Body);
    SerBody->setName(QStringLiteral("Punkty"));
    chart->addSeries(SerPoradi);
    chart->addSeries(SerBody);
    OsaX = new QCategoryAxis;
    OsaX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    OsaX->setLabelsAngle(-60);
    OsaY = new QValueAxis;
    OsaY->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(OsaX, Qt::AlignBottom);
    chart->addAxis(OsaY, Qt::AlignLeft);
    // Qt attaches an axis only when series and axis are already in the same chart, so this follows
    // addSeries and addAxis.
    for (QAreaSeries* s : {SerPoradi, SerBody}) {
        s->attachAxis(OsaX);
        s->attachAxis(OsaY);
    }
    // The pop-up menu: exactly one series ticked and shown.
    Graf->setContextMenuPolicy(Qt::ActionsContextMenu);
    MBody = new QAction(QStringLiteral("Punkty"), this);
    MBody->setObjectName(QStringLiteral("MBody"));
    MBody->setCheckable(true);
    MPoradi = new QAction(QStringLiteral("Rank."), this);
    MPoradi->setObjectName(QStringLiteral("MPoradi"));
    MPoradi->setCheckable(true);
    MDruk = new QAction(QStringLiteral("Druk"), this);
    MDruk->setObjectName(QStringLiteral("MDruk"));
    Graf->addActions({MBody, MPoradi, MDruk});
    connect(MBody, &QAction::triggered, this, [this] { UkazPoradi(false); });
    connect(MPoradi, &QAction::triggered, this, [this] { UkazPoradi(true); });
    connect(MDruk, &QAction::triggered, this, [this] { Tisk(); });
    UkazPoradi(false);
    FormCreate();
}

void TGrafZebricek::FormClose(TCloseAction& action)
{
    // The callback may be empty. It runs before the form is given up for deletion, so the holder
    // of a pointer can drop it in time.
    if (PriZavreni)
        PriZavreni();
    action = caFree;
}

void TGrafZebricek::Vymaz()
{
    Poradi->clear();
    Body->clear();
    popisyPoradi_.clear();
    popisyBodu_.clear();
    popisyOsy();
}

void TGrafZebricek::PridejBod(const QString& popisPoradi, int poradi, const QString& popisBodu, double body)
{
    // The count before appending is the new x, so points lie at 0, 1, 2 and so on, evenly spaced
    // whatever the dates. Both series and both label lists grow together; label i belongs to x =
    // i.
    const int x = Poradi->count();
    Poradi->append(x, poradi);
    Body->append(x, body);
    popisyPoradi_ << popisPoradi;
    popisyBodu_ << popisBodu;
}

int TGrafZebricek::PocetBodu() const
{
    return Poradi->count();
}

bool TGrafZebricek::ZobrazenoPoradi() const
{
    return MPoradi->isChecked();
}

void TGrafZebricek::popisyOsy()
{
    // Old categories must go first. Qt wants unique labels with rising values, so the labels given
    // to PridejBod should differ from one another.
    for (const QString& l : OsaX->categoriesLabels())
        OsaX->remove(l);
    const QStringList& popisy = ZobrazenoPoradi() ? popisyPoradi_ : popisyBodu_;
    for (int i = 0; i < popisy.size(); ++i)
        OsaX->append(popisy[i], i);
    // Half a step is left at each side: three points give -0.5 to 2.5, no points -0.5 to 0.5.
    OsaX->setRange(-0.5, std::max<qsizetype>(1, popisy.size()) - 0.5);
}

void TGrafZebricek::UkazPoradi(bool poradi)
{
    // The ticks are set first because PrizpusobOsu reads them. setChecked() does not emit
    // triggered, so this does not call itself, and clicking the ticked item ticks it again.
    MPoradi->setChecked(poradi);
    MBody->setChecked(!poradi);
    SerPoradi->setVisible(poradi);
    SerBody->setVisible(!poradi);
    // Rank 1 at the top.
    OsaY->setReverse(poradi);
    PrizpusobOsu();
}

void TGrafZebricek::PrizpusobOsu()
{
    const QLineSeries* s = ZobrazenoPoradi() ? Poradi : Body;
    double min = 0, max = 1;
    for (int i = 0; i < s->count(); ++i) {
        const double y = s->at(i).y();
        if (i == 0 || y < min)
            min = y;
        if (i == 0 || y > max)
            max = y;
    }
    // Equal values or no values would give an axis without height. A constant rank of 5 becomes 5
    // to 6 here and, with the margins below, 4 to 7.
    if (max <= min)
        max = min + 1;
    // The area fills down to 0 for points and from the top for ranks.
    OsaY->setRange(ZobrazenoPoradi() ? std::max(0.0, min - 1) : 0.0, max + (ZobrazenoPoradi() ? 1 : 0));
    popisyOsy();
}

bool TGrafZebricek::Tisk(const QString& Pdf)
{
    return TiskniNaSirku(Graf, Pdf);
}
