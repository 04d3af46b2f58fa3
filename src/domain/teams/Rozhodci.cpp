// The referee register's rules, without the window.
#include "domain/teams/Rozhodci.h"

#include "domain/teams/RozhodciSpolecne.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/Session.h"

namespace {

// The columns of RIZENO that can hold a referee's code. Column names can't be bound as parameters,
// so the loops below put them into the SQL text from this fixed list.
const char* const OsobniSloupce[] = {"Hlavni", "Hlavni2", "Prvni", "Druhy"};

struct Jmeno {
    QString prijmeni, jmeno;
};

Jmeno jmenoRozhodciho(zdb::Database& db, int kod)
{
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT Prijmeni, Jmeno FROM ROZHODCI WHERE Kod = ?"));
    q.setParams({kod});
    q.open();
    // An unknown code gives two empty names, not an error.
    if (q.isEmpty())
        return {};
    return {q.field(QStringLiteral("Prijmeni")).asString(), q.field(QStringLiteral("Jmeno")).asString()};
}

}  // namespace

TKontrolaZtotozneni KontrolaZtotozneniRozhodcich(Session& S, int a, int b)
{
    zdb::Database& db = S.RequireData().DBZon;
    TKontrolaZtotozneni k;
    // Merging a referee with himself is reported by the flag alone; both names stay empty.
    if (a == b) {
        k.SeSebou = true;
        return k;
    }
    const Jmeno ja = jmenoRozhodciho(db, a), jb = jmenoRozhodciho(db, b);
    k.Ponechany = JmenoOsoby(ja.prijmeni, ja.jmeno);
    k.Nahrazeny = JmenoOsoby(jb.prijmeni, jb.jmeno);
    return k;
}

bool ZtotozniRozhodci(Session& S, int a, int b)
{
    zdb::Database& db = S.RequireData().DBZon;
    // With equal codes the DELETE below would remove the very referee who is to be kept.
    if (a == b)
        return false;
    // With a = 5 and b = 9, each 9 in RIZENO becomes 5 before referee 9 is deleted; one
    // transaction keeps the two changes together.
    zdb::Transaction tx(db);
    for (const char* pole : OsobniSloupce)
        db.exec(QStringLiteral("UPDATE RIZENO SET %1 = ? WHERE %1 = ?").arg(QLatin1String(pole)), {a, b});
    db.exec(QStringLiteral("DELETE FROM ROZHODCI WHERE Kod = ?"), {b});
    tx.commit();
    return true;
}

QString RozhodciKVymazani(Session& S, int kod)
{
    const Jmeno j = jmenoRozhodciho(S.RequireData().DBZon, kod);
    return j.jmeno + QLatin1Char(' ') + j.prijmeni;
}

void VymazRozhodcihoZeZapasu(Session& S, int kod)
{
    zdb::Database& db = S.RequireData().DBZon;
    zdb::Transaction tx(db);
    // Must run before the updates, which overwrite the code it searches for. For code 7, a row
    // with Hlavni 7 and Hlavni2 0 is deleted, while one with Hlavni 7 and Hlavni2 12 stays and
    // gets Hlavni -1. Prvni and Druhy have no say in this choice.
    db.exec(QStringLiteral("DELETE FROM RIZENO WHERE (Hlavni = ? OR Hlavni2 = ?) "
                           "AND NOT ((Hlavni > 0 AND Hlavni <> ?) OR (Hlavni2 > 0 AND Hlavni2 <> ?))"),
            {kod, kod, kod, kod});
    for (const char* pole : OsobniSloupce)
        db.exec(QStringLiteral("UPDATE RIZENO SET %1 = -1 WHERE %1 = ?").arg(QLatin1String(pole)), {kod});
    tx.commit();
}

int DalsiKodRozhodciho(Session& S)
{
    // An empty table gives 1; with 41 as the highest code the result is 42, and gaps below it are
    // not filled.
    return S.RequireData().DBZon.scalar(QStringLiteral("SELECT COALESCE(MAX(Kod), 0) + 1 FROM ROZHODCI")).toInt();
}
