// The competition tree's builder over 20,000 seasons (the German league seasons 1963-2024 and
// generated ones of other sports) with 800,000 matches, those around the fixed today with odds
// links: "Po rozgrywkach" and "Wg.lig", each with "Wsz.", "Będzie w tygodniu" and "Tylko z
// kursami", beside the same SELECT stepped through raw sqlite3. The tree must hold a leaf for
// every row of the SELECT. Prints the ratios.
#include "BenchRatio.h"
#include "GermanResults.h"
#include "platform/db/SqliteApi.h"
#include "app/UvodniStrom.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace {

// Totals that include the German seasons and matches; the generated ones only fill up the rest.
constexpr int Sezon = 20000;
constexpr int Zapasu = 800000;
// A fixed moment, so that the filter for the coming week picks the same matches on whatever day
// the benchmark runs.
const QDateTime Ted(QDate(2025, 3, 6), QTime(10, 0));

struct Fixture {
    GermanResults nemecko;
    ztext::FixedClock hodiny{Ted};
    int zapasu = 0, odkazu = 0;

    Fixture()
    {
        zdb::Database& db = nemecko.data->DBZon;
        zdb::Transaction tx(db);
        // The fixed seed gives the same data in every run. Adding or removing a draw below shifts
        // all later values.
        std::mt19937 nahoda(20);
        // Sports and leagues; the German seasons are of sport 301 and leagues 1-3.
        const int sporty[] = {301, 302, 303, 304, 305};
        // Only missing sports are added, as the installed tables or the German data may already
        // hold some of these codes.
        for (int sp : sporty)
            if (!db.scalar(QStringLiteral("SELECT 1 FROM SPORTY WHERE Kod = ?"), {sp}).isValid())
                db.exec(QStringLiteral("INSERT INTO SPORTY (Kod, Sport) VALUES (?, ?)"), {sp, QStringLiteral("Sport %1").arg(sp)});
        for (int l = 1; l <= 400; ++l)
            db.exec(QStringLiteral("INSERT OR REPLACE INTO LIGY (\"Kod ligy\", Liga, KodSportu, Stat) VALUES (?, ?, ?, 0)"),
                    {l, QStringLiteral("Liga %1").arg(l, 3, 10, QLatin1Char('0')), sporty[l % 5]});
        const int nemeckych = static_cast<int>(nemecko.seasonCodes.size());
        sqlite3_stmt* sez = db.prepare(QStringLiteral(
            "INSERT INTO Souteze (Nazev, Liga, KodSport, Sezona, DelkaSouteze, Sout, MinDatum, MaxDatum) VALUES (?, ?, ?, ?, 1, ?, ?, ?)"));
        std::vector<int> kody;
        // Leagues run from 4 to 399, clear of the German ones, and years from 1990 to 2025. For i
        // = 10000 the league is 4 + 100 = 104, the year 1990 + 28 = 2018 and the sport sporty[4] =
        // 305, the same as the league's own row has.
        for (int i = nemeckych; i < Sezon; ++i) {
            const int liga = 4 + i % 396;
            const int rok = 1990 + i % 36;
            // SQLITE_TRANSIENT makes SQLite copy the text, since the temporary UTF-8 array is gone
            // by the time the statement is stepped.
            sqlite3_bind_text(sez, 1, QStringLiteral("Soutěž %1 %2").arg(liga).arg(rok).toUtf8().constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(sez, 2, liga);
            sqlite3_bind_int(sez, 3, sporty[liga % 5]);
            sqlite3_bind_int(sez, 4, rok);
            sqlite3_bind_int(sez, 5, liga);
            const double od = ztext::toDayNumber(QDate(rok, 8, 1));
            sqlite3_bind_double(sez, 6, od);
            sqlite3_bind_double(sez, 7, od + 300);
            sqlite3_step(sez);
            sqlite3_reset(sez);
            // The generated codes are kept for the matches below. German seasons are not in the
            // list, so they receive no generated matches.
            kody.push_back(static_cast<int>(sqlite3_last_insert_rowid(db.handle())));
        }
        // The remaining matches: most in their season's year, one in twenty around today with odds.
        const double dnes = ztext::toDayNumber(Ted.date());
        sqlite3_stmt* zap = db.prepare(QStringLiteral(
            "INSERT INTO Zapasy (Datum, Cas, Soutez, KodDom, KodHos, Odehrano) VALUES (?, ?, ?, ?, ?, 0)"));
        sqlite3_stmt* kurz = db.prepare(QStringLiteral(
            "INSERT OR IGNORE INTO KursZap (Zapas, Kancelar, Kurs, Typ, Kdy) VALUES (?, ?, ?, 0, ?)"));
        const int zbyva = Zapasu - nemecko.matches;
        for (int i = 0; i < zbyva; ++i) {
            const int s = kody[nahoda() % kody.size()];
            const bool blizko = nahoda() % 20 == 0;
            // Near matches fall on one of 21 days, from 10 before the fixed today to 10 after it;
            // the others within 300 days from an August 1st.
            const double datum = blizko ? dnes - 10 + static_cast<int>(nahoda() % 21)
                                        : ztext::toDayNumber(QDate(1990 + s % 36, 8, 1)) + nahoda() % 300;
            sqlite3_bind_double(zap, 1, datum);
            // The time is a fraction of a day in whole minutes: minute 600 becomes 600 / 1440,
            // which is 10:00.
            sqlite3_bind_double(zap, 2, (nahoda() % 1440) / 1440.0);
            sqlite3_bind_int(zap, 3, s);
            sqlite3_bind_int(zap, 4, 1 + static_cast<int>(nahoda() % 5000));
            sqlite3_bind_int(zap, 5, 1 + static_cast<int>(nahoda() % 5000));
            sqlite3_step(zap);
            sqlite3_reset(zap);
            // Read at once, because the odds inserts below change the last rowid.
            const qint64 kod = sqlite3_last_insert_rowid(db.handle());
            if (blizko) {
                // Three links per near match, for offices 1 to 3; the tree's options ask for
                // office 1.
                for (int k = 1; k <= 3; ++k) {
                    sqlite3_bind_int64(kurz, 1, kod);
                    sqlite3_bind_int(kurz, 2, k);
                    sqlite3_bind_int(kurz, 3, static_cast<int>(kod % 1000));
                    sqlite3_bind_double(kurz, 4, datum - 1);
                    sqlite3_step(kurz);
                    sqlite3_reset(kurz);
                    // Counts attempts. INSERT OR IGNORE may drop a row, which is why the check
                    // below accepts as few as nine tenths of this number.
                    ++odkazu;
                }
            }
        }
        zapasu = nemecko.matches + zbyva;
        tx.commit();
        // Gathers the planner's statistics after the bulk load, so both sides are planned with
        // knowledge of the real table sizes.
        db.exec(QStringLiteral("ANALYZE"));
        benchRows(db.handle(), "SELECT count(*) FROM Souteze", Sezon, Sezon);
        benchRows(db.handle(), "SELECT count(*) FROM Zapasy", Zapasu, Zapasu);
        benchRows(db.handle(), "SELECT count(*) FROM KursZap", odkazu * 9 / 10, odkazu);
    }

    // Both sides build their options here, which keeps their queries alike. Filters 1 and 2
    // exclude each other: 1 narrows the period, 2 keeps the full period and asks for odds only.
    // The years 1963 to 2025 cover every season in the data.
    static TVolbyStromu volby(TPohledStromu pohled, int filtr)
    {
        TVolbyStromu v;
        v.Pohled = pohled;
        v.Obdobi = filtr == 1 ? TObdobiStromu::Bude : TObdobiStromu::Vsechno;
        v.JenKursy = filtr == 2;
        v.Kancelar = 1;
        v.OdRoku = 1963;
        v.DoRoku = 2025;
        v.Ted = Ted;
        return v;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// args: view (0 by competitions, 1 by leagues), filter (0 all, 1 this week, 2 with odds)
TPohledStromu pohled(int a) { return a == 0 ? TPohledStromu::Souteze : TPohledStromu::Ligy; }

// Both sides report under the same label, for example "leaves 1/2" for leagues with odds, so their
// counts are compared with each other.
std::string key(int p, int filtr) { return "leaves " + std::to_string(p) + "/" + std::to_string(filtr); }

void stavitel(benchmark::State& state, int p, int filtr)
{
    auto& f = fixture();
    const TVolbyStromu v = Fixture::volby(pohled(p), filtr);
    TObrazkyStromu obrazky;
    size_t listu = 0;
    for (auto _ : state) {
        // A new builder for each pass, while the images are shared by all passes and made outside
        // the timing.
        TStavitelStromu s(f.nemecko.data->DBZon, v, obrazky);
        const TVysledekStromu r = s.Postav(0);
        state.PauseTiming();
        listu = 0;
        // A leaf has no children but has a parent. The second condition keeps a childless root
        // from being counted as a season. Counting is left out of the time, but the tree is freed
        // at the end of the pass, after the clock resumes.
        for (const TUzelStromu& u : r.Uzly)
            listu += u.Deti.empty() && u.Rodic >= 0;
        state.ResumeTiming();
    }
    benchAgree(key(p, filtr), double(listu));
}

void select(benchmark::State& state, int p, int filtr)
{
    auto& f = fixture();
    // The query text and parameters come from the program's own class, and the statement is
    // prepared before the loop, so the reference times only binding and stepping.
    const TDotazStromu dotaz(Fixture::volby(pohled(p), filtr));
    sqlite3* h = f.nemecko.data->DBZon.handle();
    sqlite3_stmt* st = nullptr;
    const QByteArray text = dotaz.Text.toUtf8();
    if (sqlite3_prepare_v2(h, text.constData(), -1, &st, nullptr) != SQLITE_OK)
        benchFail("%s: %s", text.constData(), sqlite3_errmsg(h));
    int radku = 0;
    for (auto _ : state) {
        // SQLite numbers parameters from 1, the list from 0. Doubles are bound as such and all
        // other types as integers. The inner `p` hides the view number only within this loop.
        for (int i = 0; i < dotaz.Parametry.size(); ++i) {
            const QVariant& p = dotaz.Parametry[i];
            if (p.typeId() == QMetaType::Double)
                sqlite3_bind_double(st, i + 1, p.toDouble());
            else
                sqlite3_bind_int(st, i + 1, p.toInt());
        }
        radku = 0;
        // Rows are counted without reading a column, so the reference leaves out the cost of
        // fetching values.
        while (sqlite3_step(st) == SQLITE_ROW)
            ++radku;
        sqlite3_reset(st);
        benchmark::DoNotOptimize(radku);
    }
    sqlite3_finalize(st);
    // One row of the SELECT stands for one leaf of the tree, so this number must equal the
    // builder's leaf count.
    benchAgree(key(p, filtr), radku);
}

// The view and filter are template arguments because the suite is given plain functions that take
// only the state.
template <int P, int F>
void Select(benchmark::State& state)
{
    select(state, P, F);
}

template <int P, int F>
void Stavitel(benchmark::State& state)
{
    stavitel(state, P, F);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    fixture();
    std::printf("seasons %d, matches %d, odds links %d\n", Sezon, fixture().zapasu, fixture().odkazu);
    // Each row names a pair and gives its two functions; their template arguments must match, or
    // the ratio would compare different queries.
    const struct {
        const char* name;
        BenchSuite::Fn select, builder;
    } pairs[] = {{"TreeCompetitionsAll", Select<0, 0>, Stavitel<0, 0>},
                 {"TreeCompetitionsWeek", Select<0, 1>, Stavitel<0, 1>},
                 {"TreeCompetitionsOdds", Select<0, 2>, Stavitel<0, 2>},
                 {"TreeLeaguesAll", Select<1, 0>, Stavitel<1, 0>},
                 {"TreeLeaguesWeek", Select<1, 1>, Stavitel<1, 1>},
                 {"TreeLeaguesOdds", Select<1, 2>, Stavitel<1, 2>}};
    // The reference first, then the builder, for each pair.
    for (const auto& p : pairs) {
        const std::string name = p.name;
        suite.add(name + "/Select", p.select, 5).add(name + "/Builder", p.builder, 5);
        suite.ratio(name, name + "/Builder", name + "/Select", 3);
    }
    return suite.run(argc, argv);
}
