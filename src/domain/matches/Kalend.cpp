/*
 * Picks the table that holds a season's matches and reads one team's calendar rows from it. The
 * season passed to ZapasyTymuKalendare decides only the table: the query is not limited to it, so
 * the team's matches from other competitions in that table come back too, and their codes are
 * collected in souteze.
 */
#include "domain/matches/Kalend.h"

#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "platform/db/Query.h"
#include "store/Session.h"

#include <algorithm>

QString tabulkaZapasu(Session& S, int soutez)
{
    if (TennisTableMode(S) && IsTennisSport(S, CompetitionSport(S, soutez)))
        return QStringLiteral("ZapasT");
    return QStringLiteral("Zapasy");
}

std::vector<TZapasKalendare> ZapasyTymuKalendare(Session& S, int soutez, int tym, int odDat, int doDat,
                                                 std::vector<int>& souteze)
{
    std::vector<TZapasKalendare> zapasy;
    souteze.clear();
    // Bound values, one statement over the team's matches in the window.
    zdb::Query q(&S.RequireData().DBZon);
    // The table name is formatted in because SQL cannot bind identifiers; it comes from
    // tabulkaZapasu, which returns one of two constants. Excluding the end date means adjoining
    // windows such as 1 to 8 and 8 to 15 share no match.
    q.setSql(QStringLiteral("SELECT Soutez, Datum, KodZapasu, Kolo, GoluDomaci, GoluHoste, KodDom, KodHos, Odehrano, "
                            "Vysledek FROM %1 WHERE (KodDom = ? OR KodHos = ?) AND Datum >= ? AND Datum < ? "
                            "ORDER BY Datum, Cas, KodZapasu")
                 .arg(tabulkaZapasu(S, soutez)));
    q.setParams({tym, tym, odDat, doDat});
    q.open();
    for (; !q.eof(); q.next()) {
        TZapasKalendare z;
        z.Soutez = q.field(QStringLiteral("Soutez")).asInt();
        // The conversion drops any time fraction and keeps the day.
        z.Datum = int(q.field(QStringLiteral("Datum")).asFloat());
        z.KodZapasu = q.field(QStringLiteral("KodZapasu")).asInt();
        z.Kolo = q.field(QStringLiteral("Kolo")).asInt();
        z.GolD = q.field(QStringLiteral("GoluDomaci")).asInt();
        z.GolH = q.field(QStringLiteral("GoluHoste")).asInt();
        z.KodDom = q.field(QStringLiteral("KodDom")).asInt();
        z.KodHos = q.field(QStringLiteral("KodHos")).asInt();
        const TDBVysledek v = UnpackResult(PackedByte(q.field(QStringLiteral("Vysledek"))));
        // Either source is enough for a match to count as played: the column or the flag in the
        // packed result.
        z.Odehrano = q.field(QStringLiteral("Odehrano")).asBool() || v.Odehrano;
        z.PoProdlouzeni = v.Prodlouzeni || v.NaPenalty;
        // The linear search keeps the order of first appearance, which a sorted set would lose.
        if (std::find(souteze.begin(), souteze.end(), z.Soutez) == souteze.end())
            souteze.push_back(z.Soutez);
        zapasy.push_back(z);
    }
    return zapasy;
}
