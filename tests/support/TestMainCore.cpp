#include <QCoreApplication>

#include <gtest/gtest.h>

// Test programs of the floors without widgets: no screen, no dialogs, only Qt Core.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
