#pragma once
// The rules every writer of a season row follows and the teams of a season: adding and
// removing teams, the previous season's teams, the teams list and its bracket lines, and the
// search for a team by name. Refusals come back as text for the window to show.
#include <QString>
#include <QStringList>
#include <vector>

class Session;
namespace zdb { class Table; }

// ---- season rows -----------------------------------------------------------------------------

// Flags of the season table's owner that switch the rules off.
struct TSeasonRuleFlags {
    bool Nemenit = false;  // the grid is being repositioned by code: no rules, no capture
    bool NeK = false;      // no name check
};

// The rules of a post, in order: a play-off-only season has a play-off, a seeded sport's
// bracket size is even, the computed table, bracket and order are dropped, and UpravaKdy is
// not earlier than `now` less one day.
void SeasonPostRules(Session& S, zdb::Table& souteze, double now);
// A season with a year needs a name: raises zdb::Abort (no dialog; the row stays in edit).
void CheckSeasonName(zdb::Table& souteze);
// Puts the before-post and after-post handlers on a seasons table: the name check, the rules,
// the data module's title, then after the post the change hook, a rename recorded once as an
// alternative name (Dupl kind 3) and seasonsChanged on the Session's Changes. `flags` may be null.
void InstallSeasonRules(Session& S, zdb::Table& souteze, const TSeasonRuleFlags* flags);

// ---- teams of a season ---------------------------------------------------------------------

// Makes the grouping member a team of the season: its Tymy.DB row (strengths 0; with a bracket
// line, VychSilaV = 1000 + line), its league membership and its JeVSoutezi mark. Returns the
// line given (0 without one), or -1 when the member is a team of the season already.
int PridejTymDoSouteze(Session& S, int season, int member, int line = -1);
// Takes the team out of the season (its row and its rows in the season's groups) and clears
// its mark. A team with matches in the season stays: false, and `proc` says why.
bool OdeberTymZeSouteze(Session& S, int season, int member, QString* proc = nullptr);
// Copies the teams of the same competition's season a year before. Refused when the season
// has teams (`proc` says why); returns how many were copied.
int TymyZMinuleSezony(Session& S, int season, QString* proc = nullptr);

// The teams list of the editor: one line per team, or in bracket mode the first round of the
// draw with a separator line after every match.
struct TRadekSeznamu {
    QString Text;
    int Kod = 0;  // team (member) code; 0 an empty line
};

class TSeznamTymu {
public:
    bool Nasazene = false;   // bracket mode (the season's sport seeds its players)
    int VolneMisto = 0;      // where the next team goes
    std::vector<TRadekSeznamu> Radky;

    static bool JeOddelovac(int line) { return line % 3 == 2; }
    static int RadkuPavouku(int places) { return places + places / 2 - 1; }
    int count() const { return int(Radky.size()); }
    bool jeTym(int line) const;            // a team line (not a separator) inside the list
    int obsazenych() const;                // lines with a team
    int radekTymu(int kod) const;          // -1 when not listed
    // The next empty team line from VolneMisto (wrapping once), -1 when there is none.
    int dalsiVolne();
    // What the count label shows.
    QString popisPoctu() const;
    // Outside bracket mode the lines go in name order.
    void seradit();
};

// Fills the list for the season (bracket size from DelkaSouteze, placed teams on their lines,
// the others on the next free lines). Season 0 gives an empty list.
void NactiTymySouteze(Session& S, int season, TSeznamTymu& list);
// Swaps two bracket lines (a drop of `from` on team line `to`) and stores the two teams' lines.
// Nothing for a separator, a line outside the list or the same line.
bool ProhodRadkyPavouku(Session& S, int season, TSeznamTymu& list, int from, int to);
// Stores a team's bracket line (VychSilaV = 1000 + line).
void UlozRadekTymu(Session& S, int season, int team, int line);

// Members of the sport's groupings whose names begin with `text` (accents and case aside):
// names, and the names of their groupings in the same order.
void NajdiTymy(Session& S, const QString& text, int sport, QStringList& tymy, QStringList& seskupeni);
