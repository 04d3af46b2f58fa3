// The tipping window's analysis of a pair on the German results: FC Schalke 04's matches and
// its mutual matches with Werder Bremen gathered into the work tables and balanced, beside a
// raw SELECT of the same rows with a plain loop over the counters and the 250-window ring.
#include "BenchRatio.h"
#include "GermanResults.h"
#include "domain/tips/TipBilance.h"
#include "domain/tips/TipZapasy.h"
#include "store/Session.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>

namespace {

struct Fixture {
    QTemporaryDir dir;
    Session session;
    TData& data = *(session.Data = std::make_unique<TData>(session));
    GermanImport german;
    int schalke = 0, werder = 0;
    double doDatumu = 0;

    Fixture()
    {
        const QString tables = dir.path() + QStringLiteral("/Data");
        const QString tickets = dir.path() + QStringLiteral("/TIKETY");
        InstallDatabase(tables, tickets);
        session.MakeCurrent();
        data.Connect(tables, tickets);
        german.load(data, QStringLiteral(ZONDAL_BENCH_DATA "/germany-results.qz"));
        zdb::Database& db = data.DBZon;
        db.exec(QStringLiteral("UPDATE Zapasy SET Vysledek = CASE WHEN GoluDomaci > GoluHoste THEN X'01'"
                               " WHEN GoluDomaci < GoluHoste THEN X'02' ELSE X'04' END"));
        db.touchAll();
        auto team = [&](const char* like) {
            zdb::Query q(&db);
            q.setSql(QStringLiteral("SELECT Kod FROM TYMSESK WHERE TYM LIKE ? ORDER BY Kod"));
            q.setParams({QString::fromLatin1(like)});
            q.open();
            return q.eof() ? 0 : q.field(QStringLiteral("Kod")).asInt();
        };
        schalke = team("%Schalke%");
        werder = team("%Werder%");
        doDatumu = german.lastDay + 1;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The same rows by one SELECT each and a plain loop over the counters and the ring.
void RawPair(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = f.data.DBZon.handle();
    for (auto _ : state) {
        long sink = 0;
        for (int pass = 0; pass < 2; ++pass) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h,
                               pass == 0 ? "SELECT KodDom, KodHos, GoluDomaci, GoluHoste, Vysledek, Datum, Soutez FROM Zapasy"
                                           " WHERE (KodDom = ?1 OR KodHos = ?1) AND Datum < ?3 ORDER BY Datum, Cas, KodZapasu"
                                         : "SELECT KodDom, KodHos, GoluDomaci, GoluHoste, Vysledek, Datum, Soutez FROM Zapasy"
                                           " WHERE ((KodDom = ?1 AND KodHos = ?2) OR (KodDom = ?2 AND KodHos = ?1))"
                                           " AND Datum < ?3 ORDER BY Datum, Cas, KodZapasu",
                               -1, &st, nullptr);
            sqlite3_bind_int(st, 1, f.schalke);
            sqlite3_bind_int(st, 2, f.werder);
            sqlite3_bind_double(st, 3, f.doDatumu + 15);
            int counters[3][8] = {};
            static uint8_t ring[3][251][6];
            std::memset(ring, 0, sizeof ring);
            int pos[3] = {250, 250, 250};
            while (sqlite3_step(st) == SQLITE_ROW) {
                const bool doma = sqlite3_column_int(st, 0) == f.schalke;
                const int gd = sqlite3_column_int(st, 2), gh = sqlite3_column_int(st, 3);
                const int my = doma ? gd : gh, their = doma ? gh : gd;
                uint8_t flags[6] = {uint8_t(my > their), uint8_t(my < their), uint8_t(my <= their), uint8_t(my >= their),
                                    uint8_t(my == their), uint8_t(my != their)};
                for (int env : {0, doma ? 1 : 2}) {
                    int* c = counters[env];
                    ++c[0];
                    c[1] += my > their;
                    c[2] += my == their;
                    c[3] += my < their;
                    c[6] += my;
                    c[7] += their;
                    pos[env] = pos[env] <= 1 ? 250 : pos[env] - 1;
                    std::memset(ring[env][pos[env]], 0, 6);
                    for (int i = 1; i <= 250; ++i)
                        for (int j = 0; j < 6; ++j)
                            ring[env][i][j] = uint8_t(ring[env][i][j] + flags[j]);
                }
            }
            sqlite3_finalize(st);
            sink += counters[0][0] + ring[0][1][0];
        }
        benchmark::DoNotOptimize(sink);
    }
}

// Gathering into the work tables and the balances, as the window's analysis does it.
void LayerPair(benchmark::State& state)
{
    Fixture& f = fixture();
    TSberZapasu z(Ses(), f.data.DBZon);
    z.Filtr.Sport = 301;
    z.Filtr.DoDatumu = f.doDatumu;
    z.Filtr.Dnes = f.doDatumu;
    z.Filtr.OdSezony = false;
    TKontextBilance k;
    k.Sport = 301;
    k.DoDatumu = f.doDatumu;
    int matches = 0;
    std::vector<TRadekZapasu> radky;
    for (auto _ : state) {
        z.NaplnZapasyTymu(f.schalke, 1);
        k.Tym = f.schalke;
        z.Radky(QStringLiteral("Dom"), radky);
        const TBilanceVysledek tym = SpoctiTym(Ses(), radky, k);
        z.NaplnZapasySpolu(f.schalke, f.werder);
        z.Radky(QStringLiteral("Spolu"), radky);
        const TBilanceVysledek spolu = SpoctiSpolu(Ses(), radky, k);
        matches = tym.Bilance[0].Zapasu + spolu.Bilance[0].Zapasu;
    }
    state.counters["matches"] = matches;
}

// The same with the two teams swapped every run, so that every fill writes its table anew.
void LayerPairChanging(benchmark::State& state)
{
    Fixture& f = fixture();
    TSberZapasu z(Ses(), f.data.DBZon);
    z.Filtr.Sport = 301;
    z.Filtr.DoDatumu = f.doDatumu;
    z.Filtr.Dnes = f.doDatumu;
    z.Filtr.OdSezony = false;
    TKontextBilance k;
    k.Sport = 301;
    k.DoDatumu = f.doDatumu;
    std::vector<TRadekZapasu> radky;
    bool prohodit = false;
    for (auto _ : state) {
        const int d = prohodit ? f.werder : f.schalke, h = prohodit ? f.schalke : f.werder;
        prohodit = !prohodit;
        z.NaplnZapasyTymu(d, 1);
        k.Tym = d;
        z.Radky(QStringLiteral("Dom"), radky);
        benchmark::DoNotOptimize(SpoctiTym(Ses(), radky, k).Bilance[0].Zapasu);
        z.NaplnZapasySpolu(d, h);
        z.Radky(QStringLiteral("Spolu"), radky);
        benchmark::DoNotOptimize(SpoctiSpolu(Ses(), radky, k).Bilance[0].Zapasu);
    }
}

// The parts of the layer's run, to see where its time goes.
void LayerGatherOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    TSberZapasu z(Ses(), f.data.DBZon);
    z.Filtr.Sport = 301;
    z.Filtr.DoDatumu = f.doDatumu;
    z.Filtr.OdSezony = false;
    for (auto _ : state)
        z.NaplnZapasyTymu(f.schalke, 1);
}

void LayerBalanceOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    TSberZapasu z(Ses(), f.data.DBZon);
    z.Filtr.Sport = 301;
    z.Filtr.DoDatumu = f.doDatumu;
    z.Filtr.OdSezony = false;
    z.NaplnZapasyTymu(f.schalke, 1);
    const auto radky = z.Radky(QStringLiteral("Dom"));
    TKontextBilance k;
    k.Sport = 301;
    k.DoDatumu = f.doDatumu;
    k.Tym = f.schalke;
    for (auto _ : state)
        benchmark::DoNotOptimize(SpoctiTym(Ses(), radky, k).Bilance[0].Zapasu);
}

}  // namespace

BENCHMARK(LayerGatherOnly)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LayerBalanceOnly)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RawPair)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(LayerPair)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(LayerPairChanging)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("%d matches, Schalke %d, Werder %d\n", fixture().german.matches, fixture().schalke, fixture().werder);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRatio(reporter, "LayerPair", "RawPair", "gather and balance / raw select and loop", 3);
    printRatio(reporter, "LayerPairChanging", "RawPair", "gather and balance, tables rewritten every run / raw select and loop");
    printRatio(reporter, "LayerBalanceOnly", "RawPair", "balance of the gathered rows / raw select and loop");
    benchmark::Shutdown();
    return 0;
}
