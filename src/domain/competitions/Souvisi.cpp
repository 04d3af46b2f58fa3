// Competition filters, without the window.
#include "domain/competitions/Souvisi.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/Session.h"

namespace {

// The country of a league as its abbreviation (the two old codes mapped as the data module does).
const char* const Zeme =
    "CASE N.Zkratka WHEN 'ROM' THEN 'ROU' WHEN 'JAP' THEN 'JPN' ELSE COALESCE(N.Zkratka, '') END";

// Opens the prepared statement and collects its rows in the order the SQL gives. Columns are read
// by name, so a statement passed here must return Kod, Nazev and Zeme. No rows give an empty list.
QList<TSoutezFiltru> nacti(zdb::Query& q)
{
    q.open();
    QList<TSoutezFiltru> r;
    for (; !q.eof(); q.next())
        r.append({q.field(QStringLiteral("Kod")).asInt(), q.field(QStringLiteral("Nazev")).asString(),
                  q.field(QStringLiteral("Zeme")).asString()});
    return r;
}

}  // namespace

QString TSoutezFiltru::Text(bool podleLig) const
{
    // Inside the struct, Zeme is the row's own abbreviation, not the SQL text of that name above.
    // A league without a country has it empty, so its text begins with " / ".
    return podleLig ? Zeme + QStringLiteral(" / ") + Nazev : Nazev;
}

// Hidden filters are returned too, with Zobrazit false, so leaving them out is up to the caller.
QList<TFiltrSoutezi> FiltrySportu(Session& S, int sport)
{
    zdb::Query q(&S.RequireData().DBZon);
    q.setSql(QStringLiteral("SELECT Nazev, Kod, Zobrazit FROM SeznPod WHERE Sport = ? ORDER BY Nazev COLLATE CZNOCASE"));
    q.setParams({sport});
    q.open();
    QList<TFiltrSoutezi> r;
    for (; !q.eof(); q.next())
        r.append({q.field(QStringLiteral("Kod")).asInt(), q.field(QStringLiteral("Nazev")).asString(),
                  q.field(QStringLiteral("Zobrazit")).asBool()});
    return r;
}

// The inner joins drop a membership whose competition or league no longer exists. The left join
// keeps a league without a known country, with an empty Zeme; a league stored under ROM comes out
// as ROU.
QString DotazClenuFiltru()
{
    return QStringLiteral("SELECT S.Nazev, S.Kod, ") + QLatin1String(Zeme)
           + QStringLiteral(" AS Zeme FROM Podobn P JOIN Sout S ON P.Sout = S.Kod "
                            "JOIN LIGY L ON L.\"Kod ligy\" = S.Liga LEFT JOIN NAROD N ON N.Kod = L.Stat "
                            "WHERE P.Kod = ? ORDER BY S.Nazev COLLATE CZNOCASE");
}

QList<TSoutezFiltru> ClenoveFiltru(Session& S, int filtr)
{
    zdb::Query q(&S.RequireData().DBZon);
    q.setSql(DotazClenuFiltru());
    q.setParams({filtr});
    return nacti(q);
}

// Unlike the members' statement this one has no ORDER BY, so a caller that needs the names in
// order must sort them.
QList<TSoutezFiltru> SoutezeMimoFiltr(Session& S, int sport, int filtr)
{
    zdb::Query q(&S.RequireData().DBZon);
    q.setSql(QStringLiteral("SELECT S.Nazev, S.Kod, ") + QLatin1String(Zeme)
             + QStringLiteral(" AS Zeme FROM Sout S JOIN LIGY L ON L.\"Kod ligy\" = S.Liga "
                              "LEFT JOIN NAROD N ON N.Kod = L.Stat WHERE L.KodSportu = ? "
                              "AND S.Kod NOT IN (SELECT Sout FROM Podobn WHERE Kod = ?)"));
    q.setParams({sport, filtr});
    return nacti(q);
}

// No lookup is made first: the refusal of the insert is itself the answer, turned into false
// instead of an exception.
bool PridejDoFiltru(Session& S, int filtr, int sout)
{
    zdb::Database& db = S.RequireData().DBZon;
    try {
        db.exec(QStringLiteral("INSERT INTO Podobn (Kod, Sout) VALUES (?, ?)"), {filtr, sout});
    } catch (const zdb::DbError&) {
        return false;   // a membership held already stays one
    }
    return true;
}

void OdeberZFiltru(Session& S, int filtr, int sout)
{
    S.RequireData().DBZon.exec(QStringLiteral("DELETE FROM Podobn WHERE Kod = ? AND Sout = ?"), {filtr, sout});
}

// Kod is left to the database and not returned, so a caller that needs the new filter's code must
// read the filters again.
void NovyFiltr(Session& S, const QString& nazev, int sport)
{
    S.RequireData().DBZon.exec(QStringLiteral("INSERT INTO SeznPod (Nazev, Sport, Zobrazit) VALUES (?, ?, 1)"),
                               {nazev, sport});
}

void PrejmenujFiltr(Session& S, int filtr, const QString& nazev)
{
    S.RequireData().DBZon.exec(QStringLiteral("UPDATE SeznPod SET Nazev = ? WHERE Kod = ?"), {nazev, filtr});
}

void ZobrazFiltr(Session& S, int filtr, bool zobrazit)
{
    S.RequireData().DBZon.exec(QStringLiteral("UPDATE SeznPod SET Zobrazit = ? WHERE Kod = ?"), {zobrazit, filtr});
}

// In Podobn the column Kod holds the filter's code and Sout the competition's, so both deletes
// take the same number.
void SmazFiltr(Session& S, int filtr)
{
    zdb::Database& db = S.RequireData().DBZon;
    db.exec(QStringLiteral("DELETE FROM Podobn WHERE Kod = ?"), {filtr});
    db.exec(QStringLiteral("DELETE FROM SeznPod WHERE Kod = ?"), {filtr});
}
