// Per-match accounting: results, extra time, points by the scheme, goals limit, 3:2 counters,
// the two-legged bonus, forced places and the limits of the walk.
#include "domain/standings/StandingsFixture.h"

#include "store/Changes.h"

namespace {

constexpr int Scheme107 = 107;  // win 3, after extra time 2, on penalties 2, draw 1
// A bit above every bit of the scheme numbers used here, joined with |: 67 | Bonus is 8259, and
// the low bits still read as scheme 67.
constexpr int Bonus = 1 << 13;

// The goals stay 0:0, so both teams get a draw in Remiz, yet the points follow the shoot-out: 2
// for the winner and 0 for the loser, who does not get the draw's 1 point.
TEST_F(StandingsTest, PenaltyWinWithLevelGoalsIsADrawWithPenaltyPoints)
{
    newSeason(Scheme107);
    const int a = team("A"), b = team("B");
    match(a, b, 1, 0, 0, 1, 18);  // away win on penalties
    compute();
    for (int t : {a, b}) {
        EXPECT_EQ(blok(t).Remiz, 1);
        EXPECT_EQ(blok(t).Zapasu, 1);
    }
    EXPECT_EQ(blok(a).Bodu, 0);
    EXPECT_EQ(blok(b).Bodu, 2);
    // The second argument picks the environment: 1 is the home block, 2 the away block, and
    // without it the overall block is read. A home match of A must show in both A's overall and
    // home blocks.
    EXPECT_EQ(blok(a, 1).Bodu, 0);
    EXPECT_EQ(blok(b, 2).Bodu, 2);
    // Level goals give 2 for both sides even though penalties decided the match. The away win in
    // the next test gives 3 for the home side and 1 for the visitors.
    EXPECT_EQ(v->VyslD, 2);
    EXPECT_EQ(v->VyslH, 2);
}

// ProdlouzeniJeRemiza moves the match between counters only. The points stay 0 and 2 in both
// modes, and so do the 3:2 counters, because the score is 2:3 either way.
TEST_F(StandingsTest, ExtraTimeWinCountsAsExtraTimeOrAsDraw)
{
    for (bool jakoRemiza : {false, true}) {
        SCOPED_TRACE(jakoRemiza);
        newSeason(Scheme107);
        seasonField("ProdlouzeniJeRemiza", jakoRemiza);
        const int a = team("A"), b = team("B");
        match(a, b, 1, 2, 3, 1, 10);  // away win after extra time
        compute();
        if (jakoRemiza) {
            EXPECT_EQ(blok(a).Remiz, 1);
            EXPECT_EQ(blok(b).Remiz, 1);
            EXPECT_EQ(blok(a).ProherPJakoRemiz, 1);
            EXPECT_EQ(blok(b).VyherPJakoRemiz, 1);
            // The extra-time counters must stay empty here, otherwise the match would be counted
            // twice: once as a draw and once as an extra-time result.
            EXPECT_EQ(blok(a).ProherP + blok(b).VyherP, 0);
        } else {
            EXPECT_EQ(blok(a).ProherP, 1);
            EXPECT_EQ(blok(b).VyherP, 1);
            EXPECT_EQ(blok(a, 1).ProherP, 1);
            EXPECT_EQ(blok(b, 2).VyherP, 1);
        }
        EXPECT_EQ(blok(a).Proher23, 1);
        EXPECT_EQ(blok(b).Vyher32, 1);
        EXPECT_EQ(blok(a).Bodu, 0);
        EXPECT_EQ(blok(b).Bodu, 2);
        EXPECT_EQ(v->VyslD, 3);
        EXPECT_EQ(v->VyslH, 1);
    }
}

// The limit compares the sum of both teams' goals. Each pair of cases brackets one limit: 2 and 3
// goals for sport 301, 5 and 6 for 302, then 6 and 7 for competition 33618, and 4 and 5 for 32765,
// which override the sport's limit.
TEST_F(StandingsTest, GoalsLimitBySportAndCompetition)
{
    struct Case {
        int sport, sout, gd, gh;
        bool under;
    } cases[] = {
        {301, 0, 1, 1, true}, {301, 0, 2, 1, false}, {302, 0, 3, 2, true},       {302, 0, 4, 2, false},
        {302, 33618, 4, 2, true}, {302, 33618, 5, 2, false}, {302, 32765, 3, 1, true}, {302, 32765, 3, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3:%4").arg(c.sport).arg(c.sout).arg(c.gd).arg(c.gh).toStdString());
        newSeason(67, 26, c.sport, c.sout);
        const int a = team("A"), b = team("B");
        match(a, b, 1, c.gd, c.gh);
        compute();
        // One side is checked for the matches under the limit and the other for those over it, so
        // a match put in the wrong counter fails in both kinds of case.
        EXPECT_EQ(blok(a).ZapasuPodLimit, c.under ? 1 : 0);
        EXPECT_EQ(blok(b, 2).ZapasuNadLimit, c.under ? 0 : 1);
    }
}

TEST_F(StandingsTest, PlayedMatchWithoutOutcomeCountsGoalsOnly)
{
    newSeason(67);
    const int a = team("A"), b = team("B");
    const int m = match(a, b, 1, 2, 0);
    // An outcome byte that says draw while the goals differ: "nothing" case.
    setMatch(m, "Vysledek", ByteVariant(4));
    // The score becomes 2:1 while the outcome still says draw. The match and its goals are
    // counted, but no win, draw, loss or point may be derived from the contradiction.
    setMatch(m, "GoluHoste", 1);
    compute();
    EXPECT_EQ(blok(a).Zapasu, 1);
    EXPECT_EQ(blok(a).Dali, 2);
    EXPECT_EQ(blok(a).Vyher + blok(a).Remiz + blok(a).Proher, 0);
    EXPECT_EQ(blok(a).Bodu, 0);
}

TEST_F(StandingsTest, TwoLeggedBonusGoesToTheAggregateWinner)
{
    // Y's goals are the second number of the first leg and the first of the second leg. In the
    // first case X has 3 + 0 and Y 1 + 2, level at 3:3, and Y's one away goal against none
    // decides.
    struct Case {
        int first[2], second[2];  // X-Y, then Y-X
        int bonusX, bonusY;
    } cases[] = {
        {{3, 1}, {2, 0}, 0, 2},  // 3:3, Y scored away
        {{0, 2}, {1, 1}, 0, 2},  // 1:3
        {{2, 1}, {2, 1}, 0, 0},  // level, level away goals
        {{1, 0}, {2, 1}, 2, 0},  // 2:2, X scored away
    };
    for (const Case& c : cases) {
        newSeason(67 | Bonus);
        const int x = team("X"), y = team("Y");
        match(x, y, 1, c.first[0], c.first[1]);
        match(y, x, 8, c.second[0], c.second[1]);
        compute();
        int16_t plain[2] = {};
        TBodySouteze body;
        // Unpacked from 67 without the bonus bit, so the sums in plain hold match points alone and
        // the bonus can be added as a separate term.
        RozbalBody(67, 301, body);
        // Outcome codes seen from the home side: 1 home win, 2 away win, 4 draw.
        TDBVysledek r1 = UnpackResult(c.first[0] > c.first[1] ? 1 : c.first[0] < c.first[1] ? 2 : 4);
        TDBVysledek r2 = UnpackResult(c.second[0] > c.second[1] ? 1 : c.second[0] < c.second[1] ? 2 : 4);
        PrictiBodyDomacim(plain[0], r1, body, c.first[0], c.first[1]);
        // X is the visitor in the second leg, so its points come from the away function with the
        // same r2. Y is handled the other way round below.
        PrictiBodyHostum(plain[0], r2, body, c.second[0], c.second[1]);
        PrictiBodyHostum(plain[1], r1, body, c.first[0], c.first[1]);
        PrictiBodyDomacim(plain[1], r2, body, c.second[0], c.second[1]);
        EXPECT_EQ(blok(x).Bodu, plain[0] + c.bonusX);
        EXPECT_EQ(blok(y).Bodu, plain[1] + c.bonusY);
    }
}

TEST_F(StandingsTest, OneDayDateLimitCountsThatDayOnly)
{
    newSeason(67);
    const int a = team("A"), b = team("B");
    match(a, b, 1, 1, 0);
    match(b, a, 2, 3, 0);
    match(a, b, 3, 2, 2);
    tymy.NactiTymy(s);
    // Both ends name the same day and both are included, so only the second match, B against A
    // 3:0, falls inside.
    TOmezDatum den{true, static_cast<int>(dnes) - 98, static_cast<int>(dnes) - 98};
    TPredejGraf g;
    v->SpocitejTabulku(-2, tymy, s, false, false, false, den, TOmezKolo{}, g, false, false, false, 0, 0);
    EXPECT_EQ(blok(a).Zapasu, 1);
    EXPECT_EQ(blok(b).Vyher, 1);
    EXPECT_EQ(blok(b).Dali, 3);
    // A range with no matches must leave zeros, which also shows that each walk starts from
    // cleared blocks and does not add to the previous one.
    TOmezDatum pozde{true, static_cast<int>(dnes) + 5, static_cast<int>(dnes) + 9};
    v->SpocitejTabulku(-2, tymy, s, false, false, false, pozde, TOmezKolo{}, g, false, false, false, 0, 0);
    EXPECT_EQ(blok(a).Zapasu + blok(b).Zapasu, 0);
}

TEST_F(StandingsTest, RunsSaturateAtTheirByte)
{
    StatistikaProstredi b;
    // One below the top of a byte: the first win reaches 255 and the second must stay there, not
    // wrap to 0.
    b.SerieVyher = 254;
    TVypocetTabulky::RunsAfterWin(b, 1, 0);
    TVypocetTabulky::RunsAfterWin(b, 1, 0);
    EXPECT_EQ(b.SerieVyher, 255);
    EXPECT_EQ(b.MaxSerieVyher, 255);
    EXPECT_EQ(b.SerieNedostali, 2);
    // A 0:2 loss ends the winning and the clean-sheet runs, while the maximum keeps the 2 matches
    // without a conceded goal.
    TVypocetTabulky::RunsAfterLoss(b, 0, 2);
    EXPECT_EQ(b.SerieVyher, 0);
    EXPECT_EQ(b.SerieProher, 1);
    EXPECT_EQ(b.MaxSerieNedostali, 2);
    EXPECT_EQ(b.SerieNedostali, 0);
}

TEST_F(StandingsTest, BrokenTeamStopsWithTheMessageAndWritesNothing)
{
    newSeason(67);
    const int a = team("A"), b = team("B");
    match(a, b, 1, 1, 0, 1);
    match(b, a, 9, 1, 0, 2);
    const int cizi = addTeam(QStringLiteral("Cizí"));  // no row among the season's teams
    match(a, cizi, 15, 2, 0, 3);
    tymy.NactiTymy(s);
    QStringList zpravy;
    QObject::connect(&session().Changed, &Changes::problemFound, [&](const QString& t, int) { zpravy << t; });
    TPredejGraf g;
    v->SpocitejTabulku(-2, tymy, s, false, false, false, {}, {}, g, true, false, false, 0, 0);
    // Comparing the whole list also proves that the message is sent exactly once.
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Je porušen soubor s týmy nebo zápasy soutěže. Spusťte kontrolu integrity.")});
    EXPECT_TRUE(v->Preruseno);
    EXPECT_EQ(count(QStringLiteral("SeznTab")), 0);
    EXPECT_EQ(count(QStringLiteral("TabDat")), 0);
}

TEST_F(StandingsTest, UnknownSeasonComputesNothing)
{
    newSeason(67);
    const int a = team("A"), b = team("B");
    match(a, b, 1, 1, 0);
    compute();
    // The counter must not move for an unknown season, and A's win from the earlier computation
    // must survive the call.
    const int before = v->Vypoctu;
    v->SpoctiCelouSezonu(tymy, s + 100);
    EXPECT_EQ(v->Vypoctu, before);
    EXPECT_EQ(blok(a).Vyher, 1);
}

}  // namespace
