// Tip groups: adding, counting, deleting with the deletion records of sent tips, the current
// group.
#include "ui/FormRegistry.h"
#include "store/DataVse.h"
#include "platform/ui/DataGrid.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/StatementCounter.h"
#include "support/TestData.h"
#include "ui/tips/VyhTipu.h"
#include "ui/tips/skupTipu.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>

namespace {

// Drives the tip group window through its button handlers and checks the grid, the database and
// the current group in the session. Groups are rows of sktipu and tips are rows of UserT that
// point to them through Sablona. A test opens the window with FormShow, puts the cursor on a group
// with vyber and then calls a handler, since the handlers work on the row under the cursor.
class SkupTipuTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // The current group is kept in the session and the tests change it, so TearDown puts the
        // old value back.
        savedCurrent_ = Ses().Choice.TipTemplate;
        season = addSeason(301, QStringLiteral("Liga"));
        alfa = addTeam(QStringLiteral("Alfa"), season);
        beta = addTeam(QStringLiteral("Beta"), season);
    }
    void TearDown() override
    {
        Ses().Choice.TipTemplate = savedCurrent_;
        DataTest::TearDown();
    }
    // Gives the tip a match of its own. The sent flag decides whether deleting the tip must leave
    // a deletion record.
    void tip(int skupina, bool odeslano, int u = 0)
    {
        const int z = addMatch(season, alfa, beta, day(2024, 4, 1));
        put(db(), "UserT", {{"U", u}, {"Sablona", skupina}, {"Zapas", z}, {"Sazka", 1}, {"Tip", "1"},
                            {"Odeslano", odeslano}, {"S", season}, {"D", alfa}, {"H", beta}});
    }
    // Puts the grid (and the table's cursor) on the group; the rows go by name.
    static bool vyber(TZmenaSablony& w, int id)
    {
        // Records count from 0 but the grid's text rows from 1, hence r + 1. The search goes by ID
        // because the position of a group depends on its name.
        for (int r = 0; r < w.Mrizka->recordCount(); ++r)
            if (w.Mrizka->rawText(1, r + 1).toInt() == id)
                return w.Mrizka->setCurrentRecord(r);
        return false;
    }
    int season = 0, alfa = 0, beta = 0;

private:
    int savedCurrent_ = 0;
};

}  // namespace

TEST_F(SkupTipuTest, AddCountAndMakeCurrent)
{
    DialogResponder dialogs;
    TZmenaSablony w;
    w.FormShow();
    const int skupin = w.Mrizka->recordCount();
    const int maxId = db().scalar(QStringLiteral("SELECT max(ID) FROM sktipu")).toInt();
    // Sixty characters go in and 50 are stored, as the length check below shows.
    dialogs.expectInput(QString(60, QLatin1Char('n')));
    w.BitBtn1Click();
    EXPECT_EQ(w.Mrizka->recordCount(), skupin + 1);
    const int nova = db().scalar(QStringLiteral("SELECT max(ID) FROM sktipu")).toInt();
    EXPECT_EQ(nova, maxId + 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT length(SkupinaTipu) FROM sktipu WHERE ID = ?"), {nova}).toInt(), 50);
    EXPECT_EQ(w.IDPodKurzorem(), nova);
    EXPECT_EQ(w.LKolik->text(), QStringLiteral("0"));
    // An empty name adds nothing.
    dialogs.expectInput(QString());
    w.BitBtn1Click();
    EXPECT_EQ(w.Mrizka->recordCount(), skupin + 1);
    // The count follows the row under the cursor; one COUNT.
    tip(nova, false);
    tip(nova, false);
    // The tips were inserted behind the window's back. Moving to another group and back makes the
    // cursor change, and that refreshes the count.
    ASSERT_TRUE(vyber(w, 1));
    ASSERT_TRUE(vyber(w, nova));
    EXPECT_EQ(w.IDPodKurzorem(), nova);
    EXPECT_EQ(w.LKolik->text(), QStringLiteral("2"));
    // Created after the cursor moves, so their queries are not included in the one statement
    // allowed.
    StatementCounter dotazy(db());
    w.SpoctiTipySkupiny();
    EXPECT_EQ(dotazy.take(), 1);
    w.BitBtn5Click();
    EXPECT_EQ(Ses().Choice.TipTemplate, nova);
}

TEST_F(SkupTipuTest, CurrentZeroMarksGroupOne)
{
    Ses().Choice.TipTemplate = 0;
    TZmenaSablony w;
    w.FormShow();
    ASSERT_GT(w.Mrizka->recordCount(), 0);
    // The cell asked about below is in record 0, so the first row has to be group 1 for the bold
    // font to mean anything.
    ASSERT_EQ(w.Mrizka->rawText(1, 1).toInt(), 1);
    GridCell c;
    w.Mrizka->onGetCellColor(1, 0, c);
    EXPECT_TRUE(c.font.bold());
}

TEST_F(SkupTipuTest, DeletingAGroupRemovesItsTipsRecordsSentOnesAndMovesTheCurrent)
{
    DialogResponder dialogs;
    const int druha = put(db(), "sktipu", {{"SkupinaTipu", "Druhá"}}, "ID");
    Ses().Choice.TipTemplate = druha;
    // Four tips: a sent and an unsent one in the doomed group, and two sent ones outside it. After
    // the deletion the last two remain, and the single "<game" record belongs to the first.
    tip(druha, true);
    tip(druha, false);
    tip(1, true);
    tip(-1, true, 7);
    TZmenaSablony w;
    w.FormShow();
    ASSERT_TRUE(vyber(w, druha));
    ASSERT_EQ(w.IDPodKurzorem(), druha);
    dialogs.expectMessage(QStringLiteral("Opravdu chcete vymazat skupinu tipů \"Druhá\" ?"), mrNo);
    w.BitBtn2Click();
    EXPECT_EQ(count(QStringLiteral("UserT")), 4);
    dialogs.expectMessage(QStringLiteral("Druhá"), mrOk);
    w.BitBtn2Click();
    EXPECT_EQ(count(QStringLiteral("UserT")), 2);
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("Sablona = ?"), {druha}), 0);
    EXPECT_EQ(count(QStringLiteral("sktipu"), QStringLiteral("ID = ?"), {druha}), 0);
    QFile f(Ses().Folders.Data + QStringLiteral("/delete.tmp"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("<game"), 1);
    // The deleted group was the current one, so the choice falls back to group 1.
    EXPECT_EQ(Ses().Choice.TipTemplate, 1);
}

TEST_F(SkupTipuTest, SummaryOfAGroupLeavesTheCurrentGroup)
{
    RegisterVyhodnoceniTipu();
    const int druha = put(db(), "sktipu", {{"SkupinaTipu", "Druhá"}}, "ID");
    Ses().Choice.TipTemplate = 1;
    {
        TZmenaSablony w;
        w.FormShow();
        ASSERT_TRUE(vyber(w, druha));
        w.BitBtn4Click();
        auto* souhrn = dynamic_cast<TFVyhodnoceniTipu*>(ExistingForm(VyhodnoceniTipuFormNumber));
        ASSERT_NE(souhrn, nullptr);
        EXPECT_TRUE(souhrn->isVisible());
        // The summary is opened for the group under the cursor, while the session's current group
        // stays 1.
        EXPECT_EQ(souhrn->SeznamSablon->currentData().toInt(), druha);
        EXPECT_EQ(Ses().Choice.TipTemplate, 1);
    }
    // The summary outlives the group window. It is deleted while the registry can still find it,
    // then its number is released and its factory emptied, so later tests start without it.
    delete ExistingForm(VyhodnoceniTipuFormNumber);
    OdznacFormular(VyhodnoceniTipuFormNumber);
    RegisterFormFactory(VyhodnoceniTipuFormNumber, {});
}
