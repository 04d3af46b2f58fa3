// The odds scanners (value bets, sure bets, odds changes, withdrawn odds) over an offer of 300
// matches on seven days with eight bookmakers posting four times each, beside raw sqlite3 loops
// reading the same matches, links and odds rows match by match and computing the same rows.
// Both sides must agree on the number of rows and their values before anything is timed.
#include "BenchData.h"
#include "BenchRatio.h"
#include "domain/odds/Skenery.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Runs four odds scans on a generated offer and, beside each, a plain loop that works out the same
// rows. The Fixture constructor writes matches, odds sets and links once, and the benchmarks then
// only read them. The raw sides share rawWalk, which hands over one match at a time with its links
// sorted by bookmaker, and perBookmaker, which cuts that list into ranges. Both sides reduce their
// rows to a count and a sum for agree. The percent limits stand both in the scan settings and as
// literals in the raw loops, so they must change together.
constexpr int Kancelari = 8;
constexpr int Nabidka = 300;
constexpr int Vypsani = 4;

struct Fixture : BenchDataFolder {
    // Noon on a fixed day: the generated matches start between 13:00 and 20:00, so even those of
    // the first day are still to be played.
    ztext::FixedClock clock{QDateTime(QDate(2030, 1, 1), QTime(12, 0))};
    double dnes = 0;

    Fixture()
    {
        dnes = std::floor(Today());
        const std::vector<EplAverage> epl = ReadEplAverages();
        benchRequire(epl.size() > 1000, "EPL averages");
        sqlite3* h = data.DBZon.handle();
        // One transaction spans the roughly 19,500 inserts up to COMMIT, which spares SQLite a
        // commit for each row.
        benchExec(h, "BEGIN");
        int kancelar[Kancelari] = {};
        for (int b = 0; b < Kancelari; ++b) {
            const std::string sql = "INSERT INTO Kancelare (Kancelar, Poradi, ManPopl) VALUES ('Sazkovka " +
                                    std::to_string(b) + "', " + std::to_string(b) + ", 0)";
            benchExec(h, sql.c_str());
            kancelar[b] = static_cast<int>(sqlite3_last_insert_rowid(h));
        }
        Prikaz zapas(h, "INSERT INTO Zapasy (Datum, Cas, Soutez, Kolo, KodDom, KodHos, Odehrano) "
                        "VALUES (?1, ?2, 1, 0, ?3, ?4, 0)");
        // The placeholders do not follow the column order: ?1, ?2 and ?3 are the odds for "1", "0"
        // and "2", while ?4 and ?5 fill "10" and "02". K12 stays 0, so the raw loops treat it as
        // not offered.
        Prikaz sada(h, "INSERT INTO Kursy (\"1\", \"10\", \"0\", \"02\", \"2\", K12, Kancelar, KodSport) "
                       "VALUES (?1, ?4, ?2, ?5, ?3, 0, ?6, 1)");
        Prikaz odkaz(h, "INSERT INTO KursZap (Zapas, Kancelar, Typ, Kdy, Kurs) VALUES (?1, ?2, 1, ?3, ?4)");
        for (int k = 0; k < Nabidka; ++k) {
            sqlite3_bind_double(zapas.st, 1, dnes + k % 7);
            // Times are fractions of a day: k = 9 gives day dnes + 2 at 14/24, which is 14:00.
            sqlite3_bind_double(zapas.st, 2, (13 + k % 8) / 24.0);
            sqlite3_bind_int(zapas.st, 3, 1000 + k);
            sqlite3_bind_int(zapas.st, 4, 2000 + k);
            if (sqlite3_step(zapas.st) != SQLITE_DONE)
                benchFail("offer: %s", sqlite3_errmsg(h));
            zapas.reset();
            // Must be read before the next insert, since the odds and link inserts below replace
            // the last row id.
            const int kod = static_cast<int>(sqlite3_last_insert_rowid(h));
            const EplAverage& e = epl[(size_t(k) * 7919) % epl.size()];
            for (int b = 0; b < Kancelari; ++b) {
                for (int faze = 0; faze < Vypsani; ++faze) {
                    // Each bookmaker leans to another outcome and moves a little at each posting.
                    auto kurs = [&](double x, int vychyl) {
                        // The first term is the lean, from -4.8 % to +3.6 %; as 3 and 8 share no
                        // factor, the eight bookmakers get eight different leans on an outcome.
                        // The second term is the drift per posting: outcome 0 loses 1.5 points,
                        // outcome 1 stays, outcome 2 gains 1.5. For x = 2.00 with b, k and vychyl
                        // all 0, the first posting is 2.00 * 0.952 = 1.90 and the fourth 2.00 *
                        // 0.907 = 1.81.
                        const double f = 1 + 0.012 * (((b * 3 + vychyl + k) % 8) - 4) + 0.015 * faze * (vychyl - 1);
                        return std::round(std::max(1.01, x * f) * 100) / 100;
                    };
                    sqlite3_bind_double(sada.st, 1, kurs(e.h, 0));
                    sqlite3_bind_double(sada.st, 2, kurs(e.d, 1));
                    sqlite3_bind_double(sada.st, 3, kurs(e.a, 2));
                    sqlite3_bind_double(sada.st, 4, kurs(1.3, 1));
                    sqlite3_bind_double(sada.st, 5, kurs(1.6, 1));
                    sqlite3_bind_int(sada.st, 6, kancelar[b]);
                    if (sqlite3_step(sada.st) != SQLITE_DONE)
                        benchFail("odds: %s", sqlite3_errmsg(h));
                    sada.reset();
                    // The row id of the odds set just stored; the link's Kurs column points to it,
                    // and rawWalk joins on it.
                    const int c = static_cast<int>(sqlite3_last_insert_rowid(h));
                    sqlite3_bind_int(odkaz.st, 1, kod);
                    sqlite3_bind_int(odkaz.st, 2, kancelar[b]);
                    // Postings run from four days to two and a half days before today, half a day
                    // apart, so they all lie in the past.
                    sqlite3_bind_double(odkaz.st, 3, dnes - 4 + faze * 0.5);
                    sqlite3_bind_int(odkaz.st, 4, c);
                    if (sqlite3_step(odkaz.st) != SQLITE_DONE)
                        benchFail("links: %s", sqlite3_errmsg(h));
                    odkaz.reset();
                }
            }
            if (k % 10 == 0) {
                // A withdrawal after the postings.
                sqlite3_bind_int(odkaz.st, 1, kod);
                sqlite3_bind_int(odkaz.st, 2, kancelar[k % Kancelari]);
                // Later than the last posting at dnes - 2.5, so this link sorts last in its
                // bookmaker's range and counts as the current state.
                sqlite3_bind_double(odkaz.st, 3, dnes - 0.1);
                // Kurs 0 marks the withdrawal. No odds row has that code, so the left join in
                // rawWalk finds nothing and existuje becomes false.
                sqlite3_bind_int(odkaz.st, 4, 0);
                if (sqlite3_step(odkaz.st) != SQLITE_DONE)
                    benchFail("withdrawal: %s", sqlite3_errmsg(h));
                odkaz.reset();
            }
        }
        benchExec(h, "COMMIT");
        benchRows(h, "SELECT count(*) FROM Zapasy", Nabidka, Nabidka);
        benchRows(h, "SELECT count(*) FROM KursZap", Nabidka * Kancelari * Vypsani);
    }

    // The range for the scans. rawWalk repeats it by hand with Datum < dnes + 8, which takes in
    // the whole of day dnes + 7; a change here needs the same change there.
    TSkenerObdobi obdobi() const { return {dnes, dnes + 7, false, Now()}; }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// ---- the raw side: matches of the range, then each match's links with their odds ----

struct Odkaz {
    int kancelar = 0;
    double kdy = 0;
    int kurs = 0;
    // False when the link has no odds row, as with a withdrawal; the odds in k are then 0, because
    // SQLite reads NULL as 0.0.
    bool existuje = false;
    // Index 0 is unused; 1 to 6 stand for the columns "1", "10", "0", "02", "2" and K12, so the
    // three main outcomes are 1, 3 and 5.
    double k[7] = {};   // by tip code
};

// Calls zapas(kod, links) for each match in the range that is still to start, in order of start. A
// match without links is passed on too, with an empty list. The list is reused for the next match,
// so a callback must not keep references into it.
template <class F>
void rawWalk(F&& zapas)
{
    Fixture& f = fixture();
    sqlite3* h = f.data.DBZon.handle();
    Prikaz zapasy(h, "SELECT KodZapasu, Datum, Cas FROM Zapasy WHERE Datum >= ?1 AND Datum < ?2 "
                     "ORDER BY Datum, Cas, KodZapasu");
    // The order matters: sorting by bookmaker first puts each one's links side by side for
    // perBookmaker, and with one Typ the time order makes the last link of a range the latest.
    Prikaz odkazy(h, "SELECT k.Kancelar, k.Kdy, k.Kurs, o.Kod IS NOT NULL, o.\"1\", o.\"10\", o.\"0\", o.\"02\", "
                     "o.\"2\", o.K12 FROM KursZap k LEFT JOIN Kursy o ON o.Kod = k.Kurs "
                     "WHERE k.Zapas = ?1 AND k.Typ IN (0, 1) ORDER BY k.Kancelar, k.Typ, k.Kdy");
    sqlite3_bind_double(zapasy.st, 1, f.dnes);
    sqlite3_bind_double(zapasy.st, 2, f.dnes + 8);
    const double ted = Now();
    bool preskakuj = true;
    std::vector<Odkaz> l;
    while (sqlite3_step(zapasy.st) == SQLITE_ROW) {
        const int kod = sqlite3_column_int(zapasy.st, 0);
        const double zacatek = sqlite3_column_double(zapasy.st, 1) + sqlite3_column_double(zapasy.st, 2);
        // Skips matches that have begun. Rows come sorted by start, so the test is dropped after
        // the first match that passes it.
        if (preskakuj && zacatek < ted)
            continue;
        preskakuj = false;
        l.clear();
        sqlite3_bind_int(odkazy.st, 1, kod);
        while (sqlite3_step(odkazy.st) == SQLITE_ROW) {
            Odkaz o;
            o.kancelar = sqlite3_column_int(odkazy.st, 0);
            o.kdy = sqlite3_column_double(odkazy.st, 1);
            o.kurs = sqlite3_column_int(odkazy.st, 2);
            o.existuje = sqlite3_column_int(odkazy.st, 3) != 0;
            for (int t = 1; t <= 6; ++t)
                o.k[t] = sqlite3_column_double(odkazy.st, 3 + t);
            l.push_back(o);
        }
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // next match depends on this.
        odkazy.reset();
        zapas(kod, l);
    }
}

// Each bookmaker's links: [first, end) ranges.
template <class F>
void perBookmaker(const std::vector<Odkaz>& l, F&& fn)
{
    // With bookmakers 4, 4, 4, 7 the calls are fn(0, 3) and fn(3, 4). A range holds at least one
    // link, so callers may read l[e - 1]; an empty list gives no call. A bookmaker whose links
    // were not adjacent would be split into several ranges.
    for (size_t i = 0; i < l.size();) {
        size_t e = i + 1;
        while (e < l.size() && l[e].kancelar == l[i].kancelar)
            ++e;
        fn(i, e);
        i = e;
    }
}

int suma(const std::vector<TSkenerRadek>& rows)
{
    // Boils the listed rows down to one number, taken from the integer in Text[1], to compare with
    // the soucet that the raw loops add up. Equal row counts with different values then still
    // show.
    int s = 0;
    for (const TSkenerRadek& r : rows)
        s += FirstIntInText(r.Text[1]);
    return s;
}

void agree(const char* what, const char* side, double rows, double sum)
{
    // Both sides pass the same name in what, so their figures meet under one label, such as "value
    // bets rows".
    benchAgree(std::string(what) + " rows", rows);
    benchAgree(std::string(what) + " sum", sum);
    (void)side;
}

// ---- value bets ----

void BM_ValueBets(benchmark::State& state)
{
    Fixture& f = fixture();
    TValueBetNastaveni n;
    n.Obdobi = f.obdobi();
    // Matches the 102 in the raw loop: odds must pay over 2 % more than the fair price.
    n.Procent = 2;
    for (auto _ : state) {
        const auto rows = ValueBetScan(f.session, n);
        agree("value bets", "work", double(rows.size()), suma(rows));
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_ValueBetsRaw(benchmark::State& state)
{
    const double ted = Now();
    for (auto _ : state) {
        int pocet = 0, soucet = 0;
        rawWalk([&](int, const std::vector<Odkaz>& l) {
            int C[3] = {};
            double S[3] = {};
            const int tipy[3] = {1, 3, 5};
            perBookmaker(l, [&](size_t, size_t e) {
                // Only the bookmaker's last link enters the average, so one who has withdrawn does
                // not count.
                const Odkaz& o = l[e - 1];
                if (o.existuje && o.k[1] > 0.5 && o.k[5] > 0.5) {
                    for (int j = 0; j < 3; ++j) {
                        ++C[j];
                        S[j] += o.k[tipy[j]];
                    }
                    if (o.k[3] < 0.5)
                        --C[1];
                }
            });
            if (C[0] + C[1] + C[2] < 1)
                return;
            // Starting at 9999 means that a match without usable averages yields no value bet,
            // since no real odds exceed it.
            double A[3], F[3] = {9999, 9999, 9999};
            for (int j = 0; j < 3; ++j)
                A[j] = C[j] < 1 ? 0 : S[j] / C[j];
            if (S[1] >= 1 && A[0] > 0.5 && A[1] > 0.5 && A[2] > 0.5) {
                const double M = 1 / A[0] + 1 / A[1] + 1 / A[2];
                // Scales the average odds up by the market's margin to get the fair price.
                // Averages 2.00, 3.20 and 4.00 give M = 0.5 + 0.3125 + 0.25 = 1.0625 and fair odds
                // 2.125, 3.40 and 4.25.
                for (int j = 0; j < 3; ++j)
                    F[j] = 1 / ((1 / A[j]) / M);
            }
            perBookmaker(l, [&](size_t i, size_t e) {
                const Odkaz* v = nullptr;
                // Picks the first link dated now or later, or the last link if there is none. The
                // loop breaks after v is set, so v is never null for a range.
                for (size_t x = i; x < e; ++x) {
                    v = &l[x];
                    if (l[x].kdy >= ted)
                        break;
                }
                if (!v || !v->existuje)
                    return;
                for (int j = 0; j < 3; ++j) {
                    const double K = v->k[tipy[j]];
                    const double R = K * 100 / F[j];
                    // Against fair odds of 2.125, a price of 2.20 gives R = 103.5: it passes both
                    // tests and adds 104 - 100 = 4 to the sum.
                    if (K > F[j] + 0.01 && R > 102) {
                        ++pocet;
                        soucet += static_cast<int>(std::nearbyint(R)) - 100;
                    }
                }
            });
        });
        agree("value bets", "raw", pocet, soucet);
    }
}

// ---- sure bets: the best leg per outcome from each bookmaker's latest link ----

void BM_SureBets(benchmark::State& state)
{
    Fixture& f = fixture();
    TSureBetNastaveni n;
    n.Obdobi = f.obdobi();
    for (auto _ : state) {
        const auto rows = SureBetScan(f.session, n);
        agree("sure bets", "work", double(rows.size()), suma(rows));
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_SureBetsRaw(benchmark::State& state)
{
    for (auto _ : state) {
        int pocet = 0, soucet = 0;
        rawWalk([&](int, const std::vector<Odkaz>& l) {
            // Best price per outcome over the bookmakers; each leg may come from a different one.
            // jeden holds the best payout found at a single bookmaker.
            double nej[3] = {0, 0, 0};
            double jeden = 0;
            int kotaci = 0;
            const int tipy[3] = {1, 3, 5};
            perBookmaker(l, [&](size_t, size_t e) {
                const Odkaz& o = l[e - 1];
                if (!o.existuje)
                    return;
                // A bookmaker takes part only with at least two of the three main outcomes priced.
                if ((o.k[1] > 0.9) + (o.k[3] > 0.9) + (o.k[5] > 0.9) < 2)
                    return;
                ++kotaci;
                TSkutKursy k;
                k.K1 = o.k[1];
                k.K0 = o.k[3];
                k.K2 = o.k[5];
                jeden = std::max(jeden, MarketPayout(k, 0, 0, 0));
                for (int j = 0; j < 3; ++j)
                    if (o.k[tipy[j]] > 0.9)
                        nej[j] = std::max(nej[j], o.k[tipy[j]]);
            });
            if (kotaci < 1)
                return;
            TSkutKursy legs;
            legs.K1 = nej[0];
            legs.K0 = nej[1];
            legs.K2 = nej[2];
            // The payout with each leg at its best bookmaker, or at one bookmaker where that
            // rounds higher; compared unrounded, listed rounded.
            auto zaokr = [](double x) { return static_cast<int>(ztext::delphiRound(static_cast<long double>(x))); };
            double vse = MarketPayout(legs, 0, 0, 0) * 100;
            // The single bookmaker wins only on whole percents: 101.2 replaces 100.4, but 100.4
            // does not replace 100.2, as both round to 100.
            if (zaokr(vse) < zaokr(jeden * 100))
                vse = jeden * 100;
            // Tested before rounding, so 100.3 is listed and adds 100 to the sum.
            if (vse > 100) {
                ++pocet;
                soucet += zaokr(vse);
            }
        });
        agree("sure bets", "raw", pocet, soucet);
    }
}

// ---- odds changes since first posted ----

void BM_OddsChanges(benchmark::State& state)
{
    Fixture& f = fixture();
    TZmenyKursuNastaveni n;
    n.Obdobi = f.obdobi();
    // Matches the 5 / 100 in the raw loop.
    n.Procent = 5;
    for (auto _ : state) {
        const auto rows = ZmenyKursuScan(f.session, n);
        agree("odds changes", "work", double(rows.size()), suma(rows));
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_OddsChangesRaw(benchmark::State& state)
{
    for (auto _ : state) {
        int pocet = 0, soucet = 0;
        rawWalk([&](int, const std::vector<Odkaz>& l) {
            perBookmaker(l, [&](size_t i, size_t e) {
                // Looks for the first link that has odds; s == e afterwards means there was none.
                size_t s = e;
                for (size_t x = i; x < e; ++x)
                    if (l[x].kurs > 0 && l[x].existuje) {
                        s = x;
                        break;
                    }
                // Nothing to compare when no link has odds, when the first with odds is also the
                // last, or when the last one is a withdrawal.
                if (s == e || s == e - 1 || l[e - 1].kurs <= 0 || !l[e - 1].existuje)
                    return;
                const Odkaz &a = l[s], &b = l[e - 1];
                // Rises and falls are judged apart, so one bookmaker can give two rows for a
                // match. Multiplying by znam turns a fall into a positive d, and the same test
                // serves both.
                for (int znam : {1, -1}) {
                    bool pres = false, hlavni = false;
                    double nejv = 0, q = 0;
                    for (int t = 1; t <= 6; ++t) {
                        if (!(a.k[t] > 0.9 && b.k[t] > 0.9))
                            continue;
                        const double d = znam * (b.k[t] - a.k[t]);
                        if (d > a.k[t] * 5 / 100) {
                            pres = true;
                            nejv = std::max(nejv, d / a.k[t]);
                            hlavni = hlavni || t == 1 || t == 3 || t == 5;
                        }
                    }
                    if (!pres)
                        continue;
                    // Once a main outcome has moved enough, the figure comes from the main
                    // outcomes alone, even if a double chance moved further; otherwise nejv is
                    // used.
                    if (hlavni)
                        for (int t : {1, 3, 5})
                            if (a.k[t] > 0.9 && b.k[t] > 0.9)
                                q = std::max(q, znam * (b.k[t] - a.k[t]) / a.k[t]);
                    ++pocet;
                    // The sign goes into the sum: home odds from 2.00 to 1.88 add -6, and away
                    // odds from 4.00 to 4.28 add +7. Opposite moves can cancel out here, which the
                    // row count still shows.
                    soucet += znam * static_cast<int>(std::nearbyint((hlavni ? q : nejv) * 100));
                }
            });
        });
        agree("odds changes", "raw", pocet, soucet);
    }
}

// ---- withdrawn odds ----

void BM_Withdrawn(benchmark::State& state)
{
    Fixture& f = fixture();
    TStazeneNastaveni n;
    n.Obdobi = f.obdobi();
    for (auto _ : state) {
        const auto rows = StazeneScan(f.session, n);
        // Only the number of rows is compared; the sum is 0 on both sides.
        agree("withdrawn", "work", double(rows.size()), 0);
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_WithdrawnRaw(benchmark::State& state)
{
    for (auto _ : state) {
        int pocet = 0;
        rawWalk([&](int, const std::vector<Odkaz>& l) {
            // Counts links, not bookmakers, so a withdrawal would count even if new odds followed
            // it. This offer has one for every tenth match, 30 in all.
            for (const Odkaz& o : l)
                pocet += o.kurs == 0;
        });
        agree("withdrawn", "raw", pocet, 0);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Fills the database before the suite runs, which keeps the inserts out of the first
    // benchmark's time.
    fixture();
    BenchSuite suite(argv[0]);
    // The names given here are the keys by which the ratio calls below find their two benchmarks,
    // so they must be spelt alike.
    suite.add("value_bets_raw", BM_ValueBetsRaw, 5)
        .add("value_bets", BM_ValueBets, 5)
        .add("sure_bets_raw", BM_SureBetsRaw, 5)
        .add("sure_bets", BM_SureBets, 5)
        .add("odds_changes_raw", BM_OddsChangesRaw, 5)
        .add("odds_changes", BM_OddsChanges, 5)
        .add("withdrawn_raw", BM_WithdrawnRaw, 5)
        .add("withdrawn", BM_Withdrawn, 5)
        .ratio("value bets", "value_bets", "value_bets_raw", 3)
        .ratio("sure bets", "sure_bets", "sure_bets_raw", 3)
        .ratio("odds changes", "odds_changes", "odds_changes_raw", 3)
        .ratio("withdrawn odds", "withdrawn", "withdrawn_raw", 3);
    return suite.run(argc, argv);
}
