#pragma once
// A player's career as plain data: his goals, assists and appearances by competition season,
// built from the goals and line-ups of the match data. The player window shows it in a tree.
#include <QString>
#include <QStringList>
#include <vector>

class Session;

// What the goals page asks for; the window fills it from its buttons and the main window's
// current season.
struct TBodyNastaveni {
    int Hrac = 0;
    bool JenBody = true;       // goals only; off: the appearances of the line-ups too
    bool IAsistence = false;   // also the goals he assisted
    bool ZJedne = false;       // only the main window's season
    bool USebe = false;        // one node per season, totals merged
    int Soutez = 0;            // the main window's season
    int Sport = 0;             // its sport (300: points instead of goals)
    double PrvniDatum = 1;     // its first match day (the appearance cursor with ZJedne)
    int Doba = 0;              // the playing time of its match format
};

// What an appearance counts for in the overview.
enum class TDruhStartu { Zadny, Stridal, Stridan, CelyZapas };
// The appearance text of a line-up row's Cas (high byte on, low byte off) for a playing time;
// hockey turns a low byte of 90 into 60 first. Empty: no line.
QString TextStartu(int cas, int doba, bool hokej, TDruhStartu* druh = nullptr);

// One node of the career tree: a competition season, a match, or a goal or appearance line.
// The parts the original packed into one text with separator characters are fields here.
struct TUzelKariery {
    enum Druh { Soutez, Zapas, Gol, Start };
    Druh druh = Soutez;
    int Kod = 0;             // season code; for matches and lines the match code
    QString Nazev;           // competition name
    QString Souhrn;          // its summary ("3 Z  2 G  1 A  3 B"), empty when none
    QString Datum, Kolo, Tymy, Skore;   // match
    int KodDom = 0;                     // match: the home team
    QString Text;            // line: time and names, or the appearance text
    QString Tucne;           // line: the actions or the cards, drawn bold at the right
    std::vector<TUzelKariery> Deti;
};

struct TBodyHrace {
    QString Titulek;                      // surname + ", " + first name
    std::vector<TUzelKariery> Strom;      // top level: competitions
    std::vector<QStringList> Prehled;     // overview grid: the title row, then one row per season and club
    QStringList Celkem;                   // "W sumie"
    QStringList Nejvice;                  // "W jednym spotkaniu"
    int Golu = 0, Asist1 = 0, Asist2 = 0;
};

// The career of the player. Goals and line-ups are read with one query each and every match
// is looked up once; a goal row whose match no longer exists is skipped.
TBodyHrace SpoctiBodyHrace(Session& S, const TBodyNastaveni& n);

// Memberships drawn bold: without an end (0), or running today.
bool ClenstviTucne(double kdy, double doKdy, double dnes);
