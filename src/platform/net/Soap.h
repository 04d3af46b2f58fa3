#pragma once
// A blocking SOAP 1.1 call in document/literal style: the request element is named after the
// operation and holds the parameters in order; the answer's string result is read from the
// element "<operation>Result". The caller's thread runs a nested event loop until the reply is
// in. HTTP errors, SOAP faults, time-outs and replies over a size limit are failures.
#include "platform/net/NetStatus.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace znet {

struct SoapRequest {
    QString host;       // scheme and host, "http://example.org" (a trailing "/" is ignored)
    QString ns;         // namespace URI of the request element
    QString operation;  // posted to host + "/0/" + operation + ".asmx"
    // Name and value in call order: texts are escaped, integers written in decimal.
    QList<QPair<QString, QVariant>> params;
    int timeoutMs = 60000;            // the whole call, from sending to the last byte
    qint64 maxBytes = qint64(8) << 20;  // a larger reply is refused
};

using SoapStatus = NetStatus;

struct SoapResult {
    SoapStatus status = SoapStatus::NetworkError;
    int httpStatus = 0;  // 0 when no answer came
    QString result;      // the text of "<operation>Result"
    QString message;     // what went wrong (the fault string for a fault)
    bool ok() const { return status == SoapStatus::Ok; }
};

// The endpoint and the SOAPAction header of a request.
QString soapEndpoint(const SoapRequest& request);
QString soapAction(const SoapRequest& request);
// The UTF-8 envelope of a request.
QByteArray soapEnvelope(const SoapRequest& request);
// Reads a reply body: the result text, or the fault, or BadReply when neither is there.
SoapResult parseSoapReply(const QByteArray& body, const QString& operation);

SoapResult soapCall(const SoapRequest& request);

}  // namespace znet
