/*
 * Works out a ticket's fee part and an accumulator's odds and profit. KancelarTiketu reads the
 * bookmaker through the shared TabKancelare cursor and MPTiketu turns that into the fee part,
 * which ZiskAkumulatoru then takes as `mp`.
 */
#include "store/TicketRules.h"

#include "store/DataVse.h"
#include "store/Odds.h"
#include "store/Session.h"
#include "platform/text/Text.h"

#include <cmath>

namespace {

double roundWhole(double x)
{
    return static_cast<double>(ztext::delphiRound(static_cast<long double>(x)));
}

}  // namespace

double PoplatekMP(int ManPopl)
{
    if (ManPopl == 9)
        return (9 - 0.2) * 0.01 - 0.05 - PolskyMP;
    // A fee of 5 gives 0.05 - 0.05 = 0, so the stake costs 1.05 times itself; 9 gives 0.038, hence
    // 1.088.
    return ManPopl * 0.01 - 0.05 - PolskyMP;
}

bool SpecialniKancelar(const QString& nazev, double bonifikace)
{
    return nazev == u"Victoria-Tip" || nazev == u"Betfair" || bonifikace == 0.9;
}

TKancelarTiketu KancelarTiketu(Session& S, int kancelar)
{
    TKancelarTiketu k;
    k.Nazev = QStringLiteral("---");
    if (!S.Data || !S.Data->JdiNaKancelar(kancelar))
        return k;
    k.Znama = true;
    k.Nazev = S.Data->TabKancelare.field(QStringLiteral("Kancelar")).asString();
    k.ManPopl = S.Data->TabKancelare.field(QStringLiteral("ManPopl")).asInt();
    return k;
}

double MPTiketu(const TKancelarTiketu& k, double bonifikace, double zisk, double mp)
{
    if (!k.Znama)
        return mp;
    if (SpecialniKancelar(k.Nazev, bonifikace) && !(zisk > 0))
        return 0;
    return PoplatekMP(k.ManPopl);
}

bool PolozkaVyhrala(const QString& stav)
{
    return stav == u"A" || stav == u"1";
}

bool PolozkaProhrala(const QString& stav)
{
    return stav == u"N" || stav == u"0";
}

double KursAkumulatoru(double soucinSBonusem)
{
    const double x = soucinSBonusem * 100;
    // Products beyond 9e18 also give 0, as they would not fit a 64-bit integer when rounded.
    if (!std::isfinite(x) || std::fabs(x) > 9e18)
        return 0;
    return roundWhole(x) / 100;
}

double ZiskAkumulatoru(double kurs, double vklad, double mp, const TPocetPolozek& p, bool specialni, bool pulky)
{
    // Without the Pocet > 0 test an empty ticket, 0 won of 0, would count as won. A stake of 33
    // with mp 0.038 costs 35.904, deducted here as 35.9.
    if (p.Pocet > 0 && p.Vyslo == p.Pocet)
        return RoundAmount(pulky, kurs * vklad * PolskyTiket) -
               roundWhole(vklad * (10 * mp + 10.5)) / 10;
    if (p.Nevyslo > 0)
        return specialni ? -vklad : -VkladSPoplatkem(vklad, mp);
    return 0;
}
