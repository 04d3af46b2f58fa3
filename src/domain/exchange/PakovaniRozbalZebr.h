#pragma once
// Ranking ladders of a pack: listed by the pack window after the seasons, unpacked after them.
// A pack may hold ladders alone (the ladder window packs chosen snapshots so), so a ladder
// settles what it needs itself: its league (with the league's grouping), the groupings of the
// teams it ranks, and those teams (doubles pairs with their players), asked about as the seasons'
// objects are. Then one transaction per ladder writes the ladder, its dates and its rows.
#include "domain/exchange/Pakovani.h"
#include "domain/exchange/PakovaniRozbal.h"

class IProgress;
class Session;

// The pack's ladders (PAKSZEBR) with the listing's sport, date and selection choices (a ladder
// qualifies by its league's sport and the span of its dates); their pack codes; sorted.
QList<TPolozkaSeznamu> SeznamZebrickuPaku(Session& S, TDataPakovani& D, const TVyberSeznamu& v);

// What the ladders take from the run that settles the structure of the seasons.
class IStrukturaRozbaleni {
public:
    virtual ~IStrukturaRozbaleni() = default;
    // Asks about an object unless everything new is added; a stop ends the whole run (it is
    // thrown past the caller).
    virtual TOdpovedDotazu Rozhodni(const TDotazRozbaleni& d) = 0;
    // Settles the pack groupings (each identified, added or left out in a small transaction).
    virtual void Seskupeni(const QList<int>& pakKody) = 0;
    // Settles a pack league: its local code, 0 when it is left out.
    virtual int Liga(int pakKod) = 0;
    // Whether the run added this local grouping (its teams are new without asking).
    virtual bool NovaSkupina(int mistni) const = 0;
};

// The pack ladders whose leagues have a local code by now (those of the unpacked seasons).
QList<int> ZebrickyRozbalenychLig(TDataPakovani& P);

// Unpacks the pack ladders `zebricky` (PAKSZEBR Kod, in order). A ladder whose league or which
// itself is left out is named in `out.Vynechane`; the local codes of the ladders written go to
// `out.Zebricky`. A stop between ladders sets `out.Preruseno`.
void RozbalZebricky(TData& D, TDataPakovani& P, const TVolbyRozbaleni& v, IStrukturaRozbaleni& s, IProgress& pr,
                    const QList<int>& zebricky, TVysledekRozbaleni& out);
