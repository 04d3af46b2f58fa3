// The odds scanners over a fixed clock: value bets, sure bets, odds changes, withdrawn odds and
// the special offers' lists.
#include "domain/odds/KursyKData.h"
#include "domain/odds/Skenery.h"
#include "store/DataSchema.h"
#include "platform/db/Query.h"
#include "support/OddsData.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Runs the odds scanners against a small database with the clock standing at noon on 15 March. The
// base fixture supplies the eight-day window, start times for today's matches and a way to read
// one column of the result. Each scanner has a derived fixture that adds its bookmakers and
// default settings. A test then stores odds or links dated before now, runs the scan and compares
// texts and the codes in `Objekt`. Odds are stored as successive postings, and a link with row 0
// marks a withdrawal.
class SkenerScanTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        // The whole part of the time value is the day and the fraction the time, so this is
        // today's midnight.
        dnes = std::floor(now());
    }
    TSkenerObdobi obdobi() const { return {dnes, dnes + 8, false, now()}; }
    // The start time is stored as a fraction of a day apart from the date. The table name goes in
    // by `arg` because SQL parameters can stand for values but not for names.
    void nastavCas(int zapas, int hodina, const char* table = "Zapasy")
    {
        zdb::Query q(&db());
        q.setSql(QStringLiteral("UPDATE %1 SET Cas = ?1 WHERE KodZapasu = ?2").arg(QString::fromLatin1(table)));
        q.setParams({hodina * Hour, zapas});
        q.execSQL();
    }
    // Keeps the order of the rows, so comparing a column also checks the sorting.
    static QStringList sloupec(const std::vector<TSkenerRadek>& rows, int c)
    {
        QStringList l;
        for (const TSkenerRadek& r : rows)
            l << r.Text[c];
        return l;
    }
    double dnes = 0;
};

// ---- value bets ----

class ValueBetScanTest : public SkenerScanTest {
protected:
    void SetUp() override
    {
        SkenerScanTest::SetUp();
        A = addBookmaker(QStringLiteral("A"));
        B = addBookmaker(QStringLiteral("B"));
        C = addBookmaker(QStringLiteral("C"));
        zapas = match(dnes + 2);
        trh(zapas);
    }
    // Repeatable for any match, so two matches can carry the same odds and differ in nothing but
    // their start. The means are 2.10, 3.30 and 3.87, the figures behind the percentages below.
    void trh(int z)
    {
        addOdds(z, A, 1, now() - 1, odds(1.90, 3.40, 4.20));
        addOdds(z, B, 1, now() - 1, odds(2.10, 3.20, 3.80));
        addOdds(z, C, 1, now() - 1, odds(2.30, 3.30, 3.60));
    }
    TValueBetNastaveni nast(int procent) const
    {
        TValueBetNastaveni n;
        n.Obdobi = obdobi();
        n.Procent = procent;
        return n;
    }
    int A = 0, B = 0, C = 0, zapas = 0;
};

TEST_F(ValueBetScanTest, BookmakersAboveTheFairOddsByTheThreshold)
{
    struct Case {
        int procent;
        bool odecet;
        QStringList radky;   // bookmaker tip odds value, in bookmaker order
    };
    // The mean odds add up to 103.8 % when inverted, so the fair home odds are 2.10 x 1.038 =
    // 2.18, and C's 2.30 lies 5.5 % above. It prints as 6% but is missing at threshold 6, so the
    // unrounded value is compared. A's 4.20 is 4.7 % above in the same way: it prints as 5%,
    // passes 4 and fails 5. Taking the margin into account through `ZmenaOdecet` changes the
    // values and lets A pass.
    const Case cases[] = {
        {5, false, {"C 1 2,30 6%"}},
        {4, false, {"A 2 4,20 5%", "C 1 2,30 6%"}},
        {5, true, {"A 2 4,20 6%", "C 1 2,30 10%"}},
        {6, false, {}},
    };
    for (const Case& c : cases) {
        TValueBetNastaveni n = nast(c.procent);
        n.ZmenaOdecet = c.odecet;
        const auto rows = ValueBetScan(session(), n);
        QStringList got;
        for (const TSkenerRadek& r : rows) {
            got << r.Text[4] + QLatin1Char(' ') + r.Text[2] + QLatin1Char(' ') + r.Text[3] + QLatin1Char(' ') + r.Text[1];
            EXPECT_EQ(r.Objekt[0], zapas);
            EXPECT_EQ(r.Objekt[1], season);
            EXPECT_EQ(r.Text[0], QStringLiteral("Domácí - Hosté"));
        }
        EXPECT_EQ(got, c.radky) << c.procent << " " << c.odecet;
    }
}

TEST_F(ValueBetScanTest, OddsRangeKeepsOnlyOddsWithinItsEnds)
{
    TValueBetNastaveni n = nast(4);
    n.CBKurs = true;
    n.KursOd = 1.0;
    // C's 2.30 sits right on the upper end and stays, so the range includes its ends. A's 4.20,
    // listed at this threshold without a range, drops out.
    n.KursDo = 2.30;
    const auto rows = ValueBetScan(session(), n);
    EXPECT_EQ(sloupec(rows, 4), QStringList{QStringLiteral("C")});
}

TEST_F(ValueBetScanTest, HiddenBookmakerCountsInTheAverageButIsNotListed)
{
    const int D = addBookmaker(QStringLiteral("D"), QStringLiteral("CZE"), 0, true);
    // D's 2.50 lifts the mean home odds from 2.10 to 2.20 and the fair odds to about 2.25, which
    // cuts C's lead from 5.5 % to 2.4 %.
    addOdds(zapas, D, 1, now() - 1, odds(2.50, 3.30, 3.60));
    const auto rows = ValueBetScan(session(), nast(2));
    EXPECT_FALSE(sloupec(rows, 4).contains(QStringLiteral("D")));
    // With D in the average C's 2.30 is worth 2 % only.
    ASSERT_TRUE(sloupec(rows, 4).contains(QStringLiteral("C")));
    for (const TSkenerRadek& r : rows) {
        if (r.Text[4] == QStringLiteral("C")) {
            EXPECT_EQ(r.Text[1], QStringLiteral("2%"));
        }
    }
    // Chosen alone, the hidden bookmaker is tested.
    TValueBetNastaveni n = nast(2);
    n.Vsechny = false;
    n.Kancelar = D;
    n.KancelarJmeno = QStringLiteral("D");
    EXPECT_EQ(sloupec(ValueBetScan(session(), n), 4), QStringList{QStringLiteral("D")});
}

TEST_F(ValueBetScanTest, MatchOfOneBookmakerIsNeverListed)
{
    const int sam = match(dnes + 3);
    // Three odds of 3.00 carry no margin, so the bookmaker stands exactly 0 % above its own mean,
    // right at the threshold of 0 used here.
    addOdds(sam, A, 1, now() - 1, odds(3.00, 3.00, 3.00));
    for (const TSkenerRadek& r : ValueBetScan(session(), nast(0)))
        EXPECT_NE(r.Objekt[0], sam);
}

TEST_F(ValueBetScanTest, StartedMatchOfTodayIsSkippedALaterOneScanned)
{
    const int rano = match(dnes);
    // With the clock at noon, a start at 10 has passed and one at 18 has not. Both matches carry
    // the same date and odds, so the time alone decides.
    nastavCas(rano, 10);
    trh(rano);
    const int vecer = match(dnes);
    nastavCas(vecer, 18);
    trh(vecer);
    // A match can bring several rows, so the codes are collected in a set. The match from `SetUp`
    // belongs to the expected result.
    QSet<qint64> zapasy;
    for (const TSkenerRadek& r : ValueBetScan(session(), nast(5)))
        zapasy.insert(r.Objekt[0]);
    EXPECT_EQ(zapasy, (QSet<qint64>{vecer, zapas}));
}

TEST_F(ValueBetScanTest, BadInputListsNothingOrSkipsTheLink)
{
    TValueBetNastaveni n = nast(5);
    // The window ends a day before it starts, which must give an empty list and not an error.
    n.Obdobi.DoD = n.Obdobi.OdD - 1;
    EXPECT_TRUE(ValueBetScan(session(), n).empty());
    // A link to a missing odds row adds nothing to the average.
    addLink(zapas, addBookmaker(QStringLiteral("E")), 1, now() - 1, 987654);
    // Were the missing row taken as zero odds, the means would fall and more bookmakers would
    // pass. C alone shows that they did not move.
    EXPECT_EQ(sloupec(ValueBetScan(session(), nast(5)), 4), QStringList{QStringLiteral("C")});
}

// ---- sure bets ----

class SureBetScanTest : public SkenerScanTest {
protected:
    TSureBetNastaveni nast() const
    {
        TSureBetNastaveni n;
        n.Obdobi = obdobi();
        return n;
    }
};

TEST_F(SureBetScanTest, BestLegsOfTwoBookmakersPayingOverTheStake)
{
    const int P = addBookmaker(QStringLiteral("P"));
    const int Q = addBookmaker(QStringLiteral("Q"));
    const int z = match(dnes + 1);
    // The best legs are P's 2.20 and Q's 3.75 and 4.30. Their inverses add up to 0.9538, and 1 /
    // 0.9538 pays 104.8 %, printed as 105%.
    addOdds(z, P, 1, now() - 1, odds(2.20, 3.40, 4.00));
    addOdds(z, Q, 1, now() - 1, odds(1.95, 3.75, 4.30));
    const auto rows = SureBetScan(session(), nast());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Text[1], QStringLiteral("105%"));
    // The names follow the legs in the order home, draw, away, so one bookmaker can appear twice.
    EXPECT_EQ(rows[0].Text[2], QStringLiteral("P - Q - Q"));
    EXPECT_EQ(rows[0].Text[3], QString());
    EXPECT_EQ(rows[0].Objekt[2], P);
    EXPECT_EQ(rows[0].Objekt[3], 1);
    // The scan must leave this switch of the shared data module off, or later reads through the
    // module would still be affected.
    EXPECT_FALSE(data->JenHladinu);
}

TEST_F(SureBetScanTest, SummaryFromTheRangeLinksEqualsTheDataModulesOwn)
{
    // Fees, hidden and excluded bookmakers, moves, several types and the win odds: the scan's
    // own summary over the links it read lists what the data module's per-match summary lists.
    const int P = addBookmaker(QStringLiteral("P"));
    const int Q = addBookmaker(QStringLiteral("Q"), QStringLiteral("CZE"), 3);
    const int H = addBookmaker(QStringLiteral("H"), QStringLiteral("CZE"), 0, true);
    const int X = addBookmaker(QStringLiteral("X"), QStringLiteral("CZE"), 0, false, true);
    for (int k = 0; k < 6; ++k) {
        const int z = match(dnes + 1 + k % 3);
        // The factor grows with k, so each match has other best legs and payouts.
        const double f = 1 + 0.03 * k;
        for (int typ : {1, 13, 9, 83, 582, WinOddsType}) {
            // Leaves out different types for different matches: with k = 3, the types 1, 9 and 13
            // are missing. Both ways of summing up therefore have to cope with gaps.
            if ((typ + k) % 4 == 0)
                continue;
            // An older posting of the same bookmaker, replaced by the next line. A summary that
            // still used it would pay less at home.
            addOdds(z, P, typ, now() - 2, odds(2.00 * f, 3.40, 4.00));
            addOdds(z, P, typ, now() - 1, odds(2.20 * f, 3.40, 4.00 / f));
            addOdds(z, Q, typ, now() - 1, odds(1.95, 3.75 * f, 4.30));
            // H and X quote far higher odds than P and Q, so counting either of them would change
            // the payout and the names at once.
            addOdds(z, H, typ, now() - 1, odds(3.00, 5.00, 6.00));
            addOdds(z, X, typ, now() - 1, odds(2.90, 4.80, 5.90));
        }
        // Withdraws P's odds of type 1 after they were posted, so the latest state has none to
        // offer.
        addLink(z, P, 1, now() - 0.5, 0);
    }
    auto text = [](const std::vector<TSkenerRadek>& rows) {
        QStringList l;
        for (const TSkenerRadek& r : rows)
            l << (r.Text[0] + u'|' + r.Text[1] + u'|' + r.Text[2] + u'|' + r.Text[3] + u'|' +
                  QString::number(r.Objekt[0]) + u'|' + QString::number(r.Objekt[2]) + u'|' + QString::number(r.Objekt[3]));
        return l;
    };
    // Without a callback the scan sums up the links it has read itself. The second run gets the
    // same settings and asks the data module for each match and type.
    const QStringList vlastni = text(SureBetScan(session(), nast()));
    const QStringList modul = text(SureBetScan(session(), nast(), nullptr, [&](int typ, const TSkenerZapas& z) {
        return SureBetSouhrnDat(session(), typ, z);
    }));
    // Two empty lists would be equal too, so a minimum of rows is required before the comparison
    // means anything.
    EXPECT_GE(vlastni.size(), 6);
    EXPECT_EQ(vlastni, modul);
}

TEST_F(SureBetScanTest, PayoutOfExactlyHundredIsNotListed)
{
    const int z = match(dnes + 1);
    TSureBetNastaveni n = nast();
    // With a single item switched on and one match stored, a scan can give at most one row, which
    // makes the row count a plain yes or no.
    n.Polozky.fill(false);
    n.Polozky[sbM0] = true;
    // Above 100 by any amount is an arbitrage; below 100.5 it reads with one decimal.
    const struct { double vynos; const char* text; } cases[] = {
        {99.96, nullptr}, {100, nullptr}, {100.04, "100,0%"}, {100.3, "100,3%"}, {100.5, "100,5%"},
        {100.51, "101%"}, {101, "101%"},
    };
    for (const auto& c : cases) {
        // The callback hands in the payout directly, so the limit and the rounding are tested
        // without finding odds that hit these values.
        const auto rows = SureBetScan(session(), n, nullptr, [&](int, const TSkenerZapas&) {
            return TSureBetVynos{c.vynos, 1, 1, 1};
        });
        // The assertion stops a case without a text here if a row turns up, so the null pointer
        // never reaches the string conversion below.
        ASSERT_EQ(rows.size(), c.text ? 1u : 0u) << c.vynos;
        for (const TSkenerRadek& r : rows) {
            EXPECT_EQ(r.Objekt[0], z);
            EXPECT_EQ(r.Text[1], QString::fromLatin1(c.text)) << c.vynos;
        }
    }
}

TEST_F(SureBetScanTest, ArbitragesUnderHalfAPercentAreListed)
{
    // Draw and away at Q (3.60, 3.95), home at P: the best legs pay from 99.96 % to 101.5 %.
    const int P = addBookmaker(QStringLiteral("P"));
    const int Q = addBookmaker(QStringLiteral("Q"));
    // The draw and away legs cost 1/3.60 + 1/3.95 = 0.5309. With 2.13 at home the sum is 1.0004,
    // just too much, while 2.14 brings it to 0.9982 and a payout of 100.2 %.
    const struct { double k1; const char* text; } cases[] = {
        {2.13, nullptr}, {2.14, "100,2%"}, {2.15, "100,4%"}, {2.16, "101%"}, {2.20, "101%"},
    };
    QStringList ocekavane;
    for (const auto& c : cases) {
        const int z = match(dnes + 1);
        // P's draw and away odds stay below Q's, and Q's 2.00 below P's home odds, so the legs are
        // P - Q - Q whatever `k1` is.
        addOdds(z, P, 1, now() - 1, odds(c.k1, 3.40, 3.70));
        addOdds(z, Q, 1, now() - 1, odds(2.00, 3.60, 3.95));
        if (c.text)
            ocekavane << QString::fromLatin1(c.text);
    }
    // Both ways of reading the summary: over the scanned links and from the data module.
    const auto vlastni = SureBetScan(session(), nast());
    const auto modul = SureBetScan(session(), nast(), nullptr, [&](int typ, const TSkenerZapas& z) {
        return SureBetSouhrnDat(session(), typ, z);
    });
    for (const auto* rows : {&vlastni, &modul}) {
        QStringList texty = sloupec(*rows, 1);
        // Both lists are sorted as text because the order of the rows is not what is tested here.
        std::sort(texty.begin(), texty.end());
        std::sort(ocekavane.begin(), ocekavane.end());
        EXPECT_EQ(texty, ocekavane);
        EXPECT_EQ(sloupec(*rows, 2), QStringList(texty.size(), QStringLiteral("P - Q - Q")));
    }
}

TEST_F(SureBetScanTest, TennisTableIsAskedOnlyForTheWholeMatchAndTheFirstSet)
{
    // The tennis table is created when needed, before the match row is put into it.
    EnsureSchemaTable(db(), QStringLiteral("ZapasT"));
    const int tenis = put(db(), "ZapasT",
                          {{"KodZapasu", 900000001}, {"Datum", dnes + 1}, {"Soutez", season}, {"KodDom", home},
                           {"KodHos", away}},
                          "KodZapasu");
    const int fotbal = match(dnes + 1);
    struct Case {
        bool jenSet;
        QSet<int> tenisTypy;
    };
    // With the default items the tennis match is asked for types 1 and 13. With just the set item
    // on, both matches are asked for 13, and football no longer for 9.
    for (const Case& c : {Case{false, {1, 13}}, Case{true, {13}}}) {
        TSureBetNastaveni n = nast();
        n.Obdobi.TenisSamost = true;
        if (c.jenSet) {
            n.Polozky.fill(false);
            n.Polozky[sbM13] = true;
        }
        QSet<int> tenisTypy, fotbalTypy;
        // The callback only notes which type was asked for which match. Its empty payout is not
        // above 100, so no rows arise.
        SureBetScan(session(), n, nullptr, [&](int typ, const TSkenerZapas& z) {
            (z.Kod == tenis ? tenisTypy : fotbalTypy).insert(typ);
            EXPECT_TRUE(z.Kod == tenis || z.Kod == fotbal);
            return TSureBetVynos{};
        });
        EXPECT_EQ(tenisTypy, c.tenisTypy);
        EXPECT_EQ(fotbalTypy.contains(9), !c.jenSet);
        EXPECT_TRUE(fotbalTypy.contains(13));
    }
}

TEST_F(SureBetScanTest, OnlyLevelIsClearAfterAFailingSummary)
{
    match(dnes + 1);
    // The callback's exception has to reach the caller, and the switch has to be off again on that
    // way out too, which takes a reset that also runs while the stack unwinds.
    EXPECT_THROW(SureBetScan(session(), nast(), nullptr,
                             [](int, const TSkenerZapas&) -> TSureBetVynos { throw std::runtime_error("summary"); }),
                 std::runtime_error);
    EXPECT_FALSE(data->JenHladinu);
}

// ---- odds changes ----

class ZmenyKursuScanTest : public SkenerScanTest {
protected:
    void SetUp() override
    {
        SkenerScanTest::SetUp();
        A = addBookmaker(QStringLiteral("A"));
        zapas = match(dnes + 2);
    }
    TZmenyKursuNastaveni nast(int procent) const
    {
        TZmenyKursuNastaveni n;
        n.Obdobi = obdobi();
        n.Procent = procent;
        return n;
    }
    int A = 0, zapas = 0;
};

TEST_F(ZmenyKursuScanTest, LargestChangeOfTheMainOutcomesSinceFirstPosted)
{
    addOdds(zapas, A, 1, now() - 2, odds(1.50, 4.00, 6.00, 1.10, 1.70, 1.25));
    // Home falls by 6.7 %, the draw rises by 10 % and away by 20 %. The row's headline is the
    // largest of them, and the three outcomes follow in the order home, draw, away.
    addOdds(zapas, A, 1, now() - 1, odds(1.40, 4.40, 7.20, 1.10, 1.80, 1.25));
    const auto rows = ZmenyKursuScan(session(), nast(8));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Text[1], QStringLiteral("+20%"));
    EXPECT_EQ(rows[0].Text[2], QStringLiteral("A"));
    EXPECT_EQ((QStringList{rows[0].Text[3], rows[0].Text[4], rows[0].Text[5]}),
              (QStringList{QStringLiteral("-7%"), QStringLiteral("+10%"), QStringLiteral("+20%")}));
    EXPECT_EQ(rows[0].Objekt[2], A);
    // Below the threshold nothing is reported; a single posting never is.
    EXPECT_TRUE(ZmenyKursuScan(session(), nast(21)).empty());
    const int jednou = match(dnes + 3);
    addOdds(jednou, A, 1, now() - 1, odds(2, 3, 4));
    for (const TSkenerRadek& r : ZmenyKursuScan(session(), nast(1)))
        EXPECT_NE(r.Objekt[0], jednou);
}

TEST_F(ZmenyKursuScanTest, MoveSeenOnlyOnADoubleChanceShowsThatChange)
{
    addOdds(zapas, A, 1, now() - 2, odds(2.00, 3.00, 4.00, 1.30));
    // The three main odds stand still and the fourth goes from 1.30 to 1.45, 11.5 %, which prints
    // as +12%. The main columns still read 0%.
    addOdds(zapas, A, 1, now() - 1, odds(2.00, 3.00, 4.00, 1.45));
    const auto rows = ZmenyKursuScan(session(), nast(8));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Text[1], QStringLiteral("+12%"));
    EXPECT_EQ(rows[0].Text[3], QStringLiteral("0%"));
}

TEST_F(ZmenyKursuScanTest, HoursBeforeNowOfAnySizeAreUsedAsTheyAre)
{
    addOdds(zapas, A, 1, now() - 40 * Hour, odds(1.50, 3, 4));
    addOdds(zapas, A, 1, now() - 20 * Hour, odds(1.80, 3, 4));
    addOdds(zapas, A, 1, now() - 1 * Hour, odds(1.98, 3, 4));
    TZmenyKursuNastaveni n = nast(5);
    n.OdVypsani = false;
    // Thirty hours back the first posting in the window is 1.80, and 1.98 / 1.80 gives +10%.
    // Starting from the 1.50 of forty hours ago it would be +32%.
    n.StavKdy = 30;
    const auto rows = ZmenyKursuScan(session(), n);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Text[1], QStringLiteral("+10%"));
    // Two hours back only the latest row lies in the window: nothing to compare.
    n.StavKdy = 2;
    EXPECT_TRUE(ZmenyKursuScan(session(), n).empty());
}

TEST_F(ZmenyKursuScanTest, OneRowPerMatchKeepsTheLargerChange)
{
    const int B = addBookmaker(QStringLiteral("B"));
    addOdds(zapas, A, 1, now() - 2, odds(2.00, 3, 4));
    addOdds(zapas, A, 1, now() - 1, odds(2.20, 3, 4));
    addOdds(zapas, B, 1, now() - 2, odds(2.00, 3, 4));
    addOdds(zapas, B, 1, now() - 1, odds(2.40, 3, 4));
    TZmenyKursuNastaveni n = nast(5);
    EXPECT_EQ(ZmenyKursuScan(session(), n).size(), 2u);
    // A rises by 10 % and B by 20 %. The single row that remains must take its name and its
    // bookmaker code from B as well, not just the percentage.
    n.MJediny = true;
    const auto rows = ZmenyKursuScan(session(), n);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Text[1], QStringLiteral("+20%"));
    EXPECT_EQ(rows[0].Text[2], QStringLiteral("B"));
    EXPECT_EQ(rows[0].Objekt[2], B);
}

TEST_F(ZmenyKursuScanTest, BookmakerWithoutMovesIsListedOnlyWhenChosenAlone)
{
    // The last flag marks a bookmaker that is left out of the moves, unlike the hidden and
    // excluded flags before it. The rise of 20 % is far over the threshold, so nothing but this
    // flag can keep the row away.
    const int N = addBookmaker(QStringLiteral("N"), QStringLiteral("CZE"), 0, false, false, true);
    addOdds(zapas, N, 1, now() - 2, odds(2.00, 3, 4));
    addOdds(zapas, N, 1, now() - 1, odds(2.40, 3, 4));
    TZmenyKursuNastaveni n = nast(5);
    EXPECT_TRUE(ZmenyKursuScan(session(), n).empty());
    n.Vsechny = false;
    n.Kancelar = N;
    EXPECT_EQ(sloupec(ZmenyKursuScan(session(), n), 2), QStringList{QStringLiteral("N")});
}

TEST_F(ZmenyKursuScanTest, BreakDownListsEachBookmakerOnce)
{
    const int B = addBookmaker(QStringLiteral("B"));
    addOdds(zapas, A, 1, now() - 2, odds(2.00, 3, 4.00));
    // A's home odds rise by 20 % while its away odds fall by 15 %. The plain scan lists the two
    // directions as separate rows, which with B and the other match makes four.
    addOdds(zapas, A, 1, now() - 1, odds(2.40, 3, 3.40));
    addOdds(zapas, B, 1, now() - 2, odds(2.00, 3, 4));
    addOdds(zapas, B, 1, now() - 1, odds(2.20, 3, 4));
    const int jiny = match(dnes + 3);
    addOdds(jiny, A, 1, now() - 2, odds(2.00, 3, 4));
    addOdds(jiny, A, 1, now() - 1, odds(3.00, 3, 4));
    TZmenyKursuNastaveni n = nast(5);
    EXPECT_EQ(ZmenyKursuScan(session(), n).size(), 4u);   // A rose and fell
    n.Rozepsat = true;
    // The breakdown is tied to one match, so the 50 % rise of the other one is absent. A appears
    // once, with the larger of its two moves.
    n.JakyRozepsat = zapas;
    const auto rows = ZmenyKursuScan(session(), n);
    EXPECT_EQ(sloupec(rows, 2), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(sloupec(rows, 1), (QStringList{QStringLiteral("+20%"), QStringLiteral("+10%")}));
}

// ---- withdrawn odds ----

class StazeneScanTest : public SkenerScanTest {
protected:
    void SetUp() override
    {
        SkenerScanTest::SetUp();
        A = addBookmaker(QStringLiteral("A"));
        B = addBookmaker(QStringLiteral("B"));
        zapas = match(dnes + 2);
        addOdds(zapas, A, 1, now() - 2, odds(2, 3, 4));
    }
    TStazeneNastaveni nast() const
    {
        TStazeneNastaveni n;
        n.Obdobi = obdobi();
        return n;
    }
    int A = 0, B = 0, zapas = 0;
};

TEST_F(StazeneScanTest, WithdrawalsOfTwoBookmakersShowTheMatchOnce)
{
    addLink(zapas, A, 1, now() - 1, 0);
    // B never posted odds for this match; the zero link alone is enough for a row.
    addLink(zapas, B, 1, now() - 0.5, 0);
    const auto rows = StazeneScan(session(), nast());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].Text[0].startsWith(QStringLiteral("Domácí - Hosté, ")));
    // The name is left empty when the row above belongs to the same match.
    EXPECT_TRUE(rows[1].Text[0].isEmpty());
    EXPECT_EQ(sloupec(rows, 2), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // This is the time of the withdrawal itself, one day before the clock.
    EXPECT_EQ(rows[0].Text[1], QStringLiteral("14.3 12:00"));
    TStazeneNastaveni jen = nast();
    jen.Kancelar = B;
    EXPECT_EQ(sloupec(StazeneScan(session(), jen), 2), QStringList{QStringLiteral("B")});
}

TEST_F(StazeneScanTest, OtherTypesHiddenBookmakersAndStartedMatchesAreLeftOut)
{
    // Each of the three links has a single reason to be left out: another type, a hidden
    // bookmaker, and a match that began at 9 while the clock shows noon.
    addLink(zapas, A, 7, now() - 1, 0);
    const int H = addBookmaker(QStringLiteral("H"), QStringLiteral("CZE"), 0, true);
    addLink(zapas, H, 1, now() - 1, 0);
    const int zacal = match(dnes);
    nastavCas(zacal, 9);
    addLink(zacal, A, 1, now() - 1, 0);
    EXPECT_TRUE(StazeneScan(session(), nast()).empty());
    // The competition filter against another competition.
    addLink(zapas, A, 1, now() - 1, 0);
    TStazeneNastaveni n = nast();
    // This value makes the scan look at `Soutez`. The same data gives nothing for a foreign
    // competition and one row for the right one, so the filter and not the data is at work.
    n.Jake = 2;
    n.Soutez = season + 1;
    EXPECT_TRUE(StazeneScan(session(), n).empty());
    n.Soutez = season;
    EXPECT_EQ(StazeneScan(session(), n).size(), 1u);
}

// ---- special offers ----

class SpecialniNabidkyTest : public SkenerScanTest {
protected:
    void SetUp() override
    {
        SkenerScanTest::SetUp();
        K = addBookmaker(QStringLiteral("K"));
        // This kind names three outcomes and the other one two, which the column headings below
        // depend on.
        druh = put(db(), "SpKN", {{"Desc", "Vítěz ligy"}, {"T1", "1"}, {"T2", "0"}, {"T3", "2"}}, "ID");
        druh2 = put(db(), "SpKN", {{"Desc", "Střelci"}, {"T1", "Ano"}, {"T2", "Ne"}}, "ID");
    }
    // The odds come in the order home, draw, away. The returned row number lets a test tell which
    // of several equal items was kept.
    int polozka(int kind, double datum, const QString& d1, double k1, double k0, double k2, const QString& ik1 = {})
    {
        return put(db(), "SpKS",
                   {{"Datum", datum}, {"Sport", 1}, {"Soutez", season}, {"Kancl", K}, {"IDNabidka", kind},
                    {"Desc1", d1}, {"Desc2", "x"}, {"Kod", "77"}, {"K1", k1}, {"K0", k0}, {"K2", k2}, {"IK1", ik1}},
                   "Inc");
    }
    int K = 0, druh = 0, druh2 = 0;
};

TEST_F(SpecialniNabidkyTest, KindsAndItemsFromTodayWithRepeatsOnce)
{
    // Yesterday's item must be dropped, while today's stays although its midnight stamp lies
    // before noon: the limit is the day, not the moment.
    polozka(druh, dnes - 1, QStringLiteral("Včera"), 2, 3, 4);
    polozka(druh, dnes, QStringLiteral("Sparta"), 1.5, 3, 5);
    const int pozdejsi = polozka(druh, dnes + 1, QStringLiteral("Sparta"), 1.6, 3.1, 5.5);
    polozka(druh2, dnes, QStringLiteral("Novák"), 1.8, 0, 0, QStringLiteral("3"));
    const auto druhy = DruhyNabidek(session(), K, now(), 0, false, 0);
    ASSERT_EQ(druhy.size(), 2u);
    EXPECT_EQ(druhy[0].Popis, QStringLiteral("Střelci (1)"));
    // The kinds come sorted by name, not in the order they were created. The number counts both
    // Sparta rows, although the item list below shows them once.
    EXPECT_EQ(druhy[1].Popis, QStringLiteral("Vítěz ligy (2)"));
    // No item belongs to sport 2. The 0 in the call above stands for no limit by sport.
    EXPECT_TRUE(DruhyNabidek(session(), K, now(), 2, false, 0).empty());
    EXPECT_EQ(DruhyNabidek(session(), K, now(), 1, true, season).size(), 2u);

    const TNabidka n = PolozkyNabidky(session(), K, druh, now());
    ASSERT_EQ(n.Radky.size(), 1u);
    // Of two items with the same description the later one is kept, so its date and its odds of
    // 1,60 are shown and not the older 1,50.
    EXPECT_EQ(n.Radky[0].Inc, pozdejsi);
    EXPECT_EQ(n.Radky[0].Text[0], QStringLiteral("16.3."));
    EXPECT_EQ(n.Radky[0].Text[4], QStringLiteral("1,60"));
    EXPECT_EQ(n.Hlavicka[4], QStringLiteral("1"));
    EXPECT_EQ(n.Hlavicka[6], QStringLiteral("2"));
    EXPECT_EQ(n.Hlavicka[7], QString());

    const TNabidka jedna = PolozkyNabidky(session(), K, druh2, now());
    ASSERT_EQ(jedna.Radky.size(), 1u);
    // An item with one price and a stored limit text uses the columns differently: the second
    // shows "/ 3", and the heading becomes "/" in place of the kind's own "Ano" and "Ne".
    EXPECT_EQ(jedna.Radky[0].Text[5], QStringLiteral("/ 3"));
    EXPECT_EQ(jedna.Hlavicka[4], QStringLiteral("/"));
    EXPECT_EQ(jedna.Hlavicka[5], QString());
}

}  // namespace
