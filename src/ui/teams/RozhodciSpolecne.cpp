/*
 * Asks the competition window's hook for the current season and derives the league only when there
 * is one.
 */
#include "ui/teams/RozhodciSpolecne.h"

#include "store/Lookups.h"
#include "ui/competitions/CompetitionWindows.h"

int RozhodciAktualniSoutez(Session&)
{
    return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
}

int RozhodciAktualniLiga(Session& S)
{
    const int soutez = RozhodciAktualniSoutez(S);
    return soutez > 0 ? CompetitionLeague(S, soutez) : -1;
}
