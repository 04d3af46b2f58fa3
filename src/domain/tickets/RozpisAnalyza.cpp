// The sheet's error analysis over every choice of wrong places, and its won columns. Both
// read only what the last load left in the model.
#include "domain/tickets/Rozpis.h"

#include "platform/text/Text.h"
#include "store/SportPom.h"
#include "store/TicketRules.h"

#include <algorithm>
#include <cmath>

namespace {

QString castkaAnalyzy(double x) { return CastkaRozpisu(QStringLiteral("### ###.##"), x); }

// A column's odds as the analysis takes them: the bookmaker's where the column is placed.
double kursAnalyzy(const TSloupecRozpisu& s, double odhad) { return s.SK >= 1 ? s.KursSK : odhad; }

}  // namespace

// Works out once per run what each staked column adds when it wins and costs when it loses, so the
// scenario walk only has to add and compare bit sets. `Vyhra` already has the charge taken off.
// For a stake of 100 with MP 0, PolskyTiket 1 and odds 3.00, `Ztrata` is R(105) and `Vyhra` is
// R(300) less that.
std::vector<TRozpisModel::TScenarSloupec> TRozpisModel::PripravScenare() const
{
    std::vector<TScenarSloupec> r;
    for (const TSloupecRozpisu& s : Sloupce) {
        if (s.Vklad.trimmed().isEmpty())
            continue;  // a column without a stake is neither counted nor charged
        double k = KKonst;
        for (int i = 1; i <= P(); ++i)
            if (s.Mista.ma(i))
                k *= Mista[i - 1].K;
        // For a placed column the product just built is dropped whole, constants included, and
        // KursSK stands in its place.
        k = kursAnalyzy(s, k);
        const double v = ParseDecimal(s.Vklad);
        TScenarSloupec c;
        c.Mista = s.Mista;
        c.Ztrata = R((MP + 1.05) * v);
        c.Vyhra = R(PolskyTiket * v * k) - c.Ztrata;
        r.push_back(c);
    }
    return r;
}

double TRozpisModel::VyhodnotScenar(const TMaskaMist& spravna, int& pocet) const
{
    double zisk = 0;
    pocet = 0;
    for (const TScenarSloupec& c : PripravScenare()) {
        if (c.Mista.vsechnaV(spravna)) {
            zisk += c.Vyhra;
            ++pocet;
        } else {
            zisk -= c.Ztrata;
        }
    }
    return zisk;
}

// Picks `e` wrong places recursively: `d` is the number of the pick being made and `a` the lowest
// place it may take. Taking places in rising order visits each set once; with P = 3 and e = 2
// these are {1,2}, {1,3} and {2,3}. The four extremes gather over all calls, so the caller must
// seed them.
void TRozpisModel::ProjdiChyby(const std::vector<TScenarSloupec>& sl, int a, int d, int e, TMaskaMist& spravna,
                               double& minZ, double& maxZ, int& minP, int& maxP, const std::function<bool()>& zruseno,
                               long long& kroku, bool& stop) const
{
    if (stop)
        return;
    // All `e` places are chosen. With e = 0 this holds on the first call, which rates the sheet
    // with no wrong place.
    if (d > e) {
        double zisk = 0;
        int pocet = 0;
        for (const TScenarSloupec& c : sl) {
            if (c.Mista.vsechnaV(spravna)) {
                zisk += c.Vyhra;
                ++pocet;
            } else {
                zisk -= c.Ztrata;
            }
        }
        maxP = std::max(maxP, pocet);
        minP = std::min(minP, pocet);
        maxZ = std::max(maxZ, zisk);
        minZ = std::min(minZ, zisk);
        // The callback is asked on each 4096th scenario only. `kroku` belongs to the caller and
        // runs on over all values of `e`, so many short walks still reach it.
        if ((++kroku & 0xFFF) == 0 && zruseno && zruseno())
            stop = true;
        return;
    }
    for (int p = a; p <= P() && !stop; ++p) {
        if (!spravna.ma(p))
            continue;
        spravna.zrus(p);
        ProjdiChyby(sl, p + 1, d + 1, e, spravna, minZ, maxZ, minP, maxP, zruseno, kroku, stop);
        // The place is put back even after a stop, so `spravna` leaves the call as it came in.
        spravna.nastav(p);
    }
}

std::vector<TRadekAnalyzy> TRozpisModel::AnalyzaChyb(const std::function<bool()>& zruseno) const
{
    std::vector<TRadekAnalyzy> r;
    const std::vector<TScenarSloupec> sl = PripravScenare();
    TMaskaMist spravna;
    for (int i = 1; i <= P(); ++i)
        spravna.nastav(i);
    long long kroku = 0;
    bool stop = false, konec = false;
    double posledniMin = 0;
    // The choice with all P places wrong is not walked; a sheet without places gives no rows at
    // all.
    for (int e = 0; e <= P() - 1; ++e) {
        double minZ = 2147483647.0, maxZ = -2147483646.0;
        int minP = 2147483647, maxP = 0;
        ProjdiChyby(sl, 1, 1, e, spravna, minZ, maxZ, minP, maxP, zruseno, kroku, stop);
        if (stop)
            return r;  // stopped by the user: the rows so far stay
        // No column survives any choice of `e` wrong places, so none can survive more of them. For
        // columns {1,2}, {1,3}, {2,3} the rows are 0, 1 and the closing one, since two errors
        // break every column.
        if (maxP < 1) {
            konec = true;
            posledniMin = minZ;
            break;
        }
        TRadekAnalyzy radek;
        radek.Chyb = QString::number(e);
        radek.Zisk = castkaAnalyzy(R(minZ));
        // The range is written only when its ends differ as whole numbers; otherwise the lower
        // amount stands alone.
        if (ztext::delphiRound(static_cast<long double>(R(minZ))) != ztext::delphiRound(static_cast<long double>(R(maxZ))))
            radek.Zisk += QStringLiteral(" až ") + castkaAnalyzy(R(maxZ));
        radek.Tiketu = minP == maxP ? QString::number(minP) : QStringLiteral("%1 až %2").arg(minP).arg(maxP);
        if (minP >= 1 && minZ > 0)
            radek.Shrnuti = QStringLiteral("jistý zisk");
        else if (maxP >= 1 && maxZ > 0)
            radek.Shrnuti = QStringLiteral("nejistý zisk");
        else
            radek.Shrnuti = QStringLiteral("jistá ztráta");
        r.push_back(radek);
    }
    if (konec)
        r.push_back({QStringLiteral("více"), castkaAnalyzy(R(posledniMin)), QStringLiteral("0"), QStringLiteral("jistá ztráta")});
    return r;
}

std::vector<QStringList> TRozpisModel::NactiUhodnute() const
{
    std::vector<QStringList> r;
    for (int c = 1; c <= static_cast<int>(Sloupce.size()); ++c) {
        const TSloupecRozpisu& s = Sloupce[c - 1];
        // A column without places would pass the test below as won, having no place to fail it.
        if (s.Mista.prazdna())
            continue;
        bool vyhral = true;
        for (int i = 1; i <= P() && vyhral; ++i)
            if (s.Mista.ma(i) && Mista[i - 1].Stav != 1)
                vyhral = false;
        if (!vyhral)
            continue;
        double k = KKonst;
        bool prvni = true;
        for (int i = 1; i <= P(); ++i) {
            if (!s.Mista.ma(i))
                continue;
            k *= Mista[i - 1].K;
            r.push_back({prvni ? QStringLiteral("#%1").arg(c) : QString(), Mista[i - 1].Text, Mista[i - 1].Tipy});
            prvni = false;
        }
        k = kursAnalyzy(s, k);
        const double v = ParseDecimal(s.Vklad);
        r.push_back({castkaAnalyzy(R(v * k) - R(v * (MP + 1.05))),
                     QStringLiteral(" vklad: ") + s.Vklad + QStringLiteral("; kurs: ")
                         + ztext::formatFloat(QStringLiteral("0.00"), k),
                     QString()});
        r.push_back({QString(), QString(), QString()});
    }
    // Drops the separator after the last column; the check is needed because pop_back on an empty
    // vector is undefined.
    if (!r.empty())
        r.pop_back();
    return r;
}
