// The loadable extension gives plain SQLite connections the collations and case functions
// of the table layer: a database the program wrote can be checked and queried outside it.
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "support/TestPaths.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const QStringList Names = {QStringLiteral("chata"), QStringLiteral("Čech"), QStringLiteral("Hora"),
                           QStringLiteral("cihla"), QStringLiteral("Ďábel"), QStringLiteral("dub"),
                           QStringLiteral("Řeka"), QStringLiteral("rak"), QStringLiteral("Zdeněk")};

// A database of the layer with a case-insensitive index on the names and a case-sensitive
// primary key; returns the order the layer walks the index in.
QStringList writeNames(const QString& folder)
{
    zdb::Database db(folder);
    zdb::TableDef def;
    def.name = QStringLiteral("Jmena");
    def.columns = {{QStringLiteral("Jmeno"), zdb::FieldType::Text, 30}};
    def.primaryKey = {QStringLiteral("Jmeno")};
    def.indexes = {{QStringLiteral("IJmeno"), {QStringLiteral("Jmeno")}, true}};
    db.ensureTable(def);
    for (const QString& n : Names)
        db.exec(QStringLiteral("INSERT INTO Jmena (Jmeno) VALUES (?1)"), {n});
    zdb::Table t(&db, QStringLiteral("Jmena"));
    t.setIndexName(QStringLiteral("IJmeno"));
    t.open();
    QStringList order;
    for (t.first(); !t.eof(); t.next())
        order << t.field("Jmeno").asString();
    return order;
}

QString one(sqlite3* h, const char* sql, int* rc = nullptr)
{
    sqlite3_stmt* st = nullptr;
    int r = sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    QString out;
    if (r == SQLITE_OK) {
        QStringList rows;
        while ((r = sqlite3_step(st)) == SQLITE_ROW)
            rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (r == SQLITE_DONE)
            r = SQLITE_OK;
        out = rows.join(QLatin1Char('|'));
    }
    if (r != SQLITE_OK)
        out = QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_finalize(st);
    if (rc)
        *rc = r;
    return out;
}

}  // namespace

TEST(SqliteExtension, PlainConnectionChecksAndSortsAsTheLayer)
{
    QTemporaryDir dir;
    const QStringList layerOrder = writeNames(dir.path());
    ASSERT_EQ(layerOrder.size(), Names.size());

    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QString(dir.path() + QStringLiteral("/zondal.sqlite")).toUtf8().constData(), &h,
                              SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    int rc = 0;
    // Without the extension the indexes cannot even be checked.
    EXPECT_TRUE(one(h, "PRAGMA integrity_check", &rc).contains(QStringLiteral("no such collation sequence")));

    ASSERT_EQ(sqlite3_enable_load_extension(h, 1), SQLITE_OK);
    char* err = nullptr;
    ASSERT_EQ(sqlite3_load_extension(h, SqliteExtensionPath().toUtf8().constData(), nullptr, &err), SQLITE_OK)
        << (err ? err : "");
    EXPECT_EQ(one(h, "PRAGMA integrity_check", &rc), QStringLiteral("ok"));
    // The index itself serves the ordered walk, in the layer's order.
    EXPECT_EQ(one(h, "SELECT Jmeno FROM Jmena ORDER BY Jmeno COLLATE CZNOCASE"), layerOrder.join(QLatin1Char('|')));
    EXPECT_EQ(one(h, "SELECT count(*) FROM Jmena WHERE Jmeno = 'CHATA' COLLATE CZNOCASE"), QStringLiteral("1"));
    EXPECT_EQ(one(h, "SELECT count(*) FROM Jmena WHERE Jmeno = 'CHATA' COLLATE CZ"), QStringLiteral("0"));
    EXPECT_EQ(one(h, "SELECT upper('žluťoučký kůň') || lower('ŘEKA')"), QStringLiteral("ŽLUŤOUČKÝ KŮŇřeka"));
    // A write through the plain connection keeps the index valid for the program.
    EXPECT_EQ(one(h, "INSERT INTO Jmena (Jmeno) VALUES ('Čáp')", &rc), QString());
    EXPECT_EQ(rc, SQLITE_OK);
    sqlite3_close(h);

    zdb::Database db(dir.path());
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// A plain connection with the extension writes by the layer's size rules: a long text is cut,
// a number past a short's range refused.
TEST(SqliteExtension, PlainConnectionKeepsTheSizes)
{
    QTemporaryDir dir;
    {
        zdb::Database db(dir.path());
        zdb::TableDef def;
        def.name = QStringLiteral("Body");
        def.columns = {{QStringLiteral("Jmeno"), zdb::FieldType::Text, 3}, {QStringLiteral("Pocet"), zdb::FieldType::Short, 0},
                       {QStringLiteral("Znak"), zdb::FieldType::Bytes, 1}};
        db.ensureTable(def);
    }
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QString(dir.path() + QStringLiteral("/zondal.sqlite")).toUtf8().constData(), &h,
                              SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_enable_load_extension(h, 1), SQLITE_OK);
    ASSERT_EQ(sqlite3_load_extension(h, SqliteExtensionPath().toUtf8().constData(), nullptr, nullptr), SQLITE_OK);
    int rc = 0;
    EXPECT_EQ(one(h, "INSERT INTO Body (Jmeno, Pocet, Znak) VALUES ('Čtvrtek', 7, x'41')", &rc), QString());
    EXPECT_EQ(one(h, "SELECT Jmeno || Pocet FROM Body"), QStringLiteral("Čtv7"));
    for (const char* bad : {"INSERT INTO Body (Pocet) VALUES (40000)", "UPDATE Body SET Znak = 'ab'"}) {
        EXPECT_EQ(one(h, bad, &rc), QStringLiteral("Hodnota se nevejde do pole tabulky Body.")) << bad;
        EXPECT_NE(rc, SQLITE_OK) << bad;
    }
    EXPECT_EQ(one(h, "SELECT count(*) FROM Body"), QStringLiteral("1"));
    sqlite3_close(h);
}

TEST(SqliteExtension, TheSqliteToolLoadsIt)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty())
        GTEST_SKIP() << "the sqlite3 tool is not installed";
    QTemporaryDir dir;
    writeNames(dir.path());
    QProcess p;
    p.start(tool, {QStringLiteral("-cmd"), QStringLiteral(".load ") + SqliteExtensionPath(),
                   dir.path() + QStringLiteral("/zondal.sqlite"),
                   QStringLiteral("PRAGMA integrity_check; SELECT Jmeno FROM Jmena WHERE Jmeno < 'd' COLLATE CZNOCASE "
                                  "ORDER BY Jmeno COLLATE CZNOCASE;")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    // Czech order: c < č < d, and "ch" after "h".
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), QStringLiteral("ok\ncihla\nČech\n"));
}
