/*
 * Runs the match filter window: it loads, saves, deletes and applies the filter held in the shared
 * model that ActiveFilter() returns. The settings keep the current filter's file name between
 * showings, and the menu, rebuilt from the filters folder, marks that filter and its group. A
 * choice in the menu goes through FiltrClick to NactiSoubor and Nahraj, which reads the file into
 * the model, passes the resulting reactions to the offer window and redraws the pages. The offer
 * window is looked up anew at each use and may not exist; only applying a filter creates it.
 */
#include "ui/filters/FiltrZap.h"

#include "domain/filters/FilterFiles.h"
#include "domain/filters/FiltrStatistiky.h"
#include "domain/filters/SkupinyFiltru.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "ui/FormRegistry.h"
#include "ui/filters/FiltSout.h"
#include "ui/filters/FiltrTymy.h"
#include "ui/filters/VsechFiltry.h"
#include "ui/filters/FiltrZapStranky.h"
#include "ui/offer/OfferWindows.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The topic of the tool bar's help button, separate from the form's own HelpContext, which is 17.
constexpr int NapovedaFiltru = 20;

// Image 0 of the menu's image list: the mark of the current filter and of its group.
QIcon obrazek0()
{
    // Drawn at the first call and then shared. It cannot be a namespace-level constant, because a
    // QPixmap needs the running GUI application. The disc is 8 pixels wide in a 12 pixel square,
    // which leaves a clear margin of 2 on each side.
    static const QIcon ikona = [] {
        QPixmap p(12, 12);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setBrush(QColor(0, 128, 0));
        g.setPen(Qt::NoPen);
        g.drawEllipse(2, 2, 8, 8);
        return QIcon(p);
    }();
    return ikona;
}

const char* const NazevFiltru = "nazevFiltru";  // the action's filter name (its text escapes '&')

// Drops the folder and the extension: "liga.flt" is shown as "liga".
QString zobrazovaneJmeno(const QString& soubor) { return StripExtension(QFileInfo(soubor).fileName()); }

}  // namespace

namespace filtry {

TFiltrZapasu::TFiltrZapasu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FiltrZapasu"));
    setCaption(QStringLiteral("Filtr dla meczy"));
    setWindowFlag(Qt::Tool);
    HelpContext = 17;
    setMinimumWidth(389);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(2);

    BFiltr = new QToolButton(this);
    BFiltr->setObjectName(QStringLiteral("BFiltr"));
    BFiltr->setText(QStringLiteral("Filtr"));
    BFiltr->setPopupMode(QToolButton::InstantPopup);
    BFiltr->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BFiltr->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    MFiltry = new QMenu(BFiltr);
    MFiltry->setObjectName(QStringLiteral("MFiltry"));
    BFiltr->setMenu(MFiltry);
    lay->addWidget(BFiltr);

    Stranky = new TFiltrZapStranky(ActiveFilter(), this);
    // The same control as in the pages, reachable through the form as well; it is not a second
    // one.
    PC = Stranky->PC;
    lay->addWidget(Stranky, 1);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The button pointer is taken by reference, so the helper fills in the form's own member as
    // well as connecting the click.
    auto tlacitko = [this](QToolButton*& b, const char* name, const QString& text, void (TFiltrZapasu::*h)()) {
        b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        ToolBar1->addWidget(b);
        connect(b, &QToolButton::clicked, this, h);
    };
    tlacitko(ToolButton1, "ToolButton1", QStringLiteral("Użyj"), &TFiltrZapasu::ToolButton1Click);
    tlacitko(ToolButton5, "ToolButton5", QStringLiteral("Podsum."), &TFiltrZapasu::ToolButton5Click);
    tlacitko(ToolButton2, "ToolButton2", QStringLiteral("Wsz."), &TFiltrZapasu::ToolButton2Click);
    tlacitko(ToolButton4, "ToolButton4", QStringLiteral("Zapisać"), &TFiltrZapasu::ToolButton4Click);
    tlacitko(ToolButton7, "ToolButton7", QStringLiteral("Usuń"), &TFiltrZapasu::ToolButton7Click);
    tlacitko(ToolButton6, "ToolButton6", QStringLiteral("Pomoc"), &TFiltrZapasu::ToolButton6Click);
    tlacitko(ToolButton3, "ToolButton3", QStringLiteral("Przegląd"), &TFiltrZapasu::ToolButton3Click);
    lay->addWidget(ToolBar1);
    // A tool window of about 383 by 357 pixels would clip the criteria and the tool bar: it
    // opens at the size its pages need.
    resize(QSize(640, 460).expandedTo(sizeHint()));

    // These handlers serve changes made on the pages; obsluhaOffer does the same for the reactions
    // that come from loading a file. A new reaction of the offer window has to be added in both
    // places.
    connect(Stranky, &TFiltrZapStranky::analyzovatKurzy, this, [this] {
        if (auto* w = nabidka())
            w->ZapniAnalyzuKurzu();
    });
    connect(Stranky, &TFiltrZapStranky::vzajemneZnovu, this, [this] {
        if (auto* w = nabidka())
            w->ZrusVzajemne();
    });
    connect(Stranky, &TFiltrZapStranky::ukazProti, this, [this] {
        if (auto* w = nabidka()) {
            w->UkazProti();
            w->ZobrazMrizku();
        }
    });
    connect(Stranky, &TFiltrZapStranky::zmenaProti, this, [this] {
        if (auto* w = nabidka())
            w->NastavZmenaProti();
    });
    // The team-list picker: made for the click, modal, freed after.
    connect(Stranky, &TFiltrZapStranky::TXTTymClick, this, [this] {
        auto* w = EnsureFormAs<TFiltrTymy>(FiltrTymyFormNumber);
        if (!w)
            return;
        // Must be set before ShowModal, because the picker loads this file in its FormShow.
        w->SFiltr = ActiveFilter().TXTTym;
        w->ShowModal();
        // OK is true only after a successful save, so closing the picker in another way leaves the
        // filter's team list as it was.
        if (w->OK)
            Stranky->NastavSeznamTymu(w->SFiltr);
        delete w;  // its destructor clears the registry mark
    });
    connect(Stranky, &TFiltrZapStranky::Button1Click, this, [] {
        // The hook may be empty, and calling an empty one would fail, so it is tested at each
        // click. FormShow disables the button on the same condition.
        if (UkazSkupinyFiltru)
            UkazSkupinyFiltru();
    });
    FormCreate();
}

TFiltrZapasu::~TFiltrZapasu() = default;

// Puts the shared model into its starting state. Clearing BlbeChci means that Pouzij asks its
// question about past matches again, and the cleared JakyFiltr is filled from the settings in
// FormShow.
void TFiltrZapasu::FormCreate()
{
    TFilterModel& f = ActiveFilter();
    f.BlbeChci = false;
    f.NeptatSeNaSouteze = false;
    Zmenseno = false;
    f.JakyFiltr.clear();
}

// Finds the offer window without creating it, so the result may be null and callers must test it.
// Pouzij uses EnsureFormAs instead, because it cannot work without the window.
TTipyNaVikendOkno* TFiltrZapasu::nabidka() const { return ExistingFormAs<TTipyNaVikendOkno>(TipyNaVikendFormNumber); }

QString TFiltrZapasu::slozka() const { return Ses().Folders.Filters; }

void TFiltrZapasu::FormShow()
{
    TFilterModel& f = ActiveFilter();
    f.ZmenaHodnot = false;
    f.JakyFiltr = Ses().Settings.FiltrZap;
    // Negative values become 0 before the file is loaded, so this loop does not touch what Nahraj
    // reads afterwards.
    for (const char* c : {"DomPoslCo", "DomUmistKde", "HosPoslCo", "HosUmistKde", "KurzJaky"})
        if (f.Value(QLatin1StringView(c)).toInt() < 0)
            f.SetValue(QLatin1StringView(c), 0);
    if (!f.JakyFiltr.isEmpty())
        Nahraj(f.JakyFiltr);
    ZobrazNazevFiltru();
    NactiFiltry();
    // Needed although Nahraj ends with the same call: with no filter named in the settings, Nahraj
    // does not run and the pages would not be redrawn.
    Stranky->Zobraz();
    // A command whose window is not registered (a test may leave it out) stays disabled.
    const bool davka = FormFactoryRegistered(VsechnyFiltryFormNumber);
    ToolButton2->setEnabled(davka);
    ToolButton2->setToolTip(davka ? QString() : QStringLiteral("Hromadné spuštění filtrů zatím není k dispozici."));
    const bool skupiny = static_cast<bool>(UkazSkupinyFiltru);
    Stranky->Button1->setEnabled(skupiny);
    Stranky->Button1->setToolTip(skupiny ? QString() : QStringLiteral("Editor skupin filtrů zatím není k dispozici."));
}

void TFiltrZapasu::FormCloseQuery(bool& canClose)
{
    // With unsaved changes the user decides. While the program is closing no question is put, so
    // it cannot hold up the exit, and canClose keeps the value it came with.
    if (ActiveFilter().ZmenaHodnot && !Ses().Run.Closing)
        canClose = MessageDlg(QStringLiteral("Filtr byl změněn a není uložen. Chcete okno přesto zavřít?"),
                              mtConfirmation, {mbYes, mbNo}) == mrYes;
}

void TFiltrZapasu::FormClose(TCloseAction& action)
{
    // The name is stored so that the next FormShow loads the same filter. caHide keeps the form
    // object alive for that showing.
    Ses().Settings.FiltrZap = ActiveFilter().JakyFiltr;
    action = caHide;
}

void TFiltrZapasu::PovolTenis() { Stranky->PovolTenis(); }

void TFiltrZapasu::ZvyrazniZalozky() { Stranky->ZvyrazniZalozky(); }

void TFiltrZapasu::ZobrazNazevFiltru() { BFiltr->setText(zobrazovaneJmeno(ActiveFilter().JakyFiltr)); }

// Passes on what reading a filter file asks of the offer window. Without that window the reactions
// are dropped.
void TFiltrZapasu::obsluhaOffer(const TFilterReaction& r)
{
    auto* w = nabidka();
    if (!w)
        return;
    if (r.AnalyzovatKurzy)
        w->ZapniAnalyzuKurzu();
    if (r.VzajemneZnovu)
        w->ZrusVzajemne();
    if (r.UkazProti) {
        w->UkazProti();
        w->ZobrazMrizku();
    }
    if (r.ZmenaProti)
        w->NastavZmenaProti();
}

// Makes Co the current filter and reads its file into the shared model. The button's text changes
// first, so it names the filter while messages are on screen. The pages are redrawn last, when the
// model and the offer window have both been updated.
void TFiltrZapasu::Nahraj(const QString& Co)
{
    TFilterModel& f = ActiveFilter();
    f.JakyFiltr = Co;
    ZobrazNazevFiltru();
    const QString cesta = FileInFiltersFolder(slozka(), Co);
    // Stays at its defaults when the name gives no path, so the code below then has no messages to
    // show.
    TNacteniFiltru r;
    if (cesta.isEmpty())
        f.ZmenaHodnot = false;  // no name of a file: nothing to read
    else
        r = NactiFiltr(cesta, f);
    for (const QString& z : r.Zpravy)
        ShowMessage(z);
    obsluhaOffer(r.Reakce);
    Stranky->Zobraz();
}

int TFiltrZapasu::NactiSoubor(const QString& TXT)
{
    Nahraj(TXT);
    // Remembered as the name the save dialog proposes. FormShow calls Nahraj directly, so a filter
    // loaded there does not set it.
    UlozitSoubor = TXT;
    return 1;
}

// Rebuilds the menu from the filters folder: first a submenu for each group, then the filters that
// no group names. Afterwards LVsechnyF holds only those ungrouped filters. The mark and the
// button's text follow the file name in the settings, so a caller that changes the current filter
// must store it there first.
void TFiltrZapasu::NactiFiltry()
{
    if (Ses().Run.Closing)
        return;
    MFiltry->clear();
    // clear() does not delete submenus, because the action of a submenu belongs to the submenu
    // itself. Without this loop each rebuild would leave the old ones behind.
    for (QMenu* m : MFiltry->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        delete m;
    auto* w = nabidka();
    if (!w)
        return;
    LVsechnyF.clear();
    LSkupinyF.clear();
    const QString dir = slozka();
    LVsechnyF = NazvyVeSlozce(dir, QStringLiteral("flt"));
    // The offer window gets the full list, so this has to come before the group loop, which takes
    // names out of it.
    w->NastavSeznamFiltru(LVsechnyF);
    QHash<QString, QString> soubory;  // lower-case name -> the file's own name
    for (const QString& n : std::as_const(LVsechnyF))
        soubory.insert(n.toLower(), n);
    LSkupinyF = NazvyVeSlozce(dir, QStringLiteral("skf"));
    const QString aktualni = zobrazovaneJmeno(Ses().Settings.FiltrZap);
    // Adds one filter to a menu and returns whether it is the current one, so that the group loop
    // can mark the submenu too.
    auto pridej = [this, &aktualni](QMenu* menu, const QString& nazev) {
        // A single '&' in a menu text marks a shortcut letter, so "A&B" is written as "A&&B" to
        // show properly. The unchanged name goes into the property, from which FiltrClick reads
        // it.
        QAction* a = menu->addAction(QString(nazev).replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setProperty(NazevFiltru, nazev);
        connect(a, &QAction::triggered, this, [this, a] { FiltrClick(a); });
        const bool je = nazev.compare(aktualni, Qt::CaseInsensitive) == 0;
        if (je)
            a->setIcon(obrazek0());
        return je;
    };
    for (int i = 0; i < LSkupinyF.size(); ++i) {
        const QString& skupina = LSkupinyF[i];
        auto* sub = new QMenu(QString(skupina).replace(QLatin1Char('&'), QStringLiteral("&&")), MFiltry);
        sub->menuAction()->setObjectName(QStringLiteral("MI%1").arg(i));
        MFiltry->addMenu(sub);
        LTedSkupina = NactiSkupinuFiltru(dir + QLatin1Char('/') + skupina + QStringLiteral(".skf"));
        SeradNazvy(LTedSkupina);
        for (const QString& jmeno : std::as_const(LTedSkupina)) {
            // The group names a filter as Windows would find its file: letter case ignored.
            const QString nazev = soubory.value(jmeno.toLower());
            // The group names a filter that has no file in the folder, so it gets no menu line.
            if (nazev.isEmpty())
                continue;
            if (pridej(sub, nazev))
                sub->menuAction()->setIcon(obrazek0());
            // Taken out of the ungrouped list but not out of soubory, so a filter named by two
            // groups appears in both submenus.
            LVsechnyF.removeIf([&nazev](const QString& n) { return n.compare(nazev, Qt::CaseInsensitive) == 0; });
        }
    }
    LTedSkupina.clear();
    if (!LSkupinyF.isEmpty())
        MFiltry->addSeparator();
    for (const QString& nazev : std::as_const(LVsechnyF))
        pridej(MFiltry, nazev);
    BFiltr->setText(aktualni);
    w->NastavNazevFiltru(aktualni);
    PovolTenis();
}

void TFiltrZapasu::FiltrClick(QAction* Polozka)
{
    if (!Polozka)
        return;
    // Takes the old mark away before the new one is set. A submenu is searched only if it has an
    // icon itself, which relies on a group being marked whenever one of its filters is.
    for (QAction* a : MFiltry->actions()) {
        if (a->menu() && !a->icon().isNull())
            for (QAction* s : a->menu()->actions())
                s->setIcon({});
        a->setIcon({});
    }
    auto* w = nabidka();
    if (w)
        w->SkryjOknoFiltry();
    const QString nazev = Polozka->property(NazevFiltru).toString();
    // Stored before loading, because NactiFiltry and the delete button take the current filter
    // from the settings.
    Ses().Settings.FiltrZap = nazev + QStringLiteral(".flt");
    NactiSoubor(Ses().Settings.FiltrZap);
    BFiltr->setText(nazev);
    Polozka->setIcon(obrazek0());
    // An action's parent is the menu that created it, so this finds the group of the clicked
    // filter. A filter lying directly in MFiltry has no group to mark.
    if (auto* menu = qobject_cast<QMenu*>(Polozka->parent()); menu && menu != MFiltry)
        menu->menuAction()->setIcon(obrazek0());
    if (w) {
        w->NastavNazevFiltru(nazev);
        // A filter that is in use has just been replaced, so the model is told that the tips need
        // doing again.
        if (w->PouzitFiltrZapnut())
            ActiveFilter().ZnovuTipovat = true;
    }
}

// Applies the current filter to the offer, creating the offer window if needed. Returns 0 when
// there is no window or the user declines the question, otherwise the result of PouzijNaNabidku.
// PovolDotaz(false) holds from here to the end, and each later return must be preceded by
// PovolDotaz(true).
int TFiltrZapasu::Pouzij()
{
    auto* w = EnsureFormAs<TTipyNaVikendOkno>(TipyNaVikendFormNumber);
    if (!w)
        return 0;
    Session& ses = Ses();
    const bool tichy = ses.Run.SilentTaskRun != 0;
    // The window is reached through an interface, so the cast finds out whether it is a widget
    // that can be shown. A silent run leaves a hidden window hidden.
    if (auto* okno = dynamic_cast<QWidget*>(w); okno && !tichy && !okno->isVisible())
        okno->show();
    w->PovolDotaz(false);
    TFilterModel& f = ActiveFilter();
    // The question concerns only an offer that begins before today, with the filter switched on;
    // an offer starting today passes.
    if (EffectiveToday(ses) > w->OdD() && w->PouzitFiltrZapnut()) {
        // Two settings count here: team criteria with UTymySezona from 0 to 2, or competition
        // results without SVyslMinula. For example, UTymyDomaci with UTymySezona 1 leads to the
        // question, while with 3 it does not, unless the competition part applies.
        const bool riskantni = ((f.UTymyDomaci || f.UTymyHoste) && f.UTymySezona >= 0 && f.UTymySezona <= 2) ||
                               (f.SoutezVysledky && !f.SVyslMinula);
        if (riskantni && !f.BlbeChci) {
            const QString otazka = QStringLiteral(
                "Při ZPĚTNÉ (HISTORICKÉ) analýze zápasů nelze používat nastavení filtru v sekcích \"Soutěže\" a "
                "\"Týmy\",\rpokud nejsou nastaveny bilance jen z MINULÉ sezóny nebo analýza stavu PŘED zápasem.\r"
                "K dosažení správných výsledků je tedy nutné změnit nastavení v sekcích \"Týmy\" a \"Soutěže\" jen "
                "na minulou sezónu.\r\rDruhou možností je nastavení analýzy stavu PŘED každým zápasem v sekci "
                "\"Týmy\".\r\rChcete pokračovat?");
            if (MessageDlg(QString(otazka).replace(QLatin1Char('\r'), QLatin1Char('\n')), mtConfirmation,
                           {mbYes, mbNo}) != mrYes) {
                w->PovolDotaz(true);
                return 0;
            }
        }
        // Remembers the consent, so the question is not repeated at each use of the filter.
        // FormCreate clears it.
        if (riskantni)
            f.BlbeChci = true;
    }
    const int vysledek = PouzijNaNabidku(*this, *w, tichy);
    w->PovolDotaz(true);
    return vysledek;
}

void TFiltrZapasu::UlozVyslFiltru()
{
    TFilterModel& f = ActiveFilter();
    // Cleared before the checks, so the results count as dealt with even when there is nothing to
    // store them under.
    f.MelJsemFiltr = false;
    Session& ses = Ses();
    // A filter never saved has no name and so no code to store under.
    if (f.JakyFiltr.isEmpty() || !ses.Data)
        return;
    SetWaitCursor();
    auto* w = ExistingFormAs<TTipyNaVikendOkno>(TipyNaVikendFormNumber);
    // Becomes true only when the offer window is visible and the data of its selected SKursu entry
    // is above 1; a hidden window or an empty choice leaves it false.
    bool cast = false;
    if (auto* okno = dynamic_cast<QWidget*>(w); okno && okno->isVisible()) {
        const QComboBox* druh = w->SKursu();
        cast = druh && druh->currentIndex() >= 0 && druh->currentData().toInt() > 1;
    }
    if (w)
        w->PovolDotaz(false);
    try {
        UlozStatistikyFiltru(ses, ses.Data->VratKodFiltru(f.JakyFiltr), cast);
    } catch (...) {
        if (w)
            w->PovolDotaz(true);
        SetDefaultCursor();
        throw;
    }
    if (w)
        w->PovolDotaz(true);
    SetDefaultCursor();
}

void TFiltrZapasu::SmazFiltr(int Kod)
{
    if (Ses().Data)
        SmazStatistikyFiltru(Ses().Data->DBZon, Kod);
}

// Stores results still waiting before the summary or the batch window opens. The flag makes sure
// that they are stored once.
void TFiltrZapasu::ulozVysledkyKdyzTreba()
{
    if (ActiveFilter().MelJsemFiltr) {
        ActiveFilter().MelJsemFiltr = false;
        UlozVyslFiltru();
    }
}

void TFiltrZapasu::ToolButton1Click()
{
    // The switch is dealt with before Pouzij, which puts its question about past matches only
    // while the filter is switched on.
    if (auto* w = EnsureFormAs<TTipyNaVikendOkno>(TipyNaVikendFormNumber); w && !w->PouzitFiltrZapnut())
        w->ZapniPouzitFiltr();
    Pouzij();
}

void TFiltrZapasu::ToolButton5Click()
{
    ulozVysledkyKdyzTreba();
    auto* s = EnsureFormAs<TFFiltSout>(FFiltSoutFormNumber);
    if (!s || !Ses().Data)
        return;
    // The code and name must be set before UdelejSQL runs. Waiting results have been stored above,
    // so they are in the database by then.
    s->KodF = Ses().Data->VratKodFiltru(ActiveFilter().JakyFiltr);
    s->TXTF = ActiveFilter().JakyFiltr;
    s->Show();
    s->UdelejSQL();
}

void TFiltrZapasu::ToolButton2Click()
{
    ulozVysledkyKdyzTreba();
    if (auto* v = EnsureForm(VsechnyFiltryFormNumber))
        v->show();
}

void TFiltrZapasu::ToolButton4Click()
{
    const QString cesta = SaveFileDialog(QStringLiteral("Zapisać"), slozka(), QStringLiteral("Filtry|*.flt"),
                                         UlozitSoubor);
    if (cesta.isEmpty())
        return;
    // Filters live in the filters folder only; the dialog's folder is not kept.
    QString nazev = QFileInfo(cesta).fileName();
    // "liga" becomes "liga.flt", while "LIGA.FLT" is left alone because the comparison ignores
    // letter case.
    if (!nazev.endsWith(QStringLiteral(".flt"), Qt::CaseInsensitive))
        nazev += QStringLiteral(".flt");
    if (!PlatnyNazevSouboru(StripExtension(nazev))) {
        MessageDlg(QStringLiteral("Název filtru \"%1\" nelze použít.").arg(nazev), mtError, {mbOK});
        return;
    }
    QString chyba;
    if (!UlozFiltr(slozka() + QLatin1Char('/') + nazev, ActiveFilter(), &chyba)) {
        MessageDlg(QStringLiteral("Filtr se nepodařilo uložit.\n%1").arg(chyba), mtError, {mbOK});
        return;
    }
    // The name and the unsaved mark change only after the file has been written, so a failed save
    // leaves the filter marked as changed. NactiFiltry comes last because it reads the name from
    // the settings.
    TFilterModel& f = ActiveFilter();
    f.JakyFiltr = nazev;
    f.ZmenaHodnot = false;
    Ses().Settings.FiltrZap = nazev;
    UlozitSoubor = nazev;
    ZobrazNazevFiltru();
    NactiFiltry();
}

void TFiltrZapasu::ToolButton7Click()
{
    const QString otazka = QStringLiteral("Opravdu chcete vymazat filtr \"%1\" ?").arg(BFiltr->text());
    if (MessageDlg(otazka, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const QString cesta = FileInFiltersFolder(slozka(), Ses().Settings.FiltrZap);
    // A file that is already gone is no error; the message appears only when removing an existing
    // one fails.
    if (!cesta.isEmpty() && QFileInfo::exists(cesta) && !QFile::remove(cesta))
        MessageDlg(QStringLiteral("Filtr \"%1\" se nepodařilo smazat.").arg(BFiltr->text()), mtError, {mbOK});
    NactiFiltry();
    // The first filter of the menu, in a group's submenu when a group stands first.
    for (QAction* a : MFiltry->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu()) {
            const auto sub = a->menu()->actions();
            // A group whose filters have no files gives an empty submenu, so the search goes on to
            // the next entry. If the menu holds no filter, none is chosen.
            if (sub.isEmpty())
                continue;
            FiltrClick(sub.first());
        } else {
            FiltrClick(a);
        }
        // FiltrClick has loaded one filter, and going on would load the others one after another.
        break;
    }
}

void TFiltrZapasu::ToolButton6Click() { zui::requestHelp(NapovedaFiltru); }

void TFiltrZapasu::ToolButton3Click()
{
    // The summary parts its lines by a carriage return alone.
    MessageDlg(ZobrazSummary().replace(QLatin1Char('\r'), QLatin1Char('\n')), mtInformation, {mbOK});
}

}  // namespace filtry

void RegisterFiltrZapasu()
{
    // Registers how to build the form; the window itself is made when the registry first needs it.
    RegisterFormFactory(FiltrZapasuFormNumber, [] { return new filtry::TFiltrZapasu; });
}
