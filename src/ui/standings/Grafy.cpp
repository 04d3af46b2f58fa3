/*
 * Draws a team's course through a competition as lines or columns: strength, points, matches,
 * goals by minute, position, tips and the like, chosen by the buttons under the chart. UkazGraf is
 * the centre: it clears the three line series, has the values computed for the chosen type, and
 * then rebuilds the axes and their range. The line series hold the values, and the bar sets are
 * copies of them, so switching between lines and columns computes nothing. The exception is
 * UkazSloupce, which puts a caller's values straight into the bar sets and raises sloupceZvenku_
 * to protect them. MinSoutez remembers which competition the team list was filled for, and nemen
 * mutes the click handlers while code changes the controls.
 */
#include "ui/standings/Grafy.h"
#include "ui/common/ObnovaOken.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "ui/common/PredTisk.h"
#include "ui/competitions/GrafPoradi.h"
#include "store/DataVse.h"
#include "store/Seznamy.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/WaitCursor.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "domain/standings/Grafy.h"
#include "store/UvodniGoly.h"
#include "ui/standings/GrUmist.h"
#include "store/NastaveniTipu.h"
#include "domain/standings/PoradiInterni.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QActionGroup>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

const QString Sekce = QStringLiteral("Graf");
// Entry of the team list that stands for all teams together. It is recognised by this text, and
// its code 0 is kept out of KodTymu.
const QString VsechnyTymy = QStringLiteral("Celkem");

// The index is the point's position in the tips chart, so the order must follow the order in which
// the points arrive.
const char* const PopiskyTipu[12] = {"T Celkem", "T 1", "T 10", "T 0", "T 02", "T 2",
                                     "V Celkem", "V 1", "V 10", "V 0", "V 02", "V 2"};

// The bottom axis of a chart replaced by categories (one per point), the left one by values.
void nastavOsyGrafu(QChart* Graf, const QStringList& Kategorie, const QList<QAbstractSeries*>& Serie)
{
    for (QAbstractAxis* a : Graf->axes()) {
        Graf->removeAxis(a);
        delete a;
    }
    auto* x = new QBarCategoryAxis;
    // Category i is centred on x = i, which is why the series number their points from 0. The axis
    // drops repeated labels, so points and categories match only while the labels differ.
    x->append(Kategorie);
    auto* y = new QValueAxis;
    Graf->addAxis(x, Qt::AlignBottom);
    Graf->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : Serie) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

// Null when the chart has no vertical axis of plain values, so the result is tested before each
// use.
QValueAxis* levaOsa(QChart* Graf)
{
    for (QAbstractAxis* a : Graf->axes(Qt::Vertical))
        if (auto* y = qobject_cast<QValueAxis*>(a))
            return y;
    return nullptr;
}

// Draws the marks of the line series over the chart: the value, or the point's text and value.
class TPohledGrafu : public QChartView {
public:
    TPohledGrafu(QChart* chart, TGraf* okno, QWidget* parent) : QChartView(chart, parent), okno_(okno) {}

protected:
    void drawForeground(QPainter* p, const QRectF& rect) override
    {
        QChartView::drawForeground(p, rect);
        if (okno_->BezPopisu->isChecked())
            return;
        p->save();
        for (QLineSeries* s : {okno_->SCelkem, okno_->SDoma, okno_->SVenku}) {
            // In column mode the lines are hidden and get no marks here; the bar series shows its
            // own labels. A series outside a chart has no position to map to.
            if (!s->isVisible() || !s->chart())
                continue;
            p->setPen(s->color().darker());
            for (int i = 0; i < s->count(); ++i) {
                const QPointF b = s->at(i);
                QString t = QString::number(b.y());
                if (okno_->Detailne->isChecked())
                    t = okno_->PopisBodu(s, i) + QStringLiteral(" ") + t;
                p->drawText(chart()->mapToPosition(b, s) + QPointF(3, -4), t);
            }
        }
        p->restore();
    }

private:
    TGraf* okno_;
};

}  // namespace

TGraf::TGraf(QWidget* parent) : TForm(parent), tymy_(std::make_unique<TBufTymy>(Ses()))
{
    setObjectName(QStringLiteral("Graf"));
    setCaption(QStringLiteral("Graf"));
    setWindowFlag(Qt::Window, true);
    GrafSily = new QChart;
    GrafSily->setTitle(QStringLiteral("Graf zespołów"));
    // The last date's label is centred on the plot's right edge, and a point's label stands
    // right of it: room for both.
    QMargins okraje = GrafSily->margins();
    okraje.setRight(std::max(okraje.right(), 40));
    GrafSily->setMargins(okraje);
    SCelkem = new QLineSeries(GrafSily);
    SDoma = new QLineSeries(GrafSily);
    SVenku = new QLineSeries(GrafSily);
    SCelkem->setName(QStringLiteral("W sumie"));
    SDoma->setName(QStringLiteral("U siebie"));
    SVenku->setName(QStringLiteral("Na wyj."));
    for (QLineSeries* s : {SCelkem, SDoma, SVenku}) {
        s->setPointsVisible(true);
        GrafSily->addSeries(s);
    }
    Sloupce = new QBarSeries(GrafSily);
    // The sets have no parent. The bar series owns a set while it is appended, the window owns it
    // otherwise, and the destructor relies on this.
    BCelkem = new QBarSet(QStringLiteral("W sumie"));
    BDoma = new QBarSet(QStringLiteral("U siebie"));
    BVenku = new QBarSet(QStringLiteral("Na wyj."));
    GrafSily->addSeries(Sloupce);
    // The view reads the menu actions created further down when it paints, so nothing may force a
    // paint before they exist.
    Pohled = new TPohledGrafu(GrafSily, this, this);
    Pohled->setObjectName(QStringLiteral("GrafSily"));
    Pohled->setRenderHint(QPainter::Antialiasing);

    Dolni = new QWidget(this);
    Dolni->setObjectName(QStringLiteral("Dolni"));
    auto* d = new QHBoxLayout(Dolni);
    d->setContentsMargins(2, 2, 2, 2);
    LMinuta = new QLabel(QStringLiteral("Min."), Dolni);
    Minuta = new QLineEdit(Dolni);
    Minuta->setObjectName(QStringLiteral("Minuta"));
    Minuta->setInputMask(QStringLiteral("00"));  // up to two digits: "5" is an interval too
    Minuta->setMaximumWidth(36);
    d->addWidget(LMinuta);
    d->addWidget(Minuta);
    Zobrazeni = new QWidget(Dolni);
    Zobrazeni->setObjectName(QStringLiteral("Zobrazeni"));
    auto* z = new QHBoxLayout(Zobrazeni);
    z->setContentsMargins(0, 0, 0, 0);
    auto tlacitko = [](QWidget* kam, const char* jmeno, const QString& text) {
        auto* b = new QToolButton(kam);
        b->setObjectName(QLatin1String(jmeno));
        b->setText(text);
        b->setCheckable(true);
        return b;
    };
    Celkem = tlacitko(Zobrazeni, "Celkem", QStringLiteral("W sumie"));
    Doma = tlacitko(Zobrazeni, "Doma", QStringLiteral("U siebie"));
    Venku = tlacitko(Zobrazeni, "Venku", QStringLiteral("Na wyj."));
    for (QToolButton* b : {Celkem, Doma, Venku})
        z->addWidget(b);
    d->addWidget(Zobrazeni);
    Typy = new QButtonGroup(this);
    Typy->setExclusive(true);
    BSila = tlacitko(Dolni, "BSila", QStringLiteral("Siła"));
    BBody = tlacitko(Dolni, "BBody", QStringLiteral("Punkty"));
    BZapasy = tlacitko(Dolni, "BZapasy", QStringLiteral("Spotk."));
    BGoly = tlacitko(Dolni, "BGoly", QStringLiteral("Bramki"));
    BPoradi = tlacitko(Dolni, "BPoradi", QStringLiteral("Rank."));
    BTipy = tlacitko(Dolni, "BTipy", QStringLiteral("Typy"));
    BDalG = tlacitko(Dolni, "BDalG", QStringLiteral("Wstrz. G"));
    int typ = GSila;
    // The ids rise from GSila in the order of this list. The same ids index druhy in UkazGraf, so
    // a button added or moved here needs the same change there.
    for (QToolButton* b : {BSila, BBody, BZapasy, BGoly, BPoradi, BTipy, BDalG}) {
        Typy->addButton(b, typ++);
        d->addWidget(b);
    }
    BSila->setChecked(true);
    CBTym = new QComboBox(Dolni);
    CBTym->setObjectName(QStringLiteral("CBTym"));
    CBTym->setMinimumWidth(160);
    d->addWidget(CBTym);
    d->addStretch();
    BitBtn2 = new QToolButton(Dolni);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("?"));
    BitBtn1 = new QToolButton(Dolni);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("Zamknij"));
    d->addWidget(BitBtn2);
    d->addWidget(BitBtn1);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Pohled, 1);
    l->addWidget(Dolni);

    Menu = new QMenu(this);
    QMenu* wybierz = Menu->addMenu(QStringLiteral("Wybierz"));
    auto* g1 = new QActionGroup(this);
    Cary = wybierz->addAction(QStringLiteral("Kreski"));
    ASloupce = wybierz->addAction(QStringLiteral("Kolumny"));
    for (QAction* a : {Cary, ASloupce}) {
        a->setCheckable(true);
        g1->addAction(a);
    }
    Cary->setChecked(true);
    QMenu* popis = Menu->addMenu(QStringLiteral("Popis"));
    auto* g2 = new QActionGroup(this);
    BezPopisu = popis->addAction(QStringLiteral("Bez opisu"));
    Kratce = popis->addAction(QStringLiteral("Krótko"));
    Detailne = popis->addAction(QStringLiteral("Szczegółowo"));
    for (QAction* a : {BezPopisu, Kratce, Detailne}) {
        a->setCheckable(true);
        g2->addAction(a);
    }
    Kratce->setChecked(true);
    Tisk1 = Menu->addAction(QStringLiteral("Druk"));
    Pohled->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Pohled, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { Menu->popup(Pohled->mapToGlobal(p)); });
    resize(860, 540);

    const IniFile ini(FormStorageFile());
    Celkem->setChecked(ini.readBool(Sekce, QStringLiteral("Celkem.Down"), true));
    Doma->setChecked(ini.readBool(Sekce, QStringLiteral("Doma.Down"), false));
    Venku->setChecked(ini.readBool(Sekce, QStringLiteral("Venku.Down"), false));

    // Receiver of the computed values, handed over in UkazGraf. A series number outside 0..2 is
    // ignored, and that check also keeps the index into Popisy in range.
    vystup_.NovaSerie = [this](int s, const QString&) {
        if (QLineSeries* x = serie(s)) {
            x->clear();
            Popisy[size_t(s)].clear();
        }
    };
    vystup_.Bod = [this](int s, double v, const QString& popis) {
        if (QLineSeries* x = serie(s)) {
            // The next x is the number of points so far: 0, 1, 2 and on, matching the categories.
            // Popisy grows in step, so index i means the same point in both.
            x->append(x->count(), v);
            Popisy[size_t(s)] << popis;
        }
    };
    // A copy of the function above, so it must follow that assignment. Values sent as columns land
    // in the line series too, and naplnSloupce carries them to the bars.
    vystup_.Sloupec = vystup_.Bod;

    // The signals used for buttons, list and menu come from the user's actions only. Code can
    // check a button or pick a team without starting a redraw, and has to call PrepniSerie or
    // UkazGraf itself.
    connect(Typy, &QButtonGroup::idClicked, this, [this](int t) { TypGrafuClick(t); });
    for (QToolButton* b : {Celkem, Doma, Venku})
        connect(b, &QToolButton::clicked, this, [this, b] { ProstrediClick(b); });
    connect(CBTym, &QComboBox::activated, this, [this] { CBTymChange(); });
    // Only typing raises the flag; an interval set by code does not make MinutaExit draw again.
    connect(Minuta, &QLineEdit::textEdited, this, [this] {
        if (Typ() == GGoly)
            ZmenaCasu = true;
    });
    connect(Minuta, &QLineEdit::editingFinished, this, [this] { MinutaExit(); });
    connect(Cary, &QAction::triggered, this, [this] { CaryClick(); });
    connect(ASloupce, &QAction::triggered, this, [this] { SloupceClick(); });
    connect(g2, &QActionGroup::triggered, this, [this](QAction* a) { PopisClick(a); });
    connect(Tisk1, &QAction::triggered, this, [this] { Tisk1Click(); });
    connect(BitBtn1, &QToolButton::clicked, this, [this] { close(); });
    PrepniSerie();
    FormCreate();
    // Matches written anywhere: the chart is drawn from them again, at once when shown.
    ObnovujPoZmenach(this, ZmenaZapasu, [this](int) {
        // No competition matches -1, so the next FormActivate that draws fills the team list again
        // before the chart. A hidden window waits for its next activation.
        MinSoutez = -1;
        if (isVisible())
            FormActivate();
    });
}

// The body runs before the base class deletes the child objects, so the bar series can still be
// asked which sets it owns; those are deleted with it.
TGraf::~TGraf()
{
    // The sets not in the bar series are the window's.
    for (QBarSet* b : {BCelkem, BDoma, BVenku})
        if (!Sloupce->barSets().contains(b))
            delete b;
}

QLineSeries* TGraf::serie(int i) const
{
    switch (i) {
    case 0: return SCelkem;
    case 1: return SDoma;
    case 2: return SVenku;
    default: return nullptr;
    }
}

// With no button checked the id is -1, which is read as type 0.
int TGraf::Typ() const { return std::max(Typy->checkedId(), 0); }

// A code set in KodS takes precedence; otherwise the competition comes from the SousedeSoutezi
// callback, and 0 means there is none.
int TGraf::Soutez() const
{
    if (KodS > 0)
        return KodS;
    return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
}

QString TGraf::PopisekTipu(int i) { return i >= 0 && i < 12 ? QString::fromUtf8(PopiskyTipu[i]) : QString(); }

// The tips chart takes its text from the position alone. For the others the series is matched to
// its list in Popisy, and an index past the end gives an empty text.
QString TGraf::PopisBodu(QLineSeries* Serie, int i) const
{
    if (Typ() == GTipy)
        return PopisekTipu(i);
    for (int s = 0; s < 3; ++s)
        if (serie(s) == Serie)
            return Popisy[size_t(s)].value(i);
    return {};
}

// Refreshes the controls for the current competition and redraws. The team list is rebuilt only
// when the competition differs from MinSoutez, so a plain return to the window keeps the chosen
// team.
void TGraf::FormActivate()
{
    if (Ses().Run.Closing || !Ses().Data)
        return;
    TSezonaTabulky s;
    NactiSezonu(Ses(), Soutez(), s);
    BGoly->setEnabled(EntryHasGoalMinutes(s.CoZadat));
    // The goals chart needs recorded minutes; without them the choice falls back to strength, and
    // the exclusive group releases BGoly.
    if (!BGoly->isEnabled() && BGoly->isChecked())
        BSila->setChecked(true);
    // The place chart has no side buttons (TypGrafuClick), also when activated later.
    Zobrazeni->setVisible(Sily && Typ() != GPoradi);
    CBTym->setVisible(Sily);
    // Without Sily the window does not draw a team's course, so the chart is left as it is.
    if (!Sily)
        return;
    setCaption(QStringLiteral("Graf"));
    if (Soutez() != MinSoutez)
        Inicializuj();
    UkazGraf();
}

void TGraf::FormClose(TCloseAction& action)
{
    // Undoes what UkazSloupce changed, since a window that is only hidden will be shown again with
    // the same controls.
    Dolni->show();
    GrafSily->setTitleBrush(QBrush(Qt::black));
    sloupceZvenku_ = false;
    IniFile ini(FormStorageFile());
    ini.writeBool(Sekce, QStringLiteral("Celkem.Down"), Celkem->isChecked());
    ini.writeBool(Sekce, QStringLiteral("Doma.Down"), Doma->isChecked());
    ini.writeBool(Sekce, QStringLiteral("Venku.Down"), Venku->isChecked());
    ini.save();
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

// Fills the team list for the current competition and selects its first entry, so a caller that
// wants a certain team must select it afterwards, as UkazPrubehTymu does.
void TGraf::Inicializuj()
{
    const int kod = Soutez();
    TSezonaTabulky s;
    NactiSezonu(Ses(), kod, s);
    Minuta->setText(SportName(Ses(), s.Sport) == QLatin1String("Fotbal") ? QStringLiteral("10") : QStringLiteral("15"));
    tymy_->NactenyTymyZeSouteze = -1;
    tymy_->NactiTymy(kod);
    nemen = true;
    CBTym->clear();
    QList<QPair<QString, int>> tymy;
    int k = 0;
    tymy_->VratDalsiTymSouteze(true, true, k);
    for (QString j = tymy_->VratDalsiTymSouteze(false, true, k); k > 0; j = tymy_->VratDalsiTymSouteze(false, true, k))
        tymy.append({j, k});
    // Sorted by name, with the code deciding between equal names. The entry for all teams is added
    // after sorting so that it stays on top.
    std::sort(tymy.begin(), tymy.end());
    if (Typ() == GGoly)
        tymy.prepend({VsechnyTymy, 0});
    for (const auto& [jmeno, kod2] : tymy)
        CBTym->addItem(jmeno, kod2);
    CBTym->setCurrentIndex(CBTym->count() > 0 ? 0 : -1);
    // KodTymu keeps a real team: with the entry for all teams selected, the earlier code stays.
    if (CBTym->count() > 0 && CBTym->currentText() != VsechnyTymy)
        KodTymu = CBTym->currentData().toInt();
    MinSoutez = kod;
    Doma->setEnabled(s.Prostredi);
    Venku->setEnabled(s.Prostredi);
    // A competition that does not tell home from away can show totals only, so both sides are
    // released as well as disabled.
    if (!s.Prostredi) {
        Doma->setChecked(false);
        Venku->setChecked(false);
    }
    nemen = false;
}

// Decides which series are seen. Positions use the first one only; goals by minute use the first
// two, for scored and conceded, whatever the side buttons say; the other types follow the buttons.
void TGraf::PrepniSerie()
{
    const int t = Typ();
    const bool c = t == GPoradi || Celkem->isChecked() || t == GGoly;
    const bool d = t != GPoradi && (Doma->isChecked() || t == GGoly);
    const bool v = t != GPoradi && t != GGoly && Venku->isChecked();
    const bool cary = Cary->isChecked() && !sloupceZvenku_;
    SCelkem->setVisible(cary && c);
    SDoma->setVisible(cary && d);
    SVenku->setVisible(cary && v);
    // Taking a set out does not delete it, unlike removing it, so the same three sets can be put
    // back below in a fixed order.
    for (QBarSet* b : Sloupce->barSets())
        Sloupce->take(b);
    if (!cary && !sloupceZvenku_) {
        if (c)
            Sloupce->append(BCelkem);
        if (d)
            Sloupce->append(BDoma);
        if (v)
            Sloupce->append(BVenku);
    }
    naplnSloupce();
    NastavPopisy();
}

// Copies all three lines, shown or not, so the sets are ready whenever columns are switched on.
// Columns supplied by UkazSloupce have no lines behind them and would be emptied here, hence the
// early return.
void TGraf::naplnSloupce()
{
    if (sloupceZvenku_)
        return;
    const QLineSeries* zdroj[3] = {SCelkem, SDoma, SVenku};
    QBarSet* cil[3] = {BCelkem, BDoma, BVenku};
    for (int i = 0; i < 3; ++i) {
        cil[i]->remove(0, cil[i]->count());
        for (const QPointF& b : zdroj[i]->points())
            cil[i]->append(b.y());
        cil[i]->setLabel(zdroj[i]->name());
    }
}

// Column labels belong to the bar series, while the marks of the lines are painted by the view,
// which therefore needs a repaint.
void TGraf::NastavPopisy()
{
    Sloupce->setLabelsVisible(!BezPopisu->isChecked());
    Pohled->viewport()->update();
}

// As many categories as the longest series has points. The labels are the tip names, the stored
// texts of the first series, or plain numbers from 1 for points that start at x = 0.
void TGraf::nastavOsy(bool Kategorie)
{
    int n = 0;
    for (QLineSeries* s : {SCelkem, SDoma, SVenku})
        n = std::max<int>(n, s->count());
    QStringList k;
    for (int i = 0; i < n; ++i) {
        if (Typ() == GTipy)
            k << PopisekTipu(i);
        else if (Kategorie)
            k << Popisy[0].value(i);
        else
            k << QString::number(i + 1);
    }
    nastavOsyGrafu(GrafSily, k, {SCelkem, SDoma, SVenku, Sloupce});
}

void TGraf::rozsahOsy()
{
    QValueAxis* y = levaOsa(GrafSily);
    if (!y)
        return;
    bool je = false;
    double od = 0, po = 0;
    for (QLineSeries* s : {SCelkem, SDoma, SVenku}) {
        // A hidden line still counts when its bar set is on show, because both hold the same
        // values.
        const bool ukazana = s->isVisible() || Sloupce->barSets().contains(s == SCelkem ? BCelkem : s == SDoma ? BDoma : BVenku);
        if (!ukazana)
            continue;
        for (const QPointF& b : s->points()) {
            od = je ? std::min(od, b.y()) : b.y();
            po = je ? std::max(po, b.y()) : b.y();
            je = true;
        }
    }
    if (!je)
        return;
    // Equal values would give a range without height: a team with 3 everywhere gets 3 to 4. With
    // no values at all the axis is left alone.
    if (po <= od)
        po = od + 1;
    y->setRange(od, po);
}

// Draws the chosen type from scratch. Goals and positions have their own branches and return
// early; the remaining types share one table computation that reports its points through vystup_.
void TGraf::UkazGraf()
{
    if (!Ses().Data)
        return;
    sloupceZvenku_ = false;
    for (QLineSeries* s : {SCelkem, SDoma, SVenku})
        s->clear();
    for (QStringList& p : Popisy)
        p.clear();
    // The goals chart renames these two series to scored and conceded, so the usual names are
    // restored before each drawing.
    SCelkem->setName(QStringLiteral("W sumie"));
    SDoma->setName(QStringLiteral("U siebie"));
    PrepniSerie();
    ZmenaCasu = false;
    GrafSily->setTitle(CBTym->currentText());
    const int kod = Soutez();
    const int t = Typ();
    if (t == GGoly) {
        GrafCasuGolu(GrafSily, KodTymu, CBTym->currentText().left(40), Minuta, Celkem, Doma, Venku, SCelkem, SDoma,
                     SVenku);
        nastavOsy(true);
        // The type is asked again because GrafCasuGolu switches to strength when it finds no
        // goals; the title and range for goals would then be wrong.
        if (Typ() == GGoly) {
            if (QValueAxis* y = levaOsa(GrafSily))
                y->setTitleText(QStringLiteral("Góly"));
            naplnSloupce();
            rozsahOsy();
        }
        return;
    }
    if (t == GPoradi) {
        try {
            // The table is written first and the positions chart is drawn after it, for the same
            // competition.
            VypocetTabulky(Ses()).ZapisTabulky(kod);
            ChartTeamPositions(GrafSily, kod, KodTymu);
            if (QValueAxis* y = levaOsa(GrafSily))
                y->setTitleText(QStringLiteral("Pořadí"));
        } catch (const std::exception&) {
            // A failed positions chart leaves the chart empty.
        }
        return;
    }
    // With no side chosen there would be nothing to show, so the total is switched on and the
    // visible series are worked out again.
    if (!Celkem->isChecked() && !Doma->isChecked() && !Venku->isChecked()) {
        Celkem->setChecked(true);
        PrepniSerie();
    }
    // Indexed by button id: the number for the computation and the title of the left axis. Entries
    // 3 and 4 are blank because goals and positions have returned above.
    static const std::pair<int, const char*> druhy[] = {{0, "Síla"}, {1, "Body"}, {2, "Zápasy"}, {0, ""}, {0, ""},
                                                        {5, "% úspěšnosti"}, {6, "Góly"}};
    TPredejGraf graf;
    graf.JeGraf = true;
    graf.TypGrafu = druhy[t].first;
    graf.PocetGrafu = 1;
    graf.TymDoGrafu[0] = KodTymu;
    // One bit per side: 1 total, 2 home, 4 away. Home and away together give 6.
    graf.ProstrediGrafu[0] = (Celkem->isChecked() ? 1 : 0) + (Doma->isChecked() ? 2 : 0) + (Venku->isChecked() ? 4 : 0);
    graf.Grafy[0] = &vystup_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tymy_->NactenyTymyZeSouteze = -1;
    tymy_->NactiTymy(kod);
    VypocetTabulky(Ses()).SpocitejTabulku(-2, *tymy_, kod, false, true, true, TOmezDatum{}, TOmezKolo{}, graf, false, true,
                                     false, 0, 0);
    // The columns are copied only now, as the copy made by PrepniSerie above came from empty
    // lines. The axes are rebuilt next, so the title and range must follow that step.
    naplnSloupce();
    nastavOsy(false);
    if (QValueAxis* y = levaOsa(GrafSily))
        y->setTitleText(QString::fromUtf8(druhy[t].second));
    rozsahOsy();
    QApplication::restoreOverrideCursor();
}

// Counts goals scored and conceded in intervals of Min minutes. It works on the controls and chart
// it is given, so another window can use it with its own. False means nothing was drawn: an
// argument is missing, the interval is not a positive number, or there is nothing to count.
bool TGraf::GrafCasuGolu(QChart* Graf, int Tym, const QString& NazevTymu, QLineEdit* Min, QAbstractButton* C,
                         QAbstractButton* D, QAbstractButton* V, QLineSeries* SC, QLineSeries* SD, QLineSeries* SV,
                         int KodSouteze)
{
    if (!Ses().Data || !Graf || !Min || !C || !D || !V || !SC || !SD || !SV)
        return false;
    // Another window's chart: this window's own buttons and bars stay as they are.
    const bool vlastni = Graf == GrafSily;
    nemen = true;
    // The count takes one side at a time, so a combination is reduced first: the total wins over
    // home and away, and home wins over away.
    if (C->isChecked() && (D->isChecked() || V->isChecked())) {
        D->setChecked(false);
        V->setChecked(false);
    }
    if (D->isChecked() && V->isChecked())
        V->setChecked(false);
    nemen = false;
    const bool jenDoma = D->isChecked(), jenVenku = V->isChecked();
    // All teams are recognised by the name, not by the code, which may still be that of the last
    // real team.
    const bool vsichni = NazevTymu == VsechnyTymy;
    bool ok = false;
    const int w = Min->text().trimmed().toInt(&ok);
    if (!ok || w <= 0)
        return false;  // an interval of 0 would divide by zero: nothing drawn
    const int kod = KodSouteze > 0 ? KodSouteze : Soutez();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TGolyVCase goly = SpoctiGolyVCase(Ses(), kod, Tym, vsichni, jenDoma, jenVenku, w);
    // The count may settle on another interval than the one typed; the field then shows the one
    // that was used.
    if (goly.Interval != w)
        Min->setText(QString::number(goly.Interval));
    const int n = goly.Pocet;
    if (n <= 0) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    const std::vector<int>& dali = goly.Dali;
    const std::vector<int>& dostali = goly.Dostali;
    int suma = 0;
    // Intervals are numbered from 1 to n in both vectors, so element 0 is not read.
    for (int i = 1; i <= n; ++i)
        suma += dali[size_t(i)] + dostali[size_t(i)];
    // No goals at all: the lines are emptied, and in this window the type goes back to strength,
    // which UkazGraf notices after the call.
    if (suma == 0) {
        for (QLineSeries* x : {SC, SD, SV})
            x->clear();
        if (vlastni) {
            BSila->setChecked(true);
            if (QValueAxis* y = levaOsa(Graf))
                y->setTitleText(QStringLiteral("Síla"));
            for (QBarSet* b : {BCelkem, BDoma, BVenku})
                b->remove(0, b->count());
        }
        QApplication::restoreOverrideCursor();
        return false;
    }
    SC->setName(QStringLiteral("Dali"));
    SD->setName(QStringLiteral("Dostali"));
    if (vlastni) {
        // Called after the renaming, because it copies the names of the lines to the bar sets.
        PrepniSerie();
        BCelkem->setLabel(QStringLiteral("Dali"));
        BDoma->setLabel(QStringLiteral("Dostali"));
    }
    SC->clear();
    SD->clear();
    QStringList popisy;
    for (int i = 1; i <= n; ++i) {
        // With an interval of 15, i = 2 gives "15.-30." and stands at x = 1.
        popisy << QStringLiteral("%1.-%2.").arg((i - 1) * goly.Interval).arg(i * goly.Interval);
        SC->append(i - 1, dali[size_t(i)]);
        SD->append(i - 1, dostali[size_t(i)]);
    }
    // In this window UkazGraf builds the axes from Popisy after the call; a foreign chart gets its
    // axes here.
    if (vlastni) {
        Popisy[0] = popisy;
        Popisy[1] = popisy;
    } else {
        nastavOsyGrafu(Graf, popisy, {SC, SD, SV});
    }
    Graf->setTitle(NazevTymu + (jenDoma ? QStringLiteral(" - doma") : jenVenku ? QStringLiteral(" - venku") : QString()));
    QApplication::restoreOverrideCursor();
    return true;
}

// Shows columns computed elsewhere, at most three rows, with the controls hidden. The categories
// come from the first row, so the other rows should follow the same order of points.
void TGraf::UkazSloupce(const QStringList& Tituly, const std::vector<std::vector<std::pair<QString, double>>>& Rady)
{
    // Stays raised until UkazGraf or FormClose lowers it; meanwhile naplnSloupce leaves the sets
    // alone.
    sloupceZvenku_ = true;
    Dolni->hide();
    GrafSily->setTitle(QString());
    for (QLineSeries* s : {SCelkem, SDoma, SVenku}) {
        s->clear();
        s->setVisible(false);
    }
    for (QBarSet* b : Sloupce->barSets())
        Sloupce->take(b);
    QBarSet* sady[3] = {BCelkem, BDoma, BVenku};
    QStringList kategorie;
    // Starting from 0 keeps the base line in the range: values 2 and 5 give 0 to 5, values -3 and
    // -1 give -3 to 0, and zeros alone give 0 to 1.
    double od = 0, po = 0;
    for (size_t i = 0; i < std::min<size_t>(3, Rady.size()); ++i) {
        QBarSet* b = sady[i];
        b->remove(0, b->count());
        b->setLabel(Tituly.value(int(i)));
        for (const auto& [popis, hodnota] : Rady[i]) {
            b->append(hodnota);
            od = std::min(od, hodnota);
            po = std::max(po, hodnota);
            if (i == 0)
                kategorie << popis;
        }
        Sloupce->append(b);
    }
    nastavOsyGrafu(GrafSily, kategorie, {SCelkem, SDoma, SVenku, Sloupce});
    if (QValueAxis* y = levaOsa(GrafSily))
        y->setRange(od, po > od ? po : od + 1);
}

void TGraf::TypGrafuClick(int t)
{
    nastavTyp(t);
    UkazGraf();
}

// Sets up the controls for a type without drawing; the caller follows with UkazGraf. The entry for
// all teams is in the list just for the goals chart, and goals, tips and GDalG start as columns,
// the others as lines.
void TGraf::nastavTyp(int t)
{
    if (QValueAxis* y = levaOsa(GrafSily))
        y->setReverse(false);
    Zobrazeni->setVisible(t != GPoradi && Sily);
    nemen = true;
    const int celkem = CBTym->findText(VsechnyTymy);
    if (t == GGoly) {
        if (celkem < 0)
            CBTym->insertItem(0, VsechnyTymy, 0);
        ASloupce->setChecked(true);
    } else {
        Cary->setChecked(true);
        if (celkem >= 0)
            CBTym->removeItem(celkem);
        if (t == GTipy || t == GDalG)
            ASloupce->setChecked(true);
    }
    nemen = false;
    PrepniSerie();
    Minuta->setVisible(t == GGoly);
    LMinuta->setVisible(t == GGoly);
    // Read after the list has changed: removing the entry for all teams can make a real team
    // current, and its code is needed for the next drawing.
    if (CBTym->currentIndex() >= 0 && CBTym->currentText() != VsechnyTymy)
        KodTymu = CBTym->currentData().toInt();
}

// The button has already changed its state when this runs. With the CDV setting or the GDalG type,
// pressing one side releases the other two, so a single series remains.
void TGraf::ProstrediClick(QToolButton* Tlacitko)
{
    if (nemen)
        return;
    nemen = true;
    if ((Ses().Settings.CDV || Typ() == GDalG) && Tlacitko->isChecked())
        for (QToolButton* b : {Celkem, Doma, Venku})
            if (b != Tlacitko)
                b->setChecked(false);
    // Home or away must release the total here, because GrafCasuGolu lets the total win and would
    // drop the side just pressed. Pressing the total needs no such step, as GrafCasuGolu releases
    // the sides itself.
    if (Typ() == GGoly && Tlacitko != Celkem && Tlacitko->isChecked())
        for (QToolButton* b : {Celkem, Doma, Venku})
            if (b != Tlacitko)
                b->setChecked(false);
    nemen = false;
    PrepniSerie();
    UkazGraf();
}

// Opens the window on the positions of one team. Sily is set first, as activation draws nothing
// without it. The code is stored even when the name is not in the list.
void TGraf::UkazPrubehTymu(int Kod, const QString& Tym)
{
    Sily = true;
    auto vyber = [&] {
        nemen = true;
        if (const int i = CBTym->findText(Tym); i >= 0)
            CBTym->setCurrentIndex(i);
        nemen = false;
        KodTymu = Kod;
    };
    vyber();
    for (QToolButton* b : {BSila, BBody, BZapasy, BGoly})
        b->setChecked(false);
    BPoradi->setChecked(true);
    // The type is set before the list is filled, so that Inicializuj leaves out the entry for all
    // teams.
    nastavTyp(GPoradi);
    Inicializuj();
    Show();
    // Preparing chose the first team.
    vyber();
    UkazGraf();
    Zobrazeni->hide();
    SetDefaultCursor();
}

void TGraf::CBTymChange()
{
    if (nemen)
        return;
    // For all teams the last real code stays, ready for the types that need a single team.
    if (CBTym->currentText() != VsechnyTymy)
        KodTymu = CBTym->currentData().toInt();
    UkazGraf();
}

void TGraf::MinutaExit()
{
    // An emptied field does not redraw, and the flag is lowered either way, so leaving the field
    // again without typing does nothing.
    if (ZmenaCasu && !Minuta->text().trimmed().isEmpty())
        UkazGraf();
    ZmenaCasu = false;
}

void TGraf::CaryClick()
{
    Cary->setChecked(true);
    PrepniSerie();
    // The range depends on which series are shown, so it is computed after PrepniSerie. The values
    // themselves stay as they were.
    rozsahOsy();
}

void TGraf::SloupceClick()
{
    ASloupce->setChecked(true);
    PrepniSerie();
    NastavPopisy();
    rozsahOsy();
}

void TGraf::PopisClick(QAction* Polozka)
{
    Polozka->setChecked(true);
    NastavPopisy();
}

// Prints the view as it stands, with the marks and the choice of lines or columns seen on screen.
bool TGraf::Tisk1Click(const QString& Pdf) { return TiskniNaSirku(Pohled, Pdf); }

void RegisterGrafyForm()
{
    RegisterFormFactory(GrafyFormNumber, [] { return new TGraf; });
}
