/*
 * Applies the active filter to the offer window, letting the filter's flags decide between
 * redrawing the tips and computing them again.
 */
#include "ui/filters/FilterWindows.h"

#include "ui/offer/OfferWindows.h"

#include <QWidget>

int PouzijNaNabidku(TFiltrZapasuOkno& Filtr, TTipyNaVikendOkno& Nabidka, bool Tichy)
{
    auto* okno = dynamic_cast<QWidget*>(&Nabidka);
    if (!Tichy && okno && !okno->isVisible())
        okno->show();
    int vysledek = 0;
    if ((okno && okno->isVisible()) || Tichy) {
        if (!Tichy && okno)
            okno->raise();
        if (!Filtr.ZnovuTipovat()) {
            Nabidka.ZobrazTipy();
        } else if (Filtr.ZmenitSouteze()) {
            Nabidka.VyprazdniVybraneSouteze();
            if (!Nabidka.Inicializuj())
                Nabidka.VyplnTipy();
        } else {
            Nabidka.VyplnTipy();
        }
        // Cleared after the run, so that the next call only redraws through ZobrazTipy until
        // something sets the flag again.
        Filtr.NastavZnovuTipovat(false);
        vysledek = Nabidka.SpoctiZapasy();
        Filtr.NastavMelJsemFiltr(true);
    }
    Nabidka.ZobrazMrizku();
    return vysledek;
}
