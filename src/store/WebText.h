#pragma once
// Small text routines for web pages, grid texts and the tips web service.
#include <QByteArray>
#include <QString>
#include <functional>

class QUrl;
class QWidget;

// The last top-level window of the given class whose caption contains the text
// (case-sensitive); nullptr when none.
QWidget* FindWebWindow(const QString& text, const char* className = "TWWWInfo");

// Removes tags; a "<" followed by a digit, "-" or "+" and everything after it stay, and so
// does a "<" without a following ">".
QString StripTags(const QString& text);
// Replaces every occurrence of `sought`, ignoring letter case.
void ReplaceTextNoCase(const QString& sought, const QString& replacement, QString& text);
// The same on 8-bit (Windows-1250) texts.
void ReplaceTextNoCaseAnsi(const QByteArray& sought, const QByteArray& replacement, QByteArray& text);
// The text made safe for the tips web service, or empty when it looks like markup or code.
QString SanitizeWebText(const QString& text);
inline QString KeepText(const QString& text) { return text; }

int HexDigitValue(char c);
QByteArray UrlDecode(const QByteArray& text);
QByteArray UrlEncode(const QByteArray& text);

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
