// A walk reads its current row where the read-ahead batch holds it. The row must read the same
// as a record copied out of the file: after the batch is read anew or dropped, around new
// records that are cancelled, when a column is first asked for, and for every kind of value.
#include "DbTestSupport.h"

#include <sqlite3.h>

using zdb::FieldType;
using zdb::Table;

namespace {

class RowInBatchTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(addNotedMatches(Rows, 3));
    }

    void raw(const char* sql)
    {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(db.handle(), sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    }

    // Every field of the current row against the values row k was given.
    static void expectRow(Table& t, int k)
    {
        EXPECT_EQ(t.field("Kod").asInt(), k);
        EXPECT_EQ(t.field("Domaci").asInt64(), 100 + k);
        EXPECT_EQ(t.field("Hoste").asFloat(), 200 + k);
        EXPECT_EQ(t.field("Datum").asFloat(), 1000 + k);
        EXPECT_EQ(t.field("Poznamka").asBytes(), QStringLiteral("n%1").arg(k).toUtf8());
        EXPECT_EQ(t.field("Poznamka").asString(), QStringLiteral("n%1").arg(k));
        EXPECT_EQ(t.field("Kod").value().toInt(), k);
    }

    static constexpr int Rows = 300;  // several batches, the later ones long
};

}  // namespace

TEST_F(RowInBatchTest, EveryRowReadsItsOwnValuesAcrossBatchesBothWays)
{
    Table t(&db, "Zapasy");
    t.open();
    int k = 0;
    for (t.first(); !t.eof(); t.next())
        expectRow(t, ++k);
    EXPECT_EQ(k, Rows);
    // Standing after the end, the cursor still shows the last row.
    expectRow(t, Rows);
    for (t.last(); !t.bof(); t.prior())
        expectRow(t, k--);
    EXPECT_EQ(k, 0);
    expectRow(t, 1);
}

// The batch the row came from is read anew (a write elsewhere) or found empty (the rows after it
// deleted past the layer): the row stays as it was read.
TEST_F(RowInBatchTest, CurrentRowOutlivesItsBatch)
{
    Table t(&db, "Zapasy");
    t.open();
    Table other(&db, "Zapasy");
    other.open();
    t.first();
    for (int k = 1; k < 40; ++k)
        t.next();
    expectRow(t, 40);
    // Another cursor edits the row the walk stands on: the walk's row is the one it read until
    // it moves, and the next step reads on from its place.
    ASSERT_TRUE(other.findKey({40}));
    other.edit();
    other.field("Poznamka").setString(QStringLiteral("jiná"));
    ASSERT_TRUE(other.post());
    expectRow(t, 40);
    t.next();
    expectRow(t, 41);

    // Every row after the current one deleted past the layer: the step finds nothing and the
    // cursor keeps showing its row.
    raw("DELETE FROM Zapasy WHERE Kod > 41");
    db.touch("Zapasy");
    t.next();
    EXPECT_TRUE(t.eof());
    expectRow(t, 41);
}

TEST_F(RowInBatchTest, CancelledNewRecordGivesBackTheRowReadFromTheBatch)
{
    Table t(&db, "Zapasy");
    t.open();
    t.first();
    for (int k = 1; k < 25; ++k)
        t.next();
    expectRow(t, 25);
    t.append();
    t.field("Kod").setInt(999);
    t.field("Poznamka").setString(QStringLiteral("nový"));
    EXPECT_EQ(t.field("Kod").asInt(), 999);
    EXPECT_EQ(t.field("Poznamka").asString(), QStringLiteral("nový"));
    t.cancel();
    expectRow(t, 25);
    t.next();
    expectRow(t, 26);

    // An edit takes the row as read, and only the field set changes.
    t.edit();
    t.field("Hoste").setInt(5);
    ASSERT_TRUE(t.post());
    EXPECT_EQ(t.field("Hoste").asInt(), 5);
    EXPECT_EQ(t.field("Poznamka").asString(), QStringLiteral("n26"));
    t.next();
    expectRow(t, 27);
    Table check(&db, "Zapasy");
    check.open();
    ASSERT_TRUE(check.findKey({26}));
    EXPECT_EQ(check.field("Hoste").asInt(), 5);
    EXPECT_EQ(check.field("Domaci").asInt(), 126);
    EXPECT_EQ(check.field("Poznamka").asString(), QStringLiteral("n26"));
}

// Reading a column first in the middle of a batch changes what batches hold: the fields read
// before keep their values on this row and the next ones.
TEST_F(RowInBatchTest, ColumnAskedForMidBatchKeepsTheOthersRight)
{
    Table t(&db, "Zapasy");
    t.setIndexName("ISoutez");
    t.open();
    zdb::Field& kod = t.field("Kod");
    std::vector<int> seen;
    for (t.first(); !t.eof(); t.next()) {
        const int k = kod.asInt();
        seen.push_back(k);
        EXPECT_EQ(t.field("Soutez").asInt(), 1 + k % 3);
        if (seen.size() == 70) {
            EXPECT_EQ(t.field("Poznamka").asString(), QStringLiteral("n%1").arg(k));
            EXPECT_EQ(kod.asInt(), k);
            EXPECT_EQ(t.field("Hoste").asInt(), 200 + k);
        }
        if (seen.size() > 70)
            expectRow(t, k);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(Rows));
    std::vector<int> sorted = seen;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

// Values of every kind read in place agree with the same values read from an open edit (which
// reads the copied record), through every reader.
TEST_F(RowInBatchTest, ValuesOfEveryKindReadTheSameInPlaceAndFromTheRecord)
{
    zdb::TableDef d;
    d.name = QStringLiteral("Druhy");
    d.columns = {{QStringLiteral("Kod"), FieldType::Long, 0},
                 {QStringLiteral("Cislo"), FieldType::Long, 0},
                 {QStringLiteral("Realne"), FieldType::Number, 0},
                 {QStringLiteral("Text"), FieldType::Text, 20},
                 {QStringLiteral("Bajty"), FieldType::Bytes, 4}};
    d.primaryKey = {QStringLiteral("Kod")};
    db.ensureTable(d);
    // Stored past the layer, as SQLite keeps them: nulls, a float in an integer column (rounded
    // half to even when read as an integer), numbers as text, an empty blob.
    raw("INSERT INTO Druhy (Kod, Cislo, Realne, Text, Bajty) VALUES "
        "(1, NULL, NULL, NULL, NULL),"
        "(2, 7, 2.5, 'žluť', x'00ff'),"
        "(3, 2.5, 3, '42', x''),"
        "(4, 3.5, -1.25, ' 3,5 ', x'41'),"
        "(5, '12', '0.5', '', NULL)");
    Table t(&db, "Druhy");
    t.open();
    const char* names[] = {"Cislo", "Realne", "Text", "Bajty"};
    struct Read {
        bool isNull;
        int asInt;
        qint64 asInt64;
        double asFloat;
        bool asBool;
        QByteArray asBytes;
        QString asString;
        int firstByte;
    };
    auto read = [](zdb::Field& f) {
        return Read{f.isNull(), f.asInt(), f.asInt64(), f.asFloat(), f.asBool(), f.asBytes(), f.asString(), f.firstByte()};
    };
    int rows = 0;
    for (t.first(); !t.eof(); t.next(), ++rows) {
        std::vector<Read> inPlace;
        for (const char* n : names)
            inPlace.push_back(read(t.field(n)));
        t.edit();  // the readers now read the record being edited
        for (size_t i = 0; i < std::size(names); ++i) {
            SCOPED_TRACE(QStringLiteral("row %1 field %2").arg(t.field("Kod").asInt()).arg(names[i]).toStdString());
            const Read r = read(t.field(names[i]));
            EXPECT_EQ(inPlace[i].isNull, r.isNull);
            EXPECT_EQ(inPlace[i].asInt, r.asInt);
            EXPECT_EQ(inPlace[i].asInt64, r.asInt64);
            EXPECT_EQ(inPlace[i].asFloat, r.asFloat);
            EXPECT_EQ(inPlace[i].asBool, r.asBool);
            EXPECT_EQ(inPlace[i].asBytes, r.asBytes);
            EXPECT_EQ(inPlace[i].asString, r.asString);
            EXPECT_EQ(inPlace[i].firstByte, r.firstByte);
        }
        t.cancel();
    }
    EXPECT_EQ(rows, 5);
    // A few values spelled out, so that both ways cannot be wrong alike.
    ASSERT_TRUE(t.findKey({3}));
    t.next();  // row 4, read in place
    EXPECT_EQ(t.field("Cislo").asInt(), 4);  // 3.5 rounds to even
    EXPECT_EQ(t.field("Realne").asFloat(), -1.25);
    EXPECT_EQ(t.field("Text").asInt(), 4);  // " 3,5 " as a number
    EXPECT_EQ(t.field("Bajty").asBytes(), QByteArray("A"));
    t.next();  // row 5
    EXPECT_EQ(t.field("Cislo").asInt(), 12);
    EXPECT_TRUE(t.field("Bajty").isNull());
    EXPECT_FALSE(t.field("Text").isNull());
    EXPECT_EQ(t.field("Text").firstByte(), -1);
    t.first();
    EXPECT_TRUE(t.field("Cislo").isNull());
    EXPECT_EQ(t.field("Cislo").asFloat(), 0);
    t.next();  // row 2
    EXPECT_EQ(t.field("Text").asString(), QStringLiteral("žluť"));
    EXPECT_EQ(t.field("Bajty").asBytes(), QByteArray("\x00\xff", 2));
    EXPECT_EQ(t.field("Bajty").firstByte(), 0);
}

// A step past the batch reads the next rows in one read transaction of its own: it neither ends
// nor commits a transaction the caller has open, and outside one it leaves none open, so another
// connection can write while the cursor stands on a row.
TEST_F(RowInBatchTest, StepsPastBatchesLeaveTransactionsAsTheyFoundThem)
{
    Table t(&db, "Zapasy");
    t.setIndexName("ISoutez");  // rows continue across several key segments
    t.open();
    int rows = 0;
    for (t.first(); !t.eof(); t.next(), ++rows)
        ASSERT_NE(sqlite3_get_autocommit(db.handle()), 0) << "row " << rows;
    EXPECT_EQ(rows, Rows);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.filePath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    t.first();
    for (int k = 0; k < 100; ++k)
        t.next();
    EXPECT_EQ(sqlite3_exec(other, "CREATE TABLE Jina (a); INSERT INTO Jina VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
    // A reader holding a snapshot would keep the log from being copied back whole.
    int logFrames = -1;
    int copied = -1;
    EXPECT_EQ(sqlite3_wal_checkpoint_v2(other, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied), SQLITE_OK);
    sqlite3_close(other);

    // Within the layer's transaction: what was written before the walk goes with its rollback.
    {
        zdb::Transaction tx(db);
        Table w(&db, "Zapasy");
        w.open();
        addMatch(w, 1000, 2, 1, 1, 5000);
        rows = 0;
        for (t.first(); !t.eof(); t.next())
            ++rows;
        EXPECT_EQ(rows, Rows + 1);
        EXPECT_TRUE(db.inTransaction());
        EXPECT_EQ(sqlite3_get_autocommit(db.handle()), 0);
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Zapasy").toInt(), Rows);
    // Within a transaction begun past the layer, the same.
    raw("BEGIN");
    raw("DELETE FROM Zapasy WHERE Kod > 150");
    db.touch("Zapasy");
    rows = 0;
    for (t.first(); !t.eof(); t.next())
        ++rows;
    EXPECT_EQ(rows, 150);
    EXPECT_EQ(sqlite3_get_autocommit(db.handle()), 0);
    raw("ROLLBACK");
    db.touch("Zapasy");
    EXPECT_EQ(walk(t).size(), static_cast<size_t>(Rows));
}
