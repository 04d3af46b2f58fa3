// Grids beside plain code in the same run:
// - 100,000 rows x 12 columns filled into a StringGrid and sorted by "N3,S1", against the
//   same rows built in plain vectors, keys computed once and std::stable_sort;
// - a DataGrid over a 200,000-row range opened, the texts of its first screen read, then its
//   last row made current and the texts of the last screen read, against raw sqlite3 reading
//   the range's row count and the same two screens' columns into the same texts; and the same
//   with both screens painted, for information.
// Both sides' results are compared before any ratio is printed.
#include "BenchRatio.h"
#include "platform/text/Text.h"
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

// Data rows only. The grid has one more row, its header at index 0, so its data rows are numbered
// from 1 to GridRows.
constexpr int GridRows = 100000;
constexpr int GridCols = 12;
constexpr int RangeRows = 200000;

const QStringList& names()
{
    static const QStringList list = [] {
        const QStringList stems{"Sparta", "Slavia", "Baník", "Žilina", "Čáslav", "Řepy", "Olomouc", "Ústí",
                                "Zlín", "Příbram", "Jablonec", "Teplice", "Brno", "Plzeň", "Ostrava", "Kladno"};
        QStringList out;
        // The running number makes all 600 names distinct, while the 16 repeated stems with Czech
        // letters give the text key real work.
        for (int i = 0; i < 600; ++i)
            out << QStringLiteral("%1 %2").arg(stems[i % stems.size()]).arg(i);
        return out;
    }();
    return list;
}

// The text of a cell; row r, column c, the same for the grid and the plain rows.
QString cellText(int r, int c, const std::vector<int>& numbers)
{
    // Columns 1 and 3 are the sort keys. About 50 rows share each number in column 3, so the name
    // in column 1 often decides. Column 0 keeps the original row number, from which both sides
    // later check the order.
    switch (c) {
    case 0: return QString::number(r);
    case 1: return names()[r % names().size()];
    case 3: return QString::number(numbers[size_t(r)]);
    default: return QStringLiteral("c%1-%2").arg(c).arg(r % 97);
    }
}

const std::vector<int>& numbers()
{
    // The fixed seed and the single shared vector give both sides the same keys. There is one
    // element more than data rows because the vector is indexed by the grid's row number; element
    // 0 belongs to the header and goes unused.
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
        // Sorting starts at row 1 so that the header row stays in place.
        s.StartIndex = 1;
        s.EndIndex = GridRows;
        s.SortIndex = QStringLiteral("N3,S1");
        if (!s.Execute())
            benchFail("the grid's sort failed");
        // Weighting each original row number by its new position makes the sum depend on the
        // order: 1, 2, 3 gives 14, but 2, 1, 3 gives 13. The sum can reach about 3.3e14, which
        // needs 64 bits and still fits a double exactly. Rows equal in both keys count too, so
        // both sides have to leave them in their original order.
        long long order = 0;
        for (int r = 1; r <= GridRows; ++r)
            order += (long long)r * g.cells(0, r).toInt();
        benchAgree("FillSort order", double(order));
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
        // The keys are worked out once per row, so the comparisons below don't convert text again.
        std::vector<int> numKey(GridRows);
        std::vector<std::string> textKey(GridRows);
        for (int i = 0; i < GridRows; ++i) {
            numKey[size_t(i)] = rows[size_t(i)][3].toInt();
            textKey[size_t(i)] = TextSortKey(rows[size_t(i)][1]);
        }
        // Indexes are sorted instead of the rows, which spares moving twelve strings at each step
        // of the sort.
        std::vector<int> order(GridRows);
        std::iota(order.begin(), order.end(), 0);
        // The number decides first and the name's key breaks ties. Stability keeps rows equal in
        // both in their original order, which the check sum relies on.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (numKey[size_t(a)] != numKey[size_t(b)])
                return numKey[size_t(a)] < numKey[size_t(b)];
            return textKey[size_t(a)] < textKey[size_t(b)];
        });
        std::vector<std::array<QString, GridCols>> sorted;
        sorted.reserve(rows.size());
        // Each index occurs once in the order, so each row is moved out exactly once. After this
        // loop the strings in rows must not be read.
        for (int i : order)
            sorted.push_back(std::move(rows[size_t(i)]));
        // The same sum as in GridFillSort, also taken inside the timed loop, so both sides pay for
        // it.
        long long check = 0;
        for (int r = 1; r <= GridRows; ++r)
            check += (long long)r * sorted[size_t(r - 1)][0].toInt();
        benchAgree("FillSort order", double(check));
    }
}

struct RangeFixture {
    // Declared before the database on purpose: members are destroyed in reverse order, so the
    // database goes first and the folder is removed after it.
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
        // Both sides read the range in this index's order. Its first field picks the competition
        // and its second sorts the matches within it.
        d.indexes = {{"ISoutez", {"Soutez", "Datum"}}};
        db.ensureTable(d);
        std::mt19937 rng(42);
        std::uniform_int_distribution<int> day(40000, 45000);
        zdb::Transaction tx(db);
        sqlite3_stmt* st = nullptr;
        // The table has a hidden row id column besides its six fields: the fields are named.
        const char* insert = "INSERT INTO Zapasy (Kod, Soutez, Domaci, Hoste, Datum, Nazev) VALUES (?,?,?,?,?,?)";
        if (sqlite3_prepare_v2(db.handle(), insert, -1, &st, nullptr) != SQLITE_OK)
            benchFail("%s: %s", insert, sqlite3_errmsg(db.handle()));
        // The range (competition 2) between rows of other competitions.
        const int total = RangeRows + 100000;
        for (int i = 1; i <= total; ++i) {
            // Rows 1 to 50000 get competition 1, rows 50001 to 250000 competition 2 and the last
            // 50000 competition 3. The range therefore has neighbours on both sides, and its ends
            // are not the ends of the table.
            const int soutez = i <= 50000 ? 1 : i <= 50000 + RangeRows ? 2 : 3;
            const std::string name = "Tym " + std::to_string(i % 5000);
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_int(st, 2, soutez);
            sqlite3_bind_int(st, 3, i % 5000);
            sqlite3_bind_int(st, 4, (i + 7) % 5000);
            // The fraction grows with i and stays below 1, so two matches on the same random day
            // still differ in time. With no equal dates the order within a competition is unique,
            // and both sides must end on the same last row.
            sqlite3_bind_double(st, 5, day(rng) + i / double(total + 1));
            // SQLite copies the text here, because the binding outlives name, which is gone at the
            // end of each pass.
            sqlite3_bind_text(st, 6, name.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) != SQLITE_DONE)
                benchFail("%s: %s", insert, sqlite3_errmsg(db.handle()));
            // The statement has to be reset before it can take new values for the next row.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        tx.commit();
        benchRows(db.handle(), "SELECT count(*) FROM Zapasy", total, total);
        benchRows(db.handle(), "SELECT count(*) FROM Zapasy WHERE Soutez = 2", RangeRows, RangeRows);
    }
};

RangeFixture& range()
{
    static RangeFixture f;
    return f;
}

// Integer division gives 27 rows. The raw queries use the same number as their limit, so both
// sides read equally many rows.
constexpr int ScreenRows = 600 / 22;  // rows of 22 pixels in a 600-pixel grid, header aside
DataGridColumn shown(const char* field, int width)
{
    DataGridColumn c;
    c.field = QString::fromLatin1(field);
    c.width = width;
    return c;
}

// Kod has to stay first, since addScreen and the last-row check read the code from column 0. The
// raw queries list the same fields in the same order, and a column added here must be added there
// too.
const QList<DataGridColumn> ShownColumns{shown("Kod", 60), shown("Datum", 80), shown("Domaci", 60),
                                         shown("Hoste", 60), shown("Nazev", 150)};

// Sum of the text lengths and of the codes of the grid's rows [from, to) (1-based grid rows).
void addScreen(const DataGrid& g, int from, int to, long long& sum)
{
    for (int r = from; r < to; ++r) {
        // The code shows that the right rows were read, and the lengths below that their texts
        // came out alike. The sum is only added to; the caller sets it to zero.
        sum += g.rawText(0, r).toInt();
        for (int c = 0; c < ShownColumns.size(); ++c)
            sum += g.rawText(c, r).size();
    }
}

void dataGridOpen(benchmark::State& state, bool paint)
{
    auto& f = range();
    long long sum = 0;
    int last = 0;
    for (auto _ : state) {
        // The table is declared before the grid that points to it, so the grid is destroyed first
        // at the end of each pass.
        zdb::Table t(&f.db, QStringLiteral("Zapasy"));
        t.setIndexName(QStringLiteral("ISoutez"));
        t.open();
        // Only the index's first field is bounded, so the range takes in competition 2 with all
        // its dates.
        t.setRange({2}, {2});
        t.first();
        DataGrid g;
        g.setColumns(ShownColumns);
        g.resize(800, 600);
        g.setTable(&t);
        // Each pass starts from zero, so the value compared after the loop is that of a single
        // pass, however many there were.
        sum = 0;
        if (paint)
            benchmark::DoNotOptimize(g.grab());
        addScreen(g, 1, 1 + ScreenRows, sum);
        const int n = g.recordCount();
        // Records count from 0 and grid rows from 1, so record n - 1 is grid row n.
        g.setCurrentRecord(n - 1);
        g.scrollToBottom();
        if (paint)
            benchmark::DoNotOptimize(g.grab());
        // The end is exclusive: with n = 200000 this reads rows 199974 to 200000, which is 27
        // rows.
        addScreen(g, n + 1 - ScreenRows, n + 1, sum);
        last = t.field("Kod").asInt();
        // Making the grid's last record current must also have moved the table, so the table's
        // code has to match the text in the grid's last row.
        if (n != RangeRows || last != g.rawText(0, RangeRows).toInt())
            benchFail("the grid is not on its last row");
    }
    benchAgree("DataGridOpen rows", RangeRows);
    benchAgree("DataGridOpen screens", double(sum));
    benchAgree("DataGridOpen last", last);
}

void DataGridOpenToLast(benchmark::State& state) { dataGridOpen(state, false); }
void DataGridPaintToLast(benchmark::State& state) { dataGridOpen(state, true); }

// The row count of the range, its first screen and its last screen (ending on the last row),
// the same columns turned into the same texts.
void RawScreens(benchmark::State& state)
{
    auto& f = range();
    long long sum = 0;
    int last = 0, rows = 0;
    // Parameter 1 is the competition, the same one the grid's range selects, and parameter 2 the
    // number of rows on a screen. The caller finalizes the statement.
    auto prepare = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(f.db.handle(), sql, -1, &st, nullptr) != SQLITE_OK)
            benchFail("%s: %s", sql, sqlite3_errmsg(f.db.handle()));
        sqlite3_bind_int(st, 1, 2);
        sqlite3_bind_int(st, 2, ScreenRows);
        return st;
    };
    for (auto _ : state) {
        sum = 0;
        sqlite3_stmt* count = prepare("SELECT count(*) FROM Zapasy WHERE Soutez = ?");
        sqlite3_step(count);
        rows = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
        // The second query takes the 27 highest rows by reading backwards, then turns them round,
        // so that its final row is the last of the range. Soutez is selected inside only because
        // the outer ordering needs it, and it comes last so that the first five columns match
        // those of the first query.
        for (const char* sql : {"SELECT Kod, Datum, Domaci, Hoste, Nazev FROM Zapasy WHERE Soutez = ?1"
                                " ORDER BY Soutez, Datum, Kod LIMIT ?2",
                                "SELECT * FROM (SELECT Kod, Datum, Domaci, Hoste, Nazev, Soutez FROM Zapasy WHERE"
                                " Soutez = ?1 ORDER BY Soutez DESC, Datum DESC, Kod DESC LIMIT ?2)"
                                " ORDER BY Soutez, Datum, Kod"}) {
            sqlite3_stmt* st = prepare(sql);
            while (sqlite3_step(st) == SQLITE_ROW) {
                // Overwritten by every row, so after both queries it holds the code of the range's
                // last row.
                last = sqlite3_column_int(st, 0);
                // The values become text as they do in the grid, so that this work is timed on
                // both sides and the lengths can be compared.
                const QString texts[5] = {
                    QString::number(last), ztext::formatDate(sqlite3_column_double(st, 1)),
                    QString::number(sqlite3_column_int(st, 2)), QString::number(sqlite3_column_int(st, 3)),
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)),
                                      sqlite3_column_bytes(st, 4))};
                sum += last;
                for (const QString& t : texts)
                    sum += t.size();
            }
            sqlite3_finalize(st);
        }
    }
    // The labels are the same as in dataGridOpen, so that the two sides' values are matched with
    // each other.
    benchAgree("DataGridOpen rows", rows);
    benchAgree("DataGridOpen screens", double(sum));
    benchAgree("DataGridOpen last", last);
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads these variables while the application object is being created, so they have to be
    // set before it. The offscreen platform lets the grids be painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // Building the shared numbers and the 300,000-row table here keeps their cost out of the first
    // benchmark that uses them.
    numbers();
    range();
    suite.add("PlainFillSort", PlainFillSort).add("GridFillSort", GridFillSort);
    suite.add("RawScreens", RawScreens, 5).add("DataGridOpenToLast", DataGridOpenToLast, 5);
    suite.add("DataGridPaintToLast", DataGridPaintToLast, 5);
    suite.ratio("FillSort", "GridFillSort", "PlainFillSort", 3.0);
    suite.ratio("DataGridOpen", "DataGridOpenToLast", "RawScreens");
    suite.ratio("DataGridOpenPainted", "DataGridPaintToLast", "RawScreens");
    return suite.run(argc, argv);
}
