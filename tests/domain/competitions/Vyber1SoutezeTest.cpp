/*
 * Checks how many seasons come before a given name once sport, year range, league and
 * qualification filters are applied. One set of seasons is stored, then a table of filters runs
 * over it, each row with its expected count.
 */
#include "domain/competitions/Vyber1Souteze.h"
#include "domain/competitions/SeasonFixture.h"

#include <gtest/gtest.h>

namespace {

class FiltrSezon : public SeasonFixture {};

// A qualification has " Q " inside its name or " Q" at its end; "Qingdao" is none.
TEST_F(FiltrSezon, SeasonsBelowTheNameCountByTheFilter)
{
    const int liga = addLeague(QStringLiteral("Liga"), fotbal);
    for (const char* n : {"Extraliga Q", "Pohár Q finále", "Qingdao Open", "Extraliga"})
        addSeason(fotbal, QString::fromUtf8(n), 2020, liga);
    addSeason(fotbal, QStringLiteral("Liga Q"), 2015, liga);
    addSeason(tenis, QStringLiteral("Aaa Q"), 2020);
    // Kval 1 counts qualifications, 2 the other seasons, 0 both; sport 0 and liga 0 set no limit.
    // With "P" just "Extraliga Q" precedes, as "Pohár Q finále" sorts after it. The last row gives
    // 0 because a season named exactly like the argument is not counted.
    struct Case {
        int sport, od, po, liga, kval;
        const char* nazev;
        int pred;
    } cases[] = {
        {fotbal, 2019, 2021, 0, 1, "\xc5\xbd", 2},   // "Ž" sorts last
        {fotbal, 2019, 2021, 0, 1, "P", 1},
        {fotbal, 2019, 2021, 0, 2, "\xc5\xbd", 2},
        {fotbal, 2019, 2021, 0, 0, "\xc5\xbd", 4},
        {0, 2010, 2021, 0, 1, "\xc5\xbd", 4},
        {0, 2010, 2021, liga, 1, "\xc5\xbd", 3},
        {fotbal, 2019, 2021, 0, 0, "Extraliga", 0},
    };
    for (const Case& c : cases) {
        TFiltrSezon f;
        f.Sport = c.sport;
        f.Od = c.od;
        f.Do = c.po;
        f.Liga = c.liga;
        f.Kval = c.kval;
        EXPECT_EQ(SezonPredNazvem(session(), f, QString::fromUtf8(c.nazev)), c.pred)
            << c.sport << ' ' << c.liga << ' ' << c.kval << ' ' << c.nazev;
    }
}

}  // namespace
