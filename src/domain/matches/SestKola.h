#pragma once
// The team of a round: the players chosen for one round of a season (SestKola.db), read with
// the number of times each has been chosen so far and stored in the list's order.
#include <QList>
#include <QString>

class Session;

// The gap item of a round's line-up list ("Luka w składzie").
QString MezeraSestavyKola();

// One item of a round's line-up: the player's "surname, first name" (with "(nx)" when counted)
// and code; a gap item has code 0.
struct TPolozkaSestavyKola {
    QString Text;
    int Hrac = 0;
    bool operator==(const TPolozkaSestavyKola&) const = default;
};

// The stored line-up of the round in position order, one gap item where positions skip.
// SPoctem: each name followed by "(n" + "x)", n = 1 + the player's rows in earlier rounds of
// the season.
QList<TPolozkaSestavyKola> NactiSestavuKola(Session& S, int Soutez, int Kolo, bool SPoctem);

// Replaces the round's rows by the items (position = the item's place in the list, from 1;
// gap items are not stored), in one transaction.
void UlozSestavuKola(Session& S, int Soutez, int Kolo, double Datum, const QList<TPolozkaSestavyKola>& Polozky);

// The season takes its player ratings from the daily paper.
bool HodnoceniZDeniku(Session& S, int Soutez);
// "Sestava <round>.kola", with " podle Sportu" when the season takes ratings from the daily.
QString TitulekSestavyKola(Session& S, int Soutez, int Kolo);
