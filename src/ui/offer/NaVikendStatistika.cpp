// The statistics panel above the offer grid: for the selected match, each team's last six
// matches and its record at odds close to today's for every outcome, each number with the
// matches behind it in its hint. A row change empties it at once; TimSum refills it 750 ms
// after the selection stopped moving.
#include "ui/offer/NaVikend.h"

#include "domain/offer/NaVikendStatistika.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Session.h"
#include "store/TableUtils.h"
#include "ui/common/GridLook.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

namespace S = SloupecNabidky;
// Row 0 holds the headings, row 1 the home team and row 2 the away team. SumHints uses the same
// grid laid out row by row, so the hint of row 2, column 3 is at 2 * 9 + 3 = 21 of 27.
constexpr int Sloupcu = 9, Radku = 3;

// A label that answers a click (the tolerance's "±" and "%").
class TKlikaciPopisek final : public QLabel {
public:
    TKlikaciPopisek(const QString& text, QWidget* parent, std::function<void()> klik)
        : QLabel(text, parent), klik_(std::move(klik))
    {
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Calling an empty std::function would throw, so the callback is tested first. The base
        // handler still gets the event afterwards, whichever button was pressed.
        if (e->button() == Qt::LeftButton && klik_)
            klik_();
        QLabel::mousePressEvent(e);
    }

private:
    std::function<void()> klik_;
};

// The displayed text of a TipVse odds field ("0.00").
QString textKurzu(double k) { return ztext::formatFloat(QStringLiteral("0.00"), k); }

}  // namespace

// Builds the hidden panel and wires it up. The window's layout must already be a QVBoxLayout that
// contains Mrizka, since the cast is unchecked, and MStatsZap and TimSum must exist because they
// are connected here.
void TTipyNaVikend::vytvorStatistiku()
{
    auto* hlavni = static_cast<QVBoxLayout*>(layout());
    PSum = new QWidget(this);
    PSum->setObjectName(QStringLiteral("PSum"));
    PSum->setAccessibleName(QStringLiteral("Statystyka spotkania"));
    PSum->setToolTip(QString());
    PSum->setFixedHeight(58);
    auto* h = new QHBoxLayout(PSum);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    GSum = new StringGrid(PSum);
    GSum->setObjectName(QStringLiteral("GSum"));
    GSum->setColCount(Sloupcu);
    GSum->setRowCount(Radku);
    GSum->setFixedRows(1);
    GSum->setFixedCols(1);
    ApplyGridLook(*GSum);
    GSum->setDefaultRowHeight(18);
    // Starting widths; VyplnStatistikuZapasu sets them again from the texts of each match it fills
    // in.
    for (int c = 0; c < Sloupcu; ++c)
        GSum->setColWidth(c, c == 4 ? 32 : 63);
    GSum->setEditable(true);
    GSum->horizontalHeader()->setSectionsClickable(true);
    GSum->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GSum->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    h->addWidget(GSum, 1);

    Panel14 = new QWidget(PSum);
    Panel14->setObjectName(QStringLiteral("Panel14"));
    Panel14->setFixedWidth(74);
    auto* g = new QGridLayout(Panel14);
    g->setContentsMargins(2, 0, 2, 0);
    g->setSpacing(0);
    CBSumA = new QRadioButton(QStringLiteral("Maksym."), Panel14);
    CBSumA->setObjectName(QStringLiteral("CBSumA"));
    CBSumA->setChecked(true);
    CBSumP = new QRadioButton(QStringLiteral("Procenta"), Panel14);
    CBSumP->setObjectName(QStringLiteral("CBSumP"));
    Label2 = new TKlikaciPopisek(QStringLiteral("±"), Panel14, [this] { Label2Click(); });
    Label2->setObjectName(QStringLiteral("Label2"));
    SumKRozdil = new QSpinBox(Panel14);
    SumKRozdil->setObjectName(QStringLiteral("SumKRozdil"));
    SumKRozdil->setRange(0, 1000);
    SumKRozdil->setValue(10);
    SumKRozdil->setToolTip(QStringLiteral("Tolerancja kursu w procentach"));
    Label4 = new TKlikaciPopisek(QStringLiteral("%"), Panel14, [this] { Label4Click(); });
    Label4->setObjectName(QStringLiteral("Label4"));
    g->addWidget(CBSumA, 0, 0, 1, 3);
    g->addWidget(CBSumP, 1, 0, 1, 3);
    g->addWidget(Label2, 2, 0);
    g->addWidget(SumKRozdil, 2, 1);
    g->addWidget(Label4, 2, 2);
    // Wide enough for its captions in the user's font.
    Panel14->setFixedWidth(std::max(74, Panel14->sizeHint().width()));
    h->addWidget(Panel14);
    PSum->hide();
    // Inserting at the index of Mrizka pushes the offer grid down one place, so the panel lands
    // directly above it.
    hlavni->insertWidget(hlavni->indexOf(Mrizka), PSum);

    SumHints = QStringList(Radku * Sloupcu);
    MStatsZap->setToolTip(QStringLiteral("Pokaż statystykę poprzednich spotkań z podobnymi kursami"));

    // Sorting is refused because the rows have fixed meanings, and a click on the first heading is
    // used to close the panel.
    GSum->onCanSort = [](int, bool& lze) { lze = false; };
    GSum->onGetAlignment = [](int row, int col, Qt::Alignment& a) {
        a = (col == 0 && row >= 1 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    };
    // Colours come from the signed number stored as the cell's object, not from its text. A
    // negative value gives a grey background, and a size above 75 gives bold red text: -80 gets
    // both, 76 just the red, and exactly 75 stays plain. Columns 1 and 2 are never given an object
    // by the fill, so they are left out of the test.
    GSum->onGetCellColor = [this](int row, int col, GridCell& c) {
        if (row == 0 || col == 0) {
            c.fontColor = Qt::white;
            return;
        }
        c.background = palette().color(QPalette::Base);
        c.fontColor = Qt::black;
        if (col >= 3) {
            const int v = int(GSum->objects(col, row));
            if (v < 0)
                c.background = zui::colorFromVcl(0xC0C0C0);
            if (std::abs(v) > 75) {
                c.fontColor = Qt::red;
                c.font.setBold(true);
            }
        }
    };
    GSum->onGetCellGradient = [](int row, int col, GridCell& c) {
        if (row != 0 && col != 0)
            GradientRadku(c, false);
    };
    // value() yields an empty string when the index is outside the list, so no hint appears then.
    // Carriage returns are turned into line feeds to break the lines of the tooltip.
    GSum->onGridHint = [this](int row, int col, QString& hint) {
        if (row >= 1 && row < Radku && col >= 1 && col < Sloupcu)
            hint = SumHints.value(row * Sloupcu + col).trimmed().replace(QChar(13), QChar(10));
    };
    GSum->onClickCell = [this](int row, int col) { GSumClickCell(row, col); };
    // Clicks on the header arrive through its own signal, so they are passed on as row 0 to share
    // the handler of the cells.
    connect(GSum->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { GSumClickCell(0, c); });

    // Drops any earlier connection from the timer to this window; otherwise that one would run on
    // each timeout beside the one made next.
    TimSum->disconnect(this);
    connect(TimSum, &QTimer::timeout, this, [this] { TimSumTimer(); });
    connect(MStatsZap, &QCheckBox::clicked, this, [this] { MStatsZapClick(); });
    connect(CBSumA, &QRadioButton::clicked, this, [this] { CBSumAClick(); });
    connect(CBSumP, &QRadioButton::clicked, this, [this] { CBSumAClick(); });
}

// Switches the panel on or off. The hook RadekZmenen is set just while the panel is on, and
// TimSumTimer relies on that to know whether there is anything to refill.
void TTipyNaVikend::MStatsZapClick()
{
    PSum->setVisible(MStatsZap->isChecked());
    // The grid's selection reaches the panel through the hook while it is shown.
    if (MStatsZap->isChecked()) {
        RadekZmenen = [this](int r) { VyplnStatistikuZapasu(r); };
        VyplnStatistikuZapasu(Mrizka->row());
    } else {
        // Without the hook and with the timer stopped, a refill that was still waiting cannot run
        // for the hidden panel.
        RadekZmenen = nullptr;
        TimSum->stop();
    }
    OznacZalozky();
}

void TTipyNaVikend::CBSumAClick() { VyplnStatistikuZapasu(Mrizka->row()); }
// The tolerance is read from SumKRozdil when the panel is filled, so a click on either label
// applies a changed value to the current row at once.
void TTipyNaVikend::Label2Click() { VyplnStatistikuZapasu(Mrizka->row()); }
void TTipyNaVikend::Label4Click() { VyplnStatistikuZapasu(Mrizka->row()); }

void TTipyNaVikend::TimSumTimer()
{
    // A QTimer repeats by default; stopping it here makes each start lead to a single refill.
    TimSum->stop();
    if (RadekZmenen)
        RadekZmenen(Mrizka->row());
}

void TTipyNaVikend::GSumClickCell(int ARow, int ACol)
{
    // Just the corner cell closes the panel; a click anywhere else in the grid does nothing.
    if (ARow != 0 || ACol != 0)
        return;
    // setChecked does not emit clicked, so MStatsZapClick will not run and its switching-off steps
    // are done here by hand.
    MStatsZap->setChecked(false);
    PSum->hide();
    RadekZmenen = nullptr;
    TimSum->stop();
    OznacZalozky();
}

void TTipyNaVikend::VyprazdniStatistiku()
{
    if (PSum->isVisible())
        for (int r = 0; r < Radku; ++r)
            for (int c = 0; c < Sloupcu; ++c)
                GSum->setCell(c, r, QString());
    // Starting a running timer begins the interval again, so moving through rows faster than 750
    // ms apart keeps postponing the refill. With the panel off the timer still fires once, but
    // TimSumTimer finds no hook and does nothing.
    TimSum->start(750);
}

void TTipyNaVikend::VyplnStatistikuZapasu(int Radek)
{
    Session& ses = Ses();
    // A refill asked for directly makes the waiting one needless, so it is cancelled before the
    // work starts.
    TimSum->stop();
    // zapis appends to these entries, so they must start empty for each match.
    SumHints = QStringList(Radku * Sloupcu);
    auto sirkaPass = [this] {
        // Bold texts must fit too: widen a column to 1.1 x its widest text.
        QFont f = GSum->font();
        f.setBold(true);
        const QFontMetrics m(f);
        for (int c = 0; c < Sloupcu; ++c) {
            int w = 0;
            for (int r = 0; r < Radku; ++r)
                w = std::max(w, m.horizontalAdvance(GSum->cells(c, r)));
            if (1.1 * w > GSum->colWidth(c))
                GSum->setColWidth(c, int(std::lround(1.1 * w)));
        }
    };
    TZapasNabidky z;
    if (!radekTipVse(Radek, z) || !ses.Data) {
        sirkaPass();
        return;
    }
    SetWaitCursor();
    TStatistikaZapasu n;
    n.Soutez = z.KodSouteze;
    bool prostredi = false;
    // If the competition is not found, the match is counted as not tennis, without the D / V split
    // and with the default table.
    if (GoToCompetition(ses, z.KodSouteze)) {
        const int sport = ses.Data->Souteze.field(QStringLiteral("KodSport")).asInt();
        n.Tenis = sport == 303 || sport == 306;
        prostredi = ses.Data->Souteze.field(QStringLiteral("Prostredi")).asBool();
        n.Tabulka = MatchTableOfSport(ses, sport);
    }
    n.Tolerance = SumKRozdil->value();
    n.Procenta = CBSumP->isChecked();
    const bool dv = !n.Tenis && prostredi;

    // Columns hidden for the previous match come back first; which ones to hide is decided anew at
    // the end from this match's odds.
    for (int c = 0; c < Sloupcu; ++c)
        GSum->unhideColumn(c);
    const QString dom = TeamName(ses, z.KodDom), hos = TeamName(ses, z.KodHos);
    GSum->setCell(0, 0, QString());
    GSum->setCell(0, 1, dom);
    GSum->setCell(0, 2, hos);
    GSum->setCell(1, 0, QStringLiteral("Posl. 6"));
    GSum->setCell(2, 0, dv ? QStringLiteral("Posl. 6 D / V") : QString());
    // The headings follow the order of z.K, so column 3 + i shows K[i]: column 4 is "10: " with
    // K[1] and column 7 is "2: " with K[4].
    static const char* const Nadpisy[6] = {"1: ", "10: ", "0: ", "02: ", "2: ", "12: "};
    for (int i = 0; i < 6; ++i)
        GSum->setCell(3 + i, 0, QString::fromLatin1(Nadpisy[i]) + textKurzu(z.K[size_t(i)]));
    // For tennis the headings of columns 3 and 7 carry the bare odds, because each row reads these
    // two columns from its own player's side.
    if (n.Tenis) {
        GSum->setCell(3, 0, textKurzu(z.K[0]));
        GSum->setCell(7, 0, textKurzu(z.K[4]));
    }
    const QFontMetrics m(GSum->font());
    GSum->setColWidth(0, int(std::lround(1.15 * std::max(m.horizontalAdvance(dom), m.horizontalAdvance(hos)))));

    // Writes text, number and hint of one cell together. The number is stored from column 3 on,
    // the columns whose colouring reads it.
    auto zapis = [this](int c, int r, const TBunkaStatistiky& b) {
        GSum->setCell(c, r, b.Text);
        if (c >= 3)
            GSum->setObject(c, r, b.Hodnota);
        SumHints[r * Sloupcu + c] += b.Hint;
    };
    // The leading 0 is a filler that lets the row number pick the team directly.
    const int tymy[3] = {0, z.KodDom, z.KodHos};
    for (int r = 1; r <= 2; ++r) {
        zapis(1, r, PosledniZapasyTymu(ses, n, tymy[r], 0, z.Datum));
        if (dv) {
            zapis(2, r, PosledniZapasyTymu(ses, n, tymy[r], r, z.Datum));
        } else {
            // Without this the text of the previous match would stay in the column and count in
            // the width measured below.
            GSum->setCell(2, r, QString());
        }
    }
    // Gives all columns from od to po one common width: the widest text among them, headings
    // included, plus 15 pixels.
    auto sirka = [&](int od, int po) {
        int w = 0;
        for (int c = od; c <= po; ++c)
            for (int r = 0; r < Radku; ++r)
                w = std::max(w, m.horizontalAdvance(GSum->cells(c, r)));
        for (int c = od; c <= po; ++c)
            GSum->setColWidth(c, w + 15);
    };
    sirka(1, 2);

    // Columns 3..8 in the order 3, 4, 5, 6, 8, 7; the outcome seen from the offered match.
    static const int Poradi[6] = {3, 4, 5, 6, 8, 7};
    for (int r = 1; r <= 2; ++r)
        for (int c : Poradi) {
            // Outcomes are numbered from 1 in column order, so column 3 is 1 and column 8 is 6,
            // while the odds index is c - 3. In tennis the second player's row swaps the two wins:
            // column 3 asks for outcome 5 at K[0], and column 7 for outcome 1 at K[4].
            int vysledek = c - 2;
            if (n.Tenis && r == 2 && (c == 3 || c == 7))
                vysledek = c == 3 ? 5 : 1;
            zapis(c, r, SpoctiPodobneKursy(ses, n, tymy[r], r, vysledek, z.Datum, z.K[size_t(c - 3)]));
        }
    // Marks the two tennis cells where a player's row meets the other player's odds. It must come
    // before the widths are measured so that the prefix fits.
    if (n.Tenis)
        for (const auto& [c, r] : {std::pair{7, 1}, std::pair{3, 2}})
            if (!GSum->cells(c, r).isEmpty())
                GSum->setCell(c, r, QStringLiteral("soupeři ") + GSum->cells(c, r));
    sirka(3, 8);
    // Odds below 0.2 count as not offered. Columns 4 and 6 hide together, and so do 3 and 7, when
    // both of their odds are missing: with K[1] at 1.30 and K[3] at 0 both stay visible. Columns 5
    // and 8 depend on their own odds alone.
    auto pod = [](double k) { return k < 0.2; };
    GSum->setColumnHidden(2, !dv);
    GSum->setColumnHidden(8, pod(z.K[5]));
    GSum->setColumnHidden(4, pod(z.K[1]) && pod(z.K[3]));
    GSum->setColumnHidden(6, pod(z.K[1]) && pod(z.K[3]));
    GSum->setColumnHidden(5, pod(z.K[2]));
    GSum->setColumnHidden(3, pod(z.K[0]) && pod(z.K[4]));
    GSum->setColumnHidden(7, pod(z.K[0]) && pod(z.K[4]));
    GSum->show();
    SetDefaultCursor();
    // Runs last because the widths above were measured in the normal font, and this pass just
    // widens columns whose bold text would not fit.
    sirkaPass();
    GSum->viewport()->update();
}
