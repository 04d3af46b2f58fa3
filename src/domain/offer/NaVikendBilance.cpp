/*
 * Turns the offer's rows into counts and finished label texts without touching the window.
 * NactiRadkyVyhodnoceni copies the query into plain rows, and SpoctiZapasy, SpoctiVyhodnoceni and
 * SpoctiBil work on that copy alone, so they need no order among themselves. The match count
 * selects rows by Pom, while tip results and the shares of wins and draws select them by Odehrano.
 * Texts are keyed by label name, so renaming a label in the window needs the same change here.
 */
#include "domain/offer/NaVikendBilance.h"

#include "platform/db/Query.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"

#include <cmath>

namespace {

// Both signs count, so a match left out by the filter (-2) still passes; heading rows, with Pom 1
// or 3, do not.
bool jeZobrazeny(const TRadekVyhodnoceni& r) { return r.Pom == 2 || r.Pom == -2; }

// Halves to the even neighbour, as the program's rounding does.
int zaokrouhli(double x) { return int(std::nearbyint(x)); }

QString procento(int p) { return QString::number(p) + QLatin1Char('%'); }

}  // namespace

// An inactive query gives an empty list before its fields are looked up. The pass moves the
// caller's cursor and ends by putting it back on the first row.
std::vector<TRadekVyhodnoceni> NactiRadkyVyhodnoceni(zdb::Query& q)
{
    std::vector<TRadekVyhodnoceni> radky;
    if (!q.active())
        return radky;
    // The fields are looked up by name once; the same references then read whichever row the query
    // stands on.
    auto& pom = q.field(QStringLiteral("Pom"));
    auto& odehrano = q.field(QStringLiteral("Odehrano"));
    auto& tip = q.field(QStringLiteral("Tip"));
    auto& vyslo = q.field(QStringLiteral("Vyslo"));
    auto& vasTip = q.field(QStringLiteral("VasTip"));
    auto& vysloVam = q.field(QStringLiteral("VysloVam"));
    auto& tipProti = q.field(QStringLiteral("TipProti"));
    auto& protiVyslo = q.field(QStringLiteral("ProtiVyslo"));
    auto& goluD = q.field(QStringLiteral("GoluDOmaci"));
    auto& goluH = q.field(QStringLiteral("GoluH"));
    auto& goluHoste = q.field(QStringLiteral("GoluHoste"));
    auto& g1d = q.field(QStringLiteral("G1D"));
    auto& g1h = q.field(QStringLiteral("G1H"));
    auto& k1 = q.field(QStringLiteral("K1"));
    auto& k2 = q.field(QStringLiteral("K2"));
    // Keeps a null apart from a real 0, because SpoctiBil skips a row whose G1D or G1H is null but
    // counts 0:0 as a draw.
    auto hodnota = [](const zdb::Field& f) { return f.isNull() ? QVariant() : QVariant(f.asInt()); };
    for (q.first(); !q.eof(); q.next()) {
        TRadekVyhodnoceni r;
        r.Pom = pom.asInt();
        r.Odehrano = odehrano.asBool();
        r.Tip = tip.asString();
        r.Vyslo = vyslo.asString();
        r.VasTip = vasTip.asString();
        r.VysloVam = vysloVam.asString();
        r.TipProti = tipProti.asString();
        r.ProtiVyslo = protiVyslo.asString();
        r.GoluDOmaci = hodnota(goluD);
        r.GoluH = hodnota(goluH);
        r.GoluHoste = goluHoste.asString();
        r.G1D = hodnota(g1d);
        r.G1H = hodnota(g1h);
        r.K1 = k1.asFloat();
        r.K2 = k2.asFloat();
        radky.push_back(std::move(r));
    }
    q.first();
    return radky;
}

// Uses the same test as Zapasu in SpoctiVyhodnoceni, so the two numbers agree for the same rows;
// matches not yet played are included.
int SpoctiZapasy(const std::vector<TRadekVyhodnoceni>& radky)
{
    int n = 0;
    for (const TRadekVyhodnoceni& r : radky)
        n += jeZobrazeny(r) ? 1 : 0;
    return n;
}

TVyhodnoceniTipu SpoctiVyhodnoceni(const std::vector<TRadekVyhodnoceni>& radky, bool CBUkazProti, bool PouzitFiltr)
{
    TVyhodnoceniTipu v;
    ClearTipStats(v.Stats);
    const QString ano = QStringLiteral("Ano");
    for (const TRadekVyhodnoceni& r : radky) {
        // Counted before the Odehrano test, so that the total covers matches still to be played;
        // the tip statistics below do not.
        if (jeZobrazeny(r))
            ++v.Zapasu;
        if (!r.Odehrano)
            continue;
        TDBTip t;
        t.Zondal = uint8_t(TipFromText(r.Tip));
        t.Vy = uint8_t(TipFromText(r.VasTip));
        t.Proti = uint8_t(TipFromText(r.TipProti));
        // Only the exact text "Ano" is a hit; "Ne" and an empty text both give false.
        t.ZondalVyslo = r.Vyslo == ano;
        t.VyVyslo = r.VysloVam == ano;
        t.ProtiVyslo = r.ProtiVyslo == ano;
        AddTipToStats(v.Stats, t);
    }
    ComputeTipStats(v.Stats);
    v.Texty.insert(QStringLiteral("CelkemZapasu"), QStringLiteral("Celkem %1 zápasů").arg(v.Zapasu));
    v.UkazMrizku = v.Zapasu > 0;

    // Per kind: its correct/wrong pair and its percentage in the tipper's block.
    struct Druh {
        // par points at the correct count and par + 1 at the wrong one, so kind "10" reads slots 4
        // and 5 and its percentage from slot 16. Slots 0, 1 and 14 hold the same three values for
        // all kinds together.
        const char* jmeno;
        int par, procento;
    };
    static const Druh druhy[] = {{"1", 2, 15}, {"10", 4, 16}, {"0", 6, 17}, {"02", 8, 18}, {"12", 10, 19}, {"2", 12, 20}};
    // tipar indexes Stats: 0 the program, 1 the user, 2 the opposing tips, in the order
    // AddTipToStats was given them. A label name is prefix, then V, N or P, then kind, for example
    // "TV10" or "PrP2".
    struct Blok {
        int tipar;
        const char* predpona;   // of the kind labels
        const char* souhrn[4];  // correct, wrong, correct %, wrong %
        QStringList ukazane;    // kinds the block shows
    };
    const Blok bloky[] = {
        {0, "", {"Vyslo", "Nevyslo", "ProVys", "ProNev"}, {"1", "10", "02", "2"}},
        {1, "T", {"TVyslo", "TNevyslo", "TProVys", "TProNev"}, {"1", "10", "0", "02", "2", "12"}},
        {2, "Pr", {"PrVyslo", "PrNevyslo", "PrProVyslo", "PrProNevyslo"}, {"1", "2"}},
    };
    for (const Blok& b : bloky) {
        const auto& s = v.Stats[size_t(b.tipar)];
        const QString p = QString::fromLatin1(b.predpona);
        for (const Druh& d : druhy) {
            const QString jmeno = QString::fromLatin1(d.jmeno);
            // The blocks have labels for different kinds; a kind left out here still counts in the
            // block's summary below.
            if (!b.ukazane.contains(jmeno))
                continue;
            const int ok = s[size_t(d.par)], ko = s[size_t(d.par + 1)];
            v.Texty.insert(p + QLatin1Char('V') + jmeno, QString::number(ok));
            v.Texty.insert(p + QLatin1Char('N') + jmeno, QString::number(ko));
            v.Texty.insert(p + QLatin1Char('P') + jmeno, ok + ko == 0 ? QStringLiteral("-") : procento(s[size_t(d.procento)]));
        }
        const int ok = s[0], ko = s[1];
        v.Texty.insert(QString::fromLatin1(b.souhrn[0]), QString::number(ok));
        v.Texty.insert(QString::fromLatin1(b.souhrn[1]), QString::number(ko));
        v.Texty.insert(QString::fromLatin1(b.souhrn[2]), ok + ko == 0 ? QStringLiteral("-") : procento(s[14]));
        // Taken as the complement rather than rounded separately, so the pair adds up to 100: a 67
        // in slot 14 shows 33% wrong.
        v.Texty.insert(QString::fromLatin1(b.souhrn[3]), ok + ko == 0 ? QStringLiteral("-") : procento(100 - s[14]));
    }
    v.UkazVy = v.Stats[1][0] + v.Stats[1][1] > 0;
    v.UkazProti = v.Stats[2][0] + v.Stats[2][1] > 0 && CBUkazProti && PouzitFiltr;
    return v;
}

// Counts outcomes first and makes the texts at the end. A row adds to exactly one of Dom, Rem and
// Hos, and may also add to the favourite and the outsider group at once: with limits 1.5 and 5,
// odds of 1.4 and 7 and a home win raise both FV and OP.
TBilanceNabidky SpoctiBil(const std::vector<TRadekVyhodnoceni>& radky, int DruhKurzu, double KFavorit, double KOutsider)
{
    TBilanceNabidky b;
    for (const TRadekVyhodnoceni& r : radky) {
        if (!r.Odehrano)
            continue;
        int H = 0, A = 0;
        bool remiza = false;
        if (DruhKurzu > 1) {
            if (r.G1D.isNull() || r.G1H.isNull())
                continue;  // no market outcome: the row counts nothing
            H = r.G1D.toInt();
            A = r.G1H.toInt();
            remiza = H == A;
        } else {
            H = r.GoluDOmaci.toInt();
            A = r.GoluH.toInt();
            // A result after extra time is a draw whatever the goals say, so it must be settled
            // before the sides are compared: 3 to "2p" adds to Rem, not to Dom.
            remiza = ScoreTextAfterExtraTime(r.GoluHoste) || H == A;
        }
        const bool domaci = !remiza && H > A, hoste = !remiza && H < A;
        b.Dom += domaci;
        b.Rem += remiza;
        b.Hos += hoste;
        const bool domaciO2 = domaci && H >= A + 2, hosteO2 = hoste && A >= H + 2;
        const double K1 = r.K1, K2 = r.K2;
        // Favourite of either side.
        if (K1 > 1 && K1 <= KFavorit + 0.00001 && K2 > K1) {
            b.FR += remiza;
            b.FV += domaci;
            b.FP += hoste;
            b.FG += domaciO2;
        }
        if (K2 > 1 && K2 <= KFavorit + 0.00001 && K1 > K2) {
            b.FR += remiza;
            b.FV += hoste;
            b.FP += domaci;
            b.FG += hosteO2;
        }
        // Outsider of either side: a defeat by two or more counts apart.
        if (K1 > 1 && K1 >= KOutsider - 0.00001 && K2 < K1) {
            b.OR += remiza;
            b.OV += domaci;
            b.OP += hoste;
            b.OG += hosteO2;
        }
        if (K2 > 1 && K2 >= KOutsider - 0.00001 && K1 < K2) {
            b.OR += remiza;
            b.OV += hoste;
            b.OP += domaci;
            b.OG += domaciO2;
        }
    }
    // hodnoty, pocty and procenta are matched by position. prazdna is tested before the division,
    // so a group without matches gets empty texts instead of dividing by zero. Shares are rounded
    // one by one: 1 of 8 is 12.5 and shows "(12%)", and three equal shares show 33 each.
    auto skupina = [&](const QStringList& pocty, const QStringList& procenta, const QList<int>& hodnoty, int delitel,
                       bool prazdna) {
        for (int i = 0; i < pocty.size(); ++i) {
            b.Texty.insert(pocty[i], prazdna ? QString() : QString::number(hodnoty[i]));
            b.Texty.insert(procenta[i], prazdna ? QString()
                                                : QStringLiteral("(%1%)").arg(zaokrouhli(hodnoty[i] * 100.0 / delitel)));
        }
    };
    const int vysledku = b.Dom + b.Rem + b.Hos;
    skupina({QStringLiteral("LVVDom"), QStringLiteral("LVVRem"), QStringLiteral("LVVHos")},
            {QStringLiteral("LVVDomP"), QStringLiteral("LVVRemP"), QStringLiteral("LVVHosP")}, {b.Dom, b.Rem, b.Hos}, vysledku,
            vysledku < 1);
    // FG is left out of the divisor because those wins are already in FV; 4 wins, 2 of them by two
    // goals, 1 draw and 3 defeats divide by 8 and give LFVGP "(25%)".
    skupina({QStringLiteral("LFVV"), QStringLiteral("LFVR"), QStringLiteral("LFVP"), QStringLiteral("LFVG")},
            {QStringLiteral("LFVVP"), QStringLiteral("LFVRP"), QStringLiteral("LFVPP"), QStringLiteral("LFVGP")},
            {b.FV, b.FR, b.FP, b.FG}, b.FR + b.FV + b.FP, b.FV + b.FG + b.FR + b.FP < 1);
    skupina({QStringLiteral("LOVV"), QStringLiteral("LOVR"), QStringLiteral("LOVP"), QStringLiteral("LOVG")},
            {QStringLiteral("LOVVP"), QStringLiteral("LOVRP"), QStringLiteral("LOVPP"), QStringLiteral("LOVGP")},
            {b.OV, b.OR, b.OP, b.OG}, b.OR + b.OV + b.OP, b.OV + b.OG + b.OR + b.OP < 1);
    return b;
}
