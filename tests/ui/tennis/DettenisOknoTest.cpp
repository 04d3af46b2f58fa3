// The player details window and the birthday search, headless.
#include "ui/tennis/Dettenis.h"

#include "domain/tennis/Dettenis.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "ui/common/WebText.h"

#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Exercises the player details window: when it stores a row, how it takes a picture and how it
// lists players born on the same day. A window is given the player's code first and then loads by
// Najdi(). The list of birthdays is written to a text file and handed to LocalFileOpener, a global
// function that the fixture replaces with one that only notes the path. TearDown puts the saved
// function back, because the replacement refers to the fixture object.
class DetailyTenistyTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        savedOpener = LocalFileOpener;
        LocalFileOpener = [this](const QString& path) {
            otevreno << path;
            return true;
        };
        a = addTeam(QStringLiteral("Šimek, Adam"));
        b = addTeam(QStringLiteral("Beneš, Karel"));
        c = addTeam(QStringLiteral("Adámek, Jiří"));
        d = addTeam(QStringLiteral("Dvořák, Ivo"));
    }
    void TearDown() override
    {
        LocalFileOpener = savedOpener;
        DataTest::TearDown();
    }
    // The birth date is a day number whose fraction is the time of day.
    void narozen(int kod, double datum) { put(db(), "Infoteni", {{"KodTymu", kod}, {"Narozen", datum}}); }
    std::function<bool(const QString&)> savedOpener;
    QStringList otevreno;
    DialogResponder responder;
    int a = 0, b = 0, c = 0, d = 0;
};

TEST_F(DetailyTenistyTest, APlayerWithoutARowGetsOneAndKeepsItAfterOk)
{
    TDetailyOTenisu w;
    w.KodTymu = a;
    w.Tym = QStringLiteral("Šimek, Adam");
    w.Show();
    w.Najdi();
    EXPECT_EQ(w.TXTTym->text(), QStringLiteral("Šimek, Adam"));
    // This change is what makes the row worth keeping; the next test loads a player and changes
    // nothing, and there no row may remain.
    w.Vyska->setValue(185);
    w.resize(1280, 800);
    w.grab().save(TestPicture(QStringLiteral("Dettenis.png")));
    w.BOK->click();
    EXPECT_EQ(count(QStringLiteral("Infoteni"), QStringLiteral("KodTymu = ?"), {a}), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Vyska FROM Infoteni WHERE KodTymu = ?"), {a}).toInt(), 185);
}

// Looking at a player without details stores nothing, through OK or by leaving the window.
TEST_F(DetailyTenistyTest, APlayerOnlyLookedAtGetsNoRow)
{
    // Both ways out of the window are tried, each with a new window. The count covers the whole
    // table, so a row left by the first pass would show in the second.
    for (const bool ok : {true, false}) {
        TDetailyOTenisu w;
        w.KodTymu = b;
        w.Tym = QStringLiteral("Beneš, Karel");
        w.Show();
        w.Najdi();
        if (ok)
            w.BOK->click();
        else
            w.Uloz();
        EXPECT_EQ(count(QStringLiteral("Infoteni")), 0) << ok;
    }
}

TEST_F(DetailyTenistyTest, APictureFileThatIsNoImageGivesAMessageAndLeavesTheRow)
{
    const QString soubor = folder() + QStringLiteral("/fotka.bmp");
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no picture here");
    // Closed before the window reads it, so that the text has reached the disk.
    f.close();
    narozen(a, day(1990, 1, 2));
    TDetailyOTenisu w;
    w.KodTymu = a;
    w.Najdi();
    responder.expectOpenFile(soubor).expectMessage(QStringLiteral("obrázek"));
    w.FotkaDblClick();
    // A failed load must not leave the row in edit mode, or the next move or save could store a
    // half-made change. The picture field stays null.
    EXPECT_FALSE(w.Infoteni.editing());
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Fotka FROM Infoteni WHERE KodTymu = ?"), {a}).isNull());
}

TEST_F(DetailyTenistyTest, PlayersBornOnOneDayAreListedSortedInTheFile)
{
    narozen(a, day(1990, 1, 2) + 0.25);
    // Days are compared without the time. 0.75 is 18:00 on 2.1., and rounding instead of cutting
    // off the fraction would move this player to 3.1.
    narozen(b, day(1990, 1, 2) + 0.75);   // another time of the same day
    narozen(c, day(1990, 1, 2));
    narozen(d, day(1990, 1, 3));
    narozen(9999, day(1990, 1, 2));       // unknown player: skipped
    // The player asked about is left out, Dvořák was born a day later, and the rest are sorted by
    // name and not by the order of entry.
    EXPECT_EQ(StejneNarozeni(session(), a), (QStringList{QStringLiteral("Adámek, Jiří"), QStringLiteral("Beneš, Karel")}));

    const QString soubor = session().Folders.Data + QStringLiteral("/ten_date.txt");
    QFile stary(soubor);
    ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
    // Longer than the new text, so anything left of it would show up in the comparison below if
    // the file were not cut to its new length.
    stary.write("old content that is longer than the new one\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    stary.close();
    TDetailyOTenisu w;
    w.KodTymu = a;
    w.Tym = QStringLiteral("Šimek, Adam");
    w.Najdi();
    w.StejneDatum();
    ASSERT_EQ(otevreno, QStringList{soubor});
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is in code page 1250 with CRLF line ends: the player and the date, an empty line,
    // then one name per line.
    EXPECT_EQ(ztext::fromCp1250(f.readAll()),
              QStringLiteral("Šimek, Adam: 2.1.1990\r\n\r\nAdámek, Jiří\r\nBeneš, Karel\r\n"));
}

TEST_F(DetailyTenistyTest, NobodyBornOnTheDayGivesTheMessage)
{
    narozen(a, day(1990, 1, 2));
    narozen(d, day(1990, 1, 3));
    TDetailyOTenisu w;
    w.KodTymu = a;
    w.Najdi();
    responder.expectMessage(QStringLiteral("Nikdo se stejným datem narození nebyl nalezen."));
    w.StejneDatum();
    // With nobody to list, the message replaces the file and nothing is opened.
    EXPECT_TRUE(otevreno.isEmpty());
}

}  // namespace
