#pragma once
// The table of a series of events (a race series, a tour, a meeting): the points of every
// event summed per participant or per stable, optionally for one discipline, or the podium of
// every event. Match-based events get their final rankings from their tables first.
#include <QString>
#include <QVariantList>
#include <vector>

class Session;

// A series as the table reads it: a meeting's events, a group of child series, its points
// scheme and its parent series.
struct TSerial {
    bool Nalezen = false, Mitink = false, Skupina = false;
    int Bodovani = 0, Nad = 0;
};
TSerial NactiSerial(Session& S, int Kod);

// The series chosen, its discipline (0: all) and whether stables are ranked, not participants.
struct TVolbySerialu {
    int Serial = 0;
    int Disciplina = 0;
    bool Staje = false;
};

// Rebuilds the rankings of the series' match-based events (one transaction); nothing while
// the season `Soutez` is not itself played as matches.
void ObnovPoradiZapasu(Session& S, int Soutez, int Serial);
// The classification statement and its values.
QString SqlKlasifikace(Session& S, const TVolbySerialu& V, QVariantList& Hodnoty);

// One row of the classification as shown: place "n.", name, points and average place.
struct TRadekKlasifikace {
    int Kod = 0;  // the participant or the stable
    QString Misto, Jmeno, Body, Prumer;
};
std::vector<TRadekKlasifikace> KlasifikaceSerialu(Session& S, const TVolbySerialu& V);

// One row of the podiums: an event's heading (its name and date) or a place of it.
struct TRadekViteze {
    bool Nadpis = false;
    int Soutez = 0, Tym = 0;
    QString Misto, Jmeno, Vysledek, Body;
};
// The first `Kolik` places of every event of the series, by date.
std::vector<TRadekViteze> ViteziSerialu(Session& S, const TVolbySerialu& V, int Kolik);
