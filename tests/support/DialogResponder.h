#pragma once
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

class QWidget;

// Answers the program's dialogs in tests. It installs itself as the dialog backend and the
// modal runner for its lifetime and answers from a script, in order. A dialog that is not
// scripted (or whose text does not match) fails the current test and gets a safe answer
// (mrCancel, false, an empty path), so no test blocks; expectations left over at the end
// fail it too.
class DialogResponder final : public DialogBackend, public ModalRunnerBackend {
public:
    enum class Kind { Message, Input, OpenFile, OpenFiles, SaveFile, Folder, Modal, Font, PrinterSetup, Color };

    // One dialog that was shown.
    struct Record {
        Kind kind = Kind::Message;
        QString text;            // message text, input prompt, dialog caption, or window class
        QString caption;
        TMsgDlgType type = mtCustom;   // messages only
        MessageSource source = MessageSource::MessageDlg;
        TMsgDlgButtons buttons;  // messages only
        QString filter;          // file dialogs only
        QString folder;          // file and folder dialogs only
        QString value;           // input boxes only: the value they offered
    };

    DialogResponder();
    // The process-wide guard of installDialogGuard() never checks leftovers.
    explicit DialogResponder(bool checkLeftovers);
    ~DialogResponder() override;
    DialogResponder(const DialogResponder&) = delete;
    DialogResponder& operator=(const DialogResponder&) = delete;

    // The next dialog is a message whose text contains `textContains` (empty: any text).
    DialogResponder& expectMessage(const QString& textContains, int answer = mrOk);
    // The next dialog is an input box; ok = false cancels it.
    DialogResponder& expectInput(const QString& value, bool ok = true,
                                 const QString& promptContains = {});
    // File and folder pickers; an empty path cancels.
    DialogResponder& expectOpenFile(const QString& path);
    DialogResponder& expectOpenFiles(const QStringList& paths);
    DialogResponder& expectSaveFile(const QString& path);
    DialogResponder& expectFolder(const QString& path);
    // The next modal window is run by `script`: it gets the shown window, may drive its
    // controls, and returns the modal result to end with (0: the result the window set).
    DialogResponder& expectModal(std::function<int(QWidget*)> script);
    DialogResponder& expectModal(int result);
    // The font dialog answers with `font` (and `color` when valid); ok = false cancels it.
    DialogResponder& expectFont(const QFont& font, bool ok = true, const QColor& color = {});
    // The printer set-up dialog; ok = false cancels it.
    DialogResponder& expectPrinterSetup(bool ok = true);
    // The colour dialog answers with `color`; ok = false cancels it.
    DialogResponder& expectColor(const QColor& color, bool ok = true);

    // Messages with no matching expectation get `answer` instead of failing the test.
    void allowAnyMessage(int answer = mrOk);
    // Every other dialog with no matching expectation is taken as a user who closes it: input
    // boxes, pickers and the font, printer and colour dialogs are cancelled, and a modal window
    // is shown and handed to `modal`, which returns the result to end with.
    void allowAnyDialog(std::function<int(QWidget*)> modal);
    // Each dialog answered takes the activation from the window that was active, as a dialog's
    // own window does, and gives it back once the event loop runs again, as a desktop's window
    // manager does; the offscreen platform does neither by itself.
    void desktopActivation(bool on = true) { desktop_ = on; }

    const QList<Record>& messages() const { return records_; }
    QStringList messageTexts() const;   // texts of the message dialogs only
    qsizetype pending() const { return qsizetype(expected_.size()); }
    // Fails for every expectation not used yet and forgets them.
    void verify();

    // DialogBackend
    int message(const MessageRequest& request) override;
    bool input(const QString& caption, const QString& prompt, QString& value) override;
    QString openFile(const FileRequest& request) override;
    QStringList openFiles(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    QString selectFolder(const QString& caption, const QString& folder) override;
    // ModalRunnerBackend
    int runModal(QWidget* window) override;
    bool chooseFont(QFont& font, QColor& color) override;
    bool printerSetup(QPrinter* printer) override;
    bool chooseColor(QColor& color) override;

    static QString kindName(Kind kind);

private:
    struct Expectation {
        Kind kind = Kind::Message;
        QString match;           // text the message / prompt must contain
        int answer = mrOk;
        bool ok = true;
        QStringList paths;       // answer of file dialogs and input value
        std::function<int(QWidget*)> script;
        QFont font;
        QColor color;
    };

    // The head expectation when it is of `kind` and matches `text`; otherwise a failure is
    // recorded (unless `tolerated`) and nothing is returned.
    static Expectation expectation(Kind kind, const QString& match = {});
    std::optional<Expectation> take(Kind kind, const QString& text, bool tolerated = false);
    QString describe(const Expectation& e) const;

    std::deque<Expectation> expected_;
    QList<Record> records_;
    std::optional<int> anyMessageAnswer_;
    std::function<int(QWidget*)> anyModal_;
    DialogBackend* previousDialogs_ = nullptr;
    ModalRunnerBackend* previousRunner_ = nullptr;
    bool checkLeftovers_ = true;
    bool desktop_ = false;
};

// Installs, for the rest of the process, a responder with an empty script under every test:
// a dialog raised where no test installed its own responder fails that test instead of
// blocking it. Idempotent; meant for the tests' main().
void installDialogGuard();
