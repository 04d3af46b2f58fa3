#pragma once
// The pack run: the seasons chosen in the pack window copied into the pack tables, ready to be
// written as a .vys (or .vsl) file.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Session;
class TDataPakovani;

struct TNastaveniZapakovani {
    QList<int> Souteze;      // season codes, in the order they are packed
    bool IHrace = false;     // scorers, line-ups, sendings-off and their players
    bool Zebricky = false;   // ranking ladders of the seasons' leagues
    bool Omezit = false;     // matches (and ladder snapshots) of OdKdy..DoKdy only
    double OdKdy = 0, DoKdy = 0;
    double OdKdyPak = 0;     // >= 1: only matches changed since
};

struct TPrubehZapakovani {
    // Progress: the season being packed, its index and the number of seasons.
    std::function<void(const QString& Text, int Pozice, int Celkem)> Info;
    // Asked between seasons; true stops the run.
    std::function<bool()> Prerusit;
};

struct TVysledekZapakovani {
    int Soutezi = 0;         // seasons packed
    int Zapasu = 0;          // matches packed
    int Snimku = 0;          // ladder snapshots packed
    QStringList Nazvy;       // names of the packed seasons, for the pack's header
    QStringList Tabulky;     // pack tables with rows (and the season tables), to be written
    bool Preruseno = false;  // stopped: the pack tables hold nothing to write
};

// Empties the pack tables from their templates and packs the chosen seasons with their sports,
// competitions, leagues, groupings with their teams (doubles groupings with those of their
// pairs' players), registered teams, parts, groups, matches with officials, part scores and
// odds, series, placings and, as asked, players with goals, line-ups and sendings-off, and
// ladders; last the alternative names (Dupl). One transaction: a failure or a stop leaves the
// pack tables empty. Database failures propagate.
TVysledekZapakovani Zapakuj(Session& S, TDataPakovani& D, const TNastaveniZapakovani& N,
                            const TPrubehZapakovani& P = {});

// Empties the pack tables from their templates and packs just the chosen ladder snapshots
// (ZebrDat Serie) with their ladders and rows, and what unpacking maps them by: the ladders'
// leagues with their sports and groupings, and the groupings of the ranked teams (players).
// Nazvy gets the ladders' names. One transaction; database failures propagate.
TVysledekZapakovani ZapakujSnimky(Session& S, TDataPakovani& D, const QList<int>& Serie);
