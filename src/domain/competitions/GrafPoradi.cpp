// A team's place through a season, without the chart.
#include "domain/competitions/GrafPoradi.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/Session.h"

#include <QDate>
#include <QLocale>

// Turns a team's rows in the stored table snapshots into chart points: PoradiTymuVSezone collects
// them and Popis labels each one, by round or by date.
QString TBodPoradi::Popis(bool kola) const
{
    if (kola)
        return QStringLiteral("%1.k.").arg(Kolo);
    // The system's short date, as the rest of the program shows a date.
    const QDate d = QDate(1899, 12, 30).addDays(qint64(Datum));
    // The fraction of the day is cut off first: 45000.75 becomes 45000 days after 30 December
    // 1899, 15 March 2023.
    return QLocale().toString(d, QLocale::ShortFormat);
}

TPoradiVSezone PoradiTymuVSezone(Session& S, int season, int team)
{
    zdb::Database& db = S.RequireData().DBZon;
    TPoradiVSezone r;
    r.Tymu = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Tymy WHERE Soutez = ?"), {season}).toInt();
    zdb::Query q(&db);
    // A snapshot without the team gives no point; Kod settles the order of snapshots with the same
    // date.
    q.setSql(QStringLiteral("SELECT s.Kolo, s.Datum, t.Poradi FROM SeznTab s JOIN TabDat t ON t.Kod = s.Kod "
                            "WHERE s.KodSouteze = ? AND t.KodTymu = ? ORDER BY s.Datum, s.Kod"));
    q.setParams({season, team});
    q.open();
    for (; !q.eof(); q.next())
        r.Body.append({q.field(QStringLiteral("Kolo")).asInt(), q.field(QStringLiteral("Datum")).asFloat(),
                       q.field(QStringLiteral("Poradi")).asInt()});
    return r;
}
