// The odds of the offer over the German seasons of the analysis benchmark: the odds load
// (NactiKursyNabidky, ZmenSK's walk) of 3,000 shown rows with four ticked bookmakers, and the
// success statistics (ProjedStatistiky) over 3,000 played rows, each beside raw sqlite3 doing
// the same look-ups, counts and writes. Both sides must agree before anything is timed.
#include "BenchData.h"
#include "BenchRatio.h"
#include "GermanResults.h"
#include "domain/offer/NaVikendKursy.h"
#include "domain/offer/NaVikendStats.h"
#include "domain/tips/Uspprog.h"
#include "platform/db/Query.h"
#include "platform/text/Clock.h"
#include "store/PackedFields.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

constexpr int Kancelari = 4;
// The query that picks the matches repeats this number in its LIMIT, so the two have to change
// together.
constexpr int Radku = 3000;

// Owns one prepared statement and finalizes it on leaving scope. Copying is disabled because two
// owners would finalize the same statement.
struct Prikaz {
    sqlite3_stmt* st = nullptr;
    Prikaz(sqlite3* h, const char* sql)
    {
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
            benchFail("%s: %s", sql, sqlite3_errmsg(h));
    }
    ~Prikaz() { sqlite3_finalize(st); }
    Prikaz(const Prikaz&) = delete;
    Prikaz& operator=(const Prikaz&) = delete;
    // True only when a row is ready. A completed write ends in SQLITE_DONE and gives false, which
    // is why the update in nacteniRaw checks sqlite3_step itself.
    bool krok() { return sqlite3_step(st) == SQLITE_ROW; }
    void reset() { sqlite3_reset(st); }
};

// Prepares the rows of a finished analysis in TipVse along with the odds, tips and results both
// sides look up. Everything is derived from the row index, so each run starts from the same data.
struct Fixture : BenchDataFolder {
    GermanImport german;
    ztext::FixedClock clock{QDateTime(QDate(2030, 1, 1), QTime(12, 0))};
    QList<int> kancelar;

    Fixture()
    {
        german.load(data, QStringLiteral(ZONDAL_BENCH_DATA "/germany-results.qz"));
        const std::vector<EplAverage> epl = ReadEplAverages();
        benchRequire(epl.size() > 1000, "EPL averages");
        sqlite3* h = data.DBZon.handle();
        benchExec(h, "BEGIN");
        for (int b = 0; b < Kancelari; ++b) {
            const std::string sql = "INSERT INTO Kancelare (Kancelar, Poradi) VALUES ('Sazkovka " + std::to_string(b) +
                                    "', " + std::to_string(b) + ")";
            benchExec(h, sql.c_str());
            kancelar << static_cast<int>(sqlite3_last_insert_rowid(h));
        }
        // The last 3,000 played matches, shown as rows of the analysis with a prognosis and tips.
        struct Z {
            int kod, dom, hos, gd, gh, soutez;
            double datum;
        };
        std::vector<Z> zapasy;
        {
            // The newest matches come first, with KodZapasu deciding between matches of one day,
            // so the same 3,000 are picked every time.
            Prikaz q(h, "SELECT KodZapasu, KodDom, KodHos, GoluDomaci, GoluHoste, Soutez, Datum FROM Zapasy "
                        "WHERE Odehrano ORDER BY Datum DESC, KodZapasu LIMIT 3000");
            while (q.krok())
                zapasy.push_back({sqlite3_column_int(q.st, 0), sqlite3_column_int(q.st, 1), sqlite3_column_int(q.st, 2),
                                  sqlite3_column_int(q.st, 3), sqlite3_column_int(q.st, 4), sqlite3_column_int(q.st, 5),
                                  sqlite3_column_double(q.st, 6)});
        }
        benchRequire(zapasy.size() == Radku, "3,000 played matches");
        Prikaz tipy(h, "UPDATE Zapasy SET Prognoza = ?1, Tip = ?2, Vyslo = ?3 WHERE KodZapasu = ?4");
        Prikaz uz(h, "INSERT INTO UserT (U, Sablona, Zapas, Sazka, Tip, Vyslo, Odehrano) VALUES (0, 1, ?1, 1, ?2, ?3, 1)");
        Prikaz radek(h, "INSERT INTO TipVse (IDAnalyzy, Pom, Soutez, Datum, KodSouteze, KodZapasu, KodDom, KodHos, "
                        "Odehrano, GoluDOmaci, GoluH, GoluHoste, Typ, Tip, Prohozeno) "
                        "VALUES (0, 2, '01@Liga', ?1, ?2, ?3, ?4, ?5, 1, ?6, ?7, ?8, 1, ?9, 0)");
        Prikaz sada(h, "INSERT INTO Kursy (\"1\", \"10\", \"0\", \"02\", \"2\", K12, Kancelar, KodSport) "
                       "VALUES (?1, 0, ?2, 0, ?3, 0, ?4, 301)");
        Prikaz odkaz(h, "INSERT INTO KursZap (Zapas, Kancelar, Typ, Kdy, Kurs) VALUES (?1, ?2, 1, ?3, ?4)");
        for (size_t i = 0; i < zapasy.size(); ++i) {
            const Z& z = zapasy[i];
            // The tips rotate through home, draw and away, and vyslo is worked out from the real
            // score, so won and lost tips both follow the results.
            const char* tip = i % 3 == 0 ? "1" : i % 3 == 1 ? "0" : "2";
            const bool vyslo = (tip[0] == '1' && z.gd > z.gh) || (tip[0] == '0' && z.gd == z.gh) ||
                               (tip[0] == '2' && z.gd < z.gh);
            // Prognoses climb in steps of 5 from -1000 at i = 0 to 995 at i = 399 and then start
            // again, which spreads the matches over many buckets.
            sqlite3_bind_int(tipy.st, 1, int(i % 400) * 5 - 1000);
            sqlite3_bind_text(tipy.st, 2, tip, -1, SQLITE_STATIC);
            sqlite3_bind_int(tipy.st, 3, vyslo);
            sqlite3_bind_int(tipy.st, 4, z.kod);
            tipy.krok();
            tipy.reset();
            // Every fourth match gets a user tip, alternating between 1 (i = 0, 8, 16) and 2 (i =
            // 4, 12, 20). The remaining matches exercise the path with no user tip.
            if (i % 4 == 0) {
                sqlite3_bind_int(uz.st, 1, z.kod);
                sqlite3_bind_text(uz.st, 2, i % 8 == 0 ? "1" : "2", -1, SQLITE_STATIC);
                sqlite3_bind_int(uz.st, 3, i % 8 == 0 ? z.gd > z.gh : z.gd < z.gh);
                uz.krok();
                uz.reset();
            }
            sqlite3_bind_double(radek.st, 1, z.datum);
            sqlite3_bind_int(radek.st, 2, z.soutez);
            sqlite3_bind_int(radek.st, 3, z.kod);
            sqlite3_bind_int(radek.st, 4, z.dom);
            sqlite3_bind_int(radek.st, 5, z.hos);
            sqlite3_bind_int(radek.st, 6, z.gd);
            sqlite3_bind_int(radek.st, 7, z.gh);
            const std::string gh = std::to_string(z.gh);
            // sqlite3 has to copy this text, because the binding outlasts the string, which dies
            // at the end of the iteration. The tip can be bound as static since it points to a
            // literal.
            sqlite3_bind_text(radek.st, 8, gh.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(radek.st, 9, tip, -1, SQLITE_STATIC);
            radek.krok();
            radek.reset();
            const EplAverage& e = epl[(i * 7919) % epl.size()];
            // Each match gets its own odds row per bookmaker and phase, so 3,000 matches with four
            // bookmakers and two phases make 24,000 rows in Kursy and as many links.
            for (int b = 0; b < Kancelari; ++b)
                for (int faze = 0; faze < 2; ++faze) {
                    // Bookmaker 1 opens at the plain average. The factor runs from 0.985 for
                    // bookmaker 0 at opening to 1.05 for bookmaker 3 at closing.
                    const double f = 1 + 0.015 * (b - 1) + (faze ? 0.02 : 0);
                    auto kurs = [&](double x) { return std::round(std::max(1.01, x * f) * 100) / 100; };
                    sqlite3_bind_double(sada.st, 1, kurs(e.h));
                    sqlite3_bind_double(sada.st, 2, kurs(e.d));
                    sqlite3_bind_double(sada.st, 3, kurs(e.a));
                    sqlite3_bind_int(sada.st, 4, kancelar[b]);
                    sada.krok();
                    sada.reset();
                    sqlite3_bind_int(odkaz.st, 1, z.kod);
                    sqlite3_bind_int(odkaz.st, 2, kancelar[b]);
                    // The opening odds lie three days before the match and the closing odds one
                    // day before it, so sorting by Kdy downwards yields the closing ones first.
                    sqlite3_bind_double(odkaz.st, 3, z.datum - 3 + 2 * faze);
                    // Reads the rowid of the Kursy row just inserted; this must happen before
                    // odkaz runs, as its own insert replaces that value.
                    sqlite3_bind_int(odkaz.st, 4, static_cast<int>(sqlite3_last_insert_rowid(h)));
                    odkaz.krok();
                    odkaz.reset();
                }
        }
        benchExec(h, "COMMIT");
        data.DBZon.touchAll();
        session.Choice.TedKancl = kancelar[0];
        // Matches Sablona = 1 in the UserT rows written above and in the raw queries that read
        // them.
        session.Choice.TipTemplate = 1;
        benchRows(h, "SELECT count(*) FROM TipVse WHERE Pom = 2", Radku, Radku);
        benchRows(h, "SELECT count(*) FROM KursZap", Radku * Kancelari * 2);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// ---- the odds load --------------------------------------------------------------------------------

void nacteniVrstva(Fixture& fx)
{
    TNastaveniKursu n;
    // With all four bookmakers ticked, the result has to equal the raw side's choice, the highest
    // value of each kind of odds among them.
    n.Multi = true;
    n.MultiKancelare = fx.kancelar;
    const TVysledekKursu v = NactiKursyNabidky(fx.session, n);
    if (v.Radku != Radku)
        benchFail("odds load walked %d rows", v.Radku);
}

// Does the load row by row in one transaction: the newest odds of each bookmaker, the further
// look-ups per match, then one update of the row in TipVse.
void nacteniRaw(Fixture& fx)
{
    sqlite3* h = fx.data.DBZon.handle();
    // This walk stays open while zapis updates the same table. The update leaves Kod, Pom and
    // IDAnalyzy alone, the columns this query filters and sorts by, so it does not move rows
    // within the walk.
    Prikaz radky(h, "SELECT Kod, KodZapasu, Datum, KodHos FROM TipVse WHERE IDAnalyzy = 0 AND Pom IN (2, -2) ORDER BY Kod");
    Prikaz kurz(h, "SELECT k.\"1\", k.\"10\", k.\"0\", k.\"02\", k.\"2\", k.K12 FROM KursZap z JOIN Kursy k ON k.Kod = z.Kurs "
                   "WHERE z.Zapas = ?1 AND z.Kancelar = ?2 AND z.Typ = 1 ORDER BY z.Kdy DESC LIMIT 1");
    Prikaz cisla(h, "SELECT Cislo, D FROM CislaUd WHERE Zapas = ?1 AND Kancelar = ?2");
    Prikaz cisud(h, "SELECT Kod, D, Detail FROM CisUd WHERE Zapas = ?1 AND Kancelar = ?2 AND Typ = 1");
    Prikaz zapas(h, "SELECT Odehrano, Datum, GoluDomaci, GoluHoste, Vysledek, Prognoza, Tip, Vyslo, KodDom, Kolo, Det "
                    "FROM Zapasy WHERE KodZapasu = ?1");
    Prikaz uzt(h, "SELECT Tip, Vyslo, Odehrano FROM UserT WHERE U = 0 AND Sablona = 1 AND Zapas = ?1 AND Sazka = 1");
    Prikaz zapis(h, "UPDATE TipVse SET Typ = ?1, JinaKancl = 0, G1D = NULL, G1H = NULL, DalsiKursy = ?2, KodUd = NULL, "
                    "Detail = '', Navyseni = 0, K1 = ?3, K10 = ?4, K0 = ?5, K02 = ?6, K2 = ?7, K12 = ?8, Prohozeno = ?9, "
                    "PDom = PDom, PHos = PHos WHERE Kod = ?10");
    benchExec(h, "BEGIN");
    while (radky.krok()) {
        const int kod = sqlite3_column_int(radky.st, 0), z = sqlite3_column_int(radky.st, 1);
        const int hos = sqlite3_column_int(radky.st, 3);
        double o[6] = {};
        // Keeps the highest value of each kind separately, so the six odds need not come from one
        // bookmaker. For an average of 2.00 the closing odds run from 2.01 (bookmaker 0) to 2.10
        // (bookmaker 3), and 2.10 is kept.
        for (int b : fx.kancelar) {
            sqlite3_bind_int(kurz.st, 1, z);
            sqlite3_bind_int(kurz.st, 2, b);
            if (kurz.krok())
                for (int i = 0; i < 6; ++i)
                    o[i] = std::max(o[i], sqlite3_column_double(kurz.st, i));
            kurz.reset();
        }
        // The results of both queries are dropped; they are stepped so that the raw side bears the
        // cost of these reads too.
        for (Prikaz* p : {&cisla, &cisud}) {
            sqlite3_bind_int(p->st, 1, z);
            sqlite3_bind_int(p->st, 2, fx.kancelar[0]);
            p->krok();
            p->reset();
        }
        sqlite3_bind_int(zapas.st, 1, z);
        const int dom = zapas.krok() ? sqlite3_column_int(zapas.st, 8) : 0;
        zapas.reset();
        sqlite3_bind_int(uzt.st, 1, z);
        uzt.krok();
        uzt.reset();
        sqlite3_bind_int(zapis.st, 1, 1);
        sqlite3_bind_int(zapis.st, 2, 0);
        for (int i = 0; i < 6; ++i) {
            // Zero means that no bookmaker quoted this kind, and the column is then set to NULL.
            // This is what happens to K10, K02 and K12, stored as 0 by the fixture.
            if (o[i] > 0.9)
                sqlite3_bind_double(zapis.st, 3 + i, o[i]);
            else
                sqlite3_bind_null(zapis.st, 3 + i);
        }
        // Set when the match's home team stands as the away team in the analysis row, that is,
        // when the row shows the sides swapped.
        sqlite3_bind_int(zapis.st, 9, dom == hos);
        sqlite3_bind_int(zapis.st, 10, kod);
        if (sqlite3_step(zapis.st) != SQLITE_DONE)
            benchFail("raw load: %s", sqlite3_errmsg(h));
        zapis.reset();
    }
    benchExec(h, "COMMIT");
    fx.data.DBZon.touchAll();
}

// ---- the success statistics -----------------------------------------------------------------------

const char* const CteniRadku = "SELECT Pom, KodZapasu, Datum, G1D, G1H, GoluDOmaci, GoluH, K1, K10, K0, K02, K2, K12, Tip, "
                               "Prohozeno FROM TipVse WHERE Pom = 2 ORDER BY Datum, Kod";

// Both sides fill this one object in turn, so its values must be read with souhlas before the
// other side runs. The bucket widths are set in main before the first pass.
TStatistikyNabidky statistiky;

// Building the rows from the query is part of the measured work, as the raw side reads the same
// query inside its own loop.
void statistikyVrstva(Fixture& fx)
{
    zdb::Query q(&fx.data.DBZon);
    q.setSql(QString::fromLatin1(CteniRadku));
    q.open();
    std::vector<TRadekStatistiky> radky;
    for (; !q.eof(); q.next()) {
        TRadekStatistiky r;
        r.Pom = q.fieldAt(0).asInt();
        r.KodZapasu = q.fieldAt(1).asInt();
        r.Datum = q.fieldAt(2).asFloat();
        r.G1D = q.fieldAt(3).isNull() ? QString() : q.fieldAt(3).asString();
        r.G1H = q.fieldAt(4).isNull() ? QString() : q.fieldAt(4).asString();
        r.GoluDOmaci = q.fieldAt(5).asInt();
        r.GoluH = q.fieldAt(6).asInt();
        // Fields 7 to 12 become K[1] to K[6] in the order 1, 10, 0, 02, 2, 12. The tip codes and
        // the table of winning results in statistikyRaw use the same numbering.
        for (int t = 1; t <= 6; ++t)
            r.K[t] = q.fieldAt(6 + t).asFloat();
        r.Tip = q.fieldAt(13).asString();
        r.Prohozeno = q.fieldAt(14).asBool();
        radky.push_back(std::move(r));
    }
    TNastaveniStatistik n;
    ProjedStatistiky(fx.session, statistiky, radky, n);
}

// An empty field, a space and a dash all mean no tip. The null check comes first because sqlite3
// returns a null pointer for a NULL column.
bool jeTip(const char* t)
{
    return t && *t && std::string(t) != " " && std::string(t) != "-";
}

// 0 stands for no tip and lies outside the range 1 to 6 that the counting loop accepts.
int kodTipu(const char* t)
{
    return jeTip(t) ? TipFromText(QString::fromUtf8(t)) : 0;
}

// Clears the shared counters and counts each row directly: the match and the user tip are looked
// up, the result is reduced to one code, and then the odds, tip and prognosis buckets are raised.
void statistikyRaw(Fixture& fx)
{
    sqlite3* h = fx.data.DBZon.handle();
    TStatistikyNabidky& s = statistiky;
    s.Vynuluj();
    Prikaz radky(h, CteniRadku);
    Prikaz zapas(h, "SELECT Odehrano, Datum, GoluDomaci, GoluHoste, Vysledek, Prognoza, Tip, Vyslo FROM Zapasy "
                    "WHERE KodZapasu = ?1");
    Prikaz uzt(h, "SELECT Tip, Vyslo, Odehrano FROM UserT WHERE U = 0 AND Sablona = 1 AND Zapas = ?1 AND Sazka = 1");
    while (radky.krok()) {
        const int z = sqlite3_column_int(radky.st, 1);
        double k[7] = {};
        for (int t = 1; t <= 6; ++t)
            k[t] = sqlite3_column_double(radky.st, 6 + t);
        const int rgd = sqlite3_column_int(radky.st, 5), rgh = sqlite3_column_int(radky.st, 6);
        const int tipRadku = kodTipu(reinterpret_cast<const char*>(sqlite3_column_text(radky.st, 13)));
        sqlite3_bind_int(zapas.st, 1, z);
        // Rows whose match is missing or unplayed do not count. The reset before continue is
        // needed, as the next row could not bind its match code otherwise.
        if (!zapas.krok() || !sqlite3_column_int(zapas.st, 0)) {
            zapas.reset();
            continue;
        }
        const int gd = sqlite3_column_int(zapas.st, 2), gh = sqlite3_column_int(zapas.st, 3);
        const int vysl = sqlite3_column_int(zapas.st, 4), prognoza = sqlite3_column_int(zapas.st, 5);
        // The text belongs to sqlite3 and is valid only until the statement is reset, so it is
        // judged here, before the reset two lines below.
        const bool maTip = jeTip(reinterpret_cast<const char*>(sqlite3_column_text(zapas.st, 6)));
        const bool vyslo = sqlite3_column_int(zapas.st, 7) != 0;
        zapas.reset();
        sqlite3_bind_int(uzt.st, 1, z);
        int tipUz = 0;
        bool uzVyslo = false;
        if (uzt.krok()) {
            tipUz = kodTipu(reinterpret_cast<const char*>(sqlite3_column_text(uzt.st, 0)));
            // A user tip counts as won only if its match is also marked as played.
            uzVyslo = sqlite3_column_int(uzt.st, 1) && sqlite3_column_int(uzt.st, 2);
        }
        uzt.reset();
        // A match decided in extra time or on penalties counts as a draw whatever its final score.
        const bool remiza = AfterExtraTime(vysl) || OnPenalties(vysl) || gd == gh;
        // Codes the result as 0 draw, 1 home, 2 away. Wins are read from the score in the analysis
        // row and draws from the match itself, so -1 remains when the row is level but the match
        // is not a draw.
        const int v = remiza ? 0 : rgh < rgd ? 1 : rgd < rgh ? 2 : -1;
        // Without home and away odds the row is left out of the odds and tip counters but still
        // counts towards the prognoses below.
        if (k[1] != 0 || k[5] != 0) {
            // Indexed by kind of odds and then by v, so the columns are draw, home, away. Row 2
            // (10) wins on a draw or a home win, row 6 (12) on either win. Row 0 is a filler
            // because the kinds start at 1.
            static const bool vyhry[7][3] = {{}, {false, true, false}, {true, true, false}, {true, false, false},
                                             {true, false, true}, {false, false, true}, {false, true, true}};
            // The test of v keeps -1 from indexing the table; in that case only kind 6, a win by
            // either side, is counted as won.
            for (int t = 1; t <= 6; ++t)
                if (k[t] > 0.9)
                    s.NavratnostKurzu[t][s.IndexKursu(k[t])].Pridej(v >= 0 ? vyhry[t][v] : t == 6, k[t]);
            // Reorders the code to home, draw, away for the counters: v = 1 goes to slot 0, v = 0
            // to slot 1 and v = 2 to slot 2.
            if (k[1] != 0 && v >= 0)
                ++s.VysledkyKurzu[s.IndexKursu(k[1])][v == 1 ? 0 : v == 0 ? 1 : 2];
            // Runs the same counting for the program's tip and the user's. The arrays decay to
            // pointers inside the tuples, so Pridej changes the counters in statistiky and not
            // copies of them.
            for (const auto& [kod, ano, podle, typ] :
                 {std::tuple{tipRadku, vyslo, s.TipyProgramuKurzu, s.TipyProgramuKurzuTyp},
                  std::tuple{tipUz, uzVyslo, s.TipyUzivateleKurzu, s.TipyUzivateleKurzuTyp}})
                if (kod >= 1 && kod <= 6 && k[kod] != 0) {
                    const int b = s.IndexKursu(k[kod]);
                    podle[b].Pridej(ano, k[kod]);
                    // The counters per kind of tip take only odds above 1, while the common ones
                    // above accept any odds that are not zero.
                    if (k[kod] > 1)
                        typ[kod][b].Pridej(ano, k[kod]);
                }
        }
        const int b = s.IndexPrognozy(prognoza);
        // Slots are home, draw, away. The winner is taken from the score in Zapasy here, not from
        // the one in the analysis row.
        ++s.Prognoza(b)[remiza ? 1 : gd > gh ? 0 : 2];
        if (maTip)
            ++s.TipPrognozy(b)[vyslo ? 0 : 1];
    }
}

// What both sides must agree on.
void souhlas(const char* co, sqlite3* h)
{
    // The different weights make the sum change if values land in the wrong column; a plain total
    // would miss K1 and K2 being exchanged.
    benchAgree(std::string(co) + " odds", benchScalar(h, "SELECT total(K1) + total(K0) * 3 + total(K2) * 7 FROM TipVse"));
    const TStatistikyNabidky& s = statistiky;
    double navratnost = 0, tipy = 0, prognozy = 0;
    // Multiplying the won count by t + b makes the sum depend on the bucket as well, so a win
    // counted one bucket too high shows up.
    for (int t = 1; t <= 6; ++t)
        for (int b = 0; b <= PosledniKurz; ++b)
            navratnost += s.NavratnostKurzu[t][b].Vyslo * (t + b) + s.NavratnostKurzu[t][b].Zisk +
                          s.NavratnostKurzu[t][b].Nevyslo;
    for (int b = 0; b <= PosledniKurz; ++b)
        tipy += s.TipyProgramuKurzu[b].Vyslo * 3 + s.TipyProgramuKurzu[b].Nevyslo + s.TipyUzivateleKurzu[b].Vyslo * 5 +
                s.TipyUzivateleKurzu[b].Nevyslo * 7 + s.VysledkyKurzu[b][0] + s.VysledkyKurzu[b][2] * 2;
    // Prognosis buckets run to both sides of zero, and the weight b tells a home win at a negative
    // prognosis from one at the matching positive.
    for (int b = -MaxPrognoza; b <= MaxPrognoza; ++b)
        prognozy += s.Prognoza(b)[0] * b + s.Prognoza(b)[2] + s.TipPrognozy(b)[0] * 3;
    benchAgree(std::string(co) + " return", navratnost);
    benchAgree(std::string(co) + " tips", tipy);
    benchAgree(std::string(co) + " prognoses", prognozy);
}

template <void (*Strana)(Fixture&)>
void Beh(benchmark::State& state)
{
    Fixture& fx = fixture();
    for (auto _ : state)
        Strana(fx);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    Fixture& fx = fixture();
    sqlite3* h = fx.data.DBZon.handle();
    // Both widths have to be set before the first statistics pass, since the two sides sort into
    // buckets through this same object.
    statistiky.KrokKurzu = 0.05;
    statistiky.KrokPrognozy = 5;
    // Both sides agree before anything is timed.
    nacteniVrstva(fx);
    // Has to follow the odds load, because the statistics read K1 to K12 from the rows that the
    // load has just written.
    statistikyVrstva(fx);
    souhlas("layer", h);
    // Wipes the odds the first load left behind, so the raw load has to produce them itself for
    // the second comparison to hold.
    benchExec(h, "UPDATE TipVse SET K1 = NULL, K0 = NULL, K2 = NULL");
    fx.data.DBZon.touchAll();
    nacteniRaw(fx);
    statistikyRaw(fx);
    // Uses the same label as the first call, so the values of both passes are reported under the
    // same names.
    souhlas("layer", h);
    std::printf("odds load: K1 total %.2f; statistics: %d home odds won at bucket 10\n",
                benchScalar(h, "SELECT total(K1) FROM TipVse"), statistiky.NavratnostKurzu[1][10].Vyslo);
    suite.add("RawOddsLoad", Beh<nacteniRaw>, 3).add("OddsLoad", Beh<nacteniVrstva>, 3);
    suite.add("RawStatistics", Beh<statistikyRaw>, 3).add("Statistics", Beh<statistikyVrstva>, 3);
    suite.ratio("OfferOddsLoadVsRaw", "OddsLoad", "RawOddsLoad", 3);
    suite.ratio("OfferStatisticsVsRaw", "Statistics", "RawStatistics", 2);
    return suite.run(argc, argv);
}
