/*
 * Keeps a team's result counts and a ring of 250 windows, where the k-th newest window holds flag
 * totals over the last k matches. For each match, CountResultHome or CountResultAway turns the
 * result into counts and six flags, and PushBalanceWindows adds those to the ring. FindBestSeries
 * then derives runs and best windows, which TeamSeriesTexts words. The caller must keep Zapasu in
 * step with the pushes, because the search trusts it.
 */
#include "domain/common/TeamBalance.h"

#include <cmath>
#include <cstring>

void ResetBilanceTymu(TBilanceTymu& b)
{
    b.Zapasu = b.Vyher = b.Remiz = b.Proher = b.VyherP = b.ProherP = b.Dali = b.Dostali = 0;
    // The first push steps down to slot 249, the second to 248.
    b.Pozice = DelkaOken;
    std::memset(b.Okna, 0, sizeof b.Okna);
    for (int i = 0; i < 6; ++i) {
        b.NejOkno[i] = -1;
        b.NejDelka[i] = 0;
        b.Serie[i] = 0;
    }
}

void ResetBilanceProstredi(TBilanceProstredi& b)
{
    for (auto& t : b)
        ResetBilanceTymu(t);
}

namespace {

void setFlags(TPriznakyZapasu& f, std::initializer_list<int> which)
{
    for (int i : which)
        f[i] = 1;
}

// win: the team won; loss: the team lost; otherwise a draw.
void countResult(TBilanceTymu& b, const TDBVysledek& r, TPriznakyZapasu& f, int winCode, int lossCode)
{
    // Cleared first, so a result code matching no branch gives no flags and changes no count.
    f.fill(0);
    const bool late = r.Prodlouzeni || r.NaPenalty;
    if (r.Vysledek == winCode) {
        if (late) {
            ++b.VyherP;
            // A win after regulation time gets the same flags as a draw, neither won nor lost;
            // just the counters tell them apart.
            setFlags(f, {2, 3, 4});
        } else {
            ++b.Vyher;
            setFlags(f, {0, 3, 5});
        }
    } else if (r.Vysledek == 4) {
        ++b.Remiz;
        setFlags(f, {2, 3, 4});
    } else if (r.Vysledek == lossCode) {
        if (late) {
            ++b.ProherP;
            setFlags(f, {2, 3, 4});
        } else {
            ++b.Proher;
            setFlags(f, {1, 2, 5});
        }
    }
}

}  // namespace

void CountResultHome(TBilanceTymu& b, TDBVysledek r, TPriznakyZapasu& flags)
{
    countResult(b, r, flags, 1, 2);
}

void CountResultAway(TBilanceTymu& b, TDBVysledek r, TPriznakyZapasu& flags)
{
    countResult(b, r, flags, 2, 1);
}

void PushBalanceWindows(TBilanceTymu& b, const TPriznakyZapasu& flags)
{
    b.Pozice = b.Pozice <= 1 ? DelkaOken : b.Pozice - 1;
    // The slot being reused still holds its old totals and must be emptied before the flags are
    // added. A window thus gets at most 250 additions, which fits in a byte.
    std::memset(b.Okna[b.Pozice], 0, 6);
    // Every window takes the match's flags: the windows' bytes in a row, in blocks of 48 (eight
    // windows) against the flags repeated, which the compiler adds sixteen bytes at a time.
    constexpr int Blok = 48;
    // 1500 bytes make 31 blocks of 48, and the 12 left over are the last two windows. As 48 is a
    // multiple of 6, each block starts on a window boundary and the pattern stays aligned.
    constexpr int Bajtu = DelkaOken * 6;
    uint8_t vzor[Blok];
    for (int k = 0; k < Blok; ++k)
        vzor[k] = flags[static_cast<size_t>(k % 6)];
    uint8_t* okna = reinterpret_cast<uint8_t*>(&b.Okna) + 6;
    int k = 0;
    for (; k + Blok <= Bajtu; k += Blok)
        for (int t = 0; t < Blok; ++t)
            okna[k + t] = static_cast<uint8_t>(okna[k + t] + vzor[t]);
    for (int t = 0; k < Bajtu; ++k, ++t)
        okna[k] = static_cast<uint8_t>(okna[k] + vzor[t]);
}

// Serie is only raised here, so it has to start from the zeros set by the reset.
void FindBestSeries(TBilanceProstredi& prostredi)
{
    for (TBilanceTymu& b : prostredi) {
        if (b.Zapasu == 0)
            continue;
        double best[6] = {-1, -1, -1, -1, -1, -1};
        for (int i = 1; i <= DelkaOken; ++i) {
            // Turns a slot into its window length. With Pozice 248, slot 248 gives 1, slot 250
            // gives 3, and slot 1 gives -246 + 250 = 4.
            int h = i - b.Pozice + 1;
            if (h <= 0)
                h += DelkaOken;
            // Windows shorter than three matches count only while the team has played fewer than
            // three.
            const bool considered = h <= b.Zapasu && (b.Zapasu < 3 || h >= 3);
            for (int f = 0; f < 6; ++f) {
                const int count = b.Okna[i][OknoPriznaku[f]];
                if (considered) {
                    const double share = double(count) / h;
                    // A higher share wins; on a practical tie the longer window does, so four wins
                    // in four beat three in three.
                    if (share > best[f] || (share >= best[f] - 0.00001 && h > b.NejDelka[f])) {
                        b.NejOkno[f] = i;
                        b.NejDelka[f] = h;
                        best[f] = share;
                    }
                }
                // The flag held in each of the last h matches.
                if (count == h && b.Serie[f] < h)
                    b.Serie[f] = h;
            }
        }
    }
}

// With three straight wins as the best window the text is "3 výher (z 3 3x)". Mirroring swaps the
// wording, not the numbers. A flag without a best window leaves its text empty.
std::array<QString, 6> TeamSeriesTexts(const TBilanceTymu& b, bool mirrored, bool withBest)
{
    static const char16_t* const kTexts[6] = {u" výher", u" bez prohry", u" bez výhry", u" proher", u" remíz", u" bez remízy"};
    static const char16_t* const kMirrored[6] = {u" proher", u" bez výhry", u" bez prohry", u" výher", u" remíz", u" bez remízy"};
    std::array<QString, 6> out;
    for (int f = 0; f < 6; ++f) {
        if (b.NejOkno[f] == -1)
            continue;
        QString s = QString::number(b.Serie[f]) + QString::fromUtf16(mirrored ? kMirrored[f] : kTexts[f]);
        if (withBest) {
            const int slot = b.NejOkno[f];
            const int count = (slot >= 1 && slot <= DelkaOken) ? b.Okna[slot][OknoPriznaku[f]] : 0;
            s += QStringLiteral(" (z ") + QString::number(b.NejDelka[f]) + QLatin1Char(' ') + QString::number(count) +
                 QStringLiteral("x)");
        }
        out[f] = s;
    }
    return out;
}
