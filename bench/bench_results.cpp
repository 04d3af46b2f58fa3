// Tennis methods of the data module over generated data (2,000 players, 200,000 matches in the
// two classified leagues), each beside a plain SQL reference in the same run:
//   Specialiste            against one aggregate of wins per player and surface;
//   VratProcHrace (all)    against per-player SQL counts over the same 200- and 60-day windows.
// Prints the ratio of each to its reference.
#include "store/Lookups.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "SilentDialogs.h"
#include "store/Session.h"
#include "store/Nastaveni.h"

#include <QApplication>
#include <QTemporaryDir>
#include "BenchRatio.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <random>

namespace {

constexpr int Players = 2000;
constexpr int Matches = 200000;
constexpr int Days = 2000;
constexpr int FirstDay = 43000;
constexpr int FirstPlayer = 100000;
constexpr int Seasons = Days / 10;

void exec(sqlite3_stmt* st, std::initializer_list<double> values)
{
    int i = 1;
    for (double v : values)
        sqlite3_bind_double(st, i++, v);
    sqlite3_step(st);
    sqlite3_reset(st);
}

struct Fixture {
    QTemporaryDir dir;
    Session session;
    TData& data = *(session.Data = std::make_unique<TData>(session));
    SilentDialogs dialogs;

    Fixture()
    {
        const QString tables = dir.path() + QStringLiteral("/Data");
        const QString tickets = dir.path() + QStringLiteral("/TIKETY");
        InstallDatabase(tables, tickets);
        session.MakeCurrent();
        data.Connect(tables, tickets);
        setDialogBackend(&dialogs);
        Ses().Settings.SpecKoefRychly = 0.6;
        Ses().Settings.SpecKoefAntuka = 1.5;

        sqlite3* h = data.DBZon.handle();
        zdb::Transaction tx(data.DBZon);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "INSERT INTO TYMSESK (Kod, TYM, Seskupeni, Aktivni) VALUES (?, 'Hráč ' || ?, 1, 1)", -1, &st,
                           nullptr);
        for (int p = 0; p < Players; ++p)
            exec(st, {double(FirstPlayer + p), double(p)});
        sqlite3_finalize(st);
        // One tournament per ten days, alternating between the two leagues, surfaces 1 to 4.
        sqlite3_prepare_v2(h,
                           "INSERT INTO Souteze (\"Kod souteze\", Nazev, Liga, KodSport, KPovrch, Sezona, MinDatum)"
                           " VALUES (?, 'Turnaj', ?, 303, ?, 2020, ?)",
                           -1, &st, nullptr);
        for (int s = 1; s <= Seasons; ++s)
            exec(st, {double(s), double(s % 2 ? 2724 : 2725), double(s % 4 + 1), double(FirstDay + (s - 1) * 10)});
        sqlite3_finalize(st);
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> player(0, Players - 1);
        sqlite3_prepare_v2(h,
                           "INSERT INTO Zapasy (KodZapasu, Soutez, KodDom, KodHos, Datum, Cas, GoluDomaci, GoluHoste,"
                           " Odehrano, Vysledek, Kolo) VALUES (?, ?, ?, ?, ?, ?, 2, 1, 1, 1, 1)",
                           -1, &st, nullptr);
        for (int m = 1; m <= Matches; ++m) {
            const int d = (m - 1) * Days / Matches;
            const int a = player(rng);
            int b = player(rng);
            if (b == a)
                b = (a + 1) % Players;
            exec(st, {double(m), double(d / 10 + 1), double(FirstPlayer + a), double(FirstPlayer + b),
                      double(FirstDay + d), 0.5 + (m % 100) / 1000.0});
        }
        sqlite3_finalize(st);
        tx.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void LayerSpecialiste(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        f.data.Specialiste();
        benchmark::DoNotOptimize(f.data.SpecA);
    }
}

void SqlSpecialiste(benchmark::State& state)
{
    auto& f = fixture();
    zdb::Query q;
    q.setDatabase(&f.data.DBZon);
    for (auto _ : state) {
        q.close();
        q.setSql(QStringLiteral("SELECT z.KodDom AS H, s.KPovrch AS P, count(*) AS N FROM Zapasy z"
                                " JOIN Souteze s ON s.\"Kod souteze\" = z.Soutez WHERE s.Liga IN (2724, 2725)"
                                " GROUP BY z.KodDom, s.KPovrch"));
        q.open();
        long long sum = 0;
        for (; !q.eof(); q.next())
            sum += q.field(QStringLiteral("N")).asInt();
        benchmark::DoNotOptimize(sum);
    }
}

constexpr double AsOf = FirstDay + Days - 30;

void LayerForm(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        long long sum = 0;
        for (int p = 0; p < Players; ++p) {
            TUspPovrch u;
            f.data.VratProcHrace(FirstPlayer + p, 0, AsOf, 2, u);
            sum += u.Celkem[0] + u.ZCelkem[0] + u.Povrch[1] + u.ZPovrch[1];
        }
        benchmark::DoNotOptimize(sum);
    }
}

void SqlForm(benchmark::State& state)
{
    auto& f = fixture();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(f.data.DBZon.handle(),
                       "SELECT count(*), sum(w), sum(r), sum(r * w), sum(p), sum(p * w), sum(p * r), sum(p * r * w) FROM ("
                       " SELECT (z.Odehrano AND z.GoluDomaci > z.GoluHoste) AS w, (z.Datum > ?2 - 60) AS r,"
                       "  (s.KPovrch = ?3) AS p FROM Zapasy z JOIN Souteze s ON s.\"Kod souteze\" = z.Soutez"
                       "  WHERE z.KodDom = ?1 AND z.Datum > ?2 - 200 AND z.Datum < ?2"
                       " UNION ALL"
                       " SELECT (z.Odehrano AND z.GoluHoste > z.GoluDomaci), (z.Datum > ?2 - 60), (s.KPovrch = ?3)"
                       "  FROM Zapasy z JOIN Souteze s ON s.\"Kod souteze\" = z.Soutez"
                       "  WHERE z.KodHos = ?1 AND z.Datum > ?2 - 200 AND z.Datum < ?2)",
                       -1, &st, nullptr);
    for (auto _ : state) {
        long long sum = 0;
        for (int p = 0; p < Players; ++p) {
            sqlite3_bind_int(st, 1, FirstPlayer + p);
            sqlite3_bind_double(st, 2, AsOf);
            sqlite3_bind_int(st, 3, 2);
            if (sqlite3_step(st) == SQLITE_ROW)
                sum += sqlite3_column_int(st, 0) + sqlite3_column_int(st, 1) + sqlite3_column_int(st, 5);
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(st);
}

}  // namespace

BENCHMARK(SqlSpecialiste)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LayerSpecialiste)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqlForm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LayerForm)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nmethod / SQL reference (targets: Specialiste <= 3.0, form <= 2.0)\n");
    for (const char* what : {"Specialiste", "Form"}) {
        const double ratio = reporter.ratioOf(std::string("Layer") + what, std::string("Sql") + what);
        if (ratio > 0)
            std::printf("  %-12s %.2f\n", what, ratio);
    }
    setDialogBackend(nullptr);
    benchmark::Shutdown();
    return 0;
}
