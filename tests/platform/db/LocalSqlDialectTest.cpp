// The original's local SQL literals run unchanged: Logical columns compared with 'True'/"True",
// double-quoted texts that name no column, and double-quoted names that do.
#include "DbTestSupport.h"
#include "platform/db/LocalSql.h"
#include "platform/db/Query.h"

using zdb::FieldType;
using zdb::Query;

namespace {

class LocalSqlDialect : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        zdb::TableDef d;
        d.name = QStringLiteral("Radky");
        d.columns = {{QStringLiteral("Kod"), FieldType::Long, 0},
                     {QStringLiteral("Hrano"), FieldType::Logical, 0},
                     {QStringLiteral("Skore"), FieldType::Text, 5},
                     {QStringLiteral("Tip"), FieldType::Text, 2}};
        d.primaryKey = {QStringLiteral("Kod")};
        db.ensureTable(d);
        // Kod, Hrano (null = not set), Skore, Tip
        const QVariantList rows[] = {{1, 1, QStringLiteral("2P"), QStringLiteral("1")},
                                     {2, 0, QStringLiteral("1"), QStringLiteral("02")},
                                     {3, QVariant(), QStringLiteral("0"), QString()},
                                     {4, 1, QStringLiteral("3NP"), QStringLiteral("-")}};
        for (const QVariantList& r : rows)
            db.exec(QStringLiteral("INSERT INTO Radky (Kod, Hrano, Skore, Tip) VALUES (?, ?, ?, ?)"), r);
    }

    std::vector<int> codes(const QString& where)
    {
        Query q(&db);
        q.setSql(QStringLiteral("Select * From Radky Where ") + where + QStringLiteral(" Order By Kod"));
        q.open();
        std::vector<int> r;
        for (; !q.eof(); q.next())
            r.push_back(q.field("Kod").asInt());
        return r;
    }
};

}  // namespace

TEST_F(LocalSqlDialect, LiteralsOfTheOriginalSelectTheRowsTheyMeant)
{
    const struct {
        const char* where;
        std::vector<int> expected;
    } cases[] = {
        {"(Hrano='True')", {1, 4}},
        {"(Hrano=\"True\")", {1, 4}},
        {"(Hrano<>'True')", {2, 3}},  // a null reads as false
        {"(Hrano='False')", {2, 3}},
        {"(hrano = 'true')", {1, 4}},
        {"(Skore NOT LIKE \"%P%\")", {2, 3}},
        {"(Skore LIKE \"%NP%\") or (Kod=2)", {2, 4}},
        {"(Tip=\"02\")", {2}},
        {"(Tip<>\"-\")and(Tip<>\"\")", {1, 2}},
        {"(\"Kod\">=3)", {3, 4}},                                           // a quoted column stays a column
        {"(Skore='It''s \"True\"')", {}},                                   // inside a literal nothing changes
        {"(Kod In (Select Kod From \"Radky.db\" Where Hrano=\"True\"))", {1, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(codes(QString::fromUtf8(c.where)), c.expected);
    }
}

TEST_F(LocalSqlDialect, TranslationLeavesNamesAndOtherStatementsAlone)
{
    EXPECT_EQ(zdb::translateLocalSql(QStringLiteral("Select * From Radky Where (Hrano='True') And (Tip=\"1\")"), &db),
              QStringLiteral("Select * From Radky Where (IFNULL(Hrano,0)=1) And (Tip='1')"));
    // Without the database, or outside a query or change, the text keeps its quotes.
    EXPECT_EQ(Query::translate(QStringLiteral("Select * From Radky Where Tip=\"1\"")),
              QStringLiteral("Select * From Radky Where Tip=\"1\""));
    EXPECT_EQ(zdb::translateLocalSql(QStringLiteral("Create Index \"ITip\" on Radky(\"Tip\")"), &db),
              QStringLiteral("Create Index \"ITip\" on Radky(\"Tip\")"));
    // A table that does not exist gives no names: its quoted texts are literals.
    EXPECT_EQ(zdb::translateLocalSql(QStringLiteral("Update Radky Set Tip=\"2\" Where Hrano=\"False\""), &db),
              QStringLiteral("Update Radky Set Tip='2' Where IFNULL(Hrano,0)=0"));
}

// A statement opened again is translated again once the schema changed: a quoted text that
// has become a column's name is read as that column.
TEST_F(LocalSqlDialect, StatementOpenedAgainFollowsTheSchema)
{
    Query q(&db);
    q.setSql(QStringLiteral("Select Kod From Radky Where \"Pozn\" = 'x' Order By Kod"));
    q.open();
    EXPECT_TRUE(q.isEmpty());  // no such column: a text, not equal to 'x'
    q.open();
    EXPECT_TRUE(q.isEmpty());

    zdb::TableDef d = *db.definition(QStringLiteral("Radky"));
    d.columns.push_back({QStringLiteral("Pozn"), FieldType::Text, 10});
    db.ensureTable(d);
    db.exec(QStringLiteral("UPDATE Radky SET Pozn = 'x' WHERE Kod = 2"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("Kod")).asInt(), 2);
}

// A statement opened again with its kept translation reads like a first opening: declared
// columns keep their types, an expression is typed by the values of this opening, a table made
// again with other types is read with them, and another database translates for its own tables.
TEST_F(LocalSqlDialect, StatementOpenedAgainTypesItsColumnsAsOpenedFirst)
{
    Query q(&db);
    q.setSql(QStringLiteral("Select Kod, Skore, Hrano, max(Tip) As Nej From Radky Where Kod > ? Group By Kod Order By Kod"));
    q.setParams({10});
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(q.field(QStringLiteral("Skore")).type(), FieldType::Text);
    EXPECT_EQ(q.field(QStringLiteral("Skore")).size(), 5);
    EXPECT_EQ(q.field(QStringLiteral("Hrano")).type(), FieldType::Logical);
    EXPECT_EQ(q.field(QStringLiteral("Nej")).type(), FieldType::Number);  // no value to type it by
    q.setParams({0});
    for (int round = 0; round < 2; ++round) {
        q.open();
        ASSERT_EQ(q.recordCount(), 4);
        EXPECT_EQ(q.fieldCount(), 4);
        EXPECT_EQ(q.field(QStringLiteral("Skore")).type(), FieldType::Text);
        EXPECT_EQ(q.field(QStringLiteral("Nej")).type(), FieldType::Memo);
        EXPECT_EQ(q.field(QStringLiteral("nej")).asString(), QStringLiteral("1"));
    }

    db.dropTable(QStringLiteral("Radky"));
    zdb::TableDef d;
    d.name = QStringLiteral("Radky");
    d.columns = {{QStringLiteral("Kod"), FieldType::Long, 0},
                 {QStringLiteral("Hrano"), FieldType::Text, 4},
                 {QStringLiteral("Skore"), FieldType::Short, 0},
                 {QStringLiteral("Tip"), FieldType::Long, 0}};
    d.primaryKey = {QStringLiteral("Kod")};
    db.ensureTable(d);
    db.exec(QStringLiteral("INSERT INTO Radky (Kod, Hrano, Skore, Tip) VALUES (5, 'True', 3, 7)"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("Skore")).type(), FieldType::Short);
    EXPECT_EQ(q.field(QStringLiteral("Hrano")).type(), FieldType::Text);
    EXPECT_EQ(q.field(QStringLiteral("Nej")).type(), FieldType::Long);

    // 'True' against a text column stays a text on this schema.
    Query t(&db);
    t.setSql(QStringLiteral("Select Kod From Radky Where Hrano = 'True'"));
    t.open();
    EXPECT_EQ(t.recordCount(), 1);

    QTemporaryDir otherDir;
    zdb::Database other;
    other.open(otherDir.path());
    zdb::TableDef o = d;
    o.columns[1] = {QStringLiteral("Hrano"), FieldType::Logical, 0};
    other.ensureTable(o);
    other.exec(QStringLiteral("INSERT INTO Radky (Kod, Hrano, Skore, Tip) VALUES (1, NULL, 0, 0)"));
    Query u(&other);
    u.setSql(QStringLiteral("Select Kod From Radky Where Hrano = 'False'"));
    u.open();
    EXPECT_EQ(u.recordCount(), 1);  // a null Logical reads as false here
    t.open();
    EXPECT_EQ(t.recordCount(), 1);
}
