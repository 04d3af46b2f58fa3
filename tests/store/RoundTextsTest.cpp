/*
 * Checks the functions that turn stored round numbers, match parts, event times and result bits
 * into Czech texts, and some of them back. Nearly all the tests walk a table of inputs and
 * expected texts and need neither a database nor a session. The functions are called with plain
 * values, so the tests can run in any order. The time codes and result bits fixed here are the
 * form in which matches and goals are stored, so a change to them would alter the meaning of
 * existing data.
 */
#include "store/RoundTexts.h"

#include <gtest/gtest.h>

namespace {

QString u(const char16_t* s) { return QString::fromUtf16(s); }

TEST(RoundTexts, RoundsAndStages)
{
    // Zero and negative rounds have stage names only in a play-off: -3 is Čtvrtfinále there and
    // plain "-3" otherwise. For -5 the place also matters: 3 gives the match for third place, 0
    // the general wording.
    const struct { int round; bool playOff; int place; const char16_t* caption; const char16_t* abbrev; } table[] = {
        {5, false, 0, u"5. kolo", u"5"},
        {0, false, 0, u"", u""},
        {0, true, 0, u"Předkolo", u"Pře"},
        {-1, true, 0, u"Finále", u"Fin"},
        {-2, true, 0, u"Semifinále", u"Sem"},
        {-3, true, 0, u"Čtvrtfinále", u"Čtv"},
        {-3, false, 0, u"-3", u"-3"},
        {-4, true, 0, u"Osmifinále", u"Osm"},
        {-5, true, 3, u"3.místo", u"3.mís"},
        {-5, true, 0, u"O umístění", u"O um"},
        {-6, true, 0, u"O udržení", u"O ud"},
        {-7, true, 0, u"-7", u"-7"},
        {3, true, 0, u"3. kolo", u"3"},
    };
    for (const auto& t : table) {
        EXPECT_EQ(RoundCaption(t.round, t.playOff, t.place), u(t.caption)) << t.round;
        EXPECT_EQ(RoundAbbrev(t.round, t.playOff, t.place), u(t.abbrev)) << t.round;
    }
    EXPECT_EQ(RoundName(5, false, 0), QStringLiteral("5"));
}

TEST(RoundTexts, Periods)
{
    // The two names differ at the edges. A part beyond the usual count is extra time for
    // PeriodName, but PeriodPartName still numbers it, or says "vše" when the match has a single
    // part. Five parts have no word, so both are empty.
    const struct { int period, periods; const char16_t* name; const char16_t* part; } table[] = {
        {3, 2, u"Prodloužení", u"3. polovina"},
        {1, 3, u"1. třetina", u"1. třetina"},
        {2, 1, u"Prodloužení", u"vše"},
        {2, 2, u"2. poločas", u"2. polovina"},
        {4, 4, u"4. čtvrtina", u"4. čtvrtina"},
        {9, 9, u"9. směna", u"9. směna"},
        {1, 1, u"", u"vše"},
        {1, 5, u"", u""},
    };
    for (const auto& t : table) {
        EXPECT_EQ(PeriodName(t.period, t.periods), u(t.name)) << t.period << "/" << t.periods;
        EXPECT_EQ(PeriodPartName(t.period, t.periods), u(t.part)) << t.period << "/" << t.periods;
    }
    EXPECT_EQ(PeriodsCaption(0), QStringLiteral("část ?"));
    EXPECT_EQ(PeriodsCaption(3), QStringLiteral("Třetiny"));
    EXPECT_EQ(PeriodsCaption(10), QStringLiteral("Směny"));
    EXPECT_EQ(PeriodsCaption(5), QString());
}

TEST(RoundTexts, EventTimes)
{
    // The code is minute * 61 + second + 1, and a bare minute has second -1. So 45 * 61 + 8 is
    // 45:07, and 45 * 61 alone is "45.".
    const struct { int code; const char16_t* text; int minute; int second; } table[] = {
        {45 * 61, u"45.", 45, -1},
        {45 * 61 + 8, u"45:07 ", 45, 7},
        {45 * 61 + 11, u"45:10 ", 45, 10},
        {90 * 61, u"90.", 90, -1},
        {0, u"0.", 0, -1},
        {-1, u"", 0, -2},
        {-3, u"", 0, -2},  // a goal without a time keeps its order number negated
    };
    for (const auto& t : table) {
        EXPECT_EQ(EventTimeText(t.code), u(t.text)) << t.code;
        // Starting from 99 shows that both outputs are written, also for negative codes.
        int m = 99, s = 99;
        DecodeEventTime(t.code, m, s);
        EXPECT_EQ(m, t.minute) << t.code;
        EXPECT_EQ(s, t.second) << t.code;
        // Negative codes can't be encoded back: -1 and -3 both decode to minute 0, second -2, and
        // the order number is lost.
        if (t.code >= 0) {
            EXPECT_EQ(EncodeEventTime(m, s), t.code);
        }
    }
    EXPECT_EQ(EncodeEventTime(90, -1), 5490);
    EXPECT_EQ(EncodeEventTime(12, -2), 0);
}

TEST(RoundTexts, RoundLimits)
{
    EXPECT_EQ(RoundLimitFromText(u"Do konce"), -1);
    // The leading number is taken and the rest ignored; a text without a number gives 0, and -1
    // stands for no limit.
    EXPECT_EQ(RoundLimitFromText(u"12. kolo"), 12);
    EXPECT_EQ(RoundLimitFromText(u"kolo"), 0);
    EXPECT_EQ(RoundLimitText(-1), QStringLiteral("Do konce"));
    EXPECT_EQ(RoundLimitText(7), QStringLiteral("7"));
}

TEST(RoundTexts, ResultKinds)
{
    // Flags are seen from one team: 1, 2, 4 are win, draw, loss at home and 8, 16, 32 the same
    // away. 256 means that team did not score, 512 that its opponent did not. Example: a 2:0 home
    // win seen by the guests is 32 + 256. Without a home side 2048 is set and 1, 2, 4 serve both
    // teams.
    const struct { int result, home, away; bool fromHome, hasHome; int flags; const char16_t* text; } table[] = {
        {4 | 8, 0, 0, true, true, 2 + 64 + 256 + 512, u"remíza doma"},
        {1, 2, 0, true, true, 1 + 512, u"výhra doma"},
        {1, 2, 0, false, true, 32 + 256, u"prohra venku"},
        {2, 0, 1, false, true, 8 + 512, u"výhra venku"},
        {2 | 16, 1, 1, true, true, 4 + 128, u"prohra doma"},
        {4, 1, 1, false, true, 16, u"remíza venku"},
        {2, 0, 1, false, false, 2048 + 1 + 512, u"výhra"},
        {1, 3, 1, false, false, 2048 + 4, u"prohra"},
        {4, 1, 1, true, false, 2048 + 2, u"remíza"},
        {0, 0, 0, true, true, 256 + 512, u"nehráno"},
    };
    for (const auto& t : table) {
        const int f = ResultKindFlags(t.result, t.home, t.away, t.fromHome, t.hasHome);
        EXPECT_EQ(f, t.flags) << t.result << " " << t.fromHome << t.hasHome;
        EXPECT_EQ(ResultKindText(f), u(t.text));
    }
    EXPECT_EQ(ResultKindText(0), QStringLiteral("nehráno"));
    EXPECT_EQ(ResultKindText(4096), QStringLiteral("nehráno doma"));
    EXPECT_EQ(ResultKindText(8192), QStringLiteral("nehráno venku"));
    EXPECT_EQ(ResultKindText(4096 | 1), QStringLiteral("výhra doma"));
}

TEST(RoundTexts, MarksAndScore)
{
    EXPECT_EQ(ExtraTimeMark(AfterExtraTime(9)), QStringLiteral("P"));
    EXPECT_EQ(ExtraTimeFlagText(false), QString());
    EXPECT_EQ(PenaltiesMark(OnPenalties(17)), QStringLiteral("NP"));
    EXPECT_EQ(PenaltiesMark(false), QString());
    const struct { int h, a, code; } table[] = {{2, 1, 1}, {0, 3, 2}, {2, 2, 4}};
    for (const auto& t : table) {
        TDBVysledek r;
        // Both marks start as true because a plain score must clear them, not just leave them
        // alone.
        r.Prodlouzeni = r.NaPenalty = true;
        ResultFromScore(t.h, t.a, r);
        EXPECT_EQ(r.Vysledek, t.code);
        EXPECT_TRUE(r.Odehrano);
        EXPECT_FALSE(r.Prodlouzeni || r.NaPenalty);
    }
}

}  // namespace
