// The tipping window's fixture list of a generated 1,300-match season with odds, user tips,
// web tips and event numbers: every row computed through the list's loader, beside the same
// lookups made per match by raw SQLite statements. Both sides must compute the same matches.
// Prints the ratio.
#include "BenchRatio.h"
#include "store/Odds.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "store/Session.h"
#include "domain/tips/TipLos.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int Teams = 26;     // 26 x 25 x 2 = 1,300 matches
// The competition is inserted with this code explicitly, so both sides can ask for it without
// looking it up.
constexpr int Season = 1;
constexpr int Bookmaker = 1;

struct Fixture {
    QTemporaryDir dir;
    Session session;
    // The session owns the TData and this is only a reference to it. Members are destroyed in
    // reverse order, so the session with its database goes before dir removes the folder.
    TData& data = *(session.Data = std::make_unique<TData>(session));
    int matches = 0;

    Fixture()
    {
        const QString tables = dir.path() + QStringLiteral("/Data");
        const QString tickets = dir.path() + QStringLiteral("/TIKETY");
        InstallDatabase(tables, tickets);
        // Ses() is used from here on, also by the setup below, so this session has to become the
        // current one first.
        session.MakeCurrent();
        data.Connect(tables, tickets);
        Ses().Choice.TedKancl = Bookmaker;
        zdb::Database& db = data.DBZon;
        // All generated rows go into one transaction; thousands of separate commits would make the
        // setup slow.
        zdb::Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO Kancelare (Kod, Kancelar, Stat) VALUES (?, 'Tipsport', 'CZE')"), {Bookmaker});
        db.exec(QStringLiteral("INSERT INTO Souteze (\"Kod souteze\", Nazev, Liga, KodSport, Kola, Tip0) "
                               "VALUES (?, 'Liga', 1, 1, 1, 1)"),
                {Season});
        for (int t = 1; t <= Teams; ++t) {
            // The teams get the codes 1 to 26 explicitly, so the loops below can use their
            // counters as team codes.
            db.exec(QStringLiteral("INSERT INTO TYMSESK (Kod, TYM, Seskupeni, Aktivni) VALUES (?, ?, 1, 1)"),
                    {t, QStringLiteral("Tým %1").arg(t)});
            db.exec(QStringLiteral("INSERT INTO Tymy (Soutez, KodTymu) VALUES (?, ?)"), {Season, t});
        }
        zdb::Table z(&db, QStringLiteral("Zapasy"));
        z.open();
        int n = 0;
        for (int round = 0; round < 2; ++round)
            for (int h = 1; h <= Teams; ++h)
                for (int a = 1; a <= Teams; ++a) {
                    // Skipped before n is raised, so n numbers the real matches from 0 to 1299
                    // without gaps.
                    if (h == a)
                        continue;
                    // Seven matches share a day: n from 0 to 6 falls on 45500, n = 7 on 45501 and
                    // the last one on 45685. The match is stored with the whole day, while the
                    // fraction stays in datum for the times of the odds.
                    const double datum = 45500 + n / 7.0;
                    z.append();
                    z.field(QStringLiteral("Soutez")).setInt(Season);
                    // The second round swaps the sides: the pair h = 1, a = 2 is played as 1
                    // against 2 first and as 2 against 1 later.
                    z.field(QStringLiteral("KodDom")).setInt(round ? a : h);
                    z.field(QStringLiteral("KodHos")).setInt(round ? h : a);
                    z.field(QStringLiteral("Datum")).setFloat(std::floor(datum));
                    // Thirteen matches to a round number, so 1,300 matches give the numbers 1 to
                    // 100.
                    z.field(QStringLiteral("Kolo")).setInt(n / 13 + 1);
                    // The first 900 matches have results; the other 400 are left without goals, so
                    // the list meets both kinds.
                    const bool played = n < 900;
                    z.field(QStringLiteral("Odehrano")).setBool(played);
                    if (played) {
                        z.field(QStringLiteral("GoluDomaci")).setInt(n % 4);
                        z.field(QStringLiteral("GoluHoste")).setInt(n % 3);
                    }
                    z.field(QStringLiteral("Prognoza")).setInt(n % 50 - 25);
                    z.field(QStringLiteral("Tip")).setString(n % 3 ? QStringLiteral("1") : QStringLiteral("2"));
                    z.post();
                    // Read after the post, because the key is not set by this code; the odds,
                    // event numbers and tips below refer to it.
                    const int kod = z.field(QStringLiteral("KodZapasu")).asInt();
                    TSkutKursy k;
                    for (int link = 0; link < 3; ++link) {
                        // For n = 10 and link = 2 this is 1.5 + 0.5 + 0.1 = 2.1. K1 and K2 depend
                        // on n % 40 and n % 30 and so repeat after 120 matches, which leaves at
                        // most 360 different sets for the 3,900 links.
                        k.K1 = 1.5 + (n % 40) / 20.0 + link * 0.05;
                        k.K0 = 3.2 + link * 0.1;
                        k.K2 = 4.0 - (n % 30) / 20.0;
                        k.K10 = 1.1;
                        k.K02 = 1.9;
                        k.K12 = 1.3;
                        const int code = FindOrAddOddsSet(Ses(), k, 1);
                        // The three links of a match lie three, two and one day before datum, so
                        // the one with link = 2 is the newest.
                        db.exec(QStringLiteral("INSERT INTO KursZap (Zapas, Kancelar, Typ, Kdy, Kurs) VALUES (?, ?, 1, ?, ?)"),
                                {kod, Bookmaker, datum - 3 + link, code});
                    }
                    // D is the home team's code, or the away team's when n is divisible by 5. The
                    // inner choices follow the swap of the second round.
                    db.exec(QStringLiteral("INSERT INTO CislaUd (Zapas, Kancelar, Cislo, D) VALUES (?, ?, ?, ?)"),
                            {kod, Bookmaker, 100 + n, n % 5 ? (round ? a : h) : (round ? h : a)});
                    // Only odd n get a user tip and only every third match a web tip, so the
                    // lookups on both sides also meet matches without a row.
                    if (n % 2)
                        db.exec(QStringLiteral("INSERT INTO UserT (U, Sablona, Zapas, Sazka, Tip) VALUES (0, 0, ?, 1, ?)"),
                                {kod, QStringLiteral("10")});
                    if (n % 3 == 0)
                        db.exec(QStringLiteral("INSERT INTO TipyWeb (S, Z, T, Q1, Q0, Q2) VALUES (?, ?, 1, ?, ?, ?)"),
                                {Season, kod, n % 7, n % 5, n % 4});
                    ++n;
                }
        // The rows are committed before they are counted and before anything is timed.
        tx.commit();
        matches = n;
        sqlite3* h = db.handle();
        benchRows(h, "SELECT count(*) FROM Zapasy", matches, matches);
        benchRows(h, "SELECT count(*) FROM KursZap", 3LL * matches, 3LL * matches);
        benchRows(h, "SELECT count(*) FROM CislaUd", matches, matches);
        benchRows(h, "SELECT count(*) FROM UserT", matches / 2, matches / 2);
        // Rounded up because n = 0 has a web tip too: (1300 + 2) / 3 is 434, for n = 0, 3 and so
        // on to 1299.
        benchRows(h, "SELECT count(*) FROM TipyWeb", (matches + 2) / 3, (matches + 2) / 3);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The same lookups per match through prepared raw statements.
void RawFixtureList(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = f.data.DBZon.handle();
    auto prep = [h](const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) != SQLITE_OK)
            benchFail("%s: %s", sql, sqlite3_errmsg(h));
        return s;
    };
    int rows = 0;
    for (auto _ : state) {
        // The statements are prepared and finalized inside the loop, so each iteration pays for
        // them, just as the other side builds its loader anew every time.
        sqlite3_stmt* walk = prep("SELECT KodZapasu, KodDom, KodHos, Datum, Cas, GoluDomaci, GoluHoste, Vysledek, Odehrano,"
                                  " Prognoza, Tip, Kolo FROM Zapasy WHERE Soutez = ? ORDER BY Datum, Cas, KodZapasu");
        sqlite3_stmt* ev = prep("SELECT Cislo, D FROM CislaUd WHERE Zapas = ? AND Kancelar = ?");
        sqlite3_stmt* ut = prep("SELECT Tip, Vyslo FROM UserT WHERE U = 0 AND Sablona = 0 AND Zapas = ? AND Sazka = 1");
        sqlite3_stmt* wt = prep("SELECT Q1, Q0, Q2, Q10, Q02, Q12 FROM TipyWeb WHERE Z = ? AND T = 1");
        // Of the three odds links of a match only the newest is wanted, hence the descending order
        // with a limit of one.
        sqlite3_stmt* od = prep("SELECT k.\"1\", k.\"10\", k.\"0\", k.\"02\", k.\"2\", k.K12 FROM KursZap l JOIN Kursy k"
                                " ON k.Kod = l.Kurs WHERE l.Zapas = ? AND l.Kancelar = ? AND l.Typ = 1"
                                " ORDER BY l.Kdy DESC LIMIT 1");
        sqlite3_stmt* tm = prep("SELECT TYM, Narodnost, Derby, Seskupeni FROM TYMSESK WHERE Kod = ?");
        sqlite3_bind_int(walk, 1, Season);
        double sink = 0;
        rows = 0;
        while (sqlite3_step(walk) == SQLITE_ROW) {
            ++rows;
            const int kod = sqlite3_column_int(walk, 0);
            // These two take the match and the bookmaker as parameters; the two below take the
            // match alone, their other conditions being written into the SQL.
            for (sqlite3_stmt* s : {ev, od}) {
                sqlite3_bind_int(s, 1, kod);
                sqlite3_bind_int(s, 2, Bookmaker);
            }
            for (sqlite3_stmt* s : {ut, wt})
                sqlite3_bind_int(s, 1, kod);
            for (sqlite3_stmt* s : {ev, ut, wt, od}) {
                // A match without a tip or a web tip gives no row here and simply adds nothing.
                if (sqlite3_step(s) == SQLITE_ROW)
                    sink += sqlite3_column_double(s, 0);
                // Reset whether or not there was a row, since the next match could not be bound
                // otherwise.
                sqlite3_reset(s);
            }
            // Columns 1 and 2 of the walk are the home and away team codes.
            for (int c : {1, 2}) {
                sqlite3_bind_int(tm, 1, sqlite3_column_int(walk, c));
                if (sqlite3_step(tm) == SQLITE_ROW)
                    sink += sqlite3_column_bytes(tm, 0);
                sqlite3_reset(tm);
            }
        }
        for (sqlite3_stmt* s : {walk, ev, ut, wt, od, tm})
            sqlite3_finalize(s);
        // Without a use of the sum, the compiler could drop the work that produces it.
        benchmark::DoNotOptimize(sink);
    }
    benchAgree("rows", rows);
}

// The list's loader and every row computed, as a season load does it.
void LayerFixtureList(benchmark::State& state)
{
    Fixture& f = fixture();
    zdb::Table t(&f.data.DBZon, QStringLiteral("Zapasy"));
    // The range below is given in the terms of this index, so the index has to be chosen first.
    // The table is opened once, outside the timed loop.
    t.setIndexName(QStringLiteral("ISoutez"));
    t.open();
    t.setRange({Season}, {Season});
    // Set by hand to the same values as the competition row that the fixture inserts.
    TLosSezona s;
    s.Kod = Season;
    s.KodSport = 1;
    s.Liga = 1;
    s.Kola = true;
    s.Tip0 = true;
    TLosVolby v;
    v.Kancelar = Bookmaker;
    v.LKancelar = QStringLiteral("Tipsport");
    int rows = 0;
    for (auto _ : state) {
        // A fresh object each time, so no row computed in an earlier iteration can be reused.
        TLosVypocet los(Ses());
        los.Nacti(f.data.DBZon, QStringLiteral("Zapasy"), s, v);
        // Needs what Nacti loaded just before; the number of computed rows is then compared with
        // the raw walk's count.
        los.SpoctiVse(t);
        rows = los.Spocteno();
    }
    benchAgree("rows", rows);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // This call also builds the season, before the suite starts and outside its times.
    std::printf("%d matches\n", fixture().matches);
    suite.add("RawFixtureList", RawFixtureList, 5).add("LayerFixtureList", LayerFixtureList, 5);
    suite.ratio("TippingFixtureList", "LayerFixtureList", "RawFixtureList", 2);
    return suite.run(argc, argv);
}
