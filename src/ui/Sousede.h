#pragma once
// Small interfaces through which a unit reaches windows of other subsystems. One section
// per window, named after the window, with exactly the operations its callers need. The
// window's own class implements its section; callers get it through the form registry
// (EnsureFormAs / ExistingFormAs) and do nothing while it is not registered.
#include "platform/db/Query.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QWidget;
class QAbstractButton;
class QChart;
class QLineEdit;
class QLineSeries;

namespace zdb { class Table; }

// ---- TFHrali: the squad of a team (number 146) ----
// A recorded transfer rebuilds the squad list when the window shows one of the two teams.
class THraliOkno {
public:
    virtual ~THraliOkno() = default;
    int Tym = 0;
    virtual void UpgSQL() = 0;
};

// ---- TTipyNaVikend: the offer analysis (number 22) ----
// The mutual-match search goes back from the offer's first day.
class TTipyNaVikendOkno {
public:
    virtual ~TTipyNaVikendOkno() = default;
    virtual double OdD() const = 0;  // day number of the first day of the offer
    // After user tips were deleted: the offer query is read again and the grid repainted.
    virtual void ObnovPoSmazaniTipu() {}
    // The period the main window chose: first and last day, times "hh:nn" ("24:00" = end of day).
    virtual void NastavObdobi(double OdD, double DoD, const QString& CasOd, const QString& CasDo) {}
    virtual void BFajfkaClick() {}     // its load command
    virtual void ZmenSK(bool Znovu) {}  // reloads its odds after a bookmaker change
    // The number in a column of its grid's current row (0 when none or not a number).
    virtual double CisloVMrizce(int Sloupec) const { return 0; }
    virtual void BLupaClick() {}             // the result series of the offer's match
    virtual void UkazMrizku(bool Ukazat) {}  // its grid hidden while an update runs
    // Set and called by the main window's arrangements and offer commands.
    bool JenNabidku = false;   // offer only, no analysis
    bool Nemenit = false;
    int AktProSoutez = 0;
    virtual void UdelejIndexy() {}
    virtual void ZobrazTipovani() {}
    virtual void VypniFiltry() {}       // PouzitFiltr, FiltrSoutezi and CBAnalyzovat unticked
    virtual void OverFiltrSoutezi() {}  // a competition filter other than the main window's is unticked
    virtual void FiltrZUvodu() {}       // FiltrSoutezi on the main window's competition
    // The search-task run (the main window's ZkontrolujUkoly).
    virtual double DoD() const { return OdD(); }           // last day of the offer
    virtual void KanclClick(int Kancelar) {}               // its bookmaker item of that code
    virtual class QComboBox* SKursu() { return nullptr; }  // the odds-kind box
    virtual QString VyberSoutezi() const { return {}; }    // caption of BVyberSoutezi
    // PouzitFiltr; the competition list on BVyberSoutezi (FiltrSoutezi, RozeberFiltrSoutezi);
    // JenNabidku off, CBKolikF and CBJakouVahu unticked, ZobrazTipovani, JenKurzy,
    // VsechnySouteze ticked, Nemenit off. The period stays.
    virtual void NastavProUkol(bool PouzitFiltr, const QString& Souteze, bool JenKurzy) {}
    // The success windows: the statistics pass fills StatistikyNabidky (tips/Uspprog.h).
    int JakyChciKurs = 0;  // 0..5: the outcome 1, 10, 0, 02, 2, 12 whose odds classify the results
    bool KouskujStats = false, PoMesicich = false, MamStats = false, ZnovuStats = false;
    int StatsRadek = 0;
    bool KursyProFiltr = false;
    double MezK[6][2] = {};  // MezK1D, MezK1H ... MezK12D, MezK12H
    virtual void ProjedStats() {}
    virtual void ZobrazTipy() {}  // requeries the offer list
    // How odds ended: the caption of its tool window JakKoncilKurs and its label KursTip.
    virtual void UkazJakKoncilKurs(const QString& Titulek, const QString& Text) {}
};

// ---- TFVyhodnoceniTipu: the user-tips summary (number 147) ----
// The program date moved forward: the summary of the user's own tips (RBMoje) over the days
// skipped (OdKdy, DoKdy), then the tip groups of a template.
inline constexpr int VyhodnoceniTipuFormNumber = 147;
class TVyhodnoceniTipuOkno {
public:
    virtual ~TVyhodnoceniTipuOkno() = default;
    virtual void VyberMojeTipy(double OdKdy, double DoKdy) = 0;
    virtual void NactiSablony(int Sablona) = 0;
};

// ---- TFiltrZapasu: the match filter (number 140) ----
inline constexpr int FiltrZapasuFormNumber = 140;
class TFiltrZapasuOkno {
public:
    virtual ~TFiltrZapasuOkno() = default;
    virtual int ZaKolikDnu() const = 0;
    bool ZmenitSouteze = false;  // its competitions must be read again (set by the main window)
    bool ZnovuTipovat = false;   // its tips must be computed again
    virtual void Pouzij() {}     // applies the filter to the offer again
    // The search-task run.
    bool ZmenaHodnot = false;
    bool NeptatSeNaSouteze = false;
    virtual void Nahraj(const QString& Soubor) {}  // a filter file (.flt)
    virtual void UlozVyslFiltru() {}               // per-competition and per-team results stored
};

// ---- TFUkoly: the stored search tasks (number 164) ----
// Its selection restricts which tasks a run takes.
inline constexpr int UkolyFormNumber = 164;
struct TVyberUkolu {
    bool PodleSkupiny = false;  // CBSkupiny ticked with a named group
    QStringList Filtry;         // LFiltry: the group's filters
    bool PodleKodu = false;     // CBFiltr
    int MinKod = 0, MaxKod = 0;
};
class TUkolyOkno {
public:
    virtual ~TUkolyOkno() = default;
    virtual TVyberUkolu Vyber() const = 0;
};

// ---- TFZUkolu: the tasks with hits of the last run (number 163) ----
inline constexpr int ZUkoluFormNumber = 163;
class TZUkoluOkno {
public:
    virtual ~TZUkoluOkno() = default;
    virtual void Vyprazdni() = 0;                                 // CBUkol emptied
    virtual void Pridej(const QString& Text, int KodUkol) = 0;    // an entry of CBUkol
    // Shown; the first entry selected and loaded (CBUkolChange), the box dropped down on request.
    virtual void Ukaz(bool Rozbalit) = 0;
};

// ---- TFViceKursu: the odds of all bookmakers for one match (numbers 124, 161, 162) ----
// The openers set the match and the team treated as home, the mode of the second and third
// instance, and let the window fill its match detail.
class TViceKursuOkno {
public:
    virtual ~TViceKursuOkno() = default;
    int Zapas = 0;
    int DomT = 0;
    bool JsouDomaci = false;
    bool JsouHoste = false;
    virtual void VypisSestavu() = 0;
};

// ---- TSeznamTiketu: the ticket list (number 50) ----
inline constexpr int SeznamTiketuFormNumber = 50;
class TSeznamTiketuOkno {
public:
    virtual ~TSeznamTiketuOkno() = default;
    // The check menu item "BDnes" that shows the day summary (TDnesni).
    virtual void NastavBDnes(bool checked) = 0;
    // A match with a tip and odds onto the current ticket (KodTyp the bet type).
    virtual void PridejZapasT(double Datum, double Cas, int Soutez, const QString& Domaci, const QString& Hoste,
                              int Tip, double Kurs, int KodZapasu, int KodD, int KodH, int KodTyp) {}
    virtual void JdiNaTiket(int Serie, int Tiket) {}     // positions on a ticket of a series
    virtual void ZobrazLiveVyber(int Soutez) {}          // the live results of a season
};

// ---- TPoznamkyKTymu: notes of a team (number 30) ----
inline constexpr int PoznamkyKTymuFormNumber = 30;
class TPoznamkyKTymuOkno {
public:
    virtual ~TPoznamkyKTymuOkno() = default;
    // Positions the notes on the team and names it in the caption.
    virtual void PrejdiNaTym(int KodTymu) = 0;
};

// ---- TPoradiTymu: the league table (one instance made at start, not through the registry) ----
// The main window shows the current season's table through it; the competition display sets
// the season and where the window was opened from, presets the restriction window and marks
// the teams of a match. The standings unit sets PoradiTymuOkno when it makes its instance and
// clears it when it is freed; until then the table commands stay disabled.
class TPoradiTymuOkno {
public:
    virtual ~TPoradiTymuOkno() = default;
    int ZobrazenaSoutez = 0;
    int Odkud = 0;
    int TedZnovuOdkud = 0;
    bool JenMala = false;
    // Presets the restriction window with the table's limits; shows it when Ukazat.
    virtual void UkazOmezZapasy(bool Ukazat) = 0;
    virtual void OdOznac() = 0;
    virtual void OznacTym(int KodTymu) = 0;
    // Switches the date restriction of the match selection off and applies it.
    virtual void VypniOmezeniDatumu() = 0;
    // Takes the limits back from the restriction window and recomputes.
    virtual void OmezZapasy() {}
    virtual void FormActivate() = 0;
    virtual void Show() = 0;
};
inline TPoradiTymuOkno* PoradiTymuOkno = nullptr;

// ---- TVyberZapasu: the match restriction of the league table (number 99) ----
class TInterval;
class TKola;
inline constexpr int VyberZapasuFormNumber = 99;
class TVyberZapasuOkno {
public:
    virtual ~TVyberZapasuOkno() = default;
    int Odkud = 0;  // who gets the limits: 0 the league table, 1 the match list
    virtual TInterval* OmezeniDatumem() = 0;
    virtual TKola* OmezeniKol() { return nullptr; }
    // Applies the chosen restriction to the window that opened it.
    virtual void Aplikuj() = 0;
};

// ---- TZapasyTymu: one team's results against every opponent of the season (number 40) ----
inline constexpr int ZapasyTymuFormNumber = 40;
class TZapasyTymuOkno {
public:
    virtual ~TZapasyTymuOkno() = default;
    int KodTymu = 0;
    int Soutez = 0;  // the season shown (0: the main window's)
    virtual void Zobraz() = 0;
};

// ---- TKalendarTymu: a team's matches as a month calendar (number 80) ----
inline constexpr int KalendarTymuFormNumber = 80;
class TKalendarTymuOkno {
public:
    virtual ~TKalendarTymuOkno() = default;
    int KodTymu = 0;
    QString Tym;          // the team's name
    int KSoutezi = 0;     // the season it was opened from
    bool ZeSerii = false; // false when freshly opened
    virtual void Nacti() = 0;  // loads and shows the team's matches
};

// ---- TPavouk: the knock-out bracket (number 0) ----
// Filled from the season's row before it is shown.
inline constexpr int PavoukFormNumber = 0;
class TPavoukOkno {
public:
    virtual ~TPavoukOkno() = default;
    int PKodLigy = 0;
    int PKodSouteze = 0;
    QString PNazevSouteze;
    int PSport = 0;
    bool PProstredi = false;
    int PDotace = 0;
    int PDelkaSouteze = 0;
    bool PZapsanPavouk = false;
    bool PZmenaVeSportu = false;
    double PMaxDatum = 0;
    bool JeduZUvodniho = false;  // opened from the main window
    bool Predelat = false;       // draw the bracket again
};

// ---- TFZadPoradi: the finishing-order entry (number 117) ----
// Only shown; it works on the main window's current season.
inline constexpr int ZadPoradiFormNumber = 117;

// ---- TInfoOTurnaji: the tournament window (number 81) ----
inline constexpr int InfoOTurnajiFormNumber = 81;
class TInfoOTurnajiOkno {
public:
    virtual ~TInfoOTurnajiOkno() = default;
    virtual void Zobraz() = 0;
};

// ---- TTipovani: the tipping windows (numbers 18 and 19) ----
// They read the current season from the seasons table they are given. The print of their
// three match lists walks the queries of the home team's, the away team's and the mutual
// matches from their current row to their end.
inline constexpr int TipovaniFormNumber = 18;
inline constexpr int Tipovani2FormNumber = 19;
class TTipovaniOkno {
public:
    virtual ~TTipovaniOkno() = default;
    zdb::Table* TSouteze = nullptr;
    zdb::Query QDom, QHos, QSpolu;
    bool JsouTuSety = false;   // the lists show set scores instead of goals
    // KodSport of the window's competition (its table TSouteze).
    virtual int SoutezKodSport() = 0;
    // Opened by the main window's tips command on its current season (TSouteze set, its teams
    // loaded): JdiNa is the offer's match to go to (-1 none: today's first match).
    virtual void OtevriZUvodu(int JdiNa) {}
};

// ---- TGrafy: the season charts (number 15) ----
// Only hidden when the season has no dates.
inline constexpr int GrafyFormNumber = 15;

// ---- TSeznamZapasu: the match list (number 31) ----
// A season loaded into the matches buffer makes the list redraw.
inline constexpr int SeznamZapasuFormNumber = 31;
class TSeznamZapasuOkno {
public:
    virtual ~TSeznamZapasuOkno() = default;
    bool ZnovuTiskni = false;
    // Takes the limits of the restriction window (number 99) and rebuilds the list.
    virtual void OmezZapasyVyber() {}
    // The last (Dalsi false) or next round's matches into the print job in progress.
    virtual void DoSestavy(bool Dalsi) { Q_UNUSED(Dalsi); }
    // The team's (empty name: every team's) matches with a user tip that came true or not.
    virtual void UkazTipy(const QString& Tym, int KodTymu) { Q_UNUSED(Tym); Q_UNUSED(KodTymu); }
    int MinSoutez = 0;  // the season it shows; -1 makes it reload (matches were changed)
};

// ---- TKombinator: the combinator (number 24) ----
// The evaluation of all tickets uses it without showing it: it names the ticket and the one
// variant of the ticket's kind; Aktivuj loads the ticket and Button1Click leaves the system's
// profit in the ticket's Tikety.ZISK.
inline constexpr int KombinatorFormNumber = 24;
class TKombinatorOkno {
public:
    virtual ~TKombinatorOkno() = default;
    int CisloTiketu = 0;
    bool Rozpis = false, Sift = false, SuperSift = false, Falc = false, Maxik = false;
    virtual void Aktivuj() = 0;
    virtual void Button1Click() = 0;
};
// ---- TUvod and the season's neighbours, as the competitions editor reaches them ----
// The editor's registration fills them from the main window (Uvod) and the season buffers;
// the standings window fills PrepoctiTabulku. An unset hook does nothing and the current
// season then reads 0.
struct TSousedeSoutezi {
    std::function<int()> AktualniSoutez;       // TUvod.SoutezeKodSouteze
    std::function<void()> NactiZnovu;          // TUvod.NactiZnovu: reload the seasons and the tree
    std::function<void()> ZrusObnovuStromu;    // drop the pending request to rebuild the tree
    std::function<void()> ZneplatniTymyZLigy;  // TymyZLigy tagged -1: reloaded when next needed
    std::function<void(int Soutez)> PomTymyRan;  // TUvod.PomTymyRan: PomTymy limited to a season
    std::function<void()> VyprazdniBuffery;    // TBufTymy.ZrusTymy and TBufZapasy.ZrusZapasy
    std::function<void(int Soutez)> NactiBuffery;  // both buffers loaded for a season
    std::function<void()> PrepoctiTabulku;     // TPoradiTymu.Prepocti := true
    std::function<void()> ZavriTabulku;        // the standings window closed before the points entry
};
inline TSousedeSoutezi SousedeSoutezi;

// ---- TVyberTymy: the teams found by name (number 26), one modal use ----
inline constexpr int VyberTymyFormNumber = 26;
class TVyberTymyOkno {
public:
    virtual ~TVyberTymyOkno() = default;
    QStringList NalezeneTymy, NalezeneSesk;  // found names and their groupings
    QString Sport;                           // the text of the editor's sport combo
    int VybranyTym = -1;                     // the chosen line, -1 none
    bool Pridej = false;                     // add the chosen team to the season
};

// ---- TParamSouteze: the season parameters dialog (number 79) ----
inline constexpr int ParamSoutezeFormNumber = 79;
class TParamSoutezeOkno {
public:
    virtual ~TParamSoutezeOkno() = default;
    zdb::Table* Souteze = nullptr;  // the editor's seasons table, edited on its current row
    bool Multak = false;            // every selected season of the editor's grid
    QList<int> Vybrane;             // codes of the seasons selected in the editor's grid
    virtual void ZapisPuvodniSilu(int Soutez) = 0;
};

// ---- TZadaniBodu: points and seeding entry (number 29), modal ----
inline constexpr int ZadaniBoduFormNumber = 29;
class TZadaniBoduOkno {
public:
    virtual ~TZadaniBoduOkno() = default;
    int Liga = 0;
    int Soutez = 0;
    bool Tenis = false;
    bool Zmena = false;  // set by the window when it stored a change
};

// ---- TZadaniSeskupeni: the groupings editor (number 12) ----
inline constexpr int ZadaniSeskupeniFormNumber = 12;
class TZadaniSeskupeniOkno {
public:
    virtual ~TZadaniSeskupeniOkno() = default;
    int Sport = 0;
    bool ZUvodni = false;  // opened from the main window
    virtual void NajdiSeskupeni(const QString& Nazev) = 0;
    virtual void ZnovuZobrazTymy() {}  // the member list again (country abbreviations changed)
    virtual void NactiStaje() {}       // the stable chooser again (stables changed)
};

// ---- TDetailyOTymu (51) and TDetailyOTenisu (57): details of a team or a player ----
// The groupings editor points a visible one at its current member and lets it show the row.
inline constexpr int DetailyOTymuFormNumber = 51;
inline constexpr int DetailyOTenisuFormNumber = 57;
class TDetailyClenaOkno {
public:
    virtual ~TDetailyClenaOkno() = default;
    int KodTymu = 0;
    QString Tym;
    virtual void Najdi() = 0;
};

// ---- TCtyrhry: the doubles registry (number 54), modal ----
inline constexpr int CtyrhryFormNumber = 54;
class TCtyrhryOkno {
public:
    virtual ~TCtyrhryOkno() = default;
    QString NazevSeskupeni;  // the grouping whose pairs are shown
};

// ---- TFMapa: the map of a country (number 121) ----
class TMapaOkno {
public:
    virtual ~TMapaOkno() = default;
    virtual void JdiNaStat(int Kod) = 0;  // edit mode on the country's map and cities
    virtual void UkazMapu(int Kod) {}     // the country's map alone, for Spoj
    int Prvni = 0, Druhy = 0;              // the cities of UkazTrasu
    virtual void UkazTrasu() {}            // route from Prvni to Druhy, head at Prvni
    virtual void Spoj(int M1, int M2, bool Sipka) {}  // two cities of the shown country and a line
};

// ---- TOHraci: the player window (number 38) ----
inline constexpr int OHraciFormNumber = 38;
class TOHraciOkno {
public:
    virtual ~TOHraciOkno() = default;
    int Cislo = 0;   // the player shown
    // Shows the player on his goals page (Statistika) or his details page, with the
    // one-competition button released.
    virtual void UkazHrace(int Kod, bool Statistika) = 0;
};

// ---- TNarodnosti (39), TFDerby (108): the countries register and a derby group ----
inline constexpr int NarodnostiFormNumber = 39;
inline constexpr int DerbyFormNumber = 108;

// ---- TFormZadaniZap: match entry (number 11) ----
inline constexpr int FormZadaniZapFormNumber = 11;
class TFormZadaniZapOkno {
public:
    virtual ~TFormZadaniZapOkno() = default;
    virtual void ZnovuNactiTymy() = 0;
    // Quick entry of a round of the season in the matches buffer (MIN_KOLO: the last one).
    virtual void VyplnZadaniKola(int Kolo, int Od, int Do) {}
};

// ---- TFVyberSouteze: the competitions register, made by its caller for one modal use ----
class TFVyberSoutezeOkno {
public:
    virtual ~TFVyberSoutezeOkno() = default;
    int Liga = 0;           // the league shown
    int Ukaz = 0;           // the competition to position on
    bool Vybrano = false;   // a competition was chosen
    int Sout = 0;           // its code
};
// Installed by the register's unit (it has no registry number); unset, nothing opens.
inline std::function<QWidget*()> VytvorVyberSouteze;

// ---- TOdkazyInt: the internet links of an object (number 134) ----
// The caller sets the object (Co: 4 a competition) and the title, then calls Zobraz and shows it.
class TOdkazyIntOkno {
public:
    virtual ~TOdkazyIntOkno() = default;
    int Co = 0;    // 2 season, 4 competition
    int Kod = 0;
    QString Titul;
    virtual void Zobraz(bool Klikej) = 0;   // Klikej: opens the default link at once
};

// ---- THodnoceniHracu: the ratings tables of a season, shown modally ----
// Installed by its unit; unset, nothing opens.
inline std::function<void(int KodSouteze, bool ZobrHrace)> UkazHodnoceniHracu;

// ---- TFSerialy: the race series of a league, shown modally; installed by its unit ----
inline std::function<void(int TedLiga, int TedSport)> UkazSerialy;
// ---- the nationalities window, shown modally; installed by its unit ----
inline std::function<void()> UkazNarodnosti;

// ---- TFVyberTip: gives a tip profile to seasons, shown modally; installed by its unit ----
inline std::function<void(int KodSport, const QString& Nast, int KNast)> UkazVyberTipu;

// ---- windows that show odds of the current bookmaker (match entry 11, tipping 18 and 19) ----
class TJinakKanclOkno {
public:
    virtual ~TJinakKanclOkno() = default;
    virtual void JinakKancl() = 0;   // the current bookmaker changed
};

// ---- windows the main window's commands prepare before showing them ----
// The season charts window (GrafyFormNumber).
class TGrafyOkno {
public:
    virtual ~TGrafyOkno() = default;
    bool Sily = false;   // the strength chart of the season
    // The success tables' chart: the bar series cleared, the given ones filled and active,
    // the line series off, the lower panel and title hidden, the left axis over the data.
    virtual void UkazSloupce(const QStringList& Tituly,
                             const std::vector<std::vector<std::pair<QString, double>>>& Rady) {}
    // Goals scored and conceded per Minuta-minute interval of a season's matches into another
    // window's chart and its three line series; false when nothing was drawn.
    virtual bool GrafCasuGolu(QChart* Graf, int KodTymu, const QString& Tym, QLineEdit* Minuta,
                              QAbstractButton* Celkem, QAbstractButton* Doma, QAbstractButton* Venku,
                              QLineSeries* SCelkem, QLineSeries* SDoma, QLineSeries* SVenku, int Soutez)
    {
        return false;
    }
};

// ---- TFSerieVSe: result series (number 132) ----
inline constexpr int SerieVSeFormNumber = 132;
class TSerieVSeOkno {
public:
    virtual ~TSerieVSeOkno() = default;
    int Rezim = 0, Soutez = 0, Sport = 0;
    bool DvaTymy = false;
    virtual void UkazPopiskyMezSouctu(bool Ukazat) {}  // LMezSouctu and MezSouctu
    virtual void SkryjDoJedne() {}                     // hides BDoJedne
    virtual void AktivujRezim() {}
    virtual void UkazMezSouctu() {}
    virtual void Zobraz() {}
};

// ---- THodnoceniHracu: player ratings (number 104) ----
inline constexpr int HodnoceniHracuFormNumber = 104;
class THodnoceniHracuOkno {
public:
    virtual ~THodnoceniHracuOkno() = default;
    int KodSouteze = 0;
    bool ZobrHrace = false;
};

// ---- TTenisHraci: tennis players (number 89) ----
inline constexpr int TenisHraciFormNumber = 89;
class TTenisHraciOkno {
public:
    virtual ~TTenisHraciOkno() = default;
    int Vybrat = 0;
    int JeTuSport = 0;
};

// ---- TOTymu: the teams of a competition (number 90) ----
inline constexpr int OTymuFormNumber = 90;
class TOTymuOkno {
public:
    virtual ~TOTymuOkno() = default;
    bool JednaSOutez = false;
    int KodSport = 0;
    int KodTymu = 0;   // the team shown
    virtual void Aktivuj() {}
};

// ---- TNazevLigy: the leagues register (number 6), one modal use ----
inline constexpr int NazevLigyFormNumber = 6;
class TNazevLigyOkno {
public:
    virtual ~TNazevLigyOkno() = default;
    int SportPred = 0;
};

// ---- TWWWInfo: a web page (number 60, made anew by each command) ----
inline constexpr int WWWInfoFormNumber = 60;
class TWWWInfoOkno {
public:
    virtual ~TWWWInfoOkno() = default;
    bool NovaVerze = false;
    virtual void UkazInfo(bool Aktual, const QString& Url) {}
    virtual void Naviguj(const QString& Url) {}  // a silent browser sent to the address
};

// ---- TAktualizaceVysledku: the results update (number 69) ----
inline constexpr int AktualizaceVysledkuFormNumber = 69;
class TAktualizaceVysledkuOkno {
public:
    virtual ~TAktualizaceVysledkuOkno() = default;
    virtual void NactiAdresar(const QString& Slozka) {}  // reads the update files of a folder
};

// ---- TVyslInternet: the update client (number 62) ----
inline constexpr int VyslInternetFormNumber = 62;
class TVyslInternetOkno {
public:
    virtual ~TVyslInternetOkno() = default;
    virtual bool UpdateSoub(int Rezim) { return false; }  // a newer program version exists
    virtual void UdelejUpdate(int Rezim) {}
};

// ---- the update service as the main window uses it (filled by the exchange client) ----
struct TSluzbaAktualizaci {
    std::function<bool(const QString& Udalost)> Connected;  // the internet test
    std::function<void()> KdyPoslAkt;                      // time of the last published update
    std::function<void(bool Zobrazit)> ZjistiUpdates;      // the short update
    std::function<void()> VyprazdniChciNacist;             // forget the files chosen to load
};
inline TSluzbaAktualizaci SluzbaAktualizaci;

// ---- TFSpecialniKursy: the special odds of one match (number 135) ----
inline constexpr int SpecialniKursyFormNumber = 135;
class TSpecialniKursyOkno {
public:
    virtual ~TSpecialniKursyOkno() = default;
    int Zapas = 0;
    int Kancl = 0;
    QString TXT;   // the teams, as the special odds list shows them
    virtual void Zobraz() = 0;
};

// ---- TZadaniRozhodcich: the officials of one match (number 46) ----
// Match entry sets the match, runs the dialog modally and refreshes its officials text when
// Ulozit is true.
inline constexpr int ZadaniRozhodcichFormNumber = 46;
class TZadaniRozhodcichOkno {
public:
    virtual ~TZadaniRozhodcichOkno() = default;
    int Zapas = 0, Soutez = 0, Liga = 0;
    double Datum = 0;
    bool Ulozit = false;
};

// ---- TFDvaProti: two teams' matches against a common opponent (number 122) ----
// The tipping window fills the fields and calls Nacti; the window frees itself on close.
inline constexpr int DvaProtiFormNumber = 122;
class TFDvaProtiOkno {
public:
    virtual ~TFDvaProtiOkno() = default;
    int D1 = 0, D2 = 0, H1 = 0, H2 = 0;   // home team and opponent, away team and opponent
    double OdKdy = 0, DoKdy = 0;          // OdKdy 0: from the first match
    QString Soub;                          // "Zapasy" or the tennis table "ZapasT"
    virtual void Nacti() = 0;
};

// ---- TFForum: the tips forum (number 156) ----
// The user-tip window keeps the forum's selected tip item in step with a saved or deleted tip.
inline constexpr int ForumTipuFormNumber = 156;
class TForumTipuOkno {
public:
    virtual ~TForumTipuOkno() = default;
    // The match of the selected item when it is a leaf under a parent, else 0.
    virtual int VybranyZapas() const = 0;
    virtual bool Neodesilat() const = 0;  // its TPNeodesila is chosen
    virtual void SmazVybranou() = 0;
    virtual void PrepisVybranou(const QString& Text) = 0;
};

// ---- TFWebTipy: the web tips of a match (number 157) ----
inline constexpr int WebTipyFormNumber = 157;
class TWebTipyOkno {
public:
    virtual ~TWebTipyOkno() = default;
    virtual void Zobraz(int Zapas) = 0;
};
