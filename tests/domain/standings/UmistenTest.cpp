// The texts of the play-off result codes.
#include "domain/standings/Umisten.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

// Checks TextPavouka at the edges of its ranges: -1000 to -996 are named rounds, -101 to -110
// numbered ones (-103 is round 3), -100 the preliminary round, and codes outside give an empty
// text.
TEST(PlayOffText, Codes)
{
    const std::pair<int, const char*> pripady[] = {{-1000, "Vítěz"},     {-999, "Finále"},   {-998, "Semifinále"},
                                                   {-997, "Čtvrtfinále"}, {-996, "Osmifinále"}, {-103, "3. kolo"},
                                                   {-110, "10. kolo"},   {-100, "Předkolo"}, {1, ""},
                                                   {-111, ""}};
    for (const auto& [kod, text] : pripady)
        EXPECT_EQ(TextPavouka(kod), QString::fromUtf8(text)) << kod;
}

}  // namespace
