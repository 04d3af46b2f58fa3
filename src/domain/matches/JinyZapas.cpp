#include "domain/matches/JinyZapas.h"

#include "store/DataVse.h"
#include "platform/db/Query.h"
#include "store/Session.h"

#include <cmath>
#include <vector>

namespace {

// Insertion order is the walk order; entries are few (one day or round).
std::vector<DayMatchEntry> Seznam;
TDenniSezona Sezona;

}  // namespace

void SetDayMatchSeason(int Soutez, bool Kola, const QString& TabulkaZapasu)
{
    if (Sezona.Soutez != Soutez || Sezona.TabulkaZapasu != TabulkaZapasu)
        Seznam.clear();
    Sezona.Soutez = Soutez;
    Sezona.Kola = Kola;
    Sezona.TabulkaZapasu = TabulkaZapasu;
}

const TDenniSezona& DayMatchSeason() { return Sezona; }

void ClearDayMatchList() { Seznam.clear(); }

int DayMatchCount() { return static_cast<int>(Seznam.size()); }

void AddDayMatch(int KodZapasu, int Kolo, int KodDom, int KodHos, double Datum)
{
    Seznam.push_back({KodZapasu, Sezona.Soutez, Kolo, KodDom, KodHos, Datum});
}

void LoadDayMatchList(int Kolo, double Datum)
{
    Seznam.clear();
    if (!Ses().Data || Sezona.TabulkaZapasu.isEmpty())
        return;
    // The table name is ours (Zapasy or ZapasT), never the user's; the values are bound.
    const bool sKolem = Sezona.Kola && Kolo > 0;
    const double den = std::floor(Datum);
    QString sql = QStringLiteral("SELECT Kolo, Datum, KodZapasu, KodDom, KodHos FROM \"%1\" "
                                 "WHERE Soutez = ? AND (Datum >= ? AND Datum < ?")
                      .arg(Sezona.TabulkaZapasu);
    QVariantList params{Sezona.Soutez, den, den + 1};
    if (sKolem) {
        sql += QStringLiteral(" OR Kolo = ?");
        params << Kolo;
    }
    sql += QStringLiteral(") ORDER BY Datum, Cas, KodZapasu");
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(sql);
    q.setParams(params);
    q.open();
    for (; !q.eof(); q.next())
        Seznam.push_back({q.field(QStringLiteral("KodZapasu")).asInt(), Sezona.Soutez,
                          q.field(QStringLiteral("Kolo")).asInt(), q.field(QStringLiteral("KodDom")).asInt(),
                          q.field(QStringLiteral("KodHos")).asInt(), q.field(QStringLiteral("Datum")).asFloat()});
    q.close();
}

int JinyZapasTymu(int KodDom, int KodHos, int Kolo, double Datum, int KodZapasu, bool /*PlayOff*/,
                  bool VsechnaKola)
{
    if (Seznam.empty())
        return 0;
    const DayMatchEntry& prvni = Seznam.front();
    const bool jinyDen = prvni.Soutez != Sezona.Soutez || prvni.Kolo != Kolo
        || (!Sezona.Kola && std::floor(prvni.Datum) != std::floor(Datum));
    if (jinyDen) {
        LoadDayMatchList(Kolo, Datum);
    } else if (KodZapasu != 0) {
        // The cached entry follows the edited match.
        DayMatchEntry* e = nullptr;
        for (auto& z : Seznam)
            if (z.KodZapasu == KodZapasu) {
                e = &z;
                break;
            }
        if (!e) {
            Seznam.push_back({KodZapasu, Sezona.Soutez, 0, 0, 0, 0});
            e = &Seznam.back();
        }
        e->Datum = Datum;
        e->KodDom = KodDom;
        e->KodHos = KodHos;
        e->Kolo = Kolo;
    }
    for (const auto& z : Seznam) {
        const bool ucast = VsechnaKola || z.Kolo > 0 || !Sezona.Kola;
        if (!ucast || z.KodZapasu == KodZapasu)
            continue;
        if (z.KodDom == KodDom || z.KodHos == KodDom)
            return 1;
        if (z.KodDom == KodHos || z.KodHos == KodHos)
            return 2;
    }
    return 0;
}
