// Strength shares, the tip decision and its hit, percentages and the prediction of one match.
#include "domain/standings/StandingsFixture.h"
#include "store/Session.h"

namespace {

TNastaveniTipu defaults(int kolBezRozdilu)
{
    TNastaveniTipu n;
    n.KolBezRozdilu = kolBezRozdilu;
    return n;
}

TEST(Strengths, SharesAreTruncatedFromLongDoubleProducts)
{
    const TNastaveniTipu n = defaults(0);
    // 1:0 with home and away tables apart: class D both ways.
    TPodily p = PodilySily(n, true, 1, 1, 1);
    // A strength of 0 stands for 200 points, of which each side gives up a share. The double
    // nearest to 0.09 lies just below it, so the long double product is 17.99... and truncates to
    // 17, giving 26 - 17 = 9. Rounded to double it would become 18. The test therefore needs a
    // long double wider than double.
    EXPECT_EQ(PodilZeSily(0, p.HosteCelkem) - PodilZeSily(0, p.DomaciCelkem), 9);
    EXPECT_EQ(PodilZeSily(0, p.HosteProstredi) - PodilZeSily(0, p.DomaciProstredi), 9);
    // 0:0 costs the home team: 200 x 0.10 - 200 x 0.12 truncates to 20 - 23.
    p = PodilySily(n, true, 0, 1, 1);
    EXPECT_EQ(PodilZeSily(0, p.HosteCelkem) - PodilZeSily(0, p.DomaciCelkem), -3);
    // Double products would give 8 and -4.
    EXPECT_EQ(static_cast<int>(200 * 0.13) - static_cast<int>(200 * 0.09), 8);
}

TEST(Strengths, EarlySeasonHomeWinsUseClassC)
{
    const TNastaveniTipu n = defaults(3);
    // One side at 3 is enough for class C even though the other is at 8, and the goal difference
    // then plays no part. Below, with both at 4, a difference of 5 gets class A again.
    for (int d : {1, 2, 5}) {
        const TPodily p = PodilySily(n, true, d, 3, 8);
        EXPECT_DOUBLE_EQ(p.HosteCelkem, n.Pr.C.Dom);
        EXPECT_DOUBLE_EQ(p.DomaciCelkem, n.Pr.C.Hos);
    }
    const TPodily later = PodilySily(n, true, 5, 4, 4);
    EXPECT_DOUBLE_EQ(later.HosteCelkem, n.Pr.A.Dom);
}

TEST(Tips, DecisionByPredictionValue)
{
    const TNastaveniTipu n;
    struct Case {
        int m;
        bool sure, dvoj, jenDvoj, tip0Setting, seasonTip0;
        int tip;
    } cases[] = {
        {25, true, false, false, false, true, Tip1},   {25, true, true, false, false, true, Tip10},
        {45, true, true, false, false, true, Tip1},    {-44, true, true, false, false, true, Tip02},
        {-46, true, true, false, false, true, Tip2},   {-46, true, false, true, false, true, Tip02},
        {45, true, false, true, false, true, Tip10},   {25, false, false, false, false, true, TipNone},
        {25, false, false, false, true, true, Tip1},   {5, false, false, false, true, true, Tip0},
        {5, false, false, false, true, false, TipNone}, {-25, false, true, false, true, true, Tip02},
    };
    // The cases sit around the thresholds. With double tips allowed, 25 gives "10" but 45 gives a
    // plain 1; on the other side -44 gives "02" and -46 gives 2. With Jiste false, 25 gives no tip
    // until NastaveniTip0 is on, and then 5 becomes a draw unless the season rules draws out.
    for (const Case& c : cases) {
        TVstupTipu v;
        v.m = c.m;
        v.Jiste = c.sure;
        v.DvojTipy = c.dvoj;
        v.JenDvojTipy = c.jenDvoj;
        v.NastaveniTip0 = c.tip0Setting;
        v.SezonaTip0 = c.seasonTip0;
        EXPECT_EQ(RozhodniTip(v, n), c.tip) << c.m << " " << c.sure << c.dvoj << c.jenDvoj << c.tip0Setting;
    }
    // A threshold of its own for "10": m above MezPro10.
    TNastaveniTipu vlastni;
    vlastni.MezTipu10 = 30;
    vlastni.MezTipu02 = -30;
    TVstupTipu v;
    v.m = 25;
    EXPECT_EQ(RozhodniTip(v, vlastni), TipNone);
    v.m = 31;
    EXPECT_EQ(RozhodniTip(v, vlastni), Tip1);
}

TEST(Tips, HitsAfterExtraTime)
{
    // A 1:2 reached in extra time was a draw in normal time. So 1 and 2 both miss, and the tips
    // that include a draw hit.
    EXPECT_FALSE(TipVyslo(Tip1, 1, 2, true));
    EXPECT_FALSE(TipVyslo(Tip2, 1, 2, true));
    for (int t : {Tip0, Tip10, Tip02})
        EXPECT_TRUE(TipVyslo(t, 1, 2, true)) << t;
    EXPECT_TRUE(TipVyslo(Tip2, 1, 2, false));
    EXPECT_FALSE(TipVyslo(Tip10, 1, 2, false));
}

TEST(Percentages, HalvesGoToEven)
{
    StatistikaProstredi b;
    b.Zapasu = 4;
    b.Vyher = 1;
    b.Remiz = 3;
    b.Bodu = 5;
    // One win and three draws in four matches are (1 + 3 / 2) / 4 = 62.5 %, and 5 points out of 4
    // x 2 are the same. The half goes to the even 62, where rounding up would give 63.
    EXPECT_EQ(UspesnostBloku(b, 3, false), 62);
    EXPECT_EQ(UspesnostBloku(b, 2, true), 62);
    // Zero points for a win would make the divisor zero; the result must be 0.
    EXPECT_EQ(UspesnostBloku(b, 0, true), 0);
    // 7 / 8 is 87.5 %, and here the even neighbour is the upper one, 88.
    EXPECT_EQ(ProcentoUspechu(7, 1), 88);
    EXPECT_EQ(ProcentoUspechu(5, 3), 62);
    EXPECT_EQ(ProcentoUspechu(0, 0), 0);
}

class PredictionTest : public StandingsTest {
protected:
    // A tip setting with the defaults and KolBezRozdilu 0, used by the season.
    void setting(int kolBezRozdilu)
    {
        // The class shares are stored as whole percents: DDomaci 13 is the 0.13 of the tests
        // above. The season is then pointed at this row by its Kod.
        const int kod = put(db(), "NastTip",
                            {{"Sport", 301}, {"KolBezRozdilu", kolBezRozdilu}, {"PodilDV", 50}, {"Mez", 20},
                             {"MezPro1", 40}, {"MezPro2", -45}, {"Korekce", 0}, {"Bilance", 5}, {"1Zapas", 5},
                             {"2Zapas", 4}, {"3Zapas", 3}, {"4Zapas", 2}, {"5Zapas", 1}, {"ADomaci", 16},
                             {"AHoste", 6}, {"AGolu", 4}, {"BDomaci", 15}, {"BHoste", 7}, {"BGolu", 3},
                             {"CDomaci", 14}, {"CHoste", 8}, {"CGolu", 2}, {"DDomaci", 13}, {"DHoste", 9},
                             {"DGolu", 1}, {"RDomaci", 10}, {"RHoste", 12}, {"VDomaci", 8}, {"VHoste", 14},
                             {"VGolu", -1}, {"XDomaci", 7}, {"XHoste", 15}, {"XGolu", -2}, {"YDomaci", 6},
                             {"YHoste", 16}, {"YGolu", -3}, {"ZDomaci", 5}, {"ZHoste", 17}, {"ZGolu", -4}},
                            "Kod");
        seasonField("Tipovani", kod);
    }
};

TEST_F(PredictionTest, StrengthsMoveInBothBlocks)
{
    newSeason(67);
    // 0 switches the early-season rule off, so the 1:0 falls in class D. With the rule on, class C
    // would give 28 - 16 = 12 instead of 9.
    setting(0);
    const int a = team("A"), b = team("B");
    match(a, b, 1, 1, 0);
    compute(true);
    // A played at home, so its overall block 0 and home block 1 move; for B it is block 0 and the
    // away block 2. What one side gains the other loses.
    EXPECT_EQ(blok(a, 0).Sila, 9);
    EXPECT_EQ(blok(a, 1).Sila, 9);
    EXPECT_EQ(blok(b, 0).Sila, -9);
    EXPECT_EQ(blok(b, 2).Sila, -9);
    EXPECT_EQ(Ses().TipSettings.KolBezRozdilu, 0);
}

TEST_F(PredictionTest, MissingSettingRowGivesTheDefaults)
{
    newSeason(67);
    // No NastTip row has this code, so the lookup finds nothing.
    seasonField("Tipovani", 4242);
    team("A");
    compute(true);
    const TNastaveniTipu n;
    EXPECT_EQ(Ses().TipSettings.KolBezRozdilu, n.KolBezRozdilu);
    EXPECT_EQ(Ses().TipSettings.MezTipu10, -1);
    EXPECT_DOUBLE_EQ(Ses().TipSettings.Pr.Z.Hos, 0.17);
}

TEST_F(PredictionTest, ZapisTipComputesOncePerSeasonAndDate)
{
    newSeason(67);
    setting(0);
    seasonField("NulovaPuvSila", QStringLiteral("S"));
    const int a = team("A"), b = team("B"), c = team("C");
    match(a, b, 1, 3, 0);
    match(a, c, 8, 2, 0);
    match(c, b, 15, 1, 1);
    const int budouci = addMatch(s, a, b, dnes + 3);
    // The Session borrows the fixture's team list here. It is set back to nullptr at the end so
    // that no pointer to the list outlives the test.
    Ses().Teams = &tymy;
    bool vyslo = true;
    const int pred = v->Vypoctu;
    const int tip = v->ZapisTip(s, budouci, dnes + 3.5, vyslo);
    // 3.5 and 3.2 fall on the same day, so the stored computation serves both and Vypoctu grows by
    // one. The following day needs a new one.
    v->ZapisTip(s, budouci, dnes + 3.2, vyslo);
    EXPECT_EQ(v->Vypoctu, pred + 1);
    EXPECT_EQ(tip, Tip1);  // A beat everybody
    // The match has no result yet, so vyslo must be turned from its initial true to false.
    EXPECT_FALSE(vyslo);
    v->ZapisTip(s, budouci, dnes + 4, vyslo);
    EXPECT_EQ(v->Vypoctu, pred + 2);
    // A changed match drops the cache.
    match(b, c, 20, 0, 0);
    v->ZapisTip(s, budouci, dnes + 4, vyslo);
    EXPECT_EQ(v->Vypoctu, pred + 3);
    Ses().Teams = nullptr;
}

TEST_F(PredictionTest, HeadToHeadWeighsOlderMeetingsLess)
{
    newSeason(67);
    const int a = team("A"), b = team("B");
    match(a, b, 1, 1, 0);
    match(b, a, 8, 2, 0);
    match(a, b, 15, 3, 1);
    compute();
    StatistikaTymu vz;
    v->PorovnejVzajemne(a, b, vz, static_cast<int>(dnes));
    // Block 0 counts wins of a meeting's home side, decayed at every meeting.
    EXPECT_DOUBLE_EQ(vz.Bil[0].VzajemneD, (1 * 0.9 + 1) * 0.9 + 1);
    // Block 1 takes the two meetings at A's ground. The one at B's ground between them does not
    // decay it, otherwise this would be 1.81 and not 1.9.
    EXPECT_DOUBLE_EQ(vz.Bil[1].VzajemneD, 1 * 0.9 + 1);
    EXPECT_DOUBLE_EQ(vz.Bil[2].VzajemneD, 1);
    EXPECT_DOUBLE_EQ(vz.Bil[0].VzajemneH, 0);
    // The earlier date leaves no meeting to count. vz still holds the previous result, so the call
    // has to clear it.
    v->PorovnejVzajemne(a, b, vz, static_cast<int>(dnes) - 99);
    EXPECT_DOUBLE_EQ(vz.Bil[0].VzajemneD, 0);
}

}  // namespace
