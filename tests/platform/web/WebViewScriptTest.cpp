#include "platform/web/HtmlLines.h"
#include "platform/web/WebView.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

LoopbackHttpServer::Route htmlFile(const QString& name)
{
    LoopbackHttpServer::Route r;
    r.file = FixturePath(QStringLiteral("web/") + name);
    r.headers = {{"Content-Type", "text/html; charset=utf-8"}};
    return r;
}

// Runs events until `done` holds or `ms` pass.
bool spinUntil(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class WebViewScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.route(QStringLiteral("/page.htm"), htmlFile(QStringLiteral("script-page.htm")));
        server.route(QStringLiteral("/inner.htm"), htmlFile(QStringLiteral("inner.htm")));
        server.route(QStringLiteral("/deeper.htm"), htmlFile(QStringLiteral("deeper.htm")));
        view.resize(400, 300);
        view.show();
    }
    void open(const QString& path = QStringLiteral("/page.htm"))
    {
        view.navigate(server.url(path));
        ASSERT_TRUE(view.waitForLoad(20000)) << "the browser engine did not load the page";
    }
    QStringList calls()
    {
        return view.runScriptSync(QStringLiteral("window.__calls")).value.toStringList();
    }
    LoopbackHttpServer server;
    zweb::WebView view;
};

// Scripts run in the page and give their values back; a throwing script is an error, not a
// value; "javascript:" addresses run their script without leaving the page.
TEST_F(WebViewScriptTest, ScriptsRunInThePageAndReportTheirErrors)
{
    QList<std::pair<int, int>> progress;
    int begun = 0;
    QObject::connect(&view, &zweb::WebView::downloadBegin, [&] { ++begun; });
    QObject::connect(&view, &zweb::WebView::progressChange, [&](int p, int m) { progress.append({p, m}); });
    open();
    EXPECT_GE(begun, 1);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), std::make_pair(100, 100));
    EXPECT_FALSE(view.isBusy());

    const zweb::ScriptResult sum = view.runScriptSync(QStringLiteral("6 * 7"));
    ASSERT_TRUE(sum.ok) << sum.error.toStdString();
    EXPECT_EQ(sum.value.toInt(), 42);
    const zweb::ScriptResult bad = view.runScriptSync(QStringLiteral("noSuchThing.call()"));
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.error.contains(QStringLiteral("noSuchThing"))) << bad.error.toStdString();

    const QUrl before = view.url();
    view.navigate(QStringLiteral("javascript:shop.add('a','b');"));
    ASSERT_TRUE(spinUntil([&] { return calls().size() == 1; }));
    EXPECT_EQ(calls(), QStringList{QStringLiteral("shop.add(a|b)")});
    EXPECT_EQ(view.url(), before);
    EXPECT_EQ(view.navigatedScripts(), QStringList{QStringLiteral("shop.add('a','b');")});
}

// Reading the page back: the body, an element by id, a frame by its name path; values, clicks
// and calls whose arguments cannot break out of the call.
TEST_F(WebViewScriptTest, ReadsBodyElementsAndSameOriginFrames)
{
    open();
    ASSERT_TRUE(spinUntil([&] { return view.frameBodyHtml({QStringLiteral("inner"), QStringLiteral("deeper")}).ok; }));
    const zweb::ScriptResult body = view.bodyHtml();
    ASSERT_TRUE(body.ok);
    EXPECT_TRUE(body.value.toString().contains(QStringLiteral("Zpráva <b>tučně</b>")));
    EXPECT_EQ(view.elementHtml(QStringLiteral("box")).value.toString(),
              QStringLiteral("<div id=\"box\">Zpráva <b>tučně</b></div>"));
    EXPECT_FALSE(view.elementHtml(QStringLiteral("none")).ok);
    EXPECT_TRUE(view.frameBodyHtml({QStringLiteral("inner")}).value.toString().contains(QStringLiteral("inner frame")));
    const QString deep = view.frameBodyHtml({QStringLiteral("inner"), QStringLiteral("deeper")}).value.toString();
    EXPECT_TRUE(zweb::hasMarker(deep, QStringLiteral("<SPAN class=result>"))) << deep.toStdString();
    const zweb::ScriptResult missing = view.frameBodyHtml({QStringLiteral("nowhere")});
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("no frame")));

    EXPECT_EQ(view.elementValue(QStringLiteral("stake")).value.toString(), QStringLiteral("10"));
    ASSERT_TRUE(view.setElementValue(QStringLiteral("stake"), QStringLiteral("25.50")).ok);
    EXPECT_EQ(view.elementValue(QStringLiteral("stake")).value.toString(), QStringLiteral("25.50"));
    ASSERT_TRUE(view.clickElement(QStringLiteral("go")).ok);
    const QString quoteful = QStringLiteral("1');alert('x");
    const zweb::ScriptResult called = view.callFunction(QStringLiteral("shop.add"), {quoteful, 2});
    ASSERT_TRUE(called.ok) << called.error.toStdString();
    EXPECT_EQ(called.value.toString(), quoteful + QStringLiteral("/2"));
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("go()"), QStringLiteral("shop.add(") + quoteful + QStringLiteral("|2)")}));
    EXPECT_TRUE(view.pageDialogs().isEmpty());   // the quote did not end the call
    EXPECT_FALSE(view.callFunction(QStringLiteral("shop.add(1);x"), {}).ok);
}

TEST_F(WebViewScriptTest, AFrameOfAnotherOriginIsAnError)
{
    // localhost and 127.0.0.1 are two origins.
    server.route(QStringLiteral("/outer.htm"),
                 {200, "<html><body><iframe name=\"other\" src=\"http://localhost:" + QByteArray::number(server.port())
                           + "/inner.htm\"></iframe></body></html>", {}, 1, 0, false,
                  {{"Content-Type", "text/html"}}});
    open(QStringLiteral("/outer.htm"));
    spinUntil([&] { return server.requests().size() >= 2; });
    const zweb::ScriptResult r = view.frameBodyHtml({QStringLiteral("other")});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("another origin")) || r.error.contains(QStringLiteral("no frame")))
        << r.error.toStdString();
}

// Page dialogs never block: alerts are recorded, a confirm answered by the policy, or held
// until the program answers it.
TEST_F(WebViewScriptTest, PageDialogsAreRecordedAndAnsweredByPolicy)
{
    open();
    view.runScriptSync(QStringLiteral("alert('Pozor')"));
    ASSERT_EQ(view.pageDialogs().size(), 1);
    EXPECT_EQ(view.pageDialogs()[0].kind, zweb::PageDialog::Alert);
    EXPECT_EQ(view.pageDialogs()[0].text, QStringLiteral("Pozor"));

    view.setConfirmPolicy(zweb::ConfirmPolicy::Reject);
    EXPECT_FALSE(view.runScriptSync(QStringLiteral("askUser()")).value.toBool());
    view.setConfirmPolicy(zweb::ConfirmPolicy::Accept);
    EXPECT_TRUE(view.runScriptSync(QStringLiteral("askUser()")).value.toBool());

    view.setConfirmPolicy(zweb::ConfirmPolicy::Hold);
    EXPECT_FALSE(view.answerPendingConfirm(true));   // nothing waits yet
    // The held confirm waits in its own loop; the program (here a timer) answers it.
    bool pending = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (view.confirmPending()) {
            pending = true;
            view.answerPendingConfirm(true);
        }
    });
    answer.start(50);
    view.navigate(QStringLiteral("javascript:askUser();"));
    ASSERT_TRUE(spinUntil([&] { return pending && calls().size() == 3; }));
    EXPECT_FALSE(view.confirmPending());
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("askUser(false)"), QStringLiteral("askUser(true)"),
                                    QStringLiteral("askUser(true)")}));
    EXPECT_EQ(view.pageDialogs().size(), 4);
}

TEST(HtmlLinesTest, BlockTagsStartLinesAndMarkersIgnoreCaseAndQuotes)
{
    const QStringList lines = zweb::htmlLines(QStringLiteral(
        "<body><div><span class=\"bOpportunityName\">A</span></div><table><tbody><tr>"
        "<td class=\"bOdd\" colspan=\"3\">12,50</td></tr></tbody></table></body>"));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("<body>"), QStringLiteral("<div><span class=\"bOpportunityName\">A</span></div>"),
                                  QStringLiteral("<table>"), QStringLiteral("<tbody>"), QStringLiteral("<tr>"),
                                  QStringLiteral("<td class=\"bOdd\" colspan=\"3\">12,50</td></tr></tbody></table></body>")}));
    const QString td = lines[5];
    const qsizetype end = zweb::markerEnd(td, QStringLiteral("<TD class=bOdd colSpan=3>"));
    ASSERT_GE(end, 0);
    EXPECT_EQ(td.mid(end, 5), QStringLiteral("12,50"));
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"<SPAN class=result>1:0", "<span class=result>", true},
        {"<span class='result'>", "<SPAN class=result>", true},
        {"<span class=\"results\">", "<SPAN class=result>", false},
        {"<span class=\"x\">result</span>", "<SPAN class=result>", false},
        {"text \"quoted\" outside", "\"quoted\"", true},
    };
    for (const auto& [line, marker, found] : cases)
        EXPECT_EQ(zweb::hasMarker(QString::fromUtf8(line), QString::fromUtf8(marker)), found) << line;
}

}  // namespace
