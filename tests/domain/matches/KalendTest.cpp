// The team calendar's matches: one team's matches of every competition within the date window.
#include "domain/matches/Kalend.h"
#include "domain/standings/StandingsFixture.h"
#include "store/PackedFields.h"

namespace {

// Checks that one team's matches are gathered across competitions, cut to a date window and sorted
// by date. The test stores a league and a cup with matches inside, outside and on the edges of the
// window, then calls `ZapasyTymuKalendare` once. It checks the returned matches and also the
// competition list, which the call fills through its last argument.
class KalendTest : public StandingsTest {};

}  // namespace

TEST_F(KalendTest, TeamsMatchesOfEveryCompetitionInTheWindowByDate)
{
    const int liga = newSeason(67);
    const int a = team("Alfa"), b = team("Beta");
    // The team plays away here and wins 3:2, so the checks on `KodDom` and `GolH` below would
    // catch swapped sides.
    const int vyhra = addMatch(liga, b, a, day(2025, 9, 6), 2, 3, 1);
    // The result byte must be stored before the calendar is read; `PoProdlouzeni` is checked on
    // this match below.
    db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"), {ByteVariant(2 | 8), vyhra});
    const int budouci = addMatch(liga, a, b, day(2025, 9, 20), -1, -1, 2);
    addMatch(liga, a, b, day(2025, 10, 1), -1, -1, 3);  // the window's end is excluded
    addMatch(liga, b, b, day(2025, 9, 10), 1, 0, 2);    // not the team's
    const int pohar = newSeason(67);
    const int c = team("Gama");
    // This match lies on the window's first day and must be kept, so the start is inclusive. It
    // also belongs to another competition than the one passed to the call.
    const int pohar1 = addMatch(pohar, c, a, day(2025, 9, 1), 0, 0, 1);
    // The 42 is a leftover that must be gone afterwards, which shows that the call replaces the
    // list instead of appending to it.
    std::vector<int> souteze{42};
    const auto z = ZapasyTymuKalendare(session(), liga, a, int(day(2025, 9, 1)), int(day(2025, 10, 1)), souteze);
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0].KodZapasu, pohar1);
    EXPECT_EQ(z[1].KodZapasu, vyhra);
    EXPECT_TRUE(z[1].Odehrano);
    EXPECT_TRUE(z[1].PoProdlouzeni);
    EXPECT_EQ(z[1].KodDom, b);
    EXPECT_EQ(z[1].GolH, 3);
    EXPECT_EQ(z[2].KodZapasu, budouci);
    EXPECT_FALSE(z[2].Odehrano);
    // The cup was created second but comes first, in line with its earlier match.
    EXPECT_EQ(souteze, (std::vector<int>{pohar, liga}));
    EXPECT_EQ(tabulkaZapasu(session(), liga), QStringLiteral("Zapasy"));
}
