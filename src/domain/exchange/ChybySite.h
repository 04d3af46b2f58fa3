#pragma once
// What a user is told when an exchange with a service fails: why, in the words of the program's
// windows (Polish), naming the server. The window says what failed; these say why.
#include "platform/net/NetStatus.h"

#include <QString>
#include <QStringList>

// The server of an address ("www.zondal.cz", "127.0.0.1:8080"); the address itself when it has none.
QString ServerAdresy(const QString& adresa);
// Why an exchange with `server` ended with `status` (`http` the last HTTP status, 0 without one).
QString DuvodChybySite(znet::NetStatus status, int http, const QString& server);

// A reason as a sentence of its own: capital first letter, full stop.
QString VetaDuvodu(const QString& duvod);

// Failed downloads of one run, told together: each reason once, after what it spoiled.
class TChybyStahovani {
public:
    // `co`: what was not fetched, as it reads after "Nie udało się pobrać" ("wyników").
    void Pridej(const QString& co, const QString& duvod);
    bool Prazdne() const { return polozky_.isEmpty(); }
    // "Nie udało się pobrać wyników i oferty: nie znaleziono serwera www.zondal.cz." One line a reason.
    QString Text() const;

private:
    QList<std::pair<QString, QStringList>> polozky_;  // reason, what it spoiled
};
