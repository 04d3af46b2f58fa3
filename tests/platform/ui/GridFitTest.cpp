// Grid columns that follow their texts, a column that takes the room left, captions written
// upwards, text colours kept readable, and windows kept on their screen.
#include "platform/ui/DataGrid.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TForm.h"

#include "platform/db/DbTestSupport.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

int textNeeds(const QFont& f, const QString& t) { return QFontMetrics(f).horizontalAdvance(t) + 6; }

TEST(GridFit, NameColumnGrowsToItsWidestTextAfterAFillAndNeverShrinks)
{
    StringGrid g;
    g.setColCount(3);
    g.setRowCount(3);
    g.setColumnFitsText(1);
    for (int c = 0; c < 3; ++c)
        g.setColWidth(c, 30);
    g.setRowTexts(0, {QStringLiteral("#"), QStringLiteral("Tým"), QStringLiteral("Body")});
    g.setRowTexts(1, {QStringLiteral("1."), QStringLiteral("Borussia Mönchengladbach"), QStringLiteral("61")});
    g.setRowTexts(2, {QStringLiteral("2."), QStringLiteral("Köln"), QStringLiteral("7")});
    (void)g.grab();   // a picture fits a fill the event loop has not seen yet
    EXPECT_EQ(g.colWidth(1), textNeeds(g.font(), QStringLiteral("Borussia Mönchengladbach")));
    EXPECT_EQ(g.colWidth(0), 30);   // not asked to follow its texts
    // Nor is this one, but its caption needs more than it was given.
    EXPECT_EQ(g.colWidth(2), textNeeds(g.cellLook(2, 0).font, QStringLiteral("Body")));

    // Shorter names keep the width; a wider one widens it again.
    g.setCell(1, 1, QStringLiteral("Ulm"));
    QCoreApplication::processEvents();
    EXPECT_EQ(g.colWidth(1), textNeeds(g.font(), QStringLiteral("Borussia Mönchengladbach")));
    g.setCell(1, 2, QStringLiteral("Borussia Mönchengladbach II (Regionalliga)"));
    QCoreApplication::processEvents();
    EXPECT_EQ(g.colWidth(1), textNeeds(g.font(), QStringLiteral("Borussia Mönchengladbach II (Regionalliga)")));
}

TEST(GridFit, StretchColumnTakesTheRoomLeftAndGivesItBack)
{
    StringGrid g;
    g.setColCount(3);
    g.setRowCount(2);
    g.setRowTexts(1, {QStringLiteral("1."), QStringLiteral("Alfa"), QStringLiteral("3")});
    for (int c = 0; c < 3; ++c)
        g.setColWidth(c, 40);
    g.setStretchColumn(1);
    g.resize(500, 200);
    g.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(g.colWidth(0) + g.colWidth(1) + g.colWidth(2), g.viewport()->width());
    g.resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.colWidth(0) + g.colWidth(1) + g.colWidth(2), g.viewport()->width());
    g.resize(60, 200);   // narrower than the columns: the column keeps its own width
    QCoreApplication::processEvents();
    EXPECT_EQ(g.colWidth(1), 40);
}

TEST(GridFit, StretchColumnsShareTheRoomAndAreStoredAtTheirOwnWidths)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("Zondal_Columns.ini"));
    StringGrid g;
    g.setColCount(4);
    g.setRowCount(2);
    g.setRowTexts(1, {QStringLiteral("1."), QStringLiteral("Alfa"), QStringLiteral("-"), QStringLiteral("Beta")});
    const int own[4] = {40, 100, 10, 120};
    for (int c = 0; c < 4; ++c)
        g.setColWidth(c, own[c]);
    g.setColumnsStore(ini, QStringLiteral("Grid"));
    g.setStretchColumns({1, 3});
    g.resize(600, 200);
    g.show();
    QCoreApplication::processEvents();
    const int room = g.viewport()->width() - 270;
    ASSERT_GT(room, 100);
    EXPECT_EQ(g.colWidth(1) + g.colWidth(3), 220 + room);
    EXPECT_LE(std::abs((g.colWidth(1) - 100) - (g.colWidth(3) - 120)), 1);   // shared equally
    EXPECT_EQ(g.colWidth(0), 40);
    EXPECT_EQ(g.colWidth(2), 10);

    // What was lent is not stored: the next grid starts from the columns' own widths.
    g.saveColumns();
    StringGrid h;
    h.setColCount(4);
    h.setColumnsStore(ini, QStringLiteral("Grid"));
    h.loadColumns();
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(h.colWidth(c), own[c]) << c;
}

TEST(GridFit, UpwardCaptionsMakeTheHeaderAsTallAsTheLongestName)
{
    StringGrid g;
    g.setColCount(3);
    g.setRowCount(2);
    g.setFixedCols(1);
    g.setRowTexts(0, {QString(), QStringLiteral("Bayer Leverkusen"), QStringLiteral("Köln")});
    g.setColWidth(1, 30);
    g.setVerticalHeaderText(true);
    g.fitColumns();
    const QFontMetrics fm(g.cellLook(1, 0).font);
    EXPECT_GE(g.horizontalHeader()->height(), fm.horizontalAdvance(QStringLiteral("Bayer Leverkusen")) + 8);
    EXPECT_EQ(g.colWidth(1), 30);
    g.setVerticalHeaderText(false);
    EXPECT_EQ(g.horizontalHeader()->height(), g.defaultRowHeight());
}

TEST(GridFit, ContrastRatioAndReadableTextColours)
{
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    struct Case {
        QColor text;
        QList<QColor> under;
    };
    const Case cases[] = {
        {Qt::white, {QColor(240, 240, 240)}},                      // white on light grey
        {QColor(255, 0, 0), {QColor(192, 192, 192)}},              // red on silver
        {QColor(255, 255, 0), {QColor(0, 255, 255)}},              // yellow on cyan
        {Qt::black, {QColor(51, 51, 51), QColor(102, 102, 102)}},  // black on a dark gradient
    };
    for (const Case& c : cases) {
        const QColor r = ReadableTextColor(c.text, c.under);
        for (const QColor& u : c.under)
            EXPECT_GE(ContrastRatio(r, u), 3.0) << c.text.name().toStdString() << " on " << u.name().toStdString();
    }
    // A text that reads already keeps its colour.
    EXPECT_EQ(ReadableTextColor(QColor(0, 128, 0), {Qt::white}), QColor(0, 128, 0));
}

TEST(GridFit, CellLookNeverPaintsUnreadableText)
{
    StringGrid g;
    g.setColCount(2);
    g.setRowCount(2);
    g.setFixedCols(1);
    g.onGetCellColor = [](int, int, GridCell& c) { c.fontColor = Qt::white; };   // on the light default
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            const GridCell c = g.cellLook(col, row);
            const QColor under = c.gradientFrom.isValid() ? c.gradientFrom : c.background;
            EXPECT_GE(ContrastRatio(c.fontColor, under), 3.0) << col << "," << row;
        }
}

class GridFitDataTest : public DbTest {};

TEST_F(GridFitDataTest, DatesAndNumbersOfADataGridAreNeverCut)
{
    db.ensureTable(matchesDef());
    zdb::Table t(&db, QStringLiteral("Zapasy"));
    t.open();
    addMatch(t, 123456, 1, 1, 2, 45558);   // 23.9.2024
    zdb::Table table;
    table.setDatabase(&db);
    table.setTableName(QStringLiteral("Zapasy"));
    table.open();
    DataGrid g;
    g.setColumns({{QStringLiteral("Kod"), QStringLiteral("Kod"), 10},
                  {QStringLiteral("Datum"), QStringLiteral("Datum"), 10},
                  {QStringLiteral("Poznamka"), QStringLiteral("Poznámka"), 10}});
    g.setTable(&table);
    g.fitColumns();
    EXPECT_GE(g.colWidth(0), textNeeds(g.font(), QStringLiteral("123456")));
    EXPECT_GE(g.colWidth(1), textNeeds(g.font(), g.displayText(1, 1)));
    EXPECT_TRUE(g.displayText(1, 1).startsWith(QStringLiteral("23.")));
    // A free text does not widen its column; its caption does.
    EXPECT_EQ(g.colWidth(2), textNeeds(g.cellLook(2, 0).font, QStringLiteral("Poznámka")));
}

TEST(GridFit, ColumnsGrowToTheirCaptionsButOnesPutOutOfSight)
{
    StringGrid g;
    g.setColCount(4);
    g.setRowCount(2);
    g.setRowTexts(0, {QStringLiteral("Zápasů"), QStringLiteral("Dostali"), QStringLiteral("Klub"), QStringLiteral("Gólů")});
    g.setRowTexts(1, {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("Ulm"), QStringLiteral("2")});
    g.setColWidth(0, 20);
    g.setColWidth(1, 200);
    g.setColWidth(2, 0);
    g.setColWidth(3, 4);
    g.resize(400, 100);
    g.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(g.colWidth(0), textNeeds(g.cellLook(0, 0).font, QStringLiteral("Zápasů")));
    EXPECT_EQ(g.colWidth(1), 200);
    EXPECT_EQ(g.colWidth(2), 0);
    EXPECT_EQ(g.colWidth(3), 4);
    // Narrowed later, it grows back.
    g.setColWidth(0, 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.colWidth(0), textNeeds(g.cellLook(0, 0).font, QStringLiteral("Zápasů")));
    // Captions written upwards need no width.
    g.setVerticalHeaderText(true);
    g.setColWidth(1, 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.colWidth(1), 20);
}

TEST(GridFit, WindowNeverShowsLargerThanItsScreen)
{
    TForm w;
    w.resize(3000, 2000);
    w.move(-500, 900);
    w.Show();
    const QRect area = w.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(w.frameGeometry())) << w.frameGeometry().width() << "x" << w.frameGeometry().height();
    w.Close();
    // A size that fits stays as it was chosen.
    w.resize(400, 300);
    w.Show();
    EXPECT_EQ(w.size(), QSize(400, 300));
    w.Close();
}

// What the opener does right after showing a window (placing it beside another one, say) is
// fitted too, once the event loop comes back; a window the user moves later stays put.
TEST(GridFit, AWindowPlacedRightAfterItsShowStillOpensOnTheScreen)
{
    TForm w;
    w.resize(200, 150);
    w.Show();
    const QRect area = w.screen()->availableGeometry();
    w.move(area.right() + 1, area.top() + 10);   // beside a window as wide as the screen
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(w.frameGeometry())) << w.x() << "," << w.y();
    EXPECT_EQ(w.frameGeometry().right(), area.right());
    // Shown again while it is open, then moved: fitted again.
    w.Show();
    w.move(area.left() - 150, area.bottom() + 40);
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(w.frameGeometry())) << w.x() << "," << w.y();
    w.move(area.right() - 100, area.top() + 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.x(), area.right() - 100);
    w.Close();
}

}  // namespace
