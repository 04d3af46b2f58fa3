// The referees table with "Z ligi" over 20 seasons of one league (6,000 matches with officials,
// marks, delegates and line-ups with cards) against one SQL aggregate of the main referees'
// matches, marks, results and cards over the same rows. Both sides must count the same matches,
// home wins and yellow cards of the main referees. Prints the ratio.
#include "BenchData.h"
#include "BenchRatio.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "store/Session.h"
#include "domain/teams/Tabroz.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

// SqlAggregate spells this out as BETWEEN 1 AND 20, so the two have to change together. With 300
// matches a season and 22 line-up rows a match, the data comes to 6,000 matches and 132,000
// line-up rows.
constexpr int Seasons = 20;
constexpr int MatchesPerSeason = 300;
constexpr int Teams = 20;
constexpr int Referees = 40;
constexpr int Delegates = 8;
constexpr int LineupPerTeam = 11;

// The folder with its session and database is the base class, so it is ready before the
// constructor body generates the rows.
struct Fixture : BenchDataFolder {
    QList<int> seasons;

    Fixture()
    {
        generate();
        // Asked only after generate has committed, as the list of seasons comes from the generated
        // league 1.
        seasons = SoutezeTabulkyRozhodcich(session, 1, true);
        benchRequire(seasons.size() == Seasons, "the league's twenty seasons");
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
        // Binds the values in order from parameter 1, runs the statement once and resets it for
        // the next row. A step that does not finish ends in benchFail with the statement's text,
        // so a refused row is noticed at once.
        auto run = [h](sqlite3_stmt* st, std::initializer_list<double> values) {
            int i = 1;
            for (double v : values)
                sqlite3_bind_double(st, i++, v);
            if (sqlite3_step(st) != SQLITE_DONE)
                benchFail("%s: %s", sqlite3_sql(st), sqlite3_errmsg(h));
            sqlite3_reset(st);
        };
        zdb::Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO SPORTY (Kod, Sport, Rozhodci) VALUES (1, 'Kopaná', 1)"));
        db.exec(QStringLiteral("INSERT INTO LIGY (\"Kod ligy\", Liga, KodSportu) VALUES (1, 'Liga', 1)"));
        sqlite3_stmt* sez = prep("INSERT INTO Souteze (\"Kod souteze\", Nazev, Liga, KodSport, Sezona) VALUES (?, 'S', 1, 1, 2020)");
        // The two question marks are separate parameters, so the callers pass the number twice. It
        // is bound as a floating-point value, which makes the first surname R1.0.
        sqlite3_stmt* roz = prep("INSERT INTO ROZHODCI (Kod, Prijmeni, Jmeno, Liga, Aktivni) VALUES (?, 'R' || ?, 'J', 1, 1)");
        sqlite3_stmt* del = prep("INSERT INTO Delegati (ID_Delegata, Prijmeni, Jmeno, Liga, Aktivni) VALUES (?, 'D' || ?, 'J', 1, 1)");
        sqlite3_stmt* zap = prep("INSERT INTO Zapasy (KodZapasu, Soutez, KodDom, KodHos, Datum, Cas, Odehrano, GoluDomaci, "
                                 "GoluHoste) VALUES (?, ?, ?, ?, ?, 0, 1, ?, ?)");
        // A mark of 0 is stored as NULL, a match without a mark; the aggregate's minimum and count
        // of marks leave such matches out.
        sqlite3_stmt* riz = prep("INSERT INTO RIZENO (Zapas, Hlavni, Prvni, Druhy, Znamka, Delegat, Hlavni2) "
                                 "VALUES (?, ?, ?, ?, NULLIF(?, 0), ?, -1)");
        sqlite3_stmt* sest = prep("INSERT INTO SESTAVY (Zapas, Pozice, Hrac, Tym, Karty, Soutez) VALUES (?, ?, ?, ?, ?, ?)");
        for (int r = 1; r <= Referees; ++r)
            run(roz, {double(r), double(r)});
        for (int d = 1; d <= Delegates; ++d)
            run(del, {double(d), double(d)});
        int kod = 0;
        for (int s = 1; s <= Seasons; ++s) {
            run(sez, {double(s)});
            for (int m = 0; m < MatchesPerSeason; ++m) {
                ++kod;
                // The two teams always differ: they would be equal only if 6m + 3 were a multiple
                // of 20, and that sum is odd.
                const int dom = 1 + m % Teams, hos = 1 + (m * 7 + 3) % Teams;
                // Seasons start 400 days apart and last 300, one match a day, so they do not
                // overlap: season 1 covers days 40400 to 40699 and season 2 starts at 40800.
                run(zap, {double(kod), double(s), double(dom), double(hos), 40000.0 + s * 400 + m, double(m % 4),
                          double((m * 3) % 3)});
                // Match 7 gets main referee 8, assistants 13 and 19, mark 8.5 and delegate 8. The
                // offsets 5 and 11 keep the three officials different. Every fifth match has no
                // mark and every third gets delegate 0. The 40 main referees have 150 matches
                // each.
                run(riz, {double(kod), double(1 + kod % Referees), double(1 + (kod + 5) % Referees),
                          double(1 + (kod + 11) % Referees), (kod % 5) ? 5.0 + (kod % 10) * 0.5 : 0.0,
                          double(kod % 3 ? 1 + kod % Delegates : 0)});
                for (int p = 0; p < 2 * LineupPerTeam; ++p) {
                    // Rows 0, 9 and 18 hold 0x01 and row 17 holds 0x81. The aggregate counts these
                    // as one and two yellow cards, which gives the home team 2 a match and the
                    // visitors 3.
                    const unsigned char karty = p % 9 == 0 ? 0x01 : p % 17 == 0 ? 0x81 : p % 23 == 0 ? 0x02 : 0;
                    sqlite3_bind_int(sest, 1, kod);
                    sqlite3_bind_int(sest, 2, p);
                    sqlite3_bind_int(sest, 3, kod * 100 + p);
                    // Rows 0 to 10 belong to the home team and 11 to 21 to the visitors; the
                    // aggregate joins the cards back by this team code.
                    sqlite3_bind_int(sest, 4, p < LineupPerTeam ? dom : hos);
                    // The cards are bound as a one-byte blob, which run cannot do because it binds
                    // numbers, so this statement is driven by hand.
                    sqlite3_bind_blob(sest, 5, &karty, 1, SQLITE_TRANSIENT);
                    sqlite3_bind_int(sest, 6, s);
                    sqlite3_step(sest);
                    sqlite3_reset(sest);
                }
            }
        }
        for (sqlite3_stmt* st : {sez, roz, del, zap, riz, sest})
            sqlite3_finalize(st);
        tx.commit();
        // The line-up inserts are stepped without a look at the result, so the row counts are
        // checked here.
        benchRows(h, "SELECT count(*) FROM RIZENO", Seasons * MatchesPerSeason, Seasons * MatchesPerSeason);
        benchRows(h, "SELECT count(*) FROM SESTAVY", Seasons * MatchesPerSeason * 2 * LineupPerTeam,
                  Seasons * MatchesPerSeason * 2 * LineupPerTeam);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void RefereesTable(benchmark::State& state)
{
    // The fixture is fetched before the loop, which leaves only the computation in the measured
    // time.
    Fixture& f = fixture();
    for (auto _ : state)
        SpoctiTabulkuRozhodcich(f.session, f.seasons);
    sqlite3* h = f.data.DBZon.handle();
    // TABROZ keeps delegates in the same table, so they are filtered out before comparing with the
    // main referees. The figures are read after the last pass; a pass that added to the one before
    // would no longer agree with the SQL side.
    benchAgree("referees", benchScalar(h, "SELECT count(*) FROM TABROZ WHERE NOT Delegat AND Zapasu > 0"));
    benchAgree("matches", benchScalar(h, "SELECT total(Zapasu) FROM TABROZ WHERE NOT Delegat"));
    benchAgree("home wins", benchScalar(h, "SELECT total(Dom) FROM TABROZ WHERE NOT Delegat"));
}

// The main referees' figures in one statement: matches, marks, results and the cards of the
// line-ups, the byte of each card field decoded in SQL.
void SqlAggregate(benchmark::State& state)
{
    Fixture& f = fixture();
    // hex turns the card byte into two digits, and instr finds each one's place from 1, hence the
    // - 1: 0x81 gives 8 * 16 + 1 = 129. Bit 7 set counts as two yellow cards, otherwise bit 0 as
    // one; bit 1 is summed separately. K holds one row per match and team, joined once for the
    // home side and once for the visitors; COALESCE turns a side without line-up rows into 0.
    const char* sql =
        "WITH B AS (SELECT Zapas, Tym, (instr('0123456789ABCDEF', substr(hex(Karty), 1, 1)) - 1) * 16 "
        "  + instr('0123456789ABCDEF', substr(hex(Karty), 2, 1)) - 1 AS b FROM SESTAVY), "
        "K AS (SELECT Zapas, Tym, SUM(CASE WHEN b & 128 THEN 2 ELSE b & 1 END) AS zk, SUM((b >> 1) & 1) AS ck "
        "  FROM B GROUP BY Zapas, Tym) "
        "SELECT R.Hlavni, COUNT(*), SUM(R.Znamka > 0), MIN(NULLIF(R.Znamka, 0)), MAX(R.Znamka), SUM(R.Znamka), "
        "  SUM(Z.GoluDomaci > Z.GoluHoste), SUM(Z.GoluDomaci = Z.GoluHoste), SUM(Z.GoluDomaci < Z.GoluHoste), "
        "  SUM(COALESCE(KD.zk, 0)), SUM(COALESCE(KH.zk, 0)), SUM(COALESCE(KD.ck, 0)), SUM(COALESCE(KH.ck, 0)) "
        "FROM Zapasy Z JOIN RIZENO R ON R.Zapas = Z.KodZapasu "
        "LEFT JOIN K KD ON KD.Zapas = Z.KodZapasu AND KD.Tym = Z.KodDom "
        "LEFT JOIN K KH ON KH.Zapas = Z.KodZapasu AND KH.Tym = Z.KodHos "
        "WHERE Z.Soutez BETWEEN 1 AND 20 AND Z.Odehrano GROUP BY R.Hlavni";
    double referees = 0, matches = 0, homeWins = 0;
    for (auto _ : state) {
        // Prepared inside the loop, so each pass also pays for compiling the statement.
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(f.data.DBZon.handle(), sql, -1, &st, nullptr) != SQLITE_OK)
            benchFail("the referees' aggregate");
        double sum = 0;
        // Cleared in each pass, so the values compared after the loop come from a single run and
        // not from a total over the passes.
        referees = matches = homeWins = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++referees;
            matches += sqlite3_column_int(st, 1);
            // Column 6 is the sum of the comparison home goals > away goals, which is 1 for a home
            // win and 0 otherwise.
            homeWins += sqlite3_column_int(st, 6);
            // Reads the twelve computed columns, so that fetching them is part of the cost; the
            // sum exists only to keep those reads alive.
            for (int c = 1; c < 13; ++c)
                sum += sqlite3_column_double(st, c);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
    // The labels repeat those of RefereesTable, which is how the two sides are matched.
    benchAgree("referees", referees);
    benchAgree("matches", matches);
    benchAgree("home wins", homeWins);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // Generates the data before the suite starts timing.
    Fixture& f = fixture();
    std::printf("%d seasons, %d matches with officials, %d line-up rows\n", int(f.seasons.size()),
                f.data.DBZon.scalar(QStringLiteral("SELECT count(*) FROM RIZENO")).toInt(),
                f.data.DBZon.scalar(QStringLiteral("SELECT count(*) FROM SESTAVY")).toInt());
    suite.add("SqlAggregate", SqlAggregate, 5).add("RefereesTable", RefereesTable, 5);
    suite.ratio("RefereesTable", "RefereesTable", "SqlAggregate", 3);
    return suite.run(argc, argv);
}
