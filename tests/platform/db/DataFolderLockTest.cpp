// One program per data folder: the lock is held while its object lives, refused to any other
// holder, and gone with a process that is killed; the file it leaves never blocks a start.
#include "platform/db/DataFolderLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using zdb::DataFolderLock;

namespace {
const char* const ChildFolderVariable = "ZONDAL_LOCK_CHILD_FOLDER";
}

TEST(DataFolderLockTest, HeldUntilReleasedAndRefusedToAnyOtherHolder)
{
    QTemporaryDir dir;
    DataFolderLock first;
    ASSERT_EQ(first.lock(dir.path()), DataFolderLock::Locked);
    EXPECT_TRUE(first.isLocked());
    EXPECT_EQ(first.filePath(), dir.filePath(QString::fromLatin1(DataFolderLock::FileName)));
    {
        DataFolderLock second;
        EXPECT_EQ(second.lock(dir.path()), DataFolderLock::HeldElsewhere);
        EXPECT_FALSE(second.isLocked());
    }
    first.unlock();
    DataFolderLock third;
    EXPECT_EQ(third.lock(dir.path()), DataFolderLock::Locked);
}

TEST(DataFolderLockTest, AFileLeftBehindDoesNotBlockAndAFolderThatCannotHoldItIsReported)
{
    QTemporaryDir dir;
    {
        QFile left(dir.filePath(QString::fromLatin1(DataFolderLock::FileName)));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("12345\n");
    }
    DataFolderLock lock;
    EXPECT_EQ(lock.lock(dir.path()), DataFolderLock::Locked);

    DataFolderLock nowhere;
    EXPECT_EQ(nowhere.lock(dir.filePath(QStringLiteral("chybi/slozka"))), DataFolderLock::Failed);
    EXPECT_FALSE(nowhere.errorString().isEmpty());
}

// Run by the next test as a process of its own: takes the lock and waits to be killed.
TEST(DataFolderLockTest, ChildHoldsTheLockUntilKilled)
{
    const QString folder = qEnvironmentVariable(ChildFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "only as the child process of LockOfAKilledProcessIsGone";
    DataFolderLock lock;
    ASSERT_EQ(lock.lock(folder), DataFolderLock::Locked);
    fputs("locked\n", stdout);
    fflush(stdout);
    QThread::sleep(60);
}

TEST(DataFolderLockTest, LockOfAKilledProcessIsGone)
{
    QTemporaryDir dir;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ChildFolderVariable), dir.path());
    // The child runs its one test whole, not the share of this process's shard.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DataFolderLockTest.ChildHoldsTheLockUntilKilled")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray out;
    while (!out.contains("locked") && child.state() == QProcess::Running && child.waitForReadyRead(30000))
        out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("locked")) << out.constData();

    DataFolderLock mine;
    EXPECT_EQ(mine.lock(dir.path()), DataFolderLock::HeldElsewhere);
    child.kill();  // no unlock, no clean-up: as in a crash
    child.waitForFinished();
    EXPECT_EQ(mine.lock(dir.path()), DataFolderLock::Locked);
    EXPECT_TRUE(QFileInfo::exists(mine.filePath()));
}
