// Points behind the leader: read from the season's stored table of the day before.
#include "domain/standings/PoradiKDatu.h"

#include "store/Session.h"
#include "support/OddsData.h"

namespace {

// Stores one table by hand and asks ZtrataNa for the points a team is behind its leader, on a day
// after that table's date.
class ZtrataNaTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        den = now() - 3;
    }
    double den = 0;
};

}  // namespace

TEST_F(ZtrataNaTest, LossToTheLeaderComesFromTheStoredTableOfTheDayBefore)
{
    const int leader = addTeam(QStringLiteral("Vedoucí"), season);
    const int tabulka = put(db(), "SeznTab", {{"KodSouteze", season}, {"Datum", den - 5}}, "Kod");
    put(db(), "TabDat", {{"Kod", tabulka}, {"KodTymu", home}, {"Poradi", 3}, {"Bodu", 33}});
    put(db(), "TabDat", {{"Kod", tabulka}, {"KodTymu", leader}, {"Poradi", 1}, {"Bodu", 40}});
    session().Choice.NeomezujPoradi = true;
    // 40 - 33 = 7. The call must also leave NeomezujPoradi as it found it, while a team without a
    // row in the table gets 0.
    EXPECT_EQ(ZtrataNa(session(), season, home, den), 7);
    EXPECT_TRUE(session().Choice.NeomezujPoradi);
    EXPECT_EQ(ZtrataNa(session(), season, away, den), 0);  // no place
    session().Choice.NeomezujPoradi = false;
}
