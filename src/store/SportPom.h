#pragma once
// Small pure helpers on texts, numbers, dates and tip codes shared by the windows and the
// data layer. Positions are 1-based where a function takes or returns one.
#include <QString>
#include <QStringView>
#include <optional>
#include <stdexcept>

class Session;

// Day numbers (days since 30 Dec 1899) bounding date ranges and the list default.
inline constexpr double EarliestDate = -7303;     // 1.1.1880, lower bound of date ranges
inline constexpr double LatestDate = 109575;      // 1.1.2200, upper bound of date ranges
inline constexpr double DefaultListDate = 39083;  // 1.1.2007
// A match time between NightFrom and NightTo is shown as NightShownAs of the day before.
inline constexpr double NightFrom = 1.0 / 86400;                     // 00:00:01
inline constexpr double NightTo = (6 * 60 + 59) / 1440.0;            // 06:59
inline constexpr double NightShownAs = (23 * 60 + 55) / 1440.0;      // 23:55


class QTimeZone;

// An error meant for the user, with a Czech message.
class Vyj : public std::runtime_error {
public:
    explicit Vyj(const QString& zprava);
    QString Zprava() const { return zprava_; }

private:
    QString zprava_;
};

// --- Numbers out of texts ---------------------------------------------------------------
int FirstIntInText(QStringView text);  // negative when "-" precedes the digits; 0 when none
int StrToIntOrZero(QStringView text);
double ParseDecimal(QStringView text);
// A dotted version as one number, each part shifted by a factor 100: "9.2.15" -> 90215, the
// part's first number ("9.x.1" -> 90001); FromRemainder: the first number of the whole text
// from the part on ("9.x.1" -> 90101). None when a number does not fit an Integer: such a text
// is not a version.
std::optional<int> VersionToInt(QStringView text);
std::optional<int> VersionToIntFromRemainder(QStringView text);
int NumberAtPosition(QStringView text, int& position);
int LeadingNumber(QStringView text);
int NumberAfterParenthesis(QStringView text);
bool ContainsDigit(QStringView text);
int MarkFromBracketText(QStringView text);
double CachedStrToDate(const QString& text);  // d.M.yyyy to a day number; 0 when invalid

// --- Score texts --------------------------------------------------------------------------
int ScoreOutcome(QStringView text);  // 1 home win, 2 away win, 0 draw or extra time, -1 unreadable
// A cross-table cell: 0 draw or unreadable, 1 home win, 2 away win; +10 with "D" or mode 1.
int CellScoreOutcome(QStringView cell, int mode);
bool ScoreTextAfterExtraTime(QStringView text);
QString SwapScoreNumbers(const QString& text);
QString AverageText(double a, double b, double c);
QString AverageScoreText(double a, double b, double c);

// --- Texts --------------------------------------------------------------------------------
void RemoveAllOccurrences(const QString& part, QString& text);
QString StripParentheses(const QString& text);
QString StripNameDecorations(const QString& name);
bool StartsWithIgnoringAccents(const QString& prefix, const QString& text);
bool IsAccentedFormOf(QChar base, QChar letter);
QString PadText(const QString& text, int width);
QString PadTextLeft(const QString& text, int width);
QString TrimBlanks(const QString& text);
QString TrimToDateChars(const QString& text);
void SplitAtComma(const QString& text, QString& before, QString& after);
bool TakeNextWord(QString& line, QString& rest);
QString AbbreviateFirstName(const QString& name);
void AbbreviateFirstNameInPlace(QString& name);
QString StripExtension(const QString& text);
QString TwoDigitText(const QString& text);
bool IsCupName(QStringView name);

// --- Numbers ------------------------------------------------------------------------------
int PercentOf(int a, int b);
int PercentOfFloat(double x, double a);
QString PercentText(int a, int b);
double PowerOfTwo(int n);
inline int MaxOfTwo(int a, int b) { return a > b ? a : b; }

// --- Dates, times and tips ----------------------------------------------------------------
bool IsBeforeAsOfDate(Session& S, double date);
double EffectiveToday(Session& S);
// A match time kept in Central European time, as local time of the user's zone.
double LocalMatchTime(Session& S, double dateTime);
double LocalMatchTime(Session& S, double dateTime, const QTimeZone& localZone, bool poPulnociDnes);
QString BiorhythmText(double date, double birthDate);
QString MirrorTipText(const QString& tip);
int MirrorTipCode(int code);
int BasicTipCode(QStringView tip);
