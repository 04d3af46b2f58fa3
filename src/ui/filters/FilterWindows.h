#pragma once
// Windows of the match filters and stored tasks as other subsystems reach them: one small interface per window, with
// exactly the operations its callers need. The window's own class implements it; callers get
// it through the form registry (EnsureFormAs / ExistingFormAs) and do nothing while it is
// not registered.

#include <QString>
#include <QStringList>

// ---- TFiltrZapasu: the match filter (number 140) ----
inline constexpr int FiltrZapasuFormNumber = 140;
class TFiltrZapasuOkno {
public:
    virtual ~TFiltrZapasuOkno() = default;
    virtual int ZaKolikDnu() const = 0;
    bool ZmenitSouteze = false;  // its competitions must be read again (set by the main window)
    bool ZnovuTipovat = false;   // its tips must be computed again
    virtual void Pouzij() {}     // applies the filter to the offer again
    // The search-task run.
    bool ZmenaHodnot = false;
    bool NeptatSeNaSouteze = false;
    virtual void Nahraj(const QString& Soubor) {}  // a filter file (.flt)
    virtual void UlozVyslFiltru() {}               // per-competition and per-team results stored
};

// ---- TFUkoly: the stored search tasks (number 164) ----
// Its selection restricts which tasks a run takes.
inline constexpr int UkolyFormNumber = 164;
struct TVyberUkolu {
    bool PodleSkupiny = false;  // CBSkupiny ticked with a named group
    QStringList Filtry;         // LFiltry: the group's filters
    bool PodleKodu = false;     // CBFiltr
    int MinKod = 0, MaxKod = 0;
};
class TUkolyOkno {
public:
    virtual ~TUkolyOkno() = default;
    virtual TVyberUkolu Vyber() const = 0;
};

// ---- TFZUkolu: the tasks with hits of the last run (number 163) ----
inline constexpr int ZUkoluFormNumber = 163;
class TZUkoluOkno {
public:
    virtual ~TZUkoluOkno() = default;
    virtual void Vyprazdni() = 0;                                 // CBUkol emptied
    virtual void Pridej(const QString& Text, int KodUkol) = 0;    // an entry of CBUkol
    // Shown; the first entry selected and loaded (CBUkolChange), the box dropped down on request.
    virtual void Ukaz(bool Rozbalit) = 0;
};
