// Settlement of one ticket bet against the stored match: one fixture of stored matches and a
// table of bets with their expected results and effective odds.
#include "support/OddsData.h"

#include "store/DataVse.h"
#include "store/PackedFields.h"
#include "store/Session.h"

#include <gtest/gtest.h>

namespace {

// Plays out single bets against matches written to the test database and checks the verdict, the
// result code and the effective odds. Helpers store a match, its result byte, part scores and a
// bookmaker's line text; settle() then passes one bet to ZkontrolujZapas, which returns "A", "N"
// or an empty string for a bet left open and writes the other two answers into vysl and kurs.
// Those members are shared by the calls of a test, so they have to be read before the next
// settle(). Odds types must be registered before bets on them are settled, and line texts and odds
// are stored under the same bookmaker that settle() passes.
class SettleTest : public OddsTest {
protected:
    // The base set-up comes first because the helpers write through its database. Types named T
    // plus a number are settled by their number, while 100 and 101 carry their line in the name.
    // Dating matches ten days back keeps even those stored at den + 6 in the past.
    void SetUp() override
    {
        OddsTest::SetUp();
        kancl = addBookmaker(QStringLiteral("Sázka"));
        // The installed database brings the default type 1.
        for (int t : {2, 5, 6, 12, 22, 24, 27, 32, 45, 46, 50, 51, 52, 53, 54, 980, 981, 982, 983, 986, 989, 992, 994})
            addOddsType(t, QStringLiteral("T%1").arg(t));
        addOddsType(100, QStringLiteral("G=1.5"));
        addOddsType(101, QStringLiteral("H -1"));
        den = now() - 10;
    }
    void TearDown() override
    {
        // The mode lives in the session, so it is cleared here too in case a test ends before
        // switching it back.
        Ses().AsOfDateMode = false;
        OddsTest::TearDown();
    }

    // A played match; late: decided after extra time.
    int played(int dom, int hos, int g1, int g2, bool late = false, double datum = 0)
    {
        // A datum of 0 means den. The result byte holds 1 for a home win, 2 for an away win and 4
        // for a draw, with 0x08 added for a late decision: 4:2 after extra time is stored as 0x09,
        // a plain 1:1 as 4.
        const int m = addMatch(season, dom, hos, datum ? datum : den, g1, g2);
        result(m, (g1 > g2 ? 1 : g1 < g2 ? 2 : 4) | (late ? 0x08 : 0));
        return m;
    }
    // The result byte as the program stores it.
    void result(int m, int r)
    {
        db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"), {ByteVariant(uint8_t(r)), m});
    }
    void firstPart(int m, int g1, int g2)
    {
        // A part score is packed with the home goals in the high byte and the away goals in the
        // low one, so 1:0 becomes 256. The second part is stored as 0, which reads as 0:0,
        // whatever the full score is.
        put(db(), "ROZSIR", {{"Zapas", m}, {"Kod", QStringLiteral("1")}, {"Prvni", (g1 << 8) | g2}, {"Druha", 0}});
    }
    void detail(int m, int typ, const QString& text)
    {
        put(db(), "CisUd", {{"Zapas", m}, {"Kancelar", kancl}, {"Typ", typ}, {"Kod", QStringLiteral("1")}, {"Detail", text}});
    }
    // Leaving dom and hos at 0 bets on home against away. Passing them the other way round from
    // the stored match tests a reversed bet.
    QString settle(int m, int typ, const QString& tip, const QString& pGolu = {}, int dom = 0, int hos = 0)
    {
        return data->ZkontrolujZapas(kancl, season, den, m, dom ? dom : home, hos ? hos : away, tip, vysl, typ, pGolu,
                                     kurs);
    }

    int kancl = 0;
    double den = 0;
    int vysl = -1;
    // Effective odds of the last bet: -1 when settlement gives no special value, 1.0 for a
    // returned stake, 0.5 for a half-lost one, otherwise the reduced or full price. A verdict of
    // "A" therefore does not by itself mean a profit.
    double kurs = 0;
};

// One table row. The defaults describe a bet with no special odds and no goals text, so rows spell
// out kurs only where the payout is adjusted.
struct Bet {
    const char* what;
    int match;  // index into the fixture's matches
    int typ;
    const char* tip;
    const char* result;
    double kurs = -1;
    const char* pGolu = "";
};

}  // namespace

// Bets refer to matches by their position in m, so a new match belongs at the end; inserting one
// earlier would silently move later rows to other scores.
TEST_F(SettleTest, SettlesEachRuleAsTheTableSays)
{
    // The fixture: home is the bet's home team everywhere except in m[0].
    const int m[] = {
        played(away, home, 2, 0),        // 0: reversed
        played(home, away, 0, 0),        // 1
        played(home, away, 0, 2),        // 2
        played(home, away, 1, 1),        // 3
        played(home, away, 3, 1),        // 4
        played(home, away, 4, 2, true),  // 5: after extra time, no part scores
        played(home, away, 1, 2),        // 6: first part 1:0
        played(home, away, 3, 0),        // 7
        played(home, away, 3, 3),        // 8
        played(home, away, 1, 0),        // 9
        played(home, away, 2, 2),        // 10
        played(home, away, 2, 1),        // 11
        played(home, away, 1, 1),        // 12: quarter line +0,25
    };
    firstPart(m[6], 1, 0);
    detail(m[11], 52, QStringLiteral("<2.5>"));
    // The two matches fall at different places in the range 1 to 4: 1:1 has two goals and lies
    // inside, 0:0 lies below it.
    for (int i : {3, 1})
        detail(m[i], 32, QStringLiteral("<1;4>"));
    // The first price belongs to tip 1 and the third to tip 2. With two goals in 1 to 4, under
    // gets (4 - 2) / 3 of 1.90 and over (2 - 1) / 3 of 2.00. With no goals under gets its full
    // 1.90 and over 0, although both verdicts are still "A".
    for (int i : {3, 1})
        addOdds(m[i], kancl, 32, den - 1, odds(1.90, 0, 2.00));
    // With -1,25 the home margin becomes -0.25 on 2:1, which loses half the stake, +0.75 on 3:1,
    // which wins outright, and -1.25 on 1:1, which loses.
    for (int i : {11, 4, 3})
        detail(m[i], 53, QStringLiteral("<-1,25>"));
    detail(m[12], 53, QStringLiteral("<+0,25>"));
    // On the 1:1 draw the home side ends 0.25 ahead and wins half: (1.90 - 1) / 2 + 1 = 1.45. The
    // away side gets 0.5, which does not depend on its price.
    addOdds(m[12], kancl, 53, den - 1, odds(1.90, 0, 2.05));

    // Tips and verdicts share letters: in the G=1.5 row the tip "N" is the over bet, and the
    // expected "N" is its loss on one goal. Type 982 returns the stake on an away win, hence 1.0.
    // Type 54 counts a match decided in extra time as level, so only tip 0 wins on the 4:2. The H
    // -1 rows treat 1:2 as level.
    const Bet bets[] = {
        {"basic 02 reversed", 0, 0, "02", "A"},
        {"basic goals range", 1, 1, "G", "N", -1, "1-2"},
        {"basic goals exact", 1, 1, "G", "A", -1, "0"},
        {"982 away win 2", 2, 982, "2", "A", 1.0},
        {"982 away win 1", 2, 982, "1", "N"},
        {"982 draw 0", 3, 982, "0", "A"},
        {"22", 1, 22, "1", "A"},
        {"45", 3, 45, "1", "A"},
        {"46", 3, 46, "1", "N"},
        {"24", 4, 24, "1", "A"},
        {"27 late", 5, 27, "1", "N"},
        {"54 0", 5, 54, "0", "A"},
        {"54 1", 5, 54, "1", "N"},
        {"54 2", 5, 54, "2", "N"},
        {"2 0", 6, 2, "0", "A"},
        {"5 1", 7, 5, "1", "A"},
        {"6 0", 8, 6, "0", "A"},
        {"6 1", 8, 6, "1", "N"},
        {"12 2", 9, 12, "2", "N"},
        {"50 1", 10, 50, "1", "N"},
        {"994 2", 6, 994, "2", "A"},
        {"992 2", 6, 992, "2", "N"},
        {"52 over", 11, 52, "+", "A"},
        {"52 under", 11, 52, "-", "N"},
        {"G=1.5 over", 9, 100, "N", "N"},
        {"H -1 draw", 6, 101, "0", "A"},
        {"H -1 home", 6, 101, "1", "N"},
        {"H -1 away", 6, 101, "2", "N"},
        {"32 under 1:1", 3, 32, "1", "A", 1.90 * 2 / 3},
        {"32 over 1:1", 3, 32, "2", "A", 2.00 / 3},
        {"32 under 0:0", 1, 32, "1", "A", 1.90},
        {"32 over 0:0", 1, 32, "2", "A", 0},
        {"53 -1,25 on 2:1", 11, 53, "1", "A", 0.5},
        {"53 -1,25 on 3:1", 4, 53, "1", "A", -1},
        {"53 -1,25 on 1:1", 3, 53, "1", "N"},
        {"53 +0,25 home on a draw", 12, 53, "1", "A", 1.45},
        {"53 +0,25 away on a draw", 12, 53, "2", "A", 0.5},
    };
    for (const Bet& b : bets) {
        SCOPED_TRACE(b.what);
        EXPECT_EQ(settle(m[b.match], b.typ, QString::fromLatin1(b.tip), QString::fromLatin1(b.pGolu)),
                  QString::fromLatin1(b.result));
        // Rows expecting -1 also prove that the odds of the bet before them do not linger in kurs.
        EXPECT_NEAR(kurs, b.kurs, 0.0001);
    }
}

TEST_F(SettleTest, BasicBetsGiveTheResultCodeInTheBetsOrientation)
{
    // The match is stored away against home, so the stored home win is a 0:2 defeat from the bet's
    // side and must come out as code 2.
    const int m = played(away, home, 2, 0);
    EXPECT_EQ(settle(m, 0, QStringLiteral("02")), QStringLiteral("A"));
    EXPECT_EQ(vysl, 2);
    EXPECT_EQ(settle(m, 0, QStringLiteral("1")), QStringLiteral("N"));
    const int same = played(home, away, 2, 0);
    EXPECT_EQ(settle(same, 1, QStringLiteral("1")), QStringLiteral("A"));
    EXPECT_EQ(vysl, 1);
    // Special types give no result code.
    EXPECT_EQ(settle(same, 50, QStringLiteral("1")), QStringLiteral("A"));
    EXPECT_EQ(vysl, 0);
}

TEST_F(SettleTest, AnUnknownMatchCodeFindsThePairWithinFourDays)
{
    const int c = addTeam(QStringLiteral("C"), season), e = addTeam(QStringLiteral("E"), season);
    const int f = addTeam(QStringLiteral("F"), season), g = addTeam(QStringLiteral("G"), season);
    // Both pairs are stored in the opposite order to the bets below, so the search has to match
    // the teams either way round. A match three days off is found and one six days off is not.
    played(e, c, 1, 0, false, den + 3);
    played(g, f, 1, 0, false, den + 6);
    EXPECT_EQ(settle(999999, 0, QStringLiteral("2"), {}, c, e), QStringLiteral("A"));
    // The code follows the bet's order: e beat c at home, which is an away win for a bet on c
    // against e.
    EXPECT_EQ(vysl, 2);
    EXPECT_EQ(settle(999999, 0, QStringLiteral("1"), {}, c, e), QStringLiteral("N"));
    EXPECT_EQ(settle(999999, 0, QStringLiteral("2"), {}, f, g), QString());
    EXPECT_EQ(vysl, 0);
}

TEST_F(SettleTest, UnsettledMatchesAndBadInputLeaveTheBetOpen)
{
    const int m = played(home, away, 2, 1);
    // Stored without goals or a result, which is how a match still to be played looks here.
    const int open = addMatch(season, home, away, den);
    int v = 0;
    double k = 0;
    // Called directly because settle() passes the fixture's season, and this case needs a season
    // code that does not exist.
    EXPECT_EQ(data->ZkontrolujZapas(kancl, 987654, den, m, home, away, QStringLiteral("1"), v, 0, {}, k), QString());
    EXPECT_EQ(settle(open, 0, QStringLiteral("1")), QString());
    EXPECT_EQ(settle(open, 50, QStringLiteral("1")), QString());
    Ses().AsOfDateMode = true;
    // With the as-of date a day before the match, the stored 2:1 must count as unknown. The same
    // bet settles again once the mode is off, so the match itself was not the obstacle.
    Ses().AsOfDate = den - 1;
    EXPECT_EQ(settle(m, 0, QStringLiteral("1")), QString());
    EXPECT_EQ(settle(m, 50, QStringLiteral("1")), QString());
    Ses().AsOfDateMode = false;
    EXPECT_EQ(settle(m, 0, QStringLiteral("1")), QStringLiteral("A"));

    // An odds type without a rule, a garbled line, a range without its detail.
    EXPECT_EQ(settle(m, 777, QStringLiteral("1")), QString());
    detail(m, 53, QStringLiteral("<xyz>"));
    EXPECT_EQ(settle(m, 53, QStringLiteral("1")), QString());
    EXPECT_DOUBLE_EQ(kurs, -1);
    // The only line text of this match belongs to type 53; it must not be taken for the missing
    // range of type 32.
    EXPECT_EQ(settle(m, 32, QStringLiteral("1")), QString());
}

TEST_F(SettleTest, RangesOfOneValueAreRefunded)
{
    const int m = played(home, away, 2, 1);
    // The range has no width, so no share can be worked out from it. Three goals hit it exactly
    // and the stake comes back; tip 0 is not a side of the range and stays open.
    detail(m, 51, QStringLiteral("<3;3>"));
    EXPECT_EQ(settle(m, 51, QStringLiteral("1")), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(kurs, 1.0);
    EXPECT_EQ(settle(m, 51, QStringLiteral("0")), QString());
}

TEST_F(SettleTest, TypeFiftyOneRangesPayTheirShare)
{
    // Three goals in the range 2 to 5 lie one third of the way up: under is paid (5 - 3) / 3 of
    // 1.80 = 1.20 and over (3 - 2) / 3 of 2.10 = 0.70.
    const int m = played(home, away, 2, 1);
    detail(m, 51, QStringLiteral("<2;5>"));
    addOdds(m, kancl, 51, den - 1, odds(1.80, 0, 2.10));
    EXPECT_EQ(settle(m, 51, QStringLiteral("1")), QStringLiteral("A"));
    EXPECT_NEAR(kurs, 1.80 * 2 / 3, 1e-9);
    EXPECT_EQ(settle(m, 51, QStringLiteral("2")), QStringLiteral("A"));
    EXPECT_NEAR(kurs, 2.10 / 3, 1e-9);
}

TEST_F(SettleTest, PartBetsReadTheStoredPartScores)
{
    const int m = played(home, away, 3, 2);
    // The first part is level while the full score is a home win, so a rule reading the wrong one
    // of the two would show.
    firstPart(m, 1, 1);
    EXPECT_EQ(settle(m, 983, QStringLiteral("2")), QStringLiteral("A"));
    EXPECT_EQ(settle(m, 986, QStringLiteral("2")), QStringLiteral("N"));
    EXPECT_EQ(settle(m, 989, QStringLiteral("1")), QStringLiteral("A"));
    // No part scores: nothing decided.
    const int bez = played(home, away, 1, 0);
    EXPECT_EQ(settle(bez, 983, QStringLiteral("2")), QString());
    EXPECT_EQ(settle(bez, 994, QStringLiteral("1")), QString());
}

TEST_F(SettleTest, GoalBandsOfTheFullScore)
{
    addOddsType(55, QStringLiteral("T55"));
    // Four goals. The tips are codes of their own rather than sets of digits: "1" and "0" both
    // lose while "10" wins. A tip the type does not know, "12", leaves the bet open instead of
    // losing it.
    const int m = played(home, away, 3, 1);
    const struct { const char* tip; const char* result; } cases[] = {
        {"2", "A"}, {"10", "A"}, {"02", "N"}, {"1", "N"}, {"0", "N"}, {"12", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settle(m, 55, QString::fromLatin1(c.tip)), QString::fromLatin1(c.result)) << c.tip;
}

TEST_F(SettleTest, EdgeCasesOfDrawNoBetGoalBandsRangesAndQuarterLines)
{
    for (int t : {18, 19, 20})
        addOddsType(t, QStringLiteral("T%1").arg(t));
    const int draw = played(home, away, 1, 1), homeWin = played(home, away, 2, 1);
    const int et = played(home, away, 3, 2, true);
    const int pens = played(home, away, 4, 3);
    // Replaces the byte written by played() with a home win flagged 0x10, the penalties case,
    // which type 19 pays and type 20 does not.
    result(pens, 1 | 0x10);
    // Against the range 2 to 5, the three goals of 2:1 lie inside and split the price, while the
    // seven of 4:3 lie above it, so over is paid in full and under gets 0.
    const int r21 = played(home, away, 2, 1), r43 = played(home, away, 4, 3);
    for (int m : {r21, r43})
        detail(m, 32, QStringLiteral("<2;5>"));
    for (int m : {r21, r43})
        addOdds(m, kancl, 32, den - 1, odds(1.80, 0, 2.40));
    // With +0,75 the home margin is -0.25 on 0:1, half lost; -1.25 on 0:2, lost; and +0.75 on 1:1,
    // won outright. None of these is a half win, so no price needs to be stored.
    const int q01 = played(home, away, 0, 1), q02 = played(home, away, 0, 2), q11 = played(home, away, 1, 1);
    for (int m : {q01, q02, q11})
        detail(m, 53, QStringLiteral("<+0,75>"));

    // Type 981 mirrors 982: here a home win returns the stake on tip 1, and a draw pays only tip
    // 0.
    const struct { const char* what; int match, typ; const char* tip, *result; double kurs; } cases[] = {
        {"981 draw 0", draw, 981, "0", "A", -1},
        {"981 draw 1", draw, 981, "1", "N", -1},
        {"981 draw 2", draw, 981, "2", "N", -1},
        {"981 home win 1", homeWin, 981, "1", "A", 1.0},
        {"981 home win 0", homeWin, 981, "0", "N", -1},
        {"980 not level, unknown tip", homeWin, 980, "12", "", -1},
        {"18 after extra time", et, 18, "1", "A", -1},
        {"19 on penalties", pens, 19, "1", "A", -1},
        {"20 on penalties", pens, 20, "1", "N", -1},
        {"32 over on 2:1", r21, 32, "2", "A", 2.40 / 3},
        {"32 under on 2:1", r21, 32, "1", "A", 1.80 * 2 / 3},
        {"32 over on 4:3", r43, 32, "2", "A", 2.40},
        {"32 under on 4:3", r43, 32, "1", "A", 0},
        {"53 +0,75 on 0:1", q01, 53, "1", "A", 0.5},
        {"53 +0,75 on 0:2", q02, 53, "1", "N", -1},
        {"53 +0,75 on 1:1", q11, 53, "1", "A", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settle(c.match, c.typ, QString::fromLatin1(c.tip)), QString::fromLatin1(c.result));
        EXPECT_NEAR(kurs, c.kurs, 1e-9);
    }
}

TEST_F(SettleTest, PartAndAsianLineBetsWaitForThePlayedMatch)
{
    for (int t : {8, 9, 14, 15, 16, 993})
        addOddsType(t, QStringLiteral("T%1").arg(t));
    // These two types take their line from the name, so no detail text is stored for them.
    addOddsType(102, QStringLiteral("AH +1.75"));
    addOddsType(103, QStringLiteral("AH -1.25"));
    // The same part scores on a played 2:1 and on a match not marked played yet.
    const int hrany = played(home, away, 2, 1), prohra = played(home, away, 0, 2);
    const int nehrany = addMatch(season, home, away, den);
    // The parts are 1:0, 1:1 and 0:0, packed as 256, 257 and 0. The first two add up to the 2:1,
    // and the level third part makes tip 0 of type 16 win.
    for (int m : {hrany, nehrany})
        put(db(), "ROZSIR", {{"Zapas", m}, {"Kod", QStringLiteral("1")}, {"Prvni", 1 << 8}, {"Druha", (1 << 8) | 1},
                             {"Treti", 0}});
    // On 0:2 the +1.75 line leaves home at -0.25: home loses half, and away wins half at (3.20 -
    // 1) / 2 + 1 = 2.10.
    addOdds(prohra, kancl, 102, den - 1, odds(1.30, 0, 3.20));
    // On 2:1 the -1.25 line also leaves home at -0.25, so away is paid (1.95 - 1) / 2 + 1 = 1.475.
    addOdds(hrany, kancl, 103, den - 1, odds(1.90, 0, 1.95));

    const struct { const char* what; int typ; const char* tip; const char* result; double kurs; int match; } cases[] = {
        {"8 first part", 8, "1", "A", -1, hrany},
        {"9 first part", 9, "02", "N", -1, hrany},
        {"14 second part", 14, "0", "A", -1, hrany},
        {"15 second part", 15, "1", "N", -1, hrany},
        {"16 third part", 16, "0", "A", -1, hrany},
        {"992 first part lost, home won", 992, "1", "N", -1, hrany},
        {"993 first part level", 993, "1", "N", -1, hrany},
        {"994 first part won, home won", 994, "1", "A", -1, hrany},
        {"AH +1.75 home on 2:1", 102, "1", "A", -1, hrany},
        {"AH -1.25 home on 2:1: half lost", 103, "1", "A", 0.5, hrany},
        {"AH -1.25 away on 2:1: half won", 103, "2", "A", (1.95 - 1) / 2 + 1, hrany},
        {"AH +1.75 home on 0:2: half lost", 102, "1", "A", 0.5, prohra},
        {"AH +1.75 away on 0:2: half won", 102, "2", "A", (3.20 - 1) / 2 + 1, prohra},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settle(c.match, c.typ, QString::fromLatin1(c.tip)), QString::fromLatin1(c.result));
        EXPECT_NEAR(kurs, c.kurs, 1e-9);
        // Only bets on hrany are repeated, because nehrany carries that match's part scores and
        // differs in not being played.
        if (c.match != hrany)
            continue;
        // Not played: the bet stays open whatever the part scores say.
        EXPECT_EQ(settle(nehrany, c.typ, QString::fromLatin1(c.tip)), QString());
        EXPECT_DOUBLE_EQ(kurs, -1);
    }
}

TEST_F(SettleTest, AsianHalfWinIsPaidAtTheOddsOfTheSideTheBetIsOn)
{
    // Betis - Girona 1:1, Betis -0,25 at 2.01, Girona +0,25 at 1.89: Girona's bettors win half
    // (1.445), Betis's lose half, whichever way round the bet names the two teams.
    const int betis = addTeam(QStringLiteral("Betis"), season), girona = addTeam(QStringLiteral("Girona"), season);
    const int m = played(betis, girona, 1, 1);
    detail(m, 53, QStringLiteral("<-0,25>"));
    addOdds(m, kancl, 53, den - 1, odds(2.01, 0, 1.89));
    // The same match stored the other way round, its line and odds with it.
    const int mObracene = played(girona, betis, 1, 1);
    // Swapping the teams flips the sign of the line as well as the order of the prices; both must
    // change together to describe the same offer.
    detail(mObracene, 53, QStringLiteral("<+0,25>"));
    addOdds(mObracene, kancl, 53, den - 1, odds(1.89, 0, 2.01));

    // The half win is (1.89 - 1) / 2 + 1 = 1.445. Taking the price of the other side would give
    // 1.505, so the expected figure shows which price was used. The tip alone does not tell the
    // side: it has to be read together with the bet's team order and the stored one.
    const struct { const char* what; int match, dom, hos; const char* tip; double kurs; } cases[] = {
        {"Girona as the bet's away team", m, betis, girona, "2", 1.445},
        {"Girona as the bet's home team", m, girona, betis, "1", 1.445},
        {"Betis as the bet's home team", m, betis, girona, "1", 0.5},
        {"Betis as the bet's away team", m, girona, betis, "2", 0.5},
        {"stored Girona - Betis, Girona as the bet's away team", mObracene, betis, girona, "2", 1.445},
        {"stored Girona - Betis, Girona as the bet's home team", mObracene, girona, betis, "1", 1.445},
        {"stored Girona - Betis, Betis as the bet's home team", mObracene, betis, girona, "1", 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settle(c.match, 53, QString::fromLatin1(c.tip), {}, c.dom, c.hos), QStringLiteral("A"));
        EXPECT_NEAR(kurs, c.kurs, 1e-9);
    }
}

TEST_F(SettleTest, AsianLineZeroIsDrawNoBet)
{
    // Line 0: the stake back on a draw, won or lost otherwise, in either orientation; written
    // as the bookmakers write it, or in the odds type's name. Premier League 2006/07 results.
    addOddsType(104, QStringLiteral("AH 0"));
    auto tym = [&](const char* n) { return addTeam(QString::fromLatin1(n), season); };
    const int sheff = tym("Sheffield United"), liv = tym("Liverpool FC"), eve = tym("Everton FC"), wat = tym("Watford FC");
    const int cha = tym("Charlton Athletic"), mu = tym("Manchester United"), mc = tym("Manchester City");
    const int por = tym("Portsmouth FC"), whu = tym("West Ham United");
    const int draw = played(sheff, liv, 1, 1), homeWin = played(eve, wat, 2, 1), awayWin = played(cha, mu, 0, 3);
    const int nil = played(mc, por, 0, 0), westHam = played(whu, cha, 3, 1);
    for (int m : {draw, homeWin, awayWin, westHam})
        detail(m, 53, QStringLiteral("<0>"));
    // The same zero line written with a sign and a decimal comma, which must be read as 0 too.
    detail(nil, 53, QStringLiteral("<+0,0>"));

    // No prices are stored, as a zero line can only return the stake, win in full or lose. The
    // rows with type 104 reuse matches whose detail belongs to type 53, so their line has to come
    // from the name.
    const struct { const char* what; int match, typ, dom, hos; const char* tip, *result; double kurs; } cases[] = {
        {"Sheffield United - Liverpool 1:1, home", draw, 53, sheff, liv, "1", "A", 1.0},
        {"Sheffield United - Liverpool 1:1, away", draw, 53, sheff, liv, "2", "A", 1.0},
        {"Everton - Watford 2:1, home", homeWin, 53, eve, wat, "1", "A", -1},
        {"Everton - Watford 2:1, away", homeWin, 53, eve, wat, "2", "N", -1},
        {"Charlton - Manchester United 0:3, home", awayWin, 53, cha, mu, "1", "N", -1},
        {"Charlton - Manchester United 0:3, away", awayWin, 53, cha, mu, "2", "A", -1},
        {"West Ham - Charlton 3:1 bet the other way round, Charlton", westHam, 53, cha, whu, "1", "N", -1},
        {"West Ham - Charlton 3:1 bet the other way round, West Ham", westHam, 53, cha, whu, "2", "A", -1},
        {"Manchester City - Portsmouth 0:0 with +0,0", nil, 53, mc, por, "2", "A", 1.0},
        {"named AH 0 on Everton - Watford 2:1", homeWin, 104, eve, wat, "1", "A", -1},
        {"named AH 0 on Sheffield United - Liverpool 1:1", draw, 104, sheff, liv, "2", "A", 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settle(c.match, c.typ, QString::fromLatin1(c.tip), {}, c.dom, c.hos), QString::fromLatin1(c.result));
        EXPECT_NEAR(kurs, c.kurs, 1e-9);
    }
}
