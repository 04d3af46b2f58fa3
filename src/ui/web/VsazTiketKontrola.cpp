// Placements that read the bookmaker's slip back and compare it with the ticket.
#include "ui/web/VsazTiket.h"

bool TFVsazTik::PosliSKontrolou(const TZpusobVsazeni&, int)
{
    return false;
}
