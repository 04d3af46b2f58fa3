#pragma once
// The run of the stored search tasks over the offer: each wanted task sets the offer and the
// match filter up (bookmaker, filter file, competition list, odds kind), applies the filter and,
// when it finds matches, keeps them as the task's saved analysis. The run is a plain function;
// the offer and the filter come through TNabidkaUkolu, so that tests give a double.
#include "ui/filters/FilterWindows.h"

#include <QList>
#include <QString>

class IProgress;
class QComboBox;
namespace zdb { class Database; }

// The default entry of the offer's odds-kind box.
inline constexpr int VychoziTypKurzu = 1;

// The offer and its match filter as a task run drives them, unshown.
class TNabidkaUkolu {
public:
    virtual ~TNabidkaUkolu() = default;
    virtual void Priprav() {}                     // made and its indexes rebuilt
    virtual void Pozice(int Ted, int Kolik) {}    // the task in work, for the offer's progress
    virtual void VyberKancelar(int Kancelar) = 0; // the current bookmaker, its item clicked
    virtual QComboBox* TypyKurzu() = 0;           // the odds-kind box (may be none)
    // The filter file (empty: none) loaded and the offer set for the task: the competition
    // list (empty: none) and whether only matches with odds count.
    virtual void NastavUkol(const QString& SouborFiltru, const QString& Souteze, bool SKursy) = 0;
    virtual int Pouzij() = 0;                     // the filter applied; the matches found
    virtual void UlozVyslFiltru() = 0;
    virtual QString SeznamSoutezi() const = 0;    // the competition list's caption
    virtual double OdKdy() const = 0;             // first and last day of the offer
    virtual double DoKdy() const = 0;
};

struct TVysledekUkolu {
    QString Text;     // "<name> - <matches>", with the odds kind in front for other kinds
    int KodUkol = 0;
};
struct TBehUkolu {
    int Kolik = 0;    // wanted tasks of a run of all tasks
    int Ted = 0;      // tasks run
    QList<TVysledekUkolu> Vysledky;
    QString Chyba;    // the task and the error that stopped the run
    bool Preruseno = false;
};

// The odds-kind box set for a task: kind `typK` when above 1 (added with its name after the
// default entry when missing), else the first entry; the default entry first in an empty box.
void VyberTypKurzu(QComboBox& box, int typK);

// Runs task `jaky`, or with -1 every wanted task, that passes `vyber`. `kancelar` is the
// bookmaker current at the start (tasks without one use it); `zacatek` ("yyyy-mm-dd hh:nn")
// labels the saved analyses. A task's previous analysis is replaced only when it found matches.
// The first error stops the run and is named in Chyba; the progress's interrupt stops it
// between tasks.
TBehUkolu SpustUkoly(zdb::Database& db, int jaky, const TVyberUkolu& vyber, IProgress& progress,
                     TNabidkaUkolu& nabidka, int kancelar, const QString& zacatek, double dnes);
