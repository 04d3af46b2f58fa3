#pragma once
// Plain pieces of the main window's status line, offer periods and tree options: the texts of
// the season line and the countdown, the odds suffix of the mutual-match line, the date window
// of an offer period and the tree choices kept in Zondal_Settings.ini. No widgets here.
#include "app/UvodniStrom.h"

#include <QString>
#include <vector>

struct TSkutKursy;
namespace zdb { class Table; }

// One match of a season as the season line reads it (index ISoutez order).
struct TZapasSezony {
    double Datum = 0;       // day number
    double Cas = 0;         // time of day (fraction), Central European time
    bool MaCas = false;     // the time is given
    int Kolo = 0;
    bool Odehrano = false;
    bool PlayOff = false;
};

// What the season line shows and whether the countdown runs.
struct TKdyZapasy {
    QString Text;
    bool CountdownActive = false;
    double CasDalsihoZapasu = 0;   // date + time of the counted-down match (CET), 0 none
};

// The season line for the matches `zapasy` of one season. `kola`: the season is played in
// rounds; `chybi`: its missing results; `ted`: now as a day number; `posun`: LocalTimeShift,
// which moves only a match with a kick-off time (a date alone stays on its day).
TKdyZapasy TextKdyZapasy(const std::vector<TZapasSezony>& zapasy, bool kola, int chybi, double ted, double posun);
// The countdown to `casZapasu` (CET) at `ted`.
QString TextCasZapasu(double casZapasu, double posun, double ted);
// Reads the season's matches from `t` (a match table, index ISoutez) and counts the missing
// results (unplayed, or after the as-of date in that mode).
std::vector<TZapasSezony> NactiZapasySezony(zdb::Table& t, int soutez, int& chybi);

// The actual result of a match as a tip code: 3 draw (also after extra time or penalties),
// 1 home win, 5 away win.
int TipVysledku(int goluDom, int goluHos, int vysledek);
// The odds shown for the mutual match: the current bookmaker's `ted`, else from `prvni` (the
// first bookmaker's basic odds) by the tip, mirrored for a swapped view.
double KurzSpolu(double ted, const TSkutKursy& prvni, int tip, bool prohozeno);
// " ... [2.35]" for odds above 1.0001, else empty.
QString PriponaKurzu(double kurz);

// The items that choose an offer period (offer menu and period filter).
enum class TObdobiNabidky {
    Dnes, DnesAZitra, Zitra, Vikend, DoKonceTydne, HranoVceraDnes, Analyza, Vcera, HranoDnes,
    Pristich7, Tyden, Pristi, Minuly
};
// The date window of the offer window: first and last day, times "hh:nn".
struct TObdobi {
    double OdD = 0, DoD = 0;
    QString CasOd, CasDo;
};
TObdobi ObdobiNabidky(TObdobiNabidky polozka, const QDateTime& ted);
// The period of a period-filter choice; false for "Wsz." and "Aktualne" (the offer keeps its own).
bool ObdobiFiltru(TObdobiStromu filtr, TObdobiNabidky& polozka);

// The tree's choices and the panel width as Zondal_Settings.ini keeps them.
struct TUlozeneVolby {
    TVolbyStromu Volby;
    int SirkaPanelu = 0;    // 0: not stored
};
// An unreadable or missing file gives the defaults.
TUlozeneVolby NactiVolbyStromu(const QString& soubor);
bool UlozVolbyStromu(const QString& soubor, const TUlozeneVolby& v);
