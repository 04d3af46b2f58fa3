#pragma once
// Merging two player records: player B's transfers, goals, squad memberships, line-ups,
// injuries, photo, nominations, ratings and national-team rows move onto player A, B's name
// becomes another name of A and B is deleted. One transaction: all of it or nothing.
#include "domain/competitions/Ztotozni.h"

#include <vector>

// The statements of the merge in their order (without the other-name record).
std::vector<TPrikazZameny> PrikazyZtotozneniHracu(int A, int B);
// Merges B into A. A merge of a player with himself, an unknown player or a database error
// changes nothing and says why; true when done.
bool ZtotozniHrace(int A, int B);
