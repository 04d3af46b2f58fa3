// The all-time table of the German first division 1963-2024 (62 seasons of one competition
// series): from scratch, every final table computed and stored on the way, beside one SQL
// aggregate over all the division's matches; and from the stored tables, beside one SQL sum of
// the same stored tables written into the all-time table. Both sides must count the same
// teams, matches and goals (from the stored tables: the whole all-time table). Prints the
// ratios.
#include "BenchRatio.h"
#include "GermanResults.h"
#include "store/Odds.h"
#include "store/Progress.h"
#include "store/Seznamy.h"
#include "domain/standings/Historic.h"
#include "domain/standings/PoradiVypocet.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

// All four benchmarks share this one fixture, and with it one database. What a benchmark leaves in
// PorTym or Historie is what the next one finds, so each either clears what it measures or
// rebuilds it in every pass.
struct Fixture {
    GermanResults german{ZONDAL_BENCH_DATA "/../../tests/fixtures/results-germany-1963-2024.csv.qz"};
    // Borrowed from german and initialised from it, so it has to stay declared after german:
    // members are initialised in declaration order.
    TData* data = german.data;
    TVolbyHistorie volby;

    Fixture()
    {
        german.prepareLeagueTables(*data, 26);
        // Both sides pick the seasons by Liga = 1 and Sout = 1, here through volby and in the SQL
        // through the WHERE. The count of 62 checked below shows that the update reached all of
        // them.
        data->DBZon.exec(QStringLiteral("UPDATE Souteze SET Sout = 1 WHERE Liga = 1"));
        Ses().OddsIntoMatchBuffer = false;
        volby.Liga = 1;
        volby.Sout = 1;
        sqlite3* h = data->DBZon.handle();
        benchRows(h, "SELECT count(*) FROM Souteze WHERE Liga = 1 AND Sout = 1", 62, 62);
        benchRows(h, "SELECT count(*) FROM Zapasy", german.matches, german.matches);
    }

    // The all-time table as built: teams, matches and goals.
    void agree() const
    {
        sqlite3* h = data->DBZon.handle();
        benchAgree("teams", benchScalar(h, "SELECT count(*) FROM Historie"));
        // A match counts once for each of its two teams, just as in AggregateSql, where it gives
        // two rows. One 2:1 match therefore adds 2 to the matches and 3 to the goals.
        benchAgree("matches", benchScalar(h, "SELECT total(ZapC) FROM Historie"));
        benchAgree("goals", benchScalar(h, "SELECT total(daliC) FROM Historie"));
    }
    // The stored all-time table whole, as the stored tables sum up.
    void agreeStored() const
    {
        agree();
        sqlite3* h = data->DBZon.handle();
        benchAgree("stored: points, wins, home and away", benchScalar(h, "SELECT total(BoduC + VyhC + ProPC + ZapD + DostaliV + SkoreV) FROM Historie"));
        // The weights keep the three columns apart, so values stored in the wrong block change the
        // sum: 50, 60 and 40 give 506040, but 504060 with the last two swapped.
        benchAgree("stored: success", benchScalar(h, "SELECT total(UspC * 10000 + UspD * 100 + UspV) FROM Historie"));
        // Multiplying the name's length by the team code ties each name to its team. It also
        // covers the cut to 40 characters that SumStoredSql makes.
        benchAgree("stored: names and groupings", benchScalar(h, "SELECT total(KodTymu * length(Tym) + Seskupeni) FROM Historie"));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Every team's matches, results, goals and points over all first-division matches.
void AggregateSql(benchmark::State& state)
{
    auto& f = fixture();
    sqlite3* h = f.data->DBZon.handle();
    // Each match is turned into two rows, one per team, with D as the team's own goals and H as
    // the opponent's. UNION ALL is needed because UNION would merge equal rows and lose matches. W
    // is the value of a win: a 2:1 match gives the winner 2 points in a season up to 1994 and 3 in
    // a later one.
    const char* sql =
        "SELECT Tym, count(*), sum(D > H), sum(D = H), sum(D < H), sum(D), sum(H), "
        "sum(CASE WHEN D > H THEN W WHEN D = H THEN 1 ELSE 0 END) AS Body FROM ("
        "SELECT z.KodDom AS Tym, z.GoluDomaci AS D, z.GoluHoste AS H, CASE WHEN s.Sezona <= 1994 THEN 2 ELSE 3 END AS W "
        "FROM Zapasy z JOIN Souteze s ON s.\"Kod souteze\" = z.Soutez WHERE s.Liga = 1 AND s.Sout = 1 AND z.Odehrano "
        "UNION ALL SELECT z.KodHos, z.GoluHoste, z.GoluDomaci, CASE WHEN s.Sezona <= 1994 THEN 2 ELSE 3 END "
        "FROM Zapasy z JOIN Souteze s ON s.\"Kod souteze\" = z.Soutez WHERE s.Liga = 1 AND s.Sout = 1 AND z.Odehrano) "
        "GROUP BY Tym ORDER BY Body DESC, sum(D) - sum(H) DESC";
    sqlite3_stmt* st = nullptr;
    // Prepared once outside the loop, so a pass times only the stepping and the reset; the flag
    // tells SQLite that the statement will be kept for long.
    if (sqlite3_prepare_v3(h, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        benchFail("%s", sqlite3_errmsg(h));
    long long rows = 0, matches = 0, goals = 0;
    for (auto _ : state) {
        // Cleared in each pass, so that the values compared at the end are those of one pass and
        // not a sum over all of them.
        rows = matches = goals = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            matches += sqlite3_column_int(st, 1);
            goals += sqlite3_column_int(st, 5);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    benchAgree("teams", double(rows));
    benchAgree("matches", double(matches));
    benchAgree("goals", double(goals));
}

void HistoryFromScratch(benchmark::State& state)
{
    auto& f = fixture();
    NoProgress progress;
    int spocteno = 0;
    for (auto _ : state) {
        // The stored results are thrown away with the clock stopped. Without the cleared flags and
        // the emptied PorTym, a second pass would find the tables of the first one and measure the
        // stored case instead.
        state.PauseTiming();
        f.data->DBZon.exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 0 WHERE Liga = 1"));
        f.data->DBZon.exec(QStringLiteral("DELETE FROM PorTym"));
        VypocetTabulky(Ses()).ZapomenZapasy();
        state.ResumeTiming();
        spocteno = SpoctiHistorii(f.german.session, f.volby, progress).Spocteno;
    }
    // Spocteno counts the tables computed in the last pass; fewer than 62 would mean that some
    // season was not computed again.
    if (spocteno != 62)
        benchFail("%d seasons computed of 62", spocteno);
    f.agree();
}

void HistoryFromStored(benchmark::State& state)
{
    auto& f = fixture();
    NoProgress progress;
    int sezon = 0;
    for (auto _ : state)
        sezon = SpoctiHistorii(f.german.session, f.volby, progress).Sezon;
    // Here Sezon is checked, the seasons taken into the table, and not Spocteno, because the final
    // tables are expected to be stored already.
    if (sezon != 62)
        benchFail("%d seasons taken of 62", sezon);
    f.agreeStored();
}

// The stored final tables of the division's seasons summed per team in one statement, and the
// all-time table written from the sums row by row in one transaction.
void SumStoredSql(benchmark::State& state)
{
    auto& f = fixture();
    sqlite3* h = f.data->DBZon.handle();
    // The column list and the placeholders grow side by side and must keep the same order. Misto
    // is given as a literal '', so only three of the first four columns are bound.
    QString sums, columns = QStringLiteral("KodTymu, Tym, Seskupeni, Misto"), marks = QStringLiteral("?, ?, ?, ''");
    // Nine sums are read per block, but eleven values are written: Skore and Usp are worked out
    // from the sums. The block letter goes before the name in PorTym and after it in Historie, as
    // in CZapasu and ZapC.
    static const char* const stored[] = {"Zapasu", "Vyher", "VyherP", "Remiz", "ProherP", "Proher", "Bodu", "Dali", "Dostali"};
    static const char* const written[] = {"Zap", "Vyh", "VyhP", "Rem", "ProP", "Pro", "Bodu", "Dali", "Dostali", "Skore", "Usp"};
    for (const char* b : BlokyHistorie) {
        for (const char* x : stored)
            sums += QStringLiteral(", sum(p.%1%2)").arg(QLatin1String(b), QLatin1String(x));
        for (const char* x : written) {
            columns += QStringLiteral(", %1%2").arg(QLatin1String(x), QLatin1String(b));
            marks += QStringLiteral(", ?");
        }
    }
    // The LEFT JOIN keeps a team that has no row in TYMSESK; it then gets grouping 0 and an empty
    // name. Teams without a match in a season's table are left out by CZapasu > 0.
    const QByteArray select = QStringLiteral(
        "SELECT t.KodTymu, s.TYM, COALESCE(s.Seskupeni, 0)%1 FROM Souteze c"
        " JOIN Tymy t ON t.Soutez = c.\"Kod souteze\" JOIN PorTym p ON p.Soutez = t.Soutez AND p.Tym = t.KodTymu"
        " LEFT JOIN TYMSESK s ON s.Kod = t.KodTymu WHERE c.Liga = 1 AND c.Sout = 1 AND p.CZapasu > 0 GROUP BY t.KodTymu")
        .arg(sums).toUtf8();
    const QByteArray insert = QStringLiteral("INSERT INTO Historie (%1) VALUES (%2)").arg(columns, marks).toUtf8();
    for (auto _ : state) {
        benchExec(h, "BEGIN");
        benchExec(h, "DELETE FROM Historie");
        Prikaz sum(h, select.constData());
        Prikaz write(h, insert.constData());
        while (sqlite3_step(sum.st) == SQLITE_ROW) {
            int at = 1;
            sqlite3_bind_int(write.st, at++, sqlite3_column_int(sum.st, 0));
            // The cut is made on the QString and not on the UTF-8 bytes, so a letter such as ü
            // counts as one and is not split.
            const QByteArray name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sum.st, 1))).left(40).toUtf8();
            sqlite3_bind_text(write.st, at++, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(write.st, at++, sqlite3_column_int(sum.st, 2));
            for (int b = 0; b < 3; ++b) {
                int v[9];
                // The sums follow the three leading columns in blocks of nine: Dali (k = 7) of the
                // second block (b = 1) is column 3 + 9 + 7 = 19.
                for (int k = 0; k < 9; ++k)
                    v[k] = sqlite3_column_int(sum.st, 3 + b * 9 + k);
                for (int k = 0; k < 9; ++k)
                    sqlite3_bind_int(write.st, at++, v[k]);
                sqlite3_bind_int(write.st, at++, v[7] - v[8]);
                // The score is Dali minus Dostali. The success rate comes from the matches, wins,
                // VyherP and draws, in the order of the stored array, so reordering that array
                // would break both.
                sqlite3_bind_int(write.st, at++, UspesnostHistorie(v[0], v[1], v[2], v[3]));
            }
            if (sqlite3_step(write.st) != SQLITE_DONE)
                benchFail("Historie: %s", sqlite3_errmsg(h));
            // A statement that has been stepped must be reset before it takes new bindings for the
            // next team.
            sqlite3_reset(write.st);
        }
        benchExec(h, "COMMIT");
    }
    // The rows went in through the raw handle and not through DBZon.exec, so the table is reported
    // to DBZon by name here.
    f.data->DBZon.touch(QStringLiteral("historie"));
    f.agreeStored();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // Builds the fixture now, so that loading the results does not fall into the first benchmark
    // that asks for it.
    fixture();
    suite.add("AggregateSql", AggregateSql, 10).add("HistoryFromScratch", HistoryFromScratch, 1);
    suite.add("SumStoredSql", SumStoredSql, 10).add("HistoryFromStored", HistoryFromStored, 10);
    suite.ratio("HistoryFromScratch", "HistoryFromScratch", "AggregateSql", 5);
    suite.ratio("HistoryFromStored", "HistoryFromStored", "SumStoredSql", 1);
    return suite.run(argc, argv);
}
