// Round tipping on the page "Kolejka" of the tipping window: its counters, sorting and odds.
#include "domain/tips/TipKoloFixture.h"

#include "platform/ui/DataGrid.h"
#include "store/Nastaveni.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "ui/FormRegistry.h"
#include "ui/common/Interv.h"
#include "ui/tips/Tip.h"
#include "ui/tips/TipKoloStr.h"

#include <QLabel>
#include <QTabWidget>

// Tests the tipping of a whole round. spust() tips the matches in a range of days, writes them to
// the table TipKolo and returns the success counters, which TStrKolo shows next to a grid over
// that table. The sorting and odds tests fill TipKolo by hand and use the page alone, while one
// test goes through the whole tipping window, where opening the page starts the tipping. Settings
// and form factories changed on the way are put back at the end.
TEST_F(TipKoloTest, ReversedIntervalWritesNothingAndCountsNothing)
{
    hraj(alfa, beta, d0, 2, 0);
    // The first run leaves a row behind, so the empty table after the second run proves that old
    // rows are removed even when the interval is reversed.
    spust(int(d0), int(d0 + 5));
    ASSERT_EQ(count(QStringLiteral("TipKolo")), 1);
    const TUspesnostKola u = spust(int(d0 + 1), int(d0));
    EXPECT_EQ(u.Radku, 0);
    EXPECT_EQ(count(QStringLiteral("TipKolo")), 0);
    EXPECT_EQ(u.JaVyslo() + u.JaNevyslo() + u.VyVyslo() + u.VyNevyslo(), 0);

    TStrKolo strana;
    strana.ZobrazUspesnost(u);
    for (int i = 0; i < TUspesnostKola::Druhu; ++i) {
        EXPECT_EQ(strana.VyV[i]->text(), QStringLiteral("0"));
        // With no matches there is nothing to divide by, so the percentages stay empty while the
        // counts show 0.
        EXPECT_TRUE(strana.VyP[i]->text().isEmpty());
        // Not every kind of tip has this label, so the pointer is checked first.
        if (strana.JaP[i]) {
            EXPECT_TRUE(strana.JaP[i]->text().isEmpty());
        }
    }
    EXPECT_EQ(strana.Vyslo->text(), QStringLiteral("0"));
    EXPECT_EQ(strana.Nevyslo->text(), QStringLiteral("0"));
    EXPECT_TRUE(strana.ProVys->text().isEmpty());
    EXPECT_TRUE(strana.TProNev->text().isEmpty());
}

TEST_F(TipKoloTest, SortingByPredictionAndByDate)
{
    // Date order and prediction order differ on purpose. B has a negative prediction with the
    // largest absolute value, which tells sorting by AbsProgn from sorting by Prognoza.
    put(db(), "TipKolo", {{"Datum", d0}, {"Domaci", "A"}, {"Prognoza", 30}, {"AbsProgn", 30}, {"KodZapasu", 1}});
    put(db(), "TipKolo", {{"Datum", d0 + 2}, {"Domaci", "B"}, {"Prognoza", -45}, {"AbsProgn", 45}, {"KodZapasu", 2}});
    put(db(), "TipKolo", {{"Datum", d0 + 1}, {"Domaci", "C"}, {"Prognoza", 5}, {"AbsProgn", 5}, {"KodZapasu", 3}});
    TStrKolo strana;
    strana.Otevri(db(), QStringLiteral("TipKolo"));
    ASSERT_EQ(strana.Mrizka->recordCount(), 3);
    // The page opens sorted by AbsProgn from the highest: 45, 30, 5. The cell still shows the
    // signed value. rawText() takes the column first, and data rows start at 1.
    EXPECT_EQ(strana.Mrizka->rawText(5, 1), QStringLiteral("-45"));
    EXPECT_EQ(strana.Mrizka->rawText(5, 2), QStringLiteral("30"));
    // B is dated two days after d0, which is thus the first of March.
    EXPECT_EQ(strana.Mrizka->rawText(0, 1), QStringLiteral("3.3."));
    strana.Podledata1Click();
    // By date the latest comes first: B, C, A.
    EXPECT_EQ(strana.Mrizka->rawText(1, 1), QStringLiteral("B"));
    EXPECT_EQ(strana.Mrizka->rawText(1, 3), QStringLiteral("A"));
    strana.Podleprognzy1Click();
    EXPECT_EQ(strana.Mrizka->rawText(1, 1), QStringLiteral("B"));
    EXPECT_EQ(strana.Mrizka->rawText(1, 2), QStringLiteral("A"));
}

TEST_F(TipKoloTest, PageKolejkaTipsTheRoundWhenOpened)
{
    hraj(alfa, beta, d0, 2, 0);
    hraj(gama, delta, d0 + 1, 0, 0);
    // Not played yet and far from the others. It stretches the offered range to d0 + 40 but stays
    // out of the round tipped below.
    hraj(alfa, delta, d0 + 40);
    RegisterTipovaniForms();
    zdb::Table souteze(&db(), QStringLiteral("Souteze"));
    TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, season, -1, false, false);
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->StrKolo);
    EXPECT_TRUE(t->MuzuKolo);
    TInterval* i = t->StrKolo->OmezeniDatumem;
    EXPECT_EQ(i->Minimum(), d0);
    EXPECT_EQ(i->Maximum(), d0 + 40);
    {
        // Moving the interval while the page is not tipped asks first.
        DialogResponder r;
        // The answer is No, so the change must not start the tipping and UkazanyTipy stays false.
        r.expectMessage(QStringLiteral("Znovu natipovat výsledky ?"), mrNo);
        i->Change();
    }
    EXPECT_FALSE(t->UkazanyTipy);
    {
        QSignalBlocker b(t->Stranky);
        // With the handler removed, the two setters can narrow the range to the first two matches
        // without asking the same question again.
        i->OnChange = nullptr;
        i->setOdKdy(d0);
        i->setDoKdy(d0 + 1);
    }
    t->Stranky->setCurrentWidget(t->StrKolo);
    // Entering the page starts the tipping, and only the two matches within d0 to d0 + 1 are
    // written.
    t->StrankyChange();
    EXPECT_TRUE(t->UkazanyTipy);
    EXPECT_EQ(t->StrKolo->Mrizka->recordCount(), 2);
    EXPECT_EQ(t->UspesnostKola.Radku, 2);
    EXPECT_EQ(t->StrKolo->Vyslo->text(), QString::number(t->UspesnostKola.JaVyslo()));
    EXPECT_EQ(t->StrKolo->Mrizka->headerText(1), QStringLiteral("Gospod."));
    t->StrKolo->resize(700, 500);
    t->StrKolo->grab().save(TestPicture(QStringLiteral("tipkolo.png")));
    // The window goes first. Then both form numbers get an empty factory, so the registration does
    // not reach later tests.
    delete t;
    RegisterFormFactory(TipovaniFormNumber, {});
    RegisterFormFactory(Tipovani2FormNumber, {});
}

TEST_F(TipKoloTest, RowsCarryTheBookmakersOddsOnlyWithOddsShown)
{
    const int m = hraj(alfa, beta, d0);
    TSkutKursy k;
    k.K1 = 1.5;
    k.K10 = 1.1;
    k.K0 = 3.4;
    k.K02 = 2.2;
    k.K2 = 6.0;
    k.K12 = 1.2;
    put(db(), "KursZap",
        {{"Zapas", m}, {"Kancelar", 1}, {"Typ", DefaultOddsType(Ses())}, {"Kdy", d0 - 1}, {"Kurs", FindOrAddOddsSet(Ses(), k, 301)}});
    // AbsProgn 2 and 1 fix the order on opening: the match with odds is row 0, the one without is
    // row 1. KurzyRadku() counts rows from 0, unlike rawText().
    put(db(), "TipKolo", {{"Datum", d0}, {"Domaci", "A"}, {"AbsProgn", 2}, {"KodZapasu", m}});
    put(db(), "TipKolo", {{"Datum", d0}, {"Domaci", "B"}, {"AbsProgn", 1}, {"KodZapasu", m + 100}});
    const TChoice savedMain = Ses().Choice;
    const bool savedKursy = Ses().Settings.TipKursy;
    Ses().Choice.TedKancl = 1;
    // Set before Otevri(), since the odds are fetched together with the rows.
    Ses().Settings.TipKursy = true;
    TStrKolo strana;
    strana.Otevri(db(), QStringLiteral("TipKolo"));
    const TSkutKursy r = strana.KurzyRadku(0);
    EXPECT_DOUBLE_EQ(r.K1, 1.5);
    EXPECT_DOUBLE_EQ(r.K10, 1.1);
    EXPECT_DOUBLE_EQ(r.K0, 3.4);
    EXPECT_DOUBLE_EQ(r.K02, 2.2);
    EXPECT_DOUBLE_EQ(r.K2, 6.0);
    EXPECT_EQ(r.K12, 0) << "the round list has no 12 odds";
    EXPECT_TRUE(strana.KurzyRadku(1).isZero()) << "a match without odds";
    EXPECT_EQ(strana.Mrizka->columnOf(QStringLiteral("K1")), -1) << "hidden, not a grid column";
    Ses().Settings.TipKursy = false;
    // Sorting loads the list again, which is when the switched-off setting takes effect.
    strana.Podledata1Click();
    EXPECT_TRUE(strana.KurzyRadku(0).isZero());
    // The session outlives this test, so both changed values are returned to it.
    Ses().Settings.TipKursy = savedKursy;
    Ses().Choice = savedMain;
}
