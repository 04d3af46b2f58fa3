#pragma once
// Small interfaces through which a unit reaches windows of other subsystems. One section
// per window, named after the window, with exactly the operations its callers need. The
// window's own class implements its section; callers get it through the form registry
// (EnsureFormAs / ExistingFormAs) and do nothing while it is not registered.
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
};

// ---- TFiltrZapasu: the match filter (number 140) ----
class TFiltrZapasuOkno {
public:
    virtual ~TFiltrZapasuOkno() = default;
    virtual int ZaKolikDnu() const = 0;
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

// ---- TUvod and the season's neighbours, as the competitions editor reaches them ----
// The main window fills these when it builds its competition tree (the buffers' owner fills
// the two buffer hooks, the standings window the two table hooks); an unset hook does nothing
// and the current season then reads 0.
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
