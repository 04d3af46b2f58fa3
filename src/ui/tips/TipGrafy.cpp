/*
 * Fills and draws the tipping window's charts page: the two teams' season curves or columns, goals
 * by interval, and a ladder curve of two players. Each chart widget holds plain data in Graf, and
 * Prekresli rebuilds the Qt chart from it, so style and label changes need no new calculation.
 * kresliGrafy is the main path: it resets the data, copies the toggles into it, picks a source by
 * the checked chart type, collects the values and redraws. Then SrovnejOsyGrafu gives both charts
 * one common vertical range. The positions chart is drawn straight into the Qt chart, and the Cizi
 * flag keeps Prekresli from wiping it.
 */
#include "ui/tips/TipGrafy.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "ui/competitions/GrafPoradi.h"
#include "store/DataVse.h"
#include "store/Seznamy.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "store/Nastaveni.h"
#include "ui/standings/StandingsWindows.h"
#include "domain/standings/PoradiVypocet.h"
#include "ui/tips/Tip.h"
#include "store/Session.h"

#include <QAbstractAxis>
#include <QActionGroup>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLineSeries>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace {
// The index here is shared by the toggle buttons, the series slots in Rady and the bits of
// ProstrediGrafu, so the order must stay the same in all three.
const char* const NazvyRad[3] = {"W sumie", "U siebie", "Na wyj."};
const QColor BarvySloupcu[3] = {Qt::red, Qt::green, Qt::yellow};

// Series and axes go; the title stays.
void vyprazdniGraf(QChart* c)
{
    c->removeAllSeries();
    // The series are gone before the axes are taken off. removeAxis hands ownership back to the
    // caller, hence the delete; axes() returns a copy of the list, so removing inside the loop is
    // fine.
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
}

// The axis over od..po with ticks on whole numbers only, at most about `kolik` of them, so that
// integer labels never repeat. The step is 1, 2 or 5 times a power of ten; the top grows to the
// next tick, and with `kulate` the bottom falls to a multiple of the step.
void celeDilky(QValueAxis* osa, double od, double po, int kolik, bool kulate)
{
    // The floor of 1.0 keeps the logarithm from going negative, so the step is at least 1 and
    // whole. Example: od 1, po 38, kolik 20 gives 1.85, so the step is 2, there are 19 intervals
    // and the axis runs 1 to 39.
    const double hrubo = std::max(1.0, (po - std::floor(od)) / kolik);
    const double rad = std::pow(10.0, std::floor(std::log10(hrubo)));
    const double krok = hrubo <= rad ? rad : hrubo <= 2 * rad ? 2 * rad : hrubo <= 5 * rad ? 5 * rad : 10 * rad;
    od = kulate ? std::floor(od / krok) * krok : std::floor(od);
    // At least one interval, so that equal ends still give an axis of nonzero length.
    const int dilku = std::max(1, int(std::ceil((po - od) / krok)));
    osa->setRange(od, od + dilku * krok);
    osa->setTickCount(dilku + 1);
    osa->setLabelFormat(QStringLiteral("%d"));
}

// Whole values print without decimals, so 3.0 becomes "3"; the rest go through the 0.00 pattern.
QString hodnotaText(double v)
{
    return v == std::trunc(v) ? QString::number(qint64(v)) : ztext::formatFloat(QStringLiteral("0.00"), v);
}
}  // namespace

// Looks at the active series only. The first value replaces whatever the caller passed in; with no
// values min and max stay untouched and the result is false, so callers must check it or preset
// both.
bool TObsahGrafu::Rozsah(double& min, double& max) const
{
    bool neco = false;
    for (int s = 0; s < 3; ++s) {
        if (!Aktivni[s])
            continue;
        for (double v : Rady[s].Hodnoty) {
            min = neco ? std::min(min, v) : v;
            max = neco ? std::max(max, v) : v;
            neco = true;
        }
    }
    return neco;
}

// Popis 0 gives no mark, 1 the value alone, 2 the point's text followed by the value. An index
// outside the series gives an empty string, which drawForeground skips.
QString TObsahGrafu::Znacka(int rada, int i) const
{
    const TRadaGrafu& r = Rady[rada];
    if (Popis == 0 || i < 0 || i >= int(r.Hodnoty.size()))
        return {};
    // In the tips chart the point's own text replaces the value, in the short and the detailed
    // mode alike.
    if (Typy)
        return r.Popisy.value(i);
    if (!Kategorie.isEmpty() && r.Hodnoty[size_t(i)] == 0)
        return {};  // an interval without goals carries no mark
    if (Popis == 1)
        return hodnotaText(r.Hodnoty[size_t(i)]);
    return r.Popisy.value(i) + QLatin1Char(' ') + hodnotaText(r.Hodnoty[size_t(i)]);
}

// Twelve columns: 0 to 5 are the "Z" group, 6 to 11 the "V" group, both over the same six types.
// Index 8 gives 8 % 6 = 2, so "V 10". Outside that range the text is empty.
QString PopisOsyTypu(int i)
{
    static const char* const tipy[6] = {"Celkem", "1", "10", "0", "02", "2"};
    if (i < 0 || i > 11)
        return {};
    // "Z" marks the program's own tips as "V" marks the user's.
    return QString::fromLatin1(i < 6 ? "Z " : "V ") + QString::fromLatin1(tipy[i % 6]);
}

// Reads the ladder of one league and returns a curve for each player, with equally many points in
// both. If there is no data module or the league has no ladder, the result comes back with
// MaZebricek unset by this function and without points. Database errors may be thrown;
// GrafZebricku catches them.
TKrivkaZebricku KrivkaZebricku(int liga, int hracA, int hracB, double od, bool body)
{
    TKrivkaZebricku k;
    if (!Ses().Data)
        return k;
    zdb::Database& db = Ses().Data->DBZon;
    // With several ladders in one league the lowest Kod wins.
    const QVariant zebricek = db.scalar(QStringLiteral("SELECT Kod FROM SeznZebr WHERE Liga = ? ORDER BY Kod LIMIT 1"), {liga});
    if (!zebricek.isValid() || zebricek.isNull() || liga <= 0)
        return k;
    k.MaZebricek = true;
    // Every edition with both players' entries (missing ones as null), in date order.
    sqlite3_stmt* st = db.prepare(QStringLiteral(
        "SELECT d.Datum, a.Poradi, a.Body, b.Poradi, b.Body FROM ZebrDat d "
        "LEFT JOIN Zebricek a ON a.Serie = d.Serie AND a.KodTymu = ?2 "
        "LEFT JOIN Zebricek b ON b.Serie = d.Serie AND b.KodTymu = ?3 "
        "WHERE d.Kod = ?1 AND d.Datum >= ?4 ORDER BY d.Datum, d.Serie"));
    sqlite3_bind_int(st, 1, zebricek.toInt());
    sqlite3_bind_int(st, 2, hracA);
    sqlite3_bind_int(st, 3, hracB);
    sqlite3_bind_double(st, 4, od);
    // The last known value of each player. Before a player's first entry it is 0, so the curve
    // starts at 0 if the other player entered the ladder earlier.
    double posledni[2] = {0, 0};
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString datum = ztext::formatDate(sqlite3_column_double(st, 0));
        bool ma[2];
        double hodnota[2];
        int misto[2];
        for (int h = 0; h < 2; ++h) {
            // A null place, from the left join, becomes 0, and 0 counts as no entry. The place is
            // read even for the points chart, because it decides presence and goes into the label.
            misto[h] = sqlite3_column_type(st, 1 + 2 * h) == SQLITE_NULL ? 0 : sqlite3_column_int(st, 1 + 2 * h);
            ma[h] = misto[h] != 0;
            hodnota[h] = body ? sqlite3_column_double(st, 2 + 2 * h) : misto[h];
        }
        // An edition with neither player adds no point, so the horizontal axis counts the editions
        // used and is not a time scale.
        if (!ma[0] && !ma[1])
            continue;
        for (int h = 0; h < 2; ++h) {
            if (ma[h]) {
                // Places 5, missing, 7 are drawn as 5, 5, 7. The label of a real entry carries the
                // place in brackets, a repeated one just the date.
                posledni[h] = hodnota[h];
                k.Hrac[h].Pridej(hodnota[h], datum + QStringLiteral(" (") + QString::number(misto[h]) + QStringLiteral(".)"));
            } else {
                k.Hrac[h].Pridej(posledni[h], datum);  // both series stay aligned
            }
        }
    }
    // Ends the read, so the statement keeps no cursor open on the database.
    sqlite3_reset(st);
    return k;
}

// ---------------------------------------------------------------- the chart

TGrafTymu::TGrafTymu(QWidget* parent) : QChartView(parent)
{
    QLinearGradient g(0, 0, 0, 1);
    // Coordinates run from 0 to 1 over the painted object, so the gradient stretches with the
    // chart at any size.
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, QColor(235, 240, 250));
    g.setColorAt(1, Qt::white);
    chart()->setBackgroundBrush(g);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setTitle(QStringLiteral("Graf zespołów"));
    setRenderHint(QPainter::Antialiasing);
}

// Rebuilds series and axes from Graf each time. Nothing is kept from the previous drawing, so a
// caller that wants a change to last must put it into Graf first. A chart marked Cizi is left
// alone, because its content is not in Graf.
void TGrafTymu::Prekresli()
{
    if (Graf.Cizi)
        return;
    QChart* c = chart();
    vyprazdniGraf(c);
    c->setTitle(Graf.Titulek);
    auto* y = new QValueAxis(c);
    y->setReverse(Graf.Obracena);
    c->addAxis(y, Qt::AlignLeft);
    // The length comes from the active series only; a hidden longer one does not stretch the
    // horizontal axis.
    int delka = 0;
    for (int s = 0; s < 3; ++s)
        if (Graf.Aktivni[s])
            delka = std::max(delka, int(Graf.Rady[s].Hodnoty.size()));
    if (!Graf.Sloupce) {
        auto* x = new QValueAxis(c);
        // The minimum of 2 gives a single match an axis from 1 to 2 instead of one without length.
        celeDilky(x, 1, std::max(delka, 2), 20, false);  // each match number once
        c->addAxis(x, Qt::AlignBottom);
        for (int s = 0; s < 3; ++s) {
            if (!Graf.Aktivni[s])
                continue;
            auto* l = new QLineSeries(c);
            l->setName(Graf.Rady[s].Titulek);
            l->setPointsVisible(true);
            for (size_t i = 0; i < Graf.Rady[s].Hodnoty.size(); ++i)
                l->append(double(i + 1), Graf.Rady[s].Hodnoty[i]);
            // The series must be in the chart before the axes can be attached. Inactive series are
            // left out, so the chart's series are numbered by active order, which drawForeground
            // relies on.
            c->addSeries(l);
            l->attachAxis(x);
            l->attachAxis(y);
        }
    } else {
        auto* x = new QBarCategoryAxis(c);
        QStringList kategorie;
        // The label is the tip type, else the interval's text, else the running number from 1
        // where Kategorie has no entry.
        for (int i = 0; i < delka; ++i)
            kategorie << (Graf.Typy ? PopisOsyTypu(i) : Graf.Kategorie.value(i, QString::number(i + 1)));
        x->append(kategorie);
        if (!Graf.Kategorie.isEmpty() && delka > 10)
            x->setLabelsAngle(-90);  // the intervals' texts would be cut
        c->addAxis(x, Qt::AlignBottom);
        auto* b = new QBarSeries(c);
        for (int s = 0; s < 3; ++s) {
            if (!Graf.Aktivni[s])
                continue;
            auto* set = new QBarSet(Graf.Rady[s].Titulek, b);
            // The colour goes with the slot, so a series keeps it when the others are switched
            // off.
            set->setColor(BarvySloupcu[s]);
            for (double v : Graf.Rady[s].Hodnoty)
                set->append(v);
            b->append(set);
        }
        c->addSeries(b);
        b->attachAxis(x);
        b->attachAxis(y);
    }
    double mn = 0, mx = 0;
    // A range set by SrovnejOsyGrafu wins. Otherwise the axis reaches down to 0 unless the data go
    // lower, and equal values get one unit on top: all values 3 give 0 to 4.
    if (Graf.RucniOsa)
        y->setRange(Graf.Min, Graf.Max);
    else if (Graf.Rozsah(mn, mx))
        y->setRange(std::min(mn, 0.0), mx > mn ? mx : mn + 1);
    // A fraction in an active series keeps the exact range, since integer labels would misstate
    // it. With whole values 0 to 47 becomes 0 to 50 in steps of 10.
    bool cela = true;
    for (int s = 0; s < 3; ++s)
        for (double v : Graf.Rady[s].Hodnoty)
            cela = cela && (!Graf.Aktivni[s] || v == std::trunc(v));
    if (cela)
        celeDilky(y, y->min(), y->max(), 5, true);  // more would not fit a low chart
    update();
}

// Writes the marks over the finished chart at each repaint, taking positions from the chart's
// current geometry, so they follow resizing without being stored.
void TGrafTymu::drawForeground(QPainter* p, const QRectF& rect)
{
    QChartView::drawForeground(p, rect);
    QChart* c = chart();
    if (Graf.Popis == 0 || c->series().isEmpty())
        return;
    p->save();
    p->setPen(Qt::black);
    QAbstractSeries* serie = c->series().first();
    int aktivnich = 0, poradi = 0;
    for (int s = 0; s < 3; ++s)
        aktivnich += Graf.Aktivni[s] ? 1 : 0;
    for (int s = 0; s < 3; ++s) {
        if (!Graf.Aktivni[s])
            continue;
        // Line charts have one Qt series per active slot, matched by order. A column chart has a
        // single series holding all the sets, so the first one serves throughout.
        if (!Graf.Sloupce && poradi < c->series().size())
            serie = c->series()[poradi];
        for (size_t i = 0; i < Graf.Rady[s].Hodnoty.size(); ++i) {
            const QString t = Graf.Znacka(s, int(i));
            if (t.isEmpty())
                continue;
            QPointF bod;
            if (Graf.Sloupce) {
                // Bars of a category stand side by side over half of its width.
                const QPointF stred = c->mapToPosition(QPointF(double(i), Graf.Rady[s].Hodnoty[i]), serie);
                // The width of a category is the distance between two neighbouring whole
                // positions. With 40 pixels and two active series the group is 20 wide, and the
                // marks sit 5 to the left and 5 to the right of its middle.
                const double sirka = (c->mapToPosition(QPointF(double(i) + 1, 0), serie).x() -
                                      c->mapToPosition(QPointF(double(i), 0), serie).x()) * 0.5;
                bod = QPointF(stred.x() - sirka / 2 + (poradi + 0.5) * sirka / aktivnich, stred.y());
            } else {
                bod = c->mapToPosition(QPointF(double(i + 1), Graf.Rady[s].Hodnoty[i]), serie);
            }
            // Centred over the point, but kept inside the chart at its edges.
            const double w = p->fontMetrics().horizontalAdvance(t) + 4;
            const QRectF okraj = c->geometry();
            // std::clamp needs its lower bound not above the upper one; the inner max keeps that
            // true when the text is wider than the chart.
            const double x = std::clamp(bod.x() - w / 2, okraj.left(), std::max(okraj.left(), okraj.right() - w));
            p->drawText(QRectF(x, bod.y() - 18, w, 14), Qt::AlignCenter, t);
        }
        ++poradi;
    }
    p->restore();
}

// ---------------------------------------------------------------- the page

TStrGrafy::TStrGrafy(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StrGrafy"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    Posun = new QSplitter(Qt::Vertical, this);
    Posun->setObjectName(QStringLiteral("Posun"));
    GrafDom = new TGrafTymu(Posun);
    GrafDom->setObjectName(QStringLiteral("GrafDom"));
    GrafHos = new TGrafTymu(Posun);
    GrafHos->setObjectName(QStringLiteral("GrafHos"));
    GrafHos->chart()->legend()->hide();
    l->addWidget(Posun, 1);

    PanKeGr = new QWidget(this);
    PanKeGr->setObjectName(QStringLiteral("PanKeGr"));
    auto* dole = new QHBoxLayout(PanKeGr);
    dole->setContentsMargins(0, 0, 0, 0);
    // Makes one team's three toggles, named by prefix and suffix, such as "HosVen". They are
    // independent, so several series can be shown together; tlacitkoRady enforces a single choice
    // where one is needed.
    auto skupina = [&](QGroupBox*& g, const char* jmeno, const QString& titulek, QToolButton* (&b)[3], const char* predpona) {
        g = new QGroupBox(titulek, PanKeGr);
        g->setObjectName(QString::fromLatin1(jmeno));
        auto* gl = new QHBoxLayout(g);
        gl->setContentsMargins(2, 2, 2, 2);
        static const char* const pripony[3] = {"Vse", "Dom", "Ven"};
        for (int i = 0; i < 3; ++i) {
            b[i] = new QToolButton(g);
            b[i]->setObjectName(QString::fromLatin1(predpona) + QString::fromLatin1(pripony[i]));
            b[i]->setText(QString::fromUtf8(NazvyRad[i]));
            b[i]->setCheckable(true);
            gl->addWidget(b[i]);
        }
        dole->addWidget(g);
    };
    skupina(GDOm, "GDOm", QStringLiteral("Gospod."), Dom, "Dom");
    // The home team starts with its home matches, the visitors with their away ones.
    Dom[1]->setChecked(true);
    Typ = new QButtonGroup(this);
    Typ->setExclusive(true);
    auto typ = [&](QToolButton*& b, const char* jmeno, const QString& text) {
        b = new QToolButton(PanKeGr);
        b->setObjectName(QString::fromLatin1(jmeno));
        b->setText(text);
        b->setCheckable(true);
        Typ->addButton(b);
        dole->addWidget(b);
    };
    typ(BSila, "BSila", QStringLiteral("Siła"));
    typ(BBody, "BBody", QStringLiteral("Punkty"));
    typ(BZapasy, "BZapasy", QStringLiteral("Spotkania"));
    typ(BGoly, "BGoly", QStringLiteral("Bramki"));
    typ(BPoradi, "BPoradi", QStringLiteral("Rank."));
    typ(BTipy, "BTipy", QStringLiteral("Typy"));
    typ(BDalG, "BDalG", QStringLiteral("Wstrz. G"));
    BSila->setChecked(true);
    // The goals by time of match come from the season charts window.
    BGoly->setEnabled(FormFactoryRegistered(GrafyFormNumber));
    Minuta = new QLineEdit(QStringLiteral("10"), PanKeGr);
    Minuta->setObjectName(QStringLiteral("Minuta"));
    Minuta->setInputMask(QStringLiteral("00; "));  // up to two digits, none required
    Minuta->setMaxLength(2);
    Minuta->setMaximumWidth(30);
    Minuta->hide();
    dole->addWidget(Minuta);
    skupina(GHos, "GHos", QStringLiteral("Goście"), Hos, "Hos");
    Hos[2]->setChecked(true);
    dole->addStretch(1);
    l->addWidget(PanKeGr);

    Menu = new QMenu(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    // An action group is exclusive by default, so each group acts as a set of radio items. Style,
    // labels and ladder values have separate groups and do not disturb one another.
    auto polozka = [](QMenu* m, QActionGroup* g, QAction*& a, const char* jmeno, const QString& text, bool zapnuto) {
        a = m->addAction(text);
        a->setObjectName(QString::fromLatin1(jmeno));
        a->setCheckable(true);
        a->setChecked(zapnuto);
        g->addAction(a);
    };
    QMenu* vyber = Menu->addMenu(QStringLiteral("Wybierz"));
    auto* gVyber = new QActionGroup(this);
    polozka(vyber, gVyber, Cary, "Cary", QStringLiteral("Kreski"), true);
    polozka(vyber, gVyber, Sloupce, "Sloupce", QStringLiteral("Kolumny"), false);
    QMenu* popis = Menu->addMenu(QStringLiteral("Popis"));
    auto* gPopis = new QActionGroup(this);
    polozka(popis, gPopis, BezPopisu, "BezPopisu", QStringLiteral("Bez opisu"), false);
    polozka(popis, gPopis, Kratce, "Kratce", QStringLiteral("Krótko"), true);
    polozka(popis, gPopis, Detailne, "Detailne", QStringLiteral("Szczegółowo"), false);
    auto* gZebr = new QActionGroup(this);
    polozka(Menu, gZebr, GPoradi, "GPoradi", QStringLiteral("Rank."), true);
    polozka(Menu, gZebr, GBody, "GBody", QStringLiteral("Punkty"), false);
    for (TGrafTymu* g : {GrafDom, GrafHos}) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        // For scroll areas, which a chart view is, Qt reports the menu position in viewport
        // coordinates, so the viewport has to do the mapping.
        connect(g, &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint& p) { Menu->popup(g->viewport()->mapToGlobal(p)); });
    }
}

int TStrGrafy::Popis() const
{
    return BezPopisu->isChecked() ? 0 : Detailne->isChecked() ? 2 : 1;
}

// ---------------------------------------------------------------- the tipping window's side

namespace {
// Collects the engine's values of one chart as plain data.
struct TSberGrafu {
    TObsahGrafu* graf;
    TGrafVystup vystup;
    // The callbacks capture this, so the object must stay at one address for as long as the engine
    // may call them. Copying or moving it would leave them pointing at the old place.
    explicit TSberGrafu(TObsahGrafu* g) : graf(g)
    {
        // A new series drops old values and texts but keeps the title set by the caller. Series
        // numbers outside 0 to 2 are ignored here and in Bod.
        vystup.NovaSerie = [this](int s, const QString&) {
            if (s >= 0 && s < 3) {
                graf->Rady[s].Hodnoty.clear();
                graf->Rady[s].Popisy.clear();
            }
        };
        vystup.Bod = [this](int s, double v, const QString& p) {
            if (s >= 0 && s < 3)
                graf->Rady[s].Pridej(v, p);
        };
        // Columns and points are stored alike; whether they become bars or lines is decided by
        // Graf.Sloupce when drawing.
        vystup.Sloupec = vystup.Bod;
    }
};

// Goals scored ("Dali") and conceded ("Dostali") by interval of Minuta minutes: the season
// charts window counts them into three line series of the chart, read back as plain data.
void kresliGoly(TGrafTymu* graf, int tym, const QString& jmeno, QLineEdit* minuta, QToolButton* const* b, int sezona)
{
    TObsahGrafu& d = graf->Graf;
    d.Rady[0].Titulek = QStringLiteral("Dali");
    d.Rady[1].Titulek = QStringLiteral("Dostali");
    auto* okno = EnsureFormAs<TGrafyOkno>(GrafyFormNumber);
    if (okno && tym > 0) {
        QChart* c = graf->chart();
        vyprazdniGraf(c);
        // The counting call takes three series, though just the first two are read back.
        QLineSeries* rady[3];
        for (QLineSeries*& r : rady) {
            r = new QLineSeries;
            c->addSeries(r);  // the chart owns them; the next redraw deletes them
        }
        if (okno->GrafCasuGolu(c, tym, jmeno, minuta, b[0], b[1], b[2], rady[0], rady[1], rady[2], sezona)) {
            // Title, categories and points must be copied before Prekresli below, which empties
            // the chart and deletes these series and axes.
            d.Titulek = c->title();
            if (auto* x = qobject_cast<QBarCategoryAxis*>(c->axes(Qt::Horizontal).value(0)))
                d.Kategorie = x->categories();
            for (int s = 0; s < 2; ++s)
                for (const QPointF& p : rady[s]->points())
                    d.Rady[s].Pridej(p.y(), d.Kategorie.value(int(d.Rady[s].Hodnoty.size())));
        }
    }
    // Runs also without the window or a team, so the chart then shows empty instead of keeping the
    // previous drawing.
    graf->Prekresli();
}

struct TCekani {
    // Qt stacks override cursors, so each one set needs its restore. The destructor provides it on
    // every early return and on exceptions.
    TCekani() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCekani() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

// Adds the page to the tabs and connects its controls. Actions use triggered and buttons use
// clicked, which setChecked from code does not emit, so code may change the controls without
// starting a redraw.
void TTipovani::vytvorStrGrafy()
{
    StrGrafy = new TStrGrafy(Stranky);
    Stranky->addTab(StrGrafy, QStringLiteral("Grafy"));
    TStrGrafy* g = StrGrafy;
    for (int i = 0; i < 3; ++i) {
        connect(g->Dom[i], &QToolButton::clicked, this, [this, i] { DomVseClick(i); });
        connect(g->Hos[i], &QToolButton::clicked, this, [this, i] { HosVseClick(i); });
    }
    connect(g->Typ, &QButtonGroup::buttonClicked, this, [this] { TypGrafuClick(); });
    // Enter and leaving the field both end the edit.
    auto prekresliMinutu = [this] {
        // The field can report the end of editing twice, on Enter and again on losing focus. The
        // flag, set by typing and cleared here, lets just the first one redraw.
        if (StrGrafy->ZmenaCasu && ZdrzujSPocitanim)
            kresliGrafy(true, true);
        StrGrafy->ZmenaCasu = false;
    };
    connect(g->Minuta, &QLineEdit::textEdited, this, [this] { StrGrafy->ZmenaCasu = true; });
    connect(g->Minuta, &QLineEdit::editingFinished, this, prekresliMinutu);
    connect(g->Cary, &QAction::triggered, this, [this] { NastavRadyGrafu(); });
    connect(g->Sloupce, &QAction::triggered, this, [this] {
        NastavRadyGrafu();
        NastavPopisyGrafu();
    });
    for (QAction* a : {g->BezPopisu, g->Kratce, g->Detailne})
        connect(a, &QAction::triggered, this, [this] { NastavPopisyGrafu(); });
    for (QAction* a : {g->GPoradi, g->GBody})
        connect(a, &QAction::triggered, this, [this] {
            GrafZebricku();
            SrovnejOsyGrafu();
        });
}

void TTipovani::ZobrazStrGrafy()
{
    if (!StrGrafy)
        return;
    // In these seasons the page shows the ladder curve alone: the button panel is hidden and
    // BPoradi is checked, which sends kresliGrafy to GrafZebricku.
    const bool bezTabulky = sezona_.JenPlayOff || sezona_.KodSport == 303 || sezona_.KodSport == 306;
    StrGrafy->PanKeGr->setVisible(!bezTabulky);
    if (bezTabulky)
        StrGrafy->BPoradi->setChecked(true);
    // "Bramki" only while the season charts window can be made.
    StrGrafy->BGoly->setEnabled(FormFactoryRegistered(GrafyFormNumber));
    if (StrGrafy->BGoly->isChecked() && !StrGrafy->BGoly->isEnabled()) {
        // Checking the button from code does not run TypGrafuClick, so the minutes field has to be
        // hidden here as well.
        StrGrafy->BSila->setChecked(true);
        StrGrafy->Minuta->hide();
    }
    kresliGrafy(true, true);
}

// Copies the style and the toggles into both charts' data and redraws them through
// NastavPopisyGrafu. The values themselves stay, so this also serves for a mere switch between
// lines and columns.
void TTipovani::NastavRadyGrafu()
{
    TStrGrafy* g = StrGrafy;
    const bool poradi = g->BPoradi->isChecked();
    const bool goly = g->BGoly->isChecked();
    for (int strana = 0; strana < 2; ++strana) {
        TObsahGrafu& d = (strana == 0 ? g->GrafDom : g->GrafHos)->Graf;
        QToolButton* const* b = strana == 0 ? g->Dom : g->Hos;
        d.Sloupce = g->Sloupce->isChecked();
        d.Typy = g->BTipy->isChecked();
        // The goals chart always shows "Dali" and "Dostali" in the first two series.
        for (int s = 0; s < 3; ++s)
            d.Aktivni[s] = s < 2 ? b[s]->isChecked() || goly : b[s]->isChecked() && !goly;
        // The positions chart has one series, so the toggles do not count. GrafZebricku later
        // replaces this with slots 1 and 2 for its two players.
        if (poradi) {
            d.Aktivni[0] = true;
            d.Aktivni[1] = d.Aktivni[2] = false;
        }
    }
    NastavPopisyGrafu();
}

void TTipovani::NastavPopisyGrafu()
{
    for (TGrafTymu* g : {StrGrafy->GrafDom, StrGrafy->GrafHos}) {
        g->Graf.Popis = StrGrafy->Popis();
        g->Prekresli();
    }
}

// Finds the joint range and fixes it on both charts so their heights can be compared: 0 to 12 and
// 3 to 20 give 0 to 20 for both. Call it after the values are in; kresliGrafy clears RucniOsa
// again for the charts it refills.
void TTipovani::SrovnejOsyGrafu()
{
    TObsahGrafu &d = StrGrafy->GrafDom->Graf, &h = StrGrafy->GrafHos->Graf;
    double mn = 0, mx = 0, mn2 = 0, mx2 = 0;
    const bool jeD = d.Rozsah(mn, mx);
    // isHidden tells whether the chart itself was hidden, as GrafZebricku does. isVisible would
    // also be false while another tab is in front.
    const bool jeH = !StrGrafy->GrafHos->isHidden() && h.Rozsah(mn2, mx2);
    if (!jeD && !jeH)
        return;
    // If one chart is empty, it takes over the other's range.
    if (!jeD) {
        mn = mn2;
        mx = mx2;
    } else if (jeH) {
        mn = std::min(mn, mn2);
        mx = std::max(mx, mx2);
    }
    for (TGrafTymu* g : {StrGrafy->GrafDom, StrGrafy->GrafHos}) {
        g->Graf.RucniOsa = true;
        g->Graf.Min = mn;
        g->Graf.Max = mx > mn ? mx : mn + 1;
        g->Prekresli();
    }
}

// Draws both players into the upper chart and hides the lower one; kresliGrafy shows it again.
// Without two valid codes it returns before touching the charts. The vertical range is left to the
// caller, which runs SrovnejOsyGrafu afterwards.
void TTipovani::GrafZebricku()
{
    TStrGrafy* g = StrGrafy;
    g->GBody->setEnabled(true);
    g->BPoradi->setEnabled(true);
    const int d = kodBoxu(Domaci), h = kodBoxu(Hoste);
    if (d <= 0 || h <= 0)
        return;
    g->GrafHos->hide();
    TObsahGrafu& graf = g->GrafDom->Graf;
    graf.Cizi = false;
    const bool body = g->GBody->isChecked();
    graf.Titulek = body ? QStringLiteral("Body na žebříčku") : QStringLiteral("Pořadí na žebříčku");
    graf.Sloupce = false;
    graf.Aktivni[0] = false;
    graf.Aktivni[1] = graf.Aktivni[2] = true;
    graf.RucniOsa = false;
    // Places grow downwards so that the first is on top; points grow upwards as usual.
    graf.Obracena = !body;
    for (TRadaGrafu& r : graf.Rady)
        r = TRadaGrafu{};
    graf.Kategorie.clear();
    graf.Rady[1].Titulek = Domaci->currentText();
    graf.Rady[2].Titulek = Hoste->currentText();
    // The date is a count of days from 30 December 1899, so 1 January 1900 is 2. Zero means no
    // lower limit is asked for.
    const double od = CBOdSezony->isChecked() ? double(QDate(1899, 12, 30).daysTo(OdData->date())) : 0.0;
    try {
        TKrivkaZebricku k = KrivkaZebricku(sezona_.Liga, d, h, od, body);
        for (int i = 0; i < 2; ++i) {
            // The curve arrives without the player's name, and the assignment below replaces the
            // whole series, so the title is carried over first.
            k.Hrac[i].Titulek = graf.Rady[1 + i].Titulek;
            graf.Rady[1 + i] = k.Hrac[i];
        }
    } catch (const std::exception& e) {
        qCWarning(lcTipovani) << "ladder chart:" << e.what();
    }
    g->GrafDom->Prekresli();
}

namespace {
// Translates the checked button into the engine's chart number, with 0 when none of those tested
// is on. Goals and positions never get this far, as kresliGrafy handles them earlier.
int kodTypu(const TStrGrafy* g)
{
    return g->BBody->isChecked() ? 1 : g->BZapasy->isChecked() ? 2 : g->BDalG->isChecked() ? 6 : g->BTipy->isChecked() ? 5 : 0;
}
}  // namespace

void TTipovani::GrafDomacich()
{
    if (!StrGrafy)
        return;
    kresliGrafy(true, false);
}

void TTipovani::GrafHostu()
{
    if (!StrGrafy)
        return;
    kresliGrafy(false, true);
}

// Recalculates the chosen sides and redraws them. The data are reset first, then the toggles are
// applied, then one of four sources fills the charts: ladder, stored positions, goals window or
// table engine. Engine errors are logged, and the chart shows what was collected by then.
void TTipovani::kresliGrafy(bool dom, bool hos)
{
    TStrGrafy* g = StrGrafy;
    TCekani cekani;
    ProbehlaAnalyzace = false;
    struct TStrana {
        TGrafTymu* graf;
        QComboBox* box;
        QToolButton* const* b;
    };
    std::vector<TStrana> strany;
    if (dom)
        strany.push_back({g->GrafDom, Domaci, g->Dom});
    if (hos)
        strany.push_back({g->GrafHos, Hoste, g->Hos});
    for (const TStrana& s : strany) {
        TObsahGrafu& d = s.graf->Graf;
        for (int i = 0; i < 3; ++i)
            d.Rady[i] = TRadaGrafu{QString::fromUtf8(NazvyRad[i]), {}, {}};
        d.Kategorie.clear();
        d.Obracena = false;
        d.RucniOsa = false;
        d.Cizi = false;
        d.Titulek = s.box->currentText();
        // With no toggle on the chart would be blank, so "W sumie" is switched on. This has to
        // happen before NastavRadyGrafu reads the buttons.
        if (!s.b[0]->isChecked() && !s.b[1]->isChecked() && !s.b[2]->isChecked())
            s.b[0]->setChecked(true);
    }
    g->GrafHos->show();
    NastavRadyGrafu();
    const bool bezTabulky = sezona_.JenPlayOff || sezona_.KodSport == 303 || sezona_.KodSport == 306;
    if (g->BPoradi->isChecked()) {
        if (bezTabulky) {
            GrafZebricku();
            SrovnejOsyGrafu();
            return;
        }
        try {
            // The tables are written before the positions are drawn. A failure is logged and the
            // drawing goes ahead.
            VypocetTabulky(Ses()).ZapisTabulky(sezona_.Kod);
        } catch (const std::exception& e) {
            qCWarning(lcTipovani) << "stored tables:" << e.what();
        }
        for (const TStrana& s : strany) {
            // The positions chart draws its own series and axes.
            QChart* c = s.graf->chart();
            vyprazdniGraf(c);
            c->setTitle(s.graf->Graf.Titulek);
            // From here on redraws leave this chart alone until the next kresliGrafy clears the
            // flag. Its Rady were emptied above, so drawForeground adds no marks.
            s.graf->Graf.Cizi = true;
            s.graf->Graf.Obracena = true;
            ChartTeamPositions(c, sezona_.Kod, kodBoxu(s.box));
        }
        return;
    }
    // Tips and goals are shown as columns. Checking the action from code emits no triggered
    // signal, so the style must be passed on to the charts by hand.
    if ((g->BTipy->isChecked() || g->BGoly->isChecked()) && g->Cary->isChecked()) {
        g->Sloupce->setChecked(true);
        NastavRadyGrafu();
    }
    if (g->BGoly->isChecked()) {
        for (const TStrana& s : strany)
            kresliGoly(s.graf, kodBoxu(s.box), s.box->currentText(), g->Minuta, s.b, sezona_.Kod);
        SrovnejOsyGrafu();
        return;
    }
    if (!Ses().Teams)
        return;
    // One engine run serves both charts; the tips chart counts per run, so each team has its own.
    const int typ = kodTypu(g);
    std::vector<std::vector<TStrana>> behy;
    if (typ == 5)
        for (const TStrana& s : strany)
            behy.push_back({s});
    else
        behy.push_back(strany);
    for (const std::vector<TStrana>& beh : behy) {
        TPredejGraf pozadavek;
        pozadavek.JeGraf = true;
        pozadavek.TypGrafu = typ;
        pozadavek.PocetGrafu = int(beh.size());
        std::vector<std::unique_ptr<TSberGrafu>> sbery;
        for (size_t i = 0; i < beh.size(); ++i) {
            pozadavek.TymDoGrafu[i] = kodBoxu(beh[i].box);
            // One bit per toggle: 1 for "W sumie", 2 for "U siebie", 4 for "Na wyj.". The first
            // and last together give 5.
            pozadavek.ProstrediGrafu[i] = (beh[i].b[0]->isChecked() ? 1 : 0) + (beh[i].b[1]->isChecked() ? 2 : 0) +
                                          (beh[i].b[2]->isChecked() ? 4 : 0);
            // The collectors live on the heap because the request keeps a pointer into each and
            // their callbacks hold their address; a growing vector of plain objects would move
            // them. They must outlive the engine call.
            sbery.push_back(std::make_unique<TSberGrafu>(&beh[i].graf->Graf));
            pozadavek.Grafy[i] = &sbery.back()->vystup;
        }
        // Stored by chart, not by position in the run: the visitors are number 0 when they have a
        // run of their own, yet belong in slot 1.
        for (size_t i = 0; i < beh.size(); ++i)
            ProstrediGrafu[beh[i].graf == g->GrafDom ? 0 : 1] = pozadavek.ProstrediGrafu[i];
        try {
            VypocetTabulky(Ses()).SpocitejTabulku(-2, *Ses().Teams, sezona_.Kod, false, true, true, TOmezDatum{}, TOmezKolo{},
                                             pozadavek, false, false, false, 0, 0);
        } catch (const std::exception& e) {
            qCWarning(lcTipovani) << "chart:" << e.what();
        }
        ++BehuGrafu;
    }
    for (const TStrana& s : strany)
        s.graf->Prekresli();
    // Also takes in a chart that was not recalculated, so a change on one side can shift the scale
    // of the other.
    SrovnejOsyGrafu();
}

void TTipovani::DomVseClick(int tlacitko)
{
    tlacitkoRady(true, tlacitko);
}

void TTipovani::HosVseClick(int tlacitko)
{
    tlacitkoRady(false, tlacitko);
}

// Runs after the button has already changed state. Just the clicked side is recalculated; if its
// last toggle was switched off, kresliGrafy turns "W sumie" back on.
void TTipovani::tlacitkoRady(bool domaci, int i)
{
    TStrGrafy* g = StrGrafy;
    if (!g || g->Nemen)
        return;
    QToolButton* const* b = domaci ? g->Dom : g->Hos;
    try {
        if (b[i]->isChecked()) {
            // Cases where a newly pressed toggle switches off the other two. In the goals chart
            // this holds for the home and away buttons, while pressing "W sumie" leaves them as
            // they are.
            const bool vyhradne = Ses().Settings.CDV || g->BDalG->isChecked() || (g->BGoly->isChecked() && i > 0);
            if (vyhradne)
                for (int j = 0; j < 3; ++j)
                    if (j != i)
                        b[j]->setChecked(false);
        }
        if (ZdrzujSPocitanim)
            kresliGrafy(domaci, !domaci);
    } catch (...) {
        // A failed redraw leaves the chart as it was.
    }
}

void TTipovani::TypGrafuClick()
{
    TStrGrafy* g = StrGrafy;
    const bool poradi = g->BPoradi->isChecked();
    g->GDOm->setVisible(!poradi);
    g->GHos->setVisible(!poradi);
    // Each change of type resets the style to its usual one, so a style picked earlier from the
    // menu does not carry over.
    if (g->BTipy->isChecked() || g->BGoly->isChecked() || g->BDalG->isChecked())
        g->Sloupce->setChecked(true);
    else
        g->Cary->setChecked(true);
    // Drops an unfinished edit of the minutes, so that leaving the field does not cause a second
    // redraw.
    g->ZmenaCasu = false;
    g->Minuta->setVisible(g->BGoly->isChecked());
    // Needed on its own because the full redraw below depends on ZdrzujSPocitanim; without it the
    // new style would not reach the charts.
    NastavRadyGrafu();
    if (ZdrzujSPocitanim)
        kresliGrafy(true, true);
}
