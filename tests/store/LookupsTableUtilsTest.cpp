// Table helpers over an installed database: the match table choice, satellite rows of a match,
// closing a window's tables, emptying and table files.
#include "store/Lookups.h"
#include "store/TableUtils.h"
#include "store/DataSchema.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "store/Session.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

namespace {

class TableUtilsTest : public DataTest {};

}  // namespace

TEST_F(TableUtilsTest, MatchTableFollowsTheSportOnlyInTennisMode)
{
    // The tennis table has to exist before the switches further down can open it, so it is ensured
    // ahead of the first open.
    EnsureSchemaTable(data->DBZon, QStringLiteral("ZapasT"));
    zdb::Table& t = data->XTabZapas;
    t.open();
    session().Choice.TenisSamost = false;
    // Sport 303 is one of the codes that lead to ZapasT, yet with TenisSamost off the table stays
    // on Zapasy. The switch must also leave the table open.
    UseMatchTableOfSport(session(), t, 303);
    EXPECT_EQ(t.tableName(), QStringLiteral("Zapasy"));
    EXPECT_TRUE(t.active());

    session().Choice.TenisSamost = true;
    for (int sport : {303, 306}) {
        // Each pass first goes back through sport 300. Without that step the table would still
        // stand on ZapasT from the pass for 303, and the check for 306 would pass without any
        // switch taking place.
        UseMatchTableOfSport(session(), t, 300);
        EXPECT_EQ(t.tableName().toLower(), QStringLiteral("zapasy"));
        UseMatchTableOfSport(session(), t, sport);
        EXPECT_EQ(t.tableName().toLower(), QStringLiteral("zapast"));
        EXPECT_TRUE(t.active());
        EXPECT_EQ(t.indexName(), QStringLiteral("IDom"));  // the index survives the switch
    }

    const int tenis = addSport(QStringLiteral("Tenis"));
    const int season = addSeason(tenis, QStringLiteral("Open"));
    // The choice depends on the sport code stored with the competition, so the season is moved to
    // code 303 by hand. The competition lookup should then end at the same table as the direct
    // call with 303 above.
    data->DBZon.exec(QStringLiteral("UPDATE Souteze SET KodSport = 303 WHERE \"Kod souteze\" = ?1"), {season});
    const int fotbal = addSeason(addSport(QStringLiteral("Fotbal")), QStringLiteral("Liga"));
    UseMatchTableOfCompetition(session(), t, fotbal);
    EXPECT_EQ(t.tableName().toLower(), QStringLiteral("zapasy"));
    // The tennis season comes after the football one so that the table ends on ZapasT. The unknown
    // competition below can then be told apart from a fall back to Zapasy.
    UseMatchTableOfCompetition(session(), t, season);
    EXPECT_EQ(t.tableName().toLower(), QStringLiteral("zapast"));
    UseMatchTableOfCompetition(session(), t, 999999);  // unknown: nothing changes
    EXPECT_EQ(t.tableName().toLower(), QStringLiteral("zapast"));
}

TEST_F(TableUtilsTest, DeletesTheSatelliteRowsOfOneMatchOnly)
{
    zdb::Database& db = data->DBZon;
    for (int m : {10, 11}) {
        // Odd i goes to team 7 and even i to team 8, so each match gets four lineup rows, two per
        // team, at positions 0, 50, 100 and 150.
        for (int i = 0; i < 4; ++i)
            put(db, "SESTAVY", {{"Zapas", m}, {"Pozice", i * 50}, {"Tym", i % 2 ? 7 : 8}, {"Hrac", i}});
        put(db, "Vylouc", {{"KodZapasu", m}, {"Hrac", 1}});
        put(db, "Vylouc", {{"KodZapasu", m}, {"Hrac", 2}});
        put(db, "RIZENO", {{"Zapas", m}, {"Hlavni", 1}});
    }
    // Team 7 owns the rows for i = 1 and i = 3, so two of the four remain. The call with -1 then
    // takes the rows of whichever team is left, while match 11 keeps its four.
    DeleteMatchLineups(session(), 10, 7);
    EXPECT_EQ(count(QStringLiteral("SESTAVY"), QStringLiteral("Zapas = 10")), 2);
    DeleteMatchLineups(session(), 10, -1);
    EXPECT_EQ(count(QStringLiteral("SESTAVY"), QStringLiteral("Zapas = 10")), 0);
    EXPECT_EQ(count(QStringLiteral("SESTAVY"), QStringLiteral("Zapas = 11")), 4);

    DeleteMatchExclusions(session(), 10);
    EXPECT_EQ(count(QStringLiteral("Vylouc"), QStringLiteral("KodZapasu = 10")), 0);
    EXPECT_EQ(count(QStringLiteral("Vylouc"), QStringLiteral("KodZapasu = 11")), 2);

    DeleteMatchOfficials(session(), 10);
    // Match 12 has no officials, so this delete must pass quietly. The one row still counted
    // belongs to match 11.
    DeleteMatchOfficials(session(), 12);
    EXPECT_EQ(count(QStringLiteral("RIZENO")), 1);
}

TEST_F(TableUtilsTest, ClosingAWindowsTablesResetsOnlyTheEventNumberIndex)
{
    QObject form;
    zdb::Table cisUd(&data->DBZon, QStringLiteral("CisUd"));
    cisUd.setOwner(&form);
    // CisUd is ordered by a field list and HRACI by a named index, which lets the checks tell a
    // reset order from a kept one.
    cisUd.setIndexFieldNames(QStringLiteral("Kod"));
    cisUd.open();
    zdb::Table hraci(&data->DBZon, QStringLiteral("HRACI"));
    hraci.setOwner(&form);
    hraci.setIndexName(QStringLiteral("IKod"));
    hraci.open();
    zdb::Query q(&data->DBZon);
    q.setSql(QStringLiteral("SELECT * FROM SPORTY"));
    q.open();

    // Both tables and the query are open at this point, so the inactive states checked next come
    // from this call. The query has no owner and is reached through the list passed in.
    CloseFormTables(session(), &form, {&cisUd, &hraci}, {&q});
    EXPECT_FALSE(cisUd.active());
    EXPECT_FALSE(hraci.active());
    EXPECT_FALSE(q.active());
    EXPECT_TRUE(cisUd.indexName().isEmpty());
    // The order is looked at again after a reopen: it must have gone from Kod back to the three
    // fields Zapas, Kancelar and Typ.
    cisUd.open();
    EXPECT_EQ(cisUd.indexFields(), (QStringList{QStringLiteral("Zapas"), QStringLiteral("Kancelar"), QStringLiteral("Typ")}));
    EXPECT_EQ(hraci.indexName(), QStringLiteral("IKod"));
}

TEST_F(TableUtilsTest, EmptiesATableAndForcesEditState)
{
    for (int i = 0; i < 3; ++i)
        put(data->DBZon, "Diar", {{"Datum", 40000 + i}});
    zdb::Table& t = data->TabDiar;
    t.open();
    // The table is open while it is emptied, which is the state a caller is likely to have it in.
    EmptyTableSafe(t);
    EXPECT_EQ(count(QStringLiteral("Diar")), 0);

    put(data->DBZon, "Diar", {{"Datum", 40000}});
    t.open();
    // Editing needs a current row, so a fresh record is put in and the cursor placed on it before
    // the edit state is asked for.
    t.first();
    EnsureTableEditState(t);
    EXPECT_TRUE(t.editing());
    EnsureTableEditState(t);  // already editing: nothing happens
    t.cancel();
    EXPECT_FALSE(HasIndexOnFields(t, QStringLiteral("Datum")));
}

TEST_F(TableUtilsTest, TableFilesAreTablesOfTheFoldersDatabase)
{
    zdb::Database& db = data->DBZon;
    const QString tables = session().Folders.Tables;
    put(db, "Diar", {{"Datum", 40000}});
    // The paths look like files, but the folder and base name select a table of the database.
    // Copying Diar.db to souper.db therefore creates a table souper holding Diar's one row.
    EXPECT_TRUE(CopyFileBuffered(session(), tables + QStringLiteral("/Diar.db"), tables + QStringLiteral("/souper.db")));
    EXPECT_TRUE(db.tableExists(QStringLiteral("souper")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM souper")).toInt(), 1);
    EXPECT_TRUE(CopyFileBuffered(session(), tables + QStringLiteral("/Diar.mb"), tables + QStringLiteral("/souper.mb")));
    EXPECT_FALSE(CopyFileBuffered(session(), tables + QStringLiteral("/nothing.db"), tables + QStringLiteral("/x.db")));

    db.exec(QStringLiteral("CREATE TABLE KZ (Zapas INTEGER, Kancelar SMALLINT, Typ SMALLINT, Kdy NUMERIC, Kurs INTEGER, PRIMARY KEY(Zapas, Kancelar, Typ, Kdy))"));
    // KZ was made with plain SQL, so the database object is told that its schema has changed
    // before it is asked about the table. The assertion after it keeps the deletion check from
    // passing on a table that was not there.
    db.schemaChanged();
    ASSERT_TRUE(db.tableExists(QStringLiteral("KZ")));
    DeleteFilesKeepTemplate(session(), tables, QStringLiteral("KZ.*"));
    EXPECT_FALSE(db.tableExists(QStringLiteral("KZ")));
    EXPECT_TRUE(db.tableExists(QStringLiteral("Diar")));

    // A backup copy of the tables into another folder.
    QTemporaryDir backup;
    CopyTableFiles(session(), tables, backup.path());
    // The copy is opened as a database of its own, so rows and indexes are read from the target
    // folder. Finding souper there shows that tables made at run time are copied too.
    zdb::Database copy(backup.path());
    EXPECT_TRUE(copy.tableExists(QStringLiteral("Zapasy")));
    EXPECT_TRUE(copy.tableExists(QStringLiteral("souper")));
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT count(*) FROM Diar")).toInt(), 1);
    EXPECT_TRUE(copy.indexExists(QStringLiteral("Zapasy"), QStringLiteral("ISoutez")));

    // A table counts with its pages.
    EXPECT_GT(FolderSizeKB(session(), tables, QStringLiteral("zapas*.*")), 0);
    EXPECT_EQ(FolderSizeKB(session(), tables, QStringLiteral("nic*.*")), 0);
}

TEST_F(TableUtilsTest, RebuildsTheTipIndexesAndFlushes)
{
    zdb::Database& db = data->DBZon;
    // The index is dropped and a row added first, so that the rebuild has something to restore and
    // something it could lose. The primary key and the row with KodZapasu 99 must both survive.
    db.dropIndex(QStringLiteral("TipVse"), QStringLiteral("IKodZapasu"));
    put(db, "TipVse", {{"Soutez", 1}, {"Datum", 45000}, {"Pom", 1}, {"Kod", 7}, {"KodZapasu", 99}});
    ASSERT_FALSE(db.indexExists(QStringLiteral("TipVse"), QStringLiteral("IKodZapasu")));
    RebuildTipIndexes(session());
    EXPECT_TRUE(db.indexExists(QStringLiteral("TipVse"), QStringLiteral("IKodZapasu")));
    EXPECT_EQ(db.definition(QStringLiteral("TipVse"))->primaryKey,
              QStringList({"Soutez", "Datum", "Pom", "Kod"}));
    EXPECT_EQ(count(QStringLiteral("TipVse"), QStringLiteral("KodZapasu = 99")), 1);
    data->TabZapasy.open();
    // No result is checked here: flushing with a main table open just has to finish.
    FlushMainTables(session());
}
