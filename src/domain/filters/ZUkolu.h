#pragma once
// What a search task found: the rows of its saved analysis that passed the filter.
#include <QList>
#include <QString>

namespace zdb {
class Database;
}

struct TNalezenyZapas {
    int KodSouteze = 0, KodZapasu = 0;
    double Datum = 0;
    QString Domaci, Hoste;
    double K1 = 0, K0 = 0, K2 = 0;
};
// The rows of analysis `analyza` with Pom 2, in the table's stored order; one range read.
QList<TNalezenyZapas> NactiNalezeneZapasy(zdb::Database& db, int analyza);

// Odds as the results grid shows them: empty for 0.5 or less, else two decimals.
QString TextKurzuVysledku(double kurz);
// The match: both names without their parenthesised parts, joined by " - ".
QString TextZapasuVysledku(const QString& domaci, const QString& hoste);
