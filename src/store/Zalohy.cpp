/*
 * Copies two databases into a working folder beside the backup folder and renames the finished
 * copy into place as the last step. A failure while copying or renaming removes the working copy
 * and is passed on to the caller. Listing goes the other way: it walks whatever stands in the
 * backup folder and keeps the entries whose two database files pass a check of header and length.
 */
#include "store/Zalohy.h"

#include "platform/db/Database.h"
#include "platform/text/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <QtEndian>
#include <cmath>

namespace {

const char* const Casti[] = {"Data", "Tikety"};

QString cesta(const QString& slozka, const QString& jmeno) { return slozka + QLatin1Char('/') + jmeno; }

QString databaze(const QString& slozka, const char* cast)
{
    return cesta(cesta(slozka, QString::fromLatin1(cast)), QString::fromLatin1(zdb::Database::FileName));
}

// Removes a file, a link or a whole folder; a link is removed, never followed.
void odstran(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.isDir() && !fi.isSymLink())
        QDir(path).removeRecursively();
    else if (fi.exists() || fi.isSymLink())
        QFile::remove(path);
}

[[noreturn]] void chyba(const QString& text) { throw zdb::DbError(zdb::DbError::CannotOpen, text); }

// An SQLite file as long as its header says (a copy cut short is not).
bool celaDatabaze(const QString& soubor)
{
    const QFileInfo fi(soubor);
    if (fi.isSymLink() || !fi.isFile())
        return false;
    QFile f(soubor);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray h = f.read(100);
    // The signature is 16 bytes long including its closing zero, which is why the literal spells
    // the zero out.
    if (h.size() < 100 || !h.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return false;
    const auto* b = reinterpret_cast<const uchar*>(h.constData());
    const quint32 velikost = qFromBigEndian<quint16>(b + 16);
    // The field has 16 bits and cannot hold 65536, so the format stores 1 for that page size. A
    // page size of 4096 with 10 pages asks for a file of at least 40960 bytes.
    const qint64 stranka = velikost == 1 ? 65536 : velikost;
    const quint32 stran = qFromBigEndian<quint32>(b + 28);
    // The page count is valid when the header's two change counters agree.
    const bool platny = qFromBigEndian<quint32>(b + 24) == qFromBigEndian<quint32>(b + 92);
    // A header whose page count is zero or out of date proves nothing, so such a file passes, and
    // so does one longer than stated.
    return !platny || stran == 0 || fi.size() >= stranka * stran;
}

}  // namespace

QString JmenoZalohy(double kdy)
{
    const QDate d = ztext::dateFromDayNumber(std::floor(kdy));
    // The fraction of the day becomes whole seconds: 0.75 gives 64800, that is 18_00_00. Just
    // before midnight the rounding can reach 86400, which addSecs would wrap to 00:00:00 of the
    // same date, hence the cap at 86399 below.
    const int s = int(std::lround((kdy - std::floor(kdy)) * 86400.0));
    return d.toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral("__")
           + QTime(0, 0).addSecs(std::min(s, 86399)).toString(QStringLiteral("hh_mm_ss"));
}

QString RozpracovaneZalohy(const QString& zalohy)
{
    const QFileInfo fi(zalohy);
    const QString skutecna = fi.isSymLink() ? fi.symLinkTarget() : fi.absoluteFilePath();
    return QDir::cleanPath(skutecna) + QStringLiteral(".rozpracovana");
}

void UklidRozpracovanychZaloh(const QString& zalohy)
{
    odstran(RozpracovaneZalohy(zalohy));
}

QString ZalohujDatabaze(zdb::Database& data, zdb::Database& tikety, const QString& zalohy, double kdy)
{
    const QString zobrazeno = QDir::toNativeSeparators(zalohy);
    const QFileInfo zi(zalohy);
    if ((zi.exists() && !zi.isDir()) || !QDir().mkpath(zalohy))
        chyba(QStringLiteral("Složku záloh %1 nelze vytvořit (stojí tam soubor nebo do ní nelze zapisovat).").arg(zobrazeno));
    const QString jmeno = JmenoZalohy(kdy);
    QString cil = cesta(zalohy, jmeno);
    // exists() follows links and is false for a dangling one, yet its name is taken, so links are
    // asked for separately.
    for (int n = 2; QFileInfo::exists(cil) || QFileInfo(cil).isSymLink(); ++n)
        cil = cesta(zalohy, jmeno + QStringLiteral("_%1").arg(n));
    const QString rozpracovane = RozpracovaneZalohy(zalohy);
    const QString slozka = cesta(rozpracovane, QFileInfo(cil).fileName());
    odstran(slozka);
    try {
        for (auto [db, cast] : {std::pair{&data, Casti[0]}, std::pair{&tikety, Casti[1]}}) {
            const QString podslozka = cesta(slozka, QString::fromLatin1(cast));
            if (!QDir().mkpath(podslozka))
                chyba(QStringLiteral("Složku %1 nelze vytvořit.").arg(QDir::toNativeSeparators(podslozka)));
            db->backupTo(databaze(slozka, cast));  // checked as it is written
        }
        // The one step that makes the backup visible, once it is whole.
        if (!QDir().rename(slozka, cil))
            chyba(QStringLiteral("Zálohu %1 nelze přesunout do složky %2.").arg(QDir::toNativeSeparators(slozka), zobrazeno));
    } catch (...) {
        odstran(slozka);
        // rmdir removes an empty folder only, so leftovers of other backups stay until
        // UklidRozpracovanychZaloh.
        QDir().rmdir(rozpracovane);
        throw;
    }
    QDir().rmdir(rozpracovane);
    return cil;
}

bool UplnaZaloha(const QString& slozka)
{
    const QFileInfo fi(slozka);
    if (fi.isSymLink() || !fi.isDir())
        return false;
    for (const char* cast : Casti) {
        if (QFileInfo(cesta(slozka, QString::fromLatin1(cast))).isSymLink() || !celaDatabaze(databaze(slozka, cast)))
            return false;
    }
    return true;
}

QStringList UplneZalohy(const QString& zalohy)
{
    QStringList r;
    const QStringList jmena = QDir(zalohy).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                                     QDir::Name);
    for (const QString& n : jmena)
        if (!n.startsWith(QLatin1Char('.')) && UplnaZaloha(cesta(zalohy, n)))
            r << n;
    return r;
}
