/*
 * Builds and fills the page of the tipping window that holds the note on a match, a strip of past
 * results for both teams and the lists of their series. Showing the page or switching a match
 * filter refills it: the match's packed Koment field is read into V, the note and Misto, then the
 * strips and lists are filled for the two chosen teams. When the memo loses the focus, an edited
 * note goes back together with V and Misto, because the three share one field. PoznamkaZapasu
 * remembers which match the note belongs to, and ZmZapPozn whether it was edited since loading.
 */
#include "domain/tips/TipInfo.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "platform/text/Text.h"

#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Nastaveni.h"
#include "ui/tips/Tip.h"
#include "store/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Saves the note when the memo loses the focus.
class TOpusteni : public QObject {
public:
    // The parent owns the filter, so it lives exactly as long as the widget it is given as parent.
    TOpusteni(std::function<void()> co, QObject* parent) : QObject(parent), co_(std::move(co)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            co_();
        // False passes the event on, so the watched widget still handles its own loss of focus.
        return false;
    }

private:
    std::function<void()> co_;
};

// Unpacks a colour number with red in the lowest byte: 255 gives pure red, 0xFF0000 gives pure
// blue.
QColor barvaVysledku(int c)
{
    return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}

}  // namespace

void TTipovani::vytvorInfo()
{
    StrInfo = new QWidget(Stranky);
    StrInfo->setObjectName(QStringLiteral("StrInfo"));
    Stranky->addTab(StrInfo, QStringLiteral("Seria, notatki"));
    auto* l = new QVBoxLayout(StrInfo);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(new QLabel(QStringLiteral("Notatki o meczu"), StrInfo));
    Poznamky = new QPlainTextEdit(StrInfo);
    Poznamky->setObjectName(QStringLiteral("Poznamky"));
    Poznamky->setMaximumHeight(90);
    l->addWidget(Poznamky);
    // The loop runs over the addresses of the two members, so one body creates both grids and
    // stores them; comparing the address picks the object name.
    for (StringGrid** g : {&PrehledD, &PrehledH}) {
        *g = new StringGrid(StrInfo);
        (*g)->setObjectName(g == &PrehledD ? QStringLiteral("PrehledD") : QStringLiteral("PrehledH"));
        (*g)->setColCount(2);
        (*g)->setRowCount(1);
        (*g)->setFixedCols(1);
        (*g)->setFixedRows(0);
        (*g)->setFixedHeight(3 * std::max(15, QFontMetrics((*g)->font()).height() + 8) + 8);
        // The callbacks capture this copy of the pointer, since the loop variable is gone by the
        // time they run.
        StringGrid* grid = *g;
        grid->onGetCellColor = [grid](int row, int col, GridCell& cell) {
            const QString t = grid->cells(col, row);
            if (col < 1 || t.isEmpty())
                return;
            // A cell text is the symbol with an optional "V" behind it, so "+V" is coloured as
            // "+". Any symbol other than "0" and "+" takes the third colour.
            const QString v = t.contains(QLatin1Char('V')) ? t.left(1) : t;
            cell.background = barvaVysledku(v == QLatin1String("0") ? Ses().ResultColours.PozRD
                                            : v == QLatin1String("+") ? Ses().ResultColours.PozVD
                                                                       : Ses().ResultColours.PozPD);
        };
        grid->onDrawCell = [this, grid](QPainter& p, int col, int row, const QRect& r, const GridCellState&) {
            // The away mark under the symbol, not over it.
            if (col >= 1 && grid->cells(col, row).contains(QLatin1Char('V')) && sezonaBool("Prostredi"))
                p.fillRect(QRect((r.left() + r.right()) / 2 - 1, r.bottom() - 3, 3, 3), Qt::black);
        };
        grid->onGetAlignment = [](int, int col, Qt::Alignment& a) {
            if (col >= 1)
                a = Qt::AlignHCenter;
        };
        // The symbol alone: the "V" of an away match is the mark drawn under it.
        grid->onGetDisplText = [](int col, int, QString& text) {
            if (col >= 1)
                text.remove(QLatin1Char('V'));
        };
        grid->onGridHint = [grid](int row, int col, QString& hint) {
            hint.clear();
            // NaplnPrehled stored the match code as the cell's object. The checks run left to
            // right: JdiNaZapas comes last and has to succeed before the fields of TabZapasy are
            // read below.
            const int zapas = int(grid->objects(col, row));
            if (col < 1 || grid->cells(col, row).isEmpty() || zapas <= 0 || !Ses().Data || !Ses().Data->JdiNaZapas(zapas))
                return;
            zdb::Table& z = Ses().Data->TabZapasy;
            // Datum counts days from 30 December 1899, with the time of day as the fraction, which
            // the cast drops: 2.75 becomes 1 January 1900.
            const QDate d = QDate(1899, 12, 30).addDays(qint64(z.field(QStringLiteral("Datum")).asFloat()));
            const int v = PackedByte(z.field(QStringLiteral("Vysledek")));
            hint = QStringLiteral("    ") + d.toString(QStringLiteral("d.M.yy")) + QLatin1Char(' ') +
                   TeamName(Ses(), z.field(QStringLiteral("KodDom")).asInt()) + QStringLiteral(" - ") +
                   TeamName(Ses(), z.field(QStringLiteral("KodHos")).asInt()) + QLatin1Char(' ') +
                   QString::number(z.field(QStringLiteral("GoluDomaci")).asInt()) + QLatin1Char(':') +
                   QString::number(z.field(QStringLiteral("GoluHoste")).asInt()) + ExtraTimeMark(AfterExtraTime(v)) +
                   PenaltiesMark(OnPenalties(v));
        };
        l->addWidget(grid);
    }
    PSerie = new QCheckBox(QStringLiteral("Liczyć serie wyników"), StrInfo);
    PSerie->setObjectName(QStringLiteral("PSerie"));
    PSerie->setChecked(true);
    l->addWidget(PSerie);
    PPS = new QWidget(StrInfo);
    PPS->setObjectName(QStringLiteral("PPS"));
    auto* g = new QGridLayout(PPS);
    g->setContentsMargins(0, 0, 0, 0);
    int sloupec = 0;
    // Each tuple holds the addresses of a list and its label plus the object name. Their order
    // here is the order of the columns, with the label in row 0 above its list.
    for (auto [seznam, popisek, jmeno] : {std::tuple{&TXTDC, &LTXTDC, "TXTDC"}, std::tuple{&TXTDD, &LTXTDD, "TXTDD"},
                                          std::tuple{&TXTHC, &LTXTHC, "TXTHC"}, std::tuple{&TXTHV, &LTXTHV, "TXTHV"}}) {
        *popisek = new QLabel(PPS);
        (*popisek)->setObjectName(QStringLiteral("L") + QString::fromLatin1(jmeno));
        *seznam = new QListWidget(PPS);
        (*seznam)->setObjectName(QString::fromLatin1(jmeno));
        g->addWidget(*popisek, 0, sloupec);
        g->addWidget(*seznam, 1, sloupec++);
    }
    l->addWidget(PPS, 1);

    // Any change of the text marks the note as edited, which is why ZobrazInfo blocks the memo's
    // signals while it loads one.
    connect(Poznamky, &QPlainTextEdit::textChanged, this, [this] { ZmZapPozn = true; });
    Poznamky->installEventFilter(new TOpusteni([this] { PoznamkyExit(); }, Poznamky));
    // The clicked signal comes from the user's action and not from setChecked, so the initial
    // setChecked(true) above could not trigger this either way.
    connect(PSerie, &QCheckBox::clicked, this, [this] {
        PPS->setVisible(PSerie->isChecked());
        StrankyChange();
    });
    connect(Stranky, &QTabWidget::currentChanged, this, [this] {
        if (Stranky->currentWidget() == StrInfo)
            ZobrazInfo();
    });
    // The filters refill the page just while it is the current one; otherwise the tab change
    // handler above fills it when the user comes back.
    for (QAction* a : {JenAktualni, MMJenPlayOff})
        connect(a, &QAction::triggered, this, [this] {
            if (Stranky->currentWidget() == StrInfo)
                ZobrazInfo();
        });
}

// Reloads the whole page for the current row and the two chosen teams. Without a row the match
// code is 0, which leaves the memo empty and makes PoznamkyExit return without writing.
void TTipovani::ZobrazInfo()
{
    const TLosRadek* r = AktualniRadek();
    PoznamkaZapasu = r ? r->KodZapasu : 0;
    QString poznamka;
    // V and Misto are reset before reading, so that values of the previous match are not written
    // back with this one's note.
    V = TVyslTenis{};
    Misto = 0;
    if (PoznamkaZapasu > 0 && TabLos.active() && TabLos.hasRow())
        ReadMatchBlob(TabLos.field(QStringLiteral("Koment")), V, poznamka, Misto);
    Poznamky->blockSignals(true);
    Poznamky->setPlainText(poznamka);
    Poznamky->blockSignals(false);
    ZmZapPozn = false;
    NaplnPrehled(PrehledD, kodBoxu(Domaci));
    NaplnPrehled(PrehledH, kodBoxu(Hoste));
    PPS->setVisible(PSerie->isChecked());
    // The series need the teams' balances, so with the box unticked the work ends here and the
    // lists keep their old content behind the hidden panel.
    if (!PSerie->isChecked())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Pending team changes are handled first, because the lists below take their texts from
    // BilanceDom and BilanceHos.
    if (ZmenaDom)
        ZmenaDomacich();
    if (ZmenaHos)
        ZmenaHostu();
    QApplication::restoreOverrideCursor();
    const bool remizy = sezonaBool("Tip0") || sezonaBool("Prodlouzeni");
    auto vypis = [remizy](QListWidget* l, const TBilanceTymu& b) {
        l->clear();
        l->addItems(TextSerie(b, remizy));
    };
    // Balance 0 covers the matches overall, 1 those at home and 2 those away; the last two are
    // shown just for seasons with Prostredi set.
    vypis(TXTDC, BilanceDom.Bilance[0]);
    vypis(TXTHC, BilanceHos.Bilance[0]);
    const bool prostredi = sezonaBool("Prostredi");
    for (QWidget* w : {static_cast<QWidget*>(TXTDD), static_cast<QWidget*>(TXTHV), static_cast<QWidget*>(LTXTDD),
                       static_cast<QWidget*>(LTXTHV)})
        w->setVisible(prostredi);
    if (prostredi) {
        vypis(TXTDD, BilanceDom.Bilance[1]);
        vypis(TXTHV, BilanceHos.Bilance[2]);
    }
    LTXTDC->setText(Domaci->currentText());
    LTXTDD->setText(Domaci->currentText() + QStringLiteral(" - doma"));
    LTXTHC->setText(Hoste->currentText());
    LTXTHV->setText(Hoste->currentText() + QStringLiteral(" - venku"));
}

// Fills one strip: a row per season, newest first, with the year in column 0 and one match symbol
// in each further column. The grid is emptied first, so a missing team leaves an empty strip.
void TTipovani::NaplnPrehled(StringGrid* g, int tym)
{
    g->setRowCount(0);
    g->setColCount(2);
    if (tym <= 0 || !Ses().Data || !TSouteze || !TSouteze->active())
        return;
    const QString tabulka = TabLos.active() ? TabLos.tableName() : QStringLiteral("Zapasy");
    const int sezona = sezonaInt("Sezona");
    // Starts with the current season and tries the two before it. For season 2020 these are 2019
    // and 2018, and a year without a competition code gets no row.
    std::vector<std::pair<int, int>> sezony = {{sezona_.Kod, sezona}};
    for (int k = 1; k <= 2; ++k) {
        const int kod = CompetitionSeasonCode(Ses(), sezona_.Liga, sezonaInt("Sout"), sezona - k);
        if (kod > 0)
            sezony.push_back({kod, sezona - k});
    }
    std::vector<std::vector<TBunkaPrehledu>> radky;
    // The grid is as wide as the longest row plus the year column: rows of 30 and 34 matches give
    // 35 columns.
    int sloupcu = 2;
    for (const auto& [kod, rok] : sezony) {
        radky.push_back(RadekPrehledu(Ses().Data->DBZon, tabulka, tym, kod));
        sloupcu = std::max(sloupcu, int(radky.back().size()) + 1);
    }
    g->setColCount(sloupcu);
    g->setRowCount(int(sezony.size()));
    for (size_t i = 0; i < sezony.size(); ++i) {
        g->setCell(0, int(i), QString::number(sezony[i].second));
        for (size_t c = 0; c < radky[i].size(); ++c) {
            g->setCell(int(c) + 1, int(i), radky[i][c].Text);
            g->setObject(int(c) + 1, int(i), radky[i][c].Zapas);
        }
    }
    // Rows as tall as the font and symbols as wide as the widest of them, so that the year
    // labels sit in their rows and no symbol paints over its neighbour.
    const QFontMetrics fm(g->font());
    // Room under the symbol for the away mark, so that a "0" never reads as a "Q".
    const int vyska = std::max(15, fm.height() + 8);
    // Widths are measured without the "V", as the display drops it. A widest symbol of 10 pixels
    // gives columns of 16, and 12 is the minimum.
    int symbol = 12;
    for (const auto& radek : radky)
        for (const TBunkaPrehledu& b : radek)
            symbol = std::max(symbol, fm.horizontalAdvance(QString(b.Text).remove(QLatin1Char('V'))) + 6);
    g->setColumnWidth(0, std::max(35, fm.horizontalAdvance(QStringLiteral("8888")) + 8));
    for (int c = 1; c < sloupcu; ++c)
        g->setColumnWidth(c, symbol);
    for (int r = 0; r < g->rowCount(); ++r)
        g->setRowHeight(r, vyska);
    // Room for three rows is kept even when fewer seasons were found, so the layout does not jump
    // between teams.
    g->setFixedHeight(3 * vyska + 2 * g->frameWidth() + 2);
}

// Saves the edited note to the match it was loaded for, which may no longer be the current row.
// Nothing is written for an unchanged note or a match code of 0.
void TTipovani::PoznamkyExit()
{
    if (!ZmZapPozn || PoznamkaZapasu <= 0 || !Ses().Data)
        return;
    const QString text = Poznamky->toPlainText();
    const QString mimo = ZnakyMimoCp1250(text);
    if (!mimo.isEmpty())
        MessageDlg(QStringLiteral("Tyto znaky nelze v poznámce uložit a byly nahrazeny: ") + mimo, mtWarning, {mbOK});
    try {
        // If the open table still stands on that match, the row is edited in place; otherwise an
        // UPDATE finds the match by its code.
        if (TabLos.active() && TabLos.hasRow() && TabLos.field(QStringLiteral("KodZapasu")).asInt() == PoznamkaZapasu) {
            TabLos.edit();
            WriteMatchBlob(TabLos.field(QStringLiteral("Koment")), V, text, Misto);
            TabLos.post();
        } else {
            zdb::Query q(&Ses().Data->DBZon);
            q.setSql(QStringLiteral("UPDATE %1 SET Koment = ? WHERE KodZapasu = ?")
                         .arg(zdb::Database::quoted(TabLos.active() ? TabLos.tableName() : QStringLiteral("Zapasy"))));
            q.setParams({WriteMatchBlob(V, text, Misto), PoznamkaZapasu});
            q.execSQL();
            Ses().Data->DBZon.touchAll();
        }
        // Cleared after the write has gone through, so a failed save is tried again at the next
        // loss of focus.
        ZmZapPozn = false;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
    }
}
