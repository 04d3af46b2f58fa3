#pragma once
// Windows of the internet services and data exchange as other subsystems reach them: one small interface per window, with
// exactly the operations its callers need. The window's own class implements it; callers get
// it through the form registry (EnsureFormAs / ExistingFormAs) and do nothing while it is
// not registered.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// ---- TPakovaniS: the pack window (number 2) ----
inline constexpr int PakovaniFormNumber = 2;
class TPakovaniOkno {
public:
    virtual ~TPakovaniOkno() = default;
    // Shows the window in pack mode with these local seasons already selected (the user may
    // add or remove more) and the ladders box ticked as asked.
    virtual void OtevriZapakovani(const QList<int>& Souteze = {}, bool Zebricky = false) = 0;
    // Packs just these ladder snapshots (their ZebrDat Serie) into a file the user names.
    virtual void ZapakujSnimky(const QList<int>& Serie) = 0;
};

// ---- TAktualizaceVysledku: the results update (number 69) ----
inline constexpr int AktualizaceVysledkuFormNumber = 69;
class TAktualizaceVysledkuOkno {
public:
    virtual ~TAktualizaceVysledkuOkno() = default;
    virtual void NactiAdresar(const QString& Slozka) {}  // reads the update files of a folder
    // Disketa: copied from an update CD first; Stazeno: the download window's ticked files.
    virtual void NactiAdresar(bool Disketa, bool Stazeno, const QString& Cesta) {}
    virtual void VseClick() {}  // loads every listed file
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
    // Starts the updater program with its arguments, saves the settings and ends the program.
    std::function<bool(const QString& Program, const QStringList& Argumenty)> SpustAktualizator;
    // The settings dialog on its update page.
    std::function<void()> UkazNastaveni;
    // An update was loaded: the main window brings the offer window back on its next idle pass.
    std::function<void()> SkoncenaAkt;
    // The main window's "Nowa wersja" button enabled or disabled.
    std::function<void(bool Povolit)> PovolNovouVerzi;
};
inline TSluzbaAktualizaci SluzbaAktualizaci;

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
    // The web tips window's double click on a tipster: the forum shows its page of tipsters on
    // him (its received-tips tree hidden meanwhile, its tipster combo refilled from Uziv when it
    // lacks him, JenSeJmeny ticked, the combo's change handler run).
    virtual void UkazTipujiciho(int IdWeb) {}
};

// ---- TFWebTipy: the web tips of a match (number 157) ----
inline constexpr int WebTipyFormNumber = 157;
class TWebTipyOkno {
public:
    virtual ~TWebTipyOkno() = default;
    virtual void Zobraz(int Zapas) = 0;
};
