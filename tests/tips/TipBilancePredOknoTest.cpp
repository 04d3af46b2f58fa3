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

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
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
