#include <QApplication>
#include "platform/db/Database.h"
#include "platform/web/WebView.h"
#include "support/DialogResponder.h"

#include <gtest/gtest.h>

// Every test program runs headless: windows are built and driven, never shown on a screen.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform reports every window call it cannot honour; that is noise here.
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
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
