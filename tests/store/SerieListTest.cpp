// The series record lists: team lookup by either key shape and the sums per competition.
#include "store/DataVse.h"
#include "store/SerieTypes.h"
#include "support/TestData.h"
#include "store/Session.h"

namespace {

// Exercises team lookup and competition totals on record lists that hang off the global session
// object. The tests fill the team list by hand, call the data module, then read the answer from
// whichever record the list is positioned on. Since the lists belong to the session and not to the
// fixture, teardown has to free them, or a later test would start with old records.
class SerieListTest : public DataTest {
protected:
    void TearDown() override
    {
        // Resetting the pointer matters as much as the delete: the first lookup test relies on a
        // null list at its start.
        delete Ses().TeamSeriesList;
        Ses().TeamSeriesList = nullptr;
        delete Ses().CompetitionSeriesList;
        Ses().CompetitionSeriesList = nullptr;
        DataTest::TearDown();
    }
    // The list must already have been created; the key shape chosen there decides how the record
    // can be found.
    void addTeam(int kod, int soutez)
    {
        Ses().TeamSeriesList->Append();
        Ses().TeamSeriesList->Kod = kod;
        Ses().TeamSeriesList->Soutez = soutez;
        Ses().TeamSeriesList->Post();
    }
};

}  // namespace

TEST_F(SerieListTest, TeamLookupNeverRaises)
{
    EXPECT_FALSE(data->JeTamTym(false, 1, 1));  // no list
    Ses().TeamSeriesList = new TTymSerie(true);
    addTeam(1, 10);
    addTeam(1, 11);
    // One value on a two-value key is asked again with both.
    EXPECT_TRUE(data->JeTamTym(false, 1, 11));
    // A successful lookup also leaves the list on the matching record, here the second of two
    // sharing Kod 1.
    EXPECT_EQ(Ses().TeamSeriesList->Soutez, 11);
    EXPECT_FALSE(data->JeTamTym(false, 1, 12));
    EXPECT_TRUE(data->JeTamTym(true, 1, 10));
    delete Ses().TeamSeriesList;
    Ses().TeamSeriesList = new TTymSerie(false);
    addTeam(2, 10);
    // With a one-value key the competition is ignored, so 99 still finds the record stored under
    // 10.
    EXPECT_TRUE(data->JeTamTym(false, 2, 99));
    EXPECT_FALSE(data->JeTamTym(true, 2, 10));  // too many values for a one-value key
}

TEST_F(SerieListTest, CompetitionSumsAddHomeAndAwayViewsAndCopyHomeIntoAll)
{
    // Without a team list the call still creates a competition list, only an empty one.
    data->PresunTymSerieSoutez();
    ASSERT_NE(Ses().CompetitionSeriesList, nullptr);
    EXPECT_EQ(Ses().CompetitionSeriesList->RecordCount(), 0);

    Ses().TeamSeriesList = new TTymSerie(false);
    auto team = [&](int kod, int soutez, int home, int away) {
        Ses().TeamSeriesList->Append();
        TTymSerie& t = *Ses().TeamSeriesList;
        t.Kod = kod;
        t.Soutez = soutez;
        // A decoy: view 0 of the total must be 3 + 5 = 8 copied from view 1, not 99 + 99.
        t.Zapasu[0] = 99;
        t.Zapasu[1] = home;
        t.Zapasu[2] = away;
        t.Dali[7 + 3] = home;
        t.ChybiStrelci[2] = away;
        // Byte counters near their end: the sums are not clamped.
        t.Vyher.B[3] = 200;
        t.Vyher.B[6] = 150;
        t.NadGolu[300].B[4] = 250;
        t.CastRemiza.B[24 + 1] = 5;
        t.CastRemiza.B[24 + 18] = 9;  // the unused row is summed as well
        t.Post();
    };
    team(1, 10, 3, 4);
    team(2, 10, 5, 6);
    team(3, 11, 1, 1);
    data->PresunTymSerieSoutez();
    TTymSerieSoutez& c = *Ses().CompetitionSeriesList;
    ASSERT_EQ(c.RecordCount(), 2);
    ASSERT_TRUE(c.FindKey({10}));
    EXPECT_EQ(c.Zapasu[1], 8);
    EXPECT_EQ(c.Zapasu[2], 10);
    EXPECT_EQ(c.Zapasu[0], 8);  // view 0 is view 1
    EXPECT_EQ(c.Dali[7 + 3], 8);
    EXPECT_EQ(c.Dali[3], 8);
    EXPECT_EQ(c.ChybiStrelci[2], 10);
    EXPECT_EQ(c.Vyher.B[3], 400);
    EXPECT_EQ(c.Vyher.B[0], 400);
    EXPECT_EQ(c.Vyher.B[6], 300);
    EXPECT_EQ(c.NadGolu[300].B[4], 500);
    EXPECT_EQ(c.NadGolu[300].B[1], 500);
    EXPECT_EQ(c.CastRemiza.B[1], 10);
    EXPECT_EQ(c.CastRemiza.B[18], 18);
    ASSERT_TRUE(c.FindKey({11}));
    EXPECT_EQ(c.Zapasu[0], 1);

    // The rebuild must drop the totals of the earlier run, not add to them.
    Ses().TeamSeriesList->EmptyTable();
    data->PresunTymSerieSoutez();
    EXPECT_EQ(Ses().CompetitionSeriesList->RecordCount(), 0);
}
