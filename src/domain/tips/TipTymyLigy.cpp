#include "domain/tips/TipTymyLigy.h"

#include "app/Uvodni.h"
#include "store/ATPPoradi.h"
#include "store/Session.h"

#include <QListWidget>

std::vector<TTymLigy> TymyLigyHlavnihoOkna(int Liga)
{
    std::vector<TTymLigy> tymy;
    if (!Uvod)
        return tymy;
    Uvod->AktTymyZLigyL(Liga);
    const QListWidget* seznam = Uvod->TymyZLigy;
    tymy.reserve(seznam->count());
    for (int i = 0; i < seznam->count(); ++i)
        tymy.push_back({seznam->item(i)->text(), seznam->item(i)->data(Qt::UserRole).toInt()});
    return tymy;
}

std::vector<TTymLigy> TymyDoPoradi(const std::vector<TTymLigy>& tymy, int Liga, bool filtr, int doPoradi, double dnes)
{
    if (!filtr)
        return tymy;
    std::vector<TTymLigy> vybrane;
    TRankLookupLimit omezeni(Ses());
    const int zebricek = Ses().Ladders->JeZebricek(Liga);
    for (const TTymLigy& t : tymy) {
        const int misto = Ses().Ladders->VratPoradi(zebricek, t.Kod, dnes);
        if (misto >= 1 && misto <= doPoradi)
            vybrane.push_back(t);
    }
    return vybrane;
}
