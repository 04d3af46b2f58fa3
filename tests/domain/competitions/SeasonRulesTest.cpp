/*
 * Checks the rules applied when a season is saved and the operations on the teams of a season. The
 * first group edits rows through a table with the rules installed and then reads the database
 * directly, so it sees what was stored and not what the table holds. The second group adds,
 * removes, swaps and copies teams, where several tables have to stay in agreement. For a seeded
 * sport the teams form a list with pairs of lines and a separator after each pair, and much of the
 * arithmetic below follows from that.
 */
#include "store/Changes.h"
#include "domain/competitions/ZadSouteTymy.h"
#include "domain/competitions/SeasonFixture.h"

#include "platform/text/Clock.h"
#include "platform/text/Text.h"

#include <QDateTime>

namespace {

// Keeps one open table of seasons with the rules attached. The rules get a pointer to flags, so a
// test can switch them off later by changing the member.
class SeasonRules : public SeasonFixture {
protected:
    void SetUp() override
    {
        SeasonFixture::SetUp();
        seasons.setDatabase(&db());
        seasons.setTableName(QStringLiteral("Souteze"));
        seasons.setIndexName(QStringLiteral("IKod"));
        // Installed before the table is opened, so the rules are in place from the first edit on.
        InstallSeasonRules(session(), seasons, &flags);
        seasons.open();
    }
    void TearDown() override
    {
        seasons.close();   // before the database goes
        SeasonFixture::TearDown();
    }
    // Finds the row through the IKod index set above, so the argument is the code of the season;
    // the caller changes fields and posts.
    void editSeason(int kod)
    {
        ASSERT_TRUE(seasons.findKey({kod}));
        seasons.edit();
    }
    // The program's clock, set away from the system's: the stamp follows the program.
    static double now() { return Now(); }

    // A standing clock makes now() give the same value before and after a post, which the checks
    // of UpravaKdy rely on.
    ztext::FixedClock hodiny{QDateTime(QDate(2031, 1, 2), QTime(12, 0))};
    zdb::Table seasons;
    TSeasonRuleFlags flags;
};

TEST_F(SeasonRules, PostAppliesTheRulesInOrder)
{
    const int liga = addSeason(fotbal, QStringLiteral("Liga 2019"), 2019);
    const int pohar = addSeason(tenis, QStringLiteral("Turnaj 2019"), 2019);
    // These three are set so that the post has something to clear: a changed season makes its
    // computed table, bracket and order out of date.
    setSeason(liga, "SpoctenaTabulka", true);
    setSeason(liga, "ZapsanPavouk", true);
    setSeason(liga, "ZapsanoPoradi", true);

    editSeason(liga);
    seasons.field("JenPlayOff").setBool(true);
    // Ten days back is too old and is raised to a day before now; the later date of the second
    // season, three days ahead, is kept.
    seasons.field("UpravaKdy").setFloat(now() - 10);
    seasons.field("DelkaSouteze").setInt(63);   // not a seeded sport: kept
    ASSERT_TRUE(seasons.post());
    // Setting JenPlayOff alone has to switch PlayOff on as well.
    EXPECT_TRUE(seasonValue(liga, "PlayOff").toBool());
    EXPECT_EQ(seasonValue(liga, "DelkaSouteze").toInt(), 63);
    EXPECT_NEAR(seasonValue(liga, "UpravaKdy").toDouble(), now() - 1, 0.001);
    for (const char* f : {"SpoctenaTabulka", "ZapsanPavouk", "ZapsanoPoradi"})
        EXPECT_FALSE(seasonValue(liga, f).toBool()) << f;

    const double later = now() + 3;
    editSeason(pohar);
    seasons.field("DelkaSouteze").setInt(63);
    seasons.field("UpravaKdy").setFloat(later);
    ASSERT_TRUE(seasons.post());
    // In the seeded sport the length is corrected from 63 to 64, while football above kept its 63.
    EXPECT_EQ(seasonValue(pohar, "DelkaSouteze").toInt(), 64);
    EXPECT_DOUBLE_EQ(seasonValue(pohar, "UpravaKdy").toDouble(), later);

    // While the grid is repositioned by code nothing is applied.
    flags.Nemenit = true;
    editSeason(pohar);
    // The same season had 63 corrected above; with the flag set 31 is stored as it is.
    seasons.field("DelkaSouteze").setInt(31);
    ASSERT_TRUE(seasons.post());
    EXPECT_EQ(seasonValue(pohar, "DelkaSouteze").toInt(), 31);
}

// A changed name leaves a row in Dupl with the old name, the season and its sport, while the
// change signal comes with each save.
TEST_F(SeasonRules, RenameIsRecordedOnce)
{
    int refreshed = 0;
    QObject::connect(&session().Changed, &Changes::seasonsChanged, [&] { ++refreshed; });
    const int kod = addSeason(fotbal, QStringLiteral("Extraliga 2019/2020"), 2019);
    editSeason(kod);
    seasons.field("Nazev").setString(QStringLiteral("Tipsport extraliga 2019/2020"));
    ASSERT_TRUE(seasons.post());
    // Saved again without a new name: no second row in Dupl, but the signal comes, which is why
    // refreshed ends at 2.
    editSeason(kod);
    ASSERT_TRUE(seasons.post());
    EXPECT_EQ(count(QStringLiteral("Dupl")), 1);
    EXPECT_EQ(count(QStringLiteral("Dupl"), QStringLiteral("Co = 3 AND Kod1 = ? AND Kod2 = ? AND Nazev = ?"),
                    {kod, fotbal, QStringLiteral("Extraliga 2019/2020")}),
              1);
    EXPECT_EQ(refreshed, 2);

    // A new season has no earlier name, so naming it records nothing.
    seasons.append();
    seasons.field("Nazev").setString(QStringLiteral("Nová 2020"));
    seasons.field("Sezona").setInt(2020);
    seasons.field("KodSport").setInt(fotbal);
    ASSERT_TRUE(seasons.post());
    EXPECT_EQ(count(QStringLiteral("Dupl")), 1);
}

TEST_F(SeasonRules, EmptyNameWithAYearIsRefusedSilently)
{
    const int kod = addSeason(fotbal, QStringLiteral("Liga 2019"), 2019);
    editSeason(kod);
    seasons.field("Nazev").setString(QString());
    EXPECT_FALSE(seasons.post());
    // The refused post leaves the edit open, so the next change and post continue it without
    // finding the row again.
    EXPECT_EQ(seasons.state(), zdb::Table::State::Edit);
    EXPECT_EQ(seasonValue(kod, "Nazev").toString(), QStringLiteral("Liga 2019"));
    // Without a year the name may stay empty.
    seasons.field("Sezona").setInt(0);
    EXPECT_TRUE(seasons.post());
}

// ---- teams -----------------------------------------------------------------------------------

class SeasonTeams : public SeasonFixture {};

// Follows two teams through Tymy, TymyLig and the JeVSoutezi flag in TYMSESK. Adding writes all
// three; removing has to delete the season's row, the group rows and the flag.
TEST_F(SeasonTeams, AddAndRemoveKeepTheThreeTablesInStep)
{
    const int grouping = addGrouping(QStringLiteral("Česko"), fotbal);
    const int season = addSeason(fotbal, QStringLiteral("Liga 2019"), 2019);
    const int liga = seasonValue(season, "Liga").toInt();
    const int sparta = addMember(QStringLiteral("Sparta"), grouping);
    const int slavia = addMember(QStringLiteral("Slavia"), grouping);

    // The result is the line given to the team: the first free one is 0. Adding the same team
    // again gives -1, and an asked-for line is returned as it was given.
    EXPECT_EQ(PridejTymDoSouteze(session(), season, sparta), 0);
    EXPECT_EQ(PridejTymDoSouteze(session(), season, sparta), -1);
    EXPECT_EQ(PridejTymDoSouteze(session(), season, slavia, 4), 4);
    EXPECT_EQ(teamLine(season, slavia), 1004);
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ?"), {season}), 2);
    EXPECT_EQ(count(QStringLiteral("TymyLig"), QStringLiteral("KodLigy = ?"), {liga}), 2);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("JeVSoutezi = 1")), 2);

    // A team with a match in the season stays, with a message.
    addMatch(season, slavia, sparta, day(2019, 8, 1));
    QString proc;
    EXPECT_FALSE(OdeberTymZeSouteze(session(), season, slavia, &proc));
    EXPECT_TRUE(proc.contains(QStringLiteral("nelze ho ze soutěže odebrat"))) << proc.toStdString();
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ?"), {season}), 2);

    // Without the match the removal can go through; the group row added next has to disappear with
    // the team.
    db().exec(QStringLiteral("DELETE FROM Zapasy"));
    const int skupina = put(db(), "Skupiny", {{"Soutez", season}, {"Skupina", QStringLiteral("A")}}, "Kod");
    put(db(), "SkupTymy", {{"KodSkupiny", skupina}, {"KodTymu", slavia}});
    EXPECT_TRUE(OdeberTymZeSouteze(session(), season, slavia));
    proc.clear();
    EXPECT_FALSE(OdeberTymZeSouteze(session(), season, slavia, &proc));
    EXPECT_TRUE(proc.isEmpty());   // not a team of the season: nothing to tell
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ?"), {season}), 1);
    EXPECT_EQ(count(QStringLiteral("SkupTymy")), 0);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("JeVSoutezi = 1")), 1);
}

// The list is as long as the bracket needs, or longer when the teams do not fit or one is stored
// further down.
TEST_F(SeasonTeams, BracketListLengthAndPlacedLines)
{
    const int grouping = addGrouping(QStringLiteral("Hráči"), tenis);
    const int season = addSeason(tenis, QStringLiteral("Turnaj 2019"), 2019);
    setSeason(season, "DelkaSouteze", 8);
    std::vector<int> players;
    for (int i = 0; i < 14; ++i)
        players.push_back(addMember(QStringLiteral("Hráč %1").arg(i, 2, 10, QLatin1Char('0')), grouping));

    struct Case { int teams; int lines; };
    // Six teams fit the bracket of 8, which takes 8 + 3 = 11 lines. Fourteen do not, so the list
    // grows to seven pairs and six separators, 14 + 6 = 20.
    for (const Case c : {Case{6, 11}, Case{14, 20}}) {
        // Each case starts from no teams, otherwise the second would find the lines of the first
        // six taken.
        db().exec(QStringLiteral("DELETE FROM Tymy"));
        for (int i = 0; i < c.teams; ++i)
            PridejTymDoSouteze(session(), season, players[i]);
        TSeznamTymu list;
        NactiTymySouteze(session(), season, list);
        EXPECT_TRUE(list.Nasazene);
        EXPECT_EQ(list.count(), c.lines) << c.teams;
        EXPECT_EQ(list.obsazenych(), c.teams);
        EXPECT_EQ(list.popisPoctu(), QStringLiteral("(%1)").arg(c.teams));
        for (int i = 0; i < list.count(); ++i) {
            if (TSeznamTymu::JeOddelovac(i)) {
                EXPECT_EQ(list.Radky[i].Kod, 0) << i;
            }
        }
    }

    db().exec(QStringLiteral("UPDATE Tymy SET VychSilaV = 1007 WHERE KodTymu = ?"), {players[0]});
    TSeznamTymu list;
    NactiTymySouteze(session(), season, list);
    EXPECT_EQ(list.Radky[7].Kod, players[0]);
    EXPECT_TRUE(TSeznamTymu::JeOddelovac(8));
    EXPECT_FALSE(list.jeTym(8));

    // A line stored beyond the bracket makes the list reach the end of that match.
    db().exec(QStringLiteral("UPDATE Tymy SET VychSilaV = 1030 WHERE KodTymu = ?"), {players[1]});
    NactiTymySouteze(session(), season, list);
    EXPECT_EQ(list.count(), 32);
    EXPECT_EQ(list.Radky[30].Kod, players[1]);
}

TEST_F(SeasonTeams, NextFreeLineSkipsSeparatorsAndWraps)
{
    TSeznamTymu list;
    list.Nasazene = true;
    list.Radky.assign(5, {});
    list.Radky[0].Kod = 1;
    list.Radky[3].Kod = 2;
    list.VolneMisto = 1;
    EXPECT_EQ(list.dalsiVolne(), 1);
    list.Radky[1].Kod = 3;
    EXPECT_EQ(list.dalsiVolne(), 4);   // 2 is a separator, 3 taken
    list.Radky[4].Kod = 4;
    list.VolneMisto = 4;
    EXPECT_EQ(list.dalsiVolne(), -1);
}

TEST_F(SeasonTeams, DragSwapsTwoTeamLines)
{
    const int grouping = addGrouping(QStringLiteral("Hráči"), tenis);
    const int season = addSeason(tenis, QStringLiteral("Turnaj 2019"), 2019);
    setSeason(season, "DelkaSouteze", 8);
    const int a = addMember(QStringLiteral("Adam"), grouping);
    const int b = addMember(QStringLiteral("Bedřich"), grouping);
    PridejTymDoSouteze(session(), season, a, 0);
    PridejTymDoSouteze(session(), season, b, 4);
    TSeznamTymu list;
    NactiTymySouteze(session(), season, list);
    ASSERT_EQ(list.Radky[0].Kod, a);

    EXPECT_FALSE(ProhodRadkyPavouku(session(), season, list, 0, 5));    // a separator
    EXPECT_FALSE(ProhodRadkyPavouku(session(), season, list, 0, 11));   // below the last line
    EXPECT_EQ(teamLine(season, a), 1000);
    // The swap changes the list in memory and the stored lines together, so the list need not be
    // loaded again.
    EXPECT_TRUE(ProhodRadkyPavouku(session(), season, list, 0, 4));
    EXPECT_EQ(list.Radky[4].Kod, a);
    EXPECT_EQ(list.Radky[0].Kod, b);
    EXPECT_EQ(teamLine(season, a), 1004);
    EXPECT_EQ(teamLine(season, b), 1000);
    // Onto an empty line the team moves.
    EXPECT_TRUE(ProhodRadkyPavouku(session(), season, list, 4, 6));
    EXPECT_EQ(teamLine(season, a), 1006);
}

// The last season is looked for within the same competition: old and now share Sout 5, other is in
// the same league but has 77.
TEST_F(SeasonTeams, TeamsFromTheLastSeason)
{
    const int grouping = addGrouping(QStringLiteral("Česko"), fotbal);
    const int liga = addLeague(QStringLiteral("Česko"), fotbal);
    const int old = addSeason(fotbal, QStringLiteral("Liga 2018"), 2018, liga);
    const int now = addSeason(fotbal, QStringLiteral("Liga 2019"), 2019, liga);
    const int other = addSeason(fotbal, QStringLiteral("Liga 2019 B"), 2019, liga);
    setSeason(old, "Sout", 5);
    setSeason(now, "Sout", 5);
    setSeason(other, "Sout", 77);   // another competition of the league
    for (int i = 0; i < 3; ++i)
        addTeam(QStringLiteral("Tým %1").arg(i), old, grouping);

    EXPECT_EQ(TymyZMinuleSezony(session(), now), 3);
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ?"), {now}), 3);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("JeVSoutezi = 1")), 3);

    QString proc;
    // The season has its teams by now, so a second copy is refused with a message and adds
    // nothing.
    EXPECT_EQ(TymyZMinuleSezony(session(), now, &proc), 0);
    EXPECT_EQ(proc, QStringLiteral("V soutěži nesmí být žádné týmy."));
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ?"), {now}), 3);

    proc.clear();
    // No earlier season of this competition exists, so the result is also 0, but without a
    // message: the text tells a refusal from having nothing to copy.
    EXPECT_EQ(TymyZMinuleSezony(session(), other, &proc), 0);   // a first season
    EXPECT_TRUE(proc.isEmpty());
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ?"), {other}), 0);
}

// The two lists run in parallel: each team found has its grouping at the same index.
TEST_F(SeasonTeams, FindTeamsOfTheSportByPrefix)
{
    const int cz = addGrouping(QStringLiteral("Česko"), fotbal);
    const int sk = addGrouping(QStringLiteral("Slovensko"), fotbal);
    const int hraci = addGrouping(QStringLiteral("Hráči"), tenis);
    addMember(QStringLiteral("Slavia"), cz);
    addMember(QStringLiteral("Slávie"), sk);
    addMember(QStringLiteral("Slavoj"), hraci);
    addMember(QStringLiteral("Sparta"), cz);
    addMember(QStringLiteral("Slovan"), sk);
    QStringList tymy, sesk;
    // The prefix ignores accents, so both "Slavia" and "Slávie" match. "Slavoj" matches as well
    // but belongs to another sport.
    NajdiTymy(session(), QStringLiteral("Slav"), fotbal, tymy, sesk);
    EXPECT_EQ(tymy, (QStringList{QStringLiteral("Slavia"), QStringLiteral("Slávie")}));
    EXPECT_EQ(sesk, (QStringList{QStringLiteral("Česko"), QStringLiteral("Slovensko")}));
    // An empty prefix finds nothing, not everything, and the lists filled by the call before have
    // to be emptied.
    NajdiTymy(session(), QString(), fotbal, tymy, sesk);
    EXPECT_TRUE(tymy.isEmpty());
}

}  // namespace
