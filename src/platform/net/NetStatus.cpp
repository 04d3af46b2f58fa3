/*
 * Sorts Qt's network errors into the outcomes the program reports, with a single switch and no
 * state, so callers need not know Qt's error codes. Outcomes such as TooLarge or Fault do not come
 * from here.
 */
#include "platform/net/NetStatus.h"

#include <QNetworkReply>

namespace znet {

NetStatus statusOfNetworkError(int error)
{
    // The cast accepts any int: a value with no case of its own, known to Qt or not, ends as
    // NetworkError.
    switch (static_cast<QNetworkReply::NetworkError>(error)) {
    case QNetworkReply::NoError:
        return NetStatus::Ok;
    case QNetworkReply::HostNotFoundError:
        return NetStatus::HostNotFound;
    case QNetworkReply::ConnectionRefusedError:
        return NetStatus::Refused;
    case QNetworkReply::TimeoutError:
        return NetStatus::TimedOut;
    case QNetworkReply::RemoteHostClosedError:
        return NetStatus::Closed;
    case QNetworkReply::SslHandshakeFailedError:
        return NetStatus::SecureFailed;
    case QNetworkReply::TooManyRedirectsError:
        return NetStatus::TooManyRedirects;
    case QNetworkReply::InsecureRedirectError:
        return NetStatus::BadRedirect;
    case QNetworkReply::OperationCanceledError:
        return NetStatus::Aborted;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolInvalidOperationError:
        return NetStatus::BadReply;
    default:
        return NetStatus::NetworkError;
    }
}

}  // namespace znet
