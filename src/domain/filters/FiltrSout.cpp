/*
 * Turns a typed list name into a path inside one folder, and reads and writes list files as lines.
 * An empty path from BezpecnyNazevSouboru means refusal, so a caller tests it before using it;
 * ZpravaNeplatnyNazev gives the text to show. Saving goes through QSaveFile, so the old file stays
 * whole until commit.
 */
#include "domain/filters/FiltrSout.h"

#include "platform/text/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString BezpecnyNazevSouboru(const QString& folder, const QString& name, const QString& ext)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) || n.contains(QLatin1String(".."))
        || n.contains(QLatin1Char(':')))
        return {};
    const QString cesta = folder + QLatin1Char('/') + n + ext;
    // The exact spelling wins; only then is the folder searched, so "liga" finds "Liga.sout". With
    // no match the path of a new file comes back.
    if (QFileInfo::exists(cesta))
        return cesta;
    // Names come from Windows, where letter case does not matter.
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        if (f.compare(n + ext, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + f;
    return cesta;
}

QString ZpravaNeplatnyNazev(const QString& name)
{
    return QString::fromUtf8("Název \"%1\" nelze použít: musí to být jen jméno souboru, bez složek a bez \"..\".")
        .arg(name);
}

QStringList NactiRadkySeznamu(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList r;
    for (QString radek : ztext::decodeAnsiOrUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (radek.endsWith(QLatin1Char('\r')))
            radek.chop(1);
        // Trimming serves only the blank test; a kept line keeps its outer spaces.
        if (!radek.trimmed().isEmpty())
            r << radek;
    }
    return r;
}

bool UlozRadkySeznamu(const QString& path, const QStringList& radky, QString* chyba)
{
    QByteArray data;
    for (const QString& r : radky)
        data += ztext::toCp1250(r) + "\r\n";
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        if (chyba)
            *chyba = f.errorString();
        return false;
    }
    return true;
}
