// Tables of one part of the match and of the matches in which a team scored (or conceded) the
// first goal, from the part scores of ROZSIR.DB and the goal events of Goly.DB.
#include "domain/standings/PoradiVypocet.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Table.h"
#include "store/UvodniGoly.h"
#include "store/NastaveniTipu.h"
#include "domain/standings/PoradiInterni.h"
#include "store/Session.h"

#include <QHash>
#include <algorithm>
#include <climits>

namespace {

// The four part words of one ROZSIR row.
struct RadekCasti {
    // Still packed as stored; castZRadku has them decoded when a part is asked for.
    int Hodnota[4] = {};
    // Tells a row that was read from one that does not exist, since zero words alone could not.
    bool Je = false;
};

// Rows "1", "A" and "B" of a match: parts 1-4, 5-8, 9-12.
struct CastiZapasu {
    RadekCasti Skupina[3];
};

// Gives the index into CastiZapasu::Skupina, or -1 for a row of another kind, which nactiRadek
// then ignores.
int skupinaDruhu(const QString& kod)
{
    if (kod == QLatin1String("1"))
        return 0;
    if (kod == QLatin1String("A"))
        return 1;
    if (kod == QLatin1String("B"))
        return 2;
    return -1;
}

void nactiRadek(zdb::Table& r, CastiZapasu& c)
{
    const int s = skupinaDruhu(r.field(QStringLiteral("Kod")).asString());
    if (s < 0)
        return;
    static const char* const pole[4] = {"Prvni", "Druha", "Treti", "Ctvrta"};
    RadekCasti& radek = c.Skupina[s];
    radek.Je = true;
    for (int i = 0; i < 4; ++i)
        radek.Hodnota[i] = r.field(QString::fromLatin1(pole[i])).asInt();
}

bool castZRadku(Session& S, const CastiZapasu& c, int Cast, int GolD, int GolH, int& D, int& H)
{
    // Both scores stay at -1 when the part is out of range or its row is missing.
    D = H = -1;
    if (Cast < 1 || Cast > 12)
        return false;
    // Part 7 gives (7 - 1) / 4 = 1, the row "A", and (7 - 1) % 4 = 2, its third word.
    const RadekCasti& r = c.Skupina[(Cast - 1) / 4];
    if (!r.Je)
        return false;
    return MatchPartScoreOfValue(S, r.Hodnota[(Cast - 1) % 4], Cast, GolD, D, H, GolH);
}

// Parts and goal events of every match of the season in one range walk each.
struct ZapasSezony {
    int Kod = 0, Domaci = 0, Hoste = 0, GolD = 0, GolH = 0, Kolo = 0, Cast = 0;
    double Datum = 0;
    bool Odehrano = false, PlayOff = false;
};

// Reads the season's matches into memory and returns the lowest and highest match code, with which
// the callers limit their walk over the parts or goals. With no matches the two stay at INT_MAX
// and INT_MIN, so a caller must test for an empty list before setting a range.
std::vector<ZapasSezony> zapasySezony(Session& S, int Soutez, int& minKod, int& maxKod)
{
    std::vector<ZapasSezony> r;
    minKod = INT_MAX;
    maxKod = INT_MIN;
    zdb::Table& t = S.Data->TabZapasy;
    UseMatchTableOfCompetition(S, t, Soutez);
    t.use(QStringLiteral("ISoutez"));
    t.setRange({Soutez}, {Soutez});
    // In a play-off-only season each match counts as play-off, whatever its own flag says.
    const bool jenPlayOff = GoToCompetition(S, Soutez) && S.Data->Souteze.field(QStringLiteral("JenPlayOff")).asBool();
    for (t.first(); !t.eof(); t.next()) {
        ZapasSezony z;
        z.Kod = t.field(QStringLiteral("KodZapasu")).asInt();
        z.Domaci = t.field(QStringLiteral("KodDom")).asInt();
        z.Hoste = t.field(QStringLiteral("KodHos")).asInt();
        z.GolD = t.field(QStringLiteral("GoluDomaci")).asInt();
        z.GolH = t.field(QStringLiteral("GoluHoste")).asInt();
        z.Kolo = t.field(QStringLiteral("Kolo")).asInt();
        z.Datum = t.field(QStringLiteral("Datum")).asFloat();
        z.Odehrano = t.field(QStringLiteral("Odehrano")).asBool();
        z.PlayOff = jenPlayOff || t.field(QStringLiteral("PlayOff")).asBool();
        z.Cast = PackedByte(t.field(QStringLiteral("Casti")));
        minKod = std::min(minKod, z.Kod);
        maxKod = std::max(maxKod, z.Kod);
        r.push_back(z);
    }
    // The table belongs to the Session's data and is shared, so the range must not stay on it.
    t.cancelRange();
    return r;
}

// The side's counters of one counted part (or first-goal match).
void pricti(StatistikaProstredi& B, int dali, int dostali, const TBodySouteze& body)
{
    B.CastDali += dali;
    B.CastDostali += dostali;
    if (dali > dostali) {
        PrictiSerii(B.CastVyher);
        // Points are kept in one byte and stop at 255 instead of wrapping: 254 and 3 for a win
        // give 255.
        B.CastBodu = static_cast<uint8_t>(std::min(255, B.CastBodu + body.ZaVyhru));
    } else if (dali == dostali) {
        PrictiSerii(B.CastRemiz);
        B.CastBodu = static_cast<uint8_t>(std::min(255, B.CastBodu + body.ZaRemizu));
    } else {
        PrictiSerii(B.CastProher);
    }
}

// Who scored first, from the events of one match (home list first); the first goal's side.
bool prvniGol(const TGolyZapasu& g, bool& domaciPrvni)
{
    // Looks at the front goal of each list alone, so each list has to hold its earliest goal
    // first.
    const bool maD = !g.Goly[0].empty(), maH = !g.Goly[1].empty();
    // A goal whose Sekunda is -2 has no usable time. Even when one side alone scored, such a goal
    // leaves the match undecided.
    auto znamy = [](const JedenGol& x) { return x.Sekunda != -2; };
    auto cas = [](const JedenGol& x) { return x.Minuta * 60 + x.Sekunda; };
    if (!maD && !maH)
        return false;
    if (!maD) {
        domaciPrvni = false;
        return znamy(g.Goly[1].front());
    }
    if (!maH) {
        domaciPrvni = true;
        return znamy(g.Goly[0].front());
    }
    const JedenGol& d = g.Goly[0].front();
    const JedenGol& h = g.Goly[1].front();
    // With both sides scoring, equal times or one unknown time give no answer. Otherwise 12:30
    // against 13:05 compares 750 with 785 seconds, and the home side was first.
    if (!znamy(d) || !znamy(h) || cas(d) == cas(h))
        return false;
    domaciPrvni = cas(d) < cas(h);
    return true;
}

// f on the three blocks of every team with statistics (only those in the season when asked).
template <class F>
void zaBloky(TBufTymy& STymy, bool jenVSezone, F f)
{
    ZaTymy(STymy, [&](JedenTym& t) {
        if (t.Statistika && (!jenVSezone || t.VSezone))
            for (StatistikaProstredi& B : t.Statistika->Bil)
                f(B);
    });
}

}  // namespace

void TVypocetTabulky::VynulujCasti(StatistikaProstredi& B)
{
    // The part tables and the first-goal tables use these same counters, so each build starts by
    // clearing them and replaces the other's result.
    B.CastVyher = B.CastRemiz = B.CastProher = B.CastBodu = B.CastUspesnost = 0;
    B.CastDali = B.CastDostali = 0;
}

void TVypocetTabulky::UspesnostCasti(StatistikaProstredi& B)
{
    // A draw is half a win and the result is truncated: 3 wins, 1 draw and 2 losses give 3.5 / 6 x
    // 100 = 58. Without matches the zero from VynulujCasti remains.
    const int n = B.CastVyher + B.CastRemiz + B.CastProher;
    if (n > 0)
        B.CastUspesnost = static_cast<uint8_t>((B.CastVyher + B.CastRemiz * 0.5) / n * 100);
}

// Collects the matches and their part rows first, then credits the chosen part's score to both
// teams as if it were a match of its own.
void TVypocetTabulky::TabulkaCasti(TBufTymy& STymy, int Soutez, int Cast, int JakaCast)
{
    TSezonaTabulky s;
    if (!S.Data || !NactiSezonu(S, Soutez, s))
        return;
    NactiNastaveniTipu(S, s.Sport, s.Tipovani);
    DecodeMatchFormat(S, s.JeKval);
    // The inner max keeps the upper bound from falling below 1, which std::clamp requires.
    Cast = std::clamp(Cast, 1, std::max<int>(1, S.CurrentPartCount));
    NaposledPolocasy = 1;
    TBodySouteze body;
    // Points come from the main competition when the context names one, otherwise from the season
    // itself.
    LoadCompetitionPoints(S, Kontext.HlavniSoutez > 0 ? Kontext.HlavniSoutez : Soutez, body);
    zaBloky(STymy, false, VynulujCasti);
    int filtr = pripravSkupinu(JakaCast);
    // The prepared group filter holds only if a part is chosen, JenCast is off and a group is
    // picked in the visible list; in other cases -2 replaces it.
    if (!(JakaCast != 0 && !Kontext.JenCast && Kontext.SkupinaViditelna && Kontext.SkupinaIndex > 0))
        filtr = -2;
    int minKod = 0, maxKod = 0;
    const std::vector<ZapasSezony> zapasy = zapasySezony(S, Soutez, minKod, maxKod);
    QHash<int, CastiZapasu> casti;
    if (!zapasy.empty()) {
        zdb::Table& r = S.Data->TabRozsir.use();
        r.setRange({minKod}, {maxKod});
        // The range may also cover codes of other competitions' matches; their rows are stored but
        // not looked up below.
        for (r.first(); !r.eof(); r.next())
            nactiRadek(r, casti[r.field(QStringLiteral("Zapas")).asInt()]);
        r.cancelRange();
    }
    for (const ZapasSezony& z : zapasy) {
        JedenTym* D = STymy.VratInfoOTymuPodleKodu(z.Domaci);
        JedenTym* H = STymy.VratInfoOTymuPodleKodu(z.Hoste);
        // Both teams need statistics, as each match is written to both sides.
        if (!D || !H || !D->Statistika || !H->Statistika)
            continue;
        int d = -1, h = -1;
        const auto c = casti.constFind(z.Kod);
        if (c == casti.constEnd() || !castZRadku(S, *c, Cast, z.GolD, z.GolH, d, h))
            continue;
        if (!castPrijata(z.Cast, z.Domaci, z.Hoste, JakaCast, filtr))
            continue;
        if (!z.Odehrano || !IsBeforeAsOfDate(S, z.Datum) || z.PlayOff || z.Domaci == 0 || z.Hoste == 0)
            continue;
        // The home side counts in its total and home blocks, the visitors in their total and away
        // blocks with the score turned round.
        for (int b : {0, 1})
            pricti(D->Statistika->Bil[b], d, h, body);
        for (int b : {0, 2})
            pricti(H->Statistika->Bil[b], h, d, body);
    }
    zaBloky(STymy, true, UspesnostCasti);
}

bool TVypocetTabulky::ZjistiPrvniGol(int KodZapasu, int Domaci, int Hoste, int Datum, int GolD, int GolH,
                                     int& DomaciBez, int& HosteBez, bool& DomaciPrvni)
{
    // The teams and date are set in the shared S.Goals before the goals are loaded into it.
    S.Goals.KodDom = Domaci;
    S.Goals.KodHos = Hoste;
    S.Goals.Datum = Datum;
    NactiStrelce(S, KodZapasu);
    if (!prvniGol(S.Goals, DomaciPrvni))
        return false;
    // Takes the first goal off the score: 2:1 with the home side first becomes 1:1. The check for
    // negatives refuses a stored score that lacks that goal, such as 0:1 with the home side first.
    DomaciBez = DomaciPrvni ? GolD - 1 : GolD;
    HosteBez = DomaciPrvni ? GolH : GolH - 1;
    return DomaciBez >= 0 && HosteBez >= 0;
}

void TVypocetTabulky::TabulkaPrvnihoGolu(TBufTymy& STymy, int Soutez, int Stranka)
{
    if (!S.Data)
        return;
    NaposledPolocasy = 2;
    TBodySouteze body;
    LoadCompetitionPoints(S, Kontext.HlavniSoutez > 0 ? Kontext.HlavniSoutez : Soutez, body);
    zaBloky(STymy, false, VynulujCasti);
    int minKod = 0, maxKod = 0;
    const std::vector<ZapasSezony> zapasy = zapasySezony(S, Soutez, minKod, maxKod);
    // The season's goal events in one walk over the match codes (Goly.DB keys on the match).
    QHash<int, TGolyZapasu> goly;
    QHash<int, const ZapasSezony*> podleKodu;
    // The map points into zapasy, which must therefore stay unchanged while the map is used.
    for (const ZapasSezony& z : zapasy)
        podleKodu.insert(z.Kod, &z);
    if (!zapasy.empty()) {
        zdb::Table& g = S.Data->TabStrel.use();
        g.setRange({minKod}, {maxKod});
        for (g.first(); !g.eof(); g.next()) {
            const int kod = g.field(QStringLiteral("Zapas")).asInt();
            const ZapasSezony* z = podleKodu.value(kod);
            // Drops goals of other competitions' matches within the code range; the next test
            // drops goals of a team that did not play in the match.
            if (!z)
                continue;
            const int tym = g.field(QStringLiteral("Tym")).asInt();
            if (tym != z->Domaci && tym != z->Hoste)
                continue;
            JedenGol x;
            DecodeGoalTime(g.field(QStringLiteral("Cas")).asInt(), x);
            goly[kod].add(tym == z->Domaci ? 0 : 1, x);
        }
        g.cancelRange();
    }
    for (const ZapasSezony& z : zapasy) {
        JedenTym* D = STymy.VratInfoOTymuPodleKodu(z.Domaci);
        JedenTym* H = STymy.VratInfoOTymuPodleKodu(z.Hoste);
        if (!D || !H || !D->Statistika || !H->Statistika)
            continue;
        const auto g = goly.constFind(z.Kod);
        bool domaciPrvni = false;
        if (g == goly.constEnd() || !prvniGol(*g, domaciPrvni))
            continue;
        // The side said to have scored first must have a goal in the stored score, or the match is
        // left out.
        if ((domaciPrvni ? z.GolD : z.GolH) < 1)
            continue;
        // Page 5: the side that scored first; page 6: the side that conceded first.
        const bool domaciBere = Stranka == 5 ? domaciPrvni : !domaciPrvni;
        // One side alone is credited, with the full score of the match. For 1:2 with the home side
        // scoring first, page 5 gives the home side a loss and page 6 gives the visitors a win.
        if (domaciBere)
            for (int b : {0, 1})
                pricti(D->Statistika->Bil[b], z.GolD, z.GolH, body);
        else
            for (int b : {0, 2})
                pricti(H->Statistika->Bil[b], z.GolH, z.GolD, body);
    }
    zaBloky(STymy, false, UspesnostCasti);
}
