#pragma once
// Small interfaces through which a unit reaches windows of other subsystems. One section
// per window, named after the window, with exactly the operations its callers need. The
// window's own class implements its section; callers get it through the form registry
// (EnsureFormAs / ExistingFormAs) and do nothing while it is not registered.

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
