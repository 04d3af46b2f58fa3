// The offer grid's calculated values of a row.
#include "domain/offer/NaVikendBunky.h"

#include <gtest/gtest.h>

namespace {

TEST(NaVikendBunkyTest, Winner)
{
    struct Pripad {
        const char* co;
        // konecny true judges by d and h, with a "p" in hoste making a draw. When it is false,
        // only the texts g1d and g1h decide.
        bool odehrano, konecny;
        int d, h;
        const char* hoste;
        const char* g1d;
        const char* g1h;
        // 0 is a draw, 1 the home side, 2 the away side and 255 no winner known, either because
        // the match was not played or because one of the needed texts is empty.
        int v;
    };
    const Pripad pripady[] = {
        {"not played", false, true, 1, 0, "0", "", "", 255},
        {"1:1", true, true, 1, 1, "1", "", "", 0},
        {"2:1 after extra time, plain kind", true, true, 2, 1, "1p", "", "", 0},
        {"2:1", true, true, 2, 1, "1", "", "", 1},
        {"0:3", true, true, 0, 3, "3", "", "", 2},
        {"after extra time, another kind: its score", true, false, 2, 1, "1p", "2", "1", 1},
        {"another kind without its score", true, false, 2, 1, "1", "", "1", 255},
        {"another kind level", true, false, 3, 0, "0", "1", "1", 0},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(VitezNabidky(p.odehrano, p.konecny, p.d, p.h, QString::fromLatin1(p.hoste), QString::fromLatin1(p.g1d),
                               QString::fromLatin1(p.g1h)),
                  p.v)
            << p.co;
}

TEST(NaVikendBunkyTest, UsersTipCameTrue)
{
    // The arguments are whether the tip came true, whether the match was played, and the tip. A
    // "-" or an unplayed match gives an empty text, but a tip of one space is still judged and
    // gives "Ne".
    EXPECT_EQ(VysloVamText(true, true, QStringLiteral("1")), QStringLiteral("Ano"));
    EXPECT_EQ(VysloVamText(false, true, QStringLiteral(" ")), QStringLiteral("Ne"));
    EXPECT_EQ(VysloVamText(false, true, QStringLiteral("-")), QString());
    EXPECT_EQ(VysloVamText(false, false, QStringLiteral("2")), QString());
}

TEST(NaVikendBunkyTest, MostTippedOnTheWeb)
{
    struct Pripad {
        std::array<int, 6> q;  // for 1, 0, 2, 10, 02, 12
        bool prohozeno;
        // tjaky is the position in q counted from 1, so 3 means "2" and 4 means "10".
        int tjaky, tkolik;
    };
    // Swapped sides exchange the outcome: the five tips on "2" become 1, and the tie of 10 and 02
    // gives 5 instead of 4. On a tie of 1 and 0 the draw wins, on a tie of 1 and 2 the home side.
    // The cases with a peak of only 2 or 3 still name an outcome but expect the count 0.
    const Pripad pripady[] = {
        {{0, 1, 5, 0, 0, 2}, false, 3, 5}, {{0, 1, 5, 0, 0, 2}, true, 1, 5}, {{2, 0, 2, 0, 0, 0}, false, 1, 0},
        {{0, 0, 0, 6, 6, 1}, false, 4, 6}, {{3, 3, 1, 0, 0, 0}, false, 2, 0}, {{4, 4, 0, 0, 0, 0}, false, 2, 4},
        {{4, 2, 4, 0, 0, 0}, false, 1, 4}, {{0, 0, 0, 6, 6, 1}, true, 5, 6},
    };
    for (const Pripad& p : pripady) {
        const TTipyZWebu t = NejcastejsiTipZWebu(p.q, p.prohozeno);
        // The whole array is printed on failure, since the cases have no names.
        EXPECT_EQ(t.tjaky, p.tjaky) << p.q[0] << p.q[1] << p.q[2] << p.q[3] << p.q[4] << p.q[5] << p.prohozeno;
        EXPECT_EQ(t.tkolik, p.tkolik) << p.q[0] << p.q[1] << p.q[2] << p.q[3] << p.q[4] << p.q[5] << p.prohozeno;
    }
}

TEST(NaVikendBunkyTest, SmallTexts)
{
    EXPECT_EQ(SpecializaceText(QString(), QString()), QString());
    // The dash is added even when the second part is empty; only two empty parts give an empty
    // text.
    EXPECT_EQ(SpecializaceText(QStringLiteral("A"), QString()), QStringLiteral("A-"));
    EXPECT_TRUE(DalsiKursyJeOdkaz(QStringLiteral("+")));
    EXPECT_FALSE(DalsiKursyJeOdkaz(QStringLiteral("0")));
    EXPECT_EQ(SloupceDvojtipu(false), (QList<int>{25, 24, 26}));
}

}  // namespace
