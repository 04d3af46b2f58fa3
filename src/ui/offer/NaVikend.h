#pragma once
// The offer window: the matches of a date and time range in the chosen competitions, analysed
// into the work table TipVse, filtered and sorted by the offer query and shown in a coloured
// grid, with the tips evaluation and the result balances in two tool windows. The run, the
// query, the cell values and colours are the domain's (domain/offer); the window holds the
// controls, runs the chain and shows what comes back.
#include "domain/offer/NaVikendBarvy.h"
#include "domain/offer/NaVikendBunky.h"
#include "domain/offer/NaVikendDotaz.h"
#include "domain/offer/NaVikendPoznamky.h"
#include "domain/offer/NaVikendRadky.h"
#include "domain/offer/NaVikendSouteze.h"
#include "platform/ui/GridView.h"
#include "platform/ui/TForm.h"
#include "ui/offer/OfferWindows.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <functional>
#include <QPixmap>
#include <QPoint>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct TNabidkaKombinace;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;
class QPlainTextEdit;
class QTimer;
class StringGrid;
class EmptyHint;
class IProgress;
class TFiltrZapasuOkno;
class TUspesnostPrognoz;
class QActionGroup;
class QRadioButton;
struct TVysledekAnalyzy;
namespace zdb {
class Query;
}

// One fetched row of the offer query as the grid shows it: the 58 column texts with the
// calculated fields filled in, and the link targets of the cells that carry one.
struct TRadekMrizky {
    QStringList Texty;           // columns 0 to 57
    QHash<int, QString> Odkazy;  // column -> link target ("kkk", "dhttp://", "hhttp://")
    bool Nadpis = false;         // competition heading row (Pom 1)
    // The row's own, the best and the average odds (NejKur, VetPrum); none unless asked for.
    std::optional<TKurzyRadku> Kurzy;
    int KodDom = 0, KodHos = 0;
    // The home or away team is of the competition's country (read only with BDomaci).
    bool DomaciZeZeme = false, HosteZeZeme = false;
};

// The offer query as a table of the grid's 58 fixed columns. A row is computed once, when the
// grid first asks for it, and kept until the query is opened again; painting reads the cache.
class TModelNabidky final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int RoleOdkaz = Qt::UserRole + 1;  // the cell's link target; empty: none

    using Vypocet = std::function<TRadekMrizky(zdb::Query&)>;
    TModelNabidky(zdb::Query& q, Vypocet vypocet, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // After the query was opened, closed or its rows' outside data changed (user tips).
    void Obnov();
    const TRadekMrizky& Radek(int r) const;
    bool JeNadpis(int r) const;  // a heading row, without computing the row
    // The first row of a match, and the row of match `Kod` (-1: none), without computing rows.
    int PrvniZapas() const;
    int RadekZapasu(int Kod) const;
    int VypoctenoRadku() const { return vypocteno_; }
    // While off (KalkQ false) rows are read without their calculated fields and not kept.
    bool KalkQ = true;

private:
    zdb::Query& q_;
    Vypocet vypocet_;
    mutable std::vector<std::optional<TRadekMrizky>> cache_;
    mutable TRadekMrizky prazdny_;
    mutable int vypocteno_ = 0;
};

// The offer grid over that model: grid row 0 is the header, data rows follow.
class TMrizkaNabidky final : public GridView {
    Q_OBJECT
public:
    explicit TMrizkaNabidky(QWidget* parent = nullptr) : GridView(parent) {}
    int gridRowOffset() const override { return 1; }
    QString rawText(int col, int row) const override;
    TModelNabidky* Model() const { return qobject_cast<TModelNabidky*>(model()); }
    // The current data row of the query (-1 when none).
    int RadekDotazu() const { return row() >= 1 ? row() - 1 : -1; }
    // Heading rows span the whole width.
    void RozprostriNadpisy();
};

class TTipyNaVikend : public TForm, public TTipyNaVikendOkno {
    Q_OBJECT
public:
    explicit TTipyNaVikend(QWidget* parent = nullptr);
    ~TTipyNaVikend() override;

    // ---- TTipyNaVikendOkno
    double OdD() const override;
    double DoD() const override;
    void NastavObdobi(double Od, double Do, const QString& CasOd, const QString& CasDo) override;
    void BFajfkaClick() override;
    void ZmenSK(bool Znovu) override;
    double CisloVMrizce(int Sloupec) const override;
    QList<int> ZapasyNabidky() override;
    void UkazMrizku(bool Ukazat) override;
    void UdelejIndexy() override;
    void ZobrazTipovani() override;
    void VypniFiltry() override;
    void OverFiltrSoutezi() override;
    void FiltrZUvodu() override;
    QComboBox* SKursu() override { return SKursu_; }
    QString VyberSoutezi() const override;
    void NastavProUkol(bool PouzitFiltr, const QString& Souteze, bool JenKurzy) override;
    void ZobrazTipy() override;
    void VyprazdniVybraneSouteze() override;
    bool Inicializuj() override;
    void VyplnTipy() override;
    int SpoctiZapasy() override;
    void ZobrazMrizku() override;
    void Aktivuj() override { FormActivate(); }
    void NactiSeznamSoutezi() override;
    void KanclClick(int Kancelar) override;
    void ProjedStats() override;
    // The filter editor's reach into the window.
    bool PouzitFiltrZapnut() const override;
    void ZapniPouzitFiltr() override;
    void ZapniAnalyzuKurzu() override;
    void ZrusVzajemne() override { Vzajemne = false; }
    void PovolDotaz(bool Povolit) override;

    // ---- bookmakers, odds kinds and the odds load
    void NaplnMKancl();
    void KanclClick(QAction* Polozka);
    // Rebuilds SKursu from the odds kinds met (BKursy) with `Druh` selected; a kind no longer
    // offered falls back to the basic one and reloads.
    void NaplnSKursu(int Druh, const std::map<int, int>& Druhy);
    void SKursuChange();
    void CBKursyZJineClick();
    void Kursyjednkancele1Click();
    void MViceKancelariClick();
    QString CestaSeznamuDruhu() const;  // DataFolder/Konfig/odd_list.txt
    void NactiSeznamDruhu();
    void UlozSeznamDruhu();
    // Where MKancl was opened last (it opens there again while bookmakers are ticked).
    QPoint BodMKancl;

    // ---- the odds-analysis panel
    void ZobrazAnalyzuKurzu();
    void CBAnalyzovatClick();
    void CBAnalyzaKursuClick();
    void WAnalyzaKursuClose();
    void NejKurClick();
    void AKKFClick();
    void SpeedButton7Click();

    // ---- success statistics and the odds of a match
    void MNavratnostClick();
    TUspesnostPrognoz* VytvorUspesnostPrognoz();
    void Kursy1Click();
    void Kurstip1Click();
    void Kursuivatel1Click();
    void Prognzy1Click();
    void Prognzavsledek1Click();
    void Kurzynazpas1Click();
    void Detailyzpasu1Click();
    void MZKombiClick();
    void MVyskaClick();
    void TBPoznamkaClose();

    // ---- row selection, drag to a ticket and the user's tips (NaVikendPrikazy.cpp)
    void MrizkaSelectCell(int Sloupec, int Radek, bool& Povolit);
    void MrizkaXMouseDown(Qt::MouseButton Tlacitko, int X, int Y);
    void MrizkaXMouseUp();
    // Fills DraggedMatch from the current row; false when the row is no match of TipVse.
    bool MrizkaXStartDrag();
    void ZapisVasTip(const QString& Tip);
    // The double click, Enter and MTipNaTiket: Sender is the grid or the menu item.
    void BDoTipuClick(QObject* Sender);
    // True when the key was consumed.
    bool MrizkaXKeyDown(int Key, Qt::KeyboardModifiers Shift);
    bool MrizkaXKeyPress(QChar Key);
    // ---- row commands
    void PMenuPopup();
    void Vymazatvybran1Click();
    void VymazatNEvybran1Click();
    void MVymazatClick();
    void Kovtabulka1Click();
    void ikety1Click();
    void ipyzwebu1Click();
    void Nejastjitipovan1Click();
    void OdkazClick(int Co);  // Domc1 1, Host1 2, Sout1 4
    void MPosledniClick();
    void MDveOknaClick();
    // ---- grid commands
    void Jakkoniltentotipkurs1Click();
    void KursTipDblClick();
    void abulkasoute1Click();
    void Vsledky1Click();
    void BLupaClick() override;
    void LMDButton7Click();
    void LMDButton9Click();
    void LMDButton8Click();
    void UkazJakKoncilKurs(const QString& Titulek, const QString& Text) override;
    // ---- switches and mouse handling
    void ZobrazPodleSKursu();
    void ZobrazSloupceVysledku();
    void CBKonecnyClick();
    void CasZmena();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void MrizkaMouseMove(int X, int Y);
    void MrizkaClick();
    void CBTChange();
    void MrizkaClickCell(int ARow, int ACol);
    void MrizkaColumnSize();
    // ---- printing and the ticket (NaVikendTisk.cpp)
    void Tisk1Click();
    void Button2Click();
    // ---- notes per match and tip comments (NaVikendPoznamky.cpp)
    void ZobrazPoznamku();
    void MPoznamkaClick();
    void NactiPoznamku(int Radek);
    void OtevriKomentarTipu(int Radek);
    void Komentktipu1Click();
    void PoznamkaKeyDown();
    void BNePozClick();
    void BUlozKomentClick();
    void BZpetKomentClick();
    void BZapsatFClick();
    void Poznmkakevemzpasm1Click();
    // The note read last and what was read with it (written back unchanged).
    TPoznamkaZapasu NactenaPoznamka;

    // ---- the statistics panel of the offered match (NaVikendStatistika.cpp)
    void VyplnStatistikuZapasu(int Radek);
    void MStatsZapClick();
    void CBSumAClick();  // both radio buttons
    void Label2Click();
    void Label4Click();
    void TimSumTimer();
    void GSumClickCell(int ARow, int ACol);
    // The grid's selection of a match row: the panel emptied at once, refilled by TimSum.
    void VyprazdniStatistiku();
    QWidget *PSum = nullptr, *Panel14 = nullptr;
    StringGrid* GSum = nullptr;
    QRadioButton *CBSumA = nullptr, *CBSumP = nullptr;
    QLabel *Label2 = nullptr, *Label4 = nullptr;
    QSpinBox* SumKRozdil = nullptr;

    // ---- why the filter let a match through, and the grid's hint (NaVikendVysvetleni.cpp)
    void StavZapasu(int ARow);
    void PanStavFiltruClose();
    // FormActivate, FormShow, PouzitFiltrClick and BStavFiltruClick: shown with its content
    // while BStavFiltru is down and the filter is on, else hidden.
    void UkazStavFiltru();
    // The hint of a grid row; lines parted by a carriage return. Empty for headings.
    QString MrizkaGridHint(int ARow, int ACol);
    TForm* PanStavFiltru = nullptr;
    StringGrid* MFiltr = nullptr;
    QToolButton* BStavFiltru = nullptr;

    // ---- the filter list for combining filters, the ticket and filter-group commands
    // (NaVikendOknoFiltry.cpp)
    void NastavSeznamFiltru(const QStringList& Filtry) override;
    void SkryjOknoFiltry() override;
    void UkazOknoFiltry();
    void BitBtn1Click();  // "OK"
    void BitBtn4Click();  // "Wstecz"
    void BTiketyClick();
    void BSkupinyFClick();
    TForm* OknoFiltry = nullptr;
    QListWidget* LKombF = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn4 = nullptr;

    // ---- life cycle
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormDeactivate();
    void FormCloseQuery(bool& canClose) override;
    void FormClose(TCloseAction& action) override;

    // ---- the run chain and its parts
    void NactiSouteze(double Od, double Do);
    void PotvrdVyber();
    void SpoctiVyhodnoceni();
    void SpoctiBil();
    void ZobrazVyhodnoceni();
    void OznacZalozky();
    void NaplnMSouteze();
    void RozeberFiltrSoutezi(const QString& Nazev);
    void SoutezeClick(const QString& Nazev);  // an item of MSouteze
    void FiltrSouteziClick();
    void PouzitFiltrClick();
    // The filter editor shown and kept on the screen; the competition-list editor (68), modal.
    void LMDButton3Click();
    void LMDButton4Click();
    void UkazVyhodnoceniClick();
    void CBAnalyzaVysledkuClick();
    void KFavoritChange();

    // ---- date and time rules
    void BDnesClick();
    void PosunDen(bool Prvni, int Dni);  // SpeedButton1..4
    void OdDExit();
    void DoDExit();
    void DatumChange();
    void KlavesaVDatu();

    // ---- grid
    void MrizkaAnchorClick(const QString& Cil, int Radek);
    void UkazKody();
    void UkazDvoj();
    void UkazPrognozy();
    void UkazTipy();
    void UkazUzivTipy();
    // Columns 13 to 17 (16 never) with the filter's CBUkazProti and PouzitFiltr; 17 only with ZkTipyProti.
    void UkazProti() override;
    void ZobrazVzajemne();  // columns 37 to 42
    void MrizkaSearchFooterClose();
    void HledejPoznamku(const QString& Text);

    // ---- the competition choice window
    void IncludeBtnClick();
    void IncAllBtnClick();
    void ExcludeBtnClick();
    void ExAllBtnClick();
    void BitBtn3Click();  // "&Wstecz"
    void PovolTlacitka();

    // The filter editor (window 140), or the window's own filter while there is none.
    TFiltrZapasuOkno& Filtr();
    // Where long steps report; the shared progress window unless set.
    IProgress* Prubeh = nullptr;
    // Whether a docked window may close (the main window changing its layout).
    bool MenimVzhled = false;

    // ---- public state of the window
    bool JeUkotveno() const { return !isWindow(); }
    bool NezobrZapas = false, BeziHledani = false, MultiKlik = false, NemenKurs = false;
    bool ByloClose = true, NeSelect = false, NeRadit = false, KalkQ = true, BylOdehrany = false;
    bool IBezKursu = true, BerJenKursy = false, Vzajemne = false;
    int VybranaAnalyza = 0;
    int Dni = 0, Min = 0, Max = 0, Pocet = 0;
    int TedMysX = 0, TedMysY = 0, MX = 0, MY = 0;
    QStringList SumHints;
    // What the last list of competitions met: the query closed after a cancel keeps these.
    bool NacitaniPreruseno = false;
    // The last failure of a run or query shown to the user; the last link clicked.
    QString PosledniChyba, PosledniOdkaz;

    // ---- controls
    QTabWidget* PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *PageSloupce = nullptr, *PageSkryt = nullptr, *DovoleneFiltry = nullptr;
    QDateEdit *OdD_ = nullptr, *DoD_ = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr;
    QLineEdit *CasOd = nullptr, *CasDo = nullptr;
    QPushButton *BDnes = nullptr, *BFajfka = nullptr;
    QToolButton *SpeedButton7 = nullptr, *BMenu = nullptr, *UkazVyhodnoceni = nullptr, *CBAnalyzaVysledku = nullptr;
    QComboBox *SKursu_ = nullptr, *RaditPodle = nullptr;
    QLabel* CelkemZapasu = nullptr;
    QPushButton *BKursy = nullptr, *BNaTiket = nullptr, *LMDButton2 = nullptr, *LMDButton6 = nullptr;
    QCheckBox* CBKonecny = nullptr;
    QCheckBox *PouzitFiltr = nullptr, *FiltrSoutezi = nullptr, *VsechnySouteze = nullptr;
    QToolButton* BVyberSoutezi = nullptr;
    QToolButton *LMDButton3 = nullptr, *LMDButton4 = nullptr;
    QMenu* MSouteze = nullptr;
    QListWidget* PomFiltry = nullptr;
    QCheckBox *CBPoradiTymu = nullptr, *CBVzajemne = nullptr, *JenKurzy = nullptr, *CBAnalyzovat = nullptr;
    QCheckBox *NejKur = nullptr, *VetPrum = nullptr, *JenNeodehrane = nullptr, *SVlastnim = nullptr;
    QCheckBox *MPosledni = nullptr, *MStatsZap = nullptr, *CBHledat = nullptr;
    QToolButton* CBAnalyzaKursu = nullptr;
    QCheckBox* CBSchovatZapasy = nullptr;
    QPushButton *LMDButton7 = nullptr, *LMDButton9 = nullptr;
    QCheckBox *CBKolikF = nullptr, *CBJakouVahu = nullptr, *CBNeFiltry = nullptr;
    QSpinBox *KolikF = nullptr, *JakouVahu = nullptr;
    QComboBox* SkupinyFiltru = nullptr;
    QPushButton* BSkupinyF = nullptr;
    QListWidget* VybraneFiltry = nullptr;
    QLabel* PanSout = nullptr;
    QLabel* Zadek = nullptr;
    TMrizkaNabidky* Mrizka = nullptr;
    QWidget* SearchFooter = nullptr;
    QLineEdit* HledanyText = nullptr;
    QMenu* PMenu = nullptr;
    QAction *ZKody = nullptr, *ZKDvoj = nullptr, *ZkPrg = nullptr, *ZKTipy = nullptr, *ZKUziv = nullptr;
    QAction* ZkTipyProti = nullptr;
    QAction *ZCas = nullptr, *ZSoutez = nullptr, *MSpecializace = nullptr, *MVyska = nullptr;
    QAction *MZvyraznitKonecny = nullptr, *CBBarevne = nullptr, *MOdkazy = nullptr, *MOdkazyTymy = nullptr;
    QAction* CBNarodnost = nullptr;
    QAction *CBKursyZJine = nullptr, *MViceKancelari = nullptr, *Kursyjednkancele1 = nullptr;
    QAction *Detailyzpasu1 = nullptr, *MZVybraneK = nullptr, *MZKombi = nullptr, *MPoznamka = nullptr;
    // The bookmaker menu (radio items with the bookmaker code as Tag, "-", "--- MULTI ---").
    QMenu* MKancl = nullptr;
    QActionGroup* SkupinaKancl = nullptr;
    QToolButton* BKanclx = nullptr;
    // The success-statistics menu of LMDButton2.
    QMenu* MStats = nullptr;
    QAction *MNavratnost = nullptr, *Vsledky1 = nullptr, *Kursy1 = nullptr, *Kurstip1 = nullptr;
    QAction *Kursuivatel1 = nullptr, *Prognzy1 = nullptr, *Prognzavsledek1 = nullptr, *asov1 = nullptr;
    // The grid's tip menu and the commands of this window's grid.
    QMenu *MTipy = nullptr, *MDoTipu = nullptr, *MOdkazInt = nullptr;
    QAction *beztipu1 = nullptr, *N11 = nullptr, *N101 = nullptr, *N01 = nullptr, *N021 = nullptr, *N21 = nullptr,
            *N121 = nullptr, *N23 = nullptr;
    QAction *MTipNaTiket = nullptr, *TipZapasy = nullptr, *TipSpolu = nullptr, *TipTip = nullptr;
    QAction *Komentktipu1 = nullptr, *Jakkoniltentotipkurs1 = nullptr, *abulkasoute1 = nullptr;
    QAction *Kovtabulka1 = nullptr, *ikety1 = nullptr, *Srie1 = nullptr, *ipyzwebu1 = nullptr;
    QAction *Nejastjitipovan1 = nullptr, *Domc1 = nullptr, *Host1 = nullptr, *Sout1 = nullptr;
    QAction *Vymazatvybran1 = nullptr, *VymazatNEvybran1 = nullptr, *MVymazat = nullptr, *isk1 = nullptr;
    QAction *MDveOkna = nullptr, *MKonecnySpecial = nullptr, *MZeVsechK = nullptr;
    QToolButton *SpeedButton10 = nullptr, *SpeedButton11 = nullptr;
    QPushButton* LMDButton8 = nullptr;
    QComboBox* CBT = nullptr;
    // Tool window "Kurs/Typ": how matches at the chosen tip and odds ended.
    TForm* JakKoncilKurs = nullptr;
    QLabel* KursTip = nullptr;
    // Tool window "Notatka do spotkania".
    TForm* TBPoznamka = nullptr;
    QPlainTextEdit* Poznamka = nullptr;
    QToolButton* BZapsatF = nullptr;
    QMenu* MPoznamkaZFiltru = nullptr;
    QAction* Poznmkakevemzpasm1 = nullptr;
    QPushButton *BNePoz = nullptr, *BUlozKoment = nullptr, *BZpetKoment = nullptr;
    QTimer* TimSum = nullptr;
    // The last drag's source row, and whether the press may start a drag.
    bool MuzeTahnout = false;
    // The next header click sorts downwards (the filter counts, KolikratA and PlusMinus).
    bool PrvniSestupne = false;
    // The statistics panel's refill for a grid row, 750 ms after the selection stopped moving;
    // set by the panel while it is shown.
    std::function<void(int Radek)> RadekZmenen;

    // Tool window "Analiza kursu".
    TForm* WAnalyzaKursu = nullptr;
    QRadioButton *AKKF = nullptr, *AKKO = nullptr, *AKNN = nullptr, *AKNS = nullptr, *AKNH = nullptr, *AKNSL = nullptr;
    QToolButton* SpeedButton9 = nullptr;

    // Tool window "Wybór rozgrywek".
    TForm* VyberSoutezi_ = nullptr;
    QListWidget *SeznSouteze = nullptr, *VybrSouteze = nullptr;
    QToolButton *IncludeBtn = nullptr, *IncAllBtn = nullptr, *ExcludeBtn = nullptr, *ExAllBtn = nullptr;
    QComboBox* CBSport = nullptr;
    QPushButton *BitBtn2 = nullptr, *BitBtn3 = nullptr;
    // Tool windows "Typy" and "Wyniki".
    TForm* VyhodnoceniTipu = nullptr;
    TForm* VyhodnoceniVysledku = nullptr;
    QDoubleSpinBox *KFavorit = nullptr, *KOutsider = nullptr;
    // A label of a tool window or of the window by name.
    QLabel* Popisek(const QString& Jmeno) const;

    zdb::Query& QTabTipVse() { return *dotaz_; }
    TModelNabidky* Model() const { return model_; }
    // How many times the row computation asked the user-tips table.
    int DotazuNaUzTipy() const { return dotazuNaUzTipy_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void vytvorOvladace();
    void vytvorNastroje();
    void vytvorKursy();
    void nastavKancelar(int Kancelar);
    QList<int> zaskrtnuteKancelare() const;
    bool multi() const;
    int kodZapasuRadku() const;
    void vytvorMrizku();
    void vytvorPrikazy();
    void vytvorPoznamky();
    void vytvorStatistiku();
    void vytvorStavFiltru();
    void vytvorOknoFiltry();
    // The grid cell under a point of the grid's viewport: row 0 the header, -1 outside.
    void bunkaPod(int X, int Y, int& Sloupec, int& Radek) const;
    // The TipVse row of a grid row (of the current analysis); false when none.
    bool radekTipVse(int Radek, TZapasNabidky& r) const;
    QList<int> vybraneRadky() const;
    void pridejNaTiket(const TZapasNabidky& r, int Tip, double Kurs);
    void odstranRadky(bool Vybrane);
    void znovuNaRadek(int Radek);
    // After the query opened again: the grid stands on match `Kod`, else on the first match.
    void postavNaZapas(int Kod);
    // The market summary of match `Kod` computed again into TipVse (odds kind `Typ`).
    void spoctiSouhrnKurzu(int Kod, int Typ);
    // The odds windows of both teams' previous matches (161, 162), placed side by side.
    int odkazSoutezePod(int X, int Radek) const;
    void ukazPredchoziZapasy(const TZapasNabidky& r, bool AwayVlevo);
    void napojMrizku();
    TRadekMrizky spoctiRadek(zdb::Query& q);
    TVolbyNabidky volbyNabidky() const;
    int druhKurzu() const;
    // The offer choices the filter-combination texts of a note read.
    TNabidkaKombinace nabidkaKombinace() const;
    void nastavSloupceKurzu();
    void zobrazVysledekBehu(const TVysledekAnalyzy& r);
    void zobrazSloupceVysledku();
    void nahlasChybu(const QString& co, const QString& proc);
    IProgress& prubeh();
    void nastavFiltrPriznaky();
    QString cestaSeznamu(const QString& nazev) const;
    void kresliNadpis(QPainter& p, int row, const QRect& rect);
    QPixmap vlajka(int narodnost);
    int radekNadpisu(int soutez) const;
    // The nationality code of a competition's country (Stat), 0 when none; kept per competition.
    int statSouteze(int soutez);

    std::unique_ptr<zdb::Query> dotaz_;
    TModelNabidky* model_ = nullptr;
    EmptyHint* prazdno_ = nullptr;
    std::unique_ptr<TFiltrZapasuOkno> vlastniFiltr_;
    TSeznamSoutezi seznam_;
    QHash<int, QPixmap> vlajky_;  // by nationality code; a null pixmap: none
    QHash<int, int> statySoutezi_;  // competition -> its country's nationality code
    int dotazuNaUzTipy_ = 0;
    bool nemenDatum_ = false;
};

void RegisterTipyNaVikend();
