// The result-series engine: runs of results per team (or team and competition) over all, home
// and away matches, and their sums per competition.
#include "data/DataVse.h"

#include "data/SerieTypes.h"

#include <stdexcept>

// Adds the result counts of single teams up into one record per competition and tells whether a
// team is in the team list. Both lists are global pointers that start as null, so JeTamTym and
// PresunTymSerieSoutez test TeamSeriesList before they use it, and the latter creates or empties
// CompetitionSeriesList. A record keeps three views one after another in flat arrays, so view v
// starts at v times the block size. Views 1 and 2 are summed over the teams, and view 0 is copied
// from view 1 once all teams are in.
TTymSerie* TeamSeriesList = nullptr;
TTymSerieSoutez* CompetitionSeriesList = nullptr;

// ---- goal lines of a sport -----------------------------------------------------------------

int TData::JakaJeMezPod(int Sport)
{
    switch (Sport) {
    case 300:
        return 130;
    case 308:
        return 30;
    default:
        return 0;
    }
}

int TData::JakaJeMezNad(int Sport)
{
    // Sport 301 has a case here but none in JakaJeMezPod, so its bounds are 0 and 8. A sport
    // unknown to both methods gets 0 and 250.
    switch (Sport) {
    case 300:
        return 250;
    case 301:
        return 8;
    case 302:
    case 305:
        return 20;
    case 308:
        return 100;
    default:
        return 250;
    }
}

// ---- the team list -----------------------------------------------------------------------------

bool TData::JeTamTym(bool SoutezeZvlast, int Tym, int Soutez)
{
    if (!TeamSeriesList)
        return false;
    try {
        // Only an exception leads to the second attempt below. A key of the right shape that finds
        // nothing returns false at once.
        if (SoutezeZvlast)
            return TeamSeriesList->FindKey({Tym, Soutez});
        return TeamSeriesList->FindKey({Tym});
    } catch (const std::exception&) {
    }
    // The list's key has the other shape: ask it with both values.
    try {
        return TeamSeriesList->FindKey({Tym, Soutez});
    } catch (const std::exception&) {
        return false;
    }
}

// ---- sums per competition ----------------------------------------------------------------------

namespace {

template <class A, class B>
void addTriplet(A& to, const B& from, int v)
{
    // For v = 2 this touches elements 6, 7 and 8; the other two views stay as they are.
    for (int c = 0; c < 3; ++c)
        to.B[3 * v + c] += from.B[3 * v + c];
}

template <class A, class B>
void copyTriplet(A& to, const B& from, int v, int w)
{
    for (int c = 0; c < 3; ++c)
        to.B[3 * v + c] = from.B[3 * w + c];
}

// Applies f(to-field, from-field) to every triplet field of the two records.
template <class R1, class R2, class F>
void eachTriplet(R1& a, R2& b, F f)
{
// The two records need the same field names, not the same type. addView and copyHomeView both rely
// on this list, so a triplet left out here would be neither summed nor copied.
#define ZONDAL_T(x) f(a.x, b.x)
    ZONDAL_T(Sudy); ZONDAL_T(Lichy); ZONDAL_T(Vyher); ZONDAL_T(Remiz); ZONDAL_T(Proher);
    ZONDAL_T(VyherP); ZONDAL_T(ProherP); ZONDAL_T(NeVyher); ZONDAL_T(NeRemiz); ZONDAL_T(NeProher);
    ZONDAL_T(DaliGol); ZONDAL_T(DostaliGol); ZONDAL_T(NeDaliGol); ZONDAL_T(NeDostaliGol);
    ZONDAL_T(G12); ZONDAL_T(G34); ZONDAL_T(G56);
    ZONDAL_T(PrvniGol); ZONDAL_T(H01); ZONDAL_T(H02); ZONDAL_T(H10); ZONDAL_T(H20); ZONDAL_T(HV1);
    ZONDAL_T(HP1);
    ZONDAL_T(Dvojita1); ZONDAL_T(Dvojita0); ZONDAL_T(Dvojita2); ZONDAL_T(DvojitaNe1);
    ZONDAL_T(DvojitaNe0); ZONDAL_T(DvojitaNe2);
    ZONDAL_T(PolDD); ZONDAL_T(PolDR); ZONDAL_T(PolDH); ZONDAL_T(PolRD); ZONDAL_T(PolRR);
    ZONDAL_T(PolRH); ZONDAL_T(PolHD); ZONDAL_T(PolHR); ZONDAL_T(PolHH);
    ZONDAL_T(PZDD); ZONDAL_T(PZDR); ZONDAL_T(PZDH); ZONDAL_T(PZRD); ZONDAL_T(PZRR);
    ZONDAL_T(PZRH); ZONDAL_T(PZHD); ZONDAL_T(PZHR); ZONDAL_T(PZHH);
#undef ZONDAL_T
    // The index starts at -2, so these three arrays must accept negative subscripts.
    for (int n = -2; n <= 300; ++n) {
        f(a.PresneG[n], b.PresneG[n]);
        f(a.PodGolu[n], b.PodGolu[n]);
        f(a.NadGolu[n], b.NadGolu[n]);
    }
}

template <class R1, class R2, class F>
void eachPartBlock(R1& a, R2& b, F f)
{
    f(a.CastVyhra, b.CastVyhra);
    f(a.CastRemiza, b.CastRemiza);
    f(a.CastProhra, b.CastProhra);
    f(a.CastNeVyhra, b.CastNeVyhra);
    f(a.CastNeRemiza, b.CastNeRemiza);
    f(a.CastNeProhra, b.CastNeProhra);
}

// Adds view v of a team record to the same view of a competition record.
void addView(TTymSerieSoutezZaznam& s, const TTymSerieZaznam& t, int v)
{
    s.Zapasu[v] += t.Zapasu[v];
    s.ChybiCastiHry[v] += t.ChybiCastiHry[v];
    s.ChybiStrelci[v] += t.ChybiStrelci[v];
    for (int j = 0; j < 7; ++j) {
        s.Dali[7 * v + j] += t.Dali[7 * v + j];
        s.Dostali[7 * v + j] += t.Dostali[7 * v + j];
    }
    eachTriplet(s, t, [v](auto& a, const auto& b) { addTriplet(a, b, v); });
    eachPartBlock(s, t, [v](auto& a, const auto& b) {
        for (int i = 0; i < 24; ++i)
            a.B[24 * v + i] += b.B[24 * v + i];
    });
}

// View 0 of a competition record becomes a copy of view 1.
void copyHomeView(TTymSerieSoutezZaznam& s)
{
    // A match between two listed teams is in the home view of one and the away view of the other,
    // so view 1 counts it once, while a sum of both views would count it twice.
    s.Zapasu[0] = s.Zapasu[1];
    s.ChybiCastiHry[0] = s.ChybiCastiHry[1];
    s.ChybiStrelci[0] = s.ChybiStrelci[1];
    for (int j = 0; j < 7; ++j) {
        s.Dali[j] = s.Dali[7 + j];
        s.Dostali[j] = s.Dostali[7 + j];
    }
    eachTriplet(s, s, [](auto& a, const auto& b) { copyTriplet(a, b, 0, 1); });
    eachPartBlock(s, s, [](auto& a, const auto&) {
        for (int i = 0; i < 24; ++i)
            a.B[i] = a.B[24 + i];
    });
}

}  // namespace

void TData::PresunTymSerieSoutez()
{
    if (CompetitionSeriesList)
        CompetitionSeriesList->EmptyTable();
    else
        CompetitionSeriesList = new TTymSerieSoutez();
    if (!TeamSeriesList)
        return;
    TTymSerieSoutez& cs = *CompetitionSeriesList;
    TTymSerie& ts = *TeamSeriesList;
    for (ts.First(); !ts.FEoF; ts.Next()) {
        const TTymSerieZaznam& t = ts.Zaznam();
        // SeekKey also has to leave cs on the record it finds, because the slot taken below is the
        // current one. A new record is zeroed before its Post since addView only adds.
        if (!cs.SeekKey({t.Soutez})) {
            cs.Append();
            cs.Soutez = t.Soutez;
            VynulujSoutez(cs);
            cs.Post();
        }
        // Summed in place: the competition record is not copied per team.
        auto& s = *reinterpret_cast<TTymSerieSoutezZaznam*>(cs.SlotRecord(cs.CurrentSlot()));
        addView(s, t, 1);
        addView(s, t, 2);
    }
    // Copying inside the loop above would leave view 0 with a partial sum. Two teams with 10 and 9
    // home matches give Zapasu[1] = 19 and only then Zapasu[0] = 19.
    for (cs.First(); !cs.FEoF; cs.Next())
        copyHomeView(*reinterpret_cast<TTymSerieSoutezZaznam*>(cs.SlotRecord(cs.CurrentSlot())));
    cs.First();
}
