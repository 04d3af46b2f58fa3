#include "platform/web/WebView.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writePage(const QString& path, const QByteArray& body)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body>" + body + "</body></html>");
}

// One real browser run: the engine starts offscreen, loads local pages and steps through
// its history.
TEST(WebViewTest, LoadsLocalPagesAndStepsBackAndForward)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a.htm"));
    const QString b = dir.filePath(QStringLiteral("b.htm"));
    writePage(a, "A");
    writePage(b, "B");

    zweb::WebView view;
    view.resize(320, 200);
    int loadedCount = 0;
    QObject::connect(&view, &zweb::WebView::loaded, [&](bool) { ++loadedCount; });
    EXPECT_FALSE(view.canGoBack());

    view.navigate(a);
    ASSERT_TRUE(view.waitForLoad());
    EXPECT_EQ(view.url(), QUrl::fromLocalFile(a));
    view.navigate(QUrl::fromLocalFile(b));
    ASSERT_TRUE(view.waitForLoad());
    EXPECT_EQ(view.url(), QUrl::fromLocalFile(b));
    EXPECT_EQ(loadedCount, 2);
    ASSERT_TRUE(view.canGoBack());
    EXPECT_FALSE(view.canGoForward());

    view.back();
    ASSERT_TRUE(view.waitForLoad());
    EXPECT_EQ(view.url(), QUrl::fromLocalFile(a));
    ASSERT_TRUE(view.canGoForward());
    view.forward();
    ASSERT_TRUE(view.waitForLoad());
    EXPECT_EQ(view.url(), QUrl::fromLocalFile(b));
}

TEST(WebViewTest, WithoutTheEngineRecordsTheAddressAndReportsItLoaded)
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
