// A team's summary figures.
#include "domain/standings/Infotym.h"

// Divides in double before scaling, so 7 points of 9 give 77.
int UspesnostShrnuti(int Bodu, int Zapasu, int ZaVyhru)
{
    const int z = ZaVyhru * Zapasu;
    return z == 0 ? 0 : static_cast<int>(static_cast<double>(Bodu) / z * 100);
}
