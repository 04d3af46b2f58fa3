#include "StringGrid.h"

#include "platform/text/Text.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <numeric>

// ---------------------------------------------------------------- model

StringGridModel::StringGridModel(StringGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(0, grid_->rowCount() - grid_->gridRowOffset());
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_->colCount();
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return grid_->cells(index.column(), grid_->gridRowOf(index.row()));
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int row = grid_->gridRowOf(index.row());
    const QString text = value.toString();
    grid_->setCell(index.column(), row, text);
    if (grid_->onCellEdited)
        grid_->onCellEdited(index.column(), row, text);
    return true;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return grid_->headerText(section);
    return section + grid_->gridRowOffset();
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int row = grid_->gridRowOf(index.row());
    if (grid_->isFixedCell(index.column(), row) && index.column() >= grid_->fixedCols())
        return Qt::ItemIsEnabled;   // extra fixed rows below the header
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_->editable_ && !grid_->isFixedCell(index.column(), row)) {
        bool can = true;
        if (grid_->onCanEditCell)
            grid_->onCanEditCell(index.column(), row, can);
        if (can)
            f |= Qt::ItemIsEditable;
    }
    if (grid_->onStartDrag)
        f |= Qt::ItemIsDragEnabled;
    return f;
}

// ---------------------------------------------------------------- grid

StringGrid::StringGrid(QWidget* parent) : GridView(parent)
{
    model_ = new StringGridModel(this);
    rows_.resize(5, Row{std::vector<QString>(size_t(cols_)), {}});
    setModel(model_);
    setDefaultRowHeight(24);
    setFrozenColumns(1);
}

StringGrid::~StringGrid() = default;

bool StringGrid::validCell(int col, int row) const
{
    return col >= 0 && col < cols_ && row >= 0 && row < rowCount();
}

bool StringGrid::isFixedCell(int col, int row) const
{
    return row < fixedRows_ || col < fixedCols() || isFooterRow(row);
}

QString StringGrid::cells(int col, int row) const
{
    return validCell(col, row) ? rows_[size_t(row)].cells[size_t(col)] : QString();
}

void StringGrid::changed(int col, int row)
{
    if (updating_) {
        dirty_ = true;
        return;
    }
    if (row == 0 && fixedRows_ > 0) {
        emit model_->headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const QModelIndex idx = model_->index(modelRowOf(row), col);
    emit model_->dataChanged(idx, idx, {Qt::DisplayRole});
}

void StringGrid::setCell(int col, int row, const QString& text)
{
    if (!validCell(col, row))
        return;
    QString& cell = rows_[size_t(row)].cells[size_t(col)];
    if (cell == text)
        return;
    cell = text;
    changed(col, row);
}

qintptr StringGrid::objects(int col, int row) const
{
    if (!validCell(col, row))
        return 0;
    const Row& r = rows_[size_t(row)];
    return size_t(col) < r.objects.size() ? r.objects[size_t(col)] : 0;
}

void StringGrid::setObject(int col, int row, qintptr object)
{
    if (!validCell(col, row))
        return;
    Row& r = rows_[size_t(row)];
    if (r.objects.size() < size_t(cols_))
        r.objects.resize(size_t(cols_), 0);
    r.objects[size_t(col)] = object;
}

QStringList StringGrid::rowTexts(int row) const
{
    QStringList out;
    if (row >= 0 && row < rowCount())
        for (const QString& s : rows_[size_t(row)].cells)
            out << s;
    return out;
}

void StringGrid::setRowTexts(int row, const QStringList& texts)
{
    if (row < 0 || row >= rowCount())
        return;
    beginUpdate();
    for (int c = 0; c < cols_; ++c)
        setCell(c, row, c < texts.size() ? texts[c] : QString());
    endUpdate();
}

void StringGrid::clearRow(int row)
{
    setRowTexts(row, {});
}

void StringGrid::setDataRows(std::vector<Row> rows)
{
    model_->beginResetModel();
    const size_t keep = size_t(std::min<int>(fixedRows_, rowCount()));
    rows_.resize(keep);
    rows_.reserve(keep + rows.size());
    for (Row& r : rows) {
        r.cells.resize(size_t(cols_));
        if (!r.objects.empty())
            r.objects.resize(size_t(cols_));
        rows_.push_back(std::move(r));
    }
    model_->endResetModel();
    viewport()->update();
}

void StringGrid::beginUpdate()
{
    ++updating_;
}

void StringGrid::endUpdate()
{
    if (updating_ > 0 && --updating_ == 0 && dirty_) {
        dirty_ = false;
        if (model_->rowCount() > 0 && cols_ > 0)
            emit model_->dataChanged(model_->index(0, 0), model_->index(model_->rowCount() - 1, cols_ - 1));
        emit model_->headerDataChanged(Qt::Horizontal, 0, std::max(0, cols_ - 1));
        viewport()->update();
    }
}

void StringGrid::setColCount(int n)
{
    n = std::max(0, n);
    if (n == cols_)
        return;
    if (n > cols_)
        model_->beginInsertColumns({}, cols_, n - 1);
    else
        model_->beginRemoveColumns({}, n, cols_ - 1);
    const int old = cols_;
    cols_ = n;
    for (Row& r : rows_) {
        r.cells.resize(size_t(n));
        if (!r.objects.empty())
            r.objects.resize(size_t(n), 0);
    }
    if (n > old)
        model_->endInsertColumns();
    else
        model_->endRemoveColumns();
    modelWasSet();
}

void StringGrid::setRowCount(int n)
{
    n = std::max(n, fixedRows_ > 0 ? 1 : 0);
    const int old = rowCount();
    if (n == old)
        return;
    const int off = gridRowOffset();
    if (n > old) {
        model_->beginInsertRows({}, old - off, n - off - 1);
        rows_.resize(size_t(n), Row{std::vector<QString>(size_t(cols_)), {}});
        model_->endInsertRows();
    } else {
        model_->beginRemoveRows({}, n - off, old - off - 1);
        rows_.resize(size_t(n));
        model_->endRemoveRows();
    }
}

void StringGrid::setFixedRows(int n)
{
    n = std::max(0, n);
    if (n == fixedRows_)
        return;
    const bool hadHeader = fixedRows_ > 0;
    const bool header = n > 0;
    if (header && rowCount() < 1)
        setRowCount(1);
    if (hadHeader != header) {
        // Row 0 moves between the model and the header.
        if (header)
            model_->beginRemoveRows({}, 0, 0);
        else
            model_->beginInsertRows({}, 0, 0);
        fixedRows_ = n;
        if (header)
            model_->endRemoveRows();
        else
            model_->endInsertRows();
    } else {
        fixedRows_ = n;
    }
    horizontalHeader()->setVisible(header);
    emit model_->headerDataChanged(Qt::Horizontal, 0, std::max(0, cols_ - 1));
    viewport()->update();
    modelWasSet();
}

int StringGrid::rowHeight(int row) const
{
    if (row == 0 && fixedRows_ > 0)
        return horizontalHeader()->height();
    return QTableView::rowHeight(modelRowOf(row));
}

void StringGrid::setRowHeight(int row, int height)
{
    if (row == 0 && fixedRows_ > 0)
        horizontalHeader()->setFixedHeight(height);
    else if (row >= 0 && row < rowCount())
        QTableView::setRowHeight(modelRowOf(row), height);
}

void StringGrid::insertRow(int row)
{
    const int off = gridRowOffset();
    row = std::clamp(row, off, rowCount());
    model_->beginInsertRows({}, row - off, row - off);
    rows_.insert(rows_.begin() + row, Row{std::vector<QString>(size_t(cols_)), {}});
    model_->endInsertRows();
}

void StringGrid::removeRow(int row)
{
    const int off = gridRowOffset();
    if (row < off || row >= rowCount())
        return;
    model_->beginRemoveRows({}, row - off, row - off);
    rows_.erase(rows_.begin() + row);
    model_->endRemoveRows();
}

void StringGrid::structureChanging()
{
    emit model_->layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
}

void StringGrid::structureChanged()
{
    emit model_->layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    viewport()->update();
}

void StringGrid::permuteRows(int first, const std::vector<int>& order)
{
    const int n = int(order.size());
    if (n == 0 || first < 0 || first + n > rowCount())
        return;
    const int off = gridRowOffset();
    const bool header = first < off;   // row 0 takes part: the header changes
    if (!header)
        structureChanging();
    // Persistent indexes (current cell, selection) follow their rows.
    std::vector<int> newPos(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        newPos[size_t(order[size_t(i)] - first)] = i;
    std::vector<Row> moved;
    moved.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        moved.push_back(std::move(rows_[size_t(order[size_t(i)])]));
    for (int i = 0; i < n; ++i)
        rows_[size_t(first + i)] = std::move(moved[size_t(i)]);
    if (header) {
        emit model_->headerDataChanged(Qt::Horizontal, 0, std::max(0, cols_ - 1));
        if (model_->rowCount() > 0)
            emit model_->dataChanged(model_->index(0, 0), model_->index(model_->rowCount() - 1, cols_ - 1));
        return;
    }
    const QModelIndexList from = model_->persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& idx : from) {
        const int g = gridRowOf(idx.row());
        const int ng = g >= first && g < first + n ? first + newPos[size_t(g - first)] : g;
        to << model_->index(modelRowOf(ng), idx.column());
    }
    model_->changePersistentIndexList(from, to);
    structureChanged();
}

void StringGrid::moveRow(int from, int to)
{
    if (from < 0 || to < 0 || from >= rowCount() || to >= rowCount() || from == to)
        return;
    const int first = std::min(from, to);
    std::vector<int> order(size_t(std::abs(to - from) + 1));
    std::iota(order.begin(), order.end(), first);
    if (from < to)
        std::rotate(order.begin(), order.begin() + 1, order.end());
    else
        std::rotate(order.rbegin(), order.rbegin() + 1, order.rend());
    permuteRows(first, order);
}

void StringGrid::exchangeRows(int a, int b)
{
    if (a < 0 || b < 0 || a >= rowCount() || b >= rowCount() || a == b)
        return;
    const int first = std::min(a, b);
    std::vector<int> order(size_t(std::abs(a - b) + 1));
    std::iota(order.begin(), order.end(), first);
    std::swap(order.front(), order.back());
    permuteRows(first, order);
}

void StringGrid::setEditable(bool on)
{
    editable_ = on;
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

// ---------------------------------------------------------------- sorting

namespace {

int compareTexts(const QString& a, const QString& b)
{
    const int r = QString::localeAwareCompare(a, b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

}  // namespace

void StringGrid::headerClicked(int col, GridSortDirection direction)
{
    sortByColumn(col, direction);
}

void StringGrid::sortByColumn(int col, GridSortDirection direction)
{
    if (col < 0 || col >= cols_)
        return;
    const int first = std::max(fixedRows_, 0);
    const int n = rowCount() - first - std::min(footerRows_, std::max(0, rowCount() - first));
    sortedCol_ = col;
    sortedDir_ = direction;
    setSortIndicatorShown(col, direction);
    if (n < 2)
        return;
    GridSortFormat format = GridSortFormat::Automatic;
    if (onGetFormat)
        onGetFormat(col, format);

    // Keys once per row; numbers where the format asks for them.
    struct Key { double number = 0; bool isNumber = false; };
    std::vector<Key> keys(static_cast<size_t>(n));
    const bool numbers = format == GridSortFormat::Automatic || format == GridSortFormat::Numeric
                         || format == GridSortFormat::Date;
    if (numbers) {
        for (int i = 0; i < n; ++i) {
            const QString& t = rows_[size_t(first + i)].cells[size_t(col)];
            Key& k = keys[size_t(i)];
            if (format == GridSortFormat::Date)
                k.isNumber = ztext::tryParseDateTime(t.trimmed(), k.number);
            else
                k.isNumber = ztext::tryStrToFloat(t, k.number);
            if (format == GridSortFormat::Numeric && !k.isNumber) {
                k.isNumber = true;
                k.number = 0;
            }
        }
    }
    auto cmp = [&](int a, int b) -> int {
        const int ra = first + a, rb = first + b;
        switch (format) {
        case GridSortFormat::Raw: {
            int r = 0;
            if (onRawCompare)
                onRawCompare(col, ra, rb, r);
            return r;
        }
        case GridSortFormat::Custom: {
            int r = 0;
            if (onCustomCompare)
                onCustomCompare(rows_[size_t(ra)].cells[size_t(col)], rows_[size_t(rb)].cells[size_t(col)], r);
            return r;
        }
        case GridSortFormat::Alphabetic:
            return compareTexts(rows_[size_t(ra)].cells[size_t(col)], rows_[size_t(rb)].cells[size_t(col)]);
        default: {
            const Key& ka = keys[size_t(a)];
            const Key& kb = keys[size_t(b)];
            if (ka.isNumber && kb.isNumber)
                return ka.number < kb.number ? -1 : ka.number > kb.number ? 1 : 0;
            if (ka.isNumber != kb.isNumber)
                return ka.isNumber ? -1 : 1;   // numbers before texts
            return compareTexts(rows_[size_t(ra)].cells[size_t(col)], rows_[size_t(rb)].cells[size_t(col)]);
        }
        }
    };
    const bool desc = direction == GridSortDirection::Descending;
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return desc ? cmp(b, a) < 0 : cmp(a, b) < 0; });
    for (int& o : order)
        o += first;
    permuteRows(first, order);
}

// ---------------------------------------------------------------- footer rows

void StringGrid::setFooterRows(int n)
{
    footerRows_ = std::max(0, n);
    if (footerRows_ > 0 && !footerView_) {
        // A second view of the same model showing only the footer rows, laid over the bottom
        // of the viewport; the data view scrolls above it.
        footerView_ = new QTableView(this);
        footerView_->setObjectName(QStringLiteral("footerRows"));
        footerView_->setModel(model_);
        footerView_->setItemDelegate(itemDelegate());
        footerView_->horizontalHeader()->hide();
        footerView_->verticalHeader()->hide();
        footerView_->setFocusPolicy(Qt::NoFocus);
        footerView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        footerView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        footerView_->setFrameShape(QFrame::NoFrame);
        footerView_->setWordWrap(false);
        footerView_->setSelectionMode(QAbstractItemView::NoSelection);
        connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, footerView_->horizontalScrollBar(),
                &QAbstractSlider::setValue);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeFooter(); });
        connect(model_, &QAbstractItemModel::modelReset, this, [this] { placeFooter(); });
        connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { placeFooter(); });
        connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { placeFooter(); });
        connect(model_, &QAbstractItemModel::columnsInserted, this, [this] { placeFooter(); });
        connect(model_, &QAbstractItemModel::columnsRemoved, this, [this] { placeFooter(); });
    }
    placeFooter();
}

void StringGrid::placeFooter()
{
    if (!footerView_)
        return;
    const int first = rowCount() - footerRows_;
    int h = 0;
    const int offset = gridRowOffset();
    for (int r = 0; r < model_->rowCount(); ++r) {
        const bool footer = footerRows_ > 0 && r + offset >= first && r + offset >= fixedRows_;
        footerView_->setRowHidden(r, !footer);
        footerView_->setRowHeight(r, defaultRowHeight());
        if (footer)
            h += defaultRowHeight();
    }
    for (int c = 0; c < cols_; ++c) {
        footerView_->setColumnHidden(c, isColumnHidden(c));
        footerView_->setColumnWidth(c, columnWidth(c));
    }
    setViewportMargins(0, 0, 0, h);
    footerView_->setVisible(h > 0);
    const QRect v = viewport()->geometry();
    footerView_->setGeometry(v.left(), v.bottom() + 1, v.width(), h);
    footerView_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    // The data view must not show the footer rows a second time.
    for (int r = 0; r < model_->rowCount(); ++r)
        setRowHidden(r, footerRows_ > 0 && r + offset >= first && r + offset >= fixedRows_);
}

void StringGrid::resizeEvent(QResizeEvent* event)
{
    GridView::resizeEvent(event);
    placeFooter();
}
