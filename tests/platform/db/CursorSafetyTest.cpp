// Cursors that stand on a row hold no read transaction, and an edit never lands in a row other
// than the one it was made on.
#include "DbTestSupport.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>

using zdb::DbError;
using zdb::FieldType;
using zdb::Table;

namespace {

// Changes rows underneath open cursors, from a second cursor, a second connection or a rollback,
// and checks where the cursors then stand and what their posts do. Two table shapes are used:
// matches with a key given by the caller, and the one defined here, whose key the database hands
// out and might hand out again. The remaining tests cover copying the main file while a cursor
// stands on a row, and the hidden row id that tells rows apart.
zdb::TableDef sportsDef()
{
    zdb::TableDef d;
    d.name = QStringLiteral("Sporty");
    d.columns = {{QStringLiteral("Sport"), FieldType::Text, 20}, {QStringLiteral("Kod"), FieldType::AutoInc, 0}};
    d.primaryKey = {QStringLiteral("Kod")};
    return d;
}

// The condition goes into the statement as it is. The count is taken through the connection passed
// in, so asking a second connection shows whether a write was really committed.
int countWhere(zdb::Database& db, const QString& where)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM Zapasy WHERE ") + where).toInt();
}

}  // namespace

TEST_F(DbTest, RowsOfAnotherConnectionAreSeenOnceTheCursorSeeksAgain)
{
    db.ensureTable(matchesDef());
    Table t(&db, "Zapasy");
    t.open();
    for (int k = 1; k <= 40; ++k)
        addMatch(t, k, 1, k, 2, 100 + k);
    t.first();
    t.next();
    ASSERT_EQ(t.field("Kod").asInt(), 2);

    // A second connection to the same folder, standing in for another running program.
    zdb::Database other(dir.path());
    Table o(&other, "Zapasy");
    o.open();
    addMatch(o, 41, 1, 41, 2, 200);

    // The neighbour of row 2 is still row 3: the row added elsewhere does not disturb the walk.
    t.next();
    EXPECT_EQ(t.field("Kod").asInt(), 3);
    t.refresh();
    EXPECT_EQ(t.recordCount(), 41);
    EXPECT_TRUE(t.findKey({41}));

    // Our own write after theirs works while a cursor stands on a row.
    t.first();
    t.next();
    // The other connection commits between our positioning and our edit. In SQLite's WAL mode a
    // read transaction begun before that commit could not turn into a write, so the post succeeds
    // only if the standing cursor holds none.
    addMatch(o, 42, 1, 42, 2, 201);
    t.edit();
    t.field("Hoste").setInt(77);
    EXPECT_TRUE(t.post());
    EXPECT_EQ(countWhere(other, "Hoste = 77 AND Kod = 2"), 1);
    EXPECT_EQ(walk(t).size(), 42u);
}

TEST_F(DbTest, BulkWriteIsCheckpointedIntoTheMainFileWhileACursorStands)
{
    db.ensureTable(matchesDef());
    Table standing(&db, "Zapasy");
    standing.open();
    Table writer(&db, "Zapasy");
    writer.open();
    addMatch(writer, 1, 1, 1, 2, 10);
    addMatch(writer, 2, 1, 1, 2, 11);
    // This cursor stays on row 2 during the bulk write and the flush. A read left open here would
    // keep SQLite from moving later changes into the main file.
    standing.first();
    standing.next();
    {
        zdb::Transaction tx(db);
        for (int k = 3; k <= 3000; ++k)
            addMatch(writer, k, k % 7, k % 11, 2, 1000 + k);
        tx.commit();
    }
    db.flush();
    // The flush must not move the standing cursor either.
    EXPECT_EQ(standing.field("Kod").asInt(), 2);

    // The main file alone, as a copy taken while the program runs, holds every row.
    QTemporaryDir copy;
    // Just the one file is copied, so rows still waiting in a journal beside it would be missing
    // from the count. It keeps the standard name because Database is opened by folder.
    ASSERT_TRUE(QFile::copy(db.filePath(), QDir(copy.path()).filePath(zdb::Database::FileName)));
    zdb::Database copied(copy.path());
    EXPECT_EQ(copied.scalar("SELECT count(*) FROM Zapasy").toInt(), 3000);
}

TEST_F(DbTest, EditOfARowDeletedMeanwhileFailsAndTouchesNoOtherRow)
{
    struct Case { bool autoInc; bool appendAfter; };
    // Crosses the two kinds of key with whether a new row follows the deletion, as that row could
    // take over the freed id.
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "autoinc " << c.autoInc << " append " << c.appendAfter);
        db.dropTable("Zapasy");
        db.dropTable("Sporty");
        const QString name = c.autoInc ? "Sporty" : "Zapasy";
        if (c.autoInc)
            db.ensureTable(sportsDef());
        else
            db.ensureTable(matchesDef());
        Table a(&db, name);
        Table b(&db, name);
        a.open();
        b.open();
        // With an automatic key the number goes only into the text, and the database picks the
        // key. An ASSERT in here leaves the lambda, not the test.
        auto add = [&](Table& t, int kod) {
            if (!c.autoInc) {
                addMatch(t, kod, 1, kod, 2, kod);
                return;
            }
            t.append();
            t.field("Sport").setString(QStringLiteral("S%1").arg(kod));
            ASSERT_TRUE(t.post());
        };
        add(b, 1);
        add(b, 2);
        a.last();  // the newest row: a new one would take its place with reused row ids
        const qint64 gone = a.rowId();
        ASSERT_TRUE(b.gotoRowId(gone));
        b.remove();
        if (c.appendAfter)
            add(b, 3);
        // Starting the edit on the vanished row raises nothing; the loss comes to light in post.
        a.edit();
        a.field(c.autoInc ? "Sport" : "Poznamka").setString("ztraceno");
        try {
            a.post();
            ADD_FAILURE() << "post into a deleted row succeeded";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::RecordDeleted);
            EXPECT_TRUE(e.message().contains("smazán")) << e.message().toStdString();
        }
        // The refused edit is given up before the cursor is moved again below.
        a.cancel();
        const QString field = c.autoInc ? "Sport" : "Poznamka";
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 'ztraceno'").arg(name, field)).toInt(), 0);
        // Two rows added and one removed leave 1, or 2 when another was appended.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(name)).toInt(), c.appendAfter ? 2 : 1);
        // Removing the row that is gone fails the same way.
        a.last();
        b.last();
        b.remove();
        try {
            a.remove();
            ADD_FAILURE() << "delete of a deleted row succeeded";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::RecordDeleted);
        }
    }
}

TEST_F(DbTest, CursorOnARolledBackAppendDoesNotPostIntoTheNextRowWithItsId)
{
    db.ensureTable(sportsDef());
    Table t(&db, "Sporty");
    t.open();
    Table other(&db, "Sporty");
    other.open();
    t.append();
    t.field("Sport").setString("Fotbal");
    t.post();
    {
        zdb::Transaction tx(db);
        t.append();
        t.field("Sport").setString("Hokej");
        t.post();
        // The edit is still open when the transaction ends, so the cursor is left editing a row
        // that no longer exists.
        t.edit();
        t.field("Sport").setString("Zmeneno");
    }  // rolled back: the value of Hokej may be handed out again
    other.append();
    other.field("Sport").setString("Tenis");
    other.post();
    // If Tenis received the key Hokej had, a post that went by the key alone would write "Zmeneno"
    // over it.
    EXPECT_THROW(t.post(), DbError);
    t.cancel();
    EXPECT_TRUE(other.findKey({other.field("Kod").asInt()}));
    EXPECT_EQ(other.field("Sport").asString(), "Tenis");

    // A browsing cursor on a rolled back row moves off it.
    {
        zdb::Transaction tx(db);
        t.append();
        t.field("Sport").setString("Golf");
        t.post();
    }
    EXPECT_NE(t.field("Sport").asString(), "Golf");
    // Fotbal and Tenis remain; Hokej and Golf went with their rollbacks.
    EXPECT_EQ(t.recordCount(), 2);
}

TEST_F(DbTest, StableRowIdStaysOutOfLocalSqlAndOlderTablesGetIt)
{
    db.ensureTable(matchesDef());
    zdb::Query q(&db);
    // Six values without a column list fit only if the hidden row id is not counted among the
    // columns.
    q.setSql("INSERT INTO Zapasy VALUES (1, 2, 3, 4, 5.5, 'x')");
    EXPECT_EQ(q.execSQL(), 1);
    q.setSql("SELECT * FROM Zapasy");
    q.open();
    EXPECT_EQ(q.fieldNames(), QStringList({"Kod", "Soutez", "Domaci", "Hoste", "Datum", "Poznamka"}));
    EXPECT_EQ(q.field("Poznamka").asString(), "x");

    // A table made without the row id is made again with it, rows and indexes kept.
    db.exec("CREATE TABLE Stara (Kod LONG INTEGER, Nazev TEXT(20))");
    db.exec("INSERT INTO Stara VALUES (7, 'a'), (8, 'b')");
    // The table was made by plain SQL, past ensureTable, so the layer is told that the schema has
    // changed.
    db.schemaChanged();
    zdb::TableDef d;
    d.name = "Stara";
    // Nove is not in the existing table, so remaking it has to add a column as well as the row id.
    d.columns = {{"Kod", FieldType::Long, 0}, {"Nazev", FieldType::Text, 20}, {"Nove", FieldType::Long, 0}};
    d.primaryKey = {"Kod"};
    d.indexes = {{"INazev", {"Nazev"}, true}};
    db.ensureTable(d);
    EXPECT_TRUE(zdb::Database::isHiddenRowId(db.definition("Stara")->rowIdColumn));
    Table t(&db, "Stara");
    t.setIndexName("INazev");
    t.open();
    // Walking by name gives a, then b, so keys 7 and 8 show that both the rows and the index work.
    EXPECT_EQ(walk(t), (std::vector<int>{7, 8}));
    // The row id is kept in rowIdColumn and not counted here: Kod, Nazev and Nove make three.
    EXPECT_EQ(db.definition("Stara")->columns.size(), 3);
}
