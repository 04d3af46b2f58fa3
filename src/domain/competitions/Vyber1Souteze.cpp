// The season picker's filter, without the window.
#include "domain/competitions/Vyber1Souteze.h"

#include "platform/db/Database.h"
#include "store/DataVse.h"
#include "store/Session.h"

namespace {

// The record filter as one statement: sport (0 any), years, league (0 or less any), and the
// qualification condition (" Q " inside the name or " Q" at its end).
const char* const FiltrSezon =
    "FROM Souteze WHERE (?1 = 0 OR KodSport = ?1) AND Sezona BETWEEN ?2 AND ?3 "
    "AND (?4 <= 0 OR Liga = ?4) "
    "AND (?5 = 0 OR (?5 = 1) = (instr(Nazev, ' Q ') > 0 OR substr(Nazev, -2) = ' Q'))";

}  // namespace

QVariantList TFiltrSezon::Parametry() const
{
    return {Sport, Od, Do, Liga, Kval};
}

QString DotazSezonFiltru()
{
    return QStringLiteral("SELECT Nazev, \"Kod souteze\", Sezona, Liga, KodSport, MinDatum, MaxDatum, HrajeSeDnes ")
           + QLatin1String(FiltrSezon) + QStringLiteral(" ORDER BY Nazev COLLATE CZNOCASE, \"Kod souteze\"");
}

int SezonPredNazvem(Session& S, const TFiltrSezon& filtr, const QString& nazev)
{
    QVariantList p = filtr.Parametry();
    p << nazev;
    return S.RequireData()
        .DBZon
        .scalar(QStringLiteral("SELECT COUNT(*) ") + QLatin1String(FiltrSezon)
                    + QStringLiteral(" AND Nazev < ?6 COLLATE CZNOCASE"),
                p)
        .toInt();
}
