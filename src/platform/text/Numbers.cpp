#include "platform/text/Text.h"

#include <QList>
#include <QLocale>

#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace ztext {

namespace {

QChar g_decimalSeparator = QLatin1Char(',');
QChar g_thousandSeparator = QChar(0x00A0);

// A finite value as decimal digits: value = 0.d1d2...dn * 10^exponent, without
// trailing zeros; no digits means zero.
struct Decimal
{
    bool negative = false;
    int exponent = 0;
    int count = 0;
    char digits[48];

    bool isZero() const { return count == 0; }
    char at(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }

    void trim()
    {
        while (count > 0 && digits[count - 1] == '0')
            --count;
        if (count == 0) {
            exponent = 0;
        }
    }

    // Keeps `keep` leading digits, rounding the rest half away from zero.
    void roundAt(int keep)
    {
        if (keep >= count)
            return;
        if (keep < 0) {
            count = 0;
            trim();
            return;
        }
        const bool up = digits[keep] >= '5';
        count = keep;
        if (up) {
            int i = count - 1;
            while (i >= 0 && digits[i] == '9') {
                digits[i] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[i];
            } else {
                // 999 -> 1000: one more integer digit.
                digits[0] = '1';
                count = 1;
                ++exponent;
            }
        }
        trim();
    }

    // Rounds to `decimals` digits after the decimal point.
    void roundToDecimals(int decimals) { roundAt(exponent + decimals); }
};

// Exact decimal expansion (to 41 digits, plenty to judge rounding), then
// rounded to `precision` significant digits half away from zero, as Delphi's
// FloatToDecimal rounds its digit string.
Decimal toDecimal(double value, int precision)
{
    Decimal d;
    d.negative = std::signbit(value) && value != 0.0;
    if (value == 0.0)
        return d;
    char buf[80];
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, 40);
    *res.ptr = 0;
    // "d.dddd...e+XX"
    int n = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            d.digits[n++] = *p;
    }
    d.count = n;
    d.exponent = std::atoi(p + 1) + 1;
    d.roundAt(precision);
    d.trim();
    return d;
}

QString specialValue(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Shared by both float parsers: `points` are the characters accepted as the
// decimal point.
bool parseFloat(const QString& text, QChar point1, QChar point2, double& value)
{
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    if (e - b > 400)
        return false;
    QByteArray ascii;
    ascii.reserve(e - b);
    qsizetype i = b;
    if (i < e && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        if (text[i] == QLatin1Char('-'))
            ascii.append('-');
        ++i;
    }
    int mantissaDigits = 0;
    bool point = false;
    for (; i < e; ++i) {
        const QChar c = text[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            ascii.append(char(c.unicode()));
            ++mantissaDigits;
        } else if (!point && (c == point1 || c == point2)) {
            ascii.append('.');
            point = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < e && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ascii.append('e');
        ++i;
        if (i < e && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ascii.append(char(text[i++].unicode()));
        int expDigits = 0;
        for (; i < e && text[i].unicode() >= '0' && text[i].unicode() <= '9'; ++i, ++expDigits)
            ascii.append(char(text[i].unicode()));
        if (expDigits == 0)
            return false;
    }
    if (i != e)
        return false;
    double v = 0;
    const char* first = ascii.constData();
    const char* last = first + ascii.size();
    const auto res = std::from_chars(first, last, v, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// ---- FormatFloat

struct Section
{
    enum Kind { Literal, Zero, Hash, Point, Exponent };
    struct Token
    {
        Kind kind;
        QString text;          // literal text, or 'E'/'e' of an exponent
        bool expPlus = false;  // "E+" shows '+' for positive exponents
        int expDigits = 0;
    };
    QList<Token> tokens;
    int intCount = 0;      // placeholders before the decimal point
    int fracCount = 0;     // placeholders after it
    int minInt = 0;        // integer digits always shown
    int minFrac = 0;       // decimals always shown
    bool thousands = false;
    bool scientific = false;
    bool empty = true;
};

Section parseSection(const QString& pattern, qsizetype begin, qsizetype end)
{
    Section s;
    s.empty = begin >= end;
    bool afterPoint = false;
    int firstZeroInt = -1;
    auto literal = [&s](const QString& text) {
        if (!s.tokens.isEmpty() && s.tokens.last().kind == Section::Literal)
            s.tokens.last().text += text;
        else
            s.tokens.append({Section::Literal, text});
    };
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = pattern[i];
        switch (c.unicode()) {
        case '"':
        case '\'': {
            qsizetype j = i + 1;
            while (j < end && pattern[j] != c)
                ++j;
            literal(pattern.mid(i + 1, j - i - 1));
            i = j;
            break;
        }
        case '0':
        case '#':
            if (afterPoint) {
                ++s.fracCount;
                if (c == QLatin1Char('0'))
                    s.minFrac = s.fracCount;
            } else {
                if (c == QLatin1Char('0') && firstZeroInt < 0)
                    firstZeroInt = s.intCount;
                ++s.intCount;
            }
            s.tokens.append({c == QLatin1Char('0') ? Section::Zero : Section::Hash, QString()});
            break;
        case '.':
            if (!afterPoint) {
                afterPoint = true;
                s.tokens.append({Section::Point, QString()});
            }
            break;
        case ',':
            s.thousands = true;
            break;
        case 'E':
        case 'e':
            if (i + 1 < end && (pattern[i + 1] == QLatin1Char('+') || pattern[i + 1] == QLatin1Char('-'))) {
                Section::Token t{Section::Exponent, QString(c)};
                t.expPlus = pattern[i + 1] == QLatin1Char('+');
                i += 2;
                while (i < end && pattern[i] == QLatin1Char('0') && t.expDigits < 4) {
                    ++t.expDigits;
                    ++i;
                }
                --i;
                s.scientific = true;
                s.tokens.append(t);
                break;
            }
            literal(QString(c));
            break;
        default:
            literal(QString(c));
        }
    }
    if (firstZeroInt >= 0)
        s.minInt = s.intCount - firstZeroInt;
    return s;
}

QList<Section> parseSections(const QString& pattern)
{
    QList<Section> sections;
    qsizetype start = 0;
    QChar quote;
    for (qsizetype i = 0; i <= pattern.size(); ++i) {
        if (i == pattern.size() || (quote.isNull() && pattern[i] == QLatin1Char(';'))) {
            sections.append(parseSection(pattern, start, i));
            start = i + 1;
            if (sections.size() == 3)
                break;
            continue;
        }
        const QChar c = pattern[i];
        if (quote.isNull() && (c == QLatin1Char('"') || c == QLatin1Char('\'')))
            quote = c;
        else if (c == quote)
            quote = QChar();
    }
    return sections;
}

QString applySection(const Section& s, double magnitude, bool minus)
{
    QString intDigits;   // integer digits to show, most significant first
    QString fracDigits;  // decimals to show
    int exponent = 0;
    if (s.scientific) {
        const int precision = std::max(1, s.intCount + s.fracCount);
        Decimal d = toDecimal(magnitude, std::min(precision, 18));
        if (!d.isZero())
            exponent = d.exponent - s.intCount;
        for (int i = 0; i < s.intCount; ++i)
            intDigits += QLatin1Char(d.at(i));
        for (int i = 0; i < s.fracCount; ++i)
            fracDigits += QLatin1Char(d.at(s.intCount + i));
    } else {
        Decimal d = toDecimal(magnitude, 15);
        d.roundToDecimals(s.fracCount);
        if (d.isZero())
            minus = false;
        for (int i = 0; i < d.exponent; ++i)
            intDigits += QLatin1Char(d.at(i));
        if (intDigits.size() < s.minInt)
            intDigits.prepend(QString(s.minInt - intDigits.size(), QLatin1Char('0')));
        for (int i = 0; i < s.fracCount; ++i)
            fracDigits += QLatin1Char(d.at(d.exponent + i));
    }
    // Optional decimals ('#') drop their trailing zeros.
    qsizetype fracLen = fracDigits.size();
    while (fracLen > s.minFrac && fracDigits[fracLen - 1] == QLatin1Char('0'))
        --fracLen;
    fracDigits.truncate(fracLen);

    QString out;
    if (minus)
        out += QLatin1Char('-');
    const int intLen = int(intDigits.size());
    auto emitInt = [&](int pos) {   // pos: digits to the right of this one
        out += intDigits[intLen - 1 - pos];
        if (s.thousands && !s.scientific && pos > 0 && pos % 3 == 0)
            out += g_thousandSeparator;
    };
    int intIndex = 0;
    int fracIndex = 0;
    bool intEmitted = false;
    // A pattern without integer placeholders still shows the integer part,
    // right before whatever comes first of the point, decimals or exponent.
    auto emitAllInt = [&]() {
        if (!intEmitted) {
            intEmitted = true;
            for (int pos = intLen - 1; pos >= 0; --pos)
                emitInt(pos);
        }
    };
    for (const Section::Token& t : s.tokens) {
        switch (t.kind) {
        case Section::Literal:
            out += t.text;
            break;
        case Section::Zero:
        case Section::Hash:
            if (intIndex < s.intCount) {
                const int pos = s.intCount - 1 - intIndex;
                if (!intEmitted) {
                    // Digits beyond the placeholders go with the first one.
                    for (int p = intLen - 1; p > pos; --p)
                        emitInt(p);
                    intEmitted = true;
                }
                if (pos < intLen)
                    emitInt(pos);
                ++intIndex;
            } else {
                emitAllInt();
                if (fracIndex < fracDigits.size())
                    out += fracDigits[fracIndex];
                ++fracIndex;
            }
            break;
        case Section::Point:
            emitAllInt();
            if (!fracDigits.isEmpty())
                out += g_decimalSeparator;
            break;
        case Section::Exponent: {
            emitAllInt();
            out += t.text;
            if (exponent < 0)
                out += QLatin1Char('-');
            else if (t.expPlus)
                out += QLatin1Char('+');
            out += QString::number(std::abs(exponent)).rightJustified(t.expDigits, QLatin1Char('0'));
            break;
        }
        }
    }
    return out;
}

} // namespace

void setDecimalSeparator(QChar separator)
{
    g_decimalSeparator = separator;
}

QChar decimalSeparator()
{
    return g_decimalSeparator;
}

QLocale decimalLocale()
{
    return g_decimalSeparator == QLatin1Char(',') ? QLocale(QLocale::Czech, QLocale::CzechRepublic) : QLocale::c();
}

void setThousandSeparator(QChar separator)
{
    g_thousandSeparator = separator;
}

QChar thousandSeparator()
{
    return g_thousandSeparator;
}

QString floatToStr(double value)
{
    if (!std::isfinite(value))
        return specialValue(value);
    const Decimal d = toDecimal(value, 15);
    if (d.isZero())
        return QStringLiteral("0");
    QString out;
    if (d.negative)
        out += QLatin1Char('-');
    if (d.exponent > 15 || d.exponent < -3) {
        out += QLatin1Char(d.digits[0]);
        if (d.count > 1) {
            out += g_decimalSeparator;
            out += QLatin1String(d.digits + 1, d.count - 1);
        }
        out += QLatin1Char('E');
        out += QString::number(d.exponent - 1);
        return out;
    }
    if (d.exponent <= 0) {
        out += QLatin1Char('0');
        out += g_decimalSeparator;
        out += QString(-d.exponent, QLatin1Char('0'));
        out += QLatin1String(d.digits, d.count);
        return out;
    }
    for (int i = 0; i < d.exponent; ++i)
        out += QLatin1Char(d.at(i));
    if (d.count > d.exponent) {
        out += g_decimalSeparator;
        out += QLatin1String(d.digits + d.exponent, d.count - d.exponent);
    }
    return out;
}

QString formatFloat(const QString& pattern, double value)
{
    // Values Delphi cannot lay out in a pattern come out in the general format.
    if (pattern.isEmpty() || !std::isfinite(value) || std::fabs(value) >= 1e18)
        return floatToStr(value);
    const QList<Section> sections = parseSections(pattern);
    const Section* use = &sections[0];
    bool minus = false;
    if (value == 0.0) {
        if (sections.size() >= 3 && !sections[2].empty)
            use = &sections[2];
    } else if (value < 0) {
        if (sections.size() >= 2 && !sections[1].empty)
            use = &sections[1];
        else
            minus = true;
    }
    return applySection(*use, std::fabs(value), minus);
}

bool tryStrToFloat(const QString& text, double& value)
{
    return parseFloat(text, QLatin1Char(','), QLatin1Char('.'), value);
}

double strToFloatDef(const QString& text, double def)
{
    double v;
    return tryStrToFloat(text, v) ? v : def;
}

bool tryStrToFloatStrict(const QString& text, double& value)
{
    return parseFloat(text, g_decimalSeparator, g_decimalSeparator, value);
}

double strToFloatStrictDef(const QString& text, double def)
{
    double v;
    return tryStrToFloatStrict(text, v) ? v : def;
}

namespace {

// Delphi's Val for integers; `hex` tells whether the text was hexadecimal.
bool parseInt(const QString& text, long long& value, bool& hex)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0')
               && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    hex = base == 16;
    if (i >= n)
        return false;
    unsigned long long acc = 0;
    const unsigned long long limit = negative ? 0x8000000000000000ULL : 0x7FFFFFFFFFFFFFFFULL;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        if (acc > (limit - digit) / unsigned(base))
            return false;
        acc = acc * base + digit;
    }
    value = negative ? (long long)(0 - acc) : (long long)acc;
    return true;
}

} // namespace

bool tryStrToInt64(const QString& text, long long& value)
{
    bool hex;
    return parseInt(text, value, hex);
}

bool tryStrToInt(const QString& text, int& value)
{
    long long v;
    bool hex;
    if (!parseInt(text, v, hex))
        return false;
    // Hex fills the 32 bits as Delphi does: "$FFFFFFFF" is -1.
    if (hex && v > INT_MAX && v <= 0xFFFFFFFFLL)
        v = (long long)(int32_t)(uint32_t)v;
    if (v < INT_MIN || v > INT_MAX)
        return false;
    value = int(v);
    return true;
}

int strToIntDef(const QString& text, int def)
{
    int v;
    return tryStrToInt(text, v) ? v : def;
}

double roundHalfEven(double value, int places)
{
    if (!std::isfinite(value) || places > 22 || places < -22)
        return value;
    const double scale = std::pow(10.0, std::abs(places));   // exact up to 1e22
    const double x = places >= 0 ? value * scale : value / scale;
    if (std::fabs(x) >= 4503599627370496.0)   // 2^52: already whole
        return value;
    const double lower = std::floor(x);
    const double diff = x - lower;
    // The value and the scaling each carry up to half an ulp of error, so a
    // difference within a few ulps of one half is taken as an exact half.
    const double ulp = std::nextafter(std::fabs(x), INFINITY) - std::fabs(x);
    double r;
    if (std::fabs(diff - 0.5) <= 4 * ulp)
        r = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    else
        r = diff < 0.5 ? lower : lower + 1.0;
    const double result = places >= 0 ? r / scale : r * scale;
    return result;
}

long long delphiRound(long double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775807.0L)
        return LLONG_MAX;
    if (value <= -9223372036854775808.0L)
        return LLONG_MIN;
    return std::llrint(value);   // default rounding mode: halves to even
}

long long delphiTrunc(long double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775807.0L)
        return LLONG_MAX;
    if (value <= -9223372036854775808.0L)
        return LLONG_MIN;
    return (long long)value;
}

} // namespace ztext
