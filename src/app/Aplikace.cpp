/*
 * Runs Qt's event delivery inside a try block and turns what escapes into a message for the user.
 * TAplikace::notify adjusts the tool tip time and passes the event to DeliverGuarded, which gets
 * the text from ErrorMessage and hands it to ReportApplicationError. The installed handler and the
 * tool tip pause are shared by the whole process.
 */
#include "app/Aplikace.h"

#include "store/SportPom.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"

#include <QWidget>

namespace {

ErrorHandler& handler()
{
    static ErrorHandler h;
    return h;
}

int hintHidePause = 0;

}  // namespace

void SetHintHidePause(int ms)
{
    // A negative pause is stored as 0, which notify takes as leaving the widget's own duration
    // alone.
    hintHidePause = ms > 0 ? ms : 0;
}

int HintHidePause()
{
    return hintHidePause;
}

void SetApplicationErrorHandler(ErrorHandler h)
{
    handler() = std::move(h);
}

void ReportApplicationError(const QString& message)
{
    // The handler must not raise; should it, the error ends here.
    try {
        if (handler())
            handler()(message);
        else
            MessageDlg(message, mtError, {mbOK});
    } catch (...) {
        qWarning("Error while reporting an error: %s", qUtf8Printable(message));
    }
}

QString ErrorMessage(const std::exception& error)
{
    if (auto vyj = dynamic_cast<const Vyj*>(&error))
        return vyj->Zprava();
    if (auto db = dynamic_cast<const zdb::DbError*>(&error))
        return db->message();
    return QString::fromUtf8(error.what());
}

bool DeliverGuarded(QApplication* app, QObject* receiver, QEvent* event)
{
    try {
        // The qualified call goes straight to the base class; a virtual call would enter
        // TAplikace::notify again and recurse without end.
        return app->QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportApplicationError(ErrorMessage(e));
    } catch (...) {
        ReportApplicationError(QStringLiteral("Neznámá chyba"));
    }
    // Reached only after an exception: the event counts as not handled.
    return false;
}

TAplikace::TAplikace(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool TAplikace::notify(QObject* receiver, QEvent* event)
{
    // A widget's tool tip stays up as long as the settings say.
    if (event->type() == QEvent::ToolTip && hintHidePause > 0) {
        if (auto* w = qobject_cast<QWidget*>(receiver))
            w->setToolTipDuration(hintHidePause);
    }
    return DeliverGuarded(this, receiver, event);
}
