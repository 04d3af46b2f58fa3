/*
 * Works out who belongs to a team for a season and changes that data through the session's
 * database. ObdobiSouteze yields the day range of a season, and the condition from
 * MembershipOverlapsSql takes such a range as its two parameters. The reading functions run their
 * own queries, while the two writing ones move the session's shared table objects, so they must
 * leave those without a half-finished edit.
 */
#include "domain/teams/HraliVTymuVypocet.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "store/DataVse.h"
#include "store/Session.h"

#include <cmath>

bool ObdobiSouteze(Session& S, int soutez, double& Od, double& Do)
{
    if (soutez <= 0 || !S.Data)
        return false;
    // One statement for both ends; the season's stored bounds are not always up to date.
    zdb::Query q(&S.Data->DBZon);
    // Without GROUP BY the aggregate returns a row even when the season has no matches, so the
    // NULL check on Od is what detects that case; Od and Do then keep the caller's values.
    q.setSql(QStringLiteral("SELECT MIN(Datum) AS Od, MAX(Datum) AS Do FROM Zapasy WHERE Soutez = ?"));
    q.setParams({soutez});
    q.open();
    if (q.eof() || q.field(QStringLiteral("Od")).isNull())
        return false;
    // Drops the time of day: 45000.75 becomes 45000.
    Od = std::floor(q.field(QStringLiteral("Od")).asFloat());
    Do = std::floor(q.field(QStringLiteral("Do")).asFloat());
    return true;
}

QString MembershipOverlapsSql(const QString& kdy, const QString& doKdy)
{
    // k <= od <= e | k <= do <= e | od <= k <= do | (k <= do and open end): the same four cases.
    const QString k = QStringLiteral("COALESCE(%1, 0)").arg(kdy);
    const QString e = QStringLiteral("COALESCE(%1, 0)").arg(doKdy);
    // The inner SELECT names the two parameters once, so the four cases can repeat them without
    // further binding. For the period 100..200, a membership from 50 with end 0 passes only
    // through the last case.
    return QStringLiteral("(SELECT (%1 <= p.od AND p.od <= %2) OR (%1 <= p.do AND p.do <= %2)"
                          " OR (p.od <= %1 AND %1 <= p.do) OR (%1 <= p.do AND %2 = 0)"
                          " FROM (SELECT ? AS od, ? AS do) AS p)")
        .arg(k, e);
}

QSet<int> NominovaniHraci(Session& S, int soutez, int tym)
{
    QSet<int> hraci;
    if (!S.Data)
        return hraci;
    zdb::Query q(&S.Data->DBZon);
    q.setSql(QStringLiteral("SELECT Hrac FROM Kadr WHERE Soutez = ? AND Tym = ?"));
    q.setParams({soutez, tym});
    q.open();
    for (; !q.eof(); q.next())
        hraci.insert(q.field(QStringLiteral("Hrac")).asInt());
    return hraci;
}

bool PrepniNominaci(Session& S, int soutez, int tym, int hrac)
{
    if (!S.Data)
        return false;
    zdb::Table& k = S.Data->XTabKadr;
    k.use();
    try {
        if (k.findKey({soutez, tym, hrac})) {
            k.remove();
            return false;
        }
        k.append();
        k.field(QStringLiteral("Soutez")).setInt(soutez);
        k.field(QStringLiteral("Tym")).setInt(tym);
        k.field(QStringLiteral("Hrac")).setInt(hrac);
        return k.post();
    } catch (const zdb::DbError&) {
        // Drops the half-filled new row, so the shared table isn't left in edit state for its next
        // user.
        if (k.editing())
            k.cancel();
        throw;
    }
}

void NastavKonecClenstvi(Session& S, const QList<int>& kody, const QVariant& konec)
{
    if (!S.Data || kody.isEmpty())
        return;
    zdb::Table& h = S.Data->TabHrali;
    if (h.editing())
        h.cancel();
    // The rows are looked up by membership code here, so the index is switched; both the normal
    // and the error path switch it back with use().
    h.use(QStringLiteral("IKod"));
    try {
        zdb::Transaction tx(S.Data->DBZon);
        for (int kod : kody) {
            // A code without a row is skipped, and the others are still changed.
            if (!h.findKey({kod}))
                continue;
            h.edit();
            if (konec.isValid())
                h.field(QStringLiteral("DoKdy")).setFloat(konec.toDouble());
            else
                h.field(QStringLiteral("DoKdy")).setNull();
            if (!h.post())
                h.cancel();
        }
        tx.commit();
    } catch (const zdb::DbError&) {
        // The transaction object is already gone here, having left its scope without a commit.
        if (h.editing())
            h.cancel();
        h.use();
        throw;
    }
    h.use();
}
