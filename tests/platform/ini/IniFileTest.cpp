/*
 * Puts INI files into a temporary folder, opens them with IniFile and compares the values read
 * and, in many tests, the exact bytes saved. Changes stay in memory until save() or updateFile(),
 * so a typical test writes values, saves, and then opens the file with a second object or reads
 * its bytes. kCzechIni is the shared sample, encoded as Windows-1250 or UTF-8 as the test needs.
 * Numbers and dates also depend on the global ztext settings, which the fixture sets before and
 * after each test.
 */
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>


// GoogleTest finds PrintTo by the argument's namespace. QByteArray is in the global one, so this
// must stay outside the unnamed namespace below. It makes a failed comparison print the bytes as
// text.
[[maybe_unused]] static void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"' << b.toStdString() << '"';
}

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    // Fixes the settings that typed values depend on: the comma for decimals, and 2024 as the year
    // by which "15.3.23" is read as 2023.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ztext::setDecimalSeparator(QLatin1Char(','));
        ztext::setTwoDigitYearReference(2024);
    }
    // Runs even when a test was left early by a failed ASSERT, so a separator changed halfway
    // through a test doesn't reach the next one.
    void TearDown() override
    {
        ztext::setDecimalSeparator(QLatin1Char(','));
        ztext::setTwoDigitYearReference(0);
    }

    QString path(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }

    // Opened without QIODevice::Text, so line ends reach the disk exactly as given, and an older
    // file of that name is replaced. The function must return void because the ASSERT macros leave
    // it with a plain return.
    static void writeBytes(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // A file that can't be opened gives an empty array, the same as an empty file. Tests for a
    // missing file therefore ask QFile::exists instead.
    static QByteArray readBytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // GoogleTest makes a new fixture object for each test, so every test starts with an empty
    // folder, and the folder is removed with the object.
    QTemporaryDir m_dir;
};

// A configuration file as a user might have it: comments, blank lines, a
// section and keys with diacritics, blanks around '=', quotes in a value.
const QString kCzechIni = QStringLiteral(
    "; Nastavení programu\r\n"
    "[Obecne]\r\n"
    "Oddelovac=,\r\n"
    "\r\n"
    "[Křížová tabulka]\r\n"
    "Šířka sloupce=120\r\n"
    "  Barva pozadí = $FFFFFF  \r\n"
    "; poznámka k tabulce\r\n"
    "Název=\"Liga mistrů\"\r\n"
    "Vzorec=a=b+c\r\n"
    "\r\n"
    "[Tisk]\r\n"
    "Okraj=10\r\n");

} // namespace

TEST_F(IniFileTest, Cp1250FileRoundTripsByteForByte)
{
    const QByteArray original = ztext::toCp1250(kCzechIni);
    // Makes sure the sample really is in Windows-1250 before anything is concluded from it. The
    // byte 0x8A can't begin a character in UTF-8, so the file can't be taken for that encoding.
    ASSERT_TRUE(original.contains("\x8A\xED\xF8ka sloupce=120"));   // "Šířka" in Windows-1250
    writeBytes(path("zondal.ini"), original);

    IniFile ini(path("zondal.ini"));
    EXPECT_FALSE(ini.utf8());
    EXPECT_EQ(ini.readString(QStringLiteral("Křížová tabulka"), QStringLiteral("Šířka sloupce")), QStringLiteral("120"));
    // Writes the value that is already there, which must not mark the file as changed.
    ini.writeString(QStringLiteral("Křížová tabulka"), QStringLiteral("Šířka sloupce"), QStringLiteral("120"));
    EXPECT_FALSE(ini.modified());   // the same value changes nothing
    // Saving without a change has to succeed and keep every byte, including the blanks around '='
    // and the comments.
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readBytes(path("zondal.ini")), original);
}

TEST_F(IniFileTest, Utf8FileRoundTripsAndStaysUtf8)
{
    // The encoding is recognised with or without the mark, and the saved file keeps whichever form
    // it had: the original compared below includes the mark in the second round only.
    for (const QByteArray& bom : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(bom.isEmpty() ? "without BOM" : "with BOM");
        const QByteArray original = bom + kCzechIni.toUtf8();
        writeBytes(path("utf8.ini"), original);

        IniFile ini(path("utf8.ini"));
        EXPECT_TRUE(ini.utf8());
        EXPECT_EQ(ini.readString(QStringLiteral("Křížová tabulka"), QStringLiteral("Šířka sloupce")), QStringLiteral("120"));
        ASSERT_TRUE(ini.save());
        EXPECT_EQ(readBytes(path("utf8.ini")), original);

        // A new value with a letter Windows-1250 lacks survives in UTF-8.
        ini.writeString(QStringLiteral("Obecne"), QStringLiteral("Město"), QStringLiteral("Łódź Ωmega"));
        ASSERT_TRUE(ini.save());
        IniFile again(path("utf8.ini"));
        // The lookup ignores case for accented letters too: "město" finds "Město".
        EXPECT_EQ(again.readString(QStringLiteral("OBECNE"), QStringLiteral("město")), QStringLiteral("Łódź Ωmega"));
    }
}

TEST_F(IniFileTest, LookupIgnoresCaseAndKeepsValuesVerbatim)
{
    writeBytes(path("a.ini"), ztext::toCp1250(kCzechIni));
    IniFile ini(path("a.ini"));

    struct Case { const char* section; const char* key; const char* value; };
    // Names are given in other cases and with extra blanks, as a caller might pass them. "a=b+c"
    // shows that only the first '=' separates the key from its value.
    const Case cases[] = {
        {"KŘÍŽOVÁ TABULKA", "ŠÍŘKA SLOUPCE", "120"},
        {"křížová tabulka", "šířka sloupce", "120"},
        {"  Křížová Tabulka ", " Šířka Sloupce", "120"},
        {"Křížová tabulka", "barva pozadí", "$FFFFFF"},         // blanks around trimmed
        {"Křížová tabulka", "Název", "\"Liga mistrů\""},         // quotes kept
        {"Křížová tabulka", "Vzorec", "a=b+c"},                 // split at the first '='
        {"obecne", "ODDELOVAC", ","},
        {"tisk", "okraj", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("<none>")),
                  QString::fromUtf8(c.value));
    }
    // Missing section, missing key, and comments that look like keys.
    EXPECT_EQ(ini.readString(QStringLiteral("Nic"), QStringLiteral("Okraj"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_EQ(ini.readString(QStringLiteral("Tisk"), QStringLiteral("Nic"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_EQ(ini.readString(QStringLiteral("Tisk"), QString(), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Nic"), QStringLiteral("x"), 7), 7);
    // Names come back in file order and in the file's own spelling, not in the spelling used to
    // ask for them.
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("Obecne"), QStringLiteral("Křížová tabulka"), QStringLiteral("Tisk")}));
    EXPECT_EQ(ini.keys(QStringLiteral("KŘÍŽOVÁ TABULKA")),
              QStringList({QStringLiteral("Šířka sloupce"), QStringLiteral("Barva pozadí"), QStringLiteral("Název"),
                           QStringLiteral("Vzorec")}));
    const auto values = ini.sectionValues(QStringLiteral("tisk"));
    // An ASSERT, because the next lines index the first element.
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values[0].first, QStringLiteral("Okraj"));
    EXPECT_EQ(values[0].second, QStringLiteral("10"));
    EXPECT_TRUE(ini.valueExists(QStringLiteral("TISK"), QStringLiteral("OKRAJ")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Tisk"), QStringLiteral("; poznámka k tabulce")));
}

TEST_F(IniFileTest, WritesKeepCommentsAndOrder)
{
    writeBytes(path("w.ini"), ztext::toCp1250(kCzechIni));
    IniFile ini(path("w.ini"));
    // Finds the existing line despite the different case and replaces just the value. The three
    // writes after it add a key to a section in the middle, a key to the last section, and a whole
    // new section.
    ini.writeString(QStringLiteral("KŘÍŽOVÁ TABULKA"), QStringLiteral("šířka sloupce"), QStringLiteral("95"));
    ini.writeString(QStringLiteral("Obecne"), QStringLiteral("Nový klíč"), QStringLiteral("ano"));
    ini.writeInteger(QStringLiteral("Tisk"), QStringLiteral("Vyska"), 12);
    ini.writeString(QStringLiteral("Proxy server"), QStringLiteral("Port"), QStringLiteral("8080"));
    EXPECT_TRUE(ini.modified());
    ASSERT_TRUE(ini.save());
    // A successful save clears the flag.
    EXPECT_FALSE(ini.modified());

    // Lines that were not written to keep their odd blanks, as "Barva pozadí" does. The blank line
    // before [Proxy server] is not in the sample: it is added along with the new section.
    const QString expected = QStringLiteral(
        "; Nastavení programu\r\n"
        "[Obecne]\r\n"
        "Oddelovac=,\r\n"
        "Nový klíč=ano\r\n"            // after the last key, before the blank line
        "\r\n"
        "[Křížová tabulka]\r\n"
        "Šířka sloupce=95\r\n"          // changed in place, the key's spelling kept
        "  Barva pozadí = $FFFFFF  \r\n"
        "; poznámka k tabulce\r\n"
        "Název=\"Liga mistrů\"\r\n"
        "Vzorec=a=b+c\r\n"
        "\r\n"
        "[Tisk]\r\n"
        "Okraj=10\r\n"
        "Vyska=12\r\n"
        "\r\n"
        "[Proxy server]\r\n"           // new sections at the end
        "Port=8080\r\n");
    EXPECT_EQ(readBytes(path("w.ini")), ztext::toCp1250(expected));
}

TEST_F(IniFileTest, WritesStayInMemoryUntilSaved)
{
    IniFile ini(path("later.ini"));
    ini.writeString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"));
    EXPECT_FALSE(QFile::exists(path("later.ini")));
    // A second object reads what is on disk, and nothing is there yet, so the default comes back.
    // After updateFile() the same read finds the value.
    EXPECT_EQ(IniFile(path("later.ini")).readString(QStringLiteral("A"), QStringLiteral("b")), QString());
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(IniFile(path("later.ini")).readString(QStringLiteral("a"), QStringLiteral("B")), QStringLiteral("c"));
}

TEST_F(IniFileTest, NewFileIsWindows1250WithCrlf)
{
    IniFile ini(path("new.ini"));
    // load() reports the missing file with false, but the object stays usable as an empty file and
    // can be filled and saved.
    EXPECT_FALSE(ini.load());
    EXPECT_TRUE(ini.sections().isEmpty());
    ini.writeInteger(QStringLiteral("Křížová tabulka"), QStringLiteral("Šířka sloupce"), 120);
    ini.writeString(QStringLiteral("Křížová tabulka"), QStringLiteral("Jméno"), QStringLiteral("Žluťoučký"));
    ASSERT_TRUE(ini.save());
    // Compared as hex so that a failure shows readable byte values instead of broken letters.
    EXPECT_EQ(readBytes(path("new.ini")).toHex(' ').toStdString(),
              QByteArray("[K\xF8\xED\x9Eov\xE1 tabulka]\r\n\x8A\xED\xF8ka sloupce=120\r\nJm\xE9no=\x8Elu\x9Dou\xE8k\xFD\r\n")
                  .toHex(' ').toStdString());
    EXPECT_FALSE(ini.utf8());

    // No value changes here, yet the next save has to rewrite the whole file in the new encoding.
    // The expected bytes have no byte order mark, unlike the automatic change to UTF-8 tested
    // next.
    ini.setUtf8(true);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readBytes(path("new.ini")),
              QStringLiteral("[Křížová tabulka]\r\nŠířka sloupce=120\r\nJméno=Žluťoučký\r\n").toUtf8());
}

TEST_F(IniFileTest, ALetterWindows1250LacksMakesTheFileUtf8InsteadOfAQuestionMark)
{
    // A data path with such letters used to come back as "??" and be asked for at every start.
    const QString folder = QStringLiteral("/home/ivan/Данные Ω/Zondal");
    writeBytes(path("z.ini"), ztext::toCp1250(QStringLiteral("[Zondal]\r\nJméno=Žluťoučký\r\n")));
    {
        IniFile ini(path("z.ini"));
        EXPECT_FALSE(ini.utf8());
        // Windows-1250 has neither Cyrillic letters nor the Greek omega, so this value can't be
        // saved in the file's present encoding.
        ini.writeString(QStringLiteral("Cesta"), QStringLiteral("Data"), folder);
        ASSERT_TRUE(ini.save());
        EXPECT_TRUE(ini.utf8());
    }
    const QByteArray bytes = readBytes(path("z.ini"));
    // The file changes to UTF-8 with a byte order mark, and the search for '?' would reveal a
    // letter that was replaced on the way.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.contains('?'));
    IniFile again(path("z.ini"));
    EXPECT_EQ(again.readString(QStringLiteral("Cesta"), QStringLiteral("Data")), folder);
    // The name that was read from Windows-1250 has to be encoded anew with the rest, or the file
    // would mix two encodings.
    EXPECT_EQ(again.readString(QStringLiteral("Zondal"), QStringLiteral("Jméno")), QStringLiteral("Žluťoučký"));
    // Saved again, it stays as it is.
    ASSERT_TRUE(again.save());
    EXPECT_EQ(readBytes(path("z.ini")), bytes);
}

TEST_F(IniFileTest, TypedValuesWriteAndReadBack)
{
    IniFile ini(path("typed.ini"));
    const QString s = QStringLiteral("Hodnoty");
    ini.writeInteger(s, QStringLiteral("Int"), -42);
    ini.writeBool(s, QStringLiteral("Ano"), true);
    ini.writeBool(s, QStringLiteral("Ne"), false);
    ini.writeFloat(s, QStringLiteral("Float"), 1.5);
    // A third has no exact decimal form. It is written with 15 significant digits, as
    // 0,333333333333333.
    ini.writeFloat(s, QStringLiteral("Tretina"), 1.0 / 3);
    // Dates are day numbers with the time as the fraction: 45000 is 15.3.2023, 45000.5 is noon of
    // that day, and 0.75 alone is 18:00.
    ini.writeDate(s, QStringLiteral("Datum"), 45000);
    ini.writeDateTime(s, QStringLiteral("Kdy"), 45000.5);
    // At midnight the time is left out of the text, so this reads like a plain date and still
    // returns 45000.
    ini.writeDateTime(s, QStringLiteral("Pulnoc"), 45000);
    ini.writeTime(s, QStringLiteral("Cas"), 0.75);

    struct Case { const char* key; const char* text; };
    const Case texts[] = {
        {"Int", "-42"}, {"Ano", "1"}, {"Ne", "0"}, {"Float", "1,5"}, {"Tretina", "0,333333333333333"},
        {"Datum", "15.3.2023"}, {"Kdy", "15.3.2023 12:00:00"}, {"Pulnoc", "15.3.2023"}, {"Cas", "18:00:00"},
    };
    for (const Case& c : texts) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.readString(s, QString::fromUtf8(c.key)), QString::fromUtf8(c.text));
    }
    ASSERT_TRUE(ini.save());

    // Reads from disk with a new object. The defaults differ from the expected values, so a key
    // that failed to parse can't pass by accident.
    IniFile back(path("typed.ini"));
    EXPECT_EQ(back.readInteger(s, QStringLiteral("Int"), 0), -42);
    EXPECT_TRUE(back.readBool(s, QStringLiteral("Ano"), false));
    EXPECT_FALSE(back.readBool(s, QStringLiteral("Ne"), true));
    EXPECT_EQ(back.readFloat(s, QStringLiteral("Float"), 0), 1.5);
    EXPECT_EQ(back.readDate(s, QStringLiteral("Datum"), 0), 45000);
    EXPECT_EQ(back.readDateTime(s, QStringLiteral("Kdy"), 0), 45000.5);
    EXPECT_EQ(back.readDateTime(s, QStringLiteral("Pulnoc"), 0), 45000);
    EXPECT_EQ(back.readTime(s, QStringLiteral("Cas"), 0), 0.75);
}

TEST_F(IniFileTest, TypedReadsOfHandWrittenValues)
{
    writeBytes(path("hand.ini"), QByteArray(
        "[V]\r\n"
        "i1=12\r\ni2=12abc\r\ni3=0x10\r\ni4=$10\r\ni5= -5 \r\ni6=abc\r\ni7=\r\ni8=99999999999\r\n"
        "b1=1\r\nb2=0\r\nb3=2\r\nb4=true\r\nb5=Yes\r\nb6=OFF\r\nb7=no\r\nb8=maybe\r\n"
        "f1=1,5\r\nf2=1.5\r\nf3=abc\r\nf4=-2,25E2\r\n"
        "d1=15.3.2023\r\nd2=31.2.2023\r\nd3=15.3.23\r\nd4=15.3.2023 12:00\r\nd5=\r\n"
        "t1=15.3.2023 12:00:00\r\nt2=15.3.2023\r\nt3=nic\r\n"));
    IniFile ini(path("hand.ini"));
    const QString v = QStringLiteral("v");

    struct IntCase { const char* key; int value; };
    // Reading stops at the first character that doesn't belong, so "12abc" is 12. Both 0x10 and
    // $10 are hexadecimal and give 16. Text with no number, an empty value and 99999999999, which
    // is too large for a 32-bit int, give the default -1.
    const IntCase ints[] = {
        {"i1", 12}, {"i2", 12}, {"i3", 16}, {"i4", 16}, {"i5", -5}, {"i6", -1}, {"i7", -1}, {"i8", -1}, {"nic", -1},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.readInteger(v, QString::fromUtf8(c.key), -1), c.value);
    }

    struct BoolCase { const char* key; int value; };   // -1: the default shows through
    // Numbers count as true unless zero, and the words true, yes, no and off work in any of the
    // cases tried here. "maybe" is neither, so the caller's default decides.
    const BoolCase bools[] = {
        {"b1", 1}, {"b2", 0}, {"b3", 1}, {"b4", 1}, {"b5", 1}, {"b6", 0}, {"b7", 0}, {"b8", -1}, {"nic", -1},
    };
    for (const BoolCase& c : bools) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromUtf8(c.key);
        if (c.value < 0) {
            // Both defaults are tried, since one alone could match a fixed answer by chance.
            EXPECT_TRUE(ini.readBool(v, key, true));
            EXPECT_FALSE(ini.readBool(v, key, false));
        } else {
            // The default passed is the opposite of the expected value, so falling back to it
            // would fail the test.
            EXPECT_EQ(ini.readBool(v, key, c.value == 0), c.value == 1);
        }
    }

    struct FloatCase { const char* key; double value; };
    // With the comma as separator "1.5" is not a number and gives the default, while "-2,25E2" is
    // -225.
    const FloatCase floats[] = {
        {"f1", 1.5}, {"f2", -1}, {"f3", -1}, {"f4", -225}, {"nic", -1},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.readFloat(v, QString::fromUtf8(c.key), -1), c.value);
    }
    // With '.' as the separator the full stop parses and the comma does not.
    ztext::setDecimalSeparator(QLatin1Char('.'));
    // The file is not loaded again: the separator is applied when a value is read, not when the
    // file is.
    EXPECT_EQ(ini.readFloat(v, QStringLiteral("f2"), -1), 1.5);
    EXPECT_EQ(ini.readFloat(v, QStringLiteral("f1"), -1), -1);
    ztext::setDecimalSeparator(QLatin1Char(','));

    struct DateCase { const char* key; double date; double dateTime; };
    // The 31st of February doesn't exist and gives the default. A text with a time is refused by
    // readDate but read by readDateTime, so d4 gives -1 and 45000.5, whereas a date without a time
    // satisfies both.
    const DateCase dates[] = {
        {"d1", 45000, 45000}, {"d2", -1, -1}, {"d3", 45000, 45000}, {"d4", -1, 45000.5}, {"d5", -1, -1},
        {"t1", -1, 45000.5}, {"t2", 45000, 45000}, {"t3", -1, -1},
    };
    for (const DateCase& c : dates) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.readDate(v, QString::fromUtf8(c.key), -1), c.date);
        EXPECT_EQ(ini.readDateTime(v, QString::fromUtf8(c.key), -1), c.dateTime);
    }
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    writeBytes(path("e.ini"), ztext::toCp1250(kCzechIni));
    IniFile ini(path("e.ini"));
    ini.eraseSection(QStringLiteral("KŘÍŽOVÁ TABULKA"));
    ini.deleteKey(QStringLiteral("tisk"), QStringLiteral("OKRAJ"));
    // Deleting a key or a section that isn't there does nothing.
    ini.deleteKey(QStringLiteral("tisk"), QStringLiteral("není"));
    ini.eraseSection(QStringLiteral("Není"));
    EXPECT_EQ(ini.readString(QStringLiteral("Křížová tabulka"), QStringLiteral("Šířka sloupce"), QStringLiteral("x")),
              QStringLiteral("x"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("Křížová tabulka")));
    // A section left without keys no longer "exists", as with TIniFile, but
    // its header stays in the file.
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("Tisk")));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("OBECNE")));
    // Tisk is still listed here though sectionExists() denies it, because sections() goes by the
    // headers and sectionExists() by the keys.
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("Obecne"), QStringLiteral("Tisk")}));
    ASSERT_TRUE(ini.save());
    // Erasing a section also takes its comment and the blank line at its end. The comment above
    // the first header belongs to no section and stays.
    EXPECT_EQ(readBytes(path("e.ini")),
              QByteArray("; Nastaven\xED programu\r\n[Obecne]\r\nOddelovac=,\r\n\r\n[Tisk]\r\n"));
}

TEST_F(IniFileTest, RepeatedSectionsAndKeys)
{
    // The section A appears twice, in different cases, and the key x three times across the two
    // copies.
    writeBytes(path("dup.ini"), QByteArray("[A]\r\nx=1\r\nx=2\r\n[b]\r\ny=3\r\n[a]\r\nz=4\r\nX=5\r\n"));
    IniFile ini(path("dup.ini"));
    EXPECT_EQ(ini.readString(QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("1"));   // the first wins
    // The key z stands only in the second copy, so a lookup has to go on past the first.
    EXPECT_EQ(ini.readString(QStringLiteral("a"), QStringLiteral("z")), QStringLiteral("4"));
    // The keys of both copies are joined, and x is listed once although x and X occur three times.
    EXPECT_EQ(ini.keys(QStringLiteral("A")), QStringList({QStringLiteral("x"), QStringLiteral("z")}));
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("A"), QStringLiteral("b")}));
    // Deleting removes every copy, so no older value shows up afterwards.
    ini.deleteKey(QStringLiteral("a"), QStringLiteral("x"));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("a"), QStringLiteral("x")));
    // Removes both copies of the section, leaving only [b] in the file.
    ini.eraseSection(QStringLiteral("A"));
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("b")}));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readBytes(path("dup.ini")), QByteArray("[b]\r\ny=3\r\n"));
}

TEST_F(IniFileTest, LineBreaksInWrittenTextCannotAddLines)
{
    IniFile ini(path("lb.ini"));
    // Each CR and each LF becomes one blank, which is why two blanks follow "one" in the value
    // read back. Otherwise the text would begin a new section when the file is next read.
    ini.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("one\r\n[Injected]\nx=1"));
    ASSERT_TRUE(ini.save());
    IniFile back(path("lb.ini"));
    EXPECT_EQ(back.sections(), QStringList({QStringLiteral("S")}));
    EXPECT_EQ(back.readString(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("one  [Injected] x=1"));
}

TEST_F(IniFileTest, LineEndsAndOddLines)
{
    // LF line ends are read and written back as CRLF; a missing final line end
    // stays missing; lines that are neither keys nor sections stay in place.
    writeBytes(path("odd.ini"), QByteArray("junk before\n[S]\nnot a key\n=novalue\n[broken\nk = v\n[]\ne=1"));
    IniFile ini(path("odd.ini"));
    // "[broken" lacks its closing bracket and so begins no section: the k after it still belongs
    // to S.
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("v"));
    // A line without '=' and a line with nothing before it are both left out of the keys.
    EXPECT_EQ(ini.keys(QStringLiteral("S")), QStringList({QStringLiteral("k")}));
    // "[]" is a section with an empty name, and it is found by asking for an empty string.
    EXPECT_EQ(ini.readString(QString(), QStringLiteral("e")), QStringLiteral("1"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readBytes(path("odd.ini")),
              QByteArray("junk before\r\n[S]\r\nnot a key\r\n=novalue\r\n[broken\r\nk = v\r\n[]\r\ne=1"));
}

TEST_F(IniFileTest, GarbageFileNeverCrashesAndGivesDefaults)
{
    // Deterministic noise with NULs, brackets, '=' and line ends mixed in.
    QByteArray noise;
    // A fixed start value makes the same noise on every run, so a failure can be repeated.
    uint32_t x = 12345;
    for (int i = 0; i < 64 * 1024; ++i) {
        // The product is meant to overflow; for uint32_t it wraps modulo 2^32 by definition.
        x = x * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the lowest bits of such a generator repeat after a short
        // period.
        noise.append(char(x >> 16));
    }
    writeBytes(path("garbage.ini"), noise);

    IniFile ini(path("garbage.ini"));
    EXPECT_EQ(ini.readString(QStringLiteral("Cesta"), QStringLiteral("Data"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Obecne"), QStringLiteral("Pocet"), 3), 3);
    EXPECT_EQ(ini.readFloat(QStringLiteral("Obecne"), QStringLiteral("Kurs"), 1.25), 1.25);
    EXPECT_EQ(ini.readDate(QStringLiteral("Obecne"), QStringLiteral("Datum"), 5), 5);
    // The result is unknown and not compared; the call just has to get through the noise.
    ini.sections();
    // What could be read is written back unchanged, plus the new value.
    ini.writeString(QStringLiteral("Cesta"), QStringLiteral("Data"), QStringLiteral("/data"));
    ASSERT_TRUE(ini.save());
    IniFile back(path("garbage.ini"));
    EXPECT_EQ(back.readString(QStringLiteral("cesta"), QStringLiteral("data")), QStringLiteral("/data"));

    // A file of NULs and a file that is one huge line.
    writeBytes(path("zeros.ini"), QByteArray(4096, '\0'));
    EXPECT_EQ(IniFile(path("zeros.ini")).readInteger(QStringLiteral("a"), QStringLiteral("b"), 9), 9);
    // One line of a megabyte: the value must come back at its full length of 1048576 characters.
    writeBytes(path("long.ini"), QByteArray("[S]\r\nk=") + QByteArray(1 << 20, 'x'));
    EXPECT_EQ(IniFile(path("long.ini")).readString(QStringLiteral("s"), QStringLiteral("k")).size(), 1 << 20);
}

TEST_F(IniFileTest, PathsAndFailures)
{
    // A Windows-style name finds the file whatever the case on disk.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("konfig")));
    writeBytes(path("konfig/zondal9.ini"), QByteArray("[Cesta]\r\nData=C:\\Zondal\r\n"));
    // Backslashes separate folders here, and fileName() then gives the spelling found on disk. The
    // backslash inside the stored value is left as it is.
    IniFile ini(m_dir.path() + QStringLiteral("\\Konfig\\Zondal9.INI"));
    EXPECT_EQ(ini.fileName(), path("konfig/zondal9.ini"));
    EXPECT_EQ(ini.readString(QStringLiteral("cesta"), QStringLiteral("data")), QStringLiteral("C:\\Zondal"));

    // A new file in an existing folder spelled in another case.
    IniFile fresh(m_dir.path() + QStringLiteral("/KONFIG/Novy.ini"));
    // The existing folder takes its spelling from the disk, while the new file keeps the name it
    // was given.
    EXPECT_EQ(fresh.fileName(), path("konfig/Novy.ini"));

    // A folder that does not exist: saving fails, nothing is created.
    IniFile nowhere(path("missing/dir/x.ini"));
    nowhere.writeString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    EXPECT_FALSE(nowhere.save());
    // After a failed save the changes still count as unsaved, so the flag must not be cleared.
    EXPECT_TRUE(nowhere.modified());
    EXPECT_FALSE(QFile::exists(path("missing")));

    // A directory in place of the file reads as empty and cannot be saved.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("dir.ini")));
    IniFile dirIni(path("dir.ini"));
    EXPECT_TRUE(dirIni.sections().isEmpty());
    dirIni.writeString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    // The path names a directory, which can't be opened for writing, so the failure has to come
    // back as false.
    EXPECT_FALSE(dirIni.save());
}
