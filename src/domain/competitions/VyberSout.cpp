// Merging two competitions of the competitions register.
#include "domain/competitions/VyberSout.h"

#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "store/Session.h"

// Looks up both competitions first, so that an unknown code ends the call before the transaction
// starts. Inside it the old name is stored for `na`, then seasons and memberships are pointed to
// `na`. The row of `z` goes last, once these tables no longer refer to it.
bool ZtotozniSouteze(Session& S, int z, int na)
{
    if (!S.Data || z == na || z <= 0 || na <= 0)
        return false;
    zdb::Database& db = S.Data->DBZon;
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT Kod, Nazev, Liga FROM Sout WHERE Kod IN (?, ?)"));
    q.setParams({z, na});
    q.open();
    QString nazevZ;
    // Stays -1 when `na` has no row, so a league code of 0 still counts as found.
    int ligaNa = -1;
    for (; !q.eof(); q.next()) {
        if (q.field(QStringLiteral("Kod")).asInt() == z)
            nazevZ = q.field(QStringLiteral("Nazev")).asString();
        else
            ligaNa = q.field(QStringLiteral("Liga")).asInt();
    }
    if (nazevZ.isEmpty() || ligaNa < 0)
        return false;
    zdb::Transaction tx(db);
    S.Data->NovyDupl(10, nazevZ, na, ligaNa, false);
    db.exec(QStringLiteral("UPDATE Souteze SET Sout = ? WHERE Sout = ?"), {na, z});
    // A filter holding both keeps one membership.
    db.exec(QStringLiteral("DELETE FROM Podobn WHERE Sout = ?1 AND Kod IN (SELECT Kod FROM Podobn WHERE Sout = ?2)"),
            {z, na});
    db.exec(QStringLiteral("UPDATE Podobn SET Sout = ? WHERE Sout = ?"), {na, z});
    db.exec(QStringLiteral("DELETE FROM Sout WHERE Kod = ?"), {z});
    tx.commit();
    return true;
}
