/*
 * Derives single cell values of the offer grid from one row's fields. The functions share no state
 * and need no order of calls; undecided input comes back as a marker such as 255, an empty text or
 * a count of 0.
 */
#include "domain/offer/NaVikendBunky.h"

#include "store/SportPom.h"

int VitezNabidky(bool Odehrano, bool PodleKonecneho, int GoluDOmaci, int GoluH, const QString& GoluHoste,
                 const QString& G1D, const QString& G1H)
{
    if (!Odehrano)
        return 255;
    if (PodleKonecneho) {
        if (GoluDOmaci == GoluH || ScoreTextAfterExtraTime(GoluHoste))
            return 0;
        return GoluDOmaci > GoluH ? 1 : 2;
    }
    if (G1D.trimmed().isEmpty() || G1H.trimmed().isEmpty())
        return 255;
    const int d = G1D.trimmed().toInt(), h = G1H.trimmed().toInt();
    return d > h ? 1 : d == h ? 0 : 2;
}

QString VysloVamText(bool Vyslo, bool Odehrano, const QString& tip)
{
    if (Vyslo)
        return QStringLiteral("Ano");
    if (Odehrano && !tip.isEmpty() && tip != QLatin1String("-"))
        return QStringLiteral("Ne");
    return {};
}

TTipyZWebu NejcastejsiTipZWebu(const std::array<int, 6>& Q, bool Prohozeno)
{
    // Precedence among equal counts: Q0 (2), Q1 (1), then 3, 4, 5, 6.
    static constexpr int Poradi[6] = {2, 1, 3, 4, 5, 6};
    TTipyZWebu t;
    int nej = -1;
    for (int cislo : Poradi) {
        // Strictly greater keeps the earlier number on a tie: counts 5, 5, 1, 0, 0, 0 give 2, not
        // 1.
        if (Q[size_t(cislo - 1)] > nej) {
            nej = Q[size_t(cislo - 1)];
            t.tjaky = cislo;
        }
    }
    t.tkolik = nej;
    if (Prohozeno) {
        // Slot 0 only pads the table, since nej starts at -1 and even a count of 0 sets tjaky. A 4
        // becomes 5, a 6 stays.
        static constexpr int Zrcadlo[7] = {0, 3, 2, 1, 5, 4, 6};
        t.tjaky = Zrcadlo[t.tjaky];
    }
    const int stejnych = (Q[0] == nej) + (Q[1] == nej) + (Q[2] == nej);
    if (nej <= 3 && stejnych >= 2)
        t.tkolik = 0;
    return t;
}

QString SpecializaceText(const QString& s1, const QString& s2)
{
    return (s1 + s2).isEmpty() ? QString() : s1 + QLatin1Char('-') + s2;
}

bool DalsiKursyJeOdkaz(const QString& hodnota)
{
    return hodnota == QLatin1String("1") || hodnota == QLatin1String("+");
}

QList<int> SloupceDvojtipu(bool K110)
{
    return K110 ? QList<int>{22, 24, 26} : QList<int>{25, 24, 26};
}
