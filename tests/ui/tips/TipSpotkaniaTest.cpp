// Pages "Spotkania" and "Razem" of the tipping window and the painting of their match lists.
#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "ui/tips/TipOknoTest.h"
#include "support/StatementCounter.h"
#include "ui/tips/Tip.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Puts the decimal separator in use in place of every dot, as the window writes its numbers. The
// text must therefore hold no other dots.
QString d(const char* text)
{
    return QString::fromLatin1(text).replace(QLatin1Char('.'), ztext::decimalSeparator());
}

// Three teams in one season: the tests mostly open on Alfa against Beta, and Gama serves as the
// other opponent and as the team to switch to.
class TipSpotkaniaTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        alfa = addTeam(QStringLiteral("Alfa"), season);
        beta = addTeam(QStringLiteral("Beta"), season);
        gama = addTeam(QStringLiteral("Gama"), season);
    }
    // Stores the outcome as a blob of one byte. The tests write 1 for a home win, 2 for an away
    // win and 4 for a draw, and add 8 when the match was decided after extra time.
    void vysledek(int z, int v)
    {
        zdb::Query q(&db());
        q.setSql(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"));
        q.setParams({QByteArray(1, char(v)), z});
        q.execSQL();
    }
    TTipovani* otevri(int jdiNa)
    {
        return OtevriTipovani(TipovaniFormNumber, souteze, season, jdiNa, false, false);
    }
    // Counts the match rows (Pom = 2) of a working table in which the team plays on either side,
    // hence the team bound twice. Heading rows are left out.
    int radkuTymu(const QString& tabulka, int tym)
    {
        return count(tabulka, QStringLiteral("Pom = 2 AND (D = ? OR H = ?)"), {tym, tym});
    }

    int alfa = 0, beta = 0, gama = 0;
};

}  // namespace

TEST_F(TipSpotkaniaTest, PagesRecomputeOnlyWhatIsStaleAndShowBalances)
{
    DialogResponder dialogs;
    // Alfa, oldest first: home 1:0, away 2:2, home 0:2, away 1:2 won after extra time.
    vysledek(addMatch(season, alfa, beta, now() - 40, 1, 0, 1), 1);
    vysledek(addMatch(season, gama, alfa, now() - 30, 2, 2, 2), 4);
    vysledek(addMatch(season, alfa, gama, now() - 20, 0, 2, 3), 2);
    // An away win with the extra time bit added: it has to be counted apart from Alfa's ordinary
    // win.
    vysledek(addMatch(season, beta, alfa, now() - 10, 1, 2, 4), 2 | 8);
    // Alfa does not play here; the match is the third one for Beta's side of the page.
    addMatch(season, gama, beta, now() - 8, 0, 0, 4);
    const int fixture = addMatch(season, alfa, beta, now() + 2, -1, -1, 5);
    TTipovani* t = otevri(fixture);
    ASSERT_NE(t, nullptr);
    t->resize(1100, 700);
    t->Show();
    t->Domaci->setCurrentIndex(t->Domaci->findData(alfa));
    t->Hoste->setCurrentIndex(t->Hoste->findData(beta));
    t->Stranky->setCurrentWidget(t->StrZapasy);
    QCoreApplication::processEvents();
    // The four played matches count, the fixture does not. Two wins of four, one of them after
    // extra time, make the 50% below.
    EXPECT_EQ(t->BilanceDom.Bilance[0].Zapasu, 4);
    EXPECT_EQ(t->BilanceDom.Bilance[0].VyherP, 1);
    EXPECT_TRUE(t->DBil->text().startsWith(QStringLiteral("4 : 1+")));
    EXPECT_TRUE(t->DBil->text().endsWith(QStringLiteral("50%"))) << t->DBil->text().toStdString();
    // Alfa scored 1+2+0+2 = 5 and conceded 0+2+2+1 = 5. Over four matches that is 1.25 each, shown
    // as 1.3, while the sum of 2.5 is taken from the unrounded values.
    EXPECT_EQ(t->DBod->text(), QStringLiteral("Skóre: 5:5, Prům.: ") + d("1.3:1.3 (= 2.5)"));
    EXPECT_TRUE(t->LPDC->text().startsWith(QStringLiteral("1(1)+   ")));
    // The away team's last matches: Beta lost 0:1 away, lost 1:2 at home after extra time and
    // drew 0:0 away.
    EXPECT_EQ(t->PoslHos.Celkem.Zapasu, 3);
    // Only Beta's away matches, 0:1 at Alfa and 0:0 at Gama. The home defeat counts in the total
    // of three alone, whose goals add up to 1:3.
    EXPECT_EQ(t->PoslHos.Prostredi.Zapasu, 2);
    EXPECT_TRUE(t->LPHC->text().contains(QStringLiteral("1:3"))) << t->LPHC->text().toStdString();
    // Home matches only: header rows stay, away rows go.
    t->ProstrediDom->button(1)->click();
    // Match rows and headings are counted apart, as the filter by venue must take away the former
    // only.
    int domaRadku = 0, nadpisu = 0;
    for (const TRadekZapasu& r : t->ModelDom->Radky())
        (r.Pom == 2 ? domaRadku : nadpisu) += 1;
    EXPECT_EQ(domaRadku, 3);  // two played and the fixture
    EXPECT_EQ(nadpisu, 1);
    // The list shows three home rows, but the balance takes only the two that were played.
    EXPECT_EQ(t->BilanceDom.Bilance[1].Zapasu, 2);

    // Repainting the lists asks nothing of the database.
    t->MDom->viewport()->repaint();
    {
        // Counting starts after one repaint has been done, so anything loaded on first painting is
        // not counted. repaint() paints at once, so the three rounds are finished when the counter
        // is read.
        StatementCounter counter(db());
        for (int i = 0; i < 3; ++i)
            t->MDom->viewport()->repaint();
        EXPECT_EQ(counter.take(), 0);
    }
    t->grab().save(TestPicture(QStringLiteral("tipovani_spotkania.png")));

    // Another home team: "Razem" refills only the pair, "Spotkania" then the home team.
    t->Domaci->setCurrentIndex(t->Domaci->findData(gama));
    t->Stranky->setCurrentWidget(t->StrSpolu);
    // Every match row of the pair's table must involve Gama; the check after it keeps the equality
    // from holding on an empty table.
    EXPECT_EQ(radkuTymu(QStringLiteral("Spolu"), gama), count(QStringLiteral("Spolu"), QStringLiteral("Pom = 2")));
    EXPECT_GT(radkuTymu(QStringLiteral("Spolu"), gama), 0);
    // No row without Alfa means the home list still holds the former team. The flag ZmenaDom
    // records that it is stale, though the name label already says Gama.
    EXPECT_EQ(count(QStringLiteral("Dom"), QStringLiteral("Pom = 2 AND D <> ? AND H <> ?"), {alfa, alfa}), 0);
    EXPECT_TRUE(t->ZmenaDom);
    EXPECT_EQ(t->DomTym->text(), QStringLiteral("Gama"));
    t->Stranky->setCurrentWidget(t->StrZapasy);
    // Going back to the page refills the list for Gama and clears the flag.
    EXPECT_EQ(count(QStringLiteral("Dom"), QStringLiteral("Pom = 2 AND D <> ? AND H <> ?"), {gama, gama}), 0);
    EXPECT_FALSE(t->ZmenaDom);
    t->grab().save(TestPicture(QStringLiteral("tipovani_spotkania2.png")));
}

TEST_F(TipSpotkaniaTest, SeasonsWindowRestrictsTheMatchesAndClosingReleasesIt)
{
    DialogResponder dialogs;
    const int jina = addSeason(count(QStringLiteral("SPORTY")), QStringLiteral("Pohár"), 2024);
    addMatch(season, alfa, beta, now() - 10, 1, 0, 1);
    addMatch(jina, alfa, gama, now() - 5, 3, 0);
    const int fixture = addMatch(season, alfa, beta, now() + 2, -1, -1, 5);
    TTipovani* t = otevri(fixture);
    t->Show();
    t->Domaci->setCurrentIndex(t->Domaci->findData(alfa));
    t->Hoste->setCurrentIndex(t->Hoste->findData(beta));
    t->Stranky->setCurrentWidget(t->StrZapasy);
    // Without a restriction Alfa's matches from both seasons count, and the list of seasons has an
    // entry for each.
    EXPECT_EQ(t->BilanceDom.Bilance[0].Zapasu, 2);
    ASSERT_EQ(t->SSezL->count(), 2);
    t->SSezon->setChecked(true);
    EXPECT_TRUE(t->Shrnuti->isVisible());
    // Seasons are picked by the code kept in the item's data, not by position, and the other one
    // is deselected explicitly.
    for (int i = 0; i < t->SSezL->count(); ++i)
        t->SSezL->item(i)->setSelected(t->SSezL->item(i)->data(Qt::UserRole).toInt() == season);
    t->TlVybr->click();
    // The restriction is now in force and the 3:0 from the other season drops out of the balance.
    EXPECT_TRUE(t->Zakazovat);
    EXPECT_EQ(t->BilanceDom.Bilance[0].Zapasu, 1);
    // Closing the window has to undo it all: the flag, the checked button and the balance, which
    // returns to two matches.
    t->Shrnuti->Close();
    EXPECT_FALSE(t->Zakazovat);
    EXPECT_FALSE(t->SSezon->isChecked());
    EXPECT_EQ(t->BilanceDom.Bilance[0].Zapasu, 2);
}

TEST_F(TipSpotkaniaTest, CriteriaMarkRowsAndOpponentWindowListsTheOpponent)
{
    DialogResponder dialogs;
    vysledek(addMatch(season, alfa, beta, now() - 10, 4, 0, 1), 1);
    vysledek(addMatch(season, gama, alfa, now() - 5, 1, 0, 2), 1);
    vysledek(addMatch(season, gama, beta, now() - 4, 2, 2, 2), 4);
    const int fixture = addMatch(season, alfa, beta, now() + 2, -1, -1, 5);
    TTipovani* t = otevri(fixture);
    t->Show();
    t->Domaci->setCurrentIndex(t->Domaci->findData(alfa));
    t->Hoste->setCurrentIndex(t->Hoste->findData(beta));
    t->Stranky->setCurrentWidget(t->StrZapasy);
    // The criteria are written straight into the tipping window, without the criteria window.
    // Comparison 0 is "more than", so the 4:0 fits a limit of 2 and the 1:0 does not.
    t->Kriteria.Aktivni = true;
    t->Kriteria.Stranka = TStrankaKriterii::IlostBranek;
    t->Kriteria.BJak = 0;
    t->Kriteria.BOd = 2;
    t->OznacZapasy();
    EXPECT_EQ(t->LVybD->text(), QStringLiteral("1 (50%) zápasů z 2 vyhovuje výběru"));
    // Marking rows does not filter them: the balance still counts both matches.
    EXPECT_EQ(t->BilanceDom.Bilance[0].Zapasu, 2);
    t->Kriteria.Aktivni = false;
    t->OznacZapasy();
    EXPECT_TRUE(t->LVybD->text().isEmpty());

    // The opponent of the last row: Gama's matches, standing on the same match.
    for (size_t i = 0; i < t->ModelDom->Radky().size(); ++i)
        if (t->ModelDom->Radky()[i].D == gama)
            t->MDom->setCurrentIndex(t->ModelDom->index(int(i), 0));
    // Works from the list's current row, which the loop above has put on the match Gama played at
    // home to Alfa.
    t->SpotkaniSouperu(t->MDom, 0);
    EXPECT_EQ(t->JakySouper, gama);
    EXPECT_TRUE(t->BarSoup->isVisible());
    // The pointer is checked before use, as the opponent's list might have no current row.
    const TRadekZapasu* r = t->ModelSoup->Radek(t->MSoup->currentIndex().row());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->D, gama);
    // Gama also has a home match against Beta in this list, so the away side shows that the cursor
    // stands on the same match as in Alfa's list.
    EXPECT_EQ(r->H, alfa);
}
