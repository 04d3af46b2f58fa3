/*
 * Tests the help window from topic number to shown page. The number is looked up in index.dat, the
 * page name found there becomes an .htm file under the help folder, and the window loads it and
 * records it in its history for the back and forward commands. Topic 1 goes to the compiled help
 * instead when that file is present. The fixture builds the help folder in a temporary data folder
 * and replaces the global LocalFileOpener, so nothing outside the test is started.
 */
#include "ui/shell/Napoveda.h"

#include "store/WebText.h"
#include "platform/text/Text.h"
#include "platform/web/WebView.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "ui/common/WebText.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// Creates missing folders first, so pages in subfolders such as sporty/uvod.htm can be written.
// ASSERT_TRUE needs a function returning void, and when it fails it leaves just this helper, not
// the calling test.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

class NapovedaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedDataFolder = Ses().Folders.Data;
        Ses().Folders.SetDataFolder(dir.path());
        zweb::setEngineEnabled(false);
        savedOpener = LocalFileOpener;
        // Notes the path and reports success. The lambda holds the fixture's address, so TearDown
        // has to put the saved opener back before the fixture is gone.
        LocalFileOpener = [this](const QString& path) {
            opened.append(path);
            return true;
        };
    }
    void TearDown() override
    {
        LocalFileOpener = savedOpener;
        zweb::setEngineEnabled(true);
        Ses().Folders.SetDataFolder(savedDataFolder);
    }
    QString help(const QString& name) const { return dir.path() + QStringLiteral("/help/") + name; }
    // An index line is a topic number, a tab and a page name without .htm. The default text mixes
    // good lines with a number that is not one (x) and a number without a page (30), so lookups
    // have to get past both to reach topic 1 on the last line.
    void writeIndex(const QByteArray& content = "7\t../pruvodci\r\n12\tsporty/uvod\r\nx\tbad\r\n30\r\n"
                                               "1\tobsah\r\n")
    {
        writeFile(help(QStringLiteral("index.dat")), content);
        writeFile(help(QStringLiteral("pruvodci.htm")), "<html>P</html>");
        writeFile(help(QStringLiteral("sporty/uvod.htm")), "<html>U</html>");
        writeFile(help(QStringLiteral("obsah.htm")), "<html>O</html>");
        // The page named on the x line exists, so that line is passed over for its number and not
        // for a missing file.
        writeFile(help(QStringLiteral("bad.htm")), "<html>B</html>");
    }
    QUrl pageUrl(const QString& name) const { return QUrl::fromLocalFile(help(name)); }

    QTemporaryDir dir;
    QString savedDataFolder;
    std::function<bool(const QString&)> savedOpener;
    QStringList opened;
    DialogResponder responder;
};

TEST_F(NapovedaTest, IndexLookupSkipsBadLinesAndMapsTheGuide)
{
    writeIndex();
    const QString index = help(QStringLiteral("index.dat"));
    // For topic 7 the leading ../ is dropped, giving pruvodci. Topic 30 has no page, and 99 and 0
    // are not in the index; these three give an empty string.
    const struct { int topic; const char* page; } cases[] = {
        {7, "pruvodci"}, {12, "sporty/uvod"}, {30, ""}, {99, ""}, {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NajdiStrankuNapovedy(index, c.topic), QString::fromLatin1(c.page)) << c.topic;
    EXPECT_EQ(NajdiStrankuNapovedy(help(QStringLiteral("missing.dat")), 7), QString());
}

TEST_F(NapovedaTest, IndexInUtf8WithByteOrderMarkIsRead)
{
    // The byte order mark stands directly before the 5. Unless it is removed, the first line does
    // not start with a number and topic 5 is lost, while topic 6 would still be found.
    writeFile(help(QStringLiteral("index.dat")), "\xEF\xBB\xBF" "5\tzápasy\n6\tdalší\n");
    EXPECT_EQ(NajdiStrankuNapovedy(help(QStringLiteral("index.dat")), 5), QStringLiteral("zápasy"));
    EXPECT_EQ(NajdiStrankuNapovedy(help(QStringLiteral("index.dat")), 6), QStringLiteral("další"));
}

TEST_F(NapovedaTest, APageOutsideTheHelpFolderIsNotShown)
{
    writeFile(help(QStringLiteral("index.dat")), "8\t../tajne\n");
    // The page really exists one level above the help folder, so a path followed literally would
    // find it; the answer must be empty all the same.
    writeFile(dir.path() + QStringLiteral("/tajne.htm"), "x");
    EXPECT_EQ(SouborNapovedy(Ses().Folders.Help, 8), QString());
}

TEST_F(NapovedaTest, TopicsShowTheirPagesAndAMissingOneSaysSo)
{
    writeIndex();
    TNapoveda okno;
    EXPECT_FALSE(okno.isVisible());
    okno.UkazTema(7);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(okno.WebBrowser1->url(), pageUrl(QStringLiteral("pruvodci.htm")));
    okno.UkazTema(12);
    EXPECT_EQ(okno.WebBrowser1->url(), pageUrl(QStringLiteral("sporty/uvod.htm")));

    // Topic 99 is not in the index and 30 has no page; both give the same message.
    for (int topic : {99, 30}) {
        responder.expectMessage(QStringLiteral("Téma nápovědy nebylo nalezeno !"));
        okno.UkazTema(topic);
    }
    responder.verify();
    // A failed lookup leaves the page shown before it in place.
    EXPECT_EQ(okno.WebBrowser1->url(), pageUrl(QStringLiteral("sporty/uvod.htm")));
}

TEST_F(NapovedaTest, MissingIndexSaysTheTopicWasNotFound)
{
    // No index was written for this test. The window is created hidden and must stay so when there
    // is nothing to show.
    TNapoveda okno;
    responder.expectMessage(QStringLiteral("Téma nápovědy nebylo nalezeno !"));
    okno.UkazTema(7);
    EXPECT_FALSE(okno.isVisible());
}

TEST_F(NapovedaTest, ContentsOpenTheCompiledHelpWhenInstalled)
{
    writeIndex();
    TNapoveda okno;
    okno.UkazTema(1);   // no compiled help: looked up like any topic
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(okno.WebBrowser1->url(), pageUrl(QStringLiteral("obsah.htm")));

    // The second window is created before the compiled help appears, so the file has to be looked
    // for when the topic is asked for, not when the window is made.
    TNapoveda druhe;
    writeFile(dir.path() + QStringLiteral("/Zondal.CHM"), "chm");
    druhe.UkazTema(1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).fileName(), QStringLiteral("Zondal.CHM"));
    EXPECT_FALSE(druhe.isVisible());
    // This window has shown nothing before, so an empty address proves that the topic went to the
    // opener alone.
    EXPECT_TRUE(druhe.WebBrowser1->url().isEmpty());
}

TEST(HistorieNapovedyTest, BackForwardAndANewPageAfterStepping)
{
    THistorieNapovedy h;
    EXPECT_FALSE(h.MuzeZpet());
    EXPECT_FALSE(h.MuzeDale());
    h.Zapis(QStringLiteral("a"));
    h.Zapis(QStringLiteral("b"));
    h.Zapis(QStringLiteral("c"));
    // UkBuf is the position of the current page counted from 1 and VelBuf the number of pages
    // kept. They are equal at the newest page, and then there is no way forward.
    EXPECT_EQ(h.UkBuf, 3);
    EXPECT_EQ(h.VelBuf, 3);
    EXPECT_TRUE(h.MuzeZpet());
    EXPECT_FALSE(h.MuzeDale());

    EXPECT_EQ(h.KrokZpet(), QStringLiteral("b"));
    // A step only returns the page. The window then loads it, and loading records pages, so the
    // flag makes the next Zapis pass without adding an entry.
    EXPECT_TRUE(h.Nezapisuj);
    h.Zapis(QStringLiteral("b"));   // the page stepped to is not recorded again
    EXPECT_FALSE(h.Nezapisuj);
    EXPECT_EQ(h.KrokZpet(), QStringLiteral("a"));
    EXPECT_FALSE(h.MuzeZpet());
    // At the first page a step back returns an empty string and does not move, which is why the
    // step forward below arrives at b and not at a.
    EXPECT_EQ(h.KrokZpet(), QString());
    EXPECT_EQ(h.KrokDale(), QStringLiteral("b"));
    // Uses up the flag left by the steps, as loading the page would, so that d below counts as a
    // new page.
    h.Zapis(QStringLiteral("b"));

    h.Zapis(QStringLiteral("d"));   // a new page drops the pages ahead
    // The position was 2, at b, so d takes the third place and c is gone; the count is 3 again.
    EXPECT_EQ(h.TXTBuffer, QStringList({"a", "b", "d"}));
    EXPECT_EQ(h.UkBuf, 3);
    EXPECT_EQ(h.VelBuf, 3);
    EXPECT_FALSE(h.MuzeDale());
}

TEST_F(NapovedaTest, MenuStepsThroughTheShownPages)
{
    writeIndex();
    TNapoveda okno;
    EXPECT_FALSE(okno.Zpet->isEnabled());
    EXPECT_FALSE(okno.Dale->isEnabled());
    okno.UkazTema(7);
    okno.UkazTema(12);
    EXPECT_TRUE(okno.Zpet->isEnabled());
    EXPECT_FALSE(okno.Dale->isEnabled());
    okno.Zpet->trigger();
    EXPECT_EQ(okno.WebBrowser1->url(), pageUrl(QStringLiteral("pruvodci.htm")));
    EXPECT_FALSE(okno.Zpet->isEnabled());
    EXPECT_TRUE(okno.Dale->isEnabled());
    okno.Dale->trigger();
    EXPECT_EQ(okno.WebBrowser1->url(), pageUrl(QStringLiteral("sporty/uvod.htm")));
    okno.Obsah->trigger();
    EXPECT_EQ(okno.WebBrowser1->url(), pageUrl(QStringLiteral("obsah.htm")));
    // Three topics were shown, 7, 12 and the contents. The step back and the step forward between
    // them added no entries.
    EXPECT_EQ(okno.VelBuf, 3);
    okno.Zamknout->trigger();
    EXPECT_FALSE(okno.isVisible());
}

// Help pages show in the light viewer; a link followed on a page joins the window's history.
TEST_F(NapovedaTest, ALinkFollowedOnAPageCanBeSteppedBackFrom)
{
    writeIndex();
    TNapoveda okno;
    okno.UkazTema(7);
    ASSERT_TRUE(okno.WebBrowser1->waitForLoad());
    ASSERT_NE(okno.WebBrowser1->textView(), nullptr);
    EXPECT_EQ(okno.WebBrowser1->textView()->toPlainText(), QStringLiteral("P"));
    // The viewer's signal stands in for a mouse click. The address is relative and must be
    // resolved against the page shown, which lies in the help folder itself.
    emit okno.WebBrowser1->textView()->anchorClicked(QUrl(QStringLiteral("sporty/uvod.htm")));
    ASSERT_TRUE(okno.WebBrowser1->waitForLoad());
    EXPECT_EQ(okno.WebBrowser1->textView()->toPlainText(), QStringLiteral("U"));
    EXPECT_EQ(okno.VelBuf, 2);
    ASSERT_TRUE(okno.Zpet->isEnabled());
    okno.Zpet->trigger();
    ASSERT_TRUE(okno.WebBrowser1->waitForLoad());
    EXPECT_EQ(okno.WebBrowser1->textView()->toPlainText(), QStringLiteral("P"));
    // Going back loads the first page again, yet the count stays at 2 and the followed page
    // remains ahead.
    EXPECT_EQ(okno.VelBuf, 2);
    EXPECT_TRUE(okno.Dale->isEnabled());
    EXPECT_EQ(okno.WebBrowser1->engineView(), nullptr);
}

TEST_F(NapovedaTest, HelpHookShowsTheTopicInTheHelpWindow)
{
    writeIndex();
    TNapoveda okno;
    // Setting an empty hook is the way to get hold of the current one, which is put back at the
    // end because the hook is shared by the whole program.
    const zui::HelpHook previous = zui::setHelpHook({});
    InstallHelpHook();
    TForm form;
    form.HelpContext = 12;
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The key goes to a form that knows nothing of the help window. The form's HelpContext travels
    // through the hook, which has to find the existing window and show topic 12 in it.
    QCoreApplication::sendEvent(&form, &f1);
    EXPECT_EQ(okno.WebBrowser1->url(), pageUrl(QStringLiteral("sporty/uvod.htm")));
    zui::setHelpHook(previous);
}

}  // namespace
