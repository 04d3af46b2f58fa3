// Lookups over the structure tables: sports, seasons, leagues, groupings, groups and parts,
// teams and pairs, a match's officials, cards and part scores, and their one-entry caches.
#include "store/Lookups.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "support/StatementCounter.h"
#include "support/TestData.h"

#include <sqlite3.h>

namespace {

// Changes one row through a cursor of its own (as another window would).
void change(zdb::Database& db, const char* table, const char* keyField, int key, const char* field,
            const QVariant& value)
{
    // A separate Table object leaves the cursors that the lookups use where they are, while the
    // post still goes through the table layer, which is what makes remembered answers lapse.
    zdb::Table t(&db, QString::fromLatin1(table));
    t.open();
    // A failed ASSERT leaves this helper only; the calling test carries on with the row unchanged.
    ASSERT_TRUE(t.locate(QString::fromLatin1(keyField), {key}));
    t.edit();
    t.field(QString::fromLatin1(field)).setValue(value);
    ASSERT_TRUE(t.post());
}

class LookupsTest : public DataTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, then the three options that alter names and derby answers
        // are switched off. A test that needs one turns it on itself.
        DataTest::SetUp();
        Ses().Settings.NarTen = false;
        Ses().Settings.UplnaJ = false;
        Ses().Settings.Derby = false;
    }
};

}  // namespace

// ---- teams ---------------------------------------------------------------------------------

TEST_F(LookupsTest, TeamNameWithCountryOption)
{
    const int cze = put(db(), "NAROD", {{"Narodnost", QStringLiteral("Česko")}, {"Zkratka", QStringLiteral("CZE")}}, "Kod");
    const int alfa = addTeam(QStringLiteral("Alfa"));
    change(db(), "TYMSESK", "Kod", alfa, "Narodnost", cze);

    EXPECT_EQ(TeamNameWithCountry(Ses(), alfa), QStringLiteral("Alfa"));
    // The same team was asked with the option off just before, so a remembered name must not
    // survive the switch.
    Ses().Settings.NarTen = true;
    EXPECT_EQ(TeamNameWithCountry(Ses(), alfa), QStringLiteral("Alfa (CZE)"));
    EXPECT_EQ(TeamName(Ses(), alfa), QStringLiteral("Alfa (CZE)"));
    // For an unknown team the display names fall back to "---", whereas TeamPlainName below
    // returns an empty string. TeamPlainName also ignores the country option, which is still on.
    EXPECT_EQ(TeamNameWithCountry(Ses(), alfa + 100), QStringLiteral("---"));
    EXPECT_EQ(TeamNameWithoutPair(Ses(), alfa + 100), QStringLiteral("---"));
    EXPECT_EQ(TeamPlainName(Ses(), alfa), QStringLiteral("Alfa"));
    EXPECT_EQ(TeamPlainName(Ses(), alfa + 100), QString());
}

TEST_F(LookupsTest, DoublesPairsAreNamedAfterTheirPlayers)
{
    const int players = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Hráči")}}, "Kod seskupeni");
    // The Ctyrhry flag on the grouping marks its teams as pairs; the Ctyrhry table then links the
    // pair's team code to its two players.
    const int doubles = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Čtyřhry")}, {"Ctyrhry", true}}, "Kod seskupeni");
    const int novak = addTeam(QStringLiteral("Novák, Jan"), 0, players);
    const int svoboda = addTeam(QStringLiteral("Svoboda, Petr"), 0, players);
    // Bare country codes are enough here, because TeamNationalities returns codes and the country
    // option is off.
    change(db(), "TYMSESK", "Kod", novak, "Narodnost", 5);
    change(db(), "TYMSESK", "Kod", svoboda, "Narodnost", 7);
    const int pair = addTeam(QStringLiteral("N/S"), 0, doubles);
    put(db(), "Ctyrhry", {{"KodDvojky", pair}, {"Prvni", novak}, {"Druhy", svoboda}});

    // The pair's own name "N/S" is replaced by the two players, each shortened from "Novák, Jan"
    // to "Novák J.". TeamNameWithoutPair keeps the stored name, and a single player is not
    // shortened.
    EXPECT_EQ(TeamNameWithCountry(Ses(), pair), QStringLiteral("Novák J. / Svoboda P."));
    EXPECT_EQ(TeamNameWithoutPair(Ses(), pair), QStringLiteral("N/S"));
    EXPECT_EQ(TeamNameWithCountry(Ses(), novak), QStringLiteral("Novák, Jan"));
    // With UplnaJ on, the players' names are joined in full instead of being cut to an initial.
    Ses().Settings.UplnaJ = true;
    EXPECT_EQ(TeamName(Ses(), pair), QStringLiteral("Novák, Jan / Svoboda, Petr"));

    int first = 0, second = 0;
    // A pair returns 0 and hands its two countries back through the references. A single player
    // returns his own country, repeated in first, with -1 in second; an unknown team gives -1 in
    // all three places.
    EXPECT_EQ(TeamNationalities(Ses(), pair, first, second), 0);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 7);
    EXPECT_EQ(TeamNationalities(Ses(), novak, first, second), 5);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(TeamNationalities(Ses(), 9999, first, second), -1);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -1);
}

TEST_F(LookupsTest, DerbyNeedsTheOptionOneDerbyNumberAndOneGrouping)
{
    const int a = addTeam(QStringLiteral("Sparta"));
    const int b = addTeam(QStringLiteral("Slavia"));
    // The third argument puts this team into grouping 2, while the others stay in the default one.
    // It gets the same derby number as the first two, so the grouping is the only difference.
    const int c = addTeam(QStringLiteral("Bohemians"), 0, 2);
    const int d = addTeam(QStringLiteral("Dukla"));
    for (int t : {a, b, c})
        change(db(), "TYMSESK", "Kod", t, "Derby", 3);
    // The two teams already meet the other conditions, so the option alone holds the answer at
    // false.
    EXPECT_FALSE(IsDerby(Ses(), a, b));
    Ses().Settings.Derby = true;
    EXPECT_TRUE(IsDerby(Ses(), a, b));
    EXPECT_FALSE(IsDerby(Ses(), a, c));   // another grouping
    EXPECT_FALSE(IsDerby(Ses(), a, d));   // no derby number
    // A team compared with itself certainly shares grouping and number, which isolates the rule
    // that number 0 never makes a derby.
    EXPECT_FALSE(IsDerby(Ses(), d, d));   // 0 is no derby
    EXPECT_FALSE(IsDerby(Ses(), a, 9999));
}

TEST_F(LookupsTest, SeedsAndEntriesOfATournament)
{
    const int season = addSeason(addSport(QStringLiteral("Tenis")), QStringLiteral("Open"));
    struct Entry { int seed; int team = 0; };
    // Values in VychSilaD are not always seeds: 5 is one, while 900, 901, 902 and 0 must all be
    // reported as unseeded. The team codes are filled in by the loop, hence the reference there.
    Entry entries[] = {{5}, {900}, {901}, {902}, {0}};
    for (Entry& e : entries) {
        e.team = addTeam(QStringLiteral("Hráč %1").arg(e.seed), season);
        db().exec(QStringLiteral("UPDATE Tymy SET VychSilaD = ?1 WHERE KodTymu = ?2"), {e.seed, e.team});
    }
    struct Expect { int seed; const char* text; bool qualifier; bool seeded; };
    // Rows match entries by index. Of the special values, 900 and 902 mark a qualifier, 901 and 0
    // do not, and all four give seed 0 and the text "-".
    const Expect expect[] = {{5, "5", false, true}, {0, "-", true, false}, {0, "-", false, false},
                             {0, "-", true, false}, {0, "-", false, false}};
    // The bound has to follow the length of both arrays when an entry is added.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(PlayerSeed(Ses(), season, entries[i].team), expect[i].seed) << i;
        EXPECT_EQ(PlayerSeedText(Ses(), season, entries[i].team), QString::fromLatin1(expect[i].text)) << i;
        EXPECT_EQ(IsQualifierEntry(Ses(), season, entries[i].team), expect[i].qualifier) << i;
        EXPECT_EQ(IsSeededEntry(Ses(), season, entries[i].team), expect[i].seeded) << i;
    }
    EXPECT_EQ(PlayerSeed(Ses(), season, 9999), 0);
    // The team count takes in the unseeded entries and the qualifiers as well.
    EXPECT_EQ(CompetitionTeamCount(Ses(), season), 5);
    EXPECT_TRUE(CompetitionHasSeeds(Ses(), season));
    EXPECT_EQ(data->TabTymy.indexName(), QStringLiteral("IKodTymu"));  // its usual index is back

    const int other = addSeason(addSport(QStringLiteral("Fotbal")), QStringLiteral("Liga"));
    addTeam(QStringLiteral("Alfa"), other);
    // Asking for the count here also makes it the remembered one, which the second team below must
    // invalidate.
    EXPECT_EQ(CompetitionTeamCount(Ses(), other), 1);
    EXPECT_FALSE(CompetitionHasSeeds(Ses(), other));
    addTeam(QStringLiteral("Beta"), other);  // the remembered count goes with the change
    EXPECT_EQ(CompetitionTeamCount(Ses(), other), 2);
}

// ---- sports ----------------------------------------------------------------------------------

TEST_F(LookupsTest, SportNamesFlagsAndOrder)
{
    const int fotbal = addSport(QStringLiteral("Fotbal"));
    const int tenis = addSport(QStringLiteral("Tenis - dvouhra"));
    const int tennis = addSport(QStringLiteral("Tennis"));
    EXPECT_FALSE(SportHasMatches(Ses(), 0));  // nothing asked yet: code 0 answers the initial value

    // Puts the shared sport table on a known row, so that a failed search for 9999 can be seen not
    // to move it.
    ASSERT_TRUE(GoToSport(Ses(), tenis));
    EXPECT_EQ(SportName(Ses(), 9999), QString());
    EXPECT_EQ(data->TabSporty.field(QStringLiteral("Kod")).asInt(), tenis);  // left where it was

    EXPECT_EQ(SportName(Ses(), fotbal), QStringLiteral("Fotbal"));
    // Both spellings count as tennis, and a suffix such as " - dvouhra" does no harm.
    EXPECT_TRUE(IsTennisSport(Ses(), tenis));
    EXPECT_TRUE(IsTennisSport(Ses(), tennis));
    EXPECT_FALSE(IsTennisSport(Ses(), fotbal));
    EXPECT_EQ(SportCodeByName(Ses(), QStringLiteral("Tennis")), tennis);
    EXPECT_EQ(SportCodeByName(Ses(), QStringLiteral("tennis")), 0);  // exact
    EXPECT_EQ(SportCodeByName(Ses(), QStringLiteral("Kriket")), 0);
    // The defaults for an unknown sport differ: it is taken to have matches but no sets.
    EXPECT_TRUE(SportHasMatches(Ses(), 9999));
    EXPECT_FALSE(SportHasSets(Ses(), 9999));

    change(db(), "SPORTY", "Kod", fotbal, "Zobrazit", 0);
    change(db(), "SPORTY", "Kod", tenis, "Zobrazit", 5);
    change(db(), "SPORTY", "Kod", tennis, "Zobrazit", 12);
    // The order is text, padded to two digits so that "05" sorts before "12". A value of 0 becomes
    // "99" and thus sorts behind both.
    EXPECT_EQ(SportOrderText(Ses(), fotbal), QStringLiteral("99"));
    EXPECT_EQ(SportOrderText(Ses(), tenis), QStringLiteral("05"));
    EXPECT_EQ(SportOrderText(Ses(), tennis), QStringLiteral("12"));
}

TEST_F(LookupsTest, RememberedAnswersFollowChangesMadeThroughTheLayer)
{
    const int fotbal = addSport(QStringLiteral("Fotbal"));
    // Each value is asked once before the change, so that there is a remembered answer which could
    // go stale. The same pattern is repeated for teams, parts and seasons below.
    EXPECT_EQ(SportName(Ses(), fotbal), QStringLiteral("Fotbal"));
    EXPECT_FALSE(SportHasSets(Ses(), fotbal));
    EXPECT_EQ(SportMatchMinutes(Ses(), fotbal), 0);
    change(db(), "SPORTY", "Kod", fotbal, "Sport", QStringLiteral("Kopaná"));
    change(db(), "SPORTY", "Kod", fotbal, "Sety", true);
    change(db(), "SPORTY", "Kod", fotbal, "Doba", 90);
    EXPECT_EQ(SportName(Ses(), fotbal), QStringLiteral("Kopaná"));
    EXPECT_TRUE(SportHasSets(Ses(), fotbal));
    EXPECT_EQ(SportMatchMinutes(Ses(), fotbal), 90);

    const int alfa = addTeam(QStringLiteral("Alfa"));
    EXPECT_EQ(TeamName(Ses(), alfa), QStringLiteral("Alfa"));
    change(db(), "TYMSESK", "Kod", alfa, "TYM", QStringLiteral("Alfa Nová"));
    EXPECT_EQ(TeamName(Ses(), alfa), QStringLiteral("Alfa Nová"));

    const int season = addSeason(fotbal, QStringLiteral("Liga"));
    put(db(), "Casti", {{"KodSouteze", season}, {"Cast", QStringLiteral("Základní část")}, {"Kod", 1}});
    EXPECT_EQ(CompetitionPartName(Ses(), season, 1), QStringLiteral("Základní část"));
    // This change goes through a plain SQL statement instead of a table post, and the remembered
    // part name must lapse all the same.
    db().exec(QStringLiteral("UPDATE Casti SET Cast = 'Play-off' WHERE KodSouteze = ?1"), {season});
    EXPECT_EQ(CompetitionPartName(Ses(), season, 1), QStringLiteral("Play-off"));

    EXPECT_TRUE(CompetitionUsesDates(Ses(), season));
    change(db(), "Souteze", "Kod souteze", season, "ZadatDatum", false);
    EXPECT_FALSE(CompetitionUsesDates(Ses(), season));
}

TEST_F(LookupsTest, ARememberedCodeRunsNoStatementAndANewCodeOneKeySearch)
{
    const int a = addSport(QStringLiteral("Fotbal"));
    const int b = addSport(QStringLiteral("Hokej"));
    const int alfa = addTeam(QStringLiteral("Alfa"));
    const int beta = addTeam(QStringLiteral("Beta"));
    // The warm-up uses the second sport and team on purpose. Asking for the first ones here would
    // already remember them, and the counts below would be 0 instead of 1.
    SportHasSets(Ses(), b);
    SportName(Ses(), b);
    TeamName(Ses(), beta);  // the cursors are open, their statements prepared and the columns read

    StatementCounter counter(db());
    SportHasSets(Ses(), a);
    // take() returns the statements since the previous take, so each expectation covers just the
    // calls between the two.
    EXPECT_EQ(counter.take(), 1);
    for (int i = 0; i < 100; ++i)
        SportHasSets(Ses(), a);
    EXPECT_EQ(counter.take(), 0);
    EXPECT_EQ(SportName(Ses(), a), QStringLiteral("Fotbal"));  // the cursor stands on it already
    EXPECT_EQ(counter.take(), 0);

    // Teams have a memory of their own, so the first question about this team again costs exactly
    // one key search.
    TeamName(Ses(), alfa);
    EXPECT_EQ(counter.take(), 1);
    for (int i = 0; i < 100; ++i)
        TeamName(Ses(), alfa);
    EXPECT_EQ(counter.take(), 0);
}

// ---- seasons -------------------------------------------------------------------------------

TEST_F(LookupsTest, CompetitionNamesLabelsAndStartDates)
{
    // Unknown seasons answer differently by lookup: a text containing the code, league -1, sport 0
    // and start date 1.0. Code 0 means no season at all and gets an empty name.
    EXPECT_EQ(CompetitionName(Ses(), 77), QStringLiteral("Neznámá soutěž s kódem 77"));
    EXPECT_EQ(CompetitionName(Ses(), 0), QString());
    EXPECT_EQ(CompetitionLeague(Ses(), 77), -1);
    EXPECT_EQ(CompetitionSport(Ses(), 77), 0);
    EXPECT_EQ(CompetitionStartDate(Ses(), 77), 1.0);

    const int fotbal = addSport(QStringLiteral("Fotbal"));
    const int liga = addSeason(fotbal, QStringLiteral("Liga"), 2008);
    // KNazvu is appended to the season's name after a space, giving "Liga B".
    change(db(), "Souteze", "Kod souteze", liga, "KNazvu", QStringLiteral("B"));
    EXPECT_EQ(CompetitionName(Ses(), liga), QStringLiteral("Liga B"));
    EXPECT_EQ(CompetitionLabel(Ses(), liga), QStringLiteral("Liga B"));
    EXPECT_EQ(CompetitionSport(Ses(), liga), fotbal);

    // The start date comes from MinDatum while the season uses dates. Once ZadatDatum is off,
    // MinDatum is ignored although it is still stored, and 1 July of the season's year is
    // returned.
    change(db(), "Souteze", "Kod souteze", liga, "MinDatum", day(2008, 8, 2));
    EXPECT_EQ(CompetitionStartDate(Ses(), liga), day(2008, 8, 2));
    change(db(), "Souteze", "Kod souteze", liga, "ZadatDatum", false);
    EXPECT_EQ(CompetitionStartDate(Ses(), liga), day(2008, 7, 1));

    const int tenis = addSport(QStringLiteral("Tenis"));
    // The prize money flag is set on the sport and the amount on the season. With the surface
    // added, the label becomes name, amount in brackets, then " - " and the surface.
    change(db(), "SPORTY", "Kod", tenis, "Dotace", true);
    const int antuka = put(db(), "Povrchy", {{"Povrch", QStringLiteral("Antuka")}}, "Kod");
    const int open = addSeason(tenis, QStringLiteral("Open"));
    change(db(), "Souteze", "Kod souteze", open, "Dotace", 500);
    change(db(), "Souteze", "Kod souteze", open, "KPovrch", antuka);
    EXPECT_EQ(CompetitionLabel(Ses(), open), QStringLiteral("Open ($500) - Antuka"));
    EXPECT_EQ(CompetitionPrizeMoney(Ses(), open), 500);
}

TEST_F(LookupsTest, SeasonOfALeagueAndSeries)
{
    const int sport = addSport(QStringLiteral("Fotbal"));
    const int league = addLeague(QStringLiteral("Liga"), sport);
    const int s8 = addSeason(sport, QStringLiteral("Liga 2008"), 2008, league);
    const int s9 = addSeason(sport, QStringLiteral("Liga 2009"), 2009, league);
    const int cup = addSeason(sport, QStringLiteral("Pohár 2009"), 2009, league);
    // The league and the year 2009 fit both s9 and the cup, so only the Sout value can tell them
    // apart: 4 finds the first and 5 the second.
    db().exec(QStringLiteral("UPDATE Souteze SET Sout = 4 WHERE \"Kod souteze\" IN (?1, ?2)"), {s8, s9});
    db().exec(QStringLiteral("UPDATE Souteze SET Sout = 5 WHERE \"Kod souteze\" = ?1"), {cup});
    data->Souteze.open();
    // A known index is chosen beforehand, because the lookup must put back whatever index the
    // caller had on the shared table.
    data->Souteze.setIndexName(QStringLiteral("ISport"));
    EXPECT_EQ(CompetitionSeasonCode(Ses(), league, 4, 2009), s9);
    EXPECT_EQ(CompetitionSeasonCode(Ses(), league, 5, 2009), cup);
    // Series 4 has seasons 2008 and 2009 only; a year without a season gives -1.
    EXPECT_EQ(CompetitionSeasonCode(Ses(), league, 4, 2010), -1);
    EXPECT_EQ(data->Souteze.indexName(), QStringLiteral("ISport"));
    EXPECT_EQ(CompetitionBaseCode(Ses(), s8), 4);
    EXPECT_EQ(CompetitionLeague(Ses(), s8), league);

    EXPECT_EQ(LeagueCodeByName(Ses(), QStringLiteral("Liga")), league);
    // League names are matched with their letter case, and a miss gives 0, not -1.
    EXPECT_EQ(LeagueCodeByName(Ses(), QStringLiteral("liga")), 0);
    EXPECT_EQ(LeagueName(Ses(), league), QStringLiteral("Liga"));
    EXPECT_EQ(LeagueSport(Ses(), league), sport);
    EXPECT_EQ(LeagueName(Ses(), 9999), QString());
}

TEST_F(LookupsTest, GroupsPartsAndGroupings)
{
    const int season = addSeason(addSport(QStringLiteral("Hokej")), QStringLiteral("Liga"));
    const int other = addSeason(addSport(QStringLiteral("Fotbal")), QStringLiteral("Jiná"));
    // Kod identifies the group and KCasti the part it belongs to. The list below carries KCasti,
    // hence 1 and 2, while GroupCodeByName returns Kod.
    const int a = put(db(), "Skupiny", {{"Soutez", season}, {"Skupina", QStringLiteral("A")}, {"KCasti", 1}}, "Kod");
    const int b = put(db(), "Skupiny", {{"Soutez", season}, {"Skupina", QStringLiteral("B")}, {"KCasti", 2}}, "Kod");
    // A group of the same name in another season must neither appear in the list nor be returned
    // for "A".
    put(db(), "Skupiny", {{"Soutez", other}, {"Skupina", QStringLiteral("A")}});
    TCodedList groups;
    // The leftover entry shows that the list is emptied before it is filled.
    groups.add(QStringLiteral("stale"), 9);
    ListCompetitionGroups(Ses(), groups, season);
    EXPECT_EQ(groups.Texts, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(groups.Codes, (QList<int>{1, 2}));
    EXPECT_EQ(GroupCodeByName(Ses(), season, QStringLiteral("B")), b);
    EXPECT_EQ(GroupCodeByName(Ses(), season, QStringLiteral("A")), a);
    EXPECT_EQ(GroupCodeByName(Ses(), season, QStringLiteral("C")), -1);

    // Part codes repeat across seasons.
    put(db(), "Casti", {{"KodSouteze", other}, {"Cast", QStringLiteral("Jiná")}, {"Kod", 1}});
    put(db(), "Casti", {{"KodSouteze", season}, {"Cast", QStringLiteral("Play-off")}, {"Kod", 2}});
    put(db(), "Casti", {{"KodSouteze", season}, {"Cast", QStringLiteral("Základní část")}, {"Kod", 1}});
    // Part code 1 is asked for two seasons in turn, so a remembered name has to be tied to the
    // season as well as the code.
    EXPECT_EQ(CompetitionPartName(Ses(), season, 1), QStringLiteral("Základní část"));
    EXPECT_EQ(CompetitionPartName(Ses(), other, 1), QStringLiteral("Jiná"));
    EXPECT_EQ(CompetitionPartName(Ses(), season, 7), QString());
    EXPECT_EQ(CompetitionPartCode(Ses(), season, QStringLiteral("Play-off")), 2);
    EXPECT_EQ(CompetitionPartCode(Ses(), season, QStringLiteral("Nic")), 0);
    // This makes "Play-off" the last remembered name, which the check during closing relies on.
    EXPECT_EQ(CompetitionPartName(Ses(), season, 2), QStringLiteral("Play-off"));
    Ses().Run.Closing = true;  // the last answer, no table
    // The name returned belongs to another season and part: during closing the arguments are not
    // looked at.
    EXPECT_EQ(CompetitionPartName(Ses(), other, 1), QStringLiteral("Play-off"));
    EXPECT_EQ(CompetitionPartCode(Ses(), season, QStringLiteral("Play-off")), 0);
    Ses().Run.Closing = false;

    const int g = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Kluby")}, {"KSport", 4}, {"Staje", true}}, "Kod seskupeni");
    EXPECT_EQ(GroupingName(Ses(), g), QStringLiteral("Kluby"));
    EXPECT_EQ(GroupingSport(Ses(), g), 4);
    EXPECT_TRUE(GroupingHasStables(Ses(), g));
    // An unknown grouping has an empty name and no stables, and an unknown team below has grouping
    // 0.
    EXPECT_EQ(GroupingName(Ses(), 9999), QString());
    EXPECT_FALSE(GroupingHasStables(Ses(), 9999));
    const int t = addTeam(QStringLiteral("Alfa"), 0, g);
    EXPECT_EQ(TeamGrouping(Ses(), t), g);
    EXPECT_EQ(TeamGrouping(Ses(), 9999), 0);
}

// ---- matches -----------------------------------------------------------------------------

TEST_F(LookupsTest, PartScoresOfAMatch)
{
    const int m = 500;
    // A part score is packed into one number, home goals in the upper byte and away goals in the
    // lower: 2 * 256 + 1 is 2:1. The row with Kod "1" holds the first four parts.
    put(db(), "ROZSIR", {{"Zapas", m}, {"Kod", QStringLiteral("1")}, {"Prvni", 2 * 256 + 1},
                         {"Druha", 1 * 256 + 0}, {"Treti", 0 * 256 + 3}, {"Ctvrta", 4 * 256 + 4}});
    // In the row with Kod "2" the field Prvni is not a score but the attendance, read as a whole
    // number at the end of this test.
    put(db(), "ROZSIR", {{"Zapas", m}, {"Kod", QStringLiteral("2")}, {"Prvni", 12345}});
    // A home byte of 255 means that the part was not entered.
    put(db(), "ROZSIR", {{"Zapas", m + 1}, {"Kod", QStringLiteral("1")}, {"Prvni", 255 * 256}});

    struct Case { int parts; int part; int home, away; };
    // In a four-part match, parts 5 and 6 are sums. The first half is 2+1 : 1+0, that is 3:1, and
    // the second is 0+4 : 3+4, that is 4:7. With three parts there are no halves, so 5 is unknown.
    const Case cases[] = {
        {2, 1, 2, 1}, {2, 2, 1, 0}, {2, 3, -1, -1},   // a third part of a two-part match
        {3, 3, 0, 3}, {4, 4, 4, 4},
        {4, 5, 3, 1}, {4, 6, 4, 7},                   // halves of a four-part match
        {3, 5, -1, -1}, {0, 1, 2, 1},
    };
    for (const Case& c : cases) {
        // PartScore takes the number of parts from the session, not from the match, so it must be
        // set before the call.
        Ses().CurrentPartCount = static_cast<uint8_t>(c.parts);
        // Starting from 0 ensures that an expected -1 was really written by the call.
        int home = 0, away = 0;
        PartScore(Ses(), m, c.part, home, away);
        EXPECT_EQ(home, c.home) << c.parts << "/" << c.part;
        EXPECT_EQ(away, c.away) << c.parts << "/" << c.part;
    }
    Ses().CurrentPartCount = 2;
    int home = 0, away = 0;
    PartScore(Ses(), m + 1, 1, home, away);  // not entered
    EXPECT_EQ(home, -1);
    EXPECT_EQ(away, -1);
    PartScore(Ses(), m + 2, 1, home, away);  // no row
    EXPECT_EQ(home, -1);

    EXPECT_EQ(MatchAttendance(Ses(), m), 12345);
    // This match has a score row but no row with Kod "2", which gives an attendance of 0.
    EXPECT_EQ(MatchAttendance(Ses(), m + 1), 0);
}

TEST_F(LookupsTest, ReadPartScoresFillsKnownSlotsOnly)
{
    const int m = 600;
    put(db(), "ROZSIR", {{"Zapas", m}, {"Kod", QStringLiteral("1")}, {"Prvni", 1 * 256 + 0},
                         {"Druha", 0 * 256 + 2}, {"Treti", 0}, {"Ctvrta", 0}});
    Ses().CurrentPartCount = 2;
    // Slots 0 to 11 take the home scores of parts 1 to 12, slots 12 to 23 the away scores. Part n
    // is therefore at n - 1 and n + 11.
    int parts[24];
    EXPECT_TRUE(ReadPartScores(Ses(), m, parts));
    // The stored row fills four slots even though the match has two parts; the unused ones read
    // 0:0, not -1.
    const int home[4] = {1, 0, 0, 0}, away[4] = {0, 2, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(parts[i], home[i]);
        EXPECT_EQ(parts[12 + i], away[i]);
    }
    for (int i = 4; i < 12; ++i) {
        EXPECT_EQ(parts[i], -1) << i;
        EXPECT_EQ(parts[12 + i], -1) << i;
    }

    // Parts 5 to 8 entered, 9 to 12 marked as not entered.
    put(db(), "ROZSIR", {{"Zapas", m}, {"Kod", QStringLiteral("A")}, {"Prvni", 3 * 256 + 1},
                         {"Druha", 0}, {"Treti", 0}, {"Ctvrta", 0}});
    // 255 * 256 is 65280, and as int16_t it becomes -256. The upper byte is 255 in both, so either
    // form must be read as not entered.
    put(db(), "ROZSIR", {{"Zapas", m}, {"Kod", QStringLiteral("B")}, {"Prvni", 255 * 256},
                         {"Druha", int16_t(255 * 256)},  // short fields hold the bytes as a signed value
                         {"Treti", int16_t(255 * 256)}, {"Ctvrta", 255 * 256}});
    EXPECT_TRUE(ReadPartScores(Ses(), m, parts));
    // The row with Kod "A" starts at part 5, so its first score 3:1 lands in slots 4 and 16.
    EXPECT_EQ(parts[4], 3);
    EXPECT_EQ(parts[16], 1);
    for (int i = 8; i < 12; ++i)
        EXPECT_EQ(parts[i], -1) << i;

    // A first part that is not entered makes every part unknown.
    put(db(), "ROZSIR", {{"Zapas", m + 1}, {"Kod", QStringLiteral("1")}, {"Prvni", 255 * 256}, {"Druha", 1}});
    // The second part holds 0:1 and is still reported as -1. The array also carries the scores of
    // the previous call, so these must be overwritten.
    EXPECT_FALSE(ReadPartScores(Ses(), m + 1, parts));
    for (int s : parts)
        EXPECT_EQ(s, -1);

    // Four parts that sum to nothing do not count as entered.
    Ses().CurrentPartCount = 4;
    // Without a row the answer is false, and adding a row whose scores are zero must not change
    // that.
    EXPECT_FALSE(ReadPartScores(Ses(), m + 2, parts));
    put(db(), "ROZSIR", {{"Zapas", m + 2}, {"Kod", QStringLiteral("1")}, {"Prvni", 0}});
    EXPECT_FALSE(ReadPartScores(Ses(), m + 2, parts));
    // The first match still counts as entered with four parts, because 1:0 and 0:2 make its sum
    // more than zero.
    EXPECT_TRUE(ReadPartScores(Ses(), m, parts));
}

TEST_F(LookupsTest, CardsOfAMatch)
{
    auto card = [&](int match, int position, int bits) {
        // Karty is a single raw byte of flags. The cast keeps the bits of 0x81 even where char is
        // signed.
        put(db(), "SESTAVY", {{"Zapas", match}, {"Pozice", position},
                              {"Karty", QByteArray(1, static_cast<char>(bits))}});
    };
    card(7, 1, 0x01);        // yellow
    card(7, 2, 0x81);        // two yellows
    card(7, 3, 0x02);        // red
    card(7, 4, 0x03);        // yellow and red
    card(7, 5, 0x00);
    card(7, 301, 0x02);      // beyond the line-up positions
    card(8, 1, 0x02);        // another match
    int cautions = -1, sendingsOff = -1;
    MatchCardCounts(Ses(), 7, cautions, sendingsOff);
    // Yellows add up to 1 + 2 + 0 + 1 = 4. The sendings-off are the two rows with bit 0x02; two
    // yellows alone do not add one. Position 301 and match 8 are left out of both.
    EXPECT_EQ(cautions, 4);
    EXPECT_EQ(sendingsOff, 2);
    // The variables still hold 4 and 2, so a match without line-up rows has to reset them to 0.
    MatchCardCounts(Ses(), 9, cautions, sendingsOff);
    EXPECT_EQ(cautions, 0);
    EXPECT_EQ(sendingsOff, 0);
}

TEST_F(LookupsTest, OfficialsOfAMatch)
{
    // Only the first element spells out the pair type; the loop deduces the type of the rest from
    // it.
    for (const auto& [kod, name] : {std::pair{1, "Novák"}, {2, "Dvořák"}, {3, "Beneš"}, {4, "Král"}})
        put(db(), "ROZHODCI", {{"Kod", kod}, {"Prijmeni", QString::fromUtf8(name)}});
    const int kos = put(db(), "Delegati", {{"Prijmeni", QStringLiteral("Kos")}}, "ID_Delegata");
    // Three shapes of a record: a referee with a mark, a full crew with mark and delegate, and a
    // delegate alone.
    put(db(), "RIZENO", {{"Zapas", 1}, {"Hlavni", 1}, {"Znamka", 8.5}});
    put(db(), "RIZENO", {{"Zapas", 2}, {"Hlavni", 1}, {"Hlavni2", 4}, {"Prvni", 2}, {"Druhy", 3},
                         {"Delegat", kos}, {"Znamka", 7.0}});
    put(db(), "RIZENO", {{"Zapas", 3}, {"Delegat", kos}});
    // The expected mark is made by the formatting function, so the test does not fix which decimal
    // separator is used.
    const QString mark85 = ztext::floatToStr(8.5);

    QString refs, assistants, rest;
    // The first flag asks for the assistants. The second puts separators in front, ", " before the
    // assistants and a space before the bracket, so that the three texts can be joined directly.
    EXPECT_TRUE(MatchOfficialsText(Ses(), 1, false, true, refs, assistants, rest));
    EXPECT_EQ(refs, QStringLiteral("Novák"));
    EXPECT_EQ(assistants, QString());
    EXPECT_EQ(rest, QStringLiteral(" (") + mark85 + QLatin1Char(')'));

    // A second main referee is joined with " + ", assistants with a comma, and the bracket holds
    // the mark before the delegate. Without the second flag nothing is put in front.
    EXPECT_TRUE(MatchOfficialsText(Ses(), 2, true, false, refs, assistants, rest));
    EXPECT_EQ(refs, QStringLiteral("Novák + Král"));
    EXPECT_EQ(assistants, QStringLiteral("Dvořák, Beneš"));
    EXPECT_EQ(rest, QStringLiteral("(7, Kos)"));
    EXPECT_TRUE(MatchOfficialsText(Ses(), 2, true, true, refs, assistants, rest));
    EXPECT_EQ(assistants, QStringLiteral(", Dvořák, Beneš"));
    EXPECT_EQ(rest, QStringLiteral(" (7, Kos)"));
    // Match 2 does have assistants, so the empty text comes from the first flag, and no lone
    // separator is left behind.
    EXPECT_TRUE(MatchOfficialsText(Ses(), 2, false, true, refs, assistants, rest));
    EXPECT_EQ(assistants, QString());

    // A record without any referee still counts as found, and the bracket omits the missing mark
    // along with its comma.
    EXPECT_TRUE(MatchOfficialsText(Ses(), 3, false, false, refs, assistants, rest));  // a delegate only
    EXPECT_EQ(refs, QString());
    EXPECT_EQ(rest, QStringLiteral("(Kos)"));
    // Match 4 has no record: the result is false and the texts are cleared, including the "(Kos)"
    // left from the previous call.
    EXPECT_FALSE(MatchOfficialsText(Ses(), 4, true, true, refs, assistants, rest));
    EXPECT_TRUE(refs.isEmpty() && assistants.isEmpty() && rest.isEmpty());
}
