// One size rule for text columns whether a value comes through a field or through local SQL:
// whole characters (a surrogate pair is never split) and nothing after a NUL byte.
#include "DbTestSupport.h"
#include "platform/db/BlockWriter.h"
#include "platform/db/Query.h"
#include "platform/db/SizeRules.h"
#include "platform/db/TextCut.h"

#include <sqlite3.h>

using zdb::FieldType;
using zdb::Table;

namespace {

// Builds the table that most tests here use. Memo gets size 0, and the memo test relies on it
// coming back uncut, so size is the one thing a caller varies. Tests that need a refusable column
// push a Short one onto the result.
zdb::TableDef notesDef(int size)
{
    zdb::TableDef d;
    d.name = QStringLiteral("Poznamky");
    d.columns = {{QStringLiteral("Kod"), FieldType::Long, 0}, {QStringLiteral("Text"), FieldType::Text, size},
                 {QStringLiteral("Memo"), FieldType::Memo, 0}};
    d.primaryKey = {QStringLiteral("Kod")};
    return d;
}

// Joins the parts around a real U+0000. The NUL can't be written inside before, because fromUtf8
// on a char pointer stops at the first zero byte. withNul("ab", "cd") gives five units: a, b, NUL,
// c, d.
QString withNul(const char* before, const QString& after)
{
    return QString::fromUtf8(before) + QChar(0) + after;
}

// One text, the column size it is written to, and what must be in the column afterwards. The size
// counts characters, not bytes or UTF-16 units.
struct SizeCase {
    const char* name;
    QString text;
    int size;
    QString stored;
};

// The expected texts are written out by hand rather than worked out with the code under test. With
// size 6, "žluťoučký kůň" keeps "žluťou", although those six letters take eight bytes in UTF-8.
std::vector<SizeCase> sizeCases()
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
    // With an emoji added this is exactly 30 characters but 31 UTF-16 units and 33 bytes. A limit
    // counted in units would cut the surrogate pair in half at 30.
    const QString a29 = QString(29, QLatin1Char('a'));
    return {
        {"shorter", QStringLiteral("abc"), 30, QStringLiteral("abc")},
        {"exactly the size", QString(30, QLatin1Char('x')), 30, QString(30, QLatin1Char('x'))},
        {"longer", QStringLiteral("abcdef"), 4, QStringLiteral("abcd")},
        {"Czech letters count once", QString::fromUtf8("žluťoučký kůň"), 6, QString::fromUtf8("žluťou")},
        {"emoji at the end fits whole", a29 + emoji, 30, a29 + emoji},
        {"emoji past the end goes whole", a29 + QLatin1Char('b') + emoji, 30, a29 + QLatin1Char('b')},
        {"emoji in the middle", QStringLiteral("a") + emoji + QStringLiteral("bc"), 2, QStringLiteral("a") + emoji},
        {"only emoji", emoji + emoji + emoji, 2, emoji + emoji},
        {"NUL ends the text", withNul("ab", QStringLiteral("cd")), 30, QStringLiteral("ab")},
        {"NUL first", withNul("", QStringLiteral("abc")), 5, QString()},
        {"NUL before a million bytes", withNul("a", QString(1000000, QLatin1Char('x'))), 30, QStringLiteral("a")},
        {"cut before the NUL", withNul("abcdef", QStringLiteral("x")), 3, QStringLiteral("abc")},
        {"combining mark is a character of its own", QString::fromUtf8("e\xCC\x81" "x"), 1, QStringLiteral("e")},
        {"empty", QString(), 3, QString()},
    };
}

class TextSizeTest : public DbTest {
protected:
    // Reads through the fixture's db, so it serves only tests that write there. The first test
    // opens a database of its own for each case and therefore repeats the query.
    QVariant stored(int kod) { return db.scalar(QStringLiteral("SELECT Text FROM Poznamky WHERE Kod = ?"), {kod}); }
    // Measures the text as a BLOB because SQLite's length() of a text stops at the first NUL. The
    // cast makes bytes left behind a NUL count too.
    qint64 storedBytes(int kod)
    {
        return db.scalar(QStringLiteral("SELECT length(CAST(Text AS BLOB)) FROM Poznamky WHERE Kod = ?"), {kod}).toLongLong();
    }
};

}  // namespace

// Writes the same text by six routes, one row each: Kod 1 a field set from a string, 2 a field set
// from bytes, 3 an SQL insert, 4 an SQL update, 5 the block writer, 6 a value bound from another
// statement. The loop at the end expects the same result in all six, so a new route needs its own
// key and a higher loop limit.
TEST_F(TextSizeTest, FieldsAndLocalSqlStoreTheSameText)
{
    for (const SizeCase& c : sizeCases()) {
        // A fresh folder for each case, since the size is part of the table definition and the
        // keys 1 to 6 are used again.
        QTemporaryDir folder;
        zdb::Database d(folder.path());
        d.ensureTable(notesDef(c.size));
        // Through a field.
        {
            Table t(&d, "Poznamky");
            t.open();
            t.append();
            t.field("Kod").setInt(1);
            t.field("Text").setString(c.text);
            ASSERT_TRUE(t.post()) << c.name;
            // Read from the field after the post without reopening the table: the record in memory
            // has to show the cut text, not the text that was set.
            EXPECT_EQ(t.field("Text").asString(), c.stored) << c.name << " (field, as read back)";
            t.append();
            t.field("Kod").setInt(2);
            t.field("Text").setBytes(c.text.toUtf8());
            ASSERT_TRUE(t.post()) << c.name;
        }
        // Through local SQL: a bound value, an insert and an update.
        zdb::Query q(&d);
        q.setSql("INSERT INTO Poznamky (Kod, Text) VALUES (3, :t)");
        q.setParam("t", c.text);
        q.execSQL();
        // The row starts as 'x' so that an update which did nothing would show, even in the cases
        // where the expected text is empty.
        d.exec(QStringLiteral("INSERT INTO Poznamky (Kod, Text) VALUES (4, 'x')"));
        q.setSql("UPDATE Poznamky SET Text = :t WHERE Kod = 4");
        q.setParam("t", c.text);
        q.execSQL();
        // Through the program's own writers, which fit the values in code and skip the triggers:
        // a block of rows, and values bound from another statement.
        {
            // In force until the end of this block, so it covers both writers below. With the
            // triggers skipped, a text that the code failed to cut would be stored whole and
            // caught by the comparison at the end.
            zdb::SizesCheckedInCode inCode(d);
            // Later calls name a column by its position in this list: 0 is Kod, 1 is Text. The
            // order must match the column lists of the two inserts.
            const zdb::ColumnSizes sizes(d, QStringLiteral("Poznamky"), {QStringLiteral("Kod"), QStringLiteral("Text")});
            zdb::BlockWriter w(d, QStringLiteral("INSERT INTO Poznamky (Kod, Text) VALUES "), 2);
            w.setSizes(sizes);
            w.addInt(5).addText(c.text).endRow();
            w.flush();
            // Gives one row with the key 6 and the text, so that both values reach the insert as
            // sqlite3_value objects of another statement.
            sqlite3_stmt* from = d.prepare(QStringLiteral("SELECT 6, ?1"));
            // SQLITE_TRANSIENT makes SQLite take its own copy. The buffer belongs to the temporary
            // from toUtf8(), which is gone once this statement ends.
            sqlite3_bind_text(from, 1, c.text.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            ASSERT_TRUE(d.stepRow(from, QStringLiteral("source")));
            sqlite3_stmt* ins = d.prepare(QStringLiteral("INSERT INTO Poznamky (Kod, Text) VALUES (?1, ?2)"));
            // Parameters are numbered from 1 and result columns from 0, hence i + 1 for the one
            // and i for the other.
            for (int i = 0; i < 2; ++i)
                sizes.bind(ins, i + 1, i, sqlite3_column_value(from, i));
            while (d.stepRow(ins, QStringLiteral("Poznamky"))) {
            }
            // The source is reset only after the insert has run, because the values taken from it
            // belong to its current row.
            sqlite3_reset(ins);
            sqlite3_reset(from);
        }
        // The byte count is compared as well as the text, so bytes remaining after a NUL can't
        // hide behind a text that reads correctly.
        const QByteArray want = c.stored.toUtf8();
        for (int kod = 1; kod <= 6; ++kod) {
            const QVariant v = d.scalar(QStringLiteral("SELECT Text FROM Poznamky WHERE Kod = ?"), {kod});
            EXPECT_EQ(v.toString(), c.stored) << c.name << ", row " << kod;
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT length(CAST(Text AS BLOB)) FROM Poznamky WHERE Kod = ?"), {kod})
                          .toLongLong(),
                      want.size())
                << c.name << ", row " << kod;
        }
    }
}

// keptTextBytes turns a limit in characters into a number of bytes to keep. For "ač😀z" a limit of
// 2 keeps 1 + 2 = 3 bytes and 3 keeps 3 + 4 = 7. A limit of 9 is more than the text has and keeps
// all 8, and 0 means no limit.
TEST_F(TextSizeTest, TheRuleCountsBytesOfWholeCharacters)
{
    const QByteArray s = QString::fromUtf8("ač\xF0\x9F\x98\x80z").toUtf8();  // 1 + 2 + 4 + 1 bytes
    const std::pair<int, size_t> cases[] = {{0, 8}, {1, 1}, {2, 3}, {3, 7}, {4, 8}, {9, 8}};
    for (auto [chars, bytes] : cases)
        EXPECT_EQ(zdb::keptTextBytes(s.constData(), size_t(s.size()), chars), bytes) << chars;
    // Without a limit the NUL still ends the text: 2 of the 5 bytes are kept.
    EXPECT_EQ(zdb::keptTextBytes("ab\0cd", 5, 0), 2u);
}

TEST_F(TextSizeTest, NumbersAreCutAsTextAndMemosAndNullsLeftAlone)
{
    // Size 3 is short enough to cut numbers: 12345 becomes "123" and 0.125 becomes "0.1", a plain
    // cut of the digits with no rounding, while 12 fits as it is.
    db.ensureTable(notesDef(3));
    const QString memo = withNul("dlouhá poznámka", QStringLiteral(" pokračuje"));
    db.exec(QStringLiteral("INSERT INTO Poznamky (Kod, Text, Memo) VALUES (1, 12345, ?)"), {memo});
    Table t(&db, "Poznamky");
    t.open();
    t.append();
    t.field("Kod").setInt(2);
    t.field("Text").setInt(12345);
    ASSERT_TRUE(t.post());
    {
        zdb::SizesCheckedInCode inCode(db);
        zdb::BlockWriter w(db, QStringLiteral("INSERT INTO Poznamky (Kod, Text) VALUES "), 2);
        w.setSizes(zdb::ColumnSizes(db, QStringLiteral("Poznamky"), {QStringLiteral("Kod"), QStringLiteral("Text")}));
        w.addInt(3).addInt(12345).endRow();
        w.addInt(4).addFloat(0.125).endRow();
        w.addInt(5).addInt(12).endRow();
        w.flush();
    }
    db.exec(QStringLiteral("INSERT INTO Poznamky (Kod, Text) VALUES (6, 0.125)"));
    // The same number written by an SQL literal, a field and the block writer.
    for (int kod : {1, 2, 3})
        EXPECT_EQ(stored(kod).toString(), QStringLiteral("123")) << kod;
    EXPECT_EQ(stored(4).toString(), QStringLiteral("0.1"));
    EXPECT_EQ(stored(6).toString(), QStringLiteral("0.1"));
    EXPECT_EQ(stored(5).toString(), QStringLiteral("12"));
    // The memo returns whole, with its NUL and the text after it: neither the size nor the NUL
    // rule applies to memo columns.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Memo FROM Poznamky WHERE Kod = 1")).toString(), memo);
    // NULL has to stay NULL and not turn into an empty text, which would also read back as "".
    db.exec(QStringLiteral("UPDATE Poznamky SET Text = NULL"));
    EXPECT_TRUE(stored(1).isNull());
    // Bytes stored in a text column keep its size too.
    db.exec(QStringLiteral("UPDATE Poznamky SET Text = x'6162636465' WHERE Kod = 1"));
    EXPECT_EQ(storedBytes(1), 3);
}

// A work table that only code keeping the sizes writes goes without the checking triggers: a
// table that had them loses them, and gets them back when it is checked again.
TEST_F(TextSizeTest, WorkTablesGoWithoutTheChecksAndGetThemBack)
{
    // Looks into sqlite_master at every call, so it shows what the latest ensureTable left in the
    // database.
    auto triggers = [&] {
        return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'Poznamky'"))
            .toInt();
    };
    zdb::TableDef d = notesDef(4);
    d.columns.push_back({QStringLiteral("Maly"), FieldType::Short, 0});
    db.ensureTable(d);
    EXPECT_EQ(triggers(), 4);

    d.sizeChecks = false;
    db.ensureTable(d);
    EXPECT_EQ(triggers(), 0);
    // Both values break the definition: six letters for size 4, and 40000 where a Short ends at
    // 32767. They go in unchanged because nothing checks them now.
    db.exec(QStringLiteral("INSERT INTO Poznamky (Kod, Text, Maly) VALUES (1, 'abcdef', 40000)"));
    EXPECT_EQ(stored(1).toString(), QStringLiteral("abcdef"));
    // Fields keep their sizes all the same.
    Table t(&db, QStringLiteral("Poznamky"));
    t.open();
    t.append();
    t.field(QStringLiteral("Kod")).setInt(2);
    t.field(QStringLiteral("Text")).setString(QStringLiteral("ghijkl"));
    t.post();
    EXPECT_EQ(stored(2).toString(), QStringLiteral("ghij"));
    t.close();

    d.sizeChecks = true;
    // Row 1 still holds the 40000 written while the checks were off, and this call has to succeed
    // with it there.
    db.ensureTable(d);
    EXPECT_EQ(triggers(), 4);
    db.exec(QStringLiteral("INSERT INTO Poznamky (Kod, Text) VALUES (3, 'mnopqr')"));
    EXPECT_EQ(stored(3).toString(), QStringLiteral("mnop"));
    // The two kinds of column differ: a text that is too long is cut silently, a number out of
    // range makes the statement fail.
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO Poznamky (Kod, Maly) VALUES (4, 40000)")), zdb::DbError);
}

namespace {

// A value for a short and a 2-byte bytes column, as an SQL literal, and whether the column's
// check refuses it.
struct FitCase {
    const char* literal;
    bool shortRefused;
    bool bytesRefused;
};

// For the short column, text that reads as a number is judged by its value: '1e3' is 1000 and
// fits, '4e4' is 40000 and does not, and '1e' is no number at all. Blobs are refused there
// whatever they hold. For the bytes column, text and blobs are measured in bytes against 2, while
// plain numbers pass at any length.
const FitCase FitCases[] = {
    {"NULL", false, false},
    {"32767", false, false},
    {"32768", true, false},
    {"-32768", false, false},
    {"-32769", true, false},
    {"32767.0", false, false},
    {"32767.5", true, false},
    {"-32768.5", true, false},
    {"9223372036854775807", true, false},
    {"'123'", false, true},  // a number as text: the column makes it one
    {"' 12 '", false, true},
    {"'+5'", false, false},
    {"'.5'", false, false},
    {"'1e3'", false, true},
    {"'4e4'", true, true},
    {"'1e'", true, false},
    {"'0x10'", true, true},
    {"'abc'", true, true},
    {"''", true, false},
    {"'ab'", true, false},
    {"'é'", true, false},  // two bytes
    {"'éa'", true, true},
    {"x'31'", true, false},
    {"x'0102'", true, false},
    {"x'010203'", true, true},
    {"1.5", false, false},
};

zdb::TableDef fitDef()
{
    zdb::TableDef d;
    d.name = QStringLiteral("Hodnoty");
    d.columns = {{QStringLiteral("Kod"), FieldType::Long, 0}, {QStringLiteral("Maly"), FieldType::Short, 0},
                 {QStringLiteral("Bajty"), FieldType::Bytes, 2}};
    d.primaryKey = {QStringLiteral("Kod")};
    return d;
}

}  // namespace

// Shorts and bytes are checked alike by the triggers (local SQL, an insert and an update) and by
// the program's writers in code, whether they fit a value of their own or bind one read elsewhere.
TEST_F(TextSizeTest, ShortAndBytesChecksOfTriggersAndCodeAgree)
{
    db.ensureTable(fitDef());
    // The loop below passes col as the position in this list, so Maly must stay first and Bajty
    // second.
    const zdb::ColumnSizes sizes(db, QStringLiteral("Hodnoty"), {QStringLiteral("Maly"), QStringLiteral("Bajty")});
    int kod = 0;
    // Tells whether a write was refused. Comparing the first line of the message keeps another
    // database error, such as a mistake in the SQL, from passing as a refusal.
    auto refused = [&](auto write) {
        try {
            write();
            return false;
        } catch (const zdb::DbError& e) {
            EXPECT_EQ(e.message().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Hodnota se nevejde do pole tabulky Hodnoty."));
            return true;
        }
    };
    for (const FitCase& c : FitCases) {
        for (int col = 0; col < 2; ++col) {
            const QString name = col == 0 ? QStringLiteral("Maly") : QStringLiteral("Bajty");
            const bool want = col == 0 ? c.shortRefused : c.bytesRefused;
            const QString literal = QString::fromUtf8(c.literal);
            const QString what = literal + QStringLiteral(" in ") + name;
            ++kod;
            EXPECT_EQ(refused([&] { db.exec(QStringLiteral("INSERT INTO Hodnoty (Kod, %1) VALUES (%2, %3)").arg(name).arg(kod).arg(literal)); }),
                      want)
                << qPrintable(what) << ", insert";
            // A refused insert left no row for the update to work on, so a bare one is added.
            // Where the insert went through, OR IGNORE leaves its row alone.
            db.exec(QStringLiteral("INSERT OR IGNORE INTO Hodnoty (Kod) VALUES (?)"), {kod});
            EXPECT_EQ(refused([&] { db.exec(QStringLiteral("UPDATE Hodnoty SET %1 = %2 WHERE Kod = %3").arg(name, literal).arg(kod)); }),
                      want)
                << qPrintable(what) << ", update";

            // Selected without a column, the literal keeps its own type: '123' arrives as text and
            // not yet as a number, so the code has to judge the conversion itself.
            sqlite3_stmt* from = db.prepare(QStringLiteral("SELECT ") + literal);
            ASSERT_TRUE(db.stepRow(from, literal));
            zdb::Value v;
            v.loadValue(sqlite3_column_value(from, 0));
            EXPECT_EQ(refused([&] { sizes.fit(col, v); }), want) << qPrintable(what) << ", in code";
            // Created only now, since the insert and update above depend on the triggers.
            zdb::SizesCheckedInCode inCode(db);
            sqlite3_stmt* ins = db.prepare(QStringLiteral("UPDATE Hodnoty SET %1 = ?1 WHERE Kod = %2").arg(name).arg(kod));
            // The refusal may come while binding, in which case the step is skipped. The exception
            // is caught inside refused, so both statements are reset either way.
            const bool bound = refused([&] {
                sizes.bind(ins, 1, col, sqlite3_column_value(from, 0));
                db.stepRow(ins, name);
            });
            sqlite3_reset(ins);
            sqlite3_reset(from);
            EXPECT_EQ(bound, want) << qPrintable(what) << ", bound from another statement";
        }
    }
}

// The checks of a table with more values than one SQL function call takes (127) cover every
// column.
TEST_F(TextSizeTest, WideTablesAreCheckedInEveryColumn)
{
    // 200 Short and 140 Text columns make 340 values to check, well over one call's 127.
    zdb::TableDef d;
    d.name = QStringLiteral("Siroka");
    d.columns = {{QStringLiteral("Kod"), FieldType::Long, 0}};
    for (int i = 0; i < 200; ++i)
        d.columns.push_back({QStringLiteral("S%1").arg(i), FieldType::Short, 0});
    for (int i = 0; i < 140; ++i)
        d.columns.push_back({QStringLiteral("T%1").arg(i), FieldType::Text, 2});
    db.ensureTable(d);
    // Column 199 lies beyond the first 127, so a check that stopped after one call would let it
    // through.
    for (int i : {0, 120, 199})
        EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO Siroka (Kod, S%1) VALUES (%1, 40000)").arg(i)), zdb::DbError) << i;
    // This is the only row, as the three inserts above failed. Texts from the start, middle and
    // end are each cut to two letters: 5, ab, de, gh.
    db.exec(QStringLiteral("INSERT INTO Siroka (Kod, S199, T0, T70, T139) VALUES (1, 5, 'abc', 'def', 'ghi')"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT S199 || T0 || T70 || T139 FROM Siroka")).toString(), QStringLiteral("5abdegh"));
}

// The switch is the connection's: another connection (the sqlite3 tool, say) is checked
// meanwhile, and statements prepared while it was on check again once it is off.
TEST_F(TextSizeTest, CodeCheckedWritesSkipTheTriggersOfTheirConnectionOnly)
{
    zdb::TableDef d = notesDef(4);
    d.columns.push_back({QStringLiteral("Maly"), FieldType::Short, 0});
    db.ensureTable(d);
    // A second connection to the same folder, so both work on the same table.
    zdb::Database other(dir.path());
    const QString bad = QStringLiteral("INSERT INTO Poznamky (Kod, Maly) VALUES (?, 40000)");
    {
        zdb::SizesCheckedInCode outer(db);
        {
            zdb::SizesCheckedInCode inner(db);
            EXPECT_NO_THROW(db.exec(bad, {1}));
        }
        // The inner guard has ended but the outer one still holds, so the checks must remain off.
        EXPECT_NO_THROW(db.exec(bad, {2}));
        EXPECT_TRUE(zdb::SizesCheckedInCode::active(db));
        EXPECT_THROW(other.exec(bad, {3}), zdb::DbError);
    }
    EXPECT_FALSE(zdb::SizesCheckedInCode::active(db));
    EXPECT_THROW(db.exec(bad, {4}), zdb::DbError);
    // The cutting of texts has to be back as well, not just the refusal of numbers.
    db.exec(QStringLiteral("INSERT INTO Poznamky (Kod, Text) VALUES (5, 'abcdef')"));
    EXPECT_EQ(stored(5).toString(), QStringLiteral("abcd"));
}
