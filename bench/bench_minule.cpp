// Page "Ostatnia kolejka" on the German results: the fixtures of the busiest day of the 2020
// Bundesliga season with every earlier meeting since 1963, beside one raw sqlite3 query per
// pair and venue writing the same cells. Both sides must list the same fixtures.
#include "BenchRatio.h"
#include "GermanResults.h"
#include "domain/tips/TipMinule.h"
#include "store/Session.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

// Holds the imported results and one prepared request n. Both benchmarks read competition, day and
// season range from n, so a change there moves both sides together.
struct Fixture {
    QTemporaryDir dir;
    Session session;
    TData& data = *(session.Data = std::make_unique<TData>(session));
    GermanImport german;
    TMinuleNastaveni n;

    Fixture()
    {
        const QString tables = dir.path() + QStringLiteral("/Data");
        const QString tickets = dir.path() + QStringLiteral("/TIKETY");
        InstallDatabase(tables, tickets);
        session.MakeCurrent();
        data.Connect(tables, tickets);
        german.load(data, QStringLiteral(ZONDAL_BENCH_DATA "/germany-results.qz"));
        zdb::Database& db = data.DBZon;
        n.Soutez = german.seasons.at({2020, 1});
        n.Sezona = 2020;
        // With Sezona 2020 this spans 2020 - 1963 + 1 = 58 seasons, which is also the number of
        // cells RawPairs keeps for each fixture.
        n.OdRoku = 1963;
        n.Prostredi = true;
        n.Remizy = true;
        // The name of a team is just its code as text, so no lookup of names enters the measured
        // time; the raw side reads no names either.
        n.JmenoTymu = [](int tym) { return QString::number(tym); };
        zdb::Query q(&db);
        // The first row is the day with the most fixtures, and among equally busy days the
        // earliest, so each run picks the same day.
        q.setSql(QStringLiteral("SELECT Datum, count(*) AS n FROM Zapasy WHERE Soutez = ? GROUP BY Datum ORDER BY n DESC, Datum"));
        q.setParams({n.Soutez});
        q.open();
        n.Datum = q.field(QStringLiteral("Datum")).asFloat();
        benchRequire(!q.eof() && q.field(QStringLiteral("n")).asInt() >= 5, "a day with five or more fixtures");
        benchRows(db.handle(), "SELECT count(*) FROM Zapasy", german.matches, german.matches);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Works in two steps: read the day's fixtures, then run one prepared query twice for each of them,
// once per venue. Preparing both statements is inside the loop and therefore part of the raw time.
void RawPairs(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = f.data.DBZon.handle();
    std::vector<std::pair<int, int>> pary;
    for (auto _ : state) {
        // The list lives outside the loop because its size is reported after it. Without clearing,
        // every iteration would add the same fixtures again.
        pary.clear();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT KodDom, KodHos FROM Zapasy WHERE Soutez = ?1 AND Datum = ?2", -1, &st, nullptr);
        sqlite3_bind_int(st, 1, f.n.Soutez);
        // The day was read from this same column as a double, so comparing for equality finds it
        // exactly.
        sqlite3_bind_double(st, 2, f.n.Datum);
        while (sqlite3_step(st) == SQLITE_ROW)
            pary.emplace_back(sqlite3_column_int(st, 0), sqlite3_column_int(st, 1));
        sqlite3_finalize(st);
        sqlite3_prepare_v2(h,
                           "SELECT s.Sezona, z.GoluDomaci, z.GoluHoste FROM Zapasy z JOIN Souteze s ON s.\"Kod souteze\" = z.Soutez"
                           " WHERE z.KodDom = ?1 AND z.KodHos = ?2 AND z.Odehrano",
                           -1, &st, nullptr);
        long sink = 0;
        for (const auto& [d, hs] : pary) {
            // One cell per season, indexed by season minus OdRoku: 1963 is cell 0 and 2020 is cell
            // 57.
            std::vector<QString> bunky(size_t(f.n.Sezona - f.n.OdRoku + 1));
            // The first pass asks for meetings at today's venue, the second swaps the two codes to
            // get those at the other team's ground.
            for (int obracene = 0; obracene < 2; ++obracene) {
                sqlite3_bind_int(st, 1, obracene ? hs : d);
                sqlite3_bind_int(st, 2, obracene ? d : hs);
                while (sqlite3_step(st) == SQLITE_ROW) {
                    // The query does not limit seasons, so those outside the range are dropped
                    // here: 1962 gives -1 and 2021 gives 58, both outside the 58 cells.
                    const int c = sqlite3_column_int(st, 0) - f.n.OdRoku;
                    if (c < 0 || c >= int(bunky.size()))
                        continue;
                    const int a = sqlite3_column_int(st, 1), b = sqlite3_column_int(st, 2);
                    // Scores are written from the side of today's home team. A meeting at the
                    // other ground that ended 2:1 for its host has a = 2, b = 1 and becomes "V
                    // 1:2".
                    const QString t = (obracene ? QStringLiteral("V %1:%2").arg(b).arg(a) : QStringLiteral("D %1:%2").arg(a).arg(b));
                    // A later row goes in front of the earlier ones. As the swapped pass runs
                    // second, a season with both meetings reads like "V 0:0, D 2:1".
                    bunky[size_t(c)] = bunky[size_t(c)].isEmpty() ? t : t + QStringLiteral(", ") + bunky[size_t(c)];
                }
                // A statement that has been stepped refuses new bindings until it is reset, so
                // without this the next pass would repeat the old pair.
                sqlite3_reset(st);
            }
            // Adding up the lengths uses every cell, and DoNotOptimize below keeps the compiler
            // from dropping the work as unused.
            for (const QString& b : bunky)
                sink += b.size();
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sink);
    }
    benchAgree("fixtures", double(pary.size()));
}

// Only the number of rows is kept, one row being expected per fixture; it is reported under the
// same label as in RawPairs.
void LayerPairs(benchmark::State& state)
{
    Fixture& f = fixture();
    size_t radku = 0;
    for (auto _ : state)
        radku = NaplnMinuleSezony(f.session, f.n).Radky.size();
    benchAgree("fixtures", double(radku));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // Printing the count also builds the fixture, so the import is finished before the suite
    // starts.
    std::printf("%d matches\n", fixture().german.matches);
    suite.add("RawPairs", RawPairs, 20).add("LayerPairs", LayerPairs, 20);
    suite.ratio("PastSeasonsOfRound", "LayerPairs", "RawPairs", 3);
    return suite.run(argc, argv);
}
