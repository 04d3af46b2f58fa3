// The player overview over a large match table: 300,000 tennis matches of 2,000 players in
// 1,500 tournaments, one player with 1,200 of them (half at home). Filling his overview rows
// (names, seeds, tournaments with their surface and prize) beside one raw SQL range query per
// index (home, away) that returns the same rows with the same joined columns. Prints the ratio.
#include "BenchData.h"
#include "BenchRatio.h"
#include "domain/tennis/OTenis.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>

namespace {

// HisMatches has to divide Matches evenly: the fixture takes the quotient, 300000 / 1200 = 250, as
// the spacing of his matches, and a remainder would change how many he gets.
constexpr int Players = 2000, Tournaments = 1500, Matches = 300000, HisMatches = 1200;
constexpr int Him = 1;  // the player's code
constexpr double FirstDay = 40000;

// Fills the database once, in the constructor, with rows computed from loop counters and a fixed
// random seed, so both benchmarks query the same data in every run.
struct Fixture {
    BenchDataFolder folder;

    Fixture()
    {
        sqlite3* h = folder.data.DBZon.handle();
        // The caller owns the returned statement and finalizes it.
        auto prep = [h](const char* sql) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
                benchFail("%s: %s", sql, sqlite3_errmsg(h));
            return st;
        };
        // One transaction spans all the inserts; otherwise SQLite would commit after every single
        // row.
        benchExec(h, "BEGIN");
        benchExec(h, "INSERT INTO Povrchy (Kod, Povrch) VALUES (1, 'Antuka'), (2, 'Tráva'), (3, 'Tvrdý')");
        sqlite3_stmt* hrac = prep("INSERT INTO TYMSESK (Kod, TYM, Seskupeni, Aktivni) VALUES (?, ?, 1, 1)");
        for (int p = 1; p <= Players; ++p) {
            const QByteArray name = QStringLiteral("Hráč%1, Jan").arg(p).toUtf8();
            sqlite3_bind_int(hrac, 1, p);
            // SQLITE_TRANSIENT makes SQLite copy the text, as name lives only for this pass of the
            // loop.
            sqlite3_bind_text(hrac, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_step(hrac);
            sqlite3_reset(hrac);
        }
        sqlite3_finalize(hrac);
        sqlite3_stmt* sout = prep("INSERT INTO Souteze (\"Kod souteze\", Nazev, Liga, KodSport, Sezona, KPovrch, Dotace) "
                                  "VALUES (?, ?, 1, 303, 2020, ?, ?)");
        for (int t = 1; t <= Tournaments; ++t) {
            const QByteArray name = QStringLiteral("Turnaj %1").arg(t).toUtf8();
            sqlite3_bind_int(sout, 1, t);
            sqlite3_bind_text(sout, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            // Surfaces 1 to 3 exist; every fourth tournament gets 0, which matches none of those
            // inserted above, so the case without a surface is covered too.
            sqlite3_bind_int(sout, 3, t % 4);
            sqlite3_bind_int(sout, 4, (t % 7) * 250);
            sqlite3_step(sout);
            sqlite3_reset(sout);
        }
        sqlite3_finalize(sout);
        // A player meets the same tournament many times; OR IGNORE drops a row that breaks a
        // unique key. Which one stays makes no difference, as the seed depends on the player
        // alone.
        sqlite3_stmt* nas = prep("INSERT OR IGNORE INTO Tymy (Soutez, KodTymu, VychSilaD) VALUES (?, ?, ?)");
        sqlite3_stmt* zap = prep("INSERT INTO Zapasy (Datum, KodZapasu, Kolo, GoluDomaci, GoluHoste, Odehrano, PlayOff, "
                                 "Soutez, KodDom, KodHos) VALUES (?, ?, ?, 2, ?, 1, 0, ?, ?, ?)");
        std::mt19937 rng(7);
        for (int m = 1; m <= Matches; ++m) {
            // Every 250th match is his: 1,200 in all, home and away in turn.
            const bool jeho = m % (Matches / HisMatches) == 0;
            // Spreads the matches evenly, 200 to a tournament: match 200 gives 1 + 199 * 1500 /
            // 300000 = 1, match 201 gives 2.
            const int t = 1 + int((long long)(m - 1) * Tournaments / Matches);
            // Both draws fall in 2 to Players, never on Him, so he gets no matches beyond those
            // assigned below and can't meet himself.
            int dom = 2 + int(rng() % (Players - 1)), hos = 2 + int(rng() % (Players - 1));
            // Nobody plays himself: on a clash the guest becomes the next player, and after the
            // last one it wraps to 2, again passing over Him.
            if (hos == dom)
                hos = dom == Players ? 2 : dom + 1;
            if (jeho) {
                // Match 250 gives 1, odd, so he is at home; match 500 gives 2 and he is away.
                if ((m / (Matches / HisMatches)) % 2)
                    dom = Him;
                else
                    hos = Him;
            }
            // Whole-number division puts 40 matches on a day: match 250 falls on 40006 and the
            // last one on 47500.
            sqlite3_bind_double(zap, 1, FirstDay + m / 40);
            sqlite3_bind_int(zap, 2, m);
            sqlite3_bind_int(zap, 3, 1 + m % 5);
            sqlite3_bind_int(zap, 4, m % 2);
            sqlite3_bind_int(zap, 5, t);
            sqlite3_bind_int(zap, 6, dom);
            sqlite3_bind_int(zap, 7, hos);
            sqlite3_step(zap);
            sqlite3_reset(zap);
            for (int p : {dom, hos}) {
                sqlite3_bind_int(nas, 1, t);
                sqlite3_bind_int(nas, 2, p);
                // Player 20 gets seed 2, player 18 gets 0, which the raw query counts as unseeded.
                sqlite3_bind_int(nas, 3, p % 9);
                sqlite3_step(nas);
                sqlite3_reset(nas);
            }
        }
        sqlite3_finalize(zap);
        sqlite3_finalize(nas);
        benchExec(h, "COMMIT");
        benchRows(h, "SELECT count(*) FROM Zapasy", Matches, Matches);
        // The 1 in this SQL is Him written out; change both together.
        benchRows(h, "SELECT count(*) FROM Zapasy WHERE KodDom = 1 OR KodHos = 1", HisMatches, HisMatches);
    }
};

// Built on the first call and shared by both benchmarks.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The player and period that both sides ask for. The end lies one day past the last match, so the
// range takes in all his matches.
TObdobiHrace obdobi()
{
    TObdobiHrace o;
    o.Kod = Him;
    o.DatOd = FirstDay;
    o.DatDo = FirstDay + Matches / 40 + 1;
    o.Sport = 303;
    o.Dnes = FirstDay + Matches / 40 + 1;
    return o;
}

void FillOverview(benchmark::State& state)
{
    // The overview goes through Ses() and not the fixture's handle, so this call only makes sure
    // the data is there.
    fixture();
    double pocet = 0, kody = 0, jmena = 0, nasazeni = 0;
    for (auto _ : state) {
        std::vector<TZapasHrace> v = ZapasyHrace(Ses(), obdobi());
        SeradPodleData(v);
        pocet = double(v.size());
        // Reset on each pass, so that the totals compared after the loop are those of one pass and
        // don't grow with the number of iterations.
        kody = jmena = nasazeni = 0;
        for (const TZapasHrace& r : v) {
            kody += r.KodZapasu;
            jmena += double(r.TSouper.size() + r.TTurnaj.size());
            nasazeni += r.SoupKlic;
        }
        benchmark::DoNotOptimize(kody);
    }
    benchAgree("rows", pocet);
    benchAgree("codes", kody);
    benchAgree("names", jmena);
    benchAgree("seeds", nasazeni);
}

// One range statement per index with the opponent's name and seed and the tournament's name,
// surface, prize and whether it has seeds joined in.
void RawRangeQueries(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = f.folder.data.DBZon.handle();
    // The two sides are separate statements, each fixing one player column. No match is returned
    // twice, because home and away always differ. The outer joins keep matches whose tournament
    // has no surface or whose opponent has no seed row.
    const char* sql[2] = {
        "SELECT z.KodZapasu, z.Datum, z.GoluDomaci, z.GoluHoste, t.TYM, s.Nazev, p.Povrch, s.Dotace, "
        "COALESCE(n.VychSilaD, 0), EXISTS (SELECT 1 FROM Tymy x WHERE x.Soutez = z.Soutez AND x.VychSilaD > 0) "
        "FROM Zapasy z JOIN TYMSESK t ON t.Kod = z.KodHos JOIN Souteze s ON s.\"Kod souteze\" = z.Soutez "
        "LEFT JOIN Povrchy p ON p.Kod = s.KPovrch LEFT JOIN Tymy n ON n.Soutez = z.Soutez AND n.KodTymu = z.KodHos "
        "WHERE z.KodDom = ?1 AND z.Datum BETWEEN ?2 AND ?3 ORDER BY z.KodDom, z.Datum",
        "SELECT z.KodZapasu, z.Datum, z.GoluDomaci, z.GoluHoste, t.TYM, s.Nazev, p.Povrch, s.Dotace, "
        "COALESCE(n.VychSilaD, 0), EXISTS (SELECT 1 FROM Tymy x WHERE x.Soutez = z.Soutez AND x.VychSilaD > 0) "
        "FROM Zapasy z JOIN TYMSESK t ON t.Kod = z.KodDom JOIN Souteze s ON s.\"Kod souteze\" = z.Soutez "
        "LEFT JOIN Povrchy p ON p.Kod = s.KPovrch LEFT JOIN Tymy n ON n.Soutez = z.Soutez AND n.KodTymu = z.KodDom "
        "WHERE z.KodHos = ?1 AND z.Datum BETWEEN ?2 AND ?3 ORDER BY z.KodHos, z.Datum"};
    sqlite3_stmt* st[2] = {};
    for (int i = 0; i < 2; ++i)
        if (sqlite3_prepare_v2(h, sql[i], -1, &st[i], nullptr) != SQLITE_OK)
            benchFail("%s: %s", sql[i], sqlite3_errmsg(h));
    const TObdobiHrace o = obdobi();
    double pocet = 0, kody = 0, jmena = 0, nasazeni = 0;
    for (auto _ : state) {
        pocet = kody = jmena = nasazeni = 0;
        for (sqlite3_stmt* s : st) {
            sqlite3_bind_int(s, 1, o.Kod);
            sqlite3_bind_double(s, 2, o.DatOd);
            // BETWEEN includes its upper bound; the added fraction lets in matches at any time of
            // the last day.
            sqlite3_bind_double(s, 3, o.DatDo + 0.99999);
            while (sqlite3_step(s) == SQLITE_ROW) {
                ++pocet;
                kody += sqlite3_column_int(s, 0);
                const QString souper = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 4)));
                QString turnaj = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 5)));
                const QString povrch = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 6)));
                // Builds the title in the form the overview's lengths are compared with: "Turnaj 1
                // (Antuka)" counts 17 characters. A missing surface arrives as null, becomes an
                // empty string and adds nothing.
                if (!povrch.isEmpty())
                    turnaj += QStringLiteral(" (") + povrch + QLatin1Char(')');
                jmena += double(souper.size() + turnaj.size());
                const int seed = sqlite3_column_int(s, 8);
                // Counts 101 when nobody in the tournament is seeded, 100 for an unseeded opponent
                // among seeded ones, otherwise the seed itself.
                nasazeni += sqlite3_column_int(s, 9) == 0 ? 101 : seed > 0 ? seed : 100;
            }
            // A statement must be reset before the next pass can bind its parameters again.
            sqlite3_reset(s);
        }
        benchmark::DoNotOptimize(kody);
    }
    for (sqlite3_stmt* s : st)
        sqlite3_finalize(s);
    // Sums don't depend on row order, so two separately sorted results can be compared with one
    // merged list. The codes come to 250 * (1 + ... + 1200) = 180150000, which a double holds
    // exactly.
    benchAgree("rows", pocet);
    benchAgree("codes", kody);
    benchAgree("names", jmena);
    benchAgree("seeds", nasazeni);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // Filling the database here keeps that work out of whichever benchmark runs first.
    fixture();
    suite.add("RawRangeQueries", RawRangeQueries, 5).add("FillOverview", FillOverview, 5);
    // The last two names must be spelled as they were given to add; the measured side comes before
    // its reference.
    suite.ratio("PlayerOverview", "FillOverview", "RawRangeQueries", 2.0);
    return suite.run(argc, argv);
}
