/*
 * Checks that window geometry and grid column widths survive a trip through the INI file. The
 * fixture points the session's configuration path into a temporary directory, and each test then
 * saves or writes keys, loads them into a fresh window or grid and compares. Key names are built
 * from a prefix given by the caller, so saving and loading must use the same one.
 */
#include "ui/common/WindowPlacement.h"

#include "platform/ini/IniFile.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Ses().Folders.ConfigFile;
        // The path is global session state, so TearDown has to put the old value back for later
        // tests.
        Ses().Folders.ConfigFile = dir_.filePath(QStringLiteral("Zondal9.INI"));
    }
    void TearDown() override { Ses().Folders.ConfigFile = saved_; }
    // Builds a new reader on each call, so the checks see what is in the file at that moment.
    IniFile ini() const { return IniFile(Ses().Folders.ConfigFile); }

    QTemporaryDir dir_;
    QString saved_;
};

TEST_F(WindowPlacementTest, MaximizedKeepsTheLastNormalGeometry)
{
    {
        TForm w;
        w.setGeometry(30, 40, 300, 200);
        w.Tag = 3;
        SaveFormPlacement(w, QStringLiteral("SezTik"));
        w.setWindowState(Qt::WindowMaximized);
        // The second save finds the window maximized: it must set the flag but leave the 300 x 200
        // of the first save, which is the size to restore to.
        SaveFormPlacement(w, QStringLiteral("SezTik"));
    }
    EXPECT_EQ(ini().readInteger(QStringLiteral("Okna"), QStringLiteral("SezTikSirka")), 300);
    EXPECT_TRUE(ini().readBool(QStringLiteral("Okna"), QStringLiteral("SezTikMaxim")));
    EXPECT_EQ(ini().readInteger(QStringLiteral("Okna"), QStringLiteral("SezTikSpec")), 3);

    TForm again;
    LoadFormPlacement(again, QStringLiteral("SezTik"));
    EXPECT_TRUE(again.windowState().testFlag(Qt::WindowMaximized));
    // While the window is maximized the restored rectangle shows only in the normal geometry.
    EXPECT_EQ(again.normalGeometry(), QRect(30, 40, 300, 200));
    EXPECT_EQ(again.Tag, 3);
}

TEST_F(WindowPlacementTest, SizeCutToTheScreenAndFixedDialogsGetPositionOnly)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    {
        IniFile f(Ses().Folders.ConfigFile);
        f.writeInteger(QStringLiteral("Okna"), QStringLiteral("TabLevy"), 20);
        f.writeInteger(QStringLiteral("Okna"), QStringLiteral("TabHorni"), 25);
        f.writeInteger(QStringLiteral("Okna"), QStringLiteral("TabSirka"), 5000);
        f.writeInteger(QStringLiteral("Okna"), QStringLiteral("TabVyska"), 150);
        // A position far off the screen with no size stored; loading must bring the window back to
        // the corner of the available area.
        f.writeInteger(QStringLiteral("Okna"), QStringLiteral("GoneLevy"), -30000);
        f.writeInteger(QStringLiteral("Okna"), QStringLiteral("GoneHorni"), -30000);
        f.save();
    }
    TForm w;
    LoadFormPlacement(w, QStringLiteral("Tab"));
    EXPECT_EQ(w.geometry(), QRect(20, 25, screen->geometry().width(), 150));

    TForm fixed;
    fixed.setFixedSize(200, 100);
    LoadFormPlacement(fixed, QStringLiteral("Tab"));
    // The stored 5000 x 150 is ignored for a fixed-size window; only 20, 25 is taken.
    EXPECT_EQ(fixed.geometry(), QRect(20, 25, 200, 100));

    TForm gone;
    LoadFormPlacement(gone, QStringLiteral("Gone"));
    EXPECT_EQ(gone.geometry().topLeft(), screen->availableGeometry().topLeft());

    // As a window's placement store.
    TForm stored;
    // The store has to be set before show(), because the placement is applied when the window
    // appears.
    stored.setPlacementStore(&ConfigPlacement(), QStringLiteral("Tab"));
    stored.show();
    // Shown, it keeps its height and top; as wide as the screen it moves left to stay on it.
    EXPECT_EQ(stored.geometry().top(), 25);
    EXPECT_EQ(stored.height(), 150);
    EXPECT_TRUE(screen->availableGeometry().contains(stored.frameGeometry()));
    stored.close();
}

TEST_F(WindowPlacementTest, GridWidthsByIndexAndHeader)
{
    StringGrid g;
    g.setColCount(4);
    g.setRowTexts(0, {QStringLiteral("Tým"), QString(), QStringLiteral("="), QStringLiteral("Hosté")});
    g.setColWidth(0, 111);
    g.setColWidth(3, 77);
    SaveGridColumnWidths(g, QStringLiteral("SeznZap"));
    const IniFile f = ini();
    // The key is prefix, column index and header text: column 3 headed "Hosté" gives
    // "SeznZap3Hosté".
    EXPECT_EQ(f.readInteger(QStringLiteral("Mrizky"), QStringLiteral("SeznZap3Hosté")), 77);
    EXPECT_EQ(f.readInteger(QStringLiteral("Mrizky"), QStringLiteral("SeznZap0Tým")), 111);
    EXPECT_EQ(f.keys(QStringLiteral("Mrizky")).size(), 2);   // empty and "=" headers are not written

    StringGrid h;
    h.setColCount(4);
    h.setRowTexts(0, {QStringLiteral("Tým"), QString(), QStringLiteral("="), QStringLiteral("Hosté2")});
    h.setColWidth(3, 50);
    LoadGridColumnWidths(h, QStringLiteral("SeznZap"));
    EXPECT_EQ(h.colWidth(0), 111);
    EXPECT_EQ(h.colWidth(3), 50);   // renamed header: the design width

    StringGrid none;
    // Without a header row there are no names to build keys from, so saving must not even create
    // the file; it is removed first to make that visible.
    none.setFixedRows(0);
    QFile::remove(Ses().Folders.ConfigFile);
    SaveGridColumnWidths(none, QStringLiteral("X"));
    EXPECT_FALSE(QFile::exists(Ses().Folders.ConfigFile));
}

}  // namespace
