#pragma once
// Windows of tennis, rankings and brackets as other subsystems reach them: one small interface per window, with
// exactly the operations its callers need. The window's own class implements it; callers get
// it through the form registry (EnsureFormAs / ExistingFormAs) and do nothing while it is
// not registered.

#include <QString>
#include <functional>

// ---- TPavouk: the knock-out bracket (number 0) ----
// Filled from the season's row before it is shown.
inline constexpr int PavoukFormNumber = 0;
class TPavoukOkno {
public:
    virtual ~TPavoukOkno() = default;
    int PKodLigy = 0;
    int PKodSouteze = 0;
    QString PNazevSouteze;
    int PSport = 0;
    bool PProstredi = false;
    int PDotace = 0;
    int PDelkaSouteze = 0;
    bool PZapsanPavouk = false;
    bool PZmenaVeSportu = false;
    double PMaxDatum = 0;
    bool JeduZUvodniho = false;  // opened from the main window
    bool Predelat = false;       // draw the bracket again
    int KohoVyznacit = 0;        // team to mark after the next drawing
    // A visible bracket marks the team at once (chosen in the team list, highlight ticked).
    virtual void VyznacTym(int tym) { KohoVyznacit = tym; }
};

namespace zdb { class Table; }
// The competition parameters from a season's row of Souteze.DB (the row the cursor stands on).
void FillBracketFromSeason(TPavoukOkno& p, zdb::Table& s);

// ---- TInfoOTurnaji: the tournament window (number 81) ----
inline constexpr int InfoOTurnajiFormNumber = 81;
class TInfoOTurnajiOkno {
public:
    virtual ~TInfoOTurnajiOkno() = default;
    virtual void Zobraz() = 0;
};

// ---- TCtyrhry: the doubles registry (number 54), modal ----
inline constexpr int CtyrhryFormNumber = 54;
class TCtyrhryOkno {
public:
    virtual ~TCtyrhryOkno() = default;
    QString NazevSeskupeni;  // the grouping whose pairs are shown
};

// ---- TFSerialy: the race series of a league, shown modally; installed by its unit ----
inline std::function<void(int TedLiga, int TedSport)> UkazSerialy;

// ---- TTenisHraci: tennis players (number 89) ----
inline constexpr int TenisHraciFormNumber = 89;
class TTenisHraciOkno {
public:
    virtual ~TTenisHraciOkno() = default;
    int Vybrat = 0;
    int JeTuSport = 0;
};
