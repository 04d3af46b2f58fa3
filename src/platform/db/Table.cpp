#include "platform/db/Table.h"
#include "platform/db/BatchCell.h"

#include <sqlite3.h>

#include <algorithm>

namespace zdb {

namespace {
QString q(const QString& id) { return Database::quoted(id); }

constexpr size_t MaxSpareBlocks = 4;

void growBlock(std::vector<std::vector<BatchCell>>& spareBlocks, std::vector<BatchCell>& block, size_t size)
{
    for (auto it = spareBlocks.begin(); it != spareBlocks.end(); ++it)
        if (it->size() >= size) {
            block.swap(*it);
            if (it->empty())
                spareBlocks.erase(it);
            return;
        }
    block.resize(std::max(size, block.size() * 2));
}

void giveBlock(std::vector<std::vector<BatchCell>>& spareBlocks, std::vector<BatchCell>& block)
{
    if (block.empty())
        return;
    if (spareBlocks.size() < MaxSpareBlocks) {
        spareBlocks.push_back(std::move(block));
    } else {
        auto smallest = std::min_element(spareBlocks.begin(), spareBlocks.end(),
                                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
        if (smallest->size() < block.size())
            smallest->swap(block);
    }
    block.clear();
}
}  // namespace

Table::Table() = default;

Table::Table(Database* db, const QString& tableName) : db_(db), tableName_(tableName) {}

Table::~Table()
{
    close();
}

void Table::setDatabase(Database* db)
{
    if (db == db_)
        return;
    close();
    db_ = db;
}

void Table::setTableName(const QString& name)
{
    if (name == tableName_)
        return;
    close();
    tableName_ = name;
}

void Table::addCalculatedField(const QString& name, FieldType type, int size)
{
    for (const ColumnDef& c : calcDefs_)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return;
    calcDefs_.push_back(ColumnDef{name, type, size});
    if (active()) {
        auto f = std::make_unique<Field>();
        f->name_ = name;
        f->type_ = type;
        f->size_ = size;
        f->calculated_ = true;
        f->slot_ = -1;
        f->index_ = static_cast<int>(calcDefs_.size()) - 1;
        f->table_ = this;
        f->walkRow_ = &cur_;
        fieldByName_.add(name, static_cast<int>(fields_.size()));
        fields_.push_back(std::move(f));
    }
}

void Table::requireActive() const
{
    if (state_ == State::Inactive)
        throw DbError(DbError::General, QStringLiteral("Tabulka %1 není otevřena.").arg(tableName_));
}

void Table::open()
{
    if (active())
        return;
    if (!db_ || !db_->isOpen())
        throw DbError(DbError::General, QStringLiteral("Tabulku %1 nelze otevřít: databáze není připojena.").arg(tableName_));
    def_ = db_->definition(tableName_);
    if (!def_)
        throw DbError(DbError::NoSuchTable,
                      QStringLiteral("Tabulka %1 v %2 neexistuje.").arg(tableName_, db_->folder()));
    actualName_ = def_->name;
    lowerName_ = actualName_.toLower();
    stampSlot_ = &db_->stampSlot(lowerName_);

    // Fields keep their objects across close/open so callers may hold references.
    std::vector<std::unique_ptr<Field>> old = std::move(fields_);
    fields_.clear();
    fieldByName_.clear();
    auto take = [&](const QString& name) -> std::unique_ptr<Field> {
        for (auto& f : old)
            if (f && f->name_.compare(name, Qt::CaseInsensitive) == 0)
                return std::move(f);
        return std::make_unique<Field>();
    };
    int i = 0;
    for (const ColumnDef& c : def_->columns) {
        auto f = take(c.name);
        f->name_ = c.name;
        f->type_ = c.type;
        f->size_ = c.size;
        f->calculated_ = false;
        f->index_ = i++;
        f->table_ = this;
        f->walkRow_ = &cur_;
        fieldByName_.add(c.name, static_cast<int>(fields_.size()));
        fields_.push_back(std::move(f));
    }
    columnCount_ = i;
    rowIdAutoInc_ = -1;
    for (int c = 0; c < columnCount_; ++c)
        if (fields_[static_cast<size_t>(c)]->type_ == FieldType::AutoInc
            && fields_[static_cast<size_t>(c)]->name_.compare(def_->rowIdColumn, Qt::CaseInsensitive) == 0)
            rowIdAutoInc_ = c;
    int ci = 0;
    for (const ColumnDef& c : calcDefs_) {
        auto f = take(c.name);
        f->name_ = c.name;
        f->type_ = c.type;
        f->size_ = c.size;
        f->calculated_ = true;
        f->slot_ = -1;
        f->index_ = ci++;
        f->table_ = this;
        f->walkRow_ = &cur_;
        fieldByName_.add(c.name, static_cast<int>(fields_.size()));
        fields_.push_back(std::move(f));
    }
    row_.assign(static_cast<size_t>(columnCount_), Value());
    edit_.assign(static_cast<size_t>(columnCount_), Value());
    changed_.assign(static_cast<size_t>(columnCount_), false);
    calc_.assign(calcDefs_.size(), Value());
    db_->registerCursor(this);
    state_ = State::Browse;
    eagerKeys_ = false;
    resolveIndex();
    dueFirst();
    // The walk's statement is prepared now, so that a table that cannot be read fails to open.
    plansFor(0, 0, 0, Dir::Forward, false);
}

// The cursor goes to the first row when it is next looked at (a range set next, or first(),
// makes the reading of this one needless).
void Table::dueFirst()
{
    clearRow();
    dropBatch();
    eof_ = bof_ = true;
    firstDue_ = true;
}

void Table::settleFirst() const
{
    if (!firstDue_ || state_ == State::Inactive || editing())
        return;
    const_cast<Table*>(this)->first();
}

void Table::close()
{
    if (state_ == State::Inactive && stmts_.isEmpty())
        return;
    clearRow();
    discardBatch();
    if (db_)
        giveBlock(db_->spareBlocks(), block_);
    // The statements stay prepared for the next cursor that walks the same way.
    if (db_ && db_->isOpen()) {
        for (auto it = stmts_.cbegin(); it != stmts_.cend(); ++it)
            db_->giveSpareStatement(it.key(), it.value());
        stmts_.clear();
    }
    releaseStatements();
    watchRowIds(false);
    if (db_)
        db_->unregisterCursor(this);
    state_ = State::Inactive;
    hasRow_ = false;
    eof_ = bof_ = true;
    firstDue_ = false;
    def_ = nullptr;
    rangeLow_.clear();
    rangeHigh_.clear();
}

void Table::releaseStatements()
{
    try {
        dropBatch();
    } catch (const DbError&) {
        clearRow();
        discardBatch();
        eof_ = bof_ = true;
    }
    for (sqlite3_stmt* st : std::as_const(stmts_))
        sqlite3_finalize(st);
    stmts_.clear();
    plans_.clear();
    insertStmt_ = nullptr;
}

// The plans go (the batch with them): a row of the batch gets its key first.
void Table::forgetPlans()
{
    dropBatch();
    plans_.clear();
}

sqlite3_stmt* Table::stmt(const QString& sql)
{
    auto it = stmts_.constFind(sql);
    sqlite3_stmt* st = nullptr;
    if (it != stmts_.constEnd()) {
        st = *it;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    } else if ((st = db_->takeSpareStatement(sql))) {
        stmts_.insert(sql, st);
    } else {
        const QByteArray u = sql.toUtf8();
        const int rc = sqlite3_prepare_v3(db_->handle(), u.constData(), static_cast<int>(u.size()),
                                          SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK)
            db_->throwError(sql, rc);
        stmts_.insert(sql, st);
    }
    return st;
}

// --- index ---------------------------------------------------------------------

Table& Table::use(const QString& index)
{
    if (!active())
        open();
    cancelRange();
    setIndexName(index);
    return *this;
}

void Table::setIndexName(const QString& name)
{
    if (!indexByFields_ && name.compare(indexName_, Qt::CaseInsensitive) == 0)
        return;
    settle();  // the current row is kept, found again by its row id
    if (active())
        identifyRow();
    indexByFields_ = false;
    indexName_ = name;
    indexFieldList_.clear();
    if (active()) {
        rangeLow_.clear();
        rangeHigh_.clear();
        resolveIndex();
        dropBatch();
        if (hasRow_ && !editing())
            keyKnown_ = false;  // the new index's fields are read when needed
    }
}

void Table::setIndexFieldNames(const QString& fields)
{
    settle();  // the current row is kept, found again by its row id
    if (active())
        identifyRow();
    indexByFields_ = !fields.trimmed().isEmpty();
    indexName_.clear();
    indexFieldList_ = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& f : indexFieldList_)
        f = f.trimmed();
    if (active()) {
        rangeLow_.clear();
        rangeHigh_.clear();
        resolveIndex();
        dropBatch();
        if (hasRow_ && !editing())
            keyKnown_ = false;  // the new index's fields are read when needed
    }
}

QStringList Table::indexFields() const
{
    QStringList r;
    for (size_t i = 0; i < keyCount_ && i < order_.size(); ++i)
        r << order_[i].name;
    return r;
}

void Table::resolveIndex()
{
    def_ = db_->definition(actualName_);
    if (!def_)
        throw DbError(DbError::NoSuchTable, QStringLiteral("Tabulka %1 neexistuje.").arg(tableName_));
    QStringList fields;
    bool ci = false;
    descending_ = false;
    if (indexByFields_) {
        fields = indexFieldList_;
    } else if (indexName_.isEmpty() || indexName_.compare(QStringLiteral("PRIMARY"), Qt::CaseInsensitive) == 0) {
        fields = def_->primaryKey;
    } else {
        const IndexDef* idx = def_->index(indexName_);
        if (!idx)
            throw DbError(DbError::NoSuchIndex,
                          QStringLiteral("Index %1 tabulky %2 neexistuje.").arg(indexName_, tableName_));
        fields = idx->fields;
        ci = idx->caseInsensitive;
        descending_ = idx->descending;
    }
    order_.clear();
    auto add = [&](const QString& f, bool caseInsensitive) {
        const ColumnDef* c = def_->column(f);
        if (!c)
            throw DbError(DbError::NoSuchField,
                          QStringLiteral("Pole %1 v tabulce %2 neexistuje.").arg(f, tableName_));
        const int at = fieldByName_.find(c->name);
        order_.push_back(OrderCol{c->name, at < 0 ? -1 : fields_[static_cast<size_t>(at)]->index_,
                                  isTextType(c->type), caseInsensitive});
    };
    for (const QString& f : fields)
        add(f, ci);
    keyCount_ = order_.size();
    // The unique keys among the cursor's fields: the primary key and the unique indexes.
    uniqueKeys_.clear();
    auto unique = [&](const QStringList& key, bool caseInsensitive) {
        std::vector<OrderCol> cols;
        for (const QString& f : key) {
            const ColumnDef* c = def_->column(f);
            const int at = c ? fieldByName_.find(c->name) : -1;
            if (at < 0)
                return;
            cols.push_back(OrderCol{c->name, fields_[static_cast<size_t>(at)]->index_, isTextType(c->type), caseInsensitive});
        }
        uniqueKeys_.push_back(std::move(cols));
    };
    unique(def_->primaryKey, false);
    for (const IndexDef& idx : def_->indexes)
        if (idx.unique)
            unique(idx.fields, idx.caseInsensitive);
    orderUnique_ = false;
    // A named secondary index orders equal keys by the primary key.
    if (!indexByFields_ && !indexName_.isEmpty() && indexName_.compare(QStringLiteral("PRIMARY"), Qt::CaseInsensitive) != 0) {
        const IndexDef* idx = def_->index(indexName_);
        orderUnique_ = idx && idx->unique;
        if (idx && !idx->unique)
            for (const QString& f : Database::tieBreakFields(*def_, fields))
                add(f, false);
    }
    if (!orderUnique_ && !def_->primaryKey.isEmpty()) {
        bool covers = true;
        for (const QString& pk : def_->primaryKey) {
            bool in = false;
            for (const OrderCol& c : order_)
                in = in || c.name.compare(pk, Qt::CaseInsensitive) == 0;
            covers = covers && in;
        }
        orderUnique_ = covers;
    }
    keyedOff_ = false;
    for (int reverse = 0; reverse < 2; ++reverse) {
        const bool desc = descending_ != (reverse != 0);
        const QString dir = desc ? QStringLiteral(" DESC") : QString();
        QString& o = orderSql_[reverse];
        o.clear();
        for (const OrderCol& c : order_)
            o += colExpr(c) + dir + QStringLiteral(", ");
        o += QStringLiteral("rowid") + dir;
    }
    columnsChanged();
    updateRange();
}

// The select list: the fields asked for, the order fields besides them, and the row id (a
// cursor always knows which row it stands on, whatever is written beside it).
void Table::columnsChanged()
{
    // The fields the write watch compares change: the current row is found first.
    if (watched_ && hasRow_ && !idKnown_)
        rowIdByKey();
    watchRowIds(false);
    forgetPlans();
    loadCols_.clear();
    keyCols_.clear();
    QStringList cols;
    QStringList walkCols;
    for (int i = 0; i < columnCount_; ++i) {
        Field& f = *fields_[static_cast<size_t>(i)];
        f.slot_ = f.wanted_ ? static_cast<int>(loadCols_.size()) : -1;
        if (f.wanted_) {
            loadCols_.push_back(i);
            cols << q(f.name_);
            walkCols << q(f.name_);
        }
    }
    for (const OrderCol& c : order_)
        if (c.col >= 0 && !fields_[static_cast<size_t>(c.col)]->wanted_
            && std::find(keyCols_.begin(), keyCols_.end(), c.col) == keyCols_.end()) {
            keyCols_.push_back(c.col);
            cols << q(fields_[static_cast<size_t>(c.col)]->name_);
        }
    keyedSelectSql_ = cols.join(QStringLiteral(", "));
    bareSelectSql_ = walkCols.join(QStringLiteral(", "));
    cols << QStringLiteral("rowid");
    walkCols << QStringLiteral("rowid");
    selectSql_ = cols.join(QStringLiteral(", "));
    leanSelectSql_ = walkCols.join(QStringLiteral(", "));
    batchWidth_ = loadCols_.size() + keyCols_.size() + 1;
    auto cellOf = [&](int col) {
        if (col < 0)
            return SIZE_MAX;
        auto at = std::find(loadCols_.begin(), loadCols_.end(), col);
        return at != loadCols_.end()
                   ? static_cast<size_t>(at - loadCols_.begin())
                   : loadCols_.size() + static_cast<size_t>(std::find(keyCols_.begin(), keyCols_.end(), col) - keyCols_.begin());
    };
    byOrder_ = Ident{order_, {}, {}};
    for (const OrderCol& c : order_)
        byOrder_.cells.push_back(cellOf(c.col));
    // The shortest unique key whose fields are all read identifies the rows by itself.
    byUnique_ = Ident{};
    for (const std::vector<OrderCol>& key : uniqueKeys_) {
        bool read = !key.empty();
        for (const OrderCol& c : key)
            read = read && fields_[static_cast<size_t>(c.col)]->wanted_;
        if (read && (byUnique_.cols.empty() || key.size() < byUnique_.cols.size()))
            byUnique_.cols = key;
    }
    for (const OrderCol& c : byUnique_.cols)
        byUnique_.cells.push_back(cellOf(c.col));
    bareOff_ = false;
}

// The first read of a column the walk did not load: the current row gets it from the file,
// and rows read ahead without it are read again.
void Table::wantColumn(int col)
{
    Field& f = *fields_[static_cast<size_t>(col)];
    if (f.wanted_)
        return;
    detachRow();
    const bool browsing = state_ == State::Browse && hasRow_;
    const bool inKey = std::find(keyCols_.begin(), keyCols_.end(), col) != keyCols_.end();
    if (browsing)
        identifyRow();  // an order field comes with the key; another is read by the row id
    f.wanted_ = true;
    columnsChanged();
    if (!browsing || inKey)
        return;
    Value& v = row_[static_cast<size_t>(col)];
    v.type = Value::Null;
    if (rowGone_)
        return;
    sqlite3_stmt* st = stmt(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(q(f.name_), q(actualName_)));
    sqlite3_bind_int64(st, 1, rowid_);
    if (stepOrThrow(st))
        v.loadColumn(st, 0);
    sqlite3_reset(st);
}

// Editing and posting work on whole records.
void Table::wantAllColumns()
{
    if (static_cast<int>(loadCols_.size()) == columnCount_)
        return;
    detachRow();
    if (hasRow_)
        identifyRow();
    for (int i = 0; i < columnCount_; ++i)
        fields_[static_cast<size_t>(i)]->wanted_ = true;
    columnsChanged();
    if (!hasRow_ || rowGone_)
        return;
    const qint64 id = rowid_;
    sqlite3_stmt* st = stmt(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(selectList(), q(actualName_)));
    sqlite3_bind_int64(st, 1, id);
    if (stepOrThrow(st))
        loadRow(st);
    sqlite3_reset(st);
}

QString Table::colExpr(const OrderCol& c) const
{
    QString e = q(c.name);
    if (c.text)
        e += c.ci ? QStringLiteral(" COLLATE CZNOCASE") : QStringLiteral(" COLLATE CZ");
    return e;
}

namespace {
// A range end is open from its first null on: {null} is no bound at all.
size_t boundLength(const std::vector<Value>& key)
{
    size_t n = 0;
    while (n < key.size() && !key[n].isNull())
        ++n;
    return n;
}
}  // namespace

void Table::updateRange()
{
    // Both ends included; the low end is the first in index order. The plans stay: they are
    // kept by the shape of the range.
    rangeParams_.clear();
    auto bound = [&](const std::vector<Value>& key, bool low, std::vector<Value>& params) -> QString {
        params.clear();
        const size_t n = std::min(boundLength(key), order_.size());
        if (n == 0)
            return QString();
        QStringList cols;
        QStringList ph;
        for (size_t i = 0; i < n; ++i) {
            cols << colExpr(order_[i]);
            params.push_back(key[i]);
            ph << QStringLiteral("?");
        }
        const bool ge = low != descending_;
        const QString op = ge ? QStringLiteral(">=") : QStringLiteral("<=");
        if (n == 1)
            return cols[0] + QLatin1Char(' ') + op + QStringLiteral(" ?");
        return QStringLiteral("(%1) %2 (%3)").arg(cols.join(QStringLiteral(", ")), op, ph.join(QStringLiteral(", ")));
    };
    // Ends given the other way round (as values on a descending index) are taken as meant;
    // texts are compared in the index's own order.
    {
        const size_t n = std::min({boundLength(rangeLow_), boundLength(rangeHigh_), order_.size()});
        int cmp = 0;
        for (size_t i = 0; i < n && cmp == 0; ++i)
            cmp = compareValues(rangeLow_[i], rangeHigh_[i], order_[i].ci);
        if (descending_ ? cmp < 0 : cmp > 0)
            std::swap(rangeLow_, rangeHigh_);
    }
    endSql_[0] = bound(rangeLow_, true, endParams_[0]);
    endSql_[1] = bound(rangeHigh_, false, endParams_[1]);
    QStringList parts;
    for (int e = 0; e < 2; ++e)
        if (!endSql_[e].isEmpty()) {
            parts << endSql_[e];
            rangeParams_.insert(rangeParams_.end(), endParams_[e].begin(), endParams_[e].end());
        }
    if (!filterSql_.isEmpty()) {
        parts << QStringLiteral("(") + filterSql_ + QStringLiteral(")");
        rangeParams_.insert(rangeParams_.end(), filterParams_.begin(), filterParams_.end());
    }
    rangeSql_ = parts.join(QStringLiteral(" AND "));
}

// The current key lies within the range end the walk comes from, so a segment that starts
// beyond the key on the first field needs only the end ahead (SQLite then seeks from the key,
// not from the range's start).
bool Table::keyWithinEndBehind(Dir dir) const
{
    const std::vector<Value>& end = dir == Dir::Forward ? rangeLow_ : rangeHigh_;
    const size_t n = std::min({boundLength(end), seekKey_.size(), order_.size()});
    int cmp = 0;
    for (size_t i = 0; i < n && cmp == 0; ++i)
        cmp = compareValues(seekKey_[i], end[i], order_[i].ci);
    if (descending_)
        cmp = -cmp;
    return dir == Dir::Forward ? cmp >= 0 : cmp <= 0;
}

int Table::compareValues(const Value& a, const Value& b, bool caseInsensitive) const
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const bool an = a.type == Value::Int || a.type == Value::Float;
    const bool bn = b.type == Value::Int || b.type == Value::Float;
    if (an && bn) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (an != bn)
        return an ? -1 : 1;
    if (a.type == Value::Blob || b.type == Value::Blob)
        return a.s.compare(b.s);
    return db_->compareText(a.s, b.s, caseInsensitive);
}

void Table::bindRange(sqlite3_stmt* st, int& n) const
{
    for (const Value& v : rangeParams_)
        v.bind(st, n++);
}

// --- reading rows ------------------------------------------------------------------

void Table::clearRow()
{
    cur_ = nullptr;
    hasRow_ = false;
    rowGone_ = false;
    keyKnown_ = true;
    idKnown_ = true;
    rowid_ = 0;
    for (Value& v : row_)
        v.type = Value::Null;
    for (Value& v : calc_)
        v.type = Value::Null;
    calcDue_ = false;
}

void Table::loadRow(sqlite3_stmt* st)
{
    cur_ = nullptr;  // the fields not read here were not wanted
    int k = 0;
    for (int i : loadCols_)
        row_[static_cast<size_t>(i)].loadColumn(st, k++);
    for (int c : keyCols_)
        row_[static_cast<size_t>(c)].loadColumn(st, k++);
    rowid_ = sqlite3_column_int64(st, k);
    keyKnown_ = true;
    idKnown_ = true;
    hasRow_ = true;
    rowGone_ = false;
    crackAfterEnd_ = false;
    firstDue_ = false;
    calcFields();
}

void Table::computeCalcFields()
{
    calcDue_ = false;
    for (Value& v : calc_)
        v.type = Value::Null;
    if (!onCalcFields)
        return;
    inCalc_ = true;
    try {
        onCalcFields(*this);
    } catch (...) {
        inCalc_ = false;
        throw;
    }
    inCalc_ = false;
}

void Table::keyOf(std::vector<Value>& key) const
{
    const_cast<Table*>(this)->detachRow();
    identifyKey();
    key.clear();
    for (const OrderCol& c : order_)
        key.push_back(c.col >= 0 ? row_[static_cast<size_t>(c.col)] : Value());
}

// The key of a row taken from a batch without it is read by the row's id when a step needs it.
void Table::identifyKey() const
{
    if (!hasRow_)
        return;
    auto* self = const_cast<Table*>(this);
    if (!idKnown_ && rowIdent_ != &byOrder_)
        self->rowIdByKey();
    if (keyKnown_)
        return;
    self->detachRow();
    self->keyByRowId();
}

// The key of the current row by its row id (a row read without it, or after a change of
// index). A row written away past the layer leaves the cursor on the closest row before it in
// the batch that still stands (or on the batch's first row, read with its key), marked gone:
// edits are refused and the next step reads the row that now stands in its place.
void Table::keyByRowId()
{
    keyKnown_ = true;
    if (keyCols_.empty())
        return;
    if (readKeyOf(rowid_))
        return;
    rowGone_ = true;
    if (!batchValid_ || batchPos_ == 0)
        return;
    const size_t width = batchWidth_;
    const BatchCell* block = block_.data();
    for (size_t j = batchPos_ - 1; j-- > 0;) {
        const BatchCell* v = block + j * width;
        qint64 id = v[width - 1].i;
        if (v[width - 1].type == Value::Int) {
            for (size_t k = 0; k < keyCols_.size(); ++k)
                cellToValue(row_[static_cast<size_t>(keyCols_[k])], v[loadCols_.size() + k], batchText_);
        } else {
            if (!batchIds_)  // read with neither its key nor its id
                id = idByIdent(*batchIdent_, v);
            if (id == 0 || !readKeyOf(id))
                continue;
        }
        for (const OrderCol& c : order_)
            if (c.col >= 0) {
                auto at = std::find(loadCols_.begin(), loadCols_.end(), c.col);
                if (at != loadCols_.end())
                    cellToValue(row_[static_cast<size_t>(c.col)], v[static_cast<size_t>(at - loadCols_.begin())], batchText_);
            }
        rowid_ = id;
        return;
    }
}

// Reads the order fields past the asked-for ones of a row into the record; false when the
// row is gone.
bool Table::readKeyOf(qint64 rowid)
{
    QStringList cols;
    for (int c : keyCols_)
        cols << q(fields_[static_cast<size_t>(c)]->name_);
    sqlite3_stmt* st = stmt(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(cols.join(QStringLiteral(", ")), q(actualName_)));
    sqlite3_bind_int64(st, 1, rowid);
    const bool found = stepOrThrow(st);
    if (found) {
        int k = 0;
        for (int c : keyCols_)
            row_[static_cast<size_t>(c)].loadColumn(st, k++);
    }
    sqlite3_reset(st);
    return found;
}

// The row id of a row read without it, found by the fields that identify it: its key, or a
// unique key among the fields read. A row may have been written since it was read: the row
// found must also hold the values the cursor read. None does: the row is taken as gone (edits
// are refused, a step reads what stands now).
void Table::rowIdByKey()
{
    idKnown_ = true;
    detachRow();
    rowid_ = idByIdent(*rowIdent_, nullptr);
    rowGone_ = rowGone_ || rowid_ == 0;
}

// The id of the row holding the values of a batch row's cells, or (no cells) of the record; 0
// when none does.
qint64 Table::idByIdent(const Ident& by, const BatchCell* cells)
{
    QStringList conds;
    for (const OrderCol& c : by.cols)
        if (c.col >= 0)
            conds << colExpr(c) + QStringLiteral(" = ?");
    QStringList cols{QStringLiteral("rowid")};
    for (int i : loadCols_)
        cols << q(fields_[static_cast<size_t>(i)]->name_);
    sqlite3_stmt* st = stmt(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                .arg(cols.join(QStringLiteral(", ")), q(actualName_), conds.join(QStringLiteral(" AND "))));
    Value v;
    auto valueOf = [&](int col, size_t cell) -> const Value& {
        if (!cells)
            return row_[static_cast<size_t>(col)];
        cellToValue(v, cells[cell], batchText_);
        return v;
    };
    int n = 1;
    for (size_t i = 0; i < by.cols.size(); ++i)
        if (by.cols[i].col >= 0)
            valueOf(by.cols[i].col, by.cells[i]).bind(st, n++);
    Value read;
    qint64 id = 0;
    while (id == 0 && stepOrThrow(st)) {
        bool same = true;
        for (size_t k = 0; k < loadCols_.size() && same; ++k) {
            read.loadColumn(st, static_cast<int>(k) + 1);
            same = read == valueOf(loadCols_[k], k);
        }
        if (same)
            id = sqlite3_column_int64(st, 0);
    }
    sqlite3_reset(st);
    return id;
}

void Table::watchRowIds(bool on)
{
    if (on == watched_ || !db_)
        return;
    if (on)
        actualNameUtf8_ = actualName_.toUtf8();
    // The write hook numbers a row's values by the table's columns: the fields in their order,
    // with the hidden row id where the table holds it.
    std::vector<int> ids;
    auto columnIds = [&] {
        // A SELECT * names them in that order; its statement is mostly one an earlier cursor left,
        // so asking costs no reading. Its names serve when they are the fields' own, as they are
        // unless the table was changed past the layer; else the table's list is read.
        sqlite3_stmt* all = stmt(QStringLiteral("SELECT * FROM ") + q(actualName_));
        for (int c = 0, n = sqlite3_column_count(all); c < n && static_cast<int>(ids.size()) < columnCount_; ++c) {
            const QUtf8StringView name(sqlite3_column_name(all, c));
            if (QAnyStringView::compare(name, fields_[ids.size()]->name_, Qt::CaseInsensitive) == 0)
                ids.push_back(c);
            else if (QAnyStringView::compare(name, QLatin1StringView(Database::HiddenRowId), Qt::CaseInsensitive) != 0)
                break;
        }
        if (static_cast<int>(ids.size()) == columnCount_)
            return;
        ids.assign(static_cast<size_t>(columnCount_), -1);
        sqlite3_stmt* st = stmt(QStringLiteral("SELECT cid, name FROM pragma_table_info(?1)"));
        Value::fromVariant(actualName_).bind(st, 1);
        while (stepOrThrow(st)) {
            const int at = fieldByName_.find(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
            if (at >= 0 && at < columnCount_)
                ids[static_cast<size_t>(at)] = sqlite3_column_int(st, 0);
        }
        sqlite3_reset(st);
    };
    Ident* const idents[] = {&byOrder_, &byUnique_};
    for (Ident* by : idents) {
        if (!on || by->sqlCols.size() == by->cols.size())
            continue;
        if (ids.empty())
            columnIds();
        for (const OrderCol& c : by->cols)
            by->sqlCols.push_back(c.col >= 0 && c.col < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(c.col)] : -1);
    }
    watched_ = on;
    if (on)
        db_->watchRowId(this);
    else
        db_->unwatchRowId(this);
}

void Table::rowChanging(sqlite3* h, const char* table, qint64 rowid)
{
    if (idKnown_ || !hasRow_ || sqlite3_stricmp(table, actualNameUtf8_.constData()) != 0)
        return;
    Value old;
    Value mine;
    const Ident& by = *rowIdent_;
    for (size_t i = 0; i < by.cols.size(); ++i) {
        const OrderCol& c = by.cols[i];
        if (c.col < 0)
            continue;
        sqlite3_value* v = nullptr;
        if (by.sqlCols[i] < 0 || sqlite3_preupdate_old(h, by.sqlCols[i], &v) != SQLITE_OK)
            return;
        old.loadValue(v);
        if (cur_)
            cellToValue(mine, cur_[by.cells[i]], batchText_);
        else
            mine = row_[static_cast<size_t>(c.col)];
        if (compareValues(old, mine, c.ci) != 0)
            return;
    }
    rowid_ = rowid;
    idKnown_ = true;
}

bool Table::stepOrThrow(sqlite3_stmt* st)
{
    return db_->stepRow(st, tableName_);
}

// The segments of rows that follow a key in the walking direction, closest first: with a
// row id, the rows of the same key after it; when inclusive, the rows whose key starts with
// the key; then, for each shorter prefix, the rows beyond it in the next field. Each segment
// is one index range, so a walk never sorts. Plans are cached per shape of the key.
const std::vector<Table::SegPlan>& Table::plansFor(int mode, size_t m, quint32 nullMask, Dir dir, bool trim,
                                                   Reads reads)
{
    const quint64 ends = std::min<size_t>(boundLength(rangeLow_), 255) | std::min<size_t>(boundLength(rangeHigh_), 255) << 8;
    const quint64 sig = static_cast<quint64>(mode) | (static_cast<quint64>(dir == Dir::Backward) << 2)
                      | (static_cast<quint64>(m) << 3) | (static_cast<quint64>(trim) << 15)
                      | (static_cast<quint64>(nullMask) << 16) | (ends << 40) | (static_cast<quint64>(reads) << 56);
    auto it = plans_.find(sig);
    if (it != plans_.end())
        return it->second;

    struct Seg { QString where; std::vector<int> pm; bool fromFirst = false; };
    std::vector<Seg> segs;  // where clause, parameter map, bounded by the key on the first field
    if (mode == 0) {
        segs.push_back(Seg{});
    } else {
        const bool greater = descending_ == (dir == Dir::Backward);  // moving towards larger values
        auto prefix = [&](size_t n, QStringList& c, std::vector<int>& pm) {
            for (size_t i = 0; i < n; ++i) {
                if (nullMask & (1u << i)) {
                    c << colExpr(order_[i]) + QStringLiteral(" IS NULL");
                } else {
                    c << colExpr(order_[i]) + QStringLiteral(" = ?");
                    pm.push_back(static_cast<int>(i));
                }
            }
        };
        // With a unique order no other row shares the full key: only the rows beyond it follow.
        if (!(mode == 2 && orderUnique_ && nullMask == 0)) {
            QStringList c;
            std::vector<int> pm;
            prefix(m, c, pm);
            if (mode == 2) {
                c << (greater ? QStringLiteral("rowid > ?") : QStringLiteral("rowid < ?"));
                pm.push_back(-1);
            }
            segs.push_back(Seg{c.join(QStringLiteral(" AND ")), pm});
        }
        for (size_t i = m; i-- > 0;) {
            QStringList c;
            std::vector<int> pm;
            prefix(i, c, pm);
            const bool isNull = nullMask & (1u << i);
            const QString col = colExpr(order_[i]);
            if (greater) {
                if (isNull) {
                    c << col + QStringLiteral(" IS NOT NULL");
                } else {
                    c << col + QStringLiteral(" > ?");
                    pm.push_back(static_cast<int>(i));
                }
                segs.push_back(Seg{c.join(QStringLiteral(" AND ")), pm, i == 0 && !isNull});
            } else {
                if (isNull)
                    continue;  // nothing sorts before a null
                QStringList c2 = c;
                std::vector<int> pm2 = pm;
                c << col + QStringLiteral(" < ?");
                pm.push_back(static_cast<int>(i));
                segs.push_back(Seg{c.join(QStringLiteral(" AND ")), pm, i == 0});
                c2 << col + QStringLiteral(" IS NULL");
                segs.push_back(Seg{c2.join(QStringLiteral(" AND ")), pm2});
            }
        }
    }
    std::vector<SegPlan> plans;
    for (Seg& seg : segs) {
        // Trimmed, a segment beyond the key on the first field keeps only the end ahead.
        const int ends = (trim && seg.fromFirst) ? (dir == Dir::Forward ? 2 : 1) : 3;
        QStringList conds;
        for (int e = 0; e < 2; ++e)
            if ((ends & (1 << e)) && !endSql_[e].isEmpty())
                conds << endSql_[e];
        if (!filterSql_.isEmpty())
            conds << QStringLiteral("(") + filterSql_ + QStringLiteral(")");
        if (!seg.where.isEmpty())
            conds << seg.where;
        const QString w = conds.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
        const QString& list = reads == Reads::Bare ? bareSelectSql_
                            : reads == Reads::Keys ? keyedSelectSql_
                            : reads == Reads::Ids  ? leanSelectSql_
                                                   : selectList();
        const QString sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                                .arg(list, q(actualName_), w, orderBy(dir == Dir::Backward));
        plans.push_back(SegPlan{stmt(sql), std::move(seg.pm), ends,
                                reads == Reads::KeysAndIds || reads == Reads::Keys,
                                reads == Reads::KeysAndIds || reads == Reads::Ids});
    }
    return plans_.emplace(sig, std::move(plans)).first->second;
}

namespace {
constexpr size_t FirstBatch = 16;
// Long walks read up to this many values per batch (rows times the fields read), at least
// MinLongBatch rows: each batch is a read transaction of its own.
constexpr size_t MaxBatchValues = 32768;
constexpr size_t MinLongBatch = 512;
constexpr size_t MaxBatchRows = 16384;
// From this many rows on, a batch is read without the rows' keys.
constexpr size_t LongBatch = 256;

}  // namespace

bool Table::fetchFrom(const std::vector<Value>* key, qint64 rowid, bool inclusive, Dir dir, size_t want)
{
    // Callers step from a row whose key they read, or replace the row.
    if (hasRow_ && !keyKnown_)
        clearRow();
    discardBatch();
    int mode = 0;
    size_t m = 0;
    quint32 nullMask = 0;
    if (!key) {
        seekKey_.clear();
        seekRowid_ = 0;
    } else {
        mode = (rowid != 0 || !inclusive) ? 2 : 1;
        m = std::min(key->size(), order_.size());
        if (mode == 2 && m < order_.size())
            mode = 1;  // a partial key has no row id to continue from
        seekKey_.assign(key->begin(), key->begin() + static_cast<std::ptrdiff_t>(m));
        for (size_t i = 0; i < m && i < 24; ++i)
            if (seekKey_[i].isNull())
                nullMask |= 1u << i;
        seekRowid_ = rowid;
    }
    const bool trim = mode == 2 && keyWithinEndBehind(dir);
    // Long steps on leave out what a walk that only reads seldom needs. Where a unique key is
    // among the fields read, they read nothing else: the row id and the key are found by it when
    // needed. Where the order identifies a row, they leave the row ids out; else the keys: the
    // last row's, which the next batch starts from, is read by its row id.
    const bool longStep = mode == 2 && want >= LongBatch && !eagerKeys_;
    const auto reads = [&] {
        if (!longStep)
            return Reads::KeysAndIds;
        if (!byUnique_.cols.empty() && !bareOff_)
            return Reads::Bare;
        // Reading one key field costs about what the row id costs; more cost more.
        if (orderUnique_ && !keyedOff_ && keyCols_.size() <= 1)
            return Reads::Keys;
        return keyCols_.empty() ? Reads::KeysAndIds : Reads::Ids;
    };
    auto fill = [&](Reads r) {
        const std::vector<SegPlan>& plans = plansFor(mode, m, nullMask, dir, trim, r);
        return fillBatch(plans, plans.size(), dir, want);
    };
    Reads r = reads();
    bool found = fill(r);
    // A key with a null identifies no row: the batch is read again the next way.
    while (reads() != r) {
        r = reads();
        found = fill(r);
    }
    if (!found)
        return false;
    takeFromBatch();
    return true;
}

// Statements run between its making and its end share one read transaction, unless they run
// within a transaction anyway.
class Table::OneRead {
public:
    OneRead(Table& t, bool wanted)
    {
        if (!wanted || !sqlite3_get_autocommit(t.db_->handle()))
            return;
        sqlite3_stmt* end = t.stmt(QStringLiteral("COMMIT"));  // prepared before anything begins
        sqlite3_stmt* begin = t.stmt(QStringLiteral("BEGIN DEFERRED"));
        const int rc = sqlite3_step(begin);
        sqlite3_reset(begin);
        if (rc != SQLITE_DONE)
            t.db_->throwError(QStringLiteral("BEGIN DEFERRED"), rc);
        t_ = &t;
        end_ = end;
    }
    ~OneRead()
    {
        if (!t_)
            return;
        // A transaction that only read ends without fail; should it not, it must not stay open.
        const int rc = sqlite3_step(end_);
        sqlite3_reset(end_);
        if (rc != SQLITE_DONE && !sqlite3_get_autocommit(t_->db_->handle()))
            sqlite3_exec(t_->db_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    OneRead(const OneRead&) = delete;
    OneRead& operator=(const OneRead&) = delete;

private:
    Table* t_ = nullptr;
    sqlite3_stmt* end_ = nullptr;
};

// Reads up to `want` rows from the segments and resets each statement before returning, so
// no read transaction stays open while the caller holds the row.
bool Table::fillBatch(const std::vector<SegPlan>& plans, size_t tries, Dir dir, size_t want)
{
    detachRow();  // the block is written over
    batchLen_ = batchPos_ = 0;
    batchWant_ = want;
    batchAtEnd_ = false;
    batchText_.clear();
    const size_t nLoad = loadCols_.size();
    const size_t width = batchWidth_;
    std::vector<BatchCell>& block = block_;
    if (block.size() < want * width)
        growBlock(db_->spareBlocks(), block, want * width);
    // Rows read with their key, when the statements read keys: every row once a key was needed,
    // else the last one, which the next batch starts from, and the first one, where fields are
    // mostly first looked at.
    const bool eager = eagerKeys_;
    const int rowIdAt = static_cast<int>(width - 1);
    const int leanRowIdAt = static_cast<int>(nLoad);
    // Segments after the first are read in the first one's read transaction: each statement
    // would otherwise begin and end one of its own.
    OneRead together(*this, tries > 1);
    for (size_t i = 0; i < tries && batchLen_ < want; ++i) {
        const SegPlan& plan = plans[i];
        sqlite3_stmt* st = plan.st;
        bindPlan(plan);
        // Rows without ids come with their key, or a unique key among their fields, which must
        // identify them: a null in it identifies none.
        const std::vector<size_t>& identCells = plan.keys ? byOrder_.cells : byUnique_.cells;
        const int idAt = plan.keys ? rowIdAt : leanRowIdAt;
        size_t len = batchLen_;
        bool more = true;
        while (len < want) {
            const int rc = sqlite3_step(st);
            if (rc != SQLITE_ROW) {
                if (rc != SQLITE_DONE) {
                    sqlite3_reset(st);
                    batchLen_ = len;
                    db_->throwError(tableName_, rc);
                }
                more = false;
                break;
            }
            BatchCell* v = block.data() + len * width;
            ++len;
            for (size_t k = 0; k < nLoad; ++k)
                loadCell(v[k], st, static_cast<int>(k), batchText_);
            BatchCell& meta = v[width - 1];
            if (!plan.ids) {
                if (plan.keys)
                    for (size_t k = nLoad; k + 1 < width; ++k)
                        loadCell(v[k], st, static_cast<int>(k), batchText_);
                meta.type = plan.keys ? Value::Int : Value::Null;
                meta.i = 0;
                bool nullKey = false;
                for (size_t c : identCells)
                    nullKey = nullKey || (c != SIZE_MAX && v[c].type == Value::Null);
                if (nullKey) {
                    sqlite3_reset(st);
                    (plan.keys ? keyedOff_ : bareOff_) = true;
                    batchLen_ = 0;
                    batchValid_ = false;
                    return false;
                }
                continue;
            }
            meta.type = plan.keys && (eager || len == want || len == 1) ? Value::Int : Value::Null;
            if (meta.type == Value::Int)
                for (size_t k = nLoad; k + 1 < width; ++k)
                    loadCell(v[k], st, static_cast<int>(k), batchText_);
            meta.i = sqlite3_column_int64(st, idAt);
        }
        batchLen_ = len;
        sqlite3_reset(st);
        if (!more && i + 1 == plans.size())
            batchAtEnd_ = true;
    }
    batchValid_ = batchLen_ > 0;
    batchIds_ = plans.empty() || plans[0].ids;
    batchIdent_ = plans.empty() || plans[0].keys ? &byOrder_ : &byUnique_;
    watchRowIds(!batchIds_);
    batchDir_ = dir;
    batchStamp_ = stampNow();
    return batchLen_ > 0;
}

// Binds a segment's statement, reset first: the range ends it holds, the filter, and the key.
void Table::bindPlan(const SegPlan& plan)
{
    sqlite3_stmt* st = plan.st;
    sqlite3_reset(st);
    int n = 1;
    for (int e = 0; e < 2; ++e)
        if (plan.ends & (1 << e))
            for (const Value& v : endParams_[e])
                v.bind(st, n++);
    for (const Value& v : filterParams_)
        v.bind(st, n++);
    for (int k : plan.keyIdx) {
        if (k < 0)
            sqlite3_bind_int64(st, n++, seekRowid_);
        else
            seekKey_[static_cast<size_t>(k)].bind(st, n++);
    }
}

void Table::copyViewedRow()
{
    const BatchCell* v = cur_;
    cur_ = nullptr;
    const size_t nLoad = loadCols_.size();
    for (size_t k = 0; k < nLoad; ++k)
        cellToValue(row_[static_cast<size_t>(loadCols_[k])], v[k], batchText_);
    if (keyKnown_)
        for (size_t k = 0; k < keyCols_.size(); ++k)
            cellToValue(row_[static_cast<size_t>(keyCols_[k])], v[nLoad + k], batchText_);
}

void Table::first()
{
    requireActive();
    if (editing())
        post();
    firstDue_ = false;
    clearRow();
    const bool found = fetchFrom(nullptr, 0, true, Dir::Forward, FirstBatch);
    bof_ = true;
    eof_ = !found;
}

void Table::last()
{
    requireActive();
    if (editing())
        post();
    firstDue_ = false;
    clearRow();
    const bool found = fetchFrom(nullptr, 0, true, Dir::Backward, FirstBatch);
    eof_ = true;
    bof_ = !found;
}

// One row on in the given direction: from the batch while nothing was written since it was
// read, otherwise from the current key. A batch dropped by a write starts the next one small,
// as walks that edit as they go drop every batch; so does the first step from a searched row
// (a search is often followed by one step, to the row before or after it).
bool Table::moveOne(Dir dir)
{
    size_t want = batchWant_ <= 2 ? 2 : FirstBatch;
    if (batchValid_ && batchDir_ == dir) {
        if (batchStamp_ == stampNow()) {
            if (batchPos_ < batchLen_) {
                takeFromBatch();
                return true;
            }
            if (batchAtEnd_)
                return false;
            // Each batch costs its statements and a read transaction: a walk that goes on reaches
            // full batches in few steps.
            const size_t most = std::clamp(MaxBatchValues / batchWidth_, MinLongBatch, MaxBatchRows);
            want = std::min(batchWant_ * 8, most);
        } else {
            want = 1;
        }
    }
    // The current row's key (read by its row id when the batch did not hold it) and the rows
    // after it are read in one read transaction.
    OneRead together(*this, true);
    std::vector<Value> key;
    keyOf(key);
    // A row read without its id has a key no other row shares: the rows after it need no id.
    return fetchFrom(&key, idKnown_ ? rowid_ : 0, false, dir, want);
}

// A step the batch cannot give: its end, a write beside it, an edit to post.
void Table::nextByReading()
{
    requireActive();
    if (editing())
        post();
    settle();
    if (!hasRow_ || crackAfterEnd_) {
        eof_ = true;
        return;
    }
    if (moveOne(Dir::Forward))
        bof_ = eof_ = false;
    else
        eof_ = true;
}

void Table::prior()
{
    requireActive();
    if (editing())
        post();
    settle();
    if (crackAfterEnd_) {
        // Standing past the end after a nearest search: the previous row is the last one.
        last();
        eof_ = bof_ = !hasRow_;
        return;
    }
    if (!hasRow_) {
        bof_ = true;
        return;
    }
    if (moveOne(Dir::Backward))
        bof_ = eof_ = false;
    else
        bof_ = true;
}

bool Table::isEmpty()
{
    requireActive();
    const QString sql = QStringLiteral("SELECT 1 FROM %1%2 LIMIT 1")
                            .arg(q(actualName_), rangeSql_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + rangeSql_);
    sqlite3_stmt* st = stmt(sql);
    int n = 1;
    bindRange(st, n);
    const bool any = stepOrThrow(st);
    sqlite3_reset(st);
    return !any;
}

int Table::recordCount()
{
    requireActive();
    const QString sql = QStringLiteral("SELECT count(*) FROM %1%2")
                            .arg(q(actualName_), rangeSql_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + rangeSql_);
    sqlite3_stmt* st = stmt(sql);
    int n = 1;
    bindRange(st, n);
    int count = 0;
    if (stepOrThrow(st))
        count = sqlite3_column_int(st, 0);
    sqlite3_reset(st);
    return count;
}

bool Table::gotoRowId(qint64 rowid)
{
    requireActive();
    if (editing())
        post();
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?%3")
                            .arg(selectList(), q(actualName_),
                                 rangeSql_.isEmpty() ? QString() : QStringLiteral(" AND ") + rangeSql_);
    sqlite3_stmt* st = stmt(sql);
    sqlite3_bind_int64(st, 1, rowid);
    int n = 2;
    bindRange(st, n);
    const bool found = stepOrThrow(st);
    if (found) {
        loadRow(st);
        eof_ = bof_ = false;
    }
    sqlite3_reset(st);
    dropBatch();
    return found;
}

std::vector<qint64> Table::rowIds()
{
    requireActive();
    const QString sql = QStringLiteral("SELECT rowid FROM %1%2 ORDER BY %3")
                            .arg(q(actualName_),
                                 rangeSql_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + rangeSql_,
                                 orderBy(false));
    sqlite3_stmt* st = stmt(sql);
    int n = 1;
    bindRange(st, n);
    std::vector<qint64> ids;
    while (sqlite3_step(st) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(st, 0));
    sqlite3_reset(st);
    return ids;
}

quint64 Table::changeStamp() const
{
    return stampSlot_ && db_ ? *stampSlot_ + db_->globalStamp() : 0;
}

void Table::refresh()
{
    requireActive();
    settle();
    if (!hasRow_) {
        first();
        return;
    }
    identifyKey();
    std::vector<Value> key;
    keyOf(key);
    if (!idKnown_) {
        // A row read without its id is read again by its key.
        if (!positionAfterRemove(key, 0, true))
            clearRow();
        return;
    }
    const qint64 id = rowid_;
    if (rowGone_ || !gotoRowId(id)) {
        if (!positionAfterRemove(key, id))
            clearRow();
    }
}

void Table::afterRollback()
{
    if (state_ == State::Inactive)
        return;
    dropBatch();
    if (firstDue_ || !hasRow_ || state_ == State::Insert)
        return;
    try {
        if (state_ == State::Browse) {
            refresh();
        } else {
            // The edit goes on, but it must not post into a row that took the place of its own.
            const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(q(actualName_));
            rowGone_ = scalarInt(sql, {rowid_}) == 0;
        }
    } catch (const DbError&) {
        clearRow();
        eof_ = bof_ = true;
    }
}

// --- searching -----------------------------------------------------------------------

namespace {
std::vector<Value> toValues(const QVariantList& key)
{
    std::vector<Value> r;
    r.reserve(static_cast<size_t>(key.size()));
    for (const QVariant& v : key)
        r.push_back(Value::fromVariant(v));
    return r;
}
}  // namespace

// The first segment holds the rows of exactly this key: its first row is read straight into
// the record, and nothing is read ahead (a search is most often followed by another search).
// Nothing found leaves the cursor where it was.
bool Table::findKey(const QVariantList& key)
{
    requireActive();
    if (editing())
        post();
    const size_t m = std::min(static_cast<size_t>(key.size()), order_.size());
    seekKey_.resize(m);
    quint32 nullMask = 0;
    for (size_t i = 0; i < m; ++i) {
        seekKey_[i].setVariant(key[static_cast<qsizetype>(i)]);
        if (i < 24 && seekKey_[i].isNull())
            nullMask |= 1u << i;
    }
    seekRowid_ = 0;
    const std::vector<SegPlan>& plans = plansFor(1, m, nullMask, Dir::Forward, false);
    if (plans.empty())
        return false;
    sqlite3_stmt* st = plans.front().st;
    bindPlan(plans.front());
    const bool found = stepOrThrow(st);
    if (found) {
        // The batch stays when nothing is found: the cursor goes on walking from its row.
        discardBatch();
        batchWant_ = 1;
        loadRow(st);
    }
    sqlite3_reset(st);
    if (found)
        eof_ = bof_ = false;
    return found;
}

void Table::findNearest(const QVariantList& key)
{
    requireActive();
    if (editing())
        post();
    const std::vector<Value> k = toValues(key);
    if (fetchFrom(&k, 0, true, Dir::Forward, 1)) {
        eof_ = bof_ = false;
        return;
    }
    // Past the end: stand on the last row, after it. Only that row is read: a search past the
    // end (a key not yet stored) is mostly followed by an append, not by a walk back.
    clearRow();
    const bool found = fetchFrom(nullptr, 0, true, Dir::Backward, 1);
    crackAfterEnd_ = found;
    eof_ = true;
    bof_ = !found;
}

bool Table::locate(const QString& fields, const QVariantList& values, bool caseInsensitive)
{
    requireActive();
    if (editing())
        post();
    const QStringList names = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QVariantList params;
    for (const Value& v : rangeParams_)
        params << v.toVariant();
    QStringList conds;
    if (!rangeSql_.isEmpty())
        conds << rangeSql_;
    for (int i = 0; i < names.size(); ++i) {
        Field& f = field(names[i].trimmed());
        const QVariant v = i < values.size() ? values[i] : QVariant();
        if (!v.isValid() || v.isNull()) {
            conds << q(f.name()) + QStringLiteral(" IS NULL");
            continue;
        }
        QString e = q(f.name());
        if (isTextType(f.type()))
            e += caseInsensitive ? QStringLiteral(" COLLATE CZNOCASE") : QStringLiteral(" COLLATE CZ");
        conds << e + QStringLiteral(" = ?");
        params << v;
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                            .arg(selectList(), q(actualName_), conds.join(QStringLiteral(" AND ")), orderBy(false));
    sqlite3_stmt* st = stmt(sql);
    for (int i = 0; i < params.size(); ++i)
        Value::fromVariant(params[i]).bind(st, i + 1);
    const bool found = stepOrThrow(st);
    if (found) {
        loadRow(st);
        eof_ = bof_ = false;
    }
    sqlite3_reset(st);
    dropBatch();
    return found;
}

void Table::setRange(const QVariantList& low, const QVariantList& high)
{
    requireActive();
    if (editing())
        post();
    rangeLow_ = toValues(low);
    rangeHigh_ = toValues(high);
    updateRange();
    dueFirst();
}

void Table::setFilter(const QString& condition, const QVariantList& values)
{
    const QString filter = condition.trimmed();
    if (filter != filterSql_)
        forgetPlans();
    filterSql_ = filter;
    filterParams_ = toValues(values);
    if (!active())
        return;
    if (editing())
        post();
    updateRange();
    dueFirst();
}

void Table::cancelRange()
{
    if (!hasRange())
        return;
    rangeLow_.clear();
    rangeHigh_.clear();
    if (active()) {
        updateRange();
        if (editing())
            post();
        dueFirst();
    }
}

// --- editing ----------------------------------------------------------------------------

void Table::append()
{
    requireActive();
    if (editing())
        post();
    detachRow();  // the current row comes back on cancel
    for (Value& v : edit_) {
        v.type = Value::Null;
        v.s.clear();  // keeps the capacity for the next record
    }
    std::fill(changed_.begin(), changed_.end(), false);
    state_ = State::Insert;
    if (onNewRecord) {
        try {
            onNewRecord(*this);
        } catch (const Abort&) {
            cancel();
        }
    }
}

void Table::insert() { append(); }

void Table::edit()
{
    requireActive();
    if (editing())
        return;
    settle();
    if (!hasRow_)
        throw DbError(DbError::NotEditing, QStringLiteral("Tabulka %1 je prázdná.").arg(tableName_));
    eagerKeys_ = eagerKeys_ || !keyKnown_;  // a walk that edits
    detachRow();
    identifyRow();

    if (rowGone_)
        checkOneRowChanged("úprava", 0);
    wantAllColumns();
    edit_ = row_;
    std::fill(changed_.begin(), changed_.end(), false);
    state_ = State::Edit;
}

void Table::cancel()
{
    if (!editing())
        return;
    state_ = State::Browse;
    std::fill(changed_.begin(), changed_.end(), false);
}

qint64 Table::scalarInt(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* st = stmt(sql);
    for (int i = 0; i < params.size(); ++i)
        Value::fromVariant(params[i]).bind(st, i + 1);
    const qint64 r = stepOrThrow(st) ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_reset(st);
    return r;
}

// The autoincrement column that is the row id is left empty for SQLite to fill (a committed
// value is never handed out again); any other one, in tables made outside the layer, takes
// the next value after the highest.
void Table::assignAutoInc()
{
    for (int i = 0; i < columnCount_; ++i) {
        const Field& f = *fields_[static_cast<size_t>(i)];
        if (f.type_ != FieldType::AutoInc)
            continue;
        Value& v = edit_[static_cast<size_t>(i)];
        if (!v.isNull() && v.toInt64() != 0)
            continue;
        if (i == rowIdAutoInc_) {
            v.type = Value::Null;
            continue;
        }
        v.type = Value::Int;
        v.i = scalarInt(QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2").arg(q(f.name_), q(actualName_)));
        changed_[static_cast<size_t>(i)] = true;
    }
}

void Table::checkOneRowChanged(const char* what, int changed)
{
    if (changed == 0)
        throw DbError(DbError::RecordDeleted,
                      QStringLiteral("Záznam tabulky %1 byl mezitím smazán jiným uživatelem, %2 se neprovedlo.")
                          .arg(tableName_, QString::fromUtf8(what)));
}

bool Table::doPost()
{
    sqlite3_stmt* st = nullptr;
    QString sql;
    const bool inserting = state_ == State::Insert;
    if (inserting) {
        assignAutoInc();
        if (!insertStmt_) {
            QStringList cols;
            QStringList ph;
            for (int i = 0; i < columnCount_; ++i) {
                cols << q(fields_[static_cast<size_t>(i)]->name_);
                ph << QStringLiteral("?");
            }
            insertSql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(q(actualName_), cols.join(QStringLiteral(", ")), ph.join(QStringLiteral(", ")));
            insertStmt_ = stmt(insertSql_);
        }
        sql = insertSql_;
        st = insertStmt_;
        for (int i = 0; i < columnCount_; ++i)
            edit_[static_cast<size_t>(i)].bind(st, i + 1);
    } else {
        if (rowGone_)
            checkOneRowChanged("úprava", 0);
        QStringList sets;
        std::vector<int> idx;
        for (int i = 0; i < columnCount_; ++i)
            if (changed_[static_cast<size_t>(i)]) {
                sets << q(fields_[static_cast<size_t>(i)]->name_) + QStringLiteral(" = ?");
                idx.push_back(i);
            }
        if (idx.empty())
            return true;
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(q(actualName_), sets.join(QStringLiteral(", ")));
        st = stmt(sql);
        int n = 1;
        for (int i : idx)
            edit_[static_cast<size_t>(i)].bind(st, n++);
        sqlite3_bind_int64(st, n, rowid_);
    }
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        db_->throwError(QStringLiteral("%1 (%2)").arg(tableName_, sql), rc);
    ++*stampSlot_;
    if (inserting) {
        rowid_ = sqlite3_last_insert_rowid(db_->handle());
        if (rowIdAutoInc_ >= 0) {
            Value& v = edit_[static_cast<size_t>(rowIdAutoInc_)];
            v.type = Value::Int;
            v.i = rowid_;
        }
    } else {
        checkOneRowChanged("úprava", sqlite3_changes(db_->handle()));
    }
    return true;
}

bool Table::post()
{
    requireActive();
    if (!editing())
        return true;
    if (beforePost) {
        try {
            beforePost(*this);
        } catch (const Abort&) {
            return false;
        }
    }
    for (;;) {
        try {
            doPost();
            break;
        } catch (const DbError& e) {
            if (!onPostError)
                throw;
            ErrorAction a = ErrorAction::Fail;
            try {
                a = onPostError(*this, e);
            } catch (const Abort&) {
                return false;
            }
            if (a == ErrorAction::Retry)
                continue;
            if (a == ErrorAction::Abort)
                return false;
            throw;
        }
    }
    std::swap(row_, edit_);  // the edit buffer is refilled before its next use
    hasRow_ = true;
    keyKnown_ = true;
    idKnown_ = true;
    firstDue_ = false;
    crackAfterEnd_ = false;
    state_ = State::Browse;
    std::fill(changed_.begin(), changed_.end(), false);
    dropBatch();
    eof_ = bof_ = false;
    calcFields();
    if (afterPost)
        afterPost(*this);
    return true;
}

bool Table::positionAfterRemove(const std::vector<Value>& key, qint64 rowid, bool inclusive)
{
    if (fetchFrom(&key, rowid, inclusive, Dir::Forward, 1)) {
        eof_ = bof_ = false;
        return true;
    }
    // The last row went: stand on the new last row, at the end.
    clearRow();
    const bool found = fetchFrom(nullptr, 0, true, Dir::Backward, 1);
    eof_ = true;
    bof_ = !found;
    return found;
}

void Table::remove()
{
    requireActive();
    settle();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    cancel();
    if (!hasRow_)
        throw DbError(DbError::General, QStringLiteral("Tabulka %1 je prázdná.").arg(tableName_));
    eagerKeys_ = eagerKeys_ || !keyKnown_;  // a walk that deletes
    identifyRow();

    if (rowGone_)
        checkOneRowChanged("smazání", 0);
    if (beforeDelete) {
        try {
            beforeDelete(*this);
        } catch (const Abort&) {
            return;
        }
    }
    std::vector<Value> key;
    keyOf(key);
    const qint64 id = rowid_;
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(q(actualName_));
    sqlite3_stmt* st = stmt(sql);
    sqlite3_bind_int64(st, 1, id);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        db_->throwError(sql, rc);
    ++*stampSlot_;
    dropBatch();
    checkOneRowChanged("smazání", sqlite3_changes(db_->handle()));
    positionAfterRemove(key, id);
    if (afterDelete)
        afterDelete(*this);
}

void Table::emptyTable()
{
    requireActive();
    cancel();
    db_->emptyTable(actualName_);
    clearRow();
    dropBatch();
    firstDue_ = false;
    eof_ = bof_ = true;
}

void Table::flush()
{
    if (db_)
        db_->flush();
}

// --- fields --------------------------------------------------------------------------

Field* Table::findField(const QString& name)
{
    const int at = fieldByName_.find(name);
    return at < 0 ? nullptr : fields_[static_cast<size_t>(at)].get();
}

Field& Table::field(const QString& name)
{
    if (Field* f = findField(name))
        return *f;
    throw DbError(DbError::NoSuchField, QStringLiteral("Pole '%1' v tabulce %2 neexistuje.").arg(name, tableName_));
}

QStringList Table::fieldNames() const
{
    QStringList r;
    for (const auto& f : fields_)
        r << f->name_;
    return r;
}

}  // namespace zdb
