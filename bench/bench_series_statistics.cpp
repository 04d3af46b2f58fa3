// The statistics of all ticket series over 20,000 generated tickets with 100,000 items, the
// range covering all, against one SQL statement on a raw connection computing the same cost,
// profit and won and lost items per tip. Both sides must agree before a ratio is printed.
#include "BenchData.h"
#include "BenchRatio.h"
#include "RawTickets.h"
#include "domain/tickets/SeriesStatistics.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

// Ticket i owns the items i * 5 to i * 5 + 4, which gives 100,000 items numbered without gaps.
constexpr int Tickets = 20000;
constexpr int ItemsPerTicket = 5;
constexpr int Series = 40;
constexpr int Matches = 3000;
constexpr double FirstDay = 45000;
// "1" and "2" stand twice, so each of them takes a quarter of the items and each other tip an
// eighth.
const char* const Tips[] = {"1", "10", "0", "02", "2", "12", "1", "2"};

// The base holds the databases and is destroyed after this part, so the raw connection is closed
// while the folder still exists.
struct Fixture : BenchDataFolder {
    sqlite3* raw = nullptr;
    TNastaveniStatistiky n;

    Fixture()
    {
        zdb::Database& db = data.DBZon;
        std::vector<int> competitions;
        {
            zdb::Transaction tx(db);
            zdb::Table k(&db, QStringLiteral("Kancelare"));
            k.open();
            for (int i = 0; i < 6; ++i) {
                k.append();
                k.field(QStringLiteral("Kancelar")).setString(QStringLiteral("Sázková %1").arg(i));
                k.field(QStringLiteral("Stat")).setString(QStringLiteral("CZE"));
                k.post();
            }
            // Competitions: two counted, one without home and away, one of tennis.
            zdb::Table s(&db, QStringLiteral("Souteze"));
            s.open();
            // Read together with the flags below: the third competition falls out by its false
            // flag and the fourth by sport 303, the two conditions the reference statement also
            // tests. Half of the matches thus belong to competitions that count.
            const int sports[] = {1, 2, 1, 303};
            const bool prostredi[] = {true, true, false, true};
            for (int i = 0; i < 4; ++i) {
                s.append();
                s.field(QStringLiteral("Nazev")).setString(QStringLiteral("Soutěž %1").arg(i));
                s.field(QStringLiteral("KodSport")).setInt(sports[i]);
                s.field(QStringLiteral("Prostredi")).setBool(prostredi[i]);
                s.post();
                // The code is read back after the post, as the matches below refer to it.
                competitions.push_back(s.field(QStringLiteral("Kod souteze")).asInt());
            }
            zdb::Table z(&db, QStringLiteral("Zapasy"));
            z.open();
            for (int i = 0; i < Matches; ++i) {
                z.append();
                z.field(QStringLiteral("Datum")).setFloat(FirstDay + i % 300);
                z.field(QStringLiteral("Soutez")).setInt(competitions[size_t(i % 4)]);
                z.field(QStringLiteral("KodDom")).setInt(1 + i % 50);
                // Home codes run from 1 to 50 and away codes from 51 to 100, so no team plays
                // itself.
                z.field(QStringLiteral("KodHos")).setInt(51 + i % 50);
                z.post();
            }
            tx.commit();
        }
        // Items compute their match as this code plus an offset below 3000, which relies on the
        // match codes being consecutive.
        const int firstMatch = int(benchScalarDb(db, "SELECT min(KodZapasu) FROM Zapasy"));
        zdb::Database& tdb = data.DBTikety;
        {
            // The tickets live in a second database and so need a transaction of their own;
            // without one, 120,000 rows would each be committed alone.
            zdb::Transaction tx(tdb);
            zdb::Table s(&tdb, QStringLiteral("TIKSERIE"));
            s.open();
            for (int i = 0; i < Series; ++i) {
                s.append();
                s.field(QStringLiteral("Nazev")).setString(QStringLiteral("Série %1").arg(i));
                s.post();
            }
            zdb::Table t(&tdb, QStringLiteral("Tikety"));
            t.open();
            zdb::Table p(&tdb, QStringLiteral("TikZapas"));
            p.open();
            for (int i = 0; i < Tickets; ++i) {
                // By i % 3 a ticket loses, wins or ends at zero: i = 3 gives -40, i = 4 gives 2, i
                // = 5 gives 0. The amounts are multiples of 0.5, which doubles hold exactly, so
                // the order of adding cannot change the total.
                const double zisk = i % 3 == 0 ? -10.0 * (1 + i % 20) : i % 3 == 1 ? 0.5 * (i % 400) : 0;
                t.append();
                // Each 97th ticket has series 0 and must be left out by both sides; the others
                // spread over the codes 1 to 40.
                t.field(QStringLiteral("Serie")).setInt(i % 97 == 0 ? 0 : 1 + i % Series);
                // Dates run from 45000 to 45299, inside the range from Od to Do set at the end.
                t.field(QStringLiteral("DatumPodani")).setFloat(FirstDay + (i / Series) % 300);
                t.field(QStringLiteral("Kancelar")).setInt(1 + i % 6);
                // Each 51st ticket has no stake, which exercises the NVklad > 0 condition of the
                // cost. The others stake 10 to 200.
                t.field(QStringLiteral("NVklad")).setFloat(i % 51 == 0 ? 0 : 10.0 * (1 + i % 20));
                t.field(QStringLiteral("MP")).setFloat(i % 2 ? 0.03 : 0.0);
                t.field(QStringLiteral("KURS")).setFloat(1.0 + (i % 500) / 100.0);
                t.field(QStringLiteral("ZISK")).setFloat(zisk);
                t.field(QStringLiteral("POCETUDALOSTI")).setInt(ItemsPerTicket);
                t.field(QStringLiteral("KOLIKVYSLO")).setInt(i % ItemsPerTicket + 1);
                t.post();
                const int kod = t.field(QStringLiteral("KODTIKETU")).asInt();
                for (int j = 0; j < ItemsPerTicket; ++j) {
                    const int k = i * ItemsPerTicket + j;
                    p.append();
                    p.field(QStringLiteral("ZTIKETU")).setInt(kod);
                    p.field(QStringLiteral("KURS")).setFloat(1.05 + (k % 300) / 100.0);
                    // Among the settled items k % 3 decides: k = 1 is "A", k = 3 is "N".
                    p.field(QStringLiteral("STAV")).setString(QString::fromLatin1(k % 5 == 0 ? "" : k % 3 ? "A" : "N"));
                    p.field(QStringLiteral("Tip")).setString(QString::fromLatin1(Tips[k % 8]));
                    // A few matches that are gone, a few items without a match.
                    p.field(QStringLiteral("KODZAPASU")).setInt(k % 41 == 0 ? 0 : k % 43 == 0 ? 999999 : firstMatch + k % Matches);
                    p.field(QStringLiteral("OznaceniZap")).setString(QString());
                    p.post();
                }
            }
            tx.commit();
        }
        // The reference takes each series but 0 and has no date condition, so these settings have
        // to cover the whole data for the two sides to agree.
        n.VsechnySerie = true;
        n.Dnes = FirstDay + 320;
        n.Od = FirstDay - 1;
        n.Do = FirstDay + 400;
        n.OdKurs = 1.0;
        n.DoKurs = 1.3;
        // Opened after both commits, so the second connection sees the finished rows. The
        // reference reaches the matches through it under the schema name d.
        raw = OpenRawTickets(tdb, db);
        benchRows(raw, "SELECT count(*) FROM Tikety", Tickets, Tickets);
        benchRows(raw, "SELECT count(*) FROM TikZapas", Tickets * ItemsPerTicket, Tickets * ItemsPerTicket);
    }
    static double benchScalarDb(zdb::Database& db, const char* sql) { return db.scalar(QString::fromLatin1(sql)).toDouble(); }
    // sqlite3_close refuses while statements are open; RawStatement finalizes its own in each
    // round.
    ~Fixture() { sqlite3_close(raw); }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Yields one row of 15 columns: profit, cost, a constant 0, then won and lost items for each of
// six tips. The 0 lets the generated list begin with a comma. total() gives 0.0, not NULL, when
// nothing matches, and adding up a comparison counts its true cases.
std::string referenceSql()
{
    std::string tips;
    for (int i = 0; i < 6; ++i)
        for (const char* stav : {"A", "N"})
            tips += std::string(", total(i.Tip = '") + TipyStatistiky[size_t(i)] + "' AND i.STAV = '" + stav + "')";
    // Ticket sums stand apart from the item counts, because a join with the items would count each
    // ticket's money five times. A stake of 20 with MP 0.03 costs 20 * 1.08 = 21.6; a null MP
    // counts as 0.
    return "WITH t AS (SELECT total(ZISK) AS zisk, total(CASE WHEN NVklad > 0 THEN NVklad * (coalesce(MP, 0) + 1.05) END)"
           " AS naklad FROM Tikety WHERE Serie <> 0),"
           " p AS (SELECT 0" + tips +
           " FROM TikZapas i JOIN Tikety k ON k.KODTIKETU = i.ZTIKETU"
           " JOIN d.Zapasy z ON z.KodZapasu = i.KODZAPASU JOIN d.Souteze s ON s.\"Kod souteze\" = z.Soutez"
           " WHERE k.Serie <> 0 AND i.KODZAPASU >= 1 AND i.STAV IN ('A', 'N')"
           " AND coalesce(s.KodSport, 0) NOT IN (303, 306) AND coalesce(s.Prostredi, 0) <> 0)"
           " SELECT * FROM t, p";
}

// Index 2 is the filler column and is not compared. From index 3 on, even i is won and odd i is
// lost, so i = 5 checks the lost items of the third tip.
void agree(const double v[15])
{
    benchAgree("profit", v[0]);
    benchAgree("cost", v[1]);
    for (int i = 0; i < 12; ++i)
        benchAgree(std::string("tip ") + TipyStatistiky[size_t(i / 2)] + (i % 2 ? " lost" : " won"), v[3 + i]);
}

void RawStatement(benchmark::State& state)
{
    Fixture& f = fixture();
    const std::string sql = referenceSql();
    double v[15] = {};
    for (auto _ : state) {
        // Prepared and finalized inside the loop, so parsing and planning count towards the raw
        // time.
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(f.raw, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            benchFail("%s", sqlite3_errmsg(f.raw));
        if (sqlite3_step(st) != SQLITE_ROW)
            benchFail("the statement gives no row: %s", sqlite3_errmsg(f.raw));
        for (int i = 0; i < 15; ++i)
            v[i] = sqlite3_column_double(st, i);
        sqlite3_finalize(st);
    }
    agree(v);
    state.counters["profit"] = v[0];
}

void SeriesStatistics(benchmark::State& state)
{
    Fixture& f = fixture();
    TStatistikaSerie s;
    for (auto _ : state)
        s = SpoctiStatistikuSerie(f.session, f.n);
    // Lays the result out like the statement's columns: the third tip has its won items in v[7]
    // and its lost ones in v[8].
    double v[15] = {s.Zisk, s.CVsaz, 0};
    for (int i = 0; i < 6; ++i) {
        v[3 + 2 * i] = s.TipVyhra[size_t(i)];
        v[4 + 2 * i] = s.TipProhra[size_t(i)];
    }
    agree(v);
    state.counters["tickets"] = s.Tiketu;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // Generates the data before the run; built lazily inside a benchmark, it would swamp the first
    // measurement.
    fixture();
    std::printf("%d tickets with %d items in %d series\n", Tickets, Tickets * ItemsPerTicket, Series);
    suite.add("RawStatement", RawStatement, 10).add("SeriesStatistics", SeriesStatistics, 10);
    suite.ratio("SeriesStatistics", "SeriesStatistics", "RawStatement", 4);
    return suite.run(argc, argv);
}
