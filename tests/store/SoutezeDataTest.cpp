// Competition data methods: the series table Sout.db, deleting a season, qualifiers, the
// tip-settings position, zeroing of series records and deleting a saved analysis.
#include "store/Lookups.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "store/SerieTypes.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "support/TestData.h"
#include "store/Session.h"
#include "store/Changes.h"

#include <cstring>

namespace {

// Fixture for the series table tests. Both helpers read Sout and Souteze with their own SQL
// instead of through the data methods, so an assertion compares what a rebuild stored and not what
// a method reports. They take the season code from "Kod souteze"; the value they follow from there
// is the season's Sout column, the code of its series row.
class SoutezeDataTest : public DataTest {
protected:
    // The inner join needs both sides: a season whose Sout matches no series row yields no name,
    // so the comparison in the test fails instead of passing on a stale title.
    QString soutName(int season)
    {
        return data->DBZon
            .scalar(QStringLiteral("SELECT s.Nazev FROM Sout s JOIN Souteze z ON z.Sout = s.Kod "
                                   "WHERE z.\"Kod souteze\" = ?"),
                    {season})
            .toString();
    }
    int soutOf(int season)
    {
        return data->DBZon.scalar(QStringLiteral("SELECT Sout FROM Souteze WHERE \"Kod souteze\" = ?"), {season}).toInt();
    }
};

}  // namespace

TEST_F(SoutezeDataTest, SeriesTableStripsOnlyATrailingSeason)
{
    const int liga = addLeague(QStringLiteral("Liga"), 301);
    struct Case {
        const char* title;
        const char* base;
    };
    // Only a year at the end may go. The leading "2." and the inner "1" of "Liga 1 Polska" stay,
    // and so does the final 1 of "Ligue 1", which is a number but no year. "Serie  A 2009 - 2010"
    // also shows that a double space inside the title becomes a single one.
    const Case cases[] = {
        {"1. liga 2009/2010", "1. liga"},
        {"2. Bundesliga 2001/2002", "2. Bundesliga"},
        {"Liga 1 Polska", "Liga 1 Polska"},
        {"Serie  A 2009 - 2010", "Serie A"},
        {"Premier League 2010/11", "Premier League"},
        {"Copa 2014", "Copa"},
        {"Ligue 1", "Ligue 1"},
    };
    // Filled in the order of cases, so the same index gives a title and its season in the check
    // below. All seasons exist before the one rebuild, which therefore has to handle them
    // together.
    std::vector<int> seasons;
    for (const Case& c : cases)
        seasons.push_back(addSeason(301, QString::fromUtf8(c.title), 2009, liga));
    data->UdelejSout();
    for (size_t i = 0; i < seasons.size(); ++i)
        EXPECT_EQ(soutName(seasons[i]), QString::fromUtf8(cases[i].base)) << cases[i].title;
}

TEST_F(SoutezeDataTest, SeasonsOfOneLeagueShareARowAndARebuildKeepsCodesAndColumns)
{
    const int liga = addLeague(QStringLiteral("Liga"), 301);
    const int jina = addLeague(QStringLiteral("Jiná"), 301);
    // a and b differ only in the season suffix and share a league, so they fall on one row. c
    // repeats the title of b under the other league and needs its own row, which makes two rows
    // for three seasons.
    const int a = addSeason(301, QStringLiteral("Liga 2009/2010"), 2009, liga);
    const int b = addSeason(301, QStringLiteral("Liga 2010/11"), 2010, liga);
    const int c = addSeason(301, QStringLiteral("Liga 2010/11"), 2010, jina);
    data->UdelejSout();
    EXPECT_EQ(soutOf(a), soutOf(b));
    EXPECT_NE(soutOf(a), soutOf(c));  // the key includes the league
    EXPECT_EQ(count(QStringLiteral("Sout")), 2);
    EXPECT_EQ(data->VratSout(soutOf(a)), QStringLiteral("Liga"));

    // The user's columns of a series row survive a rebuild; a new season gets a new row.
    data->DBZon.exec(QStringLiteral("UPDATE Sout SET Stat = 'GER', Orig = 'Bundesliga' WHERE Kod = ?"), {soutOf(a)});
    // The code is remembered across the second rebuild. Finding it afterwards with Stat and Orig
    // intact shows that the row itself was kept; a table emptied and filled again would lose both
    // columns.
    const int before = soutOf(a);
    // The base title "Pohár" is new within the league, so this season adds the third row while the
    // other two rows stay.
    const int d = addSeason(301, QStringLiteral("Pohár 2011"), 2011, liga);
    data->UdelejSout();
    EXPECT_EQ(soutOf(a), before);
    EXPECT_EQ(soutOf(b), before);
    EXPECT_EQ(count(QStringLiteral("Sout")), 3);
    EXPECT_EQ(count(QStringLiteral("Sout"), QStringLiteral("Kod = ? AND Stat = 'GER' AND Orig = 'Bundesliga'"), {before}), 1);
    EXPECT_EQ(data->VratSout(soutOf(d)), QStringLiteral("Pohár"));
    // Titles are not rewritten by the rebuild.
    EXPECT_EQ(CompetitionName(Ses(), a), QStringLiteral("Liga 2009/2010"));
    EXPECT_EQ(data->VratSout(0), QString());
    EXPECT_EQ(data->VratSout(999), QString());
}

TEST_F(SoutezeDataTest, PartRowsOfAMatchAreDeletedByKind)
{
    // Five kinds go in and three of them, 1, A and B, are deleted. The two counts of 2 below
    // belong together: the first says how many rows are left, the second that they are exactly
    // kinds 2 and 6.
    for (const char* k : {"1", "2", "A", "B", "6"})
        put(db(), "ROZSIR", {{"Zapas", 7}, {"Kod", QString::fromLatin1(k)}});
    // Same kind as a deleted row but another match: it is lost if the delete ever stops filtering
    // by match.
    put(db(), "ROZSIR", {{"Zapas", 8}, {"Kod", QStringLiteral("1")}});
    data->VymazPolocasy(7);
    EXPECT_EQ(count(QStringLiteral("ROZSIR"), QStringLiteral("Zapas = 7")), 2);
    EXPECT_EQ(count(QStringLiteral("ROZSIR"), QStringLiteral("Zapas = 7 AND Kod IN ('2', '6')")), 2);
    EXPECT_EQ(count(QStringLiteral("ROZSIR"), QStringLiteral("Zapas = 8")), 1);
}

TEST_F(SoutezeDataTest, TipSettingIsFoundTwice)
{
    // The test relies on settings that the test database already holds. With an empty table the
    // code would be 0, and the assertion stops the test there.
    const int kod = data->DBZon.scalar(QStringLiteral("SELECT min(Kod) FROM NastTip")).toInt();
    ASSERT_GT(kod, 0);
    EXPECT_TRUE(data->JdiNaTipSouteze(kod));
    // The second search starts with the table already standing on the wanted record, a case in
    // which a search that depends on moving the cursor could report a miss.
    EXPECT_TRUE(data->JdiNaTipSouteze(kod));
    EXPECT_EQ(data->TabNastTip.field(QStringLiteral("Kod")).asInt(), kod);
    EXPECT_FALSE(data->JdiNaTipSouteze(987654));
}

TEST_F(SoutezeDataTest, SavedAnalysisIsDeletedWithItsRows)
{
    // Two analyses with one row each, so the delete has to tell them apart by IDAnalyzy in TipVseA
    // as well as by the key of UlozeneAnalyzy.
    const int id = put(db(), "UlozeneAnalyzy", {{"UlozenaAnalyza", QStringLiteral("a")}}, "KodAnalyzy");
    const int other = put(db(), "UlozeneAnalyzy", {{"UlozenaAnalyza", QStringLiteral("b")}}, "KodAnalyzy");
    put(db(), "TipVseA", {{"IDAnalyzy", id}, {"Soutez", 1}, {"Kod", 1}});
    put(db(), "TipVseA", {{"IDAnalyzy", other}, {"Soutez", 1}, {"Kod", 2}});
    data->SmazAnalyzu(id);
    EXPECT_EQ(count(QStringLiteral("UlozeneAnalyzy")), 1);
    EXPECT_EQ(count(QStringLiteral("TipVseA")), 1);
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("IDAnalyzy = ?"), {other}), 1);
}

// ---- deleting a season -------------------------------------------------------------------------

namespace {

// Builds two seasons of one league with matching rows in every dependent table. Each deletion can
// then be checked from both sides: the rows of season must go and those of other must stay.
class VymazSoutezTest : public SoutezeDataTest {
protected:
    void SetUp() override
    {
        // Google Test calls only the most derived SetUp, so the base one has to be called by hand,
        // before the helpers below use the database.
        SoutezeDataTest::SetUp();
        liga = addLeague(QStringLiteral("Liga"), 301);
        season = addSeason(301, QStringLiteral("Liga 2023"), 2023, liga);
        other = addSeason(301, QStringLiteral("Liga 2024"), 2024, liga);
        a = addTeam(QStringLiteral("A"), season);
        b = addTeam(QStringLiteral("B"), season);
        // B plays the other season too.
        put(db(), "Tymy", {{"Soutez", other}, {"KodTymu", b}});
        // Both teams are linked to the league, but only B also has a Tymy row in the other season.
        // That difference decides which league link survives the deletion.
        for (int t : {a, b})
            put(db(), "TymyLig", {{"KodLigy", liga}, {"KodTymu", t}});
        m1 = addMatch(season, a, b, day(2023, 8, 1), 1, 0);
        m2 = addMatch(season, b, a, day(2023, 9, 1));
        keep = addMatch(other, b, a, day(2024, 8, 1), 2, 2);
        for (int m : {m1, m2, keep}) {
            put(db(), "RIZENO", {{"Zapas", m}});
            // Six kinds per match: 1, 2, 6, A and B are deleted with the match, while 3 is there
            // to show that other kinds are left alone.
            for (const char* k : {"1", "2", "6", "A", "B", "3"})
                put(db(), "ROZSIR", {{"Zapas", m}, {"Kod", QString::fromLatin1(k)}});
        }
        for (int s : {season, other}) {
            put(db(), "Goly", {{"Zapas", 1}, {"Cas", s}, {"Soutez", s}});
            put(db(), "Poradi", {{"Soutez", s}, {"KodTymu", a}});
            put(db(), "SerialSout", {{"Kod", 1}, {"Soutez", s}});
            put(db(), "SESTAVY", {{"Zapas", s}, {"Soutez", s}});
            put(db(), "Casti", {{"KodSouteze", s}, {"Cast", QStringLiteral("x")}});
            put(db(), "Kadr", {{"Soutez", s}, {"Tym", a}, {"Hrac", 1}});
            put(db(), "SestKola", {{"Soutez", s}, {"Kolo", 1}, {"Pozice", 1}});
            put(db(), "SeznVysl", {{"Soutez", s}});
            // SkupTymy has no season column. Its rows can be traced to a season only through the
            // group code generated here, so a delete that drops the groups first would lose the
            // link.
            const int sk = put(db(), "Skupiny", {{"Soutez", s}, {"Skupina", QStringLiteral("A")}}, "Kod");
            put(db(), "SkupTymy", {{"KodSkupiny", sk}, {"KodTymu", a}});
            put(db(), "Vylouc", {{"KodZapasu", s}, {"Soutez", s}});
        }
        // Records each announced season code. The tests use the list to show that the signal comes
        // once after a successful delete and not at all after the question or a failed delete.
        QObject::connect(&session().Changed, &Changes::seasonDeleted, [this](int k) { removedNodes.push_back(k); });
    }

    // Rows of every table that hang on a season.
    std::map<QString, int> snapshot()
    {
        // Holds row counts only: it notices rows added or removed, not a value changed within a
        // row.
        std::map<QString, int> m;
        for (const char* t : {"Souteze", "Tymy", "TymyLig", "Zapasy", "RIZENO", "ROZSIR", "Goly", "Poradi",
                              "SerialSout", "SESTAVY", "Casti", "Kadr", "SestKola", "SeznVysl", "Skupiny",
                              "SkupTymy", "Vylouc"})
            m[QString::fromLatin1(t)] = count(QString::fromLatin1(t));
        return m;
    }

    int liga = 0, season = 0, other = 0, a = 0, b = 0, m1 = 0, m2 = 0, keep = 0;
    std::vector<int> removedNodes;
};

}  // namespace

TEST_F(VymazSoutezTest, TheQuestionCountsTheMatchesAndDeletesNothing)
{
    const auto before = snapshot();
    // The 2 covers m1 and m2, although m2 was added without a score.
    EXPECT_EQ(data->OtazkaSmazaniSouteze(season),
              QStringLiteral("V soutěži  bylo odehráno 2 zápasů. Chcete tuto soutěž opravdu smazat ?"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(removedNodes.empty());
}

TEST_F(VymazSoutezTest, DeletesTheSeasonWithEverythingThatHangsOnIt)
{
    data->VymazSoutez(season);

    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ?"), {season}), 0);
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ?"), {other}), 1);
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ?"), {season}), 0);
    // A is gone from the league, B still plays there.
    EXPECT_EQ(count(QStringLiteral("TymyLig"), QStringLiteral("KodTymu = ?"), {a}), 0);
    EXPECT_EQ(count(QStringLiteral("TymyLig"), QStringLiteral("KodTymu = ?"), {b}), 1);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 1);
    EXPECT_EQ(count(QStringLiteral("RIZENO")), 1);
    EXPECT_EQ(count(QStringLiteral("RIZENO"), QStringLiteral("Zapas = ?"), {keep}), 1);
    // Kinds other than 1, 2, 6, A and B stay.
    EXPECT_EQ(count(QStringLiteral("ROZSIR"), QStringLiteral("Zapas = ?"), {keep}), 6);
    // Two matches with six rows each make 12; five kinds are deleted from each, so 12 - 10 leaves
    // the two rows of kind 3.
    EXPECT_EQ(count(QStringLiteral("ROZSIR"), QStringLiteral("Zapas IN (?, ?)"), {m1, m2}), 2);
    for (const char* t : {"Goly", "Poradi", "SerialSout", "SESTAVY", "Kadr", "SestKola", "SeznVysl", "Skupiny", "Vylouc"}) {
        EXPECT_EQ(count(QString::fromLatin1(t), QStringLiteral("Soutez = ?"), {season}), 0) << t;
        EXPECT_EQ(count(QString::fromLatin1(t), QStringLiteral("Soutez = ?"), {other}), 1) << t;
    }
    // These two tables can't join the loop above: Casti names its season column KodSouteze and
    // SkupTymy has none. Each held one row per season, so a total of 1 means one season's row is
    // gone.
    EXPECT_EQ(count(QStringLiteral("Casti")), 1);
    EXPECT_EQ(count(QStringLiteral("SkupTymy")), 1);
    EXPECT_EQ(removedNodes, std::vector<int>{season});
    EXPECT_EQ(data->TabZap.indexName(), QString());
}

TEST_F(VymazSoutezTest, AFailureHalfWayLeavesTheDatabaseAsBefore)
{
    // Taken before Vylouc is replaced. The new table starts empty, which is why its expected count
    // is set to 0 while all the other counts must match exactly.
    const auto before = snapshot();
    // The last satellite statement fails: its table has lost its column.
    data->DBZon.exec(QStringLiteral("DROP TABLE Vylouc"));
    data->DBZon.exec(QStringLiteral("CREATE TABLE Vylouc (KodZapasu INTEGER)"));
    // The table was changed by plain SQL, so the database object has to be told that its schema is
    // different now.
    data->DBZon.schemaChanged();
    auto expected = before;
    expected[QStringLiteral("Vylouc")] = 0;
    EXPECT_ANY_THROW(data->VymazSoutez(season));
    // The statements before the failing one had already deleted rows; equal counts show that those
    // deletions were undone too.
    EXPECT_EQ(snapshot(), expected);
    EXPECT_TRUE(removedNodes.empty());
}

// ---- qualifiers --------------------------------------------------------------------------------

TEST_F(SoutezeDataTest, QualifiersAreMarkedByTheirLastRound)
{
    const int hlavni = addSeason(303, QStringLiteral("Open"), 2024);
    const int kval = addSeason(303, QStringLiteral("Open Q"), 2024);
    // The link sits on the qualifier's row: the first parameter sets its SoutKval to the main
    // draw, the second picks the qualifier season itself.
    data->DBZon.exec(QStringLiteral("UPDATE Souteze SET JeKval = 2 + 4 * 8, SoutKval = ? WHERE \"Kod souteze\" = ?"),
                     {hlavni, kval});
    const int p1 = addTeam(QStringLiteral("P1"), kval);
    const int p2 = addTeam(QStringLiteral("P2"), kval);
    const int p3 = addTeam(QStringLiteral("P3"), kval);
    const int p4 = addTeam(QStringLiteral("P4"), kval);
    const int p5 = addTeam(QStringLiteral("P5"), kval);
    // The last argument is the round. P1 is at home here but away in round 2, so a marker taken
    // from the wrong round would show up in P1's value.
    addMatch(kval, p1, p4, day(2024, 1, 1), 2, 0, 1);
    addMatch(kval, p2, p1, day(2024, 1, 2), 0, 2, 2);  // last round: P2 at home
    addMatch(kval, p3, p5, day(2024, 1, 2), 2, 1, 2);  // last round: P3 at home
    // In the main draw: P1 (was home only in round 1), P2, and P3 with a marker already set.
    put(db(), "Tymy", {{"Soutez", hlavni}, {"KodTymu", p1}});
    put(db(), "Tymy", {{"Soutez", hlavni}, {"KodTymu", p2}});
    put(db(), "Tymy", {{"Soutez", hlavni}, {"KodTymu", p3}, {"VychSilaD", 901}});
    data->OznacKvalifikanty();
    auto marker = [&](int p) {
        return data->DBZon.scalar(QStringLiteral("SELECT VychSilaD FROM Tymy WHERE Soutez = ? AND KodTymu = ?"), {hlavni, p}).toInt();
    };
    // P1, away in the last round, gets 902; P2, at home in it, gets 900; P3 was at home too but
    // keeps the 901 it had before.
    EXPECT_EQ(marker(p1), 902);
    EXPECT_EQ(marker(p2), 900);
    EXPECT_EQ(marker(p3), 901);
    // P4 and P5 played in the qualifier without being in the main draw. Marking must not add them,
    // so the count stays at three.
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ?"), {hlavni}), 3);
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ? AND VychSilaD <> 0"), {kval}), 0);
}

// ---- zeroing -------------------------------------------------------------------------------------

TEST_F(SoutezeDataTest, ZeroingKeepsKeysLinesOutsideTheSportAndTheFourthPartRow)
{
    TTymSerie t(true);
    // Fills each byte of the record, z_z included, with 7, so a field left alone reads 7 per byte,
    // or 0x07070707 as a 32-bit value. The cast limits the fill to the record part: offsetof
    // counts from its start, and the list data of the object must not be overwritten.
    std::memset(static_cast<TTymSerieZaznam*>(&t), 7, offsetof(TTymSerieZaznam, z_z) + 1);
    // Has to be set before the call, because it selects which goal lines are zeroed: here -1 to 8,
    // with -2 and 9 as the nearest lines that keep their bytes.
    data->SerieSport = 301;
    data->Vynuluj(t);
    EXPECT_EQ(t.Kod, 0x07070707);
    EXPECT_EQ(t.Soutez, 0x07070707);
    EXPECT_EQ(t.z_z, 7);
    EXPECT_EQ(t.Zapasu[2], 0);
    EXPECT_EQ(t.Dostali[20], 0);
    EXPECT_EQ(t.G56.B[8], 0);
    EXPECT_EQ(t.PZHH.B[8], 0);
    EXPECT_EQ(t.ChybiStrelci[2], 0);
    EXPECT_EQ(t.Dvojita1.B[0], 0);
    for (int n = -1; n <= 8; ++n)
        EXPECT_EQ(t.NadGolu[n].B[4], 0) << n;
    for (int n : {-2, 9, 100, 300}) {
        EXPECT_EQ(t.PresneG[n].B[0], 7) << n;
        EXPECT_EQ(t.PodGolu[n].B[8], 7) << n;
    }
    // Three blocks of 24 bytes, each made of four part rows of six. Offsets 0 to 17 are the first
    // three rows and 18 to 23 the fourth, so in block 1 byte 41 is zeroed and byte 42 keeps its 7.
    for (int v = 0; v < 3; ++v) {
        EXPECT_EQ(t.CastProhra.B[24 * v + 17], 0);
        EXPECT_EQ(t.CastProhra.B[24 * v + 18], 7);
        EXPECT_EQ(t.CastNeVyhra.B[24 * v + 23], 7);
    }

    TTymSerieSoutez s;
    // Without the + 1 used above, the fill stops just before z_z.
    std::memset(static_cast<TTymSerieSoutezZaznam*>(&s), 7, offsetof(TTymSerieSoutezZaznam, z_z));
    data->SerieSport = 300;
    data->VynulujSoutez(s);
    EXPECT_EQ(s.Soutez, 0x07070707);
    EXPECT_EQ(s.PresneG[129].B[0], 0);
    EXPECT_EQ(s.PresneG[128].B[0], 0x07070707);
    EXPECT_EQ(s.Vyher.B[3], 0);
}

// ---- part scores from goal times --------------------------------------------------------------

namespace {

// UlozPolocas puts the part count and minutes of the match's sport into the session. The fixture
// saves both values and puts them back, so that a test leaves no trace for later ones.
class UlozPolocasTest : public SoutezeDataTest {
protected:
    void SetUp() override
    {
        SoutezeDataTest::SetUp();
        savedParts = Ses().CurrentPartCount;
        savedMinutes = Ses().CurrentPartMinutes;
        // A sport of 60 minutes in three parts.
        sport = addSport(QStringLiteral("Hokej"));
        // 60 minutes in three parts gives parts of 20 minutes, the boundary that the goal times
        // below are placed around.
        data->DBZon.exec(QStringLiteral("UPDATE SPORTY SET Casti = 3, Doba = 60 WHERE Kod = ?"), {sport});
        season = addSeason(sport, QStringLiteral("Liga"), 2024);
        a = addTeam(QStringLiteral("A"), season);
        b = addTeam(QStringLiteral("B"), season);
    }
    void TearDown() override
    {
        Ses().CurrentPartCount = savedParts;
        Ses().CurrentPartMinutes = savedMinutes;
        SoutezeDataTest::TearDown();
    }
    // Cas as the goal buffer stores it: minute * 61 + second + 1; second -1: minute only.
    void goal(int match, int team, int minute, int second)
    {
        // The factor 61 leaves room for a minute-only value ahead of the 60 seconds. 19:59 gives
        // 1219, minute 20 without seconds 1220 and 20:00 gives 1221, so the minute-only goal sorts
        // between the other two.
        put(db(), "Goly", {{"Zapas", match}, {"Tym", team}, {"Cas", minute * 61 + second + 1}});
    }
    std::vector<int> row(int match)
    {
        zdb::Query q(&db());
        q.setSql(QStringLiteral("SELECT Prvni, Druha, Treti, Ctvrta FROM ROZSIR WHERE Zapas = ? AND Kod = '1'"));
        q.setParams({match});
        q.open();
        // No row gives an empty vector, which keeps "nothing written" apart from a stored row of
        // four zeros.
        if (q.eof())
            return {};
        return {q.fieldAt(0).asInt(), q.fieldAt(1).asInt(), q.fieldAt(2).asInt(), q.fieldAt(3).asInt()};
    }
    uint8_t savedParts = 0, savedMinutes = 0;
    int sport = 0, season = 0, a = 0, b = 0;
};

}  // namespace

TEST_F(UlozPolocasTest, GoalTimesGiveThePartScores)
{
    const int m = addMatch(season, a, b, day(2024, 1, 1), 3, 1);
    goal(m, a, 19, 59);
    goal(m, a, 20, 0);
    goal(m, b, 20, -1);   // minute 20 without seconds: still the first part
    goal(m, a, 65, -1);   // overtime: the fourth counter
    data->UlozPolocas(m);
    // Each column packs home * 256 + away. The first part is 1:1, so 257; the second and the
    // overtime are 1:0, so 256 each; the third is 0. Together they make the final 3:1.
    EXPECT_EQ(row(m), (std::vector<int>{1 * 256 + 1, 256, 0, 256}));
    EXPECT_EQ(Ses().CurrentPartCount, 3);
    EXPECT_EQ(Ses().CurrentPartMinutes, 60);
    // Written again in place.
    data->UlozPolocas(m);
    EXPECT_EQ(count(QStringLiteral("ROZSIR"), QStringLiteral("Zapas = ?"), {m}), 1);
}

TEST_F(UlozPolocasTest, NothingIsWrittenWhenTheGoalsDoNotTellTheParts)
{
    // Goals without timed events.
    const int untimed = addMatch(season, a, b, day(2024, 1, 1), 1, 0);
    // A negative Cas carries no time, so the single goal of this 1:0 can't be assigned to a part.
    put(db(), "Goly", {{"Zapas", untimed}, {"Tym", a}, {"Cas", -1}});
    // More timed events than goals.
    const int tooMany = addMatch(season, a, b, day(2024, 1, 2), 1, 0);
    // Two timed goals against a final score of 1:0: the events contradict the result, so no split
    // is stored.
    goal(tooMany, a, 5, 0);
    goal(tooMany, b, 6, 0);
    // Not played.
    const int notPlayed = addMatch(season, a, b, day(2024, 1, 3));
    // A first entry standing for two goals: the row is written and removed again.
    const int counted = addMatch(season, a, b, day(2024, 1, 4), 3, 0);
    // The two goals of this entry and the timed one add up to the 3:0, so the total alone gives no
    // reason to refuse the match; only one of the three has a time.
    put(db(), "Goly", {{"Zapas", counted}, {"Tym", a}, {"Cas", -2}});
    goal(counted, a, 30, 0);
    for (int m : {untimed, tooMany, notPlayed, counted}) {
        data->UlozPolocas(m);
        EXPECT_TRUE(row(m).empty()) << m;
    }
    // 0:0 without events stores zeros.
    const int nil = addMatch(season, a, b, day(2024, 1, 5), 0, 0);
    data->UlozPolocas(nil);
    // Unlike the match without a score, 0:0 is a known result, and each part must have been 0:0 as
    // well.
    EXPECT_EQ(row(nil), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(UlozPolocasTest, APlayingTimeShorterThanItsPartsWritesNothing)
{
    // In whole minutes 2 / 3 is 0, so a part would have no length. The match is 0:0, which stores
    // zeros under the normal setting, so the missing row can only come from these times.
    data->DBZon.exec(QStringLiteral("UPDATE SPORTY SET Casti = 3, Doba = 2 WHERE Kod = ?"), {sport});
    const int m = addMatch(season, a, b, day(2024, 1, 1), 0, 0);
    data->UlozPolocas(m);
    EXPECT_TRUE(row(m).empty());
}
