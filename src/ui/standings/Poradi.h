#pragma once
// The league table window: the table of the main window's season in its views, sorted by any
// column, limited by dates, rounds, parts and groups, and the commands that open the team
// windows for the selected row. Created at start and kept; it works unshown as a service.
#include "platform/ui/TForm.h"
#include "store/Lookups.h"
#include "ui/common/PrintRecords.h"
#include "ui/standings/StandingsWindows.h"
#include "domain/standings/PoradiInterni.h"
#include "domain/standings/PoradiVypocet.h"

#include <QHash>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QSpinBox;
class QTextStream;
class QToolButton;
class QWidget;
class StringGrid;
struct GridCell;
class QPainter;
class QRect;
class TBufTymy;
class TTisk;

// The views of CBStranky by index; "Hodnocení" and "Poslední" are known by their text.
enum PoradiStranka { StrStandard, StrSerie, StrDivaci, StrDivakuNaZapas, StrPolovina, StrDali1, StrDostali1,
                     StrFavorite, StrPrehled };

// The name shown in a name cell: the cell itself, or the name inside its link.
QString NazevZBunky(const QString& Bunka);

// The header hint of a column header text (the header itself when none is defined).
QString PopisSloupce(const QString& Nadpis);

class TPoradiTymu : public TForm, public TPoradiTymuOkno {
    Q_OBJECT
public:
    explicit TPoradiTymu(QWidget* parent = nullptr);
    ~TPoradiTymu() override;

    // ---- TPoradiTymuOkno ----
    void UkazOmezZapasy(bool Ukazat) override;
    void OdOznac() override;
    void OznacTym(int KodTymu) override;
    void VypniOmezeniDatumu() override;
    void FormActivate() override;
    void Show() override;

    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void FormDeactivate();

    // ---- display ----
    void AktualTabulka();
    void ZobrazTabulku(TBufTymy& Tymy, bool Prodlouzeni);
    void NastavSloupce(int& P, int& Q);
    void ZapisRadekTymu(const StatistikaTymu& Stat, const StatistikaProstredi& B, int Radek, const QString& Nazev,
                        int Kod, int MinSezona, int P, int Q);
    void VratPoslTymu(bool OdlisPP, int Kde, int Kolik, int KodTymu, int& V, int& R, int& P, int& VyhP, int& ProP,
                      int& Dal, int& Dos, int ChciCast, int ChciCast1);
    int VratIdxVTabulce(int Kod) const;
    bool JsouTymyVeSkupine(const QString& Skupina, int T1, int T2);
    QString BezPoradi(const QString& TXT) const;
    void UkazTabVybrane(const QList<int>& Vybrane);
    // Sort column after a relayout; a header click (TabulkaCanSort).
    void TabulkaCanSort(int Sloupec);
    void NastavProstredi(int Prostredi) override;

    // ---- computation (what the window asks of the engine) ----
    void Inicializuj();
    // The environment list of a season with (or without) home and away tables, at `Index`.
    void NaplnProstredi(bool Prostredi, int Index);
    void SpoctiTabulku(SpocteniTabulky Jak, bool Zobraz, int KodSouteze);
    void SpocitaniTabulky(bool Zobraz, bool JenPlayOff, int KodSouteze);
    void SpoctiFavority(bool Zobraz);
    void SpoctiDivaky();
    void SpoctiHodnoceniTymu();
    void NactiDruhyHodnoceni();
    int ZkusJinouSoutez();
    // The season shown: the caller's when it set Odkud, else the main window's.
    int Soutez() const;

    // ---- exports (PoradiTisk.cpp) ----
    int SloupecPodleNadpisu(const QString& Nadpis) const;  // last column with the header, 0 none
    int SloupecBodu() const;
    QString TitulekTisku() const;
    // Whether a zone line follows the printed row.
    bool CaraPoRadku(int Radek) const;
    TRadekTisku SablonaTisku() const;
    bool RadekTisku(int Radek, TRadekTisku& Co) const;
    void TlTiskClick();
    void HTMLTabulka(QTextStream& f, const QString& Titulek, bool PlnaSirka);
    // Writes the tables of every group (two selected teams: only their shared groups, bold).
    bool ZapisStrankuSkupin(const QString& Soubor);
    void SpeedButton1Click();
    bool ZvyraznitHTML = false;
    int XT1 = 0, XT2 = 0;
    // Shows a page in the program's web-page window; unset while that window does not exist.
    std::function<void(const QString& Adresa)> ZobrazStranku;
    // Composite report "Skład" (PoradiTisk.cpp): its choices, kept in the settings file.
    QAction *MPoslK = nullptr, *MDKolo = nullptr, *MSCelkem = nullptr, *MSDoma = nullptr, *MSVenku = nullptr,
            *MSCasti = nullptr, *MKrizova = nullptr, *TVHTML = nullptr, *HTMLH = nullptr;
    void vytvorAkceSestavy(QMenu* Druk);
    void nactiVolbySestavy();
    void ulozVolbySestavy() const;
    void Sestava2Click();
    void TiskniSestavu();
    void TiskniRadkyTabulky(TRadekTisku Co, TTisk& Job);
    // The report's HTML: the tables chosen, appended to the report file (default tabulka.htm).
    bool SestavaDoHTML(const QString& Soubor);
    // Team picker and cross table (SezTymu, Krizova).
    void AVybratTymyClick();
    void AKrizovaTabulkaClick();

    // ---- commands (PoradiPrikazy.cpp) ----
    void OmezZapasy();
    void NastavTabulkyCasti();
    void TabulkaCasti(int k);     // MTC1..MTC4
    void MTCelaClick();
    void PredZa(int Kam);
    void FiltryChange();
    void CBStrankyChange();
    void CBProstrediChange();
    void PolocasChange();
    void FavorityChange();
    void MZapasyClick();
    void MProtiVsemClick();
    void MKalendarClick();
    void MShrnutiClick();
    void Poznmky1Click();
    void Sestava1Click();
    void APavoukClick();
    void ASerialClick();
    void Otmu1Click();
    void Osouti1Click();
    void BPrubehClick();
    // The team of the selected row (0 none) and its plain name.
    int VybranyTym() const;
    QString VybranyNazev() const;
    QString JmenoRadku(int Radek) const;
    // Commands whose windows are not registered (or cannot be told the team) are disabled.
    void NastavDostupnost();
    // Moves the main window to the previous (-1) or next (+1) season; unset: the main window's.
    std::function<void(int Kam)> PrejdiNaSoutez;
    // Whether the mouse at x (grid coordinates) is over the link text of a name cell.
    bool NadOdkazem(int Radek, int x) const;

    // ---- controls ----
    StringGrid* Tabulka = nullptr;
    QWidget* Panel1 = nullptr;
    QToolButton* BitBtn1 = nullptr;
    QComboBox* CBStranky = nullptr;
    QComboBox* CBProstredi = nullptr;
    QToolButton* Pred = nullptr;
    QToolButton* Za = nullptr;
    QLabel* TXTCastHry = nullptr;
    QSpinBox* Polocas = nullptr;
    QWidget* PanFav = nullptr;
    QSpinBox* FTed = nullptr;
    QSpinBox* FCasti = nullptr;
    QComboBox* CBHodn = nullptr;
    QWidget* Panel = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QComboBox* Filtry = nullptr;
    QCheckBox* MeziSebou = nullptr;
    QCheckBox* JenCast = nullptr;
    QMenu* PopAB = nullptr;

    // Actions of PopAB.
    QAction *AZobrazitUspesnost = nullptr, *ABodyPravdy = nullptr, *AZobrazitProdlouzeni = nullptr,
            *AZobrazSilu = nullptr, *AZobrazNehrajici = nullptr, *AZobrazTipy = nullptr,
            *AZobrazMinSezonu = nullptr, *CBPoslZap = nullptr, *CBPrumer = nullptr, *CBIProti = nullptr,
            *MaxSerie = nullptr, *NejSerie = nullptr, *ATabulkaPlayOff = nullptr, *APavouk = nullptr,
            *AKrizovaTabulka = nullptr, *AVybratZapasy = nullptr, *MTC[5] = {}, *MTCela = nullptr,
            *AVybratTymy = nullptr, *MZapasy = nullptr, *MProtiVsem = nullptr, *MKalendar = nullptr,
            *MShrnuti = nullptr, *Sestava1 = nullptr, *Poznmky1 = nullptr, *APrubeh = nullptr, *ASerial = nullptr,
            *MOdkazy = nullptr, *Osouti1 = nullptr, *Otmu1 = nullptr, *Natiskrnu1 = nullptr, *Sestava2 = nullptr,
            *AZavrit = nullptr;

    // ---- fields ----
    int Setrizeno = 0;
    bool TedSpocteno = false;
    bool Tip0 = false;
    int SkupinaUp = 0, SkupinaDown = 0;
    bool OOmezDat = false, OOmezKol = false;
    int OOdDat = 0, ODoDat = 0, OMaxDat = 0;
    int OOdKol = 0, ODoKol = 0;
    bool NezobrazujTymy = false;
    int MinSoutez = -1;
    int MinPripravena = -1;      // the season Inicializuj prepared last
    bool Prepocti = false;
    bool Nepocitej = false;
    bool FSpocteny = false;
    bool Neomezuj = false;
    bool NePlay = false;
    // Rating columns of the ratings view, from 1 (index 0 unused); any number of them.
    int PocetHodn = 0;
    std::vector<int> IDHodn;
    std::vector<QString> TXTHodn;
    std::vector<bool> JeReal, HodnVzest;
    // Rating sums per team code: [block][column - 1].
    QHash<int, std::array<std::vector<double>, 3>> Hodnoceni;
    // Results of the last matches of VratPoslTymu, newest first (index 1 to 10).
    std::array<int, 11> XV{}, XR{}, XP{}, XPVyhP{}, XPProP{}, XDal{}, XDos{};
    std::array<bool, 11> XDom{};
    std::unique_ptr<TBufTymy> BufPomTymy;
    TCoRozhoduje CoRozh;
    TSezonaTabulky Sezona;       // the season of the last redisplay
    // The team picker is in use and visible (the picker window sets it).
    bool VyberTymuViditelny = false;

    int StrankaIndex() const;
    bool JeStrankaPosledni() const;
    bool JeStrankaHodnoceni() const;
    // The grid's number of data rows written by the last ZobrazTabulku.
    int RadkuTymu = 0;
    // Rows after which a zone line is drawn (empty when none applies).
    QList<int> ZonoveRadky() const;

private:
    void vytvorOvladani();
    void vytvorAkce();
    void nastavKontext();
    void nastavStrankoveOvladani();
    void prepocitej();            // the normal or play-off table as ATabulkaPlayOff says
    void seradPodleHodnoceni();
    QString odkazTymu(int Kod, const QString& Nazev) const;
    void kresliZony(QPainter& p, int col, int row, const QRect& r);
    void barvaBunky(int row, int col, GridCell& cell) const;
    void prizpusobVelikost();
    void nastavZeSezony();
};

// The texts of the HTML tables in the chosen language (empty: the program's own).
extern T_LANG_TXT ExportTexts;

// The one league table window of the program (PoradiTymuOkno points at it).
TPoradiTymu* LeagueTableWindow();
// Makes the window at start and fills the neighbours' hooks it serves.
void CreateLeagueTableWindow(QWidget* owner);
void DestroyLeagueTableWindow();
// Registers the windows the table opens (restriction, team matches, calendar).
void RegisterLeagueTableForms();
