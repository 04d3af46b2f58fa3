/*
 * Reads numbers, versions, scores, dates and tips out of short texts and formats names, averages
 * and percentages for display. The parsers share a few digit scanners and report unreadable input
 * through their return value, be it 0, -1 or an empty optional, instead of throwing. Dates are day
 * numbers with the time of day as the fraction. Most functions depend on their arguments alone.
 * CachedStrToDate and LocalMatchTime also remember their last result in static variables, and the
 * date functions that take a Session follow its as-of date, time shift and settings.
 */
#include "store/SportPom.h"

#include "store/Session.h"
#include "store/Nastaveni.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <climits>
#include <cmath>
#include <optional>

Vyj::Vyj(const QString& zprava) : std::runtime_error(zprava.toStdString()), zprava_(zprava) {}

namespace {

// Accepts ASCII digits only. QChar::isDigit would also let in digits of other scripts, for which
// subtracting '0' gives no usable value.
inline bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Delphi's Trim: blanks and control characters at both ends.
QStringView trimControl(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= u' ')
        ++b;
    while (e > b && s[e - 1].unicode() <= u' ')
        --e;
    return s.mid(b, e - b);
}

// Digits as a non-negative number; false when empty or too large for an Integer.
bool digitsToInt(QStringView digits, int& out)
{
    if (digits.isEmpty())
        return false;
    long long v = 0;
    for (QChar c : digits) {
        if (!isDigit(c))
            return false;
        v = v * 10 + (c.unicode() - u'0');
        // Checking after each digit keeps v small, so even a very long run of digits cannot
        // overflow the 64-bit sum.
        if (v > INT_MAX)
            return false;
    }
    out = static_cast<int>(v);
    return true;
}

// Returns i itself when no digit stands there; the empty run that results is then refused by
// digitsToInt.
qsizetype digitRunEnd(QStringView s, qsizetype i)
{
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

// The first number of a text as FirstIntInText reads it; none when its digits do not fit an
// Integer.
std::optional<int> firstIntThatFits(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && !isDigit(text[i]))
        ++i;
    // A text without digits counts as 0. The empty result is kept for a number that is present but
    // too large.
    if (i == text.size())
        return 0;
    const qsizetype e = digitRunEnd(text, i);
    int v = 0;
    if (!digitsToInt(text.mid(i, e - i), v))
        return std::nullopt;
    // The minus counts only directly before the digits: "x -5" gives -5, "- 5" gives 5.
    return (i > 0 && text[i - 1] == u'-') ? -v : v;
}

// Each part of a dotted version shifted by a factor 100: the first number of the part, or of
// the whole text from the part on. None when a number does not fit an Integer.
std::optional<int> versionNumber(QStringView text, bool wholeRemainder)
{
    // "5.2.13" grows as 5, 502, 50213. The two modes differ when a part has no digits of its own:
    // "x.7" gives 7 part by part, but 707 with wholeRemainder, because the first part then finds
    // the 7 as well. Parts must stay below 100 for the results to sort like the versions.
    long long result = 0;
    for (qsizetype from = 0;;) {
        const qsizetype dot = text.indexOf(u'.', from);
        const qsizetype end = dot < 0 ? text.size() : dot;
        const std::optional<int> n = firstIntThatFits(wholeRemainder ? text.mid(from) : text.mid(from, end - from));
        if (!n)
            return std::nullopt;
        result = result * 100 + *n;
        if (result > INT_MAX || result < INT_MIN)
            return std::nullopt;
        if (dot < 0)
            return static_cast<int>(result);
        from = dot + 1;
    }
}

}  // namespace

// --- Numbers out of texts ---------------------------------------------------------------

int FirstIntInText(QStringView text)
{
    return firstIntThatFits(text).value_or(0);
}

// Unlike FirstIntInText, the whole text must be a number once its ends are trimmed, so "12a" gives
// 0. Hexadecimal is accepted after "$" or "0x", with an optional sign in front.
int StrToIntOrZero(QStringView text)
{
    QStringView t = trimControl(text);
    if (t.isEmpty())
        return 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        t = t.mid(1);
    }
    long long v = 0;
    if (t.startsWith(u'$') || t.startsWith(u"0x", Qt::CaseInsensitive)) {
        t = t.mid(t[0] == u'$' ? 1 : 2);
        if (t.isEmpty() || t.size() > 8)
            return 0;
        for (QChar c : t) {
            const char16_t u = c.unicode();
            int d = -1;
            if (u >= u'0' && u <= u'9')
                d = u - u'0';
            else if (u >= u'A' && u <= u'F')
                d = u - u'A' + 10;
            else if (u >= u'a' && u <= u'f')
                d = u - u'a' + 10;
            if (d < 0)
                return 0;
            v = v * 16 + d;
        }
        // Eight hexadecimal digits fill all 32 bits and are read as a signed value, so "$FFFFFFFF"
        // gives -1.
        const auto r = static_cast<int32_t>(static_cast<uint32_t>(v));
        return negative ? -r : r;
    }
    if (t.isEmpty())
        return 0;
    for (QChar c : t) {
        if (!isDigit(c))
            return 0;
        v = v * 10 + (c.unicode() - u'0');
        // The limit is one above INT_MAX so that "-2147483648" gets through; without the minus the
        // same digits are refused by the range check below.
        if (v > 2147483648LL)
            return 0;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX || v < INT_MIN)
        return 0;
    return static_cast<int>(v);
}

// Any single character may separate the fraction, so point and comma both work, and digits past
// the second are dropped: "12.345" gives 12.34. Characters before the first digit are skipped, but
// a minus counts only at the very start of the trimmed text.
double ParseDecimal(QStringView text)
{
    if (text.isEmpty())
        return 0;
    const QStringView t = trimControl(text);
    qsizetype i = 0;
    while (i < t.size() && !isDigit(t[i]))
        ++i;
    const qsizetype start = i;
    i = digitRunEnd(t, i);
    int whole = 0;
    if (!digitsToInt(t.mid(start, i - start), whole))
        return 0;
    // The fraction: the first two digits after the character that ended the whole part.
    int fracDigits[2];
    int n = 0;
    for (qsizetype k = i + 1; k < t.size() && n < 2; ++k)
        if (isDigit(t[k]))
            fracDigits[n++] = t[k].unicode() - u'0';
    double frac = 0;
    // A lone digit stands for tenths, so "3,5" has to give 50 hundredths and not 5.
    if (n == 1)
        frac = fracDigits[0] * 10;
    else if (n == 2)
        frac = fracDigits[0] * 10 + fracDigits[1];
    double v = whole + frac / 100.0;
    if (t.startsWith(u'-'))
        v = -v;
    return v;
}

std::optional<int> VersionToInt(QStringView text)
{
    return versionNumber(text, false);
}

std::optional<int> VersionToIntFromRemainder(QStringView text)
{
    return versionNumber(text, true);
}

// position is 1-based and is moved past the digits read, even when their value is too large and 0
// is returned. In "12:5" a start at 1 returns 12 and leaves 3, the colon, which the caller must
// step over. Without a digit at position nothing moves.
int NumberAtPosition(QStringView text, int& position)
{
    const qsizetype i = position - 1;
    if (i < 0 || i >= text.size() || !isDigit(text[i]))
        return 0;
    const qsizetype e = digitRunEnd(text, i);
    position = static_cast<int>(e + 1);
    int v = 0;
    return digitsToInt(text.mid(i, e - i), v) ? v : 0;
}

int LeadingNumber(QStringView text)
{
    int pos = 1;
    return NumberAtPosition(text, pos);
}

int NumberAfterParenthesis(QStringView text)
{
    const qsizetype k = text.indexOf(u'(');
    // k is 0-based and position 1-based, so the character after the parenthesis is k + 2. In "Ab
    // (12)" k is 3 and reading starts at position 5. Without a parenthesis the text is read from
    // its start.
    int pos = k < 0 ? 1 : static_cast<int>(k + 2);
    return NumberAtPosition(text, pos);
}

bool ContainsDigit(QStringView text)
{
    for (QChar c : text)
        if (isDigit(c))
            return true;
    return false;
}

// The bracket only switches the result on; the number is the first one in the whole text. "[4]"
// gives 8, and "3 [7]" gives 6.
int MarkFromBracketText(QStringView text)
{
    return text.contains(u'[') ? 2 * FirstIntInText(text) : 0;
}

// Remembers just the last text, which pays off when the same date comes many times in a row.
// Unreadable and blank texts give 0, and that result is remembered too.
double CachedStrToDate(const QString& text)
{
    static QString lastText;
    static double lastDate = 0;
    static bool known = false;
    if (known && text == lastText)
        return lastDate;
    lastText = text;
    double day = 0;
    lastDate = (!text.trimmed().isEmpty() && ztext::tryParseDate(text, day)) ? day : 0;
    known = true;
    return lastDate;
}

// --- Score texts --------------------------------------------------------------------------

namespace {

// Leading digits as a, the next digits as b; the rest after b. False when either is missing.
bool readScorePair(QStringView s, int& a, int& b, QStringView& rest)
{
    // The first number must start at the very first character, so a leading blank makes the score
    // unreadable. Between the numbers any non-digits are accepted: "3:1p" gives 3, 1 and the rest
    // "p".
    const qsizetype ea = digitRunEnd(s, 0);
    if (!digitsToInt(s.left(ea), a))
        return false;
    qsizetype i = ea;
    while (i < s.size() && !isDigit(s[i]))
        ++i;
    const qsizetype eb = digitRunEnd(s, i);
    if (!digitsToInt(s.mid(i, eb - i), b))
        return false;
    rest = s.mid(eb);
    return true;
}

}  // namespace

// Returns 1 or 2 for the side with the higher number, 0 for a draw and -1 for an unreadable text.
// A capital P after the score makes it a draw whatever the numbers, so "3:2P" gives 0; a small p
// does not.
int ScoreOutcome(QStringView text)
{
    if (text.isEmpty())
        return -1;
    int a = 0, b = 0;
    QStringView rest;
    if (!readScorePair(text, a, b, rest))
        return -1;
    if (rest.contains(u'P'))
        return 0;
    return a > b ? 1 : (a < b ? 2 : 0);
}

// Here 0 stands for an unreadable cell as well as for a draw, and the P may be anywhere in the
// cell. A D or mode 1 adds 10 to a readable score, so "2:1D" gives 11 and a draw 10.
int CellScoreOutcome(QStringView cell, int mode)
{
    if (cell.isEmpty())
        return 0;
    int a = 0, b = 0;
    QStringView rest;
    if (!readScorePair(cell, a, b, rest))
        return 0;
    int r = 0;
    if (!cell.contains(u'P'))
        r = a > b ? 1 : (a < b ? 2 : 0);
    if (cell.contains(u'D') || mode == 1)
        r += 10;
    return r;
}

bool ScoreTextAfterExtraTime(QStringView text)
{
    return text.contains(u'p') || text.contains(u'P');
}

// Swaps numbers in pairs outside parentheses and leaves what is inside them alone: "6:4 3:6"
// becomes "4:6 6:3", and "3:1 (2:0)" becomes "1:3 (2:0)". The search for a partner stops at a
// parenthesis, so a single number before one stays as it is.
QString SwapScoreNumbers(const QString& text)
{
    QString s = text;
    int depth = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c == u'(') {
            ++depth;
            ++i;
            continue;
        }
        if (c == u')') {
            if (depth > 0)
                --depth;
            ++i;
            continue;
        }
        if (depth > 0 || !isDigit(c)) {
            ++i;
            continue;
        }
        const qsizetype s1 = i;
        const qsizetype e1 = digitRunEnd(s, i);
        qsizetype j = e1;
        while (j < s.size() && !isDigit(s.at(j)) && s.at(j) != u'(' && s.at(j) != u')')
            ++j;
        if (j >= s.size() || !isDigit(s.at(j))) {
            i = j;  // no partner outside parentheses
            continue;
        }
        const qsizetype e2 = digitRunEnd(s, j);
        const QString swapped = s.mid(j, e2 - j) + s.mid(e1, j - e1) + s.mid(s1, e1 - s1);
        s.replace(s1, e2 - s1, swapped);
        // The swapped piece is as long as the original, as with "10:2" and "2:10", so e2 still
        // marks the end of the pair.
        i = e2;
    }
    return s;
}

QString AverageText(double a, double b, double c)
{
    if (c == 0)
        return QString();
    return ztext::formatFloat(QStringLiteral("0.0"), static_cast<double>((static_cast<long double>(a) + b) / c));
}

QString AverageScoreText(double a, double b, double c)
{
    if (c == 0)
        return QString();
    return ztext::formatFloat(QStringLiteral("0.0"), a / c) + QLatin1Char(':') +
           ztext::formatFloat(QStringLiteral("0.0"), b / c);
}

// --- Texts --------------------------------------------------------------------------------

void RemoveAllOccurrences(const QString& part, QString& text)
{
    // An empty part would be found at every step without shortening the text, and the loop below
    // would not end.
    if (part.isEmpty())
        return;
    // Removing "ab" from "aabb" cuts at 1 and leaves "ab"; from goes back to 0, so the newly
    // joined pair is found and removed too.
    qsizetype from = 0;
    for (;;) {
        const qsizetype i = text.indexOf(part, from);
        if (i < 0)
            return;
        text.remove(i, part.size());
        // A deletion can join a new occurrence only around the cut.
        from = std::max<qsizetype>(0, i - part.size() + 1);
    }
}

QString StripParentheses(const QString& text)
{
    // Each round cuts from the first opening parenthesis to the next closing one, for at most ten
    // rounds. Nesting is not followed: "a(b(c)d)e" becomes "ad)e". An opening parenthesis that is
    // not closed ends the work and stays.
    QString s = text;
    for (int n = 0; n < 10; ++n) {
        const qsizetype i = s.indexOf(u'(');
        if (i < 0)
            break;
        const qsizetype j = s.indexOf(u')', i + 1);
        if (j < 0)
            break;
        s.remove(i, j - i + 1);
    }
    return trimControl(s).toString();
}

QString StripNameDecorations(const QString& name)
{
    QString s = name;
    if (s.isEmpty())
        return s;
    // The trailing mark has to go first, otherwise the parenthesis before it would not be at the
    // end for the next step: "Abc (3)*" becomes "Abc (3)" and then "Abc". That step also drops the
    // character before the parenthesis, which is taken to be a blank.
    if (s.endsWith(u'*') || s.endsWith(u'-'))
        s.chop(1);
    if (s.isEmpty())
        return s;
    if (s.endsWith(u')')) {
        const qsizetype k = s.lastIndexOf(u'(');
        if (k >= 0)
            s.truncate(std::max<qsizetype>(0, k - 1));
        if (s.isEmpty())
            return s;
    }
    // Handles a bracketed part after a dash and one more character: "-1(2)Abc" becomes "-1Abc".
    if (s.size() >= 3 && s.at(0) == u'-' && s.at(2) == u'(') {
        const qsizetype j = s.indexOf(u')', 2);
        if (j >= 0)
            s.remove(2, j - 2 + 1);
    }
    if (s.startsWith(u'(')) {
        const qsizetype j = s.indexOf(u')');
        if (j >= 0)
            s.remove(0, j + 1);
    }
    return s;
}

// base must be a capital, while letter may have either case. The plain letter itself gives false,
// so callers compare for equality first.
bool IsAccentedFormOf(QChar base, QChar letter)
{
    const char16_t l = letter.unicode();
    switch (base.unicode()) {
    case u'A': return l == u'Á' || l == u'á';
    case u'E': return l == u'É' || l == u'é' || l == u'Ě' || l == u'ě';
    case u'I': return l == u'Í' || l == u'í';
    case u'O': return l == u'Ó' || l == u'ó';
    case u'U': return l == u'Ú' || l == u'ú' || l == u'Ů' || l == u'ů';
    case u'C': return l == u'Č' || l == u'č';
    case u'D': return l == u'Ď' || l == u'ď';
    case u'R': return l == u'Ř' || l == u'ř';
    case u'S': return l == u'Š' || l == u'š';
    case u'T': return l == u'Ť' || l == u'ť';
    default: return false;
    }
}

// Works one way only: the prefix "ces" matches "Česko", but "čes" does not match "Cesko", because
// an accent in the prefix has to be met exactly.
bool StartsWithIgnoringAccents(const QString& prefix, const QString& text)
{
    const QString p = prefix.toUpper();
    const QString t = text.toUpper();
    if (t.size() < p.size())
        return false;
    for (qsizetype i = 0; i < p.size(); ++i)
        if (t.at(i) != p.at(i) && !IsAccentedFormOf(p.at(i), t.at(i)))
            return false;
    return true;
}

// The result has exactly width characters, cut or filled on the right; a negative width means no
// change.
QString PadText(const QString& text, int width)
{
    if (width < 0)
        return text;
    if (text.size() >= width)
        return text.left(width);
    return text.leftJustified(width, QLatin1Char(' '));
}

QString PadTextLeft(const QString& text, int width)
{
    if (width < 0)
        return text;
    if (width == 0)
        return QString();
    // Too long a text is cut at its end here too, so "12345" in width 3 gives "123" although
    // shorter texts are aligned right.
    if (text.size() >= width)
        return text.left(width);
    return text.rightJustified(width, QLatin1Char(' '));
}

QString TrimBlanks(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == u' ')
        ++b;
    while (e > b && text.at(e - 1) == u' ')
        --e;
    return text.mid(b, e - b);
}

// Cuts from the end up to the last digit, slash, dash or blank. A dot is not among these, so
// "1.5." becomes "1.5", while a blank at the end stays.
QString TrimToDateChars(const QString& text)
{
    qsizetype e = text.size();
    while (e > 0) {
        const QChar c = text.at(e - 1);
        if (isDigit(c) || c == u'/' || c == u'-' || c == u' ')
            break;
        --e;
    }
    return text.left(e);
}

void SplitAtComma(const QString& text, QString& before, QString& after)
{
    const qsizetype k = text.indexOf(u',');
    if (k < 0) {
        before.clear();
        after = text.mid(1);
        return;
    }
    before = text.left(k);
    // Skips the comma and the character after it, expected to be a blank: "Ab, Cd" gives "Ab" and
    // "Cd". As text is read again here, before must not be the same string as text.
    after = text.mid(k + 2);
}

// Moves one word with its blank from rest to the end of line, so line and rest joined stay the
// same text. From "ab cd" the first call takes "ab " and the second "cd"; the third returns false.
bool TakeNextWord(QString& line, QString& rest)
{
    if (rest.isEmpty())
        return false;
    const qsizetype k = rest.indexOf(u' ');
    if (k < 0) {
        line += rest;
        rest.clear();
    } else {
        line += QStringView(rest).left(k + 1);
        rest.remove(0, k + 1);
    }
    return true;
}

// "Abc, Def" becomes "Abc D.", with or without the blank after the comma. A name without a comma
// is returned unchanged, and fewer than two characters after the comma leave the surname alone.
QString AbbreviateFirstName(const QString& name)
{
    const qsizetype k = name.indexOf(u',');
    if (k < 0)
        return name;
    const QString surname = name.left(k);
    const QStringView after = QStringView(name).mid(k + 1);
    if (after.size() < 2)
        return surname;
    const QChar initial = after[0] == u' ' ? after[1] : after[0];
    return surname + QLatin1Char(' ') + initial + QLatin1Char('.');
}

void AbbreviateFirstNameInPlace(QString& name)
{
    name = AbbreviateFirstName(name);
}

QString StripExtension(const QString& text)
{
    const qsizetype k = text.lastIndexOf(u'.');
    return k < 0 ? text : text.left(k);
}

QString TwoDigitText(const QString& text)
{
    if (text.isEmpty() || text == u" ")
        return QString();
    if (text.size() == 1 && isDigit(text.at(0)))
        return QLatin1Char('0') + text;
    return text;
}

bool IsCupName(QStringView name)
{
    // Several parts lack their first letter so that both cases match in a case-sensitive search:
    // "ohár" is in "Pohár" and "pohár". The blank in "MS " and "ME " has to be present in the name
    // as well.
    static const char16_t* const kParts[] = {u"ohár",   u"Cup",   u"CUP",   u"Trophy", u"Shield", u"urnaj",  u"mistrů",
                                             u"MS ",    u"ME ",   u"Four ", u"halleng", u"řípr",  u"řátel"};
    for (const char16_t* p : kParts)
        if (name.contains(QStringView(p)))
            return true;
    return false;
}

// --- Numbers ------------------------------------------------------------------------------

int PercentOf(int a, int b)
{
    if (b == 0)
        return 0;
    // Cuts the fraction where PercentText rounds it: 2 of 3 gives 66 here and "67%" there.
    return static_cast<int>(ztext::delphiTrunc(static_cast<long double>(a) / b * 100));
}

int PercentOfFloat(double x, double a)
{
    if (a == 0)
        return 0;
    return static_cast<int>(ztext::delphiTrunc(static_cast<long double>(x) / a * 100));
}

QString PercentText(int a, int b)
{
    if (b == 0)
        return QStringLiteral("-");
    const long double v = static_cast<long double>(a) * 100 / b;
    return QString::number(ztext::delphiRound(v)) + QLatin1Char('%');
}

double PowerOfTwo(int n)
{
    // Smaller exponents are held at the value for -8, so the result never drops below 1/256.
    if (n < -8)
        return 1.0 / 256;
    return std::ldexp(1.0, n);
}

// --- Dates, times and tips ----------------------------------------------------------------

bool IsBeforeAsOfDate(Session& S, double date)
{
    // Cutting off the time lets a match at any hour of the as-of day itself count.
    return !S.AsOfDateMode || std::trunc(date) <= S.AsOfDate;
}

double EffectiveToday(Session& S)
{
    // The day after the as-of date, which fits IsBeforeAsOfDate: the as-of day already belongs to
    // the past.
    return S.AsOfDateMode ? S.AsOfDate + 1 : Today();
}

namespace {

const QTimeZone& pragueZone()
{
    static const QTimeZone zone("Europe/Prague");
    return zone;
}

// Local time minus Central European time at a Central European wall time, in seconds.
int shiftAt(double cetWallTime, const QTimeZone& local)
{
    const QDate d = ztext::dayToDate(cetWallTime);
    const double frac = cetWallTime - std::floor(cetWallTime);
    // A time within half a millisecond of midnight rounds up to a full day, which QTime does not
    // accept; the remainder turns it into 0:00.
    const QDateTime cet(d, QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::llround(frac * 86400000.0)) % 86400000),
                        pragueZone());
    return local.offsetFromUtc(cet) - pragueZone().offsetFromUtc(cet);
}

}  // namespace

double LocalMatchTime(Session& S, double dateTime, const QTimeZone& localZone, bool poPulnociDnes)
{
    const double day = std::floor(dateTime);
    const long long secs = std::llround((dateTime - day) * 86400.0);
    // With this setting a time after 00:00:01 and before 06:59 is shown as 23:55 of the previous
    // day, and no zone shift is applied. Exact midnight is left out of this and goes on to the
    // normal conversion.
    if (poPulnociDnes && secs > 1 && secs < (6 * 60 + 59) * 60)
        return day - 1 + (23 * 60 + 55) / 1440.0;
    // Without usable zone data the fixed shift of the session is added, in days.
    if (!pragueZone().isValid() || !localZone.isValid())
        return dateTime + S.CetToLocalShift;
    if (localZone.id() == pragueZone().id())
        return dateTime;
    // The shift is the same all day unless a clock change falls on it in either zone.
    static QByteArray cachedZone;
    static double cachedDay = -1e9;
    static int cachedShift = 0;
    int shift;
    if (cachedDay == day && cachedZone == localZone.id()) {
        shift = cachedShift;
    } else {
        const int atStart = shiftAt(day, localZone);
        const int atEnd = shiftAt(day + 86399.0 / 86400.0, localZone);
        // Both ends of the day are probed, at 0:00 and 23:59:59. Only when they agree is the shift
        // remembered for the day and zone; on a day with a change it is worked out for the exact
        // time on each call.
        if (atStart == atEnd) {
            cachedZone = localZone.id();
            cachedDay = day;
            cachedShift = atStart;
            shift = atStart;
        } else {
            shift = shiftAt(dateTime, localZone);
        }
    }
    return dateTime + shift / 86400.0;
}

double LocalMatchTime(Session& S, double dateTime)
{
    // The system zone is read once, so a change of it while the program runs has no effect here.
    static const QTimeZone local = QTimeZone::systemTimeZone();
    return LocalMatchTime(S, dateTime, local, S.Settings.PoPulnociDnes);
}

QString BiorhythmText(double date, double birthDate)
{
    const long long d = static_cast<long long>(std::floor(date) - std::floor(birthDate));
    // A sine wave over whole days since birth, in percent: with period 28, day 7 gives 100 and day
    // 14 gives 0. Dates before birth work as well, since the remainder keeps its sign.
    auto curve = [d](int period) {
        const long double x = std::sin(2 * 3.14159265358979323846L * static_cast<long double>(d % period) / period) * 100;
        return QString::number(ztext::delphiRound(x));
    };
    return QStringLiteral("F: ") + curve(23) + QStringLiteral("; E: ") + curve(28) + QStringLiteral("; I: ") + curve(33);
}

QString MirrorTipText(const QString& tip)
{
    if (tip == u"1") return QStringLiteral("2");
    if (tip == u"2") return QStringLiteral("1");
    if (tip == u"10") return QStringLiteral("02");
    if (tip == u"02") return QStringLiteral("10");
    return tip;
}

// Mirrors the codes of BasicTipCode in step with MirrorTipText: codes 1 to 5 turn into 6 minus the
// code, so 3 stays, and so do 6 and 20. A change to the codes there has to be repeated here.
int MirrorTipCode(int code)
{
    switch (code) {
    case 1: return 5;
    case 5: return 1;
    case 2: return 4;
    case 4: return 2;
    default: return code;
    }
}

// The text must match exactly, without blanks around it; anything unknown gives 0, which is not
// the code of any tip.
int BasicTipCode(QStringView tip)
{
    if (tip == u"1") return 1;
    if (tip == u"10") return 2;
    if (tip == u"0") return 3;
    if (tip == u"02") return 4;
    if (tip == u"2") return 5;
    if (tip == u"12") return 6;
    if (tip == u"?") return 20;
    return 0;
}
