/*
 * Checks two parts of the season parameters: the order of the tie-break items and the strengths
 * teams start a season with. The order is tested on plain records, where moving one item has to
 * keep the positions of the others distinct. The strengths are tested in the database, with two
 * seasons of one competition in successive years, because the starting values may come from the
 * earlier one.
 */
#include "domain/competitions/ParSout.h"
#include "domain/competitions/SeasonFixture.h"

#include <gtest/gtest.h>

namespace {

class ParSout : public SeasonFixture {
protected:
    void SetUp() override
    {
        SeasonFixture::SetUp();
        liga = addLeague(QStringLiteral("Liga"), fotbal);
    }
    // A sport of 0 means football. Every season made here shares the league and the competition,
    // which makes the one of 2019 the predecessor of the one of 2020.
    int season(const QString& name, int year = 2020, int sport = 0)
    {
        const int kod = addSeason(sport ? sport : fotbal, name, year, liga);
        setSeason(kod, "Sout", 7);
        return kod;
    }

    int liga = 0;
};

}  // namespace

TEST_F(ParSout, TieBreakChains)
{
    struct Case {
        std::array<int, 4> start;
        int item, pos;
        std::array<int, 4> end;
    } cases[] = {
        {{1, 2, 3, 0}, 2, 1, {2, 3, 1, 0}},   // the third given first
        {{1, 2, 3, 4}, 3, 1, {2, 3, 4, 1}},   // all four: the last to the top
        {{3, 0, 0, 0}, 1, 3, {4, 3, 0, 0}},   // an unnumbered item takes 3, the holder goes to 4
        {{1, 2, 3, 4}, 0, 5, {0, 2, 3, 4}},   // "-"
    };
    for (const Case& c : cases) {
        TParametrySezony p;
        // Pozice holds the position of each item, with 0 for none. In the first case item 2 goes
        // from 3 to 1, so the holders of 1 and 2 move to 2 and 3. Taking an item out in the last
        // case closes no gap: 2, 3 and 4 stay.
        p.Pozice = c.start;
        p.DejPozici(c.item, c.pos);
        EXPECT_EQ(p.Pozice, c.end) << c.item << " " << c.pos;
    }
    TParametrySezony p;
    p.NactiPoradi(0x0119);   // codes 1, 3, 4
    EXPECT_EQ(p.Pozice, (std::array<int, 4>{0, 3, 2, 1}));
    // Loading 0 has to clear the positions left from the load before.
    p.NactiPoradi(0);
    EXPECT_EQ(p.Pozice, (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(ParSout, StartingStrengths)
{
    const int minula = season(QStringLiteral("Liga 2019"), 2019);
    const int ted = season(QStringLiteral("Liga 2020"), 2020);
    const int a = addTeam(QStringLiteral("A"), minula), b = addTeam(QStringLiteral("B"), ted);
    // The same team is entered in the second season directly, since addTeam would create a new
    // one. So a has a past season and b has none.
    db().exec(QStringLiteral("INSERT INTO Tymy (Soutez, KodTymu) VALUES (?, ?)"), {ted, a});
    db().exec(QStringLiteral("UPDATE Tymy SET KoncSila = 50, KoncSilaD = 60, KoncSilaV = 40 WHERE Soutez = ?"), {minula});
    // Nines that both modes have to overwrite, so an untouched field would be seen.
    db().exec(QStringLiteral("UPDATE Tymy SET VychSila = 9, VychSilaD = 9, VychSilaV = 9 WHERE Soutez = ?"), {ted});
    auto sila = [&](int team) {
        return db().scalar(QStringLiteral("SELECT VychSila || '/' || VychSilaD || '/' || VychSilaV FROM Tymy "
                                          "WHERE Soutez = ? AND KodTymu = ?"),
                           {ted, team}).toString();
    };
    setSeason(ted, "NulovaPuvSila", QStringLiteral("S"));
    // With "S" the final strengths of the earlier season become the starting ones; b has none to
    // take over and gets zeros.
    ZapisPuvodniSilu(session(), ted);
    EXPECT_EQ(sila(a), QStringLiteral("50/60/40"));
    EXPECT_EQ(sila(b), QStringLiteral("0/0/0"));
    setSeason(ted, "NulovaPuvSila", QStringLiteral("N"));
    // With "N" even a team that has a past season starts from zero.
    ZapisPuvodniSilu(session(), ted);
    EXPECT_EQ(sila(a), QStringLiteral("0/0/0"));

    const int tenisSport = addSport(QStringLiteral("Tenis zkušební"));
    const int turnaj = season(QStringLiteral("Turnaj"), 2020, tenisSport);
    const int c = addTeam(QStringLiteral("C"), turnaj);
    db().exec(QStringLiteral("UPDATE Tymy SET VychSila = 7 WHERE Soutez = ?"), {turnaj});
    // This season is of another sport and the test sets no NulovaPuvSila for it; the stored 7 must
    // stay.
    ZapisPuvodniSilu(session(), turnaj);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT VychSila FROM Tymy WHERE KodTymu = ?"), {c}).toInt(), 7);
}
