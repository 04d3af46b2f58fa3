// The table of a series of events: match-based events ranked from their tables, the
// classification by summed points and average place (of participants or stables), and the
// podium of every event.
#include "domain/standings/TabSerialu.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Session.h"

#include <cmath>

namespace {

// At most two decimals, no trailing zeros, the program's decimal separator.
QString prumer(double x)
{
    return ztext::formatFloat(QStringLiteral("0.##"), x);
}

}  // namespace

// An unknown code returns the defaults: Nalezen is false and the flags and codes are zero, which
// the functions below handle like a plain series without a points scheme.
TSerial NactiSerial(Session& S, int Kod)
{
    TSerial s;
    zdb::Query q(&S.RequireData().DBZon);
    // COALESCE turns a null column into 0, so a series with nothing filled in reads as neither
    // meeting nor group, with scheme 0.
    q.setSql(QStringLiteral("SELECT COALESCE(Mitink, 0), COALESCE(Skupina, 0), COALESCE(Bodovani, 0), "
                            "COALESCE(Nad, 0) FROM Serial WHERE Kod = ?"));
    q.setParams({Kod});
    q.open();
    if (q.eof())
        return s;
    s.Nalezen = true;
    s.Mitink = q.fieldAt(0).asBool();
    s.Skupina = q.fieldAt(1).asBool();
    s.Bodovani = q.fieldAt(2).asInt();
    s.Nad = q.fieldAt(3).asInt();
    return s;
}

// Deletes the rankings of the series' match-based events and derives them again from the places in
// Tymy. Events are found through SerialSout only, so a meeting's events or those of child series
// are not touched by a call for their parent.
void ObnovPoradiZapasu(Session& S, int Soutez, int serial)
{
    zdb::Database& db = S.RequireData().DBZon;
    const bool bezZapasu =
        db.scalar(QStringLiteral("SELECT COALESCE(NeZapasy, 0) FROM Souteze WHERE \"Kod souteze\" = ?"), {Soutez}).toBool();
    if (bezZapasu)
        return;
    const TSerial s = NactiSerial(S, serial);
    // The delete and the insert belong to one transaction, because between them the events have no
    // ranking at all.
    zdb::Transaction tx(db);
    // Only seasons played as matches: a race's entered ranking is never replaced.
    const QString sezony = QStringLiteral(
        "SELECT SS.Soutez FROM SerialSout SS JOIN Souteze S ON S.\"Kod souteze\" = SS.Soutez "
        "WHERE SS.Kod = ? AND COALESCE(S.NeZapasy, 0) = 0");
    // The season subquery is pasted into each statement and brings its own placeholder, so the
    // series code is always bound after the values that stand earlier in the text.
    db.exec(QStringLiteral("DELETE FROM Poradi WHERE Soutez IN (%1)").arg(sezony), {serial});
    // With a points scheme the place is looked up in LigaBody; without one the points come from
    // the league table in PorTym. Both are inner joins: a team whose place the scheme does not
    // list, or which has no table row, gets no row in Poradi and so does not enter the
    // classification.
    if (s.Bodovani > 0)
        db.exec(QStringLiteral("INSERT INTO Poradi (Soutez, KodTymu, Misto, Body, Vysl) "
                               "SELECT T.Soutez, T.KodTymu, T.Misto, LB.Body, 1000000 FROM Tymy T "
                               "JOIN LigaBody LB ON LB.Kod = ? AND LB.Misto = T.Misto WHERE T.Soutez IN (%1)")
                    .arg(sezony),
                {s.Bodovani, serial});
    else
        db.exec(QStringLiteral("INSERT INTO Poradi (Soutez, KodTymu, Misto, Body, Vysl) "
                               "SELECT T.Soutez, T.KodTymu, T.Misto, P.CBodu, 1000000 FROM Tymy T "
                               "JOIN PorTym P ON P.Soutez = T.Soutez AND P.Tym = T.KodTymu WHERE T.Soutez IN (%1)")
                    .arg(sezony),
                {serial});
    tx.commit();
}

// Chooses one of four statements: stables, a meeting, a group of child series, or a plain series.
// Each names its columns Soucet, Prum and KodTymu, which KlasifikaceSerialu reads by name. H is
// emptied first and then filled in the order of the placeholders, so text and values must be
// changed together.
QString SqlKlasifikace(Session& S, const TVolbySerialu& V, QVariantList& H)
{
    const int serial = V.Serial;
    const int d = V.Disciplina;
    const TSerial s = NactiSerial(S, serial);
    // The discipline filter leaves a single Sout, so grouping by it as well does not split a
    // participant into more rows.
    const QString seskupit = d > 0 ? QStringLiteral(" GROUP BY KodTymu, Sout") : QStringLiteral(" GROUP BY KodTymu");
    H.clear();
    // The series code, then the discipline when one is chosen, for each part of the statement.
    auto parametry = [&] {
        H << serial;
        if (d > 0)
            H << d;
    };
    // This branch comes first and ignores the discipline, so only the series code is bound. Rows
    // without a stable, or with a place of 10000 or more, enter neither the sum nor the average.
    // The stable's code is returned as KodTymu so that the caller reads one column in both modes.
    if (V.Staje) {
        H << serial;
        return QStringLiteral("SELECT SUM(P.Body) AS Soucet, AVG(P.Misto) AS Prum, P.Staj AS KodTymu FROM Poradi P, SerialSout S "
                              "WHERE S.Kod = ? AND S.Soutez = P.Soutez AND P.Misto < 10000 AND P.Staj > 0 "
                              "GROUP BY P.Staj ORDER BY Soucet DESC, Prum");
    }
    const QString disc = d > 0 ? QStringLiteral(" AND S.Sout = ?") : QString();
    if (s.Mitink) {
        parametry();
        return QStringLiteral("SELECT SUM(P.Body) AS Soucet, AVG(P.Misto) AS Prum, P.KodTymu FROM Poradi P, Souteze S "
                              "WHERE S.Mitink = ? AND S.\"Kod souteze\" = P.Soutez%1 AND P.Misto < 10000%2 "
                              "ORDER BY Soucet DESC, Prum")
            .arg(disc, seskupit);
    }
    if (s.Skupina) {
        // The events of the child series and the meetings of the child series, summed together.
        parametry();
        // Each half of the union has its own placeholders. For series 7 and discipline 3 the
        // values become 7, 3, 7, 3; without a discipline they are 7, 7.
        parametry();
        // UNION ALL matters here: the inner rows carry no event code, so a plain UNION would merge
        // two events in which a participant got the same points and place, and the sum would lose
        // one of them.
        return QStringLiteral(
                   "SELECT SUM(Body) AS Soucet, AVG(Misto) AS Prum, KodTymu FROM ("
                   "SELECT P.Body, P.Misto, P.KodTymu, S.Sout FROM Poradi P, SerialSout SS, Souteze S, Serial SE "
                   "WHERE SS.Soutez = S.\"Kod souteze\" AND SS.Kod = SE.Kod AND SE.Nad = ?%1 "
                   "AND S.\"Kod souteze\" = P.Soutez AND P.Misto < 10000 AND KodTymu > 0 "
                   "UNION ALL SELECT P.Body, P.Misto, P.KodTymu, S.Sout FROM Poradi P, Souteze S, Serial SE "
                   "WHERE S.Mitink = SE.Kod AND SE.Nad = ?%1 AND S.\"Kod souteze\" = P.Soutez AND P.Misto < 10000 "
                   "AND KodTymu > 0) S%2 ORDER BY Soucet DESC, Prum")
            .arg(disc, seskupit);
    }
    parametry();
    return QStringLiteral("SELECT SUM(P.Body) AS Soucet, AVG(P.Misto) AS Prum, P.KodTymu FROM Poradi P, SerialSout SS, "
                          "Souteze S WHERE SS.Kod = ? AND S.\"Kod souteze\" = SS.Soutez%1 AND SS.Soutez = P.Soutez "
                          "AND P.Misto < 10000%2 ORDER BY Soucet DESC, Prum")
        .arg(disc, seskupit);
}

// Rows come in the order of the statement: the higher sum first, then the lower average place.
std::vector<TRadekKlasifikace> KlasifikaceSerialu(Session& S, const TVolbySerialu& V)
{
    QVariantList h;
    zdb::Query q(&S.RequireData().DBZon);
    // SqlKlasifikace also fills h, so it has to run before the values are handed over.
    q.setSql(SqlKlasifikace(S, V, h));
    q.setParams(h);
    std::vector<TRadekKlasifikace> radky;
    int poradi = 0;
    for (q.open(); !q.eof(); q.next()) {
        TRadekKlasifikace r;
        r.Kod = q.field(QStringLiteral("KodTymu")).asInt();
        // The place is a running count, not a comparison of points: two participants equal in both
        // sum and average still get, say, 4. and 5.
        r.Misto = QStringLiteral("%1.").arg(++poradi);
        // Code 0 gets an empty name without a look-up. When stables are ranked the code belongs to
        // a stable, so the name must not be sought among the teams.
        r.Jmeno = r.Kod == 0 ? QString() : V.Staje ? S.Data->VratStaj(r.Kod) : TeamName(S, r.Kod);
        r.Body = ztext::floatToStr(q.field(QStringLiteral("Soucet")).asFloat());
        r.Prumer = prumer(q.field(QStringLiteral("Prum")).asFloat());
        radky.push_back(std::move(r));
    }
    return radky;
}

// One query lists the events by date and a second, set up once, is run again for each of them. The
// stable option has no effect here: the podiums always show participants.
std::vector<TRadekViteze> ViteziSerialu(Session& S, const TVolbySerialu& V, int Kolik)
{
    zdb::Database& db = S.RequireData().DBZon;
    const int serial = V.Serial;
    const int d = V.Disciplina;
    const TSerial s = NactiSerial(S, serial);
    const QString disc = d > 0 ? QStringLiteral(" AND Sout = ?") : QString();
    QString sql;
    QVariantList h;
    if (s.Mitink) {
        sql = QStringLiteral("SELECT \"Kod souteze\", MaxDatum FROM Souteze WHERE Mitink = ?%1 ORDER BY MaxDatum").arg(disc);
        h << serial;
        if (d > 0)
            h << d;
    } else if (s.Skupina) {
        // Here UNION without ALL is right, since an event reached both ways must appear once. The
        // discipline is tested outside the union, with 1 = 1 as the anchor for the optional
        // condition, so the values are series, series, discipline: 7, 7, 3, unlike the order in
        // SqlKlasifikace.
        sql = QStringLiteral("SELECT Kod, MaxDatum FROM (SELECT S.\"Kod souteze\" AS Kod, S.MaxDatum, S.Sout FROM Souteze S, "
                             "SerialSout SS, Serial SE WHERE SS.Kod = SE.Kod AND S.\"Kod souteze\" = SS.Soutez AND SE.Nad = ? "
                             "UNION SELECT S.\"Kod souteze\", S.MaxDatum, S.Sout FROM Souteze S, Serial SE "
                             "WHERE S.Mitink = SE.Kod AND SE.Nad = ?) WHERE 1 = 1%1 ORDER BY MaxDatum")
                  .arg(disc);
        h << serial << serial;
        if (d > 0)
            h << d;
    } else {
        sql = QStringLiteral("SELECT S.\"Kod souteze\", S.MaxDatum FROM Souteze S, SerialSout SS WHERE SS.Kod = ?%1 "
                             "AND SS.Soutez = S.\"Kod souteze\" ORDER BY MaxDatum")
                  .arg(disc);
        h << serial;
        if (d > 0)
            h << d;
    }
    zdb::Query q(&db);
    q.setSql(sql);
    q.setParams(h);
    zdb::Query m(&db);
    // The limit is on the place, not on the number of rows: with Kolik 3, places 1, 2, 3, 3 give
    // four rows.
    m.setSql(QStringLiteral("SELECT Misto, KodTymu, Vysledek, Body FROM Poradi WHERE Soutez = ? AND Misto BETWEEN 1 AND ? "
                            "ORDER BY Misto"));
    std::vector<TRadekViteze> radky;
    for (q.open(); !q.eof(); q.next()) {
        const int kod = q.fieldAt(0).asInt();
        const double datum = q.fieldAt(1).asFloat();
        m.setParams({kod, Kolik});
        // The heading is added with the first place found, so an event without a ranking leaves no
        // lone heading.
        bool prvni = true;
        for (m.open(); !m.eof(); m.next()) {
            if (prvni) {
                TRadekViteze n;
                n.Nadpis = true;
                n.Soutez = kod;
                n.Misto = QStringLiteral("-100");
                n.Jmeno = CompetitionName(S, kod) + QStringLiteral(", ") + (datum > 0 ? ztext::formatDate(datum) : QString());
                radky.push_back(std::move(n));
                prvni = false;
            }
            const int tym = m.fieldAt(1).asInt();
            TRadekViteze r;
            r.Soutez = kod;
            r.Tym = tym;
            r.Misto = QStringLiteral("%1.").arg(m.fieldAt(0).asInt());
            r.Jmeno = TeamName(S, tym);
            r.Vysledek = m.fieldAt(2).asString();
            // Null points show as an empty text, while a stored 0 is still shown as a number.
            r.Body = m.fieldAt(3).isNull() ? QString() : ztext::floatToStr(m.fieldAt(3).asFloat());
            radky.push_back(std::move(r));
        }
    }
    return radky;
}
