// Reading a pack's matches table (a generated 500,000-row pakZap.DB) into the pack database,
// against raw SQLite inserts of the same rows, already decoded in memory, into the same table in
// one transaction.
#include "BenchRatio.h"
#include "domain/exchange/DataPak.h"
#include "platform/db/Database.h"
#include "platform/db/paradox/Paradox.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace {

constexpr int Rows = 500000;

struct PxBench {
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<zdb::Database> work, reference;
    std::vector<std::vector<zdb::Value>> decoded;
    QStringList columns;
};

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
        const auto setInt = [&row](int i, qint64 v) { row[size_t(i)].type = zdb::Value::Int; row[size_t(i)].i = v; };
        const auto setFloat = [&row](int i, double v) { row[size_t(i)].type = zdb::Value::Float; row[size_t(i)].f = v; };
        for (int k = 0; k < Rows; ++k) {
            for (auto& v : row)
                v = zdb::Value();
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
            if (k % 50 == 0) {
                row[12].type = zdb::Value::Blob;   // Koment
                row[12].s = std::string(40 + k % 3000, 'k');
            }
            row[13].type = zdb::Value::Blob;       // Vysledek
            row[13].s = std::string(1, char(1 + k % 3));
            row[15] = zdb::Value::fromVariant(QStringLiteral("1"));  // Tip
            setInt(18, k % 2);                     // Det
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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    suite.add("read pakZap.DB", ReadPack).add("raw inserts", RawInserts);
    suite.ratio("pack table read / raw inserts", "read pakZap.DB", "raw inserts", 1.5);
    return suite.run(argc, argv);
}
