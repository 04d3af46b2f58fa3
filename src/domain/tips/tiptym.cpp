#include "domain/tips/tiptym.h"

int SkupinaKurzu(bool domaci, double kurs, double kFavorit, double kOutsider)
{
    if (kurs <= 0.001)
        return 0;
    // A small tolerance keeps odds typed as the limit inside it.
    if (kurs - 0.0001 <= kFavorit)
        return domaci ? FavoritD : FavoritV;
    if (kurs + 0.0001 >= kOutsider)
        return domaci ? OutsiderD : OutsiderV;
    return 0;
}
