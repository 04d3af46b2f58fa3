// Ranking a whole league on its ladder: 600 players, a ladder of 50 weekly snapshots (each
// leaving out about a tenth of the players, so some lookups step back), after a preceding
// ladder. One rank lookup per player with the batch limit on, beside one SQL statement that
// ranks every player of the same five snapshots at once; both must give the same ranks.
// Prints the ratio.
#include "BenchData.h"
#include "BenchRatio.h"
#include "store/ATPPoradi.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

constexpr int Players = 600, Snapshots = 50;
constexpr double FirstDay = 45000;  // a Monday's day number; snapshots a week apart

struct Fixture {
    BenchDataFolder folder;
    int ladder = 0;
    std::vector<int> players;
    double when = FirstDay + 7 * (Snapshots - 1) + 3;

    Fixture()
    {
        sqlite3* h = folder.data.DBZon.handle();
        auto exec = [h](const char* sql) { benchExec(h, sql); };
        auto prep = [h](const char* sql) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
                benchFail("%s: %s", sql, sqlite3_errmsg(h));
            return st;
        };
        exec("BEGIN");
        exec("INSERT INTO SeznZebr (Kod, Liga, Nazev) VALUES (1, 1, 'WTA'), (2, 2, 'ATP')");
        sqlite3_stmt* snap = prep("INSERT INTO ZebrDat (Kod, Datum, Serie) VALUES (?, ?, ?)");
        sqlite3_stmt* entry = prep("INSERT INTO Zebricek (Serie, KodTymu, Poradi, Body) VALUES (?, ?, ?, ?)");
        std::mt19937 rng(11);
        int serie = 0;
        auto addSnapshot = [&](int kod, double datum, int firstPlayer) {
            ++serie;
            sqlite3_bind_int(snap, 1, kod);
            sqlite3_bind_double(snap, 2, datum);
            sqlite3_bind_int(snap, 3, serie);
            sqlite3_step(snap);
            sqlite3_reset(snap);
            int rank = 0;
            for (int p = 0; p < Players; ++p) {
                if (rng() % 10 == 0)
                    continue;  // missing from this snapshot
                sqlite3_bind_int(entry, 1, serie);
                sqlite3_bind_int(entry, 2, firstPlayer + p);
                sqlite3_bind_int(entry, 3, ++rank);
                sqlite3_bind_double(entry, 4, 5000.0 / rank);
                sqlite3_step(entry);
                sqlite3_reset(entry);
            }
        };
        // The preceding ladder holds other players; the league's players have codes from 10001.
        for (int s = 0; s < 10; ++s)
            addSnapshot(1, FirstDay + 7 * s, 1);
        for (int s = 0; s < Snapshots; ++s)
            addSnapshot(2, FirstDay + 7 * s, 10001);
        sqlite3_finalize(snap);
        sqlite3_finalize(entry);
        exec("COMMIT");
        ladder = Ses().Ladders->JeZebricek(2);
        for (int p = 0; p < Players + 20; ++p)  // a few players without any entry
            players.push_back(10001 + p);
        benchRequire(ladder > 0, "the ATP ladder");
        benchRows(h, "SELECT count(*) FROM ZebrDat", 60, 60);
        benchRows(h, "SELECT count(*) FROM Zebricek", 60 * Players * 8 / 10, 60 * Players);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void RankLeagueLimited(benchmark::State& state)
{
    Fixture& f = fixture();
    long long sum = 0;
    for (auto _ : state) {
        TRankLookupLimit limit(Ses());
        sum = 0;
        for (int p : f.players)
            sum += Ses().Ladders->VratPoradi(f.ladder, p, f.when);
        benchmark::DoNotOptimize(sum);
    }
    benchAgree("rank sum", double(sum));
}

void RawSqlReference(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = f.folder.data.DBZon.handle();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(h,
                       "SELECT KodTymu, Poradi FROM (SELECT z.KodTymu, z.Poradi, "
                       "row_number() OVER (PARTITION BY z.KodTymu ORDER BY s.Datum DESC) AS n FROM "
                       "(SELECT Serie, Datum FROM ZebrDat WHERE Kod = ?1 AND Datum <= ?2 ORDER BY Datum DESC LIMIT 5) s "
                       "JOIN Zebricek z ON z.Serie = s.Serie) WHERE n = 1",
                       -1, &st, nullptr);
    if (rc != SQLITE_OK)
        benchFail("%s", sqlite3_errmsg(h));
    long long sum = 0;
    for (auto _ : state) {
        std::unordered_map<int, int> ranks;
        sqlite3_bind_int(st, 1, f.ladder);
        sqlite3_bind_double(st, 2, f.when);
        while (sqlite3_step(st) == SQLITE_ROW)
            ranks[sqlite3_column_int(st, 0)] = sqlite3_column_int(st, 1);
        sqlite3_reset(st);
        sum = 0;
        for (int p : f.players) {
            const auto it = ranks.find(p);
            sum += it == ranks.end() ? 0 : it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(st);
    benchAgree("rank sum", double(sum));
}

// Without the limit: every earlier snapshot, then the search over all ladders.
void RankLeagueUnlimited(benchmark::State& state)
{
    Fixture& f = fixture();
    long long sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (int p : f.players)
            sum += Ses().Ladders->VratPoradi(f.ladder, p, f.when);
        benchmark::DoNotOptimize(sum);
    }
    benchRequire(sum > 0, "ranks found without the limit");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    fixture();
    suite.add("RawSqlReference", RawSqlReference, 20).add("RankLeagueLimited", RankLeagueLimited, 20);
    suite.add("RankLeagueUnlimited", RankLeagueUnlimited, 20);
    suite.ratio("LadderRankLimited", "RankLeagueLimited", "RawSqlReference");
    suite.ratio("LadderRankUnlimited", "RankLeagueUnlimited", "RawSqlReference");
    return suite.run(argc, argv);
}
