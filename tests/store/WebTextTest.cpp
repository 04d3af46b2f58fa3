#include "store/WebText.h"

#include <gtest/gtest.h>

namespace {

TEST(WebText, StripTags)
{
    const struct { const char16_t* in; const char16_t* out; } table[] = {
        {u"<b>12</b>", u"12"},
        {u"<font color=red>Sparta</font> <1.5>", u"Sparta <1.5>"},
        {u"1.tým gólů <1.5>", u"1.tým gólů <1.5>"},
        {u"bez značek", u"bez značek"},
        {u"<i>a</i> <-1> <b>x</b>", u"a <-1> <b>x</b>"},  // everything from the number on stays
        {u"a > b <i>c</i>", u"a > b c"},                   // a ">" before the first "<"
        // input that never finished before: it stays from the unclosed "<" on
        {u"<", u"<"},
        {u"a<b", u"a<b"},
        {u">x<", u">x<"},
        {u"<b>x<", u"x<"},
        {u"", u""},
    };
    for (const auto& t : table)
        EXPECT_EQ(StripTags(QString::fromUtf16(t.in)), QString::fromUtf16(t.out)) << QString::fromUtf16(t.in).toStdString();
}

TEST(WebText, ReplaceTextNoCase)
{
    const struct { const char16_t* sought; const char16_t* repl; const char16_t* text; const char16_t* out; } table[] = {
        {u".", u",", u"1.5", u"1,5"},
        {u"ab", u"x", u"AbcaB", u"xcx"},
        {u"a", u"ba", u"aaa", u"aaa"},       // the replacement would be found again
        {u"a", u" BA ", u"aaa", u"aaa"},     // also when trimmed and in other case
        {u"x", u"", u"xaxbx", u"ab"},
        {u"ab", u"ba", u"aab", u"baa"},      // a replacement that makes a new occurrence
        {u"", u"z", u"abc", u"abc"},
        {u"č", u"c", u"ČeČ", u"cec"},
    };
    for (const auto& t : table) {
        QString text = QString::fromUtf16(t.text);
        ReplaceTextNoCase(QString::fromUtf16(t.sought), QString::fromUtf16(t.repl), text);
        EXPECT_EQ(text, QString::fromUtf16(t.out)) << QString::fromUtf16(t.text).toStdString();
    }
    QByteArray ansi("AbcaB\x8A\x9A");  // Š š in Windows-1250
    ReplaceTextNoCaseAnsi("ab", "x", ansi);
    EXPECT_EQ(ansi, QByteArray("xcx\x8A\x9A"));
    ReplaceTextNoCaseAnsi("\x9A", "s", ansi);
    EXPECT_EQ(ansi, QByteArray("xcxss"));
    QByteArray same("aaa");
    ReplaceTextNoCaseAnsi("a", "ba", same);
    EXPECT_EQ(same, QByteArray("aaa"));
}

TEST(WebText, SanitizeWebText)
{
    EXPECT_EQ(SanitizeWebText(QStringLiteral("Tom & Jerry")), QStringLiteral("Tom _ Jerry"));
    EXPECT_EQ(SanitizeWebText(QStringLiteral("<b>'a\"")), QStringLiteral("-b-/a/"));
    EXPECT_EQ(SanitizeWebText(QStringLiteral("nic InClUdE")), QString());
    EXPECT_EQ(SanitizeWebText(QStringLiteral("<script>")), QString());
    EXPECT_EQ(SanitizeWebText(QStringLiteral("x chr(65)")), QString());
    EXPECT_EQ(SanitizeWebText(QStringLiteral("document.Object.x")), QString());
    EXPECT_EQ(KeepText(QStringLiteral(" a ")), QStringLiteral(" a "));
}

TEST(WebText, UrlCoding)
{
    EXPECT_EQ(UrlEncode("a b/"), QByteArray("a+b%2F"));
    EXPECT_EQ(UrlEncode("\x9E\xE1-9"), QByteArray("%9E%E1%2D9"));
    EXPECT_EQ(UrlDecode("a+b%2F"), QByteArray("a b/"));
    EXPECT_EQ(UrlDecode("%4a"), QByteArray("j"));  // lower-case digits read with the upper-case rule: 106
    EXPECT_EQ(HexDigitValue('a'), 42);
    EXPECT_EQ(HexDigitValue('F'), 15);
    // A "%" near the end is kept and nothing is read past the text.
    EXPECT_EQ(UrlDecode("ab%4"), QByteArray("ab%4"));
    EXPECT_EQ(UrlDecode("%"), QByteArray("%"));
    EXPECT_EQ(UrlDecode("%41%"), QByteArray("A%"));
    const QByteArray all = [] {
        QByteArray b;
        for (int i = 0; i < 256; ++i)
            b.append(static_cast<char>(i));
        return b;
    }();
    EXPECT_EQ(UrlDecode(UrlEncode(all)), all);
}

}  // namespace
