// The combinator over stored system tickets: the headless model loads the ticket, generates
// every bet, sums the totals and writes the stake and profit back. Both sides must agree on the
// bets and the sums.
//   Combinator: a kind-1 ticket of 16 items and 2 bankers with stakes on all 16 levels (65,535
//     bets), and once more building the list rows on both sides; the reference walks the bit
//     masks of the same odds and states in memory and computes each bet's rounded win, state and
//     the sums.
//   MaxiKombi: kind-2 tickets of groups of three items on their own matches and 2 bankers, 12 of
//     15 groups (455 bets) and all levels of 16 groups (65,535 bets); the reference does the
//     model's work in raw statements and a direct enumeration: it reads the ticket, its bookmaker's
//     rounding and its items, looks up each item's event as the model does, walks the bit masks of
//     the groups and writes the same stake and profit back.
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
#include <sqlite3.h>

#include <array>
#include <algorithm>
#include <bit>
#include <cstdio>
#include <vector>

namespace {

constexpr int Bankers = 2;

// One stored ticket and the reference's copy of its elements, in the order of the index "ITiket".
struct Ticket {
    int code = 0;
    bool maxik = false;
    int elements = 0;
    std::vector<double> odds;  // of each element (a group's product, as the model multiplies it)
    std::vector<bool> won, settled;
    std::vector<QString> labels;
    std::array<double, 17> stakes{};
    double bankerOdds = 1.0;
};

struct Fixture : BenchDataFolder {
    int kancelar = 0;
    int nextMatch = 1000;
    int defaultType = 0;
    bool halves = false;
    Ticket combinator;     // 16 single items, all levels
    Ticket maxi12of15;     // 15 groups of three items, level 12
    Ticket maxiAll16;      // 16 groups of three items, all levels

    Fixture()
    {
        zdb::Table k(&data.DBZon, QStringLiteral("Kancelare"));
        k.open();
        k.append();
        k.field(QStringLiteral("Kancelar")).setString(QStringLiteral("Sázka"));
        k.field(QStringLiteral("Stat")).setString(QStringLiteral("CZE"));
        k.field(QStringLiteral("ManPopl")).setInt(10);
        k.post();
        kancelar = k.field(QStringLiteral("Kod")).asInt();
        halves = BookmakerRoundsToHalves(session, kancelar);
        benchRequire(halves, "the bookmaker rounds to halves");
        defaultType = DefaultOddsType(session);
        benchRequire(defaultType > 0, "the default odds type");

        std::array<double, 17> all{};
        for (int l = 1; l <= 16; ++l)
            all[static_cast<size_t>(l)] = 2 + l % 5;
        std::array<double, 17> twelve{};
        twelve[12] = 3;
        combinator = make(false, 16, 1, all);
        maxi12of15 = make(true, 15, 3, twelve);
        maxiAll16 = make(true, 16, 3, all);
        benchRows(data.DBTikety.handle(), "SELECT count(*) FROM TikZapas", 3 * Bankers + 16 + 15 * 3 + 16 * 3,
                  3 * Bankers + 16 + 15 * 3 + 16 * 3);
    }

    // A ticket of `elements` elements of `perGroup` items each (groups only in MaxiKombi) and the
    // bankers: elements before the last four won, two lost, two open.
    Ticket make(bool maxik, int elements, int perGroup, const std::array<double, 17>& stakes)
    {
        Ticket r;
        r.maxik = maxik;
        r.elements = elements;
        r.stakes = stakes;
        zdb::Database& tdb = data.DBTikety;
        zdb::Transaction tx(tdb);
        zdb::Table t(&tdb, QStringLiteral("Tikety"));
        t.open();
        t.append();
        t.field(QStringLiteral("Kancelar")).setInt(kancelar);
        t.field(QStringLiteral("MP")).setFloat(0.05);
        t.field(QStringLiteral("BONIFIKACE")).setFloat(1.0);
        t.field(QStringLiteral("TypTiketu")).setInt(maxik ? 2 : 1);
        t.field(QStringLiteral("VVklad")).setInt(0);
        for (int l = 1; l <= 16; ++l)
            t.field(QStringLiteral("A%1").arg(l)).setFloat(stakes[static_cast<size_t>(l)]);
        t.post();
        r.code = t.field(QStringLiteral("KODTIKETU")).asInt();
        zdb::Table p(&tdb, QStringLiteral("TikZapas"));
        p.open();
        auto item = [&](const QString& cislo, const QString& znacka, double kurs, const char* stav, bool konstanta) {
            // MaxiKombi items stand on matches of their own, every other one with its event at
            // the bookmaker (an accumulator of at least two items).
            const int zapas = maxik && !konstanta ? nextMatch++ : 0;
            if (zapas && zapas % 2)
                data.DBZon.exec(QStringLiteral("INSERT INTO CislaUd (Zapas, Kancelar, Cislo, D, AKU, Vklad) VALUES (?, ?, ?, 0, 2, 0)"),
                                {zapas, kancelar, zapas % 30000});
            p.append();
            p.field(QStringLiteral("KODZAPASU")).setInt(zapas);
            p.field(QStringLiteral("ZTIKETU")).setInt(r.code);
            p.field(QStringLiteral("CISLOUDALOSTI")).setString(cislo);
            p.field(QStringLiteral("OznaceniZap")).setString(znacka);
            p.field(QStringLiteral("KURS")).setFloat(kurs);
            p.field(QStringLiteral("STAV")).setString(QString::fromLatin1(stav));
            p.field(QStringLiteral("KONSTANTA")).setBool(konstanta);
            p.field(QStringLiteral("DOMACI")).setString(QStringLiteral("Domácí"));
            p.field(QStringLiteral("HOSTE")).setString(QStringLiteral("Hosté"));
            p.field(QStringLiteral("Tip")).setString(QStringLiteral("1"));
            p.post();
        };
        // Bankers first in the index order (no mark, "100" < "101"...), both won.
        for (int b = 0; b < Bankers; ++b) {
            const double kurs = 1.2 + b * 0.1;
            item(QStringLiteral("10%1").arg(b), QString(), kurs, "A", true);
            r.bankerOdds *= kurs;
        }
        for (int e = 0; e < elements; ++e) {
            const char* stav = e < elements - 4 ? "A" : (e < elements - 2 ? "N" : "");
            const QString znacka = maxik ? QString(QChar(u'A' + e)) : QString();
            double kurs = 1.0;
            for (int i = 0; i < perGroup; ++i) {
                // In a group only its last item carries the lost or open state.
                const double x = perGroup == 1 ? 1.1 + e * 0.07 : 1.05 + e * 0.02 + i * 0.01;
                item(QString::number(200 + e * perGroup + i), znacka, x, i + 1 == perGroup ? stav : "A", false);
                kurs *= x;
            }
            r.odds.push_back(kurs);
            r.won.push_back(e < elements - 4 || e >= elements - 2);
            r.settled.push_back(e < elements - 2);
            r.labels.push_back(maxik ? znacka : QString::number(200 + e));
        }
        tx.commit();
        return r;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void agree(const char* what, int bets, double stake, double maximum, double actual)
{
    const std::string w(what);
    benchAgree(w + " bets", bets);
    benchAgree(w + " total stake", stake);
    benchAgree(w + " maximum win", maximum);
    benchAgree(w + " actual win", actual);
}

// The reference: every bit mask of the elements whose level has a stake is one bet.
template <bool Rows> void masks(benchmark::State& state, const Ticket& t, const char* what)
{
    Fixture& f = fixture();
    const QString sA = QStringLiteral("A"), sN = QStringLiteral("N"), sQ = QStringLiteral("?");
    const int n = t.elements;
    std::vector<TKombinatorRadek> rows;
    for (auto _ : state) {
        rows.clear();
        double stake = 0, maximum = 0, actual = 0;
        int bets = 0;
        for (unsigned mask = 1; mask < (1u << n); ++mask) {
            const int level = std::popcount(mask);
            const double vklad = t.stakes[static_cast<size_t>(level)];
            if (vklad == 0)
                continue;
            double k = 1.0;
            bool vyslo = true, rozhodnuto = true;
            for (int i = 0; i < n; ++i) {
                if (mask & (1u << i)) {
                    k *= t.odds[static_cast<size_t>(i)];
                    vyslo = vyslo && t.won[static_cast<size_t>(i)];
                    rozhodnuto = rozhodnuto && t.settled[static_cast<size_t>(i)];
                }
            }
            const double w = RoundAmount(f.halves, RoundToHundredths(k * t.bankerOdds) * vklad);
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
                for (int i = 0; i < n; ++i) {
                    if (mask & (1u << i)) {
                        if (!first)
                            text += QStringLiteral(", ");
                        text += t.labels[static_cast<size_t>(i)];
                        first = false;
                    }
                }
                rows.push_back({!vyslo ? sN : (a ? sA : sQ), std::move(text)});
            }
        }
        state.PauseTiming();
        agree(what, bets, stake, maximum, actual);
        if constexpr (Rows)
            benchAgree(std::string(what) + " rows", static_cast<double>(rows.size()));
        state.ResumeTiming();
    }
}

// The stake and profit a side wrote into the ticket.
void agreeWritten(const Ticket& t, const char* what)
{
    sqlite3* h = fixture().data.DBTikety.handle();
    const std::string sql = "SELECT NVklad * 1000 + ZISK FROM Tikety WHERE KODTIKETU = " + std::to_string(t.code);
    benchAgree(std::string(what) + " written back", benchScalar(h, sql.c_str()));
}

void clearWritten(benchmark::State& state, const Ticket& t)
{
    state.PauseTiming();
    fixture().data.DBTikety.exec(QStringLiteral("UPDATE Tikety SET NVklad = NULL, ZISK = NULL WHERE KODTIKETU = ?"), {t.code});
    state.ResumeTiming();
}

// The MaxiKombi reference: the model's work in raw statements. The ticket and its items read in
// the order of the index, each item's event looked up (its number, then its odds type's), the
// groups' odds and states, every bit mask of the groups whose level has a stake, and the stake
// and profit written back in a transaction.
void direct(benchmark::State& state, const Ticket& t, const char* what)
{
    Fixture& f = fixture();
    sqlite3* tickets = f.data.DBTikety.handle();
    sqlite3* data = f.data.DBZon.handle();
    std::string head = "SELECT Kancelar, VVklad, BONIFIKACE, MP";
    for (int l = 1; l <= 16; ++l)
        head += ", A" + std::to_string(l);
    head += " FROM Tikety WHERE KODTIKETU = ?";
    Prikaz ticket(tickets, head.c_str());
    Prikaz items(tickets, "SELECT KODZAPASU, TypSazky, KONSTANTA, KURS, STAV, OznaceniZap FROM TikZapas WHERE ZTIKETU = ?"
                          " ORDER BY OznaceniZap COLLATE CZNOCASE, CISLOUDALOSTI COLLATE CZNOCASE, KODUDALOSTI");
    Prikaz event(data, "SELECT AKU FROM CislaUd WHERE Zapas = ? AND Kancelar = ?");
    Prikaz typed(data, "SELECT AKU FROM CisUd WHERE Zapas = ? AND Kancelar = ? AND Typ = ?");
    Prikaz write(tickets, "UPDATE Tikety SET NVklad = ?, KURS = 0, ZISK = ? WHERE KODTIKETU = ?");
    Prikaz bookmaker(data, "SELECT Kancelar, Stat FROM Kancelare WHERE Kod = ?");
    struct Group {
        QString mark;
        double odds = 1.0;
        bool won = true, settled = true;
        int items = 0, aku = 0;
    };
    for (auto _ : state) {
        clearWritten(state, t);
        sqlite3_bind_int(ticket.st, 1, t.code);
        if (sqlite3_step(ticket.st) != SQLITE_ROW)
            benchFail("the ticket");
        const int kancelar = sqlite3_column_int(ticket.st, 0);
        const double mp = sqlite3_column_double(ticket.st, 3);
        double bankers = sqlite3_column_double(ticket.st, 2);
        std::array<double, 17> stakes{};
        for (int l = 1; l <= 16; ++l)
            stakes[static_cast<size_t>(l)] = sqlite3_column_double(ticket.st, 3 + l);
        ticket.reset();
        // The bookmaker's name and the rounding of its country, as the model reads them.
        sqlite3_bind_int(bookmaker.st, 1, kancelar);
        if (sqlite3_step(bookmaker.st) != SQLITE_ROW)
            benchFail("the bookmaker");
        const QString stat = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(bookmaker.st, 1))).trimmed();
        const bool halves = stat == u"CZE" || stat == u"PLK";
        bookmaker.reset();
        std::vector<Group> groups;
        bool allPlayed = true, bankersWon = true;
        sqlite3_bind_int(items.st, 1, t.code);
        while (sqlite3_step(items.st) == SQLITE_ROW) {
            const int zapas = sqlite3_column_int(items.st, 0), typ = sqlite3_column_int(items.st, 1);
            const QString stav = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(items.st, 4))).trimmed();
            const QString mark = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(items.st, 5))).trimmed();
            int aku = 0;
            sqlite3_bind_int(event.st, 1, zapas);
            sqlite3_bind_int(event.st, 2, kancelar);
            if (typ == 0 && sqlite3_step(event.st) == SQLITE_ROW) {
                aku = sqlite3_column_int(event.st, 0);
            } else {
                sqlite3_bind_int(typed.st, 1, zapas);
                sqlite3_bind_int(typed.st, 2, kancelar);
                sqlite3_bind_int(typed.st, 3, typ == 0 ? f.defaultType : typ);
                if (sqlite3_step(typed.st) == SQLITE_ROW)
                    aku = sqlite3_column_int(typed.st, 0);
                typed.reset();
            }
            event.reset();
            const bool won = stav.isEmpty() || stav == u"A" || stav == u"1";
            allPlayed = allPlayed && !stav.isEmpty();
            if (sqlite3_column_int(items.st, 2)) {
                bankers *= sqlite3_column_double(items.st, 3);
                bankersWon = bankersWon && won && !stav.isEmpty();
                continue;
            }
            if (groups.empty() || groups.back().mark != mark)
                groups.push_back({mark});
            Group& g = groups.back();
            g.odds *= sqlite3_column_double(items.st, 3);
            g.won = g.won && won;
            g.settled = g.settled && !stav.isEmpty();
            ++g.items;
            g.aku = std::max(g.aku, aku);
        }
        items.reset();
        const int n = static_cast<int>(groups.size());
        double stake = 0, maximum = 0, actual = 0;
        int bets = 0;
        for (unsigned mask = 1; mask < (1u << n); ++mask) {
            const int level = std::popcount(mask);
            const double vklad = stakes[static_cast<size_t>(level)];
            if (vklad == 0)
                continue;
            double k = 1.0;
            bool vyslo = true, rozhodnuto = true;
            int polozek = 0, aku = 0;
            for (int i = 0; i < n; ++i) {
                if (mask & (1u << i)) {
                    const Group& g = groups[static_cast<size_t>(i)];
                    k *= g.odds;
                    vyslo = vyslo && g.won;
                    rozhodnuto = rozhodnuto && g.settled;
                    polozek += g.items;
                    aku = std::max(aku, g.aku);
                }
            }
            if (polozek < aku)
                benchFail("a bet below its event's accumulator size");  // none in this ticket
            const double w = RoundAmount(halves, RoundToHundredths(k * bankers) * vklad);
            ++bets;
            stake += vklad;
            maximum += w;
            if (vyslo && rozhodnuto && bankersWon)
                actual += w;
        }
        const double c = RoundAmount(halves, (mp * 10 + 10.5) * stake) / 10;
        double zisk = actual - c;
        if (!allPlayed && zisk <= 0)
            zisk = 0;
        benchExec(tickets, "BEGIN");
        sqlite3_bind_double(write.st, 1, RoundAmount(halves, stake));
        sqlite3_bind_double(write.st, 2, zisk);
        sqlite3_bind_int(write.st, 3, t.code);
        if (sqlite3_step(write.st) != SQLITE_DONE)
            benchFail("the write-back: %s", sqlite3_errmsg(tickets));
        write.reset();
        benchExec(tickets, "COMMIT");
        state.PauseTiming();
        agree(what, bets, stake, maximum, actual);
        agreeWritten(t, what);
        state.ResumeTiming();
    }
}

template <bool Rows> void model(benchmark::State& state, const Ticket& t, const char* what)
{
    Fixture& f = fixture();
    std::vector<TKombinatorRadek> rows;
    for (auto _ : state) {
        clearWritten(state, t);
        TKombinatorModel m(f.session);
        m.CisloTiketu = t.code;
        m.Maxik = t.maxik;
        if constexpr (Rows)
            m.Radky = &rows;
        m.Generuj();
        state.PauseTiming();
        benchRequire(m.PocetPrvku == t.elements, "the model's elements");
        int bets = 0;
        for (int l = 1; l <= 16; ++l)
            bets += m.PocetNaUrovni[static_cast<size_t>(l)];
        agree(what, bets, m.CelkovyVklad, m.MaxVyhra, m.SkutecnaVyhra);
        if constexpr (Rows)
            benchAgree(std::string(what) + " rows", static_cast<double>(rows.size()));
        benchRequire(f.data.DBTikety.scalar(QStringLiteral("SELECT NVklad FROM Tikety WHERE KODTIKETU = ?"), {t.code})
                             .toDouble() == m.CelkovyVklad,
                     "the stake written back");
        if (t.maxik)
            agreeWritten(t, what);
        state.ResumeTiming();
    }
}

void Masks(benchmark::State& s) { masks<false>(s, fixture().combinator, "combinator"); }
void Model(benchmark::State& s) { model<false>(s, fixture().combinator, "combinator"); }
void MasksRows(benchmark::State& s) { masks<true>(s, fixture().combinator, "combinator"); }
void ModelRows(benchmark::State& s) { model<true>(s, fixture().combinator, "combinator"); }
void MaxiDirect12(benchmark::State& s) { direct(s, fixture().maxi12of15, "12 of 15"); }
void MaxiModel12(benchmark::State& s) { model<false>(s, fixture().maxi12of15, "12 of 15"); }
void MaxiDirectAll(benchmark::State& s) { direct(s, fixture().maxiAll16, "all of 16"); }
void MaxiModelAll(benchmark::State& s) { model<false>(s, fixture().maxiAll16, "all of 16"); }

// For information: the load of the ticket (with the event look-ups) and the write-back alone.
void Load(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        TKombinatorModel m(f.session);
        m.CisloTiketu = f.combinator.code;
        m.PocetKombinaci(0);
    }
}

void WriteBack(benchmark::State& state)
{
    Fixture& f = fixture();
    TKombinatorModel m(f.session);
    m.CisloTiketu = f.combinator.code;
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
    std::printf("a kind-1 ticket of 16 items and %d bankers, stakes on all 16 levels (65,535 bets); kind-2 tickets of\n"
                "15 and 16 groups of three items and %d bankers, level 12 (455 bets) and all levels (65,535 bets)\n",
                Bankers, Bankers);
    suite.add("Masks", Masks, 5)
        .add("Model", Model, 5)
        .add("MasksRows", MasksRows, 3)
        .add("ModelRows", ModelRows, 3)
        .add("MaxiDirect12", MaxiDirect12, 20)
        .add("MaxiModel12", MaxiModel12, 20)
        .add("MaxiDirectAll", MaxiDirectAll, 5)
        .add("MaxiModelAll", MaxiModelAll, 5)
        .add("Load", Load, 5)
        .add("WriteBack", WriteBack, 5);
    suite.ratio("Combinator", "Model", "Masks", 2);
    suite.ratio("CombinatorRows", "ModelRows", "MasksRows", 2);
    suite.ratio("MaxiKombi 12 of 15", "MaxiModel12", "MaxiDirect12", 5);
    suite.ratio("MaxiKombi all of 16", "MaxiModelAll", "MaxiDirectAll", 5);
    return suite.run(argc, argv);
}
