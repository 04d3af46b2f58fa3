// The main window's status line (season line, countdown, mutual match), the tree options with
// their storage in Zondal_Settings.ini, and the bookmaker box.
#include "app/Uvodni.h"
#include "app/UvodniStav.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "ui/common/PredTisk.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "ui/filters/FilterWindows.h"
#include "ui/odds/OddsWindows.h"
#include "ui/offer/OfferWindows.h"
#include "ui/tips/TipWindows.h"
#include "ui/common/Openers.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Mouse moves and double clicks on the status bar and on the labels on it.
class TUdalostiRadku : public QObject {
public:
    // The filter borrows the window pointer and does not own it; its parent is the status bar, so
    // Qt deletes the filter together with the bar.
    TUdalostiRadku(TUvod* uvod, QObject* parent) : QObject(parent), uvod_(uvod) {}
    // A double click first reports its position as a move, so PanX is current when
    // StatusBarDblClick compares it. The double click is then consumed, while moves return false
    // and still reach the widget itself.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(o);
        switch (e->type()) {
        case QEvent::MouseMove:
            uvod_->StatusBarXMouseMove(naRadek(w, static_cast<QMouseEvent*>(e)));
            break;
        case QEvent::MouseButtonDblClick:
            uvod_->StatusBarXMouseMove(naRadek(w, static_cast<QMouseEvent*>(e)));
            uvod_->StatusBarDblClick();
            return true;
        default:
            break;
        }
        return false;
    }

private:
    // Events on the labels carry label coordinates, so they are mapped to the bar before PanX is
    // set. A pointer 10 pixels inside a label that starts at 250 gives 260; on the bar itself the
    // position is used as it is.
    int naRadek(QWidget* w, QMouseEvent* m) const
    {
        const QPoint p = m->position().toPoint();
        return w == uvod_->StatusBarX ? p.x() : w->mapTo(uvod_->StatusBarX, p).x();
    }
    TUvod* uvod_;
};

// The menu owns the action it creates. Texts are read as UTF-8 because of the Polish letters,
// while object names are Latin-1. Plain commands pass false for zaskrtavaci.
QAction* polozka(QMenu* menu, const char* jmeno, const char* popis, bool zaskrtavaci = true)
{
    QAction* a = menu->addAction(QString::fromUtf8(popis));
    a->setObjectName(QString::fromLatin1(jmeno));
    a->setCheckable(zaskrtavaci);
    return a;
}

// Hands the pointer back with its own type, so that a widget can be created, named and assigned to
// its member in one expression.
template <class W>
W* pojmenuj(W* w, const char* jmeno)
{
    w->setObjectName(QString::fromLatin1(jmeno));
    return w;
}

// The order of the rows is binding: the row number becomes the index in MObdobi and is cast to and
// from TObdobiStromu in MDnesClick and volbyDoMenu. Row 4, MZitra, therefore stands for the enum
// value 4. A new row also needs the loops up to 13 changed.
const char* const JmenaObdobi[13][2] = {
    {"MVsechno", "Wsz."}, {"MVcera", "Wczoraj"}, {"MDnes", "Dzisiaj"}, {"MDnesAZitra", "Dzisiaj + jutro"},
    {"MZitra", "Jutro"}, {"MVikend", "Sobota i niedziela"}, {"MHranoDnes", "Hráno dnes"},
    {"MTyden", "Ten tydzień"}, {"MBude", "Będzie w tygodniu"}, {"MPristich7", "Następnych 7 dni"},
    {"MPristi", "Przyszły tydzień"}, {"MMinuly", "Poprzedni tydzień"}, {"MProbihajici", "Aktualne"},
};

}  // namespace

// ---- status bar ----

void TUvod::vytvorStavovyRadek()
{
    // The text panel (width 0) stretches over what the fixed panels leave; the panels after it
    // are permanent, so a passing message on the bar never hides their buttons.
    bool zaTextem = false;
    // Panels appear in the order of the calls, so moving a call moves its panel on the bar.
    auto panel = [this, &zaTextem](QWidget* w, int sirka) {
        if (sirka > 0)
            w->setFixedWidth(sirka);
        if (zaTextem)
            StatusBarX->addPermanentWidget(w);
        else
            StatusBarX->addWidget(w, sirka > 0 ? 0 : 1);
        // The flag changes after the widget is placed, so the text panel itself still goes in as a
        // normal, stretching widget and just the panels after it become permanent.
        zaTextem = zaTextem || sirka == 0;
    };
    CBKancelar = pojmenuj(new QComboBox(StatusBarX), "CBKancelar");
    connect(CBKancelar, &QComboBox::activated, this, [this] { CBKancelarChange(); });
    // StatusBarDblClick repeats this width of 125 when it works out where the text panel ends, so
    // both numbers must change together.
    panel(CBKancelar, 125);
    // LStats is placed here but not created, so it must exist before this function runs.
    panel(LStats, 120);
    LStav = pojmenuj(new QLabel(StatusBarX), "LStav");
    // A long line is clipped by the panel; it never asks the bar, and so the window, for more room.
    LStav->setSizePolicy(QSizePolicy::Ignored, LStav->sizePolicy().verticalPolicy());
    panel(LStav, 0);
    LTikety = pojmenuj(new QLabel(StatusBarX), "LTikety");
    LTikety->setToolTip(QStringLiteral("Spotkanie na kupon.\r\nPodw.kliknięcie=okno Kupony"));
    panel(LTikety, 75);

    BVzhled = pojmenuj(new QToolButton(StatusBarX), "BVzhled");
    BVzhled->setPopupMode(QToolButton::InstantPopup);
    MVzhled = pojmenuj(new QMenu(BVzhled), "MVzhled");
    auto* vzhledy = new QActionGroup(MVzhled);
    int tag = 1;
    // The tags run from 1 to 4 in the order of this list, and Vzhled() returns them.
    // ZobrazKdyZapasy tests for 1, the offer, so the order cannot be changed freely.
    for (auto [a, jmeno, popis] : {std::tuple{&VzhledNabidka, "VzhledNabidka", "Oferta"},
                                   std::tuple{&VzhledSouteze, "VzhledSouteze", "Rozgrywka"},
                                   std::tuple{&VzhledTipy, "VzhledTipy", "Typy"}, std::tuple{&Seznam1, "Seznam1", "Lista"}}) {
        *a = polozka(MVzhled, jmeno, popis);
        (*a)->setData(tag++);
        vzhledy->addAction(*a);
        // The lambda outlives the loop, so it captures the action pointer by value rather than the
        // loop's own variables.
        QAction* p = *a;
        connect(p, &QAction::triggered, this, [this, p] {
            BVzhled->setText(p->text());
            BVzhled->setProperty("Tag", p->data());
        });
    }
    // setChecked does not emit triggered, so the text and the Tag of the button are set by hand
    // for the initial choice.
    VzhledNabidka->setChecked(true);
    BVzhled->setText(VzhledNabidka->text());
    BVzhled->setProperty("Tag", 1);
    BVzhled->setMenu(MVzhled);
    panel(BVzhled, 80);

    PrazdnyPanel = pojmenuj(new QLabel(StatusBarX), "PrazdnyPanel");
    panel(PrazdnyPanel, 35);
    LPoslAkt = pojmenuj(new QLabel(StatusBarX), "LPoslAkt");
    panel(LPoslAkt, 40);
    BOnlineOffline = pojmenuj(new QToolButton(StatusBarX), "BOnlineOffline");
    BOnlineOffline->setPopupMode(QToolButton::InstantPopup);
    MOnlineOffline = pojmenuj(new QMenu(BOnlineOffline), "MOnlineOffline");
    auto* rezimy = new QActionGroup(MOnlineOffline);
    MOffline = polozka(MOnlineOffline, "MOffline", "Offline");
    MOnline = polozka(MOnlineOffline, "MOnline", "Online");
    rezimy->addAction(MOffline);
    rezimy->addAction(MOnline);
    // Checking the item from code does not emit triggered, so building the bar does not run
    // MOfflineClick; the button text is therefore set separately.
    MOffline->setChecked(true);
    BOnlineOffline->setText(MOffline->text());
    connect(rezimy, &QActionGroup::triggered, this, [this](QAction* a) { MOfflineClick(a); });
    BOnlineOffline->setMenu(MOnlineOffline);
    panel(BOnlineOffline, 68);

    auto* udalosti = new TUdalostiRadku(this, StatusBarX);
    for (QWidget* w : {static_cast<QWidget*>(StatusBarX), static_cast<QWidget*>(LStav), static_cast<QWidget*>(LStats)}) {
        // Without mouse tracking Qt sends moves just while a button is held, and PanX would not
        // follow the pointer.
        w->setMouseTracking(true);
        w->installEventFilter(udalosti);
    }
}

// Null actions are skipped, so a call made while the menu is not yet built gives 1, the same
// answer as the initial choice of the offer.
int TUvod::Vzhled() const
{
    for (QAction* a : {VzhledNabidka, VzhledSouteze, VzhledTipy, Seznam1})
        if (a && a->isChecked())
            return a->data().toInt();
    return 1;
}

void TUvod::StatusBarXMouseMove(int X)
{
    PanX = X;
}

// Opens the odds of the mutual match that UkazSpolu left in IDVzajZap; zero means there is none.
// Clicks right of the text panel are ignored: with LStats 120 and LStav 600 wide the limit is 125
// + 120 + 600 = 845.
void TUvod::StatusBarDblClick()
{
    if (PanX > 125 + LStats->width() + LStav->width() || IDVzajZap <= 0 || !Ses().Data)
        return;
    // This moves TabZapasy to the match, and the home team's code below is read from that row, so
    // the order of the two calls matters.
    if (!Ses().Data->JdiNaZapas(IDVzajZap))
        return;
    ShowMatchOdds(Ses(), IDVzajZap, Ses().Data->TabZapasy.field(QStringLiteral("KodDom")).asInt());
}

// Writes the match summary of the season on the current Souteze row into the status line. It does
// nothing in the offer view, while the program closes, without a connected database or when there
// is no current row.
void TUvod::ZobrazKdyZapasy()
{
    if (Vzhled() == 1 || Ses().Run.Closing || !Ses().Data || !Ses().Data->Connected() || !Souteze.active() || Souteze.eof())
        return;
    const int kod = Souteze.field(QStringLiteral("Kod souteze")).asInt();
    // Repeated calls for the same season end here, which spares a reading of its matches.
    // ZapasyZmeneny resets ZobrazenaSezona to force a new reading.
    if (kod == 0 || kod == ZobrazenaSezona)
        return;
    ZobrazenaSezona = kod;
    // A table object of its own is used, not the shared TabZapasy that UkazSpolu and
    // StatusBarDblClick position on a match.
    zdb::Table zapasy(&Ses().Data->DBZon, QStringLiteral("Zapasy"));
    UseMatchTableOfCompetition(Ses(), zapasy, kod);
    int chybi = 0;
    const std::vector<TZapasSezony> v = NactiZapasySezony(zapasy, kod, chybi);
    const TKdyZapasy r = TextKdyZapasy(v, Souteze.field(QStringLiteral("Kola")).asBool(), chybi, Now(), Ses().CetToLocalShift);
    // The time of the next match is kept so that UkazCasZapasu can write the countdown again
    // without reading the database.
    CountdownActive = r.CountdownActive;
    CasDalsihoZapasu = r.CasDalsihoZapasu;
    LStav->setText(r.Text);
}

// Season code 0 is turned away before the comparison in ZobrazKdyZapasy, so 0 in ZobrazenaSezona
// matches no season and the line is computed again even for the one already shown.
void TUvod::ZapasyZmeneny()
{
    ObnovSoutezeUvodu();
    ZobrazenaSezona = 0;
    ZobrazKdyZapasy();
}

// Uses the time stored by the last ZobrazKdyZapasy and does not test CountdownActive itself; that
// is left to the caller.
void TUvod::UkazCasZapasu()
{
    LStav->setText(TextCasZapasu(CasDalsihoZapasu, Ses().CetToLocalShift, Now()));
}

// Shows the last mutual match of the two teams of KodZap, with its odds where it can be opened,
// and remembers it for the double click. Prohozeno swaps the teams. The shared TabZapasy is moved
// on the way, so callers cannot rely on its position afterwards.
void TUvod::UkazSpolu(int KodZap, bool Prohozeno)
{
    // The countdown stops before the first return, so it does not overwrite the line even when the
    // text is left as it was.
    CountdownActive = false;
    // Until the time in NowXML has passed, the text on the line and the match remembered for the
    // double click both stay.
    if (Now() < NowXML)
        return;
    // Cleared before the search, so that after a failure a double click does not open the match of
    // an earlier call.
    IDVzajZap = 0;
    if (!Ses().Data || !Ses().Data->Connected() || !Ses().Data->JdiNaZapas(KodZap)) {
        LStav->clear();
        return;
    }
    zdb::Table& z = Ses().Data->TabZapasy;
    // Reads from whatever row TabZapasy stands on at the moment of the call: first the match
    // KodZap, later the mutual match. Values of KodZap must be taken before the second JdiNaZapas.
    auto cislo = [&z](const char* pole) { return z.field(QString::fromLatin1(pole)).asInt(); };
    int dom = cislo("KodDom"), hos = cislo("KodHos");
    if (Prohozeno)
        std::swap(dom, hos);
    const int soutez = cislo("Soutez");
    const double datum = z.field(QStringLiteral("Datum")).asFloat();
    const double cas = z.field(QStringLiteral("Cas")).asFloat();
    // Stays 0 when the competition is not found, does not have Prostredi set, or the match is on
    // neutral ground; otherwise it becomes 1.
    int doma = 0;
    if (GoToCompetition(Ses(), soutez) && Ses().Data->Souteze.field(QStringLiteral("Prostredi")).asBool()) {
        TDetZapas det;
        Ses().Data->ZiskejDetZapasu(cislo("Det"), det);
        doma = det.Neutralni ? 0 : 1;
    }
    int spolu = 0;
    QString text = Ses().Data->VratTXTPoslSpolu(dom, hos, soutez, doma, datum, cas, true, spolu);
    // From here on the row is the mutual match, so the goals, the result and the date below belong
    // to it and no longer to KodZap.
    if (spolu > 0 && Ses().Data->JdiNaZapas(spolu)) {
        const int tip =
            TipVysledku(cislo("GoluDomaci"), cislo("GoluHoste"), PackedByte(z.field(QStringLiteral("Vysledek"))));
        const double kdy = z.field(QStringLiteral("Datum")).asFloat();
        // TipOdds gets the negated flag while KurzSpolu below gets Prohozeno as it is; the two
        // must not be made alike.
        const double ted = TipOdds(Ses(), !Prohozeno, spolu, 1, kdy, tip);
        // The odds from FirstBookmakerMatchOdds are looked up just when ted is below 0.9. With ted
        // at 1.85 an empty TSkutKursy is passed and that lookup is skipped.
        text += PriponaKurzu(KurzSpolu(ted, ted < 0.9 ? FirstBookmakerMatchOdds(Ses(), spolu) : TSkutKursy(), tip, Prohozeno));
        IDVzajZap = spolu;
    }
    LStav->setText(text);
}

// ---- tree options ----

void TUvod::vytvorMoznosti(QVBoxLayout* layout)
{
    // Tennis week controls above the tree.
    auto* tenis = new QHBoxLayout;
    CBTenis = pojmenuj(new QPushButton(QStringLiteral("Tylko turnieje tenisowe"), PanelZobrazeni), "CBTenis");
    CBTenis->setCheckable(true);
    connect(CBTenis, &QPushButton::clicked, this, [this] { CBTenisClick(); });
    JTenis = pojmenuj(new QCheckBox(PanelZobrazeni), "JTenis");
    // This box stays hidden; volbyDoMenu keeps its state equal to CBTenis.
    JTenis->setVisible(false);
    BTydenPred = pojmenuj(new QToolButton(PanelZobrazeni), "BTydenPred");
    BTydenPred->setArrowType(Qt::LeftArrow);
    BTydenPred->setToolTip(QStringLiteral("Tydzień poprzedni"));
    LTenisTyden = pojmenuj(new QLabel(PanelZobrazeni), "LTenisTyden");
    BTydenPo = pojmenuj(new QToolButton(PanelZobrazeni), "BTydenPo");
    BTydenPo->setArrowType(Qt::RightArrow);
    BTydenPo->setToolTip(QStringLiteral("Tydzień następny"));
    for (QWidget* w : {static_cast<QWidget*>(BTydenPred), static_cast<QWidget*>(LTenisTyden), static_cast<QWidget*>(BTydenPo)})
        w->setVisible(false);
    connect(BTydenPred, &QToolButton::clicked, this, [this] { PosunTyden(-1); });
    connect(BTydenPo, &QToolButton::clicked, this, [this] { PosunTyden(1); });
    tenis->addWidget(CBTenis);
    tenis->addWidget(BTydenPred);
    tenis->addWidget(LTenisTyden);
    tenis->addWidget(BTydenPo);
    // Position 1 leaves the first item of the layout on top, and the period button goes to 2,
    // right below this row. Swapping the two insertions would change their order.
    layout->insertLayout(1, tenis);

    // Period filter on the button MF.
    MF = pojmenuj(new QPushButton(PanelZobrazeni), "MF");
    MF->setToolTip(QStringLiteral("Okres dla którego wyszukać spotkania"));
    MFiltr = pojmenuj(new QMenu(MF), "MFiltr");
    auto* obdobi = new QActionGroup(MFiltr);
    for (int i = 0; i < 13; ++i) {
        MObdobi[i] = polozka(MFiltr, JmenaObdobi[i][0], JmenaObdobi[i][1]);
        MObdobi[i]->setData(i);
        obdobi->addAction(MObdobi[i]);
        QAction* a = MObdobi[i];
        connect(a, &QAction::triggered, this, [this, a] { MDnesClick(a); });
    }
    MFiltr->addSeparator();
    // These two stand outside the exclusive period group, so they combine with a period. Their
    // handlers see to it that they are not both on.
    MJenKursy = polozka(MFiltr, "MJenKursy", "Tylko z kursami");
    MJenAktKursy = polozka(MFiltr, "MJenAktKursy", "Tylko z akt. kursami");
    connect(MJenKursy, &QAction::triggered, this, [this] { MJenKursyClick(); });
    connect(MJenAktKursy, &QAction::triggered, this, [this] { MJenAktKursyClick(); });
    MF->setMenu(MFiltr);
    layout->insertWidget(2, MF);

    // Search below the tree.
    auto* hledat = new QHBoxLayout;
    EFiltrSoutez->setPlaceholderText(QStringLiteral("Szukaj rozgrywkę"));
    EFiltrSoutez->setToolTip(QStringLiteral("Szukaj rozgrywkę"));
    BFiltrSouteze = pojmenuj(new QPushButton(QStringLiteral("Filtruj"), PanelZobrazeni), "BFiltrSouteze");
    BFiltrSouteze->setToolTip(QStringLiteral("Filtruj rozgrywki według wpisanego tekstu"));
    LMDButton5 = pojmenuj(new QPushButton(QStringLiteral("X"), PanelZobrazeni), "LMDButton5");
    LMDButton5->setToolTip(QStringLiteral("Usuń filtr dla wyszukiwania rozgrywek"));
    connect(BFiltrSouteze, &QPushButton::clicked, this, [this] { BFiltrSoutezeClick(); });
    connect(LMDButton5, &QPushButton::clicked, this, [this] { LMDButton5Click(); });
    // textEdited reports the user's typing and not changes made from code, so clear() in
    // LMDButton5Click does not make the button the default again.
    connect(EFiltrSoutez, &QLineEdit::textEdited, this, [this] { BFiltrSouteze->setDefault(true); });
    // The edit already sits in this layout; it is taken out first so that it can move into the row
    // with its buttons.
    layout->removeWidget(EFiltrSoutez);
    hledat->addWidget(EFiltrSoutez, 1);
    hledat->addWidget(BFiltrSouteze);
    hledat->addWidget(LMDButton5);
    layout->addLayout(hledat);

    // Submenu "Pokaż" of DMenu and its twins in the tree menu.
    Zobrazit1 = pojmenuj(DMenu->addMenu(QStringLiteral("Pokaż")), "Zobrazit1");
    Zobrazit2 = pojmenuj(MSchovat->addMenu(QStringLiteral("Pokaż")), "Zobrazit2");
    // Builds the five view items in a menu and stores them through the pointers in cile. The
    // suffix keeps object names distinct, as MVse and MVse1. The item's index is cast to
    // TPohledStromu, so the names, both target arrays and the enum must keep one order.
    auto pohledy = [this](QMenu* m, const char* pripona, QAction** cile[5]) {
        auto* g = new QActionGroup(m);
        const char* jmena[5][2] = {{"MVse", "Po rozgrywkach"}, {"MPoSez", "Po sezonach"}, {"MPoLigach", "Wg.lig"},
                                   {"MPoStatech", "Według państw"}, {"MSouvisejici", "Grupy rozgrywek"}};
        for (int i = 0; i < 5; ++i) {
            QAction* a = polozka(m, (QByteArray(jmena[i][0]) + pripona).constData(), jmena[i][1]);
            g->addAction(a);
            *cile[i] = a;
            connect(a, &QAction::triggered, this, [this, i] { PohledClick(static_cast<TPohledStromu>(i)); });
        }
    };
    QAction** hlavni[5] = {&MVse, &MPoSez, &MPoLigach, &MPoStatech, &MSouvisejici};
    QAction** dvojcata[5] = {&MVse1, &MPoSez1, &MPoLigach1, &MPoStatech1, &MSouvisejici1};
    pohledy(Zobrazit1, "", hlavni);
    Zobrazit1->addSeparator();
    MTenPov = polozka(Zobrazit1, "MTenPov", "Tenis według nawierzchni");
    UstawTenis = pojmenuj(Zobrazit1->addMenu(QStringLiteral("Ustaw tenis")), "UstawTenis");
    auto* razeni = new QActionGroup(UstawTenis);
    MTenDat = polozka(UstawTenis, "MTenDat", "Datum");
    MTenDot = polozka(UstawTenis, "MTenDot", "Dotace");
    MTenNaz = polozka(UstawTenis, "MTenNaz", "Nazwa");
    for (QAction* a : {MTenDat, MTenDot, MTenNaz})
        razeni->addAction(a);
    MZobrTen = polozka(Zobrazit1, "MZobrTen", "Pokaż tenis");
    T1S = polozka(Zobrazit1, "T1S", "W tenisie tylko 1 sezon");
    Zobrazit1->addSeparator();
    MDotace = polozka(Zobrazit1, "MDotace", "Pula nagród $25 i więcej");
    ISkryte = polozka(Zobrazit1, "ISkryte", "Pokaż i ukryte");
    Jen1Sport = polozka(Zobrazit1, "Jen1Sport", "Tylko 1 sport");
    pohledy(Zobrazit2, "1", dvojcata);
    connect(MTenPov, &QAction::triggered, this, [this] { MTenPovClick(); });
    connect(MTenDat, &QAction::triggered, this, [this] { MTenDatClick(); });
    connect(MTenDot, &QAction::triggered, this, [this] { MTenDotClick(); });
    connect(MTenNaz, &QAction::triggered, this, [this] { MTenNazClick(); });
    connect(MZobrTen, &QAction::triggered, this, [this] { MZobrTenClick(); });
    connect(T1S, &QAction::triggered, this, [this] { T1SClick(); });
    connect(MDotace, &QAction::triggered, this, [this] { MDotaceClick(); });
    connect(ISkryte, &QAction::triggered, this, [this] { ISkryteClick(); });
    connect(Jen1Sport, &QAction::triggered, this, [this] { Jen1SportClick(); });
    connect(CBSport, &QComboBox::activated, this, [this] { CBSportChange(); });
    // editingFinished also comes when the box loses focus, without a new value; the handlers test
    // ZmenaOd and ZmenaDo for that reason.
    connect(OdRoku, &QSpinBox::editingFinished, this, [this] { OdRokuKeyDown(); });
    connect(DoRoku, &QSpinBox::editingFinished, this, [this] { DoRokuKeyDown(); });

    // Expand and collapse of the tree menu.
    Otevtve1 = polozka(MSchovat, "Otevtve1", "Otwórz wszystko", false);
    Zavtve1 = polozka(MSchovat, "Zavtve1", "Zamknij wszystko", false);
    MRozbalit = polozka(MSchovat, "MRozbalit", "Otwórz wszystko");
    connect(Otevtve1, &QAction::triggered, this, [this] { Otevtve1Click(); });
    connect(Zavtve1, &QAction::triggered, this, [this] { Zavtve1Click(); });
    // Switching this on opens the tree at once; switching it off just stores the choice and leaves
    // the open branches alone.
    connect(MRozbalit, &QAction::triggered, this, [this] {
        Volby.Rozbalit = MRozbalit->isChecked();
        if (Volby.Rozbalit)
            Zobrazeni->expandAll();
    });
    // This comes last because it uses the items created above without testing them for null.
    volbyDoMenu();
}

// The items and buttons show what Volby holds.
void TUvod::volbyDoMenu()
{
    // setChecked emits toggled but neither triggered nor clicked, and the handlers hang on the
    // latter two, so this can be called from within them without starting them again.
    const int pohled = static_cast<int>(Volby.Pohled);
    QAction* hlavni[5] = {MVse, MPoSez, MPoLigach, MPoStatech, MSouvisejici};
    QAction* dvojcata[5] = {MVse1, MPoSez1, MPoLigach1, MPoStatech1, MSouvisejici1};
    // Checking one item unchecks the others in its exclusive group, so the previous view needs no
    // clearing; the same holds for the periods and the tennis order.
    hlavni[pohled]->setChecked(true);
    dvojcata[pohled]->setChecked(true);
    QAction* obdobi = MObdobi[static_cast<int>(Volby.Obdobi)];
    obdobi->setChecked(true);
    MF->setText(obdobi->text());
    MJenKursy->setChecked(Volby.JenKursy);
    MJenAktKursy->setChecked(Volby.JenAktKursy);
    ISkryte->setChecked(Volby.Skryte);
    MDotace->setChecked(Volby.Dotace);
    Jen1Sport->setChecked(Volby.Jen1Sport);
    CBSport->setVisible(Volby.Jen1Sport);
    MZobrTen->setChecked(Volby.ZobrTen);
    MTenPov->setChecked(Volby.TenPov);
    T1S->setChecked(Volby.T1S);
    (Volby.RazeniTenisu == TRazeniTenisu::Datum ? MTenDat
     : Volby.RazeniTenisu == TRazeniTenisu::Dotace ? MTenDot : MTenNaz)->setChecked(true);
    MRozbalit->setChecked(Volby.Rozbalit);
    CBTenis->setChecked(Volby.Tenis);
    JTenis->setChecked(Volby.Tenis);
    for (QWidget* w : {static_cast<QWidget*>(BTydenPred), static_cast<QWidget*>(LTenisTyden), static_cast<QWidget*>(BTydenPo)})
        w->setVisible(Volby.Tenis);
}

// The common end of the option handlers: they change Volby first, then call this. The menus are
// matched to it before the tree is filled again and the seasons are restricted.
void TUvod::prestavStrom()
{
    volbyDoMenu();
    NaplnStromSoutezi();
    OmezSouteze();
}

// Sorting tennis by surface goes with the Souteze view alone, so another view switches it off;
// MTenPovClick does the reverse and returns to that view.
void TUvod::PohledClick(TPohledStromu pohled)
{
    Volby.Pohled = pohled;
    if (pohled != TPohledStromu::Souteze)
        Volby.TenPov = false;
    prestavStrom();
}

void TUvod::MDotaceClick()
{
    Volby.Dotace = MDotace->isChecked();
    prestavStrom();
}

void TUvod::ISkryteClick()
{
    Volby.Skryte = ISkryte->isChecked();
    prestavStrom();
}

void TUvod::Jen1SportClick()
{
    Volby.Jen1Sport = Jen1Sport->isChecked();
    // The sport box must become visible even when no sport is chosen yet. In that case the tree is
    // not rebuilt until CBSportChange brings a sport.
    volbyDoMenu();
    if (!CBSport->currentText().isEmpty())
        prestavStrom();
}

// Choosing a sport leaves the tennis mode and keeps the sport in the settings. A visible offer
// window is then confirmed again, unless one of the two blocking flags is set.
void TUvod::CBSportChange()
{
    Volby.Tenis = false;
    Ses().Settings.UvodSport = CBSport->currentText();
    prestavStrom();
    if (NeaktualizujUvodniOkno || NeAktTipy)
        return;
    auto* nabidka = ExistingFormAs<TTipyNaVikendOkno>(22);
    // The form is found by its window interface, so its visibility has to be asked through a cast
    // to QWidget; a null pointer gives null here as well.
    auto* w = dynamic_cast<QWidget*>(nabidka);
    if (!nabidka || !w || !w->isVisible())
        return;
    if (auto* f = ExistingFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber)) {
        // Both flags are set before BFajfkaClick, so that the confirmation already finds them.
        f->NastavZmenitSouteze(true);
        f->NastavZnovuTipovat(true);
    }
    nabidka->BFajfkaClick();
}

void TUvod::CBTenisClick()
{
    Volby.Tenis = CBTenis->isChecked();
    // The week offset returns to 0 both on entering and on leaving the tennis mode.
    Volby.PTydnu = 0;
    LTenisTyden->clear();
    if (Volby.Tenis) {
        const QModelIndex i = Zobrazeni->selectionModel()->currentIndex();
        // When no mark is chosen yet, it is taken from the text of the selected row. At most one
        // is set, tried in the order @S, @D, @Q, so a text with both @S and @Q gives Selected_S.
        // This happens before prestavStrom, which fills the tree again.
        if (i.isValid() && !Kresleni.Selected_S && !Kresleni.Selected_D && !Kresleni.Selected_Q) {
            const QString t = i.data().toString();
            Kresleni.Selected_S = t.contains(QLatin1String("@S"));
            Kresleni.Selected_D = !Kresleni.Selected_S && t.contains(QLatin1String("@D"));
            Kresleni.Selected_Q = !Kresleni.Selected_S && !Kresleni.Selected_D && t.contains(QLatin1String("@Q"));
            Zobrazeni->viewport()->update();
        }
    }
    prestavStrom();
    if (Volby.Tenis && Zobrazeni->isVisible()) {
        Zobrazeni->expandAll();
        const QModelIndex prvni = ModelStromu->index(0, 0);
        // The first child of the first branch is selected, not the branch itself; an empty tree or
        // branch leaves the selection alone.
        if (prvni.isValid() && ModelStromu->rowCount(prvni) > 0)
            Zobrazeni->setCurrentIndex(ModelStromu->index(0, 0, prvni));
    }
}

void TUvod::MTenPovClick()
{
    Volby.TenPov = MTenPov->isChecked();
    if (Volby.TenPov)
        Volby.Pohled = TPohledStromu::Souteze;
    prestavStrom();
}

void TUvod::MTenDatClick()
{
    Volby.RazeniTenisu = TRazeniTenisu::Datum;
    prestavStrom();
}

void TUvod::MTenDotClick()
{
    Volby.RazeniTenisu = TRazeniTenisu::Dotace;
    prestavStrom();
}

void TUvod::MTenNazClick()
{
    Volby.RazeniTenisu = TRazeniTenisu::Nazev;
    prestavStrom();
}

void TUvod::MZobrTenClick()
{
    Volby.ZobrTen = MZobrTen->isChecked();
    prestavStrom();
}

void TUvod::T1SClick()
{
    Volby.T1S = T1S->isChecked();
    prestavStrom();
}

// Takes the period from the checked items and not from Sender, so CBKancelarChange can call it
// with the bookmaker box to repeat the current filter. Afterwards a docked offer is given the same
// period and confirmed.
void TUvod::MDnesClick(QObject* Sender)
{
    for (int i = 0; i < 13; ++i)
        if (MObdobi[i]->isChecked())
            Volby.Obdobi = static_cast<TObdobiStromu>(i);
    prestavStrom();
    // Sender may be something other than an action; the cast then gives null and the button keeps
    // the text that volbyDoMenu set.
    if (auto* a = qobject_cast<QAction*>(Sender); a && a != MVse)
        MF->setText(a->text());
    if (NeaktualizujUvodniOkno || NeAktTipy)
        return;
    auto* nabidka = ExistingFormAs<TTipyNaVikendOkno>(22);
    auto* w = dynamic_cast<QWidget*>(nabidka);
    if (!nabidka || !w || w->isWindow())
        return;   // only a docked offer window follows the filter
    if (auto* f = ExistingFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber)) {
        f->NastavZnovuTipovat(true);
        f->NastavZmenitSouteze(true);
    }
    TObdobiNabidky p;
    // When ObdobiFiltru returns false, no period is passed on and the offer is confirmed with the
    // one it already has.
    if (ObdobiFiltru(Volby.Obdobi, p)) {
        const TObdobi o = ObdobiNabidky(p, ztext::clockNow());
        nabidka->NastavObdobi(o.OdD, o.DoD, o.CasOd, o.CasDo);
    }
    nabidka->BFajfkaClick();
}

// Switching this filter on switches the current-odds filter off, and MJenAktKursyClick does the
// same the other way; both may be off. prestavStrom then carries the change to the menu items.
void TUvod::MJenKursyClick()
{
    Volby.JenKursy = MJenKursy->isChecked();
    if (Volby.JenKursy)
        Volby.JenAktKursy = false;
    prestavStrom();
}

void TUvod::MJenAktKursyClick()
{
    Volby.JenAktKursy = MJenAktKursy->isChecked();
    if (Volby.JenAktKursy)
        Volby.JenKursy = false;
    prestavStrom();
}

void TUvod::BFiltrSoutezeClick()
{
    BFiltrSouteze->setDefault(false);
    prestavStrom();
}

void TUvod::LMDButton5Click()
{
    EFiltrSoutez->clear();
    BFiltrSouteze->setDefault(false);
    prestavStrom();
}

void TUvod::OdRokuKeyDown()
{
    // Without a change of the year there is nothing to do. The flag is cleared before the rebuild,
    // so a loss of focus during it does not start a second one.
    if (!ZmenaOd)
        return;
    ZmenaOd = false;
    prestavStrom();
    ZmenaSouteze();
}

void TUvod::DoRokuKeyDown()
{
    // The same guard as in OdRokuKeyDown, with a flag of its own for the upper year.
    if (!ZmenaDo)
        return;
    ZmenaDo = false;
    prestavStrom();
    ZmenaSouteze();
}

// Needs the items from vytvorMoznosti, since volbyDoMenu uses them. The tree is not rebuilt here.
void TUvod::NactiVolby()
{
    const TUlozeneVolby u = NactiVolbyStromu(FormStorageFile());
    Volby = u.Volby;
    NastavTedKancl(Volby.Kancelar);
    // A width of zero or less keeps the present split. With a splitter 1000 wide and 300 saved,
    // the sizes are 300 and 700; the lower bound of 1 covers a saved width larger than the
    // splitter.
    if (u.SirkaPanelu > 0)
        Posunovac->setSizes({u.SirkaPanelu, std::max(1, Posunovac->width() - u.SirkaPanelu)});
    volbyDoMenu();
}

void TUvod::UlozVolby()
{
    TUlozeneVolby u;
    u.Volby = Volby;
    // The bookmaker is taken from the Tag of the label and replaces the value copied from Volby,
    // so what is current now gets stored.
    u.Volby.Kancelar = TedKancl->property("Tag").toInt();
    u.SirkaPanelu = PanelZobrazeni->width();
    UlozVolbyStromu(FormStorageFile(), u);
}

// ---- bookmaker box ----

void TUvod::NactiKancl()
{
    // The box is emptied before the connection test, so without a database it stays empty and the
    // current bookmaker does not change.
    CBKancelar->clear();
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    zdb::Database& db = Ses().Data->DBZon;
    // The index gives the order of the list. A failure to create it is swallowed here; reading the
    // list below has its own guard.
    try {
        if (!db.indexExists(QStringLiteral("Kancelare"), QStringLiteral("IPoradi")))
            db.exec(QStringLiteral("Create Index IPoradi on Kancelare (Poradi)"));
    } catch (...) {
    }
    const int ted = TedKancl->property("Tag").toInt();
    int vybrat = 0;
    try {
        zdb::Table t(&db, QStringLiteral("Kancelare"));
        t.open();
        t.setIndexName(QStringLiteral("IPoradi"));
        for (t.first(); !t.eof(); t.next()) {
            if (t.field(QStringLiteral("Nezobrazit")).asBool())
                continue;
            const int kod = t.field(QStringLiteral("Kod")).asInt();
            // count() is taken before the item is added, so it equals the position the item will
            // get: with two items in the box the new one is number 2. If the current bookmaker is
            // hidden or not found, the choice stays at 0.
            if (kod == ted)
                vybrat = CBKancelar->count();
            CBKancelar->addItem(t.field(QStringLiteral("Kancelar")).asString(), kod);
        }
    } catch (...) {
    }
    // After an error in the loop the bookmakers read so far remain usable. Setting the index from
    // code does not emit activated, so CBKancelarChange does not run.
    CBKancelar->setCurrentIndex(CBKancelar->count() > 0 ? vybrat : -1);
    // The bookmaker the box shows is the current one: odds everywhere refer to it from the start,
    // not only after the user picks it again.
    if (CBKancelar->currentIndex() >= 0)
        NastavTedKancl(CBKancelar->currentData().toInt());
}

void TUvod::CBKancelarChange()
{
    if (CBKancelar->currentIndex() < 0)
        return;
    const int kod = CBKancelar->currentData().toInt();
    NastavTedKancl(kod);
    Volby.Kancelar = kod;
    // The label and Volby are set before this call, so the callback already works with the new
    // bookmaker. It refreshes a visible offer.
    UcinKancelarAktualni(Ses(), kod, [this] {
        if (auto* nabidka = ExistingFormAs<TTipyNaVikendOkno>(22))
            if (auto* w = dynamic_cast<QWidget*>(nabidka); w && w->isVisible())
                nabidka->ZmenSK(true);
        // The filter for matches with odds is applied again for the new bookmaker; passing the box
        // as sender leaves the period's text on the button.
        if (MJenKursy->isChecked())
            MDnesClick(CBKancelar);
    });
}

// Another window made a bookmaker current: the label, the box and the offer follow.
void TUvod::KancelarZmenena(int Kod)
{
    NastavTedKancl(Kod);
    Volby.Kancelar = Kod;
    // A bookmaker that is not in the box, such as one marked Nezobrazit, gives -1. The box then
    // keeps its old choice although the label and Volby already hold the new one.
    const int i = CBKancelar->findData(Kod);
    if (i >= 0)
        CBKancelar->setCurrentIndex(i);
    NastavNabidku();
}

void TUvod::NastavNabidku()
{
    // Just the flag is dropped; the offer is not built again within this call.
    HotovaNabidka = false;
}
