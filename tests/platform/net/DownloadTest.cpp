// The blocking download: whole files or none, progress that can stop it, time-out, size limit,
// redirects, proxy.
#include "platform/net/Download.h"
#include "platform/net/SecretStore.h"
#include "support/LoopbackHttpServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Builds a body whose bytes depend on their position, so a lost, repeated or swapped part shows up
// when the file is compared. The product alone would repeat after 256 bytes; the term i / 251
// shifts the pattern as it goes on. Byte 0 is 0, while byte 256 is 1792 + 1, cut by the cast to 1.
QByteArray dlBody(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>(i * 7 + i / 251);
    return b;
}

// Gives back a marker text instead of an empty array when the file can't be opened, so a missing
// file is not taken for an empty one in a comparison.
QByteArray dlRead(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// GoogleTest makes a new fixture for each test, so routes, recorded requests and files don't carry
// over from one test to the next. target() only forms a path; no file stands there until a test or
// a download writes it.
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
    // Ten parts with pauses between them give the client a chance to see the body half done; sent
    // in one piece, it could arrive whole before the first report.
    r.chunks = 10;
    r.delayMs = 20;
    server.route(QStringLiteral("/a/list.dat"), r);
    QList<qint64> seen;
    znet::DownloadOptions o;
    // Returning true lets the transfer go on. The total has to be the full size in each report,
    // not just in the last. Capturing by reference is fine because the call blocks until the
    // transfer is over.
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
    // Equal neighbours pass too: the count may stand still between two reports but must not fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.last(), body.size());
    // No cache on the way is asked to answer.
    EXPECT_EQ(server.requests().value(0).headers.value("cache-control"), "no-cache");
}

TEST_F(DownloadTest, FailuresLeaveNoFileAndKeepWhatStoodThere)
{
    // 100000 bytes in five parts, so that the progress callback below gets its say before the body
    // is complete.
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

    // The HTTP status is expected even for a failed transfer: 200 when the body was stopped after
    // a good header, 302 for the refused redirect, and 0 when no answer came at all.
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
        // The cases share one path, so it is cleared first; the check for a missing file then
        // speaks of this case alone.
        QFile::remove(p);
        znet::DownloadOptions o;
        // Well above the 20 ms pauses of /slow, so that route is not ended by the idle limit,
        // while /silent runs into it.
        o.idleTimeoutMs = 300;
        // Below the 5000 bytes of /big, which therefore ends as TooLarge.
        o.maxBytes = 4000;
        if (QByteArray(c.path) == "/slow") {
            // The limit of 4000 would stop this body for its size first. With 1048576 allowed, the
            // callback is what ends it, at the first report of 30000 bytes or more.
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
    // Closing writes the buffered bytes out, so the old content is really on disk before the
    // download starts.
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
    // The server's port is known only at run time, so the absolute address is put together here.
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
    // A client that talks to an HTTP proxy puts the whole address, query included, in the request
    // line; a direct request would carry just the path. The last request is taken because the
    // redirect above has already left its own in the list.
    EXPECT_EQ(server.requests().last().target, "http://files.test/a/list.dat?e=5");
}

// Qt ends a chain of redirects without an error when it does not follow them itself: only the
// final answer counts, and only a 2xx one.
TEST_F(DownloadTest, RedirectChainsEndInTheirLastAnswer)
{
    // Location is sent just as given, so a case can use an absolute, a relative or an empty one.
    // The body "moved" differs from the final text, so an intermediate answer written to the file
    // would be noticed.
    auto redirect = [this](const char* from, const QString& to, int status = 302) {
        LoopbackHttpServer::Route r;
        r.status = status;
        r.body = "moved";
        r.headers = {{"Location", to.toLatin1()}};
        server.route(QString::fromLatin1(from), r);
    };
    redirect("/a", server.url(QStringLiteral("/b")));
    redirect("/b", QStringLiteral("/c"), 301);  // relative
    redirect("/c", server.url(QStringLiteral("/file")), 307);
    server.route(QStringLiteral("/file"), 200, "the file");
    redirect("/loop", server.url(QStringLiteral("/loop")));
    redirect("/to-missing", server.url(QStringLiteral("/missing")));
    redirect("/to-error", server.url(QStringLiteral("/error")));
    server.route(QStringLiteral("/error"), 503, "busy");
    redirect("/nowhere", QString());
    // /a takes three hops, by /b and /c to /file, which is exactly the limit set below, so the
    // limit itself is still allowed. /loop goes past it. /nowhere has an empty Location, so its
    // 302 is the last answer and counts as an HTTP error.
    struct Case {
        const char* path;
        znet::DownloadStatus status;
        int http;
    } cases[] = {
        {"/a", znet::DownloadStatus::Ok, 200},
        {"/b", znet::DownloadStatus::Ok, 200},
        {"/loop", znet::DownloadStatus::TooManyRedirects, 302},
        {"/to-missing", znet::DownloadStatus::HttpError, 404},
        {"/to-error", znet::DownloadStatus::HttpError, 503},
        {"/nowhere", znet::DownloadStatus::HttpError, 302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        QFile::remove(target());
        znet::DownloadOptions o;
        o.maxRedirects = 3;
        const znet::DownloadResult res = znet::downloadToFile(QUrl(server.url(QString::fromLatin1(c.path))), target(), o);
        EXPECT_EQ(res.status, c.status) << res.message.toStdString();
        EXPECT_EQ(res.httpStatus, c.http);
        EXPECT_EQ(QFile::exists(target()), c.status == znet::DownloadStatus::Ok);
        if (res.ok()) {
            EXPECT_EQ(dlRead(target()), "the file");
            // The result names the address that gave the file, not the one asked for.
            EXPECT_EQ(res.url, QUrl(server.url(QStringLiteral("/file"))));
        }
    }
}

// A body shorter than announced, a server that drips a byte now and then, and a stop while
// nothing arrives: each ends the transfer, and no file is left.
TEST_F(DownloadTest, TruncatedDrippingAndStoppedTransfersFail)
{
    LoopbackHttpServer::Route cut;
    cut.body = dlBody(20000);
    // The connection ends after 7000 of the 20000 bytes, which must be reported as Closed and not
    // pass for a short but complete file.
    cut.cutAfter = 7000;
    server.route(QStringLiteral("/cut"), cut);
    LoopbackHttpServer::Route drip;
    drip.body = dlBody(100);
    drip.chunks = 100;
    drip.delayMs = 50;  // five seconds in all
    server.route(QStringLiteral("/drip"), drip);
    LoopbackHttpServer::Route silent;
    silent.silent = true;
    server.route(QStringLiteral("/silent"), silent);

    znet::DownloadOptions o;
    // Long enough that the idle limit plays no part in this test; each transfer has to end for its
    // own reason.
    o.idleTimeoutMs = 20000;
    EXPECT_EQ(znet::downloadToFile(QUrl(server.url(QStringLiteral("/cut"))), target(), o).status,
              znet::DownloadStatus::Closed);
    EXPECT_FALSE(QFile::exists(target()));

    // Data keeps coming, so only the deadline ends it.
    o.deadlineMs = 100;
    // At this rate the 100 announced bytes add less than a thousandth of a millisecond, so the
    // deadline stays at about 100 ms against a drip of five seconds.
    o.minBytesPerSecond = 1 << 30;
    const znet::DownloadResult slow = znet::downloadToFile(QUrl(server.url(QStringLiteral("/drip"))), target(), o);
    EXPECT_EQ(slow.status, znet::DownloadStatus::TooSlow) << slow.message.toStdString();
    EXPECT_LT(slow.bytes, 100);
    EXPECT_FALSE(QFile::exists(target()));

    // The same options are used again, so the short deadline must be lifted first, or it could end
    // the transfer before the callback does.
    o.deadlineMs = 20000;
    int asked = 0;
    // Says stop at the third call. The server sends nothing, so the callback has to be asked
    // repeatedly during the wait and not just when data arrives.
    o.cancelled = [&asked] { return ++asked >= 3; };
    EXPECT_EQ(znet::downloadToFile(QUrl(server.url(QStringLiteral("/silent"))), target(), o).status,
              znet::DownloadStatus::Aborted);
    EXPECT_FALSE(QFile::exists(target()));
}

// The deadline is the base plus the expected size divided by the lowest rate, cut at the ceiling.
// 8192 bytes at 8192 a second add 1000 ms, which gives 61000.
TEST(DownloadDeadlineTest, GrowsWithTheExpectedSizeUpToItsCeiling)
{
    znet::DownloadOptions o;
    o.deadlineMs = 60000;
    o.minBytesPerSecond = 8192;
    EXPECT_EQ(o.maxDeadlineMs, 2 * 3600 * 1000);
    const qint64 mb = 1 << 20;
    // Zero and negative sizes add nothing. 55 MB gives 7100000 ms, just under the ceiling of
    // 7200000, and 512 MB goes over it. The largest qint64 must end at the ceiling too, though
    // turning it into milliseconds by a plain multiplication would overflow.
    const struct {
        qint64 expected, ms;
    } cases[] = {{0, 60000},
                 {-5, 60000},
                 {8192, 61000},
                 {2 * mb, 60000 + 256000},
                 {55 * mb, 60000 + 55 * 128000},
                 {512 * mb, 2 * 3600 * 1000},
                 {std::numeric_limits<qint64>::max(), 2 * 3600 * 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(znet::downloadDeadlineMs(o, c.expected), c.ms) << c.expected;
}

// A server announcing a huge body and sending a byte now and then: the ceiling ends it however
// much it announced; a size the caller expects is not raised by the announcement either.
TEST_F(DownloadTest, AnAnnouncedLengthRaisesTheDeadlineNoFurtherThanItsCeiling)
{
    LoopbackHttpServer::Route drip;
    drip.body = dlBody(100);
    drip.chunks = 100;
    drip.delayMs = 50;  // five seconds in all
    drip.contentLength = qint64(512) << 20;
    server.route(QStringLiteral("/drip"), drip);
    // With no expected size the announced 512 MB counts, and the ceiling of 300 ms cuts the
    // result. With 100 bytes expected the deadline stays near 100 ms, so the high ceiling is never
    // reached.
    const struct {
        const char* what;
        qint64 expected, ceiling;
    } cases[] = {{"ceiling", 0, 300}, {"expected size", 100, znet::MaxDownloadMs}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        znet::DownloadOptions o;
        o.idleTimeoutMs = 20000;
        o.deadlineMs = 100;
        o.minBytesPerSecond = 1 << 20;  // 512 MB would give eight and a half minutes
        o.expectedBytes = c.expected;
        o.maxDeadlineMs = c.ceiling;
        QElapsedTimer t;
        t.start();
        const znet::DownloadResult res = znet::downloadToFile(QUrl(server.url(QStringLiteral("/drip"))), target(), o);
        EXPECT_EQ(res.status, znet::DownloadStatus::TooSlow) << res.message.toStdString();
        // Clearly less than the five seconds of the whole drip, with room left for a busy machine.
        EXPECT_LT(t.elapsed(), 3000);
        EXPECT_FALSE(QFile::exists(target()));
    }
}

TEST(MemorySecretStoreTest, KeepsSecretsForTheRunOnly)
{
    znet::MemorySecretStore s;
    EXPECT_FALSE(s.persistent());
    EXPECT_FALSE(s.read(QStringLiteral("proxy")).has_value());
    EXPECT_TRUE(s.write(QStringLiteral("proxy"), QStringLiteral("tajné")));
    // value_or turns a missing secret into a failed comparison, where value() would throw. The
    // accented letter shows that text beyond ASCII comes back unchanged.
    EXPECT_EQ(s.read(QStringLiteral("proxy")).value_or(QString()), QStringLiteral("tajné"));
    EXPECT_TRUE(s.remove(QStringLiteral("proxy")));
    EXPECT_FALSE(s.read(QStringLiteral("proxy")).has_value());
}
