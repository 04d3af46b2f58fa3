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
    virtual void UkazPopiskyMezSouctu(bool Ukazat) {}  // LMezSouctu and MezSouctu
    virtual void SkryjDoJedne() {}                     // hides BDoJedne
    virtual void AktivujRezim() {}
    virtual void UkazMezSouctu() {}
    virtual void Zobraz() {}
};
