#pragma once
// A guarded step of the main window: an error is logged and swallowed, the sequence goes on.
#include "platform/text/Warn.h"

template <typename F>
void chranene(F&& f, const char* kde = "TUvod")
{
    try {
        f();
    } catch (...) {
        WarnIgnored(kde);
    }
}
