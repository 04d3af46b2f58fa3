/*
 * Sorts a player into one of three marks by the ratio of clay wins to other wins.
 */
#include "store/PovrchoviHraci.h"

int KlasifikujSpecialistu(int VyhryAntuka, int VyhryJinde, const TMezeSpecialisty& Meze)
{
    // With the default limits, 4 against 3 gives 1.333 and so SpecAntuka.
    const double pomer = VyhryJinde > 0 ? double(VyhryAntuka) / VyhryJinde : VyhryAntuka == 0 ? 1 : 99;
    if (pomer <= Meze.Rychly)
        return SpecRychly;
    if (pomer > Meze.Antuka)
        return SpecAntuka;
    return SpecUniverzal;
}
