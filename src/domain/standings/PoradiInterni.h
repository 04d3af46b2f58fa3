#pragma once
// What the standings units share inside: the season row as the engine reads it, and the walk
// over a team buffer in its own order.
#include "store/Seznamy.h"

#include <QString>

// The fields of a season row (Souteze.DB) the engine reads.
struct TSezonaTabulky {
    bool Nalezena = false;
    int Kod = 0, Liga = 0, Sport = 0, Sout = 0, Sezona = 0, Tipovani = 0, JeKval = 0, Body = 0, Hodnoceni = 0,
        Det = 0;
    bool JenPlayOff = false, Prostredi = false, ProdlouzeniJeRemiza = false, ZadatDatum = false, Kola = false,
         ZmenaVeSportu = false, DvojTipy = false, JenDvojTipy = false, Tip0 = false, Prodlouzeni = false,
         Tipovat = false, SpoctenaTabulka = false, ProvedenaAnalyzaCelkem = false;
    QString NulovaPuvSila;
    double UpravaKdy = 0;
    // Read for the table window.
    QString Nazev;
    int CelkemKol = 0, CastKol = 0, Uroven = 0, CoZadat = 0;
    bool NeZapasy = false, PlayOff = false;
};

// Reads the season row (positions the data module's Souteze on it).
bool NactiSezonu(Session& S, int Kod, TSezonaTabulky& Sez);

// Calls f for every team of the buffer in bucket order along the code chains (the order of
// TBufTymy::VratDalsiTymSouteze).
template <class F>
void ZaTymy(TBufTymy& B, F f)
{
    for (int i = 1; i <= TBufTymy::PocetPrihradek; ++i)
        for (JedenTym* t = B.TabProTymyAKody[i].Kod; t; t = t->DalsiKod)
            f(*t);
}

// A team that takes part in the season and has statistics.
inline bool TymSeStatistikou(const JedenTym& t)
{
    return t.VSezone && t.Statistika;
}

// Adds to a run byte, stopping at 255.
inline void PrictiSerii(uint8_t& s)
{
    if (s < 255)
        ++s;
}
