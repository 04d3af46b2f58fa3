// Computed odds and how odds ended over the English Premier League (bench/data/
// odds-england-premier-league.csv: every season, one bookmaker's 1X2 odds, a match a week by
// round). "How odds ended" runs for every match of all seasons and the computed odds over ten
// seasons, each beside the same counts by plain sqlite3 statements. Both sides must count the
// same matches. Prints the ratios.
#include "BenchData.h"
#include "BenchRatio.h"
#include "store/Odds.h"
#include "platform/db/Database.h"
#include "domain/tips/JakKoncilKurs.h"
#include "domain/tips/TipKursy.h"
#include "store/Session.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

// The raw statements and the fixture's inserts have this code written out as 1, so changing it
// here alone would split the two sides.
constexpr int Kancelar = 1;

// sezona holds the code of the competition row (1, 2, 3...), not a year. The odds in k are home,
// draw and away.
struct Zapas {
    int kod, sezona;
    double datum;
    double k[3];
};

struct Fixture {
    BenchDataFolder folder;
    std::vector<Zapas> zapasy;
    int sezon = 0;

    Fixture()
    {
        zdb::Database& db = folder.data.DBZon;
        QFile f(QStringLiteral(ZONDAL_BENCH_DATA "/odds-england-premier-league.csv"));
        benchRequire(f.open(QIODevice::ReadOnly | QIODevice::Text), "bench/data/odds-england-premier-league.csv");
        QTextStream in(&f);
        // The first line holds the column headings.
        in.readLine();
        std::map<QString, int> tymy, sezony;
        zdb::Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO Kancelare (Kod, Kancelar) VALUES (1, 'Bench')"));
        int kurs = 0;
        while (!in.atEnd()) {
            const QStringList c = in.readLine().split(QLatin1Char(','));
            // Fields up to index 8 are read below, so shorter lines, such as an empty last one,
            // are skipped. The split knows nothing of quotes, so no field may contain a comma.
            if (c.size() < 9)
                continue;
            // Cuts the first and last character, the quotes around a text field. Goals and odds
            // are read from their fields directly.
            auto txt = [&](int i) { return c[i].mid(1, c[i].size() - 2); };
            const QString sez = txt(0);
            auto s = sezony.find(sez);
            if (s == sezony.end()) {
                // Seasons are numbered in order of first appearance. The year stored with them is
                // the first four characters of the name.
                const int kod = int(sezony.size()) + 1;
                s = sezony.emplace(sez, kod).first;
                db.exec(QStringLiteral("INSERT INTO Souteze (\"Kod souteze\", Nazev, KodSport, Sout, Sezona) "
                                       "VALUES (?, ?, 1, 7, ?)"),
                        {kod, sez, sez.left(4).toInt()});
            }
            // Returns the code of a team and, on its first appearance, also inserts its row,
            // numbering teams from 1.
            auto tym = [&](const QString& n) {
                auto it = tymy.find(n);
                if (it == tymy.end()) {
                    it = tymy.emplace(n, int(tymy.size()) + 1).first;
                    db.exec(QStringLiteral("INSERT INTO TYMSESK (Kod, TYM, Seskupeni) VALUES (?, ?, 1)"), {it->second, n});
                }
                return it->second;
            };
            Zapas z;
            z.kod = int(zapasy.size()) + 1;
            z.sezona = s->second;
            // Dates are made up from year and round: round 3 of 2006 is 38500 + 365 + 21 = 38886.
            // All matches of a round share a day, and up to round 52 a season ends before the next
            // begins.
            z.datum = 38500 + 365 * (sez.left(4).toInt() - 2005) + 7 * txt(1).toInt();
            for (int i = 0; i < 3; ++i)
                z.k[i] = c[6 + i].toDouble();
            // Calling tym in the parameter list may insert a team first; arguments are evaluated
            // before the call, so the teams exist when the match is stored.
            db.exec(QStringLiteral("INSERT INTO Zapasy (KodZapasu, Soutez, KodDom, KodHos, Datum, Cas, GoluDomaci, "
                                   "GoluHoste, Odehrano, Vysledek) VALUES (?, ?, ?, ?, ?, 0, ?, ?, 1, ?)"),
                    {z.kod, z.sezona, tym(txt(2)), tym(txt(3)), z.datum, c[4].toInt(), c[5].toInt(), QByteArray(1, '\0')});
            // Grows in step with the match code, so every match has an odds row of its own, even
            // where the odds are equal.
            ++kurs;
            db.exec(QStringLiteral("INSERT INTO Kursy (Kod, KodSport, Kancelar, \"1\", \"10\", \"0\", \"02\", \"2\", K12) "
                                   "VALUES (?, 1, 1, ?, 0, ?, 0, ?, 0)"),
                    {kurs, z.k[0], z.k[1], z.k[2]});
            db.exec(QStringLiteral("INSERT INTO KursZap (Zapas, Kancelar, Typ, Kdy, Kurs) VALUES (?, 1, 1, ?, ?)"),
                    {z.kod, z.datum - 1, kurs});
            zapasy.push_back(z);
        }
        tx.commit();
        sezon = int(sezony.size());
        // The query given to SpoctiKursy names no bookmaker, so the choice is made in the session
        // here.
        Ses().Choice.TedKancl = Kancelar;
        // The computed odds ask for ten seasons, so the data must hold more than that.
        benchRequire(sezon > 10 && zapasy.size() > 1000, "the Premier League seasons");
        benchRows(db.handle(), "SELECT count(*) FROM Zapasy", long(zapasy.size()), long(zapasy.size()));
        benchRows(db.handle(), "SELECT count(*) FROM KursZap", long(zapasy.size()), long(zapasy.size()));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Raw: one statement per offered match over its season with the bookmaker's last link.
int rawJakKoncil(sqlite3_stmt* st, const Zapas& z, int sloupec)
{
    const double kurs = z.k[sloupec];
    // The tolerance is in hundredths and grows with the odds: for 3.40, 4 * 3.4 = 13.6 rounds to
    // 14, giving 14.1, so odds from 3.26 to 3.54 count as similar.
    const double t = double(std::nearbyint(4 * kurs)) + 0.1;
    sqlite3_bind_int(st, 1, z.sezona);
    // The statement takes dates strictly before this day, which leaves out the match itself and
    // the rest of its round.
    sqlite3_bind_double(st, 2, std::floor(z.datum));
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Two goal columns come first, so sloupec 1, the draw, is column 3. A NULL reads as 0.0
        // and is dropped by the 0.9 limit below.
        const double k = sqlite3_column_double(st, 2 + sloupec);
        if (k > 0.9 && 100 * std::fabs(k - kurs) <= t + 1e-9)
            ++n;
    }
    sqlite3_reset(st);
    return n;
}

// The inner query takes the latest link, and of links with equal Kdy the one with the highest
// rowid. The plain joins leave out matches without odds.
const char* RawSql = "SELECT z.GoluDomaci, z.GoluHoste, k.\"1\", k.\"0\", k.\"2\" FROM Zapasy z "
                     "JOIN KursZap l ON l.rowid = (SELECT rowid FROM KursZap WHERE Zapas = z.KodZapasu AND Kancelar = 1 "
                     "AND Typ = 1 ORDER BY Kdy DESC, rowid DESC LIMIT 1) JOIN Kursy k ON k.Kod = l.Kurs "
                     "WHERE z.Soutez = ?1 AND z.Odehrano AND z.Datum < ?2";

void BM_JakKoncilKurs(benchmark::State& state)
{
    Fixture& f = fixture();
    int n = 0;
    for (auto _ : state) {
        n = 0;
        for (const Zapas& z : f.zapasy) {
            const TJakKoncilKurs k = SpoctiJakKoncilKurs(Ses(), 3, z.datum, z.k[1], z.kod, Kancelar);
            // The three outcomes together give the number of similar matches however they ended,
            // which is what the raw side counts.
            n += k.Domaci + k.Remiza + k.Hoste;
        }
    }
    benchAgree("similar odds", n);
}

void BM_JakKoncilKursRaw(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3_stmt* st = nullptr;
    // Prepared once outside the loop, so only binding and stepping are timed for the raw side.
    if (sqlite3_prepare_v2(f.folder.data.DBZon.handle(), RawSql, -1, &st, nullptr) != SQLITE_OK)
        benchFail("%s", RawSql);
    int n = 0;
    for (auto _ : state) {
        n = 0;
        for (const Zapas& z : f.zapasy)
            n += rawJakKoncil(st, z, 1);
    }
    sqlite3_finalize(st);
    benchAgree("similar odds", n);
}

void BM_VyhodnotKursy(benchmark::State& state)
{
    Fixture& f = fixture();
    TKursyDotaz d;
    d.Sout = 7;
    // Assumes seasons without a gap from 2005: with 20 of them the last is 2024, and ten seasons
    // back from it start at 2015.
    d.Sezona = 2005 + f.sezon - 1;
    d.Sezon = 10;
    d.Pouzit[0] = true;
    d.Ref[0] = 2.0;
    d.Odchylka = 0.10;
    // Far beyond any generated date, so no match is cut off.
    d.DoDatumu = 1e6;
    int vyhry = 0;
    for (auto _ : state)
        vyhry = SpoctiKursy(Ses(), d).Vse.Vyhry;
    benchAgree("home wins at odds 2", vyhry);
}

void BM_VyhodnotKursyRaw(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3_stmt* st = nullptr;
    // The left joins keep matches without odds; their NULL reads as 0.0, which is too far from 2.0
    // to be counted.
    const int rc = sqlite3_prepare_v2(f.folder.data.DBZon.handle(),
                       "SELECT z.KodZapasu, z.GoluDomaci, z.GoluHoste, k.\"1\", t1.TYM, t2.TYM FROM Souteze s "
                       "JOIN Zapasy z ON z.Soutez = s.\"Kod souteze\" "
                       "LEFT JOIN KursZap l ON l.rowid = (SELECT rowid FROM KursZap WHERE Zapas = z.KodZapasu AND "
                       "Kancelar = 1 AND Typ = 1 ORDER BY Kdy DESC, rowid DESC LIMIT 1) LEFT JOIN Kursy k ON k.Kod = l.Kurs "
                       "JOIN TYMSESK t1 ON t1.Kod = z.KodDom JOIN TYMSESK t2 ON t2.Kod = z.KodHos "
                       "WHERE s.Sout = 7 AND s.Sezona > ?1 AND z.Odehrano ORDER BY s.Sezona, z.Datum",
                       -1, &st, nullptr);
    if (rc != SQLITE_OK)
        benchFail("the raw statement of the computed odds");
    int v = 0;
    for (auto _ : state) {
        // The comparison is strict, so 20 seasons give "later than 2014", the same ten seasons as
        // in BM_VyhodnotKursy.
        sqlite3_bind_int(st, 1, 2005 + f.sezon - 11);
        v = 0;
        QStringList texty;
        // The limit is 0.101 and not 0.10 because 2.1 - 2.0 comes out slightly above 0.1 in
        // floating point. Odds of 2.10 pass and 2.11 do not.
        while (sqlite3_step(st) == SQLITE_ROW)
            if (std::fabs(sqlite3_column_double(st, 3) - 2.0) <= 0.101) {
                texty << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4))) +
                             QStringLiteral(" - ") +
                             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 5)));
                // The comparison adds 1 for a home win and 0 for a draw or a loss.
                v += sqlite3_column_int(st, 1) > sqlite3_column_int(st, 2);
            }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(texty);
    }
    sqlite3_finalize(st);
    benchAgree("home wins at odds 2", v);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    fixture();
    suite.add("BM_JakKoncilKursRaw", BM_JakKoncilKursRaw).add("BM_JakKoncilKurs", BM_JakKoncilKurs);
    suite.add("BM_VyhodnotKursyRaw", BM_VyhodnotKursyRaw, 20).add("BM_VyhodnotKursy", BM_VyhodnotKursy, 20);
    suite.ratio("HowOddsEnded", "BM_JakKoncilKurs", "BM_JakKoncilKursRaw", 3);
    suite.ratio("ComputedOdds", "BM_VyhodnotKursy", "BM_VyhodnotKursyRaw", 3);
    return suite.run(argc, argv);
}
