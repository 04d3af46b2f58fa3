// The balance before a match: this season up to the day, last season up to the same round or
// a year back, all of last season, and the last mutual match.
#include "platform/db/Query.h"
#include "support/TestData.h"
#include "domain/tips/TipBilancePred.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "platform/text/Text.h"

namespace {

class TipBilancePredTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Fotbal"));
        const int liga = addLeague(QStringLiteral("Liga"), sport);
        minula = addSeason(sport, QStringLiteral("Liga 2023"), 2023, liga);
        letos = addSeason(sport, QStringLiteral("Liga 2024"), 2024, liga);
        db().exec(QStringLiteral("UPDATE Souteze SET Sout = 5, Kola = 1"));
        a = addTeam(QStringLiteral("Alfa"), letos);
        b = addTeam(QStringLiteral("Beta"), letos);
        c = addTeam(QStringLiteral("Gama"), letos);
    }
    int zapas(int sezona, int d, int h, double datum, int gd, int gh, int kolo, int vysledek = 0, bool playOff = false)
    {
        const int z = addMatch(sezona, d, h, datum, gd, gh, kolo);
        if (vysledek || playOff)
            db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ?, PlayOff = ? WHERE KodZapasu = ?"),
                      {QByteArray(1, char(vysledek)), playOff, z});
        return z;
    }
    int sport = 0, minula = 0, letos = 0, a = 0, b = 0, c = 0;
};

}  // namespace

TEST_F(TipBilancePredTest, ThisSeasonStopsAtTheDayAndPenaltiesAreDraws)
{
    const double d = day(2024, 8, 1);
    zapas(letos, a, c, d, 2, 2, 1, 0x18);  // 2:2 decided on penalties
    zapas(letos, c, b, d + 7, 0, 3, 2);
    zapas(letos, a, b, d + 14, -1, -1, 3);  // the match itself, not played yet
    StatistikaProstredi dom[3], hos[3];
    double prosle = 99999;
    // On the season's first day nothing is counted.
    SpoctiBilanciSezony(session(), dom, hos, letos, a, b, 0, d + 0.6, prosle);
    EXPECT_EQ(dom[0].Zapasu, 0);
    EXPECT_EQ(BunkyBilance(dom[0])[4], QString());
    SpoctiBilanciSezony(session(), dom, hos, letos, a, b, 0, d + 14, prosle);
    EXPECT_EQ(BunkyBilance(dom[0]), (QStringList{"1", "0 - 1 - 0", "2:2", QString::number(dom[0].Bodu),
                                                  dom[0].Bodu == 0 ? QStringLiteral("0,00") : BunkyBilance(dom[0])[4]}));
    EXPECT_EQ(dom[1].Zapasu, 1);
    EXPECT_EQ(dom[2].Zapasu, 0);
    EXPECT_EQ(BunkyBilance(hos[2])[1], QStringLiteral("1 - 0 - 0"));
    EXPECT_EQ(BunkyBilance(hos[2])[2], QStringLiteral("3:0"));
}

TEST_F(TipBilancePredTest, YearBeforeByRoundOrBy365Days)
{
    const double d0 = day(2023, 8, 1);
    zapas(minula, a, c, d0, 1, 0, 1);
    zapas(minula, b, c, d0 + 1, 1, 1, 1);
    zapas(minula, a, b, d0 + 7, 0, 2, 2);
    zapas(minula, c, a, d0 + 8, 0, 2, 2, 0, true);   // play-off: never in the round count
    zapas(minula, a, c, d0 + 14, 3, 0, 3);
    zapas(minula, b, a, d0 + 200, 1, 1, 20);
    const double datum = day(2024, 8, 20);
    TBilancePredZapasem v = SpoctiBilanciPredZapasem(session(), letos, a, b, 3, false, datum, true, day(2025, 1, 1));
    EXPECT_EQ(v.MinulaSezona, minula);
    EXPECT_EQ(v.Dom[1][0].Zapasu, 2);         // rounds 1 and 2 without the play-off match
    EXPECT_EQ(v.Dom[2][0].Zapasu, 5);         // the whole last season
    EXPECT_EQ(v.Hos[1][0].Zapasu, 2);
    EXPECT_EQ(v.ProsleDatum, d0 + 14);        // the first match of round 3 or later (the play-off in round 2 is not)
    // Without rounds: a year back, ProsleDatum stays today.
    v = SpoctiBilanciPredZapasem(session(), letos, a, b, 3, false, day(2024, 8, 10), false, day(2025, 1, 1));
    EXPECT_EQ(v.Dom[1][0].Zapasu, 3);         // up to 11.8.2023 less a day: d0, d0+7, d0+8
    EXPECT_EQ(v.ProsleDatum, day(2025, 1, 1));
    // No last season: zero rows.
    const int jina = addSeason(sport, QStringLiteral("Pohár"), 2024);
    v = SpoctiBilanciPredZapasem(session(), jina, a, b, 3, false, datum, true, day(2025, 1, 1));
    EXPECT_EQ(v.MinulaSezona, -1);
    EXPECT_EQ(v.Dom[2][0].Zapasu, 0);
}

TEST_F(TipBilancePredTest, LastMutualMatchAndTheReversePairing)
{
    const double d = day(2024, 9, 1);
    zapas(letos, b, a, d, 3, 1, 1, 0x08);  // only the reverse pairing, after extra time
    QString text = QStringLiteral("beze změny");
    EXPECT_EQ(PosledniVzajemnyZapas(session(), letos, a, text, d + 10, b), 0);  // home ground: not shown
    EXPECT_EQ(text, QStringLiteral("beze změny"));
    db().exec(QStringLiteral("UPDATE Souteze SET Prostredi = 0 WHERE \"Kod souteze\" = ?"), {letos});
    const int z = PosledniVzajemnyZapas(session(), letos, a, text, d + 10, b);
    EXPECT_GT(z, 0);
    EXPECT_EQ(text, QStringLiteral("(1.9.24) 1:3P"));  // goals from the first team's side
    // A later match of the pairing itself wins; one on the day is not before it.
    zapas(letos, a, b, d + 5, 2, 0, 2);
    zapas(letos, a, b, d + 10, 4, 0, 3);
    EXPECT_GT(PosledniVzajemnyZapas(session(), letos, a, text, d + 10, b), z);
    EXPECT_EQ(text, QStringLiteral("(6.9.24) 2:0"));
}

TEST_F(TipBilancePredTest, TennisShowsTheReversePairingFromTheFirstPlayersSide)
{
    const int turnaj = addSeason(303, QStringLiteral("Turnaj 2024"), 2024);
    db().exec(QStringLiteral("UPDATE Souteze SET Prostredi = 1 WHERE \"Kod souteze\" = ?"), {turnaj});
    const int z = zapas(turnaj, b, a, day(2024, 9, 1), 2, 0, 1);  // Beta won: stored at home
    QString text;
    EXPECT_EQ(PosledniVzajemnyZapas(session(), turnaj, a, text, day(2024, 9, 5), b), z);
    EXPECT_EQ(text, QStringLiteral("(1.9.24) 0:2"));
}

namespace {

class TipBilanceTenisuTest : public TipBilancePredTest {
protected:
    void SetUp() override
    {
        TipBilancePredTest::SetUp();
        start = day(2024, 6, 10);
        x = addTeam(QStringLiteral("Xena"));
        // Last year's main draw is `minula`, this year's `letos`, its qualifying `kval`.
        kval = addSeason(sport, QStringLiteral("Kval 2024"), 2024, addLeague(QStringLiteral("Kval"), sport));
        TFormatZapasu f;
        f.Vazba = 2;
        db().exec(QStringLiteral("UPDATE Souteze SET Sout = 6, JeKval = ?, SoutKval = ? WHERE \"Kod souteze\" = ?"),
                  {ZabalJeKval(f), letos, kval});
        db().exec(QStringLiteral("UPDATE Souteze SET SoutKval = ?, MinDatum = ? WHERE \"Kod souteze\" = ?"),
                  {kval, start, letos});
        jinde = addSeason(sport, QStringLiteral("Jiný turnaj"), 2024);
        treti = addSeason(sport, QStringLiteral("Třetí turnaj"), 2024);
    }
    std::vector<TRadekTenisu> radky(int hrac)
    {
        return BilanceTenisuHrace(session(), letos, hrac, [](int souper, double) { return souper == 0 ? 0 : 7; });
    }
    static QStringList texty(const TRadekTenisu& r) { return {r.Text[0], r.Text[1], r.Text[2], r.Text[3]}; }
    double start = 0;
    int x = 0, kval = 0, jinde = 0, treti = 0;
};

}  // namespace

TEST_F(TipBilanceTenisuTest, QualifyingThenLastYearThenTheWonFinal)
{
    zapas(kval, a, c, start - 2, 2, 0, 1);       // won in the qualifying
    zapas(kval, x, a, start - 1, 2, 1, 2);       // lost in the qualifying (a away)
    zapas(minula, a, b, start - 365, 2, 1, 1);   // last year's edition
    zapas(letos, a, b, start, -1, -1, 1);        // the analysed match itself
    zapas(treti, x, a, start, 2, 0, 1);          // on the start day: ignored
    zapas(jinde, a, x, start + 12, 2, 0, -1);    // a final won 12 days after the start
    zapas(treti, b, a, start + 30, 2, 0, 1);     // a loss 30 days after
    const std::vector<TRadekTenisu> r = radky(a);
    ASSERT_EQ(r.size(), 7u);
    EXPECT_TRUE(r[0].Oddil);
    EXPECT_EQ(texty(r[0]), (QStringList{QStringLiteral("Kval 2024"), ztext::formatDate(start - 2), "", ""}));
    EXPECT_EQ(texty(r[1]), (QStringList{"+Gama", "", "Q" + RoundAbbrev(1, false, 0), "7"}));
    EXPECT_EQ(r[2].Text[0], QStringLiteral("-Xena"));
    EXPECT_EQ(r[2].Text[2], "Q" + RoundAbbrev(2, false, 0));
    EXPECT_TRUE(r[3].Oddil);
    EXPECT_EQ(r[3].Text[0], QStringLiteral("Liga 2023"));
    EXPECT_EQ(r[4].Text[0], QStringLiteral("+Beta"));
    EXPECT_EQ(r[4].Text[2], RoundAbbrev(1, false, 0));  // no "Q" in last year's main draw
    EXPECT_EQ(texty(r[5]), (QStringList{QStringLiteral("++Jiný turnaj"), ztext::formatDate(start + 12), "", ""}));
    EXPECT_EQ(r[6].Text[0], QStringLiteral("+Xena"));
    EXPECT_EQ(r[6].Text[2], RoundAbbrev(-1, false, 0));
}

TEST_F(TipBilanceTenisuTest, ALossBeforeTheFinalIsShownInstead)
{
    zapas(jinde, a, x, start + 30, 2, 0, -1);   // a final won later
    zapas(treti, b, a, start + 20, 2, 0, 1);    // lost first
    zapas(jinde, a, x, start + 50, 2, 0, -1);   // past the window
    std::vector<TRadekTenisu> r = radky(a);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(texty(r[0]), (QStringList{QStringLiteral("Třetí turnaj"), ztext::formatDate(start + 20), "", ""}));
    EXPECT_EQ(r[1].Text[0], QStringLiteral("-Beta"));
    // Nothing at all: no rows.
    EXPECT_TRUE(radky(c).empty());
}
