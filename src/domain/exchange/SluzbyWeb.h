#pragma once
// The interfaces of the tips web service and the two gateway ports as the SOAP client
// registers them at start: operation, parameters, namespace, action and style. The client of
// the update and exchange services builds its requests from this list.
#include <QList>
#include <QString>
#include <QStringList>

struct TSoapOperace {
    QString Rozhrani;        // interface, e.g. "TipyKZapasuSoap"
    QString Operace;         // operation, e.g. "TipyKZapasu"
    QStringList Parametry;   // "name: type" in call order
    QString Vysledek;        // result type, empty for none
    QString VysledekElement; // element the string result is registered under, empty when none
    QString Namespace;       // namespace URI
    QString SoapAction;      // default SOAP action
    QString Kodovani;        // "utf-8" or "UTF-8"
    bool Dokument = true;    // document style invocation
    bool Volana = true;      // the program calls it
};

// Host of the tips service and of the gateway ports (the scheme included): the default of the
// setting "Host" of section "WebTipy", which may name a plain http server.
inline constexpr const char* TipsServiceHost = "https://www.zondal.cz";
// The service's namespaces and SOAP actions begin with its name as the service itself spells it.
inline constexpr const char* TipsServiceNamespaceBase = "http://www.zondal.cz";
// Placeholder of the constant that signs requests to the tips service; the setting "Klic" of
// section "WebTipy" holds the value agreed with the service.
inline constexpr const char* TipsSigningKeyDefault = "0123456789ABCDEF0123456789ABCDEF01234567";

const QList<TSoapOperace>& SoapOperace();
const TSoapOperace* NajdiSoapOperaci(const QString& operace);
