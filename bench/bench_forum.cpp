// The forum's tipster statistics over 300 tipsters with 1,000 played received tips each, every
// match linked to its odds at the current bookmaker. The work is timed as the forum runs it
// again and again (the odds stored with the tips by the first run), beside one raw aggregate
// of the hits, counts and profits per tipster over the stored odds; and as the first run does
// it (each run starts from tips without stored odds), beside one raw statement storing the
// odds of the bookmaker's links with the tips before the same aggregate. Both sides write the
// same statistics of every tipster.
#include "BenchData.h"
#include "BenchRatio.h"
#include "domain/exchange/ForumStatistiky.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <string>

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

// What a side left behind: the tipsters' statistics and the odds stored with the tips.
void agree(const char* side)
{
    sqlite3* h = fixture().folder.data.DBZon.handle();
    benchAgree("evaluated", benchScalar(h, "SELECT total(Z) FROM Uziv WHERE ID > 0"));
    benchAgree("hits", benchScalar(h, "SELECT total(A) FROM Uziv WHERE ID > 0"));
    benchAgree("success", benchScalar(h, "SELECT total(Usp) FROM Uziv WHERE ID > 0"));
    benchAgree("profit", benchScalar(h, "SELECT total(round(SK * 1000)) FROM Uziv WHERE ID > 0"));
    benchAgree("yield", benchScalar(h, "SELECT total(BB) FROM Uziv WHERE ID > 0"));
    benchAgree(std::string("stored odds ") + side, benchScalar(h, "SELECT total(Kurs) FROM UserT"));
}

// Before each run: no statistics, and with `lookup` no odds stored with the tips either.
void reset(benchmark::State& state, bool lookup)
{
    state.PauseTiming();
    Fixture& f = fixture();
    sqlite3* h = f.folder.data.DBZon.handle();
    benchExec(h, "UPDATE Uziv SET Usp = NULL, Z = NULL, A = NULL, Ceka = NULL, SK = NULL, BB = NULL");
    if (lookup)
        benchExec(h, "UPDATE UserT SET Kurs = NULL");
    f.folder.data.DBZon.touchAll();
    state.ResumeTiming();
}

void work(benchmark::State& state, bool lookup)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        reset(state, lookup);
        SpocitejUspesnost(f.folder.session);
    }
    agree(lookup ? "looked up" : "kept");
}

// The reference: with `lookup` one statement stores every played tip's odds of the bookmaker's
// link, walking the tips in the order of a tipster's index (an UPDATE ... FROM the links would
// walk the links and write the tips out of order, at twice the time); then one aggregate over the stored odds per tipster, the statistics computed from it
// as the forum counts them (a bet needs odds between 1 and 39) and written row by row, all in
// one transaction.
void reference(benchmark::State& state, bool lookup)
{
    Fixture& f = fixture();
    sqlite3* h = f.folder.data.DBZon.handle();
    for (auto _ : state) {
        reset(state, lookup);
        benchExec(h, "BEGIN");
        if (lookup)
            benchExec(h, "UPDATE UserT SET Kurs = (SELECT CASE UserT.Tip WHEN '1' THEN k.\"1\" WHEN '0' THEN k.\"0\""
                         " ELSE k.\"2\" END FROM KursZap l JOIN Kursy k ON k.Kod = l.Kurs WHERE l.Zapas = UserT.Zapas"
                         " AND l.Kancelar = 1 AND l.Typ = 1) WHERE U > 0 AND Odehrano = 1");
        benchExec(h, "UPDATE Uziv SET Usp = -1, Z = 0, SK = NULL, A = 0, BB = 0, Ceka = 0 WHERE ID > 0");
        Prikaz sum(h, "SELECT U, count(*), total(Vyslo), total(Kurs > 1 AND Kurs < 39),"
                      " total(CASE WHEN Kurs > 1 AND Kurs < 39 THEN (CASE WHEN Vyslo THEN Kurs - 1 ELSE -1 END) END),"
                      " total(CASE WHEN Kurs > 1 AND Kurs < 39 THEN (CASE WHEN Vyslo THEN 100 ELSE -min(100 / (Kurs - 1), 9999) END) END)"
                      " FROM UserT WHERE U > 0 AND Odehrano = 1 GROUP BY U ORDER BY U");
        Prikaz write(h, "UPDATE Uziv SET Usp = ?, Z = ?, A = ?, Ceka = 0, SK = ?, BB = ? WHERE ID = ?");
        while (sqlite3_step(sum.st) == SQLITE_ROW) {
            const int z = sqlite3_column_int(sum.st, 1), a = sqlite3_column_int(sum.st, 2);
            const double bets = sqlite3_column_double(sum.st, 3);
            sqlite3_bind_int(write.st, 1, int(std::nearbyint(double(a) * 100 / z)));
            sqlite3_bind_int(write.st, 2, z);
            sqlite3_bind_int(write.st, 3, a);
            if (bets > 0) {
                sqlite3_bind_double(write.st, 4, sqlite3_column_double(sum.st, 4) * 100 / bets);
                sqlite3_bind_int(write.st, 5, int(std::nearbyint(sqlite3_column_double(sum.st, 5) / bets)));
            } else {
                sqlite3_bind_null(write.st, 4);
                sqlite3_bind_int(write.st, 5, 0);
            }
            sqlite3_bind_int(write.st, 6, sqlite3_column_int(sum.st, 0));
            if (sqlite3_step(write.st) != SQLITE_DONE)
                benchFail("Uziv: %s", sqlite3_errmsg(h));
            sqlite3_reset(write.st);
        }
        sum.reset();
        benchExec(h, "COMMIT");
    }
    f.folder.data.DBZon.touchAll();
    agree(lookup ? "looked up" : "kept");
}

void BM_Statistiky(benchmark::State& state) { work(state, false); }
void BM_StatistikyBezKurzu(benchmark::State& state) { work(state, true); }
void BM_RawAggregate(benchmark::State& state) { reference(state, false); }
void BM_RawLookup(benchmark::State& state) { reference(state, true); }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    fixture();
    suite.add("forum_raw_aggregate", BM_RawAggregate)
        .add("forum_statistics", BM_Statistiky)
        .add("forum_raw_lookup", BM_RawLookup)
        .add("forum_statistics_lookup", BM_StatistikyBezKurzu)
        .ratio("forum statistics", "forum_statistics", "forum_raw_aggregate", 1.5)
        .ratio("forum statistics, odds looked up", "forum_statistics_lookup", "forum_raw_lookup", 2);
    return suite.run(argc, argv);
}
