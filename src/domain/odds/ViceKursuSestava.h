#pragma once
// The match itself as the odds window's detail pane shows it: the title line with the score
// and the part scores, the window caption, the statistic tiles, the player statistics, what the
// pane shows below them (goal events, set scores or the quick result entry, line-ups), the
// attendance and referees, and the counts of the web-tips users' tips. Nothing here shows
// anything; the window lays these texts out.
#include <QString>
#include <QStringList>
#include <vector>

class Session;

// One tile: two texts (home, away), "-" until known.
struct TDlazdice {
    enum Barva { Bila, Zluta, Cervena };
    QString Levy = QStringLiteral("-"), Pravy = QStringLiteral("-");
    int Kod = 0;          // statistic kind of a team-statistic tile
    Barva Barva_ = Bila;
    // The label's text: left " : " right, or the two joined when the left ends in a blank or
    // the right is empty.
    QString text() const;
};

// The player statistics list: its header sections after the name and its lines; the values of
// one line are separated by "@".
struct TStatistikyHracu {
    QStringList Sekce;        // up to four kinds, then "%" when shots and goals against exist
    QStringList Radky;        // home players, an empty line, away players
    int Hracu = 0;
};

struct TSestavaZapasu {
    bool Nalezen = false;     // false: the match is in neither match table; the pane stays
    int Zapas = 0, KodDom = 0, KodHos = 0, Soutez = 0, Sport = 0, Kolo = 0;
    double Datum = 0;
    bool Obraceno = false;    // shown from the away team's side
    QString Domaci, Hoste;    // names from the window's side
    int SkD = 0, SkH = 0;     // goals from the window's side
    bool PProdl = false;      // after extra time or on penalties
    bool Odehrano = false;    // played and not after the as-of date
    QString Titulek;          // PanSout
    QString Caption;          // the window's caption
    std::vector<TDlazdice> Dlazdice;   // all tiles; the pane shows ten
    TStatistikyHracu Hraci;
    // Below the tiles: the goal events (from the match entry's filler), else the set scores
    // (`Soup`) or the quick result entry.
    bool Strelci = false;      // goal events are shown
    bool Sestavy = false;      // line-ups are shown
    bool Zadani = false;       // the quick result entry is shown
    bool Prodlouzeni = false;  // with "Dogrywka" (the season allows extra time)
    QString Soup;              // set scores
    QString PDole;             // attendance and referees; empty: hidden
    QString WTipy;             // counts of the web tips
};

// Everything of the pane for match `zapas` seen from team `domT`. Loads the match's goal
// events into the Session's buffer when they are to be shown.
TSestavaZapasu NactiSestavu(Session& S, int zapas, int domT);
// The web-tips counts line of a match; empty when none or on any failure.
QString TextWebTipu(Session& S, int zapas);
// A value of a "Minut" kind: whole minutes ":" hundredths, e.g. 63.4 -> "63:40".
QString MinutyHrace(double v);
