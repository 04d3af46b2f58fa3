// Tennis methods of the data module: the tip, form, mutual balance, specialists and extra results.
#include "store/ResultsFixture.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/PovrchoviHraci.h"

namespace {

// Prepares a league with one season on clay (surface 2) and one on hard courts (surface 4), three
// players without any matches, and fixed tip parameters, so that scores do not depend on defaults.
// Each test adds its own matches and then asks the data module.
class TennisTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        liga = addLeague(QStringLiteral("ATP"), 303);
        clay = season(2);
        hard = season(4);
        a = addTeam(QStringLiteral("Alfa"));
        b = addTeam(QStringLiteral("Beta"));
        c = addTeam(QStringLiteral("Gama"));
        data->ParTenisu = TParTenisu{0.3, 0.2, 0.1, 0.1, 3, 1, 5};
    }
    // The surface is written in a second step after the season row exists. A league of 0 stands
    // for the fixture's own league.
    int season(int povrch, int league = 0)
    {
        const int s = addSeason(303, QStringLiteral("Turnaj"), 2024, league ? league : liga);
        setFields(db(), "Souteze", "Kod souteze", s, {{"KPovrch", povrch}});
        return s;
    }
    // A played match won by `winner` (stored at home, as tennis matches are).
    int won(int s, int winner, int loser, double datum)
    {
        // The 2:0 score alone does not carry the outcome; queries for wins need Vysledek, so it is
        // set here as well. To record a loss for a player, pass that player as the loser.
        const int m = addMatch(s, winner, loser, datum, 2, 0);
        setFields(db(), "Zapasy", "KodZapasu", m, {{"Vysledek", ByteVariant(1)}});
        return m;
    }
    int liga = 0, clay = 0, hard = 0, a = 0, b = 0, c = 0;
};

}  // namespace

TEST_F(TennisTest, NoMatchesAndNoLadderGiveNoTip)
{
    // 9 is used as a marker value. Two known players without data get TipNone written over it,
    // whereas an unknown player leaves the variable untouched, so callers must initialise it.
    uint8_t tip = 9;
    EXPECT_EQ(data->TipniTenis(liga, 0, a, b, day(2024, 6, 1), 2, tip), 0);
    EXPECT_EQ(tip, TipNone);
    tip = 9;
    EXPECT_EQ(data->TipniTenis(liga, 0, a, 9999, day(2024, 6, 1), 2, tip), 0);  // unknown player
    EXPECT_EQ(tip, 9);
}

TEST_F(TennisTest, LadderPlacesDecideAndSwappingMirrors)
{
    // The snapshot is dated before the match, and no matches are stored, so the ladder places are
    // the only thing that can move the score.
    const int snimek = addLadderSnapshot(addLadder(liga), day(2024, 1, 1));
    addLadderRank(snimek, a, 10);
    addLadderRank(snimek, b, 30);
    addLadderRank(snimek, c, 30);
    uint8_t tip = 0;
    data->ParTenisu.T1 = 4;
    EXPECT_EQ(data->TipniTenis(liga, 0, a, b, day(2024, 6, 1), 2, tip), 5);  // R = 105
    EXPECT_EQ(tip, Tip1);
    EXPECT_EQ(data->TipniTenis(liga, 0, b, a, day(2024, 6, 1), 2, tip), -5);
    EXPECT_EQ(tip, Tip2);
    // The score has to be above T1, not equal to it: 5 against 4 gives a tip, 5 against 5 gives
    // none, though the score itself is still returned.
    data->ParTenisu.T1 = 5;
    EXPECT_EQ(data->TipniTenis(liga, 0, a, b, day(2024, 6, 1), 2, tip), 5);
    EXPECT_EQ(tip, TipNone);
}

TEST_F(TennisTest, FormWindowAndTheTippedMatch)
{
    // The matches sit on both sides of each limit: 200 days back is too old and 199 is still in,
    // while the match day itself and later days are left out.
    const double d = day(2024, 6, 1);
    won(clay, a, c, d - 200);          // outside
    won(hard, a, c, d - 199);          // inside, not recent
    won(clay, c, a, d - 30);           // a lost on clay, recent
    won(clay, a, b, d - 10);           // recent win on clay
    const int tipped = won(clay, a, b, d - 5);
    won(clay, a, b, d);                // on the day: never counts
    won(clay, a, b, d + 3);
    TUspPovrch u;
    data->VratProcHrace(a, tipped, d, 2, u);
    // Index 0 covers the whole window and index 1 the recent part; the Z fields count matches and
    // the others wins. Without the tipped match, three remain (199, 30 and 10 days back) with two
    // wins. Two of them are recent, with one win, and the same two were on clay.
    EXPECT_EQ((std::vector<int>{u.ZCelkem[0], u.Celkem[0], u.ZCelkem[1], u.Celkem[1]}), (std::vector<int>{3, 2, 2, 1}));
    EXPECT_EQ((std::vector<int>{u.ZPovrch[0], u.Povrch[0], u.ZPovrch[1], u.Povrch[1]}), (std::vector<int>{2, 1, 2, 1}));
    // With 0 as the match code nothing is left out, so the match five days back joins in and makes
    // four.
    data->VratProcHrace(a, 0, d, 2, u);
    EXPECT_EQ(u.ZCelkem[0], 4);

    TBilS bil;
    // Dom and Hos follow the order of the arguments, so with b first the wins of a appear under
    // Hos. The matches 10 days back and on the day count, the tipped one does not, and the one
    // three days later is too late.
    data->VratBilSpolu(b, a, tipped, d, 2, bil);
    EXPECT_EQ(bil.Dom, 0);
    EXPECT_EQ(bil.Hos, 2);  // the match on the day itself counts here
    EXPECT_EQ(bil.Povrch[1], 2);
    // The later date lets in all four mutual matches, but none was on surface 4, so the surface
    // count stays 0.
    data->VratBilSpolu(a, b, 0, d + 10, 4, bil);
    EXPECT_EQ(bil.Dom, 4);
    EXPECT_EQ(bil.Povrch[0], 0);
}

TEST_F(TennisTest, FormAndMutualMatchesMoveTheScore)
{
    const double d = day(2024, 6, 1);
    // Player a beats c and c beats b, so one has only wins and the other only losses, while the
    // single mutual match also favours a. No ladder exists here, so form and mutual results alone
    // make the score.
    for (int i = 1; i <= 4; ++i) {
        won(clay, a, c, d - 10 * i);
        won(clay, c, b, d - 10 * i - 1);
    }
    won(clay, a, b, d - 100);
    uint8_t tip = 0;
    const int score = data->TipniTenis(liga, 0, a, b, d, 2, tip);
    EXPECT_GT(score, 5);
    EXPECT_EQ(tip, Tip1);
    // Swapping the players must give exactly the negated score, not just the opposite tip.
    EXPECT_EQ(data->TipniTenis(liga, 0, b, a, d, 2, tip), -score);
    EXPECT_EQ(tip, Tip2);
}

TEST_F(TennisTest, SpecialistsAreClassifiedAndCounted)
{
    // Two seasons belong to the leagues that are evaluated, and the grass season stays in the
    // fixture's own league.
    const int clay2724 = season(2, 2724);
    const int hard2725 = season(4, 2725);
    const int grassElsewhere = season(3);
    // a: clay 3, hard 1 -> x = 3; b: clay 1, hard 1 -> 1; c: hard 2 -> 0.
    for (int i = 0; i < 3; ++i)
        won(clay2724, a, c, day(2024, 3, 1 + i));
    won(hard2725, a, c, day(2024, 4, 1));
    won(clay2724, b, c, day(2024, 4, 2));
    won(hard2725, b, a, day(2024, 4, 3));
    won(hard2725, c, b, day(2024, 4, 4));
    won(hard2725, c, b, day(2024, 4, 5));
    // This win must not count, as its league is not asked for. Otherwise b would have 1 clay win
    // against 2 others, a ratio of 0.5, and would turn from U into R.
    won(grassElsewhere, b, a, day(2024, 4, 6));
    // Fixtures not played yet have no winner: a's clay ratio stays 3, d is met nowhere.
    const int d = addTeam(QStringLiteral("Delta"));
    // If these fixtures counted as home wins, a would have 3 clay wins against 5 others, a ratio
    // of 0.6, and would end up as U.
    for (int i = 0; i < 4; ++i)
        addMatch(hard2725, a, d, day(2024, 5, 1 + i));
    Ses().Settings.SpecKoefRychly = 0.5;
    Ses().Settings.SpecKoefAntuka = 2;
    // This call both returns the summary and fills the counters and the per-player letters that
    // the checks below read, so it has to come first.
    EXPECT_EQ(data->Specialiste({2724, 2725}),
              QStringLiteral("Bylo nalezeno: 1 \"univerzálů\",\r1 antukových specialistů a\r1 specialistů na tvrdé povrchy."));
    EXPECT_EQ(data->SpecA, 1);
    EXPECT_EQ(data->SpecU, 1);
    EXPECT_EQ(data->SpecR, 1);
    EXPECT_EQ(data->VratSpecialistu(a), QStringLiteral("A"));
    EXPECT_EQ(data->VratSpecialistu(b), QStringLiteral("U"));
    EXPECT_EQ(data->VratSpecialistu(c), QStringLiteral("R"));
    EXPECT_EQ(data->VratSpecialistu(9999), QString());
    EXPECT_EQ(data->VratSpecialistu(d), QString());
    const int pair = 5000;
    put(db(), "Ctyrhry", {{"KodDvojky", pair}, {"Prvni", a}, {"Druhy", c}});
    // The letters of a pair are joined in the order Prvni, Druhy. A pair that has no row gives an
    // empty text.
    EXPECT_EQ(data->CTSpec(pair), QStringLiteral("AR"));
    EXPECT_EQ(data->CTSpec(pair + 1), QString());
}

TEST_F(TennisTest, SpecialistLetters)
{
    EXPECT_EQ(data->VratSpec(2, true, true), QStringLiteral(" (A)"));
    EXPECT_EQ(data->VratSpec(4, false, false), QStringLiteral("R"));
    // A code without a letter gives an empty text even when both flags are set, so no empty
    // brackets appear.
    EXPECT_EQ(data->VratSpec(5, true, true), QString());
    EXPECT_EQ(data->TXTTenSpec(99), QStringLiteral("U"));
}

TEST_F(TennisTest, ExtraResultsAndFirstSet)
{
    const int m = won(clay, a, b, day(2024, 6, 1));
    // The rows differ by their Kod: 5 is printed with P and 6 with N, while the row with Kod 1
    // must not appear in either text. VratVyslPenalt takes the row with Kod 6 only.
    put(db(), "ROZSIR", {{"Zapas", m}, {"Kod", QStringLiteral("5")}, {"Prvni", 3}, {"Druha", 2}});
    put(db(), "ROZSIR", {{"Zapas", m}, {"Kod", QStringLiteral("6")}, {"Prvni", 4}, {"Druha", 5}});
    put(db(), "ROZSIR", {{"Zapas", m}, {"Kod", QStringLiteral("1")}, {"Prvni", 9}, {"Druha", 9}});
    EXPECT_EQ(data->VratVyslPP(m), QStringLiteral("3:2P 4:5N"));
    EXPECT_EQ(data->VratVyslPenalt(m), QStringLiteral(" 4 : 5"));
    int pgd = 0, pgh = 0;
    data->VratPrvniSet(m, pgd, pgh);
    // -1 means that no set is recorded, which keeps it apart from a set with 0 games.
    EXPECT_EQ(pgd, -1);
    TVyslTenis v;
    // Pocet is both the next free index and the number of sets, so it is raised in the same step
    // that stores the value.
    v.Co[v.Pocet++] = 1;  // 6-4
    setFields(db(), "Zapasy", "KodZapasu", m, {{"Koment", WriteMatchBlob(v, QString(), 0)}});
    data->VratPrvniSet(m, pgd, pgh);
    EXPECT_EQ(pgd, 6);
    EXPECT_EQ(pgh, 4);
}

TEST(SpecialisteTest, VerdictOfTheRatio)
{
    // The ratio is clay wins divided by wins elsewhere, and a result equal to a threshold belongs
    // to the class below it: 40/20 is exactly 2.0 and stays universal, while 41/20 = 2.05 is
    // already clay.
    const TMezeSpecialisty meze{0.5, 2.0};
    struct Case {
        int antuka, jinde, vysledek;
    };
    const Case cases[] = {
        {10, 20, SpecRychly},     // 0.5, not above the lower threshold
        {40, 20, SpecUniverzal},  // 2.0, not above the upper one
        {41, 20, SpecAntuka},
        {0, 7, SpecRychly},
        {3, 0, SpecAntuka},       // clay wins only: 99
        {0, 0, SpecUniverzal},    // no wins: 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(KlasifikujSpecialistu(c.antuka, c.jinde, meze), c.vysledek) << c.antuka << "/" << c.jinde;
    // With default limits 0.66 is still in the fast class and 1.33 still universal, so the
    // defaults are at least 0.66 and 1.33.
    EXPECT_EQ(KlasifikujSpecialistu(66, 100, {}), SpecRychly);
    EXPECT_EQ(KlasifikujSpecialistu(133, 100, {}), SpecUniverzal);
}
