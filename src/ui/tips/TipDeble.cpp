/*
 * Finds the earlier meetings of two tennis players and shows them on a page of the tipping window.
 * ZobrazDeble turns the chosen teams, dates and radio buttons into arguments, VzajemneZapasyHracu
 * queries the match table and returns finished rows with a score, and vyplnMrizku copies them into
 * a grid. Two pairs need four such runs, one for each crossing of their players. Match code,
 * result and side travel as integer objects beside the cell texts, where the handlers set in
 * vytvorDeble read them back. vytvorDeble must have built the widgets before ZobrazDeble runs.
 */
#include "ui/tips/TipDeble.h"

#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PointsAndSets.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Nastaveni.h"
#include "ui/tips/Tip.h"
#include "store/Session.h"
#include "ui/common/Openers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr int TenisovyZpusob = 303;  // set scores read as tennis

// The constructor copies the bytes, which matters because SQLite's pointer is valid only until the
// statement is stepped or reset. A NULL column gives an empty array.
QByteArray blob(sqlite3_stmt* st, int sloupec)
{
    return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, sloupec)), sqlite3_column_bytes(st, sloupec));
}

// Surface names of the competitions met, each looked up once.
class TPovrchy {
public:
    // A failed lookup is stored too, as an empty name, so it is not repeated for further rows.
    // GoToCompetition moves the shared Souteze table, and KPovrch is then read from the row it
    // stands on.
    QString operator()(int soutez)
    {
        auto it = nazvy_.find(soutez);
        if (it != nazvy_.end())
            return it->second;
        QString n;
        if (Ses().Data && GoToCompetition(Ses(), soutez))
            n = Ses().Data->VratPovrch(Ses().Data->Souteze.field(QStringLiteral("KPovrch")).asInt());
        return nazvy_.emplace(soutez, n).first->second;
    }

private:
    std::map<int, QString> nazvy_;
};

}  // namespace

// Collects rows in two optional passes, doubles and then singles, each querying once with A's side
// in KodDom and once in KodHos. A meeting at Od counts, one at Limit does not. Without open data
// the result carries just the headings.
TSetkaniHracuSeznam VzajemneZapasyHracu(const QString& tabulka, int A, int B, double Limit, double Od, bool ctyrhry,
                                        bool dvouhry)
{
    TSetkaniHracuSeznam s;
    s.HlavickaA = TeamName(Ses(), A) + QStringLiteral(" +");
    s.HlavickaB = TeamName(Ses(), B) + QStringLiteral(" +");
    if (!Ses().Data)
        return s;
    zdb::Database& db = Ses().Data->DBZon;
    const QString tab = zdb::Database::quoted(tabulka);
    TPovrchy povrch;
    // Turns the current row of either query into a list row. Both SELECTs must keep match code,
    // date, played flag, score and competition in columns 0 to 4, as they are read here by
    // position.
    auto pridej = [&](sqlite3_stmt* st, int vysledek, int strana, const QString& a, const QString& b, bool zrcadlo) {
        TSetkaniHracu r;
        r.KodZapasu = sqlite3_column_int(st, 0);
        r.Datum = sqlite3_column_double(st, 1);
        const bool odehrano = sqlite3_column_int(st, 2) != 0;
        // The base is 0 for doubles and 2 for singles, and a played meeting with A's side in
        // KodDom adds 1. Played singles with A in KodDom give 2 + 1 = 3, with A in KodHos they
        // stay 2.
        r.Vysledek = vysledek + (odehrano && strana == 0 ? 1 : 0);
        r.Strana = strana;
        const QByteArray k = blob(st, 3);
        r.Texty[0] = ztext::formatDate(std::floor(r.Datum));
        r.Texty[1] = a;
        r.Texty[2] = b;
        // Rows with A's side in KodHos are mirrored, so that the sets read from A's view like the
        // names beside them.
        r.Texty[3] = zrcadlo ? SetScoresTextMirrored(k, TenisovyZpusob) : SetScoresText(k, TenisovyZpusob);
        r.Texty[4] = povrch(sqlite3_column_int(st, 4));
        // A meeting not yet played is listed but does not enter the score in the heading.
        if (odehrano)
            ++(strana == 0 ? s.WA : s.WB);
        s.Radky.push_back(std::move(r));
    };

    if (ctyrhry) {
        // A's pairs: first those where A is the first player, then the second (index order).
        sqlite3_stmt* pary = db.prepare(QStringLiteral(
            "SELECT KodDvojky, Druhy FROM Ctyrhry WHERE Prvni = ?1 UNION ALL SELECT KodDvojky, Prvni FROM Ctyrhry "
            "WHERE Druhy = ?1"));
        sqlite3_bind_int(pary, 1, A);
        std::vector<std::pair<int, int>> dvojice;  // (pair, A's partner)
        while (db.stepRow(pary, QStringLiteral("Ctyrhry")))
            dvojice.emplace_back(sqlite3_column_int(pary, 0), sqlite3_column_int(pary, 1));
        sqlite3_reset(pary);
        // The opposing pair must hold B; B's partner is its other player.
        for (const bool doma : {true, false}) {
            // With doma set, A's pair is matched on KodDom and the opposing pair is joined through
            // KodHos; the second round swaps the two. Column names cannot be bound as parameters,
            // so each round needs its own statement.
            sqlite3_stmt* st = db.prepare(
                QStringLiteral("SELECT z.KodZapasu, z.Datum, z.Odehrano, z.Koment, z.Soutez, "
                               "CASE WHEN y.Prvni = ?4 THEN y.Druhy ELSE y.Prvni END FROM %1 z "
                               "JOIN Ctyrhry y ON y.KodDvojky = z.%2 WHERE z.%3 = ?1 AND z.Datum < ?2 AND z.Datum >= ?3 "
                               "AND (y.Prvni = ?4 OR y.Druhy = ?4) ORDER BY z.Datum")
                    .arg(tab, doma ? QStringLiteral("KodHos") : QStringLiteral("KodDom"),
                         doma ? QStringLiteral("KodDom") : QStringLiteral("KodHos")));
            for (const auto& [par, partner] : dvojice) {
                sqlite3_bind_int(st, 1, par);
                sqlite3_bind_double(st, 2, Limit);
                sqlite3_bind_double(st, 3, Od);
                sqlite3_bind_int(st, 4, B);
                const QString a = TeamName(Ses(), partner);
                while (db.stepRow(st, tabulka))
                    pridej(st, 0, doma ? 0 : 1, a, TeamName(Ses(), sqlite3_column_int(st, 5)), !doma);
                // SQLite refuses new bindings on a statement that has been stepped and not reset,
                // so the reset must come before the next pair.
                sqlite3_reset(st);
            }
        }
    }
    if (dvouhry) {
        sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT KodZapasu, Datum, Odehrano, Koment, Soutez FROM %1 WHERE "
                                                     "KodDom = ?1 AND KodHos = ?2 AND Datum < ?3 AND Datum >= ?4 "
                                                     "ORDER BY Datum")
                                          .arg(tab));
        const QString a = TeamName(Ses(), A), b = TeamName(Ses(), B);
        for (const bool doma : {true, false}) {
            sqlite3_bind_int(st, 1, doma ? A : B);
            sqlite3_bind_int(st, 2, doma ? B : A);
            sqlite3_bind_double(st, 3, Limit);
            sqlite3_bind_double(st, 4, Od);
            while (db.stepRow(st, tabulka))
                pridej(st, 2, doma ? 0 : 2, a, b, !doma);
            sqlite3_reset(st);
        }
    }
    // Compares whole days, so meetings of one day tie and the stable sort keeps the order in which
    // they were added. Doubles at 100.75 thus stay ahead of singles at 100.25.
    std::stable_sort(s.Radky.begin(), s.Radky.end(),
                     [](const TSetkaniHracu& x, const TSetkaniHracu& y) { return std::floor(x.Datum) < std::floor(y.Datum); });
    return s;
}

// ---------------------------------------------------------------- the page

namespace {

const QColor Vybrany(165, 185, 217), VybranySvetly(182, 202, 234);

void vyplnMrizku(StringGrid& g, const TSetkaniHracuSeznam& s)
{
    g.beginUpdate();
    g.setRowCount(2);
    g.setCell(1, 0, s.HlavickaA);
    g.setCell(2, 0, s.HlavickaB);
    g.setCell(3, 0, QString::number(s.WA) + QStringLiteral(" : ") + QString::number(s.WB));
    std::vector<StringGrid::Row> radky;
    for (const TSetkaniHracu& r : s.Radky) {
        StringGrid::Row row;
        row.cells.assign(std::begin(r.Texty), std::end(r.Texty));
        // Objects 0, 1 and 2 hold match code, result and side. The handlers in vytvorDeble and
        // HintDeble rely on this order.
        row.objects = {r.KodZapasu, r.Vysledek, r.Strana, 0, 0};
        radky.push_back(std::move(row));
    }
    // No meeting: one empty row.
    if (radky.empty())
        radky.emplace_back();
    g.setDataRows(std::move(radky));
    g.endUpdate();
    // The rows run oldest first, so the last one is the latest meeting.
    g.setCurrentCell(g.col(), g.rowCount() - 1);
}

}  // namespace

// Builds the page and wires its events; the grids get their data from ZobrazDeble. StrSpolu must
// already be in Stranky: indexOf gives -1 for a widget it does not hold, and the page would then
// land at position 0.
void TTipovani::vytvorDeble()
{
    StrCtyrhry = new QWidget(Stranky);
    StrCtyrhry->setObjectName(QStringLiteral("StrCtyrhry"));
    Stranky->insertTab(Stranky->indexOf(StrSpolu) + 1, StrCtyrhry, QStringLiteral("Deble"));
    auto* l = new QVBoxLayout(StrCtyrhry);
    l->setContentsMargins(2, 2, 2, 2);
    LCt = new QLabel(StrCtyrhry);
    LCt->setObjectName(QStringLiteral("LCt"));
    LCt->setAlignment(Qt::AlignCenter);
    l->addWidget(LCt);
    int i = 0;
    for (StringGrid** g : {&GCt1, &GCt2, &GCt3, &GCt4}) {
        auto* m = new StringGrid(StrCtyrhry);
        m->setObjectName(QStringLiteral("GCt%1").arg(++i));
        m->setColCount(5);
        m->setRowCount(2);
        m->setFixedRows(1);
        m->setFixedCols(0);
        ApplyGridLook(*m);
        m->setRowSelect(true);
        for (int c = 0; c < 5; ++c)
            m->setColumnWidth(c, 67);
        m->onGetAlignment = [](int, int col, Qt::Alignment& a) {
            a = (col == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        };
        m->onGetCellColor = [m](int row, int, GridCell& cell) {
            if (row < 1)
                return;
            cell.fontColor = Qt::black;
            cell.background = row == m->row() ? Vybrany : QColor(Qt::white);
            const int v = int(m->objects(1, row));
            const TBarvy& b = Ses().Colours;
            // Result 0 stays plain black and 1 takes the first style. Result 3 passes both tests,
            // and as the second block sets the same three properties, its style is the one that
            // remains, as for 2.
            if (v == 1 || v == 3) {
                cell.font.setBold(b.VTT);
                cell.font.setItalic(b.VTK);
                cell.fontColor = zui::colorFromVcl(b.VTB);
            }
            if (v == 2 || v == 3) {
                cell.font.setBold(b.RTT);
                cell.font.setItalic(b.RTK);
                cell.fontColor = zui::colorFromVcl(b.RTB);
            }
            GradientRadku(cell, row == m->row());
        };
        m->onGridHint = [this, m](int row, int, QString& hint) { hint = HintDeble(*m, row, hint); };
        m->onDblClickCell = [m](int row, int) {
            if (row >= 1 && m->objects(0, row) > 0)
                ShowMatchOdds(Ses(), int(m->objects(0, row)), 0);
        };
        l->addWidget(m, 1);
        *g = m;
    }
    auto* volby = new QHBoxLayout;
    auto* skupina = new QButtonGroup(StrCtyrhry);
    auto radio = [&](QRadioButton*& b, const char* jmeno, const QString& text) {
        b = new QRadioButton(text, StrCtyrhry);
        b->setObjectName(QString::fromLatin1(jmeno));
        skupina->addButton(b);
        volby->addWidget(b);
        // Unlike toggled, clicked does not fire for the button being switched off or for
        // setChecked, so one choice means one refill and the preset below triggers none.
        connect(b, &QRadioButton::clicked, this, [this] { ZobrazDeble(); });
    };
    radio(CtOboji, "CtOboji", QStringLiteral("Wszystko"));
    radio(CtDvouhry, "CtDvouhry", QStringLiteral("Gry pojed."));
    radio(CtCtyrhry, "CtCtyrhry", QStringLiteral("Deble"));
    CtOboji->setChecked(true);
    CtDatum = new QCheckBox(QStringLiteral("Nieograniczyć od roku"), StrCtyrhry);
    CtDatum->setObjectName(QStringLiteral("CtDatum"));
    connect(CtDatum, &QCheckBox::clicked, this, [this] { ZobrazDeble(); });
    volby->addWidget(CtDatum);
    volby->addStretch(1);
    l->addLayout(volby);
}

// Builds the hint by moving to the match and its competition, which changes the current rows of
// shared tables. If either cannot be found, the grid's own hint vlastni is returned.
QString TTipovani::HintDeble(const StringGrid& g, int row, const QString& vlastni)
{
    if (row < 1 || g.cells(0, row).isEmpty() || !Ses().Data)
        return vlastni;
    try {
        if (!Ses().Data->JdiNaZapas(int(g.objects(0, row))))
            return vlastni;
        zdb::Table& z = Ses().Data->TabZapasy;
        const int dom = z.field(QStringLiteral("KodDom")).asInt(), hos = z.field(QStringLiteral("KodHos")).asInt();
        const QString datum = ztext::formatDate(std::floor(z.field(QStringLiteral("Datum")).asFloat()));
        // Sides 1 and 2 both mean that A's side is in KodHos, so any nonzero value turns names and
        // scores round together.
        const bool obracene = g.objects(2, row) != 0;
        const QString radek = obracene ? TeamName(Ses(), hos) + QStringLiteral(" - ") + TeamName(Ses(), dom) + QLatin1Char(' ') +
                                             SetScoresTextMirrored(z.field(QStringLiteral("Koment")), TenisovyZpusob)
                                       : TeamName(Ses(), dom) + QStringLiteral(" - ") + TeamName(Ses(), hos) + QLatin1Char(' ') +
                                             SetScoresText(z.field(QStringLiteral("Koment")), TenisovyZpusob);
        if (!GoToCompetition(Ses(), z.field(QStringLiteral("Soutez")).asInt()))
            return vlastni;
        return Ses().Data->Souteze.field(QStringLiteral("Nazev")).asString() + QStringLiteral(" (") +
               Ses().Data->VratPovrch(Ses().Data->Souteze.field(QStringLiteral("KPovrch")).asInt()) + QStringLiteral("), ") + datum +
               QLatin1Char('\r') + radek;
    } catch (...) {
        return vlastni;
    }
}

// Refills the page for the selected teams and the current fixture. For sports other than the two
// codes below it returns before touching anything.
void TTipovani::ZobrazDeble()
{
    const int sport = sezona_.KodSport;
    if (sport != 303 && sport != 306)
        return;
    const int d = kodBoxu(Domaci), h = kodBoxu(Hoste);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // A team whose grouping is not found is a single player.
        bool ctyrhry = false;
        // Just the home team's grouping is asked, and the answer decides for both sides whether
        // they are treated as pairs.
        if (d > 0 && Ses().Data && GoToGrouping(Ses(), TeamGrouping(Ses(), d)))
            ctyrhry = Ses().Data->TabSeskupen.field(QStringLiteral("Ctyrhry")).asBool();
        const QString tabulka = MatchTableOfSport(Ses(), sport);
        const TLosRadek* los = AktualniRadek();
        // The floor leaves out meetings on the fixture's own day: for 45000.75 the limit is 45000,
        // and the query asks for Datum < 45000. With no fixture the limit is 0, and no meeting
        // after 30 December 1899 qualifies.
        const double limit = los ? std::floor(los->Datum) : 0;
        // Days are counted from 30 December 1899, so 1 January 1900 is 2. The lower bound holds
        // when CBOdSezony is ticked and CtDatum is not; 0 lifts it.
        const double od = CBOdSezony->isChecked() && !CtDatum->isChecked()
                              ? double(QDate(1899, 12, 30).daysTo(OdData->date()))
                              : 0;
        const bool sCtyrhrami = CtOboji->isChecked() || CtCtyrhry->isChecked();
        const bool sDvouhrami = CtOboji->isChecked() || CtDvouhry->isChecked();
        LCt->setText(PopisDomacich() + QStringLiteral("-") + PopisHostu());
        auto vypln = [&](StringGrid* g, int a, int b) {
            vyplnMrizku(*g, VzajemneZapasyHracu(tabulka, a, b, limit, od, sCtyrhrami, sDvouhrami));
            const int sirky[5] = {67, 175, 175, 130, 55};
            for (int c = 0; c < 5; ++c)
                g->setColumnWidth(c, sirky[c]);
        };
        if (ctyrhry) {
            // A pair missing from the pairs table has players 0.
            auto hraci = [](int par) {
                std::pair<int, int> p{0, 0};
                zdb::Table& t = Ses().Data->TabCtyrhry1;
                if (t.use().findKey({par}))
                    p = {t.field(QStringLiteral("Prvni")).asInt(), t.field(QStringLiteral("Druhy")).asInt()};
                return p;
            };
            const auto [p1, p2] = hraci(d);
            const auto [q1, q2] = hraci(h);
            GCt1->setFixedHeight(94);
            for (StringGrid* g : {GCt2, GCt3, GCt4})
                g->show();
            vypln(GCt1, p1, q1);
            vypln(GCt2, p1, q2);
            vypln(GCt3, p2, q1);
            vypln(GCt4, p2, q2);
        } else {
            // setFixedHeight pins minimum and maximum alike, so both must be released here, or the
            // single grid would stay 94 high after a pair was shown.
            GCt1->setMinimumHeight(0);
            GCt1->setMaximumHeight(QWIDGETSIZE_MAX);
            for (StringGrid* g : {GCt2, GCt3, GCt4})
                g->hide();
            vypln(GCt1, d, h);
        }
        // Cleared once the grids are filled; an exception skips this line, so the flag keeps its
        // value.
        ZmenaCtyr = false;
    } catch (...) {
        qCWarning(lcTipovani) << "page Deble not filled";
    }
    // Reached on both paths because the catch swallows the exception. Override cursors stack, so
    // the one set above needs exactly one restore.
    QApplication::restoreOverrideCursor();
}
