#pragma once
// A football season of a league with two teams, seasons of other years of the same series and
// matches with their results, for the competition statistics and their window.
#include "support/TestData.h"

#include "domain/standings/StatSout.h"
#include "store/PackedFields.h"

class StatSoutFixture : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Fotbal"));
        liga = addLeague(QStringLiteral("Liga"), sport);
        s = sezona(2024);
        a = addTeam(QStringLiteral("Alfa"), s);
        b = addTeam(QStringLiteral("Beta"), s);
    }
    int sezona(int rok)
    {
        const int k = addSeason(sport, QStringLiteral("Liga %1").arg(rok), rok, liga);
        db().exec(QStringLiteral("UPDATE Souteze SET Sout = 5, Tip0 = 1 WHERE \"Kod souteze\" = ?"), {k});
        return k;
    }
    int zapas(int soutez, int den, int gd, int gh, int vysledek = -1)
    {
        const int z = addMatch(soutez, a, b, day(2024, 8, 1) + den, gd, gh);
        if (vysledek >= 0)
            db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"),
                      {ByteVariant(static_cast<uint8_t>(vysledek)), z});
        return z;
    }

    int sport = 0, liga = 0, s = 0, a = 0, b = 0;
    TVypocetStatistiky v{session()};
};
