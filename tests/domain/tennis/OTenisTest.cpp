// A player's matches in a period, seen from his side, and what the overview counts over them.
#include "domain/tennis/OTenis.h"
#include "domain/tennis/ZadSetu.h"

#include "platform/db/Table.h"
#include "store/ATPPoradi.h"
#include "support/TestData.h"

namespace {

// Two tournaments of one league: Monte Carlo has a surface, prize money and seeds, Doha has none
// of them. The player has three matches from January to May 2024 and one more on each side of that
// period. The tests of this class start from these five matches and vary the filter, the ladder or
// the player asked for.
class PrehledHraceTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        antuka = put(db(), "Povrchy", {{"Povrch", QStringLiteral("Antuka")}}, "Kod");
        liga = addLeague(QStringLiteral("ATP"), 303);
        turnajA = addSeason(303, QStringLiteral("Monte Carlo"), 2024, liga);
        turnajB = addSeason(303, QStringLiteral("Doha"), 2024, liga);
        db().exec(QStringLiteral("UPDATE Souteze SET KPovrch = ?, Dotace = 900 WHERE \"Kod souteze\" = ?"),
                  {antuka, turnajA});
        hrac = addTeam(QStringLiteral("Hrubý, Petr"), turnajA);
        x = addTeam(QStringLiteral("Xaver, Jan"), turnajA);
        y = addTeam(QStringLiteral("Ypsilon, Ota"), turnajA);
        z = addTeam(QStringLiteral("Zeman, Eda"), turnajB);
        // The player is seeded 2 and y is seeded 1, while x stays unseeded.
        db().exec(QStringLiteral("UPDATE Tymy SET VychSilaD = 2 WHERE Soutez = ? AND KodTymu = ?"), {turnajA, hrac});
        db().exec(QStringLiteral("UPDATE Tymy SET VychSilaD = 1 WHERE Soutez = ? AND KodTymu = ?"), {turnajA, y});
        // In the period: a home win, an away loss (the winner is stored at home), and one in B.
        m1 = hraj(turnajA, hrac, x, day(2024, 4, 10), {"6", "6"}, {"3", "4"});
        m2 = hraj(turnajA, y, hrac, day(2024, 4, 12), {"6", "3", "6"}, {"2", "6", "1"});
        m3 = hraj(turnajB, hrac, z, day(2024, 1, 5), {"6", "6"}, {"0", "0"});
        // Outside the period on both ends.
        hraj(turnajA, hrac, x, day(2023, 12, 31), {"6", "6"}, {"1", "1"});
        hraj(turnajA, x, hrac, day(2024, 6, 1), {"6", "6"}, {"1", "1"});
    }
    // Adds a match without a score and then stores its sets. The games come as two lists, home
    // side first and one text per set, so {6, 6} and {3, 4} mean 6-3, 6-4.
    int hraj(int soutez, int dom, int hos, double datum, std::initializer_list<const char*> d,
             std::initializer_list<const char*> h)
    {
        const int kod = addMatch(soutez, dom, hos, datum);
        TSetyZapasu s;
        int i = 0;
        for (const char* t : d)
            s.D[i++] = QString::fromLatin1(t);
        i = 0;
        for (const char* t : h)
            s.H[i++] = QString::fromLatin1(t);
        // An ASSERT would not compile here, because it needs a function that returns void.
        EXPECT_TRUE(UlozSetyZapasu(session(), kod, s, 303));
        return kod;
    }
    // The argument chooses what TNas and TSoup show: 0 gives the seeds, 1 the ranks from the
    // ladder.
    TObdobiHrace obdobi(int coZ = 0)
    {
        TObdobiHrace o;
        o.Kod = hrac;
        o.DatOd = day(2024, 1, 1);
        o.DatDo = day(2024, 5, 31);
        o.Sport = 303;
        o.CoZ = coZ;
        // The ladder is looked up on each call, so a test that adds one has to call obdobi again
        // afterwards.
        o.Zebr = session().Ladders->JeZebricek(liga);
        // A fixed day in place of the clock keeps DenKlic the same on every run.
        o.Dnes = day(2024, 5, 31);
        return o;
    }
    // Sorting by date lets the tests use fixed positions: Doha in January is first, then the win
    // of 10 April, then the loss of 12 April.
    std::vector<TZapasHrace> radky(const TObdobiHrace& o)
    {
        std::vector<TZapasHrace> v = ZapasyHrace(session(), o);
        SeradPodleData(v);
        return v;
    }
    int antuka = 0, liga = 0, turnajA = 0, turnajB = 0, hrac = 0, x = 0, y = 0, z = 0, m1 = 0, m2 = 0, m3 = 0;
};

TEST_F(PrehledHraceTest, HomeAndAwayMatchesOfThePeriodFromThePlayersSideWithSeeds)
{
    const std::vector<TZapasHrace> v = radky(obdobi());
    // This has to stop the test on failure, since the lines below index into the vector.
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].KodZapasu, m3);
    EXPECT_EQ(v[1].KodZapasu, m1);
    EXPECT_EQ(v[2].KodZapasu, m2);
    // Home win.
    EXPECT_EQ(v[1].TDatum, QStringLiteral("10.4.24"));
    EXPECT_EQ(v[1].TSkore, QStringLiteral("2:0"));
    EXPECT_EQ(v[1].TSety, QStringLiteral("6-3, 6-4"));
    EXPECT_EQ(v[1].TSouper, QStringLiteral("Xaver, Jan"));
    EXPECT_EQ(v[1].TTurnaj, QStringLiteral("Monte Carlo (Antuka)"));
    EXPECT_EQ(v[1].TDotace, QStringLiteral("900$"));
    EXPECT_EQ(v[1].TNas, QStringLiteral("(2)"));
    EXPECT_EQ(v[1].TSoup, QStringLiteral("(-)"));
    EXPECT_EQ(v[1].NasKlic, 2);
    // An unseeded player gets the sort key 100, which puts him behind the seeds.
    EXPECT_EQ(v[1].SoupKlic, 100);
    EXPECT_FALSE(v[1].Prohra());
    // Away loss: mirrored set text, score from his side, the opponent's seed.
    EXPECT_EQ(v[2].TSkore, QStringLiteral("1:2"));
    // The sets were stored from the home side as 6-2, 3-6, 6-1. He played away, so each pair is
    // turned round.
    EXPECT_EQ(v[2].TSety, QStringLiteral("2-6, 6-3, 1-6"));
    EXPECT_EQ(v[2].TSoup, QStringLiteral("(1)"));
    EXPECT_EQ(v[2].KodDom, y);
    EXPECT_TRUE(v[2].Prohra());
    // Days counted from Dnes, negative for the past: 18 days left in April and 31 in May make 49.
    EXPECT_EQ(v[2].DenKlic, -49);
    // A competition without seeds: "(?)" for both.
    EXPECT_EQ(v[0].TNas, QStringLiteral("(?)"));
    EXPECT_EQ(v[0].TSoup, QStringLiteral("(?)"));
    EXPECT_EQ(v[0].TTurnaj, QStringLiteral("Doha"));
    EXPECT_EQ(v[0].TDotace, QString());
}

TEST_F(PrehledHraceTest, RanksAtTheMatchDatesAndQuestionMarksWithoutALadder)
{
    {
        const std::vector<TZapasHrace> v = radky(obdobi(1));
        ASSERT_EQ(v.size(), 3u);
        for (const TZapasHrace& r : v) {
            EXPECT_EQ(r.TNas, QStringLiteral("?"));
            EXPECT_EQ(r.TSoup, QStringLiteral("?"));
            EXPECT_EQ(r.SoupKlic, NeznamePoradi);
        }
    }
    const int zebr = addLadder(liga);
    const int s1 = addLadderSnapshot(zebr, day(2024, 1, 1));
    addLadderRank(s1, hrac, 7);
    addLadderRank(s1, x, 30);
    const int s2 = addLadderSnapshot(zebr, day(2024, 4, 11));
    addLadderRank(s2, hrac, 5);
    addLadderRank(s2, y, 3);
    const std::vector<TZapasHrace> v = radky(obdobi(1));
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1].TNas, QStringLiteral("7"));   // his rank at the first match of the tournament
    EXPECT_EQ(v[1].TSoup, QStringLiteral("30"));
    // The snapshot of 11 April has him at 5, but this match of 12 April belongs to the same
    // tournament as m1, so the 7 stays. The opponent's 3 does come from the newer snapshot.
    EXPECT_EQ(v[2].TNas, QStringLiteral("7"));
    EXPECT_EQ(v[2].TSoup, QStringLiteral("3"));  // the opponent's rank at the match's own date
    EXPECT_EQ(v[0].TSoup, QStringLiteral("?"));  // z has no rank
}

TEST_F(PrehledHraceTest, SurfaceFilterWithQuestionMarkForNoSurface)
{
    TObdobiHrace o = obdobi();
    o.VsechnyPovrchy = false;
    // The set holds the surfaces to keep, with 0 for a tournament that has none. It takes effect
    // once VsechnyPovrchy is false.
    o.Povrchy = {0};  // clay unticked
    std::vector<TZapasHrace> v = radky(o);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].KodZapasu, m3);
    o.Povrchy = {antuka};  // "?" unticked
    v = radky(o);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].KodZapasu, m1);
}

TEST_F(PrehledHraceTest, UnknownPlayerGivesNoRows)
{
    TObdobiHrace o = obdobi();
    o.Kod = 99999;
    EXPECT_TRUE(radky(o).empty());
}

TEST_F(PrehledHraceTest, TournamentsOneRowPerRunWithSurfaceCounts)
{
    const std::vector<TZapasHrace> v = radky(obdobi());
    // The rows go in by date, as radky returns them, so the two Monte Carlo matches stand next to
    // each other and form one run.
    const TTurnajeHrace t = TurnajeHrace(session(), v);
    ASSERT_EQ(t.Radky.size(), 2u);
    EXPECT_EQ(t.Radky[0].KodZapasu, m3);
    EXPECT_EQ(t.Radky[1].KodZapasu, m2);  // the last match of the run
    // A surface counts once for a tournament, not for each match, and Doha adds nothing because it
    // has no surface.
    EXPECT_EQ(t.Povrchy, QStringList{QStringLiteral("Antuka: 1")});
}

// A row of the round statistics: round text, tournament, sets of the player and the opponent.
TZapasHrace radekKola(const char* kolo, const char* turnaj, int sety, int soupere)
{
    TZapasHrace r;
    r.TKolo = QString::fromUtf8(kolo);
    r.TTurnaj = QString::fromLatin1(turnaj);
    r.Sety = sety;
    r.SetySoupere = soupere;
    // A negative sety makes a row for a match that was not played; equal set counts leave Vyhra
    // false.
    r.Odehrano = sety >= 0;
    r.Vyhra = sety > soupere;
    return r;
}

TEST(StatistikaKolTest, RoundsExitsPercentagesAndPie)
{
    // T1 ends with a loss in "Osm" and T2 with a loss in the second round, so there are two exits
    // to spread over the rounds.
    const std::vector<TZapasHrace> v = {radekKola("1", "T1", 2, 0), radekKola("2", "T1", 2, 1),
                                        radekKola("3", "T1", 2, 0), radekKola("Osm", "T1", 0, 2),
                                        radekKola("1", "T2", 2, 0), radekKola("2", "T2", 1, 2)};
    const TStatistikaKol s = StatistikaKol(v);
    // A percentage is the exits in a round out of the tournaments that got that far. Both reached
    // the second round and one ended there, which is 50%; only T1 reached the third and went on,
    // which is 0%. Rounds from the quarter-final on were not reached and show no percentage.
    EXPECT_EQ(s.Radky, (QStringList{QStringLiteral("výher : 4"), QStringLiteral("proher : 2"),
                                     QStringLiteral("Vítěz : 0"), QStringLiteral("Finále : 0"),
                                     QStringLiteral("1/2 : 0"), QStringLiteral("1/4 : 0"),
                                     QStringLiteral("1/8 : 1 (100%)"), QStringLiteral("3.kolo: 0 (0%)"),
                                     QStringLiteral("2.kolo: 1 (50%)"), QStringLiteral("1.kolo: 0 (0%)")}));
    // The pie shares out the exits by round, starting with the first round at index 0. Each of the
    // two exits is half: index 1 is the second round and index 3 the 1/8 round.
    EXPECT_EQ(s.Kolac, (std::array<int, 8>{0, 50, 0, 50, 0, 0, 0, 0}));
}

TEST(StatistikaKolTest, FinalsSemifinalsAndNoMatches)
{
    struct Pripad {
        std::vector<TZapasHrace> rows;
        int vitez, finale, semi;
    };
    const Pripad pripady[] = {
        {{radekKola("Sem", "A", 2, 0), radekKola("Fin", "A", 2, 1)}, 1, 0, 0},
        {{radekKola("Sem", "A", 2, 0), radekKola("Fin", "A", 0, 2)}, 0, 1, 0},
        {{radekKola("Sem", "A", 2, 0)}, 0, 0, 1},  // a won semi-final as the last match is an exit
        {{radekKola("Sem", "A", 0, 2)}, 0, 0, 1},
    };
    for (const Pripad& p : pripady) {
        const TStatistikaKol s = StatistikaKol(p.rows);
        EXPECT_EQ(s.Vitez, p.vitez);
        EXPECT_EQ(s.Finale, p.finale);
        // Index 5 of Vypadl is the semi-final. A lost final is counted in Finale and adds nothing
        // here.
        EXPECT_EQ(s.Vypadl[5], p.semi);
    }
    const TStatistikaKol prazdna = StatistikaKol({});
    EXPECT_EQ(prazdna.Radky.size(), 10);
    EXPECT_EQ(prazdna.Radky[2], QStringLiteral("Vítěz : 0"));
    // The ten lines are there even without matches, but with nothing to divide by the percentage
    // is left out.
    EXPECT_EQ(prazdna.Radky[9], QStringLiteral("1.kolo: 0"));
    EXPECT_EQ(prazdna.Kolac, (std::array<int, 8>{}));
}

TEST(DotaceGrafTest, ClassesCountTournamentsAndMatches)
{
    std::vector<TZapasHrace> v;
    auto r = [&](const char* t, int dotace) {
        TZapasHrace z;
        z.TTurnaj = QString::fromLatin1(t);
        z.Dotace = dotace;
        v.push_back(z);
    };
    // A has three matches but is one tournament. With D it makes 2 tournaments and 4 matches in
    // the lowest class, B with 100 falls into the second, and C without prize money is in none.
    r("A", 40), r("A", 40), r("A", 40), r("B", 100), r("C", 0), r("D", 30);
    // The numbers are the upper limits of the five classes. Each class begins one above the limit
    // before it, so the last one runs from 1201 to 10000.
    const TDotaceGraf g = DotaceGraf(v, {50, 150, 500, 1200, 10000});
    EXPECT_EQ(g.PTurnaju, (std::array<int, 5>{2, 1, 0, 0, 0}));
    EXPECT_EQ(g.PZapasu, (std::array<int, 5>{4, 1, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(g.Hodnoty[0], 2.0);
    EXPECT_EQ(g.Popisky, (QStringList{QStringLiteral("(2 t.)"), QStringLiteral("(1 t.)"), QString(), QString(),
                                       QString()}));
    EXPECT_EQ(g.Osa[0], QStringLiteral("$1 - 50"));
    EXPECT_EQ(g.Osa[4], QStringLiteral("$1201 - 10000"));
}

TEST(PorovnejRadkyTest, SeedsSortUnseededAsHundredAndUnknownAsHundredOne)
{
    TZapasHrace a, b, c;
    a.NasKlic = 3;
    b.NasKlic = 100;  // "(-)"
    c.NasKlic = 101;  // "(?)"
    // The third argument is the column to compare: 5 uses NasKlic and 1 uses KoloKlic. A negative
    // result puts the first row in front.
    EXPECT_LT(PorovnejRadky(a, b, 5, false, false), 0);
    EXPECT_LT(PorovnejRadky(b, c, 5, false, false), 0);
    a.KoloKlic = 1;
    b.KoloKlic = 199;  // the final
    EXPECT_LT(PorovnejRadky(a, b, 1, false, false), 0);
    a.Dotace = 1000;
    b.Dotace = 200;
    EXPECT_GT(PorovnejRadky(a, b, 7, true, false), 0);  // the prize column of the tournaments grid
}

}  // namespace
