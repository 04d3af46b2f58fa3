/*
 * Checks how season settings are packed into one integer and read back: the points scheme, the
 * order of tie-break criteria, and the qualification link with its match format. Tables of fixed
 * values pin the bit layout in both directions, then loops run through whole value ranges to show
 * that packing and unpacking agree. The points and tie-break loops compare decoded structures, so
 * two packed values may mean the same thing, while the format loop demands the very same number
 * back.
 */
#include "store/PointsAndSets.h"

#include <gtest/gtest.h>

namespace {

TBodySouteze points(int win, int winP, int winNP, int draw, int lossP, int loss, bool volley = false,
                    bool svyc = false)
{
    TBodySouteze b;
    b.ZaVyhru = uint8_t(win);
    b.ZaVyhruP = uint8_t(winP);
    b.ZaVyhruNP = uint8_t(winNP);
    b.ZaRemizu = uint8_t(draw);
    b.ZaProhruP = uint8_t(lossP);
    b.ZaProhru = uint8_t(loss);
    b.BVolejbal = volley;
    b.BSvyc = svyc;
    return b;
}

bool same(const TBodySouteze& a, const TBodySouteze& b)
{
    return a.ZaVyhru == b.ZaVyhru && a.ZaVyhruP == b.ZaVyhruP && a.ZaVyhruNP == b.ZaVyhruNP &&
           a.ZaRemizu == b.ZaRemizu && a.ZaProhruP == b.ZaProhruP && a.ZaProhru == b.ZaProhru &&
           a.BVolejbal == b.BVolejbal && a.BSvyc == b.BSvyc;
}

}  // namespace

TEST(SeasonPacking, PointsSchemeCases)
{
    struct Case { int packed; int sport; TBodySouteze body; };
    // The points sit in two-bit fields from the lowest bit up: win, winP, winNP, draw, lossP,
    // loss. 0x016B splits into 3, 2, 2, 1, 1, 0. A zero in the second or third field reads as the
    // win, so 0x0447 gives winNP 3. Bit 0x1000 depends on the sport: a 4-point win under 301,
    // BVolejbal under 307.
    const Case cases[] = {
        {0x016B, 302, points(3, 2, 2, 1, 1, 0)},
        {0x0447, 302, points(3, 1, 3, 1, 0, 1)},
        {0x1040, 301, points(4, 4, 4, 1, 0, 0)},
        {0x2002, 302, points(2, 2, 2, 0, 0, 0, false, true)},
        {0x1003, 307, points(3, 3, 3, 0, 0, 0, true)},
    };
    for (const Case& c : cases) {
        TBodySouteze b;
        RozbalBody(c.packed, c.sport, b);
        EXPECT_TRUE(same(b, c.body)) << std::hex << c.packed;
        EXPECT_EQ(ZabalBody(c.body, c.sport), c.packed) << std::hex << c.packed;
    }
}

TEST(SeasonPacking, EveryDecodedSchemePacksBackToItself)
{
    for (int sport : {302, SportVolejbal}) {
        // Fourteen bits cover the six fields and the flags 0x1000 and 0x2000.
        for (int v = 0; v < 0x4000; ++v) {
            TBodySouteze b, again;
            RozbalBody(v, sport, b);
            RozbalBody(ZabalBody(b, sport), sport, again);
            ASSERT_TRUE(same(b, again)) << "sport " << sport << " value " << v;
        }
    }
}

TEST(SeasonPacking, SchemesThatCannotBeStoredKeepTheBonus)
{
    TBodySouteze b;
    // A 4-point win with the home-and-away bonus: the bonus stays, the win is cut to 3.
    RozbalBody(ZabalBody(points(4, 4, 4, 1, 0, 0, false, true), 302), 302, b);
    EXPECT_TRUE(b.BSvyc);
    EXPECT_EQ(b.ZaVyhru, 3);
    // Volleyball has no 4-point win.
    RozbalBody(ZabalBody(points(4, 0, 0, 0, 0, 0), SportVolejbal), SportVolejbal, b);
    EXPECT_EQ(b.ZaVyhru, 3);
    EXPECT_FALSE(b.BVolejbal);
}

TEST(SeasonPacking, TieBreakOrder)
{
    TCoRozhoduje o;
    o.Pocet = 3;
    o.Co[1] = 3;
    o.Co[2] = 4;
    o.Co[3] = 2;
    // Three bits a criterion, the first one lowest: 3 + 4 * 8 + 2 * 64 = 163 = 0xA3.
    EXPECT_EQ(ZabalRozhoduje(o), 0x00A3);
    TCoRozhoduje back;
    RozbalRozhoduje(0x00A3, back);
    ASSERT_EQ(back.Pocet, 3);
    EXPECT_EQ(back.Co[1], 3);
    EXPECT_EQ(back.Co[2], 4);
    EXPECT_EQ(back.Co[3], 2);

    // Every order of up to four criteria comes back unchanged.
    for (int v = 0; v < 1 << 12; ++v) {
        TCoRozhoduje a;
        RozbalRozhoduje(v, a);
        TCoRozhoduje b;
        RozbalRozhoduje(ZabalRozhoduje(a), b);
        ASSERT_EQ(a.Pocet, b.Pocet) << v;
        for (int i = 1; i <= a.Pocet; ++i)
            ASSERT_EQ(a.Co[i], b.Co[i]) << v;
    }
    o.Pocet = 3;
    o.Co[2] = 0;  // a gap ends the list
    EXPECT_EQ(ZabalRozhoduje(o), 3);
}

TEST(SeasonPacking, QualificationAndMatchFormat)
{
    struct Case { int packed; TFormatZapasu format; };
    // The link takes two bits, the parts three and the minutes the rest: 1 + 2 * 4 + 45 * 32 =
    // 1449. The last member has no bit of its own; it is true when parts or minutes are not zero.
    const Case cases[] = {
        {1449, {1, 2, 45, true}},
        {34, {2, 0, 1, true}},
        {4, {0, 1, 0, true}},
        {2, {2, 0, 0, false}},
        {0x0782, {2, 0, 60, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RozbalJeKval(c.packed), c.format) << c.packed;
        EXPECT_EQ(ZabalJeKval(c.format), c.packed) << c.packed;
    }
    // Link 3 reads as none.
    EXPECT_EQ(RozbalJeKval(3), TFormatZapasu{});
    // Every stored value decodes to a format that packs back to it (link 3 aside).
    for (int v = 0; v < 0x10000; ++v) {
        if ((v & 3) == 3)
            continue;
        ASSERT_EQ(ZabalJeKval(RozbalJeKval(v)), v) << v;
    }
    // An override without parts or minutes is dropped.
    EXPECT_EQ(ZabalJeKval({1, 0, 0, true}), 1);
}
