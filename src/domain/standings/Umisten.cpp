// A team's placings (or every season's winner) gathered into UMISTENI.DB, and the texts of
// the play-off results.
#include "domain/standings/Umisten.h"

#include "domain/standings/PoradiInterni.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Clock.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Seznamy.h"
#include "store/Session.h"

#include <QDate>
#include <vector>

namespace {

// A play-off result code and its text, the single source for both TextPavouka and PavoukSql.
struct TPavouk {
    int Kod;
    const char* Text;
};
// A smaller code means a better result: the winner's -1000 lies below the final's -999, and so on.
// SestavUmisteni relies on that order when it looks for the best result.
const TPavouk Pavouky[] = {{-1000, "Vítěz"}, {-999, "Finále"}, {-998, "Semifinále"}, {-997, "Čtvrtfinále"},
                           {-996, "Osmifinále"}, {-100, "Předkolo"}};

// One season of the team (or the winner's) with what the rows need.
struct TRadekUmisteni {
    int Soutez = 0, Misto = 0, Pavouk = 0, KodTymu = 0;
    QString Nazev, Tym;
    int Liga = 0, Sout = 0, Sezona = 0, Uroven = 0, KPovrch = 0;
    bool PlayOff = false, JenPlayOff = false, ZadatDatum = false, NeZapasy = false;
    double MaxDatum = 0;
    bool MaTabulku = false;
    int Zapasu = 0, Vyher = 0, Remiz = 0, Proher = 0, Bodu = 0;
};

// The order of these columns is a contract with ctiRadek, which reads them by position. The LEFT
// JOIN keeps a season for which the team has no table row. Wins and losses each add two columns
// together. The text ends after the joins, so the caller appends its own WHERE.
const QString SloupceRadku = QStringLiteral(
    "t.Soutez, t.Misto, t.Pavouk, t.KodTymu, s.Nazev, s.Liga, s.Sout, s.Sezona, s.Uroven, s.KPovrch, "
    "COALESCE(s.PlayOff, 0), COALESCE(s.JenPlayOff, 0), COALESCE(s.ZadatDatum, 0), COALESCE(s.NeZapasy, 0), "
    "COALESCE(s.MaxDatum, 0), p.Tym IS NOT NULL, p.CZapasu, p.CVyher + p.CVyherP, p.CRemiz, p.CProher + p.CProherP, "
    "p.CBodu FROM Tymy t JOIN Souteze s ON s.\"Kod souteze\" = t.Soutez "
    "LEFT JOIN PorTym p ON p.Soutez = t.Soutez AND p.Tym = t.KodTymu ");

// Reads the current row of a query built on SloupceRadku. The index only counts up, so a column
// added or moved there needs the same change here, or every later value shifts.
TRadekUmisteni ctiRadek(zdb::Query& q)
{
    TRadekUmisteni r;
    int i = 0;
    r.Soutez = q.fieldAt(i++).asInt();
    r.Misto = q.fieldAt(i++).asInt();
    r.Pavouk = q.fieldAt(i++).asInt();
    r.KodTymu = q.fieldAt(i++).asInt();
    r.Nazev = q.fieldAt(i++).asString().left(40);
    r.Liga = q.fieldAt(i++).asInt();
    r.Sout = q.fieldAt(i++).asInt();
    r.Sezona = q.fieldAt(i++).asInt();
    r.Uroven = q.fieldAt(i++).asInt();
    r.KPovrch = q.fieldAt(i++).asInt();
    r.PlayOff = q.fieldAt(i++).asBool();
    r.JenPlayOff = q.fieldAt(i++).asBool();
    r.ZadatDatum = q.fieldAt(i++).asBool();
    r.NeZapasy = q.fieldAt(i++).asBool();
    r.MaxDatum = q.fieldAt(i++).asFloat();
    r.MaTabulku = q.fieldAt(i++).asBool();
    r.Zapasu = q.fieldAt(i++).asInt();
    r.Vyher = q.fieldAt(i++).asInt();
    r.Remiz = q.fieldAt(i++).asInt();
    r.Proher = q.fieldAt(i++).asInt();
    r.Bodu = q.fieldAt(i++).asInt();
    return r;
}

}  // namespace

// Builds a CASE from the same table that TextPavouka searches, then adds the range of numbered
// rounds. The texts go into the statement between apostrophes as they are, so none of them may
// contain one.
QString PavoukSql()
{
    QString s = QStringLiteral("CASE");
    for (const TPavouk& p : Pavouky)
        s += QStringLiteral(" WHEN Pavouk = %1 THEN '%2'").arg(p.Kod).arg(QString::fromUtf8(p.Text));
    // The same sum as in TextPavouka: -103 gives 103 - 100, that is "3. kolo". The range stops at
    // -101 because -100 has a text of its own.
    s += QStringLiteral(" WHEN Pavouk BETWEEN -110 AND -101 THEN (-Pavouk - 100) || '. kolo' ELSE '' END");
    return s;
}

QString TextPavouka(int Kod)
{
    for (const TPavouk& p : Pavouky)
        if (p.Kod == Kod)
            return QString::fromUtf8(p.Text);
    if (Kod >= -110 && Kod <= -101)
        return QStringLiteral("%1. kolo").arg(-Kod - 100);
    return {};
}

// First collects the seasons into memory, then replaces the whole content of UMISTENI in one
// transaction and works out the team's best results on the way.
TNejlepsiUmisteni SestavUmisteni(Session& S, const TVolbyUmisteni& V)
{
    TNejlepsiUmisteni n;
    const bool vitezove = V.Vitezove;
    const int tym = V.Tym;
    TSezonaTabulky akt;
    NactiSezonu(S, V.Soutez, akt);
    const bool vsechny = V.VsechnyLigy;
    const bool odSez = V.OdSezony;
    const int odRoku = V.OdRoku;
    std::vector<TRadekUmisteni> radky;
    zdb::Query q(&S.RequireData().DBZon);
    if (!vitezove) {
        q.setSql(QStringLiteral("SELECT ") + SloupceRadku +
                 QStringLiteral("WHERE t.KodTymu = ? AND t.Soutez <= 999999099 ORDER BY t.Soutez"));
        q.setParams({tym});
        for (q.open(); !q.eof(); q.next()) {
            TRadekUmisteni r = ctiRadek(q);
            // Liga and Sout come from the current season loaded into akt, so without VsechnyLigy
            // only seasons of the same league and series remain.
            if (!vsechny && (r.Liga != akt.Liga || r.Sout != akt.Sout))
                continue;
            if (odSez && r.Sezona < odRoku)
                continue;
            radky.push_back(r);
        }
    } else {
        // Every season's play-off winner, else the team placed first.
        QString sql = QStringLiteral("SELECT ") + SloupceRadku +
                      QStringLiteral("WHERE s.Liga = ? AND (t.Pavouk = -1000 OR t.Misto = 1)");
        // The values are appended in step with the conditions: league, then series, then year.
        QVariantList p{akt.Liga};
        if (!vsechny) {
            sql += QStringLiteral(" AND s.Sout = ?");
            p << akt.Sout;
        }
        if (odSez) {
            sql += QStringLiteral(" AND s.Sezona >= ?");
            p << odRoku;
        }
        // The comparison sorts as 1 or 0, so within a season the play-off winner stands before the
        // team placed first. The loop keeps the first row it accepts for a season, which makes
        // this order decisive; the team code settles the rest.
        q.setSql(sql + QStringLiteral(" ORDER BY t.Soutez, t.Pavouk = -1000 DESC, t.KodTymu"));
        q.setParams(p);
        TBufTymy jmena{S};
        for (q.open(); !q.eof(); q.next()) {
            TRadekUmisteni r = ctiRadek(q);
            // The rows of a season are adjacent, so comparing with the last accepted one is enough
            // to keep one winner a season.
            if (!radky.empty() && radky.back().Soutez == r.Soutez)
                continue;
            const bool sPavoukem = r.PlayOff || r.JenPlayOff;
            // The play-off winner comes first; without a play-off the first of the table.
            if (r.Misto != 1 && !(r.Pavouk == -1000 && sPavoukem))
                continue;
            // The team is shown under the name it had when the season began; its present name is
            // used only when no such name is found.
            if (!jmena.VratJmenoZDoby(r.KodTymu, r.Tym, CompetitionStartDate(S, r.Soutez)))
                r.Tym = TeamName(S, r.KodTymu);
            radky.push_back(r);
        }
    }
    zdb::Database& db = S.RequireData().DBZon;
    zdb::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM UMISTENI"));
    for (const TRadekUmisteni& r : radky) {
        // Place 0 means none: the team has no place, or the season was a play-off only. A season
        // without a play-off gets result 1, which is not negative and so never counts as a
        // play-off result.
        const int misto = r.Misto > 0 && !r.JenPlayOff ? r.Misto : 0;
        const int pavouk = r.PlayOff || r.JenPlayOff ? r.Pavouk : 1;
        if (!vitezove) {
            // The level decides before the place, and lower is better in both. Place 5 at level 2
            // is replaced by place 8 at level 1, and a later place 3 at level 2 changes nothing.
            // Place 0 must be excluded, or it would beat every real one.
            if ((r.Uroven < n.NejlepsiUroven || (r.Uroven == n.NejlepsiUroven && misto < n.Nejlepsi)) && misto > 0) {
                n.Nejlepsi = misto;
                n.NejlepsiUroven = r.Uroven;
            }
            if (pavouk < 0 && pavouk < n.NejlepsiP)
                n.NejlepsiP = pavouk;
        }
        // The stored date counts only for a season of matches with dates entered; otherwise 1 July
        // of the season's year stands in, so every row has a date.
        const double datum = r.MaxDatum > 0 && r.ZadatDatum && !r.NeZapasy
                                 ? r.MaxDatum
                                 : ztext::toDayNumber(QDate(r.Sezona, 7, 1));
        // The column Soutez takes the competition's name here; its code goes to KodSouteze. The
        // team name is filled in only for the winners.
        db.exec(QStringLiteral("INSERT OR REPLACE INTO UMISTENI (Soutez, Datum, Zapasu, Vyher, Remiz, Proher, Bodu, "
                               "Pavouk, Misto, Tym, Uroven, Sezona, Liga, KodSouteze, KPovrch) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {r.Nazev, datum, r.Zapasu, r.Vyher, r.Remiz, r.Proher, r.Bodu, pavouk, misto,
                 vitezove ? r.Tym.left(30) : QString(), r.Uroven, r.Sezona, r.Liga, r.Soutez, r.KPovrch});
    }
    tx.commit();
    return n;
}
