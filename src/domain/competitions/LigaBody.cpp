// Points schemes for places, without the window.
#include "domain/competitions/LigaBody.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/Session.h"

// Reads, adds and deletes points schemes straight in the database, holding no state of its own
// between calls.
QList<QPair<int, QString>> SeznamBodovani(Session& S)
{
    zdb::Query q(&S.RequireData().DBZon);
    q.setSql(QStringLiteral("SELECT Bodovani, Kod FROM Bodovani ORDER BY Bodovani COLLATE CZNOCASE"));
    q.open();
    QList<QPair<int, QString>> r;
    for (; !q.eof(); q.next())
        r.append({q.field(QStringLiteral("Kod")).asInt(), q.field(QStringLiteral("Bodovani")).asString()});
    return r;
}

QString PridejBodovani(Session& S, const QString& nazev)
{
    // The cut comes before the insert, so the caller gets the name as it was sent to the database
    // and can find the scheme by it.
    const QString ulozeny = nazev.left(40);
    S.RequireData().DBZon.exec(QStringLiteral("INSERT INTO Bodovani (Bodovani) VALUES (?)"), {ulozeny});
    return ulozeny;
}

void SmazBodovani(Session& S, int kod)
{
    zdb::Database& db = S.RequireData().DBZon;
    // One transaction covers both deletes, so a failure between them cannot leave a scheme
    // stripped of its points.
    zdb::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM LigaBody WHERE Kod = ?"), {kod});
    db.exec(QStringLiteral("DELETE FROM Bodovani WHERE Kod = ?"), {kod});
    tx.commit();
}
