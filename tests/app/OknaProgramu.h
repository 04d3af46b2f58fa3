#pragma once
// The main window over the current Session's data folder, and the close-down of every window,
// for the tests that open the program's windows.
#include "app/Uvodni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"

#include <QApplication>
#include <QSpinBox>
#include <memory>

// A main window over the data of the current Session's folder (its data module takes the place
// of the Session's; `data` follows it), its tree built for every period of the seasons of
// `odRoku` to `doRoku`.
inline std::unique_ptr<TUvod> OknoNadDaty(TData*& data, int odRoku, int doRoku)
{
    data = nullptr;
    Ses().Data = nullptr;
    auto uvod = std::make_unique<TUvod>();
    data = Ses().Data.get();
    uvod->NemenRok = true;
    uvod->OdRoku->setValue(odRoku);
    uvod->DoRoku->setValue(doRoku);
    uvod->NemenRok = false;
    uvod->Volby.Obdobi = TObdobiStromu::Vsechno;
    uvod->Souteze.open();
    uvod->NaplnStromSoutezi();
    return uvod;
}

// What the close-down does before the windows go: every window hidden, every window of the
// registry freed; the program is left marked as closing.
inline void ZavriOknaRegistru()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    Ses().Run.Closing = true;
    for (int n = 0; n < PocetFormularu; ++n) {
        delete ExistingForm(n);
        OdznacFormular(n);
    }
}
