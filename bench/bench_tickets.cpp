// The evaluation of all tickets: 20,000 accumulators of 5 basic items each over generated
// played matches, settled and recounted by the data module, against one SQL statement that
// marks the same items won or lost through a join with the matches, on a raw connection with
// the layer's own settings. Both sides must mark the same items. Prints the ratio.
#include "BenchRatio.h"
#include "RawTickets.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "store/Session.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int Tickets = 20000;
constexpr int ItemsPerTicket = 5;
constexpr int Matches = 10000;
constexpr int Teams = 40;
constexpr double FirstDay = 46000;

struct Fixture {
    QTemporaryDir dir;
    Session session;
    TData& data = *(session.Data = std::make_unique<TData>(session));
    sqlite3* raw = nullptr;  // the tickets file with the data file attached, for the reference

    Fixture()
    {
        const QString tables = dir.path() + QStringLiteral("/Data");
        const QString tickets = dir.path() + QStringLiteral("/TIKETY");
        InstallDatabase(tables, tickets);
        session.MakeCurrent();
        data.Connect(tables, tickets);
        zdb::Database& db = data.DBZon;
        zdb::Transaction tx(db);
        zdb::Table s(&db, QStringLiteral("Souteze"));
        s.open();
        s.append();
        s.field(QStringLiteral("Nazev")).setString(QStringLiteral("Liga"));
        s.field(QStringLiteral("KodSport")).setInt(1);
        s.post();
        const int season = s.field(QStringLiteral("Kod souteze")).asInt();

        // Played matches; the result code follows the score.
        std::vector<int> codes;
        zdb::Table z(&db, QStringLiteral("Zapasy"));
        z.open();
        for (int i = 0; i < Matches; ++i) {
            const int dom = 1 + i % Teams, hos = 1 + (i / Teams + i + 1) % Teams;
            const int g1 = (i * 7) % 4, g2 = (i * 5) % 3;
            z.append();
            z.field(QStringLiteral("Soutez")).setInt(season);
            z.field(QStringLiteral("KodDom")).setInt(dom);
            z.field(QStringLiteral("KodHos")).setInt(hos == dom ? 1 + hos % Teams : hos);
            z.field(QStringLiteral("Datum")).setFloat(FirstDay + i / 8);
            z.field(QStringLiteral("Odehrano")).setBool(true);
            z.field(QStringLiteral("GoluDomaci")).setInt(g1);
            z.field(QStringLiteral("GoluHoste")).setInt(g2);
            z.field(QStringLiteral("Vysledek")).setInt(g1 > g2 ? 1 : g1 < g2 ? 2 : 4);
            z.post();
            codes.push_back(z.field(QStringLiteral("KodZapasu")).asInt());
        }
        tx.commit();

        zdb::Database& tdb = data.DBTikety;
        zdb::Transaction ttx(tdb);
        zdb::Table t(&tdb, QStringLiteral("Tikety"));
        zdb::Table p(&tdb, QStringLiteral("TikZapas"));
        zdb::Table zz(&db, QStringLiteral("Zapasy"));
        t.open();
        p.open();
        zz.open();
        zz.setIndexName(QStringLiteral("IKod"));
        static const char* const tips[3] = {"1", "0", "2"};
        for (int k = 0; k < Tickets; ++k) {
            t.append();
            t.field(QStringLiteral("Kancelar")).setInt(1);
            t.field(QStringLiteral("NVklad")).setFloat(100);
            t.field(QStringLiteral("MP")).setFloat(0);
            t.field(QStringLiteral("BONIFIKACE")).setFloat(1);
            t.field(QStringLiteral("TypTiketu")).setInt(0);
            t.post();
            const int kod = t.field(QStringLiteral("KODTIKETU")).asInt();
            for (int j = 0; j < ItemsPerTicket; ++j) {
                const int m = codes[(k * 37 + j * 1013) % Matches];
                zz.findKey({m});
                p.append();
                p.field(QStringLiteral("ZTIKETU")).setInt(kod);
                p.field(QStringLiteral("KODZAPASU")).setInt(m);
                p.field(QStringLiteral("KodD")).setInt(zz.field(QStringLiteral("KodDom")).asInt());
                p.field(QStringLiteral("KodH")).setInt(zz.field(QStringLiteral("KodHos")).asInt());
                p.field(QStringLiteral("SOUTEZ")).setInt(season);
                p.field(QStringLiteral("DATUM")).setFloat(zz.field(QStringLiteral("Datum")).asFloat());
                p.field(QStringLiteral("Tip")).setString(QString::fromLatin1(tips[(k + j) % 3]));
                p.field(QStringLiteral("TypSazky")).setInt(1);
                p.field(QStringLiteral("KURS")).setFloat(1.5 + (k + j) % 10 / 10.0);
                p.field(QStringLiteral("CISLOUDALOSTI")).setString(QString::number(100 + j));
                p.post();
            }
        }
        ttx.commit();

        raw = OpenRawTickets(tdb, db);
        benchRows(raw, "SELECT count(*) FROM d.Zapasy WHERE Odehrano <> 0", Matches, Matches);
        benchRows(raw, "SELECT count(*) FROM Tikety", Tickets, Tickets);
        benchRows(raw, "SELECT count(*) FROM TikZapas", Tickets * ItemsPerTicket, Tickets * ItemsPerTicket);
        benchRows(tdb.handle(), "SELECT count(*) FROM TikZapas", Tickets * ItemsPerTicket, Tickets * ItemsPerTicket);
    }
    ~Fixture()
    {
        sqlite3_close(raw);
    }

    // Every item open again and the log checkpointed, through the connection that is measured
    // next (the raw one for the reference), so that both sides start alike with a warm cache.
    void reopenItems(bool viaRaw)
    {
        sqlite3* h = viaRaw ? raw : data.DBTikety.handle();
        benchExec(h, "UPDATE TikZapas SET STAV = NULL");
        benchExec(h, "PRAGMA wal_checkpoint(TRUNCATE)");
        data.DBTikety.touchAll();
    }

    // Items won and lost, as the last run marked them.
    void agree()
    {
        benchAgree("items won", benchScalar(raw, "SELECT count(*) FROM TikZapas WHERE STAV = 'A'"));
        benchAgree("items lost", benchScalar(raw, "SELECT count(*) FROM TikZapas WHERE STAV = 'N'"));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void SqlMark(benchmark::State& state)
{
    Fixture& f = fixture();
    f.reopenItems(true);
    for (auto _ : state) {
        char* err = nullptr;
        sqlite3_exec(f.raw,
                     "UPDATE TikZapas SET STAV = CASE WHEN (z.Vysledek & 7) ="
                     " (CASE TikZapas.Tip WHEN '1' THEN 1 WHEN '0' THEN 4 ELSE 2 END) THEN 'A' ELSE 'N' END"
                     " FROM d.Zapasy z WHERE z.KodZapasu = TikZapas.KODZAPASU AND z.Odehrano <> 0"
                     " AND TikZapas.KodD = z.KodDom AND coalesce(TikZapas.STAV, '') = ''",
                     nullptr, nullptr, &err);
        if (err)
            benchFail("%s", err);
        state.PauseTiming();
        f.agree();
        f.reopenItems(true);
        state.ResumeTiming();
    }
}

void Evaluate(benchmark::State& state)
{
    Fixture& f = fixture();
    int ano = 0, ne = 0, tAno = 0, tNe = 0, chyba = 0;
    QString chybaText;
    double zisk = 0;
    f.reopenItems(false);
    for (auto _ : state) {
        f.data.VyhodnotitTikety(ano, ne, tAno, tNe, zisk, chyba, chybaText);
        state.PauseTiming();
        if (ano + ne != Tickets * ItemsPerTicket || tAno + tNe == 0 || chyba != 0)
            benchFail("the evaluation settled %d items of %d (%d errors)", ano + ne, Tickets * ItemsPerTicket, chyba);
        f.agree();
        f.reopenItems(false);
        state.ResumeTiming();
    }
    state.counters["won"] = ano;
    state.counters["lost"] = ne;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    fixture();
    std::printf("%d tickets of %d basic items over %d played matches\n", Tickets, ItemsPerTicket, Matches);
    suite.add("SqlMark", SqlMark, 2).add("Evaluate", Evaluate, 2);
    suite.ratio("TicketEvaluation", "Evaluate", "SqlMark", 2);
    return suite.run(argc, argv);
}
