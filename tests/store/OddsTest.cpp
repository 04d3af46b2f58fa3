// Odds lookups and shared odds rows: the now and latest searches, the archive rule, change
// marks, the retry with the win odds, tip odds, the store of odds rows and payouts and roundings.
#include "store/Odds.h"
#include "store/DataSchema.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "support/OddsData.h"

#include <gtest/gtest.h>

namespace {
}

// ---- finding a bookmaker's odds ----

TEST_F(OddsTest, NowModeTakesTheFirstFutureLinkLatestModeTheLastLink)
{
    const int b = addBookmaker(QStringLiteral("Alfa"));
    const int m = match(now() + 1);
    addOdds(m, b, 1, now() - 2, odds(1.5, 3.0, 5.0));
    addOdds(m, b, 1, now() - Hour, odds(1.6, 3.0, 5.0));
    // The two future links are three hours and two days ahead, so the nearest future link and the
    // last link are different rows and the two modes can be told apart.
    const int soon = addOdds(m, b, 1, now() + 3 * Hour, odds(1.7, 3.0, 5.0));
    const int last = addOdds(m, b, 1, now() + 2, odds(1.8, 3.0, 5.0));

    int code = 0;
    // The flag before the code selects the mode: false is the now mode, true the latest mode.
    ASSERT_TRUE(FindMatchOdds(session(), b, m, 1, now(), false, code));
    EXPECT_EQ(code, soon);
    ASSERT_TRUE(FindMatchOdds(session(), b, m, 1, now(), true, code));
    EXPECT_EQ(code, last);
    // Odds type 0 is the default type.
    ASSERT_TRUE(FindMatchOdds(session(), b, m, 0, now(), true, code));
    EXPECT_EQ(code, last);

    // Later the now mode falls back to the group's last link.
    setNow(now() + 3);
    ASSERT_TRUE(FindMatchOdds(session(), b, m, 1, now(), false, code));
    EXPECT_EQ(code, last);
}

TEST_F(OddsTest, NowModeWithOnlyPastLinksGivesTheLastOneAndNothingForOtherGroups)
{
    const int b = addBookmaker(QStringLiteral("Alfa"));
    const int other = addBookmaker(QStringLiteral("Beta"));
    const int m = match(now());
    addOdds(m, b, 1, now() - 2, odds(1.5, 3.0, 5.0));
    const int past = addOdds(m, b, 1, now() - Hour, odds(1.6, 3.0, 5.0));
    // A later group of the same match must not answer for this one.
    addOdds(m, other, 1, now() - Hour, odds(1.9, 3.0, 4.0));

    int code = 0;
    ASSERT_TRUE(FindMatchOdds(session(), b, m, 1, now(), false, code));
    EXPECT_EQ(code, past);
    EXPECT_FALSE(FindMatchOdds(session(), b, m, 7, now(), false, code));
    // A failed search resets the code, which still held the link found just before.
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(FindMatchOdds(session(), b, m + 1, 1, now(), true, code));
    // The second bookmaker's odds are still found under its own code, so the groups are kept apart
    // by bookmaker within one match.
    EXPECT_EQ(BookmakerMatchOdds(session(), m, other, 1, now(), true).K1, 1.9);
}

TEST_F(OddsTest, AnotherOddsTypeSetsTheFlagAndEntersTheBucketList)
{
    const int b = addBookmaker(QStringLiteral("Alfa"));
    const int m = match(now());
    const int basic = addOdds(m, b, 1, now() - Hour, odds(1.5, 3.0, 5.0));
    // Same match and bookmaker but another type: it must not be returned for type 1, only
    // reported.
    addOdds(m, b, 5, now() - Hour, odds(1.2, 0, 3.5));

    int code = 0;
    bool other = false;
    ASSERT_TRUE(FindMatchOdds(session(), b, m, 1, now(), true, code, &other));
    EXPECT_EQ(code, basic);
    EXPECT_TRUE(other);
    EXPECT_TRUE(session().OtherOddsTypes);
    // The foreign type goes into the list; the type that was asked for does not.
    EXPECT_EQ(session().BKursy.count(5), 1u);
    EXPECT_EQ(session().BKursy.count(1), 0u);

    // Alone, a type has no other type beside it.
    const int m2 = match(now());
    addOdds(m2, b, 1, now() - Hour, odds(1.5, 3.0, 5.0));
    // The flag still holds true from the search above, so the call has to write false itself and
    // not just leave it alone.
    ASSERT_TRUE(FindMatchOdds(session(), b, m2, 1, now(), true, code, &other));
    EXPECT_FALSE(other);
}

TEST_F(OddsTest, ArchiveIsReadFor280DaysOldMatchesOnly)
{
    createArchive();
    const int b = addBookmaker(QStringLiteral("Alfa"));
    // The limit is inclusive: 280 days old is read from the archive, 279 is not, although both
    // matches have a link there.
    const int old = match(Today() - 280);
    const int younger = match(Today() - 279);
    // Archive links carry the code of an ordinary shared odds row; only the links live in the
    // archive table.
    const int code = FindOrAddOddsSet(session(), odds(2.0, 3.0, 4.0), 1);
    addLink(old, b, 1, Today() - 281, code, "KursZapOLD");
    addLink(younger, b, 1, Today() - 280, code, "KursZapOLD");

    int found = 0;
    EXPECT_TRUE(FindMatchOdds(session(), b, old, 1, Today() - 280, true, found));
    EXPECT_EQ(found, code);
    // The now mode reads the archive too and falls back to the last link, as no archived link lies
    // ahead.
    EXPECT_TRUE(FindMatchOdds(session(), b, old, 1, Today() - 280, false, found));
    EXPECT_FALSE(FindMatchOdds(session(), b, younger, 1, Today() - 279, true, found));
    EXPECT_EQ(BookmakerMatchOdds(session(), old, b, 1, Today() - 280, false).K2, 4.0);
    // One link of the current bookmaker is no more odds; of another one it is.
    session().Choice.TedKancl = b;
    EXPECT_FALSE(MatchHasMoreOdds(session(), old, Today() - 280));
    session().Choice.TedKancl = b + 1;
    EXPECT_TRUE(MatchHasMoreOdds(session(), old, Today() - 280));
    EXPECT_FALSE(MatchHasMoreOdds(session(), younger, Today() - 279));

    // Without the archive flag the archive is not read.
    session().OddsArchivePresent = false;
    EXPECT_FALSE(FindMatchOdds(session(), b, old, 1, Today() - 280, true, found));
}

TEST_F(OddsTest, ArchiveWithoutItsIndexGetsIt)
{
    createArchive();
    db().exec(QStringLiteral("DROP INDEX IF EXISTS %1")
                  .arg(zdb::Database::quoted(zdb::Database::primaryIndexName(QStringLiteral("KursZapOLD")))));
    // The index was dropped by a raw statement, so the database object has to be told before
    // indexExists is asked.
    db().schemaChanged();
    // Guards the premise: with the index still there, the rest of the test would prove nothing.
    ASSERT_FALSE(db().indexExists(QStringLiteral("KursZapOLD"), QString()));
    const int b = addBookmaker(QStringLiteral("Alfa"));
    const int m = match(Today() - 300);
    const int first = FindOrAddOddsSet(session(), odds(2.0, 3.0, 4.0), 1);
    const int second = FindOrAddOddsSet(session(), odds(2.2, 3.0, 3.6), 1);
    // Stored out of key order: only the index puts them right.
    addLink(m, b, 1, Today() - 301, second, "KursZapOLD");
    addLink(m, b, 1, Today() - 305, first, "KursZapOLD");

    int code = 0;
    ASSERT_TRUE(FindMatchOdds(session(), b, m, 1, Today() - 300, true, code));
    // The link of 301 days ago is newer than that of 305 days ago but was stored first, so reading
    // in storing order would give the wrong row as the last.
    EXPECT_EQ(code, second);
    // The lookup itself created the index; nothing else in the test did.
    EXPECT_TRUE(db().indexExists(QStringLiteral("KursZapOLD"), QString()));
}

TEST_F(OddsTest, LinkToAMissingOddsRowReadsAsZeroOdds)
{
    const int b = addBookmaker(QStringLiteral("Alfa"));
    const int m = match(now());
    // No odds row has been stored under this code, so the link leads nowhere. Readers must answer
    // with zero odds and no change marks.
    addLink(m, b, 1, now() - Hour, 4242);
    EXPECT_TRUE(BookmakerMatchOdds(session(), m, b, 1, now(), true).isZero());
    // MatchOddsWithChanges takes no bookmaker argument and works for the one chosen in the
    // session.
    session().Choice.TedKancl = b;
    TSkutKursy k;
    EXPECT_EQ(MatchOddsWithChanges(session(), m, 1, now(), false, false, k), 0);
    EXPECT_TRUE(k.isZero());
}

// ---- change marks ----

struct MaskCase {
    const char* name;
    TSkutKursy before, after;
    // Smallest change to be marked, in percent of the earlier odds. A change equal to it counts:
    // 3.0 to 2.7 is 10 % and is marked at 10 but not at 12.
    int threshold;
    // One bit for each value and direction. For K1 a rise is 1 and a fall is 64; for K0 a rise is
    // 4; for K2 a fall is 128.
    int mask;
};

TEST_F(OddsTest, ChangeMaskAgainstTheOddsAsFirstPosted)
{
    // In the last case K1 falls (64), K0 rises (4), the fourth value rises (8) and the fifth and
    // sixth fall (1024 and 2048). K2 stays at 3.0 and sets no bit, so a threshold of 0 still needs
    // a real change. The 1.50 to 1.60 pair is a rise of 6.7 %, between 5 and 7.
    const MaskCase cases[] = {
        {"K2 falls 10 %", odds(1.5, 3.2, 3.0), odds(1.5, 3.2, 2.7), 10, 128},
        {"K2 falls below 12 %", odds(1.5, 3.2, 3.0), odds(1.5, 3.2, 2.7), 12, 0},
        {"K0 rises", odds(1.5, 3.2, 3.0), odds(1.5, 3.5, 3.0), 5, 4},
        {"K1 rises 1.50 to 1.60 at 5", odds(1.5, 3.2, 3.0), odds(1.6, 3.2, 3.0), 5, 1},
        {"K1 rises 1.50 to 1.60 at 7", odds(1.5, 3.2, 3.0), odds(1.6, 3.2, 3.0), 7, 0},
        {"any change at 0", odds(1.5, 3.2, 3.0, 1.1, 1.4, 1.2), odds(1.4, 3.3, 3.0, 1.2, 1.3, 1.1), 0,
         64 | 4 | 8 | 1024 | 2048},
    };
    const int b = addBookmaker(QStringLiteral("Alfa"));
    session().Choice.TedKancl = b;
    session().Settings.SipkaUKursu = true;
    session().Settings.PorovnatKPuvodnimu = true;
    for (const MaskCase& c : cases) {
        // Each case gets its own match, so its first link is the baseline and no link of another
        // case mixes in.
        const int m = match(now() + 1);
        addOdds(m, b, 1, now() - 2, c.before);
        addOdds(m, b, 1, now() - Hour, c.after);
        session().Settings.ZmenaHranice = c.threshold;
        TSkutKursy k;
        EXPECT_EQ(MatchOddsWithChanges(session(), m, 1, now() + 1, false, false, k), c.mask) << c.name;
        // The odds handed back are the current ones, not the baseline.
        EXPECT_DOUBLE_EQ(k.K2, c.after.K2) << c.name;
    }
}

TEST_F(OddsTest, ChangeMaskAgainstTheOddsHoursBefore)
{
    const int b = addBookmaker(QStringLiteral("Alfa"));
    session().Choice.TedKancl = b;
    session().Settings.SipkaUKursu = true;
    session().Settings.PorovnatKPuvodnimu = false;
    session().Settings.PredHodinami = 24;
    session().Settings.ZmenaHranice = 5;

    // Baseline: the last link before now - 24 h; the change lies within the period.
    const int m = match(now() + 1);
    addOdds(m, b, 1, now() - 3, odds(2.0, 3.0, 4.0));
    addOdds(m, b, 1, now() - 2, odds(2.5, 3.0, 4.0));
    addOdds(m, b, 1, now() - Hour, odds(2.0, 3.0, 4.0));
    TSkutKursy k;
    // The baseline is the 2.5 of two days ago, so 2.0 is a fall of 20 %. Measured against the
    // first posted 2.0 there would be no change and the mask would be 0.
    EXPECT_EQ(MatchOddsWithChanges(session(), m, 1, now() + 1, false, false, k), 64);

    // Every link older than the baseline moment: nothing changed within the period.
    const int old = match(now() + 1);
    addOdds(old, b, 1, now() - 3, odds(2.5, 3.0, 4.0));
    addOdds(old, b, 1, now() - 2, odds(2.0, 3.0, 4.0));
    // Here the baseline and the latest link are the same row, so the fall from 2.5 to 2.0 three
    // days back leaves no mark.
    EXPECT_EQ(MatchOddsWithChanges(session(), old, 1, now() + 1, false, false, k), 0);
    EXPECT_DOUBLE_EQ(k.K1, 2.0);

    // The first link inside the period: nothing older to compare with.
    const int fresh = match(now() + 1);
    addOdds(fresh, b, 1, now() - 2 * Hour, odds(2.5, 3.0, 4.0));
    addOdds(fresh, b, 1, now() - Hour, odds(2.0, 3.0, 4.0));
    // The fall is again 20 %, but without a link before the period there is no baseline and hence
    // no mark.
    EXPECT_EQ(MatchOddsWithChanges(session(), fresh, 1, now() + 1, false, false, k), 0);

    // Without the setting no marks at all.
    session().Settings.SipkaUKursu = false;
    EXPECT_EQ(MatchOddsWithChanges(session(), m, 1, now() + 1, false, false, k), 0);
}

TEST_F(OddsTest, WinOddsRetry)
{
    const int b = addBookmaker(QStringLiteral("Alfa"));
    session().Choice.TedKancl = b;
    session().Settings.KursyVyher = true;
    const int m = match(now() + 1);
    // K1 and K2 are zero while K0 and the double chances are offered; the missing win odds are
    // what triggers the retry.
    addOdds(m, b, 1, now() - Hour, odds(0, 3.1, 0, 1.3, 1.4));
    addOdds(m, b, WinOddsType, now() - Hour, odds(1.9, 0, 1.95));

    TSkutKursy k;
    int used = 0;
    MatchOddsWithChanges(session(), m, 1, now() + 1, true, false, k, &used);
    EXPECT_EQ(used, 50);
    // The type really used is reported twice, through the pointer and in the session.
    EXPECT_EQ(session().UsedOddsType, 50);
    EXPECT_DOUBLE_EQ(k.K1, 1.9);
    // The tip lookup goes through the same retry: tip 5 reads K2 of the win odds, as the basic K2
    // is zero.
    EXPECT_DOUBLE_EQ(TipOddsWithFallback(session(), true, m, 1, now() + 1, 5), 1.95);

    const int bare = match(now() + 1);
    addOdds(bare, b, 1, now() - Hour, odds(0, 3.1, 0, 1.3, 1.4));
    MatchOddsWithChanges(session(), bare, 1, now() + 1, true, false, k, &used);
    EXPECT_EQ(used, 1);
    // When the retry finds no win odds either, the result is zero odds with the type back at 1;
    // the basic K0 of 3.1 is not kept.
    EXPECT_TRUE(k.isZero());

    // Without the retry flag or the setting the basic odds stand.
    MatchOddsWithChanges(session(), m, 1, now() + 1, false, false, k, &used);
    EXPECT_EQ(used, 1);
    EXPECT_DOUBLE_EQ(k.K0, 3.1);
    session().Settings.KursyVyher = false;
    MatchOddsWithChanges(session(), m, 1, now() + 1, true, false, k, &used);
    // The call asks for the retry, yet the setting is off, so both must be on for it to happen.
    EXPECT_EQ(used, 1);
}

// ---- one match, one tip ----

TEST_F(OddsTest, MoreOddsAndTipOdds)
{
    const int b = addBookmaker(QStringLiteral("Alfa"));
    const int other = addBookmaker(QStringLiteral("Beta"));
    session().Choice.TedKancl = b;
    const int one = match(now());
    addOdds(one, b, 1, now() - Hour, odds(1.5, 3.2, 5.0, 1.1, 1.9, 1.2));
    EXPECT_FALSE(MatchHasMoreOdds(session(), one, now()));
    addOdds(one, b, 1, now() - 0.5 * Hour, odds(1.55, 3.2, 5.0, 1.1, 1.9, 1.2));
    // A second link of the chosen bookmaker is enough, even though only K1 moved, from 1.50 to
    // 1.55.
    EXPECT_TRUE(MatchHasMoreOdds(session(), one, now()));
    const int foreign = match(now());
    addOdds(foreign, other, 1, now() - Hour, odds(1.5, 3.2, 5.0));
    // The single link belongs to another bookmaker than the chosen one, so it counts as more odds.
    EXPECT_TRUE(MatchHasMoreOdds(session(), foreign, now()));
    EXPECT_FALSE(MatchHasMoreOdds(session(), match(now()), now()));

    // Equals the second link of the match, so the checks below also prove that tips are read from
    // the latest odds.
    const TSkutKursy k = odds(1.55, 3.2, 5.0, 1.1, 1.9, 1.2);
    // The flag and the tip number together choose the value: with false, tip 2 is K02 and tip 1 is
    // K2; with true, tip 6 is K12 and the unused tip 9 gives 0.
    EXPECT_DOUBLE_EQ(TipOdds(session(), false, one, 1, now(), 2), k.K02);
    EXPECT_DOUBLE_EQ(TipOdds(session(), false, one, 1, now(), 1), k.K2);
    EXPECT_DOUBLE_EQ(TipOdds(session(), true, one, 1, now(), 6), k.K12);
    EXPECT_DOUBLE_EQ(TipOdds(session(), true, one, 1, now(), 9), 0);
    // Bookmaker 0 stands for the one chosen in the session.
    EXPECT_DOUBLE_EQ(BookmakerTipOdds(session(), false, one, 0, now(), 1, 8), k.K1);
    EXPECT_DOUBLE_EQ(BookmakerTipOdds(session(), false, one, b, now(), 1, 9), k.K2);
    EXPECT_DOUBLE_EQ(BookmakerTipOdds(session(), true, one, b, now(), 1, 3), k.K0);
    EXPECT_DOUBLE_EQ(BookmakerTipOdds(session(), true, one, b, now(), 1, 11), 0);
    // Tip 1 fails here for another reason: this bookmaker has no link for the match.
    EXPECT_DOUBLE_EQ(BookmakerTipOdds(session(), true, one, other, now(), 1, 1), 0);
}

TEST_F(OddsTest, FirstBookmakerOddsTakeTheBasicGroupOfTheFirstBookmaker)
{
    const int a = addBookmaker(QStringLiteral("Alfa"));
    const int b = addBookmaker(QStringLiteral("Beta"));
    const int m = match(now());
    addOdds(m, a, 1, now() - 2, odds(1.5, 3.2, 5.0));
    addOdds(m, a, 1, now() - 1, odds(1.6, 3.2, 5.0));
    addOdds(m, b, 1, now() - 1, odds(1.7, 3.2, 5.0));
    // The first bookmaker's last link wins (1.6), neither its first (1.5) nor the other
    // bookmaker's (1.7).
    EXPECT_DOUBLE_EQ(FirstBookmakerMatchOdds(session(), m).K1, 1.6);
    const int special = match(now());
    addOdds(special, a, 5, now() - 1, odds(1.2, 0, 3.0));
    // Odds of type 5 alone do not stand in for the missing basic group.
    EXPECT_TRUE(FirstBookmakerMatchOdds(session(), special).isZero());
}

// ---- default odds type ----

TEST_F(OddsTest, DefaultOddsTypeFollowsTheTable)
{
    EXPECT_EQ(DefaultOddsType(session()), 1);
    db().exec(QStringLiteral("UPDATE TypKurz SET \"Default\" = 0"));
    // The answer 1 was asked for just before, so the raw update must also take effect at once.
    // With no type marked as default the answer is 0.
    EXPECT_EQ(DefaultOddsType(session()), 0);
    addOddsType(7, QStringLiteral("Jiný"), true);
    // Writing the odds types drops the cached answer.
    EXPECT_EQ(DefaultOddsType(session()), 7);
    db().exec(QStringLiteral("DELETE FROM TypKurz"));
    EXPECT_EQ(DefaultOddsType(session()), 0);
}

// ---- storing odds rows ----

TEST_F(OddsTest, PerSportStoreSharesRowsByValue)
{
    const TSkutKursy k = odds(2.1, 3.3, 3.4, 1.3, 1.6, 1.4);
    const int code = FindOrAddOddsSet(session(), k, 1);
    ASSERT_GT(code, 0);
    EXPECT_EQ(FindOrAddOddsSet(session(), k, 1), code);
    // Within 0.001 of the row found at the key.
    TSkutKursy near = k;
    near.K1 -= 0.0005;
    // K1 is 2.0995 against the stored 2.1, close enough to share the row instead of adding one.
    EXPECT_EQ(FindOrAddOddsSet(session(), near, 1), code);
    // Another sport has rows of its own.
    EXPECT_NE(FindOrAddOddsSet(session(), k, 2), code);
    EXPECT_EQ(count(QStringLiteral("Kursy"), QStringLiteral("KodSport = 1")), 1);
    // Three of the four calls for sport 1 and 2 gave the same code, so there are two rows in all,
    // one for each sport.
    EXPECT_EQ(count(QStringLiteral("Kursy"), QStringLiteral("Kancelar = 1")), 2);

    // A row differing only in K12 is passed for the next one.
    TSkutKursy other = k;
    other.K12 = 1.45;
    const int second = FindOrAddOddsSet(session(), other, 1);
    EXPECT_NE(second, code);
    EXPECT_EQ(FindOrAddOddsSet(session(), other, 1), second);
    // Both rows remain reachable although they differ only in K12, so the search must go on past a
    // row that does not fit.
    EXPECT_EQ(FindOrAddOddsSet(session(), k, 1), code);

    // Only K12 offered counts as no odds.
    EXPECT_EQ(FindOrAddOddsSet(session(), odds(0, 0, 0, 0, 0, 1.5), 1), 0);
    // Values of 0.5 count as not offered, so no row is stored and the code is 0.
    EXPECT_EQ(FindOrAddOddsSet(session(), odds(0.5, 0.5, 0.5, 0.5, 0.5, 0), 1), 0);
}

TEST_F(OddsTest, CompactStoreSharesRowsByExactValue)
{
    EnsureSchemaTable(db(), QStringLiteral("Kurs"));
    session().CompactOddsTable = true;
    const TSkutKursy k = odds(2.1, 3.3, 3.4);
    const int code = FindOrAddOddsSet(session(), k, 1);
    ASSERT_GT(code, 0);
    // Sport 5 gets the code stored for sport 1: in the compact table the sport does not separate
    // rows.
    EXPECT_EQ(FindOrAddOddsSet(session(), k, 5), code);
    TSkutKursy near = k;
    near.K1 -= 0.0005;
    // The difference of 0.0005 that the per-sport store overlooks makes a new row here.
    EXPECT_NE(FindOrAddOddsSet(session(), near, 1), code);
    EXPECT_EQ(count(QStringLiteral("Kurs")), 2);
    EXPECT_EQ(count(QStringLiteral("Kursy")), 0);

    // Reading goes to the compact table as well.
    const int b = addBookmaker(QStringLiteral("Alfa"));
    const int m = match(now());
    addLink(m, b, 1, now() - Hour, code);
    EXPECT_DOUBLE_EQ(BookmakerMatchOdds(session(), m, b, 1, now(), false).K0, 3.3);
    session().CompactOddsTable = false;
    // With the flag back to false, the tables are pointed again so that both agree.
    PointOddsSetTables(session());
}

// ---- numbers ----

TEST(OddsNumbers, PayoutRoundingAndLineText)
{
    TSkutKursy k;
    k.K1 = 1.80;
    k.K2 = 2.10;
    // Two-way market, K0 being unset: 1 / (1/1.8 + 1/2.1) = 1 / 1.0317 = 0.9692.
    EXPECT_NEAR(MarketPayout(k, 0, 0, 0), 0.9692, 0.00005);
    k.K0 = 0.85;
    // A K0 below 1 is left out of the sum, so the result stays that of a two-way market.
    EXPECT_NEAR(MarketPayout(k, 0, 0, 0), 0.9692, 0.00005);
    k.K0 = 3.4;
    EXPECT_NEAR(MarketPayout(k, 0.05, 0.05, 0.05), 1 / (1.05 / 1.8 + 1.05 / 3.4 + 1.05 / 2.1), 1e-12);
    k.K2 = 0.8;
    // K1 and K2 are required, unlike K0: when either is below 1 the payout is 0.
    EXPECT_EQ(MarketPayout(k, 0, 0, 0), 0);
    k.K2 = 2.1;
    k.K1 = 0.5;
    EXPECT_EQ(MarketPayout(k, 0, 0, 0), 0);

    // Rounds up, not to the nearest: 2.0042 would otherwise give 2.00 and 1.2341 would give 1.23.
    EXPECT_DOUBLE_EQ(RoundToHundredths(2.0042), 2.01);
    EXPECT_DOUBLE_EQ(RoundToHundredths(1.2341), 1.24);
    double x = 1.23456;
    // Changes its argument in place, unlike RoundToHundredths, which returns the result.
    RoundToThousandths(x);
    EXPECT_DOUBLE_EQ(x, 1.235);
    EXPECT_TRUE(FloatsEqual(1.0, 1.0009));
    EXPECT_FALSE(FloatsEqual(1.0, 1.0011));

    // The text before and after the number is dropped, the sign is kept and the decimal comma
    // becomes a point.
    EXPECT_EQ(BetLineText(QStringLiteral("H -1,5 (x)")), QStringLiteral("-1.5"));
    EXPECT_EQ(BetLineText(QStringLiteral("Over 2.5")), QStringLiteral("2.5"));
    // The result is cut to ten characters.
    EXPECT_EQ(BetLineText(QStringLiteral("goly 12345678901234")), QStringLiteral("1234567890"));
    EXPECT_EQ(BetLineText(QStringLiteral("bez čísla")), QString());
}

TEST_F(OddsTest, AmountsRoundPerBookmakerCountry)
{
    const int cze = addBookmaker(QStringLiteral("Česká"), QStringLiteral("CZE"));
    const int plk = addBookmaker(QStringLiteral("Polska"), QStringLiteral("PLK"));
    const int svk = addBookmaker(QStringLiteral("Slovenská"), QStringLiteral("SVK"));
    // CZE amounts go to the nearest whole number, whatever their size: 7.25 gives 7, 7.75 gives 8
    // and 10.25 gives 10.
    EXPECT_DOUBLE_EQ(RoundAmountForBookmaker(session(), cze, 7.25), 7.0);
    EXPECT_DOUBLE_EQ(RoundAmountForBookmaker(session(), cze, 7.75), 8.0);
    EXPECT_DOUBLE_EQ(RoundAmountForBookmaker(session(), cze, 10.25), 10.0);
    EXPECT_DOUBLE_EQ(RoundAmountForBookmaker(session(), plk, 7.75), 8.0);
    EXPECT_DOUBLE_EQ(RoundAmountForBookmaker(session(), svk, 7.25), 7.25);
    // SVK amounts keep two decimals. 7.125 is exact in binary, so this is a true tie, and it goes
    // to 7.12 and not 7.13.
    EXPECT_DOUBLE_EQ(RoundAmountForBookmaker(session(), svk, 7.125), 7.12);
    // No bookmaker has this code, and the amount does not fall under whole-number rounding.
    EXPECT_DOUBLE_EQ(RoundAmountForBookmaker(session(), 9999, 7.25), 7.25);
    EXPECT_EQ(AmountTextForBookmaker(session(), cze, 7.75), QStringLiteral("8"));
    // The text follows the same rounding and is written with a decimal comma; a whole amount has
    // no decimals.
    EXPECT_EQ(AmountTextForBookmaker(session(), svk, 7.25), QStringLiteral("7,25"));
}
