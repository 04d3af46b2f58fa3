/*
 * Reads and writes doubles pairs, where a pair is two rows under one code: a TYMSESK member row
 * with the joined name and a Ctyrhry row with the two player codes. PridejDvojici orders two
 * filled slots, looks for the same pair and writes both rows; OpravDvojici rewrites the rows of a
 * pair whose code is known. The code comes from the TYMSESK row, so a new pair has to write that
 * row first. Without a data module the reads give empty or zero results and nothing is written.
 */
#include "domain/tennis/Ctyrhry.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <algorithm>

namespace {

QChar velke(QChar c)
{
    // Only plain a to z are raised; accented letters keep their own codes, which lie above all
    // plain letters.
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
}

// Character by character by code; the shorter text first when one begins the other.
bool poZnacich(const QString& a, const QString& b, bool velka)
{
    // The first differing character decides, and the lengths count only when the common part is
    // equal. Two equal texts give false in both directions, so they are never swapped.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar x = velka ? velke(a[i]) : a[i], y = velka ? velke(b[i]) : b[i];
        if (x != y)
            return x.unicode() > y.unicode();
    }
    return a.size() > b.size();
}

}  // namespace

bool PoVelkych(const QString& a, const QString& b) { return poZnacich(a, b, true); }
// "alfa" against "Beta" shows the difference: here 'a' (97) is above 'B' (66), so the answer is
// true, while PoVelkych compares 'A' (65) with 'B' and answers false.
bool PoKodech(const QString& a, const QString& b) { return poZnacich(a, b, false); }

TClenDvojice ClenDvojice(Session& S, int kod)
{
    TClenDvojice c;
    // The code is kept even when no row is found. prazdny() looks at the code alone, so an unknown
    // positive code counts as filled although both names stay empty.
    c.Kod = kod;
    if (!S.Data || kod <= 0)
        return c;
    zdb::Query q(&S.Data->DBZon);
    q.setSql(QStringLiteral("SELECT TYM FROM TYMSESK WHERE Kod = ?"));
    q.setParams({kod});
    q.open();
    if (!q.eof()) {
        c.Plne = q.field(QStringLiteral("TYM")).asString();
        c.Kratke = AbbreviateFirstName(c.Plne);
    }
    return c;
}

int NajdiDvojici(Session& S, int hrac1, int hrac2)
{
    if (!S.Data)
        return 0;
    zdb::Query q(&S.Data->DBZon);
    q.setSql(QStringLiteral("SELECT KodDvojky FROM Ctyrhry WHERE (Prvni = ? AND Druhy = ?) OR (Prvni = ? AND Druhy = ?)"));
    // The two codes are bound a second time in reverse, which is what finds a pair stored in the
    // other order.
    q.setParams({hrac1, hrac2, hrac2, hrac1});
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("KodDvojky")).asInt();
}

std::vector<std::pair<QString, int>> SkupinyDvojic(Session& S, bool ctyrhry)
{
    std::vector<std::pair<QString, int>> v;
    if (!S.Data)
        return v;
    zdb::Query q(&S.Data->DBZon);
    q.setSql(ctyrhry ? QStringLiteral("SELECT Nazev, \"Kod seskupeni\" AS K FROM SESKUPEN WHERE COALESCE(Ctyrhry, 0)")
                     : QStringLiteral("SELECT Nazev, \"Kod seskupeni\" AS K FROM SESKUPEN WHERE COALESCE(Hraci, 0) AND NOT COALESCE(Ctyrhry, 0)"));
    q.open();
    for (; !q.eof(); q.next())
        v.emplace_back(q.field(QStringLiteral("Nazev")).asString(), q.field(QStringLiteral("K")).asInt());
    zdb::Database& db = S.Data->DBZon;
    // The database's own text comparison sets the order; the sort is stable, so groupings it holds
    // equal stay as the query gave them.
    std::stable_sort(v.begin(), v.end(), [&db](const auto& a, const auto& b) {
        return db.compareText(a.first.toStdString(), b.first.toStdString(), true) < 0;
    });
    return v;
}

std::vector<std::pair<QString, int>> ClenoveSkupiny(Session& S, int seskupeni)
{
    std::vector<std::pair<QString, int>> v;
    if (!S.Data)
        return v;
    zdb::Table t(&S.Data->DBZon, QStringLiteral("TYMSESK"));
    t.use(QStringLiteral("ISeskup"));
    // Both bounds carry the same grouping code, which keeps the walk inside it; the names then
    // come in the order of the index without a sort.
    t.setRange({seskupeni, QString()}, {seskupeni, QStringLiteral("ŽŽ")});
    for (t.first(); !t.eof(); t.next())
        v.emplace_back(t.field(QStringLiteral("TYM")).asString(), t.field(QStringLiteral("Kod")).asInt());
    return v;
}

QString NazevDvojice(const TClenDvojice& prvni, const TClenDvojice& druhy)
{
    return prvni.Kratke + QStringLiteral(" / ") + druhy.Kratke;
}

TPridaniDvojice PridejDvojici(Session& S, int seskupeni, TClenDvojice& prvni, TClenDvojice& druhy, int& kod)
{
    kod = 0;
    // The caller's own slots are exchanged, and before the checks, so they may come back swapped
    // even when nothing is added.
    if (PoVelkych(prvni.Kratke, druhy.Kratke))
        std::swap(prvni, druhy);
    if (!S.Data || prvni.prazdny() || druhy.prazdny() || prvni.Kod == druhy.Kod)
        return TPridaniDvojice::Neuplna;
    // The search is not limited to `seskupeni`: the same two players paired in another grouping
    // also give Existuje.
    if (const int k = NajdiDvojici(S, prvni.Kod, druhy.Kod); k > 0) {
        kod = k;
        return TPridaniDvojice::Existuje;
    }
    zdb::Database& db = S.Data->DBZon;
    zdb::Transaction tr(db);
    zdb::Table t(&db, QStringLiteral("TYMSESK"));
    t.open();
    t.append();
    t.field(QStringLiteral("Seskupeni")).setInt(seskupeni);
    t.field(QStringLiteral("TYM")).setString(NazevDvojice(prvni, druhy));
    t.field(QStringLiteral("Aktivni")).setBool(true);
    t.post();
    // The member's code is read only after the post, and the Ctyrhry row below is stored under it.
    kod = t.field(QStringLiteral("Kod")).asInt();
    zdb::Table c(&db, QStringLiteral("Ctyrhry"));
    c.open();
    c.append();
    c.field(QStringLiteral("KodDvojky")).setInt(kod);
    c.field(QStringLiteral("Prvni")).setInt(prvni.Kod);
    c.field(QStringLiteral("Druhy")).setInt(druhy.Kod);
    c.post();
    tr.commit();
    return TPridaniDvojice::Pridana;
}

void OpravDvojici(Session& S, int kodDvojky, const TClenDvojice& prvni, const TClenDvojice& druhy)
{
    if (!S.Data)
        return;
    zdb::Database& db = S.Data->DBZon;
    zdb::Transaction tr(db);
    zdb::Table c(&db, QStringLiteral("Ctyrhry"));
    c.open();
    // The players are stored in the order given; unlike PridejDvojici, nothing here swaps them or
    // looks for another pair of the same two.
    if (c.findKey({kodDvojky})) {
        c.edit();
    } else {
        c.append();
        c.field(QStringLiteral("KodDvojky")).setInt(kodDvojky);
    }
    c.field(QStringLiteral("Prvni")).setInt(prvni.Kod);
    c.field(QStringLiteral("Druhy")).setInt(druhy.Kod);
    c.post();
    zdb::Table t(&db, QStringLiteral("TYMSESK"));
    t.open();
    // Without a member row there is nothing to rename, and only the Ctyrhry row is stored.
    if (t.findKey({kodDvojky})) {
        t.edit();
        t.field(QStringLiteral("TYM")).setString(NazevDvojice(prvni, druhy));
        t.post();
    }
    tr.commit();
}
