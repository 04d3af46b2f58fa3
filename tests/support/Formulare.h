#pragma once
// The close-down of a test's registry windows.
#include "store/Session.h"
#include "ui/FormRegistry.h"

#include <initializer_list>

// Frees the windows of these registry numbers and forgets their factories; the program counts
// as closing meanwhile, as it does when its windows go.
inline void ZrusFormulare(std::initializer_list<int> cisla)
{
    Ses().Run.Closing = true;
    for (int n : cisla) {
        delete ExistingForm(n);
        OdznacFormular(n);
        RegisterFormFactory(n, {});
    }
    Ses().Run.Closing = false;
}
