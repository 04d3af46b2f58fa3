#pragma once
// Rules behind the odds window's commands: the window height of the panel switches, the series
// type an odds type opens, the bet links of the odds cells, and the tip codes a "Synot Tip"
// ticket takes.
#include <QString>
#include <QStringList>

class Session;

// ZVyslClick: the window's new height from the shown parts (`pane` the match pane, `anal` the
// analysis panel, `mrizka` the odds grid) and their heights; the height stays when nothing asks.
int VyskaOknaKurzu(int vyska, bool mrizka, bool pane, bool anal, int hPane, int hAnal, int hDole, int hSout);
// The top edge that keeps a window inside the screen's height (never above 0).
int HorniOkrajOkna(int top, int vyska, int obrazovka);

// The result-series type (0..8) and part (-1 unchanged) of an odds type; false: leave both.
bool TypSerieKurzu(int typKursu, int& typSerie, int& cast);

// The tip a "Synot Tip" ticket item of bet type `typSazky` keeps for `tip`.
QString TipSynotTip(int typSazky, const QString& tip);

// Whether the match's first special bet (else, with the archive present, its first archived one)
// lists the away team `kodHos` as home: the special odds window then names it first.
bool SpecialniKursyObracene(Session& S, int zapas, int kodHos, bool archiv);

// A bet link of an odds cell: which bookmaker opener to call and with what; Otevrit false when
// what the bookmaker needs is missing.
struct TOdkazKurzu {
    bool Otevrit = false;
    QString Oper;       // "Betfair", "Fortuna", "TipsportPL", ...
    QStringList Id;     // for Fortuna the country first
};
TOdkazKurzu OdkazKurzu(Session& S, const QString& anchor, int zapas, int kancelar, int typ, double dnes);
