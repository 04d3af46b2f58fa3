// The leagues register's rules.
#include "domain/competitions/Nazligy.h"

#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Session.h"

// Both checks answer with a message for the user, or with an empty string when nothing stands in
// the way; neither changes data, so the caller must ask before it writes.
QString ProcNelzePridatLigu(Session& S, const QString& nazev, int sport)
{
    if (sport <= 0)
        return QStringLiteral("Sport musí být zadán");
    if (S.Data->DBZon.scalar(QStringLiteral("SELECT 1 FROM LIGY WHERE LOWER(Liga) = LOWER(?) LIMIT 1"), {nazev}).isValid())
        return nazev + QStringLiteral(" již existuje");
    return {};
}

QString ProcNelzeSmazatLigu(Session& S, int liga)
{
    const QString nazev = LeagueName(S, liga);
    // The order decides which reason is reported when several apply: seasons, then competitions,
    // then race series. Each query takes the league as its only parameter.
    const struct {
        const char* sql;
        const char* text;
    } checks[] = {
        {"SELECT Nazev FROM Souteze WHERE Liga = ? ORDER BY \"Kod souteze\" LIMIT 1", "je vytvořena sezóna"},
        {"SELECT Nazev FROM Sout WHERE Liga = ? LIMIT 1", "je vytvořena soutěž"},
        {"SELECT Serial FROM Serial WHERE Liga = ? LIMIT 1", "je vytvořen seriál soutěží"},
    };
    for (const auto& c : checks) {
        const QVariant v = S.Data->DBZon.scalar(QString::fromLatin1(c.sql), {liga});
        // A valid result means a row was found, even with an empty name; the name is cut to 80
        // characters.
        if (v.isValid())
            return QStringLiteral("V lize %1 %2 %3").arg(nazev, QString::fromUtf8(c.text), v.toString().left(80));
    }
    return {};
}
