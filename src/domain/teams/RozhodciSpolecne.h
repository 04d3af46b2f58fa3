#pragma once
// What the referee and delegate windows share: the main window's current season and league
// and persons' names.
#include <QHash>
#include <QPair>
#include <QString>

namespace zdb { class Database; }

// The main window's current season (0 without one) and its league (-1 unknown).
int RozhodciAktualniSoutez();
int RozhodciAktualniLiga();

// "surname, first name"
QString JmenoOsoby(const QString& prijmeni, const QString& jmeno);

// Surname and first name by code, read at once: referees from ROZHODCI, delegates from Delegati.
using TJmenaOsob = QHash<int, QPair<QString, QString>>;
TJmenaOsob NactiRozhodci(zdb::Database& db);
TJmenaOsob NactiDelegaty(zdb::Database& db);
