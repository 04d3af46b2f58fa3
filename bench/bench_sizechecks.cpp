// The size checks of the program's tables (the triggers that cut long texts and refuse numbers
// that do not fit), against the same tables without them. Raw sqlite3 on both sides; the
// reference files are copies of a freshly installed folder's with every trigger dropped.
//   SchemaLoad        both databases opened and their schema read, as every connection does
//                     when it opens (the checks are part of the schema);
//   CheckedInserts    20,000 matches written through one prepared INSERT in one transaction,
//                     every row checked by the triggers;
//   CodeCheckedInserts the same rows written as the program's bulk writers do: each value fitted
//                     in code (ColumnSizes) and bound, the triggers switched off.
// Both sides must leave the same rows.
#include "BenchData.h"
#include "BenchRatio.h"
#include "platform/db/CzechCollation.h"
#include "platform/db/Database.h"
#include "platform/db/SizeRules.h"
#include "platform/db/TextCut.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int Radku = 20000;

struct Fixture {
    BenchDataFolder folder;
    QString checked[2], plain[2];  // the databases' files: data, tickets

    Fixture()
    {
        folder.data.Disconnect();
        const QString root = folder.dir.path();
        const char* const sub[] = {"Data", "TIKETY"};
        for (int i = 0; i < 2; ++i) {
            checked[i] = root + QLatin1Char('/') + QLatin1String(sub[i]) + QStringLiteral("/zondal.sqlite");
            const QString dir = root + QStringLiteral("/plain") + QLatin1String(sub[i]);
            QDir().mkpath(dir);
            plain[i] = dir + QStringLiteral("/zondal.sqlite");
            benchRequire(QFile::copy(checked[i], plain[i]), "a copy of the installed database");
            sqlite3* h = open(plain[i]);
            std::vector<QByteArray> drops;
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'trigger'", -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW)
                drops.push_back("DROP TRIGGER \"" + QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + '"');
            sqlite3_finalize(st);
            for (const QByteArray& d : drops)
                benchExec(h, d.constData());
            benchExec(h, "VACUUM");
            sqlite3_close(h);
        }
        sqlite3* h = open(checked[0]);
        std::printf("triggers %lld, schema %lld bytes with them and %lld without\n",
                    static_cast<long long>(benchScalar(h, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")),
                    static_cast<long long>(benchScalar(h, "SELECT sum(length(sql)) FROM sqlite_master")),
                    static_cast<long long>(benchScalar(h, "SELECT sum(length(sql)) FROM sqlite_master WHERE type <> 'trigger'")));
        benchRequire(benchScalar(h, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'Zapasy'") > 0,
                     "the size checks of the matches");
        sqlite3_close(h);
    }

    // A connection as the layer opens it: the collations and the size rules' functions.
    static sqlite3* open(const QString& file)
    {
        sqlite3* h = nullptr;
        if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            benchFail("cannot open %s", qPrintable(file));
        zdb::registerCzechFunctions(h);
        zdb::registerTextFunctions(h);
        benchExec(h, "PRAGMA journal_mode=WAL");
        benchExec(h, "PRAGMA synchronous=NORMAL");
        return h;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

template <bool Checks>
void SchemaLoad(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString* files = Checks ? f.checked : f.plain;
    for (auto _ : state)
        for (int i = 0; i < 2; ++i) {
            sqlite3* h = Fixture::open(files[i]);
            benchAgree(i ? "tickets tables" : "data tables",
                       benchScalar(h, "SELECT count(*) FROM sqlite_master WHERE type = 'table'"));
            sqlite3_close(h);
        }
}

// The matches written, as the program's tables hold them: numbers, a result byte, a tip.
void bindRow(sqlite3_stmt* st, int i)
{
    sqlite3_bind_double(st, 1, 40000 + i / 9);
    sqlite3_bind_int(st, 2, 1 + i % 34);
    sqlite3_bind_int(st, 3, i % 5);
    sqlite3_bind_int(st, 4, i % 4);
    const unsigned char vysledek = static_cast<unsigned char>(1 + i % 3);
    sqlite3_bind_blob(st, 5, &vysledek, 1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 6, 1);
    sqlite3_bind_double(st, 7, 0.625);
    sqlite3_bind_int(st, 8, 1 + i % 100);
    sqlite3_bind_int(st, 9, 1000 + i % 18);
    sqlite3_bind_int(st, 10, 1100 + i % 18);
    sqlite3_bind_text(st, 11, i % 3 ? "1" : "10", -1, SQLITE_STATIC);
}

const char* const InsertSql = "INSERT INTO Zapasy (Datum, Kolo, GoluDomaci, GoluHoste, Vysledek, Odehrano, Cas, Soutez, "
                              "KodDom, KodHos, Tip) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

void agreeRows(sqlite3* h)
{
    benchAgree("matches", benchScalar(h, "SELECT count(*) FROM Zapasy"));
    benchAgree("matches sum", benchScalar(h, "SELECT sum(Kolo * 7 + GoluDomaci * 3 + GoluHoste + Soutez + KodDom - KodHos "
                                             "+ length(Tip) + hex(Vysledek)) FROM Zapasy"));
}

// Rows through the triggers (Checks), or through a file without them.
template <bool Checks>
void Inserts(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = Fixture::open(Checks ? f.checked[0] : f.plain[0]);
    for (auto _ : state) {
        state.PauseTiming();
        benchExec(h, "DELETE FROM Zapasy");
        state.ResumeTiming();
        benchExec(h, "BEGIN");
        Prikaz ins(h, InsertSql);
        for (int i = 0; i < Radku; ++i) {
            bindRow(ins.st, i);
            if (sqlite3_step(ins.st) != SQLITE_DONE)
                benchFail("insert: %s", sqlite3_errmsg(h));
            ins.reset();
        }
        benchExec(h, "COMMIT");
    }
    agreeRows(h);
    sqlite3_close(h);
}

// The rows' values stand in a statement of their own, as rows read from another table do, and
// are bound from it by `bind(statement, parameter, column, value)`.
template <typename Bind>
void copyRows(sqlite3* h, Bind bind)
{
    Prikaz from(h, "SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
    Prikaz ins(h, InsertSql);
    for (int i = 0; i < Radku; ++i) {
        bindRow(from.st, i);
        if (sqlite3_step(from.st) != SQLITE_ROW)
            benchFail("values: %s", sqlite3_errmsg(h));
        for (int c = 0; c < 11; ++c)
            bind(ins.st, c + 1, c, sqlite3_column_value(from.st, c));
        if (sqlite3_step(ins.st) != SQLITE_DONE)
            benchFail("insert: %s", sqlite3_errmsg(h));
        ins.reset();
        from.reset();
    }
}

// The program's bulk writer: values fitted in code, the triggers of the connection off.
void CodeCheckedInserts(benchmark::State& state)
{
    Fixture& f = fixture();
    zdb::Database db(QFileInfo(f.checked[0]).path());
    const zdb::ColumnSizes sizes(db, QStringLiteral("Zapasy"),
                                 {QStringLiteral("Datum"), QStringLiteral("Kolo"), QStringLiteral("GoluDomaci"),
                                  QStringLiteral("GoluHoste"), QStringLiteral("Vysledek"), QStringLiteral("Odehrano"),
                                  QStringLiteral("Cas"), QStringLiteral("Soutez"), QStringLiteral("KodDom"),
                                  QStringLiteral("KodHos"), QStringLiteral("Tip")});
    for (auto _ : state) {
        state.PauseTiming();
        db.exec(QStringLiteral("DELETE FROM Zapasy"));
        state.ResumeTiming();
        zdb::Transaction tx(db);
        zdb::SizesCheckedInCode inCode(db);
        copyRows(db.handle(), [&](sqlite3_stmt* st, int param, int column, sqlite3_value* v) { sizes.bind(st, param, column, v); });
        tx.commit();
    }
    db.touch(QStringLiteral("Zapasy"));
    agreeRows(db.handle());
}

// The raw side of the pair above: the same values read and bound, into the file without triggers.
void PlainCopiedInserts(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = Fixture::open(f.plain[0]);
    for (auto _ : state) {
        state.PauseTiming();
        benchExec(h, "DELETE FROM Zapasy");
        state.ResumeTiming();
        benchExec(h, "BEGIN");
        copyRows(h, [](sqlite3_stmt* st, int param, int, sqlite3_value* v) { sqlite3_bind_value(st, param, v); });
        benchExec(h, "COMMIT");
    }
    agreeRows(h);
    sqlite3_close(h);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0], 5);
    fixture();
    suite.add("SchemaLoadPlain", SchemaLoad<false>, 50).add("SchemaLoad", SchemaLoad<true>, 50);
    suite.ratio("SchemaLoad", "SchemaLoad", "SchemaLoadPlain");
    suite.add("InsertsPlain", Inserts<false>).add("CheckedInserts", Inserts<true>);
    suite.ratio("CheckedInserts", "CheckedInserts", "InsertsPlain");
    suite.add("CopiedInsertsPlain", PlainCopiedInserts).add("CodeCheckedInserts", CodeCheckedInserts);
    suite.ratio("CodeCheckedInserts", "CodeCheckedInserts", "CopiedInsertsPlain", 1.1);
    return suite.run(argc, argv);
}
