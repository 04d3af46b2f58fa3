/*
 * Computes a season's standings by walking its matches in date order and adding each counted one
 * to the team statistics: results, points, runs and a strength that passes between opponents.
 * SpocitejTabulku drives the walk; per match it may forecast through analyzuj, book the result
 * through pocitejVysledek, feed charts and write snapshots of the table. SeradTabulku turns the
 * statistics into an order and, for teams level on points, starts nested walks through
 * SpoctiVzajemne. Zapasy, Tymy and BodySouteze are shared by these steps, so a walk must set them
 * before forecasts or resets use them.
 */
#include "domain/standings/PoradiVypocet.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "store/Changes.h"
#include "store/Session.h"
#include "domain/standings/PoradiKDatu.h"
#include "store/Nastaveni.h"
#include "store/NastaveniTipu.h"
#include "domain/standings/PoradiInterni.h"
#include "domain/standings/VyjimkySouteze.h"

#include <algorithm>
#include <cmath>
#include <memory>

// UTF-8 text, so it has to go through QString::fromUtf8 as SpocitejTabulku does when it reports a
// missing team.
const char* const PorusenySouborTymu =
    "Je porušen soubor s týmy nebo zápasy soutěže. Spusťte kontrolu integrity.";

namespace {

// Round with halves to even, as the program's percentages do.
int zaokrouhli(double v)
{
    // nearbyint obeys the current floating-point rounding mode; in the default mode 12.5 gives 12
    // and 13.5 gives 14.
    return static_cast<int>(std::nearbyint(v));
}

// The strengths a side had before a match: all matches and its environment.
struct Sily {
    // Holds values copied before the match is booked, because the exchange of strengths must start
    // from both old numbers even after one side has been updated.
    int Celkem = 0, Prostredi = 0;
};

// A match record can have a twin linked through Souper. Forecast, strengths, program tip and
// points are computed on one record and copied here, so code that reaches the twin reads the same
// numbers. The user's tip and the score are not copied. Call it again after changing any of the
// copied fields.
void kopirujDoDvojcete(JedenZapas& z)
{
    JedenZapas* d = z.Souper;
    // A record without a twin, or one linked to itself, needs no copy.
    if (!d || d == &z)
        return;
    d->Prognoza = z.Prognoza;
    d->PrognC = z.PrognC;
    d->PrognDV = z.PrognDV;
    d->DCSila = z.DCSila;
    d->DDSila = z.DDSila;
    d->HCSila = z.HCSila;
    d->HVSila = z.HVSila;
    d->Tipy.Zondal = z.Tipy.Zondal;
    d->Tipy.ZondalVyslo = z.Tipy.ZondalVyslo;
    d->Zmenen = z.Zmenen;
    d->BodD = z.BodD;
    d->BodH = z.BodH;
}

// Used while following a team's DalsiTym chain, to pass over records in which the team is neither
// home nor away.
bool hrajeV(const JedenZapas& z, int tym)
{
    return z.Domaci == tym || z.Hoste == tym;
}

}  // namespace

// ---- season row ----------------------------------------------------------------------------

bool NactiSezonu(Session& S, int Kod, TSezonaTabulky& Sez)
{
    // Cleared first, so after a false return the caller holds defaults plus the requested code and
    // no remains of an earlier season.
    Sez = TSezonaTabulky{};
    Sez.Kod = Kod;
    // GoToCompetition makes the season's row current in the shared Souteze table; the field reads
    // below depend on that position, and the table stays there afterwards.
    if (!S.Data || !GoToCompetition(S, Kod))
        return false;
    zdb::Table& t = S.Data->Souteze;
    auto cele = [&](const char* f) { return t.field(QString::fromLatin1(f)).asInt(); };
    auto ano = [&](const char* f) { return t.field(QString::fromLatin1(f)).asBool(); };
    Sez.Nalezena = true;
    Sez.Liga = cele("Liga");
    Sez.Sport = cele("KodSport");
    Sez.Sout = cele("Sout");
    Sez.Sezona = cele("Sezona");
    Sez.Tipovani = cele("Tipovani");
    Sez.JeKval = cele("JeKval");
    Sez.Body = cele("Body");
    Sez.Hodnoceni = cele("Hodnoceni");
    Sez.Det = cele("Det");
    Sez.JenPlayOff = ano("JenPlayOff");
    Sez.Prostredi = ano("Prostredi");
    Sez.ProdlouzeniJeRemiza = ano("ProdlouzeniJeRemiza");
    Sez.ZadatDatum = ano("ZadatDatum");
    Sez.Kola = ano("Kola");
    Sez.ZmenaVeSportu = ano("ZmenaVeSportu");
    Sez.DvojTipy = ano("DvojTipy");
    Sez.JenDvojTipy = ano("JenDvojTipy");
    Sez.Tip0 = ano("Tip0");
    Sez.Prodlouzeni = ano("Prodlouzeni");
    Sez.Tipovat = ano("Tipovat");
    Sez.SpoctenaTabulka = ano("SpoctenaTabulka");
    Sez.ProvedenaAnalyzaCelkem = ano("ProvedenaAnalyzaCelkem");
    Sez.NulovaPuvSila = t.field(QStringLiteral("NulovaPuvSila")).asString();
    Sez.UpravaKdy = t.field(QStringLiteral("UpravaKdy")).asFloat();
    Sez.Nazev = t.field(QStringLiteral("Nazev")).asString();
    Sez.CelkemKol = cele("CelkemKol");
    Sez.CastKol = cele("CastKol");
    Sez.Uroven = cele("Uroven");
    Sez.CoZadat = cele("CoZadat");
    Sez.NeZapasy = ano("NeZapasy");
    Sez.PlayOff = ano("PlayOff");
    return true;
}

// ---- pure pieces ---------------------------------------------------------------------------

TKontextTabulky KontextZNastaveni(Session& S)
{
    // Three values come from the saved settings; the other context members keep their defaults,
    // and the caller fills in page, group and limits.
    TKontextTabulky k;
    k.TabTipovat = S.Settings.TabTipovat;
    k.UspesnostBody = S.Settings.UspesnostBody;
    k.Tip0 = S.Settings.Tip0;
    return k;
}

// Orders rows by text first when asked, then by the number keys from left to right. The direction
// covers the whole key: descending, {30, 7} comes before {30, 5}. Both sorts are stable, so rows
// with equal keys keep the order in which they came in.
void SeradRadky(std::vector<PomRadek>& Radky, bool TextovyKlic, bool Sestupne)
{
    if (Radky.size() < 2)
        return;
    auto mensi = [TextovyKlic](const PomRadek& a, const PomRadek& b) {
        if (TextovyKlic) {
            const int c = QString::localeAwareCompare(a.Text, b.Text);
            if (c != 0)
                return c < 0;
        }
        return a.Klice < b.Klice;
    };
    // Descending swaps the arguments instead of reversing the result, since a reversal would also
    // turn round the order of equal rows.
    if (Sestupne)
        std::stable_sort(Radky.begin(), Radky.end(), [&](const PomRadek& a, const PomRadek& b) { return mensi(b, a); });
    else
        std::stable_sort(Radky.begin(), Radky.end(), mensi);
}

// Turns sorted rows into head-to-head values where a larger number is better. A row gets n - j,
// and neighbours with equal keys share the value of the first of them. Four rows with keys A, B,
// B, C give 4, 3, 3, 1. The rows must already be sorted, because equality is tested between
// neighbours only.
std::vector<int> HodnotyVzajemnych(const std::vector<PomRadek>& Radky)
{
    const int n = static_cast<int>(Radky.size());
    std::vector<int> r(n, 0);
    auto stejne = [&](int a, int b) { return Radky[a].Klice == Radky[b].Klice && Radky[a].Text == Radky[b].Text; };
    int otevrena = 0;
    bool beh = false;
    for (int j = 0; j < n; ++j) {
        const bool sPredchozim = j > 0 && stejne(j, j - 1);
        const bool sDalsim = j + 1 < n && stejne(j, j + 1);
        if (!sPredchozim && !sDalsim) {
            r[j] = n - j;
            beh = false;
            continue;
        }
        // A run is open only while its keys go on; new keys open a new run.
        if (!beh || !sPredchozim) {
            // With keys A, A, B, B the third row matches the fourth but not the second, so a new
            // run opens with 2 and the result is 4, 4, 2, 2.
            otevrena = n - j;
            beh = true;
        }
        r[j] = otevrena;
    }
    return r;
}

// Success in percent, by points or by results. By points, 20 points from 10 matches at 3 for a win
// give 20 / 10 / 3 * 100, rounded to 67. By results, 5 wins, 2 draws and 1 extra-time win from 10
// matches give (3 * 0.5 + 5) / 10 * 100 = 65, an extra-time result counting half whoever won it.
int UspesnostBloku(const StatistikaProstredi& B, int ZaVyhru, bool PodleBodu)
{
    // Guards both divisions; a block without matches, or a scheme giving nothing for a win, yields
    // 0 in either mode.
    if (B.Zapasu == 0 || ZaVyhru == 0)
        return 0;
    if (PodleBodu)
        return zaokrouhli(static_cast<double>(B.Bodu) / B.Zapasu / ZaVyhru * 100);
    return zaokrouhli(((B.Remiz + B.ProherP + B.VyherP) * 0.5 + B.Vyher) / B.Zapasu * 100);
}

// Share of correct tips; 2 right and 1 wrong give 67, and no tips at all give 0 instead of a
// division by zero.
int ProcentoUspechu(int Ok, int Chyba)
{
    return Ok + Chyba == 0 ? 0 : zaokrouhli(100.0 * Ok / (Ok + Chyba));
}

// Chooses the tip from the forecast m in two stages. A firm tip needs enough earlier matches, m
// beyond the limit and form pointing the same way. Otherwise a weaker tip follows from m alone, if
// the settings allow it, and is then fitted to what the season permits.
int RozhodniTip(const TVstupTipu& V, const TNastaveniTipu& N)
{
    // MezTipu10 equal to -1 selects one symmetric limit: with MezTipu 20, m = 25 is above and m =
    // -25 below. With any other value the two sides have their own limits, and MezTipu02 is
    // compared with its sign as stored.
    const bool vice = N.MezTipu10 == -1 ? V.m > N.MezTipu : V.m > N.MezTipu10;
    const bool mene = N.MezTipu10 == -1 ? V.m < -N.MezTipu : V.m < N.MezTipu02;
    // The form difference must reach MezKorekce, and the home/away form too when environments are
    // kept. With double tips allowed, an m no greater than MezTipu1 gives Tip10 instead of Tip1:
    // for MezTipu1 = 40, m = 25 gives Tip10 and m = 45 gives Tip1.
    if (V.Jiste && vice && V.FormaCelkem >= N.MezKorekce && (!V.Prostredi || V.FormaProstredi >= N.MezKorekce))
        return ((V.DvojTipy && V.m <= N.MezTipu1) || V.JenDvojTipy) ? Tip10 : Tip1;
    if (V.Jiste && mene && V.FormaCelkem <= -N.MezKorekce && (!V.Prostredi || V.FormaProstredi <= -N.MezKorekce))
        return ((V.DvojTipy && V.m >= N.MezTipu2) || V.JenDvojTipy) ? Tip02 : Tip2;
    if (!V.NastaveniTip0)
        return TipNone;
    // From here certainty and form no longer matter; m between the limits becomes a draw tip,
    // which the steps below may remove.
    int tip = vice ? Tip10 : (mene ? Tip02 : Tip0);
    // For sport 300 a draw tip is dropped and double tips shrink to single ones.
    if (V.Sport == 300) {
        if (tip == Tip0)
            tip = TipNone;
        else if (tip == Tip10)
            tip = Tip1;
        else if (tip == Tip02)
            tip = Tip2;
    }
    if (!V.DvojTipy) {
        if (tip == Tip10)
            tip = Tip1;
        else if (tip == Tip02)
            tip = Tip2;
    }
    // Runs after the shrinking above, so a season with only double tips ends with Tip10 or Tip02
    // even if the tip was just made single.
    if (V.JenDvojTipy) {
        if (tip == Tip1)
            tip = Tip10;
        else if (tip == Tip2)
            tip = Tip02;
    }
    // A draw tip survives only if the season takes draw tips or knows extra time.
    if (!V.SezonaTip0 && !V.Prodlouzeni && tip == Tip0)
        tip = TipNone;
    return tip;
}

// Judges a tip by the state after normal time: a match that went further counts as a draw whatever
// its final score. For 3:2 after extra time Tip1 fails while Tip10, Tip02 and Tip0 succeed. A code
// without a case is never a success.
bool TipVyslo(int Tip, int GolD, int GolH, bool PoProdlouzeni)
{
    switch (Tip) {
    case Tip1: return GolD > GolH && !PoProdlouzeni;
    case Tip2: return GolH > GolD && !PoProdlouzeni;
    case Tip10: return GolD >= GolH || PoProdlouzeni;
    case Tip02: return GolH >= GolD || PoProdlouzeni;
    case Tip0: return GolD == GolH || PoProdlouzeni;
    default: return false;
    }
}

// Picks the shares of strength each side stakes in a match, from the goal difference d seen by the
// home team. The four numbers are given in the order TPodily takes them. Without environments a
// home win and an away win by the same margin use the same class with the sides swapped.
TPodily PodilySily(const TNastaveniTipu& N, bool Prostredi, int d, int ZapasuDomaci, int ZapasuHoste)
{
    const Procenta& P = N.Pr;
    auto ctyri = [](double a, double b, double c, double e) { return TPodily{a, b, c, e}; };
    // While either side has no more than KolBezRozdilu matches, the size of the win is ignored.
    // The walk adds the current match before calling, so with KolBezRozdilu = 3 a team's third
    // match still lands here and its fourth can use the classes below.
    if (N.KolBezRozdilu >= ZapasuDomaci || N.KolBezRozdilu >= ZapasuHoste) {
        if (d == 0)
            return Prostredi ? ctyri(P.R.Dom, P.R.Hos, P.R.Dom, P.R.Dom) : ctyri(P.R.Dom, P.R.Dom, P.R.Dom, P.R.Dom);
        if (d > 0)
            return ctyri(P.C.Dom, P.C.Hos, P.C.Dom, P.C.Hos);
        return Prostredi ? ctyri(P.X.Dom, P.X.Hos, P.C.Hos, P.C.Dom) : ctyri(P.C.Hos, P.C.Dom, P.C.Hos, P.C.Dom);
    }
    // A difference strictly between the limits of V and D is treated as a draw; with limits -1 and
    // 1 only d = 0 qualifies.
    if (P.D.Gol > d && d > P.V.Gol)
        return Prostredi ? ctyri(P.R.Dom, P.R.Hos, P.R.Dom, P.R.Hos) : ctyri(P.R.Dom, P.R.Dom, P.R.Dom, P.R.Dom);
    if (Prostredi) {
        if (d > 0) {
            // The limits are tried from the largest down, so they must fall from A to C. With 4, 3
            // and 2, a win by 3 takes B, and a win by 1 falls through to D, whose limit is not
            // tested here.
            const TTridaTipu& k = d >= P.A.Gol ? P.A : d >= P.B.Gol ? P.B : d >= P.C.Gol ? P.C : P.D;
            return ctyri(k.Dom, k.Hos, k.Dom, k.Hos);
        }
        // Away wins have their own classes for the first pair, with limits met going down from X
        // to Z, while the second pair takes the matching home-win class with sides swapped: V goes
        // with D, X with C, Y with B and Z with A.
        if (d > P.X.Gol)
            return ctyri(P.V.Dom, P.V.Hos, P.D.Hos, P.D.Dom);
        if (d > P.Y.Gol)
            return ctyri(P.X.Dom, P.X.Hos, P.C.Hos, P.C.Dom);
        if (d > P.Z.Gol)
            return ctyri(P.Y.Dom, P.Y.Hos, P.B.Hos, P.B.Dom);
        return ctyri(P.Z.Dom, P.Z.Hos, P.A.Hos, P.A.Dom);
    }
    if (d > 0) {
        const TTridaTipu& k = d >= P.A.Gol ? P.A : d >= P.B.Gol ? P.B : d >= P.C.Gol ? P.C : P.D;
        return ctyri(k.Dom, k.Hos, k.Dom, k.Hos);
    }
    // The margin is made positive and looked up as a home win; d = -3 uses the class for 3 with
    // Hos and Dom exchanged.
    const int m = -d;
    const TTridaTipu& k = m >= P.A.Gol ? P.A : m >= P.B.Gol ? P.B : m >= P.C.Gol ? P.C : P.D;
    return ctyri(k.Hos, k.Dom, k.Hos, k.Dom);
}

// The part of a strength put at stake. Strength is shifted by 200 before the share is taken, so a
// team at 0 or slightly below still stakes something: strength 100 with share 0.25 stakes 75,
// strength -40 stakes 40. The fraction is cut off, not rounded.
int PodilZeSily(int Sila, double Podil)
{
    return static_cast<int>(std::trunc(static_cast<long double>(Sila + 200) * static_cast<long double>(Podil)));
}

// ---- engine --------------------------------------------------------------------------------

// State of one walk; a nested walk (head-to-head mini table) has its own.
struct TVypocetTabulky::Beh {
    // The fields down to LimitGolu are set once before the first match and stay fixed; those below
    // them change as the walk goes on.
    int Soutez = 0;
    TSezonaTabulky S;
    TBufZapasy* bz = nullptr;
    TBufTymy* tymy = nullptr;
    bool PisDoSouboru = false, Tipovat = false, ZapisujPoradi = false;
    TPredejGraf* graf = nullptr;
    // The largest goal total still counted as under the limit; SpocitejTabulku replaces this
    // default by the value for the sport and season.
    int LimitGolu = 2;
    // Snapshot pending and its reference match.
    bool ceka = false;
    // Round and date of the matches the pending snapshot stands for; -1 means none has been met
    // yet.
    int Rk = -1, Rd = -1;
    // Whether the reference match was played; if it was not, the snapshot may be dated one day
    // earlier.
    bool Rp = false;
    // Stays true until the walk passes UpravaKdy with a pending snapshot, when kontrolaSnimku
    // writes the first one regardless of the round.
    bool prvni = true;
    // Cleared for the rest of the walk once a played match with a Cas between 0.00001 and 0.25 is
    // met; snapshots written by kontrolaSnimku then keep their reference date.
    bool posunDen = true;
};

// The helper team buffer is owned from the start, while the engine's own match buffer is created
// only when BufferSezony first needs it.
TVypocetTabulky::TVypocetTabulky(Session& S) : S(S), BufPomTymy(new TBufTymy(S)) {}

TVypocetTabulky::~TVypocetTabulky()
{
    delete BufPomTymy;
    delete vlastniZapasy_;
}

TVypocetTabulky& VypocetTabulky(Session& S)
{
    // One engine per Session: its buffers and caches belong to that Session's data.
    return S.Cache<TVypocetTabulky>();
}

int TVypocetTabulky::dnes() const
{
    // Kontext.Dnes, when set, replaces the real date. The time of day is cut off because matches
    // are compared by whole days.
    return static_cast<int>(std::floor(Kontext.Dnes ? Kontext.Dnes() : Today()));
}

// Gives the matches of a season, taking the session's buffer if it already holds them and the
// engine's own otherwise. The own buffer holds one season at a time, so a call for another season,
// or after the match table has changed, reloads it and leaves earlier JedenZapas pointers
// unusable.
TBufZapasy& TVypocetTabulky::BufferSezony(int Soutez)
{
    if (S.Matches && S.Matches->NactenyZapasyZeSouteze == Soutez)
        return *S.Matches;
    if (!vlastniZapasy_)
        vlastniZapasy_ = new TBufZapasy(S);
    // Without an open database the stamp cannot be checked, so the content counts as out of date.
    const bool platny = S.Data && StampStillValid(vlastniZapasyStamp_, S.Data->DBZon, QStringLiteral("zapasy"));
    if (vlastniZapasy_->NactenyZapasyZeSouteze != Soutez || !platny) {
        vlastniZapasy_->ZrusZapasy();
        vlastniZapasy_->NactiZapasy(Soutez);
        if (S.Data)
            vlastniZapasyStamp_ = TakeTableStamp(S.Data->DBZon, QStringLiteral("zapasy"));
    }
    return *vlastniZapasy_;
}

// Drops the engine's own matches and the marker of ZapisTip, so the next tip request computes the
// whole season again.
void TVypocetTabulky::ZapomenZapasy()
{
    if (vlastniZapasy_)
        vlastniZapasy_->ZrusZapasy();
    zapisTipSoutez_ = -1;
}

// ---- resets --------------------------------------------------------------------------------

void TVypocetTabulky::ResetStatBlock(StatistikaProstredi& B)
{
    ::ResetStatBlock(B);
}

void TVypocetTabulky::VynulujStatistikuTymu(JedenTym& T, bool Bonus)
{
    ::VynulujStatistikuTymu(T, skupinoveBody());
    // Has to follow the reset, which would otherwise wipe the bonus points. T must have
    // statistics; unlike ResetTeamStatistics, this method does not check.
    bonusDvojzapasu(T, Bonus);
}

// Adds the bonus to the total block only. It reads BodySouteze and Zapasy, which must therefore
// belong to the season being computed before any reset asks for the bonus.
void TVypocetTabulky::bonusDvojzapasu(JedenTym& T, bool Bonus)
{
    StatistikaProstredi& B = T.Statistika->Bil[0];
    if (!Bonus || !BodySouteze.BSvyc || !Zapasy)
        return;
    // Two-legged ties: the winner over both legs (away goals deciding a level aggregate)
    // gets two points.
    const int kod = T.Kod;
    for (JedenZapas* m = Zapasy->VratPrvniZTym(kod); m; m = m->DalsiTym) {
        if (!hrajeV(*m, kod))
            continue;
        const JedenZapas* prvni = nullptr;
        // Looks for the reverse fixture among the team's earlier matches and keeps the latest one.
        // The search stops at the date of m, which relies on the chain being in date order.
        for (JedenZapas* l = Zapasy->VratPrvniZTym(kod); l && l->Datum < m->Datum; l = l->DalsiTym)
            if (l->Domaci == m->Hoste && l->Hoste == m->Domaci)
                prvni = l;
        if (!prvni)
            continue;
        // Example: the first leg ends 2:1 and the return, with grounds swapped, 1:0. Then a = 2 +
        // 0 and b = 1 + 1 are level; the home team of the return scored one away goal against
        // none, so it wins the tie.
        const int a = prvni->GolD + m->GolH;  // m's away team over both legs
        const int b = prvni->GolH + m->GolD;  // m's home team
        int vitez = 0;
        if (a < b)
            vitez = m->Domaci;
        else if (a > b)
            vitez = m->Hoste;
        else if (prvni->GolH > m->GolH)
            vitez = m->Domaci;
        else if (m->GolH > prvni->GolH)
            vitez = m->Hoste;
        // The loser's pass finds the same winner and adds nothing; each team collects its own
        // bonus when it is reset.
        if (vitez == kod)
            B.Bodu = static_cast<int16_t>(B.Bodu + 2);
    }
}

void TVypocetTabulky::ResetTeamStatistics(JedenTym& T, bool Bonus)
{
    // Teams without a statistics block are left alone, which also protects bonusDvojzapasu from a
    // null pointer.
    if (!T.Statistika)
        return;
    ::ResetTeamStatistics(T, skupinoveBody());
    bonusDvojzapasu(T, Bonus);
}

void TVypocetTabulky::ResetAllTeams(TBufTymy& STymy)
{
    // The bonus is requested for each team, yet bonusDvojzapasu grants it only when the season's
    // scheme has BSvyc.
    ZaTymy(STymy, [&](JedenTym& t) {
        if (TymSeStatistikou(t))
            ResetTeamStatistics(t, true);
    });
}

// ---- runs ----------------------------------------------------------------------------------

namespace {

// Must be called after the running counters were advanced and before the broken ones are cleared,
// the order kept by the three RunsAfter methods.
void maxima(StatistikaProstredi& B)
{
    B.MaxSerieVyher = std::max(B.MaxSerieVyher, B.SerieVyher);
    B.MaxSerieBezProhry = std::max(B.MaxSerieBezProhry, B.SerieBezProhry);
    B.MaxSerieRemiz = std::max(B.MaxSerieRemiz, B.SerieRemiz);
    B.MaxSerieBezRemizy = std::max(B.MaxSerieBezRemizy, B.SerieBezRemizy);
    B.MaxSerieBezVyhry = std::max(B.MaxSerieBezVyhry, B.SerieBezVyhry);
    B.MaxSerieProher = std::max(B.MaxSerieProher, B.SerieProher);
}

// Follows matches without a goal conceded and without a goal scored, independent of the result.
// The maximum is taken when a goal ends the run, just before the counter returns to 0.
void golovaSerie(StatistikaProstredi& B, int Dali, int Dostali)
{
    if (Dostali == 0) {
        PrictiSerii(B.SerieNedostali);
    } else {
        B.MaxSerieNedostali = std::max(B.MaxSerieNedostali, B.SerieNedostali);
        B.SerieNedostali = 0;
    }
    if (Dali == 0) {
        PrictiSerii(B.SerieNedali);
    } else {
        B.MaxSerieNedali = std::max(B.MaxSerieNedali, B.SerieNedali);
        B.SerieNedali = 0;
    }
}

}  // namespace

// A win prolongs the runs of wins, of matches without defeat and without a draw, and ends the
// other three. With two wins behind it, a third makes SerieVyher 3 and lifts the maximum to at
// least 3.
void TVypocetTabulky::RunsAfterWin(StatistikaProstredi& B, int Dali, int Dostali)
{
    PrictiSerii(B.SerieVyher);
    PrictiSerii(B.SerieBezProhry);
    PrictiSerii(B.SerieBezRemizy);
    maxima(B);
    B.SerieRemiz = B.SerieBezVyhry = B.SerieProher = 0;
    golovaSerie(B, Dali, Dostali);
}

// A draw prolongs the unbeaten, drawn and winless runs and ends those of wins, defeats and matches
// without a draw. pocitejVysledek also sends extra-time results here, for the winner as well as
// the loser.
void TVypocetTabulky::RunsAfterDraw(StatistikaProstredi& B, int Dali, int Dostali)
{
    PrictiSerii(B.SerieBezProhry);
    PrictiSerii(B.SerieRemiz);
    PrictiSerii(B.SerieBezVyhry);
    maxima(B);
    B.SerieVyher = B.SerieProher = B.SerieBezRemizy = 0;
    golovaSerie(B, Dali, Dostali);
}

// The mirror of a win: the defeat, winless and no-draw runs grow, the others go back to 0 after
// the maxima are stored.
void TVypocetTabulky::RunsAfterLoss(StatistikaProstredi& B, int Dali, int Dostali)
{
    PrictiSerii(B.SerieBezRemizy);
    PrictiSerii(B.SerieBezVyhry);
    PrictiSerii(B.SerieProher);
    maxima(B);
    B.SerieVyher = B.SerieBezProhry = B.SerieRemiz = 0;
    golovaSerie(B, Dali, Dostali);
}

// Derives the percentages from finished counters, so it runs once per block after the walk. The
// two tip percentages fit a byte because they lie between 0 and 100.
void TVypocetTabulky::SpoctiUspesnost(StatistikaProstredi& B)
{
    B.Uspesnost = UspesnostBloku(B, BodySouteze.ZaVyhru, Kontext.UspesnostBody);
    B.UspProgramu = static_cast<uint8_t>(ProcentoUspechu(B.TipyProgramuOK, B.TipyProgramuChyba));
    B.UspUziv = static_cast<uint8_t>(ProcentoUspechu(B.TipyUzivOK, B.TipyUzivChyba));
}

// ---- groups --------------------------------------------------------------------------------

bool TVypocetTabulky::zkusJinouSoutez(int& Kod, int& BodyZCastiSkupiny, bool& Vzaj)
{
    // On failure only Kod gets a value, -1; the other two outputs stay as the caller set them, so
    // callers initialise them first.
    Kod = -1;
    // Index 0 of the group list is not a real group, so only a positive index is looked up.
    if (!Kontext.SkupinaViditelna || Kontext.SkupinaIndex <= 0 || !S.Data)
        return false;
    zdb::Table& t = S.Data->TabSkupiny.use();
    if (!t.findKey({Kontext.HlavniSoutez, Kontext.SkupinaText}))
        return false;
    Kod = t.field(QStringLiteral("Kod")).asInt();
    BodyZCastiSkupiny = t.field(QStringLiteral("BodyZCasti")).asInt();
    Vzaj = t.field(QStringLiteral("Vzaj")).asBool();
    return true;
}

void TVypocetTabulky::nactiSkupinu(int KodSkupiny)
{
    // The member list is kept until a different group code is asked for, which saves reading the
    // table on repeated walks.
    if (skupinaKod_ == KodSkupiny)
        return;
    skupina_.clear();
    skupinaKod_ = KodSkupiny;
    zdb::Table& t = S.Data->TabSkupTymy.use();
    // findNearest stops at the first row not below {KodSkupiny, 0}. If the group has no rows that
    // is another group's row or the end, so the code is tested before anything is read.
    for (t.findNearest({KodSkupiny, 0}); !t.eof() && t.field(QStringLiteral("KodSkupiny")).asInt() == KodSkupiny;
         t.next())
        skupina_.append(t.field(QStringLiteral("KodTymu")).asInt());
}

bool TVypocetTabulky::jeVDruhe(int Tym)
{
    return KodSVK > 0 && skupina_.contains(Tym);
}

// Prepares the group fields used by castPrijata and returns the part filter: -33 lets every part
// through, 0 and above name one part. KodSVK is cleared first so that a group from an earlier walk
// has no effect on this one.
int TVypocetTabulky::pripravSkupinu(int JakaCast)
{
    KodSVK = 0;
    int kodSkupiny = -1, castSkupiny = 0;
    bool vzaj = false;
    const bool maSkupinu = zkusJinouSoutez(kodSkupiny, castSkupiny, vzaj);
    // Only a group that carries over mutual matches sets KodSVK; from then on the members' earlier
    // meetings in part BodyZCasti count too.
    if (JakaCast >= 1 && maSkupinu && vzaj) {
        KodSVK = kodSkupiny;
        BodyZCasti = castSkupiny;
        nactiSkupinu(KodSVK);
    }
    int filtr = Kontext.SkupinaViditelna && Kontext.SkupinaIndex == 0 ? -33 : -2;
    // A group's stored 0 means all parts and 10000 stands for part 0, since 0 itself is taken:
    // stored 3 gives 3, stored 10000 gives 0, stored 0 gives -33.
    if (JakaCast != 0 && !Kontext.JenCast && maSkupinu)
        filtr = castSkupiny == 0 ? -33 : (castSkupiny == 10000 ? 0 : castSkupiny);
    return filtr;
}

// Decides whether a match belongs to the chosen part. -2 and -30 take everything, -3 takes parts
// below 1, and another value takes its own part. With JakaCast 2, BodyZCasti 1 and an active
// group, a part 1 match between two members counts, while one against an outsider does not.
bool TVypocetTabulky::castPrijata(int Cast, int Domaci, int Hoste, int JakaCast, int Filtr)
{
    const bool veSkupine = KodSVK > 0 && jeVDruhe(Domaci) && jeVDruhe(Hoste);
    return JakaCast == -2 || (JakaCast == -3 && Cast < 1) || Cast == JakaCast
        || (KodSVK > 0 && Cast == BodyZCasti && veSkupine)
        || ((Cast == Filtr || Filtr == -33) && (KodSVK == 0 || veSkupine)) || JakaCast == -30;
}

// ---- the walk ------------------------------------------------------------------------------

void TVypocetTabulky::SpoctiCelouSezonu(TBufTymy& STymy, int Soutez, bool Tipovat)
{
    // Part -2 takes all parts without date or round limits, nothing is written, and play-off
    // matches are left out; the result is just the statistics in STymy.
    TPredejGraf graf;
    SpocitejTabulku(-2, STymy, Soutez, false, Tipovat, false, TOmezDatum{}, TOmezKolo{}, graf, false, false, false, 0,
                    0);
}

void TVypocetTabulky::SpocitejTabulku(int JakaCast, TBufTymy& STymy, int Soutez, bool PisDoSouboru, bool Tipovat,
                                      bool PlayOff, const TOmezDatum& ODatum, const TOmezKolo& OKolo,
                                      TPredejGraf& PredejGraf, bool ZapisujPoradi, bool INeodZ, bool Favority,
                                      int FCast, int FCelkem)
{
    // Cleared before the early returns, so after the call true means one thing: a match named a
    // team that the buffer lacks or that has no statistics.
    Preruseno = false;
    if (Soutez < 1 || S.Run.Closing)
        return;
    S.RequireData();
    Beh b;
    if (!NactiSezonu(S, Soutez, b.S))
        return;  // an unknown season computes nothing
    // A table restricted to one group is not the season's table, so its places must not be stored.
    const bool skupinaVybrana = Kontext.SkupinaViditelna && Kontext.SkupinaIndex > 0;
    // 1-3: the chosen group and its part.
    if (ZapisujPoradi && JakaCast > 0 && skupinaVybrana)
        ZapisujPoradi = false;
    const int filtrCasti = pripravSkupinu(JakaCast);
    if (!Kontext.SkupinaViditelna)
        Kontext.MeziSebou = false;
    // -1 means no tip changed yet; analyzuj then records the date of the first match it processes.
    if (PisDoSouboru)
        S.TipsChangedFrom = -1;
    // 4: the class of opponents.
    int od = 0, po = 0;
    // Limits the count to opponents from one class of the ranking, od to po. Ten teams in three
    // classes give places 1-3, 4-6 and 7-10: the bounds are cut down and the last class takes the
    // remainder. Tipping is switched off because strengths from a partial selection would be
    // meaningless.
    if (Favority && !ZapisujPoradi) {
        Tipovat = false;
        const int t = STymy.TymuSOuteze;
        od = FCelkem == 0 ? 1 : static_cast<int>(std::trunc(static_cast<double>(t) / FCelkem * (FCast - 1))) + 1;
        po = FCast == FCelkem ? t : (FCelkem == 0 ? 0 : static_cast<int>(std::trunc(static_cast<double>(t) / FCelkem * FCast)));
    }
    // 5: tip settings and match format.
    NactiNastaveniTipu(S, b.S.Sport, b.S.Tipovani);
    DecodeMatchFormat(S, b.S.JeKval);
    // 6: charts.
    if (PredejGraf.JeGraf) {
        // Counters are indexed by tip source, environment, tip code and right or wrong;
        // zapisBodGrafu fills them during this walk, so they must start at 0.
        std::fill(&GrTipy[0][0][0][0], &GrTipy[0][0][0][0] + sizeof(GrTipy) / sizeof(int), 0);
        static const char* const tituly[3] = {"Celkem", "Doma", "Venku"};
        for (int i = 0; i < std::min(PredejGraf.PocetGrafu, 2); ++i) {
            // The value is a set of bits, one for each environment; 0 would draw nothing and
            // becomes the total alone.
            if (PredejGraf.ProstrediGrafu[i] == 0)
                PredejGraf.ProstrediGrafu[i] = 1;
            TGrafVystup* g = PredejGraf.Grafy[i];
            if (g && g->NovaSerie)
                for (int s = 0; s < 3; ++s)
                    g->NovaSerie(s, QString::fromUtf8(tituly[s]));
        }
    }
    // 7: the season's matches and points scheme; the reset (with the two-legged bonus) uses
    // the scheme of the season computed.
    TBufZapasy& bz = BufferSezony(Soutez);
    const TSezonaTabulky* predchoziSezona = sezonaSnimku_;
    if (ZapisujPoradi) {
        // Points at the local season row, so it is valid only while this walk runs; vratBuffery
        // puts the former value back before the row disappears.
        sezonaSnimku_ = &b.S;
        upravaSezona_ = -1;
    }
    // A nested walk (a head-to-head mini table) gives the outer one its buffers back.
    const bool vnoreny = vnoreni_ > 0;
    TBufZapasy* predchoziZapasy = Zapasy;
    TBufTymy* predchoziTymy = Tymy;
    // Must be called on each way out from here on. The outermost walk deliberately leaves Zapasy
    // and Tymy set, which lets ZapisTip call analyzuj afterwards; only a nested walk returns them
    // to their former values.
    auto vratBuffery = [&] {
        if (ZapisujPoradi)
            sezonaSnimku_ = predchoziSezona;
        if (vnoreny) {
            Zapasy = predchoziZapasy;
            Tymy = predchoziTymy;
        }
        --vnoreni_;
    };
    Zapasy = &bz;
    Tymy = &STymy;
    // The reset below awards two-legged bonuses from Zapasy and BodySouteze, so both are in place
    // before it runs.
    RozbalBody(b.S.Body, b.S.Sport, BodySouteze);
    ResetAllTeams(STymy);
    ProdlouzeniJeRemiza = b.S.ProdlouzeniJeRemiza;
    b.LimitGolu = vyjimky::LimitGolu(b.S.Sport, b.S.Sout);
    b.Soutez = Soutez;
    b.bz = &bz;
    b.tymy = &STymy;
    b.PisDoSouboru = PisDoSouboru;
    b.Tipovat = Tipovat;
    b.ZapisujPoradi = ZapisujPoradi;
    b.graf = PredejGraf.JeGraf ? &PredejGraf : nullptr;
    ++Vypoctu;
    ++vnoreni_;

    // Snapshots, tip results and the season row are written in one transaction, so a failed walk
    // leaves none of them behind.
    const bool zapisuje = ZapisujPoradi || PisDoSouboru;
    std::unique_ptr<zdb::Transaction> tx;
    if (zapisuje)
        tx = std::make_unique<zdb::Transaction>(S.Data->DBZon);

    const int nedavno = dnes() - 7;
    // Turns true at the first accepted match from the last seven days and stays true, as later
    // matches are newer still. Saved tips are recomputed from that point on, or from the start if
    // ZmenaVeSportu is set.
    bool nedavny = b.S.ZmenaVeSportu;
    const bool castFiltr = JakaCast != 0 || !bz.JenVCasti;
    const bool tipujTabulku = !Kontext.NeTipujTabulku;
    bool chyba = false;
    for (JedenZapas* z = bz.PrvniZapas(); z; z = z->DalsiZapVPoradi) {
        if (ODatum.Omez) {
            if (z->Datum < ODatum.OdKdy)
                continue;
            // Matches come in date order, so nothing after this one can fall inside the limit.
            if (z->Datum > ODatum.DoKdy)
                break;
        }
        // 8.1-8.2
        if (b.ZapisujPoradi && b.ceka)
            kontrolaSnimku(b, *z);
        const bool odehrano = z->Vysledek.Odehrano;
        if (z->Cas > 0.00001 && z->Cas < 0.25 && odehrano)
            b.posunDen = false;
        // 8.3 parts
        if (castFiltr && !castPrijata(z->Cast.Cast, z->Domaci, z->Hoste, JakaCast, filtrCasti))
            continue;
        // 8.4-8.5
        if (!INeodZ && !odehrano)
            continue;
        if (z->Cast.PlayOff && !PlayOff)
            continue;
        if (OKolo.Omez && (z->Kolo < OKolo.OdKdy || z->Kolo > OKolo.DoKdy))
            continue;
        // A side with code 0 has no team assigned yet.
        if (z->Domaci == 0 || z->Hoste == 0)
            continue;
        // Play-off matches enter the table only if the season consists of nothing else or the
        // context asks for them. Uncounted ones still go on below, for tip success and forced
        // places.
        const bool pocita = !(z->Cast.PlayOff && !b.S.JenPlayOff && !Kontext.ATabulkaPlayOff);
        // 8.7
        JedenTym* D = STymy.VratInfoOTymuPodleKodu(z->Domaci);
        JedenTym* H = STymy.VratInfoOTymuPodleKodu(z->Hoste);
        if (!D || !H || !D->Statistika || !H->Statistika) {
            chyba = true;
            break;
        }
        // 8.8-8.9
        bool domStrana = true, hosStrana = true;
        if (Favority) {
            // Ranks are taken from the day and round before the match, so its own result cannot
            // decide the class of the opponents.
            const int pd = VratPoradiTymu(S, Soutez, D->Kod, z->Datum - 1, z->Kolo - 1, false);
            const int ph = VratPoradiTymu(S, Soutez, H->Kod, z->Datum - 1, z->Kolo - 1, false);
            // Each side is judged by the other's rank: the home team's numbers count if the away
            // team lies in the class, and vice versa.
            domStrana = ph >= od && ph <= po;
            hosStrana = pd >= od && pd <= po;
        }
        // SpoctiVzajemne clears VSezone for all but the tied teams, which reduces the walk to the
        // matches between them.
        if (!D->VSezone || !H->VSezone)
            continue;
        if (Kontext.MeziSebou && !(D->VeSkupine && H->VeSkupine))
            continue;
        if (Favority && !domStrana && !hosStrana)
            continue;
        // 8.10
        vynutPoradiZPlayOff(*z, *D, *H);
        // 8.11-8.12
        if (z->Datum >= nedavno)
            nedavny = true;
        StatistikaTymu& sd = *D->Statistika;
        StatistikaTymu& sh = *H->Statistika;
        {
            // Tip success, played or not.
            auto tipy = [&](StatistikaProstredi& B) {
                if (z->Tipy.Zondal != 0) {
                    if (z->Tipy.ZondalVyslo)
                        PrictiSerii(B.TipyProgramuOK);
                    else
                        PrictiSerii(B.TipyProgramuChyba);
                }
                if (z->Tipy.Vy != 0) {
                    if (z->Tipy.VyVyslo)
                        PrictiSerii(B.TipyUzivOK);
                    else
                        PrictiSerii(B.TipyUzivChyba);
                }
            };
            // Block 0 holds the total, 1 home and 2 away; a match therefore goes into blocks 0 and
            // 1 of the home team and 0 and 2 of the away team.
            tipy(sd.Bil[0]);
            tipy(sd.Bil[1]);
            tipy(sh.Bil[0]);
            tipy(sh.Bil[2]);
        }
        // 8.13
        Sily silaD{sd.Bil[0].Sila, b.S.Prostredi ? sd.Bil[1].Sila : sd.Bil[0].Sila};
        Sily silaH{sh.Bil[0].Sila, b.S.Prostredi ? sh.Bil[2].Sila : sh.Bil[0].Sila};
        if (odehrano) {
            if (pocita) {
                if (domStrana) {
                    for (int bl : {0, 1}) {
                        // Match counts and goals go in before PodilySily and pocitejVysledek, so
                        // the current match is already included when the shares are chosen.
                        ++sd.Bil[bl].Zapasu;
                        sd.Bil[bl].Dali = static_cast<int16_t>(sd.Bil[bl].Dali + z->GolD);
                        sd.Bil[bl].Dostali = static_cast<int16_t>(sd.Bil[bl].Dostali + z->GolH);
                    }
                }
                if (hosStrana) {
                    for (int bl : {0, 2}) {
                        ++sh.Bil[bl].Zapasu;
                        sh.Bil[bl].Dali = static_cast<int16_t>(sh.Bil[bl].Dali + z->GolH);
                        sh.Bil[bl].Dostali = static_cast<int16_t>(sh.Bil[bl].Dostali + z->GolD);
                    }
                }
            }
            if (Tipovat) {
                // The strengths before the match are kept in the record; analyzuj later reads a
                // team's form from the differences between these stored values.
                z->DCSila = silaD.Celkem;
                z->DDSila = silaD.Prostredi;
                z->HCSila = silaH.Celkem;
                z->HVSila = silaH.Prostredi;
                kopirujDoDvojcete(*z);
            }
        }
        // 8.14
        TPodily podily;
        if (Tipovat) {
            // The forecast precedes the booking of the result and the exchange of strength, so it
            // works with what was known before the match.
            if (PisDoSouboru && nedavny)
                analyzuj(b.S, false, z);
            podily = PodilySily(S.TipSettings, b.S.Prostredi, z->GolD - z->GolH, sd.Bil[0].Zapasu, sh.Bil[0].Zapasu);
        }
        // 8.15
        if (odehrano && pocita) {
            pocitejVysledek(b, *z, *D, *H, domStrana, hosStrana);
            if (Tipovat) {
                // Both sides stake a share and receive the other's stake. Home strength 100 with
                // share 0.25 stakes 75, away strength 60 with share 0.5 stakes 130: home rises by
                // 55 to 155 and away falls to 5. The total of the two stays 160.
                const int saa = PodilZeSily(silaH.Celkem, podily.HosteCelkem);
                const int sha = PodilZeSily(silaD.Celkem, podily.DomaciCelkem);
                int sae = PodilZeSily(silaH.Prostredi, podily.HosteProstredi);
                int she = PodilZeSily(silaD.Prostredi, podily.DomaciProstredi);
                if (!b.S.Prostredi) {
                    sae = saa;
                    she = sha;
                }
                sd.Bil[0].Sila = static_cast<int16_t>(sd.Bil[0].Sila + saa - sha);
                sh.Bil[0].Sila = static_cast<int16_t>(sh.Bil[0].Sila - (saa - sha));
                sd.Bil[1].Sila = static_cast<int16_t>(sd.Bil[1].Sila + sae - she);
                sh.Bil[2].Sila = static_cast<int16_t>(sh.Bil[2].Sila - (sae - she));
                // Copies the total as well as the change, so the home and away blocks cannot drift
                // from it when the season keeps no environments.
                if (!b.S.Prostredi) {
                    sd.Bil[1].Sila = sd.Bil[0].Sila;
                    sh.Bil[2].Sila = sh.Bil[0].Sila;
                }
            }
        }
        // 8.16
        if (odehrano && pocita) {
            // Comes after points and strength are updated, so the chart shows the state after this
            // match.
            if (b.graf && tipujTabulku)
                zapisBodGrafu(b, *z, z->BodD, z->BodH);
            // The table now holds something not yet stored. Matches up to UpravaKdy have their
            // snapshots already and are passed over unless everything is to be recomputed.
            if (b.ZapisujPoradi && (Kontext.ChciSpocitatVsechny || z->Datum > b.S.UpravaKdy) && !b.ceka) {
                b.ceka = true;
                b.Rk = z->Kolo;
                b.Rd = z->Datum;
                b.Rp = z->Vysledek.Odehrano;
            }
        }
    }

    if (chyba) {
        // Nothing of this computation is kept: the transaction rolls back.
        tx.reset();
        vratBuffery();
        Preruseno = true;
        S.Changed.problemFound(QString::fromUtf8(PorusenySouborTymu), 0);
        return;
    }

    // 9: after the walk.
    if (b.ZapisujPoradi) {
        // The last matches have no successor that would trigger kontrolaSnimku, so their snapshot
        // is written here.
        if (b.ceka && tipujTabulku) {
            ZapisTabulkuKola(Soutez, STymy, b.Rk, b.Rp ? b.Rd : b.Rd - 1);
            b.ceka = false;
        }
        // The season row is looked up again because reads made during the walk may have moved the
        // shared table. The stored date tells the next walk which matches are new.
        if (GoToCompetition(S, Soutez)) {
            zdb::Table& s = S.Data->Souteze;
            s.edit();
            s.field(QStringLiteral("UpravaKdy")).setFloat(bz.ZapMaxDatum);
            s.post();
        }
    }
    if (PisDoSouboru)
        ZapisVyslostDoSouteze(Soutez);
    if (b.graf && PredejGraf.TypGrafu == 5) {
        for (int i = 0; i < std::min(PredejGraf.PocetGrafu, 2); ++i) {
            TGrafVystup* g = PredejGraf.Grafy[i];
            if (!g || !g->Sloupec)
                continue;
            for (int env = 0; env < 3; ++env) {
                if (!(PredejGraf.ProstrediGrafu[i] & (1 << env)))
                    continue;
                // For each environment the program's tips come first and the user's second. Each
                // gives a summary column followed by one for each of the five tip codes; 6 right
                // and 4 wrong are labelled 6/10.
                for (int druh = 0; druh < 2; ++druh) {
                    int ok = 0, spatne = 0;
                    for (int t = 1; t <= 5; ++t) {
                        ok += GrTipy[druh][env][t][0];
                        spatne += GrTipy[druh][env][t][1];
                    }
                    g->Sloupec(env, PercentOf(ok, ok + spatne), QStringLiteral("%1/%2").arg(ok).arg(ok + spatne));
                    for (int t = 1; t <= 5; ++t) {
                        const int a = GrTipy[druh][env][t][0], c = a + GrTipy[druh][env][t][1];
                        g->Sloupec(env, PercentOf(a, c), QStringLiteral("%1/%2").arg(a).arg(c));
                    }
                }
            }
        }
    }
    const bool tip0 = b.S.Tip0 || b.S.Prodlouzeni;
    ZaTymy(STymy, [&](JedenTym& t) {
        if (!TymSeStatistikou(t))
            return;
        StatistikaTymu& s = *t.Statistika;
        // Points won minus those due if every home match were won and every away match lost. With
        // 3 for a win, 5 home matches and 20 points the result is 20 - 15 = 5.
        s.Bil[0].BodyPravdy = static_cast<int16_t>(s.Bil[1].Bodu + s.Bil[2].Bodu - BodySouteze.ZaVyhru * s.Bil[1].Zapasu);
        for (StatistikaProstredi& B : s.Bil) {
            SpoctiUspesnost(B);
            // Uses the current runs, not the maxima. Runs of draws or without draws take part only
            // where the season has draw tips or extra time.
            uint8_t n = std::max({B.SerieVyher, B.SerieBezProhry, B.SerieBezVyhry, B.SerieProher});
            if (tip0)
                n = std::max({n, B.SerieRemiz, B.SerieBezRemizy});
            B.NejdelsiSerie = n;
        }
    });
    // Commits as the last writing step, after snapshots, season date and tip results are all done.
    if (tx)
        tx->commit();
    vratBuffery();
}

// Fixes the places decided by a single match. A match in round -5 with OMisto = 3 puts its winner
// third and the loser fourth; a played match in round -1 gives places 1 and 2. SeradTabulku later
// keeps these teams out of the sorting. Both teams must have statistics, which the walk checks
// before the call.
void TVypocetTabulky::vynutPoradiZPlayOff(const JedenZapas& z, JedenTym& D, JedenTym& H)
{
    int misto = 0;
    if (z.Kolo == -5 && z.OMisto > 0)
        misto = z.OMisto;
    else if (z.Kolo == -1 && z.Vysledek.Odehrano)
        misto = 1;
    if (misto == 0)
        return;
    int vitez = 0;  // 1 home, 2 away
    if (z.Vysledek.Vysledek == 1)
        vitez = 1;
    else if (z.Vysledek.Vysledek == 2)
        vitez = 2;
    else if (S.Data) {
        // A drawn final is decided by its shoot-out, else by its extra-time score.
        zdb::Table& r = S.Data->TabRozsir.use();
        // A record with equal scores decides nothing, so the next kind is tried; if neither
        // separates the sides, no place is forced.
        for (const char* druh : {"6", "5"}) {
            if (r.findKey({z.KodZapasu, QString::fromLatin1(druh)})) {
                const int d = r.field(QStringLiteral("Prvni")).asInt(), h = r.field(QStringLiteral("Druha")).asInt();
                if (d != h) {
                    vitez = d > h ? 1 : 2;
                    break;
                }
            }
        }
    }
    if (vitez == 0)
        return;
    (vitez == 1 ? D : H).Statistika->VynutPoradi = misto;
    (vitez == 1 ? H : D).Statistika->VynutPoradi = misto + 1;
}

// Books one played match for both teams: result, runs and points. DomStrana and HosStrana tell
// whether the home and away team's own results count. The points also go back into the match
// record, where charts find them.
void TVypocetTabulky::pocitejVysledek(Beh& b, JedenZapas& z, JedenTym& D, JedenTym& H, bool DomStrana,
                                      bool HosStrana)
{
    StatistikaTymu& sd = *D.Statistika;
    StatistikaTymu& sh = *H.Statistika;
    const int gd = z.GolD, gh = z.GolH;
    // When false, the goal-limit counters and runs are skipped, while results and points are still
    // kept.
    const bool tipuj = !Kontext.NeTipujTabulku;
    auto obaD = [&](auto f) {
        f(sd.Bil[0]);
        f(sd.Bil[1]);
    };
    auto obaH = [&](auto f) {
        f(sh.Bil[0]);
        f(sh.Bil[2]);
    };
    if (tipuj) {
        if (gd == 3 && gh == 2) {
            obaD([](StatistikaProstredi& B) { ++B.Vyher32; });
            obaH([](StatistikaProstredi& B) { ++B.Proher23; });
        } else if (gd == 2 && gh == 3) {
            obaD([](StatistikaProstredi& B) { ++B.Proher23; });
            obaH([](StatistikaProstredi& B) { ++B.Vyher32; });
        }
        // The limit itself belongs to the lower group: with a limit of 2, 1:1 counts as under and
        // 2:1 as over.
        const bool pod = gd + gh <= b.LimitGolu;
        auto limit = [pod](StatistikaProstredi& B) { ++(pod ? B.ZapasuPodLimit : B.ZapasuNadLimit); };
        obaD(limit);
        obaH(limit);
    }
    // A win in normal time is taken from the stored result; otherwise the score decides. 3:2 after
    // extra time is an extra-time home win, 2:2 is a draw. A score with a winner but neither a
    // stored win nor extra time fits no case, and the method ends without results or points.
    const bool et = z.Vysledek.Prodlouzeni || z.Vysledek.NaPenalty;
    const int v = z.Vysledek.Vysledek;
    enum { Nic, VyhraD, VyhraH, Remiza, VyhraDP, VyhraHP } pripad = Nic;
    if (v == 1 && !et)
        pripad = VyhraD;
    else if (v == 2 && !et)
        pripad = VyhraH;
    else if (gd == gh)
        pripad = Remiza;
    else if (gd > gh && et)
        pripad = VyhraDP;
    else if (gd < gh && et)
        pripad = VyhraHP;
    if (pripad == Nic)
        return;

    auto vyhra = [&](StatistikaProstredi& B, int dali, int dostali) {
        ++B.Vyher;
        if (tipuj)
            RunsAfterWin(B, dali, dostali);
    };
    auto prohra = [&](StatistikaProstredi& B, int dali, int dostali) {
        ++B.Proher;
        if (tipuj)
            RunsAfterLoss(B, dali, dostali);
    };
    auto remiza = [&](StatistikaProstredi& B, int dali, int dostali) {
        ++B.Remiz;
        if (tipuj)
            RunsAfterDraw(B, dali, dostali);
    };
    // Where extra time counts as a draw, the win goes among the draws but is also noted in
    // VyherPJakoRemiz, so SeradTabulku can still count it when wins break a tie. The runs treat it
    // as a draw in both modes.
    auto vyhraP = [&](StatistikaProstredi& B, int dali, int dostali) {
        if (ProdlouzeniJeRemiza) {
            ++B.Remiz;
            ++B.VyherPJakoRemiz;
        } else {
            ++B.VyherP;
        }
        if (tipuj)
            RunsAfterDraw(B, dali, dostali);
    };
    auto prohraP = [&](StatistikaProstredi& B, int dali, int dostali) {
        if (ProdlouzeniJeRemiza) {
            ++B.Remiz;
            ++B.ProherPJakoRemiz;
        } else {
            ++B.ProherP;
        }
        if (tipuj)
            RunsAfterDraw(B, dali, dostali);
    };
    using Akce = std::function<void(StatistikaProstredi&, int, int)>;
    Akce domaci, hoste;
    switch (pripad) {
    // The codes run from best to worst: 0 win, 1 extra-time win, 2 draw, 3 extra-time defeat, 4
    // defeat.
    case VyhraD: domaci = vyhra; hoste = prohra; VyslD = 0; VyslH = 4; break;
    case VyhraH: domaci = prohra; hoste = vyhra; VyslD = 4; VyslH = 0; break;
    case Remiza: domaci = remiza; hoste = remiza; VyslD = 2; VyslH = 2; break;
    case VyhraDP: domaci = vyhraP; hoste = prohraP; VyslD = 1; VyslH = 3; break;
    case VyhraHP: domaci = prohraP; hoste = vyhraP; VyslD = 3; VyslH = 1; break;
    default: return;
    }
    if (DomStrana)
        obaD([&](StatistikaProstredi& B) { domaci(B, gd, gh); });
    if (HosStrana)
        obaH([&](StatistikaProstredi& B) { hoste(B, gh, gd); });
    // The points are added to the total and to the home or away block in separate calls, and the
    // match keeps the value of the first. A side left out of the count stores 0.
    int bodyD = 0, bodyH = 0;
    if (DomStrana) {
        bodyD = PrictiBodyDomacim(sd.Bil[0].Bodu, z.Vysledek, BodySouteze, gd, gh);
        PrictiBodyDomacim(sd.Bil[1].Bodu, z.Vysledek, BodySouteze, gd, gh);
    }
    if (HosStrana) {
        bodyH = PrictiBodyHostum(sh.Bil[0].Bodu, z.Vysledek, BodySouteze, gd, gh);
        PrictiBodyHostum(sh.Bil[2].Bodu, z.Vysledek, BodySouteze, gd, gh);
    }
    z.BodD = static_cast<uint8_t>(bodyD);
    z.BodH = static_cast<uint8_t>(bodyH);
    // BodD and BodH have just changed, so the twin must get them too.
    kopirujDoDvojcete(z);
}

// Adds this match to the charts of the teams being drawn. Type 5 only collects tip counters, which
// SpocitejTabulku turns into columns after the walk; the other types send a point at once.
void TVypocetTabulky::zapisBodGrafu(Beh& b, const JedenZapas& z, int BodyD, int BodyH)
{
    TPredejGraf& g = *b.graf;
    const bool vysledky = z.Vysledek.Odehrano && IsBeforeAsOfDate(S, z.Datum);
    for (int i = 0; i < std::min(g.PocetGrafu, 2); ++i) {
        const int tym = g.TymDoGrafu[i];
        if (tym != z.Domaci && tym != z.Hoste)
            continue;
        const bool doma = tym == z.Domaci;
        const int env = doma ? 1 : 2;
        JedenTym* t = b.tymy->VratInfoOTymuPodleKodu(tym);
        if (!t || !t->Statistika)
            continue;
        StatistikaTymu& s = *t->Statistika;
        if (g.TypGrafu == 5) {
            if (!vysledky)
                continue;
            // A tip is counted in the total and in the team's environment. Codes outside 1 to 5
            // are passed over, which keeps the index within the table.
            for (int e : {0, env}) {
                if (z.Tipy.Zondal >= 1 && z.Tipy.Zondal <= 5)
                    ++GrTipy[0][e][z.Tipy.Zondal][z.Tipy.ZondalVyslo ? 0 : 1];
                if (z.Tipy.Vy >= 1 && z.Tipy.Vy <= 5)
                    ++GrTipy[1][e][z.Tipy.Vy][z.Tipy.VyVyslo ? 0 : 1];
            }
            continue;
        }
        TGrafVystup* out = g.Grafy[i];
        if (!out || !out->Bod)
            continue;
        int poradiD = 0, poradiH = 0;
        QString popis = b.tymy->VratJmenoTymu(z.Domaci)
            + VratporadiTymuS(S, b.Soutez, z.Domaci, z.Datum, z.Kolo, poradiD) + QStringLiteral(" -")
            + b.tymy->VratJmenoTymu(z.Hoste) + VratporadiTymuS(S, b.Soutez, z.Hoste, z.Datum, z.Kolo, poradiH)
            + QStringLiteral(" %1:%2").arg(z.GolD).arg(z.GolH);
        if (z.Vysledek.NaPenalty)
            popis += QStringLiteral("NP");
        else if (z.Vysledek.Prodlouzeni)
            popis += QStringLiteral("P");
        const int ziskano = doma ? BodyD : BodyH;
        const int dali = doma ? z.GolD : z.GolH;
        // Types 0 and 1 show the running strength and points, type 2 the points from this match,
        // and type 6 whether the team scored. For type 2 a line of the other environment gets 0.
        auto hodnota = [&](int blok, bool tenZapas) -> double {
            switch (g.TypGrafu) {
            case 0: return s.Bil[blok].Sila;
            case 1: return s.Bil[blok].Bodu;
            case 2: return tenZapas ? ziskano : 0;
            case 6: return dali > 0 ? 1 : 0;
            default: return 0;
            }
        };
        const int bity = g.ProstrediGrafu[i];
        for (int blok = 0; blok < 3; ++blok) {
            if (!(bity & (1 << blok)))
                continue;
            const bool tenZapas = blok == 0 || blok == env;
            // With several lines in one chart, each gets a point for every match, so the lines
            // stay equally long; the one not concerned repeats its value. A chart of one
            // environment alone takes only its own matches: bits 100 skip a home match, bits 110
            // do not.
            if (!tenZapas && bity == (1 << blok))
                continue;
            out->Bod(blok, hodnota(blok, tenZapas), popis);
        }
    }
}

// ---- snapshots during the walk --------------------------------------------------------------

void TVypocetTabulky::kontrolaSnimku(Beh& b, const JedenZapas& z)
{
    bool zapsat = false;
    if ((b.Rk == -1 || b.Rk == z.Kolo) && (b.Rd == -1 || b.Rd == z.Datum)) {
        zapsat = false;
    } else if (b.prvni && z.Datum > b.S.UpravaKdy) {
        b.prvni = false;
        zapsat = true;
    } else if (!Kontext.ChciSpocitatVsechny && !(z.Datum > b.S.UpravaKdy)) {
        // After that, a round is finished only if both round and date differ. From round 5 on day
        // 100, round 5 on day 101 or round 6 on day 100 waits, while round 6 on day 102 writes. In
        // round 0 the date alone decides.
        zapsat = false;
    } else if ((b.Rk != 0 && b.Rk == z.Kolo) || b.Rd == z.Datum) {
        zapsat = false;
    } else {
        zapsat = true;
    }
    if (zapsat) {
        // An unplayed reference match dates the table to the day before it, unless posunDen was
        // cleared.
        ZapisTabulkuKola(b.Soutez, *b.tymy, b.Rk, b.Rp || !b.posunDen ? b.Rd : b.Rd - 1);
        b.ceka = false;
    }
    b.Rk = z.Kolo;
    b.Rd = z.Datum;
    b.Rp = z.Vysledek.Odehrano;
}

// ---- ranking ---------------------------------------------------------------------------------

namespace {

// The value of the sorted column for one team, either a number or a text, with its direction.
// Larger numbers come first unless the column says otherwise.
struct KlicSloupce {
    long long Hodnota = 0;
    QString Text;
    bool Textovy = false;
    bool Sestupne = true;
};

}  // namespace

// Sorts the teams by one column and up to four tie-breakers into PomGrid. With FullRanking it also
// computes head-to-head values and writes places; without it the order in PomGrid is the whole
// result. WindowView sorts by the column and environment chosen on screen instead of total points.
void TVypocetTabulky::SeradTabulku(TBufTymy& STymy, const TCoRozhoduje& Co, bool FullRanking, bool WindowView)
{
    // Kept for SpoctiVzajemne, which sorts its small tables by the same criteria.
    CoRozh = Co;
    TCoRozhoduje co = Co;
    // Without any criterion, goal difference breaks ties. The list is indexed from 1.
    if (co.Pocet == 0) {
        co.Pocet = 1;
        co.Co[1] = 2;
        co.VzajemneVenku = false;
    }
    co.Pocet = std::min(co.Pocet, 4);
    const TKontextTabulky& k = Kontext;
    const bool skupinaVybrana = k.SkupinaViditelna && k.SkupinaIndex > 0;
    const bool hlavniStranka = k.Stranka == 0 || k.Stranka == 8 || k.StrankaText == QStringLiteral("Poslední");
    // Places forced by the play-off apply only to the complete table sorted by total points; any
    // other column or a group shows the plain order.
    const bool vynucena = k.Setrizeno == QStringLiteral("Body") && hlavniStranka && k.Prostredi == 0 && !skupinaVybrana;
    const bool hodnoceniStranka = k.Stranka == 9 && k.StrankaText != QStringLiteral("Poslední");
    int kodSkupiny = -1, castSkupiny = 0;
    bool vzaj = false;
    if (skupinaVybrana)
        zkusJinouSoutez(kodSkupiny, castSkupiny, vzaj);
    const bool jenSkupina = skupinaVybrana && WindowView && kodSkupiny > 0;

    if (FullRanking && !hodnoceniStranka) {
        bool vzajemne = false;
        for (int i = 1; i <= co.Pocet; ++i)
            vzajemne = vzajemne || co.Co[i] == 1;
        if (vzajemne) {
            if (kodSkupiny > 0)
                STymy.OznacTymySkup(kodSkupiny, STymy.NactenyTymyZeSouteze);
            // This sorts again through SeradTabulku, but without FullRanking, so the recursion
            // ends there.
            SpoctiVzajemne(STymy, STymy.NactenyTymyZLigy, STymy.NactenyTymyZeSouteze);
        }
    }
    const int env = WindowView ? std::clamp(k.Prostredi, 0, 2) : 0;
    const bool castStranka = WindowView && k.Stranka >= 4 && k.Stranka <= 6;
    const bool sport301 = co.VzajemneVenku && !FullRanking && CompetitionSport(S, k.HlavniSoutez) == 301;

    // The primary key of a team.
    QString zahlavi = WindowView ? k.Setrizeno : QStringLiteral("Body");
    // Maps the column header to a key. The choice depends on the header and context, not on the
    // team, so all rows agree on text or number and on direction.
    auto primarni = [&](const JedenTym& t) {
        KlicSloupce r;
        const StatistikaTymu& s = *t.Statistika;
        const StatistikaProstredi& B = s.Bil[env];
        const bool prodl = k.ZobrazitProdlouzeni;
        auto serie = [&](uint8_t cur, uint8_t max) { return k.MaxSerie ? max : cur; };
        if (!WindowView) {
            r.Hodnota = s.Bil[0].Bodu;
            return r;
        }
        const QString& h = zahlavi;
        if (h == QStringLiteral("Tým")) {
            r.Textovy = true;
            r.Text = t.Nazev;
            r.Sestupne = false;
        } else if (h == QStringLiteral("Body")) {
            r.Hodnota = castStranka ? B.CastBodu : B.Bodu;
        } else if (h == QStringLiteral("+")) {
            // When extra-time results have no column of their own, they are added to the wins, and
            // in the same way to the defeats below.
            r.Hodnota = castStranka ? B.CastVyher : B.Vyher + (prodl ? 0 : B.VyherP);
        } else if (h == QStringLiteral("-")) {
            r.Hodnota = castStranka ? B.CastProher : B.Proher + (prodl ? 0 : B.ProherP);
        } else if (h == QStringLiteral("=")) {
            r.Hodnota = castStranka ? B.CastRemiz : B.Remiz;
        } else if (h == QStringLiteral("#")) {
            // Negated so that the descending sort puts place 1 first: -1 is greater than -2.
            r.Hodnota = -s.Bil[0].PomPoradi;
        } else if (h.size() == 2 && QStringLiteral("CDV").contains(h[0]) && QStringLiteral("+-=").contains(h[1])) {
            // The position of the letter in CDV is the block number: C is 0 for the total, D is 1
            // for home, V is 2 for away. D- therefore sorts by home defeats.
            const StatistikaProstredi& X = s.Bil[QStringLiteral("CDV").indexOf(h[0])];
            r.Hodnota = h[1] == QLatin1Char('+') ? X.Vyher : h[1] == QLatin1Char('-') ? X.Proher : X.Remiz;
        } else if (h == QStringLiteral("Záp")) {
            r.Hodnota = castStranka ? B.CastVyher + B.CastRemiz + B.CastProher : B.Zapasu;
        } else if (h == QStringLiteral("Dali")) {
            r.Hodnota = castStranka ? B.CastDali : B.Dali;
        } else if (h == QStringLiteral("Dost")) {
            r.Hodnota = castStranka ? B.CastDostali : B.Dostali;
            r.Sestupne = false;
        } else if (h == QStringLiteral("+P")) {
            r.Hodnota = B.VyherP;
        } else if (h == QStringLiteral("-P")) {
            r.Hodnota = B.ProherP;
        } else if (h == QStringLiteral("Úsp.")) {
            r.Hodnota = castStranka ? B.CastUspesnost : B.Uspesnost;
        } else if (h == QStringLiteral("Ne +")) {
            r.Hodnota = serie(B.SerieBezVyhry, B.MaxSerieBezVyhry);
        } else if (h == QStringLiteral("Ne =")) {
            r.Hodnota = serie(B.SerieBezRemizy, B.MaxSerieBezRemizy);
        } else if (h == QStringLiteral("Ne -")) {
            r.Hodnota = serie(B.SerieBezProhry, B.MaxSerieBezProhry);
        } else if (h == QStringLiteral("++")) {
            r.Hodnota = serie(B.SerieVyher, B.MaxSerieVyher);
        } else if (h == QStringLiteral("==")) {
            r.Hodnota = serie(B.SerieRemiz, B.MaxSerieRemiz);
        } else if (h == QStringLiteral("--")) {
            r.Hodnota = serie(B.SerieProher, B.MaxSerieProher);
        } else if (h == QStringLiteral("Nedost")) {
            r.Hodnota = serie(B.SerieNedostali, B.MaxSerieNedostali);
        } else if (h == QStringLiteral("Nedal")) {
            r.Hodnota = serie(B.SerieNedali, B.MaxSerieNedali);
        } else if (h == QStringLiteral("Prav")) {
            r.Hodnota = B.BodyPravdy;
        } else if (h == QStringLiteral("Síla")) {
            r.Hodnota = B.Sila;
        } else if (h == QStringLiteral("Vy")) {
            r.Hodnota = B.UspUziv;
        } else if (h == QStringLiteral("Poč")) {
            r.Hodnota = B.UspProgramu;
        } else if (h == QStringLiteral("x") || h == QStringLiteral("série")) {
            r.Hodnota = B.NejdelsiSerie;
        } else if (h == QStringLiteral("Diváků") || h == QStringLiteral("Div./z.")) {
            // Page 3 sorts by the average per match, cut to a whole number; a team without matches
            // gets 0 there.
            r.Hodnota = k.Stranka == 3 ? (B.Zapasu ? B.Divaku / B.Zapasu : 0) : B.Divaku;
        } else {
            r.Hodnota = B.Bodu;  // a header without its own key sorts by points
        }
        return r;
    };

    // Rows of the teams (forced places kept out).
    std::vector<bool> obsazeno(static_cast<size_t>(STymy.TymuSOuteze) + 2, false);
    PomGrid.clear();
    bool textovy = false, sestupne = true;
    ZaTymy(STymy, [&](JedenTym& t) {
        if (!TymSeStatistikou(t) || (jenSkupina && !t.VeSkupine))
            return;
        StatistikaTymu& s = *t.Statistika;
        // These teams take their place at once and stay out of the grid; the place is marked so
        // that the numbering below passes over it.
        if (vynucena && s.VynutPoradi > 0) {
            s.Bil[env].Poradi = static_cast<int16_t>(s.VynutPoradi);
            if (s.VynutPoradi < static_cast<int>(obsazeno.size()))
                obsazeno[s.VynutPoradi] = true;
            return;
        }
        PomRadek r;
        r.Kod = t.Kod;
        const KlicSloupce p = primarni(t);
        textovy = p.Textovy;
        sestupne = p.Sestupne;
        r.Text = p.Text;
        r.Klice.push_back(p.Hodnota);
        const StatistikaProstredi& B = s.Bil[env];
        for (int i = 1; i <= co.Pocet; ++i) {
            long long v = 0;
            switch (co.Co[i]) {
            // Head-to-head values exist only in a full ranking. Inside a small table the criterion
            // gives 0, which leaves the decision to the next ones.
            case 1: v = FullRanking ? t.PomVzajemne : 0; break;
            case 2:
                v = B.Dali - B.Dostali;
                if (co.VzajemneVenku && !FullRanking) {
                    // Makes room for away goals below the goal difference: difference 5 with 12
                    // away goals gives 512, so away goals up to 99 cannot outweigh one goal of
                    // difference. They are added for sport 301 only.
                    v *= 100;
                    if (sport301)
                        v += s.Bil[2].Dali;
                }
                break;
            case 3: v = B.Dali; break;
            case 4: v = B.Vyher + B.VyherP + B.VyherPJakoRemiz; break;
            default: break;
            }
            r.Klice.push_back(v);
        }
        PomGrid.push_back(std::move(r));
    });
    SeradRadky(PomGrid, textovy, sestupne);
    if (!FullRanking)
        return;
    int misto = 1;
    for (const PomRadek& r : PomGrid) {
        // Free places are handed out in sorted order. If the play-off forced places 1 and 2, the
        // first sorted team becomes third.
        while (misto < static_cast<int>(obsazeno.size()) && obsazeno[misto])
            ++misto;
        if (misto > STymy.TymuSOuteze)
            break;
        if (JedenTym* t = STymy.VratInfoOTymuPodleKodu(r.Kod))
            t->Statistika->Bil[env].Poradi = static_cast<int16_t>(misto);
        ++misto;
    }
}

// Finds groups of teams level on total points and computes a small table from the matches within
// each group. Its order becomes PomVzajemne, larger being better. The statistics in STymy are only
// read, as the small table works on a second team buffer loaded here.
void TVypocetTabulky::SpoctiVzajemne(TBufTymy& STymy, int Liga, int Soutez)
{
    if (Liga == -1 || Soutez == -1)
        return;
    TBufTymy druhy{S};
    druhy.NactiTymy(Soutez);
    int kodSkupiny = -1, castSkupiny = 0;
    bool vzaj = false;
    const bool skupina = zkusJinouSoutez(kodSkupiny, castSkupiny, vzaj);
    if (skupina) {
        STymy.OznacTymySkup(kodSkupiny, Soutez);
        druhy.OznacTymySkup(kodSkupiny, Soutez);
    }
    ZaTymy(STymy, [](JedenTym& t) {
        t.UzVzajemne = false;
        t.PomVzajemne = 0;
    });
    const int jakaCast = Kontext.SkupinaViditelna && Kontext.SkupinaIndex > 0 && Kontext.SkupinPolozek >= 2
        ? Kontext.SkupinaCast
        : -2;
    // Switched off while the nested walks run and restored at the end.
    const bool odds = S.OddsIntoMatchBuffer;
    S.OddsIntoMatchBuffer = false;
    // The nested sorting overwrites PomGrid, so the outer rows are put back before returning.
    const std::vector<PomRadek> vnejsi = PomGrid;
    for (;;) {
        JedenTym* T = nullptr;
        ZaTymy(STymy, [&](JedenTym& t) {
            if (!T && t.Statistika && !t.UzVzajemne)
                T = &t;
        });
        if (!T)
            break;
        // Marked before the group is collected, so each pass settles at least one team and the
        // loop must end.
        T->UzVzajemne = true;
        ZaTymy(druhy, [](JedenTym& t) { t.VSezone = false; });
        const int body = T->Statistika->Bil[0].Bodu;
        int pocet = 0;
        ZaTymy(STymy, [&](JedenTym& t) {
            if (!t.Statistika || t.Statistika->Bil[0].Bodu != body)
                return;
            // Teams settled in an earlier pass are left out; T itself is marked already but has to
            // stay in.
            if (&t != T && t.UzVzajemne)
                return;
            if (skupina && !(t.VeSkupine && T->VeSkupine))
                return;
            if (JedenTym* d = druhy.VratInfoOTymuPodleKodu(t.Kod)) {
                d->VSezone = true;
                t.UzVzajemne = true;
                ++pocet;
            }
        });
        // A team alone on its points needs no comparison and keeps the value 0.
        if (pocet < 2)
            continue;
        TPredejGraf graf;
        // Only teams with VSezone set take part. Tipping and writing are off, so the strengths
        // stored in the matches stay untouched, and the date and round limits are those of the
        // outer table.
        SpocitejTabulku(jakaCast, druhy, Soutez, false, false, false, Kontext.ODatum, Kontext.OKolo, graf, false, false,
                        false, 0, 0);
        SeradTabulku(druhy, CoRozh, false, true);
        // Three teams separated by the small table get 3, 2 and 1; two that stay level share a
        // value, and the next criterion of the outer sort decides between them.
        const std::vector<int> hodnoty = HodnotyVzajemnych(PomGrid);
        for (size_t j = 0; j < PomGrid.size(); ++j)
            if (JedenTym* t = STymy.VratInfoOTymuPodleKodu(PomGrid[j].Kod))
                t->PomVzajemne = hodnoty[j];
    }
    S.OddsIntoMatchBuffer = odds;
    PomGrid = vnejsi;
}

// ---- prediction ------------------------------------------------------------------------------

void TVypocetTabulky::PorovnejVzajemne(int Domaci, int Hoste, StatistikaTymu& V, int Datum)
{
    for (StatistikaProstredi& B : V.Bil)
        B.VzajemneD = B.VzajemneH = 0;
    if (!Zapasy)
        return;
    for (JedenZapas* z = Zapasy->VratPrvniZTym(Domaci); z && z->Datum < Datum; z = z->DalsiTym) {
        if (z->Domaci == Domaci && z->Hoste == Hoste) {
            V.Bil[1].VzajemneD *= 0.9;
            V.Bil[1].VzajemneH *= 0.9;
            V.Bil[0].VzajemneD *= 0.9;
            V.Bil[0].VzajemneH *= 0.9;
            const JakSeHraje v = TBufZapasy::VysledekZapasu(z);
            if (v == VYHRA) {
                V.Bil[1].VzajemneD += 1;
                V.Bil[0].VzajemneD += 1;
            } else if (v == PROHRA) {
                V.Bil[2].VzajemneH += 1;
                V.Bil[0].VzajemneH += 1;
            }
        } else if (z->Domaci == Hoste && z->Hoste == Domaci) {
            V.Bil[2].VzajemneD *= 0.9;
            V.Bil[2].VzajemneH *= 0.9;
            V.Bil[0].VzajemneD *= 0.9;
            V.Bil[0].VzajemneH *= 0.9;
            const JakSeHraje v = TBufZapasy::VysledekZapasu(z);
            if (v == VYHRA) {
                V.Bil[2].VzajemneD += 1;
                V.Bil[0].VzajemneD += 1;
            } else if (v == PROHRA) {
                V.Bil[1].VzajemneH += 1;
                V.Bil[0].VzajemneH += 1;
            }
        }
    }
}

// Loads the season row and then forecasts one match. Zapasy and Tymy must be left over from a walk
// of the same season, as the strengths are read from them.
void TVypocetTabulky::AnalyzujZapas(int Soutez, bool JenJedenZapas, JedenZapas* TedZapas)
{
    TSezonaTabulky s;
    if (!TedZapas || !NactiSezonu(S, Soutez, s))
        return;
    analyzuj(s, JenJedenZapas, TedZapas);
}

// For callers that already hold the season row and need not read it again for each match.
void TVypocetTabulky::AnalyzujZapas(const TSezonaTabulky& Sez, bool JenJedenZapas, JedenZapas* TedZapas)
{
    if (TedZapas)
        analyzuj(Sez, JenJedenZapas, TedZapas);
}

namespace {

// Form and strength of one side before a match (6.103 step 4).
struct Forma {
    // Strengths stay in long double until the two sides are subtracted and weighted, so the final
    // cut to a whole number happens once.
    long double SilaCelkem = 0, SilaProstredi = 0;
    long long FormaCelkem = 0, FormaProstredi = 0;
    // Played matches that were looked at, compared with KolBezRozdilu to tell whether the forecast
    // is reliable.
    int Pocet = 0;
};

}  // namespace

// Forecasts match M from the strength and form of both teams and their earlier meetings, then lets
// RozhodniTip choose the tip. Everything is stored in the match and its twin. It also reloads the
// tip settings and match format, so it does not depend on which season was prepared last.
void TVypocetTabulky::analyzuj(const TSezonaTabulky& Sez, bool JenJedenZapas, JedenZapas* M)
{
    if (!M || !Zapasy)
        return;
    NactiNastaveniTipu(S, Sez.Sport, Sez.Tipovani);
    DecodeMatchFormat(S, Sez.JeKval);
    const TNastaveniTipu& N = S.TipSettings;
    M->Zmenen = true;
    // Keeps the first date only; in a walk, which goes by date, that is the earliest changed
    // match.
    if (S.TipsChangedFrom == -1)
        S.TipsChangedFrom = M->Datum;
    const bool et = M->Vysledek.Prodlouzeni || M->Vysledek.NaPenalty;
    const bool tenis = IsTennisSport(S, Sez.Sport);
    // Tennis has no home ground, so the environment is ignored even if the season has it switched
    // on.
    const bool prostredi = Sez.Prostredi && !tenis;
    StatistikaTymu vz;
    PorovnejVzajemne(M->Domaci, M->Hoste, vz, M->Datum);
    JedenTym* D = Tymy ? Tymy->VratInfoOTymuPodleKodu(M->Domaci) : nullptr;
    JedenTym* H = Tymy ? Tymy->VratInfoOTymuPodleKodu(M->Hoste) : nullptr;
    // Without statistics for both teams there is no strength to compare, and the forecast is set
    // to zero so that no old value remains.
    if (!D || !H || !D->Statistika || !H->Statistika) {
        M->Prognoza = M->PrognC = M->PrognDV = 0;
        kopirujDoDvojcete(*M);
        return;
    }
    if (!prostredi) {
        vz.Bil[1].VzajemneD = vz.Bil[0].VzajemneD;
        vz.Bil[2].VzajemneH = vz.Bil[0].VzajemneH;
    }
    const bool odehrany = M->Vysledek.Odehrano;
    auto forma = [&](const JedenTym& T, bool doma) {
        Forma f;
        const StatistikaTymu& st = *T.Statistika;
        const int blok = doma ? 1 : 2;
        JedenZapas* x = nullptr;
        JedenZapas* posledni = nullptr;
        // Finds the team's first match on or after the day of M, and remembers the last one before
        // it for the case that there is none.
        for (JedenZapas* z = Zapasy->VratPrvniZTym(T.Kod); z; z = z->DalsiTym) {
            if (!hrajeV(*z, T.Kod))
                continue;
            if (z->Datum >= M->Datum) {
                x = z;
                break;
            }
            posledni = z;
        }
        int startC = st.Bil[0].Sila, startP = 0;
        // For a match not yet played, the current strength is the starting one and is stored in M.
        // For a played one the strengths recorded before it are used, since the team's current
        // numbers may already include later matches.
        if (x && !odehrany) {
            startP = st.Bil[blok].Sila;
            if (doma) {
                M->DCSila = startC;
                M->DDSila = startP;
            } else {
                M->HCSila = startC;
                M->HVSila = startP;
            }
        } else if (x) {
            const bool domaVX = x->Domaci == T.Kod;
            startC = domaVX ? x->DCSila : x->HCSila;
            startP = domaVX ? x->DDSila : x->HVSila;
        }
        JedenZapas* p = x ? x->PredTym : posledni;
        long double refC = startC, refP = startP, F = 0, G = 0;
        int i = 1, k = 1;
        // Goes back through played matches. i counts all of them and k those on this side's own
        // kind of ground; the search ends when both reach 5. While k lags behind, i may run past
        // 5, and the tests against 6 keep the index within the five weights.
        for (; p && (i < 5 || k < 5); p = p->PredTym) {
            if (!hrajeV(*p, T.Kod) || !p->Vysledek.Odehrano)
                continue;
            ++f.Pocet;
            const bool vSvem = doma ? p->Domaci == T.Kod : p->Hoste == T.Kod;
            const int pC = p->Domaci == T.Kod ? p->DCSila : p->HCSila;
            const int pP = p->Domaci == T.Kod ? p->DDSila : p->HVSila;
            if (vSvem) {
                // The difference of two stored strengths is what the team gained in between.
                // Starting at 120, with 100 and 110 before the two previous own-ground matches and
                // weights 5 and 4, F = 20 * 5 + (-10) * 4 = 60, so the newer gain weighs more than
                // the older loss.
                if (i < 6)
                    F += (refC - pC) * N.HodZapasu[i - 1];
                if (k < 6)
                    G += (refP - pP) * N.HodZapasu[k - 1];
                if (!prostredi)
                    G = F;
                refC = pC;
                refP = pP;
                ++i;
                ++k;
            } else {
                if (i < 6)
                    F += (refC - pC) * N.HodZapasu[i - 1];
                ++i;
            }
        }
        const double bilC = doma ? vz.Bil[0].VzajemneD : vz.Bil[0].VzajemneH;
        const double bilP = doma ? vz.Bil[1].VzajemneD : vz.Bil[2].VzajemneH;
        const int sv = SoucetVah(N, i - 1);
        // No weights means no usable earlier matches; the strength is taken as it stands and the
        // form stays 0.
        if (sv == 0) {
            f.SilaCelkem = startC;
            f.SilaProstredi = startP;
        } else {
            // Starting strength plus weighted form plus a bonus for earlier meetings. The form is
            // also kept alone, because RozhodniTip checks it separately against MezKorekce.
            f.SilaCelkem = std::trunc(F / sv + startC + static_cast<long double>(N.KoefBilance) * bilC);
            f.FormaCelkem = static_cast<long long>(std::trunc(F / sv));
            const int svP = SoucetVah(N, k - 1);
            if (svP == 0) {
                f.SilaProstredi = startP;
            } else {
                f.SilaProstredi = std::trunc(G / svP + startP + static_cast<long double>(N.KoefBilance) * bilP);
                f.FormaProstredi = static_cast<long long>(std::trunc(G / svP));
            }
        }
        if (!prostredi) {
            f.SilaProstredi = f.SilaCelkem;
            f.FormaProstredi = f.FormaCelkem;
        }
        return f;
    };
    const Forma fd = forma(*D, true);
    const Forma fh = forma(*H, false);
    // With environments the total and the home/away difference are mixed by their shares:
    // differences 30 and 50 at 0.5 each give m = 40. A positive m favours the home team.
    long long m;
    if (!prostredi)
        m = static_cast<long long>(std::trunc(fd.SilaCelkem - fh.SilaCelkem));
    else
        m = static_cast<long long>(std::trunc((fd.SilaCelkem - fh.SilaCelkem) * static_cast<long double>(N.ProcentoCelkem)
                                              + (fd.SilaProstredi - fh.SilaProstredi)
                                                  * static_cast<long double>(N.ProcentoDomacich)));
    M->Prognoza = static_cast<int>(m);
    M->PrognC = static_cast<int>(fd.SilaCelkem - fh.SilaCelkem);
    M->PrognDV = static_cast<int>(fd.SilaProstredi - fh.SilaProstredi);
    // Both teams need enough played matches. Failing that, a NulovaPuvSila starting with S, in
    // either case, or tennis makes the forecast count as reliable anyway.
    bool jiste = fd.Pocet >= N.KolBezRozdilu && fh.Pocet >= N.KolBezRozdilu;
    if (!jiste)
        jiste = Sez.NulovaPuvSila.startsWith(QLatin1Char('S'), Qt::CaseInsensitive) || tenis;
    M->Tipy.ZondalVyslo = false;
    if (!JenJedenZapas)
        M->Tipy.Zondal = 0;
    TVstupTipu v;
    v.m = static_cast<int>(m);
    v.Jiste = jiste;
    // Form is passed as home minus away, so its sign can be compared with that of m.
    v.FormaCelkem = static_cast<int>(fd.FormaCelkem - fh.FormaCelkem);
    v.FormaProstredi = static_cast<int>(fd.FormaProstredi - fh.FormaProstredi);
    v.Prostredi = prostredi;
    v.DvojTipy = Sez.DvojTipy;
    v.JenDvojTipy = Sez.JenDvojTipy;
    v.SezonaTip0 = Sez.Tip0;
    v.Prodlouzeni = Sez.Prodlouzeni;
    v.NastaveniTip0 = Kontext.Tip0;
    v.Sport = Sez.Sport;
    M->Tipy.Zondal = static_cast<uint8_t>(RozhodniTip(v, N));
    // Success is judged for played matches only; for the others it stays false as set above.
    if (odehrany && M->Tipy.Zondal != 0)
        M->Tipy.ZondalVyslo = TipVyslo(M->Tipy.Zondal, M->GolD, M->GolH, et);
    M->Prognoza = static_cast<int>(m);
    kopirujDoDvojcete(*M);
}

// Returns the program's tip for one match, or 0 if there is none or the data cannot be read.
// Strengths come from a walk over the whole season, which is reused for further calls of the same
// season and day while the match table has not changed.
int TVypocetTabulky::ZapisTip(int Soutez, int KodZapasu, double Datum, bool& Vyslo)
{
    Vyslo = false;
    if (!S.Data)
        return 0;
    TBufZapasy& bz = BufferSezony(Soutez);
    TSezonaTabulky s;
    if (!NactiSezonu(S, Soutez, s))
        return 0;
    NactiNastaveniTipu(S, s.Sport, s.Tipovani);
    DecodeMatchFormat(S, s.JeKval);
    const double den = std::floor(Datum);
    TBufTymy& tymy = S.Teams ? *S.Teams : *BufPomTymy;
    // The team buffer is checked too, because it may be the session's own and other code can load
    // a different season into it.
    const bool platne = Soutez == zapisTipSoutez_ && den == zapisTipDatum_ && tymy.NactenyTymyZeSouteze == Soutez
        && StampStillValid(zapisTipStamp_, S.Data->DBZon, QStringLiteral("zapasy"));
    if (!platne) {
        tymy.NactiTymy(Soutez);
        TPredejGraf graf;
        SpocitejTabulku(-2, tymy, Soutez, false, true, false, TOmezDatum{}, TOmezKolo{}, graf, false, false, false, 0, 0);
        // After a broken walk the markers are left unset, so the statistics are not mistaken for
        // valid ones on the next call.
        if (Preruseno)
            return 0;
        zapisTipSoutez_ = Soutez;
        zapisTipDatum_ = den;
        zapisTipStamp_ = TakeTableStamp(S.Data->DBZon, QStringLiteral("zapasy"));
    } else {
        // Another walk may have redirected these pointers in the meantime, and analyzuj reads its
        // teams and matches through them.
        Zapasy = &bz;
        Tymy = &tymy;
    }
    // Looked up after the walk, because the walk may reload the buffer and replace its records.
    JedenZapas* z = bz.VratZapasPodleKodu(KodZapasu);
    if (!z)
        return 0;
    analyzuj(s, true, z);
    Vyslo = z->Tipy.ZondalVyslo;
    return z->Tipy.Zondal;
}

// Renews the stamp after the caller has written to the match table, so the next ZapisTip for the
// same season and day does not walk the season again. It suits writes that leave results
// unchanged, since the strengths are not recomputed.
void TVypocetTabulky::ZachovejTipyDne(int Soutez, double Datum)
{
    if (S.Data && Soutez == zapisTipSoutez_ && std::floor(Datum) == zapisTipDatum_)
        zapisTipStamp_ = TakeTableStamp(S.Data->DBZon, QStringLiteral("zapasy"));
}

