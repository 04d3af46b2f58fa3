/*
 * Drives the TEditN line edit without showing a window: keys are sent to it as events, and DoEnter
 * and DoExit are called directly in place of focus changes. A change of text is turned at once
 * into ValueInteger or ValueFloat, while the final form of the text, such as decimals, sign and
 * alignment, is made on leaving. The tests therefore check text and value separately, before and
 * after the exit. Messages about bad numbers go to a DialogResponder, which must be told what to
 * expect before the text is set.
 */
#include "ui/common/EditNew.h"

#include "platform/text/Text.h"
#include "support/DialogResponder.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

class EditNewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = ztext::decimalSeparator();
        ztext::setDecimalSeparator(QLatin1Char(','));
    }
    // The separator is shared by the whole process. TearDown runs even after a failed assertion,
    // so the tests that follow get their own separator back.
    void TearDown() override { ztext::setDecimalSeparator(saved_); }

    // sendEvent delivers the key before it returns, so the text can be read straight away, and it
    // does not take over the event, which may therefore live on the stack.
    static void key(TEditN& e, int code, const QString& text = {})
    {
        QKeyEvent ev(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&e, &ev);
    }
    static void type(TEditN& e, const QString& text)
    {
        // Only digits get their real key code. Every other character arrives as an unknown key
        // with its text, so the edit has to recognise separators, minus and letters by the text.
        for (QChar c : text)
            key(e, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown, QString(c));
    }
    // The text after entering, replacing the text and leaving.
    static QString exitText(TEditN& e, const QString& typed)
    {
        // Entering comes first because it remembers the text and sets the limits. setText then
        // replaces everything at once, past the filter for single keys.
        e.DoEnter();
        e.setText(typed);
        e.DoExit();
        return e.text();
    }

    QChar saved_;
};

TEST_F(EditNewTest, DecimalFormatsToPrecisionOnExit)
{
    DialogResponder responder;
    TEditN e;
    e.EditType = etFloat;
    e.EditPrecision = 2;
    // An empty text becomes zero, and a minus typed behind the number moves to the front on
    // leaving.
    const struct { const char* typed; const char* shown; double value; } cases[] = {
        {"3", "3,00", 3.0},
        {"3,14159", "3,14", 3.14},   // cut, not rounded
        {"", "0,00", 0.0},
        {"3,1", "3,10", 3.1},
        {"5-", "-5,00", -5.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exitText(e, QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown)) << c.typed;
        // The value follows the text shown after leaving: 3,14159 ends as 3.14 and the further
        // decimals are lost.
        EXPECT_DOUBLE_EQ(e.ValueFloat, c.value) << c.typed;
    }
    EXPECT_EQ(e.maxLength(), 16);   // a decimal edit without a limit gets one on entering
}

TEST_F(EditNewTest, DecimalKeysTypeTheLocaleSeparatorOnce)
{
    TEditN e;
    e.EditType = etFloat;
    // The first point becomes the comma, the second is dropped because a separator is already
    // there, and the letter and the blank are dropped too. What is left is 1,52.
    type(e, QStringLiteral("1.5.a 2"));
    EXPECT_EQ(e.text(), QStringLiteral("1,52"));
    EXPECT_DOUBLE_EQ(e.ValueFloat, 1.52);
    type(e, QStringLiteral("-"));
    type(e, QStringLiteral("-"));   // a second minus is dropped
    EXPECT_EQ(e.text(), QStringLiteral("1,52-"));
    // The minus counts as soon as it is typed, although it still stands at the end of the text.
    EXPECT_DOUBLE_EQ(e.ValueFloat, -1.52);
}

TEST_F(EditNewTest, IntegerParsesMovesMinusAndChecksRange)
{
    DialogResponder responder;
    TEditN e;
    e.EditType = etInteger;
    // The letter is dropped and the minus stays at the end while typing. The value is already -45;
    // only DoExit turns 45- into -45.
    type(e, QStringLiteral("4a5-"));
    EXPECT_EQ(e.text(), QStringLiteral("45-"));
    EXPECT_EQ(e.ValueInteger, -45);
    EXPECT_EQ(e.maxLength(), 11);   // a minus sets the limit of a signed ten-digit number
    e.DoExit();
    EXPECT_EQ(e.text(), QStringLiteral("-45"));

    // The minus has left a limit of 11 characters. It is lifted so that the length of the text
    // plays no part in the range check.
    e.setMaxLength(32767);
    // Has to be announced first, because the message comes up inside setText. 99999999999 is above
    // 2147483647, so the value becomes 0.
    responder.expectMessage(QStringLiteral("Range Max. : -2147483647 <-> 2147483647"));
    e.setText(QStringLiteral("99999999999"));
    EXPECT_EQ(e.ValueInteger, 0);
    e.setText(QStringLiteral("2147483647"));
    // The upper limit itself still belongs to the range and raises no second message.
    EXPECT_EQ(e.ValueInteger, 2147483647);
    responder.verify();
}

TEST_F(EditNewTest, PastedTextGetsTheConversionMessageAndZero)
{
    DialogResponder responder;
    TEditN e;
    e.EditType = etInteger;
    e.setText(QStringLiteral("12"));
    // Starting from 12 shows that the failed conversion really resets the value, which would
    // otherwise still be 0 from the beginning.
    ASSERT_EQ(e.ValueInteger, 12);
    responder.expectMessage(QStringLiteral(" - Integer : -2147483647 <-> 2147483647"));
    e.setText(QStringLiteral("abc"));
    EXPECT_EQ(e.ValueInteger, 0);
    EXPECT_EQ(e.text(), QString());   // the letters are not kept
    ASSERT_EQ(responder.messages().size(), 1);
    // The expectation above names only a part of the message. Here the whole text is compared,
    // including the carriage returns between its lines.
    EXPECT_EQ(responder.messages()[0].text,
              QStringLiteral("Max. :\r - Integer : -2147483647 <-> 2147483647\r - Float   : 5.0e-324 <-> 1.7e+308"));

    TEditN f;
    f.EditType = etFloat;
    responder.expectMessage(QStringLiteral("Max. :"));
    // Two separators cannot be typed, but text set as a whole can hold them; the conversion fails
    // and leaves 0.
    f.setText(QStringLiteral("1,2,3"));
    EXPECT_DOUBLE_EQ(f.ValueFloat, 0.0);
    responder.verify();
}

TEST_F(EditNewTest, OnlyMinusChangesNothingAndRaisesNoChange)
{
    TEditN e;
    e.EditType = etInteger;
    int changes = 0;
    e.OnChange = [&](TEditN*) { ++changes; };
    e.setText(QStringLiteral("7"));
    EXPECT_EQ(changes, 1);
    // A lone minus is treated as the beginning of a number: OnChange is not raised, yet the value
    // drops from 7 to 0.
    e.setText(QStringLiteral("-"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(e.ValueInteger, 0);
    e.setText(QString());   // empty: the event is raised and the value stays
    EXPECT_EQ(changes, 2);
}

TEST_F(EditNewTest, TextAlignmentsOnExit)
{
    TEditN e;
    e.EditLengthAlign = 7;
    // For centring, the blanks in front are half of the missing ones, with a half rounded to the
    // even number. "ab" lacks 5 of 7, so 2.5 becomes 2 in front and 3 remain behind. Text longer
    // than the length is returned uncut.
    const struct { TEditAlign align; const char* typed; const char* shown; } cases[] = {
        {etAlignCenter, "ab", "  ab   "},
        {etAlignCenter, "abc", "  abc  "},
        {etAlignCenter, "abcd", "  abcd "},    // 1.5 blanks in front round to 2
        {etAlignCenter, "abcdef", "abcdef "},  // 0.5 rounds to 0
        {etAlignLeft, "  ab", "ab     "},
        {etAlignRight, "ab", "     ab"},
        {etAlignNone, "ab", "ab"},
        {etAlignRight, "abcdefgh", "abcdefgh"},
    };
    for (const auto& c : cases) {
        e.EditAlign = c.align;
        EXPECT_EQ(exitText(e, QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown)) << c.typed;
    }

    TEditN n;
    n.EditType = etInteger;
    n.EditAlign = etAlignValue;
    n.EditLengthAlign = 5;
    // Aligning by value fills up with zeros, three of them here, and the number read back is still
    // decimal 42.
    EXPECT_EQ(exitText(n, QStringLiteral("42")), QStringLiteral("00042"));
    EXPECT_EQ(n.ValueInteger, 42);

    TEditN u;
    u.FirstCharUpper = true;
    type(u, QStringLiteral("praha"));
    // The first letter is raised for typed keys and, below, for text set as a whole.
    EXPECT_EQ(u.text(), QStringLiteral("Praha"));
    EXPECT_EQ(exitText(u, QStringLiteral("brno")), QStringLiteral("Brno"));
}

TEST_F(EditNewTest, EscapeRestoresTheTextAtEnter)
{
    TEditN e;
    e.EditType = etInteger;
    e.setText(QStringLiteral("10"));
    // Remembers 10 as the text Escape returns to, so it must follow setText and come before the
    // typing.
    e.DoEnter();
    type(e, QStringLiteral("55"));
    EXPECT_EQ(e.text(), QStringLiteral("1055"));
    key(e, Qt::Key_Escape);
    EXPECT_EQ(e.text(), QStringLiteral("10"));
    // The value is taken back together with the text and does not stay at 1055.
    EXPECT_EQ(e.ValueInteger, 10);
}

TEST_F(EditNewTest, SetValuesAndFocusColours)
{
    TEditN e;
    e.EditType = etFloat;
    e.SetFloat(2.5);
    EXPECT_EQ(e.text(), QStringLiteral("2,5"));
    EXPECT_DOUBLE_EQ(e.ValueFloat, 2.5);
    e.SetInteger(4);   // not an integer edit: nothing
    EXPECT_EQ(e.text(), QStringLiteral("2,5"));

    e.ColorOnFocus = Qt::yellow;
    e.ColorOnNotFocus = Qt::white;
    e.WidthOnFocus = 300;
    // Entering has to remember this width before it widens the edit to 300, since leaving puts
    // back 80.
    e.resize(80, 20);
    int entered = 0, left = 0;
    e.OnEnter = [&](TEditN*) { ++entered; };
    e.OnExit = [&](TEditN*) { ++left; };
    e.DoEnter();
    EXPECT_EQ(e.palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(e.width(), 300);
    e.DoExit();
    EXPECT_EQ(e.palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(e.width(), 80);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}

}  // namespace
