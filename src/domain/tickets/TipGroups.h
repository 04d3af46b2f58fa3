#pragma once
// Tip groups by odds range: the selected tips of a ticket gathered into groups whose combined
// odds lie in a chosen range, each tip's group number then written as its group mark.
#include <vector>

class Session;

struct TTipSkupiny {
    int Kod = 0;         // KODUDALOSTI
    double Kurs = 0;
    int Skupina = 0;     // 0 none
    bool Pouzit = false;
};

struct TPredvolbaSkupin {
    double MinKurs = 2.0;
    double MaxKurs = 2.8;
    int MaxTipu = 4;
};

// The four presets of the dialog.
TPredvolbaSkupin VychoziPredvolba(int n);

// The items of the ticket that are not constant and carry the Send mark, by date and time.
std::vector<TTipSkupiny> SeberTipy(Session& S, int tiket);
// Puts every tip into a group (numbers from 1 in the order the groups are filled).
void UdelejSkupiny(std::vector<TTipSkupiny>& tipy, const TPredvolbaSkupin& p);
// Writes each tip's group number as two digits into its item's group mark, in one transaction.
void ZapisSkupiny(Session& S, int tiket, const std::vector<TTipSkupiny>& tipy);
