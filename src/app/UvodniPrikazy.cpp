// The main window's commands: the buttons of the seven tool pages, the menus that drop down
// from them, and the handlers that open the feature windows for the current season.
#include "app/Uvodni.h"
#include "ui/tennis/ATPPoradi.h"
#include "ui/tennis/PovrchoviHraciOkno.h"
#include "app/UvodniUdrzba.h"
#include "domain/matches/ZadKola.h"

#include "ui/FormRegistry.h"
#include "store/Changes.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "ui/common/Openers.h"
#include "store/TableUtils.h"
#include "app/Aplikace.h"
#include "app/UvodniStav.h"
#include "platform/text/Clock.h"
#include "store/WebText.h"
#include "ui/competitions/ZadSoute.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/archive/Archive.h"
#include "platform/text/Warn.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "ui/shell/FDiar.h"
#include "store/Session.h"
#include "ui/shell/Hints.h"
#include "app/Konfig.h"
#include "ui/shell/OProgr.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/exchange/ExchangeWindows.h"
#include "ui/exchange/PrAkt.h"
#include "ui/filters/FilterWindows.h"
#include "ui/matches/MatchWindows.h"
#include "ui/offer/OfferWindows.h"
#include "ui/series/SeriesWindows.h"
#include "ui/standings/StandingsWindows.h"
#include "ui/teams/TeamWindows.h"
#include "ui/tennis/TennisWindows.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/odds/KursyK.h"
#include "ui/odds/OddsWindows.h"
#include "ui/tips/TipWindows.h"
#include "ui/web/WebWindows.h"
#include "domain/exchange/SluzbyWeb.h"
#include "platform/ui/WaitCursor.h"
#include "ui/common/WebText.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItem>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Window numbers of the form registry that the commands open.
enum : int {
    // These numbers must match those under which the windows are registered: PovolPrikazy disables
    // a control whose number has no registered factory. OknoNabidka is defined with the same value
    // in UvodniOkna.cpp.
    OknoKrizova = 20, OknoTabSerialu = 123, OknoUspesnost = 23, OknoHistorie = 27, OknoUmisteni = 28,
    OknoStrelci = 33, OknoPrestupy = 58, OknoStatistika = 78, OknoRozhodci = 101, OknoOSezone = 110,
    OknoSouvisi = 116, OknoZapDne = 133, OknoZmenyKursu = 149, OknoValueBet = 151, OknoSureBet = 152,
    OknoBilance = 153, OknoStazeneKursy = 154, OknoUkoly = 164, OknoNajit = 165, OknoSablony = 148,
    OknoZadaniSporty = 14, OknoNabidka = 22, OknoKancelar = 119
};

// The number of a window a control opens, kept on the control for the enabling pass.
const char* const VlastnostOkna = "Okno";

// Runs `f`; an error reaches the application's error dialog.
template <typename F>
void prikaz(F&& f)
{
    // Handlers run from Qt slots and event filters, which exceptions must not leave. Those derived
    // from std::exception are reported here; others pass on.
    try {
        f();
    } catch (const std::exception& e) {
        ReportApplicationError(QString::fromUtf8(e.what()));
    }
    // This runs after success and after a reported error, so a command that sets the wait cursor
    // and then throws does not leave it on.
    SetDefaultCursor();
}

QWidget* ukaz(QWidget* w)
{
    // Null is accepted, so the openers below can hand over the result of EnsureForm or
    // CreateFormAnew without testing it.
    if (!w)
        return nullptr;
    // A docked window is only shown: it has its place in the panel's layout, so there is no
    // stacking order to change.
    if (!w->isWindow()) {  // docked in the main window
        w->show();
        return w;
    }
    if (auto* f = dynamic_cast<TForm*>(w))
        f->Show();
    else
        w->show();
    w->raise();
    return w;
}

// Double clicks on the status-bar labels.
class TDvojklik : public QObject {
public:
    TDvojklik(std::function<void()> f, QObject* parent) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Other events go on to the label untouched; the double click is consumed after the
        // handler has run.
        if (e->type() != QEvent::MouseButtonDblClick)
            return false;
        f_();
        return true;
    }

private:
    std::function<void()> f_;
};

}  // namespace

// ---- building ----

void TUvod::vytvorPrikazy()
{
    auto strana = [this](int i) { return HorniStranky->widget(i); };
    auto vlozNa = [](QWidget* s, QWidget* w) {
        // The cast is unchecked, so each page of HorniStranky must already have a QHBoxLayout when
        // this method runs.
        auto* l = static_cast<QHBoxLayout*>(s->layout());
        // Buttons go before the closing stretch of a page that already has one.
        const int pred = l->count() > 0 && l->itemAt(l->count() - 1)->spacerItem() ? l->count() - 1 : l->count();
        // With three buttons and a closing stretch the count is 4 and the new widget goes in at 3,
        // ahead of the stretch. With four widgets and no stretch it goes in at 4, the end.
        l->insertWidget(pred, w);
    };
    // A window number of 0 or more is kept as a property, by which PovolPrikazy enables or
    // disables the button. With -1 the button has no property and that pass leaves it alone, apart
    // from the few it finds by name. An empty handler is meant for buttons that get a menu later.
    auto tlacitko = [&](int s, const char* jmeno, const char* popis, const char* rada, std::function<void()> f,
                        int okno = -1) {
        auto* b = new QPushButton(QString::fromUtf8(popis), strana(s));
        b->setObjectName(QString::fromLatin1(jmeno));
        if (rada)
            b->setToolTip(QString::fromUtf8(rada));
        if (okno >= 0)
            b->setProperty(VlastnostOkna, okno);
        // The handler is captured by value, because the connection outlives this method and its
        // local lambdas.
        if (f)
            connect(b, &QPushButton::clicked, this, [f] { prikaz(f); });
        vlozNa(strana(s), b);
        return b;
    };
    auto akcniTlacitko = [&](int s, QAction* a, const char* rada = nullptr) {
        auto* b = new QToolButton(strana(s));
        b->setObjectName(a->objectName());
        // The button takes its text, tooltip and enabled state from the action, so enabling or
        // disabling the action is enough. That is also why the tooltip is set on the action.
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        if (rada)
            a->setToolTip(QString::fromUtf8(rada));
        vlozNa(strana(s), b);
        return b;
    };
    auto otevri = [this](int n, bool modal = false) {
        // Only a closure is returned here; the window is looked up or created when the command is
        // used, not while the main window is being built.
        return [this, n, modal] {
            QWidget* w = EnsureForm(n);
            // Without a window the modal case also falls through to ukaz, which ignores null.
            if (w && modal)
                RunModal(w);
            else
                ukaz(w);
        };
    };
    // This is the menu counterpart of tlacitko, with the same meaning of the window number. The
    // item is appended at the end of the menu, so one that belongs elsewhere has to be moved
    // afterwards.
    auto polozka = [this](QMenu* m, const char* jmeno, const char* popis, std::function<void()> f, int okno = -1) {
        QAction* a = m->addAction(QString::fromUtf8(popis));
        a->setObjectName(QString::fromLatin1(jmeno));
        if (okno >= 0)
            a->setProperty(VlastnostOkna, okno);
        if (f)
            connect(a, &QAction::triggered, this, [f] { prikaz(f); });
        return a;
    };
    auto sezonni = [this](QAction* a, void (TUvod::*h)()) {
        connect(a, &QAction::triggered, this, [this, h] { prikaz([this, h] { (this->*h)(); }); });
    };

    // Season commands made with the tree; here they get their handlers.
    sezonni(XKriz, &TUvod::TlKriClick);
    // Several commands exist as two actions, here XKriz and MKrizova, so that each can be placed
    // and enabled separately while both share one handler.
    sezonni(MKrizova, &TUvod::TlKriClick);
    sezonni(XPavouk, &TUvod::TlPavClick);
    sezonni(MPavouk, &TUvod::TlPavClick);
    sezonni(TlZapasy, &TUvod::TlVseClick);
    sezonni(XZapasy, &TUvod::TlVseClick);
    sezonni(TlTipy, &TUvod::TlTipClick);
    sezonni(MMinule, &TUvod::MinDalClick);
    sezonni(MDalsiKolo, &TUvod::TlDalClick);
    sezonni(MStrelci, &TUvod::TlStrClick);
    sezonni(XHraci, &TUvod::TlStrClick);
    sezonni(MGrafy, &TUvod::TlGraClick);
    sezonni(XGrafy, &TUvod::TlGraClick);
    sezonni(MHistorie, &TUvod::TlHisClick);
    sezonni(MUmisteni, &TUvod::TlUmiClick);
    sezonni(MStatistika, &TUvod::TlStaClick);
    sezonni(MRozhodci, &TUvod::TlRozClick);
    sezonni(MSoupisky, &TUvod::MOTymechClick);
    // XSerie, MOSezone and MMBilance are created here, and PovolPrikazy uses them without a null
    // test, so it must not run before this point.
    XSerie = new QAction(QStringLiteral("Serie"), this);
    XSerie->setObjectName(QStringLiteral("XSerie"));
    sezonni(XSerie, &TUvod::BLupaClick);
    MOSezone = new QAction(QStringLiteral("O sezonie"), this);
    MOSezone->setObjectName(QStringLiteral("MOSezone"));
    sezonni(MOSezone, &TUvod::TlOSezClick);
    MMBilance = new QAction(QStringLiteral("Bilans"), this);
    MMBilance->setObjectName(QStringLiteral("MMBilance"));
    sezonni(MMBilance, &TUvod::MBilanceClick);

    // "Rozgrywka"
    akcniTlacitko(0, XTabulka);
    akcniTlacitko(0, XKriz);
    akcniTlacitko(0, XPavouk);
    akcniTlacitko(0, XSerie, "Serja jednakowych wyników");
    akcniTlacitko(0, TlTipy);
    akcniTlacitko(0, TlZapasy);
    // There is no click handler: the button gets the MSoutez menu further down, and pressing it
    // opens that menu.
    LMDButton9 = tlacitko(0, "LMDButton9", "Następne", "Opcja dla wybranej rozgrywki", {});
    LMDButton4 = tlacitko(0, "LMDButton4", "Wpisz", "Wprowadzenie wyników, rozgrywek, zespołów, ...", {});
    // "Kursy"
    tlacitko(1, "SpeedButton3", "Zmiany", nullptr, otevri(OknoZmenyKursu), OknoZmenyKursu);
    tlacitko(1, "SpeedButton4", "Wgrane", nullptr, [this] { Staenkursy1Click(); }, OknoStazeneKursy);
    tlacitko(1, "SpeedButton5", "Value bets", nullptr, otevri(OknoValueBet), OknoValueBet);
    tlacitko(1, "SpeedButton6", "Sure bets", nullptr, otevri(OknoSureBet), OknoSureBet);
    tlacitko(1, "SpeedButton7", "Sp. bukmacherskie", nullptr, otevri(OknoKancelar, true),
             OknoKancelar);
    // "Analiza"
    tlacitko(2, "SpeedButton1", "Szukaj zespół", nullptr, otevri(OknoNajit), OknoNajit);
    tlacitko(2, "TlUko", "Szukaj w ofercie", nullptr, otevri(OknoUkoly), OknoUkoly);
    LMDButton1 = tlacitko(2, "LMDButton1", "Oferta", nullptr, {});
    // "Bilans"
    tlacitko(3, "BTikety", "Kupony", nullptr, otevri(SeznamTiketuFormNumber), SeznamTiketuFormNumber);
    tlacitko(3, "BTipyUzivatele", "Typy użytkownika", nullptr, otevri(VyhodnoceniTipuFormNumber),
             VyhodnoceniTipuFormNumber);
    tlacitko(3, "BSkupinyTipu", "Grupa typów", nullptr, otevri(OknoSablony), OknoSablony);
    tlacitko(3, "BUspesnost", "Skuteczność", nullptr, [this] { TlUspClick(); }, OknoUspesnost);
    tlacitko(3, "BDiar", "Notatnik", nullptr, otevri(DiarFormNumber), DiarFormNumber);
    // No window number is given, since BPoznamkyClick opens a text file and not a registered
    // window.
    tlacitko(3, "BPoznamky", "Notatki", nullptr, [this] { BPoznamkyClick(); });
    // "Aktualizacja"
    tlacitko(4, "BAktVse", "Wsz.", "Kompletna aktualizacja+skrócona aktualizacja+update kursów ze stron bukmacherów",
             [this] { BAktVseClick(); });
    tlacitko(4, "BZkracena", "Zkrócona", "Aktualizacja skrócona", [this] { BZkracenaClick(); });
    tlacitko(4, "SpeedButton10", "Następne", "Następne aktualizacje", [this] { SpeedButton10Click(); });
    BNovaVerze = tlacitko(4, "BNovaVerze", "Nowa wersja", nullptr, [this] { BNovaVerzeClick(); }, VyslInternetFormNumber);
    tlacitko(4, "LMDButton2", "Update", "Update kursów wprost z webu bukmachera\r\npatrz Menu / Konfiguracja / Update ",
             [this] { LMDButton2Click(); });
    // "Internet"
    tlacitko(5, "SpeedButton2", "Rozgrywka online", "Live wyniki rozgrywek", [this] { SpeedButton2Click(); },
             SeznamTiketuFormNumber);
    tlacitko(5, "SpeedButton9", "www.zondal.cz", nullptr, [this] { SpeedButton9Click(); }, WWWInfoFormNumber);
    tlacitko(5, "SpeedButton12", "Nowości", nullptr, [this] { SpeedButton12Click(); }, WWWInfoFormNumber);
    tlacitko(5, "BForum", "Forum", "Forum użytkowników", otevri(ForumTipuFormNumber), ForumTipuFormNumber);
    // "Ustaw."
    QWidget* ustaveni = strana(6);
    // Both widgets are inserted at fixed positions 0 and 1, ahead of whatever the page already
    // contains.
    auto* ustavL = static_cast<QHBoxLayout*>(ustaveni->layout());
    auto* bNacti = new QPushButton(QStringLiteral("Daty"), ustaveni);
    bNacti->setObjectName(QStringLiteral("BNacti"));
    connect(bNacti, &QPushButton::clicked, this, [this] { prikaz([this] { BNactiClick(); }); });
    ustavL->insertWidget(0, bNacti);
    auto* snimek = new QPushButton(QStringLiteral("Screenshot"), ustaveni);
    snimek->setObjectName(QStringLiteral("SpeedButton13"));
    snimek->setToolTip(QStringLiteral("Zdjęcie ekranu do pliku JPG."));
    snimek->setEnabled(false);  // the window arrangements connect and enable it (UvodniOkna.cpp)
    ustavL->insertWidget(1, snimek);

    // Menu "Menu": the items around the tree options' submenu "Pokaż".
    QAction* pokaz = Zobrazit1->menuAction();
    // Each call inserts directly before "Pokaż", so the submenus appear in the order in which they
    // are created.
    auto predPokaz = [&](const char* jmeno, const char* popis) {
        auto* m = new QMenu(QString::fromUtf8(popis), DMenu);
        m->setObjectName(QString::fromLatin1(jmeno));
        DMenu->insertMenu(pokaz, m);
        return m;
    };
    QMenu* kopie = predPokaz("Obnovitceladres1", "Kopia");
    polozka(kopie, "Zlohovat1", "Skopiuj", [] { ZalohujData(); });
    polozka(kopie, "Nast1", "Wczytaj", [] { ObnovZalohu(); });
    // This action is built by hand because polozka would append it, while it has to stand before
    // "Pokaż".
    QAction* vymazat = new QAction(QStringLiteral("Usuń danych"), DMenu);
    vymazat->setObjectName(QStringLiteral("Vymazatvsledky1"));
    connect(vymazat, &QAction::triggered, this, [] { prikaz([] { Vymazatvsledky1Click(); }); });
    DMenu->insertAction(pokaz, vymazat);
    auto* ruzne = new QMenu(QStringLiteral("Różne"), DMenu);
    ruzne->setObjectName(QStringLiteral("Rzn1"));
    polozka(ruzne, "Obnovitnzvysout1", "Odnowić nazwy rozgrywek", [this] { Obnovitnzvysout1Click(); });
    polozka(ruzne, "Oznaitkvalifikantyvtenisu1", "Zaznacz  kwalif. w tenisie", [] { OznacitKvalifikanty(); });
    polozka(ruzne, "Oznaittenisovspecialisty1", "Określ specjalistę naw. w tenisie", [] { OznacitSpecialisty(); });
    polozka(ruzne, "Nastavenoznaenspecialist1", "Nastaw zaznaczanie specjalistów naw.",
            [this] { UkazNastaveniSpecialistu(this); });
    polozka(ruzne, "Komprimovatsoupisky1", "Kompresować składy", [] { Komprimovatsoupisky1Click(); });
    DMenu->addMenu(ruzne);
    polozka(DMenu, "Szkovkancele1", "Spółki bukmacherskie", otevri(OknoKancelar, true),
            OknoKancelar);
    polozka(DMenu, "Vybransout1", "Wybrana rozgrywka ...", [this] {
        MSchovat->popup(MMenu->mapToGlobal(QPoint(MMenu->width(), MMenu->height())));
    });
    Okna2 = new QMenu(QStringLiteral("Okna"), DMenu);
    Okna2->setObjectName(QStringLiteral("Okna2"));
    DMenu->addMenu(Okna2);
    Uspodat2 = polozka(Okna2, "Uspodat2", "Uporządkuj", [this] { Uspodat2Click(); });
    Zavt1 = polozka(Okna2, "Zavt1", "Zamknij", [this] { Zavt1Click(); });
    polozka(DMenu, "MReadme", "Czytaj", [this] { ZobrazNapovedu(59); });
    polozka(DMenu, "MTipyProPraci", "Hints", [] {
        if (auto* h = EnsureFormAs<TFHints>(FHintsFormNumber))
            h->Ukaz(0);
    }, FHintsFormNumber);
    polozka(DMenu, "Obsah1", "Pomoc", [this] { ZobrazNapovedu(1); });
    polozka(DMenu, "Seznamsout1", "Lista rozgrywek", [this] { ZobrazNapovedu(76); });
    polozka(DMenu, "Oprogramu2", "O p&rogramie", [this] { Oprogramu1Click(); });

    // "Następne": the selected season's commands; opening it makes that season current.
    MSoutez = new QMenu(this);
    MSoutez->setObjectName(QStringLiteral("MSoutez"));
    for (QAction* a : {MMinule, MDalsiKolo, MStrelci, MGrafy, MOSezone, MMBilance, MStatistika, MHistorie, MUmisteni})
        MSoutez->addAction(a);
    // The season is switched before an item can be chosen. MinDalClick, TlDalClick and TlGraClick
    // depend on this, as they read Souteze without calling JdiNaSout themselves.
    connect(MSoutez, &QMenu::aboutToShow, this, [this] { prikaz([this] { JdiNaSout(); }); });
    LMDButton9->setMenu(MSoutez);

    // "Wpisz": entry of data.
    MDalsi = new QMenu(this);
    MDalsi->setObjectName(QStringLiteral("MDalsi"));
    polozka(MDalsi, "Vsledky1", "Wyniki", [this] { TlZapClick(); }, FormZadaniZapFormNumber);
    polozka(MDalsi, "my1", "Zespoły", [this] { TlSeskClick(); }, ZadaniSeskupeniFormNumber);
    polozka(MDalsi, "Seskupen1", "Rozgr.", [this] { TlSoutClick(); }, ZadaniSoutesiFormNumber);
    polozka(MDalsi, "Ligy1", "Ligi", [this] { MLigyClick(); }, NazevLigyFormNumber);
    polozka(MDalsi, "Sportz1", "Sporty", [this] { TlSpoClick(); }, OknoZadaniSporty);
    // The existing action is reused, not copied, so the enabled state set for the season applies
    // here too; the same goes for MRozhodci below.
    MDalsi->addAction(MSoupisky);
    polozka(MDalsi, "Pestupy2", "Transfery", [this] { Pestupy1Click(); }, OknoPrestupy);
    polozka(MDalsi, "Hodnhr1", "Ocena graczy", [this] { TlHraClick(); }, HodnoceniHracuFormNumber);
    polozka(MDalsi, "ebky1", "Drabinki", [this] { TlZebClick(); });
    MDalsi->addAction(MRozhodci);
    polozka(MDalsi, "Skupinysout1", "Grupy rozgrywek", [this] { Souvisejc1Click(); }, OknoSouvisi);
    LMDButton4->setMenu(MDalsi);
    // The custom policy makes a right click emit the signal connected next, so the menu opens at
    // the pointer as well as by a normal press.
    LMDButton4->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LMDButton4, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MDalsi->popup(LMDButton4->mapToGlobal(p)); });

    // "Oferta": the offer's periods.
    MNabidka = new QMenu(this);
    MNabidka->setObjectName(QStringLiteral("MNabidka"));
    // The member is filled through the reference, and the handler passes the same action as the
    // sender. OtevriNabidku finds the period by comparing that sender with the members.
    auto obdobi = [&](QAction*& a, const char* jmeno, const char* popis) {
        a = MNabidka->addAction(QString::fromUtf8(popis));
        a->setObjectName(QString::fromLatin1(jmeno));
        a->setProperty(VlastnostOkna, OknoNabidka);
        QAction* p = a;
        connect(a, &QAction::triggered, this, [this, p] { prikaz([this, p] { MNabidkaDnesClick(p); }); });
    };
    obdobi(MNabidkaDnes, "MNabidkaDnes", "Dzisiaj");
    obdobi(MNabidkaDnesZitra, "MNabidkaDnesZitra", "Dzisiaj + jutro");
    obdobi(MNabidkaZitra, "MNabidkaZitra", "Jutro");
    obdobi(MNabidkaVikend, "MNabidkaVikend", "Wikend");
    obdobi(MNabidkaDoKonceTydne, "MNabidkaDoKonceTydne", "Do końca tygodnia");
    obdobi(MHrano, "MHrano", "Grane wczoraj + dzisiaj");
    MNabidka->addSeparator();
    obdobi(Analzavsledk1, "Analzavsledk1", "Analiza wyników");
    MSpecialniSazky = polozka(MNabidka, "MSpecialniSazky", "Specialne", otevri(OknoZapDne), OknoZapDne);
    MDalsiSazky = polozka(MNabidka, "MDalsiSazky", "Zakłady specjalne - wszystkie",
                          [this] { SpecialniNabidkyClick(false, false); });
    MSazkySport = polozka(MNabidka, "MSazkySport", "Zakłady specjalne - sport", [this] { SpecialniNabidkyClick(true, false); });
    MSazkySoutez = polozka(MNabidka, "MSazkySoutez", "Zakłady specjalne - rozgrywka",
                           [this] { SpecialniNabidkyClick(false, true); });
    // These three items have no window number: their state comes from this signal, and
    // PovolPrikazy leaves them alone.
    connect(&Ses().Changed, &Changes::specialOffersChecked, this, [this](bool sport, bool soutez, bool vse) {
        MSazkySport->setEnabled(sport);
        MSazkySoutez->setEnabled(soutez);
        MDalsiSazky->setEnabled(vse);
    });
    connect(MNabidka, &QMenu::aboutToShow, this, [this] { prikaz([this] { MNabidkaPopup(); }); });
    LMDButton1->setMenu(MNabidka);

    // The tree menu: deletions, the one-table recompute and the web links, before "Pokaż".
    QAction* pokazStrom = Zobrazit2->menuAction();
    // The selection is read when an item is used, not when the menu is built. Without a selected
    // node, or with one that carries no number, the result is 0.
    auto vybranaSezona = [this] {
        QStandardItem* u = vybranyUzel();
        return u ? u->data(RoleDataUzlu).toInt() : 0;
    };
    // The two menus built by this helper differ only in doFiltru, which goes on to the deleting
    // functions. The handlers copy what they need, since the locals of this method are gone by the
    // time they run.
    auto mazani = [&](const char* jmeno, const char* popis, const char* ten, const char* vsechny, bool doFiltru) {
        auto* m = new QMenu(QString::fromUtf8(popis), MSchovat);
        m->setObjectName(QString::fromLatin1(jmeno));
        polozka(m, ten, "Ten sezon", [vybranaSezona, doFiltru] { VymazSezonu(vybranaSezona(), doFiltru); });
        polozka(m, vsechny, "Wszystkie sezony",
                [vybranaSezona, doFiltru] { VymazVsechnySezony(vybranaSezona(), doFiltru); });
        MSchovat->insertMenu(pokazStrom, m);
    };
    mazani("Usuniniewczytywa1", "Usunąć i niewczytywać", "Tutoseznu2", "Vechnysezny2", true);
    mazani("Usunrozgrywk1", "Usunąć rozgrywkę", "Tutoseznu1", "Vechnysezny1", false);
    auto predPokazStrom = [&](QAction* a) {
        // Removing an action from the menu does not delete it, so the item that polozka appended
        // can be put back in front of "Pokaż".
        MSchovat->removeAction(a);
        MSchovat->insertAction(pokazStrom, a);
        return a;
    };
    predPokazStrom(polozka(MSchovat, "Pepotattabulkusoute1", "Zlicz tabelkę rozgrywki",
                           [this] { Pepotattabulkusoute1Click(); }));
    predPokazStrom(polozka(MSchovat, "Odkaznainternet1", "Opcja dla internetu", [this] { OdkaznaInternet1Click(); },
                           OdkazyIntFormNumber));
    // This item is a heading, not a command. It has no window number, so PovolPrikazy cannot
    // enable it later.
    predPokazStrom(polozka(MSchovat, "NaslMenu1", "Następne w Menu / Otwórz", {}))->setEnabled(false);

    // The filter is a child of its label and goes away with it. Its handler is wrapped in prikaz
    // because it runs inside event delivery.
    LTikety->installEventFilter(new TDvojklik([this] { prikaz([this] { LTiketyDblClick(); }); }, LTikety));
    // Buttons keep their own width; the rest of each page stays empty.
    for (int i = 0; i < 6; ++i)
        static_cast<QHBoxLayout*>(strana(i)->layout())->addStretch();

    LPoslAkt->installEventFilter(new TDvojklik([this] { prikaz([this] { BAktVseClick(); }); }, LPoslAkt));

    // This has to come last: the pass finds controls by property or name, so one created after it
    // would keep its initial state.
    PovolPrikazy();
}

QObject* TUvod::Prikaz(const QString& jmeno) const
{
    // Buttons are searched first. A tool button made by akcniTlacitko has the same object name as
    // its action, so for a name such as "XKriz" the button is returned and not the action.
    if (auto* b = findChild<QAbstractButton*>(jmeno))
        return b;
    return findChild<QAction*>(jmeno);
}

void TUvod::PovolPrikazy()
{
    auto muze = [](int n) { return FormFactoryRegistered(n); };
    for (QObject* o : findChildren<QObject*>()) {
        const QVariant okno = o->property(VlastnostOkna);
        // A control without the property is skipped and keeps its state; it does not count as
        // window 0.
        if (!okno.isValid())
            continue;
        const bool en = muze(okno.toInt());
        if (auto* a = qobject_cast<QAction*>(o))
            a->setEnabled(en);
        else if (auto* w = qobject_cast<QWidget*>(o))
            w->setEnabled(en);
    }
    // This tests whether the service function is set, not whether the service can be reached.
    const bool sluzba = static_cast<bool>(SluzbaAktualizaci.ZjistiUpdates);
    for (const char* j : {"BZkracena", "SpeedButton10"})
        if (auto* b = findChild<QAbstractButton*>(QString::fromLatin1(j)))
            b->setEnabled(sluzba);
    // "Wsz." ends in the update window, whose first page loads packs and folders from disk too.
    if (auto* b = findChild<QAbstractButton*>(QStringLiteral("BAktVse")))
        b->setEnabled(sluzba || muze(AktualizaceVysledkuFormNumber));
    if (auto* b = findChild<QAbstractButton*>(QStringLiteral("LMDButton2")))
        b->setEnabled(static_cast<bool>(::XMLKursy));
    // Season commands: the season decides (NastavPrikazySouteze); a missing window forbids.
    const std::tuple<QAction*, int, int> sezonni[] = {
        {XKriz, OknoKrizova, OknoTabSerialu}, {MKrizova, OknoKrizova, OknoTabSerialu},
        {XPavouk, PavoukFormNumber, -1}, {MPavouk, PavoukFormNumber, -1},
        {TlZapasy, SeznamZapasuFormNumber, -1}, {XZapasy, SeznamZapasuFormNumber, -1},
        {TlTipy, TipovaniFormNumber, -1}, {MMinule, FormZadaniZapFormNumber, -1},
        {MDalsiKolo, FormZadaniZapFormNumber, -1},
        {MStrelci, OknoStrelci, TenisHraciFormNumber}, {XHraci, OknoStrelci, TenisHraciFormNumber},
        {MGrafy, GrafyFormNumber, -1}, {XGrafy, GrafyFormNumber, -1},
        {MHistorie, OknoHistorie, -1}, {MUmisteni, OknoUmisteni, -1},
        {MStatistika, OknoStatistika, -1}, {MRozhodci, OknoRozhodci, -1},
        {MSoupisky, OTymuFormNumber, -1}};
    // This loop only disables, so it cannot override the season's decision. The third value is an
    // alternative window, or -1 for none: XKriz is kept if window 20 or window 123 is registered.
    for (const auto& [a, okno, jine] : sezonni)
        if (a && !muze(okno) && !(jine >= 0 && muze(jine)))
            a->setEnabled(false);
    // These three do not depend on the season here, so they are both enabled and disabled by their
    // window alone.
    XSerie->setEnabled(muze(SerieVSeFormNumber));
    MOSezone->setEnabled(muze(OknoOSezone));
    MMBilance->setEnabled(muze(OknoBilance));
}

bool TUvod::jeVybranaSoutezSNazvem()
{
    // The order matters: the name is read only once the table is known to be open and on a row.
    return Souteze.active() && Souteze.hasRow() && !Souteze.field(QStringLiteral("Nazev")).asString().isEmpty();
}

namespace {

// This helper and sport read the table's current row without testing it, so callers check active()
// and hasRow() first.
int soutez(zdb::Table& t) { return t.field(QStringLiteral("Kod souteze")).asInt(); }
int sport(zdb::Table& t) { return t.field(QStringLiteral("KodSport")).asInt(); }

void nactiBuffery(int kod)
{
    // Teams and matches are lists shared through the session. The commands below fill them for one
    // season before showing a window that works with them.
    if (Ses().Teams)
        Ses().Teams->NactiTymy(kod);
    if (Ses().Matches)
        Ses().Matches->NactiZapasy(kod);
}

}  // namespace

// ---- commands of the current season ----

void TUvod::TlZapClick()
{
    // The window is requested before the season is tested, so it may exist without being shown.
    // JdiNaSout is not called: the command works with the row on which Souteze already stands.
    QWidget* w = EnsureMatchEntryForm();
    if (!w || !jeVybranaSoutezSNazvem())
        return;
    nactiBuffery(soutez(Souteze));
    ukaz(w);
}

void TUvod::TlVseClick()
{
    // Everything below reads the current row of Souteze, so the switch of season has to come
    // first.
    JdiNaSout();
    if (!jeVybranaSoutezSNazvem())
        return;
    nactiBuffery(soutez(Souteze));
    ukaz(EnsureForm(SeznamZapasuFormNumber));
}

void TUvod::TlSeskClick()
{
    auto* w = EnsureForm(ZadaniSeskupeniFormNumber);
    if (!w)
        return;
    auto* s = dynamic_cast<TZadaniSeskupeniOkno*>(w);
    // The mark is set before the window is shown, so it already holds when the window appears.
    if (s)
        s->ZUvodni = true;
    ukaz(w);
    // The window is shown even without a current season; only the preselection below is skipped.
    if (!s || !Souteze.active() || !Souteze.hasRow())
        return;
    // The league's grouping, else the grouping of the season's first team.
    zdb::Database& db = Ses().Data->DBZon;
    int seskupeni = db.scalar(QStringLiteral("SELECT Seskupeni FROM LIGY WHERE \"Kod ligy\" = ?"),
                              {Souteze.field(QStringLiteral("Liga")).asInt()})
                        .toInt();
    // A league without a grouping gives 0 here, and the season's teams are then asked instead.
    if (seskupeni <= 0) {
        // The join passes over teams without a TYMSESK row: if teams 5 and 8 play and only 8 has
        // one, the grouping of 8 is used. The ordering makes the choice repeatable.
        seskupeni = db.scalar(QStringLiteral("SELECT K.Seskupeni FROM Tymy T JOIN TYMSESK K ON K.Kod = T.KodTymu "
                                             "WHERE T.Soutez = ? ORDER BY T.KodTymu LIMIT 1"),
                              {soutez(Souteze)})
                        .toInt();
    }
    if (seskupeni > 0) {
        // The window is searched by name, so the number is first turned into the grouping's name.
        // The sport is set before the search.
        s->Sport = sport(Souteze);
        s->NajdiSeskupeni(GroupingName(Ses(), seskupeni));
    }
}

void TUvod::TlSpoClick() { ukaz(EnsureForm(OknoZadaniSporty)); }

void TUvod::TlSoutClick()
{
    QWidget* w = EnsureForm(ZadaniSoutesiFormNumber);
    if (!w)
        return;
    JdiNaSout();
    // A window that is already visible is moved to the current season; a hidden one is only shown.
    if (auto* z = dynamic_cast<TZadaniSoutezi*>(w); z && z->isVisible())
        z->PrejdiNaSoutez();
    ukaz(w);
}

void TUvod::TlGraClick()
{
    if (!Souteze.active() || !Souteze.hasRow())
        return;
    nactiBuffery(soutez(Souteze));
    // The count is read after nactiBuffery, which loads this season's matches. With none loaded,
    // or without a match list, the user gets a message instead of an empty chart window.
    if (!Ses().Matches || Ses().Matches->NactenoZapOd <= 0) {
        MessageDlg(QStringLiteral("Nejsou odehrány žádné zápasy."), mtInformation, {mbOK});
        return;
    }
    QWidget* w = EnsureForm(GrafyFormNumber);
    if (auto* g = dynamic_cast<TGrafyOkno*>(w))
        g->Sily = true;
    ukaz(w);
}

void TUvod::Oprogramu1Click()
{
    // UseIdle hides the about box after a time limit as long as ZavritAbout is set. Clearing it
    // keeps a box the user opened from being closed by that limit.
    ZavritAbout = false;
    if (AboutBox)
        AboutBox->UkazOProgramu();
}

void TUvod::TlUspClick() { ukaz(EnsureForm(OknoUspesnost)); }
void TUvod::TlRozClick() { ukaz(EnsureForm(OknoRozhodci)); }
void TUvod::Staenkursy1Click() { ukaz(EnsureForm(OknoStazeneKursy)); }
void TUvod::TlUmiClick() { ukaz(EnsureForm(OknoUmisteni)); }
void TUvod::TlStaClick() { ukaz(EnsureForm(OknoStatistika)); }
void TUvod::TlOSezClick() { ukaz(EnsureForm(OknoOSezone)); }
void TUvod::Souvisejc1Click() { ukaz(EnsureForm(OknoSouvisi)); }
void TUvod::Pestupy1Click() { ukaz(EnsureForm(OknoPrestupy)); }
void TUvod::TlZebClick()
{
    // The window is created on first use, with the main window as its parent, and reused
    // afterwards.
    if (!ATPPoradi)
        ATPPoradi = new TATPPoradiOkno(this);
    ATPPoradi->Show();
    ATPPoradi->raise();
}

void TUvod::TlPavClick()
{
    // The window is requested first, so if there is none the command leaves the current season
    // unchanged.
    QWidget* w = EnsureForm(PavoukFormNumber);
    if (!w)
        return;
    JdiNaSout();
    if (auto* p = dynamic_cast<TPavoukOkno*>(w))
        p->JeduZUvodniho = true;
    ukaz(w);
}

void TUvod::TlHisClick()
{
    QWidget* w = EnsureForm(OknoHistorie);
    if (!w)
        return;
    // Both lists are emptied, but only the teams are loaded again, so the history window opens
    // without matches left over from an earlier command.
    if (Ses().Teams)
        Ses().Teams->ZrusTymy();
    if (Ses().Matches)
        Ses().Matches->ZrusZapasy();
    if (Ses().Teams && Souteze.active() && Souteze.hasRow())
        Ses().Teams->NactiTymy(soutez(Souteze));
    ukaz(w);
}

void TUvod::TlHraClick()
{
    JdiNaSout();
    QWidget* w = EnsureForm(HodnoceniHracuFormNumber);
    if (auto* h = dynamic_cast<THodnoceniHracuOkno*>(w)) {
        // A season code of 0 tells the window that there is no current season.
        h->KodSouteze = Souteze.active() && Souteze.hasRow() ? soutez(Souteze) : 0;
        h->ZobrHrace = true;
    }
    ukaz(w);
}

void TUvod::TlStrClick()
{
    JdiNaSout();
    if (!Souteze.active() || !Souteze.hasRow())
        return;
    const int sp = sport(Souteze);
    // Sports with individual players go to the players window and the others to the scorers
    // window, which also needs the buffers. This is why PovolPrikazy keeps the command when either
    // window is registered.
    if (SportHasPlayers(Ses(), sp)) {
        QWidget* w = EnsureForm(TenisHraciFormNumber);
        if (auto* t = dynamic_cast<TTenisHraciOkno*>(w)) {
            t->Vybrat = -1;
            t->JeTuSport = sp;
        }
        ukaz(w);
        return;
    }
    QWidget* w = EnsureForm(OknoStrelci);
    if (!w)
        return;
    nactiBuffery(soutez(Souteze));
    ukaz(w);
}

void TUvod::TlKriClick()
{
    JdiNaSout();
    if (!Souteze.active() || !Souteze.hasRow())
        return;
    // A season without the NeZapasy mark gets the cross table. Otherwise the series table opens,
    // with the season passed as a dynamic property that is set before the window is shown.
    if (!Souteze.field(QStringLiteral("NeZapasy")).asBool()) {
        ukaz(EnsureForm(OknoKrizova));
        return;
    }
    QWidget* w = EnsureForm(OknoTabSerialu);
    if (w)
        w->setProperty("TedSoutez", soutez(Souteze));
    ukaz(w);
}

void TUvod::TlTipClick()
{
    JdiNaSout();
    auto* w = EnsureForm(TipovaniFormNumber);
    auto* t = dynamic_cast<TTipovaniOkno*>(w);
    if (!t)
        return;
    // The tipping window receives a pointer to the main window's own table, not a copy, so both
    // work with the same current row.
    t->TSouteze = &Souteze;
    if (Ses().Teams && Souteze.active() && Souteze.hasRow())
        Ses().Teams->NactiTymy(soutez(Souteze));
    int jdiNa = -1;
    // A match is passed on only from a visible offer with a positive number in its grid: 512 opens
    // the tips at match 512, while a hidden offer or a 0 leaves -1, meaning no particular match.
    if (auto* nabidka = ExistingFormAs<TTipyNaVikendOkno>(OknoNabidka)) {
        auto* nw = dynamic_cast<QWidget*>(nabidka);
        const int zapas = static_cast<int>(nabidka->CisloVMrizce(28));
        if (nw && nw->isVisible() && zapas > 0)
            jdiNa = zapas;
    }
    t->OtevriZUvodu(jdiNa);
    // TlTipClick also serves the docked arrangement; a window that is already visible is not shown
    // or raised again.
    if (!w->isVisible())
        ukaz(w);
}

void TUvod::MinDalClick()
{
    QWidget* w = EnsureMatchEntryForm();
    if (!w || !Souteze.active() || !Souteze.hasRow())
        return;
    nactiBuffery(soutez(Souteze));
    // This command differs from TlDalClick in the constant passed here: MIN_KOLO for the earlier
    // round, DALSI_KOLO for the following one.
    if (auto* z = dynamic_cast<TFormZadaniZapOkno*>(w))
        z->VyplnZadaniKola(MIN_KOLO, 0, 0);
    // Only the matches are released after the window has been filled; the teams stay loaded.
    if (Ses().Matches)
        Ses().Matches->ZrusZapasy();
}

void TUvod::TlDalClick()
{
    QWidget* w = EnsureMatchEntryForm();
    if (!w || !Souteze.active() || !Souteze.hasRow())
        return;
    if (auto* z = dynamic_cast<TFormZadaniZapOkno*>(w))
        z->VyplnZadaniKola(DALSI_KOLO, 0, 0);
    if (Ses().Matches)
        Ses().Matches->ZrusZapasy();
}

void TUvod::MBilanceClick()
{
    // A new balance window each time.
    ukaz(CreateFormAnew(OknoBilance));
}

void TUvod::MOTymechClick()
{
    if (!Souteze.active() || !Souteze.hasRow())
        return;
    const int sp = sport(Souteze);
    // Sports with individual players are left out, and the command ends without a message.
    if (SportHasPlayers(Ses(), sp))
        return;
    QWidget* w = EnsureForm(OTymuFormNumber);
    auto* o = dynamic_cast<TOTymuOkno*>(w);
    if (o) {
        o->JednaSOutez = true;
        o->KodSport = sp;
    }
    ukaz(w);
    // Aktivuj comes after the window is shown, with the season flag and the sport already set.
    if (o)
        o->Aktivuj();
}

void TUvod::MLigyClick()
{
    QWidget* w = EnsureForm(NazevLigyFormNumber);
    if (!w)
        return;
    // The sport of the current season is preselected; 0 stands for no season.
    if (auto* l = dynamic_cast<TNazevLigyOkno*>(w))
        l->SportPred = Souteze.active() && Souteze.hasRow() ? sport(Souteze) : 0;
    // RunModal returns when the window has been closed. It is then deleted, so nothing entered in
    // it carries over to the next opening, and the pointer must not be used any more.
    RunModal(w);
    delete w;
}

void TUvod::OdkaznaInternet1Click()
{
    auto* o = dynamic_cast<TOdkazyIntOkno*>(EnsureLinksWindow());
    if (!o || !Souteze.active() || !Souteze.hasRow())
        return;
    o->Co = 4;
    // The code comes from the "Sout" field, not from "Kod souteze", which the helper soutez reads.
    // The two must not be exchanged.
    o->Kod = Souteze.field(QStringLiteral("Sout")).asInt();
    o->Titul = Souteze.field(QStringLiteral("Nazev")).asString();
    o->Zobraz(false);
}

void TUvod::BNovaVerzeClick()
{
    auto* v = EnsureFormAs<TVyslInternetOkno>(VyslInternetFormNumber);
    if (!v)
        return;
    // Any error of the update is only logged as a warning, so a failed attempt does not reach the
    // error dialog of prikaz.
    try {
        v->UdelejUpdate(0);
    } catch (...) {
        WarnIgnored("UdelejUpdate");
    }
}

// ---- result series, updates, web pages, notes ----

void TUvod::BLupaClick()
{
    // A row picked in the offer has priority: with a positive number there the offer handles the
    // command itself. Otherwise the series are opened for the current season.
    if (auto* nabidka = ExistingFormAs<TTipyNaVikendOkno>(OknoNabidka); nabidka && nabidka->CisloVMrizce(25) > 0) {
        nabidka->BLupaClick();
        return;
    }
    if (!jeVybranaSoutezSNazvem())
        return;
    const int kod = soutez(Souteze);
    const int sp = sport(Souteze);
    nactiBuffery(kod);
    TSerieOtevreni o;
    o.Rezim = 1;
    o.Soutez = kod;
    o.Sport = sp;
    OtevriSerie(o);
}

namespace {

// The offer's match filter applied again after an update (errors ignored).
void znovuFiltr()
{
    auto* nabidka = dynamic_cast<QWidget*>(ExistingFormAs<TTipyNaVikendOkno>(OknoNabidka));
    auto* filtr = ExistingFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber);
    // Without a visible offer or an existing filter window there is nothing to refresh, so callers
    // need no test of their own.
    if (!nabidka || !nabidka->isVisible() || !filtr)
        return;
    try {
        // Both marks are set before Pouzij, so that they are in force when the filter is applied.
        filtr->NastavZnovuTipovat(true);
        filtr->NastavZmenitSouteze(true);
        filtr->Pouzij();
    } catch (...) {
        WarnIgnored("Pouzij");
    }
}

}  // namespace

void TUvod::BZkracenaClick()
{
    if (SluzbaAktualizaci.ZjistiUpdates)
        SluzbaAktualizaci.ZjistiUpdates(true);
    znovuFiltr();
}

void TUvod::BAktVseClick()
{
    // The update window is requested before the run, so it can be shown even when the run fails.
    QWidget* aktualizace = EnsureForm(AktualizaceVysledkuFormNumber);
    auto* nabidka = ExistingFormAs<TTipyNaVikendOkno>(OknoNabidka);
    // The offer's grid is hidden during the update. Each way out of the run has to show it again,
    // which is why the call is repeated in the handler and after it.
    if (nabidka)
        nabidka->UkazMrizku(false);
    try {
        if (SluzbaAktualizaci.ZjistiUpdates)
            SluzbaAktualizaci.ZjistiUpdates(true);
    } catch (...) {
        if (nabidka)
            nabidka->UkazMrizku(true);
        ukaz(aktualizace);
        // The error is passed on to prikaz, which reports it, after the grid and the update window
        // have been restored.
        throw;
    }
    if (nabidka)
        nabidka->UkazMrizku(true);
    znovuFiltr();
    // Shown after the run, answered or not: its first page loads packs and update folders from
    // disk, the only way in without the service.
    ukaz(aktualizace);
    // What the run says (what failed and why) stays in front, where the user looks.
    if (PrubehAkt && PrubehAkt->isVisible()) {
        PrubehAkt->raise();
        PrubehAkt->activateWindow();
    }
}

void TUvod::LMDButton2Click()
{
    if (!::XMLKursy)
        return;
    ::XMLKursy();
    auto* nabidka = ExistingFormAs<TTipyNaVikendOkno>(OknoNabidka);
    // Visibility is read after the odds have been loaded, and the null test stands first because
    // the cast result is used directly.
    const bool nabidkaVidet = nabidka && dynamic_cast<QWidget*>(nabidka)->isVisible();
    if (nabidkaVidet)
        nabidka->ZmenSK(true);
    // The tipping window is refreshed whenever it exists, visible or not, while the offer is
    // refreshed only when visible.
    if (auto* t = ExistingFormAs<TTipovaniOkno>(TipovaniFormNumber))
        t->ObnovLos();
    if (nabidkaVidet)
        znovuFiltr();
}

void TUvod::SpeedButton10Click()
{
    // The list is emptied before the new check starts. Unlike BZkracenaClick, this command does
    // not apply the offer's filter again.
    if (SluzbaAktualizaci.VyprazdniChciNacist)
        SluzbaAktualizaci.VyprazdniChciNacist();
    if (SluzbaAktualizaci.ZjistiUpdates)
        SluzbaAktualizaci.ZjistiUpdates(true);
}

void TUvod::SpeedButton2Click()
{
    auto* t = EnsureFormAs<TSeznamTiketuOkno>(SeznamTiketuFormNumber);
    if (!t)
        return;
    JdiNaSout();
    ukaz(dynamic_cast<QWidget*>(t));
    // The list is shown first and then given the season to display; without a current season it
    // receives 0.
    t->ZobrazLiveVyber(Souteze.active() && Souteze.hasRow() ? soutez(Souteze) : 0);
}

void TUvod::SpeedButton9Click()
{
    // A new window is made for each click, so pages opened earlier are not replaced.
    QWidget* w = CreateFormAnew(WWWInfoFormNumber);
    if (!w)
        return;
    w->setWindowTitle(QString::fromLatin1(AboutInfoUrl));
    ukaz(w);
    if (auto* i = dynamic_cast<TWWWInfoOkno*>(w))
        i->Naviguj(QString::fromLatin1(AboutInfoUrl));
}

void TUvod::SpeedButton12Click()
{
    QWidget* w = CreateFormAnew(WWWInfoFormNumber);
    auto* i = dynamic_cast<TWWWInfoOkno*>(w);
    if (!i)
        return;
    // The window is set up and filled before it is shown, whereas SpeedButton9Click shows it first
    // and then navigates.
    i->NovaVerze = false;
    i->UkazInfo(false, QString::fromLatin1(TipsServiceHost) + QStringLiteral("/zondal_news.aspx"));
    ukaz(w);
}

void TUvod::BPoznamkyClick()
{
    const QString soubor = Ses().Folders.Data + QStringLiteral("/poznamky.txt");
    // An empty file is created on first use, so that there is something to open. The local QFile
    // closes it at the end of the block, before OpenLocalFile is called; an existing file is not
    // touched.
    if (!QFile::exists(soubor)) {
        QFile f(soubor);
        if (!f.open(QIODevice::WriteOnly)) {
            MessageDlg(QStringLiteral("Soubor %1 nelze vytvořit.").arg(soubor), mtError, {mbOK});
            return;
        }
    }
    OpenLocalFile(soubor);
}

void TUvod::LTiketyDblClick()
{
    auto* t = EnsureFormAs<TSeznamTiketuOkno>(SeznamTiketuFormNumber);
    if (!t)
        return;
    ukaz(dynamic_cast<QWidget*>(t));
    // XS and XT are the values UseIdle passes to NejblizsiNaTiketu when it fills this label. With
    // XS at 0 or below the list is opened without a jump.
    if (XS > 0)
        t->JdiNaTiket(XS, XT);
}

void TUvod::ZobrazNapovedu(int Tema) { zui::requestHelp(Tema); }

// ---- the re-evaluation of the user's tips ----

void TUvod::MVyhodnotitClick(bool ZMenu)
{
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    try {
        // The match numbers are collected first and the query is closed before the loop, so no
        // cursor over UserT is open while the tips are re-evaluated.
        std::vector<int> zapasy;
        VytvorTymy.close();
        VytvorTymy.setSql(QStringLiteral("SELECT DISTINCT Zapas FROM UserT"));
        VytvorTymy.open();
        for (VytvorTymy.first(); !VytvorTymy.eof(); VytvorTymy.next())
            zapasy.push_back(VytvorTymy.field(QStringLiteral("Zapas")).asInt());
        VytvorTymy.close();
        // VytvorTymy is a member used here as a temporary query, so its text is cleared and not
        // left for the next user.
        VytvorTymy.clearSql();
        for (int z : zapasy) {
            // This step runs for every collected number; a match that is no longer found is
            // skipped only afterwards.
            Ses().Data->ProhodUzTip(z);
            if (!Ses().Data->JdiNaZapas(z))
                continue;
            // JdiNaZapas has moved TabZapasy to this match, so the fields below belong to it.
            // Nothing may move the table in between.
            zdb::Table& m = Ses().Data->TabZapasy;
            Ses().Data->ZapisUzTip(z, 0, QString(), PackedByte(m.field(QStringLiteral("Vysledek"))),
                             m.field(QStringLiteral("Odehrano")).asBool(), m.field(QStringLiteral("Det")).asInt(), true);
        }
    } catch (...) {
        // An error ends the whole loop, not just one match: the matches before it stay processed,
        // the rest are not reached, and no final message appears.
        WarnIgnored("MVyhodnotitClick");
        return;
    }
    if (ZMenu)
        MessageDlg(QStringLiteral("Všechny tipy uživatele byly vyhodnoceny / opraveny."), mtInformation, {mbOK});
}

// ---- the offer menu ----

void TUvod::MNabidkaPopup()
{
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    // The item needs both its registered window and existing special odds, so it is tested each
    // time the menu opens; PovolPrikazy knows only about the window.
    MSpecialniSazky->setEnabled(FormFactoryRegistered(OknoZapDne) && Ses().Data->JsouSpecKursy());
    Ses().Data->JsouSpN(true);
}

void TUvod::SpecialniNabidkyClick(bool jenSport, bool jenSoutez)
{
    if (!FKursyK)
        FKursyK = new TFKursyK(this);
    // Both flags are written on every call because the window is reused. False and false ask for
    // all special bets, true and false for the sport, false and true for the competition.
    FKursyK->JenSport = jenSport;
    FKursyK->JenSoutez = jenSoutez;
    FKursyK->Show();
    FKursyK->raise();
    FKursyK->Zobraz();
}

void TUvod::MNabidkaDnesClick(QAction* Sender)
{
    auto* nabidka = EnsureFormAs<TTipyNaVikendOkno>(OknoNabidka);
    auto* w = dynamic_cast<QWidget*>(nabidka);
    if (!nabidka || !w)
        return;
    // The filter's marks depend on the old state, that is on JenNabidku and visibility, so this
    // block has to stay ahead of the lines that change them.
    if (auto* f = ExistingFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber)) {
        if (!nabidka->JenNabidku)
            f->NastavZmenitSouteze(true);
        if (!w->isVisible())
            f->NastavZnovuTipovat(true);
    }
    nabidka->JenNabidku = true;
    nabidka->VypniFiltry();
    nabidka->UdelejIndexy();
    ukaz(w);
    nabidka->VypniFiltry();
    nabidka->ZobrazTipovani();
    // The sender selects the period in OtevriNabidku. The result analysis alone goes without the
    // BFajfkaClick that follows for the other periods.
    OtevriNabidku(Sender);
    if (Sender != Analzavsledk1)
        nabidka->BFajfkaClick();
    // The offer remembers for which season it was opened; 0 means there was none.
    nabidka->AktProSoutez = Souteze.active() && Souteze.hasRow() ? soutez(Souteze) : 0;
}

// ---- the archive component ----

bool TUvod::RozbalRAR(const QString& Archiv, const QString& Slozka)
{
    // The callback keeps the latest reported entry name in RARSoubor, so after a failure the
    // caller can still see how far the extraction got.
    const zarch::Error chyba = zarch::Extract(Archiv, Slozka, nullptr, [this](const QString& n) { RARSoubor = n; });
    if (chyba.ok())
        return true;
    // The message depends on ZobrazChybuRAR, but the result is false either way, so a caller that
    // turns messages off has to test it.
    if (ZobrazChybuRAR)
        MessageDlg(QStringLiteral("Error in archive: %1\n%2").arg(chyba.Kod).arg(chyba.Text), mtError, {mbOK});
    return false;
}
