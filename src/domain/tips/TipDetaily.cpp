/*
 * Reads one player's row from Infoteni and turns it into display texts. NactiUdajeHrace fills a
 * TUdajeHrace, which InfoHrace and NarozeniHrace then format without touching the database.
 * Missing values travel as 0, -1 or an empty string, and InfoHrace leaves such parts out.
 */
#include "domain/tips/TipDetaily.h"

#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "store/Session.h"

#include <sqlite3.h>

TUdajeHrace NactiUdajeHrace(Session& S, int hrac)
{
    TUdajeHrace u;
    if (!S.Data || hrac <= 0)
        return u;
    sqlite3_stmt* st = S.Data->DBZon.prepare(QStringLiteral(
        "SELECT Fotka, Narozen, MistoNar, Vyska, Vaha, Levak, Podani FROM Infoteni WHERE KodTymu = ?1"));
    sqlite3_bind_int(st, 1, hrac);
    if (sqlite3_step(st) == SQLITE_ROW) {
        u.Nalezen = true;
        // QByteArray copies the bytes here, because SQLite's pointer is valid only until the
        // statement is stepped or reset.
        if (const void* b = sqlite3_column_blob(st, 0))
            u.Fotka = QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(st, 0));
        u.Narozen = sqlite3_column_type(st, 1) == SQLITE_NULL ? 0 : sqlite3_column_double(st, 1);
        u.MistoNar = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        u.Vyska = sqlite3_column_int(st, 3);
        u.Vaha = sqlite3_column_int(st, 4);
        // sqlite3_column_int gives 0 for NULL, which would show an unknown hand as "(RH)", so NULL
        // is tested first and kept as -1.
        u.Levak = sqlite3_column_type(st, 5) == SQLITE_NULL ? -1 : sqlite3_column_int(st, 5) != 0 ? 1 : 0;
        u.Podani = sqlite3_column_int(st, 6);
    }
    sqlite3_reset(st);
    return u;
}

QString InfoHrace(const TUdajeHrace& u, int specialista)
{
    QString t;
    if (u.Vyska > 0)
        t += QString::number(u.Vyska) + QStringLiteral(" cm");
    if (u.Vaha > 0)
        t += QStringLiteral("   ") + QString::number(u.Vaha) + QStringLiteral(" kg");
    if (u.Levak == 1)
        t += QStringLiteral("  (LH)");
    else if (u.Levak == 0)
        t += QStringLiteral("  (RH)");
    if (u.Podani > 0)
        t += QStringLiteral("  ") + QString::number(u.Podani) + QStringLiteral(" km/h");
    // The mark is put in front of the finished text, so it appears even for a player with no other
    // data.
    const QString znacka = specialista == 2 ? QStringLiteral("(A) ") : specialista == 4 ? QStringLiteral("(R) ")
                         : specialista == 99 ? QStringLiteral("(U) ") : QString();
    return znacka + t;
}

QString NarozeniHrace(const TUdajeHrace& u)
{
    const QString datum = u.Narozen > 0 ? ztext::formatDate(u.Narozen) : QString();
    if (datum.isEmpty() && u.MistoNar.isEmpty())
        return {};
    return QStringLiteral("* ") + datum + QStringLiteral(", ") + u.MistoNar;
}
