// The maintenance work on a generated database (200,000 matches, 600,000 goals, 1,000,000
// line-up rows, 2,000,000 odds links): all fourteen integrity checks without repair against
// the same checks as SQL anti-joins counting broken rows, and the compression of the odds
// links against one SQL statement that deletes the same unchanged snapshots with a window
// function. Both sides must find the same broken rows and leave the same links. Prints the
// ratios.
#include "BenchData.h"
#include "BenchRatio.h"
#include "store/Progress.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "ui/data/KontDat.h"
#include "ui/data/VymVysl.h"
#include "platform/db/Database.h"
#include "store/Session.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int Leagues = 100;
constexpr int SeasonsPerLeague = 10;
constexpr int TeamsPerLeague = 20;
constexpr int MatchesPerSeason = 200;
constexpr int GoalsPerMatch = 3;
constexpr int LineupPerMatch = 5;
// The links alternate between two bookmakers and their odds code rises at k = 4 and k = 8, so each
// bookmaker's five snapshots of match 1 read 2, 2, 3, 3, 4. Two of the five repeat the one before,
// so compression removes 4 of each match's ten links and leaves 1,200,000 in all.
constexpr int LinksPerMatch = 10;
constexpr int Players = 20000;

struct Fixture : BenchDataFolder {
    int matches = 0;

    Fixture()
    {
        generate();
    }

    void exec(sqlite3_stmt* st, std::initializer_list<double> values)
    {
        int i = 1;
        for (double v : values)
            sqlite3_bind_double(st, i++, v);
        if (sqlite3_step(st) != SQLITE_DONE)
            benchFail("%s: %s", sqlite3_sql(st), sqlite3_errmsg(sqlite3_db_handle(st)));
        sqlite3_reset(st);
    }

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
        // One transaction covers all the rows; with a commit per statement SQLite would have to
        // write each of the millions of rows to disk separately.
        zdb::Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO SESKUPEN (\"Kod seskupeni\", Nazev, KSport) VALUES (1, 'Kluby', 1)"));
        db.exec(QStringLiteral("INSERT INTO Kancelare (Kod, Kancelar) VALUES (1, 'A'), (2, 'B')"));
        sqlite3_stmt* liga = prep("INSERT INTO LIGY (\"Kod ligy\", Liga, Seskupeni, KodSportu) VALUES (?, 'Liga', 1, 1)");
        sqlite3_stmt* sez = prep("INSERT INTO Souteze (\"Kod souteze\", Nazev, Liga, KodSport, Sezona) VALUES (?, 'S', ?, 1, ?)");
        sqlite3_stmt* tym = prep("INSERT INTO TYMSESK (Kod, TYM, Seskupeni) VALUES (?, 'T', 1)");
        sqlite3_stmt* tymy = prep("INSERT INTO Tymy (Soutez, KodTymu) VALUES (?, ?)");
        sqlite3_stmt* tymyLig = prep("INSERT INTO TymyLig (KodLigy, KodTymu) VALUES (?, ?)");
        sqlite3_stmt* zap = prep("INSERT INTO Zapasy (KodZapasu, Soutez, KodDom, KodHos, Datum, Cas) VALUES (?, ?, ?, ?, ?, 0)");
        sqlite3_stmt* gol = prep("INSERT INTO Goly (Zapas, Cas, Tym, Strelec, As1, As2, Soutez) VALUES (?, ?, ?, ?, ?, 0, ?)");
        sqlite3_stmt* sest = prep("INSERT INTO SESTAVY (Zapas, Pozice, Hrac, Tym, ZaKoho, Soutez) VALUES (?, ?, ?, ?, 0, ?)");
        sqlite3_stmt* riz = prep("INSERT INTO RIZENO (Zapas, Hlavni) VALUES (?, ?)");
        sqlite3_stmt* link = prep("INSERT INTO KursZap (Zapas, Kancelar, Typ, Kdy, Kurs) VALUES (?, ?, 1, ?, ?)");
        sqlite3_stmt* hrac = prep("INSERT INTO HRACI (Kod, Prijmeni, KodSport) VALUES (?, 'H', 1)");
        sqlite3_stmt* hrali = prep("INSERT INTO HRALI (KodTymu, Hrac, Kdy) VALUES (?, ?, 40000)");
        sqlite3_stmt* rozh = prep("INSERT INTO ROZHODCI (Kod, Prijmeni) VALUES (?, 'R')");
        for (int p = 1; p <= Players; ++p) {
            exec(hrac, {double(p)});
            // Teams are numbered 1 to 2000, so each gets ten players; p = 2000 wraps round to team
            // 1. The team rows themselves are inserted later, inside the same transaction.
            exec(hrali, {double(1 + p % (Leagues * TeamsPerLeague)), double(p)});
        }
        for (int r = 1; r <= 500; ++r)
            exec(rozh, {double(r)});
        int season = 0, code = 0;
        for (int l = 1; l <= Leagues; ++l) {
            exec(liga, {double(l)});
            // Team codes do not overlap between leagues: league 1 has 1 to 20, league 2 has 21 to
            // 40, and league 100 ends at 2000.
            const int firstTeam = (l - 1) * TeamsPerLeague + 1;
            for (int t = 0; t < TeamsPerLeague; ++t) {
                exec(tym, {double(firstTeam + t)});
                // A team needs a row here for its league and one in Tymy for each season, since
                // the checks look for each of the two from the other.
                exec(tymyLig, {double(l), double(firstTeam + t)});
            }
            for (int s = 0; s < SeasonsPerLeague; ++s) {
                ++season;
                exec(sez, {double(season), double(l), double(2000 + s)});
                for (int t = 0; t < TeamsPerLeague; ++t)
                    exec(tymy, {double(season), double(firstTeam + t)});
                for (int m = 0; m < MatchesPerSeason; ++m) {
                    ++code;
                    const int dom = firstTeam + m % TeamsPerLeague;
                    // The opponent stands 1 + m / 20 places after the home team, wrapping within
                    // the league. That distance runs from 1 to 10, so no team plays itself: m = 45
                    // gives home team 5 and opponent 8, counted from firstTeam.
                    const int hos = firstTeam + (m + 1 + m / TeamsPerLeague) % TeamsPerLeague;
                    const double datum = 36500 + s * 365 + m;
                    exec(zap, {double(code), double(season), double(dom), double(hos == dom ? firstTeam : hos), datum});
                    // The scorer's code is never 0, because the goal query in AntiJoins counts
                    // that as broken. An assist of 0 passes it, and about one goal in five gets
                    // one: match 5 has none on its first goal. The second assist stays 0.
                    for (int g = 0; g < GoalsPerMatch; ++g)
                        exec(gol, {double(code), double(g + 1), double(dom), double(1 + (code * 7 + g) % Players),
                                   double((code + g) % 5 == 0 ? 0 : 1 + (code * 3 + g) % Players), double(season)});
                    // AntiJoins asks only that the player exists, not that he belongs to the team,
                    // so codes spread over all 20,000 players count as sound.
                    for (int p = 0; p < LineupPerMatch; ++p)
                        exec(sest, {double(code), double(p + 1), double(1 + (code * 11 + p) % Players), double(dom),
                                    double(season)});
                    // The 500 here must not exceed the number of referees inserted above, or the
                    // referee check would find missing ones.
                    exec(riz, {double(code), double(1 + code % 500)});
                    // Two bookmakers, five snapshots each, every other one unchanged.
                    for (int k = 0; k < LinksPerMatch; ++k)
                        exec(link, {double(code), double(1 + k % 2), datum - 5 + k, double(1 + (code + k / 4) % 1000)});
                }
            }
        }
        for (sqlite3_stmt* st : {liga, sez, tym, tymy, tymyLig, zap, gol, sest, riz, link, hrac, hrali, rozh})
            sqlite3_finalize(st);
        matches = code;
        // A few broken rows, so both sides report something.
        db.exec(QStringLiteral("INSERT INTO Goly (Zapas, Cas, Tym, Strelec) VALUES (999999999, 1, 1, 1)"));
        // Match 1 and its home team 1 are real, so only the missing player 999999 breaks this row.
        // Position 99 keeps clear of the generated positions 1 to 5.
        db.exec(QStringLiteral("INSERT INTO SESTAVY (Zapas, Pozice, Hrac, Tym) VALUES (1, 99, 999999, 1)"));
        // Compression deletes from KursZap, so the full set is kept here before any pass.
        // restoreLinks() reads this table with SELECT *, so its column order must stay that of the
        // INSERT there.
        db.exec(QStringLiteral("CREATE TABLE KursZapCopy AS SELECT Zapas, Kancelar, Typ, Kdy, Kurs FROM KursZap"));
        tx.commit();
        db.schemaChanged();
        const int total = Leagues * SeasonsPerLeague * MatchesPerSeason;
        benchRequire(matches == total, "the generated matches");
        benchRows(h, "SELECT count(*) FROM Zapasy", total, total);
        // Goals and line-ups each hold one row more than the product, the broken one added above.
        benchRows(h, "SELECT count(*) FROM Goly", total * GoalsPerMatch + 1, total * GoalsPerMatch + 1);
        benchRows(h, "SELECT count(*) FROM SESTAVY", total * LineupPerMatch + 1, total * LineupPerMatch + 1);
        benchRows(h, "SELECT count(*) FROM KursZap", total * LinksPerMatch, total * LinksPerMatch);
    }

    // Both compression benchmarks call this with the timer paused. Emptying the table first clears
    // whatever the last pass left, so no link comes back twice.
    void restoreLinks()
    {
        zdb::Database& db = data.DBZon;
        zdb::Transaction tx(db);
        db.exec(QStringLiteral("DELETE FROM KursZap"));
        db.exec(QStringLiteral("INSERT INTO KursZap (Zapas, Kancelar, Typ, Kdy, Kurs) SELECT * FROM KursZapCopy"));
        tx.commit();
    }
};

Fixture& fixture()
{
    // Built on the first call; main makes that call before the suite runs, so generating the data
    // falls outside every timing.
    static Fixture f;
    return f;
}

// The fourteen checks as anti-joins: each counts its broken rows.
const char* const AntiJoins[] = {
    "SELECT count(*) FROM Souteze s WHERE NOT EXISTS (SELECT 1 FROM LIGY l WHERE l.\"Kod ligy\" = s.Liga)",
    "SELECT (SELECT count(*) FROM TYMSESK t WHERE t.Seskupeni <> -2 AND NOT EXISTS (SELECT 1 FROM SESKUPEN g WHERE g.\"Kod seskupeni\" = t.Seskupeni))"
    " + (SELECT count(*) FROM TYMSESK t JOIN SESKUPEN g ON g.\"Kod seskupeni\" = t.Seskupeni WHERE g.Ctyrhry <> 0 AND NOT EXISTS (SELECT 1 FROM Ctyrhry c WHERE c.KodDvojky = t.Kod))",
    "SELECT count(*) FROM TymyLig t WHERE (t.KodLigy BETWEEN 1 AND 29999 AND NOT EXISTS (SELECT 1 FROM TYMSESK r WHERE r.Kod = t.KodTymu))"
    " OR (t.KodLigy < 30000 AND NOT EXISTS (SELECT 1 FROM Tymy y WHERE y.KodTymu = t.KodTymu)) OR t.KodLigy <= 0",
    "SELECT count(*) FROM Tymy t LEFT JOIN Souteze s ON s.\"Kod souteze\" = t.Soutez WHERE t.Soutez < 999999100 AND (s.\"Kod souteze\" IS NULL"
    " OR NOT EXISTS (SELECT 1 FROM TYMSESK r WHERE r.Kod = t.KodTymu) OR NOT EXISTS (SELECT 1 FROM TymyLig l WHERE l.KodLigy = s.Liga AND l.KodTymu = t.KodTymu) OR t.KodTymu <= 0)",
    "SELECT count(*) FROM Zapasy z WHERE NOT EXISTS (SELECT 1 FROM Souteze s WHERE s.\"Kod souteze\" = z.Soutez)"
    " OR NOT EXISTS (SELECT 1 FROM Tymy t WHERE t.Soutez = z.Soutez AND t.KodTymu = z.KodDom)"
    " OR NOT EXISTS (SELECT 1 FROM Tymy t WHERE t.Soutez = z.Soutez AND t.KodTymu = z.KodHos)",
    "SELECT count(*) FROM Goly g LEFT JOIN Zapasy z ON z.KodZapasu = g.Zapas WHERE z.KodZapasu IS NULL OR g.Tym NOT IN (z.KodDom, z.KodHos)"
    " OR g.Strelec = 0 OR (g.Strelec > 0 AND NOT EXISTS (SELECT 1 FROM HRACI h WHERE h.Kod = g.Strelec))"
    " OR (g.As1 > 0 AND NOT EXISTS (SELECT 1 FROM HRACI h WHERE h.Kod = g.As1)) OR (g.As2 > 0 AND NOT EXISTS (SELECT 1 FROM HRACI h WHERE h.Kod = g.As2))",
    "SELECT count(*) FROM SESTAVY g LEFT JOIN Zapasy z ON z.KodZapasu = g.Zapas WHERE z.KodZapasu IS NULL OR g.Tym NOT IN (z.KodDom, z.KodHos)"
    " OR (g.Hrac > 0 AND NOT EXISTS (SELECT 1 FROM HRACI h WHERE h.Kod = g.Hrac)) OR (g.ZaKoho > 0 AND NOT EXISTS (SELECT 1 FROM HRACI h WHERE h.Kod = g.ZaKoho))",
    "SELECT count(*) FROM Vylouc v WHERE NOT EXISTS (SELECT 1 FROM Zapasy z WHERE z.KodZapasu = v.KodZapasu)",
    "SELECT count(*) FROM RIZENO r WHERE NOT EXISTS (SELECT 1 FROM Zapasy z WHERE z.KodZapasu = r.Zapas)"
    " OR (r.Hlavni > 0 AND NOT EXISTS (SELECT 1 FROM ROZHODCI h WHERE h.Kod = r.Hlavni)) OR (r.Hlavni2 > 0 AND NOT EXISTS (SELECT 1 FROM ROZHODCI h WHERE h.Kod = r.Hlavni2))"
    " OR (r.Prvni > 0 AND NOT EXISTS (SELECT 1 FROM ROZHODCI h WHERE h.Kod = r.Prvni)) OR (r.Druhy > 0 AND NOT EXISTS (SELECT 1 FROM ROZHODCI h WHERE h.Kod = r.Druhy))",
    "SELECT count(*) FROM Ctyrhry c WHERE NOT EXISTS (SELECT 1 FROM TYMSESK r WHERE r.Kod = c.KodDvojky)"
    " OR NOT EXISTS (SELECT 1 FROM TYMSESK r WHERE r.Kod = c.Prvni) OR NOT EXISTS (SELECT 1 FROM TYMSESK r WHERE r.Kod = c.Druhy)",
    "SELECT count(*) FROM Zebricek z WHERE NOT EXISTS (SELECT 1 FROM TYMSESK r WHERE r.Kod = z.KodTymu)",
    "SELECT count(*) FROM SkupTymy t LEFT JOIN Skupiny s ON s.Kod = t.KodSkupiny WHERE s.Kod IS NULL OR t.KodTymu <= 0"
    " OR NOT EXISTS (SELECT 1 FROM Tymy y WHERE y.Soutez = s.Soutez AND y.KodTymu = t.KodTymu)",
    "SELECT count(*) FROM ROZSIR r WHERE NOT EXISTS (SELECT 1 FROM Zapasy z WHERE z.KodZapasu = r.Zapas)",
    "SELECT count(*) FROM HRALI h WHERE NOT EXISTS (SELECT 1 FROM TYMSESK r WHERE r.Kod = h.KodTymu)"
    " OR NOT EXISTS (SELECT 1 FROM HRACI p WHERE p.Kod = h.Hrac)"};

void SqlChecks(benchmark::State& state)
{
    Fixture& f = fixture();
    qint64 broken = 0;
    for (auto _ : state) {
        // Reset for each pass, so the figure compared is one pass's total, however many passes
        // run.
        broken = 0;
        // Within a query the conditions are joined with OR, so a row broken in several ways counts
        // once. The TYMSESK query adds two counts, but no row is in both: one needs a missing
        // group, the other an existing one. Only the sum over all the queries goes to benchAgree,
        // not the count of each.
        for (const char* sql : AntiJoins)
            broken += qint64(benchScalar(f.data.DBZon.handle(), sql));
    }
    benchAgree("broken rows", double(broken));
}

void IntegrityChecks(benchmark::State& state)
{
    Fixture& f = fixture();
    qint64 broken = 0;
    for (auto _ : state) {
        // A new check object for each pass keeps an error count from carrying over, matching the
        // reset in SqlChecks.
        TIntegrityCheck k(f.data);
        k.Run();
        broken = k.CChyb;
    }
    benchAgree("broken rows", double(broken));
}

void SqlCompress(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.restoreLinks();
        state.ResumeTiming();
        zdb::Transaction tx(f.data.DBZon);
        // Within a match, bookmaker and type, lag gives the preceding snapshot's odds code, and a
        // link equal to it is dropped. The first snapshot has prev NULL, which equals nothing, so
        // it stays. Comparing with the preceding row gives the same result as comparing with the
        // last one kept, since a run of equal codes keeps its first: 2, 2, 3, 3, 4 leaves 2, 3, 4.
        // Links with match 0 or a match not in Zapasy go too, whatever their odds.
        const int n = f.data.DBZon.exec(QStringLiteral(
            "DELETE FROM KursZap WHERE Zapas = 0 OR Zapas NOT IN (SELECT KodZapasu FROM Zapasy) OR rowid IN "
            "(SELECT rid FROM (SELECT rowid AS rid, Kurs, lag(Kurs) OVER (PARTITION BY Zapas, Kancelar, Typ "
            "ORDER BY Kdy) AS prev FROM KursZap) WHERE prev = Kurs)"));
        // The commit is inside the timed part, so the SQL side also pays for writing its changes
        // out.
        tx.commit();
        benchmark::DoNotOptimize(n);
        // Counted with the timer running, here and in LayerCompress, so the cost falls on both
        // sides alike.
        benchAgreeRows(f.data.DBZon.handle(), "compressed", {"KursZap"});
    }
}

void LayerCompress(benchmark::State& state)
{
    Fixture& f = fixture();
    NoProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        f.restoreLinks();
        state.ResumeTiming();
        benchmark::DoNotOptimize(KomprimujKursy(f.data, progress));
        benchAgreeRows(f.data.DBZon.handle(), "compressed", {"KursZap"});
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    Fixture& f = fixture();
    // These counts are read before suite.run, so they show the full tables; a compression pass
    // leaves KursZap smaller.
    std::printf("%d matches, %d goals, %d line-up rows, %d odds links\n", f.matches,
                f.data.DBZon.scalar(QStringLiteral("SELECT count(*) FROM Goly")).toInt(),
                f.data.DBZon.scalar(QStringLiteral("SELECT count(*) FROM SESTAVY")).toInt(),
                f.data.DBZon.scalar(QStringLiteral("SELECT count(*) FROM KursZap")).toInt());
    // The queries in AntiJoins do not read KursZap, so links removed by the compression passes do
    // not change their counts.
    suite.add("SqlChecks", SqlChecks).add("IntegrityChecks", IntegrityChecks);
    suite.add("SqlCompress", SqlCompress).add("LayerCompress", LayerCompress);
    suite.ratio("IntegrityChecks", "IntegrityChecks", "SqlChecks", 3);
    suite.ratio("OddsCompression", "LayerCompress", "SqlCompress", 3);
    return suite.run(argc, argv);
}
