/*
 * Runs data-bound Qt widgets against a real table of three rows. The table holds the current row,
 * the data source sits between table and widgets, and each binder ties one field to one widget in
 * both directions. A move made on the table itself is passed on by notify or noticed by check; a
 * change in a widget puts the row into edit state and is stored only by post. The navigator drives
 * the same table through its buttons. Each test starts on row 1.
 */
#include "platform/ui/DBControls.h"

#include "platform/db/DbTestSupport.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "support/DialogResponder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A small table with a text, a flag, a memo, a date and a code on every row.
class DBControlsTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base class provides db, so its SetUp comes before the table is created there.
        DbTest::SetUp();
        using zdb::FieldType;
        zdb::TableDef d;
        d.name = QStringLiteral("Radky");
        d.columns = {{QStringLiteral("Kod"), FieldType::Long, 0},
                     {QStringLiteral("Nazev"), FieldType::Text, 20},
                     {QStringLiteral("Aktivni"), FieldType::Logical, 0},
                     {QStringLiteral("Komentar"), FieldType::Memo, 0},
                     {QStringLiteral("Datum"), FieldType::Date, 0},
                     {QStringLiteral("Sport"), FieldType::Short, 0}};
        d.primaryKey = {QStringLiteral("Kod")};
        db.ensureTable(d);
        table.setDatabase(&db);
        table.setTableName(QStringLiteral("Radky"));
        table.open();
        // The rows differ where the tests look: only row 2 is inactive, and Sport runs from 301 to
        // 303. Komentar is left unset.
        for (int i = 1; i <= 3; ++i) {
            table.append();
            table.field("Kod").setInt(i);
            table.field("Nazev").setString(QStringLiteral("Řádek %1").arg(i));
            table.field("Aktivni").setBool(i != 2);
            table.field("Datum").setFloat(ztext::encodeDate(2020, 1, i));
            table.field("Sport").setInt(300 + i);
            ASSERT_TRUE(table.post());
        }
        // Appending leaves the cursor on the last row. Going back first means that binders created
        // later start with row 1.
        table.first();
        source.setTable(&table);
    }

    zdb::Table table;
    // Declared after the table it points to, so it is destroyed before it.
    zui::DataSource source;
};

TEST_F(DBControlsTest, BindersFollowTheRowAndWriteThroughEditState)
{
    QLineEdit edit;
    QCheckBox box;
    QPlainTextEdit memo;
    QDateEdit date;
    QSpinBox spin;
    spin.setRange(0, 1000);
    QComboBox combo;
    // The binders keep working on the widgets and the source, so they are declared after them and
    // are destroyed first.
    zui::DBEditBinder be(&source, QStringLiteral("Nazev"), &edit);
    zui::DBCheckBinder bc(&source, QStringLiteral("Aktivni"), &box);
    zui::DBMemoBinder bm(&source, QStringLiteral("Komentar"), &memo);
    zui::DBDateBinder bd(&source, QStringLiteral("Datum"), &date);
    zui::DBSpinBinder bs(&source, QStringLiteral("Kod"), &spin);
    zui::DBLookupComboBinder bl(&source, QStringLiteral("Sport"), &combo);
    // The lists run in parallel: the name at a position is shown for the code at the same
    // position.
    bl.setItems({QStringLiteral("Fotbal"), QStringLiteral("Hokej")}, {301, 302});

    EXPECT_EQ(edit.text(), QStringLiteral("Řádek 1"));
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(date.date(), QDate(2020, 1, 1));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Fotbal"));

    table.next();
    source.notify();
    EXPECT_EQ(edit.text(), QStringLiteral("Řádek 2"));
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(spin.value(), 2);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Hokej"));

    // Typing puts the row into edit state and writes the field; nothing is posted.
    edit.setText(QStringLiteral("Nový"));
    // QLineEdit::setText clears the modified flag and does not emit editingFinished, so both are
    // done by hand to act like a user who typed and left the field.
    edit.setModified(true);
    emit edit.editingFinished();
    EXPECT_EQ(table.state(), zdb::Table::State::Edit);
    EXPECT_EQ(table.field("Nazev").asString(), QStringLiteral("Nový"));
    EXPECT_EQ(edit.text(), QStringLiteral("Nový"));
    box.setChecked(true);
    memo.setPlainText(QStringLiteral("poznámka"));
    // Hands the memo's text to the field now, so that it is there when the row is posted.
    bm.flush();
    date.setDate(QDate(2021, 5, 6));
    combo.setCurrentIndex(0);
    ASSERT_TRUE(table.post());
    // Reads the row again, so the checks below see what was stored.
    table.refresh();
    EXPECT_EQ(table.field("Nazev").asString(), QStringLiteral("Nový"));
    EXPECT_TRUE(table.field("Aktivni").asBool());
    EXPECT_EQ(table.field("Komentar").asString(), QStringLiteral("poznámka"));
    EXPECT_EQ(table.field("Datum").asFloat(), ztext::encodeDate(2021, 5, 6));
    EXPECT_EQ(table.field("Sport").asInt(), 301);

    // A value no item carries shows no choice; a closed table shows empty controls.
    table.last();
    source.notify();
    // Row 3 has Sport 303, but the items carry only 301 and 302.
    EXPECT_EQ(combo.currentIndex(), -1);
    table.close();
    source.notify();
    EXPECT_TRUE(edit.text().isEmpty());
}

TEST_F(DBControlsTest, ReadOnlyAndWithoutAutoEditNothingIsWritten)
{
    QLineEdit edit;
    zui::DBEditBinder be(&source, QStringLiteral("Nazev"), &edit);
    be.readOnly = true;
    edit.setText(QStringLiteral("X"));
    edit.setModified(true);
    emit edit.editingFinished();
    EXPECT_FALSE(table.editing());

    be.readOnly = false;
    // Without autoEdit a change in the widget may not open the row for editing, so the typed text
    // has to give way to the stored one.
    source.autoEdit = false;
    edit.setText(QStringLiteral("Y"));
    edit.setModified(true);
    emit edit.editingFinished();
    EXPECT_FALSE(table.editing());
    EXPECT_EQ(edit.text(), QStringLiteral("Řádek 1"));   // the row's value shows again
}

TEST_F(DBControlsTest, PollingNoticesAMoveByAnotherCursor)
{
    QLineEdit edit;
    zui::DBEditBinder be(&source, QStringLiteral("Nazev"), &edit);
    // Nothing has changed yet, so check must report false; otherwise the true further down would
    // prove little.
    EXPECT_FALSE(source.check());
    // A second cursor on the same table plays the part of another window that changes the row.
    zdb::Table other(&db, QStringLiteral("Radky"));
    other.open();
    ASSERT_TRUE(other.findKey({1}));
    other.edit();
    other.field("Nazev").setString(QStringLiteral("Jinde"));
    ASSERT_TRUE(other.post());
    table.refresh();
    // notify is not called here: check has to see the difference itself and also refresh the
    // widget.
    EXPECT_TRUE(source.check());
    EXPECT_EQ(edit.text(), QStringLiteral("Jinde"));
}

TEST_F(DBControlsTest, NavigatorMovesEditsAndDeletes)
{
    DialogResponder dialogs;
    zui::DBNavigator nav;
    nav.setDataSource(&source);
    using N = zui::DBNavigator;
    EXPECT_FALSE(nav.button(N::nbPost)->isEnabled());
    EXPECT_TRUE(nav.button(N::nbNext)->isEnabled());

    struct Step { N::Button button; int kod; };
    // Starting on row 1, the steps visit 2, 3, 2 and 1, so each button has a move that shows.
    const Step steps[] = {{N::nbNext, 2}, {N::nbLast, 3}, {N::nbPrior, 2}, {N::nbFirst, 1}};
    for (const Step& s : steps) {
        ASSERT_TRUE(nav.btnClick(s.button));
        EXPECT_EQ(table.field("Kod").asInt(), s.kod);
    }

    // Insert, then post; post and cancel are the only buttons while editing.
    ASSERT_TRUE(nav.btnClick(N::nbInsert));
    EXPECT_TRUE(nav.button(N::nbPost)->isEnabled());
    EXPECT_FALSE(nav.button(N::nbNext)->isEnabled());
    // 9 is not used by the three rows, so the primary key accepts it.
    table.field("Kod").setInt(9);
    ASSERT_TRUE(nav.btnClick(N::nbPost));
    EXPECT_EQ(walk(table), (std::vector<int>{1, 2, 3, 9}));

    // A key violation is shown and the row stays in insert state.
    nav.btnClick(N::nbInsert);
    // 2 is already taken, so the post fails on the primary key.
    table.field("Kod").setInt(2);
    // The expected dialog is registered before the click, because it opens and is answered while
    // btnClick is still running.
    dialogs.expectMessage({});
    EXPECT_FALSE(nav.btnClick(N::nbPost));
    EXPECT_TRUE(table.editing());
    // The failed post did not end the insert, so it is cancelled before moving on.
    ASSERT_TRUE(nav.btnClick(N::nbCancel));

    // Delete asks; Cancel keeps the row, OK deletes it.
    ASSERT_TRUE(table.findKey({2}));
    // findKey moved the table without the navigator, so the source has to be told.
    source.notify();
    dialogs.expectMessage(QStringLiteral("Smazat záznam?"), mrCancel);
    EXPECT_FALSE(nav.btnClick(N::nbDelete));
    dialogs.expectMessage(QStringLiteral("Smazat záznam?"), mrOk);
    EXPECT_TRUE(nav.btnClick(N::nbDelete));
    EXPECT_EQ(walk(table), (std::vector<int>{1, 3, 9}));

    // A veto of the table's event leaves the row; the action hook may skip a button.
    table.beforeDelete = [](zdb::Table&) { throw zdb::Abort(); };
    // With the question switched off no dialog is expected, and the veto alone keeps the row.
    nav.confirmDelete = false;
    table.first();
    nav.btnClick(N::nbDelete);
    EXPECT_EQ(walk(table).size(), 3u);
    int clicks = 0;
    // Returning false stops the button before it acts: btnClick reports false and onClick is not
    // called, so two clicks count as one.
    nav.beforeAction = [](N::Button b) { return b != N::nbLast; };
    nav.onClick = [&](N::Button) { ++clicks; };
    table.first();
    EXPECT_FALSE(nav.btnClick(N::nbLast));
    EXPECT_TRUE(nav.btnClick(N::nbNext));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
