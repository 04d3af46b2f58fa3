#pragma once
#include <QDateTime>
#include <functional>

// Every "now" and "today" of the program goes through this clock, so tests can fix the date.
// Times are local wall-clock times; day numbers are Delphi's (days since 30 Dec 1899,
// fraction = time of day).

namespace ztext {

using ClockSource = std::function<QDateTime()>;

// Replaces the clock (an empty function restores the system clock). Set it from the UI
// thread before work starts; it is not guarded against concurrent readers.
void setClock(ClockSource source);
void resetClock();

QDateTime clockNow();

// Day-number conversions. Before 1899-12-30 the sign covers only the day part, as in Delphi
// (-1.25 is 29 Dec 1899 06:00).
double toDayNumber(const QDateTime& dateTime);
double toDayNumber(const QDate& date);
QDateTime fromDayNumber(double dayNumber);   // rounded to the millisecond
QDate dateFromDayNumber(double dayNumber);

// Fixes the clock for its lifetime and restores the previous clock afterwards.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& at);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void set(const QDateTime& at) { at_ = at; }
    void advanceSecs(qint64 secs) { at_ = at_.addSecs(secs); }
    void advanceDays(qint64 days) { at_ = at_.addDays(days); }
    QDateTime at() const { return at_; }

private:
    QDateTime at_;
    ClockSource previous_;
};

}  // namespace ztext

// The VCL names the program calls.
double Now();            // day number with time of day
double Today();          // day number of today (whole)
QDateTime NowDateTime();
