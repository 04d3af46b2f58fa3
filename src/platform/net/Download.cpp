/*
 * Fetches a web address into a file while a nested event loop keeps the calling thread's events
 * running, so other code of that thread can run before the call returns. Each round of the main
 * loop sends one request; its handlers write the body as it arrives, and a timer watches for
 * cancelling, silence and the deadline. Whatever ends the transfer early goes through the `end`
 * lambda, which records the reason and aborts the reply. After the loop quits, the answer is
 * either a redirect, which starts another round, or the final result, and only success commits the
 * file.
 */
#include "platform/net/Download.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>

namespace znet {

namespace {

bool webAddress(const QUrl& url)
{
    const QString s = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (s == QLatin1String("http") || s == QLatin1String("https"));
}

bool isSecure(const QUrl& url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

// The body of an answer that is not taken (a redirect, an error page) is read and dropped up to this size.
constexpr qint64 MaxDroppedBytes = 1 << 20;

}  // namespace

qint64 downloadDeadlineMs(const DownloadOptions& options, qint64 expected)
{
    const qint64 rate = std::max<qint64>(1, options.minBytesPerSecond);
    const qint64 ceiling = std::max<qint64>(0, options.maxDeadlineMs);
    const qint64 size = std::max<qint64>(0, expected);
    // More than the ceiling's worth: no sum is made that could overflow.
    if (size / rate > ceiling / 1000)
        return ceiling;
    // Whole seconds and the remainder are converted apart, which keeps the products small without
    // losing the fraction: 12288 bytes at 8192 a second give 1000 + 4096 * 1000 / 8192 = 1500 ms.
    // With the default 60000 ms on top, the limit is 61500 ms.
    const qint64 ms = size / rate * 1000 + size % rate * 1000 / rate;
    return std::min(qint64(std::max(0, options.deadlineMs)) + ms, ceiling);
}

DownloadResult downloadToFile(const QUrl& url, const QString& path, const DownloadOptions& options)
{
    DownloadResult r;
    r.url = url;
    if (!webAddress(url)) {
        r.status = DownloadStatus::BadAddress;
        r.message = QStringLiteral("not an http(s) address: ") + url.toString();
        return r;
    }
    // Opened before any request is sent, so a path that cannot be written fails without network
    // traffic.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        r.status = DownloadStatus::FileError;
        r.message = out.errorString();
        return r;
    }

    QNetworkAccessManager manager;
    if (options.proxy)
        manager.setProxy(*options.proxy);
    // Started once for all redirects: the deadline covers the whole chain, not each request.
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer sinceData;
    sinceData.start();
    qint64 expected = options.expectedBytes;
    QNetworkReply* reply = nullptr;
    std::optional<DownloadStatus> stop;  // why the transfer was ended from here
    auto end = [&](DownloadStatus why, const QString& message) {
        // The first reason wins. abort() makes the reply emit its signals, which may lead back
        // here, so `stop` is set before the abort.
        if (stop)
            return;
        stop = why;
        r.message = message;
        if (reply)
            reply->abort();
    };
    // The stop, the silence and the deadline are looked at even while nothing arrives.
    QTimer poll;
    // A tenth of the shorter limit, held between 5 and 100 ms: the defaults give 3000 and so 100,
    // an idle timeout of 200 ms gives 20.
    poll.setInterval(std::clamp(std::min(options.idleTimeoutMs, std::max(options.deadlineMs, 1)) / 10, 5, 100));
    // Cancelling is asked first, so it is reported as such even when a limit has run out too. The
    // deadline is worked out anew at each tick because `expected` changes once a size is
    // announced.
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        if (options.cancelled && options.cancelled())
            end(DownloadStatus::Aborted, QStringLiteral("stopped"));
        else if (sinceData.elapsed() > options.idleTimeoutMs)
            end(DownloadStatus::TimedOut, QStringLiteral("no data for %1 ms").arg(options.idleTimeoutMs));
        else if (clock.elapsed() > downloadDeadlineMs(options, expected))
            end(DownloadStatus::TooSlow, QStringLiteral("not done within %1 ms").arg(downloadDeadlineMs(options, expected)));
    });
    poll.start();

    for (int redirects = 0;; ++redirects) {
        QNetworkRequest request(r.url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        // Redirects are followed here, so that each one is checked and only the last answer is written.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        reply = manager.get(request);
        bool taken = false;  // a 2xx answer: its body is the file
        qint64 dropped = 0;
        // Settles from the headers whether the body is to be written, before the handler below
        // sees any data. An announced size moves the deadline only when the caller gave none.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            taken = status >= 200 && status < 300;
            if (!taken)
                return;
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (!length.isValid())
                return;
            const qint64 announced = length.toLongLong();
            if (announced > options.maxBytes)
                end(DownloadStatus::TooLarge, QStringLiteral("%1 bytes announced, at most %2").arg(announced).arg(options.maxBytes));
            else if (options.expectedBytes <= 0)
                expected = announced;
        });
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
            sinceData.restart();
            const QByteArray chunk = reply->readAll();
            if (!taken) {
                dropped += chunk.size();
                if (dropped > MaxDroppedBytes)
                    end(DownloadStatus::TooLarge, QStringLiteral("an answer of more than %1 bytes").arg(MaxDroppedBytes));
                return;
            }
            // Counted against the limit while arriving, since the announced length may be absent
            // or wrong.
            r.bytes += chunk.size();
            if (r.bytes > options.maxBytes) {
                end(DownloadStatus::TooLarge, QStringLiteral("more than %1 bytes").arg(options.maxBytes));
                return;
            }
            if (out.write(chunk) != chunk.size())
                end(DownloadStatus::FileError, out.errorString());
        });
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
            sinceData.restart();
            // Progress is reported only for the body that is being kept, and not again once the
            // transfer has been stopped.
            if (taken && !stop && options.progress && !options.progress(received, total))
                end(DownloadStatus::Aborted, QStringLiteral("stopped"));
        });
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // If the reply had already finished, the signal that quits the loop would not come again
        // and exec() would not return.
        if (!reply->isFinished())
            loop.exec();

        r.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QNetworkReply::NetworkError error = reply->error();
        const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        QByteArray rest;
        // Data that no readyRead handler has fetched is still in the reply and must be taken
        // before the reply is deleted; it is counted and written further down.
        if (!stop && taken)
            rest = reply->readAll();
        const QString errorText = reply->errorString();
        // The handlers refer to `taken` and `dropped`, which end with this round, so they are cut
        // off first. Clearing the pointer keeps `end` from aborting a deleted reply.
        reply->disconnect();
        delete reply;
        reply = nullptr;

        if (stop) {
            r.status = *stop;
            break;
        }
        if (error == QNetworkReply::NoError && r.httpStatus >= 300 && r.httpStatus < 400 && !target.isEmpty()) {
            // The target may be relative, so it is resolved against the current address before the
            // checks.
            const QUrl to = r.url.resolved(target);
            if (!webAddress(to) || (isSecure(r.url) && !isSecure(to))) {
                r.status = DownloadStatus::BadRedirect;
                r.message = QStringLiteral("redirect refused: ") + to.toString();
                break;
            }
            // `redirects` counts those already followed: with a limit of 10 the eleventh is
            // refused, and with 0 the first.
            if (redirects >= options.maxRedirects) {
                r.status = DownloadStatus::TooManyRedirects;
                r.message = QStringLiteral("more than %1 redirects").arg(options.maxRedirects);
                break;
            }
            r.url = to;
            continue;
        }
        // The HTTP status is looked at before the network error because Qt reports answers such as
        // 404 as errors too, and the number says more. A 3xx answer without a target also ends
        // here.
        if (r.httpStatus >= 300 || (error == QNetworkReply::NoError && !taken)) {
            r.status = DownloadStatus::HttpError;
            r.message = QStringLiteral("HTTP %1").arg(r.httpStatus);
        } else if (error != QNetworkReply::NoError) {
            r.status = statusOfNetworkError(error);
            r.message = errorText;
        } else if (r.bytes += rest.size(); r.bytes > options.maxBytes) {
            r.status = DownloadStatus::TooLarge;
            r.message = QStringLiteral("more than %1 bytes").arg(options.maxBytes);
        } else if (out.write(rest) != rest.size() || !out.commit()) {
            r.status = DownloadStatus::FileError;
            r.message = out.errorString();
        } else {
            r.status = DownloadStatus::Ok;
        }
        break;
    }
    poll.stop();
    // QSaveFile then discards its temporary file, and a file that was at `path` before stays as it
    // was.
    if (!r.ok())
        out.cancelWriting();
    return r;
}

}  // namespace znet
