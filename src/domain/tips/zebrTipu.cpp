/*
 * Totals the web tips of each match in SQL and turns the unplayed matches of the wanted days into
 * rows with six counts and the leading outcome. The query limits w.Kdy with a margin, and the loop
 * then checks the match's own date. The counts are selected in the order in which Pocty and
 * NejviceTipovany index them.
 */
#include "domain/tips/zebrTipu.h"

#include "store/DataVse.h"
#include "store/Lookups.h"
#include "platform/db/Query.h"
#include "store/Session.h"

#include <cmath>

int NejviceTipovany(const int (&pocty)[6])
{
    int nej = 0;
    for (int i = 1; i < 6; ++i)
        if (pocty[i] > pocty[nej])
            nej = i;
    // The first pass keeps the earliest of equal maxima: 4,0,4,0,0,0 leaves index 0, and this pass
    // turns it into -1.
    for (int i = 0; i < 6; ++i)
        if (i != nej && pocty[i] == pocty[nej])
            return -1;
    return nej;
}

std::vector<TNejviceTipovany> NajdiZapasy(Session& S, int dnes, int dni)
{
    std::vector<TNejviceTipovany> out;
    zdb::Query q(&S.RequireData().DBZon);
    q.setSql(QStringLiteral(
        "SELECT coalesce(Q1, 0) + coalesce(Q0, 0) + coalesce(Q2, 0) + coalesce(Q10, 0) + coalesce(Q02, 0)"
        " + coalesce(Q12, 0) AS Soucet, Q1, Q10, Q0, Q02, Q2, Q12, w.Z, w.S, w.Kdy, z.KodDom, z.KodHos, z.Datum,"
        " z.Odehrano FROM TipyWeb w LEFT JOIN Zapasy z ON z.KodZapasu = w.Z"
        " WHERE w.Kdy >= ? AND w.Kdy <= ? ORDER BY Soucet DESC"));
    q.setParams({dnes - 2, dnes + dni + 3});
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const int soucet = q.fieldAt(0).asInt();
        // Totals only fall from here on, so no later row can qualify.
        if (soucet <= 2)
            break;
        if (q.fieldAt(10).isNull() || q.fieldAt(13).asBool())
            continue;  // the match is gone or played
        const double datum = std::floor(q.fieldAt(12).asFloat());
        // With dni = 1 only the day dnes itself passes.
        if (datum < dnes || datum > dnes + dni - 1)
            continue;
        TNejviceTipovany r;
        r.Zapas = q.fieldAt(7).asInt();
        r.Soutez = q.fieldAt(8).asInt();
        r.Kdy = datum;
        r.Soucet = soucet;
        for (int i = 0; i < 6; ++i)
            r.Pocty[i] = q.fieldAt(1 + i).asInt();
        r.Nejvice = NejviceTipovany(r.Pocty);
        r.Dvojice = TeamName(S, q.fieldAt(10).asInt()) + QLatin1Char('-') + TeamName(S, q.fieldAt(11).asInt());
        out.push_back(r);
    }
    return out;
}
