#include "TForm.h"
#include "ModalRunner.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

namespace zui {
namespace {
HelpHook& helpHook()
{
    static HelpHook hook;
    return hook;
}
}  // namespace

HelpHook setHelpHook(HelpHook hook)
{
    HelpHook previous = std::move(helpHook());
    helpHook() = std::move(hook);
    return previous;
}

bool requestHelp(int topic)
{
    if (!helpHook())
        return false;
    helpHook()(topic);
    return true;
}
}  // namespace zui

TForm::TForm(QWidget* parent) : QDialog(parent)
{
}

TForm::~TForm() = default;

QString TForm::placementName() const
{
    if (!placementName_.isEmpty())
        return placementName_;
    if (!objectName().isEmpty())
        return objectName();
    return zui::windowClassName(this);
}

void TForm::setPlacementStore(PlacementStore* store, const QString& name)
{
    placementStore_ = store;
    placementName_ = name;
}

void TForm::savePlacement()
{
    if (placementStore_)
        placementStore_->save(this, placementName());
}

void TForm::useWindowType(Qt::WindowType type)
{
    // Only a hidden top-level window changes its type; embedded forms stay as they are.
    if (!isWindow() || isVisible() || windowType() == type)
        return;
    Qt::WindowFlags flags = (windowFlags() & ~Qt::WindowType_Mask) | type;
    if (type == Qt::Window)
        flags |= Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
}

bool TForm::runCloseHooks(TCloseAction& action)
{
    closing_ = true;
    bool canClose = true;
    FormCloseQuery(canClose);
    action = canClose ? caHide : caNone;
    if (canClose)
        FormClose(action);
    closing_ = false;
    return action != caNone;
}

int TForm::ShowModal()
{
    if (inModal_) {
        qWarning("TForm::ShowModal: %s is already modal", qPrintable(zui::windowClassName(this)));
        return mrCancel;
    }
    // Qt applies modality when a window is shown, so a visible window is hidden first.
    if (isVisible())
        hide();
    useWindowType(Qt::Dialog);
    modalResult_ = mrNone;
    freeAfterModal_ = false;
    inModal_ = true;

    QPointer<TForm> guard(this);
    const int result = modalRunnerBackend()->runModal(this);
    if (!guard)
        return result != mrNone ? result : mrCancel;

    if (inModal_) {
        // The runner came back with the run still open (a script, or the window was hidden).
        setModalResult(result != mrNone ? result : mrCancel);
        if (inModal_) {
            qWarning("TForm::ShowModal: %s refused to close after its modal run",
                     qPrintable(zui::windowClassName(this)));
            inModal_ = false;
            modalResult_ = result != mrNone ? result : mrCancel;
            QDialog::done(modalResult_);
        }
    }
    const int modalResult = modalResult_;
    if (freeAfterModal_)
        deleteLater();
    return modalResult;
}

void TForm::endModal()
{
    TCloseAction action = caHide;
    if (!runCloseHooks(action)) {
        modalResult_ = mrNone;
        return;
    }
    inModal_ = false;
    freeAfterModal_ = action == caFree;
    savePlacement();
    QDialog::done(modalResult_);   // hides the window and leaves exec()
}

void TForm::setModalResult(int result)
{
    modalResult_ = result;
    if (result != mrNone && inModal_ && !closing_)
        endModal();
}

void TForm::setButtonModalResult(QAbstractButton* button, int result)
{
    connect(button, &QAbstractButton::clicked, this, [this, result] { setModalResult(result); });
}

void TForm::done(int result)
{
    const int modalResult = result == QDialog::Rejected ? mrCancel : result;
    if (inModal_)
        setModalResult(modalResult);
    else if (!closing_)
        Close();
}

namespace {

// Where the opener puts a window right after showing it (beside another window, say) is fitted
// to the screen once the event loop comes back.
void fitOnScreenLater(TForm* w)
{
    QMetaObject::invokeMethod(
        w,
        [w] {
            if (w->isVisible())
                w->fitOnScreen();
        },
        Qt::QueuedConnection);
}

}  // namespace

void TForm::Show()
{
    const bool shown = isVisible();
    useWindowType(Qt::Window);
    show();
    raise();
    activateWindow();
    if (shown)
        fitOnScreenLater(this);   // a window shown anew is fitted by its show event
}

void TForm::Close()
{
    if (inModal_)
        setModalResult(mrCancel);
    else if (!closing_)
        close();
}

namespace {

// Activations of top-level program windows (TForm) that came from another window.
quint64& programWindowActivations()
{
    static quint64 count = 0;
    return count;
}

}  // namespace

bool TForm::event(QEvent* event)
{
    if (event->type() != QEvent::WindowActivate)
        return QDialog::event(event);
    // A window that is active again while no other program window was active meanwhile comes
    // back from a dialog of the platform or from another application.
    if (isWindow()) {
        fromAnotherWindow_ = activationsSeen_ != programWindowActivations();
        if (fromAnotherWindow_)
            ++programWindowActivations();
        activationsSeen_ = programWindowActivations();
    } else {
        const auto* okno = qobject_cast<const TForm*>(window());
        fromAnotherWindow_ = !okno || okno->fromAnotherWindow_;
    }
    const bool activate = fromAnotherWindow_;
    const bool handled = QDialog::event(event);   // docked forms get the event in here
    if (activate)
        FormActivate();
    return handled;
}

void TForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous() && !placementLoaded_ && placementStore_) {
        placementLoaded_ = true;
        placementStore_->load(this, placementName());
    }
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
        fitOnScreen();
        fitOnScreenLater(this);
    }
}

void TForm::fitOnScreen()
{
    if (!isWindow() || !screen())
        return;
    const QRect area = screen()->availableGeometry();
    const QSize ramecek = frameGeometry().size() - size();
    const QSize nejvic = area.size() - ramecek;
    const QSize velikost = size().boundedTo(nejvic).expandedTo(minimumSize());
    if (velikost != size())
        resize(velikost);
    // A window placed flush with an edge (only its frame outside) stays where it was put;
    // one reaching further past is moved with its whole frame onto the screen.
    const QRect f = frameGeometry();
    const QMargins ramy(geometry().left() - f.left(), geometry().top() - f.top(), f.right() - geometry().right(),
                        f.bottom() - geometry().bottom());
    if (area.marginsAdded(ramy).contains(f))
        return;
    const int x = std::max(area.left(), std::min(f.left(), area.right() + 1 - f.width()));
    const int y = std::max(area.top(), std::min(f.top(), area.bottom() + 1 - f.height()));
    if (x != f.left() || y != f.top())
        move(pos() + QPoint(x - f.left(), y - f.top()));
}

void TForm::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->ignore();
        return;
    }
    if (inModal_) {
        setModalResult(mrCancel);
        event->setAccepted(!inModal_);
        return;
    }
    TCloseAction action = caHide;
    if (!runCloseHooks(action)) {
        event->ignore();
        return;
    }
    savePlacement();
    switch (action) {
    case caMinimize:
        event->ignore();
        showMinimized();
        break;
    case caFree:
        event->accept();
        deleteLater();
        break;
    default:
        event->accept();   // Qt hides the window
        break;
    }
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (cancelButton_ && cancelButton_->isVisible() && cancelButton_->isEnabled())
            cancelButton_->click();
        else
            event->ignore();
        return;
    }
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        if (zui::requestHelp(HelpContext > 0 ? HelpContext : 1))
            return;
    }
    QDialog::keyPressEvent(event);
}

void TForm::setCancelButton(QAbstractButton* button)
{
    cancelButton_ = button;
}
