// The fixture list's grid (computed fields, colours, drawing, hints, navigation, tickets and
// bookmaker pages) and the pair of teams with the lazy page builder.
#include "ui/tips/Tip.h"

#include "ui/FormRegistry.h"
#include "ui/exchange/ExchangeWindows.h"
#include "store/Lookups.h"
#include "ui/common/Openers.h"
#include "ui/common/TiketZapas.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "store/Seznamy.h"
#include "platform/db/SqliteApi.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/tips/SouctyTipu.h"
#include "domain/tips/TipTymyLigy.h"
#include "domain/standings/PoradiVypocet.h"
#include "domain/odds/OdkazyKancelari.h"
#include "domain/web/WebSazeni.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPainter>
#include <QPolygon>
#include <QSpinBox>
#include <QCheckBox>
#include <QTabWidget>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Dates in this code are day numbers counted from 30 December 1899 with the time of day as the
// fraction, so the floor drops the time: 45000.75 gives 15 March 2023.
QDate dateOfDay(double day)
{
    return QDate(1899, 12, 30).addDays(qint64(std::floor(day)));
}

QColor vcl(int c)
{
    return zui::colorFromVcl(c);
}

// Column of each odds field, and the tip a column stands for, per K110.
int tipOfOddsColumn(int col, bool k110)
{
    // Index 0 is grid column 10. With K110 column 11 stands for Tip10, without it for Tip0, so the
    // two tables must follow the grid's own column order in each layout.
    static const int sK110[5] = {Tip1, Tip10, Tip0, Tip02, Tip2};
    static const int bez[5] = {Tip1, Tip0, Tip2, Tip10, Tip02};
    // 0 means "not an odds column with a tip"; SezXDblClick then opens the match odds instead of
    // adding to a ticket.
    if (col < 10 || col > 14)
        return 0;
    return k110 ? sK110[col - 10] : bez[col - 10];
}

}  // namespace

// ---------------------------------------------------------------- computed fields

void TTipovani::TabLosCalcFields(zdb::Table& t)
{
    // PocitejLos is the switch that lets the navigation loops walk the whole table without filling
    // these fields for every row they pass.
    if (!PocitejLos || !Los.Nacteno())
        return;
    const TLosRadek& r = Los.Radek(t);
    auto set = [&t](const char* pole, const QString& v) { t.field(QString::fromLatin1(pole)).setString(v); };
    auto setInt = [&t](const char* pole, int v) { t.field(QString::fromLatin1(pole)).setString(QString::number(v)); };
    // Odds of zero or below become an empty text, so a match without odds shows a blank cell and
    // not 0.00.
    auto kurz = [](double k) { return k > 0 ? ztext::formatFloat(QStringLiteral("0.00"), k) : QString(); };
    set("Den", r.Den);
    set("CDat", r.CDat);
    set("CCas", r.CCas);
    set("PlKolo", r.PlKolo);
    set("CisloUd", r.CisloUd);
    set("Dom", r.Dom);
    set("Pomlcka", QStringLiteral("-"));
    set("Hos", r.Hos);
    set("Vysl", r.Vysl);
    set("Cast", r.Cast);
    // The position in this list is the index into r.K: 1 is K1, 2 is K10, 3 is K0, 4 is K02, 5 is
    // K2, 6 is K12. The field tjaky uses another numbering, see nastavBarvuBunky.
    const char* kurzy[7] = {nullptr, "K1", "K10", "K0", "K02", "K2", "K12"};
    for (int i = 1; i <= 6; ++i)
        set(kurzy[i], kurz(r.K[i]));
    set("Progn", r.Progn);
    set("TTip", r.TTip);
    set("TVy", r.TVy);
    setInt("V", r.V);
    setInt("Navyseni", r.Navyseni);
    setInt("Derby", r.Derby);
    setInt("VysloVy", r.VysloVy);
    setInt("Prohozeno", r.Prohozeno);
    setInt("NarD1", r.NarD1);
    setInt("NarD2", r.NarD2);
    setInt("NarH1", r.NarH1);
    setInt("NarH2", r.NarH2);
    setInt("Byl", r.Byl);
    setInt("JinaKancl", r.JinaKancl);
    setInt("tkolik", r.tkolik);
    setInt("tjaky", r.tjaky);
    set("DalsiKK", r.DalsiKK ? QStringLiteral("+") : QString());
}

// Gives the computed row for the record the table stands on, or null when the table is closed, has
// no row or Los is not loaded. The pointer leads into data held by Los, so the caller must not
// delete it.
const TLosRadek* TTipovani::AktualniRadek()
{
    if (!TabLos.active() || !TabLos.hasRow() || !Los.Nacteno())
        return nullptr;
    // The lookup by match code comes first; when the code is not found, Los works the row out from
    // the table's record.
    const TLosRadek* r = Los.Najdi(TabLos.field(QStringLiteral("KodZapasu")).asInt());
    return r ? r : &Los.Radek(TabLos);
}

namespace {
// The row of a painted grid row, from the texts the grid holds (no statement).
const TLosRadek* radekMrizky(const DataGrid* g, const TLosVypocet& los, int row)
{
    // Column 25 carries the match code as text. An empty or non-numeric text fails the conversion
    // and gives null, which the callers take as "nothing to colour, draw or hint".
    bool ok = false;
    const int kod = g->rawText(25, row).toInt(&ok);
    return ok ? los.Najdi(kod) : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- colours, drawing, hints

void TTipovani::nastavBarvuBunky(int row, int col, GridCell& cell)
{
    if (cell.state.fixed) {
        cell.fontColor = Qt::white;
        return;
    }
    const TLosRadek* r = radekMrizky(SezX, Los, row);
    if (!r)
        return;
    try {
        cell.fontColor = Qt::black;
        const TBarvy& b = Ses().Colours;
        const bool vlastni = Ses().Settings.BarvyZondal;
        // K1 sits in column 10 in both odds layouts, so its number can be fixed. K0 and K2 move
        // with the layout and are looked up by name.
        if ((col == 10 && r->V == 1) || (col == SezX->columnOf(QStringLiteral("K0")) && r->V == 0) ||
            (col == SezX->columnOf(QStringLiteral("K2")) && r->V == 2))
            cell.font.setBold(true);
        // V is 1 when the team shown on the left won, 2 when the right one won and 0 for a draw;
        // 255 marks a match without a result, which keeps the plain look.
        if ((col == 5 || col == 7) && r->V != 255) {
            const bool levy = col == 5;
            const bool vitez = (levy && r->V == 1) || (!levy && r->V == 2);
            const bool porazeny = (levy && r->V == 2) || (!levy && r->V == 1);
            // The draw's style is the starting point, and a win or a loss then replaces all four
            // values. With V = 2, column 5 gets the loser's style and column 7 the winner's.
            bool tucne = b.RTT, kurziva = b.RTK;
            int text = b.RTB, pozadi = b.RTP;
            if (vitez) {
                tucne = b.VTT; kurziva = b.VTK; text = b.VTB; pozadi = b.VTP;
            } else if (porazeny) {
                tucne = b.PTT; kurziva = b.PTK; text = b.PTB; pozadi = b.PTP;
            }
            cell.font.setBold(tucne);
            cell.font.setItalic(kurziva);
            cell.fontColor = vcl(text);
            // 0 is what an unconfigured background reads as: keep the window colour then.
            if (!vlastni && pozadi != 0)
                cell.background = vcl(pozadi);
        }
        // This has no column test, so it covers the whole row and also replaces the winner's or
        // loser's background set above. The tip cells and the ticket mark can still paint over it.
        if (r->Derby && b.PozadiDerby != 0)
            cell.background = vcl(b.PozadiDerby);
        if (Ses().Settings.BarvaTipy && r->V != 255 && (col == 17 || col == 18)) {
            // Column 17 shows TTip and is judged by Vyslo, column 18 shows TVy and is judged by
            // VysloVy. An empty tip or a dash was no tip and gets neither the right nor the wrong
            // colour.
            const QString tip = col == 17 ? r->TTip.trimmed() : r->TVy.trimmed();
            const bool vyslo = col == 17 ? r->Vyslo : r->VysloVy;
            if (!tip.isEmpty() && tip != QLatin1String("-")) {
                if (!vlastni)
                    cell.background = vcl(vyslo ? b.PozadiSpravnehoTipu : b.PozadiSpatnehoTipu);
                cell.fontColor = vcl(vyslo ? b.TxtSpravnehoTipu : b.TxtSpatnehoTipu);
                if (vyslo)
                    cell.font.setBold(true);
            }
        }
        if (Ses().Settings.BDomaci && sezona_.StatId > 0 && (col == 5 || col == 7)) {
            const bool levy = col == 5;
            // NarD1 and NarD2 belong to the match's own home team, NarH1 and NarH2 to its away
            // team. Comparing the side with Prohozeno picks the team really shown: the left cell
            // of a swapped row takes NarH, the right one NarD.
            const int n1 = (levy != r->Prohozeno) ? r->NarD1 : r->NarH1;
            const int n2 = (levy != r->Prohozeno) ? r->NarD2 : r->NarH2;
            if (n1 == sezona_.StatId || n2 == sezona_.StatId)
                cell.fontColor = vcl(b.TDomaci);
        }
        if (col == 4 && MOdkazy->isChecked() && r->Byl && r->WebOdkaz)
            cell.font.setUnderline(true);
        if (MOdkazyTymy->isChecked() && tymySOdkazem_.contains(tymSloupce(*r, col)))
            cell.font.setUnderline(true);
        if (r->tkolik > 0) {
            // Here tjaky 2 means K0, 3 means K2 and 4 means K10, which differs from the order of
            // r.K in TabLosCalcFields. The range test keeps the index inside the array and off its
            // null entry.
            static const char* pole[7] = {nullptr, "K1", "K0", "K2", "K10", "K02", "K12"};
            if (r->tjaky >= 1 && r->tjaky <= 6 && col == SezX->columnOf(QString::fromLatin1(pole[r->tjaky])))
                cell.background = QColor(192, 192, 192);
        }
        if (r->JinaKancl && col >= 10 && col <= 15)
            cell.font.setItalic(true);
        // Gradients: the selected row always, the others with AnoGradient.
        if (cell.state.selected) {
            // The gradient is set last and for the selected row does not depend on AnoGradient, so
            // the selection stays visible with gradients switched off.
            cell.gradientFrom = QColor(182, 202, 234);
            cell.gradientTo = QColor(165, 185, 217);
        } else if (Ses().Settings.AnoGradient) {
            cell.gradientFrom = vcl(b.Gradient1);
            cell.gradientTo = vcl(b.Gradient2);
        }
    } catch (...) {
        // The exception stops here because one failed cell must not break the painting of the
        // grid; the cell keeps what was set before the failure.
        qCWarning(lcTipovani) << "colouring of row" << row << "failed";
    }
}

// Draws on top of a cell: the blue plus in column 36 for a match with DalsiKK, and a small arrow
// in the odds columns when the odds moved. Header rows and rows without a match code are left
// alone.
void TTipovani::kresliBunku(QPainter& p, int col, int row, const QRect& rect)
{
    if (row < SezX->gridRowOffset())
        return;
    const TLosRadek* r = radekMrizky(SezX, Los, row);
    if (!r)
        return;
    if (col == 36 && r->DalsiKK) {
        p.save();
        QFont f = p.font();
        f.setUnderline(true);
        p.setFont(f);
        p.setPen(Qt::blue);
        p.drawText(rect, Qt::AlignCenter, QStringLiteral("+"));
        p.restore();
    }
    if (!Ses().Settings.SipkaUKursu || col < 10 || col > 15 || r->Navyseni == 0)
        return;
    // Bit of each odds field: rise (fall = rise x 64).
    const QString pole = SezX->columns().value(col).field;
    static const QHash<QString, int> bit = {{QStringLiteral("K1"), 1}, {QStringLiteral("K2"), 2},
                                            {QStringLiteral("K0"), 4}, {QStringLiteral("K10"), 8},
                                            {QStringLiteral("K02"), 16}, {QStringLiteral("K12"), 32}};
    // A field outside the table gives 0, and both tests below then fail. For K2 the bit is 2:
    // Navyseni 2 is a rise, 128 (2 x 64) is a fall. Should both bits be set, the rise is drawn.
    const int b = bit.value(pole, 0);
    const bool nahoru = r->Navyseni & b, dolu = r->Navyseni & (b * 64);
    if (!nahoru && !dolu)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The arrow is six pixels wide and six high, two pixels from the cell's left edge and centred
    // vertically. Y grows downwards, so the point at y - 3 is the tip of the rising arrow.
    const int x = rect.left() + 2, y = rect.center().y();
    QPolygon sipka;
    if (nahoru)
        sipka << QPoint(x, y + 3) << QPoint(x + 6, y + 3) << QPoint(x + 3, y - 3);
    else
        sipka << QPoint(x, y - 3) << QPoint(x + 6, y - 3) << QPoint(x + 3, y + 3);
    p.setBrush(nahoru ? QColor(0, 160, 0) : QColor(200, 0, 0));
    p.setPen(Qt::NoPen);
    p.drawPolygon(sipka);
    p.restore();
}

// Joins up to three texts: the last meetings of the pair, the recent matches of both teams and the
// play-off state. The first two depend on ZHint, the play-off part does not. After a failure the
// text gathered so far is still returned.
QString TTipovani::hintRadku(int row)
{
    const TLosRadek* r = radekMrizky(SezX, Los, row);
    if (!r || !Ses().Data)
        return {};
    QString hint;
    try {
        if (Ses().Settings.ZHint && r->KodZapasu > 0) {
            int kodZ = 0;
            hint = Ses().Data->VratTXTPoslSpolu(r->KodDom, r->KodHos, sezona_.Kod, 0, r->Datum, r->Cas, false, kodZ).trimmed();
            if (!hint.isEmpty())
                hint += QStringLiteral("\n\n");
            QString minD, minH;
            Ses().Data->VratPosl3Zapasy(r->KodZapasu, minD, minH);
            // The recent matches are fetched as home and away in the match's own order, so a
            // swapped row turns them round to list the left team first.
            hint += r->Prohozeno ? minH + minD : minD + minH;
        }
        if (!hint.isEmpty())
            hint += QStringLiteral("\n\n");
        QString stav, minule;
        Ses().Data->VratStavPlayOff(sezona_.Kod, r->KodZapasu, stav, minule);
        if (!stav.isEmpty())
            hint += r->Dom + QStringLiteral(" - ") + r->Hos + QLatin1Char('\n') + stav + QStringLiteral(" (") + minule +
                    QLatin1Char(')');
    } catch (...) {
        qCWarning(lcTipovani) << "hint of row" << row << "failed";
    }
    return hint;
}

// ---------------------------------------------------------------- navigation

void TTipovani::JdiNaDnesni()
{
    if (!TabLos.active())
        return;
    const bool menit = MenitZapas;
    const bool pocitej = PocitejLos;
    // With MenitZapas off, SezXRadekZmenen does not drag the user-tip window, the odds window or
    // UkazSpolu along while the grid jumps. With PocitejLos off, the scan skips the computed
    // fields.
    MenitZapas = false;
    PocitejLos = false;
    int nalezeny = -1;
    try {
        const double ted = Now();
        int i = 0;
        for (TabLos.first(); !TabLos.eof(); TabLos.next(), ++i) {
            // Day number plus fraction of a day gives the start time: 45000 + 0.75 is 18:00 on day
            // 45000, directly comparable with Now().
            const double kdy = TabLos.field(QStringLiteral("Datum")).asFloat() + TabLos.field(QStringLiteral("Cas")).asFloat();
            if (kdy >= ted) {
                nalezeny = i;
                break;
            }
        }
        // After a scan without a hit, i equals the number of rows: 30 past matches give i = 30 and
        // the target 29. An empty table gives 0, and the record count test below stops the move.
        if (nalezeny < 0)
            nalezeny = std::max(0, i - 1);
        // Computing must be on again before the grid moves, because the rows it then shows need
        // their computed fields.
        PocitejLos = pocitej;
        const int pocet = SezX->recordCount();
        if (pocet > 0) {
            // The found row shows with up to eight earlier matches above it and two below.
            SezX->setCurrentRecord(std::min(pocet - 1, nalezeny + 2));
            SezX->setCurrentRecord(std::max(0, nalezeny - 10));
            SezX->setCurrentRecord(std::min(pocet - 1, nalezeny));
        }
    } catch (...) {
        qCWarning(lcTipovani) << "moving to today's match failed";
    }
    // Repeated for the path where an exception left the block before the first restore.
    PocitejLos = pocitej;
    MenitZapas = menit;
}

// Carries out a pending request to show the match whose code is in JdiNa; -1 means that nothing is
// pending.
void TTipovani::JdiNaurceny()
{
    if (!TabLos.active() || JdiNa < 0)
        return;
    const bool menit = MenitZapas;
    MenitZapas = false;
    const bool pocitej = PocitejLos;
    PocitejLos = false;
    int i = 0;
    bool nalezen = false;
    for (TabLos.first(); !TabLos.eof(); TabLos.next(), ++i)
        if (TabLos.field(QStringLiteral("KodZapasu")).asInt() == JdiNa) {
            nalezen = true;
            break;
        }
    // Computing comes back before the grid moves. i counts the table's rows from zero and serves
    // as the grid's record number, hence the check against the record count.
    PocitejLos = pocitej;
    if (nalezen && SezX->recordCount() > i)
        SezX->setCurrentRecord(i);
    VyberTymyZapasu();
    // VyberTymyZapasu raises these flags just for a box that really changed. Here all are raised,
    // so the pages are rebuilt even when the pair stayed the same.
    ZmenaJednoho = ZmenaProti = ZmenaCtyr = ZmenaDom = ZmenaHos = true;
    // Cleared whether or not the match was found, so a request for a match outside the list is not
    // tried again at the next call.
    JdiNa = -1;
    MenitZapas = menit;
}

// ---------------------------------------------------------------- the pair

int TTipovani::kodBoxu(const QComboBox* box) const
{
    return box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
}

// Returns false and leaves the box as it was when the team is not listed. Signals are blocked
// during the change, so the caller has to raise the Zmena flags itself.
bool TTipovani::vyberKod(QComboBox* box, int kod)
{
    const int i = box->findData(kod);
    if (i < 0)
        return false;
    QSignalBlocker b(box);
    box->setCurrentIndex(i);
    return true;
}

void TTipovani::NaplnTymy()
{
    try {
        // Clearing and filling would otherwise fire the change signals of both boxes for states
        // that exist just for a moment.
        QSignalBlocker b1(Domaci), b2(Hoste);
        Domaci->clear();
        Hoste->clear();
        // "Więcej rozgrywek": the whole league's teams, for single players up to a ladder place.
        const bool zLigy = ZLigy->isChecked() && Ses().Navigator.LigaTymuZLigy;
        if (zLigy) {
            TCekaciKurzor kurzor;
            const bool tenis = sezona_.KodSport == 303 || sezona_.KodSport == 306;
            // The ladder limit applies to sports 303 and 306 alone, and its check box must be both
            // ticked and enabled.
            const bool filtr = tenis && CBDoPoradi->isChecked() && CBDoPoradi->isEnabled();
            for (const TTymLigy& t : TymyDoPoradi(Ses(), TymyLigyHlavnihoOkna(Ses(), sezona_.Liga), sezona_.Liga, filtr,
                                                  DoPoradi->value(), EffectiveToday(Ses()))) {
                Domaci->addItem(t.Jmeno, t.Kod);
                Hoste->addItem(t.Jmeno, t.Kod);
            }
        }
        if (Ses().Teams && !zLigy) {
            bool ctyrhry = false;
            if (Ses().Data && Ses().Teams->JSeskupeni > 0) {
                zdb::Table& s = Ses().Data->TabSeskupen;
                s.use(QStringLiteral("IKod"));
                // The grouping record says whether the entries are doubles; a grouping that is not
                // found counts as singles. For doubles the box shows the pair's text, while the
                // stored code stays the same.
                ctyrhry = s.findKey({Ses().Teams->JSeskupeni}) && s.field(QStringLiteral("Ctyrhry")).asBool();
            }
            int kt = 0;
            Ses().Teams->VratDalsiTymSouteze(true, true, kt);
            for (QString jmeno = Ses().Teams->VratDalsiTymSouteze(false, true, kt); !jmeno.isEmpty();
                 jmeno = Ses().Teams->VratDalsiTymSouteze(false, true, kt)) {
                const int kod = kt;
                if (Ses().Settings.JenAktivni && Ses().Data) {
                    zdb::Table& t = Ses().Data->TabTymySes;
                    // A team is left out just when its record exists and is marked inactive; a
                    // team missing from the table stays in the list.
                    if (t.use().findKey({kod}) && !t.field(QStringLiteral("Aktivni")).asBool())
                        continue;
                }
                const QString text = ctyrhry && Ses().Data ? Ses().Data->VratDvojici(kod) : jmeno;
                Domaci->addItem(text, kod);
                Hoste->addItem(text, kod);
            }
        }
        Domaci->setMaxVisibleItems(20);
        Hoste->setMaxVisibleItems(20);
        // The boxes start on two different teams, first and second. With fewer than two teams both
        // stay unselected, since no pair can be formed.
        Domaci->setCurrentIndex(Domaci->count() > 1 ? 0 : -1);
        Hoste->setCurrentIndex(Hoste->count() > 1 ? 1 : -1);
        const int sport = sezona_.KodSport;
        CBDoPoradi->setVisible(sport == 303 || sport == 306);
        DoPoradi->setVisible(sport == 303 || sport == 306);
        // Doubles only for tennis; past seasons' fixtures for the other sports.
        Stranky->setTabVisible(Stranky->indexOf(StrCtyrhry), sport == 303 || sport == 306);
        Stranky->setTabVisible(Stranky->indexOf(StrMinule), sport != 303 && sport != 306);
    } catch (...) {
        qCWarning(lcTipovani) << "filling the team boxes failed";
    }
}

// Brings the boxes and the date limit in line with the current row. Support data of the previous
// pair is dropped first, even when there turns out to be no row.
void TTipovani::VyberTymyZapasu()
{
    SSez.clear();
    SSouv.clear();
    Zakazovat = ZakazovatP = false;
    const TLosRadek* r = AktualniRadek();
    if (!r)
        return;
    // The boxes follow the order the row is shown in: for a swapped match with KodDom 11 and
    // KodHos 22 the home box gets 22 and the away box 11.
    const int d = r->Prohozeno ? r->KodHos : r->KodDom;
    const int h = r->Prohozeno ? r->KodDom : r->KodHos;
    if (kodBoxu(Domaci) != d || Domaci->currentIndex() < 0) {
        // The flags go up after a successful selection alone. If the team is not in the box, the
        // old selection stays and its computed data still matches it.
        if (vyberKod(Domaci, d))
            ZmenaJednoho = ZmenaProti = ZmenaCtyr = ZmenaDom = true;
    }
    if (kodBoxu(Hoste) != h || Hoste->currentIndex() < 0) {
        if (vyberKod(Hoste, h))
            ZmenaJednoho = ZmenaProti = ZmenaCtyr = ZmenaHos = true;
    }
    // The date is set by the program here, so its change signal must not start a recalculation.
    QSignalBlocker b(DoDatumu);
    DoDatumu->setDate(dateOfDay(r->Datum));
    HintyABarvyTymu();
}

void TTipovani::HintyABarvyTymu()
{
    for (QComboBox* box : {Domaci, Hoste}) {
        box->setToolTip(box->currentIndex() >= 0 ? box->currentText() : QString());
        // The style is cleared first, otherwise a box would keep the notes colour after changing
        // to a team without notes.
        box->setStyleSheet(QString());
    }
    if (Ses().Settings.KontrolovatPOznamky && Domaci->currentIndex() >= 0 && Hoste->currentIndex() >= 0) {
        for (QComboBox* box : {Domaci, Hoste})
            if (TeamHasNotes(kodBoxu(box)))
                box->setStyleSheet(QStringLiteral("QComboBox { background: %1; }").arg(vcl(Ses().Colours.Poznamka).name()));
    }
}

// Runs when the grid's current row changes: it selects the row's teams and then lets the dependent
// windows follow. MenitZapas is off during programmed jumps, which holds back all of them but the
// web-tips window.
void TTipovani::SezXRadekZmenen()
{
    SSez.clear();
    SSouv.clear();
    Zakazovat = ZakazovatP = false;
    ZmZapPozn = false;
    VyberTymyZapasu();
    const TLosRadek* r = AktualniRadek();
    if (!r)
        return;
    // The user-tip window follows the row.
    if (MenitZapas)
        obnovOknoTipu();
    if (MenitZapas) {
        if (QWidget* w = ExistingForm(124); w && w->isVisible()) {
            // The odds window is given the team shown on the left. Showing it can bring it to the
            // front, so this window is raised again afterwards.
            ShowMatchOdds(Ses(), r->KodZapasu, r->Prohozeno ? r->KodHos : r->KodDom);
            raise();
        }
    }
    // A visible web-tips window follows the row.
    if (QWidget* w = ExistingForm(WebTipyFormNumber); w && w->isVisible())
        if (auto* web = dynamic_cast<TWebTipyOkno*>(w))
            web->Zobraz(r->KodZapasu);
    if (Ses().Navigator.UkazSpolu && MenitZapas)
        Ses().Navigator.UkazSpolu(r->KodZapasu, r->Prohozeno);
}

void TTipovani::DomaciChange()
{
    SSez.clear();
    SSouv.clear();
    Zakazovat = ZakazovatP = false;
    // Nothing is computed here: the flags wait until StrankyChange opens a page that needs the
    // data. ZmenaHos is not touched, so the away team's results are kept.
    ZmenaJednoho = ZmenaProti = ZmenaDom = ZmenaCtyr = true;
    HintyABarvyTymu();
}

void TTipovani::HosteChange()
{
    SSez.clear();
    SSouv.clear();
    Zakazovat = ZakazovatP = false;
    ZmenaJednoho = ZmenaProti = ZmenaHos = ZmenaCtyr = true;
    HintyABarvyTymu();
}

void TTipovani::OznacKPrepoctu()
{
    // All cached results count as stale from here. Pages get rebuilt when next opened; the details
    // page is the exception and is rebuilt at once if it is the one on screen.
    ZmenaJednoho = ZmenaProti = ZmenaCtyr = ZmenaDom = ZmenaHos = ZmenaDet = true;
    if (Stranky->currentWidget() && Stranky->currentWidget()->objectName() == QLatin1String("StrSestavy"))
        StrankyChange();
}

QString TTipovani::PopisDomacich() const
{
    const int kod = kodBoxu(Domaci);
    if (kod <= 0)
        return {};
    return PopisTymu(Ses(), kod, Los.Popis);
}

QString TTipovani::PopisHostu() const
{
    const int kod = kodBoxu(Hoste);
    if (kod <= 0)
        return {};
    return PopisTymu(Ses(), kod, Los.Popis);
}

void TTipovani::ZmenaDomacich()
{
    prepocitejStranu(true);
}

void TTipovani::ZmenaHostu()
{
    prepocitejStranu(false);
}

// Recomputes one team for both ZmenaDomacich and ZmenaHostu. If the recomputation throws, the
// team's Zmena flag stays up and the next page that needs it tries again.
void TTipovani::prepocitejStranu(bool domaci)
{
    const int kod = kodBoxu(domaci ? Domaci : Hoste);
    if (kod <= 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        (domaci ? TymZpDom : TymZpHos) = domaci ? PopisDomacich() : PopisHostu();
        if (Analyza)
            Analyza->PrepocitejTym(domaci, kod);
        (domaci ? MamZobrDom : MamZobrHos) = true;
        (domaci ? ZmenaDom : ZmenaHos) = false;
        // The balances are shown once neither side is stale. With both teams changed, the home
        // pass still finds ZmenaHos raised and skips this, and the away pass then shows both
        // together.
        if (!(domaci ? ZmenaHos : ZmenaDom) && Analyza)
            Analyza->ZobrazBilance();
    } catch (...) {
        qCWarning(lcTipovani) << (domaci ? "home" : "away") << "team not recomputed";
    }
    // The override cursor is kept on a stack, so this call must match the one above. It is reached
    // after a failure too, because the exception is swallowed.
    QApplication::restoreOverrideCursor();
}

void TTipovani::ZmenaSpolu()
{
    const int d = kodBoxu(Domaci), h = kodBoxu(Hoste);
    if (d <= 0 || h <= 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        TymySpolu = PopisDomacich() + QStringLiteral(" - ") + PopisHostu();
        MamZobrSpolu = true;
        if (Analyza)
            Analyza->PrepocitejSpolu(d, h);
        // Lowered after the head-to-head has been computed, so a failure up to this point leaves
        // the work to be repeated.
        ZmenaJednoho = false;
        if (Analyza)
            Analyza->ZobrazBilance();
    } catch (...) {
        qCWarning(lcTipovani) << "head-to-head not recomputed";
    }
    QApplication::restoreOverrideCursor();
}

// Collects the window's settings into one filter, with dates as whole day numbers. The lambda is
// the reverse of dateOfDay: 15 March 2023 becomes 45000.
TFiltrZapasu TTipovani::FiltrZapasu() const
{
    auto den = [](const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); };
    TFiltrZapasu f;
    f.Sport = sezona_.KodSport;
    f.Soutez = sezona_.Kod;
    f.LigaOkna = sezona_.Liga;
    f.SoutOkna = sezonaInt("Sout");
    f.DoDatumu = den(DoDatumu->date());
    // A setting of zero or less counts as not set and gives 14.
    f.Neodehranych = Ses().Settings.Neodehranych > 0 ? Ses().Settings.Neodehranych : 14;
    f.Dnes = std::floor(EffectiveToday(Ses()));
    f.OdSezony = CBOdSezony->isChecked();
    f.OdData = den(OdData->date());
    f.DoData = den(DoData->date());
    f.VicSezon = CBSout->isChecked();
    f.JenPlayOff = MMJenPlayOff->isChecked();
    f.Zakazovat = Zakazovat;
    f.ZakazovatP = ZakazovatP;
    return f;
}

TKontextBilance TTipovani::KontextBilance(int tym)
{
    TKontextBilance k;
    k.Tym = tym;
    k.Soutez = sezona_.Kod;
    k.Sport = sezona_.KodSport;
    const TLosRadek* r = AktualniRadek();
    k.ZapasLosu = r ? r->KodZapasu : 0;
    k.DoDatumu = double(QDate(1899, 12, 30).daysTo(DoDatumu->date()));
    k.JenAktualni = JenAktualni->isChecked();
    // The lambda keeps a plain pointer to the object owned by Zapasy, so the returned context must
    // not outlive it. Without Zapasy the callback is left unset.
    TSberZapasu* z = Zapasy.get();
    if (z)
        k.SoutezVybrana = [z](int s) { return z->SoutezVybrana(s); };
    return k;
}

void TTipovani::PripravKAnalyze()
{
    // Set before the tables are recomputed, so it is true even when that step fails.
    ProbehlaAnalyzace = true;
    // The prediction reads the season's stored tables, so they are brought up to date first;
    // when that fails the tips still come, from the tables stored before, and the user knows.
    try {
        // A std::exception is reported and the tips go on. Anything else passes through to the
        // caller, and StrankyChange then gives up on the page.
        VypocetTabulky(Ses()).ZapisTabulky(sezona_.Kod);
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Tabulky soutěže se nepodařilo přepočítat, typy vycházejí z dříve uložených tabulek.\n")
                       + QString::fromUtf8(e.what()),
                   mtWarning, {mbOK});
    }
}

void TTipovani::ZobrazPozn()
{
    for (QComboBox* box : {Domaci, Hoste})
        if (TeamHasNotes(kodBoxu(box)))
            ShowTeamNotes(kodBoxu(box));
}

void TTipovani::StrankyChanging()
{
    // Leaving page "Typ" stores the user's tip through that page; nothing else to keep here.
}

void TTipovani::StrankyChange()
{
    // Builds a page when it is opened, recomputing just what is stale. Pages are told apart by
    // object name, so renaming a page widget would silently leave it unbuilt.
    QWidget* w = Stranky->currentWidget();
    if (!w)
        return;
    const QString s = w->objectName();
    try {
        if (s == QLatin1String("StrProti") || s == QLatin1String("StrMesice")) {
            if (ZmenaDom)
                ZmenaDomacich();
            if (ZmenaHos)
                ZmenaHostu();
            // StrMesice uses the same team data but leaves ZmenaProti raised, so opening it does
            // not mark the other page as done.
            if (s == QLatin1String("StrProti"))
                ZmenaProti = false;
        } else if (s == QLatin1String("StrTip")) {
            // In a competition without tips the user is sent back to StrSouperi before any table
            // or team is computed.
            if (!sezonaBool("Tipovat")) {
                MessageDlg(QStringLiteral("V této soutěži nelze tipovat výsledky zápasů"), mtInformation, {mbOK});
                Stranky->setCurrentWidget(StrSouperi);
                return;
            }
            // The order matters: first the season's tables, then each stale team, then the
            // head-to-head, and the tip last, since it builds on all of them.
            PripravKAnalyze();
            if (ZmenaDom)
                ZmenaDomacich();
            if (ZmenaHos)
                ZmenaHostu();
            if (ZmenaJednoho)
                ZmenaSpolu();
            // Page "Typ"
            TipniDvojiciOkna();
            ZobrazBilanceTypu();
        } else if (s == QLatin1String("StrZapasy")) {
            if (ZmenaDom)
                ZmenaDomacich();
            if (ZmenaHos)
                ZmenaHostu();
        } else if (s == QLatin1String("StrSpolu")) {
            if (ZmenaJednoho)
                ZmenaSpolu();
        } else if (s == QLatin1String("StrKolo")) {
            // Page "Kolejka"
            if (!UkazanyTipy)
                NatipujKolo();
        } else if (s == QLatin1String("StrCtyrhry")) {  // page "Deble"
            if (ZmenaCtyr)
                ZobrazDeble();
        } else if (s == QLatin1String("StrKursy")) {  // page "Kursy"
            NaplnStrKursy();
        } else if (s == QLatin1String("StrGrafy")) {  // page "Grafy"
            ZobrazStrGrafy();
        } else if (s == QLatin1String("StrSestavy")) {
            // Lowered before the page is built, and the two codes record which pair the details
            // are made for.
            ZmenaDet = false;
            KodPrvnihoTymu = kodBoxu(Domaci);
            KodDruhehoTymu = kodBoxu(Hoste);
            ZobrazDetaily();  // page "Szczególy"
        }
    } catch (...) {
        // A page that fails is logged and stays as it is; the exception must not leave the
        // handler.
        qCWarning(lcTipovani) << "page" << s << "not built";
    }
}

// ---------------------------------------------------------------- tickets

namespace {
// A fixture with a tip for the ticket: the tip's odds and type, teams and codes in the
// order given (poradi: the match's own order).
TZapasNaKupon zapasSTipem(const TLosRadek& r, int soutez, int tip, bool poradi)
{
    // With poradi false the teams are written the other way round, and the tip passed in must
    // already be in that same order. The odds of type WinOddsType are looked up just when
    // KursyVyher is on, otherwise 0 is passed.
    TZapasNaKupon z;
    const int def = DefaultOddsType(Ses());
    const double kdy = r.Datum + r.Cas;
    KurzTipuNaKupon(TipOddsWithFallback(Ses(), poradi, r.KodZapasu, def, kdy, tip),
                    Ses().Settings.KursyVyher ? TipOdds(Ses(), poradi, r.KodZapasu, WinOddsType, kdy, tip) : 0.0, def,
                    Ses().Settings.KursyVyher, z.Kurs, z.TypKurzu);
    z.KodZapasu = r.KodZapasu;
    z.Datum = r.Datum;
    z.Cas = r.Cas;
    z.Soutez = soutez;
    z.KodDom = poradi ? r.KodDom : r.KodHos;
    z.KodHos = poradi ? r.KodHos : r.KodDom;
    z.Dom = StripParentheses(TeamName(Ses(), z.KodDom));
    z.Hos = StripParentheses(TeamName(Ses(), z.KodHos));
    z.Tip = tip;
    return z;
}

// The tip a row puts on a ticket, in the match's own order: the user's tip as stored (rows show
// it mirrored when swapped), else the program's.
int tipRadkuNaKupon(const TLosRadek& r)
{
    auto tip = [&r](const QString& shown) {
        // TVy and TTip hold texts as the row shows them, so a swapped row's text is mirrored back
        // before it is turned into a code.
        const QString t = (r.Prohozeno ? MirrorTipText(shown) : shown).trimmed();
        return t.isEmpty() || t == QLatin1String("-") ? 0 : TipFromText(t);
    };
    const int uz = tip(r.TVy);
    // 0 stands for an empty tip or a dash, so the program's tip is used when the user has none.
    return uz != 0 ? uz : tip(r.TTip);
}
}  // namespace

TZapasNaKupon TTipovani::ZapasNaKupon() const
{
    TZapasNaKupon z;
    const int d = kodBoxu(Domaci), h = kodBoxu(Hoste);
    // AktualniRadek is not a const method, although this one just reads the row it returns.
    auto* self = const_cast<TTipovani*>(this);
    const TLosRadek* r = self->AktualniRadek();
    // The user may have picked other teams than the row's. The match code, odds and tip are used
    // when the boxes hold the row's two teams in either order; any other pair goes out with names,
    // codes and today's date alone.
    if (r && ((d == r->KodDom && h == r->KodHos) || (d == r->KodHos && h == r->KodDom))) {
        const bool poradi = d == r->KodDom;  // the boxes hold the match's order
        // With KodDom 11, KodHos 22 and the boxes at 22 and 11, poradi is false: the tip is
        // mirrored, and zapasSTipem writes 22 as the home team, so tip and teams agree.
        int tip = tipRadkuNaKupon(*r);
        if (!poradi)
            tip = MirrorTipCode(tip);
        return zapasSTipem(*r, sezona_.Kod, tip, poradi);
    }
    z.Datum = std::floor(Today());
    z.Dom = Domaci->currentText();
    z.Hos = Hoste->currentText();
    z.KodDom = d;
    z.KodHos = h;
    return z;
}

void TTipovani::Button3Click()
{
    if (PridejZapasNaKupon)
        PridejZapasNaKupon(ZapasNaKupon());
}

QMimeData* TTipovani::SezXStartDrag(int row)
{
    const TLosRadek* r = row >= SezX->gridRowOffset() ? radekMrizky(SezX, Los, row) : nullptr;
    // A null result means that no drag starts: dragging is off, the row is a header or has no
    // valid match, or there is no data.
    if (!TicketDragEnabled || !r || r->KodZapasu <= 0 || !Ses().Data)
        return nullptr;
    // The plan and the ticket read the record in the match's own order (they mirror the tip
    // themselves where the bookmaker lists the match the other way round), so a swapped row
    // gives its labels and tip back in that order.
    DraggedMatch = TTiketZapas{};
    DraggedMatch.Kod = r->KodZapasu;
    // Dom and Hos of a row are the names as shown, so a swapped row has the match's home team in
    // Hos. KodDom and KodHos keep the match's own order.
    DraggedMatch.Domaci = StripParentheses(r->Prohozeno ? r->Hos : r->Dom);
    DraggedMatch.Hoste = StripParentheses(r->Prohozeno ? r->Dom : r->Hos);
    DraggedMatch.Datum = r->Datum;
    FillDraggedMatchOdds(r->KodZapasu, r->Datum);
    DraggedMatch.Tip = tipRadkuNaKupon(*r);
    return DraggedMatchMime(r->KodZapasu);
}

void TTipovani::SezXDblClick(int sloupec)
{
    const TLosRadek* r = AktualniRadek();
    if (!r || !Ses().Data)
        return;
    int tip = tipOfOddsColumn(sloupec, Ses().Settings.K110);
    if (tip == 0) {
        ShowMatchOdds(Ses(), r->KodZapasu, r->Prohozeno ? r->KodHos : r->KodDom);
        activateWindow();
        return;
    }
    // The clicked column refers to the teams as shown. After mirroring, the tip is in the match's
    // own order, which is what the true passed to zapasSTipem and the stored tip both rely on.
    if (r->Prohozeno)
        tip = MirrorTipCode(tip);
    // The code is copied before the ticket callback runs, so storing the tip afterwards does not
    // depend on the row pointer.
    const int kod = r->KodZapasu;
    if (PridejZapasNaKupon)
        PridejZapasNaKupon(zapasSTipem(*r, sezona_.Kod, tip, true));
    zapisTipZapasu(kod, 0, TipToText(tip));
}

// ---------------------------------------------------------------- bookmaker pages

TOdkazSazkovky TTipovani::OdkazZapasu() const
{
    TOdkazSazkovky o;
    auto* self = const_cast<TTipovani*>(this);
    const TLosRadek* r = self->AktualniRadek();
    // A match without Byl gets an empty link, which SezXKlikNaKod recognises by its empty Oper.
    if (!r || !Ses().Data || !r->Byl)
        return o;
    // The one link table decides, as for the match list and match entry.
    const TIdentifikatoryZapasu id = NactiIdentifikatory(Ses(), LKancelar, r->KodZapasu, CurrentBookmaker(Ses()), Today());
    // The last argument tells whether the match is today or later. Both sides are compared as
    // whole days, so a match played earlier today still counts as today.
    const TOdkazZapasu l = OdkazKancelare(LKancelar, id, r->Datum >= std::floor(Today()));
    if (l.Klik && IdentifikatoryPlatne(l.Argumenty))
        o = TOdkazSazkovky{l.Otvirac, l.Argumenty};
    return o;
}

int TTipovani::tymSloupce(const TLosRadek& r, int col) const
{
    // Codes stay in the match's own order while the columns show the swapped one: with KodDom 11,
    // KodHos 22 and a swapped row, column 5 gives 22 and column 7 gives 11. Other columns give 0.
    if (col == 5)
        return r.Prohozeno ? r.KodHos : r.KodDom;
    if (col == 7)
        return r.Prohozeno ? r.KodDom : r.KodHos;
    return 0;
}

void TTipovani::NactiTymySOdkazem()
{
    // Emptied before the checks, so switching the option off also removes the underlines. Painting
    // and clicks consult this set and need no query per cell.
    tymySOdkazem_.clear();
    if (!MOdkazyTymy->isChecked() || !Ses().Data)
        return;
    sqlite3_stmt* st = Ses().Data->DBZon.prepare(QStringLiteral("SELECT DISTINCT Kod FROM Odkazy WHERE Co = 1"));
    while (sqlite3_step(st) == SQLITE_ROW)
        tymySOdkazem_.insert(sqlite3_column_int(st, 0));
    // Resetting ends the read the statement holds open; the codes are already copied into the set.
    sqlite3_reset(st);
}

bool TTipovani::SezXKlikNaTym(int row, int col, int x)
{
    if (!MOdkazyTymy->isChecked() || !MOdkazyTymy->isEnabled() || row < SezX->gridRowOffset())
        return false;
    const TLosRadek* r = radekMrizky(SezX, Los, row);
    const int tym = r ? tymSloupce(*r, col) : 0;
    if (tym <= 0 || !tymySOdkazem_.contains(tym))
        return false;
    // Only a click on the label's text counts: the left column reads towards the dash.
    const QString text = SezX->rawText(col, row);
    const int left = SezX->columnViewportPosition(col);
    const int sirka = SezX->fontMetrics().horizontalAdvance(text);
    // Left is the default, and the grid's own handler may change it, so the test below uses the
    // same alignment as the drawn text.
    Qt::Alignment a = Qt::AlignLeft;
    if (SezX->onGetAlignment)
        SezX->onGetAlignment(row, col, a);
    // The 4 is the cell margin in pixels. For a column at 100 that is 120 wide with a text of 50,
    // right-aligned text counts from x = 166 and left-aligned text up to 154. A click beside the
    // text opens nothing and returns false.
    const bool naTextu = (a & Qt::AlignRight) ? x >= left + SezX->columnWidth(col) - 4 - sirka : x <= left + 4 + sirka;
    return naTextu && ShowTeamLinks(tym, text, true);
}

bool TTipovani::SezXKlikNaKod()
{
    if (!MOdkazy->isChecked() || !MOdkazy->isEnabled())
        return false;
    const TOdkazSazkovky o = OdkazZapasu();
    // False tells the caller that the click was not used: there is no link for the match, or no
    // handler is set to open it.
    if (o.Oper.isEmpty() || !OpenAtBookmaker)
        return false;
    OpenAtBookmaker(o);
    return true;
}
