#pragma once
// Windows of the competition structure as other subsystems reach them: one small interface per window, with
// exactly the operations its callers need. The window's own class implements it; callers get
// it through the form registry (EnsureFormAs / ExistingFormAs) and do nothing while it is
// not registered.

#include <QString>
#include <functional>
#include <QList>

class QWidget;
namespace zdb { class Table; }

// ---- TUvod and the season's neighbours, as the competitions editor reaches them ----
// The editor's registration fills them from the main window (Uvod) and the season buffers;
// the standings window fills PrepoctiTabulku. An unset hook does nothing and the current
// season then reads 0.
struct TSousedeSoutezi {
    std::function<int()> AktualniSoutez;       // TUvod.SoutezeKodSouteze
    std::function<void()> NactiZnovu;          // TUvod.NactiZnovu: reload the seasons and the tree
    std::function<void()> ZneplatniTymyZLigy;  // TymyZLigy tagged -1: reloaded when next needed
    std::function<void(int Soutez)> PomTymyRan;  // TUvod.PomTymyRan: PomTymy limited to a season
    std::function<void()> VyprazdniBuffery;    // TBufTymy.ZrusTymy and TBufZapasy.ZrusZapasy
    std::function<void(int Soutez)> NactiBuffery;  // both buffers loaded for a season
    std::function<void()> PrepoctiTabulku;     // TPoradiTymu.Prepocti := true
    std::function<void()> ZavriTabulku;        // the standings window closed before the points entry
};
inline TSousedeSoutezi SousedeSoutezi;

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

// ---- TNarodnosti (39), TFDerby (108): the countries register and a derby group ----
inline constexpr int NarodnostiFormNumber = 39;
inline constexpr int DerbyFormNumber = 108;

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

// ---- the nationalities window (NarodnostiFormNumber), shown not modal ----
// Made through the registry and shown; false when its factory is not registered.
bool UkazNarodnosti();

// ---- TNazevLigy: the leagues register (number 6), one modal use ----
inline constexpr int NazevLigyFormNumber = 6;
class TNazevLigyOkno {
public:
    virtual ~TNazevLigyOkno() = default;
    int SportPred = 0;
    // Opened for a choice: "OK" picks the current league, "Wstecz" closes without one.
    bool Volba = false;
    bool Vybrano = false;   // a league was chosen
    int Liga = 0;           // its code
};
