// Team and match result lookups of the data module.
#include "store/ResultsFixture.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "store/DataSchema.h"
#include "platform/text/Clock.h"
#include "store/Nastaveni.h"
#include "support/StatementCounter.h"
#include "store/Session.h"

#include <QDateTime>

namespace {

// Adds nothing to DataTest; it gives the lookups a suite of their own and is the base whose SetUp
// the place and goal fixtures below extend.
class ResultsTest : public DataTest {};

}  // namespace

TEST_F(ResultsTest, JdiNaZapasFindsTheMatchAndRejectsNonPositiveCodes)
{
    const int season = addSeason(addSport(QStringLiteral("Fotbal")), QStringLiteral("Liga"));
    const int a = addTeam(QStringLiteral("Alfa"), season);
    const int b = addTeam(QStringLiteral("Beta"), season);
    const int m1 = addMatch(season, a, b, day(2024, 3, 1), 1, 0);
    const int m2 = addMatch(season, b, a, day(2024, 3, 8), 2, 2);

    EXPECT_FALSE(data->JdiNaZapas(0));
    EXPECT_FALSE(data->JdiNaZapas(-3));
    EXPECT_FALSE(data->JdiNaZapas(m2 + 100));
    // Going to the later match and back to the earlier one shows that the lookup does not depend
    // on where the cursor stood before.
    for (int m : {m1, m2, m1}) {
        ASSERT_TRUE(data->JdiNaZapas(m));
        EXPECT_EQ(data->TabZapasy.field(QStringLiteral("KodZapasu")).asInt(), m);
    }
    // A successful lookup leaves the code index selected on the shared cursor, so code that walks
    // TabZapasy in another order must select its index again afterwards.
    EXPECT_EQ(data->TabZapasy.indexName(), QStringLiteral("IKod"));
}

TEST_F(ResultsTest, JdiNaZapasReadsHighCodesFromTheTennisTableInTennisMode)
{
    // ZapasT is created on demand and is absent from a new folder, so it has to exist before a row
    // can be put into it.
    EnsureSchemaTable(db(), QStringLiteral("ZapasT"));
    const int football = addMatch(1, 1, 2, day(2024, 3, 1), 1, 0);
    put(db(), "ZapasT", {{"KodZapasu", 800000123}, {"Datum", day(2024, 3, 2)}, {"KodDom", 7}});

    // Without the tennis mode every code is a row of Zapasy.
    EXPECT_FALSE(data->JdiNaZapas(800000123));

    // With the mode on, the same code is found in ZapasT: the cursor itself changes its table, and
    // KodDom 7 proves that the row came from there.
    Ses().Choice.TenisSamost = true;
    ASSERT_TRUE(data->JdiNaZapas(800000123));
    EXPECT_EQ(data->TabZapasy.tableName().toLower(), QStringLiteral("zapast"));
    EXPECT_EQ(data->TabZapasy.field(QStringLiteral("KodDom")).asInt(), 7);

    // The mode is still on here. A low code takes the cursor back to Zapasy, so the table is
    // chosen for each code and not once for the mode.
    ASSERT_TRUE(data->JdiNaZapas(football));
    EXPECT_EQ(data->TabZapasy.tableName().toLower(), QStringLiteral("zapasy"));
}

TEST_F(ResultsTest, JdiNaZapasOnTheCurrentRowRunsNoStatement)
{
    const int m = addMatch(1, 1, 2, day(2024, 3, 1), 1, 0);
    ASSERT_TRUE(data->JdiNaZapas(m));
    // Counting starts after the first lookup, which may run statements to place the cursor; the
    // ten repeats must then be answered from the row already held.
    StatementCounter counter(db());
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(data->JdiNaZapas(m));
    EXPECT_EQ(counter.take(), 0);
    // A write through another cursor makes the row read again.
    setFields(db(), "Zapasy", "KodZapasu", m, {{"GoluDomaci", 4}});
    ASSERT_TRUE(data->JdiNaZapas(m));
    EXPECT_EQ(data->TabZapasy.field(QStringLiteral("GoluDomaci")).asInt(), 4);
}

TEST_F(ResultsTest, VratGolyZapasuOnlyForPlayedMatches)
{
    const int played = addMatch(1, 4, 5, day(2024, 3, 1), 3, 1);
    // Without the two goal arguments the match stays unplayed.
    const int open = addMatch(1, 4, 5, day(2024, 3, 9));
    int kd = 0, kh = 0, gd = 0, gh = 0;
    ASSERT_TRUE(data->VratGolyZapasu(0, 0, played, kd, kh, gd, gh));
    // The four results come back as home team, away team, home goals, away goals: teams 4 and 5,
    // score 3:1.
    EXPECT_EQ((std::vector<int>{kd, kh, gd, gh}), (std::vector<int>{4, 5, 3, 1}));
    EXPECT_FALSE(data->VratGolyZapasu(0, 0, open, kd, kh, gd, gh));
    EXPECT_FALSE(data->VratGolyZapasu(0, 0, 0, kd, kh, gd, gh));
}

// ---- table places --------------------------------------------------------------------------

class FinalPlaceTest : public ResultsTest {
protected:
    // The base SetUp must run first, because the season and the team are written into the database
    // it prepares.
    void SetUp() override
    {
        ResultsTest::SetUp();
        season = addSeason(301, QStringLiteral("Liga"));
        team = addTeam(QStringLiteral("Alfa"), season);
    }
    int season = 0, team = 0;
};

TEST_F(FinalPlaceTest, FinalPlaceText)
{
    // Nothing has marked the season's table as written or computed yet, so the answer is a dash
    // and not a place.
    EXPECT_EQ(data->VratPoradiTymuK(season, team), QStringLiteral("-"));
    setFields(db(), "Souteze", "Kod souteze", season, {{"ZapsanoPoradi", true}, {"SpoctenaTabulka", true}});
    // setFields finds a row by one field, but a team has a row in Tymy for each season it plays,
    // so this goes through the primary key of season and team.
    const auto misto = [&](int m) {
        zdb::Table t(&db(), QStringLiteral("Tymy"));
        t.open();
        ASSERT_TRUE(t.findKey({season, team}));
        t.edit();
        t.field(QStringLiteral("Misto")).setInt(m);
        ASSERT_TRUE(t.post());
    };
    misto(4);
    EXPECT_EQ(data->VratPoradiTymuK(season, team), QStringLiteral("4"));
    // Places 0 and 101 lie outside the accepted range and give an empty text. That differs from
    // the dash, which stands for a season without a table or a team without a row.
    for (int m : {0, 101}) {
        misto(m);
        EXPECT_EQ(data->VratPoradiTymuK(season, team), QString()) << m;
    }
    EXPECT_EQ(data->VratPoradiTymuK(season, team + 50), QStringLiteral("-"));
    EXPECT_EQ(data->VratPoradiTymuK(season + 50, team), QStringLiteral("-"));
}

// ---- levels, ladders, groups ---------------------------------------------------------------

TEST_F(ResultsTest, LeagueLevelsAndBestLadderPlace)
{
    const int liga = addLeague(QStringLiteral("Liga"), 301);
    const int first = addSeason(301, QStringLiteral("1. liga"), 2024, liga);
    const int second = addSeason(301, QStringLiteral("2. liga"), 2024, liga);
    const int cup = addSeason(301, QStringLiteral("Pohár"), 2024, liga);
    setFields(db(), "Souteze", "Kod souteze", first, {{"Uroven", 1}});
    setFields(db(), "Souteze", "Kod souteze", second, {{"Uroven", 2}});
    // The cup has the better level 1 but is marked as a cup. Team A plays both in it and in the
    // second league, so the checks below would change if cups counted as league levels.
    setFields(db(), "Souteze", "Kod souteze", cup, {{"Uroven", 1}, {"JePohar", true}});
    const int a = addTeam(QStringLiteral("A"), second);
    put(db(), "Tymy", {{"Soutez", cup}, {"KodTymu", a}});
    EXPECT_EQ(data->VratCisloLigy(a, 2024), QStringLiteral("II."));
    EXPECT_EQ(data->VratCisloLigy(a, 2023), QStringLiteral("-"));
    // The comparison is strict: A's level 2 is better than 3 but not better than 2. The level 1
    // cup does not help, and in 2023 the team has no season at all.
    EXPECT_TRUE(data->BylVLepsiSoutezi(liga, 2024, a, 3));
    EXPECT_FALSE(data->BylVLepsiSoutezi(liga, 2024, a, 2));
    EXPECT_FALSE(data->BylVLepsiSoutezi(liga, 2023, a, 3));

    // 11000 is the answer for a team without any ladder row; it is larger than the places used
    // here, so such a team compares as worse.
    EXPECT_EQ(data->NejlepsiUmisteni(0, a), 11000);
    put(db(), "Zebricek", {{"Serie", 1}, {"KodTymu", a}, {"Poradi", 12}});
    put(db(), "Zebricek", {{"Serie", 2}, {"KodTymu", a}, {"Poradi", 0}});
    put(db(), "Zebricek", {{"Serie", 3}, {"KodTymu", a}, {"Poradi", 5}});
    put(db(), "Zebricek", {{"Serie", 3}, {"KodTymu", a + 1}, {"Poradi", 1}});
    // Of A's places 12, 0 and 5 the smallest real one wins: 0 means no place and is skipped, and
    // the 1 belongs to another team.
    EXPECT_EQ(data->NejlepsiUmisteni(0, a), 5);
}

TEST_F(ResultsTest, GroupsAndTheirNames)
{
    const int s = addSeason(301, QStringLiteral("Liga"));
    const int g = put(db(), "Skupiny", {{"Soutez", s}, {"Skupina", QStringLiteral("Skupina A")}}, "Kod");
    put(db(), "SkupTymy", {{"KodSkupiny", g}, {"KodTymu", 9}});
    // Membership rests on the SkupTymy row alone; team 9 was never added to Tymy in this test.
    EXPECT_TRUE(data->TymVeSkupine(g, 9));
    EXPECT_FALSE(data->TymVeSkupine(g, 10));
    EXPECT_EQ(data->VratSkupinu(g), QStringLiteral("Skupina A"));
    EXPECT_EQ(data->VratSkupinu(g + 99), QString());
}

// ---- goals -----------------------------------------------------------------------------------

class GoalsTest : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        season = addSeason(301, QStringLiteral("Liga"));
        home = addTeam(QStringLiteral("Domácí"), season);
        away = addTeam(QStringLiteral("Hosté"), season);
    }
    // Puts one event row straight into Goly. `cas` is an encoded time as made by at(), or a
    // negative number for a goal without a time; `jak` is stored as a single byte.
    void goal(int match, int tym, int cas, int jak = 0, int strelec = 1)
    {
        put(db(), "Goly", {{"Zapas", match}, {"Tym", tym}, {"Cas", cas}, {"Strelec", strelec},
                           {"Jak", ByteVariant(static_cast<uint8_t>(jak))}, {"Soutez", season}});
    }
    // A minute takes 61 codes: the first for a minute without seconds (second -1), then one for
    // each second. So at(12, 30) is 12 * 61 + 31 = 763 and at(5, -1) is 305.
    static int at(int minute, int second) { return minute * 61 + second + 1; }
    int season = 0, home = 0, away = 0;
};

TEST_F(GoalsTest, KdoPrvniGolFromEvents)
{
    // Expected is 1 for home, 2 for away and 0 when the events do not decide. In the first case
    // both goals fall in minute 12, so codes 763 and 743 put the away goal first. In the third,
    // the untimed goal counts as minute 0, the same minute as 0:30, which leaves a tie.
    struct Case { const char* name; std::vector<std::pair<bool, int>> goals; int expected; };
    const Case cases[] = {
        {"timed by seconds", {{true, at(12, 30)}, {false, at(12, 10)}}, 2},
        {"home earlier", {{true, at(5, -1)}, {false, at(20, 0)}}, 1},
        {"untimed compared by minute", {{true, -1}, {false, at(0, 30)}}, 0},
        {"only away", {{false, at(70, -1)}}, 2},
        {"only home untimed", {{true, -2}}, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh match, and the score is always 2:2, so the answer can't come from
        // the final result.
        const int m = addMatch(season, home, away, day(2024, 3, 1), 2, 2);
        for (const auto& [domaci, cas] : c.goals)
            goal(m, domaci ? home : away, cas);
        EXPECT_EQ(data->KdoPrvniGol(m), c.expected) << c.name;
    }
    EXPECT_EQ(data->KdoPrvniGol(addMatch(season, home, away, day(2024, 3, 1))), -1);  // not played
    EXPECT_EQ(data->KdoPrvniGol(99999), -1);
}

TEST_F(GoalsTest, KdoPrvniGolWithoutEventsUsesScoreAndFirstPart)
{
    // Without events the score decides only if at most one side scored: 0:0 gives 0, 2:0 gives
    // home, 0:1 gives away.
    EXPECT_EQ(data->KdoPrvniGol(addMatch(season, home, away, day(2024, 3, 1), 0, 0)), 0);
    EXPECT_EQ(data->KdoPrvniGol(addMatch(season, home, away, day(2024, 3, 1), 2, 0)), 1);
    EXPECT_EQ(data->KdoPrvniGol(addMatch(season, home, away, day(2024, 3, 1), 0, 1)), 2);
    Ses().CurrentPartCount = 2;
    const int m10 = addMatch(season, home, away, day(2024, 3, 1), 2, 2);
    // A part's score is packed with the home goals in the high byte, so (1 << 8) | 0 is 1:0. Only
    // home scored in the first part, hence 1. The next match has 1:1 there, which leaves the order
    // unknown and gives -1.
    put(db(), "ROZSIR", {{"Zapas", m10}, {"Kod", QStringLiteral("1")}, {"Prvni", (1 << 8) | 0}, {"Druha", (1 << 8) | 2}});
    EXPECT_EQ(data->KdoPrvniGol(m10), 1);
    const int m11 = addMatch(season, home, away, day(2024, 3, 1), 2, 2);
    put(db(), "ROZSIR", {{"Zapas", m11}, {"Kod", QStringLiteral("1")}, {"Prvni", (1 << 8) | 1}, {"Druha", (1 << 8) | 1}});
    EXPECT_EQ(data->KdoPrvniGol(m11), -1);
}

TEST_F(GoalsTest, KdoPrvniGolOfTennisReadsTheFirstSet)
{
    const int t = addSeason(303, QStringLiteral("Turnaj"));
    const auto match = [&](std::initializer_list<uint8_t> sety) {
        // Writes the set codes one by one, with Pocet as both the next free place and the final
        // count. The match has no score, so the answer can only come from this blob.
        TVyslTenis v;
        for (uint8_t s : sety)
            v.Co[v.Pocet++] = s;
        const int m = addMatch(t, 1, 2, day(2024, 3, 1));
        setFields(db(), "Zapasy", "KodZapasu", m, {{"Koment", WriteMatchBlob(v, QString(), 0)}});
        return m;
    };
    // Home lost the second set here, yet the result is 1, because the first set alone is read.
    // With no sets stored there is nothing to tell and the result is -1.
    EXPECT_EQ(data->KdoPrvniGol(match({7, 133})), 1);   // 7-5, 2-6
    EXPECT_EQ(data->KdoPrvniGol(match({129})), 2);      // 4-6
    EXPECT_EQ(data->KdoPrvniGol(match({})), -1);
}

TEST_F(GoalsTest, GoalWindowBoundsAndConcededRuns)
{
    const int m = addMatch(season, home, away, day(2024, 3, 1), 1, 7);
    goal(m, away, at(46, -1));   // minute 46 without seconds: outside
    goal(m, away, at(46, 0));    // 46:00: outside
    goal(m, away, at(46, 1));    // inside
    goal(m, away, at(47, -1));   // inside
    goal(m, away, at(90, 0));    // inside
    goal(m, away, at(90, 1));    // outside
    goal(m, away, at(60, 0), 4); // kind 4 is no goal
    goal(m, home, at(50, 0));
    // The window runs from 46:01 to 90:00, which is codes 2808 to 5491. The away goals at 46:01,
    // 47. and 90:00 are inside; 46:00 is 2807 and 90:01 is 5492, each one step outside.
    EXPECT_EQ(data->PocetGoluDaliKdy(0, 0, m, 46, 90, away), 3);
    EXPECT_EQ(data->PocetGoluDaliKdy(0, 0, m, 46, 90, home), 1);

    // Both numbers go in and out: `ted` is the run without a conceded goal carried over from
    // earlier matches, `max` the longest run so far.
    int ted = 5, max = 3;
    bool vyhral = true;
    EXPECT_EQ(data->PocetGoluDostTym(0, season, m, home, true, 46, 90, ted, max, vyhral), 3);
    EXPECT_FALSE(vyhral);
    // Runs between the away goals inside the window (kind 4 included).
    const int lo = at(46, 0) + 1, hi = at(90, 0);
    // The first gap adds the carried 5 to a distance of 0. The others are 59, 794 and 1830 codes,
    // so max becomes 1830; the last goal falls on the window's end, which leaves ted at 0.
    const int gaps[] = {5 + at(46, 1) - lo, at(47, -1) - at(46, 1), at(60, 0) - at(47, -1), at(90, 0) - at(60, 0)};
    EXPECT_EQ(max, *std::max_element(std::begin(gaps), std::end(gaps)));
    EXPECT_EQ(ted, hi - at(90, 0));

    ted = 5;
    max = 3;
    // A team that does not play in the match gives -1 and must leave the carried runs as they
    // were.
    EXPECT_EQ(data->PocetGoluDostTym(0, season, m, away + 100, true, 46, 90, ted, max, vyhral), -1);
    EXPECT_EQ(ted, 5);
    EXPECT_EQ(max, 3);
    EXPECT_EQ(data->PocetGoluDostTym(0, season, m, away, true, 0, 45, ted, max, vyhral), 1);  // none in the window: total
    EXPECT_TRUE(vyhral);
}

TEST_F(GoalsTest, TopScorerWithAndWithoutMinutesSkipsOwnGoals)
{
    const int m = addMatch(season, home, away, day(2024, 3, 1), 3, 2);
    setFields(db(), "Souteze", "Kod souteze", season, {{"CoZadat", 1 << 8}, {"UpravaKdy", 100.0}});
    goal(m, home, -3, 0, 7);  // three untimed goals
    goal(m, home, -1, 0, 8);
    // Were these rows counted, four goals would beat scorer 7's three; the negative scorer code
    // keeps them out.
    goal(m, away, -4, 0, -2); // own goals count for nobody
    int golu = 0;
    EXPECT_EQ(data->NejStrelec(season, golu), 7);
    EXPECT_EQ(golu, 3);

    // With goal minutes the timed goals are counted; a changed UpravaKdy recomputes.
    goal(m, away, at(10, 0), 0, -2);
    goal(m, away, at(11, 0), 0, -2);
    goal(m, away, at(12, 0), 0, -2);
    goal(m, home, at(20, 0), 0, 9);
    goal(m, home, at(30, 0), 0, 9);
    goal(m, home, at(40, 0), 0, 8);
    // Only CoZadat changes. The stored NejStrel row is judged by UpravaKdy, still 100, so the old
    // answer 7 is returned although the way of counting is now different.
    setFields(db(), "Souteze", "Kod souteze", season, {{"CoZadat", (1 << 8) | (1 << 11)}});
    EXPECT_EQ(data->NejStrelec(season, golu), 7);  // the stored row still fits
    setFields(db(), "Souteze", "Kod souteze", season, {{"UpravaKdy", 101.0}});
    // The recount takes timed goals alone: scorer 9 has two, scorer 8 one, the three own goals are
    // skipped and scorer 7's untimed goals no longer count.
    EXPECT_EQ(data->NejStrelec(season, golu), 9);
    EXPECT_EQ(golu, 2);
    // A recount replaces the season's stored row instead of adding a second one.
    EXPECT_EQ(count(QStringLiteral("NejStrel"), QStringLiteral("Soutez = ?"), {season}), 1);

    setFields(db(), "Souteze", "Kod souteze", season, {{"CoZadat", 0}});
    EXPECT_EQ(data->NejStrelec(season, golu), 0);
}

// ---- play-off series --------------------------------------------------------------------------

TEST_F(GoalsTest, PlayOffStateAndSeriesLength)
{
    // Adds a finals match, marks it as play-off and stores extra time in the result byte and the
    // place in the blob. The place separates the series played in the same round.
    const auto playoff = [&](int d, int a, double datum, int gd, int gh, bool prodl, int misto) {
        const int m = addMatch(season, d, a, datum, gd, gh, KoloFinale);
        uint8_t r = 0;
        SetAfterExtraTime(r, prodl);
        setFields(db(), "Zapasy", "KodZapasu", m,
                  {{"PlayOff", true}, {"Vysledek", ByteVariant(r)}, {"Koment", WriteMatchBlob(TVyslTenis{}, QString(), misto)}});
        return m;
    };
    const int m1 = playoff(home, away, day(2024, 5, 1), 2, 1, false, 1);
    playoff(away, home, day(2024, 5, 3), 1, 0, true, 1);
    const int m3 = playoff(home, away, day(2024, 5, 5), 3, 0, false, 1);
    addMatch(season, home, away, day(2024, 4, 1), 5, 0, KoloFinale);  // not a play-off match

    QString stav, minule;
    data->VratStavPlayOff(season, m3, stav, minule);
    // Seen from the home team of the match asked about: it won 2:1 and 3:0 and lost the second,
    // stored as 1:0 for the other side and so shown as 0:1. D is at home, V away, + after extra
    // time. The unmarked 5:0 would have made it 3:1.
    EXPECT_EQ(stav, QStringLiteral("2:1"));
    EXPECT_EQ(minule, QStringLiteral("2:1 D, 0:1+ V, 3:0 D"));
    data->VratStavPlayOff(season, m1, stav, minule);
    // Asking from the first match gives the same state, so later matches of the series are counted
    // too.
    EXPECT_EQ(stav, QStringLiteral("2:1"));

    // The answer is the larger number of wins in a series of that place: two for home now, then
    // three for the other team after its two further wins. No series was played for place 2, hence
    // 0.
    EXPECT_EQ(data->NaKolikZapasu(season, KoloFinale, 1), 2);
    EXPECT_EQ(data->NaKolikZapasu(season, KoloFinale, 2), 0);
    playoff(away, home, day(2024, 5, 7), 4, 0, false, 1);
    playoff(away, home, day(2024, 5, 9), 4, 0, false, 1);
    EXPECT_EQ(data->NaKolikZapasu(season, KoloFinale, 1), 3);  // the remembered answer went stale

    const int kolo = addMatch(season, home, away, day(2024, 3, 1), 1, 0, 3);
    data->VratStavPlayOff(season, kolo, stav, minule);
    // Both texts still held the series before this call, so a match outside the play-off has to
    // clear them.
    EXPECT_TRUE(stav.isEmpty() && minule.isEmpty());
}
