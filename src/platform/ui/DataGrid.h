#pragma once
// The data-aware grid: rows of a zdb::Table (its index and range) or of an open zdb::Query.
// Table rows come through a keyset (the row ids of the range in index order, read by one
// statement and read again when the table's change counter moves), fetched in blocks into a
// small cache. The grid's current row and the cursor follow each other; edits, appends and
// deletes go through the cursor, so its events and vetoes apply. Single fields of the same
// cursor are shown by the binders of DBControls.h.
#include "GridView.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <unordered_map>
#include <vector>

namespace zdb {
class Table;
class Query;
class Field;
}
class DataGrid;
class QTimer;

struct DataGridColumn {
    QString field;
    QString caption;                  // empty: the field name
    int width = 64;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool visible = true;
    bool readOnly = false;
    // Edited in a combo box when not empty; on a Boolean field its first item stands for true
    // and its second for false, shown and stored so.
    QStringList pickList = {};
};

class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataGridModel(DataGrid* grid);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    friend class DataGrid;
    DataGrid* grid_;
};

class DataGrid : public GridView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // The source; nullptr, or a closed table, shows no rows. After changing the table's
    // index or range, or reopening the query, call refresh().
    void setTable(zdb::Table* table);
    void setQuery(zdb::Query* query);
    zdb::Table* table() const { return table_; }
    zdb::Query* query() const { return query_; }

    // Columns; without any, every field of the source is shown.
    void setColumns(const QList<DataGridColumn>& columns);
    void addColumn(const DataGridColumn& column);
    const QList<DataGridColumn>& columns() const { return columns_; }
    int columnOf(const QString& field) const;   // -1 when not shown
    void setColumnCaption(int col, const QString& caption);

    int recordCount() const;
    int currentRecord() const;                  // 0-based; -1 when none
    bool setCurrentRecord(int record);          // moves the cursor too
    qint64 rowIdAt(int record) const;

    // Reads the keyset again and puts the grid on the cursor's row.
    void refresh();
    // Follows the cursor and the change counter when they moved (also run by a timer while shown).
    void sync();
    // While disabled the grid neither follows the cursor nor fetches rows.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disabled_ > 0; }

    // An editable grid also takes Insert and Ctrl+Delete: they do what the navigator over the
    // same table in the grid's window does with its insert and delete buttons (its questions and
    // checks included); without such a navigator, or with the button hidden, nothing happens.
    void setEditable(bool on);
    bool editable() const { return editable_; }
    // Writes a cell through the cursor (edit, set, post). A veto or an error keeps the old
    // value; an error shows the layer's message.
    bool setCellText(int col, int record, const QString& text);
    // Takes over a typed cell on the cursor's row (positioned, not yet in edit state): true when
    // it stored the text itself (its own rules and messages), false for the plain store.
    std::function<bool(int col, const QString& text)> onEditCell;
    // Appends a row through the cursor (its new-record event runs, then `fill`), posts it and
    // makes it current. False when vetoed or refused.
    bool appendRecord(const std::function<void(zdb::Table&)>& fill = {});
    // Deletes the current row through the cursor; false when vetoed or refused.
    bool deleteCurrent();

    // GridView
    int gridRowOffset() const override { return 1; }
    QString headerText(int col) const override;
    QString rawText(int col, int row) const override;
    Qt::Alignment columnAlignment(int col) const override;

    DataGridModel* gridModel() const { return model_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Dates, times and numbers are never cut: their columns fit their longest value.
    bool fitsTextByItself(int col) const override;
    bool textsReady() const override { return disabled_ == 0; }
    // Only the rows on view: every other row is a seek in the table.
    void fitRowRange(int& first, int& last) const override;
    // A date or time column is as wide as the longest date or time, not only those on view.
    QString sampleTextOf(int col) const override;

private:
    friend class DataGridModel;
    friend class DataGridDelegate;
    void rebuildColumns();
    void applyColumns();
    void reloadKeyset();
    void invalidate();
    const std::vector<QString>* block(int index) const;
    QString fieldText(zdb::Field& f) const;
    QString cellText(int col, zdb::Field& f) const;   // fieldText as column `col` shows it
    zdb::Field* sourceField(int col) const;
    int recordOfCursor() const;
    void followCursor();
    void onCurrentChanged(const QModelIndex& current);
    bool positionCursor(int record);
    bool columnEditable(int col) const;

    DataGridModel* model_ = nullptr;
    zdb::Table* table_ = nullptr;
    zdb::Query* query_ = nullptr;
    QList<DataGridColumn> columns_;
    bool autoColumns_ = true;
    std::vector<qint64> ids_;
    int queryRows_ = 0;
    quint64 stamp_ = 0;
    QString indexName_;
    int disabled_ = 0;
    bool following_ = false;
    bool editable_ = false;
    QTimer* timer_ = nullptr;

    // Blocks of fetched display texts: rows of block b are b*BlockRows.., cells row-major.
    static constexpr int BlockRows = 64;
    static constexpr size_t MaxBlocks = 64;
    mutable std::unordered_map<int, std::vector<QString>> blocks_;
    mutable std::vector<int> blockOrder_;   // oldest first
};
