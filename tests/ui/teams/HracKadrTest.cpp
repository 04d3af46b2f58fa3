/*
 * Checks two small editors that work on the current row of an open table: one for the end of a
 * player's time in a squad, the other for an injury. The fixture stores a single HRALI row and
 * opens the table the first editor is given. Each test queues a handler that acts as the user
 * while ShowModal runs, then reads the database to see what was posted.
 */
#include "ui/teams/HracKadr.h"

#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"

#include <QDate>
#include <QDateEdit>
#include <QPushButton>
#include <memory>

namespace {

class HracKadrTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // DoKdy is left out, so end() reads 0 until an editor writes a date.
        put(db(), "HRALI", {{"KodTymu", 3}, {"Hrac", 7}, {"Kdy", day(2023, 7, 1)}});
        hrali = std::make_unique<zdb::Table>(&db(), QStringLiteral("HRALI"));
        hrali->open();
    }
    void TearDown() override
    {
        // The table holds a pointer to the database, so it is released before the base class
        // cleans up.
        hrali.reset();
        DataTest::TearDown();
    }
    double end() { return db().scalar(QStringLiteral("SELECT DoKdy FROM HRALI")).toDouble(); }
    std::unique_ptr<zdb::Table> hrali;
};

TEST_F(HracKadrTest, OkWritesTheDateWsteczDropsIt)
{
    // The cancelled round has to come first: it expects DoKdy to be still empty, and the confirmed
    // round leaves 30 June 2024 in the same row.
    for (bool ok : {false, true}) {
        THracVKadru w(hrali.get());
        DialogResponder dialogs;
        dialogs.expectModal([&](QWidget*) {
            w.Ulozeno->setDate(QDate(2024, 6, 30));
            w.BDo->click();
            (ok ? w.BOK : w.BZpet)->click();
            return 0;
        });
        w.ShowModal();
        EXPECT_EQ(w.Zmena, ok);
        EXPECT_FALSE(hrali->editing());
        EXPECT_EQ(end(), ok ? day(2024, 6, 30) : 0) << ok;
    }
}

// With no squad date chosen the program's day is offered, not the system's.
TEST_F(HracKadrTest, WithoutASquadDateTheProgramsDayIsOffered)
{
    ztext::FixedClock hodiny(QDateTime(QDate(2013, 2, 3), QTime(10, 0)));
    const double puvodni = session().Choice.DatumKadr;
    // A squad date of 0 means none is chosen. The session outlives the window, so the former value
    // is put back below.
    session().Choice.DatumKadr = 0;
    THracVKadru w(hrali.get());
    DialogResponder dialogs;
    QDate nabidnuto;
    dialogs.expectModal([&](QWidget*) {
        nabidnuto = w.Ulozeno->date();
        w.BZpet->click();
        return 0;
    });
    w.ShowModal();
    session().Choice.DatumKadr = puvodni;
    EXPECT_EQ(nabidnuto, QDate(2013, 2, 3));
}

TEST_F(HracKadrTest, DeleteAsksFirst)
{
    THracVKadru w(hrali.get());
    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget*) {
        // After No the window must stay open, since the handler clicks the same button again and
        // only then answers Yes.
        dialogs.expectMessage(QStringLiteral("Opravdu chcete vymazat hráče ze soupisky mužstva?"), mrNo);
        w.BSmazat->click();
        dialogs.expectMessage(QStringLiteral("Opravdu chcete vymazat hráče"), mrYes);
        w.BSmazat->click();
        return 0;
    });
    w.ShowModal();
    EXPECT_TRUE(w.Zmena);
    EXPECT_EQ(count(QStringLiteral("HRALI")), 0);
}

}  // namespace

#include "ui/teams/Zraneni.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {

TEST_F(HracKadrTest, InjuryEditorPostsTheRow)
{
    const int zlom = put(db(), "typ_zran", {{"Zraneni", QStringLiteral("Zlomenina")}}, "Kod");
    put(db(), "typ_zran", {{"Zraneni", QStringLiteral("Jiné")}}, "Kod");
    put(db(), "Zraneni", {{"Hrac", 7}, {"OdKdy", day(2024, 2, 1)}});
    zdb::Table z(&db(), QStringLiteral("Zraneni"));
    z.open();
    TFZraneni w(&z);
    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget*) {
        EXPECT_EQ(w.Zraneni->count(), 2);
        // Each item of the list carries the key of its injury type, so the choice is made by key
        // and not by position.
        w.Zraneni->setCurrentIndex(w.Zraneni->findData(zlom));
        w.Popis->setPlainText(QStringLiteral("levá noha"));
        w.BOK->click();
        return 0;
    });
    w.ShowModal();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Zraneni FROM Zraneni")).toInt(), zlom);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Popis FROM Zraneni")).toString(), QStringLiteral("levá noha"));
}

}  // namespace
