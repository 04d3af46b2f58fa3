/*
 * Runs the start of the program against real files: a downloaded data set swapped in, the data
 * root chosen and written back, the first start, data refused as damaged, foreign, read-only or in
 * use, and the exit status. A test lays out files under a temporary folder, queues the dialogs it
 * expects, then drives ProgramStart step by step (SetPaths before ChooseDataFolder) or whole
 * through Prepare, CreateMainWindow or Run. The outcome is read from the files left behind and
 * from the session's Folders and Run. That session is shared by the whole process, so the fixture
 * clears its flags and restores its folders around a test.
 */
#include "OknaProgramu.h"
#include "store/Session.h"
#include "store/PrvniS.h"
#include "app/Start.h"
#include "app/Uvodni.h"

#include "store/DataSchema.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <sys/fsuid.h>
#include <unistd.h>

namespace {

// Opening for writing truncates, so the same helper makes new files and overwrites a good database
// with garbage. The ASSERT leaves this helper alone: after a failed open the calling test still
// goes on.
void touch(const QString& path, const QByteArray& content = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}


// Hidden and system entries are listed too, so a stray file cannot slip past a comparison. Sorting
// by name lets the tests compare with a literal list.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// File access as an ordinary user for a while: root may write anywhere, so a folder is only
// read-only to someone else. Only this thread's file access changes.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
    {
        // Without root this object does nothing, as the permission bits already bind such a user.
        if (geteuid() == 0) {
            setfsgid(65534);
            setfsuid(65534);
        }
    }
    ~AsOrdinaryUser()
    {
        // The file-system ids are separate from the effective id, so this still reads 0 after the
        // constructor has switched and the way back is found.
        if (geteuid() == 0) {
            setfsuid(0);
            setfsgid(0);
        }
    }
};

// Makes a folder and its database read-only (and the way to them open to everybody);
// restores the rights on destruction so that the temporary folder can go.
class ReadOnly {
public:
    // The temporary folder on top is made for its owner alone; without read and search rights for
    // others an ordinary user would fail on the way and not at the read-only folder the test is
    // about.
    ReadOnly(const QString& top, const QString& folder) : folder_(folder)
    {
        QFile::setPermissions(top, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                       QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        QFile::setPermissions(folder_ + QStringLiteral("/zondal.sqlite"),
                              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        // Closing the file alone is not enough: a writable folder would still let SQLite create
        // its journal beside the database.
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                           QFile::ReadGroup | QFile::ExeGroup);
    }
    // Deleting an entry needs write access to the folder that holds it, so this has to run before
    // the temporary folder is removed. The object must therefore be declared after its
    // QTemporaryDir.
    ~ReadOnly()
    {
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(folder_ + QStringLiteral("/zondal.sqlite"), QFile::ReadOwner | QFile::WriteOwner);
    }

private:
    QString folder_;
};

// Gives a test an empty program folder and a queue of dialog answers. Members are destroyed after
// TearDown, so the windows are closed and the session points elsewhere before the folder is
// deleted.
class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pf = dir.path();
        // TearDown reads these back by index, so the order program, data, configuration file must
        // match there.
        saved = {Ses().Folders.Program, Ses().Folders.Data, Ses().Folders.ConfigFile};
        // A failed start leaves Closing set and a first start sets all three flags, so they are
        // cleared before a test as well as after it.
        Ses().Run.Closing = false;
        Ses().Run.FirstStart = false;
        Ses().Run.CloseWithoutAsking = false;
    }
    void TearDown() override
    {
        ZavriOknaRegistru();  // none of the started program's windows outlives its data
        Ses().Folders.Program = saved[0];
        Ses().Folders.SetDataFolder(saved[1]);
        Ses().Folders.ConfigFile = saved[2];
        Ses().Run.Closing = false;
        Ses().Run.FirstStart = false;
        Ses().Run.CloseWithoutAsking = false;
    }
    // The usual spelling of the path; nothing is created by asking for it.
    // ConfigurationFileIsFoundWhateverItsCase writes another spelling on purpose.
    QString ini() const { return pf + QStringLiteral("/Konfig/Zondal9.INI"); }
    // An installation is two databases, the tables in Data and the tickets in TIKETY. A start
    // needs both, as the damaged-tickets case further down shows.
    void installAt(const QString& root) { InstallTestDatabase(root + QStringLiteral("/Data"), root + QStringLiteral("/TIKETY")); }
    // A complete downloaded data set: the tables of an installation and the marker.
    void completeDownload(const QString& folder, const QByteArray& mark = "new")
    {
        // The installer makes a tickets database as well. It goes to a folder that vanishes on
        // return, so the download holds the tables alone.
        QTemporaryDir tickets;
        InstallTestDatabase(folder, tickets.path());
        zdb::Database db(folder);
        // One row with a known text labels the data set. After a swap markOf reads it back, which
        // tells the sets apart even though their files have the same names.
        db.exec(QStringLiteral("INSERT INTO Diar (Datum, TXT) VALUES (1, ?)"), {QString::fromLatin1(mark)});
        // Closed before the marker is written, so no open handle on the database is left when the
        // caller moves the folder.
        db.close();
        touch(folder + QStringLiteral("/instal.txt"));
    }
    // The mark a data set was made with (see completeDownload).
    static QString markOf(const QString& folder)
    {
        // Opening the database also proves that the moved set can be read, which a check of the
        // file name would not.
        zdb::Database db(folder);
        return db.scalar(QStringLiteral("SELECT TXT FROM Diar WHERE Datum = 1")).toString();
    }
    // Takes raw bytes, so a test decides the line ends and the code page itself.
    void writeIni(const QByteArray& text) { touch(ini(), text); }

    QTemporaryDir dir;
    QString pf;
    // Program, Data and ConfigFile of the session, in this order.
    QStringList saved;
    // Answers must be queued before the call that opens the dialog. Tests with several cases call
    // verify after a case, so an answer left over is reported there and not used up by the next
    // one.
    DialogResponder responder;
};

// ---- swap of a downloaded data set ----

TEST_F(StartTest, WithoutMarkerNoFolderIsTouched)
{
    touch(pf + QStringLiteral("/data/zapasy.db"));
    touch(pf + QStringLiteral("/data/zapasy.px"));
    touch(pf + QStringLiteral("/download/zapasy.db"));
    touch(pf + QStringLiteral("/data_backup/old.db"));
    // The download folder has files but no instal.txt, just as a transfer broken off halfway
    // would. The backup must survive too: clearing it before looking for the marker would lose it
    // for nothing.
    EXPECT_FALSE(ProgramStart::SwapDownloadedDataSet(pf));
    EXPECT_EQ(entries(pf), QStringList({"data", "data_backup", "download"}));
    EXPECT_EQ(entries(pf + QStringLiteral("/data")), QStringList({"zapasy.db", "zapasy.px"}));
    EXPECT_EQ(entries(pf + QStringLiteral("/download")), QStringList({"zapasy.db"}));
}

// The current tables become data_backup and the download takes their place. The old zapasy.db is
// plain text and no database, so the swap must not depend on the outgoing tables being readable.
TEST_F(StartTest, SwapMovesDataToBackupAndDownloadToData)
{
    touch(pf + QStringLiteral("/data/zapasy.db"), "old");
    touch(pf + QStringLiteral("/data/zapasy.px"));
    touch(pf + QStringLiteral("/data/souteze.xg0"));
    touch(pf + QStringLiteral("/data/souteze.yg0"));
    touch(pf + QStringLiteral("/data/vytvor.db"));
    touch(pf + QStringLiteral("/data/vytvor.px"), "catalogue index");
    completeDownload(pf + QStringLiteral("/download"));

    EXPECT_TRUE(ProgramStart::SwapDownloadedDataSet(pf));
    // The download folder is gone as a whole, and the marker does not arrive in data either, so
    // the next start finds nothing to swap.
    EXPECT_EQ(entries(pf), QStringList({"data", "data_backup"}));
    EXPECT_FALSE(QFileInfo::exists(pf + QStringLiteral("/data/instal.txt")));
    EXPECT_EQ(markOf(pf + QStringLiteral("/data")), QStringLiteral("new"));
    // Of the six old files three reach the backup. zapasy.px, souteze.xg0 and souteze.yg0 are
    // index files and are dropped; vytvor.px has the same ending as the first but is kept, with
    // its content.
    EXPECT_EQ(entries(pf + QStringLiteral("/data_backup")), QStringList({"vytvor.db", "vytvor.px", "zapasy.db"}));
    EXPECT_EQ(readAll(pf + QStringLiteral("/data_backup/zapasy.db")), QByteArray("old"));
    EXPECT_EQ(readAll(pf + QStringLiteral("/data_backup/vytvor.px")), QByteArray("catalogue index"));
}

// Three sets are in play: the earlier backup is thrown away, "current" moves into the backup and
// "downloaded" becomes the tables.
TEST_F(StartTest, ASecondSwapReplacesTheEarlierBackup)
{
    // What a completed swap leaves: a backup with the catalogue's index and a subfolder.
    touch(pf + QStringLiteral("/data_backup/vytvor.px"));
    // A subfolder in the backup: deleting the files one by one would leave it standing and the
    // rename onto data_backup would fail.
    touch(pf + QStringLiteral("/data_backup/DB/x.sql"));
    completeDownload(pf + QStringLiteral("/Data"), "current");
    // completeDownload leaves a marker, which installed tables do not have.
    QFile::remove(pf + QStringLiteral("/Data/instal.txt"));
    completeDownload(pf + QStringLiteral("/Download"), "downloaded");
    // The folders and the marker are spelled differently from the other swap tests, so on a
    // case-sensitive file system an exact name match would find nothing.
    QFile::rename(pf + QStringLiteral("/Download/instal.txt"), pf + QStringLiteral("/Download/INSTAL.TXT"));

    EXPECT_TRUE(ProgramStart::SwapDownloadedDataSet(pf));
    // The tables folder keeps the name the program uses for it.
    EXPECT_EQ(entries(pf), QStringList({"Data", "data_backup"}));
    EXPECT_EQ(markOf(pf + QStringLiteral("/Data")), QStringLiteral("downloaded"));
    EXPECT_EQ(markOf(pf + QStringLiteral("/data_backup")), QStringLiteral("current"));
    EXPECT_FALSE(QFileInfo::exists(pf + QStringLiteral("/data_backup/DB")));
}

TEST_F(StartTest, SwapWithoutCurrentDataMakesTheDownloadTheTables)
{
    completeDownload(pf + QStringLiteral("/download"));
    EXPECT_TRUE(ProgramStart::SwapDownloadedDataSet(pf));
    // With no tables folder whose spelling could be kept, the new one is called "Data", and no
    // empty backup is made.
    EXPECT_EQ(entries(pf), QStringList({"Data"}));
    EXPECT_EQ(markOf(pf + QStringLiteral("/Data")), QStringLiteral("new"));
}

TEST_F(StartTest, DownloadWithoutACompleteDataSetIsRefusedAndTheDataStay)
{
    struct Case { const char* name; QByteArray database; };
    // The damaged file starts with the 15 visible characters of SQLite's signature, but an 'x'
    // stands where the closing zero byte belongs, 2015 bytes in all. A check of the text alone
    // would let it through.
    const Case cases[] = {
        {"no database", QByteArray()},
        {"damaged database", QByteArray("SQLite format 3") + QByteArray(2000, 'x')},
        {"database without tables", QByteArray("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Its own root for a case, because a refused download stays in place and would be met
        // again by the next one.
        QTemporaryDir root;
        const QString p = root.path();
        completeDownload(p + QStringLiteral("/data"), "current");
        QFile::remove(p + QStringLiteral("/data/instal.txt"));
        touch(p + QStringLiteral("/download/zapasy.db"), "partial");
        touch(p + QStringLiteral("/download/instal.txt"));
        // Null and empty differ here. The first case is null and gets no file; the last is empty
        // but not null and gets a file of zero bytes, which SQLite opens as a valid database
        // without tables.
        if (!c.database.isNull())
            touch(p + QStringLiteral("/download/zondal.sqlite"), c.database);

        responder.expectMessage(QStringLiteral("nejsou úplná, program je nepoužije"));
        EXPECT_FALSE(ProgramStart::SwapDownloadedDataSet(p));
        responder.verify();
        // No data_backup appears: the download is checked before anything is moved.
        EXPECT_EQ(entries(p), QStringList({"data", "download"}));
        EXPECT_EQ(markOf(p + QStringLiteral("/data")), QStringLiteral("current"));
        // The incomplete files are kept as they were and not cleaned away.
        EXPECT_EQ(readAll(p + QStringLiteral("/download/zapasy.db")), QByteArray("partial"));
        // Told once: the next start says nothing and swaps nothing.
        EXPECT_FALSE(ProgramStart::SwapDownloadedDataSet(p));
        EXPECT_EQ(markOf(p + QStringLiteral("/data")), QStringLiteral("current"));
    }
}

TEST_F(StartTest, ABackupThatIsALinkLosesTheLinkNotTheFilesItPointsTo)
{
    QTemporaryDir elsewhere;
    touch(elsewhere.path() + QStringLiteral("/precious.db"), "keep");
    touch(elsewhere.path() + QStringLiteral("/sub/more.db"), "keep too");
    // QFile::link takes the target first and the link's own name second.
    ASSERT_TRUE(QFile::link(elsewhere.path(), pf + QStringLiteral("/data_backup")));
    completeDownload(pf + QStringLiteral("/data"), "current");
    QFile::remove(pf + QStringLiteral("/data/instal.txt"));
    completeDownload(pf + QStringLiteral("/download"));

    EXPECT_TRUE(ProgramStart::SwapDownloadedDataSet(pf));
    // Clearing the old backup by walking into it would delete these files. One lies at the top and
    // one in a subfolder, so both a flat and a recursive delete would be noticed.
    EXPECT_EQ(readAll(elsewhere.path() + QStringLiteral("/precious.db")), QByteArray("keep"));
    EXPECT_EQ(readAll(elsewhere.path() + QStringLiteral("/sub/more.db")), QByteArray("keep too"));
    // A real folder has taken the link's place, so the old tables were not moved into the link's
    // target.
    EXPECT_FALSE(QFileInfo(pf + QStringLiteral("/data_backup")).isSymLink());
    EXPECT_EQ(markOf(pf + QStringLiteral("/data_backup")), QStringLiteral("current"));
    EXPECT_EQ(markOf(pf + QStringLiteral("/data")), QStringLiteral("new"));
}

TEST_F(StartTest, TablesThatAreALinkKeepTheIndexFilesOfTheirTarget)
{
    QTemporaryDir elsewhere;
    touch(elsewhere.path() + QStringLiteral("/zapasy.px"), "index");
    touch(elsewhere.path() + QStringLiteral("/souteze.xg0"), "index");
    // Here the tables folder itself is the link, while the index files live in its target.
    ASSERT_TRUE(QFile::link(elsewhere.path(), pf + QStringLiteral("/data")));
    completeDownload(pf + QStringLiteral("/download"));

    EXPECT_TRUE(ProgramStart::SwapDownloadedDataSet(pf));
    // In a real folder the swap drops .px and .xg0 files. Reached through a link they belong to
    // another place and must stay.
    EXPECT_EQ(entries(elsewhere.path()), QStringList({"souteze.xg0", "zapasy.px"}));
    EXPECT_EQ(markOf(pf + QStringLiteral("/data")), QStringLiteral("new"));
}

// ---- configuration path and data root ----

TEST_F(StartTest, ConfigurationFileIsFoundWhateverItsCase)
{
    // Both the folder and the file are in lower case, unlike the path ini() gives. The expected
    // result is the name as found on disk, so a later save goes to this file and not to a second
    // one.
    touch(pf + QStringLiteral("/konfig/zondal9.ini"));
    ProgramStart start(pf);
    start.SetPaths();
    EXPECT_EQ(Ses().Folders.Program, pf);
    EXPECT_EQ(Ses().Folders.ConfigFile, pf + QStringLiteral("/konfig/zondal9.ini"));
}

TEST_F(StartTest, NoPathKeyAndInstalledProgramFolderLeaveTheFileAlone)
{
    installAt(pf);
    touch(ini(), "[Zondal]\r\nCekej=3\r\n");
    ProgramStart start(pf);
    start.SetPaths();
    EXPECT_EQ(start.ChooseDataFolder(), ProgramStart::RootChoice::Accepted);
    EXPECT_EQ(Ses().Folders.Data, pf);
    EXPECT_EQ(Ses().Folders.Tables, pf + QStringLiteral("/Data"));
    // Accepted means that the root is used as it stands, so the file is compared byte for byte:
    // not even a Data key may be added.
    EXPECT_EQ(readAll(ini()), QByteArray("[Zondal]\r\nCekej=3\r\n"));
}

TEST_F(StartTest, ConfiguredRootWithDatabaseIsAccepted)
{
    QTemporaryDir other;
    installAt(other.path());
    // The program folder is installed as well, so just the configured path can explain the result.
    installAt(pf);
    const QByteArray text = "[Cesta]\r\nData=" + other.path().toUtf8() + "\r\n";
    touch(ini(), text);
    ProgramStart start(pf);
    start.SetPaths();
    EXPECT_EQ(start.ChooseDataFolder(), ProgramStart::RootChoice::Accepted);
    EXPECT_EQ(Ses().Folders.Data, other.path());
    EXPECT_EQ(readAll(ini()), text);
}

TEST_F(StartTest, ConfiguredRootWithoutDatabaseFallsBackToProgramFolder)
{
    QTemporaryDir other;
    // Both roots have a Data folder and neither has a database, so the fallback does not ask for a
    // database in the program folder.
    QDir().mkpath(other.path() + QStringLiteral("/Data"));
    QDir().mkpath(pf + QStringLiteral("/Data"));
    touch(ini(), "[Cesta]\r\nData=" + other.path().toUtf8() + "\r\n");
    ProgramStart start(pf);
    start.SetPaths();
    EXPECT_EQ(start.ChooseDataFolder(), ProgramStart::RootChoice::ProgramFolder);
    // Unlike an accepted root, a fallback is written to the file, replacing the path that did not
    // work.
    EXPECT_EQ(Ses().Folders.Data, pf);
    // Written relative to the program folder, which it is.
    EXPECT_EQ(IniFile(ini()).readString(QStringLiteral("Cesta"), QStringLiteral("Data")), QStringLiteral("."));
}

TEST_F(StartTest, UnusableRootAndCancelledChoiceEndTheProgram)
{
    const QByteArray text = "[Cesta]\r\nData=" + pf.toUtf8() + "/nowhere\r\n";
    touch(ini(), text);
    // The message names the file that holds the path; the folder choice speaks the program's language.
    responder.expectMessage(QStringLiteral("Nepodařilo se načíst ze souboru %1 cestu k souborům programu.")
                                .arg(QDir::toNativeSeparators(ini())));
    // An empty folder name is the answer of a cancelled folder dialog.
    responder.expectFolder(QString());
    ProgramStart start(pf);
    EXPECT_EQ(start.Prepare(), ProgramStart::Outcome::Failed);
    // The folder choice is recorded along with the messages, so the last entry carries its
    // caption.
    ASSERT_EQ(responder.messages().size(), 2);
    EXPECT_EQ(responder.messages().last().caption, QString::fromUtf8("Vyberte složku, kde je Zondal instalován"));
    EXPECT_TRUE(Ses().Run.Closing);
    // Giving up must leave no trace: the path stays for the user to correct, and no empty Data
    // folder is made that a later start could fall back to.
    EXPECT_EQ(readAll(ini()), text);
    EXPECT_FALSE(QFileInfo::exists(pf + QStringLiteral("/Data")));
}

TEST_F(StartTest, PickedRootIsWrittenBack)
{
    QTemporaryDir picked;
    installAt(picked.path());
    touch(ini(), "[Cesta]\r\nData=C:\\Zondal\r\n");
    responder.expectMessage(QStringLiteral("V dalším okně vyberte složku"));
    responder.expectFolder(picked.path());
    ProgramStart start(pf);
    EXPECT_EQ(start.Prepare(), ProgramStart::Outcome::NormalStart);
    EXPECT_EQ(Ses().Folders.Data, picked.path());
    // The picked folder lies outside the program folder, so it is written as an absolute path.
    EXPECT_EQ(IniFile(ini()).readString(QStringLiteral("Cesta"), QStringLiteral("Data")), picked.path());
}

TEST_F(StartTest, RootThatCannotBeWrittenIsReported)
{
    QTemporaryDir picked;
    // A plain file under the name of the tables folder blocks its creation for root too, whom
    // permission bits would not stop. The test therefore works whoever runs it.
    touch(picked.path() + QStringLiteral("/Data"), "a file where the tables folder should be");
    touch(ini(), "[Cesta]\r\nData=/nonexistent/zondal\r\n");
    responder.expectMessage(QStringLiteral("V dalším okně vyberte složku"));
    responder.expectFolder(picked.path());
    responder.expectMessage(QStringLiteral("Do složky s daty programu nelze zapisovat"));
    ProgramStart start(pf);
    EXPECT_EQ(start.Prepare(), ProgramStart::Outcome::Failed);
    EXPECT_TRUE(Ses().Run.Closing);
}

// ---- first start and normal start ----

TEST_F(StartTest, FirstStartOnEmptyFolderInstallsAndEnds)
{
    // The menu entry goes to a user's applications folder of the test's own.
    QTemporaryDir xdg;
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", xdg.path().toUtf8());
    responder.expectMessage(QStringLiteral("Přidat program Zondal do nabídky aplikací?"), mrYes);
    responder.expectMessage(QStringLiteral("Dokončeno. Spusťte, prosím, program znovu."));
    ProgramStart start(pf);
    EXPECT_EQ(start.Prepare(), ProgramStart::Outcome::End);
    // A null value means the variable was not set before. Putting back an empty string would leave
    // it set, which is a different state for later tests.
    savedXdg.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", savedXdg);
    // A launcher of this program that opens this installation's data.
    QFile polozka(xdg.path() + QStringLiteral("/applications/Zondal/Zondal.desktop"));
    ASSERT_TRUE(polozka.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(polozka.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Name=Zondal\n")));
    // Both paths are quoted so that a folder with a space stays one argument. The --home option
    // ties the launcher to this folder even when another one would be chosen by default.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"") + QCoreApplication::applicationFilePath()
                              + QStringLiteral("\" --home \"") + pf + QStringLiteral("\"\n")))
        << text.toStdString();
    // Outcome End means no window is made; the three flags below let the program close without a
    // question.
    EXPECT_EQ(Uvod, nullptr);
    EXPECT_TRUE(Ses().Run.FirstStart);
    EXPECT_TRUE(Ses().Run.CloseWithoutAsking);
    EXPECT_TRUE(Ses().Run.Closing);
    EXPECT_TRUE(ProgramStart::DatabaseInstalled(pf + QStringLiteral("/Data")));
    EXPECT_TRUE(QFileInfo(pf + QStringLiteral("/TIKETY/zondal.sqlite")).isFile());
    EXPECT_TRUE(QFileInfo(pf + QStringLiteral("/FILTRY")).isDir());
    responder.verify();

    // The next start takes the normal road without a word.
    Ses().Run.Closing = false;
    // The first object is still alive here. Had it kept its hold on the folder after ending, this
    // start would be refused like the second one in
    // ASecondStartOnTheSameDataIsRefusedNamingTheFolder.
    ProgramStart again(pf);
    EXPECT_EQ(again.Prepare(), ProgramStart::Outcome::NormalStart);
}

TEST_F(StartTest, DataFolderWithoutIndexesTakesTheFirstStart)
{
    installAt(pf);
    {
        // The block closes the database before the start opens it again.
        zdb::Database db;
        db.open(pf + QStringLiteral("/Data"));
        db.dropIndex(QStringLiteral("Souteze"), QStringLiteral("ISport"));
    }
    // One missing index is enough for the tables to count as not installed.
    EXPECT_FALSE(ProgramStart::DatabaseInstalled(pf + QStringLiteral("/Data")));
    // Declining the menu entry does not stop the installation: the indexes are still built and the
    // outcome is still End.
    responder.expectMessage(QStringLiteral("Přidat program Zondal do nabídky aplikací?"), mrNo);
    responder.expectMessage(QStringLiteral("Dokončeno."));
    ProgramStart start(pf);
    EXPECT_EQ(start.Prepare(), ProgramStart::Outcome::End);
    EXPECT_TRUE(ProgramStart::DatabaseInstalled(pf + QStringLiteral("/Data")));
}

TEST_F(StartTest, NormalStartMakesTheMainWindow)
{
    installAt(pf);
    ProgramStart start(pf);
    ASSERT_EQ(start.Prepare(), ProgramStart::Outcome::NormalStart);
    std::unique_ptr<TUvod> uvod = start.CreateMainWindow();
    ASSERT_TRUE(uvod);
    // The global Uvod follows the window's life: set once it is made, null again after it is
    // destroyed.
    EXPECT_EQ(Uvod, uvod.get());
    EXPECT_FALSE(Ses().Run.FirstStart);
    EXPECT_TRUE(Ses().Data && Ses().Data->Connected());
    uvod.reset();
    EXPECT_EQ(Uvod, nullptr);
    // The started program works with its data folder as the current one. Leaving it keeps the
    // process from standing in a folder that is about to be deleted.
    QDir::setCurrent(QDir::tempPath());
}

TEST_F(StartTest, IndexRebuildLogsATableThatFailsAndGoesOn)
{
    const QString tables = pf + QStringLiteral("/Data");
    installAt(pf);
    zdb::Database db;
    db.open(tables);
    // Two rows with one key: the primary index cannot be built again.
    db.dropIndex(QStringLiteral("Casti"), QStringLiteral("PRIMARY"));
    // The two rows differ in Kod alone.
    db.exec(QStringLiteral("INSERT INTO Casti (Cast, KodSouteze, Kod) VALUES ('A', 1, 1), ('A', 1, 2)"));
    db.dropIndex(QStringLiteral("Souteze"), QStringLiteral("ISport"));

    const QString log = tables + QStringLiteral("/indexy.txt");
    // The result is the number of tables that failed, here Casti, and not an error that stops the
    // run: ISport of Souteze is built all the same.
    EXPECT_EQ(ObnovSoubory(db, TSchemaFolder::Data, log), 1);
    EXPECT_TRUE(db.indexExists(QStringLiteral("Souteze"), QStringLiteral("ISport")));
    const QString text = QString::fromLatin1(readAll(log));
    EXPECT_TRUE(text.contains(QStringLiteral("  casti.db ... "))) << qPrintable(text);
    // One line end means one logged table; those rebuilt without trouble are not listed.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1);
}

TEST_F(StartTest, IndexRebuildBuildsWhatTheCatalogueNames)
{
    const QString tables = pf + QStringLiteral("/Data");
    installAt(pf);
    zdb::Database db(tables);
    // Two kinds of placeholder are mixed: %1 becomes a column name through arg, since a column
    // cannot be bound, while ?1 is bound to the file name. The result 1 says that the row exists
    // and its slot is free, so the updates below overwrite no index the catalogue already had.
    const QString empty = QStringLiteral("SELECT count(*) FROM Vytvor WHERE Soubor = ?1 AND coalesce(%1, '') = ''");
    ASSERT_EQ(db.scalar(empty.arg(QStringLiteral("NSesty")), {QStringLiteral("povrchy.db")}).toInt(), 1);
    ASSERT_EQ(db.scalar(empty.arg(QStringLiteral("NPrvni")), {QStringLiteral("tymylig.db")}).toInt(), 1);
    // An index only the catalogue knows, and a row naming a field the table lacks.
    db.exec(QStringLiteral("UPDATE Vytvor SET NSesty = 'IPovrch', Sesty = 'Povrch' WHERE Soubor = 'povrchy.db'"));
    // A bad index and a good one for the same table, the bad one first, so stopping at the first
    // error would leave ITym unbuilt.
    db.exec(QStringLiteral("UPDATE Vytvor SET NPrvni = 'IChybne', Prvni = 'NeniTakove', "
                           "NDruhy = 'ITym', Druhy = 'KodTymu' WHERE Soubor = 'tymylig.db'"));
    // Two rows with the same KodLigy give the later count something to lose if the table were made
    // anew.
    db.exec(QStringLiteral("INSERT INTO TymyLig (KodLigy, KodTymu) VALUES (1, 2), (1, 3)"));
    db.dropIndex(QStringLiteral("Souteze"), QStringLiteral("ISport"));

    const QString log = tables + QStringLiteral("/indexy.txt");
    // The failed table counts once, although another of its indexes was built.
    EXPECT_EQ(ObnovSoubory(db, TSchemaFolder::Data, log), 1);
    EXPECT_TRUE(db.indexExists(QStringLiteral("Povrchy"), QStringLiteral("IPovrch")));
    EXPECT_TRUE(db.indexExists(QStringLiteral("Souteze"), QStringLiteral("ISport")));
    // The bad index costs itself only: the rest of that table is still built, its rows stay.
    EXPECT_FALSE(db.indexExists(QStringLiteral("TymyLig"), QStringLiteral("IChybne")));
    EXPECT_TRUE(db.indexExists(QStringLiteral("TymyLig"), QStringLiteral("ITym")));
    // The primary key is unharmed by the error in the secondary index.
    EXPECT_EQ(db.definition(QStringLiteral("TymyLig"))->primaryKey, QStringList({"KodLigy", "KodTymu"}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM TymyLig")).toInt(), 2);
    const QString text = QString::fromLatin1(readAll(log));
    EXPECT_TRUE(text.contains(QStringLiteral("  tymylig.db ... "))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("NeniTakove"))) << qPrintable(text);
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1);
}

// ---- where the data live ----

TEST_F(StartTest, ProgramFolderIsChosenByOptionEnvironmentPortableFolderOrTheUsersDataFolder)
{
    const QByteArray savedHome = qgetenv("ZONDAL_HOME");
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    QTemporaryDir xdg, exe, portable, option, env;
    qputenv("XDG_DATA_HOME", xdg.path().toUtf8());
    // A KONFIG folder beside the program is what makes it portable; the folder named exe has none.
    QDir().mkpath(portable.path() + QStringLiteral("/KONFIG"));

    struct Case { const char* name; QString exeFolder; QString option; QString env; QString expected; };
    // The cases pile up to show the precedence. The portable folder beats the user's data folder,
    // the environment beats the portable folder, and with all of them present the option wins.
    const Case cases[] = {
        // A build folder is never the data folder, writable as it may be.
        {"default", exe.path(), {}, {}, xdg.path() + QStringLiteral("/zondal")},
        {"portable", portable.path(), {}, {}, portable.path()},
        {"environment", portable.path(), {}, env.path() + QStringLiteral("/z"), env.path() + QStringLiteral("/z")},
        {"option", portable.path(), option.path(), env.path(), option.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The variable is removed and not set empty, because the tests may themselves be run with
        // ZONDAL_HOME set, and that value would decide the first two cases.
        if (c.env.isEmpty())
            qunsetenv("ZONDAL_HOME");
        else
            qputenv("ZONDAL_HOME", c.env.toUtf8());
        EXPECT_EQ(ResolveProgramFolder(c.exeFolder, c.option), c.expected);
        // The chosen folder exists afterwards. The "/z" of the environment case did not exist
        // before, so the call itself makes it.
        EXPECT_TRUE(QFileInfo(c.expected).isDir());
    }
    EXPECT_TRUE(entries(exe.path()).isEmpty());
    savedHome.isNull() ? qunsetenv("ZONDAL_HOME") : qputenv("ZONDAL_HOME", savedHome);
    savedXdg.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", savedXdg);
}

TEST_F(StartTest, HomeOptionIsReadFromTheArguments)
{
    EXPECT_EQ(HomeOption({"zondal", "--home", "/data/z"}), QStringLiteral("/data/z"));
    EXPECT_EQ(HomeOption({"zondal", "prvni", "--home=/data/y"}), QStringLiteral("/data/y"));
    EXPECT_EQ(HomeOption({"zondal", "prvni"}), QString());
    // An option without its value at the end of the line counts as not given, and nothing past the
    // last argument is read.
    EXPECT_EQ(HomeOption({"zondal", "--home"}), QString());
}

// The program's own arguments: --home is the start-up's, and the folder of "dal" is where the
// user typed it from, not the data folder the program moves into.
TEST_F(StartTest, ProgramArgumentsLeaveOutTheHomeAndMakeTheUpdateFolderAbsolute)
{
    const QString z = QStringLiteral("/home/u/work");
    EXPECT_EQ(ProgramArguments({"zondal", "--home", "/d", "dal", "balíky"}, z),
              (QStringList{QStringLiteral("dal"), z + QStringLiteral("/balíky")}));
    // "../prenos/" is joined to /home/u/work and tidied to /home/u/prenos, without the closing
    // slash. The option in its one-word form is left out wherever it stands.
    EXPECT_EQ(ProgramArguments({"zondal", "dal", "../prenos/", "--home=/d"}, z),
              (QStringList{QStringLiteral("dal"), QStringLiteral("/home/u/prenos")}));
    EXPECT_EQ(ProgramArguments({"zondal", "dal", "/mnt/cd"}, z), (QStringList{QStringLiteral("dal"), QStringLiteral("/mnt/cd")}));
    // After "dal" the word "nic" is passed on as it is and not turned into /home/u/work/nic.
    EXPECT_EQ(ProgramArguments({"zondal", "dal", "nic"}, z), (QStringList{QStringLiteral("dal"), QStringLiteral("nic")}));
    EXPECT_EQ(ProgramArguments({"zondal", "prvni"}, z), QStringList{QStringLiteral("prvni")});
}

TEST_F(StartTest, EmptyOrRelativeDataPathIsTakenFromTheProgramFolder)
{
    QTemporaryDir elsewhere;
    const QString savedCurrent = QDir::currentPath();
    // The current folder is neither root nor program folder, so a path resolved against it would
    // show up as a wrong root or as a folder made here.
    QDir::setCurrent(elsewhere.path());
    installAt(pf);
    // The relative root has its own Data folder inside, so its tables lie in sub/data/Data.
    installAt(pf + QStringLiteral("/sub/data"));
    struct Case { QByteArray value; QString root; };
    // An empty value and a dot both mean the program folder. Backslashes and a closing separator
    // lead to the same root as the plain form.
    const Case cases[] = {
        {"", pf},
        {".", pf},
        {"sub/data", pf + QStringLiteral("/sub/data")},
        {"sub\\data\\", pf + QStringLiteral("/sub/data")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.constData());
        writeIni("[Cesta]\r\nData=" + c.value + "\r\n");
        ProgramStart start(pf);
        start.SetPaths();
        EXPECT_EQ(start.ChooseDataFolder(), ProgramStart::RootChoice::Accepted);
        EXPECT_EQ(Ses().Folders.Data, c.root);
        // The value is understood but not rewritten, so even the backslashes remain in the file.
        EXPECT_EQ(readAll(ini()), "[Cesta]\r\nData=" + c.value + "\r\n");
    }
    EXPECT_TRUE(entries(elsewhere.path()).isEmpty());
    QDir::setCurrent(savedCurrent);
}

// Copies a folder with everything in it (the lock of a running program left out).
void copyTree(const QString& from, const QString& to)
{
    // QFile::copy makes no folders and overwrites nothing. The folders are therefore listed and
    // made here, and the target must not hold the files yet.
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi = it.nextFileInfo();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(fi.filePath());
        if (fi.isDir()) {
            QDir().mkpath(target);
        } else if (fi.fileName() != QLatin1String("zondal.lock")) {
            ASSERT_TRUE(QFile::copy(fi.filePath(), target)) << target.toStdString();
        }
    }
}

// What the settings write at the close: the data root as the user wrote it while it still names
// the root, else relative to the program folder when it lies inside it. A copied or moved
// program folder then opens, and writes, its own data.
TEST_F(StartTest, TheDataRootIsWrittenAsWrittenOrRelativeSoThatACopiedProgramFolderKeepsItsData)
{
    QTemporaryDir outside;
    installAt(pf);
    installAt(pf + QStringLiteral("/sub/data"));
    installAt(outside.path());
    const QByteArray in = (pf + QStringLiteral("/sub/data")).toUtf8();
    const QByteArray out = outside.path().toUtf8();
    struct Case {
        const char* name;
        std::optional<QByteArray> value;  // none: no key
        QString root;
        QByteArray written;
    };
    // With no key the root is the program folder and is saved as a dot. The other values still
    // name the root in use, so they come back letter for letter, the absolute one inside the
    // program folder included.
    const Case cases[] = {
        {"no key", std::nullopt, pf, "."},
        {"empty", QByteArray(), pf, ""},
        {"relative", "sub/data", pf + QStringLiteral("/sub/data"), "sub/data"},
        {"relative, Windows style", "sub\\data\\", pf + QStringLiteral("/sub/data"), "sub\\data\\"},
        {"absolute inside", in, pf + QStringLiteral("/sub/data"), in},
        {"outside", out, outside.path(), out},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save of the previous case has written a file; without removing it "no key" would
        // depend on the order of the cases.
        QFile::remove(ini());
        if (c.value)
            writeIni("[Cesta]\r\nData=" + *c.value + "\r\n");
        ProgramStart start(pf);
        ASSERT_EQ(start.Prepare(), ProgramStart::Outcome::NormalStart);
        EXPECT_EQ(Ses().Folders.Data, c.root);
        std::unique_ptr<TUvod> uvod = start.CreateMainWindow();
        ASSERT_TRUE(uvod);
        uvod->UlozINI();
        uvod.reset();
        // The default tells a missing key from the empty value that the second case expects.
        EXPECT_EQ(IniFile(ini()).readString(QStringLiteral("Cesta"), QStringLiteral("Data"), QStringLiteral("<none>")),
                  QString::fromUtf8(c.written));
    }
    QDir::setCurrent(QDir::tempPath());

    // The program folder of the first case, copied: the copy opens its own tables.
    QFile::remove(ini());
    {
        // The block ends the window and the start before the folder is copied, so the databases
        // are closed while their files are read.
        ProgramStart start(pf);
        ASSERT_EQ(start.Prepare(), ProgramStart::Outcome::NormalStart);
        std::unique_ptr<TUvod> uvod = start.CreateMainWindow();
        ASSERT_TRUE(uvod);
        uvod->UlozINI();
    }
    QDir::setCurrent(QDir::tempPath());
    QTemporaryDir kopie;
    copyTree(pf, kopie.path());
    ProgramStart start(kopie.path());
    start.SetPaths();
    EXPECT_EQ(start.ChooseDataFolder(), ProgramStart::RootChoice::Accepted);
    // The dot in the copied file is taken from the copy's own folder. An absolute path would have
    // led back to the first folder, which still exists and would have been accepted.
    EXPECT_EQ(Ses().Folders.Data, kopie.path());
    EXPECT_EQ(Ses().Folders.Tables, kopie.path() + QStringLiteral("/Data"));
}

TEST_F(StartTest, AFolderNameWindows1250CannotHoldSurvivesASaveAndAReload)
{
    QTemporaryDir top;
    const QString picked = top.path() + QStringLiteral("/Данные Ω");
    installAt(picked);
    // The file starts in Windows-1250, where \xE9 is é. The picked name has Cyrillic letters and
    // an Omega, which that code page lacks, so saving it forces another encoding.
    writeIni("[Zondal]\r\nJm\xE9no=x\r\n[Cesta]\r\nData=C:\\Zondal\r\n");
    responder.expectMessage(QStringLiteral("V dalším okně vyberte složku"));
    responder.expectFolder(picked);
    ProgramStart start(pf);
    EXPECT_EQ(start.Prepare(), ProgramStart::Outcome::NormalStart);
    // These three bytes are the UTF-8 byte order mark, by which the next reading knows the
    // encoding.
    EXPECT_TRUE(readAll(ini()).startsWith("\xEF\xBB\xBF"));

    // The next start finds it without asking.
    ProgramStart again(pf);
    again.SetPaths();
    EXPECT_EQ(again.ChooseDataFolder(), ProgramStart::RootChoice::Accepted);
    EXPECT_EQ(Ses().Folders.Data, picked);
    // The old key with é is found under its proper name, so the earlier content was converted and
    // not copied byte for byte beside the new value.
    EXPECT_EQ(IniFile(ini()).readString(QStringLiteral("Zondal"), QStringLiteral("Jméno")), QStringLiteral("x"));
}

// ---- data that cannot be used ----

TEST_F(StartTest, DataThatCannotBeUsedAreReportedAndNeverSilentlyReplaced)
{
    struct Case {
        const char* name;
        const char* file;        // under the data root
        QByteArray content;      // written over the file
        const char* message;
    };
    // The truncated file is 16 signature bytes and 84 zeros, exactly the 100 bytes of an SQLite
    // header with no page behind it. The length 16 is given so that the signature's closing zero
    // is taken along.
    const Case cases[] = {
        {"damaged tables", "Data/zondal.sqlite", QByteArray(4096, '\x5A'), "je poškozena"},
        {"truncated tables", "Data/zondal.sqlite", QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\0'), "je poškozena"},
        {"damaged tickets", "TIKETY/zondal.sqlite", QByteArray("garbage"), "je poškozena"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        installAt(root.path());
        // The program folder has tables as well: the original fell back to them in silence.
        installAt(pf);
        const QString bad = root.path() + QLatin1Char('/') + QLatin1String(c.file);
        touch(bad, c.content);
        const QByteArray text = "[Cesta]\r\nData=" + root.path().toUtf8() + "\r\n";
        writeIni(text);

        // The answer No declines to pick another folder, so the start has nothing to go on with
        // and fails.
        responder.expectMessage(QString::fromUtf8(c.message), mrNo);
        ProgramStart start(pf);
        EXPECT_EQ(start.Prepare(), ProgramStart::Outcome::Failed);
        responder.verify();
        EXPECT_TRUE(Ses().Run.Closing);
        // Neither the path nor the damaged file may change: the user may still want to repair the
        // data or put a backup there.
        EXPECT_EQ(readAll(ini()), text);
        EXPECT_EQ(readAll(bad), c.content);
        // The failed start has set Closing, and the next case must not begin with it.
        Ses().Run.Closing = false;
    }
}

// A damaged database of the program (WAL mode, its schema page overwritten) is told about and
// left as it was, without a log or shared-memory file made beside it.
TEST_F(StartTest, ADamagedDatabaseIsToldWithoutFilesLeftBesideIt)
{
    installAt(pf);
    const QString file = pf + QStringLiteral("/Data/zondal.sqlite");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray header = f.read(100);
        ASSERT_EQ(header.at(18), 2);  // WAL mode
        f.seek(100);
        // Bytes 100 to 999 are overwritten and the 100-byte header before them stays valid. The
        // file still passes for SQLite in WAL mode, and the damage shows when the schema is read.
        f.write(QByteArray(900, '\x5a'));
    }
    const QByteArray before = readAll(file);
    responder.expectMessage(QString::fromUtf8("je poškozena"), mrNo);
    ProgramStart start(pf);
    EXPECT_EQ(start.Prepare(), ProgramStart::Outcome::Failed);
    responder.verify();
    EXPECT_EQ(readAll(file), before);
    // Opening a WAL database in the ordinary way creates these two files, so their absence shows
    // that the check went about it differently.
    for (const QString& name : entries(pf + QStringLiteral("/Data")))
        EXPECT_FALSE(name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm"))) << name.toStdString();
}

TEST_F(StartTest, AnotherProgramsDatabaseIsRefusedEvenWhenEmpty)
{
    installAt(pf);
    const QString file = pf + QStringLiteral("/Data/zondal.sqlite");
    QFile::remove(file);
    {
        // An empty SQLite file carrying another program's application id.
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &h), SQLITE_OK);
        // Setting the id writes the first page, so the file is no longer zero bytes long though it
        // has no tables. Emptiness alone must not make it pass for a fresh database.
        sqlite3_exec(h, "PRAGMA application_id = 1234", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    const QByteArray before = readAll(file);
    responder.expectMessage(QStringLiteral("patří jinému programu"), mrNo);
    ProgramStart start(pf);
    EXPECT_EQ(start.Prepare(), ProgramStart::Outcome::Failed);
    EXPECT_EQ(readAll(file), before);
    zdb::Database db;
    // The database class refuses the file by itself, so code that opens it without the checks of
    // the start is stopped as well.
    EXPECT_THROW(db.open(pf + QStringLiteral("/Data")), zdb::DbError);
    EXPECT_EQ(readAll(file), before);
}

TEST_F(StartTest, AReadOnlyDataFolderIsReportedAndAnotherIsPickedOnlyWhenAsked)
{
    QTemporaryDir root, other;
    installAt(root.path());
    installAt(other.path());
    installAt(pf);
    const QByteArray text = "[Cesta]\r\nData=" + root.path().toUtf8() + "\r\n";
    writeIni(text);
    // Declared after root, so the rights are restored before the temporary folder is deleted.
    ReadOnly lock(root.path(), root.path() + QStringLiteral("/Data"));
    // Readable to the ordinary user as well; the configuration file may be written.
    QFile::setPermissions(pf, QFile::permissions(root.path()));
    QFile::setPermissions(other.path(), QFile::permissions(root.path()));
    // Qt's permission flags use one hexadecimal digit each for owner, user, group and others: 7 is
    // read, write and execute, the 6 below read and write. With the file writable, finding it
    // unchanged later means that the program chose not to write.
    QFile::setPermissions(pf + QStringLiteral("/Konfig"), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(ini(), QFileDevice::Permissions(0x6666));

    {
        responder.expectMessage(QStringLiteral("nelze zapisovat"), mrNo);
        // Declared before the start, so the start is also destroyed with the ordinary user's
        // rights, and the checks after the block run with the full ones.
        AsOrdinaryUser user;
        ProgramStart start(pf);
        EXPECT_EQ(start.Prepare(), ProgramStart::Outcome::Failed);
    }
    responder.verify();
    EXPECT_EQ(readAll(ini()), text);

    // Asked to, the user picks another folder; it is written down.
    Ses().Run.Closing = false;
    responder.expectMessage(QStringLiteral("Chcete vybrat jinou složku s daty?"), mrYes);
    responder.expectFolder(other.path());
    // Made outside the block because it must outlive the change of user; the steps that touch the
    // folders run inside.
    ProgramStart start(pf);
    {
        AsOrdinaryUser user;
        start.SetPaths();
        EXPECT_EQ(start.ChooseDataFolder(), ProgramStart::RootChoice::Picked);
    }
    EXPECT_EQ(Ses().Folders.Data, other.path());
    EXPECT_EQ(IniFile(ini()).readString(QStringLiteral("Cesta"), QStringLiteral("Data")), other.path());
}

TEST_F(StartTest, ASecondStartOnTheSameDataIsRefusedNamingTheFolder)
{
    installAt(pf);
    // A lock file left by an instance that crashed does not count.
    touch(pf + QStringLiteral("/zondal.lock"), "4242\n");
    // Held by pointer so that the test can end this instance while the others go on.
    auto first = std::make_unique<ProgramStart>(pf);
    ASSERT_EQ(first->Prepare(), ProgramStart::Outcome::NormalStart);

    Ses().Run.Closing = false;
    // The expected text is part of the message: here the folder, with the reason checked
    // separately below.
    responder.expectMessage(QDir::toNativeSeparators(pf));
    ProgramStart second(pf);
    EXPECT_EQ(second.Prepare(), ProgramStart::Outcome::Failed);
    responder.verify();
    // The message says that another running instance already works with the folder.
    EXPECT_TRUE(responder.messageTexts().last().contains(QStringLiteral("už pracuje jiné spuštění")));
    EXPECT_TRUE(Ses().Run.Closing);

    // Once the first has ended, the folder is free again.
    first.reset();
    Ses().Run.Closing = false;
    ProgramStart third(pf);
    EXPECT_EQ(third.Prepare(), ProgramStart::Outcome::NormalStart);
}

TEST_F(StartTest, MainWindowDoesNotOpenWithoutItsData)
{
    installAt(pf);
    ProgramStart start(pf);
    ASSERT_EQ(start.Prepare(), ProgramStart::Outcome::NormalStart);
    // Damaged after the checks of the start-up (by another program, say).
    touch(pf + QStringLiteral("/TIKETY/zondal.sqlite"), "garbage");
    responder.expectMessage(QStringLiteral("Databázi programu se nepodařilo otevřít."));
    // The databases are opened here once more, so damage done after Prepare is still caught. The
    // caller gets a null window and must not go on to the event loop.
    EXPECT_TRUE(start.CreateMainWindow() == nullptr);
    EXPECT_TRUE(Ses().Run.Closing);
    EXPECT_EQ(Uvod, nullptr);
}

// ---- exit status ----

TEST_F(StartTest, ExitStatusTellsWhetherTheStartSucceeded)
{
    // First start: installs and ends well.
    responder.expectMessage(QStringLiteral("Přidat program Zondal do nabídky aplikací?"), mrNo);
    responder.expectMessage(QStringLiteral("Dokončeno. Spusťte, prosím, program znovu."));
    // An installation that asks to be started again is a success, so the status is 0 though no
    // window was shown.
    EXPECT_EQ(ProgramStart(pf).Run(), 0);
    responder.verify();

    // A normal start closed by the user.
    Ses().Run.Closing = false;
    responder.expectMessage(QStringLiteral("Opravdu chcete ukončit program?"), mrYes);
    // The timer fires once events are processed, which Run does after making the window. The null
    // check covers a start that made none.
    QTimer::singleShot(0, [] { if (Uvod) Uvod->Close(); });
    QTimer guard;
    guard.setSingleShot(true);
    // If the window does not close within a minute, the event loop ends with 99, and the
    // comparison with 0 fails instead of the test hanging.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(60000);
    EXPECT_EQ(ProgramStart(pf).Run(), 0);
    // Stopped so that it cannot end a later event loop.
    guard.stop();
    responder.verify();
    QDir::setCurrent(QDir::tempPath());

    // The database cannot be opened.
    Ses().Run.Closing = false;
    touch(pf + QStringLiteral("/Data/zondal.sqlite"), "garbage");
    responder.expectMessage(QStringLiteral("je poškozena"), mrNo);
    // Refused data and the cancelled choice below both give 1, so a calling script can tell them
    // from a normal end.
    EXPECT_EQ(ProgramStart(pf).Run(), 1);
    responder.verify();

    // The folder choice is cancelled.
    Ses().Run.Closing = false;
    writeIni("[Cesta]\r\nData=/nonexistent/zondal\r\n");
    // Without its Data folder the program folder is no fallback, so the user has to be asked.
    QDir(pf + QStringLiteral("/Data")).removeRecursively();
    responder.expectMessage(QStringLiteral("V dalším okně vyberte složku"));
    responder.expectFolder(QString());
    EXPECT_EQ(ProgramStart(pf).Run(), 1);
}

}  // namespace
