#include <QCoreApplication>
#include "platform/db/Database.h"

#include <gtest/gtest.h>

// Test programs of the floors without widgets: no screen, no dialogs, only Qt Core.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A test that meets another connection's lock fails after a moment, not the program's seconds.
    zdb::Database::setDefaultBusyTimeout(100);
    return RUN_ALL_TESTS();
}
