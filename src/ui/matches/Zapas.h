#pragma once
// The match entry window: the matches of the main window's current season in a grid, an
// editing strip for the current match, odds, details and the pop-up of detail flags. Storing
// follows TUkladaniZapasu; the window only fills its TEditaceZapasu from the strip.
#include "store/Odds.h"
#include "domain/odds/OdkazyKancelari.h"
#include "ui/matches/ZadKola.h"
#include "domain/matches/ZapasUkladani.h"
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "ui/matches/MatchWindows.h"
#include "ui/odds/OddsWindows.h"

#include <QHash>
#include <QString>
#include <memory>

class DataGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QStatusBar;
class QToolButton;
class QWidget;
class QKeyEvent;
class QMouseEvent;
struct GridCell;
class IProgress;
class TJdiNa;
class THriste;
class TSpinButton;
namespace zui { class DataSource; class DBNavigator; class DBEditBinder; class DBCheckBinder; }

class TFormZadaniZap : public TForm, public TFormZadaniZapOkno, public TJinakKanclOkno {
    Q_OBJECT
public:
    explicit TFormZadaniZap(QWidget* parent = nullptr);
    ~TFormZadaniZap() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;
    void FormDeactivate();

    // The seasons table whose current row is the season shown: the main window's by default.
    zdb::Table* TSouteze = nullptr;

    // ---- public operations ----
    void AktivujSoutez();      // raises Vyj "Nelze otevřít soubor se zápasy"
    void ZobrazJednuSoutez();
    void VyberNazvy();
    void ZnovuNactiTymy() override;
    void ZrusZmenyZapasu() override;
    bool DalsiKoloPavouka() override;
    void VelikostPoznamky();
    void JinakKancl() override;
    // Posts the current match through the rules (errors of the checks pass on).
    bool UlozZapas();
    // Shows the current match in the strip (the original's DBEdit3Change).
    void ZobrazZapas();
    void NastavPanely();
    void NastavVyberKola();
    void NastavPoradiKurzu();   // odds boxes ordered by the setting K110
    void ZobrazDetZapasu();     // the flags' summary caption
    void UlozDetZapasu();       // the flag items into the row
    void ZobrazSety(const struct TVyslTenis& sety);
    void VycistiTenis();
    void NactiCasti();
    void PlKoloZmena();         // the stage list left or chosen
    void OznacZmenu() { u->OznacZmenu(); }

    // ---- moving and restrictions ----
    enum class Omezeni { Zadne, Kolo, Den, Domaci, Hoste, Vzajemne };
    void Omez(Omezeni o, int kolo, double den);
    void MJenKoloClick(bool on);
    void MJenDenClick(bool on);
    void DalsiKolo(bool dopredu);      // "<" and ">"
    void JdiNaDnesek();                // "Dzisiaj"
    bool JdiNaKolo(int kolo);
    void DoRevanse();                  // "D&o rewanżu"
    void JdiNaZapas();                 // the go-to dialog
    TJdiNa* EnsureJdiNa();
    bool KlavesaMrize(QKeyEvent* k);   // tips and steps typed in the grid
    void UlozUzTip(const QString& tip);
    void Krok(bool dopredu);           // "+" and "-"
    void DoplnCasy();                  // "Wpisz date tam gdzie brakuje"
    void BarvaBunky(int row, int col, GridCell& cell);
    void UlozKurzy(int kod);           // odds typed into the boxes
    void PripravTah();                 // DraggedMatch filled for the current match
    // ---- season parts ----
    void PresunDoCasti();              // part-less matches from the current one into the chosen part
    void BezCasti();                   // the match loses its part
    // Recomputes every match's period results from the goal minutes, then closes the window.
    void SpoctiVsechnyPolocasy(IProgress& prubeh);
    void SmazVsechnyPolocasy();        // the hidden "Ne kola": asks first

    // ---- goal events and line-ups (ZapasStrelci.cpp, ZapasSestavy.cpp) ----
    void ZobrazVsechnyStrelce(QListWidget* Kam, int KodZapasu, int KSp, int GH, int GD) override;
    void ZobrazStrelce(QListWidget* Dom, QListWidget* Hos);
    int PocetDStrelcu() const;
    int PocetHStrelcu() const;
    void SestavaVSeznamu(int Soutez, int ZapasK, int KodTymu, bool JenZaklad, bool DoSeznamu, QListWidget* Kam,
                         double Datum, THriste* KamHriste, int Vyska, bool Domaci);
    void UkazSestavu(QPlainTextEdit* Kam, const QString& Dom, const QString& Hos, int ZapasK, int KD, int KH) override;
    bool JdiNaZapas(int KodZapasu) override;
    void ZadejSestavuDomacich();
    void ZadejSestavuHostu();
    void ZadejSestavu(bool domaci);
    // The scorer dialog's loop for one side (1 home, 2 away), then the away side.
    void ZadejStrelce(int Strana, bool Vynutit);
    void StrelciVseKlik(int radek);    // a click on the timeline (-1: an empty place)
    void VlozKarnyClick();             // "Wpisać niestrzelonego karnego"
    void SmazStrelceClick();           // "Usuń wszystkich strzelców", asks first
    // Back to the nearest earlier match whose goal events do not match its score.
    void BChybiClick();
    QPushButton* BChybi = nullptr;     // "Chybí"
    // Sendings-off of the match (ZapasVylouceni.cpp): the list, new (per side), edit, delete.
    void VyplnVylouceni();
    void NovyVyloucenyClick(bool domaci);
    void EditVyloucenyClick();
    void SmazVyloucenyClick();
    QPushButton *VylDNovy = nullptr, *VylHNovy = nullptr, *VylDEdit = nullptr, *VylDVymaz = nullptr;
    void PripojSestavy();   // the pop-ups and clicks of the line-up memo and the timeline
    QMenu* PopupSestava = nullptr;
    QAction *MVlozKarny = nullptr, *MSmazStrelce = nullptr;
    // ---- match info windows, pitch picture, calendar, line-ups for tips (ZapasInfo.cpp) ----
    void PripojInfoOkna();
    void NastavInfoOkna();          // the commands by the season
    void ObnovInfoOkna();           // on a move: goals by period, pitch picture, match values
    void ZavriInfoOkna();
    void UkazHodnoceni();           // the match values window by "Ocena" and the season
    void InfoOZapaseClick();        // "Informacja o meczu"
    void Kalend1Click();            // "Kalendarz"
    void Rozestaven1Click();        // "Rozestawienie"
    void KresliRozestaveni(class TRozestaveniHracu& okno);
    // The strip and the panels on splitters (PosHorni; PosVyl, PosPozn between the panels);
    // panel heights from the settings.
    void RozvrhniPanely();
    void NastavVyskyPanelu();
    class QSplitter* PosHorni = nullptr;
    // A team's line-up in the tipping window's current match when played, else in its last match before.
    void NactiSestavyDoTipu(int KodTymu, QListWidget* Kam);
    void NactiSestavyDoTipu(int KodTymu, QListWidget* Kam, int KodZapasu);
    void VlozKartyDoPrehledu(QListWidget* Kam, int KodZapasu);
    class THraciVZapase* HraciVZapase = nullptr;
    QListWidget* PomSest = nullptr;
    QAction* MInfoOZapase = nullptr;
    // ---- team and part restrictions, links, ticket, spin buttons, odds windows ----
    // Matches of one team (Domaci, Hoste) or of a pairing (Vzajemne), then today's matches.
    void OmezTymy(Omezeni o, int dom, int hos);
    void NajdiZapas();                 // "&Znajdź spotkanie ..."
    void Jen1CasClick();               // "Tylko ta część"
    int FiltrCast = -1;                // -1 every part, else the part code kept
    // The bookmaker link of an odds cell of the current match (nothing when it has none).
    TOdkazZadani OdkazBunky();
    bool StiskMysi(QMouseEvent* m);    // a press on the grid; true when a page was opened
    void DvojklikMrize();              // the ticket, or the quick entry of an unplayed match
    void PridejNaTiket();
    void OtevriViceKursu();            // odds of all bookmakers (LKancelar, DalsiKancl)
    void OtevriJednuKancelar();        // odds of one bookmaker (JednaKancl)
    void MenicDatumu(int krok);
    void MenicKol(int krok);
    void MenicGolu(bool domaci, int krok);
    void UkazMisto();                  // NMisto only for the stage "O umístění"
    void BarvaPrechodu(int row, int col, GridCell& cell);
    void ZarovnaniDomacich(int row, int col, Qt::Alignment& a);
    QPushButton *DalsiKancl = nullptr, *JednaKancl = nullptr;
    QLabel* TXTOMisto = nullptr;
    TSpinButton *SpinDatum = nullptr, *SpinKolo = nullptr, *SpinGolyD = nullptr, *SpinGolyH = nullptr;
    QAction* MUlozDatum = nullptr;     // "Zapisz datę"

    // ---- printing the current match and the print items (ZapasTisk.cpp) ----
    void vytvorTisk();                 // the "Druk" menu
    void JedenZClick();                // "Jednego meczu"
    QMenu* Tisk1 = nullptr;            // "Druk"
    QMenu* Vbrpoloek1 = nullptr;       // "Wybierz pozycję"
    QAction *JedenZ = nullptr, *MTCisZap = nullptr, *MTCas = nullptr, *MTStrelci = nullptr, *MTSestavy = nullptr,
            *MTRozhodci = nullptr, *MTPolocasy = nullptr, *MTVylouceni = nullptr, *MTDivaci = nullptr;

    // ---- new rounds, the next bracket round, dates from rounds ----
    void Podlezadn1Click();            // "Wedłu danych": a round from the season's teams
    void PodlePavouka();               // "Według drabinki"
    bool KontrolaDalTen();             // every match played: the next bracket round
    void Seapodlekol1Click();          // "Ustawić według kolejek"
    bool PrejitPavouka = false;        // the next bracket round without asking for its date
    void UtvorLos();                   // "Utwórz los": the cup round window from the current match

    // ---- quick entry of a round, the round-robin draw (ZapasZadKola.cpp) ----
    void VyplnZadaniKola(TVyplnKolo Jak, double ADatum, int AKolo);
    void VyplnZadaniKola(int Jak, int Od, int Do) override;   // the main window's MIN_KOLO, DALSI_KOLO
    void ZadejVysledkyOd();            // double click on an unplayed match: from its date or round
    void BergerClick();                // "Bergerowe tabelki"

    // ---- state ----
    zdb::Table Zapasy;
    std::unique_ptr<TUkladaniZapasu> u;
    bool kalkuluj = true;
    QString Filtrovan;
    bool NeZm = false, NeCancel = false;
    bool ZmenenyTenisy = false, JoSety = true;
    bool UkazujuSeznam = false, SkoncilJsem = false, Zaviram = false;
    bool MuzuDvojklik = true;
    double UlozeneDatum = 0;
    int ZobrazenaSoutez = 0;     // the season the table is open on
    bool Poprve = true;
    QString PredchoziPlKolo;     // the stage text before the list was edited

    // ---- controls ----
    QMenuBar* HlavniMenu = nullptr;
    QAction *MZamknij = nullptr, *MKursy = nullptr, *MStrelci = nullptr, *MSestavy = nullptr, *MKara = nullptr,
            *MNotatki = nullptr, *MOcena = nullptr, *MOdkazy = nullptr;
    QAction *MJenKolo = nullptr, *MJenDen = nullptr, *MVsechny = nullptr, *MDomaci = nullptr, *MHoste = nullptr,
            *MVzajemne = nullptr, *MInfoDom = nullptr, *MInfoHos = nullptr, *MKalendar = nullptr,
            *MRozestaveni = nullptr;
    QAction *MDalsi = nullptr, *MPredchozi = nullptr, *MJdiNa = nullptr, *MNajdi = nullptr, *MProhodit = nullptr,
            *MNeodehrano = nullptr, *MMProdlouzeni = nullptr, *MMNaPenalty = nullptr;
    QAction *MRozlosovani = nullptr, *MBerger = nullptr, *MLos = nullptr, *MDleDat = nullptr, *MPavouk = nullptr,
            *MRevans = nullptr, *MPodleKol = nullptr, *Zadatas1 = nullptr, *MTipovat = nullptr, *MTisk = nullptr;
    // Pop-up of the detail flags and its summary button.
    QMenu* MZapas = nullptr;
    QToolButton* MMenu = nullptr;
    QAction *MProdlouzeni = nullptr, *MNaPenalty = nullptr, *MKontumace = nullptr, *MNeutralni = nullptr,
            *MOdlozeno = nullptr, *MRozehrano = nullptr, *MSpravny1 = nullptr, *MSpravny0 = nullptr,
            *MSpravny2 = nullptr;

    QWidget* PanHorni = nullptr;
    QComboBox* CBDomaci = nullptr;
    QComboBox* CBHoste = nullptr;
    QLineEdit* EGoluDomaci = nullptr;
    QLineEdit* EGoluHoste = nullptr;
    QPushButton* LProhod = nullptr;      // "<->"
    QPushButton* LDvojtecka = nullptr;   // ":"
    QWidget* PanelSDatumem = nullptr;
    QDateEdit* datum = nullptr;
    QLineEdit* EKolo = nullptr;
    QComboBox* CBPlKol = nullptr;
    QCheckBox* DBPlayOff = nullptr;
    QLineEdit* ECas = nullptr;
    QLabel* LTyp = nullptr;
    QLabel* TXTZondal = nullptr;
    QLabel* LVy = nullptr;
    QComboBox* TipVy = nullptr;
    QLabel* LDivaku = nullptr;
    QLineEdit* EDivaku = nullptr;
    QPushButton* TXTRozhodci = nullptr;
    void UkazRozhodci();        // the officials of the current match on TXTRozhodci
    void TXTRozhodciClick();    // the officials dialog (number 46)
    QSpinBox* NMisto = nullptr;
    QLineEdit* VyslPP = nullptr;
    QStackedWidget* Stranky = nullptr;
    QListWidget* StrelciVse = nullptr;
    QWidget* PanTenis = nullptr;
    QLabel *TenDom = nullptr, *TenHos = nullptr;
    QLineEdit* TenD[5] = {};
    QLineEdit* TenH[5] = {};
    QCheckBox *SkrD = nullptr, *SkrH = nullptr;
    QGroupBox* Polocas = nullptr;
    QSpinBox* Pol[4][2] = {};
    QPushButton* BStrelci = nullptr;
    QPushButton* BNovy = nullptr;        // "&Nowe spotk."
    QCheckBox* CBNovyVychozi = nullptr;
    QPushButton *BPredKolo = nullptr, *BDalKolo = nullptr, *BPredNeodehr = nullptr, *BDalNeodehr = nullptr,
                *BDnes = nullptr;
    zui::DBNavigator* Navigator = nullptr;

    QWidget* Kursy = nullptr;
    QLineEdit* KS[6] = {};               // KS1, KS10, KS0, KS02, KS2, KS12
    QLabel* LKS[6] = {};
    QLabel* LKancelar = nullptr;
    QLineEdit* CisloUd = nullptr;
    QPushButton* BUsun = nullptr;        // "Usuń"
    QPushButton* BWpisz = nullptr;       // "Wpisz"

    DataGrid* Mriz = nullptr;
    QWidget* PanSes = nullptr;
    QPlainTextEdit* Sestava = nullptr;
    QWidget* PanVylouceni = nullptr;
    QListWidget* Vylouceni = nullptr;
    QWidget* PanPoznamky = nullptr;
    QPlainTextEdit* Poznamky = nullptr;
    QWidget* Casti = nullptr;
    QComboBox* CBCasti = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // no part
    QCheckBox* Jen1Cas = nullptr;         // "Tylko ta część"
    QPushButton* SpeedButton2 = nullptr;  // move matches into the part
    QPushButton* Tenis = nullptr;         // "Ne kola" (hidden)
    QStatusBar* StatusBar = nullptr;
    QLabel* Stav[3] = {};
    zui::DataSource* DSZapasy = nullptr;

    // Indices of KS, LKS (box "1", "10", "0", "02", "2", "12").
    enum { K1 = 0, K10 = 1, K0 = 2, K02 = 3, K2 = 4, K12 = 5 };

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void vytvorMenu();
    void vytvorPas();
    void vytvorKurzy();
    void vytvorMriz();
    void vypocti(zdb::Table& t);
    void naplnEditaci();
    void zobrazKurzy();
    void zobrazDoplnky();
    void tymZmenen();
    void prepniDetail(QAction* a);
    void walkNeodehrany(bool dopredu);
    // From the first match to the first dated on or after `den`; with `ted` >= 0 also past that
    // day's matches whose kick-off time is set and earlier.
    void jdiOd(double den, double ted);
    void novyZapas();
    void zobrazStav();
    zdb::Table& souteze();
    TSezonaZapasu sezonaOkna();  // the season the seasons table stands on

    struct TRadekCache { QString vy; bool vysloVy = false; };
    QHash<int, TSkutKursy> kurzy_;       // odds of the season's matches, read once
    QHash<int, TRadekCache> uzTipy_;     // user tips of painted rows
    bool kurzyNacteny_ = false;
    bool plnim_ = false;                 // the strip is being filled: no marking
    Omezeni omezeni_ = Omezeni::Zadne;
    int omezKolo_ = 0;
    double omezDen_ = 0;
    bool kurzZmenen_[6] = {};
    bool prepinacSP_ = false;            // "S" typed: a following "P" swaps the goal buffer's teams
    TJdiNa* jdiNa_ = nullptr;
    bool zobrazuji_ = false;
    // Team and part restrictions: the filter on the matches cursor.
    void dokonciOvladani();
    void pouzijFiltr();
    bool jeOdkazRadku(int row);
    int omezDom_ = 0, omezHos_ = 0;
    QHash<int, TIdentifikatoryZapasu> odkazy_;   // bookmaker identifiers of painted coming matches
    int odkazyKancelar_ = -1;
};

// Recomputes the period results of every match of Zapasy.DB (all seasons) in one transaction;
// a stop keeps what was done. Returns the matches done.
int SpoctiVsechnyPolocasy(IProgress& prubeh);

// The next stage of the season's bracket on a date: the winners of the last played stage's
// ties paired in order (winner of tie 1 at home to the winner of tie 2, ...), all in one
// transaction. Returns the matches created.
int VytvorKoloZPavouka(TUkladaniZapasu& u, double datum);

// The rules' messages and question shown as message boxes; leaving the season recomputes the
// table window and makes the match list reload.
void PripojOknaKUkladani(TUkladaniZapasu& u);

// Registers the window's factory (number 11).
void RegisterFormZadaniZap();
