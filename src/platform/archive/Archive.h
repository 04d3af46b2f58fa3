#pragma once
// Reading packed archives (RAR, ZIP, 7z, tar) through libarchive: the names of their files and
// their extraction into a folder. Only files and folders are extracted, and nothing is ever
// written outside the target folder: absolute names, "..", links, pipes, devices and sockets
// are refused. No extraction writes more than its limit in all
// (ExtractionLimit), so that a small archive cannot fill the disk; an extraction that fails
// leaves none of the files it wrote.
#include <QString>
#include <QStringList>
#include <functional>

namespace zarch {

struct Error {
    int Kod = 0;       // libarchive's error number (or -1 when it gave none); 0 no error
    QString Text;
    // An extraction stopped at its limit: by the archive's size, or by the free space of the disk.
    enum class Limit { None, Ratio, FreeSpace } Stop = Limit::None;
    qint64 LimitBytes = 0;  // that limit
    bool ok() const { return Kod == 0; }
};

// The most an extraction writes in all: ExtractionRatio times the archive's size, at least
// MinExtractionBytes, and at most nine tenths of the free space (`freeBytes` < 0: unknown).
inline constexpr qint64 ExtractionRatio = 100;
inline constexpr qint64 MinExtractionBytes = qint64(8) << 20;
qint64 ExtractionLimit(qint64 archiveBytes, qint64 freeBytes, Error::Limit* which = nullptr);
// The free space that set the limit of an extraction stopped by it (to ten bytes); 0 for others.
qint64 FreeBytes(const Error& e);

// Called with each file's name as it is listed or extracted.
using FileListed = std::function<void(const QString& name)>;

// The names of the archive's entries, in archive order.
Error List(const QString& archive, QStringList& names, const FileListed& onFile = {});
// Extracts every entry below `folder` (created when missing); `extracted` gets the written paths.
Error Extract(const QString& archive, const QString& folder, QStringList* extracted = nullptr,
              const FileListed& onFile = {});

// Extracts only the entries whose name `accept` takes (others are skipped), each at most
// `maxBytes` long. An unsafe name or a longer entry is an error, and nothing more is written.
Error ExtractSelected(const QString& archive, const QString& folder, const std::function<bool(const QString&)>& accept,
                      qint64 maxBytes, QStringList* extracted = nullptr);

}  // namespace zarch
