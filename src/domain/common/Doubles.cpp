#include "domain/common/Doubles.h"

#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "store/Session.h"

#include <vector>

namespace {

// Counts the rows of one side: the cursor's index begins with the side's team code and then the
// date, so the range covers exactly the pair's matches of those days.
void countSide(zdb::Table& t, const char* index, int pair, double firstDay, double lastDay,
               bool home, int& wins, int& matches)
{
    t.use(QLatin1String(index));
    t.setRange({pair, firstDay}, {pair, lastDay});
    const QString fOdehrano = QStringLiteral("Odehrano");
    const QString fDom = QStringLiteral("GoluDomaci");
    const QString fHos = QStringLiteral("GoluHoste");
    for (; !t.eof(); t.next()) {
        if (!t.field(fOdehrano).asBool())
            continue;
        ++matches;
        const int dom = t.field(fDom).asInt();
        const int hos = t.field(fHos).asInt();
        if (home ? dom > hos : hos > dom)
            ++wins;
    }
    t.cancelRange();
}

}  // namespace

void CountPairMatches(Session& S, int pair, int& wins, int& matches, double firstDay, double lastDay, int sport)
{
    if (!S.Data)
        return;
    // Dates are whole days; the last day is taken whole.
    const double toEnd = lastDay + 0.99999;
    UseMatchTableOfSport(S, S.Data->XTabZapas, sport);
    countSide(S.Data->XTabZapas, "IDom", pair, firstDay, toEnd, true, wins, matches);
    UseMatchTableOfSport(S, S.Data->TabZapH, sport);
    countSide(S.Data->TabZapH, "IHos", pair, firstDay, toEnd, false, wins, matches);
}

void DoublesWinPercent(Session& S, int player, int& percent, int& wins, double firstDay, double lastDay, int sport)
{
    percent = 0;
    wins = 0;
    if (!S.Data)
        return;
    int matches = 0;
    zdb::Table& t = S.Data->PomCtyrhry;
    const QString fKodDvojky = QStringLiteral("KodDvojky");
    // The pairs first, then the counts: counting moves other cursors of the data module.
    std::vector<int> pairs;
    for (const char* index : {"IHrac1", "IHrac2"}) {
        t.use(QLatin1String(index));
        t.setRange({player}, {player});
        for (; !t.eof(); t.next())
            pairs.push_back(t.field(fKodDvojky).asInt());
        t.cancelRange();
    }
    for (int pair : pairs)
        CountPairMatches(S, pair, wins, matches, firstDay, lastDay, sport);
    if (matches > 0)
        percent = static_cast<int>(ztext::delphiRound(wins * 100.0L / matches));
}
