#include "ui/offer/OfferWindows.h"

#include "ui/FormRegistry.h"
#include "ui/filters/FilterWindows.h"

#include <QWidget>

TTipyNaVikendOkno* OtevriNabidku(const TOtevreniNabidky& o)
{
    auto* n = EnsureFormAs<TTipyNaVikendOkno>(22);
    auto* w = dynamic_cast<QWidget*>(n);
    if (!n || !w)
        return nullptr;
    auto* f = ExistingFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber);
    if (f && !w->isVisible()) {
        f->NastavZnovuTipovat(true);
        f->NastavZmenitSouteze(true);
    }
    n->JenNabidku = o.JenNabidku;
    n->NastavObdobi(o.OdD, o.DoD, o.CasOd, o.CasDo);
    if (o.SoutezZUvodu)
        n->FiltrZUvodu();
    n->UdelejIndexy();
    if (!o.Ukotvit)
        w->show();
    // The activation clears Nemenit; offscreen and docked it does not come by itself.
    n->Aktivuj();
    n->NactiSeznamSoutezi();
    n->ZobrazTipovani();
    if (f)
        f->NastavZmenitSouteze(true);
    n->BFajfkaClick();
    return n;
}
