/*
 * Shows a series' profit as a line chart above a list with one row per point. The data come from
 * outside through Zobraz, which rebuilds the series, both axes and the list; the date controls
 * only hold the wanted range, and a refresh asks the ticket window to draw again. Day labels are
 * thinned out by rozmistiPopisky, which runs after each redraw and whenever the plot area changes.
 * The check box and the two dates are kept in an ini file between uses.
 */
#include "ui/tickets/GrafTik.h"

#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"
#include "ui/common/WindowPlacement.h"
#include "ui/tickets/SeznTik.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLinearGradient>
#include <QLineSeries>
#include <QListWidget>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The part before each dot matches an object name set in the constructor; loading and saving share
// this list.
const QStringList UlozeneVlastnosti = {QStringLiteral("CBOmez.Checked"), QStringLiteral("OdD.Date"),
                                       QStringLiteral("DoD.Date")};

}  // namespace

TFGrafTiketu::TFGrafTiketu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FGrafTiketu"));
    setCaption(QStringLiteral("Zyski / przegrane"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    resize(640, 460);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(0, 0, 0, 0);
    hlavni->setSpacing(2);

    Graf = new QChart;
    Graf->setObjectName(QStringLiteral("Graf"));
    Graf->legend()->setReverseMarkers(true);
    Graf->legend()->hide();
    QLinearGradient prechod(QPointF(0, 1), QPointF(0, 0));  // bottom to top
    // Gradient coordinates run from 0 to 1 across the painted area, so the shading follows any
    // size of the chart.
    prechod.setCoordinateMode(QGradient::ObjectBoundingMode);
    prechod.setColorAt(0, QColor(0xd8, 0xe4, 0xf4));
    prechod.setColorAt(1, Qt::white);
    Graf->setBackgroundBrush(prechod);
    Ser = new QLineSeries;
    Ser->setObjectName(QStringLiteral("Ser"));
    Ser->setColor(Qt::red);
    Ser->setPointsVisible(true);
    Ser->setMarkerSize(3);
    Ser->setPointLabelsVisible(false);
    Graf->addSeries(Ser);
    // The chart owns the series and the view takes over the chart, so neither is deleted by hand.
    Pohled = new QChartView(Graf, this);
    Pohled->setObjectName(QStringLiteral("Pohled"));
    Pohled->setRenderHint(QPainter::Antialiasing);

    auto* panel = new QWidget(this);
    auto* p = new QHBoxLayout(panel);
    p->setContentsMargins(4, 2, 4, 2);
    CBOmez = new QCheckBox(QStringLiteral("Wybrany okres"), panel);
    CBOmez->setObjectName(QStringLiteral("CBOmez"));
    auto datum = [panel](const char* jmeno) {
        auto* d = new QDateEdit(panel);
        d->setObjectName(QLatin1String(jmeno));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("d.M.yyyy"));
        d->setDate(ztext::dayToDate(Today()));
        return d;
    };
    OdD = datum("OdD");
    DoD = datum("DoD");
    SpeedButton1 = new QToolButton(panel);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("↻"));
    SpeedButton1->setToolTip(QStringLiteral("Odśwież"));
    p->addWidget(CBOmez);
    p->addWidget(OdD);
    p->addWidget(new QLabel(QStringLiteral("-"), panel));
    p->addWidget(DoD);
    p->addWidget(SpeedButton1);
    p->addStretch();

    Seznam = new QListWidget(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    Seznam->setFlow(QListView::TopToBottom);
    // Rows fill a column from top to bottom and go on in the next one, 200 pixels further; Adjust
    // lays them out again on resizing.
    Seznam->setWrapping(true);
    Seznam->setResizeMode(QListView::Adjust);
    Seznam->setGridSize(QSize(200, Seznam->fontMetrics().height() + 4));

    auto* delic = new QSplitter(Qt::Vertical, this);
    delic->addWidget(Pohled);
    auto* spodek = new QWidget(delic);
    auto* sp = new QVBoxLayout(spodek);
    sp->setContentsMargins(0, 0, 0, 0);
    sp->setSpacing(0);
    sp->addWidget(panel);
    sp->addWidget(Seznam);
    delic->addWidget(spodek);
    // The stretch factors share out later changes of height, 4 to 1; the sizes below set the
    // starting split.
    delic->setStretchFactor(0, 4);
    delic->setStretchFactor(1, 1);
    delic->setSizes({360, 100});  // the chart takes most of the height
    hlavni->addWidget(delic);

    const IniFile ini(FormStorageFile());
    // Done once the widgets exist but before the date signals are connected, so a restored date is
    // not clamped against the other one while that still holds today's.
    LoadStoredProperties(*this, ini, objectName(), UlozeneVlastnosti);

    connect(Graf, &QChart::plotAreaChanged, this, [this] { rozmistiPopisky(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(CBOmez, &QCheckBox::clicked, this, [this] { CBOmezClick(); });
    connect(OdD, &QDateEdit::dateChanged, this, [this] { OdDChange(); });
    connect(DoD, &QDateEdit::dateChanged, this, [this] { DoDChange(); });
    setPlacementStore(&ConfigPlacement(), QStringLiteral("FGrafTiketu"));
    FormCreate();
}

TFGrafTiketu::~TFGrafTiketu()
{
    OdznacFormular(GrafTiketuFormNumber);
}

void TFGrafTiketu::ulozVlastnosti()
{
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, objectName(), UlozeneVlastnosti);
    ini.save();
}

// The properties are saved whichever action follows, and before it, since caFree gives up the form
// while caHide keeps it with its chart.
void TFGrafTiketu::FormClose(TCloseAction& action)
{
    ulozVlastnosti();
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

void TFGrafTiketu::Zobraz(const std::vector<TBodGrafu>& body, const QString& nazevSerie)
{
    Ser->clear();
    Seznam->clear();
    // removeAxis hands the axis back to the caller, hence the delete. The loop runs over a list
    // returned by value, so removing is no trouble.
    for (QAbstractAxis* a : Graf->axes()) {
        Graf->removeAxis(a);
        delete a;
    }
    // The points follow each other at equal distances, labelled with their day.
    auto* x = new QCategoryAxis;
    // A label stands at its own value, the index of its point, and not in the middle of an
    // interval.
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    popisky_.clear();
    // No computed step is below 1, so 0 makes the next rozmistiPopisky write the labels.
    krokPopisku_ = 0;
    // Starting from 0 keeps the zero line in view: profits of 50 and 120 give a span of 0 to 120.
    double nejmene = 0, nejvice = 0;
    for (size_t i = 0; i < body.size(); ++i) {
        Ser->append(double(i), body[i].Zisk);
        popisky_.push_back(body[i].Popis);
        nejmene = std::min(nejmene, body[i].Zisk);
        nejvice = std::max(nejvice, body[i].Zisk);
        Seznam->addItem(body[i].Radek);
    }
    x->setStartValue(-0.5);
    // Half a step is left free at both ends: five points give -0.5 to 4.5, and no points give -0.5
    // to 0.5.
    x->setRange(-0.5, std::max<double>(0.5, double(body.size()) - 0.5));
    // Profits read in round steps.
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.0f"));
    // A margin of 5 % of the span, at least 1, so that equal values still give a range with some
    // height. A span of 0 to 120 becomes -6 to 126 before rounding.
    const double okraj = std::max(1.0, (nejvice - nejmene) * 0.05);
    y->setRange(nejmene - okraj, nejvice + okraj);
    y->applyNiceNumbers();
    Graf->addAxis(x, Qt::AlignBottom);
    Graf->addAxis(y, Qt::AlignLeft);
    Ser->attachAxis(x);
    Ser->attachAxis(y);
    // Has to follow addAxis, because the method finds the axis through the chart.
    rozmistiPopisky();
    if (Seznam->count() > 0)
        Seznam->setCurrentRow(Seznam->count() - 1);
    setCaption(QStringLiteral("Zisky / ztráty - ") + nazevSerie);
}

// The days stand whole under their points: as many as the plot's width holds side by side,
// the last day always among them.
void TFGrafTiketu::rozmistiPopisky()
{
    auto* x = qobject_cast<QCategoryAxis*>(Graf->axes(Qt::Horizontal).value(0));
    const int n = int(popisky_.size());
    // Until the chart has been laid out its plot area has no width, and 85 % of the view's width
    // stands in for it.
    const double sirka = Graf->plotArea().width() > 0 ? Graf->plotArea().width() : Pohled->width() * 0.85;
    if (!x || n == 0 || sirka <= 0)
        return;
    const QFontMetrics fm(x->labelsFont());
    int nejsirsi = 0;
    for (const QString& p : popisky_)
        nejsirsi = std::max(nejsirsi, fm.horizontalAdvance(p));
    // With 30 points, a widest label of 48 pixels and a gap of 12, a width of 600 gives 30 * 60 /
    // 600 = 3, so every third day is written.
    const int krok = std::max(1, int(std::ceil(n * (nejsirsi + 12) / sirka)));
    // The same step means the same labels, so small size changes cost nothing.
    if (krok == krokPopisku_)
        return;
    // Stored before the labels change: new labels may move the plot area, whose signal calls this
    // method again.
    krokPopisku_ = krok;
    for (const QString& p : x->categoriesLabels())
        x->remove(p);
    // The remainder makes the last point a labelled one: for 30 points and step 3 the labels fall
    // on 2, 5 and so on up to 29. They are appended in rising order, as the axis needs.
    for (int i = (n - 1) % krok; i < n; i += krok) {
        // Category labels must differ: a day that repeats gets an invisible suffix.
        QString popis = popisky_[size_t(i)];
        while (x->categoriesLabels().contains(popis))
            popis += QChar(0x200B);
        x->append(popis, double(i));
    }
}

// The chart has no data source of its own, so without a ticket window nothing happens.
void TFGrafTiketu::SpeedButton1Click()
{
    if (auto* s = ExistingFormAs<TSeznamTiketu>(SeznamTiketuFormNumber))
        s->ZobrazGraf();
}

void TFGrafTiketu::CBOmezClick()
{
    SpeedButton1Click();
}

// The date just changed is the one that gives way: a start after the end is set back to the end.
// setDate raises the signal once more, but the dates are then equal and it stops. The chart is not
// redrawn here.
void TFGrafTiketu::OdDChange()
{
    if (OdD->date() > DoD->date())
        OdD->setDate(DoD->date());
}

void TFGrafTiketu::DoDChange()
{
    if (DoD->date() < OdD->date())
        DoD->setDate(OdD->date());
}

// Registers how to build the window, without building one yet.
void RegisterGrafTiketu()
{
    RegisterFormFactory(GrafTiketuFormNumber, [] { return new TFGrafTiketu; });
}
