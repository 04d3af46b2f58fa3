/*
 * Turns a team's match rows into balances, tennis counts and the texts shown from them. SpoctiTym
 * and SpoctiSpolu walk the rows once, oldest first, with a TPruchod that remembers the data of
 * each competition met; a row that passes the selection goes through pricti for goals and zapocti
 * for the result, into several balances at once. SpoctiPosledniZapasy walks such rows backwards
 * from the fixture. Date order is therefore a precondition for all three. FindBestSeries runs
 * after the last row, and the text functions only read the finished counts.
 */
#include "domain/tips/TipBilance.h"

#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PointsAndSets.h"
#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/text/Text.h"
#include "store/UvodniGoly.h"
#include "store/Session.h"
#include "domain/standings/PoradiKDatu.h"

#include <QDate>
#include <QHash>
#include <cmath>

namespace {

// Day 0 is 30 December 1899 and the fraction is the time of day: 2.75 is cut to 2 and gives month
// 1. The result 1..12 is used directly as the index into Mesice.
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
TDBVysledek vysledekRadku(Session& S, const TRadekZapasu& r, int sport)
{
    TDBVysledek v = UnpackResult(r.Vysledek);
    if ((sport == 303 || sport == 306) && v.Vysledek == 4 && r.GD != r.GH) {
        if (IsBeforeAsOfDate(S, r.Datum))
            ResultFromScore(r.GD, r.GH, v);
        else
            v.Vysledek = 0;
    }
    return v;
}

// CountResultHome or CountResultAway must run first, as PushBalanceWindows takes the flags of this
// match that they are handed. Only the overall balances are called with posun, the months and
// surfaces without it.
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


// Percent of a quotient, in the original's order and 80-bit precision.
long long procent(long double citatel, long double jmenovatel)
{
    // The caller must rule out a zero denominator. Halves go to the even number: 1 of 8 is 12.5
    // and gives 12, 3 of 8 is 37.5 and gives 38.
    return ztext::delphiRound(citatel / jmenovatel * 100);
}

struct TSezonaInfo {
    bool data = false;
    int povrch = 0;
    bool kvalifikace = false;
};

// Lives for one walk over the rows and keeps only a reference to the context, so the context must
// outlive it.
class TPruchod {
public:
    TPruchod(Session& S, const TKontextBilance& k) : S(S), k_(k) {}
    Session& S;

    // Looks a competition up on first use and answers from the hash afterwards. The returned
    // reference points into the hash, so use it before asking for another competition, whose
    // insert may move the entries.
    const TSezonaInfo& sezona(int kod)
    {
        auto it = sezony_.find(kod);
        if (it == sezony_.end()) {
            TSezonaInfo s;
            s.data = CompetitionUsesDates(S, kod);
            if ((k_.TenisPanel || k_.JsouTuSety) && GoToCompetition(S, kod) && S.Data) {
                s.povrch = S.Data->Souteze.field(QStringLiteral("KPovrch")).asInt();
                // Both low bits are compared: 2 and 6 mean a qualification, 3 does not.
                s.kvalifikace = (S.Data->Souteze.field(QStringLiteral("JeKval")).asInt() & 3) == 2;
            }
            it = sezony_.insert(kod, s);
        }
        return *it;
    }

    // The seasons and surface selection of a row; false drops it from the counting.
    bool vybrano(const TRadekZapasu& r, int& povrch)
    {
        // The choice is made again only when the competition changes from one row to the next, so
        // SoutezVybrana must depend on the code alone. Without the tennis panel the surface stays
        // -1, which keeps the row out of the surface balances.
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

// The walk ends at the fixture itself or at the first row of a later day. With DoDatumu 100.5 a
// row at 100.9 is still inside and one at 101.0 ends the walk. Rows with Pom other than 2 never
// end it.
bool konecPruchodu(const TRadekZapasu& r, const TKontextBilance& k)
{
    return (k.ZapasLosu > 0 && r.KodZapasu == k.ZapasLosu && r.Pom == 2) ||
           (r.Pom == 2 && std::floor(r.Datum) > std::floor(k.DoDatumu));
}

}  // namespace

// ---------------------------------------------------------------- criteria

void GolyProKriteria(const TRadekZapasu& r, int& d, int& h)
{
    d = r.GD;
    h = r.GH;
    // 3:2 after extra time becomes 2:2, the score the goal criteria then compare.
    if ((AfterExtraTime(r.Vysledek) || OnPenalties(r.Vysledek)) && d != h)
        d = h = std::min(d, h);
}

// kJak 0 asks for odds of at most ek, 1 for at least ek, any other value for odds within 0.09: ek
// 2.50 is 250, so 2.41 to 2.59 pass and 2.60 does not.
bool KurzVyhovuje(int kJak, double ek, double kurz)
{
    switch (kJak) {
    case 0: return kurz <= ek;
    case 1: return kurz >= ek;
    default: {
        // In hundredths: a double's 2.59 is not always below 2.50 + 0.09.
        const long long o = std::llround(kurz * 100), e = std::llround(ek * 100);
        return e - 9 <= o && o <= e + 9;
    }
    }
}

bool PocetBranekVyhovuje(int bJak, int bOd, int celkem)
{
    switch (bJak) {
    case 0: return celkem > bOd;
    case 1: return celkem == bOd;
    case 2: return celkem < bOd;
    case 3: return celkem >= bOd;
    default: return celkem <= bOd;
    }
}

// The index is seen from the team's side, so an away team gets the mirrored code: 0 is Tip1 at
// home and Tip2 away, 3 is Tip10 or Tip02. Indexes 1 and 5 are the same for both.
int TipKriteria(int kKurs, bool doma)
{
    static constexpr int domaKody[6] = {Tip1, Tip0, Tip2, Tip10, Tip02, Tip12};
    static constexpr int venkuKody[6] = {Tip2, Tip0, Tip1, Tip02, Tip10, Tip12};
    if (kKurs < 0 || kKurs > 5)
        return TipNone;
    return doma ? domaKody[kKurs] : venkuKody[kKurs];
}

void SkoreCastiRadku(Session& S, const TKriteria& k, const TRadekZapasu& r, int& d, int& h)
{
    // The -1 preset marks an unknown score; both forward walks drop a row whose gd is negative.
    d = h = -1;
    if (k.SkoreCasti)
        k.SkoreCasti(r.KodZapasu, k.HCast, d, h);
    else
        PartScore(S, r.KodZapasu, k.HCast, d, h);
}

// Tests one row against the chosen page from the side of tym. The callbacks in k, where set,
// replace the lookups in the store, and a page without a case lets the row pass.
bool RadekVyhovuje(Session& S, const TKriteria& k, const TRadekZapasu& r, int tym)
{
    const bool doma = r.D == tym;
    const bool odehrano = r.Odehrano && IsBeforeAsOfDate(S, r.Datum);
    switch (k.Stranka) {
    case TStrankaKriterii::IlostBranek: {
        int d, h;
        GolyProKriteria(r, d, h);
        return odehrano && PocetBranekVyhovuje(k.BJak, k.BOd, d + h);
    }
    case TStrankaKriterii::RozdilBranek: {
        int d, h;
        GolyProKriteria(r, d, h);
        // The bounds may come in either order. Unless RozDomaci is set, the difference is the
        // team's own: an away team winning 1:3 has 2, with RozDomaci it has -2.
        const int od = std::min(k.BRozOd, k.BRozDo), po = std::max(k.BRozOd, k.BRozDo);
        const int rozdil = k.RozDomaci || doma ? d - h : h - d;
        return odehrano && od <= rozdil && rozdil <= po;
    }
    case TStrankaKriterii::Kurs: {
        const int tip = TipKriteria(k.KKurs, doma);
        const double kurz = k.Kurz ? k.Kurz(r, tip) : TipOddsWithFallback(S, true, r.KodZapasu, DefaultOddsType(S), r.Datum, tip);
        return kurz != 0 && KurzVyhovuje(k.KJak, k.EK, kurz);
    }
    case TStrankaKriterii::Umisteni: {
        if (!k.TipPoradi)
            return true;
        const int souper = doma ? r.H : r.D;
        int misto = 0;
        // The opponent's place is asked for as of the day and the round before the match, so that
        // the match's own result does not enter it.
        if (k.Misto)
            misto = k.Misto(r, souper);
        else if (S.Data)
            VratporadiTymuS(S, r.Soutez, souper, r.Datum - 1, r.Kolo - 1, misto);
        // A place still at 0 was not found; the second test lets it through when MistoDo is at
        // least 1201.
        return (k.MistoOd <= misto && misto <= k.MistoDo) || (k.MistoDo >= 1201 && misto == 0);
    }
    case TStrankaKriterii::PrvniGol: {
        const int kdo = k.PrvniGol ? k.PrvniGol(r.KodZapasu) : (S.Data ? S.Data->KdoPrvniGol(r.KodZapasu) : -1);
        // Any kdo other than 1 or 2 makes both sides false, so such a match fails whichever way
        // G1Dali is set.
        const bool tymPrvni = (doma && kdo == 1) || (!doma && kdo == 2);
        const bool souperPrvni = (doma && kdo == 2) || (!doma && kdo == 1);
        return k.G1Dali ? tymPrvni : souperPrvni;
    }
    case TStrankaKriterii::Strelec: {
        if (k.Strelec <= 0)
            return true;
        if (k.DalGol)
            return k.DalGol(r, k.Strelec);
        // S.Goals is shared through the session and is overwritten here: it is cleared, given the
        // match's keys, then filled by NactiStrelce.
        S.Goals.clear();
        S.Goals.Datum = r.Datum;
        S.Goals.KodZapasu = r.KodZapasu;
        S.Goals.KodDom = r.D;
        S.Goals.KodHos = r.H;
        NactiStrelce(S, r.KodZapasu);
        for (const auto& strana : S.Goals.Goly)
            for (const JedenGol& g : strana)
                if (g.Strelec == k.Strelec)
                    return true;
        return false;
    }
    default:
        return true;
    }
}

namespace {

// The pages whose criterion only reports: their rows stay in the balances.
bool jenHlasi(TStrankaKriterii s)
{
    return s == TStrankaKriterii::IlostBranek || s == TStrankaKriterii::RozdilBranek ||
           s == TStrankaKriterii::Strelec;
}

bool filtruje(TStrankaKriterii s)
{
    return s == TStrankaKriterii::Kurs || s == TStrankaKriterii::Umisteni || s == TStrankaKriterii::PrvniGol;
}

// The selection label after a walk (empty when it does not apply).
void textVyberu(TBilanceVysledek& v, const TKriteria* kr)
{
    v.VyberText.clear();
    if (!kr || !kr->Aktivni)
        return;
    const auto s = kr->Stranka;
    const bool hlasi = s == TStrankaKriterii::IlostBranek || s == TStrankaKriterii::RozdilBranek ||
                       s == TStrankaKriterii::Kurs || (s == TStrankaKriterii::Strelec && kr->Strelec > 0);
    if (!hlasi)
        return;
    int n = v.Vybrano;
    // On reporting pages a failing row is in both Vybrano and Nevybrano, on filtering pages in
    // Nevybrano alone. A report with 10 counted and 4 failing gives 6 of 10; a filter with 6
    // counted and 4 failing gives the same 6 of 10, 60%.
    if (jenHlasi(s))
        n -= v.Nevybrano;
    const int m = n + v.Nevybrano;
    if (m < 1)
        return;
    const long long p = 100 - procent(v.Nevybrano, m);
    v.VyberText = QStringLiteral("%1 (%2%) zápasů z %3 vyhovuje výběru").arg(n).arg(p).arg(m);
}

// Sets, first sets, tie-breaks and games of one counted match, from the player's side.
void pocitejSety(TTenisStat& t, const TRadekZapasu& r, int hrac, int soupere, bool doma, int sport)
{
    if (hrac < 0 || soupere < 0 || hrac > 3 || soupere > 3)
        return;
    ++t.Sety[hrac][soupere];
    QString text = SetScoresText(r.Koment, sport);
    if (!text.contains(QLatin1Char('-')))
        return;
    for (const auto& [hledej, domaciVyhral] : {std::pair{QStringLiteral("7-6"), true}, std::pair{QStringLiteral("6-7"), false}}) {
        QString t2 = text;
        int i;
        // Blanking the first character of a find keeps it from being found again and ends the
        // loop. In 7-6 3-6 7-6 the home player gets two tie-breaks won, the away player two lost.
        while ((i = t2.indexOf(hledej)) >= 0) {
            t2[i] = QLatin1Char(' ');
            if (domaciVyhral == doma)
                ++t.TieVyhrane;
            else
                ++t.TieProhrane;
        }
    }
    const int pomlcka = text.indexOf(QLatin1Char('-'));
    const int a = FirstIntInText(QStringView(text).left(pomlcka));
    const int c = FirstIntInText(QStringView(text).mid(pomlcka + 1, 2));
    // A first set counts only when one side reached 6 games, so a match broken off at 3-2 adds
    // none. hrac and soupere are the sets of the match, which tells whether the first set's winner
    // or loser went on to win.
    if (a >= 6 || c >= 6) {
        const bool vyhral = doma ? a > c : c > a;
        (vyhral ? t.PrvniVyhrane : t.PrvniProhrane) += 1;
        if (hrac > soupere)
            (vyhral ? t.VyhraPoVyhranem : t.VyhraPoProhranem) += 1;
    }
    int gd = 0, gh = 0;
    SumSetGames(text, gd, gh);
    t.GemyHrace += doma ? gd : gh;
    t.GemySouperu += doma ? gh : gd;
    ++t.ZapasuSGemy;
}

}  // namespace

// Column 0 is the qualification, and -1 means no column. Negative rounds count back from the end:
// -3 gives 4, headed 1/4 in BunkyTenisu, and -1 gives 6, the final.
int SloupecKolaTenisu(int kolo, bool kvalifikace)
{
    if (kvalifikace)
        return 0;
    switch (kolo) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case -4: return 3;
    case -3: return 4;
    case -2: return 5;
    case -1: return 6;
    default: return -1;
    }
}

TBilanceVysledek SpoctiTym(Session& S, const std::vector<TRadekZapasu>& radky, const TKontextBilance& k)
{
    TBilanceVysledek v;
    vynuluj(v);
    TPruchod pruchod(S, k);
    const TKriteria* kr = k.Kriteria && k.Kriteria->Aktivni ? k.Kriteria : nullptr;
    const bool casti = kr && kr->CastiZapasu();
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
        if (k.TenisPanel) {
            const int kolo = KoloBezCasu(r.Kolo);
            const TSezonaInfo& s = pruchod.sezona(r.Soutez);
            const int sloupec = SloupecKolaTenisu(kolo, s.kvalifikace);
            // The round table is filled before the selection is applied, so the surface, Levaci
            // and criterion filters do not change it. The range test keeps the indexes inside the
            // surfaces 0..10.
            if (kolo != 0 && sloupec >= 0 && s.povrch >= 0 && s.povrch <= 10) {
                ++v.Tenis.Hrano[s.povrch][sloupec];
                if (r.Odehrano && (doma ? r.GD > r.GH : r.GH > r.GD))
                    ++v.Tenis.Vyhrano[s.povrch][sloupec];
            }
        }
        int gd = r.GD, gh = r.GH;
        // With a match-part criterion the part's score replaces the final one; the result is then
        // derived from it and RadekVyhovuje is not asked.
        if (casti)
            SkoreCastiRadku(S, *kr, r, gd, gh);
        if (k.TenisPanel && k.Levaci && vybran)
            vybran = S.Data && S.Data->JeLevak(souper);
        const bool vcas = r.Odehrano && (!k.JenAktualni || r.Soutez == k.Soutez) && IsBeforeAsOfDate(S, r.Datum);
        if (kr && vybran && !casti) {
            const bool splnuje = RadekVyhovuje(S, *kr, r, k.Tym);
            if (!splnuje && gd >= 0 && vcas)
                ++v.Nevybrano;
            if (!splnuje && filtruje(kr->Stranka))
                vybran = false;
        }
        if (gd >= 0 && vybran && vcas) {
            ++v.Vybrano;
            const int mesic = monthOf(r.Datum);
            const bool data = pruchod.sezona(r.Soutez).data;
            const int dali = doma ? gd : gh, dostali = doma ? gh : gd;
            // Index 0 holds all matches, 1 those at home, 2 those away. Months are filled only for
            // competitions that use dates.
            TBilanceProstredi& m = v.Mesice[size_t(mesic)];
            if (data)
                pricti(m[0], dali, dostali);
            if (povrch >= 0 && povrch <= 100)
                pricti(v.Povrchy[size_t(povrch)], dali, dostali);
            pricti(v.Bilance[0], dali, dostali);
            const size_t prostredi = doma ? 1 : 2;
            if (data)
                pricti(m[prostredi], dali, dostali);
            pricti(v.Bilance[prostredi], dali, dostali);
            TDBVysledek vys;
            if (casti)
                ResultFromScore(gd, gh, vys);
            else
                vys = vysledekRadku(S, r, k.Sport);
            if (data) {
                zapocti(m[0], doma, vys, false);
                zapocti(m[prostredi], doma, vys, false);
            }
            if (povrch >= 0 && povrch <= 100)
                zapocti(v.Povrchy[size_t(povrch)], doma, vys, false);
            zapocti(v.Bilance[0], doma, vys, true);
            zapocti(v.Bilance[prostredi], doma, vys, true);
            if (k.JsouTuSety && gd < 4 && gh < 4)
                pocitejSety(v.Tenis, r, dali, dostali, doma, k.Sport);
        }
        // Other competitions within the week before the fixture.
        if (r.Datum > std::floor(k.DoDatumu) - 7 && r.Soutez != k.Soutez && r.KodZapasu != v.VarovaniTag) {
            // Rows that the selection dropped are reported as well. With DoDatumu 100.6 everything
            // dated after 93 counts; the tag keeps neighbouring rows of one match from being
            // listed twice.
            if (!v.Varovani.isEmpty())
                v.Varovani += QLatin1Char('\r');
            v.Varovani += CompetitionName(S, r.Soutez) + QStringLiteral(" - ") + dateText(r.Datum);
            v.VarovaniTag = r.KodZapasu;
        }
    }
    // After the fixture: only the first match of another competition in the next week, and
    // only when nothing was reported before.
    if (v.Varovani.isEmpty()) {
        // i still stands on the row that ended the first loop, so nothing before the fixture is
        // looked at again.
        for (; i < radky.size(); ++i) {
            const TRadekZapasu& r = radky[i];
            if (r.Datum >= std::floor(k.DoDatumu) + 7)
                break;
            if (r.Pom == 2 && r.Soutez != k.Soutez && r.KodZapasu != v.VarovaniTag) {
                v.Varovani = CompetitionName(S, r.Soutez) + QStringLiteral(" - ") + dateText(r.Datum);
                v.VarovaniTag = r.KodZapasu;
                break;
            }
        }
    }
    FindBestSeries(v.Bilance);
    textVyberu(v, kr);
    return v;
}

// Unlike SpoctiTym it fills no months, round table or warnings, and of the criteria only the match
// part has an effect.
TBilanceVysledek SpoctiSpolu(Session& S, const std::vector<TRadekZapasu>& radky, const TKontextBilance& k)
{
    TBilanceVysledek v;
    vynuluj(v);
    TPruchod pruchod(S, k);
    const bool casti = k.Kriteria && k.Kriteria->CastiZapasu();
    for (const TRadekZapasu& r : radky) {
        if (konecPruchodu(r, k))
            break;
        if (r.Pom != 2)
            continue;
        int povrch = -1;
        const bool vybran = pruchod.vybrano(r, povrch);
        int gd = r.GD, gh = r.GH;
        if (casti)
            SkoreCastiRadku(S, *k.Kriteria, r, gd, gh);
        if (!(gd >= 0 && vybran && r.Odehrano && (!k.JenAktualni || r.Soutez == k.Soutez) && IsBeforeAsOfDate(S, r.Datum)))
            continue;
        ++v.Vybrano;
        const bool strana = k.DomaStrana ? k.DomaStrana(r) : r.D == k.Tym;
        // Goals from the pair's home team's side.
        const int dali = strana ? gd : gh, dostali = strana ? gh : gd;
        if (k.JsouTuSety && gd < 4 && gh < 4)
            pocitejSety(v.Tenis, r, dali, dostali, r.D == k.Tym, k.Sport);
        pricti(v.Bilance[0], dali, dostali);
        if (povrch >= 0 && povrch <= 100)
            pricti(v.Povrchy[size_t(povrch)], dali, dostali);
        pricti(v.Bilance[strana ? 1 : 2], dali, dostali);
        TDBVysledek vys;
        if (casti)
            ResultFromScore(gd, gh, vys);
        else
            vys = vysledekRadku(S, r, k.Sport);
        if (povrch >= 0 && povrch <= 100)
            zapocti(v.Povrchy[size_t(povrch)], strana, vys, false);
        zapocti(v.Bilance[0], strana, vys, true);
        zapocti(v.Bilance[strana ? 1 : 2], strana, vys, true);
    }
    FindBestSeries(v.Bilance);
    return v;
}

// ---------------------------------------------------------------- tennis texts

TTenisTexty TextyTenisu(const TTenisStat& s)
{
    TTenisTexty t;
    auto n = [&](int a, int b) { return s.Sety[a][b]; };
    auto dvojice = [&](int a, int b) { return QStringLiteral("(%1:%2 %3) ").arg(a).arg(b).arg(n(a, b)); };
    // The 2:0, 2:1, 0:2 and 1:2 counts are always shown, even at zero; the other results only once
    // they have occurred.
    t.Titulek = dvojice(2, 0) + dvojice(2, 1);
    for (int b : {0, 1, 2})
        if (n(3, b) >= 1)
            t.Titulek += dvojice(3, b);
    t.Titulek += dvojice(0, 2) + dvojice(1, 2);
    for (int a : {0, 1, 2})
        if (n(a, 3) >= 1)
            t.Titulek += dvojice(a, 3);
    if (n(1, 0) >= 1)
        t.Titulek += QStringLiteral(" (1:0 %1) ").arg(n(1, 0));
    if (n(0, 1) >= 1)
        t.Titulek += QStringLiteral(" (0:1 %1) ").arg(n(0, 1));

    auto h = [&](int a, int b) { return QStringLiteral("(%1:%2 ... %3x)").arg(a).arg(b).arg(n(a, b)); };
    t.Hint = QStringLiteral("Výsledky\r") + h(2, 0) + QStringLiteral("  ") + h(2, 1) + QStringLiteral(" ");
    if (n(3, 0) >= 1)
        t.Hint += h(3, 0) + QStringLiteral("  ");
    if (n(3, 1) >= 1)
        t.Hint += h(3, 1) + QStringLiteral("  ");
    if (n(3, 2) >= 1)
        t.Hint += h(3, 2);
    t.Hint += QStringLiteral("\r") + h(0, 2) + QStringLiteral("  ") + h(1, 2) + QStringLiteral("  ");
    for (int a : {0, 1, 2})
        if (n(a, 3) >= 1)
            t.Hint += h(a, 3) + QStringLiteral("  ");
    if (n(1, 0) >= 1 || n(0, 1) >= 1) {
        t.Hint += QLatin1Char('\r');
        if (n(1, 0) >= 1)
            t.Hint += h(1, 0) + QStringLiteral("  ");
        if (n(0, 1) >= 1)
            t.Hint += h(0, 1);
    }

    const int w = s.PrvniVyhrane, l = s.PrvniProhrane;
    if (w + l > 0) {
        // The second share is 100 minus the first so that the pair adds up to 100: 8:4 gives 67%
        // and 33%. The shares after the semicolons divide matches won by first sets won or lost, 6
        // of 8 giving 75%.
        const long long p = procent(w, w + l);
        t.PrvniSet = QStringLiteral("1. set   %1:%2 ... %3% : %4%").arg(w).arg(l).arg(p).arg(100 - p);
        if (w >= 1)
            t.PrvniSet += QStringLiteral("; +1. set -> %1% celkem").arg(procent(s.VyhraPoVyhranem, w));
        if (l >= 1)
            t.PrvniSet += QStringLiteral("; -1. set -> %1% celkem;").arg(procent(s.VyhraPoProhranem, l));
    }
    const int tb = s.TieVyhrane + s.TieProhrane;
    if (tb >= 1)
        t.Tiebreak = QStringLiteral("; tiebreak: %1/%2 (%3%)").arg(s.TieVyhrane).arg(s.TieProhrane).arg(procent(s.TieVyhrane, tb));
    if (s.ZapasuSGemy >= 1) {
        const double z = s.ZapasuSGemy;
        auto f = [](double x) { return ztext::formatFloat(QStringLiteral("0.0"), x); };
        t.Gemy = QStringLiteral(";  Prům.gamy: ") + f(s.GemyHrace / z) + QLatin1Char(':') + f(s.GemySouperu / z) +
                 QStringLiteral(" ... ") + f((s.GemyHrace + s.GemySouperu) / z);
    }
    return t;
}

// Text and Objekt are indexed column first; row 0 holds the round titles and column 0 the
// surfaces. Objekt has two uses: the column number in the title of the fixture's round, a whole
// percentage in the cells.
TBunkyTenisu BunkyTenisu(const TTenisStat& s, const std::function<QString(int)>& nazevPovrchu, bool kvalifikaceOkna,
                         int koloLosu)
{
    TBunkyTenisu b;
    for (int p = 1; p <= 4; ++p)
        b.Text[0][p] = nazevPovrchu ? nazevPovrchu(p) : QString();
    b.Text[0][5] = QStringLiteral("Celkem");
    static const char* const nadpisy[7] = {"Q", "1", "2", "1/8", "1/4", "1/2", "Fin"};
    for (int c = 0; c < 7; ++c)
        b.Text[c + 1][0] = QString::fromLatin1(nadpisy[c]);
    const int sloupec = kvalifikaceOkna ? 0 : SloupecKolaTenisu(koloLosu, false);
    // Column 0 is marked only for a qualification window, since a round of 0 maps there as well.
    // Round -2 is column 5 and puts 6 into Objekt[6][0].
    if (sloupec >= 0 && !(sloupec == 0 && !kvalifikaceOkna))
        b.Objekt[sloupec + 1][0] = sloupec + 1;
    auto bunka = [&](int c, int row, int vyhrano, int hrano) {
        if (hrano == 0)
            return;
        b.Text[c + 1][row] = QStringLiteral("%1/%2").arg(vyhrano).arg(hrano);
        b.Objekt[c + 1][row] = int(procent(vyhrano, hrano));
    };
    for (int c = 0; c < 7; ++c) {
        int sv = 0, sh = 0;
        for (int p = 1; p <= 4; ++p) {
            bunka(c, p, s.Vyhrano[p][c], s.Hrano[p][c]);
            sv += s.Vyhrano[p][c];
            sh += s.Hrano[p][c];
        }
        bunka(c, 5, sv, sh);
    }
    return b;
}

// ---------------------------------------------------------------- last matches

TPosledniZapasy SpoctiPosledniZapasy(Session& S, const std::vector<TRadekZapasu>& radky, int tym, bool domaci, int n,
                                     double doDatumu, int zapasLosu)
{
    TPosledniZapasy p;
    ResetBilanceTymu(p.Celkem);
    ResetBilanceTymu(p.Prostredi);
    const double den = std::floor(doDatumu);
    // From the last row back to the first one before the fixture's day (or the fixture).
    long i = long(radky.size()) - 1;
    // The signed index lets an empty list start at -1 and skip both loops.
    while (i >= 0 && !(radky[size_t(i)].Datum < den || (zapasLosu > 0 && radky[size_t(i)].KodZapasu == zapasLosu)))
        --i;
    // Each balance stops at n by itself in pridej, so the walk goes on after Celkem is full until
    // Prostredi has its n matches too, or the rows run out.
    for (; i >= 0 && (p.Celkem.Zapasu < n || p.Prostredi.Zapasu < n); --i) {
        const TRadekZapasu& r = radky[size_t(i)];
        if (r.Pom != 2 || r.KodZapasu == zapasLosu || !r.Odehrano || !IsBeforeAsOfDate(S, r.Datum) || r.Datum >= den)
            continue;
        const TDBVysledek vys = UnpackResult(r.Vysledek);
        const bool doma = r.D == tym;
        const bool vlastni = doma == domaci;  // the team's own environment
        auto pridej = [&](TBilanceTymu& b) {
            if (b.Zapasu >= n)
                return;
            pricti(b, doma ? r.GD : r.GH, doma ? r.GH : r.GD);
            TPriznakyZapasu f{};
            if (doma)
                CountResultHome(b, vys, f);
            else
                CountResultAway(b, vys, f);
        };
        pridej(p.Celkem);
        if (vlastni)
            pridej(p.Prostredi);
    }
    return p;
}

QString TextPoslednich(const TBilanceTymu& b, bool remizy)
{
    const QString a = b.VyherP >= 1 ? QStringLiteral("(%1)").arg(b.VyherP) : QString();
    const QString c = b.ProherP >= 1 ? QStringLiteral("(%1)").arg(b.ProherP) : QString();
    QString t = QString::number(b.Vyher) + a + QStringLiteral("+   ");
    if (remizy)
        t += QString::number(b.Remiz) + QStringLiteral("=   ");
    t += QString::number(b.Proher) + c + QStringLiteral("-   ") + QString::number(b.Dali) + QLatin1Char(':') +
         QString::number(b.Dostali);
    if (b.Zapasu >= 1) {
        const double z = b.Zapasu;
        auto f = [](double x) { return ztext::formatFloat(QStringLiteral("0.0"), x); };
        t += QStringLiteral(",  Prům. ") + f(b.Dali / z) + QLatin1Char(':') + f(b.Dostali / z) + QStringLiteral(" (= ") +
             f((b.Dali + b.Dostali) / z) + QLatin1Char(')');
    }
    return t;
}

QString UspesnostText(const TBilanceTymu& b)
{
    // A win counts 1 and a draw, VyherP and ProherP half each: 5 wins, 2 draws and 1 VyherP in 10
    // matches give 6.5 of 10, 65%. No matches give an empty text.
    if (b.Zapasu <= 0)
        return {};
    // In the original's order and 80-bit precision: a quotient, then times 100.
    const long double podil =
        ((long double)b.Vyher + 0.5L * ((long double)b.VyherP + b.Remiz + b.ProherP)) / (long double)b.Zapasu;
    return QString::number(ztext::delphiRound(podil * 100)) + QLatin1Char('%');
}
