// The result-series engine: what one match counts for each team and view, part scores, extra
// time, the first goal, passes and dates, the filters of a run over all competitions, the
// handicap-only cache, byte counters, the user's stop and bad input.
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/Progress.h"
#include "store/DataVse.h"
#include "store/SerieTypes.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "support/TestData.h"
#include "store/Session.h"

namespace {

// Fixture with one season of sport 301, home team A and team B, and a clock fixed at noon on 1
// June 2024. A test enters matches, sets okno, starts a run and reads the counts from the
// session's TeamSeriesList, which outlives the run.
class SerieEngineTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        clock = std::make_unique<ztext::FixedClock>(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
        // The session is shared state, so its part count and minutes are kept here and put back in
        // TearDown; otherwise a change made during a run could reach other tests.
        savedParts = Ses().CurrentPartCount;
        savedMinutes = Ses().CurrentPartMinutes;
        // The engine takes the number of parts from the sport.
        db().exec(QStringLiteral("UPDATE SPORTY SET Casti = ? WHERE Kod = 301"), {parts});
        season = addSeason(301, QStringLiteral("Liga 2023"), 2023);
        a = addTeam(QStringLiteral("A"), season);
        b = addTeam(QStringLiteral("B"), season);
        okno.Sport = 301;
    }
    void TearDown() override
    {
        // The session holds the list by a raw pointer, and tests put their own lists there.
        // Deleting null is harmless, and the reset to null keeps a later run from reading a freed
        // list.
        delete Ses().TeamSeriesList;
        Ses().TeamSeriesList = nullptr;
        Ses().CurrentPartCount = savedParts;
        Ses().CurrentPartMinutes = savedMinutes;
        clock.reset();
        DataTest::TearDown();
    }

    // One competition, the whole match, from the first day on.
    TSerieVysledek runSeason(int kod, int minula = 0, bool prodlJakoRemiza = false, bool jenHand = false)
    {
        // okno and mezGoluH are read at the time of the call, so a test changes them before the
        // run. The fourth argument is true here and false in runAll, and both dates stay 0.
        return data->SpoctiVyslSouteze(okno, 1, false, true, kod, 0, mezGoluH, minula, 0, 0, jenHand,
                                       prodlJakoRemiza, false, false);
    }
    // Every competition between the dates (KodSouteze 0: every team, negative: a sport).
    TSerieVysledek runAll(int kodSouteze, int odDat, int doDat, bool neNeLigy = false)
    {
        return data->SpoctiVyslSouteze(okno, 1, false, false, kodSouteze, 0, mezGoluH, 0, odDat, doDat, false,
                                       false, neNeLigy, false);
    }
    // Moves the list to the team's record and returns the list itself, not a copy. A reference
    // from team(a) therefore shows B's numbers once team(b) has been called, so finish reading one
    // team before asking for the next.
    TTymSerie& team(int kod)
    {
        EXPECT_TRUE(Ses().TeamSeriesList && data->JeTamTym(Ses().TeamSeriesList->SoutezeZvlast(), kod, season)) << kod;
        return *Ses().TeamSeriesList;
    }
    void setExtraTime(int match)
    {
        // The flag is set through the table because SetAfterExtraTime works on a field of the open
        // row. The row must be located and in edit mode first, and post stores the change.
        zdb::Table t(&db(), QStringLiteral("Zapasy"));
        t.open();
        ASSERT_TRUE(t.locate(QStringLiteral("KodZapasu"), {match}));
        t.edit();
        SetAfterExtraTime(t.field(QStringLiteral("Vysledek")), true);
        t.post();
    }
    void partRow(int match, int p1h, int p1a, int p2h, int p2a)
    {
        // Each part is one number with the home goals in the high byte: 0:2 is stored as 2, 1:0 as
        // 256.
        put(db(), "ROZSIR", {{"Zapas", match}, {"Kod", QStringLiteral("1")}, {"Prvni", p1h * 256 + p1a},
                             {"Druha", p2h * 256 + p2a}});
    }
    // n home wins of A over B 1:0 from the day on, perDay matches a day.
    void homeWins(int n, double from, int perDay)
    {
        // One transaction holds all the inserts. The integer division i / perDay puts matches 0 to
        // 3 on the first day when perDay is 4. Match codes start at 1000 on each call, so a second
        // call in the same database would repeat them.
        zdb::Transaction tx(db());
        for (int i = 0; i < n; ++i)
            data->DBZon.exec(QStringLiteral("INSERT INTO Zapasy (KodZapasu, Cas, Datum, Soutez, KodDom, KodHos, "
                                            "GoluDomaci, GoluHoste, Odehrano) VALUES (?, 0, ?, ?, ?, ?, 1, 0, 1)"),
                             {1000 + i, from + i / perDay, season, a, b});
        tx.commit();
    }
    // Index 0 counts all matches, 1 those at home and 2 those away. The same view numbers go to
    // count, run and longest.
    static std::vector<int> zapasu(const TTymSerie& t) { return {t.Zapasu[0], t.Zapasu[1], t.Zapasu[2]}; }
    static std::vector<int> chybi(const int32_t (&c)[3]) { return {c[0], c[1], c[2]}; }

    std::unique_ptr<ztext::FixedClock> clock;
    uint8_t savedParts = 0, savedMinutes = 0;
    int parts = 2;
    int mezGoluH = 3;
    int season = 0, a = 0, b = 0;
    TSerieParams okno;
};

}  // namespace

TEST_F(SerieEngineTest, OneLostMatchCountsEverySeriesOfTheLoser)
{
    addMatch(season, a, b, day(2024, 5, 1), 0, 3);
    // A prepared record keeps the lines outside the sport's range.
    okno.CBZeVsech = 1;
    okno.CBZeVsechVisible = true;
    // Only A is prepared, yet B has a record after this run of one competition. In a runAll with a
    // positive code, teams that were not prepared are left out instead.
    Ses().TeamSeriesList = new TTymSerie(false);
    Ses().TeamSeriesList->Append();
    Ses().TeamSeriesList->Kod = a;
    Ses().TeamSeriesList->PresneG[9].B[0] = 77;
    Ses().TeamSeriesList->PresneG[-2].B[0] = 78;
    Ses().TeamSeriesList->Post();
    runSeason(season);

    TTymSerie& t = team(a);
    EXPECT_EQ(zapasu(t), (std::vector<int>{1, 1, 0}));
    for (int v : {0, 1}) {
        for (const TPoleSerie* hit : {&t.Proher, &t.NeVyher, &t.NeRemiz, &t.PresneG[3], &t.Lichy, &t.G34,
                                      &t.NeDaliGol, &t.DostaliGol, &t.H10, &t.H20}) {
            EXPECT_EQ(hit->count(v), 1);
            EXPECT_EQ(hit->run(v), 1);
            EXPECT_EQ(hit->longest(v), 1);
        }
        for (const TPoleSerie* miss : {&t.Vyher, &t.Remiz, &t.NeProher, &t.Sudy, &t.HP1, &t.PrvniGol, &t.DaliGol})
            EXPECT_EQ(miss->count(v), 0);
        for (int n = -1; n <= 8; ++n) {
            EXPECT_EQ(t.NadGolu[n].count(v), n <= 2 ? 1 : 0) << n;
            EXPECT_EQ(t.PodGolu[n].count(v), n >= 3 ? 1 : 0) << n;
            EXPECT_EQ(t.PresneG[n].count(v), n == 3 ? 1 : 0) << n;
        }
    }
    EXPECT_EQ(t.Proher.count(2), 0);
    EXPECT_EQ(t.PresneG[9].B[0], 77);
    EXPECT_EQ(t.PresneG[-2].B[0], 78);
    EXPECT_EQ(t.PodGolu[9].count(0), 0);
    // The match has neither a ROZSIR row nor Goly rows, so it is reported as lacking both part
    // scores and scorers, in the total and at home.
    EXPECT_EQ(chybi(t.ChybiCastiHry), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(chybi(t.ChybiStrelci), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(t.Dali[0], 0);
    EXPECT_EQ(t.Dostali[0], 3);
    // The goal sums lie in blocks of seven, one block a view: slot 0 is the total of all matches,
    // 7 at home, 14 away. B's three away goals are therefore in Dali[14] below.
    EXPECT_EQ(t.Dostali[7], 3);

    TTymSerie& u = team(b);
    EXPECT_EQ(zapasu(u), (std::vector<int>{1, 0, 1}));
    for (int v : {0, 2})
        for (const TPoleSerie* hit : {&u.Vyher, &u.H01, &u.H02, &u.DaliGol, &u.NeDostaliGol})
            EXPECT_EQ(hit->count(v), 1);
    EXPECT_EQ(u.Vyher.count(1), 0);
    EXPECT_EQ(u.Dali[14], 3);
}

TEST_F(SerieEngineTest, PartScoresOfATwoPartMatch)
{
    const int m = addMatch(season, a, b, day(2024, 5, 1), 0, 3);
    partRow(m, 0, 1, 0, 2);
    runSeason(season);
    TTymSerie& t = team(a);
    EXPECT_EQ(chybi(t.ChybiCastiHry), (std::vector<int>{0, 0, 0}));
    for (int k : {1, 2}) {
        EXPECT_EQ(t.CastProhra.count(0, k), 1);
        EXPECT_EQ(t.CastNeVyhra.count(1, k), 1);
        EXPECT_EQ(t.CastVyhra.count(0, k), 0);
    }
    // The sport has two parts, so the third has nothing to count.
    EXPECT_EQ(t.CastProhra.count(0, 3), 0);
    // The same part scores fall differently for the two teams: A, who lost both parts, gets PolHH,
    // and B, who won both, gets PolDD.
    EXPECT_EQ(t.PolHH.count(0), 1);
    EXPECT_EQ(t.PZHH.count(1), 1);
    EXPECT_EQ(t.Dvojita2.count(0), 1);
    EXPECT_EQ(t.DvojitaNe1.count(0), 1);
    EXPECT_EQ(t.Dvojita1.count(0), 0);
    // Slots 1 and 2 hold the goals of each part, 1 and 2, which add up to the 3 in slot 0.
    EXPECT_EQ(t.Dostali[1], 1);
    EXPECT_EQ(t.Dostali[2], 2);
    TTymSerie& u = team(b);
    EXPECT_EQ(u.PolDD.count(0), 1);
    EXPECT_EQ(u.PolHH.count(0), 0);

    // Compared by goal sums, more goals after the break is PolHH for both.
    okno.CBViceGolu = true;
    // A new run replaces the old counts instead of adding to them: A's PolHH is 1 again, not 2,
    // and B's PolDD drops to 0. The parts had 1 and 2 goals.
    runSeason(season);
    EXPECT_EQ(team(a).PolHH.count(0), 1);
    EXPECT_EQ(team(b).PolHH.count(2), 1);
    EXPECT_EQ(team(b).PolDD.count(0), 0);
}

TEST_F(SerieEngineTest, PartScoresAboveTheFinalScoreAreMissingParts)
{
    const int m = addMatch(season, a, b, day(2024, 5, 1), 0, 3);
    // The parts add up to 0:4 against a final 0:3. Such a row is treated like a missing one, so
    // the part series stay empty while the series of the final score still count the match.
    partRow(m, 0, 2, 0, 2);
    runSeason(season);
    TTymSerie& t = team(a);
    EXPECT_EQ(chybi(t.ChybiCastiHry), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(t.CastProhra.count(0, 1), 0);
    EXPECT_EQ(t.PolHH.count(0), 0);
    EXPECT_EQ(t.PresneG[3].count(0), 1);  // counted by the final score
}

TEST_F(SerieEngineTest, ExtraTimeAsADraw)
{
    const int m = addMatch(season, a, b, day(2024, 5, 1), 3, 2);
    setExtraTime(m);
    // The winner's extra goal is taken off, so 3:2 counts as 2:2: a draw for both teams and four
    // goals in all.
    runSeason(season, 0, true);
    EXPECT_EQ(team(a).Remiz.count(0), 1);
    EXPECT_EQ(team(a).PresneG[4].count(0), 1);
    EXPECT_EQ(team(b).Remiz.count(0), 1);
    EXPECT_EQ(team(b).H20.count(0), 0);
    // Without the option the score stays 3:2, with a winner, a loser and five goals.
    runSeason(season, 0, false);
    EXPECT_EQ(team(a).Vyher.count(0), 1);
    EXPECT_EQ(team(a).PresneG[5].count(0), 1);
    EXPECT_EQ(team(b).Proher.count(0), 1);
}

TEST_F(SerieEngineTest, FirstGoal)
{
    const int c = addTeam(QStringLiteral("C"));
    // The rows name teams by 1, 2 and 3 because the real codes exist only at run time. A time of
    // -1 means no time: in the first case B's untimed row must not beat A's goal at 100.
    struct Case {
        const char* name;
        int gd, gh;
        std::vector<std::pair<int, int>> rows;  // (Cas, team: 1 A, 2 B, 3 C)
        int aHits, bHits, missing;
    };
    const Case cases[] = {
        {"earliest timed row", 1, 1, {{-1, 2}, {200, 2}, {100, 1}}, 1, 0, 0},
        {"same second, two teams", 1, 1, {{100, 2}, {100, 1}}, 0, 0, 1},
        {"same second, one team", 2, 0, {{100, 1}, {100, 1}}, 1, 0, 0},
        {"no rows, no goals", 0, 0, {}, 0, 0, 0},
        {"no rows, goals", 1, 0, {}, 0, 0, 1},
        {"untimed rows only", 1, 0, {{-1, 1}}, 0, 0, 1},
        {"a third team's row", 0, 1, {{50, 3}, {90, 2}}, 0, 1, 0},
    };
    for (const Case& k : cases) {
        // Matches and goals are cleared for each case, so that the counts come from a single
        // match.
        data->DBZon.exec(QStringLiteral("DELETE FROM Zapasy"));
        data->DBZon.exec(QStringLiteral("DELETE FROM Goly"));
        const int m = addMatch(season, a, b, day(2024, 5, 1), k.gd, k.gh);
        for (const auto& [cas, who] : k.rows)
            put(db(), "Goly", {{"Zapas", m}, {"Cas", cas}, {"Tym", who == 1 ? a : who == 2 ? b : c}});
        runSeason(season);
        EXPECT_EQ(team(a).PrvniGol.count(0), k.aHits) << k.name;
        EXPECT_EQ(team(a).ChybiStrelci[0], k.missing) << k.name;
        EXPECT_EQ(team(b).PrvniGol.count(0), k.bHits) << k.name;
        // A match whose first scorer cannot be told counts as missing for both teams, for B in the
        // away view. A goalless match has no first goal and is not missing one.
        EXPECT_EQ(team(b).ChybiStrelci[2], k.missing) << k.name;
    }
}

TEST_F(SerieEngineTest, ThePreviousSeasonIsCountedFirst)
{
    const int previous = addSeason(301, QStringLiteral("Liga 2022"), 2022);
    addMatch(previous, a, b, day(2023, 5, 1), 0, 1);
    addMatch(season, a, b, day(2023, 9, 1), 1, 0);
    addMatch(season, b, a, day(2023, 10, 1), 0, 1);
    // The order shows in the runs: the old loss comes first, then two wins, so the current winning
    // run is 2 and the losing run is 0, although one loss is counted. With the old season last,
    // the loss would end the winning run.
    runSeason(season, previous);
    TTymSerie& t = team(a);
    EXPECT_EQ(t.Zapasu[0], 3);
    EXPECT_EQ(t.Vyher.run(0), 2);
    EXPECT_EQ(t.Proher.run(0), 0);
    EXPECT_EQ(t.Proher.count(0), 1);
    EXPECT_EQ(t.Vyher.run(2), 1);
}

TEST_F(SerieEngineTest, DatesOfARunOverAllCompetitions)
{
    addMatch(season, a, b, day(2020, 5, 1), 1, 0);
    addMatch(season, a, b, day(2024, 5, 1), 1, 0);
    addMatch(season, a, b, day(2024, 6, 1), 1, 0);   // today
    addMatch(season, b, a, day(2024, 6, 2), 1, 0);   // tomorrow, though entered as played
    addMatch(season, b, a, day(2024, 7, 1), 1, 0);
    // OdDat 0: everything up to today.
    runAll(0, 0, 0);
    EXPECT_EQ(team(a).Zapasu[0], 3);
    // A later DoDat does not reach past today.
    runAll(0, static_cast<int>(day(2024, 1, 1)), static_cast<int>(day(2025, 1, 1)));
    EXPECT_EQ(team(a).Zapasu[0], 2);
    // A loses both matches dated after today, so a loss here would mean that the end date had let
    // one of them in.
    EXPECT_EQ(team(a).Proher.count(0), 0);
    // Both end dates belong to the range: the same day twice still finds the match of that day.
    runAll(0, static_cast<int>(day(2020, 5, 1)), static_cast<int>(day(2020, 5, 1)));
    EXPECT_EQ(team(a).Zapasu[0], 1);
}

TEST_F(SerieEngineTest, FiltersOfARunOverAllCompetitions)
{
    const int d = static_cast<int>(day(2024, 5, 1));
    const int hokej = addSeason(302, QStringLiteral("Extraliga"), 2023);
    const int pohar = addSeason(301, QStringLiteral("Pohár"), 2023);
    data->DBZon.exec(QStringLiteral("UPDATE Souteze SET JePohar = 1 WHERE \"Kod souteze\" = ?"), {pohar});
    const int c = addTeam(QStringLiteral("C"), season);
    addMatch(season, a, b, d, 1, 0);
    addMatch(hokej, a, b, d, 1, 0);
    addMatch(pohar, a, b, d, 1, 0);
    addMatch(season, a, b, d);  // not played

    runAll(0, d, d);
    // The three are the league, the hockey season and the cup. Choosing sport 301 drops the hockey
    // match, and neNeLigy then drops the cup, leaving the league alone.
    EXPECT_EQ(team(a).Zapasu[0], 3);
    runAll(-301, d, d);
    EXPECT_EQ(team(a).Zapasu[0], 2);
    runAll(-301, d, d, true);
    EXPECT_EQ(team(a).Zapasu[0], 1);
    EXPECT_EQ(Ses().TeamSeriesList->Soutez, season);

    // Two chosen teams: matches without either of them are left out.
    addMatch(season, c, b, d, 2, 2);
    okno.DvaTymy = true;
    // Naming C twice leaves its one match with B. B is counted as the opponent, while A, present
    // in the previous run, has no record any more.
    okno.Tym1 = c;
    okno.Tym2 = c;
    runAll(0, d, d);
    EXPECT_FALSE(data->JeTamTym(false, a, 0));
    EXPECT_EQ(team(c).Zapasu[0], 1);
    EXPECT_EQ(team(b).Zapasu[0], 1);
    okno.DvaTymy = false;

    // Only the prepared teams count; those without a counted match leave the list.
    const int e = addTeam(QStringLiteral("E"));
    delete Ses().TeamSeriesList;
    Ses().TeamSeriesList = new TTymSerie(false);
    for (int k : {a, e}) {
        Ses().TeamSeriesList->Append();
        Ses().TeamSeriesList->Kod = k;
        Ses().TeamSeriesList->Post();
    }
    // The positive code makes the run keep to the teams in the list, but does not narrow the
    // matches to that season: A still gets 3, from the league, the hockey season and the cup. E
    // played none of them and is removed.
    runAll(season, d, d);
    EXPECT_EQ(Ses().TeamSeriesList->RecordCount(), 1);
    EXPECT_TRUE(data->JeTamTym(false, a, 0));
    EXPECT_EQ(Ses().TeamSeriesList->Zapasu[0], 3);
}

TEST_F(SerieEngineTest, TennisBarAndPrizeMoney)
{
    const int d = static_cast<int>(day(2024, 5, 1));
    auto tournament = [&](const char* name, int povrch, int dotace, int liga) {
        const int s = addSeason(303, QString::fromLatin1(name), 2024);
        data->DBZon.exec(QStringLiteral("UPDATE Souteze SET KPovrch = ?, Dotace = ?, Liga = ? WHERE \"Kod souteze\" = ?"),
                         {povrch, dotace, liga, s});
        addMatch(s, a, b, d, 2, 0);
        return s;
    };
    tournament("Clay Open", 2, 500, 1);
    tournament("Hard Open", 4, 100, 1);
    // This one has the same surface, prize money and Liga as Hard Open, so only the name can mark
    // it as a qualification.
    tournament("Hard Open Q 1", 4, 100, 1);
    tournament("Doubles", 4, 500, 2724);
    okno.BarNastaveniVisible = true;
    for (bool& x : okno.CBNastaveni)
        x = true;
    okno.CBNastaveni[4] = false;  // no qualifications
    // This flag works the other way round from flags 0 and 4: true leaves the matches out.
    okno.CBNastaveni[7] = true;   // no doubles
    runAll(-303, d, d);
    // Clay Open and Hard Open remain. Without clay only Hard Open is left.
    EXPECT_EQ(team(a).Zapasu[0], 2);
    okno.CBNastaveni[0] = false;  // no clay
    runAll(-303, d, d);
    EXPECT_EQ(team(a).Zapasu[0], 1);
    okno.CBNastaveni[0] = true;
    okno.CBDotace = true;
    okno.DotOd = 200;
    okno.DotDo = 1000;
    // With clay allowed again, the range 200 to 1000 keeps Clay Open with 500 and drops Hard Open
    // with 100. Doubles also has 500 but is still shut out by flag 7.
    runAll(-303, d, d);
    EXPECT_EQ(team(a).Zapasu[0], 1);
    EXPECT_EQ(team(a).Dali[0], 2);
}

TEST_F(SerieEngineTest, HandicapRefreshWithTheSameParametersRunsNothing)
{
    addMatch(season, a, b, day(2024, 5, 1), 2, 0);
    runSeason(season, 0, false, true);
    EXPECT_EQ(team(a).H01.count(0), 1);
    EXPECT_EQ(team(a).Vyher.count(0), 0);  // only the handicaps
    // The false value 42 goes into A's record, where team(a) left the list, and Post stores it. If
    // the next run counted anything, it would overwrite the 42; a changed mezGoluH does bring the
    // real 1 back.
    Ses().TeamSeriesList->Zapasu[0] = 42;
    Ses().TeamSeriesList->Post();
    runSeason(season, 0, false, true);
    EXPECT_EQ(team(a).Zapasu[0], 42);
    mezGoluH = 2;
    runSeason(season, 0, false, true);
    EXPECT_EQ(team(a).Zapasu[0], 1);
    EXPECT_EQ(team(a).H02.count(0), 1);
}

TEST_F(SerieEngineTest, ByteCountersStopAt255)
{
    homeWins(300, day(2023, 1, 1), 1);
    runSeason(season);
    TTymSerie& t = team(a);
    EXPECT_EQ(t.Zapasu[0], 300);
    // The series counters stop at 255 instead of wrapping round to 44, while the numbers of
    // matches and goals go on to 300.
    EXPECT_EQ(t.Vyher.count(0), 255);
    EXPECT_EQ(t.Vyher.run(1), 255);
    EXPECT_EQ(t.Vyher.longest(0), 255);
    EXPECT_EQ(t.Dali[0], 300);
    data->PresunTymSerieSoutez();
    ASSERT_TRUE(Ses().CompetitionSeriesList->FindKey({season}));
    // The competition counts each match once, so it has 300 and not the 600 that the two teams'
    // records would add up to.
    EXPECT_EQ(Ses().CompetitionSeriesList->Zapasu[0], 300);
    // TearDown frees only the team list, so the test has to release this one itself.
    delete Ses().CompetitionSeriesList;
    Ses().CompetitionSeriesList = nullptr;
}

namespace {

// Stops the run at its second look.
class StopSecond : public IProgress {
public:
    void setTexts(const QString& c, const QString& t1, const QString&, int max1, int) override
    {
        caption = c;
        text1 = t1;
        max = max1;
    }
    void setValues(int, int) override {}
    // The first look answers no and the second yes, which stops the run partway and not before it
    // begins.
    bool interrupted() override { return ++looks >= 2; }
    QString caption, text1;
    int max = 0, looks = 0;
};

}  // namespace

TEST_F(SerieEngineTest, TheUsersStopKeepsWhatWasCounted)
{
    homeWins(100, day(2024, 1, 1), 4);
    StopSecond stop;
    // okno keeps only a pointer, so the object must live until the run has ended.
    okno.Prubeh = &stop;
    const TSerieVysledek r = runAll(0, static_cast<int>(day(2024, 1, 1)), static_cast<int>(day(2024, 5, 1)));
    EXPECT_TRUE(r.Preruseno);
    EXPECT_EQ(stop.caption, QStringLiteral("Analýza"));
    EXPECT_EQ(stop.text1, QStringLiteral("Průběh"));
    // The progress range is measured in days, not matches: 121 from 1 January to 1 May.
    EXPECT_EQ(stop.max, static_cast<int>(day(2024, 5, 1) - day(2024, 1, 1)));
    // How far the run gets depends on when it looks for a stop, so the test only asks for some of
    // the 100 matches but not all.
    EXPECT_GT(team(a).Zapasu[0], 0);
    EXPECT_LT(team(a).Zapasu[0], 100);
}

TEST_F(SerieEngineTest, BadInput)
{
    addMatch(season, a, b, day(2024, 5, 1), 1, 0);
    // A list keyed the other way is made again.
    Ses().TeamSeriesList = new TTymSerie(true);
    okno.BDoJedneChecked = true;  // checked but hidden: one record per team
    runSeason(season);
    EXPECT_FALSE(Ses().TeamSeriesList->SoutezeZvlast());
    EXPECT_EQ(Ses().TeamSeriesList->RecordCount(), 2);
    okno.BDoJedneVisible = true;
    runSeason(season);
    // Once the option is visible too, the list is made again with the competition in its key, so a
    // record is found by team and season together.
    EXPECT_TRUE(Ses().TeamSeriesList->SoutezeZvlast());
    EXPECT_TRUE(data->JeTamTym(true, a, season));
    // An unknown season counts nothing.
    runSeason(98765);
    // The list still exists after such a run but is empty, so the two records of the previous run
    // are gone.
    EXPECT_EQ(Ses().TeamSeriesList->RecordCount(), 0);
}
