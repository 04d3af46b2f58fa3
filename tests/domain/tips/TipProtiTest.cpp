// Records against common opponents and by month.
#include "domain/tips/TipProti.h"
#include "store/Session.h"

#include <gtest/gtest.h>

namespace {

// Checks records against common opponents and the monthly texts on rows and counters built in
// memory. hrany makes a played row; SouperiTymu groups one team's rows by opponent, and
// SpolecniSouperi joins two such lists and adds up the shared opponents. The texts and percentages
// are then read from those records.
TRadekZapasu hrany(int d, int h, int gd, int gh, int vysledek, int kod, double datum = 45000)
{
    TRadekZapasu r;
    r.Pom = 2;
    r.D = d;
    r.H = h;
    r.GD = gd;
    r.GH = gh;
    r.Odehrano = true;
    r.Vysledek = vysledek;
    r.KodZapasu = kod;
    r.Datum = datum;
    return r;
}

constexpr int TymA = 1, B = 2, X = 10, Y = 11, Z = 12;

}  // namespace

TEST(TipProtiRules, CommonOpponentsSumRepeatedMeetingsAndSkipOneSided)
{
    Session ses;  // no data folder: the rows are given
    TProtiKontext k;
    k.DoDatumu = 46000;
    const std::vector<TRadekZapasu> dom = {hrany(TymA, X, 2, 1, 1 | 8, 1), hrany(Y, TymA, 0, 3, 2, 2), hrany(TymA, X, 1, 0, 1, 3),
                                           hrany(TymA, Z, 0, 0, 4, 4)};
    const std::vector<TRadekZapasu> hos = {hrany(B, Y, 1, 1, 4, 5), hrany(X, B, 2, 0, 1, 6)};
    const auto d = SouperiTymu(ses, dom, TymA, k);
    ASSERT_EQ(d.size(), 3u);
    // X twice: a win after extra time is a draw here.
    EXPECT_EQ(d[0].Souper, X);
    EXPECT_EQ(d[0].Zapasu, 2);
    EXPECT_EQ(d[0].Vyher, 1);
    EXPECT_EQ(d[0].Remiz, 1);
    EXPECT_EQ(d[0].Dali, 3);
    TProtiRadek soucet;
    // Fills soucet from shared opponents only: X twice and Y once give 3 matches for the first
    // team, and the draw with Z is left out.
    const auto spolecni = SpolecniSouperi(d, SouperiTymu(ses, hos, B, k), soucet);
    ASSERT_EQ(spolecni.size(), 2u);  // Z was met by A only
    EXPECT_EQ(spolecni[0].Souper, X);
    EXPECT_EQ(spolecni[1].Souper, Y);
    EXPECT_EQ(soucet.Dom.Zapasu, 3);
    EXPECT_EQ(soucet.Hos.Zapasu, 2);
    EXPECT_EQ(ProtiText(spolecni[0].Dom, true), QStringLiteral("2x  1 - 1 - 0"));
    EXPECT_EQ(ProtiText(spolecni[0].Dom, false), QStringLiteral("2x  1 - 0"));
    // A draw is worth half a win: (1 + 0.5) / 2 = 75%.
    EXPECT_EQ(ProtiUspesnost(spolecni[0].Dom), QStringLiteral("75%"));
    EXPECT_EQ(ProtiUspesnost(spolecni[0].Hos), QStringLiteral("0%"));

    // Part mode: a match without that part's score counts for nothing.
    TKriteria kr;
    kr.Aktivni = true;
    kr.Stranka = TStrankaKriterii::CastZapasu;
    // Only match 1 gets a part score, 1:1; the others return -1, so Y and Z vanish from the list
    // instead of staying with zero matches.
    kr.SkoreCasti = [](int zapas, int, int& gd, int& gh) {
        gd = zapas == 1 ? 1 : -1;
        gh = zapas == 1 ? 1 : -1;
    };
    // The context keeps a pointer, so kr must outlive the call below.
    k.Kriteria = &kr;
    const auto casti = SouperiTymu(ses, dom, TymA, k);
    ASSERT_EQ(casti.size(), 1u);
    EXPECT_EQ(casti[0].Zapasu, 1);
    EXPECT_EQ(casti[0].Remiz, 1);
}

TEST(TipProtiRules, MonthsCountExtraTimeWinsAsWins)
{
    TBilanceTymu b;
    ResetBilanceTymu(b);
    b.Zapasu = 4;
    b.Vyher = 1;
    b.VyherP = 1;
    b.Remiz = 1;
    b.Proher = 1;
    const TMesicText t = MesicText(b, true, 3, 2, 1, 1);
    // The extra-time win appears among the draws here, 1 + 1 = 2, yet counts as a full win in the
    // percentage below: 1 + 1 + 0.5 = 2.5.
    EXPECT_EQ(t.Zaznam, QStringLiteral("4x  1-2-1"));
    EXPECT_EQ(t.Body, QStringLiteral("6"));
    EXPECT_EQ(t.Uspesnost, QStringLiteral("62%"));  // 2.5 / 4, half to even
    EXPECT_EQ(MesicText(b, false, 3, 2, 1, 1).Zaznam, QStringLiteral("4x  1-1"));
    ResetBilanceTymu(b);
    // With zero matches the record is an empty text, not 0x.
    EXPECT_TRUE(MesicText(b, true, 3, 2, 1, 1).Zaznam.isEmpty());
}
