#pragma once
// Withdrawn tips that the tips service already received: each must reach it as a deletion entry
// in delete.tmp (see AppendTipDeletion in DataVse.h), written before the tip row goes.
#include <vector>

class Session;

// A sent tip by its match, season and team codes (local codes; the entry carries their master codes).
struct TOdvolanyTip {
    int Zapas = 0, S = 0, D = 0, H = 0;
};

// Appends the deletion entries of the tips in one write, in order. The user-tip windows close each
// element with " />", the data layer with "/>" (mezeraPredLomitkem false). Raises Vyj when the file
// cannot be written; nothing is then written.
void AppendTipDeletions(Session& S, const std::vector<TOdvolanyTip>& tipy, bool mezeraPredLomitkem);
