#include "ModalRunner.h"
#include "TForm.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QVariant>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {

// Ends a local event loop when the watched widget is hidden.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* widget, QEventLoop* loop) : loop_(loop) { widget->installEventFilter(this); }
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            loop_->quit();
        return false;
    }
private:
    QEventLoop* loop_;
};

class DefaultModalRunner final : public ModalRunnerBackend {
public:
    int runModal(QWidget* window) override
    {
        if (auto* dialog = qobject_cast<QDialog*>(window)) {
            const int result = dialog->exec();
            if (qobject_cast<TForm*>(window))
                return result;   // already a VCL modal result
            return result == QDialog::Accepted ? mrOk : mrCancel;
        }
        // A plain widget: modal until hidden; it may leave its result in "modalResult".
        QPointer<QWidget> guard(window);
        window->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        HideWatcher watcher(window, &loop);
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        window->show();
        loop.exec(QEventLoop::DialogExec);
        if (!guard)
            return mrCancel;
        window->setWindowModality(Qt::NonModal);
        return window->property("modalResult").toInt();
    }
};

ModalRunnerBackend*& currentBackend()
{
    static ModalRunnerBackend* backend = nullptr;
    return backend;
}

}  // namespace

ModalRunnerBackend* defaultModalRunnerBackend()
{
    static DefaultModalRunner runner;
    return &runner;
}

ModalRunnerBackend* modalRunnerBackend()
{
    ModalRunnerBackend* b = currentBackend();
    return b ? b : defaultModalRunnerBackend();
}

ModalRunnerBackend* setModalRunnerBackend(ModalRunnerBackend* backend)
{
    ModalRunnerBackend* previous = modalRunnerBackend();
    currentBackend() = backend;
    return previous;
}

int RunModal(QWidget* window)
{
    if (!window)
        return mrCancel;
    if (auto* form = qobject_cast<TForm*>(window))
        return form->ShowModal();

    QPointer<QWidget> guard(window);
    int result = modalRunnerBackend()->runModal(window);
    if (result == mrNone)
        result = mrCancel;
    // A scripted runner may come back with the window still up.
    if (guard && guard->isVisible()) {
        if (auto* dialog = qobject_cast<QDialog*>(guard.data()))
            dialog->done(result == mrOk ? QDialog::Accepted : QDialog::Rejected);
        else
            guard->hide();
    }
    return result;
}

namespace zui {

QString windowClassName(const QWidget* window)
{
    if (!window)
        return {};
    const char* mangled = typeid(*window).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    // Drop namespaces, but not the "::" inside template arguments.
    const qsizetype angle = name.indexOf(QLatin1Char('<'));
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"), angle < 0 ? -1 : angle);
    return colons < 0 ? name : name.mid(colons + 2);
}

}  // namespace zui
