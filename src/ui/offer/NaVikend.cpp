// The offer window: its controls, tool windows and registration.
#include "ui/offer/NaVikend.h"

#include "domain/offer/NaVikendSouteze.h"
#include "platform/db/Query.h"
#include "platform/ui/EmptyHint.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/filters/FilterWindows.h"
#include "ui/filters/FiltrSout.h"
#include "platform/text/Text.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Sets the object name and returns the same pointer with its exact type, so that creating, naming
// and assigning a widget fit in one expression. The names matter beyond this helper: Popisek finds
// labels by them. They are read as Latin-1, so plain ASCII names are the sure choice.
template <class T> T* jmenovany(T* w, const char* jmeno)
{
    w->setObjectName(QString::fromLatin1(jmeno));
    return w;
}

QCheckBox* zaskrtavatko(const char* jmeno, const QString& popis, QWidget* rodic)
{
    return jmenovany(new QCheckBox(popis, rodic), jmeno);
}

QPushButton* tlacitko(const char* jmeno, const QString& popis, QWidget* rodic)
{
    return jmenovany(new QPushButton(popis, rodic), jmeno);
}

// With prepinac the button stays pressed after a click and can be read with isChecked, like a
// check box; without it, it is a plain push button.
QToolButton* rychle(const char* jmeno, const QString& popis, QWidget* rodic, bool prepinac = false)
{
    auto* b = jmenovany(new QToolButton(rodic), jmeno);
    b->setText(popis);
    b->setCheckable(prepinac);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QLabel* popisek(const char* jmeno, const QString& text, QWidget* rodic)
{
    return jmenovany(new QLabel(text, rodic), jmeno);
}

// Each key pressed in a date or time edit tells the window.
class TKlavesy final : public QObject {
public:
    TKlavesy(std::function<void()> f, QObject* parent) : QObject(parent), f_(std::move(f)) {}
    // The filter runs before the edit handles the key, so f_ still sees the old text or date.
    // Returning false lets the key go on to the edit; true would block typing.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            f_();
        return false;
    }

private:
    std::function<void()> f_;
};

// The position in this array becomes the index in RaditPodle: "Rozgrywek" is 0, "Daty" is 1.
// Inserting or moving an entry shifts the indexes after it. The texts contain accented letters,
// hence fromUtf8 where they are added.
const char* const Razeni[15] = {"Rozgrywek",      "Daty",       "Przewidywań", "Rozgr. / Prz.", "Różnica do",
                                "Kurs na 1",      "Kurs na 10", "Kurs na 0",   "Kurs na 02",    "Kurs na 2",
                                "Analiza kursów…", "Data / Prg.", "Numery spotkań", "Różniczy punktow",
                                "Różniczy skuteczności"};

}  // namespace

// The build order matters. vytvorOvladace creates the main layout and the menu that vytvorMrizku
// needs. Its signal handlers already mention Mrizka, SearchFooter and model_, which do not exist
// at that point; this works because the handlers run only later, on user actions, and those that
// use model_ test it first.
TTipyNaVikend::TTipyNaVikend(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TipyNaVikend"));
    setCaption(QStringLiteral("Oferta"));
    resize(1180, 720);
    vytvorOvladace();
    vytvorNastroje();
    vytvorMrizku();
    vytvorKursy();
    vytvorPrikazy();
    vytvorPoznamky();
    vytvorStatistiku();
    vytvorStavFiltru();
    vytvorOknoFiltry();
    FormCreate();
}

TTipyNaVikend::~TTipyNaVikend()
{
    // The query goes before the model that reads it.
    if (Mrizka)
        Mrizka->setModel(nullptr);
    // No query exists until one has been created, so the pointer may be null here.
    if (dotaz_)
        dotaz_->close();
}

void TTipyNaVikend::vytvorOvladace()
{
    // This is the window's own layout; vytvorMrizku later gets it back through layout() and
    // appends the grid and the search footer below the widgets added here.
    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(2, 2, 2, 2);
    hlavni->setSpacing(2);

    PageControl1 = jmenovany(new QTabWidget(this), "PageControl1");
    // The Maximum policy stops the tabs from growing taller than they need, which leaves the spare
    // height to the grid or to the panel shown in its place.
    PageControl1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    hlavni->addWidget(PageControl1);

    // ---- "Wybierz spotkanie"
    TabSheet1 = jmenovany(new QWidget, "TabSheet1");
    PageControl1->addTab(TabSheet1, QStringLiteral("Wybierz spotkanie"));
    auto* g = new QGridLayout(TabSheet1);
    g->setContentsMargins(4, 4, 4, 4);
    g->setHorizontalSpacing(2);
    g->setVerticalSpacing(3);
    auto datum = [this](const char* jmeno) {
        auto* d = jmenovany(new QDateEdit(TabSheet1), jmeno);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        return d;
    };
    auto cas = [this](const char* jmeno, const QString& vychozi) {
        auto* e = jmenovany(new QLineEdit(TabSheet1), jmeno);
        // Two digits at most for the hour, two for the minutes.
        e->setInputMask(QStringLiteral("09:99"));
        // Set after the mask, so the text is fitted to it. The mask checks digits and not the time
        // of day, which is what lets CasDo start at 24:00, the end of the day.
        e->setText(vychozi);
        e->setFixedWidth(48);
        return e;
    };
    OdD_ = datum("OdD");
    DoD_ = datum("DoD");
    SpeedButton2 = rychle("SpeedButton2", QStringLiteral("<"), TabSheet1);
    SpeedButton1 = rychle("SpeedButton1", QStringLiteral(">"), TabSheet1);
    SpeedButton3 = rychle("SpeedButton3", QStringLiteral("<"), TabSheet1);
    SpeedButton4 = rychle("SpeedButton4", QStringLiteral(">"), TabSheet1);
    CasOd = cas("CasOd", QStringLiteral("00:00"));
    CasDo = cas("CasDo", QStringLiteral("24:00"));
    auto* radekOd = new QHBoxLayout;
    radekOd->addWidget(new QLabel(QStringLiteral("Od:"), TabSheet1));
    radekOd->addWidget(SpeedButton2);
    radekOd->addWidget(OdD_);
    radekOd->addWidget(SpeedButton1);
    radekOd->addWidget(CasOd);
    auto* radekDo = new QHBoxLayout;
    radekDo->addWidget(new QLabel(QStringLiteral("Do:"), TabSheet1));
    radekDo->addWidget(SpeedButton3);
    radekDo->addWidget(DoD_);
    radekDo->addWidget(SpeedButton4);
    radekDo->addWidget(CasDo);
    g->addLayout(radekOd, 0, 0);
    g->addLayout(radekDo, 1, 0);

    BDnes = tlacitko("BDnes", QStringLiteral("Dzisiejsze spotkania"), TabSheet1);
    BFajfka = tlacitko("BFajfka", QStringLiteral("Pokaż spotkania"), TabSheet1);
    // Enter in the window presses this button, so typed dates can be confirmed without the mouse.
    BFajfka->setDefault(true);
    g->addWidget(BDnes, 0, 1);
    g->addWidget(BFajfka, 1, 1);

    PouzitFiltr = zaskrtavatko("PouzitFiltr", QStringLiteral("Filtr"), TabSheet1);
    FiltrSoutezi = zaskrtavatko("FiltrSoutezi", QStringLiteral("Rozgrywki:"), TabSheet1);
    FiltrSoutezi->setToolTip(QStringLiteral("Wyszukiwanie spotkań tylko z wpisanymi danymi"));
    VsechnySouteze = zaskrtavatko("VsechnySouteze", QStringLiteral("Wszystkie rozgrywki"), TabSheet1);
    VsechnySouteze->setChecked(true);
    // Created checked and then hidden, so the user cannot reach it and its state is whatever code
    // sets.
    VsechnySouteze->hide();
    BVyberSoutezi = rychle("BVyberSoutezi", SoutezZUvodnihoOkna, TabSheet1);
    BVyberSoutezi->setPopupMode(QToolButton::InstantPopup);
    BVyberSoutezi->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The width is at least 140 pixels, or more if the caption needs it: a hint of 180 gives 180,
    // a hint of 90 gives 140.
    BVyberSoutezi->setMinimumWidth(std::max(140, BVyberSoutezi->sizeHint().width()));
    MSouteze = jmenovany(new QMenu(this), "MSouteze");
    BVyberSoutezi->setMenu(MSouteze);
    PomFiltry = jmenovany(new QListWidget(this), "PomFiltry");
    // The list sorts its entries itself, so a row number noted before an insertion may point to
    // another entry afterwards.
    PomFiltry->setSortingEnabled(true);
    PomFiltry->hide();
    // The filter editor (140) and the competition-list editor (68), once their windows exist.
    LMDButton3 = rychle("LMDButton3", QStringLiteral("..."), TabSheet1);
    LMDButton3->setToolTip(QStringLiteral("Pokaż filtr/zmiana filtra"));
    // Evaluated once, while the window is being built. The filter window's factory has to be
    // registered before that, or the button stays disabled for as long as this window lives. The
    // same goes for LMDButton4.
    LMDButton3->setEnabled(FormFactoryRegistered(FiltrZapasuFormNumber));
    LMDButton3->setFixedWidth(18);
    LMDButton4 = rychle("LMDButton4", QStringLiteral("..."), TabSheet1);
    LMDButton4->setToolTip(QStringLiteral("Filtr rozgrywki / zmiana spisu rozgrywek"));
    LMDButton4->setEnabled(FormFactoryRegistered(FiltrSoutezeFormNumber));
    LMDButton4->setFixedWidth(18);
    auto* radekSout = new QHBoxLayout;
    radekSout->setSpacing(2);
    radekSout->addWidget(PouzitFiltr);
    radekSout->addWidget(LMDButton3);
    radekSout->addWidget(FiltrSoutezi);
    radekSout->addWidget(BVyberSoutezi);
    radekSout->addWidget(LMDButton4);
    g->addLayout(radekSout, 0, 2);

    SKursu_ = jmenovany(new QComboBox(TabSheet1), "SKursu");
    SKursu_->setMinimumWidth(130);
    RaditPodle = jmenovany(new QComboBox(TabSheet1), "RaditPodle");
    for (const char* r : Razeni)
        RaditPodle->addItem(QString::fromUtf8(r));
    // The selection signal is connected further down, so filling the combo and choosing the first
    // entry do not call ZobrazTipy.
    RaditPodle->setCurrentIndex(0);
    auto* radekKurz = new QHBoxLayout;
    radekKurz->addWidget(SKursu_);
    RaditPodle->setToolTip(QStringLiteral("Sortuj według"));
    radekKurz->addWidget(RaditPodle);
    g->addLayout(radekKurz, 1, 2);

    UkazVyhodnoceni = rychle("UkazVyhodnoceni", QStringLiteral("Podsumowanie typów"), TabSheet1, true);
    CBAnalyzaVysledku = rychle("CBAnalyzaVysledku", QStringLiteral("Analiza wyników"), TabSheet1, true);
    SpeedButton7 = rychle("SpeedButton7", QStringLiteral("Analizuj kursy = znajdź pewne wygrane"), TabSheet1);
    BMenu = rychle("BMenu", QStringLiteral("Menu"), TabSheet1);
    BMenu->setPopupMode(QToolButton::InstantPopup);
    g->addWidget(UkazVyhodnoceni, 0, 3);
    g->addWidget(CBAnalyzaVysledku, 1, 3);
    g->addWidget(BMenu, 0, 4);
    g->addWidget(SpeedButton7, 1, 4);
    // Replaces the long caption from the creation above with a short one that keeps the row
    // narrow; the full wording remains in the tooltip.
    SpeedButton7->setText(QStringLiteral("Analizuj kursy"));
    SpeedButton7->setToolTip(QStringLiteral("Analizuj kursy = znajdź pewne wygrane"));

    BKursy = tlacitko("BKursy", QStringLiteral("Kursy"), TabSheet1);
    BNaTiket = tlacitko("BNaTiket", QStringLiteral("Na kupon"), TabSheet1);
    LMDButton2 = tlacitko("LMDButton2", QStringLiteral("Statyst."), TabSheet1);
    LMDButton6 = tlacitko("LMDButton6", QStringLiteral("Analizy"), TabSheet1);
    // The commands and the count take a row of their own, so that the page fits beside the
    // main window's competition tree on a 1280 px screen.
    auto* prikazy = new QHBoxLayout;
    prikazy->setSpacing(2);
    prikazy->addWidget(BKursy);
    prikazy->addWidget(BNaTiket);
    prikazy->addWidget(LMDButton2);
    prikazy->addWidget(LMDButton6);
    prikazy->addSpacing(8);
    CelkemZapasu = popisek("CelkemZapasu", QStringLiteral("W sumie 0 meczy"), TabSheet1);
    CBKonecny = zaskrtavatko("CBKonecny", QStringLiteral("Filtr na wynik końcowy"), TabSheet1);
    CBKonecny->hide();
    prikazy->addWidget(CelkemZapasu);
    prikazy->addWidget(CBKonecny);
    prikazy->addStretch();
    // The row spans the six columns 0 to 5, so its buttons do not widen the columns of the two
    // rows above.
    g->addLayout(prikazy, 2, 0, 1, 6);
    // Column 5 holds no control of its own and takes the spare width, which keeps the controls
    // packed to the left.
    g->setColumnStretch(5, 1);

    // ---- "Kolumny i statystyki"
    PageSloupce = jmenovany(new QWidget, "PageSloupce");
    PageControl1->addTab(PageSloupce, QStringLiteral("Kolumny i statystyki"));
    auto* gs = new QGridLayout(PageSloupce);
    gs->setContentsMargins(4, 4, 4, 4);
    CBPoradiTymu = zaskrtavatko("CBPoradiTymu", QStringLiteral("Miejsce w tabeli"), PageSloupce);
    CBVzajemne = zaskrtavatko("CBVzajemne", QStringLiteral("Wzajemne spotk."), PageSloupce);
    JenKurzy = zaskrtavatko("JenKurzy", QStringLiteral("Tylko z kursami"), PageSloupce);
    CBAnalyzovat = zaskrtavatko("CBAnalyzovat", QStringLiteral("Analizuj kursy"), PageSloupce);
    NejKur = zaskrtavatko("NejKur", QStringLiteral("Najlepsze kursy"), PageSloupce);
    VetPrum = zaskrtavatko("VetPrum", QStringLiteral("Większy niż średnia"), PageSloupce);
    JenNeodehrane = zaskrtavatko("JenNeodehrane", QStringLiteral("Tylko nieodegrane"), PageSloupce);
    SVlastnim = zaskrtavatko("SVlastnim", QStringLiteral("Moje typy"), PageSloupce);
    MPosledni = zaskrtavatko("MPosledni", QStringLiteral("Ostatnie mecze"), PageSloupce);
    MStatsZap = zaskrtavatko("MStatsZap", QStringLiteral("Statystyka spotkania"), PageSloupce);
    MStatsZap->setToolTip(QStringLiteral("Pokaż statystykę poprzednich spotkań"));
    CBHledat = zaskrtavatko("CBHledat", QStringLiteral("Szukaj notatki"), PageSloupce);
    CBAnalyzaKursu = rychle("CBAnalyzaKursu", QStringLiteral("Analiza kursów"), PageSloupce, true);
    const QList<QWidget*> sloupce = {CBPoradiTymu, CBVzajemne, JenKurzy,      CBAnalyzovat, NejKur,   VetPrum,
                                     JenNeodehrane, SVlastnim, MPosledni,     MStatsZap,    CBHledat, CBAnalyzaKursu};
    // Fills two rows column by column, so neighbours in the list stand one above the other.
    // VetPrum has index 5 and lands in row 1, column 2. The twelve entries use columns 0 to 5, and
    // the empty column 6 takes the stretch; two more entries would need that stretch moved.
    for (int i = 0; i < sloupce.size(); ++i)
        gs->addWidget(sloupce[i], i % 2, i / 2);
    gs->setColumnStretch(6, 1);

    // ---- "Ukryj spotkania"
    PageSkryt = jmenovany(new QWidget, "PageSkryt");
    PageControl1->addTab(PageSkryt, QStringLiteral("Ukryj spotkania"));
    auto* hk = new QHBoxLayout(PageSkryt);
    CBSchovatZapasy = zaskrtavatko("CBSchovatZapasy", QStringLiteral("Nie pokazuj ukrytych spotkań"), PageSkryt);
    LMDButton7 = tlacitko("LMDButton7", QStringLiteral("Ukryj spotkania"), PageSkryt);
    LMDButton9 = tlacitko("LMDButton9", QStringLiteral("Pokaż ukryte"), PageSkryt);
    hk->addWidget(CBSchovatZapasy);
    hk->addWidget(LMDButton7);
    hk->addWidget(LMDButton9);
    hk->addStretch();

    // ---- "Wynik analiz z kilku filtrów"
    DovoleneFiltry = jmenovany(new QWidget, "DovoleneFiltry");
    PageControl1->addTab(DovoleneFiltry, QStringLiteral("Wynik analiz z kilku filtrów"));
    auto* gf = new QGridLayout(DovoleneFiltry);
    CBKolikF = zaskrtavatko("CBKolikF", QStringLiteral("Ilu filtrom spotkanie powinno odpowiadać"), DovoleneFiltry);
    KolikF = jmenovany(new QSpinBox(DovoleneFiltry), "KolikF");
    KolikF->setRange(0, 999);
    KolikF->setValue(2);
    CBJakouVahu = zaskrtavatko("CBJakouVahu", QStringLiteral("Jaką wartość z filtrów powinien zawierać mecz"),
                               DovoleneFiltry);
    JakouVahu = jmenovany(new QSpinBox(DovoleneFiltry), "JakouVahu");
    // Unlike the number of filters above, which starts at 0, this value may be negative.
    JakouVahu->setRange(-999, 999);
    JakouVahu->setValue(5);
    SkupinyFiltru = jmenovany(new QComboBox(DovoleneFiltry), "SkupinyFiltru");
    // The entry for all groups is the first one, so it is index 0 and is selected while no other
    // group has been chosen.
    SkupinyFiltru->addItem(QStringLiteral("- Všechny -"));
    BSkupinyF = tlacitko("BSkupinyF", QStringLiteral("Grupy filtrów"), DovoleneFiltry);
    CBNeFiltry = zaskrtavatko("CBNeFiltry", QStringLiteral("Niepokazuj informacje w spisie spotkań"), DovoleneFiltry);
    VybraneFiltry = jmenovany(new QListWidget(DovoleneFiltry), "VybraneFiltry");
    // Together with the span over two rows, the height limit keeps this page as low as the others;
    // the tab area is as tall as its tallest page.
    VybraneFiltry->setMaximumHeight(60);
    gf->addWidget(CBKolikF, 0, 0);
    gf->addWidget(KolikF, 0, 1);
    gf->addWidget(CBJakouVahu, 1, 0);
    gf->addWidget(JakouVahu, 1, 1);
    gf->addWidget(SkupinyFiltru, 0, 2);
    gf->addWidget(BSkupinyF, 1, 2);
    gf->addWidget(CBNeFiltry, 0, 3);
    gf->addWidget(VybraneFiltry, 0, 4, 2, 1);
    gf->setColumnStretch(5, 1);

    // Commands whose windows belong to later work stay visible and disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton7, BKursy, BNaTiket, LMDButton2, LMDButton7,
                                                      LMDButton9, BSkupinyF, CBAnalyzaKursu})
        w->setEnabled(false);
    // The saved analyses (window 150) once their window is registered.
    LMDButton6->setEnabled(FormFactoryRegistered(150));
    connect(LMDButton6, &QPushButton::clicked, this, [] {
        // EnsureForm may give no window, so the result is tested. Calling raise after show brings
        // forward a window that was already open behind others.
        if (QWidget* w = EnsureForm(150)) {
            w->show();
            w->raise();
        }
    });

    PanSout = popisek("PanSout", QString(), this);
    PanSout->setAlignment(Qt::AlignCenter);
    PanSout->hide();
    hlavni->addWidget(PanSout);

    // Stands in for the grid: it is visible at first while the grid starts hidden, and both have
    // stretch factor 1 in the main layout, so whichever is shown fills the same area.
    Zadek = popisek("Zadek", QStringLiteral("Wpisanym danym nieodpowiadają żadne spotkania"), this);
    Zadek->setAlignment(Qt::AlignCenter);
    Zadek->setFrameShape(QFrame::StyledPanel);
    Zadek->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // From here on eventFilter of this window receives the panel's events, although Mrizka has not
    // been created yet; the filter therefore tests Mrizka before using it.
    Zadek->installEventFilter(this);
    hlavni->addWidget(Zadek, 1);

    // ---- the menu of the grid
    PMenu = jmenovany(new QMenu(this), "PMenu");
    // Makes a checkable entry with its starting state. The check mark is set before the handlers
    // are connected, so building the menu shows or hides no columns.
    auto polozka = [this](const char* jmeno, const QString& text, bool zaskrtnuto = false) {
        QAction* a = PMenu->addAction(text);
        a->setObjectName(QString::fromLatin1(jmeno));
        a->setCheckable(true);
        a->setChecked(zaskrtnuto);
        return a;
    };
    ZKody = polozka("ZKody", QStringLiteral("Numery spotkań"));
    ZKDvoj = polozka("ZKDvoj", QStringLiteral("Kursy 10, 02, 12"), true);
    ZkPrg = polozka("ZkPrg", QStringLiteral("Przewidywania"));
    ZKTipy = polozka("ZKTipy", QStringLiteral("Typy programu"), true);
    ZKUziv = polozka("ZKUziv", QStringLiteral("Twoje typy"), true);
    ZkTipyProti = polozka("ZkTipyProti", QStringLiteral("Typy przeciw podobnym"), true);
    ZCas = polozka("ZCas", QStringLiteral("Pokaż czas"), true);
    ZSoutez = polozka("ZSoutez", QStringLiteral("Otwórz rozgrywki"));
    MSpecializace = polozka("MSpecializace", QStringLiteral("Otwórz specjalistów naw. w tenisie"));
    MVyska = polozka("MVyska", QStringLiteral("Wzrost graczy"));
    PMenu->addSeparator();
    MZvyraznitKonecny = polozka("MZvyraznitKonecny", QStringLiteral("Podkreśl kurs specjalny według wyniku końcowego"));
    CBBarevne = polozka("CBBarevne", QStringLiteral("Typy z webu kolorem"));
    MOdkazy = polozka("MOdkazy", QStringLiteral("Opcja dla spotkań"));
    MOdkazyTymy = polozka("MOdkazyTymy", QStringLiteral("Opcja dla zespołów"));
    CBNarodnost = polozka("CBNarodnost", QStringLiteral("Narodowość tenisistów"));
    // One menu serves two places: this button and the right click in the grid, which opens it in
    // vytvorMrizku.
    BMenu->setMenu(PMenu);

    connect(BFajfka, &QPushButton::clicked, this, [this] { BFajfkaClick(); });
    connect(BDnes, &QPushButton::clicked, this, [this] { BDnesClick(); });
    // The first argument picks the date, true for "Od" and false for "Do"; the second is the
    // number of days to move. Buttons 2 and 1 belong to the first date, 3 and 4 to the second.
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { PosunDen(true, -1); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { PosunDen(true, 1); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { PosunDen(false, -1); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { PosunDen(false, 1); });
    connect(OdD_, &QDateEdit::editingFinished, this, [this] { OdDExit(); });
    connect(DoD_, &QDateEdit::editingFinished, this, [this] { DoDExit(); });
    // Unlike editingFinished, which waits for Enter or the loss of focus, dateChanged fires at
    // every change of the value, including one made by code. DatumChange therefore has to cope
    // with being called while other methods set the dates.
    connect(OdD_, &QDateEdit::dateChanged, this, [this] { DatumChange(); });
    connect(DoD_, &QDateEdit::dateChanged, this, [this] { DatumChange(); });
    // Each edit gets its own filter object and is its parent, so the filter is deleted together
    // with the edit it watches.
    for (QWidget* w : std::initializer_list<QWidget*>{OdD_, DoD_, CasOd, CasDo})
        w->installEventFilter(new TKlavesy([this] { KlavesaVDatu(); }, w));
    connect(VsechnySouteze, &QCheckBox::clicked, this, [this] { nastavFiltrPriznaky(); });
    connect(FiltrSoutezi, &QCheckBox::clicked, this, [this] { FiltrSouteziClick(); });
    connect(PouzitFiltr, &QCheckBox::clicked, this, [this] { PouzitFiltrClick(); });
    connect(LMDButton3, &QToolButton::clicked, this, [this] { LMDButton3Click(); });
    connect(LMDButton4, &QToolButton::clicked, this, [this] { LMDButton4Click(); });
    connect(UkazVyhodnoceni, &QToolButton::clicked, this, [this] { UkazVyhodnoceniClick(); });
    connect(CBAnalyzaVysledku, &QToolButton::clicked, this, [this] { CBAnalyzaVysledkuClick(); });
    // This signal also fires when code changes the index. NeRadit lets such code alter the sorting
    // without a redraw: set it before the change and clear it afterwards.
    connect(RaditPodle, &QComboBox::currentIndexChanged, this, [this] {
        if (!NeRadit)
            ZobrazTipy();
    });
    // These three boxes run ZobrazTipy in full and then update the tab marks; the boxes connected
    // further down make do with a lighter refresh.
    for (QCheckBox* c : {JenNeodehrane, SVlastnim, CBSchovatZapasy})
        connect(c, &QCheckBox::clicked, this, [this] {
            ZobrazTipy();
            OznacZalozky();
        });
    connect(CBPoradiTymu, &QCheckBox::clicked, this, [this] {
        // The flag is set before ZobrazTipovani so that it is in force during that call. The model
        // is refreshed after it, and only if one exists, because the box can be clicked before
        // matches have been shown.
        Filtr().NastavZnovuTipovat(true);
        ZobrazTipovani();
        if (model_)
            model_->Obnov();
        OznacZalozky();
    });
    connect(CBVzajemne, &QCheckBox::clicked, this, [this] { ZobrazVzajemne(); });
    // These two refresh the model and lay out the headers again without calling ZobrazTipy.
    for (QCheckBox* c : {NejKur, VetPrum})
        connect(c, &QCheckBox::clicked, this, [this] {
            if (model_)
                model_->Obnov();
            Mrizka->RozprostriNadpisy();
        });
    // CBVzajemne, NejKur and VetPrum already have a handler from above. Qt runs the slots in the
    // order they were connected, so the tab marks are updated after the other work is done.
    for (QCheckBox* c : {CBVzajemne, JenKurzy, CBAnalyzovat, NejKur, VetPrum, MPosledni, MStatsZap, CBKolikF,
                         CBJakouVahu})
        connect(c, &QCheckBox::clicked, this, [this] { OznacZalozky(); });
    connect(CBHledat, &QCheckBox::clicked, this, [this] {
        SearchFooter->setVisible(CBHledat->isChecked());
        OznacZalozky();
    });
    // Writes the choice into the session settings, which other code with the same session shares,
    // and requests a new evaluation. Nothing is redrawn at this point.
    connect(CBNarodnost, &QAction::triggered, this, [this] {
        Ses().Settings.NarTen = CBNarodnost->isChecked();
        Filtr().NastavZnovuTipovat(true);
    });
    connect(ZKody, &QAction::triggered, this, [this] { UkazKody(); });
    connect(ZKDvoj, &QAction::triggered, this, [this] { UkazDvoj(); });
    connect(ZkPrg, &QAction::triggered, this, [this] { UkazPrognozy(); });
    connect(ZKTipy, &QAction::triggered, this, [this] { UkazTipy(); });
    connect(ZKUziv, &QAction::triggered, this, [this] { UkazUzivTipy(); });
    connect(ZkTipyProti, &QAction::triggered, this, [this] { UkazProti(); });
    // Hidden is the opposite of checked, hence the negation. The triggered signal does not come
    // from setChecked, so code that changes the check mark has to set the column's visibility as
    // well. The same holds for ZSoutez.
    connect(ZCas, &QAction::triggered, this, [this] { Mrizka->setColumnHidden(SloupecNabidky::Cas, !ZCas->isChecked()); });
    connect(ZSoutez, &QAction::triggered, this,
            [this] { Mrizka->setColumnHidden(SloupecNabidky::Soutez, !ZSoutez->isChecked()); });
    for (QAction* a : {MZvyraznitKonecny, CBBarevne, MOdkazy, MOdkazyTymy})
        connect(a, &QAction::triggered, this, [this] {
            if (model_)
                model_->Obnov();
            Mrizka->RozprostriNadpisy();
        });
}

// Builds three helper windows once and keeps them for the life of the offer window. The Tool flag
// makes them separate floating windows although this window is their parent, so they are still
// deleted with it. They stay hidden until something shows them.
void TTipyNaVikend::vytvorNastroje()
{
    // ---- "Wybór rozgrywek"
    VyberSoutezi_ = jmenovany(new TForm(this), "VyberSoutezi");
    VyberSoutezi_->setCaption(QStringLiteral("Wybór rozgrywek"));
    VyberSoutezi_->setWindowFlag(Qt::Tool);
    VyberSoutezi_->resize(620, 420);
    auto* gv = new QGridLayout(VyberSoutezi_);
    SeznSouteze = jmenovany(new QListWidget(VyberSoutezi_), "SeznSouteze");
    // Several competitions can be marked here and moved in one go; the list of chosen ones keeps
    // Qt's default of a single selected row.
    SeznSouteze->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VybrSouteze = jmenovany(new QListWidget(VyberSoutezi_), "VybrSouteze");
    IncludeBtn = rychle("IncludeBtn", QStringLiteral(">"), VyberSoutezi_);
    IncAllBtn = rychle("IncAllBtn", QStringLiteral(">>"), VyberSoutezi_);
    ExcludeBtn = rychle("ExcludeBtn", QStringLiteral("<"), VyberSoutezi_);
    ExAllBtn = rychle("ExAllBtn", QStringLiteral("<<"), VyberSoutezi_);
    auto* presuny = new QVBoxLayout;
    presuny->addStretch();
    for (QToolButton* b : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn})
        presuny->addWidget(b);
    presuny->addStretch();
    CBSport = jmenovany(new QComboBox(VyberSoutezi_), "CBSport");
    BitBtn2 = tlacitko("BitBtn2", QStringLiteral("&Wybrać"), VyberSoutezi_);
    BitBtn3 = tlacitko("BitBtn3", QStringLiteral("&Wstecz"), VyberSoutezi_);
    gv->addWidget(CBSport, 0, 0);
    gv->addWidget(SeznSouteze, 1, 0);
    gv->addLayout(presuny, 1, 1);
    gv->addWidget(VybrSouteze, 1, 2);
    auto* dole = new QHBoxLayout;
    dole->addStretch();
    dole->addWidget(BitBtn2);
    dole->addWidget(BitBtn3);
    gv->addLayout(dole, 2, 0, 1, 3);
    connect(IncludeBtn, &QToolButton::clicked, this, [this] { IncludeBtnClick(); });
    connect(IncAllBtn, &QToolButton::clicked, this, [this] { IncAllBtnClick(); });
    connect(ExcludeBtn, &QToolButton::clicked, this, [this] { ExcludeBtnClick(); });
    connect(ExAllBtn, &QToolButton::clicked, this, [this] { ExAllBtnClick(); });
    // A double click does the same as the arrow button: in the left list it adds, in the right one
    // it removes.
    connect(SeznSouteze, &QListWidget::itemDoubleClicked, this, [this] { IncludeBtnClick(); });
    connect(VybrSouteze, &QListWidget::itemDoubleClicked, this, [this] { ExcludeBtnClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { PotvrdVyber(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // Reacts to the user's choice of a sport only. Nemenit is cleared first, so that Inicializuj
    // runs with it off.
    connect(CBSport, &QComboBox::activated, this, [this] {
        Nemenit = false;
        Inicializuj();
    });

    // ---- "Typy": the tips evaluation
    VyhodnoceniTipu = jmenovany(new TForm(this), "VyhodnoceniTipu");
    VyhodnoceniTipu->setCaption(QStringLiteral("Typy"));
    VyhodnoceniTipu->setWindowFlag(Qt::Tool);
    auto* vt = new QHBoxLayout(VyhodnoceniTipu);
    // Describes one group box of the evaluation window: the object names of its panel and total
    // labels, its title, and one entry for each kind of tip.
    struct Blok {
        const char *panel, *nadpis, *pocty, *v, *n, *pv, *pn;
        QList<std::array<const char*, 4>> druhy;  // kind, correct, wrong, percent
    };
    // The labels are not kept in members, so these names are how other code gets at them, through
    // Popisek. The prefixes T and Pr keep the three blocks apart: V1, TV1 and PrV1 are different
    // labels. A repeated name would make one of the two unreachable, since the search stops at the
    // first match.
    const Blok bloky[] = {
        {"VysloPocitac", "Typy programu", "PoctyVyslychPoc", "Vyslo", "Nevyslo", "ProVys", "ProNev",
         {{"1", "V1", "N1", "P1"}, {"10", "V10", "N10", "P10"}, {"02", "V02", "N02", "P02"}, {"2", "V2", "N2", "P2"}}},
        {"VysloVy", "Twoje typy", "Panel6", "TVyslo", "TNevyslo", "TProVys", "TProNev",
         {{"1", "TV1", "TN1", "TP1"},
          {"10", "TV10", "TN10", "TP10"},
          {"0", "TV0", "TN0", "TP0"},
          {"02", "TV02", "TN02", "TP02"},
          {"2", "TV2", "TN2", "TP2"},
          {"12", "TV12", "TN12", "TP12"}}},
        {"PProtiStejnym", "Przeciw podobnym", "Panel8", "PrVyslo", "PrNevyslo", "PrProVyslo", "PrProNevyslo",
         {{"1", "PrV1", "PrN1", "PrP1"}, {"2", "PrV2", "PrN2", "PrP2"}}},
    };
    for (const Blok& b : bloky) {
        auto* box = jmenovany(new QGroupBox(QString::fromUtf8(b.nadpis), VyhodnoceniTipu), b.panel);
        auto* gb = new QGridLayout(box);
        gb->setVerticalSpacing(1);
        gb->addWidget(new QLabel(QStringLiteral("Typ"), box), 0, 0);
        gb->addWidget(new QLabel(QStringLiteral("Wyszło"), box), 0, 1);
        gb->addWidget(new QLabel(QStringLiteral("Nie"), box), 0, 2);
        gb->addWidget(new QLabel(QStringLiteral("%"), box), 0, 3);
        int r = 1;
        // Row 0 holds the headings, so the kinds start at row 1. In the first block "10" is the
        // second entry: its caption goes to row 2, with V10, N10 and P10 in columns 1, 2 and 3.
        for (const auto& d : b.druhy) {
            gb->addWidget(new QLabel(QString::fromLatin1(d[0]), box), r, 0);
            // Starts at 1 because entry 0 is the fixed caption placed just above; the other three
            // are names of labels that stay empty until results are written.
            for (int i = 1; i < 4; ++i)
                gb->addWidget(popisek(d[size_t(i)], QString(), box), r, i);
            ++r;
        }
        auto* pocty = jmenovany(new QWidget(box), b.pocty);
        auto* gp = new QGridLayout(pocty);
        gp->setContentsMargins(0, 4, 0, 0);
        gp->addWidget(new QLabel(QStringLiteral("Razem:"), pocty), 0, 0);
        gp->addWidget(popisek(b.v, QString(), pocty), 0, 1);
        gp->addWidget(popisek(b.n, QString(), pocty), 0, 2);
        gp->addWidget(popisek(b.pv, QString(), pocty), 1, 1);
        gp->addWidget(popisek(b.pn, QString(), pocty), 1, 2);
        // After the loop r is the first free row. The first block has four kinds, so the totals go
        // to row 5 and the stretch to row 6. The stretch keeps the rows together at the top, as
        // the three boxes stand side by side with different numbers of kinds.
        gb->addWidget(pocty, r, 0, 1, 4);
        gb->setRowStretch(r + 1, 1);
        vt->addWidget(box);
    }

    // ---- "Wyniki": the result balances
    VyhodnoceniVysledku = jmenovany(new TForm(this), "VyhodnoceniVysledku");
    VyhodnoceniVysledku->setCaption(QStringLiteral("Wyniki"));
    VyhodnoceniVysledku->setWindowFlag(Qt::Tool);
    auto* vv = new QVBoxLayout(VyhodnoceniVysledku);
    auto* Panel9 = jmenovany(new QWidget(VyhodnoceniVysledku), "Panel9");
    vv->addWidget(Panel9);
    auto* g9 = new QGridLayout(Panel9);
    g9->setVerticalSpacing(2);
    // Makes a filter button that stays pressed. Each click calls ZobrazTipy, so the pressed
    // buttons work as conditions on the match list. No pointer is kept; code that needs the state
    // has to find the button by its object name.
    auto prepinac = [this, Panel9](const char* jmeno, const QString& text, const QString& napoveda = {}) {
        QToolButton* b = rychle(jmeno, text, Panel9, true);
        b->setToolTip(napoveda);
        connect(b, &QToolButton::clicked, this, [this] { ZobrazTipy(); });
        return b;
    };
    // Puts a button, its count and its percentage in one row. The label names have to be unique in
    // the window, because Popisek looks them up by name alone.
    auto radek = [&](int r, QToolButton* b, const char* pocet, const char* procenta) {
        g9->addWidget(b, r, 0);
        g9->addWidget(popisek(pocet, QString(), Panel9), r, 1);
        g9->addWidget(popisek(procenta, QString(), Panel9), r, 2);
    };
    radek(0, prepinac("JenDomaci", QStringLiteral("Gospod.:")), "LVVDom", "LVVDomP");
    radek(1, prepinac("JenRemizy", QStringLiteral("Remis:")), "LVVRem", "LVVRemP");
    radek(2, prepinac("JenHoste", QStringLiteral("Goście:")), "LVVHos", "LVVHosP");
    g9->addWidget(prepinac("JenNeDostGol", QStringLiteral("Nieotrzymali bramkę")), 3, 0);
    g9->addWidget(prepinac("JenDaliGol", QStringLiteral("Wstrz. gol")), 3, 1, 1, 2);
    KFavorit = jmenovany(new QDoubleSpinBox(Panel9), "KFavorit");
    // The captions read "K <=" for the favourite and "K >=" for the outsider. With the starting
    // limits 1.5 and 2.9, odds of 1.45 fall under the first, 3.10 under the second and 2.00 under
    // neither. The ranges overlap between 1.6 and 3.0, so the user can also set limits that let
    // odds meet both.
    KFavorit->setRange(1.0, 3.0);
    KFavorit->setSingleStep(0.05);
    KFavorit->setValue(1.5);
    KOutsider = jmenovany(new QDoubleSpinBox(Panel9), "KOutsider");
    KOutsider->setRange(1.6, 100);
    KOutsider->setSingleStep(0.1);
    KOutsider->setValue(2.9);
    for (QDoubleSpinBox* k : {KFavorit, KOutsider})
        k->setLocale(ztext::decimalLocale());
    g9->addWidget(prepinac("Fav", QStringLiteral("Faworyt ... K <=")), 4, 0);
    g9->addWidget(KFavorit, 4, 1, 1, 2);
    radek(5, prepinac("FVyher", QStringLiteral("Wygran.:")), "LFVV", "LFVVP");
    radek(6, prepinac("FRemiz", QStringLiteral("Remis:")), "LFVR", "LFVRP");
    radek(7, prepinac("FProher", QStringLiteral("Przegran.:")), "LFVP", "LFVPP");
    radek(8, prepinac("FV2", QStringLiteral("W o 2+ G:"), QStringLiteral("Wygrana faworyta więcej niż 2 bramkami")),
          "LFVG", "LFVGP");
    g9->addWidget(prepinac("Outs", QStringLiteral("Outsider ...K >=")), 9, 0);
    g9->addWidget(KOutsider, 9, 1, 1, 2);
    radek(10, prepinac("OVyher", QStringLiteral("Wygran.:")), "LOVV", "LOVVP");
    radek(11, prepinac("ORemiz", QStringLiteral("Remis:")), "LOVR", "LOVRP");
    radek(12, prepinac("OProher", QStringLiteral("Przegran.:")), "LOVP", "LOVPP");
    radek(13, prepinac("OP2", QStringLiteral("P o 2+ B:"), QStringLiteral("Przegrana outsider o 2 i więcej bramek")),
          "LOVG", "LOVGP");
    // Connected after the starting values are set, so building the window does not call
    // KFavoritChange. One handler serves both limits.
    connect(KFavorit, &QDoubleSpinBox::valueChanged, this, [this] { KFavoritChange(); });
    connect(KOutsider, &QDoubleSpinBox::valueChanged, this, [this] { KFavoritChange(); });
}

void TTipyNaVikend::vytvorMrizku()
{
    // Depends on vytvorOvladace having installed a QVBoxLayout; the cast is unchecked, so another
    // layout type there or a call in the wrong order would break this method.
    auto* hlavni = static_cast<QVBoxLayout*>(layout());
    Mrizka = jmenovany(new TMrizkaNabidky(this), "Mrizka");
    Mrizka->setRowSelect(true);
    Mrizka->setMultiSelect(true);
    Mrizka->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position is kept in MX and MY before the menu opens, so a menu command can tell which
    // cell was clicked. It is in viewport coordinates, the same as those eventFilter stores in
    // these fields.
    connect(Mrizka, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        MX = p.x();
        MY = p.y();
        PMenu->popup(Mrizka->viewport()->mapToGlobal(p));
    });
    // Takes the same stretch as Zadek, so the grid fills the area once it is shown and the panel
    // is hidden.
    hlavni->addWidget(Mrizka, 1);
    Mrizka->hide();
    Mrizka->horizontalHeader()->setDefaultSectionSize(44);

    // The search footer of the grid ("Szukaj notatki").
    SearchFooter = jmenovany(new QWidget(this), "SearchFooter");
    auto* f = new QHBoxLayout(SearchFooter);
    f->setContentsMargins(2, 0, 2, 0);
    auto* zavrit = rychle("SearchFooterClose", QStringLiteral("×"), SearchFooter);
    HledanyText = jmenovany(new QLineEdit(SearchFooter), "HledanyText");
    auto* dalsi = rychle("SearchFooterNext", QStringLiteral("Dalej"), SearchFooter);
    f->addWidget(zavrit);
    f->addWidget(new QLabel(QStringLiteral("Szukaj:"), SearchFooter));
    f->addWidget(HledanyText, 1);
    f->addWidget(dalsi);
    // Stays hidden until CBHledat is checked; its handler shows or hides the footer to match the
    // box.
    SearchFooter->hide();
    hlavni->addWidget(SearchFooter);
    connect(zavrit, &QToolButton::clicked, this, [this] { MrizkaSearchFooterClose(); });
    connect(dalsi, &QToolButton::clicked, this, [this] { HledejPoznamku(HledanyText->text()); });
    // Enter in the field does the same as the "Dalej" button: both pass the current text to
    // HledejPoznamku.
    connect(HledanyText, &QLineEdit::returnPressed, this, [this] { HledejPoznamku(HledanyText->text()); });
}

// Looks for a label by object name in this window and then in the tool windows, and returns the
// first one found. The search covers nested children too. Windows that have not been created are
// null and are skipped. An unknown name gives nullptr, so the caller has to test the result.
QLabel* TTipyNaVikend::Popisek(const QString& Jmeno) const
{
    for (const QWidget* w : {static_cast<const QWidget*>(this), static_cast<const QWidget*>(VyhodnoceniTipu),
                             static_cast<const QWidget*>(VyhodnoceniVysledku),
                             static_cast<const QWidget*>(WAnalyzaKursu)})
        if (auto* l = w ? w->findChild<QLabel*>(Jmeno) : nullptr)
            return l;
    return nullptr;
}

// Receives the events of the watched widgets before the widgets do. The handlers called here are
// extra: the return value comes from TForm::eventFilter, so they do not swallow an event
// themselves. Pointers to widgets not yet created are null and match no sender.
bool TTipyNaVikend::eventFilter(QObject* o, QEvent* e)
{
    // A click on the empty panel of a docked window runs the activation.
    if (o == Zadek && e->type() == QEvent::MouseButtonPress && JeUkotveno())
        FormActivate();
    if (o == WAnalyzaKursu && e->type() == QEvent::Close)
        WAnalyzaKursuClose();
    if (o == KursTip && e->type() == QEvent::MouseButtonDblClick)
        KursTipDblClick();
    if (o == TBPoznamka && e->type() == QEvent::Close)
        TBPoznamkaClose();
    if (o == Poznamka && e->type() == QEvent::KeyPress)
        PoznamkaKeyDown();
    // Mouse events of a scroll area go to its viewport, so that is the object to compare with. The
    // null test is needed because the filter is already active before the grid is created.
    if (Mrizka && o == Mrizka->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            const auto* m = static_cast<QMouseEvent*>(e);
            // Stored before the handler is called, so that later steps such as the delayed
            // MrizkaClick can still work out the cell from MX and MY.
            MX = int(m->position().x());
            MY = int(m->position().y());
            MrizkaXMouseDown(m->button(), MX, MY);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            MrizkaXMouseUp();
            const auto* m = static_cast<QMouseEvent*>(e);
            // The filter sees the release before the grid does. The zero timer puts MrizkaClick
            // off until control is back in the event loop, when the grid has finished with the
            // release and its selection is up to date. Passing this as context cancels the call if
            // the window is destroyed in the meantime.
            if (m->button() == Qt::LeftButton)
                QTimer::singleShot(0, this, [this] { MrizkaClick(); });
        } else if (e->type() == QEvent::MouseMove) {
            // Without mouse tracking on the viewport, Qt sends these events only while a button is
            // held down.
            const auto* m = static_cast<QMouseEvent*>(e);
            MrizkaMouseMove(int(m->position().x()), int(m->position().y()));
        }
    }
    return TForm::eventFilter(o, e);
}

// Stores just a recipe: the window is built when it is requested by its number. This has to run
// before that, and before other windows ask FormFactoryRegistered about it.
void RegisterTipyNaVikend()
{
    RegisterFormFactory(TipyNaVikendFormNumber, [] { return new TTipyNaVikend; });
}
