// Read errors are errors, a failed open leaves nothing open, one statement per text, and table
// copies across databases inside a transaction.
#include "DbTestSupport.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

using zdb::DbError;
using zdb::Table;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a caller has to
// check the size before it trusts a comparison.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(DbTest, DamagedFileRaisesAnErrorNamingItOnEveryOperationAndStaysAsItWas)
{
    db.ensureTable(matchesDef());
    {
        Table t(&db, "Zapasy");
        t.open();
        zdb::Transaction tx(db);
        for (int k = 1; k <= 3000; ++k)
            addMatch(t, k, k % 5, k % 13, 1, 100 + k);
        // Without the commit the rows go when tx ends, and nothing is left for the damage below to
        // hit.
        tx.commit();
    }
    const QString path = db.filePath();
    db.close();
    // Everything after the first pages (schema) is overwritten.
    QByteArray bytes = fileBytes(path);
    // Damage starts at offset 8 * 4096 = 32768, so a file above 65536 bytes has more than half of
    // itself overwritten, row and index pages included.
    ASSERT_GT(bytes.size(), 64 * 1024);
    for (qsizetype i = 8 * 4096; i < bytes.size(); ++i)
        bytes[i] = char(0x5A);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Outside the try on purpose: the schema pages are intact, so opening has to succeed and the
    // errors must come from the reads that follow.
    db.open(dir.path());
    Table t(&db, "Zapasy");
    t.setIndexName("IDom");
    const QString shown = QDir::toNativeSeparators(path);
    // The entries share t and run in this order; "search" switches away from IDom and nothing
    // switches back, so the later ones run without it.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"open and walk", [&] { t.open(); while (!t.eof()) t.next(); }},
        {"count", [&] { t.recordCount(); }},
        {"empty", [&] { t.isEmpty(); }},
        {"search", [&] { t.setIndexName(""); t.findKey({2999}); }},
        {"row id", [&] { t.gotoRowId(2999); }},
        {"locate", [&] { t.locate("Hoste", {7}); }},
        {"append", [&] { addMatch(t, 5000, 1, 1, 1, 1); }},
    };
    for (const auto& [what, run] : operations) {
        try {
            run();
            ADD_FAILURE() << what << " succeeded";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(shown)) << what << ": " << e.message().toStdString();
        }
        // An append that throws can leave t in the middle of an edit; the unfinished row is
        // dropped before the next step or the close.
        if (t.editing())
            t.cancel();
    }
    t.close();
    db.close();
    // Compared with the damaged image, not the original: neither the failed operations nor the
    // close may have written to the file.
    EXPECT_EQ(fileBytes(path), bytes);
}

TEST_F(DbTest, OpenThatFailsHalfWayClosesAndNamesTheFile)
{
    db.ensureTable(matchesDef());
    // SQLite keeps WAL mode in the file itself. Leaving it here makes the next open switch the
    // mode again, which needs the log file.
    db.exec("PRAGMA journal_mode=DELETE");
    db.close();
    // The log cannot be made: a folder stands where it belongs.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(zdb::Database::FileName) + "-wal"));
    try {
        db.open(dir.path());
        ADD_FAILURE() << "opened";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(db.filePath()))) << e.message().toStdString();
    }
    EXPECT_FALSE(db.isOpen());
    ASSERT_TRUE(QDir(dir.path()).rmdir(QString::fromLatin1(zdb::Database::FileName) + "-wal"));
    // The same object must be usable again once the obstacle is gone, with the table made earlier
    // still there.
    db.open(dir.path());
    EXPECT_TRUE(db.tableExists("Zapasy"));
}

TEST_F(DbTest, ReadOnlyFileSaysItCannotBeWritten)
{
    db.ensureTable(matchesDef());
    db.close();
    QFile::setPermissions(db.filePath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // Permissions do not bind every user, root for one; the open would then succeed and prove
    // nothing.
    if (QFileInfo(db.filePath()).isWritable())
        GTEST_SKIP() << "the file stays writable for this user";
    try {
        db.open(dir.path());
        ADD_FAILURE() << "opened a read-only file";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::ReadOnly);
        EXPECT_TRUE(e.message().contains("zapisovat")) << e.message().toStdString();
    }
    EXPECT_FALSE(db.isOpen());
}

TEST_F(DbTest, TextWithTwoStatementsIsRefusedWhole)
{
    db.ensureTable(matchesDef());
    Table t(&db, "Zapasy");
    t.open();
    addMatch(t, 1, 1, 1, 2, 10);
    addMatch(t, 2, 1, 1, 2, 11);
    zdb::Query q(&db);
    q.setSql("DELETE FROM Zapasy WHERE Kod = 1; DELETE FROM Zapasy WHERE Kod = 2");
    // The refusal has to come before the first statement runs: had either text been carried out in
    // part, the count below would be 1 or 0 instead of 2.
    EXPECT_THROW(q.execSQL(), DbError);
    EXPECT_THROW(db.exec("DELETE FROM Zapasy; SELECT 1"), DbError);
    EXPECT_EQ(t.recordCount(), 2);
    // A closing semicolon, a comment and a newline do not make a second statement, so this runs
    // and reports its one deleted row.
    q.setSql("DELETE FROM Zapasy WHERE Kod = 1; -- the first only\n");
    EXPECT_EQ(q.execSQL(), 1);
    EXPECT_EQ(t.recordCount(), 1);
}

TEST_F(DbTest, TableCopiedFromAnotherDatabaseInsideATransaction)
{
    db.ensureTable(matchesDef());
    Table t(&db, "Zapasy");
    t.open();
    addMatch(t, 1, 1, 5, 9, 10);
    addMatch(t, 2, 1, 6, 9, 20);
    QTemporaryDir other;
    // Declared after its folder, so the database is destroyed before the folder is removed.
    zdb::Database target(other.path());
    {
        zdb::Transaction tx(target);
        target.copyTableFrom(db, "Zapasy", "Kopie");
        target.copyTableFrom(db, "Zapasy", "Kopie2");
        tx.commit();
    }
    {
        zdb::Transaction tx(target);
        target.copyTableFrom(db, "Zapasy", "Zahozena");
    }  // rolled back
    // One entry means only the main database is left: the source must not stay attached after
    // either the commit or the rollback.
    EXPECT_EQ(target.scalar("SELECT count(*) FROM pragma_database_list").toInt(), 1);
    EXPECT_FALSE(target.tableExists("Zahozena"));
    Table c(&target, "Kopie2");
    c.setIndexName("IDom");
    c.open();
    // On IDom the home teams 5 and 6 put Kod 1 before Kod 2.
    EXPECT_EQ(walk(c), (std::vector<int>{1, 2}));
    EXPECT_EQ(target.scalar("SELECT count(*) FROM Kopie").toInt(), 2);
}
