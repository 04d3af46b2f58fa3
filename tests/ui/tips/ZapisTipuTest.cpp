// The user-tip window: showing a stored tip, saving (new and existing rows, web users), and
// deleting with the deletion record of a sent tip.
#include "ui/FormRegistry.h"
#include "store/DataVse.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"
#include "ui/tips/uZapisTipu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

namespace {

// Drives the tip window on one stored match: a tip is shown with Zobraz, changed through the
// controls, and saved or deleted by calling the click handlers. The results are read from the
// UserT table and, for deletions, from the text of delete.tmp. Zobraz has to come before each save
// or delete, because it tells the window which match and user it works on; a completed deletion
// empties the window again.
class ZapisTipuTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        season = addSeason(301, QStringLiteral("Liga"));
        alfa = addTeam(QStringLiteral("Alfa"), season);
        beta = addTeam(QStringLiteral("Beta"), season);
        zapas = addMatch(season, alfa, beta, day(2024, 4, 12), 0, 2);
    }
    QString smazane() const
    {
        // The marker tells a file that cannot be opened from one that is there but empty.
        QFile f(Ses().Folders.Data + QStringLiteral("/delete.tmp"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<none>");
    }
    // Ties the local record kod to the code pak that the deletion record carries; co picks the
    // kind of record. The calls below use 1 for the match, 2 for a team and 3 for the season.
    void master(int co, int pak, int kod) { put(db(), "Rozp", {{"Co", co}, {"PakKod", pak}, {"Kod", kod}}); }
    void odeslanyTip(int u = 0)
    {
        // Strength and note are left out on purpose of the comparison below: the record then shows
        // sila 0 and an empty com.
        put(db(), "UserT", {{"U", u}, {"Sablona", u < 1 ? Ses().Choice.TipTemplate : -1}, {"Zapas", zapas}, {"Sazka", 1},
                            {"Tip", "02"}, {"Odeslano", true}, {"S", season}, {"D", alfa}, {"H", beta}});
    }
    int season = 0, alfa = 0, beta = 0, zapas = 0;
};

}  // namespace

TEST_F(ZapisTipuTest, SentTipDeletionIsRecordedAndTheRowGoes)
{
    master(1, 41, zapas);
    master(3, 42, season);
    master(2, 43, alfa);
    master(2, 44, beta);
    odeslanyTip();
    TFZapisTipu w;
    w.Zobraz(zapas, 0, 3, QStringLiteral("02"), {}, false);
    w.BSmazatClick();
    // The local keys are replaced by the master codes 41 to 44. The strength is 0 although Zobraz
    // is given 3, so the record is built from the stored row and not from the controls.
    const QString prvek = QStringLiteral(
        "<game id=\"41\" comp=\"42\" h=\"43\" a=\"44\" bet_id=\"1\" bteam=\"-1\" bet=\"-1\" com=\"\" sila=\"0\" />");
    EXPECT_EQ(smazane(), prvek);
    EXPECT_EQ(count(QStringLiteral("UserT")), 0);
    EXPECT_EQ(w.Zapas, 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("-"));
    // A second deletion stands right after the first; a tip never sent adds nothing.
    odeslanyTip();
    w.Zobraz(zapas, 0, 3, QStringLiteral("02"), {}, false);
    w.BSmazatClick();
    EXPECT_EQ(smazane(), prvek + prvek);
    // Odeslano is left unset, so the row goes without a record.
    put(db(), "UserT", {{"U", 0}, {"Sablona", Ses().Choice.TipTemplate}, {"Zapas", zapas}, {"Sazka", 1}, {"Tip", "1"}});
    w.Zobraz(zapas, 0, 3, QStringLiteral("1"), {}, false);
    w.BSmazatClick();
    EXPECT_EQ(smazane(), prvek + prvek);
    EXPECT_EQ(count(QStringLiteral("UserT")), 0);
}

TEST_F(ZapisTipuTest, UnwritableDeletionFileKeepsTheTip)
{
    QDir(Ses().Folders.Data).mkdir(QStringLiteral("delete.tmp"));  // a folder where the file should be
    odeslanyTip();
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("delete.tmp"));
    TFZapisTipu w;
    w.Zobraz(zapas, 0, 3, QStringLiteral("02"), {}, false);
    w.BSmazatClick();
    EXPECT_EQ(count(QStringLiteral("UserT")), 1);
    // After the failed deletion the window still holds the match, unlike after a completed one,
    // where Zapas is 0.
    EXPECT_EQ(w.Zapas, zapas);
}

TEST_F(ZapisTipuTest, ShowingAStoredTip)
{
    TFZapisTipu w;
    w.Zobraz(zapas, 0, 9, QStringLiteral("M"), QStringLiteral("  pozn  "), true);
    // A strength the slider does not take becomes 3; the call with 0 further down ends the same
    // way.
    EXPECT_EQ(w.H->value(), 3);
    EXPECT_EQ(w.CBTip->currentIndex(), -1);
    EXPECT_EQ(w.K->toPlainText(), QStringLiteral("pozn"));
    EXPECT_TRUE(w.CBNeodesilat->isChecked());
    // "M" is not in the list, so nothing is chosen and there is nothing to save, but the stored
    // tip can still be deleted.
    EXPECT_FALSE(w.BUlozit->isEnabled());
    EXPECT_TRUE(w.BSmazat->isEnabled());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Alfa-Beta"));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    w.Zobraz(zapas, 0, 0, QStringLiteral("10"), {}, false);
    EXPECT_EQ(w.H->value(), 3);
    EXPECT_EQ(w.CBTip->currentText(), QStringLiteral("10"));
    w.Vyprazdni();
    EXPECT_FALSE(w.H->isEnabled());
    EXPECT_FALSE(w.BSmazat->isEnabled());
    EXPECT_FALSE(w.CBNeodesilat->isEnabled());
}

TEST_F(ZapisTipuTest, SavingNewAndExistingRowsOfOwnAndWebUsers)
{
    TFZapisTipu w;
    w.Zobraz(zapas, 0, 3, QStringLiteral("1"), {}, false);
    w.K->setPlainText(QStringLiteral("prvni\ndruhy"));
    w.H->setValue(5);
    w.BUlozitClick();
    zdb::Table t(&db(), QStringLiteral("UserT"));
    t.open();
    // The key is user, group, match and bet type.
    ASSERT_TRUE(t.findKey({0, Ses().Choice.TipTemplate, zapas, 1}));
    // The line break is dropped without a space in its place.
    EXPECT_EQ(t.field(QStringLiteral("K")).asString(), QStringLiteral("prvnidruhy"));
    EXPECT_EQ(t.field(QStringLiteral("Hodn")).asInt(), 5);
    EXPECT_EQ(t.field(QStringLiteral("Tip")).asString(), QStringLiteral("1"));
    EXPECT_EQ(t.field(QStringLiteral("S")).asInt(), season);
    EXPECT_EQ(t.field(QStringLiteral("D")).asInt(), alfa);
    EXPECT_EQ(t.field(QStringLiteral("H")).asInt(), beta);
    EXPECT_EQ(t.field(QStringLiteral("Dat")).asFloat(), day(2024, 4, 12));
    EXPECT_TRUE(t.field(QStringLiteral("Odehrano")).asBool());
    // A second save leaves the copied match fields as they are.
    db().exec(QStringLiteral("UPDATE UserT SET S = 999, D = 998"));
    w.Zobraz(zapas, 0, 2, QStringLiteral("1"), {}, false);
    w.BUlozitClick();
    // The table was opened before the second save, so it has to be read again to show it.
    t.refresh();
    ASSERT_TRUE(t.findKey({0, Ses().Choice.TipTemplate, zapas, 1}));
    // The existing row is updated only in what the user entered: strength 2 is stored, while the
    // 999 set by hand survives.
    EXPECT_EQ(t.field(QStringLiteral("S")).asInt(), 999);
    EXPECT_EQ(t.field(QStringLiteral("Hodn")).asInt(), 2);
    // A web user's tip of the same match is its own row under group -1.
    w.Zobraz(zapas, 7, 3, QStringLiteral("2"), {}, false);
    w.BUlozitClick();
    EXPECT_EQ(count(QStringLiteral("UserT")), 2);
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("U = 7 AND Sablona = -1 AND Tip = '2'")), 1);
    t.close();
}
