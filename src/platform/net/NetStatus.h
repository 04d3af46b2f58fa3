#pragma once
// How an exchange over the network ended, for the download and the SOAP call alike: the
// outcomes a user can be told apart (no such server, nobody listening, no answer, a wrong reply).

namespace znet {

enum class NetStatus {
    Ok,
    BadAddress,        // not an http(s) address
    HostNotFound,      // the server's name resolves to nothing
    Refused,           // nothing listens at the server's address
    TimedOut,          // no answer, or no data for too long
    TooSlow,           // the whole exchange took longer than its deadline
    Closed,            // the server ended the connection before the answer was whole
    SecureFailed,      // no secure connection (certificate, protocol)
    HttpError,         // a final HTTP status outside 2xx
    BadRedirect,       // a redirect to another scheme, or from https to http
    TooManyRedirects,
    TooLarge,
    BadReply,          // an answer that is not what was asked for
    Fault,             // the service reported a fault
    Aborted,           // stopped by the caller
    FileError,
    NetworkError,      // any other failure of the connection
};

// The outcome of one of Qt's network errors (a QNetworkReply::NetworkError).
NetStatus statusOfNetworkError(int error);

}  // namespace znet
