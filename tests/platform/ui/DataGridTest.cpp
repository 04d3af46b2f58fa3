#include "platform/ui/DataGrid.h"
#include "platform/ui/DBControls.h"

#include "platform/db/DbTestSupport.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "support/DialogResponder.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

class DataGridTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.ensureTable(matchesDef());
        zdb::Table t(&db, QStringLiteral("Zapasy"));
        t.open();
        zdb::Transaction tx(db);
        // Competition 1 holds 20,000 matches, competition 2 a few.
        for (int i = 0; i < 20000; ++i)
            addMatch(t, i + 1, 1, i % 50, (i + 1) % 50, 40000 + (i * 7919) % 20000);
        for (int i = 0; i < 3; ++i)
            addMatch(t, 90001 + i, 2, 1, 2, 45000 + i);
        tx.commit();
        table.setDatabase(&db);
        table.setTableName(QStringLiteral("Zapasy"));
        table.setIndexName(QStringLiteral("ISoutez"));
        table.open();
        table.setRange({1}, {1});
        table.first();
    }

    void showColumns(DataGrid& g)
    {
        g.setColumns({{QStringLiteral("Kod"), QStringLiteral("Číslo"), 60, Qt::AlignRight, true, true, {}},
                      {QStringLiteral("Datum"), QStringLiteral("Datum"), 80},
                      {QStringLiteral("Poznamka"), QStringLiteral("Pozn."), 80, Qt::AlignLeft, true, false,
                       {QStringLiteral("odloženo"), QStringLiteral("kontumace")}}});
        g.setTable(&table);
    }

    QString text(DataGrid& g, int col, int record) { return g.rawText(col, g.gridRowOf(record)); }

    zdb::Table table;
};

TEST_F(DataGridTest, RangeInIndexOrderToTheLastRow)
{
    DataGrid g;
    showColumns(g);
    ASSERT_EQ(g.recordCount(), 20000);
    EXPECT_EQ(g.headerText(0), QStringLiteral("Číslo"));
    // Rows in index order (competition, date): the first row is the earliest match.
    std::vector<int> expected = walk(table);
    table.first();
    EXPECT_EQ(text(g, 0, 0), QString::number(expected.front()));
    EXPECT_EQ(text(g, 0, 19999), QString::number(expected.back()));
    EXPECT_EQ(text(g, 1, 0), QStringLiteral("6.7.2009"));   // day 40000, shown as a date

    g.resize(400, 300);
    g.scrollToBottom();
    int painted = 0;
    std::set<int> rows;
    g.onGetDisplText = [&](int, int row, QString&) { ++painted; rows.insert(row); };
    g.grab();
    EXPECT_TRUE(rows.count(20000));   // the last grid row (row 0 is the header)
    EXPECT_LT(painted, 200);
}

TEST_F(DataGridTest, SelectionAndCursorFollowEachOther)
{
    DataGrid g;
    showColumns(g);
    ASSERT_TRUE(g.setCurrentRecord(100));
    EXPECT_EQ(table.rowId(), g.rowIdAt(100));
    const int kod = table.field("Kod").asInt();
    EXPECT_EQ(text(g, 0, 100), QString::number(kod));

    table.last();
    g.sync();
    EXPECT_EQ(g.currentRecord(), 19999);
    EXPECT_EQ(g.row(), 20000);
    EXPECT_EQ(g.selectedRows(), QList<int>({20000}));
}

TEST_F(DataGridTest, EditPostsVetoAndKeyViolationKeepTheValue)
{
    DialogResponder responder;
    DataGrid g;
    showColumns(g);
    g.setEditable(true);
    DataGridModel* m = g.gridModel();
    EXPECT_FALSE(m->flags(m->index(5, 0)).testFlag(Qt::ItemIsEditable));   // read-only column
    ASSERT_TRUE(m->flags(m->index(5, 2)).testFlag(Qt::ItemIsEditable));

    ASSERT_TRUE(m->setData(m->index(5, 2), QStringLiteral("odloženo"), Qt::EditRole));
    EXPECT_EQ(table.field("Poznamka").asString(), QStringLiteral("odloženo"));
    EXPECT_EQ(text(g, 2, 5), QStringLiteral("odloženo"));

    table.beforePost = [](zdb::Table&) { throw zdb::Abort(); };
    EXPECT_FALSE(m->setData(m->index(5, 2), QStringLiteral("jinak"), Qt::EditRole));
    EXPECT_EQ(text(g, 2, 5), QStringLiteral("odloženo"));
    table.beforePost = nullptr;

    // A key violation shows the layer's message and keeps the old value.
    g.setColumns({{QStringLiteral("Kod"), {}, 60}, {QStringLiteral("Datum"), {}, 80}});
    const QString before = text(g, 0, 7);
    responder.expectMessage(QString());
    EXPECT_FALSE(m->setData(m->index(7, 0), text(g, 0, 8), Qt::EditRole));
    EXPECT_EQ(text(g, 0, 7), before);
    // A text that is no date gets a message too.
    responder.expectMessage(QStringLiteral("není platná hodnota"));
    EXPECT_FALSE(m->setData(m->index(7, 1), QStringLiteral("zítra"), Qt::EditRole));
    responder.verify();
    EXPECT_FALSE(table.editing());
}

TEST_F(DataGridTest, RowAppendedElsewhereAppearsAndDeletesGoThroughTheCursor)
{
    DataGrid g;
    showColumns(g);
    g.setCurrentRecord(10);
    const qint64 current = g.rowIdAt(10);
    zdb::Table other(&db, QStringLiteral("Zapasy"));
    other.open();
    addMatch(other, 99999, 1, 1, 2, 39000);   // earliest date: the new first row
    g.sync();
    ASSERT_EQ(g.recordCount(), 20001);
    EXPECT_EQ(text(g, 0, 0), QStringLiteral("99999"));
    EXPECT_EQ(g.rowIdAt(g.currentRecord()), current);   // still on its row

    table.beforeDelete = [](zdb::Table&) { throw zdb::Abort(); };
    EXPECT_FALSE(g.deleteCurrent());
    EXPECT_EQ(g.recordCount(), 20001);
    table.beforeDelete = nullptr;
    EXPECT_TRUE(g.deleteCurrent());
    EXPECT_EQ(g.recordCount(), 20000);

    ASSERT_TRUE(g.appendRecord([](zdb::Table& t) {
        t.field("Kod").setInt(123456);
        t.field("Soutez").setInt(1);
        t.field("Datum").setFloat(60000);
    }));
    EXPECT_EQ(g.recordCount(), 20001);
    EXPECT_EQ(g.currentRecord(), 20000);
    EXPECT_EQ(text(g, 0, 20000), QStringLiteral("123456"));
}

TEST_F(DataGridTest, InsertAndCtrlDeleteDoWhatTheWindowsNavigatorDoes)
{
    QWidget okno;
    auto* g = new DataGrid(&okno);
    showColumns(*g);
    auto* zdroj = new zui::DataSource(&table, &okno);
    auto* nav = new zui::DBNavigator(&okno);
    nav->setDataSource(zdroj);
    int vlozeni = 0;
    // The window adds a row its own way (a grid cannot show a row not stored).
    nav->beforeAction = [&](zui::DBNavigator::Button b) {
        if (b != zui::DBNavigator::nbInsert)
            return true;
        ++vlozeni;
        g->appendRecord([](zdb::Table& t) {
            t.field("Kod").setInt(777777);
            t.field("Soutez").setInt(1);
            t.field("Datum").setFloat(60000);
        });
        return false;
    };
    auto klavesa = [&](int key, Qt::KeyboardModifiers mod) {
        QKeyEvent e(QEvent::KeyPress, key, mod);
        QApplication::sendEvent(g, &e);
    };
    // A grid that does not allow editing takes neither key.
    klavesa(Qt::Key_Insert, Qt::NoModifier);
    EXPECT_EQ(vlozeni, 0);
    g->setEditable(true);
    klavesa(Qt::Key_Insert, Qt::NoModifier);
    EXPECT_EQ(vlozeni, 1);
    ASSERT_EQ(g->recordCount(), 20001);
    g->setCurrentRecord(5);
    const qint64 radek = g->rowIdAt(5);
    DialogResponder r;
    r.expectMessage(QStringLiteral("Smazat záznam?"), mrCancel);
    klavesa(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(g->recordCount(), 20001);
    r.expectMessage(QStringLiteral("Smazat záznam?"), mrOk);
    klavesa(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(g->recordCount(), 20000);
    EXPECT_NE(g->rowIdAt(5), radek);
    // Delete without Ctrl, and Ctrl+Delete where the window offers no delete button, delete nothing.
    klavesa(Qt::Key_Delete, Qt::NoModifier);
    nav->setVisibleButtons({zui::DBNavigator::nbFirst, zui::DBNavigator::nbInsert});
    klavesa(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(g->recordCount(), 20000);
}

TEST_F(DataGridTest, PickListEditsInAComboBox)
{
    DataGrid g;
    showColumns(g);
    g.setEditable(true);
    QStyleOptionViewItem option;
    QWidget parent;
    QWidget* editor = g.itemDelegate()->createEditor(&parent, option, g.gridModel()->index(0, 2));
    auto* box = qobject_cast<QComboBox*>(editor);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(1), QStringLiteral("kontumace"));
    box->setCurrentIndex(1);
    g.itemDelegate()->setModelData(box, g.gridModel(), g.gridModel()->index(0, 2));
    EXPECT_EQ(text(g, 2, 0), QStringLiteral("kontumace"));
}

TEST_F(DataGridTest, ABooleanColumnWithAPickListShowsAndStoresItsItems)
{
    zdb::TableDef d;
    d.name = QStringLiteral("Sazky");
    d.columns = {{QStringLiteral("Kod"), zdb::FieldType::Long, 0}, {QStringLiteral("Pevna"), zdb::FieldType::Logical, 0}};
    d.primaryKey = {QStringLiteral("Kod")};
    db.ensureTable(d);
    zdb::Table t(&db, QStringLiteral("Sazky"));
    t.open();
    for (int kod : {1, 2, 3}) {
        t.append();
        t.field("Kod").setInt(kod);
        if (kod < 3)
            t.field("Pevna").setBool(kod == 1);   // row 3 leaves it null
        ASSERT_TRUE(t.post());
    }
    t.first();
    DataGrid g;
    g.setColumns({{QStringLiteral("Kod"), {}, 40},
                  {QStringLiteral("Pevna"), {}, 40, Qt::AlignCenter, true, false, {QStringLiteral("T"), QStringLiteral("N")}},
                  {QStringLiteral("Pevna"), {}, 40, Qt::AlignCenter, true, false, {QStringLiteral("Ano"), QString()}},
                  {QStringLiteral("Pevna"), {}, 40}});
    g.setTable(&t);
    g.setEditable(true);
    ASSERT_EQ(g.recordCount(), 3);
    // Shown: the first item for true, the second for false and for null; without a list, the
    // field's own words.
    const char* shown[3][3] = {{"T", "Ano", "True"}, {"N", "", "False"}, {"N", "", ""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(text(g, c, r), QString::fromLatin1(shown[r][c - 1])) << r << "," << c;
            EXPECT_EQ(g.gridModel()->index(r, c).data(Qt::DisplayRole).toString(), QString::fromLatin1(shown[r][c - 1]));
        }

    // Picked or typed: an item of the column's list, in any letter case, or the field's own words.
    const struct {
        int col;
        const char* typed;
        bool stored;
    } edits[] = {{1, "N", false}, {1, "t", true}, {2, "", false}, {2, "ano", true}, {1, "False", false},
                 {3, "1", true}};
    for (const auto& e : edits) {
        ASSERT_TRUE(g.setCellText(e.col, 2, QLatin1String(e.typed))) << e.typed;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Pevna FROM Sazky WHERE Kod = 3")).toInt(), e.stored ? 1 : 0) << e.typed;
        EXPECT_FALSE(db.scalar(QStringLiteral("SELECT Pevna FROM Sazky WHERE Kod = 3")).isNull()) << e.typed;
    }
    // Through the combo box of the cell.
    QStyleOptionViewItem option;
    QWidget parent;
    const QModelIndex i = g.gridModel()->index(0, 1);
    auto* box = qobject_cast<QComboBox*>(g.itemDelegate()->createEditor(&parent, option, i));
    ASSERT_NE(box, nullptr);
    g.itemDelegate()->setEditorData(box, i);
    EXPECT_EQ(box->currentText(), QStringLiteral("T"));
    box->setCurrentIndex(1);
    g.itemDelegate()->setModelData(box, g.gridModel(), i);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Pevna FROM Sazky WHERE Kod = 1")).toInt(), 0);
    EXPECT_EQ(text(g, 1, 0), QStringLiteral("N"));
    // Anything else is refused with the grid's message.
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("není platná hodnota pole Pevna"));
    EXPECT_FALSE(g.setCellText(1, 0, QStringLiteral("x")));
    dialogs.verify();
}

TEST_F(DataGridTest, CalculatedFieldsQueriesAndClosedTables)
{
    zdb::Table calc(&db, QStringLiteral("Zapasy"));
    calc.addCalculatedField(QStringLiteral("Par"), zdb::FieldType::Text, 20);
    calc.onCalcFields = [](zdb::Table& t) {
        t.field("Par").setString(QStringLiteral("%1-%2").arg(t.field("Domaci").asInt()).arg(t.field("Hoste").asInt()));
    };
    calc.open();
    calc.setIndexName(QStringLiteral("ISoutez"));
    calc.setRange({2}, {2});
    DataGrid g;
    g.setTable(&calc);
    ASSERT_EQ(g.recordCount(), 3);
    const int par = g.columnOf(QStringLiteral("Par"));
    ASSERT_GE(par, 0);
    EXPECT_EQ(text(g, par, 2), QStringLiteral("1-2"));

    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT Kod, Soutez FROM Zapasy WHERE Soutez = ? ORDER BY Kod DESC"));
    q.setParams({2});
    q.open();
    DataGrid qg;
    qg.setQuery(&q);
    ASSERT_EQ(qg.recordCount(), 3);
    EXPECT_EQ(text(qg, 0, 0), QStringLiteral("90003"));
    qg.setCurrentRecord(2);
    EXPECT_EQ(q.field("Kod").asInt(), 90001);

    calc.close();
    g.refresh();
    EXPECT_EQ(g.recordCount(), 0);
    zdb::Table missing(&db, QStringLiteral("Nic"));
    DataGrid none;
    none.setTable(&missing);
    EXPECT_EQ(none.recordCount(), 0);
    none.grab();
}

TEST_F(DataGridTest, RealFieldsFollowTheDecimalSeparator)
{
    // A REAL computed by the query, once bare and once with a display format.
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT Kod, Kod - 90000 + 2.4 AS Kurs, 2.5 AS Pul FROM Zapasy WHERE Soutez = ? ORDER BY Kod"));
    q.setParams({2});
    q.open();
    q.field("Kurs").setDisplayFormat(QStringLiteral("0.00"));
    const QChar puvodni = ztext::decimalSeparator();
    const struct { QChar oddelovac; const char* kurs; const char* pul; } pripady[] = {
        {u',', "3,40", "2,5"},
        {u'.', "3.40", "2.5"},
    };
    for (const auto& p : pripady) {
        ztext::setDecimalSeparator(p.oddelovac);
        DataGrid g;
        g.setQuery(&q);
        ASSERT_EQ(g.recordCount(), 3);
        EXPECT_EQ(text(g, g.columnOf(QStringLiteral("Kurs")), 0), QString::fromLatin1(p.kurs));
        EXPECT_EQ(text(g, g.columnOf(QStringLiteral("Pul")), 2), QString::fromLatin1(p.pul));
    }
    ztext::setDecimalSeparator(puvodni);
}

}  // namespace
