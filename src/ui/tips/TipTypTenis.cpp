// Page "Typ" in tournament sports: the players' surface-by-round grids BilTD and BilTH and the
// position panel in place of the strengths and points of league sports, and the caption of
// BTab that goes with it.
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "store/DataVse.h"
#include "platform/ui/StringGrid.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/tennis/TennisWindows.h"
#include "ui/tips/Tip.h"
#include "domain/tips/TipBilance.h"
#include "ui/tips/TipTyp.h"
#include "store/Session.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int SloupcuTenisu = 8;  // names, Q, 1, 2, 1/8, 1/4, 1/2, Fin
constexpr int RadkuTenisu = 6;    // headings, surfaces 1..4, "Celkem"

void naplnBunky(StringGrid& g, const TBunkyTenisu& b)
{
    g.beginUpdate();
    for (int c = 0; c < SloupcuTenisu; ++c)
        for (int r = 0; r < RadkuTenisu; ++r) {
            g.setCell(c, r, b.Text[c][r]);
            g.setObject(c, r, b.Objekt[c][r]);
        }
    g.endUpdate();
}

}  // namespace

QString HintBilanceTenisu(const StringGrid& g, int row, int col)
{
    if (row < 1 || col < 1)
        return {};
    QString h = QStringLiteral("Povrch: ") + g.cells(0, row) + QStringLiteral("; kolo: ") + g.cells(col, 0) +
                QStringLiteral("\r\r") + g.cells(col, row);
    if (g.objects(col, row) != 0)
        h += QStringLiteral(" (%1%)").arg(g.objects(col, row));
    return h;
}

StringGrid* TStrTip::bilanceTenisu(QWidget* rodic, const QString& jmeno)
{
    auto* g = new StringGrid(rodic);
    g->setObjectName(jmeno);
    g->setColCount(SloupcuTenisu);
    g->setRowCount(RadkuTenisu);
    g->setFixedRows(1);
    g->setFixedCols(1);
    ApplyGridLook(*g);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int sirka = 2 * g->frameWidth();
    for (int c = 0; c < SloupcuTenisu; ++c) {
        g->setColWidth(c, c == 0 ? 82 : 37);
        sirka += g->colWidth(c);
    }
    // At most 347 pixels wide; every row in view.
    g->setFixedWidth(std::min(sirka, 347));
    g->setFixedHeight(RadkuTenisu * g->defaultRowHeight() + 2 * g->frameWidth());
    naplnBunky(*g, BunkyTenisu(TTenisStat{}, nullptr, false, 0));

    // Data cells black on the window colour, the cursor cell blue-grey; the main window's
    // surface and the analysed round in silver.
    g->onGetCellColor = [this, g](int row, int col, GridCell& cell) {
        if (cell.state.fixed) {
            cell.fontColor = Qt::white;
            return;
        }
        cell.fontColor = Qt::black;
        cell.background = row > 0 && row == g->row() && col == g->col() ? QColor(165, 185, 217) : QColor(Qt::white);
        if (row == PovrchUvodu || g->objects(col, 0) != 0)
            cell.background = QColor(Qt::lightGray);
    };
    g->onGetCellGradient = [g](int row, int col, GridCell& cell) {
        if (row > 0 && !cell.state.fixed)
            GradientRadku(cell, row == g->row() && col == g->col());
    };
    g->onGetAlignment = [](int, int col, Qt::Alignment& a) {
        a = (col == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop;
    };
    // Qt's tooltips break lines at "\n" only.
    g->onGridHint = [g](int row, int col, QString& hint) {
        hint = HintBilanceTenisu(*g, row, col).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    };
    return g;
}

QLabel* TStrTip::varovani(QWidget* rodic, const QString& jmeno)
{
    auto* l = new QLabel(rodic);
    l->setObjectName(jmeno);
    l->setStyleSheet(QStringLiteral("color: red"));
    l->setWordWrap(true);
    l->installEventFilter(this);
    return l;
}

void TStrTip::ZobrazTurnaj(bool turnaj)
{
    GroupBoxSila->setVisible(!turnaj);
    for (TBlok* b : {&TD, &TDD, &TH, &THV}) {
        b->Bod->setVisible(!turnaj);
        b->BodPopis->setVisible(!turnaj);
    }
    PanPoz->setVisible(turnaj);
    BilTD->setVisible(turnaj);
    BilTH->setVisible(turnaj);
}

// ---------------------------------------------------------------- the tipping window's side

void TTipovani::NastavTypTurnaje()
{
    const bool turnaj = SportTournamentsOnly(Ses(), sezona_.KodSport);
    if (StrTip)
        StrTip->ZobrazTurnaj(turnaj);
    BTab->setText(turnaj ? QStringLiteral("Pavouk") : QStringLiteral("Tabulka"));
    // The bracket is a window of its own; without it the command waits.
    BTab->setEnabled(!turnaj || FormFactoryRegistered(PavoukFormNumber));
}

void TTipovani::ZobrazStranuTypu(bool domaci)
{
    if (!StrTip)
        return;
    const TBilanceVysledek& v = domaci ? BilanceDom : BilanceHos;
    QLabel* poz = domaci ? StrTip->TDPoz : StrTip->THPoz;
    poz->setText(v.Varovani);
    poz->setProperty("Tag", v.VarovaniTag);
    // The grids follow the tennis surface panel.
    if (!PanPovrchy || PanPovrchy->isHidden() || !Ses().Data)
        return;
    try {
        const bool kvalifikace = (sezonaInt("JeKval") & 3) == 2;
        const int kolo = AktualniRadek() ? TabLos.field(QStringLiteral("Kolo")).asInt() : 0;
        const int uvod = SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
        StrTip->PovrchUvodu =
            Ses().Data->DBZon
                .scalar(QStringLiteral("SELECT KPovrch FROM Souteze WHERE \"Kod souteze\" = ?"), {uvod > 0 ? uvod : sezona_.Kod})
                .toInt();
        naplnBunky(*(domaci ? StrTip->BilTD : StrTip->BilTH),
                   BunkyTenisu(v.Tenis, [](int povrch) { return Ses().Data->VratPovrch(povrch); }, kvalifikace, kolo));
    } catch (const std::exception& e) {
        qCWarning(lcTipovani) << "surface grid not filled:" << e.what();
    }
}
