#pragma once
// The application object: every error that an event handler lets escape is caught where Qt
// delivers the event and handed to the application's error event (the main window's
// ApplicationEvents1Exception), so it never crosses the event loop.
#include <QApplication>
#include <exception>
#include <functional>

// The application's error event; the main window installs itself. Without a handler the
// message goes to a plain message box.
using ErrorHandler = std::function<void(const QString& message)>;
void SetApplicationErrorHandler(ErrorHandler handler);
// Hands an error to the installed handler.
void ReportApplicationError(const QString& message);
// The message of a caught error as the user should read it.
QString ErrorMessage(const std::exception& error);

// How long a tool tip stays up (the application's hint hide pause), in ms; 0: Qt's own choice.
void SetHintHidePause(int ms);
int HintHidePause();

// Delivers an event through QApplication::notify and reports anything thrown on the way.
bool DeliverGuarded(QApplication* app, QObject* receiver, QEvent* event);

class TAplikace : public QApplication {
public:
    TAplikace(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
