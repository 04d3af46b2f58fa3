#pragma once
#include "ModalResults.h"

class QString;
class QWidget;

// Runs a window modally. The default backend execs a dialog (or runs a local loop for a
// plain widget); tests install a scripted backend that drives the window and returns a
// result, so that no test waits for a user.
class ModalRunnerBackend {
public:
    virtual ~ModalRunnerBackend() = default;
    // Shows `window` modally and returns once it is done, with a modal result (mrOk...).
    // A scripted backend may return with the window still open: the caller then ends the
    // modal state with the returned result (0 counts as mrCancel).
    virtual int runModal(QWidget* window) = 0;
};

// Installs a backend (nullptr: the default one) and returns the one it replaces.
ModalRunnerBackend* setModalRunnerBackend(ModalRunnerBackend* backend);
ModalRunnerBackend* modalRunnerBackend();
ModalRunnerBackend* defaultModalRunnerBackend();

// Runs any window modally: a TForm through TForm::ShowModal, a QDialog or a plain widget
// through the backend. Never returns mrNone.
int RunModal(QWidget* window);

namespace zui {
// The window's C++ class name without namespaces ("TUvod"), also for classes without Q_OBJECT.
QString windowClassName(const QWidget* window);
}
