// The data module's handlers that use the lookups: the season title before a post, the defaults
// of a new part and the player name of a ladder row.
#include "store/Lookups.h"
#include "store/DataVse.h"
#include "platform/db/Table.h"
#include "store/Session.h"
#include "support/TestData.h"

namespace {

// The rows under test are posted through the data module's own tables, because the handlers being
// checked run there. Source rows that need no handler go in with put().
class HandlersTest : public DataTest {
protected:
    // A season posted through the module's Souteze component.
    int postSeason(int sout, int sezona, bool presRok, const QString& nazev, int mitink = 0)
    {
        zdb::Table& s = data->Souteze;
        s.open();
        s.append();
        s.field(QStringLiteral("Nazev")).setString(nazev);
        s.field(QStringLiteral("Sout")).setInt(sout);
        s.field(QStringLiteral("Sezona")).setInt(sezona);
        s.field(QStringLiteral("PresRok")).setBool(presRok);
        s.field(QStringLiteral("Mitink")).setInt(mitink);
        // EXPECT is used because a gtest ASSERT returns without a value and cannot stand in a
        // function that returns int.
        EXPECT_TRUE(s.post());
        // The caller never supplies the season code. It is read back from the row on which the
        // table still stands after the post.
        return s.field(QStringLiteral("Kod souteze")).asInt();
    }
    QString title(int season)
    {
        // Reads the stored title with SQL, so the result does not depend on the state of the
        // Souteze cursor.
        return data->DBZon.scalar(QStringLiteral("SELECT Nazev FROM Souteze WHERE \"Kod souteze\" = ?1"), {season}).toString();
    }
};

}  // namespace

TEST_F(HandlersTest, SeasonTitleIsRebuiltBeforePost)
{
    const int sout = put(data->DBZon, "Sout", {{"Liga", 1}, {"Nazev", QStringLiteral("Liga")}}, "Kod");
    // The title passed in is thrown away: series "Liga", year 2009 and PresRok true give "Liga
    // 2009/2010", while PresRok false gives the single year.
    const int season = postSeason(sout, 2009, true, QStringLiteral("cokoli"));
    EXPECT_EQ(title(season), QStringLiteral("Liga 2009/2010"));
    EXPECT_EQ(title(postSeason(sout, 2011, false, QStringLiteral("x"))), QStringLiteral("Liga 2011"));

    // No series row: the caller's title stays.
    EXPECT_EQ(title(postSeason(sout + 100, 2009, true, QStringLiteral("Vlastní"))), QStringLiteral("Vlastní"));

    // While seasons are copied out of a pack the title is not touched.
    data->NeSoutBF = true;
    // The same series and year gave "Liga 2009/2010" above, so the flag alone makes the difference
    // here. It is cleared right after, since the later posts need the rebuild again.
    EXPECT_EQ(title(postSeason(sout, 2009, true, QStringLiteral("Z balíku"))), QStringLiteral("Z balíku"));
    data->NeSoutBF = false;

    // A season of a race series is titled by the series; an edit rebuilds the title as well.
    const int serial = put(data->DBZon, "Serial", {{"Serial", QStringLiteral("Grand Prix")}}, "Kod");
    // This link makes the next post of the season take its title from "Grand Prix". The years then
    // drop out, although the season still has PresRok set.
    put(data->DBZon, "SerialSout", {{"Kod", serial}, {"Soutez", season}});
    zdb::Table& s = data->Souteze;
    s.setIndexName(QStringLiteral("IKod"));
    ASSERT_TRUE(s.findKey({season}));
    s.edit();
    s.field(QStringLiteral("Nazev")).setString(QStringLiteral("jinak"));
    ASSERT_TRUE(s.post());
    EXPECT_EQ(title(season), QStringLiteral("Grand Prix - Liga"));
    // No SerialSout row is added for this season; passing the series in Mitink is enough for the
    // same title.
    const int meeting = postSeason(sout, 2009, false, QStringLiteral("x"), serial);
    EXPECT_EQ(title(meeting), QStringLiteral("Grand Prix - Liga"));
}

TEST_F(HandlersTest, NewPartTakesTheSeasonAndTheNextCode)
{
    const int season = 40;
    // Season 40 has codes 1 and 3, its neighbour has 8. The expected 4 is the highest code of the
    // season plus one, not the gap at 2 and not 9.
    put(data->DBZon, "Casti", {{"KodSouteze", season}, {"Cast", QStringLiteral("A")}, {"Kod", 1}});
    put(data->DBZon, "Casti", {{"KodSouteze", season}, {"Cast", QStringLiteral("B")}, {"Kod", 3}});
    put(data->DBZon, "Casti", {{"KodSouteze", season + 1}, {"Cast", QStringLiteral("C")}, {"Kod", 8}});
    // The lambda captures nothing, so its 40 has to be kept equal to season above.
    session().Navigator.AktualniSoutezSoutezi = [] { return 40; };
    zdb::Table& t = data->TabCasti;
    t.open();
    t.append();
    EXPECT_EQ(t.field(QStringLiteral("KodSouteze")).asInt(), season);
    EXPECT_EQ(t.field(QStringLiteral("Kod")).asInt(), 4);
    t.field(QStringLiteral("Cast")).setString(QStringLiteral("Play-off"));
    ASSERT_TRUE(t.post());
    // The part just posted with code 4 now counts too, so the next proposal is 5.
    t.append();
    EXPECT_EQ(t.field(QStringLiteral("Kod")).asInt(), 5);
    t.cancel();

    // While the program is closing, a new row gets neither default and both fields stay null.
    Ses().Run.Closing = true;
    t.append();
    EXPECT_TRUE(t.field(QStringLiteral("KodSouteze")).isNull());
    EXPECT_TRUE(t.field(QStringLiteral("Kod")).isNull());
    t.cancel();
}

TEST_F(HandlersTest, LadderRowsShowThePlayerNameUnlessSwitchedOff)
{
    const int hrac = addTeam(QStringLiteral("Novák, Jan"));
    put(data->DBZon, "Zebricek", {{"Serie", 1}, {"KodTymu", hrac}, {"Poradi", 3}});
    // No team has code 9999, so this row must show the "---" placeholder.
    put(data->DBZon, "Zebricek", {{"Serie", 1}, {"KodTymu", 9999}, {"Poradi", 4}});
    zdb::Table& z = data->TabZebricek;
    z.open();
    z.first();
    EXPECT_EQ(z.field(QStringLiteral("Jmeno")).asString(), QStringLiteral("Novák, Jan"));
    z.next();
    EXPECT_EQ(z.field(QStringLiteral("Jmeno")).asString(), QStringLiteral("---"));
    // The first row showed its name a moment ago, so an empty Jmeno comes from the tag. The cursor
    // is moved after the tag is set so that the row is read afresh.
    data->TabZebricekTag = 1;
    z.first();
    EXPECT_EQ(z.field(QStringLiteral("Jmeno")).asString(), QString());
    data->TabZebricekTag = 0;
}
