// The market summary of a match's odds written into its TipVse row.
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "support/OddsData.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace {


// Each test stores bookmakers and odds, lets summarise() run KursyNaZapas for the match, then
// reads the TipVse row back from the database through value() and rows(). Figures that the pass
// also leaves in members of data, such as MaxVynosVse, are checked there directly, so row and
// members can be told apart.
class MarketTest : public OddsTest {
protected:
    // The match has to be the current row of TabZapasy before KursyNaZapas is called, because the
    // date argument is taken from that cursor. A failed ASSERT leaves this helper only, not the
    // calling test.
    void summarise(int m, int type = 1)
    {
        ASSERT_TRUE(data->JdiNaZapas(m));
        data->KursyNaZapas(type, m, data->TabZapasy.field(QStringLiteral("Datum")).asFloat());
    }
    QVariant value(int m, const char* field)
    {
        // A column name cannot be a bound parameter, so it is quoted into the statement, while the
        // match code is bound.
        return db().scalar(QStringLiteral("SELECT %1 FROM TipVse WHERE KodZapasu = ?")
                               .arg(zdb::Database::quoted(QString::fromLatin1(field))),
                           {m});
    }
    int rows(int m) { return count(QStringLiteral("TipVse"), QStringLiteral("KodZapasu = ?"), {m}); }
};

}  // namespace

// P holds the mean, M the highest and N the lowest quote of an outcome. For outcome 1 the quotes
// 1.50, 1.60 and 1.55 give P1 1.55, M1 1.60 and N1 1.50.
TEST_F(MarketTest, ThreeBookmakersWithoutFees)
{
    const int b1 = addBookmaker(QStringLiteral("B1"));
    const int b2 = addBookmaker(QStringLiteral("B2"));
    const int b3 = addBookmaker(QStringLiteral("B3"));
    const int m = match(now() + 1);
    addOdds(m, b1, 1, now() - Hour, odds(1.50, 4.00, 6.50));
    addOdds(m, b2, 1, now() - Hour, odds(1.60, 3.80, 6.00));
    addOdds(m, b3, 1, now() - Hour, odds(1.55, 4.20, 5.50));
    summarise(m);

    ASSERT_EQ(rows(m), 1);
    EXPECT_EQ(value(m, "Vypsano").toInt(), 3);
    EXPECT_EQ(value(m, "Pom").toInt(), 99);
    EXPECT_EQ(value(m, "KodDom").toInt(), home);
    EXPECT_EQ(value(m, "KodHos").toInt(), away);
    struct Expect { const char* field; double v; };
    for (const Expect& e : {Expect{"P1", 1.55}, {"P0", 4.00}, {"P2", 6.00}, {"M1", 1.60}, {"M0", 4.20},
                            {"M2", 6.50}, {"N1", 1.50}, {"N0", 3.80}, {"N2", 5.50}, {"N10", 0}, {"M12", 0},
                            {"KKMaxOdchylka", 1.60}, {"KKMaxOdchylkaV", 6.50}})
        EXPECT_NEAR(value(m, e.field).toDouble(), e.v, 1e-9) << e.field;
    EXPECT_TRUE(value(m, "P10").isNull());
    // The best payout of a single bookmaker, in whole percent. B2 gives 1 / (1/1.60 + 1/3.80 +
    // 1/6.00) = 94.8, rounded to 95; B1 and B3 stay near 93 and 94.
    EXPECT_EQ(value(m, "MaxVynos1").toInt(), 95);
    EXPECT_EQ(value(m, "KMaxVynos1").toInt(), b2);
    // The payout when each outcome is taken at its best price: 1 / (1/1.60 + 1/4.20 + 1/6.50) =
    // 98.3. The three KMaxV columns name the bookmakers of those prices, here a different one for
    // each outcome.
    EXPECT_EQ(value(m, "MaxVynosVse").toInt(), 98);
    EXPECT_EQ(value(m, "KMaxV1").toInt(), b2);
    EXPECT_EQ(value(m, "KMaxV0").toInt(), b3);
    EXPECT_EQ(value(m, "KMaxV2").toInt(), b1);
    EXPECT_EQ(data->MaxVynos1, 95);
    EXPECT_EQ(data->MaxVynosVse, 98);
    // The deviation is how far the highest quote lies above the mean, in percent: 1.60 / 1.55
    // gives 3 for outcome 1, and 6.50 / 6.00 gives 8 for outcome 2, which goes to the V columns.
    // Outcome 0, with 4.20 / 4.00 = 5 percent, appears in neither.
    EXPECT_EQ(value(m, "TipMaxOdchylka").toString(), QStringLiteral("1"));
    EXPECT_EQ(value(m, "MaxOdchylka").toInt(), 3);
    EXPECT_EQ(value(m, "KMaxOdchylka").toInt(), b2);
    EXPECT_EQ(value(m, "TipMaxOdchylkaV").toString(), QStringLiteral("2"));
    EXPECT_EQ(value(m, "MaxOdchylkaV").toInt(), 8);
    EXPECT_EQ(value(m, "KMaxOdchylkaV").toInt(), b1);
    // One link per group: no moves.
    EXPECT_EQ(value(m, "MaxOdchylkaHist").toInt(), 0);
    EXPECT_EQ(value(m, "MinOdchylkaHist").toInt(), 0);
    EXPECT_EQ(value(m, "TipMinOdchylkaHist").toString(), QString());

    // Again: the same row is updated, none added.
    summarise(m, 0);
    EXPECT_EQ(rows(m), 1);
    EXPECT_EQ(value(m, "Vypsano").toInt(), 3);
}

// The best prices 2.10, 3.60 and 4.20 come from three bookmakers and give 1 / (0.476 + 0.278 +
// 0.238) = 100.8, rounded to 101. A value above 100 must not be capped.
TEST_F(MarketTest, SureBetAcrossBookmakers)
{
    const int b1 = addBookmaker(QStringLiteral("B1"));
    const int b2 = addBookmaker(QStringLiteral("B2"));
    const int b3 = addBookmaker(QStringLiteral("B3"));
    const int m = match(now() + 1);
    addOdds(m, b1, 1, now() - Hour, odds(2.10, 3.00, 3.50));
    addOdds(m, b2, 1, now() - Hour, odds(1.90, 3.60, 3.60));
    addOdds(m, b3, 1, now() - Hour, odds(2.00, 3.20, 4.20));
    // With JenHladinu set, the pass fills only the members of data and writes no TipVse row, which
    // is why the results are read from data below. The switch stays on until it is reset.
    data->JenHladinu = true;
    summarise(m);
    data->JenHladinu = false;
    EXPECT_EQ(rows(m), 0);
    EXPECT_EQ(data->MaxVynosVse, 101);
    EXPECT_EQ(data->KMaxV1, b1);
    EXPECT_EQ(data->KMaxV0, b2);
    EXPECT_EQ(data->KMaxV2, b3);
}

// A move compares a bookmaker's first posted odds with its latest. B1 falls from 2.50 to 2.00 on
// outcome 1, 0.50 / 2.50 = 20 percent, and rises from 2.80 to 3.36 on outcome 2, 0.56 / 2.80 = 20
// percent. Both are stored as positive numbers, the fall in the Min columns and the rise in the
// Max columns. B2 has a single link and so no move.
TEST_F(MarketTest, MovesSinceFirstPosted)
{
    const int b1 = addBookmaker(QStringLiteral("B1"));
    const int b2 = addBookmaker(QStringLiteral("B2"));
    const int m = match(now() + 1);
    addOdds(m, b1, 1, now() - 2, odds(2.50, 3.20, 2.80));
    addOdds(m, b1, 1, now() - Hour, odds(2.00, 3.20, 3.36));
    addOdds(m, b2, 1, now() - Hour, odds(2.10, 3.10, 3.20));
    summarise(m);
    EXPECT_EQ(value(m, "MinOdchylkaHist").toInt(), 20);
    EXPECT_EQ(value(m, "TipMinOdchylkaHist").toString(), QStringLiteral("1"));
    EXPECT_EQ(value(m, "KMinOdchylkaHist").toInt(), b1);
    EXPECT_NEAR(value(m, "KKMinOdchylkaHist").toDouble(), 2.00, 1e-9);
    EXPECT_EQ(value(m, "MaxOdchylkaHist").toInt(), 20);
    EXPECT_EQ(value(m, "TipMaxOdchylkaHist").toString(), QStringLiteral("2"));

    // With ZmenaOdecet the stake is taken off the base of the comparison: 0.50 / (2.50 - 1) = 33
    // percent instead of 20.
    Ses().Settings.ZmenaOdecet = true;
    summarise(m);
    EXPECT_EQ(value(m, "MinOdchylkaHist").toInt(), 33);

    // A bookmaker that does not count moves gives none.
    Ses().Settings.ZmenaOdecet = false;
    // The flag changes in the database after two summaries have run, so the next pass has to see
    // the new value. B2 cannot take B1's place, having no move of its own.
    db().exec(QStringLiteral("UPDATE Kancelare SET NeNavyseni = 1 WHERE Kod = ?"), {b1});
    summarise(m);
    EXPECT_EQ(value(m, "MinOdchylkaHist").toInt(), 0);
    EXPECT_EQ(value(m, "KMinOdchylkaHist").toInt(), 0);
}

TEST_F(MarketTest, HiddenAndExcludedBookmakers)
{
    const int b1 = addBookmaker(QStringLiteral("B1"));
    const int b2 = addBookmaker(QStringLiteral("B2"));
    const int hidden = addBookmaker(QStringLiteral("Skrytá"), QStringLiteral("CZE"), 0, true);
    const int excluded = addBookmaker(QStringLiteral("Mimo"), QStringLiteral("CZE"), 0, false, true);
    // With TakeVyhra on, the hidden bookmaker also gets a WinOddsType quote, so its 9.0 has to
    // stay out of M1 for that type too.
    Ses().Settings.TakeVyhra = true;
    const int m = match(now() + 1);
    addOdds(m, b1, 1, now() - Hour, odds(1.50, 4.00, 6.50));
    addOdds(m, b2, 1, now() - Hour, odds(1.60, 3.80, 6.00));
    addOdds(m, hidden, 1, now() - Hour, odds(9.0, 9.0, 9.0));
    addOdds(m, hidden, WinOddsType, now() - Hour, odds(9.0, 0, 9.0));
    addOdds(m, excluded, 1, now() - Hour, odds(8.0, 8.0, 8.0));
    summarise(m);
    EXPECT_EQ(value(m, "Vypsano").toInt(), 2);
    EXPECT_NEAR(value(m, "M1").toDouble(), 1.60, 1e-9);

    // The archive pass skips hidden bookmakers only.
    createArchive();
    // A match this old is summarised from the links in KursZapOLD, so they are written there
    // directly.
    const int old = match(Today() - 300);
    for (int b : {b1, hidden, excluded})
        addLink(old, b, 1, Today() - 301, FindOrAddOddsSet(Ses(), odds(2.0 + b / 10.0, 3.0, 4.0), 1), "KursZapOLD");
    summarise(old);
    // The two counted are b1 and the excluded bookmaker. Only this count shows that the hidden one
    // was skipped: its price lies below the excluded one's, so M1 would be the same with it.
    EXPECT_EQ(value(old, "Vypsano").toInt(), 2);
    EXPECT_NEAR(value(old, "M1").toDouble(), 2.0 + excluded / 10.0, 1e-9);
}

// A match that loses its quotes keeps its row, but the figures of the earlier pass must not
// survive in it.
TEST_F(MarketTest, TooFewQuotesClearTheRow)
{
    const int b1 = addBookmaker(QStringLiteral("B1"));
    const int b2 = addBookmaker(QStringLiteral("B2"));
    const int m = match(now() + 1);
    addOdds(m, b1, 1, now() - Hour, odds(1.50, 4.00, 6.50));
    addOdds(m, b2, 1, now() - Hour, odds(1.60, 3.80, 6.00));
    summarise(m);
    ASSERT_EQ(value(m, "Vypsano").toInt(), 2);

    // Later the match has one bookmaker quoting outcome 1 only: no quote at all.
    db().exec(QStringLiteral("DELETE FROM KursZap"));
    addOdds(m, b1, 1, now() - Hour, odds(1.50, 0, 0));
    // The 77 is a marker: a pass without quotes leaves MaxVynos1 in data as it was, while it sets
    // MaxVynosVse to 0. The column MaxVynos1 in the row is cleared all the same.
    data->MaxVynos1 = 77;
    summarise(m);
    EXPECT_EQ(rows(m), 1);
    EXPECT_EQ(value(m, "Vypsano").toInt(), 0);
    EXPECT_TRUE(value(m, "P1").isNull());
    EXPECT_TRUE(value(m, "M1").isNull());
    EXPECT_TRUE(value(m, "MaxVynos1").isNull());
    EXPECT_EQ(value(m, "TipMaxOdchylka").toString(), QString());
    EXPECT_EQ(data->MaxVynos1, 77);
    EXPECT_EQ(data->MaxVynosVse, 0);
}

// Odds of 0 mean the outcome is not quoted. Both bookmakers still count and P1 is (1.50 + 1.60) /
// 2 = 1.55, but no deviation is reported, although 1.60 lies 3 percent above that mean.
TEST_F(MarketTest, OneSideWithoutQuotesStillWritesTheRow)
{
    const int b1 = addBookmaker(QStringLiteral("B1"));
    const int b2 = addBookmaker(QStringLiteral("B2"));
    const int m = match(now() + 1);
    addOdds(m, b1, 1, now() - Hour, odds(1.50, 3.00, 0));
    addOdds(m, b2, 1, now() - Hour, odds(1.60, 3.20, 0));
    summarise(m);
    EXPECT_EQ(value(m, "Vypsano").toInt(), 2);
    EXPECT_NEAR(value(m, "P1").toDouble(), 1.55, 1e-9);
    EXPECT_EQ(value(m, "MaxOdchylka").toInt(), 0);
    EXPECT_EQ(value(m, "TipMaxOdchylka").toString(), QString());
    EXPECT_EQ(value(m, "MaxVynos1").toInt(), data->MaxVynos1);
}

TEST_F(MarketTest, GoalLineRestartsAtTheFirstDecimalLine)
{
    const int b1 = addBookmaker(QStringLiteral("B1"));
    const int b2 = addBookmaker(QStringLiteral("B2"));
    const int b3 = addBookmaker(QStringLiteral("B3"));
    const int m = match(now() + 1);
    for (int type : {51, 52}) {
        // Links and event rows of the previous type are removed, so each round sees only its own
        // three quotes.
        db().exec(QStringLiteral("DELETE FROM KursZap"));
        db().exec(QStringLiteral("DELETE FROM CisUd"));
        addOdds(m, b1, type, now() - Hour, odds(1.50, 0, 2.50));
        addOdds(m, b2, type, now() - Hour, odds(1.90, 0, 1.90));
        addOdds(m, b3, type, now() - Hour, odds(1.80, 0, 2.00));
        put(db(), "CisUd", {{"Zapas", m}, {"Kancelar", b1}, {"Typ", type}, {"Kod", QStringLiteral("1")}, {"Detail", QStringLiteral("O 2")}});
        put(db(), "CisUd", {{"Zapas", m}, {"Kancelar", b2}, {"Typ", type}, {"Kod", QStringLiteral("2")}, {"Detail", QStringLiteral("O 2.5")}});
        put(db(), "CisUd", {{"Zapas", m}, {"Kancelar", b3}, {"Typ", type}, {"Kod", QStringLiteral("3")}, {"Detail", QStringLiteral("O 2,5")}});
        summarise(m, type);
        if (type == 51) {
            EXPECT_EQ(data->DatMinDet, QStringLiteral("2.5"));
            EXPECT_EQ(value(m, "Vypsano").toInt(), 2);
            EXPECT_NEAR(value(m, "N1").toDouble(), 1.80, 1e-9);
        } else {
            EXPECT_EQ(data->DatMinDet, QStringLiteral("2"));
            EXPECT_EQ(value(m, "Vypsano").toInt(), 1);
            EXPECT_NEAR(value(m, "P1").toDouble(), 1.50, 1e-9);
        }
    }
}

TEST_F(MarketTest, HandicapSkipsBookmakersListingTheMatchReversed)
{
    const int b1 = addBookmaker(QStringLiteral("B1"));
    const int b2 = addBookmaker(QStringLiteral("B2"));
    const int b3 = addBookmaker(QStringLiteral("B3"));
    const int m = match(now() + 1);
    addOdds(m, b1, 2, now() - Hour, odds(1.50, 3.0, 2.50));
    addOdds(m, b2, 2, now() - Hour, odds(1.90, 3.0, 1.90));
    addOdds(m, b3, 2, now() - Hour, odds(1.80, 3.0, 2.00));
    // An event row whose D is the away team says that this bookmaker lists the match with the
    // sides exchanged. Its handicap quote is left out, so M1 is 1.80 and not 1.90. B1 and B3 have
    // no event row and count normally.
    put(db(), "CisUd", {{"Zapas", m}, {"Kancelar", b2}, {"Typ", 2}, {"Kod", QStringLiteral("9")}, {"D", away}});
    summarise(m, 2);
    EXPECT_EQ(value(m, "Vypsano").toInt(), 2);
    EXPECT_NEAR(value(m, "M1").toDouble(), 1.80, 1e-9);
}
