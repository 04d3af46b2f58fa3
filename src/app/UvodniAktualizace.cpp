// The main window and the update service: the internet test and the time of the last published
// results update, thin members over the download window's functions; the short update run and
// the odds update with the main window's parts of them.
#include "app/Uvodni.h"

#include "domain/exchange/Automatika.h"
#include "domain/exchange/ZkracenaAkt.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/text/Warn.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/Changes.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "store/TableUtils.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/IntAkt.h"
#include "ui/exchange/Pakovani.h"
#include "ui/exchange/NecoNove.h"
#include "ui/exchange/PrAkt.h"
#include "ui/web/WebWindows.h"
#include "ui/offer/OfferWindows.h"
#include "ui/tickets/TicketWindows.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QCoreApplication>
#include <QLabel>
#include <QNetworkInformation>
#include <QSystemTrayIcon>
#include <QTreeView>

bool TUvod::IsConnected()
{
    try {
        // instance() stays null until a backend has been loaded, so the first call loads one and
        // later calls reuse it.
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadDefaultBackend();
        const QNetworkInformation* ni = QNetworkInformation::instance();
        // No backend, or one that does not know: counted as connected, the download decides.
        return !ni || ni->reachability() != QNetworkInformation::Reachability::Disconnected;
    } catch (...) {
        WarnIgnored("IsConnected");
        return false;
    }
}

// The cheap local test goes first, so a machine known to be offline neither creates the download
// window nor waits for TestPripojeni. A download window that cannot be had counts as not
// connected.
bool TUvod::Connected(const QString& Jak)
{
    try {
        if (!IsConnected())
            return false;
        auto* v = EnsureFormAs<TVyslInternet>(VyslInternetFormNumber);
        return v && TestPripojeni(*v, Ses(), Jak, Spusteni);
    } catch (...) {
        WarnIgnored("Connected");
        return false;
    }
}

void TUvod::KdyPoslAkt()
{
    if (auto* v = EnsureFormAs<TVyslInternet>(VyslInternetFormNumber))
        ObnovPosledniAktualizaci(*v, Ses(), LPoslAkt);
}

// ---- the short update and the odds update ----

namespace {
}

// The progress window is created on first use and reused by later runs. Until then PrubehAkt is
// null, which is why the callbacks below test it before touching it.
TPrubehAkt& TUvod::Prubeh()
{
    if (!PrubehAkt)
        PrubehAkt = new TPrubehAkt(this);
    return *PrubehAkt;
}

// Builds the callbacks through which an update run reaches this window and the download window.
// Several capture this, so the returned set must not outlive the main window.
TKrokyAktualizace TUvod::KrokyAktualizace()
{
    TKrokyAktualizace k;
    // The progress window's stop ends a download as well as the run.
    k.Stahni = [this](const QString& Adresa, const QString& Kam) {
        auto* v = EnsureFormAs<TVyslInternet>(VyslInternetFormNumber);
        if (!v)
            return false;
        // The stop test is set for this one download and cleared right after it, so that a later
        // download started elsewhere is not tied to this progress window.
        v->StopOkna = [this] { return PrubehAkt && PrubehAkt->Stopka(); };
        const bool ok = v->StahniSOubor(Adresa, Kam);
        v->StopOkna = nullptr;
        return ok;
    };
    // Looks up an existing window instead of ensuring one: asking for the reason of a failure
    // should not create the download window. Without it the reason is empty.
    k.DuvodChyby = [] {
        auto* v = ExistingFormAs<TVyslInternet>(VyslInternetFormNumber);
        return v ? v->DuvodChyby() : QString();
    };
    // While NeaktualizujUvodniOkno is up, NatipujSouteze neither refreshes the season table nor
    // closes the progress window. Skonci takes the flag down again.
    k.Zacni = [this] {
        NeaktualizujUvodniOkno = true;
        if (auto* p = EnsureFormAs<TPakovaniS>(PakovaniFormNumber))
            p->KodyNemam.clear();
    };
    k.Skonci = [this] { NeaktualizujUvodniOkno = false; };
    // An installed StahniKompletni has priority over the form-based Stahni. With neither available
    // the step stays empty, and ZjistiUpdates tests for that.
    if (StahniKompletni)
        k.KompletniAktualizace = StahniKompletni;
    else if (FormFactoryRegistered(AktualizaceVysledkuFormNumber))
        k.KompletniAktualizace = [this](int Dni) { Stahni(Dni); };
    k.Prepocet = [this](TPrubehAktualizace& P) { PrepocetPoAktualizaci(P); };
    // Tickets are not evaluated while their list is open on screen; a list that exists but is
    // hidden does not prevent it.
    k.VyhodnotTikety = [] {
        const auto* tikety = dynamic_cast<QWidget*>(ExistingForm(SeznamTiketuFormNumber));
        if (tikety && tikety->isVisible())
            return;
        SetWaitCursor();
        // The destructor puts the cursor back on leaving the scope, also when the evaluation
        // throws.
        struct TZpet {
            ~TZpet() { SetDefaultCursor(); }
        } zpet;
        int ano = 0, ne = 0, tAno = 0, tNe = 0, chyby = 0;
        double zisk = 0;
        QString chyba;
        Ses().RequireData().VyhodnotitTikety(ano, ne, tAno, tNe, zisk, chyby, chyba);
    };
    // A failure in ZmenaSouteze is caught on its own, so the steps after it still run and
    // listeners still get oddsChanged.
    k.Dokonceno = [this] {
        try {
            ZmenaSouteze();
        } catch (...) {
            WarnIgnored("ZmenaSouteze");
        }
        if (auto* nabidka = ExistingFormAs<TTipyNaVikendOkno>(TipyNaVikendFormNumber))
            nabidka->PovolDotaz(true);
        if (TrIcon)
            TrIcon->hide();
        emit Ses().Changed.oddsChanged();
    };
    return k;
}

// Tips first, then PredTabulkami, then the tables. Both batches get false, so they take just the
// seasons whose marks show work to do. The sport list stands at its first entry meanwhile: with
// index 3 chosen, the run goes with 0 and 3 is set again at the end.
void TUvod::NatipujAPrepocitej(const std::function<void()>& PredTabulkami)
{
    const int sport = CBSport ? CBSport->currentIndex() : -1;
    if (CBSport && CBSport->count() > 0) {
        CBSport->setCurrentIndex(0);
        CBSportChange();
    }
    // Lets the pending repaints of the switched list through before the long batch begins.
    QCoreApplication::processEvents();
    NatipujSouteze(false);
    if (PredTabulkami)
        PredTabulkami();
    SpocitejTabulky(true, false);
    if (Ses().Data)
        Ses().Data->ZmenTab = true;
    // The count is tested anew because the list may have changed during the run; an index that no
    // longer fits is not restored.
    if (CBSport && sport >= 0 && sport < CBSport->count()) {
        CBSport->setCurrentIndex(sport);
        CBSportChange();
    }
}

void TUvod::VyberPrvniUzel()
{
    try {
        if (Zobrazeni && Zobrazeni->model() && Zobrazeni->model()->rowCount() > 0)
            Zobrazeni->setCurrentIndex(Zobrazeni->model()->index(0, 0));
    } catch (...) {
        WarnIgnored("VyberPrvniUzel");
    }
}

// Both marks are read before either is cleared, the recomputation runs with them off, and the
// values read are put back afterwards. A missing action counts as unchecked.
void TUvod::PrepocetPoAktualizaci(TPrubehAktualizace& P)
{
    const bool jenKursy = MJenKursy && MJenKursy->isChecked();
    const bool jenAktKursy = MJenAktKursy && MJenAktKursy->isChecked();
    if (MJenKursy)
        MJenKursy->setChecked(false);
    if (MJenAktKursy)
        MJenAktKursy->setChecked(false);
    // Passed as a callback so that the text changes between the tipping and the tables, not before
    // both.
    NatipujAPrepocitej([&P] { P.CoTed(QStringLiteral("Přepočítání tabulek ...")); });
    VyberPrvniUzel();
    if (MJenKursy)
        MJenKursy->setChecked(jenKursy);
    if (MJenAktKursy)
        MJenAktKursy->setChecked(jenAktKursy);
}

// NeAktTipy is up just for the recomputation, in which CBSportChange may already run; the call
// after it repeats the change with the flag down. SkoncenaAkt is set last, even when the flush
// failed.
void TUvod::PrepocetPoNacteni()
{
    NeAktTipy = true;
    NatipujAPrepocitej({});
    NeAktTipy = false;
    CBSportChange();
    SetWaitCursor();
    try {
        FlushMainTables(Ses());
    } catch (...) {
        WarnIgnored("FlushMainTables");
    }
    SetDefaultCursor();
    VyberPrvniUzel();
    ZmenaSouteze();
    SkoncenaAkt = true;
}

// Saves the text of the last-update label as the status in old_changes.dat, or an empty string
// without the label, and then resets the label's style.
void TUvod::PoZkraceneAktualizaci()
{
    IniFile stare(Ses().Folders.UpdatesDownload + QStringLiteral("/old_changes.dat"));
    stare.writeString(QStringLiteral("Naposledy"), QStringLiteral("status"), LPoslAkt ? LPoslAkt->text() : QString());
    stare.save();
    if (TrIcon)
        TrIcon->hide();
    if (LPoslAkt)
        LPoslAkt->setStyleSheet(QString());
}

void TUvod::ZjistiUpdates(bool Vynutit)
{
    TPrubehAkt& p = Prubeh();
    TKrokyAktualizace kroky = KrokyAktualizace();
    // Has to come before kroky is moved into the run. The progress window's callback takes no
    // argument, so the number of days, 7, is bound here; an empty step gives an empty callback.
    p.KompletniAktualizace = kroky.KompletniAktualizace
        ? std::function<void()>([k = kroky.KompletniAktualizace] { k(7); })
        : nullptr;
    TZkracenaAktualizace beh(Ses(), p, std::move(kroky));
    try {
        beh.Spust(Vynutit);
    } catch (const std::exception& e) {
        // A run that broke leaves the progress window saying so; the main window refreshes again.
        qWarning("ZjistiUpdates: %s", e.what());
        p.CoTed(QStringLiteral("Chyba"));
    }
}

// The selected bookmakers are checked before the progress window is fetched, so an empty selection
// ends with the message alone.
void TUvod::XMLKursy()
{
    const QSet<int> kancelare = KancelareProUpdate(Ses());
    if (kancelare.isEmpty()) {
        ShowMessage(QStringLiteral("Nie wybrano żadnego bukmachera. Patrz Menu / Konfiguracja / Update."));
        return;
    }
    TPrubehAkt& p = Prubeh();
    TZkracenaAktualizace beh(Ses(), p, KrokyAktualizace());
    try {
        beh.SpustKurzy(kancelare);
    } catch (const std::exception& e) {
        qWarning("XMLKursy: %s", e.what());
        p.CoTed(QStringLiteral("Chyba"));
    }
}

bool TUvod::SpustAktualizator(const QString& Program, const QStringList& Argumenty)
{
    // Set before the start because a child process takes over the environment as it is at that
    // moment.
    qputenv("ZONDAL_UPDATE_PID", QByteArray::number(QCoreApplication::applicationPid()));
    if (!SpustProgram || !SpustProgram(Program, Argumenty)) {
        MessageDlg(QStringLiteral("Program pro aktualizaci nelze spustit."), mtError, {mbOK});
        return false;
    }
    // Reached once the updater has started. CloseWithoutAsking must be set before Close; if the
    // start fails, the program keeps running and its state is untouched.
    UlozINI();
    Ses().Run.CloseWithoutAsking = true;
    Close();
    return true;
}

// ---- the automatic update scheduler ----

bool TUvod::Automatika()
{
    TKrokyAutomatiky k;
    k.Konci = [] { return Ses().Run.Closing; };
    k.StahniZmeny = [] {
        auto* v = EnsureFormAs<TVyslInternet>(VyslInternetFormNumber);
        // The target folder may not exist yet, and mkpath also creates its missing parents.
        QDir().mkpath(Ses().Folders.UpdatesDownload);
        return v && v->StahniSOubor(ZakladSluzby(Ses()) + QStringLiteral("/updates/changes.aspx"),
                                    Ses().Folders.UpdatesDownload + QStringLiteral("/changes.dat"));
    };
    k.UkazNovinky = [](const QString& Adresa) {
        auto* w = dynamic_cast<TWWWInfoOkno*>(CreateFormAnew(WWWInfoFormNumber));
        if (!w)
            return;
        w->UkazInfo(false, Adresa);
        if (auto* okno = dynamic_cast<QWidget*>(w)) {
            okno->setWindowTitle(QStringLiteral("Novinky"));
            okno->show();
        }
    };
    k.Nacist = [this](const QString& Text) {
        if (!NecoNove)
            NecoNove = new TFNecoNove(Ses(), this);
        NecoNove->LTXT->setText(Text);
        return NecoNove->Nacist();
    };
    // Through the service hook, as every other caller of the short update outside the main window.
    k.ZjistiUpdates = [] {
        if (SluzbaAktualizaci.ZjistiUpdates)
            SluzbaAktualizaci.ZjistiUpdates(false);
    };
    k.PoNacteni = [this] {
        // A progress window left open is closed after the load and the time goes to the status
        // label; if it is not visible, the label keeps its text.
        if (PrubehAkt && PrubehAkt->isVisible()) {
            PrubehAkt->close();
            if (LStav)
                LStav->setText(QStringLiteral("Update: ") + ztext::fromDayNumber(Now()).toString(QStringLiteral("hh:mm")));
        }
    };
    // Kept for Stahni, which hands it to the download window as AutoSoubor.
    k.MesicniSoubor = [this](const QString& Soubor) { MesicSoubor = Soubor; };
    // The leading :: is needed because this member hides the free function of the same name.
    return ::Automatika(Ses(), k, LimitAktualizace, SledujuLimitAktualizace);
}

void TUvod::Stahni(int Kolik)
{
    auto* v = EnsureFormAs<TVyslInternet>(VyslInternetFormNumber);
    if (!v)
        return;
    // The values must be in place before ShowModal, which returns when the window closes.
    // Automaticky is dropped afterwards so that a later opening by hand does not start as
    // automatic.
    v->AutoSoubor = MesicSoubor;
    v->Automaticky = true;
    v->KolikDni = Kolik;
    if (!v->isVisible())
        v->ShowModal();
    v->Automaticky = false;
}
