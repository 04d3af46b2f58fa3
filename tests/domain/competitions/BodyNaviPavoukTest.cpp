// The draw bracket and the points grid as plain data.
#include "domain/competitions/BodyNaviPavouk.h"

#include <gtest/gtest.h>

namespace {

// Builds a bracket from names alone. The code of a player is the character code of the first
// letter, and 0 for an empty place.
TPavoukBodu jmena(std::initializer_list<const char*> names)
{
    // Player rows filled in order ("" empty), separators between pairs.
    TPavoukBodu p = VytvorPavouka(int(names.size()));
    int r = 0;
    for (const char* n : names) {
        // Row 2 is a separator, so the third name goes to row 3.
        if (JeOddelovacPavouka(r))
            ++r;
        p[size_t(r)] = {QString::fromLatin1(n), *n ? int(n[0]) : 0};
        ++r;
    }
    return p;
}

// Leaves the separators out, so the expected lists can name the players alone.
QStringList texty(const TPavoukBodu& p)
{
    QStringList r;
    for (int i = 0; i < int(p.size()); ++i)
        if (!JeOddelovacPavouka(i))
            r << p[size_t(i)].Text;
    return r;
}

}  // namespace

TEST(Pavouk, Sizes)
{
    EXPECT_EQ(VelikostPavouka(5), 8);
    EXPECT_EQ(VelikostPavouka(33), 64);
    EXPECT_EQ(VelikostPavouka(1), 2);
    EXPECT_EQ(VelikostPavouka(200), 256);
    EXPECT_EQ(VelikostPavouka(12), 16);
    const TPavoukBodu osm = VytvorPavouka(8);
    // Eight players make four pairs with three separators between them, 8 + 3 = 11 rows; sixteen
    // make 16 + 7 = 23.
    ASSERT_EQ(osm.size(), 11u);
    for (int r = 0; r < 11; ++r)
        EXPECT_EQ(osm[size_t(r)].Text == OddelovacPavouka, r == 2 || r == 5 || r == 8) << r;
    EXPECT_EQ(VytvorPavouka(16).size(), 23u);
    EXPECT_EQ(VytvorPavouka(2), TPavoukBodu(1));
}

TEST(Pavouk, ArrowsPlusAndMinus)
{
    TPavoukBodu p = jmena({"a", "b", "c", "d", "e", "f", "g", "h"});
    // A pair takes three rows with its separator, so row 6 is in pair 6 / 3 = 2. It moves up over
    // pair 1, whose players c and d are lost, and the last pair becomes empty.
    PosunNahoru(p, 6);   // pair 2
    EXPECT_EQ(texty(p), (QStringList{"a", "b", "e", "f", "g", "h", "", ""}));
    PosunNahoru(p, 1);   // pair 0: nothing
    EXPECT_EQ(texty(p), (QStringList{"a", "b", "e", "f", "g", "h", "", ""}));
    PosunDolu(p, 5);     // a separator acts as the row above: pair 1
    EXPECT_EQ(texty(p), (QStringList{"a", "b", "", "", "e", "f", "g", "h"}));

    p = jmena({"a", "b", "c", "d", "e", "f", "g", "h"});
    // Works on a single place, not a pair: the players from row 3 on move one place down across
    // the separators and the last one, h, drops out. Taking the place away again does not bring h
    // back.
    VlozMisto(p, 3);
    EXPECT_EQ(texty(p), (QStringList{"a", "b", "", "c", "d", "e", "f", "g"}));
    OdeberMisto(p, 3);
    EXPECT_EQ(texty(p), (QStringList{"a", "b", "c", "d", "e", "f", "g", ""}));
    // The target is the row after the last filled one: g is in row 9, so 10. A gap in the middle
    // is not used, so a bracket whose last place is taken gives -1.
    EXPECT_EQ(CilZeSeznamu(p), 10);
    EXPECT_EQ(CilZeSeznamu(jmena({"a", "", "", "h"})), -1);
    EXPECT_EQ(CilZeSeznamu(VytvorPavouka(4)), 0);
}

TEST(Pavouk, CellsAndSeedCodes)
{
    // The check also tidies the cells it is given: " 4 " comes back as "4".
    std::vector<QStringList> ok{{"A", " 4 "}, {"B", "wc"}, {"C", "Ll"}, {"D", "q"}, {"E", "2 bye"}, {"F", ""}};
    EXPECT_TRUE(ZkontrolujBunky(ok));
    EXPECT_EQ(ok[0][1], QStringLiteral("4"));
    struct Case {
        const char* text;
        int code;
        bool bye;
    } cases[] = {{"4", 4, false}, {"wc", 901, false}, {"Ll", 902, false}, {"q", 900, false}, {"2 bye", 2, true}};
    for (const Case& c : cases) {
        bool bye = false;
        EXPECT_EQ(KodNasazeni(QString::fromLatin1(c.text), bye), c.code) << c.text;
        EXPECT_EQ(bye, c.bye) << c.text;
    }
    std::vector<QStringList> spatne{{"A", "x7"}, {"B", "WC"}};
    EXPECT_FALSE(ZkontrolujBunky(spatne));
    std::vector<QStringList> body{{"A", "1a"}};
    EXPECT_FALSE(ZkontrolujBunky(body));
    // The first cell is the name and does not count; blanks and zeros in the others mean no
    // points.
    EXPECT_TRUE(PrazdneBody({"A", "0", "", "0"}));
    EXPECT_FALSE(PrazdneBody({"A", "0", "", "3"}));
}
