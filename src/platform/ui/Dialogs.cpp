/*
 * Puts VCL-style dialog calls (messages, text input, files, folders, fonts, colours, printer
 * set-up) on top of Qt. The free functions turn their arguments into a request or local copies and
 * hand them to the backend that dialogBackend() returns; its answer is then translated back into
 * mr* or ID* values or written to the caller's variables. Message requests get their buttons,
 * default and Escape answer worked out before the backend sees them, so a replacement backend
 * receives the same decisions as the Qt one. The installed backend and the help handler are
 * process-wide state. The zui functions at the end convert colours, file filters and buttons
 * between the two worlds.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>

namespace {

QWidget* dialogParent()
{
    // A dialog opened from within a modal one must belong to that one, so the modal widget is
    // asked for before the active window. When the application has no active window the result is
    // null and the dialog opens without a parent.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// A wait cursor set for a long operation must not hide the arrow over a question.
class ArrowCursorWhileAsking {
public:
    ArrowCursorWhileAsking()
        : pushed_(QGuiApplication::overrideCursor() != nullptr)
    {
        // Qt keeps override cursors as a stack: the arrow goes on top of the wait cursor, and
        // popping it brings the wait cursor back. Without an override nothing is pushed, so
        // widgets keep their own cursors.
        if (pushed_)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowCursorWhileAsking()
    {
        // Pops only what the constructor pushed. Testing the current override cursor here instead
        // could remove one that was set while the dialog was open.
        if (pushed_)
            QGuiApplication::restoreOverrideCursor();
    }
private:
    bool pushed_;
};

QString plainLines(QString text)
{
    // The pairs must go first: with the lone "\r" replaced before them, "a\r\nb" would become
    // "a\n\nb" and show an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// An explicit caption wins, then the one for the message type; mtCustom leaves the switch and gets
// the application's display name.
QString captionFor(const MessageRequest& request)
{
    if (!request.caption.isEmpty())
        return request.caption;
    switch (request.type) {
    case mtWarning: return QStringLiteral("Varování");
    case mtError: return QStringLiteral("Chyba");
    case mtInformation: return QStringLiteral("Informace");
    case mtConfirmation: return QStringLiteral("Potvrzení");
    case mtCustom: break;
    }
    return QApplication::applicationDisplayName();
}

QMessageBox::Icon iconFor(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

// The role tells Qt where the platform's button layout puts the button, so the order on screen
// need not be the order of the request. The result doesn't depend on the role: message()
// recognises the pressed button by its pointer.
QMessageBox::ButtonRole roleFor(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes: case mbAll: case mbYesToAll: return QMessageBox::YesRole;
    case mbNo: case mbNoToAll: return QMessageBox::NoRole;
    case mbOK: case mbRetry: case mbIgnore: return QMessageBox::AcceptRole;
    case mbCancel: case mbAbort: return QMessageBox::RejectRole;
    case mbHelp: return QMessageBox::HelpRole;
    }
    return QMessageBox::ActionRole;
}

// Holds the one help handler. Being a local static, it is constructed on first use, whatever the
// order in which other files' statics are initialised. It starts empty, and message() tests for
// that before calling it.
std::function<void(int)>& helpHandler()
{
    static std::function<void(int)> handler;
    return handler;
}

class QtDialogBackend final : public DialogBackend {
public:
    int message(const MessageRequest& request) override
    {
        ArrowCursorWhileAsking arrow;
        QMessageBox box(dialogParent());
        box.setWindowTitle(captionFor(request));
        box.setTextFormat(Qt::PlainText);   // texts may hold "<" and must show as written
        box.setText(plainLines(request.text));
        box.setIcon(iconFor(request.type));

        // Pairs each Qt button with its request value, because clickedButton() gives back only a
        // pointer.
        QList<QPair<QAbstractButton*, TMsgDlgBtn>> buttons;
        QAbstractButton* help = nullptr;
        for (TMsgDlgBtn b : request.buttons) {
            QPushButton* pb = box.addButton(zui::buttonCaption(b), roleFor(b));
            buttons.append({pb, b});
            if (b == mbHelp)
                help = pb;
            if (b == request.defaultButton)
                box.setDefaultButton(pb);
            if (b == request.cancelButton)
                box.setEscapeButton(pb);
        }
        // Each turn shows the box once. Help starts another turn with the same box; any other
        // outcome returns.
        for (;;) {
            box.exec();
            QAbstractButton* clicked = box.clickedButton();
            // The null test matters: without a Help button `help` is null too, so a box closed
            // with no clicked button would compare equal and be shown again endlessly.
            if (clicked && clicked == help) {
                if (helpHandler())
                    helpHandler()(request.helpContext);
                continue;
            }
            for (const auto& [pb, b] : buttons)
                if (pb == clicked)
                    return zui::modalResultOf(b);
            // Reached when no button of the request was clicked; it counts as a cancel.
            return mrCancel;
        }
    }

    bool input(const QString& caption, const QString& prompt, QString& value) override
    {
        ArrowCursorWhileAsking arrow;
        QInputDialog dialog(dialogParent());
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextValue(value);
        dialog.setOkButtonText(zui::buttonCaption(mbOK));
        dialog.setCancelButtonText(zui::buttonCaption(mbCancel));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        value = dialog.textValue();
        return true;
    }

    QString openFile(const FileRequest& r) override
    {
        ArrowCursorWhileAsking arrow;
        return QFileDialog::getOpenFileName(dialogParent(), r.caption, r.folder,
                                            zui::qtFileFilter(r.filter));
    }

    QStringList openFiles(const FileRequest& r) override
    {
        ArrowCursorWhileAsking arrow;
        return QFileDialog::getOpenFileNames(dialogParent(), r.caption, r.folder,
                                             zui::qtFileFilter(r.filter));
    }

    QString saveFile(const FileRequest& r) override
    {
        ArrowCursorWhileAsking arrow;
        QString start = r.folder;
        // The picker takes folder and suggested name as one start path: "docs" and "a.txt" give
        // "docs/a.txt". With no folder the name stands alone, and with no name the folder is
        // passed as it is.
        if (!r.defaultName.isEmpty())
            start = start.isEmpty() ? r.defaultName : QDir(start).filePath(r.defaultName);
        return QFileDialog::getSaveFileName(dialogParent(), r.caption, start,
                                            zui::qtFileFilter(r.filter));
    }

    QString selectFolder(const QString& caption, const QString& folder) override
    {
        ArrowCursorWhileAsking arrow;
        return QFileDialog::getExistingDirectory(dialogParent(), caption, folder);
    }

    bool chooseFont(QFont& font, QColor& color) override
    {
        ArrowCursorWhileAsking arrow;
        bool ok = false;
        // getFont() returns a font on cancelling too, so only `ok` tells whether the user made a
        // choice.
        const QFont chosen = QFontDialog::getFont(&ok, font, dialogParent());
        if (ok)
            font = chosen;
        return ok;
    }

    bool chooseColor(QColor& color) override
    {
        ArrowCursorWhileAsking arrow;
        // Cancelling is reported as an invalid colour, which must not reach the caller's variable.
        const QColor chosen = QColorDialog::getColor(color, dialogParent());
        if (!chosen.isValid())
            return false;
        color = chosen;
        return true;
    }

    // The choices are stored in the caller's printer by the dialog; nothing is printed here. A
    // null printer gives false without showing a dialog.
    bool printerSetup(QPrinter* printer) override
    {
        if (!printer)
            return false;
        ArrowCursorWhileAsking arrow;
        QPrintDialog dialog(printer, dialogParent());
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        return dialog.exec() == QDialog::Accepted;
    }
};

// Null means that no backend is installed; dialogBackend() then falls back to the default one.
DialogBackend*& currentBackend()
{
    static DialogBackend* backend = nullptr;
    return backend;
}

// Sorting brings the buttons into enum order and puts repeats side by side, which std::unique
// needs to drop them: {mbNo, mbYes, mbNo} becomes {mbYes, mbNo}. An empty set becomes {mbOK}, so
// the callers of first() further on have a button to take.
TMsgDlgButtons normalised(TMsgDlgButtons buttons)
{
    std::sort(buttons.begin(), buttons.end());
    buttons.erase(std::unique(buttons.begin(), buttons.end()), buttons.end());
    if (buttons.isEmpty())
        buttons.append(mbOK);
    return buttons;
}

// Escape (and the close box) answers with the most cautious button offered.
TMsgDlgBtn escapeButton(const TMsgDlgButtons& b)
{
    // The order of the candidates is the rule: mbYesNoCancel gives mbCancel, mbYesNo gives mbNo,
    // mbAbortRetryIgnore gives mbAbort. A set with none of the four falls back to its first
    // button, so the list must not be empty.
    for (TMsgDlgBtn candidate : {mbCancel, mbNo, mbOK, mbAbort})
        if (b.contains(candidate))
            return candidate;
    return b.first();
}

// The VCL's choice of the default and the Escape button of a message dialog.
void vclDefaults(MessageRequest& request)
{
    // Needs the normalised list, as first() requires a non-empty one and depends on its order. For
    // {mbAbort, mbRetry, mbIgnore} the default is mbRetry and the Escape answer mbAbort; for
    // {mbAbort, mbIgnore} both are mbAbort.
    const TMsgDlgButtons& b = request.buttons;
    if (b.contains(mbOK))
        request.defaultButton = mbOK;
    else if (b.contains(mbYes))
        request.defaultButton = mbYes;
    else
        request.defaultButton = b.contains(mbRetry) ? mbRetry : b.first();

    request.cancelButton = escapeButton(b);
}

}  // namespace

// The backend is a static object created on first use; callers must not delete it.
DialogBackend* defaultDialogBackend()
{
    static QtDialogBackend backend;
    return &backend;
}

DialogBackend* dialogBackend()
{
    DialogBackend* b = currentBackend();
    return b ? b : defaultDialogBackend();
}

DialogBackend* setDialogBackend(DialogBackend* backend)
{
    // Asks dialogBackend() and not the raw pointer, so the result is never null: if none was
    // installed it is the default backend. Handing the result back later restores the earlier
    // behaviour. The pointer is only stored, so the installed object must outlive its use and
    // stays the caller's to delete.
    DialogBackend* previous = dialogBackend();
    currentBackend() = backend;
    return previous;
}

void setDialogHelpHandler(std::function<void(int)> handler)
{
    helpHandler() = std::move(handler);
}

void ShowMessage(const QString& msg)
{
    MessageRequest request;
    request.source = MessageSource::ShowMessage;
    request.type = mtCustom;
    request.text = msg;
    request.buttons = {mbOK};
    request.defaultButton = request.cancelButton = mbOK;
    dialogBackend()->message(request);
}

int MessageDlg(const QString& msg, TMsgDlgType type, const TMsgDlgButtons& buttons, int helpCtx)
{
    MessageRequest request;
    request.source = MessageSource::MessageDlg;
    request.type = type;
    request.text = msg;
    // Must come before vclDefaults(), which reads the buttons from the request. An empty set
    // arrives there as {mbOK}, making OK both the default and the Escape answer.
    request.buttons = normalised(buttons);
    request.helpContext = helpCtx;
    vclDefaults(request);
    return dialogBackend()->message(request);
}

int MessageBox(const QString& text, const QString& caption, int flags)
{
    MessageRequest request;
    request.source = MessageSource::MessageBox;
    request.text = text;
    request.caption = caption;
    // The flags pack several choices into one number, each in its own hex digit: the buttons in
    // the lowest, the icon in the second, the default's position in the third. MB_YESNO |
    // MB_ICONWARNING | MB_DEFBUTTON2 is 0x134, giving Yes and No, the warning type and position 1,
    // which is No.
    switch (flags & 0xF0) {
    case MB_ICONERROR: request.type = mtError; break;
    case MB_ICONQUESTION: request.type = mtConfirmation; break;
    case MB_ICONWARNING: request.type = mtWarning; break;
    case MB_ICONINFORMATION: request.type = mtInformation; break;
    default: request.type = mtCustom; break;
    }

    // Buttons in the order Windows shows them; the default is picked by position.
    TMsgDlgButtons ordered;
    const int kind = flags & 0xF;
    switch (kind) {
    case MB_OKCANCEL: ordered = {mbOK, mbCancel}; break;
    case MB_ABORTRETRYIGNORE: ordered = {mbAbort, mbRetry, mbIgnore}; break;
    case MB_YESNOCANCEL: ordered = {mbYes, mbNo, mbCancel}; break;
    case MB_YESNO: ordered = {mbYes, mbNo}; break;
    case MB_RETRYCANCEL: ordered = {mbRetry, mbCancel}; break;
    // Cancel / Try again / Continue, shown with the nearest buttons we have.
    case MB_CANCELTRYCONTINUE: ordered = {mbCancel, mbRetry, mbIgnore}; break;
    default: ordered = {mbOK}; break;
    }
    if (flags & MB_HELP)
        ordered.append(mbHelp);
    const int defaultIndex = (flags & 0xF00) >> 8;
    // The position must be looked up before normalising, which can change the order: {mbRetry,
    // mbCancel} sorts to {mbCancel, mbRetry}, and position 0 would then mean Cancel. A position
    // beyond the last button falls back to the first.
    request.defaultButton = ordered.value(defaultIndex, ordered.first());
    request.buttons = normalised(ordered);
    request.cancelButton = escapeButton(ordered);

    const int result = dialogBackend()->message(request);
    // Retry and Ignore stand in for Try again and Continue with this kind only, so their results
    // are translated only here; for the other kinds mrRetry and mrIgnore go through the range test
    // below as IDRETRY and IDIGNORE.
    if (kind == MB_CANCELTRYCONTINUE) {
        if (result == mrRetry)
            return IDTRYAGAIN;
        if (result == mrIgnore)
            return IDCONTINUE;
    }
    // mrOk..mrNo have the values of IDOK..IDNO.
    return result >= mrOk && result <= mrNo ? result : IDCANCEL;
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    // The backend works on a copy, so the caller's text stays untouched on cancel even if a
    // backend changes its argument before returning false.
    QString entered = value;
    if (!dialogBackend()->input(caption, prompt, entered))
        return false;
    value = entered;
    return true;
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    QString value = defaultValue;
    return InputQuery(caption, prompt, value) ? value : defaultValue;
}

QString OpenFileDialog(const QString& caption, const QString& folder, const QString& filter)
{
    return dialogBackend()->openFile({caption, folder, filter, {}});
}

QStringList OpenFilesDialog(const QString& caption, const QString& folder, const QString& filter)
{
    return dialogBackend()->openFiles({caption, folder, filter, {}});
}

QString SaveFileDialog(const QString& caption, const QString& folder, const QString& filter,
                       const QString& defaultName)
{
    return dialogBackend()->saveFile({caption, folder, filter, defaultName});
}

QString SelectFolderDialog(const QString& caption, const QString& folder)
{
    return dialogBackend()->selectFolder(caption, folder);
}

bool FontDialog(QFont& font, QColor& color)
{
    // Copies again, so that font and colour are replaced together on confirmation or not at all.
    QFont f = font;
    QColor c = color;
    if (!dialogBackend()->chooseFont(f, c))
        return false;
    font = f;
    color = c;
    return true;
}

bool PrinterSetupDialog(QPrinter* printer)
{
    return dialogBackend()->printerSetup(printer);
}

bool ChooseColor(int& colour)
{
    QColor c = zui::colorFromVcl(colour);
    if (!dialogBackend()->chooseColor(c) || !c.isValid())
        return false;
    // Packs the channels with red in the lowest byte, the reverse of zui::colorFromVcl(): red 255,
    // green 128, blue 0 gives 255 + 128 x 256 = 33023. A system colour passed in is therefore
    // replaced by a plain RGB value once the user confirms.
    colour = c.red() | (c.green() << 8) | (c.blue() << 16);
    return true;
}

bool ChooseFont(QString& name, int& size)
{
    QFont f(name);
    // A size of zero or less is not a usable point size; the font then keeps its default size as
    // the dialog's starting point.
    if (size > 0)
        f.setPointSize(size);
    QColor c;
    if (!dialogBackend()->chooseFont(f, c))
        return false;
    name = f.family();
    // pointSize() is -1 for a font whose size was set in pixels; the caller's size is then kept.
    if (f.pointSize() > 0)
        size = f.pointSize();
    return true;
}

namespace zui {

QColor colorFromVcl(int colour)
{
    // System colours have the top bit set and so are negative as an int: 0xFF000005 is -16777211,
    // and its low byte 5 selects the window background below. The palette is read on each call, so
    // the result follows a palette change.
    if (colour >= 0)
        return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    // System colours: 0xFF000000 | the Windows colour index.
    const QPalette palette = QGuiApplication::palette();
    switch (colour & 0xFF) {
    case 5: return palette.color(QPalette::Base);          // clWindow
    case 8: return palette.color(QPalette::Text);          // clWindowText
    case 13: return palette.color(QPalette::Highlight);    // clHighlight
    case 14: return palette.color(QPalette::HighlightedText);
    case 18: return palette.color(QPalette::ButtonText);   // clBtnText
    default: return palette.color(QPalette::Button);       // clBtnFace and the rest
    }
}

QString qtFileFilter(const QString& vclFilter)
{
    if (!vclFilter.contains(QLatin1Char('|')))
        return vclFilter;
    const QStringList parts = vclFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Descriptions and patterns alternate, hence the step of two. value() returns an empty string
    // past the end, so a last description without patterns is accepted and matches all files.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString rawPatterns = parts.value(i + 1).trimmed();
        QStringList patterns;
        for (const QString& p : rawPatterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString t = p.trimmed();
            // As a plain wildcard "*.*" asks for a dot in the name, while in a VCL filter it means
            // every file; "*" keeps that meaning.
            if (!t.isEmpty())
                patterns.append(t == QLatin1String("*.*") ? QStringLiteral("*") : t);
        }
        if (patterns.isEmpty())
            patterns.append(QStringLiteral("*"));
        const QString qtPatterns = QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        // "Texty (*.txt)|*.txt" names its patterns already; don't show them twice.
        const QString named = QLatin1Char('(') + rawPatterns + QLatin1Char(')');
        QString entry;
        if (description.isEmpty())
            entry = qtPatterns;
        else if (description.endsWith(named))
            entry = description.left(description.size() - named.size()) + qtPatterns;
        else
            entry = description + QLatin1Char(' ') + qtPatterns;
        filters.append(entry);
    }
    return filters.join(QLatin1String(";;"));
}

int modalResultOf(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    // Help has no result of its own, since pressing it doesn't end the message box.
    case mbHelp: break;
    }
    return mrNone;
}

// The default backend uses these captions for message boxes and for the input dialog, so both show
// the same wording whatever language Qt's own texts are in.
QString buttonCaption(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes: return QStringLiteral("Ano");
    case mbNo: return QStringLiteral("Ne");
    case mbOK: return QStringLiteral("OK");
    case mbCancel: return QStringLiteral("Storno");
    case mbAbort: return QStringLiteral("Přerušit");
    case mbRetry: return QStringLiteral("Opakovat");
    case mbIgnore: return QStringLiteral("Ignorovat");
    case mbAll: return QStringLiteral("Vše");
    case mbNoToAll: return QStringLiteral("Ne všem");
    case mbYesToAll: return QStringLiteral("Ano všem");
    case mbHelp: return QStringLiteral("Nápověda");
    }
    return {};
}

}  // namespace zui
