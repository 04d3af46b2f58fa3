/*
 * Keeps the matches around the date or round being entered in the Session's cache and answers
 * whether a team already plays another one. SetDayMatchSeason comes first, since loading needs its
 * table name and season. JinyZapasTymu reloads the list when its first entry no longer fits,
 * otherwise it updates the edited match in the list, and then searches it. An empty list answers 0
 * without a query, so it has to be filled by LoadDayMatchList or AddDayMatch beforehand.
 */
#include "domain/matches/JinyZapas.h"

#include "store/DataVse.h"
#include "platform/db/Query.h"
#include "store/Session.h"

#include <cmath>

void SetDayMatchSeason(Session& S, int Soutez, bool Kola, const QString& TabulkaZapasu)
{
    TZapasyDne& d = S.Cache<TZapasyDne>();
    // Setting the same season again keeps the list; entries of another season or table would give
    // false conflicts.
    if (d.Sezona.Soutez != Soutez || d.Sezona.TabulkaZapasu != TabulkaZapasu)
        d.Seznam.clear();
    d.Sezona.Soutez = Soutez;
    d.Sezona.Kola = Kola;
    d.Sezona.TabulkaZapasu = TabulkaZapasu;
}

const TDenniSezona& DayMatchSeason(Session& S) { return S.Cache<TZapasyDne>().Sezona; }

void ClearDayMatchList(Session& S) { S.Cache<TZapasyDne>().Seznam.clear(); }

int DayMatchCount(Session& S) { return static_cast<int>(S.Cache<TZapasyDne>().Seznam.size()); }

void AddDayMatch(Session& S, int KodZapasu, int Kolo, int KodDom, int KodHos, double Datum)
{
    TZapasyDne& d = S.Cache<TZapasyDne>();
    // The entry takes its season from the cache, so SetDayMatchSeason must already have run for
    // the match's season.
    d.Seznam.push_back({KodZapasu, d.Sezona.Soutez, Kolo, KodDom, KodHos, Datum});
}

void LoadDayMatchList(Session& S, int Kolo, double Datum)
{
    TZapasyDne& d = S.Cache<TZapasyDne>();
    d.Seznam.clear();
    if (!S.Data || d.Sezona.TabulkaZapasu.isEmpty())
        return;
    // The table name is ours (Zapasy or ZapasT), never the user's; the values are bound.
    const bool sKolem = d.Sezona.Kola && Kolo > 0;
    // The range runs from the whole day up to the next one, so a date with a time fraction is
    // found too: 45000.75 searches 45000 up to, but without, 45001.
    const double den = std::floor(Datum);
    QString sql = QStringLiteral("SELECT Kolo, Datum, KodZapasu, KodDom, KodHos FROM \"%1\" "
                                 "WHERE Soutez = ? AND (Datum >= ? AND Datum < ?")
                      .arg(d.Sezona.TabulkaZapasu);
    QVariantList params{d.Sezona.Soutez, den, den + 1};
    if (sKolem) {
        // Joins inside the parenthesis opened above, so the season condition holds for the round
        // as well. The round is the last placeholder and must be the last parameter.
        sql += QStringLiteral(" OR Kolo = ?");
        params << Kolo;
    }
    sql += QStringLiteral(") ORDER BY Datum, Cas, KodZapasu");
    zdb::Query q(&S.Data->DBZon);
    q.setSql(sql);
    q.setParams(params);
    q.open();
    for (; !q.eof(); q.next())
        d.Seznam.push_back({q.field(QStringLiteral("KodZapasu")).asInt(), d.Sezona.Soutez,
                            q.field(QStringLiteral("Kolo")).asInt(), q.field(QStringLiteral("KodDom")).asInt(),
                            q.field(QStringLiteral("KodHos")).asInt(), q.field(QStringLiteral("Datum")).asFloat()});
    q.close();
}

int JinyZapasTymu(Session& S, int KodDom, int KodHos, int Kolo, double Datum, int KodZapasu, bool /*PlayOff*/,
                  bool VsechnaKola)
{
    TZapasyDne& d = S.Cache<TZapasyDne>();
    if (d.Seznam.empty())
        return 0;
    const DayMatchEntry& prvni = d.Seznam.front();
    // The first entry stands for the whole list. In a season with rounds only the round is
    // compared, otherwise the day as well.
    const bool jinyDen = prvni.Soutez != d.Sezona.Soutez || prvni.Kolo != Kolo
        || (!d.Sezona.Kola && std::floor(prvni.Datum) != std::floor(Datum));
    if (jinyDen) {
        LoadDayMatchList(S, Kolo, Datum);
    } else if (KodZapasu != 0) {
        // The cached entry follows the edited match.
        DayMatchEntry* e = nullptr;
        for (auto& z : d.Seznam)
            if (z.KodZapasu == KodZapasu) {
                e = &z;
                break;
            }
        if (!e) {
            // The pointer is taken after push_back, which may move the vector's elements. The
            // zeros are overwritten right below.
            d.Seznam.push_back({KodZapasu, d.Sezona.Soutez, 0, 0, 0, 0});
            e = &d.Seznam.back();
        }
        e->Datum = Datum;
        e->KodDom = KodDom;
        e->KodHos = KodHos;
        e->Kolo = Kolo;
    }
    for (const auto& z : d.Seznam) {
        // In a season with rounds, entries without a round number count only when VsechnaKola is
        // set.
        const bool ucast = VsechnaKola || z.Kolo > 0 || !d.Sezona.Kola;
        if (!ucast || z.KodZapasu == KodZapasu)
            continue;
        // One entry holding both teams answers with the away team.
        int vysledek = 0;
        if (z.KodDom == KodDom || z.KodHos == KodDom)
            vysledek = 1;
        if (z.KodDom == KodHos || z.KodHos == KodHos)
            vysledek = 2;
        // The first conflicting entry in list order decides; later ones are not looked at.
        if (vysledek != 0)
            return vysledek;
    }
    return 0;
}
