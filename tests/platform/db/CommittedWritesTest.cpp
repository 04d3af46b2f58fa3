// The tables a connection's committed writes touched, as the announcements of changes read
// them: every way of writing reports its table once it is committed, a rollback nothing.
#include "DbTestSupport.h"
#include "platform/db/BlockWriter.h"
#include "platform/db/Query.h"

#include <QSet>

#include <functional>

namespace {

// Registers a watcher on the connection, writes in many ways and compares the tables reported with
// those expected. The watcher's callback adds names to a set and counts its calls; taken() hands
// the set out sorted and empties it, so each look covers the writes since the one before. The
// callback works on this fixture's own members, which is why the watch ends in TearDown, before
// they are destroyed.
class CommittedWritesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.ensureTable(matchesDef());
        zdb::TableDef d;
        d.name = QStringLiteral("Kursy");
        d.columns = {{QStringLiteral("Kod"), zdb::FieldType::Long, 0}, {QStringLiteral("K1"), zdb::FieldType::Number, 0}};
        d.primaryKey = {QStringLiteral("Kod")};
        db.ensureTable(d);
        // Registered after both tables are made, so their creation does not count as a reported
        // write.
        db.watchWrites([this](const QStringList& tables) {
            ++calls;
            for (const QString& t : tables)
                committed.insert(t);
        });
    }
    void TearDown() override { db.unwatchWrites(); }

    // The tables reported committed since the last look.
    QStringList taken()
    {
        // A set has no fixed order, hence the sort before comparing. It also folds repeated
        // reports of one table into one; the number of reports is seen in calls, which is not
        // reset here.
        QStringList r = QStringList(committed.values());
        committed.clear();
        r.sort();
        return r;
    }

    int calls = 0;
    QSet<QString> committed;
};

}  // namespace

TEST_F(CommittedWritesTest, EveryWayOfWritingReportsItsTable)
{
    zdb::Table t(&db, "Zapasy");
    t.open();
    addMatch(t, 1, 1, 10, 20, 1000);
    addMatch(t, 2, 1, 11, 21, 1001);
    // Drops the reports of the two rows just added, so the first case starts from nothing.
    taken();
    struct Case {
        const char* what;
        std::function<void()> write;
        QStringList tables;
    };
    // The cases run in order on the same data, and later ones need rows of earlier ones. Expected
    // names are lower case although the statements write Kursy and Zapasy.
    const Case cases[] = {
        {"a cursor's post", [&] { t.first(); t.edit(); t.field("Hoste").setInt(22); ASSERT_TRUE(t.post()); },
         {QStringLiteral("zapasy")}},
        {"a cursor's delete", [&] { t.last(); t.remove(); }, {QStringLiteral("zapasy")}},
        {"statements of two tables", [&] {
             db.exec(QStringLiteral("INSERT INTO Kursy (Kod, K1) VALUES (1, 1.5)"));
             db.exec(QStringLiteral("UPDATE Zapasy SET Hoste = 23"));
         }, {QStringLiteral("kursy"), QStringLiteral("zapasy")}},
        {"rows written in blocks", [&] {
             zdb::BlockWriter w(db, "INSERT INTO Kursy (Kod, K1) VALUES ", 2, QString(), 10);
             // Adds 28 rows, keys 2 to 29, as key 1 was taken by the case before.
             for (int k = 2; k < 30; ++k) {
                 w.addInt(k).addFloat(2.0);
                 w.endRow();
             }
             w.flush();
         }, {QStringLiteral("kursy")}},
        {"a table emptied", [&] { db.emptyTable(QStringLiteral("Kursy")); }, {QStringLiteral("kursy")}},
        {"local SQL emptying a table at once", [&] {
             // Here the report is "*" and not the table's name, so whoever reads the reports must
             // be ready for it.
             zdb::Query q(&db);
             q.setSql(QStringLiteral("DELETE FROM Zapasy"));
             q.execSQL();
         }, {QStringLiteral("*")}},
        {"a read", [&] { db.scalar(QStringLiteral("SELECT COUNT(*) FROM Zapasy")); }, {}},
        {"a statement that changes no row", [&] { db.exec(QStringLiteral("DELETE FROM Kursy WHERE Kod = 99")); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls = 0;
        c.write();
        EXPECT_EQ(taken(), c.tables);
        // Catches a callback made with an empty list, which the set of names alone would not show.
        EXPECT_EQ(calls > 0, !c.tables.isEmpty());
    }
}

TEST_F(CommittedWritesTest, ATransactionReportsAtItsCommitAndARollbackNothing)
{
    zdb::Table t(&db, "Zapasy");
    t.open();
    {
        zdb::Transaction tx(db);
        addMatch(t, 1, 1, 10, 20, 1000);
        db.exec(QStringLiteral("INSERT INTO Kursy (Kod, K1) VALUES (1, 1.5)"));
        // Inside the transaction the callback is not run at all, not even for the statement that
        // has already finished.
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(taken().isEmpty());
        tx.commit();
    }
    // Two tables written in one transaction arrive in a single call.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(taken(), (QStringList{QStringLiteral("kursy"), QStringLiteral("zapasy")}));

    calls = 0;
    {
        zdb::Transaction tx(db);
        addMatch(t, 2, 1, 11, 21, 1001);
    }  // rolled back
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(taken().isEmpty());
    // The next write of the same table after the rollback is reported again.
    db.exec(QStringLiteral("UPDATE Zapasy SET Hoste = 30"));
    // The first match was committed above, so the update does change a row; a statement that
    // changes none would report nothing.
    EXPECT_EQ(taken(), QStringList{QStringLiteral("zapasy")});
}

TEST_F(CommittedWritesTest, TheWatchOutlivesReopeningAndEndsWhenUnwatched)
{
    db.close();
    db.open(dir.path());
    db.exec(QStringLiteral("INSERT INTO Kursy (Kod, K1) VALUES (5, 1.5)"));
    EXPECT_EQ(taken(), QStringList{QStringLiteral("kursy")});
    // TearDown ends the watch a second time, so ending it twice has to be harmless.
    db.unwatchWrites();
    db.exec(QStringLiteral("INSERT INTO Kursy (Kod, K1) VALUES (6, 1.5)"));
    EXPECT_TRUE(taken().isEmpty());
    // One call for key 5, none for the reopening and none for key 6.
    EXPECT_EQ(calls, 1);
}
