// Saved analyses: storing a run of 3,000 offer rows into TipVseA beside one plain
// INSERT ... SELECT of the same rows, and loading one task's result (the passed rows of one
// analysis) from a TipVseA of 200,000 rows beside one plain SELECT on IDAnalyzy and Pom reading
// the same columns. Both sides must copy or read the same rows. Prints the ratios.
#include "BenchData.h"
#include "BenchRatio.h"
#include "domain/filters/UlozAnal.h"
#include "domain/filters/ZUkolu.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <cstdio>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Times two operations on saved analysis rows against hand-written SQL doing the same work. One
// database, filled once by the Fixture constructor, serves the four benchmarks: TipVse holds the
// run to be copied, TipVseA the rows saved earlier. RawStore and StoreRun copy the run into
// TipVseA and count it, while RawLoad and LoadResult select from one analysis. Paired benchmarks
// hand their counts to benchAgree under the same label. The store pair deletes its copy before
// each iteration, so copies do not pile up.
constexpr int RunRows = 3000;
constexpr int SavedRows = 200000;
constexpr int Analyses = 100;
constexpr int RunCode = 100000;
constexpr int TaskAnalysis = 42;

struct Fixture : BenchDataFolder {
    Fixture()
    {
        zdb::Database& db = data.DBZon;
        zdb::Transaction tx(db);
        // Prepares sql once and runs it rows times. bind must set all four placeholders for every
        // row, because sqlite3_reset keeps the old bindings.
        auto fill = [&](const char* sql, int rows, auto bind) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db.handle(), sql, -1, &st, nullptr) != SQLITE_OK)
                benchFail("%s", sqlite3_errmsg(db.handle()));
            for (int i = 0; i < rows; ++i) {
                bind(st, i);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
        };
        const char* insert = "INSERT INTO %s (Soutez, Datum, Pom, KodZapasu, KodSouteze, Domaci, Hoste, K1, K0, K2, IDAnalyzy) "
                             "VALUES ('Premier League', ?, ?, ?, 7, 'Home (ENG)', 'Away', 2.1, 3.3, 3.6, ?)";
        char sql[400];
        std::snprintf(sql, sizeof sql, insert, "TipVse");
        fill(sql, RunRows, [](sqlite3_stmt* st, int i) {
            // A hundred rows a day: i = 2999 gets day 45029. KodZapasu runs from 1 to 3000 without
            // repeats.
            sqlite3_bind_double(st, 1, 45000 + i / 100);
            sqlite3_bind_int(st, 2, i % 3 == 0 ? 2 : 0);
            sqlite3_bind_int(st, 3, 1 + i);
            sqlite3_bind_int(st, 4, RunCode);
        });
        std::snprintf(sql, sizeof sql, insert, "TipVseA");
        fill(sql, SavedRows, [](sqlite3_stmt* st, int i) {
            sqlite3_bind_double(st, 1, 45000 + i / 500);
            sqlite3_bind_int(st, 2, i % 4 == 0 ? 2 : 1);
            sqlite3_bind_int(st, 3, 1 + i % 20000);
            // Row i = 250 goes to analysis 51. Each analysis owns 2,000 rows, spread through the
            // table instead of lying together.
            sqlite3_bind_int(st, 4, 1 + i % Analyses);
        });
        tx.commit();
        benchRows(db.handle(), "SELECT count(*) FROM TipVseA", SavedRows, SavedRows);
    }
    // Removes only the copied run: the fixture's saved rows use codes 1 to 100, so RunCode cannot
    // match them.
    void dropRun() { data.DBZon.exec(QStringLiteral("DELETE FROM TipVseA WHERE IDAnalyzy = ?"), {RunCode}); }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void RawStore(benchmark::State& state)
{
    Fixture& f = fixture();
    zdb::Database& db = f.data.DBZon;
    QStringList cols;
    // One list serves both INSERT and SELECT, so columns pair up by name whatever their order in
    // TipVseA. Kod and the hidden row id are left out, so their TipVse values are not carried
    // over.
    for (const zdb::ColumnDef& c : db.columns(QStringLiteral("TipVse")))
        if (c.name != QLatin1String("Kod") && !zdb::Database::isHiddenRowId(c.name))
            cols << zdb::Database::quoted(c.name);
    const QString list = cols.join(QStringLiteral(", "));
    for (auto _ : state) {
        state.PauseTiming();
        f.dropRun();
        state.ResumeTiming();
        db.exec(QStringLiteral("INSERT INTO TipVseA (%1) SELECT %1 FROM TipVse WHERE IDAnalyzy = ?").arg(list), {RunCode});
        // The count sits inside the timed part, here and in StoreRun alike, so both sides carry
        // its cost.
        benchAgree("stored", db.scalar(QStringLiteral("SELECT count(*) FROM TipVseA WHERE IDAnalyzy = ?"), {RunCode}).toInt());
    }
}

void StoreRun(benchmark::State& state)
{
    Fixture& f = fixture();
    zdb::Database& db = f.data.DBZon;
    for (auto _ : state) {
        state.PauseTiming();
        f.dropRun();
        state.ResumeTiming();
        UlozRadkyAnalyzy(db, RunCode);
        benchAgree("stored", db.scalar(QStringLiteral("SELECT count(*) FROM TipVseA WHERE IDAnalyzy = ?"), {RunCode}).toInt());
    }
}

void RawLoad(benchmark::State& state)
{
    sqlite3* db = fixture().data.DBZon.handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT KodSouteze, KodZapasu, Datum, Domaci, Hoste, K1, K0, K2 FROM TipVseA "
                       "WHERE IDAnalyzy = ? AND Pom = 2",
                       -1, &st, nullptr);
    for (auto _ : state) {
        // The statement is prepared once outside the loop; the reset after each pass is what
        // allows this bind on the next one.
        sqlite3_bind_int(st, 1, TaskAnalysis);
        int n = 0;
        double sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += sqlite3_column_int(st, 1) + sqlite3_column_double(st, 5);
            // The names are fetched although nothing uses them, to keep reading them part of the
            // measured work.
            benchmark::DoNotOptimize(sqlite3_column_text(st, 3));
            benchmark::DoNotOptimize(sqlite3_column_text(st, 4));
            ++n;
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(sum);
        benchAgree("loaded", n);
    }
    sqlite3_finalize(st);
}

void LoadResult(benchmark::State& state)
{
    zdb::Database& db = fixture().data.DBZon;
    for (auto _ : state) {
        const QList<TNalezenyZapas> z = NactiNalezeneZapasy(db, TaskAnalysis);
        benchAgree("loaded", z.size());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // Builds the tables before the suite runs, so the fill does not land in the first benchmark's
    // time.
    fixture();
    suite.add("RawStore", RawStore, 20).add("StoreRun", StoreRun, 20);
    suite.add("RawLoad", RawLoad, 50).add("LoadResult", LoadResult, 50);
    suite.ratio("UlozRadkyAnalyzy", "StoreRun", "RawStore", 1.5);
    suite.ratio("NactiNalezeneZapasy", "LoadResult", "RawLoad", 2.0);
    return suite.run(argc, argv);
}
