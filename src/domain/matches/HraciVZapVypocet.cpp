/*
 * Formats a match value for a fixed-width list and deletes the stored values of a match. The two
 * functions are independent and share no state.
 */
#include "domain/matches/HraciVZapVypocet.h"

#include "store/DataVse.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "platform/text/Text.h"

#include <cmath>

QString TextHodnoty(double kolik, bool cas)
{
    if (!cas)
        return PadText(ztext::floatToStr(kolik), 4);
    // 12.05 is 12 minutes 5 seconds.
    const double cele = std::trunc(kolik);
    // Rounded, because the binary fraction can fall just below the wanted hundredth and truncation
    // would lose a second.
    const int sekundy = int(std::lround(std::fabs(kolik - cele) * 100));
    return PadText(QString::number(qint64(cele)) + QLatin1Char(':') + QStringLiteral("%1").arg(sekundy, 2, 10, QLatin1Char('0')),
                   6);
}

// The season only selects which kinds are deleted; the rows are matched by Zapas, so kinds not
// active in that season keep theirs.
void SmazHodnHracu(Session& S, int ISoutez, int IZapas)
{
    // Team kinds and player kinds active in the season, of the season's sport.
    S.Data->DBZon.exec(QStringLiteral(
                           "DELETE FROM TabHrac WHERE Zapas = ? AND Co IN ("
                           "SELECT s.SKod FROM STabHrac s JOIN Hodn h ON h.Kod = s.Co AND h.Ceho = s.Ceho "
                           "JOIN Souteze c ON c.\"Kod souteze\" = s.Soutez "
                           "WHERE s.Soutez = ? AND s.Aktivni = 1 AND h.Ceho IN (1, 2) AND h.KodSport = c.KodSport)"),
                       {IZapas, ISoutez});
}
