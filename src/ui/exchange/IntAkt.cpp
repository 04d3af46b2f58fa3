/*
 * Downloads the files of the update service and keeps the proxy settings used for it. The
 * downloads here go through StahniSOubor, which lets one run at a time (JsemTu) and leaves its
 * outcome in Posledni, from which DuvodChyby words the reason of a failure. A version check
 * fetches the change list when it is due and compares the announced version; UdelejUpdate then
 * either opens the news page or downloads the program file and passes it to InovujProgram.
 * Downloads read the proxy from H, so NastavProxy has to follow each change of Proxy.
 */
#include "ui/exchange/IntAkt.h"

#include "domain/exchange/ChybySite.h"
#include "domain/exchange/NovyProgram.h"
#include "domain/exchange/Pakovani.h"
#include "ui/exchange/AktVysl.h"
#include "ui/exchange/NovyEXE.h"
#include "ui/web/WebWindows.h"

#include "platform/ini/IniFile.h"
#include "platform/net/Download.h"
#include "platform/net/SecretStore.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/Rusit.h"
#include "ui/exchange/ProxySrv.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString sProxy = QStringLiteral("Proxy server");

// Ends a download of the window whatever happens on the way.
struct TBehStahovani {
    // A reference to the window's own flag, so the destructor clears it on an early return or an
    // exception too. Left true, it would make StahniSOubor refuse later downloads.
    bool& jsemTu;
    explicit TBehStahovani(bool& b) : jsemTu(b)
    {
        jsemTu = true;
        SetWaitCursor();
    }
    ~TBehStahovani()
    {
        jsemTu = false;
        SetDefaultCursor();
    }
};

}  // namespace

TVyslInternet::TVyslInternet(Session& S, znet::SecretStore& hesla, QWidget* parent)
    : TForm(parent), S_(S), hesla_(hesla)
{
    setObjectName(QStringLiteral("VyslInternet"));
    setCaption(QStringLiteral("Wgranie wyników z Internetu"));
    auto* box = new QVBoxLayout(this);
    auto* horni = new QHBoxLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("Proxy"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    horni->addWidget(SpeedButton1);
    horni->addStretch(1);
    box->addLayout(horni);
    vytvorStranky();
    box->addWidget(Str, 1);
    PanExe = new QWidget(this);
    PanExe->setObjectName(QStringLiteral("PanExe"));
    auto* exe = new QHBoxLayout(PanExe);
    exe->setContentsMargins(0, 0, 0, 0);
    Button2 = new QPushButton(QStringLiteral("Wgrać nową wersje pliku Zondal.exe"), PanExe);
    Button2->setObjectName(QStringLiteral("Button2"));
    exe->addWidget(Button2);
    exe->addStretch(1);
    PanExe->hide();
    box->addWidget(PanExe);
    Info = new QStatusBar(this);
    Info->setObjectName(QStringLiteral("Info"));
    Info->setSizeGripEnabled(false);
    const int sirky[3] = {120, 170, 50};
    for (int i = 0; i < 3; ++i) {
        InfoPanel[i] = new QLabel(Info);
        InfoPanel[i]->setObjectName(QStringLiteral("InfoPanel%1").arg(i));
        InfoPanel[i]->setFixedWidth(sirky[i]);
        Info->addWidget(InfoPanel[i]);
    }
    BStop = new QPushButton(QStringLiteral("Stop"), Info);
    BStop->setObjectName(QStringLiteral("BStop"));
    BStop->hide();
    Info->addPermanentWidget(BStop);
    box->addWidget(Info);
    resize(640, 460);
    // The button only raises the shared flag; the running download notices it in its progress and
    // cancelled callbacks.
    connect(BStop, &QPushButton::clicked, this, [] { CancelBox().Zruseno = true; });
    connect(SpeedButton1, &QPushButton::clicked, this, &TVyslInternet::SpeedButton1Click);
    connect(Button2, &QPushButton::clicked, this, &TVyslInternet::Button2Click);
    // An exception while reading the settings costs only the proxy: it is logged and the window
    // still opens.
    try {
        nactiProxy();
        NastavProxy();
    } catch (...) {
        qWarning("TVyslInternet: proxy settings not read");
    }
    FormCreate();
}

TVyslInternet::~TVyslInternet()
{
    OdznacFormular(VyslInternetFormNumber);
}

void TVyslInternet::FormShow()
{
    NacitatKursy->setChecked(S_.Settings.NacitatKursy);
    setCaption(QStringLiteral("Stažení výsledků z Internetu"));
    Slozky->hide();
    PanExe->hide();
    JsemTu = false;
    PouzitFiltr->setChecked(S_.Cache<TStavRozpakovani>().PouzitF);
    // Only a window that is too low grows: a height of 360 becomes 361, 361 stays, and the width
    // is kept.
    if (height() <= 360)
        resize(width(), 361);
    TimerAktivuj->start();
}

void TVyslInternet::FormActivate()
{
    NHrace->setChecked(S_.Settings.AktHrace);
}

void TVyslInternet::nactiProxy()
{
    IniFile ini(S_.Folders.ConfigFile);
    Proxy.Pouzit = ini.readBool(sProxy, QStringLiteral("Pouzit"), false);
    Proxy.Host = ini.readString(sProxy, QStringLiteral("Host"));
    Proxy.Port = ini.readInteger(sProxy, QStringLiteral("Port"), 80);
    Proxy.UserName = ini.readString(sProxy, QStringLiteral("UN"));
    // A password an older version kept in clear moves to the secret store.
    if (ini.valueExists(sProxy, QStringLiteral("Ps"))) {
        const QString stare = ini.readString(sProxy, QStringLiteral("Ps"));
        // An empty old value is not written, so it cannot replace a password already in the store.
        // The key is deleted in both cases, which makes this a one-time move.
        if (!stare.isEmpty())
            hesla_.write(QString::fromLatin1(KlicHeslaProxy), stare);
        ini.deleteKey(sProxy, QStringLiteral("Ps"));
        ini.save();
    }
    // Read after the move above, so a password moved just now is found. No entry gives an empty
    // password.
    Proxy.Password = hesla_.read(QString::fromLatin1(KlicHeslaProxy)).value_or(QString());
}

void TVyslInternet::ulozProxy()
{
    IniFile ini(S_.Folders.ConfigFile);
    ini.writeBool(sProxy, QStringLiteral("Pouzit"), Proxy.Pouzit);
    ini.writeString(sProxy, QStringLiteral("Host"), Proxy.Host);
    ini.writeInteger(sProxy, QStringLiteral("Port"), Proxy.Port);
    ini.writeString(sProxy, QStringLiteral("UN"), Proxy.UserName);
    ini.deleteKey(sProxy, QStringLiteral("Ps"));
    ini.save();
    // An emptied password has to remove the entry, or nactiProxy would bring the old one back in
    // the next window.
    if (Proxy.Password.isEmpty())
        hesla_.remove(QString::fromLatin1(KlicHeslaProxy));
    else
        hesla_.write(QString::fromLatin1(KlicHeslaProxy), Proxy.Password);
    // The notice appears only for a password that the store cannot keep beyond this run, and
    // upozornenoNaHeslo_ stops it from coming with each save.
    if (!Proxy.Password.isEmpty() && !hesla_.persistent() && !upozornenoNaHeslo_) {
        upozornenoNaHeslo_ = true;
        ShowMessage(QStringLiteral("Heslo serveru proxy nelze uložit do klíčenky systému. Platí jen do ukončení programu."));
    }
}

void TVyslInternet::NastavProxy()
{
    // A proxy that is switched on but has a blank host counts as none, and H is emptied.
    if (Proxy.Pouzit && !Proxy.Host.trimmed().isEmpty())
        H = QNetworkProxy(QNetworkProxy::HttpProxy, Proxy.Host.trimmed(), static_cast<quint16>(Proxy.Port),
                          Proxy.UserName, Proxy.Password);
    else
        H.reset();
}

void TVyslInternet::SpeedButton1Click()
{
    auto* p = new TProxy(Proxy, ZakladSluzby(S_));
    RunModal(p);
    Proxy.Pouzit = p->Pouzit->isChecked();
    Proxy.Host = p->Server->text();
    Proxy.Password = p->PxPassword->text();
    Proxy.UserName = p->PxUserName->text();
    bool ok = false;
    // Text that is not a number keeps the former port: " 8080 " gives 8080, "abc" changes nothing.
    const int port = p->Port->text().trimmed().toInt(&ok);
    if (ok)
        Proxy.Port = port;
    delete p;
    ulozProxy();
    NastavProxy();
}

// Describes the last download that really ran. A call refused because of JsemTu leaves Posledni
// alone, so the reason would then belong to an earlier download.
QString TVyslInternet::DuvodChyby() const
{
    return DuvodChybySite(Posledni.status, Posledni.httpStatus, ServerAdresy(Posledni.url.toString()));
}

bool TVyslInternet::StahniSOubor(const QString& Jaky, const QString& Kam, qint64 Velikost)
{
    // A second call during a running download is turned away before it touches the target file,
    // the stop flag or Posledni.
    if (JsemTu)
        return false;
    // NahodneE, when set, supplies the number; otherwise it is random from 0 to 99999.
    const int r = NahodneE ? NahodneE() : static_cast<int>(QRandomGenerator::global()->bounded(100000));
    const QString adresa = AdresaSE(Jaky, r);
    // The old file goes first, so after a failure it cannot be taken for the new one.
    QFile::remove(Kam);
    // A target named nic.txt is wanted only for the result of the download; its file is deleted
    // right afterwards.
    const bool nic = Kam.contains(QLatin1String("nic.txt"));

    bool vysledek = false;
    bool zruseno = false;
    {
        TBehStahovani beh(JsemTu);
        TZrusit& zrusit = CancelBox();
        TedSoub = QFileInfo(Kam).fileName();
        Stopnout = false;
        // The stop box is shared between downloads, so a stop left from an earlier one would end
        // this one at once.
        zrusit.Zruseno = false;
        QFile::remove(Kam);
        InfoPanel[0]->setText(SkrytyNazevSouboru(TedSoub) ? QString() : TedSoub);

        const QString stop = TextStopOkna(Kam);
        if (!stop.isEmpty()) {
            zrusit.Ukaz(QStringLiteral("Stop ..."), stop);
            // Draws the text now, before the download begins.
            zrusit.Napis->repaint();
            zrusit.ZrusitStahovani = true;
        }

        // Every download can be stopped where it shows: the stop window, this window's status
        // bar, or the window it runs for.
        BStop->setVisible(isVisible() && !zrusit.isVisible());
        znet::DownloadOptions o;
        o.proxy = H;
        o.idleTimeoutMs = LimitNecinnostiMs;
        o.deadlineMs = LhutaMs;
        o.minBytesPerSecond = MinRychlost;
        o.maxDeadlineMs = StropLhutyMs;
        o.expectedBytes = Velikost;
        // Progress goes to the status bar when this window is visible, otherwise to the stop
        // window if that is shown.
        o.progress = [this, &zrusit](qint64 prijato, qint64 celkem) {
            if (isVisible())
                InfoPanel[1]->setText(TextPrubehuKB(prijato, celkem));
            else if (zrusit.isVisible())
                zrusit.Napis->setText(TextPrubehuMB(prijato, celkem));
            return !zrusit.Zruseno;
        };
        // A stop asked for through StopOkna is stored in Zruseno, so the code after the download
        // treats it like a press of a stop button.
        o.cancelled = [this, &zrusit] {
            if (StopOkna && StopOkna())
                zrusit.Zruseno = true;
            return zrusit.Zruseno;
        };
        const znet::DownloadResult d = znet::downloadToFile(QUrl(adresa), Kam, o);
        Posledni = d;
        BStop->hide();
        if (nic)
            QFile::remove(Kam);
        zruseno = zrusit.Zruseno;
        // Both a stop and a failure return false; Stopnout lets a caller tell them apart.
        if (zruseno)
            Stopnout = true;
        if (zrusit.isVisible())
            zrusit.Close();
        zrusit.ZrusitStahovani = false;
        // Written for each outcome at first; KO replaces it below when the result is false.
        InfoPanel[0]->setText(QStringLiteral("OK"));
        InfoPanel[1]->clear();
        InfoPanel[2]->clear();
        // Mode 105 counts every download the user did not stop as done; what failed left no file.
        vysledek = !zruseno && (S_.Settings.RezimAkt == 105 || d.ok());
    }
    if (!vysledek)
        InfoPanel[0]->setText(QStringLiteral("KO"));
    return vysledek;
}

// Asks for no password: it only runs the KdyPoslAkt hook, if there is one, and returns false.
bool TVyslInternet::ZiskejHeslo(bool)
{
    if (SluzbaAktualizaci.KdyPoslAkt)
        SluzbaAktualizaci.KdyPoslAkt();
    return false;
}

void TVyslInternet::StahniINIAkt()
{
    const IniFile ini(S_.Folders.UpdatesDownload + QStringLiteral("/old_changes.dat"));
    if (MamStahnoutZmeny(ini, Now(), S_.Settings.AktZjistovani))
        stahniZmeny();
}

bool TVyslInternet::stahniZmeny()
{
    // Taken before the download, so the stored time is that of the request and not of its end.
    const double ted = Now();
    QDir().mkpath(S_.Folders.UpdatesDownload);
    if (!StahniSOubor(ZakladSluzby(S_) + QStringLiteral("/updates/changes.aspx"),
                      S_.Folders.UpdatesDownload + QStringLiteral("/changes.dat")))
        return false;
    // The time is stored only after StahniSOubor reports success. After a failure the old one
    // stays, and the next check decides by it again.
    IniFile znovu(S_.Folders.UpdatesDownload + QStringLiteral("/old_changes.dat"));
    znovu.writeDateTime(QStringLiteral("Naposledy"), QStringLiteral("PosledniStazeni"), ted);
    znovu.save();
    return true;
}

bool TVyslInternet::UpdateSoub(int Rezim)
{
    // With Rezim 0 the window itself asks: it shows the wait cursor and the offer panel, and the
    // result is true whatever was found. With another value nothing is shown, and the result says
    // whether a newer version is announced.
    const bool zUvodniho = Rezim != 0;
    if (!zUvodniho)
        SetWaitCursor();
    StahniINIAkt();
    const QString cislo = OhlasenaVerze(S_);
    const bool novejsi = JeNovejsiVerze(cislo);
    if (novejsi && !zUvodniho) {
        PanExe->show();
        Button2->setText(TextTlacitkaVerze(Button2->text(), cislo));
    }
    if (!zUvodniho)
        SetDefaultCursor();
    return zUvodniho ? novejsi : true;
}

void TVyslInternet::Button2Click()
{
    // The offer of the program file first, when its window is there.
    if (auto* n = dynamic_cast<TFNovyEXE*>(EnsureForm(NovyEXEFormNumber))) {
        // Closing the offer with anything but OK ends here. When the window cannot be had, the
        // update goes on without asking.
        n->VI->setText(OhlasenaVerze(S_));
        n->VelS->clear();
        if (n->ShowModal() != mrOk)
            return;
    }
    UdelejUpdate(1);
}

// Rezim 0 leads to the news page, any other value downloads the program file and installs it
// without a closing notice. The main window's button is disabled at the start and enabled again
// here only when Rezim 0 finds no newer version.
void TVyslInternet::UdelejUpdate(int Rezim)
{
    const bool ticho = Rezim != 0;
    if (SluzbaAktualizaci.PovolNovouVerzi)
        SluzbaAktualizaci.PovolNovouVerzi(false);
    if (!JeNovejsiVerze(OhlasenaVerze(S_))) {
        // The main window's button asks the service now and says what it found, as the other
        // update commands do; the button stays for another try.
        if (ticho)
            return;
        SetWaitCursor();
        const bool stazeno = stahniZmeny();
        SetDefaultCursor();
        // Compared again, because the fetch may have brought a newer announcement than the one
        // tested above.
        const bool novejsi = stazeno && JeNovejsiVerze(OhlasenaVerze(S_));
        if (!novejsi) {
            if (SluzbaAktualizaci.PovolNovouVerzi)
                SluzbaAktualizaci.PovolNovouVerzi(true);
            if (stazeno) {
                MessageDlg(QStringLiteral("Nie znaleziono nowszej wersji programu."), mtInformation, {mbOK});
            } else {
                TChybyStahovani chyby;
                // JsemTu still set here means that another download is running and this one was
                // refused, so DuvodChyby would give the reason of an older download.
                chyby.Pridej(QStringLiteral("listy zmian"), JsemTu ? QStringLiteral("trwa inne pobieranie") : DuvodChyby());
                MessageDlg(chyby.Text(), mtError, {mbOK});
            }
            return;
        }
    }
    SetDefaultCursor();
    PanExe->show();
    if (ticho) {
        const QString adresa = AdresaProgramu(S_);
        // The program file is checked by its hash as well; an address that is not safe is not asked for.
        const QString kam = S_.Folders.Update + QStringLiteral("/_zondal9.exe");
        QDir().mkpath(S_.Folders.Update);
        // Removed before the address is tested, so a refused address leaves no earlier copy in the
        // folder that InovujProgram searches.
        QFile::remove(kam);
        if (!BezpecnaAdresaProgramu(adresa)) {
            MessageDlg(QStringLiteral("CHYBA - nelze stahnout soubor"), mtError, {mbOK});
            return;
        }
        if (!StahniSOubor(adresa, kam)) {
            MessageDlg(QStringLiteral("CHYBA - nelze stahnout soubor\n") + VetaDuvodu(DuvodChyby()), mtError, {mbOK});
            return;
        }
        InovujProgram(S_, S_.Folders.Update, false, true);
    } else if (auto* w = dynamic_cast<TWWWInfoOkno*>(CreateFormAnew(WWWInfoFormNumber))) {
        w->NovaVerze = true;
        w->UkazInfo(false, HostSluzby(S_) + QStringLiteral("/zondal_news.aspx"));
        // The interface is not a QWidget itself, so showing the window needs a cast across to its
        // widget side.
        if (auto* okno = dynamic_cast<QWidget*>(w))
            okno->show();
    }
    SetDefaultCursor();
}

// Only the result of the download counts. The file goes to a temporary folder that disappears on
// return, and an exception or an invalid folder counts as no connection.
bool TestPripojeni(TVyslInternet& v, Session& S, const QString& Jak, int Spusteni)
{
    try {
        QTemporaryDir dir;
        if (!dir.isValid())
            return false;
        // The three parts are joined without a separator: Jak "x" and Spusteni 3 give the version
        // followed by "x3". Encoding keeps special characters from breaking the query, so a space
        // becomes %20.
        const QString hodnota = QString::fromLatin1(ProgramVersion) + Jak + QString::number(Spusteni);
        const QString adresa =
            HostSluzby(S) + QStringLiteral("/ind.aspx?v=") + QString::fromLatin1(QUrl::toPercentEncoding(hodnota));
        return v.StahniSOubor(adresa, dir.filePath(QStringLiteral("nic.txt")));
    } catch (...) {
        return false;
    }
}

void ObnovPosledniAktualizaci(TVyslInternet& v, Session& S, QLabel* label)
{
    QDir().mkpath(S.Folders.Update);
    const QString kam = S.Folders.Update + QStringLiteral("/when.txt");
    if (!v.StahniSOubor(HostSluzby(S) + QStringLiteral("/vysl_kdy.aspx"), kam))
        return;
    QFile f(kam);
    // At most 4096 bytes are read. A file that does not open and one without a usable time end the
    // same way, with the label unchanged.
    const std::optional<double> cas = f.open(QIODevice::ReadOnly) ? CasZeSouboruKdy(f.read(4096)) : std::nullopt;
    if (!cas)
        return;
    const QString text = TextPosledniAktualizace(*cas, S.CetToLocalShift);
    // The stored status is compared as text, so it has to be in the exact form
    // TextPosledniAktualizace gives. A missing status differs from the text and marks the label
    // too.
    const QString status = IniFile(S.Folders.UpdatesDownload + QStringLiteral("/old_changes.dat"))
                               .readString(QStringLiteral("Naposledy"), QStringLiteral("status"));
    // A published update not loaded yet.
    if (status != text)
        label->setStyleSheet(QStringLiteral("background-color: rgb(51, 51, 51); color: white;"));
    label->setText(text);
}

void RegisterVyslInternet(znet::SecretStore& hesla)
{
    // The factory keeps a reference to the store, so hesla has to live as long as windows can be
    // created from it.
    RegisterFormFactory(VyslInternetFormNumber, [&hesla] { return new TVyslInternet(Ses(), hesla); });
}
