// The result texts of a final order as numbers for ordering.
#include "domain/standings/ZadPoradi.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseVysledekTest, ResultTextsAsNumbers)
{
    struct Pripad {
        const char* text;
        double cislo;
    } pripady[] = {{"3:07,25", 307.0025}, {"1:02:03", 10203}, {"7,5", 7.005},     {"x12", 1000000},
                   {"", 1000000},         {"1:23,45", 123.0045}, {"7.125", 7.00125}, {"2:05:33", 20533},
                   {"12", 12},            {"7.10", 7.001}};
    for (const Pripad& p : pripady)
        EXPECT_NEAR(ParseVysledek(QString::fromUtf8(p.text)), p.cislo, 1e-9) << p.text;
    // A one-digit fraction no longer sorts before a two-digit one of more.
    EXPECT_GT(ParseVysledek(QStringLiteral("7.5")), ParseVysledek(QStringLiteral("7.10")));
}

}  // namespace
