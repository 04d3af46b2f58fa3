// The key sequence that writes the match-of-the-week page.
#include "ui/tips/TipZapasTydne.h"

#include <gtest/gtest.h>

TEST(TipZapasTydneKeys, HTMLWritesHTXLDoesNot)
{
    TKlavesyZapasuTydne k;
    auto napis = [&](const char* s) {
        int n = 0;
        for (const char* p = s; *p; ++p)
            n += k.Stisk(QChar(*p));
        return n;
    };
    EXPECT_EQ(napis("HTML"), 1);
    EXPECT_EQ(napis("L"), 1);  // another L writes again
    EXPECT_EQ(napis("HTXL"), 0);
    EXPECT_EQ(napis("HHTML"), 1);
    EXPECT_EQ(napis("TML"), 0);
}
