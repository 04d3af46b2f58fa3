#pragma once
// The tournament of a season: the winners of its past editions and how the seeded players
// did round by round.
#include <QString>
#include <vector>

class Session;

struct TEdiceTurnaje {
    int Sezona = 0;
    int Kod = 0;     // the edition's season code
    QString Vitez;   // empty without a final
    QString Text() const { return QString::number(Sezona) + QStringLiteral(" - ") + Vitez; }
};

// From `sezona` back: editions of the competition (liga, sout); two missing seasons in a row end the walk.
std::vector<TEdiceTurnaje> VitezoveTurnaje(Session& S, int liga, int sout, int sezona);

struct TUspechKola {
    int Kolo = 0;
    int Prosli = 0;      // seeded players who went through
    int Nasazenych = 0;  // seeded players of the round
    int Hodnota = 0;     // per cent
    QString Popis;       // "1.kolo 3 z 4", "Čtv 2 z 2"
};

// The bars of the seeded players' chart of one edition, in the chart's order.
std::vector<TUspechKola> UspechNasazenych(Session& S, int soutez);

// The season's name without its trailing season ("Wimbledon 2019/2020" -> "Wimbledon ").
QString NazevBezSezony(QString nazev);
