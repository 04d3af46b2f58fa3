// Lookups and helpers that need no database: match format, seeds, season titles, part-score
// checks, names.txt translation, waiting and the file helpers.
#include "store/Lookups.h"
#include "store/TableUtils.h"
#include "store/Session.h"
#include "store/Nastaveni.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE in a helper leaves the helper and not the calling test, so a failed open is reported
// while the test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace

// The cases build the value as 4 times the parts plus 32 times the minutes, with the two lowest
// bits left for other use. 658 is 2 + 16 + 640: dividing by 32 gives 20 minutes, and the remainder
// 18 divided by 4 gives 4 parts. For 300 minutes the byte keeps 300 - 256 = 44. The smallest value
// that decodes is 4, which means one part of 0 minutes.
TEST(MatchFormat, DecodesPartsAndMinutesAndKeepsThemForSmallValues)
{
    struct Case { int jeKval; bool ok; int parts; int minutes; };
    // Applied in order: a value below 4 keeps what the previous one set.
    const Case cases[] = {
        {2 + 4 * 4 + 32 * 20, true, 4, 20},  // 658
        {3, false, 4, 20},
        {0, false, 4, 20},
        {4 * 2 + 32 * 45, true, 2, 45},
        {4 * 3 + 32 * 300, true, 3, 300 & 0xFF},  // the minutes are kept in one byte
        {4, true, 1, 0},
    };
    // The decoded numbers live in the session and carry over from case to case, so reordering the
    // table changes what the rows for 3 and 0 must expect.
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeMatchFormat(Ses(), c.jeKval), c.ok) << c.jeKval;
        EXPECT_EQ(Ses().CurrentPartCount, c.parts) << c.jeKval;
        EXPECT_EQ(Ses().CurrentPartMinutes, c.minutes) << c.jeKval;
    }
}

// Just 900, 901 and 902 turn into letters. The neighbour 903 and also 0 come back as plain digits,
// so an unknown special code is shown as its number.
TEST(SeedTexts, SpecialEntriesAndNumbers)
{
    const std::pair<int, const char*> cases[] = {
        {900, "Q"}, {901, "WC"}, {902, "LL"}, {1, "1"}, {32, "32"}, {0, "0"}, {903, "903"}};
    for (const auto& [v, text] : cases)
        EXPECT_EQ(SeedText(v), QString::fromUtf8(text)) << v;
}

TEST(SeasonTitles, YearPrefixAndTwoYearSeasons)
{
    // The flag for two-year seasons adds the following year, so 2009 becomes 2009/2010. In the
    // third case the last argument is not empty: it goes in front of the name and the years are
    // dropped, although the flag is set.
    EXPECT_EQ(SeasonTitle(Ses(), true, 0, 2009, QStringLiteral("Liga"), QString()), QStringLiteral("Liga 2009/2010"));
    EXPECT_EQ(SeasonTitle(Ses(), false, 0, 2009, QStringLiteral("Liga"), QString()), QStringLiteral("Liga 2009"));
    EXPECT_EQ(SeasonTitle(Ses(), true, 0, 2009, QStringLiteral("Liga"), QStringLiteral("Grand Prix")),
              QStringLiteral("Grand Prix - Liga"));
}

// The cut is at the first sign, so "a@b@c" keeps its second one. Text without a sign comes back
// whole, with the word "Soutez" as the exception that gives an empty result.
TEST(TextAfterAt, TakesThePartAfterTheFirstAtSign)
{
    const std::pair<const char*, const char*> cases[] = {
        {"abc@def", "def"}, {"a@b@c", "b@c"}, {"abc", "abc"}, {"", ""}, {"Soutez", ""},
        {"@x", "x"},        {"x@", ""},        {"abc", "abc"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TextAfterAt(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(PartScoreCheck, SumsPartsAndRejectsImpossibleSums)
{
    // Lays the parts out as CheckPartScores reads them: home scores from slot 0 and away scores
    // from slot 12. Two parts fill slots 0, 1, 12 and 13, and there is room for twelve.
    auto slotsOf = [](std::initializer_list<std::pair<int, int>> parts) {
        std::array<int, 24> s;
        // Unused slots hold -1 because 0 is a real score and would count as a played part.
        s.fill(-1);
        int i = 0;
        for (const auto& [h, a] : parts) {
            s[i] = h;
            s[12 + i] = a;
            ++i;
        }
        return s;
    };
    struct Case { int home, away; std::array<int, 24> s; bool ok; int hs, as; };
    const Case cases[] = {
        {2, 1, slotsOf({{1, 0}, {1, 1}}), true, 2, 1},
        {2, 1, slotsOf({{2, 0}, {1, 1}}), false, -1, -1},   // 3 home goals in parts, 2 in the match
        {3, 3, slotsOf({{1, 1}}), false, -1, -1},           // one part is not enough
        {3, 3, slotsOf({{1, 1}, {-1, 2}, {1, 0}}), true, 2, 1},  // a half-known part is skipped
        {9, 9, slotsOf({{1, 1}, {1, 1}, {1, 1}, {1, 1}}), true, 4, 4},
    };
    // A sum may stay below the match score but not go above it: four parts of 1:1 pass as 4:4 in a
    // 9:9 match, while 2 + 1 home goals fail against 2. At least two fully known parts are needed.
    // In the fourth case the part with -1 is left out, so 1:1 and 1:0 give 2:1.
    for (const Case& c : cases) {
        int raw[24];
        std::copy(c.s.begin(), c.s.end(), raw);
        // The sums start at 0, so the -1 expected on a refusal shows that the function sets them
        // itself.
        int hs = 0, as = 0;
        EXPECT_EQ(CheckPartScores(c.home, c.away, raw, hs, as), c.ok);
        EXPECT_EQ(hs, c.hs);
        EXPECT_EQ(as, c.as);
    }
}

// "Stolní tenis" has the word later in the name and in lower case, and "Tennis" differs from the
// fourth letter on, so neither counts.
TEST(TennisNames, OnlyTheCzechWordCounts)
{
    EXPECT_TRUE(IsTennisName(QStringLiteral("Tenis - dvouhra")));
    EXPECT_FALSE(IsTennisName(QStringLiteral("Tennis")));
    EXPECT_FALSE(IsTennisName(QStringLiteral("Stolní tenis")));
}

// ---- names.txt -----------------------------------------------------------------------------

class NamesFileTest : public ::testing::Test {
protected:
    // Ses() is shared by all tests in the process, so the pack folder and the whole Choice record
    // are kept here and put back in TearDown. Pointing Folders.Pack at the temporary folder makes
    // the translation read the names.txt written by names().
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedPack = Ses().Folders.Pack;
        Ses().Folders.Pack = dir.path();
        saved = Ses().Choice;
    }
    void TearDown() override
    {
        Ses().Folders.Pack = savedPack;
        Ses().Choice = saved;
    }
    void names(const QString& text) { writeFile(dir.path() + QStringLiteral("/names.txt"), text.toUtf8()); }

    QTemporaryDir dir;
    QString savedPack;
    TChoice saved;
};

// A block starts with "#" and a prefix, goes on with pairs of a country line and a replacement
// line, and ends at "-". The prefix is replaced and the rest kept: "Alfa B" loses "Alfa", gains
// "Alfa Beta" and keeps " B". With no country set, the CZ pair does not apply and the name stays
// as it was.
TEST_F(NamesFileTest, PrefixBlockTranslatesTheBeginningForTheCountry)
{
    names(QStringLiteral("#Alfa\nCZ\nAlfa Beta\n-\n"));
    Ses().Choice.TStat = QStringLiteral("CZ");
    EXPECT_EQ(TranslateNameFromFile(Ses(), QStringLiteral("Alfa B")), QStringLiteral("Alfa Beta B"));
    EXPECT_EQ(TranslateNameFromFile(Ses(), QStringLiteral("Alfa")), QStringLiteral("Alfa Beta"));
    EXPECT_EQ(TranslateNameFromFile(Ses(), QStringLiteral("Gama")), QStringLiteral("Gama"));
    Ses().Choice.TStat.clear();
    EXPECT_EQ(TranslateNameFromFile(Ses(), QStringLiteral("Alfa B")), QStringLiteral("Alfa B"));
}

TEST_F(NamesFileTest, OnlyTheFirstNamingBlockCountsAndSkippedBlocksEndAtTheirDash)
{
    names(QStringLiteral("ignored line\n"
                         "#Beta\nCZ\n#Alfa\n-\n"          // a skipped block: its "#" lines are text
                         "#Al\nSK\nAl Slovak\n-\n"        // names "Alfa B" first, no CZ pair
                         "#Alfa\nCZ\nAlfa Czech\n-\n"
                         "#Gama\nSK\nG1\n\nG empty\nCZ\nG2\n-\n"));
    Ses().Choice.TStat = QStringLiteral("CZ");
    // "Alfa B" begins with "Al", so the "#Al" block decides. It has no CZ pair, and the search
    // stops there without reaching "#Alfa", so the name is returned unchanged.
    EXPECT_EQ(TranslateNameFromFile(Ses(), QStringLiteral("Alfa B")), QStringLiteral("Alfa B"));
    EXPECT_EQ(TranslateNameFromFile(Ses(), QStringLiteral("Gama")), QStringLiteral("G2"));
    Ses().Choice.TStat = QStringLiteral("SK");
    // The prefix is matched by letters and not by whole words: "Al" becomes "Al Slovak" and the
    // remaining "fa B" is joined on directly.
    EXPECT_EQ(TranslateNameFromFile(Ses(), QStringLiteral("Alfa B")), QStringLiteral("Al Slovakfa B"));
    Ses().Choice.TStat.clear();  // an empty country line applies while no country is set
    EXPECT_EQ(TranslateNameFromFile(Ses(), QStringLiteral("Gama X")), QStringLiteral("G empty X"));
}

TEST_F(NamesFileTest, MissingFileAndChangedFile)
{
    Ses().Choice.TStat = QStringLiteral("CZ");
    EXPECT_EQ(TranslateNameFromFile(Ses(), QStringLiteral("Alfa")), QStringLiteral("Alfa"));
    // Windows line ends must not become part of the prefix, the country or the replacement.
    names(QStringLiteral("#Alfa\r\nCZ\r\nA1\r\n-\r\n"));
    EXPECT_EQ(TranslateNameFromFile(Ses(), QStringLiteral("Alfa")), QStringLiteral("A1"));
    // The file is replaced between two calls, so the second answer must come from the new text and
    // not from anything remembered. The new file also has a different length.
    names(QStringLiteral("#Alfa\nCZ\nAnother one\n-\n"));
    EXPECT_EQ(TranslateNameFromFile(Ses(), QStringLiteral("Alfa")), QStringLiteral("Another one"));
    // Windows-1250 and a file name in other case.
    QFile::remove(dir.path() + QStringLiteral("/names.txt"));
    // The old file is removed first so that NAMES.TXT is the one candidate left. The bytes e8 and
    // e1 are "č" and "á" in Windows-1250 and are not valid UTF-8 in this order.
    writeFile(dir.path() + QStringLiteral("/NAMES.TXT"), QByteArray("#Brno\nCZ\nBrno \xe8\xe1st\n-\n"));
    EXPECT_EQ(TranslateNameFromFile(Ses(), QStringLiteral("Brno")), QStringLiteral("Brno část"));
}

// ---- waiting and the cursor ------------------------------------------------------------------

TEST(WaitScaled, RaisesTheFactorAndKeepsEventsFlowing)
{
    const int saved = Ses().Settings.CekejJak;
    // Starting from factor 0 shows that the call raises the stored factor to 2. The old value is
    // put back at the end, since the session outlives the test.
    Ses().Settings.CekejJak = 0;
    bool fired = false;
    // The timer is due long before the wait ends and can fire just when events are processed, so
    // it proves that the wait does not block them.
    QTimer::singleShot(50, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    WaitScaled(Ses(), 2);
    const qint64 ms = clock.elapsed();
    // Factor 2 has to last at least 400 ms. The upper limit is wide, to leave room for a busy
    // machine.
    EXPECT_GE(ms, 400);
    EXPECT_LT(ms, 2000);
    EXPECT_EQ(Ses().Settings.CekejJak, 2);
    EXPECT_TRUE(fired);
    Ses().Settings.CekejJak = saved;
}

// ---- plain files -----------------------------------------------------------------------------

TEST(FileHelpers, DeleteKeepsTheCatalogueIndex)
{
    QTemporaryDir dir;
    for (const char* name : {"Vytvor.PX", "vytvor.pxp", "Zapasy.PX", "a.px", "b.txt"})
        writeFile(dir.filePath(QString::fromLatin1(name)), "x");
    // The mask matches .PX and .pxp in either case, so all files but b.txt are candidates. The two
    // named Vytvor are spared whatever their case.
    DeleteFilesKeepTemplate(Ses(), dir.path(), QStringLiteral("*.px*"));
    for (const char* name : {"Vytvor.PX", "vytvor.pxp", "b.txt"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(name)))) << name;
    for (const char* name : {"Zapasy.PX", "a.px"})
        EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(name)))) << name;
    // A folder that does not exist must be passed over without an error.
    DeleteFilesKeepTemplate(Ses(), dir.path() + QStringLiteral("/missing"), QStringLiteral("*.*"));
}

TEST(FileHelpers, CopiesInBlocksAndRefusesAMissingSource)
{
    QTemporaryDir dir;
    // The sizes lie around multiples of 8000: an empty file, one byte less, an exact block, one
    // byte more and several blocks with a remainder.
    for (int size : {0, 1, 7999, 8000, 8001, 20000}) {
        QByteArray bytes(size, '\0');
        // The pattern repeats every 256 bytes and 8000 is not a multiple of 256, so a block that
        // is repeated or misplaced changes the content.
        for (int i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7);
        const QString src = dir.filePath(QStringLiteral("src%1.bin").arg(size));
        const QString dst = dir.filePath(QStringLiteral("dst%1.bin").arg(size));
        writeFile(src, bytes);
        // The old target is longer than the largest source, so bytes left over from it would show
        // in the comparison.
        writeFile(dst, QByteArray(30000, 'z'));  // an existing target is overwritten
        ASSERT_TRUE(CopyFileBuffered(Ses(), src, dst)) << size;
        QFile f(dst);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes) << size;
    }
    const QString target = dir.filePath(QStringLiteral("none.out"));
    EXPECT_FALSE(CopyFileBuffered(Ses(), dir.filePath(QStringLiteral("none.bin")), target));
    // A failed copy must not leave an empty target behind.
    EXPECT_FALSE(QFile::exists(target));
}

TEST(FileHelpers, FolderSizeSumsWholeKilobytesPerFile)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("a.v01")), QByteArray(2048, 'a'));
    writeFile(dir.filePath(QStringLiteral("b.V02")), QByteArray(1500, 'b'));
    writeFile(dir.filePath(QStringLiteral("c.txt")), QByteArray(5000, 'c'));
    // Each file is cut down to whole kilobytes before adding: 2048 gives 2, 1500 gives 1 and 5000
    // gives 4. The three together make 7, where dividing the total of 8548 bytes would give 8. The
    // mask also has to find the upper-case V02.
    EXPECT_EQ(FolderSizeKB(Ses(), dir.path(), QStringLiteral("*.v??")), 3);
    EXPECT_EQ(FolderSizeKB(Ses(), dir.path(), QStringLiteral("*.*")), 7);
    EXPECT_EQ(FolderSizeKB(Ses(), dir.path(), QStringLiteral("*.zzz")), 0);
}

TEST(FileHelpers, CopiesAFolderShowingNames)
{
    QTemporaryDir from, to;
    writeFile(from.filePath(QStringLiteral("one.txt")), "1");
    writeFile(from.filePath(QStringLiteral("two.dat")), "22");
    QStringList shown;
    // The callback receives bare file names without the folder, one per file. The comparison fixes
    // their order as well.
    CopyFolderFiles(Ses(), from.path(), to.path(), [&](const QString& n) { shown << n; });
    EXPECT_EQ(shown, (QStringList{QStringLiteral("one.txt"), QStringLiteral("two.dat")}));
    EXPECT_TRUE(QFile::exists(to.filePath(QStringLiteral("one.txt"))));
    EXPECT_TRUE(QFile::exists(to.filePath(QStringLiteral("two.dat"))));
}
