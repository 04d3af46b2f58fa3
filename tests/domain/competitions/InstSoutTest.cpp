/*
 * Checks the choice and deletion of whole seasons. The fixture prepares three football seasons
 * tied to one competition, a football season with a table only, and one hockey season. The tests
 * list them by sport and years, then delete them and watch both the remaining rows and the filter
 * lines that deletion collects. A filter line names the sport and the competition, so seasons of
 * the same competition share it.
 */
#include "domain/competitions/InstSout.h"

#include "domain/exchange/FiltrRozp.h"
#include "platform/db/Database.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

// The base SetUp has to run first, since the rows are written through its database; the codes are
// kept in members for the tests.
class InstSoutData : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        fotbal = addSport(QStringLiteral("Fotbal"));
        hokej = addSport(QStringLiteral("Hokej"));
        const int liga = addLeague(QStringLiteral("Anglie"), fotbal);
        sout = put(db(), "Sout", {{"Nazev", "Premier League"}, {"Liga", liga}}, "Kod");
        for (int rok : {2011, 2012, 2013}) {
            const int s = addSeason(fotbal, QStringLiteral("Premier League %1").arg(rok), rok, liga);
            // The link to the competition is what later gives the season its filter line.
            db().exec(QStringLiteral("UPDATE Souteze SET Sout = ? WHERE \"Kod souteze\" = ?"), {sout, s});
            premier << s;
        }
        tabulka = addSeason(fotbal, QStringLiteral("Závod 2012"), 2012);
        // Marks a season without matches, which the offered text shows as "(jen tabulka)". It gets
        // no Sout, so it also serves as the season without a competition.
        db().exec(QStringLiteral("UPDATE Souteze SET NeZapasy = 1 WHERE \"Kod souteze\" = ?"), {tabulka});
        addSeason(hokej, QStringLiteral("Extraliga 2012"), 2012);
    }
    // Sorted here, so the cases compare which seasons are offered and not their order.
    QStringList texty(int sport, int od, int po)
    {
        QStringList t;
        for (const TSoutezKSmazani& s : SoutezeKSmazani(session(), sport, od, po))
            t << s.Text;
        t.sort();
        return t;
    }

    int fotbal = 0, hokej = 0, sout = 0, tabulka = 0;
    QList<int> premier;
};

TEST_F(InstSoutData, OffersTheSeasonsOfTheSportAndYears)
{
    struct Case {
        int sport;
        int od, po;
        QStringList texty;
    };
    const QString zavod = QString::fromUtf8("Závod 2012 (jen tabulka)");
    // Sport 0 takes in every sport, and both years belong to the range: 2012 to 2013 gives two
    // league seasons.
    const Case cases[] = {
        {0, 2012, 2012, {QStringLiteral("Extraliga 2012"), QStringLiteral("Premier League 2012"), zavod}},
        {fotbal, 2012, 2013, {QStringLiteral("Premier League 2012"), QStringLiteral("Premier League 2013"), zavod}},
        {hokej, 2011, 2011, {}},
        {fotbal, 2011, 2011, {QStringLiteral("Premier League 2011")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texty(c.sport, c.od, c.po), c.texty) << c.sport << ' ' << c.od << '-' << c.po;
}

TEST_F(InstSoutData, SportsComeByName)
{
    const auto sporty = SportyKSmazani(session());
    QStringList nazvy;
    for (const auto& s : sporty)
        nazvy << s.second;
    // Comparing the list with its own sorted copy keeps the test independent of other sports in
    // the database.
    QStringList serazene = nazvy;
    serazene.sort();
    EXPECT_EQ(nazvy, serazene);
    EXPECT_TRUE(sporty.contains(qMakePair(fotbal, QStringLiteral("Fotbal"))));
    EXPECT_TRUE(sporty.contains(qMakePair(hokej, QStringLiteral("Hokej"))));
}

// Two seasons of one competition add one line; a season without a competition adds none.
TEST_F(InstSoutData, DeletingKeepsTheCompetitionOutOfPacksOnce)
{
    // The same line in lower case is already present. The comparison ignores case, so nothing is
    // added and the old spelling stays.
    QStringList filtr{QStringLiteral("fotbal / premier league")};
    VymazSezonu(session(), premier[0], &filtr);
    EXPECT_EQ(filtr, QStringList{QStringLiteral("fotbal / premier league")});
    filtr.clear();
    VymazSezonu(session(), premier[1], &filtr);
    VymazSezonu(session(), premier[2], &filtr);
    VymazSezonu(session(), tabulka, &filtr);
    EXPECT_EQ(filtr, QStringList{QStringLiteral("Fotbal / Premier League")});
    // The three league seasons and the table-only one are gone, which leaves football without a
    // season.
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("KodSport = ?"), {fotbal}), 0);
}

TEST_F(InstSoutData, DeletingWithoutTheFilterOnlyDeletes)
{
    // With a null list no filter line is collected; the season is still deleted, leaving two of
    // the three.
    VymazSezonu(session(), premier[0], nullptr);
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("Sout = ?"), {sout}), 2);
    EXPECT_EQ(RadekFiltruSezony(session(), premier[1]), QStringLiteral("Fotbal / Premier League"));
    EXPECT_EQ(RadekFiltruSezony(session(), tabulka), QString());
}

}  // namespace
