// Range ends in the index's own order, autoincrement values, column sizes on every path, and
// day numbers shown as dates and times.
#include "DbTestSupport.h"
#include "platform/db/Query.h"
#include "support/StatementCounter.h"

using zdb::DbError;
using zdb::FieldType;
using zdb::Table;

namespace {

// The index on Nazev ignores case, which the range test relies on when it gives its ends in lower
// case.
zdb::TableDef townsDef()
{
    zdb::TableDef d;
    d.name = QStringLiteral("Mesta");
    d.columns = {{QStringLiteral("Kod"), FieldType::Long, 0}, {QStringLiteral("Nazev"), FieldType::Text, 30}};
    d.primaryKey = {QStringLiteral("Kod")};
    d.indexes = {{QStringLiteral("INazev"), {QStringLiteral("Nazev")}, true}};
    return d;
}

// The columns with limits matter here: Cas takes a short, Jak one byte and Strelec ten characters.
// Kod is an autoincrement key that is not the first column.
zdb::TableDef goalsDef()
{
    zdb::TableDef d;
    d.name = QStringLiteral("Goly");
    d.columns = {{QStringLiteral("Zapas"), FieldType::Long, 0}, {QStringLiteral("Cas"), FieldType::Short, 0},
                 {QStringLiteral("Kod"), FieldType::AutoInc, 0}, {QStringLiteral("Jak"), FieldType::Bytes, 1},
                 {QStringLiteral("Tym"), FieldType::Long, 0}, {QStringLiteral("Strelec"), FieldType::Text, 10}};
    d.primaryKey = {QStringLiteral("Kod")};
    d.indexes = {{QStringLiteral("IZapas"), {QStringLiteral("Zapas"), QStringLiteral("Cas")}}};
    return d;
}

}  // namespace

// In index order the towns are Brno, Čáslav, Děčín, Hradec, Cheb, Chomutov, Ústí. Every expected
// list is a stretch of that order.
TEST_F(DbTest, RangeEndsCompareInCzechOrderAndANullEndIsOpen)
{
    db.ensureTable(townsDef());
    Table t(&db, "Mesta");
    t.open();
    int kod = 0;
    for (const char* n : {"Ústí", "Chomutov", "Brno", "Hradec", "Děčín", "Cheb", "Čáslav"}) {
        t.append();
        t.field("Kod").setInt(++kod);
        t.field("Nazev").setString(QString::fromUtf8(n));
        t.post();
    }
    t.setIndexName("INazev");
    auto names = [&] {
        QStringList r;
        for (t.first(); !t.eof(); t.next())
            r << t.field("Nazev").asString();
        return r.join(',');
    };
    // An invalid QVariant as low or high stands for an open end.
    struct Case { QVariant low, high; const char* expected; };
    const Case cases[] = {
        {"Č", "Dz", "Čáslav,Děčín"},
        {"H", "Chomutov", "Hradec,Cheb,Chomutov"},
        {"dz", "č", "Čáslav,Děčín"},  // given the other way round, in lower case
        {QVariant(), "Děčín", "Brno,Čáslav,Děčín"},
        {"hradec", QVariant(), "Hradec,Cheb,Chomutov,Ústí"},
    };
    for (const Case& c : cases) {
        // Each range replaces the one before, with no cancelRange() between them.
        t.setRange({c.low}, {c.high});
        EXPECT_EQ(names(), QString::fromUtf8(c.expected)) << c.low.toString().toStdString() << ".."
                                                          << c.high.toString().toStdString();
    }
    t.setIndexName("");
    t.setRange({QVariant()}, {3});
    // With the low end open and 3 as the high end, the towns with Kod 1, 2 and 3 remain.
    EXPECT_EQ(t.recordCount(), 3);
}

TEST_F(DbTest, AutoIncrementComesFromSqliteAndIsNeverHandedOutAgain)
{
    db.ensureTable(goalsDef());
    Table t(&db, "Goly");
    t.open();
    // Returns the code that the post gave the row, so the field must hold the assigned value
    // straight after post().
    auto append = [&](int zapas) {
        t.append();
        t.field("Zapas").setInt(zapas);
        t.field("Cas").setInt(10);
        EXPECT_TRUE(t.post());
        return t.field("Kod").asInt();
    };
    EXPECT_EQ(append(1), 1);
    {
        StatementCounter counter(db);
        EXPECT_EQ(append(1), 2);
        // A single statement means that the value is neither looked up before the insert nor read
        // back by a query after it.
        EXPECT_EQ(counter.take(), 1);  // the insert alone
    }
    // The cursor is on Kod 2. The close and reopen that follow show that the counter is kept in
    // the file: the next code is 3, while taking the highest remaining value plus one would give 2
    // again.
    t.remove();  // the highest value goes
    db.close();
    db.open(dir.path());
    t.open();
    EXPECT_EQ(append(2), 3);

    // Local SQL that leaves the column out gets a value as well; the unique key holds.
    zdb::Query q(&db);
    q.setSql("INSERT INTO Goly (Zapas, Cas) VALUES (5, 1)");
    q.execSQL();
    q.setSql("INSERT INTO Goly (Zapas, Cas) VALUES (5, 2)");
    q.execSQL();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Goly WHERE Kod IS NULL").toInt(), 0);
    // The two statements above received 4 and 5.
    EXPECT_EQ(db.scalar("SELECT max(Kod) FROM Goly").toInt(), 5);
    EXPECT_EQ(db.columns("Goly").size(), 6);
    // ensureTable() was not called after the reopen, so the autoincrement type has to be known
    // from the database itself.
    EXPECT_EQ(db.definition("Goly")->column("Kod")->type, FieldType::AutoInc);
}

// Limits are checked on three paths: literals in SQL, bound parameters and the setters of a field.
// Text that is too long is cut, while numbers and bytes that do not fit are refused.
TEST_F(DbTest, ColumnSizesHoldThroughLocalSqlAndTheFields)
{
    db.ensureTable(goalsDef());
    zdb::Query q(&db);
    q.setSql("INSERT INTO Goly (Zapas, Cas, Strelec) VALUES (1, 5, 'Novák Dlouhé Jméno')");
    q.execSQL();
    EXPECT_EQ(db.scalar("SELECT Strelec FROM Goly").toString(), QString::fromUtf8("Novák Dlou"));
    q.setSql("UPDATE Goly SET Strelec = :s");
    q.setParam("s", QString::fromUtf8("Černý a ještě mnohem víc"));
    q.execSQL();
    EXPECT_EQ(db.scalar("SELECT Strelec FROM Goly").toString(), QString::fromUtf8("Černý a je"));

    // A short ends at 32767 and -32768, so both numbers are out of range, and Jak has room for one
    // byte but gets two.
    for (const char* bad : {"INSERT INTO Goly (Zapas, Cas) VALUES (1, 40000)",
                            "INSERT INTO Goly (Zapas, Jak) VALUES (1, x'0102')",
                            "UPDATE Goly SET Cas = -40000"}) {
        q.setSql(QString::fromLatin1(bad));
        try {
            q.execSQL();
            ADD_FAILURE() << bad;
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::BadValue) << bad;
        }
    }
    // The refused inserts left no row behind.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Goly").toInt(), 1);

    Table t(&db, "Goly");
    t.open();
    t.edit();
    // The setter itself throws, before any post, and the table stays in edit mode so that valid
    // values can follow.
    EXPECT_THROW(t.field("Cas").setInt(32768), DbError);
    // Dropping the fraction would give -32768, which fits, so the limit has to be applied to the
    // value as given.
    EXPECT_THROW(t.field("Cas").setFloat(-32768.7), DbError);
    EXPECT_THROW(t.field("Jak").setBytes(QByteArray("ab")), DbError);
    t.field("Cas").setInt(-32768);
    t.field("Jak").setBytes(QByteArray("\x07", 1));
    EXPECT_TRUE(t.post());
    EXPECT_EQ(t.field("Cas").asInt(), -32768);
}

// Dates and times are stored as a number of days with the time as its fraction; 45000 is 15 March
// 2023. The type of the column decides how the same kind of number is shown.
TEST_F(DbTest, DayNumbersReadAsDatesAndTimes)
{
    zdb::TableDef d;
    d.name = "Casy";
    d.columns = {{"Kod", FieldType::Long, 0}, {"Datum", FieldType::Date, 0}, {"Cas", FieldType::Time, 0},
                 {"Kdy", FieldType::Timestamp, 0}, {"Kurz", FieldType::Number, 0}};
    d.primaryKey = {"Kod"};
    db.ensureTable(d);
    Table t(&db, "Casy");
    t.addCalculatedField("XCas", FieldType::Time);
    t.onCalcFields = [](Table& x) { x.field("XCas").setFloat(x.field("Cas").asFloat()); };
    t.open();
    t.append();
    t.field("Kod").setInt(1);
    t.field("Datum").setFloat(45000);
    // 20.5 hours of 24 is half past eight in the evening.
    t.field("Cas").setFloat(20.5 / 24);
    // The fraction stands for 7:05:09 and has no exact form in a double, yet the longer format
    // below must still show second 9. The default format leaves the seconds out.
    t.field("Kdy").setFloat(45000 + (7 * 3600 + 5 * 60 + 9) / 86400.0);
    t.field("Kurz").setFloat(1.85);
    t.post();
    EXPECT_EQ(t.field("Datum").asString(), "15.3.2023");
    EXPECT_EQ(t.field("Cas").asString(), "20:30");
    EXPECT_EQ(t.field("XCas").text(), "20:30");
    EXPECT_EQ(t.field("Kdy").asString(), "15.3.2023 07:05");
    EXPECT_EQ(t.field("Kurz").asString(), "1.85");
    EXPECT_DOUBLE_EQ(t.field("Datum").asFloat(), 45000);
    t.field("Kdy").setDisplayFormat("d.M.yyyy hh:mm:ss");
    EXPECT_EQ(t.field("Kdy").asString(), "15.3.2023 07:05:09");
    t.edit();
    t.field("Cas").setNull();
    t.post();
    // A null time shows as empty text, although asFloat() on null gives 0, which would read as
    // midnight.
    EXPECT_EQ(t.field("Cas").asString(), "");
}

// Enough rows to take a walk through more than one batch of reading, if the cursor reads in
// batches, with many equal values of the leading field.
TEST_F(DbTest, LongRangeWalksBothWaysAcrossBatchesAndAfterAKeyLeftTheRange)
{
    db.ensureTable(matchesDef());
    Table t(&db, "Zapasy");
    t.open();
    {
        // One transaction around all 300 inserts saves a commit for each row.
        zdb::Transaction tx(db);
        // Integer division puts Kod 50 to 59 into Soutez 5, and so on up to 200 to 209 in Soutez
        // 20, which makes 16 groups of ten. Dates fall as Kod rises, so Kod 59 with date 941 has
        // the lowest date of its group.
        for (int k = 1; k <= 300; ++k)
            addMatch(t, k, k / 10, k % 7, 1, 1000 - k);
        tx.commit();
    }
    t.setIndexName("ISoutez");
    t.setRange({5}, {20});  // Kod 50..209
    std::vector<int> forward = walk(t);
    ASSERT_EQ(forward.size(), 160u);
    EXPECT_EQ(forward.front(), 59);  // equal Soutez by descending Datum: the highest Kod first
    std::vector<int> backward;
    for (t.last(); !t.bof(); t.prior())
        backward.push_back(t.field("Kod").asInt());
    EXPECT_EQ(std::vector<int>(backward.rbegin(), backward.rend()), forward);

    // A row edited out of the range mid-walk: the walk goes on with the rows that follow it
    // and never below the range.
    t.first();
    // Forty steps pass four groups of ten, so the cursor stands on Kod 99, the first row of Soutez
    // 9.
    for (int i = 0; i < 40; ++i)
        t.next();
    t.edit();
    // The key becomes (1, 901), below the range. A step from there that ignored the lower end
    // would give Kod 19, which the check on 50 would catch.
    t.field("Soutez").setInt(1);
    t.post();
    std::vector<int> rest;
    for (t.next(); !t.eof(); t.next())
        rest.push_back(t.field("Kod").asInt());
    EXPECT_FALSE(rest.empty());
    for (int k : rest)
        EXPECT_GE(k, 50) << k;
}

// Each column has a different kind of value, and the second row swaps null and non-null in N and
// E. Going forward and back shows that moving does not disturb what either row holds.
TEST_F(DbTest, QueryRowsKeepEveryKindOfValueWhileMovingAmongThem)
{
    zdb::Query q(&db);
    q.setSql("SELECT 1 AS I, 2.5 AS F, 'Žluťoučký kůň' AS T, x'00ff10' AS B, NULL AS N, '' AS E "
             "UNION ALL SELECT 2, -0.5, 'b', x'', 3, NULL");
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    // Expression columns take the type of their first value that is not null.
    EXPECT_EQ(q.field("I").type(), FieldType::Long);
    EXPECT_EQ(q.field("F").type(), FieldType::Number);
    EXPECT_EQ(q.field("T").type(), FieldType::Memo);
    EXPECT_EQ(q.field("B").type(), FieldType::Blob);
    // N is null in the first row, so its type comes from the 3 in the second.
    EXPECT_EQ(q.field("N").type(), FieldType::Long);
    auto firstRow = [&] {
        // Two values of the row held at once stay each its own.
        const QVariant i = q.field("I").value(), t = q.field("T").value();
        EXPECT_EQ(i.toInt(), 1);
        EXPECT_EQ(t.toString(), QString::fromUtf8("Žluťoučký kůň"));
        EXPECT_DOUBLE_EQ(q.field("F").asFloat(), 2.5);
        EXPECT_EQ(q.field("B").asBytes(), QByteArray("\0\xff\x10", 3));
        // firstByte() gives 0 for a real zero byte and -1 for an empty value, as the second row
        // shows.
        EXPECT_EQ(q.field("B").firstByte(), 0);
        EXPECT_TRUE(q.field("N").isNull());
        // Empty text and null both read as an empty string, so only isNull() tells them apart.
        EXPECT_FALSE(q.field("E").isNull());
        EXPECT_EQ(q.field("E").asString(), QString());
    };
    firstRow();
    q.next();
    EXPECT_EQ(q.field("I").asInt(), 2);
    EXPECT_DOUBLE_EQ(q.field("F").asFloat(), -0.5);
    EXPECT_EQ(q.field("T").asString(), QStringLiteral("b"));
    EXPECT_TRUE(q.field("B").asBytes().isEmpty());
    EXPECT_EQ(q.field("B").firstByte(), -1);
    EXPECT_EQ(q.field("N").asInt(), 3);
    EXPECT_TRUE(q.field("E").isNull());
    q.prior();
    firstRow();
    // Positions count from 0, so with two rows 1 is the last valid one and 2 is refused.
    EXPECT_FALSE(q.moveTo(2));
    EXPECT_TRUE(q.moveTo(1));
    EXPECT_EQ(q.field("T").asString(), QStringLiteral("b"));
    // The reference is taken before close() and used after it, so the field object has to outlive
    // the rows and read as null without them.
    zdb::Field& t = q.field("T");
    q.close();
    EXPECT_TRUE(t.isNull());
    EXPECT_EQ(t.asString(), QString());
}

// A query opened again over results of other widths and lengths reads its own rows only, across
// all the blocks that hold them.
TEST_F(DbTest, QueryOpenedAgainReadsOnlyItsOwnRows)
{
    // Builds a query whose values can be worked out: C0 is the row number x and column c holds r
    // followed by x times c. With 60 columns, row 351 has r20709 in C59. Both places marked %1 are
    // filled by one arg() call.
    auto rows = [](int n, int cols) {
        QString sql = QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) SELECT x AS C0").arg(n);
        for (int c = 1; c < cols; ++c)
            sql += QStringLiteral(", 'r' || (x * %1) AS C%1").arg(c);
        return sql + QStringLiteral(" FROM n");
    };
    zdb::Query q(&db);
    // Long, wide, tiny and long again, so that anything left over from the previous result would
    // be within reach of the next one.
    for (const auto& [n, cols] : {std::pair{20000, 3}, std::pair{700, 60}, std::pair{1, 2}, std::pair{9000, 7}}) {
        SCOPED_TRACE(QStringLiteral("%1 rows of %2 columns").arg(n).arg(cols).toStdString());
        q.close();
        q.setSql(rows(n, cols));
        q.open();
        ASSERT_EQ(q.recordCount(), n);
        // First, middle and last row; with n of 1 all three are the same row. moveTo() counts from
        // 0, hence r - 1.
        for (int r : {1, n / 2 + 1, n}) {
            ASSERT_TRUE(q.moveTo(r - 1));
            EXPECT_EQ(q.field("C0").asInt(), r);
            EXPECT_EQ(q.field(QStringLiteral("C%1").arg(cols - 1)).asString(), QStringLiteral("r%1").arg(r * (cols - 1)));
        }
        q.last();
        // One step past the last row must end the walk, even when the result before this one was
        // longer.
        q.next();
        EXPECT_TRUE(q.eof());
    }
}
