// The players tables over generated data: 10 seasons of a league of 18 teams (306 matches a
// season), each match with 28 line-up rows and 3 goals. The all-time points table and the
// goalkeepers table beside one SQL aggregate per table over the same seasons (goals and
// appearances per player; appearances and goals conceded per goalkeeper). Both sides must list
// the same players. Prints the ratios.
#include "BenchData.h"
#include "BenchRatio.h"
#include "domain/standings/PorstrelVypocet.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <random>

namespace {

// A season is 18 * 17 = 306 matches, so ten seasons give 3,060 matches, 85,680 line-up rows and
// 9,180 goals. PlayersPerTeam has to stay at 100 or below, because player codes are built as team
// * 100 + index and would otherwise run into the next team's codes.
constexpr int Seasons = 10, Teams = 18, PlayersPerTeam = 25, FirstYear = 2015;

struct Fixture {
    BenchDataFolder folder;
    // Bound to a member of folder, so it has to stay declared after folder: members are
    // initialised in the order of declaration.
    TData& data = folder.data;
    int lastSeason = 0;
    long long lineups = 0, goals = 0;

    // Fills the tables through the raw SQLite handle with prepared statements inside one
    // transaction, then compares the row counts with the counters kept by the loops. The generator
    // has a fixed seed, so each run measures the same rows.
    Fixture()
    {
        sqlite3* h = data.DBZon.handle();
        auto exec = [h](const char* sql) { benchExec(h, sql); };
        // The caller owns the returned statement; the seven made here are finalized together
        // before the COMMIT.
        auto prep = [h](const char* sql) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
                benchFail("%s: %s", sql, sqlite3_errmsg(h));
            return st;
        };
        // One transaction around the whole load; without it SQLite would commit after each insert,
        // and the set-up would take far longer.
        exec("BEGIN");
        exec("INSERT INTO SPORTY (Kod, Sport, Doba, Casti, Tipovat, Remiza) VALUES (1, 'Fotbal', 90, 2, 1, 1)");
        exec("INSERT INTO LIGY (\"Kod ligy\", Liga, KodSportu, Seskupeni) VALUES (1, 'Liga', 1, 1)");
        exec("INSERT INTO Posty (Kod, Sport, Post, Zkratka, Poradi) VALUES (1, 1, 'Brankář', 'B', 1)");
        sqlite3_stmt* team = prep("INSERT INTO TYMSESK (Kod, TYM, Seskupeni, Aktivni) VALUES (?, ?, 1, 1)");
        for (int t = 1; t <= Teams; ++t) {
            sqlite3_bind_int(team, 1, t);
            const QByteArray name = QStringLiteral("Tým %1").arg(t).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text. Bindings outlive sqlite3_reset, so a
            // plain pointer would be left dangling once name goes out of scope at the end of the
            // pass.
            sqlite3_bind_text(team, 2, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(team);
            sqlite3_reset(team);
        }
        sqlite3_stmt* player =
            prep("INSERT INTO HRACI (Kod, Prijmeni, Jmeno, KodTymu, KPost, KodSport, Narodnost) VALUES (?, ?, 'Jan', ?, ?, 1, 1)");
        for (int t = 1; t <= Teams; ++t)
            for (int i = 0; i < PlayersPerTeam; ++i) {
                // Team 3 gets the codes 300 to 324. The line-up and goal loops below work out
                // player codes by the same formula instead of looking them up, so the three places
                // must change together.
                const int kod = t * 100 + i;
                sqlite3_bind_int(player, 1, kod);
                const QByteArray name = QStringLiteral("Hráč %1").arg(kod).toUtf8();
                sqlite3_bind_text(player, 2, name.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(player, 3, t);
                // Index 0 of a team is its goalkeeper, with the post 'Brankář' inserted above as
                // code 1; the other 24 players get post 0.
                sqlite3_bind_int(player, 4, i == 0 ? 1 : 0);
                sqlite3_step(player);
                sqlite3_reset(player);
            }
        sqlite3_stmt* season = prep(
            "INSERT INTO Souteze (\"Kod souteze\", Nazev, Liga, Sout, KodSport, Sezona, CoZadat, JeKval, Prostredi) "
            "VALUES (?, ?, 1, 1, 1, ?, 6, ?, 1)");
        sqlite3_stmt* inTeams = prep("INSERT INTO Tymy (Soutez, KodTymu) VALUES (?, ?)");
        sqlite3_stmt* match = prep(
            "INSERT INTO Zapasy (KodZapasu, Soutez, KodDom, KodHos, Datum, Cas, Kolo, Odehrano, GoluDomaci, GoluHoste) "
            "VALUES (?, ?, ?, ?, ?, 0.6, ?, 1, ?, ?)");
        sqlite3_stmt* lineup = prep(
            "INSERT INTO SESTAVY (Kod, Zapas, Pozice, Hrac, Tym, Soutez, Datum, Cas, Karty) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        sqlite3_stmt* goal = prep(
            "INSERT INTO Goly (Kod, Zapas, Cas, Jak, Tym, Strelec, As1, As2, Soutez, Datum) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?)");
        std::mt19937 rng(7);
        int matchCode = 0, lineupCode = 0, goalCode = 0;
        for (int s = 1; s <= Seasons; ++s) {
            const int year = FirstYear + s - 1;
            sqlite3_bind_int(season, 1, s);
            const QByteArray name = QStringLiteral("Liga %1").arg(year).toUtf8();
            sqlite3_bind_text(season, 2, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(season, 3, year);
            // Packs 90 from bit 5 up and 2 from bit 2 up: 2880 + 8 = 2888. The same 90 and 2 were
            // given to the sport as Doba and Casti.
            sqlite3_bind_int(season, 4, (90 << 5) | (2 << 2));
            sqlite3_step(season);
            sqlite3_reset(season);
            for (int t = 1; t <= Teams; ++t) {
                sqlite3_bind_int(inTeams, 1, s);
                sqlite3_bind_int(inTeams, 2, t);
                sqlite3_step(inTeams);
                sqlite3_reset(inTeams);
            }
            // Dates are stored as days since 30 December 1899, so 1 August 2015 becomes 42217.
            const double start = QDate(1899, 12, 30).daysTo(QDate(year, 8, 1));
            // Counts the matches of the season, from 1 to 306, and not the rounds. The round and
            // the day come from kolo / 9 in whole numbers: matches 1 to 8 fall in round 1 on the
            // first day, 9 to 17 in round 2 a day later, and match 306 alone in round 35.
            int kolo = 0;
            // Every ordered pair of different teams meets once, so two teams play each other twice
            // a season, once on each ground.
            for (int d = 1; d <= Teams; ++d)
                for (int a = 1; a <= Teams; ++a) {
                    if (a == d)
                        continue;
                    ++kolo;
                    // gd is 0, 1 or 2 and gh makes it up to three, so the score is 0:3, 1:2 or 2:1
                    // and never a draw.
                    const int gd = static_cast<int>(rng() % 3), gh = 3 - gd;  // 3 goals a match
                    // The code runs on across the seasons, which keeps KodZapasu unique in the
                    // whole table.
                    const int z = ++matchCode;
                    const double datum = start + kolo / 9;
                    sqlite3_bind_int(match, 1, z);
                    sqlite3_bind_int(match, 2, s);
                    sqlite3_bind_int(match, 3, d);
                    sqlite3_bind_int(match, 4, a);
                    sqlite3_bind_double(match, 5, datum);
                    sqlite3_bind_int(match, 6, kolo / 9 + 1);
                    sqlite3_bind_int(match, 7, gd);
                    sqlite3_bind_int(match, 8, gh);
                    sqlite3_step(match);
                    sqlite3_reset(match);
                    for (int side = 0; side < 2; ++side) {
                        const int tym = side ? a : d;
                        for (int pos = 1; pos <= 14; ++pos) {
                            // Position 1 is the goalkeeper, code tym * 100. The other positions
                            // draw from indexes 1 to 24 with repetition, so a player can stand
                            // twice in one line-up, and a goalkeeper never turns up in the field.
                            const int hrac = tym * 100 + (pos == 1 ? 0 : 1 + static_cast<int>(rng() % (PlayersPerTeam - 1)));
                            // Positions 1 to 11 store plain 90. Positions 12 to 14 put 60 + pos
                            // above the low byte and 90 in it: position 12 gives 72 * 256 + 90 =
                            // 18522.
                            const int cas = pos <= 11 ? 90 : ((60 + pos) << 8) | 90;
                            const uint8_t karty = rng() % 10 == 0 ? 1 : 0;
                            sqlite3_bind_int(lineup, 1, ++lineupCode);
                            sqlite3_bind_int(lineup, 2, z);
                            // Home rows take positions 1 to 14 and away rows 21 to 34. The
                            // goalkeepers therefore sit at 1 and 21, which is what
                            // AggregateGoalkeepers filters on.
                            sqlite3_bind_int(lineup, 3, pos + side * 20);
                            sqlite3_bind_int(lineup, 4, pos == 1 ? tym * 100 : hrac);
                            sqlite3_bind_int(lineup, 5, tym);
                            sqlite3_bind_int(lineup, 6, s);
                            sqlite3_bind_double(lineup, 7, datum);
                            sqlite3_bind_int(lineup, 8, cas);
                            sqlite3_bind_blob(lineup, 9, &karty, 1, SQLITE_TRANSIENT);
                            sqlite3_step(lineup);
                            sqlite3_reset(lineup);
                            ++lineups;
                        }
                    }
                    for (int g = 0; g < 3; ++g) {
                        // The first gd goals go to the home team and the rest to the away team, so
                        // the rows in Goly add up to the score stored with the match. With gd = 1,
                        // goal 0 is the home team's and goals 1 and 2 the visitors'.
                        const int tym = g < gd ? d : a;
                        const uint8_t jak = 0;
                        sqlite3_bind_int(goal, 1, ++goalCode);
                        sqlite3_bind_int(goal, 2, z);
                        sqlite3_bind_int(goal, 3, (10 + g * 25) * 61 + 1);
                        sqlite3_bind_blob(goal, 4, &jak, 1, SQLITE_TRANSIENT);
                        sqlite3_bind_int(goal, 5, tym);
                        // The scorer and the assisting player are drawn separately from the 24
                        // outfield players of the scoring team. They can be the same player, and
                        // neither has to be in the match's line-up.
                        sqlite3_bind_int(goal, 6, tym * 100 + 1 + static_cast<int>(rng() % (PlayersPerTeam - 1)));
                        sqlite3_bind_int(goal, 7, tym * 100 + 1 + static_cast<int>(rng() % (PlayersPerTeam - 1)));
                        sqlite3_bind_int(goal, 8, s);
                        sqlite3_bind_double(goal, 9, datum);
                        sqlite3_step(goal);
                        sqlite3_reset(goal);
                        ++goals;
                    }
                }
        }
        for (sqlite3_stmt* st : {team, player, season, inTeams, match, lineup, goal})
            sqlite3_finalize(st);
        exec("COMMIT");
        // The rows went in through the raw handle and not through DBZon's own calls, so this
        // follows the commit and precedes the first read by the data module.
        data.DBZon.touchAll();
        // Season codes run from 1 to Seasons, so this is the code of the newest one; engine()
        // takes it as its competition.
        lastSeason = Seasons;
        // The loops do not look at the result of sqlite3_step, so a refused insert shows up here,
        // as a count below the number of rows generated.
        benchRows(h, "SELECT count(*) FROM Zapasy", matchCode, matchCode);
        benchRows(h, "SELECT count(*) FROM SESTAVY", lineups, lineups);
        benchRows(h, "SELECT count(*) FROM Goly", goals, goals);
    }
};

Fixture& fixture()
{
    // Built on the first call, which main makes before the suite runs, so that loading the data is
    // not part of a measured time.
    static Fixture f;
    return f;
}

// The seasons of the all-time range, as the computation reads them.
const char* const Range = "(SELECT \"Kod souteze\" FROM Souteze WHERE Liga = 1 AND Sout = 1 AND Sezona >= ?1 AND Sezona <= ?2)";

// The statement must take the first and last year as ?1 and ?2 and return a non-negative number in
// its second column. It is prepared once, outside the timed loop, and stepped to its end in each
// pass.
void runAggregate(benchmark::State& state, const QString& sql, const char* what)
{
    auto& f = fixture();
    sqlite3* h = f.data.DBZon.handle();
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, u.constData(), -1, &st, nullptr) != SQLITE_OK)
        benchFail("%s: %s", u.constData(), sqlite3_errmsg(h));
    long long rows = 0;
    for (auto _ : state) {
        rows = 0;
        sqlite3_bind_int(st, 1, FirstYear);
        sqlite3_bind_int(st, 2, FirstYear + Seasons - 1);
        // Reading the second column makes each pass fetch a computed value. The sums are never
        // negative, so each row adds 1 and rows ends as the number of players listed.
        while (sqlite3_step(st) == SQLITE_ROW)
            rows += sqlite3_column_int(st, 1) >= 0;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // The label has to be the one used by the matching table benchmark, as the two counts are
    // compared under it.
    benchAgree(what, double(rows));
}

void AggregatePoints(benchmark::State& state)
{
    // Line-up rows carry z = 1 and goal rows g = 1, so a player with 20 appearances and 3 goals
    // sums to g = 3, z = 20. UNION ALL keeps the repeated rows that the sums rely on. One arg call
    // fills both places of %1.
    runAggregate(state, QStringLiteral("SELECT Hrac, sum(g), sum(z) FROM ("
                                       "SELECT Hrac, 0 AS g, 1 AS z FROM SESTAVY WHERE Soutez IN %1 "
                                       "UNION ALL SELECT Strelec, 1, 0 FROM Goly WHERE Soutez IN %1) "
                                       "GROUP BY Hrac ORDER BY sum(g) DESC")
                            .arg(QLatin1String(Range)),
                 "players");
}

void AggregateGoalkeepers(benchmark::State& state)
{
    // A goalkeeper concedes the other side's goals: in a 1:2 match the home one gets 2 and the
    // away one 1. The data holds one goalkeeper per team, so 18 rows come out.
    runAggregate(state, QStringLiteral("SELECT S.Hrac, count(*), sum(CASE WHEN S.Tym = Z.KodDom THEN Z.GoluHoste "
                                       "ELSE Z.GoluDomaci END) AS D FROM SESTAVY S JOIN Zapasy Z ON Z.KodZapasu = S.Zapas "
                                       "WHERE S.Soutez IN %1 AND S.Pozice IN (1, 21) GROUP BY S.Hrac ORDER BY D")
                            .arg(QLatin1String(Range)),
                 "goalkeepers");
}

// Both table benchmarks share this one object. The settings common to them are made here; the view
// and the sort column differ, so each benchmark sets its own before SeradHrace.
TPorstrel& engine()
{
    static TPorstrel p(Ses());
    p.N.Soutez = fixture().lastSeason;
    p.N.HistTab = true;
    p.N.OdRoku = FirstYear;
    return p;
}

void PointsTable(benchmark::State& state)
{
    TPorstrel& p = engine();
    for (auto _ : state) {
        // The season is read again in each pass, so the measured time covers reading, counting and
        // sorting, as the SQL side also goes back to the tables each time.
        p.NactiSezonu();
        p.SpoctiBody();
        p.N.Pohled = TPohledStrelcu::Body;
        p.N.SloupecRazeni = QStringLiteral("Body");
        p.SeradHrace();
    }
    benchAgree("players", p.Hraci.RecordCount());
}

void GoalkeepersTable(benchmark::State& state)
{
    TPorstrel& p = engine();
    for (auto _ : state) {
        p.NactiSezonu();
        p.VymazSeznamy();
        p.SpoctiBrankare();
        p.N.Pohled = TPohledStrelcu::Brankari;
        p.N.SloupecRazeni = QStringLiteral("Dost");
        p.SeradHrace();
    }
    // Read after the loop, so it is the list left by the last pass that has to match the
    // aggregate.
    benchAgree("goalkeepers", p.Hraci.RecordCount());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // Loads the data now; otherwise the first benchmark to call fixture() would pay for it.
    fixture();
    suite.add("AggregatePoints", AggregatePoints, 5).add("PointsTable", PointsTable, 5);
    suite.add("AggregateGoalkeepers", AggregateGoalkeepers, 5).add("GoalkeepersTable", GoalkeepersTable, 5);
    // The benchmarks are referred to by the names given to add above, the table first and its SQL
    // reference second.
    suite.ratio("AllTimePoints", "PointsTable", "AggregatePoints", 3);
    suite.ratio("AllTimeGoalkeepers", "GoalkeepersTable", "AggregateGoalkeepers", 3);
    return suite.run(argc, argv);
}
