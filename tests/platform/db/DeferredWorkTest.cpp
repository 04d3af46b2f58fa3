// Work put off until it is needed must still give what doing it at once gave: rows written in
// blocks of one statement, calculated fields computed when read, the first row read when looked at.
#include "DbTestSupport.h"
#include "platform/db/BlockWriter.h"

using zdb::FieldType;
using zdb::Table;

namespace {

class DeferredWorkTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.ensureTable(matchesDef());
    }

    // Kod, Soutez and Poznamka of every row, in Kod order.
    QStringList deferredRows()
    {
        QStringList r;
        Table t(&db, "Zapasy");
        t.open();
        for (t.first(); !t.eof(); t.next())
            r << QStringLiteral("%1:%2:%3").arg(t.field("Kod").asInt()).arg(
                t.field("Soutez").isNull() ? QStringLiteral("-") : QString::number(t.field("Soutez").asInt()),
                t.field("Poznamka").asString());
        return r;
    }
};

}  // namespace

// Full blocks, then the rest in smaller ones; a row given fewer values is completed with nulls.
TEST_F(DeferredWorkTest, BlockWriterWritesEveryRowOnceInOrderWhateverTheBlockSize)
{
    for (const int rows : {1, 7, 100, 237}) {
        db.exec("DELETE FROM Zapasy");
        QStringList expected;
        {
            zdb::Transaction tx(db);
            zdb::BlockWriter w(db, "INSERT INTO Zapasy (Kod, Poznamka, Soutez) VALUES ", 3, QString(), 100);
            for (int k = 1; k <= rows; ++k) {
                w.addInt(k).addText(QStringLiteral("č%1").arg(k));
                if (k % 3)
                    w.addInt(k % 5);
                w.endRow();
                expected << QStringLiteral("%1:%2:č%1").arg(k).arg(k % 3 ? QString::number(k % 5) : QStringLiteral("-"));
            }
            EXPECT_LT(w.pendingRows(), 100);
            w.flush();
            EXPECT_EQ(w.pendingRows(), 0);
            tx.commit();
        }
        db.touch("Zapasy");
        EXPECT_EQ(deferredRows(), expected) << rows << " rows";
    }
}

TEST_F(DeferredWorkTest, BlockWriterUpdatesTheRowsItNamesAndAFailedBlockRaises)
{
    {
        zdb::BlockWriter w(db, "INSERT INTO Zapasy (Kod, Soutez) VALUES ", 2);
        for (int k = 1; k <= 10; ++k)
            w.addInt(k).addInt(0).endRow();
        w.flush();
    }
    {
        zdb::BlockWriter w(db, "UPDATE Zapasy SET Soutez = v.column2, Poznamka = v.column3 FROM (VALUES ", 3,
                           ") AS v WHERE Zapasy.Kod = v.column1", 4);
        for (const int k : {2, 5, 9})
            w.addInt(k).addInt(k * 10).addText(QStringLiteral("u%1").arg(k)).endRow();
        w.flush();
    }
    db.touch("Zapasy");
    const QStringList rows = deferredRows();
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[1], "2:20:u2");
    EXPECT_EQ(rows[4], "5:50:u5");
    EXPECT_EQ(rows[8], "9:90:u9");
    EXPECT_EQ(rows[0], "1:0:");

    // A duplicate key: the statement fails, and the caller's transaction takes back what it wrote.
    {
        zdb::Transaction tx(db);
        zdb::BlockWriter w(db, "INSERT INTO Zapasy (Kod) VALUES ", 1);
        w.addInt(11).endRow();
        w.addInt(3).endRow();
        EXPECT_THROW(w.flush(), zdb::DbError);
    }
    db.touch("Zapasy");
    EXPECT_EQ(deferredRows().size(), 10);
}

// The handler runs for the records whose calculated fields are read, on that record's values,
// and a value set by hand while editing is not overwritten by a later computation.
TEST_F(DeferredWorkTest, CalculatedFieldsAreComputedWhenReadForTheRecordRead)
{
    {
        Table w(&db, "Zapasy");
        w.open();
        for (int k = 1; k <= 50; ++k)
            addMatch(w, k, 1, 100 + k, 200 + k, 1000 + k);
    }
    Table t(&db, "Zapasy");
    t.addCalculatedField("Soucet", FieldType::Long);
    int runs = 0;
    t.onCalcFields = [&runs](Table& tt) {
        ++runs;
        tt.field("Soucet").setInt(tt.field("Domaci").asInt() + tt.field("Hoste").asInt());
    };
    t.open();
    int seen = 0;
    for (t.first(); !t.eof(); t.next())
        ++seen;
    EXPECT_EQ(seen, 50);
    EXPECT_EQ(runs, 0);

    ASSERT_TRUE(t.findKey({7}));
    EXPECT_EQ(t.field("Soucet").asInt(), 107 + 207);
    EXPECT_EQ(t.field("Soucet").asInt(), 107 + 207);
    EXPECT_EQ(runs, 1);
    t.next();
    EXPECT_EQ(t.field("Soucet").asInt(), 108 + 208);
    EXPECT_EQ(runs, 2);

    t.edit();
    t.field("Soucet").setInt(-1);
    EXPECT_EQ(t.field("Soucet").asInt(), -1);
    t.cancel();
}

// Opening, a range or a filter put the cursor on its first row when it is looked at: whatever
// is asked first (a field, eof, a step, an edit) sees that row, and an empty range none.
TEST_F(DeferredWorkTest, TheFirstRowIsThereWhateverIsAskedFirst)
{
    {
        Table w(&db, "Zapasy");
        w.open();
        for (int k = 1; k <= 30; ++k)
            addMatch(w, k, k % 3, 100 + k, 200 + k, 1000 + k);
    }
    Table t(&db, "Zapasy");
    t.setIndexName("ISoutez");
    t.open();
    EXPECT_FALSE(t.eof());
    EXPECT_EQ(t.field("Kod").asInt(), 3);

    t.setRange({1}, {1});
    EXPECT_EQ(t.rowId() > 0, true);
    EXPECT_EQ(t.field("Kod").asInt(), 1);
    t.setRange({2}, {2});
    t.next();  // from the range's first row to its second
    EXPECT_EQ(t.field("Kod").asInt(), 5);
    t.setRange({1}, {1});
    t.edit();
    t.field("Poznamka").setString("prvni");
    ASSERT_TRUE(t.post());
    EXPECT_EQ(t.field("Kod").asInt(), 1);
    t.setRange({7}, {7});
    EXPECT_TRUE(t.eof());
    EXPECT_FALSE(t.hasRow());
    t.cancelRange();
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.field("Kod").asInt(), 3);
    t.setFilter("Kod > ?", {28});
    EXPECT_EQ(walk(t), (std::vector<int>{30, 29}));

    Table u(&db, "Zapasy");
    u.open();
    u.append();
    u.field("Kod").setInt(31);
    u.cancel();
    EXPECT_EQ(u.field("Kod").asInt(), 1);
    EXPECT_EQ(u.field("Poznamka").asString(), "prvni");
}
