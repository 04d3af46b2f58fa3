#pragma once
// The downloaded special offers of one bookmaker from today on: the offer kinds with the number
// of their items, and the items of one kind as the browser's grid shows them.
#include <QString>
#include <array>
#include <vector>

class Session;

struct TDruhNabidky {
    int ID = 0;
    QString Popis;   // "Desc (count)"
};

// `sport` above 0 restricts to the sport; `jenSoutez` to competition `soutez`.
std::vector<TDruhNabidky> DruhyNabidek(Session& S, int kancl, double dnes, int sport, bool jenSoutez, int soutez);

// One grid row: date "d.m.", Kod, Desc1, Desc2 and the six odds K1, K0, K2, K10, K02, K12.
struct TPolozkaNabidky {
    int Inc = 0;
    std::array<QString, 10> Text;
};
struct TNabidka {
    std::vector<TPolozkaNabidky> Radky;
    std::array<QString, 10> Hlavicka;   // headers of columns 4 to 9 (0 to 3 stay empty)
};
// Items of the kind; two items alike in a row (competition, sport, texts, event number) show
// once, the later one.
TNabidka PolozkyNabidky(Session& S, int kancl, int idNabidka, double dnes);

// An item as the ticket takes it.
struct TPolozkaNaTiket {
    bool Nalezena = false;
    double Datum = 0, Cas = 0;
    QString Kod;
};
TPolozkaNaTiket PolozkaNabidky(Session& S, int inc);
