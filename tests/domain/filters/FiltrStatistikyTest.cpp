// The statistics of an applied filter: one pass over the offer's passed played rows.
#include "domain/filters/FiltrStatistiky.h"
#include "platform/db/Query.h"

#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

// Fills the offer table TipVse with match rows, lets UlozStatistikyFiltru count their outcomes for
// one filter code, and reads the results back from TipySout, one row per competition, and
// TipyTymy, one row per team and side. The outcome rule, VysledekRadkuFiltru, is tested alone
// without a database. The later tests cover what happens to stored rows on a new run, an empty
// run, a failed write and the archiving of the filter that owns them.
class FiltrStatistikyTest : public DataTest {
protected:
    int domaci = 0, hoste = 0;
    void SetUp() override
    {
        DataTest::SetUp();
        // Both teams are added once per test, so each row written by radek() is the same pairing
        // and the team counts add up over all rows.
        domaci = addTeam(QStringLiteral("Sparta"));
        hoste = addTeam(QStringLiteral("Slavia"));
    }
    // One offer row of competition `soutez`.
    void radek(int soutez, int gd, int gh, const QString& goluHoste, int pom = 2, bool odehrano = true, int g1d = 0,
               int g1h = 0)
    {
        // The away goals are stored twice: as a number, and as text that may carry a suffix such
        // as "3NP". Pom 2 marks a row that passed the filter.
        db().exec(QStringLiteral("INSERT INTO TipVse (KodSouteze, Soutez, Datum, Pom, KodDom, KodHos, GoluDOmaci, GoluH, "
                                 "GoluHoste, G1D, G1H, Odehrano, IDAnalyzy) VALUES (?, ?, 45700, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                  {soutez, QStringLiteral("Soutez@1. liga"), pom, domaci, hoste, gd, gh, goluHoste, g1d, g1h, odehrano});
    }
    // One statistics row: T1, T0 and T2 count home wins, draws and away wins, and P1, P0 and P2
    // are their percentages. P10 is P1 + P0 and P02 is P0 + P2.
    struct Radek {
        QString TXT;
        int T1, T0, T2;
        double P1, P0, P2, P10, P02;
    };
    Radek cti(const QString& sql, const QVariantList& params)
    {
        // Reads the first row only, so the caller's SQL has to narrow the result to the one row it
        // means.
        zdb::Query q(&db());
        q.setSql(sql);
        q.setParams(params);
        q.open();
        EXPECT_FALSE(q.eof());
        return {q.field("TXT").asString(), q.field("T1").asInt(),   q.field("T0").asInt(),
                q.field("T2").asInt(),     q.field("P1").asFloat(), q.field("P0").asFloat(),
                q.field("P2").asFloat(),   q.field("P10").asFloat(), q.field("P02").asFloat()};
    }
};

}  // namespace

TEST(FiltrVysledek, PartScoreInPartModeAndExtraTimeAsDraw)
{
    // For the whole match a suffix on the away goals makes the result a draw: 2:3 with "3NP" gives
    // 0. In part mode only g1d and g1h decide, so the same match with a part score of 1:0 gives 1,
    // and 3:0 with 0:1 gives 2.
    const struct {
        bool cast;
        int gd, gh;
        const char* hoste;
        int g1d, g1h, vysledek;
    } cases[] = {
        {false, 1, 0, "0", 0, 0, 1},   {false, 2, 2, "2", 0, 0, 0},    {false, 1, 3, "3", 0, 0, 2},
        {false, 2, 3, "3NP", 0, 0, 0}, {false, 3, 2, "2P", 0, 0, 0},   {true, 2, 3, "3NP", 1, 0, 1},
        {true, 3, 0, "0", 0, 1, 2},    {true, 3, 0, "0", 1, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VysledekRadkuFiltru(c.cast, c.gd, c.gh, QString::fromLatin1(c.hoste), c.g1d, c.g1h), c.vysledek)
            << c.gd << ":" << c.gh << " " << c.hoste << " cast " << c.cast;
}

TEST_F(FiltrStatistikyTest, CountsPassedPlayedRowsPerCompetitionAndTeam)
{
    radek(12, 1, 0, QStringLiteral("0"));
    radek(12, 2, 2, QStringLiteral("2"));
    radek(12, 1, 3, QStringLiteral("3"));
    radek(12, 0, 0, QStringLiteral("0"));
    radek(12, 2, 3, QStringLiteral("3NP"));
    radek(12, 5, 0, QStringLiteral("0"), 2, false);  // not played
    radek(12, 5, 0, QStringLiteral("0"), 1, true);   // did not pass
    const TUlozeniStatistik u = UlozStatistikyFiltru(session(), 3, false);
    // Five of the seven rows count: 1:0 is a home win, 1:3 an away win, and 2:2, 0:0 and the
    // suffixed 2:3 are draws. That gives 1, 3 and 1 of 5, or 20, 60 and 20 percent. If the two 5:0
    // rows were counted, T1 would be 3.
    EXPECT_EQ(u.Zapasu, 5);
    EXPECT_EQ(count(QStringLiteral("TipySout")), 1);
    const Radek s = cti(QStringLiteral("SELECT * FROM TipySout WHERE Filtr = ? AND Soutez = ?"), {3, 12});
    // The offer holds "Soutez@1. liga"; only the part after the "@" goes into the statistics.
    EXPECT_EQ(s.TXT, QStringLiteral("1. liga"));
    EXPECT_EQ(s.T1, 1);
    EXPECT_EQ(s.T0, 3);
    EXPECT_EQ(s.T2, 1);
    EXPECT_DOUBLE_EQ(s.P1, 20);
    EXPECT_DOUBLE_EQ(s.P0, 60);
    EXPECT_DOUBLE_EQ(s.P2, 20);
    EXPECT_DOUBLE_EQ(s.P10, 80);
    EXPECT_DOUBLE_EQ(s.P02, 80);
    // Each row gives a home and an away team row, both counting the match's outcome.
    EXPECT_EQ(count(QStringLiteral("TipyTymy"), QStringLiteral("Filtr = 3")), 2);
    // In TipyTymy, Domaci is 1 for the home team's row and 2 for the away team's row.
    const Radek d = cti(QStringLiteral("SELECT * FROM TipyTymy WHERE Filtr = 3 AND KodTymu = ? AND Domaci = 1"), {domaci});
    const Radek h = cti(QStringLiteral("SELECT * FROM TipyTymy WHERE Filtr = 3 AND KodTymu = ? AND Domaci = 2"), {hoste});
    EXPECT_TRUE(d.TXT.startsWith(QStringLiteral("Sparta")));
    EXPECT_TRUE(h.TXT.startsWith(QStringLiteral("Slavia")));
    for (const Radek& r : {d, h}) {
        // The away team's row is not mirrored: T1 = 1 for Slavia is still a home win, a match
        // Slavia lost.
        EXPECT_EQ(r.T1, 1);
        EXPECT_EQ(r.T0, 3);
        EXPECT_EQ(r.T2, 1);
    }
}

TEST_F(FiltrStatistikyTest, PartModeUsesThePartScore)
{
    radek(12, 1, 0, QStringLiteral("0"), 2, true, 0, 0);
    radek(12, 0, 1, QStringLiteral("1"), 2, true, 1, 0);
    // The part scores are 0:0 and 1:0, so one draw and one home win. The full scores 1:0 and 0:1
    // would have given one home and one away win.
    UlozStatistikyFiltru(session(), 3, true);
    const Radek s = cti(QStringLiteral("SELECT * FROM TipySout WHERE Filtr = 3"), {});
    EXPECT_EQ(s.T1, 1);
    EXPECT_EQ(s.T0, 1);
    EXPECT_EQ(s.T2, 0);
    EXPECT_DOUBLE_EQ(s.P02, 50);
}

TEST_F(FiltrStatistikyTest, FiltersKeepTheirRowsAndANewRunReplacesThem)
{
    radek(12, 1, 0, QStringLiteral("0"));
    UlozStatistikyFiltru(session(), 3, false);
    radek(13, 0, 2, QStringLiteral("2"));
    // This run sees both competitions and stores two rows for filter 4, while filter 3 keeps the
    // single row from its own earlier run.
    UlozStatistikyFiltru(session(), 4, false);
    EXPECT_EQ(count(QStringLiteral("TipySout"), QStringLiteral("Filtr = 3")), 1);
    EXPECT_EQ(count(QStringLiteral("TipySout"), QStringLiteral("Filtr = 4")), 2);
    // Nothing played: the filter's rows go, the other's stay.
    db().exec(QStringLiteral("UPDATE TipVse SET Odehrano = 0"));
    // A run that finds nothing to count still deletes the filter's old rows, so no outdated
    // statistics remain.
    const TUlozeniStatistik u = UlozStatistikyFiltru(session(), 3, false);
    EXPECT_EQ(u.Zapasu, 0);
    EXPECT_EQ(count(QStringLiteral("TipySout"), QStringLiteral("Filtr = 3")), 0);
    EXPECT_EQ(count(QStringLiteral("TipyTymy"), QStringLiteral("Filtr = 3")), 0);
    EXPECT_EQ(count(QStringLiteral("TipySout"), QStringLiteral("Filtr = 4")), 2);
    SmazStatistikyFiltru(db(), 4);
    EXPECT_EQ(count(QStringLiteral("TipySout")), 0);
    EXPECT_EQ(count(QStringLiteral("TipyTymy")), 0);
}

TEST_F(FiltrStatistikyTest, MissingTablesAreCreatedAndAFailedWriteKeepsTheOldRows)
{
    db().dropTable(QStringLiteral("TipySout"));
    db().dropTable(QStringLiteral("TipyTymy"));
    radek(12, 1, 0, QStringLiteral("0"));
    // Both tables are missing at this point, so the run has to create them before it can write.
    UlozStatistikyFiltru(session(), 3, false);
    EXPECT_EQ(count(QStringLiteral("TipySout")), 1);
    // A team table that refuses the rows: the competition rows of the earlier run stay.
    db().dropTable(QStringLiteral("TipyTymy"));
    // Team rows carry Domaci 1 or 2, so the CHECK for 9 refuses each of them.
    db().exec(QStringLiteral("CREATE TABLE TipyTymy (TXT TEXT, T1 INTEGER, P1 REAL, T0 INTEGER, P0 REAL, T2 INTEGER, "
                             "P2 REAL, P10 REAL, P02 REAL, Filtr INTEGER, KodTymu INTEGER, Domaci INTEGER CHECK (Domaci = 9))"));
    // Turns the stored 1:0 into 1:4, so rows of the failing run would show an away win and could
    // be told from the old ones.
    db().exec(QStringLiteral("UPDATE TipVse SET GoluH = 4"));
    EXPECT_ANY_THROW(UlozStatistikyFiltru(session(), 3, false));
    // Competition and team rows are replaced together or not at all: the failure in the team table
    // must also undo the change in TipySout.
    const Radek s = cti(QStringLiteral("SELECT * FROM TipySout WHERE Filtr = 3"), {});
    EXPECT_EQ(s.T1, 1);
    EXPECT_EQ(s.T2, 0);
}

TEST_F(FiltrStatistikyTest, ArchivingRenamesTheRowAndTheFilterGetsANewCode)
{
    const int kod = data->VratKodFiltru(QStringLiteral("A.flt"));
    radek(12, 1, 0, QStringLiteral("0"));
    UlozStatistikyFiltru(session(), kod, false);
    // The record keeps its code under the new name, so the statistics stored with that code now
    // belong to the archive entry.
    EXPECT_TRUE(ArchivujFiltr(db(), QStringLiteral("A.flt"), QStringLiteral("Jaro")));
    const TZaznamFiltru z = NajdiZaznamFiltru(db(), QStringLiteral("Jaro"));
    EXPECT_TRUE(z.Nalezen);
    EXPECT_TRUE(z.Archiv);
    EXPECT_EQ(z.Kod, kod);
    // No record is called "A.flt" any more, so asking again gives a new code and later runs cannot
    // overwrite the archived statistics.
    EXPECT_NE(data->VratKodFiltru(QStringLiteral("A.flt")), kod);
    EXPECT_EQ(SeznamArchivu(db()), QStringList{QStringLiteral("Jaro")});
    EXPECT_FALSE(ArchivujFiltr(db(), QStringLiteral("nic.flt"), QStringLiteral("X")));
    // Deleting the record also deletes the statistics stored under its code.
    EXPECT_TRUE(SmazZaznamFiltru(db(), QStringLiteral("Jaro")));
    EXPECT_EQ(count(QStringLiteral("TipySout")), 0);
    EXPECT_TRUE(SeznamArchivu(db()).isEmpty());
}
