#include "platform/net/Download.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

namespace znet {

namespace {

bool webScheme(const QUrl& url)
{
    const QString s = url.scheme().toLower();
    return s == QLatin1String("http") || s == QLatin1String("https");
}

}  // namespace

DownloadResult downloadToFile(const QUrl& url, const QString& path, const DownloadOptions& options)
{
    DownloadResult r;
    if (!url.isValid() || !webScheme(url) || url.host().isEmpty()) {
        r.status = DownloadStatus::BadAddress;
        r.message = QStringLiteral("not an http(s) address: ") + url.toString();
        return r;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        r.status = DownloadStatus::FileError;
        r.message = out.errorString();
        return r;
    }

    QNetworkAccessManager manager;
    if (options.proxy)
        manager.setProxy(*options.proxy);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);

    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(options.idleTimeoutMs);
    std::optional<DownloadStatus> stop;  // why the transfer was ended from here
    auto end = [&](DownloadStatus why, const QString& message) {
        if (stop)
            return;
        stop = why;
        r.message = message;
        reply->abort();
    };

    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl& to) {
        if (webScheme(to))
            emit reply->redirectAllowed();
        else
            end(DownloadStatus::BadRedirect, QStringLiteral("redirect refused: ") + to.toString());
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        idle.start();
        const QByteArray chunk = reply->readAll();
        r.bytes += chunk.size();
        if (r.bytes > options.maxBytes) {
            end(DownloadStatus::TooLarge, QStringLiteral("more than %1 bytes").arg(options.maxBytes));
            return;
        }
        if (out.write(chunk) != chunk.size())
            end(DownloadStatus::FileError, out.errorString());
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
        idle.start();
        if (!stop && options.progress && !options.progress(received, total))
            end(DownloadStatus::Aborted, QStringLiteral("stopped"));
    });
    QObject::connect(&idle, &QTimer::timeout, reply, [&] {
        end(DownloadStatus::TimedOut, QStringLiteral("no data for %1 ms").arg(options.idleTimeoutMs));
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start();
    if (!reply->isFinished())
        loop.exec();
    idle.stop();

    r.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (stop) {
        r.status = *stop;
    } else if (reply->error() != QNetworkReply::NoError) {
        // Qt itself refuses a redirect to a scheme it does not speak.
        r.status = r.httpStatus >= 400                           ? DownloadStatus::HttpError
            : r.httpStatus >= 300 && r.httpStatus < 400 ? DownloadStatus::BadRedirect
                                                        : DownloadStatus::NetworkError;
        r.message = reply->errorString();
    } else {
        const QByteArray rest = reply->readAll();
        r.bytes += rest.size();
        if (out.write(rest) != rest.size() || !out.commit()) {
            r.status = DownloadStatus::FileError;
            r.message = out.errorString();
        } else {
            r.status = DownloadStatus::Ok;
        }
    }
    reply->disconnect();
    delete reply;
    if (!r.ok())
        out.cancelWriting();
    return r;
}

}  // namespace znet
