// Unpacking a generated pack of 100,000 matches with 300,000 goals and 700,000 line-up rows into
// an empty database (quick mode, the Paradox files of the pack read as part of the work), against
// raw sqlite3 prepared INSERTs of the same rows into the same tables in one transaction, in the
// same run.
#include "BenchData.h"
#include "BenchRatio.h"
#include "domain/exchange/DataPak.h"
#include "domain/exchange/Odsouhla.h"
#include "domain/exchange/PakovaniRozbal.h"
#include "domain/exchange/ZadSouteRozbal.h"
#include "platform/db/Database.h"
#include "store/Progress.h"

#include <QCoreApplication>
#include <memory>
#include <vector>

namespace {

constexpr int Matches = 100000, PerSeason = 380, Teams = 20, PlayersPerTeam = 25;
constexpr int GoalsPerMatch = 3, LineupPerMatch = 7;
const char* const Tables[] = {"Souteze", "TYMSESK", "Tymy", "HRACI", "Zapasy", "Goly", "SESTAVY"};

struct UnpackBench {
    std::unique_ptr<BenchDataFolder> folder;  // the unpack's database
    std::unique_ptr<BenchDataFolder> raw;     // the reference's database
    QString vys;
    qint64 payload = 0;
    QList<int> seasons;
    // The rows the unpack wrote, table by table, as the reference inserts them.
    struct Rows {
        QString table, insert;
        int columns = 0;
        std::vector<zdb::Value> values;
    };
    std::vector<Rows> rows;
};

void generatePack(TDataPakovani& P)
{
    P.ObnovZeSablon();
    zdb::Database& p = P.Pak();
    zdb::Transaction tx(p);
    p.exec(QStringLiteral("INSERT INTO PSporty (Sport, Kod) VALUES ('Fotbal', 1)"));
    p.exec(QStringLiteral("INSERT INTO PAKSESKU (Nazev, KSport, \"Kod seskupeni\") VALUES ('Kluby', 1, 1)"));
    p.exec(QStringLiteral("INSERT INTO PakLigy (Liga, KodSportu, \"Kod ligy\", Seskupeni) VALUES ('Liga', 1, 1, 1)"));
    for (int t = 1; t <= Teams; ++t) {
        p.exec(QStringLiteral("INSERT INTO PAKTYMSE (Kod, Seskupeni, TYM) VALUES (?, 1, ?)"), {t, QStringLiteral("Tým %1").arg(t)});
        for (int h = 0; h < PlayersPerTeam; ++h)
            p.exec(QStringLiteral("INSERT INTO PAKHRACI (Kod, KodSport, Prijmeni, Jmeno, KodTymu, Narozen) VALUES (?, 1, ?, ?, ?, ?)"),
                   {t * 100 + h, QStringLiteral("Hráč%1").arg(h), QStringLiteral("T%1").arg(t), t, 1980 + h});
    }
    const int seasons = (Matches + PerSeason - 1) / PerSeason;
    for (int s = 1; s <= seasons; ++s) {
        p.exec(QStringLiteral("INSERT INTO PakSout (Nazev, \"Kod souteze\", Liga, KodSport, Sezona) VALUES (?, ?, 1, 1, ?)"),
               {QStringLiteral("Liga %1").arg(s), s, 1800 + s});
        for (int t = 1; t <= Teams; ++t)
            p.exec(QStringLiteral("INSERT INTO PAKTYM (Soutez, KodTymu, Misto) VALUES (?, ?, ?)"), {s, t, t});
    }
    int goal = 0, line = 0;
    for (int m = 0; m < Matches; ++m) {
        const int s = 1 + m / PerSeason, dom = 1 + m % Teams, hos = 1 + (m / Teams + 1 + m) % Teams;
        const int host = hos == dom ? 1 + dom % Teams : hos;
        const double datum = 20000 + m / 5;
        p.exec(QStringLiteral("INSERT INTO pakZap (Soutez, Datum, KodZapasu, Kolo, GoluDomaci, GoluHoste, KodDom, KodHos, Odehrano) "
                              "VALUES (?, ?, ?, ?, 2, 1, ?, ?, 1)"),
               {s, datum, m + 1, 1 + (m % PerSeason) / 10, dom, host});
        for (int g = 0; g < GoalsPerMatch; ++g)
            p.exec(QStringLiteral("INSERT INTO PAKGOLY (Soutez, Datum, Zapas, Tym, Cas, Kod, Strelec) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {s, datum, m + 1, g < 2 ? dom : host, 10 + g * 20, ++goal, (g < 2 ? dom : host) * 100 + g});
        for (int l = 0; l < LineupPerMatch; ++l)
            p.exec(QStringLiteral("INSERT INTO PAKSEST (Soutez, Datum, Zapas, Tym, Pozice, Kod, Hrac, Cas) VALUES (?, ?, ?, ?, ?, ?, ?, 90)"),
                   {s, datum, m + 1, l % 2 ? host : dom, l, ++line, (l % 2 ? host : dom) * 100 + l});
    }
    tx.commit();
}

void emptyMain(zdb::Database& db)
{
    zdb::Transaction tx(db);
    for (const char* t : {"Souteze", "SESKUPEN", "LIGY", "SPORTY", "TYMSESK", "Tymy", "TymyLig", "HRACI", "Zapasy", "Goly",
                          "SESTAVY", "Rozp", "Dupl"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(zdb::Database::quoted(QString::fromLatin1(t))));
    db.exec(QStringLiteral("DELETE FROM sqlite_sequence"));
    tx.commit();
    db.touchAll();
}

void unpackOnce(UnpackBench& b)
{
    TDataPakovani& P = b.folder->session.Cache<TDataPakovani>();
    TRozbaleniPaku r(P);
    if (!r.Rozbal(b.vys, b.payload))
        benchFail("pack read: %s", qPrintable(r.Chyba));
    TPridatVse all;
    NoProgress none;
    const TVysledekRozbaleni v = RozbalSouteze(b.folder->data, P, b.seasons, {}, all, none);
    if (v.Souteze.size() != b.seasons.size() || !v.Chyba.isEmpty())
        benchFail("unpack: %d seasons, %s", int(v.Souteze.size()), qPrintable(v.Chyba));
}

void agree(sqlite3* h)
{
    benchAgreeRows(h, "rows", {"Souteze", "TYMSESK", "Tymy", "HRACI", "Zapasy", "Goly", "SESTAVY"});
    benchAgree("goal scorers", benchScalar(h, "SELECT total(Strelec * Tym + Zapas) FROM Goly"));
    benchAgree("line-ups", benchScalar(h, "SELECT total(Hrac * Pozice + Zapas) FROM SESTAVY"));
    benchAgree("matches", benchScalar(h, "SELECT total(KodDom * 7 + KodHos + Soutez + Datum) FROM Zapasy"));
}

UnpackBench& bench()
{
    static UnpackBench* b = nullptr;
    if (b)
        return *b;
    b = new UnpackBench;
    b->raw = std::make_unique<BenchDataFolder>();
    b->folder = std::make_unique<BenchDataFolder>();
    TDataPakovani& P = b->folder->session.Cache<TDataPakovani>();
    generatePack(P);
    QStringList tables;
    for (const TPakTabulka& t : PakTabulky())
        if (P.Pak().tableExists(PakJmenoTabulky(t)))
            tables << PakJmenoTabulky(t);
    b->vys = b->folder->dir.filePath(QStringLiteral("bench.vys"));
    TZapisPaku co;
    co.SHraci = true;
    QString chyba;
    benchRequire(ZapisPak(P, b->vys, tables, co, chyba), "pack written");
    TPakHlavicka h;
    benchRequire(CtiHlavickuPaku(b->vys, h, chyba), "pack header");
    b->payload = h.ZacatekSouboru;
    for (int s = 1; s <= (Matches + PerSeason - 1) / PerSeason; ++s)
        b->seasons << s;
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

void RawInserts(benchmark::State& state)
{
    UnpackBench& b = bench();
    zdb::Database& db = b.raw->data.DBZon;
    sqlite3* h = db.handle();
    for (auto _ : state) {
        state.PauseTiming();
        emptyMain(db);
        state.ResumeTiming();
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
    agree(h);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    suite.add("unpack run", Unpack).add("raw inserts", RawInserts);
    suite.ratio("unpack of a pack / raw inserts of its rows", "unpack run", "raw inserts", 4.0);
    return suite.run(argc, argv);
}
