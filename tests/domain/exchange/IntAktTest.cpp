// The update client's rules without a window: addresses, stop window, versions, when.txt, throttle.
#include "domain/exchange/IntAkt.h"
#include "domain/exchange/NovyProgram.h"

#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Checks the update client's rules as plain functions: values go in, and texts, numbers or
// decisions come out, without a window or a download. Most tests need no set-up. The change list
// test keeps the moment of the last download in a temporary INI file and passes the current moment
// in. The service address test switches between an environment variable and the session's setting,
// so the order in which it sets and unsets them matters.
TEST(IntAktRules, CacheValueAndSchemeAreAddedToTheAddress)
{
    EXPECT_EQ(AdresaSE(QStringLiteral("files.test/a/list.dat"), 4711), QStringLiteral("https://files.test/a/list.dat?e=4711"));
    EXPECT_EQ(AdresaSE(QStringLiteral("http://files.test/a"), 1), QStringLiteral("http://files.test/a?e=1"));
    EXPECT_EQ(AdresaSE(QStringLiteral("https://files.test/x.aspx?v=2"), 0), QStringLiteral("https://files.test/x.aspx?v=2&e=0"));
    // An address holding "http" anywhere is not prefixed.
    EXPECT_EQ(AdresaSE(QStringLiteral("files.test/http/a"), 9), QStringLiteral("files.test/http/a?e=9"));
}

TEST(IntAktRules, StopWindowDependsOnTheTargetPath)
{
    // An empty text means the path gets no window text. The same liga.vsl gives two texts, because
    // the folder decides as well as the file name.
    struct Case { const char* kam; const char* text; } cases[] = {
        {"/z/AKTUAL/Updates/changes.dat", ""},
        {"/z/AKTUAL/vysl.aspx", "Stažení výsledků z Internetu"},
        {"/z/AKTUAL/250301/liga.vsl", "Download: liga.vsl"},
        {"/z/AKTUAL/Updates/book_0.dat", ""},
        {"/z/AKTUAL/when.txt", ""},
        {"/z/mydata/liga.vsl", "Stažení výsledků z Internetu"},  // "data" anywhere counts as a control file
        {"/z/AKTUAL/ls.dat", "Download: ls.dat"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextStopOkna(QString::fromUtf8(c.kam)), QString::fromUtf8(c.text)) << c.kam;
    EXPECT_TRUE(SkrytyNazevSouboru(QStringLiteral("nic.txt")));
    EXPECT_FALSE(SkrytyNazevSouboru(QStringLiteral("changes.dat")));
    EXPECT_EQ(TextPrubehuKB(150 * 1024, 300 * 1024), QStringLiteral("150 kB (50 %)"));
    EXPECT_EQ(TextPrubehuMB(3 * 1024 * 1024, 4 * 1024 * 1024), QStringLiteral("3 MB (75 %)"));
    // A total of -1, as Qt reports an unknown size, must give 0 % and no negative share.
    EXPECT_EQ(TextPrubehuKB(2048, -1), QStringLiteral("2 kB (0 %)"));
}

TEST(IntAktRules, VersionNumbers)
{
    struct Case { const char* verze; int cislo; } cases[] = {
        {"9.2.1.5", 9020105}, {"9.3.0.0", 9030000}, {"9.3", 903}, {"8.12.3.4", 8120304}, {"9.10.0.1", 9100001}, {"", 0},
        // A part without digits takes the first number after it.
        {"9.x.1", 90101}, {"9.2.beta", 90200}, {"21.47.48.36.47", 2147483647}};
    for (const Case& c : cases)
        EXPECT_EQ(VerzeNaCislo(QString::fromLatin1(c.verze)), c.cislo) << c.verze;
    const std::optional<int> own = VerzeNaCislo(QString::fromLatin1(ProgramVersion));
    // An empty optional compares below every number, so without this check the first comparison
    // below would pass even for an unreadable own version.
    ASSERT_TRUE(own.has_value());
    EXPECT_GT(VerzeNaCislo(QStringLiteral("9.3.0.0")), own);
    // 903 has fewer parts and so ranks below a four-part version, though 9.3 reads as the higher
    // one.
    EXPECT_LT(VerzeNaCislo(QStringLiteral("9.3")), own);
}

TEST(IntAktRules, AVersionThatDoesNotFitIsNoVersionAndNeverNewer)
{
    // 21.47.48.36.48 is one above the largest int; the third and fourth cases overflow within a
    // single part.
    for (const char* verze : {"99.99.99.99.99", "21.47.48.36.48", "9.2.99999999999", "9.99999999999.1"}) {
        EXPECT_EQ(VerzeNaCislo(QString::fromLatin1(verze)), std::nullopt) << verze;
        EXPECT_FALSE(JeNovejsiVerze(QString::fromLatin1(verze))) << verze;
    }
    EXPECT_TRUE(JeNovejsiVerze(QStringLiteral("9.2.2.0")));
}

TEST(IntAktRules, PublishedTimeIsReadWhateverTheLocaleAndShownInLocalTime)
{
    const auto cas = CasZeSouboruKdy("2.2.2025, 9:40\r\nanything");
    ASSERT_TRUE(cas.has_value());
    // The published time is in Central European time, and the second argument is the local shift
    // in days, so -1.0 / 24 is one hour back.
    EXPECT_EQ(TextPosledniAktualizace(*cas, -1.0 / 24), QStringLiteral("08:40"));  // an hour behind Central Europe
    EXPECT_EQ(TextPosledniAktualizace(*cas, 0), QStringLiteral("09:40"));
    // The ISO form with a comma and a one-digit hour must give the same moment as the Czech form
    // above.
    const auto iso = CasZeSouboruKdy("2025-02-02,9:40:00");
    ASSERT_TRUE(iso.has_value());
    EXPECT_NEAR(*iso, *cas, 1e-9);
    EXPECT_FALSE(CasZeSouboruKdy("<html>not a time</html>").has_value());
    EXPECT_FALSE(CasZeSouboruKdy("").has_value());
}

TEST(IntAktRules, ChangeListIsFetchedWhenTheIntervalPassedOrWasNeverFetched)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("old_changes.dat"));
    const double ted = ztext::toDayNumber(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
    EXPECT_TRUE(MamStahnoutZmeny(IniFile(p), ted, 1));  // never fetched
    {
        IniFile ini(p);
        // Three minutes before ted, as a fraction of a day. An interval of 1 minute has then
        // passed, one of 5 has not.
        ini.writeDateTime(QStringLiteral("Naposledy"), QStringLiteral("PosledniStazeni"), ted - 3.0 / 1440);
        ini.save();
    }
    EXPECT_TRUE(MamStahnoutZmeny(IniFile(p), ted, 1));
    EXPECT_FALSE(MamStahnoutZmeny(IniFile(p), ted, 5));
    EXPECT_FALSE(MamStahnoutZmeny(IniFile(p), ted - 3.0 / 1440 + 20.0 / 86400, 1));  // 20 s after
    // A file that is no INI reads defaults: never fetched.
    QFile f(dir.filePath(QStringLiteral("junk.dat")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given because the content starts with a zero byte, at which a plain C string
    // would end.
    f.write(QByteArray("\x00\x01\x02 binary", 10));
    f.close();
    EXPECT_TRUE(MamStahnoutZmeny(IniFile(f.fileName()), ted, 1));
}

TEST(IntAktRules, ServiceAddressesComeFromTheSetting)
{
    Session S;
    // A value in the environment takes the place of the setting, so it must be gone before the
    // default is checked.
    qunsetenv("ZONDAL_UPDATE_SERVICE");
    // The service is asked over https; an address that names http keeps it.
    EXPECT_EQ(ZakladSluzby(S), QStringLiteral("https://www.zondal.cz/aktualizace"));
    EXPECT_EQ(HostSluzby(S), QStringLiteral("https://www.zondal.cz"));
    qputenv("ZONDAL_UPDATE_SERVICE", "127.0.0.1:9/aktualizace");
    // The host keeps scheme and port and loses the path.
    EXPECT_EQ(HostSluzby(S), QStringLiteral("https://127.0.0.1:9"));
    qputenv("ZONDAL_UPDATE_SERVICE", "http://127.0.0.1:9/aktualizace");
    EXPECT_EQ(ZakladSluzby(S), QStringLiteral("http://127.0.0.1:9/aktualizace"));
    // Unset again, or it would hide the setting assigned next and reach later tests in the same
    // process.
    qunsetenv("ZONDAL_UPDATE_SERVICE");
    S.Settings.URL = QStringLiteral("127.0.0.1:8080/aktualizace");
    EXPECT_EQ(HostSluzby(S), QStringLiteral("https://127.0.0.1:8080"));
    S.Settings.URL = QStringLiteral("http://127.0.0.1:8080/aktualizace");
    EXPECT_EQ(HostSluzby(S), QStringLiteral("http://127.0.0.1:8080"));
}
