// Storing a filter's statistics from 20,000 offer rows (5,000 passed and played, 400
// competitions), against one INSERT ... SELECT ... GROUP BY on a raw connection producing the
// same competition rows. Both sides must agree before a ratio is printed.
#include "BenchData.h"
#include "BenchRatio.h"
#include "domain/filters/FiltrStatistiky.h"
#include "platform/db/CzechCollation.h"
#include "platform/db/TextCut.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

constexpr int Rows = 20000;
constexpr int Competitions = 400;
constexpr int Teams = 1200;

struct Fixture : BenchDataFolder {
    sqlite3* raw = nullptr;

    Fixture()
    {
        zdb::Database& db = data.DBZon;
        {
            zdb::Transaction tx(db);
            for (int t = 1; t <= Teams; ++t)
                db.exec(QStringLiteral("INSERT INTO TYMSESK (TYM, Seskupeni) VALUES (?, 1)"),
                        {QStringLiteral("Tým %1").arg(t)});
            const QString sql = QStringLiteral(
                "INSERT INTO TipVse (KodSouteze, Soutez, Datum, Pom, KodDom, KodHos, GoluDOmaci, GoluH, GoluHoste, "
                "G1D, G1H, Odehrano, IDAnalyzy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
            for (int i = 0; i < Rows; ++i) {
                // Every fourth row passed the filter and was played.
                const bool prosel = i % 4 == 0;
                // Passed rows have i = 0, 4, 8 and so on, so i / 4 runs from 0 to 4999 and goes
                // through the competitions in turn. Row 1596 falls in competition 400 and row 1600
                // in competition 1 again. Competitions 1 to 200 thus get 13 passed rows and the
                // others 12.
                const int soutez = 1 + (i / 4) % Competitions;
                // The scores repeat every 20 rows. The passed ones among them are 0:0, 4:0, 3:1,
                // 2:2 and 1:3, so home wins, draws and away wins all occur.
                const int gd = i % 5, gh = (i / 5) % 4;
                // The suffix makes the result count as a draw whatever the goals say. Row 148 is
                // 3:1 with the away text "1NP", so the raw statement puts it under 0, not 1.
                const QString hoste = QString::number(gh) + (i % 37 == 0 ? QStringLiteral("NP") : QString());
                // Rows with i % 4 == 1 have Pom 2 but are not played, and the last two of each
                // four are played with Pom 1. A side that dropped either condition would count too
                // many rows. The two team codes never coincide, because 6 * i + 3 is odd and so no
                // multiple of 1200.
                db.exec(sql, {soutez, QStringLiteral("Soutěž@Liga %1").arg(soutez), 45000 + i % 30,
                              prosel ? 2 : (i % 4 == 1 ? 2 : 1), 1 + i % Teams, 1 + (i * 7 + 3) % Teams, gd, gh,
                              hoste, gd / 2, gh / 2, prosel ? 1 : (i % 4 == 1 ? 0 : 1)});
            }
            // The rows have to be committed before the second connection below can see and count
            // them.
            tx.commit();
        }
        if (sqlite3_open_v2(db.filePath().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            benchFail("the data file does not open");
        sqlite3_busy_timeout(raw, 5000);
        // SQLite keeps custom functions per connection, so this one needs its own registration.
        zdb::registerCzechFunctions(raw);
        zdb::registerTextFunctions(raw);
        for (const char* pragma : {"PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=OFF", "PRAGMA cache_size=-32768"})
            benchExec(raw, pragma);
        benchRows(raw, "SELECT count(*) FROM TipVse", Rows, Rows);
        benchRows(raw, "SELECT count(*) FROM TipVse WHERE Pom = 2 AND Odehrano <> 0", Rows / 4, Rows / 4);
        benchRows(raw, "SELECT count(DISTINCT KodSouteze) FROM TipVse WHERE Pom = 2 AND Odehrano <> 0", Competitions,
                  Competitions);
    }
    ~Fixture() { sqlite3_close(raw); }
};

// The data is built on the first call. main makes that call before the suite runs, which keeps the
// inserts out of the measured times.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// What both sides stored for their filter code: rows and sums of the counts and percentages.
void agree(int filtr)
{
    // The two sides store under different filter codes, 1 for the program's function and 2 for the
    // raw statement, so their rows stay apart in one table.
    const std::string w = " FROM TipySout WHERE Filtr = " + std::to_string(filtr);
    sqlite3* raw = fixture().raw;
    benchAgree("rows", benchScalar(raw, ("SELECT count(*)" + w).c_str()));
    // Rounding to six places hides differences in the last bits that come from adding percentages
    // in another order.
    for (const char* c : {"T1", "T0", "T2", "P1", "P10", "P0", "P02", "P2"})
        benchAgree(c, benchScalar(raw, ("SELECT round(total(" + std::string(c) + "), 6)" + w).c_str()));
    benchAgree("names", benchScalar(raw, ("SELECT total(length(TXT))" + w).c_str()));
}

void RawStatement(benchmark::State& state)
{
    Fixture& f = fixture();
    // The inner query turns each match into 1, 0 or 2, and the outer one counts these per
    // competition. Multiplying by 100.0 forces real division: 5 home wins in 12 rows give 41.67,
    // not 41. P10 is the share of rows that are 1 or 0, P02 of those that are 0 or 2. The name is
    // cut after the '@', so "Soutěž@Liga 7" is stored as "Liga 7".
    const char* sql =
        "INSERT INTO TipySout (Filtr, Soutez, TXT, T1, T0, T2, P1, P0, P2, P10, P02) "
        "SELECT 2, KodSouteze, substr(min(Soutez), instr(min(Soutez), '@') + 1, 30), sum(v = 1), sum(v = 0), "
        "sum(v = 2), sum(v = 1) * 100.0 / count(*), sum(v = 0) * 100.0 / count(*), sum(v = 2) * 100.0 / count(*), "
        "sum(v <> 2) * 100.0 / count(*), sum(v <> 1) * 100.0 / count(*) FROM ("
        "SELECT KodSouteze, Soutez, CASE WHEN instr(GoluHoste, 'P') > 0 OR GoluDOmaci = GoluH THEN 0 "
        "WHEN GoluDOmaci > GoluH THEN 1 ELSE 2 END AS v FROM TipVse WHERE Pom = 2 AND Odehrano <> 0) "
        "GROUP BY KodSouteze";
    for (auto _ : state) {
        benchExec(f.raw, "BEGIN");
        // Removing the previous iteration's rows keeps the table from growing by 400 rows with
        // each run.
        benchExec(f.raw, "DELETE FROM TipySout WHERE Filtr = 2");
        benchExec(f.raw, sql);
        benchExec(f.raw, "COMMIT");
    }
    agree(2);
}

void FilterStatistics(benchmark::State& state)
{
    Fixture& f = fixture();
    TUlozeniStatistik u;
    for (auto _ : state)
        u = UlozStatistikyFiltru(f.session, 1, false);
    agree(1);
    state.counters["teams"] = u.Tymu;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    fixture();
    std::printf("%d offer rows, %d passed and played, %d competitions\n", Rows, Rows / 4, Competitions);
    suite.add("RawStatement", RawStatement, 10).add("FilterStatistics", FilterStatistics, 10);
    suite.ratio("FilterStatistics", "FilterStatistics", "RawStatement", 3);
    return suite.run(argc, argv);
}
