/*
 * A small HTTP server on the local machine that answers from a table of routes and keeps every
 * request it parsed. Bytes collect per connection until the header block and the announced body
 * are complete; answer() then logs the request, looks up the route by path and writes the reply in
 * pieces through sendFrom(). Routes can delay, split, cut short or withhold a reply to imitate a
 * poor connection. Everything is driven by socket signals and timers, so the thread that owns the
 * server must run an event loop.
 */
#include "support/LoopbackHttpServer.h"

#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

struct LoopbackHttpServer::Impl {
    QTcpServer server;
    QHash<QString, Route> routes;
    QList<Request> requests;

    void accept()
    {
        while (QTcpSocket* s = server.nextPendingConnection()) {
            // Belongs to this one connection and is freed when the socket reports that it has
            // disconnected.
            auto* buffer = new QByteArray;
            QObject::connect(s, &QTcpSocket::disconnected, s, [s, buffer] {
                delete buffer;
                s->deleteLater();
            });
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                buffer->append(s->readAll());
                // A request can arrive in several reads, so nothing happens before the blank line
                // that ends the headers. The leading '#' marks a connection already answered,
                // whose later bytes are ignored.
                if (!buffer->contains("\r\n\r\n") || buffer->startsWith('#'))
                    return;
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                const QByteArray head = buffer->left(end);
                // A posted body is waited for as far as its length says.
                const qsizetype length = contentLength(head);
                // The 4 is the length of the blank-line separator. With headers ending at 100 and
                // a body of 20, the buffer must hold 124 bytes.
                if (buffer->size() - end - 4 < length)
                    return;
                const QByteArray body = buffer->mid(end + 4, length);
                buffer->prepend('#');  // one request per connection
                answer(s, head, body);
            });
        }
    }

    static qsizetype contentLength(const QByteArray& head)
    {
        for (const QByteArray& line : head.split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-length:"))
                return l.mid(15).trimmed().toLongLong();
        }
        return 0;
    }

    void answer(QTcpSocket* s, const QByteArray& head, const QByteArray& body = {})
    {
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        Request q;
        q.method = first.value(0);
        q.target = first.value(1);
        // A target that is only a path gets a dummy host so that QUrl can split path from query;
        // an absolute target, as sent to a proxy, is parsed as it stands.
        const QUrl u = q.target.startsWith('/') ? QUrl(QStringLiteral("http://x") + QString::fromLatin1(q.target))
                                                : QUrl(QString::fromLatin1(q.target));
        q.path = u.path();
        q.query = u.query(QUrl::FullyEncoded);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray l = lines[i].trimmed();
            const qsizetype c = l.indexOf(':');
            if (c > 0)
                q.headers.insert(l.left(c).trimmed().toLower(), l.mid(c + 1).trimmed());
        }
        q.body = body;
        // Logged before the route is looked up, so requests that end in a 404 or get no reply are
        // listed too.
        requests.append(q);
        Route r;
        if (auto it = routes.constFind(q.path); it != routes.constEnd())
            r = *it;
        else {
            r.status = 404;
            r.body = "not found";
        }
        // Nothing is sent and the connection stays open, so the client runs into its own timeout.
        if (r.silent)
            return;
        QByteArray reply = r.body;
        if (!r.file.isEmpty()) {
            QFile f(r.file);
            if (f.open(QIODevice::ReadOnly)) {
                reply = f.readAll();
            } else {
                r.status = 500;
                reply = "fixture missing";
            }
        }
        // A route may name its own type (pages for the browser are text/html).
        QByteArray type = "application/octet-stream";
        for (const auto& [name, value] : r.headers)
            if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
                type.clear();
        // The length announced is that of the full reply, or the route's override, and not of the
        // part cut by cutAfter. A cut reply therefore looks to the client like a broken download.
        const QByteArray header = "HTTP/1.1 " + QByteArray::number(r.status) + (r.status < 400 ? " OK" : " Error")
            + (type.isEmpty() ? QByteArray() : "\r\nContent-Type: " + type) + "\r\nContent-Length: "
            + QByteArray::number(r.contentLength >= 0 ? r.contentLength : reply.size()) + "\r\nConnection: close\r\n";
        QByteArray extra;
        for (const auto& [name, value] : r.headers)
            extra += name + ": " + value + "\r\n";
        s->write(header + extra + "\r\n");
        const QByteArray sent = r.cutAfter >= 0 ? reply.left(r.cutAfter) : reply;
        const int parts = std::max(1, r.chunks);
        // Rounded up, so there are never more pieces than asked for, though there may be fewer: 10
        // bytes in 4 parts go as 3, 3, 3 and 1, but 5 bytes in 4 parts as 2, 2 and 1. The minimum
        // of 1 keeps the loop below moving.
        const qsizetype size = std::max<qsizetype>(1, (sent.size() + parts - 1) / parts);
        QList<QByteArray> chunks;
        for (qsizetype at = 0; at < sent.size(); at += size)
            chunks.append(sent.mid(at, size));
        sendFrom(QPointer<QTcpSocket>(s), chunks, 0, r.delayMs);
    }

    // Sends piece i and then calls itself for the next; past the last one it closes the
    // connection, which an empty body reaches at once. The delay also comes before the first
    // piece, after the headers were written. The socket is held by QPointer because the client may
    // hang up between two pieces.
    static void sendFrom(QPointer<QTcpSocket> s, QList<QByteArray> chunks, int i, int delayMs)
    {
        if (!s)
            return;
        if (i >= chunks.size()) {
            s->disconnectFromHost();
            return;
        }
        auto send = [s, chunks, i, delayMs] {
            if (!s)
                return;
            s->write(chunks[i]);
            s->flush();
            sendFrom(s, chunks, i + 1, delayMs);
        };
        if (delayMs > 0)
            QTimer::singleShot(delayMs, s.data(), send);
        else
            send();
    }
};

LoopbackHttpServer::LoopbackHttpServer() : d(std::make_unique<Impl>())
{
    QObject::connect(&d->server, &QTcpServer::newConnection, &d->server, [this] { d->accept(); });
    // Port 0 lets the system choose a free port, so servers can run side by side; port() tells
    // which one it was.
    d->server.listen(QHostAddress::LocalHost, 0);
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

quint16 LoopbackHttpServer::port() const { return d->server.serverPort(); }

QString LoopbackHttpServer::host() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

QString LoopbackHttpServer::url(const QString& path) const { return QStringLiteral("http://") + host() + path; }

// Setting a path again replaces its route, which lets a test change the answer between requests.
void LoopbackHttpServer::route(const QString& path, const Route& r) { d->routes.insert(path, r); }

void LoopbackHttpServer::route(const QString& path, int status, const QByteArray& body)
{
    Route r;
    r.status = status;
    r.body = body;
    route(path, r);
}

const QList<LoopbackHttpServer::Request>& LoopbackHttpServer::requests() const { return d->requests; }

// Stops accepting new connections; those already accepted are not closed by this.
void LoopbackHttpServer::close() { d->server.close(); }
