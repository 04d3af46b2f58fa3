// What the line-up picker reads, without the window.
#include "domain/teams/Sezhracu.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/Session.h"

#include <vector>

TCodedList HraciProSestavu(Session& S, int tym, double datum)
{
    TData& data = S.RequireData();
    TCodedList hraci;
    data.NactiHraceTymu(tym, datum, datum, hraci, true, false);
    // The second read runs only when the first finds nobody; a squad of a single player is
    // returned as it is.
    if (hraci.count() == 0)
        data.NactiHraceTymu(tym, datum, datum, hraci, false, false);
    return hraci;
}

int PredchoziZapasTymu(Session& S, int soutez, int zapas, int tym)
{
    zdb::Query q(&S.RequireData().DBZon);
    // The season's matches in the order of the ISoutez index.
    q.setSql(QStringLiteral("SELECT KodZapasu, KodDom, KodHos FROM Zapasy WHERE Soutez = ?"
                            " ORDER BY Datum, Cas, KodZapasu"));
    q.setParams({soutez});
    q.open();
    struct Z {
        int kod, dom, hos;
    };
    std::vector<Z> zapasy;
    // 0 is a real position in the list, hence -1 for a match not found.
    int tento = -1;
    for (; !q.eof(); q.next()) {
        zapasy.push_back({q.fieldAt(0).asInt(), q.fieldAt(1).asInt(), q.fieldAt(2).asInt()});
        if (zapasy.back().kod == zapas && tento < 0)
            tento = int(zapasy.size()) - 1;
    }
    if (tento < 0)
        return -1;
    // Walks back to the nearest earlier match with the side at home or away: in the order 10
    // (sides 1-2), 11 (3-4), 12 (1-3), side 1 asking from 12 gets 10.
    for (int i = tento - 1; i >= 0; --i)
        if (zapasy[size_t(i)].dom == tym || zapasy[size_t(i)].hos == tym)
            return zapasy[size_t(i)].kod;
    return 0;
}

int CoZadatSouteze(Session& S, int soutez)
{
    if (soutez <= 0)
        return 0;
    // A season that is not found also gives 0, since an empty result converts to 0.
    return S.RequireData()
        .DBZon.scalar(QStringLiteral("SELECT CoZadat FROM Souteze WHERE \"Kod souteze\" = ?"), {soutez})
        .toInt();
}
