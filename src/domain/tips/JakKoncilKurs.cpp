/*
 * Counts how earlier matches of a competition ended when the odds for a tip were close to the
 * given ones, and words the result. JdiNaZapas supplies the competition and the season table, one
 * SQL statement supplies the candidates, and the loop narrows them by the as-of date and by
 * ToleranceKursu. When the match is not found, its competition is 0 or the tip lies outside 1..6,
 * the counts stay zero and the text for no cases is returned.
 */
#include "domain/tips/JakKoncilKurs.h"

#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "domain/tips/TipKursy.h"

#include <sqlite3.h>

#include <cmath>

double ToleranceKursu(double Kurs)
{
    // Odds of 2.50 give 10.1, so 2.40 to 2.60 match; the extra 0.1 keeps a difference of exactly
    // 10 hundredths inside despite binary fractions.
    return double(ztext::delphiRound(static_cast<long double>(4 * Kurs))) + 0.1;
}

TJakKoncilKurs SpoctiJakKoncilKurs(Session& S, int Tip, double Datum, double Kurs, int Zapas, int Kancelar)
{
    TJakKoncilKurs v;
    v.Titulek = QStringLiteral("V soutěži - tip ") + TipToText(Tip) + QStringLiteral(", kurs ") +
                ztext::formatFloat(QStringLiteral("0.00"), Kurs);
    int soutez = 0;
    QString tabulka;
    if (S.RequireData().JdiNaZapas(Zapas)) {
        soutez = S.Data->TabZapasy.field(QStringLiteral("Soutez")).asInt();
        tabulka = S.Data->TabZapasy.tableName();
    }
    // The range check on Tip also guards the OddsColumn index below.
    if (soutez != 0 && Tip >= 1 && Tip <= 6) {
        const double t = ToleranceKursu(Kurs);
        // The time of day is cut off, so matches on the fixture's own day are left out: 100.75
        // becomes 100, and a match at 100.5 fails z.Datum < 100.
        const double den = std::floor(Datum);
        // One statement: the played matches before the day with the bookmaker's last odds of
        // the default type for the tip (the season-wide odds read cost several times more).
        zdb::Database& db = S.Data->DBZon;
        sqlite3_stmt* st = db.prepare(
            QStringLiteral("SELECT z.Datum, z.GoluDomaci, z.GoluHoste, z.Vysledek, k.%3 FROM %1 z "
                           "JOIN KursZap l ON l.rowid = (SELECT rowid FROM KursZap WHERE Zapas = z.KodZapasu "
                           "AND Kancelar = ?2 AND Typ = ?3 ORDER BY Kdy DESC, rowid DESC LIMIT 1) "
                           "JOIN %2 k ON k.Kod = l.Kurs WHERE z.Soutez = ?1 AND z.Odehrano AND z.Datum < ?4")
                .arg(zdb::Database::quoted(tabulka), S.CompactOddsTable ? QStringLiteral("Kurs") : QStringLiteral("Kursy"),
                     zdb::Database::quoted(OddsColumn[Tip])));
        sqlite3_bind_int(st, 1, soutez);
        sqlite3_bind_int(st, 2, Kancelar < 0 ? CurrentBookmaker(S) : Kancelar);
        sqlite3_bind_int(st, 3, DefaultOddsType(S));
        sqlite3_bind_double(st, 4, den);
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (!IsBeforeAsOfDate(S, sqlite3_column_double(st, 0)))
                continue;
            // A NULL in the odds column is read as 0 and falls out here.
            const double k = sqlite3_column_double(st, 4);
            // The guard keeps decimal boundaries inside (3.90 against 4.061 is exactly 16.1).
            if (k <= 0.9 || 100 * std::fabs(k - Kurs) > t + 1e-9)
                continue;
            const int gd = sqlite3_column_int(st, 1), gh = sqlite3_column_int(st, 2);
            const int r = PackedByte(st, 3);
            // A match decided after extra time or on penalties counts as a draw, whatever its
            // goals say.
            if (gd != gh && !AfterExtraTime(r) && !OnPenalties(r))
                ++(gh > gd ? v.Hoste : v.Domaci);
            else
                ++v.Remiza;
        }
        sqlite3_reset(st);
    }
    const int n = v.Domaci + v.Remiza + v.Hoste;
    if (n == 0)
        v.Text = QStringLiteral("Dosud nenastalo");
    else {
        auto podil = [n](int x) { return QString::number(PercentOf(x, n)); };
        v.Text = QStringLiteral("Domácí ") + QString::number(v.Domaci) + QStringLiteral(" (") + podil(v.Domaci) +
                 QStringLiteral("%), Remíza ") + QString::number(v.Remiza) + QStringLiteral(" (") + podil(v.Remiza) +
                 QStringLiteral("%), Hosté ") + QString::number(v.Hoste) + QStringLiteral(" (") + podil(v.Hoste) +
                 QStringLiteral("%)");
    }
    return v;
}
