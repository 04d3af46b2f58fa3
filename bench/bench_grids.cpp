// Grids beside plain code in the same run:
// - 100,000 rows x 12 columns filled into a StringGrid and sorted by "N3,S1", against the
//   same rows built in plain vectors, keys computed once and std::stable_sort;
// - a DataGrid over a 200,000-row range opened, its first screen painted, then its last row
//   reached and painted, against one raw sqlite3 walk of the range reading the shown columns.
// Prints each ratio.
#include "BenchRatio.h"
#include "ui/common/SASGVl.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>

namespace {

constexpr int GridRows = 100000;
constexpr int GridCols = 12;
constexpr int RangeRows = 200000;

const QStringList& names()
{
    static const QStringList list = [] {
        const QStringList stems{"Sparta", "Slavia", "Baník", "Žilina", "Čáslav", "Řepy", "Olomouc", "Ústí",
                                "Zlín", "Příbram", "Jablonec", "Teplice", "Brno", "Plzeň", "Ostrava", "Kladno"};
        QStringList out;
        for (int i = 0; i < 600; ++i)
            out << QStringLiteral("%1 %2").arg(stems[i % stems.size()]).arg(i);
        return out;
    }();
    return list;
}

// The text of a cell; row r, column c, the same for the grid and the plain rows.
QString cellText(int r, int c, const std::vector<int>& numbers)
{
    switch (c) {
    case 0: return QString::number(r);
    case 1: return names()[r % names().size()];
    case 3: return QString::number(numbers[size_t(r)]);
    default: return QStringLiteral("c%1-%2").arg(c).arg(r % 97);
    }
}

const std::vector<int>& numbers()
{
    static const std::vector<int> v = [] {
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> d(0, 2000);
        std::vector<int> out(GridRows + 1);
        for (int& x : out)
            x = d(rng);
        return out;
    }();
    return v;
}

void GridFillSort(benchmark::State& state)
{
    const auto& nums = numbers();
    for (auto _ : state) {
        StringGrid g;
        g.setColCount(GridCols);
        g.beginUpdate();
        g.setRowCount(GridRows + 1);
        for (int r = 1; r <= GridRows; ++r)
            for (int c = 0; c < GridCols; ++c)
                g.setCell(c, r, cellText(r, c, nums));
        g.endUpdate();
        TSortAStringGridPlumo s;
        s.GridToSort = &g;
        s.StartIndex = 1;
        s.EndIndex = GridRows;
        s.SortIndex = QStringLiteral("N3,S1");
        if (!s.Execute())
            state.SkipWithError("sort failed");
        benchmark::DoNotOptimize(g.cells(1, 1));
    }
}

void PlainFillSort(benchmark::State& state)
{
    const auto& nums = numbers();
    for (auto _ : state) {
        std::vector<std::array<QString, GridCols>> rows(GridRows);
        for (int r = 1; r <= GridRows; ++r)
            for (int c = 0; c < GridCols; ++c)
                rows[size_t(r - 1)][size_t(c)] = cellText(r, c, nums);
        std::vector<int> numKey(GridRows);
        std::vector<std::string> textKey(GridRows);
        for (int i = 0; i < GridRows; ++i) {
            numKey[size_t(i)] = rows[size_t(i)][3].toInt();
            textKey[size_t(i)] = TextSortKey(rows[size_t(i)][1]);
        }
        std::vector<int> order(GridRows);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (numKey[size_t(a)] != numKey[size_t(b)])
                return numKey[size_t(a)] < numKey[size_t(b)];
            return textKey[size_t(a)] < textKey[size_t(b)];
        });
        std::vector<std::array<QString, GridCols>> sorted;
        sorted.reserve(rows.size());
        for (int i : order)
            sorted.push_back(std::move(rows[size_t(i)]));
        benchmark::DoNotOptimize(sorted.front()[1]);
    }
}

struct RangeFixture {
    QTemporaryDir dir;
    zdb::Database db;
    RangeFixture()
    {
        db.open(dir.path());
        using zdb::FieldType;
        zdb::TableDef d;
        d.name = QStringLiteral("Zapasy");
        d.columns = {{"Kod", FieldType::Long, 0}, {"Soutez", FieldType::Long, 0}, {"Domaci", FieldType::Long, 0},
                     {"Hoste", FieldType::Long, 0}, {"Datum", FieldType::Date, 0}, {"Nazev", FieldType::Text, 30}};
        d.primaryKey = {"Kod"};
        d.indexes = {{"ISoutez", {"Soutez", "Datum"}}};
        db.ensureTable(d);
        std::mt19937 rng(42);
        std::uniform_int_distribution<int> day(40000, 45000);
        zdb::Transaction tx(db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db.handle(), "INSERT INTO Zapasy VALUES (?,?,?,?,?,?)", -1, &st, nullptr);
        // The range (competition 2) between rows of other competitions.
        const int total = RangeRows + 100000;
        for (int i = 1; i <= total; ++i) {
            const int soutez = i <= 50000 ? 1 : i <= 50000 + RangeRows ? 2 : 3;
            const std::string name = "Tym " + std::to_string(i % 5000);
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_int(st, 2, soutez);
            sqlite3_bind_int(st, 3, i % 5000);
            sqlite3_bind_int(st, 4, (i + 7) % 5000);
            sqlite3_bind_double(st, 5, day(rng) + i / double(total + 1));
            sqlite3_bind_text(st, 6, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        tx.commit();
    }
};

RangeFixture& range()
{
    static RangeFixture f;
    return f;
}

void DataGridOpenToLast(benchmark::State& state)
{
    auto& f = range();
    for (auto _ : state) {
        zdb::Table t(&f.db, QStringLiteral("Zapasy"));
        t.setIndexName(QStringLiteral("ISoutez"));
        t.open();
        t.setRange({2}, {2});
        t.first();
        DataGrid g;
        g.setColumns({{"Kod", {}, 60}, {"Datum", {}, 80}, {"Domaci", {}, 60}, {"Hoste", {}, 60}, {"Nazev", {}, 150}});
        g.resize(800, 600);
        g.setTable(&t);
        benchmark::DoNotOptimize(g.grab());
        g.setCurrentRecord(g.recordCount() - 1);
        g.scrollToBottom();
        benchmark::DoNotOptimize(g.grab());
        if (g.recordCount() != RangeRows || t.field("Kod").asInt() != g.rawText(0, RangeRows).toInt())
            state.SkipWithError("grid not on the last row");
    }
}

void RawRangeWalk(benchmark::State& state)
{
    auto& f = range();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(f.db.handle(),
                           "SELECT Kod, Datum, Domaci, Hoste, Nazev FROM Zapasy WHERE Soutez = ? "
                           "ORDER BY Soutez, Datum, Kod",
                           -1, &st, nullptr);
        sqlite3_bind_int(st, 1, 2);
        qint64 sum = 0;
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += sqlite3_column_int(st, 0) + sqlite3_column_int(st, 2) + sqlite3_column_int(st, 3);
            sum += qint64(sqlite3_column_double(st, 1));
            sum += sqlite3_column_bytes(st, 4);
            ++n;
        }
        sqlite3_finalize(st);
        if (n != RangeRows)
            state.SkipWithError("range walk count");
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

BENCHMARK(PlainFillSort)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GridFillSort)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawRangeWalk)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DataGridOpenToLast)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    numbers();
    range();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\ngrid / plain (targets: fill and sort <= 3.0, data grid open to last row <= 1.0)\n");
    std::printf("  FillSort      %.2f\n", reporter.ratioOf("GridFillSort", "PlainFillSort"));
    std::printf("  DataGridOpen  %.2f\n", reporter.ratioOf("DataGridOpenToLast", "RawRangeWalk"));
    benchmark::Shutdown();
    return 0;
}
