#include "domain/tips/TipProti.h"

#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/Session.h"
#include "platform/text/Text.h"

#include <QHash>
#include <cmath>

namespace {

QString procenta(long double citatel, int jmenovatel)
{
    return QString::number(ztext::delphiRound(citatel / jmenovatel * 100)) + QLatin1Char('%');
}

}  // namespace

std::vector<TProtiZaznam> SouperiTymu(Session& S, const std::vector<TRadekZapasu>& radky, int tym,
                                      const TProtiKontext& k)
{
    std::vector<TProtiZaznam> out;
    QHash<int, size_t> index;
    const bool casti = k.Kriteria && k.Kriteria->CastiZapasu();
    for (const TRadekZapasu& r : radky) {
        if (r.Pom != 2)
            continue;
        if (std::floor(r.Datum) > std::floor(k.DoDatumu) || (k.ZapasLosu > 0 && r.KodZapasu == k.ZapasLosu))
            break;
        if (k.JenAktualni && r.Soutez != k.Soutez)
            continue;
        if (k.SoutezVybrana && !k.SoutezVybrana(r.Soutez))
            continue;
        if (k.JenPlayOff && !r.PlayOff)
            continue;
        if (!r.Odehrano || !IsBeforeAsOfDate(S, r.Datum) || (r.D != tym && r.H != tym))
            continue;
        int gd = r.GD, gh = r.GH;
        if (casti) {
            SkoreCastiRadku(S, *k.Kriteria, r, gd, gh);
            if (gd < 0 || gh < 0)
                continue;
        }
        const bool doma = r.D == tym;
        const int souper = doma ? r.H : r.D;
        auto it = index.find(souper);
        if (it == index.end()) {
            it = index.insert(souper, out.size());
            out.push_back({souper});
        }
        TProtiZaznam& z = out[*it];
        ++z.Zapasu;
        const int dali = doma ? gd : gh, dostali = doma ? gh : gd;
        if (dali == dostali || (!casti && (AfterExtraTime(r.Vysledek) || OnPenalties(r.Vysledek))))
            ++z.Remiz;
        else if (dali > dostali)
            ++z.Vyher;
        else
            ++z.Proher;
        z.Dali += dali;
        z.Dostali += dostali;
    }
    return out;
}

std::vector<TProtiRadek> SpolecniSouperi(const std::vector<TProtiZaznam>& dom, const std::vector<TProtiZaznam>& hos,
                                         TProtiRadek& soucet)
{
    std::vector<TProtiRadek> out;
    soucet = {};
    QHash<int, size_t> hostIndex;
    for (size_t i = 0; i < hos.size(); ++i)
        hostIndex.insert(hos[i].Souper, i);
    auto pricti = [](TProtiZaznam& a, const TProtiZaznam& b) {
        a.Zapasu += b.Zapasu;
        a.Vyher += b.Vyher;
        a.Remiz += b.Remiz;
        a.Proher += b.Proher;
        a.Dali += b.Dali;
        a.Dostali += b.Dostali;
    };
    for (const TProtiZaznam& d : dom) {
        const auto it = hostIndex.constFind(d.Souper);
        if (it == hostIndex.constEnd())
            continue;
        out.push_back({d.Souper, d, hos[*it]});
        pricti(soucet.Dom, d);
        pricti(soucet.Hos, hos[*it]);
    }
    return out;
}

QString ProtiText(const TProtiZaznam& z, bool remizy)
{
    if (remizy)
        return QStringLiteral("%1x  %2 - %3 - %4").arg(z.Zapasu).arg(z.Vyher).arg(z.Remiz).arg(z.Proher);
    return QStringLiteral("%1x  %2 - %3").arg(z.Zapasu).arg(z.Vyher).arg(z.Proher);
}

QString ProtiUspesnost(const TProtiZaznam& z)
{
    if (z.Zapasu <= 0)
        return {};
    return procenta((long double)z.Vyher + (long double)z.Remiz / 2, z.Zapasu);
}

TMesicText MesicText(const TBilanceTymu& b, bool remizy, int zaVyhru, int zaVyhruP, int zaRemizu, int zaProhruP)
{
    TMesicText t;
    if (b.Zapasu <= 0)
        return t;
    t.Zaznam = remizy ? QStringLiteral("%1x  %2-%3-%4").arg(b.Zapasu).arg(b.Vyher).arg(b.Remiz + b.VyherP + b.ProherP).arg(b.Proher)
                      : QStringLiteral("%1x  %2-%3").arg(b.Zapasu).arg(b.Vyher).arg(b.Proher);
    t.Body = QString::number(b.Vyher * zaVyhru + b.VyherP * zaVyhruP + b.Remiz * zaRemizu + b.ProherP * zaProhruP);
    t.Uspesnost = procenta((long double)b.Vyher + b.VyherP + (long double)b.Remiz / 2, b.Zapasu);
    return t;
}
