// The race series window and the scoring of places, headless.
#include "ui/tennis/Serialy.h"

#include "domain/tennis/Serialy.h"
#include "platform/text/Clock.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "ui/tennis/TennisWindows.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The tests score series places and drive the series window against one seeded league. SetUp
// stores three competitions of 2024 and one of 2023, then a 2024 series holding the first two, so
// Spa is the one left to offer and Silverstone shows whether the year filters. The scoring test
// writes Poradi rows through misto and reads them back through body. The window tests mostly start
// from otevri, act on the two lists or the Serial table, and then compare both the lists and the
// stored rows. Expected dialogs have to be queued on responder before the click that raises them.
class ZavodyTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        liga = addLeague(QStringLiteral("Formule 1"), 303);
        c1 = addSeason(303, QStringLiteral("Monako"), 2024, liga);
        c2 = addSeason(303, QStringLiteral("Monza"), 2024, liga);
        c3 = addSeason(303, QStringLiteral("Spa"), 2024, liga);
        addSeason(303, QStringLiteral("Silverstone"), 2023, liga);
        serial = put(db(), "Serial", {{"Serial", QStringLiteral("Mistrovství")}, {"Liga", liga}, {"Sport", 303},
                                      {"Sezona", 2024}}, "Kod");
        put(db(), "SerialSout", {{"Kod", serial}, {"Soutez", c1}});
        put(db(), "SerialSout", {{"Kod", serial}, {"Soutez", c2}});
    }
    void misto(int soutez, int tym, int m, double body = 0)
    {
        put(db(), "Poradi", {{"Soutez", soutez}, {"KodTymu", tym}, {"Misto", m}, {"Body", body}});
    }
    double body(int soutez, int tym)
    {
        return db().scalar(QStringLiteral("SELECT Body FROM Poradi WHERE Soutez = ? AND KodTymu = ?"), {soutez, tym})
            .toDouble();
    }
    // League and sport are set before Show, and the year is then forced to 2024 and applied with
    // BitBtn1. Without that step the window would show the year of the clock, where the seeded
    // series does not belong. The caller owns the window.
    std::unique_ptr<TFSerialy> otevri()
    {
        auto w = std::make_unique<TFSerialy>();
        w->TedLiga = liga;
        w->TedSport = 303;
        w->Show();
        w->Sez->setValue(2024);
        w->BitBtn1->click();
        return w;
    }
    static QStringList texty(QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    DialogResponder responder;
    int liga = 0, c1 = 0, c2 = 0, c3 = 0, serial = 0;
};

// Without a current season the year shown is the program's, not the system's.
TEST_F(ZavodyTest, WithoutASeasonTheYearIsTheProgramsYear)
{
    // The clock is declared before the window, so it is already fixed when Show reads the year and
    // outlives the window.
    ztext::FixedClock hodiny(QDateTime(QDate(2012, 7, 8), QTime(10, 0)));
    // With a current season the window could take its year from there, so the null pointer is a
    // precondition of this case.
    ASSERT_EQ(session().Choice.Souteze, nullptr);
    TFSerialy w;
    w.TedLiga = liga;
    w.TedSport = 303;
    w.Show();
    EXPECT_EQ(w.Sez->value(), 2012);
    w.Close();
}

TEST_F(ZavodyTest, SchemePointsGoToThePlacesOfEveryMemberAndSharedPlacesGetTheSame)
{
    const int schema = 7;
    put(db(), "LigaBody", {{"Kod", schema}, {"Misto", 1}, {"Body", 25}});
    put(db(), "LigaBody", {{"Kod", schema}, {"Misto", 2}, {"Body", 18}});
    // The scheme ends at place 3, which leaves place 4 without points of its own.
    put(db(), "LigaBody", {{"Kod", schema}, {"Misto", 3}, {"Body", 15}});
    misto(c1, 101, 1);
    misto(c1, 102, 2);
    misto(c1, 103, 3);
    misto(c1, 104, 3);
    misto(c1, 105, 4, 7);   // no scheme row: keeps its points
    misto(c2, 101, 1);
    misto(c3, 101, 1, 3);   // not a member
    // The result counts the rows that were given points: four in c1 (101 to 104) and one in c2.
    // The place 4 row and the row of c3 are not counted.
    EXPECT_EQ(BodujSerial(session(), serial, schema), 5);
    EXPECT_EQ(body(c1, 101), 25);
    EXPECT_EQ(body(c1, 102), 18);
    EXPECT_EQ(body(c1, 103), 15);
    // Two teams on place 3 both get the full 15; the points are neither split nor moved on to the
    // next place.
    EXPECT_EQ(body(c1, 104), 15);
    EXPECT_EQ(body(c1, 105), 7);
    EXPECT_EQ(body(c2, 101), 25);
    EXPECT_EQ(body(c3, 101), 3);
}

TEST_F(ZavodyTest, MembersAreNeverOfferedAndADeclinedRemovalKeepsTheMemberOnce)
{
    auto w = otevri();
    EXPECT_EQ(texty(w->VSout), (QStringList{QStringLiteral("Monako"), QStringLiteral("Monza")}));
    EXPECT_EQ(texty(w->DSout), QStringList{QStringLiteral("Spa")});
    w->resize(1280, 800);
    w->grab().save(TestPicture(QStringLiteral("Serialy.png")));

    w->VSout->setCurrentRow(0);
    // The question is asked inside click, so the answer must be waiting beforehand.
    responder.expectMessage(QStringLiteral("Opravdu chcete vymazat soutěž ze seriálu?"), mrNo);
    w->BOdebrat->click();
    EXPECT_EQ(texty(w->VSout), (QStringList{QStringLiteral("Monako"), QStringLiteral("Monza")}));
    // The count of 2 proves that the refused removal neither deleted the membership nor wrote it a
    // second time.
    EXPECT_EQ(count(QStringLiteral("SerialSout"), QStringLiteral("Kod = ?"), {serial}), 2);

    // Confirmed: the competition becomes available; added again: a member once more.
    w->VSout->setCurrentRow(0);
    responder.expectMessage(QStringLiteral("Opravdu chcete vymazat soutěž ze seriálu?"), mrYes);
    w->BOdebrat->click();
    // The removed competition goes to the end of the offered list, which is why row 1 is Monako
    // below.
    EXPECT_EQ(texty(w->DSout), (QStringList{QStringLiteral("Spa"), QStringLiteral("Monako")}));
    w->DSout->setCurrentRow(1);
    w->BPridat->click();
    EXPECT_EQ(count(QStringLiteral("SerialSout"), QStringLiteral("Kod = ? AND Soutez = ?"), {serial, c1}), 1);
    // Applying the year again refills the lists, so this checks that the member is still left out
    // after a reload.
    w->BitBtn1->click();
    EXPECT_EQ(texty(w->DSout), QStringList{QStringLiteral("Spa")});
}

TEST_F(ZavodyTest, ASeriesTickedMeetingAndGroupIsStoredAsAGroup)
{
    auto w = otevri();
    w->Serial.append();
    // The new row already carries the window's league and sport before anything is typed.
    EXPECT_EQ(w->Serial.field(QStringLiteral("Liga")).asInt(), liga);
    EXPECT_EQ(w->Serial.field(QStringLiteral("Sport")).asInt(), 303);
    w->Serial.field(QStringLiteral("Serial")).setString(QStringLiteral("Skupina A"));
    w->Serial.field(QStringLiteral("Mitink")).setBool(true);
    w->Serial.field(QStringLiteral("Skupina")).setBool(true);
    // Both flags are ticked when the row is posted. The group wins: Mitink is stored as 0 and
    // Skupina as 1.
    ASSERT_TRUE(w->Serial.post());
    const int kod = w->Serial.field(QStringLiteral("Kod")).asInt();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Mitink FROM Serial WHERE Kod = ?"), {kod}).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Skupina FROM Serial WHERE Kod = ?"), {kod}).toInt(), 1);
    // The group offers the ordinary series without a group.
    w->DSSerial->notify();
    // For a group the list offers series instead of competitions, and the group itself is not
    // among them.
    EXPECT_EQ(texty(w->DSout), QStringList{QStringLiteral("Mistrovství")});
    w->DSout->setCurrentRow(0);
    w->BPridat->click();
    // Joining a group is recorded on the member: its Nad column takes the key of the group.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Nad FROM Serial WHERE Kod = ?"), {serial}).toInt(), kod);
}

TEST_F(ZavodyTest, DeletionAnsweredNoIsRefused)
{
    auto w = otevri();
    ASSERT_TRUE(w->Serial.hasRow());
    // Two dialogs are expected in this order: the question answered with No, then the notice that
    // nothing was deleted.
    responder.expectMessage(QStringLiteral("Opravdu chcete seriál smazat?"), mrNo)
        .expectMessage(QStringLiteral("Seriál NEBYL smazán."));
    EXPECT_FALSE(w->Navigator->btnClick(zui::DBNavigator::nbDelete));
    EXPECT_EQ(count(QStringLiteral("Serial")), 1);
}

TEST_F(ZavodyTest, TheHookOpensTheWindowModallyForTheLeague)
{
    RegisterSerialy();
    ASSERT_TRUE(static_cast<bool>(UkazSerialy));
    // The handler runs while the modal window is open, so the window can be examined only in here.
    responder.expectModal([](QWidget* okno) {
        auto* w = qobject_cast<TFSerialy*>(okno);
        EXPECT_NE(w, nullptr);
        // The lambda returns an int, so a fatal ASSERT, which returns without a value, would not
        // compile; the plain check guards the pointer instead.
        if (w) {
            EXPECT_EQ(w->Mrizka->recordCount(), 1);
        }
        return int(mrOk);
    });
    UkazSerialy(liga, 303);
    // The hook is global and would stay set for later tests in the same process.
    UkazSerialy = nullptr;
}

}  // namespace
