#pragma once
// Balances of the tipping window over its gathered rows: one team's (all, home, away, per
// month, per surface, last-N windows and runs, the warning of matches in other competitions
// close to the fixture) and the pair's head-to-head. Plain functions over the work rows.
#include "common/TeamBalance.h"
#include "tips/TipZapasy.h"

#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <vector>

struct TKontextBilance {
    int Tym = 0;               // the team (SpoctiTym) or the pair's home team (SpoctiSpolu)
    int Soutez = 0;            // the window's season
    int Sport = 0;
    int ZapasLosu = 0;         // the fixture under analysis: the walk stops at it
    double DoDatumu = 0;       // the fixture list's date
    bool JenAktualni = false;  // "Tylko z aktualnej"
    bool TenisPanel = false;
    bool VsechnyPovrchy = true;
    QSet<int> Povrchy;
    bool Levaci = false;
    // The seasons selection (SoutezVybrana); unset: every season.
    std::function<bool(int)> SoutezVybrana;
    // Side flag of the head-to-head in international mode: the row's home team is of the
    // pair's home team's country. Unset: the row's home team is the pair's home team.
    std::function<bool(const TRadekZapasu&)> DomaStrana;
};

struct TBilanceVysledek {
    TBilanceProstredi Bilance;                     // 0 all, 1 home, 2 away
    std::array<TBilanceProstredi, 13> Mesice;      // 1..12
    std::array<TBilanceTymu, 101> Povrchy;         // surface codes 0..100
    QString Varovani;                              // lines joined by "\r"
    int VarovaniTag = 0;                           // the last match reported
    int Vybrano = 0;
};

TBilanceVysledek SpoctiTym(const std::vector<TRadekZapasu>& radky, const TKontextBilance& k);
TBilanceVysledek SpoctiSpolu(const std::vector<TRadekZapasu>& radky, const TKontextBilance& k);

// The success of a balance: (wins + half of the draws and extra-time results) / matches,
// rounded half to even, followed by "%"; empty without matches.
QString UspesnostText(const TBilanceTymu& b);
