/*
 * Keeps one SQLite file per data folder open and carries every statement, schema change and
 * transaction of the layer to it. Opening proves the file ours or new before anything is written.
 * Statements are cached by text, and table definitions are read back from SQLite's catalogue and
 * kept until forgetSchema(), which schema changes have to call. Rollbacks and page copies also
 * move the change counters and reach the registered cursors. Once damage is recorded, writes are
 * refused both before they run and in the commit hook, while reading goes on.
 */
#include "platform/db/Database.h"
#include "platform/db/CzechCollation.h"
#include "platform/db/SizeRules.h"
#include "platform/db/Table.h"
#include "platform/db/TextCut.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <atomic>
#include <sqlite3.h>

#include <algorithm>

namespace zdb {

namespace {

QString lowerName(const QString& s) { return s.toLower(); }

// Shared by all Database objects, hence atomic. openFile() reads it, so a change reaches
// connections opened afterwards and leaves those already open as they are.
std::atomic<int> defaultBusyMs{5000};

constexpr qint64 MiB = 1024 * 1024;

// QFileInfo gives 0 for a file that does not exist, which leaves fullMessage() with its floor of
// 50 MB.
qint64 fileSize(const QString& path) { return QFileInfo(path).size(); }

// SQLite's quick check on a connection: its findings, SQLite's words when it met a damaged page;
// `rc` is SQLITE_DONE when it ran to its end.
QStringList quickCheckOf(sqlite3* h, int& rc)
{
    QStringList found;
    sqlite3_stmt* st = nullptr;
    // The argument limits the check to 20 findings, so a badly damaged file does not produce an
    // endless message.
    rc = sqlite3_prepare_v2(h, "PRAGMA quick_check(20)", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const QString r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            // An intact file answers with the single row "ok". An empty list together with
            // SQLITE_DONE therefore means that nothing was found; an empty list with another code
            // means the check did not finish.
            if (r != QLatin1String("ok"))
                found << r;
        }
    }
    // A damaged page can end the check with an error instead of a row. The mask strips the
    // extended part of the code: SQLITE_CORRUPT_INDEX is 779 = 3 * 256 + 11, and 779 & 0xff gives
    // 11, SQLITE_CORRUPT. The message is read before the statement is finalized.
    if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)
        found << QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_finalize(st);
    return found;
}

QString damagedMessage(const QString& file)
{
    return QStringLiteral("Databáze %1 je poškozena; program do ní nic nezapíše, dokud nebude obnovena ze zálohy.")
        .arg(file);
}

// The first autoincrement column is the row id (SQLite hands out its values and never reuses
// a committed one); a table without one gets the hidden id, so that a row deleted meanwhile is
// never mistaken for a new row that took its place.
QString rowIdColumnFor(const TableDef& def)
{
    // The first match wins, just as createTableSql() turns only the first autoincrement column
    // into the row id. ensureTable() compares this name with the one in the file, so the two
    // choices have to agree.
    for (const ColumnDef& c : def.columns)
        if (c.type == FieldType::AutoInc)
            return c.name;
    return QString::fromLatin1(Database::HiddenRowId);
}

// The row id column of a definition read from a file, when code can name it (not the hidden one).
QString namedRowId(const TableDef& fileDef)
{
    return Database::isHiddenRowId(fileDef.rowIdColumn) ? QString() : fileDef.rowIdColumn;
}

// An ascending index on the row id column alone is the table's own order: SQLite finds and
// walks rows by the row id, so such an index is recorded but never stored.
bool heldByRowId(const QString& rowId, const QStringList& fields, bool descending)
{
    // With the row id column "Id", the ascending fields (ID) give true, while (Id, Name) or a
    // descending (Id) give false. An empty `rowId` stands for the hidden id and matches nothing.
    return !descending && fields.size() == 1 && !rowId.isEmpty() && fields[0].compare(rowId, Qt::CaseInsensitive) == 0;
}

bool sameFields(const QStringList& a, const QStringList& b)
{
    // The order of the fields counts, since it decides the order of the rows: (A, B) and (B, A)
    // are different indexes.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// A secondary index whose fields followed by the primary ones (its tie-break) are the primary
// key itself orders rows as the stored primary index does: it is recorded, never stored twice.
bool servedByPrimary(const TableDef& have, const QStringList& fields, bool caseInsensitive, bool descending,
                     bool unique)
{
    // A descending index walks the other way than the stored primary one, and a unique index would
    // lose its uniqueness, because readDefinition() gives it back as not unique. A primary key
    // that is the row id alone has no stored index that could serve.
    if (descending || unique || have.primaryKey.isEmpty()
        || heldByRowId(namedRowId(have), have.primaryKey, false))
        return false;
    for (const QString& f : fields) {
        const ColumnDef* c = have.column(f);
        // The primary index compares texts with case; a field of another collation differs.
        if (!c || (caseInsensitive && isTextType(c->type)))
            return false;
    }
    // With the primary key (A, B, C), the fields (A) become A + B, C and match, so the index is
    // served. The fields (B) become B + A, C, a different order, and need an index of their own.
    return sameFields(fields + Database::tieBreakFields(have, fields), have.primaryKey);
}

}  // namespace

void Database::setDefaultBusyTimeout(int ms) { defaultBusyMs = ms; }

int Database::defaultBusyTimeout() { return defaultBusyMs; }

void Database::setBusyTimeout(int ms)
{
    // The value is kept as well as handed to SQLite because throwError() tells the user how long
    // was waited. It holds for the open connection; openFile() starts again from the default.
    busyTimeout_ = ms;
    if (db_)
        sqlite3_busy_timeout(db_, ms);
}

QString diskFullMessage(const QString& folder, qint64 neededBytes)
{
    const QStorageInfo disk(folder);
    // A folder whose disk cannot be determined is shown with 0 MB free.
    const qint64 freeMb = disk.isValid() ? disk.bytesAvailable() / MiB : 0;
    // Rounded up, and at least 1: 1572864 bytes (1.5 MiB) plus 1048575 is 2621439, which divided
    // by 1048576 gives 2. Rounding down would ask the user for less room than is needed.
    const qint64 neededMb = std::max<qint64>(1, (neededBytes + MiB - 1) / MiB);
    return QStringLiteral("Na disku se složkou %1 není dost volného místa (volných %2 MB).\n"
                          "Uvolněte na něm alespoň %3 MB a akci opakujte; data uložená dříve zůstala zachována.")
        .arg(QDir::toNativeSeparators(folder)).arg(freeMb).arg(neededMb);
}

Database::Database() = default;

Database::Database(const QString& folder) { open(folder); }

Database::~Database()
{
    // An exception leaving a destructor ends the program, so whatever close() throws stops here.
    try {
        close();
    } catch (...) {
    }
}

QString Database::filePath() const
{
    // Built from folder_, which close() leaves alone, so messages can name the file after the
    // connection is gone.
    return QDir(folder_).filePath(QString::fromLatin1(FileName));
}

QString Database::quoted(const QString& id)
{
    // SQL writes a quote inside a quoted name twice: a"b becomes "a""b". Names of tables and
    // columns are spliced into statements, where parameters cannot stand, so they have to pass
    // through here.
    QString s = id;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString Database::sqlIndexName(const QString& table, const QString& index)
{
    // Index names are shared by the whole SQLite file, so the table name is put before them: table
    // Orders with index ByDate gives orders$ByDate. readDefinition() finds a table's indexes by
    // this prefix and cuts it off again.
    return table.toLower() + QLatin1Char('$') + index;
}

QString Database::primaryIndexName(const QString& table) { return sqlIndexName(table, QStringLiteral("PK")); }

void Database::open(const QString& folder)
{
    // The object can be opened again on another folder; the previous connection ends first, with
    // its cursors' statements and any open transaction.
    close();
    // Set before openFile(), which creates this folder, and before any error, since messages take
    // the path from it.
    folder_ = folder;
    const QString path = QDir::toNativeSeparators(filePath());
    try {
        openFile(filePath());
    } catch (const DbError& e) {
        // A half-opened file is closed again; the message names the file.
        close();
        // A message that already holds the path goes on unchanged, so that the user does not read
        // the path twice.
        if (e.message().contains(path))
            throw;
        // A bare SQL error during opening becomes CannotOpen. Other kinds, such as Busy or Full,
        // are kept so that the caller can still tell them apart.
        throw DbError(e.kind() == DbError::Sql ? DbError::CannotOpen : e.kind(),
                      QStringLiteral("Databázi %1 nelze otevřít: %2").arg(path, e.message()));
    }
}

void Database::openFile(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!QDir().mkpath(folder_))
        throw DbError(DbError::CannotOpen, QStringLiteral("Složku databáze %1 nelze vytvořit.")
                                               .arg(QDir::toNativeSeparators(folder_)));
    sqlite3* h = nullptr;
    // A connection is used by one thread at a time: no mutex around every column read.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &h,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands out a connection even when opening failed. The message is taken from it
    // first and then it is closed; closing a null one does nothing.
    if (rc != SQLITE_OK) {
        const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString();
        sqlite3_close(h);
        throw DbError(DbError::CannotOpen, QStringLiteral("Databázi %1 nelze otevřít: %2").arg(shown, msg));
    }
    // Stored before the checks below, so that when one of them throws, the close() in open() finds
    // the connection and frees it.
    db_ = h;
    // SQLite falls back to reading when the file may not be written, although writing was asked
    // for. Without this test the first write would be the one to fail.
    if (sqlite3_db_readonly(db_, "main") == 1)
        throw DbError(DbError::ReadOnly,
                      QStringLiteral("Do databáze %1 nelze zapisovat (soubor je jen pro čtení).").arg(shown));
    busyTimeout_ = defaultBusyMs;
    sqlite3_busy_timeout(db_, busyTimeout_);
    // The mark belongs to the file opened before; a restored one starts without it.
    damage_.clear();
    // The one gate of every write path (cursors, local SQL, the layer's own statements).
    sqlite3_commit_hook(
        db_,
        [](void* self) {
            // A result other than 0 turns the commit into a rollback, which SQLite reports as
            // SQLITE_CONSTRAINT_COMMITHOOK. throwError() looks for that code to give the message
            // about damage.
            auto* d = static_cast<Database*>(self);
            if (d->damaged())
                return 1;
            // The listener is called from inside the hook, while the commit is still under way.
            // SQLite forbids using this connection there, so the listener must not run statements
            // on it.
            d->handOverWrites();
            return 0;
        },
        this);
    // Hooks belong to a connection, so a listener set earlier, or while the file was closed, needs
    // them installed again on each opening.
    installWriteHooks();
    // Nothing is written before the file is known to be ours or new.
    sqlite3_stmt* st = nullptr;
    // Opening alone does not read the file. This query is the first to look at its header, so a
    // file that is no database is recognised here.
    int vrc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
    int tables = 0;
    if (vrc == SQLITE_OK) {
        vrc = sqlite3_step(st);
        if (vrc == SQLITE_ROW) {
            tables = sqlite3_column_int(st, 0);
            // A row is the good outcome of this step, so it is turned into SQLITE_OK; any other
            // value left in `vrc` is a failure for the test further down.
            vrc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    // A file nobody has marked has the id 0. No tables and 0 is a new file and passes; our own id
    // passes with any number of tables. Tables with the id 0, or another program's id even without
    // tables, are refused.
    int appId = 0;
    if (vrc == SQLITE_OK) {
        st = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            appId = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    // An empty file is taken over only when no other program has marked it as its own.
    if (vrc != SQLITE_OK || (appId != ApplicationId && (tables > 0 || appId != 0))) {
        const QString why = vrc == SQLITE_OK ? QStringLiteral("patří jinému programu")
                                             : QString::fromUtf8(sqlite3_errstr(vrc));
        throw DbError(DbError::NotADatabase,
                      QStringLiteral("Soubor %1 není databáze programu Zondal nebo je poškozen (%2).")
                          .arg(shown, why));
    }
    // SQLite cannot use an index whose collation is unknown to the connection, so the functions
    // and collations come before the statements that set the file up.
    registerFunctions();
    configure(appId == ApplicationId);
}

bool Database::isHiddenRowId(const QString& column)
{
    return column.compare(QLatin1String(HiddenRowId), Qt::CaseInsensitive) == 0;
}

bool Database::stepRow(sqlite3_stmt* st, const QString& context) const
{
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // SQLITE_DONE and a row leave the reset to the caller, but a failed statement is reset here,
    // since the cache would otherwise hold it half-run. The reset repeats the error of the step,
    // so throwError() still finds the right message.
    sqlite3_reset(st);
    throwError(context, rc);
}

int Database::compareText(const std::string& a, const std::string& b, bool caseInsensitive) const
{
    return compareCzech(collators_, caseInsensitive, static_cast<int>(a.size()), a.data(),
                        static_cast<int>(b.size()), b.data());
}

// Nothing is written to a file that is set up already (a damaged one stays as it is).
void Database::configure(bool stamped)
{
    // The journal mode cannot be changed to WAL inside a transaction, and none is open here. The
    // file remembers the mode, so a file already in WAL is not changed by this.
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // With WAL a power failure can cost the last commits in this mode, but it leaves the file
    // consistent, and a commit need not wait for the disk.
    exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    if (!stamped)
        exec(QStringLiteral("PRAGMA application_id=%1").arg(ApplicationId));
    // A negative number counts KiB instead of pages: 32768 KiB are 32 MiB, whatever the page size.
    exec(QStringLiteral("PRAGMA cache_size=-32768"));
    exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    // One record for each index the layer makes, under its SQL name. A positive `fields` is the
    // number of fields before the tie-break of a stored index. 0 means that the row id holds the
    // index, and a negative number that the primary index serves it with that many of its first
    // fields.
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS zondal_index(idx TEXT PRIMARY KEY COLLATE NOCASE, "
                        "fields INTEGER NOT NULL)"));
}

void Database::registerFunctions()
{
    registerCzechFunctions(db_, &collators_);
    registerTextFunctions(db_);
}

void Database::close()
{
    if (!db_)
        return;
    // A copy of the set is walked, so a cursor that comes or goes during the loop does not break
    // it.
    for (Table* t : std::vector<Table*>(cursors_.begin(), cursors_.end()))
        t->releaseStatements();
    dropSpareStatements();
    for (sqlite3_stmt* st : std::as_const(stmtCache_))
        sqlite3_finalize(st);
    stmtCache_.clear();
    if (txDepth_ > 0) {
        // Run directly and with its result ignored: exec() would put a new statement into the
        // cache just emptied, and could throw out of close().
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        txDepth_ = 0;
    }
    // If a statement is still held somewhere, this form of closing keeps the connection alive
    // until that statement is finalized, so giveSpareStatement() can still take one back after the
    // close.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    collators_ = nullptr;
    // Table definitions and kept translations describe the file just closed and must not answer
    // for the next one.
    forgetSchema();
}

void Database::throwError(const QString& context, int rc) const
{
    // A caller without a code passes 0, and the connection's last error is used. The low byte is
    // the primary code, which most of the tests below go by.
    const int code = rc ? rc : (db_ ? sqlite3_extended_errcode(db_) : SQLITE_ERROR);
    const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(code));
    const QString file = QDir::toNativeSeparators(filePath());
    const int primary = code & 0xff;
    // SQLite's words and the statement go to the log; the user reads what happened and where.
    auto logged = [&] { qWarning("%s: %s\n%s", qUtf8Printable(file), qUtf8Printable(msg), qUtf8Printable(context)); };
    const bool vetoed = db_ && sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_COMMITHOOK;
    // Has to come before the test for SQLITE_CONSTRAINT: a commit refused by the hook carries that
    // primary code too and would otherwise be told as a key violation.
    if (damaged() && (vetoed || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)) {
        logged();
        throw DbError(DbError::NotADatabase, damagedMessage(file));
    }
    // A trigger that raised an error brings its own text, so `msg` already says what is wrong with
    // the value. It too shares the primary code SQLITE_CONSTRAINT and must be taken out before the
    // next test.
    if (db_ && sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_TRIGGER)
        throw DbError(DbError::BadValue, QStringLiteral("%1\n%2").arg(msg, context));
    if (primary == SQLITE_CONSTRAINT)
        throw DbError(DbError::KeyViolation, QStringLiteral("Key violation. (%1)").arg(context));
    // The wait is shown in seconds with a decimal comma: 5000 ms gives "5" and 2500 ms gives
    // "2,5".
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        logged();
        throw DbError(DbError::Busy, QStringLiteral("Databázi %1 právě používá jiný program; neuvolnila se ani po %2 s čekání.\n"
                                                    "Zkuste to prosím znovu později.")
                                         .arg(file, QString::number(busyTimeout_ / 1000.0, 'g', 3).replace(QLatin1Char('.'), QLatin1Char(','))));
    }
    if (primary == SQLITE_FULL) {
        logged();
        throw DbError(DbError::Full, fullMessage());
    }
    if (primary == SQLITE_READONLY)
        throw DbError(DbError::ReadOnly, QStringLiteral("Do databáze %1 nelze zapisovat: %2").arg(file, msg));
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        logged();
        // The first sign of damage is recorded here, so later errors of this kind take the shorter
        // way above and writes are refused from now on.
        markDamaged(msg);
        throw DbError(DbError::NotADatabase, QStringLiteral("Soubor %1 je poškozen: %2").arg(file, msg));
    }
    throw DbError(DbError::Sql, QStringLiteral("%1\n%2").arg(msg, context));
}

void Database::markDamaged(const QString& detail) const
{
    // Only the first finding is kept, so onDamaged is called at most once for each opening of the
    // file.
    if (damaged())
        return;
    // A missing detail is replaced, because an empty text is what openFile() sets for a connection
    // without damage.
    damage_ = detail.isEmpty() ? QStringLiteral("?") : detail;
    if (onDamaged) {
        // throwError() calls this just before it throws its own error; an exception from the
        // listener would take that error's place.
        try {
            onDamaged(filePath(), damage_);
        } catch (...) {
            qWarning("Damage of %s not reported", qUtf8Printable(filePath()));
        }
    }
}

QString Database::quickCheck()
{
    if (!db_)
        throw DbError(DbError::NotOpen, QStringLiteral("Databáze není otevřena."));
    int rc = SQLITE_OK;
    const QString found = quickCheckOf(db_, rc).join(QLatin1Char('\n'));
    // A check that stopped without a finding, for example on a busy file, says nothing about the
    // file. It is an error and not a clean result.
    if (found.isEmpty() && rc != SQLITE_DONE)
        throwError(QStringLiteral("PRAGMA quick_check"), rc);
    // An empty result means the check ran to its end and found nothing; otherwise the findings
    // come back one to a line and the connection is marked.
    if (!found.isEmpty())
        markDamaged(found);
    return found;
}

QString Database::fullMessage() const
{
    qint64 maxPages = 0, pageSize = 4096;
    for (auto [pragma, out] : {std::pair{"PRAGMA max_page_count", &maxPages}, std::pair{"PRAGMA page_size", &pageSize}}) {
        sqlite3_stmt* st = nullptr;
        if (db_ && sqlite3_prepare_v2(db_, pragma, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            *out = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    const QString file = QDir::toNativeSeparators(filePath());
    // A file limited below SQLite's own limit is full at its limit, whatever the disk holds.
    if (maxPages > 0 && maxPages < 1073741823)
        return QStringLiteral("Databáze %1 dosáhla své největší povolené velikosti (%2 MB) a nic dalšího se do ní nevejde.\n"
                              "Data uložená dříve zůstala zachována.")
            .arg(file).arg(maxPages * pageSize / MiB);
    // What a write needs is not known before it is written: a tenth of the file, at least 50 MB.
    return diskFullMessage(folder_, std::max<qint64>(50 * MiB, fileSize(filePath()) / 10));
}

StatementReset::~StatementReset()
{
    // Runs on every way out of the scope, exceptions included, so a cached statement is not left
    // half-read and holding its lock.
    if (st_)
        sqlite3_reset(st_);
}

sqlite3_stmt* Database::prepare(const QString& sql)
{
    sqlite3_stmt* st = prepareToRebind(sql);
    // A parameter left unbound this time has to be NULL and not the value of the last run.
    // prepareToRebind() skips this step and suits callers that bind every parameter anew.
    if (st)
        sqlite3_clear_bindings(st);
    return st;
}

sqlite3_stmt* Database::prepareToRebind(const QString& sql)
{
    if (!db_)
        throw DbError(DbError::General, QStringLiteral("Databáze není otevřena."));
    auto it = stmtCache_.constFind(sql);
    if (it != stmtCache_.constEnd()) {
        // There is one statement for each text, and the cache owns it. Asking for a text while a
        // loop over the same text is still running starts that loop again, so nested reads need
        // different texts.
        sqlite3_reset(*it);
        return *it;
    }
    sqlite3_stmt* st = nullptr;
    // `tail` will point into these bytes, so they have to live until the rest of the text has been
    // looked at.
    const QByteArray u = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db_, u.constData(), static_cast<int>(u.size()),
                                      SQLITE_PREPARE_PERSISTENT, &st, &tail);
    if (rc != SQLITE_OK)
        throwError(sql, rc);
    // Blank text or a mere comment compiles to no statement. It is not cached, and run() answers
    // it with 0.
    if (!st)  // empty statement
        return nullptr;
    // Only one statement runs: a second one after it would otherwise be dropped unseen.
    if (tail && *tail) {
        // What follows is compiled to see whether it is more than blanks or a comment. "DELETE
        // FROM a; " passes; "DELETE FROM a; DELETE FROM b" is refused before either of them runs,
        // and so is a rest that does not compile.
        sqlite3_stmt* rest = nullptr;
        const int rc2 = sqlite3_prepare_v2(db_, tail, -1, &rest, nullptr);
        sqlite3_finalize(rest);
        if (rc2 != SQLITE_OK || rest) {
            sqlite3_finalize(st);
            throw DbError(DbError::Sql, QStringLiteral("Text obsahuje více než jeden příkaz SQL; "
                                                       "každý je třeba spustit zvlášť.\n%1").arg(sql));
        }
    }
    stmtCache_.insert(sql, st);
    return st;
}

namespace {
void bindAll(sqlite3_stmt* st, const QVariantList& params)
{
    // SQL parameters are counted from 1, the list from 0. Parameters beyond the end of the list
    // stay NULL, as prepare() has cleared them.
    for (int i = 0; i < params.size(); ++i)
        Value::fromVariant(params[i]).bind(st, i + 1);
}
}  // namespace

// The "*" is what listeners get when rows changed without the update hook naming their table; the
// text is not searched for a name.
int Database::exec(const QString& sql, const QVariantList& params) { return run(sql, params, QStringLiteral("*")); }

int Database::run(const QString& sql, const QVariantList& params, const QString& unreported)
{
    sqlite3_stmt* st = prepare(sql);
    if (!st)
        return 0;
    // Refused before the first step, so the caller learns it at the write itself and not at the
    // commit. Statements that only read still run on a damaged file.
    if (damaged() && !sqlite3_stmt_readonly(st)) {
        qWarning("%s: not written (damaged)\n%s", qUtf8Printable(filePath()), qUtf8Printable(sql));
        throw DbError(DbError::NotADatabase, damagedMessage(QDir::toNativeSeparators(filePath())));
    }
    bindAll(st, params);
    const bool writes = !sqlite3_stmt_readonly(st);
    // Taken before the statement runs; the comparison afterwards shows whether rows changed that
    // the update hook did not report.
    const WriteMark before = writes ? writeMark() : WriteMark{};
    // Rows are thrown away, but the statement has to be stepped to its end for its work to be
    // complete.
    while (stepRow(st, sql)) {
    }
    sqlite3_reset(st);
    if (writes) {
        // The text does not tell which tables it changed, so the stamps of all tables move and
        // their readers look again.
        touchAll();
        noteUnreportedWrites(before, unreported);
    }
    // SQLite counts rows for INSERT, UPDATE and DELETE. After another kind of statement this is
    // still the number of an earlier one.
    return sqlite3_changes(db_);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* st = prepare(sql);
    if (!st)
        return QVariant();
    bindAll(st, params);
    QVariant r;
    if (stepRow(st, sql)) {
        // The value is taken over before the reset below, which ends the life of the column's
        // memory. Further rows are not read, and without any row the result is an invalid
        // QVariant.
        Value v;
        v.loadColumn(st, 0);
        r = v.toVariant();
    }
    sqlite3_reset(st);
    return r;
}

// --- tables and columns ------------------------------------------------------

QString Database::actualTableName(const QString& table) const
{
    if (!db_)
        return QString();
    QString name = table;
    // Names may come with the suffix of a table file: "Orders.DB" is looked up as "Orders".
    // definition() cuts the suffix off for its key in the same way.
    if (name.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive))
        name.chop(3);
    // Preparing changes nothing but the statement cache, so it is allowed from a const method. The
    // answer is the name as spelled in the file, and an empty text when there is no such table.
    sqlite3_stmt* st = const_cast<Database*>(this)->prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"));
    Value::fromVariant(name).bind(st, 1);
    QString r;
    if (stepRow(st, name))
        r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_reset(st);
    return r;
}

bool Database::tableExists(const QString& table) const { return !actualTableName(table).isEmpty(); }

QStringList Database::tableNames() const
{
    QStringList r;
    // The underscore is escaped because LIKE takes it for any single character. The tables the
    // layer keeps for itself are left out along with those of SQLite.
    sqlite3_stmt* st = const_cast<Database*>(this)->prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "AND name NOT IN ('zondal_autoinc', 'zondal_index', 'zondal_schema') ORDER BY name"));
    while (stepRow(st, QStringLiteral("sqlite_master")))
        r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_reset(st);
    return r;
}

QList<ColumnDef> Database::columns(const QString& table) const
{
    const TableDef* d = definition(table);
    return d ? d->columns : QList<ColumnDef>();
}

bool Database::indexExists(const QString& table, const QString& index) const
{
    const TableDef* d = definition(table);
    if (!d)
        return false;
    // An empty name stands for the primary index, as it does in dropIndex().
    if (index.isEmpty())
        return !d->primaryKey.isEmpty();
    return d->index(index) != nullptr;
}

QStringList Database::indexNames(const QString& table) const
{
    QStringList r;
    // The primary index is not among these names; rebuildIndexes() has to drop it separately.
    if (const TableDef* d = definition(table))
        for (const IndexDef& i : d->indexes)
            r << i.name;
    return r;
}

bool Database::schemaStampHolds(const QByteArray& stamp) const
{
    if (!db_)
        return false;
    // Prepared directly and not through prepare(), which would throw while the table is missing.
    // SQLite raises schema_version with every schema change, so the stamp stops holding as soon as
    // any program alters a table or an index.
    sqlite3_stmt* st = nullptr;
    // Fails to prepare while the table is missing: no stamp.
    if (sqlite3_prepare_v2(db_, "SELECT stamp = ?1 AND cookie = (SELECT schema_version FROM pragma_schema_version) "
                                "FROM zondal_schema", -1, &st, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_blob(st, 1, stamp.constData(), int(stamp.size()), SQLITE_TRANSIENT);
    const bool holds = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 1;
    sqlite3_finalize(st);
    return holds;
}

void Database::writeSchemaStamp(const QByteArray& stamp)
{
    // A stamp is a shortcut and not a duty: failures here are passed over, and without a stamp
    // schemaStampHolds() simply answers false. Call it after the last schema change, since a later
    // one makes the stamp void.
    if (!db_ || damaged())
        return;
    // The table first: making it changes the schema version the stamp is written with.
    if (sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS zondal_schema(stamp BLOB NOT NULL, cookie INTEGER NOT NULL); "
                          "DELETE FROM zondal_schema", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT INTO zondal_schema (stamp, cookie) "
                                "SELECT ?1, schema_version FROM pragma_schema_version", -1, &st, nullptr) != SQLITE_OK)
        return;
    sqlite3_bind_blob(st, 1, stamp.constData(), int(stamp.size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
}

void Database::forgetSchema()
{
    // Pointers obtained from definition() are dead after this line. Code that needs a definition
    // beyond it has to hold a copy, as ensureTable() does. The raised stamp makes the kept
    // translations void at their next use.
    defs_.clear();
    ++schemaStamp_;
}

Database::Translation* Database::keptTranslation(const QString& localSql)
{
    // A translation depends on the tables it was made for, so any schema change since then makes
    // it useless. The entries themselves are cleared later, in keepTranslation().
    if (translationsStamp_ != schemaStamp_ || !db_)
        return nullptr;
    auto it = translations_.find(localSql);
    return it == translations_.end() ? nullptr : &it->second;
}

Database::Translation& Database::keepTranslation(const QString& localSql, const QString& text)
{
    // Texts built with their values spliced in would grow the map without end.
    if (translationsStamp_ != schemaStamp_ || translations_.size() >= 256) {
        translations_.clear();
        translationsStamp_ = schemaStamp_;
    }
    // A new entry is made or the old one of the same text is reused. The columns start as unknown,
    // since those of an earlier translation may not fit. The reference lasts until the map is next
    // cleared.
    Translation& t = translations_[localSql];
    t.text = text;
    t.columns.clear();
    t.columnsKnown = false;
    return t;
}

const TableDef* Database::definition(const QString& table) const
{
    const QString key = lowerName(table.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive)
                                      ? table.left(table.size() - 3) : table);
    auto it = defs_.constFind(key);
    // The map owns the definition, so the returned pointer lives until forgetSchema().
    if (it != defs_.constEnd())
        return it->get();
    const QString actual = actualTableName(table);
    // A missing table is not remembered, so it is found as soon as it has been made.
    if (actual.isEmpty())
        return nullptr;
    auto def = std::make_shared<TableDef>(readDefinition(actual));
    defs_.insert(key, def);
    return def.get();
}

TableDef Database::readDefinition(const QString& actual) const
{
    auto* self = const_cast<Database*>(this);
    TableDef d;
    d.name = actual;
    // The inner count gives the number of key columns of the whole table. An INTEGER column that
    // is merely the first of two key columns also has pk = 1, but it is no alias of the row id.
    sqlite3_stmt* st = self->prepare(QStringLiteral(
        "SELECT name, type, pk, (SELECT count(*) FROM pragma_table_info(?1) WHERE pk > 0) FROM pragma_table_info(?1)"));
    Value::fromVariant(actual).bind(st, 1);
    while (stepRow(st, actual)) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        // The only INTEGER PRIMARY KEY is the row id alias: the autoincrement column or the hidden id.
        const bool rowIdAlias = sqlite3_column_int(st, 2) == 1 && sqlite3_column_int(st, 3) == 1
                             && type.compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0;
        if (rowIdAlias)
            d.rowIdColumn = name;
        // The hidden id is kept as rowIdColumn but not listed as a column, so callers that walk
        // the columns do not meet it.
        if (rowIdAlias && isHiddenRowId(name))
            continue;
        ColumnDef c = parseDeclaredType(name, type);
        // The file declares the column as a plain INTEGER, so its being the row id is what shows
        // it to be autoincrement.
        if (rowIdAlias)
            c.type = FieldType::AutoInc;
        d.columns << c;
    }
    sqlite3_reset(st);

    const QString prefix = actual.toLower() + QLatin1Char('$');
    st = self->prepare(QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?1) ORDER BY name"));
    Value::fromVariant(actual).bind(st, 1);
    struct Raw { QString name; bool unique; QString origin; };
    QList<Raw> raws;
    while (stepRow(st, actual))
        raws << Raw{QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                    sqlite3_column_int(st, 1) != 0,
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)))};
    sqlite3_reset(st);

    // SQLite adds the row id to the end of every index entry; key=1 leaves that column out and
    // keeps the fields the index was made with.
    sqlite3_stmt* xi = self->prepare(
        QStringLiteral("SELECT name, \"desc\", coll FROM pragma_index_xinfo(?1) WHERE key=1 ORDER BY seqno"));
    QStringList pkFromConstraint;
    for (const Raw& raw : raws) {
        IndexDef idx;
        idx.unique = raw.unique;
        Value::fromVariant(raw.name).bind(xi, 1);
        bool anyDesc = false;
        bool anyCi = false;
        while (stepRow(xi, actual)) {
            idx.fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(xi, 0)));
            // One field is enough to tell: createIndexSql() gives DESC to all fields of an index
            // or to none. The collation is different, as tie-break fields keep the case even in an
            // index that ignores it.
            anyDesc = anyDesc || sqlite3_column_int(xi, 1) != 0;
            anyCi = anyCi || QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(xi, 2)))
                                     .compare(QStringLiteral("CZNOCASE"), Qt::CaseInsensitive) == 0;
        }
        sqlite3_reset(xi);
        idx.descending = anyDesc;
        idx.caseInsensitive = anyCi;
        if (raw.name.compare(prefix + QStringLiteral("PK"), Qt::CaseInsensitive) == 0) {
            d.primaryKey = idx.fields;
            // A primary index ending in the row id is stored without it (every index entry
            // ends with the row id), and so not as unique.
            if (!raw.unique && !namedRowId(d).isEmpty())
                d.primaryKey << namedRowId(d);
        } else if (raw.origin == u"pk") {
            // The index of a PRIMARY KEY constraint, which the layer does not make itself. It
            // counts further down, and just for a table without a primary index of the layer's own
            // naming.
            pkFromConstraint = idx.fields;
        } else if (raw.name.startsWith(prefix, Qt::CaseInsensitive)) {
            idx.name = raw.name.mid(prefix.size());
            if (!idx.name.startsWith(QStringLiteral("AI_")))
                d.indexes << idx;
        }
    }
    if (d.primaryKey.isEmpty())
        d.primaryKey = pkFromConstraint;
    // Secondary indexes carry the primary fields at their end as the tie-break; what code
    // selects by name are the fields before them, whose number is kept beside the index.
    sqlite3_stmt* kf = self->prepare(QStringLiteral("SELECT fields FROM zondal_index WHERE idx = ?1"));
    for (IndexDef& idx : d.indexes) {
        Value::fromVariant(prefix + idx.name).bind(kf, 1);
        if (stepRow(kf, actual)) {
            const int n = sqlite3_column_int(kf, 0);
            // An index on (C) in a table with the primary key (A, B) is stored as (C, A, B) with
            // the number 1 beside it, and is cut back to (C) here. Without a record all stored
            // fields count as its own.
            if (n > 0 && n < idx.fields.size())
                idx.fields = idx.fields.mid(0, n);
        }
        sqlite3_reset(kf);
    }
    // Indexes not stored: those the row id holds are recorded with no fields of their own, those
    // the primary index serves with minus the number of theirs.
    sqlite3_stmt* ri = self->prepare(QStringLiteral(
        "SELECT idx, -fields FROM zondal_index WHERE fields <= 0 AND substr(idx, 1, length(?1)) = ?1 COLLATE NOCASE "
        "ORDER BY fields DESC"));
    Value::fromVariant(prefix).bind(ri, 1);
    const QString rowId = namedRowId(d);
    while (stepRow(ri, actual)) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(ri, 0)))
                                 .mid(prefix.size());
        const int own = sqlite3_column_int(ri, 1);
        const bool primary = name.compare(QStringLiteral("PK"), Qt::CaseInsensitive) == 0;
        // The primary key is the row id itself. There is no index to find it by, so this record is
        // the only trace of it.
        if (own == 0 && primary && !rowId.isEmpty() && d.primaryKey.isEmpty())
            d.primaryKey = QStringList{rowId};
        // Passed over are the primary record, a name that a stored index already has, a record
        // pointing to a row id the table does not name, and one asking for more fields than the
        // primary key has.
        if (primary || d.index(name) || (own == 0 && rowId.isEmpty()) || own > d.primaryKey.size())
            continue;
        IndexDef idx;
        idx.name = name;
        // A record of -2 beside the primary key (A, B, C) gives the fields (A, B). A record of 0
        // gives the row id column, whose values cannot repeat, so that index is unique.
        idx.fields = own == 0 ? QStringList{rowId} : d.primaryKey.mid(0, own);
        idx.unique = own == 0;
        // Kept in the order of the stored ones: by name.
        auto at = std::find_if(d.indexes.begin(), d.indexes.end(), [&](const IndexDef& i) { return i.name > name; });
        d.indexes.insert(at, idx);
    }
    sqlite3_reset(ri);
    return d;
}

void Database::createIndexSql(const QString& table, const QString& sqlName, const QStringList& fields,
                              bool caseInsensitive, bool descending, bool unique)
{
    // The pointer stays good while the statements below run and dies in forgetSchema(), which is
    // why that call stands last on each way out.
    const TableDef* d = definition(table);
    if (!d)
        throw DbError(DbError::NoSuchTable, QStringLiteral("Tabulka %1 neexistuje.").arg(table));
    const QString actual = d->name;
    const QString rowId = namedRowId(*d);
    if (heldByRowId(rowId, fields, descending)) {
        // An index of this name may have been stored earlier, when the table or its primary key
        // was different. It is dropped, and the record takes its place.
        exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(sqlName)));
        exec(QStringLiteral("INSERT OR REPLACE INTO zondal_index(idx, fields) VALUES (?1, 0)"), {sqlName});
        forgetSchema();
        return;
    }
    // The primary index must not be tested against itself: its fields are the primary key, so it
    // would count as served and not be stored.
    const bool primary = sqlName.compare(primaryIndexName(table), Qt::CaseInsensitive) == 0;
    if (!primary && servedByPrimary(*d, fields, caseInsensitive, descending, unique)) {
        exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(sqlName)));
        // The minus sign marks the index as not stored; readDefinition() turns the number back
        // into that many leading fields of the primary key.
        exec(QStringLiteral("INSERT OR REPLACE INTO zondal_index(idx, fields) VALUES (?1, ?2)"),
             {sqlName, -static_cast<int>(fields.size())});
        forgetSchema();
        return;
    }
    QStringList cols;
    auto add = [&](const QString& f, bool ci) {
        const ColumnDef* c = d->column(f);
        if (!c)
            throw DbError(DbError::NoSuchField,
                          QStringLiteral("Pole %1 v tabulce %2 neexistuje.").arg(f, table));
        // The name is taken from the definition, so the index spells the field as the table does.
        // Texts get their collation by name, because the columns' default order is not the Czech
        // one.
        QString e = quoted(c->name);
        if (isTextType(c->type))
            e += ci ? QStringLiteral(" COLLATE CZNOCASE") : QStringLiteral(" COLLATE CZ");
        if (descending)
            e += QStringLiteral(" DESC");
        cols << e;
    };
    QStringList keyFields = fields;
    // Rows with equal keys of a secondary index follow the primary key, as in Paradox;
    // the primary fields are stored in the index so that walks need no sorting.
    if (!unique && !primary)
        keyFields += tieBreakFields(*d, fields);
    // SQLite ends every index entry with the row id: a last key field that is the row id
    // column orders the same without being stored twice. A primary key ending in it is
    // unique through the row id alone.
    const bool dropLast = (primary || keyFields.size() > fields.size()) && !descending && keyFields.size() > 1
                       && !rowId.isEmpty() && keyFields.last().compare(rowId, Qt::CaseInsensitive) == 0;
    // With the primary key (Order, Line), where Line is the row id column, just (Order) is stored.
    // Orders repeat in it, so the index can no longer be unique, and readDefinition() takes its
    // not being unique as the sign to add Line again. In a secondary index this can drop a
    // tie-break field, not one the caller chose.
    if (dropLast) {
        keyFields.removeLast();
        unique = false;
    }
    for (qsizetype i = 0; i < keyFields.size(); ++i)
        add(keyFields[i], i < fields.size() && caseInsensitive);
    exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(sqlName)));
    exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
             .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoted(sqlName), quoted(actual),
                  cols.join(QStringLiteral(", "))));
    exec(QStringLiteral("INSERT OR REPLACE INTO zondal_index(idx, fields) VALUES (?1, ?2)"),
         {sqlName.toLower(), static_cast<int>(fields.size())});
    forgetSchema();
}

QStringList Database::tieBreakFields(const TableDef& def, const QStringList& fields)
{
    // Gives the primary fields the index lacks, in their own order: the primary key (A, B) and the
    // fields (b, C) give (A), as names are compared without case.
    QStringList r;
    for (const QString& f : def.primaryKey) {
        bool present = false;
        for (const QString& g : fields)
            present = present || g.compare(f, Qt::CaseInsensitive) == 0;
        if (!present)
            r << f;
    }
    return r;
}

void Database::releaseAllStatements()
{
    // SQLite refuses to drop a table or an index while a statement is still reading on the same
    // connection, so cursors let go of theirs before the schema changes.
    for (Table* t : std::vector<Table*>(cursors_.begin(), cursors_.end()))
        t->releaseStatements();
    dropSpareStatements();
}

sqlite3_stmt* Database::takeSpareStatement(const QString& sql)
{
    auto it = spareStmts_.find(sql);
    if (it == spareStmts_.end())
        return nullptr;
    // The entry leaves the store, so the statement belongs to the caller until
    // giveSpareStatement() takes it back. A null result means that the caller has to prepare one.
    sqlite3_stmt* st = it.value();
    spareStmts_.erase(it);
    return st;
}

void Database::giveSpareStatement(const QString& sql, sqlite3_stmt* st)
{
    constexpr qsizetype MaxSpare = 512;
    // The reset ends any read in progress, and clearing the bindings keeps the values of one user
    // from the next.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // A statement that cannot be kept, because the file is closed or the store is full, is
    // finalized here; the caller must not use it again in either case.
    if (!db_ || spareStmts_.size() >= MaxSpare) {
        sqlite3_finalize(st);
        return;
    }
    spareStmts_.insert(sql, st);
}

void Database::dropSpareStatements()
{
    for (sqlite3_stmt* st : std::as_const(spareStmts_))
        sqlite3_finalize(st);
    spareStmts_.clear();
}

void Database::createIndex(const QString& table, const IndexDef& index)
{
    releaseAllStatements();
    createIndexSql(table, sqlIndexName(table, index.name), index.fields, index.caseInsensitive,
                   index.descending, index.unique);
}

void Database::dropIndex(const QString& table, const QString& index)
{
    releaseAllStatements();
    // An empty name and "PRIMARY" both mean the primary index.
    const QString name = index.isEmpty() || index.compare(QStringLiteral("PRIMARY"), Qt::CaseInsensitive) == 0
                             ? primaryIndexName(table) : sqlIndexName(table, index);
    exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(name)));
    // Without this the record of an index that was never stored would bring it back at the next
    // reading of the definition.
    exec(QStringLiteral("DELETE FROM zondal_index WHERE idx = ?1"), {name});
    forgetSchema();
}

// The records of a table's indexes: all of them, or those of the indexes not stored (held by
// the row id or served by the primary index).
void Database::forgetIndexRecords(const QString& table, bool rowIdOnly)
{
    // The prefix ends with the $ sign, so "orders$" finds the records of Orders and not those of a
    // table Orders2.
    exec(QStringLiteral("DELETE FROM zondal_index WHERE substr(idx, 1, length(?1)) = ?1 COLLATE NOCASE%1")
             .arg(rowIdOnly ? QStringLiteral(" AND fields <= 0") : QString()),
         {table.toLower() + QLatin1Char('$')});
}

bool Database::redundantIndexStored(const TableDef& def) const
{
    // The wanted indexes are judged against the table as it is in the file: its row id column and
    // its stored primary key decide what need not be stored.
    const TableDef* have = definition(def.name);
    if (!have)
        return false;
    const QString actual = have->name;
    const QString rowId = namedRowId(*have);
    QStringList names;
    if (heldByRowId(rowId, def.primaryKey, false))
        names << primaryIndexName(actual);
    for (const IndexDef& i : def.indexes)
        if (heldByRowId(rowId, i.fields, i.descending)
            || servedByPrimary(*have, i.fields, i.caseInsensitive, i.descending, i.unique))
            names << sqlIndexName(actual, i.name);
    // A definition alone cannot tell, since readDefinition() lists recorded and stored indexes
    // alike; the catalogue holds just those that are really stored.
    sqlite3_stmt* st = const_cast<Database*>(this)->prepare(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?1 COLLATE NOCASE"));
    for (const QString& n : std::as_const(names)) {
        Value::fromVariant(n).bind(st, 1);
        const bool stored = stepRow(st, actual);
        sqlite3_reset(st);
        if (stored)
            return true;
    }
    return false;
}

namespace {

QString createTableSql(const QString& name, const QList<ColumnDef>& columns)
{
    QStringList cols;
    bool alias = false;
    for (const ColumnDef& c : columns) {
        // SQLite allows one INTEGER PRIMARY KEY in a table. A second autoincrement column is
        // therefore declared with its ordinary type.
        if (c.type == FieldType::AutoInc && !alias) {
            cols << Database::quoted(c.name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
            alias = true;
        } else {
            cols << Database::quoted(c.name) + QLatin1Char(' ') + declaredType(c.type, c.size);
        }
    }
    if (!alias)
        cols << Database::quoted(QString::fromLatin1(Database::HiddenRowId))
                    + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(Database::quoted(name), cols.join(QStringLiteral(", ")));
}

}  // namespace

void Database::ensureTable(const TableDef& def)
{
    // Done before the transaction starts, because the steps below may drop, rename or build tables
    // and indexes that cursors are reading.
    releaseAllStatements();
    Transaction tx(*this);
    QString actual = actualTableName(def.name);
    if (actual.isEmpty()) {
        exec(createTableSql(def.name, def.columns));
        actual = def.name;
    } else {
        forgetSchema();
        // A copy, because the schema changes below throw away the remembered definitions.
        const TableDef have = *definition(actual);
        // A text column narrower than its definition is widened the same way, rows kept.
        bool narrower = false;
        for (const ColumnDef& c : def.columns) {
            const ColumnDef* h = have.column(c.name);
            // A text without a given size counts as 20 wide. A stored 0 against a wanted 30 is
            // narrower and leads to a rebuild; against a wanted 15 it is not, and the column stays
            // as it is.
            auto width = [](const ColumnDef& x) { return x.size > 0 ? x.size : 20; };
            narrower = narrower || (h && c.type == FieldType::Text && h->type == FieldType::Text && width(*h) < width(c));
        }
        if (narrower || have.rowIdColumn.compare(rowIdColumnFor(def), Qt::CaseInsensitive) != 0) {
            rebuildWithRowId(def, have);
        } else {
            // SQLite can add a column without touching the rows, which then hold NULL in it.
            // Columns the file has and the definition lacks are kept.
            for (const ColumnDef& c : def.columns)
                if (!have.column(c.name))
                    exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                             .arg(quoted(actual), quoted(c.name), declaredType(c.type, c.size)));
        }
    }
    forgetSchema();
    // A file of an older version stores the indexes the row id holds: they are dropped.
    const bool redundant = redundantIndexStored(def);
    const TableDef* have = definition(actual);
    // Copied out of the definition, as `have` is no longer valid once createIndexSql() has run.
    // The loop below asks for the definition anew at each use for the same reason.
    const QString rowId = namedRowId(*have);
    if (!def.primaryKey.isEmpty()
        && (have->primaryKey.isEmpty() || (redundant && heldByRowId(rowId, def.primaryKey, false))))
        createIndexSql(actual, primaryIndexName(actual), def.primaryKey, false, false, true);
    for (const IndexDef& idx : def.indexes)
        if (!definition(actual)->index(idx.name)
            || (redundant && (heldByRowId(rowId, idx.fields, idx.descending)
                              || servedByPrimary(*definition(actual), idx.fields, idx.caseInsensitive,
                                                 idx.descending, idx.unique))))
            createIndexSql(actual, sqlIndexName(actual, idx.name), idx.fields, idx.caseInsensitive,
                           idx.descending, idx.unique);
    TableDef stored = *definition(actual);
    // The definition read from the file does not carry this setting, so it comes from the wanted
    // one, while the columns are those really stored.
    stored.sizeChecks = def.sizeChecks;
    createSizeTriggers(actual, stored);
    tx.commit();
    forgetSchema();
}

// An older table without the stable row id is made again with it, keeping its rows.
void Database::rebuildWithRowId(const TableDef& def, const TableDef& have)
{
    const QString actual = have.name;
    const QString old = actual + QStringLiteral("$old");
    // Indexes and triggers would follow the renamed table and keep the names the new one needs, so
    // they are dropped first; ensureTable() makes those of its definition again. Entries without
    // SQL text belong to constraints and cannot be dropped.
    QStringList objects;
    sqlite3_stmt* st = prepare(QStringLiteral(
        "SELECT type, name FROM sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE "
        "AND type IN ('index', 'trigger') AND sql IS NOT NULL"));
    Value::fromVariant(actual).bind(st, 1);
    // The names are collected before the first drop, because the catalogue cannot be changed while
    // it is being read.
    while (stepRow(st, actual))
        objects << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + QLatin1Char(' ')
                       + quoted(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
    sqlite3_reset(st);
    for (const QString& o : std::as_const(objects))
        exec(QStringLiteral("DROP %1").arg(o));
    forgetIndexRecords(actual, true);
    exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(actual), quoted(old)));
    QList<ColumnDef> merged;
    QStringList kept;
    for (const ColumnDef& c : have.columns) {
        const ColumnDef* wanted = def.column(c.name);
        // The wanted type and size win, under the name stored in the file. A column the definition
        // does not know is taken over as it was.
        ColumnDef m = wanted ? ColumnDef{c.name, wanted->type, wanted->size} : c;
        // A text stored 40 wide and wanted 30 wide stays at 40, while one stored 20 wide grows to
        // 30.
        if (wanted && c.type == FieldType::Text && wanted->type == FieldType::Text && c.size > wanted->size
            && wanted->size > 0)
            m.size = c.size;  // a text is never cut by a rebuild
        merged << m;
        kept << quoted(c.name);
    }
    for (const ColumnDef& c : def.columns)
        if (!have.column(c.name))
            merged << c;
    exec(createTableSql(actual, merged));
    const QString list = kept.join(QStringLiteral(", "));
    // Columns new to the table are not in the list and stay NULL. A named row id column keeps its
    // values; the hidden id is not among the columns, so rows get new ones.
    exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(quoted(actual), list, quoted(old)));
    exec(QStringLiteral("DROP TABLE %1").arg(quoted(old)));
    forgetSchema();
}

void Database::createSizeTriggers(const QString& actual, const TableDef& def)
{
    const QStringList wanted = sizeTriggerSql(actual, def);
    // A trigger that is as wanted stays: a start over complete tables writes nothing.
    for (int i = 0; i < SizeTriggerCount; ++i) {
        const QString name = sizeTriggerName(actual, i);
        const QVariant have = scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?1"), {name});
        // SQLite keeps the text a trigger was made with, so comparing texts is enough to see a
        // change.
        if (have.isValid() && have.toString() == wanted[i])
            continue;
        // A trigger that differs is dropped and made again; one whose wanted text is empty is
        // dropped and not replaced.
        if (have.isValid())
            exec(QStringLiteral("DROP TRIGGER %1").arg(quoted(name)));
        if (!wanted[i].isEmpty())
            exec(wanted[i]);
    }
}

void Database::rebuildIndexes(const TableDef& def)
{
    releaseAllStatements();
    Transaction tx(*this);
    const TableDef* have = definition(def.name);
    if (!have)
        throw DbError(DbError::NoSuchTable, QStringLiteral("Tabulka %1 neexistuje.").arg(def.name));
    const QString actual = have->name;
    // Copied before the drops. Among them are indexes that are recorded but not stored, for which
    // DROP INDEX IF EXISTS does nothing.
    const QStringList names = indexNames(actual);
    for (const QString& n : names)
        exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(sqlIndexName(actual, n))));
    exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(primaryIndexName(actual))));
    forgetIndexRecords(actual, true);
    forgetSchema();
    tx.commit();
    // With the indexes and the records of the unstored ones gone, ensureTable() finds them missing
    // and makes each one the definition asks for.
    ensureTable(def);
}

void Database::dropTable(const QString& table)
{
    const QString actual = actualTableName(table);
    if (actual.isEmpty())
        return;
    releaseAllStatements();
    exec(QStringLiteral("DROP TABLE %1").arg(quoted(actual)));
    // Dropping a table neither calls the update hook for its rows nor counts them as changes, so
    // the listener would not hear of it without this.
    noteWrite(actual.toStdString());
    // All records go, those of stored indexes too; a new table of the same name would otherwise
    // read its indexes with the old field numbers.
    forgetIndexRecords(actual, false);
    forgetSchema();
    touchAll();
}

void Database::emptyTable(const QString& table)
{
    const QString actual = actualTableName(table);
    if (actual.isEmpty())
        throw DbError(DbError::NoSuchTable, QStringLiteral("Tabulka %1 neexistuje.").arg(table));
    // SQLite may empty a whole table at once without calling the update hook for each row, so the
    // table's name is passed along for run() to report.
    run(QStringLiteral("DELETE FROM %1").arg(quoted(actual)), {}, actual);
    touch(actual);
}

void Database::copyTable(const QString& from, const QString& to) { copyTableFrom(*this, from, to); }

void Database::copyTableFrom(Database& source, const QString& from, const QString& to)
{
    const TableDef* src = source.definition(from);
    if (!src)
        throw DbError(DbError::NoSuchTable, QStringLiteral("Tabulka %1 neexistuje.").arg(from));
    TableDef def = *src;  // schema changes below forget the remembered definitions
    const QString sourceName = src->name;
    def.name = to;
    QStringList cols;
    for (const ColumnDef& c : def.columns)
        cols << quoted(c.name);
    const QString list = cols.join(QStringLiteral(", "));
    // Two objects can have the same file open, so the paths are compared as well. The copy is then
    // one statement on this connection, and no second one has to read the file.
    const bool same = &source == this
        || QFileInfo(source.filePath()).canonicalFilePath() == QFileInfo(filePath()).canonicalFilePath();
    // Copying a table onto itself would drop the source before it is read.
    if (same && sourceName.compare(to, Qt::CaseInsensitive) == 0)
        return;
    Transaction tx(*this);
    // A target that exists already is replaced whole, together with its columns and indexes.
    dropTable(to);
    ensureTable(def);
    if (same)
        exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(quoted(to), list, quoted(sourceName)));
    else
        copyRowsFrom(source, sourceName, to, def.columns);
    tx.commit();
    touch(to);
}

// Rows of another database are read through its own connection and written here with one
// prepared statement, so the copy also runs inside a caller's transaction.
void Database::copyRowsFrom(Database& source, const QString& sourceName, const QString& to,
                            const QList<ColumnDef>& columns)
{
    QStringList cols;
    QStringList ph;
    for (const ColumnDef& c : columns) {
        cols << quoted(c.name);
        ph << QStringLiteral("?");
    }
    const QString list = cols.join(QStringLiteral(", "));
    sqlite3_stmt* write = prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(quoted(to), list, ph.join(QStringLiteral(", "))));
    const QString readSql = QStringLiteral("SELECT %1 FROM %2").arg(list, quoted(sourceName));
    // Prepared outside the source's cache, so this method has to finalize it on each way out.
    sqlite3_stmt* read = nullptr;
    const QByteArray u = readSql.toUtf8();
    const int rc = sqlite3_prepare_v2(source.handle(), u.constData(), static_cast<int>(u.size()), &read, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(read);
        source.throwError(readSql, rc);
    }
    const int n = static_cast<int>(columns.size());
    try {
        while (source.stepRow(read, sourceName)) {
            for (int i = 0; i < n; ++i)
                sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
            stepRow(write, to);
            sqlite3_reset(write);
        }
    } catch (...) {
        // The read statement would otherwise stay open on the source and hold its read lock.
        sqlite3_finalize(read);
        throw;
    }
    sqlite3_finalize(read);
}

// --- transactions --------------------------------------------------------------

void Database::begin()
{
    // A deferred transaction that reads first and writes later fails at once when another
    // connection writes meanwhile; IMMEDIATE waits for the lock (the busy timeout) up front.
    beginAs(QStringLiteral("BEGIN IMMEDIATE"));
}

void Database::beginRead()
{
    // Takes no write lock, so reading in it does not keep other connections from writing. Inside
    // an open transaction it makes a savepoint, exactly as begin() does.
    beginAs(QStringLiteral("BEGIN DEFERRED"));
}

void Database::beginAs(const QString& outer)
{
    // At depth 0 the outer statement runs, at depth 1 SAVEPOINT sp1 and at depth 2 SAVEPOINT sp2.
    // commit() and rollback() lower the depth first and thus arrive at the same number.
    const QString sql = txDepth_ == 0 ? outer : QStringLiteral("SAVEPOINT sp%1").arg(txDepth_);
    // Not through exec(): SQLite counts BEGIN IMMEDIATE as a write, yet no table changes.
    sqlite3_stmt* st = prepare(sql);
    while (stepRow(st, sql)) {
    }
    sqlite3_reset(st);
    // Raised after the statement has succeeded: a BEGIN that failed on a busy file leaves the
    // depth as it was, and no commit or rollback is owed.
    ++txDepth_;
}

void Database::commit()
{
    if (txDepth_ <= 0)
        return;
    --txDepth_;
    // No checkpoint here: SQLite's own one keeps the log short, and a copy that needs the main
    // file complete calls flush() first (backups go through the online backup).
    if (txDepth_ > 0) {
        exec(QStringLiteral("RELEASE sp%1").arg(txDepth_));
        return;
    }
    try {
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // The depth is 0 already, yet SQLite may still hold the transaction open after a failed
        // COMMIT; the next begin() would then fail.
        afterOuterRollback();
        throw;
    }
}

void Database::rollback()
{
    if (txDepth_ <= 0)
        return;
    // Before the rollback and not after: the cursors find out the ids of their rows while those
    // rows still exist.
    settleRowIds();
    --txDepth_;
    if (txDepth_ == 0) {
        exec(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the changes but leaves the savepoint itself open; the RELEASE after
        // it takes it off the stack.
        exec(QStringLiteral("ROLLBACK TO sp%1").arg(txDepth_));
        exec(QStringLiteral("RELEASE sp%1").arg(txDepth_));
    }
    rolledBack();
}

void Database::rolledBack()
{
    // The rollback may have undone tables, columns and indexes too, so definitions read inside the
    // transaction no longer fit the file.
    forgetSchema();
    touchAll();
    // Cursors standing on rows the rollback took away must not post into them.
    for (Table* t : std::vector<Table*>(cursors_.begin(), cursors_.end()))
        t->afterRollback();
}

// An outer commit that failed (a full disk, a damaged file) leaves nothing half-done: what
// SQLite still holds open is rolled back, and the cursors learn it.
void Database::afterOuterRollback()
{
    txDepth_ = 0;
    // After some errors SQLite has rolled back by itself. Autocommit being on shows that no
    // transaction is left, and a second ROLLBACK would be an error.
    if (db_ && !sqlite3_get_autocommit(db_)) {
        settleRowIds();
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    rolledBack();
}

void Database::checkpoint()
{
    // PASSIVE moves what it can from the log into the main file without waiting for readers or
    // writers, so part of the log may remain.
    if (db_)
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void Database::flush()
{
    if (!db_)
        return;
    if (txDepth_ > 0) {
        // Commit what is open and carry on inside fresh transactions of the same depth.
        const int depth = txDepth_;
        try {
            exec(QStringLiteral("COMMIT"));
        } catch (...) {
            afterOuterRollback();
            throw;
        }
        txDepth_ = 0;
        // With a depth of 3 the COMMIT ends all three levels, and the loop makes BEGIN IMMEDIATE,
        // sp1 and sp2 again. A later rollback by the caller undoes just what was written after
        // this point.
        for (int i = 0; i < depth; ++i)
            begin();
    }
    checkpoint();
}

void Database::backupTo(const QString& path)
{
    if (!db_)
        throw DbError(DbError::NotOpen, QStringLiteral("Databáze není otevřena."));
    const QString shown = QDir::toNativeSeparators(path);
    const QString folder = QFileInfo(path).absolutePath();
    const QString failed = QStringLiteral("Zálohu do %1 se nepodařilo vytvořit: ").arg(shown);
    // The copy is as large as the database: a disk without that much room is told before a
    // byte is written.
    const qint64 needed = scalar(QStringLiteral("PRAGMA page_count")).toLongLong()
                        * scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    const QStorageInfo disk(folder);
    // The message asks for the part that is missing, not for the size of the whole copy.
    if (disk.isValid() && disk.bytesAvailable() < needed)
        throw DbError(DbError::Full, failed + diskFullMessage(folder, needed - disk.bytesAvailable()));
    // Removed after the test for room, so a refusal there leaves an earlier copy in place.
    QFile::remove(path);
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString cause;
    if (rc == SQLITE_OK) {
        // The copy's indexes are checked in the layer's order.
        registerCzechFunctions(dest);
        registerTextFunctions(dest);
        sqlite3_backup* b = sqlite3_backup_init(dest, "main", db_, "main");
        // -1 copies all pages in one step, and SQLITE_DONE is the one good result. When the backup
        // could not even start, the reason is kept in the destination connection.
        rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(dest);
        if (b && sqlite3_backup_finish(b) != SQLITE_OK && rc == SQLITE_DONE)
            rc = sqlite3_errcode(dest);
    }
    QString damage;
    if (rc == SQLITE_DONE) {
        // The pages are copied as they are: a copy that fails the check has a damaged source.
        int checkRc = SQLITE_OK;
        damage = quickCheckOf(dest, checkRc).join(QLatin1Char('\n'));
        // A check that did not finish is no proof of a good copy, so this counts as a failure as
        // well.
        if (damage.isEmpty() && checkRc != SQLITE_DONE)
            cause = QString::fromUtf8(sqlite3_errmsg(dest));
    } else {
        cause = QString::fromUtf8(dest ? sqlite3_errmsg(dest) : sqlite3_errstr(rc));
    }
    sqlite3_close(dest);
    if (rc == SQLITE_DONE && damage.isEmpty() && cause.isEmpty())
        return;
    // A file that is incomplete or failed its check must not be taken for a backup later.
    QFile::remove(path);
    qWarning("Backup %s: %s", qUtf8Printable(path), qUtf8Printable(damage + cause));
    if ((rc & 0xff) == SQLITE_FULL)
        throw DbError(DbError::Full, failed + diskFullMessage(folder, needed));
    if (!damage.isEmpty() || (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB) {
        // The copy has the same pages as its source, so damage found in it marks this database and
        // stops further writes to it.
        markDamaged(damage.isEmpty() ? cause : damage);
        throw DbError(DbError::NotADatabase, failed + QStringLiteral("databáze %1 je poškozena (%2).")
                                                          .arg(QDir::toNativeSeparators(filePath()), damage.isEmpty() ? cause : damage));
    }
    throw DbError(DbError::General, failed + cause);
}

void Database::copyPagesFrom(Database& source)
{
    if (!db_ || !source.db_)
        throw DbError(DbError::NotOpen, QStringLiteral("Databáze není otevřena."));
    if (txDepth_ > 0)
        throw DbError(DbError::General, QStringLiteral("Databázi nelze nahradit uvnitř transakce."));
    // No statement of this connection may hold the file while its pages are replaced.
    releaseAllStatements();
    // The cached statements are reset and not finalized: SQLite compiles them again by itself when
    // the schema has changed under them.
    for (sqlite3_stmt* st : std::as_const(stmtCache_))
        sqlite3_reset(st);
    sqlite3_backup* b = sqlite3_backup_init(db_, "main", source.db_, "main");
    int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(db_);
    if (b && sqlite3_backup_finish(b) != SQLITE_OK && rc == SQLITE_DONE)
        rc = sqlite3_errcode(db_);
    // Done before the result is looked at, so definitions, cursors and listeners start afresh on
    // failure as well. The "*" stands for all tables, as the pages were replaced without the
    // update hook.
    forgetSchema();
    touchAll();
    noteWrite("*");
    if (rc != SQLITE_DONE)
        throwError(QStringLiteral("backup"), rc);
}

// --- committed writes ------------------------------------------------------------

void Database::watchWrites(std::function<void(const QStringList&)> committed)
{
    onCommittedWrites_ = std::move(committed);
    // What was written before the listener came is not reported to it.
    pendingWrites_.clear();
    installWriteHooks();
}

void Database::unwatchWrites()
{
    onCommittedWrites_ = nullptr;
    pendingWrites_.clear();
    if (db_) {
        // The commit hook stays, since it also keeps a damaged file from being written.
        sqlite3_update_hook(db_, nullptr, nullptr);
        sqlite3_rollback_hook(db_, nullptr, nullptr);
    }
}

void Database::installWriteHooks()
{
    // Without a listener the hooks are not installed, and rows are written without a call for
    // each. openFile() and watchWrites() both come here, so it does not matter which happens
    // first.
    if (!db_ || !onCommittedWrites_)
        return;
    sqlite3_update_hook(
        db_, [](void* self, int, const char*, const char* table, sqlite3_int64) { static_cast<Database*>(self)->rowWritten(table); },
        this);
    // SQLite calls this for a whole transaction and not for ROLLBACK TO a savepoint, so the list
    // may still name a table whose changes were undone inside.
    sqlite3_rollback_hook(db_, [](void* self) { static_cast<Database*>(self)->pendingWrites_.clear(); }, this);
}

// Called for every row: a bulk write costs a comparison with the few tables the transaction
// wrote so far, and nothing is allocated after a table's first row.
void Database::rowWritten(const char* table)
{
    // Counted for every row, even when the table is already listed: noteUnreportedWrites() sees
    // from this number whether the hook ran at all.
    ++writeReports_;
    if (!pendingWrites_.empty() && pendingWrites_.back() == table)
        return;
    for (const std::string& t : pendingWrites_)
        if (t == table)
            return;
    pendingWrites_.emplace_back(table);
}

void Database::noteWrite(const std::string& table)
{
    if (!onCommittedWrites_)
        return;
    if (std::find(pendingWrites_.begin(), pendingWrites_.end(), table) == pendingWrites_.end())
        pendingWrites_.push_back(table);
    // Outside a transaction the statement has committed already.
    if (db_ && sqlite3_get_autocommit(db_))
        handOverWrites();
}

void Database::handOverWrites()
{
    if (pendingWrites_.empty() || !onCommittedWrites_)
        return;
    QStringList tables;
    for (const std::string& t : pendingWrites_)
        tables << QString::fromStdString(t).toLower();
    // Emptied before the call, so that a write noted during it starts a new list. The names go out
    // in lower case, the form changeStamp() expects.
    pendingWrites_.clear();
    onCommittedWrites_(tables);
}

Database::WriteMark Database::writeMark() const
{
    return {writeReports_, db_ ? static_cast<long long>(sqlite3_total_changes64(db_)) : 0};
}

void Database::noteUnreportedWrites(const WriteMark& before, const QString& table)
{
    // When 300 rows go at once, the total moves from 100 to 400 while the number of reports stands
    // still, and the table is noted by hand. If the hook reported even one row, it has named the
    // table itself.
    if (onCommittedWrites_ && db_ && writeReports_ == before.reports
        && static_cast<long long>(sqlite3_total_changes64(db_)) != before.total)
        noteWrite(table.toStdString());
}

// --- change counters -------------------------------------------------------------

quint64 Database::changeStamp(const QString& tableLower) const
{
    const auto it = stamps_.find(tableLower);
    // The sum grows with a change to the table and with one that may concern any table: 2 + 5 is
    // 7, and either touch() or touchAll() makes it 8. A reader compares it with the stamp it
    // remembered.
    return (it == stamps_.end() ? 0 : it->second) + globalStamp_;
}

void Database::touch(const QString& table) { ++stamps_[table.toLower()]; }

void Database::touchAll() { ++globalStamp_; }

// The set does not own its cursors. One that goes away has to be taken out first, since close()
// and rolledBack() call each cursor in it.
void Database::registerCursor(Table* t) { cursors_.insert(t); }

void Database::unregisterCursor(Table* t) { cursors_.erase(t); }

void Database::watchRowId(Table* t)
{
    if (!db_ || std::find(idWatch_.begin(), idWatch_.end(), t) != idWatch_.end())
        return;
    // The hook is installed with the first watching cursor and serves all of them; it runs before
    // a row changes.
    if (idWatch_.empty())
        sqlite3_preupdate_hook(
            db_,
            [](void* self, sqlite3* h, int op, const char*, const char* table, sqlite3_int64 id, sqlite3_int64) {
                // An insert cannot take away or renumber a row a cursor stands on, so it is passed
                // over.
                if (op != SQLITE_INSERT)
                    for (Table* t : static_cast<Database*>(self)->idWatch_)
                        t->rowChanging(h, table, id);
            },
            this);
    idWatch_.push_back(t);
}

void Database::unwatchRowId(Table* t)
{
    auto it = std::find(idWatch_.begin(), idWatch_.end(), t);
    if (it == idWatch_.end())
        return;
    idWatch_.erase(it);
    // Without the hook SQLite empties a whole table at once.
    if (idWatch_.empty() && db_)
        sqlite3_preupdate_hook(db_, nullptr, nullptr);
}

void Database::settleRowIds()
{
    // Walks a copy, because a cursor whose id has become known may take itself off the list during
    // the loop.
    for (Table* t : std::vector<Table*>(idWatch_)) {
        try {
            t->rowId();
        } catch (const DbError&) {
            // The row stays unknown: the rollback then reports it gone to its cursor.
        }
    }
}

}  // namespace zdb
