// Results fed into a team balance record, shared by the balance tests with and without labels.
#pragma once

#include "domain/common/TeamBalance.h"

#include <memory>

namespace {

inline TDBVysledek result(int code, bool late = false)
{
    TDBVysledek r;
    r.Vysledek = static_cast<uint8_t>(code);
    r.Odehrano = code != 0;
    r.Prodlouzeni = late;
    return r;
}

// Feeds home results into the "all" record, as the tipping window does.
struct Balance {
    std::unique_ptr<TBilanceProstredi> p = std::make_unique<TBilanceProstredi>();
    Balance() { ResetBilanceProstredi(*p); }
    TBilanceTymu& all() { return (*p)[0]; }
    void home(int code, bool late = false, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            TPriznakyZapasu f{};
            CountResultHome(all(), result(code, late), f);
            ++all().Zapasu;
            PushBalanceWindows(all(), f);
        }
    }
};

enum { Won, NotLost, NotWon, Lost, DrawnOrLate, NotDrawn };

}  // namespace
