// The result-series engine over every German league match 1963-2024 (sport 301, every team
// counted, all competitions between the first and the last day) beside one SQL aggregate of
// matches, wins, draws, losses and goals per team over the same matches, through raw sqlite3.
// Both sides must count the same teams. Prints the ratio.
#include "BenchRatio.h"
#include "GermanResults.h"
#include "store/Lookups.h"
#include "store/DataVse.h"
#include "store/SerieTypes.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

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
    benchAgree("teams", teams);
}

void SqlAggregate(benchmark::State& state)
{
    auto& f = fixture();
    sqlite3* h = f.data->DBZon.handle();
    int teams = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h,
                               "SELECT Tym, count(*), sum(Dali > Dostali), sum(Dali = Dostali), sum(Dali < Dostali),"
                               " sum(Dali), sum(Dostali) FROM (SELECT KodDom AS Tym, GoluDomaci AS Dali, GoluHoste AS"
                               " Dostali FROM Zapasy WHERE Datum >= ?1 AND Datum <= ?2 AND Odehrano UNION ALL SELECT"
                               " KodHos, GoluHoste, GoluDomaci FROM Zapasy WHERE Datum >= ?1 AND Datum <= ?2 AND"
                               " Odehrano) GROUP BY Tym",
                               -1, &st, nullptr) != SQLITE_OK)
            benchFail("%s", sqlite3_errmsg(h));
        sqlite3_bind_double(st, 1, f.firstDay);
        sqlite3_bind_double(st, 2, f.lastDay);
        teams = 0;
        long long sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++teams;
            for (int c = 1; c <= 6; ++c)
                sum += sqlite3_column_int(st, c);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
    benchAgree("teams", teams);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    auto& f = fixture();
    benchRows(f.data->DBZon.handle(), "SELECT count(*) FROM Zapasy WHERE Odehrano", f.matches, f.matches);
    suite.add("SqlAggregate", SqlAggregate, 3).add("SeriesEngine", SeriesEngine, 3);
    suite.ratio("SeriesEngine", "SeriesEngine", "SqlAggregate", 5);
    const int rc = suite.run(argc, argv);
    delete Ses().TeamSeriesList;
    Ses().TeamSeriesList = nullptr;
    return rc;
}
