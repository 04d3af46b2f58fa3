// A coded list into a combo box: the box is emptied first, each item keeps its code.
#include "store/Lookups.h"
#include "ui/common/GridLook.h"

#include <QComboBox>
#include <gtest/gtest.h>

TEST(FillComboBox, ReplacesTheItemsAndKeepsEachCode)
{
    TCodedList seznam;
    seznam.add(QStringLiteral("A"), 5);
    seznam.add(QStringLiteral("C"), 112);
    QComboBox box;
    box.addItem(QStringLiteral("staré"));
    FillComboBox(&box, seznam);
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(1), QStringLiteral("C"));
    EXPECT_EQ(box.itemData(1).toInt(), 112);
    FillComboBox(nullptr, seznam);  // no box: nothing happens
}
