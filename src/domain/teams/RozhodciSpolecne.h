#pragma once
// What the referee and delegate windows share: persons' names.
#include <QHash>
#include <QPair>
#include <QString>

class Session;

namespace zdb { class Database; }

// "surname, first name"
QString JmenoOsoby(const QString& prijmeni, const QString& jmeno);

// Surname and first name by code, read at once: referees from ROZHODCI, delegates from Delegati.
using TJmenaOsob = QHash<int, QPair<QString, QString>>;
TJmenaOsob NactiRozhodci(zdb::Database& db);
TJmenaOsob NactiDelegaty(zdb::Database& db);
