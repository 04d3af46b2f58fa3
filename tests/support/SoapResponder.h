#pragma once
// The tips web service on the loopback server: a canned result text (or status and body) per
// operation, and what each call sent: its path, SOAPAction and parameters in order.
#include "support/LoopbackHttpServer.h"

#include <QList>
#include <QPair>
#include <QString>

class SoapResponder {
public:
    struct Call {
        QString operation;  // from the path "/0/<operation>.asmx"
        QString path;
        QString action;     // the SOAPAction header without its quotes
        QList<QPair<QString, QString>> params;  // children of the request element in order
        QString param(const QString& name) const;
    };

    SoapResponder();
    QString host() const { return server.url(); }
    // The result text of an operation's answers.
    void reply(const QString& operation, const QString& result);
    // A SOAP fault (status 500) for an operation.
    void fault(const QString& operation, const QString& text);
    // A raw answer for an operation.
    void raw(const QString& operation, int status, const QByteArray& body);
    // Accepts the call and never answers.
    void silent(const QString& operation);
    QList<Call> calls() const;
    int count(const QString& operation) const;

    LoopbackHttpServer server;
};
