// The tipping window's balance before the match and its match-of-the-week page.
#include "common/FormRegistry.h"
#include "data/SeznZapa.h"
#include "data/Seznamy.h"
#include "platform/db/Query.h"
#include "platform/ui/StringGrid.h"
#include "shell/Globals.h"
#include "standings/uBilance.h"
#include "support/DialogResponder.h"
#include "support/OddsData.h"
#include "tips/TipOknoTest.h"
#include "tips/Tip.h"
#include "platform/text/Text.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QToolButton>
#include <QDateEdit>
#include <QPushButton>

namespace {

class TipBilancePredOknoTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        const double d = std::floor(now()) - 20;
        addMatch(season, home, away, d, 2, 2);
        addMatch(season, away, home, d + 7, 0, 1);
        fixture = addMatch(season, home, away, std::floor(now()) + 2);
    }
    void TearDown() override
    {
        delete FBilance;
        FBilance = nullptr;
        TipOknoTest::TearDown();
    }
    TTipovani* otevri() { return OtevriTipovani(TipovaniFormNumber, souteze, season, fixture, false, false); }

    int fixture = 0;
    DialogResponder responder;
};

}  // namespace

TEST_F(TipBilancePredOknoTest, BalanceOfTheFixtureFillsTheBalanceWindow)
{
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->Bilance4->isEnabled());
    t->Bilance4->trigger();
    ASSERT_NE(FBilance, nullptr);
    EXPECT_EQ(FBilance->Caption(), QStringLiteral("Bilance před zápasem"));
    EXPECT_EQ(FBilance->LD->text(), QStringLiteral("Domácí"));
    EXPECT_EQ(FBilance->BD->cells(1, 1), QStringLiteral("2"));
    EXPECT_EQ(FBilance->BD->cells(2, 1), QStringLiteral("1 - 1 - 0"));
    EXPECT_EQ(FBilance->BD->cells(2, 4), QStringLiteral("0 - 1 - 0"));
    EXPECT_EQ(FBilance->BD->cells(0, 4), QStringLiteral("Doma"));
    EXPECT_EQ(FBilance->BH->cells(0, 4), QStringLiteral("Venku"));
    EXPECT_EQ(FBilance->BD->objects(0, 1), 111);
    EXPECT_EQ(FBilance->BD->cells(1, 3), QStringLiteral("0"));  // no last season
    EXPECT_TRUE(FBilance->BD->cells(5, 3).isEmpty());
    EXPECT_TRUE(FBilance->BD->cells(6, 3).isEmpty());
    // One window with Bil1Okno: closed, it is shown again.
    GlobalSettings.Bil1Okno = true;
    TFBilance* prvni = FBilance;
    prvni->hide();
    t->Bilance4Click();
    EXPECT_EQ(FBilance, prvni);
    EXPECT_TRUE(prvni->isVisible());
}

TEST_F(TipBilancePredOknoTest, MatchOfTheWeekByKeysRestoresTheListsChoice)
{
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    t->JenAktualni->setChecked(true);
    const QString soubor = DataFolder + QStringLiteral("/Zapas.htm");
    QFile::remove(soubor);
    auto napis = [&](const QString& s) {
        for (QChar c : s) {
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(t, &e);
        }
    };
    napis(QStringLiteral("HTXL"));
    EXPECT_FALSE(QFile::exists(soubor));
    napis(QStringLiteral("HTML"));
    ASSERT_TRUE(QFile::exists(soubor));
    EXPECT_TRUE(t->JenAktualni->isChecked());
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray obsah = f.readAll();
    EXPECT_TRUE(obsah.contains("Dom\xE1" "c\xED - Host\xE9"));
    EXPECT_TRUE(obsah.contains("Z\xE1pas t\xFD" "dne"));
    // A page that cannot be written: the message, the old file unchanged.
    const QString puvodni = DataFolder;
    DataFolder = folder() + QStringLiteral("/neni");
    responder.expectMessage(QString());
    EXPECT_FALSE(t->ZapasTydneHTML());
    DataFolder = puvodni;
    EXPECT_TRUE(t->ZS->isHidden());
}

TEST_F(TipBilancePredOknoTest, AnalysisOpensTheSecondWindowBelowTheFirst)
{
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    t->resize(900, 300);
    t->Analzazpasu3->trigger();
    auto* druhe = ExistingFormAs<TTipovani>(Tipovani2FormNumber);
    ASSERT_NE(druhe, nullptr);
    ASSERT_NE(druhe->AktualniRadek(), nullptr);
    EXPECT_EQ(druhe->AktualniRadek()->KodZapasu, fixture);
    EXPECT_EQ(druhe->width(), std::max(900, druhe->width()));
    EXPECT_EQ(t->width(), druhe->width());
    EXPECT_EQ(druhe->x(), t->x());
    EXPECT_EQ(druhe->y(), t->y() + t->frameGeometry().height() + 1);
}

TEST_F(TipBilancePredOknoTest, ListPopupsAndTheBButtonAskForTheBalance)
{
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    QMenu* menu = t->MDom->findChild<QMenu*>(QStringLiteral("MDomMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Bilans"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Analiza spotkania"));
    for (const char* jmeno : {"Bilance2", "Analzazpasu1", "Bilance3", "Analzazpasu2"})
        EXPECT_NE(t->findChild<QAction*>(QString::fromLatin1(jmeno)), nullptr) << jmeno;
    // A match row of the home team's list, played the other way round, in round 4 at 14:00.
    TRadekZapasu r;
    r.Soutez = season;
    r.D = away;
    r.H = home;
    r.Kolo = 21004;
    r.Datum = std::floor(now()) - 13;
    r.KodZapasu = fixture;
    TRadekZapasu hlavicka;
    hlavicka.Pom = 1;
    t->ModelDom->Nastav({hlavicka, r});
    t->MDom->setCurrentIndex(t->ModelDom->index(0));
    menu->actions()[0]->trigger();  // a season header row asks for nothing
    EXPECT_EQ(FBilance, nullptr);
    t->MDom->setCurrentIndex(t->ModelDom->index(1));
    menu->actions()[0]->trigger();
    ASSERT_NE(FBilance, nullptr);
    EXPECT_EQ(FBilance->LD->text(), QStringLiteral("Hosté"));
    EXPECT_EQ(FBilance->BD->cells(0, 0), ztext::formatDate(r.Datum));
    EXPECT_EQ(FBilance->BD->cells(1, 1), QStringLiteral("1"));  // only the match 20 days back
    // "B": the boxes' teams at the date of the pair's picker.
    delete FBilance;
    FBilance = nullptr;
    ASSERT_NE(t->SZap, nullptr);
    EXPECT_EQ(t->SZap->text(), QStringLiteral("B"));
    EXPECT_EQ(t->SZap->toolTip(), QStringLiteral("Bilans"));
    t->DoDatumu->setDate(ztext::dayToDate(std::floor(now()) - 10));
    t->SZap->click();
    ASSERT_NE(FBilance, nullptr);
    EXPECT_FALSE(t->SZap->isChecked());
    EXPECT_EQ(FBilance->LD->text(), QStringLiteral("Domácí"));
    EXPECT_EQ(FBilance->BD->cells(0, 0), ztext::formatDate(std::floor(now()) - 10));
    EXPECT_EQ(FBilance->BD->cells(1, 1), QStringLiteral("2"));
}

TEST_F(TipBilancePredOknoTest, TennisBalanceLaysOutItsOwnGrids)
{
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    t->BilanceTenisu(season, home, std::floor(now()), away);
    ASSERT_NE(FBilance, nullptr);
    EXPECT_EQ(FBilance->Caption(), QStringLiteral("Bilance: minulý ročník + poslední zápas na následujícím turnaji"));
    EXPECT_EQ(FBilance->BD->colCount(), 4);
    EXPECT_EQ(FBilance->BD->rowTexts(0),
              (QStringList{ztext::formatDate(std::floor(now())), "", QStringLiteral("kolo"), QStringLiteral("#")}));
    EXPECT_EQ(FBilance->BD->rowCount(), 2);  // nothing listed: the empty row stays
    EXPECT_TRUE(FBilance->BH->cells(0, 0).isEmpty());
    EXPECT_EQ(FBilance->LH->text(), QStringLiteral("Hosté"));
}
