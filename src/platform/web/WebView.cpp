#include "WebView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineView>

namespace zweb {

namespace {
bool g_engineEnabled = true;
}

void prepareApplication(bool noSandbox)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (noSandbox) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--no-sandbox"))
            flags += " --no-sandbox";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    }
}

void setEngineEnabled(bool enabled) { g_engineEnabled = enabled; }
bool engineEnabled() { return g_engineEnabled; }

WebView::WebView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

WebView::~WebView() = default;

QWebEngineView* WebView::engineView()
{
    if (view_ || !g_engineEnabled)
        return view_;
    view_ = new QWebEngineView(this);
    view_->setObjectName(QStringLiteral("WebEngine"));
    layout()->addWidget(view_);
    connect(view_, &QWebEngineView::loadStarted, this, [this] { loading_ = true; });
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        loading_ = false;
        lastOk_ = ok;
        emit loaded(ok);
    });
    connect(view_, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
        requested_ = url;
        emit urlChanged(url);
    });
    return view_;
}

void WebView::navigate(const QUrl& url)
{
    requested_ = url;
    if (QWebEngineView* view = engineView()) {
        loading_ = true;
        view->load(url);
        return;
    }
    // Without the engine the page counts as loaded at once (queued, as a real load would be).
    lastOk_ = true;
    QTimer::singleShot(0, this, [this, url] {
        if (requested_ == url)
            emit loaded(true);
    });
}

void WebView::navigate(const QString& urlOrPath)
{
    const QUrl url(urlOrPath);
    if (url.scheme().size() > 1)
        navigate(url);
    else
        navigate(QUrl::fromLocalFile(QFileInfo(urlOrPath).absoluteFilePath()));
}

void WebView::back()
{
    if (canGoBack()) {
        loading_ = true;
        view_->back();
    }
}

void WebView::forward()
{
    if (canGoForward()) {
        loading_ = true;
        view_->forward();
    }
}

bool WebView::canGoBack() const { return view_ && view_->history()->canGoBack(); }
bool WebView::canGoForward() const { return view_ && view_->history()->canGoForward(); }

QUrl WebView::url() const { return requested_; }

bool WebView::waitForLoad(int timeoutMs)
{
    if (!view_)
        return true;
    if (!loading_)
        return lastOk_;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &WebView::loaded, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec();
    return !loading_ && lastOk_;
}

}  // namespace zweb
