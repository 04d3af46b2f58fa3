/*
 * Finds the players who share a birth day with a given one and writes such a list of names to a
 * text file. The two functions share no state: the caller passes the names from the first to the
 * second.
 */
#include "domain/tennis/Dettenis.h"

#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Session.h"

#include <QSaveFile>
#include <cmath>

QStringList StejneNarozeni(Session& S, int kodTymu)
{
    QStringList jmena;
    if (!S.Data)
        return jmena;
    zdb::Query q(&S.Data->DBZon);
    q.setSql(QStringLiteral("SELECT KodTymu, Narozen FROM Infoteni"));
    q.open();
    double den = 0;
    bool nalezen = false;
    struct Radek { int kod; double den; };
    // The day to match is known only once the player's own row is met, so the others are collected
    // first and compared afterwards.
    std::vector<Radek> radky;
    for (; !q.eof(); q.next()) {
        const int kod = q.field(QStringLiteral("KodTymu")).asInt();
        // The time of day is cut off, so only whole days are compared.
        const double d = std::floor(q.field(QStringLiteral("Narozen")).asFloat());
        if (kod == kodTymu) {
            den = d;
            nalezen = true;
        } else {
            radky.push_back({kod, d});
        }
    }
    if (!nalezen)
        return jmena;
    for (const Radek& r : radky) {
        if (r.den != den)
            continue;
        const QString jmeno = TeamName(S, r.kod);
        if (jmeno != QStringLiteral("---"))
            jmena << jmeno;
    }
    jmena.sort();
    return jmena;
}

bool ZapisStejneNarozeni(const QString& path, const QString& titulek, const QStringList& jmena)
{
    QString text = titulek + QStringLiteral("\r\n\r\n");
    for (const QString& j : jmena)
        text += j + QStringLiteral("\r\n");
    // QSaveFile replaces the target only in commit(), so a failed write leaves the old file as it
    // was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(ztext::toCp1250(text));
    return f.commit();
}
