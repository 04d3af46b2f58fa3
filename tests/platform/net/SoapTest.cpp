// The SOAP call against the loopback responder: what goes on the wire, and each way it fails.
#include "platform/net/Soap.h"
#include "support/SoapResponder.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

// The host ends in a slash here and has none in the last test of the file, yet the endpoint has
// the same form in both: one slash before the 0.
znet::SoapRequest soapRequest(const SoapResponder& r, const QString& operation)
{
    znet::SoapRequest q;
    q.host = r.host() + QStringLiteral("/");
    q.ns = QStringLiteral("http://tips.test/ZondalTipy/Zondal");
    q.operation = operation;
    q.timeoutMs = 2000;
    return q;
}

}  // namespace

TEST(SoapCall, SendsParametersInOrderAndReadsTheResult)
{
    SoapResponder r;
    // The result is markup that is never closed, so it could not be parsed as XML by itself. It
    // has to come back as plain text, character for character.
    r.reply(QStringLiteral("TipyKZapasu"), QStringLiteral("<match home_team=\"5\"> <bet id_bet=\"1\"/>"));
    znet::SoapRequest q = soapRequest(r, QStringLiteral("TipyKZapasu"));
    // The values cover a number beyond 32 bits, a negative one, and text with markup, an ampersand
    // and accented letters.
    q.params = {{QStringLiteral("id_user"), QVariant(qint64(9000000000LL))},
                {QStringLiteral("IDMatch"), QVariant(-1)},
                {QStringLiteral("Vstup"), QVariant(QStringLiteral("<a b=\"1\"/> & Žluťoučký"))}};
    const znet::SoapResult res = znet::soapCall(q);
    ASSERT_TRUE(res.ok()) << res.message.toStdString();
    EXPECT_EQ(res.result, QStringLiteral("<match home_team=\"5\"> <bet id_bet=\"1\"/>"));
    // The test stops here if no call was recorded, since first() must not be used on an empty
    // list.
    ASSERT_EQ(r.calls().size(), 1);
    const SoapResponder::Call c = r.calls().first();
    EXPECT_EQ(c.path, QStringLiteral("/0/TipyKZapasu.asmx"));
    EXPECT_EQ(c.action, QStringLiteral("http://tips.test/ZondalTipy/Zondal/TipyKZapasu"));
    const QList<QPair<QString, QString>> expected = {{QStringLiteral("id_user"), QStringLiteral("9000000000")},
                                                     {QStringLiteral("IDMatch"), QStringLiteral("-1")},
                                                     {QStringLiteral("Vstup"), QStringLiteral("<a b=\"1\"/> & Žluťoučký")}};
    // Comparing lists checks the order of the parameters as well as their values.
    EXPECT_EQ(c.params, expected);
    // The parsed call shows the text already unescaped, so the raw body is what proves the
    // escaping on the wire.
    const QByteArray raw = r.server.requests().first().body;
    EXPECT_TRUE(raw.contains("&lt;a b=")) << raw.constData();
    EXPECT_TRUE(r.server.requests().first().headers.value("content-type").contains("utf-8"));
}

TEST(SoapCall, FailuresAreReportedNotRead)
{
    // set prepares a new responder for each case, so no route is left from the one before;
    // "unrouted" leaves it without any.
    struct Case {
        const char* what;
        std::function<void(SoapResponder&)> set;
        znet::SoapStatus status;
    };
    const QString op = QStringLiteral("KolikTipu");
    const std::vector<Case> cases = {
        {"fault", [&](SoapResponder& r) { r.fault(op, QStringLiteral("Server was unable to process")); },
         znet::SoapStatus::Fault},
        {"http error", [&](SoapResponder& r) { r.raw(op, 503, "busy"); }, znet::SoapStatus::HttpError},
        {"unrouted", [&](SoapResponder&) {}, znet::SoapStatus::HttpError},
        {"no xml", [&](SoapResponder& r) { r.raw(op, 200, "hello"); }, znet::SoapStatus::BadReply},
        {"empty", [&](SoapResponder& r) { r.raw(op, 200, ""); }, znet::SoapStatus::BadReply},
        {"other element", [&](SoapResponder& r) { r.raw(op, 200, "<Envelope><Body><JinyResult>5</JinyResult></Body></Envelope>"); },
         znet::SoapStatus::BadReply},
        {"silent", [&](SoapResponder& r) { r.silent(op); }, znet::SoapStatus::TimedOut},
        {"too large", [&](SoapResponder& r) { r.reply(op, QString(5000, QLatin1Char('x'))); },
         znet::SoapStatus::TooLarge},
    };
    for (const Case& c : cases) {
        SoapResponder r;
        c.set(r);
        znet::SoapRequest q = soapRequest(r, op);
        // Short, because the silent case waits this time out in full.
        q.timeoutMs = 500;
        // The 5000 characters of the "too large" reply exceed this, while the other replies stay
        // far below it.
        q.maxBytes = 2000;
        const znet::SoapResult res = znet::soapCall(q);
        EXPECT_EQ(res.status, c.status) << c.what << ": " << res.message.toStdString();
        // A failure leaves no result that could be taken for an answer, and always some text to
        // show.
        EXPECT_TRUE(res.result.isEmpty()) << c.what;
        EXPECT_FALSE(res.message.isEmpty()) << c.what;
    }
    // The fault text from the server becomes the message unchanged.
    SoapResponder r;
    r.fault(op, QStringLiteral("Chyba serveru"));
    EXPECT_EQ(znet::soapCall(soapRequest(r, op)).message, QStringLiteral("Chyba serveru"));
}

TEST(SoapCall, RefusesAddressesThatAreNotHttp)
{
    znet::SoapRequest q;
    q.host = QStringLiteral("file:///etc");
    q.operation = QStringLiteral("KolikTipu");
    EXPECT_EQ(znet::soapCall(q).status, znet::SoapStatus::BadAddress);
    // soapEndpoint only builds the address, so https can be checked without a server.
    q.host = QStringLiteral("https://tips.example");
    EXPECT_EQ(znet::soapEndpoint(q), QStringLiteral("https://tips.example/0/KolikTipu.asmx"));
}
