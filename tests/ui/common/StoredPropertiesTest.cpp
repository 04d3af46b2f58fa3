// Stored properties of controls: each kind of control keeps its value through the storage file,
// controls found by name anywhere below the window; missing controls and keys change nothing.
#include "ui/common/StoredProperties.h"
#include "platform/ini/IniFile.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with the controls that the property list names. Qt's parent links own them, so
// destroying w frees them and the pointers are valid just as long as the Okno lives. The window
// itself is never shown.
struct Okno {
    QWidget w;
    QCheckBox* cb;
    QToolButton* tl;
    QAction* akce;
    QButtonGroup* skupina;
    QComboBox* combo;
    QSpinBox* spin;
    QDoubleSpinBox* dspin;
    QDateEdit* datum;
    QWidget* panel;

    Okno()
    {
        auto* l = new QVBoxLayout(&w);
        auto* stranka = new QWidget(&w);  // controls sit deeper than the window's own children
        l->addWidget(stranka);
        cb = new QCheckBox(stranka);
        cb->setObjectName(QStringLiteral("CB"));
        tl = new QToolButton(stranka);
        tl->setObjectName(QStringLiteral("Tl"));
        // A tool button that isn't checkable ignores setChecked, so without this the saved state
        // could never be true.
        tl->setCheckable(true);
        // An action is a plain QObject and hangs on the window itself, so a search among widgets
        // alone wouldn't find it.
        akce = new QAction(&w);
        akce->setObjectName(QStringLiteral("Akce"));
        akce->setCheckable(true);
        // A radio group's box and its button group share the name.
        auto* box = new QGroupBox(stranka);
        box->setObjectName(QStringLiteral("Prostredi"));
        // ItemIndex belongs to the button group, so the search by name must not stop at the group
        // box, which is the group's parent and answers to the same name.
        skupina = new QButtonGroup(box);
        skupina->setObjectName(QStringLiteral("Prostredi"));
        // The ids 0 to 2 are given here so that checkedId works as an item index; without them Qt
        // hands out negative ids.
        for (int i = 0; i < 3; ++i)
            skupina->addButton(new QRadioButton(box), i);
        skupina->button(0)->setChecked(true);
        combo = new QComboBox(stranka);
        combo->setObjectName(QStringLiteral("Combo"));
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        spin = new QSpinBox(stranka);
        spin->setObjectName(QStringLiteral("Spin"));
        spin->setRange(0, 100);
        dspin = new QDoubleSpinBox(stranka);
        dspin->setObjectName(QStringLiteral("DSpin"));
        datum = new QDateEdit(stranka);
        datum->setObjectName(QStringLiteral("Datum"));
        datum->setDate(QDate(2020, 1, 1));
        panel = new QWidget(stranka);
        panel->setObjectName(QStringLiteral("Panel"));
    }
};

// An entry is a control's name, a dot and a property. The last two have nothing to act on: the
// window has no control Chybi, and Nesmysl is no property of the spin box. Both are passed over,
// when saving and when loading.
const QStringList Vlastnosti = {"CB.Checked", "Tl.Down",     "Akce.Checked", "Prostredi.ItemIndex", "Combo.ItemIndex",
                                "Spin.Value", "DSpin.Value", "Datum.Date",   "Panel.Visible",       "Panel.Enabled",
                                "Chybi.Checked", "Spin.Nesmysl"};

}  // namespace

TEST(StoredProperties, EveryKindOfControlKeepsItsValue)
{
    QTemporaryDir dir;
    const QString soubor = dir.filePath(QStringLiteral("s.ini"));
    {
        // Each value set here differs from what a fresh Okno starts with, so the checks below
        // can't pass unless loading did its work. The block destroys this window before the second
        // one is made, which leaves the file as the link between them.
        Okno o;
        o.cb->setChecked(true);
        o.tl->setChecked(true);
        o.akce->setChecked(true);
        o.skupina->button(2)->setChecked(true);
        o.combo->setCurrentIndex(1);
        o.spin->setValue(42);
        // Two decimals are the default precision of QDoubleSpinBox, so 1.85 isn't rounded on the
        // way in.
        o.dspin->setValue(1.85);
        o.datum->setDate(QDate(2024, 3, 9));
        o.panel->hide();
        o.panel->setEnabled(false);
        IniFile ini(soubor);
        SaveStoredProperties(o.w, ini, QStringLiteral("FOkno"), Vlastnosti);
        ASSERT_TRUE(ini.save());
        EXPECT_FALSE(ini.valueExists(QStringLiteral("FOkno"), QStringLiteral("Chybi.Checked")));
        EXPECT_FALSE(ini.valueExists(QStringLiteral("FOkno"), QStringLiteral("Spin.Nesmysl")));
    }
    Okno o;
    const IniFile ini(soubor);
    LoadStoredProperties(o.w, ini, QStringLiteral("FOkno"), Vlastnosti);
    EXPECT_TRUE(o.cb->isChecked());
    EXPECT_TRUE(o.tl->isChecked());
    EXPECT_TRUE(o.akce->isChecked());
    EXPECT_EQ(o.skupina->checkedId(), 2);
    EXPECT_EQ(o.combo->currentIndex(), 1);
    EXPECT_EQ(o.spin->value(), 42);
    EXPECT_DOUBLE_EQ(o.dspin->value(), 1.85);
    EXPECT_EQ(o.datum->date(), QDate(2024, 3, 9));
    // isVisible would be false for any control of a window that isn't shown; isHidden tells
    // whether the panel itself was hidden.
    EXPECT_TRUE(o.panel->isHidden());
    EXPECT_FALSE(o.panel->isEnabled());
}

TEST(StoredProperties, MissingKeysAndOutOfRangeValuesKeepTheControl)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("s.ini")));
    const QString s = QStringLiteral("FOkno");
    // The group has ids 0 to 2 and the combo box three items, so 7 and 9 point at nothing and must
    // be ignored rather than clear the selection.
    ini.writeInteger(s, QStringLiteral("Prostredi.ItemIndex"), 7);
    ini.writeInteger(s, QStringLiteral("Combo.ItemIndex"), 9);
    ini.writeString(s, QStringLiteral("Datum.Date"), QStringLiteral("nonsense"));
    Okno o;
    // Neither value is the control's starting one, so a loader that fell back to a default would
    // be noticed.
    o.combo->setCurrentIndex(2);
    o.spin->setValue(5);
    LoadStoredProperties(o.w, ini, s, Vlastnosti);
    EXPECT_EQ(o.skupina->checkedId(), 0);
    EXPECT_EQ(o.combo->currentIndex(), 2);
    EXPECT_EQ(o.spin->value(), 5);
    EXPECT_EQ(o.datum->date(), QDate(2020, 1, 1));
    EXPECT_FALSE(o.cb->isChecked());
}
