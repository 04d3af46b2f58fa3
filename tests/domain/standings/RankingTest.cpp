// Ranking: tie-break orders, head-to-head mini tables, forced places and sorting by a column.
#include "domain/standings/StandingsFixture.h"

namespace {

TEST(Ranking, TieRunsCloseWhenTheKeysChange)
{
    auto rows = [](std::initializer_list<std::vector<long long>> keys) {
        std::vector<PomRadek> r;
        for (const auto& k : keys)
            r.push_back(PomRadek{0, {}, k});
        return r;
    };
    // A row's value is the number of rows from the start of its tie run to the end of the table.
    // The first run starts at the top and gets 4; the second has two rows above it and gets 4 - 2
    // = 2.
    EXPECT_EQ(HodnotyVzajemnych(rows({{5, 1}, {5, 1}, {2, 0}, {2, 0}})), (std::vector<int>{4, 4, 2, 2}));
    EXPECT_EQ(HodnotyVzajemnych(rows({{3}, {2}, {2}, {1}})), (std::vector<int>{4, 3, 3, 1}));
    EXPECT_EQ(HodnotyVzajemnych(rows({{3}, {3}, {3}})), (std::vector<int>{3, 3, 3}));
}

TEST(Ranking, DescendingReversesEveryKeyAndTiesKeepTheirOrder)
{
    std::vector<PomRadek> r{{1, {}, {2, 5}}, {2, {}, {2, 7}}, {3, {}, {1, 0}}, {4, {}, {2, 5}}};
    SeradRadky(r, false, true);
    EXPECT_EQ((std::vector<int>{r[0].Kod, r[1].Kod, r[2].Kod, r[3].Kod}), (std::vector<int>{2, 1, 4, 3}));
    SeradRadky(r, false, false);
    // Rows 1 and 4 have equal keys and stay in that order in both directions, so the ascending
    // result is not the descending one read backwards.
    EXPECT_EQ((std::vector<int>{r[0].Kod, r[1].Kod, r[2].Kod, r[3].Kod}), (std::vector<int>{3, 1, 4, 2}));
}

class RankingTest : public StandingsTest {
protected:
    // A, B and C beat each other in a circle and all beat D.
    void circle(int hodnoceni)
    {
        // A, B and C each end with two wins and a defeat, so points cannot separate them. Over all
        // matches the goals are A 3:1, B 8:3 and C 5:3.
        newSeason(67, hodnoceni);
        a = team("A");
        b = team("B");
        c = team("C");
        d = team("D");
        match(a, b, 1, 2, 0);
        match(b, c, 2, 3, 1);
        match(c, a, 3, 1, 0);
        match(a, d, 4, 1, 0);
        match(b, d, 5, 5, 0);
        match(c, d, 6, 3, 0);
        compute();
        rank(hodnoceni);
    }
    int a = 0, b = 0, c = 0, d = 0;
};

TEST_F(RankingTest, GoalDifferenceThenGoals)
{
    circle(26);
    // B leads with +5. A and C both have +2, so goals scored decide, 5 for C against 3 for A.
    EXPECT_EQ(order(), (QStringList{"B", "C", "A", "D"}));
}

TEST_F(RankingTest, HeadToHeadFirst)
{
    circle(209);
    // Without the matches against D the goals are A 2:1, B 3:3 and C 2:3, so the differences +1, 0
    // and -1 turn the order round.
    EXPECT_EQ(order(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_GT(tymy.VratInfoOTymuPodleKodu(a)->PomVzajemne, tymy.VratInfoOTymuPodleKodu(b)->PomVzajemne);
    EXPECT_GT(tymy.VratInfoOTymuPodleKodu(b)->PomVzajemne, tymy.VratInfoOTymuPodleKodu(c)->PomVzajemne);
}

TEST_F(RankingTest, NoOrderStoredMeansGoalDifference)
{
    newSeason(67, 0);
    const int x = team("X"), y = team("Y"), z = team("Z");
    match(x, z, 1, 1, 0);
    match(y, z, 2, 4, 0);
    compute();
    rank(0);
    // X and Y have one win each, and the 4:0 beats the 1:0. An order by name or by creation would
    // put X first.
    EXPECT_EQ(order(), (QStringList{"Y", "X", "Z"}));
}

TEST_F(RankingTest, PlacementMatchForcesItsPlaces)
{
    newSeason(67);
    std::vector<int> t;
    for (int i = 1; i <= 8; ++i)
        t.push_back(team(QStringLiteral("P%1").arg(i)));
    // P7 and P8 lead on points but play for fifth place.
    match(t[6], t[0], 1, 3, 0);
    match(t[7], t[1], 1, 2, 0);
    match(t[2], t[3], 1, 1, 0);
    const int misto = match(t[6], t[7], 9, 0, 1, -5);
    setMatch(misto, "PlayOff", true);
    // The 5 is the better of the two places at stake: the winner takes 5 and the loser 6.
    setMatch(misto, "Koment", WriteMatchBlob(TVyslTenis{}, QString(), 5));
    tymy.NactiTymy(s);
    TPredejGraf g;
    v->SpocitejTabulku(-2, tymy, s, false, false, true, {}, {}, g, false, false, false, 0, 0);
    rank(26);
    EXPECT_EQ(blok(t[7]).Poradi, 5);  // the winner
    EXPECT_EQ(blok(t[6]).Poradi, 6);
    QList<int> mista;
    for (int k : t)
        mista << blok(k).Poradi;
    // Forced places must leave neither gaps nor duplicates, so the other teams fill 1 to 4, 7 and
    // 8. P3 comes first as the one winner left among them.
    std::sort(mista.begin(), mista.end());
    EXPECT_EQ(mista, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(blok(t[2]).Poradi, 1);
}

TEST_F(RankingTest, DrawnFinalTakesItsWinnerFromTheShootOut)
{
    newSeason(67);
    const int x = team("X"), y = team("Y");
    const int finale = match(x, y, 1, 1, 1, -1);
    setMatch(finale, "PlayOff", true);
    tymy.NactiTymy(s);
    TPredejGraf g;
    v->SpocitejTabulku(-2, tymy, s, false, false, true, {}, {}, g, false, false, false, 0, 0);
    EXPECT_EQ(tymy.VratInfoOTymuPodleKodu(x)->Statistika->VynutPoradi, 0);  // nothing decides it
    // The match itself stays 1:1. This row holds the shoot-out, 4:5, which makes the guest Y the
    // winner. The same team list is computed again, so the zeros from the first run have to be
    // replaced.
    put(db(), "ROZSIR", {{"Zapas", finale}, {"Kod", QStringLiteral("6")}, {"Prvni", 4}, {"Druha", 5}});
    v->SpocitejTabulku(-2, tymy, s, false, false, true, {}, {}, g, false, false, false, 0, 0);
    EXPECT_EQ(tymy.VratInfoOTymuPodleKodu(y)->Statistika->VynutPoradi, 1);
    EXPECT_EQ(tymy.VratInfoOTymuPodleKodu(x)->Statistika->VynutPoradi, 2);
}

TEST_F(RankingTest, SortingByGoalsConcededReversesTheTieBreaks)
{
    newSeason(67);
    const int a1 = team("A"), b1 = team("B"), e = team("E"), f = team("F");
    match(a1, b1, 1, 2, 1);  // A: 1 conceded, +1
    match(e, f, 1, 3, 1);    // E: 1 conceded, +2
    compute();
    v->Kontext.Setrizeno = QStringLiteral("Dost");
    TCoRozhoduje co;
    RozbalRozhoduje(26, co);
    v->SeradTabulku(tymy, co, false, true);
    QStringList r;
    for (const PomRadek& p : v->PomGrid)
        r << names[p.Kod];
    // A and E have both conceded one goal. Normally E would lead with +2, but in this direction
    // the tie-break is reversed too, so A with +1 comes first. B with 2 conceded and F with 3
    // follow.
    EXPECT_EQ(r, (QStringList{"A", "E", "B", "F"}));
}

}  // namespace
