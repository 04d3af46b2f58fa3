#pragma once
// Where a system sheet's columns are placed: the odds of a column at a bookmaker, the bookmaker
// with the best odds after its fee for every column, and the placed-at bookmaker stored per
// column in `rv`. The odds of an item at a bookmaker are read once and kept.
#include <QString>
#include <unordered_map>
#include <vector>

class Session;
class TRozpisModel;

// A bookmaker that takes part: not hidden and the user bets there (Sazim), in table order.
struct TKancelarRozpisu {
    int Kod = 0;
    QString Nazev;
    int ManPopl = 0;
};
std::vector<TKancelarRozpisu> KancelareRozpisu(Session& S);

// The best bookmaker of a column; Kod 0 when none qualifies.
struct TNejlepsiKancelar {
    double Kurs = 0;
    int Kod = 0;
    QString Nazev;
};

class TKancelareRozpisu {
public:
    explicit TKancelareRozpisu(TRozpisModel& m);
    TRozpisModel& M;

    // Reads the sheet's items again and forgets the odds read so far (after every load).
    void Nacti();
    // The odds of system column `Sl` (from 1) at bookmaker SK: the constants' product times the
    // odds of the column's items there (0 when one of them is not offered).
    double KursSloupce(int Sl, int SK);
    // Per system column the best bookmaker; Rozdil the sum of the rounded gains over the
    // columns' current odds at their stakes.
    std::vector<TNejlepsiKancelar> NejlepsiKancelare(double& Rozdil);
    // Stores the placed-at bookmaker and its odds for column Sl; false (nothing stored) when
    // the column has no row in `rv` yet.
    bool UlozKancelar(int Sl, int SK, double Kurs);

    int PocetCteni() const { return cteni_; }   // odds read from the store since Nacti

private:
    struct TPolozka {
        int Misto = 0;          // place 1..P, 0 for a constant item
        int Zapas = 0;
        bool Nalezen = false;   // the data module knows the match
        bool Domaci = true;     // the item's home team is the match's home team
        double Datum = 0;
        int Typ = 0;
        int Tip = 0;
    };
    double kurs(std::size_t polozka, int SK);
    double kursB(std::size_t polozka, std::size_t kancelar);
    std::vector<TPolozka> polozky_;
    std::vector<std::vector<std::size_t>> mista_;   // items of place p at [p]
    std::vector<TKancelarRozpisu> kancelare_;
    // Odds of item i at the taking-part bookmaker b at [i x bookmakers + b]; negative: not read.
    std::vector<double> kurzy_;
    std::unordered_map<long long, double> jineKurzy_;   // other bookmakers (KursSloupce)
    int cteni_ = 0;
};

struct TMaskaMist;
// Marks for sending exactly the items of the column's places and the constant items of the
// ticket (Send), so that the placement sends the column as an accumulator.
void OznacSloupecKOdeslani(Session& S, int tiket, const TMaskaMist& mista, int pocetMist);
