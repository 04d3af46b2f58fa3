/*
 * Collects hits and misses of user tips in rows keyed by a code, and shows them in a sortable grid
 * with a footer of totals. A caller counts into the rows returned by Radek, then calls Dokonci
 * once to complete group 0, clear groups that do not apply and sort, and then VyplnSoucty to fill
 * a grid prepared by PripravMrizkuSouctu. The codes and seasons stored as cell objects let a grid
 * row be traced back to its data. Helpers supply the date limit, the home and away test of a
 * season, the wait cursor and the jump to the match list.
 */
#include "ui/tips/SouctyTipu.h"

#include "ui/common/GridLook.h"
#include "ui/FormRegistry.h"
#include "store/TableUtils.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "ui/matches/MatchWindows.h"

#include <QFontMetrics>
#include <QWidget>
#include "platform/ui/StringGrid.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <memory>

namespace {

// One name column and three columns for each of the seven groups: 1 + 3 * 7 = 22.
constexpr int SloupcuSouctu = 1 + 3 * SkupinSouctu;

// Share of a row's group 0 for sorting; -1 without tips.
double podil(const TSoucetTipu& r)
{
    const int n = r.Plus[0] + r.Minus[0];
    return n == 0 ? -1 : double(r.Plus[0]) / n;
}

QString pocet(int n) { return n == 0 ? QString() : QString::number(n); }

QStringList texty(const TSoucetTipu& r)
{
    // Group s fills columns 3s+1 to 3s+3, so shares land in columns 3, 6 and so on to 21; the
    // widths, alignment and sorting rely on that.
    QStringList t{r.Nazev};
    for (int s = 0; s < SkupinSouctu; ++s)
        t << pocet(r.Plus[size_t(s)]) << pocet(r.Minus[size_t(s)]) << PodilTipu(r.Plus[size_t(s)], r.Minus[size_t(s)]);
    return t;
}

// A cell's number for sorting: "%" ignored, empty as 0.
double cislo(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    double d = 0;
    // Text that is no number counts as 0, so "67%" gives 67 and a blank share sorts like 0%.
    return ztext::tryStrToFloat(t, d) ? d : 0;
}

}  // namespace

TSoucetTipu& TSouctyTipu::Radek(int kod, const std::function<QString(int)>& nazev)
{
    // The returned reference holds only until the next new code, because push_back may move the
    // rows. The name function is called only for a code not seen before.
    const auto it = index_.constFind(kod);
    if (it != index_.constEnd())
        return radky_[size_t(*it)];
    index_.insert(kod, int(radky_.size()));
    TSoucetTipu r;
    r.Kod = kod;
    r.Nazev = nazev(kod);
    radky_.push_back(std::move(r));
    return radky_.back();
}

void TSouctyTipu::Dokonci(const std::function<void(TSoucetTipu&)>& celkem,
                          const std::function<bool(int sezona)>& maProstredi)
{
    for (TSoucetTipu& r : radky_) {
        // The totals come before the clearing, so `celkem` can still read groups 1 to 6 of a row
        // that loses them in the next step.
        celkem(r);
        if (!maProstredi(r.Sezona))
            for (int s = 1; s < SkupinSouctu; ++s)
                r.Plus[size_t(s)] = r.Minus[size_t(s)] = 0;
    }
    // The stable sort keeps equal shares in the order their codes were first counted. Shares 3 of
    // 4, 1 of 2 and no tips give 0.75, 0.5 and -1.
    std::stable_sort(radky_.begin(), radky_.end(),
                     [](const TSoucetTipu& a, const TSoucetTipu& b) { return podil(a) > podil(b); });
    // Sorting moved the rows, so the positions in the index are stale and are built anew for later
    // calls of Radek.
    index_.clear();
    for (size_t i = 0; i < radky_.size(); ++i)
        index_.insert(radky_[i].Kod, int(i));
}

TSoucetTipu TSouctyTipu::Paticka() const
{
    // Code and season stay 0. Called after Dokonci, the sums leave out the groups cleared there.
    TSoucetTipu p;
    p.Nazev = PatickaSouctu;
    for (const TSoucetTipu& r : radky_)
        for (int s = 0; s < SkupinSouctu; ++s) {
            p.Plus[size_t(s)] += r.Plus[size_t(s)];
            p.Minus[size_t(s)] += r.Minus[size_t(s)];
        }
    return p;
}

std::function<bool(int sezona)> ProstrediSezon(zdb::Database& db)
{
    // The cache is shared, so copies of the returned function use the same answers. The database
    // is held by reference and must outlive them.
    auto znamo = std::make_shared<QHash<int, bool>>();
    return [&db, znamo](int sezona) {
        const auto it = znamo->constFind(sezona);
        if (it != znamo->constEnd())
            return *it;
        const QVariant v =
            db.scalar(QStringLiteral("SELECT coalesce(Prostredi, 0) FROM Souteze WHERE \"Kod souteze\" = ?"), {sezona});
        const bool ma = !v.isValid() || v.toBool();
        znamo->insert(sezona, ma);
        return ma;
    };
}

double HorniMezTipu(double doKdy)
{
    // With the mode on, as-of day 100 and limit 120 give 100; with the limit 90 or the mode off
    // the limit stands.
    return Ses().AsOfDateMode && Ses().AsOfDate < doKdy ? Ses().AsOfDate : doKdy;
}

TCekaciKurzor::TCekaciKurzor() { SetWaitCursor(); }
TCekaciKurzor::~TCekaciKurzor() { SetDefaultCursor(); }

void UkazTipyVSeznamu(int sezona, const QString& tym, int kodTymu)
{
    if (sezona == 0 || !FormFactoryRegistered(SeznamZapasuFormNumber))
        return;
    // The destructor brings the normal cursor back on each way out, including the early return
    // below.
    TCekaciKurzor kurzor;
    // The season is made current and its teams and matches are loaded before the list window is
    // fetched and filled.
    if (Ses().Navigator.PrejdiNaSoutezKod)
        Ses().Navigator.PrejdiNaSoutezKod(sezona);
    if (Ses().Teams)
        Ses().Teams->NactiTymy(sezona);
    if (Ses().Matches)
        Ses().Matches->NactiZapasy(sezona);
    auto* seznam = EnsureFormAs<TSeznamZapasuOkno>(SeznamZapasuFormNumber);
    auto* okno = dynamic_cast<QWidget*>(seznam);
    if (!okno)
        return;
    okno->show();
    seznam->UkazTipy(tym, kodTymu);
}

QString PodilTipu(int plus, int minus)
{
    const int n = plus + minus;
    if (n == 0)
        return {};
    // One hit and seven misses are 12.5 and give "12%"; three hits and five misses are 37.5 and
    // give "38%".
    return QString::number(int(ztext::roundHalfEven(plus * 100.0 / n))) + QLatin1Char('%');
}

void VyplnSoucty(StringGrid& g, const QStringList& hlavicky, const TSouctyTipu& s)
{
    const auto& radky = s.Radky();
    // At least one data row is kept, so an empty summary has three rows: header, blank row and
    // footer. Five data rows make seven, with the footer in row 6.
    const int dat = std::max<int>(1, int(radky.size()));
    g.beginUpdate();
    g.setColCount(SloupcuSouctu);
    g.setRowCount(dat + 2);
    g.setRowTexts(0, hlavicky);
    // Row 1 may hold texts and codes of an earlier filling, which would survive when there are no
    // data rows to overwrite them.
    g.clearRow(1);
    g.setObject(0, 1, 0);
    g.setObject(3, 1, 0);
    for (size_t i = 0; i < radky.size(); ++i) {
        const int row = int(i) + 1;
        g.setRowTexts(row, texty(radky[i]));
        g.setObject(0, row, radky[i].Kod);
        g.setObject(3, row, radky[i].Sezona);
    }
    const int pata = dat + 1;
    g.setRowTexts(pata, texty(s.Paticka()));
    g.setObject(0, pata, 0);
    g.setObject(3, pata, 0);
    g.endUpdate();
}

void PripravMrizkuSouctu(StringGrid& g)
{
    ApplyGridLook(g);
    g.setColCount(SloupcuSouctu);
    g.setFixedRows(1);
    g.setColumnWidth(0, 170);
    // Share columns at least as wide as "100%" in the grid's font.
    const int podilu = std::max(35, QFontMetrics(g.font()).horizontalAdvance(QStringLiteral("100%")) + 8);
    // Every third column is a share; the others hold short counts.
    for (int c = 1; c < SloupcuSouctu; ++c)
        g.setColumnWidth(c, c % 3 == 0 ? podilu : 27);
    g.onGetAlignment = [](int, int col, Qt::Alignment& a) {
        a = col == 0 ? Qt::AlignLeft | Qt::AlignVCenter
            : col % 3 == 0 ? Qt::AlignRight | Qt::AlignVCenter
                           : Qt::AlignCenter;
    };
    g.onGridHint = [&g](int row, int col, QString& hint) { hint = g.cells(col, row); };
    // The footer stays the last row whichever way the data rows go.
    g.onGetFormat = [](int, GridSortFormat& f) { f = GridSortFormat::Raw; };
    g.onRawCompare = [&g](int col, int r1, int r2, int& vysledek) {
        const int pata = g.rowCount() - 1;
        const bool sestupne = g.sortDirection() == GridSortDirection::Descending;
        if (r1 == pata || r2 == pata) {
            // The grid reverses the result for a descending sort, so the footer's answer is turned
            // round beforehand. As r1 it gives 1 when ascending and -1 when descending, and ends
            // up last both times.
            vysledek = r1 == r2 ? 0 : (r1 == pata) != sestupne ? 1 : -1;
            return;
        }
        if (col == 0) {
            vysledek = QString::localeAwareCompare(g.cells(0, r1), g.cells(0, r2));
            return;
        }
        const double a = cislo(g.cells(col, r1)), b = cislo(g.cells(col, r2));
        vysledek = a < b ? -1 : a > b ? 1 : 0;
    };
}
