#pragma once
// Windows of the tickets as other subsystems reach them: one small interface per window, with
// exactly the operations its callers need. The window's own class implements it; callers get
// it through the form registry (EnsureFormAs / ExistingFormAs) and do nothing while it is
// not registered.

#include <QString>
#include <vector>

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
    // Evaluates the current ticket (after several matches were added without it).
    virtual void SpoctiTiket(bool Vse) {}
    virtual void ZobrazLiveVyber(int Soutez) {}          // the live results of a season
    // The current ticket as a window that just added a match reads and adjusts it.
    virtual int PocetPolozekTiketu() { return 0; }
    virtual int KancelarAktTiketu() { return 0; }
    // The current ticket's code (0 when none); the live ticket refreshes the window showing it.
    virtual int KodAktTiketu() { return 0; }
    virtual QString NazevKancelareAktTiketu() { return {}; }
    virtual void ZmenKancl(int Jakou, bool PtatSe) {}    // the ticket's bookmaker, items following
    virtual bool AktualniPolozka(QString& Tip, int& TypSazky) { return false; }
    virtual void ZmenTipPolozky(const QString& Tip) {}
    // The list of the current series' tickets marked for placing, in the placement window.
    virtual void ZobrazKVsazeni() {}
    // A bookmaker's home page by its name in a new web-page window.
    virtual void OtevriWebKancelare(const QString& Kancl) {}
    // Marks one betting form of the lottery company on the printer's open document.
    virtual void TiskniSazku(double Vklad, const std::vector<int>& Cisla, const std::vector<int>& Tipy) {}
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

// ---- TFRozpis: the system sheet (number 129) ----
// The evaluation of a catalogue-system ticket (kind 9) uses it without showing it: Nacti reads
// the ticket named in CisloTiketu and writes the ticket's stake and profit.
inline constexpr int RozpisFormNumber = 129;
class TRozpisOkno {
public:
    virtual ~TRozpisOkno() = default;
    int CisloTiketu = 0;
    virtual void Nacti() = 0;
};
