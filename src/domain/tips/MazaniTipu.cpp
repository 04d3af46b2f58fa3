/*
 * Deletes user tips by a caller's condition and logs the ones already sent, with reading, deleting
 * and logging inside one transaction.
 */
#include "domain/tips/MazaniTipu.h"

#include "store/TipDeletion.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "store/Session.h"

int SmazUzivatelskeTipy(Session& S, zdb::Database& db, const QString& podminka, const QVariantList& parametry)
{
    zdb::Transaction tx(db);
    std::vector<TOdvolanyTip> odeslane;
    {
        zdb::Query q(&db);
        // The sent rows are read before the delete, as their keys are gone afterwards. The
        // brackets keep an OR in podminka from bypassing the Odeslano test.
        q.setSql(QStringLiteral("SELECT Zapas, S, D, H FROM UserT WHERE Odeslano = 1 AND (%1)").arg(podminka));
        q.setParams(parametry);
        q.open();
        for (q.first(); !q.eof(); q.next())
            odeslane.push_back({q.fieldAt(0).asInt(), q.fieldAt(1).asInt(), q.fieldAt(2).asInt(), q.fieldAt(3).asInt()});
    }
    const int smazano = db.exec(QStringLiteral("DELETE FROM UserT WHERE %1").arg(podminka), parametry);
    // Written last: a failure here rolls the deletes back, so no tip goes without its entry.
    AppendTipDeletions(S, odeslane, true);
    tx.commit();
    return smazano;
}
