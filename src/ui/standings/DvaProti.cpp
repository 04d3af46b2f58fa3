/*
 * Shows two lists of played matches side by side, GD for the pair D1 and D2 and GH for the pair H1
 * and H2. Nacti fills both through napln, which reads the table named in Soub between the dates
 * OdKdy and DoKdy, so these members must be set before it is called. Next to its text each row
 * carries two hidden numbers: the match code in column 0, which Detail opens, and the outcome in
 * column 2, which decides the colour of the row.
 */
#include "ui/standings/DvaProti.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/ATPPoradi.h"
#include "store/Nastaveni.h"
#include "ui/common/Openers.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Only the two match tables may be named.
bool platnaTabulka(const QString& t)
{
    return t.compare(QStringLiteral("Zapasy"), Qt::CaseInsensitive) == 0 ||
           t.compare(QStringLiteral("ZapasT"), Qt::CaseInsensitive) == 0;
}

// A rank below 1 means there is none and adds nothing; 5 gives " (5)".
QString poradi(int p) { return p >= 1 ? QStringLiteral(" (%1)").arg(p) : QString(); }

}  // namespace

TFDvaProti::TFDvaProti(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FDvaProti"));
    setCaption(QStringLiteral("Spotkania przeciw"));
    setWindowFlag(Qt::Window, true);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* rozdel = new QSplitter(this);
    l->addWidget(rozdel);
    // Builds one half of the window, a grid with its button, and stores both in the members passed
    // by reference.
    auto strana = [&](StringGrid*& g, QPushButton*& b, const char* jmeno, const char* tlacitko) {
        auto* w = new QWidget(rozdel);
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        g = new StringGrid(w);
        g->setObjectName(QString::fromLatin1(jmeno));
        g->setColCount(3);
        g->setRowCount(2);
        g->setFixedRows(1);
        g->setRowSelect(true);
        v->addWidget(g, 1);
        b = new QPushButton(QStringLiteral("Szczegóły meczu"), w);
        b->setObjectName(QString::fromLatin1(tlacitko));
        v->addWidget(b);
        // The handlers below outlive this call, so they keep their own copy of the grid pointer.
        StringGrid* gg = g;
        connect(b, &QPushButton::clicked, this, [this, gg] { Detail(*gg); });
        g->onDblClickCell = [this, gg](int, int) { Detail(*gg); };
        g->onGetAlignment = [](int row, int col, Qt::Alignment& a) {
            a = (col == 0 && row > 0 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter;
        };
        g->onGetCellColor = [gg](int row, int col, GridCell& cell) {
            Q_UNUSED(col);
            if (row == 0) {
                cell.fontColor = Qt::white;
                return;
            }
            cell.fontColor = Qt::black;
            // The selected row is tested first, so its background wins over the gradient and the
            // plain white.
            if (row == gg->row()) {
                cell.background = QColor(165, 185, 217);
                cell.gradientFrom = QColor(182, 202, 234);
                cell.gradientTo = QColor(165, 185, 217);
            } else if (Ses().Settings.AnoGradient) {
                cell.gradientFrom = ColorFromWin(Ses().Colours.Gradient1);
                cell.gradientTo = ColorFromWin(Ses().Colours.Gradient2);
            } else {
                cell.background = Qt::white;
            }
            // The outcome stored by napln: 1 is a win of the list's team and 2 a draw or a match
            // that went past normal time. A loss is 0 and stays black.
            const int vysledek = int(gg->objects(2, row));
            if (gg->cells(2, row).isEmpty())
                return;
            if (vysledek == 1) {
                cell.fontColor = ColorFromWin(Ses().Colours.VTB);
                cell.font.setBold(Ses().Colours.VTT);
                cell.font.setItalic(Ses().Colours.VTK);
            } else if (vysledek == 2) {
                cell.fontColor = ColorFromWin(Ses().Colours.RTB);
                cell.font.setBold(Ses().Colours.RTT);
                cell.font.setItalic(Ses().Colours.RTK);
            }
        };
    };
    strana(GD, BDetailD, "GD", "BDetailD");
    strana(GH, BDetailH, "GH", "BDetailH");
    resize(640, 360);
    FormCreate();
}

void TFDvaProti::FormShow()
{
    ApplyGridLook(*GD);
    ApplyGridLook(*GH);
}

void TFDvaProti::FormClose(TCloseAction& action) { action = caFree; }

// Opens the match of the grid's current row. The heading is excluded by the row test, and the
// empty row of a list without matches by its match code of 0.
void TFDvaProti::Detail(StringGrid& G)
{
    const int r = G.row();
    if (r < 1 || r >= G.rowCount())
        return;
    const int zapas = int(G.objects(0, r));
    if (zapas > 0)
        ShowMatchOdds(Ses(), zapas, 0);
}

void TFDvaProti::Nacti()
{
    setCaption(TeamName(Ses(), D2) + QStringLiteral(" - zápasy proti"));
    napln(*GD, D1, D2);
    napln(*GH, H1, H2);
}

// Lists the matches of Tym against Souper in both home and away order, oldest first, from the
// point of view of Tym.
void TFDvaProti::napln(StringGrid& G, int Tym, int Souper)
{
    // Also removes the fourth column that an earlier fill may have added.
    G.setColCount(3);
    G.setRowCount(2);
    G.clearRow(1);
    // Row 1 may still carry the numbers of an earlier fill; without this reset an empty list could
    // open an old match.
    G.setObject(0, 1, 0);
    G.setObject(2, 1, 0);
    // The heading has the full name, so the rows shorten the team to its first letter: "Alfa"
    // becomes "A.".
    const QString kratce = TeamName(Ses(), Tym).left(1) + QLatin1Char('.');
    G.setRowTexts(0, {QStringLiteral("Datum"), TeamName(Ses(), Tym), QStringLiteral("Výsl.")});
    // Widths are set only while the first column is very narrow or still at its default, so later
    // changes by the user survive a new fill.
    if (G.colWidth(0) < 20 || G.colWidth(0) == G.horizontalHeader()->defaultSectionSize()) {
        G.setColWidth(0, 70);
        G.setColWidth(1, 135);
        G.setColWidth(2, 50);
    }
    if (!Ses().Data || !platnaTabulka(Soub))
        return;
    // A table name cannot be bound as a parameter, so the SQL text gets one of two constants and
    // never the text of Soub.
    const QString tabulka = Soub.compare(QStringLiteral("ZapasT"), Qt::CaseInsensitive) == 0 ? QStringLiteral("ZapasT")
                                                                                             : QStringLiteral("Zapasy");
    const QString od = OdKdy != 0 ? QStringLiteral(" AND Datum >= ?") : QString();
    const QString sql = QStringLiteral("SELECT Datum, KodZapasu, Soutez, GoluDomaci, GoluHoste, KodDom, KodHos, Odehrano, "
                                       "Vysledek, Koment FROM %1 WHERE ((KodDom = ? AND KodHos = ?) OR (KodDom = ? AND KodHos = ?))"
                                       "%2 AND Datum <= ? ORDER BY Datum, KodZapasu")
                            .arg(tabulka, od);
    // The order must match the question marks: four team codes for the two home and away orders,
    // then OdKdy only if its condition was added, then DoKdy.
    QVariantList p{Tym, Souper, Souper, Tym};
    if (OdKdy != 0)
        p << OdKdy;
    p << DoKdy;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(sql);
    q.setParams(p);
    const int aktualni = SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
    // Whether ranks are shown depends on the league of the competition now open, not on that of
    // each match listed.
    const int zebricek = Ses().Ladders->JeZebricek(CompetitionLeague(Ses(), aktualni));
    int r = 1;
    for (q.open(); !q.eof(); q.next()) {
        const double datum = q.field(QStringLiteral("Datum")).asFloat();
        // Skipped matches do not advance r, so the rows stay without gaps.
        if (!q.field(QStringLiteral("Odehrano")).asBool() || !IsBeforeAsOfDate(Ses(), datum))
            continue;
        // The grid starts with one data row, which the first match uses; from the second on, each
        // match adds its own.
        if (r >= G.rowCount())
            G.setRowCount(r + 1);
        const int zapas = q.field(QStringLiteral("KodZapasu")).asInt();
        const int soutez = q.field(QStringLiteral("Soutez")).asInt();
        const int dom = q.field(QStringLiteral("KodDom")).asInt(), hos = q.field(QStringLiteral("KodHos")).asInt();
        const int gd = q.field(QStringLiteral("GoluDomaci")).asInt(), gh = q.field(QStringLiteral("GoluHoste")).asInt();
        G.setCell(0, r, ztext::formatDate(datum));
        G.setObject(0, r, zapas);
        int pd = 0, ph = 0;
        if (zebricek > 0) {
            // The field is read from the current row of Souteze, so the move to the match's
            // competition has to succeed first.
            if (GoToCompetition(Ses(), soutez)) {
                const int povrch = Ses().Data->Souteze.field(QStringLiteral("KPovrch")).asInt();
                if (povrch > 0) {
                    // The column appears with the first value there is to show, so other lists
                    // keep three columns.
                    if (G.colCount() < 4) {
                        G.setColCount(4);
                        G.setColWidth(3, 35);
                    }
                    G.setCell(3, r, Ses().Data->VratZPovrchu(povrch));
                }
            }
            // The ranks are those on the day of the match.
            pd = Ses().Ladders->VratPoradi(zebricek, dom, datum);
            ph = Ses().Ladders->VratPoradi(zebricek, hos, datum);
        }
        // For "Alfa" with rank 5 against "Beta" with rank 12, a home match reads "A. (5) - Beta
        // (12)" and an away match "Beta (12) - A. (5)".
        const bool doma = dom == Tym;
        G.setCell(1, r, doma ? kratce + poradi(pd) + QStringLiteral(" - ") + TeamName(Ses(), hos) + poradi(ph)
                             : TeamName(Ses(), dom) + poradi(pd) + QStringLiteral(" - ") + kratce + poradi(ph));
        const int vysl = PackedByte(q.field(QStringLiteral("Vysledek")));
        const bool prodl = AfterExtraTime(vysl) || OnPenalties(vysl);
        QString t = QStringLiteral("%1:%2").arg(gd).arg(gh) + ExtraTimeMark(AfterExtraTime(vysl));
        const int sport = CompetitionSport(Ses(), soutez);
        // For these two sports the set scores follow the result in brackets, unless the
        // competition has NezadavatTenis set. The order of the tests matters, as the flag is read
        // from the row GoToCompetition moves to. The column is widened to seven times the width of
        // "(7:6)" to hold them.
        if ((sport == 303 || sport == 306) && GoToCompetition(Ses(), soutez) &&
            !Ses().Data->Souteze.field(QStringLiteral("NezadavatTenis")).asBool()) {
            G.setColWidth(2, 7 * QFontMetrics(G.font()).horizontalAdvance(QStringLiteral("(7:6)")));
            t += QStringLiteral(" (") + SetScoresText(q.field(QStringLiteral("Koment")).asBytes(), 303) + QLatin1Char(')');
        }
        G.setCell(2, r, t);
        // A level score or a match past normal time counts as 2, whoever won. Otherwise the score
        // is read from the team's side: 1:3 gives 1 when it played away and 0 when it was at home.
        const int vysledek = gd == gh || prodl ? 2 : ((doma && gd > gh) || (!doma && gh > gd)) ? 1 : 0;
        G.setObject(2, r, vysledek);
        ++r;
    }
    // r is one past the last filled row: three matches leave r at 4, so rows 0 to 3 remain and row
    // 3, the latest match, is selected. With no match the empty row stays.
    if (r > 1) {
        G.setRowCount(r);
        G.setCurrentCell(0, r - 1);
    }
}

void RegisterDvaProtiForm()
{
    RegisterFormFactory(DvaProtiFormNumber, [] { return new TFDvaProti; });
}
