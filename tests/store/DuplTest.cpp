// Alternative names of objects and the identification of imported names; the master code map.
#include "store/Lookups.h"
#include "store/DataVse.h"
#include "platform/db/Table.h"
#include "store/Nastaveni.h"
#include "support/TestData.h"
#include "store/Session.h"

namespace {

// Exercises the Dupl table, through which a name met in an import leads to a stored object.
// NovyDupl records a name, NajdiDupl resolves one, VratPuvodniNazev gives back the first recorded
// one and SkoukniDupl prunes entries. The number Co selects the kind of object and decides which
// of the two codes is the result and which narrows the search: for 3 the season comes first and
// its sport second, for 2 the grouping comes first and the team second. NajdiDupl changes its name
// and code arguments in place, so the tests set them again wherever a call needs fresh input.
class DuplTest : public DataTest {
protected:
    // The base set-up runs first, so that a session exists when its settings are changed. Both
    // settings alter how team names are written (a country in brackets, the full first name), and
    // the tests here compare plain names.
    void SetUp() override
    {
        DataTest::SetUp();
        Ses().Settings.NarTen = false;
        Ses().Settings.UplnaJ = false;
    }
    int entries(int co) { return count(QStringLiteral("Dupl"), QStringLiteral("Co = ?1"), {co}); }
    // Searches by kind and name without the object's code, so a name must be used for one object
    // per kind within a test.
    bool original(int co, const QString& name)
    {
        return db().scalar(QStringLiteral("SELECT Puvodne FROM Dupl WHERE Co = ?1 AND Nazev = ?2"), {co, name}).toBool();
    }
};

}  // namespace

TEST_F(DuplTest, RecordingAlternativeNames)
{
    // A name of the form "Kód 55" leaves no entry. It also does not use up the place of the first
    // name, which the next call for season 7 still gets.
    data->NovyDupl(3, QStringLiteral("Kód 55"), 7, 1, true);
    EXPECT_EQ(entries(3), 0);

    // The last argument asks for the entry to be marked as the original name, but the mark is
    // given just to the first name of an object. For season 7 "Gambrinus liga" gets it and "1.
    // liga" does not. For season 8 the first name came without the request and the second came too
    // late, so neither is marked.
    data->NovyDupl(3, QStringLiteral("Gambrinus liga"), 7, 1, true);
    data->NovyDupl(3, QStringLiteral("1. liga"), 7, 1, true);
    data->NovyDupl(3, QStringLiteral("Synot liga"), 8, 1, false);
    data->NovyDupl(3, QStringLiteral("Fortuna liga"), 8, 1, true);
    data->NovyDupl(3, QStringLiteral("1. liga"), 7, 1, true);  // the same entry again: dropped
    EXPECT_EQ(entries(3), 4);
    EXPECT_TRUE(original(3, QStringLiteral("Gambrinus liga")));
    EXPECT_FALSE(original(3, QStringLiteral("1. liga")));
    EXPECT_FALSE(original(3, QStringLiteral("Synot liga")));
    EXPECT_FALSE(original(3, QStringLiteral("Fortuna liga")));  // not the first name of season 8
    // The repeated entry was dropped in the middle of an insert; the cursor must not be left in
    // it.
    EXPECT_FALSE(data->Dupl.editing());

    // Without a marked entry the caller's own text comes back. That happens for season 8, whose
    // names are unmarked, and for season 9, which has none.
    EXPECT_EQ(data->VratPuvodniNazev(3, QStringLiteral("Teď"), 7, 1), QStringLiteral("Gambrinus liga"));
    EXPECT_EQ(data->VratPuvodniNazev(3, QStringLiteral("Teď"), 8, 1), QStringLiteral("Teď"));
    EXPECT_EQ(data->VratPuvodniNazev(3, QStringLiteral("Teď"), 9, 1), QStringLiteral("Teď"));
}

TEST_F(DuplTest, SeasonIdentifiedByItsOwnOrAnAlternativeName)
{
    const int sport = addSport(QStringLiteral("Fotbal"));
    const int season = addSeason(sport, QStringLiteral("1. liga 2009"));
    data->NovyDupl(3, QStringLiteral("Gambrinus liga 2009"), season, sport, true);

    QString name = QStringLiteral("1. liga 2009");
    // For a season the first code is the result and the second is the sport that limits the
    // search.
    int kod1 = 0, kod2 = sport;
    EXPECT_TRUE(data->NajdiDupl(3, name, QString(), kod1, kod2, false));
    EXPECT_EQ(kod1, season);

    name = QStringLiteral("Gambrinus liga 2009");
    kod1 = 0;
    kod2 = sport;
    EXPECT_TRUE(data->NajdiDupl(3, name, QString(), kod1, kod2, false));
    // A hit through an alternative name also replaces the name by the current one, so the caller
    // continues with the stored spelling.
    EXPECT_EQ(name, QStringLiteral("1. liga 2009"));
    EXPECT_EQ(kod1, season);
    EXPECT_EQ(kod2, sport);

    name = QStringLiteral("1. liga 2009");  // another sport, another addition: not this season
    // Starts at 5 to show that a miss resets the result code to 0, while the name and the sport
    // code stay as they were given.
    kod1 = 5;
    kod2 = sport + 1;
    EXPECT_FALSE(data->NajdiDupl(3, name, QString(), kod1, kod2, true));
    EXPECT_EQ(name, QStringLiteral("1. liga 2009"));
    EXPECT_EQ(kod1, 0);
    EXPECT_EQ(kod2, sport + 1);
    // The right sport is restored, so the addition "B" alone has to cause this miss.
    kod2 = sport;
    EXPECT_FALSE(data->NajdiDupl(3, name, QStringLiteral("B"), kod1, kod2, false));
}

// An import may carry a longer name than the entry holds. When the whole name is not found, its
// first 30 characters are tried.
TEST_F(DuplTest, SecondTryMatchesTheFirstThirtyCharacters)
{
    const int g = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Kluby")}}, "Kod seskupeni");
    const int team = addTeam(QStringLiteral("Football Club Viktoria Plzeň"), 0, g);
    // The 30 characters end with the comma after "Plzeň", so the rest of the name, "a.s." or "a.s.
    // (CZE)", has no influence on the match.
    const QString stored = QStringLiteral("Fotbalový klub Viktoria Plzeň, a.s.").left(30);
    data->NovyDupl(2, stored, g, team, true);

    QString name = QStringLiteral("Fotbalový klub Viktoria Plzeň, a.s. (CZE)");
    int kod1 = g, kod2 = 0;
    EXPECT_TRUE(data->NajdiDupl(2, name, QString(), kod1, kod2, false));
    EXPECT_EQ(name, QStringLiteral("Football Club Viktoria Plzeň"));
    EXPECT_EQ(kod1, g);
    EXPECT_EQ(kod2, team);

    name = QStringLiteral("Fotbalový klub Viktoria Plzen, a.s.");  // differs at character 29
    kod1 = g;
    // For a team the result is the second code. The 77 must be reset to 0 by the miss, while the
    // grouping in kod1 is kept.
    kod2 = 77;
    EXPECT_FALSE(data->NajdiDupl(2, name, QString(), kod1, kod2, false));
    EXPECT_EQ(kod1, g);
    EXPECT_EQ(kod2, 0);
}

// An alternative name counts just within the season it was recorded for. Without that check,
// importing season 102 would attach its matches to a group of season 101.
TEST_F(DuplTest, GroupOfAnotherSeasonIsNotAccepted)
{
    const int s1 = 101, s2 = 102;
    const int a = put(db(), "Skupiny", {{"Soutez", s1}, {"Skupina", QStringLiteral("A")}}, "Kod");
    const int b = put(db(), "Skupiny", {{"Soutez", s1}, {"Skupina", QStringLiteral("B")}}, "Kod");
    data->NovyDupl(6, QStringLiteral("Skupina B"), s1, b, true);
    data->NovyDupl(6, QStringLiteral("Group B"), s1, b, true);

    QString name = QStringLiteral("Group B");
    int kod1 = s2, kod2 = 0;
    EXPECT_FALSE(data->NajdiDupl(6, name, QString(), kod1, kod2, false));
    EXPECT_EQ(kod1, s2);
    EXPECT_EQ(kod2, 0);

    // The miss left the name and kod2 unchanged, so the season is the one difference between the
    // failed call and this one.
    kod1 = s1;
    EXPECT_TRUE(data->NajdiDupl(6, name, QString(), kod1, kod2, false));
    EXPECT_EQ(kod2, b);
    EXPECT_EQ(name, QStringLiteral("B"));

    name = QStringLiteral("A");  // its own name
    EXPECT_TRUE(data->NajdiDupl(6, name, QString(), kod1, kod2, false));
    EXPECT_EQ(kod2, a);

    // The earliest name of a group that is not the first of its season.
    EXPECT_EQ(data->VratPuvodniNazev(6, QStringLiteral("B"), s1, b), QStringLiteral("Skupina B"));
    EXPECT_EQ(data->VratPuvodniNazev(6, QStringLiteral("A"), s1, a), QStringLiteral("A"));
}

// League 999 was never created, so the entry points to nothing. The lookup has to confirm that the
// target exists before it returns a code; otherwise imported rows would be linked to a missing
// league.
TEST_F(DuplTest, AnEntryOfADeletedObjectIdentifiesNothing)
{
    data->NovyDupl(5, QStringLiteral("Stará liga"), 999, 0, true);
    QString name = QStringLiteral("Stará liga");
    int kod1 = 0, kod2 = 0;
    EXPECT_FALSE(data->NajdiDupl(5, name, QString(), kod1, kod2, false));
    EXPECT_EQ(kod1, 0);  // not the code of the league that is gone
    EXPECT_EQ(name, QStringLiteral("Stará liga"));
}

TEST_F(DuplTest, DirectLookupsOfOtherKinds)
{
    const int sport = addSport(QStringLiteral("Florbal"));
    const int league = addLeague(QStringLiteral("Superliga"), sport);
    const int g = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Florbal kluby")}, {"KSport", sport}}, "Kod seskupeni");
    const int ladder = put(db(), "SeznZebr", {{"Nazev", QStringLiteral("ATP")}}, "Kod");
    // Has the same name as the league, so kinds 5 and 10 must each search their own table to
    // return different codes.
    const int sout = put(db(), "Sout", {{"Liga", league}, {"Nazev", QStringLiteral("Superliga")}}, "Kod");
    const int povrch = put(db(), "Povrchy", {{"Povrch", QStringLiteral("Antuka")}}, "Kod");
    put(db(), "Casti", {{"KodSouteze", 60}, {"Cast", QStringLiteral("Play-off")}, {"Kod", 2}});

    // in1 and in2 are passed to the lookup, out1 and out2 are the values expected afterwards. The
    // place of the result depends on the kind: 8 keeps season 60 in the first code and returns
    // part 2 in the second, whereas 10 keeps the league in the second and returns its result in
    // the first.
    struct Case { int co; const char* name; int in1, in2; int out1, out2; };
    const Case cases[] = {
        {4, "Florbal kluby", 0, 0, g, 0},
        {5, "Superliga", 0, 0, league, 0},
        {8, "Play-off", 60, 0, 60, 2},
        {9, "ATP", 0, 0, ladder, 0},
        {10, "Superliga", 0, league, sout, league},
        {11, "Florbal", 0, 0, sport, 0},
        {13, "Antuka", 0, 0, povrch, 0},
    };
    for (const Case& c : cases) {
        QString name = QString::fromUtf8(c.name);
        int k1 = c.in1, k2 = c.in2;
        EXPECT_TRUE(data->NajdiDupl(c.co, name, QString(), k1, k2, false)) << c.co;
        EXPECT_EQ(k1, c.out1) << c.co;
        EXPECT_EQ(k2, c.out2) << c.co;
    }
    // Leagues and groupings by exact name only.
    QString name = QStringLiteral("superliga");
    int k1 = 0, k2 = 0;
    EXPECT_FALSE(data->NajdiDupl(5, name, QString(), k1, k2, false));

    // A renamed part is found through its old name, among the parts of its own season.
    put(db(), "Casti", {{"KodSouteze", 61}, {"Cast", QStringLiteral("Jiná")}, {"Kod", 2}});
    // Part codes repeat between seasons: code 2 is "Play-off" in season 60 and "Jiná" in 61. The
    // entry has to be resolved with its season, or the wrong name would come back.
    data->NovyDupl(8, QStringLiteral("Vyřazovací část"), 60, 2, true);
    name = QStringLiteral("Vyřazovací část");
    k1 = 60;
    k2 = 0;
    EXPECT_TRUE(data->NajdiDupl(8, name, QString(), k1, k2, false));
    EXPECT_EQ(name, QStringLiteral("Play-off"));
}

// In a grouping marked Ctyrhry the lookup does not rely on the imported name alone. It also uses
// what the import left in Session.Choice: the short name, the players' local codes and the
// players' names. The steps below show which of these wins when they disagree.
TEST_F(DuplTest, DoublesPairByShortNameOrByItsPlayers)
{
    const int players = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Hráči")}}, "Kod seskupeni");
    const int doubles = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Čtyřhry")}, {"Ctyrhry", true}}, "Kod seskupeni");
    const int a = addTeam(QStringLiteral("Novák, Jan"), 0, players);
    const int b = addTeam(QStringLiteral("Adam, Petr"), 0, players);
    const int pair = addTeam(QStringLiteral("Adam P. / Novák J."), 0, doubles);
    put(db(), "Ctyrhry", {{"KodDvojky", pair}, {"Prvni", b}, {"Druhy", a}});
    const int shortPair = addTeam(QStringLiteral("Novák/Adam"), 0, doubles);
    // Holds the same two players as pair, in the opposite order. Searching by players is expected
    // to give pair, so reaching shortPair later proves that the short name was used.
    put(db(), "Ctyrhry", {{"KodDvojky", shortPair}, {"Prvni", a}, {"Druhy", b}});

    // The import names the pair by its players.
    Ses().Choice.VAktTym1 = QStringLiteral("Novák, Jan");
    Ses().Choice.VAktTym2 = QStringLiteral("Adam, Petr");
    QString name = QStringLiteral("J. Novák / P. Adam");
    int kod1 = doubles, kod2 = 0;
    // Puts the groupings table on a different row than the one being searched, so that the check
    // after the lookup can tell whether the position was restored.
    ASSERT_TRUE(GoToGrouping(Ses(), players));
    EXPECT_TRUE(data->NajdiDupl(2, name, QString(), kod1, kod2, false));
    EXPECT_EQ(kod2, pair);
    // For a pair the imported name stays as it was; for a team or a season a hit replaces it by
    // the stored one.
    EXPECT_EQ(name, QStringLiteral("J. Novák / P. Adam"));
    // The groupings table is back on its row.
    EXPECT_EQ(data->TabSeskupen.field(QStringLiteral("Kod seskupeni")).asInt(), players);

    // The players' local codes take precedence over their names.
    Ses().Choice.VAktTym1 = QStringLiteral("nic");
    Ses().Choice.MeloByBytCt1 = a;
    // The first player's name now matches nobody, so a hit needs the code in MeloByBytCt1. The
    // second player is still found by name.
    kod2 = 0;
    EXPECT_TRUE(data->NajdiDupl(2, name, QString(), kod1, kod2, false));
    EXPECT_EQ(kod2, pair);

    // The short name under which the import names the pair.
    Ses().Choice.TymKratce = QStringLiteral("novák/adam");
    // The player code and names from the earlier steps are still set and would lead to pair. The
    // short name is tried before them, and its case does not matter: "novák/adam" finds
    // "Novák/Adam".
    name = QStringLiteral("Novák, Jan / Adam, Petr");
    kod2 = 0;
    EXPECT_TRUE(data->NajdiDupl(2, name, QString(), kod1, kod2, false));
    EXPECT_EQ(kod2, shortPair);

    // In a grouping of teams the name itself is looked up.
    Ses().Choice = TChoice{};
    name = QStringLiteral("Novák, Jan");
    kod1 = players;
    kod2 = 0;
    EXPECT_TRUE(data->NajdiDupl(2, name, QString(), kod1, kod2, false));
    EXPECT_EQ(kod2, a);
}

TEST_F(DuplTest, CleaningRemovesEntriesOfMissingTeamsAndOfCurrentNames)
{
    const int team = addTeam(QStringLiteral("Alfa"));
    data->NovyDupl(2, QStringLiteral("Alfa"), 1, team, true);        // the current name
    data->NovyDupl(2, QStringLiteral("Alfa Stará"), 1, team, true);  // a real alternative
    data->NovyDupl(2, QStringLiteral("Beta"), 1, 9999, true);        // the team is gone
    data->NovyDupl(3, QStringLiteral("Liga"), 5, 1, true);           // other kinds stay
    // The clean-up looks at entries of teams (Co 2). It drops those whose team is gone and those
    // that repeat the team's current name, which the direct lookup finds anyway. The season entry
    // stays although no such season was created here.
    data->SkoukniDupl();
    EXPECT_EQ(entries(2), 1);
    EXPECT_EQ(entries(3), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Nazev FROM Dupl WHERE Co = 2")).toString(), QStringLiteral("Alfa Stará"));
}

// Rozp links a master code (PakKod) to a local one (Kod) separately for each kind, so the same
// master code 5000 may stand for 17 and for 18. Without a link either direction gives 0.
TEST_F(DuplTest, MasterAndLocalCodes)
{
    put(db(), "Rozp", {{"Co", 2}, {"PakKod", 5000}, {"Kod", 17}});
    put(db(), "Rozp", {{"Co", 3}, {"PakKod", 5000}, {"Kod", 18}});
    EXPECT_EQ(data->PakMujKod(2, 5000), 17);
    EXPECT_EQ(data->PakMujKod(3, 5000), 18);
    EXPECT_EQ(data->PakMujKod(2, 5001), 0);
    EXPECT_EQ(data->PakHlavniKod(2, 17), 5000);
    // Local code 18 does exist, but under kind 3, so asking for it as kind 2 finds nothing.
    EXPECT_EQ(data->PakHlavniKod(2, 18), 0);
}
