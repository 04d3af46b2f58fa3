// The evaluation of all tickets: 20,000 accumulators of 5 basic items each over generated
// played matches, settled and recounted by the data module, against one SQL statement that
// marks the same items won or lost through a join with the matches and the recount of every
// ticket by the accumulator rules from its items, on a raw connection with the layer's own
// settings. Both sides must mark the same items and settle the same tickets. Prints the ratio.
#include "BenchRatio.h"
#include "RawTickets.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "store/Odds.h"
#include "store/Session.h"
#include "store/TicketRules.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

// Fills one season with played matches and tickets on them, then settles the same tickets in two
// ways. SqlMark works on the raw connection, Evaluate through the data module's own. After each
// pass, with the clock stopped, agree() reads the stored result and reopenItems() clears it, so
// the next pass has the full work again. agree() reads through the raw connection for both sides,
// so a pass must have committed its changes by then.
constexpr int Tickets = 20000;
constexpr int ItemsPerTicket = 5;
constexpr int Matches = 10000;
constexpr int Teams = 40;
constexpr double FirstDay = 46000;

// Members are built in the order written and destroyed in reverse: the folder comes first so that
// it outlives the session whose databases lie in it.
struct Fixture {
    QTemporaryDir dir;
    Session session;
    // Refers to the object that session.Data owns, so session has to be declared before it.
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
            // Goals run from 0 to 3 at home and 0 to 2 away. Match i = 1 ends 3:2 and gets code 1,
            // i = 4 ends 0:2 and gets 2, i = 0 ends 0:0 and gets 4.
            const int g1 = (i * 7) % 4, g2 = (i * 5) % 3;
            z.append();
            z.field(QStringLiteral("Soutez")).setInt(season);
            z.field(QStringLiteral("KodDom")).setInt(dom);
            // The formula pairs a team with itself when i / Teams + 1 is a multiple of 40. At i =
            // 1560 both come out as 1, and the away team moves on to 2; after team 40 it wraps to
            // 1.
            z.field(QStringLiteral("KodHos")).setInt(hos == dom ? 1 + hos % Teams : hos);
            // The division is between integers: eight matches share a day, and the last one falls
            // on 46000 + 1249.
            z.field(QStringLiteral("Datum")).setFloat(FirstDay + i / 8);
            z.field(QStringLiteral("Odehrano")).setBool(true);
            z.field(QStringLiteral("GoluDomaci")).setInt(g1);
            z.field(QStringLiteral("GoluHoste")).setInt(g2);
            z.field(QStringLiteral("Vysledek")).setInt(g1 > g2 ? 1 : g1 < g2 ? 2 : 4);
            z.post();
            // Keeps the keys the table gave, so the tickets need not assume that they run without
            // gaps.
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
        // findKey() below looks a match up by its key, so the index is chosen before the loop.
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
                // Ticket k = 1 takes the matches at 37, 1050, 2063, 3076 and 4089. The steps
                // within a ticket add up to 4052, less than Matches, so no match comes twice on
                // one ticket.
                const int m = codes[(k * 37 + j * 1013) % Matches];
                zz.findKey({m});
                p.append();
                p.field(QStringLiteral("ZTIKETU")).setInt(kod);
                p.field(QStringLiteral("KODZAPASU")).setInt(m);
                // The teams are copied from the match. The reference marks an item only if its
                // home team equals that of the match, so a wrong copy would leave the item open.
                p.field(QStringLiteral("KodD")).setInt(zz.field(QStringLiteral("KodDom")).asInt());
                p.field(QStringLiteral("KodH")).setInt(zz.field(QStringLiteral("KodHos")).asInt());
                p.field(QStringLiteral("SOUTEZ")).setInt(season);
                p.field(QStringLiteral("DATUM")).setFloat(zz.field(QStringLiteral("Datum")).asFloat());
                p.field(QStringLiteral("Tip")).setString(QString::fromLatin1(tips[(k + j) % 3]));
                p.field(QStringLiteral("TypSazky")).setInt(1);
                // Odds run from 1.5 to 2.4; for k = 3 and j = 4 they are 1.5 + 0.7 = 2.2.
                p.field(QStringLiteral("KURS")).setFloat(1.5 + (k + j) % 10 / 10.0);
                p.field(QStringLiteral("CISLOUDALOSTI")).setString(QString::number(100 + j));
                p.post();
            }
        }
        ttx.commit();

        raw = OpenRawTickets(tdb, db);
        // The prefix d is the data file attached to the raw connection. The counts prove that this
        // connection sees the committed rows before anything is timed.
        benchRows(raw, "SELECT count(*) FROM d.Zapasy WHERE Odehrano <> 0", Matches, Matches);
        benchRows(raw, "SELECT count(*) FROM Tikety", Tickets, Tickets);
        benchRows(raw, "SELECT count(*) FROM TikZapas", Tickets * ItemsPerTicket, Tickets * ItemsPerTicket);
        benchRows(tdb.handle(), "SELECT count(*) FROM TikZapas", Tickets * ItemsPerTicket, Tickets * ItemsPerTicket);
    }
    ~Fixture()
    {
        // This body runs before the members are destroyed, so the raw handle is closed while the
        // folder still exists.
        sqlite3_close(raw);
    }

    // Every item open again and the log checkpointed, through the connection that is measured
    // next (the raw one for the reference), so that both sides start alike with a warm cache.
    void reopenItems(bool viaRaw)
    {
        sqlite3* h = viaRaw ? raw : data.DBTikety.handle();
        // The reference marks items with an empty state only; without this a second pass would
        // find nothing to mark.
        benchExec(h, "UPDATE TikZapas SET STAV = NULL");
        benchExec(h, "UPDATE Tikety SET KURS = NULL, POCETUDALOSTI = NULL, KOLIKVYSLO = NULL, KOLIKNEVYSLO = NULL, ZISK = NULL");
        benchExec(h, "PRAGMA wal_checkpoint(TRUNCATE)");
        data.DBTikety.touchAll();
    }

    // Items won and lost and the tickets settled, as the last run left them.
    void agree()
    {
        benchAgree("items won", benchScalar(raw, "SELECT count(*) FROM TikZapas WHERE STAV = 'A'"));
        benchAgree("items lost", benchScalar(raw, "SELECT count(*) FROM TikZapas WHERE STAV = 'N'"));
        benchAgree("tickets won", benchScalar(raw, "SELECT count(*) FROM Tikety WHERE ZISK > 0"));
        benchAgree("tickets lost", benchScalar(raw, "SELECT count(*) FROM Tikety WHERE ZISK < 0"));
        benchAgree("profit", benchScalar(raw, "SELECT total(ZISK) FROM Tikety"));
        // Folds four columns into one figure. The weights differ, so an item counted as lost
        // instead of won changes the sum by 2. A ticket with a NULL in one of these columns adds
        // nothing, as total() skips it.
        benchAgree("odds and counts", benchScalar(raw, "SELECT total(KURS * 100 + POCETUDALOSTI * 3 + KOLIKVYSLO * 5 + KOLIKNEVYSLO * 7) FROM Tikety"));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The reference: one statement marks the items through a join with the matches; then the
// items are read in the order of the tickets' recount and each ticket is settled by the
// accumulator rules and written by one statement, all in one transaction.
void SqlMark(benchmark::State& state)
{
    Fixture& f = fixture();
    // Every generated ticket has office 1, so its rules are fetched once, outside the timed loop.
    const TKancelarTiketu kancelar = KancelarTiketu(f.session, 1);
    const bool specialni = SpecialniKancelar(kancelar.Nazev, 1.0), pulky = BookmakerRoundsToHalves(f.session, 1);
    f.reopenItems(true);
    for (auto _ : state) {
        // Without an explicit transaction each of the 20,000 ticket updates would be committed by
        // itself.
        benchExec(f.raw, "BEGIN");
        // The mask keeps the three result bits, and the tip is turned into the bit it needs: 1 for
        // "1", 4 for "0", else 2. In a match with code 1 the tip "1" gets A and the tip "0" gets
        // N.
        benchExec(f.raw,
                  "UPDATE TikZapas SET STAV = CASE WHEN (z.Vysledek & 7) ="
                  " (CASE TikZapas.Tip WHEN '1' THEN 1 WHEN '0' THEN 4 ELSE 2 END) THEN 'A' ELSE 'N' END"
                  " FROM d.Zapasy z WHERE z.KodZapasu = TikZapas.KODZAPASU AND z.Odehrano <> 0"
                  " AND TikZapas.KodD = z.KodDom AND coalesce(TikZapas.STAV, '') = ''");
        {
            // Ordering by ticket first keeps the items of a ticket together, which the loop below
            // relies on to settle each ticket once. The updates touch no column that this
            // statement reads.
            Prikaz items(f.raw, "SELECT t.rowid, t.NVklad, t.MP, t.BONIFIKACE, p.ZTIKETU, p.STAV, p.KURS FROM TikZapas p"
                                " JOIN Tikety t ON t.KODTIKETU = p.ZTIKETU ORDER BY p.ZTIKETU, p.OznaceniZap COLLATE CZNOCASE,"
                                " p.CISLOUDALOSTI COLLATE CZNOCASE, p.KODUDALOSTI");
            Prikaz write(f.raw, "UPDATE Tikety SET KURS = ?, POCETUDALOSTI = ?, KOLIKVYSLO = ?, KOLIKNEVYSLO = ?, ZISK = ?"
                                " WHERE rowid = ?");
            int ticket = -1;
            sqlite3_int64 rowid = 0;
            double vklad = 0, mp = 0, bonus = 1;
            TPocetPolozek p;
            // Settles the ticket gathered so far and does nothing while there is none. It runs
            // whenever the ticket changes and once more after the loop, since no further row
            // announces the end of the last ticket.
            auto settle = [&] {
                if (ticket < 0)
                    return;
                // The first ticket has odds 1.5, 1.6, 1.7, 1.8 and 1.9, whose product is 13.9536,
                // here times its bonus of 1.
                const double kurs = KursAkumulatoru(p.Soucin * bonus);
                sqlite3_bind_double(write.st, 1, kurs);
                sqlite3_bind_int(write.st, 2, p.Pocet);
                sqlite3_bind_int(write.st, 3, p.Vyslo);
                sqlite3_bind_int(write.st, 4, p.Nevyslo);
                sqlite3_bind_double(write.st, 5, ZiskAkumulatoru(kurs, vklad, mp, p, specialni, pulky));
                sqlite3_bind_int64(write.st, 6, rowid);
                if (sqlite3_step(write.st) != SQLITE_DONE)
                    benchFail("Tikety: %s", sqlite3_errmsg(f.raw));
                // SQLite refuses new bindings on a statement that was stepped and not reset.
                write.reset();
            };
            while (sqlite3_step(items.st) == SQLITE_ROW) {
                const int t = sqlite3_column_int(items.st, 4);
                if (t != ticket) {
                    settle();
                    ticket = t;
                    rowid = sqlite3_column_int64(items.st, 0);
                    vklad = sqlite3_column_double(items.st, 1);
                    mp = sqlite3_column_double(items.st, 2);
                    bonus = sqlite3_column_double(items.st, 3);
                    p = TPocetPolozek();
                }
                const char* stav = reinterpret_cast<const char*>(sqlite3_column_text(items.st, 5));
                ++p.Pocet;
                // The state must be exactly one character. An unmarked item, whose state is NULL,
                // raises the number of items but neither the won nor the lost count.
                if (stav && (stav[0] == 'A' || stav[0] == '1') && !stav[1])
                    ++p.Vyslo;
                else if (stav && (stav[0] == 'N' || stav[0] == '0') && !stav[1])
                    ++p.Nevyslo;
                // Lost items enter the product too; the profit function gets the counts along with
                // the odds.
                p.Soucin *= sqlite3_column_double(items.st, 6);
            }
            settle();
        }
        benchExec(f.raw, "COMMIT");
        // The commit belongs to the measured time, the checks and the clearing do not.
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
        // Both totals are checked after every pass, so the call has to set its counters afresh and
        // not add to the earlier ones. Each of the 100,000 items must end up won or lost, because
        // all matches are played.
        if (ano + ne != Tickets * ItemsPerTicket || tAno + tNe == 0 || chyba != 0)
            benchFail("the evaluation settled %d items of %d (%d errors)", ano + ne, Tickets * ItemsPerTicket, chyba);
        f.agree();
        f.reopenItems(false);
        state.ResumeTiming();
    }
    // Shows the counts of the last pass.
    state.counters["won"] = ano;
    state.counters["lost"] = ne;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // Builds the data before the suite starts, so that no benchmark pays for it.
    fixture();
    std::printf("%d tickets of %d basic items over %d played matches\n", Tickets, ItemsPerTicket, Matches);
    suite.add("SqlMark", SqlMark, 2).add("Evaluate", Evaluate, 2);
    suite.ratio("TicketEvaluation", "Evaluate", "SqlMark", 2);
    return suite.run(argc, argv);
}
