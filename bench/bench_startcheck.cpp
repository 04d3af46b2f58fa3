// The quick check of both databases that every start runs, on a folder of the German results
// (every season of five tiers, 1963-2024, with their teams' rows): its time against the whole
// start (the start-up sequence, the main window made and shown), and against SQLite's own
// quick check on plain connections (the same work). Prints the share of the start.
#include "BenchRatio.h"
#include "GermanResults.h"
#include "app/Start.h"
#include "app/Uvodni.h"
#include "platform/db/CzechCollation.h"
#include "platform/db/Database.h"
#include "SilentDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

struct Fixture {
    GermanResults nemecko;
    QString root, tables, tickets;
    Fixture()
    {
        nemecko.prepareLeagueTables(*nemecko.data, 1);
        root = nemecko.dir.path();
        tables = root + QStringLiteral("/Data");
        tickets = root + QStringLiteral("/TIKETY");
        nemecko.data->Disconnect();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// SQLite's quick check on plain connections that know the layer's collations.
void QuickCheckRaw(benchmark::State& state)
{
    auto& f = fixture();
    std::vector<sqlite3*> handles;
    for (const QString& folder : {f.tables, f.tickets}) {
        sqlite3* h = nullptr;
        sqlite3_open_v2((folder + QStringLiteral("/zondal.sqlite")).toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        zdb::registerCzechFunctions(h);
        handles.push_back(h);
    }
    for (auto _ : state) {
        for (sqlite3* h : handles) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, "PRAGMA quick_check(20)", -1, &st, nullptr);
            int rows = 0;
            while (sqlite3_step(st) == SQLITE_ROW)
                ++rows;
            sqlite3_finalize(st);
            benchmark::DoNotOptimize(rows);
        }
    }
    for (sqlite3* h : handles)
        sqlite3_close(h);
}

// The check of the start, on the connections the start opens anyway.
void QuickCheck(benchmark::State& state)
{
    auto& f = fixture();
    zdb::Database data(f.tables), tickets(f.tickets);
    for (auto _ : state) {
        for (zdb::Database* db : {&data, &tickets})
            if (!db->quickCheck().isEmpty())
                state.SkipWithError("damaged");
    }
}

void Start(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        ProgramStart start(f.root);
        if (start.Prepare() != ProgramStart::Outcome::NormalStart) {
            state.SkipWithError("no normal start");
            break;
        }
        std::unique_ptr<TUvod> uvod = start.CreateMainWindow();
        uvod->Show();
        QApplication::processEvents();
        state.PauseTiming();
        Ses().Run.CloseWithoutAsking = true;
        uvod.reset();
        Ses().Run.Closing = false;
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(QuickCheckRaw)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(QuickCheck)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Start)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    SilentDialogs silent(mrNo);  // every question of the start answered No
    setDialogBackend(&silent);
    setModalRunnerBackend(&silent);
    auto& f = fixture();
    std::printf("seasons %zu, matches %d, data %lld KB, tickets %lld KB\n", f.nemecko.seasonCodes.size(),
                f.nemecko.matches, QFileInfo(f.tables + QStringLiteral("/zondal.sqlite")).size() / 1024,
                QFileInfo(f.tickets + QStringLiteral("/zondal.sqlite")).size() / 1024);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRatio(reporter, "QuickCheck", "QuickCheckRaw", "quick check / SQLite's own", 1.2);
    printRatio(reporter, "QuickCheck", "Start", "quick check / whole start", 0.25);
    setModalRunnerBackend(nullptr);
    setDialogBackend(nullptr);
    benchmark::Shutdown();
    return 0;
}
