#pragma once
// The embedded browser: a widget with navigation, history and a loaded signal. Local pages whose
// HTML a plain rich-text viewer can show (the tips, the help pages) are shown without the
// browser engine; the engine (Qt WebEngine) starts with the first page that needs it, a web
// address or a local page with scripts or frames, so a program that never shows such a page
// never starts it.
#include <QList>
#include <QUrl>
#include <QWidget>

class QStackedLayout;
class QTextBrowser;
class QWebEngineView;

namespace zweb {

// Whether the process runs with root rights (Chromium refuses its sandbox there).
bool runningAsRoot();

// Call before the QApplication is made: shares OpenGL contexts as Qt WebEngine needs and,
// with `noSandbox`, turns off Chromium's sandbox for the engine's later start. Cheap: the
// engine itself is not started.
void prepareApplication(bool noSandbox = runningAsRoot());

// Whether views may start the browser engine (default true). Tests of windows that only need
// to know which page was asked for switch it off; a page that would need the engine is then
// recorded, reported loaded and not rendered.
void setEngineEnabled(bool enabled);
bool engineEnabled();
// Whether the engine has been started in this process.
bool engineStarted();

// Whether the light viewer can show this HTML as meant: no scripts, frames, plug-ins or forms.
bool lightViewerCanShow(const QByteArray& html);

class WebView : public QWidget {
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    // Opens a web address or a local file (a path becomes a file: URL).
    void navigate(const QUrl& url);
    void navigate(const QString& urlOrPath);
    void back();
    void forward();
    bool canGoBack() const { return pos_ > 0; }
    bool canGoForward() const { return pos_ >= 0 && pos_ + 1 < history_.size(); }
    // The page shown or being loaded.
    QUrl url() const { return requested_; }
    bool isLoading() const { return loading_; }
    // Runs the event loop until the current load ends or `timeoutMs` passes; true when the
    // page loaded.
    bool waitForLoad(int timeoutMs = 15000);
    // The light viewer, made with the first local page it shows (nullptr before).
    QTextBrowser* textView() const { return text_; }
    // The engine's view, made with the first page that needs it (nullptr before, and while
    // the engine is off).
    QWebEngineView* engineView() const { return view_; }

signals:
    void loaded(bool ok);
    // The page shown changed: a navigation, a step through the history or a followed link.
    void urlChanged(const QUrl& url);

private:
    void record(const QUrl& url);
    void showPage(const QUrl& url);
    bool showLight(const QUrl& url);
    void showInEngine(const QUrl& url);
    void finishLater(const QUrl& url, bool ok);
    void setShown(const QUrl& url);
    QWebEngineView* makeEngineView();
    void linkClicked(const QUrl& link);

    QStackedLayout* stack_ = nullptr;
    QTextBrowser* text_ = nullptr;
    QWebEngineView* view_ = nullptr;
    QList<QUrl> history_;
    qsizetype pos_ = -1;
    QUrl requested_;
    bool loading_ = false;
    bool lastOk_ = false;
};

}  // namespace zweb
