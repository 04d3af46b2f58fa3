#pragma once
#include "ModalResults.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QColor;
class QFont;
class QPrinter;

// Message boxes, input boxes and file pickers with the VCL's names. Every call goes through
// the installed DialogBackend: the default one shows Qt dialogs, tests install a scripted one.

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll,
                  mbYesToAll, mbHelp };

// A set of buttons; order and repeats don't matter (the calls normalise it).
using TMsgDlgButtons = QList<TMsgDlgBtn>;

inline const TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbYesAllNoAllCancel{mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel};
inline const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
inline const TMsgDlgButtons mbAbortIgnore{mbAbort, mbIgnore};

// Application.MessageBox flags and results (the Windows values).
inline constexpr int MB_OK = 0x0;
inline constexpr int MB_OKCANCEL = 0x1;
inline constexpr int MB_ABORTRETRYIGNORE = 0x2;
inline constexpr int MB_YESNOCANCEL = 0x3;
inline constexpr int MB_YESNO = 0x4;
inline constexpr int MB_RETRYCANCEL = 0x5;
inline constexpr int MB_CANCELTRYCONTINUE = 0x6;
inline constexpr int MB_ICONHAND = 0x10;
inline constexpr int MB_ICONERROR = 0x10;
inline constexpr int MB_ICONSTOP = 0x10;
inline constexpr int MB_ICONQUESTION = 0x20;
inline constexpr int MB_ICONEXCLAMATION = 0x30;
inline constexpr int MB_ICONWARNING = 0x30;
inline constexpr int MB_ICONASTERISK = 0x40;
inline constexpr int MB_ICONINFORMATION = 0x40;
inline constexpr int MB_DEFBUTTON1 = 0x0;
inline constexpr int MB_DEFBUTTON2 = 0x100;
inline constexpr int MB_DEFBUTTON3 = 0x200;
inline constexpr int MB_DEFBUTTON4 = 0x300;
inline constexpr int MB_APPLMODAL = 0x0;
inline constexpr int MB_SYSTEMMODAL = 0x1000;
inline constexpr int MB_TASKMODAL = 0x2000;
inline constexpr int MB_HELP = 0x4000;
inline constexpr int MB_SETFOREGROUND = 0x10000;
inline constexpr int MB_TOPMOST = 0x40000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDCLOSE = 8;
inline constexpr int IDHELP = 9;
inline constexpr int IDTRYAGAIN = 10;
inline constexpr int IDCONTINUE = 11;

// Which call raised a message; tests sometimes care.
enum class MessageSource { ShowMessage, MessageDlg, MessageBox };

struct MessageRequest {
    MessageSource source = MessageSource::MessageDlg;
    TMsgDlgType type = mtCustom;
    QString caption;             // empty: the application's name
    QString text;
    TMsgDlgButtons buttons;      // sorted, unique, never empty
    TMsgDlgBtn defaultButton = mbOK;
    TMsgDlgBtn cancelButton = mbOK;   // the answer to Escape or the close box
    int helpContext = 0;
};

struct FileRequest {
    QString caption;
    QString folder;
    QString filter;              // as the caller wrote it: "Text (*.txt)|*.txt|All|*.*"
    QString defaultName;         // save only
};

class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    // Returns the modal result of the pressed button (mrYes, mrOk...).
    virtual int message(const MessageRequest& request) = 0;
    // On true `value` holds the text entered; on false it must be left as it was.
    virtual bool input(const QString& caption, const QString& prompt, QString& value) = 0;
    // File and folder pickers return an empty result when cancelled.
    virtual QString openFile(const FileRequest& request) = 0;
    virtual QStringList openFiles(const FileRequest& request) = 0;
    virtual QString saveFile(const FileRequest& request) = 0;
    virtual QString selectFolder(const QString& caption, const QString& folder) = 0;
    // Font dialog: on true `font` and `color` hold the choice; on false they are left alone.
    virtual bool chooseFont(QFont& font, QColor& color) { return false; }
    // Printer set-up dialog on `printer`; false when cancelled.
    virtual bool printerSetup(QPrinter* printer) { return false; }
    // Colour dialog: on true `color` holds the choice; on false it is left alone.
    virtual bool chooseColor(QColor& color) { return false; }
};

// Installs a backend (nullptr: the default Qt one) and returns the one it replaces.
DialogBackend* setDialogBackend(DialogBackend* backend);
DialogBackend* dialogBackend();
DialogBackend* defaultDialogBackend();

// Called when the Help button of a message box is pressed (the box stays open).
void setDialogHelpHandler(std::function<void(int helpContext)> handler);

void ShowMessage(const QString& msg);
int MessageDlg(const QString& msg, TMsgDlgType type, const TMsgDlgButtons& buttons, int helpCtx = 0);
// Application.MessageBox: MB_* flags in, ID* result out.
int MessageBox(const QString& text, const QString& caption, int flags = MB_OK);

bool InputQuery(const QString& caption, const QString& prompt, QString& value);
// Returns `defaultValue` when cancelled.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);

QString OpenFileDialog(const QString& caption, const QString& folder, const QString& filter);
QStringList OpenFilesDialog(const QString& caption, const QString& folder, const QString& filter);
QString SaveFileDialog(const QString& caption, const QString& folder, const QString& filter,
                       const QString& defaultName = {});
QString SelectFolderDialog(const QString& caption, const QString& folder);
// The font dialog (TFontDialog) and the printer set-up dialog (TPrinterSetupDialog).
bool FontDialog(QFont& font, QColor& color);
bool PrinterSetupDialog(QPrinter* printer);
// The colour dialog (TColorDialog) on a colour in the VCL's encoding (red + 256 x green +
// 65536 x blue, or a negative system colour); on confirmation `colour` gets the RGB choice.
bool ChooseColor(int& colour);
// The font dialog for a font's name and size only; the other properties are not offered.
bool ChooseFont(QString& name, int& size);

namespace zui {
// A colour in the VCL's encoding as a QColor; system colours (clWindow, clBtnFace...) are
// taken from the application's palette.
QColor colorFromVcl(int colour);
// VCL filter to Qt filter: "Texty|*.txt;*.log|Vše|*.*" -> "Texty (*.txt *.log);;Vše (*)".
// A filter without "|" is taken as a Qt filter already.
QString qtFileFilter(const QString& vclFilter);
// The modal result a button gives.
int modalResultOf(TMsgDlgBtn button);
// Czech caption of a button.
QString buttonCaption(TMsgDlgBtn button);
}  // namespace zui
