/*
 * Checks how TSortAStringGridPlumo sorts a range of grid rows by a list of keys such as "N1,S0",
 * where the letter picks the comparison (N number, S text, D date) and the digit the column. A
 * test fills a StringGrid, points the sorter at it, sets range, keys and direction, calls Execute
 * and reads a column back as one list. The sorter keeps its settings between calls, so later steps
 * set just what differs. Failures show in two ways: a setting error returns false with ErrorCode
 * and ErrorText, while a key that can't be converted throws EConvertError.
 */
#include "ui/common/SASGVl.h"

#include "platform/ui/StringGrid.h"
#include "support/DialogResponder.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A grid without a header: rows as given, object = original row number.
std::unique_ptr<StringGrid> grid(const QList<QStringList>& rows)
{
    auto g = std::make_unique<StringGrid>();
    // With no fixed rows or columns the data starts at row 0, so range indexes match the rows as
    // given.
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setColCount(3);
    g->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        g->setRowTexts(r, rows[r]);
        g->setObject(0, r, r);
    }
    return g;
}

QStringList col(const StringGrid& g, int c)
{
    QStringList out;
    for (int r = 0; r < g.rowCount(); ++r)
        out << g.cells(c, r);
    return out;
}

TEST(SASGVl, NumbersDashLastAndDescendingReverse)
{
    // Ascending, text that is no number goes first and a dash last. The numbers compare by value;
    // as text, "12" would come before "7".
    auto g = grid({{"a", "12"}, {"b", "-"}, {"c", "7"}, {"d", "abc"}});
    TSortAStringGridPlumo s;
    s.GridToSort = g.get();
    s.StartIndex = 0;
    s.EndIndex = 3;
    s.SortIndex = QStringLiteral("N1");
    ASSERT_TRUE(s.Execute());
    EXPECT_EQ(s.ErrorCode, 0);
    EXPECT_EQ(s.ErrorText, QStringLiteral("Ok"));
    EXPECT_EQ(col(*g, 1), QStringList({"abc", "7", "12", "-"}));
    EXPECT_EQ(g->objects(0, 0), 3);   // objects travel with their rows
    s.SortDirection = TSortAStringGridPlumo::stDescending;
    ASSERT_TRUE(s.Execute());
    EXPECT_EQ(col(*g, 1), QStringList({"-", "12", "7", "abc"}));
    EXPECT_EQ(g->objects(0, 0), 1);
}

// The direction turns number keys round, while text keys run from A either way.
TEST(SASGVl, TextKeysEndAscendingAndTiesKeepOrder)
{
    auto g = grid({{"Cyril", "5"}, {"adam", "3"}, {"Bára", "5"}, {"Adam", "3"}, {"čestmír", "5"}});
    TSortAStringGridPlumo s;
    s.GridToSort = g.get();
    s.EndIndex = 4;
    s.SortIndex = QStringLiteral("N1,S0");
    s.SortDirection = TSortAStringGridPlumo::stDescending;
    ASSERT_TRUE(s.Execute());
    // Numbers from the highest, equal numbers by name from A in Czech order with case.
    EXPECT_EQ(col(*g, 0), QStringList({"Bára", "Cyril", "čestmír", "adam", "Adam"}));

    s.SortIndex = QStringLiteral("S0");
    ASSERT_TRUE(s.Execute());
    const QStringList descending = col(*g, 0);
    s.SortDirection = TSortAStringGridPlumo::stAscending;
    ASSERT_TRUE(s.Execute());
    EXPECT_EQ(col(*g, 0), descending);

    // Equal keys keep their order, in both directions.
    auto t = grid({{"x", "1"}, {"y", "1"}, {"z", "1"}});
    s.GridToSort = t.get();
    s.EndIndex = 2;
    s.SortIndex = QStringLiteral("N1");
    // Descending can't simply be the ascending result reversed, as x, y, z would then come back as
    // z, y, x.
    for (auto dir : {TSortAStringGridPlumo::stAscending, TSortAStringGridPlumo::stDescending}) {
        s.SortDirection = dir;
        ASSERT_TRUE(s.Execute());
        EXPECT_EQ(col(*t, 0), QStringList({"x", "y", "z"}));
    }
}

TEST(SASGVl, ErrorCodesLeaveTheGridAlone)
{
    auto g = grid({{"b"}, {"a"}, {"c"}});
    TSortAStringGridPlumo s;
    EXPECT_FALSE(s.Execute());
    EXPECT_EQ(s.ErrorCode, 1);
    s.GridToSort = g.get();
    // Three rows have indexes 0 to 2, so an end of 3 is out of range. A range of one row (1, 1) is
    // refused just like a reversed one.
    const struct { int start, end; const char* index; int code; } cases[] = {
        {2, 1, "S0", 2}, {1, 1, "S0", 2}, {-1, 2, "S0", 3}, {0, 3, "S0", 5}, {0, 2, "", 6},
    };
    for (const auto& c : cases) {
        s.StartIndex = c.start;
        s.EndIndex = c.end;
        s.SortIndex = QString::fromLatin1(c.index);
        EXPECT_FALSE(s.Execute());
        EXPECT_EQ(s.ErrorCode, c.code) << c.start << " " << c.end;
        EXPECT_EQ(s.ErrorText, TSortAStringGridPlumo::errorText(c.code));
    }
    EXPECT_EQ(col(*g, 0), QStringList({"b", "a", "c"}));

    DialogResponder responder;
    responder.expectMessage(QStringLiteral("StartIndex is greater or equal to EndIndex"));
    s.ShowMessageOnError = true;
    s.StartIndex = 2;
    s.EndIndex = 1;
    EXPECT_FALSE(s.Execute());
    responder.verify();
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages()[0].type, mtError);

    // The removed grid is forgotten.
    g.reset();
    // The range is still 2 to 1, which gives code 2 by itself, so code 1 below also shows that the
    // grid is checked before the range.
    s.ShowMessageOnError = false;
    EXPECT_FALSE(s.Execute());
    EXPECT_EQ(s.ErrorCode, 1);
}

TEST(SASGVl, BadDateOrColumnRaisesBeforeAnyRowMoves)
{
    auto g = grid({{"b", "3.1.2024"}, {"a", "1.1.2024"}, {"c", "zítra"}, {"d", "2.1.2024"}});
    TSortAStringGridPlumo s;
    s.GridToSort = g.get();
    s.EndIndex = 3;
    s.SortIndex = QStringLiteral("S0,D1");   // the text key alone would move rows
    // Row c holds a word where a date is needed. The keys have to be read for the whole range
    // before a row is moved, or S0 would leave the grid partly sorted.
    EXPECT_THROW(s.Execute(), EConvertError);
    EXPECT_EQ(col(*g, 0), QStringList({"b", "a", "c", "d"}));
    s.SortIndex = QStringLiteral("Nx");
    EXPECT_THROW(s.Execute(), EConvertError);

    // With a readable date the order is by day: 31.12.2023 comes first, though as text it would
    // follow 3.1.2024.
    g->setCell(1, 2, QStringLiteral("31.12.2023"));
    s.SortIndex = QStringLiteral("D1");
    ASSERT_TRUE(s.Execute());
    EXPECT_EQ(col(*g, 0), QStringList({"c", "a", "d", "b"}));
}

TEST(SASGVl, SeventyThousandRows)
{
    StringGrid g;
    g.setFixedRows(1);
    g.setColCount(2);
    const int n = 70000;
    g.beginUpdate();
    g.setRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
        // 7919 is a prime that doesn't divide 70000, so the remainders take each value from 0 to
        // 69999 once: row 1 gets 7919, row 70000 gets 0. The largest product, 554330000, still
        // fits in an int.
        g.setCell(0, r, QString::number((r * 7919) % n));
        g.setObject(0, r, r);
    }
    g.endUpdate();
    TSortAStringGridPlumo s;
    s.GridToSort = &g;
    // Row 0 is the fixed header and stays out of the range; the last data row has index n because
    // the grid has n + 1 rows.
    s.StartIndex = 1;
    s.EndIndex = n;
    s.SortIndex = QStringLiteral("N0");
    ASSERT_TRUE(s.Execute());
    for (int r = 1; r <= n; ++r) {
        ASSERT_EQ(g.cells(0, r).toInt(), r - 1);
        // Working the key out again from the stored original row number shows that the object
        // stayed with its own cell.
        ASSERT_EQ((g.objects(0, r) * 7919) % n, r - 1);
    }
}

}  // namespace
