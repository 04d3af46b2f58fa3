#pragma once
// What the string grid and the data-aware grid share: cell hooks called only for painted
// cells, the fixed (header) look, hints, clicks, keys, dragging, header-click sorting hooks,
// a column-width store in an INI file and export of the shown cells.
//
// Coordinates given to hooks and public calls are the grid's own (col, row): row 0 is the
// header row whenever the grid has one, data rows follow from gridRowOffset().
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class QMimeData;

struct GridCellState {
    bool fixed = false;
    bool selected = false;
    bool focused = false;
};

// How one cell is painted; the hooks change it.
struct GridCell {
    GridCellState state;
    QColor background;
    QColor fontColor;
    QFont font;
    // Gradient instead of the plain background (invalid colours: none); the mirror pair
    // paints the lower half.
    QColor gradientFrom, gradientTo, mirrorFrom, mirrorTo;
};

// The look of the fixed cells and of the selection, set by the program's common grid look.
struct GridLookColors {
    QColor fixedColor;                      // invalid: the platform's button colour
    QColor fixedGradientFrom, fixedGradientTo;
    QColor fixedFontColor;
    QFont fixedFont;
    bool fixedFontSet = false;
    QColor selectionColor, selectionColorTo;  // invalid: the platform's highlight
    QColor selectionTextColor;
    QColor activeCellColor, activeCellColorTo;
    bool showSelection = true;
};

enum class GridSortDirection { Ascending, Descending };

// Contrast of two colours as the WCAG reckons it (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);
// The text colour, darkened or lightened as little as needed to stand out from every one of
// the backgrounds by `minimum` (a text that does already comes back unchanged).
QColor ReadableTextColor(const QColor& text, const QList<QColor>& backgrounds, double minimum = 3.0);

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    // --- hooks (called only for cells being painted, in grid coordinates)
    std::function<void(int row, int col, GridCell& cell)> onGetCellColor;
    std::function<void(int row, int col, GridCell& cell)> onGetCellGradient;
    std::function<void(int row, int col, Qt::Alignment& alignment)> onGetAlignment;
    std::function<void(int col, int row, QString& text)> onGetDisplText;
    // Paints over the finished cell.
    std::function<void(QPainter& painter, int col, int row, const QRect& rect, const GridCellState& state)> onDrawCell;
    std::function<void(int row, int col, QString& hint)> onGridHint;
    // May veto moving the current cell there.
    std::function<void(int col, int row, bool& canSelect)> onSelectCell;
    std::function<void(int row, int col)> onClickCell;
    // Where the last button press happened (viewport coordinates), for clicks on part of a cell.
    QPoint pressPosition() const { return pressPos_; }
    std::function<void(int row, int col)> onDblClickCell;
    // Returns true when it handled the key (the grid then does nothing with it).
    std::function<bool(QKeyEvent* event)> onKeyDown;
    // Data for dragging the cell away (nullptr: no drag); setting it enables dragging.
    std::function<QMimeData*(int col, int row)> onStartDrag;
    // Header clicks: whether the column sorts, and after the click (the direction may change).
    std::function<void(int col, bool& canSort)> onCanSort;
    std::function<void(int col, GridSortDirection& direction)> onClickSort;

    GridLookColors& look() { return look_; }
    void applyLook();   // repaint after look() changed

    // --- shape, in grid coordinates
    virtual int gridColCount() const;
    virtual int gridRowCount() const;           // header row included
    virtual int gridRowOffset() const = 0;      // grid row of model row 0
    virtual bool isFixedCell(int col, int row) const;
    int modelRowOf(int gridRow) const { return gridRow - gridRowOffset(); }
    int gridRowOf(int modelRow) const { return modelRow + gridRowOffset(); }

    // Texts as shown: the header caption of a column, and a cell's display text (after
    // onGetDisplText). Printing and export read these.
    virtual QString headerText(int col) const;
    virtual QString rawText(int col, int row) const = 0;
    // Alignment of a column before onGetAlignment.
    virtual Qt::Alignment columnAlignment(int col) const { Q_UNUSED(col); return Qt::AlignLeft; }
    QString displayText(int col, int row) const;
    // The painting look of a cell (colours, font with its style) after the hooks.
    GridCell cellLook(int col, int row) const { return lookOf(col, row, false, false); }
    GridCell lookOf(int col, int row, bool selected, bool focused) const;
    Qt::Alignment cellAlignment(int col, int row) const;
    // Columns not hidden, in order.
    QList<int> shownColumns() const;

    int colWidth(int col) const { return columnWidth(col); }
    void setColWidth(int col, int width) { setColumnWidth(col, width); }
    void hideColumn(int col) { setColumnHidden(col, true); }
    void unhideColumn(int col) { setColumnHidden(col, false); }
    bool isColumnHiddenAt(int col) const { return isColumnHidden(col); }
    int defaultRowHeight() const;
    void setDefaultRowHeight(int height);

    // --- widths that follow the texts
    // The column grows to its widest text (the look's rule: the text and 6 pixels, over the
    // first FitRows rows) after every change of the rows; it never shrinks, so a width the
    // user or a stored layout gave it stays while the texts fit.
    void setColumnFitsText(int col, bool on = true);
    bool columnFitsText(int col) const;
    // A fitted column is never narrower than this text either: the longest value it can show
    // ("28.12.2024"), whether or not a row shows it yet.
    void setColumnSampleText(int col, const QString& text);
    // The column's cell texts begin `px` further right, leaving room for a mark that
    // onDrawCell draws at the cell's left edge; fitting counts the room.
    void setColumnIndent(int col, int px);
    int columnIndent(int col) const { return indents_.value(col); }
    // This column takes the room the other columns leave in the grid (-1: none).
    void setStretchColumn(int col);
    int stretchColumn() const { return stretch_.isEmpty() ? -1 : stretch_.first(); }
    // These columns share that room equally.
    void setStretchColumns(const QList<int>& cols);
    // Fits and stretches now; changes of the rows and of the grid's size do it on their own.
    void fitColumns();
    // The width the widest text of the column needs (its header caption included).
    int textWidthOfColumn(int col) const;
    static constexpr int FitRows = 2000;

    void setModel(QAbstractItemModel* model) override;

    // Header captions written upwards, the header row as tall as the longest caption: whole
    // names over narrow columns (a cross table).
    void setVerticalHeaderText(bool on);
    bool verticalHeaderText() const { return verticalHeader_; }

    // Current cell and selection.
    int col() const;
    int row() const;                            // -1 when none
    bool setCurrentCell(int col, int row);      // asks onSelectCell; false when vetoed
    void setRowSelect(bool on);                 // whole rows
    void setMultiSelect(bool on);               // several rows or ranges with Ctrl and Shift
    QList<int> selectedRows() const;            // grid rows, ascending
    bool isRowSelected(int row) const;
    void selectRow(int row, bool select = true);
    void clearRowSelection();

    // --- column widths in an INI file (section per grid): load and save both make every
    // column visible for the time of the operation and hide the hidden ones again.
    void setColumnsStore(const QString& iniPath, const QString& section);
    void loadColumns();
    void saveColumns();

    // --- export of the shown columns (header row first when there is one)
    QString selectionAsText() const;            // tab-separated, the selected cells
    void copySelectionToClipboard() const;
    bool saveAsCsv(const QString& path, QChar separator = QLatin1Char(';')) const;
    bool saveAsHtml(const QString& path, const QString& title = {}) const;

    // Keeps the first n columns in view when the grid scrolls sideways.
    void setFrozenColumns(int n);
    int frozenColumns() const { return frozen_; }

protected:
    // A header click on a column that may sort.
    virtual void headerClicked(int col, GridSortDirection direction);
    void setSortIndicatorShown(int col, GridSortDirection direction);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // The frozen overlay follows a new model.
    void modelWasSet();
    // Columns that fit their texts without being asked (dates and numbers of a data-aware grid).
    virtual bool fitsTextByItself(int col) const { Q_UNUSED(col); return false; }
    // False while the cells cannot be read (a data-aware grid with its controls disabled);
    // the fit waits for the next change then.
    virtual bool textsReady() const { return true; }
    // The data rows [first, last) whose texts a fit reads (the header rows always); all up to
    // FitRows unless a grid narrows them.
    virtual void fitRowRange(int& first, int& last) const { Q_UNUSED(first); Q_UNUSED(last); }
    // The sample text of a fitted column (setColumnSampleText; a grid may know its own).
    virtual QString sampleTextOf(int col) const { return samples_.value(col); }
    // A fit after the event loop's next turn (many changes, one fit).
    void scheduleFit();
    void showEvent(QShowEvent* event) override;

private:
    friend class GridDelegate;
    QList<QList<QString>> exportRows(bool selectionOnly) const;
    bool vetoed(const QModelIndex& index) const;
    void onHeaderClicked(int section);
    void layoutFrozen();

    GridLookColors look_;
    QList<int> fit_;
    QHash<int, QString> samples_;
    QHash<int, int> indents_;
    QList<int> stretch_;
    QHash<int, int> stretchExtra_;   // pixels each stretch column got beyond its own width
    bool fitPending_ = false;
    bool fitTimerSet_ = false;
    bool fitting_ = false;
    bool verticalHeader_ = false;
    int rowHeight_ = 0;   // the header's height while its captions lie flat
    QString storePath_, storeSection_;
    int frozen_ = 0;
    QTableView* frozenView_ = nullptr;
    int sortCol_ = -1;
    GridSortDirection sortDir_ = GridSortDirection::Ascending;
    QPoint pressPos_;
    bool dragArmed_ = false;
};

// Paints every cell of a grid: look, hooks, gradient, text, then onDrawCell.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(GridView* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    GridView* grid_;
};
