// The ticket window and the web: bookmakers' home pages, the live page of a sport, the live
// scores of a competition and the live ticket of the Synot Tip page (that one in the browser
// engine against the loopback server).
#include "domain/tickets/TicketStore.h"
#include "platform/ini/IniFile.h"
#include "platform/net/SecretStore.h"
#include "platform/web/WebView.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/LoopbackHttpServer.h"
#include "support/OddsData.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/IntAkt.h"
#include "ui/tickets/SeznTik.h"
#include "ui/web/wwwin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>
#include <cmath>

namespace {

// Checks which web windows the ticket window opens, what address they load, which scripts they are
// sent and how they count a ticket's items. Tests first prepare the ini file, the matches and the
// map in ls.dat that links match codes to live-score ids, then call the ticket window and read the
// result from the windows kept in WebOkna(session()). The fixture switches the browser engine off,
// and the view's address and script list can still be examined; the Synot test switches it on
// because it needs a real page. The download hook is shared by the process, so it is saved,
// emptied and restored around each test.
class SeznTikWebTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        // The ticket window obtains its web windows through the form registry, so they must be
        // registered before a test opens one. TearDown hands both form numbers to OdznacFormular
        // again.
        RegisterWWWInfoForms();
        session().Settings.CekejJak = 0;
        session().Settings.TikSer = session().Settings.TikTik = 0;
        TicketFlags(session()) = TTicketFlags();
        zweb::setEngineEnabled(false);
        savedDownload_ = StahniSoubor;
        // Without a hook no map can be downloaded, so a test sees just the ls.dat it wrote itself,
        // or none.
        StahniSoubor = nullptr;
        serie = put(data->DBTikety, "TIKSERIE", {{"Nazev", QStringLiteral("Alfa")}}, "KodSerie");
    }
    void TearDown() override
    {
        // Must not be skipped: one test installs a lambda that refers to its own local download
        // window, and that object is gone by now.
        StahniSoubor = savedDownload_;
        // Web windows are top-level and outlive the ticket window that opened them. The list is a
        // copy, so deleting a window does not disturb the loop. They go before the engine is
        // switched back on and before the base fixture closes.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("TWWWInfo"))
                delete w;
        for (int n : {WWWInfoFormNumber, LiveScoreFormNumber})
            OdznacFormular(n);
        zweb::setEngineEnabled(true);
        TicketFlags(session()) = TTicketFlags();
        OddsTest::TearDown();
    }
    // Writes a page's address into an ini file inside the test folder and points the session at
    // it, so it has to run before the window looks the address up.
    void host(const char* klic, const QString& adresa)
    {
        session().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
    QDir().mkpath(folder() + QStringLiteral("/Konfig"));
        IniFile ini(session().Folders.ConfigFile);
        ini.writeString(QStringLiteral("WebKancelare"), QString::fromLatin1(klic), adresa);
        ini.save();
    }
    // Each line of the map reads "match code;id@rest". The file is closed on return, so the
    // content is on disk before the window reads it.
    void lsDat(const QByteArray& obsah)
    {
        QDir().mkpath(session().Folders.Data + QStringLiteral("/data"));
        QFile f(session().Folders.Data + QStringLiteral("/data/ls.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obsah);
    }
    // Null until a live window has been opened, so tests check it before use.
    TWWWInfo* live() { return WebOkna(session()).LiveScoreWindow; }
    // Picks out the scripts that add a match, leaving aside the others the view was sent.
    QStringList pridane(TWWWInfo* w)
    {
        QStringList r;
        for (const QString& s : w->Zobraz->navigatedScripts())
            if (s.contains(QStringLiteral("add_my_game")))
                r << s;
        return r;
    }
    int serie = 0;

private:
    std::function<bool(const QString&, const QString&)> savedDownload_;
};

}  // namespace

TEST_F(SeznTikWebTest, HomePagesOpenInANewWebWindow)
{
    DialogResponder dialogs;
    TSeznamTiketu t;
    t.OtevriWebKancelare(QStringLiteral("Tipsport SK"));
    TWWWInfo* w = WebOkna(session()).WebPageWindow;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tipsport SK"));
    EXPECT_EQ(w->Zobraz->url().toString(), QStringLiteral("https://www.tipsport.sk/webtip-sandbox"));
    EXPECT_EQ(w->width(), 800);
    EXPECT_TRUE(w->Silent);
    // An unknown name: an empty window with the name as caption.
    t.OtevriWebKancelare(QStringLiteral("Neznámá"));
    TWWWInfo* prazdne = WebOkna(session()).WebPageWindow;
    // The second call must put another window in WebPageWindow instead of loading over the first.
    ASSERT_NE(prazdne, w);
    EXPECT_EQ(prazdne->windowTitle(), QStringLiteral("Neznámá"));
    EXPECT_TRUE(prazdne->Zobraz->url().isEmpty());
    t.close();
}

TEST_F(SeznTikWebTest, TheLivePageOfASportOpensOnce)
{
    DialogResponder dialogs;
    // Nothing has to answer at this address: with the engine off, the test looks just at the
    // address the view was given.
    host("LiveScoreHost", QStringLiteral("http://127.0.0.1:9"));
    const int cfl = addSeason(304, QStringLiteral("CFL 2024"));
    TSeznamTiketu t;
    // Created ahead of the call so that the counter can be connected before the first navigation.
    auto* w = dynamic_cast<TWWWInfo*>(CreateFormAnew(LiveScoreFormNumber));
    ASSERT_NE(w, nullptr);
    int navigace = 0;
    QObject::connect(w->Zobraz, &zweb::WebView::urlChanged, w, [&navigace] { ++navigace; });
    t.LiveSportPodleSportu(304, cfl);
    EXPECT_EQ(w->Zobraz->url().toString(), QStringLiteral("http://127.0.0.1:9/americky-fotbal"));
    t.LiveSportPodleSportu(304, cfl);
    // Two calls for sport 304 but one change of address: the page already shown is not loaded
    // again, and PosledniLiveSport holds the sport it belongs to.
    EXPECT_EQ(navigace, 1);
    EXPECT_EQ(t.PosledniLiveSport, 304);
    t.close();
}

TEST_F(SeznTikWebTest, CompetitionMatchesAreAddedLiveForThreeAndAHalfHours)
{
    DialogResponder dialogs;
    host("LiveScoreHost", QStringLiteral("http://127.0.0.1:9"));
    // Times are fractions of a day, 1440 minutes each. The limit of 210 minutes lies between this
    // match, begun 205 minutes ago, and the next one at 215; the third starts 0.1 day, or 2 hours
    // 24 minutes, from now.
    const int z1 = match(now() - (3 * 60 + 25) / 1440.0);
    const int z2 = match(now() - (3 * 60 + 35) / 1440.0);
    const int z3 = match(now() + 0.1);
    lsDat(QStringLiteral("%1;g_1_Abc@x\n%2;g_1_Def@y\n%3;g_1_x'y@z\n").arg(z1).arg(z2).arg(z3).toLatin1());
    TSeznamTiketu t;
    t.ZobrazLiveVyber(season);
    TWWWInfo* w = live();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral(" - Live výsledky přináší: http://127.0.0.1:9")));
    // Just the first match gets through, and of "g_1_Abc@x" the part before the @ goes into the
    // script.
    EXPECT_EQ(pridane(w), QStringList{QStringLiteral("frames.livescoreContent.add_my_game(\"g_1_Abc\");")})
        << pridane(w).join(u'|').toStdString();
    EXPECT_EQ(w->BLive->text(), QStringLiteral("LiveSport"));
    // No ticket is involved when a competition is shown, so the ticket panel stays hidden; the
    // live ticket test expects the opposite.
    EXPECT_FALSE(w->PanTiket->isVisibleTo(w));
    EXPECT_EQ(w->size(), QSize(800, 600));
    // This script has to come after the matches were added, hence the check on the last one.
    EXPECT_TRUE(w->Zobraz->navigatedScripts().last().contains(QStringLiteral("pgenerate(true, 5, false, 5)")));
    t.close();
}

// The live-score map comes from the update service, through the download window's download.
TEST_F(SeznTikWebTest, TheLiveMapIsFetchedFromTheUpdateService)
{
    DialogResponder dialogs;
    host("LiveScoreHost", QStringLiteral("http://127.0.0.1:9"));
    // One hour ago, well inside the three and a half hours, so the match depends on the map alone.
    const int z = match(now() - 1.0 / 24);
    LoopbackHttpServer server;
    server.route(QStringLiteral("/aktualizace/updates/ls.mdb"), 200, QStringLiteral("%1;g_7_Live@x\n").arg(z).toLatin1());
    // The setting holds the base address; "/updates/ls.mdb" is appended to it, as the recorded
    // request shows.
    session().Settings.URL = server.url(QStringLiteral("/aktualizace"));
    znet::MemorySecretStore hesla;
    TVyslInternet stahovani(session(), hesla);
    // Captures the download window by reference, so that object has to live until the ticket
    // window has fetched the map.
    StahniSoubor = [&stahovani](const QString& a, const QString& s) { return stahovani.StahniSOubor(a, s); };
    TSeznamTiketu t;
    t.ZobrazLiveVyber(season);
    // Stops the test unless there was exactly one request, which also makes reading the first
    // element valid.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].path, QStringLiteral("/aktualizace/updates/ls.mdb"));
    ASSERT_NE(live(), nullptr);
    EXPECT_EQ(pridane(live()), QStringList{QStringLiteral("frames.livescoreContent.add_my_game(\"g_7_Live\");")})
        << pridane(live()).join(u'|').toStdString();
    t.close();
}

TEST_F(SeznTikWebTest, WithoutTheMapNothingIsAddedLive)
{
    DialogResponder dialogs;
    // Started 0.01 day, about 14 minutes, ago, so its time would qualify. With neither ls.dat nor
    // a download hook it has no live-score id, and the window still opens but adds nothing.
    match(now() - 0.01);
    TSeznamTiketu t;
    t.ZobrazLiveVyber(season);
    ASSERT_NE(live(), nullptr);
    EXPECT_TRUE(pridane(live()).isEmpty());
    t.close();
}

TEST_F(SeznTikWebTest, TheLiveTicketAddsOpenItemsAndCountsSettledOnes)
{
    DialogResponder dialogs;
    // With 1 the live ticket uses the live-score page; the Synot test sets 0 and gets the other
    // one.
    session().Settings.LiveTiket = 1;
    const int k = addBookmaker(QStringLiteral("Tipsport"));
    const int z1 = match(now()), z2 = match(now()), z3 = match(now());
    lsDat(QStringLiteral("%1;g_2_One@a\n%2;g_2_Two@b\n%3;g_2_Tri@c\n").arg(z1).arg(z2).arg(z3).toLatin1());
    const int tik = put(data->DBTikety, "Tikety",
                        {{"Serie", serie}, {"Kancelar", k}, {"NVklad", 10}, {"TypTiketu", 0}, {"DatumPodani", std::floor(now())}},
                        "KODTIKETU");
    int i = 0;
    // The three states in turn: "A" adds to KolikVyslo, an empty one is still open and is followed
    // live, "N" adds to KolikNevyslo.
    for (auto [z, stav] : {std::pair{z1, "A"}, {z2, ""}, {z3, "N"}})
        put(data->DBTikety, "TikZapas",
            {{"ZTIKETU", tik}, {"KODZAPASU", z}, {"STAV", QString::fromLatin1(stav)}, {"Tip", QStringLiteral("1")},
             {"KodD", home}, {"SOUTEZ", season}, {"CISLOUDALOSTI", QString::number(++i)}},
            "KODUDALOSTI");
    TSeznamTiketu t;
    t.JdiNaTiket(serie, tik);
    t.BOnlineClick();
    TWWWInfo* w = live();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->KolikVyslo, 1);
    EXPECT_EQ(w->KolikNevyslo, 1);
    EXPECT_EQ(w->KolikID, 1);
    // The arrays are filled from index 1 and hold open items only, so the second match takes slot
    // 1.
    EXPECT_EQ(w->TikIDSS[1], QStringLiteral("g_2_Two"));
    EXPECT_EQ(w->TikIDZapas[1], z2);
    EXPECT_EQ(w->IDTiketu, tik);
    EXPECT_TRUE(w->PanTiket->isVisibleTo(w));
    EXPECT_EQ(pridane(w).size(), 1);
    t.close();
}

TEST_F(SeznTikWebTest, SynotEntriesMatchSignedIdsAndTickAbsoluteOnes)
{
    DialogResponder dialogs;
    zweb::setEngineEnabled(true);
    session().Settings.LiveTiket = 0;
    LoopbackHttpServer server;
    // The page offers two entries, 123 and -45, in this order; the window's arrays follow it.
    LoopbackHttpServer::Route stranka;
    stranka.status = 200;
    stranka.body = "<html><body><form name=liveform><input type=hidden name=show value=''>\n"
                   "<input type=checkbox name=lsm_123>\n<input type=checkbox name=lsm_-45>\n</form></body></html>";
    stranka.headers = {{"Content-Type", "text/html; charset=utf-8"}};
    server.route(QStringLiteral("/live/"), stranka);
    host("SynotTipHost", server.url());
    const int k = addBookmaker(QStringLiteral("Tipsport"));
    // The ticket belongs to Tipsport, while the ids are stored under Teletip: matches are found on
    // the page through Teletip's ids, not those of the ticket's own bookmaker.
    const int teletip = addBookmaker(QStringLiteral("Teletip"));
    const int z1 = match(now()), z2 = match(now()), z3 = match(now());
    // The first match has an id that is on the page, the second has 999, which is not, and the
    // third has none.
    put(db(), "IDK", {{"Zapas", z1}, {"Kancelar", teletip}, {"Sazka", 1}, {"ID1", QStringLiteral("-45")}});
    put(db(), "IDK", {{"Zapas", z2}, {"Kancelar", teletip}, {"Sazka", 1}, {"ID1", QStringLiteral("999")}});
    const int tik = put(data->DBTikety, "Tikety",
                        {{"Serie", serie}, {"Kancelar", k}, {"NVklad", 10}, {"TypTiketu", 0}, {"DatumPodani", std::floor(now())}},
                        "KODTIKETU");
    for (int z : {z1, z2, z3})
        put(data->DBTikety, "TikZapas", {{"ZTIKETU", tik}, {"KODZAPASU", z}, {"Tip", QStringLiteral("10")}, {"KodD", home}},
            "KODUDALOSTI");
    TSeznamTiketu t;
    t.JdiNaTiket(serie, tik);
    t.BOnlineClick();
    TWWWInfo* w = live();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->KolikID, 2);
    EXPECT_EQ(w->TikIDs[2], -45);
    EXPECT_EQ(w->TikIDZapas[2], z1);
    EXPECT_EQ(w->TikChci[2], QStringLiteral("10"));
    // Entry 123 belongs to no match of the ticket, so its slot holds -1. Of the three items one is
    // live; the one with 999 and the one without an id make up the two that are not.
    EXPECT_EQ(w->TikIDZapas[1], -1);
    EXPECT_EQ(w->KolikJeLive, 1);
    EXPECT_EQ(w->KolikNeniLive, 2);
    // The entry was matched by its signed value, but the script is built from the absolute one, so
    // -45 becomes lsm_45.
    EXPECT_TRUE(w->Zobraz->navigatedScripts().contains(QStringLiteral("document.liveform.lsm_45.checked='1';void(0);")));
    EXPECT_EQ(w->BLive->text(), QStringLiteral("SynotTip"));
    t.close();
}
