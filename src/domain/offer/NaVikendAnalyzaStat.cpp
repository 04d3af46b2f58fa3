// The team statistics of the offer analysis: the team store, what one played match adds to a
// block, the form counters over the ring, and the score of a match as the score of an odds kind.
#include "domain/offer/NaVikendAnalyza.h"

#include "domain/standings/PoradiVypocet.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <cmath>

// ---- team store ------------------------------------------------------------------------------

TTymZeVsech* TTymyZeVsech::Najdi(int Tym, int KlicSouteze, bool NapricSoutezemi, bool Pridat, int BoduZaVyhru)
{
    // Across competitions a team has one record whatever competition asks.
    const uint64_t klic = (static_cast<uint64_t>(static_cast<uint32_t>(Tym)) << 32) |
                          static_cast<uint32_t>(NapricSoutezemi ? 0 : KlicSouteze);
    // The team code fills the upper 32 bits and the competition key the lower: team 5 in key 7
    // gives (5 << 32) | 7. Going through uint32_t keeps a negative key from sign-extending over
    // the team's half.
    const auto it = tymy_.find(klic);
    if (it != tymy_.end())
        return it->second.get();
    if (!Pridat)
        return nullptr;
    auto t = std::make_unique<TTymZeVsech>();
    t->Kod = Tym;
    // Across competitions this keeps the key of whoever asked first; later callers with another
    // key get the same record unchanged.
    t->Soutez = KlicSouteze;
    for (StatistikaProstredi& b : t->Statistika.Stat.Bil)
        ResetStatBlock(b);
    // Applied only at creation. A call that finds an existing record leaves its points for a win
    // as they were.
    if (BoduZaVyhru >= 0)
        t->Statistika.Stat.BoduZaVyhru = BoduZaVyhru;
    // The pointer is taken before the move empties `t`. The map owns the record on the heap, so
    // the pointer outlives rehashing.
    TTymZeVsech* r = t.get();
    tymy_.emplace(klic, std::move(t));
    return r;
}

// Destroys every record, so pointers obtained from Najdi must not be used afterwards.
void TTymyZeVsech::Uvolni()
{
    tymy_.clear();
}

// ---- ring and counters -----------------------------------------------------------------------

namespace {

// The slot (0-based) of the result i matches back; i = 0 is the newest.
int slotZpet(const StatistikaProstredi& B, int i)
{
    // FormaZacatek is the 1-based slot of the oldest result. With start 2 and 20 results, i = 0
    // gives 21, which wraps to slot 1 and returns index 0; i = 1 gives 20 and returns index 19.
    int s = B.FormaZacatek + B.FormaPocet - i - 1;
    if (s <= 0)
        s += 20;
    while (s > 20)
        s -= 20;
    return s - 1;
}

bool porovnej(int hodnota, int X, int J)
{
    switch (J) {
    case 0: return hodnota > X;
    case 1: return hodnota == X;
    case 2: return hodnota < X;
    default: return false;
    }
}

// Shared loop of the three counters, which differ only in the number `hodnota` takes from a
// result.
template <class F>
int pocetVPoslednich(const StatistikaProstredi& B, int N, int X, int J, F hodnota)
{
    // A team with fewer than N results counts as 0 even if all of them fit, so a count never comes
    // from a shorter sample.
    if (J < 0 || J > 2 || N < 0 || B.FormaPocet < N)
        return 0;
    int n = 0;
    for (int i = 0; i < N; ++i)
        if (porovnej(hodnota(B.Forma[slotZpet(B, i)]), X, J))
            ++n;
    return n;
}

bool jeDruhu(const TFormaZapasu& f, int Druh)
{
    switch (Druh) {
    case 0: return f.Vyhra;
    case 1: return f.Vyhra || f.Remiza;
    case 2: return f.Remiza;
    case 3: return f.Vyhra || f.Prohra;
    case 4: return f.Remiza || f.Prohra;
    case 5: return f.Prohra;
    default: return false;
    }
}

}  // namespace

int PocetVPoslednich(const StatistikaProstredi& B, int N, int X, int J)
{
    return pocetVPoslednich(B, N, X, J, [](const TFormaZapasu& f) { return int(f.Dali); });
}

int PocetVPoslednichDostali(const StatistikaProstredi& B, int N, int X, int J)
{
    return pocetVPoslednich(B, N, X, J, [](const TFormaZapasu& f) { return int(f.Dostali); });
}

int PocetVPoslednichSoucet(const StatistikaProstredi& B, int N, int X, int J)
{
    return pocetVPoslednich(B, N, X, J, [](const TFormaZapasu& f) { return f.Dali + f.Dostali; });
}

// Without Souvisle this counts the results of the kind among the last N. With it, the count
// survives only if those results form one unbroken run ending at the newest match: from the newest
// back, win, win, loss, loss gives 2 wins, but win, win, loss, win gives 0.
int SeriePoslednich(const StatistikaProstredi& B, int N, int Druh, bool Souvisle, int& Dal)
{
    Dal = 0;
    if (Druh < 0 || Druh > 5 || N < 0)
        return 0;
    // Slots not used yet hold no result and match no kind.
    int n = 0;
    bool preruseno = false;
    for (int i = 0; i < N; ++i) {
        if (!jeDruhu(B.Forma[slotZpet(B, i)], Druh))
            preruseno = true;
        else if (!Souvisle || !preruseno)
            ++n;
        else
            n = 0;
    }
    // Looks one result beyond the N counted, so with N = 3 it tests the fourth newest; 1 tells the
    // caller that result is of the kind too.
    Dal = jeDruhu(B.Forma[slotZpet(B, N)], Druh) ? 1 : 0;
    return n;
}

void PridejVysledek(StatistikaProstredi& B, TBlokAnalyzy& X, int Dali, int Dostali, int Vysledek)
{
    int slot;
    // Until 20 results are stored the ring only grows. After that the oldest slot is overwritten
    // and the start moves on, with 20 % 20 + 1 returning it to 1.
    if (B.FormaPocet < 20) {
        slot = ++B.FormaPocet;
    } else {
        slot = B.FormaZacatek;
        B.FormaZacatek = B.FormaZacatek % 20 + 1;
    }
    // A reused slot still holds the result from 20 matches ago, so both goal counts and all three
    // outcome flags have to be written anew.
    TFormaZapasu& f = B.Forma[slot - 1];
    ++B.Zapasu;
    f.Dali = static_cast<uint8_t>(Dali);
    f.Dostali = static_cast<uint8_t>(Dostali);
    B.Dali = static_cast<int16_t>(B.Dali + Dali);
    B.Dostali = static_cast<int16_t>(B.Dostali + Dostali);
    if (Dali > 0) {
        B.SerieNedali = 0;
        ++X.SerieDali;
    } else {
        ++B.SerieNedali;
        X.SerieDali = 0;
    }
    if (Dostali > 0) {
        B.SerieNedostali = 0;
        ++X.SerieDostali;
    } else {
        ++B.SerieNedostali;
        X.SerieDostali = 0;
    }
    // Both goal flags set, as the run has always passed them.
    f.Vyhra = f.Remiza = f.Prohra = 0;
    // The outcome is the caller's and is not derived from the goals; any value but 1 and 0 is
    // booked as a loss.
    if (Vysledek == 1) {
        TVypocetTabulky::RunsAfterWin(B, 1, 1);
        ++B.Vyher;
        f.Vyhra = 1;
    } else if (Vysledek == 0) {
        TVypocetTabulky::RunsAfterDraw(B, 1, 1);
        ++B.Remiz;
        f.Remiza = 1;
    } else {
        TVypocetTabulky::RunsAfterLoss(B, 1, 1);
        ++B.Proher;
        f.Prohra = 1;
    }
}

// ---- odds kinds --------------------------------------------------------------------------------

namespace {

// 1, 0 / 1, 1 / 0, 1 as the line is above, at or below the value.
void podleLinie(double L, double x, int& H, int& A)
{
    // Example: handicap line -1.5 and a 3:1 win give x = 1 - 3 = -2; the line is above it, so the
    // home side gets 1:0.
    if (L > x) {
        H = 1;
        A = 0;
    } else if (L == x) {
        H = 1;
        A = 1;
    } else {
        H = 0;
        A = 1;
    }
}

// The line of a handicap or goal-line bet; false when the text is no number.
bool ctiLinii(QString T, double& L)
{
    // Brackets come off from the outside in, angle ones before round ones, so "<(2.5)>" becomes
    // "2.5".
    if (T.startsWith(QLatin1Char('<')))
        T.remove(0, 1);
    if (T.endsWith(QLatin1Char('>')))
        T.chop(1);
    if (T.startsWith(QLatin1Char('(')))
        T.remove(0, 1);
    if (T.endsWith(QLatin1Char(')')))
        T.chop(1);
    if (!T.contains(QLatin1Char('.')) && !T.contains(QLatin1Char(','))) {
        L = FirstIntInText(T);
        return true;
    }
    return ztext::tryStrToFloat(T.trimmed(), L);
}

}  // namespace

void VysledekTypuKursu(Session& S, bool Odehrano, int KodZapasu, bool PoProdlouzeni, int& H, int& A, int TypK,
                       const QString& Detail)
{
    if (!Odehrano) {
        H = A = -1;
        return;
    }
    // Kinds up to 1 are judged on the real score, which stays as passed in.
    if (TypK <= 1)
        return;
    // Taken before the switch, because the cases overwrite H and A while still needing the real
    // total.
    const int Sg = H + A;
    // Yes-or-no kinds: 1:0 when the condition holds, 0:0 when it does not.
    auto dva = [&](bool ano) {
        H = ano ? 1 : 0;
        A = 0;
    };
    switch (TypK) {
    case 2: H += 1; break;
    case 3: A += 1; break;
    case 4: H += 2; break;
    case 5: A += 2; break;
    // A total of exactly 6 meets both conditions and gives 1:1; 5 gives 1:0 and 7 gives 0:1.
    case 6:
        H = Sg <= 6 ? 1 : 0;
        A = Sg >= 6 ? 1 : 0;
        break;
    case 7: {
        switch (S.Data ? S.Data->KdoPrvniGol(KodZapasu) : -1) {
        case 1: H = 1; A = 0; break;
        case 2: H = 0; A = 1; break;
        case 0: H = 0; A = 0; break;
        default: H = A = -1; break;
        }
        break;
    }
    case 8: case 9: case 56: PartScore(S, KodZapasu, 1, H, A); break;
    case 14: case 15: PartScore(S, KodZapasu, 2, H, A); break;
    case 16: PartScore(S, KodZapasu, 3, H, A); break;
    case 11:
        // A draw keeps its own score, so 2:2 stays 2:2, while 3:1 is reduced to 1:0. Kind 50 turns
        // the same draw into 0:0.
        if (H != A) {
            const bool d = H > A;
            H = d ? 1 : 0;
            A = d ? 0 : 1;
        }
        break;
    case 13:
        if (S.Data)
            S.Data->VratPrvniSet(KodZapasu, H, A);
        else
            H = A = -1;
        break;
    case 18: dva(Sg <= 5); break;
    case 19: dva(Sg >= 6); break;
    case 20: dva(Sg >= 7); break;
    case 21: dva(Sg <= 6); break;
    case 22: dva(Sg == 0); break;
    case 23: dva(Sg >= 1 && Sg <= 2); break;
    case 24: dva(Sg >= 3 && Sg <= 4); break;
    case 25: dva(Sg >= 5 && Sg <= 6); break;
    case 26: dva(Sg == 5); break;
    case 27: dva(Sg == 6); break;
    case 45: dva(Sg <= 2); break;
    case 46: dva(Sg >= 3); break;
    case 50: {
        const int h = H > A ? 1 : 0, a = A > H ? 1 : 0;
        H = h;
        A = a;
        break;
    }
    case 51: case 53: case 52: {
        const QString T = Detail.trimmed();
        // Without a line the real score is left in place, not marked as unjudgeable.
        if (T.isEmpty())
            return;
        double x;
        // After extra time the match counts as level at the loser's goals: 3:2 is taken as 2:2, a
        // total of 4. The other two kinds take the difference as 0 for the same reason.
        if (TypK == 52) {
            x = PoProdlouzeni ? 2 * std::min(H, A) : Sg;
        } else {
            x = PoProdlouzeni ? 0 : A - H;
            // Quarter lines also leave the real score untouched.
            if (T.contains(QLatin1String(".25")) || T.contains(QLatin1String(".75")) ||
                T.contains(QLatin1String(",25")) || T.contains(QLatin1String(",75")))
                return;
        }
        double L = 0;
        if (!ctiLinii(T, L)) {
            H = A = -1;
            return;
        }
        podleLinie(L, x, H, A);
        break;
    }
    default: H = A = -1; break;
    }
}

int IndexKursu(double Kurs, double KrokKurzu)
{
    // Guards the divisions below against a zero step.
    if (KrokKurzu <= 0)
        return 0;
    // Buckets start at odds 1. The added 0.001 absorbs binary rounding: 1.7 with step 0.1 would
    // otherwise divide to just under 7 and land in bucket 6.
    double x = Kurs - 1;
    // Long odds share the top bucket: 6.0 with step 0.1 would be bucket 50, so x is cut to 4 and
    // gives 40.
    if (std::trunc((x + 0.001) / KrokKurzu) > 40)
        x = 40 * KrokKurzu;
    if (std::trunc((x + 0.001) / KrokKurzu) < 0)
        x = 0;
    return static_cast<int>(std::trunc((x + 0.001) / KrokKurzu));
}
