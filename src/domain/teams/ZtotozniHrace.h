#pragma once
// Merging two player records: player B's transfers, goals, squad memberships, line-ups,
// injuries, photo, nominations, ratings and national-team rows move onto player A, B's name
// becomes another name of A and B is deleted. One transaction: all of it or nothing.
#include "domain/competitions/Ztotozni.h"

#include <QString>
#include <vector>

// The statements of the merge in their order (without the other-name record).
std::vector<TPrikazZameny> PrikazyZtotozneniHracu(int A, int B);
// What a merge came to: done, or why not in the words the user is told (empty without a data
// module); Chyba marks a database error, the others are refusals.
struct TZtotozneniHracu {
    bool Hotovo = false;
    QString Zprava;
    bool Chyba = false;
};
// Merges B into A. A merge of a player with himself, an unknown player or a database error
// changes nothing.
TZtotozneniHracu ZtotozniHrace(Session& S, int A, int B);
