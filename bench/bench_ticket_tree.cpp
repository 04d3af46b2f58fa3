// The ticket window's series tree over 100 series of 200 tickets each: the window builds its tree
// (the two statements of the tree data, the node texts and the tree widget's nodes); the
// reference reads the same rows with one raw statement and makes the same node texts. Both
// sides must agree on the number of nodes and a checksum of the texts.
#include "BenchData.h"
#include "BenchRatio.h"
#include "RawTickets.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/tickets/SeznTik.h"

#include <QApplication>
#include <QDate>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

// Times two ways of turning the same stored series and tickets into tree texts. The fixture fills
// the tables once; after that Window lets the ticket window build its tree and walks the nodes,
// while Select makes the texts straight from the rows. Both fold each text through checksum() into
// a running sum and hand it with the node count to agree(). The sums are added, so the total
// depends on which texts there are and not on their order.
constexpr int Series = 100;
constexpr int TicketsPerSeries = 200;

struct Fixture : BenchDataFolder {
    sqlite3* raw = nullptr;
    Fixture()
    {
        // The reference has the same 30 as a literal in its join, so change both together.
        session.Settings.TikZobr = 30;
        zdb::Database& tdb = data.DBTikety;
        const double dnes = std::floor(Today());
        zdb::Transaction tx(tdb);
        for (int s = 0; s < Series; ++s) {
            tdb.exec(QStringLiteral("INSERT INTO TIKSERIE (Nazev) VALUES (?)"), {QStringLiteral("Série %1").arg(s)});
            const qint64 kod = tdb.scalar(QStringLiteral("SELECT max(KodSerie) FROM TIKSERIE")).toLongLong();
            // Ticket t = 8 is 8 days old with profit (1 - 3) * 41.3 = -82.6. Ages run from 0 to 24
            // days, inside the limit of 30, so the reference makes 100 + 20,000 nodes.
            for (int t = 0; t < TicketsPerSeries; ++t)
                tdb.exec(QStringLiteral("INSERT INTO Tikety (Serie, DatumPodani, ZISK, POCETUDALOSTI, KOLIKVYSLO, KOLIKNEVYSLO,"
                                        " BONIFIKACE, TypTiketu, Zapasy) VALUES (?, ?, ?, 3, 1, 1, 1, 0, 1)"),
                         {kod, dnes - (t % 25), (t % 7 - 3) * 41.3});
        }
        // The raw connection sees committed rows only, so this comes before its count.
        tx.commit();
        raw = OpenRawTickets(tdb, data.DBZon);
        benchRows(raw, "SELECT count(*) FROM Tikety", Series * TicketsPerSeries, Series * TicketsPerSeries);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Nodes and a checksum of their texts.
void agree(int nodes, long long sum)
{
    benchAgree("nodes", nodes);
    benchAgree("text checksum", double(sum));
}

long long checksum(const QString& t)
{
    // The remainder is taken once, after the loop. That fits in 64 bits because the texts here are
    // short, at most 11 characters as in "25.12. -124".
    long long s = t.size();
    for (QChar c : t)
        s = s * 31 + c.unicode();
    return s % 1000000007;
}

void Window(benchmark::State& state)
{
    Fixture& f = fixture();
    TSeznamTiketu w;
    for (auto _ : state) {
        // One window serves all repetitions, so the node count stays equal only if each call
        // replaces the earlier nodes.
        w.NactiStrom();
        int nodes = 0;
        long long sum = 0;
        for (int i = 0; i < w.Strom->topLevelItemCount(); ++i) {
            QTreeWidgetItem* s = w.Strom->topLevelItem(i);
            ++nodes;
            sum = (sum + checksum(s->text(0))) % 1000000007;
            for (int j = 0; j < s->childCount(); ++j) {
                ++nodes;
                sum = (sum + checksum(s->child(j)->text(0))) % 1000000007;
            }
        }
        agree(nodes, sum);
    }
    (void)f;
}

void Select(benchmark::State& state)
{
    Fixture& f = fixture();
    const double dnes = std::floor(Today());
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // The age limit stands in the join condition, not in a WHERE, so a series without a recent
        // ticket still gives one row.
        sqlite3_prepare_v2(f.raw,
                           "SELECT s.KodSerie, s.Nazev, t.KODTIKETU, t.DatumPodani, t.ZISK FROM TIKSERIE s"
                           " LEFT JOIN Tikety t ON t.Serie = s.KodSerie AND ? - t.DatumPodani <= 30"
                           " ORDER BY s.KodSerie, t.DatumPodani, t.KODTIKETU",
                           -1, &st, nullptr);
        sqlite3_bind_double(st, 1, dnes);
        int nodes = 0;
        long long sum = 0;
        long long serie = -1;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const long long s = sqlite3_column_int64(st, 0);
            if (s != serie) {
                serie = s;
                ++nodes;
                sum = (sum + checksum(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))))) %
                      1000000007;
            }
            // Such a row has no ticket; its series node is already counted.
            if (sqlite3_column_type(st, 2) == SQLITE_NULL)
                continue;
            const QDate d = ztext::dayToDate(sqlite3_column_double(st, 3));
            const double zisk = sqlite3_column_double(st, 4);
            QString text = QStringLiteral("%1.%2.").arg(d.day()).arg(d.month());
            // A profit of -82.6 on 5 March gives "5.3. -83", a profit of 0 just "5.3.".
            if (std::fabs(zisk) > 0.2)
                text += QLatin1Char(' ') + QString::number(ztext::delphiRound(zisk));
            ++nodes;
            sum = (sum + checksum(text)) % 1000000007;
        }
        sqlite3_finalize(st);
        agree(nodes, sum);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name when the application object is built, so it is set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSuite suite(argv[0], 5);
    // Builds the data here, outside the timed loops.
    fixture();
    std::printf("the series tree of %d series with %d tickets each\n", Series, TicketsPerSeries);
    suite.add("Select", Select, 5).add("Window", Window, 5);
    suite.ratio("TicketTree", "Window", "Select", 3);
    return suite.run(argc, argv);
}
