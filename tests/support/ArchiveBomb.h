#pragma once
// Archives that unpack to far more than they hold, built by the test: ZIP files whose entries
// are runs of zero bytes, deflated (a thousand to one).
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <archive.h>
#include <archive_entry.h>
#include <algorithm>

// Writes `path`: one deflated entry per name, of that many zero bytes. False when it cannot.
inline bool WriteZeroZip(const QString& path, const QList<QPair<QString, qint64>>& entries)
{
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_zip_set_compression_deflate(a);
    const QByteArray file = QFile::encodeName(path);
    bool ok = archive_write_open_filename(a, file.constData()) == ARCHIVE_OK;
    const QByteArray zeros(64 * 1024, '\0');
    for (const auto& [name, size] : entries) {
        if (!ok)
            break;
        archive_entry* e = archive_entry_new();
        const QByteArray n = name.toUtf8();
        archive_entry_set_pathname(e, n.constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, size);
        ok = archive_write_header(a, e) == ARCHIVE_OK;
        for (qint64 left = size; ok && left > 0; left -= zeros.size())
            ok = archive_write_data(a, zeros.constData(), size_t(std::min<qint64>(left, zeros.size()))) >= 0;
        archive_entry_free(e);
    }
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}
