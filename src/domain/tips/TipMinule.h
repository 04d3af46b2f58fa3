#pragma once
// The past seasons of the tipping window's page "Ostatnia kolejka": the fixtures of the round
// the fixture list stands on, and for each fixture the results of the same two teams in every
// past season from a chosen year (one column per season), or their balance.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Session;

struct TMinuleNastaveni {
    QString TabulkaZapasu = QStringLiteral("Zapasy");  // ZapasT for tennis kept apart
    int Soutez = 0;              // the window's season
    int Sezona = 0;              // its year
    bool Kola = false;           // played in rounds: the round picks the fixtures, else the date
    int Kolo = 0;                // the fixture list row's round (as stored)
    double Datum = 0;            // and its date
    int OdRoku = 2008;           // "Od roku"
    bool JenBilans = false;      // "Tylko bilans"
    bool JenDoma = false;        // "Tylko u siebie"
    bool Prostredi = false;      // the competition tells home and away apart
    bool Remizy = false;         // Tip0 or Prodlouzeni
    bool JenTurnaje = false;     // the sport has tournaments only: surface prefixes
    bool Nasazuje = false;       // the sport seeds its players: year titles
    std::function<QString(int)> JmenoTymu;     // unset: TeamsBuffer's names
    std::function<QString(int)> ZkratkaPovrchu; // unset: the surfaces register
};

struct TMinuleSezony {
    QStringList Titulky;                       // "Zápas" and one per season column
    struct TRadek {
        int Domaci = 0, Hoste = 0;
        QString Zapas;                         // "home - away"
        QStringList Bunky;                     // one per season column
    };
    std::vector<TRadek> Radky;
};

TMinuleSezony NaplnMinuleSezony(Session& S, const TMinuleNastaveni& n);
// A season cell's results condensed: "1 - 1 - 0  4:1" (with draws) or "1 - 0  4:1".
QString BilancBunky(const QString& bunka, bool remizy);
