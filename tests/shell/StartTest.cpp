#include "shell/Globals.h"
#include "shell/PrvniS.h"
#include "shell/Start.h"
#include "shell/Uvodni.h"

#include "data/DataSchema.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void touch(const QString& path, const QByteArray& content = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pf = dir.path();
        saved = {ProgramFolder, DataFolder, ConfigFilePath};
        ProgramClosing = false;
        FirstStartMode = false;
        CloseWithoutAsking = false;
    }
    void TearDown() override
    {
        ProgramFolder = saved[0];
        SetDataFolder(saved[1]);
        ConfigFilePath = saved[2];
        ProgramClosing = false;
        FirstStartMode = false;
        CloseWithoutAsking = false;
    }
    QString ini() const { return pf + QStringLiteral("/Konfig/Zondal9.INI"); }
    void installAt(const QString& root) { InstallTestDatabase(root + QStringLiteral("/Data"), root + QStringLiteral("/TIKETY")); }

    QTemporaryDir dir;
    QString pf;
    QStringList saved;
    DialogResponder responder;
};

// ---- swap of a downloaded data set ----

TEST_F(StartTest, WithoutMarkerNoFolderIsTouched)
{
    touch(pf + QStringLiteral("/data/zapasy.db"));
    touch(pf + QStringLiteral("/data/zapasy.px"));
    touch(pf + QStringLiteral("/download/zapasy.db"));
    touch(pf + QStringLiteral("/data_backup/old.db"));
    EXPECT_FALSE(ProgramStart::SwapDownloadedDataSet(pf));
    EXPECT_EQ(entries(pf), QStringList({"data", "data_backup", "download"}));
    EXPECT_EQ(entries(pf + QStringLiteral("/data")), QStringList({"zapasy.db", "zapasy.px"}));
    EXPECT_EQ(entries(pf + QStringLiteral("/download")), QStringList({"zapasy.db"}));
}

TEST_F(StartTest, SwapMovesDataToBackupAndDownloadToData)
{
    touch(pf + QStringLiteral("/data/zapasy.db"), "old");
    touch(pf + QStringLiteral("/data/zapasy.px"));
    touch(pf + QStringLiteral("/data/souteze.xg0"));
    touch(pf + QStringLiteral("/data/souteze.yg0"));
    touch(pf + QStringLiteral("/data/vytvor.db"));
    touch(pf + QStringLiteral("/data/vytvor.px"), "catalogue index");
    touch(pf + QStringLiteral("/download/zapasy.db"), "new");
    touch(pf + QStringLiteral("/download/instal.txt"));

    EXPECT_TRUE(ProgramStart::SwapDownloadedDataSet(pf));
    EXPECT_EQ(entries(pf), QStringList({"data", "data_backup"}));
    EXPECT_EQ(entries(pf + QStringLiteral("/data")), QStringList({"zapasy.db"}));
    EXPECT_EQ(readAll(pf + QStringLiteral("/data/zapasy.db")), QByteArray("new"));
    EXPECT_EQ(entries(pf + QStringLiteral("/data_backup")), QStringList({"vytvor.db", "vytvor.px", "zapasy.db"}));
    EXPECT_EQ(readAll(pf + QStringLiteral("/data_backup/zapasy.db")), QByteArray("old"));
    EXPECT_EQ(readAll(pf + QStringLiteral("/data_backup/vytvor.px")), QByteArray("catalogue index"));
}

TEST_F(StartTest, ASecondSwapReplacesTheEarlierBackup)
{
    // What a completed swap leaves: a backup with the catalogue's index and a subfolder.
    touch(pf + QStringLiteral("/data_backup/vytvor.px"));
    touch(pf + QStringLiteral("/data_backup/DB/x.sql"));
    touch(pf + QStringLiteral("/Data/zondal.sqlite"), "current");
    touch(pf + QStringLiteral("/Download/zondal.sqlite"), "downloaded");
    touch(pf + QStringLiteral("/Download/INSTAL.TXT"));

    EXPECT_TRUE(ProgramStart::SwapDownloadedDataSet(pf));
    // The tables folder keeps the name the program uses for it.
    EXPECT_EQ(entries(pf), QStringList({"Data", "data_backup"}));
    EXPECT_EQ(readAll(pf + QStringLiteral("/Data/zondal.sqlite")), QByteArray("downloaded"));
    EXPECT_EQ(entries(pf + QStringLiteral("/data_backup")), QStringList({"zondal.sqlite"}));
    EXPECT_EQ(readAll(pf + QStringLiteral("/data_backup/zondal.sqlite")), QByteArray("current"));
}

TEST_F(StartTest, SwapWithoutCurrentDataMakesTheDownloadTheTables)
{
    touch(pf + QStringLiteral("/download/zondal.sqlite"), "downloaded");
    touch(pf + QStringLiteral("/download/instal.txt"));
    EXPECT_TRUE(ProgramStart::SwapDownloadedDataSet(pf));
    EXPECT_EQ(entries(pf), QStringList({"Data"}));
    EXPECT_EQ(entries(pf + QStringLiteral("/Data")), QStringList({"zondal.sqlite"}));
}

// ---- configuration path and data root ----

TEST_F(StartTest, ConfigurationFileIsFoundWhateverItsCase)
{
    touch(pf + QStringLiteral("/konfig/zondal9.ini"));
    ProgramStart start(pf);
    start.SetPaths();
    EXPECT_EQ(ProgramFolder, pf);
    EXPECT_EQ(ConfigFilePath, pf + QStringLiteral("/konfig/zondal9.ini"));
}

TEST_F(StartTest, NoPathKeyAndInstalledProgramFolderLeaveTheFileAlone)
{
    installAt(pf);
    touch(ini(), "[Zondal]\r\nCekej=3\r\n");
    ProgramStart start(pf);
    start.SetPaths();
    EXPECT_EQ(start.ChooseDataFolder(), ProgramStart::RootChoice::Accepted);
    EXPECT_EQ(DataFolder, pf);
    EXPECT_EQ(TablesFolder, pf + QStringLiteral("/Data"));
    EXPECT_EQ(readAll(ini()), QByteArray("[Zondal]\r\nCekej=3\r\n"));
}

TEST_F(StartTest, ConfiguredRootWithDatabaseIsAccepted)
{
    QTemporaryDir other;
    installAt(other.path());
    installAt(pf);
    const QByteArray text = "[Cesta]\r\nData=" + other.path().toUtf8() + "\r\n";
    touch(ini(), text);
    ProgramStart start(pf);
    start.SetPaths();
    EXPECT_EQ(start.ChooseDataFolder(), ProgramStart::RootChoice::Accepted);
    EXPECT_EQ(DataFolder, other.path());
    EXPECT_EQ(readAll(ini()), text);
}

TEST_F(StartTest, ConfiguredRootWithoutDatabaseFallsBackToProgramFolder)
{
    QTemporaryDir other;
    QDir().mkpath(other.path() + QStringLiteral("/Data"));
    QDir().mkpath(pf + QStringLiteral("/Data"));
    touch(ini(), "[Cesta]\r\nData=" + other.path().toUtf8() + "\r\n");
    ProgramStart start(pf);
    start.SetPaths();
    EXPECT_EQ(start.ChooseDataFolder(), ProgramStart::RootChoice::ProgramFolder);
    EXPECT_EQ(DataFolder, pf);
    EXPECT_EQ(IniFile(ini()).readString(QStringLiteral("Cesta"), QStringLiteral("Data")), pf);
}

TEST_F(StartTest, UnusableRootAndCancelledChoiceEndTheProgram)
{
    const QByteArray text = "[Cesta]\r\nData=" + pf.toUtf8() + "/nowhere\r\n";
    touch(ini(), text);
    responder.expectMessage(QStringLiteral("Nepodařilo se načíst ze souboru ZONDAL.INI cestu k souborům programu."));
    responder.expectFolder(QString());
    ProgramStart start(pf);
    EXPECT_EQ(start.Prepare(), ProgramStart::Outcome::End);
    EXPECT_TRUE(ProgramClosing);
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
    EXPECT_EQ(DataFolder, picked.path());
    EXPECT_EQ(IniFile(ini()).readString(QStringLiteral("Cesta"), QStringLiteral("Data")), picked.path());
}

TEST_F(StartTest, RootThatCannotBeWrittenIsReported)
{
    QTemporaryDir picked;
    touch(picked.path() + QStringLiteral("/Data"), "a file where the tables folder should be");
    touch(ini(), "[Cesta]\r\nData=/nonexistent/zondal\r\n");
    responder.expectMessage(QStringLiteral("V dalším okně vyberte složku"));
    responder.expectFolder(picked.path());
    responder.expectMessage(QStringLiteral("Do složky s daty programu nelze zapisovat"));
    ProgramStart start(pf);
    EXPECT_EQ(start.Prepare(), ProgramStart::Outcome::End);
    EXPECT_TRUE(ProgramClosing);
}

// ---- first start and normal start ----

TEST_F(StartTest, FirstStartOnEmptyFolderInstallsAndEnds)
{
    responder.expectMessage(QStringLiteral("Dokončeno. Spusťte, prosím, program znovu."));
    ProgramStart start(pf);
    EXPECT_EQ(start.Prepare(), ProgramStart::Outcome::End);
    EXPECT_EQ(Uvod, nullptr);
    EXPECT_TRUE(FirstStartMode);
    EXPECT_TRUE(CloseWithoutAsking);
    EXPECT_TRUE(ProgramClosing);
    EXPECT_TRUE(ProgramStart::DatabaseInstalled(pf + QStringLiteral("/Data")));
    EXPECT_TRUE(QFileInfo(pf + QStringLiteral("/TIKETY/zondal.sqlite")).isFile());
    EXPECT_TRUE(QFileInfo(pf + QStringLiteral("/FILTRY")).isDir());
    responder.verify();

    // The next start takes the normal road without a word.
    ProgramClosing = false;
    ProgramStart again(pf);
    EXPECT_EQ(again.Prepare(), ProgramStart::Outcome::NormalStart);
}

TEST_F(StartTest, DataFolderWithoutIndexesTakesTheFirstStart)
{
    installAt(pf);
    {
        zdb::Database db;
        db.open(pf + QStringLiteral("/Data"));
        db.dropIndex(QStringLiteral("Souteze"), QStringLiteral("ISport"));
    }
    EXPECT_FALSE(ProgramStart::DatabaseInstalled(pf + QStringLiteral("/Data")));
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
    EXPECT_EQ(Uvod, uvod.get());
    EXPECT_FALSE(FirstStartMode);
    EXPECT_TRUE(Data && Data->Connected());
    uvod.reset();
    EXPECT_EQ(Uvod, nullptr);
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
    db.exec(QStringLiteral("INSERT INTO Casti (Cast, KodSouteze, Kod) VALUES ('A', 1, 1), ('A', 1, 2)"));
    db.dropIndex(QStringLiteral("Souteze"), QStringLiteral("ISport"));

    const QString log = tables + QStringLiteral("/indexy.txt");
    EXPECT_EQ(ObnovSoubory(db, TSchemaFolder::Data, log), 1);
    EXPECT_TRUE(db.indexExists(QStringLiteral("Souteze"), QStringLiteral("ISport")));
    const QString text = QString::fromLatin1(readAll(log));
    EXPECT_TRUE(text.contains(QStringLiteral("  casti.db ... "))) << qPrintable(text);
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1);
}

TEST_F(StartTest, ProgramFolderThatCannotBeWrittenGivesTheUsersFolder)
{
    QStandardPaths::setTestModeEnabled(true);
    touch(pf + QStringLiteral("/file"));
    EXPECT_EQ(ResolveProgramFolder(pf), pf);
    const QString fallback = ResolveProgramFolder(pf + QStringLiteral("/file/bin"));
    EXPECT_EQ(fallback, QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
    EXPECT_TRUE(QFileInfo(fallback).isDir());
    QStandardPaths::setTestModeEnabled(false);
}

}  // namespace
