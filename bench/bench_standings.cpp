// The league-table engine over the German league results 1963-2024 (a season per year and
// division): every final table computed and ranked beside one SQL aggregate per season, every
// season's snapshots from scratch beside a raw sqlite3 loop inserting the same rows, and the
// re-tipping of every season. Prints the ratios.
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
    GermanResults german{ZONDAL_BENCH_DATA "/../../tests/fixtures/results-germany-1963-2024.csv.qz"};
    TData* data = german.data;

    Fixture()
    {
        german.prepareLeagueTables(*data, Hodnoceni);
        Ses().OddsIntoMatchBuffer = false;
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
    const char* sql =
        "SELECT Tym, count(*), sum(D > H), sum(D = H), sum(D < H), sum(D), sum(H), "
        "sum(CASE WHEN D > H THEN ?2 WHEN D = H THEN 1 ELSE 0 END) AS Body FROM ("
        "SELECT KodDom AS Tym, GoluDomaci AS D, GoluHoste AS H FROM Zapasy WHERE Soutez = ?1 AND Odehrano "
        "UNION ALL SELECT KodHos, GoluHoste, GoluDomaci FROM Zapasy WHERE Soutez = ?1 AND Odehrano) "
        "GROUP BY Tym ORDER BY Body DESC, sum(D) - sum(H) DESC, sum(D) DESC";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v3(h, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    long long rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const auto& [key, season] : f.german.seasons) {
            sqlite3_bind_int(st, 1, season);
            sqlite3_bind_int(st, 2, key.first <= 1994 ? 2 : 3);
            while (sqlite3_step(st) == SQLITE_ROW)
                rows += sqlite3_column_int(st, 7) >= 0;
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    state.counters["teams"] = static_cast<double>(rows);
}

void EngineTables(benchmark::State& state)
{
    auto& f = fixture();
    TVypocetTabulky& v = VypocetTabulky(Ses());
    TBufTymy tymy{Ses()};
    TCoRozhoduje co;
    RozbalRozhoduje(Hodnoceni, co);
    long long teams = 0;
    for (auto _ : state) {
        teams = 0;
        for (int season : f.german.seasonCodes) {
            tymy.NactiTymy(season);
            v.SpoctiCelouSezonu(tymy, season);
            v.SeradTabulku(tymy, co, true, false);
            teams += tymy.TymuSOuteze;
        }
        tymy.ZrusTymy();
        v.ZapomenZapasy();
    }
    state.counters["teams"] = static_cast<double>(teams);
}

void EngineSnapshots(benchmark::State& state)
{
    auto& f = fixture();
    TVypocetTabulky& v = VypocetTabulky(Ses());
    for (auto _ : state) {
        for (int season : f.german.seasonCodes) {
            zdb::Transaction tx(f.data->DBZon);  // a transaction a season, as the raw loop
            v.SmazPoradiTymu(season);
            v.ZapisTabulky(season);
            tx.commit();
        }
    }
    state.counters["snapshots"] = f.data->DBZon.scalar(QStringLiteral("SELECT count(*) FROM SeznTab")).toDouble();
    state.counters["rows"] = f.data->DBZon.scalar(QStringLiteral("SELECT count(*) FROM TabDat")).toDouble();
}

// The same rows as the engine stored, into the same tables (keys, indexes and checks alike),
// by prepared statements, a transaction a season.
void RawSnapshots(benchmark::State& state)
{
    auto& f = fixture();
    sqlite3* h = f.data->DBZon.handle();
    struct Snapshot {
        int season, kolo;
        double datum, uprava;
        std::vector<std::array<int, 3>> rows;
    };
    std::vector<Snapshot> all;
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h, "SELECT KodSouteze, Datum, Kolo, UpravaKdy, Kod FROM SeznTab ORDER BY KodSouteze, Datum", -1,
                           &s, nullptr);
        sqlite3_stmt* d = nullptr;
        sqlite3_prepare_v2(h, "SELECT KodTymu, Poradi, Bodu FROM TabDat WHERE Kod = ?", -1, &d, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            Snapshot x{sqlite3_column_int(s, 0), sqlite3_column_int(s, 2), sqlite3_column_double(s, 1),
                       sqlite3_column_double(s, 3), {}};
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
        sqlite3_exec(h, "DELETE FROM SeznTab; DELETE FROM TabDat", nullptr, nullptr, nullptr);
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
        if (season != -1)
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insS);
    sqlite3_finalize(insD);
    state.counters["snapshots"] = static_cast<double>(all.size());
}

void Retipping(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        for (int season : f.german.seasonCodes)
            ZnovuNatipuj(Ses(), season);
}

}  // namespace

BENCHMARK(AggregateSql)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(EngineTables)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(EngineSnapshots)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(RawSnapshots)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Retipping)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRatio(reporter, "EngineTables", "AggregateSql", "all final tables / SQL aggregate per season", 2);
    printRatio(reporter, "EngineSnapshots", "RawSnapshots", "all snapshots from scratch / raw insert loop", 3);
    printRatio(reporter, "Retipping", "EngineTables", "re-tipping every season / all final tables");
    benchmark::Shutdown();
    return 0;
}
