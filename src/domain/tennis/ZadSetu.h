#pragma once
// The set scores of a match as typed (five home and five away texts, two retirement marks),
// their count, their record (TVyslTenis) and the one store of them into a match row, which puts
// the winner at home: when the away side won more sets, the players and everything that
// depends on the side are swapped first.
#include "store/PackedFields.h"

#include <QString>
#include <functional>

class Session;
namespace zdb { class Table; }

struct TSetyZapasu {
    QString D[5], H[5];  // home and away games of sets 1 to 5, tie-break points in brackets
    bool SkrD = false;   // the home player retired
    bool SkrH = false;   // the away player retired
    void Prohod();       // exchanges the sides
};

// The complete sets (both texts hold a digit, up to the first that does not) and who won how
// many: a set whose first numbers are equal counts for nobody. Retirement overrides the count:
// the away player's 1:0 for home, else the home player's 0:1.
struct TPocetSetu {
    int Pocet = 0;
    int Dom = 0, Hos = 0;
    bool Skrec = false;
};
TPocetSetu SpoctiSety(const TSetyZapasu& sety);

// The record of the complete sets (and the retirement marker); a set text that cannot be packed
// is left out, after `nelzeZabalit` (when set) was told.
TVyslTenis ZabalSety(int Sport, const TSetyZapasu& sety, const TPocetSetu& pocet,
                     const std::function<void()>& nelzeZabalit = {});

// The texts of a stored record as the set window shows them: "." in every unused edit, tie-break
// points as " (7)", SkrH for a retirement. Decoding stops at a byte that is no known code.
TSetyZapasu NactiSety(int Sport, const TVyslTenis& zaznam);

struct TUlozeniSetu {
    bool VitezDoma = true;              // the away winner is swapped to home (tennis)
    std::function<void()> Prohod;       // the swap; empty: ProhodHraceZapasu on the row
    std::function<void()> NelzeZabalit; // a set text that cannot be packed; empty: left out
    bool ZapsatVysledek = true;         // the set counts become the goals
    bool NeodehranyBezSetu = true;      // no won set: unplayed, goals emptied
};

struct TVysledekSetu {
    TPocetSetu Pocet;
    bool Prohozeno = false;
};

// Writes the sets into the match row `t` stands on in edit state (blob with the note and place
// kept, goals, played state, outcome bits); posts nothing. Swaps at most once: after a swap the
// home side counts at least as many sets as the away side.
TVysledekSetu UlozSetyDoRadku(Session& S, zdb::Table& t, TSetyZapasu& sety, int Sport, const TUlozeniSetu& volby = {});

// The swap of a tennis match whose away player won, on the row `t` stands on in edit state:
// players exchanged, Prognoza negated (unless -9898), outcome bits, the program's tip mirrored and
// judged again; the row is posted, the odds are mirrored, the user's tip too; `t` is left in
// edit state on the same row.
void ProhodHraceZapasu(Session& S, zdb::Table& t);

// The store of the set window: the match `KodZapasu` in the match table of the sport gets the
// sets (swapped when the away player won), the user's tips of the match are judged again and
// the season buffer is emptied, in one transaction. False when there is no such match.
bool UlozSetyZapasu(Session& S, int KodZapasu, TSetyZapasu& sety, int Sport);

// The sets stored for the match, as NactiSety gives them, and its players; false when there is
// no such match.
bool NactiSetyZapasu(Session& S, int KodZapasu, int Sport, TSetyZapasu& sety, int* KodDom = nullptr, int* KodHos = nullptr);
