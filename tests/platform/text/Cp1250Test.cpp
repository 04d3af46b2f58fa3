#include "platform/text/Text.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <ostream>


using namespace ztext;

TEST(Cp1250, CzechSentenceRoundTrips)
{
    const QString text = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy");
    const QByteArray bytes = toCp1250(text);
    EXPECT_EQ(bytes.size(), text.size());   // one byte per letter, nothing lost
    EXPECT_FALSE(bytes.contains('?'));
    EXPECT_EQ(fromCp1250(bytes), text);
}

TEST(Cp1250, LettersHaveTheirWindowsBytes)
{
    struct Case { const char16_t ch; unsigned char byte; };
    const Case cases[] = {
        {u'č', 0xE8}, {u'Š', 0x8A}, {u'ž', 0x9E}, {u'ř', 0xF8}, {u'ů', 0xF9},
        {u'Ť', 0x8D}, {u'Ž', 0x8E}, {u'ě', 0xEC}, {u'ď', 0xEF}, {u'ň', 0xF2},
        {u'€', 0x80}, {u'„', 0x84}, {u'“', 0x93}, {u'–', 0x96}, {u'\u00A0', 0xA0},
        {u'ß', 0xDF}, {u'˙', 0xFF}, {u'A', 0x41},
    };
    for (const Case& c : cases) {
        const QString s(QChar(c.ch));
        SCOPED_TRACE(s.toStdString());
        const QByteArray b = toCp1250(s);
        ASSERT_EQ(b.size(), 1);
        EXPECT_EQ(static_cast<unsigned char>(b[0]), c.byte);
        EXPECT_EQ(fromCp1250(b), s);
    }
}

TEST(Cp1250, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    EXPECT_EQ(toCp1250(fromCp1250(all)), all);
}

TEST(Cp1250, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // Cyrillic, a Latin-1 letter missing from 1250, and an emoji (one '?' for
    // the surrogate pair).
    EXPECT_EQ(toCp1250(QStringLiteral("a\u0436b\u00E0c\U0001F600d")), QByteArray("a?b?c?d"));
}

TEST(Utf8Check, ValidAndInvalidSequences)
{
    struct Case { QByteArray bytes; bool valid; };
    const Case cases[] = {
        {"", true},
        {"plain ascii", true},
        {"\xC5\x99\xC3\xAD", true},            // ří
        {"\xF0\x9F\x98\x80", true},            // U+1F600
        {"\xC0\xAF", false},                   // overlong '/'
        {"\xE0\x80\xAF", false},               // overlong, three bytes
        {"\xED\xA0\x80", false},               // surrogate
        {"\xF4\x90\x80\x80", false},           // above U+10FFFF
        {"\xC5", false},                       // cut short
        {"ab\xE2\x82", false},                 // cut short at the end
        {"\x80", false},                       // lone continuation byte
        {"\xE8\x65", false},                   // Windows-1250 "če"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid);
    }
}

// The program's own files: UTF-8 only behind the mark.
TEST(DecodeAnsiOrMarkedUtf8, TakesUtf8OnlyBehindTheMark)
{
    const QString word = QStringLiteral("Křížová");
    struct Case { QByteArray bytes; QString expected; };
    const Case cases[] = {
        {QByteArray("\xEF\xBB\xBF") + word.toUtf8(), word},
        {toCp1250(word), word},
        {"Gol \xC3\xA9 1", QStringLiteral("Gol Ă© 1")},  // valid UTF-8, written as Windows-1250
        {"plain", QStringLiteral("plain")},
        {"\xEF\xBB\xBF", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(decodeAnsiOrMarkedUtf8(c.bytes), c.expected);
    }
}

TEST(DecodeAnsiOrUtf8, PicksTheEncoding)
{
    const QString word = QStringLiteral("Křížová");
    struct Case { QByteArray bytes; QString expected; };
    const Case cases[] = {
        {QByteArray("\xEF\xBB\xBF") + word.toUtf8(), word},   // BOM dropped
        {word.toUtf8(), word},                                // UTF-8 without BOM
        {toCp1250(word), word},                               // Windows-1250
        {"plain", QStringLiteral("plain")},
        {"\xEF\xBB\xBF", QString()},
        // Not valid UTF-8 although it starts like it: read as Windows-1250.
        {"\xC5\x99\xE8", QStringLiteral("Ĺ™č")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(decodeAnsiOrUtf8(c.bytes), c.expected);
    }
}
