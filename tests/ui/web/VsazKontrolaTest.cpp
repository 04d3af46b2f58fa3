// Placements that read the slip back, on fixture sites of the loopback server whose scripts log
// each call: bwin, Fortuna, Sazka, Bet-At-Home, SportingBet, Unibet and Synot Tip.
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/web/WebView.h"
#include "store/Nastaveni.h"
#include "support/DialogResponder.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestData.h"
#include "support/TestFiles.h"
#include "support/TestPaths.h"
#include "ui/FormRegistry.h"
#include "ui/web/VsazTiket.h"
#include "ui/web/kontrolaTiketu.h"
#include "ui/web/wwwin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Each test sets up a ticket in the databases, routes fake bookmaker pages on the loopback server,
// calls one of the PosliDo... methods of okno and then reads back what happened: the calls logged
// by the page scripts, the requests that reached the server, the window caption and the check
// dialogs. Those dialogs are answered by a timer, because the PosliDo... call does not return
// while one is waiting.
class KontrolaSlipuTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterWWWInfoForms();
        // Settings are fixed here so that no test depends on values stored elsewhere.
        // AutoVsaditKurs is the tolerance in percent between the ticket's odds and those read from
        // the slip; the Sazka test raises it to 10.
        session().Settings.CekejJak = 2;
        session().Settings.AutoVsaditKurs = 5;
        session().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
        QDir().mkpath(folder() + QStringLiteral("/Konfig"));
        IniFile ini(session().Folders.ConfigFile);
        // All bookmakers get the same server address, so only paths tell the sites apart. Several
        // share "/", which is why each test routes its own version of that page.
        for (const char* key : {"Bwin", "FortunaCZ", "FortunaPL", "Sazka", "BetAtHome", "SportingBet", "Unibet", "SynotTip"})
            ini.writeString(QStringLiteral("WebKancelare"), QLatin1String(key) + QStringLiteral("Host"), server.url());
        ini.writeString(QStringLiteral("WebKancelare"), QStringLiteral("BetAtHomePartner"), QStringLiteral("p1"));
        ini.save();
        // Created after the INI file is saved, so the hosts are already on disk, and before
        // answerCheck, whose timer takes this window as its parent.
        okno = new TFVsazTik(session());
        answerCheck(true);
    }
    void TearDown() override
    {
        // Deleting the window also deletes the timer, its child, so no dialog is clicked while the
        // remaining windows are torn down.
        delete okno;
        // These are top-level widgets of the application, which outlives a single test. A check
        // dialog left open here would be found and answered by the timer of the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("TWWWInfo") || w->inherits("TFKontrolaTiketu"))
                delete w;
        for (int n : {WWWInfoFormNumber, LiveScoreFormNumber})
            OdznacFormular(n);
        // A global hook that one Synot test fills with its own phone number; emptied so that the
        // number does not reach later tests.
        TelefonSynotTip = {};
        DataTest::TearDown();
    }
    // Routing a path again replaces its earlier page, which the Sazka and Synot tests use to
    // change a site between two visits. The charset is stated because some bodies hold accented
    // text.
    void page(const QString& path, const QByteArray& body)
    {
        server.route(path, {200, body, {}, 1, 0, false, {{"Content-Type", "text/html; charset=utf-8"}}});
    }
    void pageFile(const QString& path, const char* name)
    {
        LoopbackHttpServer::Route r;
        r.file = FixturePath(QStringLiteral("web/") + QLatin1String(name));
        r.headers = {{"Content-Type", "text/html; charset=utf-8"}};
        server.route(path, r);
    }
    // The bwin site: the home and sportsbook pages with the slip frame.
    int bwin()
    {
        pageFile(QStringLiteral("/"), "bwin.htm");
        pageFile(QStringLiteral("/en/sportsbook.aspx"), "bwin.htm");
        pageFile(QStringLiteral("/bwin/slip.htm"), "bwin-slip.htm");
        return bookmaker("bwin");
    }
    // The last argument names the key column, whose value put returns; that number is the
    // bookmaker code expected by the helpers and the PosliDo... calls.
    int bookmaker(const char* name) { return put(db(), "Kancelare", {{"Kancelar", name}}, "Kod"); }
    // Stores a ticket and makes it the current one. The PosliDo... methods get only the bookmaker,
    // so the ticket they send is the one set last through KodTiketu and NastavKurs. Kind 0 is an
    // accumulator and kind 2 a system; the odds given here are what the slip's total is compared
    // with.
    int ticket(int kancl, int typ = 0, double vklad = 50, double kurs = 6.0)
    {
        const int t = put(data->DBTikety, "Tikety",
                          {{"Kancelar", kancl}, {"Serie", 1}, {"Sazka", 1}, {"NVklad", vklad}, {"KURS", kurs}, {"TypTiketu", typ}},
                          "KODTIKETU");
        okno->KodTiketu = t;
        okno->NastavKurs(t, kurs);
        return t;
    }
    // One line of a ticket, with defaults for a match that has not started, so a test names only
    // what matters to it.
    struct Item {
        int zapas = 0;
        const char* tip = "1";
        double kurs = 2.0;
        int typ = 0;
        // Group letter of a system ticket, such as "B" or "C"; empty when the item belongs to no
        // group.
        const char* mark = "";
        bool banker = false;
        double datum = 0;   // 0: tomorrow
        // Together with datum this decides whether the match has started: Today() with 0.0 is
        // already past, while the default of tomorrow never is.
        double cas = 0.5;
    };
    // Team names and the event number derive from the match number, so match 1002 appears as
    // Dom1002 and Hos1002 in messages and as 1002 in requests. No bet identifier is stored here;
    // without a later idk, spKurs or code call the item has nothing to send.
    void item(int t, const Item& i)
    {
        put(data->DBTikety, "TikZapas",
            {{"ZTIKETU", t}, {"KODZAPASU", i.zapas}, {"DOMACI", QStringLiteral("Dom%1").arg(i.zapas)},
             {"HOSTE", QStringLiteral("Hos%1").arg(i.zapas)}, {"Tip", i.tip}, {"KURS", i.kurs}, {"TypSazky", i.typ},
             {"Send", true}, {"OznaceniZap", i.mark}, {"KONSTANTA", i.banker}, {"CISLOUDALOSTI", QString::number(i.zapas)},
             {"DATUM", i.datum == 0 ? Today() + 1 : i.datum}, {"Cas", i.cas}});
    }
    // Writes the site's identifier of one tip into the column of that tip, for instance K1 or K02.
    // There is one row per match, bookmaker and bet type, so a second call for the same three
    // values edits the row. Other tip columns are kept, but ID and ID1 are overwritten each time,
    // also by their defaults.
    void idk(int zapas, int kancl, int sazka, const char* sloupec, const QString& bet, const QString& id = {},
             const QString& id1 = {})
    {
        zdb::Table t(&data->DBZon, QStringLiteral("IDK"));
        t.open();
        // The values must stand in the order of the table's key: match, bookmaker, bet type.
        if (!t.findKey({zapas, kancl, sazka})) {
            t.append();
            t.field(QStringLiteral("Zapas")).setValue(zapas);
            t.field(QStringLiteral("Kancelar")).setValue(kancl);
            t.field(QStringLiteral("Sazka")).setValue(sazka);
        } else {
            t.edit();
        }
        t.field(QLatin1String(sloupec)).setValue(bet);
        // Without an explicit id, match 12 gets 1012, the number the bwin test expects in its
        // call.
        t.field(QStringLiteral("ID")).setValue(id.isEmpty() ? QString::number(1000 + zapas) : id);
        t.field(QStringLiteral("ID1")).setValue(id1);
        t.post();
    }
    // Exact scores, bet type 34, are looked up here by a numeric tip: 3:1 is 301 and 3-0 is 300.
    // Several rows may share a key, and the one with the highest kdy counts.
    void spKurs(int zapas, int kancl, int tip, double kdy, const char* idk)
    {
        put(db(), "SpKurs", {{"Zapas", zapas}, {"Kancelar", kancl}, {"Typ", 34}, {"Tip", tip}, {"Kdy", kdy}, {"IDK", idk}});
    }
    // Null as long as no web window is open, which calls and script allow for.
    TWWWInfo* web() { return WebOkna(session()).WebPageWindow.data(); }
    // The log belongs to the page now loaded. It starts empty after each navigation unless the
    // fixture keeps it in the session storage, and a page without a log gives an empty list.
    QStringList calls(TWWWInfo* w = nullptr)
    {
        w = w ? w : web();
        return w ? w->Zobraz->runScriptSync(QStringLiteral("window.__calls || []")).value.toStringList() : QStringList();
    }
    // No window, an undefined value and an empty field all come back as an empty string, so an
    // expected empty result does not tell them apart.
    QString script(const QString& s)
    {
        return web() ? web()->Zobraz->runScriptSync(s).value.toString() : QString();
    }
    // Path and query of the requests in the order they arrived; the tests filter this list down to
    // the page they care about.
    QStringList requested()
    {
        QStringList out;
        for (const auto& r : server.requests())
            out << r.path + (r.query.isEmpty() ? QString() : QStringLiteral("?") + r.query);
        return out;
    }
    // Answers every check dialog: records its kind and text (and what `probe` reads then).
    void answerCheck(bool confirm)
    {
        // The timer reads this member at each tick, so a later call with another answer takes
        // effect without starting a second timer.
        potvrdit = confirm;
        if (hlidac)
            return;
        hlidac = new QTimer(okno);
        QObject::connect(hlidac, &QTimer::timeout, okno, [this] {
            // Runs from the event loop while the code under test waits for the dialog. Checking
            // Vysledek for 0 leaves out a dialog that already has its answer, so none is recorded
            // twice.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TFKontrolaTiketu*>(w); d && d->isVisible() && d->Vysledek == 0) {
                    // Everything is recorded before the click, because the click lets the
                    // placement go on. What probe reads is therefore the state of the page while
                    // the user is still being asked.
                    checks << d->Typ;
                    checkText = d->JakTik->text();
                    if (probe)
                        probed = probe();
                    (potvrdit ? d->BOK : d->BitBtn2)->click();
                }
        });
        hlidac->start(50);
    }
    LoopbackHttpServer server;
    TFVsazTik* okno = nullptr;
    QTimer* hlidac = nullptr;
    bool potvrdit = true;
    // Kinds of the dialogs in the order they appeared: 1 when the slip does not hold the expected
    // items or cannot be read, 2 when only the odds lie outside the tolerance.
    QList<int> checks;
    QString checkText;
    // Optional reader of the page, run once per dialog just before it is answered; its last result
    // stays in probed.
    std::function<QString()> probe;
    QString probed;
};

// ---------------------------------------------------------------- bwin

TEST_F(KontrolaSlipuTest, BwinAddsWithOddsAndIdsAndChecksTheSlip)
{
    const int kancl = bwin();
    const int t = ticket(kancl, 0, 50, 6.0);
    item(t, {11, "1", 1.8, 0, "", false, Today(), 0.0});   // today, already started: counted, not added
    idk(11, kancl, 0, "K1", QStringLiteral("901"));
    item(t, {12, "1", 2.0});
    idk(12, kancl, 0, "K1", QStringLiteral("902"));
    item(t, {13, "3:1", 3.0, 34});
    spKurs(13, kancl, 301, 1, "8800/9900");
    // Row 8800/9900 is older and must lose to this one. The 302 row below is newer still but
    // belongs to another score, so choosing by time alone would also fail the test.
    spKurs(13, kancl, 301, 2, "8801/9901");   // the latest row of the key
    spKurs(13, kancl, 302, 3, "7000/7000");
    probe = [this] { return script(QStringLiteral("frames.BetSlipIframe1.document.getElementById('BetSlip1_BetSlipInfoControl1_Stake').value")); };
    okno->PosliDoBAW(kancl);
    TWWWInfo* w = web();
    ASSERT_TRUE(w);
    // The slip is emptied first. The arguments are the odds with a decimal point, the event id and
    // the bet id: 1012 and 902 from the IDK row, and the two halves of "8801/9901" for the exact
    // score.
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("DoAction(removeall)"), QStringLiteral("AddBetSlipInfo(2.00,1012,902)"),
                                    QStringLiteral("AddBetSlipInfo(3.00,8801,9901)")}));
    // Three items are on the ticket and two on the slip, so the dialog comes although 2.00 x 3.00
    // equals the ticket's 6.00.
    EXPECT_EQ(checks, QList<int>{1});
    EXPECT_EQ(probed, QString());   // the stake only after the check
    EXPECT_EQ(script(QStringLiteral("frames.BetSlipIframe1.document.getElementById('BetSlip1_BetSlipInfoControl1_Stake').value")),
              QStringLiteral("50"));
    EXPECT_EQ(w->Caption(), QStringLiteral("bwin - OK"));
    EXPECT_EQ(w->height(), 550);
    // The text opens with the ticket's odds and lists the started match too, written with decimal
    // commas, unlike the points used in the script calls.
    EXPECT_TRUE(checkText.startsWith(QStringLiteral("6,00\n11  Dom11-Hos11 1 (1,80)")));
}

// The single item has odds 2.00 against the ticket's 9.00, yet no dialog comes, since the total of
// a system is not compared. The second half shows that only AutoVsadit decides whether the
// existing window is used again or a new one opened.
TEST_F(KontrolaSlipuTest, BwinSystemTicketPassesTheOddsAndAutoVsaditReusesTheWindow)
{
    const int kancl = bwin();
    const int t = ticket(kancl, 2, 50, 9.0);
    item(t, {12, "1", 2.0});
    idk(12, kancl, 0, "K1", QStringLiteral("902"));
    okno->PosliDoBAW(kancl);
    TWWWInfo* w = web();
    ASSERT_TRUE(w);
    EXPECT_TRUE(checks.isEmpty());
    EXPECT_TRUE(calls().contains(QStringLiteral("ChangeBetMode(system)")));
    session().Settings.AutoVsadit = true;
    okno->PosliDoBAW(kancl);
    EXPECT_EQ(web(), w);
    EXPECT_EQ(w->Caption(), QStringLiteral("bwin - OK"));
    session().Settings.AutoVsadit = false;
    okno->PosliDoBAW(kancl);
    EXPECT_NE(web(), w);
}

// ---------------------------------------------------------------- Fortuna

class FortunaKontrolaTest : public KontrolaSlipuTest {
protected:
    // The site's ticket preview lists `events`; the home page has the stake fields and recount.
    void site(const QStringList& events, const char* ticketPath = "/cz/sazeni/tiket")
    {
        // The listed events are what the placement later finds in the preview, whatever it really
        // added. Leaving a number out thus imitates a bet the site did not accept.
        QByteArray rows;
        for (const QString& e : events)
            rows += "<tr><td>" + e.toUtf8() + "</td></tr>\n";
        const QString p = QLatin1String(ticketPath);
        page(p + QStringLiteral("/index$5335-addBet.html"), "<html><body>přidáno</body></html>");
        // The form has only three controls, so the group test compares the text of the scripts
        // sent to it and not their effect on the page.
        page(p + QStringLiteral("/index$5335-updatePopupTicket.html"),
             "<html><body><form><button name=\"clear\" type=\"button\">x</button><select name=\"mode\"><option>a</option>"
             "<option>b</option></select><button name=\"setBetValue\" type=\"button\">v</button></form><table>\n" + rows +
                 "</table></body></html>");
        page(QStringLiteral("/"),
             "<html><body><input id=\"summary_bet_value_1_0\" value=\"\"><input id=\"summary_bet_value_1_1\" value=\"\">"
             "<button id=\"summary-1-recount\" onclick=\"window.recount = 1\">P</button></body></html>");
    }
};

// The preview lacks 1002, so the placement reports that match and gives up before 1003 is
// requested, although the site would have listed it.
TEST_F(FortunaKontrolaTest, TheFirstItemGoesTwiceAndAMissingItemStops)
{
    site({QStringLiteral("1001"), QStringLiteral("1003")});
    const int kancl = bookmaker("Fortuna");
    const int t = ticket(kancl);
    for (int z : {1001, 1002, 1003}) {
        item(t, {z, "1", 2.15});
        // Bet ids run 11, 12, 13 for matches 1001 to 1003. They go out as odds_id, while info_id
        // is the item's own event number and not the ID of this row, which would be 2001 for the
        // first.
        idk(z, kancl, 0, "K1", QString::number(z - 990));
    }
    DialogResponder r;
    r.expectMessage(QStringLiteral("Nelze přidat tip na tiket!\nDom1002 - Hos1002"));
    okno->PosliDoFortuny(QString(), kancl);
    r.verify();
    const QStringList q = requested();
    const QString add = QStringLiteral("/cz/sazeni/tiket/index$5335-addBet.html?action=update_ticket&info_id=%1&odds_id=%2&value=2.15");
    EXPECT_EQ(q.filter(QStringLiteral("addBet")),
              (QStringList{add.arg(1001).arg(11), add.arg(1001).arg(11), add.arg(1002).arg(12)}));
    EXPECT_EQ(web()->Zobraz->navigatedScripts(), QStringList{QStringLiteral("document.forms[0].clear.click();void(0);")});
    // Without the "- OK" suffix the caption shows that the placement did not get to its end.
    EXPECT_EQ(web()->Caption(), QStringLiteral("Fortuna"));
}

TEST_F(FortunaKontrolaTest, GroupTicketSelectsGroupsAndFillsTheGroupStakes)
{
    site({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003"), QStringLiteral("1004")});
    const int kancl = bookmaker("Fortuna");
    const int t = ticket(kancl, 2);
    // These two amounts, and not the ticket's stake of 50, must end up in the two stake fields;
    // 30.5 is typed there as 30,5.
    data->DBTikety.exec(QStringLiteral("UPDATE Tikety SET A1 = 20, A2 = 30.5 WHERE KODTIKETU = ?"), {t});
    const char* marks[] = {"B", "B", "C", "C"};
    for (int i = 0; i < 4; ++i) {
        item(t, {1001 + i, "1", 2.0, 0, marks[i], i == 3});
        idk(1001 + i, kancl, 0, "K1", QString::number(11 + i));
    }
    okno->PosliDoFortuny(QString(), kancl);
    const QStringList s = web()->Zobraz->navigatedScripts();
    const QString e = QStringLiteral("document.forms[0].elements[%1].selectedIndex=%2;void(0);");
    // The first script, left out by mid(1), comes before the mode is chosen. Item i is addressed
    // as form element 2 + 2 * i, so the fourth is 8. Group B selects option 0, group C option 1,
    // and a banker the last option, whose index is worked out in the page. Mode and button are
    // sent once before the groups and again after them.
    EXPECT_EQ(s.mid(1), (QStringList{QStringLiteral("document.forms[0].mode.selectedIndex=1;void(0);"),
                                     QStringLiteral("document.forms[0].setBetValue.click();void(0);"), e.arg(2).arg(0),
                                     e.arg(4).arg(0), e.arg(6).arg(1),
                                     e.arg(8).arg(QStringLiteral("(document.forms[0].elements[8].options.length-1)")),
                                     QStringLiteral("document.forms[0].mode.selectedIndex=1;void(0);"),
                                     QStringLiteral("document.forms[0].setBetValue.click();void(0);")}));
    EXPECT_EQ(script(QStringLiteral("document.getElementById('summary_bet_value_1_0').value")), QStringLiteral("20"));
    EXPECT_EQ(script(QStringLiteral("document.getElementById('summary_bet_value_1_1').value")), QStringLiteral("30,5"));
    // The stakes are written by script, and the recount button has to be pressed afterwards.
    EXPECT_EQ(web()->Zobraz->runScriptSync(QStringLiteral("window.recount")).value.toInt(), 1);
    EXPECT_EQ(web()->Caption(), QStringLiteral("Fortuna - OK"));
    EXPECT_EQ(web()->width(), 1000);
}

TEST_F(FortunaKontrolaTest, PolishSiteAndItemsWithoutBets)
{
    site({QStringLiteral("1001")}, "/pl/strona_glowna/nahled_tiketu");
    const int kancl = bookmaker("Fortuna PL");
    const int t = ticket(kancl);
    item(t, {1001, "1", 2.0});
    idk(1001, kancl, 0, "K1", QStringLiteral("11"));
    item(t, {1002, "1", 2.0});   // no bet: passed by silently
    okno->PosliDoProfesjonalu(kancl);
    // Two requests for a single bet: the doubled first item of the Czech site holds here as well,
    // and match 1002 adds none.
    EXPECT_EQ(requested().filter(QStringLiteral("/pl/strona_glowna/nahled_tiketu/index$5335-addBet.html")).size(), 2);
    EXPECT_EQ(web()->Caption(), QStringLiteral("Fortuna PL - OK"));
    EXPECT_EQ(script(QStringLiteral("document.getElementById('summary_bet_value_1_0').value")), QStringLiteral("50"));

    // No item with a bet: no window at all.
    const QPointer<TWWWInfo> before = web();
    const int prazdny = ticket(kancl);
    item(prazdny, {1005, "1", 2.0});
    okno->PosliDoProfesjonalu(kancl);
    EXPECT_EQ(web(), before.data());
}

// ---------------------------------------------------------------- Sazka, Bet-At-Home, SportingBet, Unibet

TEST_F(KontrolaSlipuTest, SazkaTypesTheStakeFirstAndChecksTheOddsWithinTolerance)
{
    // The coupon lives in the session storage, so it outlives the row pages.
    auto site = [this](const char* prvni) {
        const QByteArray body =
            "<html><body><script>window.__calls = window.__calls || []; function note(t){ window.__calls.push(t); }"
            "var ODDS = {'X7_1': " + QByteArray(prvni) + ", 'Z8_5': 3.0};"
            "function items(){ return JSON.parse(sessionStorage.getItem('c') || '[]'); }"
            "function rc(id){ note('rc(' + id + ')'); var c = items(); c.push(id); sessionStorage.setItem('c', JSON.stringify(c)); draw(); }"
            "function ClearCoupon(){ note('ClearCoupon'); sessionStorage.removeItem('c'); draw(); }"
            "function draw(){ var c = items(), t = 1, h = ''; for (var i = 0; i < c.length; ++i){ t *= ODDS[c[i]];"
            " h += '<div><span class=\"coupontipdesc-2line\">' + c[i] + '</span></div>'; }"
            " h += '<table><tr><td class=\"stakeright\">' + (c.length ? t.toFixed(2) : '') + '</td></tr></table>';"
            " document.getElementById('CouponControlContent').innerHTML = h; }</script>"
            "<div id=\"CouponControlContent\"></div><input id=\"amount\"><script>draw();</script></body></html>";
        // Row pages and home page share one body, so rc and the coupon work on whichever page the
        // placement has open.
        page(QStringLiteral("/"), body);
        page(QStringLiteral("/RowDetail.aspx"), body);
    };
    site("2.93");
    const int kancl = bookmaker("Sazka");
    const int t = ticket(kancl, 0, 50, 8.0);
    // Widens the tolerance for 8.79 against 8.00, a difference of 9.875 %, which the fixture's
    // usual 5 would refuse.
    session().Settings.AutoVsaditKurs = 10;
    item(t, {21, "1", 2.93, 1});
    idk(21, kancl, 50, "K1", QStringLiteral("X7_1"));   // bet type 1 without an id: the bet-type-50 id
    item(t, {22, "1", 3.0, 50});
    idk(22, kancl, 50, "K1", QStringLiteral("Z8_5"));
    idk(22, kancl, 1, "K1", QStringLiteral("Y8_9"));    // its row id comes from the bet-type-1 id
    // 2.93 x 3.00 = 8.79 against 8.00 with 10 %: within.
    okno->PosliDoSazky(kancl);
    EXPECT_TRUE(checks.isEmpty());
    // The row id is the number between the letter and the underscore: X7_1 gives 7 and Z8_5 gives
    // 8. Each item has its own page, opened before its rc call.
    EXPECT_EQ(requested().filter(QStringLiteral("RowDetail")),
              (QStringList{QStringLiteral("/RowDetail.aspx?rowid=7"), QStringLiteral("/RowDetail.aspx?rowid=8")}));
    EXPECT_EQ(web()->Zobraz->navigatedScripts(), (QStringList{QStringLiteral("rc(\"X7_1\");"), QStringLiteral("rc(\"Z8_5\");")}));
    EXPECT_EQ(script(QStringLiteral("document.getElementById('amount').value")), QStringLiteral("50"));
    EXPECT_EQ(web()->Caption(), QStringLiteral("Sazka - OK"));

    // 8.80 is outside; the stake was typed before the dialog; the next visit clears the coupon.
    site("2.933334");
    // 2.933334 x 3.0 is shown as 8.80, exactly 10 % above 8.00, so this visit pins the edge of the
    // tolerance, which already counts as outside.
    probe = [this] { return script(QStringLiteral("document.getElementById('amount').value")); };
    okno->PosliDoSazky(kancl);
    // The coupon still holds the items of the first visit. That visit began with an empty one, and
    // its list of scripts has no ClearCoupon.
    EXPECT_EQ(web()->Zobraz->navigatedScripts().first(), QStringLiteral("ClearCoupon();"));
    EXPECT_EQ(checks, QList<int>{2});
    // Unlike bwin, where the stake is still empty at this point.
    EXPECT_EQ(probed, QStringLiteral("50"));
}

TEST_F(KontrolaSlipuTest, BetAtHomeSendsTheTipColumnAndTypesTheStakeAfterTheCheck)
{
    // Both frames log through top, so calls made in the content frame and in the slip frame land
    // in one list and their order can be checked.
    const QByteArray top =
        "<html><head><script>window.__calls = []; function note(t){ window.__calls.push(t); }</script></head><body>"
        "<iframe name=\"FrameBetslip\" src=\"/bah/slip\"></iframe><iframe name=\"FrameContent\" src=\"/bah/content\"></iframe></body></html>";
    page(QStringLiteral("/affiliate.aspx"), top);
    page(QStringLiteral("/bah/content"),
         "<html><body><script>function f_addToBetslip(a, id, odds, teams, side, ev, t, n, tip, code){"
         " top.note([a, id, odds, teams, side, ev, t, n, tip, code].join('|')); top.frames.FrameBetslip.add(parseFloat(odds)); }"
         "</script></body></html>");
    // Each add draws one checkbox and multiplies the total, giving the placement both a number of
    // items and overall odds to read back.
    page(QStringLiteral("/bah/slip"),
         "<html><body><script>var total = 1;"
         "function f_BetslipShortCut(a){ top.note('shortcut(' + a + ')'); }"
         "function f_tabClicked(a){ top.note('tab(' + a + ')'); }"
         "function add(o){ total *= o; var d = document.createElement('div'); var i = document.createElement('input'); i.className = 'betSlipTableCheckBox'; d.appendChild(i);"
         " document.getElementById('items').appendChild(d); document.getElementById('fK_Odd').textContent = total.toFixed(2); }"
         "function fK_setStakePerRow(e){ top.note('fK(' + e.value + ')'); }"
         "function fE_setStakePerRowInput(e){ top.note('fE(' + e.value + ')'); }"
         "</script><div id=\"items\"></div><div><span id=\"fK_Odd\">0</span></div>"
         "<form name=\"frmMain\"><input id=\"fK_stakePerRow\" name=\"fK_stakePerRow\"><input id=\"fE_stakePerRowInput\" name=\"fE_stakePerRowInput\"></form>"
         "</body></html>");
    const int kancl = bookmaker("Bet-At-Home");
    const int t = ticket(kancl, 0, 50, 4.0);
    item(t, {31, "02", 2.0});
    // Tip 02 has its own column, K02, and is announced to the site as 'X2'.
    idk(31, kancl, 1, "K02", QStringLiteral("b31"), QStringLiteral("e31"));
    item(t, {32, "1", 2.0});
    idk(32, kancl, 1, "K1", QStringLiteral("b32"), QStringLiteral("e32"));
    okno->PosliDoBetAtHome(kancl);
    // The value p1 is the partner code written to the INI file in SetUp.
    EXPECT_EQ(requested().filter(QStringLiteral("affiliate")), QStringList{QStringLiteral("/affiliate.aspx?aid=p1&lang=CS")});
    // The order matters: old items go first, then both bets, then the tab, and the stake comes
    // last through both of its input handlers.
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("shortcut(removeall)"), QStringLiteral("this|b31|2.00|Dom31 - Hos31|2|e31|True|3|Tip|'X2'"),
                                    QStringLiteral("this|b32|2.00|Dom32 - Hos32|1|e32|True|3|Tip|'1'"), QStringLiteral("tab(tabK)"),
                                    QStringLiteral("fK(50)"), QStringLiteral("fE(50)")}));
    // 2.00 x 2.00 gives the ticket's 4.00 and both items are there, so nobody is asked.
    EXPECT_TRUE(checks.isEmpty());
    EXPECT_EQ(web()->Caption(), QStringLiteral("Bet-At-Home - OK"));

    // A missing item: the dialog; cancelled, the stake is not typed but the caption is set.
    item(t, {33, "1", 1.5});
    answerCheck(false);
    okno->PosliDoBetAtHome(kancl);
    EXPECT_EQ(checks, QList<int>{1});
    // The page was loaded again and its log restarted, so the stake of the first visit cannot
    // appear here.
    EXPECT_TRUE(calls().filter(QStringLiteral("fK(")).isEmpty());
    EXPECT_EQ(web()->Caption(), QStringLiteral("Bet-At-Home - OK"));
}

TEST_F(KontrolaSlipuTest, SportingBetMultipliesThePricesAndUnibetLooksUpExactScores)
{
    // The calls and the basket live in the session storage, so they outlive the pages.
    const QByteArray store = "<script>window.__calls = JSON.parse(sessionStorage.getItem('n') || '[]');"
                             "function note(t){ window.__calls.push(t); sessionStorage.setItem('n', JSON.stringify(window.__calls)); }"
                             "function basket(){ return JSON.parse(sessionStorage.getItem('b') || '[]'); }"
                             "function put(p){ var b = basket(); b.push(p); sessionStorage.setItem('b', JSON.stringify(b)); }</script>";
    page(QStringLiteral("/processing/clickthrgh.asp"),
         "<html><body>" + store + "<script>var control = {betBasket: {removeAll: function(){ sessionStorage.removeItem('b'); }}};</script></body></html>");
    // The button id is built from the bet id and the tip: 901 with tip 1 is bk_901_mk_sel1.
    // Clicking it stores the price in the basket, which the home page then lists.
    page(QStringLiteral("/t/eventbrowsing/sportsAction.aspx"),
         "<html><body>" + store + "<button id=\"bk_901_mk_sel1\" onclick=\"put(1.25)\">1</button>"
         "<button id=\"bk_902_mk_sel2\" onclick=\"put(2.40)\">2</button></body></html>");
    // This page shows a price for each row but no total, so the placement has to multiply the
    // prices itself.
    page(QStringLiteral("/"), "<html><body>" + store + "<div id=\"betBasket\"></div><script>var b = basket(), h = '';"
                              "for (var i = 0; i < b.length; ++i) h += '<div><span class=\"eventIdentifier\">' + i + '</span> <span class=\"price\">' + b[i] + '</span></div>';"
                              "document.getElementById('betBasket').innerHTML = h;</script></body></html>");
    const int sb = bookmaker("SportingBet");
    int t = ticket(sb, 0, 10, 3.0);
    item(t, {41, "1", 1.25});
    // ID1 holds two numbers split by a slash: 4/77 becomes sportNo=4 and eventNo=77. The plain 5
    // of the next match leaves eventNo empty, and the request is sent all the same.
    idk(41, sb, 0, "K1", QStringLiteral("901"), QStringLiteral("e41"), QStringLiteral("4/77"));
    item(t, {42, "2", 2.4});
    idk(42, sb, 0, "K2", QStringLiteral("902"), QStringLiteral("e42"), QStringLiteral("5"));
    okno->PosliDoSportingBet(sb);
    EXPECT_TRUE(checks.isEmpty());   // 1.25 x 2.40 = 3.00
    EXPECT_EQ(requested().filter(QStringLiteral("sportsAction")),
              (QStringList{QStringLiteral("/t/eventbrowsing/sportsAction.aspx?sportGroupIds=4&action=EVALLMARKETS&ecNo=e41&sportNo=4&eventNo=77&setOddsFormat=EU"),
                           QStringLiteral("/t/eventbrowsing/sportsAction.aspx?sportGroupIds=5&action=EVALLMARKETS&ecNo=e42&sportNo=5&eventNo=&setOddsFormat=EU")}));
    EXPECT_EQ(web()->Caption(), QStringLiteral("SportingBet - OK"));

    // Unibet: "3-0" of bet type 34 is key 300; a tip that is not a score is skipped.
    page(QStringLiteral("/betting"),
         "<html><body>" + store + "<script>function showBetOffers(x){ note('offers'); } function resetCoupon(){ note('reset'); sessionStorage.removeItem('b'); }"
         "var CouponForm = {addOutcome: function(id, o){ note('add(' + id + ')'); put(id); draw(); }};"
         "function draw(){ var b = basket(), h = ''; for (var i = 0; i < b.length; ++i) h += '<div class=\"uCoupon' + 'RowEventName\">' + b[i] + '</div>';"
         " h += '<table><tr><td class=\"uCoupon' + 'Label uTextAlignRight\">' + (b.length * 2) + '.00</td></tr></table>'; document.getElementById('c').innerHTML = h; }"
         "</script><div id=\"c\"></div><script>draw();</script></body></html>");
    const int ub = bookmaker("Unibet");
    // The page reports 2.00 per item, so two items give exactly these 4.00. The dialog below is
    // therefore due to the missing items and not to the odds.
    t = ticket(ub, 0, 10, 4.0);
    item(t, {51, "3-0", 2.0, 34});
    spKurs(51, ub, 300, 1, "5300");
    item(t, {52, "x-0", 2.0, 34});
    item(t, {53, "1", 2.0});
    idk(53, ub, 0, "K1", QStringLiteral("5353"));
    item(t, {54, "1", 2.0});
    // The identifier is placed inside a script call, so this text would end the call and run a
    // second one. The empty list of page dialogs below shows that it never reached the page.
    idk(54, ub, 0, "K1", QStringLiteral("1);alert(2"));   // fails the identifier check: skipped
    okno->PosliDoUnibet(ub);
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("offers"), QStringLiteral("add(5300)"), QStringLiteral("add(5353)")}));
    EXPECT_TRUE(web()->Zobraz->pageDialogs().isEmpty());
    EXPECT_EQ(checks, QList<int>{1});   // four sent, two on the coupon
    // The coupon still holds two outcomes from the first visit, so this time it has to be reset;
    // the first visit logged no reset.
    okno->PosliDoUnibet(ub);
    EXPECT_TRUE(calls().contains(QStringLiteral("reset")));
}

TEST_F(KontrolaSlipuTest, ASiteThatNeverAnswersEndsAtTheTimeOut)
{
    // The server takes the request but sends nothing back, so the page never finishes loading and
    // only the window's own timer can end the wait.
    LoopbackHttpServer::Route silent;
    silent.silent = true;
    server.route(QStringLiteral("/"), silent);
    server.route(QStringLiteral("/RowDetail.aspx"), silent);
    // The window's time-out, shortened for the test.
    QTimer shorten;
    // The window is created inside PosliDoSazky, so its timer can only be reached from another
    // timer while that call runs. The test for 300 is needed: setting the interval of a running
    // QTimer starts it anew, and doing so every 10 ms would keep the time-out from ever firing.
    QObject::connect(&shorten, &QTimer::timeout, [this] {
        if (TWWWInfo* w = web(); w && w->Cas->interval() != 300)
            w->Cas->setInterval(300);
    });
    shorten.start(10);
    const int kancl = bookmaker("Sazka");
    const int t = ticket(kancl);
    item(t, {21, "1", 2.0, 1});
    idk(21, kancl, 1, "K1", QStringLiteral("X7_1"));
    okno->PosliDoSazky(kancl);
    EXPECT_EQ(checks, QList<int>{1});   // nothing read from the page: the user is asked
    EXPECT_EQ(web()->Caption(), QStringLiteral("Sazka - OK"));
}

// ---------------------------------------------------------------- Synot Tip

class SynotKontrolaTest : public KontrolaSlipuTest {
protected:
    // The base part must run first, since adding the bookmaker needs the open database and the
    // page needs its helpers.
    void SetUp() override
    {
        KontrolaSlipuTest::SetUp();
        pageFile(QStringLiteral("/sazka-tip-kodem/"), "synot-kod.htm");
        kancl = bookmaker("Synot Tip");
    }
    // The page variant: the script's test of the query replaced.
    void variant(const char* from, const char* to)
    {
        // Reads the original file on each call, so variants do not add up: asking for the second
        // one drops the first. The text to replace must occur in the file exactly, because
        // otherwise the page is served unchanged without an error.
        QFile f(FixturePath(QStringLiteral("web/synot-kod.htm")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        page(QStringLiteral("/sazka-tip-kodem/"), f.readAll().replace(from, to));
    }
    // Stores the site's code for bet type 1, the type used by the items of these tests.
    void code(int zapas, const char* kod) { data->ZapisCisloUd(zapas, kancl, 1, QLatin1String(kod)); }
    QStringList added() { return calls().filter(QStringLiteral("pridej")); }
    int kancl = 0;
};

// The ticket odds of 99 are far from the product 2.0 x 1.5 x 2.5 x 1.2 = 9, which must not matter
// for a system.
TEST_F(SynotKontrolaTest, GroupsAndBankersGoInTwoPasses)
{
    const int t = ticket(kancl, 2, 50, 99.0);
    item(t, {61, "1", 2.0, 1, "B"});
    code(61, "45");
    item(t, {62, "1", 1.5, 1, "B"});
    code(62, "4567");
    item(t, {63, "2", 2.5, 1, "C"});
    code(63, "61");
    item(t, {64, "1", 1.2, 1, "C", true});
    code(64, "62");
    session().Settings.AutoVsadit = true;
    okno->PosliDoSynotuNove(kancl);
    // The last argument marks the place in the system: 1 for an item that opens a group, 2 for the
    // next one of the same group, 3 for a banker. The codes 61 and 62 share group C, yet the
    // banker gets 3 and not 2.
    EXPECT_EQ(added(), (QStringList{QStringLiteral("pridej(45,1,1)"), QStringLiteral("pridej(4567,1,2)"),
                                    QStringLiteral("pridej(61,2,1)"), QStringLiteral("pridej(62,1,3)")}));
    EXPECT_TRUE(calls().contains(QStringLiteral("sazenka(1)")));
    EXPECT_TRUE(checks.isEmpty());   // all codes there; the odds of a system ticket count as right
    EXPECT_TRUE(calls().contains(QStringLiteral("sidebox")));
    // Even with AutoVsadit on, a system ticket is left for the user to submit.
    EXPECT_FALSE(calls().contains(QStringLiteral("vsadit")));
    EXPECT_EQ(web()->Caption(), QStringLiteral("Synot Tip - OK"));
}

TEST_F(SynotKontrolaTest, AnAccumulatorIsSubmittedOnlyWhenEverythingHolds)
{
    const int t = ticket(kancl, 0, 50, 3.0);
    item(t, {61, "1", 2.0, 1});
    code(61, "45");
    item(t, {62, "1", 1.5, 1});
    code(62, "4567");
    okno->PosliDoSynotuNove(kancl);   // AutoVsadit off
    EXPECT_TRUE(calls().contains(QStringLiteral("vklad(50)")));
    EXPECT_FALSE(calls().contains(QStringLiteral("vsadit")));

    session().Settings.AutoVsadit = true;
    okno->PosliDoSynotuNove(kancl);
    EXPECT_TRUE(checks.isEmpty());
    // The stake has to be typed before the submission, and nothing may follow it.
    EXPECT_EQ(calls().mid(calls().size() - 2), (QStringList{QStringLiteral("vklad(50)"), QStringLiteral("vsadit")}));

    // The site asks for a phone number: it is sent without the country prefix, and nothing is
    // submitted.
    variant("location.search.indexOf('tel') >= 0", "true");
    // The hook supplies the number only when the page wants one. The prefix +421 is cut, leaving
    // 905123456.
    TelefonSynotTip = [] { return QStringLiteral("+421905123456"); };
    okno->PosliDoSynotuNove(kancl);
    EXPECT_TRUE(calls().contains(QStringLiteral("telefon(905123456)")));
    EXPECT_FALSE(calls().contains(QStringLiteral("vsadit")));

    // A slip that cannot be read back never submits.
    variant("id=\"sazenka_obsah\"", "id=\"jine\"");
    // The hook is still set, but this page comes from the unchanged file apart from the renamed
    // slip element, so only the unreadable slip holds back the submission.
    okno->PosliDoSynotuNove(kancl);
    EXPECT_TRUE(calls().contains(QStringLiteral("vklad(50)")));
    EXPECT_FALSE(calls().contains(QStringLiteral("vsadit")));
    // Covers all four visits: here an unreadable slip is not a reason to ask, unlike at Sazka.
    EXPECT_TRUE(checks.isEmpty());
}

TEST_F(SynotKontrolaTest, AMissingMatchIsReportedAndTooManyItemsRefused)
{
    // Kind 0 with a banker: the banker is never added but expected.
    const int t = ticket(kancl, 0, 50, 3.0);
    item(t, {61, "1", 2.0, 1});
    code(61, "45");
    item(t, {62, "1", 1.5, 1, "", true});
    code(62, "4567");
    session().Settings.AutoVsadit = true;
    answerCheck(false);
    okno->PosliDoSynotuNove(kancl);
    // Two codes are expected and one is on the slip. The refused dialog stops both stake and
    // submission, while the caption still ends in OK.
    EXPECT_EQ(checks, QList<int>{1});
    EXPECT_EQ(added(), QStringList{QStringLiteral("pridej(45,1,0)")});
    EXPECT_FALSE(calls().contains(QStringLiteral("vsadit")));
    EXPECT_TRUE(calls().filter(QStringLiteral("vklad")).isEmpty());
    EXPECT_EQ(web()->Caption(), QStringLiteral("Synot Tip - OK"));

    const int many = ticket(kancl);
    // One more than the limit of 99. The refusal comes before any window is opened, so web() must
    // still give the earlier one.
    for (int i = 0; i < 100; ++i)
        item(many, {100 + i, "1", 1.1, 1});
    const QPointer<TWWWInfo> before = web();
    DialogResponder r;
    r.expectMessage(QStringLiteral("více než 99 zápasů"));
    okno->PosliDoSynotuNove(kancl);
    r.verify();
    EXPECT_EQ(web(), before.data());
}

}  // namespace
