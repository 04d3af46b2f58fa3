/*
 * Loads the names of referees and delegates into hashes keyed by code, both through one reader
 * that differs only in the SQL it is given, so that callers can look up many people without a
 * query for each.
 */
#include "domain/teams/RozhodciSpolecne.h"

#include "store/Lookups.h"
#include "platform/db/Query.h"
#include "store/Session.h"

QString JmenoOsoby(const QString& prijmeni, const QString& jmeno)
{
    return prijmeni + QStringLiteral(", ") + jmeno;
}

namespace {
TJmenaOsob nactiJmena(zdb::Database& db, const QString& sql)
{
    TJmenaOsob r;
    zdb::Query q(&db);
    q.setSql(sql);
    q.open();
    for (; !q.eof(); q.next()) {
        const int kod = q.fieldAt(0).asInt();
        if (!r.contains(kod))   // the first of a repeated code, as a keyed lookup finds it
            r.insert(kod, {q.fieldAt(1).asString(), q.fieldAt(2).asString()});
    }
    return r;
}
}  // namespace

TJmenaOsob NactiRozhodci(zdb::Database& db)
{
    // rowid settles which row comes first when a code repeats, and nactiJmena keeps that one.
    return nactiJmena(db, QStringLiteral("SELECT Kod, Prijmeni, Jmeno FROM ROZHODCI ORDER BY Kod, rowid"));
}

TJmenaOsob NactiDelegaty(zdb::Database& db)
{
    return nactiJmena(db, QStringLiteral("SELECT ID_Delegata, Prijmeni, Jmeno FROM Delegati ORDER BY ID_Delegata"));
}
