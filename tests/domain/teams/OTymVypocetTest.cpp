/*
 * Checks how SestavSoupisku lays out a squad list: players go under the heading of their position
 * code, in Czech name order, and Objekt tells a heading from a player. The input is plain data, a
 * TCodedList of headings and a vector of players, so no database is needed. The tests mostly
 * compare the texts that texty pulls out of the result.
 */
#include "domain/teams/OTymVypocet.h"

#include <gtest/gtest.h>

namespace {

QStringList texty(const std::vector<TPolozkaSoupisky>& s)
{
    QStringList t;
    for (const auto& p : s)
        t << p.Text;
    return t;
}

TEST(SestavSoupisku, PlayersGoUnderTheirHeadingsInNameOrder)
{
    TCodedList posty;
    posty.add(QStringLiteral("Brankáři"), 1);
    posty.add(QStringLiteral("Obránci"), 2);
    // In the order of the sorted hidden list.
    const std::vector<TClenSoupisky> hraci = {{3, QStringLiteral("Adam, Ivo"), 2, 0},
                                              {4, QStringLiteral("Černý, Pavel"), 2, 11},
                                              {5, QStringLiteral("Hrubý, Petr"), 9, 0},
                                              {6, QStringLiteral("Zelený, Jan"), 0, 7}};
    // Zelený has code 0 and comes before the first heading. Hrubý has code 9, which no heading
    // carries, so he is left out.
    const auto s = SestavSoupisku(posty, hraci, true);
    EXPECT_EQ(texty(s), QStringList({QStringLiteral("7  Zelený, Jan"), QStringLiteral("Brankáři"), QStringLiteral("Obránci"),
                                     QStringLiteral("Adam, Ivo"), QStringLiteral("11  Černý, Pavel")}));
    // A heading holds -100 minus its code, so code 1 gives -101; a player holds his own code.
    EXPECT_EQ(s[1].Objekt, -101);
    EXPECT_EQ(s[2].Objekt, -102);
    EXPECT_EQ(s[4].Objekt, 4);
    // Without numbers (the club choice) the names stand alone.
    EXPECT_EQ(SestavSoupisku(posty, hraci, false)[0].Text, QStringLiteral("Zelený, Jan"));
}

TEST(SestavSoupisku, AnInsertedNameStopsAtTheFirstNameNotBelowIt)
{
    TCodedList posty;
    posty.add(QStringLiteral("Útočníci"), 4);
    // Not in name order: each is placed among those already listed, in Czech order (Č after C).
    const auto s = SestavSoupisku(posty, {{1, QStringLiteral("Čech, Jan"), 4, 0}, {2, QStringLiteral("Cibulka, Ota"), 4, 0},
                                          {3, QStringLiteral("dvořák, Aleš"), 4, 0}},
                                  false);
    // By plain character codes Č would come after the lower-case d, so this order needs a Czech
    // comparison that ignores case.
    EXPECT_EQ(texty(s), QStringList({QStringLiteral("Útočníci"), QStringLiteral("Cibulka, Ota"), QStringLiteral("Čech, Jan"),
                                     QStringLiteral("dvořák, Aleš")}));
}

}  // namespace
