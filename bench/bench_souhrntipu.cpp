// The user-tip summary per competition over 200,000 generated played tips in 300 seasons of 100
// competitions, beside one plain SQL GROUP BY over the same rows. Prints the ratio.
#include "BenchData.h"
#include "BenchRatio.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "ui/tips/VyhTipu.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int Tips = 200000;
constexpr int Seasons = 300;
constexpr int Group = 1;
constexpr double FirstDay = 45000;

struct Fixture : BenchDataFolder {
    Fixture()
    {
        zdb::Database& db = data.DBZon;
        zdb::Transaction tx(db);
        for (int s = 1; s <= Seasons; ++s)
            db.exec(QStringLiteral("INSERT INTO Souteze (\"Kod souteze\", Nazev, Liga, Sout, Prostredi) "
                                   "VALUES (?, ?, 1, ?, ?)"),
                    {s, QStringLiteral("Sezona %1").arg(s), (s - 1) % 100 + 1, s % 7 != 0});
        for (int c = 1; c <= 100; ++c)
            db.exec(QStringLiteral("INSERT INTO Sout (Liga, Nazev, Kod) VALUES (1, ?, ?)"),
                    {QStringLiteral("Soutěž %1").arg(c), c});
        static const char* const tipy[7] = {"1", "10", "0", "02", "2", "12", "?"};
        for (int i = 0; i < Tips; ++i)
            db.exec(QStringLiteral("INSERT INTO UserT (U, Sablona, Zapas, Sazka, Tip, Vyslo, Odehrano, S, D, H, Dat) "
                                   "VALUES (0, ?, ?, ?, ?, ?, 1, ?, 1, 2, ?)"),
                    {Group, i + 1, i % 50 ? 1 : 2, QString::fromLatin1(tipy[i % 7]), i % 3 != 0, i % Seasons + 1,
                     FirstDay + (i * 7) % 1500});
        tx.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// One GROUP BY over the same rows: the least the database must do.
void SqlGroupBy(benchmark::State& state)
{
    Fixture& f = fixture();
    int groups = 0;
    for (auto _ : state) {
        zdb::Query q(&f.data.DBZon);
        q.setSql(QStringLiteral("SELECT s.Sout, u.S, u.Tip, coalesce(u.Vyslo, 0), count(*), max(u.Dat) FROM UserT u"
                                " JOIN Souteze s ON s.\"Kod souteze\" = u.S WHERE u.Sablona = ? AND u.Sazka = 1"
                                " AND u.Odehrano = 1 AND u.Dat >= ? AND u.Dat <= ?"
                                " GROUP BY u.S, u.Tip, coalesce(u.Vyslo, 0)"));
        q.setParams({Group, FirstDay, FirstDay + 2000});
        q.open();
        groups = 0;
        for (q.first(); !q.eof(); q.next())
            ++groups;
    }
    state.counters["groups"] = groups;
}

// The summary as the window computes it.
void Summary(benchmark::State& state)
{
    Fixture& f = fixture();
    TParametrySouhrnu p;
    p.Skupina = Group;
    p.OdKdy = FirstDay;
    p.DoKdy = FirstDay + 2000;
    int rows = 0;
    for (auto _ : state)
        rows = int(SeberTipy(f.data.DBZon, p).Radky().size());
    state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK(SqlGroupBy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Summary)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRatio(reporter, "Summary", "SqlGroupBy", "user-tip summary / SQL GROUP BY", 2);
    benchmark::Shutdown();
    return 0;
}
