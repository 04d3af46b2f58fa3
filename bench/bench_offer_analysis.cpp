// The offer analysis run (TAnalyzaNabidky::Spust) over every German season 1963-2024 with eight
// bookmakers' odds and their history, and a generated offer of 300 unplayed matches over seven
// days, beside raw sqlite3 doing the same reads and writing as many rows: one date-ordered walk
// with per-team counters in a hash map, one odds lookup per played match, the head-to-head and
// opponent queries per offered match. Three settings: odds only; form, goal, favourite and
// head-to-head criteria over ten years; the same with common opponents. Both sides must write
// the same rows before anything is timed.
#include "BenchData.h"
#include "BenchRatio.h"
#include "GermanResults.h"
#include "domain/filters/FilterModel.h"
#include "domain/offer/NaVikendAnalyza.h"
#include "platform/text/Clock.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <tuple>
#include <cstdio>
#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

constexpr int Kancelari = 8;
constexpr int Nabidka = 300;
// Years are counted as 365 days throughout, so the ten years reach back 3,650 days rather than to
// the same calendar date.
constexpr int Let = 10;

// Filled once by the constructor and then used by both sides, which change only TipVse. od and
// doDne are day numbers, and both belong to the offer.
struct Fixture : BenchDataFolder {
    GermanImport german;
    ztext::FixedClock clock{QDateTime(QDate(2030, 1, 1), QTime(12, 0))};
    int kancelar[Kancelari] = {};
    QList<int> souteze;
    double od = 0, doDne = 0;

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
            kancelar[b] = static_cast<int>(sqlite3_last_insert_rowid(h));
        }
        // The offer: the teams of the last seasons of both tiers paired over seven days.
        const int last = german.lastDay;
        // With od + 6 as the last day the offer covers seven days. It starts 30 days past the
        // import's last day, which leaves a gap between history and offer.
        od = last + 30;
        doDne = od + 6;
        for (int tier : {1, 2}) {
            const auto it = german.seasons.find({2024, tier});
            benchRequire(it != german.seasons.end(), "2024 seasons");
            souteze << it->second;
        }
        {
            // DISTINCT over the home side lists each team that hosted a match, and the ordering
            // keeps the pairing the same from run to run.
            Prikaz tymy(h, "SELECT DISTINCT KodDom FROM Zapasy WHERE Soutez = ?1 ORDER BY KodDom");
            Prikaz vloz(h, "INSERT INTO Zapasy (Datum, Cas, Soutez, Kolo, KodDom, KodHos, Odehrano) "
                           "VALUES (?1, ?2, ?3, 0, ?4, ?5, 0)");
            int k = 0;
            for (int s = 0; s < 2; ++s) {
                std::vector<int> t;
                sqlite3_bind_int(tymy.st, 1, souteze[s]);
                while (sqlite3_step(tymy.st) == SQLITE_ROW)
                    t.push_back(sqlite3_column_int(tymy.st, 0));
                tymy.reset();
                benchRequire(t.size() >= 16, "teams of a 2024 season");
                // i restarts for the second competition while k runs on from 0 to 299, so days and
                // kick-off times keep rotating across both.
                for (int i = 0; i < Nabidka / 2; ++i, ++k) {
                    const int a = t[size_t(i) % t.size()];
                    // The quotient i / size shifts the opponent by one on each further pass
                    // through the teams. With 18 teams, i = 0 pairs t[0] with t[3], and i = 18
                    // pairs t[0] with t[4], since 130 % 18 = 4.
                    const int b = t[(size_t(i) * 7 + 3 + size_t(i) / t.size()) % t.size()];
                    sqlite3_bind_double(vloz.st, 1, od + k % 7);
                    // The time is a fraction of a day, on the hour from 13:00 to 20:00; k = 3
                    // gives 16 / 24.
                    sqlite3_bind_double(vloz.st, 2, (13 + k % 8) / 24.0);
                    sqlite3_bind_int(vloz.st, 3, souteze[s]);
                    sqlite3_bind_int(vloz.st, 4, a);
                    // The formula can pick the same team twice: with 18 teams, i = 56 gives t[2]
                    // for both. The away side then becomes the next team in the list, t[3], which
                    // differs because at least 16 teams are required.
                    sqlite3_bind_int(vloz.st, 5, a == b ? t[(size_t(i) + 1) % t.size()] : b);
                    if (sqlite3_step(vloz.st) != SQLITE_DONE)
                        benchFail("offer: %s", sqlite3_errmsg(h));
                    vloz.reset();
                }
            }
        }
        // Every match gets each bookmaker's opening and closing odds, from the English averages.
        {
            Prikaz zapasy(h, "SELECT KodZapasu, Datum FROM Zapasy ORDER BY KodZapasu");
            Prikaz sada(h, "INSERT INTO Kursy (\"1\", \"10\", \"0\", \"02\", \"2\", K12, Kancelar, KodSport) "
                           "VALUES (?1, 0, ?2, 0, ?3, 0, ?4, 301)");
            Prikaz odkaz(h, "INSERT INTO KursZap (Zapas, Kancelar, Typ, Kdy, Kurs) VALUES (?1, ?2, 1, ?3, ?4)");
            // Maps an average, a bookmaker and a phase to the code of the Kursy row already
            // written for them, so matches that share an average link to the same odds row.
            std::map<std::tuple<size_t, int, int>, int> sady;
            auto kod = [&](size_t e, int b, int faze) {
                auto it = sady.find({e, b, faze});
                if (it != sady.end())
                    return it->second;
                // Spreads the bookmakers and lifts the closing odds: the factor runs from 0.955 (b
                // = 0, opening) to 1.08 (b = 7, closing), and b = 3 opens at the plain average.
                const double f = 1 + 0.015 * (b - 3) + (faze ? 0.02 : 0);
                // The floor of 1.01 applies before rounding to two decimals. For b = 0 at opening,
                // 2.10 becomes 2.0055 and is stored as 2.01, while 1.03 would fall to 0.98 and is
                // stored as 1.01.
                auto kurs = [&](double x) { return std::round(std::max(1.01, x * f) * 100) / 100; };
                sqlite3_bind_double(sada.st, 1, kurs(epl[e].h));
                sqlite3_bind_double(sada.st, 2, kurs(epl[e].d));
                sqlite3_bind_double(sada.st, 3, kurs(epl[e].a));
                sqlite3_bind_int(sada.st, 4, kancelar[b]);
                if (sqlite3_step(sada.st) != SQLITE_DONE)
                    benchFail("odds: %s", sqlite3_errmsg(h));
                sada.reset();
                // Has to be read before the next insert on this connection, because the KursZap
                // insert that follows changes the last rowid.
                const int c = static_cast<int>(sqlite3_last_insert_rowid(h));
                sady.emplace(std::make_tuple(e, b, faze), c);
                return c;
            };
            // The matches, offered ones included, are read into memory first, so the walk over
            // Zapasy has ended before the inserts begin.
            std::vector<std::pair<int, double>> vse;
            while (sqlite3_step(zapasy.st) == SQLITE_ROW)
                vse.emplace_back(sqlite3_column_int(zapasy.st, 0), sqlite3_column_double(zapasy.st, 1));
            for (size_t i = 0; i < vse.size(); ++i) {
                // Steps through the averages in strides of 7,919, wrapping round, so neighbouring
                // matches get distant rows and every run gets the same ones. With 5,000 averages
                // match 1 would take row 2919.
                const size_t e = (i * 7919) % epl.size();
                for (int b = 0; b < Kancelari; ++b)
                    for (int faze = 0; faze < 2; ++faze) {
                        sqlite3_bind_int(odkaz.st, 1, vse[i].first);
                        sqlite3_bind_int(odkaz.st, 2, kancelar[b]);
                        // Opening odds are dated three days before the match and closing odds one
                        // day before, so a query for the latest Kdy finds the closing ones.
                        sqlite3_bind_double(odkaz.st, 3, vse[i].second - 3 + 2 * faze);
                        sqlite3_bind_int(odkaz.st, 4, kod(e, b, faze));
                        if (sqlite3_step(odkaz.st) != SQLITE_DONE)
                            benchFail("links: %s", sqlite3_errmsg(h));
                        odkaz.reset();
                    }
            }
        }
        benchExec(h, "COMMIT");
        data.DBZon.touchAll();
        // The same bookmaker that volby puts into the settings, so session and settings agree on
        // whose odds are read.
        session.Choice.TedKancl = kancelar[0];
        benchRows(h, "SELECT count(*) FROM KursZap", 500000);
        benchRows(h, "SELECT count(*) FROM Zapasy WHERE NOT Odehrano", Nabidka, Nabidka);
    }
};

Fixture& fixture()
{
    // Built on the first call. main makes that call before the suite runs, which keeps the import
    // and the inserts out of the measured time.
    static Fixture f;
    return f;
}

// ---- the three settings ------------------------------------------------------------------------

enum Nastaveni { JenKurzy = 0, Forma = 1, Proti = 2 };

struct Volby {
    TFilterModel filtr;
    TNastaveniAnalyzy n;
};

// Builds the settings for both sides, so that raw takes its bookmaker from the same place as the
// run. n.Filtr is left for the caller to set: a pointer to the local filtr could dangle once v is
// returned.
Volby volby(Fixture& fx, int co)
{
    Volby v;
    TFilterModel& f = v.filtr;
    if (co != JenKurzy) {
        f.DomPosl = true;      // wins among the last five
        f.HosDos = true;       // more than two conceded among the last five
        f.FavDC = true;        // as favourite
        f.Vzajemne = true;     // head-to-head over ten years
        f.VzajemneLet = Let;
        // Gives 3,650 days, the same reach as the start F of the walk in raw.
        f.ZaKolikDnu = Let * 365;
    }
    // Adds to the form criteria, which the condition above has already switched on for this
    // setting. The twelve months here correspond to the 360 days that bilance looks back.
    if (co == Proti) {
        f.CBProti = true;
        f.ProtiOdKdy = false;
        f.ProtiKolikMesicu = 12;
    }
    f.ZvyrazniZalozky();
    v.n.OdD = fx.od;
    v.n.DoD = fx.doDne;
    v.n.VybrSouteze = fx.souteze;
    v.n.TedKancl = fx.kancelar[0];
    v.n.PouzitFiltr = co != JenKurzy;
    v.n.JenKurzy = co == JenKurzy;
    return v;
}

// ---- the reference ------------------------------------------------------------------------------

struct Tym {
    // Each call of pridej keeps m equal to w + d + l. dali sums the goals scored, so dali / m is
    // the scoring average.
    int m = 0, w = 0, d = 0, l = 0, dali = 0;
    std::deque<std::pair<int, int>> posledni;  // (result 1 win 0 draw 2 loss, conceded), newest last
    int fd = 0, fdz = 0;                       // favourite points and matches, home and away together
};

// A fingerprint of one finished run: slot 0 is the number of rows and the others are column
// totals, in the order of the query in souhrn. The printout in main relies on these positions.
struct Souhrn {
    double hodnoty[14] = {};
};

Souhrn souhrn(sqlite3* h)
{
    // Pom = 2 leaves out the competition headings, which raw writes with Pom = 1. total() gives 0
    // for a column holding nothing but NULL, so settings that leave criteria empty still compare
    // as numbers.
    Prikaz p(h, "SELECT count(*), total(DZap), total(HZap), total(DV), total(GDC), total(DVyh), total(HCDosG), "
                "total(FavDC), total(Vzajemne), total(PVzaj), total(ProtiD), total(ProtiH), total(PSouperu), "
                "total(K1) FROM TipVse WHERE Pom = 2");
    Souhrn s;
    if (sqlite3_step(p.st) == SQLITE_ROW)
        for (int i = 0; i < 14; ++i)
            s.hodnoty[i] = sqlite3_column_double(p.st, i);
    return s;
}

int zaokrouhli(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

// Rewrites TipVse in one transaction. The walk goes by date, so a match before the offer updates
// the counters of its teams, and an offered match reads counters that already hold the whole
// history.
void raw(Fixture& fx, int co)
{
    const Volby v = volby(fx, co);
    sqlite3* h = fx.data.DBZon.handle();
    const bool historie = co != JenKurzy;
    // For odds only the walk starts at the offer itself, so no history is read.
    const double F = historie ? fx.od - Let * 365 : fx.od;
    benchExec(h, "BEGIN");
    benchExec(h, "DELETE FROM TipVse");
    // The order matters beyond the output: posledni takes its newest entry from the end, which is
    // right only if matches arrive in time order.
    Prikaz zapasy(h, "SELECT KodZapasu, Datum, Soutez, KodDom, KodHos, GoluDomaci, GoluHoste, Odehrano FROM Zapasy "
                     "WHERE Datum >= ?1 AND Datum < ?2 ORDER BY Datum, Cas, KodZapasu");
    Prikaz kurzy(h, "SELECT k.\"1\", k.\"0\", k.\"2\" FROM KursZap l JOIN Kursy k ON k.Kod = l.Kurs "
                    "WHERE l.Zapas = ?1 AND l.Kancelar = ?2 AND l.Typ = 1 ORDER BY l.Kdy DESC LIMIT 1");
    // Finds meetings with either team at home. The upper bound is exclusive, so the offered
    // match's own day stays out.
    Prikaz vzajemne(h, "SELECT KodDom, GoluDomaci, GoluHoste FROM Zapasy WHERE ((KodDom = ?1 AND KodHos = ?2) OR "
                       "(KodDom = ?2 AND KodHos = ?1)) AND Datum >= ?3 AND Datum < ?4 AND Odehrano");
    Prikaz souperi(h, "SELECT KodDom, KodHos, GoluDomaci, GoluHoste FROM Zapasy WHERE (KodDom = ?1 OR KodHos = ?1) "
                      "AND Datum >= ?2 AND Datum < ?3 AND Odehrano");
    Prikaz vloz(h, "INSERT INTO TipVse (Soutez, Datum, Pom, KodZapasu, KodSouteze, KodDom, KodHos, IDAnalyzy, K1, K0, "
                   "K2, DZap, HZap, DV, GDC, DVyh, HCDosG, FavDC, Vzajemne, PVzaj, ProtiD, ProtiH, PSouperu) VALUES "
                   "(?1, ?2, ?3, ?4, ?5, ?6, ?7, 0, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22)");
    // One heading row per competition, marked by Pom = 1 and the negated competition code in place
    // of a match code.
    for (int s : fx.souteze) {
        sqlite3_bind_text(vloz.st, 1, "nadpis", -1, SQLITE_STATIC);
        sqlite3_bind_int(vloz.st, 3, 1);
        sqlite3_bind_int(vloz.st, 4, -s);
        sqlite3_bind_int(vloz.st, 5, s);
        sqlite3_step(vloz.st);
        vloz.reset();
        // sqlite3_reset keeps bound values. Without clearing them, a column that the next row
        // leaves unbound would inherit the value of this one instead of NULL.
        sqlite3_clear_bindings(vloz.st);
    }
    // Fetches the newest odds of the chosen bookmaker. When there is no row all three stay 0,
    // which the callers treat as missing.
    auto odds = [&](int zapas, double k[3]) {
        sqlite3_bind_int(kurzy.st, 1, zapas);
        sqlite3_bind_int(kurzy.st, 2, v.n.TedKancl);
        k[0] = k[1] = k[2] = 0;
        if (sqlite3_step(kurzy.st) == SQLITE_ROW)
            for (int i = 0; i < 3; ++i)
                k[i] = sqlite3_column_double(kurzy.st, i);
        kurzy.reset();
    };
    // Maps each opponent met in the 360 days before den to the team's wins, draws and losses
    // against it. The day den itself is excluded.
    auto bilance = [&](int tym, double den) {
        std::unordered_map<int, std::array<int, 3>> b;
        sqlite3_bind_int(souperi.st, 1, tym);
        sqlite3_bind_double(souperi.st, 2, den - 360);
        sqlite3_bind_double(souperi.st, 3, den);
        while (sqlite3_step(souperi.st) == SQLITE_ROW) {
            const bool doma = sqlite3_column_int(souperi.st, 0) == tym;
            // Turns the score to the team's own view. An away team in a 1:2 match reads f = 2 and
            // a = 1, which counts as a win in slot 0.
            const int f = sqlite3_column_int(souperi.st, doma ? 2 : 3), a = sqlite3_column_int(souperi.st, doma ? 3 : 2);
            b[sqlite3_column_int(souperi.st, doma ? 1 : 0)][f > a ? 0 : f == a ? 1 : 2]++;
        }
        souperi.reset();
        return b;
    };

    // The offered teams, then the walk.
    std::unordered_map<int, Tym> tymy;
    std::vector<int> nabidka;
    sqlite3_bind_double(zapasy.st, 1, fx.od);
    sqlite3_bind_double(zapasy.st, 2, fx.doDne + 1);
    while (sqlite3_step(zapasy.st) == SQLITE_ROW) {
        // Indexing alone creates an empty record. The walk later uses find on this map to tell
        // which teams need counting at all.
        tymy[sqlite3_column_int(zapasy.st, 3)];
        tymy[sqlite3_column_int(zapasy.st, 4)];
    }
    // A stepped statement must be reset before sqlite3 accepts new bindings, and the walk reuses
    // this one with an earlier start.
    zapasy.reset();
    sqlite3_bind_double(zapasy.st, 1, F);
    sqlite3_bind_double(zapasy.st, 2, fx.doDne + 1);
    const double fav = 1.5;
    while (sqlite3_step(zapasy.st) == SQLITE_ROW) {
        const int kod = sqlite3_column_int(zapasy.st, 0);
        const double datum = sqlite3_column_double(zapasy.st, 1);
        const int soutez = sqlite3_column_int(zapasy.st, 2), dom = sqlite3_column_int(zapasy.st, 3),
                  hos = sqlite3_column_int(zapasy.st, 4), gd = sqlite3_column_int(zapasy.st, 5),
                  gh = sqlite3_column_int(zapasy.st, 6);
        const bool odehrano = sqlite3_column_int(zapasy.st, 7) != 0;
        if (datum >= fx.od && (soutez == fx.souteze[0] || soutez == fx.souteze[1])) {
            double k[3];
            odds(kod, k);
            // Only the odds-only setting drops a match that has neither home nor away odds; the
            // other settings keep it with empty odds.
            if (co == JenKurzy && k[0] <= 0.5 && k[2] <= 0.5)
                continue;
            sqlite3_bind_text(vloz.st, 1, "soutez", -1, SQLITE_STATIC);
            sqlite3_bind_double(vloz.st, 2, datum);
            sqlite3_bind_int(vloz.st, 3, 2);
            sqlite3_bind_int(vloz.st, 4, kod);
            sqlite3_bind_int(vloz.st, 5, soutez);
            sqlite3_bind_int(vloz.st, 6, dom);
            sqlite3_bind_int(vloz.st, 7, hos);
            for (int i = 0; i < 3; ++i)
                if (k[i] > 0.9)
                    sqlite3_bind_double(vloz.st, 8 + i, k[i]);
            // These defaults are written for odds only and for teams that have not met in the
            // window: a score of 100 with a count of 0.
            int vz = 100, pocet = 0;
            if (historie) {
                const Tym& d = tymy[dom];
                const Tym& a = tymy[hos];
                sqlite3_bind_int(vloz.st, 11, d.m);
                sqlite3_bind_int(vloz.st, 12, a.m);
                // A team without history keeps NULL in both columns, which also avoids dividing by
                // zero. For 34 matches, 17 wins and 50 goals the values are 50 and 147, the goal
                // average being stored times 100.
                if (d.m > 0) {
                    sqlite3_bind_int(vloz.st, 13, zaokrouhli(100.0 * d.w / d.m));
                    sqlite3_bind_int(vloz.st, 14, zaokrouhli(100.0 * d.dali / d.m));
                }
                int vyhry = 0;
                // With fewer than five matches the home team's wins are counted over what there
                // is.
                for (size_t i = d.posledni.size() > 5 ? d.posledni.size() - 5 : 0; i < d.posledni.size(); ++i)
                    vyhry += d.posledni[i].first == 1;
                sqlite3_bind_int(vloz.st, 15, vyhry);
                int dostali = 0;
                // Unlike the home wins above, this count needs a full five matches; with fewer the
                // row gets 0.
                if (a.posledni.size() >= 5)
                    for (size_t i = a.posledni.size() - 5; i < a.posledni.size(); ++i)
                        dostali += a.posledni[i].second > 2;
                sqlite3_bind_int(vloz.st, 16, dostali);
                // -1 marks a team that was never favourite, as 0 means it lost each time. The
                // integer division truncates: 4 points from 3 matches is 400 / 6 and gives 66, not
                // 67.
                sqlite3_bind_int(vloz.st, 17, d.fdz == 0 ? -1 : 100 * d.fd / (2 * d.fdz));
                int body = 0;
                sqlite3_bind_int(vzajemne.st, 1, dom);
                sqlite3_bind_int(vzajemne.st, 2, hos);
                sqlite3_bind_double(vzajemne.st, 3, datum - 1 - Let * 365.0);
                sqlite3_bind_double(vzajemne.st, 4, datum);
                while (sqlite3_step(vzajemne.st) == SQLITE_ROW) {
                    const bool doma = sqlite3_column_int(vzajemne.st, 0) == dom;
                    const int f = sqlite3_column_int(vzajemne.st, doma ? 1 : 2), o = sqlite3_column_int(vzajemne.st, doma ? 2 : 1);
                    ++pocet;
                    // Two points for a win and one for a draw, seen from the offered home team.
                    // One win, one draw and one loss give 3 points of 6, so vz becomes 50.
                    body += f > o ? 2 : f == o ? 1 : 0;
                }
                vzajemne.reset();
                if (pocet > 0)
                    vz = zaokrouhli(body * 100.0 / (2 * pocet));
            }
            sqlite3_bind_int(vloz.st, 18, vz);
            sqlite3_bind_int(vloz.st, 19, pocet);
            if (co == Proti) {
                const auto bd = bilance(dom, std::floor(datum)), bh = bilance(hos, std::floor(datum));
                int n = 0, sd[3] = {}, sh[3] = {};
                // Only opponents that both teams met count. Their records are added up separately
                // for each team, so the order in which the hash map yields them does not matter.
                for (const auto& [souper, x] : bd) {
                    const auto it = bh.find(souper);
                    if (it == bh.end())
                        continue;
                    ++n;
                    for (int i = 0; i < 3; ++i) {
                        sd[i] += x[i];
                        sh[i] += it->second[i];
                    }
                }
                // A draw counts as half a win: 3 wins, 2 draws and 1 loss give 400 / 6, rounded to
                // 67. No common opponents give 0.
                auto pct = [](const int* s) {
                    const int c = s[0] + s[1] + s[2];
                    return c ? zaokrouhli((s[0] + 0.5 * s[1]) * 100 / c) : 0;
                };
                sqlite3_bind_int(vloz.st, 20, pct(sd));
                sqlite3_bind_int(vloz.st, 21, pct(sh));
                sqlite3_bind_int(vloz.st, 22, n);
            }
            if (sqlite3_step(vloz.st) != SQLITE_DONE)
                benchFail("raw row: %s", sqlite3_errmsg(h));
            vloz.reset();
            sqlite3_clear_bindings(vloz.st);
            // An offered match ends here and never reaches the counters below.
            continue;
        }
        if (!historie || !odehrano)
            continue;
        // Matches in which neither team is on offer are dropped before the odds lookup, so that
        // query runs only where a counter will use it.
        const auto id = tymy.find(dom), ih = tymy.find(hos);
        if (id == tymy.end() && ih == tymy.end())
            continue;
        double k[3];
        odds(kod, k);
        // Takes the goals and odds from the team's own side, so the away call below swaps the
        // score and passes k[2].
        auto pridej = [&](Tym& t, int f, int a, double kurs) {
            const int r = f > a ? 1 : f == a ? 0 : 2;
            ++t.m;
            t.dali += f;
            (r == 1 ? t.w : r == 0 ? t.d : t.l)++;
            t.posledni.emplace_back(r, a);
            // Keeps the list short over ten years of matches; the criteria above read at most its
            // last five entries.
            if (t.posledni.size() > 20)
                t.posledni.pop_front();
            // Odds of 0 mean none were found, so such a match does not count as one played as
            // favourite.
            if (kurs > 0.5 && kurs <= fav) {
                ++t.fdz;
                t.fd += r == 1 ? 2 : r == 0 ? 1 : 0;
            }
        };
        if (id != tymy.end())
            pridej(id->second, gd, gh, k[0]);
        if (ih != tymy.end())
            pridej(ih->second, gh, gd, k[2]);
    }
    zapasy.reset();
    benchExec(h, "COMMIT");
}

void layer(Fixture& fx, int co)
{
    Volby v = volby(fx, co);
    // Set here because v now stays in place until Spust has returned.
    v.n.Filtr = &v.filtr;
    TAnalyzaNabidky a(fx.session);
    const TVysledekAnalyzy r = a.Spust(v.n);
    if (!r.Chyba.isEmpty())
        benchFail("analysis failed: %s", qPrintable(r.Chyba));
}

template <void (*Strana)(Fixture&, int), int Co>
void Beh(benchmark::State& state)
{
    Fixture& fx = fixture();
    for (auto _ : state)
        Strana(fx, Co);
    // Taken after the timed loop, from the rows the last iteration left in TipVse. The labels name
    // the setting and the column but not the side, so both sides report under the same ones.
    const Souhrn s = souhrn(fx.data.DBZon.handle());
    for (int i = 0; i < 14; ++i)
        benchAgree("setting " + std::to_string(Co) + " column " + std::to_string(i), s.hodnoty[i]);
    state.counters["rows"] = s.hodnoty[0];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    Fixture& fx = fixture();
    sqlite3* h = fx.data.DBZon.handle();
    // Both sides agree on every setting before anything is timed.
    const char* const jmena[] = {"odds only", "form, goals, favourite, head-to-head", "with common opponents"};
    // The run's totals must be read before raw starts, since raw empties TipVse and writes its own
    // rows there.
    for (int co = 0; co < 3; ++co) {
        layer(fx, co);
        const Souhrn a = souhrn(h);
        raw(fx, co);
        const Souhrn b = souhrn(h);
        for (int i = 0; i < 14; ++i)
            if (std::fabs(a.hodnoty[i] - b.hodnoty[i]) > 1e-6)
                benchFail("%s: the run and the raw side differ in value %d: %.4f against %.4f", jmena[co], i,
                          a.hodnoty[i], b.hodnoty[i]);
        // Agreement alone would also hold if both sides wrote nothing, so the number of rows is
        // checked against the offer as well.
        if (a.hodnoty[0] != Nabidka)
            benchFail("%s: %g rows instead of %d", jmena[co], a.hodnoty[0], Nabidka);
        std::printf("%s: %g rows, DZap %g, Vzajemne %g, ProtiD %g\n", jmena[co], a.hodnoty[0], a.hodnoty[1],
                    a.hodnoty[8], a.hodnoty[10]);
    }
    suite.add("RawOddsOnly", Beh<raw, JenKurzy>, 3).add("RunOddsOnly", Beh<layer, JenKurzy>, 3);
    suite.add("RawForm", Beh<raw, Forma>, 3).add("RunForm", Beh<layer, Forma>, 3);
    suite.add("RawOpponents", Beh<raw, Proti>, 3).add("RunOpponents", Beh<layer, Proti>, 3);
    suite.ratio("OfferAnalysisOddsOnlyVsRaw", "RunOddsOnly", "RawOddsOnly", 3);
    suite.ratio("OfferAnalysisFormVsRaw", "RunForm", "RawForm", 3);
    suite.ratio("OfferAnalysisOpponentsVsRaw", "RunOpponents", "RawOpponents", 3);
    return suite.run(argc, argv);
}
