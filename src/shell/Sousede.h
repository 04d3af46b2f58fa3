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

// ---- TPoradiTymu: the standings window (one instance made at start, no number) ----
// The main window shows the current season's table through it. The standings unit sets
// PoradiTymuOkno when it makes its instance; until then the table commands stay disabled.
class TPoradiTymuOkno {
public:
    virtual ~TPoradiTymuOkno() = default;
    bool JenMala = false;
    int Odkud = 0;
    virtual void UkazOmezZapasy(bool Ukazat) = 0;
    // Switches the date restriction of the match selection off and applies it.
    virtual void VypniOmezeniDatumu() = 0;
    virtual void FormActivate() = 0;
    virtual void Show() = 0;
};
inline TPoradiTymuOkno* PoradiTymuOkno = nullptr;

// ---- TPavouk: the bracket (number 0) ----
inline constexpr int PavoukFormNumber = 0;
class TPavoukOkno {
public:
    virtual ~TPavoukOkno() = default;
    bool JeduZUvodniho = false;  // opened from the main window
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
// They read the current season from the seasons table they are given.
inline constexpr int TipovaniFormNumber = 18;
inline constexpr int Tipovani2FormNumber = 19;
namespace zdb { class Table; }
class TTipovaniOkno {
public:
    virtual ~TTipovaniOkno() = default;
    zdb::Table* TSouteze = nullptr;
};

// ---- TGrafy: the season charts (number 15) ----
// Only hidden when the season has no dates.
inline constexpr int GrafyFormNumber = 15;
