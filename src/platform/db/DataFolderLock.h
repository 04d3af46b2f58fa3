#pragma once
// One program instance per data folder: a lock on a file in the folder, held while the object
// lives. The operating system drops the lock when the process ends in any way, so a file left
// by a crashed instance never blocks a start.
#include <QString>

namespace zdb {

class DataFolderLock {
public:
    static constexpr const char* FileName = "zondal.lock";
    enum State { Unlocked, Locked, HeldElsewhere, Failed };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of `folder` without waiting: Locked, HeldElsewhere (another process or
    // another lock object holds it) or Failed (the file cannot be made; errorString() says why).
    State lock(const QString& folder);
    void unlock();
    bool isLocked() const { return fd_ >= 0; }
    QString filePath() const { return path_; }
    QString errorString() const { return error_; }

private:
    int fd_ = -1;
    QString path_;
    QString error_;
};

}  // namespace zdb
