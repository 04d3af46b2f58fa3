// The texts of the odds window's market panel from a summary row.
#include "domain/odds/ViceKursuAnalyza.h"
#include "domain/odds/ViceKursuPrikazy.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Answers the three lookups of TextyAnalyzy from maps the test fills: an unknown bookmaker is
// named "---", charges no fee and has odds 0.0. The lambdas hold this, so the services see later
// map edits but must not outlive the struct.
struct AnalyzaSluzbyTest {
    std::map<int, QString> jmena;
    std::map<int, int> poplatky;
    std::map<std::pair<int, int>, double> kursy;
    TAnalyzaSluzby sluzby()
    {
        TAnalyzaSluzby s;
        s.Jmeno = [this](int k) { return jmena.count(k) ? jmena[k] : QStringLiteral("---"); };
        s.Poplatek = [this](int k) { return poplatky.count(k) ? poplatky[k] : 0; };
        s.Kurs = [this](int k, int tip) { return kursy.count({k, tip}) ? kursy[{k, tip}] : 0.0; };
        return s;
    }
};

TSouhrnTrhu triCesty()
{
    TSouhrnTrhu s;
    const double p[7] = {0, 2.0, 1.3, 3.0, 1.5, 4.0, 1.2};
    for (int i = 1; i <= 6; ++i) {
        s.P[i] = p[i];
        s.M[i] = p[i] + 0.2;
        s.N[i] = p[i] - 0.1;
    }
    return s;
}

TEST(ViceKursuAnalyzaTexty, LinesFollowTheOddsOrder)
{
    AnalyzaSluzbyTest sl;
    const TSouhrnTrhu s = triCesty();
    // The flag chooses the order: false gives indices 1, 3, 5, 2, 4 and true gives 1 to 5 as
    // stored. P[6] = 1.2 is in neither text.
    EXPECT_EQ(TextyAnalyzy(s, false, sl.sluzby()).LPrumKurs, QStringLiteral("2,00 - 3,00 - 4,00 - 1,30 - 1,50"));
    EXPECT_EQ(TextyAnalyzy(s, true, sl.sluzby()).LPrumKurs, QStringLiteral("2,00 - 1,30 - 3,00 - 1,50 - 4,00"));
    EXPECT_EQ(TextyAnalyzy(s, true, sl.sluzby()).LMinKursy, QStringLiteral("1,90 - 1,20 - 2,90 - 1,40 - 3,90"));
    // Only the highest odds of 1 beat the fair odds of the averages (2.17; 0: 3.25, 2: 4.33).
    EXPECT_EQ(TextyAnalyzy(s, true, sl.sluzby()).LMaxKursy, QStringLiteral(">2,20 - 1,50 - 3,20 - 1,70 - 4,20"));
}

TEST(ViceKursuAnalyzaTexty, SureBetStakesAndNames)
{
    AnalyzaSluzbyTest sl;
    sl.jmena = {{1, QStringLiteral("Bookmaker Alpha Long")}, {2, QStringLiteral("Beta")}};
    sl.kursy = {{{1, 1}, 2.10}, {{2, 5}, 2.00}};
    TSouhrnTrhu s;
    s.P[1] = 2.05;
    s.P[5] = 1.95;
    s.M[1] = 2.10;
    s.M[5] = 2.00;
    s.MaxVynosVse = 102;
    s.KMaxV1 = 1;
    s.KMaxV2 = 2;
    TAnalyzaTexty t = TextyAnalyzy(s, true, sl.sluzby());
    // Stakes are inverse to the odds: 1/2.10 = 0.476 and 1/2.00 = 0.5, so the first leg takes
    // 0.476 / 0.976 = 48.78%.
    EXPECT_EQ(t.LHladVseHint, QStringLiteral("48,78% / 51,22%"));
    EXPECT_TRUE(t.LHladVseCervena);
    EXPECT_EQ(t.LHladVse, QStringLiteral("102%  (Bookmaker Al - Beta)"));
    EXPECT_EQ(t.LPrumKurs, QStringLiteral("2,05 - 1,95"));
    sl.poplatky[2] = 5;
    // The 5% fee makes 2.00 count as 1.95, which moves the first leg's stake to 1.95 / 4.05 =
    // 48.15%.
    EXPECT_EQ(TextyAnalyzy(s, true, sl.sluzby()).LHladVseHint, QStringLiteral("48,15% / 51,85%"));
    // A return of 100 is no gain: the red colour and the stakes go, the names stay.
    s.MaxVynosVse = 100;
    t = TextyAnalyzy(s, true, sl.sluzby());
    EXPECT_FALSE(t.LHladVseCervena);
    EXPECT_TRUE(t.LHladVseHint.isEmpty());
    EXPECT_EQ(t.LHladVse, QStringLiteral("100%  (Bookmaker Al - Beta)"));
    // A leg whose odds do not beat the fee gets no stake; none at all leaves the hint empty.
    s.MaxVynosVse = 105;
    sl.kursy.clear();
    EXPECT_TRUE(TextyAnalyzy(s, true, sl.sluzby()).LHladVseHint.isEmpty());
    // Three-way names are cut to 11 characters.
    s.P[3] = 3.1;
    // Odds in P[3] make the market three-way, and the names then run 1, 0, 2 with KMaxV0 in the
    // middle.
    s.KMaxV0 = 1;
    EXPECT_EQ(TextyAnalyzy(s, true, sl.sluzby()).LHladVse,
              QStringLiteral("105%  (Bookmaker A - Bookmaker A - Beta)"));
}

TEST(ViceKursuAnalyzaTexty, AwaySideAndEmptyMarket)
{
    AnalyzaSluzbyTest sl;
    sl.jmena = {{3, QStringLiteral("Gama")}};
    TSouhrnTrhu s = triCesty();
    s.Fav = {12, QStringLiteral("2"), 4.4, 3};
    // zrcadlo() swaps outcomes 1 with 5 and 2 with 4 and turns the favourite's tip "2" into "1";
    // the ">" moves with its odds to the end.
    const TAnalyzaTexty t = TextyAnalyzy(s.zrcadlo(), true, sl.sluzby());
    EXPECT_EQ(t.LPrumKurs, QStringLiteral("4,00 - 1,50 - 3,00 - 1,30 - 2,00"));
    EXPECT_EQ(t.LMaxKursy, QStringLiteral("4,20 - 1,70 - 3,20 - 1,50 - >2,20"));
    EXPECT_EQ(t.LMaxOdchylka, QStringLiteral("12%"));
    EXPECT_EQ(t.LKO, QStringLiteral("1 - 4,40 (Gama)"));

    const TAnalyzaTexty prazdne = TextyAnalyzy(TSouhrnTrhu{}, true, sl.sluzby());
    for (const QString* l : {&prazdne.LPrumKurs, &prazdne.LMaxKursy, &prazdne.LMinKursy, &prazdne.LMaxOdchylka,
                             &prazdne.LKO, &prazdne.LHlad1, &prazdne.LHladVse, &prazdne.LVypsano})
        EXPECT_TRUE(l->isEmpty());
}

TEST(ViceKursuPrikazyPravidla, HeightsSeriesTypesAndSynotTipCodes)
{
    // With the third flag false the height stays 400. Otherwise it follows the panels, 205 in the
    // first case and 525 in the second, but a window already 900 high is not cut to 525.
    EXPECT_EQ(VyskaOknaKurzu(400, false, false, true, 200, 120, 30, 25), 120 + 30 + 25 + 30);
    EXPECT_EQ(VyskaOknaKurzu(400, true, true, true, 200, 120, 30, 25), 200 + 120 + 30 + 25 + 150);
    EXPECT_EQ(VyskaOknaKurzu(900, true, true, true, 200, 120, 30, 25), 900);
    EXPECT_EQ(VyskaOknaKurzu(400, false, false, false, 200, 120, 30, 25), 400);
    EXPECT_EQ(HorniOkrajOkna(300, 5000, 1080), 0);
    // The window moves up until its bottom fits: 1080 - 500 = 580. One taller than the screen
    // starts at 0 instead of a negative top.
    EXPECT_EQ(HorniOkrajOkna(700, 500, 1080), 580);
    EXPECT_EQ(HorniOkrajOkna(100, 500, 1080), 100);
    struct Pripad { int typ; bool ma; int serie; int cast; };
    const Pripad pripady[] = {{16, true, 4, 3}, {15, true, 4, 2}, {56, true, 4, 1}, {52, true, 1, -1},
                              {20, true, 1, -1}, {65, true, 7, -1}, {51, true, 3, -1}, {1, false, 0, -1}};
    for (const Pripad& p : pripady) {
        int serie = 0, cast = -1;
        EXPECT_EQ(TypSerieKurzu(p.typ, serie, cast), p.ma) << p.typ;
        if (p.ma) {
            EXPECT_EQ(serie, p.serie) << p.typ;
            EXPECT_EQ(cast, p.cast) << p.typ;
        }
    }
    EXPECT_EQ(TipSynotTip(993, QStringLiteral("0")), QStringLiteral("4"));
    EXPECT_EQ(TipSynotTip(993, QStringLiteral("2")), QStringLiteral("6"));
    EXPECT_EQ(TipSynotTip(32, QStringLiteral("1")), QStringLiteral("M"));
    EXPECT_EQ(TipSynotTip(51, QStringLiteral("2")), QStringLiteral("H"));
    EXPECT_EQ(TipSynotTip(1, QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_EQ(FormatPodil(50), QStringLiteral("50"));
    EXPECT_EQ(FormatPodil(48.8), QStringLiteral("48,8"));
}

}  // namespace
