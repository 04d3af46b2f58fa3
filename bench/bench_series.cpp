// The result-series engine over every German league match 1963-2024 (sport 301, every team
// counted, all competitions between the first and the last day) beside one SQL aggregate of
// matches, wins, draws, losses and goals per team over the same matches. Prints the ratio.
#include "BenchRatio.h"
#include "GermanResults.h"
#include "store/Lookups.h"
#include "store/DataVse.h"
#include "store/SerieTypes.h"
#include "platform/db/Query.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using Fixture = GermanResults;

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void SeriesEngine(benchmark::State& state)
{
    auto& f = fixture();
    TSerieParams okno;
    okno.Sport = 301;
    int teams = 0;
    for (auto _ : state) {
        f.data->SpoctiVyslSouteze(okno, 1, false, false, -301, 0, 2, 0, f.firstDay, f.lastDay, false, false,
                                  false, false);
        teams = Ses().TeamSeriesList->RecordCount();
    }
    state.counters["teams"] = teams;
    state.counters["matches"] = f.matches;
}

void SqlAggregate(benchmark::State& state)
{
    auto& f = fixture();
    int teams = 0;
    for (auto _ : state) {
        zdb::Query q(&f.data->DBZon);
        q.setSql(QStringLiteral(
            "SELECT Tym, count(*), sum(Dali > Dostali), sum(Dali = Dostali), sum(Dali < Dostali), sum(Dali), "
            "sum(Dostali) FROM (SELECT KodDom AS Tym, GoluDomaci AS Dali, GoluHoste AS Dostali FROM Zapasy "
            "WHERE Datum >= ? AND Datum <= ? AND Odehrano UNION ALL SELECT KodHos, GoluHoste, GoluDomaci "
            "FROM Zapasy WHERE Datum >= ? AND Datum <= ? AND Odehrano) GROUP BY Tym"));
        q.setParams({f.firstDay, f.lastDay, f.firstDay, f.lastDay});
        q.open();
        teams = q.recordCount();
        benchmark::DoNotOptimize(teams);
    }
    state.counters["teams"] = teams;
}

}  // namespace

BENCHMARK(SqlAggregate)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SeriesEngine)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ratio = reporter.ratioOf("SeriesEngine", "SqlAggregate");
    if (ratio > 0)
        std::printf("\nseries engine / SQL aggregate: %.2f (target <= 5)\n", ratio);
    delete Ses().TeamSeriesList;
    Ses().TeamSeriesList = nullptr;
    benchmark::Shutdown();
    return 0;
}
