/*
 * Exercises the string grid through its own cell calls, through the Qt model and header behind it,
 * and through the callbacks that veto or change what it does. Small tables are loaded by fill, and
 * the tests that reorder rows read a column back as a list. Grid rows count the fixed header row
 * while model rows do not, so grid row 1 is model row 0 as long as one row is fixed. Widths and
 * exports go to temporary directories that are removed with the test.
 */
#include "platform/ui/StringGrid.h"

#include "support/DialogResponder.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

// A grid with a header row and `rows` data rows: column 0 the row name, 1 a number.
void fill(StringGrid& g, const QList<QPair<QString, QString>>& rows)
{
    g.setColCount(2);
    // One row more than the data, for the header: three pairs give a row count of 4.
    g.setRowCount(int(rows.size()) + 1);
    g.setCell(0, 0, QStringLiteral("Tým"));
    g.setCell(1, 0, QStringLiteral("Body"));
    for (int i = 0; i < rows.size(); ++i) {
        g.setCell(0, i + 1, rows[i].first);
        g.setCell(1, i + 1, rows[i].second);
        // Objects number the rows in load order from 100, so after a reorder the number still
        // tells where a row came from; the second pair gets 101.
        g.setObject(0, i + 1, 100 + i);
    }
}

QStringList column(const StringGrid& g, int col)
{
    QStringList out;
    // Starts below the header, so it expects exactly one fixed row.
    for (int r = 1; r < g.rowCount(); ++r)
        out << g.cells(col, r);
    return out;
}

TEST(StringGrid, CellsObjectsAndRowsCountFixedRows)
{
    StringGrid g;
    fill(g, {{"A", "3"}, {"B", "1"}, {"C", "2"}});
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.gridModel()->rowCount(), 3);        // the header row is the view's header
    EXPECT_EQ(g.headerText(1), QStringLiteral("Body"));
    EXPECT_EQ(g.cells(5, 1), QString());             // outside: empty, no crash
    EXPECT_EQ(g.objects(0, 2), 101);

    g.removeRow(1);
    EXPECT_EQ(column(g, 0), QStringList({"B", "C"}));
    EXPECT_EQ(g.objects(0, 1), 101);
    // The new row 1 starts with object 0, not with the 101 that stood there before.
    g.insertRow(1);
    g.setCell(0, 1, QStringLiteral("N"));
    EXPECT_EQ(column(g, 0), QStringList({"N", "B", "C"}));
    EXPECT_EQ(g.objects(0, 1), 0);
    // The arguments are from and to: C leaves row 3 for row 1 and takes its object 102 along,
    // while N and B move down one. The exchange below swaps rows 1 and 3 and leaves N between
    // them.
    g.moveRow(3, 1);
    EXPECT_EQ(column(g, 0), QStringList({"C", "N", "B"}));
    EXPECT_EQ(g.objects(0, 1), 102);
    g.exchangeRows(1, 3);
    EXPECT_EQ(column(g, 0), QStringList({"B", "N", "C"}));

    g.setFixedRows(0);   // row 0 becomes an ordinary row
    EXPECT_EQ(g.gridModel()->rowCount(), 4);
    EXPECT_TRUE(g.horizontalHeader()->isHidden());
}

TEST(StringGrid, HeaderClickSortsAndObjectsTravel)
{
    StringGrid g;
    // As text "10" would come before "9", so the expected order also proves a numeric comparison;
    // "x" is no number and goes last.
    fill(g, {{"A", "10"}, {"B", "9"}, {"C", "x"}, {"D", "9"}});
    g.setCurrentCell(0, 1);   // row "A"
    g.sortByColumn(1, GridSortDirection::Ascending);
    EXPECT_EQ(column(g, 0), QStringList({"B", "D", "A", "C"}));   // numbers first, ties stay
    EXPECT_EQ(g.objects(0, 1), 101);
    EXPECT_EQ(g.objects(0, 3), 100);
    EXPECT_EQ(g.row(), 3);   // the current row follows its row
    EXPECT_EQ(g.cells(1, 0), QStringLiteral("Body"));   // the header stays

    g.sortByColumn(1, GridSortDirection::Descending);
    // Not the ascending list read backwards, which would put D before B: the two nines stay in the
    // order they had.
    EXPECT_EQ(column(g, 0), QStringList({"C", "A", "B", "D"}));   // ties keep their order

    // Hooks: a column that may not sort, and a custom comparison by text length.
    g.onCanSort = [](int col, bool& can) { can = col != 0; };
    // With the length comparison "x" ties with the nines and keeps its place ahead of them; the
    // numeric order would put it last.
    g.onGetFormat = [](int, GridSortFormat& f) { f = GridSortFormat::Custom; };
    g.onCustomCompare = [](const QString& a, const QString& b, int& r) { r = int(a.size()) - int(b.size()); };
    int clicks = 0;
    g.onClickSort = [&](int, GridSortDirection&) { ++clicks; };
    // Emitting the header's signal stands for a mouse click. The veto comes first, so the refused
    // column neither moves a row nor reaches onClickSort.
    g.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(column(g, 0), QStringList({"C", "A", "B", "D"}));
    EXPECT_EQ(clicks, 0);
    g.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicks, 1);
    // Shortest first, although the last sort of this column was descending, so the click sorted it
    // ascending.
    EXPECT_EQ(column(g, 1), QStringList({"x", "9", "9", "10"}));
}

TEST(StringGrid, SelectCellVetoAndSelectedRows)
{
    StringGrid g;
    fill(g, {{"A", "1"}, {"B", "2"}, {"C", "3"}});
    g.setRowSelect(true);
    g.setMultiSelect(true);
    // Only row 2 is refused; the failed call returns false and leaves row 1 current.
    g.onSelectCell = [](int, int row, bool& can) { can = row != 2; };
    EXPECT_TRUE(g.setCurrentCell(1, 1));
    EXPECT_FALSE(g.setCurrentCell(1, 2));
    EXPECT_EQ(g.row(), 1);
    // Adds to the selection instead of replacing it, so row 1 stays selected from setCurrentCell.
    g.selectRow(3);
    EXPECT_EQ(g.selectedRows(), QList<int>({1, 3}));
    EXPECT_TRUE(g.isRowSelected(3));
    EXPECT_FALSE(g.isRowSelected(2));
    g.copySelectionToClipboard();
    // Cells are joined by tabs and rows by a line feed, with none after the last row; the header
    // and the unselected row 2 are left out.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A\t1\nC\t3"));
}

TEST(StringGrid, HooksRunOnlyForPaintedRows)
{
    StringGrid g;
    g.setColCount(4);
    g.beginUpdate();
    g.setRowCount(50001);
    for (int r = 1; r <= 50000; ++r)
        for (int c = 0; c < 4; ++c)
            g.setCell(c, r, QString::number(r * 10 + c));
    g.endUpdate();
    // The fixed size bounds how many rows fit into view; the limit of 30 below leaves some slack,
    // yet a pass over all 50000 would break it at once.
    g.resize(400, 300);
    std::set<int> colourRows, textRows;
    int drawn = 0;
    g.onGetCellColor = [&](int row, int, GridCell& c) {
        colourRows.insert(row);
        if (row == 2)
            c.background = Qt::red;
    };
    g.onGetDisplText = [&](int, int row, QString&) { textRows.insert(row); };
    g.onDrawCell = [&](QPainter&, int, int, const QRect&, const GridCellState&) { ++drawn; };
    const QImage shot = g.grab().toImage();
    EXPECT_TRUE(colourRows.count(0));
    EXPECT_FALSE(colourRows.empty());
    // The set is ordered, so its last element is the lowest row on screen.
    EXPECT_LT(*colourRows.rbegin(), 30);     // only the rows in view
    EXPECT_LT(textRows.size(), 30u);
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 30 * 4);

    // Scrolled to the end, the last rows are painted and nothing in between.
    colourRows.clear();
    g.scrollToBottom();
    g.grab();
    colourRows.erase(0);   // the header row is painted too
    EXPECT_TRUE(colourRows.count(50000));
    // The first element is the topmost data row painted; a leftover header row 0 would fail here.
    EXPECT_GT(*colourRows.begin(), 49900);
}

TEST(StringGrid, ColumnWidthsRoundTripWithHiddenColumns)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Zondal_Columns.ini"));
    {
        StringGrid g;
        g.setColCount(4);
        g.setColumnsStore(ini, QStringLiteral("Coupons"));
        g.setColWidth(1, 77);
        g.setColWidth(2, 55);
        g.hideColumn(2);
        g.saveColumns();
        EXPECT_TRUE(g.isColumnHiddenAt(2));
    }
    StringGrid h;
    h.setColCount(4);
    // Column 2 is hidden while the widths are loaded, yet unhiding it gives 55, the width it had
    // before the first grid hid it.
    h.hideColumn(2);
    h.setColumnsStore(ini, QStringLiteral("Coupons"));
    h.loadColumns();
    EXPECT_EQ(h.colWidth(1), 77);
    EXPECT_TRUE(h.isColumnHiddenAt(2));
    h.unhideColumn(2);
    EXPECT_EQ(h.colWidth(2), 55);

    // A garbled or missing file keeps the design widths.
    QFile f(ini);
    // Opening for writing truncates the file, so the saved 77 and 55 are gone. Neither "abc" nor
    // -5 is a usable width, and columns 1 and 3 keep their 40 and 41.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Coupons]\nCol1=abc\nCol3=-5\n\x01\x02garbage");
    f.close();
    StringGrid d;
    d.setColCount(4);
    d.setColWidth(1, 40);
    d.setColWidth(3, 41);
    d.setColumnsStore(ini, QStringLiteral("Coupons"));
    d.loadColumns();
    EXPECT_EQ(d.colWidth(1), 40);
    EXPECT_EQ(d.colWidth(3), 41);
    d.setColumnsStore(dir.filePath(QStringLiteral("none.ini")), QStringLiteral("X"));
    d.loadColumns();
    EXPECT_EQ(d.colWidth(1), 40);
}

TEST(StringGrid, CsvQuotesAndHtmlEscapes)
{
    QTemporaryDir dir;
    StringGrid g;
    fill(g, {{QStringLiteral("Řekl \"ano\"; pak"), "1"}, {"B", "2"}});
    // A hidden column is left out of both exports, so each CSV line has a single field and "Body"
    // must not turn up in the HTML.
    g.hideColumn(1);
    const QString csv = dir.filePath(QStringLiteral("a.csv"));
    ASSERT_TRUE(g.saveAsCsv(csv));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));   // UTF-8 that spreadsheets recognise
    // The quotes and the semicolon force the field into quotes, with the inner ones doubled; B
    // needs none. The first three bytes, the byte order mark, are skipped.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), QStringLiteral("Tým\r\n\"Řekl \"\"ano\"\"; pak\"\r\nB\r\n"));

    const QString html = dir.filePath(QStringLiteral("a.html"));
    ASSERT_TRUE(g.saveAsHtml(html, QStringLiteral("Tabulka")));
    QFile h(html);
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(h.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<th>Tým</th>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<td>Řekl &quot;ano&quot;; pak</td>")));
    EXPECT_FALSE(text.contains(QStringLiteral("Body")));

    DialogResponder responder;
    // Set before the save, because the message comes up inside the call.
    responder.expectMessage(QStringLiteral("nelze zapsat"));
    EXPECT_FALSE(g.saveAsCsv(QStringLiteral("/proc/no/such/folder/a.csv")));
    responder.verify();
}

TEST(StringGrid, EditingWritesTheCell)
{
    StringGrid g;
    fill(g, {{"A", "1"}});
    QString edited;
    g.onCellEdited = [&](int col, int row, const QString& t) { edited = QStringLiteral("%1,%2=%3").arg(col).arg(row).arg(t); };
    // The model takes row, then column, and does not count the header, so index(0, 1) is the
    // grid's cell in column 1, row 1.
    const QModelIndex idx = g.gridModel()->index(0, 1);
    EXPECT_FALSE(g.gridModel()->flags(idx).testFlag(Qt::ItemIsEditable));
    g.setEditable(true);
    // Narrows what setEditable allowed: column 1 stays editable and column 0 does not.
    g.onCanEditCell = [](int col, int, bool& can) { can = col == 1; };
    EXPECT_TRUE(g.gridModel()->flags(idx).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(g.gridModel()->flags(g.gridModel()->index(0, 0)).testFlag(Qt::ItemIsEditable));
    g.gridModel()->setData(idx, QStringLiteral("7"), Qt::EditRole);
    EXPECT_EQ(g.cells(1, 1), QStringLiteral("7"));
    EXPECT_EQ(edited, QStringLiteral("1,1=7"));
}

}  // namespace
