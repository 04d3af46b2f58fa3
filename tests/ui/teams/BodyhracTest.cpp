/*
 * Drives the player window TOHraci for the player with code 7 and checks both what it shows and
 * what it writes to HRACI, FOTKY and Zraneni. Most tests open it with okno(), which goes through
 * TOTymu::UkazHrace; the flag chooses between the goals page and the details page. The window is
 * found again through the form registry and shared by later requests, so the fixture deletes it
 * before it restores the hooks. Dialogs are answered by a DialogResponder, which must be told what
 * to expect before the click that opens them.
 */
#include "ui/teams/Bodyhrac.h"
#include "ui/teams/OTym.h"
#include "ui/teams/Prestupy.h"

#include "ui/FormRegistry.h"
#include "platform/text/Clock.h"
#include "platform/ui/DataGrid.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "domain/teams/KarieraFixture.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

namespace {

// ---- the window ----

class OHraciTest : public KarieraTest {
protected:
    void SetUp() override
    {
        KarieraTest::SetUp();
        // Saved before RegisterOHraci, after which the hook leads to this window; saved any later,
        // TearDown would put back the wrong one.
        savedOtevri_ = TOTymu::OtevriHrace;
        RegisterOHraci();
        savedHook_ = SousedeSoutezi.AktualniSoutez;
        SousedeSoutezi.AktualniSoutez = [this] { return liga; };
    }
    void TearDown() override
    {
        // The window must go before the hooks and the base fixture it was opened with.
        delete ExistingForm(OHraciFormNumber);
        SousedeSoutezi.AktualniSoutez = savedHook_;
        TOTymu::OtevriHrace = savedOtevri_;
        TPrestupyHracu::OtevriHrace = nullptr;
        KarieraTest::TearDown();
    }
    // Opens the window the way other windows do and looks it up in the registry. ASSERT cannot be
    // used in a function that returns a value, so a missing window is only reported here and each
    // caller checks the pointer again.
    TOHraci* okno(bool statistika)
    {
        TOTymu::UkazHrace(7, statistika);
        auto* w = ExistingFormAs<TOHraci>(OHraciFormNumber);
        EXPECT_NE(w, nullptr);
        return w;
    }
    QVariant hraci(const char* pole)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM HRACI WHERE Kod = 7").arg(QLatin1String(pole)));
    }
    std::function<int()> savedHook_;
    std::function<void(int, bool)> savedOtevri_;
};

TEST_F(OHraciTest, TheClubWindowsHookOpensTheDetailsPageAndAddsTheDetailsRow)
{
    EXPECT_TRUE(bool(TOTymu::OtevriHrace));
    // The table is empty beforehand, so the row found afterwards was added by opening the window.
    EXPECT_EQ(count(QStringLiteral("FOTKY")), 0);
    TOHraci* w = okno(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Stranky->currentWidget(), w->StrDalsi);
    EXPECT_EQ(w->Caption(), QStringLiteral("Novák, Jan"));
    EXPECT_EQ(count(QStringLiteral("FOTKY"), QStringLiteral("Kod = 7")), 1);
    // Unknown details are stored as NULL, not as an empty date, text or picture.
    EXPECT_EQ(count(QStringLiteral("FOTKY"), QStringLiteral("Narozen IS NULL AND MistoNar IS NULL AND Fotka IS NULL")), 1);
    // Registered once: the second request reuses the window, also through its interface.
    EXPECT_EQ(okno(true), w);
    EXPECT_EQ(w->Stranky->currentWidget(), w->StrBody);
    auto* o = EnsureFormAs<TOHraciOkno>(OHraciFormNumber);
    ASSERT_EQ(o, static_cast<TOHraciOkno*>(w));
    o->UkazHrace(7, false);
    EXPECT_EQ(w->Stranky->currentWidget(), w->StrDalsi);
}

TEST_F(OHraciTest, BirthYearFollowsDatesFrom1911)
{
    // The details row exists beforehand, so the window has no need to add one.
    put(db(), "FOTKY", {{"Kod", 7}});
    db().exec(QStringLiteral("UPDATE HRACI SET Narozen = 1950 WHERE Kod = 7"));
    TOHraci* w = okno(false);
    ASSERT_NE(w, nullptr);
    // A date before the limit leaves the year in HRACI at 1950; the 1987 date replaces it.
    w->Narozen->setDate(QDate(1905, 2, 3));
    EXPECT_EQ(hraci("Narozen").toInt(), 1950);
    w->Narozen->setDate(QDate(1987, 5, 14));
    EXPECT_EQ(hraci("Narozen").toInt(), 1987);
}

TEST_F(OHraciTest, MembershipWithoutEndIsBoldInTheGrid)
{
    // No end date is given. The start lies 365 days ahead, so bold depends on the missing end and
    // not on the membership having begun.
    put(db(), "HRALI", {{"KodTymu", sparta}, {"Hrac", 7}, {"Kdy", Today() + 365}});
    TOHraci* w = okno(false);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->DBZapsan->recordCount(), 1);
    GridCell cell;
    // Calls the colouring handler directly for the first data row; gridRowOffset skips the rows
    // above the data.
    w->DBZapsan->onGetCellColor(w->DBZapsan->gridRowOffset(), 0, cell);
    EXPECT_TRUE(cell.font.bold());
}

TEST_F(OHraciTest, InjuriesAreDeletedOnlyAfterTheQuestion)
{
    TOHraci* w = okno(false);
    ASSERT_NE(w, nullptr);
    {
        // With no expectation set, the click has to pass without a dialog.
        DialogResponder dialogs;   // nothing to delete, nothing asked
        w->TlSmaz->click();
    }
    put(db(), "Zraneni", {{"Hrac", 7}, {"OdKdy", day(2024, 3, 1)}, {"DoKdy", day(2024, 4, 1)}, {"Zraneni", 1}});
    // The injury was put straight into the table, so the page has to be read again before the
    // button can find it.
    w->StrankyChange();
    DialogResponder dialogs;
    // The same click is answered twice: No keeps the row, Yes deletes it.
    dialogs.expectMessage(QStringLiteral("Opravdu chcete smazat informace o tomto zranění?"), mrNo);
    w->TlSmaz->click();
    EXPECT_EQ(count(QStringLiteral("Zraneni")), 1);
    dialogs.expectMessage(QStringLiteral("Opravdu chcete smazat informace o tomto zranění?"), mrYes);
    w->TlSmaz->click();
    EXPECT_EQ(count(QStringLiteral("Zraneni")), 0);
}

TEST_F(OHraciTest, NewInjuryGoesThroughTheEditor)
{
    TOHraci* w = okno(false);
    ASSERT_NE(w, nullptr);
    DialogResponder dialogs;
    // Leaving the editor by Cancel must not leave a half-made injury behind.
    dialogs.expectModal(mrCancel);
    w->BitBtn1->click();
    EXPECT_EQ(count(QStringLiteral("Zraneni")), 0);
    // Runs while the editor is open: sets the start date and confirms with the editor's own
    // button, so the row is saved by the normal path.
    dialogs.expectModal([](QWidget* e) {
        e->findChild<QDateEdit*>(QStringLiteral("OdKdy"))->setDate(QDate(2024, 3, 1));
        e->findChild<QPushButton*>(QStringLiteral("BOK"))->click();
        return mrOk;
    });
    w->BitBtn1->click();
    EXPECT_EQ(count(QStringLiteral("Zraneni"), QStringLiteral("Hrac = 7")), 1);
}

TEST_F(OHraciTest, TheNoteIsWrittenOnlyAfterAKeyWasTyped)
{
    db().exec(QStringLiteral("UPDATE HRACI SET Poznamka = 'stará' WHERE Kod = 7"));
    TOHraci* w = okno(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->DBMemo1->toPlainText(), QStringLiteral("stará"));
    // Text set by the program is not typing, so saving leaves the stored note alone.
    w->DBMemo1->setPlainText(QStringLiteral("nová"));
    w->UlozPoznamku();
    EXPECT_EQ(hraci("Poznamka").toString(), QStringLiteral("stará"));
    // The key press is what marks the note as edited. It also inserts its letter, so the text is
    // set once more to have an exact value to compare.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(w->DBMemo1, &key);
    w->DBMemo1->setPlainText(QStringLiteral("nová"));
    w->Stranky->setCurrentWidget(w->StrBody);   // the page change saves it
    EXPECT_EQ(hraci("Poznamka").toString(), QStringLiteral("nová"));
}

TEST_F(OHraciTest, AnUnshownWindowWithCisloSetWorks)
{
    const double d = day(2024, 8, 10);
    gol(zapas(liga, d), liga, d, 61 * 5 + 1);
    // Created directly and not through the registry. Setting Cislo takes the place of UkazHrace,
    // and StrankyChange then loads the page for that player.
    TOHraci w;
    w.Cislo = 7;
    w.StrankyChange();
    EXPECT_EQ(w.ModelHrac->rowCount(), 1);
    // Turning to the details page adds the missing FOTKY row here as well.
    w.Stranky->setCurrentWidget(w.StrDalsi);
    EXPECT_EQ(count(QStringLiteral("FOTKY"), QStringLiteral("Kod = 7")), 1);
}

TEST_F(OHraciTest, PhotoLoadsOnlyFromAReadableFile)
{
    QTemporaryDir dir;
    const QString dobra = dir.filePath(QStringLiteral("a.bmp"));
    QImage obr(20, 30, QImage::Format_RGB32);
    obr.fill(Qt::red);
    ASSERT_TRUE(obr.save(dobra, "BMP"));
    // Has the right ending but no picture inside, unlike the missing file tried below.
    const QString spatna = dir.filePath(QStringLiteral("b.bmp"));
    {
        QFile f(spatna);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    TOHraci* w = okno(false);
    ASSERT_NE(w, nullptr);
    DialogResponder dialogs;
    dialogs.expectOpenFile(dobra);
    w->BitBtn3->click();
    EXPECT_FALSE(w->Fotka->pixmap().isNull());
    const QByteArray ulozena = db().scalar(QStringLiteral("SELECT Fotka FROM FOTKY WHERE Kod = 7")).toByteArray();
    EXPECT_FALSE(ulozena.isEmpty());
    // A file that does not exist is refused, and the stored picture stays byte for byte the same.
    EXPECT_FALSE(w->NactiFotku(dir.filePath(QStringLiteral("missing.bmp"))));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Fotka FROM FOTKY WHERE Kod = 7")).toByteArray(), ulozena);
    // A file that exists but cannot be decoded returns true and leaves the label without a
    // picture.
    EXPECT_TRUE(w->NactiFotku(spatna));
    EXPECT_TRUE(w->Fotka->pixmap().isNull());
    w->SpeedButton1->click();
    // Removing the photo stores NULL and keeps the details row.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Fotka FROM FOTKY WHERE Kod = 7")).isNull());
}

TEST_F(OHraciTest, GoalsPageBuildsTheTreeAndTheButtonsRebuildIt)
{
    const double d = day(2024, 8, 10);
    const int z = zapas(liga, d);
    gol(z, liga, d, -2);
    // Scored by player 8 with player 7 assisting, so it shows up only when assists are included.
    gol(z, liga, d, 61 * 50 + 1, 8, 7);
    TOHraci* w = okno(true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Minuly, 7);
    EXPECT_EQ(w->ModelHrac->rowCount(), 1);
    EXPECT_EQ(w->SCelkem->count(), 1);
    // The last nodes are expanded and the last line selected.
    const QModelIndex zap = w->ModelHrac->index(0, 0, w->ModelHrac->index(0, 0));
    EXPECT_TRUE(w->TreeHrac->isExpanded(zap));
    EXPECT_EQ(w->ModelHrac->rowCount(zap), 1);
    // Switching assists on rebuilds the tree, with the second goal as a new line. The indexes are
    // fetched again because those taken before the rebuild no longer hold.
    w->IAsistence->click();
    EXPECT_EQ(w->ModelHrac->rowCount(w->ModelHrac->index(0, 0, w->ModelHrac->index(0, 0))), 2);
    EXPECT_EQ(w->SCelkem->count(), 3);
    w->Prehled->setChecked(true);
    // ZJedne rules out the other two: assists are disabled and Prehled, set just before, is
    // released.
    w->ZJedne->click();
    EXPECT_FALSE(w->IAsistence->isEnabled());
    EXPECT_FALSE(w->Prehled->isChecked());
    w->JenBody->click();   // with ZJedne down, assists are released
    EXPECT_FALSE(w->IAsistence->isChecked());
    w->ZabalVse();
    w->resize(700, 500);
    // Shown and given its pending events first, so that the layout is finished before the picture
    // is taken.
    w->show();
    QCoreApplication::processEvents();
    w->grab().save(TestPicture(QStringLiteral("ohraci-body.png")));
}

}  // namespace
