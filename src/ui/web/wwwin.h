#pragma once
// The web-page window: pages in the embedded browser, in two roles, the general window (the
// maker's news, links of objects, bookmakers' sites and the placement of tickets) and the
// live-score window of the live ticket. It keeps the page-loaded flag and the time-out that the
// waits of the placement code rely on.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "ui/web/WebWindows.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;
class DataGrid;
class Session;
class TFKontrolaTiketu;
class TUrlLabel;
class TWWWInfo;
namespace zweb { class WebView; }

inline constexpr int LiveScoreFormNumber = 61;

// The two roles' windows of a Session: the newest general window and the live-score window.
struct TWebOkna {
    QPointer<TWWWInfo> WebPageWindow;
    QPointer<TWWWInfo> LiveScoreWindow;
    // DoxxBet's home page has not been visited yet in this run.
    bool DoxxBetPrvni = true;
    // A Sazka placement opened the site in this run (the next one clears its coupon first);
    // a Unibet placement ran (the next one resets its coupon first).
    bool SazkaVisited = false;
    bool UnibetVisited = false;
    // Where the next ticket placement's window goes (the cascade of placement windows).
    int TiketPosX = 0;
    int TiketPosY = 0;
};
TWebOkna& WebOkna(Session& S);

// Starts the external browser program with an argument list (never through a shell), in the
// program's folder; tests replace it.
extern std::function<bool(const QString& Program, const QStringList& Arguments, const QString& Folder)> SpustProhlizec;
// Installs a newly downloaded program file from the update folder (the update window's
// program update); empty until that window offers it, and the new-version button stays
// disabled meanwhile.
extern std::function<void(const QString& KdeJsou)> InovujEXE;
// Downloads an address into a file (the update client's download); true when it came.
extern std::function<bool(const QString& Adresa, const QString& Soubor)> StahniSoubor;

class TWWWInfo : public TForm, public TWWWInfoOkno {
    Q_OBJECT
public:
    // Live: the window of the live ticket (number 61), else a general window (number 60).
    explicit TWWWInfo(Session& S, bool Live = false, QWidget* parent = nullptr);
    ~TWWWInfo() override;

    QWidget* PLinks = nullptr;
    DataGrid* DBGrid1 = nullptr;
    // Competitions' web addresses behind the hidden links panel; opened only when shown.
    zdb::Table TabLinks;
    QToolButton* SpeedButton1 = nullptr;
    QWidget* PanOdkaz = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QWidget* POdkaz = nullptr;
    TUrlLabel* URLL = nullptr;
    QWidget* PStahnout = nullptr;
    QPushButton* BStahnout = nullptr;
    zweb::WebView* Zobraz = nullptr;
    QWidget* PanTiket = nullptr;
    QWidget* Panel2 = nullptr;
    QPushButton* BLive = nullptr;
    QLabel* AA = nullptr;
    QLabel* News = nullptr;
    QTimer* Cas = nullptr;

    int Pocitam = 0;
    QString URL;
    bool Stahnout = false;
    bool Stazeno = false;
    int IDTiketu = -1;
    int ExtOdkazCo = 0, ExtOdkazKod = 0;
    int KolikID = 0, KolikNeniLive = 0, KolikJeLive = 0, KolikVyslo = 0, KolikNevyslo = 0;
    QString ExtOdkazTXT;
    // The live ticket's tables (entries 1..1500, as the ticket window fills them).
    std::vector<int> TikDom, TikIDZapas, TikZapTiket, TikIDs;
    std::vector<QString> TikIDSS, TikChci, TikZobraz;
    std::vector<uint8_t> TikMam, TikVyslo;
    // The check dialog a placement shows beside this window (closed with it).
    QPointer<TFKontrolaTiketu> KontrolaTiketu;
    bool Silent = true;

    // ---- the live ticket check (entries 1..KolikID of the Tik tables) ----
    // Reads the live-score page and records the items' states; re-arms the timer while an item
    // is open. Acts on the Session's live-score window.
    void KontrolaTik();
    // Judges the page's text (in memory) against the ticket and shows the messages.
    void ZpracujLiveVysledky(const QString& Stranka);
    // The messages of the last check; News scrolls them while there are four or more.
    QStringList NewsRadky;
    bool NewsRoluje() const;

    // TWWWInfoOkno
    void UkazInfo(bool Aktual, const QString& Url) override;
    void Naviguj(const QString& Url) override;

    void UkazURL();
    // Opens the address in the external browser program and closes this window.
    void OtevriVProhlizeci(const QString& Url);
    // Navigates; with Cekat the page-loaded flag is cleared and the time-out armed first.
    void Jdi(const QString& Url, bool Cekat = true);
    bool Busy() const;

    void ZobrazDownloadBegin();
    void ZobrazProgressChange(int Progress, int ProgressMax);
    void ZobrazQuit();
    void CasTimer();
    void BLiveClick();
    void SpeedButton2Click();
    void BStahnoutClick();

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopBrowser();
    void centreDownloadButton();
    void ukazZpravyLive();
    Session& S_;
    QTimer* newsRoluj_ = nullptr;
};

// Waits while the general window is open, shown, and loading or not yet loaded; returns at once
// when it is closed or hidden.
void CekejNaStranku(Session& S);
// The same for the live-score window.
void WaitForLivePage(Session& S);

// Makes a new general window, the Session's WebPageWindow, and marks number 60.
TWWWInfo* NoveWebPageWindow(Session& S);

void RegisterWWWInfoForms();
