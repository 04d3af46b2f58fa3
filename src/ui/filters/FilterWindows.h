#pragma once
// Windows of the match filters and stored tasks as other subsystems reach them: one small interface per window, with
// exactly the operations its callers need. The window's own class implements it; callers get
// it through the form registry (EnsureFormAs / ExistingFormAs) and do nothing while it is
// not registered.

#include "domain/filters/FilterModel.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// ---- TFiltrZapasu: the match filter (number 140) ----
// The active filter lives in its model; the editor binds its controls to it, and the state
// flags other windows set are the model's, reached through the accessors here.
inline constexpr int FiltrZapasuFormNumber = 140;
class TFiltrZapasuOkno {
public:
    virtual ~TFiltrZapasuOkno() = default;
    TFilterModel& ActiveFilter() { return filtr_; }
    const TFilterModel& ActiveFilter() const { return filtr_; }
    virtual int ZaKolikDnu() const { return filtr_.ZaKolikDnu; }
    virtual bool Viditelny() const { return false; }  // the editor is shown
    // Applies the filter to the offer (after the back-test question); the number of matches shown.
    virtual int Pouzij() { return 0; }
    virtual void Nahraj(const QString& Soubor) {}  // a filter file (.flt)
    virtual void NactiFiltry() {}                  // the lists of filters and groups rebuilt
    virtual void UlozVyslFiltru() {}               // per-competition and per-team results stored
    virtual QString ZobrazSummary() const { return ::ZobrazSummary(filtr_); }

    bool ZmenitSouteze() const { return filtr_.ZmenitSouteze; }  // competitions to be chosen again
    void NastavZmenitSouteze(bool v) { filtr_.ZmenitSouteze = v; }
    bool ZnovuTipovat() const { return filtr_.ZnovuTipovat; }    // the analysis to run again
    void NastavZnovuTipovat(bool v) { filtr_.ZnovuTipovat = v; }
    bool ZmenaHodnot() const { return filtr_.ZmenaHodnot; }
    void NastavZmenaHodnot(bool v) { filtr_.ZmenaHodnot = v; }
    bool NeptatSeNaSouteze() const { return filtr_.NeptatSeNaSouteze; }
    void NastavNeptatSeNaSouteze(bool v) { filtr_.NeptatSeNaSouteze = v; }
    bool BlbeChci() const { return filtr_.BlbeChci; }
    void NastavBlbeChci(bool v) { filtr_.BlbeChci = v; }
    bool MelJsemFiltr() const { return filtr_.MelJsemFiltr; }
    void NastavMelJsemFiltr(bool v) { filtr_.MelJsemFiltr = v; }

private:
    TFilterModel filtr_;
};

class TTipyNaVikendOkno;
// The offer chain of the editor's Pouzij after its back-test question: the offer window shown
// (unless `Tichy`, the silent task run), then only its query rebuilt, or its competitions chosen
// again and the analysis run, as the flags ask; returns the number of matches shown (0 when the
// window is neither visible nor silent).
int PouzijNaNabidku(TFiltrZapasuOkno& Filtr, TTipyNaVikendOkno& Nabidka, bool Tichy);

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
    // What the offer's hint reads: whether "V nabídce" is ticked, and the tasks of the box.
    virtual bool VNabidce() const { return false; }
    virtual QList<int> KodyUkolu() const { return {}; }
};

// ---- TFFiltrSpSo: the sports and competitions picker ----
// Lines "Sport: " + sport (number: the sport's code) and sport + " / " + series (the series'
// code). Its unit sets the factory; callers leave their command disabled while it is empty.
struct TRadekFiltru {
    QString Text;
    int Kod = 0;
};
class TFiltrSpSoOkno {
public:
    virtual ~TFiltrSpSoOkno() = default;
    // Shows the picker modally over `radky` (its Seznam); true, with `radky` replaced by the
    // picker's lines, when it was closed with its confirm choice (Pridat = 2).
    virtual bool Vyber(QList<TRadekFiltru>& radky) = 0;
};
inline std::function<std::unique_ptr<TFiltrSpSoOkno>()> VytvorFiltrSpSo;

// ---- TFSkupFiltr: the filter groups, made at start and kept ----
// Shows it; empty until the program made the window (the commands stay disabled then).
inline std::function<void()> UkazSkupinyFiltru;
