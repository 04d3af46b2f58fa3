/*
 * Lists and unpacks archives by walking libarchive's entry headers in order with one shared loop,
 * which ends at the first error a callback returns. Listing only collects names; extraction checks
 * each entry's name, kind and declared size before writing it, then copies its data block by block
 * against a running total. The byte limit is fixed before the first entry, from the archive's size
 * and the free space. Files and subfolders are noted ahead of their creation, so that a failure
 * can be undone when the object holding the notes goes out of scope.
 */
#include "platform/archive/Archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <archive.h>
#include <archive_entry.h>
#include <memory>

namespace zarch {

namespace {

struct ReadCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteCloser {
    void operator()(archive* a) const { archive_write_free(a); }
};
using Reader = std::unique_ptr<archive, ReadCloser>;
using Writer = std::unique_ptr<archive, WriteCloser>;

// The text is copied into a QString, so the result outlives the handle it came from. An error
// number of 0 becomes -1, because Error::ok() tests for 0 and the failure would otherwise pass as
// success.
Error errorOf(archive* a, const QString& fallback)
{
    Error e;
    e.Kod = archive_errno(a) != 0 ? archive_errno(a) : -1;
    const char* text = archive_error_string(a);
    e.Text = text ? QString::fromUtf8(text) : fallback;
    return e;
}

Reader openReader(const QString& path, Error& error)
{
    Reader r(archive_read_new());
    archive_read_support_filter_all(r.get());
    archive_read_support_format_all(r.get());
    const QByteArray name = QFile::encodeName(path);
    if (archive_read_open_filename(r.get(), name.constData(), 64 * 1024) != ARCHIVE_OK) {
        error = errorOf(r.get(), QStringLiteral("cannot open the archive"));
        return nullptr;
    }
    return r;
}

// Falls back to the raw name in the local encoding when libarchive cannot give it as UTF-8. With
// neither, the result is empty, which safeName refuses at extraction but List still reports.
QString entryName(archive_entry* e)
{
    const char* utf8 = archive_entry_pathname_utf8(e);
    if (utf8)
        return QString::fromUtf8(utf8);
    const char* raw = archive_entry_pathname(e);
    return raw ? QString::fromLocal8Bit(raw) : QString();
}

// A name that stays inside the target: relative, no "..", backslashes read as separators.
bool safeName(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || (n.size() > 1 && n[1] == QLatin1Char(':')))
        return false;
    // Whole parts are compared: "a..b/c" passes, while "a/../b" is refused even though it would
    // end up inside the target.
    for (const QString& part : n.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return false;
    return true;
}

// Calls `f` on each entry's header until the end or the first error.
template <typename F>
Error forEachEntry(archive* r, F&& f)
{
    archive_entry* e = nullptr;
    for (;;) {
        const int rc = archive_read_next_header(r, &e);
        if (rc == ARCHIVE_EOF)
            return {};
        // The graver codes lie below ARCHIVE_WARN, so an entry read with a mere warning still goes
        // to the callback. The entry belongs to the reader, which reuses it for the next header; a
        // callback must not keep the pointer.
        if (rc < ARCHIVE_WARN)
            return errorOf(r, QStringLiteral("damaged archive"));
        if (Error error = f(e); !error.ok())
            return error;
    }
}

}  // namespace

qint64 ExtractionLimit(qint64 archiveBytes, qint64 freeBytes, Error::Limit* which)
{
    // A negative archive size counts as 0 and gives the minimum. Example: 50,000 bytes give
    // 5,000,000 by ratio, raised to 8,388,608; with 1,000,000 bytes free, the disk's share of
    // 900,000 is lower and wins.
    const qint64 byRatio = std::max(MinExtractionBytes, std::max<qint64>(0, archiveBytes) * ExtractionRatio);
    const bool byDisk = freeBytes >= 0 && freeBytes / 10 * 9 < byRatio;
    if (which)
        *which = byDisk ? Error::Limit::FreeSpace : Error::Limit::Ratio;
    return byDisk ? freeBytes / 10 * 9 : byRatio;
}

// Example: 1,234,567 free bytes give a limit of 123,456 * 9 = 1,111,104, which is turned back into
// 1,234,560 here.
qint64 FreeBytes(const Error& e)
{
    // The limit is nine tenths of the free space taken in whole tens of bytes.
    return e.Stop == Error::Limit::FreeSpace ? e.LimitBytes / 9 * 10 : 0;
}

// Names read before an error stay in `names`, so a failed listing can leave a partial list.
Error List(const QString& path, QStringList& names, const FileListed& onFile)
{
    names.clear();
    Error error;
    Reader r = openReader(path, error);
    if (!r)
        return error;
    return forEachEntry(r.get(), [&](archive_entry* e) {
        const QString name = entryName(e);
        names << name;
        if (onFile)
            onFile(name);
        archive_read_data_skip(r.get());
        return Error{};
    });
}

namespace {

// What one extraction wrote, removed again when it fails.
struct Written {
    explicit Written(const QString& r) : root(r) {}
    QString root;
    QStringList files;  // relative names, the one being written last
    QStringList dirs;   // folders it made, parents first
    // Starts as false, so that leaving early removes what was noted; only a successful run sets
    // it.
    bool keep = false;
    // Notes the folders an entry of this name needs that are missing yet.
    void folders(const QString& name, bool isDir)
    {
        // For the file "a/b/c.txt" this looks at "a" and "a/b"; for a folder entry the last part
        // counts too. It has to run before the entry is written, since folders made by the writer
        // would then look as if they had been there before.
        const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString path;
        for (qsizetype i = 0; i < parts.size() - (isDir ? 0 : 1); ++i) {
            path += (path.isEmpty() ? QString() : QStringLiteral("/")) + parts[i];
            if (!dirs.contains(path) && !QFileInfo(root + QLatin1Char('/') + path).exists())
                dirs << path;
        }
    }
    ~Written()
    {
        if (keep)
            return;
        // Files go first, then the folders from children to parents, because rmdir removes only
        // empty folders. A folder that holds anything else therefore stays.
        for (const QString& f : std::as_const(files))
            QFile::remove(root + QLatin1Char('/') + f);
        for (auto d = dirs.crbegin(); d != dirs.crend(); ++d)
            QDir(root).rmdir(*d);
    }
};

Error limitError(Error::Limit which, qint64 limit, const QString& name)
{
    Error e{-1, QStringLiteral("refused: more than %1 bytes in all (%2)").arg(limit).arg(name)};
    e.Stop = which;
    e.LimitBytes = limit;
    return e;
}

Error extractEntries(const QString& path, const QString& folder, QStringList* extracted, const FileListed& onFile,
                     const std::function<bool(const QString&)>& accept, qint64 maxBytes)
{
    if (extracted)
        extracted->clear();
    Error error;
    // The archive is opened here, and its size read below, before the current folder changes; a
    // relative `path` would otherwise be looked up in the target.
    Reader r = openReader(path, error);
    if (!r)
        return error;
    // The folder must exist before its disk can be asked for free space and before it can be
    // entered. It is not among the noted folders, so it stays after a failure.
    if (!QDir().mkpath(folder))
        return {-1, QStringLiteral("cannot create the folder %1").arg(folder)};
    // Absolute, so that the clean-up and the reported paths do not depend on the current folder.
    const QString root = QDir(folder).absolutePath();
    Error::Limit which = Error::Limit::None;
    const QStorageInfo disk(root);
    const qint64 limit = ExtractionLimit(QFileInfo(path).size(), disk.isValid() ? disk.bytesAvailable() : -1, &which);
    qint64 total = 0;
    // The writer refuses absolute names, so the entries are written relative to the target,
    // which is the current folder meanwhile (the program has one thread).
    struct ZpetDoSlozky {
        QString puvodni = QDir::currentPath();
        ~ZpetDoSlozky() { QDir::setCurrent(puvodni); }
    } zpet;
    if (!QDir::setCurrent(root))
        return {-1, QStringLiteral("cannot enter the folder %1").arg(folder)};
    Written written(root);
    Writer w(archive_write_disk_new());
    archive_write_disk_set_options(w.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS);
    archive_write_disk_set_standard_lookup(w.get());
    const Error result = forEachEntry(r.get(), [&](archive_entry* e) -> Error {
        QString name = entryName(e);
        // Checked before `accept` is asked, so an unsafe name ends the run even if the caller
        // would have skipped that entry.
        if (!safeName(name))
            return {-1, QStringLiteral("refused entry outside the folder: %1").arg(name)};
        if (archive_entry_filetype(e) == AE_IFLNK || archive_entry_hardlink(e))
            return {-1, QStringLiteral("refused link entry: %1").arg(name)};
        // A pipe, a device or a socket is no file to read: opening a pipe waits for ever, and a
        // device node would reach the hardware.
        if (archive_entry_filetype(e) != AE_IFREG && archive_entry_filetype(e) != AE_IFDIR)
            return {-1, QStringLiteral("refused entry that is neither a file nor a folder: %1").arg(name)};
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (accept && !accept(name)) {
            archive_read_data_skip(r.get());
            return {};
        }
        if (maxBytes >= 0 && archive_entry_size(e) > maxBytes)
            return {-1, QStringLiteral("refused entry larger than %1 bytes: %2").arg(maxBytes).arg(name)};
        // `total` never exceeds `limit` here, so the subtraction cannot go negative, and no sum
        // with a huge declared size can overflow. Example: with a limit of 8,388,608 and 8,000,000
        // written, an entry of 400,000 is refused, as only 388,608 are left.
        if (archive_entry_size(e) > limit - total)
            return limitError(which, limit, name);
        if (onFile)
            onFile(name);
        const bool isDir = archive_entry_filetype(e) == AE_IFDIR;
        written.folders(name, isDir);
        // Noted before the header is written, so that a file created but only partly filled is
        // removed too.
        if (!isDir)
            written.files << name;
        const QString target = root + QLatin1Char('/') + name;
        const QByteArray targetName = QFile::encodeName(name);
        // The entry gets the checked name, so the writer uses the very path that was examined.
        archive_entry_set_pathname(e, targetName.constData());
        if (archive_write_header(w.get(), e) < ARCHIVE_WARN)
            return errorOf(w.get(), QStringLiteral("cannot write %1").arg(name));
        if (archive_entry_size(e) > 0) {
            const void* buf = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            for (;;) {
                const int d = archive_read_data_block(r.get(), &buf, &size, &offset);
                if (d == ARCHIVE_EOF)
                    break;
                if (d < ARCHIVE_WARN)
                    return errorOf(r.get(), QStringLiteral("damaged data of %1").arg(name));
                // A header may understate the size; the data decides.
                if (maxBytes >= 0 && offset + static_cast<la_int64_t>(size) > maxBytes)
                    return {-1, QStringLiteral("refused entry larger than %1 bytes: %2").arg(maxBytes).arg(name)};
                // Counted before the write, so the block that crosses the limit does not reach the
                // disk.
                total += static_cast<qint64>(size);
                if (total > limit)
                    return limitError(which, limit, name);
                if (archive_write_data_block(w.get(), buf, size, offset) < ARCHIVE_WARN)
                    return errorOf(w.get(), QStringLiteral("cannot write %1").arg(name));
            }
        }
        if (archive_write_finish_entry(w.get()) < ARCHIVE_WARN)
            return errorOf(w.get(), QStringLiteral("cannot write %1").arg(name));
        // Folders are created but not reported; the reported paths are absolute.
        if (extracted && archive_entry_filetype(e) == AE_IFREG)
            *extracted << target;
        return {};
    });
    // The file being written is closed before it is removed.
    w.reset();
    written.keep = result.ok();
    // The files named in the list are removed when `written` goes out of scope, so the list must
    // not survive them.
    if (!result.ok() && extracted)
        extracted->clear();
    return result;
}

}  // namespace

// The empty `accept` takes every entry and -1 switches off the length check per entry; the limit
// in all still applies.
Error Extract(const QString& path, const QString& folder, QStringList* extracted, const FileListed& onFile)
{
    return extractEntries(path, folder, extracted, onFile, {}, -1);
}

Error ExtractSelected(const QString& path, const QString& folder, const std::function<bool(const QString&)>& accept,
                      qint64 maxBytes, QStringList* extracted)
{
    return extractEntries(path, folder, extracted, {}, accept, maxBytes);
}

}  // namespace zarch
