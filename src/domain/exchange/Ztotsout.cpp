/*
 * Gives the identification dialog its texts, its list of candidates and the row to preselect, and
 * renames a member of a grouping. A kind from TDelam picks both the texts and the query; the rows
 * pass through one query helper as name and code pairs and are sorted in memory. PredvybranyRadek
 * expects names in that sorted order. The functions keep no state between calls, so each one
 * queries the database afresh, and a code of 0 stands for "not found".
 */
#include "domain/exchange/Ztotsout.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "store/DataVse.h"

#include <algorithm>

namespace {

// Column 0 must be the name and column 1 the code, so every statement passed in selects them in
// that order. The values are bound to the question marks by position.
QList<TPolozkaZtot> dotaz(zdb::Database& db, const QString& sql, const QVariantList& hodnoty)
{
    QList<TPolozkaZtot> out;
    zdb::Query q(&db);
    q.setSql(sql);
    q.setParams(hodnoty);
    for (q.open(); !q.eof(); q.next())
        out.append({q.fieldAt(0).asString(), q.fieldAt(1).asInt()});
    return out;
}

// Names that differ only in case are ordered by the exact comparison, so their order does not
// depend on how the database returned them. The comparison goes by character code and not by Czech
// collation: "Žilina" comes after "Zlín".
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
    // Reached only by a value outside the enum; the dialog then gets two empty texts.
    return {};
}

QList<TPolozkaZtot> SeznamZtotozneni(zdb::Database& db, const TZadaniZtot& z)
{
    QList<TPolozkaZtot> out;
    switch (z.CoDelam) {
    case DelSoutez:
        // Both bounds are inclusive: with Sezona 2024 the seasons 2023 and 2024 are listed.
        out = dotaz(db, QStringLiteral("SELECT Nazev, \"Kod souteze\" FROM Souteze WHERE KodSport = ? AND Sezona >= ? "
                                       "AND Sezona <= ?"),
                    {z.KSport, z.Sezona - 1, z.Sezona});
        break;
    case DelSout:
        out = dotaz(db, QStringLiteral("SELECT Nazev, Kod FROM Sout WHERE Liga = ?"), {z.NovyKodLigy});
        break;
    case DelLiga:
        out = dotaz(db, QStringLiteral("SELECT Liga, \"Kod ligy\" FROM LIGY WHERE KodSportu = ?"), {z.KSport});
        break;
    case DelSeskupeni:
        out = dotaz(db, QStringLiteral("SELECT Nazev, \"Kod seskupeni\" FROM SESKUPEN WHERE KSport = ?"), {z.KSport});
        break;
    case DelTymSeskupeni:
        out = dotaz(db, QStringLiteral("SELECT TYM, Kod FROM TYMSESK WHERE Seskupeni = ?"), {z.KodSeskupeni});
        break;
    case DelCasti:
        // For parts and groups KodSeskupeni carries the season's code, not a grouping's. The
        // column name is quoted because CAST is an SQL keyword.
        out = dotaz(db, QStringLiteral("SELECT \"Cast\", Kod FROM Casti WHERE KodSouteze = ?"), {z.KodSeskupeni});
        break;
    case DelSkupiny:
        out = dotaz(db, QStringLiteral("SELECT Skupina, Kod FROM Skupiny WHERE Soutez = ?"), {z.KodSeskupeni});
        break;
    case DelZebricek:
        out = dotaz(db, QStringLiteral("SELECT Nazev, Kod FROM SeznZebr WHERE Liga <> 0"), {});
        break;
    }
    // The statements have no ORDER BY, so the order is made here. Entries with identical names
    // keep the order in which the query returned them.
    std::stable_sort(out.begin(), out.end(),
                     [](const TPolozkaZtot& a, const TPolozkaZtot& b) { return predchazi(a.Nazev, b.Nazev); });
    return out;
}

// For "Arsenal", "Chelsea", "Everton" and the incoming "Bolton", "CHELSEA" is the first name not
// below "BOLTON", so the result is 0, the row of "Arsenal". "Zlin" passes all three and gives 2;
// an empty list gives -1, so the caller must be ready for no row.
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
    for (const TPolozkaZtot& p : dotaz(db, QStringLiteral("SELECT Nazev, \"Kod seskupeni\" FROM SESKUPEN WHERE KSport = ?"),
                                       {KSport}))
        out << p.Nazev;
    std::stable_sort(out.begin(), out.end(), predchazi);
    return out;
}

// The name must match exactly, including case, as SeskupeniSportu returned it. If two groupings of
// a sport share a name, the first row returned wins.
int KodSeskupeniSportu(zdb::Database& db, int KSport, const QString& nazev)
{
    for (const TPolozkaZtot& p : dotaz(db, QStringLiteral("SELECT Nazev, \"Kod seskupeni\" FROM SESKUPEN WHERE KSport = ?"),
                                       {KSport}))
        if (p.Nazev == nazev)
            return p.Kod;
    return 0;
}

// The code is looked up first, because the other name is recorded under it and a member without a
// code is left alone.
int OpravClenaSeskupeni(TData& D, int KodSeskupeni, const QString& stary, const QString& novy)
{
    int kod = 0;
    for (const TPolozkaZtot& p : dotaz(D.DBZon, QStringLiteral("SELECT TYM, Kod FROM TYMSESK WHERE Seskupeni = ?"),
                                       {KodSeskupeni}))
        if (p.Nazev == stary)
            kod = p.Kod;
    if (kod == 0)
        return 0;
    // The row to edit is found by grouping and old name, the key order of this index.
    zdb::Table& t = D.TabTymySes.use(QStringLiteral("ISeskup"));
    t.refresh();
    if (!t.findKey({KodSeskupeni, stary}))
        return 0;
    t.edit();
    t.field(QStringLiteral("TYM")).setString(novy);
    // A refused write is cancelled so that the table does not stay in edit mode, and the return
    // comes before the other name is recorded.
    if (!t.post()) {
        t.cancel();
        return 0;
    }
    D.NovyDupl(2, novy, KodSeskupeni, kod, true);
    return kod;
}
