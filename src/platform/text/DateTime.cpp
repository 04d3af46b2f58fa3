/*
 * Converts between day numbers, Qt dates and times, and text such as "5.3.2024 7:05:00". Day
 * numbers are taken apart by one splitting function, so range and rounding are the same for
 * decoding, formatting and conversion to Qt types. Parsing runs a small scanner over the text,
 * then the same encoding functions that callers can use directly. The only state kept here is the
 * reference year for two-digit years; when it is not set, the program clock supplies the year.
 */
#include "platform/text/Text.h"
#include "platform/text/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <cstdlib>

namespace ztext {

namespace {

constexpr qint64 kMsPerDay = 86400000;
// Julian day number of 30 Dec 1899, day 0 of the Delphi calendar.
constexpr qint64 kDelphiEpochJd = 2415019;
// 1 Jan 0001 and the day after 31 Dec 9999.
constexpr double kMinDay = -693593.0;
constexpr double kMaxDayExcl = 2958466.0;

// Zero or less means the current year of the clock.
int g_twoDigitYearReference = 0;

// Whole day and milliseconds of the day, rounded to the millisecond first as
// Delphi does, so 0.99999999999 is the next midnight and not 23:59:59.999.
bool splitDay(double day, qint64& whole, int& msOfDay)
{
    // Checked before multiplying, so the rounded milliseconds fit in 64 bits. The lower bound
    // reaches one day further because time is subtracted from negative days: -693593.75 is 1 Jan
    // 0001 18:00.
    if (!std::isfinite(day) || day <= kMinDay - 1.0 || day >= kMaxDayExcl)
        return false;
    const qint64 ms = std::llrint(day * double(kMsPerDay));
    // For -1.25 the total is -108000000 ms: whole is -1, and the remainder, made positive, is
    // 21600000 ms, or 06:00.
    whole = ms / kMsPerDay;                 // truncates towards zero, as Delphi's div
    msOfDay = int(std::llabs(ms % kMsPerDay));
    // Tested again because rounding may carry the last instant of 9999 into the next day.
    return whole >= qint64(kMinDay) && whole < qint64(kMaxDayExcl);
}

}  // namespace

bool isDayInRange(double day)
{
    qint64 whole = 0;
    int msOfDay = 0;
    return splitDay(day, whole, msOfDay);
}

namespace {

QString twoDigits(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Tiny scanner in the manner of Delphi's ScanDate/ScanTime: blanks may stand
// before every number and separator.
struct Scanner
{
    // Held by reference: the text must outlive the scanner.
    const QString& s;
    qsizetype pos = 0;

    void skipBlanks()
    {
        while (pos < s.size() && isBlank(s[pos]))
            ++pos;
    }
    bool atEnd()
    {
        skipBlanks();
        return pos >= s.size();
    }
    // Up to four digits, like Delphi; `digits` tells how many were read.
    bool number(int& value, int& digits)
    {
        skipBlanks();
        value = 0;
        digits = 0;
        while (pos < s.size() && s[pos].unicode() >= '0' && s[pos].unicode() <= '9') {
            // A fifth digit fails the number instead of starting another one.
            if (digits == 4)
                return false;
            value = value * 10 + (s[pos].unicode() - '0');
            ++digits;
            ++pos;
        }
        return digits > 0;
    }
    bool character(QChar c)
    {
        skipBlanks();
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
};

// Places a one- or two-digit year in the hundred years starting 50 before the reference. With 2024
// the window starts at 1974: 75 gives 1975, while 73 gives 1973, which is too early and becomes
// 2073. Three or four digits are taken literally, so "0024" is the year 24.
int expandYear(int year, int digits)
{
    if (digits > 2)
        return year;
    int current = g_twoDigitYearReference > 0 ? g_twoDigitYearReference : clockNow().date().year();
    current -= 50;
    year += current / 100 * 100;
    if (year < current)
        year += 100;
    return year;
}

bool scanDate(Scanner& sc, double& day)
{
    int d, m, y, nd, nm, ny;
    if (!sc.number(d, nd) || !sc.character(QLatin1Char('.')) || !sc.number(m, nm)
        || !sc.character(QLatin1Char('.')) || !sc.number(y, ny))
        return false;
    return tryEncodeDate(expandYear(y, ny), m, d, day);
}

// Seconds and milliseconds are optional. Digits after the separator count milliseconds, so
// "1:02:03.5" means 5 ms.
bool scanTime(Scanner& sc, double& time)
{
    int h, m, s = 0, ms = 0, n;
    if (!sc.number(h, n) || !sc.character(QLatin1Char(':')) || !sc.number(m, n))
        return false;
    if (sc.character(QLatin1Char(':'))) {
        if (!sc.number(s, n))
            return false;
        if (sc.character(QLatin1Char('.')) || sc.character(decimalSeparator())) {
            if (!sc.number(ms, n))
                return false;
        }
    }
    return tryEncodeTime(h, m, s, ms, time);
}

} // namespace

// An invalid date gives 0, which is also the number of 30 Dec 1899.
double dateToDay(const QDate& date)
{
    if (!date.isValid())
        return 0.0;
    return double(date.toJulianDay() - kDelphiEpochJd);
}

QDate dayToDate(double day)
{
    qint64 whole;
    int ms;
    if (!splitDay(day, whole, ms))
        return QDate();
    return QDate::fromJulianDay(kDelphiEpochJd + whole);
}

double dateTimeToDay(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return 0.0;
    const double date = dateToDay(dateTime.date());
    const double time = dateTime.time().msecsSinceStartOfDay() / double(kMsPerDay);
    return composeDateTime(date, time);
}

QDateTime dayToDateTime(double day)
{
    qint64 whole;
    int ms;
    if (!splitDay(day, whole, ms))
        return QDateTime();
    return QDateTime(QDate::fromJulianDay(kDelphiEpochJd + whole), QTime::fromMSecsSinceStartOfDay(ms));
}

// The year check is needed because QDate itself accepts years outside 1 to 9999. On failure the
// result is left untouched.
bool tryEncodeDate(int year, int month, int day, double& result)
{
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return false;
    result = dateToDay(QDate(year, month, day));
    return true;
}

// Failure gives 0.0, the same as 30 Dec 1899; use tryEncodeDate to tell them apart.
double encodeDate(int year, int month, int day)
{
    double r = 0.0;
    return tryEncodeDate(year, month, day, r) ? r : 0.0;
}

bool tryEncodeTime(int hour, int minute, int second, int msec, double& result)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59
        || msec < 0 || msec > 999)
        return false;
    // 6:00 is 21600000 ms, or 0.25; with 24:00 refused, the result stays below 1.
    result = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / double(kMsPerDay);
    return true;
}

double encodeTime(int hour, int minute, int second, int msec)
{
    double r = 0.0;
    return tryEncodeTime(hour, minute, second, msec, r) ? r : 0.0;
}

// Time moves away from zero on both sides: -1 and 0.25 make -1.25, which splitDay reads back as
// day -1, 06:00.
double composeDateTime(double date, double time)
{
    return date < 0 ? date - std::fabs(time) : date + std::fabs(time);
}

void decodeDate(double day, int& year, int& month, int& dayOfMonth)
{
    // Zeroed first, so a day out of range leaves year 0, which formatDate tests for.
    year = month = dayOfMonth = 0;
    qint64 whole;
    int ms;
    if (!splitDay(day, whole, ms))
        return;
    QDate::fromJulianDay(kDelphiEpochJd + whole).getDate(&year, &month, &dayOfMonth);
}

// A day out of range reads as midnight.
void decodeTime(double day, int& hour, int& minute, int& second, int& msec)
{
    hour = minute = second = msec = 0;
    qint64 whole;
    int ms;
    if (!splitDay(day, whole, ms))
        return;
    hour = ms / 3600000;
    minute = ms / 60000 % 60;
    second = ms / 1000 % 60;
    msec = ms % 1000;
}

// Qt counts Monday 1 to Sunday 7; the remainder turns this into Sunday 1 to Saturday 7. Zero means
// no valid date.
int dayOfWeek(double day)
{
    const QDate d = dayToDate(day);
    return d.isValid() ? d.dayOfWeek() % 7 + 1 : 0;
}

QString dayAbbreviation(int dayOfWeek)
{
    static const char16_t* const names[] = {u"Ne", u"Po", u"Út", u"St", u"Čt", u"Pá", u"So"};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf16(names[dayOfWeek - 1]) : QString();
}

QString formatDate(double day)
{
    int y, m, d;
    decodeDate(day, y, m, d);
    if (y == 0)
        return QString();
    return QString::number(d) + QLatin1Char('.') + QString::number(m) + QLatin1Char('.')
        + QString::number(y).rightJustified(4, QLatin1Char('0'));
}

// The hour is not padded, unlike in formatShortTime: "7:05:00" against "07:05". Milliseconds are
// dropped, not rounded.
QString formatTime(double day)
{
    int h, m, s, ms;
    decodeTime(day, h, m, s, ms);
    return QString::number(h) + QLatin1Char(':') + twoDigits(m) + QLatin1Char(':') + twoDigits(s);
}

QString formatShortTime(double day)
{
    int h, m, s, ms;
    decodeTime(day, h, m, s, ms);
    return twoDigits(h) + QLatin1Char(':') + twoDigits(m);
}

QString formatDateTime(double day)
{
    const QString date = formatDate(day);
    if (date.isEmpty())
        return date;
    int h, m, s, ms;
    decodeTime(day, h, m, s, ms);
    // Midnight shows as the date alone, and so does a time within its first second.
    if (h == 0 && m == 0 && s == 0)
        return date;
    return date + QLatin1Char(' ') + formatTime(day);
}

// Trailing blanks are allowed, other trailing text is not; day is written only on success.
bool tryParseDate(const QString& text, double& day)
{
    Scanner sc{text};
    double d;
    if (!scanDate(sc, d) || !sc.atEnd())
        return false;
    day = d;
    return true;
}

double parseDate(const QString& text, double fallback)
{
    double d;
    return tryParseDate(text, d) ? d : fallback;
}

bool tryParseTime(const QString& text, double& time)
{
    Scanner sc{text};
    double t;
    if (!scanTime(sc, t) || !sc.atEnd())
        return false;
    time = t;
    return true;
}

// Tries a date, then a date with time, and last the whole text from its start as a time alone:
// "7:30" gives 0.3125. On failure day keeps its value.
bool tryParseDateTime(const QString& text, double& day)
{
    Scanner sc{text};
    double d;
    if (scanDate(sc, d)) {
        if (sc.atEnd()) {
            day = d;
            return true;
        }
        double t;
        if (scanTime(sc, t) && sc.atEnd()) {
            day = composeDateTime(d, t);
            return true;
        }
    }
    return tryParseTime(text, day);
}

void setTwoDigitYearReference(int year)
{
    g_twoDigitYearReference = year;
}

} // namespace ztext
