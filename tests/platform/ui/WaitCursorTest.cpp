// The wait cursor: one override however often it is set, gone after the default.
#include "platform/ui/WaitCursor.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(WaitCursor, SetsOneCursorAndTheDefaultClearsIt)
{
    SetWaitCursor();
    SetWaitCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetDefaultCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
