/*
 * Supplies the tree's data: it gathers the matches of a round into one entry per team, decides who
 * goes on, finds the slots of the seeding draw and works out which rounds to show. NactiKolo
 * refills Seznam on each call, so a caller must finish with one round before it asks for the next.
 * NactiNasazeni has to run before UrciKola, which depends on KreslimNasazeni, and both need the
 * team and match buffers loaded. The functions outside the model hold the rules for advancing and
 * for coding slots, seeds and positions.
 */
#include "domain/tennis/PavoucekModel.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <algorithm>

namespace {

// Longest text kept in Sety; scores beyond it are cut off.
constexpr int DelkaSetu = 45;

bool jeTenis(int sport) { return sport == 303 || sport == 306; }

// Each side's number of a "5:6" note; false when the note decides nothing.
bool cislaPoznamky(const QString& pozn, int& prvni, int& druhe)
{
    const int dvojtecka = static_cast<int>(pozn.indexOf(QLatin1Char(':')));
    if (dvojtecka < 0)
        return false;
    prvni = FirstIntInText(pozn);
    // The second number is looked for only in the ten characters after the colon, so text further
    // on has no effect.
    druhe = FirstIntInText(QStringView(pozn).mid(dvojtecka + 1, 10));
    return true;
}

// Returns the smallest b for which 2 to the power b is at least n: 5 gives 3, and 0 or 1 gives 0.
// The limit of 30 keeps the shift within an int.
int nejmensiMocnina(int n)
{
    int b = 0;
    while ((1 << b) < n && b < 30)
        ++b;
    return b;
}

}  // namespace

// Compares wins, then goals, then away goals. After 1:0 at home and 1:2 away, wins and goals are
// level, but one away goal against none sends the team on. With all three level the answer is
// false for both sides.
bool Postoupil(const TVyslTymu& e)
{
    if (e.Vyher != e.Proher)
        return e.Vyher > e.Proher;
    if (e.Dali != e.Dostali)
        return e.Dali > e.Dostali;
    return e.DaliVenku > e.DostaliDoma;
}

// Picks the teams for the rightmost column. Both sides of an unplayed tie pass. In a fully level
// tie the note decides, and without a note on either side the smaller team code does, so the tie
// still yields one team.
bool BranoVpravo(const std::vector<TVyslTymu>& kolo, const TVyslTymu& e)
{
    if (!e.Odehrano || Postoupil(e))
        return true;
    const bool vyrovnano = e.Vyher == e.Proher && e.Dali == e.Dostali && e.DaliVenku == e.DostaliDoma;
    if (!vyrovnano)
        return false;
    if (e.VyhraVPoznamce)
        return true;
    const auto souper = std::find_if(kolo.begin(), kolo.end(), [&](const TVyslTymu& s) { return s.KodTymu == e.Souper; });
    const bool poznamkaSoupere = souper != kolo.end() && souper->VyhraVPoznamce;
    return !poznamkaSoupere && e.MensiKod;
}

// Turns a stored value, less 1000, back into a slot and so undoes HodnotaNasazeni: 0, 1, 3, 4, 6
// and 7 become slots 0 to 5. The two formulas must be changed together.
int PoziceNasazeni(int a) { return a - (a + 1) / 3; }

// Every third value is left out: slots 0, 1, 2, 3 and 4 give 1000, 1001, 1003, 1004 and 1006.
int HodnotaNasazeni(int slot) { return 1000 + slot + slot / 2; }

// An empty answer gives 0 and a negative number gives no value, which is different from 0. In
// other text only the first letter counts, in either case: "Q3" gives 900, and an unknown letter
// gives 0.
std::optional<int> NasazeniZOdpovedi(const QString& odpoved)
{
    const QString t = odpoved.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok)
        return n < 0 ? std::nullopt : std::optional<int>(n);
    switch (t.at(0).toLower().unicode()) {
    case 'q': return 900;
    case 'w': return 901;
    case 'l': return 902;
    default: return 0;
    }
}

namespace {

bool zapisDoRadku(Session& S, int soutez, int tym, const std::initializer_list<std::pair<const char*, int>>& pole)
{
    if (!S.Data)
        return false;
    zdb::Table t(&S.Data->DBZon, QStringLiteral("Tymy"));
    t.open();
    // The row is found by competition and team; if there is none, nothing is written and the
    // caller gets false.
    if (!t.findKey({soutez, tym}))
        return false;
    t.edit();
    for (const auto& [jmeno, hodnota] : pole)
        t.field(QLatin1String(jmeno)).setInt(hodnota);
    t.post();
    return true;
}

}  // namespace

bool ZapisUmisteni(Session& S, int soutez, int tym, int slot)
{
    const int v = HodnotaNasazeni(slot);
    return zapisDoRadku(S, soutez, tym, {{"VychSilaV", v}, {"KoncSilaV", v}});
}

bool ZapisNasazeni(Session& S, int soutez, int tym, int znacka)
{
    return zapisDoRadku(S, soutez, tym, {{"VychSilaD", znacka}});
}

// A lower value is a better position: the winner gets -1000, the loser of the final -999, round -2
// gives -998 and round 3 gives -103. In the seeding draw a team that won round -1 arrives here as
// round 0, so 0 means the winner there.
int HodnotaPavouka(int r, bool nasazeni)
{
    if (r == -99 || (nasazeni && r == 0))
        return -1000;
    if (r < 0)
        return -1000 - r;
    return -100 - r;
}

bool TPavoukModel::JeKoloPlayOff(int kolo) const
{
    if (!S.Matches)
        return false;
    for (const JedenZapas* z = S.Matches->VratPrvniZKolo(kolo); z; z = z->DalsiKolo)
        if (z->Kolo == kolo && z->Cast.PlayOff && z->Cast.Cast == Cast)
            return true;
    return false;
}

// Leaves the index of the entry in Ted, or -1; NactiKolo relies on it to reach the team's entry.
bool TPavoukModel::NajdiTym(int kod)
{
    for (int i = 0; i < static_cast<int>(Seznam.size()); ++i)
        if (Seznam[i].KodTymu == kod) {
            Ted = i;
            return true;
        }
    Ted = -1;
    return false;
}

// Each match is taken twice, once from each side, and further matches of the same team in this
// round are added to its entry. The opponent, date, match code and Odehrano stay those of the
// first match. When the round has no play-off match in this part, the list is left empty and the
// result is false.
bool TPavoukModel::NactiKolo(int kolo)
{
    ZrusSeznam();
    if (!JeKoloPlayOff(kolo))
        return false;
    tennis_ = jeTenis(PSport);
    for (const JedenZapas* z = S.Matches->VratPrvniZKolo(kolo); z; z = z->DalsiKolo) {
        if (z->Kolo != kolo || !z->Cast.PlayOff || z->Cast.Cast != Cast)
            continue;
        const int vysl = z->Vysledek.Vysledek;
        const bool hrano = z->Vysledek.Odehrano;
        const bool prodl = z->Vysledek.Prodlouzeni || z->Vysledek.NaPenalty;
        int pozn1 = 0, pozn2 = 0;
        // A note counts only in round -1.
        const bool poznamka = kolo == -1 && cislaPoznamky(z->Pozn, pozn1, pozn2);
        for (int strana = 0; strana < 2; ++strana) {
            const bool doma = strana == 0;
            const int tym = doma ? z->Domaci : z->Hoste;
            const int souper = doma ? z->Hoste : z->Domaci;
            const int dali = doma ? z->GolD : z->GolH;
            const int dostali = doma ? z->GolH : z->GolD;
            const bool vyhra = hrano && vysl == (doma ? 1 : 2);
            const bool prohra = hrano && vysl == (doma ? 2 : 1);
            const bool remiza = hrano && vysl == 4;
            if (!NajdiTym(tym)) {
                TVyslTymu e;
                e.Datum = z->Datum + z->Cas;
                e.KodTymu = tym;
                e.Souper = souper;
                e.KZap = z->KodZapasu;
                e.Prodlouzeni = prodl;
                e.Vyher = vyhra;
                e.Proher = prohra;
                e.Remiz = remiza;
                e.Dali = dali;
                e.Dostali = dostali;
                e.DostaliDoma = doma ? dostali : 0;
                e.DaliVenku = doma ? 0 : dali;
                // The stored sets are written from the home side, so the other side gets them
                // turned round. In other sports the text grows match by match, for example
                // "2:1D,0:1NPV".
                if (tennis_)
                    e.Sety = doma ? TrimBlanks(z->Sety) : SwapScoreNumbers(TrimBlanks(z->Sety));
                else
                    e.Sety = QStringLiteral("%1:%2%3%4").arg(dali).arg(dostali)
                                 .arg(prodl ? QStringLiteral("P") : QString(), doma ? QStringLiteral("D") : QStringLiteral("V"));
                e.Sety.truncate(DelkaSetu);
                e.Odehrano = hrano;
                Seznam.push_back(e);
                Ted = static_cast<int>(Seznam.size()) - 1;
            } else {
                TVyslTymu& e = Seznam[Ted];
                e.Prodlouzeni = prodl;
                e.Vyher += vyhra;
                e.Proher += prohra;
                e.Remiz += remiza;
                e.Dali += dali;
                e.Dostali += dostali;
                if (doma)
                    e.DostaliDoma += dostali;
                else
                    e.DaliVenku += dali;
                if (!tennis_ && hrano) {
                    QString s = QStringLiteral(",%1:%2").arg(dali).arg(dostali);
                    if (doma)
                        s += QString(prodl ? QStringLiteral("P") : QString()) + QLatin1Char('D');
                    else
                        s += QString(z->Vysledek.NaPenalty ? QStringLiteral("NP")
                                     : z->Vysledek.Prodlouzeni ? QStringLiteral("P") : QString()) + QLatin1Char('V');
                    e.Sety = (e.Sety + s).left(DelkaSetu);
                }
            }
            // The entry is fetched again through Ted, as it may have just been appended. Vyhrali
            // is worked out after each match and is right once the last one has been added.
            TVyslTymu& e = Seznam[Ted];
            e.VyhraVPoznamce = poznamka && (doma ? pozn1 > pozn2 : pozn2 > pozn1);
            e.MensiKod = tym < souper;
            e.Vyhrali = Postoupil(e);
        }
    }
    Ted = -1;
    return true;
}

// Counts teams, not matches, and leaves the round loaded in Seznam.
int TPavoukModel::PocetVKole(int kolo)
{
    NactiKolo(kolo);
    return static_cast<int>(Seznam.size());
}

// Sorts the season's teams into drawn slots and the unplaced list NeNas, then decides whether the
// seeding draw is shown.
void TPavoukModel::NactiNasazeni()
{
    KodyTymu.fill(-1);
    Maximum = -1;
    NeNas.clear();
    PocitamPavouka = !PZapsanPavouk;
    Nasazuje = SportHasSeeding(S, PSport);
    TBufTymy& T = *S.Teams;
    for (const JedenTym& ct : T.Zaznamy()) {
        if (!ct.VSezone || !ct.Statistika)
            continue;
        JedenTym& t = const_cast<JedenTym&>(ct);
        // Old positions are cleared before a new calculation, so a team that does not appear in
        // the tree keeps 0.
        if (PocitamPavouka)
            t.Pavouk = 0;
        const int v = t.Statistika->Bil[2].SilaStart;
        // Values below 1000 are no slots, so those teams count as unplaced.
        const int slot = v >= 1000 ? PoziceNasazeni(v - 1000) : -1;
        // A slot outside the table cannot be drawn: the team counts as unplaced.
        if (slot >= 0 && slot < PocetSlotu) {
            KodyTymu[slot] = t.Kod;
            Maximum = std::min(PDelkaSouteze, PocetSlotu) - 1;
        } else {
            NeNas.push_back(t.Kod);
        }
    }
    const TBufZapasy& M = *S.Matches;
    const bool maCasti = !M.JenVCasti;
    // With parts, part 0 of a sport with seeding shows the draw in any case. Without parts it also
    // needs a known length, and either all teams placed or no matches loaded yet.
    KreslimNasazeni = ((NeNas.empty() || M.NactenoZapasu == 0) && Nasazuje && PDelkaSouteze > 0 && (!maCasti || Cast == 0))
                      || (maCasti && Cast == 0 && Nasazuje);
}

// Finds the rounds to show and their order. With rounds 1 to 2 and -3 to -1, Kol is 5,
// PosledniKolo is -1 and PoradiKol holds -1, -2, -3, 2, 1 and then 999 to the end.
void TPavoukModel::UrciKola()
{
    const TBufZapasy& M = *S.Matches;
    Kol = 0;
    PosledniKolo = 999;
    const bool zaporna = M.ZapZacatekPl < 0;
    if (zaporna) {
        PosledniKolo = M.ZapKonecPl;
        Kol = M.ZapKonecPl - M.ZapZacatekPl + 1;
    }
    if (M.ZapMaxKlPl >= 0) {
        Kol += M.ZapMaxKlPl - M.ZapMinKlPl + 1;
        if (!zaporna)
            PosledniKolo = M.ZapMaxKlPl;
    }
    PsatVysledky = true;
    NaLos = PosledniKolo;
    // If the round after the last one already has play-off matches, its pairs are shown in the
    // rightmost column instead of the winners. After a numbered round the next one may also be -4.
    if (PosledniKolo != -1 && JeKoloPlayOff(PosledniKolo + 1)) {
        PsatVysledky = false;
        NaLos = PosledniKolo + 1;
    } else if (PosledniKolo > 0 && PosledniKolo != 999 && JeKoloPlayOff(-4)) {
        PsatVysledky = false;
        NaLos = -4;
    }
    int i = 0;
    if (zaporna)
        for (int k = M.ZapKonecPl; k >= M.ZapZacatekPl && i < 8; --k)
            PoradiKol[i++] = k;
    for (int k = M.ZapMaxKlPl; k >= M.ZapMinKlPl && M.ZapMaxKlPl >= 0 && i < 8; --k)
        PoradiKol[i++] = k;
    while (i < 8)
        PoradiKol[i++] = 999;
    // 999 means that no round was found, so nothing is loaded and the count is 0.
    TymuVPoslednim = PosledniKolo == 999 ? 0 : PocetVKole(PosledniKolo);
    ZapasuVPoslednim = nejmensiMocnina(TymuVPoslednim);
    // The seeding draw shows its full depth whatever has been played: 48 teams give 6 rounds and
    // 64 places, reduced to 48 for part 0 of a competition with parts.
    if (KreslimNasazeni) {
        Kol = PDelkaSouteze > 0 ? nejmensiMocnina(PDelkaSouteze) : 0;
        MaBytTymu = 1 << Kol;
        if (!M.JenVCasti && Cast == 0) {
            if (PDelkaSouteze > 1)
                MaBytTymu = PDelkaSouteze;
        }
    }
}
