// A player's career (1,000 goal rows and 400 line-up rows over 400 matches of 10 seasons, among
// 40,000 goal rows and 100,000 line-up rows of other players) against one SQL join that reads
// the same goal and line-up rows with their matches. Both sides must find the same goals.
// Prints the ratio.
#include "BenchData.h"
#include "BenchRatio.h"
#include "domain/teams/BodyhracKariera.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int Seasons = 10;
constexpr int MatchesPerSeason = 400;
constexpr int Teams = 20;
// The other goal scorers have the codes 100 to 109 and the other line-up players 100 to 124, so no
// generated row of theirs can count for this player.
constexpr int Player = 1;

struct Fixture : BenchDataFolder {
    Fixture() { generate(); }

    void generate()
    {
        zdb::Database& db = data.DBZon;
        sqlite3* h = db.handle();
        auto prep = [&](const char* sql) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
                benchFail("%s: %s", sql, sqlite3_errmsg(h));
            return st;
        };
        // Binds the values in order to the placeholders from 1 on, runs the statement and resets
        // it. All values travel as doubles, so one helper serves codes, times and dates alike.
        auto run = [h](sqlite3_stmt* st, std::initializer_list<double> values) {
            int i = 1;
            for (double v : values)
                sqlite3_bind_double(st, i++, v);
            if (sqlite3_step(st) != SQLITE_DONE)
                benchFail("%s: %s", sqlite3_sql(st), sqlite3_errmsg(h));
            sqlite3_reset(st);
        };
        // All the rows go in under one transaction; without it each of the more than 140,000
        // inserts would commit separately.
        zdb::Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO SPORTY (Kod, Sport) VALUES (1, 'Kopaná')"));
        db.exec(QStringLiteral("INSERT INTO LIGY (\"Kod ligy\", Liga, KodSportu) VALUES (1, 'Liga', 1)"));
        db.exec(QStringLiteral("INSERT INTO HRACI (Kod, Prijmeni, Jmeno, KodSport) VALUES (1, 'Novák', 'Jan', 1)"));
        sqlite3_stmt* sez = prep("INSERT INTO Souteze (\"Kod souteze\", Nazev, Liga, KodSport, Sezona) VALUES (?, 'S', 1, 1, 2020)");
        sqlite3_stmt* tym = prep("INSERT INTO TYMSESK (Kod, TYM, Seskupeni) VALUES (?, 'T' || ?, 1)");
        sqlite3_stmt* zap = prep("INSERT INTO Zapasy (KodZapasu, Soutez, KodDom, KodHos, Datum, Cas, Odehrano, GoluDomaci, "
                                 "GoluHoste) VALUES (?, ?, ?, ?, ?, 0, 1, 2, 1)");
        sqlite3_stmt* gol = prep("INSERT INTO Goly (Zapas, Cas, Jak, Tym, Strelec, As1, As2, Soutez, Datum) "
                                 "VALUES (?, ?, 0, ?, ?, ?, 0, ?, ?)");
        sqlite3_stmt* sest = prep("INSERT INTO SESTAVY (Zapas, Pozice, Hrac, Tym, Cas, Karty, Soutez, Datum) "
                                  "VALUES (?, ?, ?, ?, ?, 0, ?, ?)");
        for (int t = 1; t <= Teams; ++t)
            run(tym, {double(t), double(t)});
        int kod = 0;
        for (int s = 1; s <= Seasons; ++s) {
            run(sez, {double(s)});
            for (int m = 0; m < MatchesPerSeason; ++m) {
                ++kod;
                // Seasons start 400 days apart and have 400 matches on successive days, so every
                // match has its own date: season 1 runs from 40400 to 40799 and season 2 starts at
                // 40800.
                const double d = 40000.0 + s * 400 + m;
                // Home teams go round 1 to 20 and the opponent moves on in steps of 7: m = 0 gives
                // 1 against 4, m = 1 gives 2 against 11.
                const int dom = 1 + m % Teams, hos = 1 + (m * 7 + 3) % Teams;
                run(zap, {double(kod), double(s), double(dom), double(hos == dom ? 1 + hos % Teams : hos), d});
                // Ten goals and 25 line-up rows in each of the 4,000 matches make the 40,000 and
                // 100,000 rows of other players among which the career has to be found.
                for (int g = 0; g < 10; ++g)
                    run(gol, {double(kod), double(61 * (g * 8 + 1) + 1), double(dom), double(100 + g), 0, double(s), d});
                for (int p = 0; p < 25; ++p)
                    run(sest, {double(kod), double(p), double(100 + p), double(dom), 90, double(s), d});
                // The player: in every tenth match of his club's, with goals in 15 of each 100.
                if (dom == 1 || dom == 2) {
                    // Home teams 1 and 2 come up in 2 of every 20 matches, which is 40 a season
                    // and 400 in all. Position 99 keeps the row apart from positions 0 to 24 of
                    // the others.
                    run(sest, {double(kod), 99, double(Player), double(dom), 90, double(s), d});
                    // One of the three goals is left out when kod + g is divisible by 4. With home
                    // team 1, kod leaves remainder 1 and all three stay; with home team 2 it
                    // leaves 2 and the third is dropped. That is 200 x 3 + 200 x 2 = 1,000 goals.
                    // Changing Teams or MatchesPerSeason upsets these counts and the checks below.
                    for (int g = 0; g < 3; ++g)
                        if ((kod + g) % 4 != 0)
                            run(gol, {double(kod), double(61 * (g * 20 + 5) + 1), double(dom), double(Player), 0,
                                      double(s), d});
                }
            }
        }
        tx.commit();
        for (sqlite3_stmt* st : {sez, tym, zap, gol, sest})
            sqlite3_finalize(st);
        benchRows(h, "SELECT count(*) FROM Zapasy", Seasons * MatchesPerSeason, Seasons * MatchesPerSeason);
        benchRows(h, "SELECT count(*) FROM SESTAVY WHERE Hrac = 1", 400, 400);
        benchRows(h, "SELECT count(*) FROM Goly WHERE Strelec = 1", 1000, 1000);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

TBodyNastaveni nastaveni()
{
    TBodyNastaveni n;
    n.Hrac = Player;
    n.JenBody = false;
    // Assists are asked for on both sides, as SqlJoin also looks in As1 and As2. The generated
    // rows have 0 in both columns, so the goals still come to 1,000.
    n.IAsistence = true;
    n.Doba = 90;
    return n;
}

void Kariera(benchmark::State& state)
{
    // Called before the loop so that building the data cannot fall into the measured time.
    fixture();
    int golu = 0;
    for (auto _ : state)
        golu = SpoctiBodyHrace(fixture().session, nastaveni()).Golu;
    benchAgree("goals", golu);
}

// The same rows in one statement each, joined with their matches.
void SqlJoin(benchmark::State& state)
{
    Fixture& f = fixture();
    const char* sqls[] = {
        "SELECT G.Cas, G.Jak, G.Tym, G.Soutez, Z.Datum, Z.KodDom, Z.KodHos, Z.GoluDomaci, Z.GoluHoste FROM Goly G "
        "JOIN Zapasy Z ON Z.KodZapasu = G.Zapas WHERE G.Strelec = 1 OR G.As1 = 1 OR G.As2 = 1 ORDER BY G.Datum, G.Cas",
        "SELECT S.Cas, S.Karty, S.Tym, S.Soutez, Z.Datum, Z.KodDom, Z.KodHos FROM Sestavy S "
        "JOIN Zapasy Z ON Z.KodZapasu = S.Zapas WHERE S.Hrac = 1 ORDER BY S.Datum"};
    int golu = 0;
    for (auto _ : state) {
        double sum = 0;
        golu = 0;
        // Both statements are prepared, read to the end and finalized in every pass, so the
        // preparation is part of the time.
        for (const char* sql : sqls) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(f.data.DBZon.handle(), sql, -1, &st, nullptr) != SQLITE_OK)
                benchFail("%s", sql);
            while (sqlite3_step(st) == SQLITE_ROW) {
                // Comparing the pointers tells the two queries apart: a row of the first adds one
                // goal, a line-up row adds none.
                golu += sql == sqls[0];
                // Seven is the number of columns in the line-up query, so the loop stays within
                // the row for both statements.
                for (int c = 0; c < 7; ++c)
                    sum += sqlite3_column_double(st, c);
            }
            sqlite3_finalize(st);
        }
        // Uses the sum, so that the compiler cannot drop the additions as work without a result.
        benchmark::DoNotOptimize(sum);
    }
    benchAgree("goals", golu);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // Generates the data and runs its row checks before any benchmark is registered.
    Fixture& f = fixture();
    std::printf("%d goal rows and %d line-up rows of the player\n",
                f.data.DBZon.scalar(QStringLiteral("SELECT count(*) FROM Goly WHERE Strelec = 1")).toInt(),
                f.data.DBZon.scalar(QStringLiteral("SELECT count(*) FROM SESTAVY WHERE Hrac = 1")).toInt());
    suite.add("SqlJoin", SqlJoin, 20).add("Kariera", Kariera, 20);
    suite.ratio("PlayerCareer", "Kariera", "SqlJoin", 5);
    return suite.run(argc, argv);
}
