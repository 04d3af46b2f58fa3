// The combinator over a stored kind-1 ticket of 16 items and 2 bankers with stakes on all 16
// levels (65,535 bets): the headless model loads the ticket, generates every bet, sums the
// totals and writes the stake and profit back; the reference walks the 65,535 bit masks of the
// same odds and states in memory and computes each bet's rounded win, state and the sums. Both
// sides must agree on the bets and the sums. A second pair builds the list rows on both sides.
#include "BenchData.h"
#include "BenchRatio.h"
#include "domain/tickets/KombinatModel.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Odds.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <cstdio>
#include <vector>

namespace {

constexpr int Items = 16;
constexpr int Bankers = 2;

struct Fixture : BenchDataFolder {
    int ticket = 0;
    // The reference's copy of the ticket, in the order of the index "ITiket".
    std::array<double, Items> odds{};
    std::array<bool, Items> won{}, settled{};
    std::array<QString, Items> labels;
    std::array<double, 17> stakes{};
    double bankerOdds = 1.0;
    bool halves = false;

    Fixture()
    {
        zdb::Table k(&data.DBZon, QStringLiteral("Kancelare"));
        k.open();
        k.append();
        k.field(QStringLiteral("Kancelar")).setString(QStringLiteral("Sázka"));
        k.field(QStringLiteral("Stat")).setString(QStringLiteral("CZE"));
        k.field(QStringLiteral("ManPopl")).setInt(10);
        k.post();
        const int kancelar = k.field(QStringLiteral("Kod")).asInt();

        zdb::Database& tdb = data.DBTikety;
        zdb::Transaction tx(tdb);
        zdb::Table t(&tdb, QStringLiteral("Tikety"));
        t.open();
        t.append();
        t.field(QStringLiteral("Kancelar")).setInt(kancelar);
        t.field(QStringLiteral("MP")).setFloat(0.05);
        t.field(QStringLiteral("BONIFIKACE")).setFloat(1.0);
        t.field(QStringLiteral("TypTiketu")).setInt(1);
        t.field(QStringLiteral("VVklad")).setInt(0);
        for (int l = 1; l <= 16; ++l) {
            stakes[static_cast<size_t>(l)] = 2 + l % 5;
            t.field(QStringLiteral("A%1").arg(l)).setFloat(stakes[static_cast<size_t>(l)]);
        }
        t.post();
        ticket = t.field(QStringLiteral("KODTIKETU")).asInt();
        zdb::Table p(&tdb, QStringLiteral("TikZapas"));
        p.open();
        auto item = [&](const QString& cislo, double kurs, const char* stav, bool konstanta) {
            p.append();
            p.field(QStringLiteral("ZTIKETU")).setInt(ticket);
            p.field(QStringLiteral("CISLOUDALOSTI")).setString(cislo);
            p.field(QStringLiteral("KURS")).setFloat(kurs);
            p.field(QStringLiteral("STAV")).setString(QString::fromLatin1(stav));
            p.field(QStringLiteral("KONSTANTA")).setBool(konstanta);
            p.field(QStringLiteral("DOMACI")).setString(QStringLiteral("Domácí"));
            p.field(QStringLiteral("HOSTE")).setString(QStringLiteral("Hosté"));
            p.field(QStringLiteral("Tip")).setString(QStringLiteral("1"));
            p.post();
        };
        // Bankers first in the index order ("100" < "101"...), both won.
        for (int b = 0; b < Bankers; ++b) {
            const double kurs = 1.2 + b * 0.1;
            item(QStringLiteral("10%1").arg(b), kurs, "A", true);
            bankerOdds *= kurs;
        }
        for (int i = 0; i < Items; ++i) {
            const char* stav = i < 12 ? "A" : (i < 14 ? "N" : "");
            odds[static_cast<size_t>(i)] = 1.1 + i * 0.07;
            won[static_cast<size_t>(i)] = i < 12 || i >= 14;
            settled[static_cast<size_t>(i)] = i < 14;
            labels[static_cast<size_t>(i)] = QString::number(200 + i);
            item(labels[static_cast<size_t>(i)], odds[static_cast<size_t>(i)], stav, false);
        }
        tx.commit();
        halves = BookmakerRoundsToHalves(session, kancelar);
        benchRequire(halves, "the bookmaker rounds to halves");
        benchRows(tdb.handle(), "SELECT count(*) FROM TikZapas", Items + Bankers, Items + Bankers);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void agree(const char* side, int bets, double stake, double maximum, double actual)
{
    (void)side;
    benchAgree("bets", bets);
    benchAgree("total stake", stake);
    benchAgree("maximum win", maximum);
    benchAgree("actual win", actual);
}

// The reference: every non-empty bit mask of the 16 items is one bet of its popcount level.
template <bool Rows> void Masks(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString sA = QStringLiteral("A"), sN = QStringLiteral("N"), sQ = QStringLiteral("?");
    std::vector<TKombinatorRadek> rows;
    for (auto _ : state) {
        rows.clear();
        double stake = 0, maximum = 0, actual = 0;
        int bets = 0;
        for (unsigned mask = 1; mask < (1u << Items); ++mask) {
            const int level = std::popcount(mask);
            double k = 1.0;
            bool vyslo = true, rozhodnuto = true;
            for (int i = 0; i < Items; ++i) {
                if (mask & (1u << i)) {
                    k *= f.odds[static_cast<size_t>(i)];
                    vyslo = vyslo && f.won[static_cast<size_t>(i)];
                    rozhodnuto = rozhodnuto && f.settled[static_cast<size_t>(i)];
                }
            }
            const double vklad = f.stakes[static_cast<size_t>(level)];
            const double w = RoundAmount(f.halves, RoundToHundredths(k * f.bankerOdds) * vklad);
            const bool a = vyslo && rozhodnuto;
            ++bets;
            stake += vklad;
            maximum += w;
            if (a)
                actual += w;
            if constexpr (Rows) {
                QString text = ztext::formatFloat(QStringLiteral("0.#"), w);
                text += QStringLiteral("  = ");
                bool first = true;
                for (int i = 0; i < Items; ++i) {
                    if (mask & (1u << i)) {
                        if (!first)
                            text += QStringLiteral(", ");
                        text += f.labels[static_cast<size_t>(i)];
                        first = false;
                    }
                }
                rows.push_back({!vyslo ? sN : (a ? sA : sQ), std::move(text)});
            }
        }
        state.PauseTiming();
        agree("masks", bets, stake, maximum, actual);
        if constexpr (Rows)
            benchAgree("rows", static_cast<double>(rows.size()));
        state.ResumeTiming();
    }
}

template <bool Rows> void Model(benchmark::State& state)
{
    Fixture& f = fixture();
    std::vector<TKombinatorRadek> rows;
    for (auto _ : state) {
        TKombinatorModel m(f.session);
        m.CisloTiketu = f.ticket;
        if constexpr (Rows)
            m.Radky = &rows;
        m.Generuj();
        state.PauseTiming();
        int bets = 0;
        for (int l = 1; l <= 16; ++l)
            bets += m.PocetNaUrovni[static_cast<size_t>(l)];
        agree("model", bets, m.CelkovyVklad, m.MaxVyhra, m.SkutecnaVyhra);
        if constexpr (Rows)
            benchAgree("rows", static_cast<double>(rows.size()));
        benchRequire(f.data.DBTikety.scalar(QStringLiteral("SELECT NVklad FROM Tikety WHERE KODTIKETU = ?"), {f.ticket})
                             .toDouble() == m.CelkovyVklad,
                     "the stake written back");
        state.ResumeTiming();
    }
}

// For information: the load of the ticket (with the event look-ups) and the write-back alone.
void Load(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        TKombinatorModel m(f.session);
        m.CisloTiketu = f.ticket;
        m.PocetKombinaci(0);
    }
}

void WriteBack(benchmark::State& state)
{
    Fixture& f = fixture();
    TKombinatorModel m(f.session);
    m.CisloTiketu = f.ticket;
    m.OtevriTiket();
    for (auto _ : state)
        m.UlozVysledek();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0], 5);
    fixture();
    std::printf("a kind-1 ticket of %d items and %d bankers, stakes on all 16 levels (%d bets)\n", Items, Bankers,
                (1 << Items) - 1);
    suite.add("Masks", Masks<false>, 5)
        .add("Model", Model<false>, 5)
        .add("MasksRows", Masks<true>, 3)
        .add("ModelRows", Model<true>, 3)
        .add("Load", Load, 5)
        .add("WriteBack", WriteBack, 5);
    suite.ratio("Combinator", "Model", "Masks", 2);
    suite.ratio("CombinatorRows", "ModelRows", "MasksRows", 2);
    return suite.run(argc, argv);
}
