#pragma once
// Windows of the teams, players and officials as other subsystems reach them: one small interface per window, with
// exactly the operations its callers need. The window's own class implements it; callers get
// it through the form registry (EnsureFormAs / ExistingFormAs) and do nothing while it is
// not registered.

#include <QString>
#include <QStringList>
#include <functional>

// ---- TFHrali: the squad of a team (number 146) ----
// A recorded transfer rebuilds the squad list when the window shows one of the two teams.
class THraliOkno {
public:
    virtual ~THraliOkno() = default;
    int Tym = 0;
    virtual void UpgSQL() = 0;
};

// ---- TPoznamkyKTymu: notes of a team (number 30) ----
inline constexpr int PoznamkyKTymuFormNumber = 30;
class TPoznamkyKTymuOkno {
public:
    virtual ~TPoznamkyKTymuOkno() = default;
    // Positions the notes on the team and names it in the caption.
    virtual void PrejdiNaTym(int KodTymu) = 0;
};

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

// ---- TDetailyOTymu (51) and TDetailyOTenisu (57): details of a team or a player ----
// The groupings editor points a visible one at its current member and lets it show the row.
inline constexpr int DetailyOTymuFormNumber = 51;
inline constexpr int DetailyOTenisuFormNumber = 57;
class TDetailyClenaOkno {
public:
    virtual ~TDetailyClenaOkno() = default;
    int KodTymu = 0;
    QString Tym;
    virtual void Najdi() = 0;
};

// ---- TFMapa: the map of a country (number 121) ----
class TMapaOkno {
public:
    virtual ~TMapaOkno() = default;
    virtual void JdiNaStat(int Kod) = 0;  // edit mode on the country's map and cities
    virtual void UkazMapu(int Kod) {}     // the country's map alone, for Spoj
    int Prvni = 0, Druhy = 0;              // the cities of UkazTrasu
    virtual void UkazTrasu() {}            // route from Prvni to Druhy, head at Prvni
    virtual void Spoj(int M1, int M2, bool Sipka) {}  // two cities of the shown country and a line
};

// ---- TOHraci: the player window (number 38) ----
inline constexpr int OHraciFormNumber = 38;
class TOHraciOkno {
public:
    virtual ~TOHraciOkno() = default;
    int Cislo = 0;   // the player shown
    // Shows the player on his goals page (Statistika) or his details page, with the
    // one-competition button released.
    virtual void UkazHrace(int Kod, bool Statistika) = 0;
};

// ---- THodnoceniHracu: player ratings (number 104) ----
inline constexpr int HodnoceniHracuFormNumber = 104;
class THodnoceniHracuOkno {
public:
    virtual ~THodnoceniHracuOkno() = default;
    int KodSouteze = 0;
    bool ZobrHrace = false;
};

// ---- TOTymu: the teams of a competition (number 90) ----
inline constexpr int OTymuFormNumber = 90;
class TOTymuOkno {
public:
    virtual ~TOTymuOkno() = default;
    bool JednaSOutez = false;
    int KodSport = 0;
    int KodTymu = 0;   // the team shown
    virtual void Aktivuj() {}
};

// ---- TZadaniRozhodcich: the officials of one match (number 46) ----
// Match entry sets the match, runs the dialog modally and refreshes its officials text when
// Ulozit is true.
inline constexpr int ZadaniRozhodcichFormNumber = 46;
class TZadaniRozhodcichOkno {
public:
    virtual ~TZadaniRozhodcichOkno() = default;
    int Zapas = 0, Soutez = 0, Liga = 0;
    double Datum = 0;
    bool Ulozit = false;
};
