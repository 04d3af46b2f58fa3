#pragma once
#include "Error.h"
#include "Schema.h"
#include "Value.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zdb {

class Table;

// One SQLite database per alias folder: `<folder>/zondal.sqlite`.
class Database {
public:
    static constexpr const char* FileName = "zondal.sqlite";
    // 'ZOND': marks a database made by this program, to tell a foreign SQLite file apart.
    static constexpr int ApplicationId = 0x5A4F4E44;
    // The hidden row id of tables without an autoincrement column; local SQL never shows it.
    static constexpr const char* HiddenRowId = "zrowid";
    static bool isHiddenRowId(const QString& column);

    Database();
    explicit Database(const QString& folder);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating the folder's database when missing). A file that is not a database
    // raises DbError::NotADatabase naming the file, and is left untouched.
    void open(const QString& folder);
    void open() { open(folder_); }
    void close();
    bool isOpen() const { return db_ != nullptr; }
    QString folder() const { return folder_; }
    QString filePath() const;
    sqlite3* handle() const { return db_; }

    // Tables and columns, matched ignoring case.
    bool tableExists(const QString& table) const;
    QString actualTableName(const QString& table) const;  // empty when missing
    QStringList tableNames() const;
    QList<ColumnDef> columns(const QString& table) const; // as stored (declared types)
    bool indexExists(const QString& table, const QString& index) const;
    QStringList indexNames(const QString& table) const;   // named secondary indexes

    // Schema as data. ensureTable creates a missing table, adds missing columns, and creates
    // missing indexes; it never drops anything. The definition is remembered for the table.
    void ensureTable(const TableDef& def);
    void createIndex(const QString& table, const IndexDef& index);  // replaces one of the same name
    void dropIndex(const QString& table, const QString& index);
    // True when the file still stores an index of the definition that the row id holds (one on
    // the autoincrement column alone) or that orders as the primary index: ensureTable drops it.
    bool redundantIndexStored(const TableDef& def) const;
    // A stamp kept in the file beside the schema version it was written at (SQLite raises that
    // version with every CREATE, DROP and ALTER). It holds while nothing changed the schema
    // since, so a caller that checked the schema against what the stamp names needs not again.
    // Writing is best effort: a file that cannot take it is only checked again next time.
    bool schemaStampHolds(const QByteArray& stamp) const;
    void writeSchemaStamp(const QByteArray& stamp);
    // Raise when ensureTable lays out the same definition otherwise, so stamps written under
    // the old rules stop holding.
    static constexpr int SchemaRules = 1;
    void rebuildIndexes(const TableDef& def);  // drops and recreates primary and secondary keys
    void dropTable(const QString& table);
    void emptyTable(const QString& table);
    void copyTable(const QString& from, const QString& to);  // structure, indexes and rows
    // The same from a table of another database (or this one); the target is replaced.
    void copyTableFrom(Database& source, const QString& from, const QString& to);
    const TableDef* definition(const QString& table) const;  // the remembered or read definition

    // Steps a statement: true on a row, false when done; anything else resets the statement
    // and raises DbError, so a busy or damaged file never reads as "no rows".
    bool stepRow(sqlite3_stmt* st, const QString& context) const;
    // Compares two UTF-8 texts as the CZ / CZNOCASE collations of the SQL do.
    int compareText(const std::string& a, const std::string& b, bool caseInsensitive) const;

    // Runs one statement with bound parameters; returns the number of changed rows.
    // A text holding more than one statement is refused.
    int exec(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or an invalid QVariant.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // How long a statement waits for another connection's lock before it fails as busy, in
    // milliseconds. Connections take the default when they open (5 s; tests set it short).
    static void setDefaultBusyTimeout(int ms);
    static int defaultBusyTimeout();
    void setBusyTimeout(int ms);
    int busyTimeout() const { return busyTimeout_; }

    // A damaged file: SQLite's "malformed" or "corrupt" met by any statement, or a quick check
    // that fails, marks the database damaged. From then on nothing is written to it (writes
    // raise DbError::NotADatabase, nothing is committed). `onDamaged` is called once per
    // connection, when the damage is first noticed.
    bool damaged() const { return !damage_.isEmpty(); }
    QString damage() const { return damage_; }
    std::function<void(const QString& file, const QString& detail)> onDamaged;
    // SQLite's quick check of the whole file: empty when sound, else its first findings (and
    // the database is marked damaged).
    QString quickCheck();

    // Transactions nest through savepoints. The outer one takes the write lock at once, so a
    // writer of another connection is waited for (the busy timeout) instead of failing later.
    void begin();
    // A transaction that only reads: one snapshot for all its statements, and no write lock, so
    // other connections may write meanwhile. Nested inside another, it is a savepoint as begin().
    void beginRead();
    void commit();
    void rollback();
    bool inTransaction() const { return txDepth_ > 0; }
    // Makes everything written so far durable (commits an open outer transaction's work so far)
    // and copies the write-ahead log into the main file as far as readers allow.
    void flush();
    void checkpoint();

    // Online backup of the whole database into a file, which then passes the quick check;
    // the error names the cause (a full disk, a damaged source...).
    void backupTo(const QString& filePath);
    // The other way round: this database's content replaced by a page copy of `source` (of the
    // same page size), on the same connection. Not inside a transaction; cursors read anew.
    void copyPagesFrom(Database& source);

    // Committed writes, for whoever announces them: the tables (lower-cased) whose rows an
    // INSERT, UPDATE or DELETE of this connection changed, gathered per transaction and handed
    // to `committed` when it commits; a rollback drops them. "*" stands for rows of a table a
    // statement did not report one by one (a whole table emptied by local SQL, pages copied
    // in). `committed` is called from inside the commit: it may only take note, never use the
    // connection. The watch outlives a reopening.
    void watchWrites(std::function<void(const QStringList& tables)> committed);
    void unwatchWrites();
    // Around a statement that may change rows SQLite does not report one by one: the mark
    // before it, then the table (or "*") noted when it changed rows none were reported of.
    struct WriteMark {
        quint64 reports = 0;
        long long total = 0;
    };
    WriteMark writeMark() const;
    void noteUnreportedWrites(const WriteMark& before, const QString& table = QStringLiteral("*"));

    // Change counters: every write through the layer bumps its table's counter,
    // so cursors know when to fetch again.
    quint64 changeStamp(const QString& tableLower) const;
    void touch(const QString& table);
    // The counter of one table, for cursors that bump or read it on every row.
    quint64& stampSlot(const QString& tableLower) { return stamps_[tableLower]; }
    quint64 globalStamp() const { return globalStamp_; }
    void touchAll();
    quint64 schemaStamp() const { return schemaStamp_; }

    // Prepared statements are cached by text.
    sqlite3_stmt* prepare(const QString& sql);
    // The same with the bindings of a cached statement kept (its reset alone): for a caller that
    // binds every parameter anew, where clearing a statement of many parameters costs.
    sqlite3_stmt* prepareToRebind(const QString& sql);
    [[noreturn]] void throwError(const QString& context, int rc = 0) const;

    // Name of the SQLite index that holds a table's named index.
    static QString sqlIndexName(const QString& table, const QString& index);
    static QString primaryIndexName(const QString& table);
    static QString quoted(const QString& identifier);
    // Primary fields not among `fields`: the order of rows with equal secondary keys.
    static QStringList tieBreakFields(const TableDef& def, const QStringList& fields);

    // Open cursors, so that schema changes can release their statements first.
    void registerCursor(Table* t);
    void unregisterCursor(Table* t);
    // Cursors standing on a row read without its row id, found by its key when needed: a write
    // about to change such a row tells the cursor its id first (the key may then name another
    // row). A rollback, which no hook reports, has them find their ids before it.
    void watchRowId(Table* t);
    void unwatchRowId(Table* t);
    void releaseAllStatements();
    // Batch blocks of closed cursors, for the next cursors: short-lived cursors would otherwise
    // take fresh memory for every walk.
    std::vector<std::vector<BatchCell>>& spareBlocks() { return spareBlocks_; }
    // Statements of closed cursors, kept for the next cursor that runs the same text (short-lived
    // cursors would otherwise prepare their walks anew each time). Each is used by one cursor.
    sqlite3_stmt* takeSpareStatement(const QString& sql);
    void giveSpareStatement(const QString& sql, sqlite3_stmt* st);
    // Called after DDL run as plain SQL: cached definitions are read again.
    void schemaChanged() { forgetSchema(); }

    // Local SQL as translated for this connection, kept by its text until the schema changes,
    // with the columns a SELECT of it returns once they were read: a query reopened (a summary
    // refreshed, a grid's query run again) is neither translated nor typed anew.
    struct Translation {
        struct Column {
            QString name;
            int index = 0;  // in the statement's result
            FieldType type = FieldType::Number;
            int size = 0;
            bool declared = false;  // false: an expression, typed by its values
        };
        QString text;
        std::vector<Column> columns;
        bool columnsKnown = false;
    };
    Translation* keptTranslation(const QString& localSql);
    // Kept once the translated text has compiled, so that a text naming what does not exist yet
    // is translated again.
    Translation& keepTranslation(const QString& localSql, const QString& text);

private:
    void configure(bool stamped);
    void markDamaged(const QString& detail) const;
    QString fullMessage() const;
    void afterOuterRollback();
    void rolledBack();
    void openFile(const QString& path);
    void rebuildWithRowId(const TableDef& def, const TableDef& have);
    void createSizeTriggers(const QString& actual, const TableDef& def);
    void forgetIndexRecords(const QString& table, bool rowIdOnly);
    void copyRowsFrom(Database& source, const QString& sourceName, const QString& to,
                      const QList<ColumnDef>& columns);
    void registerFunctions();
    void forgetSchema();
    TableDef readDefinition(const QString& actualName) const;
    void createIndexSql(const QString& table, const QString& sqlName, const QStringList& fields,
                        bool caseInsensitive, bool descending, bool unique);

    sqlite3* db_ = nullptr;
    void* collators_ = nullptr;  // owned by the connection's CZ collation
    QString folder_;
    int txDepth_ = 0;
    void beginAs(const QString& outer);
    int busyTimeout_ = 5000;
    mutable QString damage_;
    quint64 schemaStamp_ = 1;
    quint64 globalStamp_ = 0;
    std::unordered_map<QString, quint64> stamps_;  // nodes stay put, so slots may be kept
    QHash<QString, sqlite3_stmt*> stmtCache_;
    QMultiHash<QString, sqlite3_stmt*> spareStmts_;
    void dropSpareStatements();
    mutable QHash<QString, std::shared_ptr<TableDef>> defs_;
    std::unordered_map<QString, Translation> translations_;  // nodes stay put while kept
    quint64 translationsStamp_ = 0;                          // the schema they were made under
    std::set<Table*> cursors_;
    std::vector<Table*> idWatch_;
    void settleRowIds();
    std::vector<std::vector<BatchCell>> spareBlocks_;
    std::function<void(const QStringList&)> onCommittedWrites_;
    std::vector<std::string> pendingWrites_;  // tables written in the open transaction, as SQLite names them
    quint64 writeReports_ = 0;                // rows the update hook reported
    void installWriteHooks();
    void rowWritten(const char* table);
    void noteWrite(const std::string& table);
    void handOverWrites();
    int run(const QString& sql, const QVariantList& params, const QString& unreported);
};

// Scoped transaction: rolls back unless committed.
class Transaction {
public:
    enum Kind { Write, Read };
    explicit Transaction(Database& db, Kind kind = Write) : db_(db)
    {
        if (kind == Read)
            db_.beginRead();
        else
            db_.begin();
    }
    ~Transaction() { if (!done_) { try { db_.rollback(); } catch (...) {} } }
    void commit() { db_.commit(); done_ = true; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
private:
    Database& db_;
    bool done_ = false;
};

// Resets a prepared statement when the scope ends, however it ends: a cached statement never
// stays in the middle of its steps for its next user.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* st) : st_(st) {}
    ~StatementReset();
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;
private:
    sqlite3_stmt* st_;
};

// The user's words for a disk (or a database file of limited size) that is full: the folder,
// the free space and the space `neededBytes` still needed.
QString diskFullMessage(const QString& folder, qint64 neededBytes);

}  // namespace zdb
