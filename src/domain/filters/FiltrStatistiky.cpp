/*
 * Counts how the played matches that passed a filter ended, and keeps the counts and percentages
 * under the filter's code. UlozStatistikyFiltru reads the offer rows, gives each an outcome of 0,
 * 1 or 2, gathers the counts in two maps and then swaps the filter's old rows for new ones in one
 * transaction. The register functions work on the table Filtry, whose Kod ties a name to its
 * statistics.
 */
#include "domain/filters/FiltrStatistiky.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Session.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace {

// T is indexed directly by the result of VysledekRadkuFiltru, which must stay within 0 to 2. The
// outcome is the match's, not the team's: in a team's away entry T[2] holds that team's wins.
struct Pocty {
    int T[3] = {0, 0, 0};  // by outcome: [0] draws, [1] home wins, [2] away wins
    QString TXT;
};

// The row's percentages; a row with no match is left without them (never happens here: a
// row exists only for a counted match).
QVariantList radek(const Pocty& p)
{
    const int t1 = p.T[1], t0 = p.T[0], t2 = p.T[2];
    const double n = t1 + t0 + t2;
    auto proc = [n](int k) { return n == 0 ? QVariant() : QVariant(k * 100.0 / n); };
    // The order must match the first nine columns of both INSERT statements; the callers append
    // the filter code and the keys. With 5 home wins, 3 draws and 2 away wins the shares are 50,
    // 30 and 20, P10 is 80 and P02 is 50.
    return {p.TXT.left(30), t1, proc(t1), t0, proc(t0), t2, proc(t2), proc(t1 + t0), proc(t2 + t0)};
}

}  // namespace

int VysledekRadkuFiltru(bool CastZapasu, int GoluDomaci, int GoluH, const QString& GoluHoste, int G1D, int G1H)
{
    if (CastZapasu)
        return G1D == G1H ? 0 : (G1D > G1H ? 1 : 2);
    // The "P" is tested before the goals, so 1:2 with GoluHoste "2P" counts as a draw, not an away
    // win.
    if (GoluHoste.contains(QLatin1Char('P')))
        return 0;
    return GoluDomaci == GoluH ? 0 : (GoluDomaci > GoluH ? 1 : 2);
}

void ZajistiTabulkyStatistik(zdb::Database& db)
{
    for (const char* t : {"TipySout", "TipyTymy"})
        if (!db.tableExists(QString::fromLatin1(t)))
            EnsureSchemaTable(db, QString::fromLatin1(t));
}

TUlozeniStatistik UlozStatistikyFiltru(Session& S, int Kod, bool CastZapasu)
{
    zdb::Database& db = S.Data->DBZon;
    ZajistiTabulkyStatistik(db);
    TUlozeniStatistik vysledek;
    std::map<int, Pocty> souteze;
    std::map<std::pair<int, int>, Pocty> tymy;  // (team, 1 home / 2 away)
    {
        zdb::Query q(&db);
        q.setSql(QStringLiteral("SELECT KodSouteze, Soutez, KodDom, KodHos, GoluDOmaci, GoluH, GoluHoste, G1D, G1H "
                                "FROM TipVse WHERE Pom = 2 AND Odehrano <> 0"));
        q.open();
        for (; !q.eof(); q.next()) {
            const int v = VysledekRadkuFiltru(CastZapasu, q.fieldAt(4).asInt(), q.fieldAt(5).asInt(),
                                              q.fieldAt(6).asString(), q.fieldAt(7).asInt(), q.fieldAt(8).asInt());
            const int soutez = q.fieldAt(0).asInt();
            auto [s, nova] = souteze.try_emplace(soutez);
            if (nova)
                s->second.TXT = TextAfterAt(q.fieldAt(1).asString());
            ++s->second.T[v];
            // One match goes to two entries, the home team's under venue 1 and the away team's
            // under venue 2, so Tymu counts pairs of team and venue, not teams.
            for (int domaci : {1, 2}) {
                const int tym = q.fieldAt(domaci == 1 ? 2 : 3).asInt();
                ++tymy[{tym, domaci}].T[v];
            }
            ++vysledek.Zapasu;
        }
    }
    // Team names once per team, before the writing starts.
    QHash<int, QString> jmena;
    for (auto& [klic, p] : tymy) {
        auto it = jmena.find(klic.first);
        if (it == jmena.end())
            it = jmena.insert(klic.first, TeamNameWithCountry(S, klic.first));
        p.TXT = *it;
    }

    zdb::Transaction tx(db);
    // SmazStatistikyFiltru opens its own Transaction inside this one; the outer one must span both
    // the deletion and the inserts for the old rows to survive a failure.
    SmazStatistikyFiltru(db, Kod);
    const QString vlozSout = QStringLiteral(
        "INSERT INTO TipySout (TXT, T1, P1, T0, P0, T2, P2, P10, P02, Filtr, Soutez) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& [soutez, p] : souteze) {
        QVariantList v = radek(p);
        v << Kod << soutez;
        db.exec(vlozSout, v);
    }
    const QString vlozTym = QStringLiteral(
        "INSERT INTO TipyTymy (TXT, T1, P1, T0, P0, T2, P2, P10, P02, Filtr, KodTymu, Domaci) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& [klic, p] : tymy) {
        QVariantList v = radek(p);
        v << Kod << klic.first << klic.second;
        db.exec(vlozTym, v);
    }
    tx.commit();
    vysledek.Soutezi = int(souteze.size());
    vysledek.Tymu = int(tymy.size());
    return vysledek;
}

void SmazStatistikyFiltru(zdb::Database& db, int Kod)
{
    ZajistiTabulkyStatistik(db);
    zdb::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM TipySout WHERE Filtr = ?"), {Kod});
    db.exec(QStringLiteral("DELETE FROM TipyTymy WHERE Filtr = ?"), {Kod});
    tx.commit();
}

TZaznamFiltru NajdiZaznamFiltru(zdb::Database& db, const QString& Nazev)
{
    TZaznamFiltru z;
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT Kod, Archiv FROM Filtry WHERE Filtr = ?"));
    // Names are cut to 40 characters here as in the other register functions, so a longer name
    // still meets its stored row.
    q.setParams({Nazev.left(40)});
    q.open();
    if (!q.eof()) {
        z.Nalezen = true;
        z.Kod = q.fieldAt(0).asInt();
        z.Archiv = q.fieldAt(1).asBool();
    }
    return z;
}

bool SmazZaznamFiltru(zdb::Database& db, const QString& Nazev)
{
    // The code is read first because the statistics know the filter only by number; once the
    // Filtry row is gone, its name no longer leads to them.
    const TZaznamFiltru z = NajdiZaznamFiltru(db, Nazev);
    if (!z.Nalezen)
        return false;
    zdb::Transaction tx(db);
    SmazStatistikyFiltru(db, z.Kod);
    db.exec(QStringLiteral("DELETE FROM Filtry WHERE Filtr = ?"), {Nazev.left(40)});
    tx.commit();
    return true;
}

bool ArchivujFiltr(zdb::Database& db, const QString& Filtr, const QString& Archiv)
{
    return db.exec(QStringLiteral("UPDATE Filtry SET Archiv = 1, Filtr = ? WHERE Filtr = ?"),
                   {Archiv.left(40), Filtr.left(40)}) > 0;
}

QStringList SeznamArchivu(zdb::Database& db)
{
    QStringList nazvy;
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT Filtr FROM Filtry WHERE Archiv <> 0"));
    q.open();
    for (; !q.eof(); q.next())
        nazvy << q.fieldAt(0).asString();
    std::stable_sort(nazvy.begin(), nazvy.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return nazvy;
}
