/*
 * Checks the conversions between calendar values and day numbers, doubles whose whole part counts
 * days from 30.12.1899 and whose fraction is the time of day. Tables drive most functions in both
 * directions, from number to date or text and back, so a slip in one shows against the other.
 * Two-digit years depend on a setting outside the parsing call: the DelphiDates fixture pins the
 * reference year and releases it afterwards, while the last test leaves it unpinned and installs a
 * fixed clock instead.
 */
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>


// QDate is in the global namespace, so gtest finds this overload by argument-dependent lookup and
// failures print 2023-03-15 instead of raw bytes. The attribute avoids a warning should no
// assertion use it.
[[maybe_unused]] static void PrintTo(const QDate& d, std::ostream* os)
{
    *os << d.toString(Qt::ISODate).toStdString();
}

using namespace ztext;

namespace {

// Two-digit years depend on the current year; tests pin it.
class DelphiDates : public ::testing::Test
{
protected:
    void SetUp() override { setTwoDigitYearReference(2024); }
    // Zero removes the pin, so a later test without the fixture gets its century from the clock
    // again.
    void TearDown() override { setTwoDigitYearReference(0); }
};

} // namespace

TEST(DayNumbers, KnownDates)
{
    // dayOfWeek counts from 1 for Sunday to 7 for Saturday, so day 2, Monday 1.1.1900, gives 2.
    struct Case { double day; QDate date; int dayOfWeek; };
    const Case cases[] = {
        {0, QDate(1899, 12, 30), 7},        // a Saturday
        {1, QDate(1899, 12, 31), 1},        // Sunday
        {-1, QDate(1899, 12, 29), 6},
        {2, QDate(1900, 1, 1), 2},
        {60, QDate(1900, 2, 28), 4},        // no phantom 29 Feb 1900
        {61, QDate(1900, 3, 1), 5},
        {36526, QDate(2000, 1, 1), 7},
        {43890, QDate(2020, 2, 29), 7},
        {45000, QDate(2023, 3, 15), 4},     // a Wednesday
        {-36522, QDate(1800, 1, 1), 4},
        {-693593, QDate(1, 1, 1), 2},
        {2958465, QDate(9999, 12, 31), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(dayToDate(c.day), c.date);
        EXPECT_EQ(dateToDay(c.date), c.day);
        // A time of day must not move the weekday or the date. For day -1 the composed value is
        // -1.75, which still belongs to 29.12.1899; rounding down to -2 would land a day too
        // early.
        EXPECT_EQ(dayOfWeek(composeDateTime(c.day, 0.75)), c.dayOfWeek);
        int y, m, d;
        decodeDate(composeDateTime(c.day, 0.5), y, m, d);
        EXPECT_EQ(QDate(y, m, d), c.date);
        EXPECT_EQ(encodeDate(c.date.year(), c.date.month(), c.date.day()), c.day);
    }
}

TEST(DayNumbers, TheProgramsShortDayNames)
{
    // 15.3.2023 was a Wednesday, 18.3.2023 a Saturday, 19.3.2023 a Sunday.
    EXPECT_EQ(dayAbbreviation(dayOfWeek(45000)), QStringLiteral("St"));
    EXPECT_EQ(dayAbbreviation(dayOfWeek(45003)), QStringLiteral("So"));
    EXPECT_EQ(dayAbbreviation(dayOfWeek(45004)), QStringLiteral("Ne"));
    QStringList week;
    for (int d = 1; d <= 7; ++d)
        week << dayAbbreviation(d);
    // The list begins with Sunday because it is built from day numbers 1 to 7.
    EXPECT_EQ(week, QStringList({"Ne", "Po", "Út", "St", "Čt", "Pá", "So"}));
    // 0 is what dayOfWeek returns for a day out of range, so such a day ends up with an empty
    // name.
    EXPECT_EQ(dayAbbreviation(0), QString());
    EXPECT_EQ(dayAbbreviation(8), QString());
}

TEST(DayNumbers, OutOfRangeGivesNothing)
{
    // The first two values lie one day beyond either end of the range. The huge and non-finite
    // ones have no integer counterpart, and converting them is undefined in C++, so the range has
    // to be tested before any cast.
    const double days[] = {-693594.0, 2958466.0, NAN, INFINITY, -INFINITY, 1e300, -1.7e183};
    for (double day : days) {
        SCOPED_TRACE(day);
        EXPECT_FALSE(isDayInRange(day));
        EXPECT_FALSE(ztext::fromDayNumber(day).isValid());
        EXPECT_FALSE(dayToDate(day).isValid());
        EXPECT_FALSE(dayToDateTime(day).isValid());
        EXPECT_EQ(dayOfWeek(day), 0);
        EXPECT_EQ(formatDate(day), QString());
        int y, m, d;
        decodeDate(day, y, m, d);
        // Years start at 1, so a year of 0 cannot be mistaken for a real date.
        EXPECT_EQ(y, 0);
    }
    // An invalid date gives 0, which is also the number of 30.12.1899; a caller who must tell them
    // apart has to test the date first.
    EXPECT_EQ(dateToDay(QDate()), 0.0);
    // The ends of the range are days.
    for (double day : {-693593.0, 2958465.75}) {
        EXPECT_TRUE(isDayInRange(day)) << day;
        EXPECT_TRUE(ztext::fromDayNumber(day).isValid()) << day;
    }
    // The upper limit applies to the whole part, so 18:00 on the last day is still inside.
    EXPECT_EQ(ztext::fromDayNumber(2958465.75), QDateTime(QDate(9999, 12, 31), QTime(18, 0)));
}

TEST(DayNumbers, TimeOfDay)
{
    struct Case { double day; QDate date; int h, m, s, ms; };
    // -1.25 splits into day -1 and a fraction of size 0.25, hence 6:00. 44999.9999999999 is about
    // 9 microseconds short of 45000, so rounding to the millisecond must carry into the date as
    // well as the time.
    const Case cases[] = {
        {0.5, QDate(1899, 12, 30), 12, 0, 0, 0},
        {45000.75, QDate(2023, 3, 15), 18, 0, 0, 0},
        {45000 + 1.0 / 86400, QDate(2023, 3, 15), 0, 0, 1, 0},
        // Before 1899 the fraction still counts forward from midnight.
        {-1.25, QDate(1899, 12, 29), 6, 0, 0, 0},
        // Rounded to the millisecond first: this is the next midnight.
        {44999.9999999999, QDate(2023, 3, 15), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        int h, m, s, ms;
        decodeTime(c.day, h, m, s, ms);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(ms, c.ms);
        const QDateTime dt = dayToDateTime(c.day);
        EXPECT_EQ(dt.date(), c.date);
        EXPECT_EQ(dt.time(), QTime(c.h, c.m, c.s, c.ms));
        // The way back is compared with a tolerance of 1e-8 day, a little under one millisecond,
        // because dayToDateTime has already rounded the value.
        EXPECT_NEAR(dateTimeToDay(dt), c.day, 1e-8);
    }
    // -0.5 and 0.5 are the same moment: the whole part is 0 either way.
    EXPECT_EQ(dayToDateTime(-0.5), QDateTime(QDate(1899, 12, 30), QTime(12, 0)));
}

TEST(DayNumbers, EncodeRejectsWhatDoesNotExist)
{
    // A marker value: a failed call must leave the output as it was, which is checked after the
    // four rejected dates.
    double r = 123;
    EXPECT_FALSE(tryEncodeDate(2021, 2, 29, r));
    EXPECT_FALSE(tryEncodeDate(2020, 13, 1, r));
    EXPECT_FALSE(tryEncodeDate(0, 1, 1, r));
    EXPECT_FALSE(tryEncodeDate(10000, 1, 1, r));
    EXPECT_EQ(r, 123);
    // The variant without a success flag answers an impossible date with 0.
    EXPECT_EQ(encodeDate(2020, 2, 30), 0.0);
    EXPECT_FALSE(tryEncodeTime(24, 0, 0, 0, r));
    EXPECT_FALSE(tryEncodeTime(10, 60, 0, 0, r));
    EXPECT_FALSE(tryEncodeTime(10, 0, 0, 1000, r));
    EXPECT_EQ(encodeTime(12, 0, 0), 0.5);
    EXPECT_EQ(encodeTime(6, 0, 0), 0.25);
    EXPECT_DOUBLE_EQ(encodeTime(23, 59, 59, 999), 86399999.0 / 86400000.0);
    // For a negative day the time is subtracted, -1 - 0.25, so that the whole part remains -1.
    EXPECT_EQ(composeDateTime(-1, 0.25), -1.25);
    EXPECT_EQ(composeDateTime(45000, 0.25), 45000.25);
}

TEST(DateTexts, Formatting)
{
    struct Case { double day; const char* date; const char* time; const char* dateTime; const char* shortTime; };
    // Day and month have no leading zero, but the year is filled to four digits. The long time
    // pads minutes and seconds only, the short one pads the hour too, and formatDateTime drops the
    // time at midnight.
    const Case cases[] = {
        {45000, "15.3.2023", "0:00:00", "15.3.2023", "00:00"},
        {45000.5, "15.3.2023", "12:00:00", "15.3.2023 12:00:00", "12:00"},
        {45000 + encodeTime(7, 5, 9), "15.3.2023", "7:05:09", "15.3.2023 7:05:09", "07:05"},
        {0, "30.12.1899", "0:00:00", "30.12.1899", "00:00"},
        {-1.25, "29.12.1899", "6:00:00", "29.12.1899 6:00:00", "06:00"},
        {-693593, "1.1.0001", "0:00:00", "1.1.0001", "00:00"},
        // Milliseconds do not show; a time of only milliseconds is still midnight.
        {45000 + encodeTime(0, 0, 0, 400), "15.3.2023", "0:00:00", "15.3.2023", "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(formatDate(c.day), QString::fromUtf8(c.date));
        EXPECT_EQ(formatTime(c.day), QString::fromUtf8(c.time));
        EXPECT_EQ(formatDateTime(c.day), QString::fromUtf8(c.dateTime));
        EXPECT_EQ(formatShortTime(c.day), QString::fromUtf8(c.shortTime));
    }
}

TEST_F(DelphiDates, ParseAcceptedDates)
{
    struct Case { const char* text; int y, m, d; };
    // The window starts 50 years before the pinned 2024: 74 fits as 1974, while 73 would be 1973,
    // before the start, and becomes 2073.
    const Case cases[] = {
        {"15.3.2023", 2023, 3, 15},
        {"01.03.2023", 2023, 3, 1},
        {"  15.3.2023 ", 2023, 3, 15},
        {"15. 3. 2023", 2023, 3, 15},       // blanks between the parts, as Czech writes them
        {"\t29.2.2020", 2020, 2, 29},
        {"1.1.1", 2001, 1, 1},              // one-digit year: century window
        {"15.3.23", 2023, 3, 15},
        {"1.1.74", 1974, 1, 1},             // window for 2024: 1974..2073
        {"31.12.73", 2073, 12, 31},
        {"1.1.00", 2000, 1, 1},
        {"1.1.100", 100, 1, 1},             // three digits are taken as written
        {"31.12.9999", 9999, 12, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double day = -1;
        ASSERT_TRUE(tryParseDate(QString::fromUtf8(c.text), day));
        EXPECT_EQ(dayToDate(day), QDate(c.y, c.m, c.d));
    }
}

TEST_F(DelphiDates, ParseRejectedDates)
{
    // The whole text must be one date that exists: a missing part, another separator, a trailing
    // dot or an added time makes it fail.
    const char* cases[] = {
        "", "   ", "31.2.2020", "29.2.2021", "32.1.2020", "0.1.2020", "1.0.2020", "1.13.2020",
        "15.3", "15.3.", "15/3/2023", "2023-03-15", "15.3.2023x", "15.3.2023.", "a.b.c",
        "15..2023", "-1.3.2023", "15.3.20230", "1.1.0000", "15.3.2023 12:00",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        double day = 777;
        EXPECT_FALSE(tryParseDate(QString::fromUtf8(text), day));
        EXPECT_EQ(day, 777);
        EXPECT_EQ(parseDate(QString::fromUtf8(text), -5), -5);
    }
}

TEST_F(DelphiDates, FormatThenParseRoundTrips)
{
    // Day -693593 is written 1.1.0001. The four digits keep it out of the century window, which
    // would turn 1.1.1 into 2001.
    const double days[] = {0.0, 1.0, -1.0, 45000.0, 36526.0, -693593.0, 2958465.0, 43890.0};
    for (double day : days) {
        SCOPED_TRACE(day);
        double back = -1;
        ASSERT_TRUE(tryParseDate(formatDate(day), back));
        EXPECT_EQ(back, day);
        ASSERT_TRUE(tryParseDateTime(formatDateTime(composeDateTime(day, 0.75)), back));
        // 0.75 is exact in binary, so exact equality is fair here.
        EXPECT_EQ(back, composeDateTime(day, 0.75));
    }
}

TEST(DateTexts, ParseTimes)
{
    // The numbers count only where ok is true; rejected rows just fill them with zeros.
    struct Case { const char* text; bool ok; int h, m, s, ms; };
    const Case cases[] = {
        {"12:00", true, 12, 0, 0, 0},
        {"7:05", true, 7, 5, 0, 0},
        {"07:05:09", true, 7, 5, 9, 0},
        {" 23:59:59 ", true, 23, 59, 59, 0},
        {"23:59:59.250", true, 23, 59, 59, 250},
        {"0:00", true, 0, 0, 0, 0},
        {"24:00", false, 0, 0, 0, 0},
        {"12:60", false, 0, 0, 0, 0},
        {"12:00:60", false, 0, 0, 0, 0},
        {"12", false, 0, 0, 0, 0},
        {"12:", false, 0, 0, 0, 0},
        {"12:00:", false, 0, 0, 0, 0},
        {"12.00", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
        {"12:00 x", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double t = -1;
        EXPECT_EQ(tryParseTime(QString::fromUtf8(c.text), t), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(t, encodeTime(c.h, c.m, c.s, c.ms));
        }
    }
}

TEST_F(DelphiDates, ParseDateTimes)
{
    double v = 0;
    ASSERT_TRUE(tryParseDateTime(QStringLiteral("15.3.2023 12:00:00"), v));
    EXPECT_EQ(v, 45000.5);
    ASSERT_TRUE(tryParseDateTime(QStringLiteral("15.3.2023"), v));
    EXPECT_EQ(v, 45000);
    ASSERT_TRUE(tryParseDateTime(QStringLiteral("18:00"), v));   // a time alone
    EXPECT_EQ(v, 0.75);
    ASSERT_TRUE(tryParseDateTime(QStringLiteral("29.12.1899 6:00"), v));
    EXPECT_EQ(v, -1.25);
    // A good date does not rescue a bad time; the text fails as a whole.
    EXPECT_FALSE(tryParseDateTime(QStringLiteral("15.3.2023 25:00"), v));
    EXPECT_FALSE(tryParseDateTime(QStringLiteral("15.3.2023 12:00 pm"), v));
    EXPECT_FALSE(tryParseDateTime(QString(), v));
}

// Without a pinned year, two-digit years are placed by the program's clock, not the system's.
TEST(TwoDigitYears, FollowTheProgramsClock)
{
    // The clock acts by being alive, so it must stay in scope while the texts are parsed. Year
    // 2090 gives a window from 2040 to 2139: 30 becomes 2130 and 50 becomes 2050.
    ztext::FixedClock hodiny(QDateTime(QDate(2090, 1, 1), QTime(10, 0)));
    double d = 0;
    ASSERT_TRUE(tryParseDate(QStringLiteral("1.1.30"), d));
    EXPECT_EQ(dayToDate(d), QDate(2130, 1, 1));
    ASSERT_TRUE(tryParseDate(QStringLiteral("1.1.50"), d));
    EXPECT_EQ(dayToDate(d), QDate(2050, 1, 1));
}
