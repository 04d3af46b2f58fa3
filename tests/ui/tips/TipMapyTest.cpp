// The map buttons of the tipping window's lists: a team's run of home or away matches drawn
// city to city, and the route between the pair's cities.
#include "ui/common/Openers.h"
#include "ui/teams/TeamWindows.h"
#include "ui/tips/TipWindows.h"
#include "ui/tips/TipOknoTest.h"
#include "ui/tips/TipSeznamy.h"

#include <QListView>
#include <QToolButton>

#include <utility>
#include <vector>

namespace {

TRadekZapasu radek(int d, int h)
{
    TRadekZapasu r;
    r.D = d;
    r.H = h;
    return r;
}

TRadekZapasu nadpis()
{
    TRadekZapasu r;
    r.Pom = 1;
    return r;
}

// The map window as its interface shows it.
class MapaOkno : public QWidget, public TMapaOkno {
public:
    void JdiNaStat(int) override { ++upravy; }
    void UkazMapu(int Kod) override { stat = Kod; }
    void UkazTrasu() override { trasa = {Prvni, Druhy}; }
    void Spoj(int M1, int M2, bool Sipka) override
    {
        spoje.emplace_back(M1, M2);
        sipky += Sipka;
    }
    int stat = -1, upravy = 0, sipky = 0;
    std::pair<int, int> trasa;
    std::vector<std::pair<int, int>> spoje;
};

class TipMapyTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        put(db(), "SESKUPEN", {{"Nazev", "Kluby"}, {"Kod seskupeni", 901}, {"Stat", 42}});
        treti = addTeam(QStringLiteral("Třetí"), season, 901);
        ctvrty = addTeam(QStringLiteral("Čtvrtý"), season, 901);
        const int tymy[4] = {home, away, treti, ctvrty};
        for (int i = 0; i < 4; ++i)
            db().exec(QStringLiteral("UPDATE TYMSESK SET Mesto = ?, Seskupeni = 901 WHERE Kod = ?"), {100 + i, tymy[i]});
        fixture = addMatch(season, home, away, std::floor(now()) + 2);
    }
    void TearDown() override
    {
        zavriOkno(MapaFormNumber);
        TipOknoTest::TearDown();
    }
    TTipovani* otevri() { return OtevriTipovani(TipovaniFormNumber, souteze, season, fixture, false, false); }
    int treti = 0, ctvrty = 0, fixture = 0;
};

}  // namespace

TEST_F(TipMapyTest, ButtonsStayOffWithoutTheMapWindow)
{
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    for (QToolButton* b : {t->Map1, t->Map2, t->Map3}) {
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(b->toolTip(), QStringLiteral("Pokaż na mapie"));
    }
}

TEST_F(TipMapyTest, HomeRunCityToCityAndThePairsRoute)
{
    RegisterFormFactory(MapaFormNumber, [] { return new MapaOkno; });
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->Map1->isEnabled());
    ASSERT_TRUE(t->Map3->isEnabled());
    // Domácí at home to Třetí and Čtvrtý, then away at Hosté.
    t->ModelDom->Nastav({nadpis(), radek(home, treti), radek(home, ctvrty), radek(away, home)});
    t->MDom->setCurrentIndex(t->ModelDom->index(0));
    t->Map1->click();
    auto* mapa = ExistingFormAs<MapaOkno>(MapaFormNumber);
    ASSERT_NE(mapa, nullptr);
    EXPECT_TRUE(mapa->isVisible());
    EXPECT_EQ(mapa->stat, 42);
    EXPECT_EQ(mapa->upravy, 0);
    // From the team's own city to each opponent's, the arrow at the opponent.
    EXPECT_EQ(mapa->spoje, (std::vector<std::pair<int, int>>{{102, 100}, {103, 102}}));
    EXPECT_EQ(mapa->sipky, 2);
    EXPECT_EQ(t->MDom->currentIndex().row(), 0);
    // Hosté's away run: the hosts' cities.
    mapa->spoje.clear();
    t->ModelHos->Nastav({radek(treti, away), radek(home, away), radek(away, ctvrty)});
    t->Map2->click();
    EXPECT_EQ(mapa->spoje, (std::vector<std::pair<int, int>>{{102, 101}, {100, 102}}));
    // An empty list draws nothing.
    mapa->spoje.clear();
    t->ModelHos->Nastav({});
    t->Map2->click();
    EXPECT_TRUE(mapa->spoje.empty());
    // "Razem": the route between the pair's cities.
    t->Map3->click();
    EXPECT_EQ(mapa->trasa, (std::pair<int, int>{100, 101}));
}
