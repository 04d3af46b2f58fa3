// The blocking download: whole files or none, progress that can stop it, time-out, size limit,
// redirects, proxy.
#include "platform/net/Download.h"
#include "platform/net/SecretStore.h"
#include "support/LoopbackHttpServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray dlBody(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>(i * 7 + i / 251);
    return b;
}

QByteArray dlRead(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class DownloadTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    LoopbackHttpServer server;
    QString target() const { return dir.filePath(QStringLiteral("list.dat")); }
};

}  // namespace

TEST_F(DownloadTest, ChunkedBodyArrivesWholeWithRisingProgress)
{
    const QByteArray body = dlBody(300 * 1024);
    LoopbackHttpServer::Route r;
    r.body = body;
    r.chunks = 10;
    r.delayMs = 20;
    server.route(QStringLiteral("/a/list.dat"), r);
    QList<qint64> seen;
    znet::DownloadOptions o;
    o.progress = [&](qint64 received, qint64 total) {
        EXPECT_EQ(total, body.size());
        seen.append(received);
        return true;
    };
    const znet::DownloadResult res = znet::downloadToFile(QUrl(server.url(QStringLiteral("/a/list.dat"))), target(), o);
    ASSERT_TRUE(res.ok()) << res.message.toStdString();
    EXPECT_EQ(res.httpStatus, 200);
    EXPECT_EQ(dlRead(target()), body);
    // Parts that arrive while the machine is busy are read together: a report before the end
    // is what shows progress, not how many there were.
    ASSERT_GE(seen.size(), 2);
    EXPECT_LT(seen.first(), body.size());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.last(), body.size());
    // No cache on the way is asked to answer.
    EXPECT_EQ(server.requests().value(0).headers.value("cache-control"), "no-cache");
}

TEST_F(DownloadTest, FailuresLeaveNoFileAndKeepWhatStoodThere)
{
    LoopbackHttpServer::Route slow;
    slow.body = dlBody(100000);
    slow.chunks = 5;
    slow.delayMs = 20;
    server.route(QStringLiteral("/slow"), slow);
    LoopbackHttpServer::Route silent;
    silent.silent = true;
    server.route(QStringLiteral("/silent"), silent);
    server.route(QStringLiteral("/big"), 200, dlBody(5000));
    LoopbackHttpServer::Route ftp;
    ftp.status = 302;
    ftp.headers = {{"Location", "ftp://127.0.0.1/x"}};
    server.route(QStringLiteral("/to-ftp"), ftp);

    struct Case {
        const char* path;
        znet::DownloadStatus status;
        int http;
    } cases[] = {
        {"/missing", znet::DownloadStatus::HttpError, 404},
        {"/slow", znet::DownloadStatus::Aborted, 200},
        {"/silent", znet::DownloadStatus::TimedOut, 0},
        {"/big", znet::DownloadStatus::TooLarge, 200},
        {"/to-ftp", znet::DownloadStatus::BadRedirect, 302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QString p = dir.filePath(QStringLiteral("t.dat"));
        QFile::remove(p);
        znet::DownloadOptions o;
        o.idleTimeoutMs = 300;
        o.maxBytes = 4000;
        if (QByteArray(c.path) == "/slow") {
            o.maxBytes = 1 << 20;
            o.progress = [](qint64 received, qint64) { return received < 30000; };
        }
        const znet::DownloadResult res = znet::downloadToFile(QUrl(server.url(QString::fromLatin1(c.path))), p, o);
        EXPECT_EQ(res.status, c.status) << res.message.toStdString();
        EXPECT_EQ(res.httpStatus, c.http);
        EXPECT_FALSE(QFile::exists(p));
    }
    // A file that stood there before a failed download stays as it was.
    QFile old(target());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    EXPECT_FALSE(znet::downloadToFile(QUrl(server.url(QStringLiteral("/missing"))), target()).ok());
    EXPECT_EQ(dlRead(target()), "old");
    EXPECT_EQ(znet::downloadToFile(QUrl(QStringLiteral("file:///etc/passwd")), target()).status,
              znet::DownloadStatus::BadAddress);
}

TEST_F(DownloadTest, RedirectToHttpIsFollowedAndTheProxyIsUsed)
{
    LoopbackHttpServer::Route moved;
    moved.status = 301;
    moved.headers = {{"Location", server.url(QStringLiteral("/new")).toLatin1()}};
    server.route(QStringLiteral("/old"), moved);
    server.route(QStringLiteral("/new"), 200, "moved here");
    ASSERT_TRUE(znet::downloadToFile(QUrl(server.url(QStringLiteral("/old"))), target()).ok());
    EXPECT_EQ(dlRead(target()), "moved here");

    // Through the loopback server as an HTTP proxy: a name that no resolver knows reaches it.
    server.route(QStringLiteral("/a/list.dat"), 200, "via proxy");
    znet::DownloadOptions o;
    o.proxy = QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(znet::downloadToFile(QUrl(QStringLiteral("http://files.test/a/list.dat?e=5")), target(), o).ok());
    EXPECT_EQ(dlRead(target()), "via proxy");
    EXPECT_EQ(server.requests().last().target, "http://files.test/a/list.dat?e=5");
}

TEST(MemorySecretStoreTest, KeepsSecretsForTheRunOnly)
{
    znet::MemorySecretStore s;
    EXPECT_FALSE(s.persistent());
    EXPECT_FALSE(s.read(QStringLiteral("proxy")).has_value());
    EXPECT_TRUE(s.write(QStringLiteral("proxy"), QStringLiteral("tajné")));
    EXPECT_EQ(s.read(QStringLiteral("proxy")).value_or(QString()), QStringLiteral("tajné"));
    EXPECT_TRUE(s.remove(QStringLiteral("proxy")));
    EXPECT_FALSE(s.read(QStringLiteral("proxy")).has_value());
}
