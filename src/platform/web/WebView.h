#pragma once
// The embedded browser: a widget with navigation, history and a loaded signal. Local pages whose
// HTML a plain rich-text viewer can show (the tips, the help pages) are shown without the
// browser engine; the engine (Qt WebEngine) starts with the first page that needs it, a web
// address or a local page with scripts or frames, so a program that never shows such a page
// never starts it.
#include <QList>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>

class QEventLoop;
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

// What a page script gave back: its value (JSON types as QVariant) or why it gave none.
struct ScriptResult {
    bool ok = false;
    QVariant value;
    QString error;
};

// A dialog the page asked for (alert, confirm, prompt). None is ever shown: alerts are recorded
// and answered at once, a confirm by the view's policy.
struct PageDialog {
    enum Kind { Alert, Confirm, Prompt };
    Kind kind = Alert;
    QString text;
    bool answer = false;   // what the page got (a confirm's OK; prompts are always cancelled)
};

// How a page's confirm is answered: at once with OK or Cancel, or held (the page waits, the
// program keeps running) until answerPendingConfirm() or the hold time-out, which cancels.
enum class ConfirmPolicy { Accept, Reject, Hold };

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
    // Whether a page is being loaded (the old browser's Busy).
    bool isBusy() const { return loading_; }
    // Stops a load under way; it ends as failed.
    void stop();

    // ---- page scripts and read-back (the engine's page only) -------------------------------
    // A "javascript:" address given to navigate() runs its script in the page instead (no
    // history, no load); its result is not waited for.
    // Runs a script in the page and waits for its value, processing events, up to timeoutMs.
    // A script that throws, a time-out and a view without an engine page give ok = false.
    ScriptResult runScriptSync(const QString& script, int timeoutMs = 5000);
    // Outer HTML of the page's body, of the element with the id, or of the body of a frame
    // reached by frame names from the top page. A missing element or frame, and a frame of
    // another origin, are errors (ok false).
    ScriptResult bodyHtml(int timeoutMs = 5000);
    ScriptResult elementHtml(const QString& id, int timeoutMs = 5000);
    ScriptResult frameBodyHtml(const QStringList& framePath, int timeoutMs = 5000);
    // The value of a form element; setting it; a click on it.
    ScriptResult elementValue(const QString& id, int timeoutMs = 5000);
    ScriptResult setElementValue(const QString& id, const QString& value, int timeoutMs = 5000);
    ScriptResult clickElement(const QString& id, int timeoutMs = 5000);
    // Calls a function by its dotted path from window ("frames.a.f") with JSON-encoded
    // arguments, so no argument can end the call early.
    ScriptResult callFunction(const QString& function, const QVariantList& args, int timeoutMs = 5000);

    // ---- page dialogs ----------------------------------------------------------------------
    void setConfirmPolicy(ConfirmPolicy policy) { policy_ = policy; }
    ConfirmPolicy confirmPolicy() const { return policy_; }
    void setConfirmHoldMs(int ms) { holdMs_ = ms; }
    const QList<PageDialog>& pageDialogs() const { return dialogs_; }
    void clearPageDialogs() { dialogs_.clear(); }
    bool confirmPending() const { return holding_ != nullptr; }
    // Answers a held confirm; false when none waits.
    bool answerPendingConfirm(bool ok);
    // The scripts given to navigate() as "javascript:" addresses, in order (kept also without
    // the engine, where they do not run).
    const QStringList& navigatedScripts() const { return scripts_; }

    // The light viewer, made with the first local page it shows (nullptr before).
    QTextBrowser* textView() const { return text_; }
    // The engine's view, made with the first page that needs it (nullptr before, and while
    // the engine is off).
    QWebEngineView* engineView() const { return view_; }

signals:
    void loaded(bool ok);
    // The page shown changed: a navigation, a step through the history or a followed link.
    void urlChanged(const QUrl& url);
    // The three events of the old browser: a download begins, its progress (done of max; they
    // are equal when it ends) and the page closing its window.
    void downloadBegin();
    void progressChange(int progress, int progressMax);
    void quitRequested();

private:
    friend class DialogPage;
    bool pageConfirm(const QString& text);
    void pageDialog(PageDialog::Kind kind, const QString& text, bool answer);
    void runScript(const QString& script);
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
    ConfirmPolicy policy_ = ConfirmPolicy::Reject;
    int holdMs_ = 60000;
    QList<PageDialog> dialogs_;
    QStringList scripts_;
    QEventLoop* holding_ = nullptr;
    bool heldAnswer_ = false;
};

}  // namespace zweb
