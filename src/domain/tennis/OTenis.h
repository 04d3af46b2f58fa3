#pragma once
// One player's matches in a period as the player overview shows them: every row seen from
// his side, with seeds or ladder ranks, and what the overview counts over them (rounds
// reached, tournaments, matches per prize class, doubles totals).
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class Session;

// What the overview's period page chose.
struct TObdobiHrace {
    int Kod = 0;            // player or pair whose matches are read
    double DatOd = 0;       // whole days, both ends included
    double DatDo = 0;
    int Sport = 0;          // decides the match table
    int CoZ = 0;            // 0 seeds, 1 ladder ranks
    int Zebr = -1;          // the league's ladder, -1 none
    bool VsechnyPovrchy = true;
    QSet<int> Povrchy;      // checked surface codes (0: none known) unless all are
    double Dnes = 0;        // today, for the day keys
    QString Predto;         // put before the opponent's name
    QString Dvojice;        // the pair's own name (all pairs listed)
};

// Sort key of an unknown ladder rank: after every known one.
inline constexpr int NeznamePoradi = 1000000;

// One match as a row of the overview's grids. Texts are what the grid shows; the keys are
// what its columns sort by.
struct TZapasHrace {
    int KodZapasu = 0;
    double Datum = 0;
    int KodDom = 0;            // the match's home player
    int Souper = 0;
    bool Doma = true;          // the player was the home side
    bool Odehrano = false;
    bool Vyhra = false;
    int Sety = -1, SetySoupere = -1;  // sets won; -1 unplayed
    int Kolo = 0;
    bool PlayOff = false;
    int Soutez = 0;
    int Povrch = 0;
    int Dotace = 0;            // prize money, 0 unknown

    QString TDatum, TKolo, TSouper, TSkore, TSety, TNas, TSoup, TTurnaj, TDotace, TDvojice;
    int DenKlic = 0;           // minus whole days before today
    int KoloKlic = 0;          // round order: the round, a play-off round + 200
    int NasKlic = 0, SoupKlic = 0;  // seed (100 "(-)", 101 "(?)") or rank (NeznamePoradi)
    bool Prohra() const { return Sety >= 0 && Sety < SetySoupere; }
};

// The rows of one player (or pair) in the period, both passes (home, then away), unsorted.
std::vector<TZapasHrace> ZapasyHrace(Session& S, const TObdobiHrace& o);
// Stable sort by date (then by match code).
void SeradPodleData(std::vector<TZapasHrace>& rows);
// "d.m.yy" of a day number.
QString KratkeDatum(double datum);

// Round statistics over rows in date order.
struct TStatistikaKol {
    int Vyher = 0, Proher = 0;
    int Vitez = 0, Finale = 0;
    // Per round "1", "2", "3", "Osm", "Čtv", "Sem", "Fin": matches and exits.
    std::array<int, 7> Zapasu{};
    std::array<int, 7> Vypadl{};
    QStringList Radky;          // the ten lines of the list
    std::array<int, 8> Kolac{}; // drop-out pie slices in per cent
};
TStatistikaKol StatistikaKol(const std::vector<TZapasHrace>& rows);
// Labels of the pie's slices, in order.
QStringList PopiskyKolace();
// Round half to even, as the overview's percentages are.

// The tournaments page: the last row of every run of one tournament, with its surface counts.
struct TTurnajeHrace {
    std::vector<TZapasHrace> Radky;
    QStringList Povrchy;        // "Tráva: 2", sorted; unknown surfaces left out
};
TTurnajeHrace TurnajeHrace(Session& S, const std::vector<TZapasHrace>& rowsByDate);

// The prize chart: tournaments and matches per class (bounds D1..D4; class 5 above D4).
struct TDotaceGraf {
    std::array<int, 5> PTurnaju{};
    std::array<int, 5> PZapasu{};
    QStringList Popisky;        // "(n t.)" or empty
    QStringList Osa;            // "$1 - 50", "$51 - 150", ...
    std::array<double, 5> Hodnoty{};
};
TDotaceGraf DotaceGraf(const std::vector<TZapasHrace>& rowsByDate, const std::array<int, 5>& meze);

// The doubles pairs of a player: first as first member, then as second; codes of the pairs.
std::vector<int> DvojiceHrace(Session& S, int hrac);
// Wins and played matches of the rows.
void BilanceDvojic(const std::vector<TZapasHrace>& rows, int& vyhry, int& hrano);

// Sort rule of one grid column (0 to 9) over two rows; `turnaje` for the tournaments grid whose
// columns 7 and 8 are exchanged. Negative when a comes first.
int PorovnejRadky(const TZapasHrace& a, const TZapasHrace& b, int col, bool turnaje, bool poradi);
