// Paradox tables: what we write reads back the same; the format note's worked values; damaged
// files give an error naming the file.
#include "platform/db/Database.h"
#include "platform/db/paradox/Paradox.h"
#include "platform/text/Text.h"
#include "support/TestPaths.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zdb;
using zdb::px::ParadoxReader;
using zdb::px::ParadoxWriter;

namespace {

// A Value built here carries its own kind, which need not match the field type: Logical fields
// take an Int of 0 or 1, and Date, Time, Timestamp and Money fields take a Float.
Value pxText(const QString& s) { return Value::fromVariant(s); }
Value pxInt(qint64 i) { Value v; v.type = Value::Int; v.i = i; return v; }
Value pxFloat(double f) { Value v; v.type = Value::Float; v.f = f; return v; }
// The bytes are copied by length, so zeros inside the data survive; the patterns and "800000" in
// the rows depend on that.
Value pxBytes(const QByteArray& b) { Value v; v.type = Value::Blob; v.s = b.toStdString(); return v; }

// Gives n bytes that are the same on every call. Since 31 is odd, the values repeat only after 256
// bytes, so a piece shifted by anything but a multiple of 256 shows up. With seed 1 the bytes run
// 1, 32, 63 and so on; another seed gives other bytes at the same places.
QByteArray pxPattern(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 31 + seed) & 0xFF);
    return b;
}

// The order matters: pxAllRows() fills its values by position, and tests address columns by number
// (8 is "Cas", the time). A column added here needs a value in each of the rows there, and the
// count of 14 in the all-NULL row changed.
QList<ColumnDef> pxAllColumns()
{
    return {{QStringLiteral("Nazev"), FieldType::Text, 30},   {QStringLiteral("Kolo"), FieldType::Short},
            {QStringLiteral("Kod"), FieldType::Long},         {QStringLiteral("Inc"), FieldType::AutoInc},
            {QStringLiteral("Hraje"), FieldType::Logical},    {QStringLiteral("Kurs"), FieldType::Number},
            {QStringLiteral("Vklad"), FieldType::Money},      {QStringLiteral("Datum"), FieldType::Date},
            {QStringLiteral("Cas"), FieldType::Time},         {QStringLiteral("Kdy"), FieldType::Timestamp},
            {QStringLiteral("Komentar"), FieldType::Memo},    {QStringLiteral("Koment"), FieldType::Blob},
            {QStringLiteral("Obrazek"), FieldType::Graphic},  {QStringLiteral("Vysledek"), FieldType::Bytes, 3}};
}

// Rows covering every type, NULLs and the three kinds of blob storage.
std::vector<std::vector<Value>> pxAllRows()
{
    // Small values with the low limits: the memo and the 10-byte blob are short, while the graphic
    // has 302 bytes. Kolo is -32767 and not -32768 because integers are stored with the sign bit
    // flipped, so -32768 would become all zeros, the pattern that stands for NULL.
    std::vector<std::vector<Value>> rows;
    const double before1900 = ztext::encodeDate(1850, 7, 14);
    rows.push_back({pxText(QStringLiteral("Žluťoučký kůň")), pxInt(-32767), pxInt(2147483647), pxInt(1), pxInt(1),
                    pxFloat(-1.5), pxFloat(12.34), pxFloat(before1900), pxFloat(0.0),
                    pxFloat(ztext::composeDateTime(before1900, 0.25)), pxText(QStringLiteral("krátký")),
                    pxBytes(pxPattern(10, 1)), pxBytes(QByteArray("BM") + pxPattern(300, 2)),
                    pxBytes(QByteArray::fromHex("010203"))});
    // The same limit for a Long: -2147483647 is the lowest value that differs from NULL. The time
    // is the last millisecond of a day, the memo takes 2000 bytes since "ř" is one byte in
    // Windows-1250, and the graphic of 5000 bytes is longer than one 4096-byte unit of the .MB.
    // The bytes 800000 end in zeros, which must not be trimmed.
    rows.push_back({pxText(QStringLiteral("Liga mužů")), pxInt(0), pxInt(-2147483647), pxInt(2), pxInt(0),
                    pxFloat(100.5), pxFloat(-0.01), pxFloat(ztext::encodeDate(2018, 1, 1)),
                    pxFloat(ztext::encodeTime(23, 59, 59, 999)),
                    pxFloat(ztext::encodeDate(2020, 2, 1) + ztext::encodeTime(1, 0, 1)),
                    pxText(QString(2000, QChar(u'ř'))), pxBytes(pxPattern(2000, 3)), pxBytes(pxPattern(5000, 4)),
                    pxBytes(QByteArray::fromHex("800000"))});
    rows.push_back(std::vector<Value>(14));  // all NULL
    // Zeros and NULLs mixed in one row: Kurs is a real 0 while Vklad next to it is NULL, so a
    // reader that confuses the two fails here. The id jumps from 2 to 7 past the row without one.
    rows.push_back({pxText(QStringLiteral("x")), pxInt(1), pxInt(1), pxInt(7), Value(), pxFloat(0), Value(),
                    Value(), Value(), Value(), pxText(QString(5000, QChar(u'a'))), pxBytes(pxPattern(5000, 5)),
                    pxBytes(pxPattern(9, 6)), Value()});
    return rows;
}

// Compares by the kind of the wanted value, converting the one read, because a reader may return
// another kind for the same number. The tolerance of 1e-8 of a day is about 0.86 ms, so a time
// wrong by a whole millisecond (about 1.16e-8) still fails. An ASSERT in here leaves this
// function, not the calling test.
void pxExpectSame(const Value& want, const Value& got, const QString& what)
{
    if (want.isNull()) {
        EXPECT_TRUE(got.isNull()) << what.toStdString();
        return;
    }
    ASSERT_FALSE(got.isNull()) << what.toStdString();
    if (want.type == Value::Float)
        EXPECT_NEAR(want.f, got.toDouble(), 1e-8) << what.toStdString();
    else if (want.type == Value::Int)
        EXPECT_EQ(want.i, got.toInt64()) << what.toStdString();
    else
        EXPECT_EQ(want.s, got.s) << what.toStdString();
}

// Each test gets a fresh temporary directory that is removed with the fixture, so tests may reuse
// file names and damage files without touching one another.
class ParadoxFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.path() + '/' + name; }

    // Writes the four rows of pxAllRows() and returns the path of the table. The memo, blob and
    // graphic columns also give it a .MB of the same base name beside it, which several tests then
    // cut, change or delete.
    QString writeAll(const QString& name = QStringLiteral("pakZap.DB"))
    {
        ParadoxWriter w(path(name), pxAllColumns());
        for (const auto& r : pxAllRows())
            w.addRow(r);
        w.finish();
        return path(name);
    }
    // A table of the file's name and memo columns only.
    static void nameAndMemoTable(Database& db)
    {
        // The memo column is needed: its values make a load depend on the .MB, so that deleting
        // that file makes the load fail. The file's other twelve columns have no place in this
        // table and are passed over.
        TableDef def;
        def.name = QStringLiteral("PakZap");
        def.columns = {{QStringLiteral("Nazev"), FieldType::Text, 30}, {QStringLiteral("Komentar"), FieldType::Memo}};
        db.ensureTable(def);
    }
    // A file that cannot be opened gives an empty array, the same as an empty file, so callers
    // find a missing file through their checks of size or content.
    QByteArray bytes(const QString& p) const
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void put(const QString& p, const QByteArray& data) const
    {
        // Truncation is needed because many callers write a shorter version over the whole file;
        // without it the old tail would stay and the file would not be cut. A failed open leaves
        // this helper only, after recording the failure.
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
    // Reads the file and expects rows 1..rows numbered in their first field, their second field
    // `name` with the number.
    static void expectNumberedRows(const QString& p, int rows, const QString& name)
    {
        // The count stated by the table and the rows actually delivered are checked apart, so a
        // wrong header and a lost block are told from each other. The name is a pattern: "Tým %1"
        // becomes "Tým 3" for row 3. The ASSERTs stop at the first wrong row instead of reporting
        // every later one.
        ParadoxReader r(p);
        EXPECT_EQ(r.recordCount(), rows);
        std::vector<Value> row;
        int n = 0;
        while (r.next(row)) {
            ++n;
            ASSERT_EQ(row[0].toInt64(), n);
            ASSERT_EQ(row[1].toString(), name.arg(n));
        }
        EXPECT_EQ(n, rows);
    }
    // The error text of reading every row of a file, empty when it reads.
    QString readError(const QString& p) const
    {
        // The constructor is inside the try because a damaged header is refused there, while a bad
        // record or blob shows up only as rows are read. Only ParadoxError becomes text; any other
        // exception passes through and fails the test.
        try {
            ParadoxReader r(p);
            std::vector<Value> row;
            while (r.next(row)) {
            }
            return {};
        } catch (const px::ParadoxError& e) {
            return e.message();
        }
    }
};

TEST_F(ParadoxFiles, EveryWritableTypeRoundTrips)
{
    // Reads back what writeAll() wrote, first the column definitions and then value by value, so a
    // wrong type is reported before the values it would spoil.
    const QString p = writeAll();
    ParadoxReader r(p);
    const auto want = pxAllRows();
    ASSERT_EQ(r.recordCount(), qint64(want.size()));
    const QList<ColumnDef> cols = r.columns();
    const QList<ColumnDef> wantCols = pxAllColumns();
    ASSERT_EQ(cols.size(), wantCols.size());
    for (int i = 0; i < cols.size(); ++i) {
        EXPECT_EQ(cols[i].name, wantCols[i].name);
        // Compared as numbers so that a failure prints readable values; the column name tells
        // which one differs.
        EXPECT_EQ(int(cols[i].type), int(wantCols[i].type)) << wantCols[i].name.toStdString();
    }
    EXPECT_EQ(cols[0].size, 30);
    EXPECT_EQ(r.codePage(), 1250);
    std::vector<Value> row;
    for (size_t k = 0; k < want.size(); ++k) {
        ASSERT_TRUE(r.next(row));
        // Every value is checked even after a mismatch, since pxExpectSame() returns only from
        // itself; the label gives row and column counted from 0.
        for (size_t c = 0; c < want[k].size(); ++c)
            pxExpectSame(want[k][c], row[c], QStringLiteral("row %1 column %2").arg(k).arg(wantCols[int(c)].name));
    }
    EXPECT_FALSE(r.next(row));
    // Midnight is a time, not a NULL.
    r.rewind();
    // After rewind() the next row is the first again. Its time, column 8, was written as 0.0,
    // which is stored as 80000000 and so differs from the all-zero NULL.
    ASSERT_TRUE(r.next(row));
    EXPECT_FALSE(row[8].isNull());
    // The .MB is made of whole 4 KiB units.
    EXPECT_EQ(bytes(path(QStringLiteral("pakZap.MB"))).size() % 4096, 0);
}

TEST_F(ParadoxFiles, ManyRowsFillSeveralBlocksInOrder)
{
    // A record takes 4 + 40 = 44 bytes and a 2048-byte block with its 6-byte header holds 46, so
    // 1000 rows need 22 blocks: 21 full ones with 966 rows and a last one with 34.
    const QList<ColumnDef> cols{{QStringLiteral("Kod"), FieldType::Long}, {QStringLiteral("Jmeno"), FieldType::Text, 40}};
    ParadoxWriter w(path(QStringLiteral("HRACI.DB")), cols);
    for (int i = 1; i <= 1000; ++i)
        w.addRow({pxInt(i), pxText(QStringLiteral("Hráč %1").arg(i))});
    w.finish();
    expectNumberedRows(path(QStringLiteral("HRACI.DB")), 1000, QStringLiteral("Hráč %1"));
}

// A table of a few megabytes: records and blobs of every storage run over the writer's pieces
// of memory, the file reads back row by row, and the bytes kept in memory are the files written.
TEST_F(ParadoxFiles, LargeTablesReadBackWholeAndAsKeptInMemory)
{
    const QList<ColumnDef> cols{{QStringLiteral("Kod"), FieldType::Long},
                                {QStringLiteral("Jmeno"), FieldType::Text, 40},
                                {QStringLiteral("Koment"), FieldType::Blob}};
    // The size follows from the row number: none for multiples of 3, 2100 to 2999 bytes for other
    // multiples of 7, else i % 300 bytes. Row 6 has none, row 7 has 2107 and row 10 has 10. A
    // remainder of 0 in the last case cannot occur, since multiples of 300 are multiples of 3.
    const auto blob = [](int i) { return i % 3 == 0 ? QByteArray() : pxPattern(i % 7 == 0 ? 2100 + i % 900 : i % 300, i); };
    // Of these rows 1905 are multiples of 7 but not of 3. Their blobs alone come to about 4.9
    // million bytes, which carries the .MB past the 4 MiB asserted below; fewer rows could make
    // that check fail.
    const int rows = 20000;
    ParadoxWriter w(path(QStringLiteral("VELKA.DB")), cols);
    for (int i = 1; i <= rows; ++i)
        w.addRow({pxInt(i), pxText(QStringLiteral("Tým %1").arg(i)), blob(i).isEmpty() ? Value() : pxBytes(blob(i))});
    w.finish();
    // Taken after finish(), so that the copy in memory is the complete table and can be compared
    // with the files byte by byte.
    const ParadoxWriter::Files kept = w.files();
    QByteArray db = bytes(path(QStringLiteral("VELKA.DB")));
    ASSERT_GT(db.size(), 1 << 20);
    ASSERT_GT(kept.mb.size(), 4 << 20);
    EXPECT_EQ(kept.mb, bytes(path(QStringLiteral("VELKA.MB"))));
    // The four bytes at 0x60 may differ between the two copies, so the file's are overwritten with
    // those kept in memory; every other byte must still match.
    db.replace(0x60, 4, kept.db.mid(0x60, 4));  // the time stamp of the last change
    EXPECT_EQ(kept.db, db);

    ParadoxReader r(path(QStringLiteral("VELKA.DB")));
    std::vector<Value> row;
    int n = 0;
    while (r.next(row)) {
        ++n;
        ASSERT_EQ(row[0].toInt64(), n);
        ASSERT_EQ(row[1].toString(), QStringLiteral("Tým %1").arg(n));
        // Rows with an empty blob were written as NULL, and a NULL read as bytes compares equal to
        // the empty array.
        ASSERT_EQ(row[2].toBytes(), blob(n)) << n;
    }
    EXPECT_EQ(n, rows);
}

TEST_F(ParadoxFiles, ARowWithANumberOutOfRangeIsLeftOutWhole)
{
    // The first field of the refused row fits and the second does not: 40000 is above 32767, the
    // highest Short. Whatever was encoded for the first field must go too, or the next row would
    // begin at the wrong place.
    ParadoxWriter w(path(QStringLiteral("KOLA.DB")), {{QStringLiteral("Kod"), FieldType::Long}, {QStringLiteral("Kolo"), FieldType::Short}});
    w.addRow({pxInt(1), pxInt(10)});
    EXPECT_THROW(w.addRow({pxInt(2), pxInt(40000)}), DbError);
    w.addRow({pxInt(3), pxInt(30)});
    w.finish();
    ParadoxReader r(path(QStringLiteral("KOLA.DB")));
    std::vector<Value> row;
    QList<qint64> read;
    while (r.next(row))
        read << row[0].toInt64() << row[1].toInt64();
    // Key and value of each row in turn; the refused key 2 is absent, and row 3 follows row 1
    // undamaged.
    EXPECT_EQ(read, (QList<qint64>{1, 10, 3, 30}));
}

// A refused row that would have begun a block leaves no block behind, and the rows around it
// fill the blocks as if it had never come.
TEST_F(ParadoxFiles, ARowRefusedAtTheStartOfABlockLeavesNoBlock)
{
    const QList<ColumnDef> cols{{QStringLiteral("Kod"), FieldType::Long}, {QStringLiteral("Kolo"), FieldType::Short}};
    // A record is 4 + 2 = 6 bytes, so a block takes 2042 / 6 = 340 rows. The loop fills block 1
    // exactly, and the next row offered is the first that needs a second block.
    const int perBlock = (2048 - 6) / 6;
    const QString p = path(QStringLiteral("BLOKY.DB"));
    ParadoxWriter w(p, cols);
    for (int i = 1; i <= perBlock; ++i)
        w.addRow({pxInt(i), pxInt(1)});
    EXPECT_THROW(w.addRow({pxInt(0), pxInt(40000)}), DbError);  // the first of block 2
    // This one fails already in its first field, above the Long limit of 2147483647, where the row
    // before failed in its second. Two refusals in a row must not start a block each.
    EXPECT_THROW(w.addRow({pxInt(3000000000LL), pxInt(1)}), DbError);
    w.addRow({pxInt(perBlock + 1), pxInt(2)});
    EXPECT_THROW(w.addRow({pxInt(0), pxInt(-40000)}), DbError);  // the second of block 2
    w.addRow({pxInt(perBlock + 2), pxInt(3)});
    w.finish();
    // Header plus two blocks is 2048 + 4096 = 6144 bytes. A block left over from a refused row
    // would make it 8192.
    EXPECT_EQ(bytes(p).size(), 0x800 + 2 * 2048);
    ParadoxReader r(p);
    EXPECT_EQ(r.recordCount(), perBlock + 2);
    std::vector<Value> row;
    int n = 0;
    while (r.next(row)) {
        ++n;
        ASSERT_EQ(row[0].toInt64(), n);
        // Rows 1 to 340 hold 1, row 341 holds 2 and row 342 holds 3, so a row placed in the wrong
        // block or taken from a refused one is noticed.
        ASSERT_EQ(row[1].toInt64(), n <= perBlock ? 1 : n - perBlock + 1);
    }
    EXPECT_EQ(n, perBlock + 2);
}

// Other programs may end a table's file right after the records of its last block: every row
// inside the file reads; a record cut by the end of the file is refused.
TEST_F(ParadoxFiles, FileEndingInsideItsLastBlockReadsEveryRecordInIt)
{
    const QList<ColumnDef> cols{{QStringLiteral("Kod"), FieldType::Long}, {QStringLiteral("Jmeno"), FieldType::Text, 40}};
    // 2042 / 44 gives 46 records, 2024 bytes, which leaves 18 bytes unused at the end of a full
    // block.
    const int recordSize = 44, perBlock = (2048 - 6) / recordSize;  // 46 a block
    struct Case {
        int rows;
        int cutAfterRecords;  // bytes of the last block kept past its records' end (negative: cut inside)
        const char* error;    // empty: reads every row
    };
    // 100 rows leave 8 in the third block, 92 fill the second to its last record, and 1 leaves a
    // single record in the first. The -5 ends the file inside the last record, which must give an
    // error and not a shortened row.
    const Case cases[] = {{100, 0, ""}, {100, 37, ""}, {2 * perBlock, 0, ""}, {1, 0, ""}, {100, -5, "za koncem"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 rows, %2").arg(c.rows).arg(c.cutAfterRecords).toStdString());
        const QString p = path(QStringLiteral("KRATKA.DB"));
        ParadoxWriter w(p, cols);
        for (int i = 1; i <= c.rows; ++i)
            w.addRow({pxInt(i), pxText(QStringLiteral("Tým %1").arg(i))});
        w.finish();
        const QByteArray whole = bytes(p);
        // Rounds up: 100 rows give (100 + 45) / 46 = 3 blocks, 92 give exactly 2.
        const int blocks = (c.rows + perBlock - 1) / perBlock;
        const int inLast = c.rows - (blocks - 1) * perBlock;
        // For 100 rows the records end at 2048 + 2 * 2048 + 6 + 8 * 44 = 6502; cases with 37 and
        // -5 end the file at 6539 and 6497.
        const int end = 0x800 + (blocks - 1) * 2048 + 6 + inLast * recordSize + c.cutAfterRecords;
        // Makes sure that something is really cut off. The tightest case is 92 rows, where the end
        // at 6126 is just 18 bytes short of the whole 6144.
        ASSERT_LT(end, whole.size());
        put(p, whole.left(end));
        const QString err = readError(p);
        // The text must hold both the reason and the file's name. Cases without an expected error
        // go on to read all their rows back.
        if (*c.error) {
            EXPECT_TRUE(err.contains(QString::fromUtf8(c.error)) && err.contains(QStringLiteral("KRATKA.DB"))) << err.toStdString();
            continue;
        }
        ASSERT_TRUE(err.isEmpty()) << err.toStdString();
        expectNumberedRows(p, c.rows, QStringLiteral("Tým %1"));
    }
}

// Tables of other code pages: field names and values decoded alike, by the page the table
// declares, double-byte pages by their converter; columns then match by name.
TEST_F(ParadoxFiles, NamesAndValuesReadInTheTablesOwnCodePage)
{
    struct Case {
        int codePage;
        const char* nameHex;   // the field name as the table holds it
        const char* valueHex;  // the value
        QString name, value;
    };
    const Case cases[] = {
        {866, "8aabe3a1", "87a5ada8e2", QStringLiteral("Клуб"), QStringLiteral("Зенит")},
        {936, "c7f2b6d3", "b1b1bea9b9fab0b2", QStringLiteral("球队"), QStringLiteral("北京国安")},
        {1252, "41f16f", "5065f161726f6c", QStringLiteral("Año"), QStringLiteral("Peñarol")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        // The writer encodes in Windows-1250 and cannot produce these tables itself, so their
        // bytes are put into a finished file.
        const QByteArray name = QByteArray::fromHex(c.nameHex), value = QByteArray::fromHex(c.valueHex);
        // Written with ASCII stand-ins of the same lengths, which are then replaced.
        const QString p = path(QStringLiteral("CIZI.DB"));
        // Equal lengths keep every offset in the header and the record as written, so the patched
        // file stays well formed.
        ParadoxWriter w(p, {{QString(name.size(), QLatin1Char('N')), FieldType::Text, 20}, {QStringLiteral("Kod"), FieldType::Long}});
        w.addRow({pxText(QString(value.size(), QLatin1Char('V'))), pxInt(7)});
        w.finish();
        QByteArray d = bytes(p);
        // The closing zero ties the match to the end of the field name. The value below needs no
        // such anchor, as its run of "V" has the value's full length.
        d.replace(QByteArray(name.size(), 'N') + '\0', name + '\0');
        d.replace(QByteArray(value.size(), 'V'), value);
        // The code page is stored low byte first: 936 is 0x03A8, so A8 goes to 0x6A and 03 to
        // 0x6B.
        d[0x6A] = char(c.codePage & 0xFF);
        d[0x6B] = char(c.codePage >> 8);
        put(p, d);

        ParadoxReader r(p);
        EXPECT_EQ(r.codePage(), c.codePage);
        EXPECT_EQ(r.fields()[0].name, c.name);
        std::vector<Value> row;
        ASSERT_TRUE(r.next(row));
        EXPECT_EQ(row[0].toString(), c.value);

        // A directory for each code page, so that every case creates its CIZI table anew with its
        // own column name.
        Database db(dir.path() + QStringLiteral("/db%1").arg(c.codePage));
        TableDef def;
        def.name = QStringLiteral("CIZI");
        def.columns = {{c.name, FieldType::Text, 20}};
        db.ensureTable(def);
        // The table has just the renamed column. A name decoded wrongly would match nothing and
        // the value would not arrive, which the query below would show.
        EXPECT_EQ(px::loadIntoTable(db, QStringLiteral("CIZI"), r), 1);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT %1 FROM CIZI").arg(Database::quoted(c.name))).toString(), c.value);
    }
}

// Texts Windows-1250 cannot hold go in their closest form, or as "?" where there is none, and
// are told apart from texts that fit.
TEST_F(ParadoxFiles, PackTextsKeepTheirLettersWithoutTheMarksWindows1250Lacks)
{
    struct Case {
        QString text, written;
        bool exact;
    };
    const Case cases[] = {
        {QStringLiteral("Peñarol"), QStringLiteral("Penarol"), false},
        {QStringLiteral("São Paulo"), QStringLiteral("Sao Paulo"), false},
        {QStringLiteral("Bodø/Glimt"), QStringLiteral("Bodo/Glimt"), false},
        {QStringLiteral("Æbelø"), QStringLiteral("AEbelo"), false},
        {QStringLiteral("Trấn"), QStringLiteral("Trân"), false},  // one mark of two left off
        {QStringLiteral("Żółć Ňůř Ő"), QStringLiteral("Żółć Ňůř Ő"), true},
        {QStringLiteral("Kdo? Co?"), QStringLiteral("Kdo? Co?"), true},
        {QStringLiteral("Jose\u0301"), QStringLiteral("José"), true},  // a letter and its mark apart
        {QStringLiteral("北京国安 FC"), QStringLiteral("???? FC"), false},
        {QString::fromUtf8("\xF0\xA0\x80\x80x"), QStringLiteral("?x"), false},  // beyond U+FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QByteArray b;
        // Exact does not mean the same code points: "e" followed by a separate acute accent is
        // joined into "é", which Windows-1250 has, and counts as unchanged. A character beyond
        // U+FFFF takes two QChars in the text but gives a single "?".
        EXPECT_EQ(px::encodePackText(c.text, b), c.exact);
        EXPECT_EQ(ztext::fromCp1250(b), c.written);
    }
}

// The writer keeps Windows-1250 and names each text it changed once, whatever the field.
TEST_F(ParadoxFiles, WriterNamesEachTextItCouldNotWriteAsItIsOnce)
{
    const QString p = path(QStringLiteral("PAKTYMSE.DB"));
    ParadoxWriter w(p, {{QStringLiteral("TYM"), FieldType::Text, 50}, {QStringLiteral("Poznamky"), FieldType::Memo}});
    // "Peñarol" comes three times, twice in the text field and once in the memo, yet must be
    // listed once. "Žilina" shows that letters the page does have stay as they are inside a text
    // that changes.
    w.addRow({pxText(QStringLiteral("Peñarol")), pxText(QStringLiteral("Montevideo, Uruguay"))});
    w.addRow({pxText(QStringLiteral("Bodø/Glimt")), pxText(QStringLiteral("Peñarol"))});
    w.addRow({pxText(QStringLiteral("Peñarol")), pxText(QStringLiteral("Žilina ") + QString(30, QChar(u'ø')))});
    w.addRow({pxText(QStringLiteral("Sparta Praha")), Value()});
    w.finish();
    std::vector<std::pair<QString, QString>> named;
    for (const px::TextChange& c : w.changedTexts().list())
        named.emplace_back(c.text, c.written);
    // The order is that of first appearance, so the list is compared as a whole.
    const std::vector<std::pair<QString, QString>> want{{QStringLiteral("Peñarol"), QStringLiteral("Penarol")},
                                                        {QStringLiteral("Bodø/Glimt"), QStringLiteral("Bodo/Glimt")},
                                                        {QStringLiteral("Žilina ") + QString(30, QChar(u'ø')),
                                                         QStringLiteral("Žilina ") + QString(30, QLatin1Char('o'))}};
    EXPECT_EQ(named, want);
    ParadoxReader r(p);
    QStringList read;
    std::vector<Value> row;
    while (r.next(row))
        read << row[0].toString() << row[1].toString();
    // Each use of a changed text is written in its changed form, including those not listed again.
    // The NULL memo of the last row reads as an empty string.
    EXPECT_EQ(read, (QStringList{QStringLiteral("Penarol"), QStringLiteral("Montevideo, Uruguay"), QStringLiteral("Bodo/Glimt"),
                                 QStringLiteral("Penarol"), QStringLiteral("Penarol"), QStringLiteral("Žilina ") + QString(30, QLatin1Char('o')),
                                 QStringLiteral("Sparta Praha"), QString()}));
}

// A table's autoincrement counter stays with it through the database and out again, so that a
// peer adding rows never gives out the id of a row deleted before.
TEST_F(ParadoxFiles, AutoincrementCounterOfTheTableIsKept)
{
    const QList<ColumnDef> cols{{QStringLiteral("ID"), FieldType::AutoInc}, {QStringLiteral("Desc"), FieldType::Text, 20}};
    const QString p = path(QStringLiteral("SpKN.DB"));
    {
        // The block ends the writer's life before the file is patched below.
        ParadoxWriter w(p, cols);
        for (int i = 1; i <= 20; ++i)
            w.addRow({pxInt(i), pxText(QStringLiteral("Nabídka %1").arg(i))});
        w.finish();
    }
    // Reads the counter straight from the file, four bytes from 0x49 with the lowest first,
    // independently of ParadoxReader. A file shorter than 0x4D bytes, or a missing one, gives -1,
    // which no expected value matches.
    const auto counter = [this](const QString& file) {
        const QByteArray d = bytes(file);
        return d.size() < 0x4D ? -1 : int(uint8_t(d[0x49]) | uint8_t(d[0x4A]) << 8 | uint8_t(d[0x4B]) << 16 | uint8_t(d[0x4C]) << 24);
    };
    EXPECT_EQ(counter(p), 20);  // the highest value written when nothing else is known
    QByteArray d = bytes(p);
    // Changing the low byte is enough, because 20 and 44 are both below 256 and the upper three
    // bytes are zero.
    d[0x49] = char(44);  // ids 21 to 44 given out and deleted since
    put(p, d);
    ParadoxReader r(p);
    EXPECT_EQ(r.autoIncrement(), 44);

    Database db(dir.path() + QStringLiteral("/inc"));
    TableDef def;
    def.name = QStringLiteral("SpKN");
    def.columns = cols;
    db.ensureTable(def);
    EXPECT_EQ(px::loadIntoTable(db, QStringLiteral("SpKN"), r), 20);
    EXPECT_EQ(px::saveFromTable(db, QStringLiteral("SpKN"), path(QStringLiteral("out.db"))), 20);
    // The highest id in the table is still 20, so 44 can only have come with the load; a counter
    // worked out from the rows would give 20.
    EXPECT_EQ(counter(path(QStringLiteral("out.db"))), 44);
    db.exec(QStringLiteral("INSERT INTO SpKN (\"Desc\") VALUES ('nová')"));
    // The insert names no ID, so the database gives out the next one: 44 + 1, not 21. "Desc" is
    // quoted because DESC is an SQL keyword.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT max(ID) FROM SpKN")).toInt(), 45);
    px::saveFromTable(db, QStringLiteral("SpKN"), path(QStringLiteral("out.db")));
    EXPECT_EQ(counter(path(QStringLiteral("out.db"))), 45);

    // A counter behind the rows written gives way to them.
    ParadoxWriter w(path(QStringLiteral("behind.db")), cols);
    // The larger of the two wins: 3 is kept from before, but row 9 is written, so the counter ends
    // at 9. Otherwise the next id given out could be one already in the table.
    w.keepAutoIncrement(3);
    w.addRow({pxInt(9), Value()});
    w.finish();
    EXPECT_EQ(counter(path(QStringLiteral("behind.db"))), 9);
}

TEST_F(ParadoxFiles, EmptyTableHasNoBlocks)
{
    ParadoxWriter w(path(QStringLiteral("PAKSEZN.DB")), {{QStringLiteral("Soutez"), FieldType::Text, 50}});
    w.finish();
    // The file is the 0x800-byte header alone; a reader must take it as a table without rows and
    // not look for a first block.
    EXPECT_EQ(bytes(path(QStringLiteral("PAKSEZN.DB"))).size(), 0x800);
    ParadoxReader r(path(QStringLiteral("PAKSEZN.DB")));
    EXPECT_EQ(r.recordCount(), 0);
}

// The byte patterns of the format note's examples, written by us and read back.
TEST_F(ParadoxFiles, WorkedValuesEncodeAndDecodeAsStated)
{
    // Integers are stored high byte first with the sign bit flipped: 256 is 8100 and -1 is 7fff.
    // Doubles have the sign bit flipped when not negative and every bit inverted when negative:
    // 1.0 turns 3ff0... into bff0..., and -1.0 turns bff0... into 400f.... A date counts days from
    // 1 January of year 1 as day 1, so 4 May 1996 is 728783 or 0b1ecf; a time counts milliseconds,
    // so 1:00:01 is 3601000 or 36f268.
    struct Case { FieldType type; Value value; const char* hex; };
    const Case cases[] = {
        {FieldType::Short, pxInt(1), "8001"},         {FieldType::Short, pxInt(256), "8100"},
        {FieldType::Short, pxInt(0), "8000"},         {FieldType::Short, pxInt(-1), "7fff"},
        {FieldType::Short, pxInt(-2), "7ffe"},        {FieldType::Long, pxInt(1), "80000001"},
        {FieldType::Long, Value(), "00000000"},       {FieldType::Number, pxFloat(0.0), "8000000000000000"},
        {FieldType::Number, pxFloat(1.0), "bff0000000000000"}, {FieldType::Number, pxFloat(100.5), "c059200000000000"},
        {FieldType::Money, pxFloat(12.34), "c028ae147ae147ae"}, {FieldType::Number, pxFloat(-1.0), "400fffffffffffff"},
        {FieldType::Number, pxFloat(-1.5), "4007ffffffffffff"},
        {FieldType::Date, pxFloat(ztext::encodeDate(1996, 5, 4)), "800b1ecf"},
        {FieldType::Date, pxFloat(ztext::encodeDate(2018, 1, 1)), "800b3db7"},
        {FieldType::Date, pxFloat(ztext::encodeDate(100, 1, 1)), "80008d40"},
        {FieldType::Time, pxFloat(ztext::encodeTime(1, 0, 1)), "8036f268"},
        {FieldType::Time, pxFloat(ztext::encodeTime(10, 0, 0)), "82255100"},
        {FieldType::Time, pxFloat(0), "80000000"},
        {FieldType::Timestamp, pxFloat(ztext::encodeDate(2020, 2, 1) + ztext::encodeTime(1, 0, 1)), "c2ccf98acb193400"},
        {FieldType::Logical, pxInt(0), "80"},         {FieldType::Logical, pxInt(1), "81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const QString p = path(QStringLiteral("w.db"));
        // With a single column and a single row the value lies right behind the 0x800-byte header
        // and the 6-byte block header.
        ParadoxWriter w(p, {{QStringLiteral("A"), c.type}});
        w.addRow({c.value});
        w.finish();
        const QByteArray all = bytes(p);
        const QByteArray want = QByteArray::fromHex(c.hex);
        // Checked first because mid() returns fewer bytes, without complaint, when the file is too
        // short.
        ASSERT_GE(all.size(), 0x800 + 6 + want.size());
        EXPECT_EQ(all.mid(0x800 + 6, want.size()).toHex(), want.toHex());
        ParadoxReader r(p);
        std::vector<Value> row;
        ASSERT_TRUE(r.next(row));
        pxExpectSame(c.value, row[0], QString::fromLatin1(c.hex));
    }
}

// A table laid out as the note's worked example: BCD values, its header read as stated.
TEST_F(ParadoxFiles, WorkedExampleTableReads)
{
    // Comes from a stored file and not from ParadoxWriter, so it tests the reader apart from our
    // own encoding.
    ParadoxReader r(FixturePath(QStringLiteral("paradox/bcd.db")));
    EXPECT_EQ(r.codePage(), 850);
    EXPECT_EQ(r.version(), 0x0B);
    ASSERT_EQ(r.fields().size(), 3u);
    EXPECT_EQ(r.fields()[2].name, QStringLiteral("C"));
    EXPECT_EQ(r.fields()[2].size, 32);
    std::vector<Value> row;
    ASSERT_TRUE(r.next(row));
    EXPECT_DOUBLE_EQ(row[0].toDouble(), 1.23);
    EXPECT_DOUBLE_EQ(row[1].toDouble(), 1);
    EXPECT_NEAR(row[2].toDouble(), 0.123, 1e-12);
    ASSERT_TRUE(r.next(row));
    EXPECT_DOUBLE_EQ(row[0].toDouble(), -1.23);
    EXPECT_DOUBLE_EQ(row[1].toDouble(), -1);
    EXPECT_TRUE(row[2].isNull());
    ASSERT_TRUE(r.next(row));
    // Zero and NULL stand side by side in this row, and negative values came in the one before, so
    // sign, zero and NULL are each told apart.
    EXPECT_FALSE(row[0].isNull());
    EXPECT_DOUBLE_EQ(row[0].toDouble(), 0);
    EXPECT_TRUE(row[1].isNull());
    EXPECT_DOUBLE_EQ(row[2].toDouble(), 0);
    EXPECT_FALSE(r.next(row));
}

TEST_F(ParadoxFiles, DamagedFilesGiveAnErrorNamingTheFile)
{
    const QString p = writeAll();
    const QByteArray good = bytes(p);
    const QByteArray goodMb = bytes(path(QStringLiteral("pakZap.MB")));
    // Overwrites as many bytes as it is given in a copy, so the length stays and the damage is in
    // the content alone.
    const auto patched = [&](int at, const QByteArray& with) {
        QByteArray d = good;
        d.replace(at, with.size(), with);
        return d;
    };
    struct Case { const char* what; QByteArray db; QByteArray mb; const char* expect; };
    // Some cases look for part of the Czech reason, the others for the file's name. "cut inside a
    // record" takes the record size from the first two header bytes and ends 10 bytes into the
    // third record. "chain loops" changes the start of block 1 so that it names itself as the next
    // block, which must end in an error and not in endless reading. The .MB cut to 4096 bytes
    // keeps its first unit and loses the rest.
    const Case cases[] = {
        {"encrypted", patched(0x5C, QByteArray::fromHex("01020304")), goodMb, "zašifrována"},
        {"empty file", QByteArray(), goodMb, "pakZap.DB"},
        {"cut in the header", good.left(0x40), goodMb, "pakZap.DB"},
        {"cut after the header", good.left(0x800), goodMb, "za koncem"},
        {"cut inside a record", good.left(0x800 + 6 + 2 * (uint8_t(good[0]) | uint8_t(good[1]) << 8) + 10), goodMb, "za koncem"},
        {"chain loops", patched(0x800, QByteArray::fromHex("0100")), goodMb, "zacyklen"},
        {"record size disagrees", patched(0, QByteArray::fromHex("1000")), goodMb, "délk"},
        {"unknown field type", patched(0x78, QByteArray::fromHex("7f")), goodMb, "neznámý typ"},
        {"names run past the header", [&] { QByteArray d = good; d.replace(0x100, 0x700, QByteArray(0x700, 'x')); return d; }(),
         goodMb, "pakZap.DB"},
        {"block size zero", patched(5, QByteArray::fromHex("00")), goodMb, "bloku"},
        {"blob file missing", good, QByteArray(), "pakZap.MB"},
        {"blob file cut", good, goodMb.left(4096), "pakZap.MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are set up again for each case, so no damage carries over to the next.
        put(p, c.db);
        // An empty array here means that the .MB is absent, not that it has no bytes.
        if (c.mb.isEmpty())
            QFile::remove(path(QStringLiteral("pakZap.MB")));
        else
            put(path(QStringLiteral("pakZap.MB")), c.mb);
        const QString err = readError(p);
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.expect))) << err.toStdString();
    }
}

TEST_F(ParadoxFiles, BlobPointerIntoAFreeBlockIsAnError)
{
    const QString p = writeAll();
    // The first 4096-byte unit is the file's own header and is skipped.
    QByteArray mb = bytes(path(QStringLiteral("pakZap.MB")));
    // Every blob block becomes a free block.
    for (qsizetype off = 4096; off < mb.size(); off += 4096)
        if (mb[off] == 2 || mb[off] == 3)
            mb[off] = 4;
    // The pointers in the .DB are untouched and still lead to these places, so the reader has to
    // check the kind of block it arrives at.
    put(path(QStringLiteral("pakZap.MB")), mb);
    EXPECT_TRUE(readError(p).contains(QStringLiteral("volného bloku")));
}

TEST_F(ParadoxFiles, RandomDamageNeverReadsOutsideTheFile)
{
    const QString p = writeAll();
    const QByteArray good = bytes(p);
    const QByteArray goodMb = bytes(path(QStringLiteral("pakZap.MB")));
    // A fixed seed gives the same 300 damaged pairs on every run, so a failing round can be
    // repeated. The generator's lowest bits follow short cycles, hence the shift by 8.
    uint32_t seed = 12345;
    const auto rnd = [&seed] { seed = seed * 1103515245u + 12345u; return (seed >> 8) & 0xFFFFFF; };
    for (int k = 0; k < 300; ++k) {
        // Each round starts from the good files, so at most four bytes are wrong at a time and
        // much of the file still parses, which leads the reader deeper than a wrecked header
        // would. Odd rounds damage the .DB, even ones the .MB.
        QByteArray d = good, m = goodMb;
        for (int j = 0; j < 4; ++j) {
            if (k % 2)
                d[int(rnd() % uint32_t(d.size()))] = char(rnd());
            else
                m[int(rnd() % uint32_t(m.size()))] = char(rnd());
        }
        put(p, d);
        put(path(QStringLiteral("pakZap.MB")), m);
        // The text is ignored, since a changed byte may also leave a readable table. An exception
        // other than ParadoxError would still fail the test.
        readError(p);  // any outcome but a crash
    }
    SUCCEED();
}

TEST_F(ParadoxFiles, LoadIntoTableMatchesColumnsIgnoringCase)
{
    const QString p = writeAll();
    Database db(dir.path() + QStringLiteral("/db"));
    TableDef def;
    def.name = QStringLiteral("PakZap");
    // NAZEV and kod differ from the file's names in case. NovyKod has no column in the file, and
    // ten of the file's columns have none here.
    def.columns = {{QStringLiteral("NAZEV"), FieldType::Text, 30}, {QStringLiteral("kod"), FieldType::Long},
                   {QStringLiteral("Datum"), FieldType::Date}, {QStringLiteral("NovyKod"), FieldType::Long},
                   {QStringLiteral("Koment"), FieldType::Blob}};
    db.ensureTable(def);
    ParadoxReader r(p);
    // The table's name is given in another case as well. The result is the number of rows, the
    // all-NULL one included.
    EXPECT_EQ(px::loadIntoTable(db, QStringLiteral("pakzap"), r), 4);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Nazev FROM PakZap WHERE kod = 2147483647")).toString(),
              QStringLiteral("Žluťoučký kůň"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT length(Koment) FROM PakZap WHERE kod = -2147483647")).toInt(), 2000);
    // A column the file lacks stays NULL in every row instead of making the load fail.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM PakZap WHERE NovyKod IS NULL")).toInt(), 4);

    // And back out: the saved file reads as the table holds it.
    EXPECT_EQ(px::saveFromTable(db, QStringLiteral("PakZap"), path(QStringLiteral("out.db"))), 4);
    ParadoxReader back(path(QStringLiteral("out.db")));
    // The saved file has the table's five columns in the table's order, so the blob that was
    // column 11 in the first file is now column 4.
    ASSERT_EQ(back.fields().size(), 5u);
    std::vector<Value> row;
    ASSERT_TRUE(back.next(row));
    EXPECT_EQ(row[0].toString(), QStringLiteral("Žluťoučký kůň"));
    EXPECT_EQ(row[4].toBytes(), pxPattern(10, 1));
}

TEST_F(ParadoxFiles, DamagedFileLoadsNothing)
{
    const QString p = writeAll();
    Database db(dir.path() + QStringLiteral("/db"));
    nameAndMemoTable(db);
    QFile::remove(path(QStringLiteral("pakZap.MB")));
    // Opening succeeds without the .MB, as the missing file matters only when a row needs it; the
    // load below is what fails.
    ParadoxReader r(p);
    EXPECT_THROW(px::loadIntoTable(db, QStringLiteral("PakZap"), r), px::ParadoxError);
    // Rows put in before the failure must be taken back as well, so a caller without a transaction
    // finds the table as it was.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM PakZap")).toInt(), 0);
}

// Inside the caller's transaction the load has no savepoint of its own: a failure leaves what
// the caller rolls back, and rows loaded before it go with that rollback.
TEST_F(ParadoxFiles, LoadInsideACallersTransactionGoesWithItsRollback)
{
    const QString p = writeAll();
    Database db(dir.path() + QStringLiteral("/db"));
    nameAndMemoTable(db);
    {
        // The inner block ends without a commit, and leaving it rolls the transaction back.
        Transaction tx(db);
        ParadoxReader r(p);
        EXPECT_EQ(px::loadIntoTable(db, QStringLiteral("PakZap"), r), 4);
        // The load must not commit or end a transaction it did not begin; otherwise the four rows
        // would outlast the rollback.
        EXPECT_TRUE(db.inTransaction());
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM PakZap")).toInt(), 4);
        QFile::remove(path(QStringLiteral("pakZap.MB")));
        ParadoxReader damaged(p);
        EXPECT_THROW(px::loadIntoTable(db, QStringLiteral("PakZap"), damaged), px::ParadoxError);
    }
    EXPECT_FALSE(db.inTransaction());
    // Nothing is left of the first load, although it succeeded, nor of the one that failed.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM PakZap")).toInt(), 0);
}

}  // namespace
