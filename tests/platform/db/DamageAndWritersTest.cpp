// A damaged file is told once and never written again, a writer waits for another connection's
// writer (up to the busy timeout) instead of failing at once, a full file keeps everything
// committed before, and a backup is checked as it is written.
#include "DbTestSupport.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <chrono>
#include <thread>

using zdb::DbError;
using zdb::Table;

namespace {

// What the layer told of damage.
struct DamageLog {
    // Counts the reports, so that a second one for the same file shows up; the strings below keep
    // just the latest.
    int calls = 0;
    QString file, detail;
    void attach(zdb::Database& db)
    {
        db.onDamaged = [this](const QString& f, const QString& d) {
            ++calls;
            file = f;
            detail = d;
        };
    }
};

// The message a user reads: the file named, no statement text.
void expectUsersMessage(const DbError& e, const QString& file, const char* what)
{
    // Paths are compared in the platform's own notation, the form the message uses. The second
    // argument names the failing case in the test output.
    EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(file))) << what << ": " << e.message().toStdString();
    for (const char* sql : {"INSERT", "COMMIT", "BEGIN", "UPDATE"})
        EXPECT_FALSE(e.message().contains(QLatin1String(sql))) << what << ": " << e.message().toStdString();
}

// Fixture for tests on a damaged file. After damageFile() the connection is closed and the test
// opens it again itself, usually with a log attached first. The bytes kept in damaged are compared
// with the file at the end, which shows up even a single changed byte.
class DamageTest : public DbTest {
protected:
    // 3000 committed matches; then, with the database closed, two interior pages overwritten:
    // the schema still reads and the file still opens.
    void damageFile()
    {
        fill(3000);
        path = db.filePath();
        // Closed before the overwrite, so the connection neither holds old pages nor writes over
        // the damage later.
        db.close();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Requires more than 40 pages of 4096 bytes, which puts the middle well away from the
        // schema at the start.
        ASSERT_GT(f.size(), 40 * 4096);
        // Dividing and multiplying by 4096 rounds down to a page start: a file of 49 pages has
        // 200704 bytes, half is 100352, and the write begins at 98304, page 24 counted from 0. The
        // 8192 bytes then cover exactly two pages.
        f.seek(f.size() / 2 / 4096 * 4096);
        f.write(QByteArray(8192, '\x5a'));
        f.close();
        damaged = readAll(path);
    }
    void fill(int rows)
    {
        db.ensureTable(matchesDef());
        Table t(&db, "Zapasy");
        t.open();
        // One transaction for the whole loop, so the rows are committed together or not at all.
        zdb::Transaction tx(db);
        for (int k = 1; k <= rows; ++k)
            addMatch(t, k, k % 5, k % 13, 1, 100 + k);
        tx.commit();
    }
    QString path;
    QByteArray damaged;
};

}  // namespace

TEST_F(DamageTest, QuickCheckFindsWhatOpeningDoesNotAndNothingIsWrittenAfter)
{
    damageFile();
    DamageLog log;
    log.attach(db);
    db.open(dir.path());
    // Opening does not read the overwritten pages, so the damage is unknown until the check reads
    // them.
    EXPECT_FALSE(db.damaged());
    EXPECT_FALSE(db.quickCheck().isEmpty());
    EXPECT_TRUE(db.damaged());
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(log.file, path);
    EXPECT_FALSE(log.detail.isEmpty());

    // One entry for each route by which a write can reach the file. The statements are valid on a
    // sound file, so a refusal comes from the known damage.
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"local SQL", [&] { db.exec(QStringLiteral("UPDATE Zapasy SET Soutez = 9 WHERE Kod = 1")); }},
        {"cursor", [&] {
             Table t(&db, "Zapasy");
             t.open();
             addMatch(t, 9001, 1, 1, 2, 3);
         }},
        {"transaction", [&] {
             zdb::Transaction tx(db);
             db.exec(QStringLiteral("DELETE FROM Zapasy WHERE Kod < 10"));
             tx.commit();
         }},
        {"new table", [&] { db.exec(QStringLiteral("CREATE TABLE Nova (x)")); }},
    };
    for (const auto& [what, write] : writes) {
        try {
            write();
            // ADD_FAILURE records the failure without throwing, so the handler below does not
            // swallow it.
            ADD_FAILURE() << what << " was written";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::NotADatabase) << what;
            expectUsersMessage(e, path, what);
        }
        // The refused write must not leave a transaction open, or the next case would start inside
        // it.
        EXPECT_FALSE(db.inTransaction()) << what;
    }
    EXPECT_EQ(log.calls, 1);  // told once, whatever came after
    // Closing comes before the comparison, so that anything written on closing would be caught
    // too.
    db.close();
    EXPECT_EQ(readAll(path), damaged);
}

TEST_F(DamageTest, DamageMetByAnyStatementIsToldOnceAndStopsTheWrites)
{
    damageFile();
    DamageLog log;
    log.attach(db);
    db.open(dir.path());
    Table t(&db, "Zapasy");
    t.setIndexName("IDom");
    int errors = 0;
    // Which index or table pages were hit depends on the file's layout, so the table is walked in
    // several orders, the last without an index. Not each of them has to fail.
    for (const char* index : {"IDom", "ISoutez", "IDatumDesc", ""}) {
        try {
            t.setIndexName(QString::fromLatin1(index));
            t.open();
            for (t.first(); !t.eof(); t.next()) {
            }
            // Summing a column makes SQLite read values, which a plain walk along an index may not
            // need for the whole table.
            db.scalar(QStringLiteral("SELECT sum(Hoste) FROM Zapasy"));
        } catch (const DbError& e) {
            ++errors;
            EXPECT_EQ(e.kind(), DbError::NotADatabase);
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path))) << e.message().toStdString();
        }
        t.close();
    }
    // Without a single error the damage was never met and the checks below would prove nothing,
    // hence ASSERT.
    ASSERT_GT(errors, 0);
    EXPECT_TRUE(db.damaged());
    EXPECT_EQ(log.calls, 1);
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO Zapasy (Kod) VALUES (99999)")), DbError);
    db.close();
    EXPECT_EQ(readAll(path), damaged);
}

TEST_F(DamageTest, ASoundFileStaysWritableAndItsBackupPassesTheCheck)
{
    fill(500);
    // An empty text is the answer for a sound file; otherwise it holds what was found.
    EXPECT_EQ(db.quickCheck(), QString());
    EXPECT_FALSE(db.damaged());
    QTemporaryDir target;
    const QString copy = target.filePath(QStringLiteral("zondal.sqlite"));
    db.backupTo(copy);
    // The copy is opened as a database of its own, by its folder.
    zdb::Database b(target.path());
    EXPECT_EQ(b.quickCheck(), QString());
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Zapasy")).toInt(), 500);
    // Written after the check and the backup, to show that neither closes the file to writes: 500
    // less one is 499.
    db.exec(QStringLiteral("DELETE FROM Zapasy WHERE Kod = 1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Zapasy")).toInt(), 499);
}

TEST_F(DamageTest, BackupOfADamagedFileIsRefusedNamingTheCause)
{
    damageFile();
    DamageLog log;
    log.attach(db);
    // No quickCheck() is called here, so it is the backup itself that has to discover the damage,
    // mark the connection and report it once.
    db.open(dir.path());
    QTemporaryDir target;
    const QString copy = target.filePath(QStringLiteral("zondal.sqlite"));
    try {
        db.backupTo(copy);
        ADD_FAILURE() << "backed up";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("poškozena"))) << e.message().toStdString();
        // The message names both files, the target that was not made and the source that is the
        // cause.
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(copy))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path))) << e.message().toStdString();
    }
    // A copy that failed its check must not stay behind, where it could be taken for a good
    // backup.
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(db.damaged());
    EXPECT_EQ(log.calls, 1);
    // A connection that was never opened has nothing to back up and throws as well.
    zdb::Database closed;
    EXPECT_THROW(closed.backupTo(copy), DbError);
}

TEST_F(DamageTest, AFullFileKeepsWhatWasCommittedAndSaysSoInTheUsersWords)
{
    fill(200);
    const qint64 pages = db.scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
    // Lets the file grow by four pages at most, far too little for the ten thousand rows below.
    // This brings on a full file without filling the disk.
    db.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 4));
    Table t(&db, "Zapasy");
    t.open();
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"transaction", [&] {
             zdb::Transaction tx(db);
             for (int k = 10000; k < 20000; ++k)
                 addMatch(t, k, 7, 7, 7, k);
             tx.commit();
         }},
        {"local SQL", [&] {
             // The recursion yields 10001 rows, 30000 to 40000, in one statement, so here a single
             // INSERT has to be undone and not a series of posts.
             db.exec(QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 30000 UNION ALL SELECT k + 1 FROM n WHERE k < 40000) "
                                    "INSERT INTO Zapasy (Kod, Soutez, Poznamka) SELECT k, 8, 'plno' FROM n"));
         }},
    };
    for (const auto& [what, write] : writes) {
        try {
            write();
            ADD_FAILURE() << what << " fitted";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Full) << what;
            EXPECT_TRUE(e.stopsRun());
            expectUsersMessage(e, db.filePath(), what);
            EXPECT_TRUE(e.message().contains(QStringLiteral("MB"))) << e.message().toStdString();
        }
        EXPECT_FALSE(db.inTransaction());
        // The failed post can leave the cursor in its unfinished append, whereas the SQL case does
        // not touch the cursor.
        if (t.editing())
            t.cancel();
        // Rows that still fitted before the limit was reached must be gone too; the second count
        // shows that the 200 left are the original ones.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Zapasy")).toInt(), 200) << what;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Zapasy WHERE Kod BETWEEN 1 AND 200")).toInt(), 200);
    }
    // With room again the same work goes through.
    db.exec(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    {
        zdb::Transaction tx(db);
        for (int k = 10000; k < 10100; ++k)
            addMatch(t, k, 7, 7, 7, k);
        tx.commit();
    }
    // 200 rows from the start and 100 added now; none of the failed attempts has come back.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Zapasy")).toInt(), 300);
    EXPECT_EQ(db.quickCheck(), QString());

    // One byte over 5 MB must be announced as 6 MB: rounding down would ask the user for too
    // little room.
    const QString full = zdb::diskFullMessage(dir.path(), 5 * 1024 * 1024 + 1);
    EXPECT_TRUE(full.contains(QDir::toNativeSeparators(dir.path())));
    EXPECT_TRUE(full.contains(QStringLiteral("alespoň 6 MB"))) << full.toStdString();
}

TEST_F(DbTest, AWriterWaitsForTheOtherConnectionsWriter)
{
    db.ensureTable(matchesDef());
    // Longer than the other writer holds its lock (tests run with a short default).
    db.setBusyTimeout(5000);
    // Set once the insert has run, and so once the other connection holds the write lock. Starting
    // earlier could let this thread get the lock first.
    std::atomic<bool> holding{false};
    std::thread other([&] {
        zdb::Database second(dir.path());
        zdb::Transaction tx(second);
        second.exec(QStringLiteral("INSERT INTO Zapasy (Kod, Soutez) VALUES (1, 1)"));
        holding = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tx.commit();
    });
    while (!holding)
        std::this_thread::yield();
    // Reads first, writes later: the write lock is taken (and waited for) at the start.
    {
        // The count waits for the other commit and finds 1, so the new key is 1 + 2 = 3. Had the
        // lock been taken only at the insert, the count could have been 0 and the key 2.
        zdb::Transaction tx(db);
        const int before = db.scalar(QStringLiteral("SELECT count(*) FROM Zapasy")).toInt();
        db.exec(QStringLiteral("INSERT INTO Zapasy (Kod, Soutez) VALUES (?, 2)"), {before + 2});
        tx.commit();
    }
    // Joined before the result is read; destroying a thread that is still joinable would end the
    // program.
    other.join();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Kod) FROM (SELECT Kod FROM Zapasy ORDER BY Kod)")).toString(),
              QStringLiteral("1,3"));
}

TEST_F(DbTest, AWriterStillBusyAfterTheTimeoutIsToldAndWritesNothing)
{
    db.ensureTable(matchesDef());
    // Short, because the other writer does not let go before the attempt is over and the whole
    // timeout is waited out.
    db.setBusyTimeout(50);
    EXPECT_EQ(db.busyTimeout(), 50);
    zdb::Database second(dir.path());
    // Left open across the attempt below, so its insert keeps the write lock.
    second.begin();
    second.exec(QStringLiteral("INSERT INTO Zapasy (Kod, Soutez) VALUES (1, 1)"));
    try {
        zdb::Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO Zapasy (Kod, Soutez) VALUES (2, 2)"));
        tx.commit();
        ADD_FAILURE() << "written past another writer";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Busy);
        EXPECT_TRUE(e.stopsRun());
        expectUsersMessage(e, db.filePath(), "busy");
    }
    EXPECT_FALSE(db.inTransaction());
    // The connection that held the lock is unaffected and can still commit; its row is the single
    // one in the table.
    second.commit();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Kod) FROM Zapasy")).toString(), QStringLiteral("1"));
}

// A reading transaction keeps one snapshot and holds no write lock: another connection writes
// (with a timeout too short to wait for one) and the reader still sees what it saw first.
TEST_F(DbTest, AReaderHoldsNoWriteLockAndKeepsItsSnapshot)
{
    db.ensureTable(matchesDef());
    db.exec(QStringLiteral("INSERT INTO Zapasy (Kod, Soutez) VALUES (1, 1)"));
    zdb::Transaction cteni(db, zdb::Transaction::Read);
    // This first read fixes the snapshot; in SQLite beginning a deferred transaction does not do
    // so yet.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Zapasy")).toInt(), 1);
    {
        zdb::Database second(dir.path());
        // With 50 ms to wait, a write lock held by the reader would end in a Busy error instead of
        // a quiet delay.
        second.setBusyTimeout(50);
        zdb::Transaction tx(second);
        second.exec(QStringLiteral("INSERT INTO Zapasy (Kod, Soutez) VALUES (2, 2)"));
        tx.commit();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Zapasy")).toInt(), 1);
    // Ending the read transaction lets go of the snapshot, so the next count sees the second row.
    cteni.commit();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Zapasy")).toInt(), 2);
}

TEST_F(DbTest, BusyTimeoutIsASettingOfTheLayer)
{
    const int saved = zdb::Database::defaultBusyTimeout();
    EXPECT_EQ(db.busyTimeout(), saved);
    zdb::Database::setDefaultBusyTimeout(120);
    // Takes the default in force when it is made, 120. The connection that existed before keeps
    // its own value.
    zdb::Database other(dir.path());
    // Put back at once, since the default is shared by the whole process and would carry over into
    // later tests.
    zdb::Database::setDefaultBusyTimeout(saved);
    EXPECT_EQ(other.busyTimeout(), 120);
    EXPECT_EQ(db.busyTimeout(), saved);
}
