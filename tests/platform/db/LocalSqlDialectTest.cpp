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
