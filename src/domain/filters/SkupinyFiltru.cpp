/*
 * Loads and saves filter groups as text lines, and lists, sorts and checks file names. Reading
 * goes through one decoding call for either encoding that saving may choose, and drops blank lines
 * and outer spaces.
 */
#include "domain/filters/SkupinyFiltru.h"

#include "platform/text/Text.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

QStringList NactiSkupinuFiltru(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = ztext::decodeAnsiOrUtf8(f.readAll());
    QStringList nazvy;
    for (QString radek : text.split(QLatin1Char('\n'))) {
        radek = radek.trimmed();
        if (!radek.isEmpty())
            nazvy << radek;
    }
    return nazvy;
}

bool UlozSkupinuFiltru(const QString& path, const QStringList& nazvy, QString* chyba)
{
    QString text;
    for (const QString& n : nazvy)
        text += n + QStringLiteral("\r\n");
    QByteArray bytes = ztext::toCp1250(text);
    // Converting back shows whether Windows-1250 could hold the text; if one character does not
    // come back, the whole file is written in UTF-8, not a mix of both.
    if (ztext::fromCp1250(bytes) != text)
        bytes = text.toUtf8();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (chyba)
            *chyba = f.errorString();
        return false;
    }
    return true;
}

void SeradNazvy(QStringList& nazvy)
{
    std::stable_sort(nazvy.begin(), nazvy.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

QStringList NazvyVeSlozce(const QString& folder, const QString& pripona)
{
    QStringList nazvy;
    const QString konec = QLatin1Char('.') + pripona;
    const QStringList soubory = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // The length test drops a file called just ".flt", which would give an empty name; "Doma.FLT"
    // gives "Doma".
    for (const QString& s : soubory)
        if (s.endsWith(konec, Qt::CaseInsensitive) && s.size() > konec.size())
            nazvy << s.left(s.size() - konec.size());
    SeradNazvy(nazvy);
    return nazvy;
}

bool PlatnyNazevSouboru(const QString& nazev)
{
    const QString n = nazev.trimmed();
    return !n.isEmpty() && !n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\')) &&
           !n.contains(QStringLiteral(".."));
}
