// The best bookmaker per column of a catalogue-system sheet of 9 places and all 84 three-place
// columns at 20 bookmakers: the sheet's bookmaker finder with its odds read once per item and
// bookmaker (the first call fills them, outside the timing) against a loop over the same odds
// preloaded into a plain array. Both sides must agree on every column's bookmaker and odds and
// on the summed gain.
#include "BenchData.h"
#include "BenchRatio.h"
#include "domain/tickets/Rozpis.h"
#include "domain/tickets/RozpisKancelare.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "store/Odds.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Places = 9;
constexpr int Bookmakers = 20;

// The finder is built on the model, so it is declared after it and destroyed before it.
struct Fixture : BenchDataFolder {
    int ticket = 0;
    std::unique_ptr<TRozpisModel> model;
    std::unique_ptr<TKancelareRozpisu> finder;
    // The reference's copy: odds[item * Bookmakers + b], fees, codes, the items of each column.
    std::vector<double> odds, fees;
    std::vector<int> codes;
    // Items are numbered from 0 here, although the stored places start at 1.
    std::vector<std::vector<int>> columns;
    std::vector<double> stakes, columnOdds;
    bool halves = false;
    double constants = 1.0;

    Fixture()
    {
        zdb::Database& db = data.DBZon;
        {
            // The bookmakers' codes are collected as they are inserted; position b in codes and
            // fees stands for the same bookmaker throughout.
            zdb::Transaction tx(db);
            for (int b = 0; b < Bookmakers; ++b) {
                db.exec(QStringLiteral("INSERT INTO Kancelare (Kancelar, Stat, ManPopl, Sazim) VALUES (?, 'CZE', ?, 1)"),
                        {QStringLiteral("Sázkovka %1").arg(b + 1), b % 11});
                codes.push_back(db.scalar(QStringLiteral("SELECT Kod FROM Kancelare WHERE rowid = last_insert_rowid()")).toInt());
                fees.push_back(b % 11);
            }
            tx.commit();
        }
        std::vector<int> matches;
        zdb::Table z(&db, QStringLiteral("Zapasy"));
        z.open();
        for (int p = 0; p < Places; ++p) {
            z.append();
            z.field(QStringLiteral("Soutez")).setInt(1);
            z.field(QStringLiteral("KodDom")).setInt(1);
            z.field(QStringLiteral("KodHos")).setInt(2);
            z.field(QStringLiteral("Datum")).setFloat(45001);
            benchRequire(z.post(), "a match");
            // Place p of the sheet will carry matches[p - 1], which ties its odds to the stored
            // match.
            matches.push_back(z.field(QStringLiteral("KodZapasu")).asInt());
        }
        for (int p = 0; p < Places; ++p)
            for (int b = 0; b < Bookmakers; ++b) {
                TSkutKursy k;
                // Spreads the home odds from 1.50 to 1.89, so that the best bookmaker can change
                // from column to column: p = 1, b = 2 gives 7 + 26 = 33 and odds of 1.83.
                k.K1 = 1.5 + 0.01 * ((p * 7 + b * 13) % 40);
                k.K0 = 3.1;
                k.K2 = 4.2;
                // The three odds are kept as a set, and the KursZap row stores the set's number in
                // Kurs, not the odds themselves.
                const int set = FindOrAddOddsSet(session, k, 1);
                db.exec(QStringLiteral("INSERT INTO KursZap (Zapas, Kancelar, Typ, Kdy, Kurs) VALUES (?, ?, 1, 45000, ?)"),
                        {matches[size_t(p)], codes[size_t(b)], set});
            }

        zdb::Database& tdb = data.DBTikety;
        zdb::Transaction tx(tdb);
        tdb.exec(QStringLiteral("INSERT INTO Rozpis (Rozpis, PocetSP, AKO, Garance, Sloupcu) VALUES ('9/3', 9, 3, 3, 84)"));
        const int system = tdb.scalar(QStringLiteral("SELECT Kod FROM Rozpis WHERE rowid = last_insert_rowid()")).toInt();
        int column = 0;
        // With a < b < c each triple comes once: 9 * 8 * 7 / 6 = 84 columns, the number stored
        // with the system.
        for (int a = 1; a <= Places; ++a)
            for (int b = a + 1; b <= Places; ++b)
                for (int c = b + 1; c <= Places; ++c) {
                    ++column;
                    // Columns are kept in the order they are numbered. The stakes and the finder's
                    // results are matched to them by position, so this order must not change.
                    columns.push_back({a - 1, b - 1, c - 1});
                    for (int p : {a, b, c})
                        tdb.exec(QStringLiteral("INSERT INTO RSl (IDRozp, Sloupec, SP) VALUES (?, ?, ?)"), {system, column, p});
                    // The column stakes name ticket 1 before it exists; the insert below therefore
                    // sets KODTIKETU to 1 itself.
                    tdb.exec(QStringLiteral("INSERT INTO rv (KodT, Sl, Vklad, NVklad) VALUES (1, ?, 10, 10)"), {column});
                }
        tdb.exec(QStringLiteral("INSERT INTO Tikety (KODTIKETU, Kancelar, MP, RK, TypTiketu, BONIFIKACE, Zapasy, DatumPodani)"
                                " VALUES (1, ?, 0.05, ?, 9, 1.0, 1, 45000)"),
                 {codes[0], system});
        ticket = 1;
        for (int p = 1; p <= Places; ++p)
            tdb.exec(QStringLiteral("INSERT INTO TikZapas (ZTIKETU, OznaceniZap, KURS, DOMACI, HOSTE, Tip, TypSazky, KODZAPASU,"
                                    " KodD, DATUM) VALUES (?, ?, 1.6, 'D', 'H', '1', 1, ?, 1, 45001)"),
                     {ticket, QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0')), matches[size_t(p - 1)]});
        // Ends the ticket data's transaction before the model reads it.
        tx.commit();

        // The order counts: the model loads the ticket, the finder is built on the loaded model,
        // and its own Nacti comes before the first search.
        model = std::make_unique<TRozpisModel>(session);
        model->CisloTiketu = ticket;
        model->Nacti();
        benchRequire(model->P() == Places && model->Sloupce.size() == 84, "the sheet of 9 places and 84 columns");
        finder = std::make_unique<TKancelareRozpisu>(*model);
        finder->Nacti();
        double rozdil = 0;
        // This first search fills the finder's odds, so the timed calls find them in memory.
        finder->NejlepsiKancelare(rozdil);
        // 9 items at 20 bookmakers make 180 readings; more would mean that columns sharing an item
        // had read it again.
        benchRequire(finder->PocetCteni() == Places * Bookmakers, "each item read once per bookmaker");

        // The reference's odds, read on their own.
        halves = BookmakerRoundsToHalves(session, model->Kancelar);
        constants = model->KKonst;
        // Items outside, bookmakers inside: this produces the index item * Bookmakers + b, so item
        // 2 at bookmaker 5 is odds[45].
        for (int p = 0; p < Places; ++p)
            for (int b = 0; b < Bookmakers; ++b)
                odds.push_back(BookmakerTipOdds(session, true, matches[size_t(p)], codes[size_t(b)], 45001, 1, 1));
        // Stake and odds are held as text in the model and parsed once here, which keeps parsing
        // out of the loop's time.
        for (const TSloupecRozpisu& s : model->Sloupce) {
            stakes.push_back(ParseDecimal(s.Vklad));
            columnOdds.push_back(ParseDecimal(s.KursText));
        }
        // Without stored odds both sides might agree on finding nothing, and the ratio would mean
        // little.
        benchRequire(odds[0] > 1.0, "odds stored");
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Codes are weighted by column position, so swapped results show: codes 3 and 5 give 3 + 10 = 13,
// but 5 and 3 give 5 + 6 = 11. Odds are compared to six decimals and the gain to hundredths, which
// hides the noise of adding doubles.
void agree(const std::vector<int>& best, const std::vector<double>& bestOdds, double gain)
{
    double codeSum = 0, oddsSum = 0;
    for (size_t c = 0; c < best.size(); ++c) {
        codeSum += best[c] * double(c + 1);
        oddsSum += bestOdds[c];
    }
    benchAgree("columns", double(best.size()));
    benchAgree("codes", codeSum);
    benchAgree("odds", std::round(oddsSum * 1e6));
    benchAgree("gain", std::round(gain * 100));
}

void Loop(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // Code 0 and odds 0 remain for a column that no bookmaker can take.
        std::vector<int> best(f.columns.size(), 0);
        std::vector<double> bestOdds(f.columns.size(), 0);
        double gain = 0;
        for (size_t c = 0; c < f.columns.size(); ++c) {
            double top = 0;
            for (int b = 0; b < Bookmakers; ++b) {
                double product = 1.0;
                bool ok = true;
                for (int item : f.columns[c]) {
                    // Odds of zero or less rule the bookmaker out for the whole column, since each
                    // of its items must be placed there.
                    const double o = f.odds[size_t(item * Bookmakers + b)];
                    if (o <= 0) {
                        ok = false;
                        break;
                    }
                    product *= o;
                }
                // The fee lowers the rank only: odds of 4.896 with a fee of 5 rank as 4.846, while
                // the unreduced product is what gets stored.
                const double value = product - f.fees[size_t(b)] / 100.0;
                // The strict comparison leaves a tie with the bookmaker met first, so the order of
                // codes decides it.
                if (ok && product > 1.0 && value > top) {
                    top = value;
                    best[c] = f.codes[size_t(b)];
                    bestOdds[c] = product;
                }
            }
            // Gain over the sheet's own odds, rounded per column before adding. A stake of 10 with
            // odds of 4.9 against 4.1 and constants of 1 gains 8. Columns without a bookmaker add
            // nothing.
            if (top > 0)
                gain += RoundAmount(f.halves, f.stakes[c] * (bestOdds[c] * f.constants - f.columnOdds[c]));
        }
        benchmark::DoNotOptimize(best.data());
        // Checking each round is affordable because it happens with the clock stopped.
        state.PauseTiming();
        agree(best, bestOdds, gain);
        state.ResumeTiming();
    }
}

void Finder(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        double gain = 0;
        // Timed with the odds already in memory from the fixture's first search, so no database
        // reading is expected here.
        const std::vector<TNejlepsiKancelar> r = f.finder->NejlepsiKancelare(gain);
        benchmark::DoNotOptimize(r.data());
        state.PauseTiming();
        // Unpacked in the order returned, which must be the column order for the weighted code sum
        // to agree.
        std::vector<int> best;
        std::vector<double> bestOdds;
        for (const TNejlepsiKancelar& n : r) {
            best.push_back(n.Kod);
            bestOdds.push_back(n.Kurs);
        }
        agree(best, bestOdds, gain);
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0], 5);
    // Runs the inserts and the first search before the suite starts timing.
    fixture();
    std::printf("a sheet of %d places and all 84 three-place columns at %d bookmakers\n", Places, Bookmakers);
    suite.add("Loop", Loop, 50).add("Finder", Finder, 50);
    suite.ratio("SheetBookmakers", "Finder", "Loop", 3);
    return suite.run(argc, argv);
}
