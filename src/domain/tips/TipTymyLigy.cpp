/*
 * Supplies the team lists: one function copies name and code pairs out of a callback of the
 * session, the other keeps the teams whose ladder place is in range.
 */
#include "domain/tips/TipTymyLigy.h"

#include "store/ATPPoradi.h"
#include "store/Session.h"

std::vector<TTymLigy> TymyLigyHlavnihoOkna(Session& S, int Liga)
{
    std::vector<TTymLigy> tymy;
    if (!S.Navigator.TymyZLigy)
        return tymy;
    for (const auto& [jmeno, kod] : S.Navigator.TymyZLigy(Liga))
        tymy.push_back({jmeno, kod});
    return tymy;
}

std::vector<TTymLigy> TymyDoPoradi(Session& S, const std::vector<TTymLigy>& tymy, int Liga, bool filtr, int doPoradi, double dnes)
{
    if (!filtr)
        return tymy;
    std::vector<TTymLigy> vybrane;
    TRankLookupLimit omezeni(S);
    const int zebricek = S.Ladders->JeZebricek(Liga);
    for (const TTymLigy& t : tymy) {
        const int misto = S.Ladders->VratPoradi(zebricek, t.Kod, dnes);
        // A place below 1 fails whatever the limit, so doPoradi 0 gives an empty list.
        if (misto >= 1 && misto <= doPoradi)
            vybrane.push_back(t);
    }
    return vybrane;
}
