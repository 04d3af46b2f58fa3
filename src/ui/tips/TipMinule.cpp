/*
 * Fills a grid with the fixtures down the side and past seasons across, and prints it.
 * NaplnMinuleSezony gathers the settings from the competition, the current fixture and the
 * controls, lets the free function of the same name read the data, then resizes and fills the
 * grid. It runs again when the button or a check box is clicked and when the tab becomes current.
 * BitBtn4Click reads nothing itself: it prints the grid as the last fill left it.
 */
#include "domain/tips/TipMinule.h"

#include "store/DataVse.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"

#include "ui/common/Tisk.h"
#include "platform/ui/StringGrid.h"
#include "ui/tips/Tip.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Scrolls the seasons sideways so that the first one in which any pair met stands next to the
// fixtures; the seasons before it, from a year the data does not reach, hold nothing.
void ukazPrvniVysledky(StringGrid& g)
{
    // Columns are the outer loop, so the first text found lies in the leftmost filled season,
    // whichever row holds it. Column 0 and row 0 are skipped because they hold the fixtures and
    // the titles.
    for (int c = 1; c < g.colCount(); ++c)
        for (int r = 1; r < g.rowCount(); ++r)
            if (!g.cells(c, r).isEmpty()) {
                // The offset is the width of the seasons before c: with columns of 40, 40 and 60
                // and the first text in column 3, x is 80. The column widths must therefore be set
                // before this call.
                int x = 0;
                for (int k = 1; k < c; ++k)
                    x += g.columnWidth(k);
                g.horizontalScrollBar()->setValue(x);
                return;
            }
    // No pair met in any season shown, so the view goes to the last one.
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
}

}  // namespace

void TTipovani::vytvorMinule()
{
    StrMinule = new QWidget(Stranky);
    StrMinule->setObjectName(QStringLiteral("StrMinule"));
    Stranky->addTab(StrMinule, QStringLiteral("Ostatnia kolejka"));
    auto* l = new QHBoxLayout(StrMinule);
    l->setContentsMargins(2, 2, 2, 2);
    MinKola = new StringGrid(StrMinule);
    MinKola->setObjectName(QStringLiteral("MinKola"));
    MinKola->setColCount(2);
    MinKola->setRowCount(2);
    MinKola->setFixedRows(1);
    MinKola->setFixedCols(1);
    l->addWidget(MinKola, 1);
    auto* panel = new QVBoxLayout;
    panel->addWidget(new QLabel(QStringLiteral("Od roku"), StrMinule));
    NOdRoku = new QSpinBox(StrMinule);
    NOdRoku->setObjectName(QStringLiteral("NOdRoku"));
    NOdRoku->setRange(1800, 2200);
    NOdRoku->setValue(2008);
    panel->addWidget(NOdRoku);
    Button10 = new QPushButton(QStringLiteral("Znajź spotkania"), StrMinule);
    Button10->setObjectName(QStringLiteral("Button10"));
    panel->addWidget(Button10);
    JenB = new QCheckBox(QStringLiteral("Tylko bilans"), StrMinule);
    JenB->setObjectName(QStringLiteral("JenB"));
    panel->addWidget(JenB);
    CBJenDoma = new QCheckBox(QStringLiteral("Tylko u siebie"), StrMinule);
    CBJenDoma->setObjectName(QStringLiteral("CBJenDoma"));
    panel->addWidget(CBJenDoma);
    BitBtn4 = new QPushButton(QStringLiteral("Druk"), StrMinule);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    panel->addWidget(BitBtn4);
    panel->addStretch(1);
    l->addLayout(panel);
    connect(Button10, &QPushButton::clicked, this, [this] { NaplnMinuleSezony(); });
    connect(JenB, &QCheckBox::clicked, this, [this] { NaplnMinuleSezony(); });
    connect(CBJenDoma, &QCheckBox::clicked, this, [this] { NaplnMinuleSezony(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    // Filling when the tab is opened makes the grid follow the fixture and competition chosen
    // meanwhile.
    connect(Stranky, &QTabWidget::currentChanged, this, [this] {
        if (Stranky->currentWidget() == StrMinule)
            NaplnMinuleSezony();
    });
}

void TTipovani::NaplnMinuleSezony()
{
    if (!Ses().Data || !TSouteze || !TSouteze->active())
        return;
    TMinuleNastaveni n;
    // The two sport codes use ZapasT only while table tennis mode is on. The lookup of Kolo below
    // must use the same table.
    n.TabulkaZapasu = TennisTableMode(Ses()) && (sezona_.KodSport == 303 || sezona_.KodSport == 306) ? QStringLiteral("ZapasT")
                                                                                                  : QStringLiteral("Zapasy");
    n.Soutez = sezona_.Kod;
    n.Sezona = sezonaInt("Sezona");
    n.Kola = sezonaBool("Kola");
    const TLosRadek* r = AktualniRadek();
    n.Datum = r ? r->Datum : 0;
    if (r) {
        // A table name can't be a bound parameter, so it is quoted into the text, while the match
        // code is bound.
        sqlite3_stmt* st = Ses().Data->DBZon.prepare(
            QStringLiteral("SELECT Kolo FROM %1 WHERE KodZapasu = ?1").arg(zdb::Database::quoted(n.TabulkaZapasu)));
        sqlite3_bind_int(st, 1, r->KodZapasu);
        if (sqlite3_step(st) == SQLITE_ROW)
            n.Kolo = sqlite3_column_int(st, 0);
        // The column is read before the reset, which ends the read; without a matching row Kolo
        // keeps its default.
        sqlite3_reset(st);
    }
    n.OdRoku = NOdRoku->value();
    n.JenBilans = JenB->isChecked();
    n.JenDoma = CBJenDoma->isChecked();
    n.Prostredi = sezonaBool("Prostredi");
    n.Remizy = sezonaBool("Tip0") || sezonaBool("Prodlouzeni");
    n.JenTurnaje = SportTournamentsOnly(Ses(), sezona_.KodSport);
    n.Nasazuje = SportHasSeeding(Ses(), sezona_.KodSport);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TMinuleSezony m;
    try {
        // The leading :: is needed, since the member of the same name would otherwise hide the
        // free function.
        m = ::NaplnMinuleSezony(Ses(), n);
    } catch (...) {
        qCWarning(lcTipovani) << "past seasons not read";
    }
    QApplication::restoreOverrideCursor();
    MinKola->setColCount(m.Titulky.size());
    // One row more than the data for the titles, so Radky[i] goes to grid row i + 1.
    MinKola->setRowCount(int(m.Radky.size()) + 1);
    MinKola->setRowTexts(0, m.Titulky);
    const QFontMetrics fm(MinKola->font());
    // Each width starts at its title and grows to the widest text in the column.
    std::vector<int> sirky(size_t(m.Titulky.size()), 0);
    for (int c = 0; c < m.Titulky.size(); ++c)
        sirky[size_t(c)] = fm.horizontalAdvance(m.Titulky[c]);
    for (size_t i = 0; i < m.Radky.size(); ++i) {
        QStringList texty = {m.Radky[i].Zapas};
        texty += m.Radky[i].Bunky;
        MinKola->setRowTexts(int(i) + 1, texty);
        // The second bound covers a row with more cells than there are titles.
        for (int c = 0; c < texty.size() && c < int(sirky.size()); ++c)
            sirky[size_t(c)] = std::max(sirky[size_t(c)], fm.horizontalAdvance(texty[c]));
    }
    // Padding in pixels: a widest text of 50 gives 54 in the fixture column, and 55 in a season
    // column or 58 with JenB checked.
    for (int c = 0; c < int(sirky.size()); ++c)
        MinKola->setColumnWidth(c, sirky[size_t(c)] + (c == 0 ? 4 : JenB->isChecked() ? 8 : 5));
    ukazPrvniVysledky(*MinKola);
}

void TTipovani::BitBtn4Click()
{
    TRadekTisku Co;
    Co.Nazev = QStringLiteral("Minulé zápasy");
    Co.Pocet = MinKola->colCount();
    Co.X[1].Sloupec = QStringLiteral("Zápas");
    Co.X[1].Nadpis = QString();
    for (int c = 1; c < MinKola->colCount(); ++c) {
        // The print slots count from 1 while grid columns count from 0, so grid column c goes to
        // slot c + 1.
        Co.X[c + 1].Sloupec = QStringLiteral("Zápasy");
        Co.X[c + 1].Nadpis = MinKola->cells(c, 0);
    }
    const QString titulek = TSouteze && TSouteze->active() ? TSouteze->field(QStringLiteral("Nazev")).asString() : QString();
    PrintDocument(Co, titulek, [this](int row, TRadekTisku& r, TTisk& job) {
        // A rule before the first row and after every row.
        job.TiskniCaru();
        // Print row 0 is grid row 1, as the titles are already in the headings. With five grid
        // rows, rows 0 to 3 print and row 4 ends the job, after its closing rule is drawn.
        if (row + 1 >= MinKola->rowCount())
            return false;
        for (int c = 0; c < MinKola->colCount(); ++c) {
            r.X[c + 1].Nadpis = MinKola->cells(c, row + 1);
            r.X[c + 1].Tucne = false;
            r.X[c + 1].Kurziva = false;
        }
        return true;
    });
}
