/*
 * Prepares a database in which a test writes players, line-ups and goals as raw rows and then
 * reads the computed records back. SetUp creates the sport, one season and two clubs and hands the
 * season to p; the match, line-up and goal helpers store that season's code s with what they
 * write. Rows must be in place before spocti, which loads the season and then counts it. rec and
 * team move the cursors of p's own tables, and messages raised by the computation collect in
 * chyby.
 */
#pragma once
// A season of two clubs with players, line-ups, goals and sendings-off built row by row, and
// the players tables computation set on it.
#include "support/TestData.h"

#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "domain/standings/PorstrelVypocet.h"

#include <QStringList>

inline constexpr int Lineups = 1 << 2, Scorers = 1 << 1, Ratings = 1 << 9;

class PlayersTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Fotbal"));
        db().exec(QStringLiteral("UPDATE SPORTY SET Doba = 90, Casti = 2 WHERE Kod = ?"), {sport});
        s = addSeason(sport, QStringLiteral("Liga 2024"), 2024);
        db().exec(QStringLiteral("UPDATE Souteze SET CoZadat = ?, JeKval = ?, Sout = 7 WHERE \"Kod souteze\" = ?"),
                  {Lineups | Scorers | Ratings, (90 << 5) | (2 << 2), s});
        slavia = addTeam(QStringLiteral("Slavia Praha"), s);
        sparta = addTeam(QStringLiteral("Sparta Praha"), s);
        p.N.Soutez = s;
        p.Chyba = [this](const QString& t) { chyby << t; };
    }

    int hrac(const QString& prijmeni, int klub, int post = 0)
    {
        const int kod = ++hracu;
        put(db(), "HRACI", {{"Kod", kod}, {"Prijmeni", prijmeni}, {"Jmeno", QStringLiteral("Jan")},
                            {"KodTymu", klub}, {"KPost", post}, {"KodSport", sport}, {"Narodnost", 3}});
        return kod;
    }
    int zapas(int dom, int hos, int gd, int gh, int den = 1) { return addMatch(s, dom, hos, day(2024, 8, den), gd, gh); }
    void sestava(int z, int h, int tym, int prichod, int odchod, int karty = 0, int pozice = 2)
    {
        // The two minutes share one 16-bit field with the arrival in the high byte: 20 and 70 give
        // 20 x 256 + 70 = 5190. An arrival of 255 sets the sign bit, so the stored number is
        // negative but keeps the same bits.
        put(db(), "SESTAVY", {{"Zapas", z}, {"Hrac", h}, {"Tym", tym}, {"Pozice", pozice}, {"Soutez", s},
                              {"Datum", datumZapasu(z)}, {"Cas", static_cast<int16_t>((prichod << 8) | odchod)},
                              {"Karty", ByteVariant(static_cast<uint8_t>(karty))}});
    }
    void gol(int z, int tym, int strelec, int cas, int jak = 0, int as1 = 0, int as2 = 0)
    {
        put(db(), "Goly", {{"Zapas", z}, {"Tym", tym}, {"Strelec", strelec}, {"Cas", cas}, {"As1", as1},
                           {"As2", as2}, {"Soutez", s}, {"Datum", datumZapasu(z)},
                           {"Jak", ByteVariant(static_cast<uint8_t>(jak))}});
    }
    double datumZapasu(int z)
    {
        return db().scalar(QStringLiteral("SELECT Datum FROM Zapasy WHERE KodZapasu = ?"), {z}).toDouble();
    }
    void spocti()
    {
        p.NactiSezonu();
        p.SpoctiBody();
    }
    TStrelecSezn& rec(int kod)
    {
        // A failed EXPECT does not stop the test, so the caller goes on with whatever p.Hraci
        // holds. The reference is to p.Hraci itself: finish reading one record before asking for
        // another.
        EXPECT_TRUE(p.Hraci.Jdi(kod)) << kod;
        return p.Hraci;
    }
    TStrelecSezn& team(int kod)
    {
        EXPECT_TRUE(p.Tymy.Jdi(kod)) << kod;
        return p.Tymy;
    }
    static int t(int minuta) { return EncodeEventTime(minuta, 0); }

    int sport = 0, s = 0, slavia = 0, sparta = 0, hracu = 100;
    TPorstrel p{session()};
    QStringList chyby;
};
