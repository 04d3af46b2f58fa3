/*
 * Starts the program through ProgramStart over a temporary folder holding a test database, then
 * checks the four global window pointers during the main window's life and after it. The test
 * saves process-wide state first (session folders and settings, help hook, current directory) and
 * puts it back at the end. The inner block ends the life of the main window and the start object
 * before the pointers are expected to be null.
 */
#include "ui/shell/FDiar.h"
#include "store/Session.h"
#include "ui/shell/Hints.h"
#include "ui/shell/Napoveda.h"
#include "store/Nastaveni.h"
#include "ui/shell/OProgr.h"
#include "ui/shell/Okna.h"
#include "ui/shell/PoznDiar.h"
#include "ui/shell/SOken.h"
#include "app/Start.h"
#include "app/Uvodni.h"

#include "ui/FormRegistry.h"
#include "platform/web/WebView.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The normal start makes the shell's small windows with the main window; none is shown and
// each works unshown.
TEST(MalaOknaStartTest, NormalStartMakesTheSmallWindowsUnshown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Restored by position below: 0 program folder, 1 data folder, 2 configuration file, 3 current
    // directory.
    const QStringList saved{Ses().Folders.Program, Ses().Folders.Data, Ses().Folders.ConfigFile, QDir::currentPath()};
    const TNastaveni savedSettings = Ses().Settings;
    const zui::HelpHook savedHook = zui::setHelpHook({});
    zweb::setEngineEnabled(false);
    DialogResponder responder;
    InstallTestDatabase(dir.path() + QStringLiteral("/Data"), dir.path() + QStringLiteral("/TIKETY"));
    {
        ProgramStart start(dir.path());
        ASSERT_EQ(start.Prepare(), ProgramStart::Outcome::NormalStart);
        std::unique_ptr<TUvod> uvod = start.CreateMainWindow();
        ASSERT_TRUE(uvod);
        // Fatal on failure, because the code below dereferences these pointers.
        ASSERT_TRUE(AboutBox && SeznamOken && Napoveda && SezOken);
        for (QWidget* w : {static_cast<QWidget*>(AboutBox), static_cast<QWidget*>(SeznamOken),
                           static_cast<QWidget*>(Napoveda), static_cast<QWidget*>(SezOken)})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_TRUE(FormFactoryRegistered(DiarFormNumber));
        EXPECT_TRUE(FormFactoryRegistered(DiarPoznamkaFormNumber));
        EXPECT_TRUE(FormFactoryRegistered(FHintsFormNumber));

        SeznamOken->Nacti();
        SezOken->Nacti();
        // The help hook reaches the help window: no index yet, so the topic is not found.
        responder.expectMessage(QStringLiteral("Téma nápovědy nebylo nalezeno !"));
        EXPECT_TRUE(zui::requestHelp(12));
        responder.verify();
        EXPECT_FALSE(UkazPoznamkuDiare());   // an empty diary shows no note
        // Destroyed while `start` still exists; the null checks after the block depend on this.
        uvod.reset();
    }
    EXPECT_EQ(AboutBox, nullptr);
    EXPECT_EQ(Napoveda, nullptr);
    EXPECT_EQ(SeznamOken, nullptr);
    EXPECT_EQ(SezOken, nullptr);
    zweb::setEngineEnabled(true);
    zui::setHelpHook(savedHook);
    Ses().Settings = savedSettings;
    // Leaves the temporary folder's lifetime behind: `dir` deletes that folder when the test
    // function returns.
    QDir::setCurrent(saved[3]);
    Ses().Folders.Program = saved[0];
    Ses().Folders.SetDataFolder(saved[1]);
    // Assigned after SetDataFolder, so the saved path stands whatever that call sets.
    Ses().Folders.ConfigFile = saved[2];
    Ses().Run.Closing = false;
}

}  // namespace
