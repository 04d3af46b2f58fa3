#pragma once
// TVyslInternet: the update download window (number 62). Created unshown, it is the guarded
// download of all update code (StahniSOubor), keeps the proxy settings and refreshes the
// service's change list.
#include "domain/exchange/IntAkt.h"
#include "platform/net/Download.h"
#include "platform/ui/TForm.h"
#include "ui/exchange/ExchangeWindows.h"

#include <QNetworkProxy>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTimer;
class Session;
namespace znet { class SecretStore; }

class TVyslInternet : public TForm, public TVyslInternetOkno {
    Q_OBJECT
public:
    TVyslInternet(Session& S, znet::SecretStore& hesla, QWidget* parent = nullptr);
    ~TVyslInternet() override;
    void FormShow() override;
    void FormActivate() override;

    // ---- the overview page and the list page ----
    QStackedWidget* Str = nullptr;
    QWidget* StrPrehled = nullptr;
    QWidget* StrHlavni = nullptr;
    QLabel* KdyAkt = nullptr;
    QLabel* PAkt = nullptr;
    QButtonGroup* JakeNacist = nullptr;  // the six load modes, ids 0..5
    QDateEdit* VOdKdy = nullptr;
    QPushButton* BOdKdy = nullptr;
    QPushButton* BitBtn2 = nullptr;  // "Pliki"
    QCheckBox* PoStazeni = nullptr;
    QCheckBox* NHrace = nullptr;
    QCheckBox* NacitatKursy = nullptr;
    QCheckBox* PouzitFiltr = nullptr;
    QPushButton* BFiltr = nullptr;
    QPushButton* BZkracena = nullptr;
    QPushButton* TlSeznam1 = nullptr;
    QPushButton* TlSeznam = nullptr;
    QPushButton* BitBtn3 = nullptr;  // "Wstecz"
    QPushButton* TlNast = nullptr;
    QPushButton* Button3 = nullptr;  // "Aktualności"
    QPushButton* TlInfo = nullptr;
    QPushButton* Button1 = nullptr;  // hidden: empties the update folder
    QListWidget* Seznam = nullptr;   // one checkable row per entry
    QListWidget* Slozky = nullptr;
    QTimer* TimerAktivuj = nullptr;
    class TInfoPrubeh* InfoPrubeh = nullptr;  // the download log

    QList<TJsouVysl> UpdateEntries;  // entry i belongs to row i
    bool Automaticky = false;        // run unattended by TUvod::Stahni
    int KolikDni = 0;
    QString AutoSoubor;
    QString CestaDnes;               // the day folder of the downloads
    double DatMinuleAkt = 0;
    QString VSlozka;                 // the chosen group of files ("" those without a folder)
    int Chyb = 0, Stazeno = 0;       // of the last download run

    int Rezim() const;               // the load mode chosen in JakeNacist
    void NastavRezim(int Rezim);     // chosen, with its click handler
    QList<bool> Zaskrtnute() const;
    void NastavZaskrtnute(const QList<bool>& Z);
    bool NactiSeznamAktualizaci();
    void OznacChybejiciDny();
    void OznacPodleVolby();
    void VylucPrvniTri();
    void NactiPosledniAktualizaci();
    void ZvolRezimNacteni();
    void SectiVybrane();
    void ObnovSeznam();
    void StahniVybraneSoubory();
    void JakeNacistClick();
    void BitBtn2Click();
    void SlozkyDblClick();
    void Button1Click();

    QStatusBar* Info = nullptr;
    QLabel* InfoPanel[3] = {};  // widths 120, 170, 50
    QPushButton* SpeedButton1 = nullptr;
    // The program panel: shown when the service lists a newer program version.
    QWidget* PanExe = nullptr;
    QPushButton* Button2 = nullptr;
    void Button2Click();

    bool JsemTu = false;    // a download of this window runs
    bool Stopnout = false;  // the last download was stopped by the user
    QString TedSoub;        // file name of the download in progress
    TNastaveniProxy Proxy;
    // The proxy the downloads go through (none: the system's configuration).
    std::optional<QNetworkProxy> H;

    // The query value "e" against caches (0..99999); replaceable for tests.
    std::function<int()> NahodneE;
    int LimitNecinnostiMs = 30000;  // no data for this long ends a download
    // A download may take LhutaMs plus the time its expected size needs at MinRychlost bytes a
    // second, never more than StropLhutyMs.
    int LhutaMs = 60000;
    qint64 MinRychlost = 8 * 1024;
    qint64 StropLhutyMs = znet::MaxDownloadMs;
    // The stop button of the window a download runs for (the short update's progress window);
    // true ends the download as the cancel box's button does.
    std::function<bool()> StopOkna;
    QPushButton* BStop = nullptr;  // in the status bar while a download runs in the shown window
    znet::DownloadResult Posledni;  // the outcome of the last download
    // Why the last download failed, for the user; empty when it did not.
    QString DuvodChyby() const;

    // `Velikost`: the expected size in bytes, when known (0: the size the server announces).
    bool StahniSOubor(const QString& Jaky, const QString& Kam, qint64 Velikost = 0);
    void NastavProxy();
    void SpeedButton1Click();
    bool ZiskejHeslo(bool PisInfo);
    // Downloads changes.dat when the check interval has passed since the last download.
    void StahniINIAkt();

    // TVyslInternetOkno. UpdateSoub: Rezim non-zero from the main window (whether a newer version
    // is listed), 0 from this window (the program panel refreshed, always true). UdelejUpdate:
    // Rezim non-zero downloads and installs at once, 0 shows the news with its download bar.
    bool UpdateSoub(int Rezim) override;
    void UdelejUpdate(int Rezim) override;

private:
    // Downloads changes.dat and records the time; false when it could not be fetched.
    bool stahniZmeny();
    void vytvorStranky();
    void nactiProxy();
    void ulozProxy();
    Session& S_;
    znet::SecretStore& hesla_;
    bool upozornenoNaHeslo_ = false;
};

// The internet test: host + "/ind.aspx" with v = program version + `Jak` + the run count, fetched into
// a temporary "nic.txt" that is deleted again. False on any failure.
bool TestPripojeni(TVyslInternet& v, Session& S, const QString& Jak, int Spusteni);
// The time of the last published results update into `label` (when.txt of the update folder):
// dark grey with white text when it differs from the "status" the user last loaded. A failed
// download or an unreadable when.txt leaves the label as it was.
void ObnovPosledniAktualizaci(TVyslInternet& v, Session& S, QLabel* label);

// Key of the proxy password in the secret store.
inline constexpr const char* KlicHeslaProxy = "Proxy server/Ps";

// TInfoPrubeh ("Informacja o przebiegu"): the log of a download run, one list.
class TInfoPrubeh : public TForm {
    Q_OBJECT
public:
    explicit TInfoPrubeh(QWidget* parent = nullptr);
    QListWidget* Info = nullptr;
};

// Registers the window's factory; its proxy password goes to `hesla`.
void RegisterVyslInternet(znet::SecretStore& hesla);
