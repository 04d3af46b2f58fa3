// The season buffers over the German league results 1963-2024: every season loaded into the
// matches buffer one after another (without odds; with generated odds of one bookmaker, three
// links per match) and every season's teams into the teams buffer, each beside a raw sqlite3
// walk that reads the same rows and columns. Both sides must read the same rows (and matches
// with odds). Prints the ratios.
#include "BenchRatio.h"
#include "GermanResults.h"
#include "store/Odds.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Table.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

struct Fixture {
    GermanResults german;
    int kancelar = 0;

    Fixture()
    {
        zdb::Database& db = german.data->DBZon;
        zdb::Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO Tymy (Soutez, KodTymu, VychSila) SELECT DISTINCT Soutez, KodDom, 0 "
                               "FROM Zapasy UNION SELECT DISTINCT Soutez, KodHos, 0 FROM Zapasy"));
        // Three links a match, stamped on the three days before it, to a few dozen shared odds rows.
        zdb::Table k(&db, QStringLiteral("Kancelare"));
        k.open();
        k.append();
        k.field(QStringLiteral("Kancelar")).setString(QStringLiteral("Sázková"));
        k.post();
        kancelar = k.field(QStringLiteral("Kod")).asInt();
        Ses().Choice.TedKancl = kancelar;
        const int typ = DefaultOddsType(Ses());
        zdb::Table links(&db, QStringLiteral("KursZap"));
        links.open();
        zdb::Table z(&db, QStringLiteral("Zapasy"));
        z.open();
        int n = 0;
        for (z.first(); !z.eof(); z.next(), ++n) {
            for (int i = 0; i < 3; ++i) {
                TSkutKursy o;
                o.K1 = 1.5 + (n + i) % 7 * 0.1;
                o.K0 = 3.2 + i * 0.05;
                o.K2 = 5.0 - (n % 5) * 0.3;
                links.append();
                links.field(QStringLiteral("Zapas")).setInt(z.field(QStringLiteral("KodZapasu")).asInt());
                links.field(QStringLiteral("Kancelar")).setInt(kancelar);
                links.field(QStringLiteral("Typ")).setInt(typ);
                links.field(QStringLiteral("Kdy")).setFloat(z.field(QStringLiteral("Datum")).asFloat() - 3 + i);
                links.field(QStringLiteral("Kurs")).setInt(FindOrAddOddsSet(Ses(), o, 301));
                links.post();
            }
        }
        tx.commit();
        // The imported rows carry no outcome code: the first load writes it into every row.
        Ses().OddsIntoMatchBuffer = false;
        TBufZapasy first{Ses()};
        for (int season : german.seasonCodes)
            first.NactiZapasy(season);
        sqlite3* h = db.handle();
        benchRequire(german.seasonCodes.size() > 100, "the German seasons");
        benchRows(h, "SELECT count(*) FROM Zapasy", german.matches, german.matches);
        benchRows(h, "SELECT count(*) FROM KursZap", 3LL * german.matches, 3LL * german.matches);
        benchRows(h, "SELECT count(*) FROM Tymy", 100);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

struct RawResult {
    long long rows = 0, sum = 0, withOdds = 0;
};

// Runs `sql` once per season with the season as its only parameter (and more after it),
// reading every column of every row; rows with a value in column `oddsColumn` count as rows
// with odds.
RawResult rawWalk(const char* sql, const std::vector<int>& more = {}, int oddsColumn = -1)
{
    auto& f = fixture();
    sqlite3* h = f.german.data->DBZon.handle();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(h, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        benchFail("%s: %s", sql, sqlite3_errmsg(h));
    RawResult r;
    long long& sum = r.sum;
    for (int season : f.german.seasonCodes) {
        sqlite3_bind_int(st, 1, season);
        for (size_t i = 0; i < more.size(); ++i)
            sqlite3_bind_int(st, static_cast<int>(i) + 2, more[i]);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++r.rows;
            r.withOdds += oddsColumn >= 0 && sqlite3_column_type(st, oddsColumn) != SQLITE_NULL;
            const int n = sqlite3_column_count(st);
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT || sqlite3_column_type(st, c) == SQLITE_BLOB)
                    sum += sqlite3_column_bytes(st, c);
                else
                    sum += static_cast<long long>(sqlite3_column_double(st, c));
            }
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return r;
}

constexpr const char* MatchColumns =
    "z.KodZapasu, z.KodDom, z.KodHos, z.GoluDomaci, z.GoluHoste, z.Datum, z.Cas, z.Kolo, z.Prognoza, z.Koment, "
    "z.Odehrano, z.PlayOff, z.Casti, z.Vysledek, z.Det, z.Tip, z.Vyslo";

void loadAllSeasons(benchmark::State& state, bool odds)
{
    auto& f = fixture();
    Ses().OddsIntoMatchBuffer = odds;
    TBufZapasy buf{Ses()};
    int matches = 0, withOdds = 0;
    for (auto _ : state) {
        matches = withOdds = 0;
        for (int season : f.german.seasonCodes) {
            buf.NactiZapasy(season);
            matches += buf.NactenoZapasu;
            if (odds)
                for (const JedenZapas* z = buf.PrvniZapas(); z; z = z->DalsiZapVPoradi)
                    withOdds += !z->Kurzy.isEmpty();
        }
        buf.ZrusZapasy();
    }
    Ses().OddsIntoMatchBuffer = true;
    benchAgree(odds ? "matches with odds" : "matches", matches);
    if (odds)
        benchAgree("odds of matches", withOdds);
}

void MatchesRaw(benchmark::State& state)
{
    const std::string sql = std::string("SELECT ") + MatchColumns +
                            " FROM Zapasy z WHERE z.Soutez = ? ORDER BY z.Soutez, z.Datum, z.Cas";
    RawResult r;
    for (auto _ : state)
        r = rawWalk(sql.c_str());
    benchAgree("matches", double(r.rows));
}

void BufferMatches(benchmark::State& state)
{
    loadAllSeasons(state, false);
}

void MatchesOddsRaw(benchmark::State& state)
{
    const std::string sql =
        std::string("SELECT ") + MatchColumns +
        ", k.\"1\", k.\"0\", k.\"2\", k.\"10\", k.\"02\", k.K12 FROM Zapasy z "
        "LEFT JOIN KursZap l ON l.rowid = (SELECT rowid FROM KursZap WHERE Zapas = z.KodZapasu AND Kancelar = ?2 "
        "AND Typ = ?3 ORDER BY Kdy DESC LIMIT 1) LEFT JOIN Kursy k ON k.Kod = l.Kurs "
        "WHERE z.Soutez = ?1 ORDER BY z.Soutez, z.Datum, z.Cas";
    auto& f = fixture();
    RawResult r;
    for (auto _ : state)
        r = rawWalk(sql.c_str(), {f.kancelar, DefaultOddsType(Ses())}, 17);
    benchAgree("matches with odds", double(r.rows));
    benchAgree("odds of matches", double(r.withOdds));
}

void BufferMatchesOdds(benchmark::State& state)
{
    loadAllSeasons(state, true);
}

void TeamsRaw(benchmark::State& state)
{
    const char* sql =
        "SELECT t.KodTymu, t.Misto, t.Pavouk, t.VychSila, t.VychSilaD, t.VychSilaV, r.TYM, r.Seskupeni, "
        "r.Narodnost, r.Derby, r.Jmeno FROM Tymy t JOIN TYMSESK r ON r.Kod = t.KodTymu WHERE t.Soutez = ? "
        "ORDER BY t.Soutez, t.KodTymu";
    RawResult r;
    for (auto _ : state)
        r = rawWalk(sql);
    benchAgree("teams", double(r.rows));
}

void BufferTeams(benchmark::State& state)
{
    auto& f = fixture();
    TBufTymy buf{Ses()};
    int teams = 0;
    for (auto _ : state) {
        teams = 0;
        for (int season : f.german.seasonCodes) {
            buf.NactiTymy(season);
            teams += buf.TymuSOuteze;
        }
        buf.ZrusTymy();
    }
    benchAgree("teams", teams);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    fixture();
    // Each timing is the mean of several loads of every season: a single load of the teams takes
    // a few milliseconds, which a busy machine's slow spell would swamp.
    suite.add("MatchesRaw", MatchesRaw, 3).add("BufferMatches", BufferMatches, 3);
    suite.add("MatchesOddsRaw", MatchesOddsRaw, 3).add("BufferMatchesOdds", BufferMatchesOdds, 3);
    suite.add("TeamsRaw", TeamsRaw, 30).add("BufferTeams", BufferTeams, 30);
    suite.ratio("SeasonMatchesBuffer", "BufferMatches", "MatchesRaw", 1.5);
    suite.ratio("SeasonMatchesBufferOdds", "BufferMatchesOdds", "MatchesOddsRaw", 3);
    suite.ratio("SeasonTeamsBuffer", "BufferTeams", "TeamsRaw", 2);
    return suite.run(argc, argv);
}
