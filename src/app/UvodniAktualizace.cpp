// The main window and the update service: the internet test and the time of the last published
// results update, thin members over the download window's functions.
#include "app/Uvodni.h"

#include "platform/text/Warn.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/IntAkt.h"

#include <QLabel>
#include <QNetworkInformation>

bool TUvod::IsConnected()
{
    try {
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadDefaultBackend();
        const QNetworkInformation* ni = QNetworkInformation::instance();
        // No backend, or one that does not know: counted as connected, the download decides.
        return !ni || ni->reachability() != QNetworkInformation::Reachability::Disconnected;
    } catch (...) {
        WarnIgnored("IsConnected");
        return false;
    }
}

bool TUvod::Connected(const QString& Jak)
{
    try {
        if (!IsConnected())
            return false;
        auto* v = EnsureFormAs<TVyslInternet>(VyslInternetFormNumber);
        return v && TestPripojeni(*v, Ses(), Jak, Spusteni);
    } catch (...) {
        WarnIgnored("Connected");
        return false;
    }
}

void TUvod::KdyPoslAkt()
{
    if (auto* v = EnsureFormAs<TVyslInternet>(VyslInternetFormNumber))
        ObnovPosledniAktualizaci(*v, Ses(), LPoslAkt);
}
