#pragma once
// Small interfaces through which a unit reaches windows of other subsystems. One section
// per window, named after the window, with exactly the operations its callers need. The
// window's own class implements its section; callers get it through the form registry
// (EnsureFormAs / ExistingFormAs) and do nothing while it is not registered.
#include "platform/db/Query.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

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
};

// ---- TFormZadaniZap: match entry (number 11) ----
inline constexpr int FormZadaniZapFormNumber = 11;
class TFormZadaniZapOkno {
public:
    virtual ~TFormZadaniZapOkno() = default;
    virtual void ZnovuNactiTymy() = 0;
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
    int Co = 0;
    int Kod = 0;
    virtual void Zobraz(bool Klikej) = 0;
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
