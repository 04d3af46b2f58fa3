// The offer window's odds: the bookmaker menu with its multiple choice, the odds kinds and
// their file, the odds load, the one-bookmaker odds of a match and the odds-analysis panel.
#include "ui/offer/NaVikend.h"

#include "domain/filters/FilterModel.h"
#include "domain/offer/NaVikendKursy.h"
#include "domain/tips/Uspprog.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Dialogs.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Odds.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/WebText.h"
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/filters/FilterWindows.h"
#include "ui/odds/OddsOpeners.h"
#include "ui/tips/Uspprog.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace S = SloupecNabidky;

namespace {

// Holds the wait cursor for the length of a scope. Qt keeps override cursors on a stack, so nested
// instances pair up and an early return or an exception still restores the cursor.
class CekaciKurzor {
public:
    CekaciKurzor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CekaciKurzor() { QApplication::restoreOverrideCursor(); }
};

// Tags of the two items that are not bookmakers. Both are negative, so a test for a tag above 0
// picks out the bookmaker items, whose tag is their Kod.
constexpr int TagOddelovace = -2, TagMulti = -1;

// The object name is more than a label for debugging: ZobrazAnalyzuKurzu finds these labels
// through Popisek by the same text, so a name changed here must change there too.
QLabel* stitek(const char* jmeno, QWidget* rodic)
{
    auto* l = new QLabel(rodic);
    l->setObjectName(QString::fromLatin1(jmeno));
    l->setMinimumWidth(60);
    return l;
}

}  // namespace

// ---- controls ---------------------------------------------------------------------------------

void TTipyNaVikend::vytvorKursy()
{
    // The bookmaker menu: MViceKancelari pops it where the grid's menu was opened.
    MKancl = new QMenu(this);
    MKancl->setObjectName(QStringLiteral("MKancl"));
    SkupinaKancl = new QActionGroup(this);
    SkupinaKancl->setExclusive(true);
    BKanclx = new QToolButton(this);
    BKanclx->setObjectName(QStringLiteral("BKanclx"));
    BKanclx->setText(QStringLiteral("Sp.bukmacherska"));
    BKanclx->hide();

    auto polozka = [this](QMenu* m, const char* jmeno, const QString& text, bool zaskrtavaci = false) {
        QAction* a = m->addAction(text);
        a->setObjectName(QString::fromLatin1(jmeno));
        a->setCheckable(zaskrtavaci);
        return a;
    };
    // PMenu, MVyska, the buttons, SKursu_ and Mrizka are used from here on without a null check,
    // so they must exist before this method is called.
    PMenu->addSeparator();
    CBKursyZJine = polozka(PMenu, "CBKursyZJine", QStringLiteral("Kursy innego bukmachera"), true);
    MViceKancelari = polozka(PMenu, "MViceKancelari", QStringLiteral("Wybór z kilku bukmacherów"));
    Kursyjednkancele1 = polozka(PMenu, "Kursyjednkancele1", QStringLiteral("Kursy wybranej spółki bukmacherskiej"));
    Detailyzpasu1 = polozka(PMenu, "Detailyzpasu1", QStringLiteral("Wszystkie kursy + szczegóły"));
    Detailyzpasu1->setToolTip(QStringLiteral("Pokaże kursy wszystkich bukmacherów"));
    QMenu* zmeny = PMenu->addMenu(QStringLiteral("Zmiany kursów"));
    // An action group is exclusive by default, so ticking one of the two kinds of change unticks
    // the other. If both settings are true, MZKombi wins because it is set last; if both are
    // false, neither is ticked.
    auto* skupinaZmen = new QActionGroup(this);
    MZVybraneK = polozka(zmeny, "MZVybraneK", QStringLiteral("Z wybranego bukmachera"), true);
    MZKombi = polozka(zmeny, "MZKombi", QStringLiteral("Zmiany z wszystkich, faworyt +outsider z wybrane"), true);
    skupinaZmen->addAction(MZVybraneK);
    skupinaZmen->addAction(MZKombi);
    MZVybraneK->setChecked(Ses().Settings.JenAktKancelar);
    MZKombi->setChecked(Ses().Settings.ZKombi);
    MVyska->setText(QStringLiteral("Pokaż wysokość tenisistów"));
    MVyska->setChecked(true);

    // The success statistics of the shown offer.
    MStats = new QMenu(this);
    MStats->setObjectName(QStringLiteral("MStats"));
    MNavratnost = polozka(MStats, "MNavratnost", QStringLiteral("Zwrot inw."));
    Kursy1 = polozka(MStats, "Kursy1", QStringLiteral("Kursy"));
    Kurstip1 = polozka(MStats, "Kurstip1", QStringLiteral("Kurs / Zondal"));
    Kursuivatel1 = polozka(MStats, "Kursuivatel1", QStringLiteral("Kurs/użytkownik\r"));
    Prognzy1 = polozka(MStats, "Prognzy1", QStringLiteral("Przewidywania"));
    Prognzavsledek1 = polozka(MStats, "Prognzavsledek1", QStringLiteral("Prognoza / wyniki"));
    Vsledky1 = polozka(MStats, "Vsledky1", QStringLiteral("Wyniki"));
    asov1 = polozka(MStats, "asov1", QStringLiteral("Na czas"));
    asov1->setEnabled(false);
    connect(LMDButton2, &QPushButton::clicked, this,
            [this] { MStats->popup(LMDButton2->mapToGlobal(QPoint(0, LMDButton2->height()))); });
    BKursy->setToolTip(QStringLiteral("Wszystkie oferowane kursy do wybranego spotkania ze wszystkich bukmacherów"));

    // ---- tool window "Analiza kursu"
    WAnalyzaKursu = new TForm(this);
    WAnalyzaKursu->setObjectName(QStringLiteral("WAnalyzaKursu"));
    WAnalyzaKursu->setCaption(QStringLiteral("Analiza kursu"));
    WAnalyzaKursu->setWindowFlag(Qt::Tool);
    auto* g = new QGridLayout(WAnalyzaKursu);
    g->setContentsMargins(6, 6, 6, 6);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(3);
    // The buttons share one parent, which makes them mutually exclusive without a button group.
    // They listen to clicked, so a setChecked from code, as in SpeedButton7Click, does not run
    // AKKFClick.
    auto radio = [this](const char* jmeno, const QString& text) {
        auto* r = new QRadioButton(text, WAnalyzaKursu);
        r->setObjectName(QString::fromLatin1(jmeno));
        connect(r, &QRadioButton::clicked, this, [this] { AKKFClick(); });
        return r;
    };
    AKKF = radio("AKKF", QStringLiteral("Kurs na faworyta > niż średnia o"));
    AKKO = radio("AKKO", QStringLiteral("Kurs na outsidera > niż średnia o"));
    AKNN = radio("AKNN", QStringLiteral("Największy wzrost pierwotn. kursu o"));
    AKNS = radio("AKNS", QStringLiteral("Największy spadek pierwotn. kursu o"));
    AKNH = radio("AKNH", QStringLiteral("Najwyższa linia kursów:"));
    AKNSL = radio("AKNSL", QStringLiteral("Najwyższe kursy:"));
    // Each radio button comes with the names of its value labels. A null second name means one
    // label spanning columns 1 and 2.
    const std::pair<QRadioButton*, std::pair<const char*, const char*>> radky[] = {
        {AKKF, {"LMaxOdchylka", "LKO"}},          {AKKO, {"LMaxOdchylkaV", "LKOV"}},
        {AKNN, {"LMaxOdchylkaHist", "LKMaxH"}},   {AKNS, {"LMinOdchylkaHist", "LKMinH"}},
        {AKNH, {"LHlad1", nullptr}},              {AKNSL, {"LHladVse", nullptr}}};
    // The row counter runs on through both tables: the six radio buttons take rows 0 to 5, the
    // four summary lines rows 6 to 9 and the button row 10. A new table entry moves the rest down
    // by itself.
    int r = 0;
    for (const auto& [tlacitko, stitky] : radky) {
        g->addWidget(tlacitko, r, 0);
        if (stitky.second) {
            g->addWidget(stitek(stitky.first, WAnalyzaKursu), r, 1);
            g->addWidget(stitek(stitky.second, WAnalyzaKursu), r, 2);
        } else {
            g->addWidget(stitek(stitky.first, WAnalyzaKursu), r, 1, 1, 2);
        }
        ++r;
    }
    const std::pair<const char*, const char*> souhrn[] = {{"Średnia kursów:", "LPrumKurs"},
                                                          {"Maksym. kursy:", "LMaxKursy"},
                                                          {"Minimalne kursy:", "LMinKursy"},
                                                          {"Wypisane:", "LVypsano"}};
    for (const auto& [text, jmeno] : souhrn) {
        g->addWidget(new QLabel(QString::fromUtf8(text), WAnalyzaKursu), r, 0);
        g->addWidget(stitek(jmeno, WAnalyzaKursu), r, 1, 1, 2);
        ++r;
    }
    SpeedButton9 = new QToolButton(WAnalyzaKursu);
    SpeedButton9->setObjectName(QStringLiteral("SpeedButton9"));
    SpeedButton9->setText(QStringLiteral("Pokaż kursy"));
    g->addWidget(SpeedButton9, r, 0);
    g->setColumnStretch(2, 1);
    WAnalyzaKursu->resize(560, 300);
    WAnalyzaKursu->installEventFilter(this);

    // The commands of this part are live; CBAnalyzaKursu follows CBAnalyzovat.
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton7, BKursy, LMDButton2})
        w->setEnabled(true);
    // These three start disabled and are switched by CBAnalyzovatClick, which runs on each change
    // of CBAnalyzovat.
    CBAnalyzaKursu->setEnabled(false);
    NejKur->setEnabled(false);
    VetPrum->setEnabled(false);

    // The menu actions listen to triggered, which setChecked does not emit, so ticks set from code
    // start no load.
    connect(MViceKancelari, &QAction::triggered, this, [this] { MViceKancelariClick(); });
    connect(CBKursyZJine, &QAction::triggered, this, [this] { CBKursyZJineClick(); });
    connect(Kursyjednkancele1, &QAction::triggered, this, [this] { Kursyjednkancele1Click(); });
    connect(Detailyzpasu1, &QAction::triggered, this, [this] { Detailyzpasu1Click(); });
    connect(MZVybraneK, &QAction::triggered, this, [this] { MZKombiClick(); });
    connect(MZKombi, &QAction::triggered, this, [this] { MZKombiClick(); });
    connect(MVyska, &QAction::triggered, this, [this] { MVyskaClick(); });
    connect(MNavratnost, &QAction::triggered, this, [this] { MNavratnostClick(); });
    connect(Kursy1, &QAction::triggered, this, [this] { Kursy1Click(); });
    connect(Kurstip1, &QAction::triggered, this, [this] { Kurstip1Click(); });
    connect(Kursuivatel1, &QAction::triggered, this, [this] { Kursuivatel1Click(); });
    connect(Prognzy1, &QAction::triggered, this, [this] { Prognzy1Click(); });
    connect(Prognzavsledek1, &QAction::triggered, this, [this] { Prognzavsledek1Click(); });
    connect(BKursy, &QPushButton::clicked, this, [this] { Kurzynazpas1Click(); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { Kurzynazpas1Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(CBAnalyzaKursu, &QToolButton::clicked, this, [this] { CBAnalyzaKursuClick(); });
    // Unlike clicked, toggled also fires when the box is changed from code, so setChecked on
    // CBAnalyzovat runs the handler at once.
    connect(CBAnalyzovat, &QCheckBox::toggled, this, [this] { CBAnalyzovatClick(); });
    // This signal also fires while the box is being cleared and refilled; the methods that do so
    // raise NemenKurs to keep SKursuChange from loading odds.
    connect(SKursu_, &QComboBox::currentIndexChanged, this, [this] { SKursuChange(); });
    // A newly selected row refreshes the open panel once the selection has moved.
    Mrizka->onSelectCell = [this](int, int, bool&) {
        // The call is put off to the next turn of the event loop because the handler reads the row
        // from the grid, which at this moment still reports the old one.
        if (WAnalyzaKursu->isVisible())
            QTimer::singleShot(0, this, [this] { CBAnalyzaKursuClick(); });
    };
}

// ---- the bookmaker menu -------------------------------------------------------------------------

void TTipyNaVikend::NaplnMKancl()
{
    for (QAction* a : MKancl->actions())
        SkupinaKancl->removeAction(a);
    // clear deletes the actions the menu owns, so a QAction pointer taken from this menu must not
    // be kept across a refill.
    MKancl->clear();
    Session& ses = Ses();
    const int ted = CurrentBookmaker(ses);
    if (ses.Data && ses.Data->Connected()) {
        try {
            zdb::Query q(&ses.Data->DBZon);
            q.setSql(QStringLiteral("SELECT Kod, Kancelar, Nezobrazit FROM Kancelare ORDER BY Poradi, Kod"));
            q.open();
            for (; !q.eof(); q.next()) {
                if (q.field(QStringLiteral("Nezobrazit")).asBool())
                    continue;
                QAction* a = MKancl->addAction(q.field(QStringLiteral("Kancelar")).asString());
                const int kod = q.field(QStringLiteral("Kod")).asInt();
                a->setProperty("Tag", kod);
                a->setCheckable(true);
                // Only a listed bookmaker can be ticked: when the current one is marked
                // Nezobrazit, the menu opens with no bookmaker ticked.
                a->setChecked(kod == ted);
                SkupinaKancl->addAction(a);
                connect(a, &QAction::triggered, this, [this, a] { KanclClick(a); });
            }
        } catch (const std::exception&) {
            // Without the register the menu holds only its two last items.
        }
    }
    QAction* oddelovac = MKancl->addSeparator();
    oddelovac->setProperty("Tag", TagOddelovace);
    // This item is left out of SkupinaKancl, so ticking it does not untick the chosen bookmaker.
    // It must stay the last item of the menu, because multi() looks only there.
    QAction* m = MKancl->addAction(QStringLiteral("--- MULTI ---"));
    m->setObjectName(QStringLiteral("MMulti"));
    m->setProperty("Tag", TagMulti);
    m->setCheckable(true);
    connect(m, &QAction::triggered, this, [this, m] { KanclClick(m); });
}

bool TTipyNaVikend::multi() const
{
    // A menu that has not been filled yet counts as single choice.
    const QList<QAction*> a = MKancl->actions();
    return !a.isEmpty() && a.last()->property("Tag").toInt() == TagMulti && a.last()->isChecked();
}

QList<int> TTipyNaVikend::zaskrtnuteKancelare() const
{
    // The codes come in menu order. With single choice the list holds at most one code, as the
    // group is exclusive then.
    QList<int> k;
    for (QAction* a : MKancl->actions())
        if (a->property("Tag").toInt() > 0 && a->isChecked())
            k << a->property("Tag").toInt();
    return k;
}

void TTipyNaVikend::MViceKancelariClick()
{
    // The position is remembered because KanclClick opens the menu again at the same point after
    // each tick of a multiple choice.
    BodMKancl = QCursor::pos();
    // The menu is filled on first use; later openings reuse the items and so keep their ticks.
    if (MKancl->isEmpty())
        NaplnMKancl();
    MKancl->popup(BodMKancl);
}

// One routine for the main window's bookmaker box and this menu.
void TTipyNaVikend::nastavKancelar(int Kancelar)
{
    // The reload is passed as a callback, so UcinKancelarAktualni decides whether and when it
    // runs. ZmenSK(true) makes it read the odds again and refill the list of kinds.
    UcinKancelarAktualni(Ses(), Kancelar, [this] {
        CekaciKurzor c;
        ZmenSK(true);
    });
}

void TTipyNaVikend::KanclClick(QAction* Polozka)
{
    if (!Polozka)
        return;
    // Qt switches a checkable action before it emits triggered, so isChecked below already gives
    // the new state.
    const int tag = Polozka->property("Tag").toInt();
    auto znovu = [this] {
        // The menu comes up again where it was, so that more bookmakers can be ticked.
        QTimer::singleShot(0, this, [this] { MKancl->popup(BodMKancl); });
    };
    if (tag == TagMulti) {
        // MultiKlik marks a choice that has been changed but not loaded; ZmenSK clears it once it
        // gets past its opening checks.
        MultiKlik = true;
        const bool m = Polozka->isChecked();
        // The group must stop being exclusive before a second bookmaker is ticked, otherwise each
        // tick would remove the previous one.
        SkupinaKancl->setExclusive(!m);
        if (m) {
            znovu();
            return;
        }
        // Of the ticked bookmakers the last one in menu order stays.
        QAction* posledni = nullptr;
        // The group lists its actions in the order they were added, which is menu order. With
        // bookmakers 3, 5 and 8 ticked in that order, 8 stays ticked and becomes the current one.
        for (QAction* a : SkupinaKancl->actions())
            if (a->isChecked())
                posledni = a;
        // All off first, so that the group knows its checked item again.
        for (QAction* a : SkupinaKancl->actions())
            a->setChecked(false);
        if (posledni)
            posledni->setChecked(true);
        if (posledni)
            nastavKancelar(posledni->property("Tag").toInt());
        ZmenSK(true);
        return;
    }
    // During a multiple choice a click only collects ticks and reopens the menu; no odds are
    // loaded here.
    if (multi()) {
        MultiKlik = true;
        znovu();
        return;
    }
    nastavKancelar(tag);
}

void TTipyNaVikend::KanclClick(int Kancelar)
{
    if (MKancl->isEmpty())
        NaplnMKancl();
    for (QAction* a : SkupinaKancl->actions())
        if (a->property("Tag").toInt() == Kancelar) {
            // setChecked does not emit triggered, so the handler is called by hand on the next
            // line. While MULTI is ticked, this adds the bookmaker to the choice instead of
            // switching to it.
            a->setChecked(true);
            KanclClick(a);
            return;
        }
    // A bookmaker the menu does not show is still made current.
    nastavKancelar(Kancelar);
}

// ---- odds kinds -----------------------------------------------------------------------------------

QString TTipyNaVikend::CestaSeznamuDruhu() const
{
    // An empty path means there is no data folder: NactiSeznamDruhu then takes the built-in list
    // and UlozSeznamDruhu writes nothing.
    const QString data = Ses().Folders.Data;
    return data.isEmpty() ? QString() : data + QStringLiteral("/Konfig/odd_list.txt");
}

void TTipyNaVikend::NactiSeznamDruhu()
{
    const QString cesta = CestaSeznamuDruhu();
    // The leading :: is needed: inside the class the plain name finds this method, which hides the
    // free function that reads the file.
    const TSeznamDruhu s = cesta.isEmpty() ? ZakladniSeznamDruhu() : ::NactiSeznamDruhu(cesta);
    NemenKurs = true;
    SKursu_->clear();
    // The code goes in as item data, which is what NaplnSKursu searches and UlozSeznamDruhu writes
    // back.
    for (const TDruhKurzu& d : s.Polozky)
        SKursu_->addItem(d.Nazev, d.Kod);
    SKursu_->setCurrentIndex(s.Vybrana);
    NemenKurs = false;
}

void TTipyNaVikend::UlozSeznamDruhu()
{
    const QString cesta = CestaSeznamuDruhu();
    if (cesta.isEmpty())
        return;
    TSeznamDruhu s;
    for (int i = 0; i < SKursu_->count(); ++i)
        s.Polozky << TDruhKurzu{SKursu_->itemText(i), SKursu_->itemData(i).toInt()};
    s.Vybrana = SKursu_->currentIndex();
    if (s.Polozky.size() > 1)
        QDir().mkpath(QFileInfo(cesta).absolutePath());
    if (!ZapisSeznamDruhu(cesta, s))
        nahlasChybu(QStringLiteral("Nie udało się zapisać listy rodzajów kursów."), cesta);
}

// Rebuilds the box from the kinds the load found and tries to keep the kind Druh selected. The
// first item always stands for code 1; the others follow in ascending order of code, and kinds
// without a name are left out.
void TTipyNaVikend::NaplnSKursu(int Druh, const std::map<int, int>& Druhy)
{
    NemenKurs = true;
    SKursu_->clear();
    SKursu_->addItem(QStringLiteral("- kurs na zápas -"), 1);
    if (TData* d = Ses().Data.get())
        for (const auto& [kod, hodnota] : Druhy) {
            Q_UNUSED(hodnota);
            const QString nazev = d->VratTypK(kod);
            if (!nazev.isEmpty())
                SKursu_->addItem(nazev, kod);
        }
    bool znovu = false;
    if (Druh <= 1) {
        SKursu_->setCurrentIndex(0);
    } else {
        // Example: with Druh 7 and only kinds 3 and 9 found, findData gives -1, so the first item
        // is selected and znovu is set, because the odds just loaded were for a kind no longer
        // chosen.
        const int i = SKursu_->findData(Druh);
        SKursu_->setCurrentIndex(i < 0 ? 0 : i);
        znovu = i < 0;
    }
    NemenKurs = false;
    // SKursuChange was held back by NemenKurs, so the visibility it would have set is set here.
    CBKonecny->setVisible(SKursu_->currentIndex() > 0);
    zobrazSloupceVysledku();
    // This cannot loop: ZmenSK comes back to this method only when its argument is true.
    if (znovu)
        ZmenSK(false);
}

void TTipyNaVikend::SKursuChange()
{
    if (NemenKurs || Ses().Run.Closing)
        return;
    CekaciKurzor c;
    CBKonecny->setVisible(SKursu_->currentIndex() > 0);
    // With the filter on, a new kind goes through the filter, and both flags have to be set before
    // Pouzij. Without it the odds are reloaded directly.
    if (PouzitFiltr->isChecked()) {
        Filtr().NastavZnovuTipovat(true);
        Filtr().NastavZmenitSouteze(true);
        Filtr().Pouzij();
    } else {
        ZmenSK(false);
    }
    OznacZalozky();
}

void TTipyNaVikend::CBKursyZJineClick()
{
    CekaciKurzor c;
    ZmenSK(true);
}

// ---- the odds load --------------------------------------------------------------------------------

void TTipyNaVikend::ZmenSK(bool Znovu)
{
    Session& ses = Ses();
    // Nothing is loaded without an open offer query and a connected database, or during a search.
    // MultiKlik then keeps its value.
    if (!dotaz_->active() || !ses.Data || !ses.Data->Connected() || BeziHledani)
        return;
    MultiKlik = false;
    // The state of the controls is gathered into one structure, so the load itself does not read
    // this window's controls.
    TNastaveniKursu n;
    n.VybranaAnalyza = VybranaAnalyza;
    n.Druh = druhKurzu();
    n.NactiKursy = Znovu;
    n.Multi = multi();
    n.MultiKancelare = zaskrtnuteKancelare();
    n.CBKursyZJine = CBKursyZJine->isChecked();
    const TFilterModel& f = Filtr().ActiveFilter();
    // Turning the favourites counts only while the filter is switched on, whereas RozdAbsolutne is
    // taken from the active filter either way.
    n.OtocFavority = PouzitFiltr->isChecked() && f.CBOtocFavority;
    n.CBPoradiTymu = CBPoradiTymu->isChecked();
    n.RozdAbsolutne = f.RozdAbsolutne;
    n.Statistiky = &StatistikyNabidky;
    n.JakyChciKurs = JakyChciKurs;
    // The kind is noted before the load because NaplnSKursu empties the box and has to find the
    // same kind again.
    const int druh = n.Druh;
    TVysledekKursu v;
    // Painting is off while the rows change. The catch below reports a failure and lets control
    // reach the line that turns it on again; without that the grid would stay frozen.
    Mrizka->setUpdatesEnabled(false);
    try {
        v = NactiKursyNabidky(ses, n);
    } catch (const std::exception& e) {
        nahlasChybu(QStringLiteral("Nie udało się wczytać kursów."), QString::fromUtf8(e.what()));
    }
    Mrizka->setUpdatesEnabled(true);
    ZobrazTipy();
    SpoctiBil();
    if (Znovu)
        NaplnSKursu(druh, v.DruhyKurzu);
}

void TTipyNaVikend::Kursyjednkancele1Click()
{
    // A code above 0 also proves that the model exists and the row is in range, so the row can be
    // read below without further checks.
    const int kod = kodZapasuRadku();
    if (kod <= 0 || !Ses().Data)
        return;
    const int r = Mrizka->RadekDotazu();
    const bool prohozeno = model_->Radek(r).Texty[S::Prohozeno] == QLatin1String("True");
    // On a swapped row the codes change places: with KodDom 12 and KodHos 40, a Prohozeno text of
    // "True" passes 40, any other text 12.
    const int dom = prohozeno ? model_->Radek(r).KodHos : model_->Radek(r).KodDom;
    ShowMatchOddsOneBookmaker(Ses(), kod, dom, CurrentBookmaker(Ses()));
}

int TTipyNaVikend::kodZapasuRadku() const
{
    // Returns 0 when there is no model, when the row is out of range or when the cell holds no
    // number, so callers need only one test.
    const int r = Mrizka->RadekDotazu();
    if (!model_ || r < 0 || r >= model_->rowCount())
        return 0;
    return model_->Radek(r).Texty.value(S::KodZapasu).toInt();
}

// ---- the odds-analysis panel ------------------------------------------------------------------------

void TTipyNaVikend::ZobrazAnalyzuKurzu()
{
    if (!WAnalyzaKursu->isVisible() || !Mrizka->isVisible() || !Ses().Data)
        return;
    const int kod = kodZapasuRadku();
    zdb::Query q(&Ses().Data->DBZon);
    // The comparison in ORDER BY puts the row of the chosen analysis first; otherwise the lowest
    // Kod decides. With analysis 4 chosen and rows Kod 10 of analysis 2 and Kod 25 of analysis 4,
    // Kod 25 is shown; without the latter, Kod 10.
    q.setSql(QStringLiteral("SELECT * FROM TipVse WHERE KodZapasu = ? ORDER BY IDAnalyzy = ? DESC, Kod LIMIT 1"));
    q.setParams({kod, VybranaAnalyza});
    try {
        q.open();
        // A run made before "Analizuj kursy" was ticked left the match without its market
        // summary: it is summed up for the match shown.
        zdb::Field* vypsano = q.eof() ? nullptr : q.findField(QStringLiteral("Vypsano"));
        // Only a null Vypsano starts the summing up; a stored zero counts as done. The query is
        // then closed and opened again with the same parameters to read the new values.
        if (vypsano && vypsano->isNull()) {
            q.close();
            spoctiSouhrnKurzu(kod, model_->Radek(Mrizka->RadekDotazu()).Texty[S::Typ].toInt());
            q.open();
        }
    } catch (const std::exception&) {
        return;
    }
    if (q.eof())
        return;
    TData& d = *Ses().Data;
    // The texts are built from two small functions, one giving a column's value and one a
    // bookmaker's name. A column missing from the result gives an invalid QVariant, not an error.
    const TTextyAnalyzyKurzu t = TextyAnalyzyKurzu(
        [&q](const char* c) {
            zdb::Field* f = q.findField(QString::fromLatin1(c));
            return f ? f->value() : QVariant();
        },
        Ses().Settings.K110, [&d](int k) { return d.VratKancelar(k); });
    // The names must match those given to the labels in vytvorKursy; a name without a label is
    // skipped. The pointers lead into t, which outlives the loop.
    const std::pair<const char*, const QString*> texty[] = {
        {"LPrumKurs", &t.LPrumKurs},         {"LMaxKursy", &t.LMaxKursy},   {"LMinKursy", &t.LMinKursy},
        {"LMaxOdchylka", &t.LMaxOdchylka},   {"LKO", &t.LKO},               {"LMaxOdchylkaV", &t.LMaxOdchylkaV},
        {"LKOV", &t.LKOV},                   {"LMaxOdchylkaHist", &t.LMaxOdchylkaHist}, {"LKMaxH", &t.LKMaxH},
        {"LMinOdchylkaHist", &t.LMinOdchylkaHist}, {"LKMinH", &t.LKMinH}, {"LHlad1", &t.LHlad1},
        {"LHladVse", &t.LHladVse},           {"LVypsano", &t.LVypsano}};
    for (const auto& [jmeno, text] : texty)
        if (QLabel* l = Popisek(QString::fromLatin1(jmeno)))
            l->setText(*text);
    if (QLabel* l = Popisek(QStringLiteral("LHladVse"))) {
        QPalette p = l->palette();
        // Black is set explicitly because the label is reused and would otherwise stay red from
        // the match shown before.
        p.setColor(QPalette::WindowText, t.HladVseCervene ? QColor(Qt::red) : QColor(Qt::black));
        l->setPalette(p);
    }
    // Whole values: the tool window widens to the longest.
    const QSize potreba = WAnalyzaKursu->minimumSizeHint();
    // The window only grows: at 560 x 300 with a need of 640 x 280 it becomes 640 x 300.
    if (WAnalyzaKursu->width() < potreba.width() || WAnalyzaKursu->height() < potreba.height())
        WAnalyzaKursu->resize(WAnalyzaKursu->size().expandedTo(potreba));
}

void TTipyNaVikend::CBAnalyzaKursuClick()
{
    if (!CBAnalyzaKursu->isChecked()) {
        WAnalyzaKursu->hide();
        return;
    }
    // The window must be shown before ZobrazAnalyzuKurzu is called, since that method returns at
    // once while it is hidden.
    WAnalyzaKursu->show();
    const int r = Mrizka->RadekDotazu();
    if (model_ && r >= 0 && r < model_->rowCount()) {
        const TRadekMrizky& radek = model_->Radek(r);
        WAnalyzaKursu->setCaption(QStringLiteral("Analýza: ") + StripNameDecorations(StripTags(radek.Texty[S::Domaci])) +
                                  QStringLiteral(" - ") + StripNameDecorations(StripTags(radek.Texty[S::Hoste])));
    }
    ZobrazAnalyzuKurzu();
}

void TTipyNaVikend::WAnalyzaKursuClose()
{
    // Only brings the button in line with the closed window: setChecked emits no clicked, so
    // CBAnalyzaKursuClick does not run.
    CBAnalyzaKursu->setChecked(false);
}

void TTipyNaVikend::CBAnalyzovatClick()
{
    const bool ano = CBAnalyzovat->isChecked();
    CBAnalyzaKursu->setEnabled(ano);
    NejKur->setEnabled(ano);
    VetPrum->setEnabled(ano);
    if (!ano) {
        // CBAnalyzaKursu reacts only to clicked, so unticking it here does not close the panel;
        // hide has to be called as well.
        CBAnalyzaKursu->setChecked(false);
        WAnalyzaKursu->hide();
        NejKur->setChecked(false);
        VetPrum->setChecked(false);
    }
    OznacZalozky();
}

void TTipyNaVikend::NejKurClick()
{
    if (model_)
        model_->Obnov();
    Mrizka->viewport()->update();
    OznacZalozky();
}

void TTipyNaVikend::AKKFClick()
{
    // The match code is taken before the reordering, because afterwards the match may be on
    // another row and is found again by its code.
    const int kod = kodZapasuRadku();
    if (RaditPodle->currentIndex() != 10) {
        // NeRadit is raised just around the change of index; the redisplay comes from the
        // ZobrazTipy call below. The 10 is a position in RaditPodle, used in SpeedButton7Click
        // too, so the order of that box matters.
        NeRadit = true;
        RaditPodle->setCurrentIndex(10);
        NeRadit = false;
    }
    PanSout->setVisible(!VzhledSouteze);
    ZobrazTipy();
    if (!model_)
        return;
    for (int r = 0; r < model_->rowCount(); ++r)
        if (!model_->JeNadpis(r) && model_->Radek(r).Texty.value(S::KodZapasu).toInt() == kod) {
            // Grid rows run one ahead of model rows: a match at model row 4 is grid row 5. The max
            // covers a grid without a current column.
            Mrizka->setCurrentCell(std::max(0, Mrizka->col()), r + 1);
            Mrizka->clearRowSelection();
            Mrizka->selectRow(r + 1);
            break;
        }
}

void TTipyNaVikend::SpeedButton7Click()
{
    if (!CBAnalyzovat->isChecked()) {
        // The flag is set before the box is ticked, because ticking runs CBAnalyzovatClick
        // immediately.
        Filtr().NastavZnovuTipovat(true);
        CBAnalyzovat->setChecked(true);
    }
    CBAnalyzaKursu->setEnabled(true);
    CBAnalyzaKursu->setChecked(true);
    WAnalyzaKursu->show();
    // Called directly for the case where the box was already ticked and no toggled signal came. As
    // the box is ticked by now, the call leaves CBAnalyzaKursu on.
    CBAnalyzovatClick();
    NeRadit = true;
    RaditPodle->setCurrentIndex(10);
    NeRadit = false;
    // The order is chosen without running AKKFClick, so that BFajfkaClick starts with the
    // analysis, the ordering and this button all set.
    AKNSL->setChecked(true);
    BFajfkaClick();
    // Grid row 1 is the first row of the model.
    if (model_ && model_->rowCount() > 0)
        Mrizka->setCurrentCell(std::max(0, Mrizka->col()), 1);
    // setChecked above did not run this handler, so it is called here to fill the caption and
    // labels for the row just selected.
    CBAnalyzaKursuClick();
}
