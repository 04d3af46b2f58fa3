/*
 * Handles a folder's contents as one set, whether an item is a plain file or a table inside the
 * folder's database, and adds helpers for editing, waiting, index rebuilding and deleting a
 * match's rows. The copy, delete and size functions each work in two passes: plainFiles lists the
 * files that match a mask, leaving out the database's own, and folderDatabase supplies the
 * connection for the tables, which are matched as if they were files named with ".db". Many
 * failures are swallowed or only reported as warnings, so a caller often cannot tell that a step
 * was left out.
 */
#include "store/TableUtils.h"
#include "platform/text/Warn.h"

#include "store/Lookups.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <memory>


namespace {

// ---- names and masks ---------------------------------------------------------------------

// "Zapasy", "zapasy.db", "ZAPASY.DB" all name one table.
QString tableKey(const QString& name)
{
    // Trimming and lowering come first, so that " ZAPASY.DB " loses its ending too and becomes
    // "zapasy".
    QString s = name.trimmed().toLower();
    if (s.endsWith(QLatin1String(".db")))
        s.chop(3);
    return s;
}

// Tests a whole file name against a wildcard mask, ignoring case, so "*.db" takes "ZAPASY.DB".
// Compiled expressions are kept per mask, because the callers test one mask against many names.
bool maskMatches(const QString& mask, const QString& name)
{
    static QHash<QString, QRegularExpression> compiled;
    auto it = compiled.constFind(mask);
    if (it == compiled.constEnd()) {
        // Windows: "*.*" also takes names without an extension.
        const QString m = mask == QLatin1String("*.*") ? QStringLiteral("*") : mask;
        QRegularExpression re(QRegularExpression::wildcardToRegularExpression(m),
                              QRegularExpression::CaseInsensitiveOption);
        it = compiled.insert(mask, re);
    }
    return it->match(name).hasMatch();
}

// The database's own files are never handled as plain files.
bool isDatabaseFile(const QString& fileName)
{
    // A prefix test, so files whose names continue the database's name, such as a journal beside
    // it, are left out as well.
    return fileName.startsWith(QLatin1String(zdb::Database::FileName), Qt::CaseInsensitive);
}

// Lists the files of one folder that match the mask, by name and without subfolders; a missing
// folder gives an empty list. The list is complete before a caller starts deleting or copying.
QFileInfoList plainFiles(const QString& folder, const QString& mask)
{
    QFileInfoList out;
    const QDir dir(folder);
    if (!dir.exists())
        return out;
    // Hidden and system files have to be asked for, as QDir leaves them out otherwise.
    const QFileInfoList all = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& fi : all) {
        if (!isDatabaseFile(fi.fileName()) && maskMatches(mask, fi.fileName()))
            out.append(fi);
    }
    return out;
}

// ---- the database of a folder --------------------------------------------------------------

// The data module's connection when it serves the folder, else a connection of our own (only
// when the folder has a database, unless `create`).
struct FolderDb {
    // The connection to use, null when the folder has no database. It points either at the data
    // module's connection, which is not owned here, or at the one held in own, so it must not
    // outlive this record.
    zdb::Database* db = nullptr;
    std::unique_ptr<zdb::Database> own;
};

// Looks for an open connection of the data module on the same folder first, and opens a new one
// only when there is none. With create false the result can hold a null db, which callers must
// test.
FolderDb folderDatabase(Session& S, const QString& folder, bool create)
{
    FolderDb r;
    // Both sides are made absolute and cleaned before comparing, so "data/../data" and "data"
    // count as the same folder.
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (S.Data) {
        for (zdb::Database* d : {&S.Data->DBZon, &S.Data->DBTikety}) {
            if (d->isOpen() && QDir::cleanPath(QFileInfo(d->folder()).absoluteFilePath()) == clean) {
                r.db = d;
                return r;
            }
        }
    }
    if (!create && !QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(zdb::Database::FileName)))
        return r;
    r.own = std::make_unique<zdb::Database>();
    r.own->open(folder);
    r.db = r.own.get();
    return r;
}

// Copies every table of the source folder's database into the target folder's database.
void copyAllTables(Session& S, const QString& sourceFolder, const QString& targetFolder,
                   const std::function<void(const QString&)>& before = {})
{
    FolderDb s = folderDatabase(S, sourceFolder, false);
    if (!s.db)
        return;
    const QStringList names = s.db->tableNames();
    if (names.isEmpty())
        return;
    // Opened only once there is something to copy, so a source without tables does not create a
    // database in the target folder.
    FolderDb t = folderDatabase(S, targetFolder, true);
    for (const QString& name : names) {
        if (before)
            before(name + QStringLiteral(".DB"));
        try {
            t.db->copyTableFrom(*s.db, name, name);
        } catch (const std::exception&) {
            // As a failed file copy: the next table follows.
        }
    }
}

// Copies in blocks of 8000 bytes and ends at the first short read. A file of 16000 bytes takes
// three rounds, 8000, 8000 and 0; an empty file takes one round and still yields an empty target.
bool copyPlainFile(const QString& source, const QString& target)
{
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The target is truncated only after the source has opened, so a source that cannot be read
    // leaves an existing target as it was.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    constexpr qint64 Block = 8000;
    QByteArray buf(static_cast<int>(Block), Qt::Uninitialized);
    bool ok = false;
    for (;;) {
        const qint64 n = in.read(buf.data(), Block);
        if (n < 0)
            return false;
        if (out.write(buf.constData(), n) != n)
            return false;
        ok = true;  // the first block is written, also an empty one
        if (n < Block)
            break;
    }
    // The flush makes a write error of data still in the buffer count as a failed copy.
    return ok && out.flush();
}

// Does nothing without an application object, so the copy and wait functions also work in a
// program that has none.
void processEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

}  // namespace

// ---- cursor ----------------------------------------------------------------------------


// ---- closing and editing ---------------------------------------------------------------

void CloseFormTables(Session& S, QObject* form, std::initializer_list<zdb::Table*> tables,
                     std::initializer_list<zdb::Query*> queries)
{
    try {
        // Saving comes before closing, while the tables still hold the form's edits. An error in
        // saving is only reported, so the tables and queries are closed in either case.
        if (S.Data)
            S.Data->SaveDataInForm(form);
    } catch (...) {
        WarnIgnored("CloseFormTables");
    }
    CloseTablesAndQueries(std::vector<zdb::Table*>(tables), std::vector<zdb::Query*>(queries));
}

// Puts the table into editing unless it is there already, so a row being inserted or edited is not
// started again. An error from edit() ends as a warning and the caller gets no sign of it.
void EnsureTableEditState(zdb::Table& table)
{
    if (table.editing())
        return;
    try {
        table.edit();
    } catch (...) {
        WarnIgnored("EnsureTableEditState");
    }
}

void EnsureEditState(zdb::Table* table)
{
    if (table)
        EnsureTableEditState(*table);
}

// Tells whether a newly inserted row has no content besides its key, which may already be filled
// in. The answer is false for a table in any other state, even if its current row is blank.
bool InsertedRowIsEmpty(zdb::Table& table, const QString& key)
{
    if (table.state() != zdb::Table::State::Insert)
        return false;
    for (int i = 0; i < table.fieldCount(); ++i) {
        zdb::Field& f = table.fieldAt(i);
        // Null and zero-length values both count as empty; one other filled field is enough to
        // make the row count as used.
        if (f.name().compare(key, Qt::CaseInsensitive) != 0 && !f.isNull() && !f.asBytes().isEmpty())
            return false;
    }
    return true;
}

// Empties the table in one step through its database, and deletes row by row if that fails. The
// table ends closed after the first way and open after the second, so callers should not rely on
// either state.
void EmptyTableSafe(zdb::Table& table)
{
    try {
        table.close();
        // A table without a database is sent to the row-by-row way through the same handler as a
        // failed emptying.
        if (!table.database())
            throw zdb::DbError(zdb::DbError::General, QString());
        table.database()->emptyTable(table.tableName());
        return;
    } catch (...) {
        WarnIgnored("EmptyTableSafe");
    }
    table.open();
    table.first();
    // Each round returns to the first row, so the loop does not depend on where remove() leaves
    // the cursor; it ends when no row is left.
    while (!table.isEmpty()) {
        table.first();
        table.remove();
    }
}

bool HasIndexOnFields(zdb::Table&, const QString&)
{
    return false;
}

// ---- files and tables ---------------------------------------------------------------------

void DeleteFilesKeepTemplate(Session& S, const QString& folder, const QString& mask)
{
    for (const QFileInfo& fi : plainFiles(folder, mask)) {
        // The index catalogue's primary index stays (a substring test on the path).
        if (fi.absoluteFilePath().toLower().contains(QLatin1String("vytvor.px")))
            continue;
        QFile f(fi.absoluteFilePath());
        // Windows refuses to delete a read-only file, so the write permission is set first.
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
        f.remove();
    }
    // Tables whose file name matches.
    try {
        FolderDb d = folderDatabase(S, folder, false);
        if (!d.db)
            return;
        for (const QString& name : d.db->tableNames()) {
            // The ending is added because table names come without one: "*.db" and "*.*" take
            // every table here, "*.px" takes none.
            if (maskMatches(mask, name + QStringLiteral(".db"))) {
                // Each drop has its own handler, so one table that cannot be dropped does not keep
                // the rest.
                try {
                    d.db->dropTable(name);
                } catch (const std::exception&) {
                }
            }
        }
    } catch (const std::exception&) {
    }
}

// Copies one file, or one table when no such file exists on disk. A path like "folder/Zapasy.db"
// then names the table Zapasy in that folder's database, and the target path gives the new folder
// and table name.
bool CopyFileBuffered(Session& S, const QString& source, const QString& target)
{
    try {
        const QFileInfo src(source);
        if (src.isFile()) {
            if (isDatabaseFile(src.fileName()))
                return false;  // a database is copied by its tables
            return copyPlainFile(source, target);
        }
        // A table file of a folder's database.
        const QString ext = src.suffix().toLower();
        FolderDb s = folderDatabase(S, src.absolutePath(), false);
        if (!s.db || !s.db->tableExists(src.completeBaseName()))
            return false;
        // Reached only when the table exists. The result is true although nothing is copied, so a
        // caller going through a table's old set of files copies the table once, with the ".db"
        // name.
        if (ext != QLatin1String("db"))
            return true;  // memo and index files are part of the table
        const QFileInfo dst(target);
        // The target database is created if needed, as a plain copy would create its file.
        FolderDb t = folderDatabase(S, dst.absolutePath(), true);
        t.db->copyTableFrom(*s.db, s.db->actualTableName(src.completeBaseName()), dst.completeBaseName());
        return true;
    } catch (...) {
        WarnIgnored("CopyTableFile");
        return false;
    }
}

// Copies the plain files first and then the tables, reporting each name to the callback before its
// copy starts. Results of single copies are not passed on, so the function returns normally even
// if some failed.
void CopyFolderFiles(Session& S, const QString& sourceFolder, const QString& targetFolder,
                     const std::function<void(const QString&)>& copying)
{
    auto show = [&](const QString& name) {
        if (!copying)
            return;
        copying(name);
        // Lets the window repaint with the new name; the copying itself would block it.
        processEvents();
    };
    QDir().mkpath(targetFolder);
    for (const QFileInfo& fi : plainFiles(sourceFolder, QStringLiteral("*.*"))) {
        show(fi.fileName());
        CopyFileBuffered(S, fi.absoluteFilePath(), targetFolder + QLatin1Char('/') + fi.fileName());
    }
    try {
        copyAllTables(S, sourceFolder, targetFolder, show);
    } catch (const std::exception&) {
    }
}

// Takes only "*.db" and "*.mb" from the plain files, but the tables of the source database are
// copied without a mask.
void CopyTableFiles(Session& S, const QString& sourceFolder, const QString& targetFolder)
{
    QDir().mkpath(targetFolder);
    for (const char* mask : {"*.db", "*.mb"}) {
        for (const QFileInfo& fi : plainFiles(sourceFolder, QString::fromLatin1(mask)))
            CopyFileBuffered(S, fi.absoluteFilePath(), targetFolder + QLatin1Char('/') + fi.fileName());
    }
    try {
        copyAllTables(S, sourceFolder, targetFolder);
    } catch (const std::exception&) {
    }
}

int FolderSizeKB(Session& S, const QString& folder, const QString& mask)
{
    qint64 kb = 0;
    // Each file is rounded down on its own: 1500 bytes add 1, and 1000 bytes add 0.
    for (const QFileInfo& fi : plainFiles(folder, mask))
        kb += fi.size() / 1024;
    // A table counts with its indexes, as its files did.
    try {
        FolderDb d = folderDatabase(S, folder, false);
        if (d.db) {
            for (const QString& name : d.db->tableNames()) {
                if (!maskMatches(mask, name + QStringLiteral(".db")))
                    continue;
                try {
                    // In sqlite_master an index carries its table's name in tbl_name, so the inner
                    // query yields the table and its indexes, and dbstat gives the bytes of their
                    // pages.
                    const QVariant v = d.db->scalar(
                        QStringLiteral("SELECT sum(pgsize) FROM dbstat WHERE name IN "
                                       "(SELECT name FROM sqlite_master WHERE tbl_name = ?1)"),
                        {name});
                    kb += v.toLongLong() / 1024;
                } catch (const std::exception&) {
                    // Without the page statistics the table's size is not known.
                }
            }
        }
    } catch (const std::exception&) {
    }
    return static_cast<int>(kb);
}

void RecreateAliases() {}

// ---- waiting -----------------------------------------------------------------------------

void WaitScaled(Session& S, double tenths)
{
    // The lower bound of 2 is written back into the settings, so it stays in force after this
    // call.
    if (S.Settings.CekejJak < 2)
        S.Settings.CekejJak = 2;
    // The wait is tenths of a second times the factor CekejJak: 5 tenths with a factor of 2 give 5
    // * 100 * 2 = 1000 ms.
    const qint64 ms = static_cast<qint64>(tenths * 100.0 * S.Settings.CekejJak);
    // A zero or negative wait still handles pending events once.
    if (ms <= 0) {
        processEvents();
        return;
    }
    // An event loop needs an application object; without one the thread simply sleeps.
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    // Window messages are handled meanwhile; the loop sleeps between them.
    QEventLoop loop;
    // The timer is set before the loop starts, as exec() returns only when quit is called.
    QTimer::singleShot(std::chrono::milliseconds(ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// ---- indexes and flushing ----------------------------------------------------------------

void RebuildTipIndexes(Session& S)
{
    if (!S.Data || !S.Data->DBZon.isOpen())
        return;
    zdb::Database& db = S.Data->DBZon;
    // Rebuilds one table's indexes from its known definition with the primary key given here. A
    // missing table or definition is skipped, and an error is caught for each table, so the other
    // tables are still rebuilt.
    auto rebuild = [&](const QString& table, const QStringList& primary, const QString& extra) {
        try {
            if (!db.tableExists(table))
                return;
            const zdb::TableDef* known = db.definition(table);
            if (!known)
                return;
            // Works on a copy, so the definition held by the database is not changed here.
            zdb::TableDef def = *known;
            def.primaryKey = primary;
            // The extra index is added only if the definition lacks it, so repeated calls do not
            // list it twice.
            if (!extra.isEmpty() && !def.index(extra)) {
                zdb::IndexDef ix;
                ix.name = extra;
                ix.fields = QStringList{QStringLiteral("KodZapasu")};
                ix.caseInsensitive = true;
                def.indexes.append(ix);
            }
            db.rebuildIndexes(def);
        } catch (const std::exception&) {
            WarnIgnored("RebuildTipIndexes");
        }
    };
    rebuild(QStringLiteral("TipyTymy"),
            {QStringLiteral("Filtr"), QStringLiteral("KodTymu"), QStringLiteral("Domaci")}, QString());
    rebuild(QStringLiteral("TipySout"), {QStringLiteral("Filtr"), QStringLiteral("Soutez")}, QString());
    rebuild(QStringLiteral("TipVse"),
            {QStringLiteral("Soutez"), QStringLiteral("Datum"), QStringLiteral("Pom"), QStringLiteral("Kod")},
            QStringLiteral("IKodZapasu"));
}

void FlushMainTables(Session& S)
{
    if (!S.Data)
        return;
    // Looks for the first table that is open, since the flush goes through an active one. If none
    // of them is open, nothing is flushed.
    for (zdb::Table* t : {&S.Data->TabZapasy, &S.Data->TabKursy, &S.Data->TabKursZap, &S.Data->TabKurzy1,
                          &S.Data->TabCU, &S.Data->TabCisUd, &S.Data->TabStrel}) {
        // All seven live in one database: one flush makes every one durable.
        if (t->active()) {
            t->flush();
            return;
        }
    }
}

// ---- satellite rows of a match -----------------------------------------------------------

void DeleteMatchLineups(Session& S, int match, int team)
{
    if (!S.Data)
        return;
    zdb::Table& t = S.Data->TabSest;
    t.use();
    zdb::Transaction tx(S.Data->DBZon);
    // The range fixes the match and leaves the other two key parts open from 0 to 300 and 0 to
    // 600000000; rows beyond these bounds are not visited.
    t.setRange({match, 0, 0}, {match, 300, 600000000});
    while (!t.eof()) {
        // After a removal the loop does not call next(), because the following row takes the
        // removed one's place; stepping on would skip it.
        if (team == -1 || t.field(QStringLiteral("Tym")).asInt() == team)
            t.remove();
        else
            t.next();
    }
    t.cancelRange();
    tx.commit();
}

void DeleteMatchExclusions(Session& S, int match)
{
    if (!S.Data)
        return;
    zdb::Table& t = S.Data->TabVylouceni;
    t.use();
    zdb::Transaction tx(S.Data->DBZon);
    // findNearest goes to the first row at or after the match code, so the test on KodZapasu is
    // needed both to stop after the match's last row and to delete nothing when it has none.
    for (t.findNearest({match}); !t.eof() && t.field(QStringLiteral("KodZapasu")).asInt() == match;)
        t.remove();
    tx.commit();
}

void DeleteMatchOfficials(Session& S, int match)
{
    if (!S.Data)
        return;
    zdb::Table& t = S.Data->TabRizeno;
    t.use();
    // Removes at most one row; a match without one is left as it is.
    if (t.findKey({match}))
        t.remove();
}

// ---- match table choice --------------------------------------------------------------------

namespace {

QString matchTableOfSport(int sport)
{
    return sport == 303 || sport == 306 ? QStringLiteral("ZapasT") : QStringLiteral("Zapasy");
}

}  // namespace

// Switches the table to the match table that suits the competition's sport. Nothing changes
// outside the tennis table mode or when the competition is not found.
void UseMatchTableOfCompetition(Session& S, zdb::Table& table, int competition)
{
    if (!TennisTableMode(S) || !GoToCompetition(S, competition))
        return;
    // Relies on GoToCompetition above having placed Souteze on the competition's row.
    const QString wanted = matchTableOfSport(S.Data->Souteze.field(QStringLiteral("KodSport")).asInt());
    // Names are compared by key, so "Zapasy.db" and "Zapasy" do not cause a needless closing and
    // reopening.
    if (tableKey(table.tableName()) == tableKey(wanted))
        return;
    if (table.active())
        table.flush();
    // The table is closed before its name changes, and opened afterwards even if it was closed on
    // entry.
    table.close();
    table.setTableName(wanted);
    table.open();
}

QString MatchTableOfSport(Session& S, int sport)
{
    return TennisTableMode(S) ? matchTableOfSport(sport) : QStringLiteral("Zapasy");
}

// Same switch for a caller that already knows the sport, so no competition row is moved to. If the
// name already fits, the table keeps its state and may still be closed.
void UseMatchTableOfSport(Session& S, zdb::Table& table, int sport)
{
    if (!TennisTableMode(S))
        return;
    const QString wanted = matchTableOfSport(sport);
    if (tableKey(table.tableName()) == tableKey(wanted))
        return;
    table.close();
    table.setTableName(wanted);
    table.open();
}
