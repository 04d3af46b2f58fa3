// Placements that put each item on the slip by an address or a script call and leave the rest
// to the user.
#include "ui/web/VsazTiket.h"

bool TFVsazTik::PosliPrimo(const TZpusobVsazeni&, int)
{
    return false;
}
