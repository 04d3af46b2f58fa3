#include "shell/FDiar.h"
#include "shell/Globals.h"
#include "shell/Hints.h"
#include "shell/Napoveda.h"
#include "shell/Nastaveni.h"
#include "shell/OProgr.h"
#include "shell/Okna.h"
#include "shell/PoznDiar.h"
#include "shell/SOken.h"
#include "shell/Start.h"
#include "shell/Uvodni.h"

#include "common/FormRegistry.h"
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
    const QStringList saved{ProgramFolder, DataFolder, ConfigFilePath, QDir::currentPath()};
    const TNastaveni savedSettings = GlobalSettings;
    const zui::HelpHook savedHook = zui::setHelpHook({});
    zweb::setEngineEnabled(false);
    DialogResponder responder;
    InstallTestDatabase(dir.path() + QStringLiteral("/Data"), dir.path() + QStringLiteral("/TIKETY"));
    {
        ProgramStart start(dir.path());
        ASSERT_EQ(start.Prepare(), ProgramStart::Outcome::NormalStart);
        std::unique_ptr<TUvod> uvod = start.CreateMainWindow();
        ASSERT_TRUE(uvod);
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
        uvod.reset();
    }
    EXPECT_EQ(AboutBox, nullptr);
    EXPECT_EQ(Napoveda, nullptr);
    EXPECT_EQ(SeznamOken, nullptr);
    EXPECT_EQ(SezOken, nullptr);
    zweb::setEngineEnabled(true);
    zui::setHelpHook(savedHook);
    GlobalSettings = savedSettings;
    QDir::setCurrent(saved[3]);
    ProgramFolder = saved[0];
    SetDataFolder(saved[1]);
    ConfigFilePath = saved[2];
    ProgramClosing = false;
}

}  // namespace
