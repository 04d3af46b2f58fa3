/*
 * These tests drive the diary's week window and its reminder window against the test database,
 * with the clock fixed wherever the result depends on today. Notes are rows keyed by date: the
 * tests insert them directly, act through the real buttons and edits, then read the table back.
 * The two windows meet in the Zobrazeno flag and in the reminder's button that opens the diary.
 * Both forms must be registered before a test asks for one, and any form left over is deleted
 * before the database goes away.
 */
#include "ui/shell/FDiar.h"
#include "ui/shell/PoznDiar.h"

#include "ui/FormRegistry.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

class DiarTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterDiarForm();
        RegisterDiarPoznamkaForm();
    }
    void TearDown() override
    {
        // ExistingForm gives nullptr once a window has deleted itself, and deleting nullptr does
        // nothing, so this also suits tests that closed their windows. It comes before the base
        // TearDown because a diary window may still refer to the database.
        delete ExistingForm(DiarFormNumber);
        delete ExistingForm(DiarPoznamkaFormNumber);
        DataTest::TearDown();
    }
    static QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(10, 0)); }
    // Writes the row straight into the table, bypassing UlozDenDiare, so the text is kept
    // untrimmed and Zobrazeno can be preset. By default the note counts as not yet seen.
    void note(double datum, const QString& text, bool zobrazeno = false)
    {
        put(db(), "Diar", {{"Datum", datum}, {"TXT", text}, {"Zobrazeno", zobrazeno}});
    }
    QString stored(double datum)
    {
        zdb::Table t(&db(), QStringLiteral("Diar"));
        t.open();
        return t.findKey({datum}) ? t.field(QStringLiteral("TXT")).asString() : QStringLiteral("<none>");
    }
};

TEST_F(DiarTest, WeekStartsOnMondayAndSundayBelongsToThePreviousWeek)
{
    // 10 March 2025 is a Monday. Sunday the 9th therefore goes back six days to the 3rd, the 16th
    // still belongs to the 10th, and the 17th opens a new week.
    const struct { int d; int monday; } cases[] = {{9, 3}, {10, 10}, {11, 10}, {15, 10}, {16, 10}, {17, 17}};
    for (const auto& c : cases)
        EXPECT_EQ(PondeliTydne(day(2025, 3, c.d)), day(2025, 3, c.monday)) << c.d;

    // Each pass deletes its window, so the next one is built under the new clock instead of
    // reusing a form already set to the earlier week.
    for (const auto& [today, monday] : {std::pair{9, 3}, std::pair{10, 10}}) {
        ztext::FixedClock clock(at(2025, 3, today));
        auto* diar = EnsureFormAs<TDiar>(DiarFormNumber);
        ASSERT_TRUE(diar);
        diar->Show();
        EXPECT_EQ(diar->PrvniDatum, day(2025, 3, monday));
        EXPECT_TRUE(diar->Den[0]->text().startsWith(QStringLiteral("pondělí\n%1.").arg(monday)))
            << diar->Den[0]->text().toStdString();
        EXPECT_TRUE(diar->Den[6]->text().startsWith(QStringLiteral("neděle\n")));
        EXPECT_TRUE(diar->Den[0]->text().endsWith(QStringLiteral(" 2025")));
        delete diar;
    }
}

TEST_F(DiarTest, StoringTrimsTheTextAndAnEmptyTextDeletesTheNote)
{
    note(day(2025, 3, 11), QStringLiteral("Stará poznámka"));
    // Spaces and line breaks alone are trimmed to nothing, and that removes the existing row
    // rather than leaving an empty one.
    UlozDenDiare(*data, day(2025, 3, 11), QStringLiteral("  \n \r\n"));
    EXPECT_EQ(stored(day(2025, 3, 11)), QStringLiteral("<none>"));

    UlozDenDiare(*data, day(2025, 3, 12), QStringLiteral("Derby!\n\n"));
    EXPECT_EQ(stored(day(2025, 3, 12)), QStringLiteral("Derby!"));
    // An empty text for a day without a row must not create one, so the single row counted next is
    // that of the 12th.
    UlozDenDiare(*data, day(2025, 3, 13), QString());
    EXPECT_EQ(count(QStringLiteral("Diar")), 1);

    // Storing the same day again updates its row: the count stays 1, and the note still counts as
    // unseen.
    UlozDenDiare(*data, day(2025, 3, 12), QStringLiteral("Derby! 2:1 \r\n"));
    EXPECT_EQ(stored(day(2025, 3, 12)), QStringLiteral("Derby! 2:1"));
    EXPECT_EQ(count(QStringLiteral("Diar")), 1);
    EXPECT_EQ(count(QStringLiteral("Diar"), QStringLiteral("Zobrazeno = 0")), 1);
}

TEST_F(DiarTest, WindowShowsTheWeekAndStoresItWhenPaging)
{
    // Today is Monday the 10th, so Memo[i] belongs to March 10 + i: Memo[1] is the 11th and
    // Memo[3] the 13th.
    ztext::FixedClock clock(at(2025, 3, 10));
    note(day(2025, 3, 11), QStringLiteral("Zápas"));
    note(day(2025, 3, 13), QStringLiteral("Stará řádka") + QChar(0));   // older data end with a zero byte
    auto* diar = EnsureFormAs<TDiar>(DiarFormNumber);
    ASSERT_TRUE(diar);
    EXPECT_EQ(diar->HelpContext, 14);
    diar->Show();
    EXPECT_EQ(diar->Memo[1]->toPlainText(), QStringLiteral("Zápas"));
    EXPECT_EQ(diar->Memo[3]->toPlainText(), QStringLiteral("Stará řádka"));
    // Memo[0] is today and gets a white background; the 11th keeps the window's button colour.
    EXPECT_EQ(diar->Memo[0]->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(diar->Memo[1]->palette().color(QPalette::Base), diar->palette().color(QPalette::Button));

    // These edits exist only in the widgets until a button stores the week. The first must arrive
    // trimmed, the second must delete the note of the 11th.
    diar->Memo[2]->setPlainText(QStringLiteral("Derby!\n\n"));
    diar->Memo[1]->setPlainText(QStringLiteral(" \n"));
    // Paging has to store the memos under the dates of the week being left before PrvniDatum
    // moves. In the other order the text for the 12th would land on the 5th.
    diar->BZpet->click();
    EXPECT_EQ(diar->PrvniDatum, day(2025, 3, 3));
    EXPECT_EQ(stored(day(2025, 3, 12)), QStringLiteral("Derby!"));
    EXPECT_EQ(stored(day(2025, 3, 11)), QStringLiteral("<none>"));
    EXPECT_EQ(diar->Memo[2]->toPlainText(), QString());

    // The window now shows the week of the 3rd, so Memo[6] is Sunday the 9th.
    diar->Memo[6]->setPlainText(QStringLiteral("Neděle"));
    diar->BDalsi->click();
    EXPECT_EQ(diar->PrvniDatum, day(2025, 3, 10));
    EXPECT_EQ(stored(day(2025, 3, 9)), QStringLiteral("Neděle"));
    EXPECT_EQ(diar->Memo[2]->toPlainText(), QStringLiteral("Derby!"));

    diar->Memo[4]->setPlainText(QStringLiteral("Pátek"));
    diar->BOK->click();
    EXPECT_EQ(stored(day(2025, 3, 14)), QStringLiteral("Pátek"));
    // The closed window is destroyed through a deferred delete, which waits for an event loop the
    // test doesn't run. Sending the event by hand makes the destruction happen here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ExistingForm(DiarFormNumber), nullptr);
    EXPECT_TRUE(FormularNevytvoren(DiarFormNumber));
}

TEST_F(DiarTest, WindowNeverShownStoresNothing)
{
    note(day(2025, 3, 11), QStringLiteral("Zápas"));
    auto* diar = EnsureFormAs<TDiar>(DiarFormNumber);
    // Called before Show, while the memos are still empty. They must not be taken for cleared
    // notes, because storing an empty text deletes the row.
    diar->UlozTyden();
    delete diar;
    EXPECT_EQ(stored(day(2025, 3, 11)), QStringLiteral("Zápas"));
}

TEST_F(DiarTest, NoteWindowStepsBackThroughUnseenNotes)
{
    // With today on the 6th, the note of the 1st is already seen and that of the 8th lies ahead.
    // That leaves the 5th, 4th and 2nd, offered newest first.
    ztext::FixedClock clock(at(2025, 3, 6));
    note(day(2025, 3, 1), QStringLiteral("Viděná"), true);
    note(day(2025, 3, 2), QStringLiteral("Druhá"));
    note(day(2025, 3, 4), QStringLiteral("Čtvrtá"));
    note(day(2025, 3, 5), QStringLiteral("Pátá"));
    note(day(2025, 3, 8), QStringLiteral("Budoucí"));

    ASSERT_TRUE(UkazPoznamkuDiare());
    auto* okno = ExistingFormAs<TDiarPoznamka>(DiarPoznamkaFormNumber);
    ASSERT_TRUE(okno);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(okno->Datum, day(2025, 3, 5));
    EXPECT_EQ(okno->LDatum->text(), QStringLiteral("5.3.2025"));
    EXPECT_EQ(okno->DBMemo1->toPlainText(), QStringLiteral("Pátá"));
    // Showing a note ticks the box by itself, so stepping on with OK leaves it marked as seen.
    EXPECT_TRUE(okno->CBZobrazeno->isChecked());
    EXPECT_TRUE(okno->DBMemo1->isReadOnly());

    okno->BOK->click();
    EXPECT_EQ(okno->DBMemo1->toPlainText(), QStringLiteral("Čtvrtá"));
    okno->BOK->click();
    EXPECT_EQ(okno->Datum, day(2025, 3, 2));
    // Below the 2nd there is only the seen note of the 1st, so this OK closes the window instead
    // of stepping back.
    okno->BOK->click();
    EXPECT_FALSE(okno->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ExistingForm(DiarPoznamkaFormNumber), nullptr);

    EXPECT_EQ(count(QStringLiteral("Diar"), QStringLiteral("Zobrazeno = 0")), 1);   // only the future one
    EXPECT_FALSE(UkazPoznamkuDiare());
}

TEST_F(DiarTest, NoteWindowCheckBoxAndDiaryButton)
{
    ztext::FixedClock clock(at(2025, 3, 6));
    note(day(2025, 3, 5), QStringLiteral("Pátá"));
    ASSERT_TRUE(UkazPoznamkuDiare());
    auto* okno = ExistingFormAs<TDiarPoznamka>(DiarPoznamkaFormNumber);
    // The box was ticked on opening, so one click clears it, and the row changes at once, without
    // waiting for OK.
    okno->CBZobrazeno->click();   // unticked: offered again next time
    EXPECT_EQ(count(QStringLiteral("Diar"), QStringLiteral("Zobrazeno = 0")), 1);
    okno->BDiar->click();
    auto* diar = ExistingFormAs<TDiar>(DiarFormNumber);
    ASSERT_TRUE(diar);
    EXPECT_TRUE(diar->isVisible());
    EXPECT_EQ(diar->PrvniDatum, day(2025, 3, 3));
}

}  // namespace
