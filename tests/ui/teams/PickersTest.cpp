/*
 * Runs three team-choosing dialogs and checks the fields in which they leave their result. Inputs
 * are set on the dialog object, ShowModal blocks, and a handler queued beforehand with the
 * responder plays the user while the dialog is open. A handler returns 0 after clicking a button
 * and a modal result when it clicked none. The same object is often shown again, to prove that an
 * earlier choice doesn't survive.
 */
#include "ui/teams/Vyber.h"
#include "ui/teams/VybTym.h"
#include "ui/teams/ZvolTym.h"

#include "support/DialogResponder.h"
#include "support/TestData.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace {

// Two groupings of one sport. The three teams of Česko cover the values of Aktivni: true, NULL and
// false. Just the explicit false hides a team, so Slavia with NULL stays on offer.
class Pickers : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Kopaná"));
        cesko = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Česko")}, {"KSport", sport}}, "Kod seskupeni");
        slovensko = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Slovensko")}, {"KSport", sport}}, "Kod seskupeni");
        sparta = member(QStringLiteral("Sparta"), cesko, true);
        slavia = member(QStringLiteral("Slavia"), cesko, QVariant());
        member(QStringLiteral("Dukla"), cesko, false);
        member(QStringLiteral("Inter"), slovensko, true);
    }
    int member(const QString& name, int sesk, const QVariant& aktivni)
    {
        return put(db(), "TYMSESK", {{"TYM", name}, {"Seskupeni", sesk}, {"Aktivni", aktivni}}, "Kod");
    }
    static QStringList texts(QListWidget* l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }
    int sport = 0, cesko = 0, slovensko = 0, sparta = 0, slavia = 0;
};

TEST_F(Pickers, ZvolTymHidesInactiveTeamsAndPreselects)
{
    TFZvolTym w;
    w.Sport = sport;
    // Giving the current team is enough: the dialog finds its grouping and selects its line.
    w.PuvTym = slavia;
    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget*) {
        EXPECT_EQ(w.Seskupeni->currentText(), QStringLiteral("Česko"));
        // Dukla is missing as inactive, and the order is by name, since Sparta was inserted before
        // Slavia.
        EXPECT_EQ(texts(w.Tymy), (QStringList{QStringLiteral("Slavia"), QStringLiteral("Sparta")}));
        EXPECT_EQ(w.Tymy->currentItem()->text(), QStringLiteral("Slavia"));
        w.Tymy->setCurrentRow(1);
        w.BOK->click();
        return 0;
    });
    w.ShowModal();
    EXPECT_EQ(w.ZvolTym, sparta);
    EXPECT_FALSE(w.Zadny);

    dialogs.expectModal([&](QWidget*) {
        w.BZpet->click();
        return 0;
    });
    w.ShowModal();
    // Going back clears the Sparta chosen in the first run. Zadny stays false, which lets the
    // caller tell a cancelled choice from a deliberate \"no team\".
    EXPECT_EQ(w.ZvolTym, 0);
    EXPECT_FALSE(w.Zadny);

    dialogs.expectModal([&](QWidget*) {
        w.BZadny->click();
        return 0;
    });
    w.ShowModal();
    EXPECT_TRUE(w.Zadny);
}

TEST_F(Pickers, ZvolTymChangesGroupingAndFillsItsTeams)
{
    TFZvolTym w;
    w.Sport = sport;
    w.PuvSesk = slovensko;
    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget*) {
        EXPECT_EQ(texts(w.Tymy), QStringList{QStringLiteral("Inter")});
        w.Seskupeni->setCurrentIndex(w.Seskupeni->findData(cesko));
        // The team list is refilled by this call for the grouping now set in the combo box.
        w.NactiTymySkupiny();
        EXPECT_EQ(w.Tymy->count(), 2);
        return mrCancel;
    });
    w.ShowModal();
}

TEST_F(Pickers, VyberTymyDodajReportsTheLine)
{
    TVyberTymy w;
    // Two parallel lists: entry i of one belongs to entry i of the other. The equal team names can
    // be told apart just by the grouping shown behind them.
    w.NalezeneTymy = {QStringLiteral("Slavia"), QStringLiteral("Slavia")};
    w.NalezeneSesk = {QStringLiteral("Česko"), QStringLiteral("Slovensko")};
    w.Sport = QStringLiteral("Kopaná");
    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget*) {
        EXPECT_EQ(w.Caption(), QStringLiteral("Nalezené týmy - Kopaná"));
        EXPECT_EQ(texts(w.Seznam).value(1), QStringLiteral("Slavia - Slovensko"));
        w.Seznam->setCurrentRow(1);
        w.BDodaj->click();
        return 0;
    });
    w.ShowModal();
    // The result is the index of the line, not a team code, so \"nothing chosen\" has to be -1,
    // because 0 is a valid line.
    EXPECT_EQ(w.VybranyTym, 1);
    EXPECT_TRUE(w.Pridej);
    dialogs.expectModal([&](QWidget*) {
        w.BZadny->click();
        return 0;
    });
    w.ShowModal();
    EXPECT_EQ(w.VybranyTym, -1);
    EXPECT_FALSE(w.Pridej);
}

// OK on an empty list must behave like no choice and leave Kod at 0.
TEST_F(Pickers, VyberTymEmptyListChoosesNothing)
{
    TVyberTym w;
    w.Nadpis = QStringLiteral("Hodnocení hráčů");
    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget*) {
        EXPECT_EQ(w.Caption(), QStringLiteral("Hodnocení hráčů"));
        w.BOK->click();
        return 0;
    });
    w.ShowModal();
    EXPECT_FALSE(w.Ulozit);
    EXPECT_EQ(w.Kod, 0);

    auto* item = new QListWidgetItem(QStringLiteral("Sparta"));
    // The caller fills the list itself and has to put the team code in Qt::UserRole, from where
    // Kod is taken.
    item->setData(Qt::UserRole, sparta);
    w.Seznam->addItem(item);
    dialogs.expectModal([&](QWidget*) {
        // No line is selected by the test, yet OK takes the single one.
        w.BOK->click();
        return 0;
    });
    w.ShowModal();
    EXPECT_TRUE(w.Ulozit);
    EXPECT_EQ(w.Kod, sparta);
    EXPECT_EQ(w.Nazev, QStringLiteral("Sparta"));
}

}  // namespace
