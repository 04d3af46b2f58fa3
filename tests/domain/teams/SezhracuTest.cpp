/*
 * Checks three lookups around a match's line-up: the side's previous match in the season, the
 * players offered for a given day, and the CoZadat value of a season. The fixture holds one sport,
 * one season and three teams. Its helper hrac adds a player to a club with or without a dated
 * HRALI row, and those rows decide where the offered players come from.
 */
#include "domain/teams/Sezhracu.h"

#include "platform/db/Database.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

class SestavaData : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Kopaná"));
        season = addSeason(sport, QStringLiteral("Liga 2024"));
        tym = addTeam(QStringLiteral("Alfa"), season);
        jiny = addTeam(QStringLiteral("Beta"), season);
        treti = addTeam(QStringLiteral("Gama"), season);
    }
    // The first code is 101, since posledni is raised before use. With veSkladu the player also
    // gets a membership from 1 July 2024 with no end.
    int hrac(const QString& prijmeni, int klub, bool veSkladu)
    {
        const int kod = ++posledni;
        put(db(), "HRACI", {{"Kod", kod}, {"Prijmeni", prijmeni}, {"Jmeno", QStringLiteral("Jan")}, {"KodTymu", klub},
                            {"KodSport", sport}});
        if (veSkladu)
            put(db(), "HRALI", {{"KodTymu", klub}, {"Hrac", kod}, {"Kdy", day(2024, 7, 1)}});
        return kod;
    }
    int sport = 0, season = 0, tym = 0, jiny = 0, treti = 0, posledni = 100;
};

// Matches are in date order whatever order they were added in; other sides' matches are skipped.
TEST_F(SestavaData, PreviousMatchOfTheSide)
{
    const int z3 = addMatch(season, tym, treti, day(2024, 9, 15));
    const int z1 = addMatch(season, tym, jiny, day(2024, 9, 1));
    const int z2 = addMatch(season, jiny, treti, day(2024, 9, 8));
    const int jinde = addMatch(addSeason(sport, QStringLiteral("Pohár")), tym, jiny, day(2024, 9, 10));
    // A previous match of 0 means that the side has none earlier in the season, and -1 that the
    // match itself is not in that season. The cup match of 10 September must not come out as the
    // one before z3 either.
    struct Case {
        int zapas, tym, predchozi;
    } cases[] = {
        {z3, tym, z1}, {z3, treti, z2}, {z1, tym, 0}, {z2, jiny, z1}, {z2, treti, 0}, {jinde, tym, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PredchoziZapasTymu(session(), season, c.zapas, c.tym), c.predchozi) << c.zapas << ' ' << c.tym;
}

TEST_F(SestavaData, SquadOfTheDayElseClubPlayers)
{
    const int a = hrac(QStringLiteral("Adam"), tym, true);
    hrac(QStringLiteral("Bez skladu"), tym, false);
    const int c = hrac(QStringLiteral("Cizí"), jiny, false);
    const TCodedList sklad = HraciProSestavu(session(), tym, day(2024, 9, 1));
    // Adam's HRALI row covers the day, so only such rows count and the club's other player is left
    // out. The team jiny has no such row and falls back to KodTymu.
    EXPECT_EQ(sklad.Codes, QList<int>{a});
    const TCodedList klub = HraciProSestavu(session(), jiny, day(2024, 9, 1));
    EXPECT_EQ(klub.Codes, QList<int>{c});
    EXPECT_EQ(klub.Texts.value(0), QStringLiteral("Cizí, Jan"));
}

TEST_F(SestavaData, WhatTheSeasonRecords)
{
    db().exec(QStringLiteral("UPDATE Souteze SET CoZadat = 0x0102 WHERE \"Kod souteze\" = ?"), {season});
    EXPECT_EQ(CoZadatSouteze(session(), season), 0x0102);
    EXPECT_EQ(CoZadatSouteze(session(), 0), 0);
}

}  // namespace
