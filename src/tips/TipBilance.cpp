/*
 * Walks the gathered match rows once and adds each counted match to several balances at a time.
 * The rows must come in ascending date order, because the walk stops for good at the fixture or at
 * the first row of a later day. TPruchod decides whether a row's season and surface are selected
 * and remembers what it looked up, pricti adds the match and its goals, and zapocti adds its
 * result. The best series are searched last, over the balances the walk has filled.
 */
#include "tips/TipBilance.h"

#include "common/Lookups.h"
#include "common/PackedFields.h"
#include "common/RoundTexts.h"
#include "common/SportPom.h"
#include "data/DataVse.h"
#include "platform/text/Text.h"

#include <QDate>
#include <QHash>
#include <cmath>

namespace {

// Day numbers count from 30 December 1899 and their fraction is the time of day, which floor
// drops. 45292.75 is an evening on 1 January 2024 and gives 1.
int monthOf(double day)
{
    return QDate(1899, 12, 30).addDays(qint64(std::floor(day))).month();
}

QString dateText(double day)
{
    const QDate d = QDate(1899, 12, 30).addDays(qint64(std::floor(day)));
    return QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year());
}

void pricti(TBilanceTymu& b, int dali, int dostali)
{
    ++b.Zapasu;
    b.Dali += dali;
    b.Dostali += dostali;
}

// The result of a counted row: the packed result, for tennis a stored draw of differing
// scores taken from the scores before the as-of date.
TDBVysledek vysledekRadku(const TRadekZapasu& r, int sport)
{
    TDBVysledek v = UnpackResult(r.Vysledek);
    if ((sport == 303 || sport == 306) && v.Vysledek == 4 && r.GD != r.GH) {
        if (IsBeforeAsOfDate(r.Datum))
            ResultFromScore(r.GD, r.GH, v);
        else
            v.Vysledek = 0;
    }
    return v;
}

// Adds the result alone; the match and its goals have been counted by pricti before. With posun
// the flags set by the count also move the last-N windows, so that step has to follow the count.
// Months and surfaces are counted without it.
void zapocti(TBilanceTymu& b, bool doma, const TDBVysledek& v, bool posun)
{
    TPriznakyZapasu flags{};
    if (doma)
        CountResultHome(b, v, flags);
    else
        CountResultAway(b, v, flags);
    if (posun)
        PushBalanceWindows(b, flags);
}

struct TSezonaInfo {
    bool data = false;
    int povrch = 0;
};

class TPruchod {
public:
    explicit TPruchod(const TKontextBilance& k) : k_(k) {}

    // Each season is looked up once and then served from the hash. The reference points into the
    // hash and may die with the next insertion, so callers copy the field they need at once.
    const TSezonaInfo& sezona(int kod)
    {
        auto it = sezony_.find(kod);
        if (it == sezony_.end()) {
            TSezonaInfo s;
            s.data = CompetitionUsesDates(kod);
            if (k_.TenisPanel && GoToCompetition(kod) && Data)
                s.povrch = Data->Souteze.field(QStringLiteral("KPovrch")).asInt();
            it = sezony_.insert(kod, s);
        }
        return *it;
    }

    // The seasons and surface selection of a row; false drops it from the counting.
    bool vybrano(const TRadekZapasu& r, int& povrch)
    {
        // The decision is made when the season changes and reused for the following rows of the
        // same season, so SoutezVybrana is not asked for every row. Without the tennis panel the
        // surface stays -1, which the callers' range test of 0 to 100 keeps out of Povrchy.
        if (r.Soutez != minula_) {
            minula_ = r.Soutez;
            vybrana_ = true;
            povrch = -1;
            if (k_.TenisPanel) {
                povrch = sezona(r.Soutez).povrch;
                vybrana_ = k_.VsechnyPovrchy || k_.Povrchy.contains(povrch);
            }
            if (vybrana_ && k_.SoutezVybrana)
                vybrana_ = k_.SoutezVybrana(r.Soutez);
            povrch_ = povrch;
        }
        povrch = povrch_;
        return vybrana_;
    }

private:
    const TKontextBilance& k_;
    QHash<int, TSezonaInfo> sezony_;
    int minula_ = -1;
    bool vybrana_ = true;
    int povrch_ = -1;
};

void vynuluj(TBilanceVysledek& v)
{
    ResetBilanceProstredi(v.Bilance);
    for (TBilanceProstredi& m : v.Mesice)
        ResetBilanceProstredi(m);
    // Every surface code a run may count starts empty.
    for (TBilanceTymu& p : v.Povrchy)
        ResetBilanceTymu(p);
}

// Only rows with Pom 2 can end the walk. Whole days are compared: with DoDatumu 45292.5 a row at
// 45292.9 is still walked, and one at 45293.0 ends it.
bool konecPruchodu(const TRadekZapasu& r, const TKontextBilance& k)
{
    return (k.ZapasLosu > 0 && r.KodZapasu == k.ZapasLosu && r.Pom == 2) ||
           (r.Pom == 2 && std::floor(r.Datum) > std::floor(k.DoDatumu));
}

}  // namespace

TBilanceVysledek SpoctiTym(const std::vector<TRadekZapasu>& radky, const TKontextBilance& k)
{
    TBilanceVysledek v;
    vynuluj(v);
    TPruchod pruchod(k);
    // Declared outside the loop because the second search for warnings resumes at the row where
    // this walk stopped.
    size_t i = 0;
    for (; i < radky.size(); ++i) {
        const TRadekZapasu& r = radky[i];
        if (konecPruchodu(r, k))
            break;
        if (r.Pom != 2)
            continue;
        int povrch = -1;
        bool vybran = pruchod.vybrano(r, povrch);
        const bool doma = r.D == k.Tym;
        const int souper = doma ? r.H : r.D;
        if (k.TenisPanel && k.Levaci && vybran)
            vybran = Data && Data->JeLevak(souper);
        const bool pocitat = r.GD >= 0 && vybran && r.Odehrano && (!k.JenAktualni || r.Soutez == k.Soutez) &&
                             IsBeforeAsOfDate(r.Datum);
        if (pocitat) {
            ++v.Vybrano;
            const int mesic = monthOf(r.Datum);
            const bool data = pruchod.sezona(r.Soutez).data;
            const int dali = doma ? r.GD : r.GH, dostali = doma ? r.GH : r.GD;
            TBilanceProstredi& m = v.Mesice[size_t(mesic)];
            // The month is filled only for seasons that use dates, while Bilance takes every
            // counted row.
            if (data)
                pricti(m[0], dali, dostali);
            if (povrch >= 0 && povrch <= 100)
                pricti(v.Povrchy[size_t(povrch)], dali, dostali);
            pricti(v.Bilance[0], dali, dostali);
            const size_t prostredi = doma ? 1 : 2;
            if (data)
                pricti(m[prostredi], dali, dostali);
            pricti(v.Bilance[prostredi], dali, dostali);
            const TDBVysledek vys = vysledekRadku(r, k.Sport);
            if (data) {
                zapocti(m[0], doma, vys, false);
                zapocti(m[prostredi], doma, vys, false);
            }
            if (povrch >= 0 && povrch <= 100)
                zapocti(v.Povrchy[size_t(povrch)], doma, vys, false);
            zapocti(v.Bilance[0], doma, vys, true);
            zapocti(v.Bilance[prostredi], doma, vys, true);
        }
        // Other competitions within the week before the fixture.
        if (r.Datum > std::floor(k.DoDatumu) - 7 && r.Soutez != k.Soutez && r.KodZapasu != v.VarovaniTag) {
            // A row reported here need not have counted: an unplayed match or one outside the
            // selection is reported too. With DoDatumu 45300.5 rows dated above 45293 qualify, and
            // VarovaniTag skips a repeat of the match reported last.
            if (!v.Varovani.isEmpty())
                v.Varovani += QLatin1Char('\r');
            v.Varovani += CompetitionName(r.Soutez) + QStringLiteral(" - ") + dateText(r.Datum);
            v.VarovaniTag = r.KodZapasu;
        }
    }
    // After the fixture: only the first match of another competition in the next week, and
    // only when nothing was reported before.
    if (v.Varovani.isEmpty()) {
        for (; i < radky.size(); ++i) {
            const TRadekZapasu& r = radky[i];
            if (r.Datum >= std::floor(k.DoDatumu) + 7)
                break;
            if (r.Pom == 2 && r.Soutez != k.Soutez && r.KodZapasu != v.VarovaniTag) {
                v.Varovani = CompetitionName(r.Soutez) + QStringLiteral(" - ") + dateText(r.Datum);
                v.VarovaniTag = r.KodZapasu;
                break;
            }
        }
    }
    FindBestSeries(v.Bilance);
    return v;
}

// Mesice and Varovani stay empty here; only Bilance, Povrchy and Vybrano are filled.
TBilanceVysledek SpoctiSpolu(const std::vector<TRadekZapasu>& radky, const TKontextBilance& k)
{
    TBilanceVysledek v;
    vynuluj(v);
    TPruchod pruchod(k);
    for (const TRadekZapasu& r : radky) {
        if (konecPruchodu(r, k))
            break;
        if (r.Pom != 2)
            continue;
        int povrch = -1;
        const bool vybran = pruchod.vybrano(r, povrch);
        if (!(r.GD >= 0 && vybran && r.Odehrano && (!k.JenAktualni || r.Soutez == k.Soutez) && IsBeforeAsOfDate(r.Datum)))
            continue;
        ++v.Vybrano;
        // Turns the row to the pair's home team: when this is false, a 1:3 row counts as three
        // goals scored and one conceded, and it goes into the away balance.
        const bool strana = k.DomaStrana ? k.DomaStrana(r) : r.D == k.Tym;
        // Goals from the pair's home team's side.
        const int dali = strana ? r.GD : r.GH, dostali = strana ? r.GH : r.GD;
        pricti(v.Bilance[0], dali, dostali);
        if (povrch >= 0 && povrch <= 100)
            pricti(v.Povrchy[size_t(povrch)], dali, dostali);
        pricti(v.Bilance[strana ? 1 : 2], dali, dostali);
        const TDBVysledek vys = vysledekRadku(r, k.Sport);
        if (povrch >= 0 && povrch <= 100)
            zapocti(v.Povrchy[size_t(povrch)], strana, vys, false);
        zapocti(v.Bilance[0], strana, vys, true);
        zapocti(v.Bilance[strana ? 1 : 2], strana, vys, true);
    }
    FindBestSeries(v.Bilance);
    return v;
}

// Five wins and two draws in ten matches give 0.6 and "60%". One win in eight gives 12.5, which
// rounds to the even "12%".
QString UspesnostText(const TBilanceTymu& b)
{
    if (b.Zapasu <= 0)
        return {};
    // In the original's order and 80-bit precision: a quotient, then times 100.
    const long double podil =
        ((long double)b.Vyher + 0.5L * ((long double)b.VyherP + b.Remiz + b.ProherP)) / (long double)b.Zapasu;
    return QString::number(ztext::delphiRound(podil * 100)) + QLatin1Char('%');
}
