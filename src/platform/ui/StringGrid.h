#pragma once
// A grid of texts with the VCL string grid's semantics, over a table model that keeps its
// cells in plain per-row vectors. Rows and columns count the fixed ones: with fixed rows,
// row 0 is the header; fixed columns stay in view when the grid scrolls sideways.
// Each cell also carries an integer object that moves with its row.
#include "GridView.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

class StringGrid;

enum class GridSortFormat { Automatic, Alphabetic, Numeric, Date, Raw, Custom };

class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StringGridModel(StringGrid* grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    friend class StringGrid;
    StringGrid* grid_;
};

class StringGrid : public GridView {
    Q_OBJECT
public:
    struct Row {
        std::vector<QString> cells;
        std::vector<qintptr> objects;   // empty until an object is set
    };

    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    int colCount() const { return cols_; }
    void setColCount(int n);
    int rowCount() const { return int(rows_.size()); }
    void setRowCount(int n);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int fixedCols() const { return frozenColumns(); }
    void setFixedCols(int n) { setFrozenColumns(n); }
    // The last n rows are footers: drawn as fixed cells, never sorted, and kept in view at the
    // bottom while the data rows scroll.
    int footerRows() const { return footerRows_; }
    void setFooterRows(int n);
    bool isFooterRow(int row) const { return footerRows_ > 0 && row >= rowCount() - footerRows_ && row >= fixedRows_; }

    QString cells(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    qintptr objects(int col, int row) const;
    void setObject(int col, int row, qintptr object);
    QStringList rowTexts(int row) const;
    void setRowTexts(int row, const QStringList& texts);
    void clearRow(int row);   // empties the row's cells (not its objects)
    // Replaces every row below the fixed ones at once (one model reset); rows are padded or
    // cut to the column count.
    void setDataRows(std::vector<Row> rows);

    int rowHeight(int row) const;
    void setRowHeight(int row, int height);

    // Changes between these only repaint once at the end.
    void beginUpdate();
    void endUpdate();

    // Whole rows with their objects.
    void insertRow(int row);            // a new empty row at `row`
    void removeRow(int row);
    void moveRow(int from, int to);
    void exchangeRows(int a, int b);
    // Reorders rows first..first+order.size()-1: new row first+i is old row order[i].
    void permuteRows(int first, const std::vector<int>& order);

    void setEditable(bool on);
    std::function<void(int col, int row, bool& canEdit)> onCanEditCell;
    std::function<void(int col, int row, const QString& text)> onCellEdited;

    // Header-click sorting of the rows below the fixed ones. Each column sorts by its format
    // (onGetFormat; Automatic compares numbers when both texts are numbers, else texts).
    std::function<void(int col, GridSortFormat& format)> onGetFormat;
    std::function<void(int col, int row1, int row2, int& result)> onRawCompare;
    std::function<void(const QString& s1, const QString& s2, int& result)> onCustomCompare;
    void sortByColumn(int col, GridSortDirection direction);
    int sortColumn() const { return sortedCol_; }
    GridSortDirection sortDirection() const { return sortedDir_; }

    // GridView
    int gridColCount() const override { return cols_; }
    int gridRowCount() const override { return rowCount(); }
    int gridRowOffset() const override { return fixedRows_ > 0 ? 1 : 0; }
    bool isFixedCell(int col, int row) const override;
    QString headerText(int col) const override { return fixedRows_ > 0 ? cells(col, 0) : QString(); }
    QString rawText(int col, int row) const override { return cells(col, row); }

    StringGridModel* gridModel() const { return model_; }

protected:
    void headerClicked(int col, GridSortDirection direction) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class StringGridModel;
    bool validCell(int col, int row) const;
    void changed(int col, int row);
    void structureChanging();
    void structureChanged();
    void placeFooter();

    StringGridModel* model_ = nullptr;
    class QTableView* footerView_ = nullptr;
    int footerRows_ = 0;
    std::vector<Row> rows_;
    int cols_ = 5;
    int fixedRows_ = 1;
    int updating_ = 0;
    bool dirty_ = false;
    bool editable_ = false;
    int sortedCol_ = -1;
    GridSortDirection sortedDir_ = GridSortDirection::Ascending;
};
