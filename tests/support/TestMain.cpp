#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs headless: windows are built and driven, never shown on a screen.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
