/*
 * Swaps the program file by renames inside its own folder, so its path never holds a half-written
 * program. Nahrad compares Sha256Souboru of the new file with the word NactiHash reads, and
 * returns before it renames anything when they differ. Both helpers report failure as an empty
 * string. PockejNaKonec takes no part in the swap; main calls it first, so that the old process is
 * gone by then.
 */
#include "updater/Aktualizator.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <csignal>

namespace zupdate {

QString Sha256Souboru(const QString& cesta)
{
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        return {};
    return QString::fromLatin1(h.result().toHex());
}

QString NactiHash(const QString& cesta)
{
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only the first 4096 bytes count. "AB12  zondal9.exe" gives "ab12", in the same case as the
    // output of toHex.
    const QString text = QString::fromLatin1(f.read(4096)).trimmed();
    return text.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toLower();
}

Vysledek Nahrad(const QString& data, const QString& aktual, const QString& program)
{
    const QString novy = aktual + QLatin1Char('/') + QLatin1String(NovySoubor);
    if (!QFile::exists(novy))
        return {false, QStringLiteral("No new program file in %1.").arg(aktual)};
    const QString ocekavany = NactiHash(aktual + QLatin1Char('/') + QLatin1String(SouborHashe));
    const QString skutecny = Sha256Souboru(novy);
    // Two unreadable files would give two equal empty strings, so the empty hash is refused on its
    // own.
    if (ocekavany.isEmpty() || skutecny != ocekavany)
        return {false, QStringLiteral("The new program file's SHA-256 does not match; nothing was replaced.")};

    const QString docasny = program + QStringLiteral(".new");
    const QString stary = program + QStringLiteral(".old");
    QFile::remove(docasny);
    if (!QFile::copy(novy, docasny))
        return {false, QStringLiteral("Cannot write %1.").arg(docasny)};
    // The copy is checked again: the folder of the program may sit on another disk.
    if (Sha256Souboru(docasny) != ocekavany) {
        QFile::remove(docasny);
        return {false, QStringLiteral("The copy of the new program file is damaged; nothing was replaced.")};
    }
    QFile::setPermissions(docasny, QFile::permissions(docasny) | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                       QFileDevice::ExeOther | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool bylStary = QFile::exists(program);
    if (bylStary) {
        // QFile::rename does not overwrite, so the .old of an earlier update has to go first.
        QFile::remove(stary);
        if (!QFile::rename(program, stary)) {
            QFile::remove(docasny);
            return {false, QStringLiteral("Cannot rename %1.").arg(program)};
        }
    }
    if (!QFile::rename(docasny, program)) {
        if (bylStary)
            QFile::rename(stary, program);
        QFile::remove(docasny);
        return {false, QStringLiteral("Cannot put the new program in place of %1.").arg(program)};
    }
    const QString vsl = aktual + QLatin1Char('/') + QLatin1String(SouborAktualizace);
    const QString vslCil = data + QLatin1Char('/') + QLatin1String(SouborAktualizace);
    // When both folders are the same, removing the target would delete the source.
    if (QFile::exists(vsl) && QFileInfo(vsl).absoluteFilePath() != QFileInfo(vslCil).absoluteFilePath()) {
        QFile::remove(vslCil);
        QFile::copy(vsl, vslCil);
    }
    // Each failure returns before this line and leaves the new file for another attempt.
    QFile::remove(novy);
    return {true, {}};
}

bool PockejNaKonec(qint64 pid, int maxMs)
{
    if (pid <= 0)
        return true;
    for (int ms = 0; ms <= maxMs; ms += 100) {
        // Signal 0 only probes the process. An error other than ESRCH, such as EPERM, counts as
        // still running.
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            return true;
        QThread::msleep(100);
    }
    return false;
}

}  // namespace zupdate
