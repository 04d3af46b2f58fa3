/*
 * Joins a tip's date, teams, tip, odds and comment into one line of text, leaving out the parts
 * that have no value.
 */
#include "domain/tips/uZapisTipu.h"

#include "platform/text/Text.h"

#include <QDate>

#include <cmath>

QString TextTipuProForum(double datum, const QString& domaci, const QString& hoste, const QString& tip, double kurs,
                         int hodn, const QString& komentar)
{
    // Day 0 is 30 December 1899 and the time of day is dropped, so 45000.75 gives "(15.3.)".
    const QDate d = QDate(1899, 12, 30).addDays(qint64(std::floor(datum)));
    QString s = QStringLiteral("(%1.%2.) ").arg(d.day()).arg(d.month()) + domaci + QStringLiteral(" - ") + hoste +
                QStringLiteral(" ... ") + tip;
    if (kurs > 1.0)
        s += QStringLiteral(" (") + ztext::formatFloat(QStringLiteral("0.00"), kurs) + QLatin1Char(')');
    // Written relative to 3: 5 gives <+2>, 1 gives <-2>, 3 and values below 1 give nothing.
    if (hodn >= 1 && hodn != 3)
        s += QStringLiteral(" <") + (hodn > 3 ? QStringLiteral("+") : QString()) + QString::number(hodn - 3) +
             QLatin1Char('>');
    if (!komentar.isEmpty())
        s += QStringLiteral("  \"") + (komentar.size() > 50 ? komentar.left(50) + QStringLiteral("...") : komentar) +
             QLatin1Char('"');
    return s;
}
