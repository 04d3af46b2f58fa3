// Tennis methods of the data module over generated data (2,000 players, 200,000 matches in the
// two classified leagues), each beside a plain SQL reference in the same run:
//   Specialiste            against raw statements of the same plan making the same writes;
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
#include "store/PovrchoviHraci.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

constexpr int Players = 2000;
constexpr int Matches = 200000;
constexpr int Days = 2000;
constexpr int FirstDay = 43000;
constexpr int FirstPlayer = 100000;
// A tournament lasts ten days, so there are 200. The 200,000 matches spread out as 100 a day and
// 1,000 a tournament.
constexpr int Seasons = Days / 10;

// Binds the values from parameter 1, runs the statement once and resets it. Anything but a
// finished step ends in benchFail, so a refused row cannot pass unnoticed.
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
    // Creates the data module, hands it to the session, which owns it, and keeps a reference. The
    // order of the members matters: the session must exist first, and since destruction runs
    // backwards, the folder is removed after the session and its data module are gone.
    TData& data = *(session.Data = std::make_unique<TData>(session));
    SilentDialogs dialogs;

    Fixture()
    {
        const QString tables = dir.path() + QStringLiteral("/Data");
        const QString tickets = dir.path() + QStringLiteral("/TIKETY");
        InstallDatabase(tables, tickets);
        // The settings further down go through Ses(), so this session has to be the current one
        // before they are set.
        session.MakeCurrent();
        data.Connect(tables, tickets);
        setDialogBackend(&dialogs);
        // Both sides classify with these two values: SqlSpecialiste reads them back from the same
        // settings for its limits.
        Ses().Settings.SpecKoefRychly = 0.6;
        Ses().Settings.SpecKoefAntuka = 1.5;

        sqlite3* h = data.DBZon.handle();
        zdb::Transaction tx(data.DBZon);
        sqlite3_stmt* st = nullptr;
        // Spec is left out, so the players start without a mark, the state clearMarks restores
        // before each count.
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
        // Odd tournaments go to league 2724 and even ones to 2725, and the surfaces run 2, 3, 4,
        // 1. Surface 2 therefore occurs only in the first of the two leagues.
        for (int s = 1; s <= Seasons; ++s)
            exec(st, {double(s), double(s % 2 ? 2724 : 2725), double(s % 4 + 1), double(FirstDay + (s - 1) * 10)});
        sqlite3_finalize(st);
        // A fixed seed, so that each run measures the same matches.
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> player(0, Players - 1);
        // The score is fixed at 2:1, so the home player wins each match. SqlSpecialiste relies on
        // this when it credits KodDom without reading the goals.
        sqlite3_prepare_v2(h,
                           "INSERT INTO Zapasy (KodZapasu, Soutez, KodDom, KodHos, Datum, Cas, GoluDomaci, GoluHoste,"
                           " Odehrano, Vysledek, Kolo) VALUES (?, ?, ?, ?, ?, ?, 2, 1, 1, 1, 1)",
                           -1, &st, nullptr);
        for (int m = 1; m <= Matches; ++m) {
            // Whole-number division puts 100 matches on a day: match 1001 gets d = 10, which is
            // day 43010 and tournament 2, the day that tournament starts. The product stays below
            // 400 million and fits an int.
            const int d = (m - 1) * Days / Matches;
            const int a = player(rng);
            int b = player(rng);
            // A player drawn against himself meets the next one instead, wrapping from the last to
            // the first.
            if (b == a)
                b = (a + 1) % Players;
            // The time runs in 100 steps from 0.5 to 0.599, so matches on the same day have
            // different times and their order by date and time is unambiguous.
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

// What a count of specialists left: the verdicts and the marks stored with the players.
void agreeSpecialists(int antuka, int rychli, int univerzalove)
{
    sqlite3* h = fixture().data.DBZon.handle();
    benchAgree("clay specialists", antuka);
    benchAgree("hard-court specialists", rychli);
    benchAgree("all-rounders", univerzalove);
    // The sum of the marks and the number of marked players are compared together: the sum shows
    // players classified differently, the count shows marks that were not written.
    benchAgree("marks stored", benchScalar(h, "SELECT total(Spec) FROM TYMSESK"));
    benchAgree("players marked", benchScalar(h, "SELECT count(Spec) FROM TYMSESK"));
}

// Before each count: no player marked.
void clearMarks(benchmark::State& state)
{
    // Clearing is set-up for the pass and is left out of the time. Without it a later pass would
    // start from the marks of the one before.
    state.PauseTiming();
    benchExec(fixture().data.DBZon.handle(), "UPDATE TYMSESK SET Spec = NULL");
    // The update went through the raw handle, past the data module, so this comes before the
    // module reads again.
    fixture().data.DBZon.touchAll();
    state.ResumeTiming();
}

void LayerSpecialiste(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        clearMarks(state);
        f.data.Specialiste({2724, 2725});
    }
    // The three counts are fields of the data module and hold the result of the last pass.
    agreeSpecialists(f.data.SpecA, f.data.SpecR, f.data.SpecU);
}

// The same plan in raw statements: the leagues' seasons in the order of their index, each
// season's matches in the order of theirs, the wins per player and surface in a hash map, then
// per player met a look-up of the player's row and the write of the mark, in one transaction.
void SqlSpecialiste(benchmark::State& state)
{
    auto& f = fixture();
    sqlite3* h = f.data.DBZon.handle();
    const TMezeSpecialisty meze{Ses().Settings.SpecKoefRychly, Ses().Settings.SpecKoefAntuka};
    int counts[3] = {};
    for (auto _ : state) {
        clearMarks(state);
        // Wins per player, indexed by surface 0 to 6. The reserve exceeds the 2,000 players, so
        // the map does not rehash while it fills.
        std::unordered_map<int, std::array<int, 7>> wins;
        wins.reserve(4096);
        std::vector<std::pair<int, int>> seasons;
        {
            Prikaz s(h, "SELECT \"Kod souteze\", KPovrch FROM Souteze WHERE Liga = ? ORDER BY Liga, Sout, rowid");
            for (int league : {2724, 2725}) {
                sqlite3_bind_int(s.st, 1, league);
                while (sqlite3_step(s.st) == SQLITE_ROW)
                    seasons.emplace_back(sqlite3_column_int(s.st, 0), sqlite3_column_int(s.st, 1));
                s.reset();
            }
        }
        {
            Prikaz m(h, "SELECT Odehrano, KodDom, KodHos FROM Zapasy WHERE Soutez = ? ORDER BY Soutez, Datum, Cas, rowid");
            for (const auto& [season, surface] : seasons) {
                sqlite3_bind_int(m.st, 1, season);
                while (sqlite3_step(m.st) == SQLITE_ROW) {
                    if (!sqlite3_column_int(m.st, 0))
                        continue;
                    // A player seen for the first time starts with seven zeros. The entry is made
                    // before the surface is checked, so a match on a surface outside 0 to 6 still
                    // counts the player as met.
                    auto& home = wins[sqlite3_column_int(m.st, 1)];
                    if (surface >= 0 && surface < 7)
                        home[static_cast<size_t>(surface)]++;
                    // The loser needs an entry too, so that a player without a win is classified
                    // and marked; try_emplace leaves an existing entry as it is.
                    wins.try_emplace(sqlite3_column_int(m.st, 2));
                }
                m.reset();
            }
        }
        counts[0] = counts[1] = counts[2] = 0;
        // Reading is finished by now. One transaction holds the writes, up to 2,000 of them,
        // instead of a commit for each.
        benchExec(h, "BEGIN");
        {
            Prikaz find(h, "SELECT rowid, TYM FROM TYMSESK WHERE Kod = ?");
            Prikaz write(h, "UPDATE TYMSESK SET Spec = ? WHERE rowid = ?");
            for (const auto& [player, w] : wins) {
                // Clay, surface 2, is weighed against surfaces 1, 3 and 4 together; wins at
                // indexes 0, 5 and 6 play no part.
                const int kind = KlasifikujSpecialistu(w[2], w[1] + w[3] + w[4], meze);
                // Counted before the look-up, so a player without a row or with an empty name
                // still enters the counts but gets no mark.
                ++counts[kind == SpecAntuka ? 0 : kind == SpecRychly ? 1 : 2];
                sqlite3_bind_int(find.st, 1, player);
                if (sqlite3_step(find.st) == SQLITE_ROW && sqlite3_column_bytes(find.st, 1) > 0) {
                    sqlite3_bind_int(write.st, 1, kind);
                    sqlite3_bind_int64(write.st, 2, sqlite3_column_int64(find.st, 0));
                    if (sqlite3_step(write.st) != SQLITE_DONE)
                        benchFail("TYMSESK: %s", sqlite3_errmsg(h));
                    write.reset();
                }
                find.reset();
            }
        }
        benchExec(h, "COMMIT");
    }
    f.data.DBZon.touchAll();
    agreeSpecialists(counts[0], counts[1], counts[2]);
}

// Day 44970, thirty days before the generated range ends, so there are later matches that both
// sides must leave out. The SQL bounds are strict: the long window covers days 44771 to 44969 and
// the short one 44911 to 44969.
constexpr double AsOf = FirstDay + Days - 30;

void LayerForm(benchmark::State& state)
{
    auto& f = fixture();
    long long matches = 0, wins = 0, recent = 0, recentWins = 0;
    for (auto _ : state) {
        matches = wins = recent = recentWins = 0;
        for (int p = 0; p < Players; ++p) {
            // A fresh record for each player, so nothing carries over from the one before.
            TUspPovrch u;
            f.data.VratProcHrace(FirstPlayer + p, 0, AsOf, 2, u);
            // Index 0 is compared with the 200-day totals of SqlForm, and index 1 of the surface
            // arrays with its 60-day figures for surface 2.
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
    // One half takes the player's home matches and the other the away ones. UNION ALL is needed
    // because the rows are bare flags, and UNION would merge equal ones. The flags are 0 or 1, so
    // a product works as "and": p * r * w counts recent wins on the surface.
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
            // An aggregate without GROUP BY returns one row even for a player without matches. The
            // count is then 0 and the sums are NULL, which SQLite reads as 0.
            if (sqlite3_step(st) == SQLITE_ROW) {
                matches += sqlite3_column_int(st, 0);
                wins += sqlite3_column_int(st, 1);
                // Columns 6 and 7 are sum(p * r) and sum(p * r * w), the pair that LayerForm takes
                // from index 1.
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
    // Has to be set before the application object, which picks its platform when it is made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // Generates the data outside the timing; the benchmarks then share it.
    fixture();
    suite.add("SqlSpecialiste", SqlSpecialiste, 3).add("LayerSpecialiste", LayerSpecialiste, 3);
    suite.add("SqlForm", SqlForm, 3).add("LayerForm", LayerForm, 3);
    suite.ratio("Specialiste", "LayerSpecialiste", "SqlSpecialiste", 1.5);
    suite.ratio("PlayerForm", "LayerForm", "SqlForm", 2);
    const int rc = suite.run(argc, argv);
    // The backend is a member of the static fixture, which is destroyed after main returns, so the
    // pointer is withdrawn first.
    setDialogBackend(nullptr);
    return rc;
}
