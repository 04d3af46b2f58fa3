// Bookmaker pages and live views without the browser: home-page addresses by name, the live
// page of a sport, the live id map and what the live pages list.
#include "domain/tickets/TicketFixture.h"
#include "domain/tickets/TicketWeb.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {
// Checks how page addresses are built and how live data is read, using texts, a small file and
// settings, without opening a page. Home pages are looked up by the bookmaker's name and a Slovak
// flag, and live pages by sport number and competition name; hosts can come from the INI file
// named in the session. The readers of the live map and of page sources take the ids that have the
// expected form. The last test needs no session and compares plain day numbers.
class TicketWebTest : public TicketFixture {};
}  // namespace

TEST_F(TicketWebTest, HomePagesByNameWithTheSlovakVariants)
{
    // The last argument asks for the Slovak variant. Here it changes the lang parameter, read
    // through QUrlQuery so that the rest of the address does not matter.
    const QUrl bah(AdresaWebuKancelare(session(), QStringLiteral("Bet-At-Home"), false));
    EXPECT_EQ(QUrlQuery(bah).queryItemValue(QStringLiteral("lang")), QStringLiteral("CS"));
    EXPECT_EQ(QUrlQuery(QUrl(AdresaWebuKancelare(session(), QStringLiteral("Bet-At-Home"), true)))
                  .queryItemValue(QStringLiteral("lang")),
              QStringLiteral("SK"));
    // For this bookmaker the variant sits in the path instead of in a parameter.
    EXPECT_EQ(QUrl(AdresaWebuKancelare(session(), QStringLiteral("bwin"), true)).path(), QStringLiteral("/sk/sportsbook.aspx"));
    EXPECT_EQ(QUrl(AdresaWebuKancelare(session(), QStringLiteral("bwin"), false)).path(), QStringLiteral("/cz/sportsbook.aspx"));
    // The name itself stands for the Slovak page, so the flag stays false and the .sk address
    // still comes out.
    EXPECT_EQ(AdresaWebuKancelare(session(), QStringLiteral("Tipsport SK"), false),
              QStringLiteral("https://www.tipsport.sk/webtip-sandbox"));
    EXPECT_EQ(QUrlQuery(QUrl(AdresaWebuKancelare(session(), QStringLiteral("Synot Tip"), false)))
                  .queryItemValue(QStringLiteral("skipintro")),
              QStringLiteral("1"));
    EXPECT_EQ(QUrl(AdresaWebuKancelare(session(), QStringLiteral("Toto-Mix"), false)).path(), QStringLiteral("/totomix/"));
    // Two names may lead to the same address, so the two results are compared with each other.
    EXPECT_EQ(AdresaWebuKancelare(session(), QStringLiteral("TipTipTip"), false),
              AdresaWebuKancelare(session(), QStringLiteral("Startip"), false));
    EXPECT_EQ(AdresaWebuKancelare(session(), QStringLiteral("Fortuna SK"), false), QStringLiteral("https://www.ifortuna.sk/"));
    // Exact names only.
    EXPECT_EQ(AdresaWebuKancelare(session(), QStringLiteral("fortuna"), false), QString());
    // An unknown name gives an empty text, which a caller has to test for before opening it.
    EXPECT_EQ(AdresaWebuKancelare(session(), QStringLiteral("Neznámá"), false), QString());
}

TEST_F(TicketWebTest, HostsOutsideTheTableArePlaceholdersTheSettingsReplace)
{
    // The default host is checked first, while the settings do not name another one.
    EXPECT_EQ(AdresaWebuKancelare(session(), QStringLiteral("Pinnacle Sports"), false),
              QStringLiteral("https://www.pinnaclesports.com/"));
    session().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
    // The folder has to exist before the INI file can be saved into it.
    QDir().mkpath(folder() + QStringLiteral("/Konfig"));
    IniFile ini(session().Folders.ConfigFile);
    ini.writeString(QStringLiteral("WebKancelare"), QStringLiteral("PinnacleSportsHost"), QStringLiteral("http://127.0.0.1:8080/"));
    ini.writeString(QStringLiteral("WebKancelare"), QStringLiteral("LiveScoreHost"), QStringLiteral("http://127.0.0.1:8081"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(AdresaWebuKancelare(session(), QStringLiteral("Pinnacle Sports"), false), QStringLiteral("http://127.0.0.1:8080/"));
    // The host is written without a closing slash and the page's path is joined to it, while the
    // bookmaker's address above comes back exactly as written.
    EXPECT_EQ(*LiveStrankaSportu(session(), 302, {}), QStringLiteral("http://127.0.0.1:8081/hokej"));
}

TEST_F(TicketWebTest, LivePagesBySport)
{
    // The base address is taken from the session, so the expectations hold whatever host is set.
    const QString h = LiveScoreAdresa(session());
    // Sport 304 has two pages and the competition's name decides: CFL and NFL lead to one, Rugby
    // Premiership to the other.
    EXPECT_EQ(*LiveStrankaSportu(session(), 304, QStringLiteral("CFL 2024")), h + QStringLiteral("/americky-fotbal"));
    EXPECT_EQ(*LiveStrankaSportu(session(), 304, QStringLiteral("NFL")), h + QStringLiteral("/americky-fotbal"));
    EXPECT_EQ(*LiveStrankaSportu(session(), 304, QStringLiteral("Rugby Premiership")), h + QStringLiteral("/ragby"));
    EXPECT_EQ(*LiveStrankaSportu(session(), 306, {}), h + QStringLiteral("/tenis"));
    EXPECT_EQ(*LiveStrankaSportu(session(), 301, {}), h + QStringLiteral("/"));
    // A sport without a live page gives an empty optional, so the result must be tested before it
    // is dereferenced.
    EXPECT_FALSE(LiveStrankaSportu(session(), 0, {}));
    EXPECT_FALSE(LiveStrankaSportu(session(), 399, {}));
}

TEST_F(TicketWebTest, TheLiveMapTakesOnlyPlainIds)
{
    // The test has written nothing at this path; the reader is expected to answer with an empty
    // map.
    EXPECT_TRUE(NactiLiveMapu(session().Folders.Data + QStringLiteral("/data/ls.dat")).LS1.isEmpty());
    const QString soubor = session().Folders.Data + QStringLiteral("/ls.dat");
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Of the five lines two are taken. 101 keeps the id up to the @ sign and 103 has no @ at all.
    // The blank line, 102 with its quote and brackets, and the line whose key is not a number are
    // passed over.
    f.write("101;g_1_AbC@Sparta\n\n102;g_1_x');alert(1);//@zlo\nabc;g_1_Q@x\n103;g_1_Z\n");
    f.close();
    const TLiveMapa m = NactiLiveMapu(soubor);
    EXPECT_EQ(m.LS1, (QStringList{QStringLiteral("101"), QStringLiteral("103")}));
    EXPECT_EQ(m.Id(101), QStringLiteral("g_1_AbC"));
    EXPECT_EQ(m.Id(103), QStringLiteral("g_1_Z"));
    // A refused line reads like a missing one: the id is empty.
    EXPECT_EQ(m.Id(102), QString());
}

TEST(TicketWebPages, GamesAndSynotEntriesOfThePages)
{
    // The id is found with and without quotes and in either letter case of the tag; the third one
    // contains an apostrophe and is dropped.
    const QString html = QStringLiteral("<table><TR id=g_1_Ab12 class=x><td>1</td></TR>\n<tr id=\"g_2_Cd\">"
                                        "<TR id=g_3_x'y></table>");
    EXPECT_EQ(HryLiveStranky(html), (QStringList{QStringLiteral("g_1_Ab12"), QStringLiteral("g_2_Cd")}));
    // Starts as false so that the true expected below must have been set by the function.
    bool ok = false;
    EXPECT_EQ(SynotIdLiveStranky(QStringLiteral("<input name=lsm_123><input name=lsm_-45 >"), ok), (QList<qint64>{123, -45}));
    EXPECT_TRUE(ok);
    // Digits followed by a letter are not a number. The result is ignored here because the failure
    // is reported through ok.
    SynotIdLiveStranky(QStringLiteral("<input name=lsm_12a>"), ok);
    EXPECT_FALSE(ok);
}

TEST(TicketWebPages, CompetitionMatchesLiveForThreeAndAHalfHours)
{
    // Times are in days, so minutes are divided by 1440. Starts 205 and 215 minutes ago lie on
    // either side of the limit of 210 minutes.
    const double ted = 45000.5;
    EXPECT_TRUE(ZapasLive(ted - (3 * 60 + 25) / 1440.0, ted, false));
    EXPECT_FALSE(ZapasLive(ted - (3 * 60 + 35) / 1440.0, ted, false));
    // With the last argument true, even a match starting at this very moment does not count as
    // live.
    EXPECT_FALSE(ZapasLive(ted, ted, true));
    // A start still 4 hours 48 minutes ahead counts as live too: the limit works backwards only.
    EXPECT_TRUE(ZapasLive(ted + 0.2, ted, false));
}
