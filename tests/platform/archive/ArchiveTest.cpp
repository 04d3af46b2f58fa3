// Listing and extracting archives through libarchive, with names that would leave the folder.
#include "platform/archive/Archive.h"
#include "RarBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(ArchiveTest, TheFormatNoteExampleIsByteExact)
{
    const QByteArray a = rartest::storedRar({{QStringLiteral("a.txt"), QByteArray("hello\n")}});
    ASSERT_EQ(a.size(), 70);
    EXPECT_EQ(a.mid(0x14, 2), QByteArray::fromHex("05E7"));  // the header CRC the note gives
}

TEST(ArchiveTest, StoredRarIsListedAndExtracted)
{
    QTemporaryDir dir;
    const QString rar = write(dir, QStringLiteral("pack.vsl"),
                              rartest::storedRar({{QStringLiteral("liga.vys"), QByteArray("data 1\n")},
                                                  {QStringLiteral("sub\\dva.txt"), QByteArray("dva")}}));
    QStringList names;
    ASSERT_TRUE(zarch::List(rar, names).ok());
    EXPECT_EQ(names.size(), 2);
    EXPECT_EQ(names[0], QStringLiteral("liga.vys"));

    QStringList extracted, listed;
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
    for (const char* name : {"../b.txt", "/tmp/zondal_absolute.txt", "a/../../c.txt"}) {
        SCOPED_TRACE(name);
        const QString rar = write(dir, QStringLiteral("zly.rar"),
                                  rartest::storedRar({{QString::fromLatin1(name), QByteArray("x")}}));
        const zarch::Error e = zarch::Extract(rar, dir.filePath(QStringLiteral("out")));
        EXPECT_FALSE(e.ok());
        EXPECT_FALSE(e.Text.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("b.txt"))));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/zondal_absolute.txt")));
}

TEST(ArchiveTest, ATextFileIsNoArchive)
{
    QTemporaryDir dir;
    const QString txt = write(dir, QStringLiteral("a.txt"), QByteArray("just text\n"));
    const zarch::Error e = zarch::Extract(txt, dir.filePath(QStringLiteral("out")));
    EXPECT_FALSE(e.ok());
    EXPECT_NE(e.Kod, 0);
    QStringList names;
    EXPECT_FALSE(zarch::List(txt, names).ok());
}
