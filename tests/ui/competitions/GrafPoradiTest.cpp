/*
 * Checks the chart of a team's position over time. The fixture writes table snapshots straight to
 * the database, and ChartTeamPositions turns those that contain the team into points on a reversed
 * axis. The label form depends on the current season, which comes from the global SousedeSoutezi
 * callbacks, so TearDown clears them. Repeated calls refill the same chart.
 */
#include "ui/competitions/GrafPoradi.h"
#include "support/TestPictures.h"
#include "domain/competitions/SeasonFixture.h"

#include "ui/competitions/CompetitionWindows.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

class GrafPoradi : public SeasonFixture {
protected:
    void TearDown() override
    {
        SousedeSoutezi = {};
        SeasonFixture::TearDown();
    }
    void snapshot(int season, int round, double date, std::initializer_list<std::pair<int, int>> places)
    {
        // One snapshot is a header row in SeznTab and a TabDat row for each place given; the new
        // header's key links them.
        const int kod = put(db(), "SeznTab", {{"KodSouteze", season}, {"Datum", date}, {"Kolo", round}}, "Kod");
        for (auto [team, place] : places)
            db().exec(QStringLiteral("INSERT INTO TabDat (Kod, KodTymu, Poradi) VALUES (?, ?, ?)"), {kod, team, place});
    }
};

TEST_F(GrafPoradi, PointsPerSnapshotOnAReversedAxis)
{
    const int season = addSeason(fotbal, QStringLiteral("Liga"));
    setSeason(season, "Kola", true);
    int teams[4];
    for (int i = 0; i < 4; ++i)
        teams[i] = addTeam(QStringLiteral("T%1").arg(i), season);
    snapshot(season, 5, day(2020, 9, 1), {{teams[0], 3}, {teams[1], 1}});
    // The first team is missing here, so its line has two points, for rounds 5 and 7, and no gap
    // filler.
    snapshot(season, 6, day(2020, 9, 8), {{teams[1], 2}});
    snapshot(season, 7, day(2020, 9, 15), {{teams[0], 1}, {teams[1], 4}});
    SousedeSoutezi.AktualniSoutez = [season] { return season; };

    // The view owns the chart.
    QChartView view;
    auto* chart = new QChart;
    view.setChart(chart);
    ChartTeamPositions(chart, season, teams[0]);
    auto* series = qobject_cast<QLineSeries*>(chart->series().first());
    ASSERT_TRUE(series);
    EXPECT_EQ(series->name(), QStringLiteral("Pořadí"));
    ASSERT_EQ(series->count(), 2);
    EXPECT_EQ(series->at(0).y(), 3);
    EXPECT_EQ(series->at(1).y(), 1);
    auto* x = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).first());
    EXPECT_EQ(x->categoriesLabels(), (QStringList{QStringLiteral("5.k."), QStringLiteral("7.k.")}));
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).first());
    EXPECT_EQ(y->min(), 1);
    // The axis reaches 4 although this team was never lower than 3.
    EXPECT_EQ(y->max(), 4);
    // Reversed, so first place is at the top.
    EXPECT_TRUE(y->isReverse());

    view.resize(500, 300);
    view.grab().save(TestPicture(QStringLiteral("grafporadi.png")));

    // Another season current and not in rounds: dates. A season without snapshots: empty.
    SousedeSoutezi.AktualniSoutez = [] { return 0; };
    ChartTeamPositions(chart, season, teams[1]);
    // The pointers taken from the first call still serve: the series and the axis are refilled,
    // not replaced.
    EXPECT_EQ(series->count(), 3);
    EXPECT_FALSE(x->categoriesLabels().first().endsWith(QLatin1String(".k.")));
    const int empty = addSeason(fotbal, QStringLiteral("Prázdná"));
    ChartTeamPositions(chart, empty, teams[1]);
    EXPECT_EQ(series->count(), 0);
    // An empty season leaves the series in place with no points.
    EXPECT_EQ(chart->series().size(), 1);
}
