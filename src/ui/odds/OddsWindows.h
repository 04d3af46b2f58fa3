#pragma once
// Windows of the odds and bookmakers as other subsystems reach them: one small interface per window, with
// exactly the operations its callers need. The window's own class implements it; callers get
// it through the form registry (EnsureFormAs / ExistingFormAs) and do nothing while it is
// not registered.

#include <QString>
#include <functional>

// The main window's fresh odds from the bookmakers' sources (TUvod::XMLKursy): it stores them
// where the odds window reads them before it returns. Unset, the odds window's update stays
// disabled.
inline std::function<void()> XMLKursy;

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
    // The team whose previous and next matches the window walks (the side windows 161, 162).
    virtual void NastavJakyTym(int Tym) {}
};

// ---- windows that show odds of the current bookmaker (match entry 11, tipping 18 and 19) ----
class TJinakKanclOkno {
public:
    virtual ~TJinakKanclOkno() = default;
    virtual void JinakKancl() = 0;   // the current bookmaker changed
};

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

// ---- TFViceKursu as one bookmaker's odds (number 125) ----
// The single-bookmaker instance takes its bookmaker through this interface besides
// TViceKursuOkno.
inline constexpr int JednaKancelarFormNumber = 125;
class TJednaKancelarOkno {
public:
    virtual ~TJednaKancelarOkno() = default;
    // One bookmaker only (JednaSazkovka) and which (Sazkovka).
    virtual void NastavJednuSazkovku(int kancelar) = 0;
    // The caption text TXT (the offer sets the teams of its row before the window reads the match).
    virtual void NastavTXT(const QString& Text) {}
};
