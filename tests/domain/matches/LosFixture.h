#pragma once
// Round dates a week apart and numbered teams for the Berger schedule tests.
#include "domain/matches/DelejLos.h"

inline TKolaLosu kolaLosu(int mamKol, int kol, double prvni, int dnech = 7)
{
    TKolaLosu k;
    k.MamKol = mamKol;
    k.Kol = kol;
    k.Datumy.resize(kol + 1);
    k.Kola.resize(kol + 1);
    k.Casy.resize(kol + 1);
    for (int i = 1; i <= kol; ++i) {
        k.Datumy[i] = prvni + dnech * (i - 1);
        k.Kola[i] = i;
    }
    return k;
}

inline QVector<TTymLosu> tymyLosu(int n)
{
    QVector<TTymLosu> v;
    for (int i = 1; i <= n; ++i)
        v << TTymLosu{100 + i, QStringLiteral("T%1").arg(i), i, 0, {}};
    return v;
}
