#pragma once
// The tipping window (TTipovani, "Typowanie"): a season's fixture list with the current
// bookmaker's odds and the tips, the pair of teams the analysis pages work on, and the page
// control. Two instances may live at once: the main one (registry 18) and the one opened for
// the analysis of one match (19); each keeps its own state and work rows.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "store/Session.h"
#include "ui/odds/OddsWindows.h"
#include "ui/tips/TipWindows.h"
#include "domain/tips/TipBilance.h"
#include "domain/tips/TipKolo.h"
#include "ui/tips/TipTyp.h"
#include "domain/tips/TipLos.h"
#include "ui/tips/TipSeznamy.h"
#include "ui/web/Sazkovky.h"
#include "domain/tips/TipZapasy.h"

#include <memory>
#include <QSet>

#include <QLoggingCategory>

class DataGrid;
class EmptyHint;
class QAction;
class QButtonGroup;
class QListView;
class QPlainTextEdit;
class StringGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QMenu;
class QMimeData;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

Q_DECLARE_LOGGING_CATEGORY(lcTipovani)

// What the pair's pages compute: the team lists and balances of one side, the head-to-head
// and the summary of page "Typ". The analysis pages implement it; without them nothing runs.
class TTipovaniAnalyza {
public:
    virtual ~TTipovaniAnalyza() = default;
    // ZrusFiltr..., NactiZapasy..., Spocti... and the side's balance line.
    virtual void PrepocitejTym(bool domaci, int kodTymu) = 0;
    // ZobrazSpolu, SpoctiSpolu and the head-to-head summary.
    virtual void PrepocitejSpolu(int kodDomacich, int kodHostu) = 0;
    // The balance summary of page "Typ".
    virtual void ZobrazBilance() = 0;
};

// A match going onto the current ticket (the dragged-match record and "Na kupon").
struct TZapasNaKupon {
    int KodZapasu = 0;
    double Datum = 0, Cas = 0;
    int Soutez = 0;
    QString Dom, Hos;
    int Tip = 0;
    double Kurs = 0;
    int KodDom = 0, KodHos = 0;
    int TypKurzu = 0;
};
// The main window's PridejZapasSpec; unset, "Na kupon" stays disabled.
inline std::function<void(const TZapasNaKupon&)> PridejZapasNaKupon;
// Odds and odds type of a tip for the ticket: the default type's odds, and with KursyVyher
// those of the win type (50) when the default odds are below 0.9.
void KurzTipuNaKupon(double kurzDef, double kurzVyher, int typDef, bool kursyVyher, double& kurz, int& typ);

class TTipovani : public TForm, public TTipovaniOkno, public TJinakKanclOkno {
    Q_OBJECT
public:
    explicit TTipovani(int cisloFormulare, QWidget* parent = nullptr);
    ~TTipovani() override;

    // ---- TTipovaniOkno / TJinakKanclOkno
    int SoutezKodSport() override;
    void JinakKancl() override;
    // Without a match to go to, the window stands on today's fixture with its pair chosen.
    void ObnovLos() override;
    void OtevriZUvodu(int jdiNa) override
    {
        JdiNa = jdiNa;
        FormActivate();
        if (jdiNa < 0)
            JdiNaDnesni();
    }
    void OtevriSpolu(int jdiNa) override;

    // ---- public operations
    void FormActivate() override;
    void JdiNaDnesni();
    void JdiNaurceny();
    void StrankyChange();
    void ZmenaDomacich();
    void ZmenaHostu();
    void ZmenaSpolu();
    void PripravKAnalyze();
    void ZobrazPozn();
    void OznacKPrepoctu();

    // ---- window-wide state
    int CisloFormulare = 18;
    int JdiNa = -1;
    int MinSoutez = 0;
    int MinSoutezAkt = -1;
    bool ByloClose = true;
    bool MenitZapas = true;
    bool PocitejLos = true;
    bool ZmenaDom = false, ZmenaHos = false, ZmenaJednoho = true, ZmenaProti = false, ZmenaCtyr = false,
         ZmenaDet = false;
    bool ZmZapPozn = false, Zakazovat = false, ZakazovatP = false;
    int KodPrvnihoTymu = 0, KodDruhehoTymu = 0;
    bool MamZobrDom = false, MamZobrHos = false, MamZobrSpolu = false;
    bool Prodlouzeni = false, Remiza = false, ZobrazitPr = false, ZobrazitRem = false, Tipovat = false;
    bool TipujKolo = false, MuzuKolo = false, UkazanyTipy = false, ProbehlaAnalyzace = false;
    bool ZdrzujSPocitanim = false, UkazatPoznamky = false;
    QString LKancelar;
    int TenCtDom = 0, TenCtHos = 0;
    QStringList SSez, SSouv;
    QString TymZpDom, TymZpHos, TymySpolu;
    TTipovaniAnalyza* Analyza = nullptr;

    // ---- components
    QTabWidget* Stranky = nullptr;
    EmptyHint* PrazdnyStav = nullptr;   // over the pages while the season has no match
    QWidget* StrSouperi = nullptr;
    QWidget* Panel1 = nullptr;
    QToolButton *ZTipy = nullptr, *BVyber = nullptr, *MMenu = nullptr;
    QMenu* MCo = nullptr;
    QAction *JenAktualni = nullptr, *MMJenPlayOff = nullptr, *CBSout = nullptr, *SSezon = nullptr, *SSkupin = nullptr;
    QPushButton *Button3 = nullptr, *BTab = nullptr, *Button1 = nullptr, *BitBtn8 = nullptr, *LMDButton1 = nullptr;
    QCheckBox* CBOdSezony = nullptr;
    QDateEdit *OdData = nullptr, *DoData = nullptr, *DoDatumu = nullptr;
    DataGrid* SezX = nullptr;
    QComboBox *Domaci = nullptr, *Hoste = nullptr;
    QCheckBox *ZLigy = nullptr, *CBDoPoradi = nullptr;
    QSpinBox* DoPoradi = nullptr;
    QLabel* LKancelarLabel = nullptr;
    QMenu* MNT = nullptr;
    QAction *Bilance4 = nullptr, *Analzazpasu3 = nullptr, *Kursyzjednkancele1 = nullptr, *Detailyzpasu1 = nullptr,
            *Komentktipu1 = nullptr, *ipyzwebu1 = nullptr, *Natiket1 = nullptr, *CBJinaKancl = nullptr,
            *MOdkazy = nullptr, *MOdkazyTymy = nullptr, *MDvojTipy = nullptr, *MCasti = nullptr, *MKody = nullptr,
            *MZobrProgn = nullptr, *MZobrTr = nullptr;
    TForm* BarNastaveni = nullptr;
    QListWidget* CBNastaveni = nullptr;
    QSpinBox* Neodehranych = nullptr;
    TForm* BarZap = nullptr;
    DataGrid* RxDBGrid1 = nullptr;

    zdb::Table TabLos, PD, PH, InfoTen;
    TLosVypocet Los;
    // The instance's gathered matches (Dom, Hos, Spolu, Souper; "_19" copies for the second
    // instance) and the balances computed from them.
    std::unique_ptr<TSberZapasu> Zapasy;
    TBilanceVysledek BilanceDom, BilanceHos, BilanceSpolu;
    // The gathering filter as the window's controls set it now.
    TFiltrZapasu FiltrZapasu() const;
    // What the balances of a team (or of the pair from its home team) depend on.
    TKontextBilance KontextBilance(int tym);

    // The computed row the fixture list stands on (nullptr when none).
    const TLosRadek* AktualniRadek();
    // Column of a fixture field in SezX (the design index).
    static int SloupecLosu(const QString& pole);

    // ---- pages "Spotkania" and "Razem", their tool windows and the criteria (TipSpotkania.cpp)
    QWidget *StrZapasy = nullptr, *StrSpolu = nullptr;
    QListView *MDom = nullptr, *MHos = nullptr, *MSpolu = nullptr, *MSoup = nullptr;
    TModelZapasu *ModelDom = nullptr, *ModelHos = nullptr, *ModelSpolu = nullptr, *ModelSoup = nullptr;
    TZdrojeSeznamu ZdrojeSeznamu{Ses()};
    QButtonGroup *ProstrediDom = nullptr, *ProstrediHos = nullptr, *ProstrediSpolu = nullptr;
    QWidget *ProstrediSpoluBox = nullptr;
    QLabel *DBil = nullptr, *DBod = nullptr, *VBil = nullptr, *VBod = nullptr, *LVybD = nullptr, *LVybH = nullptr,
           *PozD = nullptr, *PozH = nullptr, *LPovD = nullptr, *LPovH = nullptr, *TenDom = nullptr, *TenHos = nullptr,
           *D1Set = nullptr, *H1Set = nullptr, *TymZpDomL = nullptr, *TymZpHosL = nullptr;
    QLabel* DPosl[6] = {};  // DPoslV, DPoslNP, DPoslNR, DPoslR, DPoslP, DPoslNV
    QLabel* VPosl[6] = {};
    QWidget* PanelPosl = nullptr;
    QSpinBox* PoslZapasu = nullptr;
    QLabel *LPDC = nullptr, *LPDD = nullptr, *LPHC = nullptr, *LPHV = nullptr, *Label42 = nullptr, *Label51 = nullptr;
    QToolButton* UkazPosl = nullptr;
    QWidget* PanPovrchy = nullptr;
    QListWidget *SPov = nullptr, *SSPov = nullptr;
    QPushButton *PouzijPovrchy = nullptr, *BitBtn9 = nullptr, *BitBtn10 = nullptr, *Button8 = nullptr;
    QCheckBox *CBLevaci = nullptr, *CBSpecU = nullptr, *CBSpecA = nullptr, *CBSpecR = nullptr, *JeDotace = nullptr,
              *NeKvalifikace = nullptr, *VynechatBG = nullptr, *CBTenKolo = nullptr;
    QSpinBox *JeDotaceKolik = nullptr, *DoDotace = nullptr;
    QComboBox *CBSkrece = nullptr, *TenKolo = nullptr, *JakTenKolo = nullptr;
    QCheckBox *CBNeRok = nullptr, *CBMezinarodne = nullptr, *DVsechnyTymy = nullptr, *HVsechnyTymy = nullptr;
    QWidget* PovrchySpolu = nullptr;
    QLabel *DomTym = nullptr, *HosTym = nullptr, *VyslDom = nullptr, *TenSpolu = nullptr, *S1Set = nullptr;
    QLabel *DomZap = nullptr, *DomVyh = nullptr, *DomRem = nullptr, *DomPro = nullptr, *DomVyhP = nullptr,
           *DomProP = nullptr, *DomSko = nullptr;
    QLabel *HosZap = nullptr, *HosVyh = nullptr, *HosRem = nullptr, *HosPro = nullptr, *HosVyhP = nullptr,
           *HosProP = nullptr, *HosSko = nullptr;
    QLabel* DomPosl[6] = {};  // DomPoslV, DomPoslNP, DomPoslNR, DomPoslR, DomPoslP, DomPoslNV
    QLabel* HosPosl[6] = {};  // HosPoslP, HosPoslNV, HosPoslNR, HosPoslR, HosPoslV, HosPoslNP
    TForm *Shrnuti = nullptr, *ShrSout = nullptr, *BarSoup = nullptr;
    QListWidget *SSezL = nullptr, *SSouvL = nullptr;
    QPushButton *BitBtn1 = nullptr, *TlVybr = nullptr, *TlZVse = nullptr, *BitBtn5 = nullptr;
    QCheckBox* CBNefiltrovat = nullptr;
    // The criteria window's values (its window fills them); read by the engine and the lists.
    TKriteria Kriteria;
    bool BylyCasti = false, ZmenaOdSezony = false;
    int JakySouper = 0;
    double VychDatum = 0;
    TPosledniZapasy PoslDom, PoslHos;
    void PrepocitejVse();
    void OznacZapasy();
    void SpoctiDomaci();
    void SpoctiHosty();
    // One team's balance over its work table ("Dom" or "Hos").
    void spoctiTym(QComboBox* box, const QString& tabulka, TBilanceVysledek& kam);
    void SpoctiSpolu();
    void ZobrazSpolu();
    void ZobrazBilanciTymu(bool domaci);
    void ZobrazBilanciSpolu();
    void SpoctiPosledniZapasy();
    void ProstrediChange(bool domaci);
    void SpotkaniSouperu(QListView* seznam, int mod);  // mod 0 the other team, 1 home, 2 away of MSpolu
    void CBNefiltrovatClick();
    void MezinarodneClick();
    void UkazShrnuti(bool ukazat);
    void UkazShrSout(bool ukazat);
    QString DvojKlikSeznamu(QListView* seznam, int x);  // a note shown, or "" (odds window opened)
    void DoplnFiltrSpotkani(TFiltrZapasu& f) const;
    void DoplnKontextSpotkani(TKontextBilance& k, bool spolu);
    TKontextSeznamu KontextSeznamu(TSeznam s);
    void vytvorSpotkani();
    void nactiTym(bool domaci, int kod);
    void nactiSpolu(int domaci, int hoste);
    void obnovSeznamy();
    // the map buttons of pages "Spotkania" and "Razem": Map1, Map2, Map3
    QToolButton *Map1 = nullptr, *Map2 = nullptr, *Map3 = nullptr;
    void UkazTrasuDomacich();
    void UkazTrasuHostu();
    void Map3Click();  // the route between the two teams' cities
    void tiskniSeznam(int ktery);  // 0 MDom, 1 MHos, 2 MSpolu
    // "Wybór" and the criteria window's scorer list (TipPodle.cpp).
    void BVyberClick();
    void ZobrazStrelce();

    // ---- page "Ostatnia kolejka" (TipMinule.cpp)
    QWidget* StrMinule = nullptr;
    StringGrid* MinKola = nullptr;
    QSpinBox* NOdRoku = nullptr;
    QPushButton *Button10 = nullptr, *BitBtn4 = nullptr;
    QCheckBox *JenB = nullptr, *CBJenDoma = nullptr;
    void vytvorMinule();
    void NaplnMinuleSezony();
    void BitBtn4Click();

    // ---- page "Deble" (TipDeble.cpp)
    QWidget* StrCtyrhry = nullptr;
    QLabel* LCt = nullptr;
    StringGrid *GCt1 = nullptr, *GCt2 = nullptr, *GCt3 = nullptr, *GCt4 = nullptr;
    QRadioButton *CtOboji = nullptr, *CtDvouhry = nullptr, *CtCtyrhry = nullptr;
    QCheckBox* CtDatum = nullptr;
    void vytvorDeble();
    void ZobrazDeble();
    QString HintDeble(const StringGrid& g, int row, const QString& vlastni);

    // ---- pages "Przeciw innym" and "Miesiace" (TipProti.cpp)
    QWidget *StrProti = nullptr, *StrMesice = nullptr;
    StringGrid *GProti = nullptr, *GMesice = nullptr;
    QButtonGroup *PDD = nullptr, *PDH = nullptr;  // PDDCelkem.., PDHCelkem..
    void vytvorProti();
    void NaplnProtiJinym();
    void NaplnMesice();
    void SeradProti(int sloupec);
    void GProtiDblClick(int row, int col);

    // ---- page "Seria, notatki" (TipInfo.cpp)
    QWidget *StrInfo = nullptr, *PPS = nullptr;
    QPlainTextEdit* Poznamky = nullptr;
    StringGrid *PrehledD = nullptr, *PrehledH = nullptr;
    QCheckBox* PSerie = nullptr;
    QListWidget *TXTDC = nullptr, *TXTDD = nullptr, *TXTHC = nullptr, *TXTHV = nullptr;
    QLabel *LTXTDC = nullptr, *LTXTDD = nullptr, *LTXTHC = nullptr, *LTXTHV = nullptr;
    TVyslTenis V{};       // the fixture's set scores and placement, written back with the note
    int Misto = 0;
    int PoznamkaZapasu = 0;
    void vytvorInfo();
    void ZobrazInfo();
    void NaplnPrehled(StringGrid* g, int tym);
    void PoznamkyExit();

    // ---- handlers (public so that tests drive them as the controls do)
    void SezXRadekZmenen();
    void VyberTymyZapasu();
    void NaplnTymy();
    void DomaciChange();
    void HosteChange();
    void StrankyChanging();
    void CBNastaveniClick(int polozka);
    void NeodehranychChange();
    void Button3Click();
    void SezXDblClick(int sloupec);
    // A left press on a row while matches may be dragged onto a ticket draft: the row's match
    // goes into DraggedMatch (labels, odds and tip in the match's own order) and the drag's
    // data is returned; nullptr (no drag) without a match or while dragging is off.
    QMimeData* SezXStartDrag(int row);
    bool SezXKlikNaKod();
    // "Opcja dla zespołów": a click at x (viewport) on a team label's text opens the team's links.
    bool SezXKlikNaTym(int row, int col, int x);
    // Teams with a stored link of kind 1, read once when the option is on (not per painted cell).
    void NactiTymySOdkazem();
    void ZobrazDvojTipy();
    void ZobrazSloupceKurzu();
    // Visibility of every column by the season, the menus and the settings.
    void NastavSloupce();
    // What "Na kupon" puts on the ticket now (KodZapasu 0: the boxes' teams without a match).
    TZapasNaKupon ZapasNaKupon() const;
    // The page of the row's match at the current bookmaker (empty Oper: none).
    TOdkazSazkovky OdkazZapasu() const;
    QString PopisDomacich() const;
    QString PopisHostu() const;

    // ---- the user's own tip (TipUzivatel.cpp)
    QComboBox* CBT = nullptr;  // drop-down over column "Wy"
    void vytvorCBT();
    void SezXClick(int row, int col);
    bool SezXKeyPress(int klavesa);
    void CBTChange(const QString& tip);
    void TipVyChange(const QString& tip);
    // Stores the tip of page "Typ" when the row is being edited (page left, window deactivated).
    void UlozTipUzivatele();
    // Opens or refreshes the user-tip window for the row.
    void ZobrazTipUzivatele();
    void ulozTipRadku(const QString& tip);
    // Stores the user's tip of match `kod` (text in the match's own orientation), then shows it.
    void zapisTipZapasu(int kod, int typKurzu, const QString& text);
    void obnovOknoTipu();

    // ---- page "Typ" (prediction of the pair; TipTyp.cpp)
    class TStrTip* StrTip = nullptr;
    TPredpovedDvojice PredpovedDvojice;
    void vytvorStrTip();
    // The prediction, the user's tip and the odds of the pair on page "Typ".
    void TipniDvojiciOkna();
    void ZobrazBilanceTypu();
    // Double-click on an odds caption or value: the tip (1..5, shown order) to the ticket and
    // as the user's tip.
    void KurzyDblClick(int tip);
    void Button7Click();

    // ---- page "Kolejka" (round tipping; TipKoloStr.cpp)
    class TStrKolo* StrKolo = nullptr;
    TUspesnostKola UspesnostKola;  // the counters of the last round run
    void NatipujKolo();
    void OmezeniDatumemChange();
    // The round interval of a loaded season: its buffered dates, today to a week later.
    void NastavIntervalKola();
    void vytvorStrKolo();
    int kolaSpocteno_ = -1;  // season the engine last computed for the round
    // ---- page "Kursy": computed odds (TipKursy.cpp)
    QWidget* StrKursy = nullptr;
    QDoubleSpinBox* FK[5] = {};  // FK1, FK10, FK0, FK02, FK2
    QCheckBox* OK[5] = {};       // OK1 ... OK2
    QDoubleSpinBox* FKOdchylka = nullptr;
    QSpinBox* FKSezon = nullptr;
    QPushButton* BitBtn7 = nullptr;
    QListWidget *FKTym = nullptr, *FKHTym = nullptr, *FKVse = nullptr;
    QLabel *FKTymBil = nullptr, *FKHTymBil = nullptr, *FKVseBil = nullptr, *FKTymProc = nullptr,
           *FKHTymProc = nullptr, *FKVseProc = nullptr, *FKNapDom = nullptr, *FKNapHos = nullptr,
           *FKNapVse = nullptr, *FiltrPK = nullptr, *Label32 = nullptr;
    void VyhodnotKursy();  // also called by the offer window
    void NaplnStrKursy();  // the page switch: the row's odds and the captions
    void FKDblClick(QListWidget* seznam);

    // ---- balance before the match (TipBilancePred.cpp)
    double ProsleDatum = 0;
    void BilancePredZapasem(int sezona, int domaci, int hoste, int kolo, bool playOff, double datum);
    QToolButton* SZap = nullptr;  // "B" of page "Przeciwnicy"
    void BilanceTenisu(int sezona, int hracA, double datum, int hracB);
    void Bilance4Click();  // "Bilans" of the fixture list
    void Analzazpasu3Click();  // "Analiza spotkania": the second window on the fixture
    void BilanceSeznamu(QListView* seznam);  // "Bilans" of MDom, MHos, MSpolu
    void AnalyzaSeznamu(QListView* seznam);  // "Analiza spotkania" of them
    void SZapClick();
    void vytvorBilanci();
    // ---- page "Grafy" (TipGrafy.cpp)
    class TStrGrafy* StrGrafy = nullptr;
    int ProstrediGrafu[2] = {};  // series bits of the last request of each chart
    int BehuGrafu = 0;           // engine runs made for the charts
    void vytvorStrGrafy();
    void ZobrazStrGrafy();  // the page shown
    void GrafDomacich();
    void GrafHostu();
    void NastavRadyGrafu();
    void NastavPopisyGrafu();
    void SrovnejOsyGrafu();
    void GrafZebricku();
    void DomVseClick(int tlacitko);  // 0 "W sumie", 1 "U siebie", 2 "Na wyj."
    void HosVseClick(int tlacitko);
    void TypGrafuClick();
    void kresliGrafy(bool dom, bool hos);  // one engine run when both are asked for
    void tlacitkoRady(bool domaci, int tlacitko);
    // ---- page "Szczególy" (TipDetaily.cpp)
    class TStrSestavy* StrSestavy = nullptr;
    int KolikRozestaveno = 0;
    double NarDD = 0, NarHH = 0;
    void vytvorStrSestavy();
    void ZobrazDetaily();  // the page shown
    QString UmisteniTymu(int tym);
    void ZobrazSestavy();
    void DetailyHracu();
    // ---- page "Typ": tournament sports (TipTypTenis.cpp)
    // After a side's engine walk: its warnings on the position panel and, with the tennis
    // surface panel, its surface-by-round grid.
    void ZobrazStranuTypu(bool domaci);
    // Grids and position panel instead of strengths and points; BTab "Pavouk" or "Tabulka".
    void NastavTypTurnaje();
    // ---- match-of-the-week page (TipZapasTydne.cpp)
    QPushButton* ZS = nullptr;  // hidden
    bool ZapasTydneHTML();      // false when Zapas.htm could not be written

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void changeEvent(QEvent* event) override;

private:
    void vytvorOvladace();
    void vytvorNastaveni();
    void vytvorSloupce();
    void vytvorStrKursy();  // page "Kursy"
    void vytvorZapasTydne();  // match-of-the-week page: its button and keys
    void AktivujSOutez();
    void NactiSezonu();
    void UkazPrazdnyStav();
    void TabLosCalcFields(zdb::Table& t);
    void nastavBarvuBunky(int row, int col, struct GridCell& cell);
    void kresliBunku(class QPainter& p, int col, int row, const QRect& rect);
    QString hintRadku(int row);
    void HintyABarvyTymu();
    void prepocitejStranu(bool domaci);
    bool vyberKod(QComboBox* box, int kod);
    int kodBoxu(const QComboBox* box) const;
    void ulozVlastnosti();
    void nactiVlastnosti();
    void FormDeactivate();
    int sezonaInt(const char* pole) const;
    bool sezonaBool(const char* pole) const;
    QString sloupcovySoubor() const;

    TLosSezona sezona_;
    class TVlastniAnalyza;
    std::unique_ptr<TTipovaniAnalyza> vlastniAnalyza_;
    bool aktivni_ = false;
    bool male_ = false;  // the tool window grid has its columns
    QSet<int> tymySOdkazem_;
    // The team shown in a team column (5 left, 7 right) of a row; 0 for other columns.
    int tymSloupce(const TLosRadek& r, int col) const;
};

// The opener all callers use: positions `souteze` on the season, creates the window of the
// registry number (18 or 19) when needed, loads the season's teams into the teams buffer,
// sets the match to show (-1 none), forces a reload when asked, activates the window and
// shows it when `ukazat`. Returns the window, nullptr when it could not be made.
TTipovani* OtevriTipovani(int cisloFormulare, zdb::Table& souteze, int kodSouteze, int jdiNa, bool vynutit,
                          bool ukazat = true);
// Registers both instances' factories and the criteria window's.
void RegisterTipovaniForms();
// The second tipping window (19) on a match, loaded afresh and stacked below the first.
TTipovani* OtevriAnalyzuZapasu(int sezona, int zapas);
