#pragma once
// The balance before a match: both teams counted the way the standings count them over the
// current season up to the match's day, last season up to the same point and all of last
// season, over all matches and over home (or away) matches; and the last mutual match.
#include "domain/standings/PoradiVypocet.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Session;

// Six block triples of one request: [period][block], periods 0 this season, 1 a year
// before, 2 last season; blocks 0 all, 1 home, 2 away.
struct TBilancePredZapasem {
    StatistikaProstredi Dom[3][3] = {}, Hos[3][3] = {};
    double ProsleDatum = 0;   // the first date of the limit round last season (else today)
    int MinulaSezona = -1;    // last season's code, -1 none
};

// Counts one season into both teams' triples up to (not including) `den`; limitKola > 0 counts
// only rounds below it without play-off matches and lowers prosleDatum to the first date of
// a round at or past the limit.
void SpoctiBilanciSezony(Session& S, StatistikaProstredi (&dom)[3], StatistikaProstredi (&hos)[3], int sezona,
                         int domaci, int hoste, int limitKola, double den, double& prosleDatum);
// The whole request; `kola`: the competition is played in rounds; `dnes` today.
TBilancePredZapasem SpoctiBilanciPredZapasem(Session& S, int sezona, int domaci, int hoste, int kolo, bool playOff,
                                            double datum, bool kola, double dnes);
// The latest played mutual match before `den` (the reverse pairing too in tennis or without
// home ground): its code, 0 none; `text` gets "(d.m.yy) goals:goals" from the first team's side.
int PosledniVzajemnyZapas(Session& S, int sezona, int domaci, QString& text, double den, int hoste);
// Cells 1..5 of a balance row: matches, "w - d - l", "for:against", points, points per match.
QStringList BunkyBilance(const StatistikaProstredi& b);

// One row of a tennis balance grid: a tournament heading (bold) or a match of the player.
struct TRadekTenisu {
    QString Text[4];
    bool Oddil = false;
    int Zapas = 0;  // the match of a match row
};
// A player's recent record before a tournament: the matches of the linked qualifying (or
// main) competition with "Q" rounds, then of last year's edition, then the last match at the
// following tournament within 50 days of the start (a won final, "++", unless a loss came
// first). `misto` gives the opponent's ladder place the day before a match.
std::vector<TRadekTenisu> BilanceTenisuHrace(Session& S, int sezona, int hrac,
                                            const std::function<int(int souper, double den)>& misto);
