/*
 * Builds a match's score text: 2:1 with both flags set reads 2:1PNP, and an unplayed match gives
 * Nehráno.
 */
#include "domain/tips/TipTyp.h"

QString VysledekTypu(bool odehrano, int golD, int golH, bool prodlouzeni, bool penalty)
{
    if (!odehrano)
        return QStringLiteral("Nehráno");
    QString s = QString::number(golD) + QLatin1Char(':') + QString::number(golH);
    if (prodlouzeni)
        s += QLatin1Char('P');
    if (penalty)
        s += QStringLiteral("NP");
    return s;
}
