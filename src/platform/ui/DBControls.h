#pragma once
// Data-aware controls: a data source that watches one zdb::Table cursor, binders that show a
// field of its current row in a plain Qt control and write the user's changes back (putting
// the row into edit state first), and the navigator with the VCL's eight buttons.
//
// Nothing is posted by a binder: the navigator, the grid or the window posts the row, so the
// table's events and vetoes apply there.
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTimer;
class QToolButton;

namespace zdb {
class Table;
class Field;
}

namespace zui {

// The link between one table and the controls bound to it. Code that moves the cursor or
// changes the row calls notify(); with polling on, the source also checks the cursor every
// 250 ms and tells its controls when the row, its state or the data moved.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(zdb::Table* table = nullptr, QObject* parent = nullptr);
    ~DataSource() override;
    void setTable(zdb::Table* table);
    zdb::Table* table() const { return table_; }

    // Edits in a bound control put a browsing row into edit state (the VCL's AutoEdit).
    bool autoEdit = true;
    // The row is being edited or inserted, or it was put into edit state now. False without an
    // open table with a row, or when the edit was refused (the layer's message is shown).
    bool startEdit();

    void notify();        // tells the controls, always
    bool check();         // tells them when something moved; returns whether it did
    void setPolling(bool on);
    // Writes into the row what the controls hold and have not written yet (a text typed into
    // an edit that has not lost the focus), before the row is posted. False when a control's
    // value was refused (the message was shown, the control shows the row's value again).
    bool flushControls();

signals:
    void changed();

private:
    friend class FieldBinder;
    QList<class FieldBinder*> binders_;
    zdb::Table* table_ = nullptr;
    QTimer* timer_ = nullptr;
    qint64 rowId_ = -1;
    int state_ = -1;
    quint64 stamp_ = 0;
};

// Shows one field of the source's current row in a control and writes edits back.
class FieldBinder : public QObject {
    Q_OBJECT
public:
    FieldBinder(DataSource* source, const QString& field, QWidget* control);
    ~FieldBinder() override;
    QString fieldName() const { return field_; }
    DataSource* source() const { return source_; }
    // The field of the current row; nullptr without an open table or such a field.
    zdb::Field* field() const;
    // Reads the field into the control (an empty control without a row).
    void load();
    bool readOnly = false;
    // Called after a value was written into the row.
    std::function<void()> onChange;
    // Writes a value the control holds and has not written yet; false when it was refused.
    virtual bool flush() { return true; }

protected:
    virtual void show(zdb::Field* field) = 0;   // field nullptr: no row
    // Writes the control's value into the row; the base class put it into edit state.
    virtual void write(zdb::Field& field) = 0;
    // False when the value was refused: the message is shown and the control shows the row's
    // value again, so that it never shows what the row does not hold.
    bool store();
    bool loading() const { return loading_; }
    QPointer<QWidget> control_;

private:
    friend class DataSource;
    DataSource* source_;
    QString field_;
    bool loading_ = false;
};

// A line edit on a text or number field; written when editing finishes.
class DBEditBinder : public FieldBinder {
public:
    DBEditBinder(DataSource* source, const QString& field, QLineEdit* edit);
    bool flush() override;
    // Writes the typed text into the field in place of the field's own conversion; throws
    // zdb::DbError with the user's message to refuse it.
    std::function<void(zdb::Field& field, const QString& text)> writer;
protected:
    void show(zdb::Field* field) override;
    void write(zdb::Field& field) override;
};

// A check box on a Boolean field; written on every toggle.
class DBCheckBinder : public FieldBinder {
public:
    DBCheckBinder(DataSource* source, const QString& field, QCheckBox* box);
protected:
    void show(zdb::Field* field) override;
    void write(zdb::Field& field) override;
};

// A memo on a text or memo field; written when it loses the focus (or by flush()).
class DBMemoBinder : public FieldBinder {
public:
    DBMemoBinder(DataSource* source, const QString& field, QPlainTextEdit* memo);
    bool flush() override;
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void show(zdb::Field* field) override;
    void write(zdb::Field& field) override;
private:
    bool dirty_ = false;
};

// A date edit on a date field (the day number); an empty field shows the edit's minimum date.
class DBDateBinder : public FieldBinder {
public:
    DBDateBinder(DataSource* source, const QString& field, QDateEdit* edit);
protected:
    void show(zdb::Field* field) override;
    void write(zdb::Field& field) override;
};

// A spin box on an integer field.
class DBSpinBinder : public FieldBinder {
public:
    DBSpinBinder(DataSource* source, const QString& field, QSpinBox* spin);
protected:
    void show(zdb::Field* field) override;
    void write(zdb::Field& field) override;
};

// A lookup combo: the items carry the stored values as their data; the field holds the data of
// the chosen item. A value no item carries shows no choice.
class DBLookupComboBinder : public FieldBinder {
public:
    DBLookupComboBinder(DataSource* source, const QString& field, QComboBox* combo);
    // Fills the combo (texts with their values) and shows the row's value again.
    void setItems(const QStringList& texts, const QVariantList& values);
protected:
    void show(zdb::Field* field) override;
    void write(zdb::Field& field) override;
};

// The navigator: first, prior, next, last, insert, delete, post, cancel. Buttons are enabled by
// the cursor's state; errors of the layer are shown, vetoes leave the row as it was.
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbPost, nbCancel };
    static constexpr int ButtonCount = 8;

    explicit DBNavigator(QWidget* parent = nullptr);
    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }

    // Asks "Smazat záznam?" before deleting.
    bool confirmDelete = true;
    void setVisibleButtons(const QList<Button>& buttons);
    QToolButton* button(Button b) const { return buttons_[b]; }

    // Runs before a button's action; returning false skips it (the VCL's BeforeAction + Abort).
    std::function<bool(Button)> beforeAction;
    // Runs after the action was done.
    std::function<void(Button)> onClick;

    // Does what the button does; false when skipped, refused or vetoed.
    bool btnClick(Button b);
    void updateButtons();

private:
    bool act(Button b);
    QToolButton* buttons_[ButtonCount] = {};
    QPointer<DataSource> source_;
};

}  // namespace zui
