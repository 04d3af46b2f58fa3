/*
 * Shows a competition's bracket in a window, lets the user enter results and rearrange the draw,
 * and prints it. FormActivate loads the teams and starts the timer Cas, whose timeout calls
 * Vykresli; that hands Model and the settings to VykresliPavouka and places the returned Rozvrh on
 * fixed pools of labels and frames. Each label's signed \"tag\" property links it to a team
 * (positive) or a match (negative), and the mouse handlers work from it. Slots moved by dragging
 * change just the labels until BUlozitClick stores them. Printing uses the last Rozvrh, so a
 * drawing must exist first.
 */
#include "ui/tennis/Pavoucek.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"
#include "store/ATPPoradi.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/PointsAndSets.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/common/Tisk.h"
#include "ui/matches/MatchWindows.h"
#include "ui/teams/TeamWindows.h"
#include "ui/tennis/ZadSetu.h"
#include "ui/tips/TipWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Marks a drag that started on a slot label; the data is the label's index in Nap as decimal text.
// Drags from the list Dalsi lack this format and are recognised by their source.
const char* const kMime = "application/x-zondal-bracket-cell";

QCheckBox* zaskrt(QWidget* rodic, QLayout* l, const char* jmeno, const QString& text, bool stav)
{
    auto* c = new QCheckBox(text, rodic);
    c->setObjectName(QLatin1String(jmeno));
    c->setChecked(stav);
    l->addWidget(c);
    return c;
}

QToolButton* tlacitko(QWidget* rodic, QLayout* l, const char* jmeno, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(rodic);
    b->setObjectName(QLatin1String(jmeno));
    b->setText(text);
    b->setToolTip(hint);
    l->addWidget(b);
    return b;
}

// For these two sport codes a double click on a result opens the set entry instead of the odds
// window.
bool jeTenis(int sport) { return sport == 303 || sport == 306; }

// On screen the drawing's positions move down by the top margin and up by NadCarou, so that
// a name (and a result) sits on its line instead of across it.
constexpr int OkrajY = 7, NadCarou = 6;
// The tallest cell that fits between a name and the result below it at the drawing's offsets:
// a name's top stands 8 px above its slot line, a result's 7 px below the middle of its tie,
// which is the slot line of the next round; a taller cell moves the results down.
constexpr int NejvyssiBunka = 15;

// The first column's row pitch that keeps cells `h` px tall apart: a name from the next, and a
// result from the name below it in its column, whose rows lie twice as far apart. Even, so
// that the rows of the first column (spread over an even height) keep exactly that pitch.
int rozestupRadku(int h)
{
    const int vysledek = std::max(7, h - 8);
    // Two pitches must hold a result, its offsets and the next name; the + 1 rounds the half up. A
    // 10 px cell gives max(10, (7 + 8 + 10 + 1) / 2) = 13, made even as 14; a 20 px cell gives
    // vysledek 12 and a pitch of 20.
    const int p = std::max(h, (vysledek + 8 + h + 1) / 2);
    return p + p % 2;
}

}  // namespace

// Builds all widgets once; later drawings just reuse the label and frame pools. Initial values are
// set before the signals are connected, so no handler runs on a half-built form.
TPavouk::TPavouk(QWidget* parent) : TForm(parent), Model(Ses())
{
    setObjectName(QStringLiteral("Pavouk"));
    resize(1000, 700);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(0, 0, 0, 0);
    auto* menu = new QMenuBar(this);
    hlavni->setMenuBar(menu);
    QMenu* tisk = menu->addMenu(QStringLiteral("&Druk"));
    tisk->setObjectName(QStringLiteral("Tisk1"));
    Tiskpavouka1 = tisk->addAction(QStringLiteral("Druk drabinki"));
    Tiskpavouka1->setObjectName(QStringLiteral("Tiskpavouka1"));
    CelyList = tisk->addAction(QStringLiteral("Drukuj na całej stronie"));
    CelyList->setObjectName(QStringLiteral("CelyList"));
    CelyList->setCheckable(true);
    CelyList->setVisible(false);
    QMenu* zobrazit = menu->addMenu(QStringLiteral("Pokaż"));
    zobrazit->setObjectName(QStringLiteral("Zobrazit1"));
    auto tick = [&](QAction*& a, const char* jmeno, const QString& text, bool stav) {
        a = zobrazit->addAction(text);
        a->setObjectName(QLatin1String(jmeno));
        a->setCheckable(true);
        a->setChecked(stav);
    };
    tick(ZNar, "ZNar", QStringLiteral("Narodowości"), true);
    tick(ZPar, "ZPar", QStringLiteral("Pełne nazwy par"), false);
    tick(MPlnaKolo, "MPlnaKolo", QStringLiteral("Pełne nazwy tylko w 1. kol"), false);
    MPlnaKolo->setToolTip(QStringLiteral("Pro tenis"));
    Npovda2 = menu->addAction(QStringLiteral("&Pomoc"));
    Npovda2->setObjectName(QStringLiteral("Npovda2"));

    Svitek = new QScrollArea(this);
    Svitek->setObjectName(QStringLiteral("Plocha"));
    Plocha = new QWidget;
    Plocha->setObjectName(QStringLiteral("PlochaObsah"));
    Plocha->setAcceptDrops(true);
    Plocha->resize(100, 100);
    Svitek->setWidget(Plocha);
    // The content keeps the size Vykresli gives it, which is what makes the scroll bars appear for
    // a large bracket.
    Svitek->setWidgetResizable(false);
    hlavni->addWidget(Svitek, 1);
    // The frames are created before the labels because later siblings lie on top in Qt; the names
    // therefore stay readable where a line crosses them.
    for (int i = 0; i < PocetSlotu; ++i) {
        auto* c = new QFrame(Plocha);
        c->setFrameShape(QFrame::NoFrame);
        c->setStyleSheet(QStringLiteral("background: black"));
        c->hide();
        Bev[i] = c;
    }
    for (int i = 0; i < PocetSlotu; ++i) {
        auto* l = new QLabel(Plocha);
        l->setObjectName(QStringLiteral("Nap%1").arg(i));
        l->setAttribute(Qt::WA_TranslucentBackground);
        // The index by which eventFilter, through indexBunky, recognises a label of the pool.
        l->setProperty("cislo", i);
        l->installEventFilter(this);
        l->hide();
        Nap[i] = l;
    }
    Napis = new QLabel(Plocha);
    Napis->setObjectName(QStringLiteral("Napis"));
    Napis->move(20, 20);
    Napis->hide();
    Dot = new QLabel(Plocha);
    Dot->setObjectName(QStringLiteral("Dot"));
    Dot->hide();

    PDole = new QFrame(this);
    PDole->setObjectName(QStringLiteral("PDole"));
    auto* dole = new QHBoxLayout(PDole);
    Pred = tlacitko(PDole, dole, "Pred", QStringLiteral("<"), QStringLiteral("Ostatni sezon"));
    Za = tlacitko(PDole, dole, "Za", QStringLiteral(">"), QStringLiteral("Następny sezon"));
    Kval = tlacitko(PDole, dole, "Kval", QStringLiteral("Q"), QStringLiteral("Zobrazit kvalifikaci"));
    Kval->hide();
    Vyznac = zaskrt(PDole, dole, "Vyznac", QStringLiteral("Wyznacz"), false);
    Tymy = new QComboBox(PDole);
    Tymy->setObjectName(QStringLiteral("Tymy"));
    Tymy->setMaxVisibleItems(20);
    Tymy->setMinimumWidth(180);
    dole->addWidget(Tymy);
    SpeedButton1 = tlacitko(PDole, dole, "SpeedButton1", QStringLiteral("i"), QString());
    dole->addWidget(new QLabel(QStringLiteral("Kol"), PDole));
    ZobrazKol = new QSpinBox(PDole);
    ZobrazKol->setObjectName(QStringLiteral("ZobrazKol"));
    ZobrazKol->setRange(1, 10);
    dole->addWidget(ZobrazKol);
    dole->addWidget(new QLabel(QStringLiteral("Szerokość"), PDole));
    PavSirka = new QSpinBox(PDole);
    PavSirka->setObjectName(QStringLiteral("PavSirka"));
    PavSirka->setRange(0, 500);
    PavSirka->setSingleStep(10);
    dole->addWidget(PavSirka);
    NaZapasy = zaskrt(PDole, dole, "NaZapasy", QStringLiteral("Na mecze"), false);
    CBEdit = zaskrt(PDole, dole, "CBEdit", QStringLiteral("Edytować"), true);
    CBEdit->setToolTip(QStringLiteral("Podwójnym kliknięciem na wynik - zmień lub Typowanie"));
    ZKurzy = zaskrt(PDole, dole, "ZKurzy", QStringLiteral("Kursy"), true);
    CBZebr = zaskrt(PDole, dole, "CBZebr", QStringLiteral("Rank."), true);
    CBZebr->setToolTip(QStringLiteral("Czy pokazywać przy graczach miejsce zajęte w rankingu"));
    BUlozit = new QPushButton(QStringLiteral("Zapisać"), PDole);
    BUlozit->setObjectName(QStringLiteral("BUlozit"));
    BUlozit->setEnabled(false);
    dole->addWidget(BUlozit);
    PanCasti = new QFrame(PDole);
    PanCasti->setObjectName(QStringLiteral("PanCasti"));
    auto* casti = new QHBoxLayout(PanCasti);
    casti->setContentsMargins(0, 0, 0, 0);
    JakaCast = new QComboBox(PanCasti);
    JakaCast->setObjectName(QStringLiteral("JakaCast"));
    casti->addWidget(JakaCast);
    PanCasti->hide();
    dole->addWidget(PanCasti);
    dole->addStretch(1);
    NeNas = new QListWidget(this);
    NeNas->setObjectName(QStringLiteral("NeNas"));
    NeNas->hide();
    Dalsi = new QListWidget(PDole);
    Dalsi->setObjectName(QStringLiteral("Dalsi"));
    Dalsi->setMaximumHeight(60);
    Dalsi->setDragEnabled(true);
    Dalsi->setAcceptDrops(true);
    // Item views receive their mouse and drop events on the viewport, so a filter on the list
    // itself would miss the drops.
    Dalsi->viewport()->installEventFilter(this);
    Dalsi->hide();
    dole->addWidget(Dalsi);
    hlavni->addWidget(PDole);

    Cas = new QTimer(this);
    Cas->setObjectName(QStringLiteral("Cas"));
    Cas->setSingleShot(true);
    Cas->setInterval(500);
    // The timer is single-shot and every start() begins the wait anew, so several quick changes of
    // the controls end in one redraw.
    connect(Cas, &QTimer::timeout, this, [this] {
        Dot->clear();
        Cas->stop();
        Vykresli();
        ukazDotaci();
    });

    connect(Pred, &QToolButton::clicked, this, [this] { ZaPred(-1); });
    connect(Za, &QToolButton::clicked, this, [this] { ZaPred(1); });
    connect(Kval, &QToolButton::clicked, this, [this] { KvalClick(); });
    // setChecked does not emit clicked, so ticking the box here does not run its handler and
    // Vyznacit is called once, below. For the same reason Vykresli can change the box without side
    // effects.
    connect(Tymy, &QComboBox::currentIndexChanged, this, [this] {
        if (!Vyznac->isChecked())
            Vyznac->setChecked(true);
        Vyznacit();
    });
    connect(Vyznac, &QCheckBox::clicked, this, [this] { Vyznacit(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        if (const int t = zvolenyTym())
            ShowTeamNotes(t);
    });
    // NemenZobraz is set while Vykresli itself adjusts this box; without the check each drawing
    // could schedule another one.
    connect(ZobrazKol, &QSpinBox::valueChanged, this, [this](int v) {
        if (NemenZobraz || v < ZobrazKol->minimum())
            return;
        Prekresli();
    });
    // Widths under 50 are ignored, which also covers half-typed numbers: typing 120 passes through
    // 1 and 12, and just 120 is stored and drawn.
    connect(PavSirka, &QSpinBox::valueChanged, this, [this](int v) {
        if (v < 50)
            return;
        Ses().Settings.PavoukSirka = v;
        Cas->start(500);
    });
    connect(NaZapasy, &QCheckBox::clicked, this, [this] { Prekresli(); });
    connect(ZKurzy, &QCheckBox::clicked, this, [this] { Cas->start(500); });
    connect(CBZebr, &QCheckBox::clicked, this, [this] {
        Zebr = CBZebr->isChecked() && Ses().Ladders ? Ses().Ladders->JeZebricek(PKodLigy) : -1;
        Cas->start(500);
    });
    connect(JakaCast, &QComboBox::currentIndexChanged, this, [this] {
        if (NemenCasti)
            return;
        // Vykresli copies this flag into Model, so it has to be cleared here and not in Model
        // alone. The cached matches are dropped as well, so the next drawing is built for the
        // newly chosen part.
        PZapsanPavouk = false;
        Model.Cast = JakaCast->currentData().toInt();
        Ses().Matches->ZrusZapasy();
        Cas->start(250);
    });
    connect(ZNar, &QAction::triggered, this, [this] { Vykresli(); });
    connect(ZPar, &QAction::triggered, this, [this] { Vykresli(); });
    connect(MPlnaKolo, &QAction::triggered, this, [this](bool on) {
        Ses().Settings.PlnaKolo = on;
        Vykresli();
    });
    connect(Tiskpavouka1, &QAction::triggered, this, [this] { TiskClick(); });
    connect(BUlozit, &QPushButton::clicked, this, [this] { BUlozitClick(); });
    Svitek->installEventFilter(this);
}

TPavouk::~TPavouk() = default;

// Returns 0 when nothing is selected; callers treat that as no team.
int TPavouk::zvolenyTym() const { return Tymy->currentIndex() >= 0 ? Tymy->currentData().toInt() : 0; }

void TPavouk::FormShow()
{
    MPlnaKolo->setChecked(Ses().Settings.PlnaKolo);
    BUlozit->setEnabled(false);
    // Vykresli returns at once while Tady is 1 or more, so showing the form opens it for drawing
    // again.
    Tady = 0;
}

// Takes the competition from the session's chosen row and notes which competition and league the
// team buffer holds at that moment; changeEvent uses the noted competition to put the buffer back.
// Without a row all fields stay as they were.
void TPavouk::PrevezmiSoutez()
{
    zdb::Table* s = Ses().Choice.Souteze;
    if (!s || !s->hasRow())
        return;
    FillBracketFromSeason(*this, *s);
    NactSoutez = Ses().Teams->NactenyTymyZeSouteze;
    NactLiga = Ses().Teams->NactenyTymyZLigy;
}

// Runs on each activation and also directly after a change of competition. It makes sure the
// shared team buffer holds this form's competition, then refreshes the ladder, the part and the
// captions. The drawing itself comes later from the timer, and only if the teams were loaded here.
void TPavouk::FormActivate()
{
    if (Ses().Run.Closing || !Ses().Teams)
        return;
    // Signals are blocked so that showing the stored width does not count as a change by the user
    // and start a redraw.
    PavSirka->blockSignals(true);
    PavSirka->setValue(Ses().Settings.PavoukSirka);
    PavSirka->blockSignals(false);
    Cas->stop();
    const int drive = PKodSouteze;
    // True if the buffer still holds this form's competition. If not, the marks of the last
    // drawing are reset, so that Vykresli refills the team list and does not keep the old number
    // of rounds.
    const bool mel = Ses().Teams->NactenyTymyZeSouteze == drive && drive != 0;
    if (!mel) {
        LastBracketCompetition = LastBracketPart = -1;
        Tady = 0;
    }
    if (JeduZUvodniho)
        PrevezmiSoutez();
    if (Ses().Teams->NactenyTymyZeSouteze != PKodSouteze || Predelat) {
        Predelat = false;
        // What the buffer held must be noted before NactiTymy replaces it, or changeEvent would
        // have nothing to return to.
        NactSoutez = Ses().Teams->NactenyTymyZeSouteze;
        NactLiga = Ses().Teams->NactenyTymyZLigy;
        Ses().Teams->NactiTymy(PKodSouteze);
        if (Ses().Teams->TymuSOuteze == 0)
            return;
        Cas->start(100);
    }
    Zebr = CBZebr->isChecked() && Ses().Ladders ? Ses().Ladders->JeZebricek(PKodLigy) : -1;
    Model.Nasazuje = SportHasSeeding(Ses(), PSport);
    // The part chosen is applied again: the buffer got the whole competition back on leaving.
    Model.Cast = PanCasti->isVisible() || VyplnenaCast == PKodSouteze ? JakaCast->currentData().toInt() : 0;
    setCaption(QStringLiteral("Pavouk - ") + PNazevSouteze);
    // The order of the conditions matters: GoToCompetition has to succeed before the field is
    // read, since the field belongs to the row it moves to.
    const bool sety = jeTenis(PSport) && GoToCompetition(Ses(), PKodSouteze)
                      && !Ses().Data->Souteze.field(QStringLiteral("NezadavatTenis")).asBool();
    NaZapasy->setText(sety ? QStringLiteral("Na sety") : QStringLiteral("Na zápasy"));
}

// When the window loses activation, the team buffer shared with other windows is loaded again with
// the competition noted in NactSoutez. Coming back, FormActivate finds a foreign competition there
// and loads its own anew. JenZapsat switches this off.
void TPavouk::changeEvent(QEvent* e)
{
    TForm::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && Ses().Matches && !JenZapsat) {
        // The buffers go back to what they held before.
        Ses().Matches->JakouChciCast = 0;
        if (NactSoutez > 0 && Ses().Teams->NactenyTymyZeSouteze != NactSoutez)
            Ses().Teams->NactiTymy(NactSoutez);
    }
}

void TPavouk::FormClose(TCloseAction& action)
{
    // Forgetting the last drawing makes the next bracket count as a new one, with its team list
    // and number of rounds set afresh.
    LastBracketCompetition = LastBracketPart = -1;
    Tady = 0;
    action = caFree;
}

// In a batch the drawing must be finished when the call returns, so it is done directly; otherwise
// the timer gathers several requests into one.
void TPavouk::Prekresli()
{
    if (Ses().Run.DavkaPavouku)
        Vykresli();
    else
        Cas->start(250);
}

void TPavouk::vyplnTymy()
{
    // Filling the box would otherwise emit currentIndexChanged, whose handler ticks Vyznac and
    // highlights a team nobody chose.
    const QSignalBlocker b(Tymy);
    Tymy->clear();
    std::vector<std::pair<QString, int>> t;
    for (const JedenTym& j : Ses().Teams->Zaznamy())
        if (j.VSezone)
            t.emplace_back(j.Nazev, j.Kod);
    std::sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.first.localeAwareCompare(b.first) < 0; });
    for (const auto& [n, k] : t)
        Tymy->addItem(n, k);
    Tymy->setCurrentIndex(Tymy->count() ? 0 : -1);
}

// Offers each nonzero part found in the matches once, in ascending order, after an entry with the
// value 0 for no part: matches with parts 2, 0, 1, 2 give \" --- \", 1, 2. VyplnenaCast records
// the competition, so Vykresli does not refill the list and lose the selection; setting it to -1
// forces a refill.
void TPavouk::vyplnCasti()
{
    const QSignalBlocker b(JakaCast);
    NemenCasti = true;
    JakaCast->clear();
    JakaCast->addItem(QStringLiteral(" --- "), 0);
    std::vector<int> casti;
    for (const JedenZapas* z = Ses().Matches->PrvniZapas(); z; z = z->DalsiZapVPoradi)
        if (z->Cast.Cast && std::find(casti.begin(), casti.end(), z->Cast.Cast) == casti.end())
            casti.push_back(z->Cast.Cast);
    std::sort(casti.begin(), casti.end());
    for (int c : casti)
        JakaCast->addItem(QString::number(c), c);
    JakaCast->setCurrentIndex(0);
    VyplnenaCast = PKodSouteze;
    NemenCasti = false;
}

// Clears the pools, has the layout computed, synchronises the controls with it and then places
// cells and lines. The controls are set under guards because their handlers would request another
// drawing.
void TPavouk::Vykresli()
{
    if (Tady >= 1)
        return;
    // Hidden while the many children move, to avoid flicker; every return below has to show it
    // again.
    Svitek->hide();
    for (QLabel* l : Nap) {
        l->hide();
        l->setToolTip(QString());
    }
    for (QFrame* b : Bev)
        b->hide();
    // The linked draw: main draw or qualification.
    Kval->hide();
    if (zdb::Table* s = Ses().Choice.Souteze; s && s->hasRow() && s->field(QStringLiteral("Kod souteze")).asInt() == PKodSouteze) {
        const int k = s->field(QStringLiteral("JeKval")).asInt();
        // Just the two lowest bits count: 1 offers the qualification, 2 or 3 the main draw, 0 no
        // button. A value of 5 has low bits 1 and so shows Q.
        if (k & 3) {
            Kval->show();
            const bool kval = (k & 3) == 1;
            Kval->setText(kval ? QStringLiteral("Q") : QStringLiteral("H"));
            Kval->setToolTip(kval ? QStringLiteral("Zobrazit kvalifikaci") : QStringLiteral("Zobrazit hlavní soutěž"));
        }
    }
    Model.PKodSouteze = PKodSouteze;
    Model.PSport = PSport;
    Model.PDelkaSouteze = PDelkaSouteze;
    Model.PZapsanPavouk = PZapsanPavouk;
    const TNastaveni& st = Ses().Settings;
    TNastaveniPavouka n;
    // The configured row pitch is a lower limit; a larger font wins. With a setting of 16 and
    // cells 20 px tall the pitch becomes 20, so names do not overlap.
    n.Vyska = std::max(st.PavoukVyska > 0 ? st.PavoukVyska : 16, rozestupRadku(vyskaBunky()));
    n.Sirka = st.PavoukSirka >= 50 ? st.PavoukSirka : 150;
    n.S1K = st.PavoukS1K;
    n.BDomaci = st.BDomaci;
    n.PlnaKolo = st.PlnaKolo;
    n.Nar = ZNar->isChecked();
    n.Par = ZPar->isChecked();
    n.NaZapasy = NaZapasy->isChecked();
    n.ZKurzy = ZKurzy->isChecked();
    n.Zebr = Zebr;
    n.JenZapsat = JenZapsat;
    // The user's number of rounds is kept when the same part of the same competition is redrawn;
    // any other drawing starts with its own.
    n.ZachovatKola = LastBracketCompetition == PKodSouteze && LastBracketPart == Model.Cast;
    n.ZobrazKol = ZobrazKol->value();
    n.ZobrazMax = std::max(LastBracketRounds, 1);
    ++Vykresleno;
    SetWaitCursor();
    Rozvrh = VykresliPavouka(Model, n);
    SetDefaultCursor();
    // The layout step works on Model's copy of the flag, so its result has to be taken back for
    // the next drawing.
    PZapsanPavouk = Model.PZapsanPavouk;
    if (Rozvrh.BezTymu) {
        Svitek->show();
        return;
    }
    // Has to be tested before LastBracketCompetition is updated further down; otherwise the team
    // list would keep the previous competition's teams.
    if (LastBracketCompetition != PKodSouteze) {
        Vyznac->setChecked(false);
        vyplnTymy();
    }
    const bool casti = !Ses().Matches->JenVCasti;
    PanCasti->setVisible(casti);
    if (casti && VyplnenaCast != PKodSouteze)
        vyplnCasti();
    NemenZobraz = true;
    if (!n.ZachovatKola)
        LastBracketRounds = Rozvrh.ZobrazMax;
    ZobrazKol->setMaximum(Rozvrh.ZobrazMax);
    ZobrazKol->setValue(Rozvrh.ZobrazKol);
    NemenZobraz = false;
    NeNas->clear();
    Dalsi->clear();
    for (int k : Model.NeNas) {
        auto* it = new QListWidgetItem(Ses().Teams->VratJmenoTymu(k));
        it->setData(Qt::UserRole, k);
        NeNas->addItem(it);
        // A list item can belong to one list only, so the second list gets a clone.
        Dalsi->addItem(it->clone());
    }
    Dalsi->setVisible(Rozvrh.Nasazeni && Dalsi->count() > 0);
    if (!Rozvrh.Nasazeni)
        BUlozit->setEnabled(false);
    if (!Rozvrh.Zprava.isEmpty()) {
        Napis->setText(Rozvrh.Zprava);
        Napis->adjustSize();
        Napis->show();
        // Zeroing the marks makes the next drawing count as a new competition, since nothing was
        // drawn this time.
        LastBracketCompetition = LastBracketPart = 0;
        Svitek->show();
        return;
    }
    Napis->hide();
    // Names wider than their column push the columns right of them away.
    const QFontMetrics fm(pismoBunky());
    // Measured in the bold italic font, so a name that is highlighted later still fits its column.
    RozsirSloupce(Rozvrh, [&fm](const TBunkaPavouka& b) { return fm.horizontalAdvance(b.Text) + 2; });
    // Cells up to 15 px need no shift; an 18 px cell moves the results down by 3 px, clear of the
    // name above.
    const int posunVysledku = std::max(0, vyskaBunky() - NejvyssiBunka);
    int sirka = 100, vyska = 100;
    dalsiVolny_ = 0;
    for (const TBunkaPavouka& b : Rozvrh.Bunky) {
        // Cells beyond the pool are not drawn; PocetSlotu is the upper limit.
        if (dalsiVolny_ >= PocetSlotu)
            break;
        QLabel* l = Nap[dalsiVolny_++];
        l->setText(b.Text);
        l->adjustSize();
        // Names sit on their slot line rather than across it, results under the line of the
        // round they lead to, below the name on it.
        l->move(b.x, b.y + OkrajY - NadCarou + (b.Vysledek ? posunVysledku : 0));
        // \"tag\" and \"slot\" are all the event handlers know about a cell, so they must be set
        // on each reuse of a label.
        l->setProperty("tag", b.Tag);
        l->setProperty("slot", b.Slot);
        l->setToolTip(b.Hint);
        l->setAcceptDrops(b.Slot);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, b.Barva >= 0 ? QColor::fromRgb(static_cast<QRgb>(b.Barva)) : QColor(Qt::black));
        l->setPalette(p);
        // A cell with negative x takes a label but stays hidden. It still counts in dalsiVolny_,
        // so label indices match the order of Rozvrh.Bunky.
        l->setVisible(b.x >= 0);
        if (b.x >= 0) {
            sirka = std::max(sirka, l->geometry().right());
            vyska = std::max(vyska, l->geometry().bottom());
        }
    }
    // Unused labels lose their old tags, so that Vyznacit does not find teams of an earlier
    // drawing in them.
    for (int i = dalsiVolny_; i < PocetSlotu; ++i)
        Nap[i]->setProperty("tag", 0);
    int bev = 0;
    for (const TSpojnice& c : Rozvrh.Cary) {
        // Each connector needs two frames, a horizontal and a vertical one, so it is drawn only if
        // both are left.
        if (bev + 2 > PocetSlotu)
            break;
        QFrame* vod = Bev[bev++];
        vod->setGeometry(c.x1, c.y1 - 2 + OkrajY, std::max(c.x2 - 5 - c.x1, 1), 2);
        vod->show();
        QFrame* svis = Bev[bev++];
        // The vertical stroke covers the full thickness of the horizontal one, whichever way it
        // runs. With x2 = 150, y1 = 20 and y2 = 40 it stands at x = 145, starts at 18 + 7 = 25 and
        // is 22 + 2 = 24 px tall.
        svis->setGeometry(c.x2 - 5, std::min(c.y1 - 2, c.y2) + OkrajY, 2, std::abs(c.y2 - c.y1 + 2) + 2);
        svis->show();
        // The lines of rounds not yet played reach past the cells.
        sirka = std::max(sirka, svis->geometry().right());
        vyska = std::max(vyska, svis->geometry().bottom());
    }
    Plocha->resize(sirka + 40, vyska + 40);
    LastBracketCompetition = PKodSouteze;
    LastBracketPart = Model.Cast;
    Svitek->show();
    // Carries out a highlight that VyznacTym had to postpone. The reference clears the request
    // once the team is found; if it is not in this competition, the request waits for a later
    // drawing.
    if (int& k = KohoVyznacit; k > 0) {
        const int i = Tymy->findData(k);
        if (i >= 0) {
            const QSignalBlocker blok(Tymy);
            Tymy->setCurrentIndex(i);
            Vyznac->setChecked(true);
            k = 0;
        }
    }
    Vyznacit();
}

QFont TPavouk::pismoBunky() const
{
    QFont f = Nap[0]->font();
    f.setBold(true);
    f.setItalic(true);
    return f;
}

// The taller of the plain and the highlighted font, so that highlighting a team never needs more
// room than the layout reserved.
int TPavouk::vyskaBunky() const
{
    QFont f = pismoBunky();
    const int zvyraznena = QFontMetrics(f).height();
    f.setBold(false);
    f.setItalic(false);
    return std::max(QFontMetrics(f).height(), zvyraznena);
}

// Brings every label's font in line with the chosen team; with the box off, t is 0 and all
// highlights go. The test t > 0 keeps empty cells, whose tag is 0, from matching. Labels already
// in the right state are skipped, which saves resizing the whole pool.
void TPavouk::Vyznacit()
{
    const int t = Vyznac->isChecked() ? zvolenyTym() : 0;
    for (QLabel* l : Nap) {
        QFont f = l->font();
        const bool ano = t > 0 && l->property("tag").toInt() == t;
        if (f.bold() == ano && f.italic() == ano)
            continue;
        f.setBold(ano);
        f.setItalic(ano);
        l->setFont(f);
        if (l->isVisible())
            l->adjustSize();
    }
}

// Can be called before the bracket is drawn: if the window is hidden or the team is not in the
// list, the request is kept in KohoVyznacit for Vykresli.
void TPavouk::VyznacTym(int tym)
{
    const int i = isVisible() ? Tymy->findData(tym) : -1;
    if (i < 0) {
        KohoVyznacit = tym;
        return;
    }
    const QSignalBlocker blok(Tymy);
    Tymy->setCurrentIndex(i);
    Vyznac->setChecked(true);
    Vyznacit();
}

// Shows money and points per round for the competition from the table TenDot; if it has no record
// there, the label stays hidden.
void TPavouk::ukazDotaci()
{
    Dot->hide();
    if (!Ses().Data)
        return;
    zdb::Table d(&Ses().Data->DBZon, QStringLiteral("TenDot"));
    d.open();
    if (!d.findKey({PKodSouteze}))
        return;
    auto pole = [&d](const char* f) { return static_cast<qlonglong>(d.field(QLatin1String(f)).asInt()); };
    // The columns come in pairs, money first and then points, in the order of popisy. Index 2, the
    // semifinal, therefore reads entries 4 and 5, R12m and R12; the two arrays must be changed
    // together.
    const char* const sloupce[] = {"RVm", "RV", "R11m", "R11", "R12m", "R12", "R14m", "R14",
                                   "R8m", "R8", "R3m", "R3", "R2m", "R2", "R1m", "R1"};
    const QString jednotka = pole("M") == 1 ? QStringLiteral(" USD") : QStringLiteral(" EUR");
    static const char* const popisy[] = {"Winner: ", "Final: ", "Semifinal: ", "1/4 final: ",
                                         "1/8 final: ", "3rd round: ", "2nd round: ", "1st round: "};
    QString text;
    for (int i = 0; i < 8; ++i) {
        const qlonglong penize = pole(sloupce[2 * i]);
        if (penize < 1)
            continue;
        const QString radek = QString::fromUtf8(popisy[i]) + ztext::formatFloat(QStringLiteral("### ### ###"), double(penize)).trimmed()
                              + jednotka + QStringLiteral(", ") + QString::number(pole(sloupce[2 * i + 1]))
                              + QStringLiteral(" points");
        text = i == 0 ? radek : text + QLatin1Char('\n') + radek;
    }
    Dot->setText(text);
    Dot->adjustSize();
    posunDot();
    Dot->show();
}

// Keeps the label 21 px from the right edge of the visible area. It is a child of the scrolled
// content, so the scroll offset is added: a viewport of 800, a label of 150 and a scroll of 100
// give x = 729.
void TPavouk::posunDot() { Dot->move(Svitek->viewport()->width() - Dot->width() - 21 + Svitek->horizontalScrollBar()->value(), 5); }

int TPavouk::indexBunky(QObject* o) const
{
    const QVariant v = o->property("cislo");
    return v.isValid() ? v.toInt() : -1;
}

// Serves three kinds of objects: the scroll area, whose resizing moves the prize label, the pool
// labels and the viewport of Dalsi. Returning true ends the event here, which keeps the widgets'
// own handling of clicks and drops out of the way.
bool TPavouk::eventFilter(QObject* o, QEvent* e)
{
    if (o == Svitek && Dot && e->type() == QEvent::Resize && Dot->isVisible()) {
        posunDot();
        return false;
    }
    const int i = indexBunky(o);
    auto* l = i >= 0 ? Nap[i] : nullptr;
    if (l) {
        const bool slot = l->property("slot").toBool();
        switch (e->type()) {
        case QEvent::MouseButtonDblClick:
            BunkaDoubleClick(i);
            return true;
        case QEvent::MouseButtonPress:
            if (slot && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                auto* drag = new QDrag(l);
                auto* mime = new QMimeData;
                mime->setData(QLatin1String(kMime), QByteArray::number(i));
                drag->setMimeData(mime);
                // exec() returns only when the drag is over; the drop itself has by then been
                // handled by the target's branch of this filter.
                drag->exec(Qt::MoveAction);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (slot && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton && l->property("tag").toInt() > 0) {
                ZadejNasazeni(i);
                return true;
            }
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* d = static_cast<QDropEvent*>(e);
            if (slot && (d->mimeData()->hasFormat(QLatin1String(kMime)) || d->source() == Dalsi)) {
                d->acceptProposedAction();
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            if (d->mimeData()->hasFormat(QLatin1String(kMime))) {
                PresunSlot(d->mimeData()->data(QLatin1String(kMime)).toInt(), i);
            } else if (d->source() == Dalsi && Dalsi->currentItem()) {
                // takeItem passes the item to the caller, hence the delete below. A team that held
                // the slot goes back to the list, so no team disappears from the form.
                QListWidgetItem* it = Dalsi->takeItem(Dalsi->currentRow());
                if (const int t = l->property("tag").toInt(); t > 0) {
                    auto* zpet = new QListWidgetItem(l->text());
                    zpet->setData(Qt::UserRole, t);
                    Dalsi->addItem(zpet);
                }
                l->setText(it->text());
                l->setProperty("tag", it->data(Qt::UserRole));
                l->adjustSize();
                delete it;
                BUlozit->setEnabled(true);
            }
            d->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
    } else if (Dalsi && o == Dalsi->viewport()) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDropEvent*>(e);
            if (d->mimeData()->hasFormat(QLatin1String(kMime))) {
                d->acceptProposedAction();
                return true;
            }
        } else if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            if (d->mimeData()->hasFormat(QLatin1String(kMime))) {
                // A slot dropped on the list becomes empty: its team is added to the list and its
                // tag set to 0, so BUlozitClick will write nothing for it.
                QLabel* z = Nap[d->mimeData()->data(QLatin1String(kMime)).toInt()];
                if (z->property("tag").toInt() > 0) {
                    auto* it = new QListWidgetItem(z->text());
                    it->setData(Qt::UserRole, z->property("tag"));
                    Dalsi->addItem(it);
                }
                z->setText(QStringLiteral("-------"));
                z->setProperty("tag", 0);
                z->adjustSize();
                BUlozit->setEnabled(true);
                d->acceptProposedAction();
                return true;
            }
        }
    }
    return TForm::eventFilter(o, e);
}

// Exchanges the text and tag of two slots, which also serves for moving a team to an empty one.
// The labels keep their places, because BUlozitClick derives the slot number from their order.
// Equal or out-of-range indices do nothing.
void TPavouk::PresunSlot(int z, int na)
{
    if (z == na || z < 0 || na < 0 || z >= PocetSlotu || na >= PocetSlotu)
        return;
    QLabel *a = Nap[z], *b = Nap[na];
    const QString t = a->text();
    const QVariant k = a->property("tag");
    a->setText(b->text());
    a->setProperty("tag", b->property("tag"));
    b->setText(t);
    b->setProperty("tag", k);
    a->adjustSize();
    b->adjustSize();
    BUlozit->setEnabled(true);
}

// Numbers the slots from 0 in the order of the pool and stores each team under its number. Empty
// slots are counted but not written: tags 12, 0, 15 store team 12 at 0 and team 15 at 2.
void TPavouk::BUlozitClick()
{
    int slot = 0;
    for (QLabel* l : Nap) {
        if (!l->property("slot").toBool() || !l->isVisibleTo(Plocha))
            continue;
        if (const int t = l->property("tag").toInt(); t > 0)
            ZapisUmisteni(Ses(), PKodSouteze, t, slot);
        ++slot;
    }
    // The cached matches and teams still reflect the old placement, so both are dropped and the
    // teams loaded again before the redraw.
    Ses().Matches->ZrusZapasy();
    Ses().Teams->ZrusTymy();
    Ses().Teams->NactiTymy(PKodSouteze);
    BUlozit->setEnabled(false);
    Vykresli();
}

// Unlike moving slots, a seed is stored at once, without BUlozit. A cancelled dialog, an answer
// that yields no seed or a failed write leaves everything as it was.
void TPavouk::ZadejNasazeni(int bunka)
{
    QLabel* l = Nap[bunka];
    const int t = l->property("tag").toInt();
    QString odp;
    if (!InputQuery(QStringLiteral("Nasazení hráče"), Ses().Teams->VratJmenoTymu(t), odp))
        return;
    const std::optional<int> znacka = NasazeniZOdpovedi(odp);
    if (!znacka || !ZapisNasazeni(Ses(), PKodSouteze, t, *znacka))
        return;
    // The loaded team gets the new seed too, so the buffer agrees with the database without a
    // reload.
    if (JedenTym* j = Ses().Teams->VratInfoOTymuPodleKodu(t); j && j->Statistika)
        j->Statistika->Bil[1].SilaStart = static_cast<int16_t>(*znacka);
    QString text = Ses().Teams->VratJmenoTymu(t);
    if (*znacka > 0)
        text += QStringLiteral(" (") + SeedText(*znacka) + QLatin1Char(')');
    if (Zebr > 0 && Ses().Ladders) {
        // The rank is the one valid at the start of the competition, not today's; it is added only
        // if the player has one.
        const int r = Ses().Ladders->VratPoradi(Zebr, t, CompetitionStartDate(Ses(), PKodSouteze));
        if (r > 0)
            text += QStringLiteral(" [%1]").arg(r);
    }
    l->setText(text);
    l->adjustSize();
}

// The sign of the tag decides: a positive one is a team and opens its window, 0 does nothing, and
// a negative one is a match, so -4521 means match 4521. With CBEdit on, a match goes to the set
// entry or the odds; with it off, to the tips window.
void TPavouk::BunkaDoubleClick(int i)
{
    const int tag = Nap[i]->property("tag").toInt();
    if (tag > 0) {
        GoToCompetition(Ses(), PKodSouteze);
        if (SportHasPlayers(Ses(), PSport)) {
            if (auto* w = EnsureForm(TenisHraciFormNumber)) {
                if (auto* h = dynamic_cast<TTenisHraciOkno*>(w))
                    h->Vybrat = tag;
                w->show();
            }
        } else if (auto* w = EnsureForm(OTymuFormNumber)) {
            if (auto* o = dynamic_cast<TOTymuOkno*>(w)) {
                o->JednaSOutez = false;
                o->KodTymu = tag;
                o->KodSport = PSport;
                w->show();
                o->Aktivuj();
            }
        }
        return;
    }
    if (tag >= 0)
        return;
    const int zapas = -tag;
    if (CBEdit->isChecked()) {
        if (jeTenis(PSport)) {
            // Set scores go through the set entry; a stored result redraws the bracket.
            TZadaniSetu sety(this);
            sety.KZap = zapas;
            RunModal(&sety);
            // Closing the entry without saving leaves the bracket alone, and it also ends the
            // chain in which PoZadaniSetu opens one match after another.
            if (sety.Ulozeno)
                PoZadaniSetu(i, zapas);
            return;
        }
        const JedenZapas* z = Ses().Matches->VratZapasPodleKodu(zapas);
        ShowMatchOdds(Ses(), zapas, z ? z->Domaci : 0);
        return;
    }
    SetWaitCursor();
    if (QWidget* w = EnsureForm(TipovaniFormNumber)) {
        if (auto* t = dynamic_cast<TTipovaniOkno*>(w)) {
            t->TSouteze = Ses().Choice.Souteze;
            t->OtevriSpolu(zapas);
        }
        w->show();
    }
    SetDefaultCursor();
}

// Updates the drawing after a stored result without a full redraw, unless a new round arises. It
// relies on the layout placing the name that belongs to a result directly before it, in cell b -
// 1.
void TPavouk::PoZadaniSetu(int b, int zapas)
{
    TData& d = *Ses().Data;
    // In as-of-date mode a match dated after the chosen day counts as not played, even if a result
    // is stored.
    const bool odehrano = d.JdiNaZapas(zapas) && d.TabZapasy.field(QStringLiteral("Odehrano")).asBool()
                          && !(Ses().AsOfDateMode && d.TabZapasy.field(QStringLiteral("Datum")).asFloat() > Ses().AsOfDate);
    QLabel* vysledek = Nap[b];
    QLabel* domaci = b > 0 ? Nap[b - 1] : nullptr;
    if (odehrano) {
        vysledek->setText(SetScoresText(d.TabZapasy.field(QStringLiteral("Koment")), PSport));
        if (domaci) {
            const int dom = d.TabZapasy.field(QStringLiteral("KodDom")).asInt();
            domaci->setText(Ses().Teams->VratJmenoTymuSout(d.TabZapasy.field(QStringLiteral("Soutez")).asInt(), dom));
            domaci->setProperty("tag", dom);
        }
    } else {
        // This text marks an open match; the search at the end of the method looks for exactly
        // this string.
        vysledek->setText(QStringLiteral("???"));
        if (domaci) {
            domaci->clear();
            domaci->setProperty("tag", 0);
        }
    }
    vysledek->adjustSize();
    if (domaci)
        domaci->adjustSize();
    Ses().Matches->ZrusZapasy();
    // After the final nothing follows; otherwise the match entry creates the next round once
    // the round is complete.
    const bool finale = b == dalsiVolny_ - 1 && Model.PosledniKolo == -1;
    if (!finale) {
        if (auto* zadani = EnsureFormAs<TFormZadaniZapOkno>(FormZadaniZapFormNumber)) {
            if (zadani->DalsiKoloPavouka()) {
                // The new round needs the teams and parts read again. FormActivate alone would
                // just start the timer, so Vykresli is called as well, and the search below
                // already sees the new cells.
                Predelat = true;
                VyplnenaCast = -1;
                FormActivate();
                Vykresli();
            }
            zadani->ZrusZmenyZapasu();
        }
    }
    // The next unplayed match of the drawing, so the results go in one after another.
    for (int j = b + 1; j < dalsiVolny_; ++j)
        if (Nap[j]->isVisibleTo(Plocha) && Nap[j]->text() == QStringLiteral("???")) {
            BunkaDoubleClick(j);
            return;
        }
}

// The order is essential: the navigator moves the session's chosen row, PrevezmiSoutez copies it,
// and only then does FormActivate load the teams. The timer is stopped first, so that a pending
// redraw does not mix the two competitions.
void TPavouk::ZaPred(int smer)
{
    Cas->stop();
    if (Ses().Navigator.PrejdiNaSoutez)
        Ses().Navigator.PrejdiNaSoutez(smer);
    PrevezmiSoutez();
    Ses().Matches->ZrusZapasy();
    Predelat = true;
    VyplnenaCast = -1;
    FormActivate();
}

// Works like ZaPred, but goes to the competition named in SoutKval, which leads from the main draw
// to the qualification and back. With a code of 0 the row does not move and the same competition
// is loaded again.
void TPavouk::KvalClick()
{
    Cas->stop();
    zdb::Table* s = Ses().Choice.Souteze;
    if (!s || !s->hasRow())
        return;
    const int kval = s->field(QStringLiteral("SoutKval")).asInt();
    if (kval > 0 && Ses().Navigator.PrejdiNaSoutezKod)
        Ses().Navigator.PrejdiNaSoutezKod(kval);
    PrevezmiSoutez();
    Ses().Matches->ZrusZapasy();
    Predelat = true;
    FormActivate();
    Prekresli();
}

void TPavouk::TiskClick()
{
    QString odp = QStringLiteral("1");
    bool ok = InputQuery(QStringLiteral("Tisk pavouka"), QStringLiteral("Na kolik se má tisknout stránek ?"), odp);
    int stranek = ok ? odp.trimmed().toInt(&ok) : 1;
    // An answer that is not a number, or is below 1, counts as one page.
    if (!ok || stranek < 1)
        stranek = 1;
    PrintDevice& zarizeni = PrinterDevice();
    QString pdf;
    if (!zarizeni.available()) {
        // Without a printer the drawing goes to a PDF file, as the print dialog offers it.
        if (MessageDlg(QStringLiteral("Není nainstalována žádná tiskárna. Tisknout do souboru PDF?"), mtConfirmation,
                       mbYesNo) != mrYes)
            return;
        pdf = SaveFileDialog(QStringLiteral("PDF"), Ses().Folders.Data, QStringLiteral("PDF|*.pdf"));
        if (pdf.isEmpty())
            return;
        if (QFileInfo(pdf).suffix().isEmpty())
            pdf += QStringLiteral(".pdf");
    } else if (!PrinterSetupDialog(SystemPrinter())) {
        return;
    }
    if (!Tiskni(zarizeni, stranek, pdf))
        MessageDlg(QStringLiteral("Tisk se nepodařilo zahájit."), mtError, {mbOK});
}

namespace {

// A font of the settings in printer dots, no taller than `nejvys` dots.
PrintFont pismoTisku(const TPismo& p, int dpiY, int vychozi, double nejvys)
{
    QFont f(p.Name.isEmpty() ? QStringLiteral("Arial") : p.Name);
    const double body = p.Size > 0 ? p.Size : vychozi;
    // Points become dots through the resolution: 8 points at 600 dpi are 8 * 600 / 72, rounded to
    // 67. The limit nejvys can lower this, but at least 1 remains, since Qt rejects a pixel size
    // of 0.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(std::min(body * dpiY / 72.0, nejvys)))));
    f.setBold(p.Bold);
    f.setItalic(p.Italic);
    f.setUnderline(p.Underline);
    PrintFont pf;
    pf.font = f;
    pf.color = Qt::black;
    pf.ascent = QFontMetricsF(f).ascent();
    return pf;
}

}  // namespace

// Prints the last computed Rozvrh, scaled so that its width fits one page and its height is spread
// over the given number of pages. Returns false only if the document cannot be started.
bool TPavouk::Tiskni(PrintDevice& zarizeni, int stranek, const QString& pdf)
{
    const TNastaveni& st = Ses().Settings;
    stranek = std::max(stranek, 1);
    // The extent of the screen drawing.
    int prava = 0, dolni = 0;
    // The visible labels give the extent to be scaled; dalsiVolny_ limits the search to the cells
    // of the last drawing.
    for (int i = 0; i < dalsiVolny_; ++i)
        if (Nap[i]->isVisibleTo(Plocha)) {
            prava = std::max(prava, Nap[i]->geometry().right());
            dolni = std::max(dolni, Nap[i]->geometry().bottom());
        }
    if (auto* q = dynamic_cast<QtPrintDevice*>(&zarizeni))
        q->printer()->setPageOrientation(QPageLayout::Portrait);
    zarizeni.setOutput(pdf);
    if (!zarizeni.beginDoc())
        return false;
    PrintCanvas* platno = zarizeni.canvas();
    const int sirkaStr = zarizeni.pageWidth(), vyskaStr = zarizeni.pageHeight();
    // The margins are stored in centimetres, hence the division by 2.54.
    const int okrajX = static_cast<int>(std::lround(st.OkrajX * zarizeni.dpiX() / 2.54));
    const int okraj = static_cast<int>(std::lround(st.OkrajY * zarizeni.dpiY() / 2.54)) + 7;
    // The scale has an upper limit, so a small bracket is not blown up: 4400 usable dots over an
    // extent of 1000 would give 4.4 and are held at 3.5. In height all pages count together, so 2
    // pages of 3000 dots over 3000 give 2.0.
    Meritko.X = std::min(double(sirkaStr - 2 * okrajX) / (prava + 10), 3.5);
    Meritko.Y = std::min(double(stranek) * (vyskaStr - 2 * okraj) / (dolni + 10), 4.0);
    const PrintFont titul = pismoTisku(st.FontHlavicky, zarizeni.dpiY(), 10, 1e9);
    // Names keep the settings' size unless the first round's slots are closer than that.
    const PrintFont normal = pismoTisku(st.FontNormal, zarizeni.dpiY(), 8, std::max(st.PavoukVyska, 8) * Meritko.Y);
    PrintFont zvyrazneny = normal;
    zvyrazneny.font.setBold(true);
    zvyrazneny.font.setItalic(true);
    const int vyznacen = Vyznac->isChecked() ? zvolenyTym() : 0;
    const QSizeF velikostTitulu = zarizeni.textSize(titul.font, PNazevSouteze);
    platno->drawText((sirkaStr - velikostTitulu.width()) / 2, okraj - 7, PNazevSouteze, titul, 1, 1, 1e9);
    int okrajY = okraj + static_cast<int>(1.2 * velikostTitulu.height()) + 7;
    const int cara = std::max(1, zarizeni.dpiX() / 150);
    for (int i = 0; i < stranek; ++i) {
        // The whole bracket is drawn again on every page, moved up by the usable heights of the
        // pages before. With a page of 6600 dots and margins of 300, the second page is shifted by
        // 6000.
        const int posun = stranek == 1 ? 0 : (vyskaStr - 2 * okrajY) * i;
        auto X = [&](double x) { return static_cast<int>(std::lround(x * Meritko.X)) + okrajX; };
        auto Y = [&](double y) { return static_cast<int>(std::lround(y * Meritko.Y)) + okrajY - posun; };
        // Where the connector bends and where it ends, measured back from the next column: at a
        // scale of 3 these are 21 and 6 dots, which leaves a gap before the name.
        const int zalom = static_cast<int>(std::lround(7 * Meritko.X)), konec = static_cast<int>(std::lround(2 * Meritko.X));
        for (const TSpojnice& c : Rozvrh.Cary) {
            platno->drawLine(X(c.x1), Y(c.y1), X(c.x2) - zalom, Y(c.y1), cara);
            platno->drawLine(X(c.x2) - zalom, Y(c.y1), X(c.x2) - zalom, Y(c.y2), cara);
            platno->drawLine(X(c.x2) - zalom, Y(c.y2), X(c.x2) - konec, Y(c.y2), cara);
        }
        for (const TBunkaPavouka& b : Rozvrh.Bunky) {
            if (b.x < 0)
                continue;
            PrintFont f = vyznacen > 0 && b.Tag == vyznacen ? zvyrazneny : normal;
            f.color = b.Barva >= 0 ? QColor::fromRgb(static_cast<QRgb>(b.Barva)) : QColor(Qt::black);
            platno->drawText(X(b.x), b.Vysledek ? Y(b.y - 5) : Y(b.y - 3), b.Text, f, 1, 1, 1e9);
        }
        // The title's space belongs to the first page only.
        okrajY = okraj;
        if (i + 1 < stranek)
            zarizeni.newPage();
    }
    zarizeni.endDoc();
    Vykresli();
    return true;
}

// The table must stand on a valid row. JeduZUvodniho and Predelat are not touched, so a caller
// that opens the bracket has to set them itself, as the tournament window does.
void FillBracketFromSeason(TPavoukOkno& p, zdb::Table& s)
{
    p.PKodLigy = s.field(QStringLiteral("Liga")).asInt();
    p.PKodSouteze = s.field(QStringLiteral("Kod souteze")).asInt();
    p.PNazevSouteze = s.field(QStringLiteral("Nazev")).asString();
    p.PSport = s.field(QStringLiteral("KodSport")).asInt();
    p.PProstredi = s.field(QStringLiteral("Prostredi")).asBool();
    p.PDotace = s.field(QStringLiteral("Dotace")).asInt();
    p.PDelkaSouteze = s.field(QStringLiteral("DelkaSouteze")).asInt();
    p.PZapsanPavouk = s.field(QStringLiteral("ZapsanPavouk")).asBool();
    p.PZmenaVeSportu = s.field(QStringLiteral("ZmenaVeSportu")).asBool();
    p.PMaxDatum = s.field(QStringLiteral("MaxDatum")).asFloat();
}

// After this call EnsureForm(PavoukFormNumber) can supply the bracket, and other windows need to
// know just the TPavoukOkno interface.
void RegisterPavouk()
{
    RegisterFormFactory(PavoukFormNumber, [] { return new TPavouk; });
}
