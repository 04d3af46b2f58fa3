// Opening a match at a bookmaker's site, the one link table behind the callers, and the
// placement of a combination at Fortuna on a fixture site of the loopback server.
#include "domain/odds/OdkazyKancelari.h"
#include "domain/web/Sazkovky.h"
#include "platform/ini/IniFile.h"
#include "platform/web/WebView.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "ui/FormRegistry.h"
#include "ui/common/Rusit.h"
#include "ui/common/UrlLblU.h"
#include "ui/web/Sazkovky.h"
#include "ui/web/kontrolaTiketu.h"
#include "ui/web/wwwin.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrlQuery>

namespace {

// Covers the way to a bookmaker's site in layers: the plan of steps for a match, the window that
// carries the plan out, the tables that choose an opener, and the placement of a ticket at
// Fortuna. SazkovkyTest points the hosts in the settings file at one address, so planned addresses
// can be compared as text; FortunaTest points them at its own server and judges a placement by the
// requests that arrived. Windows outlive the calls that open them, so TearDown deletes them and
// runs the pending deletions here before the base fixture is taken down.
void dropDeletedSazkovky()
{
    QCoreApplication::processEvents();
    // Deferred deletions are not carried out by processEvents outside a running event loop, so
    // they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Prefixes of the settings keys; hosts() makes a Host and a Registrace entry from each. Country
// sites such as FortunaSK or BwinSK have their own key, and a new one must be added here for its
// address to lead to the test host.
const char* const HostKeys[] = {"Betfair", "BetAtHome", "Sazka", "Tipos", "FortunaCZ", "FortunaSK", "FortunaPL",
                                "FortunaHR", "Unibet", "StanJames", "BetClic", "Bwin", "BwinSK", "DoxxBet",
                                "TipsportPL", "VictoryTip", "STS", "SynotTip", "Chance", "WilliamHill", "SportingBet",
                                "Interwetten", "Expekt", "Gamebookers", "WorldBet", "Bet365", "Boylesports", "Bet24"};

class SazkovkyTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterWWWInfoForms();
        session().Settings.CekejJak = 2;
        // The settings file is moved into the test folder before hosts() writes to it, and the
        // folder has to exist before the file is saved.
        session().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
        QDir().mkpath(folder() + QStringLiteral("/Konfig"));
        // Names under .test are reserved and belong to no real site, so a plan checked as text can
        // name this host freely.
        hosts(QStringLiteral("http://stub.test"));
    }
    void TearDown() override
    {
        // topLevelWidgets returns a list of its own, so deleting a window does not disturb the
        // loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("TWWWInfo") || w->inherits("TFKontrolaTiketu"))
                delete w;
        dropDeletedSazkovky();
        OdznacFormular(WWWInfoFormNumber);
        // The switch holds for the whole program. Tests that turn the engine off leave it to this
        // line to turn it on for the next one.
        zweb::setEngineEnabled(true);
        DataTest::TearDown();
    }
    // Every bookmaker's site at one host.
    void hosts(const QString& host)
    {
        IniFile ini(session().Folders.ConfigFile);
        for (const char* k : HostKeys) {
            ini.writeString(QStringLiteral("WebKancelare"), QLatin1String(k) + QStringLiteral("Host"), host);
            // The path carries the key, so a banner link shows which entry it came from: BwinSK
            // gives /join-BwinSK.
            ini.writeString(QStringLiteral("WebKancelare"), QLatin1String(k) + QStringLiteral("Registrace"),
                            QStringLiteral("/join-") + QLatin1String(k));
        }
        ini.save();
    }
    // Hidden windows are left out. Comparing the count before and after a call shows whether it
    // opened a window or used one that was there.
    int webWindows()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->inherits("TWWWInfo") && w->isVisible();
        return n;
    }
};

// The first thing each opener asks the site for.
TEST_F(SazkovkyTest, EveryOpenerStartsAtItsPage)
{
    struct Case {
        const char* clen;
        QStringList id;
        const char* first;   // address, or "js:" and the script
    };
    // Identifiers come in the form each opener takes: "B77_3" gives row 77, and for Fortuna the
    // country stands before the number. Where the first address has no identifier in it, as with
    // STS or Unibet, it can only matter in a later step.
    const Case cases[] = {
        {"Betfair", {"42"}, "/Index.do?mi=42&ex=1&origin=MRL&pi.localeId=cz&pi.regionId=GBR&target=sports"},
        {"BetAtHome", {"7"}, "/bet.aspx?EventID=7&lang=CS"},
        {"Sazka", {"B77_3"}, "/RowDetail.aspx?rowid=77"},
        {"Tipos", {"9"}, "/Odds.aspx?e=9"},
        {"Fortuna", {"SK", "123"}, "/sk/vyhladavanie/index$4763.html?searchValue=123&area=bets"},
        {"Unibet", {"5"}, "/betting"},
        {"StanJames", {"5"}, "/betting/?nIDMk=5"},
        {"BetClic", {"5"}, "/Sport/Match.aspx?id=5"},
        {"Bwin", {"88"}, "/"},
        {"DoxxBet", {"31"}, "/"},
        {"TipsportPL", {"31"}, "/index.php?page=oferta&inum=31"},
        {"VictoryTip", {"31"}, "/test3.php?akcia=vyh_ponuka"},
        {"STS", {"31"}, "/offer"},
        {"SynotTip", {"31"}, "/?skipintro=1"},
        {"Chance", {"31"}, "/cs/chance/vyhledavani?hledat=31&pozadavek=segmenty&obdobi=2&vypisovat=2&pozadavek=vypis"},
        {"WilliamHill", {"5"}, "/bet/betting/m/5"},
        {"SportingBet", {"1", "2/3"}, "/"},
        {"Interwetten", {"5"}, "/"},
        {"Expekt", {"1", ""}, "/?lc=cze"},
        {"Gamebookers", {"11@x", "12#13", ""}, "/cgi-bin/intro.cgi"},
        {"WorldBet", {"5"}, "/"},
        {"Bet365", {"1", "a!"}, "/"},
        {"Boylesports", {"5"}, "/areas/SportsHome/template_1_UK/index.html?navigationtypes=HOME#action=sportshome"},
        {"Bet24", {"1", "2/3"}, "/"},
    };
    // Ties the table to the list of openers: a new opener fails here until it has a case of its
    // own.
    ASSERT_EQ(JmenaOtviracu().size(), 24);
    ASSERT_EQ(std::size(cases), 24u);
    for (const Case& c : cases) {
        const auto p = PlanOtevreni(session(), QLatin1String(c.clen), c.id, false, true);
        ASSERT_TRUE(p) << c.clen;
        EXPECT_TRUE(JmenaOtviracu().contains(p->Clen));
        QString first;
        // Steps of other kinds are passed over until the first address or script.
        for (const TKrokOtevreni& k : p->Kroky)
            if (k.Co == TKrokOtevreni::Adresa || k.Co == TKrokOtevreni::Skript) {
                // The prefix makes a plan that starts with a script differ from an expected
                // address even if the texts were alike.
                first = k.Co == TKrokOtevreni::Skript ? QStringLiteral("js:") + k.Text : k.Text;
                break;
            }
        EXPECT_EQ(first, QStringLiteral("http://stub.test") + QLatin1String(c.first)) << c.clen;
    }
}

// The later steps that carry identifiers: JSON in scripts, encoded in addresses.
TEST_F(SazkovkyTest, IdentifiersGoEncodedIntoTheLaterSteps)
{
    // Lists the addresses and scripts of a plan in the order they run. A refused plan gives an
    // empty list, so last() and first() may be used only where a plan is expected.
    auto kroky = [&](const char* clen, const QStringList& id, bool sk = false, bool doxx = true) {
        QStringList out;
        const auto plan = PlanOtevreni(session(), QLatin1String(clen), id, sk, doxx);
        if (!plan)
            return out;
        for (const TKrokOtevreni& k : plan->Kroky)
            if (k.Co == TKrokOtevreni::Adresa || k.Co == TKrokOtevreni::Skript)
                out << k.Text;
        return out;
    };
    EXPECT_EQ(kroky("Unibet", {"5"}).last(), QStringLiteral("UnibetOddsTree.showBetOffersForEventId(\"5\");"));
    // Step 0 is the home page; step 1 is the language page, chosen by the sk flag.
    EXPECT_EQ(kroky("Bwin", {"88"}, true).value(1), QStringLiteral("http://stub.test/sk/sportsbook.aspx"));
    EXPECT_EQ(kroky("Bwin", {"88"}, false).value(1), QStringLiteral("http://stub.test/cz/sportsbook.aspx"));
    EXPECT_EQ(PlanOtevreni(session(), QStringLiteral("Bwin"), {QStringLiteral("1")}, true, true)->BannerOdkaz,
              QStringLiteral("http://stub.test/join-BwinSK"));
    EXPECT_EQ(kroky("Bwin", {"88"}).last(),
              QStringLiteral("http://stub.test/betsnew.aspx?view=betdetail&cameFrom=default.aspx&eventID=88&cameFromTarget=sb_win"));
    // With the last flag false the home page is left out, and the plan is a single script that
    // moves the frame of the page already open.
    EXPECT_EQ(kroky("DoxxBet", {"31"}, false, false),
              QStringList{QStringLiteral("window.frames[\"contentIFrame\"].location.href = "
                                         "\"http://stub.test/index.aspx?module=Odds&page=Event&EventID=31\";void(0);")});
    // The second identifier is split at the slash: "2/3" gives sport 2 and event 3.
    EXPECT_EQ(kroky("SportingBet", {"1", "2/3"}).last(),
              QStringLiteral("http://stub.test/t/eventbrowsing/sportsAction.aspx?sportGroupIds=2&action=EVALLMARKETS&ecNo=1"
                             "&sportNo=2&eventNo=3&setOddsFormat=EU"));
    // Each "!" in the second identifier is replaced by the first one: "x!y!" with 7 becomes
    // "x7y7".
    EXPECT_EQ(kroky("Bet365", {"7", "x!y!"}).last(), QStringLiteral("main.gPC2(100000, '', \"x7y7\");"));
    EXPECT_EQ(kroky("Bet24", {"1", "2/3"}).last(),
              QStringLiteral("window.frames[3].frames[0].location.href = \"games.jsp?EventID=2&count=1&g=1\";void(0);"));
    EXPECT_EQ(kroky("WorldBet", {"5"}).last(), QStringLiteral("frmMain.onMaster(\"5\");"));
    // What stands before "@" is the event. Group 3893 gets an address that ends with the event,
    // while "12#13" is split into Sid 12 and Lid 13.
    EXPECT_TRUE(kroky("Gamebookers", {"10@x", "3893#1", ""}).last().endsWith(QStringLiteral("Etid=10")));
    EXPECT_TRUE(kroky("Gamebookers", {"11@x", "12#13", ""}).last().contains(QStringLiteral("Sid=12&Lid=13&Etid=11&l=en")));
    // With the other two identifiers empty there is still a plan, but it only opens the window.
    EXPECT_TRUE(PlanOtevreni(session(), QStringLiteral("Gamebookers"), {QStringLiteral("11@"), QString(), QString()}, false, true)->JenOkno);
    // An identifier that would end the script or change the address is refused.
    for (const char* bad : {"1);alert(1", "a b", "x\"y", "1'2"})
        EXPECT_FALSE(PlanOtevreni(session(), QStringLiteral("Unibet"), {QLatin1String(bad)}, false, true)) << bad;
    // An empty identifier and an unknown bookmaker name both give no plan.
    EXPECT_FALSE(PlanOtevreni(session(), QStringLiteral("Chance"), {QString()}, false, true));
    EXPECT_FALSE(PlanOtevreni(session(), QStringLiteral("Neznámá"), {QStringLiteral("1")}, false, true));
    // The identifier never reaches the host.
    const QUrl u(kroky("Tipos", {"1@evil.com/"}).first());
    EXPECT_EQ(u.host(), QStringLiteral("stub.test"));
}

// The window: found by its caption (also after " - OK"), not resized, and the edge cases.
TEST_F(SazkovkyTest, OpenersReuseTheirWindowAndKeepToTheirRules)
{
    // With the engine off nothing is loaded; the view still reports the last address and the
    // scripts it was given, and these are what is checked.
    zweb::setEngineEnabled(false);
    Session& S = session();
    // The pointer turns null if the window is deleted, so the checks after the second call would
    // notice a window that was replaced.
    QPointer<TWWWInfo> w = OtevriUSazkovky(S, QStringLiteral("Tipos"), {QStringLiteral("9")});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Tipos - OK"));
    EXPECT_EQ(w->size(), QSize(880, 500));
    // A size unlike the opening one shows whether the next call sets it again; 700 x 420 has to
    // survive.
    w->resize(700, 420);
    OpenAtTipos(S, QStringLiteral("10"));
    EXPECT_EQ(webWindows(), 1);
    EXPECT_EQ(w->size(), QSize(700, 420));
    EXPECT_EQ(w->Zobraz->url(), QUrl(QStringLiteral("http://stub.test/Odds.aspx?e=10")));
    EXPECT_EQ(WebOkna(S).WebPageWindow, w.data());

    OpenAtSazka(S, QStringLiteral("B77_3"));
    TWWWInfo* sazka = WebOkna(S).WebPageWindow;
    EXPECT_EQ(sazka->Zobraz->url(), QUrl(QStringLiteral("http://stub.test/RowDetail.aspx?rowid=77")));
    // The number is taken from between "B" and "_"; without these marks the row comes out empty.
    OpenAtSazka(S, QStringLiteral("77"));
    EXPECT_EQ(sazka->Zobraz->url().toString().toStdString(), "http://stub.test/RowDetail.aspx?rowid=");

    OpenAtFortuna(S, QStringLiteral("DE"), QStringLiteral("5"));
    TWWWInfo* de = WebOkna(S).WebPageWindow;
    EXPECT_EQ(de->Caption(), QStringLiteral("Fortuna DE - OK"));
    // A country without a site still gets its window, with no address in it.
    EXPECT_TRUE(de->Zobraz->url().isEmpty());

    // An empty identifier and one that would break out of the script are refused before a window
    // is made, so the count stays.
    const int before = webWindows();
    OpenAtChance(S, QString());
    OpenAtUnibet(S, QStringLiteral("1);alert(1"));
    EXPECT_EQ(webWindows(), before);

    // Betfair shows its banner with the sign-up page.
    OpenAtBetfair(S, QStringLiteral("42"));
    TWWWInfo* bf = WebOkna(S).WebPageWindow;
    EXPECT_TRUE(bf->POdkaz->isVisible());
    EXPECT_EQ(bf->URLL->Caption(), QStringLiteral("Zaregistrujte se u Betfair a získejte BONUS!"));
    EXPECT_EQ(bf->URLL->Url(), QStringLiteral("http://stub.test/join-Betfair"));
    EXPECT_EQ(bf->size(), QSize(800, 450));
    EXPECT_EQ(bf->pos(), QPoint(0, 0));

    // Gamebookers: the event of the sport page stays there; the size is set at every call.
    OpenAtGamebookers(S, QStringLiteral("10@a"), QStringLiteral("3893#1"), QString());
    TWWWInfo* gb = WebOkna(S).WebPageWindow;
    // For group 3893 the event has an address of its own. With "12#13" below it takes a script,
    // hence the one script counted there.
    EXPECT_TRUE(gb->Zobraz->navigatedScripts().isEmpty());
    EXPECT_EQ(gb->Zobraz->url(), QUrl(QStringLiteral("http://stub.test/cgi-bin/bf.cgi?l=en&Sid=3893&Etid=10")));
    gb->resize(300, 300);
    OpenAtGamebookers(S, QStringLiteral("11@a"), QStringLiteral("12#13"), QString());
    EXPECT_EQ(gb->size(), QSize(800, 500));
    EXPECT_EQ(gb->Zobraz->navigatedScripts().size(), 1);

    // DoxxBet's home page once per run.
    EXPECT_TRUE(WebOkna(S).DoxxBetPrvni);
    OpenAtDoxxBet(S, QStringLiteral("31"));
    TWWWInfo* doxx = WebOkna(S).WebPageWindow;
    EXPECT_EQ(doxx->Zobraz->url(), QUrl(QStringLiteral("http://stub.test/")));
    EXPECT_FALSE(WebOkna(S).DoxxBetPrvni);
    // Moving the view elsewhere shows that the second call does not return to the home page; it
    // only adds its script, which makes two.
    doxx->Zobraz->navigate(QStringLiteral("http://stub.test/jinam"));
    OpenAtDoxxBet(S, QStringLiteral("32"));
    EXPECT_EQ(doxx->Zobraz->url(), QUrl(QStringLiteral("http://stub.test/jinam")));
    EXPECT_EQ(doxx->Zobraz->navigatedScripts().size(), 2);
    EXPECT_EQ(doxx->Caption(), QStringLiteral("DoxxBet - OK"));

    w->resize(1280, 800);
    bf->grab().save(TestPicture(QStringLiteral("sazkovka-betfair.png")));
}

// The match list, match entry and tipping window decide by the one table: the same member
// for every bookmaker with match pages, and it is one of the openers.
TEST_F(SazkovkyTest, CallersReachTheSameOpener)
{
    // Every identifier a bookmaker may ask for is filled in, so a name without a link points to
    // the table and not to missing data.
    TIdentifikatoryZapasu id;
    id.CisUd = id.IDK = true;
    id.Detail = QStringLiteral("d");
    id.ID = QStringLiteral("i");
    id.ID1 = QStringLiteral("a/b");
    id.K1 = QStringLiteral("k");
    id.K12 = QStringLiteral("z");
    id.Sazka = QStringLiteral("sa");
    id.Bwin = QStringLiteral("a/b");
    id.CisloUd = QStringLiteral("123");
    const char* names[] = {"Betfair", "Interwetten", "Bet-At-Home", "Tipos", "Sazka", "WorldBet", "Expekt",
                           "SportingBet", "Gamebookers", "Bet365", "BetClic", "Stan James", "William Hill",
                           "Boylesports", "Bet24", "Unibet", "bwin", "DoxxBet", "Fortuna", "Fortuna SK",
                           "Fortuna PL", "Fortuna HR", "Tipsport PL", "Synot Tip", "Victory Tip", "STS", "Chance"};
    QStringList reached;
    for (const char* n : names) {
        const QString k = QString::fromUtf8(n);
        ASSERT_TRUE(KancelarMaOdkazy(k)) << n;
        const TOdkazZapasu list = OdkazKancelare(k, id, true);
        const TOdkazZadani entry = OdkazKancelareZadani(k, id, QStringLiteral("123"));
        EXPECT_TRUE(list.Klik) << n;
        EXPECT_TRUE(entry.Klik) << n;
        // The two tables are separate functions. If they drifted apart, the same match would open
        // differently from the list and from the entry window.
        EXPECT_EQ(list.Otvirac, entry.Otvirac) << n;
        EXPECT_EQ(list.Argumenty, entry.Argumenty) << n;
        EXPECT_TRUE(JmenaOtviracu().contains(list.Otvirac)) << n;
        EXPECT_TRUE(PlanOtevreni(session(), list.Otvirac, list.Argumenty, false, true)) << n;
        reached << list.Otvirac;
    }
    reached.removeDuplicates();
    // 27 names lead to 24 openers, because the four Fortuna names share one and differ only in the
    // country argument.
    EXPECT_EQ(reached.size(), 24);
    // bwin's ID1 is read one way: the part after the first "/".
    EXPECT_EQ(OdkazKancelare(QStringLiteral("bwin"), id, true).Argumenty, QStringList{QStringLiteral("b")});
    // The country is split off the name and goes first, then the event number.
    EXPECT_EQ(OdkazKancelare(QStringLiteral("Fortuna SK"), id, true).Argumenty,
              (QStringList{QStringLiteral("SK"), QStringLiteral("123")}));
    // Only the Polish Tipsport has match pages; the plain name must not be taken for it.
    EXPECT_FALSE(KancelarMaOdkazy(QStringLiteral("Tipsport")));

    // The hook runs the member.
    zweb::setEngineEnabled(false);
    // Fills the global hook OpenAtBookmaker. It is emptied at the end so that later tests do not
    // open windows through it.
    InstallBookmakerOpeners();
    OpenAtBookmaker(TOdkazSazkovky{QStringLiteral("BetClic"), {QStringLiteral("5")}});
    ASSERT_TRUE(WebOkna(session()).WebPageWindow);
    EXPECT_EQ(WebOkna(session()).WebPageWindow->Caption(), QStringLiteral("BetClic - OK"));
    OpenAtBookmaker = nullptr;
}

// Pages of the loopback server: the requests arrive, scripts run in the page.
TEST_F(SazkovkyTest, OpenersDriveTheEmbeddedBrowser)
{
    LoopbackHttpServer server;
    auto html = [](const char* body) {
        return LoopbackHttpServer::Route{200, QByteArray("<html><body>") + body + "</body></html>", {}, 1, 0, false,
                                         {{"Content-Type", "text/html; charset=utf-8"}}};
    };
    // The page brings its own UnibetOddsTree, which stores the arguments in window.calls. Reading
    // that list back shows that the script ran in the loaded page and not too early.
    server.route(QStringLiteral("/betting"),
                 html("<script>window.calls=[];var UnibetOddsTree={showBetOffersForEventId:function(e){calls.push(e);}};"
                      "</script>"));
    // The frame has to be called contentIFrame, since the DoxxBet script finds it by that name and
    // moves it to the match.
    server.route(QStringLiteral("/"), html("<iframe name=\"contentIFrame\" src=\"/empty\"></iframe>"));
    server.route(QStringLiteral("/empty"), html("prázdno"));
    server.route(QStringLiteral("/index.aspx"), html("zápas"));
    // Replaces the stub host from SetUp, and has to come before the first opener.
    hosts(server.url());
    Session& S = session();
    TWWWInfo* u = OtevriUSazkovky(S, QStringLiteral("Unibet"), {QStringLiteral("555")});
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Zobraz->runScriptSync(QStringLiteral("window.calls")).value.toStringList(), QStringList{QStringLiteral("555")});
    EXPECT_EQ(u->Caption(), QStringLiteral("Unibet - OK"));

    OpenAtDoxxBet(S, QStringLiteral("31"));
    // The frame of the first call is still there, so the second match needs only the script and no
    // new home page.
    OpenAtDoxxBet(S, QStringLiteral("32"));
    QStringList paths;
    for (const auto& r : server.requests())
        paths << r.path + (r.query.isEmpty() ? QString() : QStringLiteral("?") + r.query);
    EXPECT_EQ(paths.count(QStringLiteral("/")), 1);   // the home page once
    EXPECT_TRUE(paths.contains(QStringLiteral("/index.aspx?module=Odds&page=Event&EventID=31")));
    EXPECT_TRUE(paths.contains(QStringLiteral("/index.aspx?module=Odds&page=Event&EventID=32")));
}

// ---------------------------------------------------------------- Fortuna

// A fixture Fortuna: the ticket page, the ticket with the events it was given, the home page
// with the stake field and the accept, confirm and save steps.
class FortunaTest : public SazkovkyTest {
protected:
    // The base SetUp writes the stub host into the settings, so the server's address is set after
    // it. The default pages describe a placement that goes through: all three events on the
    // ticket, odds 6,00 and both ways to finish it.
    void SetUp() override
    {
        SazkovkyTest::SetUp();
        hosts(server.url());
        // The tolerance for the odds. The cases below fit a limit in per cent: 6.2 against 6.00
        // differs by about 3 and passes, 7.50 against 6.0 by 25 and asks.
        session().Settings.AutoVsaditKurs = 5;
        ticket({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}, QStringLiteral("6,00"));
        // The stake is read from the value attribute in the page's text, and typing changes only
        // the property. The recount button therefore copies one into the other.
        home(true, QStringLiteral("e.setAttribute('value', e.value)"));
        // Accepting takes two pages, with a confirm button leading from /accept to /done, while
        // saving ends at once with the notice. The paths are wrapped in QByteArray because
        // comparing two char pointers would compare addresses.
        for (const char* p : {"/accept", "/done", "/saved"})
            route(QLatin1String(p), p == QByteArray("/accept") ? "<button id=\"potvrd_tiket\" onclick=\"location='/done'\">OK</button>"
                                   : p == QByteArray("/saved") ? "<DIV class=\"ticket_notice ticket_notice_INFO\">Uloženo</DIV>"
                                                               : "hotovo");
    }
    // Setting a path again replaces its page, which is how the tests change the site between two
    // placements.
    void route(const QString& path, const QByteArray& body)
    {
        server.route(path, {200, "<html><body>" + body + "</body></html>", {}, 1, 0, false,
                            {{"Content-Type", "text/html; charset=utf-8"}}});
    }
    // The pages do not react to what is sent: addBet answers alike for each bet, and the ticket
    // lists just the given events. Leaving an event out therefore plays a bet that the site did
    // not take.
    void ticket(const QStringList& events, const QString& odds, const char* folder = "/cz/sazeni", const char* page = "/tiket",
                const char* label = "Celkový kurz:")
    {
        QByteArray rows;
        for (const QString& e : events)
            rows += "<tr><td>" + e.toUtf8() + "</td><td>A - B</td></tr>\n";
        const QString p = QLatin1String(folder) + QLatin1String(page);
        route(p, "tiket");
        route(QLatin1String(folder) + QStringLiteral("/index$5335-clear.html"), "prázdný tiket");
        route(p + QStringLiteral("/index$5335-addBet.html"), "přidáno");
        // The label and the odds stand on separate lines, because the odds are looked for on the
        // line after the label.
        route(p + QStringLiteral("/index$5335-updatePopupTicket.html"),
              "<table>\n" + rows + "</table>\n<div class=\"l\">" + QByteArray(label) + "</div>\n<div class=\"k\">" +
                  odds.toUtf8() + "</div>");
    }
    // The home page: the stake field and recount (the script shows what the site makes of the
    // typed stake), with or without the accept button.
    void home(bool accept, const QString& recount)
    {
        route(QStringLiteral("/"),
              "<input id=\"summary_bet_value_1_0\" value=\"\">\n<button id=\"summary-1-recount\" onclick=\""
                  "var e=document.getElementById('summary_bet_value_1_0');" + recount.toUtf8() + "\">Přepočítat</button>\n" +
                  (accept ? "<button id=\"summary-1-accept\" onclick=\"location='/accept'\">Přijmout</button>\n" : "") +
                  "<button id=\"summary-1-save\" onclick=\"location='/saved'\">Uložit</button>");
    }
    // In order of arrival, so first() shows where a placement began. The list grows over the whole
    // test and is not cleared between placements.
    QStringList requested()
    {
        QStringList out;
        for (const auto& r : server.requests())
            out << r.path + (r.query.isEmpty() ? QString() : QStringLiteral("?") + r.query);
        return out;
    }
    bool place(const char* kancelar = "Fortuna", double stake = 50, double odds = 6.0)
    {
        // Identifiers and bets are matched by position, each identifier closed by "@" and each bet
        // line by a carriage return. The odds of the three bets multiply to 2,00 x 1,50 x 2,00 =
        // 6,00, the default total.
        return PlaceTicketAtFortuna(session(), QLatin1String(kancelar), QStringLiteral("11@12@13@"),
                                    QStringLiteral("1001 A-B 1 (2,00)\r1002 C-D 1 (1,50)\r1003 E-F 2 (2,00)\r"), stake, odds);
    }
    // Answers the check dialog when it comes.
    void answerCheck(bool confirm)
    {
        // place() returns only when the dialog has been answered, so the answer has to come from a
        // timer that runs while the dialog waits. The timer belongs to guard and ends with the
        // fixture.
        auto* t = new QTimer(&guard);
        QObject::connect(t, &QTimer::timeout, &guard, [this, t, confirm] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TFKontrolaTiketu*>(w); d && d->isVisible()) {
                    checks << d->Typ;
                    // Read before the click, which closes the dialog.
                    checkText = d->JakTik->text();
                    (confirm ? d->BOK : d->BitBtn2)->click();
                }
        });
        t->start(50);
    }
    LoopbackHttpServer server;
    QObject guard;
    // The kinds of question asked, in order. In the cases below 2 comes from the odds, 3 from the
    // stake and 4 from the on-line note.
    QList<int> checks;
    QString checkText;
};

TEST_F(FortunaTest, AllBetsPresentAndOddsCloseAcceptOnTheSite)
{
    session().Settings.AutoVsadit = true;
    answerCheck(true);
    EXPECT_TRUE(place("Fortuna", 50, 6.2));
    // The answer stands ready but no question came: the odds were close enough.
    EXPECT_TRUE(checks.isEmpty());
    const QStringList r = requested();
    EXPECT_EQ(r.filter(QStringLiteral("addBet")).size(), 3);
    // The second identifier, 12, goes with the number at the start of the second bet line, 1002.
    EXPECT_TRUE(r.contains(QStringLiteral("/cz/sazeni/tiket/index$5335-addBet.html?action=update_ticket&info_id=1002"
                                          "&odds_id=12&value=1.80")));
    EXPECT_EQ(r.first(), QStringLiteral("/cz/sazeni/tiket"));
    EXPECT_TRUE(r.contains(QStringLiteral("/accept")));
    EXPECT_TRUE(r.contains(QStringLiteral("/done")));
    EXPECT_FALSE(r.contains(QStringLiteral("/saved")));
    TWWWInfo* w = WebOkna(session()).WebPageWindow;
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Fortuna"));
    EXPECT_EQ(w->size(), QSize(500, 500));
    EXPECT_EQ(WebOkna(session()).TiketPosX, 5);
    EXPECT_EQ(WebOkna(session()).TiketPosY, 20);
}

TEST_F(FortunaTest, WithoutAutoVsaditTheTicketIsSavedAndTheNoticeCounts)
{
    answerCheck(true);
    EXPECT_TRUE(place());
    EXPECT_TRUE(checks.isEmpty());
    // AutoVsadit is not set here, so the ticket is saved and the accept button is left alone,
    // although the page has one.
    EXPECT_TRUE(requested().contains(QStringLiteral("/saved")));
    EXPECT_FALSE(requested().contains(QStringLiteral("/accept")));
    // A saved page without the notice: false; with the on-line note: the user decides.
    route(QStringLiteral("/saved"), "nic");
    EXPECT_FALSE(place());
    route(QStringLiteral("/saved"), "<p class=\"tiket_online_poznamka\">Potvrďte</p>");
    EXPECT_TRUE(place());
    // A single entry for three placements: the page without the notice ended with false and asked
    // nothing.
    EXPECT_EQ(checks, QList<int>{4});
    EXPECT_TRUE(checkText.startsWith(QStringLiteral("6,00\n1001 A-B")));
}

TEST_F(FortunaTest, AMissingBetStopsThePlacement)
{
    session().Settings.AutoVsadit = true;
    ticket({QStringLiteral("1001"), QStringLiteral("1003")}, QStringLiteral("6,00"));
    EXPECT_FALSE(place());
    const QStringList r = requested();
    // The ticket is looked at after each bet. 1001 is found, 1002 is not, so 1003 is not sent and
    // the home page with the stake is not reached.
    EXPECT_EQ(r.filter(QStringLiteral("addBet")).size(), 2);
    EXPECT_TRUE(r.filter(QStringLiteral("info_id=1003")).isEmpty());
    EXPECT_FALSE(r.contains(QStringLiteral("/")));
}

TEST_F(FortunaTest, PolishSiteReadsTheOddsAfterItsLabel)
{
    session().Settings.AutoVsadit = true;
    ticket({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}, QStringLiteral("6.10"),
           "/pl/strona_glowna", "/nahled_tiketu", "Kurs łączny</span><span>Kurs kowity</span>");
    // A refusal stands ready, so the first placement could not end with true if it asked anything.
    answerCheck(false);
    EXPECT_TRUE(place("Fortuna PL"));
    EXPECT_TRUE(checks.isEmpty());
    EXPECT_EQ(requested().first(), QStringLiteral("/pl/strona_glowna/nahled_tiketu"));
    EXPECT_EQ(WebOkna(session()).WebPageWindow->Caption(), QStringLiteral("Fortuna PL"));
    // Odds beyond the tolerance ask; a refusal ends with false and nothing accepted.
    ticket({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}, QStringLiteral("7.50"),
           "/pl/strona_glowna", "/nahled_tiketu", "Kurs kowity</span>");
    // The first placement has already accepted once, so the count is compared before and after and
    // not with zero.
    const qsizetype accepted = requested().count(QStringLiteral("/accept"));
    EXPECT_FALSE(place("Fortuna PL"));
    EXPECT_EQ(checks, QList<int>{2});
    EXPECT_EQ(requested().count(QStringLiteral("/accept")), accepted);
}

TEST_F(FortunaTest, TheStakeIsCheckedAndAFailedCheckNeverAccepts)
{
    session().Settings.AutoVsadit = true;
    // The site rounds the stake: the user is asked to check it.
    home(true, QStringLiteral("e.setAttribute('value', '49')"));
    answerCheck(true);
    EXPECT_TRUE(place());
    EXPECT_EQ(checks, QList<int>{3});
    // A page without the stake field: no automatic accept.
    checks.clear();
    route(QStringLiteral("/"), "<button id=\"summary-1-accept\" onclick=\"location='/accept'\">Přijmout</button>"
                               "<button id=\"summary-1-save\" onclick=\"location='/saved'\">Uložit</button>");
    const qsizetype accepted = requested().count(QStringLiteral("/accept"));
    // Without the field there is no stake to compare, and that ends the placement without a
    // question.
    EXPECT_FALSE(place());
    EXPECT_EQ(requested().count(QStringLiteral("/accept")), accepted);
    EXPECT_TRUE(checks.isEmpty());
}

TEST_F(FortunaTest, TheCancelBoxStopsBeforeTheAccept)
{
    session().Settings.AutoVsadit = true;
    // The box is shared by the whole program and place() does not reset it at its start, so it is
    // set back here by hand.
    CancelBox().Zruseno = true;
    EXPECT_FALSE(place());
    CancelBox().Zruseno = false;
    EXPECT_FALSE(requested().contains(QStringLiteral("/accept")));
    EXPECT_FALSE(requested().contains(QStringLiteral("/saved")));
    // An unsafe identifier opens nothing.
    const int before = webWindows();
    // The identifier is checked before a window is looked for or made. The earlier placement may
    // have left one open, hence the comparison of counts.
    EXPECT_FALSE(PlaceTicketAtFortuna(session(), QStringLiteral("Fortuna"), QStringLiteral("1);x@"),
                                      QStringLiteral("1001 A\r"), 10, 2));
    EXPECT_EQ(webWindows(), before);
}

TEST_F(FortunaTest, ASiteThatDoesNotAnswerEndsAtTheTimeOut)
{
    session().Settings.AutoVsadit = true;
    LoopbackHttpServer::Route silent;
    // The request is taken but gets no answer, so only the window's own timer can end the wait.
    silent.silent = true;
    for (const char* p : {"/cz/sazeni/tiket", "/cz/sazeni/index$5335-clear.html", "/cz/sazeni/tiket/index$5335-addBet.html",
                          "/cz/sazeni/tiket/index$5335-updatePopupTicket.html"})
        server.route(QLatin1String(p), silent);
    // The window's time-out, shortened for the test.
    QTimer shorten;
    QObject::connect(&shorten, &QTimer::timeout, [&] {
        // The window is made inside place(), so its timer can be reached only while that runs. The
        // check for 300 matters: setting the interval restarts a running timer, and doing so every
        // 10 ms would keep it from firing.
        if (TWWWInfo* w = WebOkna(session()).WebPageWindow; w && w->Cas->interval() != 300)
            w->Cas->setInterval(300);
    });
    shorten.start(10);
    EXPECT_FALSE(place());
    TWWWInfo* w = WebOkna(session()).WebPageWindow;
    ASSERT_TRUE(w);
    // The window stays open after the time-out, and the remaining two bets are not sent.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(requested().filter(QStringLiteral("addBet")).size(), 1);
}

// These readers work on plain lines of text and need no window, server or session.
TEST(FortunaPage, ReadsOddsAndStakeFromTheLines)
{
    // The value comes from the line after the label, without the tags and spaces and with a comma
    // as the decimal mark.
    EXPECT_EQ(FortunaTotalOdds({QStringLiteral("<td>Celkový kurz</td>"), QStringLiteral("<td class=x> 12,5 </td>")}), 12.5);
    EXPECT_FALSE(FortunaTotalOdds({QStringLiteral("<td>Celkový kurz</td>"), QStringLiteral("<td></td>")}));
    // The label on the last line has no line after it; that gives no value, just like an empty
    // cell.
    EXPECT_FALSE(FortunaTotalOdds({QStringLiteral("<td>Celkový kurz</td>")}));
    EXPECT_EQ(FortunaStake({QStringLiteral("<input id=\"summary_bet_value_1_0\" value=\"25\">")}), 25.0);
    EXPECT_FALSE(FortunaStake({QStringLiteral("<input id=x value=25>")}));
    EXPECT_TRUE(FortunaTicketHasEvent({QStringLiteral("<td>1001</td>")}, QStringLiteral("1001")));
    // The whole number has to match: 10011 contains 1001 but is another event.
    EXPECT_FALSE(FortunaTicketHasEvent({QStringLiteral("<td>10011</td>")}, QStringLiteral("1001")));
    // The stake is written with a comma, and a whole amount gets no decimals.
    EXPECT_EQ(FortunaStakeText(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(FortunaStakeText(50), QStringLiteral("50"));
    // An unknown country falls back to the Czech paths.
    EXPECT_EQ(FortunaTiket(QStringLiteral("Fortuna XY")).Tiket, QStringLiteral("/cz/sazeni/tiket"));
    EXPECT_EQ(FortunaTiket(QStringLiteral("Fortuna HR")).Vymaz,
              QStringLiteral("/hr/naslovnica/index$5335-clear.html?ticket_id=1&amp;action=update_ticket"));
}

}  // namespace
