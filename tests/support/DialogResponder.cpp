/*
 * Each expectXxx call appends an Expectation to a queue, and each backend method does the reverse:
 * it logs a Record, asks take() for the head of the queue and turns what comes back into the
 * dialog's answer. Nothing waits for a user, so a call returns as soon as its scripted answer is
 * found or refused. For modal windows the real window is shown and a script acts on it, while the
 * other kinds exist only as a logged request. When desktop activation is on, a throwaway dialog
 * stands in for those so that focus changes as on a real desktop. Responders stack: each one keeps
 * the backends it replaced and reinstates them when it ends.
 */
#include "DialogResponder.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The window that opened a dialog gets the activation back once the event loop runs again,
// unless another modal window has come up meanwhile.
void activateLater(QWidget* opener)
{
    if (!opener)
        return;
    QPointer<QWidget> o(opener);
    // The opener is also the timer's context object, so the call is dropped if the opener is
    // destroyed first.
    QTimer::singleShot(0, opener, [o] {
        // The opener may itself be the active modal window, as when a modal form raised the
        // dialog; it then still gets the activation.
        QWidget* modal = QApplication::activeModalWidget();
        if (o && o->isVisible() && (!modal || modal == o))
            o->activateWindow();
    });
}

// While it lives, a window of its own stands for the dialog and holds the activation.
class DesktopDialog {
public:
    explicit DesktopDialog(bool on)
    {
        // When off, box_ stays null, and that is also how the destructor knows there is nothing to
        // undo.
        if (!on)
            return;
        QCoreApplication::processEvents();   // an earlier dialog's opener is active again
        // Read only after the events above have run; earlier, the activation queued by a previous
        // dialog would still be outstanding and the wrong window could be taken for the opener.
        opener_ = QApplication::activeWindow();
        box_ = std::make_unique<QDialog>(opener_.data());
        box_->setWindowModality(Qt::ApplicationModal);
        box_->show();
        box_->activateWindow();
        // Lets the activation change reach the windows before the dialog is answered.
        QCoreApplication::processEvents();
    }
    ~DesktopDialog()
    {
        if (!box_)
            return;
        // The box goes before the activation is queued, so it is no longer the active modal window
        // when the timer looks for one.
        box_->hide();
        box_.reset();
        activateLater(opener_);
    }
    DesktopDialog(const DesktopDialog&) = delete;
    DesktopDialog& operator=(const DesktopDialog&) = delete;

private:
    QPointer<QWidget> opener_;
    std::unique_ptr<QDialog> box_;
};

// Fills the fields common to every kind; callers add the rest, and what they leave alone keeps the
// defaults of Record.
DialogResponder::Record record(DialogResponder::Kind kind, const QString& text, const QString& caption)
{
    DialogResponder::Record r;
    r.kind = kind;
    r.text = text;
    r.caption = caption;
    return r;
}

}  // namespace

// Base for every expectXxx method. An empty match fits any text, because a QString contains the
// empty string; the pickers rely on this and accept any caption.
DialogResponder::Expectation DialogResponder::expectation(Kind kind, const QString& match)
{
    Expectation e;
    e.kind = kind;
    e.match = match;
    return e;
}

DialogResponder::DialogResponder() : DialogResponder(true)
{
}

// The new responder takes over both backends while its members are initialised and stores the
// values the setters return. Responders alive at the same time must therefore end in reverse order
// of creation, or a backend that is already gone would be reinstalled.
DialogResponder::DialogResponder(bool checkLeftovers)
    : previousDialogs_(setDialogBackend(this)),
      previousRunner_(setModalRunnerBackend(this)),
      checkLeftovers_(checkLeftovers)
{
}

DialogResponder::~DialogResponder()
{
    // Expectations left in the queue become test failures here, unless the responder was created
    // without the check.
    if (checkLeftovers_)
        verify();
    setDialogBackend(previousDialogs_);
    setModalRunnerBackend(previousRunner_);
}

QString DialogResponder::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Message: return QStringLiteral("message");
    case Kind::Input: return QStringLiteral("input box");
    case Kind::OpenFile: return QStringLiteral("open-file dialog");
    case Kind::OpenFiles: return QStringLiteral("open-files dialog");
    case Kind::SaveFile: return QStringLiteral("save-file dialog");
    case Kind::Folder: return QStringLiteral("folder dialog");
    case Kind::Modal: return QStringLiteral("modal window");
    case Kind::Font: return QStringLiteral("font dialog");
    case Kind::PrinterSetup: return QStringLiteral("printer set-up dialog");
    case Kind::Color: return QStringLiteral("colour dialog");
    }
    return {};
}

QString DialogResponder::describe(const Expectation& e) const
{
    QString s = kindName(e.kind);
    if (!e.match.isEmpty())
        s += QStringLiteral(" containing \"%1\"").arg(e.match);
    return s;
}

// The answer is checked only when the message appears, since the buttons it offers are not known
// before.
DialogResponder& DialogResponder::expectMessage(const QString& textContains, int answer)
{
    Expectation e = expectation(Kind::Message, textContains);
    e.answer = answer;
    expected_.push_back(std::move(e));
    return *this;
}

DialogResponder& DialogResponder::expectInput(const QString& value, bool ok,
                                              const QString& promptContains)
{
    Expectation e = expectation(Kind::Input, promptContains);
    e.ok = ok;
    // An input box has no field of its own for the value; it travels as the first entry of paths,
    // where input() reads it.
    e.paths = {value};
    expected_.push_back(std::move(e));
    return *this;
}

DialogResponder& DialogResponder::expectOpenFile(const QString& path)
{
    Expectation e = expectation(Kind::OpenFile);
    e.paths = {path};
    expected_.push_back(std::move(e));
    return *this;
}

DialogResponder& DialogResponder::expectOpenFiles(const QStringList& paths)
{
    Expectation e = expectation(Kind::OpenFiles);
    e.paths = paths;
    expected_.push_back(std::move(e));
    return *this;
}

DialogResponder& DialogResponder::expectSaveFile(const QString& path)
{
    Expectation e = expectation(Kind::SaveFile);
    e.paths = {path};
    expected_.push_back(std::move(e));
    return *this;
}

DialogResponder& DialogResponder::expectFolder(const QString& path)
{
    Expectation e = expectation(Kind::Folder);
    e.paths = {path};
    expected_.push_back(std::move(e));
    return *this;
}

// The match stays empty, so the script runs for whichever modal window comes next; a script that
// cares must check the window it is given.
DialogResponder& DialogResponder::expectModal(std::function<int(QWidget*)> script)
{
    Expectation e = expectation(Kind::Modal);
    e.script = std::move(script);
    expected_.push_back(std::move(e));
    return *this;
}

DialogResponder& DialogResponder::expectModal(int result)
{
    // The fixed result is wrapped in a script that ignores its window, so runModal() has one path
    // for both overloads.
    return expectModal([result](QWidget*) { return result; });
}

DialogResponder& DialogResponder::expectFont(const QFont& font, bool ok, const QColor& color)
{
    Expectation e = expectation(Kind::Font);
    e.ok = ok;
    e.font = font;
    e.color = color;
    expected_.push_back(std::move(e));
    return *this;
}

DialogResponder& DialogResponder::expectPrinterSetup(bool ok)
{
    Expectation e = expectation(Kind::PrinterSetup);
    e.ok = ok;
    expected_.push_back(std::move(e));
    return *this;
}

void DialogResponder::allowAnyMessage(int answer)
{
    anyMessageAnswer_ = answer;
}

// The stored function doubles as the switch: while it is non-empty, take() tolerates unmatched
// dialogs of every kind except messages. Passing an empty function turns the tolerance off again.
void DialogResponder::allowAnyDialog(std::function<int(QWidget*)> modal)
{
    anyModal_ = std::move(modal);
}

QStringList DialogResponder::messageTexts() const
{
    QStringList texts;
    for (const Record& r : records_)
        if (r.kind == Kind::Message)
            texts.append(r.text);
    return texts;
}

void DialogResponder::verify()
{
    for (const Expectation& e : expected_)
        ADD_FAILURE() << "Expected " << describe(e).toStdString() << " was never shown";
    // Cleared so that an explicit verify() followed by the destructor does not report the same
    // expectation twice.
    expected_.clear();
}

// Only the head of the queue is compared, never a later entry, which is what enforces the order. A
// dialog that does not fit leaves the queue as it was: with a message and then an input box
// scripted, an input box shown first fails the test, and both entries still wait. The text
// comparison is case-sensitive.
std::optional<DialogResponder::Expectation> DialogResponder::take(Kind kind, const QString& text,
                                                                  bool tolerated)
{
    if (!expected_.empty()) {
        const Expectation& head = expected_.front();
        if (head.kind == kind && text.contains(head.match)) {
            // Moved out before the pop, which ends the life of the element that head refers to.
            Expectation e = std::move(expected_.front());
            expected_.pop_front();
            return e;
        }
    }
    // Two separate tolerances apply: messages depend on the caller's flag, all other kinds on
    // anyModal_. Either one only silences the failure; the caller still gets nothing and must
    // choose its own fallback.
    if (!tolerated && !(kind != Kind::Message && anyModal_)) {
        const QString next = expected_.empty() ? QStringLiteral("nothing")
                                               : describe(expected_.front());
        ADD_FAILURE() << "Unexpected " << kindName(kind).toStdString() << ": \""
                      << text.toStdString() << "\" (expected " << next.toStdString() << ")";
    }
    return std::nullopt;
}

int DialogResponder::message(const MessageRequest& request)
{
    const DesktopDialog box(desktop_);
    Record r = record(Kind::Message, request.text, request.caption);
    r.type = request.type;
    r.source = request.source;
    r.buttons = request.buttons;
    // Logged before the script is consulted, so messageTexts() also lists messages that nobody
    // expected.
    records_.append(r);

    if (auto e = take(Kind::Message, request.text, anyMessageAnswer_.has_value())) {
        // A scripted answer has to match one of the offered buttons, so a test cannot pick a
        // choice the user would not have. mrNone is exempt because no button is looked for. A
        // mismatch fails the test, but the answer is still returned and the run goes on.
        if (e->answer != mrNone) {
            bool offered = false;
            for (TMsgDlgBtn b : request.buttons)
                offered = offered || zui::modalResultOf(b) == e->answer;
            EXPECT_TRUE(offered) << "Scripted answer " << e->answer
                                 << " is not a button of the message \""
                                 << request.text.toStdString() << "\"";
        }
        return e->answer;
    }
    // Reached when no expectation fitted: the blanket answer if one was set, otherwise mrCancel.
    return anyMessageAnswer_.value_or(mrCancel);
}

bool DialogResponder::input(const QString& caption, const QString& prompt, QString& value)
{
    const DesktopDialog box(desktop_);
    Record r = record(Kind::Input, prompt, caption);
    // The offered value is saved first, as a successful answer overwrites it below.
    r.value = value;
    records_.append(r);
    auto e = take(Kind::Input, prompt);
    // A cancelled or unscripted box leaves the caller's value untouched.
    if (!e || !e->ok)
        return false;
    value = e->paths.value(0);
    return true;
}

QString DialogResponder::openFile(const FileRequest& request)
{
    const DesktopDialog box(desktop_);
    Record r = record(Kind::OpenFile, request.caption, request.caption);
    r.filter = request.filter;
    r.folder = request.folder;
    records_.append(r);
    auto e = take(Kind::OpenFile, request.caption);
    // value(0) yields an empty string for an empty list, so a missing path reads as a cancelled
    // dialog.
    return e ? e->paths.value(0) : QString();
}

QStringList DialogResponder::openFiles(const FileRequest& request)
{
    const DesktopDialog box(desktop_);
    Record r = record(Kind::OpenFiles, request.caption, request.caption);
    r.filter = request.filter;
    r.folder = request.folder;
    records_.append(r);
    auto e = take(Kind::OpenFiles, request.caption);
    if (!e)
        return {};
    QStringList paths = e->paths;
    // Drops empty entries, so scripting a single empty path gives an empty list, the same result
    // as cancelling.
    paths.removeAll(QString());
    return paths;
}

QString DialogResponder::saveFile(const FileRequest& request)
{
    const DesktopDialog box(desktop_);
    Record r = record(Kind::SaveFile, request.caption, request.caption);
    r.filter = request.filter;
    r.folder = request.folder;
    records_.append(r);
    auto e = take(Kind::SaveFile, request.caption);
    return e ? e->paths.value(0) : QString();
}

QString DialogResponder::selectFolder(const QString& caption, const QString& folder)
{
    const DesktopDialog box(desktop_);
    Record r = record(Kind::Folder, caption, caption);
    r.folder = folder;
    records_.append(r);
    auto e = take(Kind::Folder, caption);
    return e ? e->paths.value(0) : QString();
}

namespace {

// Gives a window its own modality back once it is hidden.
class ModalityRestorer : public QObject {
public:
    // Parented to the window it watches, so it goes with the window if that is destroyed without
    // being hidden first.
    ModalityRestorer(Qt::WindowModality modality, QObject* parent) : QObject(parent), modality_(modality) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) {
            static_cast<QWidget*>(o)->setWindowModality(modality_);
            // Works once only. Deletion is deferred because the object is still running its own
            // event filter.
            o->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    Qt::WindowModality modality_;
};

}  // namespace

// Modal windows are matched by class name, with the title logged as the caption. No DesktopDialog
// is needed, since the real window takes the activation when shown. The call does not hide the
// window afterwards; that is left to the script or the caller.
int DialogResponder::runModal(QWidget* window)
{
    const QString name = zui::windowClassName(window);
    records_.append(record(Kind::Modal, name, window->windowTitle()));
    auto e = take(Kind::Modal, name);
    if (!e && !anyModal_)
        return mrCancel;   // never shown; the caller ends the run

    // Shown like a modal window, but nobody waits: the script plays the user.
    QPointer<QWidget> opener = desktop_ ? QApplication::activeWindow() : nullptr;
    // The script may close and delete the window, so it is touched afterwards only through this
    // pointer.
    QPointer<QWidget> guard(window);
    const Qt::WindowModality modality = window->windowModality();
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    // A matched expectation's script wins over the blanket one. If the chosen script is empty, the
    // result is mrNone.
    const std::function<int(QWidget*)>& script = e ? e->script : anyModal_;
    const int result = script ? script(window) : mrNone;
    // Qt keeps a window in its list of modal windows until the window is hidden while still
    // modal; a window made non-modal while shown stayed in that list after being freed.
    if (guard && guard->isVisible())
        guard->installEventFilter(new ModalityRestorer(modality, guard.data()));
    else if (guard)
        guard->setWindowModality(modality);
    // The opener is null while desktop activation is off, which makes this a no-op.
    activateLater(opener);
    return result;
}

bool DialogResponder::chooseFont(QFont& font, QColor& color)
{
    const DesktopDialog box(desktop_);
    records_.append(record(Kind::Font, font.family(), {}));
    auto e = take(Kind::Font, font.family());
    if (!e || !e->ok)
        return false;
    font = e->font;
    // An expectation without a valid colour changes the font only and leaves the caller's colour
    // as it was.
    if (e->color.isValid())
        color = e->color;
    return true;
}

bool DialogResponder::printerSetup(QPrinter*)
{
    const DesktopDialog box(desktop_);
    records_.append(record(Kind::PrinterSetup, {}, {}));
    auto e = take(Kind::PrinterSetup, {});
    return e && e->ok;
}

DialogResponder& DialogResponder::expectColor(const QColor& color, bool ok)
{
    Expectation e = expectation(Kind::Color);
    e.color = color;
    e.ok = ok;
    expected_.push_back(e);
    return *this;
}

bool DialogResponder::chooseColor(QColor& color)
{
    const DesktopDialog box(desktop_);
    // The log holds the colour the dialog started with, as text such as "#ff0000"; the chosen one
    // is not recorded.
    records_.append(record(Kind::Color, color.name(), {}));
    auto e = take(Kind::Color, {});
    if (!e || !e->ok)
        return false;
    color = e->color;
    return true;
}

void installDialogGuard()
{
    // Never destroyed: it must outlive every test and must not report after them.
    static DialogResponder* guard = new DialogResponder(false);
    (void)guard;
}
