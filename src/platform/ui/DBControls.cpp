#include "DBControls.h"

#include "Dialogs.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace zui {

namespace {

bool hasOpenRow(zdb::Table* t)
{
    return t && t->active() && (t->hasRow() || t->state() == zdb::Table::State::Insert);
}

// Runs a cursor operation; a layer error is shown and reported as failure.
bool guarded(const std::function<bool()>& op)
{
    try {
        return op();
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- data source

DataSource::DataSource(zdb::Table* table, QObject* parent) : QObject(parent), table_(table)
{
    timer_ = new QTimer(this);
    timer_->setInterval(250);
    connect(timer_, &QTimer::timeout, this, [this] { check(); });
}

void DataSource::setTable(zdb::Table* table)
{
    table_ = table;
    notify();
}

bool DataSource::startEdit()
{
    if (!hasOpenRow(table_))
        return false;
    if (table_->editing())
        return true;
    if (!autoEdit)
        return false;
    const bool ok = guarded([this] {
        table_->edit();
        return true;
    });
    notify();
    return ok;
}

void DataSource::notify()
{
    if (table_ && table_->active()) {
        rowId_ = table_->hasRow() ? table_->rowId() : -1;
        state_ = int(table_->state());
        stamp_ = table_->changeStamp();
    } else {
        rowId_ = -1;
        state_ = -1;
        stamp_ = 0;
    }
    emit changed();
}

bool DataSource::check()
{
    const bool active = table_ && table_->active();
    const qint64 row = active && table_->hasRow() ? table_->rowId() : -1;
    const int state = active ? int(table_->state()) : -1;
    const quint64 stamp = active ? table_->changeStamp() : 0;
    // A row being edited is not read again under the user's hands.
    if (row == rowId_ && state == state_ && (stamp == stamp_ || (active && table_->editing())))
        return false;
    notify();
    return true;
}

DataSource::~DataSource()
{
    for (FieldBinder* b : std::as_const(binders_))
        b->source_ = nullptr;
}

bool DataSource::flushControls()
{
    bool ok = true;
    for (FieldBinder* b : QList<FieldBinder*>(binders_))
        ok = b->flush() && ok;
    return ok;
}

void DataSource::setPolling(bool on)
{
    if (on)
        timer_->start();
    else
        timer_->stop();
}

// ---------------------------------------------------------------- binders

FieldBinder::FieldBinder(DataSource* source, const QString& field, QWidget* control)
    : QObject(control), control_(control), source_(source), field_(field)
{
    connect(source, &DataSource::changed, this, &FieldBinder::load);
    source->binders_.append(this);
}

FieldBinder::~FieldBinder()
{
    if (source_)
        source_->binders_.removeOne(this);
}

zdb::Field* FieldBinder::field() const
{
    zdb::Table* t = source_ ? source_->table() : nullptr;
    if (!hasOpenRow(t))
        return nullptr;
    return t->findField(field_);
}

void FieldBinder::load()
{
    // While a value is being stored the control holds the user's value, not the row's.
    if (!control_ || loading_)
        return;
    loading_ = true;
    show(field());
    loading_ = false;
}

bool FieldBinder::store()
{
    if (loading_ || readOnly || !control_)
        return true;
    zdb::Field* f = field();
    if (!f || f->isCalculated())
        return true;
    zdb::Table* t = source_->table();
    // Edit state first; the source's notification reloads the controls from the row, so the
    // control's value is taken before.
    const bool wasEditing = t->editing();
    if (!wasEditing) {
        loading_ = true;
        const bool ok = source_->startEdit();
        loading_ = false;
        if (!ok) {
            load();
            return false;
        }
    }
    if (!guarded([&] {
            write(*f);
            return true;
        })) {
        load();
        return false;
    }
    if (onChange)
        onChange();
    return true;
}

DBEditBinder::DBEditBinder(DataSource* source, const QString& field, QLineEdit* edit)
    : FieldBinder(source, field, edit)
{
    connect(edit, &QLineEdit::editingFinished, this, [this] { flush(); });
    load();
}

bool DBEditBinder::flush()
{
    auto* e = static_cast<QLineEdit*>(control_.data());
    if (!e || !field() || !e->isModified())
        return true;
    e->setModified(false);
    return store();
}

void DBEditBinder::show(zdb::Field* field)
{
    auto* e = static_cast<QLineEdit*>(control_.data());
    e->setText(field ? field->text() : QString());
    e->setModified(false);
}

void DBEditBinder::write(zdb::Field& field)
{
    const QString text = static_cast<QLineEdit*>(control_.data())->text();
    if (writer)
        writer(field, text);
    else
        field.setValue(text);
}

DBCheckBinder::DBCheckBinder(DataSource* source, const QString& field, QCheckBox* box)
    : FieldBinder(source, field, box)
{
    connect(box, &QCheckBox::toggled, this, [this] { store(); });
    load();
}

void DBCheckBinder::show(zdb::Field* field)
{
    static_cast<QCheckBox*>(control_.data())->setChecked(field && field->asBool());
}

void DBCheckBinder::write(zdb::Field& field)
{
    field.setBool(static_cast<QCheckBox*>(control_.data())->isChecked());
}

DBMemoBinder::DBMemoBinder(DataSource* source, const QString& field, QPlainTextEdit* memo)
    : FieldBinder(source, field, memo)
{
    connect(memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading())
            dirty_ = true;
    });
    memo->installEventFilter(this);
    load();
}

bool DBMemoBinder::flush()
{
    if (!dirty_)
        return true;
    dirty_ = false;
    return store();
}

bool DBMemoBinder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == control_ && event->type() == QEvent::FocusOut)
        flush();
    return FieldBinder::eventFilter(watched, event);
}

void DBMemoBinder::show(zdb::Field* field)
{
    auto* m = static_cast<QPlainTextEdit*>(control_.data());
    m->setPlainText(field ? field->asString() : QString());
    dirty_ = false;
}

void DBMemoBinder::write(zdb::Field& field)
{
    field.setString(static_cast<QPlainTextEdit*>(control_.data())->toPlainText());
}

DBDateBinder::DBDateBinder(DataSource* source, const QString& field, QDateEdit* edit)
    : FieldBinder(source, field, edit)
{
    connect(edit, &QDateEdit::dateChanged, this, [this] { store(); });
    load();
}

void DBDateBinder::show(zdb::Field* field)
{
    auto* e = static_cast<QDateEdit*>(control_.data());
    const QDate d = field && !field->isNull() ? ztext::dayToDate(field->asFloat()) : QDate();
    e->setDate(d.isValid() ? d : e->minimumDate());
}

void DBDateBinder::write(zdb::Field& field)
{
    field.setDateTime(ztext::dateToDay(static_cast<QDateEdit*>(control_.data())->date()));
}

DBSpinBinder::DBSpinBinder(DataSource* source, const QString& field, QSpinBox* spin)
    : FieldBinder(source, field, spin)
{
    connect(spin, &QSpinBox::valueChanged, this, [this] { store(); });
    load();
}

void DBSpinBinder::show(zdb::Field* field)
{
    auto* s = static_cast<QSpinBox*>(control_.data());
    s->setValue(field ? field->asInt() : s->minimum());
}

void DBSpinBinder::write(zdb::Field& field)
{
    field.setInt(static_cast<QSpinBox*>(control_.data())->value());
}

DBLookupComboBinder::DBLookupComboBinder(DataSource* source, const QString& field, QComboBox* combo)
    : FieldBinder(source, field, combo)
{
    connect(combo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            store();
    });
    load();
}

void DBLookupComboBinder::setItems(const QStringList& texts, const QVariantList& values)
{
    auto* c = static_cast<QComboBox*>(control_.data());
    const QSignalBlocker block(c);
    c->clear();
    for (int i = 0; i < texts.size(); ++i)
        c->addItem(texts[i], i < values.size() ? values[i] : QVariant());
    load();
}

void DBLookupComboBinder::show(zdb::Field* field)
{
    auto* c = static_cast<QComboBox*>(control_.data());
    int found = -1;
    if (field && !field->isNull()) {
        const QString v = field->asString();
        for (int i = 0; i < c->count() && found < 0; ++i)
            if (c->itemData(i).toString() == v)
                found = i;
    }
    c->setCurrentIndex(found);
}

void DBLookupComboBinder::write(zdb::Field& field)
{
    auto* c = static_cast<QComboBox*>(control_.data());
    field.setValue(c->currentData());
}

// ---------------------------------------------------------------- navigator

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent)
{
    static const char* names[ButtonCount] = {"First", "Prior", "Next", "Last", "Insert", "Delete", "Post", "Cancel"};
    static const char* glyphs[ButtonCount] = {"|◀", "◀", "▶", "▶|", "+", "−", "✓", "✗"};
    static const char* hints[ButtonCount] = {"První záznam", "Předchozí záznam", "Další záznam", "Poslední záznam",
                                             "Vložit záznam", "Smazat záznam", "Uložit změny", "Zrušit změny"};
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(names[i]));
        b->setText(QString::fromUtf8(glyphs[i]));
        b->setToolTip(QString::fromUtf8(hints[i]));
        connect(b, &QToolButton::clicked, this, [this, i] { btnClick(Button(i)); });
        lay->addWidget(b);
        buttons_[i] = b;
    }
    updateButtons();
}

void DBNavigator::setDataSource(DataSource* source)
{
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source)
        connect(source, &DataSource::changed, this, &DBNavigator::updateButtons);
    updateButtons();
}

void DBNavigator::setVisibleButtons(const QList<Button>& shown)
{
    for (int i = 0; i < ButtonCount; ++i)
        buttons_[i]->setVisible(shown.contains(Button(i)));
}

void DBNavigator::updateButtons()
{
    zdb::Table* t = source_ ? source_->table() : nullptr;
    const bool active = t && t->active();
    const bool editing = active && t->editing();
    const bool browse = active && !editing;
    const bool row = active && t->hasRow();
    buttons_[nbFirst]->setEnabled(browse && row && !t->bof());
    buttons_[nbPrior]->setEnabled(browse && row && !t->bof());
    buttons_[nbNext]->setEnabled(browse && row && !t->eof());
    buttons_[nbLast]->setEnabled(browse && row && !t->eof());
    buttons_[nbInsert]->setEnabled(browse);
    buttons_[nbDelete]->setEnabled(browse && row);
    buttons_[nbPost]->setEnabled(editing);
    buttons_[nbCancel]->setEnabled(editing);
}

bool DBNavigator::btnClick(Button b)
{
    zdb::Table* t = source_ ? source_->table() : nullptr;
    if (!t || !t->active())
        return false;
    if (beforeAction && !beforeAction(b))
        return false;
    const bool done = act(b);
    source_->notify();
    if (done && onClick)
        onClick(b);
    return done;
}

bool DBNavigator::act(Button b)
{
    zdb::Table* t = source_->table();
    // Moving away from a row being edited posts it first, as the VCL's data link did.
    auto postPending = [t] { return !t->editing() || t->post(); };
    return guarded([&]() -> bool {
        switch (b) {
        case nbFirst: if (!postPending()) return false; t->first(); return true;
        case nbPrior: if (!postPending()) return false; t->prior(); return true;
        case nbNext: if (!postPending()) return false; t->next(); return true;
        case nbLast: if (!postPending()) return false; t->last(); return true;
        case nbInsert:
            if (!postPending())
                return false;
            t->insert();
            return true;
        case nbDelete:
            if (t->editing() || !t->hasRow())
                return false;
            if (confirmDelete && MessageDlg(QStringLiteral("Smazat záznam?"), mtConfirmation, mbOKCancel) != mrOk)
                return false;
        {
            // A veto of the table's delete event leaves the cursor on the row.
            const qint64 id = t->rowId();
            t->remove();
            return !(t->hasRow() && t->rowId() == id);
        }
        case nbPost: return t->editing() && t->post();
        case nbCancel:
            if (!t->editing())
                return false;
            t->cancel();
            return true;
        }
        return false;
    });
}

}  // namespace zui
