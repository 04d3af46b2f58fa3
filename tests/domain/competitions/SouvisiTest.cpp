/*
 * Checks competition filters against a real database: which competitions a sport offers, how they
 * join and leave a filter, and what renaming, hiding and deleting a filter does. The fixture
 * builds three competitions and one football filter, and the tests pass its code to the functions.
 * Results come back as lists that texty() turns into sorted strings, while row counts in SeznPod
 * and Podobn show what was stored.
 */
#include "domain/competitions/Souvisi.h"
#include "domain/competitions/SeasonFixture.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

namespace {

class SouvisiData : public SeasonFixture {
protected:
    void SetUp() override
    {
        SeasonFixture::SetUp();
        const int rumunsko = put(db(), "NAROD", {{"Narodnost", QStringLiteral("Rumunsko")}, {"Zkratka", "ROM"}}, "Kod");
        const int anglie = put(db(), "NAROD", {{"Narodnost", QStringLiteral("Anglie")}, {"Zkratka", "ENG"}}, "Kod");
        const int ligaR = addLeague(QStringLiteral("Liga I"), fotbal);
        const int ligaA = addLeague(QStringLiteral("Premier"), fotbal);
        db().exec(QStringLiteral("UPDATE LIGY SET Stat = ? WHERE \"Kod ligy\" = ?"), {rumunsko, ligaR});
        db().exec(QStringLiteral("UPDATE LIGY SET Stat = ? WHERE \"Kod ligy\" = ?"), {anglie, ligaA});
        alfa = put(db(), "Sout", {{"Nazev", "Alfa"}, {"Liga", ligaR}}, "Kod");
        beta = put(db(), "Sout", {{"Nazev", "Beta"}, {"Liga", ligaA}}, "Kod");
        // The tennis league gets no Stat, so Gama has no country to show.
        gama = put(db(), "Sout", {{"Nazev", "Gama"}, {"Liga", addLeague(QStringLiteral("Jinde"), tenis)}}, "Kod");
        NovyFiltr(session(), QStringLiteral("Druhé ligy"), fotbal);
        // The filter's code is read back from the list, so this must follow NovyFiltr. On an empty
        // list value(0) would give a default item instead of failing here.
        filtr = FiltrySportu(session(), fotbal).value(0).Kod;
    }
    // Sorting makes the comparisons independent of the order in which the functions return their
    // rows.
    static QStringList texty(const QList<TSoutezFiltru>& s, bool podleLig)
    {
        QStringList t;
        for (const TSoutezFiltru& x : s)
            t << x.Text(podleLig);
        t.sort();
        return t;
    }

    int alfa = 0, beta = 0, gama = 0, filtr = 0;
};

// Old country codes read as the data module reads them.
TEST_F(SouvisiData, CompetitionsOfTheSportWithTheirCountries)
{
    EXPECT_EQ(texty(SoutezeMimoFiltr(session(), fotbal, filtr), true),
              (QStringList{QStringLiteral("ENG / Beta"), QStringLiteral("ROU / Alfa")}));
    EXPECT_EQ(texty(SoutezeMimoFiltr(session(), fotbal, filtr), false), (QStringList{"Alfa", "Beta"}));
    // The filter is a football one, yet tennis is listed: the sport comes from the argument and
    // the filter takes out its members. Without a country the separator still stands before the
    // name.
    EXPECT_EQ(texty(SoutezeMimoFiltr(session(), tenis, filtr), true), QStringList{QStringLiteral(" / Gama")});
}

TEST_F(SouvisiData, MembersLeaveTheOfferAndAreAddedOnce)
{
    EXPECT_TRUE(PridejDoFiltru(session(), filtr, alfa));
    EXPECT_FALSE(PridejDoFiltru(session(), filtr, alfa));
    EXPECT_EQ(count(QStringLiteral("Podobn")), 1);
    EXPECT_EQ(texty(ClenoveFiltru(session(), filtr), true), QStringList{QStringLiteral("ROU / Alfa")});
    EXPECT_EQ(texty(SoutezeMimoFiltr(session(), fotbal, filtr), false), QStringList{"Beta"});
    OdeberZFiltru(session(), filtr, alfa);
    EXPECT_EQ(ClenoveFiltru(session(), filtr).size(), 0);
}

TEST_F(SouvisiData, FilterRenamedHiddenAndDeletedWithItsMembers)
{
    NovyFiltr(session(), QStringLiteral("Alpské"), fotbal);
    PrejmenujFiltr(session(), filtr, QStringLiteral("Nižší ligy"));
    ZobrazFiltr(session(), filtr, false);
    // The filter made second comes first, which fits order by name and not by code.
    const QList<TFiltrSoutezi> filtry = FiltrySportu(session(), fotbal);
    ASSERT_EQ(filtry.size(), 2);
    EXPECT_EQ(filtry[0].Nazev, QStringLiteral("Alpské"));
    EXPECT_TRUE(filtry[0].Zobrazit);
    EXPECT_EQ(filtry[1].Nazev, QStringLiteral("Nižší ligy"));
    EXPECT_FALSE(filtry[1].Zobrazit);
    EXPECT_TRUE(FiltrySportu(session(), tenis).isEmpty());

    PridejDoFiltru(session(), filtr, alfa);
    PridejDoFiltru(session(), filtr, beta);
    // Beta sits in two filters, so Podobn holds three rows. Deleting filtr takes two of them and
    // must leave the one of the other filter.
    PridejDoFiltru(session(), filtry[0].Kod, beta);
    SmazFiltr(session(), filtr);
    EXPECT_EQ(count(QStringLiteral("SeznPod")), 1);
    EXPECT_EQ(count(QStringLiteral("Podobn")), 1);
}

}  // namespace
