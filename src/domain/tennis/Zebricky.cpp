/*
 * Maintains three linked tables: SeznZebr lists the ladders, ZebrDat their dated snapshots and
 * Zebricek the ranked players of a snapshot. Creation goes down this chain, the Kod from
 * NovyZebricek leading to NovySnimek and its Serie; deletion starts at the player rows and works
 * up. All functions reach the database through S.Data, which has to be set before they are called.
 */
#include "domain/tennis/Zebricky.h"

#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Dotaz.h"
#include "store/Session.h"

#include <QDate>

namespace {

zdb::Database& databaze(Session& S)
{
    return S.Data->DBZon;
}

}  // namespace

TNovyZebrVysledek NovyZebricek(Session& S, const QString& Nazev, int Liga, int* Kod)
{
    if (Nazev.trimmed().isEmpty())
        return TNovyZebrVysledek::BezNazvu;
    zdb::Database& db = databaze(S);
    // The table keys on the code; the one ladder per league is kept here.
    if (!db.scalar(QStringLiteral("SELECT Kod FROM SeznZebr WHERE Liga = ? LIMIT 1"), {Liga}).isNull())
        return TNovyZebrVysledek::LigaMaZebricek;
    db.exec(QStringLiteral("INSERT INTO SeznZebr (Nazev, Liga) VALUES (?, ?)"), {Nazev.left(30), Liga});
    // The new code is read back by league, which identifies the ladder because the test above
    // found no other one there.
    if (Kod)
        *Kod = db.scalar(QStringLiteral("SELECT Kod FROM SeznZebr WHERE Liga = ? LIMIT 1"), {Liga}).toInt();
    return TNovyZebrVysledek::Ok;
}

TNovyZebrVysledek NovySnimek(Session& S, int KodZebr, const QString& Datum, int* Serie)
{
    const QString text = Datum.trimmed();
    QDate d = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
    // Qt places a two-digit year in the 1900s, so years before 1950 are moved on a century: 5.3.24
    // becomes 2024 and 5.3.87 stays 1987.
    if (!d.isValid()) {
        d = QDate::fromString(text, QStringLiteral("d.M.yy"));
        if (d.isValid() && d.year() < 1950)
            d = d.addYears(100);
    }
    if (!d.isValid() || KodZebr <= 0)
        return TNovyZebrVysledek::ChybnyDatum;
    // The same day number serves the duplicate test, the insert and the reading back, so the
    // equality comparisons match.
    const double den = ztext::dateToDay(d);
    zdb::Database& db = databaze(S);
    if (!db.scalar(QStringLiteral("SELECT Serie FROM ZebrDat WHERE Kod = ? AND Datum = ?"), {KodZebr, den}).isNull())
        return TNovyZebrVysledek::ChybnyDatum;
    db.exec(QStringLiteral("INSERT INTO ZebrDat (Kod, Datum) VALUES (?, ?)"), {KodZebr, den});
    if (Serie)
        *Serie = db.scalar(QStringLiteral("SELECT Serie FROM ZebrDat WHERE Kod = ? AND Datum = ?"), {KodZebr, den}).toInt();
    return TNovyZebrVysledek::Ok;
}

int PocetSnimku(Session& S, int KodZebr)
{
    return databaze(S).scalar(QStringLiteral("SELECT COUNT(*) FROM ZebrDat WHERE Kod = ?"), {KodZebr}).toInt();
}

void SmazZebricek(Session& S, int KodZebr)
{
    zdb::Database& db = databaze(S);
    zdb::Transaction tx(db);
    // The player rows go first because they are found through ZebrDat; once the snapshots were
    // deleted, the subquery would return nothing and the rows would remain.
    db.exec(QStringLiteral("DELETE FROM Zebricek WHERE Serie IN (SELECT Serie FROM ZebrDat WHERE Kod = ?)"), {KodZebr});
    db.exec(QStringLiteral("DELETE FROM ZebrDat WHERE Kod = ?"), {KodZebr});
    db.exec(QStringLiteral("DELETE FROM SeznZebr WHERE Kod = ?"), {KodZebr});
    tx.commit();
}

void SmazSnimek(Session& S, int Serie)
{
    zdb::Database& db = databaze(S);
    zdb::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM Zebricek WHERE Serie = ?"), {Serie});
    db.exec(QStringLiteral("DELETE FROM ZebrDat WHERE Serie = ?"), {Serie});
    tx.commit();
}

int PrecislujSnimek(Session& S, int Serie)
{
    zdb::Database& db = databaze(S);
    // The order is collected before any rank changes, as the updates alter the column the query
    // sorts by. Ranks 1, 3, 3, 7 become 1, 2, 3, 4, with rowid settling the tie.
    std::vector<int> tymy;
    {
        TDotaz q(db, QStringLiteral("SELECT KodTymu FROM Zebricek WHERE Serie = ?1 ORDER BY Poradi, rowid"), {Serie});
        while (q.dalsi())
            tymy.push_back(q.cislo(0));
    }
    zdb::Transaction tx(db);
    // A row is addressed by snapshot and player, which relies on a player standing once in a
    // snapshot.
    const QString sql = QStringLiteral("UPDATE Zebricek SET Poradi = ?1 WHERE Serie = ?2 AND KodTymu = ?3");
    for (size_t i = 0; i < tymy.size(); ++i) {
        TDotaz q(db, sql, {int(i + 1), Serie, tymy[i]});
        q.dalsi();
    }
    tx.commit();
    return int(tymy.size());
}

std::vector<TBodZebricku> HistorieHrace(Session& S, int KodZebr, int KodTymu)
{
    std::vector<TBodZebricku> body;
    // In SQLite, CROSS JOIN fixes the loop order: the player's rows are walked first and the
    // snapshot of each is looked up. Numbered parameters let ?2 appear before ?1 in the text.
    TDotaz q(databaze(S),
             QStringLiteral("SELECT d.Datum, z.Poradi, z.Body FROM Zebricek z CROSS JOIN ZebrDat d "
                            "WHERE z.KodTymu = ?2 AND d.Serie = z.Serie AND d.Kod = ?1 AND z.Poradi <> 0 ORDER BY d.Datum"),
             {KodZebr, KodTymu});
    while (q.dalsi())
        body.push_back({q.realne(0), q.cislo(1), q.realne(2)});
    return body;
}

int ZebricekLigy(Session& S, int Liga)
{
    const QVariant v = databaze(S).scalar(QStringLiteral("SELECT Kod FROM SeznZebr WHERE Liga = ? ORDER BY Kod LIMIT 1"), {Liga});
    // A null result is told apart from a code here, since toInt alone would turn it into 0.
    return v.isNull() ? -1 : v.toInt();
}
