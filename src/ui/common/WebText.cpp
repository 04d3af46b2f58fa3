/*
 * Checks a target and then passes it to a replaceable opener: one for web and mail addresses, one
 * for local files. Both open functions return false when the target is refused or their opener is
 * empty.
 */
#include "ui/common/WebText.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

QWidget* FindWebWindow(const QString& text, const char* className)
{
    QWidget* found = nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    // The loop runs on after a match, so a later window in the list replaces an earlier one.
    for (QWidget* w : windows)
        if (w->isWindow() && w->windowTitle().contains(text) && w->inherits(className))
            found = w;
    return found;
}

std::function<bool(const QUrl&)> UrlOpener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

bool OpenUrl(const QString& file, const QString& parameters, const QString& directory)
{
    // Only web and mail addresses are opened: a shell "open" of arbitrary files or
    // programs would run whatever a downloaded text names.
    const QUrl url(file.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || !(scheme == u"http" || scheme == u"https" || scheme == u"mailto"))
        return false;
    // A mail address is held in the path of its URL and has no host, so a host is demanded just
    // for http and https.
    if ((scheme == u"http" || scheme == u"https") && url.host().isEmpty())
        return false;
    return UrlOpener ? UrlOpener(url) : false;
}

std::function<bool(const QString&)> LocalFileOpener = [](const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
};

bool OpenLocalFile(const QString& path)
{
    const QFileInfo info(path);
    // A directory fails this test as well as a missing path.
    if (!info.isFile())
        return false;
    return LocalFileOpener ? LocalFileOpener(info.absoluteFilePath()) : false;
}
