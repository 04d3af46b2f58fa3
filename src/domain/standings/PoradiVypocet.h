#pragma once
// The league-table engine: computes one season's table into a team buffer from its matches.
#include "store/StatistikaTymu.h"

// ---- league-table engine ----------------------------------------------------------------
// Computes one season's table into a team buffer from its matches: points by the season's
// scheme, runs, strengths and the program's tips, the ranking with tie-breaks, and the
// per-date snapshots. No window: the table window and every other caller fill a
// TKontextTabulky with what the window's controls would say.

#include "store/Lookups.h"
#include "store/PointsAndSets.h"

#include <QList>
#include <functional>
#include <vector>

class Session;
class TBufTymy;
class TBufZapasy;
struct JedenZapas;

struct TOmezDatum {
    bool Omez = false;
    int OdKdy = 0, DoKdy = 0;  // day numbers, both included
};

struct TOmezKolo {
    bool Omez = false;
    int OdKdy = 0, DoKdy = 0;  // rounds, both included
};

// Where the engine puts the points of one chart; the charts window draws them.
struct TGrafVystup {
    std::function<void(int Serie, const QString& Titulek)> NovaSerie;   // cleared and titled
    std::function<void(int Serie, double Hodnota, const QString& Popis)> Bod;
    std::function<void(int Serie, double Hodnota, const QString& Popis)> Sloupec;
};

struct TPredejGraf {
    bool JeGraf = false;
    int TypGrafu = 0;    // 0 strength, 1 points, 2 points of the match, 5 tip success, 6 scored
    int PocetGrafu = 0;  // at most 2
    int TymDoGrafu[3] = {};
    int ProstrediGrafu[3] = {};  // bits: 1 all, 2 home, 4 away
    TGrafVystup* Grafy[3] = {};
};

// A team in table order (the window's linked list).
struct PorTymu {
    JedenTym* Tym = nullptr;
    PorTymu* DalsiTym = nullptr;
    PorTymu* PredchoziTym = nullptr;
};

enum SpocteniTabulky { NORMALNE, KONCOVA_SILA, PLAYO };

// What the table window's controls and the program's settings tell the engine.
struct TKontextTabulky {
    // Group filter: visible, the chosen item (0 = "Všechny týmy"), its text and its part code.
    bool SkupinaViditelna = false;
    int SkupinaIndex = 0;
    int SkupinPolozek = 1;
    QString SkupinaText;
    int SkupinaCast = -2;
    bool MeziSebou = false;
    bool JenCast = false;
    bool ATabulkaPlayOff = false;
    int Prostredi = 0;            // CBProstredi: 0 all, 1 home, 2 away
    int Stranka = 0;              // CBStranky index
    QString StrankaText;          // its text ("Poslední", "Hodnocení" are known by text)
    QString Setrizeno = QStringLiteral("Body");  // header of the sort column
    bool ZobrazitProdlouzeni = false;
    bool MaxSerie = false;
    bool CBPrumer = false;
    bool NeTipujTabulku = false;
    bool ChciSpocitatVsechny = false;
    // Program settings.
    bool TabTipovat = false;
    bool UspesnostBody = false;
    bool Tip0 = false;
    int HlavniSoutez = 0;         // the main window's season
    TOmezDatum ODatum;            // the window's limits (head-to-head mini tables use them)
    TOmezKolo OKolo;
    std::function<double()> Dnes; // today; unset: the program clock
};
// The context of the program's settings (table window absent).
TKontextTabulky KontextZNastaveni(Session& S);

// One row of the ranking: team code, then the primary key and one key per criterion.
struct PomRadek {
    int Kod = 0;
    QString Text;                 // primary key when it is a text
    std::vector<long long> Klice;
};

// Sorts as the grid sorter does: all keys ascending or all descending; ties keep their order.
void SeradRadky(std::vector<PomRadek>& Radky, bool TextovyKlic, bool Sestupne);
// PomVzajemne of sorted mini-table rows: a run of rows equal in all keys shares the value
// n - j of its first row j.
std::vector<int> HodnotyVzajemnych(const std::vector<PomRadek>& Radky);

// Success percentage of a block: by points (UspesnostBody) or by results.
int UspesnostBloku(const StatistikaProstredi& B, int ZaVyhru, bool PodleBodu);
// Round(100 x ok / (ok + chyba)); 0 without any.
int ProcentoUspechu(int Ok, int Chyba);

struct TNastaveniTipu;
// The program's tip code for a prediction value m (6.103 step 8).
struct TVstupTipu {
    int m = 0;
    bool Jiste = true;
    int FormaCelkem = 0;   // FormAll(home) - FormAll(away)
    int FormaProstredi = 0;
    bool Prostredi = false;
    bool DvojTipy = false, JenDvojTipy = false;
    bool SezonaTip0 = false, Prodlouzeni = false;
    bool NastaveniTip0 = false;
    int Sport = 0;
};
int RozhodniTip(const TVstupTipu& V, const TNastaveniTipu& N);
// Whether a tip code came true for a played score.
bool TipVyslo(int Tip, int GolD, int GolH, bool PoProdlouzeni);

// Strength shares of one counted match (StrengthShares).
struct TPodily {
    double HosteCelkem = 0, DomaciCelkem = 0, HosteProstredi = 0, DomaciProstredi = 0;
};
TPodily PodilySily(const TNastaveniTipu& N, bool Prostredi, int RozdilGolu, int ZapasuDomaci, int ZapasuHoste);
// Trunc((strength + 200) x share), multiplied in long double.
int PodilZeSily(int Sila, double Podil);

class TVypocetTabulky {
public:
    explicit TVypocetTabulky(Session& S);
    ~TVypocetTabulky();
    TVypocetTabulky(const TVypocetTabulky&) = delete;
    TVypocetTabulky& operator=(const TVypocetTabulky&) = delete;

    Session& S;  // whose data the engine reads and writes

    TKontextTabulky Kontext;

    // ---- the walk ----
    void SpocitejTabulku(int JakaCast, TBufTymy& STymy, int Soutez, bool PisDoSouboru, bool Tipovat,
                         bool PlayOff, const TOmezDatum& ODatum, const TOmezKolo& OKolo,
                         TPredejGraf& PredejGraf, bool ZapisujPoradi, bool INeodZ, bool Favority, int FCast,
                         int FCelkem);
    // The plain table of a season into a team buffer loaded with it: every match, no limits.
    void SpoctiCelouSezonu(TBufTymy& STymy, int Soutez, bool Tipovat = false);
    // Whether the last computation stopped on a broken team (message shown, nothing written).
    bool Preruseno = false;

    // ---- ranking ----
    void SeradTabulku(TBufTymy& STymy, const TCoRozhoduje& Co, bool FullRanking, bool WindowView);
    void SpoctiVzajemne(TBufTymy& STymy, int Liga, int Soutez);
    std::vector<PomRadek> PomGrid;  // rows of the last ranking in sorted order
    TCoRozhoduje CoRozh;            // the order of the last ranking (the mini tables use it)

    // ---- prediction ----
    void AnalyzujZapas(int Soutez, bool JenJedenZapas, JedenZapas* TedZapas);
    // The same with the season as the caller read it: a run over many matches reads it once.
    void AnalyzujZapas(const struct TSezonaTabulky& Sez, bool JenJedenZapas, JedenZapas* TedZapas);
    void PorovnejVzajemne(int Domaci, int Hoste, StatistikaTymu& Vzajemne, int Datum);
    // Tip of one match (0 when it is not buffered); Vyslo whether it came true.
    int ZapisTip(int Soutez, int KodZapasu, double Datum, bool& Vyslo);
    // The matches table was written since only for buffered matches of the cached date, their
    // dates unchanged: the table before that date still holds and ZapisTip keeps it.
    void ZachovejTipyDne(int Soutez, double Datum);

    // ---- resets and small steps ----
    void ResetStatBlock(StatistikaProstredi& B);
    void VynulujStatistikuTymu(JedenTym& T, bool Bonus);
    void ResetTeamStatistics(JedenTym& T, bool Bonus);
    // The points of two-legged ties (with Bonus and the season's BSvyc) into block 0.
    void bonusDvojzapasu(JedenTym& T, bool Bonus);
    // The points brought into the group count: the group view of the table is chosen.
    bool skupinoveBody() const { return Kontext.SkupinaViditelna && Kontext.SkupinaIndex > 0; }
    void ResetAllTeams(TBufTymy& STymy);
    static void RunsAfterWin(StatistikaProstredi& B, int Dali, int Dostali);
    static void RunsAfterDraw(StatistikaProstredi& B, int Dali, int Dostali);
    static void RunsAfterLoss(StatistikaProstredi& B, int Dali, int Dostali);
    void SpoctiUspesnost(StatistikaProstredi& B);

    // ---- stored tables (PoradiUlozeni.cpp) ----
    void ZapisTabulkuKola(int Soutez, TBufTymy& STymy, int Kolo, int Datum);
    void ZapisTabulky(int KodSouteze);
    void SmazPoradiTymu(int Soutez);
    void ZapisVyslostDoSouteze(int Soutez);
    void ZapisTabulkuDoMema(int Soutez, TBufTymy& STymy);
    // The final order of a computed season by its tie-break rules, stored with
    // ZapisTabulkuDoMema (the season then counts as computed).
    void UlozKonecnePoradi(int Soutez, TBufTymy& STymy);

    // ---- part and first-goal tables (PoradiCasti.cpp) ----
    void TabulkaCasti(TBufTymy& STymy, int Soutez, int Cast, int JakaCast);
    void TabulkaPrvnihoGolu(TBufTymy& STymy, int Soutez, int Stranka);
    bool ZjistiPrvniGol(int KodZapasu, int Domaci, int Hoste, int Datum, int GolD, int GolH, int& DomaciBez,
                        int& HosteBez, bool& DomaciPrvni);
    static void VynulujCasti(StatistikaProstredi& B);
    static void UspesnostCasti(StatistikaProstredi& B);
    int NaposledPolocasy = 2;

    // ---- engine state kept between the steps of a computation ----
    TBodySouteze BodySouteze;
    bool ProdlouzeniJeRemiza = false;
    uint8_t VyslD = 0, VyslH = 0;
    int KodSVK = 0;
    int BodyZCasti = 0;
    int GrTipy[2][3][6][2] = {};  // kind, environment, tip code, hit/miss
    TBufZapasy* Zapasy = nullptr; // the match buffer used by the last computation
    TBufTymy* Tymy = nullptr;     // the team buffer of the computation (read by AnalyzujZapas)
    TBufTymy* BufPomTymy = nullptr;  // the engine's own team buffer
    int Vypoctu = 0;              // walks run (one per SpocitejTabulku that got past its checks)

    // The buffer holding `Soutez`: the shared one when it holds it, else the engine's own.
    TBufZapasy& BufferSezony(int Soutez);
    // The engine's own match buffer (dropped when matches change).
    void ZapomenZapasy();

private:
    struct Beh;
    bool zkusJinouSoutez(int& Kod, int& BodyZCastiSkupiny, bool& Vzaj);
    bool jeVDruhe(int Tym);
    // Steps 1-3 of the walk: the group that takes over mutual results; returns the part filter.
    int pripravSkupinu(int JakaCast);
    bool castPrijata(int Cast, int Domaci, int Hoste, int JakaCast, int Filtr);
    void nactiSkupinu(int KodSkupiny);
    void pocitejVysledek(Beh& b, JedenZapas& z, JedenTym& D, JedenTym& H, bool DomStrana, bool HosStrana);
    void zapisBodGrafu(Beh& b, const JedenZapas& z, int BodyD, int BodyH);
    void vynutPoradiZPlayOff(const JedenZapas& z, JedenTym& D, JedenTym& H);
    void kontrolaSnimku(Beh& b, const JedenZapas& z);
    void analyzuj(const struct TSezonaTabulky& Sez, bool JenJedenZapas, JedenZapas* M);
    int dnes() const;
    TTableStamp vlastniZapasyStamp_;
    const struct TSezonaTabulky* sezonaSnimku_ = nullptr;  // the season of the walk writing snapshots
    int upravaSezona_ = -1;       // snapshots of this season carry upravaHodnota_ (this walk)
    double upravaHodnota_ = 0;

    TBufZapasy* vlastniZapasy_ = nullptr;
    QList<int> skupina_;          // members of KodSVK
    int skupinaKod_ = -1;
    int zapisTipSoutez_ = -1;     // ZapisTip's cache: season and date, while Zapasy is unchanged
    double zapisTipDatum_ = -1;
    TTableStamp zapisTipStamp_;
    int vnoreni_ = 0;             // nested computations (head-to-head mini tables)
    friend struct TestPristup;
};

// The Session's one engine (the table window, the tipping window, the match entry...).
TVypocetTabulky& VypocetTabulky(Session& S);


// The message of a team missing from the buffer or without statistics.
extern const char* const PorusenySouborTymu;
