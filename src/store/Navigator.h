#pragma once
// What the data layer asks of the windows: values that only an open window knows. Each request
// is answered by the window that installs it and is unset while that window is closed.
#include <QString>
#include <functional>
#include <utility>
#include <vector>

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

    // ---- the main window, answered while it exists ----
    // Steps its competition tree to another season of the league (-1 previous, 1 next) or to
    // the season of a code.
    std::function<void(int Kam)> PrejdiNaSoutez;
    std::function<void(int Kod)> PrejdiNaSoutezKod;
    // Goes to the season its seasons cursor stands on.
    std::function<void()> JdiNaSout;
    // Its teams cursor limited to a season's teams.
    std::function<void(int Soutez)> PomTymyRan;
    // Reads the seasons and the tree again.
    std::function<void()> NactiZnovu;
    // Drops its pending request to rebuild the tree at the next activation.
    std::function<void()> ZrusObnovuStromu;
    // Its list of a league's teams is read again when next needed.
    std::function<void()> ZneplatniTymyZLigy;
    // Shows the mutual matches of a match's teams in its status line.
    std::function<void(int KodZap, bool Prohozeno)> UkazSpolu;
    // Ends the program (the main window closes).
    std::function<void()> ZavriProgram;
    // The league whose teams its list holds (-1: none read yet).
    std::function<int()> LigaTymuZLigy;
    // Its list of a league's teams (names and codes in its order), read for the league first.
    std::function<std::vector<std::pair<QString, int>>(int Liga)> TymyZLigy;
};
