#pragma once
// What the data layer asks of the windows: values that only an open window knows. Each request
// is answered by the window that installs it and is unset while that window is closed.
#include <functional>

struct TNavigator {
    // The season chosen in the competitions editor: new groups and parts belong to it.
    std::function<int()> AktualniSoutezSoutezi;
    // The sport of the offences register: a new offence belongs to it.
    std::function<int()> SportPrestupku;
    // While both the offer window and the match filter are open: the offer's first day and the
    // filter's number of days. The last mutual match is then looked for no further back than
    // six times that many days before the offer.
    std::function<double()> OdDNabidky;
    std::function<int()> ZaKolikDnuFiltru;
};
