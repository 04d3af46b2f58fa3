// The table layer beside raw SQLite on a table of a million rows with a two-column index:
// a full walk in index order, random exact searches, a 1% range walk, and a million appends
// in one transaction. Prints the ratio of each to the raw time.
#include "BenchRatio.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <random>

namespace {

constexpr int Rows = 1000000;
constexpr int Searches = 100000;
constexpr int Leagues = 1000;

struct Fixture {
    QTemporaryDir dir;
    zdb::Database db;
    std::vector<std::pair<int, double>> keys;  // (Soutez, Datum) of every row

    Fixture()
    {
        db.open(dir.path());
        db.ensureTable(def("Walk"));
        std::mt19937 rng(42);
        std::uniform_int_distribution<int> league(1, Leagues);
        std::uniform_int_distribution<int> day(40000, 45000);
        keys.reserve(Rows);
        zdb::Transaction tx(db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db.handle(), "INSERT INTO Walk VALUES (?,?,?,?,?)", -1, &st, nullptr);
        for (int i = 1; i <= Rows; ++i) {
            const int s = league(rng);
            const double d = day(rng) + i / double(Rows + 1);  // unique keys
            keys.emplace_back(s, d);
            const std::string name = "Tym " + std::to_string(i % 5000);
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_int(st, 2, s);
            sqlite3_bind_int(st, 3, i % 5000);
            sqlite3_bind_double(st, 4, d);
            sqlite3_bind_text(st, 5, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        tx.commit();
    }

    static zdb::TableDef def(const QString& name)
    {
        using zdb::FieldType;
        zdb::TableDef d;
        d.name = name;
        d.columns = {{"Kod", FieldType::Long, 0}, {"Soutez", FieldType::Long, 0}, {"Domaci", FieldType::Long, 0},
                     {"Datum", FieldType::Date, 0}, {"Nazev", FieldType::Text, 30}};
        d.primaryKey = {"Kod"};
        d.indexes = {{"ISoutez", {"Soutez", "Datum"}}};
        return d;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void LayerWalk(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        zdb::Table t(&f.db, "Walk");
        t.setIndexName("ISoutez");
        t.open();
        long long sum = 0;
        zdb::Field& kod = t.field("Kod");
        zdb::Field& datum = t.field("Datum");
        for (t.first(); !t.eof(); t.next())
            sum += kod.asInt() + static_cast<long long>(datum.asFloat());
        benchmark::DoNotOptimize(sum);
    }
}

void RawWalk(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(f.db.handle(),
                           "SELECT rowid, Kod, Soutez, Domaci, Datum, Nazev FROM Walk ORDER BY Soutez, Datum, Kod",
                           -1, &st, nullptr);
        long long sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            sum += sqlite3_column_int(st, 1) + static_cast<long long>(sqlite3_column_double(st, 4));
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
}

std::vector<std::pair<int, double>> searchKeys()
{
    auto& f = fixture();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, Rows - 1);
    std::vector<std::pair<int, double>> r;
    for (int i = 0; i < Searches; ++i)
        r.push_back(f.keys[static_cast<size_t>(pick(rng))]);
    return r;
}

void LayerSearch(benchmark::State& state)
{
    auto& f = fixture();
    const auto keys = searchKeys();
    for (auto _ : state) {
        zdb::Table t(&f.db, "Walk");
        t.setIndexName("ISoutez");
        t.open();
        zdb::Field& kod = t.field("Kod");
        long long sum = 0;
        for (const auto& [s, d] : keys)
            if (t.findKey({s, d}))
                sum += kod.asInt();
        benchmark::DoNotOptimize(sum);
    }
}

void RawSearch(benchmark::State& state)
{
    auto& f = fixture();
    const auto keys = searchKeys();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(f.db.handle(),
                           "SELECT rowid, Kod, Soutez, Domaci, Datum, Nazev FROM Walk WHERE Soutez = ? AND Datum = ?",
                           -1, &st, nullptr);
        long long sum = 0;
        for (const auto& [s, d] : keys) {
            sqlite3_bind_int(st, 1, s);
            sqlite3_bind_double(st, 2, d);
            if (sqlite3_step(st) == SQLITE_ROW)
                sum += sqlite3_column_int(st, 1);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
}

constexpr int RangeLeagues = Leagues / 100;  // 1% of the rows

void LayerRange(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        zdb::Table t(&f.db, "Walk");
        t.setIndexName("ISoutez");
        t.open();
        t.setRange({500}, {500 + RangeLeagues - 1});
        zdb::Field& kod = t.field("Kod");
        long long sum = 0;
        for (t.first(); !t.eof(); t.next())
            sum += kod.asInt();
        benchmark::DoNotOptimize(sum);
    }
}

void RawRange(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(f.db.handle(),
                           "SELECT rowid, Kod, Soutez, Domaci, Datum, Nazev FROM Walk WHERE Soutez >= ? AND Soutez <= ? "
                           "ORDER BY Soutez, Datum, Kod",
                           -1, &st, nullptr);
        sqlite3_bind_int(st, 1, 500);
        sqlite3_bind_int(st, 2, 500 + RangeLeagues - 1);
        long long sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            sum += sqlite3_column_int(st, 1);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
}

void LayerAppend(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.db.dropTable("AppendLayer");
        f.db.ensureTable(Fixture::def("AppendLayer"));
        state.ResumeTiming();
        zdb::Table t(&f.db, "AppendLayer");
        t.open();
        zdb::Field& kod = t.field("Kod");
        zdb::Field& soutez = t.field("Soutez");
        zdb::Field& domaci = t.field("Domaci");
        zdb::Field& datum = t.field("Datum");
        zdb::Field& nazev = t.field("Nazev");
        zdb::Transaction tx(f.db);
        for (int i = 1; i <= Rows; ++i) {
            const auto& [s, d] = f.keys[static_cast<size_t>(i - 1)];
            t.append();
            kod.setInt(i);
            soutez.setInt(s);
            domaci.setInt(i % 5000);
            datum.setFloat(d);
            nazev.setString(QStringLiteral("Tym %1").arg(i % 5000));
            t.post();
        }
        tx.commit();
    }
}

void RawAppend(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.db.dropTable("AppendRaw");
        f.db.ensureTable(Fixture::def("AppendRaw"));
        state.ResumeTiming();
        zdb::Transaction tx(f.db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(f.db.handle(), "INSERT INTO AppendRaw (Kod, Soutez, Domaci, Datum, Nazev) VALUES (?,?,?,?,?)",
                           -1, &st, nullptr);
        for (int i = 1; i <= Rows; ++i) {
            const auto& [s, d] = f.keys[static_cast<size_t>(i - 1)];
            const QByteArray name = QStringLiteral("Tym %1").arg(i % 5000).toUtf8();
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_int(st, 2, s);
            sqlite3_bind_int(st, 3, i % 5000);
            sqlite3_bind_double(st, 4, d);
            sqlite3_bind_text(st, 5, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        tx.commit();
    }
}

// The secondary index holds the primary key after its own fields (the order of equal keys),
// so the raw queries order by the same columns and need no sorting either.

}  // namespace

BENCHMARK(RawWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LayerWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawSearch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LayerSearch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawRange)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(LayerRange)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(RawAppend)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LayerAppend)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nlayer / raw (targets: walk and search <= 2.0, append <= 1.5)\n");
    for (const char* what : {"Walk", "Search", "Range", "Append"}) {
        const double ratio = reporter.ratioOf(std::string("Layer") + what, std::string("Raw") + what);
        if (ratio > 0)
            std::printf("  %-7s %.2f\n", what, ratio);
    }
    benchmark::Shutdown();
    return 0;
}
