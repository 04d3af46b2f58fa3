/*
 * Copies chosen control properties between a window and one section of an ini file. Saving and
 * loading take the same path: the text after the first dot of an entry selects a kind, the text
 * before it names the control, and the first descendant object that supports that kind is read or
 * set. The whole entry, such as "Control.Checked", also serves as the ini key. Loading goes
 * through the ordinary Qt setters, so a changed value can emit signals and run the window's
 * handlers, in the order of the property list.
 */
#include "ui/common/StoredProperties.h"

#include "platform/ini/IniFile.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

namespace {

enum class Druh { Zaskrtnuti, Index, Hodnota, Datum, Povoleni, Viditelnost, Vlevo, Nahore, Sirka, Vyska, Neznamy };

// The match is exact, including case. "Checked" and "Down" share a kind because both are the
// checked state of a button or an action.
Druh druhVlastnosti(const QString& v)
{
    static const std::pair<const char*, Druh> druhy[] = {
        {"Checked", Druh::Zaskrtnuti}, {"Down", Druh::Zaskrtnuti}, {"ItemIndex", Druh::Index},
        {"Value", Druh::Hodnota},      {"Date", Druh::Datum},      {"Enabled", Druh::Povoleni},
        {"Visible", Druh::Viditelnost}, {"Left", Druh::Vlevo},     {"Top", Druh::Nahore},
        {"Width", Druh::Sirka},        {"Height", Druh::Vyska}};
    for (const auto& [jmeno, druh] : druhy)
        if (v == QLatin1String(jmeno))
            return druh;
    return Druh::Neznamy;
}

// Decides which classes carry a property. The casts in the save and load functions rely on it: a
// class added here needs a branch in both switches, or a null pointer may be used there.
bool ma(const QObject* o, Druh d)
{
    switch (d) {
    case Druh::Zaskrtnuti:
        return qobject_cast<const QAbstractButton*>(o) || qobject_cast<const QAction*>(o);
    case Druh::Index:
        return qobject_cast<const QButtonGroup*>(o) || qobject_cast<const QComboBox*>(o) ||
               qobject_cast<const QListWidget*>(o) || qobject_cast<const QTabWidget*>(o);
    case Druh::Hodnota:
        return qobject_cast<const QSpinBox*>(o) || qobject_cast<const QDoubleSpinBox*>(o);
    case Druh::Datum:
        return qobject_cast<const QDateEdit*>(o);
    case Druh::Povoleni:
    case Druh::Viditelnost:
        return o->isWidgetType() || qobject_cast<const QAction*>(o);
    case Druh::Vlevo:
    case Druh::Nahore:
    case Druh::Sirka:
    case Druh::Vyska:
        return o->isWidgetType();
    case Druh::Neznamy:
        break;
    }
    return false;
}

// The control named `jmeno` that has the property; a radio group's box and its button group
// share the name, so the first object that fits wins.
QObject* najdi(const QObject& form, const QString& jmeno, Druh d)
{
    // findChildren searches all levels below the form but not the form itself, so the window's own
    // properties cannot be stored this way.
    for (QObject* o : form.findChildren<QObject*>(jmeno))
        if (ma(o, d))
            return o;
    return nullptr;
}

// Used for both writing and reading, so the two must change together; 5 March 2024 is stored as
// "5.3.2024".
const QString FormatData = QStringLiteral("d.M.yyyy");

}  // namespace

void SaveStoredProperties(const QObject& form, IniFile& ini, const QString& section, const QStringList& properties)
{
    for (const QString& p : properties) {
        // The dot must have at least one character before it. An entry without a dot, or one that
        // starts with it, finds no object and is skipped.
        const int tecka = p.indexOf(QLatin1Char('.'));
        const Druh d = druhVlastnosti(p.mid(tecka + 1));
        QObject* o = tecka > 0 ? najdi(form, p.left(tecka), d) : nullptr;
        if (!o)
            continue;
        auto* w = qobject_cast<QWidget*>(o);
        auto* a = qobject_cast<QAction*>(o);
        switch (d) {
        case Druh::Zaskrtnuti:
            ini.writeBool(section, p, a ? a->isChecked() : qobject_cast<QAbstractButton*>(o)->isChecked());
            break;
        case Druh::Index:
            // A button group stores the id of its checked button, or -1 when none is checked; the
            // other classes store a position counted from 0.
            if (auto* g = qobject_cast<QButtonGroup*>(o))
                ini.writeInteger(section, p, g->checkedId());
            else if (auto* l = qobject_cast<QListWidget*>(o))
                ini.writeInteger(section, p, l->currentRow());
            else
                ini.writeInteger(section, p, o->property("currentIndex").toInt());
            break;
        case Druh::Hodnota:
            if (auto* s = qobject_cast<QDoubleSpinBox*>(o))
                ini.writeFloat(section, p, s->value());
            else
                ini.writeInteger(section, p, qobject_cast<QSpinBox*>(o)->value());
            break;
        case Druh::Datum:
            ini.writeString(section, p, qobject_cast<QDateEdit*>(o)->date().toString(FormatData));
            break;
        case Druh::Povoleni:
            // WA_ForceDisabled is set only when the widget itself was disabled. isEnabled() would
            // also be false under a disabled parent, and loading that value would then disable the
            // control for good.
            ini.writeBool(section, p, a ? a->isEnabled() : !w->testAttribute(Qt::WA_ForceDisabled));
            break;
        case Druh::Viditelnost:
            // isHidden() tells the widget's own state. isVisible() is also false while the window
            // or a tab page around the widget is not showing.
            ini.writeBool(section, p, a ? a->isVisible() : !w->isHidden());
            break;
        case Druh::Vlevo:
            ini.writeInteger(section, p, w->x());
            break;
        case Druh::Nahore:
            ini.writeInteger(section, p, w->y());
            break;
        case Druh::Sirka:
            ini.writeInteger(section, p, w->width());
            break;
        case Druh::Vyska:
            ini.writeInteger(section, p, w->height());
            break;
        case Druh::Neznamy:
            break;
        }
    }
}

void LoadStoredProperties(QObject& form, const IniFile& ini, const QString& section, const QStringList& properties)
{
    for (const QString& p : properties) {
        // Tested before the control is looked up, so a missing key touches nothing and calls no
        // setter.
        if (!ini.valueExists(section, p))
            continue;
        const int tecka = p.indexOf(QLatin1Char('.'));
        const Druh d = druhVlastnosti(p.mid(tecka + 1));
        QObject* o = tecka > 0 ? najdi(form, p.left(tecka), d) : nullptr;
        if (!o)
            continue;
        auto* w = qobject_cast<QWidget*>(o);
        auto* a = qobject_cast<QAction*>(o);
        switch (d) {
        case Druh::Zaskrtnuti:
            // Buttons that are not checkable are left alone.
            if (a)
                a->setChecked(ini.readBool(section, p, a->isChecked()));
            else if (auto* b = qobject_cast<QAbstractButton*>(o); b->isCheckable())
                b->setChecked(ini.readBool(section, p, b->isChecked()));
            break;
        case Druh::Index: {
            // -1 stands for no selection and also for a value that cannot be used. Only the combo
            // box accepts it and clears its choice; a button group, list or tab widget keeps what
            // it has. Positions past the end are ignored, as when a list has become shorter since
            // saving.
            const int i = ini.readInteger(section, p, -1);
            if (auto* g = qobject_cast<QButtonGroup*>(o)) {
                if (QAbstractButton* b = g->button(i))
                    b->setChecked(true);
            } else if (auto* l = qobject_cast<QListWidget*>(o)) {
                if (i >= 0 && i < l->count())
                    l->setCurrentRow(i);
            } else if (auto* c = qobject_cast<QComboBox*>(o)) {
                if (i >= -1 && i < c->count())
                    c->setCurrentIndex(i);
            } else if (auto* t = qobject_cast<QTabWidget*>(o)) {
                if (i >= 0 && i < t->count())
                    t->setCurrentIndex(i);
            }
            break;
        }
        case Druh::Hodnota:
            // Qt's spin boxes clamp the value to their present range, so the range has to be set
            // before loading.
            if (auto* s = qobject_cast<QDoubleSpinBox*>(o))
                s->setValue(ini.readFloat(section, p, s->value()));
            else if (auto* s = qobject_cast<QSpinBox*>(o))
                s->setValue(ini.readInteger(section, p, s->value()));
            break;
        case Druh::Datum: {
            const QDate den = QDate::fromString(ini.readString(section, p), FormatData);
            // A text that is not a date in this format leaves the control's date as it is.
            if (den.isValid())
                qobject_cast<QDateEdit*>(o)->setDate(den);
            break;
        }
        case Druh::Povoleni:
            if (a)
                a->setEnabled(ini.readBool(section, p, a->isEnabled()));
            else
                w->setEnabled(ini.readBool(section, p, w->isEnabled()));
            break;
        case Druh::Viditelnost:
            if (a)
                a->setVisible(ini.readBool(section, p, a->isVisible()));
            else
                w->setVisible(ini.readBool(section, p, !w->isHidden()));
            break;
        case Druh::Vlevo:
            // Each coordinate has its own key, so the other one is taken from the control as it
            // stands. Left and Top can thus be stored separately and loaded in either order, and
            // so can Width and Height.
            w->move(ini.readInteger(section, p, w->x()), w->y());
            break;
        case Druh::Nahore:
            w->move(w->x(), ini.readInteger(section, p, w->y()));
            break;
        case Druh::Sirka:
            w->resize(ini.readInteger(section, p, w->width()), w->height());
            break;
        case Druh::Vyska:
            w->resize(w->width(), ini.readInteger(section, p, w->height()));
            break;
        case Druh::Neznamy:
            break;
        }
    }
}
