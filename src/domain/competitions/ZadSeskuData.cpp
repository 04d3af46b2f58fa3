// The groupings editor's work on the data: seasons of a member, inactive players, derby groups,
// the derby list file, the checks of a member's deletion and its satellite rows.
#include "domain/competitions/ZadSeskuData.h"

#include "store/Lookups.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "store/Session.h"

#include <QDir>
#include <QFile>
#include <map>
#include <vector>

namespace {

// Works on grouping members either through the caller's cursor, whose range and filter decide
// which members are touched, or by direct statements on the database. The cursor jobs first copy
// the rows they need into memory, then return to each by its row id and write in one transaction,
// leaving the cursor on the first row. The deletion helpers are separate steps: one finds what
// still blocks a member and others remove dependent rows, so the caller has to run the check
// before deleting anything.
const QString fDerby = QStringLiteral("Derby");
const QString fNarodnost = QStringLiteral("Narodnost");

// Puts a name in quotation marks for the messages; it is not meant for quoting SQL.
QString q(const QString& text) { return QStringLiteral("\"") + text + QStringLiteral("\""); }

}  // namespace

bool NajdiVSoutezichTym(Session& S, int KodTymu, bool, const QString&, QString& TXTSoutez)
{
    if (!S.Data)
        return false;
    // The member's entries in season order; entries of seasons that are gone do not count.
    const QVariant n = S.Data->DBZon.scalar(
        QStringLiteral("SELECT s.Nazev FROM Tymy t JOIN Souteze s ON s.\"Kod souteze\" = t.Soutez "
                       "WHERE t.KodTymu = ? ORDER BY t.Soutez LIMIT 1"),
        {KodTymu});
    if (!n.isValid())
        return false;
    TXTSoutez = n.toString();
    return true;
}

int OznacNeaktivni(Session& S, zdb::Table& clenove, int mesicu, double dnes)
{
    zdb::Database& db = *clenove.database();
    // A month counts as 30 days, so 6 months give a limit of 180: a season started 179 days ago
    // keeps the member active, one started 180 days ago does not.
    const double limit = double(mesicu) * 30;
    // The rows first: writing Aktivni must not move the walk.
    std::vector<std::pair<qint64, int>> radky;
    for (clenove.first(); !clenove.eof(); clenove.next())
        radky.push_back({clenove.rowId(), clenove.field(QStringLiteral("Kod")).asInt()});
    int zapsano = 0;
    zdb::Transaction tx(db);
    for (const auto& [rowid, kod] : radky) {
        // A member without any season stays inactive. The walk below stops at the first season
        // recent enough, and one that starts in the future also counts, since its difference is
        // negative.
        bool aktivni = false;
        zdb::Query sez(&db);
        sez.setSql(QStringLiteral("SELECT Soutez FROM Tymy WHERE KodTymu = ? ORDER BY Soutez"));
        sez.setParams({kod});
        sez.open();
        for (; !sez.eof() && !aktivni; sez.next())
            aktivni = dnes - CompetitionStartDate(S, sez.field(QStringLiteral("Soutez")).asInt()) < limit;
        // A row that can no longer be reached is skipped and not counted in the result.
        if (!clenove.gotoRowId(rowid))
            continue;
        clenove.edit();
        clenove.field(QStringLiteral("Aktivni")).setBool(aktivni);
        if (clenove.post())
            ++zapsano;
        else
            clenove.cancel();
    }
    tx.commit();
    clenove.first();
    return zapsano;
}

// The numbers are worked out wholly in memory and only changed rows are written. A nationality is
// handled only when one of its members has number 0; if all of them have numbers, even different
// ones, they stay as they are.
void DerbyZNarodnosti(zdb::Table& clenove)
{
    struct Clen { qint64 rowid; int narodnost; int derby; };
    std::vector<Clen> cl;
    for (clenove.first(); !clenove.eof(); clenove.next())
        cl.push_back({clenove.rowId(), clenove.field(fNarodnost).asInt(), clenove.field(fDerby).asInt()});
    std::vector<bool> zmena(cl.size(), false);
    // Each pass settles one nationality, because all its members end with a number above 0 and
    // cannot be found again, so the loop ends. With members (nationality 5, number 0), (5, 3) and
    // (7, 0), the first pass gives 3 to the first member and the second pass gives 4 to the last.
    for (;;) {
        auto bez = std::find_if(cl.begin(), cl.end(), [](const Clen& c) { return c.narodnost > 0 && c.derby == 0; });
        if (bez == cl.end())
            break;
        const int nar = bez->narodnost;
        auto s = std::find_if(cl.begin(), cl.end(), [nar](const Clen& c) { return c.narodnost == nar && c.derby > 0; });
        int cislo = 1;
        if (s != cl.end()) {
            cislo = s->derby;
        } else {
            // The maximum runs over members of all nationalities, so a new number does not join an
            // existing group within the cursor's rows. It is 1 when nobody has a number yet.
            for (const Clen& c : cl)
                cislo = std::max(cislo, c.derby + 1);
        }
        for (size_t i = 0; i < cl.size(); ++i)
            if (cl[i].narodnost == nar && cl[i].derby != cislo) {
                cl[i].derby = cislo;
                zmena[i] = true;
            }
    }
    zdb::Transaction tx(*clenove.database());
    for (size_t i = 0; i < cl.size(); ++i) {
        if (!zmena[i] || !clenove.gotoRowId(cl[i].rowid))
            continue;
        clenove.edit();
        clenove.field(fDerby).setInt(cl[i].derby);
        if (!clenove.post())
            clenove.cancel();
    }
    tx.commit();
    clenove.first();
}

QString SouborDerby(Session& S) { return QDir(S.Folders.Data).filePath(QStringLiteral("derby.der")); }

bool UlozDerby(Session& S, const QString& soubor, QString* chyba)
{
    if (!S.Data)
        return false;
    QByteArray text;
    zdb::Query q(&S.Data->DBZon);
    q.setSql(QStringLiteral("SELECT Seskupeni, TYM, Derby FROM TYMSESK WHERE Derby > 0 ORDER BY Seskupeni, Kod"));
    q.open();
    // Needed beside `posledni`, which starts at 0: without it a grouping with code 0 at the start
    // would get no heading.
    bool prvni = true;
    int posledni = 0;
    for (; !q.eof(); q.next()) {
        const int sesk = q.field(QStringLiteral("Seskupeni")).asInt();
        if (prvni || sesk != posledni) {
            text += ztext::toCp1250(QStringLiteral("-\t") + GroupingName(S, sesk)) + "\r\n";
            posledni = sesk;
            prvni = false;
        }
        text += ztext::toCp1250(QString::number(q.field(fDerby).asInt()) + QLatin1Char('\t') +
                         q.field(QStringLiteral("TYM")).asString()) + "\r\n";
    }
    QFile f(soubor);
    // The whole text is ready before the file is opened, so a failed query does not truncate an
    // existing file. A partial write counts as a failure too.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size()) {
        if (chyba)
            *chyba = f.errorString();
        return false;
    }
    return true;
}

// Stops at the first obstacle, in the order season entry, Poradi, Zebricek. After the user removes
// one, the check must run again to find the next.
QString PrekazkaSmazaniClena(Session& S, int kod, const QString& jmeno)
{
    QString sezona;
    if (NajdiVSoutezichTym(S, kod, false, QString(), sezona))
        return QStringLiteral("Nejdříve musíte vymazat tým ") + q(jmeno) + QStringLiteral(" ze soutěže ") + q(sezona) +
               QStringLiteral(".");
    zdb::Database& db = S.Data->DBZon;
    const QVariant poradi = db.scalar(QStringLiteral("SELECT Soutez FROM Poradi WHERE KodTymu = ? LIMIT 1"), {kod});
    if (poradi.isValid())
        return QStringLiteral("Nejdříve musíte vymazat tým ") + q(jmeno) + QStringLiteral(" ze soutěže ") +
               q(CompetitionName(S, poradi.toInt())) + QStringLiteral(".");
    if (db.scalar(QStringLiteral("SELECT 1 FROM Zebricek WHERE KodTymu = ? LIMIT 1"), {kod}).isValid())
        return QStringLiteral("Nejdříve musíte vymazat tým ") + q(jmeno) + QStringLiteral(" ze žebříčku.");
    return {};
}

// The column name becomes part of the SQL text because a name cannot be bound, so `pole` must be
// one of the two fixed names. Only the player's code is a parameter.
int DvojiceHrace(Session& S, int kod, const char* pole)
{
    return S.Data->DBZon
        .scalar(QStringLiteral("SELECT KodDvojky FROM Ctyrhry WHERE %1 = ? ORDER BY KodDvojky LIMIT 1").arg(QLatin1String(pole)),
                {kod})
        .toInt();
}

// A pair uses one code in both tables: it is Kod among the members and KodDvojky among the pairs.
void SmazDvojici(Session& S, int dvojka)
{
    zdb::Database& db = S.Data->DBZon;
    zdb::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM TYMSESK WHERE Kod = ?"), {dvojka});
    db.exec(QStringLiteral("DELETE FROM Ctyrhry WHERE KodDvojky = ?"), {dvojka});
    tx.commit();
}

void SmazNavaznostiClena(Session& S, int kod, bool ctyrhry)
{
    zdb::Database& db = S.Data->DBZon;
    // Every statement has its own catch, so a refused delete does not keep the following ones from
    // running.
    auto zkus = [&](const char* sql) {
        try {
            db.exec(QString::fromLatin1(sql), {kod});
        } catch (const zdb::DbError&) {
        }
    };
    if (ctyrhry)
        zkus("DELETE FROM Ctyrhry WHERE KodDvojky = ?");
    if (kod > 0)
        zkus("DELETE FROM Dupl WHERE Co = 2 AND Kod2 = ?");
    zkus("DELETE FROM Infoteni WHERE KodTymu = ?");
}
