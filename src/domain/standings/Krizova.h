#pragma once
// The cross table: what of it needs no window.
#include <QSet>
#include <QString>
#include <vector>

class Session;
struct TSezonaTabulky;

// A cell's scores: each "home:away" with its extra-time and walkover marks. False when the
// text is not a list of scores ("1:0, 2:2" with a blank after the comma is not).
struct TSkoreBunky {
    int Domaci = 0, Hoste = 0;
    bool Prodlouzeni = false;
};
bool CtiSkoreBunky(const QString& Text, std::vector<TSkoreBunky>& Skore);

// A match typed into the cross table: the teams of its row and column and the cell's text.
struct TZapasZKrizove {
    int Dom = 0, Hos = 0;
    QString Text;
};
// How the typed matches are stored: all on one day and in one round, of the group's part.
struct TUlozeniKrizove {
    int Soutez = 0;
    int Cast = 0;
    double Datum = 0;  // with the season's ZadatDatum the day; else the round is added to it
    int Kolo = 1;
    // The season's matches are deleted first with everything that hangs on them, but for
    // the fixtures in Zustanou.
    bool Smazat = false;
    QSet<int> Zustanou;
};
// Check step: the first match whose text is not a list of scores (-1: none).
int NectitelnyZapasZKrizove(const std::vector<TZapasZKrizove>& Zapasy);
// Do step, in one transaction: a played match for each score of each cell ("K" in the text:
// awarded), and the season's stored table, positions and analysis marked as out of date.
void UlozZapasyZKrizove(Session& S, const TSezonaTabulky& Sezona, const TUlozeniKrizove& U,
                        const std::vector<TZapasZKrizove>& Zapasy);
