#pragma once
// Tar archives built by the test with entries of any kind: files, folders, pipes, devices, as
// `tar` would store them from a disk.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <archive.h>
#include <archive_entry.h>

struct TarEntry {
    QString name;
    unsigned type = AE_IFREG;  // AE_IFREG, AE_IFDIR, AE_IFIFO, AE_IFCHR, AE_IFBLK...
    QByteArray content;        // of a file
};

// Writes `path` (POSIX tar). False when it cannot.
inline bool WriteTar(const QString& path, const QList<TarEntry>& entries)
{
    archive* a = archive_write_new();
    archive_write_set_format_pax_restricted(a);
    const QByteArray file = QFile::encodeName(path);
    bool ok = archive_write_open_filename(a, file.constData()) == ARCHIVE_OK;
    for (const TarEntry& t : entries) {
        if (!ok)
            break;
        archive_entry* e = archive_entry_new();
        const QByteArray n = t.name.toUtf8();
        archive_entry_set_pathname(e, n.constData());
        archive_entry_set_filetype(e, t.type);
        archive_entry_set_perm(e, t.type == AE_IFDIR ? 0755 : 0644);
        if (t.type == AE_IFCHR || t.type == AE_IFBLK)
            archive_entry_set_rdev(e, t.type == AE_IFCHR ? 0x0103 : 0);  // /dev/null's numbers
        archive_entry_set_size(e, t.type == AE_IFREG ? t.content.size() : 0);
        ok = archive_write_header(a, e) == ARCHIVE_OK;
        if (ok && t.type == AE_IFREG && !t.content.isEmpty())
            ok = archive_write_data(a, t.content.constData(), size_t(t.content.size())) == t.content.size();
        archive_entry_free(e);
    }
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}
