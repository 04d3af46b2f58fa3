// The tipping window's analysis of a pair on the German results: a team's matches and its
// mutual matches with another team gathered into the work tables and balanced, beside a raw
// SELECT of the same rows with a plain loop over the counters and the 250-window ring. Timed
// on new pairs (the first fill of each) and, as a second line, on one pair over and over (the
// work tables are found as written).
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
    // Pairs of the forty teams with most matches, never one twice and no two following pairs
    // with the same first team: every fill of a pair is its first.
    std::vector<std::pair<int, int>> pairs;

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
        benchRequire(german.matches > 10000 && schalke > 0 && werder > 0, "the German results with Schalke and Werder");
        benchRows(db.handle(), "SELECT count(*) FROM Zapasy", german.matches, german.matches);

        std::vector<int> teams;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db.handle(), "SELECT t, count(*) AS n FROM (SELECT KodDom AS t FROM Zapasy UNION ALL"
                                        " SELECT KodHos FROM Zapasy) GROUP BY t ORDER BY n DESC, t LIMIT 40",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            teams.push_back(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
        benchRequire(teams.size() == 40, "forty teams");
        const size_t n = teams.size();
        for (size_t offset = 1; offset < n; ++offset)
            for (size_t i = 0; i < n; ++i)
                pairs.emplace_back(teams[i], teams[(i + offset) % n]);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The matches of the pair's first team and the pair's mutual matches, each counted (all, won,
// drawn, lost, goals) with the 250-match ring, by one SELECT each and a plain loop. Returns
// both counts of matches.
long rawPair(Fixture& f, int tym, int souper)
{
    sqlite3* h = f.data.DBZon.handle();
    long zapasu = 0;
    for (int pass = 0; pass < 2; ++pass) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           pass == 0 ? "SELECT KodDom, KodHos, GoluDomaci, GoluHoste, Vysledek, Datum, Soutez FROM Zapasy"
                                       " WHERE (KodDom = ?1 OR KodHos = ?1) AND Datum < ?3 ORDER BY Datum, Cas, KodZapasu"
                                     : "SELECT KodDom, KodHos, GoluDomaci, GoluHoste, Vysledek, Datum, Soutez FROM Zapasy"
                                       " WHERE ((KodDom = ?1 AND KodHos = ?2) OR (KodDom = ?2 AND KodHos = ?1))"
                                       " AND Datum < ?3 ORDER BY Datum, Cas, KodZapasu",
                           -1, &st, nullptr);
        sqlite3_bind_int(st, 1, tym);
        sqlite3_bind_int(st, 2, souper);
        sqlite3_bind_double(st, 3, f.doDatumu + 15);
        int counters[3][8] = {};
        static uint8_t ring[3][251][6];
        std::memset(ring, 0, sizeof ring);
        int pos[3] = {250, 250, 250};
        while (sqlite3_step(st) == SQLITE_ROW) {
            const bool doma = sqlite3_column_int(st, 0) == tym;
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
        benchmark::DoNotOptimize(ring[0][1][0]);
        zapasu = zapasu * 100000 + counters[0][0];
    }
    return zapasu;
}

// The window's analysis: the pair's first team's matches and the mutual matches gathered into
// the work tables, read back and balanced.
struct LayerPairRun {
    Fixture& f;
    TSberZapasu z{Ses(), f.data.DBZon};
    TKontextBilance k;
    std::vector<TRadekZapasu> radky;

    explicit LayerPairRun(Fixture& fx) : f(fx)
    {
        z.Filtr.Sport = 301;
        z.Filtr.DoDatumu = f.doDatumu;
        z.Filtr.Dnes = f.doDatumu;
        z.Filtr.OdSezony = false;
        k.Sport = 301;
        k.DoDatumu = f.doDatumu;
    }
    long run(int tym, int souper)
    {
        z.NaplnZapasyTymu(tym, 1);
        k.Tym = tym;
        z.Radky(QStringLiteral("Dom"), radky);
        const TBilanceVysledek b = SpoctiTym(Ses(), radky, k);
        z.NaplnZapasySpolu(tym, souper);
        z.Radky(QStringLiteral("Spolu"), radky);
        const TBilanceVysledek spolu = SpoctiSpolu(Ses(), radky, k);
        return long(b.Bilance[0].Zapasu) * 100000 + spolu.Bilance[0].Zapasu;
    }
};

// Which pairs a run of each side takes: both sides of a repetition take the same ones.
size_t nextPair(size_t& cursor, size_t count)
{
    const size_t at = cursor;
    cursor += 1;
    return at % count;
}

size_t g_rawCursor = 0, g_layerCursor = 0;

void RawFirstFill(benchmark::State& state)
{
    Fixture& f = fixture();
    long sum = 0;
    const size_t start = g_rawCursor;
    for (auto _ : state) {
        const auto& [a, b] = f.pairs[nextPair(g_rawCursor, f.pairs.size())];
        sum += rawPair(f, a, b);
    }
    benchAgree("FirstFill from " + std::to_string(start), double(sum));
}

void LayerFirstFill(benchmark::State& state)
{
    Fixture& f = fixture();
    static LayerPairRun r(f);  // one window, its pair changed every run
    long sum = 0;
    const size_t start = g_layerCursor;
    for (auto _ : state) {
        const auto& [a, b] = f.pairs[nextPair(g_layerCursor, f.pairs.size())];
        sum += r.run(a, b);
    }
    benchAgree("FirstFill from " + std::to_string(start), double(sum));
}

// One pair over and over: the gathering finds its tables as it wrote them.
void RawSamePair(benchmark::State& state)
{
    Fixture& f = fixture();
    long v = 0;
    for (auto _ : state)
        v = rawPair(f, f.schalke, f.werder);
    benchAgree("SamePair", double(v));
}

void LayerSamePair(benchmark::State& state)
{
    Fixture& f = fixture();
    LayerPairRun r(f);
    long v = 0;
    for (auto _ : state)
        v = r.run(f.schalke, f.werder);
    benchAgree("SamePair", double(v));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    std::printf("%d matches, Schalke %d, Werder %d\n", fixture().german.matches, fixture().schalke, fixture().werder);
    suite.add("RawFirstFill", RawFirstFill, 20).add("LayerFirstFill", LayerFirstFill, 20);
    suite.add("RawSamePair", RawSamePair, 20).add("LayerSamePair", LayerSamePair, 20);
    suite.ratio("TipBalanceFirstFill", "LayerFirstFill", "RawFirstFill", 2);
    suite.ratio("TipBalanceSamePair", "LayerSamePair", "RawSamePair", 2);
    return suite.run(argc, argv);
}
