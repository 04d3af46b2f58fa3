/*
 * Drives the groupings editor, its derby window and the two country windows through their real
 * widgets, then checks both what they show and what reached the database. Test data is written
 * first, because a window picks it up when it opens; later additions need an explicit refresh.
 * Message boxes, inputs and modal dialogs are answered by a DialogResponder, whose expectations
 * must be queued before the action that raises them. Handlers are called directly where the test
 * changes a widget from code, and one merge test sends genuine mouse and activation events
 * instead.
 */
#include "ui/competitions/Derby.h"
#include "ui/competitions/Narodn.h"
#include "domain/competitions/SeasonFixture.h"
#include "ui/competitions/ZadSesku.h"
#include "ui/competitions/ZadSoute.h"

#include "ui/FormRegistry.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <memory>

namespace {

// Starts each test with a football grouping "Česko" holding Slavia and Sparta, so the member
// counts expected below begin at 2. The window is not opened in SetUp, which lets a test alter the
// tables beforehand.
class ZadaniSeskupeniTest : public SeasonFixture {
protected:
    void SetUp() override
    {
        SeasonFixture::SetUp();
        RegisterZadaniSeskupeni();
        cesko = addGrouping(QStringLiteral("Česko"), fotbal);
        slavia = addMember(QStringLiteral("Slavia"), cesko);
        sparta = addMember(QStringLiteral("Sparta"), cesko);
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture is torn down, so it never outlives the
        // data it was opened on.
        okno.reset();
        SeasonFixture::TearDown();
    }
    TZadaniSeskupeni& open(int sport)
    {
        okno = std::make_unique<TZadaniSeskupeni>();
        // The sport has to be set before show(): no further call follows, and the tests expect the
        // caption and lists to match it as soon as open() returns.
        okno->JakySport = sport;
        okno->show();
        return *okno;
    }
    // Puts the grid on the member with the name.
    void goTo(const QString& name)
    {
        // Two numberings meet here: recordCount() and setCurrentRecord() count records from 0,
        // while rawText() wants a grid row, hence the added offset. The first record with the name
        // wins.
        DataGrid* g = okno->Mrizka;
        for (int r = 0; r < g->recordCount(); ++r)
            if (g->rawText(g->columnOf(QStringLiteral("TYM")), r + g->gridRowOffset()) == name) {
                g->setCurrentRecord(r);
                return;
            }
        // This marks the test as failed without stopping it, so the steps after it would still run
        // on whatever record was current.
        ADD_FAILURE() << "no member " << name.toStdString();
    }
    // Reads the stored name rather than the grid's text, so a refused edit that still reached the
    // table would be noticed.
    QString memberName(int kod)
    {
        return db().scalar(QStringLiteral("SELECT TYM FROM TYMSESK WHERE Kod = ?"), {kod}).toString();
    }
    // Counts former names of one kind: in these tests Co is 2 for a member's old name and 4 for a
    // grouping's.
    int duplRows(int co) { return count(QStringLiteral("Dupl"), QStringLiteral("Co = ?"), {co}); }
    // The new grouping's dialog answered with the test's football and the name.
    static std::function<int(QWidget*)> novaSeskupeni(const QString& nazev)
    {
        // The name is captured by value because the lambda runs later, when the dialog opens, and
        // by then the caller's string may be gone.
        return [nazev](QWidget* dlg) {
            auto* d = static_cast<TNazevSeskupeni*>(dlg);
            // findText() gives -1 for a missing entry, which would leave the box without a choice
            // and the dialog without a sport.
            d->SeznamSportu->setCurrentIndex(d->SeznamSportu->findText(QStringLiteral("Kopaná zkušební")));
            d->Nazev->setText(nazev);
            d->BUtvorit->click();
            return 0;
        };
    }

    std::unique_ptr<TZadaniSeskupeni> okno;
    int cesko = 0, slavia = 0, sparta = 0;
};

TEST_F(ZadaniSeskupeniTest, ShowsTheSportsGroupingsAndTheirMembers)
{
    // A grouping of another sport must stay out of the list, so the chooser below still counts 1.
    addGrouping(QStringLiteral("Tenisté"), tenis);
    TZadaniSeskupeni& w = open(fotbal);
    EXPECT_EQ(w.Caption(), QStringLiteral("Seskupení - Kopaná zkušební"));
    EXPECT_EQ(w.CBHledej->count(), 1);
    EXPECT_EQ(w.CBHledej->currentText(), QStringLiteral("Česko"));
    EXPECT_EQ(w.CelkemTymu->text(), QStringLiteral("2"));
    EXPECT_EQ(w.Mrizka->headerText(w.Mrizka->columnOf(QStringLiteral("TYM"))), QStringLiteral("Tým"));
    // isVisibleTo() asks whether the widget would show with the window, so the answer does not
    // depend on the window being on screen. Both buttons are hidden here; BNeaktivni appears once
    // the grouping has Hraci set, as a later test shows.
    EXPECT_FALSE(w.TlCtyrhry->isVisibleTo(&w));
    EXPECT_FALSE(w.BNeaktivni->isVisibleTo(&w));
    // The details and map windows are not registered here: their commands stay disabled.
    EXPECT_FALSE(w.BitBtn1->isEnabled());
    EXPECT_FALSE(w.BMapa->isEnabled());
    EXPECT_TRUE(w.BNar->isEnabled());
    w.resize(820, 560);
    w.grab().save(TestPicture(QStringLiteral("zadsesku.png")));
}

TEST_F(ZadaniSeskupeniTest, NamesAfterZAreListed)
{
    // "Ž" lies beyond "Z" in plain character order, so a name range ending at "Z" would lose both
    // of these. Two members from SetUp and two here make 4.
    addMember(QStringLiteral("Žižkov"), cesko);
    addMember(QStringLiteral("Ždár"), cesko);
    TZadaniSeskupeni& w = open(fotbal);
    EXPECT_EQ(w.CelkemTymu->text(), QStringLiteral("4"));
}

TEST_F(ZadaniSeskupeniTest, NewGroupingNeedsASportAndAName)
{
    TZadaniSeskupeni& w = open(fotbal);
    {
        DialogResponder dialogs;
        // Backing out of the name dialog must lead to the message and leave no row behind, so the
        // table still counts the single grouping from SetUp.
        dialogs.expectModal([](QWidget* dlg) {
            static_cast<TNazevSeskupeni*>(dlg)->BZpet->click();
            return 0;
        });
        dialogs.expectMessage(QStringLiteral("Při vytvoření seskupení je nutno zadat sport a název seskupení."));
        w.DBNavigator2->btnClick(zui::DBNavigator::nbInsert);
    }
    EXPECT_EQ(count(QStringLiteral("SESKUPEN")), 1);
    // After the abandoned insert no grouping is current: the edits are disabled and the grid is
    // empty, although "Česko" still exists in the table.
    EXPECT_TRUE(w.Zavri);
    EXPECT_FALSE(w.EditNazev->isEnabled());
    EXPECT_FALSE(w.EditKoment->isEnabled());
    EXPECT_EQ(w.Mrizka->recordCount(), 0);

    // A second attempt starts from that blocked state and has to lift it: Zavri falls back to
    // false and the edits are enabled again. The new grouping becomes the chosen one, with 0
    // members.
    DialogResponder dialogs;
    dialogs.expectModal(novaSeskupeni(QStringLiteral("Slovensko")));
    w.DBNavigator2->btnClick(zui::DBNavigator::nbInsert);
    EXPECT_EQ(count(QStringLiteral("SESKUPEN"), QStringLiteral("Nazev = 'Slovensko' AND KSport = ?"), {fotbal}), 1);
    EXPECT_FALSE(w.Zavri);
    EXPECT_TRUE(w.EditNazev->isEnabled());
    EXPECT_EQ(w.CBHledej->currentText(), QStringLiteral("Slovensko"));
    EXPECT_EQ(w.CelkemTymu->text(), QStringLiteral("0"));
}

// The window is activated again once its dialog has closed; a grouping made there still reaches
// the competitions editor's list of groupings when the window is left.
TEST_F(ZadaniSeskupeniTest, NewGroupingReachesTheCompetitionsEditorWhenLeft)
{
    // The factory is needed before EnsureFormAs, which creates the competitions editor through it.
    // That editor must already exist when the groupings window is left, since its list is what
    // gets refreshed.
    RegisterFormFactory(ZadaniSoutesiFormNumber, [] { return new TZadaniSoutezi; });
    auto* sout = EnsureFormAs<TZadaniSoutezi>(ZadaniSoutesiFormNumber);
    ASSERT_NE(sout, nullptr);
    sout->Pravidla.Nemenit = false;
    sout->PrejdiNaSoutez();
    // The sport is chosen by its code and the change handler is then called by hand. One grouping,
    // "Česko", is listed at this point.
    sout->CBSporty->setCurrentIndex(sout->CBSporty->findData(fotbal));
    sout->CBSportyChange();
    EXPECT_EQ(sout->Seskupeni->count(), 1);
    TZadaniSeskupeni& w = open(fotbal);
    DialogResponder dialogs;
    dialogs.expectModal(novaSeskupeni(QStringLiteral("Slovensko")));
    w.DBNavigator2->btnClick(zui::DBNavigator::nbInsert);
    // This stands for the activation that follows the closed dialog. Were the news of the new
    // grouping dropped here, the deactivation below would have nothing to pass on.
    w.FormActivate();
    w.FormDeactivate();
    EXPECT_GE(sout->Seskupeni->findText(QStringLiteral("Slovensko")), 0);
    // The count catches a list that is appended to instead of rebuilt: "Česko" and "Slovensko"
    // make 2, while a repeated "Česko" would make 3.
    EXPECT_EQ(sout->Seskupeni->count(), 2);
    // The editor is deleted first and its factory is then replaced with an empty one, so the
    // registration does not carry over into later tests.
    delete sout;
    RegisterFormFactory(ZadaniSoutesiFormNumber, {});
}

TEST_F(ZadaniSeskupeniTest, RenamesAreRecordedAsFormerNames)
{
    TZadaniSeskupeni& w = open(fotbal);
    goTo(QStringLiteral("Slavia"));
    {
        DialogResponder dialogs;
        dialogs.expectMessage(QStringLiteral("Souhlasíte s novým názvem SK Slavia Praha ?"), mrYes);
        // The edit succeeds because the question was answered Yes. Its text carries the new name,
        // so the typed value is known before it is stored.
        EXPECT_TRUE(w.Mrizka->setCellText(w.Mrizka->columnOf(QStringLiteral("TYM")), w.Mrizka->currentRecord(),
                                          QStringLiteral("SK Slavia Praha")));
    }
    EXPECT_EQ(memberName(slavia), QStringLiteral("SK Slavia Praha"));
    // The plain count and the exact row are checked together: one former name was written, and it
    // ties "Slavia" to the grouping in Kod1 and the member in Kod2.
    EXPECT_EQ(duplRows(2), 1);
    EXPECT_EQ(count(QStringLiteral("Dupl"), QStringLiteral("Co = 2 AND Nazev = 'Slavia' AND Kod1 = ? AND Kod2 = ?"),
                    {cesko, slavia}),
              1);

    w.EditNazev->setText(QStringLiteral("Česká republika"));
    // QLineEdit::setText() clears the modified flag, so it is set again by hand to look like
    // typing. The signal is likewise emitted directly, as no focus change takes place.
    w.EditNazev->setModified(true);
    emit w.EditNazev->editingFinished();
    // Leaving the edit only puts the table into its edit state. The former name is checked after
    // the post, and the asserts stop the test if the new name never got into the field.
    ASSERT_EQ(int(w.Seskupen.state()), int(zdb::Table::State::Edit));
    ASSERT_EQ(w.Seskupen.field(QStringLiteral("Nazev")).asString(), QStringLiteral("Česká republika"));
    ASSERT_TRUE(w.DBNavigator2->btnClick(zui::DBNavigator::nbPost));
    EXPECT_EQ(duplRows(4), 1);
    // A grouping's former name has no member, so Kod2 is 0 and Kod1 alone identifies it.
    EXPECT_EQ(count(QStringLiteral("Dupl"), QStringLiteral("Co = 4 AND Nazev = 'Česko' AND Kod1 = ? AND Kod2 = 0"), {cesko}), 1);
    EXPECT_EQ(w.CBHledej->currentText(), QStringLiteral("Česká republika"));
}

TEST_F(ZadaniSeskupeniTest, RefusedNamesKeepTheMember)
{
    TZadaniSeskupeni& w = open(fotbal);
    goTo(QStringLiteral("Slavia"));
    const int col = w.Mrizka->columnOf(QStringLiteral("TYM"));
    struct Case { QString typed; QString message; int answer; };
    // Three ways to fail: a name taken by the other member, a blank name, and an acceptable name
    // whose rename the user declines. The first two are refused outright, the third by the answer
    // No.
    const QList<Case> cases = {
        {QStringLiteral("Sparta"), QStringLiteral("Tým jej již v tomto seskupení zapsán."), mrOk},
        {QStringLiteral(" "), QStringLiteral("Musí být zadán název týmu"), mrOk},
        {QStringLiteral("Slavie"), QStringLiteral("Byl změnen název existujícího týmu"), mrNo},
    };
    for (const Case& c : cases) {
        DialogResponder dialogs;
        dialogs.expectMessage(c.message, c.answer);
        // The edit has to report failure, and the stored name is read back, since the grid and the
        // table could disagree.
        EXPECT_FALSE(w.Mrizka->setCellText(col, w.Mrizka->currentRecord(), c.typed)) << c.typed.toStdString();
        EXPECT_EQ(memberName(slavia), QStringLiteral("Slavia"));
    }
    // A former name of another member.
    put(db(), "Dupl", {{"Co", 2}, {"Nazev", QStringLiteral("AC Sparta")}, {"Kod1", cesko}, {"Kod2", sparta}});
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("Tento tým je uveden v původním názvu jiného týmu."));
    EXPECT_FALSE(w.Mrizka->setCellText(col, w.Mrizka->currentRecord(), QStringLiteral("AC Sparta")));
    EXPECT_EQ(memberName(slavia), QStringLiteral("Slavia"));
    // The one row is the one inserted above, so none of the four refused edits recorded a former
    // name.
    EXPECT_EQ(duplRows(2), 1);
}

TEST_F(ZadaniSeskupeniTest, DeletingAGroupingWithMembersIsRefused)
{
    TZadaniSeskupeni& w = open(fotbal);
    DialogResponder dialogs;
    // Confirming is not enough: the members are looked at after the Yes, and the grouping stays
    // because Slavia and Sparta are still in it.
    dialogs.expectMessage(QStringLiteral("Chcete opravdu smazat seskupení \"Česko\""), mrYes);
    dialogs.expectMessage(QStringLiteral("Nejprve je nutné ze seskupení vymazat týmy"));
    w.DBNavigator2->btnClick(zui::DBNavigator::nbDelete);
    EXPECT_EQ(count(QStringLiteral("SESKUPEN")), 1);
}

TEST_F(ZadaniSeskupeniTest, MemberDeletionInASeasonIsRefused)
{
    const int s = addSeason(fotbal, QStringLiteral("Liga 2024"));
    // Enrolling Slavia in the season is what blocks its deletion. Sparta is left out of it, so the
    // same window can show both outcomes.
    put(db(), "Tymy", {{"Soutez", s}, {"KodTymu", slavia}});
    TZadaniSeskupeni& w = open(fotbal);
    goTo(QStringLiteral("Slavia"));
    {
        DialogResponder dialogs;
        dialogs.expectMessage(QStringLiteral("Chcete opravdu smazat \"Slavia\""), mrYes);
        dialogs.expectMessage(QStringLiteral("ze soutěže \"Liga 2024\"."));
        w.DBNavigator1->btnClick(zui::DBNavigator::nbDelete);
    }
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Kod = ?"), {slavia}), 1);
    // A former name of Sparta is added so that the successful deletion can be seen to take it
    // along.
    put(db(), "Dupl", {{"Co", 2}, {"Nazev", QStringLiteral("Sparta Praha")}, {"Kod1", cesko}, {"Kod2", sparta}});
    goTo(QStringLiteral("Sparta"));
    // Just the question is queued this time, as nothing holds Sparta.
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("Chcete opravdu smazat \"Sparta\""), mrYes);
    w.DBNavigator1->btnClick(zui::DBNavigator::nbDelete);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Kod = ?"), {sparta}), 0);
    // The table held a single row, so an unfiltered 0 proves that the former name went with its
    // member.
    EXPECT_EQ(count(QStringLiteral("Dupl")), 0);
    EXPECT_EQ(w.CelkemTymu->text(), QStringLiteral("1"));
}

TEST_F(ZadaniSeskupeniTest, NewMemberIsAskedForByName)
{
    TZadaniSeskupeni& w = open(fotbal);
    DialogResponder dialogs;
    // The name comes from an input box, and the row is stored in the grouping currently shown
    // without a separate post by the test.
    dialogs.expectInput(QStringLiteral("Bohemians"));
    w.DBNavigator1->btnClick(zui::DBNavigator::nbInsert);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("TYM = 'Bohemians' AND Seskupeni = ?"), {cesko}), 1);
    EXPECT_EQ(w.CelkemTymu->text(), QStringLiteral("3"));
    // Naming a new member is not a rename, so no former name may appear.
    EXPECT_EQ(duplRows(2), 0);
}

TEST_F(ZadaniSeskupeniTest, MergeTakesTwoClicksAndCanStayPending)
{
    const int s = addSeason(fotbal, QStringLiteral("Liga 2024"));
    // The season entry and the match both refer to Slavia, so the merge has something to carry
    // over to the kept member.
    put(db(), "Tymy", {{"Soutez", s}, {"KodTymu", slavia}});
    const int m = addMatch(s, slavia, sparta, day(2024, 8, 1), 1, 0);
    TZadaniSeskupeni& w = open(fotbal);
    const int kept = addMember(QStringLiteral("SK Slavia Praha"), cesko);
    // The kept member was added after the window opened. Without this refresh goTo() would not
    // find it in the grid.
    w.ZnovuZobrazTymy();
    goTo(QStringLiteral("Slavia"));
    {
        DialogResponder dialogs;
        // The first step just marks Slavia as the name to be replaced: a confirmation, then a
        // prompt to pick the other name. Nothing is changed in the tables yet.
        dialogs.expectMessage(QStringLiteral("Opravdu chcete změnit název \"Slavia\" za jiný"), mrYes);
        dialogs.expectMessage(QStringLiteral("Vyberte název, který chcete použít místo \"Slavia\""));
        w.MZtotoznitClick();
    }
    // Ztotoznuji is true while a merge waits for its second member, and it decides what the double
    // clicks below do.
    EXPECT_TRUE(w.Ztotoznuji);
    {
        // Itself, then No: nothing, still pending.
        DialogResponder dialogs;
        // The grid still stands on Slavia, so the first double click offers Slavia in place of
        // itself. Even a Yes must not delete it, and the merge goes on waiting.
        dialogs.expectMessage(QStringLiteral("Opravdu chcete místo  \"Slavia\" používat \"Slavia\" ?"), mrYes);
        w.MrizkaDblClick();
        goTo(QStringLiteral("SK Slavia Praha"));
        // Queued after the first double click, because this question depends on the member chosen
        // in between.
        dialogs.expectMessage(QStringLiteral("používat \"SK Slavia Praha\""), mrNo);
        w.MrizkaDblClick();
    }
    EXPECT_TRUE(w.Ztotoznuji);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Kod = ?"), {slavia}), 1);
    {
        DialogResponder dialogs;
        // The cursor is already on the kept member from the previous block, so another double
        // click is all that is needed.
        dialogs.expectMessage(QStringLiteral("používat \"SK Slavia Praha\""), mrYes);
        w.MrizkaDblClick();
    }
    EXPECT_FALSE(w.Ztotoznuji);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Kod = ?"), {slavia}), 0);
    // The match keeps its code while its home team changes from Slavia to the kept member, and the
    // season entry is moved in the same way.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT KodDom FROM Zapasy WHERE KodZapasu = ?"), {m}).toInt(), kept);
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("KodTymu = ?"), {kept}), 1);
    // Two members from SetUp plus the kept one make 3, and the absorbed Slavia brings that back to
    // 2. The grid ends on the survivor.
    EXPECT_EQ(w.CelkemTymu->text(), QStringLiteral("2"));
    EXPECT_EQ(w.KodClena(), kept);
}

// As on a desktop: each message box takes the activation and gives it back to the editor when
// it closes. The merge chosen in the grid's menu stays pending for the double click on the kept
// member.
TEST_F(ZadaniSeskupeniTest, MergeStaysPendingWhenItsMessagesGiveTheActivationBack)
{
    const int s = addSeason(fotbal, QStringLiteral("Liga 2024"));
    put(db(), "Tymy", {{"Soutez", s}, {"KodTymu", slavia}});
    const int m = addMatch(s, slavia, sparta, day(2024, 8, 1), 1, 0);
    const int kept = addMember(QStringLiteral("SK Slavia Praha"), cesko);
    TZadaniSeskupeni& w = open(fotbal);
    // Activation arrives through the event loop, so events are processed before it is checked. The
    // assert stops the test where the window cannot become active, as the rest would then mean
    // nothing.
    w.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &w);
    // Sends a real double click to the middle of the current cell. It goes to the viewport, which
    // is where a Qt item view receives its mouse events, and the events it leaves queued are
    // processed before the lambda returns.
    auto dvojklik = [&w] {
        const QRect r = w.Mrizka->visualRect(w.Mrizka->currentIndex());
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(r.center()), w.Mrizka->viewport()->mapToGlobal(QPointF(r.center())),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.Mrizka->viewport(), &e);
        QApplication::processEvents();
    };

    // One responder serves the whole test, because the desktop-like activation is switched on in
    // it and must hold for both steps of the merge.
    DialogResponder dialogs;
    dialogs.desktopActivation();
    goTo(QStringLiteral("Slavia"));
    dialogs.expectMessage(QStringLiteral("Opravdu chcete změnit název \"Slavia\" za jiný"), mrYes);
    dialogs.expectMessage(QStringLiteral("Vyberte název, který chcete použít místo \"Slavia\""));
    // The menu action is triggered instead of calling its handler, so its connection is tested as
    // well. Processing events then lets the activation come back to the window before the flag is
    // read.
    w.MZtotoznit->trigger();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &w);
    EXPECT_TRUE(w.Ztotoznuji);

    goTo(QStringLiteral("SK Slavia Praha"));
    dialogs.expectMessage(QStringLiteral("Opravdu chcete místo  \"Slavia\" používat \"SK Slavia Praha\" ?"), mrYes);
    dvojklik();
    // The responder lives until the end of the test, so its expectations are checked here, ahead
    // of the results that depend on them.
    dialogs.verify();
    EXPECT_FALSE(w.Ztotoznuji);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Kod = ?"), {slavia}), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT KodDom FROM Zapasy WHERE KodZapasu = ?"), {m}).toInt(), kept);
    // The absorbed name is kept as a former name of the surviving member, so "Slavia" can still be
    // traced to it.
    EXPECT_EQ(count(QStringLiteral("Dupl"), QStringLiteral("Co = 2 AND Nazev = 'Slavia' AND Kod2 = ?"), {kept}), 1);
    EXPECT_EQ(w.CelkemTymu->text(), QStringLiteral("2"));
    // The picture is saved just when a folder for it was asked for; an empty path skips it.
    if (const QString slozka = TestPicturesAsked(); !slozka.isEmpty()) {
        w.resize(1280, 800);
        w.grab().save(slozka + QStringLiteral("/seskupeni_ztotozneno.png"));
    }
}

TEST_F(ZadaniSeskupeniTest, InactiveMonthsThatAreNoNumberChangeNothing)
{
    // Marks the grouping as one of players, before the window opens. That shows BNeaktivni and
    // changes the name column's heading from "Tým" to "Kdo".
    db().exec(QStringLiteral("UPDATE SESKUPEN SET Hraci = 1"));
    TZadaniSeskupeni& w = open(fotbal);
    EXPECT_TRUE(w.BNeaktivni->isVisibleTo(&w));
    EXPECT_EQ(w.Mrizka->headerText(w.Mrizka->columnOf(QStringLiteral("TYM"))), QStringLiteral("Kdo"));
    DialogResponder dialogs;
    // The word for twelve is not a number, so the input is dropped and both members stay active.
    dialogs.expectInput(QStringLiteral("dvanáct"), true, QStringLiteral("Po kolika měsících"));
    w.BNeaktivniClick();
    // The column itself serves as the condition, so this counts the rows where Aktivni is true.
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Aktivni")), 2);
    dialogs.expectInput(QStringLiteral("12"), true);
    w.BNeaktivniClick();
    // Neither member has a match in this test, so with a limit of 12 months both become inactive.
    // The grid must show it too, without being reopened.
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Aktivni")), 0);
    EXPECT_EQ(w.Mrizka->rawText(w.Mrizka->columnOf(QStringLiteral("Aktivni")), 1), QStringLiteral("N"));
}

TEST_F(ZadaniSeskupeniTest, TypedKeySequenceWritesTheDerbyFile)
{
    // Both members get a derby group before the window opens, so there is something to write.
    db().exec(QStringLiteral("UPDATE TYMSESK SET Derby = 1"));
    TZadaniSeskupeni& w = open(fotbal);
    const QString path = SouborDerby(session());
    // A file left from an earlier run would make the checks below pass or fail for the wrong
    // reason.
    QFile::remove(path);
    // The keys go in one at a time, with a stray "x" in front. None of these seven may produce the
    // file, as the closing letter is still to come.
    for (QChar c : QStringLiteral("xdrbDRB"))
        w.KlavesaDerby(QString(c));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(w.KlavesaDerby(QStringLiteral("Y")));
    ASSERT_TRUE(QFile::exists(path));
    // Removing the file means that its return can come only from the second key press. That press
    // is a lower case "y", so the last letter works in either case.
    QFile::remove(path);
    EXPECT_TRUE(w.KlavesaDerby(QStringLiteral("y")));  // the last letter again
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(ZadaniSeskupeniTest, DerbyWindowArrowsStopAtAnEmptyGroup)
{
    // Slavia alone forms group 1 and Sparta alone group 2; group 3 has nobody in it.
    db().exec(QStringLiteral("UPDATE TYMSESK SET Derby = 1 WHERE Kod = ?"), {slavia});
    db().exec(QStringLiteral("UPDATE TYMSESK SET Derby = 2 WHERE Kod = ?"), {sparta});
    TFDerby d;
    d.ZobrazDerby(cesko, 1);
    ASSERT_EQ(d.Seznam->count(), 1);
    EXPECT_EQ(d.Seznam->item(0)->text(), QStringLiteral("Slavia"));
    d.SpeedButton2->click();
    EXPECT_EQ(d.Der, 2);
    EXPECT_EQ(d.Seznam->item(0)->text(), QStringLiteral("Sparta"));
    // The next group would be 3, which is empty, so the window stays on 2 and keeps its list.
    d.SpeedButton2->click();
    EXPECT_EQ(d.Der, 2);
    EXPECT_EQ(d.Seznam->count(), 1);
    // The first click goes from 2 back to 1. The second has no group below to go to, so Der stays
    // at 1.
    d.SpeedButton1->click();
    d.SpeedButton1->click();
    EXPECT_EQ(d.Der, 1);
}

TEST_F(ZadaniSeskupeniTest, StablesOfTheSportFillTheChooser)
{
    // The chooser belongs to groupings with Staje set, so the flags are written before the window
    // is opened.
    db().exec(QStringLiteral("UPDATE SESKUPEN SET Hraci = 1, Staje = 1"));
    put(db(), "Staje", {{"Sport", fotbal}, {"Staj", QStringLiteral("Ferrari")}});
    const int mc = put(db(), "Staje", {{"Sport", fotbal}, {"Staj", QStringLiteral("McLaren")}}, "Kod");
    put(db(), "Staje", {{"Sport", tenis}, {"Staj", QStringLiteral("Jiný sport")}});
    TZadaniSeskupeni& w = open(fotbal);
    EXPECT_TRUE(w.PanKlub->isVisibleTo(&w));
    ASSERT_EQ(w.CBStaj->count(), 3);
    EXPECT_EQ(w.CBStaj->itemText(0), QStringLiteral("???"));
    goTo(QStringLiteral("Sparta"));
    w.CBStaj->setCurrentIndex(w.CBStaj->findData(mc));
    w.CBStajChange();
    // The member stores the stable's code, while the KS column shows its name. Sparta is on grid
    // row 2, after Slavia on row 1.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Staj FROM TYMSESK WHERE Kod = ?"), {sparta}).toInt(), mc);
    EXPECT_EQ(w.Mrizka->rawText(w.Mrizka->columnOf(QStringLiteral("KS")), 2), QStringLiteral("McLaren"));
}

// ---------------------------------------------------------------- countries

class NarodnostiTest : public SeasonFixture {
protected:
    // Writes a file into the test's folder and returns its path: a small red PNG, or plain text
    // under a picture's name. The second kind shows that the content is tested and not the
    // extension.
    QString picture(const char* name, bool valid)
    {
        const QString path = folder() + QLatin1Char('/') + QLatin1String(name);
        if (valid) {
            QImage img(8, 6, QImage::Format_RGB32);
            img.fill(Qt::red);
            img.save(path, "PNG");
        } else {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write("not a picture");
        }
        return path;
    }
};

TEST_F(NarodnostiTest, FlagGoesIntoEditAndIsStoredAtThePost)
{
    const int cz = put(db(), "NAROD", {{"Narodnost", QStringLiteral("Česko")}, {"Zkratka", QStringLiteral("CZE")}}, "Kod");
    TNarodnosti w;
    w.show();
    ASSERT_EQ(w.DBGrid1->recordCount(), 1);
    // The table must not be editing yet, or the check after the flag is chosen would prove
    // nothing.
    ASSERT_FALSE(w.Narod.editing());
    DialogResponder dialogs;
    dialogs.expectOpenFile(picture("vlajka.png", true));
    w.BVlajkaClick();
    EXPECT_TRUE(w.Narod.editing());
    EXPECT_FALSE(w.Vlajka->pixmap().isNull());
    // The flag is already shown in the window, but it stays in the record being edited, so the
    // database still holds NULL until the post.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Vlajka FROM NAROD WHERE Kod = ?"), {cz}).isNull());
    ASSERT_TRUE(w.Narod.post());
    EXPECT_FALSE(db().scalar(QStringLiteral("SELECT Vlajka FROM NAROD WHERE Kod = ?"), {cz}).toByteArray().isEmpty());

    dialogs.expectOpenFile(picture("mapa.bmp", false));
    // An unreadable picture is reported and leaves the table out of its edit state, so no
    // half-made change waits for a later post.
    dialogs.expectMessage(QStringLiteral("není obrázek"));
    w.BMapaClick();
    EXPECT_FALSE(w.Narod.editing());
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Mapa FROM NAROD WHERE Kod = ?"), {cz}).isNull());
    EXPECT_EQ(w.DBGrid1->rawText(2, 1), QString());
    dialogs.expectOpenFile(picture("mapa.png", true));
    w.BMapaClick();
    // The test makes no post of its own this time: after this click the map must already be
    // stored.
    w.BitBtn1Click();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM NAROD WHERE Mapa IS NOT NULL")).toInt(), 1);
}

TEST_F(NarodnostiTest, StatePickerTellsWhetherACountryWasChosen)
{
    put(db(), "NAROD", {{"Narodnost", QStringLiteral("Polsko")}, {"Zkratka", QStringLiteral("POL")}});
    TFStaty w;
    DialogResponder dialogs;
    dialogs.expectModal([](QWidget* f) {
        static_cast<TFStaty*>(f)->BVybrat->click();
        return 0;
    });
    w.ShowModal();
    // The choice is passed on in two ways: the flag says that one was made, and the shared TabNar
    // table stands on the chosen country.
    EXPECT_TRUE(w.Vybrano);
    EXPECT_EQ(data->TabNar.field(QStringLiteral("Zkratka")).asString(), QStringLiteral("POL"));
    // The same window is shown again, so Vybrano has to be cleared from the earlier choice;
    // otherwise a cancelled dialog would pass for a selection.
    dialogs.expectModal(mrCancel);
    w.ShowModal();
    EXPECT_FALSE(w.Vybrano);
}

}  // namespace
