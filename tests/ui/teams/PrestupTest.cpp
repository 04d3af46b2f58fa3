/*
 * Checks the transfer dialog and the list of transfers through the rows they write or delete. A
 * transfer touches up to three tables: the transfer record, the club on the player's row and the
 * squad memberships. Which of them change depends on whether the player leaves the source club.
 * The dialog's entries also go to the form storage file and come back in a new dialog object.
 * Modal handlers have to be queued before the call that opens the dialog, since that call blocks.
 */
#include "ui/teams/Prestup.h"
#include "ui/teams/Prestupy.h"
#include "ui/teams/ZvolTym.h"

#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ini/IniFile.h"
#include "ui/common/PredTisk.h"
#include "platform/ui/DataGrid.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// One player at Sparta with an open membership since 1.7.2020. Today is fixed at 15.3.2024, which
// the dialog offers as the date when nothing is stored.
class PrestupTest : public DataTest {
protected:
    ztext::FixedClock clock{QDateTime(QDate(2024, 3, 15), QTime(9, 0))};
    void SetUp() override
    {
        DataTest::SetUp();
        sparta = addTeam(QStringLiteral("Sparta"));
        slavia = addTeam(QStringLiteral("Slavia"));
        hrac = put(db(), "HRACI", {{"Kod", 7}, {"Prijmeni", QStringLiteral("Černý")}, {"Jmeno", QStringLiteral("Pavel")},
                                  {"KodTymu", sparta}},
                   "Kod");
        put(db(), "HRALI", {{"KodTymu", sparta}, {"Hrac", hrac}, {"Kdy", day(2020, 7, 1)}});
    }
    // Runs the dialog and writes the transfer on 1.3.2024.
    void transfer(int od, int kam, bool odejit, int castka)
    {
        TFPrestup w;
        w.Hrac = hrac;
        w.OdTym = od;
        w.KamTym = kam;
        DialogResponder dialogs;
        dialogs.expectModal([&](QWidget*) {
            EXPECT_EQ(w.Caption(), QStringLiteral("Přestup - Černý, Pavel"));
            EXPECT_EQ(w.TKam->text(), kam ? QStringLiteral("Slavia") : QStringLiteral("---"));
            // The entries are made while the dialog is open, because showing it loads the stored
            // or default values and would replace anything set earlier.
            w.DPrestupu->setDate(QDate(2024, 3, 1));
            w.Odejit->setChecked(odejit);
            w.Castka->setValue(castka);
            w.BitBtn1->click();
            return 0;
        });
        w.ShowModal();
        EXPECT_TRUE(w.Zapsat);
    }
    // The end date of the player's Sparta membership; NULL or 0 means that it is still open.
    QVariant sourceEnd()
    {
        return db().scalar(QStringLiteral("SELECT DoKdy FROM HRALI WHERE KodTymu = ? AND Hrac = ?"), {sparta, hrac});
    }
    int sparta = 0, slavia = 0, hrac = 0;
};

TEST_F(PrestupTest, StayingAtTheSourceOnlyAddsTheTarget)
{
    // Without leaving, the player belongs to both squads: his club and the Sparta membership stay,
    // a Slavia membership starts on 1.3.2024, and no transfer record is written, so the fee of 500
    // isn't stored there either.
    transfer(sparta, slavia, false, 500);
    EXPECT_EQ(count(QStringLiteral("Prestupy")), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT KodTymu FROM HRACI WHERE Kod = ?"), {hrac}).toInt(), sparta);
    EXPECT_TRUE(sourceEnd().isNull() || sourceEnd().toDouble() == 0);
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("KodTymu = ? AND Kdy = ?"), {slavia, day(2024, 3, 1)}), 1);
}

TEST_F(PrestupTest, LeavingForNoClubEndsTheMembership)
{
    transfer(sparta, 0, true, 0);
    EXPECT_EQ(count(QStringLiteral("Prestupy")), 1);
    // A fee of 0 is stored as NULL, which keeps \"no fee given\" apart from an amount.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT ZaKolik FROM Prestupy")).isNull());
    // The membership ends the day before the transfer, so 1.3.2024 gives 29.2.2024 and the two
    // clubs never share a day.
    EXPECT_EQ(sourceEnd().toDouble(), day(2024, 2, 29));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT KodTymu FROM HRACI WHERE Kod = ?"), {hrac}).toInt(), 0);
}

TEST_F(PrestupTest, LoanYearsFeeAndDateAreKeptInTheFormStorage)
{
    {
        // The inner block destroys the first dialog before the file is read, so the values below
        // can't come from the living object.
        TFPrestup w;
        w.Hrac = hrac;
        w.OdTym = sparta;
        DialogResponder dialogs;
        dialogs.expectModal([&](QWidget*) {
            // Nothing stored yet: today and empty values.
            EXPECT_EQ(w.DPrestupu->date(), QDate(2024, 3, 15));
            EXPECT_FALSE(w.Hostovani->isChecked());
            w.Hostovani->setChecked(true);
            w.Doba->setValue(2);
            w.Castka->setValue(750);
            w.DPrestupu->setDate(QDate(2024, 1, 31));
            // Closed with the button that doesn't write a transfer; the entries must be stored all
            // the same.
            w.BitBtn2->click();
            return 0;
        });
        w.ShowModal();
    }
    // Stored with the form, so a later run of the program offers them again.
    const IniFile ini(FormStorageFile());
    EXPECT_TRUE(ini.readBool(QStringLiteral("FPrestup"), QStringLiteral("Hostovani.Checked"), false));
    EXPECT_EQ(ini.readInteger(QStringLiteral("FPrestup"), QStringLiteral("Castka.Value"), 0), 750);
    TFPrestup w;
    w.Hrac = hrac;
    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget*) {
        EXPECT_TRUE(w.Hostovani->isChecked());
        EXPECT_EQ(w.Doba->value(), 2);
        EXPECT_EQ(w.Castka->value(), 750);
        // The stored date wins over today's 15.3.2024.
        EXPECT_EQ(w.DPrestupu->date(), QDate(2024, 1, 31));
        EXPECT_TRUE(w.Odejit->isChecked());   // not kept
        w.BitBtn2->click();
        return 0;
    });
    w.ShowModal();
}

TEST_F(PrestupTest, TargetIsPickedThroughTheGrouping)
{
    TFPrestup w;
    w.Hrac = hrac;
    w.OdTym = sparta;
    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget*) {
        // Queued from inside the outer handler: ZvolKam opens the team picker on top of the
        // transfer dialog and returns when the picker is closed.
        dialogs.expectModal([&](QWidget* picker) {
            auto* z = static_cast<TFZvolTym*>(picker);
            EXPECT_EQ(z->PuvSesk, 1);
            // The handler sets the result field itself and returns mrOk, so this checks what
            // ZvolKam does with a choice and not how the picker makes it.
            z->ZvolTym = slavia;
            return mrOk;
        });
        w.ZvolKam();
        EXPECT_EQ(w.TKam->text(), QStringLiteral("Slavia"));
        EXPECT_EQ(w.KamTym, slavia);
        dialogs.expectModal([&](QWidget* picker) {
            static_cast<TFZvolTym*>(picker)->BZadny->click();
            return 0;
        });
        w.ZvolKam();
        // Choosing no team must clear the Slavia picked before.
        EXPECT_EQ(w.TKam->text(), QStringLiteral("---"));
        return mrCancel;
    });
    w.ShowModal();
    EXPECT_FALSE(w.Zapsat);
}

TEST_F(PrestupTest, TransfersListShowsTeamsAndDeletesAfterAsking)
{
    put(db(), "Prestupy", {{"Kod", hrac}, {"Zapsano", day(2023, 1, 5)}, {"OdKod", sparta}, {"KamKod", slavia}});
    // Source and target are the same club here, with the loan flag set; the list then leaves the
    // team column empty and puts T in the loan column.
    put(db(), "Prestupy", {{"Kod", hrac}, {"Zapsano", day(2024, 1, 5)}, {"OdKod", slavia}, {"KamKod", slavia}, {"Hostovani", true}});
    TPrestupyHracu w;
    w.show();
    ASSERT_EQ(w.Mrizka->recordCount(), 2);
    // currentRecord counts from 0, while rawText rows include the header, so this record is row 2
    // below.
    EXPECT_EQ(w.Mrizka->currentRecord(), 1);  // the newest
    EXPECT_EQ(w.Mrizka->rawText(1, 1), QStringLiteral("Sparta -> Slavia"));
    EXPECT_EQ(w.Mrizka->rawText(1, 2), QString());
    EXPECT_EQ(w.Mrizka->rawText(3, 2), QStringLiteral("T"));
    EXPECT_TRUE(w.Mrizka->rawText(0, 1).startsWith(QStringLiteral("Černý")));
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("Opravdu chcete vymazat přestup?"), mrNo);
    w.VymazatClick();
    EXPECT_EQ(count(QStringLiteral("Prestupy")), 2);
    dialogs.expectMessage(QStringLiteral("Opravdu chcete vymazat přestup?"), mrYes);
    w.VymazatClick();
    EXPECT_EQ(count(QStringLiteral("Prestupy")), 1);
    // Deleting a transfer removes just its record; the Sparta membership from SetUp is left alone.
    EXPECT_EQ(count(QStringLiteral("HRALI")), 1);
}

}  // namespace
