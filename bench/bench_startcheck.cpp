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
        if (sqlite3_open_v2((folder + QStringLiteral("/zondal.sqlite")).toUtf8().constData(), &h, SQLITE_OPEN_READWRITE,
                            nullptr)
            != SQLITE_OK)
            benchFail("cannot open %s", qPrintable(folder));
        zdb::registerCzechFunctions(h);
        handles.push_back(h);
    }
    for (auto _ : state) {
        for (sqlite3* h : handles) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, "PRAGMA quick_check(20)", -1, &st, nullptr) != SQLITE_OK)
                benchFail("quick check: %s", sqlite3_errmsg(h));
            bool ok = false;
            while (sqlite3_step(st) == SQLITE_ROW)
                ok = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
            sqlite3_finalize(st);
            benchAgree(h == handles.front() ? "data sound" : "tickets sound", ok);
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
            benchAgree(db == &data ? "data sound" : "tickets sound", db->quickCheck().isEmpty());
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

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    SilentDialogs silent(mrNo);  // every question of the start answered No
    setDialogBackend(&silent);
    setModalRunnerBackend(&silent);
    auto& f = fixture();
    benchRequire(f.nemecko.matches > 0, "the German results loaded");
    std::printf("seasons %zu, matches %d, data %lld KB, tickets %lld KB\n", f.nemecko.seasonCodes.size(),
                f.nemecko.matches, QFileInfo(f.tables + QStringLiteral("/zondal.sqlite")).size() / 1024,
                QFileInfo(f.tickets + QStringLiteral("/zondal.sqlite")).size() / 1024);
    suite.add("QuickCheckRaw", QuickCheckRaw, 10).add("QuickCheck", QuickCheck, 10).add("Start", Start, 5);
    suite.ratio("QuickCheckVsSqlite", "QuickCheck", "QuickCheckRaw", 1.2);
    suite.ratio("QuickCheckShareOfStart", "QuickCheck", "Start", 0.25);
    const int rc = suite.run(argc, argv);
    setModalRunnerBackend(nullptr);
    setDialogBackend(nullptr);
    return rc;
}
