/*
 * Runs the match entry window of one season: a grid of its matches and a strip of controls for the
 * current one. The table Zapasy is limited to the season, and DSZapasy links its fields to the
 * navigator and the bound boxes. ZobrazZapas loads the current row into the strip, edits are
 * announced through u->OznacZmenu, and UlozZapas copies the controls into the record u->E, from
 * which the rules object u stores the match. The flag plnim_ marks controls being filled by code
 * and zobrazuji_ a match being shown, so that showing a match is not taken for typing.
 */
#include "ui/matches/Zapas.h"
#include "ui/common/ObnovaOken.h"
#include "ui/matches/DelejLos.h"
#include "domain/matches/ZapasPole.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "ui/common/Openers.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "ui/common/TiketZapas.h"
#include "ui/common/WindowPlacement.h"
#include "store/Seznamy.h"
#include "store/SeznZapa.h"
#include "domain/matches/JinyZapas.h"
#include "domain/matches/ZapasTipy.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/matches/MatchWindows.h"
#include "ui/teams/TeamWindows.h"
#include "store/UvodniGoly.h"
#include "store/NastaveniTipu.h"
#include "ui/common/GridLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QApplication>

#include <cmath>

using namespace zapaspole;

namespace {


const QString NelzeOtevrit = QStringLiteral("Nelze otevřít soubor se zápasy");
const QString VsechnyZapasy = QStringLiteral("Všechny zápasy");

// The seven stage names of the stage list and their codes.
const std::pair<const char*, int> Fazy[] = {
    {"Předkolo", 0}, {"Finále", -1}, {"Semifinále", -2}, {"Čtvrtfinále", -3},
    {"Osmifinále", -4}, {"O umístění", -5}, {"O udržení", -6},
};

// The blank first entry is the one ZobrazZapas falls back to when the stored tip is not in the
// list.
const char* const TipyUzivatele[] = {" ", "1", "10", "0", "02", "2", "12", "?"};
// In the order of the boxes KS[0] to KS[5]. It must agree with the cases of kurzBoxu, which picks
// the value for the same index.
const char* const PopiskyKurzu[6] = {"1", "10", "0", "02", "2", "12"};

// Odds of zero or less count as none and give an empty text; others get two decimals.
QString kurzText(double k) { return k > 0 ? ztext::formatFloat(QStringLiteral("0.00"), k) : QString(); }

QLabel* popisek(const QString& text, QWidget* parent, const char* jmeno = nullptr)
{
    auto* l = new QLabel(text, parent);
    if (jmeno)
        l->setObjectName(QLatin1String(jmeno));
    return l;
}

double kurzBoxu(const TSkutKursy& k, int i)
{
    switch (i) {
    case 0: return k.K1;
    case 1: return k.K10;
    case 2: return k.K0;
    case 3: return k.K02;
    case 4: return k.K2;
    default: return k.K12;
    }
}

}  // namespace

// ---- creation --------------------------------------------------------------------------------

TFormZadaniZap::TFormZadaniZap(QWidget* parent) : TForm(parent), Zapasy(Ses().Data ? &Ses().Data->DBZon : nullptr)
{
    setObjectName(QStringLiteral("FormZadaniZap"));
    setCaption(QStringLiteral("Zadání zápasů - "));
    HelpContext = 5;
    resize(760, 600);
    // The season list chosen in the session comes first, the data module's own table second. With
    // neither, TSouteze stays null, and FormActivate and FormDeactivate then do nothing.
    TSouteze = Ses().Choice.Souteze ? Ses().Choice.Souteze : (Ses().Data ? &Ses().Data->Souteze : nullptr);
    Zapasy.setTableName(QStringLiteral("Zapasy"));
    Zapasy.setOwner(this);
    struct Vypocitane {
        const char* jmeno;
        zdb::FieldType typ;
        int velikost;
    };
    // Columns that vypocti fills for each row; they are not stored. golH is wider than golD
    // because marks follow the goals: 12 away goals with both P and NP give 12PNP, five
    // characters.
    const Vypocitane vypocitane[] = {
        {"PlKolo", zdb::FieldType::Text, 11}, {"CDat", zdb::FieldType::Date, 0}, {"CCas", zdb::FieldType::Text, 8},
        {"Dom", zdb::FieldType::Text, 100}, {"Hos", zdb::FieldType::Text, 100}, {"Poml", zdb::FieldType::Text, 1},
        {"Dvojtecka", zdb::FieldType::Text, 1}, {"golD", zdb::FieldType::Text, 3}, {"golH", zdb::FieldType::Text, 5},
        {"k1", zdb::FieldType::Text, 8}, {"k0", zdb::FieldType::Text, 8}, {"k2", zdb::FieldType::Text, 8},
        {"Vy", zdb::FieldType::Text, 2}, {"VysloVy", zdb::FieldType::Logical, 0},
        {"DalsiKursy", zdb::FieldType::Logical, 0}, {"V", zdb::FieldType::Long, 0}, {"Dal", zdb::FieldType::Logical, 0},
    };
    for (const Vypocitane& v : vypocitane)
        Zapasy.addCalculatedField(QLatin1String(v.jmeno), v.typ, v.velikost);
    Zapasy.onCalcFields = [this](zdb::Table& t) { vypocti(t); };
    u = std::make_unique<TUkladaniZapasu>(Ses(), Zapasy);
    PripojOknaKUkladani(*u);
    // Mriz is tested because the hooks are set before vytvorMriz has made the grid.
    u->ObnovVyber = [this] {
        if (Mriz)
            Mriz->refresh();
        VyberNazvy();
    };
    u->VycistiKurzy = [this] {
        for (QLineEdit* k : KS)
            k->clear();
        CisloUd->clear();
    };
    // Follows a swap of the teams in the boxes. Goals and odds are swapped from the boxes
    // themselves: odds 1.50 in box 1 and 4.00 in box 2 become 4.00 and 1.50, box 10 changes with
    // 02, and boxes 0 and 12 stay. Sets, retirement marks and the tip are taken from u->E.
    u->ProhozenoVOkne = [this] {
        plnim_ = true;
        const QString d = EGoluDomaci->text();
        EGoluDomaci->setText(EGoluHoste->text());
        EGoluHoste->setText(d);
        const QString k1 = KS[K1]->text(), k10 = KS[K10]->text();
        KS[K1]->setText(KS[K2]->text());
        KS[K2]->setText(k1);
        KS[K10]->setText(KS[K02]->text());
        KS[K02]->setText(k10);
        for (int i = 0; i < 5; ++i) {
            TenD[i]->setText(u->E.SetD[i]);
            TenH[i]->setText(u->E.SetH[i]);
        }
        SkrD->setChecked(u->E.SkrD);
        SkrH->setChecked(u->E.SkrH);
        TipVy->setCurrentText(u->E.UzTip);
        plnim_ = false;
        VyberNazvy();
    };
    // After a deletion the date box follows the row that is now current, or shows today when no
    // row or no date is left.
    u->PoSmazani = [this] {
        const double d = Zapasy.hasRow() ? Zapasy.field(fDatum).asFloat() : 0;
        datum->setDate(ztext::dayToDate(d > 0 ? d : Today()));
    };
    // Matches, tips and odds written by other windows: the grid and the strip read them anew,
    // unless a match is being typed (its post shows them).
    ObnovujPoZmenach(this, ZmenaZapasu | ZmenaTipu | ZmenaKurzu, [this](int prislo) {
        // The caches are emptied before the test below, so a hidden or busy window drops its old
        // values too and reads new ones at its next refresh.
        if (prislo & ZmenaKurzu) {
            kurzy_.clear();
            kurzyNacteny_ = false;
            odkazy_.clear();
        }
        if (prislo & ZmenaTipu)
            uzTipy_.clear();
        if (!isVisible() || !Zapasy.active() || Zapasy.editing() || UkazujuSeznam)
            return;
        Zapasy.refresh();
        Mriz->refresh();
        ZobrazZapas();
        zobrazStav();
    });

    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(0, 0, 0, 0);
    hlavni->setSpacing(2);
    // Has to exist before vytvorPas, whose navigator and field binders take it as their source.
    DSZapasy = new zui::DataSource(&Zapasy, this);
    vytvorMenu();
    hlavni->setMenuBar(HlavniMenu);
    vytvorPas();
    hlavni->addWidget(PanHorni);
    vytvorMriz();

    auto* spodni = new QSplitter(Qt::Vertical, this);
    spodni->addWidget(Mriz);
    PanSes = new QWidget(spodni);
    PanSes->setObjectName(QStringLiteral("PanSes"));
    Sestava = new QPlainTextEdit(PanSes);
    Sestava->setObjectName(QStringLiteral("Sestava"));
    (new QVBoxLayout(PanSes))->addWidget(Sestava);
    PanSes->layout()->setContentsMargins(0, 0, 0, 0);
    spodni->addWidget(PanSes);
    PanVylouceni = new QWidget(spodni);
    PanVylouceni->setObjectName(QStringLiteral("PanVylouceni"));
    Vylouceni = new QListWidget(PanVylouceni);
    Vylouceni->setObjectName(QStringLiteral("Vylouceni"));
    (new QVBoxLayout(PanVylouceni))->addWidget(Vylouceni);
    PanVylouceni->layout()->setContentsMargins(0, 0, 0, 0);
    spodni->addWidget(PanVylouceni);
    PanPoznamky = new QWidget(spodni);
    PanPoznamky->setObjectName(QStringLiteral("PanPoznamky"));
    Poznamky = new QPlainTextEdit(PanPoznamky);
    Poznamky->setObjectName(QStringLiteral("Poznamky"));
    (new QVBoxLayout(PanPoznamky))->addWidget(Poznamky);
    PanPoznamky->layout()->setContentsMargins(0, 0, 0, 0);
    spodni->addWidget(PanPoznamky);
    hlavni->addWidget(spodni, 1);
    Casti = new QWidget(this);
    Casti->setObjectName(QStringLiteral("Casti"));
    auto* castiL = new QHBoxLayout(Casti);
    castiL->setContentsMargins(4, 0, 4, 0);
    castiL->addWidget(popisek(QStringLiteral("Część:"), Casti));
    CBCasti = new QComboBox(Casti);
    CBCasti->setObjectName(QStringLiteral("CBCasti"));
    castiL->addWidget(CBCasti, 1);
    // activated comes only from the user's choice, so showing a match, which also sets this box,
    // does not mark it as changed.
    connect(CBCasti, qOverload<int>(&QComboBox::activated), this, [this] {
        u->E.Cast = CBCasti->currentData().toInt();
        u->OznacZmenu();
    });
    SpeedButton1 = new QPushButton(QStringLiteral("X"), Casti);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setMaximumWidth(24);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { BezCasti(); });
    Jen1Cas = new QCheckBox(QStringLiteral("Tylko ta część"), Casti);
    Jen1Cas->setObjectName(QStringLiteral("Jen1Cas"));
    Jen1Cas->setToolTip(QStringLiteral("Pokaże tylko wybraną część"));
    SpeedButton2 = new QPushButton(QStringLiteral(">>"), Casti);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setToolTip(QStringLiteral("Przesuń spotkania do części"));
    SpeedButton2->setMaximumWidth(30);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { PresunDoCasti(); });
    Tenis = new QPushButton(QStringLiteral("Ne kola"), Casti);
    Tenis->setObjectName(QStringLiteral("Tenis"));
    Tenis->setVisible(false);
    connect(Tenis, &QPushButton::clicked, this, [this] { SmazVsechnyPolocasy(); });
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(Jen1Cas),
                       static_cast<QWidget*>(SpeedButton2), static_cast<QWidget*>(Tenis)})
        castiL->addWidget(w);
    hlavni->addWidget(Casti);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        Stav[i] = new QLabel(StatusBar);
        Stav[i]->setObjectName(QStringLiteral("Stav%1").arg(i));
        StatusBar->addWidget(Stav[i], i == 1 ? 1 : 0);
    }
    // The match count whole whatever the count: the bar does not widen it on each new text.
    Stav[2]->setMinimumWidth(Stav[2]->fontMetrics().horizontalAdvance(QStringLiteral("Zápasů: 99999")) + 4);
    hlavni->addWidget(StatusBar);

    // Creation state.
    u->MinKolo = 1;
    u->MinDat = Today();
    UlozeneDatum = Today();
    datum->setDate(ztext::dayToDate(Today()));
    MStrelci->setChecked(false);
    Filtrovan = VsechnyZapasy;
    PanSes->setVisible(false);
    PanVylouceni->setVisible(false);
    PanPoznamky->setVisible(false);
    Casti->setVisible(false);
    // The order of the odds boxes, their visibility and the tab order are set only now, because
    // they need the menu and the strip to exist.
    Kursy->setVisible(MKursy->isChecked());
    NastavPoradiKurzu();
    dokonciOvladani();
    // Installed on the application, so eventFilter sees events of all its objects and must itself
    // check that they belong to this window.
    qApp->installEventFilter(this);
    // Goal events, line-ups and sendings-off: pop-ups, clicks and buttons.
    PripojSestavy();
    PripojInfoOkna();
    FormCreate();
}

TFormZadaniZap::~TFormZadaniZap()
{
    // The filter goes first, so that no event of the application reaches a window being taken
    // apart.
    qApp->removeEventFilter(this);
    // The rules object works on Zapasy, so it is released while the table still exists and before
    // it is closed.
    u.reset();
    // An exception must not leave a destructor, so an error on closing is dropped.
    try {
        Zapasy.close();
    } catch (...) {
    }
}

// Dereferences without a check: it may only be called while TSouteze is set.
zdb::Table& TFormZadaniZap::souteze() { return *TSouteze; }

void TFormZadaniZap::vytvorMenu()
{
    HlavniMenu = new QMenuBar(this);
    HlavniMenu->setObjectName(QStringLiteral("HlavniMenu"));
    auto akce = [this](QMenu* m, const QString& text, const char* jmeno, bool zaskrt = false) {
        QAction* a = m->addAction(text);
        a->setObjectName(QLatin1String(jmeno));
        a->setCheckable(zaskrt);
        return a;
    };
    MZamknij = HlavniMenu->addAction(QStringLiteral("Zamknij"));
    MZamknij->setObjectName(QStringLiteral("MZamknij"));
    connect(MZamknij, &QAction::triggered, this, [this] {
        // With both teams chosen, the row takes over the selection before the window closes. The
        // posting itself follows in UlozZapas, which FormClose calls.
        if (u->Editace && CBDomaci->currentIndex() >= 0 && CBHoste->currentIndex() >= 0)
            u->DoplnZapasZVyberu();
        Close();
    });

    QMenu* ukaz = HlavniMenu->addMenu(QStringLiteral("Pokaż"));
    ukaz->setObjectName(QStringLiteral("MUkaz"));
    MKursy = akce(ukaz, QStringLiteral("Kursy"), "MKursy", true);
    MStrelci = akce(ukaz, QStringLiteral("Strzelcy"), "MStrelci", true);
    MSestavy = akce(ukaz, QStringLiteral("Składy"), "MSestavy", true);
    MKara = akce(ukaz, QStringLiteral("Kara"), "MKara", true);
    MNotatki = akce(ukaz, QStringLiteral("Notatki"), "MNotatki", true);
    MOcena = akce(ukaz, QStringLiteral("Ocena"), "MOcena", true);
    ukaz->addSeparator();
    QMenu* ogran = ukaz->addMenu(QStringLiteral("Ogran."));
    MJenKolo = akce(ogran, QStringLiteral("Tylko kolejkę"), "MJenKolo", true);
    MJenDen = akce(ogran, QStringLiteral("Tylko dzień"), "MJenDen", true);
    QMenu* spotkania = ukaz->addMenu(QStringLiteral("Spotkania"));
    MVsechny = akce(spotkania, QStringLiteral("Wszystkie spotkania"), "MVsechny", true);
    MDomaci = akce(spotkania, QStringLiteral("Spotkania gospodarzy"), "MDomaci", true);
    MHoste = akce(spotkania, QStringLiteral("Spotkania gości"), "MHoste", true);
    MVzajemne = akce(spotkania, QStringLiteral("Wzajemnie mecze"), "MVzajemne", true);
    ukaz->addSeparator();
    MInfoDom = akce(ukaz, QStringLiteral("Info gospodarze"), "MInfoDom");
    MInfoHos = akce(ukaz, QStringLiteral("Info goście"), "MInfoHos");
    MKalendar = akce(ukaz, QStringLiteral("Kalendarz"), "MKalendar");
    MRozestaveni = akce(ukaz, QStringLiteral("Rozestawienie"), "MRozestaveni");
    MOdkazy = akce(ukaz, QStringLiteral("Odnośnik do Internetu"), "MOdkazy", true);

    QMenu* spotkanie = HlavniMenu->addMenu(QStringLiteral("Spotkanie"));
    spotkanie->setObjectName(QStringLiteral("MSpotkanie"));
    MDalsi = akce(spotkanie, QStringLiteral("&Następny mecz"), "MDalsi");
    MDalsi->setShortcut(QKeySequence(QStringLiteral("Alt+D")));
    MPredchozi = akce(spotkanie, QStringLiteral("&Poprzedni mecz"), "MPredchozi");
    MPredchozi->setShortcut(QKeySequence(QStringLiteral("Alt+P")));
    MJdiNa = akce(spotkanie, QStringLiteral("&Idz' na ..."), "MJdiNa");
    MJdiNa->setShortcut(QKeySequence(QStringLiteral("Alt+J")));
    MNajdi = akce(spotkanie, QStringLiteral("&Znajdź spotkanie ..."), "MNajdi");
    MNajdi->setShortcut(QKeySequence(QStringLiteral("Alt+N")));
    MProhodit = akce(spotkanie, QStringLiteral("Wymień zespoły"), "MProhodit");
    Zadatas1 = akce(spotkanie, QStringLiteral("Wpisz date tam gdzie brakuje"), "Zadatas1");
    connect(Zadatas1, &QAction::triggered, this, [this] { DoplnCasy(); });
    MNeodehrano = akce(spotkanie, QStringLiteral("Niegrane"), "MNeodehrano");
    spotkanie->addSeparator();
    MMProdlouzeni = akce(spotkanie, QStringLiteral("Dogrywka"), "MMProdlouzeni", true);
    MMProdlouzeni->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    MMNaPenalty = akce(spotkanie, QStringLiteral("Karnymi"), "MMNaPenalty", true);
    MMNaPenalty->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));

    QMenu* los = HlavniMenu->addMenu(QStringLiteral("Rozlosowanie"));
    los->setObjectName(QStringLiteral("MLosovani"));
    MRozlosovani = akce(los, QStringLiteral("Wpisz rozlosowanie"), "MRozlosovani", true);
    MBerger = akce(los, QStringLiteral("Bergerowe tabelki"), "MBerger");
    MLos = akce(los, QStringLiteral("Utwórz los"), "MLos");
    MDleDat = akce(los, QStringLiteral("Wedłu danych"), "MDleDat");
    MDleDat->setVisible(false);
    MPavouk = akce(los, QStringLiteral("Według drabinki"), "MPavouk");
    MRevans = akce(los, QStringLiteral("D&o rewanżu"), "MRevans");
    MRevans->setShortcut(QKeySequence(QStringLiteral("Alt+A")));
    MPodleKol = akce(los, QStringLiteral("Ustawić według kolejek"), "MPodleKol");
    MTipovat = HlavniMenu->addAction(QStringLiteral("Wytypować"));
    MTipovat->setObjectName(QStringLiteral("MTipovat"));
    vytvorTisk();

    // Enabled by the season and by their windows' registration (ZapasInfo.cpp).
    for (QAction* a : {MOcena, MKalendar, MRozestaveni})
        a->setEnabled(false);
    MVsechny->setChecked(true);

    connect(MKursy, &QAction::toggled, this, [this](bool on) {
        Kursy->setVisible(on);
        // Columns 9, 10 and 11 hold the odds 1, 0 and 2. The middle one also needs Tip0 or
        // Prodlouzeni in the season; AktivujSoutez applies the same rule and both places must
        // agree.
        for (int col = 9; col <= 11; ++col)
            Mriz->setColumnHidden(col, !on || (col == 10 && !u->Sezona.Tip0 && !u->Sezona.Prodlouzeni));
        if (!on)
            BWpisz->setChecked(false);
        // Cleared so that the odds are read anew; when the item is switched off, zobrazKurzy only
        // empties the list.
        kurzyNacteny_ = false;
        zobrazKurzy();
        Mriz->refresh();
    });
    connect(MStrelci, &QAction::toggled, this, [this] { VelikostPoznamky(); });
    connect(MSestavy, &QAction::toggled, this, [this](bool on) {
        // Kept in the settings, from which FormShow ticks the item again.
        Ses().Settings.Sestavy = on;
        NastavPanely();
    });
    connect(MKara, &QAction::toggled, this, [this] { NastavPanely(); });
    connect(MNotatki, &QAction::toggled, this, [this](bool on) {
        Ses().Settings.UkazPoznamky = on;
        NastavPanely();
        if (on)
            ZobrazZapas();
    });
    connect(MInfoDom, &QAction::triggered, this, [this] {
        if (Zapasy.hasRow())
            ShowTeamNotes(Zapasy.field(fKodDom).asInt());
    });
    connect(MInfoHos, &QAction::triggered, this, [this] {
        if (Zapasy.hasRow())
            ShowTeamNotes(Zapasy.field(fKodHos).asInt());
    });
    connect(MVsechny, &QAction::triggered, this, [this] {
        Omez(Omezeni::Zadne, 0, 0);
        JdiNaDnesek();
    });
    connect(MJenKolo, &QAction::triggered, this, [this](bool on) { MJenKoloClick(on); });
    connect(MJenDen, &QAction::triggered, this, [this](bool on) { MJenDenClick(on); });
    connect(MJdiNa, &QAction::triggered, this, [this] { JdiNaZapas(); });
    connect(MRevans, &QAction::triggered, this, [this] { DoRevanse(); });
    connect(MTipovat, &QAction::triggered, this, [this] {
        // The open match is posted before the season's tips are worked out again; after that the
        // cached user tips are dropped, so the grid reads them anew.
        UlozZapas();
        ZnovuNatipuj(Ses(), u->Sezona.Kod);
        uzTipy_.clear();
        Mriz->refresh();
    });
    connect(MDalsi, &QAction::triggered, this, [this] { Krok(true); });
    connect(MPredchozi, &QAction::triggered, this, [this] { Krok(false); });
    connect(MProhodit, &QAction::triggered, this, [this] { u->ProhodTymy(); DSZapasy->notify(); });
    connect(MNeodehrano, &QAction::triggered, this, [this] {
        u->OznacNeodehrany();
        DSZapasy->notify();
        ZobrazZapas();
    });
    // triggered is sent for the user's own choice and not by setChecked. ZobrazZapas can therefore
    // tick the flags of a match without writing them back to it.
    connect(MMProdlouzeni, &QAction::triggered, this, [this] { prepniDetail(MMProdlouzeni); });
    connect(MMNaPenalty, &QAction::triggered, this, [this] { prepniDetail(MMNaPenalty); });
    connect(MRozlosovani, &QAction::toggled, this, [this](bool on) { u->E.Rozlosovani = on; });
}

void TFormZadaniZap::vytvorPas()
{
    PanHorni = new QWidget(this);
    PanHorni->setObjectName(QStringLiteral("PanHorni"));
    auto* svisle = new QVBoxLayout(PanHorni);
    svisle->setContentsMargins(4, 2, 4, 2);
    svisle->setSpacing(2);

    // Row 1: navigation buttons and the navigator.
    auto* r1 = new QHBoxLayout;
    auto tlacitko = [this](const QString& text, const char* jmeno, const QString& napoveda) {
        auto* b = new QPushButton(text, PanHorni);
        b->setObjectName(QLatin1String(jmeno));
        b->setToolTip(napoveda);
        // Keeps a button from becoming the default one when it gets the focus, so Enter remains
        // for the key handling of the strip.
        b->setAutoDefault(false);
        return b;
    };
    BPredNeodehr = tlacitko(QStringLiteral("<<"), "BPredNeodehr", QStringLiteral("Poprzedni nieodegrany mecz"));
    BPredKolo = tlacitko(QStringLiteral("<"), "BPredKolo", QStringLiteral("Ostatnia kolejka/dzień"));
    BDalKolo = tlacitko(QStringLiteral(">"), "BDalKolo", QStringLiteral("Następna kolejka/dzień"));
    BDalNeodehr = tlacitko(QStringLiteral(">>"), "BDalNeodehr", QStringLiteral("Następny niegrany mecz"));
    BDnes = tlacitko(QStringLiteral("Dzisiaj"), "BDnes", QStringLiteral("Dzisiejsze spotkania"));
    for (QPushButton* b : {BPredNeodehr, BPredKolo, BDalKolo, BDalNeodehr, BDnes}) {
        b->setMaximumWidth(b == BDnes ? 60 : 30);
        r1->addWidget(b);
    }
    connect(BDnes, &QPushButton::clicked, this, [this] { JdiNaDnesek(); });
    connect(BPredKolo, &QPushButton::clicked, this, [this] { DalsiKolo(false); });
    connect(BDalKolo, &QPushButton::clicked, this, [this] { DalsiKolo(true); });
    connect(BPredNeodehr, &QPushButton::clicked, this, [this] { walkNeodehrany(false); });
    connect(BDalNeodehr, &QPushButton::clicked, this, [this] { walkNeodehrany(true); });
    Navigator = new zui::DBNavigator(PanHorni);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setDataSource(DSZapasy);
    Navigator->confirmDelete = false;  // the rules ask with the teams' names
    // The texts follow the order of the navigator's buttons, and the loop below needs one text for
    // each of them.
    const char* napovedy[] = {"Pierwsze spotkanie", "Poprzedni mecz", "Następne spotkanie", "Ostatni mecz",
                              "Dodaj mecz", "Usuń spotkanie", "Zapisz mecz", "Cofnij zmiany"};
    for (int i = 0; i < zui::DBNavigator::ButtonCount; ++i)
        Navigator->button(zui::DBNavigator::Button(i))->setToolTip(QString::fromUtf8(napovedy[i]));
    // Returning false means the action has been dealt with here and the navigator must not repeat
    // it: posting, deleting and inserting go through the window's own steps. Cancel passes
    // straight on, because posting first would save what the user wants to drop. The moves and the
    // rest post the open match and then go ahead.
    Navigator->beforeAction = [this](zui::DBNavigator::Button b) {
        switch (b) {
        case zui::DBNavigator::nbPost:
            UlozZapas();
            return false;
        case zui::DBNavigator::nbDelete:
            u->Smaz();
            DSZapasy->notify();
            Mriz->refresh();
            ZobrazZapas();
            return false;
        case zui::DBNavigator::nbInsert:
            novyZapas();
            return false;
        case zui::DBNavigator::nbCancel:
            return true;
        default:
            UlozZapas();
            return true;
        }
    };
    // Runs after the navigator has acted: the grid is brought to the table's row and the strip is
    // loaded for it.
    Navigator->onClick = [this](zui::DBNavigator::Button) {
        Mriz->sync();
        ZobrazZapas();
    };
    r1->addWidget(Navigator);
    BNovy = tlacitko(QStringLiteral("&Nowe spotk."), "BNovy", QString());
    connect(BNovy, &QPushButton::clicked, this, [this] { novyZapas(); });
    r1->addWidget(BNovy);
    CBNovyVychozi = new QCheckBox(PanHorni);
    CBNovyVychozi->setObjectName(QStringLiteral("CBNovyVychozi"));
    // While ticked, Enter can press the new match button; novyZapas removes the tick when it is
    // called with the cursor in an odds box.
    connect(CBNovyVychozi, &QCheckBox::toggled, this, [this](bool on) { BNovy->setDefault(on); });
    r1->addWidget(CBNovyVychozi);
    MMenu = new QToolButton(PanHorni);
    MMenu->setObjectName(QStringLiteral("MMenu"));
    MMenu->setPopupMode(QToolButton::InstantPopup);
    MZapas = new QMenu(MMenu);
    MZapas->setObjectName(QStringLiteral("MZapas"));
    auto polozka = [this](const QString& text, const char* jmeno) {
        QAction* a = MZapas->addAction(text);
        a->setObjectName(QLatin1String(jmeno));
        a->setCheckable(true);
        // All items share prepniDetail, which gets the item itself and tells by it which twin and
        // which extra box to adjust.
        connect(a, &QAction::triggered, this, [this, a] { prepniDetail(a); });
        return a;
    };
    MProdlouzeni = polozka(QStringLiteral("Po dogrywce"), "MProdlouzeni");
    MNaPenalty = polozka(QStringLiteral("Karnymi"), "MNaPenalty");
    MKontumace = polozka(QStringLiteral("Walkower"), "MKontumace");
    MNeutralni = polozka(QStringLiteral("Boisko neutralne"), "MNeutralni");
    MOdlozeno = polozka(QStringLiteral("Przełożony"), "MOdlozeno");
    MRozehrano = polozka(QStringLiteral("&Rozehráno"), "MRozehrano");
    MZapas->addSeparator();
    MSpravny1 = polozka(QStringLiteral("Typ poprawny 1"), "MSpravny1");
    MSpravny0 = polozka(QStringLiteral("Typ poprawny 0"), "MSpravny0");
    MSpravny2 = polozka(QStringLiteral("Typ poprawny 2"), "MSpravny2");
    MMenu->setMenu(MZapas);
    MMenu->setText(QStringLiteral("D&etaily"));
    r1->addWidget(MMenu);
    r1->addStretch(1);
    svisle->addLayout(r1);

    // Row 2: teams, score, date, round, time, tips.
    auto* r2 = new QHBoxLayout;
    CBDomaci = new QComboBox(PanHorni);
    CBDomaci->setObjectName(QStringLiteral("CBDomaci"));
    CBHoste = new QComboBox(PanHorni);
    CBHoste->setObjectName(QStringLiteral("CBHoste"));
    for (QComboBox* cb : {CBDomaci, CBHoste}) {
        cb->setMinimumWidth(140);
        cb->setSizeAdjustPolicy(QComboBox::AdjustToContents);   // the longest team name whole
        connect(cb, qOverload<int>(&QComboBox::activated), this, [this] { tymZmenen(); });
    }
    LProhod = new QPushButton(QStringLiteral("<->"), PanHorni);
    LProhod->setObjectName(QStringLiteral("LProhod"));
    LProhod->setFlat(true);
    LProhod->setMaximumWidth(30);
    connect(LProhod, &QPushButton::clicked, this, [this] { u->ProhodTymy(); DSZapasy->notify(); });
    EGoluDomaci = new QLineEdit(PanHorni);
    EGoluDomaci->setObjectName(QStringLiteral("GoluDomaci"));
    EGoluHoste = new QLineEdit(PanHorni);
    EGoluHoste->setObjectName(QStringLiteral("GoluHoste"));
    for (QLineEdit* e : {EGoluDomaci, EGoluHoste}) {
        e->setMaximumWidth(34);
        e->installEventFilter(this);
    }
    // The score boxes store their text through ZapisSkore instead of the binder's plain write.
    for (auto [pole, edit] : {std::pair{fGoluDomaci, EGoluDomaci}, std::pair{fGoluHoste, EGoluHoste}})
        (new zui::DBEditBinder(DSZapasy, pole, edit))->writer = ZapisSkore;
    LDvojtecka = new QPushButton(QStringLiteral(":"), PanHorni);
    LDvojtecka->setObjectName(QStringLiteral("LDvojtecka"));
    LDvojtecka->setFlat(true);
    LDvojtecka->setMaximumWidth(14);
    // The colon between the goals is a button that marks the match as not played, after a
    // question; the menu item for the same step goes ahead without one.
    connect(LDvojtecka, &QPushButton::clicked, this, [this] {
        if (MessageDlg(QStringLiteral("Opravdu chcete označit zápas jako neodehraný ?"), mtConfirmation, {mbYes, mbNo})
            == mrYes) {
            u->OznacNeodehrany();
            DSZapasy->notify();
            ZobrazZapas();
        }
    });
    r2->addWidget(CBDomaci);
    r2->addWidget(LProhod);
    r2->addWidget(CBHoste);
    r2->addWidget(EGoluDomaci);
    r2->addWidget(LDvojtecka);
    r2->addWidget(EGoluHoste);
    PanelSDatumem = new QWidget(PanHorni);
    PanelSDatumem->setObjectName(QStringLiteral("PanelSDatumem"));
    auto* dl = new QHBoxLayout(PanelSDatumem);
    dl->setContentsMargins(0, 0, 0, 0);
    datum = new QDateEdit(PanelSDatumem);
    datum->setObjectName(QStringLiteral("datum"));
    datum->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    datum->setCalendarPopup(true);
    dl->addWidget(datum);
    connect(datum, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (plnim_ || !Zapasy.active() || !Zapasy.hasRow())
            return;
        // Only a real change of the day opens an edit. The stored value is cut to its whole day
        // first, so a time of day in it does not count as a difference.
        const double den = ztext::dateToDay(d);
        if (std::floor(Zapasy.field(fDatum).asFloat()) == den)
            return;
        u->OznacZmenu();
        Zapasy.field(fDatum).setFloat(den);
    });
    r2->addWidget(PanelSDatumem);
    EKolo = new QLineEdit(PanHorni);
    EKolo->setObjectName(QStringLiteral("Kolo"));
    EKolo->setMaximumWidth(36);
    EKolo->installEventFilter(this);
    new zui::DBEditBinder(DSZapasy, fKolo, EKolo);
    CBPlKol = new QComboBox(PanHorni);
    CBPlKol->setObjectName(QStringLiteral("CBPlKol"));
    CBPlKol->setEditable(true);
    // The stage code goes along as item data, while PlKoloZmena finds the code through the text,
    // since the box can also be typed into.
    for (const auto& [text, kod] : Fazy)
        CBPlKol->addItem(QString::fromUtf8(text), kod);
    CBPlKol->setVisible(false);
    connect(CBPlKol, qOverload<int>(&QComboBox::activated), this, [this] { PlKoloZmena(); });
    // A round typed by hand has to count without a choice from the list, so the filter watches for
    // the loss of focus and calls PlKoloZmena then.
    CBPlKol->lineEdit()->installEventFilter(this);
    DBPlayOff = new QCheckBox(QStringLiteral("Play-off"), PanHorni);
    DBPlayOff->setObjectName(QStringLiteral("DBPlayOff"));
    auto* playOffBinder = new zui::DBCheckBinder(DSZapasy, fPlayOff, DBPlayOff);
    // A play-off match uses the stage list and others the round number, so a change of the tick
    // swaps the two boxes.
    playOffBinder->onChange = [this] { NastavVyberKola(); };
    ECas = new QLineEdit(PanHorni);
    ECas->setObjectName(QStringLiteral("Cas"));
    ECas->setMaximumWidth(46);
    new zui::DBEditBinder(DSZapasy, fCas, ECas);
    r2->addWidget(EKolo);
    r2->addWidget(CBPlKol);
    r2->addWidget(DBPlayOff);
    r2->addWidget(ECas);
    LTyp = popisek(QStringLiteral("Typ"), PanHorni, "LTyp");
    TXTZondal = popisek(QString(), PanHorni, "TXTZondal");
    TXTZondal->setMinimumWidth(18);
    LVy = popisek(QStringLiteral("Wy"), PanHorni, "LVy");
    TipVy = new QComboBox(PanHorni);
    TipVy->setObjectName(QStringLiteral("TipVy"));
    for (const char* t : TipyUzivatele)
        TipVy->addItem(QLatin1String(t));
    connect(TipVy, qOverload<int>(&QComboBox::activated), this, [this] {
        u->E.UzTip = TipVy->currentText();
        // The separate flag tells the rules that the user picked the tip; ZobrazZapas resets it
        // when it loads the stored one.
        u->E.UzTipZmenen = true;
        u->OznacZmenu();
    });
    for (QWidget* w : {static_cast<QWidget*>(LTyp), static_cast<QWidget*>(TXTZondal), static_cast<QWidget*>(LVy),
                       static_cast<QWidget*>(TipVy)})
        r2->addWidget(w);
    r2->addStretch(1);
    svisle->addLayout(r2);

    // Row 3: attendance, officials, place, extra results.
    auto* r3 = new QHBoxLayout;
    LDivaku = popisek(QStringLiteral("Widzów"), PanHorni, "LDivaku");
    EDivaku = new QLineEdit(PanHorni);
    EDivaku->setObjectName(QStringLiteral("EDivaku"));
    EDivaku->setMaximumWidth(70);
    connect(EDivaku, &QLineEdit::textEdited, this, [this] { u->OznacZmenu(); });
    TXTRozhodci = new QPushButton(QStringLiteral("Sędzia"), PanHorni);
    TXTRozhodci->setObjectName(QStringLiteral("TXTRozhodci"));
    TXTRozhodci->setFlat(true);
    connect(TXTRozhodci, &QPushButton::clicked, this, &TFormZadaniZap::TXTRozhodciClick);
    NMisto = new QSpinBox(PanHorni);
    NMisto->setObjectName(QStringLiteral("NMisto"));
    NMisto->setRange(0, 999);
    // Unlike textEdited of the line edits, valueChanged is also sent when code sets the value, so
    // plnim_ has to be tested here.
    connect(NMisto, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
        if (!plnim_)
            u->OznacZmenu();
    });
    VyslPP = new QLineEdit(PanHorni);
    VyslPP->setObjectName(QStringLiteral("VyslPP"));
    VyslPP->setVisible(false);
    connect(VyslPP, &QLineEdit::textEdited, this, [this] { u->OznacZmenu(); });
    for (QWidget* w : {static_cast<QWidget*>(LDivaku), static_cast<QWidget*>(EDivaku),
                       static_cast<QWidget*>(TXTRozhodci), static_cast<QWidget*>(NMisto),
                       static_cast<QWidget*>(VyslPP)})
        r3->addWidget(w);
    r3->addStretch(1);
    svisle->addLayout(r3);

    // Row 4: the detail pages and the odds.
    auto* r4 = new QHBoxLayout;
    // The order of the pages matters, as they are selected by number: 0 the goal events, 1 the
    // sets, 2 the part results, 3 a blank page. VelikostPoznamky and the menu item below use these
    // numbers.
    Stranky = new QStackedWidget(PanHorni);
    Stranky->setObjectName(QStringLiteral("Stranky"));
    StrelciVse = new QListWidget(Stranky);
    StrelciVse->setObjectName(QStringLiteral("StrelciVse"));
    StrelciVse->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* zadatCasti = new QAction(QStringLiteral("Wpisz wyniki części"), StrelciVse);
    zadatCasti->setObjectName(QStringLiteral("Zadatvsledkyst1"));
    connect(zadatCasti, &QAction::triggered, this, [this] { Stranky->setCurrentIndex(2); });
    StrelciVse->addAction(zadatCasti);
    Stranky->addWidget(StrelciVse);
    PanTenis = new QWidget(Stranky);
    PanTenis->setObjectName(QStringLiteral("PanTenis"));
    auto* tl = new QGridLayout(PanTenis);
    tl->setContentsMargins(2, 2, 2, 2);
    TenDom = popisek(QString(), PanTenis, "TenDom");
    TenHos = popisek(QString(), PanTenis, "TenHos");
    tl->addWidget(TenDom, 0, 0);
    tl->addWidget(TenHos, 1, 0);
    for (int i = 0; i < 5; ++i) {
        TenD[i] = new QLineEdit(PanTenis);
        TenD[i]->setObjectName(QStringLiteral("TenD%1").arg(i + 1));
        TenH[i] = new QLineEdit(PanTenis);
        TenH[i]->setObjectName(QStringLiteral("TenH%1").arg(i + 1));
        for (QLineEdit* e : {TenD[i], TenH[i]}) {
            e->setMaximumWidth(52);
            connect(e, &QLineEdit::textEdited, this, [this] {
                ZmenenyTenisy = true;
                u->E.SetyZmeneny = true;
                u->OznacZmenu();
            });
        }
        tl->addWidget(TenD[i], 0, i + 1);
        tl->addWidget(TenH[i], 1, i + 1);
    }
    SkrD = new QCheckBox(PanTenis);
    SkrD->setObjectName(QStringLiteral("SkrD"));
    SkrH = new QCheckBox(PanTenis);
    SkrH->setObjectName(QStringLiteral("SkrH"));
    for (QCheckBox* s : {SkrD, SkrH}) {
        s->setToolTip(QStringLiteral("Skrecz"));
        // clicked is sent for the user's click only, so clearing the other box below does not run
        // this handler again. Ticking one side this way removes the tick of the other, since only
        // one can retire.
        connect(s, &QCheckBox::clicked, this, [this, s] {
            u->OznacZmenu();
            ZmenenyTenisy = true;
            u->E.SetyZmeneny = true;
            QCheckBox* druha = s == SkrD ? SkrH : SkrD;
            if (s->isChecked() && druha->isChecked())
                druha->setChecked(false);
        });
    }
    tl->addWidget(SkrD, 0, 6);
    tl->addWidget(SkrH, 1, 6);
    Stranky->addWidget(PanTenis);
    auto* strPol = new QWidget(Stranky);
    auto* pl = new QHBoxLayout(strPol);
    pl->setContentsMargins(0, 0, 0, 0);
    Polocas = new QGroupBox(strPol);
    Polocas->setObjectName(QStringLiteral("Polocas"));
    // The tick of the group says whether the match has part results at all; NactiCasti sets it by
    // the stored row.
    Polocas->setCheckable(true);
    Polocas->setChecked(false);
    auto* pg = new QHBoxLayout(Polocas);
    pg->setContentsMargins(2, 2, 2, 2);
    for (int i = 0; i < 4; ++i)
        for (int s = 0; s < 2; ++s) {
            Pol[i][s] = new QSpinBox(Polocas);
            Pol[i][s]->setObjectName(QStringLiteral("Pol%1%2").arg(i + 1).arg(s == 0 ? QLatin1Char('D') : QLatin1Char('H')));
            // Each number is kept in one byte of a packed value, so 255 is the largest that fits;
            // NactiCasti shows the layout.
            Pol[i][s]->setRange(0, 255);
            pg->addWidget(Pol[i][s]);
            if (s == 0)
                pg->addWidget(popisek(QStringLiteral(":"), Polocas));
            connect(Pol[i][s], qOverload<int>(&QSpinBox::valueChanged), this, [this] {
                if (plnim_)
                    return;
                u->OznacZmenu();
                u->E.CastiZmeneny = true;
            });
        }
    // clicked on the group box comes from the user only, so NactiCasti can set the tick without
    // marking the parts as changed.
    connect(Polocas, &QGroupBox::clicked, this, [this] {
        u->OznacZmenu();
        u->E.CastiZmeneny = true;
    });
    pl->addWidget(Polocas);
    BStrelci = new QPushButton(QStringLiteral("Strzelcy"), strPol);
    BStrelci->setObjectName(QStringLiteral("BStrelci"));
    BStrelci->setEnabled(false);  // enabled with the scorer dialog's registration (ZapasSestavy.cpp)
    pl->addWidget(BStrelci);
    Stranky->addWidget(strPol);
    Stranky->addWidget(new QWidget(Stranky));
    Stranky->setCurrentIndex(3);
    Stranky->setMaximumHeight(70);
    r4->addWidget(Stranky, 1);
    vytvorKurzy();
    r4->addWidget(Kursy);
    svisle->addLayout(r4);
}

void TFormZadaniZap::vytvorKurzy()
{
    Kursy = new QWidget(PanHorni);
    Kursy->setObjectName(QStringLiteral("Kursy"));
    // The size is fixed because the boxes stand at fixed places instead of in a layout;
    // NastavPoradiKurzu moves them.
    Kursy->setFixedSize(480, 64);
    for (int i = 0; i < 6; ++i) {
        KS[i] = new QLineEdit(Kursy);
        KS[i]->setObjectName(QStringLiteral("KS") + QLatin1String(PopiskyKurzu[i]));
        KS[i]->setFixedWidth(42);
        KS[i]->installEventFilter(this);
        // A changed box marks the match modified when it is left (box "1" too).
        connect(KS[i], &QLineEdit::textEdited, this, [this, i] { kurzZmenen_[i] = true; });
        connect(KS[i], &QLineEdit::editingFinished, this, [this, i] {
            if (kurzZmenen_[i])
                u->OznacZmenu();
            kurzZmenen_[i] = false;
        });
        LKS[i] = popisek(QLatin1String(PopiskyKurzu[i]), Kursy);
        LKS[i]->setObjectName(QStringLiteral("LKS") + QLatin1String(PopiskyKurzu[i]));
    }
    LKancelar = popisek(QString(), Kursy, "LKancelar");
    LKancelar->setGeometry(4, 0, 160, 16);
    CisloUd = new QLineEdit(Kursy);
    CisloUd->setObjectName(QStringLiteral("CisloUd"));
    CisloUd->setGeometry(4, 34, 60, 22);
    connect(CisloUd, &QLineEdit::textEdited, this, [this] {
        u->E.CisloUdZmeneno = true;
        u->OznacZmenu();
    });
    BUsun = new QPushButton(QStringLiteral("Usuń"), Kursy);
    BUsun->setObjectName(QStringLiteral("BUsun"));
    BUsun->setToolTip(QStringLiteral("Usunie kursy u akt.spotkań"));
    BUsun->setGeometry(396, 32, 40, 24);
    // The boxes get 0 instead of an empty text, and kurzText treats 0 as no odds. Setting text
    // from code does not send textEdited, so the change has to be announced here.
    connect(BUsun, &QPushButton::clicked, this, [this] {
        for (QLineEdit* k : KS)
            k->setText(QStringLiteral("0"));
        u->OznacZmenu();
    });
    BWpisz = new QPushButton(QStringLiteral("Wpisz"), Kursy);
    BWpisz->setObjectName(QStringLiteral("BWpisz"));
    BWpisz->setCheckable(true);
    BWpisz->setGeometry(396, 4, 60, 24);
    // Entry of odds starts from a stored match, so an open one is posted first. Ticking MKursy
    // makes the boxes visible; hiding the odds releases this button again.
    connect(BWpisz, &QPushButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        try {
            UlozZapas();
        } catch (...) {
        }
        MKursy->setChecked(true);
    });
}

// Places the odds boxes and their labels. With K110 set they read 1, 10, 0, 02, 2, 12, otherwise
// 1, 0, 2, 10, 02, 12. FormActivate calls it each time, so a changed setting takes effect when the
// window is entered again.
void TFormZadaniZap::NastavPoradiKurzu()
{
    // Box "1" stays first and "12" last; the middle four by the setting.
    const int poradi[4] = {Ses().Settings.K110 ? K10 : K0, Ses().Settings.K110 ? K0 : K2,
                           Ses().Settings.K110 ? K02 : K10, Ses().Settings.K110 ? K2 : K02};
    const int xs[4] = {205, 248, 296, 342};
    KS[K1]->setGeometry(162, 34, 42, 22);
    LKS[K1]->setGeometry(162, 18, 42, 16);
    for (int i = 0; i < 4; ++i) {
        KS[poradi[i]]->setGeometry(xs[i], 34, 42, 22);
        LKS[poradi[i]]->setGeometry(xs[i], 18, 42, 16);
    }
    KS[K12]->setGeometry(388, 34, 42, 22);
    LKS[K12]->setGeometry(388, 18, 42, 16);
    BUsun->move(434, 32);
    BWpisz->move(404, 2);
    // Tab goes through the first five boxes as they stand on the screen, then to BUsun and to box
    // 12 last. It has to be set again whenever the order changes.
    QWidget::setTabOrder(KS[K1], KS[poradi[0]]);
    for (int i = 0; i < 3; ++i)
        QWidget::setTabOrder(KS[poradi[i]], KS[poradi[i + 1]]);
    QWidget::setTabOrder(KS[poradi[3]], BUsun);
    QWidget::setTabOrder(BUsun, KS[K12]);
}

void TFormZadaniZap::vytvorMriz()
{
    Mriz = new DataGrid(this);
    Mriz->setObjectName(QStringLiteral("Mriz"));
    // Other methods address these columns by plain numbers: 0 the round, 2 the time, 9 to 11 the
    // odds, 12 and 13 the tips, 14 to 22 hidden values. A column added in the middle shifts all
    // those after it, so every such number has to be changed too.
    QList<DataGridColumn> sloupce = {
        {fKolo, QStringLiteral("Kolejka"), 27, Qt::AlignLeft, true, true, {}},
        {QStringLiteral("CDat"), QStringLiteral("Den"), 28, Qt::AlignLeft, true, true, {}},
        {QStringLiteral("CCas"), QStringLiteral("Czas"), 34, Qt::AlignLeft, true, true, {}},
        {QStringLiteral("Dom"), QStringLiteral("Gospod."), 95, Qt::AlignRight, true, true, {}},
        {QStringLiteral("Poml"), QStringLiteral(" "), 10, Qt::AlignLeft, true, true, {}},
        {QStringLiteral("Hos"), QStringLiteral("Goście"), 95, Qt::AlignLeft, true, true, {}},
        {QStringLiteral("golD"), QStringLiteral("GGosp"), 24, Qt::AlignRight, true, true, {}},
        {QStringLiteral("Dvojtecka"), QStringLiteral(" "), 9, Qt::AlignLeft, true, true, {}},
        {QStringLiteral("golH"), QStringLiteral("GGość"), 33, Qt::AlignLeft, true, true, {}},
        {QStringLiteral("k1"), QStringLiteral("1"), 36, Qt::AlignLeft, true, true, {}},
        {QStringLiteral("k0"), QStringLiteral("0"), 36, Qt::AlignLeft, true, true, {}},
        {QStringLiteral("k2"), QStringLiteral("2"), 36, Qt::AlignLeft, true, true, {}},
        {fTip, QStringLiteral("Tr"), 20, Qt::AlignLeft, true, true, {}},
        {QStringLiteral("Vy"), QStringLiteral("Wy"), 20, Qt::AlignLeft, true, true, {}},
        {fSoutez, QString(), 40, Qt::AlignLeft, false, true, {}},
        {fOdehrano, QString(), 40, Qt::AlignLeft, false, true, {}},
        {QStringLiteral("V"), QString(), 40, Qt::AlignLeft, false, true, {}},
        {QStringLiteral("Vyslo"), QString(), 40, Qt::AlignLeft, false, true, {}},
        {QStringLiteral("VysloVy"), QString(), 40, Qt::AlignLeft, false, true, {}},
        {fKodZapasu, QString(), 40, Qt::AlignLeft, false, true, {}},
        {QStringLiteral("Dal"), QString(), 40, Qt::AlignLeft, false, true, {}},
        {fKodDom, QString(), 40, Qt::AlignLeft, false, true, {}},
        {fKodHos, QString(), 40, Qt::AlignLeft, false, true, {}},
    };
    Mriz->setColumns(sloupce);
    // Rounds, dates, times, names, goals and odds are never cut; the separators keep their width.
    for (int c = 0; c <= 13; ++c)
        Mriz->setColumnFitsText(c, c != 4 && c != 7);
    Mriz->onKeyDown = [this](QKeyEvent* k) { return KlavesaMrize(k); };
    Mriz->onGetCellColor = [this](int row, int col, GridCell& cell) { BarvaBunky(row, col, cell); };
    // PripravTah has to run first, because the dragged data is made from the code it leaves in
    // DraggedMatch.
    Mriz->onStartDrag = [this](int, int) -> QMimeData* {
        PripravTah();
        return DraggedMatchMime(DraggedMatch.Kod);
    };
    connect(Mriz->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // Showing a match can move the grid's row itself; without this test ZobrazZapas would be
        // started again from within.
        if (!zobrazuji_)
            ZobrazZapas();
    });
}

// ---- calculated fields -----------------------------------------------------------------------

void TFormZadaniZap::vypocti(zdb::Table& t)
{
    // Runs for the rows the table reads, so it is switched off by kalkuluj while a search passes
    // many rows or the season is being changed.
    if (!kalkuluj || Ses().Run.Closing)
        return;
    const int kod = t.field(fKodZapasu).asInt();
    const double den = t.field(fDatum).asFloat();
    const double cas = t.field(fCas).asFloat();
    // Datum holds the day and Cas the part of a day, so their sum is the kick-off: day 45000 and
    // 0.75 mean 18:00 on that day. Dal is true while that moment lies ahead.
    t.field(QStringLiteral("Dal")).setBool(den + cas > Now());
    const bool odehrano = t.field(fOdehrano).asBool();
    const int gd = t.field(fGoluDomaci).asInt(), gh = t.field(fGoluHoste).asInt();
    const int vysl = PackedByte(t.field(fVysledek));
    // V is 255 for a match not played, 0 for a draw, 1 for a home win and 2 for an away win. A
    // match decided after extra time or on penalties counts as a draw: 3:2 gives 1 in normal time
    // but 0 after extra time.
    int v = 255;
    if (odehrano)
        v = (gd == gh || AfterExtraTime(vysl) || OnPenalties(vysl)) ? 0 : gd > gh ? 1 : 2;
    t.field(QStringLiteral("V")).setInt(v);
    // With a known time the day is worked out again too, because the change to local time may
    // cross midnight: 23:30 moved by an hour is 0:30 of the next day. Without a time the stored
    // day is shown as it is.
    if (cas > 0) {
        const double mistni = LocalMatchTime(Ses(), std::floor(den) + cas);
        t.field(QStringLiteral("CDat")).setFloat(std::floor(mistni));
        t.field(QStringLiteral("CCas")).setString(ztext::formatShortTime(mistni - std::floor(mistni)));
    } else {
        t.field(QStringLiteral("CDat")).setFloat(den);
        t.field(QStringLiteral("CCas")).setString(QString());
    }
    t.field(QStringLiteral("Poml")).setString(QStringLiteral("-"));
    // Names, scores, odds and tips are filled only for rows of the season shown and in the normal
    // mode; other rows end with the values set above.
    if (t.field(fSoutez).asInt() != u->Sezona.Kod || u->Mod != TUkladaniZapasu::Rezim::Normalni)
        return;
    const int dom = t.field(fKodDom).asInt(), hos = t.field(fKodHos).asInt();
    if (dom != 0 && hos != 0) {
        t.field(QStringLiteral("Dom")).setString(Ses().Teams ? Ses().Teams->VratJmenoTymuSout(u->Sezona.Kod, dom) : TeamName(Ses(), dom));
        t.field(QStringLiteral("Hos")).setString(Ses().Teams ? Ses().Teams->VratJmenoTymuSout(u->Sezona.Kod, hos) : TeamName(Ses(), hos));
    }
    t.field(QStringLiteral("Dvojtecka")).setString(QStringLiteral(":"));
    if (odehrano) {
        t.field(QStringLiteral("golD")).setString(QString::number(gd));
        QString h = QString::number(gh);
        // Marks follow the away goals: a 2 becomes 2P after extra time and 2NP on penalties.
        if (AfterExtraTime(vysl))
            h += QLatin1Char('P');
        if (OnPenalties(vysl))
            h += QStringLiteral("NP");
        t.field(QStringLiteral("golH")).setString(h);
    }
    const bool playOff = t.field(fPlayOff).asBool();
    const int kolo = t.field(fKolo).asInt();
    if (playOff) {
        // Only the stage played for a place needs its place number, so the packed field is read
        // for that stage alone.
        const int misto = kolo == KoloOUmisteni ? ReadMatchBlobValue(t.field(fKoment).asBytes()) : 0;
        t.field(QStringLiteral("PlKolo")).setString(RoundName(kolo, true, misto));
    } else if (u->Sezona.PlayOff && u->Sezona.Kola) {
        t.field(QStringLiteral("PlKolo")).setString(QString::number(kolo));
    }
    if (MKursy->isChecked()) {
        // The first row that needs odds loads those of the whole season, and the following rows
        // take theirs from the map instead of asking the database one by one.
        if (!kurzyNacteny_)
            zobrazKurzy();
        const TSkutKursy k = kurzy_.value(kod);
        t.field(QStringLiteral("k1")).setString(kurzText(k.K1));
        t.field(QStringLiteral("k0")).setString(kurzText(k.K0));
        t.field(QStringLiteral("k2")).setString(kurzText(k.K2));
    }
    // The user's tip: read once per match until the window changes something.
    auto it = uzTipy_.find(kod);
    // Rows without a match code are left out; nothing could be looked up or remembered for them.
    if (it == uzTipy_.end() && kod > 0) {
        TRadekCache c;
        c.vy = Ses().Data->UzTip(kod, 0, c.vysloVy);
        it = uzTipy_.insert(kod, c);
    }
    if (it != uzTipy_.end()) {
        t.field(QStringLiteral("Vy")).setString(it->vy);
        t.field(QStringLiteral("VysloVy")).setBool(it->vysloVy);
    }
}

// The odds of the season's matches at the current bookmaker, one statement.
void TFormZadaniZap::zobrazKurzy()
{
    kurzy_.clear();
    // Set before the early return, because vypocti calls this method as long as the flag is false
    // and would otherwise do so for every row.
    kurzyNacteny_ = true;
    if (!MKursy->isChecked() || !Zapasy.active() || u->Sezona.Kod <= 0)
        return;
    LatestOddsOfSeason(Ses(), Zapasy.tableName(), u->Sezona.Kod, DefaultOddsType(Ses()),
                       [this](int zapas, const TSkutKursy& k, bool found, bool) {
                           if (found)
                               kurzy_.insert(zapas, k);
                       });
}

// ---- opening a season -------------------------------------------------------------------------

void TFormZadaniZap::AktivujSoutez()
{
    // Calculated fields and the painting of the grid stop while the table is changed under them.
    // Zpet switches both on again on every way out, including an exception.
    kalkuluj = false;
    Mriz->disableControls();
    struct Zpet {
        TFormZadaniZap* w;
        ~Zpet()
        {
            w->kalkuluj = true;
            w->Mriz->enableControls();
        }
    } zpet{this};
    // An edit still open belongs to the season being left, so it is dropped before the table moves
    // to another one.
    try {
        Zapasy.cancel();
    } catch (...) {
    }
    // Read before ZobrazJednuSoutez, which limits the table by the season's code.
    u->Sezona = sezonaOkna();
    ZobrazJednuSoutez();
    const TSezonaZapasu& s = u->Sezona;

    // Detail menu items by the recorded items.
    MKara->setEnabled(EntryHasSendingsOff(s.CoZadat));
    MStrelci->setEnabled(EntryHasScorers(s.CoZadat));
    MSestavy->setEnabled(EntryHasLineups(s.CoZadat));
    NastavInfoOkna();
    // An item the season does not record loses its tick as well, so that its panel does not stay
    // open.
    for (QAction* a : {MKara, MStrelci, MSestavy})
        if (!a->isEnabled())
            a->setChecked(false);
    Casti->setVisible(s.MaCasti);
    if (s.MaCasti && Ses().Data) {
        TCodedList casti;
        Ses().Data->VyplnCasti(casti, s.Kod);
        FillComboBox(CBCasti, casti);
    }
    PanVylouceni->setVisible(EntryHasSendingsOff(s.CoZadat) && MKara->isChecked());
    BStrelci->setVisible(EntryHasScorers(s.CoZadat));
    MVsechny->setChecked(true);
    Filtrovan = VsechnyZapasy;
    MPodleKol->setVisible(!s.ZadatDatum);
    // Both calls load settings of the season into the session, which other windows share;
    // FormActivate repeats them for that reason.
    NactiNastaveniTipu(Ses(), s.Sport, s.Tipovani);
    DecodeMatchFormat(Ses(), s.JeKval);
    EDivaku->clear();
    StrelciVse->clear();
    Vylouceni->clear();
    TenDom->clear();
    TenHos->clear();

    // Odds boxes: all six with three-way odds, else "1" and "2".
    const bool tip0 = s.Tip0 || s.Prodlouzeni;
    for (int i = 0; i < 6; ++i) {
        const bool ukaz = tip0 || i == K1 || i == K2;
        KS[i]->setVisible(ukaz);
        LKS[i]->setVisible(ukaz);
        KS[i]->clear();
    }
    Mriz->setColumnHidden(10, !tip0 || !MKursy->isChecked());
    // The step of 2 touches columns 9 and 11 only, as column 10 follows its own rule just above.
    for (int col = 9; col <= 11; col += 2)
        Mriz->setColumnHidden(col, !MKursy->isChecked());
    u->Neodehraj = u->Nedefinuj = u->MaSeDefinovat = false;

    const bool chuze = s.Kola || s.ZadatDatum;
    for (QPushButton* b : {BPredKolo, BDalKolo, BDalNeodehr})
        b->setEnabled(chuze);
    u->MinPlayOff = false;
    DBPlayOff->setVisible(s.PlayOff && !s.JenPlayOff);
    MMProdlouzeni->setEnabled(s.Prodlouzeni);
    MProdlouzeni->setEnabled(s.Prodlouzeni);
    MMNaPenalty->setEnabled(EntryMayEndOnPenalties(s.CoZadat));
    MNaPenalty->setEnabled(EntryMayEndOnPenalties(s.CoZadat));
    for (QWidget* w : {static_cast<QWidget*>(LTyp), static_cast<QWidget*>(TXTZondal), static_cast<QWidget*>(LVy),
                       static_cast<QWidget*>(TipVy)})
        w->setVisible(true);
    Mriz->setColumnHidden(12, false);
    Mriz->setColumnHidden(13, false);
    if (s.Kola) {
        Mriz->setColumnHidden(0, false);
        EKolo->setVisible(true);
    } else {
        Mriz->setColumnHidden(0, true);
        EKolo->setVisible(false);
    }
    // With a play-off the round column shows the stage text.
    const QString koloPole = s.PlayOff ? QStringLiteral("PlKolo") : fKolo;
    // Setting the columns again loses which of them were hidden, so the round and odds columns are
    // hidden anew after it. When the field is already the right one, the grid is left alone.
    if (Mriz->columns()[0].field != koloPole) {
        auto sloupce = Mriz->columns();
        sloupce[0].field = koloPole;
        Mriz->setColumns(sloupce);
        Mriz->setColumnHidden(0, !s.Kola);
        Mriz->setColumnHidden(10, !tip0 || !MKursy->isChecked());
        for (int col = 9; col <= 11; col += 2)
            Mriz->setColumnHidden(col, !MKursy->isChecked());
    }
    // A season with a play-off shows the first column even without rounds, because the stage is
    // written there.
    if (s.PlayOff)
        Mriz->setColumnHidden(0, false);
    Mriz->setColumnHidden(1, false);
    PanelSDatumem->setVisible(s.ZadatDatum);
    // Columns 14 to 22 only carry values of the row, such as codes and flags, and are not meant to
    // be seen.
    for (int col = 14; col <= 22; ++col)
        Mriz->setColumnHidden(col, true);
    setCaption(QStringLiteral("Zadání zápasů - ") + s.Nazev);

    CBDomaci->clear();
    CBHoste->clear();
    if (Ses().Teams) {
        // The session's team list is read again only when it holds another season.
        if (Ses().Teams->NactenyTymyZeSouteze != s.Kod)
            Ses().Teams->NactiTymy(s.Kod);
        TCodedList tymy;
        FillCompetitionTeams(tymy, *Ses().Teams);
        FillComboBox(CBDomaci, tymy);
        FillComboBox(CBHoste, tymy);
    }
    kurzyNacteny_ = false;
    uzTipy_.clear();
    u->E.Kancelar = CurrentBookmaker(Ses());
    Zapasy.first();
    // An empty season has no match whose teams could be selected, so both boxes are left blank.
    if (Zapasy.eof() && !Zapasy.hasRow()) {
        CBDomaci->setCurrentIndex(-1);
        CBHoste->setCurrentIndex(-1);
    } else {
        VyberNazvy();
    }
    if (Zapasy.hasRow()) {
        u->MinKolo = std::max(1, Zapasy.field(fKolo).asInt());
        u->MinDat = Zapasy.field(fDatum).asFloat();
        u->MinPlayOff = Zapasy.field(fPlayOff).asBool();
    }
    // Switched on before the refresh below; rows read with it off would come without names, scores
    // and odds.
    kalkuluj = true;
    Kursy->setVisible(MKursy->isChecked());
    NastavPanely();
    Mriz->enableControls();
    Mriz->refresh();
    ZobrazZapas();
    zobrazStav();
}

// Takes the season from the row on which TSouteze stands at the moment, so the result follows
// every move in that list.
TSezonaZapasu TFormZadaniZap::sezonaOkna()
{
    return TSouteze ? TSezonaZapasu::ZRadku(Ses(), *TSouteze) : TSezonaZapasu{};
}

void TFormZadaniZap::ZobrazJednuSoutez()
{
    const auto mod = u->Mod;
    // In any mode but the normal one vypocti stops before the names and odds, so opening the table
    // does no needless work. The former mode is put back on success and on failure.
    u->Mod = TUkladaniZapasu::Rezim::Tichy;
    ZmenenyTenisy = false;
    try {
        if (u->Sezona.Kod <= 0)
            u->Sezona = sezonaOkna();
        Zapasy.close();
        // The name is set back to the usual table first, since the call below may choose another
        // one for the season. The table is then closed again, so that index and range are set on
        // the table finally chosen.
        Zapasy.setTableName(QStringLiteral("Zapasy"));
        UseMatchTableOfCompetition(Ses(), Zapasy, u->Sezona.Kod);
        Zapasy.close();
        BNovy->setEnabled(true);
        Zapasy.setIndexName(QStringLiteral("ISoutez"));
        Zapasy.open();
        // Equal lower and upper bounds on the season index leave just the matches of this season
        // in the table.
        Zapasy.setRange({u->Sezona.Kod}, {u->Sezona.Kod});
        Zapasy.field(QStringLiteral("CDat")).setDisplayFormat(QStringLiteral("d.M."));
        Zapasy.field(fCas).setDisplayFormat(QStringLiteral("h:mm"));
        Mriz->setTable(&Zapasy);
        u->Mod = mod;
        // Moves to the first row only after the mode is back to what it was, so that this row gets
        // its full set of calculated fields.
        Zapasy.first();
    } catch (...) {
        u->Mod = mod;
        // Whatever went wrong is turned into a Vyj with one message. FormActivate lets a Vyj
        // through and drops other exceptions, so the user learns that the season could not be
        // opened.
        throw Vyj(NelzeOtevrit);
    }
    // Remembered so that FormActivate can tell whether the season list has moved since.
    ZobrazenaSoutez = u->Sezona.Kod;
    SetDayMatchSeason(Ses(), u->Sezona.Kod, u->Sezona.Kola, Zapasy.tableName());
    DSZapasy->notify();
}

// Selects the teams of the current match in both boxes. During an insert the codes come from u->E,
// since the new row may not hold them yet; otherwise the row is copied into u->E as well. A code
// that is not in the list leaves its box blank.
void TFormZadaniZap::VyberNazvy()
{
    if (!Zapasy.active() || !Zapasy.hasRow() || Zapasy.state() == zdb::Table::State::Insert) {
        if (Zapasy.state() == zdb::Table::State::Insert) {
            CBDomaci->setCurrentIndex(CBDomaci->findData(u->E.KodDom));
            CBHoste->setCurrentIndex(CBHoste->findData(u->E.KodHos));
        }
        return;
    }
    u->E.KodDom = Zapasy.field(fKodDom).asInt();
    u->E.KodHos = Zapasy.field(fKodHos).asInt();
    CBDomaci->setCurrentIndex(CBDomaci->findData(u->E.KodDom));
    CBHoste->setCurrentIndex(CBHoste->findData(u->E.KodHos));
    CBDomaci->setToolTip(CBDomaci->currentText());
    CBHoste->setToolTip(CBHoste->currentText());
}

// Reloads the season's teams and matches in the session. Refilling the boxes loses the selection,
// so VyberNazvy has to come last.
void TFormZadaniZap::ZnovuNactiTymy()
{
    if (Ses().Navigator.PomTymyRan)
        Ses().Navigator.PomTymyRan(u->Sezona.Kod);
    if (Ses().Teams) {
        Ses().Teams->NactiTymy(u->Sezona.Kod);
        TCodedList tymy;
        FillCompetitionTeams(tymy, *Ses().Teams);
        FillComboBox(CBDomaci, tymy);
        FillComboBox(CBHoste, tymy);
    }
    if (Ses().Matches)
        Ses().Matches->NactiZapasy(u->Sezona.Kod);
    VyberNazvy();
}

void TFormZadaniZap::ZrusZmenyZapasu()
{
    if (!Zapasy.editing())
        return;
    Zapasy.cancel();
    DSZapasy->notify();
}

bool TFormZadaniZap::DalsiKoloPavouka()
{
    // The table is opened anew before the check, so matches added for the next round take part in
    // it.
    ZobrazJednuSoutez();
    return KontrolaDalTen();
}

void TFormZadaniZap::JinakKancl()
{
    // The cached odds belong to the former bookmaker. Marked as not loaded, they are read again
    // when the grid is refreshed at the end.
    kurzyNacteny_ = false;
    u->E.Kancelar = CurrentBookmaker(Ses());
    LKancelar->setText(Ses().Data ? Ses().Data->VratKancelar(u->E.Kancelar) : QString());
    zobrazDoplnky();
    Mriz->refresh();
}

// ---- panels ------------------------------------------------------------------------------------

void TFormZadaniZap::NastavPanely()
{
    const TSezonaZapasu& s = u->Sezona;
    PanSes->setVisible(MSestavy->isEnabled() && MSestavy->isChecked() && EntryHasLineups(s.CoZadat));
    PanVylouceni->setVisible(MKara->isEnabled() && MKara->isChecked());
    PanPoznamky->setVisible(MNotatki->isEnabled() && MNotatki->isChecked());
    TXTRozhodci->setVisible(EntryHasReferees(s.CoZadat));
    LDivaku->setVisible(EntryHasAttendance(s.CoZadat));
    EDivaku->setVisible(EntryHasAttendance(s.CoZadat));
    PanTenis->setVisible(s.Sety);
    u->E.SetyZobrazeny = s.Sety;
    // isVisibleTo asks whether a control would show if the strip were visible, so the answer is
    // right even before the window is on the screen.
    Stranky->setVisible(TXTRozhodci->isVisibleTo(PanHorni) || EDivaku->isVisibleTo(PanHorni) || MStrelci->isEnabled()
                        || s.Sety || EntryHasPartResults(s.CoZadat));
    MMProdlouzeni->setEnabled(s.Prodlouzeni);
    MMNaPenalty->setEnabled(EntryMayEndOnPenalties(s.CoZadat));
    VelikostPoznamky();
}

// Picks the page beside the odds in a fixed order: the sets in a season that has them, then the
// goal events when ticked, then the part results, and the blank page when none applies.
void TFormZadaniZap::VelikostPoznamky()
{
    if (u->Sezona.Sety) {
        Stranky->setCurrentWidget(PanTenis);
        return;
    }
    if (MStrelci->isChecked() && MStrelci->isEnabled())
        Stranky->setCurrentIndex(0);
    else if (EntryHasPartResults(u->Sezona.CoZadat) || EntryHasScorers(u->Sezona.CoZadat))
        Stranky->setCurrentIndex(2);
    else
        Stranky->setCurrentIndex(3);
}

void TFormZadaniZap::NastavVyberKola()
{
    // The play-off flag is read only when there is a row or an open edit to read it from.
    const bool playOff = (Zapasy.hasRow() || Zapasy.editing()) && Zapasy.field(fPlayOff).asBool();
    if (!playOff && !u->Sezona.JenPlayOff) {
        CBPlKol->setVisible(false);
        if (u->Sezona.Kola)
            EKolo->setVisible(true);
    } else {
        EKolo->setVisible(false);
        CBPlKol->setVisible(true);
        const int kolo = Zapasy.field(fKolo).asInt();
        const int misto = kolo == KoloOUmisteni ? ReadMatchBlobValue(Zapasy.field(fKoment).asBytes()) : 0;
        // The flag is put back to its former value instead of false, because this method runs both
        // on its own and inside ZobrazZapas, which needs it to stay set.
        const bool predtim = plnim_;
        plnim_ = true;
        // Play-off matches may also have ordinary rounds: 3 is shown as the number 3, while 0 and
        // the negative codes are shown as stage names.
        CBPlKol->setEditText(kolo > 0 ? QString::number(kolo) : RoundName(kolo, true, misto));
        plnim_ = predtim;
        PredchoziPlKolo = CBPlKol->currentText();
    }
    UkazMisto();
}

void TFormZadaniZap::PlKoloZmena()
{
    if (u->Neuvadej || plnim_ || !Zapasy.active())
        return;
    const QString text = CBPlKol->currentText().trimmed();
    // The text is compared with the stage names first and read as a number second: Semifinále
    // gives -2 and 3 gives 3. A negative number is refused, so a stage can only be entered by its
    // name.
    int kod = 1;
    bool nalezeno = false;
    for (const auto& [jmeno, k] : Fazy)
        if (text == QString::fromUtf8(jmeno)) {
            kod = k;
            nalezeno = true;
        }
    if (!nalezeno) {
        bool ok = false;
        kod = text.toInt(&ok);
        if (!ok || kod < 0) {
            // A text that is neither a stage nor a number is replaced by the last accepted one,
            // and the match stays as it was.
            CBPlKol->setEditText(PredchoziPlKolo);
            return;
        }
    }
    if (!Zapasy.editing())
        u->OznacZmenu();
    Zapasy.field(fKolo).setInt(kod);
    PredchoziPlKolo = text;
    UkazMisto();
}

// ---- showing the current match -------------------------------------------------------------

void TFormZadaniZap::ZobrazZapas()
{
    // Skipped while it is already running and in the bulk mode, where loading each match into the
    // strip would only cost time.
    if (zobrazuji_ || !Zapasy.active() || NeZm || u->Mod == TUkladaniZapasu::Rezim::Hromadny)
        return;
    zobrazuji_ = true;
    plnim_ = true;
    // Clears both flags on every way out. The method has several early returns, and a flag left
    // set would make later typing be ignored.
    struct Konec {
        TFormZadaniZap* w;
        ~Konec()
        {
            w->zobrazuji_ = false;
            w->plnim_ = false;
        }
    } konec{this};
    DSZapasy->notify();
    for (QLineEdit* k : KS)
        k->clear();
    // A new match has nothing stored to load, and novyZapas has already blanked the strip; only
    // the choice between round and stage is set.
    if (Zapasy.state() == zdb::Table::State::Insert) {
        NastavVyberKola();
        return;
    }
    VyberNazvy();
    if (!Zapasy.hasRow())
        return;
    u->MinKolo = Zapasy.field(fKolo).asInt();
    u->MinDat = Zapasy.field(fDatum).asFloat();
    u->MinPlayOff = Zapasy.field(fPlayOff).asBool();
    NastavVyberKola();

    // The flag items of the match.
    const int vysl = PackedByte(Zapasy.field(fVysledek));
    TDetZapas det;
    Ses().Data->ZiskejDetZapasu(Zapasy.field(fDet).asInt(), det);
    MProdlouzeni->setChecked(AfterExtraTime(vysl));
    MMProdlouzeni->setChecked(AfterExtraTime(vysl));
    MNaPenalty->setChecked(OnPenalties(vysl));
    MMNaPenalty->setChecked(OnPenalties(vysl));
    MKontumace->setChecked(det.Kontumace);
    MOdlozeno->setChecked(det.Odlozeno);
    MRozehrano->setChecked(det.Rozehrano);
    MNeutralni->setChecked(det.Neutralni);
    // The right tips 1, 0 and 2 are stored as 1, 3 and 5, and 0 means none. UlozDetZapasu writes
    // the same numbers.
    MSpravny1->setChecked(det.SpravnyTip == 1);
    MSpravny0->setChecked(det.SpravnyTip == 3);
    MSpravny2->setChecked(det.SpravnyTip == 5);
    ZobrazDetZapasu();
    const int kod = Zapasy.field(fKodZapasu).asInt();
    // The extra score box shows only for a match that went past normal time, and only in a season
    // that records this score. The flag in u->E goes along with the box and has to be kept equal
    // to it.
    u->E.VyslPPZobrazeno = (AfterExtraTime(vysl) || OnPenalties(vysl)) && DetScoreAfterExtraTime(u->Sezona.Det);
    VyslPP->setVisible(u->E.VyslPPZobrazeno);
    u->E.VyslPP = u->E.VyslPPZobrazeno ? Ses().Data->VratVyslPP(kod) : QString();
    VyslPP->setText(u->E.VyslPP);
    UkazRozhodci();

    // Set boxes 4 and 5 in a best-of-three season.
    if (Ses().Matches && Ses().Matches->NaSetu == 2) {
        const bool ukaz = Zapasy.field(fKolo).asInt() == KoloFinale || Zapasy.field(fGoluDomaci).asInt() > 2;
        // More than two sets won cannot come from a match played to two, so the session's limit is
        // raised to 3. The next match shown then takes the other branch, with all five boxes
        // visible.
        if (Zapasy.field(fGoluDomaci).asInt() > 2)
            Ses().Matches->NaSetu = 3;
        for (int i = 3; i < 5; ++i) {
            TenD[i]->setVisible(ukaz);
            TenH[i]->setVisible(ukaz);
        }
    } else {
        for (int i = 3; i < 5; ++i) {
            TenD[i]->setVisible(true);
            TenH[i]->setVisible(true);
        }
    }
    // A match without a time takes the season's usual starting time as the proposal.
    u->Casek = Zapasy.field(fCas).asFloat() > 0 ? Zapasy.field(fCas).asFloat() : u->Sezona.CasZac;
    TXTZondal->setText(Zapasy.field(fTip).asString());
    bool vyslo = false;
    u->E.UzTip = Ses().Data->UzTip(kod, 0, vyslo);
    u->E.UzTipZmenen = false;
    // findText gives -1 for a text not in the list, which is turned into the blank first entry.
    TipVy->setCurrentIndex(std::max(0, TipVy->findText(u->E.UzTip)));

    // Details: goal events, note and place, sets, odds, event number, periods, attendance.
    Ses().Goals.clear();
    // The record of goal events is shared by the session. It is emptied and given both teams
    // before NactiStrelce fills it, and the calls below take the team codes from it.
    Ses().Goals.KodDom = Zapasy.field(fKodDom).asInt();
    Ses().Goals.KodHos = Zapasy.field(fKodHos).asInt();
    NactiStrelce(Ses(), kod);
    Ses().Goals.KodZapasu = kod;
    StrelciVse->clear();
    // Goal events and line-ups of the match.
    ZobrazVsechnyStrelce(StrelciVse, kod, u->Sezona.Sport, Zapasy.field(fGoluHoste).asInt(),
                         Zapasy.field(fGoluDomaci).asInt());
    UkazSestavu(Sestava, TeamName(Ses(), Ses().Goals.KodDom), TeamName(Ses(), Ses().Goals.KodHos), kod, Ses().Goals.KodDom,
                Ses().Goals.KodHos);
    VyplnVylouceni();
    ObnovInfoOkna();
    TVyslTenis sety;
    QString poznamka;
    int misto = 0;
    // The sets, the note and the place come out of one packed field, so they are read together and
    // all go into the strip or u->E.
    ReadMatchBlob(Zapasy.field(fKoment), sety, poznamka, misto);
    u->E.BlobNacten = true;
    u->E.Poznamka = poznamka;
    u->E.Misto = misto;
    NMisto->setValue(misto);
    Poznamky->setPlainText(poznamka);
    VycistiTenis();
    // The set boxes have just been cleared, so those of the previous match are gone even when this
    // season has no sets to show.
    if (JoSety && u->Sezona.Sety)
        ZobrazSety(sety);
    zobrazDoplnky();
    const double d = Zapasy.field(fDatum).asFloat();
    datum->setDate(ztext::dayToDate(d > 0 ? d : Today()));
    if (u->Sezona.MaCasti) {
        const int cast = PackedByte(Zapasy.field(fCasti));
        u->E.Cast = cast;
        CBCasti->setCurrentIndex(CBCasti->findText(CompetitionPartName(Ses(), u->Sezona.Kod, cast)));
    }
    CBDomaci->setStyleSheet(TeamHasNotes(Ses().Goals.KodDom) ? QStringLiteral("background: #ffffc0") : QString());
    CBHoste->setStyleSheet(TeamHasNotes(Ses().Goals.KodHos) ? QStringLiteral("background: #ffffc0") : QString());
    zobrazStav();
}

void TFormZadaniZap::zobrazDoplnky()
{
    if (!Zapasy.hasRow() || !Ses().Data)
        return;
    // Reads what depends on the match code: the odds, the event number and, through NactiCasti,
    // the part results with the attendance. JinakKancl uses this method alone, without loading the
    // whole match again.
    const int kod = Zapasy.field(fKodZapasu).asInt();
    // Odds of the current bookmaker.
    TSkutKursy k;
    MatchOddsWithChanges(Ses(), kod, DefaultOddsType(Ses()), Zapasy.field(fDatum).asFloat() + Zapasy.field(fCas).asFloat(), false,
                         false, k);
    for (int i = 0; i < 6; ++i)
        KS[i]->setText(kurzText(kurzBoxu(k, i)));
    CisloUd->setText(Ses().Data->VratCisloUd(kod, u->E.Kancelar, DefaultOddsType(Ses()), Zapasy.field(fDatum).asFloat()));
    // The number shown is kept with its flag cleared, so only typing by the user counts as a
    // change of it.
    u->E.CisloUd = CisloUd->text();
    u->E.CisloUdZmeneno = false;
    // True when there is an event number and its home team is the away team here. The box then
    // turns red, as the odds are listed the other way round.
    const bool obracene = !CisloUd->text().isEmpty() && Ses().Data->UdalostDomaci == Zapasy.field(fKodHos).asInt();
    CisloUd->setStyleSheet(obracene ? QStringLiteral("background: red; color: yellow") : QString());
    CisloUd->setToolTip(obracene ? QStringLiteral("Zápas je v sázkové kanceláři vypsán obráceně Domácí x Hosté !!!")
                                 : QString());
    NactiCasti();
}

void TFormZadaniZap::NactiCasti()
{
    const int kod = Zapasy.hasRow() ? Zapasy.field(fKodZapasu).asInt() : 0;
    Polocas->setTitle(PeriodsCaption(Ses().CurrentPartCount));
    const bool predtim = plnim_;
    plnim_ = true;
    for (auto& p : Pol)
        for (QSpinBox* s : p)
            s->setValue(0);
    // Decides which of the four pairs are in use. Two parts take the middle pairs 1 and 2, three
    // parts take 0 to 2, and four or more take all. With fewer than two parts none is shown.
    const int casti = Ses().CurrentPartCount;
    auto ukaz = [&](int i, bool on) {
        Pol[i][0]->setVisible(on);
        Pol[i][1]->setVisible(on);
    };
    ukaz(0, casti == 3 || casti >= 4);
    ukaz(1, casti >= 2);
    ukaz(2, casti >= 2);
    ukaz(3, casti >= 4);
    // Which edits hold the values Prvni..Ctvrta.
    std::vector<int> pole;
    if (casti == 2)
        pole = {1, 2};
    else if (casti == 3)
        pole = {0, 1, 2};
    else if (casti >= 4)
        pole = {0, 1, 2, 3};
    bool maRadek = false;
    EDivaku->clear();
    if (kod > 0) {
        zdb::Query q(&Ses().Data->DBZon);
        // Two kinds of rows are read at once: Kod 1 holds the part results, Kod 2 the attendance
        // in its first number.
        q.setSql(QStringLiteral("SELECT Kod, Prvni, Druha, Treti, Ctvrta FROM ROZSIR WHERE Zapas = ? AND Kod IN ('1', '2')"));
        q.setParams({kod});
        q.open();
        for (; !q.eof(); q.next()) {
            const QString druh = q.field(QStringLiteral("Kod")).asString();
            if (druh == QLatin1String("2")) {
                const int pocet = q.field(QStringLiteral("Prvni")).asInt();
                EDivaku->setText(pocet ? QString::number(pocet) : QString());
            } else {
                maRadek = true;
                const int hodnoty[4] = {q.field(QStringLiteral("Prvni")).asInt(), q.field(QStringLiteral("Druha")).asInt(),
                                        q.field(QStringLiteral("Treti")).asInt(), q.field(QStringLiteral("Ctvrta")).asInt()};
                // Stored values are matched to pairs through pole, so with two parts the first
                // value goes to pair 1 and not to pair 0. A negative value leaves its pair at 0.
                for (size_t i = 0; i < pole.size(); ++i)
                    if (hodnoty[i] >= 0) {
                        // The home goals are in the upper byte and the away goals in the lower
                        // one: 2:1 is stored as 2 * 256 + 1 = 513, which gives back 2 and 1.
                        Pol[pole[i]][0]->setValue((hodnoty[i] >> 8) & 0xFF);
                        Pol[pole[i]][1]->setValue(hodnoty[i] & 0xFF);
                    }
            }
        }
    }
    // Ticked when a row exists, even if it holds only zeros; this tells 0:0 in every part from
    // results that were not entered.
    Polocas->setChecked(maRadek);
    u->E.Divaku = EDivaku->text();
    plnim_ = predtim;
    // Comes after all the boxes are filled, so the values just loaded do not count as the user's
    // change.
    u->E.CastiZmeneny = false;
}

// ---- sets ------------------------------------------------------------------------------------

void TFormZadaniZap::VycistiTenis()
{
    SkrD->setChecked(false);
    SkrH->setChecked(false);
    for (int i = 0; i < 5; ++i)
        for (QLineEdit* e : {TenD[i], TenH[i]}) {
            // A dot stands for a set without a score. ZobrazSety leaves it in place where a value
            // is missing, and the bold type of the last winner is removed too.
            e->setText(QStringLiteral("."));
            QFont f = e->font();
            f.setBold(false);
            e->setFont(f);
        }
    TenDom->setText(CBDomaci->currentText());
    TenHos->setText(CBHoste->currentText());
}

void TFormZadaniZap::ZobrazSety(const TVyslTenis& sety)
{
    ZmenenyTenisy = true;
    u->E.SetyZmeneny = true;
    VycistiTenis();
    // Shows one set, counted from 1; numbers beyond the five boxes are ignored, and 255 means a
    // missing value. A tie-break is added behind the games already shown: 7 and a tie-break of 5
    // give 7 (5).
    auto ukazSet = [this](int cislo, int dom, int hos, bool tieBreak) {
        if (cislo < 1 || cislo > 5)
            return;
        QLineEdit* d = TenD[cislo - 1];
        QLineEdit* h = TenH[cislo - 1];
        if (!tieBreak) {
            if (dom != 255)
                d->setText(QString::number(dom));
            if (hos != 255)
                h->setText(QString::number(hos));
        } else {
            if (dom != 255)
                d->setText(d->text() + QStringLiteral(" (") + QString::number(dom) + QLatin1Char(')'));
            if (hos != 255)
                h->setText(h->text() + QStringLiteral(" (") + QString::number(hos) + QLatin1Char(')'));
        }
        // Only the first number of each box is compared, so the games decide and the tie-break
        // does not: 7 (7) against 6 (5) is 7 to 6, and the home box turns bold.
        const int a = FirstIntInText(d->text()), b = FirstIntInText(h->text());
        if (a == b)
            return;
        QFont fd = d->font(), fh = h->font();
        fd.setBold(a > b);
        fh.setBold(b > a);
        d->setFont(fd);
        h->setFont(fh);
    };
    // Counts the sets opened so far. A normal or explicit code moves on to the next set, while a
    // tie-break belongs to the set before it and leaves the count alone.
    int set = 0;
    const int n = std::min<int>(sety.Pocet, TVyslTenis::Kapacita);
    for (int i = 0; i < n; ++i) {
        const int b = sety.Co[i];
        if (b == SetRetired) {
            SkrH->setChecked(true);
        } else if (b == SetTieBreak) {
            // The code is followed by two bytes, home and away. A record that ends too early shows
            // nothing for it, and the index steps over both bytes so they are not taken for codes.
            if (i + 2 < n)
                ukazSet(set, sety.Co[i + 1], sety.Co[i + 2], true);
            i += 2;
        } else if (b == SetExplicit) {
            ++set;
            if (i + 2 < n)
                ukazSet(set, sety.Co[i + 1], sety.Co[i + 2], false);
            i += 2;
        } else {
            // Other codes stand for a whole set score. One that is not known as it is may be a
            // turned score, shifted up by SetReversed: if code c means 6:3, then c + SetReversed
            // is shown as 3:6. An unknown code ends the reading, as nothing tells where the next
            // set would start.
            ++set;
            int dom = 0, hos = 0;
            if (SetScoreByCode(u->Sezona.Sport, b, dom, hos))
                ukazSet(set, dom, hos, false);
            else if (b > SetReversed && SetScoreByCode(u->Sezona.Sport, b - SetReversed, dom, hos))
                ukazSet(set, hos, dom, false);
            else
                break;
        }
    }
    for (int i = 0; i < 5; ++i) {
        // The record gets the texts exactly as shown, with dots and brackets, in the same form in
        // which naplnEditaci copies them later.
        u->E.SetD[i] = TenD[i]->text();
        u->E.SetH[i] = TenH[i]->text();
    }
    u->E.SkrD = SkrD->isChecked();
    u->E.SkrH = SkrH->isChecked();
}

// ---- detail flags --------------------------------------------------------------------------------

void TFormZadaniZap::ZobrazDetZapasu()
{
    // Collects short marks of the ticked flags as the text of the menu button: extra time on
    // neutral ground reads P.(NH). Without marks the button gets its usual name back.
    QString s;
    if (MProdlouzeni->isChecked())
        s += QStringLiteral("P.");
    if (MNaPenalty->isChecked())
        s += QStringLiteral("NP.");
    if (MKontumace->isChecked())
        s += QStringLiteral("Kont.");
    if (MOdlozeno->isChecked())
        s += QStringLiteral("(Odl)");
    if (MRozehrano->isChecked())
        s += QStringLiteral("(Roz)");
    if (MNeutralni->isChecked())
        s += QStringLiteral("(") + QStringLiteral("NH") + QStringLiteral(")");
    MMenu->setText(s.isEmpty() ? QStringLiteral("D&etaily") : s);
}

void TFormZadaniZap::UlozDetZapasu()
{
    if (plnim_)
        return;
    TDetZapas det;
    det.Neutralni = MNeutralni->isChecked();
    det.Kontumace = MKontumace->isChecked();
    det.Odlozeno = MOdlozeno->isChecked();
    det.Rozehrano = MRozehrano->isChecked();
    // If several tips are ticked, the first in the order 1, 0, 2 is stored; none ticked gives 0.
    det.SpravnyTip = MSpravny1->isChecked() ? 1 : MSpravny0->isChecked() ? 3 : MSpravny2->isChecked() ? 5 : 0;
    u->UlozDetZapasu(MProdlouzeni->isChecked(), MNaPenalty->isChecked(), det);
    DSZapasy->notify();
}

void TFormZadaniZap::prepniDetail(QAction* a)
{
    // A triggered checkable action has toggled itself already; the twins follow it.
    if (a == MMProdlouzeni)
        MProdlouzeni->setChecked(a->isChecked());
    else if (a == MProdlouzeni)
        MMProdlouzeni->setChecked(a->isChecked());
    else if (a == MMNaPenalty)
        MNaPenalty->setChecked(a->isChecked());
    else if (a == MNaPenalty)
        MMNaPenalty->setChecked(a->isChecked());
    // Comes after the twins are set alike, because UlozDetZapasu reads only the items of the
    // detail menu. Ctrl+P in the main menu would otherwise store the old state.
    UlozDetZapasu();
    const bool tip = a == MSpravny1 || a == MSpravny0 || a == MSpravny2;
    if (!tip)
        ZobrazDetZapasu();
    if (a == MProdlouzeni || a == MMProdlouzeni || a == MNaPenalty || a == MMNaPenalty || a == MKontumace) {
        // A walkover shows the extra score box whatever the season records; extra time and
        // penalties show it only where the season keeps that score.
        u->E.VyslPPZobrazeno = ((MProdlouzeni->isChecked() || MNaPenalty->isChecked())
                                && DetScoreAfterExtraTime(u->Sezona.Det))
            || MKontumace->isChecked();
        VyslPP->setVisible(u->E.VyslPPZobrazeno);
    }
}

// ---- editing -----------------------------------------------------------------------------------

void TFormZadaniZap::naplnEditaci()
{
    // The strip's controls into the rules' record.
    u->E.KodDom = CBDomaci->currentIndex() >= 0 ? CBDomaci->currentData().toInt() : 0;
    // No selection gives index -1, which goes into the record as team code 0.
    u->E.KodHos = CBHoste->currentIndex() >= 0 ? CBHoste->currentData().toInt() : 0;
    u->E.DatumVyberu = ztext::dateToDay(datum->date());
    u->E.UzTip = TipVy->currentText();
    u->E.Rozlosovani = MRozlosovani->isChecked();
    for (int i = 0; i < 5; ++i) {
        u->E.SetD[i] = TenD[i]->text();
        u->E.SetH[i] = TenH[i]->text();
    }
    u->E.SkrD = SkrD->isChecked();
    u->E.SkrH = SkrH->isChecked();
    // isVisibleTo counts a panel as shown even while the window itself is hidden, so sets typed
    // before closing are still stored.
    u->E.SetyZobrazeny = PanTenis->isVisibleTo(this) && u->Sezona.Sety;
    u->E.Misto = NMisto->value();
    u->E.Poznamka = Poznamky->toPlainText();
    u->E.CastiZaskrtnuto = Polocas->isChecked();
    for (int i = 0; i < 4; ++i)
        for (int s = 0; s < 2; ++s)
            u->E.Pol[i][s] = Pol[i][s]->value();
    u->E.Divaku = EDivaku->text();
    u->E.VyslPP = VyslPP->text();
    u->E.CisloUd = CisloUd->text();
    // The part is looked up by the text shown in the box, the counterpart of ZobrazZapas, which
    // selects it by name.
    if (u->Sezona.MaCasti)
        u->E.Cast = CompetitionPartCode(Ses(), u->Sezona.Kod, CBCasti->currentText());
}

bool TFormZadaniZap::UlozZapas()
{
    // True also means there was nothing to save; false means that the rules refused the match or
    // the database failed.
    if (!Zapasy.active())
        return true;
    // A score still in its box (the box has not lost the focus yet: the window is being left,
    // a key or a button without focus acts) belongs to the match being posted.
    DSZapasy->flushControls();
    // Tested only after the flush, because writing the box into its field can be what opens the
    // edit.
    if (!Zapasy.editing())
        return true;
    naplnEditaci();
    bool ok = false;
    try {
        ok = u->Uloz();
    } catch (const zdb::DbError&) {
        // Only database errors are handled here, by dropping the edit. Other exceptions go on to
        // the caller, and that is why several callers wrap this call.
        MessageDlg(QStringLiteral("Chyba při ukládání zápasu.\rProveďte kontrolu souborů z Úvodního okna.\r"
                                  "Zejména zkontrolujte soubor Zapasy.DB."),
                   mtError, {mbOK});
        Zapasy.cancel();
        DSZapasy->notify();
        return false;
    }
    // Odds are stored under the match code, so they wait until the match itself has been posted.
    if (ok && Zapasy.hasRow())
        UlozKurzy(Zapasy.field(fKodZapasu).asInt());
    // The rules may have changed the attendance while storing it; the box then shows what was
    // taken.
    if (EDivaku->text() != u->E.Divaku)
        EDivaku->setText(u->E.Divaku);
    // Only this match's tip can have changed here, so the other cached tips stay, and vypocti
    // reads this one again.
    uzTipy_.remove(Zapasy.field(fKodZapasu).asInt());
    Mriz->refresh();
    zobrazStav();
    return ok;
}

void TFormZadaniZap::tymZmenen()
{
    // DoplnZapasZVyberu works from u->E, so the selection has to be copied there first.
    naplnEditaci();
    u->DoplnZapasZVyberu();
    DSZapasy->notify();
}

void TFormZadaniZap::novyZapas()
{
    // In an odds box the button only unchecks the default box.
    for (QLineEdit* k : KS)
        if (k->hasFocus()) {
            CBNovyVychozi->setChecked(false);
            return;
        }
    // Posts the match that was open before append moves the table to a new row.
    UlozZapas();
    u->E.DatumVyberu = ztext::dateToDay(datum->date());
    u->E.Rozlosovani = MRozlosovani->isChecked();
    Zapasy.append();
    // Marks the clearing as done by code, so that change handlers which test the flag do not take
    // it for typing.
    plnim_ = true;
    CBDomaci->setCurrentIndex(-1);
    CBHoste->setCurrentIndex(-1);
    EDivaku->clear();
    StrelciVse->clear();
    Sestava->clear();
    Poznamky->clear();
    VycistiTenis();
    Polocas->setChecked(false);
    for (QAction* a : MZapas->actions())
        a->setChecked(false);
    ZobrazDetZapasu();
    plnim_ = false;
    DSZapasy->notify();
    NastavVyberKola();
    CBDomaci->setFocus();
}

// ---- navigation ----------------------------------------------------------------------------------

void TFormZadaniZap::walkNeodehrany(bool dopredu)
{
    if (!Zapasy.active() || !Zapasy.hasRow())
        return;
    UlozZapas();
    // The names, odds and tips of the rows passed on the way are not needed, so calculating them
    // is switched off during the search.
    kalkuluj = false;
    try {
        // Moves before it tests, so the match on which the search starts is never its own result.
        // When no unplayed match lies in that direction, the search stops at the end of the table.
        do {
            dopredu ? Zapasy.next() : Zapasy.prior();
        } while (!(dopredu ? Zapasy.eof() : Zapasy.bof()) && Zapasy.field(fOdehrano).asBool());
    } catch (...) {
    }
    kalkuluj = true;
    // The row reached was read without calculated fields; the refresh fills them before the grid
    // and the strip are shown.
    Zapasy.refresh();
    Mriz->sync();
    ZobrazZapas();
}

void TFormZadaniZap::zobrazStav()
{
    Stav[0]->setText(ztext::formatDate(Today()));
    // A message about the goals takes precedence; without one the middle field names the filter in
    // force.
    Stav[1]->setText(u->StavGolu.isEmpty() ? Filtrovan : u->StavGolu);
    Stav[2]->setText(QStringLiteral("Zápasů: ") + QString::number(Zapasy.active() ? Mriz->recordCount() : 0));
}

// ---- keys ----------------------------------------------------------------------------------------

bool TFormZadaniZap::eventFilter(QObject* watched, QEvent* event)
{
    // "+" anywhere in the window steps to the next match (the score edits have their own "+").
    if (event->type() == QEvent::KeyPress && watched != EGoluDomaci && watched != EGoluHoste) {
        // watched can be any object of the application. Only widgets inside this window count, so
        // a plus typed elsewhere keeps its usual effect.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w != this && isAncestorOf(w) && static_cast<QKeyEvent*>(event)->text() == QLatin1String("+")) {
            Krok(true);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && Mriz && watched == Mriz->viewport())
        return StiskMysi(static_cast<QMouseEvent*>(event));
    // Takes over a round or stage typed into the editable box when the cursor leaves it. Returning
    // false lets the box handle the loss of focus as usual.
    if (event->type() == QEvent::FocusOut && CBPlKol && watched == CBPlKol->lineEdit()) {
        PlKoloZmena();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return TForm::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        return false;
    if (edit == EGoluDomaci || edit == EGoluHoste) {
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
            u->OznacZmenu();
            const QString pole = edit == EGoluDomaci ? fGoluDomaci : fGoluHoste;
            // The goals never go below 0: Down on 0 leaves 0. The step also marks the match as
            // played, so Down on an empty score records 0.
            const int v = std::max(0, Zapasy.field(pole).asInt() + (k->key() == Qt::Key_Up ? 1 : -1));
            Zapasy.field(pole).setInt(v);
            Zapasy.field(fOdehrano).setBool(true);
            DSZapasy->notify();
            return true;
        }
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (edit == EGoluHoste && (enter || k->key() == Qt::Key_Plus)) {
            // Post, move on, back to the home score; a score refused stays to be mended.
            if (!DSZapasy->flushControls())
                return true;
            try {
                UlozZapas();
            } catch (const Vyj&) {
                throw;
            } catch (...) {
            }
            Zapasy.next();
            Mriz->sync();
            ZobrazZapas();
            (u->Sezona.Sety ? static_cast<QWidget*>(TenD[4]) : static_cast<QWidget*>(EGoluDomaci))->setFocus();
            return true;
        }
        // On the home goals Enter and plus only move the focus on; a plus is swallowed so it does
        // not get into the score.
        if (enter || k->key() == Qt::Key_Plus) {
            focusNextChild();
            return true;
        }
        // The first character typed opens the edit and marks the match as played. Returning false
        // still lets the box receive the key, and the binder stores the text later.
        if (!k->text().isEmpty() && !u->Neuvadej) {
            u->OznacZmenu();
            Zapasy.field(fOdehrano).setBool(true);
        }
        return false;
    }
    if (edit == EKolo && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
        u->OznacZmenu();
        // The round stops at 0 here, because the negative values are stage codes.
        Zapasy.field(fKolo).setInt(std::max(0, Zapasy.field(fKolo).asInt() + (k->key() == Qt::Key_Up ? 1 : -1)));
        DSZapasy->notify();
        return true;
    }
    for (int i = 0; i < 6; ++i)
        if (edit == KS[i] && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            double v = 0;
            // An empty or unreadable box starts from 1,05; after that each key press adds or takes
            // 0.05, so 1.50 becomes 1.55 with Up.
            if (!ztext::tryStrToFloat(edit->text(), v)) {
                edit->setText(QStringLiteral("1,05"));
                return true;
            }
            v += k->key() == Qt::Key_Up ? 0.05 : -0.05;
            edit->setText(ztext::formatFloat(QStringLiteral("0.00"), v));
            return true;
        }
    return false;
}

// ---- life cycle --------------------------------------------------------------------------------

void TFormZadaniZap::FormShow()
{
    // FormClose makes all columns visible to save their widths, so the helper columns must be
    // hidden again on each show.
    for (int col = 14; col <= 22; ++col)
        Mriz->setColumnHidden(col, true);
    MRozehrano->setVisible(false);
    LoadFormPlacement(*this, QStringLiteral("ZadZap"));
    LoadGridColumnWidths(*Mriz, QStringLiteral("Typ"));
    u->E.Kancelar = CurrentBookmaker(Ses());
    if (Ses().Data)
        LKancelar->setText(Ses().Data->VratKancelar(u->E.Kancelar));
    Filtrovan = VsechnyZapasy;
    MSestavy->setChecked(Ses().Settings.Sestavy);
    MNotatki->setChecked(Ses().Settings.UkazPoznamky);
    Poznamky->clear();
    // No season counts as shown, so the next FormActivate opens the table again, which FormClose
    // had closed.
    ZobrazenaSoutez = 0;
    Poprve = true;
    zobrazStav();
    NastavVyskyPanelu();
}

void TFormZadaniZap::FormActivate()
{
    if (Ses().Run.Closing || UkazujuSeznam || !TSouteze)
        return;
    kalkuluj = true;
    NastavPoradiKurzu();
    const TSezonaZapasu s = sezonaOkna();
    MOdkazy->setEnabled(Ses().Settings.Odkazy);
    MTipovat->setEnabled(s.Tipovat);
    MPavouk->setEnabled(s.PlayOff);
    ECas->setVisible(DetKickOffTime(s.Det));
    Mriz->setColumnHidden(2, !DetKickOffTime(s.Det));
    if (Ses().Settings.FontTabulky.Size > 0) {
        QFont f(Ses().Settings.FontTabulky.Name, Ses().Settings.FontTabulky.Size);
        Mriz->setFont(f);
    }
    // The season is opened again only when the list has moved to another one. Otherwise only its
    // data are taken over, which keeps the current match and still brings in changed settings.
    if (s.Kod != ZobrazenaSoutez) {
        try {
            AktivujSoutez();
        } catch (const Vyj&) {
            throw;
        } catch (...) {
        }
    } else {
        u->Sezona = s;
    }
    // These settings belong to the whole session, and another window may have loaded those of a
    // different season meanwhile.
    NactiNastaveniTipu(Ses(), s.Sport, s.Tipovani);
    DecodeMatchFormat(Ses(), s.JeKval);
    u->MuzuTip = s.SpoctenaTabulka;
    VelikostPoznamky();
    // Edits are counted from the moment the window is entered; FormClose tests the flag to decide
    // whether the season has to be updated.
    u->Editace = false;
    Mriz->refresh();
    NastavVyberKola();
    if (Zapasy.hasRow()) {
        try {
            // Loads the list for the round and date of the current match. It is an extra, so an
            // error here does not stop the window from opening.
            LoadDayMatchList(Ses(), Zapasy.field(fKolo).asInt(), Zapasy.field(fDatum).asFloat());
        } catch (...) {
        }
    }
    NastavPanely();
}

void TFormZadaniZap::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    // Qt sends this event both on gaining and on losing activation; the test leaves only the loss.
    // A window already hidden is left out too.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        FormDeactivate();
}

void TFormZadaniZap::FormDeactivate()
{
    if (Ses().Run.Closing || UkazujuSeznam || !TSouteze)
        return;
    // The heights are remembered each time the window is left, not only on closing.
    Ses().Settings.FZPanHorni = PanHorni->height();
    Ses().Settings.FZPanSes = PanSes->height();
    Ses().Settings.FZPanVylouceni = PanVylouceni->height();
    Ses().Settings.FZPanPoznamky = PanPoznamky->height();
    // Called from event handling, where Qt does not allow exceptions to get out. The two steps are
    // guarded separately, so the second runs even when saving has failed.
    try {
        UlozZapas();
    } catch (...) {
    }
    try {
        u->Opust(*TSouteze);
    } catch (...) {
    }
}

void TFormZadaniZap::FormClose(TCloseAction& action)
{
    // A hidden column reports a width of 0, so all are shown before the widths are saved; FormShow
    // hides the helper columns again.
    for (int col = 0; col < Mriz->columns().size(); ++col)
        Mriz->setColumnHidden(col, false);
    SaveFormPlacement(*this, QStringLiteral("ZadZap"));
    SaveGridColumnWidths(*Mriz, QStringLiteral("Typ"));
    Zaviram = true;
    ZavriInfoOkna();
    try {
        if (u->Editace && TSouteze)
            u->AktualizujSoutez(*TSouteze);
        if (u->ByloEditovano && u->NastavUvod)
            u->NastavUvod();
        // Posts the last edit while Zapasy is still open; the table is closed only further down.
        UlozZapas();
    } catch (...) {
    }
    VyberNazvy();
    try {
        Zapasy.close();
    } catch (...) {
    }
    // Makes FormActivate open the season again if this window is only hidden and shown once more.
    ZobrazenaSoutez = 0;
    ClearDayMatchList(Ses());
    Zaviram = false;
    if (Ses().Settings.UvolnitOkna) {
        // The number is struck off before the window is freed, so the next request makes a new one
        // instead of finding this one.
        OdznacFormular(FormZadaniZapFormNumber);
        action = caFree;
    }
}

void RegisterFormZadaniZap()
{
    RegisterFormFactory(FormZadaniZapFormNumber, [] { return new TFormZadaniZap; });
    // Its quick round entry and round-robin draw.
    RegisterZadaniKola();
    RegisterLosForms();
}

// ---- officials ---------------------------------------------------------------------------------

void TFormZadaniZap::UkazRozhodci()
{
    const int kod = Zapasy.active() && Zapasy.hasRow() ? Zapasy.field(fKodZapasu).asInt() : 0;
    QString hlavni, asistenti, znamka;
    if (kod > 0)
        MatchOfficialsText(Ses(), kod, true, false, hlavni, asistenti, znamka);
    // Missing parts leave no double blanks, since simplified reduces each run of them to one. With
    // no officials at all the button shows a general word, so there is still something to click.
    const QString text = QStringList{hlavni, asistenti, znamka}.join(QLatin1Char(' ')).simplified();
    TXTRozhodci->setText(text.isEmpty() ? QStringLiteral("Rozhodčí") : text);
    // The button works only for a match with a code and when the officials dialog has been
    // registered.
    TXTRozhodci->setEnabled(kod > 0 && FormFactoryRegistered(ZadaniRozhodcichFormNumber));
}

void TFormZadaniZap::TXTRozhodciClick()
{
    // Officials are stored under the match code, so an open edit has to be posted or cancelled
    // before they can be entered.
    if (!Zapasy.active() || !Zapasy.hasRow() || Zapasy.editing())
        return;
    auto* okno = EnsureFormAs<TZadaniRozhodcichOkno>(ZadaniRozhodcichFormNumber);
    if (!okno)
        return;
    okno->Liga = u->Sezona.Liga;
    okno->Soutez = u->Sezona.Kod;
    okno->Datum = Zapasy.field(fDatum).asFloat();
    okno->Zapas = Zapasy.field(fKodZapasu).asInt();
    RunModal(dynamic_cast<QWidget*>(okno));
    // Ulozit tells whether the dialog was confirmed; after a cancel the text on the button is
    // still right.
    if (okno->Ulozit)
        UkazRozhodci();
}

void PripojOknaKUkladani(TUkladaniZapasu& u)
{
    // Gives the rules object its messages and questions, so the rules themselves need no windows.
    // Kind 1 is shown as a warning, any other as information.
    u.Zprava = [](const QString& text, int kind) { MessageDlg(text, kind == 1 ? mtWarning : mtInformation, {mbOK}); };
    u.Potvrd = [](const QString& otazka) { return MessageDlg(otazka, mtConfirmation, {mbYes, mbNo}) == mrYes; };
    u.PoOpusteni = [] {
        // The hook may be unset, and calling an empty function object would throw.
        if (SousedeSoutezi.PrepoctiTabulku)
            SousedeSoutezi.PrepoctiTabulku();
        // Looks only for a match list that already exists; leaving this window must not create
        // one.
        if (auto* seznam = ExistingFormAs<TSeznamZapasuOkno>(SeznamZapasuFormNumber))
            seznam->MinSoutez = -1;
    };
}
