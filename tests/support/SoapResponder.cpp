/*
 * Plays a SOAP service for tests by storing canned answers as routes of a loopback server. The
 * answering methods register under the path built from the operation's name. Nothing is parsed
 * while requests arrive: calls() decodes the server's record anew whenever asked, and count() goes
 * through it.
 */
#include "support/SoapResponder.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
QString path(const QString& operation) { return QStringLiteral("/0/") + operation + QStringLiteral(".asmx"); }
}  // namespace

// The first parameter of that name wins; a missing one compares equal to one sent empty.
QString SoapResponder::Call::param(const QString& name) const
{
    for (const auto& [n, v] : params)
        if (n == name)
            return v;
    return {};
}

SoapResponder::SoapResponder() = default;

void SoapResponder::reply(const QString& operation, const QString& result)
{
    QByteArray body;
    QXmlStreamWriter w(&body);
    const QString env = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    w.writeStartDocument();
    // Declared before the start element, the prefix lands on Envelope itself.
    w.writeNamespace(env, QStringLiteral("soap"));
    w.writeStartElement(env, QStringLiteral("Envelope"));
    w.writeStartElement(env, QStringLiteral("Body"));
    w.writeStartElement(operation + QStringLiteral("Response"));
    // Written while the Response element is still open, so the Result inside it is in this
    // namespace too.
    w.writeDefaultNamespace(QStringLiteral("http://tips.test/ZondalTipy/Zondal"));
    // The writer escapes `result`, so XML given as a result travels as text.
    w.writeTextElement(operation + QStringLiteral("Result"), result);
    // Closes Response, Body and Envelope, which are still open.
    w.writeEndDocument();
    LoopbackHttpServer::Route r;
    r.body = body;
    r.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
    server.route(path(operation), r);
}

void SoapResponder::fault(const QString& operation, const QString& text)
{
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                            "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
                            "<faultcode>soap:Server</faultcode><faultstring>"
        + text.toHtmlEscaped().toUtf8() + "</faultstring></soap:Fault></soap:Body></soap:Envelope>";
    server.route(path(operation), 500, body);
}

void SoapResponder::raw(const QString& operation, int status, const QByteArray& body)
{
    server.route(path(operation), status, body);
}

void SoapResponder::silent(const QString& operation)
{
    LoopbackHttpServer::Route r;
    r.silent = true;
    server.route(path(operation), r);
}

QList<SoapResponder::Call> SoapResponder::calls() const
{
    QList<Call> out;
    for (const LoopbackHttpServer::Request& q : server.requests()) {
        Call c;
        c.path = q.path;
        // Drops the five characters of ".asmx": "/0/Login.asmx" gives "Login".
        c.operation = q.path.section(QLatin1Char('/'), -1).chopped(5);
        c.action = QString::fromUtf8(q.headers.value("soapaction"));
        // The size check keeps a lone quote, both first and last character, from being cut.
        if (c.action.startsWith(QLatin1Char('"')) && c.action.endsWith(QLatin1Char('"')) && c.action.size() >= 2)
            c.action = c.action.mid(1, c.action.size() - 2);
        QXmlStreamReader x(q.body);
        // In Envelope / Body / operation the request element has depth 3 and its parameters depth
        // 4. An empty or broken body ends the loop, and the call is still listed.
        int depth = 0, requestDepth = -1;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement) {
                ++depth;
                if (requestDepth < 0 && x.name() == c.operation) {
                    requestDepth = depth;
                } else if (requestDepth >= 0 && depth == requestDepth + 1) {
                    // Copied before the reader moves on, as x.name() is just a view.
                    const QString name = x.name().toString();
                    c.params.append({name, x.readElementText()});
                    // readElementText has consumed the end tag, so the EndElement branch will not
                    // count it. A parameter with child elements is a reader error and ends the
                    // parsing.
                    --depth;
                }
            } else if (t == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
        out.append(c);
    }
    return out;
}

int SoapResponder::count(const QString& operation) const
{
    int n = 0;
    for (const Call& c : calls())
        n += c.operation == operation;
    return n;
}
