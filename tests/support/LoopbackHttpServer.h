#pragma once
// An HTTP/1.1 responder on 127.0.0.1 for the download and web-service tests. Routes by path
// (a target in absolute form, as sent to a proxy, is routed by its path too): a status and a
// body from bytes or a fixture file, sent whole, cut short or in delayed chunks, or no answer at
// all.
// Every request is recorded. Unrouted paths get 404.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class QTcpServer;

class LoopbackHttpServer {
public:
    struct Route {
        int status = 200;
        QByteArray body;
        QString file;       // read at answer time when set; a missing file answers 500
        int chunks = 1;     // the body split into this many parts
        int delayMs = 0;    // before each part
        bool silent = false;  // accept the request and never answer
        QList<QPair<QByteArray, QByteArray>> headers;  // added to the answer ("Location", ...)
        qsizetype cutAfter = -1;  // the connection is closed after this many bytes of the body (-1: all)
        qint64 contentLength = -1;  // the length announced, when not the body's
    };
    struct Request {
        QByteArray method;
        QByteArray target;  // as sent: "/a/b?x=1" or "http://host/a/b?x=1"
        QString path;       // the target's path
        QString query;      // the target's query, without "?"
        QHash<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;    // a posted body (as long as its Content-Length)
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    quint16 port() const;
    QString host() const;                           // "127.0.0.1:<port>"
    QString url(const QString& path = {}) const;    // "http://127.0.0.1:<port>" + path
    void route(const QString& path, const Route& r);
    void route(const QString& path, int status, const QByteArray& body);
    const QList<Request>& requests() const;
    // Stops listening: later connections are refused.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
