// Deleting seasons in bulk, without the window.
#include "domain/competitions/InstSout.h"

#include "domain/exchange/FiltrRozp.h"
#include "platform/db/Database.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"

#include <sqlite3.h>

namespace {

// Lists sports and seasons for a deletion dialog and deletes a chosen season, optionally noting
// its competition in a filter list first. The two lists run prepared statements directly and reset
// them after the last row. VymazSezonu asks RadekFiltruSezony for the filter line, which moves the
// shared Souteze table to the season.
QString textSloupce(sqlite3_stmt* st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
}

}  // namespace

QList<QPair<int, QString>> SportyKSmazani(Session& S)
{
    zdb::Database& db = S.RequireData().DBZon;
    QList<QPair<int, QString>> sporty;
    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT Kod, Sport FROM SPORTY ORDER BY Sport"));
    while (db.stepRow(st, QStringLiteral("SPORTY")))
        sporty.append({sqlite3_column_int(st, 0), textSloupce(st, 1)});
    sqlite3_reset(st);
    return sporty;
}

QList<TSoutezKSmazani> SoutezeKSmazani(Session& S, int sport, int odRoku, int doRoku)
{
    zdb::Database& db = S.RequireData().DBZon;
    QList<TSoutezKSmazani> sezony;
    sqlite3_stmt* st = db.prepare(QStringLiteral(
        "SELECT \"Kod souteze\", Nazev, COALESCE(NeZapasy, 0) FROM Souteze WHERE Sezona BETWEEN ? AND ? "
        "AND (? = 0 OR KodSport = ?)"));
    // The sport is bound twice: parameter 3 switches the sport condition off when it is 0,
    // parameter 4 is compared with KodSport.
    sqlite3_bind_int(st, 1, odRoku);
    sqlite3_bind_int(st, 2, doRoku);
    sqlite3_bind_int(st, 3, sport);
    sqlite3_bind_int(st, 4, sport);
    while (db.stepRow(st, QStringLiteral("Souteze"))) {
        QString text = textSloupce(st, 1);
        if (sqlite3_column_int(st, 2) != 0)
            text += QStringLiteral(" (") + QStringLiteral("jen tabulka") + QLatin1Char(')');
        sezony.append({sqlite3_column_int(st, 0), text});
    }
    sqlite3_reset(st);
    return sezony;
}

QString RadekFiltruSezony(Session& S, int kod)
{
    TData& data = S.RequireData();
    // The Souteze reads below need the table on this season's row, so a season that cannot be
    // found ends here with an empty line.
    if (!GoToCompetition(S, kod))
        return {};
    const int sout = data.Souteze.field(QStringLiteral("Sout")).asInt();
    const QString nazev = data.VratSout(sout);
    if (nazev.isEmpty())
        return {};
    // The league's sport first: the season's own may be missing in old data.
    int sport = data.DBZon
                    .scalar(QStringLiteral("SELECT l.KodSportu FROM Sout o JOIN LIGY l ON l.\"Kod ligy\" = o.Liga "
                                           "WHERE o.Kod = ?"),
                            {sout})
                    .toInt();
    // No league row gives 0 from the query, and the season's own KodSport then serves.
    if (sport <= 0)
        sport = data.Souteze.field(QStringLiteral("KodSport")).asInt();
    return UnpackFilterLine(SportName(S, sport), nazev);
}

void VymazSezonu(Session& S, int kod, QStringList* filtr)
{
    TData& data = S.RequireData();
    if (filtr) {
        // The line is built before the deletion because it reads the season's row; an empty line
        // or one already listed is not added.
        const QString radek = RadekFiltruSezony(S, kod);
        if (!radek.isEmpty() && !filtr->contains(radek, Qt::CaseInsensitive))
            *filtr << radek;
    }
    data.VymazSoutez(kod);
}
