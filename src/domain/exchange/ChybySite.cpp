/*
 * Turns the outcome of a network exchange into Polish text for the user. ServerAdresy picks the
 * host to name, and DuvodChybySite builds from it a clause without a capital or full stop.
 * VetaDuvodu makes that clause a sentence, while TChybyStahovani gathers clauses and adds its own
 * lead-in and full stop in Text. Reasons are compared as finished texts, so one status on two
 * servers counts as two reasons.
 */
#include "domain/exchange/ChybySite.h"

#include <QUrl>

QString ServerAdresy(const QString& adresa)
{
    const QString a = adresa.trimmed();
    // fromUserInput supplies a missing scheme, so a bare host name parses with a host instead of
    // as a path.
    const QUrl u = QUrl::fromUserInput(a);
    if (!u.isValid() || u.host().isEmpty())
        return a;
    // port() is -1 when the address names none, so a default port is not shown.
    return u.port() > 0 ? u.host() + QLatin1Char(':') + QString::number(u.port()) : u.host();
}

QString DuvodChybySite(znet::NetStatus status, int http, const QString& server)
{
    using znet::NetStatus;
    switch (status) {
    case NetStatus::Ok:
        return {};
    case NetStatus::BadAddress:
        return QStringLiteral("błędny adres serwera %1").arg(server);
    case NetStatus::HostNotFound:
        return QStringLiteral("nie znaleziono serwera %1 (brak połączenia z Internetem albo błędny adres)").arg(server);
    case NetStatus::Refused:
        return QStringLiteral("serwer %1 odmówił połączenia").arg(server);
    case NetStatus::TimedOut:
        return QStringLiteral("serwer %1 nie odpowiada").arg(server);
    case NetStatus::TooSlow:
        return QStringLiteral("serwer %1 przesyła dane zbyt wolno, przerwano po upływie limitu czasu").arg(server);
    case NetStatus::Closed:
        return QStringLiteral("serwer %1 przerwał połączenie przed końcem przesyłania").arg(server);
    case NetStatus::SecureFailed:
        return QStringLiteral("nie udało się nawiązać bezpiecznego połączenia (https) z serwerem %1").arg(server);
    case NetStatus::HttpError:
        return QStringLiteral("serwer %1 odpowiedział błędem HTTP %2").arg(server).arg(http);
    case NetStatus::BadRedirect:
        return QStringLiteral("serwer %1 przekierowuje pod niedozwolony adres").arg(server);
    case NetStatus::TooManyRedirects:
        return QStringLiteral("serwer %1 przekierowuje zbyt wiele razy").arg(server);
    case NetStatus::TooLarge:
        return QStringLiteral("odpowiedź serwera %1 jest zbyt duża").arg(server);
    case NetStatus::BadReply:
    case NetStatus::Fault:
        return QStringLiteral("serwer %1 udzielił niewłaściwej odpowiedzi").arg(server);
    case NetStatus::Aborted:
        return QStringLiteral("przerwano na życzenie użytkownika");
    case NetStatus::FileError:
        return QStringLiteral("nie można zapisać pobranego pliku na dysk");
    case NetStatus::NetworkError:
        break;
    }
    // NetworkError and any value outside the cases end here.
    return QStringLiteral("błąd połączenia z serwerem %1").arg(server);
}

QString VetaDuvodu(const QString& duvod)
{
    if (duvod.isEmpty())
        return duvod;
    return duvod.front().toUpper() + duvod.mid(1) + (duvod.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
}

void TChybyStahovani::Pridej(const QString& co, const QString& duvod)
{
    // A linear search keeps the reasons in the order they first came.
    for (auto& [d, co_] : polozky_) {
        if (d == duvod) {
            if (!co_.contains(co))
                co_ << co;
            return;
        }
    }
    polozky_.append({duvod, {co}});
}

QString TChybyStahovani::Text() const
{
    QStringList radky;
    for (const auto& [duvod, co] : polozky_) {
        // With "a", "b" and "c" this gives "a, b i c". The list is never empty, because Pridej
        // creates an entry together with its first item.
        QString vycet = co.last();
        if (co.size() > 1)
            vycet = QStringList(co.mid(0, co.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" i ") + co.last();
        radky << QStringLiteral("Nie udało się pobrać ") + vycet + QStringLiteral(": ") + duvod + QLatin1Char('.');
    }
    return radky.join(QLatin1Char('\n'));
}
