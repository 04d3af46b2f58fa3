#pragma once
// A knock-out season for the bracket's tests: the football and women's tennis sports (tennis
// seeds its players), season buffers, and play-off matches with their outcome byte.
#include "support/TestData.h"
#include "store/PackedFields.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"

class BracketDataTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        if (!session().Teams)
            session().CreateBuffers();
        for (int kod : {301, 303})
            if (count(QStringLiteral("SPORTY"), QStringLiteral("Kod = ?"), {kod}) == 0)
                put(db(), "SPORTY", {{"Kod", kod}, {"Sport", QStringLiteral("Sport %1").arg(kod)}});
        db().exec(QStringLiteral("UPDATE SPORTY SET NasazujeSe = (Kod = 303)"));
    }
    void TearDown() override
    {
        session().Teams->ZrusTymy();
        session().Matches->ZrusZapasy();
        DataTest::TearDown();
    }
    // A season of play-off matches only; it becomes the current one (`s`).
    int playOffSeason(int sport, const QString& name, int year, int league = 0)
    {
        s = addSeason(sport, name, year, league);
        db().exec(QStringLiteral("UPDATE Souteze SET JenPlayOff = 1 WHERE \"Kod souteze\" = ?"), {s});
        return s;
    }
    // A play-off match of round `kolo`; a score (gd, gh) makes it played.
    int match(int h, int a, int kolo, int gd = -1, int gh = -1, int den = 1)
    {
        const int m = addMatch(s, h, a, day(2024, 3, den), gd, gh, kolo);
        db().exec(QStringLiteral("UPDATE Zapasy SET PlayOff = 1 WHERE KodZapasu = ?"), {m});
        if (gd >= 0)
            db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"),
                      {ByteVariant(static_cast<uint8_t>(gd > gh ? 1 : gd < gh ? 2 : 4)), m});
        return m;
    }
    int s = 0;
};
