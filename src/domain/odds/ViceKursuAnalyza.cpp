/*
 * Turns the stored market summary of one match into display texts for a given home team.
 * AnalyzaZapasu drives it: NactiSouhrnTrhu has the data module recompute the summary, reads it
 * back from TipVse and mirrors it when the requested home team is the stored visitor, then
 * TextyAnalyzy formats the result. The formatter reaches bookmaker names, fees and odds through
 * the callbacks in TAnalyzaSluzby, so it touches no database itself. Values per tip sit in arrays
 * indexed by tip code, where 1, 3 and 5 are home win, draw and away win.
 */
#include "domain/odds/ViceKursuAnalyza.h"

#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

const std::vector<int> TriCestyK110 = {1, 2, 3, 4, 5};
// Without K110 the three outcomes come first and tips 2 and 4 follow; with it the codes run in
// ascending order.
const std::vector<int> TriCesty = {1, 3, 5, 2, 4};
const std::vector<int> DveCesty = {1, 5};

QString dva(double v) { return ztext::formatFloat(QStringLiteral("0.00"), v); }

// Both hodnoty and znacky are indexed by tip code, not by position in poradi, so a marks array
// must reach the highest code listed.
QString radek(const double* hodnoty, const std::vector<int>& poradi, const QString* znacky = nullptr)
{
    QStringList casti;
    for (int tip : poradi)
        casti << (znacky ? znacky[tip] : QString()) + dva(hodnoty[tip]);
    return casti.join(QStringLiteral(" - "));
}

// The two texts are independent: a percentage below 1 leaves procent empty, while popis depends on
// the tip text alone.
void odchylka(const TOdchylkaTrhu& o, const TAnalyzaSluzby& sl, QString& procent, QString& popis)
{
    procent = o.Procent >= 1 ? QString::number(o.Procent) + QLatin1Char('%') : QString();
    popis = o.Tip.isEmpty() ? QString()
                            : o.Tip + QStringLiteral(" - ") + dva(o.Kurs) + QStringLiteral(" (") + sl.Jmeno(o.Kancelar) +
                                  QLatin1Char(')');
}

void zrcadliOdchylku(TOdchylkaTrhu& o) { o.Tip = MirrorTipText(o.Tip); }

}  // namespace

// Works on a copy. Tip 3 and KMaxV0 belong to the draw and stay put, while 1 trades with 5 and 2
// with 4. The deviations keep their percentage, odds and bookmaker; just their tip text is turned
// round.
TSouhrnTrhu TSouhrnTrhu::zrcadlo() const
{
    TSouhrnTrhu z = *this;
    for (double* pole : {z.P, z.M, z.N}) {
        std::swap(pole[1], pole[5]);
        std::swap(pole[2], pole[4]);
    }
    std::swap(z.KMaxV1, z.KMaxV2);
    for (TOdchylkaTrhu* o : {&z.Fav, &z.Out, &z.Hist, &z.HistMin})
        zrcadliOdchylku(*o);
    return z;
}

QString FormatPodil(double v)
{
    return ztext::formatFloat(QStringLiteral("#.##"), v);   // nothing for zero, ",5" for a half
}

TAnalyzaTexty TextyAnalyzy(const TSouhrnTrhu& s, bool k110, const TAnalyzaSluzby& sl)
{
    TAnalyzaTexty t;
    const std::vector<int>& triCesty = k110 ? TriCestyK110 : TriCesty;

    // A first average below 1 leaves the average, highest and lowest lines all empty. Each line
    // otherwise decides between three-way and two-way by its own tip 3 value.
    if (s.P[1] >= 1)
        t.LPrumKurs = radek(s.P, s.P[3] >= 1 ? triCesty : DveCesty);

    // A ">" marks the highest odds above the fair odds of the averages.
    QString znacky[7];
    const bool triM = s.M[3] >= 1;
    const std::vector<int> vysledky = triM ? std::vector<int>{1, 3, 5} : std::vector<int>{1, 5};
    bool prumery = true;
    for (int tip : vysledky)
        prumery = prumery && s.P[tip] > 0.5;
    // Every outcome needs a usable average, so a draw present in the highest odds but absent from
    // the averages suppresses all marks. Averages 2.00, 3.50 and 4.00 have inverses summing to
    // about 1.036, which makes the fair odds of tip 1 about 2.07; a highest price of 2.10 is
    // marked, 2.05 is not.
    if (prumery) {
        double soucet = 0;
        for (int tip : vysledky)
            soucet += 1 / s.P[tip];
        if (soucet > 0.001) {
            for (int tip : vysledky) {
                const double q = (1 / s.P[tip]) / soucet;
                if (q > 0 && s.M[tip] > 1 / q)
                    znacky[tip] = QStringLiteral(">");
            }
        }
    }
    if (s.P[1] >= 1)
        t.LMaxKursy = radek(s.M, triM ? triCesty : DveCesty, znacky);
    if (s.P[1] >= 1)
        t.LMinKursy = radek(s.N, s.N[3] >= 1 ? triCesty : DveCesty);

    odchylka(s.Fav, sl, t.LMaxOdchylka, t.LKO);
    odchylka(s.Out, sl, t.LMaxOdchylkaV, t.LKOV);
    odchylka(s.Hist, sl, t.LMaxOdchylkaHist, t.LKMaxH);
    odchylka(s.HistMin, sl, t.LMinOdchylkaHist, t.LKMinH);

    if (s.MaxVynos1 >= 1)
        t.LHlad1 = QString::number(s.MaxVynos1) + QStringLiteral("%  (") + sl.Jmeno(s.KMaxVynos1) + QLatin1Char(')');

    if (s.MaxVynosVse >= 1) {
        const bool tri = s.P[3] >= 1;
        std::vector<std::pair<int, int>> nohy;   // (tip, bookmaker)
        if (tri)
            nohy = {{1, s.KMaxV1}, {3, s.KMaxV0}, {5, s.KMaxV2}};
        else
            nohy = {{1, s.KMaxV1}, {5, s.KMaxV2}};
        // Stakes are inverse to the odds net of the fee, so each outcome pays the same. The fee
        // counts in hundredths of the odds: 2.10 without a fee and 2.15 with a fee of 5 both net
        // 2.10, giving 50% / 50%. Net odds of zero or less get a stake of 0 instead of a division,
        // and if no leg has a stake the hint stays empty.
        if (s.MaxVynosVse >= 101) {
            t.LHladVseCervena = true;
            std::vector<double> vklady;
            double soucet = 0;
            for (const auto& [tip, kancl] : nohy) {
                const double f = sl.Poplatek(kancl) / 100.0;
                const double k = sl.Kurs(kancl, tip);
                const double v = k - f > 0 ? 100 / (k - f) : 0;
                vklady.push_back(v);
                soucet += v;
            }
            if (soucet > 0) {
                QStringList podily;
                for (double v : vklady)
                    podily << FormatPodil(100 * v / soucet) + QLatin1Char('%');
                t.LHladVseHint = podily.join(QStringLiteral(" / "));
            }
        }
        QStringList jmena;
        for (const auto& noha : nohy)
            jmena << sl.Jmeno(noha.second).left(tri ? 11 : 12);
        t.LHladVse = QString::number(s.MaxVynosVse) + QStringLiteral("%  (") + jmena.join(QStringLiteral(" - ")) +
                     QLatin1Char(')');
    }
    if (s.Vypsano > 0)
        t.LVypsano = QString::number(s.Vypsano) + QLatin1Char('x');
    return t;
}

// False means there is no connected data module or the match was not found. True can still come
// with s at its initial values, when the match has no summary row even after the recomputation.
bool NactiSouhrnTrhu(Session& S, int kod, int typKursu, int kodDom, TSouhrnTrhu& s, bool& zrcadlo, double& datum)
{
    s = TSouhrnTrhu{};
    zrcadlo = false;
    datum = 0;
    if (!S.Data || !S.Data->Connected())
        return false;
    TData& d = *S.Data;
    if (!d.JdiNaZapas(kod))
        return false;
    datum = d.TabZapasy.field(QStringLiteral("Datum")).asFloat();
    zrcadlo = d.TabZapasy.field(QStringLiteral("KodHos")).asInt() == kodDom;

    // The summary row is the match's first TipVse row, as the summary writes it.
    zdb::Query q(&d.DBZon);
    q.setSql(QStringLiteral("SELECT * FROM TipVse WHERE KodZapasu = ? ORDER BY Soutez COLLATE CZ, Datum, Pom, Kod "
                            "LIMIT 1"));
    // Closes and reopens the query on each call, because the row is read once for its date and
    // again after the recomputation for its new values.
    auto nactiRadek = [&] {
        q.close();
        q.setParams({kod});
        q.open();
        return !q.isEmpty();
    };
    // A match without a row yet hands its own date to the summary.
    double datumSouhrnu = datum;
    if (nactiRadek() && q.field(QStringLiteral("Datum")).asFloat() > 0)
        datumSouhrnu = q.field(QStringLiteral("Datum")).asFloat();

    // With JenHladinu set the summary would not write TipVse, and the read below would miss the
    // new figures. The caller's setting is put back afterwards, and the match table is positioned
    // on this match again.
    const bool jen = d.JenHladinu;
    d.JenHladinu = false;
    d.JdiNaZapas(kod);
    d.KursyNaZapas(typKursu, kod, datumSouhrnu);
    d.JenHladinu = jen;
    d.JdiNaZapas(kod);

    if (!nactiRadek())
        return true;
    // The three readers look columns up by name and yield zero or an empty text where a column
    // does not exist.
    auto cislo = [&](const QString& pole) {
        zdb::Field* f = q.findField(pole);
        return f ? f->asFloat() : 0.0;
    };
    auto cele = [&](const QString& pole) {
        zdb::Field* f = q.findField(pole);
        return f ? f->asInt() : 0;
    };
    auto text = [&](const QString& pole) {
        zdb::Field* f = q.findField(pole);
        return f ? f->asString().trimmed() : QString();
    };
    for (int tip = 1; tip <= 6; ++tip) {
        const QString t = TipToText(tip);
        s.P[tip] = cislo(QStringLiteral("P") + t);
        s.M[tip] = cislo(QStringLiteral("M") + t);
        s.N[tip] = cislo(QStringLiteral("N") + t);
    }
    // Column names are built from the base name: MaxOdchylkaV reads MaxOdchylkaV, TipMaxOdchylkaV,
    // KKMaxOdchylkaV for the odds and KMaxOdchylkaV for the bookmaker.
    auto odchylka = [&](TOdchylkaTrhu& o, const QString& zaklad, const QString& tipKurs) {
        o.Procent = cele(zaklad);
        o.Tip = text(QStringLiteral("Tip") + zaklad);
        o.Kurs = cislo(QStringLiteral("KK") + tipKurs);
        o.Kancelar = cele(QStringLiteral("K") + tipKurs);
    };
    odchylka(s.Fav, QStringLiteral("MaxOdchylka"), QStringLiteral("MaxOdchylka"));
    odchylka(s.Out, QStringLiteral("MaxOdchylkaV"), QStringLiteral("MaxOdchylkaV"));
    odchylka(s.Hist, QStringLiteral("MaxOdchylkaHist"), QStringLiteral("MaxOdchylkaHist"));
    odchylka(s.HistMin, QStringLiteral("MinOdchylkaHist"), QStringLiteral("MinOdchylkaHist"));
    s.MaxVynos1 = cele(QStringLiteral("MaxVynos1"));
    s.KMaxVynos1 = cele(QStringLiteral("KMaxVynos1"));
    s.MaxVynosVse = cele(QStringLiteral("MaxVynosVse"));
    s.KMaxV1 = cele(QStringLiteral("KMaxV1"));
    s.KMaxV0 = cele(QStringLiteral("KMaxV0"));
    s.KMaxV2 = cele(QStringLiteral("KMaxV2"));
    s.Vypsano = cele(QStringLiteral("Vypsano"));
    // Mirroring waits until every field is loaded, so that tips, odds and leg bookmakers turn
    // together.
    if (zrcadlo)
        s = s.zrcadlo();
    return true;
}

// Gives empty texts when the summary cannot be loaded. The callbacks hold references to the
// session and its data module, so they must not outlive this call.
TAnalyzaTexty AnalyzaZapasu(Session& S, int kod, int typKursu, int kodDom)
{
    TSouhrnTrhu s;
    bool zrcadlo = false;
    double datum = 0;
    if (!NactiSouhrnTrhu(S, kod, typKursu, kodDom, s, zrcadlo, datum))
        return {};
    TData& d = *S.Data;
    TAnalyzaSluzby sl;
    sl.Jmeno = [&d](int k) { return d.VratKancelar(k); };
    // A bookmaker that cannot be found counts as charging no fee.
    sl.Poplatek = [&d](int k) { return d.JdiNaKancelar(k) ? d.TabKancelare.field(QStringLiteral("ManPopl")).asInt() : 0; };
    // The tips asked for are already in the mirrored view, so the orientation is passed along with
    // them.
    sl.Kurs = [&S, kod, datum, typKursu, zrcadlo](int k, int tip) {
        return BookmakerTipOdds(S, !zrcadlo, kod, k, datum, typKursu, tip);
    };
    return TextyAnalyzy(s, S.Settings.K110, sl);
}
