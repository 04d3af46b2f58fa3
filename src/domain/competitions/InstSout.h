#pragma once
// Deleting seasons in bulk: the seasons offered for deletion, and deleting one of them while
// keeping its competition out of later packs through the unpack filter.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Session;

struct TSoutezKSmazani {
    int Kod = 0;
    QString Text;   // the name; a season of tables only says so after it
};

// The sports by name: code and name.
QList<QPair<int, QString>> SportyKSmazani(Session& S);
// The seasons of the sport (0: every sport) from year `odRoku` to `doRoku`, both included.
QList<TSoutezKSmazani> SoutezeKSmazani(Session& S, int sport, int odRoku, int doRoku);
// The unpack filter line of the season's competition ("sport / competition"); empty when the
// season names no competition.
QString RadekFiltruSezony(Session& S, int kod);
// Deletes the season with everything of it; with `filtr` its competition's line is added to it
// once (case aside) first.
void VymazSezonu(Session& S, int kod, QStringList* filtr);
