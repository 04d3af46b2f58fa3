// The league's ranking ladder in the tipping windows: the players' ladder points on the details
// page, the opponents' places on the page against others, and the place criterion's question.
#include "platform/ui/StringGrid.h"
#include "support/DialogResponder.h"
#include "store/ATPPoradi.h"
#include "ui/tips/TipDetaily.h"
#include "ui/tips/TipOknoTest.h"
#include "domain/tips/TipZebricekFixture.h"
#include "ui/tips/TipPodle.h"
#include "ui/tips/TipSeznamy.h"
#include "domain/tips/TipTymyLigy.h"
#include "store/Session.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <cmath>

namespace {

// Checks how stored ladder records reach the tipping window: as text on the details page, as a
// column among the opponents and as a condition for the place criterion. Where a test needs a
// ladder, it writes the ladder and its records before it opens the window. The tear-down closes
// the criteria window before the base fixture takes down the rest.
class TipZebricekTest : public TipZebricekData<TipOknoTest> {
protected:
    void TearDown() override
    {
        zavriOkno(TipPodleFormNumber);
        TipOknoTest::TearDown();
    }
    TTipovani* otevri(int zapas) { return OtevriTipovani(TipovaniFormNumber, souteze, season, zapas, false, false); }

    DialogResponder responder;
};

}  // namespace

TEST_F(TipZebricekTest, DetailsPageShowsLadderPointsTodayAndOneAndTwoYearsAgo)
{
    const int sport = db().scalar(QStringLiteral("SELECT KodSport FROM Souteze WHERE \"Kod souteze\" = ?"), {season}).toInt();
    db().exec(QStringLiteral("UPDATE SPORTY SET Hraci = 1 WHERE Kod = ?"), {sport});
    const int z = zebricek(liga());
    // The two older snapshots lie exactly 730 and 365 days back, while the newest is ten days old.
    // Today's points therefore come from the last snapshot before today, and its date, 5.3.25,
    // stands in the brackets.
    zaznam(snimek(z, dnes - 730), home, 30, 900.5);
    zaznam(snimek(z, dnes - 365), home, 20, 1100.2);
    zaznam(snimek(z, dnes - 10), home, 5, 1234.9);
    const int zapas = addMatch(season, home, away, dnes + 2);
    TTipovani* t = otevri(zapas);
    ASSERT_TRUE(t && t->StrSestavy);
    t->Stranky->setCurrentWidget(t->StrSestavy);
    t->StrankyChange();
    // Today 15.3.25: the points truncated, then a year (365 days) and two years (730 days) back.
    EXPECT_EQ(t->StrSestavy->Strana[0].Zeb->text(),
              QStringLiteral("5. - [5. - 5.3.25] - 20. - 30.\nBody: 1234 - 1100 (15.3.24) - 900 (16.3.23)"));
    // The away player has no record in the snapshots: the line of places is empty, but the points
    // are still written as zeros with both earlier dates.
    EXPECT_EQ(t->StrSestavy->Strana[1].Zeb->text(), QStringLiteral("\nBody: 0 - 0 (15.3.24) - 0 (16.3.23)"));
}

TEST_F(TipZebricekTest, DetailsPageWithoutALadderShowsNoPoints)
{
    const int sport = db().scalar(QStringLiteral("SELECT KodSport FROM Souteze WHERE \"Kod souteze\" = ?"), {season}).toInt();
    db().exec(QStringLiteral("UPDATE SPORTY SET Hraci = 1 WHERE Kod = ?"), {sport});
    TTipovani* t = otevri(addMatch(season, home, away, dnes + 2));
    ASSERT_TRUE(t && t->StrSestavy);
    t->Stranky->setCurrentWidget(t->StrSestavy);
    t->StrankyChange();
    // Without a ladder the text ends after the label, unlike the zeros shown for a player missing
    // from an existing ladder.
    EXPECT_EQ(t->StrSestavy->Strana[0].Zeb->text(), QStringLiteral("\nBody: "));
}

TEST_F(TipZebricekTest, OpponentsGridShowsTheLadderPlaceToday)
{
    // The same league number goes to the season and to the ladder; this ties the places to the
    // window's competition.
    db().exec(QStringLiteral("UPDATE Souteze SET Liga = 2724 WHERE \"Kod souteze\" = ?"), {season});
    const int xena = addTeam(QStringLiteral("Xena"), season);
    const int yeti = addTeam(QStringLiteral("Yeti"), season);
    // Xena and Yeti each play both of the teams that are chosen in the boxes below.
    addMatch(season, home, xena, now() - 30, 2, 0);
    addMatch(season, home, yeti, now() - 29, 0, 1);
    addMatch(season, away, xena, now() - 28, 0, 0);
    addMatch(season, yeti, away, now() - 27, 0, 3);
    const int z = zebricek(2724);
    const int s = snimek(z, dnes - 3);
    zaznam(s, xena, 12, 500);
    zaznam(s, yeti, 0, 0);  // no place: the cell stays empty
    TTipovani* t = otevri(addMatch(season, home, away, now() + 2));
    ASSERT_NE(t, nullptr);
    t->Show();
    t->Domaci->setCurrentIndex(t->Domaci->findData(home));
    t->Hoste->setCurrentIndex(t->Hoste->findData(away));
    t->Stranky->setCurrentWidget(t->StrProti);
    StringGrid* g = t->GProti;
    ASSERT_EQ(g->colCount(), 9);
    // Opponents start at row 2, so two of them make four rows.
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->cells(2, 0), QStringLiteral("Žebř."));
    EXPECT_EQ(g->cells(0, 2), QStringLiteral("Xena"));
    EXPECT_EQ(g->cells(2, 2), QStringLiteral("12"));
    EXPECT_EQ(g->cells(0, 3), QStringLiteral("Yeti"));
    EXPECT_EQ(g->cells(2, 3), QString());
}

TEST_F(TipZebricekTest, PlaceCriterionWithALadderAsksNothing)
{
    zebricek(liga());
    TTipovani* t = otevri(-1);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->MinSoutez, season);
    Ses().Settings.TipPoradi = true;
    TFTipPodle okno;
    okno.Stranky->setCurrentWidget(okno.StrUmisteni);
    okno.UplatniMisto();  // an unexpected question would fail the test
    EXPECT_EQ(okno.Stranky->currentWidget(), okno.StrUmisteni);
    // The criteria window writes its choice into the tipping window that is already open, without
    // leaving its own page.
    EXPECT_EQ(t->Kriteria.Stranka, TStrankaKriterii::Umisteni);
}
