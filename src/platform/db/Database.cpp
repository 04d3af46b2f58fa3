#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

namespace zdb {

namespace {

// 'ZOND': marks a database made by this program, to tell a foreign SQLite file apart.
constexpr int ApplicationId = 0x5A4F4E44;

// Czech order through ICU. CZ is case-sensitive (identical texts only compare equal),
// CZNOCASE ignores case but not diacritics.
struct Collators {
    UCollator* cs = nullptr;
    UCollator* ci = nullptr;
    Collators()
    {
        UErrorCode e = U_ZERO_ERROR;
        cs = ucol_open("cs", &e);
        e = U_ZERO_ERROR;
        ci = ucol_open("cs", &e);
        if (ci) {
            e = U_ZERO_ERROR;
            ucol_setStrength(ci, UCOL_SECONDARY);
        }
    }
    ~Collators()
    {
        if (cs) ucol_close(cs);
        if (ci) ucol_close(ci);
    }
};

int compareBytes(int n1, const void* s1, int n2, const void* s2)
{
    const int r = memcmp(s1, s2, static_cast<size_t>(std::min(n1, n2)));
    return r != 0 ? r : n1 - n2;
}

int collate(UCollator* c, int n1, const void* s1, int n2, const void* s2)
{
    UErrorCode e = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(c, static_cast<const char*>(s1), n1,
                                                static_cast<const char*>(s2), n2, &e);
    if (U_FAILURE(e))
        return compareBytes(n1, s1, n2, s2);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

int collateCs(void* p, int n1, const void* s1, int n2, const void* s2)
{
    const int r = collate(static_cast<Collators*>(p)->cs, n1, s1, n2, s2);
    return r != 0 ? r : compareBytes(n1, s1, n2, s2);
}

int collateCi(void* p, int n1, const void* s1, int n2, const void* s2)
{
    return collate(static_cast<Collators*>(p)->ci, n1, s1, n2, s2);
}

void destroyCollators(void* p) { delete static_cast<Collators*>(p); }

// LOWER and UPPER over the whole of Unicode (SQLite's own only know ASCII).
void caseFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    const QString s = QString::fromUtf8(p, n);
    const bool upper = sqlite3_user_data(ctx) != nullptr;
    const QByteArray r = (upper ? s.toUpper() : s.toLower()).toUtf8();
    sqlite3_result_text(ctx, r.constData(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

QString lowerName(const QString& s) { return s.toLower(); }

}  // namespace

Database::Database() = default;

Database::Database(const QString& folder) { open(folder); }

Database::~Database()
{
    try {
        close();
    } catch (...) {
    }
}

QString Database::filePath() const
{
    return QDir(folder_).filePath(QString::fromLatin1(FileName));
}

QString Database::quoted(const QString& id)
{
    QString s = id;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString Database::sqlIndexName(const QString& table, const QString& index)
{
    return table.toLower() + QLatin1Char('$') + index;
}

QString Database::primaryIndexName(const QString& table) { return sqlIndexName(table, QStringLiteral("PK")); }

void Database::open(const QString& folder)
{
    close();
    folder_ = folder;
    const QString path = filePath();
    QDir().mkpath(folder);
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &h,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString();
        sqlite3_close(h);
        throw DbError(DbError::CannotOpen,
                      QStringLiteral("Databázi %1 nelze otevřít: %2").arg(QDir::toNativeSeparators(path), msg));
    }
    db_ = h;
    sqlite3_busy_timeout(db_, 5000);
    // Nothing is written before the file is known to be ours or new.
    sqlite3_stmt* st = nullptr;
    int vrc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
    int tables = 0;
    if (vrc == SQLITE_OK) {
        vrc = sqlite3_step(st);
        if (vrc == SQLITE_ROW) {
            tables = sqlite3_column_int(st, 0);
            vrc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    int appId = 0;
    if (vrc == SQLITE_OK) {
        st = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            appId = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    if (vrc != SQLITE_OK || (tables > 0 && appId != ApplicationId)) {
        const QString why = vrc == SQLITE_OK ? QStringLiteral("patří jinému programu")
                                             : QString::fromUtf8(sqlite3_errstr(vrc));
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError(DbError::NotADatabase,
                      QStringLiteral("Soubor %1 není databáze programu Zondal nebo je poškozen (%2).")
                          .arg(QDir::toNativeSeparators(path), why));
    }
    configure();
    registerFunctions();
}

void Database::configure()
{
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    exec(QStringLiteral("PRAGMA application_id=%1").arg(ApplicationId));
    exec(QStringLiteral("PRAGMA cache_size=-32768"));
    exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS zondal_autoinc(tbl TEXT NOT NULL, col TEXT NOT NULL, "
                        "last INTEGER NOT NULL, PRIMARY KEY(tbl, col))"));
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS zondal_index(idx TEXT PRIMARY KEY COLLATE NOCASE, "
                        "fields INTEGER NOT NULL)"));
}

void Database::registerFunctions()
{
    auto* coll = new Collators;
    sqlite3_create_collation_v2(db_, "CZ", SQLITE_UTF8, coll, collateCs, destroyCollators);
    sqlite3_create_collation_v2(db_, "CZNOCASE", SQLITE_UTF8, coll, collateCi, nullptr);
    sqlite3_create_function_v2(db_, "lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               caseFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db_, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               reinterpret_cast<void*>(1), caseFunction, nullptr, nullptr, nullptr);
}

void Database::close()
{
    if (!db_)
        return;
    for (Table* t : std::vector<Table*>(cursors_.begin(), cursors_.end()))
        t->releaseStatements();
    for (sqlite3_stmt* st : std::as_const(stmtCache_))
        sqlite3_finalize(st);
    stmtCache_.clear();
    if (txDepth_ > 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        txDepth_ = 0;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
    forgetSchema();
}

void Database::throwError(const QString& context, int rc) const
{
    const int code = rc ? rc : (db_ ? sqlite3_extended_errcode(db_) : SQLITE_ERROR);
    const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(code));
    if ((code & 0xff) == SQLITE_CONSTRAINT)
        throw DbError(DbError::KeyViolation, QStringLiteral("Key violation. (%1)").arg(context));
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
        throw DbError(DbError::Busy, QStringLiteral("Databáze je právě používána: %1 (%2)").arg(msg, context));
    if ((code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT)
        throw DbError(DbError::NotADatabase,
                      QStringLiteral("Soubor %1 je poškozen: %2").arg(QDir::toNativeSeparators(filePath()), msg));
    throw DbError(DbError::Sql, QStringLiteral("%1\n%2").arg(msg, context));
}

sqlite3_stmt* Database::prepare(const QString& sql)
{
    if (!db_)
        throw DbError(DbError::General, QStringLiteral("Databáze není otevřena."));
    auto it = stmtCache_.constFind(sql);
    if (it != stmtCache_.constEnd()) {
        sqlite3_reset(*it);
        sqlite3_clear_bindings(*it);
        return *it;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(db_, u.constData(), static_cast<int>(u.size()),
                                      SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK)
        throwError(sql, rc);
    if (!st)  // empty statement
        return nullptr;
    stmtCache_.insert(sql, st);
    return st;
}

namespace {
void bindAll(sqlite3_stmt* st, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i)
        Value::fromVariant(params[i]).bind(st, i + 1);
}
}  // namespace

int Database::exec(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* st = prepare(sql);
    if (!st)
        return 0;
    bindAll(st, params);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        throwError(sql, rc);
    if (!sqlite3_stmt_readonly(st))
        touchAll();
    return sqlite3_changes(db_);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* st = prepare(sql);
    if (!st)
        return QVariant();
    bindAll(st, params);
    const int rc = sqlite3_step(st);
    QVariant r;
    if (rc == SQLITE_ROW) {
        Value v;
        v.loadColumn(st, 0);
        r = v.toVariant();
    }
    sqlite3_reset(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throwError(sql, rc);
    return r;
}

// --- tables and columns ------------------------------------------------------

QString Database::actualTableName(const QString& table) const
{
    if (!db_)
        return QString();
    QString name = table;
    if (name.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive))
        name.chop(3);
    sqlite3_stmt* st = const_cast<Database*>(this)->prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"));
    Value::fromVariant(name).bind(st, 1);
    QString r;
    if (sqlite3_step(st) == SQLITE_ROW)
        r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_reset(st);
    return r;
}

bool Database::tableExists(const QString& table) const { return !actualTableName(table).isEmpty(); }

QStringList Database::tableNames() const
{
    QStringList r;
    sqlite3_stmt* st = const_cast<Database*>(this)->prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "AND name NOT IN ('zondal_autoinc', 'zondal_index') ORDER BY name"));
    while (sqlite3_step(st) == SQLITE_ROW)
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
    if (index.isEmpty())
        return !d->primaryKey.isEmpty();
    return d->index(index) != nullptr;
}

QStringList Database::indexNames(const QString& table) const
{
    QStringList r;
    if (const TableDef* d = definition(table))
        for (const IndexDef& i : d->indexes)
            r << i.name;
    return r;
}

void Database::forgetSchema()
{
    defs_.clear();
    ++schemaStamp_;
}

const TableDef* Database::definition(const QString& table) const
{
    const QString key = lowerName(table.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive)
                                      ? table.left(table.size() - 3) : table);
    auto it = defs_.constFind(key);
    if (it != defs_.constEnd())
        return it->get();
    const QString actual = actualTableName(table);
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
    sqlite3_stmt* st = self->prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
    Value::fromVariant(actual).bind(st, 1);
    while (sqlite3_step(st) == SQLITE_ROW)
        d.columns << parseDeclaredType(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
    sqlite3_reset(st);

    const QString prefix = actual.toLower() + QLatin1Char('$');
    st = self->prepare(QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?1) ORDER BY name"));
    Value::fromVariant(actual).bind(st, 1);
    struct Raw { QString name; bool unique; QString origin; };
    QList<Raw> raws;
    while (sqlite3_step(st) == SQLITE_ROW)
        raws << Raw{QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                    sqlite3_column_int(st, 1) != 0,
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)))};
    sqlite3_reset(st);

    sqlite3_stmt* xi = self->prepare(
        QStringLiteral("SELECT name, \"desc\", coll FROM pragma_index_xinfo(?1) WHERE key=1 ORDER BY seqno"));
    QStringList pkFromConstraint;
    for (const Raw& raw : raws) {
        IndexDef idx;
        idx.unique = raw.unique;
        Value::fromVariant(raw.name).bind(xi, 1);
        bool anyDesc = false;
        bool anyCi = false;
        while (sqlite3_step(xi) == SQLITE_ROW) {
            idx.fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(xi, 0)));
            anyDesc = anyDesc || sqlite3_column_int(xi, 1) != 0;
            anyCi = anyCi || QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(xi, 2)))
                                     .compare(QStringLiteral("CZNOCASE"), Qt::CaseInsensitive) == 0;
        }
        sqlite3_reset(xi);
        idx.descending = anyDesc;
        idx.caseInsensitive = anyCi;
        if (raw.name.compare(prefix + QStringLiteral("PK"), Qt::CaseInsensitive) == 0) {
            d.primaryKey = idx.fields;
        } else if (raw.origin == u"pk") {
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
        if (sqlite3_step(kf) == SQLITE_ROW) {
            const int n = sqlite3_column_int(kf, 0);
            if (n > 0 && n < idx.fields.size())
                idx.fields = idx.fields.mid(0, n);
        }
        sqlite3_reset(kf);
    }
    return d;
}

void Database::createIndexSql(const QString& table, const QString& sqlName, const QStringList& fields,
                              bool caseInsensitive, bool descending, bool unique)
{
    const TableDef* d = definition(table);
    if (!d)
        throw DbError(DbError::NoSuchTable, QStringLiteral("Tabulka %1 neexistuje.").arg(table));
    QStringList cols;
    auto add = [&](const QString& f, bool ci) {
        const ColumnDef* c = d->column(f);
        if (!c)
            throw DbError(DbError::NoSuchField,
                          QStringLiteral("Pole %1 v tabulce %2 neexistuje.").arg(f, table));
        QString e = quoted(c->name);
        if (isTextType(c->type))
            e += ci ? QStringLiteral(" COLLATE CZNOCASE") : QStringLiteral(" COLLATE CZ");
        if (descending)
            e += QStringLiteral(" DESC");
        cols << e;
    };
    for (const QString& f : fields)
        add(f, caseInsensitive);
    // Rows with equal keys of a secondary index follow the primary key, as in Paradox;
    // the primary fields are stored in the index so that walks need no sorting.
    if (!unique && sqlName != primaryIndexName(table))
        for (const QString& f : tieBreakFields(*d, fields))
            add(f, false);
    const QString actual = d->name;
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
    for (Table* t : std::vector<Table*>(cursors_.begin(), cursors_.end()))
        t->releaseStatements();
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
    const QString name = index.isEmpty() || index.compare(QStringLiteral("PRIMARY"), Qt::CaseInsensitive) == 0
                             ? primaryIndexName(table) : sqlIndexName(table, index);
    exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(name)));
    forgetSchema();
}

void Database::ensureTable(const TableDef& def)
{
    releaseAllStatements();
    Transaction tx(*this);
    QString actual = actualTableName(def.name);
    if (actual.isEmpty()) {
        QStringList cols;
        for (const ColumnDef& c : def.columns)
            cols << quoted(c.name) + QLatin1Char(' ') + declaredType(c.type, c.size);
        exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(def.name), cols.join(QStringLiteral(", "))));
        actual = def.name;
    } else {
        forgetSchema();
        const TableDef* have = definition(actual);
        for (const ColumnDef& c : def.columns)
            if (!have->column(c.name))
                exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                         .arg(quoted(actual), quoted(c.name), declaredType(c.type, c.size)));
    }
    forgetSchema();
    const TableDef* have = definition(actual);
    if (!def.primaryKey.isEmpty() && have->primaryKey.isEmpty())
        createIndexSql(actual, primaryIndexName(actual), def.primaryKey, false, false, true);
    for (const IndexDef& idx : def.indexes)
        if (!definition(actual)->index(idx.name))
            createIndexSql(actual, sqlIndexName(actual, idx.name), idx.fields, idx.caseInsensitive,
                           idx.descending, idx.unique);
    // An autoincrement column gets an index of its own so that the next value is found at once.
    for (const ColumnDef& c : def.columns)
        if (c.type == FieldType::AutoInc) {
            const TableDef* now = definition(actual);
            const bool leads = (!now->primaryKey.isEmpty()
                                && now->primaryKey.first().compare(c.name, Qt::CaseInsensitive) == 0);
            if (!leads)
                exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                         .arg(quoted(sqlIndexName(actual, QStringLiteral("AI_") + c.name)), quoted(actual),
                              quoted(c.name)));
        }
    tx.commit();
    forgetSchema();
}

void Database::rebuildIndexes(const TableDef& def)
{
    releaseAllStatements();
    Transaction tx(*this);
    const TableDef* have = definition(def.name);
    if (!have)
        throw DbError(DbError::NoSuchTable, QStringLiteral("Tabulka %1 neexistuje.").arg(def.name));
    const QString actual = have->name;
    const QStringList names = indexNames(actual);
    for (const QString& n : names)
        exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(sqlIndexName(actual, n))));
    exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(primaryIndexName(actual))));
    forgetSchema();
    tx.commit();
    ensureTable(def);
}

void Database::dropTable(const QString& table)
{
    const QString actual = actualTableName(table);
    if (actual.isEmpty())
        return;
    releaseAllStatements();
    exec(QStringLiteral("DROP TABLE %1").arg(quoted(actual)));
    exec(QStringLiteral("DELETE FROM zondal_autoinc WHERE tbl = ?1"), {actual.toLower()});
    forgetSchema();
    touchAll();
}

void Database::emptyTable(const QString& table)
{
    const QString actual = actualTableName(table);
    if (actual.isEmpty())
        throw DbError(DbError::NoSuchTable, QStringLiteral("Tabulka %1 neexistuje.").arg(table));
    exec(QStringLiteral("DELETE FROM %1").arg(quoted(actual)));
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
    const bool same = &source == this
        || QFileInfo(source.filePath()).canonicalFilePath() == QFileInfo(filePath()).canonicalFilePath();
    if (same && sourceName.compare(to, Qt::CaseInsensitive) == 0)
        return;
    if (!same)
        source.flush();
    Transaction tx(*this);
    dropTable(to);
    ensureTable(def);
    if (same) {
        exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(quoted(to), list, quoted(sourceName)));
    } else {
        tx.commit();  // ATTACH cannot run inside a transaction
        exec(QStringLiteral("ATTACH DATABASE ?1 AS zsrc"), {source.filePath()});
        try {
            exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM zsrc.%3").arg(quoted(to), list, quoted(sourceName)));
        } catch (...) {
            exec(QStringLiteral("DETACH DATABASE zsrc"));
            throw;
        }
        exec(QStringLiteral("DETACH DATABASE zsrc"));
        touch(to);
        return;
    }
    tx.commit();
    touch(to);
}

// --- transactions --------------------------------------------------------------

void Database::begin()
{
    exec(txDepth_ == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT sp%1").arg(txDepth_));
    ++txDepth_;
}

void Database::commit()
{
    if (txDepth_ <= 0)
        return;
    --txDepth_;
    exec(txDepth_ == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE sp%1").arg(txDepth_));
}

void Database::rollback()
{
    if (txDepth_ <= 0)
        return;
    --txDepth_;
    if (txDepth_ == 0) {
        exec(QStringLiteral("ROLLBACK"));
    } else {
        exec(QStringLiteral("ROLLBACK TO sp%1").arg(txDepth_));
        exec(QStringLiteral("RELEASE sp%1").arg(txDepth_));
    }
    forgetSchema();
    touchAll();
}

void Database::flush()
{
    if (!db_)
        return;
    if (txDepth_ > 0) {
        // Commit what is open and carry on inside fresh transactions of the same depth.
        const int depth = txDepth_;
        exec(QStringLiteral("COMMIT"));
        txDepth_ = 0;
        for (int i = 0; i < depth; ++i)
            begin();
    }
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void Database::backupTo(const QString& path)
{
    if (!db_)
        throw DbError(DbError::General, QStringLiteral("Databáze není otevřena."));
    QFile::remove(path);
    sqlite3* dest = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(dest);
        throw DbError(DbError::CannotOpen, QStringLiteral("Soubor %1 nelze vytvořit.").arg(QDir::toNativeSeparators(path)));
    }
    sqlite3_backup* b = sqlite3_backup_init(dest, "main", db_, "main");
    int rc = SQLITE_ERROR;
    if (b) {
        rc = sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
    }
    sqlite3_close(dest);
    if (rc != SQLITE_DONE)
        throw DbError(DbError::General, QStringLiteral("Zálohu do %1 se nepodařilo vytvořit.").arg(QDir::toNativeSeparators(path)));
}

// --- change counters -------------------------------------------------------------

quint64 Database::changeStamp(const QString& tableLower) const
{
    const auto it = stamps_.find(tableLower);
    return (it == stamps_.end() ? 0 : it->second) + globalStamp_;
}

void Database::touch(const QString& table) { ++stamps_[table.toLower()]; }

void Database::touchAll() { ++globalStamp_; }

void Database::registerCursor(Table* t) { cursors_.insert(t); }

void Database::unregisterCursor(Table* t) { cursors_.erase(t); }

}  // namespace zdb
