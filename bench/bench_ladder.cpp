// Ranking a whole league on its ladder: 600 players, a ladder of 50 weekly snapshots (each
// leaving out about a tenth of the players, so some lookups step back), after a preceding
// ladder. One rank lookup per player with the batch limit on, beside one SQL statement that
// ranks every player of the same five snapshots at once; both must give the same ranks.
// And a long ladder: 3,000 players x 520 weekly snapshots, every player looked up at 100 dates
// with the batch limit, beside one indexed raw statement per player and date that finds the
// same row. Prints the ratios.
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
constexpr int LongPlayers = 3000, LongSnapshots = 520, LongDates = 100;
constexpr double FirstDay = 45000;  // a Monday's day number; snapshots a week apart

struct Fixture {
    BenchDataFolder folder;
    int ladder = 0;
    std::vector<int> players;
    double when = FirstDay + 7 * (Snapshots - 1) + 3;
    int longLadder = 0;
    std::vector<double> longDates;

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
        auto addSnapshot = [&](int kod, double datum, int firstPlayer, int players = Players) {
            ++serie;
            sqlite3_bind_int(snap, 1, kod);
            sqlite3_bind_double(snap, 2, datum);
            sqlite3_bind_int(snap, 3, serie);
            sqlite3_step(snap);
            sqlite3_reset(snap);
            int rank = 0;
            for (int p = 0; p < players; ++p) {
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
        exec("INSERT INTO SeznZebr (Kod, Liga, Nazev) VALUES (3, 3, 'Long')");
        for (int s = 0; s < LongSnapshots; ++s)
            addSnapshot(3, FirstDay + 7 * s, 20001, LongPlayers);
        sqlite3_finalize(snap);
        sqlite3_finalize(entry);
        exec("COMMIT");
        ladder = Ses().Ladders->JeZebricek(2);
        for (int p = 0; p < Players + 20; ++p)  // a few players without any entry
            players.push_back(10001 + p);
        benchRequire(ladder > 0, "the ATP ladder");
        benchRows(h, "SELECT count(*) FROM ZebrDat", 60 + LongSnapshots, 60 + LongSnapshots);
        benchRows(h, "SELECT count(*) FROM Zebricek WHERE KodTymu < 20001", 60 * Players * 8 / 10, 60 * Players);
        benchRows(h, "SELECT count(*) FROM Zebricek WHERE KodTymu > 20000", LongSnapshots * LongPlayers * 8 / 10,
                  LongSnapshots * LongPlayers);
        longLadder = Ses().Ladders->JeZebricek(3);
        benchRequire(longLadder == 3, "the long ladder");
        // Dates spread over the ten years, between snapshots and on them, and a few before the first.
        for (int i = 0; i < LongDates; ++i)
            longDates.push_back(FirstDay - 10 + i * (7.0 * LongSnapshots / LongDates) + (i % 3));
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

// Every player of the long ladder at every date, limited to the snapshot and four before it.
void LongLadderLimited(benchmark::State& state)
{
    Fixture& f = fixture();
    long long sum = 0;
    for (auto _ : state) {
        TRankLookupLimit limit(Ses());
        sum = 0;
        for (double d : f.longDates)
            for (int p = 0; p < LongPlayers; ++p)
                sum += Ses().Ladders->VratPoradi(f.longLadder, 20001 + p, d);
        benchmark::DoNotOptimize(sum);
    }
    benchAgree("long rank sum", double(sum));
}

// The same rows by one keyed statement per player and date over the snapshot key and the rows'
// primary key; the limit's earliest date is read once per date.
void LongLadderRawSql(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = f.folder.data.DBZon.handle();
    sqlite3_stmt* od = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT Datum FROM ZebrDat WHERE Kod = ?1 AND Datum <= ?2 ORDER BY Datum DESC LIMIT 1 OFFSET 4",
                           -1, &od, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(h,
                              "SELECT z.Poradi FROM ZebrDat d CROSS JOIN Zebricek z WHERE d.Kod = ?1 AND d.Datum <= ?3 "
                              "AND d.Datum >= ?4 AND z.Serie = d.Serie AND z.KodTymu = ?2 ORDER BY d.Datum DESC LIMIT 1",
                              -1, &st, nullptr) != SQLITE_OK)
        benchFail("%s", sqlite3_errmsg(h));
    long long sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (double d : f.longDates) {
            sqlite3_bind_int(od, 1, f.longLadder);
            sqlite3_bind_double(od, 2, d);
            const double from = sqlite3_step(od) == SQLITE_ROW ? sqlite3_column_double(od, 0) : -1e300;
            sqlite3_reset(od);
            for (int p = 0; p < LongPlayers; ++p) {
                sqlite3_bind_int(st, 1, f.longLadder);
                sqlite3_bind_int(st, 2, 20001 + p);
                sqlite3_bind_double(st, 3, d);
                sqlite3_bind_double(st, 4, from);
                if (sqlite3_step(st) == SQLITE_ROW)
                    sum += sqlite3_column_int(st, 0);
                sqlite3_reset(st);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(od);
    sqlite3_finalize(st);
    benchAgree("long rank sum", double(sum));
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
    suite.add("LongLadderRawSql", LongLadderRawSql, 2).add("LongLadderLimited", LongLadderLimited, 2);
    suite.ratio("LongLadderLimited", "LongLadderLimited", "LongLadderRawSql", 2.0);
    return suite.run(argc, argv);
}
