/*
 * Filters typed keys, parses numbers as the text changes and reformats the text when the focus
 * leaves. A key goes through KeyPress, which may swap or drop it, before Qt inserts it. The text
 * change then reaches Change, which strips stray characters and fills ValueInteger or ValueFloat.
 * DoEnter stores the text that Escape restores, and DoExit pads or cuts the text and writes it
 * back, which runs Change once more before OnExit.
 */
#include "ui/common/EditNew.h"

#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <cmath>

namespace {

constexpr QChar DroppedKey = QChar(0);
const QString RangeMessage = QStringLiteral("Range Max. : -2147483647 <-> 2147483647");
const QString ConversionMessage = QStringLiteral("Max. :\r - Integer : -2147483647 <-> 2147483647\r"
                                                 " - Float   : 5.0e-324 <-> 1.7e+308");

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Keeps the order of the kept characters and may return an empty string: "1a2-3" with extra "-"
// gives "12-3".
QString keepOnly(const QString& text, const QString& extra)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (isDigit(c) || extra.contains(c))
            out += c;
    return out;
}

// A minus sign that is not the first character is taken out of its place and put in front.
QString minusToFront(QString text)
{
    // Only the first minus is moved, so "12-3" becomes "-123", while "1-2-3" becomes "-12-3" and
    // still fails to parse.
    const qsizetype at = text.indexOf(QLatin1Char('-'));
    if (at > 0) {
        text.remove(at, 1);
        text.prepend(QLatin1Char('-'));
    }
    return text;
}

// The character a key press gives to the original key handler; null for keys that never
// reach it (arrows, Delete, shortcuts).
QChar keyChar(const QKeyEvent* e)
{
    // Shift is not in this mask, so capitals and shifted signs still go through the filter.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    switch (e->key()) {
    case Qt::Key_Tab: return QLatin1Char('\t');
    case Qt::Key_Return:
    case Qt::Key_Enter: return QLatin1Char('\r');
    case Qt::Key_Backspace: return QLatin1Char('\b');
    case Qt::Key_Escape: return QChar(27);
    default: break;
    }
    const QString t = e->text();
    return t.isEmpty() || !t.at(0).isPrint() ? QChar() : t.at(0);
}

}  // namespace

TEditN::TEditN(QWidget* parent) : QLineEdit(parent)
{
    SDecimal = ztext::decimalSeparator();
    // textChanged also fires for setText from code, so values set by the program are parsed by the
    // same path as typed ones.
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

bool TEditN::hasMaxLength() const
{
    return maxLength() < 32767;   // Qt's default stands for "no limit"
}

void TEditN::setBackground(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color.isValid() ? color : QApplication::palette(this).color(QPalette::Base));
    setPalette(p);
}

void TEditN::setTextQuietly(const QString& text)
{
    // setText moves the cursor to the end, so its place is saved and then capped at the new,
    // possibly shorter length. The signal arrives during setText, and inChange_ keeps it from
    // entering Change again.
    const int cursor = cursorPosition();
    inChange_ = true;
    setText(text);
    inChange_ = false;
    setCursorPosition(qMin(cursor, int(text.size())));
}

void TEditN::KeyPress(QChar& Key)
{
    // Tested before the number filter, so it works for any EditType. With EditKeyByTab set to
    // '\r', Enter moves the focus on.
    if (Key == EditKeyByTab) {
        focusNextChild();
        Key = DroppedKey;
        return;
    }
    if (Key == QChar(27)) {
        setText(TextAtEnter);
        Key = DroppedKey;
        return;
    }
    const QString t = text();
    const bool minus = Key == QLatin1Char('-');
    if (EditType == etInteger || EditType == etFloat) {
        // 11 is the length of "-2147483647", a sign and ten digits. A limit that is already set is
        // left alone.
        if (EditType == etInteger && (t.contains(QLatin1Char('-')) || minus) && !hasMaxLength())
            setMaxLength(11);
        // Backspace and Enter must be let through here so that Qt can handle them. The signs # $ %
        // ' pass too, but Change takes them out of the text.
        static const QString allowed = QStringLiteral("\b\r#$%'-");
        const bool point = Key == QLatin1Char(',') || Key == QLatin1Char('.');
        if (!isDigit(Key) && !allowed.contains(Key) && !(EditType == etFloat && point)) {
            Key = DroppedKey;
            return;
        }
        // Comma and point both count as the decimal sign. The first one typed turns into the
        // separator from ztext, and a second one is dropped.
        if (point) {
            if (t.contains(QLatin1Char(',')) || t.contains(QLatin1Char('.'))) {
                Key = DroppedKey;
                return;
            }
            Key = ztext::decimalSeparator();
        }
        if (minus && t.contains(QLatin1Char('-'))) {
            Key = DroppedKey;
            return;
        }
    } else if (FirstCharUpper && t.isEmpty()) {
        Key = Key.toUpper();
    }
}

void TEditN::keyPressEvent(QKeyEvent* event)
{
    const QChar typed = keyChar(event);
    if (typed.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar key = typed;
    KeyPress(key);
    // Accepting the event keeps a dropped key from going on to the parent, where Escape could
    // close a dialog.
    if (key == DroppedKey) {
        event->accept();
        return;
    }
    // The event still carries the typed character, so a replaced one has to be inserted by hand.
    // insert() ignores the read-only state, hence the test.
    if (key != typed && key.isPrint()) {
        if (!isReadOnly())
            insert(QString(key));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEditN::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    DoEnter();
}

void TEditN::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    DoExit();
}

void TEditN::DoEnter()
{
    if (EditType == etFloat && !hasMaxLength())
        setMaxLength(16);
    setBackground(ColorOnFocus);
    TextAtEnter = text();
    if (WidthOnFocus > 0) {
        // DoExit restores iWidth under the same WidthOnFocus test, so that option must not be
        // switched on while the edit has the focus.
        iWidth = width();
        resize(WidthOnFocus, height());
    }
    if (OnEnter)
        OnEnter(this);
}

void TEditN::DoExit()
{
    setBackground(ColorOnNotFocus);
    if (WidthOnFocus > 0)
        resize(iWidth, height());

    const int len = EditLengthAlign;
    QString t = text();
    if (EditType == etString && !t.isEmpty()) {
        if (FirstCharUpper)
            t[0] = t.at(0).toUpper();
        if (EditAlign != etAlignNone && len > 0) {
            if (EditAlign == etAlignLeft) {
                // Leading spaces go before the length is measured: "  ab" with length 4 becomes
                // "ab  ".
                qsizetype i = 0;
                while (i < t.size() && t.at(i) == QLatin1Char(' '))
                    ++i;
                t.remove(0, i);
            }
            if (t.size() < len) {
                const int missing = len - int(t.size());
                switch (EditAlign) {
                case etAlignLeft: t = t.leftJustified(len); break;
                case etAlignRight: t = t.rightJustified(len); break;
                case etAlignCenter: {
                    // Half of the missing spaces go in front and leftJustified adds the rest: "ab"
                    // in 6 has 4 missing and gets 2 on each side.
                    const int front = int(ztext::delphiRound(missing / 2.0L));
                    t = QString(front, QLatin1Char(' ')) + t;
                    t = t.leftJustified(len);
                    break;
                }
                default: break;
                }
            }
        }
    }
    // Zeros may land before a minus, which the next step repairs: "-42" with length 5 becomes
    // "00-42", then "-0042".
    if (EditType == etInteger && EditAlign == etAlignValue && len > 0 && t.size() < len)
        t = t.rightJustified(len, QLatin1Char('0'));
    if (numeric())
        t = minusToFront(t);
    // Extra places are cut, not rounded. With a point as separator and precision 2, "1.239" gives
    // "1.23", "1.5" gives "1.50" and an empty text "0.00".
    if (EditType == etFloat && EditPrecision > 0) {
        if (t.isEmpty())
            t = QStringLiteral("0");
        SDecimal = ztext::decimalSeparator();
        const qsizetype at = t.indexOf(SDecimal);
        if (at >= 0) {
            const qsizetype places = t.size() - at - 1;
            if (places > EditPrecision)
                t.truncate(at + 1 + EditPrecision);
            else
                t += QString(EditPrecision - places, QLatin1Char('0'));
        } else {
            t += SDecimal + QString(EditPrecision, QLatin1Char('0'));
        }
    }
    if (EditType == etFloat && EditAlign == etAlignValue && len > 0 && t.size() < len)
        t = t.rightJustified(len, QLatin1Char('0'));
    // setText runs Change, so the parsed value matches the formatted text by the time OnExit is
    // called.
    if (t != text())
        setText(t);
    if (OnExit)
        OnExit(this);
}

void TEditN::Change()
{
    if (inChange_)
        return;
    const QString t = text();
    if (EditType == etString || t.isEmpty()) {
        if (OnChange)
            OnChange(this);
        return;
    }
    // The second pass also removes the plus signs: an integer edit turns "+1,234" into "+1234" and
    // then "1234".
    QString clean = keepOnly(t, EditType == etInteger ? QStringLiteral("+-") : QStringLiteral("+,-."));
    ValueInteger = 0;
    ValueFloat = 0;
    clean = keepOnly(clean, QStringLiteral(",-."));
    // The shown text keeps only what was read, so a paste never leaves letters behind.
    if (clean != t)
        setTextQuietly(clean);
    // A lone minus is the start of a negative number, so it raises no message and no OnChange, and
    // both values stay 0.
    if (clean == QLatin1String("-"))
        return;

    // Only this copy has its minus moved. "12-" is read as -12 while the shown text waits for
    // DoExit.
    TxtConvert = minusToFront(clean);
    bool ok = false;
    if (EditType == etInteger) {
        // Reading as double lets a too large number be told from a malformed one: 3000000000
        // converts, stays in ValTemp, shows the range message and leaves ValueInteger 0.
        const double v = TxtConvert.toDouble(&ok);
        if (ok) {
            ValTemp = v;
            if (v > 2147483647.0 || v < -2147483647.0) {
                ShowMessage(RangeMessage);
                ValueInteger = 0;
            } else {
                ValueInteger = int(v);
            }
        }
    } else {
        double v = 0;
        ok = ztext::tryStrToFloatStrict(TxtConvert, v) && std::isfinite(v);
        if (ok)
            ValueFloat = v;
    }
    if (!ok) {
        ShowMessage(ConversionMessage);
        ValueInteger = 0;
        ValueFloat = 0;
    }
    // Also runs after a failed conversion, when both values are 0.
    if (OnChange)
        OnChange(this);
}

// Does nothing for other edit types. ValueInteger is not set here but by Change, once the text
// differs.
void TEditN::SetInteger(int VInteger)
{
    if (EditType == etInteger)
        setText(QString::number(VInteger));
}

void TEditN::SetFloat(double VFloat)
{
    if (EditType == etFloat)
        setText(ztext::floatToStr(VFloat));
}
