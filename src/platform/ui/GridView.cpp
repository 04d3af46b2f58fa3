#include "GridView.h"

#include "Dialogs.h"
#include "platform/ini/IniFile.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <cmath>
#include <optional>

namespace {

void fillCell(QPainter& p, const QRect& r, const GridCell& c)
{
    if (c.gradientFrom.isValid() && c.gradientTo.isValid()) {
        const bool mirror = c.mirrorFrom.isValid() && c.mirrorTo.isValid();
        const QRect top = mirror ? QRect(r.left(), r.top(), r.width(), r.height() / 2) : r;
        QLinearGradient g(top.topLeft(), top.bottomLeft());
        g.setColorAt(0, c.gradientFrom);
        g.setColorAt(1, c.gradientTo);
        p.fillRect(top, g);
        if (mirror) {
            const QRect bottom(r.left(), top.bottom() + 1, r.width(), r.bottom() - top.bottom());
            QLinearGradient m(bottom.topLeft(), bottom.bottomLeft());
            m.setColorAt(0, c.mirrorFrom);
            m.setColorAt(1, c.mirrorTo);
            p.fillRect(bottom, m);
        }
    } else if (c.background.isValid()) {
        p.fillRect(r, c.background);
    }
}

// Room at the right end of a header cell for the sort mark drawn there.
constexpr int SortMarkRoom = 14;

// The header row painted with the grid's fixed look.
class GridHeader : public QHeaderView {
public:
    GridHeader(GridView* grid, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), grid_(grid)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        if (!rect.isValid())
            return;
        painter->save();
        GridCell c = grid_->cellLook(section, 0);
        c.state.fixed = true;
        fillCell(*painter, rect, c);
        painter->setPen(c.fontColor);
        painter->setFont(c.font);
        QString text = grid_->headerText(section);
        if (grid_->onGetDisplText && grid_->gridRowOffset() > 0)
            grid_->onGetDisplText(section, 0, text);
        if (grid_->verticalHeaderText() && section >= grid_->frozenColumns()) {
            // Upwards from the bottom edge, centred across the column.
            const QFontMetrics fm(c.font);
            painter->translate(rect.left() + (rect.width() + fm.ascent() - fm.descent()) / 2, rect.bottom() - 4);
            painter->rotate(-90);
            painter->drawText(0, 0, text);
            painter->resetTransform();
        } else {
            // The sort mark keeps the right end of its column's caption to itself.
            const bool znacka = isSortIndicatorShown() && sortIndicatorSection() == section;
            const QRect textRect = rect.adjusted(3, 0, znacka ? -SortMarkRoom : -3, 0);
            painter->drawText(textRect, int(grid_->cellAlignment(section, 0) | Qt::AlignVCenter), text);
        }
        if (isSortIndicatorShown() && sortIndicatorSection() == section) {
            const int s = 4;
            const QPoint c0(rect.right() - 8, rect.center().y());
            QPolygon tri;
            if (sortIndicatorOrder() == Qt::AscendingOrder)
                tri << QPoint(c0.x() - s, c0.y() + s / 2) << QPoint(c0.x() + s, c0.y() + s / 2) << QPoint(c0.x(), c0.y() - s / 2);
            else
                tri << QPoint(c0.x() - s, c0.y() - s / 2) << QPoint(c0.x() + s, c0.y() - s / 2) << QPoint(c0.x(), c0.y() + s / 2);
            painter->setBrush(c.fontColor);
            painter->setPen(Qt::NoPen);
            painter->drawPolygon(tri);
        }
        painter->setPen(grid_->palette().color(QPalette::Mid));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->restore();
    }

private:
    GridView* grid_;
};

QString csvField(const QString& text, QChar sep)
{
    if (!text.contains(sep) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString t = text;
    t.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        ShowMessage(QStringLiteral("Soubor „%1“ nelze zapsat: %2").arg(path, f.errorString()));
        return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- readable colours

namespace {

double luminance(const QColor& c)
{
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor r = c.toRgb();
    return 0.2126 * lin(r.redF()) + 0.7152 * lin(r.greenF()) + 0.0722 * lin(r.blueF());
}

double worstContrast(const QColor& text, const QList<QColor>& backgrounds)
{
    double worst = 21;
    for (const QColor& b : backgrounds)
        if (b.isValid())
            worst = std::min(worst, ContrastRatio(text, b));
    return worst;
}

QColor mixed(const QColor& from, const QColor& to, double t)
{
    const QColor a = from.toRgb(), b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableTextColor(const QColor& text, const QList<QColor>& backgrounds, double minimum)
{
    if (!text.isValid() || worstContrast(text, backgrounds) >= minimum)
        return text;
    // Towards black or white, whichever stands out more; the first step that reads wins.
    const QColor black(Qt::black), white(Qt::white);
    const QColor target = worstContrast(black, backgrounds) >= worstContrast(white, backgrounds) ? black : white;
    for (int step = 1; step <= 10; ++step) {
        const QColor c = mixed(text, target, step / 10.0);
        if (worstContrast(c, backgrounds) >= minimum)
            return c;
    }
    return target;
}

// ---------------------------------------------------------------- delegate

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int col = index.column();
    const int row = grid_->gridRowOf(index.row());
    const GridCell c = grid_->lookOf(col, row, option.state.testFlag(QStyle::State_Selected),
                                     index == grid_->currentIndex());
    painter->save();
    fillCell(*painter, option.rect, c);
    painter->setFont(c.font);
    painter->setPen(c.fontColor);
    const QString text = grid_->displayText(col, row);
    painter->setClipRect(option.rect);
    const int indent = c.state.fixed ? 0 : grid_->columnIndent(col);
    painter->drawText(option.rect.adjusted(2 + indent, 0, -2, 0), int(grid_->cellAlignment(col, row) | Qt::AlignVCenter),
                      text);
    painter->restore();
    if (grid_->onDrawCell) {
        painter->save();
        grid_->onDrawCell(*painter, col, row, option.rect, c.state);
        painter->restore();
    }
}

// ---------------------------------------------------------------- view

GridView::GridView(QWidget* parent) : QTableView(parent)
{
    setHorizontalHeader(new GridHeader(this, this));
    setItemDelegate(new GridDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setMinimumSectionSize(4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(0);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(ScrollPerPixel);
    setEditTriggers(NoEditTriggers);
    setMouseTracking(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GridView::onHeaderClicked);
    // A column set narrower than its caption grows back to it at the next fit.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { scheduleFit(); });
}

GridView::~GridView() = default;

void GridView::applyLook()
{
    if (look_.fixedFontSet)
        horizontalHeader()->setFont(look_.fixedFont);
    viewport()->update();
    horizontalHeader()->viewport()->update();
    if (frozenView_)
        frozenView_->viewport()->update();
}

int GridView::gridColCount() const
{
    return model() ? model()->columnCount() : 0;
}

int GridView::gridRowCount() const
{
    return model() ? model()->rowCount() + gridRowOffset() : gridRowOffset();
}

bool GridView::isFixedCell(int col, int row) const
{
    return row < gridRowOffset() || col < frozen_;
}

QString GridView::headerText(int col) const
{
    return model() ? model()->headerData(col, Qt::Horizontal).toString() : QString();
}

QString GridView::displayText(int col, int row) const
{
    QString text = row < gridRowOffset() && gridRowOffset() > 0 && row == 0 ? headerText(col) : rawText(col, row);
    if (onGetDisplText)
        onGetDisplText(col, row, text);
    return text;
}

GridCell GridView::lookOf(int col, int row, bool selected, bool focused) const
{
    GridCell c;
    c.state.fixed = isFixedCell(col, row);
    c.state.selected = selected && !c.state.fixed;
    c.state.focused = focused;
    const QPalette& pal = palette();
    if (c.state.fixed) {
        c.background = look_.fixedColor.isValid() ? look_.fixedColor : pal.color(QPalette::Button);
        c.gradientFrom = look_.fixedGradientFrom;
        c.gradientTo = look_.fixedGradientTo;
        c.fontColor = look_.fixedFontColor.isValid() ? look_.fixedFontColor : pal.color(QPalette::ButtonText);
        c.font = look_.fixedFontSet ? look_.fixedFont : font();
    } else {
        c.background = pal.color(QPalette::Base);
        c.fontColor = pal.color(QPalette::Text);
        c.font = font();
        if (c.state.focused && look_.activeCellColor.isValid()) {
            c.background = look_.activeCellColor;
            if (look_.activeCellColorTo.isValid()) {
                c.gradientFrom = look_.activeCellColor;
                c.gradientTo = look_.activeCellColorTo;
            }
        } else if (c.state.selected && look_.showSelection) {
            c.background = look_.selectionColor.isValid() ? look_.selectionColor : pal.color(QPalette::Highlight);
            if (look_.selectionColor.isValid() && look_.selectionColorTo.isValid()) {
                c.gradientFrom = look_.selectionColor;
                c.gradientTo = look_.selectionColorTo;
            }
        }
        if (c.state.selected && look_.showSelection)
            c.fontColor = look_.selectionTextColor.isValid() ? look_.selectionTextColor
                                                             : pal.color(QPalette::HighlightedText);
    }
    if (onGetCellColor)
        onGetCellColor(row, col, c);
    if (onGetCellGradient)
        onGetCellGradient(row, col, c);
    // Whatever the colours chosen, the text stays readable on what is painted under it.
    QList<QColor> under;
    if (c.gradientFrom.isValid() && c.gradientTo.isValid()) {
        under << c.gradientFrom << c.gradientTo;
        if (c.mirrorFrom.isValid() && c.mirrorTo.isValid())
            under << c.mirrorFrom << c.mirrorTo;
    } else {
        under << (c.background.isValid() ? c.background : pal.color(QPalette::Base));
    }
    c.fontColor = ReadableTextColor(c.fontColor, under);
    return c;
}

Qt::Alignment GridView::cellAlignment(int col, int row) const
{
    Qt::Alignment a = columnAlignment(col);
    if (onGetAlignment)
        onGetAlignment(row, col, a);
    return a & Qt::AlignHorizontal_Mask;
}

QList<int> GridView::shownColumns() const
{
    QList<int> cols;
    for (int c = 0; c < gridColCount(); ++c)
        if (!isColumnHidden(c))
            cols << c;
    return cols;
}

int GridView::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

// ---------------------------------------------------------------- widths that follow the texts

void GridView::setModel(QAbstractItemModel* m)
{
    QTableView::setModel(m);
    if (!m)
        return;
    connect(m, &QAbstractItemModel::modelReset, this, &GridView::scheduleFit);
    connect(m, &QAbstractItemModel::layoutChanged, this, &GridView::scheduleFit);
    connect(m, &QAbstractItemModel::dataChanged, this, &GridView::scheduleFit);
    connect(m, &QAbstractItemModel::rowsInserted, this, &GridView::scheduleFit);
    connect(m, &QAbstractItemModel::columnsInserted, this, &GridView::scheduleFit);
    connect(m, &QAbstractItemModel::headerDataChanged, this, &GridView::scheduleFit);
}

void GridView::setColumnFitsText(int col, bool on)
{
    fit_.removeAll(col);
    if (on)
        fit_ << col;
    scheduleFit();
}

void GridView::setColumnSampleText(int col, const QString& text)
{
    samples_.insert(col, text);
    scheduleFit();
}

void GridView::setColumnIndent(int col, int px)
{
    if (indents_.value(col) == px)
        return;
    if (px > 0)
        indents_.insert(col, px);
    else
        indents_.remove(col);
    scheduleFit();
    viewport()->update();
}

bool GridView::columnFitsText(int col) const
{
    return fit_.contains(col) || fitsTextByItself(col);
}

void GridView::setStretchColumn(int col)
{
    setStretchColumns(col >= 0 ? QList<int>{col} : QList<int>{});
}

void GridView::setStretchColumns(const QList<int>& cols)
{
    for (auto it = stretchExtra_.cbegin(); it != stretchExtra_.cend(); ++it)
        if (it.key() < gridColCount() && it.value() > 0)
            setColumnWidth(it.key(), std::max(0, columnWidth(it.key()) - it.value()));
    stretch_ = cols;
    stretchExtra_.clear();
    scheduleFit();
}

void GridView::scheduleFit()
{
    if (fitting_)
        return;
    const bool naplanovano = fitPending_;
    fitPending_ = true;
    if (!naplanovano || !fitTimerSet_) {
        fitTimerSet_ = true;
        QTimer::singleShot(0, this, [this] {
            fitTimerSet_ = false;
            if (fitPending_)
                fitColumns();
        });
    }
}

void GridView::setVerticalHeaderText(bool on)
{
    if (on == verticalHeader_)
        return;
    verticalHeader_ = on;
    if (!on && rowHeight_ > 0)
        setDefaultRowHeight(rowHeight_);
    scheduleFit();
    horizontalHeader()->viewport()->update();
}

int GridView::textWidthOfColumn(int col) const
{
    int widest = 0;
    QFont lastFont;
    std::optional<QFontMetrics> fm;
    int first = gridRowOffset(), last = std::min(gridRowCount(), FitRows);
    fitRowRange(first, last);
    for (int row = 0; row < last; ++row) {
        if (row >= gridRowOffset() && row < first)
            row = first;
        if (row >= last)
            break;
        const QString text = displayText(col, row);
        if (text.isEmpty())
            continue;
        const QFont f = lookOf(col, row, false, false).font;
        if (!fm || !(f == lastFont)) {
            fm.emplace(f);
            lastFont = f;
        }
        widest = std::max(widest, fm->horizontalAdvance(text) + 6 + (row >= gridRowOffset() ? columnIndent(col) : 0));
    }
    if (const QString sample = sampleTextOf(col); !sample.isEmpty()) {
        const QFontMetrics m(lookOf(col, gridRowOffset(), false, false).font);
        widest = std::max(widest, m.horizontalAdvance(sample) + 6 + columnIndent(col));
    }
    return widest;
}

// The caption's width in the header's look: a column put out of sight (a few pixels wide) and
// captions written upwards need none.
static int captionWidth(const GridView& g, int col, bool upwards)
{
    if (g.gridRowOffset() <= 0 || upwards || g.colWidth(col) <= 5)
        return 0;
    const QString text = g.displayText(col, 0);
    if (text.isEmpty())
        return 0;
    return QFontMetrics(g.cellLook(col, 0).font).horizontalAdvance(text) + 6;
}

void GridView::fitColumns()
{
    if (fitting_ || !model())
        return;
    if (!textsReady())
        return;   // still pending: the grid's next change fits it
    fitPending_ = false;
    fitting_ = true;
    const int cols = gridColCount();
    for (int c = 0; c < cols; ++c) {
        if (isColumnHidden(c))
            continue;
        const int extra = stretchExtra_.value(c);
        const int need = columnFitsText(c) ? textWidthOfColumn(c) : captionWidth(*this, c, verticalHeader_ && c >= frozen_);
        if (need > columnWidth(c) - extra)
            setColumnWidth(c, need + extra);
    }
    if (verticalHeader_) {
        int h = defaultRowHeight();
        for (int c = frozen_; c < cols; ++c)
            if (!isColumnHidden(c))
                h = std::max(h, QFontMetrics(lookOf(c, 0, false, false).font).horizontalAdvance(displayText(c, 0)) + 10);
        if (rowHeight_ <= 0)
            rowHeight_ = horizontalHeader()->height();
        horizontalHeader()->setFixedHeight(h);
        if (frozenView_)
            frozenView_->horizontalHeader()->setFixedHeight(h);
        layoutFrozen();
    }
    QList<int> shown;
    for (int c : std::as_const(stretch_))
        if (c >= 0 && c < cols && !isColumnHidden(c))
            shown << c;
    if (!shown.isEmpty()) {
        auto own = [this](int c) { return std::max(0, columnWidth(c) - stretchExtra_.value(c)); };
        int others = 0, owns = 0;
        for (int c = 0; c < cols; ++c) {
            if (isColumnHidden(c))
                continue;
            if (shown.contains(c))
                owns += own(c);
            else
                others += columnWidth(c);
        }
        const int room = std::max(0, viewport()->width() - others - owns);
        const int n = int(shown.size());
        for (int i = 0; i < n; ++i) {
            const int c = shown[i];
            const int extra = room / n + (i < room % n ? 1 : 0);
            const int w = own(c);
            stretchExtra_[c] = extra;
            setColumnWidth(c, w + extra);
        }
    }
    fitting_ = false;
}

void GridView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    if (fitPending_)
        fitColumns();
}

void GridView::setDefaultRowHeight(int height)
{
    rowHeight_ = height;
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
    if (frozenView_) {
        frozenView_->verticalHeader()->setDefaultSectionSize(height);
        frozenView_->horizontalHeader()->setFixedHeight(height);
    }
    if (verticalHeader_)
        scheduleFit();
}

int GridView::col() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

int GridView::row() const
{
    return currentIndex().isValid() ? gridRowOf(currentIndex().row()) : -1;
}

bool GridView::vetoed(const QModelIndex& index) const
{
    if (!onSelectCell || !index.isValid() || index == currentIndex())
        return false;
    bool can = true;
    onSelectCell(index.column(), gridRowOf(index.row()), can);
    return !can;
}

bool GridView::setCurrentCell(int col, int row)
{
    if (!model())
        return false;
    const QModelIndex idx = model()->index(modelRowOf(row), col);
    if (!idx.isValid() || vetoed(idx))
        return false;
    const auto flags = selectionBehavior() == SelectRows ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                         : QItemSelectionModel::ClearAndSelect;
    selectionModel()->setCurrentIndex(idx, flags);
    return true;
}

void GridView::setRowSelect(bool on)
{
    setSelectionBehavior(on ? SelectRows : SelectItems);
    modelWasSet();
}

void GridView::setMultiSelect(bool on)
{
    setSelectionMode(on ? ExtendedSelection : SingleSelection);
    modelWasSet();
}

QList<int> GridView::selectedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QItemSelectionRange& r : selectionModel()->selection())
        for (int m = r.top(); m <= r.bottom(); ++m)
            rows << gridRowOf(m);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool GridView::isRowSelected(int row) const
{
    const int m = modelRowOf(row);
    if (!selectionModel() || !model() || m < 0)
        return false;
    for (const QItemSelectionRange& r : selectionModel()->selection())
        if (m >= r.top() && m <= r.bottom())
            return true;
    return false;
}

void GridView::selectRow(int row, bool select)
{
    if (!model() || !selectionModel())
        return;
    const QModelIndex idx = model()->index(modelRowOf(row), 0);
    if (!idx.isValid())
        return;
    selectionModel()->select(idx, (select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                      | QItemSelectionModel::Rows);
}

void GridView::clearRowSelection()
{
    if (selectionModel())
        selectionModel()->clearSelection();
}

// ---------------------------------------------------------------- column store

void GridView::setColumnsStore(const QString& iniPath, const QString& section)
{
    storePath_ = iniPath;
    storeSection_ = section;
}

void GridView::loadColumns()
{
    if (storePath_.isEmpty())
        return;
    const IniFile ini(storePath_);
    for (int c = 0; c < gridColCount(); ++c) {
        const bool hidden = isColumnHidden(c);
        if (hidden)
            setColumnHidden(c, false);
        const int w = ini.readInteger(storeSection_, QStringLiteral("Col%1").arg(c), -1);
        // A garbled value keeps the design width.
        if (w > 0 && w < 10000)
            setColumnWidth(c, w);
        if (hidden)
            setColumnHidden(c, true);
    }
}

void GridView::saveColumns()
{
    if (storePath_.isEmpty())
        return;
    IniFile ini(storePath_);
    for (int c = 0; c < gridColCount(); ++c) {
        const bool hidden = isColumnHidden(c);
        if (hidden)
            setColumnHidden(c, false);
        // A stretch column keeps its own width, not the room it was lent.
        ini.writeInteger(storeSection_, QStringLiteral("Col%1").arg(c), columnWidth(c) - stretchExtra_.value(c));
        if (hidden)
            setColumnHidden(c, true);
    }
    ini.save();
}

// ---------------------------------------------------------------- export

QList<QList<QString>> GridView::exportRows(bool selectionOnly) const
{
    QList<QList<QString>> out;
    const QList<int> cols = shownColumns();
    auto addRow = [&](int row, const QList<int>& which) {
        QList<QString> cells;
        for (int c : which)
            cells << displayText(c, row);
        out << cells;
    };
    if (selectionOnly) {
        if (!selectionModel() || !selectionModel()->hasSelection()) {
            if (currentIndex().isValid())
                addRow(row(), selectionBehavior() == SelectRows ? cols : QList<int>{col()});
            return out;
        }
        int left = gridColCount(), right = -1;
        for (const QItemSelectionRange& r : selectionModel()->selection()) {
            left = std::min(left, r.left());
            right = std::max(right, r.right());
        }
        QList<int> which;
        for (int c : cols)
            if (c >= left && c <= right)
                which << c;
        for (int row : selectedRows())
            addRow(row, which);
        return out;
    }
    for (int row = 0; row < gridRowCount(); ++row)
        addRow(row, cols);
    return out;
}

QString GridView::selectionAsText() const
{
    QStringList lines;
    for (const QList<QString>& r : exportRows(true))
        lines << r.join(QLatin1Char('\t'));
    return lines.join(QLatin1Char('\n'));
}

void GridView::copySelectionToClipboard() const
{
    QApplication::clipboard()->setText(selectionAsText());
}

bool GridView::saveAsCsv(const QString& path, QChar separator) const
{
    QString text;
    for (const QList<QString>& r : exportRows(false)) {
        QStringList fields;
        for (const QString& s : r)
            fields << csvField(s, separator);
        text += fields.join(separator) + QStringLiteral("\r\n");
    }
    return writeFile(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

bool GridView::saveAsHtml(const QString& path, const QString& title) const
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n")
                       .arg(title.toHtmlEscaped());
    const QList<QList<QString>> rows = exportRows(false);
    const QList<int> cols = shownColumns();
    for (int r = 0; r < rows.size(); ++r) {
        html += QStringLiteral("<tr>");
        const bool head = r < gridRowOffset();
        for (int i = 0; i < rows[r].size(); ++i) {
            const Qt::Alignment a = cellAlignment(cols[i], r);
            const QString align = a & Qt::AlignRight ? QStringLiteral(" align=\"right\"")
                                  : a & Qt::AlignHCenter ? QStringLiteral(" align=\"center\"") : QString();
            const QString tag = head ? QStringLiteral("th") : QStringLiteral("td");
            html += QStringLiteral("<%1%2>%3</%1>").arg(tag, align, rows[r][i].toHtmlEscaped());
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body></html>\n");
    return writeFile(path, html.toUtf8());
}

// ---------------------------------------------------------------- sorting clicks

void GridView::onHeaderClicked(int section)
{
    bool can = true;
    if (onCanSort)
        onCanSort(section, can);
    if (!can)
        return;
    GridSortDirection dir = GridSortDirection::Ascending;
    if (section == sortCol_ && sortDir_ == GridSortDirection::Ascending)
        dir = GridSortDirection::Descending;
    if (onClickSort)
        onClickSort(section, dir);
    headerClicked(section, dir);
}

void GridView::headerClicked(int col, GridSortDirection direction)
{
    setSortIndicatorShown(col, direction);
}

void GridView::setSortIndicatorShown(int col, GridSortDirection direction)
{
    sortCol_ = col;
    sortDir_ = direction;
    horizontalHeader()->setSortIndicatorShown(col >= 0);
    horizontalHeader()->setSortIndicator(col, direction == GridSortDirection::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (frozenView_) {
        frozenView_->horizontalHeader()->setSortIndicatorShown(col >= 0);
        frozenView_->horizontalHeader()->setSortIndicator(col, horizontalHeader()->sortIndicatorOrder());
    }
}

// ---------------------------------------------------------------- events

void GridView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (vetoed(idx)) {
        event->accept();
        return;
    }
    pressPos_ = event->position().toPoint();
    dragArmed_ = onStartDrag && idx.isValid() && event->button() == Qt::LeftButton;
    QTableView::mousePressEvent(event);
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    if (dragArmed_ && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
        dragArmed_ = false;
        const QModelIndex idx = indexAt(pressPos_);
        if (QMimeData* data = onStartDrag(idx.column(), gridRowOf(idx.row()))) {
            auto* drag = new QDrag(this);
            drag->setMimeData(data);
            drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
            return;
        }
    }
    QTableView::mouseMoveEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool armed = dragArmed_;
    dragArmed_ = false;
    QTableView::mouseReleaseEvent(event);
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (idx.isValid() && event->button() == Qt::LeftButton && onClickCell && (armed || !onStartDrag))
        onClickCell(gridRowOf(idx.row()), idx.column());
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (idx.isValid() && onDblClickCell)
        onDblClickCell(gridRowOf(idx.row()), idx.column());
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    if (onKeyDown && onKeyDown(event)) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copySelectionToClipboard();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    return vetoed(next) ? currentIndex() : next;
}

bool GridView::viewportEvent(QEvent* event)
{
    // A fill not fitted yet is fitted before it is painted (a grab paints without the event loop).
    if (event->type() == QEvent::Paint && fitPending_)
        fitColumns();
    if (event->type() == QEvent::ToolTip && onGridHint) {
        auto* he = static_cast<QHelpEvent*>(event);
        const QModelIndex idx = indexAt(he->pos());
        QString hint;
        if (idx.isValid())
            onGridHint(gridRowOf(idx.row()), idx.column(), hint);
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(he->globalPos(), hint, viewport(), visualRect(idx));
        return true;
    }
    return QTableView::viewportEvent(event);
}

// ---------------------------------------------------------------- frozen columns

void GridView::setFrozenColumns(int n)
{
    frozen_ = std::max(0, n);
    if (frozen_ == 0) {
        delete frozenView_;
        frozenView_ = nullptr;
        viewport()->update();
        return;
    }
    if (!frozenView_) {
        frozenView_ = new QTableView(this);
        frozenView_->setObjectName(QStringLiteral("frozenColumns"));
        frozenView_->setHorizontalHeader(new GridHeader(this, frozenView_));
        frozenView_->setItemDelegate(itemDelegate());
        frozenView_->verticalHeader()->hide();
        frozenView_->setFocusPolicy(Qt::NoFocus);
        frozenView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozenView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozenView_->setFrameShape(QFrame::NoFrame);
        frozenView_->setWordWrap(false);
        frozenView_->setStyleSheet(QString());
        frozenView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        connect(frozenView_->horizontalHeader(), &QHeaderView::sectionClicked, this, &GridView::onHeaderClicked);
        connect(frozenView_->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int section, int, int size) {
                    if (section < frozen_ && columnWidth(section) != size)
                        setColumnWidth(section, size);
                });
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
            if (frozenView_ && section < frozen_) {
                frozenView_->setColumnWidth(section, size);
                layoutFrozen();
            }
        });
        connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
            if (frozenView_)
                frozenView_->setRowHeight(section, size);
        });
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozenView_->verticalScrollBar(), &QAbstractSlider::setValue);
        connect(frozenView_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    }
    modelWasSet();
}

void GridView::modelWasSet()
{
    if (!frozenView_)
        return;
    if (frozenView_->model() != model())
        frozenView_->setModel(model());
    if (selectionModel() && frozenView_->selectionModel() != selectionModel())
        frozenView_->setSelectionModel(selectionModel());
    frozenView_->setSelectionBehavior(selectionBehavior());
    frozenView_->setSelectionMode(selectionMode());
    frozenView_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozenView_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    frozenView_->horizontalHeader()->setVisible(!horizontalHeader()->isHidden());
    frozenView_->setShowGrid(showGrid());
    for (int c = 0; c < gridColCount(); ++c) {
        frozenView_->setColumnHidden(c, c >= frozen_ || isColumnHidden(c));
        if (c < frozen_)
            frozenView_->setColumnWidth(c, columnWidth(c));
    }
    layoutFrozen();
}

void GridView::layoutFrozen()
{
    if (!frozenView_)
        return;
    int w = 0;
    for (int c = 0; c < frozen_ && c < gridColCount(); ++c)
        if (!isColumnHidden(c))
            w += columnWidth(c);
    const int headerH = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    frozenView_->setGeometry(frameWidth(), frameWidth(), w + (showGrid() ? 1 : 0), viewport()->height() + headerH);
    frozenView_->setVisible(w > 0);
    frozenView_->raise();
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    layoutFrozen();
    if (!stretch_.isEmpty())
        fitColumns();
}

void GridView::updateGeometries()
{
    QTableView::updateGeometries();
    layoutFrozen();
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // A cell of a frozen column needs no sideways scrolling.
    if (index.isValid() && index.column() < frozen_) {
        const int h = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(h);
        return;
    }
    QTableView::scrollTo(index, hint);
}
