#pragma once
// Balances of the tipping window over its gathered rows: one team's (all, home, away, per
// month, per surface, last-N windows and runs, the warning of matches in other competitions
// close to the fixture) and the pair's head-to-head. Plain functions over the work rows.
#include "domain/common/TeamBalance.h"
#include "domain/tips/TipZapasy.h"

#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class Session;

// The criteria window's values as the engine and the match lists read them (its page names
// the criterion; only while "Wybór" is down).
enum class TStrankaKriterii { Zadna, IlostBranek, RozdilBranek, CastZapasu, Datum, Kurs, Umisteni, PrvniGol, Strelec };

struct TKriteria {
    bool Aktivni = false;                       // BVyber down
    TStrankaKriterii Stranka = TStrankaKriterii::Zadna;
    int BOd = 2;
    int BJak = 0;                               // ">", "=", "<", ">=", "<="
    int BRozOd = 0, BRozDo = 0;
    bool RozDomaci = false;                     // "gospodarze": home minus away goals
    int HCast = 1;                              // part 1..6
    int MistoOd = 1, MistoDo = 1201;
    int KJak = 0;                               // "<", ">", "="
    int KKurs = 0;                              // "1", "0", "2", "10", "02", "12"
    double EK = 0;
    bool G1Dali = true;                         // "Wstrz." (else "Otrzymali")
    int Strelec = 0;                            // chosen player, 0 none
    bool TipPoradi = false;                     // GlobalSettings.TipPoradi: "Miejsce" applies
    int MesicOd = 1, MesicDo = 12;              // page "Datum" (the lists' date filter)
    // Lookups of a row; unset, the program's own (odds at the current bookmaker, the
    // opponent's place, the first goal, the scorers, a part's score).
    std::function<double(const TRadekZapasu&, int tip)> Kurz;
    std::function<int(const TRadekZapasu&, int tym)> Misto;
    std::function<int(int zapas)> PrvniGol;
    std::function<bool(const TRadekZapasu&, int hrac)> DalGol;
    std::function<void(int zapas, int cast, int& d, int& h)> SkoreCasti;

    bool CastiZapasu() const { return Aktivni && Stranka == TStrankaKriterii::CastZapasu; }
};

// Goals of a row for the criteria: after extra time or penalties both sides take the smaller.
void GolyProKriteria(const TRadekZapasu& r, int& d, int& h);
// "=" compares in hundredths: EK 2.50 takes 2.41 to 2.59.
bool KurzVyhovuje(int kJak, double ek, double kurz);
bool PocetBranekVyhovuje(int bJak, int bOd, int celkem);
// The tip code of a KKurs item seen from the team (at home or away).
int TipKriteria(int kKurs, bool doma);
// Whether a row meets the criterion of the active page, seen from team `tym`.
bool RadekVyhovuje(Session& S, const TKriteria& k, const TRadekZapasu& r, int tym);
// A part's score of a row (-1 when the part was not entered).
void SkoreCastiRadku(Session& S, const TKriteria& k, const TRadekZapasu& r, int& d, int& h);

struct TKontextBilance {
    int Tym = 0;               // the team (SpoctiTym) or the pair's home team (SpoctiSpolu)
    int Soutez = 0;            // the window's season
    int Sport = 0;
    int ZapasLosu = 0;         // the fixture under analysis: the walk stops at it
    double DoDatumu = 0;       // the fixture list's date
    bool JenAktualni = false;  // "Tylko z aktualnej"
    bool TenisPanel = false;
    bool VsechnyPovrchy = true;
    QSet<int> Povrchy;
    bool Levaci = false;
    // The seasons selection (SoutezVybrana); unset: every season.
    std::function<bool(int)> SoutezVybrana;
    // Side flag of the head-to-head in international mode: the row's home team is of the
    // pair's home team's country. Unset: the row's home team is the pair's home team.
    std::function<bool(const TRadekZapasu&)> DomaStrana;
    const TKriteria* Kriteria = nullptr;  // the criteria window while "Wybór" is down
    bool JsouTuSety = false;              // the season records set scores
};

// Sets and rounds of a tennis player's (or the pair's home player's) counted matches.
struct TTenisStat {
    int Hrano[11][7] = {};      // [surface 0..10][column: Q, 1, 2, 1/8, 1/4, 1/2, Fin]
    int Vyhrano[11][7] = {};
    int Sety[4][4] = {};        // [player's sets][opponent's sets]
    int PrvniVyhrane = 0, PrvniProhrane = 0;
    int VyhraPoVyhranem = 0, VyhraPoProhranem = 0;
    int TieVyhrane = 0, TieProhrane = 0;
    int GemyHrace = 0, GemySouperu = 0, ZapasuSGemy = 0;
};
// The column of BilTD of a round (qualification: 0 "Q"); -1 for rounds not kept.
int SloupecKolaTenisu(int kolo, bool kvalifikace);

struct TTenisTexty {
    QString Titulek, Hint;      // TenDom / TenHos caption and hint
    QString PrvniSet;           // D1Set
    QString Tiebreak;           // DBil
    QString Gemy;               // appended to DBod
};
TTenisTexty TextyTenisu(const TTenisStat& s);
// BilTD: rows 0 headings, 1..4 surfaces, 5 "Celkem"; columns 0 names, 1..7 rounds. The
// objects hold the success in percent; [col][0] the column of the fixture's round.
struct TBunkyTenisu {
    QString Text[8][6];
    int Objekt[8][6] = {};
};
TBunkyTenisu BunkyTenisu(const TTenisStat& s, const std::function<QString(int)>& nazevPovrchu, bool kvalifikaceOkna,
                         int koloLosu);

struct TBilanceVysledek {
    TBilanceProstredi Bilance;                     // 0 all, 1 home, 2 away
    std::array<TBilanceProstredi, 13> Mesice;      // 1..12
    std::array<TBilanceTymu, 101> Povrchy;         // surface codes 0..100
    QString Varovani;                              // lines joined by "\r"
    int VarovaniTag = 0;                           // the last match reported
    int Vybrano = 0;
    int Nevybrano = 0;
    QString VyberText;                             // LVybD / LVybH
    TTenisStat Tenis;
};

TBilanceVysledek SpoctiTym(Session& S, const std::vector<TRadekZapasu>& radky, const TKontextBilance& k);
TBilanceVysledek SpoctiSpolu(Session& S, const std::vector<TRadekZapasu>& radky, const TKontextBilance& k);

// The success of a balance: (wins + half of the draws and extra-time results) / matches,
// rounded half to even, followed by "%"; empty without matches.
QString UspesnostText(const TBilanceTymu& b);

// The last N played matches before the fixture's day of one team: all of them and those in
// its own environment (home for the home team, away for the away team).
struct TPosledniZapasy {
    TBilanceTymu Celkem, Prostredi;
};
TPosledniZapasy SpoctiPosledniZapasy(Session& S, const std::vector<TRadekZapasu>& radky, int tym, bool domaci, int n,
                                     double doDatumu, int zapasLosu);
// "4(1)+   2=   1-   12:7,  Prům. 1.5:0.9 (= 2.4)"; remizy: the competition has draws or
// extra time.
QString TextPoslednich(const TBilanceTymu& b, bool remizy);
