// Backups appear in Zaloha whole or not at all; what a killed backup left goes at the next
// start; the restore list shows complete backups only.
#include "store/Zalohy.h"

#include "platform/db/Database.h"
#include "platform/text/Clock.h"
#include "support/TestData.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Makes backups of the two test databases and compares what then stands in Zaloha, in the work
// folder next to it and in the list for restoring. ZalohujDatabaze returns the path of the
// finished backup, UplneZalohy lists names only, and entriesOf reads the folder itself, hidden
// entries included, so that leftovers which the list passes over are still noticed. Several tests
// make one good backup first and then expect its name as the sole entry.
class ZalohyTest : public DataTest {
protected:
    QString zalohy() const { return folder() + QStringLiteral("/Zaloha"); }
    static QString dbIn(const QString& f) { return f + QLatin1Char('/') + QString::fromLatin1(zdb::Database::FileName); }
    static QStringList entriesOf(const QString& f)
    {
        return QDir(f).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }
    // A folder like a backup with only some parts; `cut` halves the Data file.
    void partialBackup(const QString& f, bool tikety, bool cut = false)
    {
        QDir().mkpath(f + QStringLiteral("/Data"));
        db().backupTo(dbIn(f + QStringLiteral("/Data")));
        if (tikety) {
            QDir().mkpath(f + QStringLiteral("/Tikety"));
            data->DBTikety.backupTo(dbIn(f + QStringLiteral("/Tikety")));
        }
        // The file keeps its place and name, so a check of names alone would take the backup for
        // complete.
        if (cut) {
            QFile file(dbIn(f + QStringLiteral("/Data")));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.resize(file.size() / 2));
        }
    }
    // A fixed day number; adding 1 gives the same time on the next day, so that a second backup
    // differs in time from the first.
    double now() const { return ztext::toDayNumber(QDateTime(QDate(2025, 3, 8), QTime(10, 15, 20))); }
};

}  // namespace

TEST_F(ZalohyTest, ABackupStoppedBetweenTheTwoDatabasesLeavesNothingBehind)
{
    const QString hotova = ZalohujDatabaze(db(), data->DBTikety, zalohy(), now());
    data->DBTikety.close();  // the second database cannot be copied
    try {
        ZalohujDatabaze(db(), data->DBTikety, zalohy(), now() + 1);
        ADD_FAILURE() << "backed up without the tickets";
    } catch (const zdb::DbError& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    // Looks at the folder itself, because an incomplete backup there would be missing from
    // UplneZalohy anyway.
    EXPECT_EQ(entriesOf(zalohy()), QStringList{QFileInfo(hotova).fileName()});
    EXPECT_FALSE(QFileInfo::exists(RozpracovaneZalohy(zalohy())));
    EXPECT_EQ(UplneZalohy(zalohy()), QStringList{QFileInfo(hotova).fileName()});
    // The tickets were closed above; they are opened again before the fixture's tear-down.
    data->Connect(tablesFolder(), ticketsFolder());
}

TEST_F(ZalohyTest, WhatAKilledBackupLeftIsNeverListedAndGoesAtTheNextStart)
{
    const QString hotova = ZalohujDatabaze(db(), data->DBTikety, zalohy(), now());
    // Killed after the data, before the tickets: its folder stands beside Zaloha.
    const QString zbytek = RozpracovaneZalohy(zalohy()) + QStringLiteral("/2025_03_08__11_00_00");
    partialBackup(zbytek, false);
    EXPECT_EQ(QFileInfo(RozpracovaneZalohy(zalohy())).absolutePath(), QFileInfo(zalohy()).absolutePath());
    // The leftover must be out of the list even before the clean-up has run.
    EXPECT_EQ(UplneZalohy(zalohy()), QStringList{QFileInfo(hotova).fileName()});
    UklidRozpracovanychZaloh(zalohy());
    EXPECT_FALSE(QFileInfo::exists(RozpracovaneZalohy(zalohy())));
    EXPECT_TRUE(UplnaZaloha(hotova));
    // The next backup is made in the same place again.
    const QString dalsi = ZalohujDatabaze(db(), data->DBTikety, zalohy(), now() + 1);
    EXPECT_TRUE(UplnaZaloha(dalsi));
}

TEST_F(ZalohyTest, TheRestoreListShowsCompleteBackupsOnly)
{
    const QString hotova = ZalohujDatabaze(db(), data->DBTikety, zalohy(), now());
    partialBackup(zalohy() + QStringLiteral("/jen_data"), false);
    partialBackup(zalohy() + QStringLiteral("/useknuta"), true, true);
    // Has both parts in full, so the hidden name is what keeps it off the list.
    partialBackup(zalohy() + QStringLiteral("/.skryta"), true);
    QDir().mkpath(zalohy() + QStringLiteral("/prazdna"));
    {
        QFile soubor(zalohy() + QStringLiteral("/soubor"));
        ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
        soubor.write("x");
    }
    // Leads to a complete backup and is still left out, because links do not count as backups.
    ASSERT_TRUE(QFile::link(hotova, zalohy() + QStringLiteral("/odkaz")));
    ASSERT_TRUE(QFile::link(folder() + QStringLiteral("/nikde"), zalohy() + QStringLiteral("/mrtvy_odkaz")));
    // A Data part that is a file, not a folder.
    QDir().mkpath(zalohy() + QStringLiteral("/spatna/Tikety"));
    data->DBTikety.backupTo(dbIn(zalohy() + QStringLiteral("/spatna/Tikety")));
    // A true copy of the database, so its place as a plain file named Data is the sole thing
    // wrong.
    QFile::copy(dbIn(hotova + QStringLiteral("/Data")), zalohy() + QStringLiteral("/spatna/Data"));

    EXPECT_EQ(UplneZalohy(zalohy()), QStringList{QFileInfo(hotova).fileName()});
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_EQ(UplneZalohy(folder() + QStringLiteral("/zadne")), QStringList());
}

TEST_F(ZalohyTest, ABackupsFolderThatIsAFileIsRefusedAndALinkKeepsTheWorkOnItsDisk)
{
    {
        QFile soubor(zalohy());
        ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
        soubor.write("nejsem slozka");
    }
    try {
        ZalohujDatabaze(db(), data->DBTikety, zalohy(), now());
        ADD_FAILURE() << "backed up into a file";
    } catch (const zdb::DbError& e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(zalohy()))) << e.message().toStdString();
    }
    EXPECT_EQ(readAll(zalohy()), QByteArray("nejsem slozka"));
    QFile::remove(zalohy());

    const QString jinde = folder() + QStringLiteral("/jinde/Z");
    QDir().mkpath(jinde);
    ASSERT_TRUE(QFile::link(jinde, zalohy()));
    // The link is resolved first, so the work folder stands beside jinde/Z and not beside the
    // link. Work and result then share a disk even if the link leads to another one.
    EXPECT_EQ(RozpracovaneZalohy(zalohy()), jinde + QStringLiteral(".rozpracovana"));
    const QString hotova = ZalohujDatabaze(db(), data->DBTikety, zalohy(), now());
    EXPECT_EQ(UplneZalohy(zalohy()), QStringList{QFileInfo(hotova).fileName()});
    EXPECT_EQ(entriesOf(jinde), QStringList{QFileInfo(hotova).fileName()});
    EXPECT_FALSE(QFileInfo::exists(RozpracovaneZalohy(zalohy())));
}
