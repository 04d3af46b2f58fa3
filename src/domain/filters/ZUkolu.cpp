/*
 * Reads the found matches of one saved analysis into plain structs and turns their odds and team
 * names into grid text. NactiNalezeneZapasy copies the values as stored; the two text functions
 * work on single values afterwards and need no database.
 */
#include "domain/filters/ZUkolu.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "store/SportPom.h"

QList<TNalezenyZapas> NactiNalezeneZapasy(zdb::Database& db, int analyza)
{
    zdb::Query q(&db);
    // Pom is fixed to 2 by the WHERE clause, so within the ORDER BY it changes nothing in the
    // result.
    q.setSql(QStringLiteral("SELECT KodSouteze, KodZapasu, Datum, Domaci, Hoste, K1, K0, K2 FROM TipVseA "
                            "WHERE IDAnalyzy = ? AND Pom = 2 ORDER BY Soutez, Datum, Pom, Kod"));
    q.setParams({analyza});
    q.open();
    QList<TNalezenyZapas> r;
    for (; !q.eof(); q.next()) {
        TNalezenyZapas z;
        z.KodSouteze = q.field(QStringLiteral("KodSouteze")).asInt();
        z.KodZapasu = q.field(QStringLiteral("KodZapasu")).asInt();
        z.Datum = q.field(QStringLiteral("Datum")).asFloat();
        z.Domaci = q.field(QStringLiteral("Domaci")).asString();
        z.Hoste = q.field(QStringLiteral("Hoste")).asString();
        z.K1 = q.field(QStringLiteral("K1")).asFloat();
        z.K0 = q.field(QStringLiteral("K0")).asFloat();
        z.K2 = q.field(QStringLiteral("K2")).asFloat();
        r << z;
    }
    return r;
}

QString TextKurzuVysledku(double kurz)
{
    // An odds field holding 0 therefore shows as a blank cell rather than as 0.00, and 0.5 itself
    // is still blank.
    return kurz <= 0.5 ? QString() : ztext::formatFloat(QStringLiteral("0.00"), kurz);
}

QString TextZapasuVysledku(const QString& domaci, const QString& hoste)
{
    return StripParentheses(domaci) + QStringLiteral(" - ") + StripParentheses(hoste);
}
