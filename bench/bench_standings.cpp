// The league-table engine over the German league results 1963-2024 (a season per year and
// division): every final table computed and ranked beside one SQL aggregate per season, every
// season's snapshots from scratch beside a raw sqlite3 loop inserting the same rows, and the
// re-tipping of every season. Both sides must count the same teams, points and goals, and store
// the same number of rows. Prints the ratios.
#include "BenchRatio.h"
#include "GermanResults.h"
#include "store/Odds.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "domain/matches/ZapasTipy.h"
#include "domain/standings/PoradiVypocet.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int Hodnoceni = 26;  // goal difference, goals

struct Fixture {
    // Must stay declared before `data`: members are initialised in declaration order, and `data`
    // is read from this one.
    GermanResults german{ZONDAL_BENCH_DATA "/../../tests/fixtures/results-germany-1963-2024.csv.qz"};
    TData* data = german.data;

    Fixture()
    {
        german.prepareLeagueTables(*data, Hodnoceni);
        // Set on the shared session, so it holds for every benchmark that follows, not just one.
        Ses().OddsIntoMatchBuffer = false;
        sqlite3* h = data->DBZon.handle();
        // The raw aggregate walks `seasons` and the engine walks `seasonCodes`; equal sizes are a
        // precondition for comparing their totals.
        benchRequire(german.seasons.size() == german.seasonCodes.size() && german.seasons.size() > 100,
                     "the German seasons");
        benchRows(h, "SELECT count(*) FROM Zapasy WHERE Odehrano", german.matches, german.matches);
        benchRows(h, "SELECT count(*) FROM Souteze WHERE Body IN (66, 67)", long(german.seasons.size()),
                  long(german.seasons.size()));
        benchRows(h, "SELECT count(*) FROM Tymy", 1000);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void AggregateSql(benchmark::State& state)
{
    auto& f = fixture();
    sqlite3* h = f.data->DBZon.handle();
    // Each played match yields two rows, one per team, with the goals swapped for the visitors: a
    // 3:1 gives the home team D = 3, H = 1 and the visitors D = 1, H = 3. ?1 is the season, used
    // in both halves, and ?2 the points for a win. The order is points, goal difference, goals
    // scored.
    const char* sql =
        "SELECT Tym, count(*), sum(D > H), sum(D = H), sum(D < H), sum(D), sum(H), "
        "sum(CASE WHEN D > H THEN ?2 WHEN D = H THEN 1 ELSE 0 END) AS Body FROM ("
        "SELECT KodDom AS Tym, GoluDomaci AS D, GoluHoste AS H FROM Zapasy WHERE Soutez = ?1 AND Odehrano "
        "UNION ALL SELECT KodHos, GoluHoste, GoluDomaci FROM Zapasy WHERE Soutez = ?1 AND Odehrano) "
        "GROUP BY Tym ORDER BY Body DESC, sum(D) - sum(H) DESC, sum(D) DESC";
    sqlite3_stmt* st = nullptr;
    // Prepared once before the timed loop and reused for every season, so only binding, stepping
    // and resetting are measured.
    if (sqlite3_prepare_v3(h, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        benchFail("%s", sqlite3_errmsg(h));
    long long rows = 0, points = 0, goals = 0;
    for (auto _ : state) {
        rows = points = goals = 0;
        for (const auto& [key, season] : f.german.seasons) {
            sqlite3_bind_int(st, 1, season);
            // A win is worth 2 points up to key year 1994 and 3 from 1995. The engine takes its
            // rule from the season's own data, so the points agree only while both place the
            // change in the same year.
            sqlite3_bind_int(st, 2, key.first <= 1994 ? 2 : 3);
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++rows;
                // Column 7 is the points total and column 5 the goals scored, counted from 0 in
                // the SELECT list.
                points += sqlite3_column_int(st, 7);
                goals += sqlite3_column_int(st, 5);
            }
            // The statement has to be reset before the next season can be bound to it.
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    benchAgree("teams", double(rows));
    benchAgree("points", double(points));
    benchAgree("goals", double(goals));
}

void EngineTables(benchmark::State& state)
{
    auto& f = fixture();
    TVypocetTabulky& v = VypocetTabulky(Ses());
    TBufTymy tymy{Ses()};
    TCoRozhoduje co;
    // Unpacks the ranking code into `co` once, since all seasons are ranked by the same criteria.
    RozbalRozhoduje(Hodnoceni, co);
    long long teams = 0, points = 0, goals = 0;
    for (auto _ : state) {
        teams = points = goals = 0;
        for (int season : f.german.seasonCodes) {
            // The order matters: the season's teams are loaded into the buffer, their results are
            // computed into it, and only then can it be ranked.
            tymy.NactiTymy(season);
            v.SpoctiCelouSezonu(tymy, season);
            v.SeradTabulku(tymy, co, true, false);
            teams += tymy.TymuSOuteze;
            // Adding up the check totals is not the engine's work, so the clock stands still
            // meanwhile.
            state.PauseTiming();
            for (const JedenTym& t : tymy.Zaznamy())
                if (t.Statistika) {
                    // Teams without statistics are skipped. Bil[0] has to match the SQL's points
                    // and scored goals over all matches, home and away together.
                    points += t.Statistika->Bil[0].Bodu;
                    goals += t.Statistika->Bil[0].Dali;
                }
            state.ResumeTiming();
        }
        // Clearing the buffers is inside the timed part, once per pass over all seasons.
        tymy.ZrusTymy();
        v.ZapomenZapasy();
    }
    benchAgree("teams", double(teams));
    benchAgree("points", double(points));
    benchAgree("goals", double(goals));
}

void EngineSnapshots(benchmark::State& state)
{
    auto& f = fixture();
    TVypocetTabulky& v = VypocetTabulky(Ses());
    for (auto _ : state) {
        for (int season : f.german.seasonCodes) {
            zdb::Transaction tx(f.data->DBZon);  // a transaction a season, as the raw loop
            // The old snapshots go before the new ones are written, in the same transaction, so
            // repeated passes replace the rows instead of adding to them.
            v.SmazPoradiTymu(season);
            v.ZapisTabulky(season);
            tx.commit();
        }
    }
    benchAgree("snapshots", benchScalar(f.data->DBZon.handle(), "SELECT count(*) FROM SeznTab"));
    benchAgree("snapshot rows", benchScalar(f.data->DBZon.handle(), "SELECT count(*) FROM TabDat"));
}

// The same rows as the engine stored, into the same tables (keys, indexes and checks alike),
// by prepared statements, a transaction a season.
void RawSnapshots(benchmark::State& state)
{
    auto& f = fixture();
    sqlite3* h = f.data->DBZon.handle();
    // Holds one stored snapshot in memory, so that reading the rows back is not part of the timed
    // loop. Each entry of `rows` is team, rank and points.
    struct Snapshot {
        int season, kolo;
        double datum, uprava;
        std::vector<std::array<int, 3>> rows;
    };
    std::vector<Snapshot> all;
    {
        sqlite3_stmt* s = nullptr;
        // Sorting by season is needed by the insert loop, which opens a new transaction whenever
        // the season changes; unsorted rows would split a season over several.
        sqlite3_prepare_v2(h, "SELECT KodSouteze, Datum, Kolo, UpravaKdy, Kod FROM SeznTab ORDER BY KodSouteze, Datum", -1,
                           &s, nullptr);
        sqlite3_stmt* d = nullptr;
        sqlite3_prepare_v2(h, "SELECT KodTymu, Poradi, Bodu FROM TabDat WHERE Kod = ?", -1, &d, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            // The struct puts the round before the date while the SELECT has them the other way
            // round, hence columns 0, 2, 1, 3.
            Snapshot x{sqlite3_column_int(s, 0), sqlite3_column_int(s, 2), sqlite3_column_double(s, 1),
                       sqlite3_column_double(s, 3), {}};
            // The old key serves only to find the snapshot's rows. It is not kept, because every
            // insert below gets a new one.
            sqlite3_bind_int(d, 1, sqlite3_column_int(s, 4));
            while (sqlite3_step(d) == SQLITE_ROW)
                x.rows.push_back({sqlite3_column_int(d, 0), sqlite3_column_int(d, 1), sqlite3_column_int(d, 2)});
            sqlite3_reset(d);
            all.push_back(std::move(x));
        }
        sqlite3_finalize(s);
        sqlite3_finalize(d);
    }
    sqlite3_stmt* insS = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO SeznTab (KodSouteze, Datum, Kolo, UpravaKdy) VALUES (?, ?, ?, ?)", -1, &insS,
                       nullptr);
    sqlite3_stmt* insD = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO TabDat (Kod, KodTymu, Poradi, Bodu) VALUES (?, ?, ?, ?)", -1, &insD, nullptr);
    for (auto _ : state) {
        // Runs inside the timed loop, as the engine's own deleting does, but for all seasons at
        // once and before the first BEGIN.
        sqlite3_exec(h, "DELETE FROM SeznTab; DELETE FROM TabDat", nullptr, nullptr, nullptr);
        // -1 means that no transaction is open yet.
        int season = -1;
        for (const Snapshot& x : all) {
            if (x.season != season) {
                if (season != -1)
                    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
                sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
                season = x.season;
            }
            sqlite3_bind_int(insS, 1, x.season);
            sqlite3_bind_double(insS, 2, x.datum);
            sqlite3_bind_int(insS, 3, x.kolo);
            sqlite3_bind_double(insS, 4, x.uprava);
            sqlite3_step(insS);
            sqlite3_reset(insS);
            // Must be read before the TabDat inserts, each of which would replace the connection's
            // last rowid. It ties the team rows to their snapshot.
            const sqlite3_int64 kod = sqlite3_last_insert_rowid(h);
            for (const auto& r : x.rows) {
                sqlite3_bind_int64(insD, 1, kod);
                sqlite3_bind_int(insD, 2, r[0]);
                sqlite3_bind_int(insD, 3, r[1]);
                sqlite3_bind_int(insD, 4, r[2]);
                sqlite3_step(insD);
                sqlite3_reset(insD);
            }
        }
        // Commits the last season, which no season change closes. With no snapshots there was no
        // BEGIN, so nothing is committed.
        if (season != -1)
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insS);
    sqlite3_finalize(insD);
    benchAgree("snapshots", benchScalar(h, "SELECT count(*) FROM SeznTab"));
    benchAgree("snapshot rows", benchScalar(h, "SELECT count(*) FROM TabDat"));
}

void Retipping(benchmark::State& state)
{
    auto& f = fixture();
    // Nothing is compared here; this benchmark yields only a time, set against the engine's tables
    // in main.
    for (auto _ : state)
        for (int season : f.german.seasonCodes)
            ZnovuNatipuj(Ses(), season);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    fixture();
    suite.add("AggregateSql", AggregateSql, 2).add("EngineTables", EngineTables, 2);
    // The engine's snapshots first: the raw loop inserts the rows the engine stored.
    suite.add("EngineSnapshots", EngineSnapshots).add("RawSnapshots", RawSnapshots);
    suite.add("Retipping", Retipping, 1, 1);
    suite.ratio("GermanFinalTables", "EngineTables", "AggregateSql", 1.5);
    suite.ratio("GermanSnapshots", "EngineSnapshots", "RawSnapshots", 3);
    suite.ratio("RetippingVsTables", "Retipping", "EngineTables");
    return suite.run(argc, argv);
}
