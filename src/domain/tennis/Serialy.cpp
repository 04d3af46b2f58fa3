/*
 * Lists the members and candidates of a series, adds and removes members, and copies a points
 * scheme into the placings of the member competitions. The TSerialInfo flags choose where the
 * lists read membership: Mitink from Souteze, Skupina from the Nad column of Serial, otherwise
 * SerialSout, with Mitink tested first. BodujSerial works from SerialSout alone, so the
 * competitions have to be stored there before it is called. Everything goes through S.Data->DBZon;
 * without S.Data the functions return an empty list, false or zero, or do nothing.
 */
#include "domain/tennis/Serialy.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Session.h"

#include <QSet>

namespace {

QString nazevSeSuffixem(const QString& nazev, const QString& suffix)
{
    return suffix.isEmpty() ? nazev : nazev + QStringLiteral(" - ") + suffix;
}

}  // namespace

TClenoveSerialu SeznamySerialu(Session& S, const TSerialInfo& s, int sezona)
{
    TClenoveSerialu c;
    if (!S.Data || s.Kod <= 0)
        return c;
    zdb::Database& db = S.Data->DBZon;
    if (s.Mitink) {
        zdb::Query q(&db);
        q.setSql(QStringLiteral("SELECT \"Kod souteze\" AS K, Nazev, KNazvu FROM Souteze WHERE Mitink = ? "
                                "ORDER BY Mitink, \"Kod souteze\""));
        q.setParams({s.Kod});
        q.open();
        for (; !q.eof(); q.next())
            c.Clenove.emplace_back(nazevSeSuffixem(q.field(QStringLiteral("Nazev")).asString(),
                                                   q.field(QStringLiteral("KNazvu")).asString()),
                                   q.field(QStringLiteral("K")).asInt());
        return c;
    }
    if (s.Skupina) {
        zdb::Query q(&db);
        // COALESCE lets a null Skupina count as "not a group", so groups themselves are not
        // offered. A series under another group lands in neither list: for group 7, Nad 7 is a
        // member, Nad 0 is available and Nad 9 is skipped.
        q.setSql(QStringLiteral("SELECT Kod, Serial, Nad FROM Serial WHERE Sport = ? AND NOT COALESCE(Skupina, 0) "
                                "ORDER BY Kod"));
        q.setParams({s.Sport});
        q.open();
        for (; !q.eof(); q.next()) {
            const int kod = q.field(QStringLiteral("Kod")).asInt();
            const int nad = q.field(QStringLiteral("Nad")).asInt();
            const QString nazev = q.field(QStringLiteral("Serial")).asString();
            if (nad == s.Kod)
                c.Clenove.emplace_back(nazev, kod);
            else if (nad == 0)
                c.Dostupne.emplace_back(nazev, kod);
        }
        return c;
    }
    // Available competitions are filtered by name, not by code, so one that shares its name with a
    // member is hidden too. Without MaNazev the set stays empty and the whole league season is
    // available.
    QSet<QString> jmena;
    if (s.MaNazev) {
        zdb::Query q(&db);
        q.setSql(QStringLiteral("SELECT Soutez FROM SerialSout WHERE Kod = ? ORDER BY Kod, Soutez"));
        q.setParams({s.Kod});
        q.open();
        for (; !q.eof(); q.next()) {
            const int soutez = q.field(QStringLiteral("Soutez")).asInt();
            const QString nazev = CompetitionName(S, soutez);
            c.Clenove.emplace_back(nazev, soutez);
            jmena.insert(nazev);
        }
    }
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT \"Kod souteze\" AS K FROM Souteze WHERE Liga = ? AND Sezona = ? "
                            "ORDER BY Liga, Sout, \"Kod souteze\""));
    q.setParams({s.Liga, sezona});
    q.open();
    for (; !q.eof(); q.next()) {
        const int kod = q.field(QStringLiteral("K")).asInt();
        const QString nazev = CompetitionName(S, kod);
        if (!jmena.contains(nazev))
            c.Dostupne.emplace_back(nazev, kod);
    }
    return c;
}

void PridejClena(Session& S, const TSerialInfo& s, int clen)
{
    if (!S.Data || s.Kod <= 0)
        return;
    zdb::Database& db = S.Data->DBZon;
    // A series holds a single Nad, so adding it to a group takes it out of an earlier one. A
    // competition may belong to several series; the membership test keeps the same pair from being
    // inserted twice.
    if (s.Skupina)
        db.exec(QStringLiteral("UPDATE Serial SET Nad = ? WHERE Kod = ?"), {s.Kod, clen});
    else if (!JeClenemSerialu(S, s.Kod, clen))
        db.exec(QStringLiteral("INSERT INTO SerialSout (Kod, Soutez) VALUES (?, ?)"), {s.Kod, clen});
}

bool JeClenemSerialu(Session& S, int serial, int soutez)
{
    return S.Data && S.Data->DBZon.scalar(QStringLiteral("SELECT COUNT(*) FROM SerialSout WHERE Kod = ? AND Soutez = ?"),
                                          {serial, soutez}).toInt() > 0;
}

void OdeberClena(Session& S, const TSerialInfo& s, int clen)
{
    if (!S.Data)
        return;
    zdb::Database& db = S.Data->DBZon;
    // The group branch goes by the member's code alone and does not compare Nad with s.Kod.
    if (s.Skupina)
        db.exec(QStringLiteral("UPDATE Serial SET Nad = NULL WHERE Kod = ?"), {clen});
    else
        db.exec(QStringLiteral("DELETE FROM SerialSout WHERE Kod = ? AND Soutez = ?"), {s.Kod, clen});
}

int BodujSerial(Session& S, int serial, int schema)
{
    if (!S.Data || serial <= 0 || schema < 1)
        return 0;
    zdb::Database& db = S.Data->DBZon;
    // Scheme and competitions are both read completely, each query ending with its block, before
    // the first update.
    std::vector<std::pair<int, double>> body;
    {
        zdb::Query q(&db);
        q.setSql(QStringLiteral("SELECT Misto, Body FROM LigaBody WHERE Kod = ? AND Misto >= 1 ORDER BY Kod, Misto"));
        q.setParams({schema});
        q.open();
        for (; !q.eof(); q.next())
            body.emplace_back(q.field(QStringLiteral("Misto")).asInt(), q.field(QStringLiteral("Body")).asFloat());
    }
    std::vector<int> souteze;
    {
        zdb::Query q(&db);
        q.setSql(QStringLiteral("SELECT Soutez FROM SerialSout WHERE Kod = ? ORDER BY Kod, Soutez"));
        q.setParams({serial});
        q.open();
        for (; !q.eof(); q.next())
            souteze.push_back(q.field(QStringLiteral("Soutez")).asInt());
    }
    // Each competition is combined with each scheme place, so 3 competitions and 10 places run 30
    // updates. Rows sharing a place all get its full points: two rows with Misto 3 both receive
    // the Body of place 3.
    int zmeneno = 0;
    zdb::Transaction tr(db);
    for (int soutez : souteze)
        for (const auto& [misto, b] : body)
            zmeneno += db.exec(QStringLiteral("UPDATE Poradi SET Body = ? WHERE Soutez = ? AND Misto = ?"),
                               {b, soutez, misto});
    tr.commit();
    return zmeneno;
}
