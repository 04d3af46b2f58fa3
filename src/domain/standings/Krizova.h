#pragma once
// The cross table: what of it needs no window.
#include <QString>
#include <vector>

// A cell's scores: each "home:away" with its extra-time and walkover marks. False when the
// text is not a list of scores ("1:0, 2:2" with a blank after the comma is not).
struct TSkoreBunky {
    int Domaci = 0, Hoste = 0;
    bool Prodlouzeni = false;
};
bool CtiSkoreBunky(const QString& Text, std::vector<TSkoreBunky>& Skore);
