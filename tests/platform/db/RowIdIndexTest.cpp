// Indexes the row id holds: an index on the autoincrement column alone is recorded but not
// stored, and indexes whose last key field is that column store it once.
#include "DbTestSupport.h"
#include "platform/db/Query.h"

#include <array>

using zdb::DbError;
using zdb::FieldType;
using zdb::Table;

namespace {

// The match table's keys: primary (Datum, Cas, Kod) ending in the autoincrement code, an index
// on the code alone and one on (Soutez, Datum, Cas).
zdb::TableDef rowIdMatchesDef()
{
    zdb::TableDef d;
    d.name = QStringLiteral("Zapasy");
    d.columns = {{QStringLiteral("Datum"), FieldType::Date, 0},
                 {QStringLiteral("Kod"), FieldType::AutoInc, 0},
                 {QStringLiteral("Cas"), FieldType::Time, 0},
                 {QStringLiteral("Soutez"), FieldType::Long, 0}};
    d.primaryKey = {QStringLiteral("Datum"), QStringLiteral("Cas"), QStringLiteral("Kod")};
    d.indexes = {{QStringLiteral("IKod"), {QStringLiteral("Kod")}},
                 {QStringLiteral("ISoutez"), {QStringLiteral("Soutez"), QStringLiteral("Datum"), QStringLiteral("Cas")}}};
    return d;
}

// The columns SQLite stores as the key of one of its indexes; empty when there is no such index.
QStringList storedIndexColumns(zdb::Database& db, const QString& sqlName)
{
    QStringList r;
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
    q.setParams({sqlName});
    q.open();
    for (; !q.eof(); q.next())
        r << q.field(QStringLiteral("name")).asString();
    return r;
}

class RowIdIndexTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.ensureTable(rowIdMatchesDef());
    }

    // Matches given as {Kod, Soutez, Datum}, all at the same time of day.
    void addRows(std::initializer_list<std::array<int, 3>> rows)
    {
        Table t(&db, "Zapasy");
        t.open();
        for (const auto& r : rows) {
            t.append();
            t.field("Kod").setInt(r[0]);
            t.field("Soutez").setInt(r[1]);
            t.field("Datum").setFloat(r[2]);
            t.field("Cas").setFloat(0.5);
            ASSERT_TRUE(t.post());
        }
    }
};

}  // namespace

TEST_F(RowIdIndexTest, IndexOnTheCodeIsNotStoredYetFindsWalksAndRanges)
{
    EXPECT_TRUE(storedIndexColumns(db, zdb::Database::sqlIndexName("Zapasy", "IKod")).isEmpty());
    EXPECT_TRUE(db.indexExists("Zapasy", "IKod"));
    EXPECT_EQ(db.indexNames("Zapasy"), QStringList({"IKod", "ISoutez"}));
    addRows({{30, 1, 100}, {10, 2, 300}, {20, 1, 200}, {40, 2, 50}});

    Table t(&db, "Zapasy");
    t.setIndexName("IKod");
    t.open();
    EXPECT_EQ(t.indexFields(), QStringList({"Kod"}));
    EXPECT_EQ(walk(t), (std::vector<int>{10, 20, 30, 40}));
    t.last();
    t.prior();
    EXPECT_EQ(t.field("Kod").asInt(), 30);
    ASSERT_TRUE(t.findKey({20}));
    EXPECT_EQ(t.field("Datum").asInt(), 200);
    EXPECT_FALSE(t.findKey({25}));
    t.setRange({15}, {30});
    EXPECT_EQ(walk(t), (std::vector<int>{20, 30}));
    EXPECT_EQ(t.recordCount(), 2);

    // A repeated code is still a key violation.
    t.cancelRange();
    t.append();
    t.field("Kod").setInt(20);
    t.field("Datum").setFloat(999);
    EXPECT_THROW(t.post(), DbError);
    t.cancel();
}

TEST_F(RowIdIndexTest, KeysEndingInTheCodeStoreItOnceAndKeepTheirOrder)
{
    // SQLite ends every index entry with the row id: the code is not a stored column again.
    EXPECT_EQ(storedIndexColumns(db, zdb::Database::primaryIndexName("Zapasy")), QStringList({"Datum", "Cas"}));
    EXPECT_EQ(storedIndexColumns(db, zdb::Database::sqlIndexName("Zapasy", "ISoutez")),
              QStringList({"Soutez", "Datum", "Cas"}));
    EXPECT_EQ(db.definition("Zapasy")->primaryKey, QStringList({"Datum", "Cas", "Kod"}));

    // Equal (Soutez, Datum, Cas) keys follow the code; the primary order ends in it too.
    addRows({{7, 1, 100}, {3, 1, 100}, {5, 1, 100}, {4, 2, 100}, {9, 1, 50}});
    Table t(&db, "Zapasy");
    t.setIndexName("ISoutez");
    t.open();
    EXPECT_EQ(walk(t), (std::vector<int>{9, 3, 5, 7, 4}));
    t.setRange({1, 100}, {1, 100});
    EXPECT_EQ(walk(t), (std::vector<int>{3, 5, 7}));
    t.last();
    t.prior();
    EXPECT_EQ(t.field("Kod").asInt(), 5);
    t.setIndexName(QString());
    EXPECT_EQ(t.indexFields(), QStringList({"Datum", "Cas", "Kod"}));
    EXPECT_EQ(walk(t), (std::vector<int>{9, 3, 4, 5, 7}));
    ASSERT_TRUE(t.findKey({100, 0.5, 5}));
    t.next();
    EXPECT_EQ(t.field("Kod").asInt(), 7);
}

TEST_F(RowIdIndexTest, PrimaryKeyOnTheCodeAloneIsTheRowId)
{
    zdb::TableDef d;
    d.name = QStringLiteral("Sporty");
    d.columns = {{QStringLiteral("Sport"), FieldType::Text, 20}, {QStringLiteral("Kod"), FieldType::AutoInc, 0}};
    d.primaryKey = {QStringLiteral("Kod")};
    db.ensureTable(d);
    EXPECT_TRUE(storedIndexColumns(db, zdb::Database::primaryIndexName("Sporty")).isEmpty());
    EXPECT_TRUE(db.indexExists("Sporty", QString()));
    EXPECT_EQ(db.definition("Sporty")->primaryKey, QStringList({"Kod"}));

    // A primary key changed by an index rebuild is stored again, not taken for the old one.
    d.primaryKey = {QStringLiteral("Sport")};
    db.rebuildIndexes(d);
    EXPECT_EQ(db.definition("Sporty")->primaryKey, QStringList({"Sport"}));
    EXPECT_EQ(storedIndexColumns(db, zdb::Database::primaryIndexName("Sporty")), QStringList({"Sport"}));
}

TEST_F(RowIdIndexTest, DroppedOrMadeBySqlLikeAStoredIndex)
{
    db.dropIndex("Zapasy", "IKod");
    EXPECT_FALSE(db.indexExists("Zapasy", "IKod"));
    Table t(&db, "Zapasy");
    t.setIndexName("IKod");
    EXPECT_THROW(t.open(), DbError);

    zdb::Query q(&db);
    q.setSql(QStringLiteral("CREATE INDEX IKod ON Zapasy (Kod)"));
    q.execSQL();
    EXPECT_TRUE(db.indexExists("Zapasy", "IKod"));
    EXPECT_TRUE(storedIndexColumns(db, zdb::Database::sqlIndexName("Zapasy", "IKod")).isEmpty());
    q.setSql(QStringLiteral("DROP INDEX Zapasy.IKod"));
    q.execSQL();
    EXPECT_FALSE(db.indexExists("Zapasy", "IKod"));

    // A table made again under the same name has none of the old table's indexes.
    db.ensureTable(rowIdMatchesDef());
    db.dropTable("Zapasy");
    zdb::TableDef bare = rowIdMatchesDef();
    bare.indexes.clear();
    db.ensureTable(bare);
    EXPECT_TRUE(db.indexNames("Zapasy").isEmpty());
    db.close();
    db.open(dir.path());
    EXPECT_TRUE(db.indexNames("Zapasy").isEmpty());
}

// A file of an older version stores an index on the code (with the primary fields after it):
// completing the table drops it and keeps every row; the index keeps working by its name.
TEST_F(RowIdIndexTest, OlderFileLosesItsStoredCopyAndNoRow)
{
    addRows({{2, 1, 100}, {1, 1, 200}});
    const QString ikod = zdb::Database::sqlIndexName("Zapasy", "IKod");
    db.exec(QStringLiteral("DELETE FROM zondal_index WHERE idx = ?"), {ikod});
    db.exec(QStringLiteral("CREATE INDEX %1 ON Zapasy (Kod, Datum, Cas)").arg(zdb::Database::quoted(ikod)));
    db.exec(QStringLiteral("INSERT INTO zondal_index (idx, fields) VALUES (?, 1)"), {ikod.toLower()});
    db.close();
    db.open(dir.path());
    EXPECT_EQ(storedIndexColumns(db, ikod), QStringList({"Kod", "Datum", "Cas"}));
    EXPECT_TRUE(db.redundantIndexStored(rowIdMatchesDef()));

    db.ensureTable(rowIdMatchesDef());
    EXPECT_FALSE(db.redundantIndexStored(rowIdMatchesDef()));
    EXPECT_TRUE(storedIndexColumns(db, ikod).isEmpty());
    Table t(&db, "Zapasy");
    t.setIndexName("IKod");
    t.open();
    EXPECT_EQ(walk(t), (std::vector<int>{1, 2}));
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

namespace {

// A squad table: primary (Soutez, Tym, Hrac), IST on (Soutez, Tym) orders as the primary index.
zdb::TableDef squadsDef()
{
    zdb::TableDef d;
    d.name = QStringLiteral("Kadr");
    d.columns = {{QStringLiteral("Hrac"), FieldType::Long, 0},
                 {QStringLiteral("Tym"), FieldType::Long, 0},
                 {QStringLiteral("Soutez"), FieldType::Long, 0},
                 {QStringLiteral("Jmeno"), FieldType::Text, 20}};
    d.primaryKey = {QStringLiteral("Soutez"), QStringLiteral("Tym"), QStringLiteral("Hrac")};
    d.indexes = {{QStringLiteral("IST"), {QStringLiteral("Soutez"), QStringLiteral("Tym")}},
                 {QStringLiteral("ISTJmeno"), {QStringLiteral("Soutez"), QStringLiteral("Tym"), QStringLiteral("Jmeno")}}};
    return d;
}

}  // namespace

TEST_F(RowIdIndexTest, IndexOrderingAsThePrimaryKeyIsServedByIt)
{
    db.ensureTable(squadsDef());
    const QString ist = zdb::Database::sqlIndexName("Kadr", "IST");
    EXPECT_TRUE(storedIndexColumns(db, ist).isEmpty());
    EXPECT_EQ(storedIndexColumns(db, zdb::Database::sqlIndexName("Kadr", "ISTJmeno")),
              QStringList({"Soutez", "Tym", "Jmeno", "Hrac"}));
    EXPECT_EQ(db.indexNames("Kadr"), QStringList({"IST", "ISTJmeno"}));
    {
        Table t(&db, "Kadr");
        t.open();
        for (const auto& r : {std::array<int, 3>{2, 1, 30}, {1, 2, 10}, {1, 1, 20}, {2, 2, 5}, {1, 1, 7}}) {
            t.append();
            t.field("Soutez").setInt(r[0]);
            t.field("Tym").setInt(r[1]);
            t.field("Hrac").setInt(r[2]);
            ASSERT_TRUE(t.post());
        }
    }
    Table t(&db, "Kadr");
    t.setIndexName("IST");
    t.open();
    EXPECT_EQ(t.indexFields(), QStringList({"Soutez", "Tym"}));
    EXPECT_EQ(walk(t, "Hrac"), (std::vector<int>{7, 20, 10, 30, 5}));
    t.setRange({1, 1}, {1, 1});
    EXPECT_EQ(walk(t, "Hrac"), (std::vector<int>{7, 20}));
    t.cancelRange();
    ASSERT_TRUE(t.findKey({2, 2}));
    EXPECT_EQ(t.field("Hrac").asInt(), 5);
    t.close();

    // A case-insensitive one, or another primary key, stores it again.
    zdb::IndexDef ci{QStringLiteral("IST"), {QStringLiteral("Soutez"), QStringLiteral("Tym")}};
    ci.caseInsensitive = true;
    db.createIndex("Kadr", ci);
    EXPECT_TRUE(storedIndexColumns(db, ist).isEmpty());  // no text field: the collation is the same
    zdb::TableDef other = squadsDef();
    other.primaryKey = {QStringLiteral("Hrac")};
    db.rebuildIndexes(other);
    EXPECT_EQ(storedIndexColumns(db, ist), QStringList({"Soutez", "Tym", "Hrac"}));
    EXPECT_EQ(db.definition("Kadr")->index("IST")->fields, QStringList({"Soutez", "Tym"}));

    // A file of an older version stored the copy: completing the table drops it again.
    db.rebuildIndexes(squadsDef());
    EXPECT_TRUE(storedIndexColumns(db, ist).isEmpty());
    db.exec(QStringLiteral("DELETE FROM zondal_index WHERE idx = ?"), {ist.toLower()});
    db.exec(QStringLiteral("CREATE INDEX %1 ON Kadr (Soutez, Tym, Hrac)").arg(zdb::Database::quoted(ist)));
    db.exec(QStringLiteral("INSERT INTO zondal_index (idx, fields) VALUES (?, 2)"), {ist.toLower()});
    db.close();
    db.open(dir.path());
    EXPECT_TRUE(db.redundantIndexStored(squadsDef()));
    db.ensureTable(squadsDef());
    EXPECT_FALSE(db.redundantIndexStored(squadsDef()));
    EXPECT_TRUE(storedIndexColumns(db, ist).isEmpty());
    EXPECT_EQ(db.indexNames("Kadr"), QStringList({"IST", "ISTJmeno"}));
    t.open();
    t.setIndexName("IST");
    EXPECT_EQ(walk(t, "Hrac"), (std::vector<int>{7, 20, 10, 30, 5}));
}
