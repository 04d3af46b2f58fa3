// Unpacking a generated pack of 100,000 matches with 300,000 goals and 700,000 line-up rows into
// an empty database (quick mode, the Paradox files of the pack read as part of the work), against
// raw sqlite3 prepared INSERTs of the same rows into the same tables in one transaction, in the
// same run. The unpack fits its bulk rows' sizes in code and writes them without the tables' size
// triggers, and so does the reference: its INSERTs run with the connection's triggers off. For
// information, the same INSERTs meeting the triggers as any local SQL does.
#include "PackBench.h"
#include "platform/db/SizeRules.h"

#include <QCoreApplication>
#include <memory>
#include <vector>

namespace {

using namespace packbench;

const char* const Tables[] = {"Souteze", "TYMSESK", "Tymy", "HRACI", "Zapasy", "Goly", "SESTAVY"};

struct UnpackBench {
    std::unique_ptr<BenchDataFolder> folder;  // the unpack's database
    std::unique_ptr<BenchDataFolder> raw;     // the reference's database
    QString vys;
    qint64 payload = 0;
    // The rows the unpack wrote, table by table, as the reference inserts them.
    struct Rows {
        QString table, insert;
        int columns = 0;
        std::vector<zdb::Value> values;
    };
    std::vector<Rows> rows;
};

// The reference's work: the rows into the emptied tables in one transaction.
void insertRows(const UnpackBench& b, sqlite3* h)
{
    benchExec(h, "BEGIN");
    for (const UnpackBench::Rows& r : b.rows) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = r.insert.toUtf8();
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            benchFail("%s: %s", sql.constData(), sqlite3_errmsg(h));
        for (size_t i = 0; i < r.values.size(); i += size_t(r.columns)) {
            for (int c = 0; c < r.columns; ++c)
                r.values[i + size_t(c)].bind(st, c + 1);
            if (sqlite3_step(st) != SQLITE_DONE)
                benchFail("%s: %s", sql.constData(), sqlite3_errmsg(h));
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    benchExec(h, "COMMIT");
}

void unpackOnce(UnpackBench& b)
{
    unpack(b.folder->data, b.folder->session.Cache<TDataPakovani>(), b.vys, b.payload);
}

void agree(sqlite3* h)
{
    benchAgreeRows(h, "rows", {"Souteze", "TYMSESK", "Tymy", "HRACI", "Zapasy", "Goly", "SESTAVY"});
    benchAgree("goal scorers", benchScalar(h, "SELECT total(Strelec * Tym + Zapas) FROM Goly"));
    benchAgree("line-ups", benchScalar(h, "SELECT total(Hrac * Pozice + Zapas) FROM SESTAVY"));
    benchAgree("matches", benchScalar(h, "SELECT total(KodDom * 7 + KodHos + Soutez + Datum) FROM Zapasy"));
}

// Made on first use; main drops it, and with it the temporary folders.
std::unique_ptr<UnpackBench> made;

UnpackBench& bench()
{
    if (made)
        return *made;
    made = std::make_unique<UnpackBench>();
    UnpackBench* b = made.get();
    b->raw = std::make_unique<BenchDataFolder>();
    b->folder = std::make_unique<BenchDataFolder>();
    TDataPakovani& P = b->folder->session.Cache<TDataPakovani>();
    generatePack(P);
    b->vys = b->folder->dir.filePath(QStringLiteral("bench.vys"));
    b->payload = writePack(P, b->vys);
    // One unpack tells the rows; they are checked before anything is timed.
    unpackOnce(*b);
    zdb::Database& db = b->folder->data.DBZon;
    benchRows(db.handle(), "SELECT count(*) FROM Zapasy", Matches, Matches);
    benchRows(db.handle(), "SELECT count(*) FROM Goly", Matches * GoalsPerMatch, Matches * GoalsPerMatch);
    benchRows(db.handle(), "SELECT count(*) FROM SESTAVY", Matches * LineupPerMatch, Matches * LineupPerMatch);
    agree(db.handle());
    for (const char* t : Tables) {
        UnpackBench::Rows r;
        r.table = QString::fromLatin1(t);
        QStringList cols, qs;
        for (const zdb::ColumnDef& c : db.columns(r.table)) {
            cols << zdb::Database::quoted(c.name);
            qs << QStringLiteral("?");
        }
        r.columns = int(cols.size());
        r.insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(r.table, cols.join(QLatin1Char(',')), qs.join(QLatin1Char(',')));
        sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QLatin1Char(',')), r.table));
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < r.columns; ++c) {
                zdb::Value v;
                v.loadColumn(st, c);
                r.values.push_back(std::move(v));
            }
        sqlite3_reset(st);
        b->rows.push_back(std::move(r));
    }
    // The reference makes the same rows before anything is timed.
    emptyMain(b->raw->data.DBZon);
    insertRows(*b, b->raw->data.DBZon.handle());
    agree(b->raw->data.DBZon.handle());
    return *b;
}

void Unpack(benchmark::State& state)
{
    UnpackBench& b = bench();
    for (auto _ : state) {
        state.PauseTiming();
        emptyMain(b.folder->data.DBZon);
        state.ResumeTiming();
        unpackOnce(b);
    }
    agree(b.folder->data.DBZon.handle());
}

void rawInserts(benchmark::State& state, bool triggers)
{
    UnpackBench& b = bench();
    zdb::Database& db = b.raw->data.DBZon;
    for (auto _ : state) {
        state.PauseTiming();
        emptyMain(db);
        state.ResumeTiming();
        if (triggers) {
            insertRows(b, db.handle());
        } else {
            zdb::SizesCheckedInCode off(db);
            insertRows(b, db.handle());
        }
    }
    agree(db.handle());
}

void RawInserts(benchmark::State& state)
{
    rawInserts(state, true);
}

void RawInsertsWithoutTriggers(benchmark::State& state)
{
    rawInserts(state, false);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Five rounds, each side's run next to the other's: runs of seconds on this machine vary by
    // a fifth from one minute to the next.
    BenchSuite suite(argv[0], 5);
    suite.add("unpack run", Unpack).add("raw inserts, no triggers", RawInsertsWithoutTriggers).add("raw inserts", RawInserts);
    suite.ratio("unpack / raw inserts without triggers", "unpack run", "raw inserts, no triggers", 1.5);
    suite.ratio("unpack / raw inserts with triggers", "unpack run", "raw inserts");
    const int rc = suite.run(argc, argv);
    made.reset();
    return rc;
}
