#include "HtmlLines.h"

#include <QRegularExpression>

namespace zweb {

namespace {

// The text lower-cased without the quote characters inside tags; `map[i]` is the index in the
// original of the i-th kept character.
QString normalised(const QString& text, QList<qsizetype>* map)
{
    QString out;
    out.reserve(text.size());
    bool inTag = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'<')
            inTag = true;
        else if (c == u'>')
            inTag = false;
        else if (inTag && (c == u'"' || c == u'\''))
            continue;
        out.append(c.toLower());
        if (map)
            map->append(i);
    }
    return out;
}

}  // namespace

QStringList htmlLines(const QString& html)
{
    static const QRegularExpression blockTag(QStringLiteral(
        "<(?=(address|article|aside|blockquote|body|center|dd|div|dl|dt|fieldset|footer|form|frame|frameset|"
        "h[1-6]|head|header|hr|html|iframe|li|main|nav|ol|p|pre|section|table|tbody|td|tfoot|th|thead|"
        "title|tr|ul)[\\s>/])"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = html;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(blockTag, QStringLiteral("\n<"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    return lines;
}

qsizetype markerEnd(const QString& line, const QString& marker)
{
    const QString m = normalised(marker, nullptr);
    if (m.isEmpty())
        return -1;
    QList<qsizetype> map;
    const QString l = normalised(line, &map);
    const qsizetype at = l.indexOf(m);
    if (at < 0)
        return -1;
    return map[at + m.size() - 1] + 1;
}

}  // namespace zweb
