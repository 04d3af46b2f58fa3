#pragma once
// The odds scanners over the coming matches of a date range: value bets, sure bets, odds
// changes and withdrawn odds. Each scan takes its criteria in a settings struct and returns the
// rows its window shows (texts and the hidden integers of the row); nothing here shows anything.
// The matches of the range and their basic odds links are read in one statement per match
// table, so a scan costs a few range reads, not a query per match.
#include "store/Odds.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

class IProgress;
class Session;

// One result row: up to six texts; objects of column 0 the match, column 1 its competition,
// column 2 a bookmaker, column 3 the odds type (sure bets).
struct TSkenerRadek {
    std::array<QString, 6> Text;
    std::array<qint64, 4> Objekt{};
};

// A match of the scanned range.
struct TSkenerZapas {
    int Kod = 0, Soutez = 0, KodDom = 0, KodHos = 0, Kolo = 0;
    double Datum = 0, Cas = 0;
};

// A link of a match's odds history with the odds row it points at.
struct TSkenerOdkaz {
    int Kancelar = 0, Typ = 0, Kurs = 0;
    double Kdy = 0;
    bool Existuje = false;   // the odds row exists
    TSkutKursy K;
};

// What every scan shares: the date range (day numbers; only the dates count), the tennis
// table and the moment the scan runs at.
struct TSkenerObdobi {
    double OdD = 0, DoD = 0;
    bool TenisSamost = false;   // tennis matches live in ZapasT and are scanned too
    double Ted = 0;             // now (day number with time)
};

// A bookmaker of Kancelare.db in its key order.
struct TSkenerKancelar {
    int Kod = 0;
    QString Jmeno;   // display name
    bool Nezobrazit = false, NeNavyseni = false;
};
std::vector<TSkenerKancelar> SkenerKancelare(Session& S);

// The match tables a scan walks, in order.
QStringList SkenerTabulky(const TSkenerObdobi& o);

// The matches of `table` dated within the range, in key order (date, time, code). With
// `jenNezacate`, when the range starts today, the matches of today already started are left
// out until the first one that has not.
std::vector<TSkenerZapas> SkenerZapasy(Session& S, const QString& table, const TSkenerObdobi& o, bool jenNezacate);

// The links of the basic odds types (0 and 1) of the matches of `table` dated within the range,
// by match, each in key order (bookmaker, type, time), with their odds rows.
using TSkenerOdkazy = std::vector<std::pair<int, std::vector<TSkenerOdkaz>>>;
TSkenerOdkazy SkenerOdkazy(Session& S, const QString& table, const TSkenerObdobi& o, bool jenZakladni = true);
// The links of one match out of such a list (nullptr: none).
const std::vector<TSkenerOdkaz>* OdkazyZapasu(const TSkenerOdkazy& v, int zapas);

// "home - away" by the team names.
QString SkenerDvojice(Session& S, const TSkenerZapas& z);

// Rounding to the nearest integer, halves to even.

// ---- value bets ----
struct TValueBetNastaveni {
    TSkenerObdobi Obdobi;
    int Procent = 5;
    bool CBKurs = false;
    double KursOd = 1.0, KursDo = 3.0;
    bool Vsechny = true;        // every shown bookmaker; else only `Kancelar`
    int Kancelar = 0;
    QString KancelarJmeno;      // the chosen bookmaker's text
    bool ZmenaOdecet = false;   // measured on the net win
};
// Columns: teams, value "%", tip "1"/"0"/"2", odds, bookmaker.
std::vector<TSkenerRadek> ValueBetScan(Session& S, const TValueBetNastaveni& n, IProgress* p = nullptr);

// ---- sure bets ----
// One odds type of the menu and its label.
struct TSureBetTyp {
    int Typ = 0;
    const char* Popis = "";
};
// The menu items in their scan order M0, M13, M9, M14, M52, M8, M51.
enum TSureBetPolozka { sbM0, sbM13, sbM9, sbM14, sbM52, sbM8, sbM51, sbPocet };
const std::vector<TSureBetTyp>& SureBetTypy(TSureBetPolozka polozka);
bool SureBetJenZapasy(TSureBetPolozka polozka);   // never asked for ZapasT

// What the market summary gives: the best combined payout and the bookmakers of its legs.
struct TSureBetVynos {
    double Vynos = 0;   // per cent, not rounded
    int KMaxV1 = 0, KMaxV0 = 0, KMaxV2 = 0;
};
// The payout as the list shows it: a whole percent, one decimal where that would read 100.
QString SureBetText(double vynos);
using TSureBetSouhrn = std::function<TSureBetVynos(int typ, const TSkenerZapas& z)>;
// The data module's market summary without writing TipVse (JenHladinu is set around the scan).
TSureBetVynos SureBetSouhrnDat(Session& S, int typ, const TSkenerZapas& z);

struct TSureBetNastaveni {
    TSkenerObdobi Obdobi;
    std::array<bool, sbPocet> Polozky{true, true, true, true, true, true, true};
};
// Columns: teams, payout "%", the three leg bookmakers, the type's label. `souhrn` empty: the
// data module's. A failing summary ends the scan with its error; JenHladinu is clear after it.
std::vector<TSkenerRadek> SureBetScan(Session& S, const TSureBetNastaveni& n, IProgress* p = nullptr,
                                      const TSureBetSouhrn& souhrn = {});

// ---- odds changes ----
struct TZmenyKursuNastaveni {
    TSkenerObdobi Obdobi;
    int Procent = 5;
    bool OdVypsani = true;       // from the first posted odds; else from `StavKdy` hours ago
    int StavKdy = 4;
    bool Navyseni = true, Snizeni = true;
    std::array<bool, 7> Kurzy{false, true, true, true, true, true, true};   // by tip code 1..6
    bool Vsechny = true;
    int Kancelar = 0;            // the chooser's bookmaker (0: "-- Všechny --")
    bool Rozepsat = false;       // one match broken down by bookmaker
    int JakyRozepsat = 0;
    bool MPoradi = false;        // table places beside the names
    bool MJediny = false;        // one row per match
};
// Columns: teams, change "+n%"/"-n%", bookmaker, changes of 1, 0, 2.
std::vector<TSkenerRadek> ZmenyKursuScan(Session& S, const TZmenyKursuNastaveni& n, IProgress* p = nullptr);

// ---- withdrawn odds ----
struct TStazeneNastaveni {
    TSkenerObdobi Obdobi;
    int Jake = 0;                // 0 all matches, 1 of the sport, 2 of the competition
    int Sport = 0, Soutez = 0;   // the reference sport and competition
    int Kancelar = 0;            // 0: every shown bookmaker
};
// Columns: match and start, time of the withdrawal, bookmaker; sorted by column 0 with repeats
// blanked.
std::vector<TSkenerRadek> StazeneScan(Session& S, const TStazeneNastaveni& n, IProgress* p = nullptr);
