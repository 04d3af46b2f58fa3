#include "platform/db/DatabaseFile.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>
#include <sqlite3.h>

namespace zdb {

namespace {

// A folder can be written when a new file can be made in it (SQLite makes its journal there).
bool folderTakesFiles(const QString& folder)
{
    QFile probe(QDir(folder).filePath(QStringLiteral(".zondal-") + QUuid::createUuid().toString(QUuid::Id128)));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

}  // namespace

DatabaseFileState inspectDatabaseFile(const QString& folder)
{
    DatabaseFileState s;
    s.file = QDir(folder).filePath(QString::fromLatin1(Database::FileName));
    const QFileInfo fi(s.file);
    if (!fi.exists() && !fi.isSymLink())
        return s;
    QFile f(s.file);
    if (fi.isDir() || !f.open(QIODevice::ReadOnly)) {
        s.kind = DatabaseFileState::Unreadable;
        s.detail = fi.isDir() ? QString() : f.errorString();
        return s;
    }
    f.close();
    const bool writable = f.open(QIODevice::ReadWrite) && folderTakesFiles(folder);
    f.close();

    // A read-only connection to a database in WAL mode makes its -wal and -shm files and, unable
    // to checkpoint, leaves them behind. Without a log there is nothing beyond the file itself to
    // read, and the file is read as immutable: nothing is made beside it.
    const bool log = QFileInfo::exists(s.file + QStringLiteral("-wal"));
    const QByteArray uri = QUrl::fromLocalFile(s.file).toEncoded() + (log ? QByteArray() : QByteArrayLiteral("?immutable=1"));
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    int tables = 0;
    int appId = 0;
    sqlite3_stmt* st = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(h, "SELECT count(*), (SELECT application_id FROM pragma_application_id) "
                                   "FROM sqlite_master", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            tables = sqlite3_column_int(st, 0);
            appId = sqlite3_column_int(st, 1);
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK)
        s.detail = QString::fromUtf8(h ? sqlite3_errmsg(h) : sqlite3_errstr(rc));
    sqlite3_finalize(st);
    sqlite3_close(h);

    const int primary = rc & 0xff;
    if (rc != SQLITE_OK) {
        // SQLite also fails to read a sound file it cannot make its shared-memory file for.
        const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
        s.kind = damaged || writable ? DatabaseFileState::Damaged : DatabaseFileState::ReadOnly;
    } else if (appId == Database::ApplicationId) {
        s.kind = DatabaseFileState::Ours;
    } else if (appId != 0 || tables > 0) {
        s.kind = DatabaseFileState::Foreign;
    } else {
        s.kind = DatabaseFileState::New;
    }
    if ((s.kind == DatabaseFileState::Ours || s.kind == DatabaseFileState::New) && !writable)
        s.kind = DatabaseFileState::ReadOnly;
    return s;
}

QString databaseFileProblem(const DatabaseFileState& s)
{
    const QString file = QDir::toNativeSeparators(s.file);
    const QString why = s.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(s.detail);
    switch (s.kind) {
    case DatabaseFileState::Damaged:
        return QStringLiteral("Databáze %1 je poškozena a nelze ji otevřít%2.\n"
                              "Obnovte ji ze zálohy, nebo ji přesuňte jinam: při dalším spuštění se "
                              "vytvoří nová, prázdná databáze.").arg(file, why);
    case DatabaseFileState::Foreign:
        return QStringLiteral("Soubor %1 není databáze programu Zondal, patří jinému programu.\n"
                              "Zondal jej nezmění.").arg(file);
    case DatabaseFileState::ReadOnly:
        return QStringLiteral("Do databáze %1 nelze zapisovat%2.\n"
                              "Zkontrolujte přístupová práva ke složce a k souboru.").arg(file, why);
    case DatabaseFileState::Unreadable:
        return QStringLiteral("Databázi %1 nelze přečíst%2.\n"
                              "Zkontrolujte přístupová práva ke složce a k souboru.").arg(file, why);
    default:
        return QString();
    }
}

}  // namespace zdb
