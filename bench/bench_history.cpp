// The all-time table of the German first division 1963-2024 (62 seasons of one competition
// series): from scratch, every final table computed and stored on the way, and from the stored
// tables, each beside one SQL aggregate over all the division's matches. Both sides must count
// the same teams, matches and goals. Prints the ratios.
#include "BenchRatio.h"
#include "GermanResults.h"
#include "store/Odds.h"
#include "store/Progress.h"
#include "store/Seznamy.h"
#include "domain/standings/Historic.h"
#include "domain/standings/PoradiVypocet.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

struct Fixture {
    GermanResults german{ZONDAL_BENCH_DATA "/../../tests/fixtures/results-germany-1963-2024.csv.qz"};
    TData* data = german.data;
    TVolbyHistorie volby;

    Fixture()
    {
        german.prepareLeagueTables(*data, 26);
        data->DBZon.exec(QStringLiteral("UPDATE Souteze SET Sout = 1 WHERE Liga = 1"));
        Ses().OddsIntoMatchBuffer = false;
        volby.Liga = 1;
        volby.Sout = 1;
        sqlite3* h = data->DBZon.handle();
        benchRows(h, "SELECT count(*) FROM Souteze WHERE Liga = 1 AND Sout = 1", 62, 62);
        benchRows(h, "SELECT count(*) FROM Zapasy", german.matches, german.matches);
    }

    // The all-time table as built: teams, matches and goals.
    void agree() const
    {
        sqlite3* h = data->DBZon.handle();
        benchAgree("teams", benchScalar(h, "SELECT count(*) FROM Historie"));
        benchAgree("matches", benchScalar(h, "SELECT total(ZapC) FROM Historie"));
        benchAgree("goals", benchScalar(h, "SELECT total(daliC) FROM Historie"));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Every team's matches, results, goals and points over all first-division matches.
void AggregateSql(benchmark::State& state)
{
    auto& f = fixture();
    sqlite3* h = f.data->DBZon.handle();
    const char* sql =
        "SELECT Tym, count(*), sum(D > H), sum(D = H), sum(D < H), sum(D), sum(H), "
        "sum(CASE WHEN D > H THEN W WHEN D = H THEN 1 ELSE 0 END) AS Body FROM ("
        "SELECT z.KodDom AS Tym, z.GoluDomaci AS D, z.GoluHoste AS H, CASE WHEN s.Sezona <= 1994 THEN 2 ELSE 3 END AS W "
        "FROM Zapasy z JOIN Souteze s ON s.\"Kod souteze\" = z.Soutez WHERE s.Liga = 1 AND s.Sout = 1 AND z.Odehrano "
        "UNION ALL SELECT z.KodHos, z.GoluHoste, z.GoluDomaci, CASE WHEN s.Sezona <= 1994 THEN 2 ELSE 3 END "
        "FROM Zapasy z JOIN Souteze s ON s.\"Kod souteze\" = z.Soutez WHERE s.Liga = 1 AND s.Sout = 1 AND z.Odehrano) "
        "GROUP BY Tym ORDER BY Body DESC, sum(D) - sum(H) DESC";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(h, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        benchFail("%s", sqlite3_errmsg(h));
    long long rows = 0, matches = 0, goals = 0;
    for (auto _ : state) {
        rows = matches = goals = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            matches += sqlite3_column_int(st, 1);
            goals += sqlite3_column_int(st, 5);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    benchAgree("teams", double(rows));
    benchAgree("matches", double(matches));
    benchAgree("goals", double(goals));
}

void HistoryFromScratch(benchmark::State& state)
{
    auto& f = fixture();
    NoProgress progress;
    int spocteno = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.data->DBZon.exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 0 WHERE Liga = 1"));
        f.data->DBZon.exec(QStringLiteral("DELETE FROM PorTym"));
        VypocetTabulky(Ses()).ZapomenZapasy();
        state.ResumeTiming();
        spocteno = SpoctiHistorii(f.german.session, f.volby, progress).Spocteno;
    }
    if (spocteno != 62)
        benchFail("%d seasons computed of 62", spocteno);
    f.agree();
}

void HistoryFromStored(benchmark::State& state)
{
    auto& f = fixture();
    NoProgress progress;
    int sezon = 0;
    for (auto _ : state)
        sezon = SpoctiHistorii(f.german.session, f.volby, progress).Sezon;
    if (sezon != 62)
        benchFail("%d seasons taken of 62", sezon);
    f.agree();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    fixture();
    suite.add("AggregateSql", AggregateSql, 10).add("HistoryFromScratch", HistoryFromScratch, 1);
    suite.add("HistoryFromStored", HistoryFromStored, 10);
    suite.ratio("HistoryFromScratch", "HistoryFromScratch", "AggregateSql", 5);
    suite.ratio("HistoryFromStored", "HistoryFromStored", "AggregateSql", 1);
    return suite.run(argc, argv);
}
