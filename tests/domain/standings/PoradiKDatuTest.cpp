// A team's table place at a date: the stored snapshots of its season, the ladder in the first
// rounds, the months limit, and the storing of the tables once per season.
#include "domain/standings/PoradiKDatu.h"

#include "platform/text/Clock.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/ResultsFixture.h"
#include "store/Session.h"

#include <QDateTime>
#include <memory>
#include <vector>

namespace {

class PlaceTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        clock_ = std::make_unique<ztext::FixedClock>(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
        season = addSeason(301, QStringLiteral("Liga"));
        setFields(db(), "Souteze", "Kod souteze", season, {{"Kola", true}, {"MinDatum", day(2024, 1, 1)}});
        team = addTeam(QStringLiteral("Alfa"), season);
        // The lookup's step that stores the tables is recorded instead of run.
        poradi_ = std::make_unique<TPoradiKDatu>(session(), [this](int s) { stored.push_back(s); });
        Ses().Settings.KMesicu = 0;
        Ses().Settings.NeKol = 0;
        data->ZmenTab = true;
    }
    void TearDown() override
    {
        clock_.reset();
        DataTest::TearDown();
    }
    // A snapshot of the season with the team's place.
    void snapshot(int kod, double datum, int kolo, int place, int soutez = 0)
    {
        put(db(), "SeznTab", {{"KodSouteze", soutez ? soutez : season}, {"Datum", datum}, {"Kod", kod}, {"Kolo", kolo}});
        put(db(), "TabDat", {{"Kod", kod}, {"KodTymu", team}, {"Poradi", place}});
    }
    int place(double datum, int kolo = 0, bool vzdy = false)
    {
        return poradi_->Vrat(season, team, datum, kolo, vzdy);
    }

    int season = 0, team = 0;
    std::vector<int> stored;
    std::unique_ptr<TPoradiKDatu> poradi_;
    std::unique_ptr<ztext::FixedClock> clock_;
};

}  // namespace

TEST_F(PlaceTest, SnapshotAtOrBeforeTheDateGivesThePlace)
{
    snapshot(1, day(2024, 3, 1), 0, 7);
    snapshot(2, day(2024, 3, 8), 0, 4);
    EXPECT_EQ(place(day(2024, 3, 8)), 4);
    EXPECT_EQ(place(day(2024, 3, 7) + 0.5), 7);
    EXPECT_EQ(place(day(2024, 5, 1)), 4);
    EXPECT_EQ(place(day(2024, 2, 20)), 0);  // before the first snapshot
    int vrat = 0;
    EXPECT_EQ(VratporadiTymuS(Ses(), season, team, day(2024, 3, 8), 0, vrat), QStringLiteral(" (4)"));
    EXPECT_EQ(vrat, 4);
    EXPECT_EQ(VratporadiTymuPred(Ses(), season, team, day(2024, 3, 8), 0, vrat), QStringLiteral("(4) "));
    EXPECT_EQ(VratporadiTymuS(Ses(), season, team + 1, day(2024, 3, 8), 0, vrat), QString());
    EXPECT_EQ(vrat, 0);
}

TEST_F(PlaceTest, SnapshotsOfAnotherSeasonNeverAnswer)
{
    const int other = addSeason(301, QStringLiteral("Jiná"));
    snapshot(1, day(2024, 3, 1), 0, 9, other);
    EXPECT_EQ(place(day(2024, 3, 5)), 0);
    snapshot(2, day(2024, 3, 1), 0, 3);
    EXPECT_EQ(place(day(2024, 3, 5)), 3);
}

TEST_F(PlaceTest, MonthsLimitGivesZeroUnlessLifted)
{
    snapshot(1, day(2024, 3, 1), 0, 5);
    Ses().Settings.KMesicu = 2;
    const double back70 = day(2024, 6, 1) - 70;
    EXPECT_EQ(place(back70), 0);
    EXPECT_EQ(place(back70, 0, true), 5);
    Ses().Choice.NeomezujPoradi = true;
    EXPECT_EQ(place(back70), 5);
    Ses().Choice.NeomezujPoradi = false;
    EXPECT_EQ(place(day(2024, 6, 1) - 50), 5);
}

TEST_F(PlaceTest, FirstRoundsNeedALadder)
{
    snapshot(1, day(2024, 3, 1), 2, 5);
    Ses().Settings.NeKol = 3;
    EXPECT_EQ(place(day(2024, 3, 1), 2), 0);
    EXPECT_EQ(place(day(2024, 3, 1), 4), 5);   // past the first rounds the snapshot answers
    EXPECT_EQ(place(day(2024, 3, 1), 2, true), 5);

    const int zebr = addLadder(CompetitionLeague(Ses(), season));
    addLadderRank(addLadderSnapshot(zebr, day(2024, 2, 1)), team, 11);
    data->ZmenTab = true;
    EXPECT_EQ(place(day(2024, 3, 1), 2), 11);
}

TEST_F(PlaceTest, SnapshotsOfTheNextRoundArePassedOverThreeAtMost)
{
    snapshot(1, day(2024, 3, 1), 4, 1);
    snapshot(2, day(2024, 3, 2), 5, 2);
    snapshot(3, day(2024, 3, 3), 5, 3);
    snapshot(4, day(2024, 3, 4), 5, 4);
    snapshot(5, day(2024, 3, 5), 5, 5);
    EXPECT_EQ(place(day(2024, 3, 2), 4), 1);
    EXPECT_EQ(place(day(2024, 3, 5), 4), 2);   // three steps back, still round 5
    EXPECT_EQ(place(day(2024, 3, 5), 5), 5);
}

TEST_F(PlaceTest, TablesAreStoredOncePerSeasonAndAgainAfterZmenTab)
{
    snapshot(1, day(2024, 3, 1), 0, 5);
    place(day(2024, 3, 1));
    place(day(2024, 3, 2));
    EXPECT_EQ(stored, (std::vector<int>{season}));
    EXPECT_FALSE(data->ZmenTab);  // cleared by the successful lookup
    EXPECT_TRUE(data->DoTab);
    data->ZmenTab = true;
    place(day(2024, 3, 1));
    EXPECT_EQ(stored.size(), 2u);

    // During one batch each season stores its tables once, however the calls alternate.
    const int other = addSeason(301, QStringLiteral("Jiná"));
    stored.clear();
    Ses().Choice.DelamJednoPoradi = true;
    Ses().Choice.BPoradi.clear();
    data->ZmenTab = true;
    for (int s : {season, other, season, other})
        poradi_->Vrat(s, team, day(2024, 3, 1), 0, false);
    EXPECT_EQ(stored, (std::vector<int>{season, other}));
    EXPECT_TRUE(Ses().Choice.BPoradi.contains(season));
}

TEST_F(PlaceTest, ASeasonThatHasNotStartedStoresNothing)
{
    setFields(db(), "Souteze", "Kod souteze", season, {{"MinDatum", day(2024, 7, 1)}});
    place(day(2024, 3, 1));
    EXPECT_TRUE(stored.empty());
}

// The stored table found for a day serves the next asks of that day until the stored tables
// change: a table stored in between answers at once.
TEST_F(PlaceTest, ATableStoredInBetweenAnswersTheSameDay)
{
    snapshot(1, day(2024, 3, 1), 0, 7);
    EXPECT_EQ(place(day(2024, 3, 5)), 7);
    EXPECT_FALSE(data->ZmenTab);
    EXPECT_EQ(place(day(2024, 3, 5)), 7);
    snapshot(2, day(2024, 3, 4), 0, 2);
    EXPECT_EQ(place(day(2024, 3, 5)), 2);
    EXPECT_EQ(place(day(2024, 3, 3)), 7);
    EXPECT_EQ(place(day(2024, 3, 5)), 2);
}
