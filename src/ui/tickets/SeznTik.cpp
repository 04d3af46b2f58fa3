/*
 * Runs the ticket window: a tree of series and tickets on one side, and on the other either the
 * current ticket with its items or the list of the series' tickets. The tree, the navigator and
 * the grids all move the cursors of the tables in one ticket store, so most paths meet in
 * JdiNaTiket, which selects, ZmenaSerie, which checks the password, and ZmenaTiketu, which reloads
 * the items, recounts and refreshes the display. Two flags mark changes made by code:
 * store_->DelamStrom while the tree or the cursors are being moved, and nastavuji_ while controls
 * are being filled. Texts worked out per item are cached in vypocty_ by item code.
 */
#include "ui/tickets/SeznTik.h"
#include "ui/common/ObnovaOken.h"
#include "ui/tickets/GrafTik.h"
#include "ui/tickets/TikCelkem.h"

#include "domain/tickets/KombinatModel.h"
#include "domain/tickets/Rozpis.h"
#include "domain/tickets/TicketCodes.h"
#include "domain/tickets/TicketEvaluation.h"
#include "domain/tickets/TicketStore.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EmptyHint.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Odds.h"
#include "store/Session.h"
#include "store/TicketRules.h"
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"
#include "ui/common/TiketZapas.h"
#include "ui/common/WindowPlacement.h"
#include "ui/shell/Heslo.h"
#include "ui/shell/dnes.h"
#include "ui/web/WebWindows.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Kept by the form storage from one run to the next.
const QStringList VlastnostiOkna = {
    QStringLiteral("MKody.Checked"),         QStringLiteral("MDatVis.Checked"),
    QStringLiteral("MCasVis.Checked"),       QStringLiteral("MZobrProgn.Checked"),
    QStringLiteral("MZobrTypSazky.Checked"), QStringLiteral("MRaditVlozeni.Checked"),
    QStringLiteral("MRaditZapasy.Checked"),  QStringLiteral("MRaditDatum.Checked"),
    QStringLiteral("MRaditKurs.Checked"),    QStringLiteral("MPoznamkaTiket.Checked"),
    QStringLiteral("MPoznamky.Checked"),     QStringLiteral("TUOpen.Down"),
    QStringLiteral("TUVyhrane.Down"),        QStringLiteral("TUProhrane.Down"),
    QStringLiteral("TUVse.Down"),
};

// The kind tabs in their order, with the kind each stands for.
struct TZalozka {
    const char* text;
    int druh;
};
// The position here is also the tab index. vytvorZalozky adds pages 0 to 8 in this order and gives
// each its own buttons, so an entry added or moved here needs the same change there.
constexpr TZalozka Zalozky[] = {
    {"AKU", DruhAku},   {"Komb.", DruhKombinator}, {"M Komb", DruhMaxiKombi}, {"Rozpis", DruhRozpis},
    {"Szift", DruhSift}, {"Super szift", DruhSuperSift}, {"Falc", DruhFalc},   {"Serie", DruhSerie},
    {"Rozpisy", DruhKatalog},
};

// The reverse lookup, from a kind to its tab. A kind that is not in the table falls back to tab 0,
// the plain accumulator, so the result can be passed to setCurrentIndex as it is.
int zalozkaDruhu(int druh)
{
    for (int i = 0; i < int(std::size(Zalozky)); ++i)
        if (Zalozky[i].druh == druh)
            return i;
    return 0;
}

// Bookmakers whose tickets can be placed on line.
const QStringList OnlineKancelare = {
    "bwin",        "STS",          "Milenium",    "Startip",    "DoxxBet",     "Gamebookers", "Fortuna",
    "William Hill", "Nike",        "Fortuna PL",  "Fortuna HR", "Betfair",     "Victory Tip", "Bet-At-Home",
    "SportingBet", "Stan James",   "BetClic",     "Betway",     "Bet24",       "Unibet",      "Bet365",
    "WorldBet",    "Fortuna SK",   "Chance",      "Vixbet",     "Ladbrokes",   "Tipsport",    "Tipsport SK",
    "Tipsport PL", "Sazka",        "Tipos",       "Toto-Mix",   "Synot Tip"};

// Hands back the same pointer with its own type, so that a widget can be created, named and stored
// in one expression. Some of these names, such as TUOpen and TUVse, appear again in
// VlastnostiOkna; rename both together.
template <class T> T* jmeno(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QToolButton* tlacitko(QWidget* rodic, const char* name, const QString& text, const QString& rada = {})
{
    auto* b = jmeno(new QToolButton(rodic), name);
    b->setText(text);
    if (!rada.isEmpty())
        b->setToolTip(rada);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

TSeznamTiketu::TSeznamTiketu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("SeznamTiketu"));
    setCaption(QStringLiteral("Kupony"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    resize(720, 560);
    store_ = std::make_unique<TTicketStore>(Ses());
    kombinator_ = std::make_unique<TKombinatorModel>(Ses());
    // The store and the calculation get plain pointers, while the window owns the models through
    // its smart pointers. A model must therefore not be replaced without setting these pointers
    // again.
    store_->Kombinator = kombinator_.get();
    rozpis_ = std::make_unique<TRozpisModel>(Ses());
    store_->Rozpis = rozpis_.get();
    systemy_ = std::make_unique<TSystemovyVypocet>(Ses(), kombinator_.get(), rozpis_.get());
    // Asks only for a window that exists already, so the question itself never opens the
    // combinator.
    store_->KombinatorViditelny = [] {
        QWidget* k = ExistingForm(KombinatorFormNumber);
        return k && k->isVisible();
    };
    store_->ObnovSoucty = [this] { UkazSoucty(); };
    // Tickets written by other windows (a match put on a ticket, a system written out): the
    // grids read them at once when shown, unless a row is being edited here.
    ObnovujPoZmenach(this, ::ZmenaTiketu, [this](int) {
        // A hidden window skips the refresh because FormShow reads the tree anew. An open edit in
        // any of the three tables also stops it, since rereading the rows would disturb what the
        // user is typing.
        if (!isVisible())
            return;
        for (zdb::Table* t : {&store_->SerieTik, &store_->TabSeznamTiketu, &store_->TabTiket})
            if (t->editing())
                return;
        for (DataGrid* g : {MrizkaTiketu, Mri})
            if (g)
                g->sync();
        UkazSoucty();
    });
    for (zdb::Table* t : {&store_->SerieTik, &store_->TabSeznamTiketu, &store_->TabTiket})
        t->setOwner(this);
    // The order matters: the controls must exist before nastavMrizku sets up the two grids and
    // before nactiVlastnosti restores the stored states. The panels are then hidden until a series
    // has been opened.
    vytvorOvladace();
    vytvorMenu();
    vytvorOnline();
    vytvorTisk();
    nastavMrizku();
    nactiVlastnosti();
    ukazPanely(false);
    FormCreate();
}

TSeznamTiketu::~TSeznamTiketu()
{
    OdznacFormular(SeznamTiketuFormNumber);
}

// ---------------------------------------------------------------- controls

void TSeznamTiketu::vytvorOvladace()
{
    auto* hlavni = new QHBoxLayout(this);
    hlavni->setContentsMargins(2, 2, 2, 2);
    auto* delic = new QSplitter(Qt::Horizontal, this);
    hlavni->addWidget(delic);

    // The series panel.
    PanSer = jmeno(new QWidget(delic), "PanSer");
    auto* ser = new QVBoxLayout(PanSer);
    ser->setContentsMargins(0, 0, 0, 0);
    auto* serTl = new QHBoxLayout;
    BNovaSerie = jmeno(new QPushButton(QStringLiteral("Nowa seria"), PanSer), "BNovaSerie");
    BSmazSerii = jmeno(new QPushButton(QStringLiteral("Usuń serię"), PanSer), "BSmazSerii");
    serTl->addWidget(BNovaSerie);
    serTl->addWidget(BSmazSerii);
    ser->addLayout(serTl);
    auto* filtr = new QHBoxLayout;
    ZobrazVse = tlacitko(PanSer, "ZobrazVse", QStringLiteral("∞"),
                         QStringLiteral("Pokaże wszystkie kupony (bez ograniczeń w Konfiguracji)"));
    ZobrazVse->setCheckable(true);
    TUOpen = tlacitko(PanSer, "TUOpen", QStringLiteral("?"), QStringLiteral("Nieroztrzygnięte"));
    TUVyhrane = tlacitko(PanSer, "TUVyhrane", QStringLiteral("+"), QStringLiteral("Trafiony"));
    TUProhrane = tlacitko(PanSer, "TUProhrane", QStringLiteral("-"), QStringLiteral("Przegrane"));
    TUVse = tlacitko(PanSer, "TUVse", QStringLiteral("wszystko"));
    // One of the four filters is down at any time. NactiStrom relies on that: it tests the first
    // three and takes everything else as the full list. ZobrazVse stays outside the group because
    // it lifts the limit on the number of tickets and can be combined with any filter.
    FiltrStromu = new QButtonGroup(this);
    FiltrStromu->setExclusive(true);
    for (QToolButton* b : {TUOpen, TUVyhrane, TUProhrane, TUVse}) {
        b->setCheckable(true);
        FiltrStromu->addButton(b);
    }
    TUVse->setChecked(true);
    filtr->addWidget(ZobrazVse);
    for (QToolButton* b : {TUOpen, TUVyhrane, TUProhrane, TUVse})
        filtr->addWidget(b);
    filtr->addStretch();
    ser->addLayout(filtr);
    Strom = jmeno(new QTreeWidget(PanSer), "Strom");
    Strom->setHeaderHidden(true);
    Strom->setRootIsDecorated(false);
    Strom->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ser->addWidget(Strom);
    PanSer->setMinimumWidth(200);

    // The right side: the ticket toolbar, then the overview or the list.
    auto* prava = new QWidget(delic);
    auto* pr = new QVBoxLayout(prava);
    pr->setContentsMargins(0, 0, 0, 0);
    auto* lista = new QHBoxLayout;
    ZobrS = tlacitko(prava, "ZobrS", QStringLiteral("Seria"), QStringLiteral("Seria kuponów"));
    ZobrS->setCheckable(true);
    ZobrS->setChecked(true);
    BSeznam = tlacitko(prava, "BSeznam", QStringLiteral("Spis"), QStringLiteral("Spis kuponów"));
    BSeznam->setCheckable(true);
    BSez = tlacitko(prava, "BSez", QStringLiteral("Przeglądaj"), QStringLiteral("Przeglądaj"));
    auto* vyhodnotit = tlacitko(prava, "BVyhodnotitVse", QStringLiteral("Podlicz wszystkie"),
                                QStringLiteral("Podliczy wszystkie kupony"));
    auto* projekt = tlacitko(prava, "BProjekt", QStringLiteral("Projekt kuponu"));
    auto* zapisz = tlacitko(prava, "BZapisz", QStringLiteral("Zapisz"));
    auto* wybierz = tlacitko(prava, "BWybierz", QStringLiteral("Wybierz"));
    BDruk = tlacitko(prava, "BDruk", QStringLiteral("Druk"));
    auto* druk = BDruk;
    auto* graf = tlacitko(prava, "BGraf", QStringLiteral("Graf"));
    SpeedButton15 = tlacitko(prava, "SpeedButton15", QStringLiteral("Menu"));
    for (QToolButton* b : {ZobrS, BSeznam, BSez, vyhodnotit, projekt, zapisz, wybierz, druk, graf, SpeedButton15})
        lista->addWidget(b);
    lista->addStretch();
    pr->addLayout(lista);
    // Commands that open windows of their own: enabled once those windows are registered.
    connect(druk, &QToolButton::clicked, this, [this] { TiskTiketu(); });
    graf->setEnabled(FormFactoryRegistered(GrafTiketuFormNumber));
    connect(graf, &QToolButton::clicked, this, [this] {
        if (QWidget* w = EnsureForm(GrafTiketuFormNumber)) {
            ZobrazGraf();
            w->show();
        }
    });
    connect(projekt, &QToolButton::clicked, this, [this] { ProjektKuponuClick(); });
    connect(vyhodnotit, &QToolButton::clicked, this, [this] { Vyhodnotittikety1Click(); });
    connect(zapisz, &QToolButton::clicked, this, [this] { ZapiszClick(); });
    connect(wybierz, &QToolButton::clicked, this, [this] { WybierzClick(); });
    connect(ZobrS, &QToolButton::toggled, this, [this](bool d) { ZobrSClick(d); });
    connect(BSeznam, &QToolButton::toggled, this, [this](bool d) { BSeznamClick(d); });

    // The overview of the current ticket.
    PanelSPrehledem = jmeno(new QWidget(prava), "PanelSPrehledem");
    // The hint shares the panel with the ticket's controls. ukazPanely hides those controls one by
    // one and leaves this widget alone, so that the panel can still say why it is empty.
    PrazdnyPrehled = new EmptyHint(PanelSPrehledem);
    auto* pp = new QVBoxLayout(PanelSPrehledem);
    pp->setContentsMargins(0, 0, 0, 0);
    auto* radek1 = new QHBoxLayout;
    DBText5 = jmeno(new QLabel(PanelSPrehledem), "DBText5");
    QFont tucne = DBText5->font();
    tucne.setBold(true);
    DBText5->setFont(tucne);
    DBVklad = jmeno(new QLineEdit(PanelSPrehledem), "DBVklad");
    DBVklad->setMaximumWidth(70);
    MP = jmeno(new QLabel(PanelSPrehledem), "MP");
    Shape1 = tlacitko(PanelSPrehledem, "Shape1", QStringLiteral("●"), QStringLiteral("Najlepszy kurs kuponu"));
    Shape1->setStyleSheet(QStringLiteral("QToolButton { color: #1a9a2a; font-size: 14pt; }"));
    DBText2 = jmeno(new QLabel(PanelSPrehledem), "DBText2");
    DBText2->setToolTip(QStringLiteral("Zysk / przegrana"));
    DBText2->setFont(tucne);
    LAKU = jmeno(new QLabel(PanelSPrehledem), "LAKU");
    Bon = jmeno(new QDoubleSpinBox(PanelSPrehledem), "Bon");
    Bon->setToolTip(QStringLiteral("Bonifikata"));
    Bon->setSingleStep(0.1);
    Bon->setDecimals(2);
    Bon->setRange(0, 99);
    DBDatum = jmeno(new QDateEdit(PanelSPrehledem), "DBDatum");
    DBDatum->setCalendarPopup(true);
    DBDatum->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    DBNav = jmeno(new zui::DBNavigator(PanelSPrehledem), "DBNav");
    DBNav->setVisibleButtons({zui::DBNavigator::nbFirst, zui::DBNavigator::nbPrior, zui::DBNavigator::nbNext,
                              zui::DBNavigator::nbLast, zui::DBNavigator::nbInsert, zui::DBNavigator::nbDelete});
    radek1->addWidget(DBText5);
    radek1->addWidget(DBVklad);
    radek1->addWidget(MP);
    radek1->addWidget(Shape1);
    radek1->addStretch();
    radek1->addWidget(DBText2);
    radek1->addWidget(LAKU);
    radek1->addWidget(Bon);
    radek1->addWidget(DBDatum);
    radek1->addWidget(DBNav);
    pp->addLayout(radek1);

    // The tabs are created as children of PanelSPrehledem, so the panel has to be there before
    // this call.
    PanDruh = vytvorZalozky();
    pp->addWidget(PanDruh);

    Dolni = jmeno(new QWidget(PanelSPrehledem), "Dolni");
    auto* dl = new QHBoxLayout(Dolni);
    dl->setContentsMargins(2, 0, 2, 0);
    PotZisk = jmeno(new QLabel(Dolni), "PotZisk");
    LKurs = jmeno(new QLabel(Dolni), "LKurs");
    LKurs->setFont(tucne);
    DBText4 = jmeno(new QLabel(Dolni), "DBText4");
    DBText4->setToolTip(QStringLiteral("Ilość spotkań"));
    dl->addWidget(PotZisk);
    dl->addStretch();
    dl->addWidget(new QLabel(QStringLiteral("Kurs:"), Dolni));
    dl->addWidget(LKurs);
    dl->addWidget(DBText4);
    pp->addWidget(Dolni);

    PZaTiketem = jmeno(new QWidget(PanelSPrehledem), "PZaTiketem");
    auto* pz = new QVBoxLayout(PZaTiketem);
    pz->setContentsMargins(0, 0, 0, 0);
    DBMemo2 = jmeno(new QPlainTextEdit(PZaTiketem), "DBMemo2");
    DBMemo2->setToolTip(QStringLiteral("Notatka do kuponu"));
    DBMemo2->setMaximumHeight(48);
    pz->addWidget(DBMemo2);
    pp->addWidget(PZaTiketem);
    PZaTiketem->hide();

    Prvni = jmeno(new QWidget(PanelSPrehledem), "Prvni");
    auto* pv = new QVBoxLayout(Prvni);
    pv->setContentsMargins(0, 0, 0, 0);
    auto* polTl = new QHBoxLayout;
    auto* novy = tlacitko(Prvni, "BNovyTyp", QStringLiteral("Nowy typ"));
    auto* smaz = tlacitko(Prvni, "BUsunTyp", QStringLiteral("Usuń typ"));
    SpeedButton12 = tlacitko(Prvni, "SpeedButton12", QStringLiteral("Kod"), QStringLiteral("Dodaj spot. według kodu"));
    auto* podlicz = tlacitko(Prvni, "BPodlicz", QStringLiteral("Podlicz"), QStringLiteral("Podlicz aktualny kupon"));
    auto* koment = tlacitko(Prvni, "SpeedButton13", QStringLiteral("Komentarz"), QStringLiteral("Komentarz do typów"));
    for (QToolButton* b : {novy, smaz, SpeedButton12, podlicz, koment})
        polTl->addWidget(b);
    polTl->addStretch();
    SpeedButton17 = tlacitko(Prvni, "SpeedButton17", QStringLiteral("Ustawienie druku"),
                             QStringLiteral("Nagłówek drukowanego kuponu bukmachera"));
    BWeb = tlacitko(Prvni, "BWeb", QStringLiteral("WWW"), QStringLiteral("Strona wybranego bukmachera"));
    BOnline = tlacitko(Prvni, "BOnline", QStringLiteral("Live kupon"), QStringLiteral("Spotkania kuponu na żywo"));
    BObstawOnline = jmeno(new QPushButton(QStringLiteral("Obstaw"), Prvni), "BObstawOnline");
    for (QWidget* b : std::initializer_list<QWidget*>{SpeedButton17, BWeb, BOnline, BObstawOnline})
        polTl->addWidget(b);
    pv->addLayout(polTl);
    Mri = jmeno(new DataGrid(Prvni), "Mri");
    pv->addWidget(Mri, 1);
    TXTSoutez = jmeno(new QLabel(Prvni), "TXTSoutez");
    pv->addWidget(TXTSoutez);
    pp->addWidget(Prvni, 1);
    connect(novy, &QToolButton::clicked, this, [this] { NovyTypClick(); });
    connect(smaz, &QToolButton::clicked, this, [this] { SmazTypClick(); });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { PKodClick(); });
    connect(podlicz, &QToolButton::clicked, this, [this] { PodliczClick(); });
    connect(koment, &QToolButton::clicked, this, [this] { Komentktipu1Click(); });

    pr->addWidget(PanelSPrehledem, 1);

    // The list of the series' tickets.
    PanelSeSeznamem = jmeno(new QWidget(prava), "PanelSeSeznamem");
    auto* ps = new QVBoxLayout(PanelSeSeznamem);
    ps->setContentsMargins(0, 0, 0, 0);
    MrizkaTiketu = jmeno(new DataGrid(PanelSeSeznamem), "MrizkaTiketu");
    ps->addWidget(MrizkaTiketu, 1);
    DBMemo1 = jmeno(new QPlainTextEdit(PanelSeSeznamem), "DBMemo1");
    DBMemo1->setMaximumHeight(48);
    ps->addWidget(DBMemo1);
    auto* sc = new QHBoxLayout;
    Celkem = jmeno(new QLabel(QStringLiteral("W sumie"), PanelSeSeznamem), "Celkem");
    BTrafiony = jmeno(new QPushButton(QStringLiteral("&Trafiony"), PanelSeSeznamem), "BTrafiony");
    BNietrafiony = jmeno(new QPushButton(QStringLiteral("&Nietrafiony"), PanelSeSeznamem), "BNietrafiony");
    sc->addWidget(Celkem);
    sc->addStretch();
    sc->addWidget(BTrafiony);
    sc->addWidget(BNietrafiony);
    ps->addLayout(sc);
    pr->addWidget(PanelSeSeznamem, 1);
    PanelSeSeznamem->hide();
    connect(BTrafiony, &QPushButton::clicked, this, [this] { TrafionyClick(); });
    connect(BNietrafiony, &QPushButton::clicked, this, [this] { NietrafionyClick(); });

    // The match note.
    TBPoznamka = jmeno(new QWidget(prava), "TBPoznamka");
    TBPoznamka->setWindowTitle(QStringLiteral("Notatka do spotkania"));
    auto* tp = new QHBoxLayout(TBPoznamka);
    tp->setContentsMargins(0, 0, 0, 0);
    Poznamka = jmeno(new QPlainTextEdit(TBPoznamka), "Poznamka");
    Poznamka->setMaximumHeight(60);
    BUlozKoment = jmeno(new QPushButton(QStringLiteral("OK"), TBPoznamka), "BUlozKoment");
    BZpetKoment = jmeno(new QPushButton(QStringLiteral("Wstecz"), TBPoznamka), "BZpetKoment");
    tp->addWidget(new QLabel(QStringLiteral("Notatka do spotkania"), TBPoznamka));
    tp->addWidget(Poznamka, 1);
    tp->addWidget(BUlozKoment);
    tp->addWidget(BZpetKoment);
    pr->addWidget(TBPoznamka);
    TBPoznamka->hide();
    connect(BUlozKoment, &QPushButton::clicked, this, [this] { BUlozKomentClick(); });
    connect(BZpetKoment, &QPushButton::clicked, this, [this] { BZpetKomentClick(); });
    Poznamka->installEventFilter(this);

    delic->setStretchFactor(0, 0);
    delic->setStretchFactor(1, 1);
    delic->setSizes({200, 520});

    // Bindings.
    zdrojTiketu_ = new zui::DataSource(&store_->TabSeznamTiketu, this);
    zdrojPolozek_ = new zui::DataSource(&store_->TabTiket, this);
    new zui::DBEditBinder(zdrojTiketu_, QStringLiteral("NVklad"), DBVklad);
    // Both memos edit the same field of the same record. ukazPanely shows either the overview or
    // the list, never both, so only one of the two is in view at a time.
    new zui::DBMemoBinder(zdrojTiketu_, QStringLiteral("POZNAMKA"), DBMemo2);
    new zui::DBMemoBinder(zdrojTiketu_, QStringLiteral("POZNAMKA"), DBMemo1);
    new zui::DBDateBinder(zdrojTiketu_, QStringLiteral("DatumPodani"), DBDatum);
    DBNav->setDataSource(zdrojTiketu_);
    // Insert and delete are carried out by the store, and false tells the navigator that the
    // button has been dealt with. An insert refreshes the tree through obnovUzelTiketu, which
    // finds that the current node is not the new ticket and reloads; a delete reloads it directly.
    // Other buttons return true and move the cursor in the usual way.
    DBNav->beforeAction = [this](zui::DBNavigator::Button b) {
        if (b == zui::DBNavigator::nbInsert) {
            store_->PridejTiket();
            obnovUzelTiketu();
            ZmenaTiketu();
            return false;
        }
        if (b == zui::DBNavigator::nbDelete) {
            if (MessageDlg(QStringLiteral("Opravdu chcete vymazat tento tiket ?"), mtConfirmation, {mbYes, mbNo}) == mrYes) {
                store_->SmazTiket();
                NactiStrom();
                ZmenaTiketu();
            }
            return false;
        }
        return true;
    };
    // After a move the items still belong to the ticket left behind, so they are reread before
    // ZmenaTiketu shows the new one.
    DBNav->onClick = [this](zui::DBNavigator::Button) {
        store_->ObnovPolozky();
        ZmenaTiketu();
    };
    connect(DBVklad, &QLineEdit::editingFinished, this, [this] { ulozTiket(); });
    // obnovPrehled fills the bound date under nastavuji_. Without the test, merely showing another
    // ticket would count as an edit, save it and rebuild its tree node. The node is refreshed
    // because its text contains the date.
    connect(DBDatum, &QDateEdit::dateChanged, this, [this] {
        if (!nastavuji_)
            ulozTiket(), obnovUzelTiketu();
    });
    // The bonus has no binder, so the value is written into the record by hand: the table is put
    // into edit mode if it is not there yet, and ulozTiket posts it. Values set by obnovPrehled
    // are ignored through nastavuji_.
    connect(Bon, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (nastavuji_ || store_->KodTiketu() <= 0)
            return;
        zdb::Table& t = store_->TabSeznamTiketu;
        if (!t.editing())
            t.edit();
        t.field(QStringLiteral("BONIFIKACE")).setFloat(v);
        ulozTiket();
    });

    connect(BNovaSerie, &QPushButton::clicked, this, [this] { NovaSerieClick(); });
    connect(BSmazSerii, &QPushButton::clicked, this, [this] { SmazSeriiClick(); });
    connect(ZobrazVse, &QToolButton::toggled, this, [this] { NactiStrom(); });
    connect(FiltrStromu, &QButtonGroup::buttonClicked, this, [this] { TUVseClick(); });
    // A top node carries the code of a series and a child the code of a ticket. Clicking a series
    // passes -1, which JdiNaTiket takes as its last ticket. Selections made by code run under
    // DelamStrom and are ignored here.
    connect(Strom, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* u) {
        if (store_->DelamStrom || !u)
            return;
        const QTreeWidgetItem* rodic = u->parent();
        if (rodic)
            JdiNaTiket(rodic->data(0, Qt::UserRole).toInt(), u->data(0, Qt::UserRole).toInt());
        else
            JdiNaTiket(u->data(0, Qt::UserRole).toInt(), -1);
    });
    connect(Strom, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* u) {
        // A protected series opens only once its password was given.
        const int kod = u->data(0, Qt::UserRole).toInt();
        if (!u->parent() && store_->MaHeslo(kod) && !LHesla.contains(kod))
            u->setExpanded(false);
    });
    connect(Shape1, &QToolButton::pressed, this, [this] { Shape1MouseDown(); });
}

// "Zlicz": the system sheet of the ticket.
void TSeznamTiketu::zlicz()
{
    // The ticket is posted first so that the sheet reads what is on the screen, and the ticket
    // number is set before Nacti loads by it. The form is handed over as a TRozpisOkno, hence the
    // cast to reach the widget that has to be shown.
    if (auto* r = EnsureFormAs<TRozpisOkno>(RozpisFormNumber)) {
        ulozTiket();
        r->CisloTiketu = store_->KodTiketu();
        if (auto* w = dynamic_cast<QWidget*>(r))
            w->show();
        r->Nacti();
    }
}

// Builds the kind tabs, one page for each entry of Zalozky. stranka appends its page as the next
// tab and only takes the label from the index, so the pages must be created in rising order
// without gaps for tab index and kind to agree.
QWidget* TSeznamTiketu::vytvorZalozky()
{
    auto* panel = jmeno(new QWidget(PanelSPrehledem), "PanDruh");
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    TypTiketu = jmeno(new QTabWidget(panel), "TypTiketu");
    l->addWidget(TypTiketu);
    auto stranka = [&](int i) {
        auto* w = new QWidget(TypTiketu);
        w->setObjectName(QStringLiteral("Zalozka%1").arg(i));
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(4, 2, 4, 2);
        TypTiketu->addTab(w, QString::fromUtf8(Zalozky[i].text));
        return h;
    };
    auto tl = [this](QHBoxLayout* h, const char* name, const QString& text, const QString& rada, std::function<void()> f) {
        auto* b = jmeno(new QPushButton(text, TypTiketu), name);
        if (!rada.isEmpty())
            b->setToolTip(rada);
        h->addWidget(b);
        connect(b, &QPushButton::clicked, this, [f] { f(); });
        return b;
    };
    QHBoxLayout* h = stranka(0);
    h->addWidget(new QLabel(QStringLiteral("Kupon zwykły (akumulator)"), TypTiketu));
    h->addStretch();
    h = stranka(1);
    tl(h, "BKombinace", QStringLiteral("Kombinacje"), {}, [this] { OtevriKombinator(DruhKombinator); });
    tl(h, "BSkupiny", QStringLiteral("Grupy"), QStringLiteral("Utwórz grupy"), [this] { BSkupinyClick(); });
    h->addStretch();
    h = stranka(2);
    tl(h, "BMaxiKombi", QStringLiteral("Kombinacje"), {}, [this] { OtevriKombinator(DruhMaxiKombi); });
    tl(h, "BSkupinyM", QStringLiteral("Grupy"), QStringLiteral("Utwórz grupy"), [this] { BSkupinyClick(); });
    OznPismeno = jmeno(new QLineEdit(QStringLiteral("A"), TypTiketu), "OznPismeno");
    OznPismeno->setMaximumWidth(28);
    auto* nahoru = tlacitko(TypTiketu, "PosunPismenoUp", QStringLiteral("▲"));
    auto* dolu = tlacitko(TypTiketu, "PosunPismenoDown", QStringLiteral("▼"));
    LSkupina = jmeno(new QLabel(TypTiketu), "LSkupina");
    h->addWidget(OznPismeno);
    h->addWidget(nahoru);
    h->addWidget(dolu);
    h->addWidget(LSkupina);
    h->addStretch();
    connect(OznPismeno, &QLineEdit::editingFinished, this, [this] { OznPismenoExit(); });
    connect(nahoru, &QToolButton::clicked, this, [this] { PosunPismeno(1); });
    connect(dolu, &QToolButton::clicked, this, [this] { PosunPismeno(-1); });
    h = stranka(3);
    tl(h, "BRozpis", QStringLiteral("Rozpis"), {}, [this] { OtevriKombinator(DruhRozpis); });
    h->addStretch();
    h = stranka(4);
    tl(h, "BSift", QStringLiteral("Szift"), {}, [this] { OtevriKombinator(DruhSift); });
    h->addStretch();
    h = stranka(5);
    tl(h, "BSuperSift", QStringLiteral("Superszift"), {}, [this] { OtevriKombinator(DruhSuperSift); });
    h->addStretch();
    h = stranka(6);
    tl(h, "BFalc", QStringLiteral("Falc"), {}, [this] { OtevriKombinator(DruhFalc); });
    h->addStretch();
    h = stranka(7);
    SerVyhra = jmeno(new QSpinBox(TypTiketu), "SerVyhra");
    SerVyhra->setToolTip(QStringLiteral("Zysk z zakładów Serie"));
    SerVyhra->setRange(0, 999999);
    h->addWidget(SerVyhra);
    // Works out a stake, asks the user and only then writes it. When the calculation fails, its
    // message is shown and the ticket stays as it was; a No leaves it untouched too. Saving
    // through ulozTiket posts the record and refreshes the overview.
    auto vkladSerie = [this](const QString& jmeno) {
        const TVkladSerie v = VkladSerie(*store_, jmeno, SerVyhra->value());
        if (!v.Ok) {
            MessageDlg(v.Chyba, mtWarning, {mbOK});
            return;
        }
        if (MessageDlg(v.Otazka, mtConfirmation, {mbYes, mbNo}) == mrYes) {
            zdb::Table& t = store_->TabSeznamTiketu;
            t.edit();
            t.field(QStringLiteral("NVklad")).setFloat(v.Vklad);
            ulozTiket();
        }
    };
    // The team name is looked up at the click and not when the button is made, so it belongs to
    // the ticket that is current at that moment.
    tl(h, "BDom", QStringLiteral("Dom"), {}, [this, vkladSerie] { vkladSerie(JmenoSerie(*store_, true)); });
    tl(h, "BHos", QStringLiteral("Hos"), {}, [this, vkladSerie] { vkladSerie(JmenoSerie(*store_, false)); });
    tl(h, "BWSumie", QStringLiteral("W sumie"), {}, [vkladSerie] { vkladSerie(QString()); });
    h->addStretch();
    connect(SerVyhra, &QSpinBox::valueChanged, this, [this](int v) { SerVyhraChange(v); });
    h = stranka(8);
    // The local variable hides the method of the same name, which is why the lambda has to write
    // this->zlicz().
    auto* zlicz = tl(h, "BZlicz", QStringLiteral("Zlicz"), {}, [this] { this->zlicz(); });
    zlicz->setEnabled(FormFactoryRegistered(RozpisFormNumber));
    auto* katalog = tl(h, "BRozpisy", QStringLiteral("Rozpisy"), {}, [] {
        // 130 is the number that Rozpisy.h declares as RozpisyFormNumber. The button below is
        // enabled only if a factory is registered under it.
        if (QWidget* w = EnsureForm(130))
            w->show();
    });
    katalog->setEnabled(FormFactoryRegistered(130));
    tl(h, "BSkupinyR", QStringLiteral("Grupy"), QStringLiteral("Utwórz grupy dla zaznaczonych spotkań"),
       [this] { BSkupinyClick(); });
    h->addStretch();
    // Caps the tabs at the height they ask for, so that spare room in the window goes to the item
    // grid.
    TypTiketu->setMaximumHeight(TypTiketu->sizeHint().height());
    // Connected after the pages are in place, because a tab widget reports a change of index when
    // it receives its first page. During loading nastavuji_ is up, so only a tab chosen by the
    // user changes the ticket's kind.
    connect(TypTiketu, &QTabWidget::currentChanged, this, [this](int i) {
        if (!nastavuji_)
            NastavTypTiketu(Zalozky[i].druh);
    });
    return panel;
}

void TSeznamTiketu::nastavMrizku()
{
    // The rest of the code addresses these columns by bare position: 0 is the mark, 6 the tip, 7
    // the odds, 8 the state, 11 the AKU or stake column, 14 the item code, 15 the bet type and 18
    // the goals. Append new columns at the end; one put in the middle would shift the display,
    // colour, edit and sort handlers below.
    const QList<DataGridColumn> sloupce = {
        {QStringLiteral("OznaceniZap"), QStringLiteral("Zn"), 28},
        {QStringLiteral("CISLOUDALOSTI"), QStringLiteral("Nr"), 44},
        {QStringLiteral("DATUM"), QStringLiteral("Data"), 70},
        {QStringLiteral("Cas"), QStringLiteral("Czas"), 44},
        {QStringLiteral("DOMACI"), QStringLiteral("Gospodarze"), 130},
        {QStringLiteral("HOSTE"), QStringLiteral("Goście"), 130},
        {QStringLiteral("Tip"), QStringLiteral("Typ"), 34, Qt::AlignCenter, true, false,
         {"1", "10", "0", "02", "2", "12"}},
        {QStringLiteral("KURS"), QStringLiteral("Kurs"), 46, Qt::AlignRight},
        {QStringLiteral("STAV"), QStringLiteral("Stan"), 34, Qt::AlignCenter, true, false, {"T", "N", "-"}},
        {QStringLiteral("KursSkupina"), QStringLiteral("K Sk"), 44, Qt::AlignRight, true, true},
        {QStringLiteral("KONSTANTA"), QStringLiteral("Kon"), 32, Qt::AlignCenter, true, false, {"T", "N"}},
        {QStringLiteral("ODAKO"), QStringLiteral("AKO"), 34, Qt::AlignRight},
        {QStringLiteral("Prognoza"), QStringLiteral("Progn."), 44, Qt::AlignRight, true, true},
        {QStringLiteral("TT"), QStringLiteral("Typ"), 70, Qt::AlignLeft, true, true},
        {QStringLiteral("KODUDALOSTI"), QStringLiteral("Kod"), 40, Qt::AlignRight, false, true},
        {QStringLiteral("TypSazky"), QStringLiteral("Typ"), 30, Qt::AlignRight, false, true},
        {QStringLiteral("Posledni"), QStringLiteral("Posledni"), 30, Qt::AlignLeft, false, true},
        {QStringLiteral("KODZAPASU"), QStringLiteral("Spotkanie"), 50, Qt::AlignRight, false, true},
        {QStringLiteral("PGolu"), QStringLiteral("Gole"), 40},
    };
    Mri->setColumns(sloupce);
    Mri->setTable(&store_->TabTiket);
    Mri->setRowSelect(true);
    Mri->setMultiSelect(true);
    Mri->setEditable(true);
    ApplyDBGridLook(*Mri);
    // Hidden columns are still read through rawText: 14 identifies the item of a row and 15 gives
    // its bet type. Column 18 comes back when polozkaZmenena meets a goal tip.
    for (int c : {14, 15, 16, 17, 18})
        Mri->hideColumn(c);
    Mri->onGetDisplText = [this](int col, int row, QString& text) {
        // Runs for each painted cell, so columns without a computed text leave at once, before the
        // item is looked up. Column 6 keeps its own text and only gains an exclamation mark for an
        // item with a comment; the other four are replaced.
        if (col != 9 && col != 12 && col != 13 && col != 16 && col != 6)
            return;
        const int kod = kodPolozkyRadku(row);
        if (kod <= 0)
            return;
        const TVypocteno& v = Vypocti(kod);
        switch (col) {
        case 6:
            if (v.Komentar)
                text += QLatin1Char('!');
            break;
        case 9: text = v.KursSkupina; break;
        case 12: text = v.Prognoza; break;
        case 13: text = v.TT; break;
        case 16: text = v.Posledni ? QStringLiteral("T") : QString(); break;
        default: break;
        }
    };
    Mri->onGetCellColor = [this](int row, int col, GridCell& cell) {
        if (cell.state.fixed)
            return;
        // Data cells are black on the window colour, whatever colour the grid itself has.
        if (!cell.state.selected && !cell.state.focused) {
            cell.background = QApplication::palette().color(QPalette::Base);
            cell.fontColor = Qt::black;
        }
        // The colours are laid on in order and the later ones win. The state cell gets its own
        // colour, the other cells of an N row a pale red, and the tip cell of a bet type above 1
        // finally replaces that tint with the button colour and turns bold. Selected rows keep
        // their selection colour outside the state column.
        const QString stav = Mri->rawText(8, row);
        if (col == 8) {
            if (stav == u"A" || stav == u"1")
                cell.background = QColor(170, 225, 170);
            else if (stav == u"N" || stav == u"0")
                cell.background = QColor(240, 160, 160);
            else
                cell.background = QColor(225, 225, 232);
        } else if (stav == u"N" && !cell.state.selected) {
            cell.background = QColor(255, 222, 222);
        }
        if (col == 6 && Mri->rawText(15, row).toInt() > 1) {
            cell.font.setBold(true);
            if (!cell.state.selected)
                cell.background = QApplication::palette().button().color();
        }
    };
    // The current row is drawn like a selected one even if it is not part of the multiple
    // selection, so the cursor stays visible.
    Mri->onGetCellGradient = [this](int row, int, GridCell& cell) {
        if (!cell.state.fixed)
            GradientRadku(cell, cell.state.selected || row == Mri->row() || Mri->isRowSelected(row));
    };
    Mri->onDrawCell = [this](QPainter& p, int col, int row, const QRect& r, const GridCellState& st) {
        Q_UNUSED(col);
        if (st.fixed)
            return;
        const int kod = kodPolozkyRadku(row);
        // Draws a line under the last row of each run of equal marks, as found by Vypocti, which
        // separates the groups. The painter's state is saved and restored so that the pen does not
        // leak into the next cell.
        if (kod > 0 && Vypocti(kod).Posledni) {
            p.save();
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.restore();
        }
    };
    Mri->onKeyDown = [this](QKeyEvent* e) {
        switch (e->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home:
        case Qt::Key_End:
            // Moving without Shift drops the multiple selection, while Shift keeps it so that it
            // can be extended. The handler returns false in every case, as it does not replace the
            // movement itself.
            if (!(e->modifiers() & Qt::ShiftModifier))
                Mri->clearRowSelection();
            break;
        default: break;
        }
        return false;
    };
    // Typed tips, states, odds and event numbers go through the item rules.
    Mri->onEditCell = [this](int col, const QString& text) {
        // Only number, tip, odds and state have rules of their own; for other columns false leaves
        // the edit to the grid. The rules work on the current record of the store's item table and
        // may leave it in edit mode, so the post follows here.
        if (col != 1 && col != 6 && col != 7 && col != 8)
            return false;
        zdb::Table& p = store_->TabTiket;
        try {
            QString chyba;
            if (col == 6)
                ZadejTip(*store_, text);
            else if (col == 8)
                ZadejStav(*store_, text);
            else if (col == 1)
                ZadejCisloUdalosti(*store_, text);
            else if (!ZadejKurs(*store_, text, &chyba)) {
                // Refused odds are reported through the return value and chyba, whereas database
                // errors arrive as exceptions. Both ways cancel an open edit: a record left in
                // edit mode would also hold up the refresh after changes made in other windows.
                if (p.editing())
                    p.cancel();
                MessageDlg(chyba, mtError, {mbOK});
                return true;
            }
            if (p.editing())
                p.post();
        } catch (const zdb::DbError& e) {
            if (p.editing())
                p.cancel();
            MessageDlg(e.message(), mtError, {mbOK});
        }
        obnovPrehled();
        return true;
    };
    Mri->onCanSort = [](int col, bool& can) { can = col == 1 || col == 2 || col == 7; };
    // Translates the clicked column into the number RaditClick expects: column 2, the date,
    // becomes 3, column 7, the odds, becomes 2, and column 1, the only other sortable one, becomes
    // 0.
    Mri->onClickSort = [this](int col, GridSortDirection&) { RaditClick(col == 2 ? 3 : col == 7 ? 2 : 0); };
    Mri->onDblClickCell = [this](int, int) { MriDblClick(); };
    Mri->onStartDrag = [this](int, int) -> QMimeData* {
        // A null result means that no drag starts, which is the case when dragging is switched off
        // or the table has no row.
        if (!TicketDragEnabled || !store_->TabTiket.hasRow())
            return nullptr;
        const TPretahPolozky r = PretahPolozky(*store_);
        // The whole match goes into the shared DraggedMatch, while the mime data is built from its
        // code alone. All the fields are set on each drag so that nothing of an earlier one
        // remains.
        DraggedMatch.Kod = r.Kod;
        DraggedMatch.Domaci = r.Domaci;
        DraggedMatch.Hoste = r.Hoste;
        DraggedMatch.Datum = r.Datum;
        DraggedMatch.Cas = r.Cas;
        DraggedMatch.Kursy = r.Kursy;
        DraggedMatch.KD = r.KD;
        DraggedMatch.KH = r.KH;
        DraggedMatch.Tip = r.Tip;
        DraggedMatch.TypKursu = r.TypKursu;
        return DraggedMatchMime(r.Kod);
    };
    Mri->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Mri, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (MZap)
            MZap->popup(Mri->viewport()->mapToGlobal(p));
    });
    connect(Mri->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { polozkaZmenena(); });

    // These positions are used as bare numbers too: 2 for the odds, 7 for the profit, 8 for the
    // bookmaker and 9 for the note in the handlers below.
    MrizkaTiketu->setColumns({
        {QStringLiteral("Zapasy"), QStringLiteral("Spot"), 34, Qt::AlignCenter, true, true},
        {QStringLiteral("DatumPodani"), QStringLiteral("Datum"), 70, Qt::AlignLeft, true, true},
        {QStringLiteral("KURS"), QStringLiteral("Kurs"), 50, Qt::AlignRight, true, true},
        {QStringLiteral("NVklad"), QStringLiteral("Wkład"), 54, Qt::AlignRight},
        {QStringLiteral("POCETUDALOSTI"), QStringLiteral("P"), 26, Qt::AlignRight, true, true},
        {QStringLiteral("KOLIKVYSLO"), QStringLiteral("OK"), 26, Qt::AlignRight, true, true},
        {QStringLiteral("KOLIKNEVYSLO"), QStringLiteral("KO"), 26, Qt::AlignRight, true, true},
        {QStringLiteral("ZISK"), QStringLiteral("  Zysk"), 64, Qt::AlignRight},
        {QStringLiteral("Kancelar"), QStringLiteral("Gdzie"), 90, Qt::AlignLeft, true, true},
        {QStringLiteral("POZNAMKA"), QStringLiteral("Info"), 120, Qt::AlignLeft, true, true},
    });
    MrizkaTiketu->setTable(&store_->TabSeznamTiketu);
    MrizkaTiketu->setRowSelect(true);
    MrizkaTiketu->setEditable(true);
    ApplyDBGridLook(*MrizkaTiketu);
    MrizkaTiketu->onGetDisplText = [this](int col, int row, QString& text) {
        // The record holds a bookmaker code and the cell shows the name, or nothing while no data
        // is open. Notes are squeezed into one line and cut to 40 characters so that a long or
        // multi-line text does not stretch the row.
        if (col == 2)
            text = KursVSeznamu(ztext::strToFloatDef(MrizkaTiketu->rawText(2, row), 0));
        else if (col == 8)
            text = Ses().Data ? Ses().Data->VratKancelar(MrizkaTiketu->rawText(8, row).toInt()) : QString();
        else if (col == 9)
            text = text.simplified().left(40);
    };
    // Striped rows by the setting, tickets in profit in bold.
    PruhujRadky(*MrizkaTiketu);
    // PruhujRadky has put its own handler into the grid. It is copied here and called first by the
    // new one, because assigning without the copy would lose the stripes. Reading the raw profit
    // keeps the test independent of the displayed text.
    auto pruhy = MrizkaTiketu->onGetCellColor;
    MrizkaTiketu->onGetCellColor = [this, pruhy](int row, int col, GridCell& cell) {
        pruhy(row, col, cell);
        if (!cell.state.fixed && ztext::strToFloatDef(MrizkaTiketu->rawText(7, row), 0) > 0)
            cell.font.setBold(true);
    };
    // Releasing the list button fires its toggled signal, so a double click goes the same way as
    // pressing the button.
    MrizkaTiketu->onDblClickCell = [this](int, int) { BSeznam->setChecked(false); };
}

// ---------------------------------------------------------------- life cycle

QString TSeznamTiketu::souborSloupcu() const
{
    return Ses().Folders.Data + QStringLiteral("/Zondal_Columns.ini");
}

// Restores the checks and the sort index. nastavuji_ is up meanwhile, so that handlers which look
// at it do not take the restored states for clicks. The index name comes from a file the user can
// edit, so only the four listed names are accepted; with any other the table keeps the index it
// has.
void TSeznamTiketu::nactiVlastnosti()
{
    const IniFile ini(FormStorageFile());
    nastavuji_ = true;
    LoadStoredProperties(*this, ini, objectName(), VlastnostiOkna);
    nastavuji_ = false;
    const QString index = ini.readString(objectName(), QStringLiteral("TabTiket.IndexName"), QStringLiteral("ITiket"));
    if (index == u"ITiket" || index == u"ITike" || index == u"IKurs" || index == u"ICas")
        store_->TabTiket.setIndexName(index);
}

// The counterpart of nactiVlastnosti. It must use the same property list, section and key, or the
// next start will not find what was written. Nothing is asked for the index here because the check
// is made on reading.
void TSeznamTiketu::ulozVlastnosti()
{
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, objectName(), VlastnostiOkna);
    ini.writeString(objectName(), QStringLiteral("TabTiket.IndexName"), store_->TabTiket.indexName());
    ini.save();
}

namespace {
// $14AE7A of the original's palette.
const QColor BarvaMrizkyZondal(0x7A, 0xAE, 0x14);
}  // namespace

void TSeznamTiketu::nastavVzhledMrizek()
{
    // Both grids take the table font; the item grid shows the program's green around its rows
    // while the program's colours are on.
    ApplyDBGridLook(*Mri);
    ApplyDBGridLook(*MrizkaTiketu);
    QPalette p = Mri->palette();
    p.setColor(QPalette::Base, Ses().Settings.BarvyZondal ? BarvaMrizkyZondal : QApplication::palette().color(QPalette::Base));
    Mri->setPalette(p);
}

void TSeznamTiketu::FormShow()
{
    // Nothing is loaded while the program is closing. Otherwise the looks, the column widths and
    // the placement are set before the tree is read, and the tickets come last, so the first
    // ticket appears in a window that already has its final shape.
    if (Ses().Run.Closing)
        return;
    try {
        nastavVzhledMrizek();
        Mri->setColumnsStore(souborSloupcu(), QStringLiteral("Coupons"));
        NactiSirkySloupcu();
        LoadFormPlacement(*this, QStringLiteral("SezTik"));
        MPoznamkaTiketClick(MPoznamkaTiket->isChecked());
        // The flag is lowered on both paths. The inner handler passes the exception on to the
        // outer one, which ends the show quietly but must not leave the window marked as busy.
        TTicketFlags& f = TicketFlags(Ses());
        f.TicketWindowBusy = true;
        try {
            NactiStrom();
        } catch (...) {
            f.TicketWindowBusy = false;
            throw;
        }
        f.TicketWindowBusy = false;
        // Done on the first showing only; later ones keep the series and ticket that were current
        // when the window was hidden.
        if (TadyPrvni) {
            TadyPrvni = false;
            const int ks = Ses().Settings.TikSer, kt = Ses().Settings.TikTik;
            // The series shown last when it is still there, else the last one that needs no
            // password; a protected series waits until the user picks it.
            int otevrena = 0;
            bool ulozena = false;
            // The loop runs to the end, so the last series that can be opened wins. With 3, 5 and
            // a protected 8 in the tree and a remembered series 9 that is gone, otevrena ends as 5
            // and its last ticket is opened. If 3 is remembered together with a ticket, that
            // ticket is opened instead.
            for (int i = 0; i < Strom->topLevelItemCount(); ++i) {
                const int kod = Strom->topLevelItem(i)->data(0, Qt::UserRole).toInt();
                ulozena = ulozena || (ks > 0 && kod == ks);
                if (LHesla.contains(kod) || !store_->MaHeslo(kod))
                    otevrena = kod;
            }
            if (kt != 0 && ulozena)
                JdiNaTiket(ks, kt);
            else if (otevrena > 0)
                JdiNaTiket(otevrena, -1);
        }
        // The columns follow the menu checks, which nactiVlastnosti restored earlier. The mark
        // column has no check of its own: it depends on the active kind tab and is therefore set
        // after the ticket has been chosen.
        ZobrazSloupec(3, MCasVis->isChecked());
        ZobrazSloupec(2, MDatVis->isChecked());
        ZobrazSloupec(1, MKody->isChecked());
        ZobrazSloupec(12, MZobrProgn->isChecked());
        ZobrazSloupec(13, MZobrTypSazky->isChecked());
        Mri->setColumnHidden(0, !UkazatOznaceniZap());
    } catch (const std::exception&) {
        // The show goes on with what was shown.
    }
}

void TSeznamTiketu::FormActivate()
{
    if (Ses().Run.Closing)
        return;
    // The settings are applied at each activation because they may have been changed in another
    // window meanwhile. QWIDGETSIZE_MAX is Qt's value for no limit, so switching the option off
    // releases the 580 pixel cap again.
    setMaximumWidth(Ses().Settings.MaximalizovatOmezene ? 580 : QWIDGETSIZE_MAX);
    nastavuji_ = true;
    SerVyhra->setValue(Ses().Settings.Vyhra);
    nastavuji_ = false;
    // The letter field and the group label exclude each other: groups are marked either by a
    // letter the user can edit or by a counted number.
    OznPismeno->setVisible(Ses().Settings.UkazKombPismeno);
    LSkupina->setVisible(!Ses().Settings.UkazKombPismeno);
    Mri->hideColumn(17);
    nastavVzhledMrizek();
    NactiSirkySloupcu();
}

// Stores all that the next start needs: column widths, placement, the last series and ticket, the
// menu states and the sort index. It also posts an open edit of the ticket. FormClose calls it as
// well, so it has to stand being run twice in a row.
void TSeznamTiketu::FormDeactivate()
{
    if (Ses().Run.Closing)
        return;
    try {
        UlozSirkySloupcu();
        Ses().Settings.Vyhra = SerVyhra->value();
        SaveFormPlacement(*this, QStringLiteral("SezTik"));
        Ses().Settings.TikSer = store_->KodSerie();
        Ses().Settings.TikTik = store_->KodTiketu();
        ulozVlastnosti();
        if (store_->KodTiketu() > 0) {
            // Raised only around this save. The handler below lowers it again, so an exception
            // cannot leave it up for later saves.
            store_->NeposilejSemZnovu = true;
            ulozTiket();
            store_->NeposilejSemZnovu = false;
        }
        MinTiket = store_->TabTiket.hasRow() ? store_->TabTiket.field(QStringLiteral("KODUDALOSTI")).asInt() : 0;
    } catch (...) {
        store_->NeposilejSemZnovu = false;
    }
}

void TSeznamTiketu::FormClose(TCloseAction& action)
{
    Q_UNUSED(action);
    TTicketFlags& f = TicketFlags(Ses());
    // Both risky steps swallow their exceptions, FormDeactivate inside itself and the post of the
    // series in the block below. The line that lowers the flag is therefore reached whatever
    // happens, and so is the closing of the two totals windows.
    f.TicketWindowBusy = true;
    FormDeactivate();
    try {
        if (store_->SerieTik.editing())
            store_->SerieTik.post();
    } catch (...) {
    }
    f.TicketWindowBusy = false;
    if (QWidget* d = findChild<TDnesni*>())
        d->close();
    if (QWidget* c = ExistingForm(TikCelkemFormNumber))
        c->close();
}

// ---------------------------------------------------------------- the tree

void TSeznamTiketu::NactiStrom()
{
    // Rebuilds the whole tree from the database with the current filter and limit, then puts the
    // selection back on the store's series and ticket. Without open data the old tree stays as it
    // is.
    if (!Ses().Data)
        return;
    // The lower bound is written back into the settings, so a limit of 3 becomes 10 for all later
    // readers too.
    if (Ses().Settings.TikZobr < 10)
        Ses().Settings.TikZobr = 10;
    TNastaveniStromu n;
    n.Filtr = TUOpen->isChecked()      ? TFiltrStromu::Otevrene
              : TUVyhrane->isChecked() ? TFiltrStromu::Vyhrane
              : TUProhrane->isChecked() ? TFiltrStromu::Prohrane
                                        : TFiltrStromu::Vse;
    n.ZobrazVse = ZobrazVse->isChecked();
    n.TikZobr = Ses().Settings.TikZobr;
    n.Poznamky = MPoznamky && MPoznamky->isChecked();
    n.Dnes = Today();
    const std::vector<TUzelSerie> serie = StromTiketu(Ses().Data->DBTikety, n);
    // Clearing the tree and filling it changes the current item, and the handler of that signal
    // would jump to another ticket. The old value is put back instead of false, because a caller
    // may be inside such a section itself.
    const bool bylo = store_->DelamStrom;
    store_->DelamStrom = true;
    Strom->setUpdatesEnabled(false);
    Strom->clear();
    QList<QTreeWidgetItem*> koreny;
    koreny.reserve(int(serie.size()));
    for (const TUzelSerie& s : serie) {
        auto* u = new QTreeWidgetItem({s.Text});
        u->setData(0, Qt::UserRole, s.Kod);
        QList<QTreeWidgetItem*> deti;
        deti.reserve(int(s.Tikety.size()));
        for (const TUzelTiketu& t : s.Tikety) {
            auto* d = new QTreeWidgetItem({t.Text});
            d->setData(0, Qt::UserRole, t.Kod);
            // The colour is decided from the finished text, and obnovUzelTiketu applies the same
            // test when it rewrites a single node. Keep the two alike, or a node would change
            // colour on the next reload.
            if (t.Text.contains(QLatin1Char('-')))
                d->setForeground(0, QColor(200, 0, 0));
            deti.append(d);
        }
        // Children are attached while their series is still outside the tree, and all the series
        // go in at once, which spares the widget an update for each ticket.
        u->addChildren(deti);
        koreny.append(u);
    }
    Strom->addTopLevelItems(koreny);
    Strom->setUpdatesEnabled(true);
    store_->DelamStrom = bylo;
    VyberUzel(store_->KodSerie(), store_->KodTiketu());
}

// Moves only the mark in the tree and loads nothing, since DelamStrom silences the selection
// handler. A ticket that the filter has left out is not found, and then its series is marked
// instead. Codes of -1, and series 0, stand for nothing selected and leave the tree alone.
void TSeznamTiketu::VyberUzel(int KS, int KT)
{
    if (KS == -1 || KT == -1 || KS == 0)
        return;
    const bool bylo = store_->DelamStrom;
    store_->DelamStrom = true;
    for (int i = 0; i < Strom->topLevelItemCount(); ++i) {
        QTreeWidgetItem* s = Strom->topLevelItem(i);
        if (s->data(0, Qt::UserRole).toInt() != KS)
            continue;
        QTreeWidgetItem* cil = s;
        for (int j = 0; j < s->childCount(); ++j)
            if (s->child(j)->data(0, Qt::UserRole).toInt() == KT)
                cil = s->child(j);
        // A series is opened when one of its tickets is the target; when the series itself is the
        // target, JenTak keeps it closed. A protected series without its password is closed again
        // by the itemExpanded handler.
        if (cil != s || !JenTak)
            s->setExpanded(true);
        Strom->setCurrentItem(cil);
        Strom->scrollToItem(cil);
        break;
    }
    store_->DelamStrom = bylo;
}

// Rewrites one node when the tree already stands on the current ticket and reloads everything
// otherwise. The parent is tested as well as the code, because a series node may carry the same
// number as a ticket.
void TSeznamTiketu::obnovUzelTiketu()
{
    QTreeWidgetItem* u = Strom->currentItem();
    const int kod = store_->KodTiketu();
    if (!u || !u->parent() || u->data(0, Qt::UserRole).toInt() != kod) {
        NactiStrom();
        return;
    }
    zdb::Table& t = store_->TabSeznamTiketu;
    u->setText(0, TextUzluTiketu(t.field(QStringLiteral("DatumPodani")).asFloat(), t.field(QStringLiteral("ZISK")).asFloat(),
                                 t.field(QStringLiteral("POZNAMKA")).asString(), MPoznamky->isChecked()));
    u->setForeground(0, u->text(0).contains(QLatin1Char('-')) ? QColor(200, 0, 0) : QApplication::palette().text().color());
}

QString TSeznamTiketu::PoznamkaDoStromu() const
{
    if (store_->KodTiketu() <= 0)
        return QString();
    // The method hides the free function of the same name, so the leading colons are needed;
    // without them it would look for a member with these arguments. SpoctiTiket, ZmenKancl and
    // UkazatOznaceniZap are called in the same way.
    return ::PoznamkaDoStromu(store_->TabSeznamTiketu.field(QStringLiteral("POZNAMKA")).asString(), MPoznamky->isChecked());
}

// ---------------------------------------------------------------- series and tickets

void TSeznamTiketu::JdiNaTiket(int KS, int KT)
{
    // Selects a series and one of its tickets in the store, then has the window follow. The cursor
    // moves run with the tree handler silenced and the item grid detached, so intermediate
    // positions are not shown. A series code of -1 or a missing database ends it before anything
    // is touched.
    if (KS == -1 || !Ses().Data)
        return;
    const bool bylo = store_->DelamStrom;
    store_->DelamStrom = true;
    store_->KalkTiket = false;
    Mri->disableControls();
    bool nalezeno = false;
    try {
        nalezeno = store_->VyberSerii(KS);
        if (nalezeno) {
            // -1 asks for the last ticket, and a ticket that is no longer in the series ends there
            // as well, so the cursor does not stay on a leftover position. The items are reread by
            // hand in both cases because last() only moves the ticket table.
            if (KT == -1) {
                store_->TabSeznamTiketu.last();
                store_->ObnovPolozky();
            } else if (!store_->VyberTiket(KT)) {
                store_->TabSeznamTiketu.last();
                store_->ObnovPolozky();
            }
        }
    } catch (...) {
    }
    // The flags are restored even after an exception, since the handler above swallows it. This
    // has to come before ZmenaSerie and ZmenaTiketu: both return early while DelamStrom is up, and
    // the new ticket would not be shown.
    store_->DelamStrom = bylo;
    store_->KalkTiket = true;
    Mri->enableControls();
    // A refused password stops here, before any item of the series is loaded into view.
    if (nalezeno && !ZmenaSerie(false))
        return;
    ZmenaTiketu();
    Mri->clearRowSelection();
    VyberUzel(store_->KodSerie(), store_->KodTiketu());
}

// Decides whether a series may be shown. Accepted codes go into LHesla, so a password is asked for
// once as long as this window object lives. Series without a password pass straight through.
bool TSeznamTiketu::overHeslo(int serie)
{
    if (!store_->MaHeslo(serie) || LHesla.contains(serie)) {
        store_->SpravneHeslo = true;
        return true;
    }
    TZadejHeslo* d = DialogHesla();
    QString heslo;
    const bool potvrzeno = d->ZeptejSe(QStringLiteral("Seria kuponów"), heslo);
    // A cancelled dialog does not reach the password check, but it counts as a refusal and shows
    // the same message as a wrong password.
    const bool dobre = potvrzeno && store_->OverHeslo(serie, heslo);
    if (dobre) {
        LHesla.insert(serie);
        store_->SpravneHeslo = true;
        return true;
    }
    store_->SpravneHeslo = false;
    MessageDlg(QStringLiteral("Špatně zadané heslo !"), mtError, {mbOK});
    if (QWidget* info = ExistingForm(35))
        info->close();
    return false;
}

// Returns whether the contents of the current series may be shown. The password is checked only
// when the series differs from the last accepted one; during tree work or the creation of a series
// the earlier answer is returned unchanged.
bool TSeznamTiketu::ZmenaSerie(bool Vyhodnotit)
{
    if (store_->NovaSerie || store_->DelamStrom)
        return hesloDano_;
    const int kod = store_->KodSerie();
    if (kod != posledniSerie_) {
        // The store already stands on the new series at this point, so the panels are hidden
        // before the dialog opens. Otherwise the contents could be seen behind the question.
        ukazPanely(false);
        hesloDano_ = overHeslo(kod);
        odmitnutaSerie_ = hesloDano_ ? 0 : kod;
        if (!hesloDano_) {
            ukazPanely(false);
            // Forgetting the last series makes the next visit count as a change. If 4 was accepted
            // and 7 refused, going back to 4 passes through LHesla without a dialog, while another
            // try at 7 asks again.
            posledniSerie_ = -1;
            for (int i = 0; i < Strom->topLevelItemCount(); ++i)
                if (Strom->topLevelItem(i)->data(0, Qt::UserRole).toInt() == kod)
                    Strom->topLevelItem(i)->setExpanded(false);
            return false;
        }
        posledniSerie_ = kod;
    }
    store_->SpravneHeslo = hesloDano_;
    ukazPanely(true);
    if (Vyhodnotit)
        ukazZprava(::SpoctiTiket(*store_, false));
    UkazSoucty();
    return true;
}

// Decides what is visible from three things: the password, a current ticket and the list button.
// Because the hint lives in the overview, that panel is shown for a refused series even when the
// list is switched on. The null tests are needed because the constructor calls this too.
void TSeznamTiketu::ukazPanely(bool heslo)
{
    const bool tiket = heslo && store_->KodTiketu() > 0;
    const bool seznam = BSeznam && BSeznam->isChecked();
    PanelSPrehledem->setVisible(!seznam || !heslo);
    PanelSeSeznamem->setVisible(seznam && heslo);
    for (QWidget* w : {PanDruh, Dolni, Prvni})
        w->setVisible(tiket);
    // The first row's controls sit in a layout and have no widget of their own to hide, so the
    // panel's direct children are switched one by one. A control added directly to the panel later
    // is covered automatically, unless it is one of the five exceptions.
    for (QWidget* w : PanelSPrehledem->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != PrazdnyPrehled && w != PanDruh && w != Dolni && w != Prvni && w != PZaTiketem)
            w->setVisible(tiket);
    PZaTiketem->setVisible(tiket && MPoznamkaTiket && MPoznamkaTiket->isChecked());
    // Only a series whose password was just refused is named so.
    const int serie = store_->KodSerie();
    const bool zamceno = !heslo && serie > 0 && serie == odmitnutaSerie_;
    PrazdnyPrehled->setHint(tiket     ? QString()
                            : zamceno ? QStringLiteral("Špatně zadané heslo !")
                                      : QStringLiteral("Nie jest utworzony żaden kupon"));
}

void TSeznamTiketu::ZmenaTiketu()
{
    // The common end of every change of ticket. It checks the series, sets the panels, loads the
    // items, recounts and refreshes the overview, in that order. It does nothing while code is
    // moving the cursors, so whoever raised DelamStrom must call it afterwards.
    if (store_->DelamStrom || store_->NemenTiket)
        return;
    Mri->hideColumn(18);
    // A series reached other than through the tree is checked (its password) first.
    if (store_->KodSerie() > 0 && store_->KodSerie() != posledniSerie_ && !ZmenaSerie(false))
        return;
    const int kod = store_->KodTiketu();
    ukazPanely(hesloDano_ && store_->KodSerie() > 0);
    // An empty series has no items to load, but its totals still have to replace those of the
    // series shown before.
    if (kod <= 0) {
        UkazSoucty();
        return;
    }
    // The items and the active kind must be in place before the recount below, which works on the
    // same store.
    NastavZapasyTiketu();
    Prvni->setVisible(hesloDano_);
    ukazZprava(::SpoctiTiket(*store_, false));
    const double datum = store_->TabSeznamTiketu.field(QStringLiteral("DatumPodani")).asFloat();
    // The totals are worked out again here only when the date differs from the last ticket's.
    // Stepping through tickets of one day therefore skips that work.
    if (datum != posledniDatum_ && hesloDano_) {
        posledniDatum_ = datum;
        UkazSoucty();
    }
    Mri->setColumnHidden(0, !UkazatOznaceniZap());
    const int druh = AktivniDruhZalozky();
    // Column 11 serves two purposes: for DruhRozpis it is headed as a stake, for the two
    // combinator kinds as AKU, and for the others it is hidden. NastavTypTiketu repeats this rule
    // for a kind picked by hand, so change both together.
    Mri->setColumnCaption(11, druh == DruhRozpis ? QStringLiteral("Vkl") : QStringLiteral("AKU"));
    Mri->setColumnHidden(11, druh != DruhRozpis && druh != DruhKombinator && druh != DruhMaxiKombi);
    if (store_->KodSerie() > 0) {
        Ses().Settings.TikSer = store_->KodSerie();
        Ses().Settings.TikTik = kod;
    }
    obnovPrehled();
}

void TSeznamTiketu::obnovPrehled()
{
    zdb::Table& t = store_->TabSeznamTiketu;
    if (store_->KodTiketu() <= 0)
        return;
    // Filling the controls fires their change signals. While the flag is up, the bonus and date
    // handlers ignore them, so showing a ticket does not save it.
    nastavuji_ = true;
    const double bon = t.field(QStringLiteral("BONIFIKACE")).asFloat();
    Bon->setValue(bon);
    QFont f = Bon->font();
    // A bonus of 1 changes nothing and is shown in normal type; anything more than 0.001 away from
    // it, such as 1.05, is shown in bold. The tolerance absorbs rounding in the stored number.
    f.setBold(std::fabs(bon - 1.0) > 0.001);
    Bon->setFont(f);
    zdrojTiketu_->notify();
    nastavuji_ = false;
    DBText5->setText(KancelarTiketu(Ses(), t.field(QStringLiteral("Kancelar")).asInt()).Nazev);
    const QString nazev = DBText5->text();
    // The name must match an entry of the list exactly, including case, and the betting window has
    // to be registered; otherwise the button stays grey.
    BObstawOnline->setEnabled(OnlineKancelare.contains(nazev) && FormFactoryRegistered(VsazTikFormNumber));
    const double kurs = t.field(QStringLiteral("KURS")).asFloat();
    LKurs->setText(ztext::formatFloat(QStringLiteral("0.00"), kurs));
    const int pocet = t.field(QStringLiteral("POCETUDALOSTI")).asInt();
    const int ano = t.field(QStringLiteral("KOLIKVYSLO")).asInt(), ne = t.field(QStringLiteral("KOLIKNEVYSLO")).asInt();
    // The bracket appears once something has been decided: 5 items with 2 right and 1 wrong read
    // "5 (2/1)", and 5 open ones just "5".
    DBText4->setText(ano + ne > 0 ? QStringLiteral("%1 (%2/%3)").arg(pocet).arg(ano).arg(ne) : QString::number(pocet));
    DBText2->setText(ztext::formatFloat(QStringLiteral("### ### ###.#"), t.field(QStringLiteral("ZISK")).asFloat()).trimmed());
    LSkupina->setText(QStringLiteral("Grupa: %1").arg(Znacky.SkupinaMKomb));
}

// Puts the texts of a recount on the overview. The message box opens only for a non-empty message,
// so recounting on every change of ticket stays silent in the normal case.
void TSeznamTiketu::ukazZprava(const TVysledekTiketu& v)
{
    LAKU->setText(v.AKU);
    MP->setText(v.Poplatek);
    PotZisk->setText(v.PotZisk);
    if (!v.Zprava.isEmpty())
        MessageDlg(v.Zprava, mtError, {mbOK});
}

void TSeznamTiketu::NastavZapasyTiketu()
{
    // The grid is detached while the items are reread, so it is not repainted row by row with a
    // half-changed table. Each disable needs its enable, and nothing may return between them.
    Mri->disableControls();
    const int druh = store_->TabSeznamTiketu.field(QStringLiteral("TypTiketu")).asInt();
    MDoSkupiny->setEnabled(druh == DruhKombinator || druh == DruhMaxiKombi || druh == DruhKatalog);
    store_->ObnovPolozky();
    Mri->enableControls();
    Mri->refresh();
    // Choosing the tab by code would otherwise run NastavTypTiketu, which is meant for the user's
    // choice and writes the kind into the ticket.
    nastavuji_ = true;
    TypTiketu->setCurrentIndex(zalozkaDruhu(druh));
    nastavuji_ = false;
    // NastavTypTiketu compares against this value to see which tab is being left, so it has to
    // follow each loaded ticket.
    predchoziDruh_ = druh;
    store_->AktivniDruh = druh;
    Znacky = ZnackyPoPolozkach(store_->TabTiket.recordCount());
    OznPismeno->setText(Znacky.Pismeno);
    Bon->setVisible(druh != DruhSuperSift && druh != DruhKatalog);
    Mri->setToolTip(QString());
    // Cleared by hand because the cached texts depend on the ticket's kind and bookmaker as well,
    // and the item table's change stamp says nothing about those.
    vypocty_.clear();
}

// The index is -1 while the tab widget has no page, so the range is checked and the accumulator
// returned in that case.
int TSeznamTiketu::AktivniDruhZalozky() const
{
    const int i = TypTiketu->currentIndex();
    return i >= 0 && i < int(std::size(Zalozky)) ? Zalozky[i].druh : DruhAku;
}

bool TSeznamTiketu::UkazatOznaceniZap() const { return ::UkazatOznaceniZap(AktivniDruhZalozky()); }

void TSeznamTiketu::NastavTypTiketu(int druh)
{
    Bon->setVisible(druh != DruhSuperSift && druh != DruhKatalog);
    // Hidden first and shown again below only for the kinds that use it, so no state of the
    // previous tab remains.
    Mri->hideColumn(11);
    MDoSkupiny->setEnabled(druh == DruhKombinator || druh == DruhMaxiKombi || druh == DruhKatalog);
    // A new group is numbered one above the count of items, so a ticket with 4 items continues
    // with group 5. No group so far can have a higher number as long as each holds at least one
    // item.
    const int pocet = store_->TabTiket.active() ? store_->TabTiket.recordCount() : 0;
    if (druh == DruhKatalog) {
        Znacky.SkupinaRozpisy = pocet + 1;
    } else if (druh == DruhMaxiKombi) {
        if (Ses().Settings.UkazKombPismeno)
            OznPismeno->setText(DalsiPismeno(OznPismeno->text()));
        else
            Znacky.SkupinaMKomb = pocet + 1;
    } else if (druh == DruhRozpis) {
        Mri->setColumnCaption(11, QStringLiteral("Vkl"));
        Mri->unhideColumn(11);
    }
    if (druh == DruhKombinator || druh == DruhMaxiKombi) {
        Mri->setColumnCaption(11, QStringLiteral("AKU"));
        Mri->unhideColumn(11);
    }
    Mri->setColumnHidden(0, !::UkazatOznaceniZap(druh));
    // The old kind is kept before it is overwritten, because the combination flag below depends on
    // the tab being left. From here on the kind is active for new items even when no ticket is
    // open; the part that saves is skipped then.
    const int predchozi = predchoziDruh_;
    store_->AktivniDruh = druh;
    predchoziDruh_ = druh;
    if (store_->KodTiketu() <= 0)
        return;
    // The kind chosen is stored with the combination flag of its tab (leaving a combinator tab
    // plays the ticket as an accumulator again), in one save; the recount that follows keeps
    // the stake and the items, so that going back to the ticket's own tab gives it back whole.
    zdb::Table& t = store_->TabSeznamTiketu;
    // There are three cases: entering a combinator kind sets the flag, leaving one clears it, and
    // a move between two other kinds keeps what the record holds. Going from the accumulator to
    // DruhSift thus leaves the flag alone.
    const bool kombinace = druh == DruhKombinator || druh == DruhMaxiKombi ? true
                           : predchozi == DruhKombinator || predchozi == DruhMaxiKombi
                               ? false
                               : t.field(QStringLiteral("KOMBINATOR")).asBool();
    // Nothing is written when kind and flag already agree with the record, so returning to the
    // ticket's own tab causes no save.
    if (t.field(QStringLiteral("TypTiketu")).asInt() != druh ||
        t.field(QStringLiteral("KOMBINATOR")).asBool() != kombinace) {
        store_->ZmenaDruhu = true;
        // Lowers the flag at the end of the block on every way out. It covers the save only; the
        // recount below runs with the flag down.
        const auto konec = qScopeGuard([this] { store_->ZmenaDruhu = false; });
        try {
            t.edit();
            t.field(QStringLiteral("TypTiketu")).setInt(druh);
            t.field(QStringLiteral("KOMBINATOR")).setBool(kombinace);
            ulozTiket();
        } catch (...) {
        }
    }
    ukazZprava(::SpoctiTiket(*store_, false));
    obnovPrehled();
    Mri->refresh();
}

// Posts the ticket if it is being edited and refreshes the overview in any case. When the database
// refuses the post, the edit is cancelled, so the user's change is lost but the table is usable
// again, and the overview then shows the stored values. It can be called without an open edit.
void TSeznamTiketu::ulozTiket()
{
    zdb::Table& t = store_->TabSeznamTiketu;
    try {
        if (t.editing())
            t.post();
    } catch (const zdb::DbError& e) {
        if (t.editing())
            t.cancel();
        MessageDlg(e.message(), mtError, {mbOK});
    }
    obnovPrehled();
}

void TSeznamTiketu::UkazSoucty()
{
    if (!Ses().Data)
        return;
    const TSouctyTiketu s = SouctySerie(*store_);
    Celkem->setText(ZiskCelkemText(s));
    // The totals windows follow only while the series' password has been given.
    if (auto* c = ExistingFormAs<TTikSoucty>(TikCelkemFormNumber); c && c->isVisible() && store_->SpravneHeslo)
        c->Napln(s.Texty());
    if (auto* v = ExistingFormAs<TTikSoucty>(TikVsechnyFormNumber); v && v->isVisible() && store_->SpravneHeslo)
        v->Napln(SouctyVsech(Ses()).Texty());
    if (auto* d = findChild<TDnesni*>(); d && d->isVisible()) {
        const QStringList t = SouctyDne(*store_).Texty();
        // The labels must stand in the order in which Texty() delivers its strings, as they are
        // paired by position. The loop stops at the shorter of the two, so a short list leaves the
        // remaining labels unchanged.
        QLabel* const pole[] = {d->Tiketu, d->TiketuZbyva, d->TiketuVyslo, d->TiketuNevyslo, d->Tipu, d->TipuZbyva,
                                d->TipuVyslo, d->TipuNevyslo, d->Vsazeno, d->ZbyvaKC, d->Vyhra, d->Zisk};
        for (int i = 0; i < 12 && i < t.size(); ++i)
            pole[i]->setText(t[i]);
    }
}

void TSeznamTiketu::NastavBDnes(bool checked)
{
    if (BDnes && BDnes->isChecked() != checked) {
        // The button may be set from code here, and the blocked signal keeps its own handler from
        // starting the same change again.
        QSignalBlocker b(BDnes);
        BDnes->setChecked(checked);
    }
    auto* d = findChild<TDnesni*>();
    if (checked) {
        // The day window is created at the first request and afterwards only hidden, so it keeps
        // its place. As a child of this window it can be found with findChild and is destroyed
        // together with it. The totals are filled in after Show, because UkazSoucty skips it while
        // it is hidden.
        if (!d) {
            d = new TDnesni(this);
            d->setWindowFlag(Qt::Tool);
        }
        d->Show();
        UkazSoucty();
    } else if (d && d->isVisible()) {
        d->hide();
    }
}

// ---------------------------------------------------------------- items

int TSeznamTiketu::kodPolozkyRadku(int row) const { return Mri->rawText(14, row).toInt(); }

// Returns the computed texts of an item from the cache and works them out on a miss. The reference
// points into vypocty_, so it is good only until the cache is next cleared; callers read it at
// once and do not keep it.
const TSeznamTiketu::TVypocteno& TSeznamTiketu::Vypocti(int kod)
{
    // The stamp changes with the item table, and a different value throws away the whole cache,
    // since one changed odds value can alter the product of its entire group.
    const quint64 razitko = store_->TabTiket.active() ? store_->TabTiket.changeStamp() : 0;
    if (razitko != razitkoVypoctu_) {
        vypocty_.clear();
        razitkoVypoctu_ = razitko;
    }
    auto it = vypocty_.find(kod);
    if (it != vypocty_.end())
        return it->second;
    // The group odds of the system kinds come from the rows in their shown order.
    const int druh = store_->TabSeznamTiketu.active() && store_->KodTiketu() > 0
                         ? store_->TabSeznamTiketu.field(QStringLiteral("TypTiketu")).asInt()
                         : DruhAku;
    if (druh == DruhMaxiKombi || druh == DruhFalc || druh == DruhKatalog) {
        if (vypocty_.empty()) {
            const int radku = Mri->recordCount();
            std::unordered_map<QString, double> soucin;
            for (int r = 0; r < radku; ++r) {
                const int g = Mri->gridRowOf(r);
                // try_emplace starts a new mark at 1.0 and leaves a known one alone, so the odds
                // of each mark are multiplied together. Two rows marked A with 1.50 and 2.00 give
                // 3.00. Odds that cannot be read count as 0 and bring the product to 0.
                auto [i, nove] = soucin.try_emplace(Mri->rawText(0, g), 1.0);
                i->second *= ztext::strToFloatDef(Mri->rawText(7, g), 0);
            }
            for (int r = 0; r < radku; ++r) {
                const int g = Mri->gridRowOf(r);
                TVypocteno& v = vypocty_[kodPolozkyRadku(g)];
                const QString z = Mri->rawText(0, g);
                // A row closes its group when the next one has a different mark. The test for the
                // last row comes first, so no row beyond the end is read. The product is shown on
                // that closing row only, and the line in onDrawCell hangs on the same flag.
                v.Posledni = r + 1 == radku || Mri->rawText(0, g + 1) != z;
                v.KursSkupina = v.Posledni ? ztext::formatFloat(QStringLiteral("0.00"), soucin[z]) : QString();
            }
        }
    }
    TVypocteno& v = vypocty_[kod];
    // The item is looked up in a table of its own, so painting the grid does not move the cursor
    // of TabTiket under the user. It is opened at the first need.
    zdb::Table& p = store_->PridatZap;
    if (!p.active())
        p.open();
    if (p.locate(QStringLiteral("KODUDALOSTI"), {kod})) {
        ++pocetVypoctu_;
        const TVypoctenaPolozka c =
            VypoctiPolozku(Ses(), p, store_->TabSeznamTiketu.field(QStringLiteral("Kancelar")).asInt());
        v.TextSoutez = c.TextSoutez;
        v.TT = c.TT;
        v.Prognoza = c.Prognoza != 0 ? QString::number(c.Prognoza) : QString();
        v.Komentar = c.Komentar;
    } else {
        v.Prognoza.clear();
    }
    return v;
}

void TSeznamTiketu::polozkaZmenena()
{
    // Follows the current row of the item grid. Without a row only the competition text is
    // cleared, since there is no tip or code to read.
    if (!store_->TabTiket.active() || !store_->TabTiket.hasRow()) {
        TXTSoutez->clear();
        return;
    }
    const QString tip = store_->TabTiket.field(QStringLiteral("Tip")).asString();
    // The goals column is of use only for a tip of G, in either case of the letter, so it comes
    // and goes with the current row.
    Mri->setColumnHidden(18, !(tip == u"G" || tip == u"g"));
    const int kod = store_->TabTiket.field(QStringLiteral("KODUDALOSTI")).asInt();
    TXTSoutez->setText(Vypocti(kod).TextSoutez);
    if (MPoznamka->isChecked())
        UkazPoznamkuZapasu();
}

// Collects the codes of the selected rows, leaving out rows without a valid code. If none is left
// and iAktualni is set, the current item stands in for the selection. The result can still be
// empty, so callers have to allow for that.
std::vector<int> TSeznamTiketu::VybranePolozky(bool iAktualni) const
{
    std::vector<int> kody;
    for (int r : Mri->selectedRows())
        if (const int k = kodPolozkyRadku(r); k > 0)
            kody.push_back(k);
    if (kody.empty() && iAktualni && store_->TabTiket.active() && store_->TabTiket.hasRow())
        kody.push_back(store_->TabTiket.field(QStringLiteral("KODUDALOSTI")).asInt());
    return kody;
}

void TSeznamTiketu::obnovPolozky()
{
    // Rereading the items may move the cursor, so the row is remembered by its id and sought again
    // afterwards; -1 means that there was none. The cache goes before the grid is repainted, or
    // old texts would be drawn once more.
    const qint64 id = store_->TabTiket.active() && store_->TabTiket.hasRow() ? store_->TabTiket.rowId() : -1;
    store_->ObnovPolozky();
    if (id >= 0)
        store_->TabTiket.gotoRowId(id);
    vypocty_.clear();
    Mri->refresh();
    obnovPrehled();
}

// ---------------------------------------------------------------- adding a bet

void TSeznamTiketu::SpoctiTiket(bool Vse)
{
    if (!Ses().Data || store_->KodTiketu() <= 0)
        return;
    // The recount comes first and the reload second, so that the grid shows what the recount has
    // written.
    ukazZprava(::SpoctiTiket(*store_, Vse));
    obnovPolozky();
}

void TSeznamTiketu::PridejZapasT(double Datum, double Cas, int Soutez, const QString& Domaci, const QString& Hoste,
                                 int Tip, double Kurs, int KodZapasu, int KodD, int KodH, int KodTyp)
{
    // Puts a bet from another window on a ticket. It brings this window up, makes sure that a
    // series and a ticket are current, checks the password, writes the item and finally moves the
    // grid to it. Without open data nothing happens.
    if (!Ses().Data)
        return;
    // Remembered before the window is shown, as it decides further down whether a new ticket is
    // started. The event rounds let the showing finish, so that the series chosen there is in
    // place before it is tested.
    const bool skryto = !isVisible();
    if (skryto) {
        Show();
        for (int i = 0; i < 50; ++i)
            QApplication::processEvents();
    }
    if (store_->KodSerie() == 0) {
        const int ks = Ses().Settings.TikSer;
        // The remembered series is tried first and the last one in the tree is the substitute. If
        // neither yields a series, the user is told and nothing is written.
        if (!(ks > 0 && store_->VyberSerii(ks)) && Strom->topLevelItemCount() > 0)
            store_->VyberSerii(Strom->topLevelItem(Strom->topLevelItemCount() - 1)->data(0, Qt::UserRole).toInt());
    }
    if (store_->KodSerie() == 0) {
        MessageDlg(QStringLiteral("Není vytvořena žádná série tiketů!"), mtError, {mbOK});
        return;
    }
    // The series' password before anything is written into it.
    if (store_->KodSerie() != posledniSerie_ && !ZmenaSerie(false))
        return;
    // A bet sent to a hidden window starts a new ticket, while a visible window gets it added to
    // the ticket on show, unless there is none.
    if (skryto || store_->KodTiketu() <= 0) {
        store_->PridejTiket();
        NactiStrom();
    }
    TSazkaNaTiket s;
    s.Datum = Datum;
    s.Cas = Cas;
    s.Soutez = Soutez;
    s.Domaci = Domaci;
    s.Hoste = Hoste;
    s.Tip = Tip;
    s.Kurs = Kurs;
    s.KodZapasu = KodZapasu;
    s.KodD = KodD;
    s.KodH = KodH;
    s.TypKursu = KodTyp;
    // The kind and the letter are taken from the controls right before writing, so the new item is
    // marked according to what the user sees. An empty letter field counts as A.
    store_->AktivniDruh = AktivniDruhZalozky();
    if (Ses().Settings.UkazKombPismeno)
        Znacky.Pismeno = OznPismeno->text().isEmpty() ? QStringLiteral("A") : OznPismeno->text();
    const TPridaniVysledek v = ZapisSazkuNaTiket(*store_, s, Znacky);
    if (v.Vlozeno > 0)
        Mri->setColumnHidden(0, !v.SloupecZnacek);
    LSkupina->setText(QStringLiteral("Grupa: %1").arg(Znacky.SkupinaMKomb));
    ZmenaTiketu();
    obnovPolozky();
    // The search comes after both reloads, since either could move the cursor away again. sync
    // then brings the grid to the found row, and the old selection is dropped so that only the new
    // item stands out.
    if (v.Vlozeno > 0)
        store_->TabTiket.locate(QStringLiteral("KODUDALOSTI"), {v.Vlozeno});
    Mri->sync();
    Mri->clearRowSelection();
    obnovUzelTiketu();
}

// ---------------------------------------------------------------- the current ticket for the odds window

int TSeznamTiketu::PocetPolozekTiketu()
{
    // 0 stands for no ticket as well as for an empty one; a caller that must tell them apart can
    // ask KodAktTiketu.
    return store_->KodTiketu() > 0 && store_->TabTiket.active() ? store_->TabTiket.recordCount() : 0;
}

int TSeznamTiketu::KancelarAktTiketu()
{
    return store_->KodTiketu() > 0 ? store_->TabSeznamTiketu.field(QStringLiteral("Kancelar")).asInt() : 0;
}

int TSeznamTiketu::KodAktTiketu()
{
    // Turns any code that is not positive into 0, so the caller has just one value to test for no
    // ticket.
    return store_->KodTiketu() > 0 ? store_->KodTiketu() : 0;
}

QString TSeznamTiketu::NazevKancelareAktTiketu()
{
    return store_->KodTiketu() > 0 ? KancelarTiketu(Ses(), KancelarAktTiketu()).Nazev : QString();
}

// Changes the bookmaker of the current ticket, after a question if PtatSe is set. Without a
// ticket, or with a code that is not positive, it returns silently. The window is refreshed after
// a failure too, so it shows what is really stored.
void TSeznamTiketu::ZmenKancl(int Jakou, bool PtatSe)
{
    if (store_->KodTiketu() <= 0 || Jakou <= 0)
        return;
    if (PtatSe && MessageDlg(QStringLiteral("Změnit kancelář tiketu?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    try {
        ::ZmenKancl(*store_, Jakou, true);
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
    }
    ZmenaTiketu();
    obnovPolozky();
}

// On false both output arguments keep their old values, so the result has to be tested before they
// are used.
bool TSeznamTiketu::AktualniPolozka(QString& Tip, int& TypSazky)
{
    zdb::Table& p = store_->TabTiket;
    if (!p.active() || !p.hasRow())
        return false;
    Tip = p.field(QStringLiteral("Tip")).asString();
    TypSazky = p.field(QStringLiteral("TypSazky")).asInt();
    return true;
}

// Writes the tip straight into the current item, without the ZadejTip rule that typing in the grid
// goes through. A post that returns false and one that throws both end in a cancel, so the row
// does not stay in edit mode. Only the grid is refreshed; a recount is left to the caller.
void TSeznamTiketu::ZmenTipPolozky(const QString& Tip)
{
    zdb::Table& p = store_->TabTiket;
    if (!p.active() || !p.hasRow())
        return;
    try {
        p.edit();
        p.field(QStringLiteral("Tip")).setString(Tip);
        if (!p.post())
            p.cancel();
    } catch (const std::exception& e) {
        if (p.editing())
            p.cancel();
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
    }
    Mri->refresh();
}

// Only the way to build the window is registered here; the window itself is created when the
// factory is called. This has to run before other code asks for the form by its number.
void RegisterSeznamTiketu()
{
    RegisterFormFactory(SeznamTiketuFormNumber, [] { return new TSeznamTiketu; });
}
