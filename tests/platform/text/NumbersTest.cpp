/*
 * Checks how numbers are written, parsed and rounded by Delphi's rules. Formatting and float
 * parsing depend on the current separators, so their tests use a fixture that sets both before
 * each test and puts the defaults back after it; integer parsing and rounding run without it. Two
 * rules for halves stand side by side: formatFloat rounds them away from zero, while roundHalfEven
 * and delphiRound go to the even neighbour.
 */
#include "platform/text/Text.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <climits>
#include <cmath>
#include <ostream>


using namespace ztext;

namespace {

// The separators are process-wide: every test starts from the Czech default
// and leaves it so. A plain blank groups thousands for readable tables.
class DelphiNumbers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setDecimalSeparator(QLatin1Char(','));
        setThousandSeparator(QLatin1Char(' '));
    }
    void TearDown() override
    {
        setDecimalSeparator(QLatin1Char(','));
        // The default is a no-break space, not the plain blank used during the test.
        setThousandSeparator(QChar(0x00A0));
    }
};

} // namespace

TEST_F(DelphiNumbers, FloatToStr)
{
    struct Case { double value; const char* text; };
    // At most 15 significant digits are written: 1234567890.123456789 has ten before the
    // separator, which leaves five decimals, 12346 after rounding. Small numbers stay in plain
    // form while the first digit is no further than the fourth decimal; one place lower gives the
    // exponent form. Negative zero loses its sign.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1.5, "-1,5"},
        {0.1, "0,1"},
        {0.1 + 0.2, "0,3"},                         // 15 digits hide the binary noise
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {100, "100"},
        {1234567890.123456789, "1234567890,12346"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},                             // 16 integer digits: exponent form
        {1234567890123456.123, "1,23456789012346E15"},
        {1e100, "1E100"},
        {0.0001, "0,0001"},
        {0.000442615029219009, "0,000442615029219009"},
        {0.0000442615029219009, "4,42615029219009E-5"},
        {-2.5e-7, "-2,5E-7"},
        {NAN, "NAN"},
        {INFINITY, "INF"},
        {-INFINITY, "-INF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(floatToStr(c.value), QString::fromUtf8(c.text));
    }
    // The new separator must also reach the mantissa of the exponent form.
    setDecimalSeparator(QLatin1Char('.'));
    EXPECT_EQ(floatToStr(-1.5), QStringLiteral("-1.5"));
    EXPECT_EQ(floatToStr(1.5e-7), QStringLiteral("1.5E-7"));
}

TEST_F(DelphiNumbers, FormatFloatReferenceTable)
{
    // Delphi's own reference table, with ',' decimals and ' ' thousands.
    struct Case { const char* pattern; const char* v1234; const char* vMinus1234; const char* vHalf; const char* vZero; };
    // Up to three sections stand for positive, negative and zero values. Without a negative
    // section the minus sign is added; with one, the section alone shows the sign, as in (1
    // 234,00). A # prints no padding zero, so 0.5 gives ,5 and zero gives an empty text. E+ writes
    // the exponent's sign for positive exponents too, E- only for negative ones, and an empty
    // pattern falls back to the general format.
    const Case cases[] = {
        {"", "1234", "-1234", "0,5", "0"},
        {"0", "1234", "-1234", "1", "0"},
        {"0.00", "1234,00", "-1234,00", "0,50", "0,00"},
        {"#.##", "1234", "-1234", ",5", ""},
        {"#,##0.00", "1 234,00", "-1 234,00", "0,50", "0,00"},
        {"#,##0.00;(#,##0.00)", "1 234,00", "(1 234,00)", "0,50", "0,00"},
        {"#,##0.00;;Zero", "1 234,00", "-1 234,00", "0,50", "Zero"},
        {"0.000E+00", "1,234E+03", "-1,234E+03", "5,000E-01", "0,000E+00"},
        {"#.###E-0", "1,234E3", "-1,234E3", "5E-1", "0E0"},
    };
    for (const Case& c : cases) {
        const QString pattern = QString::fromUtf8(c.pattern);
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(formatFloat(pattern, 1234), QString::fromUtf8(c.v1234));
        EXPECT_EQ(formatFloat(pattern, -1234), QString::fromUtf8(c.vMinus1234));
        EXPECT_EQ(formatFloat(pattern, 0.5), QString::fromUtf8(c.vHalf));
        EXPECT_EQ(formatFloat(pattern, 0), QString::fromUtf8(c.vZero));
    }
}

TEST_F(DelphiNumbers, FormatFloat)
{
    struct Case { const char* pattern; double value; const char* text; };
    // 1.005 is stored slightly below its decimal value; cut to 15 significant digits it is
    // 1.00500000000000 again, a true half, and becomes 1,01. 2.344999 is still below the half
    // after that step and stays 2,34.
    const Case cases[] = {
        // Halves round away from zero, after taking 15 significant digits.
        {"0.00", 2.345, "2,35"},
        {"0.00", -2.345, "-2,35"},
        {"0.00", 2.344999, "2,34"},
        {"0.00", 1.005, "1,01"},
        {"0.00", 0.125, "0,13"},
        {"0.0", 0.25, "0,3"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.00", 1.0 / 3, "0,33"},
        // A negative value that rounds to zero shows no minus sign.
        {"0.00", -0.001, "0,00"},
        {"0", -0.4, "0"},
        {"#,##0.00", 1234.5, "1 234,50"},
        {"#,##0", 1234567.4, "1 234 567"},
        {"#,##0", 999.5, "1 000"},
        {"#,##0", -999, "-999"},
        {"#,##0.00", 0.5, "0,50"},
        {"000", 7, "007"},
        {"00", 1234, "1234"},                   // extra digits are never cut
        {".00", 1.5, "1,50"},
        {"0.##", 1.1, "1,1"},
        {"0.##", 1, "1"},
        {"0.0#", 1, "1,0"},
        {"0.0#", 1.234, "1,23"},
        {"#.##", 12.5, "12,5"},
        {"#.##", 100, "100"},
        {"0.00 Kč", 5, "5,00 Kč"},
        {"\"Kurs: \"0.00", 1.5, "Kurs: 1,50"},
        {"'x'0", 3, "x3"},
        {"0.00;-0.00;\"nula\"", 0, "nula"},
        {"0.00;;", -1, "-1,00"},                // empty negative section: the positive one
        {"0.00;[0.00]", -2.5, "[2,50]"},
        {"0.00", 1e20, "1E20"},                 // too large for a pattern: general format
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + std::to_string(c.value));
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.text));
    }
}

TEST_F(DelphiNumbers, SeparatorsFollowTheSettings)
{
    setThousandSeparator(QChar(0x00A0));
    EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1\u00A0234,50"));
    // The pattern below stays the same although the separators change: its point and comma are
    // fixed markers, and only the output follows the settings.
    setDecimalSeparator(QLatin1Char('.'));
    setThousandSeparator(QLatin1Char(','));
    EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1,234.50"));
    EXPECT_EQ(decimalSeparator(), QLatin1Char('.'));
}

TEST_F(DelphiNumbers, ParseFloats)
{
    struct Case { const char* text; bool ok; double value; };
    // Point and comma both count as the decimal separator, whichever is set, but only one may
    // occur. Thousands separators are refused, so "1 000" fails even though the fixture groups
    // with a blank. An overflow such as 1e999 fails instead of giving infinity.
    const Case cases[] = {
        {"1,5", true, 1.5},
        {"1.5", true, 1.5},
        {" -2,25 ", true, -2.25},
        {"+3", true, 3},
        {"1e3", true, 1000},
        {"1,5E-2", true, 0.015},
        {",5", true, 0.5},
        {"5,", true, 5},
        {"0", true, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"1,2,3", false, 0},
        {"1.234,5", false, 0},
        {"1 000", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"-", false, 0},
        {",", false, 0},
        {"1,5x", false, 0},
        {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double v = -99;
        EXPECT_EQ(tryStrToFloat(QString::fromUtf8(c.text), v), c.ok);
        // -99 shows that a failed parse leaves the output alone.
        EXPECT_EQ(v, c.ok ? c.value : -99);
        EXPECT_EQ(strToFloatDef(QString::fromUtf8(c.text), -7), c.ok ? c.value : -7);
    }
}

TEST_F(DelphiNumbers, StrictParsingTakesOnlyTheCurrentSeparator)
{
    double v = 0;
    EXPECT_TRUE(tryStrToFloatStrict(QStringLiteral("1,5"), v));
    EXPECT_EQ(v, 1.5);
    EXPECT_FALSE(tryStrToFloatStrict(QStringLiteral("1.5"), v));
    EXPECT_EQ(strToFloatStrictDef(QStringLiteral("1.5"), 9), 9);
    // Strict parsing follows the setting at the time of the call, so the accepted and the refused
    // text now change places.
    setDecimalSeparator(QLatin1Char('.'));
    EXPECT_TRUE(tryStrToFloatStrict(QStringLiteral("1.5"), v));
    EXPECT_FALSE(tryStrToFloatStrict(QStringLiteral("1,5"), v));
}

TEST(DelphiIntegers, StrToIntDef)
{
    struct Case { const char* text; int value; };   // -1 stands for "the default"
    // Leading blanks are allowed and trailing ones are not, unlike in float parsing. Hex takes a $
    // or 0x prefix and needs at least one digit after it. One above INT_MAX gives the default
    // instead of wrapping round.
    const Case cases[] = {
        {"12", 12},
        {"  12", 12},
        {"-7", -7},
        {"+7", 7},
        {"$1F", 31},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$FFFFFFFF", -1},          // Delphi fills 32 bits from hex
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", -1},
        {"12 ", -1},
        {"12abc", -1},
        {"", -1},
        {"1.5", -1},
        {"$", -1},
        {"0x", -1},
        {"--1", -1},
        {"99999999999999999999999", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strToIntDef(QString::fromUtf8(c.text), -1), c.value);
    }
    long long big = 0;
    // The two texts are the lowest 64-bit value, which must fit, and one above the highest, which
    // must not.
    EXPECT_TRUE(tryStrToInt64(QStringLiteral("-9223372036854775808"), big));
    EXPECT_EQ(big, LLONG_MIN);
    EXPECT_FALSE(tryStrToInt64(QStringLiteral("9223372036854775808"), big));
}

TEST(Rounding, HalfEven)
{
    struct Case { double value; int places; double expected; };
    // The half is judged after scaling: 0.145 with 2 places is 14.5, whose even neighbour is 14,
    // while 0.155 is 15.5 and goes to 16. Negative places round to the left of the decimal point:
    // 125 with -1 is 12.5, then 12, so 120.
    const Case cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {-3.5, 0, -4},
        {0.5, 0, 0},
        {1.5, 0, 2},
        {12.5, 0, 12},
        {2.4, 0, 2},
        {2.6, 0, 3},
        {-2.6, 0, -3},
        {0.125, 2, 0.12},
        {-0.125, 2, -0.12},
        {0.135, 2, 0.14},           // stored just above the half: still a half
        {0.145, 2, 0.14},           // stored just below the half: still a half
        {0.155, 2, 0.16},
        {2.675, 2, 2.68},
        {1.005, 2, 1.0},
        {1234.5678, 2, 1234.57},
        {0.3333, 2, 0.33},
        {0.126, 2, 0.13},
        {125, -1, 120},
        {135, -1, 140},
        {1e20, 2, 1e20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " @" + std::to_string(c.places));
        EXPECT_EQ(roundHalfEven(c.value, c.places), c.expected);
    }
    // NaN is unequal to itself, so it cannot be a row in the table above.
    EXPECT_TRUE(std::isnan(roundHalfEven(NAN, 2)));
}

TEST(Rounding, DelphiRoundAndTrunc)
{
    struct Case { long double value; long long round; long long trunc; };
    // Values beyond 64 bits stop at the nearest limit: 1e19 is above LLONG_MAX, about 9.22e18. NaN
    // gives 0.
    const Case cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 3},
        {-2.5, -2, -2},
        {-3.5, -4, -3},
        {0.5, 0, 0},
        {-0.5, 0, 0},
        {1.5, 2, 1},
        {2.9, 3, 2},
        {-2.9, -3, -2},
        {267.5, 268, 267},
        {2.4999999999999996, 2, 2}, // just below the half: Round works on the binary value
        {1e19L, LLONG_MAX, LLONG_MAX},
        {-1e19L, LLONG_MIN, LLONG_MIN},
        {NAN, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(double(c.value));
        EXPECT_EQ(delphiRound(c.value), c.round);
        EXPECT_EQ(delphiTrunc(c.value), c.trunc);
    }
}

TEST_F(DelphiNumbers, DecimalLocaleWritesTheSeparator)
{
    // The semicolon stands for a separator that decimalLocale does not reproduce; the number is
    // then written with a point.
    for (const auto& [separator, text] : {std::pair{u',', "3,40"}, std::pair{u'.', "3.40"}, std::pair{u';', "3.40"}}) {
        setDecimalSeparator(QChar(separator));
        EXPECT_EQ(decimalLocale().toString(3.4, 'f', 2), QString::fromLatin1(text)) << char(separator);
    }
}
