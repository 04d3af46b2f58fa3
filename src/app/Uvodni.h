#pragma once
// The main window: its creation (folders, data module, settings, upgrades of the offer work
// tables), its tool pages and menus, the settings file, the error event and the close-down.
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "app/UvodniStrom.h"
#include "domain/exchange/KlientTipu.h"
#include "domain/exchange/ZkracenaAkt.h"

#include <QDateTime>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <QSet>
#include <bitset>

class QAction;
class QComboBox;
class TATPPoradiOkno;
class QLabel;
class QLineEdit;
class QListWidget;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QMenu;
class QModelIndex;
class QPushButton;
class QSpinBox;
class QSplitter;
class QStatusBar;
class QTabWidget;

struct TUlozeneHeslo;

// A restriction of the competition tree, remembered between two builds of the tree.
struct TMinSelect {
    std::bitset<256> Sport;
    int Povrch = 0, OdRoku = 0, KolikLet = 0, Liga = 0, Omezeni = 0;
    bool Kval = false, Skryt = false, HledatOmezeni = false, PouzitOmezeni = false;
    bool Probihajici = false, Datum = false, JednaSoutez = false, Ligy = false, Zapasy = false;
};

inline constexpr const char* ProgramCaption = "Zondal 9.2.1.5";

// Hours Central European time is ahead of UTC on the UTC day `utcDay` (a day number):
// 2 in summer time (last Sunday of March included to last Sunday of October excluded), else 1.
int StredoevropskyPosun(double utcDay);
// Local time minus Central European time, in days, for the local moment `now`.
double SpocitejLocalTimeShift(const QDateTime& now);

class TUvod : public TForm, public TStavUvodu {
    Q_OBJECT
public:
    explicit TUvod(QWidget* parent = nullptr);
    ~TUvod() override;

    void FormCreate() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(TCloseAction& action) override;

    // The configuration file into GlobalSettings and this window, and back.
    void NactiINI();
    void UlozINI();
    // The application's error event: the error dialog, unless the error is to pass silently.
    void ApplicationEvents1Exception(const QString& message);
    // Ranges PomTymy on the teams of one season and goes to the first of them.
    void PomTymyRan(int Soutez);

    // ---- state (initial values of the creation) ----
    int Selected_Comp = -1;
    int MinSout = -1;
    // The main window's choice lives in the Session; these are its fields.
    int& MeloByBytCt1 = Ses().Choice.MeloByBytCt1;
    int& MeloByBytCt2 = Ses().Choice.MeloByBytCt2;
    // The tips service's web id and nickname are the Session's client's.
    int& WEBIDUser = KlientTipu(Ses()).WEBIDUser;
    QString& WebNameUser = KlientTipu(Ses()).WebNameUser;
    QString& TymKratce = Ses().Choice.TymKratce;
    QString& VAktTym1 = Ses().Choice.VAktTym1;
    QString& VAktTym2 = Ses().Choice.VAktTym2;
    QString& TStat = Ses().Choice.TStat;
    bool MuzuOdsunSport = true;
    bool ZmenaPodle = true;
    bool MuzuZondalEXE = true;
    bool Spoustim = true;
    bool PresloSeNaJednu = true;
    bool Poprve = true;
    bool Hr = true;
    // The next activation rebuilds the competition tree (set by the backup; the competitions
    // editor drops it when it shows).
    bool ObnovitStrom = false;
    double& DatumKadr = Ses().Choice.DatumKadr;
    int ObrSporty[41] = {};
    double NowLTikety = 0, NowXML = 0;
    TMinSelect MinulyVyber;
    bool NemenRok = false;
    bool& TenisSamost = Ses().Choice.TenisSamost;
    // The countdown of the next match of the user's tickets in the status line.
    bool CountdownActive = false;
    double CasDalsihoZapasu = 0;  // CET date and time of the counted-down match (0 none)
    bool& NeomezujPoradi = Ses().Choice.NeomezujPoradi;    // table places also further back than KMesicu months
    bool& DelamJednoPoradi = Ses().Choice.DelamJednoPoradi;  // one batch of table computations runs
    QSet<int>& BPoradi = Ses().Choice.BPoradi;              // seasons whose per-date tables the batch stored already
    bool& NedelejVyjimku = Ses().Choice.NedelejVyjimku;  // the next error passes without a message
    bool NedelejOnline = false;   // online work stops after an error
    bool SpustKonec = false;
    // The creation ended the program (the data folder choice was cancelled).
    bool KonecProgramu = false;

    // The program password (Heslo.cpp): the stored state, and a new one (empty: none).
    TUlozeneHeslo VratHeslo();
    void UlozHeslo(const QString& Jake);
    // Data upgrade at start, index rebuild, file check, integrity check (UvodniUdrzba.cpp).
    // ZkusPrvni belongs to the show handler (poInstalaci: started with "prvni"), ZkusDalsi to
    // the creation.
    void ZkusPrvni();
    void ZkusPrvni(bool poInstalaci);
    void ZkusDalsi();
    void MObnClick();
    void SpustOpravu(bool Minim);
    // A damaged database (found by the quick check of the start or by any later statement):
    // told once per file, with the file check and the restore from a backup offered.
    void PoskozenaDatabaze(const QString& soubor, const QString& detail);
    void MIntClick();
    // Runs over many seasons (UvodniDavky.cpp).
    void SpocitejTabulky(bool PtejSe, bool Vsechny);
    void NatipujSouteze(bool Vsechny);
    void Obnovitnzvysout1Click();
    void OpravZapasyBezDatumu();
    // Tree menu "Zlicz tabelkę rozgrywki": the selected season's table computed again.
    void Pepotattabulkusoute1Click();
    // Online or offline mode from the status bar's menu (Sender: MOffline or MOnline).
    void MOfflineClick(QAction* Sender);
    // The stored search tasks over the offer (UvodniUkoly.cpp): one task, or -1 every wanted one.
    void ZkontrolujUkoly(int Jaky);
    int KolikUkolu = 0, TedUkol = 0;
    // The program date button (ddatum.cpp).
    void BNactiClick();
    // The online/offline state of the status bar from KontrolovatWEB (Konfig.cpp).
    void UpdPanWeb();
    // The update service (UvodniAktualizace.cpp): the system's connected state (unknown counts
    // as connected), the internet test of an occasion ("S", "E", "I", "J") and the time of the
    // last published results update in LPoslAkt.
    bool IsConnected();
    bool Connected(const QString& Jak);
    void KdyPoslAkt();
    // The service check of the idle pass is due at LimitAktualizace while SledujuLimitAktualizace.
    double LimitAktualizace = 0;
    bool SledujuLimitAktualizace = false;

    // ---- controls ----
    QTabWidget* HorniStranky = nullptr;
    QWidget* StranaUdrzba = nullptr;   // "Praca remontowa", hidden for good
    QPushButton* MMenu = nullptr;
    QPushButton* LMDButton3 = nullptr;  // "Konfiguracja": the settings dialog
    QMenu* DMenu = nullptr;
    QAction* Konec2 = nullptr;
    QAction* BPostupy = nullptr;
    QAction* HledatOmezeni = nullptr;
    QAction* MKvalifikace = nullptr;
    QAction* MSkryt = nullptr;
    QWidget* PanelPozadi = nullptr;
    QSplitter* Posunovac = nullptr;
    QWidget* PanelZobrazeni = nullptr;
    QWidget* PanelVpravo = nullptr;
    QSpinBox* OdRoku = nullptr;
    QSpinBox* DoRoku = nullptr;
    QComboBox* CBSport = nullptr;
    QLabel* TedKancl = nullptr;        // its "Tag" property holds the current bookmaker
    // Sets the current bookmaker: TedKancl's Tag and the Session's choice.
    void NastavTedKancl(int Kod);
    void KancelarZmenena(int Kod);
    QStatusBar* StatusBarX = nullptr;
    QLineEdit* TlfTeletip = nullptr;        // hidden: the phone number for Synot Tip

    // ---- the window's own table components (database DBZon) ----
    zdb::Table Souteze, PomTymy, ZmenJmen, InfoTym, Fotky, Zaznamy, Vyprazdni;
    zdb::Query VytvorTymy;

    // ---- competition tree and the current season (UvodniStrom.cpp) ----
    // The choices of the tree; the window's menu items and buttons keep them in Volby.
    TVolbyStromu VolbyStromu() const;
    void NaplnStromSoutezi();
    void JdiNaSout();
    void OtevriVybranouSoutez();
    void UkazZadaniPoradi();
    void Schovasout1Click();
    // A deleted season's node leaves the tree (the tree is not built again).
    void SmazUzelSouteze(int Kod);
    // The seasons changed: the window's seasons table is read again.
    void ObnovSoutezeUvodu();
    void UkazLStats();
    void AktTymyZLigyL(int Liga);
    bool JeVybranaSkupina() const;
    void ZmenaSouteze();
    void NastavVybranouSoutez();
    void NastavPrikazySouteze(bool Value);
    void PrejdiNaSoutez(int Kam);
    void PrejdiNaSoutezKod(int Kod);
    void NactiZnovu();
    // Closes the window's own cursors, their changes written first; they open again when used.
    void zavriTabulky();
    void OmezSouteze();
    void UkazTabulku(bool Ukazat);
    void NastavZap(zdb::Table& Tab);
    void UkazSporty();
    void DBEdit1Change();
    void FormDeactivate();
    void TlTabClick();
    // Tree events.
    void ZobrazeniChange(const QModelIndex& node);
    void ZobrazeniClick();
    void ZobrazeniMouseDown(Qt::MouseButton button, int X, int Y);
    void ZobrazeniDblClick();
    void ZobrazeniKeyPress(int key);
    void ZobrazeniExpanded(const QModelIndex& node);
    // Year spins.
    void OdRokuChange();
    void DoRokuChange();
    void OdRokuExit();
    void DoRokuExit();

    TVolbyStromu Volby;
    TObrazkyStromu ObrazkyStromu;
    TKresleniStromu Kresleni;         // Selected_S/Q/D and what the delegate reads
    std::vector<int> Zvyr;            // highlighted seasons of the last build
    std::vector<TTrojice> Trojice;    // tennis draws of the last build
    QTreeView* Zobrazeni = nullptr;
    QStandardItemModel* ModelStromu = nullptr;
    QLineEdit* EFiltrSoutez = nullptr;
    QLabel* LStats = nullptr;
    QListWidget* TymyZLigy = nullptr;  // hidden, sorted; its "Tag" property holds the league
    QMenu* MSchovat = nullptr;
    QAction* Schovasout1 = nullptr;
    QMenu* MSporty = nullptr;
    // Season commands; the tool pages place them.
    QAction *XTabulka = nullptr, *XKriz = nullptr, *XPavouk = nullptr, *XZapasy = nullptr, *XGrafy = nullptr,
            *XHraci = nullptr, *TlZapasy = nullptr, *TlTipy = nullptr, *MMinule = nullptr, *MDalsiKolo = nullptr, *MPavouk = nullptr,
            *MKrizova = nullptr, *MUmisteni = nullptr, *MHistorie = nullptr, *MStatistika = nullptr,
            *MStrelci = nullptr, *MRozhodci = nullptr, *MGrafy = nullptr, *MSoupisky = nullptr;
    bool NeZobr = false;              // the builder runs
    bool TedExp = false, NeDbl = false;
    int MX = 0, MY = 0;
    QString SportZobrazit;
    bool NeprechazejNaSoutez = false, JinaSoutez = false, NeFiltry = false, PosliDal = false;
    bool ZmenaOd = false, ZmenaDo = false, NeZmena = false;
    int& XSoutezeStat = Ses().Choice.SoutezeStat;
    QString AktSeskupeni;             // grouping of the current season's teams

    // ---- status line, tree options, offer period and bookmaker box (UvodniMoznosti.cpp) ----
    // Status bar panels: CBKancelar, LStats, LStav (text), LTikety, BVzhled, empty, LPoslAkt,
    // BOnlineOffline.
    QComboBox* CBKancelar = nullptr;
    QLabel* LStav = nullptr;
    QLabel* LTikety = nullptr;
    class QToolButton* BVzhled = nullptr;
    QMenu* MVzhled = nullptr;
    QAction *VzhledNabidka = nullptr, *VzhledSouteze = nullptr, *VzhledTipy = nullptr, *Seznam1 = nullptr;
    QLabel* PrazdnyPanel = nullptr;
    QLabel* LPoslAkt = nullptr;
    class QToolButton* BOnlineOffline = nullptr;
    QMenu* MOnlineOffline = nullptr;
    QAction *MOffline = nullptr, *MOnline = nullptr;
    int ZobrazenaSezona = -1;   // season whose line was built last
    int IDVzajZap = 0;          // mutual match shown by UkazSpolu
    int PanX = 0;               // mouse x over the status bar
    int Vzhled() const;         // tag of the checked arrangement item (1 "Oferta" .. 4 "Lista")
    void ZobrazKdyZapasy();
    // Matches were written: the seasons' summaries and the status line are read again.
    void ZapasyZmeneny();
    void UkazCasZapasu();
    void UkazSpolu(int KodZap, bool Prohozeno);
    void StatusBarXMouseMove(int X);
    // Makes the window, frame included, no larger than its screen's free area and moves it onto it.
    void VejdiSeNaObrazovku();
    void StatusBarDblClick();

    // Tree options; the items mirror Volby.
    QMenu *Zobrazit1 = nullptr, *Zobrazit2 = nullptr, *UstawTenis = nullptr, *MFiltr = nullptr;
    QPushButton* MF = nullptr;
    QAction *MVse = nullptr, *MPoSez = nullptr, *MPoLigach = nullptr, *MPoStatech = nullptr, *MSouvisejici = nullptr;
    QAction *MVse1 = nullptr, *MPoSez1 = nullptr, *MPoLigach1 = nullptr, *MPoStatech1 = nullptr,
            *MSouvisejici1 = nullptr;
    QAction* MObdobi[13] = {};  // MVsechno .. MProbihajici in the order of TObdobiStromu
    QAction *MJenKursy = nullptr, *MJenAktKursy = nullptr;
    QAction *ISkryte = nullptr, *MDotace = nullptr, *Jen1Sport = nullptr, *MZobrTen = nullptr, *MTenPov = nullptr,
            *MTenDat = nullptr, *MTenDot = nullptr, *MTenNaz = nullptr, *T1S = nullptr;
    QAction *Otevtve1 = nullptr, *Zavtve1 = nullptr, *MRozbalit = nullptr;
    QPushButton* CBTenis = nullptr;
    class QCheckBox* JTenis = nullptr;
    QLabel* LTenisTyden = nullptr;
    class QToolButton *BTydenPred = nullptr, *BTydenPo = nullptr;
    QPushButton *BFiltrSouteze = nullptr, *LMDButton5 = nullptr;
    bool NeaktualizujUvodniOkno = false, NeAktTipy = false;
    // ---- the short update and the odds update (UvodniAktualizace.cpp) ----
    class TPrubehAkt* PrubehAkt = nullptr;  // its progress window, made on first use and kept
    // The complete update of the follow-up; unset, Stahni serves once the update window exists.
    std::function<void(int Dni)> StahniKompletni;
    // The download window run unattended (KolikDni as its automatic mode takes it).
    void Stahni(int Kolik);
    QString MesicSoubor;  // the file of the monthly update
    void ZjistiUpdates(bool Vynutit);
    void XMLKursy();  // the offer of the bookmakers chosen on the settings' "Update" page
    class TPrubehAkt& Prubeh();
    TKrokyAktualizace KrokyAktualizace();
    void PrepocetPoAktualizaci(TPrubehAktualizace& P);
    // After the update window loaded files: re-tipping, tables, the tree and the offer window.
    void PrepocetPoNacteni();
    // After a short update of the update window: its time counts as loaded.
    void PoZkraceneAktualizaci();
    // All sports re-tipped and their tables computed, the sport choice kept.
    void NatipujAPrepocitej(const std::function<void()>& PredTabulkami);
    void VyberPrvniUzel();
    // The updater program started (its process told which program to wait for), the settings
    // saved and the program closed; false when it could not be started.
    bool SpustAktualizator(const QString& Program, const QStringList& Argumenty);
    // The scheduler (run by the idle pass's service check while the web check is on): true when
    // a new short update was accepted and loaded. Its notice is made on first use and kept.
    bool Automatika();
    class TFNecoNove* NecoNove = nullptr;
    void PohledClick(TPohledStromu pohled);
    void MDotaceClick();
    void ISkryteClick();
    void Jen1SportClick();
    void CBSportChange();
    void CBTenisClick();
    void MTenPovClick();
    void MTenDatClick();
    void MTenDotClick();
    void MTenNazClick();
    void MZobrTenClick();
    void T1SClick();
    void MDnesClick(QObject* Sender);
    void MJenKursyClick();
    void MJenAktKursyClick();
    void BFiltrSoutezeClick();
    void LMDButton5Click();
    void OdRokuKeyDown();
    void DoRokuKeyDown();
    // The options from and into Zondal_Settings.ini.
    void NactiVolby();
    void UlozVolby();

    // Bookmaker box.
    bool HotovaNabidka = false;
    void NactiKancl();
    void CBKancelarChange();
    void NastavNabidku();

    // ---- showing and activation (UvodniZobrazeni.cpp) ----
    void FormShow() override;
    void FormActivate() override;
    // The command line the activation looks at once ("dal" and a folder of update files).
    QStringList Argumenty;
    bool UzAkt = false;
    bool MinuleUkoncen = false;
    bool JsemUcho = false;
    bool ZobrazChybuRAR = false;
    int SpSazkaIDDom = 0, SpSazkaIDHos = 0;
    int PrednichAbout = 0;          // the about box was brought to the front this often
    bool ZavritAbout = false;       // the idle pass closes the splash after LimitZavri
    double LimitZavri = 0;
    bool MamZkusitWeb = false;      // the idle pass asks the update service
    // The user's own records get master codes after a complete data update (update_old).
    void PrevedPoUpdatu();
    // Kind-2 links of seasons become links of their competitions; URLs trimmed.
    void UpravOdkazy();

    // ---- the tips web service (UvodniWebTipy.cpp): the Session's client, its messages shown ----
    void UserWeb();
    bool WebZmenJmeno(const QString& Nove);
    bool WebMuzuPrijimatTipy();
    bool WebMuzuPrijimatTipyUser();
    void TipyNaWeb(int& Odeslano, int& Odmitnuto);
    void TipyZWebu(int& nZapasu, int& nTipu, int& nKoment, int& nHodn);
    void TipyZWebuZapas(int Zapas);
    int TipyZWebuUzivatel(int iUser);
    int WebUzivatele();

    // ---- idle pass (UvodniNecinnost.cpp) ----
    bool SkoncenaAkt = false;       // an update ended; the offer window is brought back
    int XS = 0, XT = 0;             // series and ticket of the nearest ticket event
    void UseIdle();
    // Installs the idle pass on the event dispatcher's aboutToBlock (once per process).
    void InstalujNecinnost();

    // ---- commands (UvodniPrikazy.cpp) ----
    QMenu *MSoutez = nullptr, *MDalsi = nullptr, *MNabidka = nullptr;
    QPushButton *LMDButton9 = nullptr, *LMDButton4 = nullptr, *LMDButton1 = nullptr;
    QAction *XSerie = nullptr, *MOSezone = nullptr, *MMBilance = nullptr;
    QMenu* Okna2 = nullptr;
    QAction *Uspodat2 = nullptr, *Zavt1 = nullptr;
    QAction *MNabidkaDnes = nullptr, *MNabidkaDnesZitra = nullptr, *MNabidkaZitra = nullptr,
            *MNabidkaVikend = nullptr, *MNabidkaDoKonceTydne = nullptr, *MHrano = nullptr,
            *Analzavsledk1 = nullptr, *MSpecialniSazky = nullptr;
    // The downloaded special offers: all, of the current sport, of the current competition.
    QAction *MDalsiSazky = nullptr, *MSazkySport = nullptr, *MSazkySoutez = nullptr;
    class TFKursyK* FKursyK = nullptr;
    void SpecialniNabidkyClick(bool jenSport, bool jenSoutez);
    QPushButton* BNovaVerze = nullptr;
    // The command's control by object name (buttons of the tool pages and menu items).
    QObject* Prikaz(const QString& jmeno) const;
    // Enables every command whose window can be made (its factory registered).
    void PovolPrikazy();
    void TlZapClick();
    void TlVseClick();
    void TlSeskClick();
    void TlSpoClick();
    void TlSoutClick();
    void TlGraClick();
    void Oprogramu1Click();
    void TlUspClick();
    void TlRozClick();
    void TlPavClick();
    void TlHisClick();
    void TlUmiClick();
    void TlHraClick();
    void TlStrClick();
    void TlKriClick();
    void TlTipClick();
    void TlOSezClick();
    void TlStaClick();
    void TlZebClick();
    // The ladder window, made at start.
    QPointer<TATPPoradiOkno> ATPPoradi;
    void MinDalClick();
    // Quick entry of the next round (the first match of today or later).
    void TlDalClick();
    void MBilanceClick();
    void MOTymechClick();
    void MLigyClick();
    void Souvisejc1Click();
    void Pestupy1Click();
    void Staenkursy1Click();
    void OdkaznaInternet1Click();
    void BNovaVerzeClick();
    void BLupaClick();
    void BAktVseClick();
    void BZkracenaClick();
    void SpeedButton10Click();
    void LMDButton2Click();  // the odds update of the chosen bookmakers
    void SpeedButton2Click();
    void SpeedButton9Click();
    void SpeedButton12Click();
    void BPoznamkyClick();
    void LTiketyDblClick();
    // Every stored user tip evaluated again; the message only when a menu item asked.
    void MVyhodnotitClick(bool ZMenu);
    void ZobrazNapovedu(int Tema);
    // The offer menu: the period items open the offer window for their period.
    void MNabidkaDnesClick(QAction* Sender);
    void MNabidkaPopup();
    // The archive component: extracts a packed file into a folder; RARSoubor is the last file
    // listed. An error shows "Error in archive: " and its code while ZobrazChybuRAR.
    QString RARSoubor;
    bool RozbalRAR(const QString& Archiv, const QString& Slozka);

    // ---- arrangements, window menu, tree navigation, screenshot, tray (UvodniOkna.cpp) ----
    bool MenimVzhled = false;       // an arrangement is being applied
    class QSystemTrayIcon* TrIcon = nullptr;
    class QShortcut *HK = nullptr, *AltS = nullptr;  // Alt+E match entry, Alt+S screenshot
    QString UJmeno;                 // the user's name in the screenshot mail
    void VzhledNabidkaClick(QAction* Sender);
    void UplatniVzhled();           // the arrangement of BVzhled's tag
    void OknaNabidka();
    void OknaJednaSoutez();
    void OknaTipy();
    void OknaSeznam();
    void OtevriNabidku(QObject* Sender);
    void XNabidkaClick();
    // Visible top-level windows, the last shown or activated first.
    QList<QWidget*> PoradiOken() const;
    void Zavt1Click();
    void Uspodat2Click();
    void Otevtve1Click();
    void Zavtve1Click();
    void PosunTyden(int O);
    // Left and right arrow in the tennis week view switch the selected tournament's draw.
    bool PrepniTah(int Key);
    void AltSHotKey();
    void TrIconClick();
    void PovolDrag();

    // ---- services for other windows (UvodniGoly.cpp) ----
    void NastavUvod();
    void PridejZapasSpec(double Datum, double Cas, int Soutez, const QString& Domaci, const QString& Hoste, int Tip,
                         double Kurs, int KodZapasu, int KodD, int KodH, int KodTyp);
    // The emblem of a team (grouping code) from INFOTYM; false when it has none.
    bool VratObrazek(int KodVSesk, QByteArray& Obr);

private:
    void vytvorStrom(QWidget* panel, class QVBoxLayout* layout);
    void vytvorStavovyRadek();
    void vytvorMoznosti(class QVBoxLayout* layout);
    void volbyDoMenu();
    void prestavStrom();
    QStandardItem* vybranyUzel() const;
    void zvolTahZUzlu(const QStandardItem* uzel);
    void rokOpusten(QSpinBox* box, int hodnota, bool& zmena);
    struct TTableZones zonySouteze();
    // The season the seasons cursor stands on becomes the user's current choice.
    void zapisVolbuSouteze();
    void skokNaSoutez();
    void skokNenalezen();
    bool vZmeneSouteze_ = false, vNastaveniSouteze_ = false;
    bool vDavce_ = false;
    QSet<QString> ohlasenePoskozeni_;  // damaged files the user has been told of
    int posledniKodEditu_ = -1;
    void vytvorOvladace();
    void vytvorPrikazy();
    void vytvorOkna();
    bool zadokovane(QWidget* w) const;
    void zadokuj(QWidget* w);
    void uvolni(QWidget* w);
    void pripravLevyPanel();
    bool levyPanel_ = false;  // the tree panel stands left of the docked windows
    void vyberDruhyUzel();
    bool jeVybranaSoutezSNazvem();
    bool overDataFolder();
    void vyprazdniPracovniTabulky();
};

extern TUvod* Uvod;

// The picture of the whole screen; a null pixmap where the platform gives none.
extern std::function<QPixmap()> ZachytObrazovky;
// Starts a program with an argument list (never through a shell); tests replace it.
extern std::function<bool(const QString& Program, const QStringList& Argumenty)> SpustProgram;
// Where screenshots of problems are mailed.
inline constexpr const char* SupportEmailAddress = "info@zondal.cz";
