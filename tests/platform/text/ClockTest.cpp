/*
 * Checks the replaceable clock behind Now, Today and NowDateTime, and the conversion between
 * date-times and day numbers, which count days from 30 December 1899 with the time of day as the
 * fraction. The clock is shared state: a test that replaces it has to put the system clock back,
 * by the end of a FixedClock's scope or by resetClock, or later tests would read the wrong time.
 */
#include "platform/text/Clock.h"

#include <gtest/gtest.h>

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}

TEST(Clock, FixedClockFixesNowAndToday)
{
    ztext::FixedClock clock(at(2023, 3, 15, 12, 0));
    EXPECT_DOUBLE_EQ(Today(), 45000.0);
    EXPECT_DOUBLE_EQ(Now(), 45000.5);
    EXPECT_EQ(NowDateTime(), at(2023, 3, 15, 12, 0));

    clock.advanceDays(1);
    clock.advanceSecs(6 * 3600);
    EXPECT_DOUBLE_EQ(Today(), 45001.0);
    EXPECT_DOUBLE_EQ(Now(), 45001.75);
}

TEST(Clock, NestedFixedClocksRestoreInOrder)
{
    {
        ztext::FixedClock outer(at(2020, 1, 1));
        {
            ztext::FixedClock inner(at(2021, 6, 30, 18, 0));
            EXPECT_EQ(NowDateTime(), at(2021, 6, 30, 18, 0));
        }
        EXPECT_EQ(NowDateTime(), at(2020, 1, 1));
    }
    // Back on the system clock.
    EXPECT_LE(qAbs(NowDateTime().secsTo(QDateTime::currentDateTime())), 5);
}

TEST(Clock, SetClockAndReset)
{
    QDateTime fixed = at(2000, 2, 29, 23, 59, 59);
    // The clock reads the variable at each call, so changing it moves the time. It must be reset
    // before the variable goes out of scope.
    ztext::setClock([&] { return fixed; });
    EXPECT_DOUBLE_EQ(Today(), 36585.0);
    fixed = fixed.addSecs(1);
    EXPECT_DOUBLE_EQ(Today(), 36586.0);
    ztext::resetClock();
    EXPECT_EQ(NowDateTime().date(), QDate::currentDate());
}

TEST(Clock, DayNumberConversions)
{
    struct Case { QDateTime dateTime; double dayNumber; };
    // Before day zero the whole part counts back but the fraction still runs forward: 06:00 on 29
    // December 1899 is day -1 and a quarter, so -1.25 and not -0.75.
    const Case cases[] = {
        {at(1899, 12, 30), 0.0},
        {at(1899, 12, 31), 1.0},
        {at(1900, 1, 1), 2.0},
        {at(1900, 3, 1), 61.0},            // no 29 Feb 1900 (Delphi, unlike Excel)
        {at(2023, 3, 15, 6, 0), 45000.25},
        {at(2023, 3, 15, 18, 0), 45000.75},
        {at(1899, 12, 29, 6, 0), -1.25},   // Delphi's sign convention before day zero
        {at(1899, 12, 28, 18, 0), -2.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dateTime.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(ztext::toDayNumber(c.dateTime), c.dayNumber);
        EXPECT_EQ(ztext::fromDayNumber(c.dayNumber), c.dateTime);
    }
    EXPECT_DOUBLE_EQ(ztext::toDayNumber(QDate(2023, 3, 15)), 45000.0);
    // The time of day is dropped, not rounded up.
    EXPECT_EQ(ztext::dateFromDayNumber(45000.999), QDate(2023, 3, 15));
}

TEST(Clock, DayNumbersRoundTripToTheMillisecond)
{
    const QDateTime times[] = {at(2023, 3, 15, 23, 59, 59, 999), at(1999, 12, 31, 0, 0, 0, 1),
                               at(2038, 1, 19, 3, 14, 7, 500)};
    for (const QDateTime& t : times)
        EXPECT_EQ(ztext::fromDayNumber(ztext::toDayNumber(t)), t) << t.toString(Qt::ISODateWithMs).toStdString();
    // A value a hair below midnight rounds into the next day, not to 24:00.
    EXPECT_EQ(ztext::fromDayNumber(45000.9999999999), at(2023, 3, 16));
    EXPECT_FALSE(ztext::fromDayNumber(std::numeric_limits<double>::quiet_NaN()).isValid());
}

}  // namespace
