/*
 * Merges player B into player A. PrikazyZtotozneniHracu only builds the ordered SQL commands,
 * table by table, and ZtotozniHrace checks the two players and runs the commands in one
 * transaction. The outcome comes back in the result: done, refused with a message, or failed with
 * Chyba set.
 */
#include "domain/teams/ZtotozniHrace.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "store/TableUtils.h"

std::vector<TPrikazZameny> PrikazyZtotozneniHracu(int A, int B)
{
    std::vector<TPrikazZameny> p;
    // The columns that, beside the player's code, make a row a duplicate. FOTKY passes an empty
    // list, which is not the same as passing none: there the code alone is the key.
    auto klic = [](std::initializer_list<const char*> pole) {
        QStringList k;
        for (const char* f : pole)
            k << QLatin1String(f);
        return std::optional<QStringList>(k);
    };
    // On a key clash A's row stays and B's is dropped.
    PridejPresun(p, QStringLiteral("Prestupy"), QStringLiteral("Kod"), A, B, klic({"Zapsano"}));
    for (const char* f : {"Strelec", "As1", "As2"})
        PridejPresun(p, QStringLiteral("Goly"), QLatin1String(f), A, B);
    PridejPresun(p, QStringLiteral("HRALI"), QStringLiteral("Hrac"), A, B, klic({"KodTymu", "Kdy"}));
    PridejPresun(p, QStringLiteral("SESTAVY"), QStringLiteral("Hrac"), A, B);
    PridejPresun(p, QStringLiteral("SESTAVY"), QStringLiteral("ZaKoho"), A, B);
    PridejPresun(p, QStringLiteral("Zraneni"), QStringLiteral("Hrac"), A, B, klic({"OdKdy"}));
    PridejPresun(p, QStringLiteral("FOTKY"), QStringLiteral("Kod"), A, B, klic({}));
    PridejPresun(p, QStringLiteral("Kadr"), QStringLiteral("Hrac"), A, B, klic({"Soutez", "Tym"}));
    PridejPresun(p, QStringLiteral("TabHrac"), QStringLiteral("Hrac"), A, B, klic({"Co", "Zapas", "Tym"}));
    PridejPresun(p, QStringLiteral("REPREZ"), QStringLiteral("Hrac"), A, B, klic({"Tym"}));
    // B himself goes last, after the commands for the rows that refer to him.
    p.push_back({QStringLiteral("DELETE FROM HRACI WHERE Kod = ?"), {B}});
    return p;
}

TZtotozneniHracu ZtotozniHrace(Session& S, int A, int B)
{
    TZtotozneniHracu v;
    if (!S.Data)
        return v;
    if (A == B) {
        v.Zprava = QStringLiteral("Hráče nelze ztotožnit se sebou samým.");
        return v;
    }
    zdb::Database& db = S.Data->DBZon;
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT Prijmeni, Jmeno FROM HRACI WHERE Kod = ?"));
    q.setParams({B});
    q.open();
    // Both players must exist; otherwise rows would move to a code that has no player.
    if (q.eof() || !db.scalar(QStringLiteral("SELECT 1 FROM HRACI WHERE Kod = ?"), {A}).isValid()) {
        v.Zprava = QStringLiteral("Hráč nenalezen !");
        return v;
    }
    // Read before the commands run, because they delete B's row.
    const QString jmeno = q.field(QStringLiteral("Prijmeni")).asString() + QLatin1Char(';') +
                          q.field(QStringLiteral("Jmeno")).asString();
    try {
        zdb::Transaction tx(db);
        for (const TPrikazZameny& p : PrikazyZtotozneniHracu(A, B))
            db.exec(p.Sql, p.Parametry);
        // Belongs to the same transaction as the moves, and gets B's former name with A's code.
        S.Data->NovyDupl(1, jmeno, A, 0, true);
        tx.commit();
    } catch (const zdb::DbError& e) {
        v.Zprava = QStringLiteral("Ztotožnění hráčů se nezdařilo, data zůstala beze změny.\n") + e.message();
        v.Chyba = true;
        return v;
    }
    v.Hotovo = true;
    return v;
}
