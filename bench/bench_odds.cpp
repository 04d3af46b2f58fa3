// Odds storage on the English Premier League odds, spread over 8 bookmakers with 4 history
// links each: storing snapshots through the shared odds rows against raw statements finding or
// adding the same odds rows and inserting the same links, and the market summary of every
// match against one SQL aggregate of the latest odds. Both sides must store the same links to
// the same odds and summarise the same matches. Prints the ratios.
#include "BenchData.h"
#include "BenchRatio.h"
#include "store/Odds.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "store/Session.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Each match gets 8 * 4 = 32 snapshots. The store benchmarks take the first 100,000 of them, which
// is the first 3125 matches, while the summaries use them all.
constexpr int Bookmakers = 8;
constexpr int LinksPerGroup = 4;
constexpr int Snapshots = 100000;

// One future row of KursZap together with the odds it should point at.
struct Snapshot {
    int match, bookmaker;
    double kdy;
    TSkutKursy odds;
};

// Two decimals, as 2.163 becomes 2.16. Rounding makes many snapshots carry identical odds, and
// without that there would be few shared odds rows to find.
double round2(double x) { return std::round(x * 100) / 100; }

// The league's average odds of each match.
std::vector<TSkutKursy> readLeague()
{
    std::vector<TSkutKursy> out;
    for (const EplAverage& e : ReadEplAverages()) {
        TSkutKursy k;
        k.K1 = e.h;
        k.K0 = e.d;
        k.K2 = e.a;
        out.push_back(k);
    }
    return out;
}

// Every bookmaker's four links of every match, spread deterministically around the average.
std::vector<Snapshot> spread(const std::vector<TSkutKursy>& league, int firstMatch)
{
    std::vector<Snapshot> out;
    out.reserve(league.size() * Bookmakers * LinksPerGroup);
    for (size_t i = 0; i < league.size(); ++i) {
        // Four matches share a day: i = 5 gives 38501.25. The fixture stores its matches with the
        // same formula, and the two must be changed together.
        const double date = 38500 + static_cast<double>(i) / 4;
        for (int b = 1; b <= Bookmakers; ++b) {
            for (int j = 0; j < LinksPerGroup; ++j) {
                // The remainder 0..10 less 5 gives a shift of -5 to +5 percent. For i = 0, b = 1,
                // j = 0 it is 13 % 11 - 5 = -3, so f = 0.97: home odds 2.00 become 1.94, a draw at
                // 3.40 moves half as far to 3.35, and away odds 4.00 are divided and rise to 4.12.
                const double f = 1 + ((static_cast<int>(i) * 7 + b * 13 + j * 5) % 11 - 5) / 100.0;
                // The four links lie 3, 2.5, 2 and 1.5 days before the match, so j = 3 is the
                // latest of each bookmaker and the one a summary of the last odds has to pick.
                Snapshot s{firstMatch + static_cast<int>(i), b, date - 3 + j * 0.5, {}};
                s.odds.K1 = round2(league[i].K1 * f);
                s.odds.K0 = round2(league[i].K0 * (1 + (f - 1) / 2));
                s.odds.K2 = round2(league[i].K2 / f);
                out.push_back(s);
            }
        }
    }
    return out;
}

// The constructor stores only bookmakers and matches. Odds are kept in memory in snaps and reach
// the database through store, either committed for the summaries or rolled back by the store
// benchmarks.
struct Fixture {
    QTemporaryDir dir;
    Session session;
    TData& data = *(session.Data = std::make_unique<TData>(session));
    std::vector<Snapshot> snaps;
    std::vector<std::pair<int, double>> matches;  // code and date

    Fixture()
    {
        const QString tables = dir.path() + QStringLiteral("/Data");
        const QString tickets = dir.path() + QStringLiteral("/TIKETY");
        InstallDatabase(tables, tickets);
        session.MakeCurrent();
        data.Connect(tables, tickets);
        zdb::Database& db = data.DBZon;
        const std::vector<TSkutKursy> league = readLeague();
        zdb::Transaction tx(db);
        for (int b = 1; b <= Bookmakers; ++b)
            db.exec(QStringLiteral("INSERT INTO Kancelare (Kod, Kancelar, Stat, ManPopl) VALUES (?, ?, 'CZE', ?)"),
                    {b, QStringLiteral("Sázková %1").arg(b), b % 3});
        zdb::Table z(&db, QStringLiteral("Zapasy"));
        z.open();
        int first = 0;
        for (size_t i = 0; i < league.size(); ++i) {
            z.append();
            z.field(QStringLiteral("Soutez")).setInt(1);
            // Home and away are 7 apart modulo 20 and so never the same team: i = 0 gives 1 and 8,
            // i = 13 gives 14 and 1.
            z.field(QStringLiteral("KodDom")).setInt(1 + static_cast<int>(i % 20));
            z.field(QStringLiteral("KodHos")).setInt(1 + static_cast<int>((i + 7) % 20));
            z.field(QStringLiteral("Datum")).setFloat(38500 + static_cast<double>(i) / 4);
            z.post();
            // The code is assigned by the database and can be read only after the row is posted.
            // The first one becomes the base from which spread computes the others.
            const int code = z.field(QStringLiteral("KodZapasu")).asInt();
            if (i == 0)
                first = code;
            matches.emplace_back(code, 38500 + static_cast<double>(i) / 4);
        }
        tx.commit();
        snaps = spread(league, first);
        // The store benchmarks index the first 100,000 snapshots without a bounds check, so a
        // shorter list must not get past this point.
        benchRequire(snaps.size() >= size_t(Snapshots), "the Premier League odds (bench/data/epl-odds.csv)");
        benchRows(db.handle(), "SELECT count(*) FROM Zapasy", long(matches.size()), long(matches.size()));
    }

    // Within the measured side's transaction (rolled back after it): no odds stored yet, as
    // before the summaries' odds were stored.
    void emptyOdds(benchmark::State& state)
    {
        state.PauseTiming();
        benchExec(data.DBZon.handle(), "DELETE FROM KursZap");
        benchExec(data.DBZon.handle(), "DELETE FROM Kursy");
        data.DBZon.touchAll();
        state.ResumeTiming();
    }

    void storeAll()
    {
        zdb::Transaction tx(data.DBZon);
        store(snaps.size());
        tx.commit();
    }

    // Opens no transaction of its own: storeAll commits around it and LayerStore rolls back around
    // it.
    void store(size_t n)
    {
        zdb::Table& links = data.TabKursZap;
        links.use();
        for (size_t i = 0; i < n; ++i) {
            const Snapshot& s = snaps[i];
            // The odds row has to be known before the link is appended, since the link stores its
            // code.
            const int code = FindOrAddOddsSet(Ses(), s.odds, 1);
            links.append();
            links.field(QStringLiteral("Zapas")).setInt(s.match);
            links.field(QStringLiteral("Kancelar")).setInt(s.bookmaker);
            links.field(QStringLiteral("Typ")).setInt(1);
            links.field(QStringLiteral("Kdy")).setFloat(s.kdy);
            links.field(QStringLiteral("Kurs")).setInt(code);
            links.post();
        }
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// What a store left: the links, the shared odds rows, and the odds each link points at.
void agreeStored(sqlite3* h)
{
    benchAgree("links stored", benchScalar(h, "SELECT count(*) FROM KursZap"));
    benchAgree("odds rows stored", benchScalar(h, "SELECT count(*) FROM Kursy"));
    // Different weights make misplaced values visible: \"1\" = 2 and \"0\" = 3 give 22 + 39 = 61,
    // but swapped they give 33 + 26 = 59. total() returns 0.0 where sum() would return NULL for no
    // rows.
    benchAgree("odds of the links",
               benchScalar(h, "SELECT total(l.Zapas * 3 + l.Kancelar * 5 + l.Kdy * 7 + k.\"1\" * 11 + k.\"0\" * 13 + k.\"2\" * 17"
                              " + k.\"10\" + k.\"02\" + k.K12 + k.KodSport + k.Kancelar) FROM KursZap l JOIN Kursy k ON k.Kod = l.Kurs"));
}

// The same rows in raw statements: each snapshot's odds row looked up by the odds in the
// order of the shared odds table and added when missing, then its link.
void RawStore(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = f.data.DBZon.handle();
    for (auto _ : state) {
        // The transaction is rolled back each time, so every iteration starts from the same state,
        // and the cost of a commit is counted on neither side.
        f.data.DBZon.begin();
        f.emptyOdds(state);
        {
            // Odds rows are looked up under the fixed Kancelar 1, while the link carries the real
            // bookmaker, so equal odds from different bookmakers share a row. With the other
            // columns equal, the order amounts to lowest Kod first.
            Prikaz find(h, "SELECT Kod, K12 FROM Kursy WHERE KodSport = 1 AND Kancelar = 1 AND \"1\" = ? AND \"10\" = ?"
                           " AND \"0\" = ? AND \"02\" = ? AND \"2\" = ? ORDER BY KodSport, Kancelar, \"1\", \"10\", \"0\", \"02\", \"2\", Kod");
            Prikaz odds(h, "INSERT INTO Kursy (\"1\", \"10\", \"0\", \"02\", \"2\", K12, KodSport, Kancelar) VALUES (?,?,?,?,?,?,1,1)");
            Prikaz link(h, "INSERT INTO KursZap (Zapas, Kancelar, Typ, Kdy, Kurs) VALUES (?,?,1,?,?)");
            for (int i = 0; i < Snapshots; ++i) {
                const Snapshot& s = f.snaps[static_cast<size_t>(i)];
                // Indexes 1 to 5 of the odds follow the column order \"1\", \"10\", \"0\", \"02\",
                // \"2\", so the index is also the parameter number. Index 6 is K12.
                for (int t = 1; t <= 5; ++t)
                    sqlite3_bind_double(find.st, t, s.odds[t]);
                sqlite3_int64 code = 0;
                while (sqlite3_step(find.st) == SQLITE_ROW) {
                    // K12 is not in the WHERE clause but compared here with a tolerance, so
                    // several rows may have to be read before one fits.
                    if (std::abs(sqlite3_column_double(find.st, 1) - s.odds[6]) < 0.001) {
                        code = sqlite3_column_int64(find.st, 0);
                        break;
                    }
                }
                // The loop can stop in the middle of a result, and the statement must be reset
                // before odds are bound to it again.
                find.reset();
                if (code == 0) {
                    for (int t = 1; t <= 6; ++t)
                        sqlite3_bind_double(odds.st, t, s.odds[t]);
                    if (sqlite3_step(odds.st) != SQLITE_DONE)
                        benchFail("odds row %d: %s", i + 1, sqlite3_errmsg(h));
                    odds.reset();
                    // Has to be read before the link is inserted, because that insert replaces the
                    // last rowid.
                    code = sqlite3_last_insert_rowid(h);
                }
                sqlite3_bind_int(link.st, 1, s.match);
                sqlite3_bind_int(link.st, 2, s.bookmaker);
                sqlite3_bind_double(link.st, 3, s.kdy);
                sqlite3_bind_int64(link.st, 4, code);
                if (sqlite3_step(link.st) != SQLITE_DONE)
                    benchFail("odds link %d: %s", i + 1, sqlite3_errmsg(h));
                link.reset();
            }
        }
        // Checking and undoing are kept out of the measured time.
        state.PauseTiming();
        agreeStored(h);
        f.data.DBZon.rollback();
        f.data.DBZon.touchAll();
        state.ResumeTiming();
    }
}

void LayerStore(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = f.data.DBZon.handle();
    for (auto _ : state) {
        f.data.DBZon.begin();
        f.emptyOdds(state);
        // Framed exactly as RawStore: the same emptied tables, the same first 100,000 snapshots
        // and the same check before the rollback.
        f.store(Snapshots);
        state.PauseTiming();
        agreeStored(h);
        f.data.DBZon.rollback();
        f.data.DBZon.touchAll();
        state.ResumeTiming();
    }
}

// Either summary may be the first or the only one to run, so each asks for the odds and the flag
// prevents storing them twice. The odds are committed, and the call stands before the timed loop.
void storeOnce()
{
    static bool done = false;
    if (!done) {
        fixture().storeAll();
        done = true;
    }
}

void RawSummary(benchmark::State& state)
{
    Fixture& f = fixture();
    storeOnce();
    sqlite3* h = f.data.DBZon.handle();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // The inner query keeps each bookmaker's latest link, so a match is summarised from 8 rows
        // out of its 32. SQLite computes all the aggregates although only the average of \"1\" is
        // read below.
        sqlite3_prepare_v2(h,
                           "SELECT l.Zapas, count(*), avg(k.\"1\"), max(k.\"1\"), min(k.\"1\"), avg(k.\"0\"),"
                           " max(k.\"0\"), min(k.\"0\"), avg(k.\"2\"), max(k.\"2\"), min(k.\"2\")"
                           " FROM KursZap l JOIN Kursy k ON k.Kod = l.Kurs"
                           " WHERE l.Typ = 1 AND l.Kdy = (SELECT max(x.Kdy) FROM KursZap x WHERE x.Zapas = l.Zapas"
                           " AND x.Kancelar = l.Kancelar AND x.Typ = l.Typ)"
                           " GROUP BY l.Zapas",
                           -1, &st, nullptr);
        double sink = 0;
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            sink += sqlite3_column_double(st, 2);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sink);
        benchAgree("matches summarised", rows);
    }
}

// The summary of every match in one transaction; `payoutsOnly`: without writing the TipVse
// rows (the sure-bet scanner's use).
void summariseAll(benchmark::State& state, bool payoutsOnly)
{
    Fixture& f = fixture();
    storeOnce();
    // The flag sits in the shared data object, so it is put back after the loop; left on, it would
    // change a LayerSummary run that follows.
    f.data.JenHladinu = payoutsOnly;
    for (auto _ : state) {
        zdb::Transaction tx(f.data.DBZon);
        // Starts from zero in each iteration, so that the total is comparable with the number of
        // groups in RawSummary.
        int found = 0;
        for (const auto& [code, date] : f.matches) {
            found += f.data.JdiNaZapas(code);
            f.data.KursyNaZapas(1, code, date);
        }
        tx.commit();
        benchAgree("matches summarised", found);
    }
    f.data.JenHladinu = false;
}

void LayerSummary(benchmark::State& state) { summariseAll(state, false); }
void LayerPayouts(benchmark::State& state) { summariseAll(state, true); }

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    fixture();
    std::printf("%zu matches, %zu snapshots\n", fixture().matches.size(), fixture().snaps.size());
    // The store benchmarks undo their changes, so the summaries find the same odds whether they
    // run before or after them.
    suite.add("RawStore", RawStore).add("LayerStore", LayerStore);
    suite.add("RawSummary", RawSummary).add("LayerSummary", LayerSummary).add("LayerPayouts", LayerPayouts);
    suite.ratio("OddsStore", "LayerStore", "RawStore", 2);
    suite.ratio("OddsSummary", "LayerSummary", "RawSummary", 3);
    suite.ratio("OddsPayouts", "LayerPayouts", "RawSummary");
    return suite.run(argc, argv);
}
