#pragma once
// Writing RAR 4 archives whose files are stored uncompressed: the `.vsl` wrapper of a pack, and
// every archive a test needs. Marker, main header, one header and the raw bytes per file, end block.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>

namespace zarch {

struct RarEntry {
    QString name;        // path inside the archive, '/' or '\' separated
    QByteArray content;
    QDateTime modified = {};  // local time; an invalid one takes the clock's now
};

// CRC-32 (IEEE, as zlib computes it).
uint32_t Crc32(const QByteArray& data);

// The archive's bytes. Names are written as ASCII, or as UTF-8 with the Unicode flag.
QByteArray StoredRar(const QList<RarEntry>& files);
// Writes the archive to `path` (replacing it); false with `error` set when it cannot.
bool WriteStoredRar(const QString& path, const QList<RarEntry>& files, QString* error = nullptr);

}  // namespace zarch
