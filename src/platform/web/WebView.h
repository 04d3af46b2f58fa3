#pragma once
// The embedded browser: a widget over Qt WebEngine with navigation, history and a loaded
// signal. The engine itself starts with the first navigation, so a window that holds a
// view but never shows a page costs nothing.
#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace zweb {

// Call before the QApplication is made: shares OpenGL contexts as Qt WebEngine needs and,
// with `noSandbox`, turns off Chromium's sandbox (it refuses to run as root without that).
void prepareApplication(bool noSandbox = false);

// Whether views start the browser engine (default true). Tests of windows that only need to
// know which page was asked for switch it off; such a view then records the address,
// reports it loaded and renders nothing.
void setEngineEnabled(bool enabled);
bool engineEnabled();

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
    bool canGoBack() const;
    bool canGoForward() const;
    // The page shown or being loaded (the last address asked for before the engine knows).
    QUrl url() const;
    bool isLoading() const { return loading_; }
    // Runs the event loop until the current load ends or `timeoutMs` passes; true when the
    // page loaded.
    bool waitForLoad(int timeoutMs = 15000);
    // The engine's view, made on first use (nullptr while the engine is off).
    QWebEngineView* engineView();

signals:
    void loaded(bool ok);
    void urlChanged(const QUrl& url);

private:
    QWebEngineView* view_ = nullptr;
    QUrl requested_;
    bool loading_ = false;
    bool lastOk_ = false;
};

}  // namespace zweb
