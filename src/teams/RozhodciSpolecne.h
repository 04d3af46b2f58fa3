#pragma once
// What the referee and delegate windows share: the main window's current season and league,
// persons' names and the striped look of their grids.
#include <QHash>
#include <QPair>
#include <QString>

class GridView;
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

// Odd rows on the `PozSud` background while `VybSud` is on, unless selected or focused.
void PruhujRadky(GridView& grid);
