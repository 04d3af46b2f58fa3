/*
 * Checks how path pieces are joined and how a file is found when its name is known only up to
 * upper and lower case. Both functions accept backslashes and answer with forward slashes, so
 * names written the Windows way work. The lookup tests create real files in a QTemporaryDir, which
 * deletes them when the test ends.
 */
#include "platform/text/Text.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>


using namespace ztext;

namespace {

// Creates an empty file; the QFile destructor closes it. A failed ASSERT_TRUE returns from this
// helper only, so the calling test still runs on.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

TEST(JoinPath, Table)
{
    struct Case { const char* folder; const char* name; const char* joined; };
    // Exactly one separator ends up between the pieces, and an empty piece adds none.
    const Case cases[] = {
        {"a", "b", "a/b"},
        {"a/", "b", "a/b"},
        {"a", "/b", "a/b"},
        {"a//", "b/c", "a/b/c"},
        {"C:\\Zondal\\", "Konfig\\Zondal9.INI", "C:/Zondal/Konfig/Zondal9.INI"},
        {"", "b", "b"},
        {"a", "", "a"},
        {"/", "b", "/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
        EXPECT_EQ(joinPath(QString::fromUtf8(c.folder), QString::fromUtf8(c.name)), QString::fromUtf8(c.joined));
    }
}

TEST(FindFileCaseInsensitive, FindsEntriesWhateverTheirCase)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString root = tmp.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Konfig")));
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("DATA/Tikety")));
    touch(root + QStringLiteral("/Konfig/Zondal9.INI"));
    touch(root + QStringLiteral("/DATA/Tikety/SPORTY.DB"));
    touch(root + QStringLiteral("/Přehled.txt"));

    struct Case { const char* name; const char* found; };   // found relative to root, "" = none
    // The folders on the way are matched without regard to case too, not just the last part.
    const Case cases[] = {
        {"Konfig\\Zondal9.INI", "Konfig/Zondal9.INI"},
        {"konfig/zondal9.ini", "Konfig/Zondal9.INI"},
        {"KONFIG\\ZONDAL9.ini", "Konfig/Zondal9.INI"},
        {"data\\tikety\\sporty.db", "DATA/Tikety/SPORTY.DB"},
        {"Data//TIKETY/Sporty.DB", "DATA/Tikety/SPORTY.DB"},
        {"PŘEHLED.TXT", "Přehled.txt"},
        {"konfig", "Konfig"},                   // folders are entries too
        {"missing.txt", ""},
        {"Konfig/missing.ini", ""},
        {"nothere/Zondal9.INI", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString expected = *c.found ? root + QLatin1Char('/') + QString::fromUtf8(c.found) : QString();
        EXPECT_EQ(findFileCaseInsensitive(root, QString::fromUtf8(c.name)), expected);
        // A trailing separator on the folder changes nothing.
        EXPECT_EQ(findFileCaseInsensitive(root + QLatin1Char('/'), QString::fromUtf8(c.name)), expected);
    }
}

TEST(FindFileCaseInsensitive, PrefersTheExactName)
{
    // The three names differ only in case, so this test needs a file system that tells case apart;
    // on another one they would be a single file.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString root = tmp.path();
    touch(root + QStringLiteral("/zapasy.db"));
    touch(root + QStringLiteral("/Zapasy.DB"));
    touch(root + QStringLiteral("/ZAPASY.DB"));

    EXPECT_EQ(findFileCaseInsensitive(root, QStringLiteral("zapasy.db")), root + QStringLiteral("/zapasy.db"));
    EXPECT_EQ(findFileCaseInsensitive(root, QStringLiteral("Zapasy.DB")), root + QStringLiteral("/Zapasy.DB"));
    EXPECT_EQ(findFileCaseInsensitive(root, QStringLiteral("ZAPASY.DB")), root + QStringLiteral("/ZAPASY.DB"));
    // No exact match: one of the variants, the same every time.
    const QString any = findFileCaseInsensitive(root, QStringLiteral("zapasy.DB"));
    EXPECT_TRUE(QFile::exists(any));
    // Which variant wins is left open, so the name is compared in lower case.
    EXPECT_EQ(any.section(QLatin1Char('/'), -1).toLower(), QStringLiteral("zapasy.db"));
    EXPECT_EQ(findFileCaseInsensitive(root, QStringLiteral("zapasy.DB")), any);
}
