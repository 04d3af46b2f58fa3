/*
 * Builds a squad list in two steps that share the TClenSoupisky records. NactiClenySoupisky reads
 * the players and sorts them by name, then SestavSoupisku files them under the position headings.
 * Both compare names through the one Czech collator, and the second step relies on the sign of
 * Objekt to tell headings from players.
 */
#include "domain/teams/OTymVypocet.h"

#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/Session.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace {

const QCollator& kolator()
{
    // Built on the first call and reused, since sorting compares names many times.
    static const QCollator c = [] {
        QCollator k(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return c;
}

}  // namespace

int PorovnejJmena(const QString& a, const QString& b)
{
    return kolator().compare(a, b);
}

QString TextClena(const QString& jmeno, int dres)
{
    return dres >= 1 ? QString::number(dres) + QStringLiteral("  ") + jmeno : jmeno;
}

std::vector<TPolozkaSoupisky> SestavSoupisku(const TCodedList& posty, const std::vector<TClenSoupisky>& hraci,
                                             bool sDresy)
{
    std::vector<TPolozkaSoupisky> s;
    for (int i = 0; i < posty.count(); ++i)
        s.push_back({posty.Texts[i], -posty.Codes[i] - 100});
    for (const TClenSoupisky& h : hraci) {
        // Position 0 starts before the first heading, which puts those players on top.
        size_t misto = 0;
        if (h.KPost != 0) {
            const int hledany = -h.KPost - 100;
            size_t i = 0;
            while (i < s.size() && s[i].Objekt != hledany)
                ++i;
            if (i == s.size())
                continue;   // the sport has no such position
            misto = i + 1;
        }
        // Stops at the next heading, whose Objekt is negative, so a player never slips into the
        // following group.
        while (misto < s.size() && s[misto].Objekt >= 0 && PorovnejJmena(s[misto].Text, h.Jmeno) < 0)
            ++misto;
        s.insert(s.begin() + std::ptrdiff_t(misto), {sDresy ? TextClena(h.Jmeno, h.Dres) : h.Jmeno, h.Kod});
    }
    return s;
}

std::vector<TClenSoupisky> NactiClenySoupisky(Session& S, int tym, bool zHrali, double od, double d)
{
    std::vector<TClenSoupisky> cleni;
    if (!S.Data)
        return cleni;
    const QString fPrijmeni = QStringLiteral("Prijmeni"), fJmeno = QStringLiteral("Jmeno");
    zdb::Query q(&S.Data->DBZon);
    if (zHrali) {
        // Memberships in key order, so the first one in the period gives the shirt number.
        q.setSql(QStringLiteral("SELECT L.Hrac, L.Kdy, L.DoKdy, L.Dres, H.Prijmeni, H.Jmeno, H.KPost"
                                " FROM HRALI L LEFT JOIN HRACI H ON H.Kod = L.Hrac WHERE L.KodTymu = ?"
                                " ORDER BY L.Hrac, L.Kdy"));
    } else {
        q.setSql(QStringLiteral("SELECT Kod AS Hrac, Prijmeni, Jmeno, KPost FROM HRACI"
                                " WHERE KodTymu = ? AND COALESCE(Stav, '') = ''"));
    }
    q.setParams({tym});
    q.open();
    QSet<int> videni;
    for (; !q.eof(); q.next()) {
        const int hrac = q.field(QStringLiteral("Hrac")).asInt();
        // This test must come before the duplicate check: with shirt 7 in a membership outside the
        // period and shirt 10 in a later one inside it, the first must not mark the player as
        // seen, so he gets 10. Without zHrali the period is ignored and the shirt number stays 0.
        if (zHrali
            && !MembershipOverlaps(q.field(QStringLiteral("Kdy")).asFloat(), q.field(QStringLiteral("DoKdy")).asFloat(), od, d))
            continue;
        if (videni.contains(hrac))
            continue;
        videni.insert(hrac);
        const bool znamy = !q.field(fPrijmeni).isNull();
        cleni.push_back({hrac,
                         znamy ? q.field(fPrijmeni).asString() + QStringLiteral(", ") + q.field(fJmeno).asString()
                               : QStringLiteral("Hráč nenalezen !"),
                         q.field(QStringLiteral("KPost")).asInt(), zHrali ? q.field(QStringLiteral("Dres")).asInt() : 0});
    }
    // Stable, so players with equal names keep the order in which the query returned them.
    std::stable_sort(cleni.begin(), cleni.end(),
                     [](const TClenSoupisky& a, const TClenSoupisky& b) { return PorovnejJmena(a.Jmeno, b.Jmeno) < 0; });
    return cleni;
}
