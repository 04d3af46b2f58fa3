#include "platform/db/DataFolderLock.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zdb {

DataFolderLock::~DataFolderLock() { unlock(); }

DataFolderLock::State DataFolderLock::lock(const QString& folder)
{
    unlock();
    error_.clear();
    path_ = QDir(folder).filePath(QString::fromLatin1(FileName));
    // Close-on-exec: a program this one starts must not keep the folder locked after it ends.
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return Failed;
    }
    // flock belongs to the open file, not to the process: a second lock object of this process
    // is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK)
            return HeldElsewhere;
        error_ = QString::fromLocal8Bit(std::strerror(e));
        return Failed;
    }
    fd_ = fd;
    return Locked;
}

void DataFolderLock::unlock()
{
    if (fd_ < 0)
        return;
    // The file stays: removing it could race with another instance that just opened it.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace zdb
