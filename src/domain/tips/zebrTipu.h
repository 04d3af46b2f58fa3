#pragma once
// The most-tipped coming matches: the matches the tips service's users tipped most, with their
// counts per outcome and the outcome most of them chose.
#include <QString>
#include <vector>

class Session;

struct TNejviceTipovany {
    int Zapas = 0, Soutez = 0;
    double Kdy = 0;  // the match date
    QString Dvojice;
    int Soucet = 0;
    int Pocty[6] = {};        // 1, 10, 0, 02, 2, 12
    int Nejvice = -1;         // the outcome chosen by more than each other one, -1 none
};

// The outcome index whose count is above each of the others, -1 on a tie for the highest.
int NejviceTipovany(const int (&pocty)[6]);
// The coming matches of `dni` days from `dnes` with more than two web tips, most tipped first.
std::vector<TNejviceTipovany> NajdiZapasy(Session& S, int dnes, int dni);
