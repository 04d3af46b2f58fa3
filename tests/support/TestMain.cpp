#include <QApplication>
#include "platform/db/Database.h"
#include "platform/web/WebView.h"
#include "support/DialogResponder.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

// Every test program runs headless: windows are built and driven, never shown on a screen.
// The screen is the laptop screen windows must fit: 1280 x 800 pixels at 96 dots per inch.
int main(int argc, char** argv)
{
    QTemporaryFile screens;
    if (screens.open()) {
        screens.write(R"({"screens": [{"name": "Test", "x": 0, "y": 0, "width": 1280, "height": 800,)"
                      R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The offscreen platform reports every window call it cannot honour; that is noise here.
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    // No test reaches the update service: its address is a closed port of this machine.
    qputenv("ZONDAL_UPDATE_SERVICE", "127.0.0.1:9/aktualizace");
    // Tests may run as root, where the browser engine refuses its sandbox.
    zweb::prepareApplication(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A dialog no test expected fails that test instead of blocking the program.
    installDialogGuard();
    // A test that meets another connection's lock fails after a moment, not the program's seconds.
    zdb::Database::setDefaultBusyTimeout(100);
    return RUN_ALL_TESTS();
}
