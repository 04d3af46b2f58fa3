#pragma once
// A player with two clubs' matches in a league and a cup season, his goals and line-up rows
// added one by one: the career computation and the player window are tested over it.
#include "support/TestData.h"

#include "domain/teams/BodyhracKariera.h"
#include "store/PackedFields.h"

class KarieraTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Fotbal"));
        liga = addSeason(sport, QStringLiteral("Liga 2024"));
        pohar = addSeason(sport, QStringLiteral("Pohár 2024"));
        sparta = addTeam(QStringLiteral("Sparta"), liga);
        slavia = addTeam(QStringLiteral("Slavia"), liga);
        hrac = put(db(), "HRACI", {{"Kod", 7}, {"Prijmeni", QStringLiteral("Novák")}, {"Jmeno", QStringLiteral("Jan")},
                                   {"KodTymu", sparta}, {"KodSport", sport}}, "Kod");
        put(db(), "HRACI", {{"Kod", 8}, {"Prijmeni", QStringLiteral("Dvořák")}, {"Jmeno", QStringLiteral("Petr")},
                            {"KodTymu", sparta}, {"KodSport", sport}});
    }
    int zapas(int soutez, double d) { return addMatch(soutez, sparta, slavia, d, 2, 1); }
    // Goals and line-up rows with their kind and cards as one packed byte, as the program writes them.
    void gol(int z, int soutez, double d, int cas, int strelec = 7, int as1 = 0, int jak = 0, int tym = 0)
    {
        put(db(), "Goly", {{"Zapas", z}, {"Cas", cas}, {"Jak", ByteVariant(uint8_t(jak))}, {"Tym", tym ? tym : sparta},
                           {"Strelec", strelec}, {"As1", as1}, {"As2", 0}, {"Soutez", soutez}, {"Datum", d}});
    }
    void start(int z, int soutez, double d, int cas, int karty = 0)
    {
        put(db(), "SESTAVY", {{"Zapas", z}, {"Cas", cas}, {"Karty", ByteVariant(uint8_t(karty))}, {"Pozice", 1},
                              {"Hrac", 7}, {"Tym", sparta}, {"Soutez", soutez}, {"Datum", d}});
    }
    TBodyNastaveni nast()
    {
        TBodyNastaveni n;
        n.Hrac = 7;
        n.Doba = 90;
        return n;
    }
    int sport = 0, liga = 0, pohar = 0, sparta = 0, slavia = 0, hrac = 0;
};
