// The match list's grid: colours, alignment, round lines, hints, odds-window following, links
// to the bookmakers' pages, the drag onto a ticket and "Na kupon".
#include "ui/matches/SeznZap.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "domain/odds/OdkazyKancelari.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "platform/ui/Dialogs.h"
#include "store/SportPom.h"
#include "ui/common/TiketZapas.h"
#include "store/DataVse.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/tips/Tip.h"
#include "ui/common/Openers.h"
#include "ui/tickets/TicketWindows.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

// An empty hook until some other part assigns it, so NaKuponClick tests it before the call.
std::function<void(const TPridejZapas&)> PridejZapasNaTiket;

namespace {

const QColor Vybrany(165, 185, 217);
const QColor VybranyOd(182, 202, 234);

// Selected, focused and fixed cells keep their own colours, so most of the rules in the colour
// callback ask here before painting.
bool zvlastni(const GridCellState& s)
{
    return s.selected || s.focused || s.fixed;
}

// Drops any time of day so that the value can be compared with the whole day numbers kept in
// column 2.
int dnesniDen()
{
    return int(std::floor(Today()));
}

}  // namespace

// Connects the grid's callbacks to this form. They read the cell texts and also the numbers kept
// beside them through objects(): the day in column 2, the team codes in columns 3 and 4, and the
// tip verdicts in the tip columns.
void TSeznamZapasu::napojMriz()
{
    StringGrid& g = *Mriz;
    // The rules run from general to specific and a later one overwrites an earlier one, so their
    // order decides which colour wins. Moving a block changes the look of cells that match several
    // rules.
    g.onGetCellColor = [this](int row, int col, GridCell& cell) {
        const bool data = row >= 1 && col >= Mriz->fixedCols();
        if (data) {
            cell.fontColor = Qt::black;
            cell.background = cell.state.selected ? Vybrany : palette().color(QPalette::Base);
        } else {
            cell.fontColor = Qt::white;
        }
        cell.font.setBold(false);
        cell.font.setItalic(false);
        cell.font.setUnderline(false);
        if (row < 1)
            return;
        const int vysl = RowOutcome(Mriz->cells(5, row), Mriz->cells(6, row));
        if (vysl != 0) {
            if (MKursy->isChecked() && SlKurzy >= 0) {
                // Same choice of odds column as in TiskZap: outcome 1 takes the first column, 4
                // the one at SlK0, the rest the one at SlK2.
                const int sl = SlKurzy + (vysl == 1 ? 0 : vysl == 4 ? SlK0 : SlK2);
                if (col == sl)
                    cell.font.setBold(true);
            }
            // Bold is set either way, while italic is only switched on. The colours are left alone
            // in selected, focused and fixed cells, but the font style applies there too.
            auto znacky = [&](bool tucne, bool kurziva, int text, int pozadi) {
                cell.font.setBold(tucne);
                if (kurziva)
                    cell.font.setItalic(true);
                if (!zvlastni(cell.state)) {
                    cell.fontColor = zui::colorFromVcl(text);
                    cell.background = zui::colorFromVcl(pozadi);
                }
            };
            // Outcome 1 means that the team in column 3 won, 2 that the team in column 4 did, and
            // 4 is a draw. The winner gets the VT set, the loser the PT set and both drawn teams
            // the RT set.
            const TBarvy& b = Ses().Colours;
            if ((col == 3 && vysl == 1) || (col == 4 && vysl == 2))
                znacky(b.VTT, b.VTK, b.VTB, b.VTP);
            else if ((col == 3 && vysl == 2) || (col == 4 && vysl == 1))
                znacky(b.PTT, b.PTK, b.PTB, b.PTP);
            else if ((col == 3 || col == 4) && vysl == 4)
                znacky(b.RTT, b.RTK, b.RTB, b.RTP);
        }
        // Replaces only the background, so the text colour and style chosen by the result stay
        // visible in a derby row.
        if (data && !zvlastni(cell.state) && IsDerby(Ses(), int(Mriz->objects(3, row)), int(Mriz->objects(4, row))))
            cell.background = zui::colorFromVcl(Ses().Colours.PozadiDerby);
        if (Ses().Settings.BarvaTipy && MTypy->isChecked() && !cell.state.selected && !RezimCasti() && SlTipy >= 0
            && (col == SlTipy + 1 || col == SlTipy + 2)) {
            // The number stored with the tip cell is the verdict: 1 is a correct tip, 2 a wrong
            // one, and other values leave the cell as it is.
            const qintptr o = Mriz->objects(col, row);
            if (o == 1) {
                cell.background = zui::colorFromVcl(Ses().Colours.PozadiSpravnehoTipu);
                cell.fontColor = zui::colorFromVcl(Ses().Colours.TxtSpravnehoTipu);
                cell.font.setBold(true);
            } else if (o == 2) {
                cell.background = zui::colorFromVcl(Ses().Colours.PozadiSpatnehoTipu);
                cell.fontColor = zui::colorFromVcl(Ses().Colours.TxtSpatnehoTipu);
            }
        }
        if (MBarevne->isChecked() && CBOmez->currentIndex() != 0 && (col == 5 || col == 6)
            && !Mriz->cells(5, row).isEmpty()) {
            // With a team filter on, the score is coloured from that team's point of view. If the
            // home side won (outcome 1), the filtered team gets PozVD when it played at home and
            // PozPV when it was the visitor.
            const bool doma = Mriz->objects(3, row) == KodTymu;
            int barva;
            if (vysl == 4)
                barva = doma ? Ses().ResultColours.PozRD : Ses().ResultColours.PozRV;
            else if (vysl == 1)
                barva = doma ? Ses().ResultColours.PozVD : Ses().ResultColours.PozPV;
            else
                barva = doma ? Ses().ResultColours.PozPD : Ses().ResultColours.PozVV;
            cell.background = zui::colorFromVcl(barva);
            if (!zvlastni(cell.state))
                cell.fontColor = Qt::black;
        }
        if (Ses().Settings.BDomaci && (col == 3 || col == 4) && !Mriz->cells(3, row).isEmpty()) {
            // The country chosen in the competition filter goes before the season's own; 0 or less
            // means that there is no country to compare with.
            const int zeme = Ses().Choice.Souteze ? Ses().Choice.SoutezeStat : Sezona.Stat;
            if (zeme > 0) {
                int n1 = 0, n2 = 0;
                // A team may carry two nationalities, and a match on either one is enough for the
                // home-country text colour.
                TeamNationalities(Ses(), int(Mriz->objects(col, row)), n1, n2);
                if (n1 == zeme || n2 == zeme)
                    cell.fontColor = zui::colorFromVcl(Ses().Colours.TDomaci);
            }
        }
        // Comes last so that the link colour beats the text colours set above. White replaces blue
        // where the state gives the cell its own background.
        if (jeOdkaz(col, row, true)) {
            cell.font.setUnderline(true);
            cell.fontColor = zvlastni(cell.state) ? QColor(Qt::white) : QColor(0, 0, 255);
        }
    };
    g.onGetCellGradient = [this](int row, int col, GridCell& cell) {
        if (row < 1 || col < Mriz->fixedCols())
            return;
        if (cell.state.selected) {
            cell.gradientFrom = VybranyOd;
            cell.gradientTo = Vybrany;
            cell.mirrorFrom = Vybrany;
            cell.mirrorTo = VybranyOd;
            return;
        }
        // Leaves before the general gradient is set, so that it does not cover the result
        // background given to these score cells by the colour callback.
        if (MBarevne->isChecked() && CBOmez->currentIndex() != 0 && (col == 5 || col == 6)
            && !Mriz->cells(col, row).isEmpty())
            return;
        if (Ses().Settings.AnoGradient) {
            cell.mirrorFrom = zui::colorFromVcl(Ses().Colours.Gradient1);
            cell.gradientTo = zui::colorFromVcl(Ses().Colours.Gradient2);
        }
    };
    g.onGetAlignment = [this](int row, int col, Qt::Alignment& a) {
        if (col == 0) {
            a = Qt::AlignLeft | Qt::AlignVCenter;
            return;
        }
        const QString h = Mriz->cells(col, 0);
        // The odds take three columns, or six with MPodporky checked. With SlKurzy at 9 that is
        // columns 9 to 11, or 9 to 14.
        const bool kurz = MKursy->isChecked() && SlKurzy >= 0 && col >= SlKurzy
                          && col < SlKurzy + (MPodporky->isChecked() ? 6 : 3);
        // Column 4 and column 6 go left while 3 and 5 go right, so the two team names and the two
        // halves of the score meet in the middle.
        if (col > 3 && col != 5 && h != QLatin1String("Prgn") && h != QLatin1String("BRozd") && h != QLatin1String("Tr")
            && h != QLatin1String("Vy") && !kurz) {
            a = Qt::AlignLeft | Qt::AlignVCenter;
            return;
        }
        const QFontMetrics fm(Mriz->font());
        // Text that does not fit is aligned left so that its beginning stays readable. The 4
        // pixels are a margin: a 57 pixel text in a 60 pixel column needs 61 and goes left.
        const bool vejde = fm.horizontalAdvance(Mriz->cells(col, row)) + 4 <= Mriz->colWidth(col);
        a = (vejde ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    };
    g.onGetDisplText = [](int col, int row, QString& text) {
        if (col == 4 && row >= 1)
            text = QStringLiteral("- ") + text;
    };
    g.onDrawCell = [this](QPainter& p, int col, int row, const QRect& rect, const GridCellState&) {
        if (Ses().Run.Closing || row < 2 || col < Mriz->fixedCols() || CBOmez->currentIndex() != 0)
            return;
        // Draws the separator above a row whose column 0 differs from the row before. In a
        // competition without rounds a change in column 1 counts as well. Row 1 is left out
        // because only the heading stands above it.
        const bool nove = Mriz->cells(0, row) != Mriz->cells(0, row - 1)
                          || (!Sezona.Kola && Mriz->cells(1, row) != Mriz->cells(1, row - 1));
        if (nove) {
            p.setPen(Qt::black);
            p.drawLine(rect.topLeft(), rect.topRight());
        }
    };
    g.onSelectCell = [this](int, int row, bool& can) {
        can = true;
        vyberRadku(row);
    };
    g.onDblClickCell = [this](int row, int col) {
        (void)row;
        // A double click on the first odds column is passed on as true, on any other column as
        // false.
        KurzyZapasu(SlKurzy >= 0 && col == SlKurzy);
    };
    g.onStartDrag = [this](int, int row) -> QMimeData* {
        auto viditelne = [](int n) {
            QWidget* w = ExistingForm(n);
            return w && w->isVisible();
        };
        // A drag makes sense only while a window that can take the match is open. Returning null
        // means that no drag starts.
        if (!(viditelne(126) || viditelne(SeznamTiketuFormNumber)))
            return nullptr;
        const int kod = KodZapasuRadku(row);
        if (kod == 0 || !FillDraggedMatch(kod, TipFromText(Ses().Data ? Ses().Data->TabZapasy.field(QStringLiteral("Tip")).asString() : QString())))
            return nullptr;
        return DraggedMatchMime(kod);
    };
    g.viewport()->installEventFilter(this);
    // Without tracking, Qt sends mouse moves only while a button is held, and the hand cursor in
    // eventFilter would not follow the pointer.
    g.viewport()->setMouseTracking(true);
}

// Watches the viewport for link hovering and clicks without consuming the event itself; each one
// goes on to the base class, so the grid's normal selection is not replaced by a link click.
bool TSeznamZapasu::eventFilter(QObject* o, QEvent* e)
{
    if (o == Mriz->viewport() && !Ses().Run.Closing) {
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            const QPoint pos = m->position().toPoint();
            MysX = pos.x();
            MysY = pos.y();
            const QModelIndex ix = Mriz->indexAt(pos);
            const int col = ix.isValid() ? ix.column() : -1;
            // The view's row number is translated to the grid's numbering, where 0 is the heading.
            // Outside the cells both values are -1, which the tests below reject.
            const int row = ix.isValid() ? Mriz->gridRowOf(ix.row()) : -1;
            bool ruka = false;
            if (col > 5 && row >= 1 && jeOdkaz(col, row, false)) {
                // Only over the (right-aligned) text itself.
                const QRect r = Mriz->visualRect(ix);
                const int sirka = QFontMetrics(Mriz->font()).horizontalAdvance(Mriz->cells(col, row));
                // With the cell's right edge at 200 and a text 30 pixels wide, the hand appears
                // from x = 170.
                ruka = pos.x() >= r.right() - sirka;
            }
            if (e->type() == QEvent::MouseMove) {
                if (col > 5 && row >= 1)
                    Mriz->viewport()->setCursor(ruka ? Qt::PointingHandCursor : Qt::ArrowCursor);
            } else if (m->button() == Qt::LeftButton && m->buttons() == Qt::LeftButton
                       && m->modifiers() == Qt::NoModifier && col >= 0 && row >= 1) {
                klikNaOdkaz(col, row);
            }
        }
    }
    return TForm::eventFilter(o, e);
}

// Tells whether an odds cell acts as a link, for underlining or for the hand cursor. It runs for
// each painted cell, so the cheap tests on settings, column and date come before the bookmaker's
// identifiers are loaded.
bool TSeznamZapasu::jeOdkaz(int col, int row, bool proPodtrzeni) const
{
    if (!(MOdkaz->isChecked() && MOdkaz->isEnabled() && MKursy->isChecked()) || row < 1 || SlKurzy < 0)
        return false;
    const int n = MPodporky->isChecked() ? 6 : 3;
    if (col < SlKurzy || col >= SlKurzy + n || Mriz->cells(col, row).isEmpty())
        return false;
    const int den = int(Mriz->objects(2, row));
    const int dnes = dnesniDen();
    // Underlining stops once the match day has passed, while the hand stays two days longer. If
    // today is day 100, a match on day 98 can still show the hand but no underline, and one on day
    // 97 shows neither.
    if (proPodtrzeni ? den < dnes : den < dnes - 2)
        return false;
    const int kod = KodZapasuRadku(row);
    if (kod == 0 || !KancelarMaOdkazy(LKancelar))
        return false;
    const TOdkazZapasu o = OdkazKancelare(LKancelar, NactiIdentifikatory(Ses(), LKancelar, kod, CurrentBookmaker(Ses()), dnes),
                                          den >= dnes);
    return proPodtrzeni ? o.Podtrzeni : o.Ruka;
}

// Repeats the conditions of jeOdkaz with the same two-day limit as the hand cursor, but needs the
// link itself. Changes to the rules there belong here as well.
void TSeznamZapasu::klikNaOdkaz(int col, int row)
{
    if (!(MOdkaz->isChecked() && MOdkaz->isEnabled() && MKursy->isChecked()) || SlKurzy < 0)
        return;
    const int n = MPodporky->isChecked() ? 6 : 3;
    if (col < SlKurzy || col >= SlKurzy + n || Mriz->cells(col, row).isEmpty())
        return;
    const int den = int(Mriz->objects(2, row));
    const int dnes = dnesniDen();
    const int kod = KodZapasuRadku(row);
    if (den < dnes - 2 || kod == 0 || !KancelarMaOdkazy(LKancelar))
        return;
    const TOdkazZapasu o = OdkazKancelare(LKancelar, NactiIdentifikatory(Ses(), LKancelar, kod, CurrentBookmaker(Ses()), dnes),
                                          den >= dnes);
    // The bookmaker's link must allow clicking and the opener hook must be assigned, otherwise the
    // click does nothing more.
    if (o.Klik && OpenAtBookmaker)
        OpenAtBookmaker(TOdkazSazkovky{o.Otvirac, o.Argumenty});
}

void TSeznamZapasu::vyberRadku(int row)
{
    // NemenKazdyZapas lets other code change the selection without this work being done. An empty
    // cell in the first data row means that the list holds no matches.
    if (row < 1 || NemenKazdyZapas || Mriz->rowCount() < 2 || Mriz->cells(1, 1).isEmpty())
        return;
    const int kod = KodZapasuRadku(row);
    if (kod == 0 || !Ses().Data)
        return;
    // Cleared first, so the previous row's hint does not remain when hints are off or the match is
    // not found.
    Mriz->setToolTip(QString());
    // JdiNaZapas also moves TabZapasy to the match, and the date and time read below depend on
    // that position.
    if (Ses().Settings.ZHint && Ses().Data->JdiNaZapas(kod)) {
        const int dom = int(Mriz->objects(3, row)), hos = int(Mriz->objects(4, row));
        const double datum = Ses().Data->TabZapasy.field(QStringLiteral("Datum")).asFloat();
        const double cas = Ses().Data->TabZapasy.field(QStringLiteral("Cas")).asFloat();
        int posledni = 0;
        QString hint = Ses().Data->VratTXTPoslSpolu(dom, hos, Sezona.Kod, 0, std::round(datum), cas, true, posledni).trimmed();
        if (!hint.isEmpty())
            hint += QStringLiteral("\n\n");
        QString d, h;
        Ses().Data->VratPosl3Zapasy(kod, d, h);
        hint += d.trimmed() + h;
        Mriz->setToolTip(hint);
    }
    try {
        if (auto* k = ExistingFormAs<TViceKursuOkno>(124)) {
            auto* w = dynamic_cast<QWidget*>(k);
            // The window is refreshed only if it shows another match, so selecting the same one
            // again costs nothing.
            if (w && w->isVisible() && k->Zapas != kod) {
                ShowMatchOdds(Ses(), kod, int(Mriz->objects(3, row)));
                show();
            }
        }
        if (auto* k = ExistingFormAs<TViceKursuOkno>(125)) {
            auto* w = dynamic_cast<QWidget*>(k);
            if (w && w->isVisible()) {
                // The table position and the window's match and home team must be in place before
                // VypisSestavu is called.
                Ses().Data->JdiNaZapas(kod);
                k->Zapas = kod;
                k->DomT = int(Mriz->objects(3, row));
                k->VypisSestavu();
                show();
            }
        }
    } catch (...) {
        // The odds windows' own failures do not concern the list.
    }
}

void TSeznamZapasu::NaKuponClick()
{
    const int row = vybranyRadek();
    const int kod = KodZapasuRadku(row);
    // Moving TabZapasy to the match is a precondition for the field reads that follow; if it
    // fails, nothing is added.
    if (kod == 0 || !Ses().Data || !Ses().Data->JdiNaZapas(kod))
        return;
    zdb::Table& t = Ses().Data->TabZapasy;
    TPridejZapas p;
    p.Soutez = t.field(QStringLiteral("Soutez")).asInt();
    p.KodDom = t.field(QStringLiteral("KodDom")).asInt();
    p.KodHos = t.field(QStringLiteral("KodHos")).asInt();
    p.Zapas = kod;
    p.Datum = t.field(QStringLiteral("Datum")).asFloat();
    p.Cas = t.field(QStringLiteral("Cas")).asFloat();
    p.Tip = TipFromText(t.field(QStringLiteral("Tip")).asString());
    p.Domaci = TeamName(Ses(), p.KodDom);
    p.Hoste = TeamName(Ses(), p.KodHos);
    const int vychozi = DefaultOddsType(Ses());
    p.TypKursu = vychozi;
    p.Kurs = TipOdds(Ses(), true, kod, vychozi, p.Datum, p.Tip);
    // Odds under 0.9 are treated as missing. With default type 0 or 1 and KursyVyher on, the win
    // odds are tried instead: 1.85 is taken together with WinOddsType, while 0 is stored as the
    // odds but leaves the default type.
    if (p.Kurs < 0.9 && (vychozi == 0 || vychozi == 1) && Ses().Settings.KursyVyher) {
        const double k50 = TipOdds(Ses(), true, kod, WinOddsType, p.Datum, p.Tip);
        p.Kurs = k50;
        if (k50 >= 0.9)
            p.TypKursu = WinOddsType;
    }
    if (PridejZapasNaTiket)
        PridejZapasNaTiket(p);
}
