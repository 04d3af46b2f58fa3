// The unpack filter file: Windows-1250 lines "sport / name", kept sorted and unique.
#include "domain/exchange/FiltrRozp.h"

#include "platform/text/Text.h"
#include "store/Session.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a session of its own whose data folder is a fresh temporary one, so no filter
// file exists at the start. QTemporaryDir removes the folder with the fixture.
class FiltrRozpTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Session ses;
    Session& session() { return ses; }
    void SetUp() override { ses.Folders.Data = dir.path(); }
};

}  // namespace

TEST_F(FiltrRozpTest, AddingKeepsTheFileSortedUniqueAndInWindows1250)
{
    EXPECT_FALSE(UnpackFilterExists(session()));
    EXPECT_TRUE(ReadUnpackFilter(session()).isEmpty());
    ASSERT_TRUE(AddToUnpackFilter(session(), QStringLiteral("Hokej"), QStringLiteral("Extraliga")));
    ASSERT_TRUE(AddToUnpackFilter(session(), QStringLiteral("Fotbal"), QStringLiteral("Česká liga")));
    // The same entry in another case, accented letter included, counts as success but adds no
    // line, and the first spelling stays.
    ASSERT_TRUE(AddToUnpackFilter(session(), QStringLiteral("fotbal"), QStringLiteral("česká liga")));
    EXPECT_EQ(ReadUnpackFilter(session()), (QStringList{QStringLiteral("Fotbal / Česká liga"), QStringLiteral("Hokej / Extraliga")}));
    EXPECT_TRUE(UnpackFilterHas(session(), QStringLiteral("HOKEJ"), QStringLiteral("extraliga")));
    QFile f(UnpackFilterPath(session()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw bytes are compared because reading through ReadUnpackFilter would hide the encoding,
    // the CRLF ends and the final line break.
    EXPECT_EQ(f.readAll(), ztext::toCp1250(QStringLiteral("Fotbal / Česká liga\r\nHokej / Extraliga\r\n")));
}

TEST_F(FiltrRozpTest, ExistingFileOfAnotherCaseAndUtf8IsRead)
{
    QFile f(dir.path() + QStringLiteral("/filtrrozpakovani.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Reading drops the blank line, accepts bare LF and keeps the file's order: Tenis stays before
    // Fotbal, unsorted.
    f.write(QStringLiteral("Tenis / Řím\n\nFotbal / Liga\n").toUtf8());
    f.close();
    EXPECT_TRUE(UnpackFilterExists(session()));
    EXPECT_EQ(ReadUnpackFilter(session()), (QStringList{QStringLiteral("Tenis / Řím"), QStringLiteral("Fotbal / Liga")}));
    TFiltrRozpRadek r;
    // Blanks around both parts go, while quotes inside the name stay. A line without the slash is
    // refused.
    ASSERT_TRUE(ParseUnpackFilterLine(QStringLiteral("  Fotbal  /  Liga \"A\" "), r));
    EXPECT_EQ(r.Sport, QStringLiteral("Fotbal"));
    EXPECT_EQ(r.Nazev, QStringLiteral("Liga \"A\""));
    EXPECT_FALSE(ParseUnpackFilterLine(QStringLiteral("Fotbal-Liga"), r));
}
