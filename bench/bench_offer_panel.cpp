// The statistics panel of an offered match over all German seasons with generated odds: one
// refresh (four last-six cells and twelve similar-odds cells with their hint lines) for each of
// 300 offered matches, beside raw sqlite3 walking the same team matches and odds rows. Both
// sides must agree on every count before anything is timed.
#include "BenchData.h"
#include "BenchRatio.h"
#include "GermanResults.h"
#include "domain/offer/NaVikendStatistika.h"
#include "platform/text/Clock.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Times two ways of computing the same panel numbers. A fixture built once holds the imported
// matches, the generated odds and the offered matches, and both sides read that one database. Each
// side walks every offered match and folds its cells and hint lines into a Soucty, which dohodni
// passes to benchAgree under shared labels. The program must build the fixture and compare both
// sides before the suite runs, so that loading stays out of the timings.
constexpr int Nabidka = 300;

// True only while a row is ready. A finished INSERT ends in SQLITE_DONE and gives false, so the
// inserts ignore the result.
bool krok(Prikaz& p) { return sqlite3_step(p.st) == SQLITE_ROW; }

// Filled by aggregate initialisation from the offer query, so the field order must follow the
// columns selected there.
struct Nabizeny {
    int kod, soutez, dom, hos;
    double datum;
    // Slot 0 stays zero so that the outcome number is the index directly.
    double k[7];  // by outcome 1..6
};

struct Fixture : BenchDataFolder {
    GermanImport german;
    ztext::FixedClock clock{QDateTime(QDate(2030, 1, 1), QTime(12, 0))};
    int kancelar = 0;
    std::vector<Nabizeny> nabidka;

    Fixture()
    {
        german.load(data, QStringLiteral(ZONDAL_BENCH_DATA "/germany-results.qz"));
        const std::vector<EplAverage> epl = ReadEplAverages();
        benchRequire(epl.size() > 1000, "EPL averages");
        sqlite3* h = data.DBZon.handle();
        // One transaction spans all the inserts; without it SQLite would commit each of them
        // separately.
        benchExec(h, "BEGIN");
        benchExec(h, "INSERT INTO Kancelare (Kancelar, Poradi) VALUES ('Sazkovka', 0)");
        // Read at once, because the next insert on this connection replaces the last rowid.
        kancelar = static_cast<int>(sqlite3_last_insert_rowid(h));
        // Every played match gets the bookmaker's odds, a day before it.
        Prikaz zapasy(h, "SELECT KodZapasu, Datum FROM Zapasy WHERE Odehrano ORDER BY KodZapasu");
        Prikaz sada(h, "INSERT INTO Kursy (\"1\", \"10\", \"0\", \"02\", \"2\", K12, Kancelar, KodSport) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 301)");
        Prikaz odkaz(h, "INSERT INTO KursZap (Zapas, Kancelar, Typ, Kdy, Kurs) VALUES (?1, ?2, 1, ?3, ?4)");
        size_t i = 0;
        while (krok(zapasy)) {
            // The fixed stride spreads neighbouring matches over the averages yet gives the same
            // odds in every run. With 5000 averages, the first three matches take entries 0, 2919
            // and 838.
            const EplAverage& e = epl[(i++ * 7919) % epl.size()];
            // Joins two odds into the odds that either outcome happens, by adding their inverses,
            // with a floor of 1.01 and two decimals. Odds 2.0 and 4.0 give 1 / 0.75, stored as
            // 1.33; 1.1 and 8.0 would give 0.97 and are raised to 1.01.
            auto dvoj = [](double a, double b) { return std::round(std::max(1.01, 1 / (1 / a + 1 / b)) * 100) / 100; };
            const double k[6] = {e.h, dvoj(e.h, e.d), e.d, dvoj(e.d, e.a), e.a, dvoj(e.h, e.a)};
            for (int j = 0; j < 6; ++j)
                sqlite3_bind_double(sada.st, 1 + j, k[j]);
            sqlite3_bind_int(sada.st, 7, kancelar);
            krok(sada);
            // SQLite refuses new bindings on a stepped statement until it is reset.
            sada.reset();
            sqlite3_bind_int(odkaz.st, 1, sqlite3_column_int(zapasy.st, 0));
            sqlite3_bind_int(odkaz.st, 2, kancelar);
            sqlite3_bind_double(odkaz.st, 3, sqlite3_column_double(zapasy.st, 1) - 1);
            // This is still the rowid of the Kursy row just inserted, since odkaz has not been
            // stepped yet. The later joins find the odds by it.
            sqlite3_bind_int(odkaz.st, 4, static_cast<int>(sqlite3_last_insert_rowid(h)));
            krok(odkaz);
            odkaz.reset();
        }
        benchExec(h, "COMMIT");
        data.DBZon.touchAll();
        // SpoctiPodobneKursy gets no bookmaker argument, only the session, while the raw side
        // binds the same kancelar itself.
        session.Choice.TedKancl = kancelar;
        // The offer: the last 300 played matches with their own odds as the offered ones.
        Prikaz q(h, "SELECT z.KodZapasu, z.Soutez, z.KodDom, z.KodHos, z.Datum, k.\"1\", k.\"10\", k.\"0\", k.\"02\", "
                    "k.\"2\", k.K12 FROM Zapasy z JOIN KursZap l ON l.Zapas = z.KodZapasu JOIN Kursy k ON k.Kod = l.Kurs "
                    "WHERE z.Odehrano ORDER BY z.Datum DESC, z.KodZapasu LIMIT 300");
        while (krok(q)) {
            Nabizeny n{sqlite3_column_int(q.st, 0), sqlite3_column_int(q.st, 1), sqlite3_column_int(q.st, 2),
                       sqlite3_column_int(q.st, 3), sqlite3_column_double(q.st, 4), {}};
            // The odds sit in columns 5 to 10, so outcome 1 reads column 5 and outcome 6 reads
            // column 10.
            for (int j = 1; j <= 6; ++j)
                n.k[j] = sqlite3_column_double(q.st, 4 + j);
            nabidka.push_back(n);
        }
        // The LIMIT in the query above repeats this number as a literal; change both together.
        benchRequire(nabidka.size() == Nabidka, "300 offered matches");
        benchRows(h, "SELECT count(*) FROM KursZap", 30000);
    }
};

// The local static is built on the first call and shared by every later one.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// What one side computed: counts of every cell and the number of hint lines.
struct Soucty {
    // Each cell is packed into one number before it is added, so both sides must use the same
    // weights.
    double bunky = 0, radky = 0;
};

void dohodni(const Soucty& s)
{
    benchAgree("cells", s.bunky);
    benchAgree("hint lines", s.radky);
}

// ---- the panel through the domain -----------------------------------------------------------

Soucty vrstva()
{
    Fixture& fx = fixture();
    Soucty s;
    {
        for (const Nabizeny& z : fx.nabidka) {
            TStatistikaZapasu n;
            n.Soutez = z.soutez;
            const int tymy[3] = {0, z.dom, z.hos};
            // For each team, kde 0 takes matches at both grounds and kde equal to r only those in
            // its offered role: the first team at home, the second away.
            for (int r = 1; r <= 2; ++r)
                for (int kde : {0, r}) {
                    const TBunkaStatistiky b = PosledniZapasyTymu(fx.session, n, tymy[r], kde, z.datum);
                    // The text holds wins, draws and losses, so "4 - 1 - 1" adds 40101, the same
                    // packing as in raw().
                    const QStringList v = b.Text.split(QStringLiteral(" - "));
                    s.bunky += v[0].toInt() * 10000 + v[1].toInt() * 100 + v[2].toInt();
                    // Hint lines are counted by their carriage returns, against one per listed
                    // match on the raw side.
                    s.radky += b.Hint.count(QChar(13));
                }
            for (int r = 1; r <= 2; ++r)
                for (int v = 1; v <= 6; ++v) {
                    const TBunkaStatistiky b = SpoctiPodobneKursy(fx.session, n, tymy[r], r, v, z.datum, z.k[v]);
                    const QStringList t = b.Text.split(QStringLiteral(" / "));
                    // QList::value gives an empty string for a missing part and toInt turns that
                    // into 0, so a cell without text adds only its Hodnota.
                    s.bunky += t.value(0).toInt() * 1000 + t.value(1).toInt() + b.Hodnota;
                    s.radky += b.Hint.count(QChar(13));
                }
        }
    }
    return s;
}

// One iteration is a whole pass over the offer, not a single refresh.
void panelVrstva(benchmark::State& state)
{
    for (auto _ : state)
        dohodni(vrstva());
}

// ---- the same by hand -------------------------------------------------------------------------

Soucty raw()
{
    Fixture& fx = fixture();
    sqlite3* h = fx.data.DBZon.handle();
    // ?2 switches the halves: 0 keeps both, 1 only home matches, 2 only away ones. The strict date
    // bound keeps the offered match, itself already played, out of its own statistics. Time and
    // match code settle equal dates, so the six chosen rows are definite.
    Prikaz sest(h, "SELECT KodDom, KodHos, GoluDomaci, GoluHoste, Vysledek, Datum, Soutez FROM ("
                   "SELECT * FROM Zapasy WHERE KodDom = ?1 AND ?2 IN (0, 1) AND Odehrano AND Datum < ?3 AND Datum > ?3 - 365 "
                   "UNION ALL "
                   "SELECT * FROM Zapasy WHERE KodHos = ?1 AND ?2 IN (0, 2) AND Odehrano AND Datum < ?3 AND Datum > ?3 - 365) "
                   "ORDER BY Datum DESC, Cas DESC, KodZapasu DESC LIMIT 6");
    // Must list the same columns in the same order as hoste, because one loop below reads either
    // statement.
    Prikaz domaci(h, "SELECT KodZapasu, KodDom, KodHos, GoluDomaci, GoluHoste, Vysledek, Datum, Soutez FROM Zapasy "
                     "WHERE KodDom = ?1 AND Odehrano AND Datum < ?2 AND Datum > ?2 - 365 ORDER BY Datum DESC, Cas DESC");
    Prikaz hoste(h, "SELECT KodZapasu, KodDom, KodHos, GoluDomaci, GoluHoste, Vysledek, Datum, Soutez FROM Zapasy "
                    "WHERE KodHos = ?1 AND Odehrano AND Datum < ?2 AND Datum > ?2 - 365 ORDER BY Datum DESC, Cas DESC");
    // Takes the newest odds of the match; among equal times the later rowid wins.
    Prikaz kurz(h, "SELECT k.\"1\", k.\"10\", k.\"0\", k.\"02\", k.\"2\", k.K12 FROM KursZap l JOIN Kursy k ON k.Kod = l.Kurs "
                   "WHERE l.Zapas = ?1 AND l.Kancelar = ?2 AND l.Typ = 1 ORDER BY l.Kdy DESC, l.rowid DESC LIMIT 1");
    Prikaz tym(h, "SELECT TYM FROM TYMSESK WHERE Kod = ?1");
    Prikaz soutez(h, "SELECT Nazev FROM Souteze WHERE \"Kod souteze\" = ?1");
    auto text = [](Prikaz& p, int kod) {
        sqlite3_bind_int(p.st, 1, kod);
        const char* c = krok(p) ? reinterpret_cast<const char*>(sqlite3_column_text(p.st, 0)) : "---";
        // Copied before the reset, which invalidates SQLite's text pointer. An unknown code gives
        // "---", a NULL name an empty string.
        std::string t = c ? c : "";
        p.reset();
        return t;
    };
    // One hint line: the competition when another, date, teams, score.
    auto radek = [&](int s, int nabidnuta, int d, int hh, int gd, int gh, double datum) {
        std::string r = s != nabidnuta ? text(soutez, s) + "  " : std::string();
        const QString den = QString::number(datum);
        r += den.toStdString() + " " + text(tym, d) + " - " + text(tym, hh) + " " + std::to_string(gd) + ":" +
             std::to_string(gh) + "  ";
        return r;
    };
    Soucty s;
    {
        for (const Nabizeny& z : fx.nabidka) {
            const int tymy[3] = {0, z.dom, z.hos};
            for (int r = 1; r <= 2; ++r)
                for (int kde : {0, r}) {
                    int v = 0, rem = 0, p = 0;
                    sqlite3_bind_int(sest.st, 1, tymy[r]);
                    sqlite3_bind_int(sest.st, 2, kde);
                    sqlite3_bind_double(sest.st, 3, z.datum);
                    while (krok(sest)) {
                        const bool doma = sqlite3_column_int(sest.st, 0) == tymy[r];
                        const int gd = sqlite3_column_int(sest.st, 2), gh = sqlite3_column_int(sest.st, 3);
                        const int vysl = sqlite3_column_int(sest.st, 4);
                        // Goals seen from the team's side: for the visitors, a 1:3 result means 3
                        // scored and 1 conceded.
                        const int dal = doma ? gd : gh, dostal = doma ? gh : gd;
                        // A result with either bit of 0x18 set counts as a draw whatever the goals
                        // say.
                        if (dal == dostal || (vysl & 0x18))
                            ++rem;
                        else if (dal > dostal)
                            ++v;
                        else
                            ++p;
                        // The text is dropped and only the line is counted, but building it keeps
                        // the name lookups in the raw timing.
                        radek(sqlite3_column_int(sest.st, 6), z.soutez, sqlite3_column_int(sest.st, 0),
                              sqlite3_column_int(sest.st, 1), gd, gh, sqlite3_column_double(sest.st, 5));
                        s.radky += 1;
                    }
                    sest.reset();
                    // LIMIT 6 keeps each count to one digit, so the packed fields cannot run into
                    // each other.
                    s.bunky += v * 10000 + rem * 100 + p;
                }
            for (int r = 1; r <= 2; ++r)
                for (int vys = 1; vys <= 6; ++vys) {
                    const double o = z.k[vys];
                    if (o < 0.2)
                        continue;
                    int trefy = 0, vedle = 0;
                    Prikaz& p = r == 1 ? domaci : hoste;
                    sqlite3_bind_int(p.st, 1, tymy[r]);
                    sqlite3_bind_double(p.st, 2, z.datum);
                    while (krok(p)) {
                        sqlite3_bind_int(kurz.st, 1, sqlite3_column_int(p.st, 0));
                        sqlite3_bind_int(kurz.st, 2, fx.kancelar);
                        // A match without odds from this bookmaker keeps zeros and is then refused
                        // by the m > 0.2 test.
                        double k[6] = {};
                        if (krok(kurz))
                            for (int j = 0; j < 6; ++j)
                                k[j] = sqlite3_column_double(kurz.st, j);
                        kurz.reset();
                        // Similar means within a tenth of the offered odds: for 2.00, odds of 1.85
                        // fit and 2.25 do not. A difference exactly on the limit counts for the
                        // away team but not for the home team.
                        const double m = k[vys - 1], rozdil = std::fabs(m - o), mez = 0.1 * o;
                        if (!(m > 0.2) || !(r == 1 ? rozdil < mez : rozdil <= mez))
                            continue;
                        const int gd = sqlite3_column_int(p.st, 3), gh = sqlite3_column_int(p.st, 4);
                        radek(sqlite3_column_int(p.st, 7), z.soutez, sqlite3_column_int(p.st, 1),
                              sqlite3_column_int(p.st, 2), gd, gh, sqlite3_column_double(p.st, 6));
                        s.radky += 1;
                        (VysloVysledek(vys, gd, gh, sqlite3_column_int(p.st, 5)) ? trefy : vedle)++;
                    }
                    p.reset();
                    // 12 hits and 30 misses add 12030 plus the signed percentage. With no similar
                    // match the total passed to ZnamenkoProcent is 0.
                    s.bunky += trefy * 1000 + vedle + ZnamenkoProcent(trefy, trefy + vedle, o);
                }
        }
    }
    return s;
}

void panelRaw(benchmark::State& state)
{
    for (auto _ : state)
        dohodni(raw());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // Forces the import and the odds to be built here, not inside the first measured call.
    fixture();
    // Both sides agree before anything is timed.
    dohodni(raw());
    dohodni(vrstva());
    suite.add("panel/reference", panelRaw).add("panel/work", panelVrstva);
    // Refers to both entries by the strings given to add, so rename them together.
    suite.ratio("offer panel refresh x300", "panel/work", "panel/reference", 3);
    return suite.run(argc, argv);
}
