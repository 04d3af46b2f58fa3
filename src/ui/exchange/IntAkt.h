#pragma once
// TVyslInternet: the update download window (number 62). Created unshown, it is the guarded
// download of all update code (StahniSOubor), keeps the proxy settings and refreshes the
// service's change list.
#include "domain/exchange/IntAkt.h"
#include "platform/ui/TForm.h"
#include "ui/exchange/ExchangeWindows.h"

#include <QNetworkProxy>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStatusBar;
class Session;
namespace znet { class SecretStore; }

class TVyslInternet : public TForm, public TVyslInternetOkno {
    Q_OBJECT
public:
    TVyslInternet(Session& S, znet::SecretStore& hesla, QWidget* parent = nullptr);
    ~TVyslInternet() override;
    void FormShow() override;

    QStatusBar* Info = nullptr;
    QLabel* InfoPanel[3] = {};  // widths 120, 170, 50
    QPushButton* SpeedButton1 = nullptr;

    bool JsemTu = false;    // a download of this window runs
    bool Stopnout = false;  // the last download was stopped by the user
    QString TedSoub;        // file name of the download in progress
    TNastaveniProxy Proxy;
    // The proxy the downloads go through (none: the system's configuration).
    std::optional<QNetworkProxy> H;

    // The query value "e" against caches (0..99999); replaceable for tests.
    std::function<int()> NahodneE;
    int LimitNecinnostiMs = 30000;  // no data for this long ends a download

    bool StahniSOubor(const QString& Jaky, const QString& Kam);
    void NastavProxy();
    void SpeedButton1Click();
    bool ZiskejHeslo(bool PisInfo);
    // Downloads changes.dat when the check interval has passed since the last download.
    void StahniINIAkt();

    // TVyslInternetOkno
    bool UpdateSoub(int Rezim) override;
    void UdelejUpdate(int Rezim) override;

private:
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

// Registers the window's factory; its proxy password goes to `hesla`.
void RegisterVyslInternet(znet::SecretStore& hesla);
