// Merging two grouping members over a large generated database (1,000,000 goals, 500,000
// line-up rows, 200,000 squad rows, 300,000 matches): ZtotozniTymy against the same UPDATE and
// DELETE statements run through raw sqlite3 on a second connection. Prints the ratio.
#include "BenchRatio.h"
#include "domain/competitions/Ztotozni.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "platform/db/CzechCollation.h"
#include "platform/db/Database.h"
#include "store/Session.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int Teams = 2000;
constexpr int Goals = 1000000;
constexpr int Lineups = 500000;
constexpr int Squads = 200000;
constexpr int Matches = 300000;

struct Fixture {
    QTemporaryDir dir;
    Session session;
    TData& data = *(session.Data = std::make_unique<TData>(session));
    sqlite3* raw = nullptr;
    int pair = 0;  // the next pair of members to merge

    Fixture()
    {
        const QString tables = dir.path() + QStringLiteral("/Data");
        const QString tickets = dir.path() + QStringLiteral("/TIKETY");
        InstallDatabase(tables, tickets);
        session.MakeCurrent();
        data.Connect(tables, tickets);
        zdb::Database& db = data.DBZon;
        zdb::Transaction tx(db);
        const QString seq = QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) ");
        db.exec(seq.arg(Teams) + QStringLiteral("INSERT INTO TYMSESK (Kod, TYM, Seskupeni) SELECT x, 'T' || x, 1 FROM n"));
        db.exec(seq.arg(Matches) +
                QStringLiteral("INSERT INTO Zapasy (KodZapasu, Soutez, Datum, Cas, KodDom, KodHos) "
                               "SELECT x, 1 + x % 50, 40000 + x / 20, 0.5, 1 + x % %1, 1 + (x * 7 + 3) % %1 FROM n")
                    .arg(Teams));
        db.exec(seq.arg(Goals) + QStringLiteral("INSERT INTO Goly (Kod, Zapas, Cas, Tym) SELECT x, 1 + x % %2, x % 90, "
                                                "1 + x % %1 FROM n")
                                     .arg(Teams)
                                     .arg(Matches));
        db.exec(seq.arg(Lineups) + QStringLiteral("INSERT INTO SESTAVY (Kod, Zapas, Pozice, Hrac, Tym) SELECT x, "
                                                  "1 + x % %2, x % 11, x, 1 + x % %1 FROM n")
                                       .arg(Teams)
                                       .arg(Matches));
        db.exec(seq.arg(Squads) + QStringLiteral("INSERT INTO HRALI (Kod, KodTymu, Hrac, Kdy) SELECT x, 1 + x % %1, x, "
                                                 "40000 + x % 300 FROM n")
                                      .arg(Teams));
        db.exec(seq.arg(Teams * 10) + QStringLiteral("INSERT INTO Tymy (Soutez, KodTymu) SELECT 1 + x / %1, 1 + x % %1 FROM n")
                                          .arg(Teams));
        tx.commit();
        db.checkpoint();
        sqlite3_open_v2(db.filePath().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(raw, 5000);
        zdb::registerCzechFunctions(raw);
    }
    ~Fixture()
    {
        sqlite3_close(raw);
    }
    // A fresh pair for every merge: both sides do the same amount of work.
    std::pair<int, int> next()
    {
        pair += 2;
        return {pair - 1, pair};
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void RawStatements(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        const auto [kept, old] = f.next();
        const auto prikazy = PrikazyZameny(kept, old, ZjistiOkolnostiZameny(Ses(), f.data.DBZon, kept, old));
        state.ResumeTiming();
        sqlite3_exec(f.raw, "BEGIN", nullptr, nullptr, nullptr);
        for (const TPrikazZameny& p : prikazy) {
            sqlite3_stmt* st = nullptr;
            const QByteArray sql = p.Sql.toUtf8();
            sqlite3_prepare_v2(f.raw, sql.constData(), -1, &st, nullptr);
            for (int i = 0; i < p.Parametry.size(); ++i)
                sqlite3_bind_int64(st, i + 1, p.Parametry[i].toLongLong());
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(f.raw));
            sqlite3_finalize(st);
        }
        sqlite3_exec(f.raw, "COMMIT", nullptr, nullptr, nullptr);
    }
}

void Merge(benchmark::State& state)
{
    Fixture& f = fixture();
    f.data.DBZon.touchAll();
    for (auto _ : state) {
        state.PauseTiming();
        const auto [kept, old] = f.next();
        state.ResumeTiming();
        ZtotozniTymy(Ses(), kept, old);
    }
}

}  // namespace

BENCHMARK(RawStatements)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Merge)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    std::printf("%d members, %d goals, %d line-up rows, %d squad rows, %d matches\n", Teams, Goals, Lineups, Squads,
                Matches);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "Merge", "RawStatements", "ZtotozniTymy / raw statements", 1.5);
    benchmark::Shutdown();
    return 0;
}
