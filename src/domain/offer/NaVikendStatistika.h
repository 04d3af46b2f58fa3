#pragma once
// The statistics of an offered match: each team's last six matches, and its record in the
// past year's matches whose odds for an outcome lay close to the odds offered now. Every cell
// comes with the lines of the matches behind it, for the panel's hints.
#include "store/Odds.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <map>
#include <tuple>
#include <vector>

class Session;

// One cell of the panel.
struct TBunkaStatistiky {
    QString Text;     // what the cell shows
    int Hodnota = 0;  // the signed percentage of a similar-odds cell (0 elsewhere)
    QString Hint;     // one line per match, each ended by a carriage return
};

// A match of a team as the walks read it.
struct TZapasTymu {
    int KodZapasu = 0, Soutez = 0, KodDom = 0, KodHos = 0, GoluDomaci = 0, GoluHoste = 0, Vysledek = 0;
    double Datum = 0, Cas = 0;
    QByteArray Koment;
};

// What one refresh of the panel shares.
struct TStatistikaZapasu {
    bool Tenis = false;   // the offered competition is of a tennis sport (303, 306)
    int Soutez = 0;       // the offered competition
    QString Tabulka = QStringLiteral("Zapasy");  // its match table (ZapasT for apart tennis)
    int Tolerance = 10;   // SumKRozdil: per cent of the offered odds
    bool Procenta = false;  // CBSumP: "60% (5)" rather than "3 / 2"

    // What one refresh has read already: the sixteen cells walk the same teams' matches and
    // look up the same matches' odds and names again and again.
    mutable QHash<int, QString> Jmena, Souteze;
    mutable std::map<std::tuple<int, int, double, int>, std::vector<TZapasTymu>> Zapasy;
    mutable QHash<int, TSkutKursy> Kurzy;
};


// The team's played matches in `Tabulka` before `Kdy` (date and time: a match of that day
// counts only when its time is earlier) and dated after Kdy - 365 days, newest first: its home
// matches (Kde 1), its away matches (2) or both merged by date and time (0); at most `Nejvyse`
// (0: all). Read through the team's own index ranges.
std::vector<TZapasTymu> ZapasyTymu(Session& S, const QString& Tabulka, int Tym, int Kde, double Kdy, int Nejvyse = 0);

// Wins, draws and losses of the team's last six played matches before `Kdy` ("2 - 0 - 1");
// after extra time or on penalties a match is a draw.
TBunkaStatistiky PosledniZapasyTymu(Session& S, const TStatistikaZapasu& n, int Tym, int Kde, double Kdy);

// How often outcome `Vysledek` (1 "1", 2 "10", 3 "0", 4 "02", 5 "2", 6 "12", seen from the
// offered match) came true in the team's matches of the year before `Datum` whose odds of it
// lay within the tolerance of `Kurs`. Each past match is judged with its own odds at the
// current bookmaker, looked up with its own date (so old matches reach the odds archive).
TBunkaStatistiky SpoctiPodobneKursy(Session& S, const TStatistikaZapasu& n, int Tym, int Kde, int Vysledek,
                                    double Datum, double Kurs);

// The verdict of a played match for an outcome: true when it came true. A result after extra
// time or on penalties is a draw.
bool VysloVysledek(int Vysledek, int GoluDomaci, int GoluHoste, int VysledekBajt);

// The signed percentage of a record: hits of n rounded half to even, negative when the
// offered odds pay more than the record's fair odds.
int ZnamenkoProcent(int Trefy, int Celkem, double Kurs);
