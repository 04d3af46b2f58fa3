/*
 * Reads one bookmaker's special offers from the zone database: first the offer kinds with their
 * counts, then the items of a chosen kind laid out as grid rows with headings, and last a single
 * item by its Inc for the ticket. The ID from the first list feeds the second call, and the Inc
 * kept in each row feeds the third. The two list queries cut `dnes` down to its whole day, so
 * items dated earlier today stay in. Both throw when reading breaks off, so a partial list is not
 * returned.
 */
#include "domain/odds/KursyKData.h"

#include "store/DataVse.h"
#include "store/Session.h"
#include "platform/db/Database.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"

#include <QDateTime>
#include <cmath>
#include <sqlite3.h>

namespace {

QString text(sqlite3_stmt* st, int col)
{
    // SQLite gives a null pointer for a NULL column; it becomes an empty string here.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return t ? QString::fromUtf8(t) : QString();
}

// Zero, NULL (read as 0) and anything up to 0.5 counts as no odds and leaves the cell empty, which
// the heading logic of PolozkyNabidky relies on.
QString odds(double k) { return k > 0.5 ? ztext::formatFloat(QStringLiteral("0.00"), k) : QString(); }

}  // namespace

std::vector<TDruhNabidky> DruhyNabidek(Session& S, int kancl, double dnes, int sport, bool jenSoutez, int soutez)
{
    std::vector<TDruhNabidky> v;
    TData& d = S.RequireData();
    QString sql = QStringLiteral("SELECT count(*), n.ID, n.\"Desc\" FROM SpKN n JOIN SpKS s ON s.IDNabidka = n.ID"
                                 " WHERE s.Kancl = ?1 AND s.Datum >= ?2");
    // The parameters are numbered, so ?4 keeps its place when ?3 is left out. The conditions here
    // and at the binds below must stay the same, or a bind would name a parameter the statement
    // lacks.
    if (sport > 0)
        sql += QStringLiteral(" AND s.Sport = ?3");
    if (jenSoutez)
        sql += QStringLiteral(" AND s.Soutez = ?4");
    sql += QStringLiteral(" GROUP BY n.ID, n.\"Desc\" ORDER BY n.\"Desc\" COLLATE NOCASE, n.ID");
    sqlite3_stmt* st = d.DBZon.prepare(sql);
    sqlite3_bind_int(st, 1, kancl);
    sqlite3_bind_double(st, 2, std::floor(dnes));
    if (sport > 0)
        sqlite3_bind_int(st, 3, sport);
    if (jenSoutez)
        sqlite3_bind_int(st, 4, soutez);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        v.push_back({sqlite3_column_int(st, 1),
                     text(st, 2) + QStringLiteral(" (") + QString::number(sqlite3_column_int(st, 0)) + QLatin1Char(')')});
    // The reset comes before the error check, so the statement is released on the throwing path
    // too.
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        d.DBZon.throwError(sql, rc);
    return v;
}

TNabidka PolozkyNabidky(Session& S, int kancl, int idNabidka, double dnes)
{
    TNabidka n;
    TData& d = S.RequireData();
    const QString sql = QStringLiteral(
        "SELECT Inc, Datum, Kod, Desc1, Desc2, K1, K0, K2, K10, K02, K12, IK1, Soutez, Sport FROM SpKS"
        " WHERE Kancl = ?1 AND IDNabidka = ?2 AND Datum >= ?3"
        " ORDER BY Sport, Soutez, Kod, Desc1, Desc2, Datum, Inc");
    sqlite3_stmt* st = d.DBZon.prepare(sql);
    sqlite3_bind_int(st, 1, kancl);
    sqlite3_bind_int(st, 2, idNabidka);
    sqlite3_bind_double(st, 3, std::floor(dnes));
    // Identity of an item within the kind. The date is not part of it, so the same bet listed
    // under two dates counts as one. The initialiser in the loop fills the members by position:
    // competition, sport, Desc1, Desc2, Kod.
    struct Klic {
        int soutez = 0, sport = 0;
        QString d1, d2, kod;
        bool operator==(const Klic&) const = default;
    } predchozi;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const Klic k{sqlite3_column_int(st, 12), sqlite3_column_int(st, 13), text(st, 3), text(st, 4), text(st, 2)};
        TPolozkaNabidky r;
        r.Inc = sqlite3_column_int(st, 0);
        const QDate datum = ztext::fromDayNumber(sqlite3_column_double(st, 1)).date();
        r.Text[0] = QStringLiteral("%1.%2.").arg(datum.day()).arg(datum.month());
        r.Text[1] = k.kod;
        r.Text[2] = k.d1;
        r.Text[3] = k.d2;
        // Result columns 5 to 10 are K1, K0, K2, K10, K02, K12 and go to grid columns 4 to 9 in
        // that order.
        for (int i = 0; i < 6; ++i)
            r.Text[4 + i] = odds(sqlite3_column_double(st, 5 + i));
        const QString ik1 = text(st, 11).trimmed();
        if (!ik1.isEmpty() && !(sqlite3_column_double(st, 6) >= 0.5) && !(sqlite3_column_double(st, 7) >= 0.5)) {
            // A single-odds bet with a line value.
            bool ok = false;
            // The line may use a decimal comma: "180,0" is shown as "/ 180" in the K0 column,
            // which is free because K0 has no odds here. Text that is not a number is shown as it
            // stands.
            const double line = QString(ik1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            r.Text[5] = QStringLiteral("/ ") + (ok ? QString::number(static_cast<int>(std::nearbyint(line))) : ik1);
        }
        // The query sorts by the key fields before Datum and Inc, so alike items are neighbours
        // and comparing with the previous row is enough. The row that survives has the latest
        // date, then the highest Inc.
        if (!n.Radky.empty() && k == predchozi)
            n.Radky.back() = r;
        else
            n.Radky.push_back(r);
        predchozi = k;
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        d.DBZon.throwError(sql, rc);

    // Headers of the kind where the first row has odds in the column.
    sqlite3_stmt* h = d.DBZon.prepare(QStringLiteral("SELECT T1, T2, T3, T4, T5, T6 FROM SpKN WHERE ID = ?1"));
    sqlite3_bind_int(h, 1, idNabidka);
    std::array<QString, 6> t;
    if (sqlite3_step(h) == SQLITE_ROW)
        for (int i = 0; i < 6; ++i)
            t[i] = text(h, i);
    sqlite3_reset(h);
    // Only the first row decides the headings. A column that is empty there gets none, even if
    // later rows have odds in it. When the first row carries a "/ " line, the K0 heading stays
    // empty and the K1 heading becomes "/".
    if (!n.Radky.empty()) {
        const TPolozkaNabidky& prvni = n.Radky.front();
        for (int i = 0; i < 6; ++i) {
            const QString& c = prvni.Text[4 + i];
            n.Hlavicka[4 + i] = !c.isEmpty() && !c.startsWith(QLatin1Char('/')) ? t[i] : QString();
        }
        if (prvni.Text[5].startsWith(QLatin1Char('/')))
            n.Hlavicka[4] = QStringLiteral("/");
    }
    return n;
}

TPolozkaNaTiket PolozkaNabidky(Session& S, int inc)
{
    TPolozkaNaTiket p;
    TData& d = S.RequireData();
    sqlite3_stmt* st = d.DBZon.prepare(QStringLiteral("SELECT Datum, Cas, Kod FROM SpKS WHERE Inc = ?1"));
    sqlite3_bind_int(st, 1, inc);
    // Without a row, Nalezena stays false and the zeros in Datum and Cas mean nothing, so a caller
    // has to test it first.
    if (sqlite3_step(st) == SQLITE_ROW) {
        p.Nalezena = true;
        p.Datum = sqlite3_column_double(st, 0);
        p.Cas = sqlite3_column_double(st, 1);
        p.Kod = text(st, 2);
    }
    sqlite3_reset(st);
    return p;
}
