#include "Clock.h"

#include "platform/text/Text.h"

#include <cmath>

namespace ztext {

namespace {

ClockSource& clockSource()
{
    static ClockSource source;
    return source;
}

constexpr qint64 msecsPerDay = 86400000;

const QDate& dayZero()
{
    static const QDate zero(1899, 12, 30);
    return zero;
}

// QDateTime::currentDateTime() reads the time zone anew on every call (a file check each time),
// and long runs ask for the time per row; the local offset is taken again once a minute, so a
// change of daylight saving time shows within that minute.
QDateTime systemNow()
{
    thread_local qint64 offsetUntil = 0;
    thread_local int offset = 0;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    if (ms >= offsetUntil || ms < offsetUntil - 60000) {
        offset = QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc();
        offsetUntil = ms + 60000;
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offset);
}

}  // namespace

void setClock(ClockSource source)
{
    clockSource() = std::move(source);
}

void resetClock()
{
    clockSource() = nullptr;
}

QDateTime clockNow()
{
    const ClockSource& source = clockSource();
    return source ? source() : systemNow();
}

double toDayNumber(const QDate& date)
{
    return date.isValid() ? double(dayZero().daysTo(date)) : 0.0;
}

double toDayNumber(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return 0.0;
    const qint64 days = dayZero().daysTo(dateTime.date());
    const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / msecsPerDay;
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromDayNumber(double dayNumber)
{
    // A day number read from a file may be anything; outside the range it is no date.
    if (!isDayInRange(dayNumber))
        return {};
    double whole = std::trunc(dayNumber);
    qint64 ms = std::llround(std::fabs(dayNumber - whole) * msecsPerDay);
    if (ms >= msecsPerDay) {   // rounding carried into the next day
        ms -= msecsPerDay;
        whole += dayNumber >= 0 ? 1 : -1;
    }
    // -0.5 is noon of the zero day: the whole part is "-0".
    const QDate date = dayZero().addDays(qint64(whole));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QDate dateFromDayNumber(double dayNumber)
{
    return fromDayNumber(dayNumber).date();
}

FixedClock::FixedClock(const QDateTime& at) : at_(at), previous_(clockSource())
{
    setClock([this] { return at_; });
}

FixedClock::~FixedClock()
{
    setClock(std::move(previous_));
}

}  // namespace ztext

double Now()
{
    return ztext::toDayNumber(ztext::clockNow());
}

double Today()
{
    return ztext::toDayNumber(ztext::clockNow().date());
}

QDateTime NowDateTime()
{
    return ztext::clockNow();
}
