#include "platform/text/Text.h"

#include <QDir>
#include <QFileInfo>

namespace ztext {

QString joinPath(const QString& folder, const QString& name)
{
    QString a = folder;
    QString b = name;
    a.replace(QLatin1Char('\\'), QLatin1Char('/'));
    b.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (a.isEmpty())
        return b;
    while (b.startsWith(QLatin1Char('/')))
        b.remove(0, 1);
    if (b.isEmpty())
        return a;
    while (a.size() > 1 && a.endsWith(QLatin1Char('/')))
        a.chop(1);
    if (a == QLatin1String("/"))
        return a + b;
    return a + QLatin1Char('/') + b;
}

QString findFileCaseInsensitive(const QString& folder, const QString& name)
{
    QString normalized = name;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = normalized.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QString();
    QString current = folder;
    current.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString& part : parts) {
        const QString exact = joinPath(current, part);
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
        const QStringList entries = dir.entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        QString found;
        for (const QString& entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        }
        if (found.isEmpty())
            return QString();
        current = joinPath(current, found);
    }
    return current;
}

} // namespace ztext
