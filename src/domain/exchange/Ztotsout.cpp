#include "domain/exchange/Ztotsout.h"

#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "platform/db/Table.h"
#include "store/DataVse.h"

#include <algorithm>

namespace {

QList<TPolozkaZtot> dotaz(zdb::Database& db, const QString& sql, const QVariantList& hodnoty)
{
    QList<TPolozkaZtot> out;
    sqlite3_stmt* st = db.prepare(sql);
    struct Reset {
        sqlite3_stmt* st;
        ~Reset() { sqlite3_reset(st); sqlite3_clear_bindings(st); }
    } reset{st};
    for (int i = 0; i < hodnoty.size(); ++i)
        sqlite3_bind_int64(st, i + 1, hodnoty[i].toLongLong());
    while (db.stepRow(st, sql))
        out.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                    sqlite3_column_int(st, 1)});
    return out;
}

bool predchazi(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

}  // namespace

TTextyZtotozneni TextyZtotozneni(TDelam co)
{
    switch (co) {
    case DelSoutez:
        return {QStringLiteral("Ztotožnění sezóny"), QStringLiteral("Vyberte název sezóny, kterou ztotožníte se sezónou")};
    case DelSout:
        return {QStringLiteral("Ztotožnění soutěže"), QStringLiteral("Vyberte název soutěže, kterou přiřadíte k soutěži")};
    case DelLiga:
        return {QStringLiteral("Ztotožnění ligy"), QStringLiteral("Vyberte název ligy, kterou přiřadíte k lize")};
    case DelSeskupeni:
        return {QStringLiteral("Ztotožnění seskupení"),
                QStringLiteral("Vyberte název seskupení, kterou ztotožníte se seskupením")};
    case DelTymSeskupeni:
        return {QStringLiteral("Ztotožnění týmu"), QStringLiteral("Vyberte název týmu, který ztotožníte s týmem")};
    case DelCasti:
        return {QStringLiteral("Ztotožnění částí soutěže"), QStringLiteral("Vyberte část soutěže, kterou ztotožníte s částí")};
    case DelSkupiny:
        return {QStringLiteral("Ztotožnění skupiny soutěže"),
                QStringLiteral("Vyberte skupinu soutěže, kterou ztotožníte se skupinou")};
    case DelZebricek:
        return {QStringLiteral("Ztotožnění žebříčku"), QStringLiteral("Vyberte název žebříčku, který přiřadíte k žebříčku")};
    }
    return {};
}

QList<TPolozkaZtot> SeznamZtotozneni(zdb::Database& db, const TZadaniZtot& z)
{
    QList<TPolozkaZtot> out;
    switch (z.CoDelam) {
    case DelSoutez:
        out = dotaz(db, QStringLiteral("SELECT Nazev, \"Kod souteze\" FROM Souteze WHERE KodSport = ?1 AND Sezona >= ?2 "
                                       "AND Sezona <= ?3"),
                    {z.KSport, z.Sezona - 1, z.Sezona});
        break;
    case DelSout:
        out = dotaz(db, QStringLiteral("SELECT Nazev, Kod FROM Sout WHERE Liga = ?1"), {z.NovyKodLigy});
        break;
    case DelLiga:
        out = dotaz(db, QStringLiteral("SELECT Liga, \"Kod ligy\" FROM LIGY WHERE KodSportu = ?1"), {z.KSport});
        break;
    case DelSeskupeni:
        out = dotaz(db, QStringLiteral("SELECT Nazev, \"Kod seskupeni\" FROM SESKUPEN WHERE KSport = ?1"), {z.KSport});
        break;
    case DelTymSeskupeni:
        out = dotaz(db, QStringLiteral("SELECT TYM, Kod FROM TYMSESK WHERE Seskupeni = ?1"), {z.KodSeskupeni});
        break;
    case DelCasti:
        out = dotaz(db, QStringLiteral("SELECT \"Cast\", Kod FROM Casti WHERE KodSouteze = ?1"), {z.KodSeskupeni});
        break;
    case DelSkupiny:
        out = dotaz(db, QStringLiteral("SELECT Skupina, Kod FROM Skupiny WHERE Soutez = ?1"), {z.KodSeskupeni});
        break;
    case DelZebricek:
        out = dotaz(db, QStringLiteral("SELECT Nazev, Kod FROM SeznZebr WHERE Liga <> 0"), {});
        break;
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const TPolozkaZtot& a, const TPolozkaZtot& b) { return predchazi(a.Nazev, b.Nazev); });
    return out;
}

int PredvybranyRadek(const QStringList& nazvy, const QString& napis)
{
    const QString n = napis.toUpper();
    for (int i = 0; i < nazvy.size(); ++i)
        if (nazvy[i].toUpper().compare(n) >= 0)
            return i - 1;
    return int(nazvy.size()) - 1;
}

QStringList SeskupeniSportu(zdb::Database& db, int KSport)
{
    QStringList out;
    for (const TPolozkaZtot& p : dotaz(db, QStringLiteral("SELECT Nazev, \"Kod seskupeni\" FROM SESKUPEN WHERE KSport = ?1"),
                                       {KSport}))
        out << p.Nazev;
    std::stable_sort(out.begin(), out.end(), predchazi);
    return out;
}

int KodSeskupeniSportu(zdb::Database& db, int KSport, const QString& nazev)
{
    for (const TPolozkaZtot& p : dotaz(db, QStringLiteral("SELECT Nazev, \"Kod seskupeni\" FROM SESKUPEN WHERE KSport = ?1"),
                                       {KSport}))
        if (p.Nazev == nazev)
            return p.Kod;
    return 0;
}

int OpravClenaSeskupeni(TData& D, int KodSeskupeni, const QString& stary, const QString& novy)
{
    int kod = 0;
    for (const TPolozkaZtot& p : dotaz(D.DBZon, QStringLiteral("SELECT TYM, Kod FROM TYMSESK WHERE Seskupeni = ?1"),
                                       {KodSeskupeni}))
        if (p.Nazev == stary)
            kod = p.Kod;
    if (kod == 0)
        return 0;
    zdb::Table& t = D.TabTymySes.use(QStringLiteral("ISeskup"));
    t.refresh();
    if (!t.findKey({KodSeskupeni, stary}))
        return 0;
    t.edit();
    t.field(QStringLiteral("TYM")).setString(novy);
    if (!t.post()) {
        t.cancel();
        return 0;
    }
    D.NovyDupl(2, novy, KodSeskupeni, kod, true);
    return kod;
}
