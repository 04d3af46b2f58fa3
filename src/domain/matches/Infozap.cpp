/*
 * Compares an event's second with the end of each period in turn, so with 3 parts in 60 minutes
 * second 1200 still belongs to period 1.
 */
#include "domain/matches/Infozap.h"

#include <algorithm>
#include <cmath>

int ObdobiGolu(int sekundy, int casti, int minuty)
{
    const int delka = casti > 0 ? int(std::lround(double(minuty) / casti)) * 60 : minuty * 60;
    const int pravidelnych = std::max(2, casti);
    for (int i = 1; i <= pravidelnych; ++i)
        if (sekundy <= i * delka)
            return i;
    return 0;
}
