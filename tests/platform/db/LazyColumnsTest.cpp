// A cursor reads only the columns someone has looked at; a column looked at later must still
// give every row's own value, and edits must never lose the columns a walk did not read.
#include "DbTestSupport.h"

using zdb::FieldType;
using zdb::Table;

namespace {

class LazyColumnsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(addNotedMatches(Rows, 1));
    }

    static constexpr int Rows = 60;  // more than the first read-ahead batch
};

}  // namespace

TEST_F(LazyColumnsTest, ColumnsFirstReadMidWalkGiveEachRowsOwnValueBothWays)
{
    Table t(&db, "Zapasy");
    t.setIndexName("ISoutez");
    t.open();
    zdb::Field& kod = t.field("Kod");
    int seen = 0;
    for (t.first(); !t.eof(); t.next()) {
        const int k = kod.asInt();
        ++seen;
        if (k < 20)
            continue;
        // From row 20 on, two columns the walk had not read so far.
        EXPECT_EQ(t.field("Hoste").asInt(), 200 + k);
        EXPECT_EQ(t.field("Poznamka").asString(), QStringLiteral("n%1").arg(k));
    }
    EXPECT_EQ(seen, Rows);
    // Backwards, a third column first read on the last row.
    t.last();
    for (int k = Rows; !t.bof(); t.prior(), --k) {
        EXPECT_EQ(kod.asInt(), k);
        EXPECT_EQ(t.field("Domaci").asInt(), 100 + k);
    }
}

TEST_F(LazyColumnsTest, EditAfterANarrowWalkKeepsTheUnreadColumnsAndShowsThemToHandlers)
{
    Table t(&db, "Zapasy");
    t.setIndexName("ISoutez");
    t.open();
    QString seenByHandler;
    t.beforePost = [&](Table& tt) { seenByHandler = tt.field("Poznamka").asString(); };
    for (t.first(); !t.eof(); t.next())
        if (t.field("Kod").asInt() % 10 == 0) {
            t.edit();
            t.field("Hoste").setInt(7);
            ASSERT_TRUE(t.post());
        }
    EXPECT_EQ(seenByHandler, QStringLiteral("n60"));

    Table check(&db, "Zapasy");
    check.open();
    for (check.first(); !check.eof(); check.next()) {
        const int k = check.field("Kod").asInt();
        EXPECT_EQ(check.field("Hoste").asInt(), k % 10 == 0 ? 7 : 200 + k);
        EXPECT_EQ(check.field("Domaci").asInt(), 100 + k);
        EXPECT_EQ(check.field("Datum").asFloat(), 1000 + k);
        EXPECT_EQ(check.field("Poznamka").asString(), QStringLiteral("n%1").arg(k));
    }
}

TEST_F(LazyColumnsTest, CalculatedFieldReadingANewColumnAndARowDeletedMeanwhile)
{
    Table t(&db, "Zapasy");
    t.addCalculatedField("XPozn", FieldType::Text, 20);
    t.onCalcFields = [](Table& tt) {
        tt.field("XPozn").setString(tt.field("Poznamka").asString() + QLatin1Char('/'));
    };
    t.open();
    int k = 0;
    for (t.first(); !t.eof(); t.next())
        EXPECT_EQ(t.field("XPozn").asString(), QStringLiteral("n%1/").arg(++k));
    EXPECT_EQ(k, Rows);

    // Another cursor deletes the row this one stands on before it first reads a column.
    Table u(&db, "Zapasy");
    u.open();
    t.first();
    ASSERT_TRUE(u.findKey({1}));
    u.remove();
    EXPECT_TRUE(t.field("Hoste").isNull());
    t.next();
    EXPECT_EQ(t.field("Kod").asInt(), 2);
    EXPECT_EQ(t.field("Hoste").asInt(), 202);
}
