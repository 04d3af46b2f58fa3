#pragma once
// The ranking ladders as a lookup service: the ladder of a league, a team's rank (and ladder
// points) at a date, and the team's name with that rank. A ladder is a series of dated
// snapshots (ZebrDat) of ranks and points (Zebricek); the list of ladders is SeznZebr.
//
// The lookups read the tables with keyed statements of their own, so they move no table
// component of the data module and never run the ladder row's calculated name. Every lookup
// first closes the ladder window when it is open (through the hook the window sets), so that
// the window sets up its own snapshot and rows again when it is shown next.
#include "store/Lookups.h"
#include "store/Session.h"

#include <QString>
#include <cstdint>
#include <functional>

// Set while the tipping window ranks all players of a league in one pass: a rank lookup then
// looks at no more than four earlier snapshots and skips its search over all ladders.

// Sets RankLookupLimited for one batch and puts the value found back, also when the batch throws.
class TRankLookupLimit {
public:
    explicit TRankLookupLimit(Session& s) : S(s), saved_(S.RankLookupLimited) { S.RankLookupLimited = 1; }
    ~TRankLookupLimit() { S.RankLookupLimited = saved_; }
    TRankLookupLimit(const TRankLookupLimit&) = delete;
    TRankLookupLimit& operator=(const TRankLookupLimit&) = delete;

private:
    Session& S;
    uint8_t saved_;
};

// One ladder entry as a lookup found it.
struct TZebricekZaznam {
    bool Nalezen = false;
    int Poradi = 0;   // 0: no rank
    double Body = 0;  // the ladder points
};

class TATPPoradi {
public:
    explicit TATPPoradi(Session& s) : S(s) {}
    Session& S;

    // The ladder (SeznZebr.Kod) of a league, -1 when it has none. With several ladders of one
    // league the lowest code counts. A repeated question for the same league is answered from
    // memory until the ladder list changes.
    int JeZebricek(int Liga);

    // The team's rank in the ladder at the date, 0 when none is found (KodZebr -1: 0).
    // The snapshot is the ladder's latest one dated on or before `Datum`; a team missing there
    // is looked for in the ladder's earlier snapshots, latest first (at most four of them with
    // RankLookupLimited). A rank 0 stored in a snapshot is the answer as it is. Without
    // RankLookupLimited a team found in none of those gets its rank in the ladder's earliest
    // snapshot that holds it. Another ladder's entries never count.
    // `Body` (when given) receives the points of the entry found, 0 when none.
    int VratPoradi(int KodZebr, int KodTymu, double Datum, double* Body = nullptr);
    // The same with the whole entry found.
    TZebricekZaznam Zaznam(int KodZebr, int KodTymu, double Datum);

    // TeamName(KodTymu) followed by " (" rank ")" from the snapshot valid at the date (the
    // ladder's first snapshot when all are later); without a rank there, from the ladder's
    // latest snapshot that holds the team; the bare name when no rank other than 0 is known.
    QString VratSeZebrickem(int KodZebr, int KodTymu, double Datum);

    // Set by the ladder window for its lifetime: closes it when it is visible.
    std::function<void()> ZavriOkno;

private:
    void zavriOkno()
    {
        if (ZavriOkno)
            ZavriOkno();
    }
    // The earliest snapshot date the limited scan reaches for a ladder and date.
    double konecOmezeni(zdb::Database& db, int KodZebr, double Datum);

    // The last league asked for and its ladder, valid while the ladder list is unchanged.
    int liga_ = 0;
    int zebr_ = -1;
    TTableStamp stamp_;
    // The last limited scan's end, valid while the snapshots are unchanged.
    struct {
        int Zebr = -1;
        double Datum = 0, Od = 0;
        TTableStamp Stamp;
    } konec_;
};

// A player's ladder points in the league's ladder at `dnes`, a year and two years before, whole:
// "1234 - 1100 (20.2.19) - 987 (21.2.18)"; empty when the league has no ladder.
QString BodyNaZebricku(Session& S, int Liga, int KodTymu, double dnes);

// The single instance, alive for the whole program.

