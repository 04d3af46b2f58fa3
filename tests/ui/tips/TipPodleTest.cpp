// The criteria window: months, "Teraz", the odds spin, the parts maximum, the place criterion's
// checks, closing with "Wybór" down in both tipping windows, and the scorer list.
#include "ui/FormRegistry.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "support/DialogResponder.h"
#include "support/OddsData.h"
#include "ui/tips/TipOknoTest.h"
#include "ui/tips/Tip.h"
#include "ui/tips/TipPodle.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Adds Alfa and Beta to the season of the base fixture and offers shortcuts for raw SQL and for
// opening either tipping window. Tests of a single page build the criteria window on the stack;
// those that need it to work with tipping windows take it from the form registry.
class TipPodleTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        alfa = addTeam(QStringLiteral("Alfa"), season);
        beta = addTeam(QStringLiteral("Beta"), season);
    }
    void TearDown() override
    {
        // The criteria window goes first, while the tipping windows, the session's buffers and the
        // settings are still in place; the base class then takes those down.
        zavriOkno(TipPodleFormNumber);
        TipOknoTest::TearDown();
    }
    void sql(const QString& text, const QVariantList& params)
    {
        zdb::Query q(&db());
        q.setSql(text);
        q.setParams(params);
        q.execSQL();
    }
    // The form number chooses between the two tipping windows. The second argument is the match to
    // open on, with -1 where a test needs no particular match.
    TTipovani* otevri(int cislo, int jdiNa)
    {
        return OtevriTipovani(cislo, souteze, season, jdiNa, false, false);
    }
    // Looks a month up by its Polish name, read as UTF-8. An unknown name gives -1, which would
    // clear the selection when passed to setCurrentIndex.
    int mesic(const char* nazev, QComboBox* c) { return c->findText(QString::fromUtf8(nazev)); }

    int alfa = 0, beta = 0;
};

}  // namespace

TEST_F(TipPodleTest, MonthsMoveTogetherAndNowSelectsTheCurrentMonth)
{
    TFTipPodle okno;
    okno.VOd->setCurrentIndex(mesic("kwiecień", okno.VOd));
    okno.VDo->setCurrentIndex(mesic("luty", okno.VDo));
    // The range must not run backwards: an end in February under a start in April pulls the start
    // back to February. In the same way a start in October over an end in May pushes the end on to
    // October. The handlers are called by hand after the index is set.
    okno.VDoChange();
    EXPECT_EQ(okno.VOd->currentText(), QStringLiteral("luty"));
    okno.VDo->setCurrentIndex(mesic("maj", okno.VDo));
    okno.VOd->setCurrentIndex(mesic("październik", okno.VOd));
    okno.VOdChange();
    EXPECT_EQ(okno.VDo->currentText(), QStringLiteral("październik"));

    // The test clock counts days from 30 December 1899, so 14 September 2025 is day 45914. With
    // the clock fixed, the expected month does not depend on the day the test runs.
    setNow(QDate(1899, 12, 30).daysTo(QDate(2025, 9, 14)));
    okno.Ted();
    EXPECT_EQ(okno.VOd->currentText(), QStringLiteral("wrzesień"));
    EXPECT_EQ(okno.VDo->currentText(), QStringLiteral("wrzesień"));
    // The criteria carry months counted from 1, so September is 9 at both ends of the range.
    const TKriteria k = okno.Kriteria();
    EXPECT_EQ(k.MesicOd, 9);
    EXPECT_EQ(k.MesicDo, 9);
}

TEST_F(TipPodleTest, OddsSpinByFiveHundredthsAndPartsMaximum)
{
    TFTipPodle okno;
    okno.EK->setValue(2.50);
    // Three steps of 0.05 down lead from 2.50 to 2.35, and one step up gives 2.40. The text is
    // compared too, with the decimal separator in use, since rounding errors of repeated steps
    // must not show in the box.
    for (int i = 0; i < 3; ++i)
        okno.EKDolu();
    EXPECT_EQ(okno.EK->text(), QString::fromLatin1("2.35").replace(QLatin1Char('.'), ztext::decimalSeparator()));
    okno.EKNahoru();
    EXPECT_DOUBLE_EQ(okno.EK->value(), 2.40);

    DialogResponder dialogs;
    TTipovani* t = otevri(TipovaniFormNumber, -1);
    ASSERT_NE(t, nullptr);
    const int sport = t->SoutezKodSport();
    // The number of parts is changed in the table before each Show, so the window has to work its
    // maximum out anew whenever it is shown: four parts allow 6, two parts allow 2. Hiding it at
    // the end of a round makes the next Show a real opening.
    for (auto [casti, maximum] : {std::pair{4, 6}, std::pair{2, 2}}) {
        sql(QStringLiteral("UPDATE SPORTY SET Casti = ? WHERE Kod = ?"), {casti, sport});
        okno.Show();
        EXPECT_EQ(okno.HCast->maximum(), maximum);
        okno.hide();
    }
}

TEST_F(TipPodleTest, PlaceCriterionNeedsPlacesAndAsksWithoutALadder)
{
    DialogResponder dialogs;
    TTipovani* t = otevri(TipovaniFormNumber, -1);
    ASSERT_NE(t, nullptr);
    TFTipPodle okno;
    okno.Stranky->setCurrentWidget(okno.StrUmisteni);
    // The expected message is announced before the call because it comes up inside UplatniMisto.
    // Without places switched on the criterion is refused and the page stays where it was.
    dialogs.expectMessage(QStringLiteral("Před použitím tohoto filtru je nutné aktivovat položku Pořadí v okně Tipování."));
    okno.UplatniMisto();
    EXPECT_EQ(okno.Stranky->currentWidget(), okno.StrUmisteni);
    // With places on, the next condition is reached: the season has no ladder and the window asks.
    // Answering No leads away to the odds page. The base TearDown resets this setting.
    Ses().Settings.TipPoradi = true;
    dialogs.expectMessage(QStringLiteral("Soutěž nemá vytvořen žebříček."), mrNo);
    okno.UplatniMisto();
    EXPECT_EQ(okno.Stranky->currentWidget(), okno.StrKurs);
}

TEST_F(TipPodleTest, ClosingReleasesWyborInBothWindowsAndRecomputesThem)
{
    DialogResponder dialogs;
    // The 4:0 has more than two goals and the 1:0 has not, so the criterion set below fits one
    // match of two, 50%. The fixture is not yet played and is left out of the two.
    const int z1 = addMatch(season, alfa, beta, now() - 10, 4, 0);
    sql(QStringLiteral("UPDATE Zapasy SET Vysledek = X'01' WHERE KodZapasu = ?"), {z1});
    addMatch(season, beta, alfa, now() - 5, 1, 0);
    const int fixture = addMatch(season, alfa, beta, now() + 2);
    TTipovani* hlavni = otevri(TipovaniFormNumber, fixture);
    TTipovani* druhe = otevri(Tipovani2FormNumber, fixture);
    ASSERT_TRUE(hlavni->BVyber->isEnabled());
    for (TTipovani* t : {hlavni, druhe}) {
        t->Show();
        t->Domaci->setCurrentIndex(t->Domaci->findData(alfa));
        t->Hoste->setCurrentIndex(t->Hoste->findData(beta));
        t->Stranky->setCurrentWidget(t->StrZapasy);
    }
    auto* okno = EnsureFormAs<TFTipPodle>(TipPodleFormNumber);
    ASSERT_NE(okno, nullptr);
    // The page in front decides which criterion is applied, so it is selected along with its
    // values.
    okno->Stranky->setCurrentWidget(okno->PBranek);
    okno->BJak->setCurrentIndex(0);  // ">"
    okno->BOd->setValue(2);
    for (TTipovani* t : {hlavni, druhe}) {
        t->BVyber->click();
        EXPECT_TRUE(t->BVyber->isChecked());
    }
    EXPECT_TRUE(okno->isVisible());
    // A single call has to recompute both tipping windows, as both have their button down.
    okno->Uplatni();
    for (TTipovani* t : {hlavni, druhe})
        EXPECT_EQ(t->LVybD->text(), QStringLiteral("1 (50%) zápasů z 2 vyhovuje výběru"));
    // Closing must release the button, switch the criteria off and clear the label in each of the
    // two windows.
    okno->Close();
    for (TTipovani* t : {hlavni, druhe}) {
        EXPECT_FALSE(t->BVyber->isChecked());
        EXPECT_FALSE(t->Kriteria.Aktivni);
        EXPECT_TRUE(t->LVybD->text().isEmpty());
    }
}

TEST_F(TipPodleTest, ScorersOfTheTeamsPlayedMatchesOnceSurnameFirst)
{
    DialogResponder dialogs;
    // Scorer 501 scores in both matches and 502 in one, so Alfa's three goals must give two
    // entries. Scorer 999 scored for Beta and has no row in HRACI, and must not appear.
    const int z1 = addMatch(season, alfa, beta, now() - 10, 2, 0);
    const int z2 = addMatch(season, beta, alfa, now() - 5, 0, 1);
    const int novak = 501, dvorak = 502;
    put(db(), "HRACI", {{"Kod", novak}, {"Prijmeni", "Novák"}, {"Jmeno", "Jan"}});
    put(db(), "HRACI", {{"Kod", dvorak}, {"Prijmeni", "Dvořák"}, {"Jmeno", "Petr"}});
    put(db(), "Goly", {{"Zapas", z1}, {"Tym", alfa}, {"Strelec", novak}, {"Cas", 100}});
    put(db(), "Goly", {{"Zapas", z1}, {"Tym", alfa}, {"Strelec", dvorak}, {"Cas", 200}});
    put(db(), "Goly", {{"Zapas", z2}, {"Tym", alfa}, {"Strelec", novak}, {"Cas", 300}});
    put(db(), "Goly", {{"Zapas", z2}, {"Tym", beta}, {"Strelec", 999}, {"Cas", 400}});
    const int fixture = addMatch(season, alfa, beta, now() + 2);
    TTipovani* t = otevri(TipovaniFormNumber, fixture);
    t->Domaci->setCurrentIndex(t->Domaci->findData(alfa));
    t->Hoste->setCurrentIndex(t->Hoste->findData(beta));
    auto* okno = EnsureFormAs<TFTipPodle>(TipPodleFormNumber);
    // The teams are chosen before this page is selected, and the list is read straight after.
    okno->Stranky->setCurrentWidget(okno->Strelec);
    ASSERT_EQ(okno->StrelecKdo->count(), 2);
    // The entry of scorer 501 comes first although the other surname precedes it in the alphabet.
    // The item's data carries the player's code.
    EXPECT_EQ(okno->StrelecKdo->itemText(0), QStringLiteral("Novák, Jan"));
    EXPECT_EQ(okno->StrelecKdo->itemData(0).toInt(), novak);
    EXPECT_EQ(okno->StrelecKdo->currentIndex(), 0);
}
