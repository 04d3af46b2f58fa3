#include "platform/web/WebView.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

void writePage(const QString& path, const QByteArray& body, const QByteArray& head = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><head>" + head + "</head><body>" + body + "</body></html>");
}

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString page(const char* name, const QByteArray& body, const QByteArray& head = {})
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writePage(path, body, head);
        return path;
    }
    QTemporaryDir dir;
};

// Local pages without scripts never start the engine: the light viewer shows them, in the
// charset they declare, and the view keeps their history.
TEST_F(WebViewTest, LocalPagesShowWithoutTheEngineAndStepBackAndForward)
{
    const QString a = page("a.htm", "A");
    const QString b = page("b.htm", "\xE8\x61\x73 \x9A\x61\x6C\x69", // "čas šali" in Windows-1250
                           "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">");
    zweb::WebView view;
    view.resize(320, 200);
    int loaded = 0;
    int changed = 0;
    QObject::connect(&view, &zweb::WebView::loaded, [&](bool) { ++loaded; });
    QObject::connect(&view, &zweb::WebView::urlChanged, [&](const QUrl&) { ++changed; });
    EXPECT_FALSE(view.canGoBack());

    view.navigate(a);
    ASSERT_TRUE(view.waitForLoad());
    EXPECT_EQ(view.url(), QUrl::fromLocalFile(a));
    ASSERT_NE(view.textView(), nullptr);
    EXPECT_EQ(view.textView()->toPlainText(), QStringLiteral("A"));
    view.navigate(QUrl::fromLocalFile(b));
    ASSERT_TRUE(view.waitForLoad());
    EXPECT_EQ(view.textView()->toPlainText(), QStringLiteral("čas šali"));
    EXPECT_EQ(loaded, 2);
    ASSERT_TRUE(view.canGoBack());
    EXPECT_FALSE(view.canGoForward());

    view.back();
    ASSERT_TRUE(view.waitForLoad());
    EXPECT_EQ(view.url(), QUrl::fromLocalFile(a));
    ASSERT_TRUE(view.canGoForward());
    view.forward();
    ASSERT_TRUE(view.waitForLoad());
    EXPECT_EQ(view.url(), QUrl::fromLocalFile(b));
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(view.engineView(), nullptr);
}

// The tips window writes each tip into one file: showing it again shows the new text.
TEST_F(WebViewTest, TheSameFileShownAgainShowsWhatItHoldsNow)
{
    const QString a = page("tip.htm", "first");
    zweb::WebView view;
    view.navigate(a);
    ASSERT_TRUE(view.waitForLoad());
    writePage(a, "second");
    view.navigate(a);
    ASSERT_TRUE(view.waitForLoad());
    EXPECT_EQ(view.textView()->toPlainText(), QStringLiteral("second"));
    EXPECT_FALSE(view.canGoBack());
}

TEST_F(WebViewTest, LinksFollowedInTheLightViewerJoinTheHistory)
{
    const QString b = page("b.htm", "B");
    const QString a = page("a.htm", "<a href=\"b.htm\">b</a> <a name=\"x\">x</a>");
    zweb::WebView view;
    view.navigate(a);
    ASSERT_TRUE(view.waitForLoad());
    QList<QUrl> changed;
    QObject::connect(&view, &zweb::WebView::urlChanged, [&](const QUrl& url) { changed.append(url); });
    emit view.textView()->anchorClicked(QUrl(QStringLiteral("#x")));
    EXPECT_TRUE(changed.isEmpty());   // an anchor on the page only scrolls
    emit view.textView()->anchorClicked(QUrl(QStringLiteral("b.htm")));
    ASSERT_TRUE(view.waitForLoad());
    EXPECT_EQ(changed, QList<QUrl>{QUrl::fromLocalFile(b)});
    EXPECT_TRUE(view.canGoBack());
}

TEST_F(WebViewTest, AMissingLocalPageReportsAFailedLoad)
{
    zweb::WebView view;
    view.navigate(dir.filePath(QStringLiteral("none.htm")));
    EXPECT_FALSE(view.waitForLoad());
    EXPECT_EQ(view.engineView(), nullptr);
}

TEST(WebViewLightTest, ScriptsFramesAndFormsNeedTheEngine)
{
    const std::pair<const char*, bool> cases[] = {
        {"<p>text <b>bold</b> <a href=\"x.htm\">link</a> <img src=\"a.png\"></p>", true},
        {"<table><tr><td>1</td></tr></table><style>body{color:red}</style>", true},
        {"<p>a description of scripts</p>", true},
        {"<SCRIPT type=\"text/javascript\">x()</SCRIPT>", false},
        {"<script>", false},
        {"< iframe src=\"x\">", false},
        {"<frameset><frame src=\"a\"></frameset>", false},
        {"<object data=\"x.swf\"></object>", false},
        {"<form action=\"x\"><input></form>", false},
        {"<video src=\"a.mp4\">", false},
    };
    for (const auto& [html, light] : cases)
        EXPECT_EQ(zweb::lightViewerCanShow(QByteArray(html)), light) << html;
}

// As root Chromium runs only without its sandbox; preparing twice asks for that once.
TEST(WebViewPrepareTest, NoSandboxIsAskedForOnce)
{
    const QByteArray savedFlags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--lang=cs");
    zweb::prepareApplication(true);
    zweb::prepareApplication(true);
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray("--lang=cs --no-sandbox"));
    EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", savedFlags);
}

// One real browser run: a local page with a script starts the engine offscreen, and stepping
// back to a plain page shows the light viewer again.
TEST_F(WebViewTest, APageWithAScriptStartsTheEngine)
{
    const QString plain = page("plain.htm", "plain");
    const QString script = page("script.htm", "<p>x</p><script>document.title = 'ran';</script>");
    zweb::WebView view;
    view.resize(320, 200);
    view.show();
    view.navigate(plain);
    ASSERT_TRUE(view.waitForLoad());
    EXPECT_EQ(view.engineView(), nullptr);

    view.navigate(script);
    ASSERT_TRUE(view.waitForLoad());
    auto* engine = view.findChild<QWidget*>(QStringLiteral("WebEngine"));
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(zweb::engineStarted());
    EXPECT_EQ(view.url(), QUrl::fromLocalFile(script));
    EXPECT_TRUE(engine->isVisible());
    EXPECT_FALSE(view.textView()->isVisible());

    view.back();
    ASSERT_TRUE(view.waitForLoad());
    EXPECT_EQ(view.url(), QUrl::fromLocalFile(plain));
    EXPECT_TRUE(view.textView()->isVisible());
    EXPECT_FALSE(engine->isVisible());
    EXPECT_EQ(view.textView()->toPlainText(), QStringLiteral("plain"));
}

TEST(WebViewOffTest, WithoutTheEngineRecordsTheAddressAndReportsItLoaded)
{
    zweb::setEngineEnabled(false);
    zweb::WebView view;
    bool ok = false;
    QObject::connect(&view, &zweb::WebView::loaded, [&](bool result) { ok = result; });
    view.navigate(QStringLiteral("https://example.org/x"));
    EXPECT_EQ(view.url(), QUrl(QStringLiteral("https://example.org/x")));
    EXPECT_EQ(view.engineView(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ok);
    view.back();   // nothing to step through, nothing happens
    EXPECT_FALSE(view.canGoBack());
    zweb::setEngineEnabled(true);
}

}  // namespace
