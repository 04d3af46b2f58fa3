#pragma once
// The tip setting of a sport (NastTip.DB): thresholds, weights of the last matches and the
// strength shares of the goal-difference classes, loaded for the engine's prediction.

// One goal-difference class: home share, away share, goal-difference bound.
struct TTridaTipu {
    double Dom = 0, Hos = 0;
    int Gol = 0;
};

// The nine classes A, B, C, D, R, V, X, Y, Z (R has no bound).
struct Procenta {
    TTridaTipu A{0.16, 0.06, 4}, B{0.15, 0.07, 3}, C{0.14, 0.08, 2}, D{0.13, 0.09, 1}, R{0.10, 0.12, 0},
        V{0.08, 0.14, -1}, X{0.07, 0.15, -2}, Y{0.06, 0.16, -3}, Z{0.05, 0.17, -4};
};

// The values of a new setting are the defaults; a season whose setting row is missing uses them.
struct TNastaveniTipu {
    int KolBezRozdilu = 3;
    double ProcentoDomacich = 0.5;
    double ProcentoCelkem = 0.5;
    int MezTipu = 20;
    int MezTipu1 = 40, MezTipu2 = -45;
    int MezTipu10 = -1, MezTipu02 = -1;
    int MezKorekce = 0;
    int KoefBilance = 5;
    int HodZapasu[5] = {5, 4, 3, 2, 1};
    Procenta Pr;
};

class Session;

// Loads the setting into the Session's TipSettings and the sport's match format
// (CurrentPartCount, CurrentPartMinutes). Nothing happens for the sport and setting of the last
// call unless TipParametersStale is set.
void NactiNastaveniTipu(Session& S, int KodSportu, int Nastaveni);

// Set by the sports window after it changed a tip setting: the next load reads it again.

// The sum of the first min(n, 5) match weights.
int SoucetVah(const TNastaveniTipu& N, int n);
