#pragma once

// Text helpers that stand in for the Windows and Delphi run-time library:
// the Windows-1250 code page, Delphi day numbers, Delphi-style number and
// date formatting and parsing, rounding, and case-insensitive file lookup.
//
// Process-wide settings (decimal separator, thousand separator, two-digit
// year reference) are plain globals, as in Delphi: set them from the GUI
// thread only, while nothing else formats.

#include <QByteArray>
#include <QChar>
#include <QString>

class QDate;
class QLocale;
class QDateTime;

namespace ztext {

// ---------------------------------------------------------------- code pages

// Windows-1250 (Central European "ANSI"). Every byte decodes; the five bytes the
// code page leaves undefined decode to the C1 controls of the same value, so any
// byte sequence survives a round trip. Characters outside the code page encode as '?'.
QByteArray toCp1250(const QString& text);
QString fromCp1250(const QByteArray& bytes);

// Strict UTF-8 check (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(const QByteArray& bytes);

// Text files that travel between installations: UTF-8 when they start with a
// UTF-8 byte order mark (dropped) or are valid UTF-8 holding non-ASCII bytes,
// else Windows-1250.
QString decodeAnsiOrUtf8(const QByteArray& bytes);
// The other way: Windows-1250 when every character fits, else UTF-8 with a byte order mark
// (`utf8` tells which).
QByteArray encodeAnsiOrUtf8(const QString& text, bool* utf8 = nullptr);
// A file that only this program writes, with encodeAnsiOrUtf8: UTF-8 behind its byte order mark,
// else Windows-1250, also where the bytes happen to form valid UTF-8 ("Ă©" is "\xC3\xA9").
QString decodeAnsiOrMarkedUtf8(const QByteArray& bytes);
bool hasUtf8Bom(const QByteArray& bytes);

// ---------------------------------------------------------------- day numbers
// A Delphi day number counts days since 30 Dec 1899; the fraction is the time of
// day. Before 1899 the whole part is negative and the fraction still counts
// forward from midnight: -1.25 is 29 Dec 1899 06:00. Valid years are 1..9999.

// The program's date range: 1 Jan 0001 to 31 Dec 9999, finite.
bool isDayInRange(double day);
double dateToDay(const QDate& date);           // 0 for an invalid date
QDate dayToDate(double day);                   // invalid QDate outside 1..9999
double dateTimeToDay(const QDateTime& dateTime); // wall-clock fields, time zone ignored
QDateTime dayToDateTime(double day);           // local time; invalid outside range

bool tryEncodeDate(int year, int month, int day, double& result);
double encodeDate(int year, int month, int day);   // 0 when the date does not exist
bool tryEncodeTime(int hour, int minute, int second, int msec, double& result);
double encodeTime(int hour, int minute, int second, int msec = 0); // 0 when invalid
// Joins a date and a time of day the way Delphi's ComposeDateTime does (the
// time counts forward also for negative days).
double composeDateTime(double date, double time);

// Out-of-range or NaN values give zeros.
void decodeDate(double day, int& year, int& month, int& dayOfMonth);
void decodeTime(double day, int& hour, int& minute, int& second, int& msec);
int dayOfWeek(double day);   // 1 = Sunday .. 7 = Saturday; 0 when out of range
// The program's short day names: "Ne", "Po", "Út" ... "So" for 1 = Sunday .. 7 = Saturday
// (dayOfWeek's numbers); empty for any other number.
QString dayAbbreviation(int dayOfWeek);

// ---------------------------------------------------------------- date texts
// Short date format "d.M.yyyy", long time format "h:mm:ss", short time "hh:mm".

QString formatDate(double day);        // "15.3.2023"; empty when out of range
QString formatTime(double day);        // "7:05:09"
QString formatShortTime(double day);   // "07:05"
// Date, then a blank and the time unless the time is exactly midnight
// (Delphi's DateTimeToStr): "15.3.2023" or "15.3.2023 7:05:09".
QString formatDateTime(double day);

// "d.M.yyyy" or "d.M.yy" with blanks allowed around the parts. A year of one or
// two digits falls into the 50-year window ending 49 years after the reference
// year. Dates that do not exist (31.2.2020) are rejected.
bool tryParseDate(const QString& text, double& day);
double parseDate(const QString& text, double fallback);
// "h:mm", "h:mm:ss" or "h:mm:ss.zzz"; the result is a fraction of a day.
bool tryParseTime(const QString& text, double& time);
// A date optionally followed by a time, or a time alone (Delphi StrToDateTime).
bool tryParseDateTime(const QString& text, double& day);

// Two-digit years are placed relative to this year; 0 (the default) means the
// current year of the system clock. Tests and the program clock set it.
void setTwoDigitYearReference(int year);

// ---------------------------------------------------------------- numbers

void setDecimalSeparator(QChar separator);   // ',' by default (Czech)
QChar decimalSeparator();
// A locale whose decimal point is the decimal separator, for controls that format their numbers
// themselves (spin boxes): Czech for ',', C for any other separator.
QLocale decimalLocale();
// Output of ',' in formatFloat patterns; the Czech default is the no-break space.
void setThousandSeparator(QChar separator);
QChar thousandSeparator();

// Delphi FloatToStr: 15 significant digits, no trailing zeros, exponent form
// ("1E20", "1,5E-7") only beyond 15 integer digits or below 0.0001.
QString floatToStr(double value);
// Delphi FormatFloat: '0' and '#' placeholders, the first '.' for the decimal
// separator, ',' anywhere for thousand grouping, E+/E-/e+/e- exponents, quoted
// and other literal text, and "positive;negative;zero" sections. The value is
// taken to 15 significant digits and then rounded half away from zero.
// An empty pattern gives floatToStr. A negative value that rounds to zero
// shows without the minus sign.
QString formatFloat(const QString& pattern, double value);

// Lenient: blanks around, an optional sign, '.' or ',' as the decimal point,
// an optional exponent. No thousand separators.
bool tryStrToFloat(const QString& text, double& value);
double strToFloatDef(const QString& text, double def);
// Delphi StrToFloat: only the current decimal separator counts as the point.
bool tryStrToFloatStrict(const QString& text, double& value);
double strToFloatStrictDef(const QString& text, double def);

// Delphi StrToInt: leading blanks, optional sign, decimal digits or hex written
// "$1F" or "0x1F"; anything trailing, an empty text or an overflow fails.
bool tryStrToInt(const QString& text, int& value);
int strToIntDef(const QString& text, int def);
bool tryStrToInt64(const QString& text, long long& value);

// ---------------------------------------------------------------- rounding

// Rounds to `places` decimals (negative: tens, hundreds...), halves to even.
// A value within a few ulps of a half counts as the half its decimal text
// shows, so 0.135 at 2 places gives 0.14 and 0.125 gives 0.12.
double roundHalfEven(double value, int places = 0);
// Delphi Round: nearest integer, exact binary halves to even (2.5 -> 2).
// Takes long double so extended intermediates round without first narrowing.
// NaN gives 0; values beyond the range of long long saturate.
long long delphiRound(long double value);
// Delphi Trunc: towards zero; NaN gives 0, values beyond the range saturate.
long long delphiTrunc(long double value);

// ---------------------------------------------------------------- files

// Joins with '/', turning Windows '\' separators of either part into '/' and
// avoiding doubled separators.
QString joinPath(const QString& folder, const QString& name);
// Full path of an existing entry below `folder` whose name equals `name`
// ignoring case; `name` may hold subfolders separated by '/' or '\', each
// matched ignoring case. An exact match is preferred at every level; among
// several case variants the first in name order wins. Empty when none exists.
QString findFileCaseInsensitive(const QString& folder, const QString& name);

} // namespace ztext
