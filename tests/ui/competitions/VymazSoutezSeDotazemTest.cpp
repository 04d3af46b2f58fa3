// Deleting a season from the editors: the user is asked first, a refusal deletes nothing.
#include "store/DataVse.h"
#include "store/SportPom.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"
#include "ui/competitions/ZadSoute.h"

namespace {

class VymazSoutezSeDotazemTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        season = addSeason(301, QStringLiteral("Liga 2023"), 2023);
        const int a = addTeam(QStringLiteral("A"), season);
        const int b = addTeam(QStringLiteral("B"), season);
        // No score is passed for this match, yet the question below still speaks of 2 matches, so
        // its number covers both rows and not just the scored one.
        addMatch(season, a, b, day(2023, 8, 1), 1, 0);
        addMatch(season, b, a, day(2023, 9, 1));
    }
    int season = 0;
};

}  // namespace

TEST_F(VymazSoutezSeDotazemTest, NoDeletesNothing)
{
    DialogResponder r;
    // A refusal leaves the function through a Vyj exception, so a plain return has to count as a
    // failure. The message of the exception is part of the contract.
    r.expectMessage(QStringLiteral("V soutěži  bylo odehráno 2 zápasů. Chcete tuto soutěž opravdu smazat ?"), mrNo);
    try {
        VymazSoutezSeDotazem(session(), season);
        FAIL() << "expected Vyj";
    } catch (const Vyj& e) {
        EXPECT_EQ(e.Zprava(), QStringLiteral("Soutěž nebyla smazána"));
    }
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ?"), {season}), 1);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 2);
}

TEST_F(VymazSoutezSeDotazemTest, OkDeletesTheSeason)
{
    DialogResponder r;
    // Part of the question is enough to match it. The accepting answer here is mrOk rather than
    // mrYes.
    r.expectMessage(QStringLiteral("opravdu smazat"), mrOk);
    VymazSoutezSeDotazem(session(), season);
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ?"), {season}), 0);
    // The count has no filter: the two matches from SetUp are the whole table, so 0 means that the
    // season took its matches with it.
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 0);
}
