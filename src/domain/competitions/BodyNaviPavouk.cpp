/*
 * Edits a first-round bracket held as rows, two players and then a separator, and checks the text
 * cells of a points grid. VytvorPavouka lays out the rows, NactiPavouka places the season's teams,
 * and the move functions shift whole pairs or single places while separators stay put. The grid
 * functions work on text rows whose column 0 is left alone.
 */
#include "domain/competitions/BodyNaviPavouk.h"

#include "store/SportPom.h"

#include <algorithm>

// ---------------------------------------------------------------- the bracket

int VelikostPavouka(int n)
{
    for (int v = 2; v <= 128; v *= 2)
        if (n <= v)
            return v;
    return 256;
}

TPavoukBodu VytvorPavouka(int hracu)
{
    if (hracu < 4)
        return TPavoukBodu(1);
    // Eight players need 8 + 4 - 1 = 11 rows, as no separator follows the last pair.
    TPavoukBodu p(size_t(hracu + hracu / 2 - 1));
    for (size_t r = 0; r < p.size(); ++r)
        if (JeOddelovacPavouka(int(r)))
            p[r].Text = OddelovacPavouka;
    return p;
}

void NactiPavouka(TPavoukBodu& pavouk, const std::vector<TTymSezony>& tymy, TPavoukBodu& seznam)
{
    for (TPolePavouka& r : pavouk)
        if (!r.Text.startsWith(QLatin1String("--")))
            r = {};
    for (const TTymSezony& t : tymy) {
        // The bracket row is stored as 1000 + row, so 1003 means row 3. Smaller values, rows
        // outside the bracket and rows already taken, separators included, are skipped; the first
        // team keeps the place.
        const int r = t.VychSilaV - 1000;
        if (t.VychSilaV <= 999 || r >= int(pavouk.size()) || !pavouk[size_t(r)].Text.isEmpty())
            continue;
        pavouk[size_t(r)] = {t.Jmeno.left(100), t.Kod};
        // A placed team leaves the list of those still to be placed, matched by its uncut name.
        seznam.erase(std::remove_if(seznam.begin(), seznam.end(),
                                    [&](const TPolePavouka& s) { return s.Text == t.Jmeno; }),
                     seznam.end());
    }
}

bool JeHrac(const TPavoukBodu& p, int row)
{
    return row >= 0 && row < int(p.size()) && !JeOddelovacPavouka(row);
}

bool JeObsazeny(const TPavoukBodu& p, int row)
{
    return JeHrac(p, row) && !p[size_t(row)].Text.isEmpty();
}

// Gives the first player row after the last occupied one, so gaps higher up are not offered.
// Returns -1 when no such row is left.
int CilZeSeznamu(const TPavoukBodu& p)
{
    int posledni = -1;
    for (int r = 0; r < int(p.size()); ++r)
        if (JeObsazeny(p, r))
            posledni = r;
    for (int r = posledni + 1; r < int(p.size()); ++r)
        if (JeHrac(p, r))
            return r;
    return -1;
}

namespace {

// Adding 1 stands in for the separator missing at the end: 11 rows give 4 pairs.
int pocetDvojic(const TPavoukBodu& p) { return int(p.size() + 1) / 3; }

// A negative z empties the target pair.
void prenesDvojici(TPavoukBodu& p, int z, int na)
{
    for (int i = 0; i < 2; ++i)
        p[size_t(3 * na + i)] = z >= 0 ? p[size_t(3 * z + i)] : TPolePavouka{};
}

// The player rows in order.
std::vector<int> mistaHracu(const TPavoukBodu& p)
{
    std::vector<int> r;
    for (int i = 0; i < int(p.size()); ++i)
        if (JeHrac(p, i))
            r.push_back(i);
    return r;
}

// The slot of a row; a separator counts as the row above it.
int slotRadku(const std::vector<int>& mista, int row)
{
    for (int s = int(mista.size()) - 1; s >= 0; --s)
        if (mista[size_t(s)] <= row)
            return s;
    return -1;
}

}  // namespace

// The pair at row and those below move up one, overwriting the pair above it; the last pair
// becomes empty. The first pair cannot move.
void PosunNahoru(TPavoukBodu& p, int row)
{
    const int k = row / 3;
    const int n = pocetDvojic(p);
    if (k < 1 || k >= n)
        return;
    for (int j = k; j < n; ++j)
        prenesDvojici(p, j, j - 1);
    prenesDvojici(p, -1, n - 1);
}

void PosunDolu(TPavoukBodu& p, int row)
{
    const int k = row / 3;
    const int n = pocetDvojic(p);
    if (k < 0 || k >= n)
        return;
    // Runs from the end so that each pair is copied before it is overwritten. The last pair's
    // content drops out.
    for (int j = n - 1; j > k; --j)
        prenesDvojici(p, j - 1, j);
    prenesDvojici(p, -1, k);
}

// Opens an empty place at row by shifting single players down across separators; the last player
// drops out.
void VlozMisto(TPavoukBodu& p, int row)
{
    const std::vector<int> m = mistaHracu(p);
    const int s = slotRadku(m, row);
    if (s < 0)
        return;
    for (int i = int(m.size()) - 1; i > s; --i)
        p[size_t(m[size_t(i)])] = p[size_t(m[size_t(i - 1)])];
    p[size_t(m[size_t(s)])] = {};
}

// Closes the gap by shifting later players up, which empties the last place.
void OdeberMisto(TPavoukBodu& p, int row)
{
    const std::vector<int> m = mistaHracu(p);
    const int s = slotRadku(m, row);
    if (s < 0)
        return;
    for (int i = s; i + 1 < int(m.size()); ++i)
        p[size_t(m[size_t(i)])] = p[size_t(m[size_t(i + 1)])];
    p[size_t(m.back())] = {};
}

// ---------------------------------------------------------------- the grid

bool ZkontrolujBunky(std::vector<QStringList>& radky)
{
    // A bad cell sets the flag without stopping, so the remaining cells still get trimmed.
    bool ok = true;
    for (QStringList& r : radky)
        for (int c = 1; c < r.size(); ++c) {
            r[c] = r[c].trimmed();
            if (r[c].isEmpty())
                continue;
            bool cislo = false;
            r[c].toInt(&cislo);
            const QString u = r[c].toUpper();
            if (!cislo && !u.startsWith(QLatin1String("WC")) && !u.startsWith(QLatin1String("LL"))
                && !u.startsWith(QLatin1Char('Q')) && !u.contains(QLatin1String("BYE")))
                ok = false;
        }
    return ok;
}

// The bye flag is set independently of the returned code. One leading letter decides, so "WC"
// gives 901 and "LL" 902; other text gives its first number.
int KodNasazeni(const QString& text, bool& bye)
{
    const QString u = text.trimmed().toUpper();
    bye = u.contains(QLatin1String("BYE"));
    if (u.startsWith(QLatin1Char('L')))
        return 902;
    if (u.startsWith(QLatin1Char('W')))
        return 901;
    if (u.startsWith(QLatin1Char('Q')))
        return 900;
    return FirstIntInText(u);
}

// Compares the text exactly, so a cell such as " 0" counts as filled unless it was trimmed before.
bool PrazdneBody(const QStringList& radek)
{
    for (int c = 1; c < radek.size(); ++c)
        if (!radek[c].isEmpty() && radek[c] != QLatin1String("0"))
            return false;
    return true;
}
