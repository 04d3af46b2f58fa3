#include "WebView.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonValue>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTimer>
#include <QWebEnginePage>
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

QString jsString(const QString& text)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

}  // namespace

// The engine's page with its dialogs handed to the view instead of shown.
class DialogPage : public QWebEnginePage {
public:
    DialogPage(WebView* view, QObject* parent) : QWebEnginePage(parent), view_(view) {}

protected:
    void javaScriptAlert(const QUrl&, const QString& msg) override
    {
        view_->pageDialog(PageDialog::Alert, msg, true);
    }
    bool javaScriptConfirm(const QUrl&, const QString& msg) override { return view_->pageConfirm(msg); }
    bool javaScriptPrompt(const QUrl&, const QString& msg, const QString&, QString*) override
    {
        view_->pageDialog(PageDialog::Prompt, msg, false);
        return false;
    }

private:
    WebView* view_;
};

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

WebView::~WebView()
{
    if (holding_)
        holding_->quit();
}

void WebView::navigate(const QUrl& url)
{
    if (url.scheme().compare(u"javascript", Qt::CaseInsensitive) == 0) {
        runScript(url.toString(QUrl::FullyDecoded).mid(11));
        return;
    }
    record(url);
    showPage(url);
}

void WebView::navigate(const QString& urlOrPath)
{
    if (urlOrPath.startsWith(u"javascript:", Qt::CaseInsensitive)) {
        runScript(urlOrPath.mid(11));
        return;
    }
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
    emit downloadBegin();
    view->load(url);
}

QWebEngineView* WebView::makeEngineView()
{
    if (view_)
        return view_;
    beforeEngineStart();
    view_ = new QWebEngineView(this);
    view_->setObjectName(QStringLiteral("WebEngine"));
    view_->setPage(new DialogPage(this, view_));
    stack_->addWidget(view_);
    connect(view_, &QWebEngineView::loadStarted, this, [this] {
        if (!loading_) {   // a load the page started itself (a link, a form, a script)
            loading_ = true;
            emit downloadBegin();
        }
    });
    connect(view_, &QWebEngineView::loadProgress, this, [this](int progress) {
        if (progress < 100)
            emit progressChange(progress, 100);
    });
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        loading_ = false;
        lastOk_ = ok;
        emit progressChange(100, 100);
        emit loaded(ok);
    });
    connect(view_->page(), &QWebEnginePage::windowCloseRequested, this, &WebView::quitRequested);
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
    emit downloadBegin();
    QTimer::singleShot(0, this, [this, url, ok] {
        if (requested_ != url)
            return;
        loading_ = false;
        lastOk_ = ok;
        emit progressChange(100, 100);
        emit loaded(ok);
    });
}

void WebView::stop()
{
    if (!loading_)
        return;
    if (view_)
        view_->stop();
    // The load ends here, whether or not the engine reports it.
    loading_ = false;
    lastOk_ = false;
    emit loaded(false);
}

void WebView::runScript(const QString& script)
{
    scripts_.append(script);
    // As with the old browser, a script address ends with a finished progress unless it started
    // a load of the page.
    QPointer<WebView> self(this);
    auto done = [self](const QVariant&) {
        if (self && !self->loading_)
            emit self->progressChange(100, 100);
    };
    if (view_ && stack_->currentWidget() == view_)
        view_->page()->runJavaScript(script, done);
    else
        QTimer::singleShot(0, this, [done] { done({}); });
}

ScriptResult WebView::runScriptSync(const QString& script, int timeoutMs)
{
    ScriptResult result;
    if (!view_ || stack_->currentWidget() != view_) {
        result.error = QStringLiteral("no page of the browser engine is shown");
        return result;
    }
    // The script is wrapped so that an exception comes back as a value, not as nothing.
    const QString wrapped = QStringLiteral(
        "(function(){try{return {ok:true,v:(function(){return (0,eval)(%1);})()};}"
        "catch(e){return {ok:false,e:String(e)};}})()").arg(jsString(script));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    bool done = false;
    auto alive = std::make_shared<bool>(true);
    QVariant answer;
    view_->page()->runJavaScript(wrapped, [&, alive](const QVariant& v) {
        if (!*alive)
            return;
        answer = v;
        done = true;
        loop.quit();
    });
    timer.start(timeoutMs);
    if (!done)
        loop.exec();
    *alive = false;
    if (!done) {
        result.error = QStringLiteral("the script gave no answer in time");
        return result;
    }
    const QVariantMap map = answer.toMap();
    result.ok = map.value(QStringLiteral("ok")).toBool();
    if (result.ok)
        result.value = map.value(QStringLiteral("v"));
    else
        result.error = map.value(QStringLiteral("e"), QStringLiteral("the script failed")).toString();
    return result;
}

ScriptResult WebView::bodyHtml(int timeoutMs)
{
    return runScriptSync(QStringLiteral("document.body ? document.body.outerHTML : ''"), timeoutMs);
}

ScriptResult WebView::elementHtml(const QString& id, int timeoutMs)
{
    return runScriptSync(QStringLiteral("(function(){var e=document.getElementById(%1);"
                                        "if(!e)throw 'no element '+%1;return e.outerHTML;})()")
                             .arg(jsString(id)), timeoutMs);
}

ScriptResult WebView::frameBodyHtml(const QStringList& framePath, int timeoutMs)
{
    QStringList names;
    for (const QString& n : framePath)
        names.append(jsString(n));
    return runScriptSync(QStringLiteral(
        "(function(){var w=window,p=[%1];for(var i=0;i<p.length;i++){var f=w.frames[p[i]];"
        "if(!f)throw 'no frame '+p[i];var d;try{d=f.document;}catch(e){d=null;}"
        "if(!d)throw 'frame '+p[i]+' is of another origin';w=f;}"
        "return w.document.body?w.document.body.outerHTML:'';})()").arg(names.join(u',')), timeoutMs);
}

ScriptResult WebView::elementValue(const QString& id, int timeoutMs)
{
    return runScriptSync(QStringLiteral("(function(){var e=document.getElementById(%1);"
                                        "if(!e)throw 'no element '+%1;return String(e.value);})()")
                             .arg(jsString(id)), timeoutMs);
}

ScriptResult WebView::setElementValue(const QString& id, const QString& value, int timeoutMs)
{
    return runScriptSync(QStringLiteral("(function(){var e=document.getElementById(%1);"
                                        "if(!e)throw 'no element '+%1;e.value=%2;return true;})()")
                             .arg(jsString(id), jsString(value)), timeoutMs);
}

ScriptResult WebView::clickElement(const QString& id, int timeoutMs)
{
    return runScriptSync(QStringLiteral("(function(){var e=document.getElementById(%1);"
                                        "if(!e)throw 'no element '+%1;e.click();return true;})()")
                             .arg(jsString(id)), timeoutMs);
}

ScriptResult WebView::callFunction(const QString& function, const QVariantList& args, int timeoutMs)
{
    static const QRegularExpression path(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*(\\.[A-Za-z_$][A-Za-z0-9_$]*)*$"));
    if (!path.match(function).hasMatch()) {
        ScriptResult r;
        r.error = QStringLiteral("not a function name: ") + function;
        return r;
    }
    const QString json = QString::fromUtf8(QJsonDocument::fromVariant(args).toJson(QJsonDocument::Compact));
    const int dot = function.lastIndexOf(u'.');
    const QString owner = dot < 0 ? QStringLiteral("window") : QStringLiteral("window.") + function.left(dot);
    return runScriptSync(QStringLiteral("(function(){var o=%1;var f=o[%2];if(typeof f!=='function')"
                                        "throw 'no function %3';var r=f.apply(o,%4);"
                                        "return r===undefined?null:r;})()")
                             .arg(owner, jsString(function.mid(dot + 1)), function, json), timeoutMs);
}

void WebView::pageDialog(PageDialog::Kind kind, const QString& text, bool answer)
{
    dialogs_.append({kind, text, answer});
}

bool WebView::pageConfirm(const QString& text)
{
    bool answer = policy_ == ConfirmPolicy::Accept;
    if (policy_ == ConfirmPolicy::Hold && !holding_) {
        // The page waits for its answer while the program goes on, as with the old browser's
        // message box, which someone had to press.
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        heldAnswer_ = false;
        holding_ = &loop;
        timer.start(holdMs_);
        QPointer<WebView> self(this);
        loop.exec();
        if (!self)
            return false;
        holding_ = nullptr;
        answer = heldAnswer_;
    }
    pageDialog(PageDialog::Confirm, text, answer);
    return answer;
}

bool WebView::answerPendingConfirm(bool ok)
{
    if (!holding_)
        return false;
    heldAnswer_ = ok;
    holding_->quit();
    return true;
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
