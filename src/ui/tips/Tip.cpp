// The tipping window's frame: components, creation, first show, activation, season loading,
// deactivation, close, the stored properties and the opener.
#include "ui/tips/Tip.h"
#include "ui/common/ObnovaOken.h"
#include "ui/tips/TipPodle.h"

#include "ui/FormRegistry.h"
#include "ui/exchange/ExchangeWindows.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "platform/text/Text.h"
#include "ui/common/Openers.h"
#include "ui/odds/OddsOpeners.h"
#include "ui/odds/OddsWindows.h"
#include "ui/offer/OfferWindows.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "ui/common/WindowPlacement.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Error.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EmptyHint.h"
#include "platform/text/Clock.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/series/SeriesWindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Failures while a season is activated, loaded or refreshed, or while the window's tables are
// saved, are logged here as warnings and are not passed on to the caller.
Q_LOGGING_CATEGORY(lcTipovani, "zondal.tips.window")

namespace {

// The thirteen settings of the settings tool window, in list order.
struct TNastaveniPolozka {
    // UTF-8 text, so it has to go through fromUtf8 when the list is filled.
    const char* text;
    // A pointer to member lets FormShow and CBNastaveniClick reach the setting by row number
    // alone.
    bool TNastaveni::*pole;
};
// The position here is the row in CBNastaveni. The count 13 is repeated in the loop of FormShow
// and in the range check of CBNastaveniClick, so a new item has to change all three.
const TNastaveniPolozka NastaveniPolozky[13] = {
    {"Ogranicz od roku i spotkania wzajemne", &TNastaveni::ISpolu},
    {"Pokaż derby", &TNastaveni::TDer},
    {"Pokaż  także serie przerwane", &TNastaveni::PSerie},
    {"Rok u daty tylko dwoma cyframi", &TNastaveni::Rok2C},
    {"Przy zespole w kolumnie tylko pierwszą literę", &TNastaveni::PrvniPismeno},
    {"Przy pucharze państwo i ligę", &TNastaveni::ZobrPohary},
    {"Pokaz ranking", &TNastaveni::TipPoradi},
    {"Pokaż kursy", &TNastaveni::TipKursy},
    {"Pokaż kursy 1 - 0 - 2", &TNastaveni::Tip3Kursy},
    {"Oznacz tenisistów leworękich", &TNastaveni::LevTen},
    {"Oznacz specialistów do nawierzchni", &TNastaveni::SpecTen},
    {"Przy tenisiście pokaż rozstawienie w turnieju", &TNastaveni::NasTen},
    {"U typów i prognóz do spotkań", &TNastaveni::TipyIPrognoza},
};

// Fixture columns in design order: field, header, width.
struct TSloupec {
    // The name is also the name of the TabLos field the column shows. FormCreate adds a calculated
    // field for it unless it is one of the four names kept out there.
    const char* pole;
    const char* titulek;
    // Width 0 marks a column that only carries data; vytvorSloupce gives it a nominal 20 pixels
    // and makes it invisible.
    int sirka;
};
// The index is the grid column number used as a plain number throughout the window: 4 is the match
// number, 9 the parts, 16 and 17 the forecast and tip columns, 25 the match code, 36 the "+" link.
// Inserting or moving an entry shifts all of these. Entries 11 to 15 get their field and caption
// replaced in vytvorSloupce.
const TSloupec SloupceLosu[37] = {
    {"Den", " ", 22}, {"CDat", "Den", 32}, {"CCas", "Czas", 34}, {"PlKolo", "Kolejka", 40},
    {"CisloUd", "Kód", 31}, {"Dom", "Gospod.", 118}, {"Pomlcka", " ", 10}, {"Hos", "Goście", 118},
    {"Vysl", "Wynik", 64}, {"Cast", "Części", 50}, {"K1", "1", 33}, {"K10", "10", 33}, {"K0", "0", 33},
    {"K02", "02", 33}, {"K2", "2", 33}, {"K12", "12", 33}, {"Progn", "Prg.", 30}, {"TTip", "Tr", 19},
    {"TVy", "Wy", 19}, {"V", "", 0}, {"Navyseni", "", 0}, {"Derby", "", 0}, {"Vyslo", "", 0},
    {"VysloVy", "", 0}, {"Prohozeno", "", 0}, {"KodZapasu", "", 0}, {"NarD1", "", 0}, {"NarD2", "", 0},
    {"NarH1", "", 0}, {"NarH2", "", 0}, {"KodDom", "", 0}, {"KodHos", "", 0}, {"Byl", "", 0},
    {"JinaKancl", "", 0}, {"tkolik", "", 0}, {"tjaky", "", 0}, {"DalsiKK", "+", 15},
};

QString matchTableOf(int sport)
{
    // Both conditions are needed: with the table mode off, sports 303 and 306 also use the common
    // table.
    return TennisTableMode(Ses()) && (sport == 303 || sport == 306) ? QStringLiteral("ZapasT") : QStringLiteral("Zapasy");
}

}  // namespace

int TTipovani::SloupecLosu(const QString& pole)
{
    // This is the position in design order. For columns 11 to 15 the grid may differ: without K110
    // field K0 is found here at 12 while the grid shows it in column 11, so code that needs the
    // real odds column asks SezX->columnOf.
    for (int i = 0; i < 37; ++i)
        if (pole == QLatin1String(SloupceLosu[i].pole))
            return i;
    return -1;
}

void KurzTipuNaKupon(double kurzDef, double kurzVyher, int typDef, bool kursyVyher, double& kurz, int& typ)
{
    kurz = kurzDef;
    typ = typDef;
    // Odds below 0.9 count as missing. The winner odds replace them only for a type of at most 1
    // and when winner odds are in use. With default odds 0, type 1 and winner odds 1.85 the result
    // is 1.85 with WinOddsType; with winner odds 0 the result is 0 and the type stays 1. Default
    // odds of 1.50 are kept in any case.
    if (kurzDef < 0.9 && typDef <= 1 && kursyVyher) {
        kurz = kurzVyher;
        if (kurzVyher >= 0.9)
            typ = WinOddsType;
    }
}

// ---------------------------------------------------------------- construction

// The window's own analysis: the matches gathered into the instance's work tables and the
// balances computed from them.
class TTipovani::TVlastniAnalyza : public TTipovaniAnalyza {
public:
    // Holds a plain reference to the window, which owns this object, and passes the recalculation
    // requests on to the window's own loading methods.
    explicit TVlastniAnalyza(TTipovani& w) : w_(w) {}
    void PrepocitejTym(bool domaci, int kod) override { w_.nactiTym(domaci, kod); }
    void PrepocitejSpolu(int domaci, int hoste) override { w_.nactiSpolu(domaci, hoste); }
    void ZobrazBilance() override {}

private:
    TTipovani& w_;
};

// The form number tells the two instances apart. It selects the object name, under which the
// stored properties are kept, and the suffix passed to the match collection.
TTipovani::TTipovani(int cisloFormulare, QWidget* parent)
    : TForm(parent), CisloFormulare(cisloFormulare), Los(Ses())
{
    setObjectName(cisloFormulare == Tipovani2FormNumber ? QStringLiteral("TipovaniAnalyzy") : QStringLiteral("Tipovani"));
    setCaption(QStringLiteral("Typowanie"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    // Wide enough for both teams' match lists with their dates, names, scores, odds and tips
    // side by side; a smaller screen gets the window fitted to it when it is shown.
    resize(1240, 740);
    vytvorOvladace();
    // The user's own tip
    vytvorCBT();
    // Page "Typ"
    vytvorStrTip();
    // Page "Kolejka"
    vytvorStrKolo();
    // Without a data module there is nothing to collect from and Zapasy stays null.
    if (Ses().Data)
        Zapasy = std::make_unique<TSberZapasu>(
            Ses(), Ses().Data->DBZon, cisloFormulare == Tipovani2FormNumber ? QStringLiteral("_19") : QString());
    // The window owns the object; Analyza is only a plain pointer to it and must not be deleted.
    vlastniAnalyza_ = std::make_unique<TVlastniAnalyza>(*this);
    Analyza = vlastniAnalyza_.get();
    // Runs last because it sets dates and the current page on controls built above.
    FormCreate();
    // Matches, tips or odds written anywhere: the season is read anew at once when the window
    // is shown (on the page the user is on), else when it is next activated.
    ObnovujPoZmenach(this, ZmenaZapasu | ZmenaTipu | ZmenaKurzu, [this](int) {
        // -1 matches no season code, so the next FormActivate does not stop at its check for an
        // unchanged season. For a hidden window this mark is all that happens.
        MinSoutezAkt = -1;
        if (!isVisible())
            return;
        // A full activation switches to the page StrSouperi, so the user's page is remembered
        // before it and put back after it.
        QWidget* stranka = Stranky->currentWidget();
        FormActivate();
        if (stranka && Stranky->currentWidget() != stranka)
            Stranky->setCurrentWidget(stranka);
    });
}

TTipovani::~TTipovani()
{
    // The number is released only while it still belongs to this window. FormClose may have
    // released it already, and a new window may have taken it since.
    if (ExistingForm(CisloFormulare) == this)
        OdznacFormular(CisloFormulare);
    // The handler calls into this window, so it is detached before the tables close and can no
    // longer run on a half-destroyed object.
    TabLos.onCalcFields = nullptr;
    for (zdb::Table* t : {&TabLos, &PD, &PH, &InfoTen})
        if (t->active())
            try {
                // An exception must not leave a destructor, so a failed close is swallowed and the
                // next table still gets its turn.
                t->close();
            } catch (...) {
            }
}

// Builds the controls first and connects most signals at the end, so starting values such as 500
// in DoPoradi or the first added page do not run handlers that expect a finished window. The pages
// follow the order of the vytvor calls, since each adds its own.
void TTipovani::vytvorOvladace()
{
    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(2, 2, 2, 2);

    // The tool panel above the pages.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    auto tlacitko = [&](QToolButton*& b, const char* jmeno, const QString& text) {
        b = new QToolButton(Panel1);
        b->setObjectName(QString::fromLatin1(jmeno));
        b->setText(text);
        panel->addWidget(b);
    };
    tlacitko(ZTipy, "ZTipy", QStringLiteral("Typy"));
    ZTipy->setCheckable(true);
    // Besides repainting the grid, this state is read in FormActivate: Tipovat is true only when
    // the season allows tipping and this button is down.
    ZTipy->setChecked(true);
    tlacitko(BVyber, "BVyber", QStringLiteral("Wybór"));
    BVyber->setCheckable(true);
    tlacitko(MMenu, "MMenu", QStringLiteral("Filtr"));
    MCo = new QMenu(this);
    MCo->setObjectName(QStringLiteral("MCo"));
    auto polozka = [this](QMenu* m, QAction*& a, const char* jmeno, const QString& text, bool check, bool on) {
        a = m->addAction(text);
        a->setObjectName(QString::fromLatin1(jmeno));
        a->setCheckable(check);
        a->setChecked(on);
    };
    polozka(MCo, JenAktualni, "JenAktualni", QStringLiteral("Tylko z aktualnej"), true, false);
    polozka(MCo, MMJenPlayOff, "MMJenPlayOff", QStringLiteral("Tylko play-off"), true, false);
    polozka(MCo, CBSout, "CBSout", QStringLiteral("Więcej sezon"), true, false);
    polozka(MCo, SSezon, "SSezon", QStringLiteral("Sezony"), true, false);
    polozka(MCo, SSkupin, "SSkupin", QStringLiteral("Grupy"), true, false);
    MMenu->setMenu(MCo);
    MMenu->setPopupMode(QToolButton::InstantPopup);

    auto pushTlacitko = [&](QPushButton*& b, const char* jmeno, const QString& text) {
        b = new QPushButton(text, Panel1);
        b->setObjectName(QString::fromLatin1(jmeno));
        panel->addWidget(b);
    };
    pushTlacitko(Button3, "Button3", QStringLiteral("Na kupon"));
    CBOdSezony = new QCheckBox(QStringLiteral("Ogran."), Panel1);
    CBOdSezony->setObjectName(QStringLiteral("CBOdSezony"));
    CBOdSezony->setChecked(true);
    panel->addWidget(CBOdSezony);
    pushTlacitko(BTab, "BTab", QStringLiteral("Tabelka"));
    pushTlacitko(Button1, "Button1", QStringLiteral("Ustaw."));
    pushTlacitko(BitBtn8, "BitBtn8", QStringLiteral("Serie"));
    auto datum = [&](QDateEdit*& d, const char* jmeno, QWidget* rodic) {
        d = new QDateEdit(rodic);
        d->setObjectName(QString::fromLatin1(jmeno));
        d->setDisplayFormat(QStringLiteral("d.M.yyyy"));
        d->setCalendarPopup(true);
    };
    datum(OdData, "OdData", Panel1);
    datum(DoData, "DoData", Panel1);
    // Set early enough that DoData, which FormCreate sets to today, lies above it and the two
    // range handlers leave both dates alone.
    OdData->setDate(QDate(1990, 1, 1));
    panel->addWidget(OdData);
    panel->addWidget(DoData);
    pushTlacitko(LMDButton1, "LMDButton1", QStringLiteral("Update"));
    LMDButton1->setToolTip(QStringLiteral("Update kursów wprost z webu bukmachera\r\npatrz Menu / Konfiguracja / Update "));
    // Enabled only if the update function is present when the window is built; the click tests it
    // once more before calling it.
    LMDButton1->setEnabled(static_cast<bool>(XMLKursy));
    connect(LMDButton1, &QPushButton::clicked, this, [this] {
        if (!XMLKursy)
            return;
        XMLKursy();
        ObnovLos();
        // The offer window shows the same odds, so it is brought up to date as well, but only if
        // it exists and is visible.
        if (auto* n = ExistingFormAs<TTipyNaVikendOkno>(22); n && dynamic_cast<QWidget*>(n)->isVisible())
            n->ZmenSK(true);
    });
    panel->addStretch(1);
    hlavni->addWidget(Panel1);

    // The pages; the analysis pages add theirs after StrSouperi.
    Stranky = new QTabWidget(this);
    Stranky->setObjectName(QStringLiteral("Stranky"));
    StrSouperi = new QWidget(Stranky);
    StrSouperi->setObjectName(QStringLiteral("StrSouperi"));
    Stranky->addTab(StrSouperi, QStringLiteral("Przeciwnicy"));
    hlavni->addWidget(Stranky, 1);
    // QTabWidget keeps its pages in an inner stacked widget. The hint is laid on that widget, so
    // it covers the pages and leaves the tabs free. If none is found, PrazdnyStav stays null.
    if (auto* stoh = Stranky->findChild<QStackedWidget*>())
        PrazdnyStav = new EmptyHint(stoh);

    auto* strana = new QVBoxLayout(StrSouperi);
    strana->setContentsMargins(2, 2, 2, 2);
    auto* pary = new QHBoxLayout;
    Domaci = new QComboBox(StrSouperi);
    Domaci->setObjectName(QStringLiteral("Domaci"));
    Hoste = new QComboBox(StrSouperi);
    Hoste->setObjectName(QStringLiteral("Hoste"));
    for (QComboBox* b : {Domaci, Hoste}) {
        b->setMaxVisibleItems(20);
        b->setMinimumWidth(180);
    }
    ZLigy = new QCheckBox(QStringLiteral("Więcej rozgrywek"), StrSouperi);
    ZLigy->setObjectName(QStringLiteral("ZLigy"));
    ZLigy->setEnabled(static_cast<bool>(Ses().Navigator.LigaTymuZLigy));  // the league's team list is the main window's
    CBDoPoradi = new QCheckBox(QStringLiteral("Do miejsca"), StrSouperi);
    CBDoPoradi->setObjectName(QStringLiteral("CBDoPoradi"));
    DoPoradi = new QSpinBox(StrSouperi);
    DoPoradi->setObjectName(QStringLiteral("DoPoradi"));
    DoPoradi->setRange(1, 2000);
    DoPoradi->setSingleStep(50);
    DoPoradi->setValue(500);
    datum(DoDatumu, "DoDatumu", StrSouperi);
    LKancelarLabel = new QLabel(StrSouperi);
    LKancelarLabel->setObjectName(QStringLiteral("LKancelar"));
    pary->addWidget(Domaci);
    pary->addWidget(new QLabel(QStringLiteral("-"), StrSouperi));
    pary->addWidget(Hoste);
    pary->addWidget(ZLigy);
    pary->addWidget(CBDoPoradi);
    pary->addWidget(DoPoradi);
    pary->addWidget(DoDatumu);
    pary->addStretch(1);
    pary->addWidget(LKancelarLabel);
    strana->addLayout(pary);

    SezX = new DataGrid(StrSouperi);
    SezX->setObjectName(QStringLiteral("SezX"));
    SezX->setRowSelect(true);
    SezX->setDefaultRowHeight(18);
    strana->addWidget(SezX, 1);

    MNT = new QMenu(this);
    MNT->setObjectName(QStringLiteral("MNT"));
    polozka(MNT, Bilance4, "Bilance4", QStringLiteral("Bilans"), false, false);
    polozka(MNT, Analzazpasu3, "Analzazpasu3", QStringLiteral("Analiza spotkania"), false, false);
    polozka(MNT, Kursyzjednkancele1, "Kursyzjednkancele1", QStringLiteral("Kursy z jednego bukmachera"), false, false);
    polozka(MNT, Detailyzpasu1, "Detailyzpasu1", QStringLiteral("Szczegóły meczu"), false, false);
    polozka(MNT, Komentktipu1, "Komentktipu1", QStringLiteral("Komentarz do typów"), false, false);
    polozka(MNT, ipyzwebu1, "ipyzwebu1", QStringLiteral("Typy z webu"), false, false);
    polozka(MNT, Natiket1, "Natiket1", QStringLiteral("Na kupon"), false, false);
    MNT->addSeparator();
    polozka(MNT, CBJinaKancl, "CBJinaKancl", QStringLiteral("Kursy innego bukmachera"), true, false);
    CBJinaKancl->setToolTip(QStringLiteral(
        "Jeżeli nie jest wypisany kurs u wybranego bukmachera, zostanie pokazany kurs innego bukmachera"));
    polozka(MNT, MOdkazy, "MOdkazy", QStringLiteral("Opcja dla spotkań"), true, true);
    polozka(MNT, MOdkazyTymy, "MOdkazyTymy", QStringLiteral("Opcja dla zespołów"), true, false);
    polozka(MNT, MDvojTipy, "MDvojTipy", QStringLiteral("Pokaz dvojtyp"), true, true);
    polozka(MNT, MCasti, "MCasti", QStringLiteral("Pokaż części spotkania"), true, true);
    polozka(MNT, MKody, "MKody", QStringLiteral("Pokaż numery spotkań"), true, false);
    polozka(MNT, MZobrProgn, "MZobrProgn", QStringLiteral("Pokazać przewidywania"), true, true);
    polozka(MNT, MZobrTr, "MZobrTr", QStringLiteral("Pokazać typy Zondala"), true, true);
    // They wait for the web-tips window (TFWebTipy, 157) and the links window (TOdkazyInt, 134).
    for (QAction* a : {ipyzwebu1, MOdkazyTymy})
        a->setEnabled(false);
    ipyzwebu1->setEnabled(FormFactoryRegistered(WebTipyFormNumber));
    MOdkazyTymy->setEnabled(FormFactoryRegistered(OdkazyIntFormNumber));
    // The teams with links are read first, then the repaint can use them.
    connect(MOdkazyTymy, &QAction::triggered, this, [this] {
        NactiTymySOdkazem();
        SezX->viewport()->update();
    });
    connect(ipyzwebu1, &QAction::triggered, this, [this] {
        // Without a current row the web-tips window is not even created.
        const TLosRadek* r = AktualniRadek();
        QWidget* w = r ? EnsureForm(WebTipyFormNumber) : nullptr;
        // The factory returns a plain widget, so the interface is asked for with a cast; a window
        // without it is neither shown nor filled.
        if (auto* web = dynamic_cast<TWebTipyOkno*>(w)) {
            w->show();
            web->Zobraz(r->KodZapasu);
        }
    });
    // The user's own tip
    connect(Komentktipu1, &QAction::triggered, this, &TTipovani::ZobrazTipUzivatele);

    vytvorNastaveni();
    vytvorSloupce();
    // Pages "Spotkania" and "Razem".
    vytvorSpotkani();
    // Pages "Seria, notatki", "Przeciw innym", "Miesiace" and "Ostatnia kolejka".
    vytvorDeble();  // page "Deble"
    vytvorInfo();
    vytvorProti();
    vytvorMinule();
    // page "Kursy"
    vytvorStrKursy();
    // balance before the match; charts and details pages; match-of-the-week page
    vytvorBilanci();
    vytvorStrGrafy();
    vytvorStrSestavy();
    vytvorZapasTydne();

    // Wiring.
    connect(Stranky, &QTabWidget::currentChanged, this, [this] { StrankyChange(); });
    connect(Domaci, &QComboBox::currentIndexChanged, this, [this] { DomaciChange(); });
    connect(Hoste, &QComboBox::currentIndexChanged, this, [this] { HosteChange(); });
    connect(Button1, &QPushButton::clicked, this, [this] { BarNastaveni->Show(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Natiket1, &QAction::triggered, this, [this] { Button3Click(); });
    connect(BTab, &QPushButton::clicked, this, [this] {
        // The date is passed as a count of days since 30 December 1899, so 1 January 1900 becomes
        // 2. NactiSezonu converts the other way with the same base day.
        if (TSouteze && TSouteze->active())
            ShowCompetitionTable(sezonaInt("Kod souteze"), kodBoxu(Domaci), kodBoxu(Hoste),
                                 DoDatumu->date().toJulianDay() - QDate(1899, 12, 30).toJulianDay());
    });
    connect(BitBtn8, &QPushButton::clicked, this, [this] {
        if (!TSouteze || !TSouteze->active())
            return;
        TSerieOtevreni o;
        o.Rezim = 2;
        o.Soutez = sezonaInt("Kod souteze");
        o.Sport = sezonaInt("KodSport");
        o.DvaTymy = true;
        o.Tym1 = kodBoxu(Domaci);
        o.Tym2 = kodBoxu(Hoste);
        o.Prepocitat = true;
        OtevriSerie(o);
    });
    connect(ZTipy, &QToolButton::toggled, this, [this] { SezX->viewport()->update(); });
    // The mark comes before StrankyChange, so the page handler runs with the recalculation already
    // requested.
    connect(CBOdSezony, &QCheckBox::toggled, this, [this] { OznacKPrepoctu(); StrankyChange(); });
    connect(CBSout, &QAction::triggered, this, [this] { OznacKPrepoctu(); ZmenaProti = true; StrankyChange(); });
    connect(DoDatumu, &QDateEdit::dateChanged, this, [this] { OznacKPrepoctu(); });
    connect(CBDoPoradi, &QCheckBox::toggled, this, [this] { OznacKPrepoctu(); NaplnTymy(); });
    // "Więcej rozgrywek"
    connect(ZLigy, &QCheckBox::clicked, this, [this] {
        CBDoPoradi->setEnabled(true);
        OznacKPrepoctu();
        NaplnTymy();
    });
    connect(DoPoradi, &QSpinBox::valueChanged, this, [this] { NeodehranychChange(); });
    // The two dates form a range, and the one being changed is held at the other. With a range of
    // 1 to 10 May, moving the start to 15 May brings it back to 10 May. The nested signal finds
    // the dates equal and stops.
    connect(OdData, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (d > DoData->date())
            OdData->setDate(DoData->date());
    });
    connect(DoData, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (OdData->date() > d)
            DoData->setDate(OdData->date());
    });
    // Recalculation waits until editing is finished, as dateChanged would start it at each step of
    // typing.
    for (QDateEdit* d : {OdData, DoData})
        connect(d, &QDateEdit::editingFinished, this, [this] { OznacKPrepoctu(); StrankyChange(); });
    connect(CBJinaKancl, &QAction::triggered, this, [this] { JinakKancl(); });
    connect(MOdkazy, &QAction::triggered, this, [this] { JinakKancl(); });
    // QAction::triggered comes from the user only. A state loaded from the stored properties
    // reaches the columns through NastavSloupce instead.
    connect(MCasti, &QAction::triggered, this, [this] {
        SezX->setColumnHidden(9, !MCasti->isChecked());
        JinakKancl();
    });
    connect(MKody, &QAction::triggered, this, [this] { SezX->setColumnHidden(4, !MKody->isChecked()); });
    connect(MZobrProgn, &QAction::triggered, this, [this] { SezX->setColumnHidden(16, !MZobrProgn->isChecked()); });
    connect(MZobrTr, &QAction::triggered, this, [this] { SezX->setColumnHidden(17, !MZobrTr->isChecked()); });
    connect(MDvojTipy, &QAction::triggered, this, [this] { ZobrazDvojTipy(); });
    connect(Kursyzjednkancele1, &QAction::triggered, this, [this] {
        if (const TLosRadek* r = AktualniRadek())
            ShowMatchOddsOneBookmaker(Ses(), r->KodZapasu, r->KodDom, CurrentBookmaker(Ses()));
    });
    connect(Detailyzpasu1, &QAction::triggered, this, [this] {
        if (const TLosRadek* r = AktualniRadek())
            ShowMatchOdds(Ses(), r->KodZapasu, r->KodDom);
    });
    SezX->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SezX, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MNT->popup(SezX->viewport()->mapToGlobal(p)); });
}

// Builds two tool windows owned by this one: the settings list with the day count, and a small
// match list that NactiSezonu binds to the same TabLos as the main grid.
void TTipovani::vytvorNastaveni()
{
    BarNastaveni = new TForm(this);
    BarNastaveni->setObjectName(QStringLiteral("BarNastaveni"));
    BarNastaveni->setCaption(QStringLiteral("Ustaw."));
    BarNastaveni->setWindowFlags(Qt::Tool);
    auto* l = new QVBoxLayout(BarNastaveni);
    CBNastaveni = new QListWidget(BarNastaveni);
    CBNastaveni->setObjectName(QStringLiteral("CBNastaveni"));
    for (const TNastaveniPolozka& p : NastaveniPolozky) {
        // Items are created unchecked and before the signal is connected; FormShow sets the real
        // states.
        auto* it = new QListWidgetItem(QString::fromUtf8(p.text), CBNastaveni);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    l->addWidget(CBNastaveni);
    auto* radek = new QHBoxLayout;
    radek->addWidget(new QLabel(QStringLiteral("Ile dni do terminarza"), BarNastaveni));
    Neodehranych = new QSpinBox(BarNastaveni);
    Neodehranych->setObjectName(QStringLiteral("Neodehranych"));
    Neodehranych->setRange(8, 204);
    radek->addWidget(Neodehranych);
    l->addLayout(radek);
    // The row number is the index into NastaveniPolozky.
    connect(CBNastaveni, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* it) { CBNastaveniClick(CBNastaveni->row(it)); });
    connect(Neodehranych, &QSpinBox::valueChanged, this, [this] { NeodehranychChange(); });

    BarZap = new TForm(this);
    BarZap->setObjectName(QStringLiteral("BarZap"));
    BarZap->setCaption(QStringLiteral("Spotkania"));
    BarZap->setWindowFlags(Qt::Tool);
    auto* z = new QVBoxLayout(BarZap);
    RxDBGrid1 = new DataGrid(BarZap);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    z->addWidget(RxDBGrid1);
}

namespace {
// Columns 11..15 carry the odds in the order the setting K110 chooses.
const char* const PoradiK110[5] = {"K10", "K0", "K02", "K2", "K12"};
// Without K110 the simple odds come first: column 11 is K0 and 12 is K2, followed by the double
// odds K10, K02 and K12 in 13 to 15.
const char* const PoradiBezK110[5] = {"K0", "K2", "K10", "K02", "K12"};
// The captions run parallel to the field arrays above; a change of order has to be made in both.
const char* const TitulkyK110[5] = {"10", "0", "02", "2", "12"};
const char* const TitulkyBezK110[5] = {"0", "2", "10", "02", "12"};
}  // namespace

// Called once at construction and again at the first FormShow, because K110 may have changed in
// between. The columns are rebuilt each time, while the part after the test of male_, with its
// handlers and connections, runs only once.
void TTipovani::vytvorSloupce()
{
    QList<DataGridColumn> sloupce;
    for (int i = 0; i < 37; ++i) {
        TSloupec s = SloupceLosu[i];
        if (i >= 11 && i <= 15) {
            s.pole = Ses().Settings.K110 ? PoradiK110[i - 11] : PoradiBezK110[i - 11];
            s.titulek = Ses().Settings.K110 ? TitulkyK110[i - 11] : TitulkyBezK110[i - 11];
        }
        DataGridColumn c;
        c.field = QString::fromLatin1(s.pole);
        c.caption = QString::fromUtf8(s.titulek);
        c.width = s.sirka > 0 ? s.sirka : 20;
        c.readOnly = true;
        c.visible = s.sirka > 0;
        // Picks out exactly the odds fields K1 to K12; KodZapasu, KodDom and KodHos also begin
        // with K but are longer.
        if (c.field.startsWith(QLatin1Char('K')) && c.field.size() <= 3 && c.field != QLatin1String("K"))
            c.alignment = Qt::AlignRight;
        sloupce << c;
    }
    SezX->setColumns(sloupce);
    // Days, dates, rounds, names, results and odds are never cut.
    for (int i = 0; i < 37; ++i)
        SezX->setColumnFitsText(i, SloupceLosu[i].sirka > 0);
    // The column is measured against this sample as well, so dates with two-digit day and month
    // fit even if the season has none.
    SezX->setColumnSampleText(1, QStringLiteral("28.12."));
    QString den;   // the widest of the program's day names
    for (int d = 1; d <= 7; ++d)
        if (SezX->fontMetrics().horizontalAdvance(ztext::dayAbbreviation(d)) > SezX->fontMetrics().horizontalAdvance(den))
            den = ztext::dayAbbreviation(d);
    SezX->setColumnSampleText(0, den);
    if (male_)
        return;
    male_ = true;
    QList<DataGridColumn> male;
    // The small window shows date, time, both teams with the dash, and the result.
    for (int i : {1, 2, 5, 6, 7, 8})
        male << sloupce[i];
    RxDBGrid1->setColumns(male);
    for (int c = 0; c < int(male.size()); ++c)
        RxDBGrid1->setColumnFitsText(c);
    SezX->look().fixedGradientFrom = QColor(51, 51, 51);
    SezX->look().fixedGradientTo = QColor(102, 102, 102);
    SezX->look().fixedFontColor = Qt::white;
    SezX->applyLook();
    SezX->onGetCellColor = [this](int row, int col, GridCell& cell) { nastavBarvuBunky(row, col, cell); };
    SezX->onDrawCell = [this](QPainter& p, int col, int row, const QRect& rect, const GridCellState&) {
        kresliBunku(p, col, row, rect);
    };
    SezX->onGetAlignment = [this](int row, int col, Qt::Alignment& a) {
        // The left team reads towards the dash unless its text is too wide for the column.
        if (col == 5 && row >= SezX->gridRowOffset())
            a = SezX->fontMetrics().horizontalAdvance(SezX->rawText(col, row)) > SezX->columnWidth(col) - 4
                    ? Qt::AlignLeft | Qt::AlignVCenter
                    : Qt::AlignRight | Qt::AlignVCenter;
    };
    SezX->onGridHint = [this](int row, int, QString& hint) { hint = hintRadku(row); };
    SezX->onDblClickCell = [this](int, int col) { SezXDblClick(col); };
    SezX->onStartDrag = [this](int, int row) { return SezXStartDrag(row); };
    // The tests do not exclude each other: SezXClick runs after the special handling of a column,
    // for each clicked cell.
    SezX->onClickCell = [this](int row, int col) {
        if (col == 4)
            SezXKlikNaKod();
        if (col == 5 || col == 7)
            SezXKlikNaTym(row, col, SezX->pressPosition().x());
        // The "+" link: the current bookmaker's odds of the row's match.
        if (col == 36 && row >= SezX->gridRowOffset()) {
            bool ok = false;
            // Column 25 is hidden but still carries the match code. If its text is no number, the
            // row is not looked up and nothing opens.
            const int kod = SezX->rawText(25, row).toInt(&ok);
            if (const TLosRadek* r = ok ? Los.Najdi(kod) : nullptr; r && r->DalsiKK)
                ShowMatchOddsOneBookmaker(Ses(), r->KodZapasu, r->KodDom, CurrentBookmaker(Ses()));
        }
        SezXClick(row, col);  // the user's tip box over column "Wy"
    };
    SezX->onKeyDown = [this](QKeyEvent* e) {
        // Returning true tells the grid that the key is used up, so Enter takes over the teams of
        // the match and nothing else.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            VyberTymyZapasu();
            return true;
        }
        return SezXKeyPress(e->key());  // keys of the user's tip
    };
    connect(SezX->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { SezXRadekZmenen(); });
}

// Puts the window into the state "closed, no season loaded" and prepares the tables without
// opening them. It needs the controls to exist, and it has to add the calculated fields before
// NactiSezonu opens TabLos.
void TTipovani::FormCreate()
{
    // Makes the first FormShow do its full work.
    ByloClose = true;
    DoData->setDate(NowDateTime().date());
    MenitZapas = true;
    MinSoutezAkt = -1;
    MinSoutez = 0;
    SSez.clear();
    SSouv.clear();
    Zakazovat = ZakazovatP = false;
    ZmenaJednoho = true;
    ProbehlaAnalyzace = MuzuKolo = false;
    Stranky->setCurrentWidget(StrSouperi);
    if (Ses().Data) {
        for (zdb::Table* t : {&TabLos, &PD, &PH, &InfoTen}) {
            t->setDatabase(&Ses().Data->DBZon);
            t->setOwner(this);
        }
        PD.setTableName(QStringLiteral("TYMSESK"));
        PH.setTableName(QStringLiteral("TYMSESK"));
        InfoTen.setTableName(QStringLiteral("Infoteni"));
    }
    // The fixture list's computed fields, in column order.
    for (const TSloupec& s : SloupceLosu) {
        const QString pole = QString::fromLatin1(s.pole);
        // These four are left out of the calculated fields because the match table supplies them
        // itself.
        static const QStringList ulozene = {QStringLiteral("KodZapasu"), QStringLiteral("Vyslo"),
                                            QStringLiteral("KodDom"), QStringLiteral("KodHos")};
        if (!ulozene.contains(pole))
            TabLos.addCalculatedField(pole, zdb::FieldType::Text, 100);
    }
    TabLos.onCalcFields = [this](zdb::Table& t) { TabLosCalcFields(t); };
    TipujKolo = true;
}

int TTipovani::sezonaInt(const char* pole) const
{
    // 0 stands for no table, a closed table, no current row and also a real 0, so callers need no
    // test of their own. The value comes from the current row of the shared season table and
    // changes when that table moves.
    return TSouteze && TSouteze->active() && TSouteze->hasRow() ? TSouteze->field(QString::fromLatin1(pole)).asInt() : 0;
}

bool TTipovani::sezonaBool(const char* pole) const
{
    // The same tests as in sezonaInt; without a season each flag reads as false.
    return TSouteze && TSouteze->active() && TSouteze->hasRow() && TSouteze->field(QString::fromLatin1(pole)).asBool();
}

int TTipovani::SoutezKodSport()
{
    return sezonaInt("KodSport");
}

QString TTipovani::sloupcovySoubor() const
{
    // Both tipping windows use this file and the section "Typ", so they share their column layout,
    // unlike the stored properties, which are kept by object name.
    return Ses().Folders.Data + QStringLiteral("/Zondal_Columns.ini");
}

void TTipovani::FormShow()
{
    // Only the first show after creation or closing passes; showing a merely hidden window keeps
    // its columns and values.
    if (!ByloClose)
        return;
    // Odds columns 11..15 by K110.
    vytvorSloupce();
    // The stored layout is applied after vytvorSloupce, which has just replaced the columns. The
    // loop below hides the data columns 19 to 35 whatever the stored layout says.
    SezX->setColumnsStore(sloupcovySoubor(), QStringLiteral("Typ"));
    SezX->loadColumns();
    for (int c = 19; c <= 35; ++c)
        SezX->setColumnHidden(c, true);
    ByloClose = false;
    if (JdiNa >= 0)
        PocitejLos = false;
    for (int i = 0; i < 13; ++i) {
        // Without the blocker each setCheckState could run CBNastaveniClick, which writes the
        // setting back and gathers the whole fixture list again, up to 13 times.
        QSignalBlocker b(CBNastaveni);
        CBNastaveni->item(i)->setCheckState(Ses().Settings.*NastaveniPolozky[i].pole ? Qt::Checked : Qt::Unchecked);
    }
    {
        // The box limits the number to 8 to 204. With signals blocked, a limited value is shown
        // but not written into the settings here.
        QSignalBlocker b(Neodehranych);
        Neodehranych->setValue(Ses().Settings.Neodehranych);
    }
    TenCtDom = TenCtHos = 1;
    // A placement that cannot be read is ignored and the window opens where it is.
    try {
        LoadFormPlacement(*this, QStringLiteral("Tipovani"));
    } catch (...) {
    }
    nactiVlastnosti();
    // Loading the properties changed only the check marks of the menu; this call turns them into
    // hidden and shown columns.
    NastavSloupce();
    SezX->refresh();
}

// Decides column visibility from the season copy sezona_ and the menu marks, so sezona_ has to be
// filled first. ZobrazDvojTipy stays last, since it overrides some of what ZobrazSloupceKurzu
// sets.
void TTipovani::NastavSloupce()
{
    for (int c = 19; c <= 35; ++c)
        SezX->setColumnHidden(c, true);
    SezX->setColumnHidden(2, !DetKickOffTime(sezona_.Det));
    SezX->setColumnHidden(3, !sezona_.Kola && !sezona_.PlayOff);
    // Parts are worth a column only in sports with more than one.
    SezX->setColumnHidden(9, !MCasti->isChecked() || Ses().CurrentPartCount <= 1);
    SezX->setColumnHidden(4, !MKody->isChecked());
    SezX->setColumnHidden(16, !MZobrProgn->isChecked());
    SezX->setColumnHidden(17, !MZobrTr->isChecked());
    ZobrazSloupceKurzu();
    ZobrazDvojTipy();
}

void TTipovani::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    // FormDeactivate runs only on the change from active to inactive; aktivni_ remembers the state
    // before the event, so repeated events of an inactive window do not save again.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && aktivni_)
        FormDeactivate();
    aktivni_ = isActiveWindow();
}

// Saves what the user may have left unfinished. Each step has its own try, so a failure in one
// does not keep the later ones from running.
void TTipovani::FormDeactivate()
{
    // The user's own tip of page "Typ"
    if (StrTip && Stranky->currentWidget() == StrTip)
        UlozTipUzivatele();
    for (zdb::Table* t : {&PD, &PH})
        try {
            // Only a row being edited is posted; a failed post on one panel does not stop the
            // other.
            if (t->editing())
                t->post();
        } catch (...) {
        }
    try {
        if (Ses().Data)
            Ses().Data->SaveDataInForm(this);
    } catch (...) {
        qCWarning(lcTipovani) << "saving the window's tables failed";
    }
    try {
        SaveFormPlacement(*this, QStringLiteral("Tipovani"));
    } catch (...) {
    }
    ulozVlastnosti();
}

void TTipovani::FormClose(TCloseAction& action)
{
    // The season marks are reset together with this flag, so a later show or activation would
    // start from the beginning.
    ByloClose = true;
    MinSoutezAkt = -1;
    MinSoutez = -1;
    ProbehlaAnalyzace = false;
    try {
        SezX->setColumnsStore(sloupcovySoubor(), QStringLiteral("Typ"));
        SezX->saveColumns();
    } catch (...) {
    }
    // Has to come before BarZap is hidden below, as its visibility is among the saved values and
    // decides whether it opens again next time.
    ulozVlastnosti();
    // The grids let go of the table before Los is emptied and TabLos closed, so they do not read
    // rows that are going away.
    SezX->setTable(nullptr);
    RxDBGrid1->setTable(nullptr);
    Los.Zrus();
    for (zdb::Table* t : {&TabLos, &PD, &PH, &InfoTen})
        try {
            if (t->active())
                t->close();
        } catch (...) {
        }
    if (BarNastaveni)
        BarNastaveni->hide();
    if (BarZap)
        BarZap->hide();
    // The number is released now and not only in the destructor, so a request made before the
    // window is freed gets a new one.
    if (ExistingForm(CisloFormulare) == this)
        OdznacFormular(CisloFormulare);
    action = caFree;
}

// ---------------------------------------------------------------- stored properties

namespace {
// The controls' values kept between runs; the round filter and the pinned tool window apart below.
const QStringList UlozeneVlastnosti = {
    "ZTipy.Down", "CBOdSezony.Checked", "ZLigy.Checked", "UkazPosl.Down", "PoslZapasy.Visible",
    "PSerie.Checked", "ZmVel.Left", "ProstrediDom.ItemIndex", "ProstrediHos.ItemIndex", "ProstrediSpolu.ItemIndex",
    "JenB.Checked", "CBJenDoma.Checked", "CBNeRok.Checked", "GrafHos.Height", "Posun.Top", "GrafHos.Top",
    "GrafDom.Height", "PanKeGr.Top", "OK0.Checked", "OK02.Checked", "OK1.Checked", "OK10.Checked", "OK2.Checked",
    "FKSezon.Value", "FKOdchylka.Value", "SZap.Down", "JenAktualni.Checked", "CBSout.Checked", "GPoradi.Checked",
    "GBody.Checked", "PoslZapasu.Value", "MMJenPlayOff.Checked", "NeKvalifikace.Checked", "JeDotace.Checked",
    "JeDotaceKolik.Value", "DoDotace.Value", "CBTenKolo.Checked", "JakTenKolo.ItemIndex", "TenKolo.ItemIndex",
    "BarSoup.Left", "BarSoup.Top", "CBNefiltrovat.Checked", "MZobrProgn.Checked", "MZobrTr.Checked",
    "DVsechnyTymy.Checked", "HVsechnyTymy.Checked", "DVsechnyTymy.Visible", "HVsechnyTymy.Visible",
    "VynechatBG.Checked", "CBSkrece.ItemIndex", "CBSpecA.Checked", "CBSpecR.Checked", "CBSpecU.Checked",
    "OdData.Date", "PDDCelkem.Checked", "PDDDoma.Checked", "PDDVenku.Checked", "PDHCelkem.Checked",
    "PDHDoma.Checked", "PDHVenku.Checked", "MOdkazy.Checked", "CtCtyrhry.Checked", "CtDvouhry.Checked",
    "CtOboji.Checked", "CtDatum.Checked", "MOdkazyTymy.Checked", "MDvojTipy.Checked", "MCasti.Checked",
    "DomDom.Down", "DomVen.Down", "DomVse.Down", "HosDom.Down", "HosVen.Down", "HosVse.Down", "CBJinaKancl.Checked",
    "MKody.Checked", "NOdRoku.Value"};
// Kept apart from the long list because nactiVlastnosti loads these under blocked signals.
const QStringList VlastnostiPoradi = {"CBDoPoradi.Checked", "DoPoradi.Value", "CBDoPoradi.Enabled", "DoPoradi.Enabled"};
}  // namespace

// Called on deactivation and on close, so the file holds the state of whichever came last. The
// section is the object name, which gives each of the two tipping windows its own values.
void TTipovani::ulozVlastnosti()
{
    IniFile ini(FormStorageFile());
    const QString s = objectName();
    SaveStoredProperties(*this, ini, s, UlozeneVlastnosti + VlastnostiPoradi);
    ini.writeInteger(s, QStringLiteral("BarZap.Top"), BarZap->y());
    ini.writeInteger(s, QStringLiteral("BarZap.Left"), BarZap->x());
    ini.writeBool(s, QStringLiteral("BarZap.Visible"), BarZap->isVisible());
    ini.save();
}

void TTipovani::nactiVlastnosti()
{
    const IniFile ini(FormStorageFile());
    const QString s = objectName();
    LoadStoredProperties(*this, ini, s, UlozeneVlastnosti);
    {
        // A toggled CBDoPoradi would otherwise mark a recalculation and refill the team boxes
        // while the properties are still being loaded.
        QSignalBlocker b1(CBDoPoradi), b2(DoPoradi);
        LoadStoredProperties(*this, ini, s, VlastnostiPoradi);
    }
    // The stored position is used only if the small window was open; otherwise it stays hidden.
    if (ini.readBool(s, QStringLiteral("BarZap.Visible"), false)) {
        BarZap->move(ini.readInteger(s, QStringLiteral("BarZap.Left"), 0), ini.readInteger(s, QStringLiteral("BarZap.Top"), 0));
        BarZap->Show();
    }
}

// ---------------------------------------------------------------- settings tool window

void TTipovani::CBNastaveniClick(int polozka)
{
    // QListWidget::row gives -1 for an item that is not in the list, which must not be used as an
    // index.
    if (polozka < 0 || polozka >= 13)
        return;
    Ses().Settings.*NastaveniPolozky[polozka].pole = CBNastaveni->item(polozka)->checkState() == Qt::Checked;
    ZobrazSloupceKurzu();
    // The settings affect the texts of the fixture rows, so these are computed again and not
    // merely repainted.
    JinakKancl();
}

void TTipovani::NeodehranychChange()
{
    Ses().Settings.Neodehranych = Neodehranych->value();
}

void TTipovani::ZobrazSloupceKurzu()
{
    // Draw odds make sense only where a draw or overtime is possible. With odds switched on and
    // neither flag set, K1 and K2 stay visible while K0, K10 and K02 are hidden.
    const bool remizy = sezonaBool("Tip0") || sezonaBool("Prodlouzeni");
    for (const char* pole : {"K1", "K10", "K0", "K02", "K2"}) {
        const QString p = QString::fromLatin1(pole);
        const bool kurzRemizy = p == QLatin1String("K02") || p == QLatin1String("K0") || p == QLatin1String("K10");
        // Columns are found by field name, because K110 changes their positions.
        SezX->setColumnHidden(SezX->columnOf(p) >= 0 ? SezX->columnOf(p) : 10,
                              !Ses().Settings.TipKursy || (kurzRemizy && !remizy));
    }
    SezX->viewport()->update();
}

// Refines the odds columns after ZobrazSloupceKurzu. It works with column numbers, so each list
// exists twice, once for each K110 order.
void TTipovani::ZobrazDvojTipy()
{
    // The columns carry K1, then per K110 either 10 0 02 2 12 or 0 2 10 02 12.
    const bool k110 = Ses().Settings.K110;
    bool tenis = false;
    // TabNastTip may be read only after JdiNaTipSouteze has found the row for the season's tip
    // type.
    if (Ses().Data && TSouteze && Ses().Data->JdiNaTipSouteze(sezonaInt("Tipovani")))
        tenis = Ses().Data->TabNastTip.field(QStringLiteral("Tenis")).asBool();
    if (!Ses().Settings.TipKursy)
        return;
    // Only a win of either side is possible, so K1 and K2 remain: K2 sits in column 14 with K110
    // and in column 12 without it.
    if (tenis) {
        for (int c : k110 ? QList<int>{11, 12, 13, 15} : QList<int>{11, 13, 14, 15})
            SezX->setColumnHidden(c, true);
        return;
    }
    const bool remizy = sezonaBool("Tip0") || sezonaBool("Prodlouzeni") || !TSouteze;
    // This is K0 in either order.
    SezX->setColumnHidden(k110 ? 12 : 11, !remizy);
    // Double odds need the menu mark, and those containing a draw also a sport with draws; 15 is
    // K12 and needs only the mark. With K110, the mark set and no draws, the visible odds are K1,
    // K2 and K12.
    for (int c : k110 ? QList<int>{11, 13, 15} : QList<int>{13, 14, 15})
        SezX->setColumnHidden(c, !MDvojTipy->isChecked() || (!remizy && c != 15));
    if (!k110)
        SezX->setColumnHidden(12, false);
}

// ---------------------------------------------------------------- activation

void TTipovani::FormActivate()
{
    // Runs on activation, from the opener and after changed data. The first part is repeated each
    // time; the costly part only when the season differs from MinSoutezAkt or that mark was reset.
    // MinSoutezAkt guards this method and MinSoutez guards NactiSezonu, so a full activation need
    // not reload the fixture list.
    MOdkazyTymy->setEnabled(FormFactoryRegistered(OdkazyIntFormNumber));
    NactiTymySOdkazem();
    // Commands whose target lives in another window work once that window is there.
    Button3->setEnabled(bool(PridejZapasNaKupon));
    Natiket1->setEnabled(bool(PridejZapasNaKupon));
    BitBtn8->setEnabled(FormFactoryRegistered(SerieVSeFormNumber));
    Kursyzjednkancele1->setEnabled(FormFactoryRegistered(JednaKancelarFormNumber));
    Detailyzpasu1->setEnabled(FormFactoryRegistered(124));
    // Colours of the own scheme.
    if (Ses().Settings.BarvyZondal) {
        SezX->look().fixedColor = QColor(51, 51, 51);
        SezX->applyLook();
    }
    // Everything below reads the current season row, so without one, or while the program is
    // closing, only the command states are refreshed.
    if (Ses().Run.Closing || !TSouteze || !TSouteze->active() || !TSouteze->hasRow())
        return;
    try {
        if (Ses().Data)
            Ses().Data->NactiNastaveniTipu(sezonaInt("KodSport"), sezonaInt("Tipovani"));
        sezona_.StatId = Ses().Data ? Ses().Data->VratIDStatu(TSouteze->field(QStringLiteral("Stat")).asString()) : 0;
        LKancelar = Ses().Data ? Ses().Data->VratKancelar(CurrentBookmaker(Ses())) : QString();
        LKancelarLabel->setText(LKancelar);
        // The callbacks of other windows are optional and are tested before each call.
        if (Ses().Navigator.JdiNaSout)
            Ses().Navigator.JdiNaSout();
        if (SousedeSoutezi.PrepoctiTabulku)
            SousedeSoutezi.PrepoctiTabulku();
        // A negative value means the match buffers hold no season, so a full activation is forced
        // even for the same code.
        if (Ses().Matches && Ses().Matches->NactenyZapasyZeSouteze < 0)
            MinSoutezAkt = -1;
        const int kod = sezonaInt("Kod souteze");
        if (kod == MinSoutezAkt)
            return;
        // Full activation.
        if (Stranky->currentWidget() != StrSouperi)
            Stranky->setCurrentWidget(StrSouperi);
        // Noted before the work starts: if a later step fails, the next activation of the same
        // season stops at the check above and does not try again until the mark is reset.
        MinSoutezAkt = kod;
        // "Więcej rozgrywek" stays only for the league of the main window's list.
        if (Ses().Navigator.LigaTymuZLigy && Ses().Navigator.LigaTymuZLigy() != sezonaInt("Liga"))
            ZLigy->setChecked(false);
        const int sport = sezonaInt("KodSport");
        JsouTuSety = (sport == 303 || sport == 306) && !sezonaBool("NezadavatTenis");
        // The inner try lets the activation go on to the fixture list when the team or match
        // buffers cannot be read.
        try {
            if (Ses().Teams)
                Ses().Teams->NactiTymy(kod);
            if (Ses().Matches)
                Ses().Matches->NactiZapasy(kod);
        } catch (const std::exception& e) {
            // The fixture list says what is missing; the buffers stay as they are.
            qCWarning(lcTipovani) << "season buffers not loaded:" << e.what();
        }
        // A missing or negative font size falls back to 8 points.
        QFont f(Ses().Settings.FontTabulky.Name, Ses().Settings.FontTabulky.Size > 0 ? Ses().Settings.FontTabulky.Size : 8);
        SezX->setFont(f);
        Prodlouzeni = sezonaBool("Prodlouzeni");
        Remiza = sezonaBool("Tip0") || Prodlouzeni;
        Tipovat = sezonaBool("Tipovat") && ZTipy->isChecked();
        UkazatPoznamky = SportHasSets(Ses(), sport) && !sezonaBool("NezadavatTenis");
        AktivujSOutez();
        ZobrazDvojTipy();
        const int casti = Ses().CurrentPartCount;
        // Four parts need 140 pixels, two parts of sport 308 need 66, three parts of another sport
        // 75. With no parts the result is 0 and the width is left alone.
        const int sirka = casti == 4 ? casti * 35 : (casti == 2 && sport == 308 ? casti * 33 : casti * 25);
        SezX->setColumnHidden(9, !MCasti->isChecked() || casti <= 1);
        if (sirka > 0)
            SezX->setColumnWidth(9, sirka);
    } catch (const std::exception& e) {
        qCWarning(lcTipovani) << "activation stopped:" << e.what();
    } catch (...) {
        qCWarning(lcTipovani) << "activation stopped";
    }
}

void TTipovani::AktivujSOutez()
{
    // Paired with enableControls after the catch block, so the grid is released even when loading
    // throws.
    SezX->disableControls();
    ZobrazSloupceKurzu();
    ProbehlaAnalyzace = false;
    PocitejLos = false;
    setCaption(QStringLiteral("Tipování - ") + (TSouteze ? TSouteze->field(QStringLiteral("Nazev")).asString() : QString()));
    try {
        // A season already loaded keeps its rows; FormClose and a forced opening reset MinSoutez
        // to make it load again.
        if (sezonaInt("Kod souteze") != MinSoutez)
            NactiSezonu();
        // NactiSezonu makes this jump itself, but it is skipped for a season already loaded, so
        // the request in JdiNa is served here as well.
        if (JdiNa >= 0) {
            Stranky->setCurrentWidget(StrSouperi);
            JdiNaurceny();
        }
    } catch (...) {
        qCWarning(lcTipovani) << "loading the competition stopped";
    }
    SezX->enableControls();
    PocitejLos = true;
}

// Loads the season under the cursor of TSouteze: copies its flags, resets the marks, rebinds the
// grids to the match table and fills the team boxes. MenitZapas and PocitejLos are switched off
// meanwhile, so moving through half-loaded rows starts no calculation. Both ways out restore the
// cursor and MenitZapas.
void TTipovani::NactiSezonu()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool menit = MenitZapas;
    MenitZapas = false;
    PocitejLos = false;
    ZdrzujSPocitanim = false;
    SSez.clear();
    SSouv.clear();
    UkazanyTipy = false;
    ZobrazitPr = sezonaBool("Prodlouzeni");
    ZobrazitRem = sezonaBool("Tip0") || ZobrazitPr;
    const int kod = sezonaInt("Kod souteze");
    // The copy keeps the values in place for the column, fixture and page code that takes sezona_,
    // independent of where the shared table moves.
    sezona_.Kod = kod;
    sezona_.KodSport = sezonaInt("KodSport");
    sezona_.Liga = sezonaInt("Liga");
    ZdrojeSeznamu.Liga = sezona_.Liga;
    sezona_.Sezona = sezonaInt("Sezona");
    sezona_.Kola = sezonaBool("Kola");
    sezona_.PlayOff = sezonaBool("PlayOff");
    sezona_.JenPlayOff = sezonaBool("JenPlayOff");
    sezona_.Tip0 = sezonaBool("Tip0");
    sezona_.Prodlouzeni = sezonaBool("Prodlouzeni");
    sezona_.Det = sezonaInt("Det");
    {
        // The date's handler is silenced because the recalculation is requested explicitly right
        // after.
        QSignalBlocker b(DoDatumu);
        // Only whole days count: 2.75 becomes 2, which is 1 January 1900.
        const double dnes = std::floor(EffectiveToday(Ses()));
        DoDatumu->setDate(QDate(1899, 12, 30).addDays(qint64(dnes)));
    }
    OznacKPrepoctu();
    Stranky->setCurrentWidget(StrSouperi);
    // Set before the fixtures are read, so a failed read is not repeated at the next full
    // activation of the season.
    MinSoutez = kod;
    NastavSloupce();
    // Page "Typ": tournament sports
    NastavTypTurnaje();

    // The fixture list on the sport's match table, range on the season.
    SezX->setTable(nullptr);
    RxDBGrid1->setTable(nullptr);
    Los.Zrus();
    if (TabLos.active())
        TabLos.close();
    const QString tabulka = matchTableOf(sezona_.KodSport);
    if (!Ses().Data || !Ses().Data->DBZon.tableExists(tabulka)) {
        // The wait cursor goes before the message appears, so the user answers it with a normal
        // one.
        QApplication::restoreOverrideCursor();
        ShowMessage(QStringLiteral("Tabulka zápasů %1 neexistuje, seznam zápasů zůstane prázdný.").arg(tabulka));
        MenitZapas = menit;
        UkazPrazdnyStav();
        return;
    }
    try {
        TabLos.setTableName(tabulka);
        // The range below takes a season code as its key, so the index has to be set first.
        TabLos.setIndexName(QStringLiteral("ISoutez"));
        TabLos.open();
        TabLos.setRange({kod}, {kod});
        TLosVolby v;
        v.MOdkazy = MOdkazy->isChecked();
        v.MCasti = MCasti->isChecked();
        v.CBJinaKancl = CBJinaKancl->isChecked();
        v.Kancelar = CurrentBookmaker(Ses());
        v.LKancelar = LKancelar;
        Los.Nacti(Ses().Data->DBZon, tabulka, sezona_, v);
        // Nacti gathers the rows, SpoctiVse computes them over the table, and only then do the
        // grids get the table.
        Los.SpoctiVse(TabLos);
        TabLos.first();
        SezX->setTable(&TabLos);
        RxDBGrid1->setTable(&TabLos);
        SezX->refresh();
        RxDBGrid1->refresh();
    } catch (const std::exception& e) {
        qCWarning(lcTipovani) << "fixture list not loaded:" << e.what();
    }
    QApplication::restoreOverrideCursor();
    // Today's matches are the default position; a position requested through JdiNa comes second
    // and so wins.
    JdiNaDnesni();
    if (JdiNa >= 0)
        JdiNaurceny();
    // Home and away panels belong to page "Typ"; the boxes follow the season.
    ZdrzujSPocitanim = true;
    PocitejLos = true;
    MenitZapas = menit;
    NaplnTymy();
    VyberTymyZapasu();
    // Page "Kolejka"
    NastavIntervalKola();
    UkazPrazdnyStav();
}

// A season without matches has no pair to tip: its pages would show zeros of nothing.
void TTipovani::UkazPrazdnyStav()
{
    if (!PrazdnyStav)
        return;
    // A list that failed to open counts as empty too.
    const bool prazdna = !TabLos.active() || TabLos.isEmpty();
    PrazdnyStav->setHint(prazdna ? QStringLiteral("V této sezóně zatím nejsou žádné zápasy, není co tipovat.\n"
                                                  "Zápasy zapíšete v okně Zápasy nebo je doplní aktualizace výsledků.")
                                 : QString());
}

void TTipovani::JinakKancl()
{
    // The bookmaker's name is updated even when no fixture list is open.
    LKancelar = Ses().Data ? Ses().Data->VratKancelar(CurrentBookmaker(Ses())) : QString();
    LKancelarLabel->setText(LKancelar);
    if (!TabLos.active() || !Ses().Data)
        return;
    try {
        // Starts from the options of the last load and replaces those the window can change. The
        // season and the table range stay, so only the row contents are computed again.
        TLosVolby v = Los.Volby;
        v.MOdkazy = MOdkazy->isChecked();
        v.MCasti = MCasti->isChecked();
        v.CBJinaKancl = CBJinaKancl->isChecked();
        v.Kancelar = CurrentBookmaker(Ses());
        v.LKancelar = LKancelar;
        Los.Nacti(Ses().Data->DBZon, TabLos.tableName(), sezona_, v);
        Los.SpoctiVse(TabLos);
        SezX->refresh();
        RxDBGrid1->refresh();
        // The rows were replaced, so the teams are taken over from the current match once more.
        VyberTymyZapasu();
    } catch (...) {
        qCWarning(lcTipovani) << "refresh after another bookmaker failed";
    }
}

// ---------------------------------------------------------------- opener and registration

TTipovani* OtevriTipovani(int cisloFormulare, zdb::Table& souteze, int kodSouteze, int jdiNa, bool vynutit, bool ukazat)
{
    try {
        if (!souteze.active())
            souteze.open();
        souteze.use(QStringLiteral("IKod"));
        if (!souteze.findKey({kodSouteze}))
            return nullptr;
        if (Ses().Data)
            Ses().Data->TabZapasy.setIndexName(QString());
    } catch (...) {
        return nullptr;
    }
    auto* okno = EnsureFormAs<TTipovani>(cisloFormulare);
    if (!okno)
        return nullptr;
    okno->TSouteze = &souteze;
    if (Ses().Teams)
        Ses().Teams->NactiTymy(kodSouteze);
    okno->JdiNa = jdiNa;
    // Clears both marks, so the activation and the fixture list run in full even for the season
    // already shown.
    if (vynutit)
        okno->MinSoutez = okno->MinSoutezAkt = -1;
    if (ukazat) {
        // Activation comes before showing, so the season is loaded when FormShow applies the
        // stored columns and properties.
        okno->FormActivate();
        if (okno->isHidden())
            okno->Show();
    } else {
        okno->FormActivate();
    }
    return okno;
}

void RegisterTipovaniForms()
{
    // Each factory passes its own form number, which is what distinguishes the two windows of one
    // class.
    RegisterFormFactory(TipovaniFormNumber, [] { return new TTipovani(TipovaniFormNumber); });
    RegisterFormFactory(Tipovani2FormNumber, [] { return new TTipovani(Tipovani2FormNumber); });
    // The criteria window of "Wybór".
    RegisterTipPodleForm();
}

void TTipovani::ObnovLos()
{
    // Rereads the table and repaints; the rows gathered in Los stay as they are. JinakKancl is the
    // method that gathers them again.
    if (TabLos.active())
        TabLos.refresh();
    SezX->refresh();
    SezX->viewport()->update();
}
