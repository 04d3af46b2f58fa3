// The three ticket totals (a day of one series, the series, all series) over 20,000 generated
// tickets in 50 series, through the ticket store, against one SQL aggregate statement on a raw
// connection computing the same thirty-six figures. Both sides must agree before a ratio is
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
        zdb::Database& db = data.DBZon;
        {
            zdb::Transaction tx(db);
            zdb::Table k(&db, QStringLiteral("Kancelare"));
            k.open();
            const char* const staty[] = {"CZE", "GER", "PLK", "SVK"};
            for (int i = 0; i < 4; ++i) {
                k.append();
                k.field(QStringLiteral("Kancelar")).setString(QStringLiteral("Sázka %1").arg(i));
                k.field(QStringLiteral("Stat")).setString(QString::fromLatin1(staty[i]));
                k.field(QStringLiteral("ManPopl")).setInt(5 + i);
                k.post();
            }
            tx.commit();
        }
        zdb::Database& tdb = data.DBTikety;
        {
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
            const int druhy[] = {0, 0, 0, 6, 1, 7, 0, 4};
            for (int i = 0; i < Tickets; ++i) {
                // A few tickets of a series that is gone.
                const int serieTiketu = i % 211 == 0 ? Series + 9 : 1 + i % Series;
                const int pocet = i % 6;
                const int vyslo = (i / 7) % (pocet + 1);
                const int nevyslo = vyslo == pocet ? 0 : (i / 3) % (pocet - vyslo + 1);
                const double vklad = i % 97 == 0 ? 0 : 10.0 * (1 + i % 30);
                const double kurs = 1.0 + (i % 400) / 100.0;
                const double mp = mps[i % 3];
                double zisk = 0;
                if (pocet > 0 && vyslo == pocet)
                    zisk = 0.1 * (i % 5000);
                else if (nevyslo > 0 || (pocet == 0 && i % 4 == 0))
                    zisk = -0.1 * (i % 3000);
                t.append();
                t.field(QStringLiteral("Serie")).setInt(serieTiketu);
                t.field(QStringLiteral("DatumPodani")).setFloat(FirstDay + (i / Series) % Days);
                t.field(QStringLiteral("Kancelar")).setInt(1 + i % 5);  // 5: not in the register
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
                if (serieTiketu == 7 && tiket == 0 && i > Tickets / 2) {
                    tiket = t.field(QStringLiteral("KODTIKETU")).asInt();
                    den = t.field(QStringLiteral("DatumPodani")).asFloat();
                }
            }
            tx.commit();
        }
        serie = 7;
        store = std::make_unique<TTicketStore>(session);
        benchRequire(store->VyberSerii(serie) && store->VyberTiket(tiket), "the current ticket");

        raw = OpenRawTickets(tdb, db);
        benchRows(raw, "SELECT count(*) FROM Tikety", Tickets, Tickets);
        benchRows(raw, "SELECT count(*) FROM TIKSERIE", Series, Series);
        benchRows(raw, "SELECT count(*) FROM d.Kancelare WHERE Stat IN ('CZE', 'PLK')", 2, 2);
    }
    ~Fixture()
    {
        store.reset();
        sqlite3_close(raw);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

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

// The twelve figures of one scope as SQL over the per-ticket columns of `x`.
std::string scopeColumns(const std::string& in, bool all)
{
    const std::string won = all ? "(won OR (open AND NVklad < 1))" : "won";
    const std::string ret = all ? "CASE WHEN druh = 0 THEN (CASE WHEN ZISK > 0 THEN r1 ELSE 0 END) ELSE r2 END"
                                : "CASE WHEN druh = 0 THEN (CASE WHEN ZISK > 0.2 THEN r1 ELSE 0 END)"
                                  " ELSE (CASE WHEN vyslo + nevyslo > 0 THEN r2 ELSE 0 END) END";
    const std::string wonOut = "(" + in + ") * " + won;
    const std::string lostOut = "(" + in + ") * lost * (NOT " + won + ")";
    return "total(" + in + "), total(" + wonOut + "), total(" + lostOut + "), total((" + in + ") * pocet), total((" +
           in + ") * vyslo), total((" + in + ") * nevyslo), total((" + in + ") * staked), total((" + in +
           ") * open * NVklad), total((" + in + ") * (" + ret + ")), total((" + in + ") * ZISK), total(" + in +
           ") - total(" + wonOut + ") - total(" + lostOut + "), total((" + in + ") * (pocet - vyslo - nevyslo))";
}

std::string referenceSql()
{
    const std::string x =
        "WITH x AS (SELECT t.Serie AS serie, t.DatumPodani AS datum, coalesce(t.TypTiketu, 0) AS druh,"
        " coalesce(t.POCETUDALOSTI, 0) AS pocet, coalesce(t.KOLIKVYSLO, 0) AS vyslo,"
        " coalesce(t.KOLIKNEVYSLO, 0) AS nevyslo, coalesce(t.ZISK, 0) AS ZISK, coalesce(t.NVklad, 0) AS NVklad,"
        " coalesce(t.NVklad, 0) * (coalesce(t.MP, 0) + 1.05) AS staked, s.KodSerie IS NOT NULL AS hasSeries,"
        " k.Stat IN ('CZE', 'PLK') AS halves, coalesce(t.KURS, 0) * coalesce(t.NVklad, 0) AS win,"
        " coalesce(t.ZISK, 0) + coalesce(t.NVklad, 0) * (coalesce(t.MP, 0) + 1.05) AS back"
        " FROM Tikety t LEFT JOIN TIKSERIE s ON s.KodSerie = t.Serie LEFT JOIN d.Kancelare k ON k.Kod = t.Kancelar),"
        " y AS (SELECT *, CASE WHEN halves THEN round(win * 2) / 2 ELSE round(win, 2) END AS r1,"
        " CASE WHEN halves THEN round(back * 2) / 2 ELSE round(back, 2) END AS r2,"
        " (pocet > 0 AND vyslo = pocet) OR ZISK > 0 AS won,"
        " nevyslo > 0 OR (pocet = 0 AND ZISK < 0) AS lost FROM x),"
        " z AS (SELECT *, NOT won AND NOT lost AS open FROM y) SELECT ";
    return x + scopeColumns("serie = ?1 AND datum = ?2", false) + ", " +
           scopeColumns("serie = ?1 AND datum BETWEEN 1 AND 109575", false) + ", " +
           scopeColumns("druh <> 7 AND hasSeries", true) + " FROM z";
}

void RawAggregate(benchmark::State& state)
{
    Fixture& f = fixture();
    const std::string sql = referenceSql();
    double v[36] = {};
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(f.raw, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            benchFail("%s", sqlite3_errmsg(f.raw));
        sqlite3_bind_int(st, 1, f.serie);
        sqlite3_bind_double(st, 2, f.den);
        if (sqlite3_step(st) != SQLITE_ROW)
            benchFail("the aggregate gives no row: %s", sqlite3_errmsg(f.raw));
        for (int i = 0; i < 36; ++i)
            v[i] = sqlite3_column_double(st, i);
        sqlite3_finalize(st);
    }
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
    suite.ratio("TicketTotals", "StoreTotals", "RawAggregate", 2);
    return suite.run(argc, argv);
}
