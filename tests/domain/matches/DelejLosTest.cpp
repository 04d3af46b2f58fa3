// The Berger schedule: pairings, byes, home-day moves, own times and the check of the
// numbering.
#include "domain/matches/LosFixture.h"
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Checks a round-robin schedule from single pairings up to the printed preview. This helper joins
// one round's pairs into text such as "1-8 2-7", so a whole round compares as one string. The
// later tests feed fixture teams and round dates through `SestavBergera` and pass its matches on
// to `NahledLosu`, which needs the same rounds object for its headings. The remaining tests take
// the number folding, the home-day shift and the numbering check by themselves.
QString kolo(int n, int mamKol, int i)
{
    QStringList p;
    for (const auto& [d, h] : BergerovoKolo(n, mamKol, i))
        p << QStringLiteral("%1-%2").arg(d).arg(h);
    return p.join(QLatin1Char(' '));
}

}  // namespace

TEST(DelejLos, CisloVKruhuFoldsIntoOneToK)
{
    // Multiples of K must give K and not 0, so 14 in 7 is 7. Negative input needs care because the
    // C++ remainder keeps the sign: -8 % 7 is -1, which has to come out as 6.
    const int pripady[][3] = {{0, 7, 7}, {-1, 7, 6}, {8, 7, 1}, {14, 7, 7}, {-8, 7, 6}, {3, 1, 1}};
    for (const auto& p : pripady)
        EXPECT_EQ(CisloVKruhu(p[0], p[1]), p[2]) << p[0] << " " << p[1];
}

TEST(DelejLos, EightTeamsOneCycle)
{
    // Apart from the pair with team 8, the numbers of a pair add up to the round number plus one,
    // modulo 7: in round 2, 6+4, 7+3 and 1+2 all leave 3. Team 8 alternates between away and home
    // from round to round, and its opponent is the number left over.
    const char* ocekavana[] = {"1-8 2-7 3-6 4-5", "8-5 6-4 7-3 1-2", "2-8 3-1 4-7 5-6", "8-6 7-5 1-4 2-3",
                               "3-8 4-2 5-1 6-7", "8-7 1-6 2-5 3-4", "4-8 5-3 6-2 7-1"};
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(kolo(8, 7, i), QLatin1String(ocekavana[i - 1])) << i;
}

TEST(DelejLos, FourTeamsTwoCyclesHoldEveryOrderedPairOnce)
{
    // Round 4 opens the second cycle, so it holds the first round's pairs with home and away
    // swapped.
    EXPECT_EQ(kolo(4, 3, 4), QStringLiteral("4-1 3-2"));
    // The set drops repeats, so its size proves the schedule: 6 rounds of 2 matches give 12 pairs,
    // and 4 teams have 4 x 3 = 12 ordered pairs. One pair played twice at the same ground would
    // leave 11.
    QSet<QPair<int, int>> dvojice;
    for (int i = 1; i <= 6; ++i)
        for (const auto& p : BergerovoKolo(4, 3, i))
            dvojice.insert(p);
    EXPECT_EQ(dvojice.size(), 12);
}

TEST(DelejLos, SevenTeamsMeetTheByeAndCreateThreeMatchesARound)
{
    // Seven teams still need seven rounds, since the missing eighth place acts as the bye.
    const TKolaLosu k = kolaLosu(7, 7, ztext::dateToDay(QDate(2025, 3, 12)));
    const QVector<TZapasLosu> z = SestavBergera(tymyLosu(7), k);
    int prvniKolo = 0;
    for (const TZapasLosu& m : z)
        if (m.Index == 1 && !m.Volno)
            ++prvniKolo;
    EXPECT_EQ(prvniKolo, 3);
    const QStringList n = NahledLosu(z, k);
    ASSERT_GE(n.size(), 5);
    EXPECT_EQ(n[0], QStringLiteral("1. kolo   12.3.2025"));
    EXPECT_EQ(n[1], QStringLiteral("   T1 - nehraje"));
    EXPECT_EQ(n[2], QStringLiteral("   T2 - T7"));
    EXPECT_TRUE(n[5].isEmpty());
}

TEST(DelejLos, CreatingFromTheThirdRoundKeepsItsPairings)
{
    TKolaLosu k = kolaLosu(7, 7, ztext::dateToDay(QDate(2025, 3, 1)));
    // Starting late must skip rounds 1 and 2 without renumbering: the first match carries index 3,
    // and its pairs are those of the third round in the eight-team table above.
    k.VytvoritOd = 3;
    const QVector<TZapasLosu> z = SestavBergera(tymyLosu(8), k);
    ASSERT_FALSE(z.isEmpty());
    EXPECT_EQ(z.first().Index, 3);
    QStringList treti;
    for (const TZapasLosu& m : z)
        if (m.Index == 3)
            treti << QStringLiteral("%1-%2").arg(m.Domaci - 100).arg(m.Hoste - 100);
    EXPECT_EQ(treti.join(QLatin1Char(' ')), QStringLiteral("2-8 3-1 4-7 5-6"));
}

TEST(DelejLos, HomeDaysMoveTheDateAndOwnTimesGoFirst)
{
    const double streda = ztext::dateToDay(QDate(2025, 3, 12));
    // Days count from Sunday as 1, so 3 is Tuesday. From Wednesday the 12th, Tuesday moves the
    // match back to the 11th and Thursday on to the 13th, while Saturday leaves the date alone.
    const int pripady[][2] = {{3, 11}, {5, 13}, {7, 12}, {0, 12}};   // Tuesday, Thursday, Saturday, none
    for (const auto& p : pripady)
        EXPECT_EQ(ztext::dayToDate(DatumDleDomacihoDne(streda, p[0])).day(), p[1]) << p[0];

    TKolaLosu k = kolaLosu(3, 1, streda);
    k.MuzuCas = true;
    k.Casy[1] = QStringLiteral("18:00");
    QVector<TTymLosu> t = tymyLosu(4);
    // Only the first team has its own time and home day, so its match departs from the round and
    // the other one falls back to the round's 18:00.
    t[0].Cas = QStringLiteral("20:15");
    t[0].Den = 3;
    const QVector<TZapasLosu> z = SestavBergera(t, k);
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[0].Cas, QStringLiteral("20:15"));
    EXPECT_EQ(z[1].Cas, QStringLiteral("18:00"));
    const QStringList n = NahledLosu(z, k);
    EXPECT_EQ(n[0], QStringLiteral("1. kolo   12.3.2025, 18:00"));
    // A match that differs from its round prints its own date and time in front of the teams. The
    // next line has neither, because its values already stand in the heading.
    EXPECT_EQ(n[1], QStringLiteral("11.3., 20:15,    T1 - T4"));
    EXPECT_EQ(n[2], QStringLiteral("   T2 - T3"));
}

TEST(DelejLos, NumberingMustBeOneToTymuEachOnce)
{
    QVector<TTymLosu> t = tymyLosu(4);
    EXPECT_TRUE(CislaLosuPlatna(t, 3));
    t[3].Cislo = 0;   // takes no part
    EXPECT_TRUE(CislaLosuPlatna(t, 3));
    t[2].Cislo = 1;   // a repeat
    EXPECT_FALSE(CislaLosuPlatna(t, 3));
    t = tymyLosu(4);
    t[3].Cislo = 5;   // a gap
    EXPECT_FALSE(CislaLosuPlatna(t, 3));
    // The numbering 1 to 4 is the one accepted at the start; here the second argument alone makes
    // the check fail.
    EXPECT_FALSE(CislaLosuPlatna(tymyLosu(4), 151));
}
