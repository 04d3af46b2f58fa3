// The forum's tipster statistics over 300 tipsters with 1,000 played received tips each, every
// match linked to its odds at the current bookmaker, beside one raw SQL aggregate of the hits
// and counts per tipster joined to the same odds rows. The work is timed as the forum runs it
// again and again (the odds stored by the first run), and once more with the odds to be looked
// up (each run starts from tips without stored odds), the second for information.
#include "BenchData.h"
#include "BenchRatio.h"
#include "domain/exchange/ForumStatistiky.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int Tipujicich = 300;
constexpr int Zapasu = 1000;

struct Fixture {
    BenchDataFolder folder;
    int kancl = 0;
    double odds[Zapasu][3] = {};

    Fixture()
    {
        zdb::Database& db = folder.data.DBZon;
        sqlite3* h = db.handle();
        benchExec(h, "INSERT INTO Kancelare (Kancelar, Kod, ManPopl) VALUES ('Tipsport', 1, 0)");
        kancl = 1;
        folder.session.Choice.TedKancl = kancl;
        benchExec(h, "BEGIN");
        // Odds of each match: home 1.20 to 3.19, draw 3.10, away from the margin.
        for (int m = 1; m <= Zapasu; ++m) {
            const double k1 = 1.2 + (m * 37 % 200) / 100.0, k0 = 3.1, k2 = 1 / std::max(0.05, 0.95 - 1 / k1 - 1 / k0);
            odds[m - 1][0] = k1;
            odds[m - 1][1] = k0;
            odds[m - 1][2] = k2;
            db.exec(QStringLiteral("INSERT INTO Kursy (\"1\", \"0\", \"2\", Kod, Kancelar, KodSport) VALUES (?, ?, ?, ?, 1, 1)"),
                    {k1, k0, k2, m});
            db.exec(QStringLiteral("INSERT INTO KursZap (Zapas, Kancelar, Kurs, Typ, Kdy) VALUES (?, 1, ?, 1, ?)"),
                    {m, m, 45000.0 + m / 10.0});
        }
        for (int u = 1; u <= Tipujicich; ++u)
            db.exec(QStringLiteral("INSERT INTO Uziv (ID, Name) VALUES (?, ?)"), {u, QStringLiteral("Typer %1").arg(u)});
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "INSERT INTO UserT (U, Sablona, Zapas, Sazka, Tip, Vyslo, Odehrano, Dat) VALUES (?, -1, ?, 1, ?, ?, 1, ?)",
                           -1, &st, nullptr);
        static const char* const tipy[3] = {"1", "0", "2"};
        for (int u = 1; u <= Tipujicich; ++u)
            for (int m = 1; m <= Zapasu; ++m) {
                const int t = (u * 7 + m * 13) % 3;
                sqlite3_bind_int(st, 1, u);
                sqlite3_bind_int(st, 2, m);
                sqlite3_bind_text(st, 3, tipy[t], -1, SQLITE_STATIC);
                sqlite3_bind_int(st, 4, (u * 11 + m * 5) % 7 < 3 ? 1 : 0);
                sqlite3_bind_double(st, 5, 45000.0 + m / 10.0);
                if (sqlite3_step(st) != SQLITE_DONE)
                    benchFail("insert UserT: %s", sqlite3_errmsg(h));
                sqlite3_reset(st);
            }
        sqlite3_finalize(st);
        benchExec(h, "COMMIT");
        db.touchAll();
        benchRows(h, "SELECT count(*) FROM UserT WHERE U > 0 AND Odehrano = 1", Tipujicich * Zapasu, Tipujicich * Zapasu);
        // The first run looks the odds up and stores them.
        SpocitejUspesnost(folder.session);
        benchRows(h, "SELECT count(*) FROM UserT WHERE Kurs > 1", Tipujicich * Zapasu, Tipujicich * Zapasu);
        benchRows(h, "SELECT count(*) FROM Uziv WHERE Z = 1000", Tipujicich, Tipujicich);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void agreeWork(const char* side)
{
    sqlite3* h = fixture().folder.data.DBZon.handle();
    benchAgree(std::string("evaluated ") + side, benchScalar(h, "SELECT total(Z) FROM Uziv WHERE ID > 0"));
    benchAgree("hits", benchScalar(h, "SELECT total(A) FROM Uziv WHERE ID > 0"));
    benchAgree("profit", benchScalar(h, "SELECT total(round(SK * 1000)) FROM Uziv WHERE ID > 0"));
}

void BM_Statistiky(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        SpocitejUspesnost(f.folder.session);
    agreeWork("work");
    sqlite3* h = f.folder.data.DBZon.handle();
    benchAgree("evaluated", benchScalar(h, "SELECT total(Z) FROM Uziv WHERE ID > 0"));
}

void BM_StatistikyBezKurzu(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = f.folder.data.DBZon.handle();
    for (auto _ : state) {
        state.PauseTiming();
        benchExec(h, "UPDATE UserT SET Kurs = NULL");
        f.folder.data.DBZon.touchAll();
        state.ResumeTiming();
        SpocitejUspesnost(f.folder.session);
    }
    agreeWork("lookup");
}

// Hits, evaluated tips and the profit sum per tipster: one statement over the same rows.
void BM_RawAggregate(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = f.folder.data.DBZon.handle();
    double evaluated = 0, hits = 0, profit = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT t.U, count(*), sum(t.Vyslo), sum(CASE WHEN t.Vyslo THEN"
                           " (CASE t.Tip WHEN '1' THEN k.\"1\" WHEN '0' THEN k.\"0\" ELSE k.\"2\" END) - 1 ELSE -1 END)"
                           " FROM UserT t JOIN KursZap l ON l.Zapas = t.Zapas AND l.Kancelar = 1 AND l.Typ = 1"
                           " JOIN Kursy k ON k.Kod = l.Kurs WHERE t.U > 0 AND t.Odehrano = 1 GROUP BY t.U ORDER BY t.U",
                           -1, &st, nullptr);
        evaluated = hits = profit = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const double n = sqlite3_column_double(st, 1);
            evaluated += n;
            hits += sqlite3_column_double(st, 2);
            profit += std::round(sqlite3_column_double(st, 3) * 100 / n * 1000);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(evaluated);
    }
    benchAgree("evaluated", evaluated);
    benchAgree("hits", hits);
    benchAgree("profit", profit);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    fixture();
    suite.add("forum_raw_aggregate", BM_RawAggregate)
        .add("forum_statistics", BM_Statistiky)
        .add("forum_statistics_lookup", BM_StatistikyBezKurzu)
        .ratio("forum statistics", "forum_statistics", "forum_raw_aggregate", 3)
        .ratio("forum statistics, odds looked up", "forum_statistics_lookup", "forum_raw_aggregate");
    return suite.run(argc, argv);
}
