// The most-tipped matches window: its grid with the chosen outcome marked, the kept day range.
#include "domain/tips/ZebrTipuFixture.h"
#include "platform/ui/StringGrid.h"
#include "ui/tips/zebrTipu.h"

#include <QSpinBox>

TEST_F(ZebrTipuTest, WindowShowsCountsAndMarksTheChosenOutcome)
{
    web(dnes + 1, {8, 7, 2, 0, 0, 0});
    TFNejviceTipovane w;
    w.Dni->setValue(3);
    w.NajdiZapasy();
    ASSERT_EQ(w.M->rowCount(), 2);
    EXPECT_EQ(w.M->cells(0, 0), QStringLiteral("Zápas"));
    EXPECT_EQ(w.M->cells(1, 1), QStringLiteral("17"));
    EXPECT_EQ(w.M->cells(2, 1), QStringLiteral("8"));
    GridCell c;
    w.M->onGetCellColor(1, 2, c);
    EXPECT_TRUE(c.font.bold());
    GridCell d;
    w.M->onGetCellColor(1, 3, d);
    EXPECT_FALSE(d.font.bold());
    // Nothing found: the header and one empty row.
    db().exec(QStringLiteral("DELETE FROM TipyWeb"));
    w.NajdiZapasy();
    EXPECT_EQ(w.M->rowCount(), 2);
    EXPECT_TRUE(w.M->cells(0, 1).isEmpty());
}

TEST_F(ZebrTipuTest, DaysAheadAreKeptBetweenRuns)
{
    {
        TFNejviceTipovane w;
        EXPECT_EQ(w.Dni->value(), 7);
        w.Dni->setValue(12);
    }
    TFNejviceTipovane w;
    EXPECT_EQ(w.Dni->value(), 12);
}
