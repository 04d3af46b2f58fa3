/*
 * Shows the rows of a zdb::Table or zdb::Query in a grid and writes typed cells back to the table.
 * The model holds no data: it asks rawText(), which takes texts from blocks that block() reads by
 * moving the source's own cursor over the records and back. The grid's current row and the cursor
 * follow each other, through positionCursor() one way and followCursor() the other. While the grid
 * is shown, a timer runs sync(), which reloads the row ids when the table's change stamp or index
 * differs. An edit passes from the delegate through setData() to setCellText(), which posts the
 * row and reloads.
 */
#include "DataGrid.h"

#include "DBControls.h"
#include "Dialogs.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"

#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

// ---------------------------------------------------------------- delegate with pick lists

class DataGridDelegate : public GridDelegate {
public:
    explicit DataGridDelegate(DataGrid* grid) : GridDelegate(grid), grid_(grid) {}

    // The model column is used directly as an index into columns_. A column with a pick list gets
    // a combo box; the others keep the base editor, and the two methods below tell the cases apart
    // by casting the editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int col = index.column();
        if (col < grid_->columns_.size() && !grid_->columns_[col].pickList.isEmpty()) {
            auto* box = new QComboBox(parent);
            box->setObjectName(QStringLiteral("pickList"));
            // Text outside the list can be typed too; storeText() later decides whether it
            // converts to the field's type.
            box->setEditable(true);
            box->addItems(grid_->columns_[col].pickList);
            return box;
        }
        return GridDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            box->setCurrentText(index.data(Qt::EditRole).toString());
            return;
        }
        GridDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        GridDelegate::setModelData(editor, model, index);
    }

private:
    DataGrid* grid_;
};

// ---------------------------------------------------------------- model

DataGridModel::DataGridModel(DataGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table has no child rows, so a valid parent must report none; columnCount() follows
    // the same rule.
    return parent.isValid() ? 0 : grid_->recordCount();
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(grid_->columns_.size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    // Both roles give the same text, so an editor starts with exactly what the cell shows.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return grid_->rawText(index.column(), grid_->gridRowOf(index.row()));
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    // True means that the edit was stored. No dataChanged is emitted here, because setCellText()
    // reloads the keyset after storing and that repaints the rows.
    return grid_->setCellText(index.column(), index.row(), value.toString());
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    return orientation == Qt::Horizontal ? QVariant(grid_->headerText(section)) : QVariant(section + 1);
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_->columnEditable(index.column()))
        f |= Qt::ItemIsEditable;
    if (grid_->onStartDrag)
        f |= Qt::ItemIsDragEnabled;
    return f;
}

// ---------------------------------------------------------------- grid

DataGrid::DataGrid(QWidget* parent) : GridView(parent)
{
    model_ = new DataGridModel(this);
    setModel(model_);
    setItemDelegate(new DataGridDelegate(this));
    setRowSelect(true);
    setDefaultRowHeight(22);
    // Must come after setModel(), which gives the view a new selection model; a connection made
    // earlier would stay with the old one.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
    timer_ = new QTimer(this);
    timer_->setInterval(300);
    connect(timer_, &QTimer::timeout, this, &DataGrid::sync);
    // Rows scrolled into view may be wider than those fitted before.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DataGrid::scheduleFit);
}

DataGrid::~DataGrid() = default;

void DataGrid::setTable(zdb::Table* table)
{
    // Just one of table_ and query_ is set at a time. recordCount(), positionCursor() and others
    // pick their branch by testing these pointers, so the other one has to be cleared here and in
    // setQuery().
    table_ = table;
    query_ = nullptr;
    rebuildColumns();
    refresh();
}

void DataGrid::setQuery(zdb::Query* query)
{
    query_ = query;
    table_ = nullptr;
    rebuildColumns();
    refresh();
}

void DataGrid::rebuildColumns()
{
    // Columns given by setColumns() or addColumn() switch autoColumns_ off, and from then on a
    // change of source leaves them alone.
    if (!autoColumns_)
        return;
    model_->beginResetModel();
    columns_.clear();
    QStringList names;
    if (table_ && table_->active())
        names = table_->fieldNames();
    else if (query_ && query_->active())
        names = query_->fieldNames();
    for (const QString& n : names)
        columns_ << DataGridColumn{n, {}, 64, Qt::AlignLeft, true, false, {}};
    model_->endResetModel();
    applyColumns();
}

void DataGrid::setColumns(const QList<DataGridColumn>& columns)
{
    autoColumns_ = false;
    model_->beginResetModel();
    columns_ = columns;
    // Cached blocks are laid out by the number of columns, so texts read for the old columns would
    // be looked up at wrong positions.
    invalidate();
    model_->endResetModel();
    applyColumns();
}

// The first call on a grid with automatic columns replaces them all with this one. Later calls
// insert a single column at the end, without a model reset, so the other columns keep their
// widths.
void DataGrid::addColumn(const DataGridColumn& column)
{
    if (autoColumns_) {
        autoColumns_ = false;
        setColumns({column});
        return;
    }
    const int at = int(columns_.size());
    model_->beginInsertColumns({}, at, at);
    columns_ << column;
    invalidate();
    model_->endInsertColumns();
    setColumnWidth(at, column.width);
    setColumnHidden(at, !column.visible);
}

void DataGrid::applyColumns()
{
    for (int c = 0; c < columns_.size(); ++c) {
        setColumnWidth(c, columns_[c].width);
        setColumnHidden(c, !columns_[c].visible);
    }
}

// The first column bound to the field wins when several show it; -1 when none does. Case is
// ignored.
int DataGrid::columnOf(const QString& field) const
{
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DataGrid::setColumnCaption(int col, const QString& caption)
{
    if (col < 0 || col >= columns_.size())
        return;
    columns_[col].caption = caption;
    emit model_->headerDataChanged(Qt::Horizontal, col, col);
}

QString DataGrid::headerText(int col) const
{
    if (col < 0 || col >= columns_.size())
        return {};
    return columns_[col].caption.isEmpty() ? columns_[col].field : columns_[col].caption;
}

Qt::Alignment DataGrid::columnAlignment(int col) const
{
    return col >= 0 && col < columns_.size() ? columns_[col].alignment : Qt::AlignLeft;
}

int DataGrid::recordCount() const
{
    // For a query the rows are just counted and a record number is the position itself; for a
    // table the count is the size of the keyset.
    return query_ ? queryRows_ : int(ids_.size());
}

qint64 DataGrid::rowIdAt(int record) const
{
    // 0 stands for no row here, as it does for backId in block().
    return record >= 0 && record < int(ids_.size()) ? ids_[size_t(record)] : 0;
}

int DataGrid::currentRecord() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

// ---------------------------------------------------------------- keyset and cache

void DataGrid::invalidate()
{
    // Both containers are emptied together: blockOrder_ lists the keys of blocks_ in the order
    // they were read, and block() relies on it when it drops the oldest one.
    blocks_.clear();
    blockOrder_.clear();
}

// Takes the row ids, or the query's row count, afresh and tells the model only about the
// difference in length. The stamp and index name are recorded along with the ids, because sync()
// compares against them to see whether this keyset is still current.
void DataGrid::reloadKeyset()
{
    std::vector<qint64> ids;
    int queryRows = 0;
    if (table_ && table_->active()) {
        ids = table_->rowIds();
        stamp_ = table_->changeStamp();
        indexName_ = table_->indexName();
    } else if (query_ && query_->active()) {
        queryRows = query_->recordCount();
    }
    // The old count has to be read before ids_ and queryRows_ change, and Qt wants the begin call
    // before the change and the end call after it. Going from 10 rows to 7 removes rows 7 to 9;
    // going from 5 to 8 inserts rows 5 to 7.
    const int oldN = recordCount();
    const int newN = query_ ? queryRows : int(ids.size());
    // Rows are added or removed at the end so the columns keep their widths; every
    // remaining row is painted again from the new keyset.
    if (newN > oldN)
        model_->beginInsertRows({}, oldN, newN - 1);
    else if (newN < oldN)
        model_->beginRemoveRows({}, newN, oldN - 1);
    ids_ = std::move(ids);
    queryRows_ = queryRows;
    invalidate();
    if (newN > oldN)
        model_->endInsertRows();
    else if (newN < oldN)
        model_->endRemoveRows();
    // The same number of rows may still be other rows or another order, so all cells are announced
    // as changed even when nothing was inserted or removed.
    if (newN > 0 && !columns_.isEmpty())
        emit model_->dataChanged(model_->index(0, 0), model_->index(newN - 1, int(columns_.size()) - 1));
    viewport()->update();
}

void DataGrid::refresh()
{
    reloadKeyset();
    followCursor();
}

// Runs on each timer tick. The keyset is reloaded when the table's stamp or index differs from the
// recorded one; for a query just the cursor position is followed, so new query results need a call
// to refresh().
void DataGrid::sync()
{
    if (disabled_ > 0)
        return;
    if (table_ && table_->active()
        && (table_->changeStamp() != stamp_ || table_->indexName() != indexName_)) {
        if (table_->editing())
            return;   // the row being edited is read live; the keyset waits for the post
        reloadKeyset();
    } else if (table_ && !table_->active() && !ids_.empty()) {
        // The table was closed: the reload finds no active source and leaves the grid without
        // rows.
        reloadKeyset();
    }
    followCursor();
}

void DataGrid::disableControls()
{
    // Calls nest: after two calls, two of enableControls() are needed before the grid paints
    // again. In between, sync() does nothing, block() reads nothing new and a change of the
    // current row does not move the cursor.
    if (disabled_++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void DataGrid::enableControls()
{
    // A surplus call is ignored, so the counter cannot go below zero. Since syncing was suspended,
    // the last call refreshes the keyset and the current row at once.
    if (disabled_ > 0 && --disabled_ == 0) {
        viewport()->setUpdatesEnabled(true);
        refresh();
        scheduleFit();
    }
}

// The record under the source's cursor, or -1 when there is no row or the keyset does not hold its
// id, as with a row added since the last reload.
int DataGrid::recordOfCursor() const
{
    if (query_)
        return query_->active() && !query_->isEmpty() ? query_->recNo() : -1;
    if (!table_ || !table_->active() || !table_->hasRow())
        return -1;
    const qint64 id = table_->rowId();
    const int cur = currentRecord();
    // The usual case on a timer tick is that nothing moved; checking the current record first
    // saves a search through all the ids.
    if (cur >= 0 && cur < int(ids_.size()) && ids_[size_t(cur)] == id)
        return cur;
    const auto it = std::find(ids_.begin(), ids_.end(), id);
    return it == ids_.end() ? -1 : int(it - ids_.begin());
}

void DataGrid::followCursor()
{
    const int r = recordOfCursor();
    if (r < 0 || r == currentRecord() || columns_.isEmpty())
        return;
    // Setting the current index fires currentChanged, and onCurrentChanged() would move the cursor
    // in turn. The flag marks this change as coming from the cursor.
    following_ = true;
    int col = std::max(0, currentIndex().column());
    selectionModel()->setCurrentIndex(model_->index(r, col),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    following_ = false;
}

bool DataGrid::positionCursor(int record)
{
    if (query_)
        return query_->active() && query_->moveTo(record);
    if (!table_ || !table_->active() || record < 0 || record >= int(ids_.size()))
        return false;
    // Already on the row: returning without a move leaves an edit in progress on it untouched.
    if (table_->hasRow() && table_->rowId() == ids_[size_t(record)])
        return true;
    try {
        return table_->gotoRowId(ids_[size_t(record)]);
    } catch (const zdb::DbError& e) {
        // Leaving a row posts its edit; a refused post keeps the cursor where it was.
        table_->cancel();
        ShowMessage(e.message());
        return false;
    }
}

void DataGrid::onCurrentChanged(const QModelIndex& current)
{
    if (following_ || disabled_ > 0 || !current.isValid())
        return;
    positionCursor(current.row());
}

bool DataGrid::setCurrentRecord(int record)
{
    if (record < 0 || record >= recordCount() || columns_.isEmpty())
        return false;
    // setCurrentCell() normally moves the cursor through onCurrentChanged(), but no signal comes
    // when the cell was current already, and the handler ignores it while controls are disabled.
    // The explicit positionCursor() covers both cases and returns at once if the table is already
    // there.
    return setCurrentCell(std::max(0, col()), gridRowOf(record)) && positionCursor(record);
}

zdb::Field* DataGrid::sourceField(int col) const
{
    if (col < 0 || col >= columns_.size())
        return nullptr;
    if (table_)
        return table_->findField(columns_[col].field);
    if (query_)
        return query_->findField(columns_[col].field);
    return nullptr;
}

bool DataGrid::fitsTextByItself(int col) const
{
    const zdb::Field* f = sourceField(col);
    // A handler in onGetText can return text of any length whatever the field's type, so such a
    // field does not qualify.
    if (!f || f->onGetText)
        return false;
    switch (f->type()) {
    case zdb::FieldType::Date:
    case zdb::FieldType::Time:
    case zdb::FieldType::Timestamp:
    case zdb::FieldType::Number:
    case zdb::FieldType::Money:
    case zdb::FieldType::Short:
    case zdb::FieldType::Long:
    case zdb::FieldType::AutoInc:
        return true;
    default:
        return false;
    }
}

// Narrows the given range to the rows now in the viewport, shifted by gridRowOffset() from model
// rows to grid rows. It can only shrink the range, since first is raised and last is lowered.
void DataGrid::fitRowRange(int& first, int& last) const
{
    const int top = std::max(0, rowAt(0));
    const int bottom = rowAt(viewport()->height() - 1);
    // rowAt() gives -1 when the rows end above the bottom edge. The end is then estimated from the
    // default height: a viewport 440 pixels high with rows of 22 gives 440 / 22 + 1 = 21 rows from
    // the top.
    const int shown = bottom >= 0 ? bottom + 1 : top + std::max(1, viewport()->height() / std::max(1, defaultRowHeight()) + 1);
    first = std::max(first, top + gridRowOffset());
    last = std::min(last, shown + gridRowOffset());
}

QString DataGrid::sampleTextOf(int col) const
{
    if (QString own = GridView::sampleTextOf(col); !own.isEmpty())
        return own;
    const zdb::Field* f = sourceField(col);
    if (!f || f->onGetText)
        return {};
    // The whole part is the day number and the fraction the time of day: 23:58:58 is 86338 of
    // 86400 seconds, about 0.9993. Day, month, hour, minute and second all have two digits, so the
    // sample is as long as a real value gets in digits.
    const double longest = ztext::dateToDay(QDate(2024, 12, 28)) + (23 * 3600 + 58 * 60 + 58) / 86400.0;
    switch (f->type()) {
    case zdb::FieldType::Date: return ztext::formatDate(longest);
    case zdb::FieldType::Time: return ztext::formatTime(longest);
    case zdb::FieldType::Timestamp: return ztext::formatDateTime(longest);
    default: return {};
    }
}

QString DataGrid::fieldText(zdb::Field& f) const
{
    // A handler's text and the text of a null are left to the field; the formats below apply to
    // plain values.
    if (f.onGetText || f.isNull())
        return f.text();
    switch (f.type()) {
    case zdb::FieldType::Date: return ztext::formatDate(f.asFloat());
    case zdb::FieldType::Time: return ztext::formatTime(f.asFloat());
    case zdb::FieldType::Timestamp: return ztext::formatDateTime(f.asFloat());
    case zdb::FieldType::Number:
    case zdb::FieldType::Money:
        return f.displayFormat().isEmpty() ? ztext::floatToStr(f.asFloat()) : ztext::formatFloat(f.displayFormat(), f.asFloat());
    case zdb::FieldType::Logical: return f.asBool() ? QStringLiteral("True") : QStringLiteral("False");
    case zdb::FieldType::Blob:
    case zdb::FieldType::Graphic:
    case zdb::FieldType::Bytes: return QString();
    default: return f.asString();
    }
}

QString DataGrid::cellText(int col, zdb::Field& f) const
{
    // A Boolean column with a pick list shows the list's first item for true and its second
    // for false (a null reads as false), the texts the user picks from when editing.
    if (!f.onGetText && f.type() == zdb::FieldType::Logical && col >= 0 && col < columns_.size()) {
        const QStringList& pick = columns_[col].pickList;
        // With fewer than two items there is no text for false, so the column falls back to the
        // True and False of fieldText().
        if (pick.size() >= 2)
            return f.asBool() ? pick[0] : pick[1];
    }
    return fieldText(f);
}

// Returns the texts of BlockRows consecutive records, from the cache or read now, or nullptr when
// they cannot be read at the moment. A nullptr result is not cached, so the next paint tries
// again. The pointer leads into the cache and must not be kept past invalidate() or a later call,
// which may drop the block.
const std::vector<QString>* DataGrid::block(int index) const
{
    const auto found = blocks_.find(index);
    if (found != blocks_.end())
        return &found->second;
    if (disabled_ > 0)
        return nullptr;
    const int first = index * BlockRows;
    const int last = std::min(recordCount(), first + BlockRows) - 1;
    if (first > last)
        return nullptr;
    // Reading moves the cursor, and leaving a row in edit state would post it in the middle of a
    // paint. Blocks read earlier still show during an edit; others stay blank until it ends.
    if (table_ && (!table_->active() || table_->editing()))
        return nullptr;
    if (query_ && !query_->active())
        return nullptr;

    const int cols = int(columns_.size());
    std::vector<zdb::Field*> fields(size_t(cols), nullptr);
    for (int c = 0; c < cols; ++c)
        fields[size_t(c)] = sourceField(c);
    // Row after row in one vector: with 3 columns, the third cell of the block's second row is at
    // 1 * 3 + 2 = 5. rawText() uses the same formula, so the two must change together.
    std::vector<QString> texts(size_t(last - first + 1) * size_t(cols));
    // The rows are read through the cursor itself, so calculated fields and display handlers
    // apply; it goes back to its row afterwards.
    const qint64 backId = table_ && table_->hasRow() ? table_->rowId() : 0;
    const int backRec = query_ ? query_->recNo() : -1;
    try {
        for (int r = first; r <= last; ++r) {
            const bool there = table_ ? table_->gotoRowId(ids_[size_t(r)]) : query_->moveTo(r);
            // A row that cannot be reached, such as one deleted since the keyset was read, keeps
            // empty texts and its place, so the rows after it do not shift.
            if (!there)
                continue;
            for (int c = 0; c < cols; ++c)
                if (zdb::Field* f = fields[size_t(c)])
                    texts[size_t(r - first) * size_t(cols) + size_t(c)] = cellText(c, *f);
        }
        if (table_ && backId)
            table_->gotoRowId(backId);
        if (query_ && backRec >= 0)
            query_->moveTo(backRec);
    } catch (const zdb::DbError&) {
        return nullptr;   // shown empty; the next sync reads the table again
    }
    // The cache is bounded by MaxBlocks. The block read longest ago goes first, however recently
    // it was shown.
    if (blocks_.size() >= MaxBlocks && !blockOrder_.empty()) {
        blocks_.erase(blockOrder_.front());
        blockOrder_.erase(blockOrder_.begin());
    }
    blockOrder_.push_back(index);
    return &(blocks_[index] = std::move(texts));
}

QString DataGrid::rawText(int col, int row) const
{
    // Grid row 0 is the header; records start below it, and modelRowOf() takes the offset off
    // again.
    if (row == 0)
        return headerText(col);
    const int record = modelRowOf(row);
    if (col < 0 || col >= columns_.size() || record < 0 || record >= recordCount())
        return {};
    // The row being edited shows the edit buffer.
    if (table_ && table_->active() && table_->editing() && record == currentRecord())
        if (zdb::Field* f = sourceField(col))
            return cellText(col, *f);
    const std::vector<QString>* b = block(record / BlockRows);
    if (!b)
        return {};
    return (*b)[size_t(record % BlockRows) * size_t(columns_.size()) + size_t(col)];
}

// ---------------------------------------------------------------- editing

void DataGrid::setEditable(bool on)
{
    editable_ = on;
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

bool DataGrid::columnEditable(int col) const
{
    // Without a table there is nothing to write to, so a grid on a query is read-only. Calculated
    // fields are refused as well. The model's flags and setCellText() both ask here.
    if (!editable_ || !table_ || col < 0 || col >= columns_.size() || columns_[col].readOnly)
        return false;
    zdb::Field* f = sourceField(col);
    return f && !f->isCalculated();
}

namespace {

// The text typed into a cell, stored by the field's type; false when it does not convert. A
// Boolean column's pick list gives the texts of true (its first item) and false (its second).
bool storeText(zdb::Field& f, const QString& text, const QStringList& pickList)
{
    const QString t = text.trimmed();
    if (f.type() == zdb::FieldType::Logical && pickList.size() >= 2) {
        // Item 0 means true and item 1 false, compared without case or outer spaces: with a list
        // of Yes and No, " yes " stores true. Text that matches neither goes on to the general
        // Boolean words below.
        for (int i : {0, 1})
            if (t.compare(pickList[i].trimmed(), Qt::CaseInsensitive) == 0) {
                f.setBool(i == 0);
                return true;
            }
    }
    // Clearing a cell stores null in fields that are not text. A text field goes on to the default
    // branch, which stores the text as typed, outer spaces included.
    if (t.isEmpty() && !zdb::isTextType(f.type())) {
        f.setNull();
        return true;
    }
    using zdb::FieldType;
    switch (f.type()) {
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc: {
        long long v = 0;
        if (!ztext::tryStrToInt64(t, v))
            return false;
        f.setInt(v);
        return true;
    }
    case FieldType::Logical: {
        const QString u = t.toUpper();
        const bool yes = u == QLatin1String("TRUE") || u == QLatin1String("1") || u == QLatin1String("A")
                         || u == QLatin1String("T");
        const bool no = u == QLatin1String("FALSE") || u == QLatin1String("0") || u == QLatin1String("N");
        if (!yes && !no)
            return false;
        f.setBool(yes);
        return true;
    }
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::Date:
    case FieldType::Timestamp:
    case FieldType::Time: {
        double v = 0;
        bool ok = false;
        if (f.type() == FieldType::Time)
            ok = ztext::tryParseTime(t, v);
        else if (f.type() == FieldType::Date || f.type() == FieldType::Timestamp)
            ok = ztext::tryParseDateTime(t, v);
        else
            ok = ztext::tryStrToFloat(t, v);
        if (ok)
            f.setFloat(v);
        return ok;
    }
    case FieldType::Blob:
    case FieldType::Graphic:
    case FieldType::Bytes: return false;
    default: f.setString(text); return true;
    }
}

}  // namespace

bool DataGrid::setCellText(int col, int record, const QString& text)
{
    // The cursor has to be on the record before anything else: rowId() and the field below refer
    // to the cursor's row, not to the record number.
    if (!columnEditable(col) || !positionCursor(record))
        return false;
    zdb::Field* f = sourceField(col);
    const qint64 id = table_->rowId();
    bool ok = false;
    // A handler that returns true has taken over the edit, so nothing is written here. It may have
    // changed other rows too, hence the reload and the return to the same row by its id.
    if (onEditCell && onEditCell(col, text)) {
        reloadKeyset();
        table_->gotoRowId(id);
        followCursor();
        return true;
    }
    try {
        table_->edit();
        if (!storeText(*f, text, columns_[col].pickList)) {
            table_->cancel();
            ShowMessage(QStringLiteral("„%1“ není platná hodnota pole %2.").arg(text, f->name()));
            return false;
        }
        // post() can fail in two ways, by returning false without a message or by throwing with
        // one. Either way the edit is cancelled, so the row does not stay in edit state.
        ok = table_->post();
        if (!ok)
            table_->cancel();
    } catch (const zdb::DbError& e) {
        table_->cancel();
        ShowMessage(e.message());
        ok = false;
    }
    // The new value may move the row within the index, so after the reload it is found by id and
    // not by its old record number.
    reloadKeyset();
    if (ok)
        table_->gotoRowId(id);
    followCursor();
    return ok;
}

// Appends a row, lets fill set its fields and posts it. A DbError thrown by fill is handled like a
// refused post: the new row is cancelled and the message shown. The refresh then selects the row
// the cursor ends on.
bool DataGrid::appendRecord(const std::function<void(zdb::Table&)>& fill)
{
    if (!table_ || !table_->active())
        return false;
    bool ok = false;
    try {
        table_->append();
        if (fill)
            fill(*table_);
        ok = table_->post();
        if (!ok)
            table_->cancel();
    } catch (const zdb::DbError& e) {
        table_->cancel();
        ShowMessage(e.message());
    }
    refresh();
    return ok;
}

bool DataGrid::deleteCurrent()
{
    const int record = currentRecord();
    if (!table_ || !positionCursor(record))
        return false;
    const qint64 id = table_->rowId();
    try {
        table_->remove();
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
    // remove() may also leave the row in place without throwing, so success is judged by the
    // cursor: no row left, or one with another id. If row 7 was deleted and the cursor stands on
    // 9, it is gone.
    const bool gone = !table_->hasRow() || table_->rowId() != id;
    refresh();
    return gone;
}

// Insert and Ctrl+Delete act through a navigator in the same window that is bound to the same
// table, so its beforeAction and delete confirmation apply as for a click. The other keys go to
// the base class.
void DataGrid::keyPressEvent(QKeyEvent* event)
{
    const bool vlozit = event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier;
    const bool smazat = event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier;
    if (!(vlozit || smazat) || !editable_ || !table_) {
        GridView::keyPressEvent(event);
        return;
    }
    event->accept();
    // A handler that returns true has dealt with the key, and no navigator is asked.
    if (onKeyDown && onKeyDown(event))
        return;
    const auto tlacitko = vlozit ? zui::DBNavigator::nbInsert : zui::DBNavigator::nbDelete;
    for (zui::DBNavigator* nav : window()->findChildren<zui::DBNavigator*>()) {
        // A button hidden in the navigator also disables its key here. If no navigator qualifies,
        // the key has no effect.
        if (!nav->dataSource() || nav->dataSource()->table() != table_ || nav->button(tlacitko)->isHidden())
            continue;
        nav->btnClick(tlacitko);
        refresh();
        return;
    }
}

void DataGrid::showEvent(QShowEvent* event)
{
    GridView::showEvent(event);
    // The timer runs only while the grid is shown, so a hidden one does not query the table;
    // changes made meanwhile are picked up at the first tick, 300 ms after showing.
    timer_->start();
}

void DataGrid::hideEvent(QHideEvent* event)
{
    timer_->stop();
    GridView::hideEvent(event);
}
