#pragma once
#include "Database.h"
#include "Field.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;

namespace zdb {

// A cursor over one table, with the behaviour of a BDE table component: a current index
// (by name or field list), searches on partial keys, inclusive ranges, walking, editing and
// events. Several cursors on one table are independent and see each other's changes.
//
// Rows are read in index order by keyset navigation, in batches: each batch is read from the
// current key on and its statement reset at once, so a cursor standing on a row holds no read
// transaction (other connections' rows are seen, the log can be checkpointed). A batch is
// dropped when the table was written since. Opening the cursor and setting or dropping its
// range put it on the first row when it is next looked at, so that a range set and walked
// from first() reads its first rows once.
//
// A walk reads only the fields asked for, and the row id or the index's own fields. Short
// batches read the row id; long steps on read the least that still identifies a row: nothing
// else where a unique key is among the fields asked for; else, where the order fields identify
// a row, those fields alone; else the row id alone. What a row was read without is looked up
// when a step past the batch, an edit, a delete, a bookmark, a refresh, a search from the row or
// a change of index needs it. A cursor that edits reads the key with every row from then on.
//
// While browsing, the current row of a walk is read where the batch holds it (numbers and texts
// in place); it is copied into the record only when something needs the record itself (an edit,
// a new record, a key, a batch read anew or dropped).
class Table {
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class ErrorAction { Fail, Abort, Retry };

    Table();
    explicit Table(Database* db, const QString& tableName = {});
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    void setDatabase(Database* db);
    Database* database() const { return db_; }
    // Switching the table of a component closes it first.
    void setTableName(const QString& name);
    QString tableName() const { return tableName_; }
    // The window (or module) that owns the component, for saving and closing a window's tables.
    void setOwner(QObject* owner) { owner_ = owner; }
    QObject* owner() const { return owner_; }

    // Index: a named secondary index, "" for the primary key (rowid order without one),
    // or a list of fields "A;B". Changing the index keeps the current row and drops the range.
    void setIndexName(const QString& name);  // the current index again changes nothing
    // Opens the cursor when closed, drops any range and selects the index: how a data method
    // takes over a shared cursor that earlier callers left anywhere.
    Table& use(const QString& index = QString());
    QString indexName() const { return indexName_; }
    void setIndexFieldNames(const QString& fields);
    QStringList indexFields() const;

    // Calculated fields are declared before open and filled by onCalcFields.
    void addCalculatedField(const QString& name, FieldType type, int size = 0);

    void open();
    void close();
    bool active() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    bool editing() const { return state_ == State::Edit || state_ == State::Insert; }

    // Walking.
    void first();
    void last();
    void next()
    {
        // The usual step of a walk: the next row of a batch nothing was written beside since.
        if (cur_ && batchDir_ == Dir::Forward && batchPos_ < batchLen_ && batchValid_ && !crackAfterEnd_
            && batchStamp_ == stampNow()) {
            takeFromBatch();
            bof_ = eof_ = false;
        } else {
            nextByReading();
        }
    }
    void prior();
    bool eof() const { settle(); return eof_; }
    bool bof() const { settle(); return bof_; }
    bool isEmpty();
    int recordCount();             // rows within the range
    bool hasRow() const { settle(); return hasRow_; }
    qint64 rowId() const { settle(); identifyRow(); return rowid_; }
    bool gotoRowId(qint64 rowid);  // positions on that row; false when it is gone
    // Row ids of the rows within the range in index order, read by one statement: the keyset
    // of a grid over the cursor.
    std::vector<qint64> rowIds();
    // The table's change counter (with the database-wide one): moves on every write.
    quint64 changeStamp() const;
    void refresh();                // fetch the current row again

    // Searches on the current index; a key may name fewer fields than the index.
    bool findKey(const QVariantList& key);     // exact; not found leaves the cursor where it was
    void findNearest(const QVariantList& key); // first row at or after the key, or eof
    // First row in index order whose fields equal the values (fields "A;B").
    bool locate(const QString& fields, const QVariantList& values, bool caseInsensitive = false);

    // Ranges on the current index, both ends included.
    void setRange(const QVariantList& low, const QVariantList& high);
    void cancelRange();
    bool hasRange() const { return !rangeLow_.empty() || !rangeHigh_.empty(); }

    // A condition every row must meet besides the range (the original's Filter): SQL over the
    // table's columns with `?` for the values, which are bound. Empty: no filter.
    void setFilter(const QString& condition, const QVariantList& values = {});
    const QString& filter() const { return filterSql_; }

    // Editing.
    void append();
    void insert();
    void edit();
    bool post();   // false when an event vetoed it or onPostError aborted; raises other errors
    void cancel();
    void remove(); // the cursor then stands on the following row (or the new last row with eof)
    void emptyTable();
    // Writes the cached changes to disk without posting a pending edit.
    void flush();

    // Fields.
    Field& field(const QString& name);      // raises DbError::NoSuchField
    Field* findField(const QString& name);
    Field& operator[](const QString& name) { return field(name); }
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& fieldAt(int i) { return *fields_[i]; }
    QStringList fieldNames() const;

    // Finalizes the cursor's statements (before schema changes); the position is kept.
    void releaseStatements();
    // Called by the database after a rollback: the current row is read again, or the cursor
    // moves on when the row went with the rollback.
    void afterRollback();
    // Called by the database before a row of a table is updated or deleted: the current row,
    // read without its id, takes the id when it is that row.
    void rowChanging(sqlite3* h, const char* table, qint64 rowid);

    // Events. A handler vetoes a post or delete by throwing zdb::Abort.
    std::function<void(Table&)> onNewRecord;
    std::function<void(Table&)> beforePost;
    std::function<void(Table&)> afterPost;
    std::function<void(Table&)> beforeDelete;
    std::function<void(Table&)> afterDelete;
    std::function<void(Table&)> onCalcFields;
    std::function<ErrorAction(Table&, const DbError&)> onPostError;

private:
    friend class Field;
    struct OrderCol { QString name; int col; bool text; bool ci; };
    enum class Dir { Forward, Backward };

    void requireActive() const;
    // The first row, when opening or a range left the cursor to be put on it.
    void settle() const
    {
        if (firstDue_)
            settleFirst();
    }
    void settleFirst() const;
    void dueFirst();
    void resolveIndex();
    void clearRow();
    void loadRow(sqlite3_stmt* st);
    // The calculated fields of a new record are due: computed when one of them is read, not for
    // every record walked past.
    void calcFields()
    {
        if (!calcDefs_.empty())
            calcDue_ = true;
    }
    void computeCalcFields();  // runs onCalcFields (on the first read of a calculated field)
    const QString& selectList() const { return selectSql_; }
    const QString& orderBy(bool reverse) const { return orderSql_[reverse ? 1 : 0]; }
    QString colExpr(const OrderCol& c) const;
    // keyIdx -1: the row id; ends: which range ends the statement holds (bit 1 low, bit 2 high);
    // keys: the statement reads the order fields past the asked-for ones; ids: and the row id
    struct SegPlan { sqlite3_stmt* st; std::vector<int> keyIdx; int ends = 3; bool keys = true; bool ids = true; };
    // What a batch reads of each row besides the fields asked for: the order fields and the row
    // id; only the id (lean: long steps on, where keys are seldom needed); only the order fields
    // (keyed: they identify a row); neither (bare: a unique key is among the fields asked for).
    enum class Reads { KeysAndIds, Ids, Keys, Bare };
    void updateRange();
    void bindRange(sqlite3_stmt* st, int& n) const;
    int compareValues(const Value& a, const Value& b, bool caseInsensitive) const;
    const std::vector<SegPlan>& plansFor(int mode, size_t m, quint32 nullMask, Dir dir, bool trim,
                                         Reads reads = Reads::KeysAndIds);
    bool keyWithinEndBehind(Dir dir) const;
    bool fetchFrom(const std::vector<Value>* key, qint64 rowid, bool inclusive, Dir dir,
                   size_t want);
    void keyOf(std::vector<Value>& key) const;
    // The key (index fields) of the current row, read by its row id when first needed (a row
    // read with neither is found by its unique key first).
    void identifyKey() const;
    void keyByRowId();
    bool readKeyOf(qint64 rowid);
    // The current row's key and row id; a row read without its id is found by its key.
    void identifyRow() const
    {
        identifyKey();
        if (!idKnown_ && hasRow_)
            const_cast<Table*>(this)->rowIdByKey();
    }
    void rowIdByKey();
    struct Ident;
    qint64 idByIdent(const Ident& by, const BatchCell* cells);
    quint64 stampNow() const { return *stampSlot_ + db_->globalStamp(); }
    bool moveOne(Dir dir);
    class OneRead;
    bool fillBatch(const std::vector<SegPlan>& plans, size_t tries, Dir dir, size_t want);
    void bindPlan(const SegPlan& plan);
    // The next row of the batch becomes the current one, read in place.
    void takeFromBatch()
    {
        const BatchCell* v = block_.data() + batchPos_ * batchWidth_;
        ++batchPos_;
        cur_ = v;
        rowid_ = v[batchWidth_ - 1].i;
        idKnown_ = batchIds_;
        rowIdent_ = batchIdent_;
        hasRow_ = true;
        rowGone_ = false;
        keyKnown_ = v[batchWidth_ - 1].type == Value::Int;
        crackAfterEnd_ = false;
        firstDue_ = false;
        calcFields();
    }
    void nextByReading();
    // A batch dropped while the cursor stands on a row of it that has no key yet: the key is
    // read first. discardBatch: the current row is replaced or cleared anyway.
    void dropBatch()
    {
        detachRow();
        if (batchValid_ && hasRow_ && !keyKnown_)
            identifyKey();
        batchValid_ = false;
    }
    void discardBatch()
    {
        detachRow();
        batchValid_ = false;
    }
    // The current row, read from the batch so far, is copied into the record.
    void detachRow()
    {
        if (cur_)
            copyViewedRow();
    }
    void copyViewedRow();
    void forgetPlans();
    // Columns read by walks: those whose values were asked for, and the order fields.
    void wantColumn(int col);
    void wantAllColumns();
    void columnsChanged();
    bool stepOrThrow(sqlite3_stmt* st);
    QString whereRange(const QString& more = QString()) const;
    // inclusive: the row holding the key itself, when one does
    bool positionAfterRemove(const std::vector<Value>& key, qint64 rowid, bool inclusive = false);
    bool doPost();
    void assignAutoInc();
    void checkOneRowChanged(const char* what, int changed);
    qint64 scalarInt(const QString& sql, const QVariantList& params = {});

    Database* db_ = nullptr;
    QObject* owner_ = nullptr;
    QString tableName_;
    QString actualName_;
    QString lowerName_;
    QString indexName_;
    QStringList indexFieldList_;
    bool indexByFields_ = false;
    bool descending_ = false;
    std::vector<OrderCol> order_;  // the index fields, then the primary tie-break fields
    size_t keyCount_ = 0;          // how many of order_ are the index's own fields
    const TableDef* def_ = nullptr;

    std::vector<std::unique_ptr<Field>> fields_;
    FieldNames fieldByName_;  // name -> index in fields_
    std::vector<ColumnDef> calcDefs_;
    int columnCount_ = 0;
    std::vector<int> loadCols_;  // the columns the select list reads, in its order
    std::vector<int> keyCols_;   // then the order fields not among them, then the row id

    State state_ = State::Inactive;
    std::vector<Value> row_;      // current record
    std::vector<Value> edit_;     // record being edited or inserted
    std::vector<bool> changed_;
    std::vector<Value> calc_;     // calculated fields of the current record
    bool inCalc_ = false;
    bool calcDue_ = false;        // calc_ not yet computed for the current record
    qint64 rowid_ = 0;
    bool hasRow_ = false;
    bool keyKnown_ = true;    // the order fields of row_ are read
    bool idKnown_ = true;     // rowid_ is read (else found by the key when needed)
    bool eagerKeys_ = false;  // batches read the key of every row
    bool rowGone_ = false;  // a rollback took the row being edited away
    bool eof_ = true;
    bool bof_ = true;
    bool firstDue_ = false;  // to be put on the first row when next looked at

    std::vector<Value> rangeLow_, rangeHigh_;

    sqlite3_stmt* stmt(const QString& sql);
    QHash<QString, sqlite3_stmt*> stmts_;  // this cursor's own prepared statements
    sqlite3_stmt* insertStmt_ = nullptr;
    QString insertSql_;
    quint64* stampSlot_ = nullptr;         // this table's change counter in the database
    bool crackAfterEnd_ = false;

    // Rows read ahead in the walking direction, with the direction and change stamp they were
    // read under; at end: no rows follow the batch.
    // The batch's rows lie in one block, row after row: the fields read, the order fields besides
    // (when the row's key was read), and one cell for the row id (typed null when the row's key
    // was not read). Texts and blobs lie in batchText_.
    std::vector<BatchCell> block_;
    std::string batchText_;
    size_t batchWidth_ = 1;  // cells per row
    // The current row's cells in the batch while it is read from there (not yet copied into
    // row_): only while browsing; null once the row is in the record.
    const BatchCell* cur_ = nullptr;
    size_t batchLen_ = 0;
    size_t batchPos_ = 0;
    size_t batchWant_ = 1;
    bool batchValid_ = false;
    bool batchAtEnd_ = false;
    bool batchIds_ = true;  // the batch's rows came with their row ids
    Dir batchDir_ = Dir::Forward;
    quint64 batchStamp_ = 0;
    bool orderUnique_ = false;  // the order fields identify a row: no row shares the current key
    // Fields that identify a row read without its id, where a batch row holds each, and (while
    // watched) their places in the SQL table.
    struct Ident {
        std::vector<OrderCol> cols;
        std::vector<size_t> cells;
        std::vector<int> sqlCols;
    };
    Ident byOrder_;   // the order fields, when they identify a row
    Ident byUnique_;  // a unique key among the fields asked for (none: empty)
    std::vector<std::vector<OrderCol>> uniqueKeys_;
    const Ident* batchIdent_ = &byOrder_;  // what the batch's rows without ids go by
    const Ident* rowIdent_ = &byOrder_;    // and the current row's
    // Long walks leave the row ids out until a key with a null is read (a unique index lets
    // nulls repeat): by the order fields, and by a unique key asked for.
    bool keyedOff_ = false;
    bool bareOff_ = false;
    QByteArray actualNameUtf8_;
    bool watched_ = false;  // the database tells the cursor of writes to rows without their ids
    void watchRowIds(bool on);
    int rowIdAutoInc_ = -1;     // the autoincrement column that is the row id
    // Seek plans by key shape and range shape, and the key being sought. A new range of the
    // same shape keeps the plans (only its values are bound anew).
    std::map<quint64, std::vector<SegPlan>> plans_;
    QString selectSql_;    // the columns walks read, the order fields besides them, and "rowid"
    QString leanSelectSql_;  // the same without the order fields besides
    QString keyedSelectSql_;  // the same without the row id
    QString bareSelectSql_;   // the columns walks read alone
    QString orderSql_[2];  // the index order, and reversed
    std::vector<Value> seekKey_;
    qint64 seekRowid_ = 0;
    QString rangeSql_;
    std::vector<Value> rangeParams_;
    QString endSql_[2];              // the low and the high end alone
    std::vector<Value> endParams_[2];
    QString filterSql_;
    std::vector<Value> filterParams_;
};

}  // namespace zdb
