/*
 * Keeps two line lists in the data folder and decides from them which competitions may be
 * unpacked. No list is held between calls, so a lookup or an addition reads the file again.
 * Reading turns the bytes into trimmed, non-empty lines; writing encodes them as Windows-1250 with
 * CRLF ends and replaces the whole file. Adding an entry is a read, an append and a rewrite, and
 * the rewrite does the sorting and merging. The final check works on lists its caller has already
 * loaded and touches no file.
 */
#include "domain/exchange/FiltrRozp.h"

#include "platform/text/Text.h"
#include "store/Session.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

QString UnpackFilterPath(Session& S)
{
    const QString name = QString::fromLatin1(UnpackFilterFileName);
    const QString found = ztext::findFileCaseInsensitive(S.Folders.Data, name);
    return found.isEmpty() ? ztext::joinPath(S.Folders.Data, name) : found;
}

bool UnpackFilterExists(Session& S)
{
    return QFile::exists(UnpackFilterPath(S));
}

QStringList ReadUnpackFilter(Session& S)
{
    QFile f(UnpackFilterPath(S));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = ztext::decodeAnsiOrUtf8(f.readAll());
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString s = QString(line).remove(QLatin1Char('\r')).trimmed();
        if (!s.isEmpty())
            out << s;
    }
    return out;
}

bool WriteUnpackFilter(Session& S, const QStringList& lines)
{
    QStringList sorted;
    for (const QString& l : lines) {
        const QString s = l.trimmed();
        if (!s.isEmpty())
            sorted << s;
    }
    // Sorting and std::unique must use the same case-blind comparison, because unique drops only
    // neighbours. "Hokej / Liga" and "hokej / liga" end up side by side and one of them remains;
    // which spelling wins is not fixed, as std::sort is not stable.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    sorted.erase(std::unique(sorted.begin(), sorted.end(),
                             [](const QString& a, const QString& b) {
                                 return QString::compare(a, b, Qt::CaseInsensitive) == 0;
                             }),
                 sorted.end());
    QByteArray bytes;
    for (const QString& s : sorted)
        bytes += ztext::toCp1250(s) + "\r\n";
    // QSaveFile writes to a temporary file and replaces the old one in commit(), so a failed write
    // leaves the previous list intact. commit() also reports errors of the earlier write().
    QSaveFile f(UnpackFilterPath(S));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}

QString UnpackFilterLine(const QString& sport, const QString& nazev)
{
    return sport.trimmed() + QStringLiteral(" / ") + nazev.trimmed();
}

bool ParseUnpackFilterLine(const QString& line, TFiltrRozpRadek& radek)
{
    // The first separator decides: "Fotbal / Liga / A" gives "Fotbal" and "Liga / A". Without one,
    // radek keeps its old contents.
    const qsizetype i = line.indexOf(QStringLiteral(" / "));
    if (i < 0)
        return false;
    radek.Sport = line.left(i).trimmed();
    radek.Nazev = line.mid(i + 3).trimmed();
    return true;
}

bool UnpackFilterHas(Session& S, const QString& sport, const QString& nazev)
{
    // Whole lines are compared, so a stored line with other spacing around the slash does not
    // match.
    const QString wanted = UnpackFilterLine(sport, nazev);
    const QStringList lines = ReadUnpackFilter(S);
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
        return QString::compare(l, wanted, Qt::CaseInsensitive) == 0;
    });
}

bool AddToUnpackFilter(Session& S, const QString& sport, const QString& nazev)
{
    QStringList lines = ReadUnpackFilter(S);
    lines << UnpackFilterLine(sport, nazev);
    return WriteUnpackFilter(S, lines);
}

QString FilterFilePath(Session& S, bool pouze)
{
    if (!pouze)
        return UnpackFilterPath(S);
    const QString name = QString::fromLatin1(OnlyFilterFileName);
    const QString found = ztext::findFileCaseInsensitive(S.Folders.Data, name);
    return found.isEmpty() ? ztext::joinPath(S.Folders.Data, name) : found;
}

QStringList ReadFilterFile(Session& S, bool pouze)
{
    QFile f(FilterFilePath(S, pouze));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QString& line : ztext::decodeAnsiOrUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString s = QString(line).remove(QLatin1Char('\r')).trimmed();
        // Duplicates are matched with letter case here, so two spellings of one entry both stay.
        if (!s.isEmpty() && !out.contains(s))
            out << s;
    }
    return out;
}

bool WriteFilterFile(Session& S, bool pouze, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& s : lines)
        bytes += ztext::toCp1250(s) + "\r\n";
    QSaveFile f(FilterFilePath(S, pouze));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}

QString SportFilterLine(const QString& sport)
{
    return QStringLiteral("Sport: ") + sport;
}

bool PassesUnpackFilter(const QStringList& LFiltr, const QStringList& LFiltrPouze, const QString& sport,
                        const QString& serie)
{
    const QString celySport = SportFilterLine(sport);
    const QString radek = sport + QStringLiteral(" / ") + serie;
    // A non-empty "only" list replaces the skip list entirely and turns the test round. With
    // "Hokej / Liga" in it, that series passes even if the skip list holds "Sport: Hokej", and
    // everything else is refused.
    const QStringList& seznam = LFiltrPouze.isEmpty() ? LFiltr : LFiltrPouze;
    const bool uvedeno = seznam.contains(celySport, Qt::CaseInsensitive) || seznam.contains(radek, Qt::CaseInsensitive);
    return LFiltrPouze.isEmpty() ? !uvedeno : uvedeno;
}
