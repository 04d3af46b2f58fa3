/*
 * Opens the offer window by a fixed sequence of calls and switches the program's current
 * bookmaker, reaching the windows through the form registry and passing over those that do not
 * exist.
 */
#include "ui/offer/OfferWindows.h"

#include "store/Changes.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/odds/OddsWindows.h"
#include "ui/filters/FilterWindows.h"

#include <QWidget>

TTipyNaVikendOkno* OtevriNabidku(const TOtevreniNabidky& o)
{
    auto* n = EnsureFormAs<TTipyNaVikendOkno>(22);
    auto* w = dynamic_cast<QWidget*>(n);
    if (!n || !w)
        return nullptr;
    auto* f = ExistingFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber);
    // Visibility is tested before show() below; afterwards a first opening could not be told from
    // a repeated one.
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
    // The load command comes last, when the period, the indexes and the competition list are
    // already set.
    n->BFajfkaClick();
    return n;
}

void UcinKancelarAktualni(Session& S, int Kancelar, const std::function<void()>& poTipovani)
{
    S.Choice.TedKancl = Kancelar;
    for (int n : {11, 18, 19})
        if (auto* o = ExistingFormAs<TJinakKanclOkno>(n))
            o->JinakKancl();
    if (poTipovani)
        poTipovani();
    if (S.Data)
        S.Data->NeSpec = false;
    emit S.Changed.bookmakerChanged(Kancelar);
}
