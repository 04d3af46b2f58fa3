#include "WebView.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTimer>
#include <QWebEngineView>

#include <cstdio>
#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace zweb {

namespace {

bool g_engineEnabled = true;
bool g_engineStarted = false;
bool g_sandboxOff = false;

const char* const NoSandboxFlag = "--no-sandbox";

void turnSandboxOff()
{
    g_sandboxOff = true;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.split(' ').contains(NoSandboxFlag))
        flags += QByteArray(" ") + NoSandboxFlag;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

// The engine's environment is read when it starts, so a process that was not prepared still
// gets a working engine as root.
void beforeEngineStart()
{
    if (g_engineStarted)
        return;
    g_engineStarted = true;
    if (runningAsRoot() && !g_sandboxOff)
        turnSandboxOff();
    if (g_sandboxOff)
        std::fputs("zondal: running as root, the web browser engine runs without Chromium's sandbox.\n", stderr);
}

QString decodeHtml(const QByteArray& bytes)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

bool isLocalPage(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
    return suffix == u"htm" || suffix == u"html";
}

// The light viewer reads local pages in the charset they declare.
class LightView : public QTextBrowser {
public:
    explicit LightView(QWidget* parent) : QTextBrowser(parent) {}
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type == QTextDocument::HtmlResource && name.isLocalFile()) {
            QFile file(name.toLocalFile());
            if (!file.open(QIODevice::ReadOnly))
                return {};
            return decodeHtml(file.readAll());
        }
        return QTextBrowser::loadResource(type, name);
    }
};

}  // namespace

bool runningAsRoot()
{
#if defined(Q_OS_UNIX)
    return ::geteuid() == 0;
#else
    return false;
#endif
}

void prepareApplication(bool noSandbox)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (noSandbox)
        turnSandboxOff();
}

void setEngineEnabled(bool enabled) { g_engineEnabled = enabled; }
bool engineEnabled() { return g_engineEnabled; }
bool engineStarted() { return g_engineStarted; }

bool lightViewerCanShow(const QByteArray& html)
{
    static const QRegularExpression needsEngine(
        QStringLiteral("<\\s*(script|iframe|frameset|frame|object|embed|applet|form|video|audio|canvas)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return !needsEngine.match(QString::fromLatin1(html)).hasMatch();
}

WebView::WebView(QWidget* parent) : QWidget(parent)
{
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
}

WebView::~WebView() = default;

void WebView::navigate(const QUrl& url)
{
    record(url);
    showPage(url);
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
    if (canGoBack())
        showPage(history_[--pos_]);
}

void WebView::forward()
{
    if (canGoForward())
        showPage(history_[++pos_]);
}

void WebView::record(const QUrl& url)
{
    if (pos_ >= 0 && history_[pos_] == url)
        return;   // the same page again (the tips window rewrites one file)
    history_.resize(pos_ + 1);
    history_.append(url);
    pos_ = history_.size() - 1;
}

void WebView::showPage(const QUrl& url)
{
    if (isLocalPage(url) && showLight(url))
        return;
    if (g_engineEnabled) {
        showInEngine(url);
        return;
    }
    // Without the engine the page counts as loaded, as a real load would (queued).
    setShown(url);
    finishLater(url, true);
}

bool WebView::showLight(const QUrl& url)
{
    QFile file(url.toLocalFile());
    const bool ok = file.open(QIODevice::ReadOnly);
    if (ok && !lightViewerCanShow(file.readAll()))
        return false;
    if (!text_) {
        text_ = new LightView(this);
        text_->setObjectName(QStringLiteral("LightView"));
        text_->setOpenLinks(false);
        connect(text_, &QTextBrowser::anchorClicked, this, &WebView::linkClicked);
        stack_->addWidget(text_);
    }
    if (ok) {
        if (text_->source() == url)
            text_->reload();   // the same file may hold a new page
        else
            text_->setSource(url, QTextDocument::HtmlResource);
    } else {
        text_->clear();
    }
    stack_->setCurrentWidget(text_);
    setShown(url);
    finishLater(url, ok);
    return true;
}

void WebView::showInEngine(const QUrl& url)
{
    QWebEngineView* view = makeEngineView();
    stack_->setCurrentWidget(view);
    loading_ = true;
    setShown(url);
    view->load(url);
}

QWebEngineView* WebView::makeEngineView()
{
    if (view_)
        return view_;
    beforeEngineStart();
    view_ = new QWebEngineView(this);
    view_->setObjectName(QStringLiteral("WebEngine"));
    stack_->addWidget(view_);
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        loading_ = false;
        lastOk_ = ok;
        emit loaded(ok);
    });
    connect(view_, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
        if (url == requested_ || url.isEmpty())
            return;
        // A redirect of the page we asked for takes its place; a link followed is a new page.
        if (loading_ && pos_ >= 0)
            history_[pos_] = url;
        else
            record(url);
        setShown(url);
    });
    return view_;
}

void WebView::linkClicked(const QUrl& link)
{
    const QUrl target = text_->source().resolved(link);
    if (target.adjusted(QUrl::RemoveFragment) == requested_.adjusted(QUrl::RemoveFragment) && target.hasFragment()) {
        text_->scrollToAnchor(target.fragment());
        return;
    }
    navigate(target);
}

void WebView::setShown(const QUrl& url)
{
    if (url == requested_)
        return;
    requested_ = url;
    emit urlChanged(url);
}

void WebView::finishLater(const QUrl& url, bool ok)
{
    loading_ = true;
    QTimer::singleShot(0, this, [this, url, ok] {
        if (requested_ != url)
            return;
        loading_ = false;
        lastOk_ = ok;
        emit loaded(ok);
    });
}

bool WebView::waitForLoad(int timeoutMs)
{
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
