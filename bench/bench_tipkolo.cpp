// Round tipping over the German league results 1963-2024 (a season per year and division):
// per season the buffers, the standings once, every match tipped into the round table with
// the places before the match, the predictions written back; beside a raw sqlite3 loop with
// the same reads and writes. Also the user-tip success against one SQL aggregate, and the
// totals of the success list against an SQL sum. Both sides must give the same rows (and hits).
// Prints the ratios.
#include "BenchRatio.h"
#include "GermanResults.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "store/Nastaveni.h"
#include "domain/standings/PoradiVypocet.h"
#include "domain/tips/TipKolo.h"
#include "ui/tips/Uspesnos.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace {

constexpr int Hodnoceni = 26;

struct Fixture {
    GermanResults german{ZONDAL_BENCH_DATA "/../../tests/fixtures/results-germany-1963-2024.csv.qz"};
    // The members are built in the order they stand here, so german exists before its data pointer
    // is copied and before the two buffers are made on the current session.
    TData* data = german.data;
    TBufTymy tymy{Ses()};
    TBufZapasy zapasy{Ses()};
    // Filled in the constructor; it stays 0 when no tipping settings are found, and the check
    // there then stops the run.
    int nastaveni = 0;

    Fixture()
    {
        german.prepareLeagueTables(*data, Hodnoceni);
        Ses().OddsIntoMatchBuffer = false;
        Ses().Settings.KMesicu = 0;  // places of old seasons are looked up too
        zdb::Database& db = data->DBZon;
        nastaveni = db.scalar(QStringLiteral("SELECT min(Kod) FROM NastTip WHERE Sport = 301")).toInt();
        // There is no WHERE, so every competition is tipped with the same settings.
        db.exec(QStringLiteral("UPDATE Souteze SET Tipovani = ?, Tipovat = 1, ZadatDatum = 1"), {nastaveni});
        // MinDatum/MaxDatum of each season, as the match entry keeps them.
        db.exec(QStringLiteral("UPDATE Souteze SET MinDatum = (SELECT min(Datum) FROM Zapasy z WHERE z.Soutez ="
                               " Souteze.\"Kod souteze\"), MaxDatum = (SELECT max(Datum) FROM Zapasy z WHERE z.Soutez ="
                               " Souteze.\"Kod souteze\")"));
        // One own tip per match: the home win, came true when the home side won.
        db.exec(QStringLiteral("INSERT INTO UserT (U, Sablona, Zapas, Sazka, Tip, Vyslo, Odehrano, S, D, H, Dat)"
                               " SELECT 0, ?, KodZapasu, ?, CASE KodZapasu % 3 WHEN 0 THEN '1' WHEN 1 THEN '0' ELSE '2' END,"
                               " CASE KodZapasu % 3 WHEN 0 THEN GoluDomaci > GoluHoste WHEN 1 THEN GoluDomaci = GoluHoste"
                               " ELSE GoluDomaci < GoluHoste END, 1, Soutez, KodDom, KodHos, Datum FROM Zapasy"),
                {Ses().Choice.TipTemplate, DefaultOddsType(Ses())});
        // The session is given the addresses of this fixture's own buffers, so they have to live
        // as long as the session is used; the static instance in fixture() sees to that.
        german.session.Matches = &zapasy;
        german.session.Teams = &tymy;
        sqlite3* h = db.handle();
        // The lookup of nastaveni gives 0 when there is no settings row for the sport, so a
        // positive code proves that the UPDATE above wrote real settings.
        benchRequire(nastaveni > 0 && german.seasonCodes.size() > 100, "the tipping settings and the German seasons");
        benchRows(h, "SELECT count(*) FROM Zapasy", german.matches, german.matches);
        // The tips go by the match code: with KodZapasu % 3, match 6 is tipped '1', match 7 '0'
        // and match 8 '2', and Vyslo says whether the score agreed. All three outcomes thus occur
        // among the tips, one row per match.
        benchRows(h, "SELECT count(*) FROM UserT", german.matches, german.matches);
        // A season without matches would have NULL in both dates, and a comparison with NULL is
        // not true, so such a season would be missing from this count.
        benchRows(h, "SELECT count(*) FROM Souteze WHERE MinDatum > 0 AND MaxDatum >= MinDatum",
                  long(german.seasonCodes.size()), long(german.seasonCodes.size()));
    }
};

Fixture& fixture()
{
    // Built at the first call and kept for the whole run. main makes that call before the suite
    // starts, so the import is in nobody's time.
    static Fixture f;
    return f;
}

// Totals of the latest pass. Both sides set g_radky, the two counts of hits and misses come from
// tipujVse alone, and main prints all three after the run.
long long g_radky = 0, g_vyslo = 0, g_nevyslo = 0;

// What both sides write alike in the round table of the last season: its matches with their
// dates, results and the team texts with the places before the match. (The raw side's
// prediction is a simpler formula of the same cost, so the tips themselves differ.)
void agreeWritten(sqlite3* h)
{
    benchAgree("round rows", double(g_radky));
    // The weights 3, 7, 11 and 13 differ by column, so an error in one column is unlikely to be
    // hidden by an opposite one in another. total() gives 0.0 instead of NULL on an empty table.
    // GoluHoste is compared by its length, since it holds text.
    benchAgree("round table", benchScalar(h, "SELECT count(*) + total(Datum) + 3 * total(KodZapasu * GoluDOmaci)"
                                             " + 7 * total(length(GoluHoste)) + 11 * total(KD) + 13 * total(KH) FROM TipKolo"));
    // unicode() reads just the first character of its argument: the last but one of Domaci and the
    // fourth of Hoste. For a home text 'AB 12' that is '1', so (49 + 5) * KD is added. The team
    // code as the factor makes a text standing at the wrong team change the sum.
    benchAgree("round team texts", benchScalar(h, "SELECT total((unicode(substr(Domaci, length(Domaci) - 1)) + length(Domaci)) * KD"
                                                  " + (unicode(substr(Hoste, 4)) + length(Hoste)) * KH) FROM TipKolo"));
}

void tipujVse(Fixture& f)
{
    // Cleared on each pass, so the totals do not grow with the number of iterations.
    g_radky = g_vyslo = g_nevyslo = 0;
    // One table calculation serves all seasons of the pass, while the round tipping object below
    // is made anew for each.
    TVypocetTabulky& v = VypocetTabulky(Ses());
    for (int season : f.german.seasonCodes) {
        // Both buffers are shared by all seasons, so the previous season's matches are dropped
        // before the next ones are read.
        f.zapasy.ZrusZapasy();
        f.zapasy.NactiZapasy(season);
        // No competition has the code -1, so the team buffer does not pass for one that already
        // holds a season when NactiTymy is called.
        f.tymy.NactenyTymyZeSouteze = -1;
        f.tymy.NactiTymy(season);
        TNatipovaniKola k(Ses(), f.data->DBZon, f.zapasy, f.tymy, v);
        TNastaveniKola n;
        n.Soutez = season;
        // The range comes from the match buffer, so the matches must be loaded before this point.
        // It runs from the buffer's first date to its last, which makes the whole season one
        // round.
        n.OdDne = f.zapasy.ZapMinDatumNeod;
        n.DoDne = f.zapasy.ZapMaxDatumNeod;
        const TUspesnostKola u = k.Spust(n);
        // Has to follow Spust, which makes the tips, and come before the next season's ZrusZapasy,
        // which empties the buffer they are taken from.
        f.zapasy.ZapisTipyDoSouboru(season);
        g_radky += u.Radku;
        g_vyslo += u.JaVyslo();
        g_nevyslo += u.JaNevyslo();
    }
}

// The first run also stores every season's tables by date (the places' snapshots).
void RoundTippingCold(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        tipujVse(f);
    // Runs after the timed loop, when the round table holds the last season only, as on the raw
    // side, which empties the table at the start of each season.
    agreeWritten(f.data->DBZon.handle());
}

// The body is that of the cold run; only the state of the database differs. Were this one to run
// first, it would pay for storing the snapshots itself.
void RoundTipping(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        tipujVse(f);
    agreeWritten(f.data->DBZon.handle());
}

// The same reads and writes by prepared statements: matches in date order, per-team points in
// arrays, a long double prediction from points per match, two place lookups on the stored
// snapshots, one round-table row and one match update per match, a transaction a season.
// Both sides run on the data module's connection, so under the same pragmas.
void RawRound(benchmark::State& state)
{
    auto& f = fixture();
    sqlite3* h = f.data->DBZon.handle();
    auto prep = [h](const char* sql) {
        sqlite3_stmt* st = nullptr;
        // The persistent flag tells SQLite that the statement will be kept and used many times.
        // All six are compiled once, before the timed loop.
        if (sqlite3_prepare_v3(h, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            benchFail("%s: %s", sql, sqlite3_errmsg(h));
        return st;
    };
    // The date order matters for the result: the points in body grow match by match, and each
    // prediction reads what has been added so far.
    sqlite3_stmt* zap = prep("SELECT KodZapasu, Datum, KodDom, KodHos, GoluDomaci, GoluHoste, Odehrano FROM Zapasy"
                             " WHERE Soutez = ? ORDER BY Datum");
    // Finds the newest stored table on or before the given date. The snapshots have to be there
    // already, so a tipping run must come before this one; without them every place would be 0 and
    // the team texts would not agree.
    sqlite3_stmt* snap = prep("SELECT Kod FROM SeznTab WHERE KodSouteze = ? AND Datum <= ? ORDER BY Datum DESC LIMIT 1");
    sqlite3_stmt* misto = prep("SELECT Poradi FROM TabDat WHERE Kod = ? AND KodTymu = ?");
    sqlite3_stmt* jmeno = prep("SELECT TYM FROM TYMSESK WHERE Kod = ?");
    sqlite3_stmt* ins = prep("INSERT INTO TipKolo (Datum, Domaci, Hoste, Prognoza, Tip, AbsProgn, Vyslo, VasTip, VysloVam,"
                             " GoluDOmaci, GoluHoste, KodZapasu, KD, KH) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    sqlite3_stmt* upd = prep("UPDATE Zapasy SET Prognoza = ?, Tip = ?, Vyslo = ? WHERE KodZapasu = ?");
    long long radky = 0;
    auto text = [](sqlite3_stmt* st, int i, const QString& s) {
        const QByteArray b = s.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because b is gone when
        // the lambda returns. An empty QString is bound as empty text and not as NULL, since
        // constData() never returns a null pointer.
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    };
    for (auto _ : state) {
        radky = 0;
        for (int season : f.german.seasonCodes) {
            // One transaction covers the emptying and all writes of the season; otherwise each
            // INSERT and UPDATE would be a commit of its own.
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_exec(h, "DELETE FROM TipKolo", nullptr, nullptr, nullptr);
            // Declared inside the season loop, so every team starts each season with no points.
            std::unordered_map<int, std::pair<int, int>> body;  // team -> points, matches
            // Gives the team's place in the newest snapshot up to datum, or 0 when there is no
            // snapshot or the team is not in it. The caller turns 0 into an empty text.
            auto place = [&](int tym, double datum) {
                sqlite3_bind_int(snap, 1, season);
                sqlite3_bind_double(snap, 2, datum);
                int p = 0;
                if (sqlite3_step(snap) == SQLITE_ROW) {
                    sqlite3_bind_int(misto, 1, sqlite3_column_int(snap, 0));
                    sqlite3_bind_int(misto, 2, tym);
                    if (sqlite3_step(misto) == SQLITE_ROW)
                        p = sqlite3_column_int(misto, 0);
                    sqlite3_reset(misto);
                }
                // Reset on both paths: SQLite refuses new values on a statement that has been
                // stepped and not reset. The snapshot's code was already handed to misto above.
                sqlite3_reset(snap);
                return p;
            };
            auto name = [&](int tym) {
                sqlite3_bind_int(jmeno, 1, tym);
                QString s;
                if (sqlite3_step(jmeno) == SQLITE_ROW)
                    s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(jmeno, 0)));
                sqlite3_reset(jmeno);
                return s;
            };
            sqlite3_bind_int(zap, 1, season);
            while (sqlite3_step(zap) == SQLITE_ROW) {
                const int kod = sqlite3_column_int(zap, 0);
                const double datum = sqlite3_column_double(zap, 1);
                const int d = sqlite3_column_int(zap, 2), hst = sqlite3_column_int(zap, 3);
                const int gd = sqlite3_column_int(zap, 4), gh = sqlite3_column_int(zap, 5);
                // A missing team is created here with 0 points and 0 matches. The second lookup
                // may make the map grow, but references to elements of an unordered_map stay
                // valid, so bd can still be used.
                auto& bd = body[d];
                auto& bh = body[hst];
                // A team without a match yet counts as 0 points per match, which also avoids a
                // division by zero.
                const long double pd = bd.second ? (long double)bd.first / bd.second : 0;
                const long double ph = bh.second ? (long double)bh.first / bh.second : 0;
                // Example: 9 points from 4 matches against 4 from 4 is 2.25 - 1.0, so prognoza is
                // 125 and the tip is 1. Values from -20 to 20, both ends included, give tip 0.
                const int prognoza = int((pd - ph) * 100);
                const int tip = prognoza > 20 ? 1 : prognoza < -20 ? 5 : 0;
                // A tip of 0 is never a hit here. The round table gets an empty text for it, while
                // the match row gets 0.
                const bool vyslo = (tip == 1 && gd > gh) || (tip == 5 && gh > gd);
                // Asking for the day before keeps results of the match's own day out of the
                // places.
                const int md = place(d, datum - 1), mh = place(hst, datum - 1);
                sqlite3_bind_double(ins, 1, datum);
                text(ins, 2, TNatipovaniKola::TextDomacich(name(d), md ? QString::number(md) : QString()));
                text(ins, 3, TNatipovaniKola::TextHosti(name(hst), mh ? QString::number(mh) : QString()));
                sqlite3_bind_int(ins, 4, prognoza);
                text(ins, 5, TipToText(tip));
                sqlite3_bind_int(ins, 6, std::abs(prognoza));
                text(ins, 7, tip ? (vyslo ? QStringLiteral("Ano") : QStringLiteral("Ne")) : QString());
                text(ins, 8, QStringLiteral("1"));
                text(ins, 9, QString());
                sqlite3_bind_int(ins, 10, gd);
                text(ins, 11, TNatipovaniKola::TextGoluHosti(gh, false, false));
                sqlite3_bind_int(ins, 12, kod);
                sqlite3_bind_int(ins, 13, d);
                sqlite3_bind_int(ins, 14, hst);
                // All fourteen parameters are bound again for each match, so nothing of the
                // previous row is carried over although the bindings are not cleared.
                sqlite3_step(ins);
                sqlite3_reset(ins);
                sqlite3_bind_int(upd, 1, prognoza);
                text(upd, 2, TipToText(tip));
                sqlite3_bind_int(upd, 3, vyslo);
                sqlite3_bind_int(upd, 4, kod);
                // The walk over Zapasy is still open while this writes to the same table. The
                // three columns changed here are in neither its WHERE nor its ORDER BY, so the
                // walk's rows and their order do not depend on the update.
                sqlite3_step(upd);
                sqlite3_reset(upd);
                const int za = season <= 1994 ? 2 : 3;
                bd.first += gd > gh ? za : gd == gh ? 1 : 0;
                bh.first += gh > gd ? za : gd == gh ? 1 : 0;
                // The points and match counts are raised only after the prediction is written, so
                // a match never counts towards its own tip.
                ++bd.second;
                ++bh.second;
                ++radky;
            }
            // Ends the walk before the commit and frees the statement for the next season's code.
            sqlite3_reset(zap);
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        }
    }
    for (sqlite3_stmt* st : {zap, snap, misto, jmeno, ins, upd})
        sqlite3_finalize(st);
    // The count of the last iteration, stored before agreeWritten, which reads it from the global.
    g_radky = radky;
    agreeWritten(h);
}

void UserSuccess(benchmark::State& state)
{
    auto& f = fixture();
    int rows = 0;
    for (auto _ : state)
        rows = SpoctiUspesnostUzivatele(f.data->DBZon, Ses().Choice.TipTemplate, DefaultOddsType(Ses()), false);
    // The row count of the last iteration must equal the number of rows that the SQL variant
    // inserts, one per competition with a counted tip.
    benchAgree("success rows", rows);
}

// The same counts by one aggregate, written as rows of the same table.
void UserSuccessSql(benchmark::State& state)
{
    auto& f = fixture();
    zdb::Database& db = f.data->DBZon;
    int rows = 0;
    for (auto _ : state) {
        // The delete and the insert belong together, and each iteration first removes the rows of
        // the one before, so they do not pile up.
        zdb::Transaction tx(db);
        db.exec(QStringLiteral("DELETE FROM UspSoutez WHERE NastTip = -1"));
        // Comparisons are 0 or 1 in SQLite, so sum(t = '1' AND v) counts the hits of that tip. A
        // NULL in Vyslo counts as a miss, and unplayed matches are left out. The factor 100.0
        // forces a floating-point division: 3 hits of 8 are 37.5, rounded to 38.
        rows = db.exec(QStringLiteral(
            "INSERT INTO UspSoutez (Soutez, NastTip, Tipnuto, VseUsp, VseNeusp, VsePro, Usp1, NeUsp1, Pro1, Usp10,"
            " NeUsp10, Pro10, Usp0, NeUsp0, Pro0, Usp02, NeUsp02, Pro02, Usp2, NeUsp2, Pro2)"
            " SELECT Soutez, -1, count(*), sum(v), sum(1 - v), round(100.0 * sum(v) / count(*)),"
            " sum(t = '1' AND v), sum(t = '1' AND NOT v), NULL, sum(t = '10' AND v), sum(t = '10' AND NOT v), NULL,"
            " sum(t = '0' AND v), sum(t = '0' AND NOT v), NULL, sum(t = '02' AND v), sum(t = '02' AND NOT v), NULL,"
            " sum(t = '2' AND v), sum(t = '2' AND NOT v), NULL FROM (SELECT z.Soutez, trim(u.Tip) AS t,"
            " coalesce(u.Vyslo, 0) AS v FROM UserT u JOIN Zapasy z ON z.KodZapasu = u.Zapas WHERE u.U = 0"
            " AND u.Sablona = ? AND u.Sazka = ? AND z.Odehrano = 1 AND trim(u.Tip) IN ('1', '10', '0', '02', '2'))"
            " GROUP BY Soutez"),
            {Ses().Choice.TipTemplate, DefaultOddsType(Ses())});
        tx.commit();
    }
    benchAgree("success rows", rows);
}

void Totals(benchmark::State& state)
{
    auto& f = fixture();
    TFiltrUspesnosti filtr;
    filtr.TipyUzivatele = true;
    QVariantList p;
    zdb::Query q(&f.data->DBZon);
    // SqlUspesnosti also fills p, so the parameters can be handed to the query only after this
    // call.
    q.setSql(SqlUspesnosti(filtr, p));
    q.setParams(p);
    long long vse = 0;
    for (auto _ : state) {
        // Closing first makes open() run the query again; the time thus holds the reading of the
        // list as well as the adding up.
        q.close();
        q.open();
        vse = SectiUspesnost(q).VseUsp;
    }
    benchAgree("hits", double(vse));
}

void TotalsSql(benchmark::State& state)
{
    auto& f = fixture();
    TFiltrUspesnosti filtr;
    filtr.TipyUzivatele = true;
    QVariantList p;
    // The inner SELECT is the same list that Totals reads. All twelve sums are computed, though
    // only the first, the hits, is taken by scalar() and compared.
    const QString sql = QStringLiteral("SELECT sum(VseUsp), sum(VseNeusp), sum(Usp1), sum(NeUsp1), sum(Usp10),"
                                       " sum(NeUsp10), sum(Usp0), sum(NeUsp0), sum(Usp02), sum(NeUsp02), sum(Usp2),"
                                       " sum(NeUsp2) FROM (") +
                        SqlUspesnosti(filtr, p) + QLatin1Char(')');
    long long vse = 0;
    for (auto _ : state)
        vse = f.data->DBZon.scalar(sql, p).toLongLong();
    benchAgree("hits", double(vse));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0], 5);
    // Builds the database before the suite runs, so the first benchmark is not charged with it.
    fixture();
    // The cold run comes first and once: it stores every season's tables by date.
    suite.add("RoundTippingCold", RoundTippingCold, 1, 1);
    // Both need the snapshots left by the cold run: the raw side reads them and never writes them.
    suite.add("RawRound", RawRound).add("RoundTipping", RoundTipping);
    suite.add("UserSuccessSql", UserSuccessSql, 5).add("UserSuccess", UserSuccess, 5);
    suite.add("TotalsSql", TotalsSql, 20).add("Totals", Totals, 20);
    suite.ratio("RoundTipping", "RoundTipping", "RawRound", 2);
    suite.ratio("RoundTippingCold", "RoundTippingCold", "RawRound");
    suite.ratio("UserTipSuccess", "UserSuccess", "UserSuccessSql", 1.5);
    suite.ratio("SuccessListTotals", "Totals", "TotalsSql", 2);
    const int rc = suite.run(argc, argv);
    // Printed after the run, because the benchmarks fill the totals. With 480 hits and 520 misses
    // it shows 48.0%; when nothing was decided the condition gives 0.0 instead of dividing by
    // zero.
    std::printf("seasons %zu, rows %lld, program tips came true %lld of %lld decided (%.1f%%)\n",
                fixture().german.seasonCodes.size(), g_radky, g_vyslo, g_vyslo + g_nevyslo,
                g_vyslo + g_nevyslo ? 100.0 * g_vyslo / double(g_vyslo + g_nevyslo) : 0.0);
    return rc;
}
