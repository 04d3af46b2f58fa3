#pragma once
#include "ModalResults.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QAbstractButton;

enum TCloseAction { caNone, caHide, caFree, caMinimize };

// Keeps a window's position and size between runs (an INI section, settings...).
class PlacementStore {
public:
    virtual ~PlacementStore() = default;
    virtual void load(QWidget* window, const QString& name) = 0;
    virtual void save(const QWidget* window, const QString& name) = 0;
};

// Base of every window, with the VCL form's life cycle.
//
// - FormCreate(): the most derived class calls it as the last statement of its constructor,
//   when all its controls exist (a base constructor cannot reach the subclass's override).
//   A window must work when it is created and never shown.
// - FormShow(): on every show (not on restoring from minimized); FormActivate(): whenever
//   the user comes to the window from another of the program's windows (modal ones too).
//   Message boxes, input boxes, pickers and other applications hand the activation back when
//   they close; that is no new activation, as in the VCL. A form docked into another follows
//   the window it sits in.
// - Closing (Close(), the close box, or the end of a modal run) asks FormCloseQuery(canClose)
//   and then FormClose(action) with action = caHide. caNone (or canClose = false) keeps the
//   window open; caFree deletes it later (only for forms made with new); caMinimize
//   minimizes a modeless window.
// - ShowModal() runs the window through the modal runner (ModalRunner.h) and returns its
//   modal result. While modal, setModalResult(non-zero) ends the run, Close() and the close
//   box give mrCancel; a refused close keeps the window up with ModalResult() back at 0.
// - Show() shows the window modeless, as an ordinary top-level window.
// - Escape does nothing unless a cancel button is named (setCancelButton), as in the VCL.
// - A placement store, when set, is loaded at the first show and saved at every close.
// - A window never shows larger than the screen it is on, nor reaching past its edges.
namespace zui {
// The application's help hook: it gets every help request (F1 in a window, the Help button
// of a message box) with its topic number. Returns the hook it replaces.
using HelpHook = std::function<void(int topic)>;
HelpHook setHelpHook(HelpHook hook);
// Passes a request to the hook; false when none is installed.
bool requestHelp(int topic);
}  // namespace zui

class TForm : public QDialog {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    int Tag = 0;
    // The window's help topic: F1 asks the help hook for it (0: the contents).
    int HelpContext = 0;

    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void FormCloseQuery(bool& canClose) {}
    virtual void FormClose(TCloseAction& action) {}

    int ShowModal();
    void Show();
    void Close();
    bool Modal() const { return inModal_; }

    int ModalResult() const { return modalResult_; }
    void setModalResult(int result);

    // The button's click sets the modal result (the VCL button's ModalResult property).
    void setButtonModalResult(QAbstractButton* button, int result);
    // The button Escape clicks (the VCL button's Cancel property).
    void setCancelButton(QAbstractButton* button);

    // The name defaults to the objectName, or the class name when that is empty.
    void setPlacementStore(PlacementStore* store, const QString& name = {});
    PlacementStore* placementStore() const { return placementStore_; }
    QString placementName() const;

public slots:
    // accept()/reject() and Qt's own callers end up here: accepted is mrOk, rejected mrCancel.
    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public:
    // Shrinks the window to its screen's free area (not below its minimum size) and moves it
    // inside; what the placement store or the window itself chose stays when it fits.
    void fitOnScreen();

private:
    bool runCloseHooks(TCloseAction& action);
    void endModal();
    void savePlacement();
    void useWindowType(Qt::WindowType type);

    int modalResult_ = mrNone;
    bool inModal_ = false;
    bool closing_ = false;
    bool freeAfterModal_ = false;
    bool placementLoaded_ = false;
    // The count of the program windows' activations at this window's last one, and whether the
    // activation under way came from another program window.
    quint64 activationsSeen_ = ~quint64(0);
    bool fromAnotherWindow_ = true;
    PlacementStore* placementStore_ = nullptr;
    QString placementName_;
    QPointer<QAbstractButton> cancelButton_;
};
