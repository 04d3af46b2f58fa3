// The user-tip summary per competition over 200,000 generated played tips in 300 seasons of 100
// competitions, beside the same GROUP BY stepped through raw sqlite3 with the counts summed per
// competition in plain code. Both sides must count the same tips. Prints the ratio.
#include "BenchData.h"
#include "BenchRatio.h"
#include "platform/db/Database.h"
#include "ui/tips/VyhTipu.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

constexpr int Tips = 200000;
constexpr int Seasons = 300;
// The value stored as Sablona in each generated tip and asked for by both sides, so this filter
// drops no rows.
constexpr int Group = 1;
constexpr double FirstDay = 45000;

struct Fixture : BenchDataFolder {
    Fixture()
    {
        zdb::Database& db = data.DBZon;
        zdb::Transaction tx(db);
        // Season codes run from 1 to 300 and Sout repeats after 100, so seasons 5, 105 and 205 all
        // belong to competition 5. A summary per competition therefore has to join three seasons.
        for (int s = 1; s <= Seasons; ++s)
            db.exec(QStringLiteral("INSERT INTO Souteze (\"Kod souteze\", Nazev, Liga, Sout, Prostredi) "
                                   "VALUES (?, ?, 1, ?, ?)"),
                    {s, QStringLiteral("Sezona %1").arg(s), (s - 1) % 100 + 1, s % 7 != 0});
        for (int c = 1; c <= 100; ++c)
            db.exec(QStringLiteral("INSERT INTO Sout (Liga, Nazev, Kod) VALUES (1, ?, ?)"),
                    {QStringLiteral("Soutěž %1").arg(c), c});
        // The last entry, "?", is none of the six kinds counted below, so those tips are read by
        // the query but add nothing to the won and lost totals.
        static const char* const tipy[7] = {"1", "10", "0", "02", "2", "12", "?"};
        // Every 50th tip gets Sazka 2, which the raw query filters out: 4,000 rows, leaving
        // 196,000. Of those 28,000 carry "?", so 168,000 are counted as won or lost. Vyslo is 0
        // for every third tip. The days stay within FirstDay to FirstDay + 1499.
        for (int i = 0; i < Tips; ++i)
            db.exec(QStringLiteral("INSERT INTO UserT (U, Sablona, Zapas, Sazka, Tip, Vyslo, Odehrano, S, D, H, Dat) "
                                   "VALUES (0, ?, ?, ?, ?, ?, 1, ?, 1, 2, ?)"),
                    {Group, i + 1, i % 50 ? 1 : 2, QString::fromLatin1(tipy[i % 7]), i % 3 != 0, i % Seasons + 1,
                     FirstDay + (i * 7) % 1500});
        tx.commit();
        benchRows(db.handle(), "SELECT count(*) FROM UserT", Tips, Tips);
        benchRows(db.handle(), "SELECT count(*) FROM Souteze", Seasons, Seasons);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The same GROUP BY through raw sqlite3, its counts summed per competition and kind of tip.
void SqlGroupBy(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = f.data.DBZon.handle();
    long long plus = 0, minus = 0;
    size_t competitions = 0;
    for (auto _ : state) {
        // The statement is prepared and finalized inside the loop, so its compilation is part of
        // the measured time.
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h,
                               "SELECT s.Sout, u.S, u.Tip, coalesce(u.Vyslo, 0), count(*), max(u.Dat) FROM UserT u"
                               " JOIN Souteze s ON s.\"Kod souteze\" = u.S WHERE u.Sablona = ? AND u.Sazka = 1"
                               " AND u.Odehrano = 1 AND u.Dat >= ? AND u.Dat <= ?"
                               " GROUP BY u.S, u.Tip, coalesce(u.Vyslo, 0)",
                               -1, &st, nullptr) != SQLITE_OK)
            benchFail("%s", sqlite3_errmsg(h));
        sqlite3_bind_int(st, 1, Group);
        sqlite3_bind_double(st, 2, FirstDay);
        sqlite3_bind_double(st, 3, FirstDay + 2000);
        // Slots 1 to 6 hold won tips and 8 to 13 lost ones; 0 and 7 stay zero. A lost "10" has k =
        // 1 and goes to slot 1 + 1 + 7 = 9. The map zeroes a new array on first access.
        std::map<int, std::array<int, 14>> counts;  // per competition: won, lost per kind 1..6
        static const char* const kinds[] = {"1", "10", "0", "02", "2", "12"};
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The entry is made before the kind of tip is looked at, so a competition with nothing
            // but "?" tips would still count as one.
            auto& c = counts[sqlite3_column_int(st, 0)];
            const char* tip = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            for (int k = 0; k < 6; ++k)
                if (tip && std::strcmp(tip, kinds[k]) == 0)
                    c[size_t(k + 1 + (sqlite3_column_int(st, 3) ? 0 : 7))] += sqlite3_column_int(st, 4);
        }
        sqlite3_finalize(st);
        // The totals start again in each pass; otherwise they would grow with the number of
        // iterations and the sides could not agree.
        plus = minus = 0;
        for (const auto& [sout, c] : counts)
            for (int k = 1; k <= 6; ++k) {
                plus += c[size_t(k)];
                minus += c[size_t(k + 7)];
            }
        competitions = counts.size();
    }
    benchAgree("competitions", double(competitions));
    benchAgree("tips won", double(plus));
    benchAgree("tips lost", double(minus));
}

// The summary as the window computes it.
void Summary(benchmark::State& state)
{
    Fixture& f = fixture();
    TParametrySouhrnu p;
    p.Skupina = Group;
    // The same inclusive bounds as the raw query binds; change them on both sides together.
    p.OdKdy = FirstDay;
    p.DoKdy = FirstDay + 2000;
    size_t rows = 0;
    long long plus = 0, minus = 0;
    for (auto _ : state) {
        const TSouctyTipu s = SeberTipy(f.data.DBZon, p);
        rows = s.Radky().size();
        // Index 0 of the footer is compared with the raw side's sum over all six kinds.
        plus = s.Paticka().Plus[0];
        minus = s.Paticka().Minus[0];
    }
    benchAgree("competitions", double(rows));
    benchAgree("tips won", double(plus));
    benchAgree("tips lost", double(minus));
}

}  // namespace

int main(int argc, char** argv)
{
    // The application object must exist before the fixture and the window code are used.
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    fixture();
    suite.add("SqlGroupBy", SqlGroupBy, 3).add("Summary", Summary, 3);
    suite.ratio("TipSummary", "Summary", "SqlGroupBy", 2);
    return suite.run(argc, argv);
}
