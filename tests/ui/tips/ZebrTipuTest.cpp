// Most-tipped matches: the counts' mark, the end of the list, the day range.
#include "store/DataVse.h"
#include "platform/text/Clock.h"
#include "platform/ui/StringGrid.h"
#include "support/TestData.h"
#include "ui/tips/zebrTipu.h"

#include <QSpinBox>

namespace {

class ZebrTipuTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        clock_ = std::make_unique<ztext::FixedClock>(QDateTime(QDate(2024, 6, 10), QTime(12, 0)));
        dnes = day(2024, 6, 10);
        season = addSeason(301, QStringLiteral("Liga"));
        alfa = addTeam(QStringLiteral("Alfa"), season);
        beta = addTeam(QStringLiteral("Beta"), season);
    }
    void TearDown() override
    {
        clock_.reset();
        DataTest::TearDown();
    }
    int web(double datum, std::initializer_list<int> q, bool odehrano = false)
    {
        const int z = odehrano ? addMatch(season, alfa, beta, datum, 1, 0) : addMatch(season, alfa, beta, datum);
        const int* p = q.begin();
        put(db(), "TipyWeb", {{"S", season}, {"Z", z}, {"T", 1}, {"Kdy", datum + 0.5}, {"Q1", p[0]}, {"Q10", p[1]},
                              {"Q0", p[2]}, {"Q02", p[3]}, {"Q2", p[4]}, {"Q12", p[5]}});
        return z;
    }
    std::unique_ptr<ztext::FixedClock> clock_;
    double dnes = 0;
    int season = 0, alfa = 0, beta = 0;
};

}  // namespace

TEST(ZebrTipuRules, MostTippedOutcome)
{
    EXPECT_EQ(NejviceTipovany({7, 7, 2, 0, 0, 0}), -1);
    EXPECT_EQ(NejviceTipovany({8, 7, 2, 0, 0, 0}), 0);
    EXPECT_EQ(NejviceTipovany({0, 0, 0, 0, 1, 0}), 4);
    EXPECT_EQ(NejviceTipovany({0, 0, 0, 0, 0, 0}), -1);
}

TEST_F(ZebrTipuTest, ListEndsAtTwoTipsAndKeepsToTheDays)
{
    const int tri = web(dnes + 1, {1, 1, 1, 0, 0, 0});
    web(dnes + 1, {1, 1, 0, 0, 0, 0});              // two tips end the list
    web(dnes + 2, {0, 0, 0, 0, 1, 0});              // comes after the end
    const int dnesni = web(dnes, {5, 0, 0, 0, 0, 0});
    web(dnes, {9, 0, 0, 0, 0, 0}, true);            // played: skipped
    auto r = NajdiZapasy(db(), int(dnes), 7);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Zapas, dnesni);
    EXPECT_EQ(r[0].Nejvice, 0);
    EXPECT_EQ(r[1].Zapas, tri);
    EXPECT_EQ(r[1].Nejvice, -1);
    EXPECT_EQ(r[1].Dvojice, QStringLiteral("Alfa-Beta"));
    r = NajdiZapasy(db(), int(dnes), 1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Zapas, dnesni);
}

TEST_F(ZebrTipuTest, WindowShowsCountsAndMarksTheChosenOutcome)
{
    web(dnes + 1, {8, 7, 2, 0, 0, 0});
    TFNejviceTipovane w;
    w.Dni->setValue(3);
    w.NajdiZapasy();
    ASSERT_EQ(w.M->rowCount(), 2);
    EXPECT_EQ(w.M->cells(0, 0), QStringLiteral("Zápas"));
    EXPECT_EQ(w.M->cells(1, 1), QStringLiteral("17"));
    EXPECT_EQ(w.M->cells(2, 1), QStringLiteral("8"));
    GridCell c;
    w.M->onGetCellColor(1, 2, c);
    EXPECT_TRUE(c.font.bold());
    GridCell d;
    w.M->onGetCellColor(1, 3, d);
    EXPECT_FALSE(d.font.bold());
    // Nothing found: the header and one empty row.
    db().exec(QStringLiteral("DELETE FROM TipyWeb"));
    w.NajdiZapasy();
    EXPECT_EQ(w.M->rowCount(), 2);
    EXPECT_TRUE(w.M->cells(0, 1).isEmpty());
}

TEST_F(ZebrTipuTest, DaysAheadAreKeptBetweenRuns)
{
    {
        TFNejviceTipovane w;
        EXPECT_EQ(w.Dni->value(), 7);
        w.Dni->setValue(12);
    }
    TFNejviceTipovane w;
    EXPECT_EQ(w.Dni->value(), 12);
}
