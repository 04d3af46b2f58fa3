// Team and match result lookups of the data module.
#include "data/DataSchema.h"
#include "platform/db/Table.h"
#include "support/TestData.h"

#include <sqlite3.h>

namespace {

// Statements SQLite runs on a connection while it lives.
class RunCounter {
public:
    // SQLite holds one trace callback per connection, so a second counter on the same handle would
    // replace this one. The object's own address is registered as the context, so it has to stay
    // where it is until the destructor unregisters it.
    explicit RunCounter(zdb::Database& db) : handle_(db.handle())
    {
        sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &RunCounter::onTrace, this);
    }
    ~RunCounter() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    int count() const { return count_; }

private:
    // Called by SQLite as a plain C function, which is why it is static and gets the counter back
    // through the context pointer.
    static int onTrace(unsigned, void* self, void*, void*)
    {
        ++static_cast<RunCounter*>(self)->count_;
        return 0;
    }
    sqlite3* handle_;
    int count_ = 0;
};

class ResultsTest : public DataTest {};

}  // namespace

TEST_F(ResultsTest, JdiNaZapasFindsTheMatchAndRejectsNonPositiveCodes)
{
    const int season = addSeason(addSport(QStringLiteral("Fotbal")), QStringLiteral("Liga"));
    const int a = addTeam(QStringLiteral("Alfa"), season);
    const int b = addTeam(QStringLiteral("Beta"), season);
    const int m1 = addMatch(season, a, b, day(2024, 3, 1), 1, 0);
    const int m2 = addMatch(season, b, a, day(2024, 3, 8), 2, 2);

    EXPECT_FALSE(data->JdiNaZapas(0));
    EXPECT_FALSE(data->JdiNaZapas(-3));
    EXPECT_FALSE(data->JdiNaZapas(m2 + 100));
    // Going back to the first match at the end checks that the lookup can move the cursor in both
    // directions.
    for (int m : {m1, m2, m1}) {
        ASSERT_TRUE(data->JdiNaZapas(m));
        EXPECT_EQ(data->TabZapasy.field(QStringLiteral("KodZapasu")).asInt(), m);
    }
    EXPECT_EQ(data->TabZapasy.indexName(), QStringLiteral("IKod"));
}

TEST_F(ResultsTest, JdiNaZapasReadsHighCodesFromTheTennisTableInTennisMode)
{
    EnsureSchemaTable(db(), QStringLiteral("ZapasT"));
    const int football = addMatch(1, 1, 2, day(2024, 3, 1), 1, 0);
    put(db(), "ZapasT", {{"KodZapasu", 800000123}, {"Datum", day(2024, 3, 2)}, {"KodDom", 7}});

    // Without the tennis mode every code is a row of Zapasy.
    EXPECT_FALSE(data->JdiNaZapas(800000123));

    // From here the code decides the table: the high code is found in ZapasT, while the ordinary
    // football code below still switches TabZapasy back to Zapasy.
    UvodStandIn.TenisSamost = true;
    ASSERT_TRUE(data->JdiNaZapas(800000123));
    EXPECT_EQ(data->TabZapasy.tableName().toLower(), QStringLiteral("zapast"));
    EXPECT_EQ(data->TabZapasy.field(QStringLiteral("KodDom")).asInt(), 7);

    ASSERT_TRUE(data->JdiNaZapas(football));
    EXPECT_EQ(data->TabZapasy.tableName().toLower(), QStringLiteral("zapasy"));
}

TEST_F(ResultsTest, JdiNaZapasOnTheCurrentRowRunsNoStatement)
{
    const int m = addMatch(1, 1, 2, day(2024, 3, 1), 1, 0);
    ASSERT_TRUE(data->JdiNaZapas(m));
    // Created after the first lookup, so the statements of that lookup are not counted; the ten
    // repeats have to be answered from the row TabZapasy already stands on.
    RunCounter counter(db());
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(data->JdiNaZapas(m));
    EXPECT_EQ(counter.count(), 0);
}
