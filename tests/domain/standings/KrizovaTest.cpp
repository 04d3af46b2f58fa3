// The scores typed into a cell of the cross table.
#include "domain/standings/Krizova.h"

#include <gtest/gtest.h>

namespace {

class KrizovaTest : public ::testing::Test {};

TEST_F(KrizovaTest, ScoresOfACell)
{
    // Empty text is valid and gives no scores, while one bad part rejects the whole cell. The
    // count is compared only for accepted text.
    struct Pripad {
        const char* text;
        bool ok;
        int pocet;
    } pripady[] = {{"4:1K", true, 1}, {"1:0,0:0", true, 2}, {"3:3p", true, 1}, {"1:0, 2:2", false, 0},
                   {"", true, 0},     {"x", false, 0},      {"2:", false, 0},  {"12:10", true, 1}};
    for (const Pripad& p : pripady) {
        std::vector<TSkoreBunky> v;
        EXPECT_EQ(CtiSkoreBunky(QString::fromUtf8(p.text), v), p.ok) << p.text;
        if (p.ok) {
            EXPECT_EQ(int(v.size()), p.pocet) << p.text;
        }
    }
    std::vector<TSkoreBunky> v;
    CtiSkoreBunky(QStringLiteral("3:3p"), v);
    EXPECT_TRUE(v[0].Prodlouzeni);
    // The same vector is used again, and v[0] must now be the new score: earlier contents are
    // replaced, not kept in front.
    CtiSkoreBunky(QStringLiteral("12:10"), v);
    EXPECT_EQ(v[0].Domaci, 12);
    EXPECT_EQ(v[0].Hoste, 10);
}

}  // namespace
