#pragma once
// The ticket window: the tree of ticket series with their tickets, the current ticket with its
// bookmaker, stake, kind tabs and items, the list of a series' tickets, and the commands on
// them. Every window that offers a bet adds it here (PridejZapasT). The tables and their rules
// are the ticket store's; the window shows and drives them.
#include "domain/tickets/TicketAdding.h"
#include "domain/tickets/TicketEvaluation.h"
#include "domain/tickets/TicketWindowData.h"
#include "platform/ui/TForm.h"
#include "ui/tickets/TicketWindows.h"

#include <QSet>
#include <QString>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class DataGrid;
class EmptyHint;
class QAction;
class QActionGroup;
class QButtonGroup;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TKombinatorModel;
class TRozpisModel;
class TSystemovyVypocet;
class TTicketStore;
namespace zui {
class DataSource;
class DBNavigator;
}

class TSeznamTiketu : public TForm, public TSeznamTiketuOkno {
    Q_OBJECT
public:
    explicit TSeznamTiketu(QWidget* parent = nullptr);
    ~TSeznamTiketu() override;

    // TSeznamTiketuOkno
    void NastavBDnes(bool checked) override;
    void PridejZapasT(double Datum, double Cas, int Soutez, const QString& Domaci, const QString& Hoste, int Tip,
                      double Kurs, int KodZapasu, int KodD, int KodH, int KodTyp) override;
    void JdiNaTiket(int KS, int KT) override;
    void SpoctiTiket(bool Vse) override;
    void ZobrazLiveVyber(int Soutez) override;
    int PocetPolozekTiketu() override;
    int KancelarAktTiketu() override;
    int KodAktTiketu() override;
    QString NazevKancelareAktTiketu() override;
    void ZmenKancl(int Jakou, bool PtatSe) override;
    bool AktualniPolozka(QString& Tip, int& TypSazky) override;
    void ZmenTipPolozky(const QString& Tip) override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;
    void FormDeactivate();

    TTicketStore& Store() { return *store_; }

    // ---- the tree and the current series and ticket
    void NactiStrom();
    void VyberUzel(int KS, int KT);
    // False when the series' password was not given (the ticket panels stay hidden).
    bool ZmenaSerie(bool Vyhodnotit);
    void ZmenaTiketu();
    void NastavZapasyTiketu();
    void NastavTypTiketu(int druh);
    int AktivniDruhZalozky() const;
    bool UkazatOznaceniZap() const;
    QString PoznamkaDoStromu() const;
    void UkazSoucty();

    // ---- commands
    void NovaSerieClick();
    void SmazSeriiClick();
    void NovyTypClick();
    void SmazTypClick();
    void PKodClick();
    void KodyUdalosti(const QString& code);
    void PodliczClick();
    void BSeznamClick(bool down);
    void ZobrSClick(bool down);
    void ZapiszClick();
    void WybierzClick();
    void Shape1MouseDown();
    void TrafionyClick();
    void NietrafionyClick();
    void OtevriKombinator(int druh);
    void Vyhodnotittikety1Click();
    void RaditClick(int jak);  // 0 numbers, 1 insertion, 2 odds, 3 date
    void ZobrazSloupec(int sloupec, bool zobrazit);
    void OznPismenoExit();
    void PosunPismeno(int o);
    void MDoSkupinyClick();
    void Vymazatoznaenskupinuzpas1Click();
    void BSkupinyClick();
    void Prohoditdomcxhost1Click();
    void MTip1Click(const QString& tip);
    void StavPolozekClick(const QString& stav);
    void Komentktipu1Click();
    void MPoznamkaClick(bool checked);
    void UkazPoznamkuZapasu();
    void BUlozKomentClick();
    void BZpetKomentClick();
    void MPoznamkaTiketClick(bool checked);
    void MPoznamkyClick();
    void TUVseClick();
    void SerVyhraChange(int hodnota);
    void Dalkursynazpas1Click();
    void MRodzajStawkiClick();
    void MriDblClick();
    // The tipping window on the current item's match: its page of the two teams, or its tip
    // page (`Typ`); false when it cannot be opened.
    bool OtevriTipovaniPolozky(bool Typ);
    void NactiSirkySloupcu();
    void UlozSirkySloupcu();
    // The profit chart of the current series (the chart window is made when needed).
    void ZobrazGraf();
    // "Projekt kuponu": a new ticket plan.
    void ProjektKuponuClick();
    // "W sumie", "Wsz.": the totals windows of the series and of all series; "Info".
    void BCelkemClick(bool checked);
    void BVseClick(bool checked);
    void InfoClick();
    // A line of the ticket plan dropped on the items (its match code and the odds type).
    void DropRadkuPlanu(const QString& radek, int zapas, int typ);

    // The current ticket's items in the grid's order.
    struct TPolozkaOkna {
        int KodUdalosti = 0, KodZapasu = 0, KodD = 0, Soutez = 0;
        bool Konstanta = false, Send = false;
        QString OznaceniZap, Cislo, Domaci, Hoste, Tip, Stav;
    };
    std::vector<TPolozkaOkna> PolozkyVPoradi();

    // ---- online placement and the list of tickets to place
    // "Obstaw": ZTlacitka false when the system sheet starts it for its columns.
    void BOznacitClick(bool ZTlacitka = true);
    void ZobrazKVsazeni() override;
    int PocetAkoPozic();
    // The check item "Do obstawienia online" (Sazka 1 on the current ticket).
    void MSazkaClick(bool checked);

    // ---- bookmaker pages and live views
    void OtevriWebKancelare(const QString& Kancl) override;
    void LiveSportPodleSportu(int Sport, int Soutez);
    void BWebClick();
    void BOnlineClick();
    // Reads ls.dat (downloaded first when the download is there) into LS1, LS2.
    void NactiLiveMapu();
    int PosledniLiveSport = -1;
    QStringList LS1, LS2;

    // ---- printing
    void TiskTiketu();
    void SpeedButton17Click();
    // Marks one betting form on the printer's open document (item k at index k - 1).
    void TiskniSazku(double Vklad, const std::vector<int>& Cisla, const std::vector<int>& Tipy) override;

    // Selected item codes of the grid (the current row when none is selected).
    std::vector<int> VybranePolozky(bool iAktualni) const;
    // Item cell texts that are computed (TextSoutez, TT, KursSkupina); cached per item.
    struct TVypocteno {
        QString TextSoutez, TT, KursSkupina, Prognoza;
        bool Posledni = false;
        bool Komentar = false;
    };
    const TVypocteno& Vypocti(int kodPolozky);
    int PocetVypoctu() const { return pocetVypoctu_; }

    // ---- controls
    QWidget* PanSer = nullptr;
    QTreeWidget* Strom = nullptr;
    QPushButton* BNovaSerie = nullptr;
    QPushButton* BSmazSerii = nullptr;
    QToolButton* ZobrazVse = nullptr;
    QToolButton* TUOpen = nullptr;
    QToolButton* TUVyhrane = nullptr;
    QToolButton* TUProhrane = nullptr;
    QToolButton* TUVse = nullptr;
    QButtonGroup* FiltrStromu = nullptr;

    QWidget* PanelSPrehledem = nullptr;
    EmptyHint* PrazdnyPrehled = nullptr;
    QLabel* DBText5 = nullptr;
    QLineEdit* DBVklad = nullptr;
    QLabel* MP = nullptr;
    QToolButton* Shape1 = nullptr;
    QWidget* Dolni = nullptr;
    QLabel* PotZisk = nullptr;
    QLabel* DBText4 = nullptr;
    QLabel* LKurs = nullptr;
    QWidget* PanDruh = nullptr;
    QTabWidget* TypTiketu = nullptr;
    QLabel* DBText2 = nullptr;
    QLabel* LAKU = nullptr;
    QDoubleSpinBox* Bon = nullptr;
    QDateEdit* DBDatum = nullptr;
    zui::DBNavigator* DBNav = nullptr;
    QWidget* PZaTiketem = nullptr;
    QPlainTextEdit* DBMemo2 = nullptr;
    QWidget* Prvni = nullptr;
    DataGrid* Mri = nullptr;
    QLabel* TXTSoutez = nullptr;
    QLineEdit* OznPismeno = nullptr;
    QLabel* LSkupina = nullptr;
    QSpinBox* SerVyhra = nullptr;
    QPushButton* BObstawOnline = nullptr;
    QToolButton* BWeb = nullptr;
    QToolButton* BOnline = nullptr;
    QToolButton* BDruk = nullptr;
    QToolButton* SpeedButton17 = nullptr;
    QAction* MSazka = nullptr;

    QWidget* PanelSeSeznamem = nullptr;
    DataGrid* MrizkaTiketu = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QLabel* Celkem = nullptr;
    QPushButton* BTrafiony = nullptr;
    QPushButton* BNietrafiony = nullptr;

    QToolButton* BSeznam = nullptr;
    QToolButton* ZobrS = nullptr;
    QToolButton* BSez = nullptr;
    QToolButton* SpeedButton12 = nullptr;
    QToolButton* SpeedButton15 = nullptr;

    QWidget* TBPoznamka = nullptr;
    QPlainTextEdit* Poznamka = nullptr;
    QPushButton* BUlozKoment = nullptr;
    QPushButton* BZpetKoment = nullptr;

    QMenu* MZap = nullptr;
    QMenu* MenuSez = nullptr;
    QAction* BDnes = nullptr;
    QAction* BCelkem = nullptr;
    QAction* BVse = nullptr;
    QAction* MDoSkupiny = nullptr;
    QAction* MKody = nullptr;
    QAction* MDatVis = nullptr;
    QAction* MCasVis = nullptr;
    QAction* MZobrProgn = nullptr;
    QAction* MZobrTypSazky = nullptr;
    QAction* MRaditVlozeni = nullptr;
    QAction* MRaditZapasy = nullptr;
    QAction* MRaditDatum = nullptr;
    QAction* MRaditKurs = nullptr;
    QAction* MPoznamka = nullptr;
    QAction* MPoznamkaTiket = nullptr;
    QAction* MPoznamky = nullptr;
    QAction* MRodzajeKuponow = nullptr;
    QAction* MRodzajStawki = nullptr;
    QAction* MOtevritKurzy = nullptr;
    QAction* MOtevritPorovnani = nullptr;
    QAction* MOtevritTipovani = nullptr;
    QAction* MAnaliza = nullptr;
    QAction* MTypy = nullptr;

    // Series whose password was given in this run (codes, not typed texts).
    QSet<int> LHesla;
    TPametTiketu Pamet;
    TZnackySkupin Znacky;
    bool TadyPrvni = true;
    bool JenTak = false;
    int MinTiket = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void nastavVzhledMrizek();
    void vytvorOnline();
    void vytvorTisk();
    void zlicz();
    void liveKupon();
    void liveKuponSynot();
    void vytvorOvladace();
    void vytvorMenu();
    QWidget* vytvorZalozky();
    void nastavMrizku();
    void obnovPrehled();
    void ukazPanely(bool heslo);
    void obnovPolozky();
    void obnovUzelTiketu();
    void ulozTiket();
    bool overHeslo(int serie);
    int kodPolozkyRadku(int row) const;
    void polozkaZmenena();
    QString souborSloupcu() const;
    void nactiVlastnosti();
    void ulozVlastnosti();
    void ukazZprava(const TVysledekTiketu& v);

    std::unique_ptr<TTicketStore> store_;
    std::unique_ptr<TKombinatorModel> kombinator_;
    std::unique_ptr<TRozpisModel> rozpis_;          // the sheet of a kind-9 ticket, headless
    std::unique_ptr<TSystemovyVypocet> systemy_;    // every system kind for the evaluation of all
    zui::DataSource* zdrojTiketu_ = nullptr;
    zui::DataSource* zdrojPolozek_ = nullptr;
    std::unordered_map<int, TVypocteno> vypocty_;
    quint64 razitkoVypoctu_ = 0;
    int pocetVypoctu_ = 0;
    int posledniSerie_ = -1;       // the series checked last (its password)
    int odmitnutaSerie_ = 0;       // the series whose password was refused last
    double posledniDatum_ = -1;
    bool nastavuji_ = false;       // controls set from code: their handlers do nothing
    bool hesloDano_ = false;
    int predchoziDruh_ = 0;
};

// "Tisk sázenky Sazky": how a ticket of the lottery company is printed. Vrat: 10 the betting
// form, 11 the list of matches, 12 codes and tips only, 0 nothing. PosX, PosY shift the
// marking of the form (cm) and are kept by the form storage.
class TFTiskSazka : public TForm {
    Q_OBJECT
public:
    explicit TFTiskSazka(QWidget* parent = nullptr);
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    int Vrat = 0;
    QDoubleSpinBox* PosX = nullptr;
    QDoubleSpinBox* PosY = nullptr;
    QPushButton* BSazenka = nullptr;
    QPushButton* BSeznam = nullptr;
    QPushButton* BKody = nullptr;
    QPushButton* BNetisknout = nullptr;
    // The stored shift (what the dialog showed last).
    static std::pair<double, double> UlozenyPosun();
};

class PrintCanvas;
struct TKrizekSazenky;
// Draws the crosses of a betting form with the form's pixel rule (dots per inch of the target).
void KresliSazenku(PrintCanvas& Platno, int DpiX, int DpiY, const std::vector<TKrizekSazenky>& Krizky);
class PrintDevice;
// The printer in portrait with its document begun for betting forms; nullptr when it cannot start.
PrintDevice* ZacniTiskSazenek();
// One betting form on the printer's open document with the stored shift.
void TiskniSazkuNaTiskarne(double Vklad, const std::vector<int>& Cisla, const std::vector<int>& Tipy);

void RegisterSeznamTiketu();
