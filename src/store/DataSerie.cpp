// The result-series engine: runs of results per team (or team and competition) over all, home
// and away matches, and their sums per competition.
#include "store/DataVse.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/Progress.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/SerieTypes.h"
#include "platform/text/Clock.h"
#include "store/Session.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <vector>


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

// The upper line must stay at or below 300, because PresneG, PodGolu and NadGolu are walked with
// indexes -2 to 300.
int TData::JakaJeMezNad(int Sport)
{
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
    // Without a list no team can be in it, so the answer is false and not an error.
    if (!S.TeamSeriesList)
        return false;
    try {
        // The caller says which key shape it expects; an exception from a list of another shape is
        // swallowed here and leads to the second search below.
        if (SoutezeZvlast)
            return S.TeamSeriesList->FindKey({Tym, Soutez});
        return S.TeamSeriesList->FindKey({Tym});
    } catch (const std::exception&) {
    }
    // The list's key has the other shape: ask it with both values.
    try {
        return S.TeamSeriesList->FindKey({Tym, Soutez});
    } catch (const std::exception&) {
        return false;
    }
}

// ---- sums per competition ----------------------------------------------------------------------

namespace {

// Triplet fields hold three counters per view, view after view: view 0 is all matches, 1 home, 2
// away. For v = 2 the loop touches B[6], B[7] and B[8].
template <class A, class B>
void addTriplet(A& to, const B& from, int v)
{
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
// Summing and view copying both go through this list, so a triplet field added to the records has
// to be named here too, or the competition sums leave it out.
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
    // The goal-line arrays are indexed from -2, and the bounds here must match their declared
    // range.
    for (int n = -2; n <= 300; ++n) {
        f(a.PresneG[n], b.PresneG[n]);
        f(a.PodGolu[n], b.PodGolu[n]);
        f(a.NadGolu[n], b.NadGolu[n]);
    }
}

template <class R1, class R2, class F>
void eachPartBlock(R1& a, R2& b, F f)
{
    // The part fields are kept apart from the triplets because they hold 24 counters per view
    // instead of 3, so the callers need a different stride.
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
    // Dali and Dostali have seven sums per view: index 0 for the analysed score, 1 to 4 for the
    // parts, 5 for parts 1 and 2 together, 6 for parts 3 and 4 together.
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
    // A match enters the home view through its home team and the away view through its away team.
    // Ten matches between listed teams give 10 in view 1 and 10 in view 2, while adding the teams'
    // own view 0 would give 20. The home view therefore stands for the whole competition.
    s.Zapasu[0] = s.Zapasu[1];
    s.ChybiCastiHry[0] = s.ChybiCastiHry[1];
    s.ChybiStrelci[0] = s.ChybiStrelci[1];
    for (int j = 0; j < 7; ++j) {
        s.Dali[j] = s.Dali[7 + j];
        s.Dostali[j] = s.Dostali[7 + j];
    }
    // Source and target are the same record, which works because views 0 and 1 occupy separate
    // index ranges.
    eachTriplet(s, s, [](auto& a, const auto& b) { copyTriplet(a, b, 0, 1); });
    eachPartBlock(s, s, [](auto& a, const auto&) {
        for (int i = 0; i < 24; ++i)
            a.B[i] = a.B[24 + i];
    });
}

}  // namespace

// Rebuilds the competition list from the team list in one walk: a competition's record is created
// when its first team turns up, later teams are added to it, and the overall view is filled at the
// end. It has to run after the team series are counted; without a team list the result is an empty
// list.
void TData::PresunTymSerieSoutez()
{
    if (S.CompetitionSeriesList)
        S.CompetitionSeriesList->EmptyTable();
    else
        S.CompetitionSeriesList = new TTymSerieSoutez();
    if (!S.TeamSeriesList)
        return;
    TTymSerieSoutez& cs = *S.CompetitionSeriesList;
    TTymSerie& ts = *S.TeamSeriesList;
    for (ts.First(); !ts.FEoF; ts.Next()) {
        const TTymSerieZaznam& t = ts.Zaznam();
        if (!cs.SeekKey({t.Soutez})) {
            cs.Append();
            cs.Soutez = t.Soutez;
            // The counters must be zero before the first addView, which only adds to what is
            // there.
            VynulujSoutez(cs);
            cs.Post();
        }
        // Summed in place: the competition record is not copied per team.
        auto& s = *reinterpret_cast<TTymSerieSoutezZaznam*>(cs.SlotRecord(cs.CurrentSlot()));
        // View 0 is left out on purpose; copyHomeView sets it once the home sums are complete.
        addView(s, t, 1);
        addView(s, t, 2);
    }
    for (cs.First(); !cs.FEoF; cs.Next())
        copyHomeView(*reinterpret_cast<TTymSerieSoutezZaznam*>(cs.SlotRecord(cs.CurrentSlot())));
    cs.First();
}

// ---- the run -----------------------------------------------------------------------------------

namespace {

// What a run needs of one competition, read once per competition.
struct TSoutezInfo {
    // Stays false when the competition could not be found; the tennis filter then leaves its
    // matches out.
    bool found = false;
    int KodSport = 0;
    bool pohar = false;
    bool tenisVen = false;  // left out by the tennis bar
};

// The earliest timed goal rows of a match, in table order (time, then row code).
struct TGolRadek {
    int tym;
    int cas;
};

// One match as the views count it.
struct TZapasSerie {
    // The goals gd and gh are the final score, home side first, whichever team is being counted.
    int kod = 0, soutez = 0, dom = 0, hos = 0, gd = 0, gh = 0;
    bool prodl = false;        // decided after extra time or on penalties
    bool castiOk = false;      // the part scores could be read
    // Home parts start at index 0 and away parts at index 12, so part 2 is parts[1] against
    // parts[13]. All are -1 when the match has no part rows.
    int parts[24];
    bool gamyOk = false;       // a set-score text with games
    int gamyH = 0, gamyA = 0;
    const std::vector<TGolRadek>* goly = nullptr;
};

constexpr int StopCheckEvery = 32;  // matches between two looks at the user's stop

// One object does one run. The caller sets the arguments below and then calls run(), which
// prepares the team list and walks the matches in one or two passes. Slots and competition facts
// last for the whole run, so both passes add to the same team records; part rows and goal rows are
// reloaded for each pass.
class TSerieBeh {
public:
    TSerieBeh(TData& d, const TSerieParams& okno, TSerieVysledek& vysl)
        : d_(d), S(d.S), o_(okno), vysl_(vysl)
    {
    }

    // The run's arguments.
    int JakaPrvniCast = 1;
    bool PrvniCast = false, JednaSoutez = false, JenHand = false, ProdlJakoRemiza = false;
    bool NeNeLigy = false, Gamy = false;
    // Unless JednaSoutez is set, a negative KodSouteze selects a sport (-303 keeps competitions
    // whose KodSport is 303), a positive one limits the run to teams already in the list, and 0
    // sets neither limit. OdDat and DoDat are whole days, both inclusive.
    int KodSouteze = 0, MezGoluH = 0, MinulaSezona = 0, OdDat = 0, DoDat = 0;
    bool SoutezeZvlast = false;

    void run();

private:
    void prepareList();
    void pass(int p, int passes);
    void preload(const QString& matchTable, const QString& where, const QVariantList& params);
    const TSoutezInfo& soutez(int kod);
    bool tennisLeavesOut(int kod);
    bool leftOut(const TZapasSerie& z, bool odehrano, double datum);
    int slotOf(int tym, int soutez);
    void countTeam(const TZapasSerie& z, bool home);
    void countView(TTymSerieZaznam& r, const TZapasSerie& z, bool home, int v);
    void firstGoal(TTymSerieZaznam& r, const TZapasSerie& z, bool home, int v, int h, int a);
    bool twoTeams() const { return o_.DvaTymy && !(o_.CBRezim == 3 && o_.CBZeVsech != 1); }
    bool restricted() const
    {
        // When this holds, slotOf adds no teams, so matches count only for those prepareList kept.
        // The limit for CBZeVsech is 2 here but 1 in prepareList: with 1, prepared teams stay and
        // others may still join.
        return (o_.CBZeVsech >= 2 && o_.CBZeVsechVisible) || (!JednaSoutez && KodSouteze >= 1);
    }
    static qint64 key(int tym, int soutez, bool zvlast)
    {
        // The team sits in the upper 32 bits. The competition is cast to unsigned first, because a
        // negative value would otherwise sign-extend over the team's bits. Team 5 in competition 7
        // gives 5 * 2^32 + 7.
        return zvlast ? (qint64(tym) << 32) | quint32(soutez) : qint64(tym);
    }
    TTymSerieZaznam& rec(int slot)
    {
        return *reinterpret_cast<TTymSerieZaznam*>(S.TeamSeriesList->SlotRecord(slot));
    }

    TData& d_;
    Session& S;
    const TSerieParams& o_;
    TSerieVysledek& vysl_;
    int mezPod_ = 0, mezNad_ = 0;
    std::unordered_map<qint64, int> slots_;  // team (and competition) -> slot of its record
    std::unordered_map<int, TSoutezInfo> souteze_;
    std::unordered_map<int, std::vector<TGolRadek>> goly_;
    // Rows 0, 1 and 2 hold the ROZSIR rows of kind '1', 'A' and 'B' with their four values; a
    // row's numbers mean something only when its present flag is set.
    struct TRozsir {
        int rows[3][4];
        bool present[3] = {false, false, false};
    };
    std::unordered_map<int, TRozsir> rozsir_;
};

void TSerieBeh::prepareList()
{
    // The key shape is fixed when the list is constructed, so a list of the other shape is
    // replaced and its prepared teams go with it.
    if (S.TeamSeriesList && S.TeamSeriesList->SoutezeZvlast() != SoutezeZvlast) {
        delete S.TeamSeriesList;
        S.TeamSeriesList = nullptr;
    }
    if (!S.TeamSeriesList) {
        S.TeamSeriesList = new TTymSerie(SoutezeZvlast);
        return;
    }
    TTymSerie& l = *S.TeamSeriesList;
    const bool keep = (!JednaSoutez && KodSouteze > 0) || (o_.CBZeVsech >= 1 && o_.CBZeVsechVisible);
    if (!keep) {
        l.EmptyTable();
        return;
    }
    // The teams the window prepared stay, with their counters cleared.
    for (l.First(); !l.FEoF; l.Next()) {
        // A zero in Zapasu is also how run() later recognises prepared teams that had no counted
        // match.
        l.Zapasu[0] = l.Zapasu[1] = l.Zapasu[2] = 0;
        d_.Vynuluj(l);
        l.Post();
        // Registering the slot is what makes a prepared team count: in a restricted run slotOf
        // accepts only teams it finds in this map.
        slots_[key(l.Kod, l.Soutez, SoutezeZvlast)] = l.CurrentSlot();
    }
}

void TSerieBeh::preload(const QString& matchTable, const QString& where, const QVariantList& params)
{
    // The part rows and the timed goal rows of the pass's matches, read in two range scans
    // instead of one search per match.
    rozsir_.clear();
    goly_.clear();
    // The condition is repeated inside the subselect, so its placeholders are filled by the same
    // params in both queries. The table name cannot be a bound parameter and is quoted into the
    // text instead.
    const QString ofMatches = QStringLiteral(" IN (SELECT KodZapasu FROM %1 WHERE %2)")
                                  .arg(zdb::Database::quoted(matchTable), where);
    zdb::Query q(&d_.DBZon);
    q.setSql(QStringLiteral("SELECT Zapas, Kod, Prvni, Druha, Treti, Ctvrta FROM ROZSIR "
                            "WHERE Kod IN ('1', 'A', 'B') AND Zapas")
             + ofMatches);
    q.setParams(params);
    q.open();
    for (; !q.eof(); q.next()) {
        const QString kind = q.fieldAt(1).asString();
        // The WHERE clause lets only '1', 'A' and 'B' through, so the last branch can only be 'B'.
        const int r = kind == QLatin1String("1") ? 0 : kind == QLatin1String("A") ? 1 : 2;
        TRozsir& z = rozsir_[q.fieldAt(0).asInt()];
        z.present[r] = true;
        for (int i = 0; i < 4; ++i)
            z.rows[r][i] = q.fieldAt(2 + i).asInt();
    }
    q.close();
    // A handicap-only run leaves countView before the first-goal step, so the goal rows would go
    // unread.
    if (JenHand)
        return;
    // firstGoal takes the first two fitting rows as they come, so it depends on this order by
    // time. Rows with a negative Cas are excluded, as they would sort ahead of the real first
    // goal.
    q.setSql(QStringLiteral("SELECT Zapas, Tym, Cas FROM Goly WHERE Cas >= 0 AND Zapas") + ofMatches
             + QStringLiteral(" ORDER BY Zapas, Cas, Kod"));
    q.setParams(params);
    q.open();
    for (; !q.eof(); q.next())
        goly_[q.fieldAt(0).asInt()].push_back({q.fieldAt(1).asInt(), q.fieldAt(2).asInt()});
    q.close();
}

// Answers from the cache, or looks the competition up and remembers it. A lookup moves the cursor
// of Souteze. The returned reference survives later insertions, since an unordered_map does not
// move its elements.
const TSoutezInfo& TSerieBeh::soutez(int kod)
{
    auto it = souteze_.find(kod);
    if (it != souteze_.end())
        return it->second;
    TSoutezInfo info;
    if (GoToCompetition(S, kod)) {
        zdb::Table& s = d_.Souteze;
        info.found = true;
        info.KodSport = s.field(QStringLiteral("KodSport")).asInt();
        info.pohar = s.field(QStringLiteral("JePohar")).asBool()
                     || IsCupName(s.field(QStringLiteral("Nazev")).asString());
        // The tennis verdict is worked out under the same condition that leftOut tests before
        // reading it.
        if (!JednaSoutez && (KodSouteze == -303 || KodSouteze == -306) && o_.BarNastaveniVisible)
            info.tenisVen = tennisLeavesOut(kod);
    }
    // A competition that was not found is stored as well, so it is searched for once per run.
    return souteze_.emplace(kod, info).first->second;
}

// The tennis bar's restrictions on a tournament; Data->Souteze stands on it.
bool TSerieBeh::tennisLeavesOut(int kod)
{
    const bool* cb = o_.CBNastaveni;
    zdb::Table& s = d_.Souteze;
    const int liga = s.field(QStringLiteral("Liga")).asInt();
    const bool kval = s.field(QStringLiteral("Nazev")).asString().contains(QLatin1String(" Q "));
    const int povrch = s.field(QStringLiteral("KPovrch")).asInt();
    // Boxes 6 and 7 exclude when checked, whereas boxes 0 to 5 admit when checked.
    if (cb[6] && (liga == 2721 || liga == 2722 || liga == 2723))
        return true;
    if (cb[7] && (liga == 2724 || liga == 2725))
        return true;
    if (!cb[4] && kval)
        return true;
    if (!cb[5] && !kval)
        return true;
    // With all four surface boxes checked, the surface is not looked at and an unknown one (0)
    // passes. As soon as one box is off, surface 0 is left out along with the unchecked surfaces.
    if (!(cb[0] && cb[1] && cb[2] && cb[3])
        && (povrch == 0 || (povrch == 2 && !cb[0]) || (povrch == 4 && !cb[1]) || (povrch == 1 && !cb[2])
            || (povrch == 3 && !cb[3])))
        return true;
    if (!o_.CBDotace)
        return false;
    // Both bounds belong to the range: with 100 to 500, a value of 500 stays in.
    auto outside = [this](int dotace) { return dotace < o_.DotOd || dotace > o_.DotDo; };
    const int dotace = s.field(QStringLiteral("Dotace")).asInt();
    if (dotace != 0 && o_.DotOd != 0)
        return outside(dotace);
    if (!cb[4])
        return true;
    // A qualification is judged by its main draw.
    const int hlavni = s.field(QStringLiteral("SoutKval")).asInt();
    if (!GoToCompetition(S, hlavni))
        return true;
    const bool out = outside(s.field(QStringLiteral("Dotace")).asInt());
    // Souteze goes back to the tournament it stood on at entry; the verdict had to be taken before
    // this move.
    GoToCompetition(S, kod);
    return out;
}

// Tells whether a match is skipped. The competition is looked up only if one of the filters
// depends on it, which spares the search in a plain run.
bool TSerieBeh::leftOut(const TZapasSerie& z, bool odehrano, double datum)
{
    const bool tenis = !JednaSoutez && (KodSouteze == -303 || KodSouteze == -306) && o_.BarNastaveniVisible;
    const bool sport = !JednaSoutez && KodSouteze < 0;
    if (tenis || sport || NeNeLigy) {
        const TSoutezInfo& s = soutez(z.soutez);
        if (tenis && (!s.found || s.tenisVen))
            return true;
        if (sport && s.KodSport != -KodSouteze)
            return true;
        if (NeNeLigy && s.pohar)
            return true;
    }
    if (twoTeams()) {
        auto chosen = [this](int t) { return t == o_.Tym1 || t == o_.Tym2; };
        // One chosen side is enough, so matches of either team against others stay in, not just
        // their meetings.
        if (!chosen(z.dom) && !chosen(z.hos))
            return true;
    }
    return !odehrano || !IsBeforeAsOfDate(S, datum);
}

// Returns the slot of the team's record, creating a cleared record on first sight, or -1 when the
// team must not be added. The competition takes part in the key only if competitions are counted
// separately.
int TSerieBeh::slotOf(int tym, int soutez)
{
    const qint64 k = key(tym, soutez, SoutezeZvlast);
    auto it = slots_.find(k);
    if (it != slots_.end())
        return it->second;
    if (restricted())
        return -1;  // not among the prepared teams
    TTymSerie& l = *S.TeamSeriesList;
    l.Append();
    l.Kod = tym;
    l.Soutez = soutez;
    d_.Vynuluj(l);
    l.Post();
    // The slot is read after Post, when the new record is in the list.
    const int slot = l.CurrentSlot();
    slots_.emplace(k, slot);
    return slot;
}

void TSerieBeh::countTeam(const TZapasSerie& z, bool home)
{
    const int slot = slotOf(home ? z.dom : z.hos, z.soutez);
    if (slot < 0)
        return;
    // The record is fetched after slotOf, which may just have appended to the list.
    TTymSerieZaznam& r = rec(slot);
    // When competitions are not kept apart, the team carries the competition of its last counted
    // match, and PresunTymSerieSoutez adds all its sums there.
    if (!JednaSoutez && KodSouteze <= 0)
        r.Soutez = z.soutez;
    // One match goes through countView twice per team, for the overall view and for the home or
    // away view, so anything that writes to two views at once needs a guard there.
    countView(r, z, home, 0);
    countView(r, z, home, home ? 1 : 2);
}

// Results of one part (or half) k from the team's side.
void countPart(TTymSerieZaznam& r, int v, int k, int x, int y)
{
    // Each of the six part fields is updated exactly once: of a result and its negation, one is
    // hit and the other missed. A 2:1 part hits CastVyhra, CastNeRemiza and CastNeProhra and
    // misses the other three.
    TPoleSerieCast* hit[3];
    TPoleSerieCast* miss[3];
    if (x > y) {
        hit[0] = &r.CastVyhra, hit[1] = &r.CastNeRemiza, hit[2] = &r.CastNeProhra;
        miss[0] = &r.CastNeVyhra, miss[1] = &r.CastRemiza, miss[2] = &r.CastProhra;
    } else if (x == y) {
        hit[0] = &r.CastRemiza, hit[1] = &r.CastNeVyhra, hit[2] = &r.CastNeProhra;
        miss[0] = &r.CastVyhra, miss[1] = &r.CastNeRemiza, miss[2] = &r.CastProhra;
    } else {
        hit[0] = &r.CastProhra, hit[1] = &r.CastNeVyhra, hit[2] = &r.CastNeRemiza;
        miss[0] = &r.CastVyhra, miss[1] = &r.CastRemiza, miss[2] = &r.CastNeProhra;
    }
    for (int i = 0; i < 3; ++i) {
        PartSeriesHit(*hit[i], v, k);
        PartSeriesMiss(*miss[i], v, k);
    }
}

// 0 won (D), 1 level (R), 2 lost (H).
int outcome(int x, int y)
{
    return x > y ? 0 : x == y ? 1 : 2;
}

// Keeps out the -1 of a part that could not be read.
bool inPartRange(int x)
{
    return x >= 0 && x <= 199;
}

// Counts one match into view v of one team. The steps share h, a and t: the score is chosen first,
// may be replaced by the sum of the parts, and is then read by the later steps. h and a stay in
// home and away order until tH and tO turn them to the team's side.
void TSerieBeh::countView(TTymSerieZaznam& r, const TZapasSerie& z, bool home, int v)
{
    // 1. The match.
    r.Zapasu[v] += 1;

    // 2. The analysed score.
    int h = z.gd, a = z.gh;
    if (PrvniCast) {
        // Unreadable parts give -1 for both sides and a total of -2, which the goal lines below
        // refuse.
        const int k = std::clamp(JakaPrvniCast, 1, 4);
        h = z.castiOk ? z.parts[k - 1] : -1;
        a = z.castiOk ? z.parts[12 + k - 1] : -1;
    } else if (Gamy) {
        if (z.gamyOk) {
            h = z.gamyH;
            a = z.gamyA;
        } else {
            h = -1;
        }
    }

    // 3. Results, from the final score.
    if (!JenHand) {
        const int fT = home ? z.gd : z.gh;
        const int fO = home ? z.gh : z.gd;
        // With ProdlJakoRemiza, a 3:2 after extra time counts as a draw for both teams, hitting
        // Remiz, NeVyher and NeProher.
        const bool drawnByExtraTime = ProdlJakoRemiza && z.prodl;
        const int res = drawnByExtraTime ? 1 : outcome(fT, fO);
        SeriesCount(r.Vyher, v, res == 0);
        SeriesCount(r.Remiz, v, res == 1);
        SeriesCount(r.Proher, v, res == 2);
        SeriesCount(r.NeVyher, v, res != 0);
        SeriesCount(r.NeRemiz, v, res != 1);
        SeriesCount(r.NeProher, v, res != 2);
    }

    // 4. and 5. The total, and the parts.
    int t = h + a;
    bool partSeries = false;
    int p[24];
    const int n = std::min<int>(S.CurrentPartCount, 4);
    // Takes the deciding goal off a match that counts as a draw: 3:2 after extra time becomes 2:2
    // with total 4. The total is corrected separately because it was added up earlier; a
    // difference other than one changes nothing.
    auto regulationTime = [&] {
        if (!(z.prodl && ProdlJakoRemiza))
            return;
        if (std::abs(z.gd - z.gh) == 1)
            t -= 1;
        if (z.gd - z.gh == 1)
            h -= 1;
        if (z.gh - z.gd == 1)
            a -= 1;
    };
    if (!PrvniCast) {
        if (z.castiOk) {
            std::copy(std::begin(z.parts), std::end(z.parts), p);
            // Parts beyond the format's count are zeroed, so leftovers in the rows cannot reach
            // the half comparisons below.
            for (int k = n; k < 4; ++k)
                p[k] = p[12 + k] = 0;
            const bool sport305 = o_.SoutezeKodSport == 305;
            // For sport 305 the score chosen above stays. Elsewhere the sum of the regular parts
            // replaces it, which drops goals from extra time.
            if (!sport305) {
                h = a = 0;
                for (int k = 0; k < n; ++k) {
                    h += p[k];
                    a += p[12 + k];
                }
            }
            const int* mine = home ? p : p + 12;
            const int* theirs = home ? p + 12 : p;
            for (int k = 1; k <= n; ++k) {
                r.Dali[7 * v + k] += mine[k - 1];
                r.Dostali[7 * v + k] += theirs[k - 1];
            }
            if (n == 4) {
                r.Dali[7 * v + 5] += mine[0] + mine[1];
                r.Dostali[7 * v + 5] += theirs[0] + theirs[1];
                r.Dali[7 * v + 6] += mine[2] + mine[3];
                r.Dostali[7 * v + 6] += theirs[2] + theirs[3];
            }
            // If extra time counts, the final score comes back. Parts adding up to 2:2 with a
            // final 3:2 give total 5 here, but total 4 under ProdlJakoRemiza.
            if (!sport305 && z.prodl && !ProdlJakoRemiza) {
                h = z.gd;
                a = z.gh;
            }
            // Parts may add up to less than the final score but not to more. A 0:0 final marked as
            // prolonged is accepted with any parts.
            const bool fit = (z.gd >= h && z.gh >= a) || (z.gd == 0 && z.gh == 0 && z.prodl);
            // Parts that contradict the result are recorded in ChybiCastiHry, the final score is
            // used in their place, and partSeries stays false so that no part series is touched.
            if (!fit) {
                if (twoTeams())
                    vysl_.Caption = TeamName(S, z.dom) + QStringLiteral(" vs. ") + TeamName(S, z.hos);
                r.ChybiCastiHry[v] += 1;
                t = z.gd + z.gh;
                h = z.gd;
                a = z.gh;
                // The total was just rebuilt from the final score, so the deciding goal has to be
                // taken off again.
                regulationTime();
            } else if (!JenHand) {
                t = h + a;
                partSeries = true;
            }
        } else {
            r.ChybiCastiHry[v] += 1;
            regulationTime();
        }
    }
    const int tH = home ? h : a;  // the team's analysed goals
    const int tO = home ? a : h;

    // 6. Part series.
    if (partSeries) {
        const int* mine = home ? p : p + 12;
        const int* theirs = home ? p + 12 : p;
        for (int k = 1; k <= n; ++k) {
            if (inPartRange(mine[k - 1]) && inPartRange(theirs[k - 1]))
                countPart(r, v, k, mine[k - 1], theirs[k - 1]);
        }
        const bool firstTwo = inPartRange(mine[0]) && inPartRange(theirs[0]) && inPartRange(mine[1])
                              && inPartRange(theirs[1]);
        // The double result is hit when either the first part or both parts together end that way.
        // Leading 1:0 and losing 1:2 hits Dvojita1 and Dvojita2 and misses Dvojita0.
        if (S.CurrentPartCount == 2 && firstTwo) {
            const int first = outcome(mine[0], theirs[0]);
            const int both = outcome(mine[0] + mine[1], theirs[0] + theirs[1]);
            TPoleSerie* dv[3] = {&r.Dvojita1, &r.Dvojita0, &r.Dvojita2};
            TPoleSerie* ne[3] = {&r.DvojitaNe1, &r.DvojitaNe0, &r.DvojitaNe2};
            for (int x = 0; x < 3; ++x) {
                const bool hit = first == x || both == x;
                SeriesCount(*dv[x], v, hit);
                SeriesCount(*ne[x], v, !hit);
            }
        }
        // In a four-part format the pairs 1+2 and 3+4 are counted as extra parts 5 and 6, each
        // only if all four of its numbers are usable.
        if (n == 4) {
            if (firstTwo)
                countPart(r, v, 5, mine[0] + mine[1], theirs[0] + theirs[1]);
            if (inPartRange(mine[2]) && inPartRange(theirs[2]) && inPartRange(mine[3]) && inPartRange(theirs[3]))
                countPart(r, v, 6, mine[2] + mine[3], theirs[2] + theirs[3]);
        }
        // Halves: part 1 against part 2.
        TPoleSerie* pol[9] = {&r.PolDD, &r.PolDR, &r.PolDH, &r.PolRD, &r.PolRR,
                              &r.PolRH, &r.PolHD, &r.PolHR, &r.PolHH};
        // The index is 3 * (first part) + (second part), with 0 won, 1 level, 2 lost: won then
        // lost gives 2, PolDH. With CBViceGolu the goals of both teams are compared instead, and
        // PolDD, PolRR and PolHH then mean more goals in part 1, equal, and more in part 2.
        int which;
        if (o_.CBViceGolu) {
            const int g1 = p[0] + p[12];
            const int g2 = p[1] + p[13];
            which = g1 > g2 ? 0 : g1 == g2 ? 4 : 8;
        } else {
            which = 3 * outcome(mine[0], theirs[0]) + outcome(mine[1], theirs[1]);
        }
        for (int i = 0; i < 9; ++i) {
            if (i != which)
                SeriesMiss(*pol[i], v);
        }
        SeriesHit(*pol[which], v);
        // Part 1 against the whole match.
        TPoleSerie* pz[9] = {&r.PZDD, &r.PZDR, &r.PZDH, &r.PZRD, &r.PZRR,
                             &r.PZRH, &r.PZHD, &r.PZHR, &r.PZHH};
        const int x = outcome(mine[0], theirs[0]);
        const int y = outcome(tH, tO);
        // Only the three fields that share the actual first part are updated; the other six keep
        // their series. Level after part 1 and won in the end hits PZRD and misses PZRR and PZRH.
        for (int j = 0; j < 3; ++j)
            SeriesCount(*pz[3 * x + j], v, j == y);
    }

    // 7. Goal sums, once per team and match.
    if (v == 0) {
        // Both the overall sum and the home or away sum are written here, so doing this in the
        // second call too would add the goals twice.
        const int w = home ? 1 : 2;
        r.Dali[0] += tH;
        r.Dali[7 * w] += tH;
        r.Dostali[0] += tO;
        r.Dostali[7 * w] += tO;
    }

    // 8. Odd or even.
    const bool odd = (h + a) % 2 != 0;
    SeriesCount(r.Lichy, v, odd);
    SeriesCount(r.Sudy, v, !odd);

    // 9. Goal lines of the sport's range.
    if (!JenHand && t >= 0 && t <= 300) {
        for (int line = mezPod_ - 1; line <= mezNad_; ++line) {
            if (line != t)
                SeriesMiss(r.PresneG[line], v);
            // Line n separates totals up to n from totals above n. A total of 3 hits PodGolu[3]
            // and NadGolu[2], and misses PodGolu[2] and NadGolu[3].
            SeriesCount(r.PodGolu[line], v, line >= t);
            SeriesCount(r.NadGolu[line], v, line < t);
        }
        SeriesHit(r.PresneG[t], v);
        SeriesCount(r.G12, v, t == 1 || t == 2);
        SeriesCount(r.G34, v, t == 3 || t == 4);
        SeriesCount(r.G56, v, t == 5 || t == 6);
    }

    // 10. Handicaps.
    const int dif = tH - tO;
    // H01 and H10 use a fixed margin of two goals, H02 and H20 the caller's MezGoluH. With
    // MezGoluH 3, a 3:1 win hits H01 but misses H02, while 4:1 hits both.
    SeriesCount(r.H01, v, dif >= 2);
    SeriesCount(r.H02, v, dif >= MezGoluH);
    SeriesCount(r.H10, v, dif <= -2);
    SeriesCount(r.H20, v, dif <= -MezGoluH);
    SeriesCount(r.HV1, v, dif == 1);
    SeriesCount(r.HP1, v, dif == -1);
    if (JenHand)
        return;

    // 12. Goals scored and conceded.
    SeriesCount(r.DaliGol, v, tH != 0);
    SeriesCount(r.NeDaliGol, v, tH == 0);
    SeriesCount(r.DostaliGol, v, tO != 0);
    SeriesCount(r.NeDostaliGol, v, tO == 0);

    // 13. The first goal.
    firstGoal(r, z, home, v, h, a);
}

void TSerieBeh::firstGoal(TTymSerieZaznam& r, const TZapasSerie& z, bool home, int v, int h, int a)
{
    // Rows of a team that did not play the match are not looked at.
    const TGolRadek* first = nullptr;
    const TGolRadek* second = nullptr;
    if (z.goly) {
        for (const TGolRadek& g : *z.goly) {
            if (g.tym != z.dom && g.tym != z.hos)
                continue;
            if (!first) {
                first = &g;
            } else {
                second = &g;
                break;
            }
        }
    }
    // Without a timed goal the series is missed, but the match is noted as lacking scorers only if
    // goals were scored; a 0:0 is complete as it is.
    if (!first) {
        SeriesMiss(r.PrvniGol, v);
        if (h + a != 0)
            r.ChybiStrelci[v] += 1;
        return;
    }
    // Two opposing goals at the same time leave the first scorer undecided, so neither team gets
    // the hit and the data count as missing. Two goals of the same team at one time are no
    // problem.
    if (second && second->cas == first->cas && second->tym != first->tym) {
        SeriesMiss(r.PrvniGol, v);
        r.ChybiStrelci[v] += 1;
        return;
    }
    SeriesCount(r.PrvniGol, v, first->tym == (home ? z.dom : z.hos));
}

// Walks one set of matches: it loads the competition's settings, picks the match table, preloads
// part and goal rows, and then counts each accepted match for both teams. Pass 2 stands for the
// previous season or, in table tennis mode, for the second match table.
void TSerieBeh::pass(int p, int passes)
{
    zdb::Table& t = d_.TabZapasy;
    const double today = Today();
    const double limit = std::min<double>(today, DoDat);
    int comp = 0;
    if (JednaSoutez) {
        comp = p == 2 ? MinulaSezona : KodSouteze;
        if (GoToCompetition(S, comp)) {
            const int jeKval = d_.Souteze.field(QStringLiteral("JeKval")).asInt();
            // The settings are loaded for each pass because the part count and score format used
            // in countView may differ between the two seasons.
            d_.NactiNastaveniTipu(d_.Souteze.field(QStringLiteral("KodSport")).asInt(),
                                  d_.Souteze.field(QStringLiteral("Tipovani")).asInt());
            DecodeMatchFormat(S, jeKval);
        }
    }
    // The match table of the pass.
    if (TennisTableMode(S)) {
        QString name;
        if (o_.CBZeVsech >= 2 && o_.CBZeVsechVisible)
            name = p == 2 ? QStringLiteral("ZapasT") : QStringLiteral("Zapasy");
        else if (KodSouteze == -303 || KodSouteze == -306
                 || (JednaSoutez && (CompetitionSport(S, comp) == 303 || CompetitionSport(S, comp) == 306)))
            name = QStringLiteral("ZapasT");
        else
            name = QStringLiteral("Zapasy");
        // The table is reopened only if another one is wanted; the names are compared without
        // extension and case.
        if (t.tableName().section(QLatin1Char('.'), 0, 0).compare(name, Qt::CaseInsensitive) != 0) {
            t.close();
            t.setTableName(name);
            t.open();
        }
    }
    const QString matchTable = d_.DBZon.actualTableName(t.tableName().section(QLatin1Char('.'), 0, 0));
    if (JednaSoutez) {
        preload(matchTable, QStringLiteral("Soutez = ?"), {comp});
        t.use(QStringLiteral("ISoutez"));
        t.setRange({comp}, {comp});
        t.first();
    } else {
        // The preloaded window is a day wider on both sides than the period, so every match the
        // loop accepts finds its rows; the loop itself applies the exact days.
        preload(matchTable, QStringLiteral("Datum >= ? AND Datum < ?"), {OdDat - 1, limit + 1});
        t.use();
        t.findNearest({OdDat - 1});
    }
    zdb::Field& fDatum = t.field(QStringLiteral("Datum"));
    zdb::Field& fKod = t.field(QStringLiteral("KodZapasu"));
    zdb::Field& fSoutez = t.field(QStringLiteral("Soutez"));
    zdb::Field& fDom = t.field(QStringLiteral("KodDom"));
    zdb::Field& fHos = t.field(QStringLiteral("KodHos"));
    zdb::Field& fGd = t.field(QStringLiteral("GoluDomaci"));
    zdb::Field& fGh = t.field(QStringLiteral("GoluHoste"));
    zdb::Field& fOdehrano = t.field(QStringLiteral("Odehrano"));
    zdb::Field& fVysledek = t.field(QStringLiteral("Vysledek"));
    IProgress* pr = JednaSoutez ? nullptr : o_.Prubeh;
    (void)passes;
    long long read = 0;
    for (; !t.eof(); t.next(), ++read) {
        const double datum = fDatum.asFloat();
        // This ends the walk instead of skipping the row, so it relies on matches arriving in date
        // order.
        if (datum > limit)
            break;
        // The count includes skipped matches, so the stop request is noticed even through long
        // stretches that the filters reject.
        if (pr && read % StopCheckEvery == 0) {
            pr->setValues(static_cast<int>(std::trunc(datum)) - OdDat, -1);
            if (pr->interrupted()) {
                // The flag also keeps run() from starting the next pass.
                vysl_.Preruseno = true;
                break;
            }
        }
        const double den = std::trunc(datum);
        if (den < OdDat || den > DoDat)
            continue;
        TZapasSerie z;
        z.kod = fKod.asInt();
        z.soutez = fSoutez.asInt();
        z.dom = fDom.asInt();
        z.hos = fHos.asInt();
        // Filtering comes before the scores, parts and set texts are decoded, so rejected matches
        // stay cheap.
        if (leftOut(z, fOdehrano.asBool(), datum))
            continue;
        z.gd = fGd.asInt();
        z.gh = fGh.asInt();
        const int vysledek = PackedByte(fVysledek);
        z.prodl = AfterExtraTime(vysledek) || OnPenalties(vysledek);
        auto rz = rozsir_.find(z.kod);
        if (rz != rozsir_.end()) {
            const TRozsir& x = rz->second;
            z.castiOk = PartScoresFromRows(S, x.present[0] ? x.rows[0] : nullptr, x.present[1] ? x.rows[1] : nullptr,
                                           x.present[2] ? x.rows[2] : nullptr, z.parts);
        } else {
            std::fill(std::begin(z.parts), std::end(z.parts), -1);
        }
        if (Gamy && !PrvniCast) {
            const QString sety = SetScoresText(t.field(QStringLiteral("Koment")), o_.SoutezeKodSport).trimmed();
            // A text without a dash holds no set score; gamyOk then stays false.
            if (sety.contains(QLatin1Char('-'))) {
                z.gamyOk = true;
                SumSetGames(sety, z.gamyH, z.gamyA);
            }
        }
        // The pointer leads into goly_, which stays unchanged until the next pass reloads it.
        auto g = goly_.find(z.kod);
        if (g != goly_.end())
            z.goly = &g->second;
        countTeam(z, true);
        countTeam(z, false);
    }
    // Reached after a stop as well, so the next user of the shared table does not inherit the
    // competition's range.
    t.cancelRange();
}

void TSerieBeh::run()
{
    mezPod_ = TData::JakaJeMezPod(o_.Sport);
    mezNad_ = TData::JakaJeMezNad(o_.Sport);
    prepareList();
    int passes = MinulaSezona >= 1 ? 2 : 1;
    if (!JednaSoutez)
        passes = 1;
    // Table tennis matches lie in two tables, and this case needs both, one per pass, even without
    // a previous season.
    if (o_.CBZeVsech >= 2 && o_.CBZeVsechVisible && TennisTableMode(S))
        passes = 2;
    // The period is cut before the progress texts are set, so the progress range matches the days
    // really walked. A span of 120 days becomes the last 50, and KolikDni reports it.
    if ((KodSouteze == -303 || KodSouteze == -306) && !JednaSoutez && DoDat - OdDat > 50 && o_.BDoJedneChecked) {
        vysl_.KolikDni = 50;
        OdDat = DoDat - 50;
    }
    IProgress* pr = JednaSoutez ? nullptr : o_.Prubeh;
    if (pr) {
        pr->setTexts(QStringLiteral("Analýza"), QStringLiteral("Průběh"), QString(), DoDat - OdDat, 0);
        pr->setValues(0, -1);
    }
    // The passes run downwards so that the previous season is counted before the current one; a
    // running series depends on matches coming in order of time.
    for (int p = passes; p >= 1 && !vysl_.Preruseno; --p)
        pass(p, passes);
    if (!JednaSoutez) {
        // Prepared teams that played no counted match leave the list.
        TTymSerie& l = *S.TeamSeriesList;
        l.First();
        while (!l.FEoF) {
            // Next is called only for a kept record: after Delete the loop examines the current
            // record again, and moving on would skip one.
            if (l.Zapasu[0] == 0) {
                const int before = l.RecordCount();
                l.Delete();
                if (l.RecordCount() == 0 || (l.FEoF && before - 1 == l.FRecNo - 1))
                    break;
            } else {
                l.Next();
            }
        }
    }
}

}  // namespace

// Entry point of the engine: it fills S.TeamSeriesList as the real result, while the returned
// value carries only the side information, such as an interruption or a shortened period.
TSerieVysledek TData::SpoctiVyslSouteze(const TSerieParams& Okno, int JakaPrvniCast, bool PrvniCast,
                                        bool JednaSoutez, int KodSouteze, int MezGolu, int MezGoluH,
                                        int MinulaSezona, int OdDat, int DoDat, bool JenHand,
                                        bool ProdlJakoRemiza, bool NeNeLigy, bool Gamy)
{
    (void)MezGolu;  // the window's own line; the engine counts every line of the sport
    TSerieVysledek vysl;
    // A start of 0 means an open period, and the DoDat passed in is then replaced by tomorrow.
    if (OdDat == 0)
        DoDat = static_cast<int>(Today()) + 1;
    SerieSport = Okno.Sport;

    // A handicap-only refresh with unchanged parameters keeps the last result.
    auto& last = SeriePosledni;
    // The series of the last run are still in the team list, so an empty result is enough.
    // JakaPrvniCast is compared with the stored value, which was clamped to 1 to 4, so a number
    // outside that range leads to a new run.
    if (JenHand && last.Platne && PrvniCast == last.PrvniCast && JakaPrvniCast == last.JakaPrvniCast
        && MezGoluH == last.MezGoluH && KodSouteze == last.KodSouteze
        && (JednaSoutez || (Okno.CBSouv == 0 && Okno.CBZeVsech == 0 && Okno.CBZeVsechVisible)))
        return vysl;
    last.Platne = true;
    last.PrvniCast = PrvniCast;
    last.JakaPrvniCast = std::clamp(JakaPrvniCast, 1, 4);
    last.MezGoluH = MezGoluH;
    last.KodSouteze = KodSouteze;

    // The run keeps references to Okno and vysl, so both must outlive it, and it writes straight
    // into the value returned below.
    TSerieBeh beh(*this, Okno, vysl);
    beh.JakaPrvniCast = JakaPrvniCast;
    beh.PrvniCast = PrvniCast;
    beh.JednaSoutez = JednaSoutez;
    beh.KodSouteze = KodSouteze;
    beh.MezGoluH = MezGoluH;
    beh.MinulaSezona = MinulaSezona;
    beh.OdDat = OdDat;
    beh.DoDat = DoDat;
    beh.JenHand = JenHand;
    beh.ProdlJakoRemiza = ProdlJakoRemiza;
    beh.NeNeLigy = NeNeLigy;
    beh.Gamy = Gamy;
    // A checked box that is hidden does not count. This choice decides the key shape of the team
    // list, and changing it between runs makes prepareList build a new one.
    beh.SoutezeZvlast = Okno.BDoJedneVisible && Okno.BDoJedneChecked;
    beh.run();
    return vysl;
}
