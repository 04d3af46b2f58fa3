/*
 * Builds the browser window and tracks when its page has loaded. Jdi clears Stazeno and starts the
 * timer Cas; the browser's progress or quit signal, the time-out or the closing of the window sets
 * the flag again, and the wait functions at the end run the event loop until then. IDTiketu
 * separates the two roles: -1 is a general window, while a live one starts at 0 and later holds a
 * ticket's code. It decides what the timer does and which form number is released on closing. The
 * waits follow the windows recorded in TWebOkna, not one passed to them.
 */
#include "ui/web/wwwin.h"

#include "domain/exchange/IntAkt.h"
#include "domain/exchange/NovyProgram.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/web/WebView.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/common/UrlLblU.h"
#include "ui/common/WindowPlacement.h"
#include "ui/web/kontrolaTiketu.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The maker's site as the caption names it, and the live-score sources' home pages.
constexpr const char* MakerSiteName = "www.zondal.cz";
constexpr const char* LivesportHome = "https://www.livesport.cz/";
constexpr const char* SynotTipLiveHome = "https://live.synottip.cz/";
// Entries 1..1500 (entry 0 unused).
constexpr int TikTableSize = 1501;

// The panel starts hidden, so it takes no room in the window's layout until some code shows it.
QWidget* topPanel(QWidget* parent, const char* name)
{
    auto* p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setVisible(false);
    return p;
}

// Events are handled between the tests, so windows can be closed or replaced during the wait. The
// condition must therefore look its objects up afresh in each pass instead of keeping plain
// pointers to them.
void waitLoop(const std::function<bool()>& goOn)
{
    while (goOn()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

}  // namespace

TWebOkna& WebOkna(Session& S) { return S.Cache<TWebOkna>(); }

std::function<bool(const QString&, const QStringList&, const QString&)> SpustProhlizec =
    [](const QString& program, const QStringList& args, const QString& folder) {
        // True means only that the program was started; it runs on by itself and its later fate is
        // not reported.
        return QProcess::startDetached(program, args, folder);
    };
std::function<void(const QString&)> InovujEXE;
std::function<bool(const QString&, const QString&)> StahniSoubor;

TWWWInfo::TWWWInfo(Session& S, bool Live, QWidget* parent) : TForm(parent), S_(S)
{
    setObjectName(QStringLiteral("WWWInfo"));
    setWindowFlag(Qt::Tool);
    setCaption(QStringLiteral("Strony w internecie"));
    // Freeing is left to FormClose, which asks for it with caFree.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(575, 442);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    PLinks = topPanel(this, "PLinks");
    auto* pl = new QHBoxLayout(PLinks);
    DBGrid1 = new DataGrid(PLinks);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Without a database the table stays unset, and eventFilter then does not try to open it.
    TabLinks.setDatabase(S_.Data ? &S_.Data->DBZon : nullptr);
    TabLinks.setTableName(QStringLiteral("WebLinks"));
    TabLinks.setOwner(this);
    DBGrid1->setColumns({{QStringLiteral("URL"), QStringLiteral("URL"), 400, Qt::AlignLeft, true, false, {}}});
    DBGrid1->setEditable(true);
    PLinks->installEventFilter(this);
    SpeedButton1 = new QToolButton(PLinks);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    pl->addWidget(DBGrid1, 1);
    pl->addWidget(SpeedButton1);
    v->addWidget(PLinks);

    PanOdkaz = topPanel(this, "PanOdkaz");
    auto* po = new QHBoxLayout(PanOdkaz);
    po->setContentsMargins(4, 2, 4, 2);
    SpeedButton2 = new QToolButton(PanOdkaz);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Změna odkazu"));
    SpeedButton2->setAutoRaise(true);
    po->addWidget(SpeedButton2);
    po->addStretch();
    v->addWidget(PanOdkaz);

    POdkaz = topPanel(this, "POdkaz");
    auto* pk = new QHBoxLayout(POdkaz);
    URLL = new TUrlLabel(QStringLiteral("Zaregistrujte se u bwin"), QString(), POdkaz);
    URLL->setObjectName(QStringLiteral("URLL"));
    URLL->setStyleSheet(QStringLiteral("font-size: 16px;"));
    pk->addWidget(URLL);
    v->addWidget(POdkaz);

    PStahnout = topPanel(this, "PStahnout");
    PStahnout->setAutoFillBackground(true);
    PStahnout->setStyleSheet(QStringLiteral("#PStahnout { background-color: #666666; }"));
    PStahnout->setFixedHeight(36);
    BStahnout = new QPushButton(QStringLiteral("Stáhnout novou verzi Zondalu"), PStahnout);
    BStahnout->setObjectName(QStringLiteral("BStahnout"));
    BStahnout->resize(220, 26);
    // The panel has no layout, so the button is placed by hand; centreDownloadButton later
    // corrects the x of 0.
    BStahnout->move(0, 5);
    v->addWidget(PStahnout);

    Zobraz = new zweb::WebView(this);
    Zobraz->setObjectName(QStringLiteral("Zobraz"));
    // A confirm of a bookmaker's page waits for its OK (StiskniTlacitkoTipsport) as the old
    // browser's message box did, but never blocks the program; unanswered it is cancelled.
    Zobraz->setConfirmPolicy(zweb::ConfirmPolicy::Hold);
    Zobraz->setConfirmHoldMs(10000);
    v->addWidget(Zobraz, 1);

    PanTiket = new QWidget(this);
    PanTiket->setObjectName(QStringLiteral("PanTiket"));
    PanTiket->setFixedHeight(51);
    auto* pt = new QHBoxLayout(PanTiket);
    pt->setContentsMargins(2, 2, 2, 2);
    Panel2 = new QWidget(PanTiket);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The button with the live check's messages beside it (up to three lines).
    auto* p2 = new QHBoxLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    BLive = new QPushButton(QStringLiteral("SynotTip"), Panel2);
    BLive->setObjectName(QStringLiteral("BLive"));
    AA = new QLabel(Panel2);
    AA->setObjectName(QStringLiteral("AA"));
    AA->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = AA->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    AA->setFont(small);
    p2->addWidget(BLive, 0, Qt::AlignTop);
    p2->addWidget(AA, 1);
    News = new QLabel(PanTiket);
    News->setObjectName(QStringLiteral("News"));
    pt->addWidget(Panel2, 1);
    pt->addWidget(News, 1);
    v->addWidget(PanTiket);

    Cas = new QTimer(this);
    Cas->setObjectName(QStringLiteral("Cas"));
    // One minute. The timer is a repeating one, but CasTimer stops it first, so each further run
    // has to be armed again.
    Cas->setInterval(60000);

    TikDom.assign(TikTableSize, 0);
    TikIDZapas.assign(TikTableSize, 0);
    TikZapTiket.assign(TikTableSize, 0);
    TikIDs.assign(TikTableSize, 0);
    TikIDSS.assign(TikTableSize, {});
    TikChci.assign(TikTableSize, {});
    TikZobraz.assign(TikTableSize, {});
    TikMam.assign(TikTableSize, 0);
    TikVyslo.assign(TikTableSize, 0);

    connect(SpeedButton1, &QToolButton::clicked, this, [] {});
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(BStahnout, &QPushButton::clicked, this, [this] { BStahnoutClick(); });
    connect(BLive, &QPushButton::clicked, this, [this] { BLiveClick(); });
    connect(Cas, &QTimer::timeout, this, [this] { CasTimer(); });
    connect(Zobraz, &zweb::WebView::downloadBegin, this, [this] { ZobrazDownloadBegin(); });
    connect(Zobraz, &zweb::WebView::progressChange, this, [this](int p, int m) { ZobrazProgressChange(p, m); });
    connect(Zobraz, &zweb::WebView::quitRequested, this, [this] { ZobrazQuit(); });

    // Has to follow the creation of the widgets, as it hides PanTiket, and to precede the choice
    // of role, as it resets IDTiketu to -1. Called later, it would turn a live window into a
    // general one.
    FormCreate();
    if (Live) {
        IDTiketu = 0;   // the live ticket sets its code
        WebOkna(S_).LiveScoreWindow = this;
    } else {
        WebOkna(S_).WebPageWindow = this;
    }
}

// Repeats the stops of FormClose for a window that is destroyed without having been closed.
TWWWInfo::~TWWWInfo()
{
    stopBrowser();
    Cas->stop();
    Stazeno = true;
}

void TWWWInfo::FormCreate()
{
    NovaVerze = false;
    Stahnout = false;
    IDTiketu = -1;
    PanTiket->setVisible(false);
    CenterFormOnScreen(this);
    // A stored placement wins over the centring.
    setPlacementStore(&ConfigPlacement(), QStringLiteral("WWWInfo"));
}

void TWWWInfo::FormShow()
{
    Pocitam = 0;
    Stahnout = false;
    // NovaVerze has to be set before the window is shown, because the download panel is switched
    // on or off only here.
    PStahnout->setVisible(NovaVerze);
    BStahnout->setEnabled(static_cast<bool>(InovujEXE));
    BStahnout->setToolTip(InovujEXE ? QString() : QStringLiteral("Aktualizace programu zatím není k dispozici."));
    if (NovaVerze)
        centreDownloadButton();
}

void TWWWInfo::FormActivate()
{
    if (PStahnout->isVisible())
        centreDownloadButton();
}

bool TWWWInfo::eventFilter(QObject* watched, QEvent* event)
{
    // The links grid reads its table only once its panel is shown.
    if (watched == PLinks && event->type() == QEvent::Show && !TabLinks.active() && S_.Data) {
        // Caught here because Qt does not support exceptions that leave an event handler.
        try {
            TabLinks.open();
            DBGrid1->setTable(&TabLinks);
        } catch (const std::exception& e) {
            MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
        }
    }
    return TForm::eventFilter(watched, event);
}

void TWWWInfo::centreDownloadButton()
{
    // A panel that has no width yet is replaced by the window's own width. At 575 the button, 220
    // wide, goes to x 177.
    const int w = PStahnout->width() > 0 ? PStahnout->width() : width();
    BStahnout->move((w - BStahnout->width()) / 2, BStahnout->y());
}

void TWWWInfo::FormClose(TCloseAction& action)
{
    if (KontrolaTiketu && KontrolaTiketu->isVisible()) {
        KontrolaTiketu->Close();   // a placement waiting on it takes this as a cancel
        KontrolaTiketu->deleteLater();
    }
    PanOdkaz->setVisible(false);
    POdkaz->setVisible(false);
    Silent = true;
    action = caFree;
    // The test is for -1, not for <= 0 as in the timer code: a live window with no ticket yet has
    // 0 and must still release its own number.
    if (IDTiketu == -1)
        OdznacFormular(WWWInfoFormNumber);
    else
        OdznacFormular(LiveScoreFormNumber);
    // The timer stops first so that no time-out reaches the closing window; the flag then tells
    // anything waiting for a page that the load is over.
    Cas->stop();
    Stazeno = true;
    stopBrowser();
}

void TWWWInfo::stopBrowser()
{
    if (Zobraz)
        Zobraz->stop();
}

bool TWWWInfo::Busy() const { return Zobraz->isBusy(); }

// Starting a running timer restarts it, so the time-out counts from the latest download: with
// downloads beginning at 0 and 40 seconds it comes at 100, not at 60. A window with a live ticket
// is left out, because there the timer schedules the ticket check.
void TWWWInfo::ZobrazDownloadBegin()
{
    if (IDTiketu <= 0) {
        Cas->setInterval(Cas->interval() > 0 ? Cas->interval() : 60000);
        Cas->start();
    }
}

void TWWWInfo::ZobrazProgressChange(int Progress, int ProgressMax)
{
    // Full progress alone is not enough: a browser that is still busy leaves the flag and the
    // time-out as they are.
    if (Progress == ProgressMax && !Busy()) {
        Stazeno = true;
        Cas->stop();
    }
}

void TWWWInfo::ZobrazQuit()
{
    Cas->stop();
    Stazeno = true;
}

void TWWWInfo::CasTimer()
{
    Cas->stop();
    // A hidden window needs no flag set, as the wait functions end by themselves once it is not
    // visible.
    if (S_.Run.Closing || !isVisible())
        return;
    if (IDTiketu <= 0) {
        // On a time-out the page is declared loaded and the load broken off, so that a wait can
        // end. Stazeno therefore means that waiting is over, not that the page came complete.
        Stazeno = true;
        stopBrowser();
    } else {
        // The live-score window: the check repeats while items are open.
        KontrolaTik();
    }
}

void TWWWInfo::Jdi(const QString& Url, bool Cekat)
{
    if (Cekat) {
        // Cleared before navigating, so that a signal sent during navigate is not overwritten.
        // Without Cekat the flag keeps its old value, and a wait begun afterwards may take the
        // previous page's state for the new one's.
        Stazeno = false;
        Cas->start();
    }
    Zobraz->navigate(Url);
}

void TWWWInfo::Naviguj(const QString& Url)
{
    Silent = true;
    Jdi(Url);
}

void TWWWInfo::OtevriVProhlizeci(const QString& Url)
{
    const QString program = S_.Settings.JakyProhlizec;
    if (SpustProhlizec && !program.isEmpty())
        SpustProhlizec(program, {Url}, QFileInfo(program).absolutePath());
    // Closing is put off to the next event-loop turn, since the caller may still be using the
    // window; if it is destroyed before that, the call is dropped. The window closes even when no
    // browser program is set and nothing was started.
    QTimer::singleShot(0, this, [this] { Close(); });
}

// With Aktual the embedded browser ignores Url and loads the service's own page. Otherwise
// NovaVerze keeps the page in this window even if the external browser is preferred, because the
// download button is here.
void TWWWInfo::UkazInfo(bool Aktual, const QString& Url)
{
    if (Aktual) {
        if (S_.Settings.UzijProhlizec) {
            OtevriVProhlizeci(Url);
            return;
        }
        Jdi(HostSluzby(S_) + QStringLiteral("/prubeh_akt.aspx"));
        setCaption(QString::fromLatin1(MakerSiteName));
        return;
    }
    if (!S_.Settings.UzijProhlizec || NovaVerze) {
        Jdi(Url);
        setCaption(QStringLiteral("Zondal 9"));
    } else {
        OtevriVProhlizeci(Url);
    }
}

void TWWWInfo::UkazURL()
{
    if (S_.Settings.UzijProhlizec) {
        OtevriVProhlizeci(URL);
        return;
    }
    // Links are stored without their scheme.
    const bool hasScheme = URL.contains(QStringLiteral("://"));
    Jdi(hasScheme ? URL : QStringLiteral("http://") + URL);
    setCaption(URL);
}

void TWWWInfo::BLiveClick()
{
    // This opens a second, general window and leaves the live one alone. It becomes the Session's
    // WebPageWindow, so CekejNaStranku follows it from now on.
    TWWWInfo* w = NoveWebPageWindow(S_);
    const bool livesport = S_.Settings.LiveTiket == 1;
    w->setCaption(livesport ? QStringLiteral("Livesport") : QStringLiteral("Synot Tip"));
    w->Show();
    // Set after Show, so this fixed place replaces the one the window was shown at.
    w->setGeometry(0, 50, 800, 700);
    w->Silent = false;
    w->Jdi(QString::fromLatin1(livesport ? LivesportHome : SynotTipLiveHome));
}

void TWWWInfo::SpeedButton2Click()
{
    // A links window that already exists is only brought forward and keeps the object it was
    // showing.
    if (QWidget* shown = ExistingForm(OdkazyIntFormNumber)) {
        shown->show();
        shown->raise();
        return;
    }
    // Null both when no window could be made and when it does not implement the interface. The
    // fields are filled before Zobraz, which relies on them.
    auto* o = dynamic_cast<TOdkazyIntOkno*>(EnsureLinksWindow());
    if (!o)
        return;
    o->Co = ExtOdkazCo;
    o->Kod = ExtOdkazKod;
    o->Titul = ExtOdkazTXT;
    o->Zobraz(false);
}

void TWWWInfo::BStahnoutClick()
{
    Stahnout = true;
    // Closing frees this window at the next event-loop turn, and the question and the download
    // below run event loops: nothing of the window is used after this line.
    Session& S = S_;
    Close();
    if (MessageDlg(QStringLiteral("Chcete novou verzi stahnout a nainstalovat?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    QDir().mkpath(S.Folders.Update);
    const QString soubor = S.Folders.Update + QStringLiteral("/_zondal9.exe");
    // An earlier download is removed first, so that it is not mistaken for the new one.
    QFile::remove(soubor);
    // A program file comes only from a safe address, as every other program update does.
    const QString adresa = AdresaProgramu(S);
    // The order matters: the address is checked before anything is fetched, and each hook is
    // tested before its call, because calling an empty std::function throws. A failure at any step
    // ends in the same message.
    if (BezpecnaAdresaProgramu(adresa) && StahniSoubor && StahniSoubor(adresa, soubor) && InovujEXE)
        InovujEXE(S.Folders.Update);
    else
        MessageDlg(QStringLiteral("CHYBA - nelze stahnout soubor"), mtError, {mbOK});
}

// The window is looked up in each pass, so a newer general window takes over the wait and a closed
// one ends it. Start a load first: in a new window Stazeno is false and the timer is not running,
// so the wait would last until the window is closed or hidden.
void CekejNaStranku(Session& S)
{
    waitLoop([&S] {
        TWWWInfo* w = WebOkna(S).WebPageWindow;
        return FormularVytvoren(WWWInfoFormNumber) && w && w->isVisible() && (w->Busy() || !w->Stazeno);
    });
}

void WaitForLivePage(Session& S)
{
    waitLoop([&S] {
        TWWWInfo* w = WebOkna(S).LiveScoreWindow;
        return FormularVytvoren(LiveScoreFormNumber) && w && w->isVisible() && (w->Busy() || !w->Stazeno);
    });
}

TWWWInfo* NoveWebPageWindow(Session& S)
{
    // The constructor records the window in TWebOkna; an older general window stays open but is no
    // longer the one waited for. Marking the number is done here because the window is made
    // directly, not through the registered factory.
    auto* w = new TWWWInfo(S);
    OznacFormular(WWWInfoFormNumber);
    return w;
}

void RegisterWWWInfoForms()
{
    // Ses() is evaluated when a window is made, not at registration, so no Session is needed yet
    // at this point.
    RegisterFormFactory(WWWInfoFormNumber, [] { return new TWWWInfo(Ses()); });
    RegisterFormFactory(LiveScoreFormNumber, [] { return new TWWWInfo(Ses(), true); });
}
