// The season buffers over the German league results 1963-2024: every season loaded into the
// matches buffer one after another (without odds; with generated odds of one bookmaker, three
// links per match) and every season's teams into the teams buffer, each beside a raw sqlite3
// walk that reads the same rows. Prints the ratios.
#include "BenchRatio.h"
#include "GermanResults.h"
#include "store/Odds.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Table.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

struct Fixture {
    GermanResults german;
    int kancelar = 0;

    Fixture()
    {
        zdb::Database& db = german.data->DBZon;
        zdb::Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO Tymy (Soutez, KodTymu, VychSila) SELECT DISTINCT Soutez, KodDom, 0 "
                               "FROM Zapasy UNION SELECT DISTINCT Soutez, KodHos, 0 FROM Zapasy"));
        // Three links a match, stamped on the three days before it, to a few dozen shared odds rows.
        zdb::Table k(&db, QStringLiteral("Kancelare"));
        k.open();
        k.append();
        k.field(QStringLiteral("Kancelar")).setString(QStringLiteral("Sázková"));
        k.post();
        kancelar = k.field(QStringLiteral("Kod")).asInt();
        Ses().Choice.TedKancl = kancelar;
        const int typ = DefaultOddsType(Ses());
        zdb::Table links(&db, QStringLiteral("KursZap"));
        links.open();
        zdb::Table z(&db, QStringLiteral("Zapasy"));
        z.open();
        int n = 0;
        for (z.first(); !z.eof(); z.next(), ++n) {
            for (int i = 0; i < 3; ++i) {
                TSkutKursy o;
                o.K1 = 1.5 + (n + i) % 7 * 0.1;
                o.K0 = 3.2 + i * 0.05;
                o.K2 = 5.0 - (n % 5) * 0.3;
                links.append();
                links.field(QStringLiteral("Zapas")).setInt(z.field(QStringLiteral("KodZapasu")).asInt());
                links.field(QStringLiteral("Kancelar")).setInt(kancelar);
                links.field(QStringLiteral("Typ")).setInt(typ);
                links.field(QStringLiteral("Kdy")).setFloat(z.field(QStringLiteral("Datum")).asFloat() - 3 + i);
                links.field(QStringLiteral("Kurs")).setInt(FindOrAddOddsSet(Ses(), o, 301));
                links.post();
            }
        }
        tx.commit();
        // The imported rows carry no outcome code: the first load writes it into every row.
        Ses().OddsIntoMatchBuffer = false;
        TBufZapasy first{Ses()};
        for (int season : german.seasonCodes)
            first.NactiZapasy(season);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Runs `sql` once per season with the season as its only parameter (and more after it),
// reading every column of every row.
long long rawWalk(const char* sql, const std::vector<int>& more = {})
{
    auto& f = fixture();
    sqlite3* h = f.german.data->DBZon.handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v3(h, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    long long sum = 0;
    for (int season : f.german.seasonCodes) {
        sqlite3_bind_int(st, 1, season);
        for (size_t i = 0; i < more.size(); ++i)
            sqlite3_bind_int(st, static_cast<int>(i) + 2, more[i]);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int n = sqlite3_column_count(st);
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT || sqlite3_column_type(st, c) == SQLITE_BLOB)
                    sum += sqlite3_column_bytes(st, c);
                else
                    sum += static_cast<long long>(sqlite3_column_double(st, c));
            }
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return sum;
}

constexpr const char* MatchColumns =
    "z.KodZapasu, z.KodDom, z.KodHos, z.GoluDomaci, z.GoluHoste, z.Datum, z.Cas, z.Kolo, z.Prognoza, z.Koment, "
    "z.Odehrano, z.PlayOff, z.Casti, z.Vysledek, z.Det, z.Tip, z.Vyslo";

void loadAllSeasons(benchmark::State& state, bool odds)
{
    auto& f = fixture();
    Ses().OddsIntoMatchBuffer = odds;
    TBufZapasy buf{Ses()};
    int matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (int season : f.german.seasonCodes) {
            buf.NactiZapasy(season);
            matches += buf.NactenoZapasu;
        }
        buf.ZrusZapasy();
    }
    Ses().OddsIntoMatchBuffer = true;
    state.counters["matches"] = matches;
}

void MatchesRaw(benchmark::State& state)
{
    const std::string sql = std::string("SELECT ") + MatchColumns +
                            " FROM Zapasy z WHERE z.Soutez = ? ORDER BY z.Soutez, z.Datum, z.Cas";
    for (auto _ : state)
        benchmark::DoNotOptimize(rawWalk(sql.c_str()));
}

void BufferMatches(benchmark::State& state)
{
    loadAllSeasons(state, false);
}

void MatchesOddsRaw(benchmark::State& state)
{
    const std::string sql =
        std::string("SELECT ") + MatchColumns +
        ", k.\"1\", k.\"0\", k.\"2\", k.\"10\", k.\"02\", k.K12 FROM Zapasy z "
        "LEFT JOIN KursZap l ON l.rowid = (SELECT rowid FROM KursZap WHERE Zapas = z.KodZapasu AND Kancelar = ?2 "
        "AND Typ = ?3 ORDER BY Kdy DESC LIMIT 1) LEFT JOIN Kursy k ON k.Kod = l.Kurs "
        "WHERE z.Soutez = ?1 ORDER BY z.Soutez, z.Datum, z.Cas";
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(rawWalk(sql.c_str(), {f.kancelar, DefaultOddsType(Ses())}));
}

void BufferMatchesOdds(benchmark::State& state)
{
    loadAllSeasons(state, true);
}

void TeamsRaw(benchmark::State& state)
{
    const char* sql =
        "SELECT t.KodTymu, t.Misto, t.Pavouk, t.VychSila, t.VychSilaD, t.VychSilaV, r.TYM, r.Seskupeni, "
        "r.Narodnost, r.Derby, r.Jmeno FROM Tymy t JOIN TYMSESK r ON r.Kod = t.KodTymu WHERE t.Soutez = ? "
        "ORDER BY t.Soutez, t.KodTymu";
    for (auto _ : state)
        benchmark::DoNotOptimize(rawWalk(sql));
}

void BufferTeams(benchmark::State& state)
{
    auto& f = fixture();
    TBufTymy buf{Ses()};
    int teams = 0;
    for (auto _ : state) {
        teams = 0;
        for (int season : f.german.seasonCodes) {
            buf.NactiTymy(season);
            teams += buf.TymuSOuteze;
        }
        buf.ZrusTymy();
    }
    state.counters["teams"] = teams;
}

}  // namespace

BENCHMARK(MatchesRaw)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BufferMatches)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(MatchesOddsRaw)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BufferMatchesOdds)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TeamsRaw)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BufferTeams)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRatio(reporter, "BufferMatches", "MatchesRaw", "matches buffer / raw walk", 2);
    printRatio(reporter, "BufferMatchesOdds", "MatchesOddsRaw", "matches buffer with odds / raw join", 3);
    printRatio(reporter, "BufferTeams", "TeamsRaw", "teams buffer / raw walk", 2);
    benchmark::Shutdown();
    return 0;
}
