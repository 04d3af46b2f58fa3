// Listing and extracting archives through libarchive, with names that would leave the folder.
#include "platform/archive/Archive.h"
#include "platform/archive/RarStore.h"
#include "support/ArchiveBomb.h"
#include "support/TarArchive.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds small RAR, tar and zip archives in a temporary folder, lists and extracts them through
// zarch, and compares names, contents and errors with what went in. The helper below puts bytes on
// disk and hands back the path for the archive call; its counterpart reads an extracted file back.
// Refused archives are judged twice, by the returned error and by what is left in the target
// folder. The last test needs no archive: it checks the size limit as plain arithmetic.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    // The destructor closes the file at the return, so the bytes are on disk before the path is
    // used. Folders are not created here: a name such as out/before.txt needs its folder first.
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// A file that cannot be opened gives "<missing>" instead of an empty array, so an absent file
// cannot pass for an extracted empty one.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(ArchiveTest, TheFormatNoteExampleIsByteExact)
{
    // The even second matters, as DOS times count in steps of two. 03:04:06 packs to 3*2048 + 4*32
    // + 3 = 0x1883 and 2024-01-02 to 44*512 + 1*32 + 2 = 0x5822, which stand low byte first as
    // 83182258 in the expected bytes.
    const QDateTime at(QDate(2024, 1, 2), QTime(3, 4, 6));
    const QByteArray a = zarch::StoredRar({{QStringLiteral("a.txt"), QByteArray("hello\n"), at}});
    // Lengths are little-endian too: the header size 2500 is 32 fixed bytes plus 5 for "a.txt", 37
    // or 0x25, and 06000000 appears twice because stored data has equal packed and unpacked sizes.
    EXPECT_EQ(a.toHex(), QByteArray("526172211a0700" "cf907300000d00000000000000" "05e77400802500"
                                    "0600000006000000" "00" "20303a36" "83182258" "14" "30" "0500"
                                    "20000000612e747874"
                                    "68656c6c6f0a" "c43d7b00400700"));
    // The same checksum stands in the header above as 20303a36, low byte first.
    EXPECT_EQ(zarch::Crc32("hello\n"), 0x363A3020u);
    // It reads back through the archive layer.
    QTemporaryDir dir;
    const QString rar = write(dir, QStringLiteral("a.rar"), a);
    QStringList names;
    // Nothing has made the folder "out" yet, so extraction has to create it.
    ASSERT_TRUE(zarch::Extract(rar, dir.filePath(QStringLiteral("out")), &names).ok());
    EXPECT_EQ(read(dir.filePath(QStringLiteral("out/a.txt"))), QByteArray("hello\n"));
}

TEST(ArchiveTest, NonAsciiNamesAndEmptyFilesReadBack)
{
    QTemporaryDir dir;
    // Neither ž nor ů exists in Latin-1, so a name cut down to one byte per character would not
    // read back. The .vsl suffix shows that a RAR is accepted under another extension.
    const QString rar = write(dir, QStringLiteral("b.vsl"),
                              zarch::StoredRar({{QStringLiteral("Liga mužů.vys"), QByteArray("x")},
                                                {QStringLiteral("prazdny.db"), QByteArray()}}));
    QStringList names;
    ASSERT_TRUE(zarch::List(rar, names).ok());
    EXPECT_EQ(names, (QStringList{QStringLiteral("Liga mužů.vys"), QStringLiteral("prazdny.db")}));
    ASSERT_TRUE(zarch::Extract(rar, dir.filePath(QStringLiteral("out"))).ok());
    // Passes only if the empty file was really created, since a missing one would read as
    // "<missing>".
    EXPECT_EQ(read(dir.filePath(QStringLiteral("out/prazdny.db"))), QByteArray());
}

TEST(ArchiveTest, StoredRarIsListedAndExtracted)
{
    QTemporaryDir dir;
    // The second name uses a backslash as separator. It must come out as a folder and a file, and
    // be reported as sub/dva.txt.
    const QString rar = write(dir, QStringLiteral("pack.vsl"),
                              zarch::StoredRar({{QStringLiteral("liga.vys"), QByteArray("data 1\n")},
                                                  {QStringLiteral("sub\\dva.txt"), QByteArray("dva")}}));
    QStringList names;
    ASSERT_TRUE(zarch::List(rar, names).ok());
    EXPECT_EQ(names.size(), 2);
    EXPECT_EQ(names[0], QStringLiteral("liga.vys"));

    QStringList extracted, listed;
    // The list and the callback are separate reports of the same run: the callback gets the names
    // one at a time, in archive order.
    const zarch::Error e = zarch::Extract(rar, dir.filePath(QStringLiteral("out")), &extracted,
                                          [&](const QString& n) { listed << n; });
    ASSERT_TRUE(e.ok()) << e.Text.toStdString();
    EXPECT_EQ(read(dir.filePath(QStringLiteral("out/liga.vys"))), QByteArray("data 1\n"));
    EXPECT_EQ(read(dir.filePath(QStringLiteral("out/sub/dva.txt"))), QByteArray("dva"));
    EXPECT_EQ(listed, (QStringList{"liga.vys", "sub/dva.txt"}));
    EXPECT_EQ(extracted.size(), 2);
}

TEST(ArchiveTest, NamesOutsideTheFolderAreRefusedAndNothingIsWrittenThere)
{
    QTemporaryDir dir;
    // Three ways out of the folder: a step up, an absolute path, and a path that first goes down.
    // The last one, a/../../c.txt, comes to ../c.txt once a/.. cancels out, so looking at the
    // start of the name is not enough.
    for (const char* name : {"../b.txt", "/tmp/zondal_absolute.txt", "a/../../c.txt"}) {
        SCOPED_TRACE(name);
        const QString rar = write(dir, QStringLiteral("zly.rar"),
                                  zarch::StoredRar({{QString::fromLatin1(name), QByteArray("x")}}));
        const zarch::Error e = zarch::Extract(rar, dir.filePath(QStringLiteral("out")));
        EXPECT_FALSE(e.ok());
        EXPECT_FALSE(e.Text.isEmpty());
    }
    // From "out", the name ../b.txt would land right here, beside the archive.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("b.txt"))));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/zondal_absolute.txt")));
}

TEST(ArchiveTest, ATextFileIsNoArchive)
{
    QTemporaryDir dir;
    const QString txt = write(dir, QStringLiteral("a.txt"), QByteArray("just text\n"));
    const zarch::Error e = zarch::Extract(txt, dir.filePath(QStringLiteral("out")));
    EXPECT_FALSE(e.ok());
    // The failure carries a nonzero code besides its text, and listing has to fail as well as
    // extracting.
    EXPECT_NE(e.Kod, 0);
    QStringList names;
    EXPECT_FALSE(zarch::List(txt, names).ok());
}

// Only files and folders come out of an archive: a pipe named like a pack would make its reader
// wait for ever, a device node would reach the hardware. Either refuses the archive whole, in
// every way of extracting it, and leaves nothing of it.
TEST(ArchiveTest, PipesAndDevicesAreRefusedAndNothingIsLeft)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    const struct {
        const char* what;
        unsigned type;
    } cases[] = {{"pipe", AE_IFIFO}, {"character device", AE_IFCHR}, {"block device", AE_IFBLK}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString tar = dir.filePath(QStringLiteral("liga.vsl"));
        // The special entry stands last, behind a folder and a file that an extraction in archive
        // order would have reached first. An empty folder afterwards therefore covers those two as
        // well.
        ASSERT_TRUE(WriteTar(tar, {{QStringLiteral("sub"), AE_IFDIR, {}},
                                   {QStringLiteral("sub/a.txt"), AE_IFREG, "a"},
                                   {QStringLiteral("liga.vys"), c.type, {}}}));
        QStringList names;
        // Listing still works and names the three entries; the refusal belongs to extraction.
        ASSERT_TRUE(zarch::List(tar, names).ok());
        ASSERT_EQ(names.size(), 3);
        // The third way selects by suffix and so picks the pipe or device alone, the second takes
        // everything with a limit of 1000 bytes per entry. Both must refuse like the plain call.
        const std::function<zarch::Error()> ways[] = {
            [&] { return zarch::Extract(tar, out); },
            [&] { return zarch::ExtractSelected(tar, out, {}, 1000); },
            [&] { return zarch::ExtractSelected(tar, out, [](const QString& n) { return n.endsWith(QLatin1String(".vys")); }, -1); },
        };
        for (const auto& way : ways) {
            const zarch::Error e = way();
            EXPECT_FALSE(e.ok());
            EXPECT_TRUE(e.Text.contains(QStringLiteral("liga.vys"))) << e.Text.toStdString();
            // QDir::System is needed here: without it Qt leaves pipes and device files out of the
            // listing, and a leftover would go unseen.
            EXPECT_TRUE(QDir(out).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty());
        }
    }
    // Files and folders alone come out.
    const QString tar = dir.filePath(QStringLiteral("dobry.tar"));
    ASSERT_TRUE(WriteTar(tar, {{QStringLiteral("sub"), AE_IFDIR, {}}, {QStringLiteral("sub/a.txt"), AE_IFREG, "a"}}));
    ASSERT_TRUE(zarch::Extract(tar, out).ok());
    EXPECT_EQ(read(out + QStringLiteral("/sub/a.txt")), QByteArray("a"));
}

// A small archive that unpacks to far more than it holds stops at the limit, also when each
// entry is below its own limit, and what it had written by then is gone again, folders too.
TEST(ArchiveTest, ExtractionStopsAtItsLimitAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString bomb = dir.filePath(QStringLiteral("bomb.vsl"));
    const qint64 mb = 1 << 20;
    // Unpacked, the whole comes to 9 MB and 1000 bytes, the sub/ entries alone to 6 MB. The cases
    // below hold while MinExtractionBytes lies between these two sums.
    ASSERT_TRUE(WriteZeroZip(bomb, {{QStringLiteral("a.txt"), 1000},
                                    {QStringLiteral("sub/b.dat"), 3 * mb},
                                    {QStringLiteral("sub/c.dat"), 3 * mb},
                                    {QStringLiteral("d.vys"), 3 * mb}}));
    // The archive has to be tiny against its contents, so that the limit comes from the fixed
    // minimum and not from a multiple of the archive's size.
    ASSERT_LT(QFileInfo(bomb).size(), 100 * 1024);
    const QString out = dir.filePath(QStringLiteral("out"));
    // The folder and a file in it exist beforehand, to show that the cleanup takes away what the
    // extraction made and nothing else.
    ASSERT_TRUE(QDir().mkpath(out));
    write(dir, QStringLiteral("out/before.txt"), "stays");
    const struct {
        const char* what;
        std::function<zarch::Error(QStringList*)> extract;
    } cases[] = {
        {"whole", [&](QStringList* x) { return zarch::Extract(bomb, out, x); }},
        {"each entry under its own limit",
         [&](QStringList* x) { return zarch::ExtractSelected(bomb, out, {}, 4 * mb, x); }},
        {"selected", [&](QStringList* x) {
             return zarch::ExtractSelected(bomb, out, [](const QString& n) { return n.startsWith(QLatin1String("sub/")); },
                                           -1, x);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A leftover entry proves that the list is reset by the call: it must be empty after a
        // failure and hold exactly two names after a success.
        QStringList extracted{QStringLiteral("stale")};
        const zarch::Error e = c.extract(&extracted);
        // Compared as a QByteArray because == on two char pointers would compare addresses, not
        // text.
        const bool selected = QByteArray(c.what) == "selected";
        if (selected) {
            // 6 MB of the two chosen entries stay within the limit.
            EXPECT_TRUE(e.ok()) << e.Text.toStdString();
            EXPECT_EQ(extracted.size(), 2);
            // Files go first, as rmdir removes only an empty folder. This brings the target back
            // to before.txt alone.
            QFile::remove(out + QStringLiteral("/sub/b.dat"));
            QFile::remove(out + QStringLiteral("/sub/c.dat"));
            QDir(out).rmdir(QStringLiteral("sub"));
            continue;
        }
        EXPECT_FALSE(e.ok());
        EXPECT_EQ(e.Stop, zarch::Error::Limit::Ratio);
        EXPECT_EQ(e.LimitBytes, zarch::MinExtractionBytes);
        EXPECT_TRUE(extracted.isEmpty());
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("before.txt")});
    }
    EXPECT_EQ(read(out + QStringLiteral("/before.txt")), QByteArray("stays"));
}

TEST(ArchiveTest, TheLimitFollowsTheArchiveAndTheFreeSpace)
{
    const qint64 mb = 1 << 20;
    const struct {
        // A free space of -1 leaves the disk out of the reckoning, while 0 is a full disk and
        // gives a limit of 0. An archive of 1 MB may unpack to 100 MB, but with 50 MB free it
        // stops at 45 MB; 10 KB times 100 is below the minimum, so the minimum holds.
        qint64 archive, free, limit;
        zarch::Error::Limit which;
    } cases[] = {
        {0, -1, zarch::MinExtractionBytes, zarch::Error::Limit::Ratio},
        {10 * 1024, 1000 * mb, zarch::MinExtractionBytes, zarch::Error::Limit::Ratio},
        {mb, -1, 100 * mb, zarch::Error::Limit::Ratio},
        {mb, 1000 * mb, 100 * mb, zarch::Error::Limit::Ratio},
        {mb, 50 * mb, 45 * mb, zarch::Error::Limit::FreeSpace},
        {0, 0, 0, zarch::Error::Limit::FreeSpace},
    };
    for (const auto& c : cases) {
        // None is not expected in any row, so a call that forgot to set the reason would be
        // noticed.
        zarch::Error::Limit which = zarch::Error::Limit::None;
        EXPECT_EQ(zarch::ExtractionLimit(c.archive, c.free, &which), c.limit) << c.archive << " " << c.free;
        EXPECT_EQ(which, c.which) << c.archive << " " << c.free;
    }
}
