// The three ticket totals (a day of one series, the series, all series) over 20,000 generated
// tickets in 50 series, through the ticket store, against one SQL aggregate statement per total on a
// raw connection computing the same thirty-six figures. Both sides must agree before a ratio is
// printed.
#include "BenchData.h"
#include "BenchRatio.h"
#include "RawTickets.h"
#include "domain/tickets/TicketEvaluation.h"
#include "domain/tickets/TicketStore.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

// Generates tickets in all states by fixed formulas and computes three groups of twelve figures
// from them in two ways. RawAggregate runs one prepared statement per group, while StoreTotals
// asks the store, whose current series and ticket were chosen by the fixture. The fixture keeps
// the same series and day for the raw parameters, so both sides look at the same rows. Each side
// puts its figures in the order of Figures and compares the last result after its timed loop.
constexpr int Tickets = 20000;
constexpr int Series = 50;
constexpr int Days = 100;
constexpr double FirstDay = 46000;

struct Fixture : BenchDataFolder {
    std::unique_ptr<TTicketStore> store;
    sqlite3* raw = nullptr;  // the tickets file with the data file attached, for the reference
    int serie = 0;
    int tiket = 0;
    double den = 0;

    Fixture()
    {
        zdb::Database& tdb = data.DBTikety;
        {
            // The inner block ends the transaction and closes both tables before the store is
            // created.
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
            const double mps[] = {0.03, 0.0, 0.038};
            // Kind 7 comes once in eight tickets; the totals have to leave those out.
            const int druhy[] = {0, 0, 0, 6, 1, 7, 0, 4};
            for (int i = 0; i < Tickets; ++i) {
                // A few tickets of a series that is gone.
                const int serieTiketu = i % 211 == 0 ? Series + 9 : 1 + i % Series;
                const int pocet = i % 6;
                // Won and lost items together never exceed the number of items. Ticket i = 23 has
                // 5 items, 3 won and 1 lost, which leaves one open.
                const int vyslo = (i / 7) % (pocet + 1);
                const int nevyslo = vyslo == pocet ? 0 : (i / 3) % (pocet - vyslo + 1);
                const double vklad = i % 97 == 0 ? 0 : 10.0 * (1 + i % 30);
                const double kurs = 1.0 + (i % 400) / 100.0;
                const double mp = mps[i % 3];
                // Zero stays for open tickets. A ticket without items can be told as lost by its
                // negative profit alone: i = 12 gets -1.2, while i = 6 stays at 0 and is open.
                double zisk = 0;
                if (pocet > 0 && vyslo == pocet)
                    zisk = 0.1 * (i % 5000);
                else if (nevyslo > 0 || (pocet == 0 && i % 4 == 0))
                    zisk = -0.1 * (i % 3000);
                t.append();
                t.field(QStringLiteral("Serie")).setInt(serieTiketu);
                // Fifty tickets in a row share a day, one for each series, and the days repeat
                // after 5,000 tickets.
                t.field(QStringLiteral("DatumPodani")).setFloat(FirstDay + (i / Series) % Days);
                t.field(QStringLiteral("NVklad")).setFloat(vklad);
                t.field(QStringLiteral("MP")).setFloat(mp);
                t.field(QStringLiteral("KURS")).setFloat(kurs);
                t.field(QStringLiteral("ZISK")).setFloat(zisk);
                t.field(QStringLiteral("TypTiketu")).setInt(druhy[i % 8]);
                t.field(QStringLiteral("POCETUDALOSTI")).setInt(pocet);
                t.field(QStringLiteral("KOLIKVYSLO")).setInt(vyslo);
                t.field(QStringLiteral("KOLIKNEVYSLO")).setInt(nevyslo);
                t.field(QStringLiteral("Zapasy")).setBool(pocet > 0);
                t.field(QStringLiteral("BONIFIKACE")).setFloat(1);
                t.post();
                // Takes the first ticket of series 7 in the second half, i = 10006, which falls on
                // day 46000. The series number must be the one set below.
                if (serieTiketu == 7 && tiket == 0 && i > Tickets / 2) {
                    tiket = t.field(QStringLiteral("KODTIKETU")).asInt();
                    den = t.field(QStringLiteral("DatumPodani")).asFloat();
                }
            }
            tx.commit();
        }
        serie = 7;
        store = std::make_unique<TTicketStore>(session);
        // The series is selected first, and the ticket is tried only if that succeeded.
        benchRequire(store->VyberSerii(serie) && store->VyberTiket(tiket), "the current ticket");

        raw = OpenRawTickets(tdb, data.DBZon);
        benchRows(raw, "SELECT count(*) FROM Tikety", Tickets, Tickets);
        benchRows(raw, "SELECT count(*) FROM TIKSERIE", Series, Series);
    }
    ~Fixture()
    {
        // The store works on the session, which belongs to the base class and is destroyed after
        // this body.
        store.reset();
        sqlite3_close(raw);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The order is shared by three places: these names, the array filled from the store's totals and
// the columns of the aggregate. Change them together.
const char* const Figures[12] = {"tickets", "won", "lost", "items", "items won", "items lost",
                                 "staked", "open stake", "returns", "profit", "open", "open items"};

void agree(const char* scope, const double v[12])
{
    for (int i = 0; i < 12; ++i)
        benchAgree(std::string(scope) + " " + Figures[i], v[i]);
}

void agree(const char* scope, const TSouctyTiketu& s)
{
    const double v[12] = {double(s.Tiketu), double(s.TiketuVyslo), double(s.TiketuNevyslo), double(s.Tipu),
                          double(s.TipuVyslo), double(s.TipuNevyslo), s.Vsazeno, s.ZbyvaKC, s.Vyhra, s.Zisk,
                          double(s.TiketuZbyva()), double(s.TipuZbyva())};
    agree(scope, v);
}

// The twelve figures of the tickets `where` selects, as one aggregate statement: a settled ticket
// returns its profit plus its cost, an open one only its profit so far; kind 7 counts nowhere.
std::string scopeSql(const std::string& where)
{
    // The condition is appended after an AND, so one with an OR at its top level would need its
    // own brackets.
    const std::string in = "FROM Tikety WHERE coalesce(TypTiketu, 0) <> 7 AND " + where;
    // The steps build on each other: x replaces NULLs and works out the cost, y finds won and
    // lost, z makes the states exclusive, with won going before lost. A stake of 100 with MP 0.03
    // costs 108; settled with profit 20 it returns 128, with profit -108 it returns 0.
    return "WITH x AS (SELECT coalesce(POCETUDALOSTI, 0) AS pocet, coalesce(KOLIKVYSLO, 0) AS vyslo,"
           " coalesce(KOLIKNEVYSLO, 0) AS nevyslo, coalesce(ZISK, 0) AS ZISK,"
           " coalesce(NVklad, 0) * (coalesce(MP, 0) + 1.05) AS staked " + in + "),"
           " y AS (SELECT *, (pocet > 0 AND vyslo = pocet) OR ZISK > 0 AS won,"
           " nevyslo > 0 OR (pocet = 0 AND ZISK < 0) AS lost FROM x),"
           " z AS (SELECT *, lost AND NOT won AS lostOnly, NOT won AND NOT lost AS open FROM y)"
           " SELECT count(*), total(won), total(lostOnly), total(pocet), total(vyslo), total(nevyslo), total(staked),"
           " total(open * staked), total(ZISK + CASE WHEN open THEN 0 ELSE staked END), total(ZISK), total(open),"
           " total(pocet - vyslo - nevyslo) FROM z";
}

void RawAggregate(benchmark::State& state)
{
    Fixture& f = fixture();
    // The last scope leaves out the tickets whose series is not in the table, 95 of them in this
    // data.
    const char* const scopes[3] = {"Serie = ?1 AND DatumPodani = ?2", "Serie = ?1 AND DatumPodani BETWEEN 1 AND 109575",
                                   "Serie IN (SELECT KodSerie FROM TIKSERIE)"};
    sqlite3_stmt* st[3] = {};
    // Prepared once before the timed loop, so parsing is not part of the measurement.
    for (int s = 0; s < 3; ++s)
        if (sqlite3_prepare_v2(f.raw, scopeSql(scopes[s]).c_str(), -1, &st[s], nullptr) != SQLITE_OK)
            benchFail("%s", sqlite3_errmsg(f.raw));
    double v[36] = {};
    for (auto _ : state) {
        for (int s = 0; s < 3; ++s) {
            // The statement over all series has no parameters.
            if (s < 2) {
                sqlite3_bind_int(st[s], 1, f.serie);
                sqlite3_bind_double(st[s], 2, f.den);
            }
            // An aggregate without GROUP BY gives one row even when no ticket matches, so any
            // other outcome is an error.
            if (sqlite3_step(st[s]) != SQLITE_ROW)
                benchFail("the aggregate gives no row: %s", sqlite3_errmsg(f.raw));
            // Scope s fills the twelve places from 12 * s, so v[24] is the number of tickets over
            // all series.
            for (int i = 0; i < 12; ++i)
                v[12 * s + i] = sqlite3_column_double(st[s], i);
            // Ends the run of the statement, so the next pass can bind and step it again.
            sqlite3_reset(st[s]);
        }
    }
    for (sqlite3_stmt* x : st)
        sqlite3_finalize(x);
    agree("day", v);
    agree("series", v + 12);
    agree("all", v + 24);
    state.counters["tickets"] = v[24];
}

void StoreTotals(benchmark::State& state)
{
    Fixture& f = fixture();
    TSouctyTiketu den, serie, vse;
    for (auto _ : state) {
        // The day and the series come from the store's current selection; the total over all
        // series needs the session alone.
        den = SouctyDne(*f.store);
        serie = SouctySerie(*f.store);
        vse = SouctyVsech(f.session);
    }
    agree("day", den);
    agree("series", serie);
    agree("all", vse);
    state.counters["tickets"] = vse.Tiketu;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    fixture();
    std::printf("%d tickets in %d series\n", Tickets, Series);
    suite.add("RawAggregate", RawAggregate, 20).add("StoreTotals", StoreTotals, 20);
    // The two names must be those given to add() above.
    suite.ratio("TicketTotals", "StoreTotals", "RawAggregate", 2);
    return suite.run(argc, argv);
}
