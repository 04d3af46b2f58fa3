#pragma once
// Opening web pages, mail addresses and the program's own files in the desktop's programs, and
// finding an open web-page window.
#include <QString>
#include <functional>

class QUrl;
class QWidget;

// The last top-level window of the given class whose caption contains the text
// (case-sensitive); nullptr when none.
QWidget* FindWebWindow(const QString& text, const char* className = "TWWWInfo");

// Opens a web or mail address (http, https, mailto) in the user's program for it; any
// other target is refused. Returns whether it was handed over.
bool OpenUrl(const QString& file, const QString& parameters = QString(), const QString& directory = QString());
// The opener behind OpenUrl; tests replace it so nothing is opened.
extern std::function<bool(const QUrl&)> UrlOpener;

// Opens one of the program's own local files (the compiled help, a text file it wrote) in the
// desktop's program for its type. False when the file does not exist or was not handed over.
bool OpenLocalFile(const QString& path);
// The opener behind OpenLocalFile (gets an absolute path); tests replace it.
extern std::function<bool(const QString&)> LocalFileOpener;
