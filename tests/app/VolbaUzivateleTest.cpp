// What the user chooses in the main window is the Session's current choice from that moment:
// the season of the tree with its sport, and the bookmaker the box shows. The windows opened
// from there show the chosen data: the tennis player overview opened from the bracket.
#include "OknaProgramu.h"
#include "StromUzly.h"

#include "app/Uvodni.h"
#include "platform/text/Clock.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "support/BracketData.h"
#include "support/TestPictures.h"
#include "support/DialogResponder.h"
#include "ui/FormRegistry.h"
#include "ui/tennis/OTenis.h"
#include "ui/tennis/Pavoucek.h"
#include "ui/tennis/TennisWindows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>

namespace {

class VolbaUzivateleTest : public BracketDataTest {
protected:
    void SetUp() override
    {
        BracketDataTest::SetUp();
        savedConfig_ = Ses().Folders.ConfigFile;
        Ses().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
        db().exec(QStringLiteral("UPDATE SPORTY SET Hraci = 1 WHERE Kod = 303"));
        RegisterPavouk();
        RegisterOTenistovi();
    }
    void TearDown() override
    {
        for (int n : {PavoukFormNumber, TenisHraciFormNumber}) {
            delete ExistingForm(n);
            OdznacFormular(n);
            RegisterFormFactory(n, {});
        }
        uvod.reset();
        data = nullptr;
        Ses().Folders.ConfigFile = savedConfig_;
        session().CreateBuffers();   // the main window took its own with it
        BracketDataTest::TearDown();
    }
    // The main window over the test's data, its tree showing the seasons of 2023 to 2025.
    void okno() { uvod = OknoNadDaty(data, 2023, 2025); }
    void vyber(int sezona)
    {
        QStandardItem* list = ListSouteze(uvod->ModelStromu, sezona);
        ASSERT_NE(list, nullptr) << sezona;
        uvod->Zobrazeni->setCurrentIndex(list->index());
    }

    ztext::FixedClock hodiny{QDateTime(QDate(2024, 5, 31), QTime(12, 0))};
    DialogResponder responder;
    std::unique_ptr<TUvod> uvod;
    QString savedConfig_;
};

}  // namespace

TEST_F(VolbaUzivateleTest, SeasonChosenInTheTreeIsTheCurrentChoice)
{
    const int liga = playOffSeason(301, QStringLiteral("Pohár 2024"), 2024);
    const int turnaj = playOffSeason(303, QStringLiteral("Turnaj 2024"), 2024);
    okno();
    vyber(liga);
    EXPECT_EQ(Ses().Choice.Soutez, liga);
    EXPECT_EQ(Ses().Choice.SoutezSport, 301);
    vyber(turnaj);
    EXPECT_EQ(Ses().Choice.Soutez, turnaj);
    EXPECT_EQ(Ses().Choice.SoutezSport, 303);
    // A jump from another window is a choice too.
    uvod->PrejdiNaSoutezKod(liga);
    EXPECT_EQ(Ses().Choice.Soutez, liga);
    EXPECT_EQ(Ses().Choice.SoutezSport, 301);
    uvod.reset();
    EXPECT_EQ(Ses().Choice.Soutez, 0);   // no main window, no choice
}

TEST_F(VolbaUzivateleTest, PlayerOverviewFromTheBracketShowsThePlayer)
{
    playOffSeason(303, QStringLiteral("Turnaj 2024"), 2024);
    std::vector<int> t;
    for (int i = 0; i < 8; ++i)
        t.push_back(addTeam(QStringLiteral("Hráčka %1, Jana").arg(i), s));
    for (int i = 0; i < 4; ++i)
        match(t[2 * i], t[2 * i + 1], -3, 2, 0, 1);
    match(t[0], t[2], -2, 2, 1, 2);
    match(t[4], t[6], -2, 2, 1, 2);
    match(t[0], t[4], -1, 2, 0, 3);
    okno();
    vyber(s);
    ASSERT_TRUE(uvod->XPavouk->isEnabled());
    uvod->XPavouk->trigger();
    auto* pavouk = ExistingFormAs<TPavouk>(PavoukFormNumber);
    ASSERT_NE(pavouk, nullptr);
    pavouk->resize(1280, 800);
    pavouk->FormActivate();   // what its activation does on a desktop
    pavouk->Vykresli();
    int bunka = -1;
    for (int i = 0; i < PocetSlotu && bunka < 0; ++i)
        if (pavouk->Nap[i]->isVisibleTo(pavouk->Plocha) && pavouk->Nap[i]->property("tag").toInt() == t[0])
            bunka = i;
    ASSERT_GE(bunka, 0);
    pavouk->BunkaDoubleClick(bunka);

    auto* prehled = ExistingFormAs<TOTenistovi>(TenisHraciFormNumber);
    ASSERT_NE(prehled, nullptr);
    EXPECT_TRUE(prehled->isVisible());
    EXPECT_EQ(prehled->windowTitle(), QStringLiteral("Přehled - Hráčka 0, Jana"));
    EXPECT_EQ(prehled->CBHrac->currentData().toInt(), t[0]);
    EXPECT_EQ(prehled->CBHrac->count(), 8);
    prehled->Strana->setCurrentWidget(prehled->StrUtkani);
    QCoreApplication::processEvents();
    EXPECT_EQ(prehled->Zapasy->rowCount(), 4);   // the heading and her three matches
    prehled->move(prehled->screen()->availableGeometry().topLeft());
    prehled->resize(1280, 800);
    QCoreApplication::processEvents();
    prehled->grab().save(TestPicture(QStringLiteral("h118_prehled_tenisty.png")));
}
