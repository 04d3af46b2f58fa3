// The team matches window.
#include "ui/common/SeasonStep.h"
#include "ui/matches/Zaptymu.h"
#include "ui/common/ObnovaOken.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/PointsAndSets.h"
#include "ui/common/PrintRecords.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Nastaveni.h"
#include "domain/standings/PoradiVypocet.h"
#include "store/Session.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QCollator>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

// Turns the score round so that the shown team's goals come first: a 2:1 home win reads "2:1 D"
// for the home side and "1:2 V" for the visitors. At home the marks for extra time and penalties
// can both appear ("PNP"); away, penalties replace the extra-time mark. Zobraz and barva later
// read these texts back from the cells, so a change of format must suit CellScoreOutcome and the
// goal parsing in Zobraz.
QString VysledekZeStranyTymu(int GolD, int GolH, bool Prodlouzeni, bool NaPenalty, bool Doma)
{
    if (Doma) {
        QString znacka = Prodlouzeni ? QStringLiteral("P") : QString();
        if (NaPenalty)
            znacka += QStringLiteral("NP");
        return QStringLiteral("%1:%2%3 D").arg(GolD).arg(GolH).arg(znacka);
    }
    const QString znacka = NaPenalty ? QStringLiteral("NP") : Prodlouzeni ? QStringLiteral("P") : QString();
    return QStringLiteral("%1:%2%3 V").arg(GolH).arg(GolD).arg(znacka);
}

QString SouhrnProtiSouperi(int Vyhry, int Remizy, int Prohry, int Dali, int Dostali, int Body)
{
    return QStringLiteral("%1  %2  %3   %4:%5  %6").arg(Vyhry).arg(Remizy).arg(Prohry).arg(Dali).arg(Dostali).arg(Body);
}

TZapasyTymu::TZapasyTymu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ZapasyTymu"));
    setWindowFlags(Qt::Tool);
    HelpContext = 70;
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* horni = new QHBoxLayout;
    Pred = SeasonStepButton(this, false);
    Za = SeasonStepButton(this, true);
    Button1 = new QPushButton(QStringLiteral("Druk"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    horni->addWidget(Pred);
    horni->addWidget(Za);
    horni->addStretch();
    horni->addWidget(Button1);
    l->addLayout(horni);
    Tabulka = new StringGrid(this);
    Tabulka->setObjectName(QStringLiteral("Tabulka"));
    Tabulka->setFixedRows(0);
    Tabulka->setFixedCols(1);
    Tabulka->setRowSelect(true);
    Tabulka->setDefaultRowHeight(18);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    Tabulka->setFont(f);
    // The grid asks barva for the look of a cell, so colours follow the cell texts and are not
    // stored separately.
    Tabulka->onGetCellColor = [this](int row, int col, GridCell& cell) { barva(row, col, cell); };
    l->addWidget(Tabulka, 1);
    connect(Pred, &QToolButton::clicked, this, [this] { PredClick(); });
    connect(Za, &QToolButton::clicked, this, [this] { ZaClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { TiskniMrizku(); });
    FormCreate();
    // After a change of matches the window is rebuilt only if it is visible and already has a
    // team; without a team there is nothing to gather.
    ObnovujPoZmenach(this, ZmenaZapasu, [this](int) {
        if (isVisible() && KodTymu != 0)
            Zobraz();
    });
}

TZapasyTymu::~TZapasyTymu() { OdznacFormular(ZapasyTymuFormNumber); }

// A season set in Soutez wins. Otherwise the answer is the current season from SousedeSoutezi, or
// 0 when no function is set there.
int TZapasyTymu::sezona() const
{
    if (Soutez > 0)
        return Soutez;
    return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
}

// Compares the whole text of column 0 exactly and returns the first matching row, or -1. During
// Zobraz that column briefly holds team codes, so what can be found depends on when it is called.
int TZapasyTymu::NajdiRadek(const QString& Text) const
{
    for (int r = 0; r < Tabulka->rowCount(); ++r)
        if (Tabulka->cells(0, r) == Text)
            return r;
    return -1;
}

// Rebuilds the whole grid in steps that depend on each other: opponents become rows, played
// matches fill the columns from the left, empty columns are cut, and the summary is then computed
// from the cell texts. The window is resized last, when the column widths are final.
void TZapasyTymu::Zobraz()
{
    const int kod = sezona();
    TBodySouteze body;
    LoadCompetitionPoints(Ses(), kod, body);
    setCaption(TeamName(Ses(), KodTymu) + QStringLiteral(" (") + CompetitionName(Ses(), kod) + QLatin1Char(')'));
    TBufZapasy& zapasy = VypocetTabulky(Ses()).BufferSezony(kod);
    TBufTymy vlastni{Ses()};
    TBufTymy* tymy = Ses().Teams;
    // The session's team list is used only if it was loaded for this season. Otherwise a local
    // list is loaded, and it must live as long as the tymy pointer to it.
    if (!tymy || tymy->NactenyTymyZeSouteze != kod) {
        vlastni.NactiTymy(kod);
        tymy = &vlastni;
    }
    // Opponents sorted by name (case-insensitive by the user's locale), equal names by code.
    struct Souper {
        QString jmeno;
        int kod;
    };
    std::vector<Souper> souperi;
    int kt = 0;
    // The call with true starts the walk and its result is not used. The loop then takes teams
    // with false until the code is no longer positive.
    tymy->VratDalsiTymSouteze(true, true, kt);
    for (QString jm = tymy->VratDalsiTymSouteze(false, true, kt); kt > 0; jm = tymy->VratDalsiTymSouteze(false, true, kt))
        if (kt != KodTymu)
            souperi.push_back({jm, kt});
    QCollator coll;
    coll.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(souperi.begin(), souperi.end(), [&](const Souper& a, const Souper& b) {
        const int c = coll.compare(a.jmeno, b.jmeno);
        // Codes are compared as text, so among equal names code 10 comes before code 9. The
        // tie-break keeps the order of namesakes the same at every rebuild.
        return c != 0 ? c < 0 : QString::number(a.kod) < QString::number(b.kod);
    });
    Tabulka->beginUpdate();
    Tabulka->setColCount(9);
    // One row is kept even when there are no opponents.
    Tabulka->setRowCount(std::max<int>(1, int(souperi.size())));
    for (int r = 0; r < Tabulka->rowCount(); ++r)
        for (int c = 0; c < Tabulka->colCount(); ++c)
            Tabulka->setCell(c, r, QString());
    Tabulka->setColWidth(0, 100);
    for (int c = 1; c < Tabulka->colCount(); ++c)
        Tabulka->setColWidth(c, 30);
    // Column 0 holds the codes while matches are being placed, because two opponents may share a
    // name and a search by name would mix their results. The names replace the codes after the
    // loop.
    for (size_t i = 0; i < souperi.size(); ++i)
        Tabulka->setCell(0, int(i), QString::number(souperi[i].kod));
    const QFontMetrics fm(Tabulka->font());
    for (JedenZapas* z = zapasy.PrvniZapas(); z; z = z->DalsiZapVPoradi) {
        if (!z->Vysledek.Odehrano || (z->Domaci != KodTymu && z->Hoste != KodTymu))
            continue;
        const bool doma = z->Domaci == KodTymu;
        const int r = NajdiRadek(QString::number(doma ? z->Hoste : z->Domaci));
        // A match against a team missing from the season's list has no row and is left out.
        if (r < 0)
            continue;
        int c = 1;
        // Finds the first free cell in the opponent's row, so results stand from left to right in
        // the order of the buffer. The grid starts with eight result columns, 1 to 8; a ninth
        // match against the same opponent stops at c = 9 and adds a column.
        while (c < Tabulka->colCount() && !Tabulka->cells(c, r).isEmpty())
            ++c;
        if (c >= Tabulka->colCount()) {
            Tabulka->setColCount(c + 1);
            Tabulka->setColWidth(c, 30);
        }
        const QString text = VysledekZeStranyTymu(z->GolD, z->GolH, z->Vysledek.Prodlouzeni, z->Vysledek.NaPenalty, doma);
        Tabulka->setCell(c, r, text);
        // A column only ever widens here, so it ends up fitting its longest result.
        Tabulka->setColWidth(c, std::max(Tabulka->colWidth(c), fm.horizontalAdvance(text) + 6));
    }
    for (size_t i = 0; i < souperi.size(); ++i)
        Tabulka->setCell(0, int(i), souperi[i].jmeno);
    // Trailing empty columns go; the summary column follows.
    while (Tabulka->colCount() > 1) {
        const int c = Tabulka->colCount() - 1;
        bool prazdny = true;
        for (int r = 0; r < Tabulka->rowCount() && prazdny; ++r)
            prazdny = Tabulka->cells(c, r).isEmpty();
        if (!prazdny)
            break;
        Tabulka->setColCount(c);
    }
    // The summary goes right after the last column still in use. If no match was placed, only
    // column 0 is left and the summary becomes column 1; its cells are still empty, so the test of
    // column 1 below gives an empty text.
    const int souhrn = Tabulka->colCount();
    Tabulka->setColCount(souhrn + 1);
    Tabulka->setColWidth(souhrn, 100);
    for (int r = 0; r < Tabulka->rowCount(); ++r) {
        int v = 0, rem = 0, p = 0, dali = 0, dost = 0;
        for (int c = 1; c < souhrn; ++c) {
            const QString t = Tabulka->cells(c, r);
            if (t.isEmpty())
                continue;
            // Outcomes 1 and 11 count as wins and 2 and 12 as losses; whatever else comes back
            // counts as a draw. barva groups the codes in the same way, so both places must change
            // together.
            const int o = CellScoreOutcome(t, 0);
            if (o == 1 || o == 11)
                ++v;
            else if (o == 2 || o == 12)
                ++p;
            else
                ++rem;
            // The goals are read back from the text. In "3:2PNP D" the part before the colon gives
            // 3, and the part after it is cut at the first blank, P or N, which leaves 2. The
            // team's own goals always come first, so no exchange is needed for away matches.
            const int dvojtecka = t.indexOf(QLatin1Char(':'));
            dali += FirstIntInText(QStringView(t).left(dvojtecka));
            QStringView za = QStringView(t).mid(dvojtecka + 1);
            qsizetype konec = 0;
            while (konec < za.size() && za[konec] != u' ' && za[konec] != u'P' && za[konec] != u'N')
                ++konec;
            dost += FirstIntInText(za.left(konec));
        }
        // A draw is worth the scheme's points for a draw.
        const QString text = Tabulka->cells(1, r).isEmpty()
                                 ? QString()
                                 : SouhrnProtiSouperi(v, rem, p, dali, dost, body.ZaVyhru * v + body.ZaRemizu * rem);
        // Losses add no points: with 3 for a win and 1 for a draw, two wins, one draw and one loss
        // make 7.
        Tabulka->setCell(souhrn, r, text);
        Tabulka->setColWidth(souhrn, std::max(Tabulka->colWidth(souhrn), fm.horizontalAdvance(text) + 6));
    }
    Tabulka->endUpdate();
    // Size: all rows when the screen allows, never below the screen's bottom, at least 40.
    int sirka = 0;
    for (int c = 0; c < Tabulka->colCount(); ++c)
        sirka += Tabulka->colWidth(c);
    // The difference between the window and the grid is the space taken by the button row and
    // margins, so it is added to what the cells need.
    const int w = Tabulka->colCount() * 2 + sirka + (width() - Tabulka->width()) + 16;
    int h = Tabulka->rowCount() * (Tabulka->defaultRowHeight() + 1) + (height() - Tabulka->height()) + 4;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. Without a screen a
    // height of 768 is assumed. With the window at y = 700, a limit of 1040 and a wanted height of
    // 400, the height becomes 340.
    const int vyska = s ? s->availableGeometry().bottom() + 1 : 768;
    if (y() + h > vyska)
        h = std::max(40, vyska - y());
    resize(w, h);
}

void TZapasyTymu::barva(int row, int col, GridCell& cell) const
{
    if (col == 0) {
        cell.fontColor = Qt::white;
        cell.background = QColor(102, 102, 102);
        cell.gradientFrom = QColor(51, 51, 51);
        cell.gradientTo = QColor(102, 102, 102);
        return;
    }
    cell.fontColor = Qt::black;
    cell.background = Tabulka->isRowSelected(row) || row == Tabulka->row()
                          ? QColor(165, 185, 217)
                          : QGuiApplication::palette().color(QPalette::Base);
    const QString t = Tabulka->cells(col, row);
    // Only filled result cells take the colour of their outcome; the summary column is excluded.
    // This comes after the selection colour is set, so results keep their own colour in a selected
    // row too. The gradients are reset to invalid colours to leave the plain background.
    if (col < Tabulka->colCount() - 1 && !t.isEmpty()) {
        const int o = CellScoreOutcome(t, 0);
        const int barva = o == 1 || o == 11 ? Ses().ResultColours.PozVD : o == 2 || o == 12 ? Ses().ResultColours.PozPD
                                                                                     : Ses().ResultColours.PozRD;
        cell.background = ColorFromWin(barva);
        cell.gradientFrom = cell.gradientTo = cell.mirrorFrom = cell.mirrorTo = QColor();
    }
}

// Returns 0 when painting cannot start on the device. The grid must have been filled by Zobraz
// first, since its texts, widths and colours are what gets printed.
int TZapasyTymu::TiskniNa(QPagedPaintDevice& Zarizeni)
{
    QPainter p(&Zarizeni);
    if (!p.isActive())
        return 0;
    const QRect stranka = p.viewport();
    int sirka = 0;
    for (int c = 0; c < Tabulka->colCount(); ++c)
        sirka += Tabulka->colWidth(c);
    const int radek = Tabulka->defaultRowHeight();
    // The grid fits the page width; rows run on to further pages.
    const double meritko = sirka > 0 ? double(stranka.width()) / sirka : 1.0;
    p.scale(meritko, meritko);
    // After scaling, everything is measured in grid units. A grid 500 wide on a page of 5000 by
    // 7000 is scaled by 10, so a page holds 700 units: with rows of 18, the title takes 36 and 36
    // rows fit below it. The title is drawn on the first page only.
    const int vyskaStranky = int(stranka.height() / meritko);
    QFont titulek = Tabulka->font();
    titulek.setBold(true);
    int stran = 1;
    int y = 0;
    p.setFont(titulek);
    p.drawText(QRect(0, 0, sirka, radek * 2), Qt::AlignLeft | Qt::AlignVCenter, Caption());
    y = radek * 2;
    p.setFont(Tabulka->font());
    for (int r = 0; r < Tabulka->rowCount(); ++r) {
        // The break comes before a row that would cross the bottom edge, so no row is split
        // between pages.
        if (y + radek > vyskaStranky) {
            Zarizeni.newPage();
            ++stran;
            y = 0;
        }
        int x = 0;
        for (int c = 0; c < Tabulka->colCount(); ++c) {
            const QRect bunka(x, y, Tabulka->colWidth(c), radek);
            GridCell look = Tabulka->cellLook(c, r);
            const QString t = Tabulka->cells(c, r);
            const bool vysledek = c > 0 && c < Tabulka->colCount() - 1 && !t.isEmpty();
            // Results keep their screen colour on paper, while names and summaries are printed on
            // white.
            p.fillRect(bunka, vysledek ? look.background : QColor(Qt::white));
            p.setPen(Qt::black);
            p.drawRect(bunka);
            p.drawText(bunka.adjusted(2, 0, -1, 0), (c == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter, t);
            x += Tabulka->colWidth(c);
        }
        y += radek;
    }
    return stran;
}

void TZapasyTymu::TiskniMrizku()
{
    if (MessageDlg(QStringLiteral("Opravdu chcete vytisknout ") + Caption() + QStringLiteral(" ?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    QPrinter tiskarna(QPrinter::HighResolution);
    if (!tiskarna.isValid())
        return;
    TiskniNa(tiskarna);
}

// The window's own PrejdiNaSoutez goes before the navigator's. The move must come before Soutez is
// cleared and Zobraz runs, because with Soutez at 0 sezona() asks for the current season, which
// should by then be the new one.
void TZapasyTymu::PredClick()
{
    if (PrejdiNaSoutez)
        PrejdiNaSoutez(-1);
    else if (Ses().Navigator.PrejdiNaSoutez)
        Ses().Navigator.PrejdiNaSoutez(-1);
    Soutez = 0;
    Zobraz();
}

void TZapasyTymu::ZaClick()
{
    if (PrejdiNaSoutez)
        PrejdiNaSoutez(1);
    else if (Ses().Navigator.PrejdiNaSoutez)
        Ses().Navigator.PrejdiNaSoutez(1);
    Soutez = 0;
    Zobraz();
}

void TZapasyTymu::FormClose(TCloseAction& action)
{
    // With the setting off, the action proposed by the caller stands.
    if (Ses().Settings.UvolnitOkna)
        action = caFree;
}

void RegisterZapasyTymuForm()
{
    RegisterFormFactory(ZapasyTymuFormNumber, [] { return new TZapasyTymu; });
}
