#pragma once
// The program's tips of a whole season computed again (the match entry's re-tipping), without
// the window: tennis seasons with the tennis model, others by a table computation in tipping
// mode whose tips are written back to the matches table in one transaction.

class Session;

// Re-tips the season. Afterwards the match buffer holds its matches with the new tips. Failures
// of the steps do not stop the later ones; they are reported together in one message.
void ZnovuNatipuj(Session& S, int Soutez);
