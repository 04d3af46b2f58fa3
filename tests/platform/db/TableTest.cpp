/*
 * Runs the cursors, indexes, transactions and local SQL of the table layer against a real SQLite
 * database, which the DbTest fixture supplies as db with its folder in dir. A typical test
 * declares its tables, fills them through a cursor or by SQL, and then checks which rows a walk, a
 * search or a range gives and in what order. The first three numbers given to addMatch end up in
 * Kod, Soutez and Domaci and the last in Datum, and the expected orders follow from them. The test
 * of damaged files does without the fixture, because it needs a database that fails to open.
 */
#include "DbTestSupport.h"
#include "platform/db/Query.h"

#include <QFile>
#include <sqlite3.h>

using zdb::DbError;
using zdb::FieldType;
using zdb::Table;

namespace {

// An empty pk declares a table without a primary key, as Mesta and Kopie do below. The lists
// arrive by value and are moved into the definition, so the parameters must not be read after
// that.
zdb::TableDef smallDef(const QString& name, QList<zdb::ColumnDef> cols, QStringList pk,
                       QList<zdb::IndexDef> idx = {})
{
    zdb::TableDef d;
    d.name = name;
    d.columns = std::move(cols);
    d.primaryKey = std::move(pk);
    d.indexes = std::move(idx);
    return d;
}

}  // namespace

// Works in two rounds: first every declared index is opened by a cursor, then the database is
// closed, opened again and given a definition with one more column.
TEST_F(DbTest, SchemaCreatesTablesAndNamedIndexesAndUpgradesOlderFiles)
{
    const QList<zdb::TableDef> schema = {
        matchesDef(),
        smallDef("Tymy", {{"Soutez", FieldType::Long, 0}, {"KodTymu", FieldType::Long, 0}, {"Nazev", FieldType::Text, 30}},
                 {"Soutez", "KodTymu"}, {{"IKodTymu", {"KodTymu"}}, {"INazev", {"Nazev"}, true}}),
        smallDef("Sporty", {{"Sport", FieldType::Text, 20}, {"Kod", FieldType::AutoInc, 0}, {"Obrazek", FieldType::Graphic, 0}},
                 {"Kod"}, {{"IKod", {"Kod"}}, {"IPoradi", {"Sport"}, true}}),
    };
    for (const auto& d : schema)
        db.ensureTable(d);
    for (const auto& d : schema) {
        // The upper-case name checks that table lookup ignores case; the definitions below are
        // asked for in lower case for the same reason.
        EXPECT_TRUE(db.tableExists(d.name.toUpper())) << d.name.toStdString();
        for (const auto& i : d.indexes) {
            EXPECT_TRUE(db.indexExists(d.name, i.name)) << i.name.toStdString();
            // Opening a cursor on the index proves more than indexExists does: the name has to
            // resolve to an order the table can be walked in.
            Table t(&db, d.name);
            t.setIndexName(i.name);
            EXPECT_NO_THROW(t.open());
        }
    }
    // The flags have to come back with the definition, since the order of a walk depends on them
    // as much as on the fields.
    EXPECT_TRUE(db.definition("sporty")->index("IPoradi")->caseInsensitive);
    EXPECT_TRUE(db.definition("zapasy")->index("IDatumDesc")->descending);
    EXPECT_EQ(db.definition("Tymy")->primaryKey, QStringList({"Soutez", "KodTymu"}));

    // An older file lacks a column: ensureTable adds it and keeps the rows.
    Table t(&db, "Tymy");
    // The row has to be in the file before the close, otherwise the upgrade below would have
    // nothing to keep.
    t.open();
    t.append();
    t.field("Soutez").setInt(1);
    t.field("KodTymu").setInt(7);
    t.post();
    db.close();
    db.open(dir.path());
    // schema is const, so the newer definition is a copy of the Tymy entry with the extra column
    // at its end.
    auto newer = schema[1];
    newer.columns.append({"Stat", FieldType::Text, 3});
    db.ensureTable(newer);
    Table t2(&db, "tymy");
    t2.open();
    ASSERT_NE(t2.findField("Stat"), nullptr);
    EXPECT_EQ(t2.recordCount(), 1);
    EXPECT_EQ(t2.field("KodTymu").asInt(), 7);
    // Rows stored before the upgrade have null in the added column, not an empty text.
    EXPECT_TRUE(t2.field("Stat").isNull());
}

// On IDom, which orders by Domaci and then Datum, the five rows stand as Kod 5 (3, 40), 1 (5, 10),
// 3 (5, 20), 2 (5, 30), 4 (7, 15). Each expectation below can be read off that list.
TEST_F(DbTest, NearestOnPartialKeyThenPriorAndExactMiss)
{
    db.ensureTable(matchesDef());
    Table t(&db, "Zapasy");
    t.open();
    addMatch(t, 1, 1, 5, 9, 10);
    addMatch(t, 2, 1, 5, 8, 30);
    addMatch(t, 3, 1, 5, 7, 20);
    addMatch(t, 4, 1, 7, 5, 15);
    addMatch(t, 5, 1, 3, 5, 40);
    t.setIndexName("IDom");

    // Only the first of the two index fields is given. No row has Domaci 6, so the cursor lands on
    // the first greater key, Kod 4 with Domaci 7, and one step back is the last row of the group
    // with 5.
    t.findNearest({6});
    EXPECT_FALSE(t.eof());
    EXPECT_EQ(t.field("Domaci").asInt(), 7);
    t.prior();
    EXPECT_EQ(t.field("Domaci").asInt(), 5);
    EXPECT_EQ(t.field("Datum").asFloat(), 30);

    // Nearest beyond every key stands past the end; prior then gives the last row.
    t.findNearest({100});
    EXPECT_TRUE(t.eof());
    t.prior();
    EXPECT_EQ(t.field("Kod").asInt(), 4);

    // An exact miss says so and leaves the cursor where it was.
    ASSERT_TRUE(t.findKey({5, 20}));
    EXPECT_EQ(t.field("Kod").asInt(), 3);
    // The key (5, 25) falls between Kod 3 and Kod 2. A search that moved to the nearest row before
    // reporting the miss would stand on Kod 2, and the next() below would then give Kod 4.
    EXPECT_FALSE(t.findKey({5, 25}));
    EXPECT_EQ(t.field("Kod").asInt(), 3);
    t.next();
    EXPECT_EQ(t.field("Kod").asInt(), 2);
    // A partial exact key finds the first row of the group.
    ASSERT_TRUE(t.findKey({5}));
    EXPECT_EQ(t.field("Kod").asInt(), 1);
    EXPECT_FALSE(t.findKey({6}));
    EXPECT_EQ(t.field("Kod").asInt(), 1);
}

// Two cursors on one table, each with its own index, range and position, while one of them
// inserts. Rows of Soutez 2 have the dates 50, 10 and 30, so ISoutez gives them as Kod 3, 5, 1.
TEST_F(DbTest, RangesAndIndependentCursorsSeeEachOthersRows)
{
    db.ensureTable(matchesDef());
    Table a(&db, "Zapasy");
    a.open();
    addMatch(a, 1, 2, 1, 2, 50);
    addMatch(a, 2, 1, 1, 3, 40);
    addMatch(a, 3, 2, 4, 5, 10);
    addMatch(a, 4, 3, 6, 7, 5);
    addMatch(a, 5, 2, 8, 9, 30);

    a.setIndexName("ISoutez");
    // One value for an index of more fields bounds just the leading field, so all dates of Soutez
    // 2 are inside.
    a.setRange({2}, {2});
    EXPECT_EQ(walk(a), (std::vector<int>{3, 5, 1}));
    EXPECT_EQ(a.recordCount(), 3);

    Table b(&db, "zapasy");
    b.setIndexName("IDom");
    b.open();
    // On IDom the rows stand as Kod 2, 1, 3, 4, 5, so before the insert the row after Kod 3 is Kod
    // 4.
    b.findKey({4});
    EXPECT_EQ(b.field("Kod").asInt(), 3);

    // a appends into its range; b keeps its own index and position and sees the new row.
    addMatch(a, 6, 2, 5, 1, 20);
    EXPECT_EQ(walk(a), (std::vector<int>{3, 6, 5, 1}));
    EXPECT_EQ(b.field("Kod").asInt(), 3);
    // The new row has Domaci 5, between the 4 of Kod 3 and the 6 of Kod 4. It shows up here only
    // if the step looks at the table as it is now and not at rows read ahead before the insert.
    b.next();
    EXPECT_EQ(b.field("Kod").asInt(), 6);
    b.next();
    EXPECT_EQ(b.field("Kod").asInt(), 4);

    // Rows outside the range never show; a range on two fields is inclusive at both ends.
    a.setRange({2, 20}, {2, 30});
    EXPECT_EQ(walk(a), (std::vector<int>{6, 5}));
    a.cancelRange();
    EXPECT_EQ(walk(a).size(), 6u);
}

// Rows go in as Kod 30, 10, 20 with the same Domaci and Hoste, so an order by insertion would
// differ from an order by primary key.
TEST_F(DbTest, EqualSecondaryKeysFollowThePrimaryKeyAndRangeEndsMayComeEitherWay)
{
    db.ensureTable(matchesDef());
    Table t(&db, "Zapasy");
    t.open();
    addMatch(t, 30, 1, 5, 9, 10);
    addMatch(t, 10, 1, 5, 9, 30);
    addMatch(t, 20, 2, 5, 9, 20);
    t.setIndexName("IDom");
    // The primary key that breaks ties must not appear among the fields the index reports, neither
    // on the cursor nor in the definition.
    EXPECT_EQ(t.indexFields(), QStringList({"Domaci", "Datum"}));
    EXPECT_EQ(db.definition("Zapasy")->index("IDom")->fields, QStringList({"Domaci", "Datum"}));
    zdb::IndexDef byTeam{"IPar", {"Domaci", "Hoste"}};
    // The index is made while t is open, and t can switch to it without being opened again.
    db.createIndex("Zapasy", byTeam);
    t.setIndexName("IPar");
    EXPECT_EQ(walk(t), (std::vector<int>{10, 20, 30}));

    // On a descending index a range may name its ends as values, low to high.
    t.setIndexName("IDatumDesc");
    // The dates are 10 for Kod 30, 30 for Kod 10 and 20 for Kod 20. The range 15 to 35 leaves out
    // Kod 30, and the descending index puts the later date first, so the result is 10, 20
    // whichever end comes first.
    t.setRange({15}, {35});
    EXPECT_EQ(walk(t), (std::vector<int>{10, 20}));
    t.setRange({35}, {15});
    EXPECT_EQ(walk(t), (std::vector<int>{10, 20}));
}

// Covers a removal in the middle, at the end and of the only row left.
TEST_F(DbTest, RemoveLeavesTheCursorOnTheFollowingRow)
{
    db.ensureTable(matchesDef());
    Table t(&db, "Zapasy");
    t.open();
    for (int i = 1; i <= 3; ++i)
        addMatch(t, i, 1, i, 9, i);
    ASSERT_TRUE(t.findKey({2}));
    t.remove();
    EXPECT_EQ(t.field("Kod").asInt(), 3);
    EXPECT_FALSE(t.eof());

    t.last();
    t.remove();
    // Kod 3 had no row after it, so the cursor falls back to Kod 1. That row can be read although
    // eof is already true, so code must not take eof here as a sign of an empty table.
    EXPECT_EQ(t.field("Kod").asInt(), 1);
    EXPECT_TRUE(t.eof());
    // This takes Kod 1, the only row left; on an empty table both ends are reported at once.
    t.remove();
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.bof());
    EXPECT_TRUE(t.isEmpty());
}

// Three ways for a post to fail: an exception to the caller, an error handler that silences it,
// and a veto before anything is written. In each case the new record stays pending until cancel()
// drops it.
TEST_F(DbTest, DuplicateKeyRaisesAndVetoCancelsThePost)
{
    db.ensureTable(matchesDef());
    Table t(&db, "Zapasy");
    t.open();
    addMatch(t, 1, 1, 1, 2, 10);
    t.append();
    t.field("Kod").setInt(1);
    try {
        t.post();
        FAIL() << "a duplicate key was stored";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::KeyViolation);
    }
    // A failed post does not leave edit mode, so a caller can correct the key and post again or,
    // as here, give up with cancel().
    EXPECT_TRUE(t.editing());
    t.cancel();
    EXPECT_EQ(t.recordCount(), 1);

    // onPostError may turn the failure into a silent abort.
    int errors = 0;
    // With Abort as the answer, post() returns false instead of throwing, and the handler has run
    // exactly once. It captures errors by reference, so the counter has to outlive its use by t.
    t.onPostError = [&](Table&, const DbError&) { ++errors; return Table::ErrorAction::Abort; };
    t.append();
    t.field("Kod").setInt(1);
    EXPECT_FALSE(t.post());
    EXPECT_EQ(errors, 1);
    t.cancel();

    // Throwing zdb::Abort is the way to refuse a record: post() catches it and returns false. The
    // record below has 3 in both Domaci and Hoste and is therefore refused.
    t.beforePost = [](Table& tt) {
        if (tt.field("Domaci").asInt() == tt.field("Hoste").asInt())
            throw zdb::Abort();
    };
    t.append();
    t.field("Kod").setInt(2);
    t.field("Domaci").setInt(3);
    t.field("Hoste").setInt(3);
    EXPECT_FALSE(t.post());
    t.cancel();
    EXPECT_EQ(t.recordCount(), 1);
}

// The names are chosen so that comparing character codes would give another order: Ch is a letter
// of its own after H, Č comes before H, and Š and Ž follow S and Z. Case is ignored, so cheb
// precedes Chrudim by its third letter.
TEST_F(DbTest, CzechNamesWalkInCzechOrderOnCaseInsensitiveIndex)
{
    db.ensureTable(smallDef("Mesta", {{"Nazev", FieldType::Text, 30}}, {}, {{"INazev", {"Nazev"}, true}}));
    Table t(&db, "Mesta");
    t.setIndexName("INazev");
    t.open();
    for (const char* n : {"Žďár", "zlín", "Šumperk", "Chrudim", "cheb", "Čáslav", "Brno", "Hradec"}) {
        t.append();
        t.field("Nazev").setString(QString::fromUtf8(n));
        t.post();
    }
    QStringList order;
    for (t.first(); !t.eof(); t.next())
        order << t.field("Nazev").asString();
    EXPECT_EQ(order, QStringList({"Brno", "Čáslav", "Hradec", "cheb", "Chrudim", "Šumperk", "zlín", "Žďár"}));
    // Case does not matter for a search on the case-insensitive index.
    EXPECT_TRUE(t.findKey({QStringLiteral("CHEB")}));
    EXPECT_EQ(t.field("Nazev").asString(), "cheb");
}

// The first post sets nothing but Kod, so every other column is null; each typed reader then gives
// the zero or empty value of its type, and isNull() is what tells null from zero.
TEST_F(DbTest, NullsReadAsZeroAndTextIsCutToItsSize)
{
    db.ensureTable(smallDef("Pole", {{"Kod", FieldType::Long, 0}, {"Jmeno", FieldType::Text, 5},
                                     {"Ano", FieldType::Logical, 0}, {"Kurs", FieldType::Number, 0},
                                     {"Data", FieldType::Bytes, 4}, {"Blob", FieldType::Blob, 0}},
                            {"Kod"}));
    Table t(&db, "Pole");
    t.open();
    t.append();
    t.field("Kod").setInt(1);
    t.post();
    EXPECT_TRUE(t.field("Jmeno").isNull());
    EXPECT_EQ(t.field("Jmeno").asString(), "");
    EXPECT_EQ(t.field("Kurs").asFloat(), 0.0);
    EXPECT_FALSE(t.field("Ano").asBool());
    EXPECT_EQ(t.field("Data").asBytes(), QByteArray());

    t.edit();
    t.field("Jmeno").setString(QStringLiteral("Žluťoučký"));
    // The length is given because the data contains a zero byte; without it QByteArray would stop
    // after the first byte.
    t.field("Data").setBytes(QByteArray("\x01\x00\xff\x02", 4));
    t.field("Blob").setBytes(QByteArray(1000, '\x07'));
    t.field("Ano").setBool(true);
    t.post();
    // A second cursor reads the values back from the database, so the check does not rest on what
    // t still holds from the edit.
    Table u(&db, "Pole");
    u.open();
    // The size of 5 counts characters, not bytes: these five letters take seven bytes in UTF-8.
    EXPECT_EQ(u.field("Jmeno").asString(), QStringLiteral("Žluťo"));
    EXPECT_EQ(&u.field("JMENO"), &u.field("Jmeno"));  // names match ignoring case
    EXPECT_EQ(u.field("Data").asBytes(), QByteArray("\x01\x00\xff\x02", 4));
    EXPECT_EQ(u.field("Blob").asBytes().size(), 1000);
    EXPECT_TRUE(u.field("Ano").asBool());
}

// In SQL a comparison with null is neither true nor false, so a cursor that steps by comparing
// keys needs separate handling for a row whose key is null. Kod 4 is that row, in both indexes.
TEST_F(DbTest, DescendingIndexAndBackwardWalkWithNullKeys)
{
    db.ensureTable(matchesDef());
    Table t(&db, "Zapasy");
    t.open();
    addMatch(t, 1, 1, 1, 2, 10);
    addMatch(t, 2, 1, 1, 2, 30);
    addMatch(t, 3, 1, 1, 2, 20);
    t.append();
    t.field("Kod").setInt(4);  // no date: a null key sorts first
    t.post();
    t.setIndexName("IDatumDesc");
    // Dates 30, 20, 10 give Kod 2, 3, 1. Null counts as the lowest value, so on a descending index
    // it comes last.
    EXPECT_EQ(walk(t), (std::vector<int>{2, 3, 1, 4}));
    t.setIndexName("ISoutez");
    std::vector<int> back;
    // Kod 4 has no Soutez either and stands first on ISoutez, so the backward walk has to step
    // onto it from a row with a key before it reaches bof.
    for (t.last(); !t.bof(); t.prior())
        back.push_back(t.field("Kod").asInt());
    EXPECT_EQ(back, (std::vector<int>{2, 3, 1, 4}));
    // Walking on from a null key.
    t.first();
    EXPECT_EQ(t.field("Kod").asInt(), 4);
    t.next();
    EXPECT_EQ(t.field("Kod").asInt(), 1);
}

TEST_F(DbTest, EventsCalculatedFieldsAndDisplayText)
{
    db.ensureTable(matchesDef());
    Table t(&db, "Zapasy");
    // The calculated field is added before open() and has no column in Zapasy; onCalcFields gives
    // it its value.
    t.addCalculatedField("XDatum", FieldType::Date);
    int afterPosts = 0;
    // Runs on append(), before the caller fills in fields. The test never sets Soutez itself, so
    // the 77 read below can only come from here.
    t.onNewRecord = [](Table& tt) { tt.field("Soutez").setInt(77); };
    t.afterPost = [&](Table&) { ++afterPosts; };
    t.onCalcFields = [](Table& tt) { tt.field("XDatum").setFloat(tt.field("Datum").asFloat() + 1); };
    t.open();
    // The handler changes what text() shows and leaves asString() alone, so the stored value stays
    // ahoj while the display says AHOJ.
    t.field("Poznamka").onGetText = [](const zdb::Field& f) { return f.asString().toUpper(); };
    t.append();
    t.field("Kod").setInt(1);
    t.field("Datum").setFloat(100);
    t.field("Poznamka").setString("ahoj");
    t.post();
    EXPECT_EQ(afterPosts, 1);
    EXPECT_EQ(t.field("Soutez").asInt(), 77);
    EXPECT_EQ(t.field("XDatum").asFloat(), 101);
    EXPECT_EQ(t.field("Poznamka").text(), "AHOJ");
    EXPECT_EQ(t.field("Poznamka").asString(), "ahoj");

    bool asked = false;
    // As with beforePost, Abort ends the operation quietly: remove() returns without an exception
    // and the row stays.
    t.beforeDelete = [&](Table&) { asked = true; throw zdb::Abort(); };
    t.remove();
    EXPECT_TRUE(asked);
    EXPECT_EQ(t.recordCount(), 1);
}

// Fotbal and Hokej get 1 and 2 without the caller naming a code.
TEST_F(DbTest, AutoIncrementIsAssignedAndNeverReused)
{
    db.ensureTable(smallDef("Sporty", {{"Sport", FieldType::Text, 20}, {"Kod", FieldType::AutoInc, 0}}, {"Kod"}));
    Table t(&db, "Sporty");
    t.open();
    for (const char* s : {"Fotbal", "Hokej"}) {
        t.append();
        t.field("Sport").setString(s);
        t.post();
    }
    EXPECT_EQ(t.field("Kod").asInt(), 2);
    // After the post the cursor stands on the new row, so this removes Hokej with code 2.
    t.remove();
    t.append();
    t.field("Sport").setString("Tenis");
    t.field("Kod").setInt(303);  // an explicit code is kept and moves the counter on
    t.post();
    t.append();
    t.field("Sport").setString("Basketbal");
    t.post();
    // Counting goes on from the explicit 303, not from the codes handed out earlier.
    EXPECT_EQ(t.field("Kod").asInt(), 304);
}

// The target already exists with another column and no primary key, so its old structure would
// show if the copy only added rows.
TEST_F(DbTest, CopyTableTakesStructureIndexesAndRows)
{
    db.ensureTable(matchesDef());
    Table t(&db, "Zapasy");
    t.open();
    addMatch(t, 1, 1, 5, 9, 10);
    addMatch(t, 2, 1, 6, 9, 20);
    db.ensureTable(smallDef("Kopie", {{"X", FieldType::Long, 0}}, {}));
    db.copyTable("Zapasy", "Kopie");  // replaces what was there
    Table c(&db, "kopie");
    // This index was never declared for Kopie; it can be selected only because the copy brought it
    // along.
    c.setIndexName("IDom");
    c.open();
    EXPECT_EQ(walk(c), (std::vector<int>{1, 2}));
    EXPECT_EQ(db.definition("Kopie")->primaryKey, QStringList({"Kod"}));
}

TEST_F(DbTest, TransactionRollsBackAndCursorsFollow)
{
    db.ensureTable(matchesDef());
    Table t(&db, "Zapasy");
    t.open();
    addMatch(t, 1, 1, 1, 2, 10);
    {
        // The transaction is never committed, so leaving the block rolls it back through the
        // destructor. The cursor was standing on the row that disappears.
        zdb::Transaction tx(db);
        addMatch(t, 2, 1, 1, 2, 20);
        EXPECT_EQ(t.recordCount(), 2);
    }
    EXPECT_EQ(t.recordCount(), 1);
    {
        zdb::Transaction tx(db);
        addMatch(t, 3, 1, 1, 2, 30);
        tx.commit();
    }
    // Kod 2 was undone and Kod 3 committed, and the same open cursor sees the result of both.
    EXPECT_EQ(walk(t), (std::vector<int>{1, 3}));
}

// Checks the SQL dialect the layer accepts on top of SQLite: table names with a .DB ending, names
// with spaces in quotes, and both positional and named parameters.
TEST_F(DbTest, LocalSqlWithQuotedColumnsSubSelectAndBoundValues)
{
    db.ensureTable(smallDef("Souteze", {{"Nazev", FieldType::Text, 55}, {"Kod souteze", FieldType::AutoInc, 0},
                                        {"Liga", FieldType::Long, 0}}, {"Kod souteze"}));
    db.ensureTable(smallDef("Ligy", {{"Liga", FieldType::Text, 50}, {"Kod ligy", FieldType::AutoInc, 0}}, {"Kod ligy"}));
    zdb::Query q(&db);
    q.setSql("INSERT INTO Ligy (Liga, \"Kod ligy\") VALUES (?, ?)");
    for (int i = 1; i <= 3; ++i) {
        q.setParams({QStringLiteral("Liga %1").arg(i), i});
        q.execSQL();
    }
    q.setSql("INSERT INTO \"Souteze.DB\" (Nazev, \"Kod souteze\", Liga) VALUES (:n, :k, :l)");
    // Quotes, a semicolon and a comment sign must come back unchanged, which they do because the
    // text is bound as a value and never becomes part of the statement.
    const QString tricky = QStringLiteral("O'Neill \"cup\"; DROP TABLE Ligy; --");
    for (int i = 1; i <= 4; ++i) {
        q.setParam("n", i == 1 ? tricky : QStringLiteral("S%1").arg(i));
        q.setParam("k", i);
        // Souteze 1 and 2 get Liga 1, the others get 3 and 4.
        q.setParam("l", i <= 2 ? 1 : i);
        q.execSQL();
    }
    // Ligy holds the codes 1 to 3, so the fourth row of Souteze finds no partner and the join
    // gives three rows. The alias is needed because both tables have a column named Liga.
    q.setSql("SELECT S.\"Kod souteze\", S.Nazev, L.Liga AS Jmeno FROM Souteze S, Ligy.db L "
             "WHERE S.Liga = L.\"Kod ligy\" ORDER BY S.\"Kod souteze\"");
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.field("Nazev").asString(), tricky);
    EXPECT_EQ(q.field("Kod souteze").asInt(), 1);
    EXPECT_EQ(q.field("Jmeno").asString(), "Liga 1");

    q.setSql("DELETE FROM Souteze WHERE Liga IN (SELECT \"Kod ligy\" FROM Ligy WHERE Liga LIKE 'Liga 1%')");
    // Only Liga 1 matches the pattern, and two rows refer to it. Rows with Liga 3 and 4 remain,
    // hence the count of 2 and the sum of 7 below.
    EXPECT_EQ(q.execSQL(), 2);
    q.setSql("SELECT COUNT(*) AS N, SUM(Liga) AS S FROM Souteze");
    q.open();
    EXPECT_EQ(q.field("N").asInt(), 2);
    EXPECT_EQ(q.field("S").asInt(), 7);

    // Index statements name the index within its table, as Paradox does.
    q.setSql("CREATE INDEX ILiga ON Souteze (Liga)");
    q.execSQL();
    EXPECT_TRUE(db.indexExists("Souteze", "ILiga"));
    // SQLite itself would read the part before the dot as the name of a database, so the layer has
    // to translate this form.
    q.setSql("DROP INDEX Souteze.ILiga");
    q.execSQL();
    EXPECT_FALSE(db.indexExists("Souteze", "ILiga"));
}

TEST_F(DbTest, ChangesAreVisibleToASecondConnectionAndBackupCopiesAll)
{
    db.ensureTable(matchesDef());
    Table t(&db, "Zapasy");
    t.open();
    zdb::Transaction tx(db);
    addMatch(t, 1, 1, 1, 2, 10);
    // flush() makes the row visible to another connection although tx is still open, and the later
    // commit() must still succeed.
    t.flush();
    zdb::Database other(dir.path());
    EXPECT_EQ(other.scalar("SELECT count(*) FROM Zapasy").toInt(), 1);
    tx.commit();

    const QString copy = dir.filePath("backup.sqlite");
    db.backupTo(copy);
    sqlite3* h = nullptr;
    // The copy is read with the bare SQLite library, so the check does not depend on the layer
    // that wrote it.
    ASSERT_EQ(sqlite3_open(copy.toUtf8().constData(), &h), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT count(*) FROM Zapasy", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    sqlite3_close(h);
}

// Each case puts a file under the name the layer uses, tries to open it, and compares the bytes
// before and after. The content field counts only when sqlite is false.
TEST(DbOpen, DamagedOrForeignFileGivesAClearErrorAndIsKept)
{
    struct Case { const char* name; QByteArray content; bool sqlite; };
    const Case cases[] = {
        {"garbage", QByteArray(4096, '\x5a'), false},
        {"paradox", QByteArray("\x00\x08\x02\x00\x00\x00\x00\x00Paradox table", 21), false},
        {"foreign sqlite", QByteArray(), true},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(zdb::Database::FileName);
        if (c.sqlite) {
            sqlite3* h = nullptr;
            sqlite3_open(path.toUtf8().constData(), &h);
            // This one is a valid SQLite file, so recognising the format is not enough; the layer
            // has to see that the tables are not its own.
            sqlite3_exec(h, "CREATE TABLE other(x)", nullptr, nullptr, nullptr);
            sqlite3_close(h);
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        QFile before(path);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        // Taken before the attempt, as an open that creates tables or changes the header would
        // alter the file.
        const QByteArray original = before.readAll();
        before.close();

        zdb::Database db;
        try {
            db.open(dir.path());
            ADD_FAILURE() << c.name << ": opened";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::NotADatabase) << c.name;
            EXPECT_TRUE(e.message().contains(zdb::Database::FileName)) << e.what();
        }
        // A failed open has to leave the object closed, not half open on the rejected file.
        EXPECT_FALSE(db.isOpen());
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), original) << c.name;
    }
}

// A filter holds beside a range for walks, backward walks, counts, searches and a second
// setting; rows that stop meeting it drop out of the walk.
TEST_F(DbTest, FilterLimitsWalksCountsAndSearchesBesideTheRange)
{
    db.ensureTable(matchesDef());
    zdb::Table t(&db, "Zapasy");
    t.open();
    // Odd k go to Soutez 10 and even k to 20, while Domaci equals k, so the filter on Domaci takes
    // out Kod 3 and Kod 6, one from each group.
    for (int k = 1; k <= 8; ++k)
        addMatch(t, k, k % 2 ? 10 : 20, k, 100 + k, 45000 + k);
    t.setIndexName("ISoutez");
    t.setFilter(QStringLiteral("\"Domaci\" <> ? AND \"Domaci\" <> ?"), {3, 6});
    EXPECT_EQ(walk(t), (std::vector<int>{1, 5, 7, 2, 4, 8}));
    EXPECT_EQ(t.recordCount(), 6);
    t.setRange({20}, {20});
    EXPECT_EQ(walk(t), (std::vector<int>{2, 4, 8}));
    EXPECT_EQ(t.recordCount(), 3);
    std::vector<int> back;
    for (t.last(); !t.bof(); t.prior())
        back.push_back(t.field("Kod").asInt());
    EXPECT_EQ(back, (std::vector<int>{8, 4, 2}));
    // The key belongs to Kod 6, which is inside the range but filtered out, so an exact search
    // must miss it. The nearest search below passes over it for the same reason and stops on Kod
    // 8.
    EXPECT_FALSE(t.findKey({20, 45006.0}));
    t.findNearest({20, 45005.0});
    ASSERT_FALSE(t.eof());
    EXPECT_EQ(t.field("Kod").asInt(), 8);

    zdb::Table other(&db, "Zapasy");
    other.open();
    ASSERT_TRUE(other.findKey({4}));
    other.edit();
    // Domaci 3 is one of the excluded values, so Kod 4 drops out of the filtered walk of t
    // although another cursor made the change.
    other.field("Domaci").setInt(3);
    ASSERT_TRUE(other.post());
    EXPECT_EQ(walk(t), (std::vector<int>{2, 8}));

    // Clearing the filter leaves the range in force: Kod 6 returns, and the rows of Soutez 10 stay
    // out until cancelRange().
    t.setFilter(QString());
    EXPECT_EQ(walk(t), (std::vector<int>{2, 4, 6, 8}));
    t.cancelRange();
    EXPECT_EQ(t.recordCount(), 8);
}
