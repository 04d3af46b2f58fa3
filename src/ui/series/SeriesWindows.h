#pragma once
// Windows of the result series as other subsystems reach them: one small interface per window, with
// exactly the operations its callers need. The window's own class implements it; callers get
// it through the form registry (EnsureFormAs / ExistingFormAs) and do nothing while it is
// not registered.

#include <QString>

// ---- TFSerieVSe: result series (number 132) ----
inline constexpr int SerieVSeFormNumber = 132;
class TSerieVSeOkno {
public:
    virtual ~TSerieVSeOkno() = default;
    int Rezim = 0, Soutez = 0, Sport = 0;
    bool DvaTymy = false;
    int Tym1 = 0, Tym2 = 0;  // home and away team of the two-team layout
    int MinSout = -1;        // the competition last computed on activation; 0 forces a run
    virtual void UkazPopiskyMezSouctu(bool Ukazat) {}  // LMezSouctu and MezSouctu
    virtual void SkryjDoJedne() {}                     // hides BDoJedne
    virtual void AktivujRezim() {}
    virtual void UkazMezSouctu() {}
    virtual void Zobraz() {}
    virtual void FormActivate() {}  // computes when the competition changed
    virtual void BNahrajClick() {}  // loads the series file of the selection
    virtual void VyberZapas() {}    // the team set of the offer's selected match
    // As the user's choice: the item of CBZeVsech; the series type (TypSerie 0..8) and the
    // part of the match (CastZapasu; -1 leaves it).
    virtual void ZvolZeVsech(int Polozka) {}
    virtual void ZvolTypSerie(int Typ, int Cast) {}
};

// How a window opens the series: mode 1 a season, 2 two teams, 3 the offer's match, 4 several
// competitions (the last saved series file of the sport is loaded at once).
struct TSerieOtevreni {
    int Rezim = 1;
    int Soutez = 0;
    int Sport = 0;
    bool DvaTymy = false;
    int Tym1 = 0, Tym2 = 0;
    bool Prepocitat = false;     // MinSout 0: computed even for the competition shown last
    bool VybranyZapas = false;   // the team set of the offer's selected match
};
// Creates the window through the registry when needed and opens it; false when the window is
// not registered.
bool OtevriSerie(const TSerieOtevreni& o);
