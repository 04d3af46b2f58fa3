// The quick entry's summary of a round and the outcome of a row's score texts.
#include "domain/matches/ZadKola.h"

#include <gtest/gtest.h>

#include <tuple>

// Checks the quick entry's reading of typed scores, first as totals and averages of a whole round
// and then as the outcome of single rows. Both work on raw cell texts, so they have to cope with
// empty cells and a trailing overtime mark.
TEST(ZadKola, SummaryOfTheRound)
{
    QVector<TRadekShrnuti> radky;
    // "2 P" still counts as two goals, and the two empty rows are not matches. That leaves 19
    // goals in 7 matches, 2,71 each.
    const char* skore[][2] = {{"3", "1"}, {"2", "2"}, {"1", "0"}, {"4", "2 P"}, {"0", "1"}, {"2", "0"}, {"1", "0"},
                              {"", ""},   {"", ""}};
    for (const auto& s : skore)
        radky << TRadekShrnuti{QString::fromUtf8(s[0]), QString::fromUtf8(s[1]), 0, 0, 0};
    radky[0].Divaci = 20000;
    radky[1].Divaci = 15000;
    radky[2].Divaci = 10000;
    radky[0].ZK = 5;
    radky[3].ZK = 6;
    TShrnutiKola s = SpoctiShrnuti(radky);
    EXPECT_EQ(s.Golu, QStringLiteral("19 gólů; 2,71 na zápas"));
    // Attendance is averaged over the rows that have one, 45 000 / 3, but cards over all played
    // matches: 11 / 7 gives 1,6.
    EXPECT_EQ(s.Divaku, QStringLiteral("45 000 diváků; 15 000 na zápas"));
    EXPECT_EQ(s.Zlutych, QStringLiteral("11 žlutých karet; 1,6 na zápas"));
    EXPECT_EQ(s.Cervenych, QString());
    EXPECT_FALSE(s.prazdne());
    // Nothing played, nothing seen: every text empty.
    EXPECT_TRUE(SpoctiShrnuti({TRadekShrnuti{}, TRadekShrnuti{}}).prazdne());
}

TEST(ZadKola, OutcomeOfARow)
{
    // The mark makes the outcome 0 in either case of the letter, with or without a space, although
    // the goals differ. If either side is empty, the result is -1, which keeps an unplayed row
    // apart from a draw.
    const std::tuple<const char*, const char*, int> pripady[] = {
        {"2", "1", 1}, {"0", "3", 2}, {"1", "1", 0}, {"3", "2p", 0}, {"3", "2 P", 0}, {"", "1", -1}, {"1", "", -1}};
    for (const auto& [d, h, v] : pripady)
        EXPECT_EQ(VysledekZadaniKola(QString::fromUtf8(d), QString::fromUtf8(h)), v) << d << ":" << h;
}
