// Derby groups, without the window.
#include "domain/competitions/Derby.h"

#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/Session.h"

// Selects the TYMSESK rows that match both the grouping and the derby number and returns them as
// (Kod, TYM) pairs; no ORDER BY is set, so callers cannot rely on an order.
QList<QPair<int, QString>> TymyDerby(Session& S, int seskupeni, int derby)
{
    zdb::Query q(&S.RequireData().DBZon);
    q.setSql(QStringLiteral("SELECT TYM, Kod FROM TYMSESK WHERE Seskupeni = ? AND Derby = ?"));
    q.setParams({seskupeni, derby});
    q.open();
    QList<QPair<int, QString>> r;
    for (; !q.eof(); q.next())
        r.append({q.field(QStringLiteral("Kod")).asInt(), q.field(QStringLiteral("TYM")).asString()});
    return r;
}
