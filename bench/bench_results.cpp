// Tennis methods of the data module over generated data (2,000 players, 200,000 matches in the
// two classified leagues), each beside a plain SQL reference in the same run:
//   Specialiste            against one aggregate of wins per player and surface;
//   VratProcHrace (all)    against per-player SQL counts over the same 200- and 60-day windows.
// The form must count the same matches and wins on both sides. Prints the ratio of each to its
// reference.
#include "BenchRatio.h"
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
    if (sqlite3_step(st) != SQLITE_DONE)
        benchFail("%s: %s", sqlite3_sql(st), sqlite3_errmsg(sqlite3_db_handle(st)));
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
        benchRows(h, "SELECT count(*) FROM Zapasy", Matches, Matches);
        benchRows(h, "SELECT count(*) FROM Souteze", Seasons, Seasons);
        benchRows(h, "SELECT count(*) FROM TYMSESK", Players, Players);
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
        f.data.Specialiste({2724, 2725});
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
                                " JOIN Souteze s ON s.\"Kod souteze\" = z.Soutez WHERE s.Liga IN (2724, 2725) AND z.Odehrano"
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
    long long matches = 0, wins = 0, recent = 0, recentWins = 0;
    for (auto _ : state) {
        matches = wins = recent = recentWins = 0;
        for (int p = 0; p < Players; ++p) {
            TUspPovrch u;
            f.data.VratProcHrace(FirstPlayer + p, 0, AsOf, 2, u);
            matches += u.ZCelkem[0];
            wins += u.Celkem[0];
            recent += u.ZPovrch[1];
            recentWins += u.Povrch[1];
        }
    }
    benchAgree("form matches", double(matches));
    benchAgree("form wins", double(wins));
    benchAgree("form recent matches on the surface", double(recent));
    benchAgree("form recent wins on the surface", double(recentWins));
}

void SqlForm(benchmark::State& state)
{
    auto& f = fixture();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(f.data.DBZon.handle(),
                       "SELECT count(*), sum(w), sum(r), sum(r * w), sum(p), sum(p * w), sum(p * r), sum(p * r * w) FROM ("
                       " SELECT (z.Odehrano AND z.GoluDomaci > z.GoluHoste) AS w, (z.Datum > ?2 - 60) AS r,"
                       "  (s.KPovrch = ?3) AS p FROM Zapasy z JOIN Souteze s ON s.\"Kod souteze\" = z.Soutez"
                       "  WHERE z.KodDom = ?1 AND z.Datum > ?2 - 200 AND z.Datum < ?2"
                       " UNION ALL"
                       " SELECT (z.Odehrano AND z.GoluHoste > z.GoluDomaci), (z.Datum > ?2 - 60), (s.KPovrch = ?3)"
                       "  FROM Zapasy z JOIN Souteze s ON s.\"Kod souteze\" = z.Soutez"
                       "  WHERE z.KodHos = ?1 AND z.Datum > ?2 - 200 AND z.Datum < ?2)",
                       -1, &st, nullptr);
    if (rc != SQLITE_OK)
        benchFail("the form statement");
    long long matches = 0, wins = 0, recent = 0, recentWins = 0;
    for (auto _ : state) {
        matches = wins = recent = recentWins = 0;
        for (int p = 0; p < Players; ++p) {
            sqlite3_bind_int(st, 1, FirstPlayer + p);
            sqlite3_bind_double(st, 2, AsOf);
            sqlite3_bind_int(st, 3, 2);
            if (sqlite3_step(st) == SQLITE_ROW) {
                matches += sqlite3_column_int(st, 0);
                wins += sqlite3_column_int(st, 1);
                recent += sqlite3_column_int(st, 6);
                recentWins += sqlite3_column_int(st, 7);
            }
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    benchAgree("form matches", double(matches));
    benchAgree("form wins", double(wins));
    benchAgree("form recent matches on the surface", double(recent));
    benchAgree("form recent wins on the surface", double(recentWins));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    fixture();
    suite.add("SqlSpecialiste", SqlSpecialiste, 3).add("LayerSpecialiste", LayerSpecialiste, 3);
    suite.add("SqlForm", SqlForm, 3).add("LayerForm", LayerForm, 3);
    suite.ratio("Specialiste", "LayerSpecialiste", "SqlSpecialiste", 3);
    suite.ratio("PlayerForm", "LayerForm", "SqlForm", 2);
    const int rc = suite.run(argc, argv);
    setDialogBackend(nullptr);
    return rc;
}
