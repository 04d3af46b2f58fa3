/*
 * Builds a SOAP request, posts it and turns the reply into a SoapResult. The call checks the
 * address, sends the envelope, and waits in a local event loop while signal handlers gather the
 * body and watch its size and the time. When the loop ends, the body goes through the parser, even
 * after an HTTP error, since it may hold a fault. The address, envelope and parsing functions keep
 * no state and need no network.
 */
#include "platform/net/Soap.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

namespace znet {

namespace {

const QString EnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

QString trimmedHost(const QString& host)
{
    QString h = host.trimmed();
    while (h.endsWith(QLatin1Char('/')))
        h.chop(1);
    return h;
}

// Integers go through 64-bit numbers, so no locale affects the digits; booleans use XML Schema's
// lower-case words.
QString valueText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return QString::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toULongLong());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return v.toString();
    }
}

}  // namespace

QString soapEndpoint(const SoapRequest& request)
{
    return trimmedHost(request.host) + QStringLiteral("/0/") + request.operation + QStringLiteral(".asmx");
}

QString soapAction(const SoapRequest& request) { return request.ns + QLatin1Char('/') + request.operation; }

QByteArray soapEnvelope(const SoapRequest& request)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    // Namespaces written before any element is open are attached to the next one, here the
    // Envelope.
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema"), QStringLiteral("xsd"));
    w.writeNamespace(EnvelopeNs, QStringLiteral("soap"));
    w.writeStartElement(EnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(EnvelopeNs, QStringLiteral("Body"));
    w.writeStartElement(request.operation);
    // Must follow the start of the operation element: the parameters, written without a prefix,
    // then inherit this namespace.
    w.writeDefaultNamespace(request.ns);
    for (const auto& [name, value] : request.params)
        w.writeTextElement(name, valueText(value));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Stops at the first result element outside a fault, so whatever follows it is not checked. The
// result is matched by local name in any namespace, while Fault must be in the envelope namespace.
SoapResult parseSoapReply(const QByteArray& body, const QString& operation)
{
    SoapResult r;
    const QString resultName = operation + QStringLiteral("Result");
    QXmlStreamReader x(body);
    bool inFault = false;
    std::optional<QString> fault;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = x.name();
        if (name == QLatin1String("Fault") && x.namespaceUri() == EnvelopeNs) {
            inFault = true;
            // An empty but present text marks the fault, so one without a faultstring is still
            // reported, as "SOAP fault".
            fault = QString();
        } else if (inFault && name == QLatin1String("faultstring")) {
            fault = x.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (!inFault && name == resultName) {
            r.result = x.readElementText(QXmlStreamReader::IncludeChildElements);
            // A result element cut off before its end tag, or otherwise malformed, becomes
            // BadReply with the reader's error text.
            if (x.hasError())
                break;
            r.status = SoapStatus::Ok;
            return r;
        }
    }
    if (fault) {
        r.status = SoapStatus::Fault;
        r.message = fault->isEmpty() ? QStringLiteral("SOAP fault") : *fault;
    } else {
        r.status = SoapStatus::BadReply;
        r.message = x.hasError() ? x.errorString() : QStringLiteral("no %1 in the reply").arg(resultName);
    }
    return r;
}

SoapResult soapCall(const SoapRequest& request)
{
    SoapResult r;
    const QUrl url(soapEndpoint(request));
    const QString scheme = url.scheme().toLower();
    // Without a scheme, "example.org" leaves the URL with no host and is refused before anything
    // is sent.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        r.status = SoapStatus::BadAddress;
        r.message = QStringLiteral("not an http(s) address: ") + url.toString();
        return r;
    }

    QNetworkAccessManager manager;
    QNetworkRequest q(url);
    q.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    q.setRawHeader("SOAPAction", '"' + soapAction(request).toUtf8() + '"');
    q.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    q.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Redirects are not followed; a 3xx answer ends below as HttpError.
    q.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply* reply = manager.post(q, soapEnvelope(request));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QByteArray body;
    std::optional<SoapStatus> stop;
    // The first reason wins. It is stored before abort(), which makes the reply finish with a
    // cancel error that would otherwise hide why the call was stopped.
    auto end = [&](SoapStatus why, const QString& message) {
        if (stop)
            return;
        stop = why;
        r.message = message;
        reply->abort();
    };
    // The size is checked as data arrives, so an oversized reply is dropped early; exactly
    // maxBytes is still accepted.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        body += reply->readAll();
        if (body.size() > request.maxBytes)
            end(SoapStatus::TooLarge, QStringLiteral("reply over %1 bytes").arg(request.maxBytes));
    });
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        end(SoapStatus::TimedOut, QStringLiteral("no reply within %1 ms").arg(request.timeoutMs));
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(request.timeoutMs);
    // A reply that has already finished will not signal again, and the loop would wait in vain.
    if (!reply->isFinished())
        loop.exec();
    timer.stop();

    r.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Bytes may still be unread when the reply finishes; they can push the body over the limit,
    // hence the second size check below.
    if (!stop)
        body += reply->readAll();
    // Error and text are copied out because the reply is deleted next.
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    reply->disconnect();
    delete reply;

    if (stop) {
        r.status = *stop;
        return r;
    }
    if (body.size() > request.maxBytes) {
        r.status = SoapStatus::TooLarge;
        r.message = QStringLiteral("reply over %1 bytes").arg(request.maxBytes);
        return r;
    }
    // A fault comes with status 500: its text says more than the status.
    if (r.httpStatus >= 300 || error != QNetworkReply::NoError) {
        SoapResult f = parseSoapReply(body, request.operation);
        if (f.status == SoapStatus::Fault) {
            f.httpStatus = r.httpStatus;
            return f;
        }
        // The HTTP status takes precedence over Qt's error: a 404 gives HttpError and "HTTP 404",
        // while a refused connection, with status 0, gives Refused.
        r.status = r.httpStatus >= 300 ? SoapStatus::HttpError : statusOfNetworkError(error);
        r.message = r.httpStatus >= 300 ? QStringLiteral("HTTP %1").arg(r.httpStatus) : errorText;
        return r;
    }
    SoapResult p = parseSoapReply(body, request.operation);
    p.httpStatus = r.httpStatus;
    return p;
}

}  // namespace znet
