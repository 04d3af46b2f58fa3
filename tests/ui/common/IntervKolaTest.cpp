/*
 * Checks two group boxes that narrow a listing, one to a span of dates and one to a span of
 * rounds. The tests feed ends of the span in through setters, button clicks or the end of editing,
 * then read them back from the getters and the edit widgets. They pin how an end is clamped to the
 * limits and to the other end, and which steps reach OnChange. DateBox and RoundBox wrap a box
 * with a notification counter, which the tests set back to zero after the preparation so that
 * later steps are counted alone. The last test draws both boxes into one picture.
 */
#include "ui/common/Interv.h"
#include "ui/common/Kola.h"
#include "platform/text/Clock.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Gives the whole day number of a date. Tests add a fraction to it for a time of day, so day(2024,
// 8, 1) + 0.5 is noon of 1.8.2024.
double day(int y, int m, int d)
{
    return ztext::toDayNumber(QDate(y, m, d));
}

// A box with the season's bounds 1.8.2024 - 31.5.2025 (times of day included) and a counter
// of its notifications.
struct DateBox {
    // Declared before the box because members are built in this order: the box takes its starting
    // dates from the clock and has to find the fixed one already in place.
    ztext::FixedClock clock{QDateTime(QDate(2025, 3, 6), QTime(10, 0))};
    TInterval box;
    int changes = 0;
    DateBox()
    {
        // The limits go in before OnChange is assigned, so setting them cannot count as a change.
        // Their fractions let the tests see that the getters return whole days.
        box.setMinimum(day(2024, 8, 1) + 0.5);
        box.setMaximum(day(2025, 5, 31) + 0.75);
        // The callback holds the address of this struct, so a DateBox has to stay where it was
        // built.
        box.OnChange = [this](TInterval* b) {
            EXPECT_EQ(b, &box);
            ++changes;
        };
    }
};

// Starts without limits, unlike DateBox, and its callback is in place from the start; tests that
// set limits therefore reset the counter afterwards.
struct RoundBox {
    TKola box;
    int changes = 0;
    RoundBox()
    {
        box.OnChange = [this](TKola*) { ++changes; };
    }
    // Joins the two edits' texts, not the getters' values, so it proves what the user sees. A
    // minus sign of the first round stays in front: -3 and 10 give "-3-10".
    QString shown() const { return box.OdData->text() + QLatin1Char('-') + box.DoData->text(); }
};

}  // namespace

// Sizes are mostly checked as lower bounds taken from the font and size hints, because the layout
// has to grow with a larger font while the offsets between widgets stay fixed.
TEST(TInterval, ChildrenPositionsAndStartState)
{
    ztext::FixedClock clock(QDateTime(QDate(2025, 3, 6), QTime(10, 0)));
    TInterval box;
    EXPECT_EQ(box.title(), QStringLiteral("Omezit datum"));
    EXPECT_EQ(box.findChild<QRadioButton*>(QStringLiteral("Neomezit")), box.Neomezit);
    EXPECT_EQ(box.findChild<QRadioButton*>(QStringLiteral("OmezitDatumem")), box.Omezit);
    EXPECT_EQ(box.findChild<QDateEdit*>(QStringLiteral("OdData")), box.OdData);
    EXPECT_EQ(box.findChild<QDateEdit*>(QStringLiteral("DoData")), box.DoData);
    EXPECT_TRUE(box.Neomezit->isChecked());
    EXPECT_FALSE(box.Omez());
    // The buttons below the caption, each as wide as its text needs; the pickers below them.
    const int popisek = box.fontMetrics().height();
    EXPECT_EQ(box.Neomezit->x(), 20);
    EXPECT_GE(box.Neomezit->y(), std::max(15, popisek));
    EXPECT_GE(box.Neomezit->width(), std::max(70, box.Neomezit->sizeHint().width()));
    EXPECT_GE(box.Neomezit->height(), std::max(17, popisek));
    // QRect::bottom() is the last row inside the rectangle, so bottom() + 1 puts the second button
    // directly under the first without a gap.
    EXPECT_EQ(box.Omezit->geometry(), QRect(20, box.Neomezit->geometry().bottom() + 1, box.Omezit->width(),
                                            box.Neomezit->height()));
    EXPECT_GE(box.Omezit->width(), box.Omezit->sizeHint().width());
    EXPECT_EQ(box.OdData->geometry().topLeft(), QPoint(7, box.Omezit->geometry().bottom() + 3));
    // With a height of 20 and a step of 22, two free rows remain between the pickers.
    EXPECT_EQ(box.DoData->geometry().topLeft(), QPoint(7, box.OdData->y() + 22));
    EXPECT_EQ(box.OdData->height(), 20);
    // A two-digit day and month fits beside the arrow (as a picker whose range ends have them
    // asks), and the box holds the pickers.
    QDateEdit vzor(&box);
    vzor.setCalendarPopup(true);
    vzor.setDisplayFormat(box.DoData->displayFormat());
    // A range of one single day makes both ends 28.12.2026, so the size hint is measured on
    // two-digit days and months.
    vzor.setDateRange(QDate(2026, 12, 28), QDate(2026, 12, 28));
    EXPECT_GE(box.DoData->width(), std::max(82, vzor.sizeHint().width()));
    EXPECT_EQ(box.OdData->width(), box.DoData->width());
    EXPECT_GE(box.width(), std::max({96, box.Neomezit->geometry().right() + 5, box.DoData->geometry().right() + 1}));
    EXPECT_EQ(box.height(), box.DoData->geometry().bottom() + 4);
    EXPECT_EQ(box.OdData->date(), QDate(2025, 3, 6));
    EXPECT_EQ(box.OdData->minimumDate(), QDate(1800, 1, 1));
    EXPECT_EQ(box.DoData->maximumDate(), QDate(2200, 1, 1));
    // The pickers start enabled although Neomezit is checked; it takes a click on Neomezit or a
    // call of Skryj to grey them in the tests below.
    EXPECT_TRUE(box.OdData->isEnabled());
    EXPECT_EQ(box.Neomezit->nextInFocusChain(), box.Omezit);
    EXPECT_EQ(box.Omezit->nextInFocusChain(), box.OdData);
}

// While the box is unrestricted the getters answer with the limits, yet the ends set meanwhile are
// kept and come back once the restriction is switched on.
TEST(TInterval, UnrestrictedReadsTheLimitsWithoutTheirTime)
{
    DateBox b;
    // The 0.3 is dropped as well: after setOmez(true) the from-date reads as plain 1.10.2024.
    b.box.setOdKdy(day(2024, 10, 1) + 0.3);
    b.box.setDoKdy(day(2024, 12, 1) + 0.3);
    EXPECT_EQ(b.box.OdKdy(), day(2024, 8, 1));
    EXPECT_EQ(b.box.DoKdy(), day(2025, 5, 31));
    b.box.setOmez(true);
    EXPECT_EQ(b.box.OdKdy(), day(2024, 10, 1));
    EXPECT_EQ(b.box.DoKdy(), day(2024, 12, 1));
    // The limits survive a switch back and forth.
    b.box.setOmez(false);
    EXPECT_EQ(b.box.DoKdy(), day(2025, 5, 31));
}

// The end being set gives way, and the other one stays where it is.
TEST(TInterval, AFromDateAfterTheToDateMovesBackToIt)
{
    DateBox b;
    b.box.setOmez(true);
    // The to-date has to be lowered first. Against the season's end, 31.5.2025, a from-date of
    // 15.1.2025 would be in order and nothing would move.
    b.box.setDoKdy(day(2024, 12, 1));
    b.box.setOdKdy(day(2025, 1, 15));
    EXPECT_EQ(b.box.OdKdy(), day(2024, 12, 1));
    EXPECT_EQ(b.box.OdData->date(), QDate(2024, 12, 1));
    // And a to-date before the from-date moves up to it.
    b.box.setOdKdy(day(2024, 11, 1));
    b.box.setDoKdy(day(2024, 10, 1));
    EXPECT_EQ(b.box.DoKdy(), day(2024, 11, 1));
}

TEST(TInterval, LimitsClampOnlyRealDatesAndNotify)
{
    DateBox b;
    b.box.setOmez(true);
    b.changes = 0;
    // One month before the season, so it lands on 1.8.2024; the to-date below, one month after the
    // season, lands on 31.5.2025. The two calls give two notifications.
    b.box.setOdKdy(day(2024, 7, 1));
    EXPECT_EQ(b.box.OdKdy(), day(2024, 8, 1));
    b.box.setDoKdy(day(2025, 7, 1));
    EXPECT_EQ(b.box.DoKdy(), day(2025, 5, 31));
    EXPECT_EQ(b.box.DoData->date(), QDate(2025, 5, 31));
    EXPECT_EQ(b.changes, 2);

    TInterval box;
    int changes = 0;
    box.OnChange = [&](TInterval*) { ++changes; };
    box.setMinimum(0);
    EXPECT_EQ(box.Minimum(), 0);
    // A negative limit is not taken over: the minimum still reads 0.
    box.setMinimum(-5);
    EXPECT_EQ(box.Minimum(), 0);
    box.setMinimum(8);   // no real date: it does not clamp
    EXPECT_EQ(box.Minimum(), 8);
    box.setOmez(true);
    changes = 0;
    // 5 lies below the minimum of 8 and is still kept, since a limit that is no real date does not
    // clamp. No notification follows either.
    box.setOdKdy(5);
    EXPECT_EQ(box.OdKdy(), 5);
    EXPECT_EQ(changes, 0);
}

// Switching the restriction matters to a listener when it changes the effective range. With the
// ends on the limits both switches are silent; with the to-date at 1.3.2025 lifting and restoring
// the restriction notify once each.
TEST(TInterval, NeomezitNotifiesOnlyWhenTheRangeDiffersFromTheLimits)
{
    DateBox b;
    b.box.setOmez(true);
    b.changes = 0;
    b.box.Neomezit->click();
    EXPECT_FALSE(b.box.Omez());
    EXPECT_FALSE(b.box.OdData->isEnabled());
    EXPECT_EQ(b.changes, 0);

    b.box.Omezit->click();
    EXPECT_TRUE(b.box.DoData->isEnabled());
    EXPECT_EQ(b.changes, 0);
    b.box.setDoKdy(day(2025, 3, 1));
    b.changes = 0;
    b.box.Neomezit->click();
    EXPECT_EQ(b.changes, 1);
    b.box.Omezit->click();
    EXPECT_EQ(b.changes, 2);
}

TEST(TInterval, LeavingAPickerTakesItsDay)
{
    DateBox b;
    b.box.setOmez(true);
    b.changes = 0;
    b.box.DoData->setDate(QDate(2025, 2, 2));
    // setDate moves the picker but does not emit editingFinished, so the signal is sent by hand to
    // stand for the user leaving the field. A repeated signal with an unchanged day must stay
    // silent.
    emit b.box.DoData->editingFinished();
    EXPECT_EQ(b.box.DoKdy(), day(2025, 2, 2));
    EXPECT_EQ(b.changes, 1);
    emit b.box.DoData->editingFinished();   // the same day again
    EXPECT_EQ(b.changes, 1);
}

// Omezit itself stays usable, so Skryj greys the pickers and not the whole box.
TEST(TInterval, SkryjDisablesBothPickers)
{
    DateBox b;
    b.box.Skryj();
    EXPECT_FALSE(b.box.OdData->isEnabled());
    EXPECT_FALSE(b.box.DoData->isEnabled());
    EXPECT_TRUE(b.box.Omezit->isEnabled());
}

TEST(TKola, ChildrenAndStartState)
{
    TKola box;
    EXPECT_EQ(box.title(), QStringLiteral("Omezit kola"));
    // The lookup goes by object name, and the name is streamed into the failure so that the
    // missing child can be told from the loop.
    for (const char* name : {"Neomezit", "OmezitKolem", "TXTOd", "TXTDo", "OdData", "DoData", "Min", "Max",
                             "LMin", "LMax"})
        EXPECT_NE(box.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // The trailing spaces belong to the text and count in the label's width, from which the edit's
    // position is derived below.
    EXPECT_EQ(box.TXTOd->text(), QStringLiteral("Od     "));
    // Min and LMin both step the from-round: Min lowers it and stands left of the edit, LMin
    // raises it and stands right of it.
    EXPECT_EQ(box.Min->text(), QStringLiteral("<"));
    EXPECT_EQ(box.LMin->text(), QStringLiteral(">"));
    EXPECT_EQ(box.Neomezit->x(), 20);
    EXPECT_GE(box.Neomezit->width(), std::max(68, box.Neomezit->sizeHint().width()));
    EXPECT_EQ(box.TXTOd->pos(), QPoint(2, box.Omezit->geometry().bottom() + 3));
    EXPECT_EQ(box.TXTDo->y(), box.TXTOd->geometry().bottom() + 7);
    EXPECT_EQ(box.OdData->geometry(), QRect(box.TXTOd->width() + 6, box.TXTOd->y() - 1, 20, 21));
    EXPECT_EQ(box.Min->geometry().right() + 1, box.OdData->x());
    EXPECT_EQ(box.LMin->x(), box.OdData->geometry().right() + 1);
    EXPECT_EQ(box.Min->size(), QSize(15, 18));
    EXPECT_EQ(box.width(), std::max(95, box.Neomezit->geometry().right() + 5));
    EXPECT_EQ(box.height(), box.DoData->geometry().bottom() + 11);
    EXPECT_TRUE(box.Neomezit->isChecked());
}

// "X" is accepted for the from-round, where it means 0, and refused for the to-round. The setters
// report a bad round by throwing Vyjimka.
TEST(TKola, BadRoundsRaiseTheirMessagesAndXIsRoundZero)
{
    RoundBox b;
    b.box.setOdKdy(QStringLiteral("X"));
    b.box.setOmez(true);
    EXPECT_EQ(b.box.OdKdy(), QStringLiteral("0"));
    EXPECT_EQ(b.box.OdData->text(), QStringLiteral("0"));
    // The flag picks the setter, and the message has to name the matching end of the range.
    struct Case { bool from; const char* value; const char* message; };
    const Case cases[] = {{false, "X", "Koncové kolo je nevyhovující"},
                          {true, "abc", "Počáteční kolo je nevyhovující"},
                          {false, "", "Koncové kolo je nevyhovující"},
                          {true, "2.5", "Počáteční kolo je nevyhovující"}};
    for (const Case& c : cases) {
        try {
            if (c.from)
                b.box.setOdKdy(QString::fromUtf8(c.value));
            else
                b.box.setDoKdy(QString::fromUtf8(c.value));
            ADD_FAILURE() << "no exception for " << c.value;
        } catch (const Vyjimka& e) {
            EXPECT_EQ(e.Zprava(), QString::fromUtf8(c.message));
        }
    }
    // The refused values "abc" and "2.5" must leave the from-round as it was before the loop.
    EXPECT_EQ(b.box.OdKdy(), QStringLiteral("0"));
}

TEST(TKola, RoundsKeepTheirOrderAndLimits)
{
    RoundBox b;
    b.box.setMinimum(QStringLiteral("5"));
    b.box.setMaximum(QStringLiteral("30"));
    b.box.setOmez(true);
    b.changes = 0;
    // The to-round stands at the maximum, 30, so 35 is pulled back to 30. Being stopped by the
    // other end does not notify here, while the clamp from 2 to the minimum 5 below does.
    b.box.setOdKdy(QStringLiteral("35"));   // above the to-round
    EXPECT_EQ(b.box.OdKdy(), QStringLiteral("30"));
    EXPECT_EQ(b.changes, 0);
    b.box.setOdKdy(QStringLiteral("2"));    // below the minimum
    EXPECT_EQ(b.box.OdKdy(), QStringLiteral("5"));
    EXPECT_EQ(b.changes, 1);
    b.box.setDoKdy(QStringLiteral("3"));    // below the from-round
    EXPECT_EQ(b.box.DoKdy(), QStringLiteral("5"));
    b.box.setDoKdy(QStringLiteral("40"));   // above the maximum
    EXPECT_EQ(b.box.DoKdy(), QStringLiteral("30"));
    EXPECT_EQ(b.changes, 2);
    EXPECT_EQ(b.shown(), QStringLiteral("5-30"));

    RoundBox e;   // no limits: nothing is clamped
    // The to-round goes in first so that -3 meets an upper end it does not cross. The box is also
    // unrestricted, and neither setter notifies.
    e.box.setDoKdy(QStringLiteral("10"));
    e.box.setOdKdy(QStringLiteral("-3"));
    EXPECT_EQ(e.shown(), QStringLiteral("-3-10"));
    EXPECT_EQ(e.changes, 0);
}

// From 1-3, LMin raises the from-round to 2 and LMax lowers the to-round to 2. There the ends meet
// and a further LMax has no effect, while Max can still go back up to 3.
TEST(TKola, StepButtonsStopAtTheirLimitAndIgnoreNoNumbers)
{
    RoundBox b;
    b.box.setMinimum(QStringLiteral("1"));
    b.box.setMaximum(QStringLiteral("3"));
    b.box.setOmez(true);
    b.changes = 0;
    b.box.Min->click();   // already at the minimum
    b.box.Max->click();   // already at the maximum
    EXPECT_EQ(b.changes, 0);
    EXPECT_EQ(b.shown(), QStringLiteral("1-3"));
    b.box.LMin->click();
    b.box.LMax->click();
    EXPECT_EQ(b.shown(), QStringLiteral("2-2"));
    EXPECT_EQ(b.changes, 2);
    b.box.LMax->click();  // not below the from-round
    EXPECT_EQ(b.shown(), QStringLiteral("2-2"));
    b.box.Max->click();
    EXPECT_EQ(b.box.DoKdy(), QStringLiteral("3"));
    b.changes = 0;
    // Text that is no number has nothing to step from, so both buttons leave it in the edit and
    // stay silent.
    b.box.OdData->setText(QStringLiteral("ab"));
    b.box.Min->click();
    b.box.LMin->click();
    EXPECT_EQ(b.changes, 0);
    EXPECT_EQ(b.box.OdData->text(), QStringLiteral("ab"));
}

TEST(TKola, NeomezitAndSkryjDisableTheEditsAndButtons)
{
    RoundBox b;
    b.box.setMinimum(QStringLiteral("1"));
    b.box.setMaximum(QStringLiteral("30"));
    b.box.setOmez(true);
    b.changes = 0;
    b.box.Neomezit->click();
    EXPECT_EQ(b.changes, 0);
    EXPECT_FALSE(b.box.LMax->isEnabled());
    EXPECT_FALSE(b.box.OdData->isEnabled());
    b.box.Omezit->click();
    EXPECT_TRUE(b.box.LMax->isEnabled());
    // Moves the to-round off the maximum. This step and lifting the restriction give one
    // notification together, and the to-round then reads as the maximum, 30, again.
    b.box.setDoKdy(QStringLiteral("12"));
    b.box.Neomezit->click();
    EXPECT_EQ(b.changes, 1);
    EXPECT_EQ(b.box.DoKdy(), QStringLiteral("30"));
    b.box.Skryj();
    // The casts give the list one element type, as it mixes line edits and tool buttons.
    for (QWidget* w : {static_cast<QWidget*>(b.box.OdData), static_cast<QWidget*>(b.box.DoData),
                       static_cast<QWidget*>(b.box.Min), static_cast<QWidget*>(b.box.Max),
                       static_cast<QWidget*>(b.box.LMin), static_cast<QWidget*>(b.box.LMax)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST(TKola, LeavingAnEditWithNoRoundShowsTheMessageAndKeepsTheRound)
{
    RoundBox b;
    b.box.setMinimum(QStringLiteral("1"));
    b.box.setMaximum(QStringLiteral("30"));
    b.box.setOmez(true);
    b.changes = 0;
    DialogResponder responder;
    // Queued before the signal is sent, because the message box opens inside that emit. A bad
    // round typed by the user ends in a message and not in an exception, and the edit gets its
    // last good round back.
    responder.expectMessage(QStringLiteral("Počáteční kolo je nevyhovující"));
    b.box.OdData->setText(QStringLiteral("abc"));
    emit b.box.OdData->editingFinished();
    EXPECT_EQ(b.box.OdKdy(), QStringLiteral("1"));
    EXPECT_EQ(b.box.OdData->text(), QStringLiteral("1"));
    EXPECT_EQ(b.changes, 0);
    b.box.DoData->setText(QStringLiteral("7"));
    emit b.box.DoData->editingFinished();
    EXPECT_EQ(b.box.DoKdy(), QStringLiteral("7"));
    EXPECT_EQ(b.changes, 1);
}

TEST(IntervalBoxes, Screenshot)
{
    ztext::FixedClock clock(QDateTime(QDate(2025, 3, 6), QTime(10, 0)));
    QWidget host;
    host.resize(220, 120);
    // The host owns both boxes and deletes them when it leaves the scope. One box is restricted
    // and the other is not, so the picture shows both states.
    auto* interval = new TInterval(&host);
    interval->move(5, 5);
    interval->setMinimum(day(2024, 8, 1));
    interval->setMaximum(day(2025, 5, 31));
    interval->setOmez(true);
    auto* kola = new TKola(&host);
    kola->move(110, 5);
    kola->setMinimum(QStringLiteral("1"));
    kola->setMaximum(QStringLiteral("30"));
    host.show();
    const QImage image = host.grab().toImage();
    EXPECT_FALSE(image.isNull());
    image.save(TestPicture(QStringLiteral("zondal_interv_kola.png")));
}
