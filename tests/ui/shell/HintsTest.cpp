/*
 * Tests the tip window together with the functions that count, read and write tips as files. The
 * window writes hints.txt into the session's data folder when it is created, picks a tip by number
 * or by random draw, writes it as hint.htm and loads that page into its viewer. The fixture points
 * the shared session at a temporary folder and restores it afterwards. Tests of the drawing
 * replace Nahoda with a scripted source, so which tip comes next can be worked out by hand.
 */
#include "ui/shell/Hints.h"

#include "ui/FormRegistry.h"
#include "platform/text/Text.h"
#include "platform/web/WebView.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace {


// Each test starts with an empty data folder, so the tips file it finds there was written by the
// window under test.
class HintsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The session outlives the test, so the folder and settings are saved before anything is
        // changed and put back in TearDown.
        savedDataFolder = Ses().Folders.Data;
        savedSettings = Ses().Settings;
        Ses().Folders.SetDataFolder(dir.path());
        zweb::setEngineEnabled(false);
        RegisterHintsForm();
    }
    void TearDown() override
    {
        // UkazHint leaves its window in the form registry, not in a local variable. It has to go
        // here or the next test would find it; when there is no such window, deleting null does
        // nothing.
        delete ExistingForm(FHintsFormNumber);
        zweb::setEngineEnabled(true);
        Ses().Folders.SetDataFolder(savedDataFolder);
        Ses().Settings = savedSettings;
    }
    // A random source that answers from a script, then always 1.
    std::function<int(int)> scripted(std::initializer_list<int> answers)
    {
        // The queue is shared because copies of a std::function must go on consuming one script,
        // and because it has to outlive this call.
        auto queue = std::make_shared<std::deque<int>>(answers);
        return [this, queue](int n) {
            ++draws;
            // The window must ask for a draw over the exact number of tips in the file.
            EXPECT_EQ(n, 36);
            if (queue->empty())
                return 1;
            const int v = queue->front();
            queue->pop_front();
            return v;
        };
    }

    QTemporaryDir dir;
    QString savedDataFolder;
    TNastaveni savedSettings;
    DialogResponder responder;
    int draws = 0;
};

TEST_F(HintsTest, TipsFileIsWrittenAtCreationAndHolds36Tips)
{
    TFHints okno;
    EXPECT_TRUE(okno.Pripraven());
    const QByteArray file = readAll(dir.filePath(QStringLiteral("hints.txt")));
    EXPECT_TRUE(file.startsWith("<hints>\r\n"));
    EXPECT_EQ(SpocitejHinty(okno.SouborHintu()), 36);
    // Decoding the bytes as windows-1250 must give back the built-in text, so no character is lost
    // on the way to the file.
    EXPECT_EQ(ztext::fromCp1250(file), VestaveneHinty());

    QFile other(dir.filePath(QStringLiteral("jine.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // The file has a next mark but does not begin with the hints line, so it counts as holding no
    // tips, the same result as for a missing file.
    other.write("<tips>\n<next>\n");
    other.close();
    EXPECT_EQ(SpocitejHinty(other.fileName()), 0);
    EXPECT_EQ(SpocitejHinty(dir.filePath(QStringLiteral("missing.txt"))), 0);
}

TEST_F(HintsTest, ThirtySixShowingsShowEveryTipOnce)
{
    TFHints okno;
    // The script names just the tips 1, 36 and 2, and after it each draw answers 1. The other 33
    // tips can appear only if the window itself moves from a tip already shown to one not yet
    // shown.
    okno.Nahoda = scripted({1, 1, 1, 36, 2, 2, 2});
    QSet<int> shown;
    ASSERT_TRUE(okno.Ukaz(0));
    shown.insert(okno.Posledni);
    for (int i = 0; i < 35; ++i) {
        okno.BDalsi->click();
        shown.insert(okno.Posledni);
    }
    // One showing by Ukaz and 35 clicks make 36 showings; 36 different numbers mean that none was
    // repeated.
    EXPECT_EQ(shown.size(), 36);
    EXPECT_EQ(okno.Naposledy, 36);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(okno.WebBrowser1->url(), QUrl::fromLocalFile(dir.filePath(QStringLiteral("hint.htm"))));
}

TEST_F(HintsTest, RandomDrawAvoidsTheLastTipAtMostTwice)
{
    TFHints okno;
    // The first showing uses up one 7, which leaves 7, 7, 9 for the second.
    okno.Nahoda = scripted({7, 7, 7, 9});
    okno.Ukaz(0);
    EXPECT_EQ(okno.Posledni, 7);
    // Cleared so that the draws of the second showing are counted alone.
    draws = 0;
    okno.Ukaz(0);   // 7, 7, 9: the third draw stands
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(okno.Posledni, 9);
}

TEST_F(HintsTest, PreviousTipAfterOneIsRandomAfterTwoIsTheFirst)
{
    TFHints okno;
    // The 12 is never meant to be drawn: if the second step back drew a tip instead of returning
    // to the first one, 12 would show instead of 5.
    okno.Nahoda = scripted({5, 9, 12});
    okno.Ukaz(0);
    EXPECT_EQ(okno.Posledni, 5);
    okno.BZpet->click();   // nothing before the first tip: a random one
    EXPECT_EQ(okno.Posledni, 9);
    okno.BZpet->click();   // two tips shown: back to the first
    EXPECT_EQ(okno.Posledni, 5);
    // Stepping back counts as a showing too, so tip 5 now carries the newest showing number.
    EXPECT_EQ(okno.Ukazano[5], okno.Naposledy);
}

TEST_F(HintsTest, PageHasTheFixedHeaderTheTipAndTheEndInWindows1250)
{
    const QString page = dir.filePath(QStringLiteral("page.htm"));
    ASSERT_TRUE(ZapisStrankuHintu(page, {QStringLiteral("<h2>Tip</h2>"), QStringLiteral("<p>Růžová</p>")}));
    const QByteArray bytes = readAll(page);
    // Each tip line ends in CR LF, and the letters ů, ž and á must come out as the single bytes
    // F9, 9E and E1, as the charset in the header promises.
    EXPECT_TRUE(bytes.startsWith(
        "<html><HEAD> <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">"
        "<style type=\"text/css\">body { font-family: Arial, sans-serif; font-size:83%; line-height:1.2; "
        "background-color:#ab7; margin:5px; padding:0; }a { color:#EE333E; } a:hover { color:black; }"
        "</style></head><body>\r\n<h2>Tip</h2>\r\n<p>R\xF9\x9E" "ov\xE1</p>\r\n"));
    EXPECT_TRUE(bytes.endsWith("</body></html>\r\n"));

    TFHints okno;
    // A number other than 0 picks that tip directly, without a draw.
    okno.Ukaz(3);
    const QString written = ztext::fromCp1250(readAll(okno.StrankaHintu()));
    const QStringList tip = RadkyHintu(okno.SouborHintu(), 3);
    ASSERT_FALSE(tip.isEmpty());
    EXPECT_TRUE(tip.first().startsWith(QStringLiteral("<h2>Seznam oken")));
    // The tip's lines must stand whole and in order, directly before the closing tags.
    EXPECT_TRUE(written.contains(tip.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n</body></html>")));
    // Tip numbers run from 1 to 36: the last one still has its lines, and one past the end gives
    // an empty list.
    EXPECT_EQ(RadkyHintu(okno.SouborHintu(), 36).size(), 2);
    EXPECT_TRUE(RadkyHintu(okno.SouborHintu(), 37).isEmpty());
}

// The tip shows in the light viewer, diacritics whole, and the browser engine stays off
// (it would refuse to run as root).
TEST_F(HintsTest, TheTipShowsWithoutTheBrowserEngine)
{
    // SetUp switched the engine off; with it allowed again, a null engine view shows that the
    // window itself did without it.
    zweb::setEngineEnabled(true);
    TFHints okno;
    okno.Ukaz(5);
    // The text is read after the load has finished, otherwise the viewer could still be empty.
    ASSERT_TRUE(okno.WebBrowser1->waitForLoad());
    ASSERT_NE(okno.WebBrowser1->textView(), nullptr);
    EXPECT_EQ(okno.WebBrowser1->engineView(), nullptr);
    const QString text = okno.WebBrowser1->textView()->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Notatnik"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Nepřečtené poznámky z dnešního"))) << text.toStdString();
    okno.grab().save(TestPicture(QStringLiteral("podpowiedzi.png")));
}

TEST_F(HintsTest, CheckBoxFollowsTheStartSetting)
{
    Ses().Settings.ExecHint = true;
    UkazHint();
    auto* okno = ExistingFormAs<TFHints>(FHintsFormNumber);
    ASSERT_TRUE(okno);
    EXPECT_TRUE(okno->CBUkazovat->isChecked());
    // The click must reach the session's setting at once, before the window is closed.
    okno->CBUkazovat->click();
    EXPECT_FALSE(Ses().Settings.ExecHint);
    okno->BZavrit->click();
    EXPECT_FALSE(okno->isVisible());
}

TEST_F(HintsTest, UnwritableFilesGiveAMessageAndNoWindow)
{
    // A folder with the page's name blocks opening a file there, while hints.txt in the same
    // folder can still be written.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("hint.htm")));   // the page cannot be written
    responder.expectMessage(QStringLiteral("hint.htm"));
    UkazHint();
    // The failed window is deleted through a deferred event, and no event loop runs in the test,
    // so the event is delivered by hand before the registry is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ExistingForm(FHintsFormNumber), nullptr);
    EXPECT_TRUE(FormularNevytvoren(FHintsFormNumber));

    // This fails one step earlier than the case above: the window writes the tips file while it is
    // being created, so the message names hints.txt instead of the page.
    Ses().Folders.SetDataFolder(dir.filePath(QStringLiteral("chybi/neni")));   // the tips file cannot be written
    responder.expectMessage(QStringLiteral("hints.txt"));
    UkazHint();
    EXPECT_EQ(ExistingForm(FHintsFormNumber), nullptr);
    responder.verify();
}

}  // namespace
