#pragma once
// A team's place through a season: one point per stored table snapshot.
#include <QList>
#include <QString>

class Session;

struct TBodPoradi {
    int Kolo = 0;
    double Datum = 0;   // Delphi day number
    int Poradi = 0;
    // The axis label: the round ("5.k.") with `kola`, otherwise the short date.
    QString Popis(bool kola) const;
};

struct TPoradiVSezone {
    int Tymu = 0;                // the season's teams: the depth of the place axis
    QList<TBodPoradi> Body;      // by snapshot date
};

TPoradiVSezone PoradiTymuVSezone(Session& S, int season, int team);
