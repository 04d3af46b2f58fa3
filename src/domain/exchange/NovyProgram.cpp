/*
 * Decides whether an announced program version is newer and puts its file, once its checksum
 * matches, into the update folder. The announced version and hash come from changes.dat in the
 * download folder, which is read afresh on each call, so that file must be there first. The hash
 * from OcekavanyHashProgramu is what PripravNovyProgram takes as `Hash`; without one it refuses
 * the program. No state is kept between calls except the files themselves.
 */
#include "domain/exchange/NovyProgram.h"

#include "domain/exchange/IntAkt.h"
#include "platform/archive/Archive.h"
#include "platform/ini/IniFile.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QUrl>

namespace {

QString zmeny(const Session& S)
{
    return S.Folders.UpdatesDownload + QStringLiteral("/changes.dat");
}

QString sha256(const QString& cesta)
{
    // An unreadable file gives an empty text, which can't equal the non-empty hash the caller
    // compares it with.
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return QString::fromLatin1(h.result().toHex());
}

QString prvniSlovo(const QString& text)
{
    // Trimming comes first, otherwise a leading blank would make the first section empty. "AB12
    // zondal9.exe" gives "ab12".
    return text.trimmed().section(QLatin1Char(' '), 0, 0).section(QLatin1Char('\t'), 0, 0).toLower();
}

bool stejnaCesta(const QString& a, const QString& b)
{
    // Callers delete the target before copying, so a source that is the target itself must be
    // recognised or it would be lost.
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString OhlasenaVerze(const Session& S)
{
    return IniFile(zmeny(S)).readString(QStringLiteral("Version9"), QStringLiteral("Number")).trimmed();
}

bool JeNovejsiVerze(const QString& Cislo)
{
    // A text that is no version announces nothing.
    const std::optional<int> nova = VerzeNaCislo(Cislo);
    // An equal version isn't newer, and an own version that can't be read counts as 0.
    return nova && *nova > VerzeNaCislo(QString::fromLatin1(ProgramVersion)).value_or(0);
}

QString TextTlacitkaVerze(const QString& Titulek, const QString& Cislo)
{
    // Only the closing bracket is tested: "Program" with "9.5" becomes "Program (9.5)", and a
    // second call leaves that alone.
    return Titulek.endsWith(QLatin1Char(')')) ? Titulek : Titulek + QStringLiteral(" (") + Cislo + QLatin1Char(')');
}

QString OcekavanyHashProgramu(const Session& S, const QString& KdeJsou)
{
    const QString zeZmen = prvniSlovo(IniFile(zmeny(S)).readString(QStringLiteral("Version9"), QStringLiteral("SHA256")));
    if (!zeZmen.isEmpty())
        return zeZmen;
    QFile f(KdeJsou + QStringLiteral("/zondal9.sha256"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return prvniSlovo(QString::fromLatin1(f.read(4096)));
}

bool BezpecnaAdresaProgramu(const QString& Adresa)
{
    const QUrl u(Adresa);
    if (u.scheme() == QLatin1String("https"))
        return true;
    if (u.scheme() != QLatin1String("http"))
        return false;
    if (u.host() == QLatin1String("localhost"))
        return true;
    const QHostAddress a(u.host());
    return !a.isNull() && a.isLoopback();
}

QString AdresaProgramu(const Session& S)
{
    return ZakladSluzby(S) + QStringLiteral("/update/_zondal9.exe");
}

TPripravaProgramu PripravNovyProgram(Session& S, const QString& KdeJsou, const QString& Hash)
{
    const QString aktual = S.Folders.Update;
    QDir().mkpath(aktual);
    const QString verze = KdeJsou + QStringLiteral("/verze.txt");
    if (QFile::exists(verze) && !stejnaCesta(verze, S.Folders.Data + QStringLiteral("/verze.txt"))) {
        // QFile::copy doesn't overwrite, hence the removal first.
        QFile::remove(S.Folders.Data + QStringLiteral("/verze.txt"));
        QFile::copy(verze, S.Folders.Data + QStringLiteral("/verze.txt"));
    }
    const QString cil = aktual + QStringLiteral("/zondal9.exe");
    const QString plny = KdeJsou + QStringLiteral("/zondal9.exe");
    const QString nelze = QStringLiteral("Nelze načíst nový soubor Zondal9.EXE.");
    if (QFile::exists(plny)) {
        if (!stejnaCesta(plny, cil)) {
            QFile::remove(cil);
            if (!QFile::copy(plny, cil))
                return {TPripravaProgramu::NelzeNacist, nelze};
        }
    } else {
        // With the old file gone, its existence after the extraction shows that this archive
        // delivered it.
        QFile::remove(cil);
        QString archiv = KdeJsou + QStringLiteral("/_zondal9.exe");
        if (!QFile::exists(archiv))
            archiv = KdeJsou + QStringLiteral("/_zondal9._ex");
        // Only the program file comes out of the archive.
        const zarch::Error e = zarch::ExtractSelected(
            archiv, aktual, [](const QString& n) { return n.compare(QLatin1String("zondal9.exe"), Qt::CaseInsensitive) == 0; },
            1024LL * 1024 * 1024);
        if (!e.ok() || !QFile::exists(cil))
            return {TPripravaProgramu::NelzeNacist, nelze};
    }
    // The copy in the update folder is hashed, not its source, so a faulty copy or extraction is
    // caught too.
    if (Hash.isEmpty() || sha256(cil) != Hash.toLower()) {
        QFile::remove(cil);
        return {TPripravaProgramu::SpatnyHash,
                QStringLiteral("Nový soubor Zondal9.EXE nelze ověřit (kontrolní součet nesouhlasí). Nic nebylo nainstalováno.")};
    }
    // Written only after the match, with the hash as the first word, the form
    // OcekavanyHashProgramu reads.
    QFile h(aktual + QStringLiteral("/zondal9.sha256"));
    if (h.open(QIODevice::WriteOnly | QIODevice::Truncate))
        h.write(Hash.toLower().toLatin1() + "  zondal9.exe\n");
    const QString vsl = KdeJsou + QStringLiteral("/aktualizace.vsl");
    const QString vslCil = aktual + QStringLiteral("/aktualizace.vsl");
    if (QFile::exists(vsl) && !stejnaCesta(vsl, vslCil)) {
        QFile::remove(vslCil);
        QFile::copy(vsl, vslCil);
    }
    return {};
}

QStringList ArgumentyAktualizatoru(const Session& S, const QString& ProgramovySoubor)
{
    return {S.Folders.Data, S.Folders.Update, ProgramovySoubor};
}
