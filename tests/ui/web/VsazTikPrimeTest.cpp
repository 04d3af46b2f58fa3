// Placements that put items straight on a bookmaker's slip, on fixture sites of the loopback
// server: direct slip calls, one script call per item, event pages and market pages.
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/web/WebView.h"
#include "store/Nastaveni.h"
#include "support/DialogResponder.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestData.h"
#include "support/TestPaths.h"
#include "ui/FormRegistry.h"
#include "ui/web/VsazTiket.h"
#include "ui/web/kontrolaTiketu.h"
#include "ui/web/wwwin.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Runs TFVsazTik placements against a loopback server that plays the bookmakers, then checks the
// traces they leave: requests in the server's log, scripts handed to the web view, calls the pages
// noted, and window captions and sizes. A test inserts a bookmaker, a ticket and its items, adds
// that bookmaker's identifiers with idk, market or eventNumber, calls send, and reads the result
// through web, calls and queries. The same okno serves the whole test, so the counters and visit
// flags in StavBehu carry over from one send to the next. The request log grows the same way, so a
// later phase notes its size first and passes that as from.
class PrimeSiteTest : public DataTest {
protected:
    // The base SetUp has to run first, because session() and folder() are used right after it.
    // okno is built before ConfigFile is pointed at the test's INI, so the hosts written below can
    // only be picked up after its constructor.
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterWWWInfoForms();
        session().Settings.CekejJak = 2;
        session().Settings.AutoVsaditKurs = 5;
        okno = new TFVsazTik(session());
        // These addresses share one fixture page, so the page content does not tell the sites
        // apart. The path and query in the request log do, which is why the tests compare those.
        for (const char* path :
             {"/", "/php/eKupon.php", "/sports-betting", "/ticket.aspx", "/default.aspx", "/pridaj.php", "/offer",
              "/totomix/oferta/", "/default.asp", "/home/default.asp", "/lbr_portal", "/cz/nabidka/index.php",
              "/areas/SportsHome/template_1_UK/index.html", "/bet/EN", "/cgi-bin/intro.cgi", "/cgi-bin/bf.cgi",
              "/betfinder.action", "/Index.do", "/betslip/incasp/updateBS.asp", "/betting/", "/betslip/",
              "/bet24NetWeb/index.jsp"})
            server.route(QLatin1String(path), page("slip-site.htm"));
        server.route(QStringLiteral("/doxx-ticket.htm"), page("doxx-ticket.htm"));
        server.route(QStringLiteral("/lbr-frame.htm"), page("lbr-frame.htm"));
        server.route(QStringLiteral("/lbr_sports"), page("lbr-frame.htm"));
        server.route(QStringLiteral("/Odds.aspx"), page("tipos-odds.htm"));
        // A minimal offer of one event, so that an STS placement finds a readable file. The STS
        // test routes this path again with its own contents.
        server.route(QStringLiteral("/dl/_ofnb_last.csv"), 200, "1|a\n");
        session().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
        QDir().mkpath(folder() + QStringLiteral("/Konfig"));
        IniFile ini(session().Folders.ConfigFile);
        // The keys are spelled without the spaces and hyphen of the bookmaker rows:
        // "WilliamHillHost" here, but "William Hill" in Kancelare; "TotoMixHost", but "Toto-Mix".
        // A new site needs its entry here, otherwise its host does not point at the loopback
        // server.
        for (const char* key :
             {"Milenium", "Betway", "Chance", "DoxxBet", "VictoryTip", "STS", "TotoMix", "WorldBet", "Bet365", "Gamebookers",
              "GamebookersSecure", "Tipos", "TiposOdds", "Betfair", "BetClic", "Nike", "Vixbet", "Ladbrokes", "Startip",
              "Boylesports", "WilliamHill", "StanJames", "Bet24"})
            ini.writeString(QStringLiteral("WebKancelare"), QLatin1String(key) + QStringLiteral("Host"), server.url());
        ini.save();
    }
    // okno goes first, then the windows its placements left open, and the base fixture with the
    // session last, since okno was built on that session.
    void TearDown() override
    {
        delete okno;
        // topLevelWidgets() returns a list by value, so deleting windows inside the loop does not
        // disturb the iteration.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("TWWWInfo") || w->inherits("TFKontrolaTiketu"))
                delete w;
        OdznacFormular(WWWInfoFormNumber);
        // Two tests switch the engine off. Restoring it here rather than at their end also covers
        // a test that leaves early through a failed ASSERT.
        zweb::setEngineEnabled(true);
        DataTest::TearDown();
    }
    static LoopbackHttpServer::Route page(const char* name)
    {
        LoopbackHttpServer::Route r;
        r.file = FixturePath(QStringLiteral("web/") + QLatin1String(name));
        // no-store makes the browser ask again for an address it has just loaded. Without it a
        // repeated page, such as the one Stan James loads twice, could come from the cache and be
        // absent from the request log.
        r.headers = {{"Content-Type", "text/html; charset=utf-8"}, {"Cache-Control", "no-store"}};
        return r;
    }
    // Returns the new row's Kod, which the other helpers take as kancl. The name must match the
    // one later given to send.
    int bookmaker(const char* name) { return put(db(), "Kancelare", {{"Kancelar", name}}, "Kod"); }
    // kurs is the total the ticket expects, stored independently of its items' odds. Most tests
    // can ignore it, but the William Hill test sets it to match or contradict the product of the
    // prices.
    int ticket(int kancl, int typ = 0, double vklad = 50, double kurs = 6.0)
    {
        return put(data->DBTikety, "Tikety",
                   {{"Kancelar", kancl}, {"Serie", 1}, {"Sazka", 1}, {"NVklad", vklad}, {"KURS", kurs}, {"TypTiketu", typ}},
                   "KODTIKETU");
    }
    // An item of match `zapas` to send, tomorrow unless dated.
    void item(int t, int zapas, const char* tip = "1", double kurs = 2.0, int typ = 0, bool banker = false,
              double datum = -1, double cas = 0.5)
    {
        // A negative datum is the mark for "not given" and becomes Today() + 1. The team names are
        // derived from the match number, so match 111 reads Dom111 and Hos111, and the William
        // Hill test relies on that text. Note that typ lands in TypSazky, the item's bet type, not
        // in the ticket's type.
        put(data->DBTikety, "TikZapas",
            {{"ZTIKETU", t}, {"KODZAPASU", zapas}, {"DOMACI", QStringLiteral("Dom%1").arg(zapas)},
             {"HOSTE", QStringLiteral("Hos%1").arg(zapas)}, {"Tip", tip}, {"KURS", kurs}, {"Send", true},
             {"KONSTANTA", banker}, {"CISLOUDALOSTI", QString::number(zapas)}, {"TypSazky", typ},
             {"DATUM", datum < 0 ? Today() + 1 : datum}, {"Cas", cas}});
    }
    // The bookmaker's ids of a match's bet type: the column of the tip, ID and ID1.
    void idk(int zapas, int kancl, int sazka, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        // The set of columns differs from call to call, so the INSERT is put together here. Column
        // names come from literals in the tests and go into the SQL text, while values are bound
        // as parameters, so identifiers containing quotes reach the table unchanged.
        QVariantMap row = {{QStringLiteral("Zapas"), zapas}, {QStringLiteral("Kancelar"), kancl}, {QStringLiteral("Sazka"), sazka}};
        for (const auto& [k, v] : values)
            row.insert(QLatin1String(k), v);
        QStringList cols, marks;
        QVariantList params;
        // Columns, placeholders and parameters are filled in one pass, which keeps their order in
        // step. The map sorts by key: K1 = "501" for match 11 gives (K1,Kancelar,Sazka,Zapas) with
        // four question marks and "501" as the first parameter.
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            cols << it.key();
            marks << QStringLiteral("?");
            params << it.value();
        }
        db().exec(QStringLiteral("INSERT INTO IDK (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u',')), params);
    }
    // STS uses this number to find the match in its downloaded offer, where it is compared with
    // the first field of a line.
    void eventNumber(int zapas, int kancl, int cislo)
    {
        put(db(), "CislaUd", {{"Zapas", zapas}, {"Kancelar", kancl}, {"Cislo", cislo}});
    }
    // Detail carries the market's id, as Betfair and Stan James put it into their page address.
    // Kod is fixed at "1", so rows differ by match, bookmaker and type.
    void market(int zapas, int kancl, int typ, const char* detail)
    {
        put(db(), "CisUd", {{"Zapas", zapas}, {"Kancelar", kancl}, {"Typ", typ}, {"Kod", "1"}, {"Detail", detail}});
    }
    // A true result does not say that anything was opened: placements without identifiers return
    // true as well. Tests therefore look at windows and requests too.
    bool send(const char* name, int kancl, int t)
    {
        return okno->Posli(QLatin1String(name), kancl, t);
    }
    // Reads the session's current web window at the moment of the call. Call it again after
    // another send, because a placement may have opened a new window and moved the pointer.
    TWWWInfo* web() { return WebOkna(session()).WebPageWindow; }
    // The site's scripts noted in the window's tab.
    QStringList calls(TWWWInfo* w)
    {
        if (!w)
            return {};
        // sessionStorage lasts for the tab across page loads of one origin, so calls noted on
        // pages already left are still in the list; the Tipos test reads clicks from two pages
        // this way. With nothing noted yet the script yields '[]' and the result is an empty list.
        const QString json = w->Zobraz->runScriptSync(QStringLiteral("sessionStorage.getItem('calls') || '[]'")).value.toString();
        return QVariant(QJsonDocument::fromJson(json.toUtf8()).array().toVariantList()).toStringList();
    }
    // The requests of a path since `from`, each as its query.
    QStringList queries(const QString& path, qsizetype from = 0)
    {
        // from is an index into the whole log, not into the matches of this path. A request
        // without a query still adds an empty entry, so the size of the result is the number of
        // requests.
        QStringList r;
        const auto& all = server.requests();
        for (qsizetype i = from; i < all.size(); ++i)
            if (all[i].path == path)
                r << all[i].query;
        return r;
    }
    // Runs the event loop until the server has seen `n` requests of the path (at most 5 s).
    void waitForRequests(const QString& path, qsizetype n, qsizetype from = 0)
    {
        // Events are processed in slices of up to 20 ms instead of sleeping, so the page and the
        // server can go on working. Running out of time is not reported here; the expectation that
        // follows has to catch it.
        QElapsedTimer t;
        t.start();
        while (queries(path, from).size() < n && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    int webWindows()
    {
        int n = 0;
        // Hidden windows do not count. Windows from earlier placements may still be open, so
        // callers compare with a count taken before or know exactly what is on screen.
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->inherits("TWWWInfo") && w->isVisible() ? 1 : 0;
        return n;
    }
    LoopbackHttpServer server;
    // Owned by the fixture and deleted in TearDown. The null start keeps that delete harmless if
    // SetUp stops before creating it.
    TFVsazTik* okno = nullptr;
};

// Two placements on one okno. The first adds four items and leaves the stake typed but unsent; the
// second must first remove those four and, with AutoVsadit on, also submit the form.
TEST_F(PrimeSiteTest, MileniumEmptiesWhatItPutOnTheCouponAndSubmitsOnlyWhenAllowed)
{
    const int k = bookmaker("Milenium");
    const int t = ticket(k, 0, 50);
    for (int i = 0; i < 4; ++i) {
        item(t, 11 + i);
        // Matches 11 to 14 get ids 501 to 504, so the order of the add requests shows that items
        // are sent in ticket order.
        idk(11 + i, k, 0, {{"K1", QString::number(501 + i)}});
    }
    ASSERT_TRUE(send("Milenium", k, t));
    EXPECT_EQ(queries(QStringLiteral("/php/eKupon.php")),
              (QStringList{QStringLiteral("add=501"), QStringLiteral("add=502"), QStringLiteral("add=503"), QStringLiteral("add=504")}));
    EXPECT_EQ(okno->StavBehu().MileniumCouponItems, 4);
    TWWWInfo* w = web();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("Milenium - OK"));
    EXPECT_EQ(w->size(), QSize(400, 500));
    EXPECT_EQ(w->Zobraz->runScriptSync(QStringLiteral("document.vklady.soloako.value")).value.toString(), QStringLiteral("50"));
    EXPECT_TRUE(queries(QStringLiteral("/")).isEmpty());   // the form was not submitted

    const int t2 = ticket(k, 0, 20);
    item(t2, 21);
    idk(21, k, 0, {{"K1", "601"}});
    session().Settings.AutoVsadit = true;
    // Taken after the first placement, so that its four add requests do not mix with those of the
    // second.
    const qsizetype from = server.requests().size();
    ASSERT_TRUE(send("Milenium", k, t2));
    // The counter of 4 left by the first run turns into four deletions, each of index 0, before
    // the new item is added. The counter then stands at 1, not 5.
    EXPECT_EQ(queries(QStringLiteral("/php/eKupon.php"), from),
              (QStringList{QStringLiteral("delete=0"), QStringLiteral("delete=0"), QStringLiteral("delete=0"),
                           QStringLiteral("delete=0"), QStringLiteral("add=601")}));
    EXPECT_EQ(okno->StavBehu().MileniumCouponItems, 1);
    // The submit is a page navigation of its own and may still be under way when send returns, so
    // its request has to be awaited before it is compared.
    waitForRequests(QStringLiteral("/"), 1, from);
    EXPECT_EQ(queries(QStringLiteral("/"), from), QStringList{QStringLiteral("soloako=20")});   // submitted
}

TEST_F(PrimeSiteTest, MileniumCounterStopsAt99)
{
    // With the engine off, a hundred items need no page loads. The counter still moves with each
    // item and stays at 99 when the hundredth comes.
    zweb::setEngineEnabled(false);
    const int k = bookmaker("Milenium");
    const int t = ticket(k);
    for (int i = 0; i < 100; ++i) {
        item(t, 1000 + i);
        idk(1000 + i, k, 0, {{"K1", QString::number(i + 1)}});
    }
    send("Milenium", k, t);
    EXPECT_EQ(okno->StavBehu().MileniumCouponItems, 99);
}

TEST_F(PrimeSiteTest, WithoutIdentifiersSomeOpenNothingAndOthersTheirStartPage)
{
    struct Case {
        const char* name;
        const char* startPath;   // nullptr: nothing opens
    };
    // Five bookmakers must open no window at all, and four still show their start page. STS
    // belongs to the second group although it looks for an event number rather than an IDK row.
    const Case cases[] = {{"Milenium", nullptr},         {"Betway", nullptr},  {"Chance", nullptr},
                          {"DoxxBet", nullptr},          {"Toto-Mix", nullptr}, {"Victory Tip", "/pridaj.php"},
                          {"STS", "/offer"},             {"WorldBet", "/default.asp"}, {"Bet365", "/home/default.asp"}};
    for (const Case& c : cases) {
        const int k = bookmaker(c.name);
        const int t = ticket(k);
        item(t, 31);   // no ids at this bookmaker
        // Windows of earlier cases stay open through the loop, so only the difference counts. An
        // increase of exactly one also shows that the placement opened a new window instead of
        // reusing the previous one.
        const int before = webWindows();
        const qsizetype from = server.requests().size();
        ASSERT_TRUE(send(c.name, k, t)) << c.name;
        if (!c.startPath) {
            EXPECT_EQ(webWindows(), before) << c.name;
            continue;
        }
        EXPECT_EQ(webWindows(), before + 1) << c.name;
        EXPECT_EQ(web()->Caption(), QLatin1String(c.name) + QStringLiteral(" - OK"));
        EXPECT_EQ(queries(QLatin1String(c.startPath), from).size(), 1) << c.name;
    }
    // Victory Tip's start page is requested with a query of its own. The whole log can be compared
    // here because it is the only case in the loop that expects this path.
    EXPECT_EQ(queries(QStringLiteral("/pridaj.php")), QStringList{QStringLiteral("cinn=zmaz&uid=0")});
}

TEST_F(PrimeSiteTest, DoxxBetClearsOnceAndTypesTheStakeIntoTheTicketFrame)
{
    const int k = bookmaker("DoxxBet");
    // Pretends that seven items are left from an earlier run. Unlike Milenium, which removes items
    // one by one, DoxxBet must clear with a single request, after which the counter restarts and
    // ends at 1.
    okno->StavBehu().DoxxBetTicketItems = 7;
    const int t = ticket(k, 0, 30);
    item(t, 41, "1");
    idk(41, k, 0, {{"K1", "501"}});
    send("DoxxBet", k, t);
    EXPECT_EQ(queries(QStringLiteral("/ticket.aspx")), QStringList{QStringLiteral("action=clearticket")});
    EXPECT_EQ(okno->StavBehu().DoxxBetTicketItems, 1);
    TWWWInfo* w = web();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Zobraz->navigatedScripts(),
              QStringList{QStringLiteral("contentIFrame.aO(501,'O_501');kON('O_501',1);")});
    // recalculate(30) shows up only in the page's own notes, not among the navigated scripts
    // above, so this is the check that the ticket's stake of 30 reached the frame.
    EXPECT_EQ(calls(w), (QStringList{QStringLiteral("aO(501,O_501)"), QStringLiteral("kON(O_501,1)"),
                                     QStringLiteral("recalculate(30)")}));
    EXPECT_EQ(w->Caption(), QStringLiteral("DoxxBet - OK"));
    EXPECT_EQ(w->size(), QSize(1080, 600));
}

TEST_F(PrimeSiteTest, StsAddsTheEventAtItsOfferPosition)
{
    const int k = bookmaker("STS");
    // Positions count from zero and skip blank lines: 5 is 0, 6 is 1, 7 is 2 and 8 is 3, hence
    // addEvent2(3,'X') for tip "0". The file also mixes in a CRLF line end and a line with an
    // extra field, neither of which may shift the count.
    server.route(QStringLiteral("/dl/_ofnb_last.csv"), 200, "5|a\n\n6|b\r\n7|c\n\n8|d|e\n");
    const int t = ticket(k);
    item(t, 51, "0");
    eventNumber(51, k, 8);
    item(t, 52, "12");   // no outcome at STS
    eventNumber(52, k, 5);
    item(t, 53, "1");    // not in the offer
    eventNumber(53, k, 99);
    send("STS", k, t);
    TWWWInfo* w = web();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Zobraz->navigatedScripts(), QStringList{QStringLiteral("calc.addEvent2(3,'X');void(0);")});
    EXPECT_EQ(calls(w), QStringList{QStringLiteral("addEvent2(3,X)")});
    EXPECT_EQ(w->Caption(), QStringLiteral("STS - OK"));
    // The downloaded offer passes through a temporary file in the data folder, which must be gone
    // once the placement ends.
    EXPECT_TRUE(QDir(session().Folders.Data).entryList({QStringLiteral("dat*.tmp")}).isEmpty());

    // A failed download, or a line that is no event, opens nothing and says so.
    for (const QByteArray& body : {QByteArray(), QByteArray("5|a\nnic\n")}) {
        // The empty body stands for the failed download and is served as 404. In the other body
        // one line without a separator is enough to reject the offer, although the line before it
        // is well formed.
        server.route(QStringLiteral("/dl/_ofnb_last.csv"), body.isEmpty() ? 404 : 200, body);
        const int before = webWindows();
        DialogResponder r;
        // The expected message is registered before send, because the dialog comes up while send
        // is still running.
        r.expectMessage(QStringLiteral("Tiket nebyl odeslán."));
        send("STS", k, t);
        EXPECT_EQ(webWindows(), before);
        r.verify();
    }
}

TEST_F(PrimeSiteTest, WorldBetOddsInHundredthsAndBet365Ids)
{
    const int wb = bookmaker("WorldBet");
    const int t = ticket(wb);
    // 1.125 and 1.375 are exact in binary, so their hundredths are true halves: 112.5 must become
    // 112 and 137.5 must become 138. That is rounding half to even; plain rounding up would give
    // 113 for the first.
    item(t, 61, "1", 1.125);
    idk(61, wb, 0, {{"K1", "71"}});
    // Tip "02" has to come out as outcome 2 with the label X2, whereas tip "1" stays 1 in both
    // places.
    item(t, 62, "02", 1.375);
    idk(62, wb, 0, {{"K1", "72"}});
    send("WorldBet", wb, t);
    EXPECT_EQ(web()->Zobraz->navigatedScripts(),
              (QStringList{QStringLiteral("frmMain.onSubmit(1, 0)"), QStringLiteral("frmMain.onMaster(71)"),
                           QStringLiteral("frmMain.onTicket(71,1,112,\"1\")"), QStringLiteral("frmMain.onMaster(72)"),
                           QStringLiteral("frmMain.onTicket(72,2,138,\"X2\")")}));
    EXPECT_EQ(web()->size(), QSize(1000, 600));

    const int b = bookmaker("Bet365");
    const int u = ticket(b);
    item(u, 63, "1");
    // K1 holds two values joined by #: "x#y" supplies o=x and fp=y in the betN call, and ID
    // supplies f=9.
    idk(63, b, 0, {{"K1", "x#y"}, {"ID", "9"}, {"ID1", "3!"}, {"K12", "4!"}});
    send("Bet365", b, u);
    EXPECT_EQ(web()->Zobraz->navigatedScripts(),
              (QStringList{QStringLiteral("main.SOClS();void;"), QStringLiteral("main.gPC2(100000,'',3949);"),
                           QStringLiteral("main.betN('pt=N#o=x#f=9#fp=y#so=0#c=1#');")}));
    EXPECT_TRUE(calls(web()).contains(QStringLiteral("gPC2(100000,,3949)")));
    EXPECT_EQ(web()->Caption(), QStringLiteral("Bet365 - OK"));
}

TEST_F(PrimeSiteTest, ChanceClosesOnlyTheWindowItOpened)
{
    const int k = bookmaker("Chance");
    // A QPointer turns null when its window is destroyed, so the test can ask whether the older
    // window survived without touching freed memory.
    QPointer<TWWWInfo> older = NoveWebPageWindow(session());
    older->Show();
    const int t = ticket(k);
    item(t, 71);
    send("Chance", k, t);   // no id: nothing opened, nothing closed
    EXPECT_FALSE(older.isNull());
    EXPECT_TRUE(older->isVisible());

    idk(71, k, 0, {{"K1", "801"}});
    send("Chance", k, t);
    // Deferred deletions are delivered explicitly, so that a window wrongly scheduled for deletion
    // would already be gone when the checks below run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(older.isNull());
    EXPECT_TRUE(older->isVisible());
    // Counts over the whole log, so it also proves that the first send, which had no id, requested
    // nothing.
    EXPECT_EQ(queries(QStringLiteral("/")).size(), 1);   // its start page
    // Only the older window is left on screen; the one opened for this placement has been closed
    // again.
    EXPECT_EQ(webWindows(), 1);
}

// ---- one script call per item ---------------------------------------------------------------

TEST_F(PrimeSiteTest, NikeClearsTheSlipFromItsSecondVisitAndSendsItsOutcomeCodes)
{
    const int k = bookmaker("Nike");
    const int t = ticket(k);
    item(t, 81, "10", 2.0, 5);   // Nike takes the ids of bet type 1 whatever the item's type
    idk(81, k, 1, {{"K10", "x"}, {"ID", "E81"}, {"ID1", "E81"}});
    // Tip "1:0" has no outcome code at Nike, so the item is left out even though its row has an
    // id.
    item(t, 82, "1:0");
    idk(82, k, 1, {{"K1", "y"}, {"ID", "E82"}});
    send("Nike", k, t);
    EXPECT_EQ(web()->Zobraz->navigatedScripts(), QStringList{QStringLiteral("at('E81','k1x');")});
    EXPECT_EQ(calls(web()), QStringList{QStringLiteral("at(E81,k1x)")});
    EXPECT_EQ(web()->Caption(), QStringLiteral("Nike - OK"));
    // The visit is remembered in okno, so the same ticket sent again now starts with
    // clearTicket(), which was absent from the first run's scripts.
    send("Nike", k, t);
    EXPECT_EQ(web()->Zobraz->navigatedScripts().first(), QStringLiteral("clearTicket();"));
}

TEST_F(PrimeSiteTest, VixbetSelectsTheSlipTypeAndNeverSendsBankers)
{
    const int k = bookmaker("Vixbet");
    // Ticket type 2 selects the slip type 'Group', and the stake 12.5 must reach the script with a
    // decimal point.
    const int t = ticket(k, 2, 12.5);
    item(t, 91, "1", 2.0, 0, true);
    idk(91, k, 1, {{"K1", "701"}});
    item(t, 92, "2");
    idk(92, k, 1, {{"K2", "702"}});
    send("Vixbet", k, t);
    const QStringList s = web()->Zobraz->navigatedScripts();
    // Slip type, one item, stake and recalculation make four scripts. The banker would add a
    // fifth, since it has a valid id, 701. The later lines index into the list, so a wrong size
    // has to end the test here.
    ASSERT_EQ(s.size(), 4);
    EXPECT_TRUE(s[0].contains(QStringLiteral("f.TicketValueHdn.value='Group'")));
    EXPECT_EQ(s.mid(1), (QStringList{QStringLiteral("t('702');"), QStringLiteral("TicketForm.StakeTxtID.value=12.5;void(0);"),
                                     QStringLiteral("recalcPotWin('StakeTxtID','TotalOddsTxtId','PotentialWinTxtId');")}));
    EXPECT_EQ(calls(web()).first(), QStringLiteral("form(ChangeBettingSlipType,Group)"));
    EXPECT_TRUE(okno->StavBehu().VixbetVisited);
}

TEST_F(PrimeSiteTest, LadbrokesNavigatesItsFrameAndStartipSplitsItsIds)
{
    const int l = bookmaker("Ladbrokes");
    const int t = ticket(l);
    item(t, 101);
    idk(101, l, 1, {{"K1", "88"}});
    send("Ladbrokes", l, t);
    // The query is compared as raw text, with &amp; exactly as the window sends it.
    EXPECT_EQ(queries(QStringLiteral("/lbr_sports")),
              QStringList{QStringLiteral("action=go_sgl_external&amp;popup=0&amp;ev_oc_id=88&amp;")});
    EXPECT_TRUE(calls(web()).contains(QStringLiteral("add_seln(88)")));
    EXPECT_EQ(web()->Caption(), QStringLiteral("Ladbrokes - OK"));

    const int s = bookmaker("Startip");
    const int u = ticket(s);
    item(u, 102);
    // The id is split at the slash into itemId=I9 and tipId=T4. "I8" has no slash and is still
    // sent, with an empty tipId.
    idk(102, s, 0, {{"K1", "I9/T4"}});
    item(u, 103);
    idk(103, s, 0, {{"K1", "I8"}});
    send("Startip", s, u);
    EXPECT_EQ(queries(QStringLiteral("/cz/nabidka/index.php")),
              (QStringList{QStringLiteral("caller=Ticket&action=clearticket"),
                           QStringLiteral("caller=ticket&action=addOpportunity&itemId=I9&tipId=T4"),
                           QStringLiteral("caller=ticket&action=addOpportunity&itemId=I8&tipId=")}));
}

TEST_F(PrimeSiteTest, WilliamHillChecksTheProductOfItsPricesAgainstTheTicket)
{
    const int k = bookmaker("William Hill");
    // The total 2.4 equals 1.6 x 1.5, the odds of the two items below, so the first send finds
    // nothing to ask about.
    const int t = ticket(k, 0, 50, 2.4);
    item(t, 111, "1", 1.6);
    idk(111, k, 1, {{"K1", "61"}});
    item(t, 112, "1", 1.5);
    idk(112, k, 1, {{"K1", "62"}});
    send("William Hill", k, t);   // 1.60 x 1.50 = 2.40: no check
    EXPECT_EQ(web()->Caption(), QStringLiteral("William Hill - OK"));
    EXPECT_FALSE(web()->Zobraz->navigatedScripts().contains(QStringLiteral("document.betslip.remove_all();")));

    // Another expected total opens the check; a cancel still finishes the placement.
    okno->NastavKurs(t, 3.0);
    int typ = 0;
    QString text;
    QTimer timer;
    // send does not return while the check dialog is open, so a timer polls for the dialog from
    // inside that wait. Typ and the text are copied out before the click, because the dialog may
    // not outlive it. timer is declared after typ and text and is therefore destroyed before the
    // variables its lambda refers to.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TFKontrolaTiketu*>(w); d && d->isVisible()) {
                typ = d->Typ;
                text = d->JakTik->text();
                d->BitBtn2->click();
            }
    });
    timer.start(50);
    send("William Hill", k, t);
    // On the second visit the slip is emptied before anything is added, in contrast to the first
    // one checked above.
    EXPECT_EQ(web()->Zobraz->navigatedScripts().first(), QStringLiteral("document.betslip.remove_all();"));
    EXPECT_EQ(typ, 2);
    // The text starts with the product of the prices read back, 2,40, not with the 3.0 the ticket
    // now expects, and then lists each item with its own price. Decimals are written with a comma.
    EXPECT_EQ(text, QStringLiteral("2,40\n  Dom111-Hos111 1 (1,60)\n  Dom112-Hos112 1 (1,50)"));
    EXPECT_EQ(web()->Caption(), QStringLiteral("William Hill - OK"));
}

TEST_F(PrimeSiteTest, BetClicAndBoylesportsAddByBetId)
{
    const int c = bookmaker("BetClic");
    const int t = ticket(c);
    item(t, 191, "1", 2.0, 3);   // BetClic takes the item's own bet type
    idk(191, c, 3, {{"K1", "301"}});
    send("BetClic", c, t);
    EXPECT_EQ(web()->Zobraz->navigatedScripts(), QStringList{QStringLiteral("oddClick(301,0);")});
    EXPECT_EQ(web()->size(), QSize(860, 600));
    EXPECT_EQ(web()->Caption(), QStringLiteral("BetClic - OK"));

    const int b = bookmaker("Boylesports");
    const int u = ticket(b);
    item(u, 192);
    idk(192, b, 0, {{"K1", "55"}, {"ID", "E192"}});
    item(u, 193);   // no ID in its row: not sent
    idk(193, b, 0, {{"K1", "56"}});
    // PosliDoBoyle is called directly instead of through send and receives only the bookmaker, so
    // the ticket has to be set on okno beforehand.
    okno->KodTiketu = u;
    okno->PosliDoBoyle(b);
    EXPECT_EQ(web()->Zobraz->navigatedScripts(),
              QStringList{QStringLiteral("document.getElementById(\"SELid55\").click();void(0);")});
    EXPECT_EQ(calls(web()), QStringList{QStringLiteral("SELid55")});
    EXPECT_EQ(queries(QStringLiteral("/areas/SportsHome/template_1_UK/index.html")).size(), 1);
    EXPECT_EQ(web()->Caption(), QStringLiteral("Boylesports - OK"));
}

// ---- event pages ----------------------------------------------------------------------------

TEST_F(PrimeSiteTest, GamebookersOpensAFinderPagePerLeagueChange)
{
    const int k = bookmaker("Gamebookers");
    const int t = ticket(k);
    // The page changes when the league differs from that of the previous item, not when it is new
    // to the ticket: A, A, B, A opens A, B and A again, three pages for four items. "4#A" splits
    // into sport=4 and league=A.
    const char* leagues[] = {"4#A", "4#A", "4#B", "4#A"};
    for (int i = 0; i < 4; ++i) {
        item(t, 121 + i);
        // Only the part after @ is sent, so "pre@121" becomes addToSlip(121). Match 125 below is
        // stored without a prefix, but its start time already excludes it.
        idk(121 + i, k, 0, {{"K1", QStringLiteral("pre@%1").arg(121 + i)}, {"ID", leagues[i]}});
    }
    item(t, 125, "1", 2.0, 0, false, Today(), 0);   // today, already begun
    idk(125, k, 0, {{"K1", "125"}, {"ID", "4#A"}});
    send("Gamebookers", k, t);
    EXPECT_EQ(queries(QStringLiteral("/betfinder.action")),
              (QStringList{QStringLiteral("sport=4&league=A"), QStringLiteral("sport=4&league=B"),
                           QStringLiteral("sport=4&league=A")}));
    EXPECT_EQ(web()->Zobraz->navigatedScripts(),
              (QStringList{QStringLiteral("empty();"), QStringLiteral(" addToSlip(121);"), QStringLiteral(" addToSlip(122);"),
                           QStringLiteral(" addToSlip(123);"), QStringLiteral(" addToSlip(124);")}));
    EXPECT_EQ(web()->Caption(), QStringLiteral("Gamebookers - OK"));
}

TEST_F(PrimeSiteTest, TiposClicksTheElementItFindsInTheEventPage)
{
    const int k = bookmaker("Tipos");
    const int t = ticket(k);
    item(t, 131);
    idk(131, k, 0, {{"K1", "x_y.z"}, {"ID", "E1"}});
    item(t, 132, "1", 2.0, 1);   // bet type 1 without ids: those of type 50
    idk(132, k, 50, {{"K1", "77"}, {"ID", "E2"}});
    send("Tipos", k, t);
    // One page is loaded per item, addressed by the ID of its row. The second address also shows
    // that the row of type 50 was used.
    EXPECT_EQ(queries(QStringLiteral("/Odds.aspx")), (QStringList{QStringLiteral("e=E1"), QStringLiteral("e=E2")}));
    EXPECT_EQ(calls(web()), (QStringList{QStringLiteral("click iE1-x_90"), QStringLiteral("click iE2-77")}));
    EXPECT_EQ(web()->Caption(), QStringLiteral("Tipos - OK"));
    EXPECT_TRUE(okno->StavBehu().TiposVisited);

    // A page without the element ends the placement at that item.
    const int u = ticket(k);
    item(u, 133);
    idk(133, k, 0, {{"K1", "nic"}, {"ID", "E3"}});
    // Has the same ids that were clicked successfully above, so only the stop at the previous item
    // can explain why its page is not requested.
    item(u, 134);
    idk(134, k, 0, {{"K1", "77"}, {"ID", "E2"}});
    DialogResponder r;
    r.expectMessage(QStringLiteral("Tipos: stránka sázkové kanceláře nemá očekávaný prvek"));
    const qsizetype from = server.requests().size();
    send("Tipos", k, u);
    r.verify();
    // The coupon is reset because Tipos was already visited, and no script for either item
    // follows. The caption still ends in OK, so it cannot serve as proof that all items were
    // placed.
    EXPECT_EQ(web()->Zobraz->navigatedScripts(), QStringList{QStringLiteral("ResetCoupon();")});
    EXPECT_EQ(queries(QStringLiteral("/Odds.aspx"), from), QStringList{QStringLiteral("e=E3")});
    EXPECT_EQ(web()->Caption(), QStringLiteral("Tipos - OK"));
}

TEST_F(PrimeSiteTest, BetfairOpensAWindowPerMarket)
{
    const int k = bookmaker("Betfair");
    const int t = ticket(k);
    item(t, 141);
    market(141, k, 1, "1.23");
    // No market row for this match, so three items lead to two windows.
    item(t, 142);
    item(t, 143);
    market(143, k, 1, "1.24");
    const int before = webWindows();
    send("Betfair", k, t);
    EXPECT_EQ(webWindows(), before + 2);
    const QStringList q = queries(QStringLiteral("/Index.do"));
    ASSERT_EQ(q.size(), 2);
    EXPECT_TRUE(q[0].startsWith(QStringLiteral("mi=1.23&ex=1&origin=MRL&&pi.localeId=cz")));
    int ok = 0, plain = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<TWWWInfo*>(w); b && b->isVisible()) {
            ok += b->Caption() == QStringLiteral("Betfair - OK");
            plain += b->Caption() == QStringLiteral("Betfair");
        }
    // Only one of the two windows gets the OK caption; the other keeps the bare name. The check on
    // web() below shows that the marked one is the session's current window.
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(web()->Caption(), QStringLiteral("Betfair - OK"));
}

// ---- market pages ---------------------------------------------------------------------------

TEST_F(PrimeSiteTest, StanJamesSelectsOnTheMarketPageTwiceOnTheFirstVisit)
{
    const int k = bookmaker("Stan James");
    const int t = ticket(k);
    item(t, 151, "1", 2.0, 3);   // no CisUd row of type 3: that of type 1
    idk(151, k, 3, {{"K1", "7654321"}});
    market(151, k, 1, "98765");
    item(t, 152, "10");          // a double chance: the IDK ID is the market
    idk(152, k, 0, {{"K10", "1112223"}, {"ID", "55566"}});
    send("Stan James", k, t);
    // On the first visit the first market page is loaded twice, the second one once.
    EXPECT_EQ(queries(QStringLiteral("/betting/")),
              (QStringList{QStringLiteral("nIDMk=98765"), QStringLiteral("nIDMk=98765"), QStringLiteral("nIDMk=55566")}));
    const QStringList s = web()->Zobraz->navigatedScripts();
    EXPECT_EQ(s.mid(0, 2), (QStringList{QStringLiteral("sportc.BS_seldataCP76542.checked=true;void(this);"),
                                       QStringLiteral("BOPage.AddOne(sportc.BS_seldataCP76542,76542,'CP',984);void(0);")}));
    // Two scripts, the tick and AddOne, for each of the three page loads: the first item therefore
    // appears twice.
    EXPECT_EQ(s.size(), 6);
    EXPECT_EQ(s.last(), QStringLiteral("BOPage.AddOne(sportc.BS_seldataCP11122,11122,'CP',552);void(0);"));
    // The slip page is loaded on its own after the selections, so its request may arrive only
    // after send has returned.
    waitForRequests(QStringLiteral("/betslip/"), 1);
    EXPECT_EQ(queries(QStringLiteral("/betslip/")).size(), 1);
    EXPECT_EQ(web()->Caption(), QStringLiteral("Stan James - OK"));
    EXPECT_TRUE(okno->StavBehu().StanJamesVisited);
}

TEST_F(PrimeSiteTest, Bet24MapsTipsOntoItsOptions)
{
    const int k = bookmaker("Bet24");
    const int t = ticket(k);
    item(t, 161, "02", 1.85, 1);
    // The double chance raises the game number by one, from ID 40 to 41. "E7/9" splits into the
    // event E7 and the argument 9; for E8 below, which has no slash, that argument is an empty
    // string.
    idk(161, k, 1, {{"K02", "b1"}, {"ID", "40"}, {"ID1", "E7/9"}});
    item(t, 162, "1", 2.0, 52);
    // The quote must disappear from the id, q'2 becoming q2, as it would otherwise end the string
    // literal in the script.
    idk(162, k, 52, {{"K1", "q'2"}, {"ID", "50"}, {"ID1", "E8"}});
    item(t, 163, "0", 3.0, 1);
    idk(163, k, 1, {{"K0", "b3"}, {"ID", "60"}, {"ID1", "E9/1"}});
    item(t, 164, "10", 1.2, 1);
    idk(164, k, 1, {{"K10", "b4"}, {"ID", "x"}, {"ID1", "E1"}});   // no whole number: skipped
    send("Bet24", k, t);
    // Each item first moves the inner frame to its event and then clicks there. A draw of bet type
    // 1 takes another route, GameClicked with 'X', while the other two use onWinnerClicked with
    // odds written to two decimals.
    EXPECT_EQ(web()->Zobraz->navigatedScripts(),
              (QStringList{QStringLiteral("frames[3].frames[0].location.href='games.jsp?EventID=E7&count=1&g=41';void(0);"),
                           QStringLiteral("frames[3].frames[0].onWinnerClicked(frames,'41','3','2','E7','X2', 9,1.85);"),
                           QStringLiteral("frames[3].frames[0].location.href='games.jsp?EventID=E8&count=1&g=50';void(0);"),
                           QStringLiteral("frames[3].frames[0].onWinnerClicked(frames,'50','2','2','E8','q2', '',2.00);"),
                           QStringLiteral("frames[3].frames[0].location.href='games.jsp?EventID=E9&count=1&g=60';void(0);"),
                           QStringLiteral("GameClicked(frames,leftFrame,'','60', 'X','E9',true, 1,'b3',false);")}));
    EXPECT_EQ(web()->Caption(), QStringLiteral("Bet24 - OK"));
}

// ---- every member -----------------------------------------------------------------------------

TEST_F(PrimeSiteTest, UnsafeIdentifiersNeverReachAPage)
{
    zweb::setEngineEnabled(false);
    const char* names[] = {"Milenium", "Betway", "Chance", "DoxxBet", "Victory Tip", "STS", "Toto-Mix", "WorldBet",
                           "Bet365", "Gamebookers", "Tipos", "Betfair", "BetClic", "Nike", "Vixbet", "Ladbrokes",
                           "Startip", "William Hill", "Stan James", "Bet24"};
    // Pasted unchanged into a quoted script argument, this text would close the string and the
    // call and start a call of its own. Finding "alert" in a script or address therefore shows
    // that an identifier got through.
    const QString bad = QStringLiteral("1');alert('x");
    // Without a page of the engine William Hill cannot read its slip back, and says so.
    DialogResponder r;
    r.expectMessage(QStringLiteral("William Hill: stránka sázkové kanceláře nemá očekávaný prvek"));
    for (const char* name : names) {
        const int k = bookmaker(name);
        const int t = ticket(k);
        item(t, 171, "1", 2.0, 1);
        // Bookmakers differ in the bet type they look up, Nike using 1 and Milenium 0, so both
        // rows exist and the bad value is really found. K12 is filled because Bet365 reads it too.
        for (int typ : {0, 1})
            idk(171, k, typ, {{"K1", bad}, {"ID", bad}, {"ID1", bad}, {"K12", bad}});
        eventNumber(171, k, 5);
        market(171, k, 1, "1');x");
        ASSERT_TRUE(send(name, k, t)) << name;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<TWWWInfo*>(w)) {
                for (const QString& s : b->Zobraz->navigatedScripts())
                    EXPECT_FALSE(s.contains(QStringLiteral("alert"))) << name << s.toStdString();
                EXPECT_FALSE(b->Zobraz->url().toString().contains(QStringLiteral("alert"))) << name;
            }
        // The window is deleted and its form number released after each bookmaker, so the next one
        // starts without a window and is judged on its own scripts alone.
        if (TWWWInfo* w = web())
            delete w;
        OdznacFormular(WWWInfoFormNumber);
    }
}

TEST_F(PrimeSiteTest, ClosingTheWindowMidRunSetsNoCaption)
{
    const int k = bookmaker("Nike");
    const int t = ticket(k);
    item(t, 181, "1");
    idk(181, k, 1, {{"K1", "x"}, {"ID", "E181"}});
    QPointer<TWWWInfo> closed;
    // Meant to fire while send is still processing events, so the window closes in the middle of
    // the run. With okno as context, the timer is dropped if okno is destroyed first.
    QTimer::singleShot(800, okno, [&] {
        closed = web();
        if (closed)
            closed->Close();
    });
    send("Nike", k, t);
    // Delivers the pending deletion now, so that the registration and the pointer are checked in
    // their final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FormularVytvoren(WWWInfoFormNumber));
    // Either outcome is accepted: the window is already destroyed, or it still exists with the
    // bare name, without the " - OK" that ends a completed placement.
    EXPECT_TRUE(closed.isNull() || closed->Caption() == QStringLiteral("Nike"));
}

}  // namespace
