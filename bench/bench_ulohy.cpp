// Batch runs of the main window: the copy of a 100,000-row analysis from the offer work table
// into the saved analyses beside the same plain INSERT ... SELECT, and the recompute of stale
// standings over 60 seasons with a standings double that does constant work beside calling
// that double for the same seasons directly (the run's own overhead). Both sides must copy the
// same rows and handle every season. Prints the ratios.
#include "BenchRatio.h"
#include "store/Progress.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "store/Session.h"
#include "app/UvodniDavky.h"
#include "domain/filters/UlozAnal.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int AnalysisRows = 100000;
constexpr int Seasons = 60;

// A fixed amount of arithmetic per season (a few milliseconds, less than a real table takes).
class ConstantWork final : public TTabulkyDavky {
public:
    // The work depends on the competition code alone; the other arguments are ignored, so a season
    // costs the same whoever calls.
    void SpocitaniTabulky(int KodSouteze, int, bool) override { work(KodSouteze); }
    bool ZapisPavouk(int KodSouteze) override
    {
        work(KodSouteze);
        return true;
    }
    void Natipuj(int KodSouteze) override { work(KodSouteze); }
    // Deliberately free of work, so the run is charged only for making the call.
    void ZapisVyslostDoSouteze(int) override {}
    double sink = 0;

private:
    void work(int seed)
    {
        double x = seed;
        // Each step needs the result of the one before, and fmod keeps x below 1e9, so the value
        // cannot run off to infinity. Adding it to sink gives the loop a result that is used.
        for (int i = 0; i < 1000000; ++i)
            x = std::fmod(x * 1.000001 + i, 1e9);
        sink += x;
    }
};

struct Fixture {
    QTemporaryDir dir;
    Session session;
    TData& data = *(session.Data = std::make_unique<TData>(session));
    std::vector<int> seasons;

    Fixture()
    {
        const QString tables = dir.path() + QStringLiteral("/Data");
        const QString tickets = dir.path() + QStringLiteral("/TIKETY");
        InstallDatabase(tables, tickets);
        session.MakeCurrent();
        data.Connect(tables, tickets);
        Ses().Folders.SetDataFolder(dir.path());
        zdb::Database& db = data.DBZon;
        zdb::Transaction tx(db);
        sqlite3_stmt* st = nullptr;
        const int rc = sqlite3_prepare_v2(db.handle(),
                           "INSERT INTO TipVse (Soutez, Datum, Pom, KodZapasu, Domaci, K1, K0, K2, IDAnalyzy) "
                           "VALUES ('Premier League', ?, ?, ?, 'Home', 2.1, 3.3, 3.6, 5)",
                           -1, &st, nullptr);
        if (rc != SQLITE_OK)
            benchFail("%s", sqlite3_errmsg(db.handle()));
        for (int i = 0; i < AnalysisRows; ++i) {
            // The division is between integers, so 200 rows share a date and the dates run from
            // 45000 to 45499.
            sqlite3_bind_double(st, 1, 45000 + i / 200);
            // Pom marks the rows that the copy must leave out: 2,000 rows get 3, and 1,143 get -2,
            // the multiples of 70 that are not multiples of 50 as well. That leaves 96,857 rows to
            // copy.
            sqlite3_bind_int(st, 2, i % 50 == 0 ? 3 : (i % 70 == 0 ? -2 : 0));
            sqlite3_bind_int(st, 3, 1 + i);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        for (int s = 0; s < Seasons; ++s)
            db.exec(QStringLiteral("INSERT INTO Souteze (Nazev, Sezona, KodSport) VALUES ('S', ?, 1)"), {2000 + s % 20});
        tx.commit();
        // The codes are read back instead of assumed, since the inserts leave them to the
        // database.
        sqlite3_stmt* q = db.prepare(QStringLiteral("SELECT \"Kod souteze\" FROM Souteze ORDER BY 1"));
        while (db.stepRow(q, QStringLiteral("Souteze")))
            seasons.push_back(sqlite3_column_int(q, 0));
        sqlite3_reset(q);
        benchRows(db.handle(), "SELECT count(*) FROM TipVse", AnalysisRows, AnalysisRows);
        benchRequire(seasons.size() == Seasons, "the sixty seasons");
    }
    // Puts back the state that both kinds of runs start from. Without it a second copy would land
    // on top of the first, and the recompute would meet seasons already marked by an earlier run.
    void emptySaved()
    {
        data.DBZon.exec(QStringLiteral("DELETE FROM TipVseA"));
        data.DBZon.exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 0, ZapsanoPoradi = 0"));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void SqlCopy(benchmark::State& state)
{
    Fixture& f = fixture();
    zdb::Database& db = f.data.DBZon;
    QStringList cols;
    // Kod is left out so that the saved rows get keys of their own, and IDAnalyzy because the
    // SELECT supplies it as a constant. The list is built once, outside the timed loop.
    for (const zdb::ColumnDef& c : db.columns(QStringLiteral("TipVse")))
        if (c.name != QLatin1String("Kod") && c.name != QLatin1String("IDAnalyzy") && !zdb::Database::isHiddenRowId(c.name))
            cols << zdb::Database::quoted(c.name);
    const QString list = cols.join(QStringLiteral(", "));
    for (auto _ : state) {
        state.PauseTiming();
        f.emptySaved();
        state.ResumeTiming();
        // arg() replaces both places of %1, so the target and source columns cannot get out of
        // step.
        benchmark::DoNotOptimize(db.exec(QStringLiteral("INSERT INTO TipVseA (%1, IDAnalyzy) SELECT %1, 5 FROM TipVse "
                                                        "WHERE IDAnalyzy = 5 AND Pom NOT IN (-2, 3)")
                                             .arg(list)));
        // The check stands inside the timed part, but LayerCopy has it in the same place, so both
        // sides carry its cost.
        benchAgreeRows(db.handle(), "copied", {"TipVseA"});
    }
}

void LayerCopy(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.emptySaved();
        state.ResumeTiming();
        // The same analysis, 5, that the plain statement copies; the count of saved rows must come
        // out equal.
        benchmark::DoNotOptimize(UlozRadkyAnalyzy(f.data.DBZon, 5, true));
        benchAgreeRows(f.data.DBZon.handle(), "copied", {"TipVseA"});
    }
}

void DirectDouble(benchmark::State& state)
{
    Fixture& f = fixture();
    ConstantWork work;
    for (auto _ : state) {
        // The same double that StaleTables hands to the run, called with nothing around it, so the
        // ratio of the two shows what the run adds.
        for (int s : f.seasons)
            work.SpocitaniTabulky(s, 0, true);
        benchmark::DoNotOptimize(work.sink);
    }
    benchAgree("seasons", double(f.seasons.size()));
}

void StaleTables(benchmark::State& state)
{
    Fixture& f = fixture();
    ConstantWork work;
    NoProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        // Marks every season as not computed while the clock is stopped; otherwise later
        // iterations could find nothing to do.
        f.emptySaved();
        state.ResumeTiming();
        const int n = SpocitejZastaraleTabulky(f.data.DBZon, 1990, 2030, false, false, progress, work).Zpracovano;
        // Checked in each iteration, so a pass that skips a season is noticed and cannot pass for
        // a fast one.
        benchAgree("seasons", n);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // Builds the data before the suite is run, so no benchmark includes it in its time.
    fixture();
    suite.add("SqlCopy", SqlCopy, 5).add("LayerCopy", LayerCopy, 5);
    suite.add("DirectDouble", DirectDouble, 5).add("StaleTables", StaleTables, 5);
    suite.ratio("UlozRadkyAnalyzy", "LayerCopy", "SqlCopy", 1.5);
    suite.ratio("SpocitejTabulky", "StaleTables", "DirectDouble", 1.2);
    return suite.run(argc, argv);
}
