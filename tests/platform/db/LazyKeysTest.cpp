// A long walk reads a row's id, or its index fields where they identify it, or neither where a
// unique key is among the fields it reads; what it left out is read when a step or an edit needs
// it. Whatever happens to the table meanwhile (rows deleted or added by another
// cursor, by SQL through the layer, or past it), edits land in the row they were made on, walks
// neither repeat nor skip rows, and a row that went is reported as gone.
#include "DbTestSupport.h"

#include <sqlite3.h>

#include <algorithm>

using zdb::DbError;
using zdb::Table;

namespace {

// Each test runs on two tables. On one, Kod alone is the primary key, so walks that read it read
// nothing else. On the other, the primary key is (Kod, Poznamka) and ISoutez is unique, so they
// read the row ids, or the order fields where those identify a row.
class LazyKeysTest : public DbTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        zdb::TableDef def = matchesDef();
        if (!GetParam()) {
            def.primaryKey = {QStringLiteral("Kod"), QStringLiteral("Poznamka")};
            for (zdb::IndexDef& idx : def.indexes)
                idx.unique = idx.name == QStringLiteral("ISoutez");
        }
        db.ensureTable(def);
        Table w(&db, "Zapasy");
        w.open();
        zdb::Transaction tx(db);
        // Index ISoutez (Soutez, Datum, then Kod): Kod k is the k-th row in its order.
        for (int k = 1; k <= Rows; ++k)
            addMatch(w, k, 1 + (k - 1) / 50, 100 + k, 200 + k, 1000 + k);
        tx.commit();
    }

    // A walk on ISoutez that has read only Kod and stands on the row with Kod `at`, which lies
    // inside a read-ahead batch.
    void walkTo(Table& t, int at)
    {
        t.setIndexName("ISoutez");
        t.open();
        t.first();
        ASSERT_EQ(t.field("Kod").asInt(), 1);
        while (!t.eof() && t.field("Kod").asInt() < at)
            t.next();
        ASSERT_EQ(t.field("Kod").asInt(), at);
    }

    int hoste(int kod)
    {
        return db.scalar(QStringLiteral("SELECT Hoste FROM Zapasy WHERE Kod = ?"), {kod}).toInt();
    }

    void rawSql(const char* sql)
    {
        rawStep(sql);
        db.touch(QStringLiteral("Zapasy"));
    }

    // A write past the layer that does not mark the table changed.
    void rawStep(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.handle(), sql, -1, &st, nullptr), SQLITE_OK);
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        ASSERT_EQ(rc, SQLITE_DONE);
    }

    static std::vector<int> rest(Table& t)
    {
        std::vector<int> r;
        for (t.next(); !t.eof(); t.next())
            r.push_back(t.field("Kod").asInt());
        return r;
    }

    static std::vector<int> range(int from, int to, int without = 0)
    {
        std::vector<int> r;
        for (int k = from; k <= to; ++k)
            if (k != without)
                r.push_back(k);
        return r;
    }

    static constexpr int Rows = 300;  // several batches
};

}  // namespace

// The row deleted by another cursor, or by SQL through the layer, while the walk stands on it:
// the walk goes on with the row after it, and an edit of it is refused without touching another.
TEST_P(LazyKeysTest, RowDeletedUnderTheCursorThroughTheLayer)
{
    for (const bool bySql : {false, true}) {
        SCOPED_TRACE(bySql ? "by SQL" : "by a cursor");
        Table t(&db, "Zapasy");
        walkTo(t, bySql ? 70 : 40);
        const int at = t.field("Kod").asInt();
        if (bySql) {
            db.exec(QStringLiteral("DELETE FROM Zapasy WHERE Kod = ?"), {at});
        } else {
            Table o(&db, "Zapasy");
            o.open();
            ASSERT_TRUE(o.findKey({at}));
            o.remove();
        }
        EXPECT_THROW(t.edit(), DbError);
        EXPECT_EQ(t.state(), Table::State::Browse);
        EXPECT_EQ(rest(t), range(at + 1, Rows));
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Zapasy")).toInt(), Rows - 2);
}

// Past the layer (raw SQL, then the table marked as changed), a deleted row is still noticed:
// the edit is refused and the walk goes on with the row now in its place.
TEST_P(LazyKeysTest, RowDeletedPastTheLayerIsReportedGone)
{
    Table t(&db, "Zapasy");
    walkTo(t, 40);
    t.field("Hoste");  // the walk reads Hoste from here on
    ASSERT_EQ(t.field("Hoste").asInt(), 240);
    t.next();
    t.next();  // a row inside the batch read from 40 on
    ASSERT_EQ(t.field("Kod").asInt(), 42);
    rawSql("DELETE FROM Zapasy WHERE Kod = 42");
    try {
        t.edit();
        ADD_FAILURE() << "edit of a deleted row";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::RecordDeleted);
    }
    EXPECT_EQ(rest(t), range(43, Rows));
    EXPECT_EQ(hoste(41), 241);
    EXPECT_EQ(hoste(43), 243);

    // A change past the layer in a column the walk does not read: the row is still found.
    Table u(&db, "Zapasy");
    walkTo(u, 90);
    rawSql("UPDATE Zapasy SET Poznamka = 'x' WHERE Kod = 90");
    u.edit();
    u.field("Hoste").setInt(7);
    ASSERT_TRUE(u.post());
    EXPECT_EQ(hoste(90), 7);
    EXPECT_EQ(hoste(89), 289);
    EXPECT_EQ(rest(u), range(91, Rows));

    // Deep in a long walk, where rows come with neither their ids nor their keys.
    Table w(&db, "Zapasy");
    walkTo(w, 200);
    rawSql("DELETE FROM Zapasy WHERE Kod = 200");
    EXPECT_THROW(w.edit(), DbError);
    EXPECT_EQ(rest(w), range(201, Rows));
}

// Rows added before and after the current row by another cursor: the walk goes on from its own row.
TEST_P(LazyKeysTest, RowsAddedBesideTheCursorKeepItsPlace)
{
    Table t(&db, "Zapasy");
    walkTo(t, 35);
    Table o(&db, "Zapasy");
    o.open();
    addMatch(o, 1001, 1, 0, 0, 1034.5);  // just before Kod 35 in the walk's order
    addMatch(o, 1002, 1, 0, 0, 1035.5);  // just after it
    t.edit();
    t.field("Hoste").setInt(5);
    ASSERT_TRUE(t.post());
    EXPECT_EQ(hoste(35), 5);
    EXPECT_EQ(hoste(34), 234);
    std::vector<int> expected{1002};
    const std::vector<int> after = range(36, Rows);
    expected.insert(expected.end(), after.begin(), after.end());
    EXPECT_EQ(rest(t), expected);
}

// A walk that edits every row, on its own cursor and beside a second cursor that edits the
// row the first one stands on; also over a range.
TEST_P(LazyKeysTest, EditsDuringWalksLandInTheirRows)
{
    {
        Table t(&db, "Zapasy");
        t.setIndexName("ISoutez");
        t.open();
        t.setRange({2}, {3});
        int n = 0;
        for (t.first(); !t.eof(); t.next(), ++n) {
            const int k = t.field("Kod").asInt();
            t.edit();
            t.field("Hoste").setInt(-k);
            ASSERT_TRUE(t.post());
        }
        EXPECT_EQ(n, 100);
    }
    {
        Table walker(&db, "Zapasy");
        walker.setIndexName("ISoutez");
        walker.open();
        Table editor(&db, "Zapasy");
        editor.open();
        int n = 0;
        for (walker.first(); !walker.eof(); walker.next(), ++n) {
            ASSERT_TRUE(editor.findKey({walker.field("Kod").asInt()}));
            editor.edit();
            editor.field("Domaci").setInt(editor.field("Domaci").asInt() + 1000);
            ASSERT_TRUE(editor.post());
        }
        EXPECT_EQ(n, Rows);
    }
    for (int k = 1; k <= Rows; ++k) {
        EXPECT_EQ(hoste(k), k > 50 && k <= 150 ? -k : 200 + k) << k;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Domaci FROM Zapasy WHERE Kod = ?"), {k}).toInt(), 1100 + k) << k;
    }
}

// The row id, a bookmark by it, a search from the row and a change of index all find the row
// a lazy walk stands on.
TEST_P(LazyKeysTest, RowIdBookmarksSearchesAndIndexChangeFindTheRow)
{
    Table t(&db, "Zapasy");
    walkTo(t, 77);
    const qint64 id = t.rowId();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Kod FROM Zapasy WHERE rowid = ?"), {id}).toInt(), 77);

    t.next();
    t.next();
    ASSERT_TRUE(t.gotoRowId(id));
    EXPECT_EQ(t.field("Kod").asInt(), 77);
    EXPECT_EQ(t.field("Soutez").asInt(), 2);  // an index field first read here

    // A failed search leaves the cursor on its row and the walk goes on from it.
    EXPECT_FALSE(t.findKey({99, 1.0}));
    EXPECT_EQ(t.field("Kod").asInt(), 77);
    t.next();
    EXPECT_EQ(t.field("Kod").asInt(), 78);

    // Locate on a non-key field, then a change of index keeps the row.
    ASSERT_TRUE(t.locate("Hoste", {333}));
    EXPECT_EQ(t.field("Kod").asInt(), 133);
    t.setIndexName("IDom");
    EXPECT_EQ(t.field("Kod").asInt(), 133);
    t.prior();
    EXPECT_EQ(t.field("Kod").asInt(), 132);

    // Changing the index while on a lazily read row of a walk.
    Table u(&db, "Zapasy");
    walkTo(u, 120);
    u.setIndexName("IDatumDesc");  // descending dates: the next row is Kod 119
    EXPECT_EQ(u.field("Kod").asInt(), 120);
    u.next();
    EXPECT_EQ(u.field("Kod").asInt(), 119);
    u.refresh();
    EXPECT_EQ(u.field("Kod").asInt(), 119);
    EXPECT_EQ(u.rowId(), db.scalar(QStringLiteral("SELECT rowid FROM Zapasy WHERE Kod = 119")).toLongLong());
}

// Walking back and forth, and removing rows on the walking cursor.
TEST_P(LazyKeysTest, DirectionChangesAndRemovalsOnTheWalkingCursor)
{
    Table t(&db, "Zapasy");
    walkTo(t, 60);
    t.prior();
    EXPECT_EQ(t.field("Kod").asInt(), 59);
    t.next();
    t.next();
    EXPECT_EQ(t.field("Kod").asInt(), 61);

    int removed = 0;
    for (t.first(); !t.eof();) {
        if (t.field("Kod").asInt() % 3 == 0) {
            t.remove();
            ++removed;
        } else {
            t.next();
        }
    }
    EXPECT_EQ(removed, Rows / 3);
    t.setIndexName("");
    std::vector<int> left;
    for (int k = 1; k <= Rows; ++k)
        if (k % 3 != 0)
            left.push_back(k);
    EXPECT_EQ(walk(t), left);
}

// Keys with nulls in a unique order, or in a unique key the walk reads, may repeat: steps go by
// row ids, so no row is skipped or repeated and an edit lands in its own row. Rows are told apart
// by Hoste (200 + Kod). Walked backwards, the nulls come last, in a long batch that would
// otherwise leave the row ids out.
TEST_P(LazyKeysTest, RepeatedNullKeysAreWalkedAndEditedOneByOne)
{
    const struct {
        const char* index;
        const char* nulls;
        bool backward;
        bool readKod;
    } cases[] = {  // the nulls stay from one case to the next
        {"ISoutez", "UPDATE Zapasy SET Soutez = NULL, Datum = NULL WHERE Kod BETWEEN 20 AND 29", false, false},
        {"", "UPDATE Zapasy SET Kod = NULL WHERE Kod BETWEEN 20 AND 29", false, false},  // the primary key itself
        {"", "UPDATE Zapasy SET Kod = NULL WHERE Kod BETWEEN 20 AND 29", true, false},
        {"ISoutez", "UPDATE Zapasy SET Kod = NULL WHERE Kod BETWEEN 20 AND 29", true, true},  // Kod read too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nulls);
        SCOPED_TRACE(c.backward ? "backward" : "forward");
        db.exec(QString::fromLatin1(c.nulls));
        Table t(&db, "Zapasy");
        t.setIndexName(QString::fromLatin1(c.index));
        t.open();
        std::vector<int> seen;
        auto start = [&] { c.backward ? t.last() : t.first(); };
        auto step = [&] { c.backward ? t.prior() : t.next(); };
        auto done = [&] { return c.backward ? t.bof() : t.eof(); };
        for (start(); !done(); step()) {
            if (c.readKod)
                t.field("Kod").asInt();
            const int h = t.field("Hoste").asInt();
            seen.push_back(h - 200);
            if (h == 225) {
                t.edit();
                t.field("Domaci").setInt(-1);
                ASSERT_TRUE(t.post());
            }
        }
        std::vector<int> expected = range(20, 29);
        for (int k = 1; k <= Rows; ++k)
            if (k < 20 || k > 29)
                expected.push_back(k);
        if (c.backward)
            std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Zapasy WHERE Domaci = -1")).toInt(), 1);
        auto domaci = [&](int h) {
            return db.scalar(QStringLiteral("SELECT Domaci FROM Zapasy WHERE Hoste = ?"), {h}).toInt();
        };
        EXPECT_EQ(domaci(225), -1);
        EXPECT_EQ(domaci(224), 124);
        EXPECT_EQ(domaci(226), 126);
        db.exec(QStringLiteral("UPDATE Zapasy SET Domaci = Hoste - 100"));
    }
}

// Rows inserted and deleted past the layer before the current row, with the table marked as
// changed or not: an edit of the current row writes that row and no other, and is not refused.
TEST_P(LazyKeysTest, RawWritesBeforeTheCurrentRowLeaveEditsInTheirRow)
{
    for (const bool touched : {false, true}) {
        SCOPED_TRACE(touched ? "marked changed" : "not marked");
        Table t(&db, "Zapasy");
        walkTo(t, touched ? 140 : 40);
        const int at = t.field("Kod").asInt();
        const QByteArray insert = QStringLiteral("INSERT INTO Zapasy (Kod, Soutez, Domaci, Hoste, Datum) "
                                                 "VALUES (%1, %2, 0, 0, %3)")
                                      .arg(2000 + at)
                                      .arg(1 + (at - 1) / 50)
                                      .arg(1000 + at - 5.5)
                                      .toLatin1();
        const QByteArray remove = QStringLiteral("DELETE FROM Zapasy WHERE Kod = %1").arg(at - 3).toLatin1();
        if (touched) {
            rawSql(insert.constData());
            rawSql(remove.constData());
        } else {
            rawStep(insert.constData());
            rawStep(remove.constData());
        }
        ASSERT_NO_THROW(t.edit());
        t.field("Hoste").setInt(-1);
        ASSERT_TRUE(t.post());
        EXPECT_EQ(hoste(at), -1);
        for (int k : {at - 6, at - 5, at - 4, at - 2, at - 1, at + 1})
            EXPECT_EQ(hoste(k), 200 + k) << k;
        EXPECT_EQ(hoste(2000 + at), 0);
        EXPECT_EQ(rest(t), range(at + 1, Rows));
        db.exec(QStringLiteral("DELETE FROM Zapasy WHERE Kod = ?"), {2000 + at});
    }
}

// Long walks that leave the row id out (reading the order fields, or on the table where Kod is
// unique nothing but the fields asked for): the row is found by its key when an edit or the row
// id needs it, also after its key was given to another row by a write through the layer or past
// it, or by a transaction rolled back after the row was read.
class KeyedRowsTest : public LazyKeysTest {
protected:
    // Kod and Datum read, so the rows of the third batch on (Kod 81 onwards) come without ids.
    void walkKeyedTo(Table& t, int at)
    {
        t.setIndexName("ISoutez");
        t.open();
        for (t.first(); !t.eof() && t.field("Kod").asInt() < at; t.next())
            t.field("Datum").asFloat();
        ASSERT_EQ(t.field("Kod").asInt(), at);
    }

    qint64 idOf(int kod)
    {
        return db.scalar(QStringLiteral("SELECT rowid FROM Zapasy WHERE Kod = ?"), {kod}).toLongLong();
    }

    // Row `from` moves away to Kod 5000 (and a later date) and row `to` takes its whole key.
    void giveKeyAway(int from, int to, bool pastTheLayer)
    {
        const QString sql = QStringLiteral("UPDATE Zapasy SET Kod = 5000, Datum = 9000 WHERE Kod = %1; "
                                           "UPDATE Zapasy SET Kod = %1, Soutez = %3, Datum = %4 WHERE Kod = %2")
                                .arg(from)
                                .arg(to)
                                .arg(1 + (from - 1) / 50)
                                .arg(1000 + from);
        for (const QString& one : sql.split(QStringLiteral("; "))) {
            if (pastTheLayer)
                rawStep(one.toLatin1().constData());
            else
                db.exec(one);
        }
    }
};

TEST_P(KeyedRowsTest, EditsAndRowIdsFindTheRowByItsKey)
{
    Table t(&db, "Zapasy");
    walkKeyedTo(t, 200);
    EXPECT_EQ(t.rowId(), idOf(200));
    t.next();
    t.edit();
    t.field("Hoste").setInt(-1);
    ASSERT_TRUE(t.post());
    EXPECT_EQ(hoste(201), -1);
    EXPECT_EQ(hoste(200), 400);
    EXPECT_EQ(hoste(202), 402);
    EXPECT_EQ(rest(t), range(202, Rows));
}

TEST_P(KeyedRowsTest, KeyGivenToAnotherRowLeavesTheEditInItsOwnRow)
{
    for (const bool past : {false, true}) {
        SCOPED_TRACE(past ? "past the layer" : "through the layer");
        const int at = past ? 250 : 150;
        Table t(&db, "Zapasy");
        walkKeyedTo(t, at);
        const qint64 own = idOf(at);
        giveKeyAway(at, at + 1, past);
        EXPECT_EQ(t.rowId(), own);
        t.edit();
        EXPECT_EQ(t.field("Kod").asInt(), 5000);
        t.field("Hoste").setInt(-1);
        ASSERT_TRUE(t.post());
        EXPECT_EQ(hoste(5000), -1);
        EXPECT_EQ(hoste(at), 200 + at + 1);  // the row that took the key is untouched
        db.exec(QStringLiteral("DELETE FROM Zapasy WHERE Kod = 5000"));
    }
}

TEST_P(KeyedRowsTest, RollbackAfterTheRowWasReadKeepsTheCursorOnItsRow)
{
    Table t(&db, "Zapasy");
    qint64 taker = 0;
    {
        zdb::Transaction tx(db);
        giveKeyAway(180, 181, false);  // row 181 now holds the key of 180
        taker = idOf(180);
        walkKeyedTo(t, 180);
    }  // rolled back
    EXPECT_EQ(t.rowId(), taker);
    EXPECT_EQ(t.field("Kod").asInt(), 181);
    EXPECT_EQ(idOf(180), taker - 1);
}

INSTANTIATE_TEST_SUITE_P(Tables, LazyKeysTest, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "KodUnique" : "KodNotUnique"; });
INSTANTIATE_TEST_SUITE_P(Tables, KeyedRowsTest, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "KodUnique" : "KodNotUnique"; });
