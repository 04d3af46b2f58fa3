#pragma once
// A blocking HTTP(S) download into a file: the caller's thread runs a nested event loop until
// the transfer ends, so windows stay alive and a progress callback can stop it. Caches are
// bypassed; redirects are followed only to http and https; a transfer that brings no data for
// a while, or more than a size limit, fails. The target appears only whole: the body goes to a
// temporary file beside it, renamed on success; a failed transfer leaves no target file.
#include <QNetworkProxy>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace znet {

struct DownloadOptions {
    // Called as data arrives (total -1 when unknown); returning false stops the transfer.
    std::function<bool(qint64 received, qint64 total)> progress;
    int idleTimeoutMs = 30000;               // no data for this long: the transfer fails
    qint64 maxBytes = qint64(512) << 20;     // a larger body fails
    std::optional<QNetworkProxy> proxy;      // none: the system's proxy configuration
};

enum class DownloadStatus { Ok, HttpError, NetworkError, Aborted, TimedOut, TooLarge, BadRedirect, BadAddress, FileError };

struct DownloadResult {
    DownloadStatus status = DownloadStatus::NetworkError;
    int httpStatus = 0;  // 0 when no answer came
    qint64 bytes = 0;    // bytes of the body received
    QString message;     // what went wrong, for the log
    bool ok() const { return status == DownloadStatus::Ok; }
};

DownloadResult downloadToFile(const QUrl& url, const QString& path, const DownloadOptions& options = {});

}  // namespace znet
