#include "store/WebText.h"

#include "platform/text/Text.h"

#include <QFileInfo>
#include <QUrl>

QString StripTags(const QString& text)
{
    QString s = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype i = s.indexOf(u'<', from);
        if (i < 0)
            break;
        if (i + 1 < s.size()) {
            const QChar next = s.at(i + 1);
            if (next.isDigit() || next == u'-' || next == u'+')
                break;  // a bracketed number of a display text stays with the rest
        }
        // The tag ends at the first ">" after its "<"; without one the rest stays.
        const qsizetype j = s.indexOf(u'>', i + 1);
        if (j < 0)
            break;
        s.remove(i, j - i + 1);
        from = i;
    }
    return s;
}

namespace {
// Cap on replacements whose result re-creates the text sought; keeps odd input finite.
constexpr qsizetype kMaxReplacements = 100000;
}  // namespace

void ReplaceTextNoCase(const QString& sought, const QString& replacement, QString& text)
{
    if (sought.isEmpty())
        return;
    const QString t = sought.trimmed();
    if (!t.isEmpty() && replacement.trimmed().contains(t, Qt::CaseInsensitive))
        return;
    // Every search starts where a new occurrence could first begin: text before that was
    // already searched and did not change.
    qsizetype from = 0;
    for (qsizetype n = 0; n < kMaxReplacements; ++n) {
        const qsizetype i = text.indexOf(sought, from, Qt::CaseInsensitive);
        if (i < 0)
            return;
        text.replace(i, sought.size(), replacement);
        from = std::max<qsizetype>(0, i - sought.size() + 1);
    }
}

void ReplaceTextNoCaseAnsi(const QByteArray& sought, const QByteArray& replacement, QByteArray& text)
{
    if (sought.isEmpty() || replacement.contains(sought))
        return;
    // Case-insensitive search on the decoded text; the code page maps byte to character
    // one to one, so positions agree.
    const QString s = ztext::fromCp1250(sought);
    QString t = ztext::fromCp1250(text);
    const QString r = ztext::fromCp1250(replacement);
    qsizetype from = 0;
    for (qsizetype n = 0; n < kMaxReplacements; ++n) {
        const qsizetype i = t.indexOf(s, from, Qt::CaseInsensitive);
        if (i < 0)
            break;
        t.replace(i, s.size(), r);
        text.replace(i, sought.size(), replacement);
        from = std::max<qsizetype>(0, i - s.size() + 1);
    }
}

QString SanitizeWebText(const QString& text)
{
    QString s = text;
    ReplaceTextNoCase(QStringLiteral("&"), QStringLiteral("_"), s);
    ReplaceTextNoCase(QStringLiteral("<"), QStringLiteral("-"), s);
    ReplaceTextNoCase(QStringLiteral(">"), QStringLiteral("-"), s);
    ReplaceTextNoCase(QStringLiteral("'"), QStringLiteral("/"), s);
    ReplaceTextNoCase(QStringLiteral("\""), QStringLiteral("/"), s);
    const QString lower = s.toLower();
    if (lower.contains(u"script") || lower.contains(u"chr(") || lower.contains(u"object.") ||
        lower.contains(u"include"))
        return QString();
    return s;
}

int HexDigitValue(char c)
{
    const int u = static_cast<unsigned char>(c);
    if (u >= '0' && u <= '9')
        return u - '0';
    return u - 55;
}

QByteArray UrlDecode(const QByteArray& text)
{
    QByteArray s = text;
    s.replace('+', ' ');
    QByteArray out;
    out.reserve(s.size());
    qsizetype pos = 0;
    for (;;) {
        const qsizetype i = s.indexOf('%', pos);
        // A "%" without two characters after it stays as it is.
        if (i < 0 || i + 2 >= s.size())
            break;
        out.append(s.constData() + pos, i - pos);
        const int v = 16 * HexDigitValue(s.at(i + 1)) + HexDigitValue(s.at(i + 2));
        out.append(static_cast<char>(v & 0xFF));
        pos = i + 3;
    }
    out.append(s.constData() + pos, s.size() - pos);
    return out;
}

QByteArray UrlEncode(const QByteArray& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            out.append(ch);
        } else if (c == ' ') {
            out.append('+');
        } else {
            out.append('%');
            out.append(kHex[c >> 4]);
            out.append(kHex[c & 15]);
        }
    }
    return out;
}

QString XmlAttributeValue(const QString& Text, const QString& Name)
{
    // The name must start the attribute: the original also took "uid=" for "id".
    const QString hledej = Name + QStringLiteral("=\"");
    qsizetype od = 0;
    for (;;) {
        od = Text.indexOf(hledej, od);
        if (od < 0)
            return QString();
        if (od == 0 || Text[od - 1].isSpace() || Text[od - 1] == QLatin1Char('<'))
            break;
        ++od;
    }
    const qsizetype zacatek = od + hledej.size();
    const qsizetype konec = Text.indexOf(QLatin1Char('"'), zacatek);
    return konec < 0 ? Text.mid(zacatek) : Text.mid(zacatek, konec - zacatek);
}
