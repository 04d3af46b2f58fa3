// Space, not time: the German results imported into the matches table as the program stores
// them (with its indexes), beside a plain SQLite table holding the same rows with the five
// indexes the program needs, and the size of a freshly installed empty data folder. Stops with
// an error when the two tables differ.
#include "GermanResults.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "bench_dbsize: %s\n", qPrintable(what));
    std::exit(1);
}

qint64 scalar(sqlite3* h, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        fail(sql + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(h)));
    const qint64 v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return v;
}

void run(sqlite3* h, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "?");
        sqlite3_free(err);
        fail(sql + QStringLiteral(": ") + msg);
    }
}

// Bytes of the pages of a table and its indexes in one schema of the connection.
qint64 tableBytes(sqlite3* h, const QString& schema, const QString& table)
{
    return scalar(h, QStringLiteral("SELECT sum(pgsize) FROM dbstat('%1') WHERE name IN "
                                    "(SELECT name FROM %1.sqlite_master WHERE tbl_name = '%2' COLLATE NOCASE)")
                         .arg(schema, table));
}

qint64 fileBytes(const QString& folder)
{
    return QFileInfo(folder + QLatin1Char('/') + QLatin1String(zdb::Database::FileName)).size();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!sqlite3_compileoption_used("ENABLE_DBSTAT_VTAB"))
        fail(QStringLiteral("this SQLite has no dbstat table"));

    qint64 emptyData = 0, emptyTickets = 0;
    {
        // A folder given on the command line keeps the fresh databases for a look with sqlite3.
        QTemporaryDir temp;
        const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
        InstallDatabase(dir + QStringLiteral("/Data"), dir + QStringLiteral("/TIKETY"));
        emptyData = fileBytes(dir + QStringLiteral("/Data"));
        emptyTickets = fileBytes(dir + QStringLiteral("/TIKETY"));
    }

    GermanResults g;
    g.prepareLeagueTables(*g.data, 0);
    zdb::Database& db = g.data->DBZon;
    db.flush();
    sqlite3* h = db.handle();
    const qint64 rows = scalar(h, QStringLiteral("SELECT count(*) FROM Zapasy"));
    if (rows < 10000)
        fail(QStringLiteral("the import gave %1 matches").arg(rows));

    // The baseline: a plain SQLite table of the same columns and values, the match code as the
    // row id, with the five orders the program needs as plain indexes (the primary order by date
    // and time, and by competition, home team, away team and the pair), filled by raw SQLite with
    // the same rows in the order the import wrote them, the indexes in place as it had them.
    run(h, QStringLiteral("ATTACH DATABASE '%1/plain.sqlite' AS plain").arg(g.dir.path()));
    run(h, QStringLiteral("CREATE TABLE plain.Zapasy (Datum REAL, KodZapasu INTEGER PRIMARY KEY, Kolo INTEGER, "
                          "GoluDomaci INTEGER, GoluHoste INTEGER, Prognoza INTEGER, Vysledek BLOB, Casti BLOB, "
                          "Odehrano INTEGER, PlayOff INTEGER, Koment BLOB, Cas REAL, Soutez INTEGER, "
                          "KodDom INTEGER, KodHos INTEGER, Tip TEXT, Vyslo INTEGER, Det INTEGER)"));
    const char* plainIndexes[] = {"CREATE UNIQUE INDEX plain.ZapasyPK ON Zapasy (Datum, Cas)",
                                  "CREATE INDEX plain.ZapasySoutez ON Zapasy (Soutez, Datum, Cas)",
                                  "CREATE INDEX plain.ZapasyDom ON Zapasy (KodDom, Datum, Cas)",
                                  "CREATE INDEX plain.ZapasyHos ON Zapasy (KodHos, Datum, Cas)",
                                  "CREATE INDEX plain.ZapasySp ON Zapasy (KodDom, KodHos)"};
    for (const char* sql : plainIndexes)
        run(h, QString::fromLatin1(sql));
    run(h, QStringLiteral("INSERT INTO plain.Zapasy SELECT Datum, KodZapasu, Kolo, GoluDomaci, GoluHoste, Prognoza, "
                          "Vysledek, Casti, Odehrano, PlayOff, Koment, Cas, Soutez, KodDom, KodHos, Tip, Vyslo, Det "
                          "FROM main.Zapasy ORDER BY rowid"));
    const qint64 plainRows = scalar(h, QStringLiteral("SELECT count(*) FROM plain.Zapasy"));
    const qint64 differ = scalar(h, QStringLiteral(
        "SELECT count(*) FROM main.Zapasy m JOIN plain.Zapasy p USING (KodZapasu) WHERE "
        "m.Datum IS NOT p.Datum OR m.Cas IS NOT p.Cas OR m.Soutez IS NOT p.Soutez OR m.KodDom IS NOT p.KodDom "
        "OR m.KodHos IS NOT p.KodHos OR m.Kolo IS NOT p.Kolo OR m.GoluDomaci IS NOT p.GoluDomaci "
        "OR m.GoluHoste IS NOT p.GoluHoste OR m.Prognoza IS NOT p.Prognoza OR m.Odehrano IS NOT p.Odehrano "
        "OR m.PlayOff IS NOT p.PlayOff OR m.Tip IS NOT p.Tip OR m.Vyslo IS NOT p.Vyslo OR m.Det IS NOT p.Det "
        "OR coalesce(hex(m.Vysledek), '') <> coalesce(hex(p.Vysledek), '') "
        "OR coalesce(hex(m.Casti), '') <> coalesce(hex(p.Casti), '') "
        "OR coalesce(hex(m.Koment), '') <> coalesce(hex(p.Koment), '')"));
    if (plainRows != rows || differ != 0)
        fail(QStringLiteral("the plain table holds %1 rows (%2 differ), the matches table %3").arg(plainRows).arg(differ).arg(rows));

    // The same rows as an older version stored them: an index on the code with the date and
    // time after it, and the code stored again at the end of every other key.
    run(h, QStringLiteral("ATTACH DATABASE '%1/older.sqlite' AS older").arg(g.dir.path()));
    {
        sqlite3_stmt* ddl = nullptr;
        sqlite3_prepare_v2(h, "SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = 'Zapasy' COLLATE NOCASE",
                           -1, &ddl, nullptr);
        if (sqlite3_step(ddl) != SQLITE_ROW)
            fail(QStringLiteral("the matches table has no definition"));
        QString create = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(ddl, 0)));
        sqlite3_finalize(ddl);
        create.replace(QRegularExpression(QStringLiteral("^CREATE TABLE \\S+")), QStringLiteral("CREATE TABLE older.Zapasy"));
        run(h, create);
    }
    const char* olderIndexes[] = {
        "CREATE UNIQUE INDEX older.\"zapasy$PK\" ON Zapasy (Datum, Cas, KodZapasu)",
        "CREATE INDEX older.\"zapasy$IKod\" ON Zapasy (KodZapasu, Datum, Cas)",
        "CREATE INDEX older.\"zapasy$ISoutez\" ON Zapasy (Soutez, Datum, Cas, KodZapasu)",
        "CREATE INDEX older.\"zapasy$IDom\" ON Zapasy (KodDom, Datum, Cas, KodZapasu)",
        "CREATE INDEX older.\"zapasy$IHos\" ON Zapasy (KodHos, Datum, Cas, KodZapasu)",
        "CREATE INDEX older.\"zapasy$ISp\" ON Zapasy (KodDom, KodHos, Datum, Cas, KodZapasu)"};
    for (const char* sql : olderIndexes)
        run(h, QString::fromLatin1(sql));
    // In the order the import wrote them, with the indexes in place as it had them.
    run(h, QStringLiteral("INSERT INTO older.Zapasy SELECT * FROM main.Zapasy ORDER BY rowid"));
    if (scalar(h, QStringLiteral("SELECT count(*) FROM older.Zapasy")) != rows)
        fail(QStringLiteral("the older layout holds another number of rows"));

    const qint64 layer = tableBytes(h, QStringLiteral("main"), QStringLiteral("Zapasy"));
    const qint64 older = tableBytes(h, QStringLiteral("older"), QStringLiteral("Zapasy"));
    const qint64 plain = tableBytes(h, QStringLiteral("plain"), QStringLiteral("Zapasy"));
    const double per10k = 10000.0 / static_cast<double>(rows);
    std::printf("Matches: %lld\n", static_cast<long long>(rows));
    std::printf("Matches table with its indexes: %.0f KB per 10,000 matches\n", layer * per10k / 1024.0);
    std::printf("The same rows as an older version stored them: %.0f KB per 10,000 matches (%.2f of the plain table)\n",
                older * per10k / 1024.0, static_cast<double>(older) / static_cast<double>(plain));
    std::printf("Plain table of the same rows with the five indexes: %.0f KB per 10,000 matches\n", plain * per10k / 1024.0);
    std::printf("Index or table, KB per 10,000 matches (pages, payload, unused) and cells:\n");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT name, sum(pgsize), sum(payload), sum(unused), sum(ncell) FROM dbstat('main') WHERE name IN (SELECT name FROM "
                          "main.sqlite_master WHERE tbl_name = 'Zapasy' COLLATE NOCASE) GROUP BY name ORDER BY name",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        std::printf("  %-24s %8.0f, payload %8.0f, unused %8.0f, cells %lld\n", reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                    sqlite3_column_int64(st, 1) * per10k / 1024.0, sqlite3_column_int64(st, 2) * per10k / 1024.0, sqlite3_column_int64(st, 3) * per10k / 1024.0, (long long)sqlite3_column_int64(st, 4));
    sqlite3_finalize(st);
    std::printf("Empty data folder: %.0f KB, empty tickets folder: %.0f KB\n", emptyData / 1024.0,
                emptyTickets / 1024.0);
    const double ratio = static_cast<double>(layer) / static_cast<double>(plain);
    std::printf("Matches table vs plain table with the five indexes, size: %.2f (target <= 1.1)\n", ratio);
    std::printf("BENCH-RATIO bench_dbsize MatchesTableSize %.2f 1.1 %s\n", ratio, ratio <= 1.1 ? "pass" : "miss");
    return 0;
}
