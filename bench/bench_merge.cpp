// Merging two grouping members over a large generated database (1,000,000 goals, 500,000
// line-up rows, 200,000 squad rows, 300,000 matches): ZtotozniTymy against the same UPDATE and
// DELETE statements run through raw sqlite3 on a second connection with the layer's settings.
// After every merge on either side no row may name the merged member. Prints the ratio.
#include "BenchRatio.h"
#include "domain/competitions/Ztotozni.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "platform/db/CzechCollation.h"
#include "platform/db/Database.h"
#include "platform/db/TextCut.h"
#include "store/Session.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

// Every generated table derives its member from the row number modulo Teams, so the load is even:
// each member gets 1,000,000 / 2000 = 500 goals, 250 line-up rows, 100 squad rows, 150 home and
// 150 away matches. Changing one count changes the work of every merge.
constexpr int Teams = 2000;
constexpr int Goals = 1000000;
constexpr int Lineups = 500000;
constexpr int Squads = 200000;
constexpr int Matches = 300000;

// Both benchmarks share one instance. The layer works through data.DBZon and the raw side through
// its own connection to the same file, so each sees only what the other has committed.
struct Fixture {
    QTemporaryDir dir;
    Session session;
    // Session must be declared before this reference, because the initialiser creates the TData
    // inside it. The folder is declared first and so is removed last, after the session has gone.
    TData& data = *(session.Data = std::make_unique<TData>(session));
    sqlite3* raw = nullptr;
    int pair = 0;  // the next pair of members to merge

    Fixture()
    {
        const QString tables = dir.path() + QStringLiteral("/Data");
        const QString tickets = dir.path() + QStringLiteral("/TIKETY");
        InstallDatabase(tables, tickets);
        session.MakeCurrent();
        data.Connect(tables, tickets);
        zdb::Database& db = data.DBZon;
        zdb::Transaction tx(db);
        // A recursive counter yielding x = 1 up to the argument. Its %1 is filled before the
        // INSERT text is appended, so the %1 and %2 of the INSERT are separate placeholders. A
        // literal modulus needs the space after the percent sign ("x % 50"), or QString would take
        // it for a placeholder.
        const QString seq = QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) ");
        db.exec(seq.arg(Teams) + QStringLiteral("INSERT INTO TYMSESK (Kod, TYM, Seskupeni) SELECT x, 'T' || x, 1 FROM n"));
        // Home is 1 + x % 2000 and away 1 + (7x + 3) % 2000. They could be equal only if 6x + 3
        // were divisible by 2000, which an odd number never is, so no member plays itself.
        db.exec(seq.arg(Matches) +
                QStringLiteral("INSERT INTO Zapasy (KodZapasu, Soutez, Datum, Cas, KodDom, KodHos) "
                               "SELECT x, 1 + x % 50, 40000 + x / 20, 0.5, 1 + x % %1, 1 + (x * 7 + 3) % %1 FROM n")
                    .arg(Teams));
        db.exec(seq.arg(Goals) + QStringLiteral("INSERT INTO Goly (Kod, Zapas, Cas, Tym) SELECT x, 1 + x % %2, x % 90, "
                                                "1 + x % %1 FROM n")
                                     .arg(Teams)
                                     .arg(Matches));
        db.exec(seq.arg(Lineups) + QStringLiteral("INSERT INTO SESTAVY (Kod, Zapas, Pozice, Hrac, Tym) SELECT x, "
                                                  "1 + x % %2, x % 11, x, 1 + x % %1 FROM n")
                                       .arg(Teams)
                                       .arg(Matches));
        db.exec(seq.arg(Squads) + QStringLiteral("INSERT INTO HRALI (Kod, KodTymu, Hrac, Kdy) SELECT x, 1 + x % %1, x, "
                                                 "40000 + x % 300 FROM n")
                                      .arg(Teams));
        // Integer division numbers the competitions: x = 1999 gives competition 1, member 2000,
        // and x = 2000 gives competition 2, member 1. Each member is in ten competitions and no
        // pair repeats, but neighbouring members share most of theirs, so the two sides of a merge
        // meet in the same competitions.
        db.exec(seq.arg(Teams * 10) + QStringLiteral("INSERT INTO Tymy (Soutez, KodTymu) SELECT 1 + x / %1, 1 + x % %1 FROM n")
                                          .arg(Teams));
        // The commit has to come before the second connection opens and counts, since that
        // connection cannot see uncommitted rows.
        tx.commit();
        db.checkpoint();
        // Without SQLITE_OPEN_CREATE a wrong path is an error instead of a new empty database.
        if (sqlite3_open_v2(db.filePath().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            benchFail("the data file does not open");
        // Two connections write to one file, so a statement that finds it locked waits up to 5
        // seconds before it fails with SQLITE_BUSY.
        sqlite3_busy_timeout(raw, 5000);
        // SQLite keeps functions per connection, so those the layer has on its own connection do
        // not exist on this one until they are registered here.
        zdb::registerCzechFunctions(raw);
        zdb::registerTextFunctions(raw);  // the checks of text sizes call them
        // These settings also belong to the connection and not to the file. A negative cache_size
        // is in KiB, so -32768 means 32 MiB.
        for (const char* pragma : {"PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=OFF", "PRAGMA cache_size=-32768",
                                   "PRAGMA temp_store=MEMORY"})
            benchExec(raw, pragma);
        // The counts go over the raw connection, so they also show that it sees the rows the layer
        // committed.
        benchRows(raw, "SELECT count(*) FROM Goly", Goals, Goals);
        benchRows(raw, "SELECT count(*) FROM SESTAVY", Lineups, Lineups);
        benchRows(raw, "SELECT count(*) FROM HRALI", Squads, Squads);
        benchRows(raw, "SELECT count(*) FROM Zapasy", Matches, Matches);
    }

    // Nothing names the merged member any more.
    void checkMerged(int old) const
    {
        // Four counts are added into one number, and zero means that each of them is zero. The
        // query runs on the raw connection after merges of either side, so a layer merge left
        // uncommitted would show up here as rows still naming the member.
        const std::string o = std::to_string(old);
        const std::string sql = "SELECT (SELECT count(*) FROM Goly WHERE Tym = " + o + ") + (SELECT count(*) FROM SESTAVY"
                                " WHERE Tym = " + o + ") + (SELECT count(*) FROM HRALI WHERE KodTymu = " + o + ")"
                                " + (SELECT count(*) FROM Zapasy WHERE KodDom = " + o + " OR KodHos = " + o + ")";
        if (benchScalar(raw, sql.c_str()) != 0)
            benchFail("member %d still named after the merge", old);
    }
    ~Fixture()
    {
        // The destructor body runs before the members are destroyed, so the raw connection is
        // closed while the session and the folder still exist.
        sqlite3_close(raw);
    }
    // A fresh pair for every merge: both sides do the same amount of work.
    std::pair<int, int> next()
    {
        // Calls return (1, 2), (3, 4) and so on, kept member first. The counter is shared by both
        // benchmarks, so neither gets a member already merged; 2000 members are enough for 1000
        // merges in all.
        pair += 2;
        return {pair - 1, pair};
    }
};

Fixture& fixture()
{
    // Built on the first call and reused afterwards. main makes that call before the suite runs,
    // which keeps filling the tables out of the measured time.
    static Fixture f;
    return f;
}

void RawStatements(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        const auto [kept, old] = f.next();
        // The layer itself supplies the statement list, so the raw side follows its rules without
        // a copy of them. Building the list happens with the clock stopped; the raw side is
        // charged only for preparing, binding, running and committing.
        const auto prikazy = PrikazyZameny(kept, old, ZjistiOkolnostiZameny(Ses(), f.data.DBZon, kept, old));
        state.ResumeTiming();
        // One transaction covers the whole merge. Without it each statement would commit
        // separately and the raw time would grow by those extra commits.
        benchExec(f.raw, "BEGIN");
        for (const TPrikazZameny& p : prikazy) {
            sqlite3_stmt* st = nullptr;
            const QByteArray sql = p.Sql.toUtf8();
            if (sqlite3_prepare_v2(f.raw, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
                benchFail("%s: %s", sql.constData(), sqlite3_errmsg(f.raw));
            // SQLite numbers parameters from 1 and the list from 0, so item 0 goes to parameter 1.
            // All values are bound as 64-bit integers.
            for (int i = 0; i < p.Parametry.size(); ++i)
                sqlite3_bind_int64(st, i + 1, p.Parametry[i].toLongLong());
            // UPDATE and DELETE return no rows, so a single step runs the whole statement, and any
            // result but SQLITE_DONE is an error.
            if (sqlite3_step(st) != SQLITE_DONE)
                benchFail("%s: %s", sql.constData(), sqlite3_errmsg(f.raw));
            sqlite3_finalize(st);
        }
        // The commit is timed, as writing it out is part of a merge. It must also precede the next
        // round, which reads the state of the next pair through the layer's connection.
        benchExec(f.raw, "COMMIT");
        state.PauseTiming();
        f.checkMerged(old);
        state.ResumeTiming();
    }
}

void Merge(benchmark::State& state)
{
    Fixture& f = fixture();
    // Called ahead of the loop, so its cost is not counted in any merge.
    f.data.DBZon.touchAll();
    for (auto _ : state) {
        state.PauseTiming();
        const auto [kept, old] = f.next();
        state.ResumeTiming();
        ZtotozniTymy(Ses(), kept, old);
        state.PauseTiming();
        f.checkMerged(old);
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // Fills the database now, before a benchmark asks for it.
    fixture();
    std::printf("%d members, %d goals, %d line-up rows, %d squad rows, %d matches\n", Teams, Goals, Lineups, Squads,
                Matches);
    suite.add("RawStatements", RawStatements, 10).add("Merge", Merge, 10);
    suite.ratio("ZtotozniTymy", "Merge", "RawStatements", 1.5);
    return suite.run(argc, argv);
}
