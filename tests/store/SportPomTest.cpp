/*
 * Runs the shared text, number, score, date and tip helpers against fixed inputs and compares each
 * result with a literal expected value. Bigger groups of inputs sit in small tables walked by a
 * loop, and the failing input is usually printed, so a new case is normally one more table row.
 * Most helpers depend on their arguments alone. The as-of-date and match-time tests also pass in
 * the session from Ses(), which outlives a single test, so a test that needs a certain mode has to
 * set it itself.
 */
#include "store/SportPom.h"

#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "store/Nastaveni.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Reads up to the terminating zero, so the tables can hold plain char16_t literals and turn them
// into QString only where a helper needs one.
QString u(const char16_t* s) { return QString::fromUtf16(s); }

TEST(SportPom, VyjCarriesItsCzechMessage)
{
    // Catching by std::exception checks that Vyj derives from it and that what() delivers the
    // message as UTF-8.
    try {
        throw Vyj(QStringLiteral("Tým nebyl nalezen"));
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Tým nebyl nalezen"));
        // A reference cast throws std::bad_cast on a wrong type, so the test would fail here too
        // if the object had been sliced to its base.
        EXPECT_EQ(dynamic_cast<const Vyj&>(e).Zprava(), QStringLiteral("Tým nebyl nalezen"));
    }
}

TEST(SportPom, NumbersOutOfTexts)
{
    // The three columns differ in how strict they are. The first takes the first signed number
    // anywhere, the second needs the whole trimmed text to be a number, and the third wants digits
    // from the very first character. So " 42 " gives 42, 42 and 0, while "12. kolo" gives 12, 0
    // and 12. A leading $ makes the second read hexadecimal: $1F is 16 + 15 = 31.
    const struct { const char16_t* text; int first; int strToInt; int leading; } table[] = {
        {u"ab-12cd", -12, 0, 0},
        {u"a 7 b 8", 7, 0, 0},
        {u"abc", 0, 0, 0},
        {u" 42 ", 42, 42, 0},
        {u"-5", -5, -5, 0},
        {u"12. kolo", 12, 0, 12},
        {u"99999999999", 0, 0, 0},  // does not fit
        {u"$1F", 1, 31, 0},
        {u"", 0, 0, 0},
    };
    for (const auto& t : table) {
        EXPECT_EQ(FirstIntInText(u(t.text)), t.first) << u(t.text).toStdString();
        EXPECT_EQ(StrToIntOrZero(u(t.text)), t.strToInt) << u(t.text).toStdString();
        EXPECT_EQ(LeadingNumber(u(t.text)), t.leading) << u(t.text).toStdString();
    }
    // Each further part multiplies what came before by 100: 9, then 902, then 90215.
    EXPECT_EQ(VersionToInt(u"9.2.15"), 90215);
    EXPECT_EQ(VersionToInt(u"1.0"), 100);
    // Each part's own first number; a number that does not fit makes the text no version.
    const struct { const char16_t* text; std::optional<int> part, remainder; } versions[] = {
        {u"9.x.1", 90001, 90101},
        {u"9.2.1.5", 9020105, 9020105},
        {u"99.99.99.99.99", std::nullopt, std::nullopt},
        {u"21.47.48.36.47", 2147483647, 2147483647},
        {u"1.99999999999", std::nullopt, std::nullopt},
    };
    // The two functions part ways on a part without digits. In "9.x.1" the first counts x as 0 and
    // gets 90001, while the second reads the first number in the remaining "x.1", which is 1, and
    // gets 90101. The row ending in 2147483647 is the largest int and must still pass, whereas
    // five parts of 99 would need 9999999999 and give no version.
    for (const auto& v : versions) {
        EXPECT_EQ(VersionToInt(v.text), v.part) << u(v.text).toStdString();
        EXPECT_EQ(VersionToIntFromRemainder(v.text), v.remainder) << u(v.text).toStdString();
    }
    // The position is counted from 1 and moved past the digits that were read: the 1 stands at
    // position 3 and reading 123 leaves it at 6, on the c.
    int pos = 3;
    EXPECT_EQ(NumberAtPosition(u"ab123c", pos), 123);
    EXPECT_EQ(pos, 6);
    // Without a digit at the position the result is 0 and the position stays put, and a position
    // behind the end of the text also gives 0.
    pos = 1;
    EXPECT_EQ(NumberAtPosition(u"ab", pos), 0);
    EXPECT_EQ(pos, 1);
    pos = 10;
    EXPECT_EQ(NumberAtPosition(u"ab", pos), 0);
    EXPECT_EQ(NumberAfterParenthesis(u"Sparta (12)"), 12);
    // With no parenthesis in the text the number is taken from the text itself.
    EXPECT_EQ(NumberAfterParenthesis(u"7 bez"), 7);
    EXPECT_TRUE(ContainsDigit(u"a1"));
    EXPECT_FALSE(ContainsDigit(u"abc"));
    // The bracketed 6 comes back as 12, twice its value, and the same 6 without brackets is no
    // mark at all.
    EXPECT_EQ(MarkFromBracketText(u"Novák [6]"), 12);
    EXPECT_EQ(MarkFromBracketText(u"Novák 6"), 0);
}

TEST(SportPom, ParseDecimal)
{
    // Comma and point both separate the decimals, and at most two of them survive, so 2,345
    // becomes 2.34. The whole part and the decimals are simply two successive numbers, which is
    // why "12 kg 5" reads as 12.5. A whole part too large for an int makes the result 0.
    const struct { const char16_t* text; double value; } table[] = {
        {u"3,75", 3.75}, {u"3.7", 3.7}, {u"-1.5", -1.5}, {u"12", 12}, {u"abc", 0},
        {u"12 kg 5", 12.5}, {u"", 0}, {u" 2,345 ", 2.34}, {u"x9", 9}, {u"99999999999.5", 0},
    };
    for (const auto& t : table)
        EXPECT_DOUBLE_EQ(ParseDecimal(u(t.text)), t.value) << u(t.text).toStdString();
}

TEST(SportPom, CachedStrToDate)
{
    // The same text is asked for twice so that a remembered answer is compared with a freshly
    // parsed one.
    EXPECT_EQ(CachedStrToDate(QStringLiteral("15.3.2023")), ztext::encodeDate(2023, 3, 15));
    EXPECT_EQ(CachedStrToDate(QStringLiteral("15.3.2023")), ztext::encodeDate(2023, 3, 15));
    // A day that does not exist and an empty text both give 0, and must not bring back the date of
    // the previous call.
    EXPECT_EQ(CachedStrToDate(QStringLiteral("31.2.2023")), 0);
    EXPECT_EQ(CachedStrToDate(QString()), 0);
    EXPECT_EQ(CachedStrToDate(QStringLiteral("1.1.2000")), ztext::encodeDate(2000, 1, 1));
}

TEST(SportPom, Scores)
{
    // 1 is a home win, 2 an away win, 0 a draw and -1 no score. A win marked P counts as a draw,
    // and a single number such as "3" is not a score.
    const struct { const char16_t* text; int outcome; } table[] = {
        {u"2:1", 1}, {u"1:1", 0}, {u"2:1 P", 0}, {u"", -1}, {u"x", -1}, {u"0:3", 2}, {u"3", -1}, {u"10 - 12", 2},
    };
    for (const auto& t : table)
        EXPECT_EQ(ScoreOutcome(u(t.text)), t.outcome) << u(t.text).toStdString();
    // A letter after the score adds 10 to the outcome: 3:1 D is 1 + 10 = 11 and 1:1P is 0 + 10 =
    // 10. Text without a score gives 0 here, not the -1 of ScoreOutcome.
    EXPECT_EQ(CellScoreOutcome(u"3:1", 0), 1);
    EXPECT_EQ(CellScoreOutcome(u"3:1 D", 0), 11);
    EXPECT_EQ(CellScoreOutcome(u"1:1P", 1), 10);
    EXPECT_EQ(CellScoreOutcome(u"", 1), 0);
    EXPECT_EQ(CellScoreOutcome(u"x", 1), 0);
    EXPECT_TRUE(ScoreTextAfterExtraTime(u"2:1p"));
    EXPECT_FALSE(ScoreTextAfterExtraTime(u"2:1"));

    // Every score in a comma-separated list is turned round, but what stands in parentheses keeps
    // its order, and a lone number has nothing to swap with.
    EXPECT_EQ(SwapScoreNumbers(QStringLiteral("3:1, 2:0")), QStringLiteral("1:3, 0:2"));
    EXPECT_EQ(SwapScoreNumbers(QStringLiteral("3:1 (2:0)")), QStringLiteral("1:3 (2:0)"));
    EXPECT_EQ(SwapScoreNumbers(QStringLiteral("12:10 (6:4, 6:6)")), QStringLiteral("10:12 (6:4, 6:6)"));
    EXPECT_EQ(SwapScoreNumbers(QStringLiteral("7")), QStringLiteral("7"));

    // The first two arguments are added and divided by the third, (1 + 2) / 4. The next case
    // matters because 0.15 is held in binary as slightly less than 0.15 and still has to round up.
    EXPECT_EQ(AverageText(1, 2, 4), QStringLiteral("0,8"));  // 0.75 rounds half away from zero
    EXPECT_EQ(AverageText(3, 0, 20), QStringLiteral("0,2"));  // 0.15
    // A count of zero gives an empty text instead of a division by zero.
    EXPECT_EQ(AverageText(1, 1, 0), QString());
    EXPECT_EQ(AverageScoreText(3, 1, 2), QStringLiteral("1,5:0,5"));
    EXPECT_EQ(AverageScoreText(3, 1, 0), QString());
}

TEST(SportPom, Texts)
{
    // Removal goes on until nothing is left to find, including matches formed by closing a gap:
    // aabbb becomes abb, and that becomes b.
    QString t = QStringLiteral("aabbb");
    RemoveAllOccurrences(QStringLiteral("ab"), t);
    EXPECT_EQ(t, QStringLiteral("b"));
    // Only the ends are trimmed, so the two blanks around the removed (x) both stay. A parenthesis
    // without its partner in the right order is left alone.
    EXPECT_EQ(StripParentheses(QStringLiteral("A (x) B (y)")), QStringLiteral("A  B"));
    EXPECT_EQ(StripParentheses(QStringLiteral("A ) B (y")), QStringLiteral("A ) B (y"));

    const struct { const char16_t* in; const char16_t* out; } names[] = {
        {u"Alfa Beta (CZE)", u"Alfa Beta"}, {u"Alfa*", u"Alfa"}, {u"Alfa-", u"Alfa"},
        {u"-x(Q) Alfa", u"-x Alfa"}, {u"(3) Alfa", u" Alfa"}, {u"(CZE)", u""}, {u"", u""},
        {u"Alfa)", u"Alfa)"},
    };
    // A trailing star or dash and any closed parenthesis go, while a leading dash and an unmatched
    // parenthesis stay. The blank after "(3)" is kept, so a caller can get a name that begins with
    // a blank.
    for (const auto& n : names)
        EXPECT_EQ(StripNameDecorations(u(n.in)), u(n.out)) << u(n.in).toStdString();

    EXPECT_TRUE(StartsWithIgnoringAccents(QStringLiteral("cesk"), QStringLiteral("České Budějovice")));
    EXPECT_TRUE(StartsWithIgnoringAccents(QStringLiteral("Ceske"), QStringLiteral("ČESKÉ")));
    EXPECT_FALSE(StartsWithIgnoringAccents(QStringLiteral("Cesky"), QStringLiteral("Český")));  // Ý is not in the table
    EXPECT_FALSE(StartsWithIgnoringAccents(QStringLiteral("abc"), QStringLiteral("ab")));
    // The first argument is the plain capital letter, while the accented one may be in either
    // case.
    EXPECT_TRUE(IsAccentedFormOf(u'U', u'ů'));
    EXPECT_FALSE(IsAccentedFormOf(u'Z', u'Ž'));

    EXPECT_EQ(PadText(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(PadText(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    // A negative width means no padding and no cutting, unlike 0, which empties the text in
    // PadTextLeft below.
    EXPECT_EQ(PadText(QStringLiteral("abc"), -1), QStringLiteral("abc"));
    EXPECT_EQ(PadTextLeft(QStringLiteral("abc"), 5), QStringLiteral("  abc"));
    // Padding goes on the left, but cutting still keeps the beginning of the text.
    EXPECT_EQ(PadTextLeft(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(PadTextLeft(QStringLiteral("abc"), 0), QString());
    EXPECT_EQ(PadTextLeft(QStringLiteral("abc"), -1), QStringLiteral("abc"));
    // Only blanks are trimmed, so the tab survives together with what follows it.
    EXPECT_EQ(TrimBlanks(QStringLiteral(" \ta ")), QStringLiteral("\ta"));
    EXPECT_EQ(TrimToDateChars(QStringLiteral("1.2.2020 (so)")), QStringLiteral("1.2.2020 "));

    QString before, after;
    SplitAtComma(QStringLiteral("Novák, Jan"), before, after);
    EXPECT_EQ(before, QStringLiteral("Novák"));
    EXPECT_EQ(after, QStringLiteral("Jan"));
    SplitAtComma(QStringLiteral("Novák"), before, after);
    EXPECT_EQ(before, QString());
    EXPECT_EQ(after, QStringLiteral("ovák"));

    // The word moves from the second text to the end of the first along with the blank behind it.
    // The last word has no blank to bring, and once nothing is left the call returns false, which
    // can end a caller's loop.
    QString line = QStringLiteral(">"), rest = QStringLiteral("jedna dva");
    EXPECT_TRUE(TakeNextWord(line, rest));
    EXPECT_EQ(line, QStringLiteral(">jedna "));
    EXPECT_TRUE(TakeNextWord(line, rest));
    EXPECT_EQ(line, QStringLiteral(">jedna dva"));
    EXPECT_FALSE(TakeNextWord(line, rest));

    EXPECT_EQ(AbbreviateFirstName(QStringLiteral("Alfa, Beta")), QStringLiteral("Alfa B."));
    EXPECT_EQ(AbbreviateFirstName(QStringLiteral("Alfa,Beta")), QStringLiteral("Alfa B."));
    EXPECT_EQ(AbbreviateFirstName(QStringLiteral("Alfa,B")), QStringLiteral("Alfa"));
    EXPECT_EQ(AbbreviateFirstName(QStringLiteral("Alfa Beta")), QStringLiteral("Alfa Beta"));
    // The initial keeps its accent, so Šimon is shortened to Š.
    QString n = QStringLiteral("Čech, Šimon");
    AbbreviateFirstNameInPlace(n);
    EXPECT_EQ(n, QStringLiteral("Čech Š."));
    // Only the part after the last dot is cut off.
    EXPECT_EQ(StripExtension(QStringLiteral("a.b.flt")), QStringLiteral("a.b"));
    EXPECT_EQ(StripExtension(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(TwoDigitText(QStringLiteral("5")), QStringLiteral("05"));
    // A blank gives an empty text, not a padded zero.
    EXPECT_EQ(TwoDigitText(QStringLiteral(" ")), QString());
    EXPECT_EQ(TwoDigitText(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_TRUE(IsCupName(u"Pohár ČMFS"));
    EXPECT_TRUE(IsCupName(u"Liga mistrů"));
    EXPECT_TRUE(IsCupName(u"MS 2024"));
    EXPECT_FALSE(IsCupName(u"Gambrinus liga"));
    EXPECT_FALSE(IsCupName(u"cup"));
}

TEST(SportPom, Numbers)
{
    EXPECT_EQ(PercentOf(1, 3), 33);
    // In floating point 0.29 * 100 comes out just below 29, so simply cutting off the decimals
    // would give 28.
    EXPECT_EQ(PercentOf(29, 100), 29);
    EXPECT_EQ(PercentOf(5, 0), 0);
    EXPECT_EQ(PercentOfFloat(2.5, 10), 25);
    EXPECT_EQ(PercentOfFloat(2.5, 0), 0);
    EXPECT_EQ(PercentText(1, 3), QStringLiteral("33%"));
    EXPECT_EQ(PercentText(1, 8), QStringLiteral("12%"));  // 12.5 to even
    EXPECT_EQ(PercentText(3, 8), QStringLiteral("38%"));
    EXPECT_EQ(PercentText(1, 0), QStringLiteral("-"));
    EXPECT_EQ(PowerOfTwo(3), 8);
    EXPECT_EQ(PowerOfTwo(-8), 1.0 / 256);
    // Exponents below -8 are held at -8, so the result never drops under 1/256.
    EXPECT_EQ(PowerOfTwo(-10), 1.0 / 256);
    EXPECT_EQ(MaxOfTwo(-1, -3), -1);
}

TEST(SportPom, AsOfDate)
{
    const double day = ztext::encodeDate(2024, 5, 10);
    Ses().AsOfDateMode = false;
    // With the mode off no date is cut off, however far ahead it lies.
    EXPECT_TRUE(IsBeforeAsOfDate(Ses(), day + 1000));
    Ses().AsOfDateMode = true;
    Ses().AsOfDate = day;
    // The chosen day counts in full: any time on it is still before the limit, and midnight of the
    // next day is not. That is why the effective today is the day after it.
    EXPECT_TRUE(IsBeforeAsOfDate(Ses(), day + 0.99));
    EXPECT_FALSE(IsBeforeAsOfDate(Ses(), day + 1));
    EXPECT_EQ(EffectiveToday(Ses()), day + 1);
    // The mode has to be off again for the clock to be used. The time of 10:00 is dropped, leaving
    // the whole day number.
    Ses().AsOfDateMode = false;
    ztext::FixedClock clock(QDateTime(QDate(2023, 1, 2), QTime(10, 0)));
    EXPECT_EQ(EffectiveToday(Ses()), ztext::encodeDate(2023, 1, 2));
}

TEST(SportPom, LocalMatchTime)
{
    // Times are day numbers with the time of day as the fraction, so an hour is 1/24.
    const double hour = 1.0 / 24;
    const double winter = ztext::encodeDate(2024, 1, 15);
    const double summer = ztext::encodeDate(2024, 7, 15);
    const QTimeZone prague("Europe/Prague");
    const QTimeZone london("Europe/London");
    const QTimeZone utc = QTimeZone::utc();
    // A system without time-zone data would hand back invalid zones, so the test stops here
    // instead of failing on every shift below.
    ASSERT_TRUE(prague.isValid());
    ASSERT_TRUE(london.isValid());

    // After midnight as 23:55 of the day before, with the option on.
    EXPECT_NEAR(LocalMatchTime(Ses(), winter + 2.5 * hour, prague, true), winter - 1 + (23 * 60 + 55) / 1440.0, 1e-9);
    // Seven in the morning is late enough to keep its own day, and with the option off even 2:30
    // stays as it is.
    EXPECT_NEAR(LocalMatchTime(Ses(), winter + 7 * hour, prague, true), winter + 7 * hour, 1e-9);
    EXPECT_NEAR(LocalMatchTime(Ses(), winter + 2.5 * hour, prague, false), winter + 2.5 * hour, 1e-9);
    EXPECT_NEAR(LocalMatchTime(Ses(), winter, prague, true), winter, 1e-9);  // midnight itself stays

    // Shifts follow the time-zone rules of each date, not a fixed table.
    const struct { double cet; const QTimeZone* zone; double shiftHours; } table[] = {
        {winter + 20 * hour, &utc, -1},
        {summer + 20 * hour, &utc, -2},
        {winter + 20 * hour, &london, -1},
        {summer + 20 * hour, &london, -1},
        {ztext::encodeDate(2030, 7, 1) + 12 * hour, &utc, -2},
        {ztext::encodeDate(1995, 9, 20) + 12 * hour, &utc, -2},  // summer time ended in late September then
        {ztext::encodeDate(1995, 10, 2) + 12 * hour, &utc, -1},
    };
    // Input times are Prague local time. 20:00 in July is two hours ahead of UTC, so the shift is
    // -2, while London changes its clocks together with Prague and stays at -1 all year. The
    // tolerance of 1e-9 day is under a tenth of a millisecond.
    for (const auto& t : table)
        EXPECT_NEAR(LocalMatchTime(Ses(), t.cet, *t.zone, false), t.cet + t.shiftHours * hour, 1e-9)
            << ztext::formatDateTime(t.cet).toStdString();
    // A day of a clock change: before and after it.
    const double change = ztext::encodeDate(2024, 3, 31);
    // Clocks went forward at 01:00 UTC that day, so 1:00 local is still one hour ahead of UTC and
    // 15:00 is already two.
    EXPECT_NEAR(LocalMatchTime(Ses(), change + 1 * hour, utc, false), change + 0 * hour, 1e-9);
    EXPECT_NEAR(LocalMatchTime(Ses(), change + 15 * hour, utc, false), change + 13 * hour, 1e-9);
}

TEST(SportPom, TipsAndBiorhythm)
{
    const struct { const char16_t* tip; const char16_t* mirror; int basic; } table[] = {
        {u"1", u"2", 1}, {u"2", u"1", 5}, {u"10", u"02", 2}, {u"02", u"10", 4},
        {u"0", u"0", 3}, {u"12", u"12", 6}, {u"?", u"?", 20}, {u"M", u"M", 0}, {u" ", u" ", 0},
    };
    // Mirroring a tip swaps the two teams, so 1 and 2 change places and 10 becomes 02, while 0, 12
    // and ? are their own mirror. Unknown text passes through unchanged and has the code 0.
    for (const auto& t : table) {
        EXPECT_EQ(MirrorTipText(u(t.tip)), u(t.mirror));
        EXPECT_EQ(BasicTipCode(u(t.tip)), t.basic);
    }
    // Codes 1 to 5 mirror around 3, so code c becomes 6 - c. Others, such as 20, stay.
    EXPECT_EQ(MirrorTipCode(1), 5);
    EXPECT_EQ(MirrorTipCode(4), 2);
    EXPECT_EQ(MirrorTipCode(3), 3);
    EXPECT_EQ(MirrorTipCode(20), 20);

    // The birth date is a whole day number, and only complete days since then count: 7.9 is taken
    // as 7. With the fraction kept, the first value would be 83 instead of 94.
    const double birth = ztext::encodeDate(1990, 1, 1);
    EXPECT_EQ(BiorhythmText(birth, birth), QStringLiteral("F: 0; E: 0; I: 0"));
    // 7 days: sin(2pi 7/23) = 0.9425, sin(2pi 7/28) = 1, sin(2pi 7/33) = 0.9718
    EXPECT_EQ(BiorhythmText(birth + 7.9, birth), QStringLiteral("F: 94; E: 100; I: 97"));
}

}  // namespace
