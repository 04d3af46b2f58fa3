#pragma once
// The money rules of a ticket that every evaluation shares: the bookmaker's fee part `MP`, the
// special bookmakers that charge the fee only on a won ticket, the total odds of an
// accumulator and its profit. The ticket window's evaluation of one ticket and the data
// module's evaluation of all tickets both compute through these, so they cannot drift apart.
#include <QString>

class Session;

// The two hooks of the ticket window that take part in every amount (multiplier of the win and
// deduction from the fee part); constants.
inline constexpr double PolskyTiket = 1.0;
inline constexpr double PolskyMP = 0.0;

// Tickets placed on or before this day (1.1.2001) keep the fee part they were stored with.
inline constexpr double PosledniDenStarehoPoplatku = 36892;

// Fee part of a ticket from the bookmaker's fee in whole per cent: a stake v then costs
// v x (MP + 1.05). A fee of 9 per cent is charged as 8.8.
double PoplatekMP(int ManPopl);
// The bookmaker charges its fee only on a ticket in profit.
bool SpecialniKancelar(const QString& nazev, double bonifikace);

// What the fee rule needs of a ticket's bookmaker.
struct TKancelarTiketu {
    bool Znama = false;  // the code is in the register
    QString Nazev;       // "---" when unknown
    int ManPopl = 0;
};
TKancelarTiketu KancelarTiketu(Session& S, int kancelar);

// The fee part a ticket gets on its bookmaker: 0 for a special bookmaker while the ticket is
// not in profit; `mp` (the stored value) when the bookmaker is not in the register.
double MPTiketu(const TKancelarTiketu& k, double bonifikace, double zisk, double mp);

// The items of a ticket as the evaluation counts them.
struct TPocetPolozek {
    int Pocet = 0, Vyslo = 0, Nevyslo = 0;
    double Soucin = 1.0;  // product of the items' odds
};
// An item state that counts as won ("A", "1") or lost ("N", "0").
bool PolozkaVyhrala(const QString& stav);
bool PolozkaProhrala(const QString& stav);

// Total odds of an accumulator from the items' product with the bonus applied: rounded to
// hundredths (halves to even), 0 when the product is no number.
double KursAkumulatoru(double soucinSBonusem);

// Profit of an accumulator or series ticket: the win rounded by the bookmaker less the stake
// with its fee rounded to tenths when every item won; minus the stake with fee (the bare stake
// at a special bookmaker) when an item lost; 0 while open. `pulky`: the bookmaker rounds to
// halves (BookmakerRoundsToHalves).
double ZiskAkumulatoru(double kurs, double vklad, double mp, const TPocetPolozek& p, bool specialni, bool pulky);
// The stake with the fee: v x (MP + 1.05).
inline double VkladSPoplatkem(double vklad, double mp) { return vklad * (mp + 1.05); }
