#pragma once
// Merging two competitions of the competitions register.

class Session;

// Merges competition `z` into `na`: its seasons and filter memberships move (a membership `na`
// already has is dropped), `z` is deleted and its name kept as another name of `na`. One
// transaction; false (nothing changed) when either is unknown or they are the same.
bool ZtotozniSouteze(Session& S, int z, int na);
