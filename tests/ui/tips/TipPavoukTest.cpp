// A double click on a season heading of the team lists shows the season's bracket with the
// heading's team marked.
#include "ui/FormRegistry.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "ui/tips/TipOknoTest.h"
#include "ui/tips/Tip.h"
#include "ui/tips/TipSeznamy.h"
#include "ui/tennis/Pavoucek.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QTabWidget>

namespace {

class TipPavoukTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        RegisterPavouk();
        alfa = addTeam(QStringLiteral("Alfa"), season);
        beta = addTeam(QStringLiteral("Beta"), season);
        gama = addTeam(QStringLiteral("Gama"), season);
        // A knock-out season: Alfa beat Gama in the semi-final and Beta in the final.
        db().exec(QStringLiteral("UPDATE Souteze SET JenPlayOff = 1 WHERE \"Kod souteze\" = ?"), {season});
        addMatch(season, alfa, gama, now() - 20, 2, 0, -2);
        addMatch(season, alfa, beta, now() - 10, 2, 1, -1);
        db().exec(QStringLiteral("UPDATE Zapasy SET PlayOff = 1, Odehrano = 1, Vysledek = X'01' WHERE Soutez = ?"),
                  {season});
        fixture = addMatch(season, beta, gama, now() + 2, -1, -1, 5);
    }
    void TearDown() override
    {
        zavriOkno(PavoukFormNumber);
        TipOknoTest::TearDown();
    }
    // The first season heading of a list.
    static int nadpis(const TModelZapasu* m)
    {
        for (size_t i = 0; i < m->Radky().size(); ++i)
            if (m->Radky()[i].Pom != 2)
                return int(i);
        return -1;
    }
    void dvojklik(TTipovani* t, QListView* v, const TModelZapasu* m)
    {
        const int r = nadpis(m);
        ASSERT_GE(r, 0);
        v->setCurrentIndex(m->index(r, 0));
        t->DvojKlikSeznamu(v, 50);
    }
    // Waits for the bracket's deferred drawing.
    static void vykresleno(TPavouk* p, int pred)
    {
        QElapsedTimer cekani;
        cekani.start();
        while (p->Vykresleno == pred && cekani.elapsed() < 3000)
            QApplication::processEvents();
    }
    static bool vyznacen(TPavouk* p, int tym)
    {
        bool nejaky = false;
        for (QLabel* l : p->Nap)
            if (l->isVisibleTo(p->Plocha) && l->property("tag").toInt() == tym) {
                if (!l->font().bold() || !l->font().italic())
                    return false;
                nejaky = true;
            }
        return nejaky;
    }

    int alfa = 0, beta = 0, gama = 0, fixture = 0;
};

}  // namespace

TEST_F(TipPavoukTest, HeadingDoubleClickMarksTheTeamInTheBracket)
{
    DialogResponder dialogs;
    TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, season, fixture, false, false);
    ASSERT_NE(t, nullptr);
    t->resize(1100, 700);
    t->Show();
    t->Domaci->setCurrentIndex(t->Domaci->findData(beta));
    t->Hoste->setCurrentIndex(t->Hoste->findData(alfa));
    t->Stranky->setCurrentWidget(t->StrZapasy);
    QApplication::processEvents();

    // No bracket yet: the home heading opens it and its next drawing marks Beta.
    dvojklik(t, t->MDom, t->ModelDom);
    auto* p = ExistingFormAs<TPavouk>(PavoukFormNumber);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->PKodSouteze, season);
    vykresleno(p, 0);
    ASSERT_GT(p->Vykresleno, 0);
    EXPECT_EQ(p->Tymy->currentData().toInt(), beta);
    EXPECT_TRUE(p->Vyznac->isChecked());
    EXPECT_EQ(p->KohoVyznacit, 0);
    EXPECT_TRUE(vyznacen(p, beta));
    EXPECT_FALSE(vyznacen(p, alfa));

    // The bracket shown: the away heading marks Alfa at once.
    dvojklik(t, t->MHos, t->ModelHos);
    EXPECT_EQ(p->Tymy->currentData().toInt(), alfa);
    EXPECT_TRUE(vyznacen(p, alfa));
    EXPECT_FALSE(vyznacen(p, beta));

    // A heading of the opponent's list asks for no team: a mark still pending is dropped.
    p->KohoVyznacit = gama;
    t->ModelSoup->Nastav(t->ModelDom->Radky());
    dvojklik(t, t->MSoup, t->ModelSoup);
    EXPECT_EQ(p->KohoVyznacit, -1);
    p->Vykresli();
    EXPECT_NE(p->Tymy->currentData().toInt(), gama);
    EXPECT_EQ(p->KohoVyznacit, -1);
    t->grab().save(TestPicture(QStringLiteral("tipovani-pavouk.png")));
    p->grab().save(TestPicture(QStringLiteral("pavouk-z-tipovani.png")));
}
