#pragma once
// Handing a ticket to the online placement, without the windows: the number of combination
// positions of a ticket, its parameter in the list, the started-match question, and the list of
// a series' tickets marked for placing as the placement window shows it.
#include "domain/web/WebSazeni.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class Session;

// An item as the window shows it, in its current order.
struct TPolozkaKVsazeni {
    int KodZapasu = 0;
    bool Konstanta = false;
    QString OznaceniZap, Domaci, Hoste;
    bool Send = false;
};

// Combination positions: items less the fixed ones; for MaxiKombi the number of group changes
// among the non-fixed items (the first counts when its mark is not empty). At most 16. The
// count stops where the cancel box's flag `zruseno` was set.
int PocetAkoPozic(int druh, const std::vector<TPolozkaKVsazeni>& polozky, const bool* zruseno = nullptr);

// "K" with the AKO levels 1..pocet whose stake rounds to 1 or more (kinds 1 and 2), "T" for
// kind 9, empty otherwise.
QString ParamKVsazeni(int druh, const std::array<double, 17>& A, int pocet);

// The question for the first item whose match has started (date and time of the match at or
// before now); nullopt when none has. `jenOdeslane`: only items marked Send are looked at.
std::optional<QString> OtazkaZacatehoZapasu(Session& S, const std::vector<TPolozkaKVsazeni>& polozky,
                                            bool jenOdeslane = false);

// The tickets of the series with Sazka 1 in ISeDatum order, at most 100: a separator line,
// the header "T n;;;", the items, the stake line; the summary of stakes and maximum wins.
TFrontaKVsazeni SestavKVsazeni(Session& S, int serie, int pocetAkoPozic);

// Marks every item of the ticket for sending (Send true).
void OznacVseKOdeslani(Session& S, int kodTiketu);

// The ticket's Sazka (1 marked for placing, 0 not).
void NastavSazku(Session& S, int kodTiketu, int sazka);
