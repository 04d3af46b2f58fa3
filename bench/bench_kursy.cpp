// The odds maintenance on a generated database: 75,000 per-sport odds rows built from the
// average odds of the English Premier League (bench/data/epl-odds.csv) spread over bookmakers
// and sports, 250,000 odds links over 25,000 matches, 25,000 special odds and 25,000 event
// numbers (four times as many took minutes a run on a busy machine, most of it waiting for
// the disk). The conversion to the compact odds table and the move into the archive run beside
// the same work as plain INSERT ... SELECT, UPDATE and DELETE statements. Both sides must leave
// the same numbers of rows. Prints the ratios.
#include "BenchData.h"
#include "BenchRatio.h"
#include "store/Progress.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "app/UvodniUdrzba.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int OddsRows = 75000;
constexpr int Links = 250000;
constexpr int Matches = 25000;
constexpr int Specials = 25000;
constexpr int EventNumbers = 25000;
// The generated dates and both archive cutoffs are counted back from this one fixed day, so which
// rows count as old does not depend on the clock.
constexpr double Dnes = 46000;

double round2(double x) { return std::round(x * 100) / 100; }

struct Fixture : BenchDataFolder {
    Fixture() { generate(); }

    zdb::Database& db() { return data.DBZon; }

    void generate()
    {
        const std::vector<EplAverage> league = ReadEplAverages();
        // The row loop below takes k modulo the size of this list, so it must not be empty.
        benchRequire(!league.empty(), "the Premier League odds (bench/data/epl-odds.csv)");
        sqlite3* h = db().handle();
        auto prep = [&](const char* sql) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
                benchFail("%s: %s", sql, sqlite3_errmsg(h));
            return st;
        };
        // Binds the values to the placeholders in order, from 1. A reset keeps the old bindings,
        // so each call has to pass a value for every placeholder.
        auto run = [h](sqlite3_stmt* st, std::initializer_list<double> values) {
            int i = 1;
            for (double v : values)
                sqlite3_bind_double(st, i++, v);
            if (sqlite3_step(st) != SQLITE_DONE)
                benchFail("%s: %s", sqlite3_sql(st), sqlite3_errmsg(h));
            sqlite3_reset(st);
        };
        zdb::Transaction tx(db());
        sqlite3_stmt* kursy = prep("INSERT INTO Kursy (Kod, KodSport, Kancelar, \"1\", \"10\", \"0\", \"02\", \"2\", K12) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        sqlite3_stmt* zap = prep("INSERT INTO Zapasy (KodZapasu, Soutez, KodDom, KodHos, Datum, Cas) VALUES (?, 1, 1, 2, ?, 0)");
        sqlite3_stmt* link = prep("INSERT INTO KursZap (Zapas, Kancelar, Typ, Kdy, Kurs) VALUES (?, ?, ?, ?, ?)");
        sqlite3_stmt* sp = prep("INSERT INTO SpKurs (Zapas, Kancelar, Typ, Tip, Kdy, Kurs) VALUES (?, ?, 1, 1, ?, 1.9)");
        sqlite3_stmt* cis = prep("INSERT INTO CisUd (Zapas, Kancelar, Typ, Kod) VALUES (?, ?, 1, '123')");
        // Bookmakers shade the league average a little; many of them land on the same odds.
        for (int k = 1; k <= OddsRows; ++k) {
            const EplAverage& a = league[size_t(k) % league.size()];
            const int bookmaker = 1 + k % 12;
            const double shade = 1.0 - 0.01 * (bookmaker % 4);
            const double h1 = round2(a.h * shade), d0 = round2(a.d * shade), a2 = round2(a.a * shade);
            // A bet on two of the three results pays the inverse of their summed inverse odds:
            // 2.00 and 4.00 give 1 / (0.5 + 0.25), rounded to 1.33.
            run(kursy, {double(k), double(301 + k % 3), double(bookmaker), h1, round2(1 / (1 / h1 + 1 / d0)), d0,
                        round2(1 / (1 / d0 + 1 / a2)), a2, round2(1 / (1 / h1 + 1 / a2))});
        }
        // m % 600 spreads the matches over the 600 days before Dnes, from 45400 to 45999, so both
        // archive cutoffs fall inside the range.
        for (int m = 1; m <= Matches; ++m)
            run(zap, {double(m), Dnes - 600 + (m % 600)});
        // Ten links share a match. The 2,500 links to missing odds use codes from 75001 up, above
        // every generated one. For the rest, 7919 shares no factor with 75,000, so the codes
        // scatter over the table: l = 1 gives 7920. Codes 1, 101, 201 and so on could come only
        // from the values of l that are diverted, so 750 odds rows have no link and the conversion
        // must leave them out.
        for (int l = 0; l < Links; ++l) {
            const int m = 1 + l / 10;
            const double datum = Dnes - 600 + (m % 600);
            // One link in a hundred points at an odds row that is gone.
            const int kurs = l % 100 == 0 ? OddsRows + 1 + l : 1 + int((qint64(l) * 7919) % OddsRows);
            run(link, {double(m), double(1 + l % 5), double(1 + (l / 5) % 2), datum - 3 + (l % 10) * 0.1, double(kurs)});
        }
        // Ages run from 0 to 89 days; SqlArchive takes those above 31, which is 58 ages out of 90.
        for (int s = 0; s < Specials; ++s)
            run(sp, {double(1 + s), double(1 + s % 3), Dnes - (s % 90)});
        for (int c = 0; c < EventNumbers; ++c)
            run(cis, {double(1 + c), double(1 + c % 3)});
        for (sqlite3_stmt* st : {kursy, zap, link, sp, cis})
            sqlite3_finalize(st);
        tx.commit();
        db().schemaChanged();
        // This has to come before the first restore(), so that what it sets up is in the copy that
        // later passes start from.
        VytvorArchivKursu(db());
        benchRows(h, "SELECT count(*) FROM Kursy", OddsRows, OddsRows);
        benchRows(h, "SELECT count(*) FROM KursZap", Links, Links);
        benchRows(h, "SELECT count(*) FROM SpKurs", Specials, Specials);
        benchRows(h, "SELECT count(*) FROM CisUd", EventNumbers, EventNumbers);
    }

    // Back to the generated state (the per-sport odds table, the links, the working tables full
    // and the archive empty) by copying the file's pages back: reinserting every indexed row
    // before each run took longer than the runs themselves.
    void restore()
    {
        // The copy is made on the first call, so that call must come before anything changes the
        // generated rows. The benchmarks ensure this by calling restore() ahead of their timed
        // part.
        if (!pristine) {
            const QString path = dir.path() + QStringLiteral("/generated.sqlite");
            db().backupTo(path);
            if (sqlite3_open_v2(path.toUtf8().constData(), &pristine, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
                benchFail("%s: cannot open the generated copy", qUtf8Printable(path));
        }
        // sqlite3_backup_init refuses a destination with an open read transaction, which a
        // statement left in mid-read would hold.
        db().releaseAllStatements();
        sqlite3_backup* b = sqlite3_backup_init(db().handle(), "main", pristine, "main");
        if (!b)
            benchFail("restore: %s", sqlite3_errmsg(db().handle()));
        // -1 copies all remaining pages in one step, so any result but SQLITE_DONE means an
        // incomplete restore. The backup is finished before rc is tested, which releases it on
        // failure too.
        const int rc = sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE)
            benchFail("restore: %s", sqlite3_errstr(rc));
        db().schemaChanged();
        db().touchAll();
        // This flag is held in the session, not in the file, so copying pages back does not reset
        // it.
        Ses().CompactOddsTable = false;
        benchRows(db().handle(), "SELECT count(*) FROM KursZap", Links, Links);
        benchRows(db().handle(), "SELECT count(*) FROM KursZapOLD", 0, 0);
    }

    ~Fixture() { sqlite3_close(pristine); }

    sqlite3* pristine = nullptr;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void SqlConvert(benchmark::State& state)
{
    Fixture& f = fixture();
    zdb::Database& db = f.db();
    for (auto _ : state) {
        state.PauseTiming();
        f.restore();
        state.ResumeTiming();
        zdb::Transaction tx(db);
        EnsureSchemaTable(db, QStringLiteral("Kurs"));
        // Links to missing odds rows go first: the UPDATE below would find no new code for them
        // and set Kurs to NULL.
        db.exec(QStringLiteral("DELETE FROM KursZap WHERE Kurs NOT IN (SELECT Kod FROM Kursy)"));
        // Only the six odds are compared, not the sport or the bookmaker, so equal rows from
        // different bookmakers become one.
        db.exec(QStringLiteral(
            "INSERT INTO Kurs (\"1\", \"10\", \"0\", \"02\", \"2\", K12) SELECT DISTINCT \"1\", \"10\", \"0\", \"02\", "
            "\"2\", K12 FROM Kursy WHERE Kod IN (SELECT Kurs FROM KursZap)"));
        // Each link goes from its old code to that row's odds, and from the odds to the new code.
        // The odds were copied unchanged, so comparing them exactly finds the row. Kursy can be
        // dropped only afterwards, since the path runs through it.
        db.exec(QStringLiteral(
            "UPDATE KursZap SET Kurs = (SELECT k.Kod FROM Kursy o JOIN Kurs k ON k.\"1\" = o.\"1\" AND k.\"10\" = o.\"10\" "
            "AND k.\"0\" = o.\"0\" AND k.\"02\" = o.\"02\" AND k.\"2\" = o.\"2\" AND k.K12 = o.K12 WHERE o.Kod = KursZap.Kurs)"));
        db.dropTable(QStringLiteral("Kursy"));
        tx.commit();
        benchAgreeRows(db.handle(), "converted", {"Kurs", "KursZap"});
    }
}

void LayerConvert(benchmark::State& state)
{
    Fixture& f = fixture();
    NoProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        f.restore();
        state.ResumeTiming();
        benchmark::DoNotOptimize(PrevedKursy(f.db(), progress).Sad);
        benchAgreeRows(f.db().handle(), "converted", {"Kurs", "KursZap"});
    }
}

void SqlArchive(benchmark::State& state)
{
    Fixture& f = fixture();
    zdb::Database& db = f.db();
    // These are 45720 and 45969, which the default six significant digits of QString::number hold
    // exactly. The day limits have to agree with those of PresunDoArchivu, or the two sides leave
    // different counts.
    const QString lo = QString::number(Dnes - 280), lc = QString::number(Dnes - 31);
    // A link is old by its own time or by its match's date; without Kdy it counts as day 0. A
    // match on day 45722 is not old itself, but its links, from 45719.0 to 45719.9, all are.
    const QString staryOdkaz = QStringLiteral("(COALESCE(Kdy, 0) < %1 OR EXISTS (SELECT 1 FROM Zapasy z WHERE "
                                              "z.KodZapasu = KursZap.Zapas AND z.Datum < %1))").arg(lo);
    // An event number ages only with its match; one whose match is not in Zapasy fails the EXISTS
    // and stays.
    const QString staryZapas = QStringLiteral("EXISTS (SELECT 1 FROM Zapasy z WHERE z.KodZapasu = CisUd.Zapas AND z.Datum < %1)").arg(lc);
    for (auto _ : state) {
        state.PauseTiming();
        f.restore();
        state.ResumeTiming();
        zdb::Transaction tx(db);
        // The copy runs before the delete, with the same condition. A row whose key is already in
        // the archive is skipped by OR IGNORE but still deleted from SpKurs.
        db.exec(QStringLiteral("INSERT OR IGNORE INTO SpKursOLD (Zapas, Kancelar, Typ, Tip, Kdy, Kod, Kurs, Koment, D, IDK, TipS) "
                               "SELECT Zapas, Kancelar, Typ, Tip, Kdy, Kod, Kurs, Koment, D, IDK, TipS FROM SpKurs WHERE Kdy < ")
                + lc);
        db.exec(QStringLiteral("DELETE FROM SpKurs WHERE Kdy < ") + lc);
        // Old links to a missing odds row, or without a positive match code, fail these extra
        // conditions, so the DELETE below drops them unarchived.
        db.exec(QStringLiteral("INSERT OR IGNORE INTO KursZapOLD (Zapas, Kancelar, Typ, Kdy, Kurs) SELECT Zapas, Kancelar, "
                               "Typ, Kdy, Kurs FROM KursZap WHERE %1 AND Zapas > 0 AND Kurs IN (SELECT Kod FROM Kursy)")
                    .arg(staryOdkaz));
        db.exec(QStringLiteral("DELETE FROM KursZap WHERE ") + staryOdkaz);
        db.exec(QStringLiteral("INSERT OR IGNORE INTO CisUdOLD (Zapas, Kancelar, Typ, Kod, D, AKU, Vklad, Detail) SELECT "
                               "Zapas, Kancelar, Typ, Kod, D, AKU, Vklad, Detail FROM CisUd WHERE ")
                + staryZapas);
        db.exec(QStringLiteral("DELETE FROM CisUd WHERE ") + staryZapas);
        tx.commit();
        benchAgreeRows(db.handle(), "archived", {"KursZap", "KursZapOLD", "SpKurs", "SpKursOLD", "CisUd", "CisUdOLD"});
    }
}

void LayerArchive(benchmark::State& state)
{
    Fixture& f = fixture();
    NoProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        f.restore();
        state.ResumeTiming();
        benchmark::DoNotOptimize(PresunDoArchivu(f.db(), Dnes, progress).Presunuto);
        benchAgreeRows(f.db().handle(), "archived", {"KursZap", "KursZapOLD", "SpKurs", "SpKursOLD", "CisUd", "CisUdOLD"});
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // Building the fixture here, before suite.run, keeps the generation out of the timings.
    Fixture& f = fixture();
    std::printf("%d odds rows, %d links\n", f.db().scalar(QStringLiteral("SELECT count(*) FROM Kursy")).toInt(),
                f.db().scalar(QStringLiteral("SELECT count(*) FROM KursZap")).toInt());
    suite.add("SqlConvert", SqlConvert).add("LayerConvert", LayerConvert);
    suite.add("SqlArchive", SqlArchive).add("LayerArchive", LayerArchive);
    suite.ratio("PrevodKursu", "LayerConvert", "SqlConvert", 2);
    suite.ratio("PresunDoArchivu", "LayerArchive", "SqlArchive", 2);
    return suite.run(argc, argv);
}
