// The match entry's grid beyond its colours: bookmaker links of the odds cells, the mouse
// press that opens them, gradients and the home team's alignment, the double click that puts a
// match on the ticket, the odds windows; the team and part restrictions' commands and the
// spin buttons of the editing strip.
#include "ui/matches/Zapas.h"
#include "domain/matches/ZapasPole.h"

#include "ui/FormRegistry.h"
#include "ui/odds/OddsWindows.h"
#include "ui/common/Openers.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "ui/common/TiketZapas.h"
#include "store/DataVse.h"
#include "store/Seznamy.h"
#include "ui/matches/HledejZ.h"
#include "ui/matches/NajitZ.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/tips/Tip.h"
#include "ui/tickets/TicketWindows.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

using namespace zapaspole;

namespace {

// Column numbers as the grid counts them, so a change in the order of its columns has to be
// followed here.
enum { SDom = 3, SK1 = 9, SK0 = 10, SK2 = 11, SKod = 19, SDal = 20 };

bool jeKurz(int col) { return col == SK1 || col == SK0 || col == SK2; }

// Puts `novy` right after `w` in whichever row layout of `koren` holds it.
void vlozZa(QLayout* koren, QWidget* w, QWidget* novy)
{
    // The widget may sit in the root itself (the date's own panel) or in a nested row.
    if (auto* b = qobject_cast<QBoxLayout*>(koren); b && b->indexOf(w) >= 0) {
        b->insertWidget(b->indexOf(w) + 1, novy);
        return;
    }
    // Goes through the nested layouts depth first. Items that are widgets or spacers have no
    // layout and are skipped, and a null koren ends the search.
    for (int i = 0; koren && i < koren->count(); ++i) {
        auto* l = qobject_cast<QBoxLayout*>(koren->itemAt(i)->layout());
        if (!l)
            continue;
        const int ix = l->indexOf(w);
        if (ix >= 0) {
            l->insertWidget(ix + 1, novy);
            return;
        }
        vlozZa(l, w, novy);
    }
}

}  // namespace

// ---- wiring ----------------------------------------------------------------------------------

void TFormZadaniZap::dokonciOvladani()
{
    // The three restrictions read their teams from the row that is current when the command is
    // chosen; without a row they do nothing.
    connect(MDomaci, &QAction::triggered, this, [this] {
        if (Zapasy.hasRow())
            OmezTymy(Omezeni::Domaci, Zapasy.field(fKodDom).asInt(), 0);
    });
    connect(MHoste, &QAction::triggered, this, [this] {
        if (Zapasy.hasRow())
            OmezTymy(Omezeni::Hoste, Zapasy.field(fKodHos).asInt(), 0);
    });
    connect(MVzajemne, &QAction::triggered, this, [this] {
        if (Zapasy.hasRow())
            OmezTymy(Omezeni::Vzajemne, Zapasy.field(fKodDom).asInt(), Zapasy.field(fKodHos).asInt());
    });
    connect(MNajdi, &QAction::triggered, this, [this] { NajdiZapas(); });
    connect(Jen1Cas, &QCheckBox::clicked, this, [this] { Jen1CasClick(); });
    connect(MOdkazy, &QAction::toggled, this, [this] { Mriz->viewport()->update(); });
    connect(MDleDat, &QAction::triggered, this, [this] { Podlezadn1Click(); });
    connect(MPavouk, &QAction::triggered, this, [this] { PodlePavouka(); });
    connect(MPodleKol, &QAction::triggered, this, [this] { Seapodlekol1Click(); });
    connect(MLos, &QAction::triggered, this, [this] { UtvorLos(); });
    connect(MBerger, &QAction::triggered, this, [this] { BergerClick(); });

    Mriz->onGetCellGradient = [this](int row, int col, GridCell& cell) { BarvaPrechodu(row, col, cell); };
    Mriz->onGetAlignment = [this](int row, int col, Qt::Alignment& a) { ZarovnaniDomacich(row, col, a); };
    Mriz->onDblClickCell = [this](int, int) { DvojklikMrize(); };
    // A press that opened a page, or a main window that allows no drag, starts none.
    Mriz->onStartDrag = [this](int, int) -> QMimeData* {
        if (!MuzuDvojklik || !TicketDragEnabled)
            return nullptr;
        PripravTah();
        return DraggedMatchMime(DraggedMatch.Kod);
    };

    // Odds windows beside the bookmaker's name.
    LKancelar->installEventFilter(this);
    LKancelar->setToolTip(QStringLiteral("Kursy wszystkich bukmacherów"));
    DalsiKancl = new QPushButton(QStringLiteral("..."), Kursy);
    DalsiKancl->setObjectName(QStringLiteral("DalsiKancl"));
    DalsiKancl->setToolTip(QStringLiteral("Kursy wszystkich bukmacherów"));
    DalsiKancl->setGeometry(70, 34, 24, 22);
    JednaKancl = new QPushButton(QStringLiteral("1"), Kursy);
    JednaKancl->setObjectName(QStringLiteral("JednaKancl"));
    JednaKancl->setToolTip(QStringLiteral("Kursy jednego bukmachera"));
    JednaKancl->setGeometry(96, 34, 24, 22);
    for (QPushButton* b : {DalsiKancl, JednaKancl}) {
        // Neither button takes the focus or becomes the default for Enter, so the field being
        // edited keeps the keyboard.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    DalsiKancl->setEnabled(FormFactoryRegistered(ViceKursuFormNumber));
    JednaKancl->setEnabled(FormFactoryRegistered(JednaKancelarFormNumber));
    connect(DalsiKancl, &QPushButton::pressed, this, [this] { OtevriViceKursu(); });
    connect(JednaKancl, &QPushButton::pressed, this, [this] { OtevriJednuKancelar(); });

    // Spin buttons of the strip.
    auto spin = [this](QWidget* za, const char* jmeno) {
        // The button shares the parent of its edit and is then put right behind it; the parent's
        // layout is the root from which vlozZa searches.
        auto* s = new TSpinButton(za->parentWidget());
        s->setObjectName(QLatin1String(jmeno));
        vlozZa(za->parentWidget()->layout(), za, s);
        return s;
    };
    SpinGolyD = spin(EGoluDomaci, "MenicGoluDom");
    SpinGolyH = spin(EGoluHoste, "MenicGoluHos");
    SpinKolo = spin(EKolo, "MenicKol");
    SpinDatum = spin(datum, "MenicDatumu");
    connect(SpinGolyD, &TSpinButton::topClick, this, [this] { MenicGolu(true, 1); });
    connect(SpinGolyD, &TSpinButton::bottomClick, this, [this] { MenicGolu(true, -1); });
    connect(SpinGolyH, &TSpinButton::topClick, this, [this] { MenicGolu(false, 1); });
    connect(SpinGolyH, &TSpinButton::bottomClick, this, [this] { MenicGolu(false, -1); });
    connect(SpinKolo, &TSpinButton::topClick, this, [this] { MenicKol(1); });
    connect(SpinKolo, &TSpinButton::bottomClick, this, [this] { MenicKol(-1); });
    connect(SpinDatum, &TSpinButton::topClick, this, [this] { MenicDatumu(1); });
    connect(SpinDatum, &TSpinButton::bottomClick, this, [this] { MenicDatumu(-1); });

    // "Zapisz datę" on the date picker.
    MUlozDatum = new QAction(QStringLiteral("Zapisz datę"), datum);
    MUlozDatum->setObjectName(QStringLiteral("MUlozDatum"));
    datum->setContextMenuPolicy(Qt::ActionsContextMenu);
    datum->addAction(MUlozDatum);
    connect(MUlozDatum, &QAction::triggered, this, [this] {
        // The picker's date comes first; if it is invalid, the current row's day is taken, and
        // without a row the stored date stays.
        UlozeneDatum = datum->date().isValid() ? ztext::dateToDay(datum->date())
                       : Zapasy.hasRow()       ? std::floor(Zapasy.field(fDatum).asFloat())
                                               : UlozeneDatum;
    });

    // The place of a classification match.
    TXTOMisto = new QLabel(QStringLiteral("Miejsce"), PanHorni);
    TXTOMisto->setObjectName(QStringLiteral("TXTOMisto"));
    if (auto* l = qobject_cast<QBoxLayout*>(PanHorni->layout()))
        for (int i = 0; i < l->count(); ++i)
            if (auto* r = qobject_cast<QBoxLayout*>(l->itemAt(i)->layout()); r && r->indexOf(NMisto) >= 0)
                r->insertWidget(r->indexOf(NMisto), TXTOMisto);
    // QSpinBox shows this text at its minimum. An empty string would switch the feature off, hence
    // the space.
    NMisto->setSpecialValueText(QStringLiteral(" "));
    UkazMisto();
}

// ---- restrictions ------------------------------------------------------------------------------

void TFormZadaniZap::NajdiZapas()
{
    TNajitZapas d(this);
    for (QComboBox* cil : {d.Domaci, d.Hoste})
        for (int i = 0; i < CBDomaci->count(); ++i)
            cil->addItem(CBDomaci->itemText(i), CBDomaci->itemData(i));
    // Starts with the first two teams of the list; where there are too few the index is -1 and the
    // test below stops the search.
    d.Domaci->setCurrentIndex(d.Domaci->count() > 0 ? 0 : -1);
    d.Hoste->setCurrentIndex(d.Hoste->count() > 1 ? 1 : -1);
    d.ShowModal();
    if (!d.Najit || d.Domaci->currentIndex() < 0 || d.Hoste->currentIndex() < 0)
        return;
    OmezTymy(Omezeni::Vzajemne, d.Domaci->currentData().toInt(), d.Hoste->currentData().toInt());
}

void TFormZadaniZap::Jen1CasClick()
{
    // -1 turns the part restriction off; a checked box gives the code of the selected part, or 0
    // when none is selected. Omez is then called with the remembered restrictions, so they stay in
    // force beside it.
    FiltrCast = Jen1Cas->isChecked() ? (CBCasti->currentIndex() >= 0 ? CBCasti->currentData().toInt() : 0) : -1;
    Omez(omezeni_, omezKolo_, omezDen_);
}

// ---- bookmaker links ---------------------------------------------------------------------------

TOdkazZadani TFormZadaniZap::OdkazBunky()
{
    // Without a row, or when reading fails, an empty link is returned, so StiskMysi needs no error
    // handling of its own for it.
    if (!Zapasy.active() || !Zapasy.hasRow())
        return {};
    const int kod = Zapasy.field(fKodZapasu).asInt();
    try {
        const QString kancelar = LKancelar->text();
        return OdkazKancelareZadani(kancelar, NactiIdentifikatory(Ses(), kancelar, kod, CurrentBookmaker(Ses()), Today()),
                                    CisloUd->text());
    } catch (...) {
        return {};
    }
}

// The odds cells of a coming match with an identifier at the label's bookmaker.
bool TFormZadaniZap::jeOdkazRadku(int row)
{
    if (!MOdkazy->isChecked() || !MOdkazy->isEnabled() || Mriz->rawText(SDal, row) != QLatin1String("True"))
        return false;
    const QString kancelar = LKancelar->text();
    if (!KancelarMaOdkazy(kancelar))
        return false;
    const int kod = Mriz->rawText(SKod, row).toInt();
    if (kod <= 0)
        return false;
    const int kancl = CurrentBookmaker(Ses());
    // odkazy_ holds identifiers by match code for one bookmaker. When the current bookmaker
    // changes all are dropped, as the same codes would otherwise give the former bookmaker's
    // identifiers.
    if (odkazyKancelar_ != kancl) {
        odkazy_.clear();
        odkazyKancelar_ = kancl;
    }
    try {
        auto it = odkazy_.find(kod);
        // Loaded on the first question about a match, then taken from the cache. The link itself
        // is built anew on each call, since it also depends on the text in CisloUd.
        if (it == odkazy_.end())
            it = odkazy_.insert(kod, NactiIdentifikatory(Ses(), kancelar, kod, kancl, Today()));
        return OdkazKancelareZadani(kancelar, *it, CisloUd->text()).Podtrzeni;
    } catch (...) {
        return false;
    }
}

bool TFormZadaniZap::StiskMysi(QMouseEvent* m)
{
    if (Ses().Run.Closing)
        return false;
    // Allowed again with the new press; further down, a link that asks for it takes the permission
    // back. The flag stops both DvojklikMrize and the start of a drag.
    MuzuDvojklik = true;
    const QPoint pos = m->position().toPoint();
    const QModelIndex ix = Mriz->indexAt(pos);
    if (!ix.isValid())
        return false;
    // The press makes the row current first, as the grid itself would.
    if (Mriz->currentRecord() != ix.row())
        Mriz->setCurrentRecord(ix.row());
    const int col = ix.column();
    // Model rows and grid rows are counted differently, so the row is converted before the cell
    // text is asked for.
    const int row = Mriz->gridRowOf(ix.row());
    if (col == 0 || m->button() != Qt::LeftButton
        || (m->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) || !MOdkazy->isChecked()
        || !MOdkazy->isEnabled() || !jeKurz(col) || !Zapasy.hasRow())
        return false;
    const QString text = Mriz->displayText(col, row);
    if (text.isEmpty())
        return false;
    // The press has to hit the text, which is taken to end at the right edge of the cell. With the
    // edge at 300 and a text 40 wide, x must be at least 260.
    if (pos.x() < Mriz->visualRect(ix).right() - QFontMetrics(Mriz->font()).horizontalAdvance(text))
        return false;
    const double den = Zapasy.field(fDatum).asFloat();
    // The match must still lie ahead: its day plus its starting time has to be later than now.
    if (std::floor(den) < Today() - 2 || den + Zapasy.field(fCas).asFloat() <= Now())
        return false;
    const TOdkazZadani o = OdkazBunky();
    if (!o.Klik)
        return false;
    if (o.ZrusDvojklik)
        MuzuDvojklik = false;
    try {
        if (OpenAtBookmaker)
            OpenAtBookmaker(TOdkazSazkovky{o.Otvirac, o.Argumenty});
    } catch (...) {
    }
    return true;
}

// ---- look of the grid --------------------------------------------------------------------------

void TFormZadaniZap::BarvaPrechodu(int row, int col, GridCell& cell)
{
    (void)col;
    // Row 0 is the heading. The others are grid rows and go through modelRowOf before they are
    // compared with the current record.
    if (row < 1 || cell.state.fixed)
        return;
    // The current row has its own colours even when gradients are off in the settings.
    if (Mriz->modelRowOf(row) == Mriz->currentRecord()) {
        cell.gradientFrom = zui::colorFromVcl(0xEACAB6);
        cell.gradientTo = zui::colorFromVcl(0xD9B9A5);
        cell.mirrorFrom = zui::colorFromVcl(0xD9B9A5);
        cell.mirrorTo = zui::colorFromVcl(0xEACAB6);
    } else if (Ses().Settings.AnoGradient) {
        cell.mirrorFrom = zui::colorFromVcl(Ses().Colours.Gradient1);
        cell.gradientTo = zui::colorFromVcl(Ses().Colours.Gradient2);
    }
}

// A long home name shows its start: left-aligned when it does not fit.
void TFormZadaniZap::ZarovnaniDomacich(int row, int col, Qt::Alignment& a)
{
    if (col != SDom || row < 1)
        return;
    const QString text = Mriz->displayText(col, row);
    const int sirka = Mriz->colWidth(col);
    // The text needs 4 pixels of spare room: a name 96 wide fits a column of 100, and at 90 it
    // goes left. Empty texts and columns narrower than 11 stay right-aligned.
    const bool vpravo = text.isEmpty() || sirka >= QFontMetrics(Mriz->font()).horizontalAdvance(text) + 4 || sirka < 11;
    a = (vpravo ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// ---- double click and the ticket -------------------------------------------------------------

void TFormZadaniZap::DvojklikMrize()
{
    if (!MuzuDvojklik || !Zapasy.active() || !Zapasy.hasRow())
        return;
    // The cast from the ticket interface to QWidget is needed to ask for visibility; without a
    // ticket window it gives null. With the window open, a double click puts the match on the
    // ticket, otherwise it starts result entry for an unplayed match.
    auto* tikety = dynamic_cast<QWidget*>(ExistingFormAs<TSeznamTiketuOkno>(SeznamTiketuFormNumber));
    if (tikety && tikety->isVisible())
        PridejNaTiket();
    else if (!Zapasy.field(fOdehrano).asBool())
        ZadejVysledkyOd();
}

void TFormZadaniZap::PridejNaTiket()
{
    auto* tikety = ExistingFormAs<TSeznamTiketuOkno>(SeznamTiketuFormNumber);
    if (!tikety || !Zapasy.hasRow())
        return;
    const int kod = Zapasy.field(fKodZapasu).asInt();
    const double den = Zapasy.field(fDatum).asFloat();
    // Read directly: the calculated fields of the row may not be filled.
    bool vyslo = false;
    const QString vy = Ses().Data ? Ses().Data->UzTip(kod, 0, vyslo) : QString();
    // An empty tip or "-" counts as none, and then the tip stored with the match is used.
    const int tip = vy.trimmed().isEmpty() || vy == QLatin1String("-") ? TipFromText(Zapasy.field(fTip).asString())
                                                                      : TipFromText(vy);
    const int typDef = DefaultOddsType(Ses());
    const double kurzDef = TipOdds(Ses(), true, kod, typDef, den, tip);
    // Win odds are a fallback: they are looked up when the setting allows them, the default type
    // is at most 1 and its odds are below 0.9. Default odds of 0 qualify; 1.85 do not, and then 0
    // is passed on instead.
    const bool vyhry = kurzDef < 0.9 && typDef <= 1 && Ses().Settings.KursyVyher;
    double kurz = 0;
    int typ = 0;
    KurzTipuNaKupon(kurzDef, vyhry ? TipOdds(Ses(), true, kod, WinOddsType, den, tip) : 0, typDef, Ses().Settings.KursyVyher,
                    kurz, typ);
    const int dom = Zapasy.field(fKodDom).asInt(), hos = Zapasy.field(fKodHos).asInt();
    // The team's name within the season if the team list is there, otherwise its general name.
    auto jmeno = [this](int t) { return Ses().Teams ? Ses().Teams->VratJmenoTymuSout(u->Sezona.Kod, t) : TeamName(Ses(), t); };
    tikety->PridejZapasT(den, Zapasy.field(fCas).asFloat(), u->Sezona.Kod, jmeno(dom), jmeno(hos), tip, kurz, kod, dom, hos,
                         typ);
}

// ---- odds windows ------------------------------------------------------------------------------

void TFormZadaniZap::OtevriViceKursu()
{
    // The window is created last in this test, so none is made when there is no match to show.
    if (!Zapasy.active() || !Zapasy.hasRow() || !EnsureOddsFormCreated())
        return;
    ShowMatchOdds(Ses(), Zapasy.field(fKodZapasu).asInt(), Zapasy.field(fKodDom).asInt());
    Mriz->setFocus();
}

void TFormZadaniZap::OtevriJednuKancelar()
{
    if (!Zapasy.active() || !Zapasy.hasRow())
        return;
    QWidget* w = EnsureForm(JednaKancelarFormNumber);
    auto* okno = dynamic_cast<TViceKursuOkno*>(w);
    if (!okno)
        return;
    const int kod = Zapasy.field(fKodZapasu).asInt();
    const int dom = Zapasy.field(fKodDom).asInt();
    // Set before VypisSestavu, so that the listing is already for this bookmaker. This interface
    // is optional: a window without it is still filled.
    if (auto* jedna = dynamic_cast<TJednaKancelarOkno*>(w))
        jedna->NastavJednuSazkovku(CurrentBookmaker(Ses()));
    w->show();
    // The match with its home team, then its details.
    okno->Zapas = kod;
    okno->DomT = dom;
    okno->VypisSestavu();
}

// ---- spin buttons and the place ----------------------------------------------------------------

void TFormZadaniZap::MenicDatumu(int krok)
{
    if (!Zapasy.active() || !(Zapasy.hasRow() || Zapasy.editing()))
        return;
    u->OznacZmenu();
    // Adds whole days, so a fraction in the stored date is kept; the picker gets the day alone.
    const double den = Zapasy.field(fDatum).asFloat() + krok;
    Zapasy.field(fDatum).setFloat(den);
    // A resulting date of 0 is stored but not shown: the picker keeps the day it had.
    if (den != 0) {
        const bool predtim = plnim_;
        plnim_ = true;
        datum->setDate(ztext::dayToDate(std::floor(den)));
        // Restored to its former value rather than to false, so a fill already in progress keeps
        // its flag.
        plnim_ = predtim;
    }
    DSZapasy->notify();
}

void TFormZadaniZap::MenicKol(int krok)
{
    if (!Zapasy.active() || !(Zapasy.hasRow() || Zapasy.editing()))
        return;
    u->OznacZmenu();
    int kolo = Zapasy.field(fKolo).asInt();
    // Down stops at 0, and negative stages go straight to 0. Up starts from 0 at least: -3 becomes
    // 1 and 4 becomes 5.
    if (krok < 0)
        kolo = kolo <= 0 ? 0 : kolo - 1;
    else
        kolo = std::max(kolo, 0) + 1;
    Zapasy.field(fKolo).setInt(kolo);
    DSZapasy->notify();
}

void TFormZadaniZap::MenicGolu(bool domaci, int krok)
{
    if (!Zapasy.active() || !(Zapasy.hasRow() || Zapasy.editing()))
        return;
    u->OznacZmenu();
    zdb::Field& f = Zapasy.field(domaci ? fGoluDomaci : fGoluHoste);
    zdb::Field& druhe = Zapasy.field(domaci ? fGoluHoste : fGoluDomaci);
    if (krok < 0) {
        // There is no step down from 0 or from an empty score; both goal fields and fOdehrano stay
        // as they are.
        if (f.isNull() || f.asInt() == 0)
            return;
        Zapasy.field(fOdehrano).setBool(true);
        f.setInt(f.asInt() - 1);
    } else {
        Zapasy.field(fOdehrano).setBool(true);
        // The first step up turns an empty score into 0, the second into 1.
        f.setInt(f.isNull() ? 0 : f.asInt() + 1);
    }
    // The other side is filled with 0, so the score is not left half empty: from an empty match
    // one step up for the home team gives 0:0, the next 1:0.
    if (druhe.isNull())
        druhe.setInt(0);
    DSZapasy->notify();
}

void TFormZadaniZap::UkazMisto()
{
    // dokonciOvladani creates SpinKolo before TXTOMisto, so this test also covers the spin button
    // used below.
    if (!TXTOMisto)
        return;
    const bool playOff = Zapasy.active() && (Zapasy.hasRow() || Zapasy.editing()) && Zapasy.field(fPlayOff).asBool();
    // The stage is recognised by its caption in the combo box, so the two texts have to stay the
    // same.
    const bool ukaz = playOff && CBPlKol->currentText().trimmed() == QStringLiteral("O umístění");
    TXTOMisto->setVisible(ukaz);
    NMisto->setVisible(ukaz);
    // The round's spin button goes with the round edit.
    SpinKolo->setVisible(EKolo->isVisibleTo(PanHorni));
}
