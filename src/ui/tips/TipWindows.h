#pragma once
// Windows of the tipping as other subsystems reach them: one small interface per window, with
// exactly the operations its callers need. The window's own class implements it; callers get
// it through the form registry (EnsureFormAs / ExistingFormAs) and do nothing while it is
// not registered.
#include "platform/db/Query.h"

#include <QString>
#include <functional>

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
    // Opened the same way on the match JdiNa with its head-to-head page current.
    virtual void OtevriSpolu(int JdiNa) { OtevriZUvodu(JdiNa); }
    // Fresh odds: its fixture list read again and its grid repainted.
    virtual void ObnovLos() {}
};

// ---- TFVyberTip: gives a tip profile to seasons, shown modally; installed by its unit ----
inline std::function<void(int KodSport, const QString& Nast, int KNast)> UkazVyberTipu;
