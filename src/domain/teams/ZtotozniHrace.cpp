#include "domain/teams/ZtotozniHrace.h"

#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "platform/ui/WaitCursor.h"

std::vector<TPrikazZameny> PrikazyZtotozneniHracu(int A, int B)
{
    std::vector<TPrikazZameny> p;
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
    p.push_back({QStringLiteral("DELETE FROM HRACI WHERE Kod = ?"), {B}});
    return p;
}

bool ZtotozniHrace(int A, int B)
{
    if (!Ses().Data)
        return false;
    if (A == B) {
        MessageDlg(QStringLiteral("Hráče nelze ztotožnit se sebou samým."), mtInformation, {mbOK});
        return false;
    }
    zdb::Database& db = Ses().Data->DBZon;
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT Prijmeni, Jmeno FROM HRACI WHERE Kod = ?"));
    q.setParams({B});
    q.open();
    if (q.eof() || !db.scalar(QStringLiteral("SELECT 1 FROM HRACI WHERE Kod = ?"), {A}).isValid()) {
        MessageDlg(QStringLiteral("Hráč nenalezen !"), mtInformation, {mbOK});
        return false;
    }
    const QString jmeno = q.field(QStringLiteral("Prijmeni")).asString() + QLatin1Char(';') +
                          q.field(QStringLiteral("Jmeno")).asString();
    SetWaitCursor();
    try {
        zdb::Transaction tx(db);
        for (const TPrikazZameny& p : PrikazyZtotozneniHracu(A, B))
            db.exec(p.Sql, p.Parametry);
        Ses().Data->NovyDupl(1, jmeno, A, 0, true);
        tx.commit();
    } catch (const zdb::DbError& e) {
        SetDefaultCursor();
        MessageDlg(QStringLiteral("Ztotožnění hráčů se nezdařilo, data zůstala beze změny.\n") + e.message(), mtError,
                   {mbOK});
        return false;
    }
    SetDefaultCursor();
    return true;
}
