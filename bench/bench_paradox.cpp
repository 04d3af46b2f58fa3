// A pack's matches table (a generated 500,000-row pakZap.DB with its blob file):
//   reading it into the pack database, against raw SQLite inserts of the same rows, already
//     decoded in memory, into the same table in one transaction;
//   writing it from rows handed over one at a time through one buffer, as a pack run hands them,
//     and streaming both files out as a pack does, against plain buffered writes of the same
//     bytes; neither side syncs the files to the disk, whose speed would hide the writer's cost;
//   reading every row of it, against a plain read of the same files' bytes that decodes the
//     records by their fields' places and types alone, without any check.
// The writer must make the same bytes (all but the header's time stamp) and the reader must give
// the rows written.
#include "BenchRatio.h"
#include "domain/exchange/DataPak.h"
#include "platform/db/Database.h"
#include "platform/db/paradox/Paradox.h"
#include "platform/db/paradox/Pieces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int Rows = 500000;

struct PxBench {
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<zdb::Database> work, reference;
    std::vector<std::vector<zdb::Value>> decoded;
    QStringList columns;
    QList<zdb::ColumnDef> defs;
    zdb::px::ParadoxWriter::Files bytes;  // the files as the writer makes them from `decoded`
    QString copy;                         // where the write benchmarks write
};

// Two .DB files alike but for the header's time of the last change.
bool sameFile(QByteArray a, QByteArray b)
{
    if (a.size() != b.size() || a.size() < 0x64)
        return false;
    a.replace(0x60, 4, QByteArray(4, '\0'));
    b.replace(0x60, 4, QByteArray(4, '\0'));
    return a == b;
}

// Row k of the generated table, into `row` (as many values as the table has columns, those not
// set here null), the way a pack run hands the writer its rows: one buffer, filled again for
// every row.
void makeRow(int k, std::vector<zdb::Value>& row)
{
    static const zdb::Value tip = zdb::Value::fromVariant(QStringLiteral("1"));
    const auto setInt = [&row](int i, qint64 v) { row[size_t(i)].type = zdb::Value::Int; row[size_t(i)].i = v; };
    const auto setFloat = [&row](int i, double v) { row[size_t(i)].type = zdb::Value::Float; row[size_t(i)].f = v; };
    setInt(0, 1 + k / 380);                 // Soutez
    setFloat(1, 40000 + k / 9);            // Datum
    setInt(2, k + 1);                      // KodZapasu
    setFloat(3, (k % 96) / 96.0);          // Cas
    setInt(4, 1 + k % 38);                 // Kolo
    setInt(5, k % 5);                      // GoluDomaci
    setInt(6, (k / 5) % 4);                // GoluHoste
    setInt(7, k % 3);                      // Prognoza
    setInt(8, 1 + k % 20);                 // KodDom
    setInt(9, 1 + (k / 20) % 20);          // KodHos
    setInt(10, 1);                         // Odehrano
    setInt(11, 0);                         // PlayOff
    row[12].type = k % 50 == 0 ? zdb::Value::Blob : zdb::Value::Null;  // Koment
    if (k % 50 == 0)
        row[12].s.assign(size_t(40 + k % 3000), 'k');
    row[13].type = zdb::Value::Blob;       // Vysledek
    row[13].s.assign(1, char(1 + k % 3));
    row[15] = tip;                         // Tip
    setInt(18, k % 2);                     // Det
}

// A file of the copies' folder, emptied and open for writing.
void openCopy(QFile& f)
{
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        benchFail("cannot write %s", qPrintable(f.fileName()));
}

// The writer's work as a pack run does it: the rows taken one by one through one buffer (made
// here, which the writer's side pays for), then both files streamed out.
void writeThroughWriter(const PxBench& b)
{
    zdb::px::ParadoxWriter w(b.copy, b.defs);
    std::vector<zdb::Value> row(size_t(b.defs.size()));
    for (int k = 0; k < Rows; ++k) {
        makeRow(k, row);
        w.addRow(row);
    }
    QFile db(b.copy), mb(zdb::px::blobFilePath(b.copy));
    openCopy(db);
    openCopy(mb);
    if (!w.writeTo(db) || !w.writeBlobsTo(mb))
        benchFail("the writer could not write %s", qPrintable(b.copy));
}

// The copies hold the files the writer makes (checked before the writer is timed, and after).
void requireWrittenFiles(const PxBench& b)
{
    QFile db(b.copy), mb(zdb::px::blobFilePath(b.copy));
    benchRequire(db.open(QIODevice::ReadOnly) && sameFile(db.readAll(), b.bytes.db), "the writer's table file");
    benchRequire(mb.open(QIODevice::ReadOnly) && mb.readAll() == b.bytes.mb, "the writer's blob file");
}

PxBench& bench()
{
    static PxBench* b = nullptr;
    if (b)
        return *b;
    b = new PxBench;
    benchRequire(b->dir.isValid(), "temporary folder");
    const zdb::TableDef def = PakDefinice(*NajdiPakTabulku(QStringLiteral("pakZap.DB")));
    b->file = b->dir.filePath(QStringLiteral("pakZap.DB"));
    {
        zdb::px::ParadoxWriter w(b->file, def.columns);
        std::vector<zdb::Value> row(size_t(def.columns.size()));
        for (int k = 0; k < Rows; ++k) {
            makeRow(k, row);
            w.addRow(row);
        }
        w.finish();
    }
    // The reference's rows, decoded once.
    zdb::px::ParadoxReader r(b->file);
    std::vector<zdb::Value> row;
    while (r.next(row))
        b->decoded.push_back(row);
    benchRequire(b->decoded.size() == size_t(Rows), "generated rows read back");
    for (const auto& f : r.fields())
        b->columns << zdb::Database::quoted(f.name);
    b->defs = def.columns;
    {
        zdb::px::ParadoxWriter again(b->file, def.columns);
        for (const auto& row : b->decoded)
            again.addRow(row);
        b->bytes = again.files();
    }
    QFile written(b->file);
    benchRequire(written.open(QIODevice::ReadOnly) && sameFile(written.readAll(), b->bytes.db), "the rows read write the same file");
    benchRequire(!b->bytes.mb.isEmpty(), "the table has a blob file");
    b->copy = b->dir.filePath(QStringLiteral("copy/pakZap.DB"));
    benchRequire(QDir(b->dir.path()).mkpath(QStringLiteral("copy")), "the copies' folder");
    // The two sides of the write benchmark write the same bytes.
    writeThroughWriter(*b);
    requireWrittenFiles(*b);
    b->work = std::make_unique<zdb::Database>(b->dir.filePath(QStringLiteral("work")));
    b->reference = std::make_unique<zdb::Database>(b->dir.filePath(QStringLiteral("reference")));
    b->work->ensureTable(def);
    b->reference->ensureTable(def);
    return *b;
}

void emptyTable(zdb::Database& db)
{
    db.exec(QStringLiteral("DELETE FROM pakZap"));
    db.checkpoint();
}

void agree(zdb::Database& db)
{
    benchAgreeRows(db.handle(), "pakZap", {"pakZap"});
    benchAgree("sum", benchScalar(db.handle(), "SELECT sum(KodZapasu) + sum(GoluDomaci) + total(length(Koment)) FROM pakZap"));
}

void ReadPack(benchmark::State& state)
{
    PxBench& b = bench();
    for (auto _ : state) {
        state.PauseTiming();
        emptyTable(*b.work);
        state.ResumeTiming();
        zdb::px::ParadoxReader r(b.file);
        zdb::px::loadIntoTable(*b.work, QStringLiteral("pakZap"), r);
    }
    agree(*b.work);
}

void RawInserts(benchmark::State& state)
{
    PxBench& b = bench();
    sqlite3* h = b.reference->handle();
    QStringList marks;
    for (int i = 0; i < b.columns.size(); ++i)
        marks << QStringLiteral("?");
    const QByteArray sql = QStringLiteral("INSERT INTO pakZap (%1) VALUES (%2)")
                               .arg(b.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                               .toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        emptyTable(*b.reference);
        state.ResumeTiming();
        sqlite3_stmt* st = nullptr;
        benchRequire(sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) == SQLITE_OK, "insert statement");
        benchExec(h, "BEGIN");
        for (const auto& row : b.decoded) {
            for (size_t i = 0; i < row.size(); ++i)
                row[i].bind(st, int(i) + 1);
            if (sqlite3_step(st) != SQLITE_DONE)
                benchFail("insert: %s", sqlite3_errmsg(h));
            sqlite3_reset(st);
        }
        benchExec(h, "COMMIT");
        sqlite3_finalize(st);
    }
    agree(*b.reference);
}

QString blobCopy() { return zdb::px::blobFilePath(bench().copy); }

void WritePack(benchmark::State& state)
{
    PxBench& b = bench();
    for (auto _ : state)
        writeThroughWriter(b);
    requireWrittenFiles(b);
}

void PlainWrite(benchmark::State& state)
{
    PxBench& b = bench();
    const auto write = [](const QString& path, const QByteArray& data) {
        QFile f(path);
        openCopy(f);
        if (f.write(data) != data.size())
            benchFail("plain write of %s", qPrintable(path));
    };
    for (auto _ : state) {
        write(b.copy, b.bytes.db);
        write(blobCopy(), b.bytes.mb);
    }
}

// A sum over every value of the rows, which the written rows must give.
double rowSum(const std::vector<zdb::Value>& row)
{
    double sum = 0;
    for (const zdb::Value& v : row)
        sum += v.type == zdb::Value::Int ? double(v.i) : v.type == zdb::Value::Float ? v.f : v.isNull() ? 0.0 : double(v.s.size());
    return sum;
}

double writtenSum()
{
    double sum = 0;
    for (const auto& row : bench().decoded)
        sum += rowSum(row);
    return sum;
}

void ReadRows(benchmark::State& state)
{
    PxBench& b = bench();
    double sum = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        zdb::px::ParadoxReader r(b.file);
        std::vector<zdb::Value> row;
        sum = 0;
        rows = 0;
        while (r.next(row)) {
            sum += rowSum(row);
            ++rows;
        }
    }
    benchRequire(rows == qint64(b.decoded.size()) && sum == writtenSum(), "the reader gives the rows written");
}

// The file's bytes in a fresh buffer, read as the reader reads them.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        benchFail("plain read of %s", qPrintable(path));
    QByteArray out(f.size(), Qt::Uninitialized);
    zdb::px::adviseLargeBuffer(out.data(), out.size());
    if (f.read(out.data(), out.size()) != out.size())
        benchFail("plain read of %s", qPrintable(path));
    return out;
}

// The reference of the reader: both files read whole, and the records of the blocks decoded in
// file order by the fields' places and types alone, with no check of anything.
void PlainRead(benchmark::State& state)
{
    PxBench& b = bench();
    std::vector<zdb::px::PxField> fields;
    {
        zdb::px::ParadoxReader r(b.file);
        fields = r.fields();
    }
    const auto be = [](const uint8_t* p, int n) {
        uint64_t u = 0;
        for (int i = 0; i < n; ++i)
            u = (u << 8) | p[i];
        return int64_t(u) - (int64_t(1) << (8 * n - 1));
    };
    const auto le32 = [](const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; };
    double sum = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        const QByteArray dbFile = readFile(b.file), mbFile = readFile(zdb::px::blobFilePath(b.file));
        const auto* db = reinterpret_cast<const uint8_t*>(dbFile.constData());
        const auto* mb = reinterpret_cast<const uint8_t*>(mbFile.constData());
        const int recordSize = db[0] | db[1] << 8, headerSize = db[2] | db[3] << 8, blockSize = db[5] * 1024;
        std::vector<zdb::Value> row(fields.size());
        sum = 0;
        rows = 0;
        for (qint64 block = headerSize; block + blockSize <= dbFile.size(); block += blockSize) {
            const int records = int16_t(db[block + 4] | db[block + 5] << 8) / recordSize + 1;
            for (int k = 0; k < records; ++k) {
                const uint8_t* rec = db + block + 6 + qint64(k) * recordSize;
                for (size_t i = 0; i < fields.size(); ++i) {
                    const zdb::px::PxField& f = fields[i];
                    const uint8_t* p = rec + f.offset;
                    zdb::Value& v = row[i];
                    v.type = zdb::Value::Null;
                    switch (f.type) {
                    case zdb::px::PxLong: case zdb::px::PxShort: case zdb::px::PxDate: case zdb::px::PxTime: {
                        const int64_t x = be(p, f.storage);
                        if (x == -(int64_t(1) << (8 * f.storage - 1)))
                            break;
                        if (f.type == zdb::px::PxDate || f.type == zdb::px::PxTime) {
                            v.type = zdb::Value::Float;
                            v.f = f.type == zdb::px::PxDate ? double(x - 693594) : double(x) / 86400000.0;
                        } else {
                            v.type = zdb::Value::Int;
                            v.i = x;
                        }
                        break;
                    }
                    case zdb::px::PxLogical:
                        if (p[0]) {
                            v.type = zdb::Value::Int;
                            v.i = p[0] == 0x80 ? 0 : 1;
                        }
                        break;
                    case zdb::px::PxAlpha: {
                        const auto* end = static_cast<const uint8_t*>(std::memchr(p, 0, size_t(f.storage)));
                        const size_t n = end ? size_t(end - p) : size_t(f.storage);
                        if (n) {
                            v.type = zdb::Value::Text;
                            v.s.assign(reinterpret_cast<const char*>(p), n);
                        }
                        break;
                    }
                    case zdb::px::PxBytes:
                        if (std::any_of(p, p + f.storage, [](uint8_t c) { return c != 0; })) {
                            v.type = zdb::Value::Blob;
                            v.s.assign(reinterpret_cast<const char*>(p), size_t(f.storage));
                        }
                        break;
                    default: {  // a blob
                        const int leader = f.storage - 10;
                        const uint32_t loc = le32(p + leader), len = le32(p + leader + 4);
                        if (len == 0)
                            break;
                        v.type = zdb::Value::Blob;
                        if (len <= uint32_t(leader)) {
                            v.s.assign(reinterpret_cast<const char*>(p), len);
                        } else {
                            const uint8_t* m = mb + (loc & 0xFFFFFF00u);
                            const uint8_t* from = m[0] == 2 ? m + 9 : m + 16 * m[12 + 5 * (loc & 0xFF)];
                            v.s.assign(reinterpret_cast<const char*>(from), len);
                        }
                    }
                    }
                }
                sum += rowSum(row);
                ++rows;
            }
        }
    }
    benchRequire(rows == qint64(b.decoded.size()) && sum == writtenSum(), "the plain read gives the rows written");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    suite.add("read pakZap.DB", ReadPack).add("raw inserts", RawInserts);
    // Writes go to the page cache, whose speed varies with the machine's load: more runs, in turns.
    suite.addAlternating("plain write", PlainWrite, "write pakZap.DB", WritePack, 5);
    suite.addAlternating("plain read", PlainRead, "read pakZap.DB rows", ReadRows, 3);
    suite.ratio("pack table read / raw inserts", "read pakZap.DB", "raw inserts", 1.5);
    suite.ratio("Paradox writer / plain write", "write pakZap.DB", "plain write", 3);
    suite.ratio("Paradox reader / plain read", "read pakZap.DB rows", "plain read", 2);
    return suite.run(argc, argv);
}
