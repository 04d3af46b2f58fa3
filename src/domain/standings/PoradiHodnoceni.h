#pragma once
// The columns of the league table that come from outside the table: the attendance of the
// season's matches and the team ratings, summed per team and block (total, home, away).
#include <QHash>
#include <QString>
#include <array>
#include <vector>

class Session;
class TBufTymy;
struct TSezonaTabulky;

// Adds the attendance of the season's matches to each team's blocks (zeroed first): of the
// part Cast (0 and -2 all, -3 those without a part) and, with OmezKol, of the rounds OdKol
// to DoKol.
void SpoctiDivaky(Session& S, TBufTymy& Tymy, int Soutez, int Cast, bool OmezKol, int OdKol, int DoKol);

// The rating columns of a season: power-play and short-handed goals of ice hockey (when
// scorers are entered) and the ratings of the players table, per team and block; with Proti
// also what the opponents reached. Index 0 of the lists is unused.
struct THodnoceniTymu {
    int PocetHodn = 0;
    std::vector<int> IDHodn{0};
    std::vector<QString> TXTHodn{QString()};
    std::vector<bool> JeReal{false}, HodnVzest{false};
    QHash<int, std::array<std::vector<double>, 3>> Hodnoceni;  // by team code
    // "x" for a rated row without a match, "xx" for one whose match is of neither team (the
    // window shows it as its caption); empty when none.
    QString Znacka;
};
THodnoceniTymu SpoctiHodnoceniTymu(Session& S, const TSezonaTabulky& Sezona, TBufTymy& Tymy, bool Proti);
