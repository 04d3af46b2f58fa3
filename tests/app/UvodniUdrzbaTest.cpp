/*
 * Runs the maintenance operations against real SQLite files and checks what remains in the tables,
 * the session flags and the folders afterwards. The fixtures build on each other: the odds,
 * archive, backup and deletion fixtures add their data to the common maintenance fixture, while
 * the last group drives the same operations through the main window. Dialogs are answered by a
 * responder whose expectations are queued before the call that shows them, in the order they
 * appear. Dates are measured from a fixed 8 March 2025. Tests that restore or disconnect a
 * database have to connect the data module again before they read through it.
 */
#include "HlavniOkno.h"
#include "app/UvodniUdrzba.h"
#include "ui/shell/PoChybe.h"

#include "store/DataVse.h"
#include "ui/data/obn_zal.h"
#include "domain/exchange/FiltrRozp.h"
#include "platform/db/Database.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/FakeProgress.h"
#include "support/LogCapture.h"
#include "support/TestData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSpinBox>
#include <array>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// SHA-256 of the whole file, used to show that an operation left a file byte for byte as it was. A
// file that cannot be opened gives an empty array, which differs from the hash of an empty file.
QByteArray hashOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Texts of the statements a connection runs while it lives.
class StatementLog {
public:
    // The connection keeps a raw pointer to this object, so the log has to stay at one address and
    // end before the database does. SQLite holds one trace callback per connection; a second log
    // on the same one would replace the first.
    explicit StatementLog(zdb::Database& db) : h_(db.handle())
    {
        sqlite3_trace_v2(h_, SQLITE_TRACE_STMT, &StatementLog::onTrace, this);
    }
    // An empty mask with a null callback ends the tracing. Without it the next statement would
    // call back into a destroyed object.
    ~StatementLog() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
    QStringList texts;

private:
    // For statement events the last argument is the SQL text as prepared, so bound values still
    // show as question marks. Texts starting with two dashes announce work inside a trigger and
    // are skipped, which leaves the statements the program itself issued. Whitespace is collapsed
    // so that a test can compare the beginning of a statement however it was laid out in the
    // source.
    static int onTrace(unsigned, void* self, void*, void* text)
    {
        const auto* sql = static_cast<const char*>(text);
        if (sql && !(sql[0] == '-' && sql[1] == '-'))
            static_cast<StatementLog*>(self)->texts << QString::fromUtf8(sql).simplified();
        return 0;
    }
    sqlite3* h_;
};

// Keeps the two odds flags of the session around each test. They are read after the base SetUp and
// put back before the base TearDown, because the conversion and the archive move switch them on
// and the next test must not inherit that.
class UdrzbaTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        savedCompact_ = Ses().CompactOddsTable;
        savedArchive_ = Ses().OddsArchivePresent;
    }
    void TearDown() override
    {
        Ses().CompactOddsTable = savedCompact_;
        Ses().OddsArchivePresent = savedArchive_;
        DataTest::TearDown();
    }
    // A value that is not a number, NULL included, reads as 0, so an expected 0 does not tell the
    // two apart.
    int scalar(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toInt(); }
    int addCompetition(const QString& nazev)
    {
        return put(db(), "Sout", {{"Nazev", nazev}, {"Liga", 1}}, "Kod");
    }
    // Seasons with the same Sout value belong to one competition; the deletion tests rely on this
    // link to find the sibling seasons.
    void setSout(int season, int sout) { db().exec(QStringLiteral("UPDATE Souteze SET Sout = ? WHERE \"Kod souteze\" = ?"), {sout, season}); }

    // Every test of this fixture and its descendants runs at this moment, so ages in days can be
    // written as fixed dates.
    ztext::FixedClock clock{QDateTime(QDate(2025, 3, 8), QTime(10, 0))};
    DialogResponder responder;
    bool savedCompact_ = false, savedArchive_ = false;
};

// ---- data upgrade -------------------------------------------------------------------------------

TEST_F(UdrzbaTest, OlderDatabaseRunsEachDataStepOnce)
{
    // Version 0 marks all the data steps as still to be done. The rows below are then put into the
    // state each step is meant to change.
    db().exec(QStringLiteral("PRAGMA user_version = 0"));
    // The row may already be there, hence OR IGNORE. The UPDATE after it gives 309 and 314 the
    // same starting value, so their different results come from the step alone.
    db().exec(QStringLiteral("INSERT OR IGNORE INTO SPORTY (Kod, Sport) VALUES (309, 'Cyklistika')"));
    db().exec(QStringLiteral("UPDATE SPORTY SET Zobrazit = 0 WHERE Kod IN (309, 314)"));
    const int sport = addSport(QStringLiteral("Fotbal X"));
    const int baraz = addSeason(sport, QString::fromUtf8("Baráž o 2. ligu"));
    const int obycejna = addSeason(sport, QStringLiteral("Liga"));
    // Clears the value for every season so that the step has to work it out from the name: the
    // play-off season ends at 3, the plain league at 1.
    db().exec(QStringLiteral("UPDATE Souteze SET Uroven = 0"));
    // A and B differ in Nezobrazit only. A is shown and gets Sazim = 1; B is hidden and keeps 0.
    put(db(), "Kancelare", {{"Kancelar", "A"}, {"Nezobrazit", false}, {"Sazim", false}, {"Stat", "SVK"}});
    put(db(), "Kancelare", {{"Kancelar", "B"}, {"Nezobrazit", true}, {"Sazim", false}, {"Stat", "SVK"}});
    put(db(), "SeznPod", {{"Nazev", "X"}, {"Sport", sport}, {"Zobrazit", false}});

    // Goes in as a request and comes back false once the step is done; the second run below passes
    // that false on.
    bool updateUroven = true;
    // The result is the number of steps carried out, so a database at version 0 returns the full
    // count and an up-to-date one returns 0.
    EXPECT_EQ(ProvedDatoveKroky(db(), updateUroven), DataUpgradeSteps);
    EXPECT_FALSE(updateUroven);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Zobrazit FROM SPORTY WHERE Kod = 309")), 19);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Zobrazit FROM SPORTY WHERE Kod = 314")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Uroven FROM Souteze WHERE \"Kod souteze\" = ?"), {baraz}), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Uroven FROM Souteze WHERE \"Kod souteze\" = ?"), {obycejna}), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sazim FROM Kancelare WHERE Kancelar = 'A'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sazim FROM Kancelare WHERE Kancelar = 'B'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Zobrazit FROM SeznPod")), 1);

    // Recorded: a second run changes nothing the user set since.
    db().exec(QStringLiteral("UPDATE SPORTY SET Zobrazit = 5 WHERE Kod = 309"));
    EXPECT_EQ(ProvedDatoveKroky(db(), updateUroven), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Zobrazit FROM SPORTY WHERE Kod = 309")), 5);
}

// The limit is inclusive. Against 8 March, 1 March is 7 days back and due, 2 March is 6 days back
// and not due. Text that is not a date, or no text, counts as due.
TEST(TabulkyKPrepoctuTest, DueAfterAWeekOrWithoutADate)
{
    const double dnes = ztext::toDayNumber(QDate(2025, 3, 8));
    EXPECT_TRUE(TabulkyKPrepoctu(QStringLiteral("1.3.2025"), dnes));
    EXPECT_FALSE(TabulkyKPrepoctu(QStringLiteral("2.3.2025"), dnes));
    EXPECT_FALSE(TabulkyKPrepoctu(QStringLiteral("5.3.2025"), dnes));
    EXPECT_TRUE(TabulkyKPrepoctu(QStringLiteral("x"), dnes));
    EXPECT_TRUE(TabulkyKPrepoctu(QString(), dnes));
}

// ---- compact odds -------------------------------------------------------------------------------

class KursyTest : public UdrzbaTest {
protected:
    // The array follows the column order 1, 10, 0, 02, 2, K12, so k[4] is column "2" and k[5] is
    // K12. Column names made of digits must stay in double quotes, otherwise SQLite would read
    // them as numbers.
    void addOdds(int kod, int sport, int kancelar, std::array<double, 6> k)
    {
        db().exec(QStringLiteral("INSERT INTO Kursy (Kod, KodSport, Kancelar, \"1\", \"10\", \"0\", \"02\", \"2\", K12) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {kod, sport, kancelar, k[0], k[1], k[2], k[3], k[4], k[5]});
    }
    // The defaults describe an ordinary link in KursZap. The table name goes in through arg()
    // because SQL cannot bind a table name; the archive test uses this to write into KursZapOLD.
    void addLink(int zapas, int kancelar, int kurs, double kdy = 45000, int typ = 1, const char* table = "KursZap")
    {
        db().exec(QStringLiteral("INSERT INTO %1 (Zapas, Kancelar, Typ, Kdy, Kurs) VALUES (?, ?, ?, ?, ?)")
                      .arg(QString::fromLatin1(table)),
                  {zapas, kancelar, typ, kdy, kurs});
    }
    // Rows 20 and 21 hold the same six odds under different sports and bookmakers, row 22 holds
    // other odds, and match 4 points to odds row 77, which does not exist. That gives three odds
    // rows but two distinct sets, and four links of which three can be kept.
    void fill()
    {
        addOdds(20, 301, 3, {2.10, 1.30, 3.20, 1.60, 3.60, 1.35});
        addOdds(21, 308, 5, {2.10, 1.30, 3.20, 1.60, 3.60, 1.35});
        addOdds(22, 301, 3, {1.50, 1.10, 4.00, 2.00, 6.00, 1.20});
        addLink(1, 3, 20);
        addLink(2, 5, 21);
        addLink(3, 3, 22);
        addLink(4, 3, 77);
    }
    int linkOf(int zapas) { return scalar(QStringLiteral("SELECT Kurs FROM KursZap WHERE Zapas = ?"), {zapas}); }
};

TEST_F(KursyTest, ConversionKeepsEachSetOfSixOddsOnce)
{
    fill();
    FakeProgress progress;
    const TPrevodKursu r = PrevedKursy(db(), progress);
    ASSERT_TRUE(r.Hotovo) << r.Chyba.toStdString();
    EXPECT_TRUE(Ses().CompactOddsTable);
    // Sets are compared by their six values alone: 20 and 21 fall together although sport and
    // bookmaker differ, and 22 stays by itself.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Kurs")), 2);
    EXPECT_EQ(linkOf(1), linkOf(2));
    EXPECT_NE(linkOf(1), linkOf(3));
    // The link to the missing row 77 has nothing to convert to, so it is deleted and counted in
    // Smazano.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KursZap WHERE Zapas = 4")), 0);
    EXPECT_EQ(r.Smazano, 1);
    EXPECT_FALSE(db().tableExists(QStringLiteral("Kursy")));
    // These two values would be swapped or shifted if the columns were copied in the wrong order:
    // 6.0 is the fifth number of row 22 and 1.35 the sixth of row 20.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT \"2\" FROM Kurs WHERE Kod = ?"), {linkOf(3)}).toDouble(), 6.0);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT K12 FROM Kurs WHERE Kod = ?"), {linkOf(1)}).toDouble(), 1.35);

    // The data module opened again does not bring the old table back; a second run refuses.
    data->Connect(tablesFolder(), ticketsFolder());
    EXPECT_FALSE(db().tableExists(QStringLiteral("Kursy")));
    EXPECT_FALSE(PrevedKursy(db(), progress).Hotovo);
}

TEST_F(KursyTest, InterruptedConversionChangesNothing)
{
    fill();
    FakeProgress progress;
    // Makes the progress object ask for a stop early, while the conversion is under way. The new
    // table, the rewritten links and the session flag must all be taken back together.
    progress.stopAfter = 1;
    EXPECT_FALSE(PrevedKursy(db(), progress).Hotovo);
    EXPECT_FALSE(Ses().CompactOddsTable);
    EXPECT_TRUE(db().tableExists(QStringLiteral("Kursy")));
    EXPECT_FALSE(db().tableExists(QStringLiteral("Kurs")));
    // All four links are back, even the one to row 77 that a finished conversion deletes, and
    // match 2 points to its own row 21 again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KursZap")), 4);
    EXPECT_EQ(linkOf(2), 21);
}

// ---- odds archive -------------------------------------------------------------------------------

class ArchivTest : public KursyTest {
protected:
    // The day handed to the move as today; it matches the fixture's clock, which the command
    // without a date argument runs under.
    double D = ztext::toDayNumber(QDate(2025, 3, 8));
    void SetUp() override
    {
        // The base opens the databases first, as the rows below are written straight into them.
        // Odds row 20 is the one existing row that links can point to.
        KursyTest::SetUp();
        sport = addSport(QStringLiteral("Fotbal X"));
        season = addSeason(sport, QStringLiteral("Liga"));
        domaci = addTeam(QStringLiteral("A"), season);
        hoste = addTeam(QStringLiteral("B"), season);
        addOdds(20, 301, 3, {2.10, 1.30, 3.20, 1.60, 3.60, 1.35});
    }
    void addSpecial(int zapas, double kdy)
    {
        db().exec(QStringLiteral("INSERT INTO SpKurs (Zapas, Kancelar, Typ, Tip, Kdy, Kurs) VALUES (?, 1, 1, 1, ?, 1.5)"),
                  {zapas, kdy});
    }
    int rows(const char* t) { return count(QString::fromLatin1(t)); }
    int sport = 0, season = 0, domaci = 0, hoste = 0;
};

TEST_F(ArchivTest, MovesWhatIsOldByItsTimeOrItsMatch)
{
    // One match is 300 days old and one 10 days old. Together with the times of the rows below,
    // this separates rows that go because of their own age from rows that go because of their
    // match.
    const int stary = addMatch(season, domaci, hoste, D - 300, 1, 0);
    const int novy = addMatch(season, domaci, hoste, D - 10, 1, 0);
    // Both rows belong to the recent match, so only their own time decides: 30 days stays, 45 days
    // goes. The limit for KursZap is much longer, as a row of 279 days stays there.
    addSpecial(novy, D - 30);
    addSpecial(novy, D - 45);
    addLink(stary, 3, 20, D - 2);       // recent time, old match: moves
    addLink(999999, 3, 20, D - 279);    // no match, recent enough: stays
    // CisUd rows carry no time of their own here, so the match is the only thing that can make
    // them old.
    db().exec(QStringLiteral("INSERT INTO CisUd (Zapas, Kancelar, Typ, Kod) VALUES (?, 1, 1, '11'), (424242, 1, 1, '12')"),
              {stary});

    FakeProgress progress;
    const TPresunDoArchivu r = PresunDoArchivu(db(), D, progress);
    EXPECT_TRUE(Ses().OddsArchivePresent);
    EXPECT_EQ(rows("SpKurs"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kdy FROM SpKurs")), int(D - 30));
    EXPECT_EQ(rows("SpKursOLD"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Zapas FROM KursZap")), 999999);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Zapas FROM KursZapOLD")), stary);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Zapas FROM CisUd")), 424242);  // its match is missing
    EXPECT_EQ(rows("CisUdOLD"), 1);
    // One row from each of the three tables: the special odds at 45 days, the link of the old
    // match and its CisUd row.
    EXPECT_EQ(r.Presunuto, 3);
    EXPECT_EQ(r.Nezapsano, 0);

    // A repeated move on the same day finds nothing: what stayed is still too recent and what left
    // is no longer in the source tables. The archive keeps its three rows without duplicates.
    const TPresunDoArchivu znovu = PresunDoArchivu(db(), D, progress);
    EXPECT_EQ(znovu.Presunuto + znovu.Zahozeno + znovu.Nezapsano, 0);
    EXPECT_EQ(rows("SpKursOLD") + rows("KursZapOLD") + rows("CisUdOLD"), 3);
}

TEST_F(ArchivTest, RowTheArchiveCannotTakeStaysAndIsCounted)
{
    // The archive tables have to exist before the test can place the conflicting row in
    // KursZapOLD; otherwise they would be created only by the move.
    VytvorArchivKursu(db());
    const int stary = addMatch(season, domaci, hoste, D - 300, 1, 0);
    // Same match, bookmaker, type and time as the archived row below, but odds row 20 instead of
    // 21. The move must neither overwrite the archived row nor lose this one.
    addLink(stary, 3, 20, D - 290);
    addLink(stary, 3, 77, D - 290, 2);  // its odds row is missing: dropped
    // The archive holds another row under the same key.
    addLink(stary, 3, 21, D - 290, 1, "KursZapOLD");

    FakeProgress progress;
    const TPresunDoArchivu r = PresunDoArchivu(db(), D, progress);
    EXPECT_EQ(r.Nezapsano, 1);
    EXPECT_EQ(r.Zahozeno, 1);
    EXPECT_EQ(r.Presunuto, 0);
    // Each side keeps its own row: 20 stays in the live table, 21 in the archive.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kurs FROM KursZap")), 20);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kurs FROM KursZapOLD")), 21);

    // The command names the rows left behind.
    responder.expectMessage(QStringLiteral("30 minut"), mrYes);
    responder.expectMessage(QString::fromUtf8("nepodařilo zapsat 1 záznamů"));
    UdelejOldKursy();
}

// ---- backups ------------------------------------------------------------------------------------

class ZalohaTest : public UdrzbaTest {
protected:
    // Folder handed to the backup calls directly. The tests that go through the commands use the
    // data folder of the session instead.
    QString zalohy() const { return folder() + QStringLiteral("/Zaloha"); }
    QString dbFile(const QString& f) const { return f + QLatin1Char('/') + QString::fromLatin1(zdb::Database::FileName); }
};

TEST_F(ZalohaTest, TwoBackupsInOneMinuteGetTwoFolders)
{
    // Names carry seconds. Adding 20.0 / 86400 of a day moves 10:15:20 to 10:15:40, so the second
    // backup gets its own name; the third repeats the first time exactly and needs the suffix _2.
    const double kdy = ztext::toDayNumber(QDateTime(QDate(2025, 3, 8), QTime(10, 15, 20)));
    EXPECT_EQ(JmenoZalohy(kdy), QStringLiteral("2025_03_08__10_15_20"));
    const QString a = ZalohujDatabaze(db(), data->DBTikety, zalohy(), kdy);
    const QString b = ZalohujDatabaze(db(), data->DBTikety, zalohy(), kdy + 20.0 / 86400);
    const QString c = ZalohujDatabaze(db(), data->DBTikety, zalohy(), kdy);
    EXPECT_TRUE(a.endsWith(QStringLiteral("2025_03_08__10_15_20")));
    EXPECT_TRUE(b.endsWith(QStringLiteral("2025_03_08__10_15_40")));
    EXPECT_TRUE(c.endsWith(QStringLiteral("2025_03_08__10_15_20_2")));
    for (const QString& f : {a, b, c}) {
        // A backup holds two databases in separate subfolders. The check takes the name of a table
        // to look for in each and returns an empty string when it finds nothing wrong.
        EXPECT_EQ(OverZalohu(f + QStringLiteral("/Data"), QStringLiteral("Souteze")), QString());
        EXPECT_EQ(OverZalohu(f + QStringLiteral("/Tikety"), QStringLiteral("Tikety")), QString());
    }
}

TEST_F(ZalohaTest, AFailedBackupNamesItsCauseAndLeavesNoFolder)
{
    // With the ticket database closed, the backup cannot be completed. The failure message has to
    // carry the reason, and neither a finished backup nor the folder for unfinished ones may
    // remain.
    data->DBTikety.close();
    responder.expectMessage(QStringLiteral("zálohu datových souborů"), mrYes);
    responder.expectMessage(QStringLiteral("Zálohu se nepodařilo vytvořit"));
    ZalohujData();
    responder.verify();
    EXPECT_TRUE(responder.messageTexts().last().contains(QStringLiteral("není otevřena")))
        << responder.messageTexts().last().toStdString();
    EXPECT_TRUE(UplneZalohy(Ses().Folders.Data + QStringLiteral("/Zaloha")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(RozpracovaneZalohy(Ses().Folders.Data + QStringLiteral("/Zaloha"))));
    // Opens the ticket database closed above, so the teardown finds both connected.
    data->Connect(tablesFolder(), ticketsFolder());
}

TEST_F(ZalohaTest, RestoreWithoutTicketsKeepsTheTickets)
{
    const int sport = addSport(QStringLiteral("Fotbal X"));
    addSeason(sport, QStringLiteral("Před zálohou"));
    // The order matters: one season is written before the backup and one after it, so that the
    // restored data can be told from the data it replaces.
    const QString zaloha = ZalohujDatabaze(db(), data->DBTikety, zalohy(), Now());
    addSeason(sport, QStringLiteral("Po záloze"));
    // Written after the backup, too. If the tickets were restored against the answer, this row
    // would vanish and the count below would drop.
    data->DBTikety.exec(QStringLiteral("INSERT INTO TIKSERIE (Nazev) VALUES ('Po záloze')"));
    const int tiketu = data->DBTikety.scalar(QStringLiteral("SELECT count(*) FROM TIKSERIE")).toInt();

    // Runs while the restore dialog is open. It finds the single backup made above, selects it and
    // calls the handler directly; the returned 1 serves as the dialog's result.
    responder.expectModal([&](QWidget* w) {
        auto* okno = static_cast<TObnovaZal*>(w);
        EXPECT_EQ(okno->Sezn->count(), 1);
        okno->Sezn->setCurrentRow(0);
        okno->BitBtn1Click();
        return 1;
    });
    responder.expectMessage(QStringLiteral("tikety"), mrNo);
    responder.expectMessage(QStringLiteral("ukončit a spustit znovu"));
    ObnovZalohu();
    EXPECT_TRUE(Ses().Run.Closing);
    // The restore asks for the program to end and raises this flag. The test goes on with the same
    // session, so it lowers the flag before connecting again.
    Ses().Run.Closing = false;

    data->Connect(tablesFolder(), ticketsFolder());
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("Nazev = ?"), {QString::fromUtf8("Před zálohou")}), 1);
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("Nazev = ?"), {QString::fromUtf8("Po záloze")}), 0);
    EXPECT_EQ(data->DBTikety.scalar(QStringLiteral("SELECT count(*) FROM TIKSERIE")).toInt(), tiketu);
    EXPECT_TRUE(zaloha.startsWith(zalohy()));
}

TEST_F(ZalohaTest, DamagedBackupIsRefusedAndNothingReplaced)
{
    const QString zaloha = ZalohujDatabaze(db(), data->DBTikety, zalohy(), Now());
    const QString soubor = dbFile(zaloha + QStringLiteral("/Data"));
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Cuts the backup to half its length, so the header is still there but pages it refers to are
    // missing.
    ASSERT_TRUE(f.resize(f.size() / 2));
    f.close();
    const QByteArray pred = hashOf(soubor);

    const int sport = addSport(QStringLiteral("Fotbal X"));
    addSeason(sport, QStringLiteral("Po záloze"));
    // The hash of the live file is taken only after disconnecting, because an open connection may
    // still write to the file and the comparison would then fail for the wrong reason.
    data->Disconnect();
    const QByteArray cil = hashOf(dbFile(tablesFolder()));
    const QString chyba = ObnovDatabazi(zaloha + QStringLiteral("/Data"), tablesFolder(), QStringLiteral("Souteze"));
    EXPECT_FALSE(chyba.isEmpty());
    EXPECT_EQ(hashOf(dbFile(tablesFolder())), cil);
    EXPECT_EQ(hashOf(soubor), pred);
    // The working folder used during a restore must not stay behind after a refusal.
    EXPECT_FALSE(QFileInfo::exists(tablesFolder() + QStringLiteral("/.obnova")));
    data->Connect(tablesFolder(), ticketsFolder());
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("Nazev = ?"), {QString::fromUtf8("Po záloze")}), 1);

    // The command checks before it closes anything and names the file.
    EXPECT_FALSE(OverZalohu(zaloha + QStringLiteral("/Data"), QStringLiteral("Souteze")).isEmpty());
    EXPECT_TRUE(OverZalohu(zalohy() + QStringLiteral("/nic"), QStringLiteral("Souteze")).contains(QStringLiteral("nic")));
}

TEST_F(ZalohaTest, FileCheckNamesADamagedFileAndNeverWritesIt)
{
    // A copy of the data with enough rows to span many pages, damaged in its middle.
    const int sport = addSport(QStringLiteral("Fotbal X"));
    const int season = addSeason(sport, QStringLiteral("Liga"));
    {
        // One transaction for all 3000 inserts; otherwise each would be committed on its own,
        // which is far slower.
        zdb::Transaction tx(db());
        for (int i = 0; i < 3000; ++i)
            db().exec(QStringLiteral("INSERT INTO Zapasy (KodZapasu, Soutez, Datum, KodDom, KodHos) VALUES (?, ?, ?, 1, 2)"),
                      {100000 + i, season, 45000 + i});
        tx.commit();
    }
    const QString kopie = folder() + QStringLiteral("/kopie");
    QDir().mkpath(kopie);
    // The damage goes into a copy made through the database itself, so the live database stays
    // whole for the last check of this test.
    db().backupTo(dbFile(kopie));
    // The root page of an index of the matches is overwritten; the tables still open.
    const qint64 stranka = db().scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    // sqlite_master lists indexes under their SQL names, so the name is built from the table and
    // the short index name first.
    const qint64 koren = db().scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"),
                                     {zdb::Database::sqlIndexName(QStringLiteral("Zapasy"), QStringLiteral("IDom"))})
                             .toLongLong();
    // Page 1 holds the file header and the schema; overwriting it would stop the file from opening
    // at all. A missing index would read as 0 and fail here as well.
    ASSERT_GT(koren, 1);
    QFile f(dbFile(kopie));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // SQLite numbers pages from 1, so page n starts at (n - 1) * page size. With pages of 4096
    // bytes, page 5 starts at byte 16384.
    f.seek((koren - 1) * stranka);
    f.write(QByteArray(int(stranka), '\x5a'));
    f.close();
    const QByteArray pred = hashOf(dbFile(kopie));
    QString zprava;
    {
        // The block closes this connection before the file is hashed again, so anything written on
        // closing would show up in the comparison.
        zdb::Database d;
        d.open(kopie);
        zprava = KontrolaSouboru(d);
    }
    EXPECT_FALSE(zprava.isEmpty());
    EXPECT_EQ(hashOf(dbFile(kopie)), pred);
    EXPECT_EQ(KontrolaSouboru(db()), QString());
}

// ---- rosters ------------------------------------------------------------------------------------

TEST_F(UdrzbaTest, RosterPeriodsJoinWithinThreeDays)
{
    // The first period ends on 9 February. A second one from 12 February starts 3 days later and
    // is joined; from 13 February the distance is 4 days and both rows stay.
    const struct {
        QDate secondFrom;
        int rows;
        const char* message;
    } cases[] = {{QDate(2025, 2, 12), 1, "Hotovo. Bylo odstraněno 1 záznamů."},
                 {QDate(2025, 2, 13), 2, "Hotovo. Bylo odstraněno 0 záznamů."}};
    for (const auto& c : cases) {
        // Each case starts from an empty table, because the rows of the previous one would be
        // joined or counted too.
        db().exec(QStringLiteral("DELETE FROM HRALI"));
        put(db(), "HRALI", {{"KodTymu", 7}, {"Hrac", 9}, {"Kdy", day(2025, 2, 3)}, {"DoKdy", day(2025, 2, 9)}});
        put(db(), "HRALI", {{"KodTymu", 7}, {"Hrac", 9}, {"Kdy", ztext::toDayNumber(c.secondFrom)}, {"DoKdy", day(2025, 2, 28)}});
        // The same player in another team, starting one day after the second period ends. It would
        // be close enough to join, so it shows that periods are joined within one team only.
        put(db(), "HRALI", {{"KodTymu", 8}, {"Hrac", 9}, {"Kdy", day(2025, 3, 1)}, {"DoKdy", day(2025, 3, 9)}});
        responder.expectMessage(QStringLiteral("komprese"), mrYes);
        responder.expectMessage(QString::fromUtf8(c.message));
        Komprimovatsoupisky1Click();
        EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("KodTymu = 7")), c.rows);
        // Holds in both cases: a joined row must reach from the start of the first period to the
        // end of the second, 3 to 28 February.
        EXPECT_EQ(scalar(QStringLiteral("SELECT max(DoKdy) FROM HRALI WHERE KodTymu = 7")), int(day(2025, 2, 28)));
        EXPECT_EQ(scalar(QStringLiteral("SELECT min(Kdy) FROM HRALI WHERE KodTymu = 7")), int(day(2025, 2, 3)));
        EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("KodTymu = 8")), 1);
    }
}

// ---- season deletions ---------------------------------------------------------------------------

class MazaniTest : public UdrzbaTest {
protected:
    // Four seasons share one competition through Sout; the fifth, jina, is left without one and
    // serves as the row that a deletion must not touch.
    void SetUp() override
    {
        UdrzbaTest::SetUp();
        sport = addSport(QStringLiteral("Fotbal"));
        sout = addCompetition(QStringLiteral("Premier League"));
        for (int rok : {2021, 2022, 2023, 2024}) {
            const int s = addSeason(sport, QStringLiteral("Premier League %1").arg(rok), rok);
            setSout(s, sout);
            sezony.push_back(s);
        }
        jina = addSeason(sport, QStringLiteral("Jiná"));
    }
    int seasons() { return count(QStringLiteral("Souteze")); }
    int sport = 0, sout = 0, jina = 0;
    std::vector<int> sezony;
};

TEST_F(MazaniTest, AllSeasonsAfterTwoYeses)
{
    // Three rounds: refused at the first question, refused at the second, confirmed at both. The
    // first two return 0 and leave the number of seasons as it was. Any season of the competition
    // can be passed in; here it is the second of four.
    const int pred = seasons();
    responder.expectMessage(QString::fromUtf8("Bylo nalezeno 4 sezón"), mrNo);
    EXPECT_EQ(VymazVsechnySezony(sezony[1], false), 0);
    responder.expectMessage(QString::fromUtf8("Bylo nalezeno 4 sezón"), mrYes);
    responder.expectMessage(QStringLiteral("Opravdu?"), mrNo);
    EXPECT_EQ(VymazVsechnySezony(sezony[1], false), 0);
    EXPECT_EQ(seasons(), pred);

    responder.expectMessage(QString::fromUtf8("Bylo nalezeno 4 sezón"), mrYes);
    responder.expectMessage(QStringLiteral("Opravdu?"), mrYes);
    responder.expectMessage(QString::fromUtf8("Soutěže byly smazány."));
    EXPECT_EQ(VymazVsechnySezony(sezony[1], false), 4);
    EXPECT_EQ(seasons(), pred - 4);
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ?"), {jina}), 1);
}

TEST_F(MazaniTest, NotLoadingAgainRecordsTheCompetitionOnce)
{
    // An entry from before, so the test sees that recording adds to the list and does not replace
    // it.
    AddToUnpackFilter(session(), QStringLiteral("Zzz"), QStringLiteral("Poslední"));
    // Both seasons lead to the same line, sport and competition without the year, so the second
    // deletion adds nothing. The new line comes out ahead of the older Zzz one.
    for (int i : {0, 1}) {
        responder.expectMessage(QString::fromUtf8("opravdu smazat"), mrOk);
        VymazSezonu(sezony[i], true);
    }
    EXPECT_EQ(ReadUnpackFilter(session()), (QStringList{QStringLiteral("Fotbal / Premier League"), QStringLiteral("Zzz / Poslední")}));
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("Sout = ?"), {sout}), 2);

    // Without a base name: no line and nothing deleted.
    VymazSezonu(jina, true);
    EXPECT_EQ(ReadUnpackFilter(session()).size(), 2);
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ?"), {jina}), 1);
}

TEST_F(MazaniTest, UnwritableFilterDeletesNothing)
{
    QDir().mkpath(UnpackFilterPath(session()));  // a folder where the file should be
    // Only the message about the file is queued, not the question about deleting: the filter is
    // written first, and when that fails the deletion is not started, neither for one season nor
    // for all.
    responder.expectMessage(QStringLiteral("FiltrRozpakovani.txt"));
    VymazSezonu(sezony[0], true);
    responder.expectMessage(QStringLiteral("FiltrRozpakovani.txt"));
    EXPECT_EQ(VymazVsechnySezony(sezony[0], true), 0);
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("Sout = ?"), {sout}), 4);
}

TEST_F(UdrzbaTest, StartupCleanupLeavesTheDatabase)
{
    for (const QString& f : {Ses().Folders.Tables + QStringLiteral("/backup.db"), Ses().Folders.Tables + QStringLiteral("/VERIFY.x"),
                             Ses().Folders.Data + QStringLiteral("/backup.txt")}) {
        // The file object ends with each pass and closes its file, so the cleanup does not meet
        // files that are still open.
        QFile s(f);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    }
    VymazBackupSoubory();
    EXPECT_FALSE(QFileInfo::exists(Ses().Folders.Tables + QStringLiteral("/backup.db")));
    EXPECT_FALSE(QFileInfo::exists(Ses().Folders.Tables + QStringLiteral("/VERIFY.x")));
    EXPECT_FALSE(QFileInfo::exists(Ses().Folders.Data + QStringLiteral("/backup.txt")));
    EXPECT_TRUE(QFileInfo::exists(Ses().Folders.Tables + QStringLiteral("/zondal.sqlite")));
}

}  // namespace

namespace {

// Runs the maintenance through the main window. Help topics are collected instead of shown; the
// hook captures this object, so the previous hook is put back before the window is taken down.
class UvodUdrzbaTest : public HlavniOknoTest {
protected:
    void SetUp() override
    {
        HlavniOknoTest::SetUp();
        pomoc = zui::setHelpHook([this](int t) { temata << t; });
    }
    void TearDown() override
    {
        zui::setHelpHook(pomoc);
        // The test that sets this hook captures a local variable by reference, so it must not
        // survive that test.
        SpocitejTabulkyHook = nullptr;
        Ses().Run.FirstStart = false;
        Ses().Run.IndexRebuild = false;
        HlavniOknoTest::TearDown();
    }
    zdb::Database& db() { return Ses().Data->DBZon; }
    ztext::FixedClock brezen{QDateTime(QDate(2025, 3, 8), QTime(10, 0))};
    QList<int> temata;
    zui::HelpHook pomoc;
};

TEST_F(UvodUdrzbaTest, SecondStartOnlyGivesBookmakersACountry)
{
    Ses().Settings.SpoctenyTabulky = QStringLiteral("8.3.2025");
    // The first call does whatever is still outstanding, so that the logged second call shows what
    // an ordinary start writes. The tables were calculated the same day, so no reminder comes.
    uvod->ZkusPrvni(false);
    db().exec(QStringLiteral("INSERT INTO Kancelare (Kancelar, Stat) VALUES (?, '')"), {QString::fromUtf8("Bez státu")});
    // Starts after the INSERT above, so the log holds only the statements of the following call.
    StatementLog log(db());
    uvod->ZkusPrvni(false);
    QStringList zapisy;
    for (const QString& s : log.texts)
        if (!s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && !s.startsWith(QLatin1String("PRAGMA user_version"), Qt::CaseInsensitive))
            zapisy << s;
    ASSERT_EQ(zapisy.size(), 1) << zapisy.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(zapisy[0].startsWith(QStringLiteral("UPDATE Kancelare SET Stat = 'CZE'")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Stat FROM Kancelare WHERE Kancelar = ?"), {QString::fromUtf8("Bez státu")}).toString(),
              QStringLiteral("CZE"));
    EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA user_version")).toInt(), DataUpgradeSteps);
}

TEST_F(UvodUdrzbaTest, RestartAfterInstallationAndTheWeeklyReminder)
{
    Ses().Settings.SpoctenyTabulky = QStringLiteral("1.3.2025");
    Ses().Settings.Neupozornovat = false;
    // The date is exactly a week old and would be due, yet no question is queued: the first start
    // after installation sets the years and opens help topic 59 instead.
    uvod->ZkusPrvni(true);
    EXPECT_EQ(uvod->OdRoku->value(), 2024);
    EXPECT_EQ(uvod->DoRoku->value(), 2025);
    EXPECT_EQ(temata, QList<int>{59});
    responder.verify();

    int prepocty = 0;
    // Stands in for the calculation and counts its calls. Both arguments are expected false, as
    // the user has already agreed in the reminder.
    SpocitejTabulkyHook = [&](bool PtejSe, bool Vsechny) {
        EXPECT_FALSE(PtejSe);
        EXPECT_FALSE(Vsechny);
        ++prepocty;
    };
    const struct {
        const char* spocteno;
        bool asked;
    } cases[] = {{"1.3.2025", true}, {"5.3.2025", false}, {"x", true}};
    for (const auto& c : cases) {
        // Set anew for every case, since the replaced calculation does not record a date. A week
        // old and unreadable are asked about, three days old is not, which makes two calculations.
        Ses().Settings.SpoctenyTabulky = QString::fromLatin1(c.spocteno);
        if (c.asked)
            responder.expectMessage(QString::fromUtf8("Minimálně týden"), mrYes);
        uvod->ZkusPrvni(false);
        responder.verify();
    }
    EXPECT_EQ(prepocty, 2);
    EXPECT_EQ(temata, QList<int>{59});
}

TEST_F(UvodUdrzbaTest, ShowingTheWindowRunsTheUpgradeAndTheReminder)
{
    db().exec(QStringLiteral("PRAGMA user_version = 0"));
    db().exec(QStringLiteral("INSERT OR IGNORE INTO SPORTY (Kod, Sport) VALUES (309, 'Cyklistika')"));
    db().exec(QStringLiteral("UPDATE SPORTY SET Zobrazit = 0 WHERE Kod = 309"));
    // An empty date counts as due, so showing the window brings up the reminder; it is answered
    // with No, and the upgrade must have run regardless.
    Ses().Settings.SpoctenyTabulky.clear();
    Ses().Settings.Neupozornovat = false;
    responder.expectMessage(QString::fromUtf8("Minimálně týden"), mrNo);
    uvod->Show();
    responder.verify();
    EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA user_version")).toInt(), DataUpgradeSteps);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Zobrazit FROM SPORTY WHERE Kod = 309")).toInt(), 19);
    uvod->hide();
}

TEST_F(UvodUdrzbaTest, IndexRebuild)
{
    // With the index dropped beforehand, its presence tells whether the rebuild took place: it
    // stays missing after No and is back after Yes.
    db().dropIndex(QStringLiteral("Zapasy"), QStringLiteral("IDom"));
    responder.expectMessage(QStringLiteral("INDEX"), mrNo);
    uvod->MObnClick();
    EXPECT_FALSE(db().indexExists(QStringLiteral("Zapasy"), QStringLiteral("IDom")));

    responder.expectMessage(QStringLiteral("INDEX"), mrYes);
    uvod->MObnClick();
    EXPECT_TRUE(db().indexExists(QStringLiteral("Zapasy"), QStringLiteral("IDom")));
    EXPECT_FALSE(Ses().Run.FirstStart);
    EXPECT_FALSE(Ses().Run.Closing);
    EXPECT_TRUE(uvod->isEnabled());
    EXPECT_GT(Ses().Settings.KdyIndexy, 0);
}

TEST_F(UvodUdrzbaTest, IndexRebuildWhileAnotherConnectionWritesEndsTheProgram)
{
    db().dropIndex(QStringLiteral("Zapasy"), QStringLiteral("IDom"));
    zdb::Database jina(Ses().Folders.Tables);
    jina.begin();
    // Changes no value but makes the second connection hold the write lock, so the rebuild cannot
    // get at the database. The lock lasts until the rollback at the end.
    jina.exec(QStringLiteral("UPDATE SPORTY SET Sport = Sport"));
    responder.expectMessage(QStringLiteral("INDEX"), mrYes);
    responder.expectMessage(QString::fromUtf8("Vyskytl se problém s přístupem"));
    uvod->MObnClick();
    // After the failure the program is set to end without asking, and FirstStart must not stay
    // raised.
    EXPECT_TRUE(Ses().Run.Closing);
    EXPECT_TRUE(Ses().Run.CloseWithoutAsking);
    EXPECT_FALSE(Ses().Run.FirstStart);
    EXPECT_FALSE(db().indexExists(QStringLiteral("Zapasy"), QStringLiteral("IDom")));
    jina.rollback();
}

// After a restore the main window goes on over the restored database until the program ends:
// neither its tree nor the close-down that follows reads the files the restore closed.
TEST_F(UvodUdrzbaTest, AfterARestoreTheMainWindowReadsTheRestoredDataToTheEnd)
{
    // Returns the highest code in the table, which is that of the row just inserted as long as new
    // codes grow.
    auto sezona = [this](const char* nazev) {
        db().exec(QStringLiteral("INSERT INTO Souteze (Nazev, Sezona, KodSport) VALUES (?, 2024, 301)"),
                  {QString::fromUtf8(nazev)});
        return db().scalar(QStringLiteral("SELECT max(\"Kod souteze\") FROM Souteze")).toInt();
    };
    const int pred = sezona("Před zálohou");
    const QString zalohy = Ses().Folders.Data + QStringLiteral("/Zaloha");
    ZalohujDatabaze(db(), Ses().Data->DBTikety, zalohy, Now());
    const int po = sezona("Po záloze");
    // The main window's seasons cursor on a season, none of its fields read yet.
    uvod->Souteze.close();
    uvod->Souteze.open();
    // The cursor stands on a season that the backup does not contain, so a late read of its fields
    // would go to data that the restore has taken away.
    ASSERT_TRUE(uvod->Souteze.findKey({po}));

    // Collects what gets logged during the restore and the close-down; a read from the closed
    // files would leave a line here.
    LogCapture log;
    responder.expectModal([](QWidget* w) {
        auto* okno = static_cast<TObnovaZal*>(w);
        okno->Sezn->setCurrentRow(0);
        okno->BitBtn1Click();
        return 1;
    });
    responder.expectMessage(QStringLiteral("tikety"), mrNo);
    responder.expectMessage(QStringLiteral("ukončit a spustit znovu"));
    ObnovZalohu();  // ends in the main window's close-down
    responder.verify();
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Ses().Run.Closing);
    // A separate connection reads the files on disk, independent of what the window still holds.
    // The season from before the backup is there, the later one is not.
    zdb::Database obnovena(Ses().Folders.Tables);
    EXPECT_EQ(obnovena.scalar(QStringLiteral("SELECT count(*) FROM Souteze WHERE \"Kod souteze\" = ?"), {po}).toInt(), 0);
    EXPECT_EQ(obnovena.scalar(QStringLiteral("SELECT count(*) FROM Souteze WHERE \"Kod souteze\" = ?"), {pred}).toInt(), 1);
}

TEST_F(UvodUdrzbaTest, ErrorDialogOffersTheRepairTools)
{
    // The buttons are checked while the error dialog is open. The click on TlKont starts the file
    // check, whose message is queued below because it appears before this handler returns.
    responder.expectModal([](QWidget* w) {
        auto* d = static_cast<TFPoChybe*>(w);
        EXPECT_TRUE(d->TlObnova->isEnabled());
        EXPECT_TRUE(d->TlInt->isEnabled());
        EXPECT_TRUE(d->TlKont->isEnabled());
        d->TlKont->click();
        return d->ModalResult();
    });
    responder.expectMessage(QString::fromUtf8("neodhalila žádnou chybu"));
    uvod->ApplicationEvents1Exception(QStringLiteral("Chyba"));
}

}  // namespace
