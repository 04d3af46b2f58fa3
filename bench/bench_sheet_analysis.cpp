// The error analysis of a catalogue-system sheet of 16 places with all 120 two-place columns
// (65,535 scenarios: every choice of 0..15 wrong places): the sheet model loaded from the
// stored ticket walks the choices; the reference loops over the same scenarios' bit masks in
// memory with the same rounded column amounts. Both sides must agree on the rows' extremes.
#include "BenchData.h"
#include "BenchRatio.h"
#include "domain/tickets/Rozpis.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "store/Odds.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <vector>

namespace {

// A set of places is held as an unsigned bit mask, so the value must stay below 32, and each added
// place doubles the scenarios.
constexpr int Places = 16;

struct Fixture : BenchDataFolder {
    int ticket = 0;
    std::unique_ptr<TRozpisModel> model;
    // The reference's copy: per column its place mask and rounded win and loss.
    std::vector<unsigned> masks;
    std::vector<double> wins, losses;

    Fixture()
    {
        data.DBZon.exec(QStringLiteral("INSERT INTO Kancelare (Kancelar, Stat, ManPopl) VALUES ('Sázka', 'CZE', 10)"));
        // last_insert_rowid() belongs to the connection's latest insert, so the code must be
        // fetched before the next row goes in.
        const int kancelar = data.DBZon.scalar(QStringLiteral("SELECT Kod FROM Kancelare WHERE rowid = last_insert_rowid()")).toInt();

        zdb::Database& tdb = data.DBTikety;
        zdb::Transaction tx(tdb);
        tdb.exec(QStringLiteral("INSERT INTO Rozpis (Rozpis, PocetSP, AKO, Garance, Sloupcu) VALUES ('16/2', 16, 2, 14, 120)"));
        const int system = tdb.scalar(QStringLiteral("SELECT Kod FROM Rozpis WHERE rowid = last_insert_rowid()")).toInt();
        int column = 0;
        // With a < b each pair comes once: 16 * 15 / 2 = 120 columns, the number stored in the
        // system's row. RSl gets one row per place of a column.
        for (int a = 1; a <= Places; ++a)
            for (int b = a + 1; b <= Places; ++b) {
                ++column;
                for (int p : {a, b})
                    tdb.exec(QStringLiteral("INSERT INTO RSl (IDRozp, Sloupec, SP) VALUES (?, ?, ?)"), {system, column, p});
            }
        // RK ties the ticket to the system inserted above, through which its columns are found.
        tdb.exec(QStringLiteral("INSERT INTO Tikety (Kancelar, MP, RK, TypTiketu, BONIFIKACE, Zapasy, DatumPodani)"
                                " VALUES (?, 0.05, ?, 9, 1.0, 1, 45000)"),
                 {kancelar, system});
        ticket = tdb.scalar(QStringLiteral("SELECT KODTIKETU FROM Tikety WHERE rowid = last_insert_rowid()")).toInt();
        // Labels are padded to two digits, "01" to "16". The odds rise from 1.37 to 2.42, so the
        // places differ and the least and greatest profits of a row drift apart.
        for (int p = 1; p <= Places; ++p)
            tdb.exec(QStringLiteral("INSERT INTO TikZapas (ZTIKETU, OznaceniZap, KURS, DOMACI, HOSTE, Tip) VALUES (?, ?, ?, 'D', 'H', '1')"),
                     {ticket, QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0')), 1.3 + 0.07 * p});
        // Committed before the model loads the ticket.
        tx.commit();

        model = std::make_unique<TRozpisModel>(session);
        // The ticket number must be set before Nacti, which loads that ticket.
        model->CisloTiketu = ticket;
        model->Nacti();
        benchRequire(model->P() == Places && model->Sloupce.size() == 120, "the sheet of 16 places and 120 columns");

        // The reference's amounts, computed from the stored odds and stakes on their own.
        const bool halves = BookmakerRoundsToHalves(session, kancelar);
        const double mp = model->MP;
        // Index 0 stays unused, as places count from 1. The formula has to repeat the one in the
        // insert above.
        std::vector<double> odds(Places + 1);
        for (int p = 1; p <= Places; ++p)
            odds[p] = 1.3 + 0.07 * p;
        for (int a = 1; a <= Places; ++a)
            for (int b = a + 1; b <= Places; ++b) {
                // Place p is bit p - 1, so the column of places 1 and 3 has the mask 1 + 4 = 5.
                // Masks, wins and losses share one index.
                masks.push_back((1u << (a - 1)) | (1u << (b - 1)));
                const double v = model->Vkl;
                // A lost column costs its stake with the fee: at MP 0.05 a stake of 10 gives 11
                // before rounding.
                const double loss = RoundAmount(halves, (mp + 1.05) * v);
                losses.push_back(loss);
                // The payout is rounded before the rounded cost is taken off, since rounding the
                // difference once could give another amount. Places 1 and 2 pay 1.37 * 1.44 =
                // 1.9728 times the stake.
                wins.push_back(RoundAmount(halves, v * odds[a] * odds[b]) - loss);
            }
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Per number of wrong places: least and greatest profit and count.
void agree(const char*, const std::vector<std::array<double, 4>>& rows)
{
    benchAgree("rows", static_cast<double>(rows.size()));
    for (size_t e = 0; e < rows.size(); ++e)
        for (int i = 0; i < 4; ++i)
            benchAgree("row " + std::to_string(e) + "." + std::to_string(i), rows[e][static_cast<size_t>(i)]);
}

void Masks(benchmark::State& state)
{
    Fixture& f = fixture();
    // The low 16 bits, 65535: each place set.
    const unsigned all = (1u << Places) - 1;
    for (auto _ : state) {
        std::vector<std::array<double, 4>> rows;
        // One row per number of wrong places; each round goes through all the masks again and
        // keeps those with e bits set.
        for (int e = 0; e < Places; ++e) {
            // The starting values lie at the far ends, so the first scenario replaces them.
            double minZ = 2147483647.0, maxZ = -2147483646.0;
            double minP = 2147483647, maxP = 0;
            for (unsigned wrong = 0; wrong <= all; ++wrong) {
                if (std::popcount(wrong) != e)
                    continue;
                const unsigned correct = all & ~wrong;
                double profit = 0;
                int count = 0;
                for (size_t c = 0; c < f.masks.size(); ++c) {
                    // A column wins when none of its places is wrong. With only place 2 wrong,
                    // mask 3 (places 1 and 2) loses and mask 5 (places 1 and 3) wins.
                    if ((f.masks[c] & ~correct) == 0) {
                        profit += f.wins[c];
                        ++count;
                    } else {
                        profit -= f.losses[c];
                    }
                }
                minZ = std::min(minZ, profit);
                maxZ = std::max(maxZ, profit);
                minP = std::min<double>(minP, count);
                maxP = std::max<double>(maxP, count);
            }
            // With e wrong places the pairs among the other 16 - e win: 120 for e = 0, one for e =
            // 14, none for e = 15. The loop ends there without a row, leaving 15 rows.
            if (maxP < 1)
                break;
            rows.push_back({minZ, maxZ, minP, maxP});
        }
        benchmark::DoNotOptimize(rows.data());
        // The comparison is kept out of the time, here as in Model.
        state.PauseTiming();
        agree("masks", rows);
        state.ResumeTiming();
    }
}

void Model(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // Only this call is timed; the scenarios below are evaluated again just for the check.
        const std::vector<TRadekAnalyzy> r = f.model->AnalyzaChyb();
        benchmark::DoNotOptimize(r.data());
        state.PauseTiming();
        // The extremes behind each shown row, recomputed from the model's own scenarios.
        std::vector<std::array<double, 4>> rows;
        for (const TRadekAnalyzy& x : r) {
            // This row's label is no number: toInt would give 0 and repeat the row without
            // mistakes.
            if (x.Chyb == QStringLiteral("více"))
                continue;
            const int e = x.Chyb.toInt();
            double minZ = 2147483647.0, maxZ = -2147483646.0, minP = 2147483647, maxP = 0;
            for (unsigned wrong = 0; wrong < (1u << Places); ++wrong) {
                if (std::popcount(wrong) != e)
                    continue;
                // Built afresh for each scenario, it takes the right places, the reverse of the
                // wrong mask, and numbers them from 1 where the bits start at 0.
                TMaskaMist spravna;
                for (int p = 1; p <= Places; ++p)
                    if (!(wrong & (1u << (p - 1))))
                        spravna.nastav(p);
                int count = 0;
                // Returns the scenario's profit and hands back the number of winning columns
                // through count.
                const double profit = f.model->VyhodnotScenar(spravna, count);
                minZ = std::min(minZ, profit);
                maxZ = std::max(maxZ, profit);
                minP = std::min<double>(minP, count);
                maxP = std::max<double>(maxP, count);
            }
            rows.push_back({minZ, maxZ, minP, maxP});
        }
        agree("model", rows);
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0], 5);
    // Loads the sheet before the run. The count printed below leaves out the one mask with all
    // places wrong.
    fixture();
    std::printf("a sheet of %d places and all 120 two-place columns (%d scenarios)\n", Places, (1 << Places) - 1);
    suite.add("Masks", Masks, 5).add("Model", Model, 5);
    suite.ratio("SheetAnalysis", "Model", "Masks", 2);
    return suite.run(argc, argv);
}
