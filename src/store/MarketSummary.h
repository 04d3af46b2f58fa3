#pragma once
// The market summary of a match from links read beforehand: scans that read the links of many
// matches in one statement get the payout figures of KursyNaZapas without a query per match.
#include "store/Odds.h"

#include <vector>

class TData;

// A link of a match with the odds set it points at (zero when there is none).
struct TLinkOdds {
    TOddsLink Link;
    TSkutKursy Odds;
};

// KursyNaZapas of the match with JenHladinu set, over `links`: the match's current links of
// every odds type in key order (bookmaker, type, time) with their odds sets, not empty (without
// links the archive is KursyNaZapas's to read). Leaves MaxVynos1, KMaxVynos1, MaxVynosVse,
// KMaxV1, KMaxV0, KMaxV2 and DatMinDet as KursyNaZapas does; writes nothing.
void MarketPayoutsFromLinks(TData& d, int TypKursu, int KodZapasu, double Datum, int KodHos,
                            const std::vector<TLinkOdds>& links);
