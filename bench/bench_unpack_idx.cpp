// Applying the index definitions of the pack tables to a freshly read pack of 300,000 rows
// (matches, line-ups, goals, odds), against the same CREATE INDEX statements run through raw
// sqlite3 on a copy of the same rows, in the same run.
#include "BenchRatio.h"
#include "domain/exchange/DataPak.h"
#include "domain/exchange/ZadSouteRozbal.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

namespace {

// Holds two databases with the same rows. The statements caught while the definitions run on
// `work` are later replayed on `reference`, so both sides build the same indexes.
struct IdxBench {
    QTemporaryDir dir;
    std::unique_ptr<zdb::Database> work, reference;
    QStringList statements;  // the CREATE INDEX statements the definitions made
    QStringList indexNames;
};

// The pack tables without any index, as the unpacking reads them, with the generated rows.
void fill(zdb::Database& db)
{
    for (const TPakTabulka& t : PakTabulky()) {
        // `d` is a copy, so dropping its key and indexes leaves the pack definition itself as it
        // was.
        zdb::TableDef d = PakDefinice(t);
        d.primaryKey.clear();
        d.indexes.clear();
        db.ensureTable(d);
    }
    // One transaction spans all 300,000 inserts; without it SQLite would commit after each row.
    zdb::Transaction tx(db);
    // 380 matches go to a competition and 9 to a day: k = 380 gives competition 2, day 40042, home
    // team 1 and away team 20.
    for (int k = 0; k < 100000; ++k)
        db.exec(QStringLiteral("INSERT INTO pakZap (Soutez, Datum, KodZapasu, KodDom, KodHos) VALUES (?, ?, ?, ?, ?)"),
                {1 + k / 380, 40000 + k / 9, k + 1, 1 + k % 20, 1 + (k / 20) % 20});
    // Twelve rows in a row make one match: k = 12 to 23 all fall in match 2, at positions 0 to 11,
    // with the two teams alternating.
    for (int k = 0; k < 120000; ++k)
        db.exec(QStringLiteral("INSERT INTO PAKSEST (Soutez, Datum, Zapas, Tym, Pozice, Kod, Hrac) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {1 + k / 1000, 40000 + k / 100, 1 + k / 12, 1 + k % 2, k % 12, k + 1, 1 + k % 5000});
    for (int k = 0; k < 60000; ++k)
        db.exec(QStringLiteral("INSERT INTO PAKGOLY (Soutez, Datum, Zapas, Tym, Cas, Kod, Strelec) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {1 + k / 600, 40000 + k / 60, 1 + k / 3, 1 + k % 2, k % 90, k + 1, 1 + k % 5000});
    for (int k = 0; k < 20000; ++k)
        db.exec(QStringLiteral("INSERT INTO PAKKURSY (KodSport, Kancelar, \"1\", \"10\", \"0\", \"02\", \"2\", Kod) "
                               "VALUES (1, ?, ?, 1.3, 3.1, 1.4, 2.6, ?)"),
                {1 + k % 4, 1.5 + (k % 100) / 100.0, k + 1});
    tx.commit();
    db.checkpoint();
}

IdxBench& bench()
{
    // The first caller fills both databases and later calls get the same object, so the two
    // benchmarks work on the same rows and the same list of statements.
    static IdxBench* b = nullptr;
    if (b)
        return *b;
    b = new IdxBench;
    benchRequire(b->dir.isValid(), "temporary folder");
    b->work = std::make_unique<zdb::Database>(b->dir.filePath(QStringLiteral("work")));
    b->reference = std::make_unique<zdb::Database>(b->dir.filePath(QStringLiteral("reference")));
    fill(*b->work);
    fill(*b->reference);
    // One run of the definitions tells which statements they make.
    sqlite3_trace_v2(
        b->work->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* self, void*, void* text) {
            // Keeps CREATE INDEX and CREATE UNIQUE INDEX alike; a statement that starts otherwise,
            // such as an INSERT or a DROP, is passed over.
            const QString s = QString::fromUtf8(static_cast<const char*>(text)).trimmed();
            if (s.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive) && s.contains(QLatin1String("INDEX")))
                static_cast<IdxBench*>(self)->statements << s;
            return 0;
        },
        b);
    for (const TDefiniceIdx& d : DefiniceIdxPaku()) {
        // The timed loop in Definitions skips the same entries; if the two differed, the replayed
        // statements would no longer match the work being compared.
        if (d.JenKdyzJeVPaku)
            continue;
        QString chyba;
        benchRequire(ObnovIdxPak(*b->work, d.Tabulka, d.Indexy, chyba), "definition applied");
    }
    // Tracing ends here so that the callback adds no time to the measured runs.
    sqlite3_trace_v2(b->work->handle(), 0, nullptr, nullptr);
    benchRequire(b->statements.size() > 40, "index statements seen");
    // The name is the text between the first pair of double quotes: CREATE INDEX "A" ON "T" gives
    // A. This relies on the index name being the first quoted word.
    for (const QString& s : b->statements)
        b->indexNames << s.section(QLatin1Char('"'), 1, 1);
    return *b;
}

void dropAll(zdb::Database& db, const QStringList& names)
{
    // IF EXISTS is needed on the first pass over `reference`, which has no indexes yet.
    for (const QString& n : names)
        db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(zdb::Database::quoted(n)));
    db.schemaChanged();
}

void agree(zdb::Database& db)
{
    // Indexes that SQLite makes itself for a constraint have a null `sql` and stay out of the
    // count.
    benchAgree("indexes", benchScalar(db.handle(), "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
    benchAgreeRows(db.handle(), "rows", {"pakZap", "PAKSEST", "PAKGOLY", "PAKKURSY"});
}

void Definitions(benchmark::State& state)
{
    IdxBench& b = bench();
    for (auto _ : state) {
        state.PauseTiming();
        // bench() has already applied the definitions once, so the indexes must go before the
        // first timed pass too.
        dropAll(*b.work, b.indexNames);
        state.ResumeTiming();
        for (const TDefiniceIdx& d : DefiniceIdxPaku()) {
            if (d.JenKdyzJeVPaku)
                continue;
            QString chyba;
            if (!ObnovIdxPak(*b.work, d.Tabulka, d.Indexy, chyba))
                benchFail("%s", qPrintable(chyba));
        }
    }
    agree(*b.work);
}

void RawCreateIndex(benchmark::State& state)
{
    IdxBench& b = bench();
    sqlite3* h = b.reference->handle();
    for (auto _ : state) {
        state.PauseTiming();
        dropAll(*b.reference, b.indexNames);
        state.ResumeTiming();
        for (const QString& s : b.statements)
            benchExec(h, s.toUtf8().constData());
    }
    agree(*b.reference);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    suite.add("index definitions", Definitions).add("raw create index", RawCreateIndex);
    suite.ratio("pack index definitions / raw create index", "index definitions", "raw create index", 1.5);
    return suite.run(argc, argv);
}
