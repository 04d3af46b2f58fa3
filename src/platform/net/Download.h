#pragma once
// A blocking HTTP(S) download into a file: the caller's thread runs a nested event loop until
// the transfer ends, so windows stay alive and the caller can stop it. Caches are bypassed;
// redirects are followed, up to a limit, only to http and https and never from https down to
// http; only a final 2xx answer counts. A transfer that brings no data for a while, outlasts
// its deadline (which grows with the expected size), brings less than it announced or more
// than a size limit fails; no size, announced or expected, makes the deadline longer than a
// ceiling. The target appears only whole: the body goes to a temporary file
// beside it, renamed on success; a failed transfer leaves no target file.
#include "platform/net/NetStatus.h"

#include <QNetworkProxy>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace znet {

// The longest any download may take: about 58 MB at the slowest rate taken for a working line
// (8 kB a second) and the minute every transfer has. A server announcing a larger body must send
// it faster; one that drips it is cut off here instead of keeping an update downloading for hours.
inline constexpr qint64 MaxDownloadMs = qint64(2) * 60 * 60 * 1000;

struct DownloadOptions {
    // Called as data arrives (total -1 when unknown); returning false stops the transfer.
    std::function<bool(qint64 received, qint64 total)> progress;
    // Asked every few milliseconds, also while no data comes; true stops the transfer.
    std::function<bool()> cancelled;
    int idleTimeoutMs = 30000;               // no data for this long: the transfer fails
    // The whole transfer may take deadlineMs plus the time the expected size needs at
    // minBytesPerSecond, and never more than maxDeadlineMs. The expected size is expectedBytes
    // when the caller knows it, else the size the server announces (at most maxBytes).
    int deadlineMs = 60000;
    qint64 minBytesPerSecond = 8 * 1024;
    qint64 expectedBytes = 0;
    qint64 maxDeadlineMs = MaxDownloadMs;
    qint64 maxBytes = qint64(512) << 20;     // a larger body fails
    int maxRedirects = 10;
    std::optional<QNetworkProxy> proxy;      // none: the system's proxy configuration
};

using DownloadStatus = NetStatus;

struct DownloadResult {
    DownloadStatus status = DownloadStatus::NetworkError;
    int httpStatus = 0;  // of the last answer; 0 when no answer came
    qint64 bytes = 0;    // bytes of the body received
    QUrl url;            // the address last asked (after redirects)
    QString message;     // what went wrong, for the log
    bool ok() const { return status == DownloadStatus::Ok; }
};

// The time the whole transfer of `expected` bytes may take under `options`.
qint64 downloadDeadlineMs(const DownloadOptions& options, qint64 expected);

DownloadResult downloadToFile(const QUrl& url, const QString& path, const DownloadOptions& options = {});

}  // namespace znet
