#pragma once
// Windows of the matches as other subsystems reach them: one small interface per window, with
// exactly the operations its callers need. The window's own class implements it; callers get
// it through the form registry (EnsureFormAs / ExistingFormAs) and do nothing while it is
// not registered.

#include <QString>

class QListWidget;
class QPlainTextEdit;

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

// ---- TSeznamZapasu: the match list (number 31) ----
// A season loaded into the matches buffer makes the list redraw.
inline constexpr int SeznamZapasuFormNumber = 31;
class TSeznamZapasuOkno {
public:
    virtual ~TSeznamZapasuOkno() = default;
    bool ZnovuTiskni = false;
    // Takes the limits of the restriction window (number 99) and rebuilds the list.
    virtual void OmezZapasyVyber() {}
    // The last (Dalsi false) or next round's matches into the print job in progress.
    virtual void DoSestavy(bool Dalsi) { Q_UNUSED(Dalsi); }
    // The team's (empty name: every team's) matches with a user tip that came true or not.
    virtual void UkazTipy(const QString& Tym, int KodTymu) { Q_UNUSED(Tym); Q_UNUSED(KodTymu); }
    // The league table's matches of one team: its restriction combo `Omez` (1 all its matches,
    // 2 at home, 3 away) and the table's date and round limits (the bounds when a limit is off;
    // `HorniDatum` ends the dates when the season's matches have no last date). Not shown here.
    virtual void ZTabulky(const QString& Tym, int KodTymu, int Omez, bool OmezDat, int OdDat, int DoDat, int HorniDatum,
                          bool OmezKol, int OdKol, int DoKol) {}
    // "Rank." (the teams' places beside the matches), as the league table's round report sets it.
    virtual void NastavRank(bool Ano) { Q_UNUSED(Ano); }
    int MinSoutez = 0;  // the season it shows; -1 makes it reload (matches were changed)
};

// ---- TFormZadaniZap: match entry (number 11) ----
inline constexpr int FormZadaniZapFormNumber = 11;
class TFormZadaniZapOkno {
public:
    virtual ~TFormZadaniZapOkno() = default;
    virtual void ZnovuNactiTymy() = 0;
    // Quick entry of a round of the season in the matches buffer (MIN_KOLO: the last one).
    virtual void VyplnZadaniKola(int Kolo, int Od, int Do) {}
    // The line-up memo and the goal events of a match in another window's controls.
    virtual void UkazSestavu(QPlainTextEdit* Kam, const QString& Dom, const QString& Hos, int ZapasK, int KD, int KH) {}
    virtual void ZobrazVsechnyStrelce(QListWidget* Kam, int KodZapasu, int KSp, int GH, int GD) {}
    // Stands on the match among its season's matches, its goals ready to type; false when the
    // season shown does not hold it.
    virtual bool JdiNaZapas(int KodZapasu) { return false; }
    // Drops the pending edit of its matches table: another window stores into a match row.
    virtual void ZrusZmenyZapasu() {}
    // Shows the main window's current season and, when every match of its last bracket round
    // is played, creates the next round; true when it did.
    virtual bool DalsiKoloPavouka() { return false; }
};
