#pragma once
// Ranking ladders of a pack: listed by the pack window after the seasons, unpacked after them.
// A pack may hold ladders alone (the ladder window packs chosen snapshots so), so a ladder
// settles what it needs itself: its league (with the league's grouping), the groupings of the
// teams it ranks, and those teams (doubles pairs with their players), asked about as the seasons'
// objects are, in the run's check step; its do step writes each ladder with its dates and rows.
#include "domain/exchange/Pakovani.h"
#include "domain/exchange/PakovaniRozbal.h"

#include <memory>

class IProgress;
class Session;

// The pack's ladders (PAKSZEBR) with the listing's sport, date and selection choices (a ladder
// qualifies by its league's sport and the span of its dates); their pack codes; sorted.
QList<TPolozkaSeznamu> SeznamZebrickuPaku(Session& S, TDataPakovani& D, const TVyberSeznamu& v);

// What the ladders take from the run that settles the structure of the seasons. The first
// group belongs to the run's check step (questions, nothing written), ZapisTym to its do step.
class IStrukturaRozbaleni {
public:
    virtual ~IStrukturaRozbaleni() = default;
    // Asks about an object unless everything new is added; a stop ends the whole run (it is
    // thrown past the caller).
    virtual TOdpovedDotazu Rozhodni(const TDotazRozbaleni& d) = 0;
    // Decides the pack groupings: identified, added or left out.
    virtual void Seskupeni(const QList<int>& pakKody) = 0;
    // Decides a pack league: its local code, 0 when it is added, -1 when it is left out.
    virtual int Liga(int pakKod) = 0;
    // The local code of a pack sport, 0 when it is added.
    virtual int Sport(int pakKod) = 0;
    // Decides a pack team (of a grouping decided above), asking in the name of `soutez`: its
    // local code, 0 when it is added, -1 when it is left out.
    virtual int Tym(int pakKod, const QString& soutez, int sport) = 0;
    // Writes a team decided above: its local code (added now when it is new), -1 when left out.
    virtual int ZapisTym(int pakKod, int soutez) = 0;
};

// The pack ladders not left out by the seasons' leagues: those of no league and those whose
// leagues the run keeps (or an earlier one gave a local code).
QList<int> ZebrickyRozbalenychLig(TDataPakovani& P, const QHash<int, int>& ligy);

// The ladders' part of the run: `Priprav` decides the ladders (PAKSZEBR Kod, in order), asking
// every question; `Zapis` then writes them inside the run's transaction (database failures
// propagate), the local codes to `out.Zebricky`. A ladder whose league or which itself is left
// out is named in `out.Vynechane`. A stop between ladders sets `out.Preruseno`.
class TRozbaleniZebricku {
public:
    TRozbaleniZebricku(TData& D, TDataPakovani& P, IStrukturaRozbaleni& s, TVysledekRozbaleni& out);
    ~TRozbaleniZebricku();
    void Priprav(const QList<int>& zebricky);
    void Zapis(IProgress& pr);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
